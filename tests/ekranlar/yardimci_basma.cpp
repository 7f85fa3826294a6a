#include "yardimci_basma.h"

#include "bilesenler/hizli_giris.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "yardimci_ortam.h"
#include "yardimci_yoklama.h"

#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

void elleBasmaKur()
{
    PencereDuzeni::kur();
    PencereDuzeni::yerlesmeSuresi = ElOlculeri::el(std::chrono::milliseconds(150));
}

void elleBasmaBitti()
{
    PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
}

int elMs(int ms)
{
    // A test may pace its hand before it installs the window's rules, which
    // read the factor only then.
    ElOlculeri::ortamdanOlcekle();
    return int(ElOlculeri::el(std::chrono::milliseconds(ms)).count());
}

void elleBas(const QList<std::pair<QWidget *, QPoint>> &yerler, int araMs)
{
    if (yerler.isEmpty())
        return;
    araMs = elMs(araMs);
    yerlesmesiniBekle(yerler.front().first, yerler.front().second);
    // No earlier press of the test pairs with the first one.
    QTest::lastMouseTimestamp += ulong(elMs(1000));
    for (qsizetype i = 0; i < yerler.size(); ++i) {
        if (i > 0) {
            QTest::qWait(araMs);
            // QTest moves its clock past the double-click time after each
            // release; the next press follows by `araMs` instead.
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - araMs;
        }
        QWidget *w = yerler[i].first;
        const QPoint p = w->mapTo(w->window(), yerler[i].second);
        QWindow *pencere = w->window()->windowHandle();
        QTest::mousePress(pencere, Qt::LeftButton, {}, p);
        QTest::mouseRelease(pencere, Qt::LeftButton, {}, p);
    }
}

ElSaati::ElSaati()
    // No earlier press of the test pairs with the first one.
    : ElSaati(QTest::lastMouseTimestamp + ulong(elMs(1000)))
{
}

ElSaati::ElSaati(ulong taban)
    : taban_(taban)
{
    saat_.start();
    // The events' clock runs from here as the wall clock does.
    PencereDuzeni::saatFarkiniUnut();
}

ElSaati ElSaati::surdur()
{
    // QTest moved its clock past the double-click time after the release.
    return ElSaati(QTest::lastMouseTimestamp - QTest::mouseDoubleClickInterval);
}

void ElSaati::simdi() const
{
    // QTest adds a step of its own before each event.
    QTest::lastMouseTimestamp = taban_ + ulong(saat_.elapsed()) - 1;
}

void elleDinlen(QWidget *pencere, QPoint yer, const ElSaati &el)
{
    el.simdi();
    QTest::mouseMove(pencere->windowHandle(), yer - QPoint(30, 0));
    el.simdi();
    QTest::mouseMove(pencere->windowHandle(), yer);
}

void saatleBas(QWidget *pencere, QPoint yer, const ElSaati &el, qint64 ileri)
{
    el.simdi();
    QTest::lastMouseTimestamp += quint64(ileri);
    QTest::mousePress(pencere->windowHandle(), Qt::LeftButton, {}, yer);
    el.simdi();
    QTest::lastMouseTimestamp += quint64(ileri);
    QTest::mouseRelease(pencere->windowHandle(), Qt::LeftButton, {}, yer);
}

void elleBas(QWidget *w, QPoint yer, int kez, int araMs, QPoint kayma)
{
    QList<std::pair<QWidget *, QPoint>> yerler;
    for (int i = 0; i < kez; ++i)
        yerler.append({w, i % 2 ? yer + kayma : yer});
    elleBas(yerler, araMs);
}

void elleYaz(RakamTuslari *tuslar, const QString &rakamlar, int araMs)
{
    QList<std::pair<QWidget *, QPoint>> yerler;
    for (QChar r : rakamlar) {
        QWidget *tus = tuslar->tus(QString(r));
        yerler.append({tus, tus->rect().center()});
    }
    elleBas(yerler, araMs);
}

void elleTekerCevir(QWidget *w, int centik)
{
    const QPoint p = w->rect().center();
    for (int i = 0; i < std::abs(centik); ++i) {
        QWheelEvent olay(p, w->mapToGlobal(p), QPoint(), QPoint(0, centik > 0 ? 120 : -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &olay);
    }
}

NumaraPaneli *panoyuElleAc(QPushButton *numaraIle)
{
    elleTikla(numaraIle, numaraIle->rect().center());
    NumaraPaneli *pano = nullptr;
    (void)QTest::qWaitFor([&pano] { return (pano = acikPano()) != nullptr; }, 5000);
    return pano;
}

void panoDugmesineBas(NumaraPaneli *pano, const QString &ad)
{
    QPushButton *b = panoDugmesi(pano, ad);
    if (!b)
        qFatal("pano düğmesi yok: %s", qPrintable(ad));
    elleTikla(b, b->rect().center());
}
