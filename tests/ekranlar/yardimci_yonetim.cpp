/*
 * Prepares a signed-in administrator on the fake service, hosts a screen in one window, and drives
 * it by polling for dialogs and pressing their buttons. Some presses call `click()` directly,
 * others go through the window as mouse events, where position and timing count. What the service
 * recorded can then be read back. A failed QVERIFY or QCOMPARE in a helper by default returns from
 * that helper alone, and the test that called it goes on.
 */
#include "yardimci_yonetim.h"

#include "bilesenler/metin_formu.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"

#include <QAbstractButton>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

void imleciGotur(QWidget *pencere, QPoint yer, bool disaridan)
{
    QWidget *ust = pencere->window();
    const QPoint p = pencere->mapTo(ust, yer);
    // With the window's corner at (100, 100) the pointer first goes to (60, 60), so that coming
    // back is a real movement even if it already stood on the point.
    if (disaridan)
        QCursor::setPos(ust->frameGeometry().topLeft() - QPoint(40, 40));
    QCursor::setPos(ust->mapToGlobal(p));
    QTest::mouseMove(ust->windowHandle(), p);
}

YonetimOrtami::YonetimOrtami(const char *modulSeti)
{
    AppTheme::uygula(false);
    // Set before the sign-in, so that the administrator signs in to a school that already has
    // these modules.
    o.sunucu.veri()["okul"]["moduller"] = o.sunucu.veri()["ana_sayfa"]["modul_setleri"][modulSeti];
    o.okulKoduKaydet();
    o.kapsamAc();
    o.baslat();
    o.yoneticiGirisi();
    // The guided tours stay out of the tests' way.
    for (const char *tur : {"ogretmenler", "okul_ayarlari"})
        Yonlendirme::kapat(QString::fromLatin1(tur), false);
    // Forgets the requests of the setup, so that `govdeler` and `istekSayisi` count from here.
    o.sunucu.kayitlariTemizle();
    pencere = std::make_unique<QWidget>();
    new QVBoxLayout(pencere.get());
    pencere->resize(1200, 860);
}

YonetimOrtami::~YonetimOrtami()
{
    // The window and its screens go while `o` still stands. Declaring `pencere` after `o` gives
    // the same order, so keep it.
    pencere.reset();
}

void YonetimOrtami::yerlestir(QWidget *ekran)
{
    pencere->layout()->addWidget(ekran);
    pencere->show();
}

QDialog *YonetimOrtami::pencereBekle(const QString &ad) const
{
    QDialog *d = nullptr;
    // Up to 500 turns of 10 ms, about five seconds. Hidden dialogs of the same name are passed
    // over, and a dialog must descend from `pencere` to be found.
    for (int i = 0; i < 500 && !d; ++i) {
        for (QDialog *aday : pencere->findChildren<QDialog *>(ad)) {
            if (aday->isVisible())
                d = aday;
        }
        if (!d)
            QTest::qWait(10);
    }
    return d;
}

MetinFormu *YonetimOrtami::metinFormu() const
{
    MetinFormu *f = nullptr;
    for (int i = 0; i < 200 && !f; ++i) {
        for (MetinFormu *aday : pencere->findChildren<MetinFormu *>()) {
            if (aday->isVisible())
                f = aday;
        }
        if (!f)
            QTest::qWait(10);
    }
    return f;
}

void YonetimOrtami::tikla(const QWidget *kok, const QString &ad)
{
    auto *dugme = kok->findChild<QAbstractButton *>(ad);
    QVERIFY2(dugme, qPrintable(QStringLiteral("düğme yok: ") + ad));
    // `click()` does nothing on a disabled button, so without this check the test would fail later
    // and less clearly.
    QVERIFY2(dugme->isEnabled(), qPrintable(QStringLiteral("düğme kapalı: ") + ad));
    dugme->click();
}

void YonetimOrtami::ciftTiklaOnayla(QAbstractButton *dugme)
{
    QWidget *p = pencere.get();
    elleCiftTikla(p, dugme->mapTo(p, dugme->rect().center()));
    // The QPointer turns null when the dialog is deleted, which is what the last line waits for;
    // hiding it is not enough.
    QPointer<QDialog> soru = pencereBekle(QStringLiteral("ortak_soru"));
    QVERIFY(soru);
    // Leaves time for a second question to open before they are counted.
    QTest::qWait(100);
    QCOMPARE(p->findChildren<QDialog *>(QStringLiteral("ortak_soru")).size(), 1);
    auto *onay = soru->findChild<QAbstractButton *>(QStringLiteral("onay"));
    elleTikla(soru, onay->mapTo(soru, onay->rect().center()));
    QTRY_VERIFY(!soru);
}

void YonetimOrtami::yineOnayla(QAbstractButton *dugme)
{
    dugme->click();
    QTest::qWait(50);
    for (QDialog *soru : pencere->findChildren<QDialog *>(QStringLiteral("ortak_soru"))) {
        if (soru->isVisible())
            tikla(soru, QStringLiteral("onay"));
    }
}

// The time runs from this call, so it must follow the press at once. If 300 ms are due and the
// question took 40 to appear, 260 are waited; if it took 350, none.
void YonetimOrtami::soruyaBas(const QString &onayMetni, int araMs) const
{
    QElapsedTimer sure;
    sure.start();
    QDialog *soru = pencereBekle(QStringLiteral("ortak_soru"));
    QVERIFY(soru);
    auto *onay = soru->findChild<QPushButton *>(QStringLiteral("onay"));
    QVERIFY(onay);
    QCOMPARE(onay->text(), onayMetni);
    QTest::qWait(std::max(0, elMs(araMs) - int(sure.elapsed())));
    // Moves the event clock on without waiting, so that this click does not join the press before
    // it into a double click.
    QTest::lastMouseTimestamp += ulong(elMs(1000));
    QTest::mouseClick(soru->windowHandle(), Qt::LeftButton, {}, onay->mapTo(soru, onay->rect().center()));
}

QString YonetimOrtami::bildirim(QWidget *baglam) const
{
    return EkranOrtami::sonBildirim(baglam ? baglam : pencere.get());
}

QList<YonetimOrtami::Json> YonetimOrtami::govdeler(const QString &yontem, const QString &yol) const
{
    QList<Json> liste;
    for (const SahteSunucu::Kayit &k : o.sunucu.kayitlar()) {
        // A body that is not JSON, such as an empty one, becomes a discarded value but still takes
        // a place in the list, so `istekSayisi` counts those requests too. The path must match
        // exactly.
        if (k.yontem == yontem && k.yol == yol)
            liste << Json::parse(k.govde.constData(), k.govde.constData() + k.govde.size(), nullptr, false);
    }
    return liste;
}

int YonetimOrtami::istekSayisi(const QString &yontem, const QString &yol) const
{
    return int(govdeler(yontem, yol).size());
}

// Gives a reference into the service's own data: changes take effect there, and it must not be
// kept once accounts are added.
YonetimOrtami::Json &YonetimOrtami::kullanici(const char *id)
{
    // Ids come as texts and as numbers.
    for (Json &k : o.sunucu.veri()["kullanicilar"]) {
        const Json &i = k["id"];
        // For the number 12 `dump` gives "12", so the id "12" finds the account whether it is
        // stored as a text or a number.
        if ((i.is_string() && i.get<std::string>() == id) || (i.is_number() && i.dump() == id))
            return k;
    }
    qFatal("kullanıcı yok: %s", id);
}
