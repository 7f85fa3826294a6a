/*
 * Both constructors run one sign-in sequence, which ends by polling until the section holds its
 * data. After that, tests drive the widgets under the stack and read back what the fake service
 * recorded. Waits poll while the event loop runs, so answers can arrive meanwhile. Widgets marked
 * for later deletion are flushed explicitly, both before a button search and at teardown.
 */
#include "yardimci_kelebek.h"

#include "cekirdek/ortak/yonlendirme_durumu.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

KelebekOrtami::KelebekOrtami(EkranOrtami::BuyukOkul) : o(EkranOrtami::buyukOkul)
{
    ac();
}

KelebekOrtami::KelebekOrtami()
{
    ac();
}

void KelebekOrtami::ac()
{
    Yonlendirme::kapat(QStringLiteral("kelebek"), true);
    o.okulKoduKaydet();
    o.kapsamAc();
    o.baslat();
    o.yoneticiGirisi();
    ekran = new KelebekEkrani;
    yigin = std::make_unique<BolumYigini>(ekran);
    yigin->resize(1300, 860);
    yigin->show();
    // On timeout this macro returns from ac() only: the constructor still completes, with the test
    // marked failed.
    QTRY_VERIFY_WITH_TIMEOUT(ekran->veri().has_value(), 10000);
}

KelebekOrtami::~KelebekOrtami()
{
    for (QDialog *d : yigin->findChildren<QDialog *>())
        d->reject();
    yigin.reset();
    // Runs deletions still pending while `o`, destroyed after this body, is alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString KelebekOrtami::bildirim() const
{
    return EkranOrtami::sonBildirim(yigin.get());
}

bool KelebekOrtami::soruyuYanitla(bool evet)
{
    QDialog *soru = nullptr;
    // Gives the question about two seconds (200 × 10 ms) to show.
    for (int i = 0; i < 200 && !soru; ++i) {
        for (QDialog *d : yigin->findChildren<QDialog *>(QStringLiteral("ortak_soru"))) {
            if (d->isVisible())
                soru = d;
        }
        if (!soru)
            QTest::qWait(10);
    }
    if (!soru)
        return false;
    soru->findChild<QPushButton *>(evet ? QStringLiteral("onay") : QStringLiteral("vazgec"))->click();
    return true;
}

QList<SahteSunucu::Kayit> KelebekOrtami::istekler(const QString &yontem, const QString &yol) const
{
    QList<SahteSunucu::Kayit> l;
    for (const SahteSunucu::Kayit &k : o.sunucu.kayitlar()) {
        if (k.yontem == yontem && k.yol == yol)
            l.append(k);
    }
    return l;
}

Json KelebekOrtami::govde(const SahteSunucu::Kayit &kayit)
{
    // With exceptions off, a malformed body gives a discarded value instead of throwing.
    return Json::parse(kayit.govde.constData(), kayit.govde.constData() + kayit.govde.size(), nullptr, false);
}

void KelebekOrtami::silinenleriBitir()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

KelebekSinavEkrani *SinavOrtami::sinavAc(const char *id)
{
    ekran->sinavlar()->ac(QString::fromLatin1(id));
    KelebekSinavEkrani *s = sayfa<KelebekSinavEkrani>();
    // Up to about five seconds more; on timeout the page is returned without its session.
    for (int i = 0; s && i < 500 && !s->sinav(); ++i)
        QTest::qWait(10);
    return s;
}

QPushButton *SinavOrtami::dugme(QWidget *w, const char *ad)
{
    // `w` must not itself be awaiting deletion, as it is used after the flush.
    silinenleriBitir();
    return w->findChild<QPushButton *>(QString::fromLatin1(ad));
}

void salonlarEkle(SahteSunucu::Json &salonlar, int ek, bool oturumda)
{
    for (int i = 0; i < ek; ++i) {
        // Ids restart at "e0" on each call, so a second call on the same list repeats them.
        SahteSunucu::Json salon{{oturumda ? "salon_id" : "id", "e" + std::to_string(i)}, {"ad", "Ek " + std::to_string(i)},
                                {"sutun", 3}, {"sira", 5}, {"kisi", 2}, {"kapali", SahteSunucu::Json::array()}};
        if (oturumda) {
            salon["gozetmen_sayisi"] = 1;
            salon["gozetmenler"] = SahteSunucu::Json::array();
        }
        salonlar.push_back(salon);
    }
}

void cokSalonSatirlari()
{
    // A test using these rows fetches an int by this exact name.
    QTest::addColumn<int>("ek");
    QTest::newRow("binlerce") << 3000;
    QTest::newRow("sonuna kadar") << 200;
}
