/*
 * Signs the administrator in against the fake service and works the dialogs that the screens open.
 * The environment's constructor signs in, shows the window and clears the request log, so a test
 * reads only its own requests. The free functions find dialogs among the application's top-level
 * widgets, and wait on the event loop where a dialog or widget needs time.
 */
#include "yardimci_pencere.h"

#include "bilesenler/dosya_secimi.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWindow>

OgrenciOrtami::OgrenciOrtami()
{
    okulKoduKaydet();
    kapsamAc();
    baslat();
    yoneticiGirisi();
    for (const char *tur : {"ogrenciler", "kiyafet"})
        Yonlendirme::kapat(QString::fromLatin1(tur), false);
    pencere->resize(1100, 860);
    pencere->show();
    // Each call is counted and answered with what `dosyalar` holds at that moment, so a test can
    // set it after construction.
    dosya_secimi::acmaPenceresi() = [this](QWidget *, QString, QString, bool) -> QCoro::Task<QStringList> {
        ++dosyaPenceresi;
        co_return dosyalar;
    };
    sunucu.kayitlariTemizle();
}

void yoneticiOlarakGir(EkranOrtami &o, const QString &tur)
{
    Yonlendirme::kapat(tur, false);
    o.okulKoduKaydet();
    o.kapsamAc();
    o.baslat();
    o.yoneticiGirisi();
}

OgrenciOrtami::~OgrenciOrtami()
{
    // Dialogs go first, then the window, then deferred deletions, all while the base's session and
    // fake service still exist.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    }
    pencere.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<SahteSunucu::Kayit> OgrenciOrtami::istekler(const QString &yontem, const QString &yol) const
{
    QList<SahteSunucu::Kayit> sonuc;
    for (const SahteSunucu::Kayit &k : sunucu.kayitlar()) {
        if (k.yontem == yontem && k.yol == yol)
            sonuc.append(k);
    }
    return sonuc;
}

SahteSunucu::Json OgrenciOrtami::govde(const SahteSunucu::Kayit &kayit) const
{
    // With exceptions off, an empty or malformed body gives a discarded value instead of throwing.
    return SahteSunucu::Json::parse(kayit.govde.constData(), kayit.govde.constData() + kayit.govde.size(), nullptr, false);
}

QDialog *acikPencere(const QString &ad)
{
    QDialog *bulunan = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *d = qobject_cast<QDialog *>(w);
        if (d && d->isVisible() && d->objectName() == ad)
            bulunan = d;
    }
    return bulunan;
}

QDialog *pencereyiBekle(const QString &ad)
{
    (void)QTest::qWaitFor([&] { return acikPencere(ad) != nullptr; }, 5000);
    return acikPencere(ad);
}

bool yerlesinceTikla(QWidget *w, int x)
{
    // The wait runs the event loop, which may delete the widget; the guarded pointer then turns
    // null and the wait fails instead of touching freed memory.
    QPointer<QWidget> hedef(w);
    const bool yerlesti = QTest::qWaitFor([&] {
        return hedef && hedef->isVisible() && !hedef->rect().isEmpty()
            && hedef->height() >= hedef->minimumSizeHint().height();
    });
    if (!yerlesti)
        return false;
    // A negative `x` means the middle: a 200 pixel wide widget is clicked at 100, while `x` = 10
    // clicks near its left edge.
    QTest::mouseClick(hedef, Qt::LeftButton, {}, QPoint(x < 0 ? hedef->width() / 2 : x, hedef->height() / 2));
    return true;
}

void tikla(QWidget *pencere, const QString &dugme)
{
    auto *b = pencere ? pencere->findChild<QAbstractButton *>(dugme) : nullptr;
    if (!b)
        qFatal("düğme yok: %s", qPrintable(dugme));
    // Triggers the button directly, without a pointer event, so its position and what covers it
    // don't matter.
    b->click();
}

void ilkTusSatirlari()
{
    QTest::addColumn<Qt::Key>("tus");
    QTest::newRow("boşluk") << Qt::Key_Space;
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Escape") << Qt::Key_Escape;
}

QString ilkTusla(QDialog *pencere, Qt::Key tus)
{
    if (!pencere)
        return QStringLiteral("pencere açılmadı");
    const auto *vazgec = pencere->findChild<QAbstractButton *>(QStringLiteral("vazgec"));
    if (!vazgec || !vazgec->isVisible() || vazgec->text() != QStringLiteral("Vazgeç"))
        return QStringLiteral("\"Vazgeç\" yok");
    // The key may close and delete the dialog, so a null pointer counts as closed in the last
    // wait.
    QPointer<QDialog> p = pencere;
    if (!QTest::qWaitFor([p] { return p && QGuiApplication::focusWindow() == p->windowHandle(); }))
        return QStringLiteral("klavye pencerede değil");
    QTest::keyClick(p->windowHandle(), tus);
    if (!QTest::qWaitFor([p] { return !p || !p->isVisible(); }))
        return QStringLiteral("pencere kapanmadı");
    return {};
}

QString sonBildirim(QWidget *pencere)
{
    return EkranOrtami::sonBildirim(pencere);
}

void modalPencereleriKapat()
{
    // Hiding ends the dialog's modality, so the next turn finds the one beneath it, until none is
    // left.
    while (QWidget *m = QApplication::activeModalWidget()) {
        m->hide();
        m->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
