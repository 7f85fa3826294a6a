/*
 * Runs AnaSayfaVerisi against a fake server to check which requests the home page sends, what it
 * keeps from the answers and how it acts when they fail. Ortam starts the server, signs a session
 * in and clears the request record; a test then builds AnaSayfaVerisi on that session, waits for
 * ozetYukle() or yenile() through bitir(), and reads the values and the recorded paths. The
 * session is shared with the data object, so its state after a load is checked too.
 */
#include "cekirdek/kabuk/ana_sayfa_verisi.h"
#include "cekirdek/ortak/oturum.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "yardimci_gorev.h"
#include "yardimci_tercih.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The text is taken by value so that the coroutine's own frame holds it until it has been
// returned.
QCoro::Task<QString> sabitMetin(QString metin)
{
    co_return metin;
}

// A session signed in as the fixture school's administrator.
struct Ortam
{
    // Held by pointer so that a test can stop the server with reset(). Members are destroyed from
    // the last to the first, so the session goes before the client and the store it was built
    // from, and the server goes last.
    std::unique_ptr<SahteSunucu> sunucu = std::make_unique<SahteSunucu>();
    BellekGizliDeposu depo;
    std::unique_ptr<ApiIstemcisi> istemci;
    std::unique_ptr<Oturum> oturum;

    explicit Ortam(const char *modulSeti = "tam", bool silmeTalebi = false)
    {
        sunucu->dinle();
        Json &okul = sunucu->veri()["okul"];
        // The fixture is changed before the sign-in below, so nothing the session reads predates
        // it.
        okul["moduller"] = sunucu->veri()["ana_sayfa"]["modul_setleri"][modulSeti];
        if (silmeTalebi) {
            for (Json &k : sunucu->veri()["kullanicilar"]) {
                if (k["id"] == "k-ogretmen")
                    k["silme_talebi"] = "2026-12-10";
            }
        }
        istemci = std::make_unique<ApiIstemcisi>(QList<QUrl>{QUrl(sunucu->adres())});
        oturum = std::make_unique<Oturum>(
            *istemci, depo, [] { return sabitMetin(QStringLiteral("DENEME-PC")); },
            [] { return sabitMetin(QStringLiteral("1.0.0+1")); });
        // The session's waits end at once, so a failing request costs the tests no real delay.
        oturum->beklemeAyarla([](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
        QVERIFY(!bitir(oturum->okulKoduGir(QStringLiteral("DENEME"))).hata);
        QVERIFY(!bitir(oturum->girisYap(QStringLiteral("kemal.aydin"), QStringLiteral("Yonetici.2024"))).hata);
        QCOMPARE(oturum->durum(), OturumDurumu::acik);
        // Drops the sign-in's own requests; yollar() then lists just what the test itself caused.
        sunucu->kayitlariTemizle();
    }

    // Needs a running server, so it must not be called after sunucu.reset().
    QStringList yollar() const
    {
        QStringList liste;
        for (const auto &k : sunucu->kayitlar())
            liste << k.yol;
        return liste;
    }
};

} // namespace

class TstAnaSayfaVerisi : public QObject
{
    Q_OBJECT
    QTemporaryDir dizin_;
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row.
    void init()
    {
        tercihleriYalit(dizin_.path());
    }

    void tamModullerleYukler()
    {
        Ortam o("tam", true);
        AnaSayfaVerisi veri(*o.oturum);
        QVERIFY(bitir(veri.ozetYukle()).bitti);
        QCOMPARE(o.yollar(), (QStringList{"/v1/ozet", "/v1/pansiyon/turler", "/v1/yonetim/kullanicilar"}));
        QVERIFY(veri.ozet());
        QVERIFY((*veri.ozet())["servis"]["liste"] == 34);
        // Hours are kept as minutes since midnight: 22:30 is 1350.
        QCOMPARE(veri.turSaatleri().value(QStringLiteral("Yatış")), 22 * 60 + 30);
        QCOMPARE(veri.silmeIsteyenler(), QStringList{QStringLiteral("Zeynep Şahin")});
    }

    void pansiyonsuzOkulSaatleriSormaz()
    {
        Ortam o("temel");
        AnaSayfaVerisi veri(*o.oturum);
        QVERIFY(bitir(veri.ozetYukle()).bitti);
        // The list of users is still asked for; the boarding hours are skipped because this module
        // set has no boarding.
        QCOMPARE(o.yollar(), (QStringList{"/v1/ozet", "/v1/yonetim/kullanicilar"}));
        QCOMPARE(QString::fromStdString(veri.ozet()->dump()), QStringLiteral(R"({"kiyafet":{"ihlal":3}})"));
        QVERIFY(veri.turSaatleri().isEmpty());
        QVERIFY(veri.silmeIsteyenler().isEmpty());
    }

    // The fake service stops while signed in: the loads fail quietly, the
    // numbers stay, and the refresh marks the session offline.
    void sunucuDurunceEskiDegerlerKalir()
    {
        Ortam o("tam", true);
        AnaSayfaVerisi veri(*o.oturum);
        QVERIFY(bitir(veri.ozetYukle()).bitti);
        const Json onceki = *veri.ozet();
        o.sunucu.reset();
        // Created after the first load, so it counts signals from the refresh alone.
        QSignalSpy degisti(&veri, &AnaSayfaVerisi::degisti);
        const auto sonuc = bitir(veri.yenile());
        QVERIFY(sonuc.bitti);
        QVERIFY(!sonuc.hata);
        QCOMPARE(degisti.count(), 0);
        QVERIFY(*veri.ozet() == onceki);
        QCOMPARE(veri.turSaatleri().size(), 4);
        QCOMPARE(veri.silmeIsteyenler().size(), 1);
        QVERIFY(o.oturum->cevrimdisi());
        QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
    }

    // A summary that reaches the server while the session holds it
    // unreachable refreshes the profile, which ends the offline mark; no
    // other load asks for the profile.
    void ulasilincaProfilYenilenir_data()
    {
        QTest::addColumn<bool>("cevrimdisi");
        QTest::addColumn<bool>("ozetGelir");
        QTest::addColumn<int>("profilIstegi");
        QTest::newRow("sunucu döndü") << true << true << 1;
        QTest::newRow("sunucu hâlâ yok") << true << false << 0;
        QTest::newRow("çevrimiçi") << false << true << 0;
    }
    void ulasilincaProfilYenilenir()
    {
        QFETCH(bool, cevrimdisi);
        QFETCH(bool, ozetGelir);
        QFETCH(int, profilIstegi);
        Ortam o;
        bool kopuk = true;
        // While cut, the line drops the request unanswered.
        const auto kesik = [&kopuk](SahteSunucu::Isleyici asil) -> SahteSunucu::Isleyici {
            // kopuk is captured by reference, so changing it later also changes handlers already
            // installed. asil is copied because the outer parameter is gone by the time a request
            // comes.
            return [&kopuk, asil](const SahteSunucu::Istek &istek, SahteSunucu &s) {
                SahteSunucu::Yanit y;
                y.kes = true;
                return kopuk ? y : asil(istek, s);
            };
        };
        o.sunucu->oncele(QStringLiteral("GET"), QStringLiteral("/v1/ben"),
                         kesik([](const SahteSunucu::Istek &istek, SahteSunucu &s) {
                             Json *k = s.oturumKullanicisi(istek);
                             return k ? SahteSunucu::Yanit::json(s.profil(*k)) : SahteSunucu::oturumGecersiz();
                         }));
        // The empty handler is never called: in this case kopuk stays true, and the request is cut
        // first.
        if (!ozetGelir)
            o.sunucu->oncele(QStringLiteral("GET"), QStringLiteral("/v1/ozet"), kesik({}));
        // The cut profile request is what puts the session into its offline state.
        if (cevrimdisi)
            QVERIFY(bitir(o.oturum->profilYenile()).bitti);
        QCOMPARE(o.oturum->cevrimdisi(), cevrimdisi);
        kopuk = !ozetGelir;
        o.sunucu->kayitlariTemizle();
        AnaSayfaVerisi veri(*o.oturum);
        QVERIFY(bitir(veri.ozetYukle()).bitti);
        QCOMPARE(int(o.yollar().count(QStringLiteral("/v1/ben"))), profilIstegi);
        // Offline remains only where it was offline and the summary failed: true, false gives
        // true; true, true gives false.
        QCOMPARE(o.oturum->cevrimdisi(), cevrimdisi && !ozetGelir);
    }

    void gecersizOturumOturumuKapatir()
    {
        Ortam o;
        AnaSayfaVerisi veri(*o.oturum);
        // Ends the session on the server's side while the client still holds its key, so the next
        // load is turned away.
        o.sunucu->oturumKapat(*o.istemci->anahtar());
        QVERIFY(bitir(veri.ozetYukle()).bitti);
        QVERIFY(!veri.ozet());
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
    }

    // The page goes away while its load is under way: the answer changes
    // nothing and the load ends cleanly.
    void sayfaKapanincaYanitDokunmaz()
    {
        Ortam o;
        // Allocated by hand so that it can be deleted between the start of the load and its end.
        auto *veri = new AnaSayfaVerisi(*o.oturum);
        auto yukleme = veri->ozetYukle();
        delete veri;
        QVERIFY(bitir(std::move(yukleme)).bitti);
        QCOMPARE(o.yollar().size(), 3);
    }
};

KAVROLA_TEST_GUISIZ(TstAnaSayfaVerisi)
#include "tst_ana_sayfa_verisi.moc"
