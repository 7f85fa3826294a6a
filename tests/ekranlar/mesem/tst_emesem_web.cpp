/*
 * Drives the real transfer code in a web engine against a local imitation of the attendance page
 * and compares what that page stored, or the error returned, with what each case expects. One
 * server, window and browser are built once and shared by the tests; a test sets the page's data
 * on the server, loads the page with ac(), then runs an EmesemAktarici over a fresh page access.
 * The site address travels in the KAVROLA_EMESEM variable and the time limits in a global settings
 * object, so a test that changes either also changes what later tests see, and their order
 * matters.
 */
#include "cekirdek/mesem/mesem_modeli.h"
#include "ekranlar/mesem/emesem_aktarim_ekrani.h"
#include "sahte_sunucu.h"
#include "yardimci_mesem.h"
#include "test_kaydi.h"

#include <QCoro/QCoroTimer>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

using Json = SahteSunucu::Json;

namespace {

// 10-A on 12 March 2025 as the service sends it: 301 all day, 304 half a
// day with a report, 305 on leave, 302 undecided.
const char *const sinifGunuMetni = R"({"tarih": "2025-03-12", "siniflar": [{"birim": "MESEM", "sinif": "10-A",
    "ders": 2, "alinan": 2, "ogrenciler": [
        {"id": "a", "numara": "301", "karar": "tam", "yok": 2},
        {"id": "b", "numara": "302", "yok": 1},
        {"id": "c", "numara": "304", "karar": "sabah", "neden": "raporlu", "yok": 1},
        {"id": "d", "numara": "305", "karar": "tam", "neden": "izinli", "yok": 2}]}]})";

EmesemSinifGunu sinifGunu()
{
    return EmesemGunu::json(Json::parse(sinifGunuMetni)).siniflar.first();
}

// The machine's pauses are twenty times shorter and its clock runs ten
// times faster than the wall's, so every limit stays seconds long.
EmesemSaati hizliSaat(int saatKati = 10)
{
    // Shared because the returned clock function outlives this call and needs the timer. Each call
    // starts its own timer at zero: after 200 ms of wall time a factor of 10 reads 2000.
    auto saat = std::make_shared<QElapsedTimer>();
    saat->start();
    // The division is on whole milliseconds: a pause of 1000 ms becomes 50 ms, and one under 20 ms
    // becomes 0.
    return {[](std::chrono::milliseconds ms) { return QCoro::sleepFor(ms / 20); },
            [saat, saatKati] { return saat->elapsed() * saatKati; }};
}

} // namespace

// The transfer against the imitation attendance page in the real web
// engine. Where the engine cannot start (no display, no GPU-less mode) the
// class is skipped.
class TstEmesemWeb : public QObject
{
    Q_OBJECT
    std::unique_ptr<SahteSunucu> sunucu_;
    std::unique_ptr<QWidget> pencere_;
    std::unique_ptr<EmesemTarayici> tarayici_;

    // The cast is unchecked: it holds only while gorunum() returns the QWebEngineView itself, not
    // a widget wrapped around it.
    QWebEnginePage *sayfa() const { return static_cast<QWebEngineView *>(tarayici_->gorunum())->page(); }

    bool ac(const QString &yol)
    {
        // The spy is attached before the load starts, so a quick finish is not missed. The result
        // is false both when 30 seconds pass without a finish and when the engine reports a failed
        // load.
        QSignalSpy bitti(sayfa(), &QWebEnginePage::loadFinished);
        tarayici_->yukle(QUrl(sunucu_->adres() + yol));
        return bitti.wait(30000) && bitti.last().first().toBool();
    }

public:
    // Before the application: the engine shares its GL contexts, and the
    // tests, which CI runs as root, run it without its sandbox.
    static void initMain()
    {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The server must be listening before its address is read, and the address, clock and
        // script limit are set before the browser is built and the first page opened.
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->dinle();
        sunucu_->veri()["bugun"] = "2025-03-12";
        qputenv("KAVROLA_EMESEM", sunucu_->adres().toUtf8());
        // Wrapped in a lambda because a default argument is not part of a function's type, so
        // hizliSaat itself could not be called through a pointer without arguments. Each call
        // gives a clock starting at zero.
        emesem_tarayici::zamanlama().saat = [] { return hizliSaat(); };
        emesem_tarayici::zamanlama().betikSiniri = std::chrono::milliseconds(2000);
        pencere_ = std::make_unique<QWidget>();
        pencere_->resize(900, 700);
        tarayici_ = emesem_tarayici::yapici()(pencere_.get());
        pencere_->show();
        // A skip inside initTestCase skips every test of the class, not just this step.
        if (!ac(QString()))
            QSKIP("Web motoru bu ortamda sayfa açamıyor.");
    }

    void cleanupTestCase()
    {
        // The browser was built on the window, so it goes first, while its parent widget still
        // exists.
        tarayici_.reset();
        pencere_.reset();
    }

    // As root with the sandbox on, Chromium would end the whole program: the
    // browser is refused with a reason instead.
    void rootKorumaliAlanlaAcilmaz()
    {
        if (::geteuid() != 0)
            QSKIP("Yalnızca root hesabında denenir.");
        const QByteArray kapali = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        QWidget yer;
        QString hata;
        // If the browser is built after all, nothing is thrown, hata stays empty and the check for
        // "root" below fails.
        try {
            emesem_tarayici::yapici()(&yer);
        } catch (const std::exception &h) {
            hata = QString::fromUtf8(h.what());
        }
        // Put back before the check, because a failing QVERIFY2 returns at once and the later
        // tests would then run without the variable.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", kapali);
        QVERIFY2(hata.contains(QStringLiteral("root")), qPrintable(hata));
    }

    // Cookies, cache and storage stay in memory.
    void kayitDisi()
    {
        QWebEngineProfile *p = sayfa()->profile();
        QVERIFY(p->isOffTheRecord());
        QCOMPARE(p->persistentCookiesPolicy(), QWebEngineProfile::NoPersistentCookies);
        QCOMPARE(p->httpCacheType(), QWebEngineProfile::MemoryHttpCache);
        QCOMPARE(sayfa()->zoomFactor(), 0.8);
    }

    void aktarim_data()
    {
        QTest::addColumn<QString>("sayfa"); // the imitation's data and knobs
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QString>("kayitli"); // what the page keeps for the day
        // The codes follow the decisions in sinifGunuMetni: 301 all day gives 1, 304 half a day
        // with a report gives 4, 305 all day on leave gives 8. 302 is undecided and must not
        // appear. The page writes 304 as "0304", so numbers are matched despite the leading zero
        // and stored under the page's own spelling.
        const QString hepsi = QStringLiteral(R"({"0304":4,"301":1,"305":8})");
        QTest::newRow("düz") << QStringLiteral("{}") << QString() << hepsi;
        QTest::newRow("iki gün ve başka ay")
            << QStringLiteral(R"({"ayar": {"takvim": [[2025, 3, 11], [2025, 3, 12]], "ay": [2025, 2]}})") << QString() << hepsi;
        QTest::newRow("uyarı, onay ve çıkış sorusu")
            << QStringLiteral(R"({"ayar": {"uyari": "Hoş geldiniz", "onay": true, "ayrilma": true}})") << QString() << hepsi;
        // Both "301" and "0301" stand for the same student here; only "0301" may end up with the
        // code, and "301" must be missing from the record.
        QTest::newRow("çift satır") << QStringLiteral(R"({"ogrenciler": {"10 - a": ["301", "0301", "0304", "305"]}})")
                                    << QString() << QStringLiteral(R"({"0301":1,"0304":4,"305":8})");
        QTest::newRow("sınıf yok") << QStringLiteral(R"({"siniflar": ["9-B", "10-B"]})")
                                   << QStringLiteral("10-A e-MESEM'in sınıf listesinde bulunamadı.") << QString();
        QTest::newRow("Kaydet yok")
            << QStringLiteral(R"({"ayar": {"kaydet": "yok"}})")
            << QStringLiteral("e-MESEM'de Kaydet düğmesi görünmüyor (bu güne giriş kapalı olabilir).") << QString();
        QTest::newRow("Kaydet kapalı")
            << QStringLiteral(R"({"ayar": {"kaydet": "kapali"}})")
            << QStringLiteral("e-MESEM'de Kaydet düğmesi kapalı; e-MESEM ekranını yenileyip yeniden deneyin.") << QString();
        // One value that does not hold stops the whole class: the empty last column means that 301
        // and 305 are not saved either.
        QTest::newRow("değer tutmuyor") << QStringLiteral(R"({"ayar": {"tutmayan": ["0304"]}})")
                                        << QStringLiteral("0304 numaralı öğrencinin değeri seçilemedi (seçilemedi).")
                                        << QString();
        QTest::newRow("sınıf seçimi hatası") << QStringLiteral(R"({"ayar": {"hata": "sinif"}})")
                                             << QStringLiteral("e-MESEM hata verdi (sınıf seçimi): Sunucu hatası (sinif)")
                                             << QString();
        // The page's own refusal text must reach the user unchanged after the program's prefix.
        QTest::newRow("kayıt hatası") << QStringLiteral(R"({"ayar": {"kayitHatasi": "Bu gün için giriş kapalı."}})")
                                      << QStringLiteral("e-MESEM kaydetmedi: Bu gün için giriş kapalı.") << QString();
    }
    void aktarim()
    {
        QFETCH(QString, sayfa);
        QFETCH(QString, hata);
        QFETCH(QString, kayitli);
        Json &v = sunucu_->veri()["emesem_sayfa"];
        // Replacing the whole object also drops the "kayitli" left by the previous row, so no row
        // can pass on an older record.
        v = Json::parse(sayfa.toStdString());
        // Works for the "{}" row too: indexing a missing key creates it, and the null found there
        // turns into an object.
        v["ayar"]["gecikme"] = 20;
        QVERIFY(ac(QString()));
        QStringList gunluk;
        std::unique_ptr<EmesemSayfasi> erisim = tarayici_->sayfaErisimi();
        EmesemAktarici a(
            *erisim, [&gunluk](const QString &s) { gunluk << s; }, [] { return false; }, hizliSaat());
        const EmesemSonucu r = QCoro::waitFor(a.aktar(sinifGunu()));
        QCOMPARE(r.hata.value_or(QString()), hata);
        // Compared as sets of keys: the page orders number-like keys its own way.
        const Json &gun = sunucu_->veri()["emesem_sayfa"]["kayitli"];
        // Conversion to nlohmann::json sorts the keys, which makes the two dumps comparable. When
        // the day was never saved the value is null and dumps as "null", the text expected for the
        // error rows.
        const nlohmann::json kayit = gun.contains("10 - a|2025-03-12") ? nlohmann::json(gun["10 - a|2025-03-12"])
                                                                       : nlohmann::json();
        QCOMPARE(QString::fromStdString(kayit.dump()),
                 kayitli.isEmpty() ? QStringLiteral("null") : QString::fromStdString(nlohmann::json::parse(kayitli.toStdString()).dump()));
        if (!r.hata) {
            // Sorted because kayit gives its keys in sorted order, while the run lists the
            // students in the order it wrote them.
            QStringList yazilan = r.yazilanlar;
            yazilan.sort();
            QStringList beklenen;
            for (const auto &[no, kod] : kayit.items())
                beklenen << QString::fromStdString(no);
            QCOMPARE(yazilan, beklenen);
            QCOMPARE(r.bildirim, QStringLiteral("Kayıt işlemi başarıyla tamamlandı."));
            // A successful run opens the attendance screen from the menu exactly twice; a change
            // in the number of passes shows up here.
            QCOMPARE(gunluk.count(QStringLiteral("e-MESEM menüsünden Sınıf Devamsızlık Girişi açılıyor")), 2);
        }
        // The page's messages were kept, not shown.
        const EmesemDurum d = QCoro::waitFor(erisim->durum());
        QVERIFY(!d.yanitsiz);
        // Only the row with the "uyari" knob gets here. The question was answered no, and yet the
        // day was saved, as checked above.
        if (sayfa.contains(QLatin1String("uyari")))
            QVERIFY(d.uyarilar.contains(QStringLiteral("Onay sorusu (hayır dendi): Sınıf değiştirilsin mi?")));
    }

    // A row text made to end its literal is matched as the text it is and
    // runs nothing.
    void tirnakliSatir()
    {
        const std::string kotu = "7\"); document.title = 'x'; (\"";
        Json &v = sunucu_->veri()["emesem_sayfa"];
        v = Json::object();
        // The plain "7" row is a decoy: the awkward text begins with 7, so a match on a cut-off
        // text would write to the wrong row.
        v["ogrenciler"] = Json{{"10 - a", Json::array({kotu, "7"})}};
        QVERIFY(ac(QString()));
        Json j = Json::parse(sinifGunuMetni);
        j["siniflar"][0]["ogrenciler"] = Json::array({Json{{"id", "x"}, {"numara", kotu}, {"karar", "tam"}}});
        std::unique_ptr<EmesemSayfasi> erisim = tarayici_->sayfaErisimi();
        EmesemAktarici a(*erisim, [](const QString &) {}, [] { return false; }, hizliSaat());
        const EmesemSonucu r = QCoro::waitFor(a.aktar(EmesemGunu::json(j).siniflar.first()));
        QVERIFY2(!r.hata, qPrintable(r.hata.value_or(QString())));
        // The single all-day decision gives code 1, and the exact comparison also proves that the
        // "7" row got nothing.
        QCOMPARE(QString::fromStdString(sunucu_->veri()["emesem_sayfa"]["kayitli"]["10 - a|2025-03-12"].dump()),
                 QString::fromStdString(Json{{kotu, 1}}.dump()));
        QVERIFY(sayfa()->title() != QLatin1String("x"));
    }

    // Outside e-MESEM no script runs and the snapshot is empty.
    void baskaSite()
    {
        qputenv("KAVROLA_EMESEM", "https://e.example.org/");
        // The access keeps the address that was set when it was made: the variable is restored on
        // the next line, before any question is asked, and the loaded page still counts as
        // foreign.
        std::unique_ptr<EmesemSayfasi> baska = tarayici_->sayfaErisimi();
        qputenv("KAVROLA_EMESEM", sunucu_->adres().toUtf8());
        const EmesemDurum d = QCoro::waitFor(baska->durum());
        // A foreign page must not be reported as one that stopped answering; the two cases are
        // kept apart.
        QVERIFY(!d.sayfa && !d.yanitsiz);
        QCOMPARE(QCoro::waitFor(baska->degerSec(QStringLiteral("301"), 1)), std::optional<QString>(QStringLiteral("betik çalışmadı")));
    }

    // The screen end to end: the browser opens the start page, the status
    // line follows the page, and a run writes the day and stores its record.
    void ekran()
    {
        MesemOrtami o([](SahteSunucu &s) {
            s.veri()["mesem"]["kararlar"]["2024-05-06"]["m-1"] = Json{{"karar", "tam"}};
            s.veri()["emesem_sayfa"] = Json{{"ayar", {{"gecikme", 20}}}};
        });
        // The screen has its own server, so the variable must point there before the screen is
        // made. The last line of the test points it back for the test that follows.
        qputenv("KAVROLA_EMESEM", o.sunucu.adres().toUtf8());
        emesem_tarayici::zamanlama().durumAraligi = std::chrono::milliseconds(100);
        auto *e = o.ac(new EmesemAktarimEkrani(mesem_modeli::gun(QStringLiteral("2024-05-06"))));
        QTRY_VERIFY(e->webHazir() && e->durum().gunler());
        QTRY_COMPARE_WITH_TIMEOUT(e->durumMetni(),
                                  QStringLiteral("Programın gördüğü: devamsızlık ekranı açık değil (giriş yapıp "
                                                 "\"Devamsızlık ekranı\"na basın)"),
                                  20000);
        e->devamsizligaGit();
        QTRY_VERIFY_WITH_TIMEOUT(e->webAdresi().endsWith(QLatin1String("/Devamsizlik.aspx")), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(e->durumMetni().contains(QStringLiteral("sınıf seçilmedi")), 20000);
        EmesemSinifGunu onA;
        for (const EmesemSinifGunu &g : e->durum().tumu()) {
            if (g.tarih == QLatin1String("2024-05-06") && g.sinif == QLatin1String("10-A"))
                onA = g;
        }
        e->aktar({onA});
        // aktar() asks first, and the run starts only once the question is confirmed.
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE_WITH_TIMEOUT(e->durum().sonuclar().size(), 1, 60000);
        const EmesemSonucu r = e->durum().sonuclar().first();
        QVERIFY2(!r.hata, qPrintable(r.hata.value_or(QString())));
        QCOMPARE(r.yazilanlar.size(), 2);
        // The result can be listed before the run has ended, so the end is waited for separately.
        QTRY_VERIFY(!e->aktariliyor());
        QCOMPARE(o.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/mesem/emesem")).size(), 1);
        // The default of 0 makes a missing 301 fail the comparison; an all-day decision is code 1,
        // as in aktarim().
        QCOMPARE(o.sunucu.veri()["emesem_sayfa"]["kayitli"]["10 - a|2024-05-06"].value("301", 0), 1);
        qputenv("KAVROLA_EMESEM", sunucu_->adres().toUtf8());
    }

    // A page that stops answering: each wait runs out on the scripts' limit.
    void cevapVermeyen()
    {
        // Stays the last test: Qt Test runs slots in the order of declaration, and this one leaves
        // behind a frozen page and a shortened script limit.
        Json &v = sunucu_->veri()["emesem_sayfa"];
        v = Json::object();
        v["ayar"] = Json{{"donuyor", true}};
        QVERIFY(ac(QString()));
        // Nothing can answer here: the limits are cut further.
        emesem_tarayici::zamanlama().betikSiniri = std::chrono::milliseconds(300);
        std::unique_ptr<EmesemSayfasi> erisim = tarayici_->sayfaErisimi();
        // At a factor of 40, a quarter of a second of wall time counts as 10 seconds, so the
        // machine's own limits run out quickly as well.
        EmesemAktarici a(*erisim, [](const QString &) {}, [] { return false; }, hizliSaat(40));
        const EmesemSonucu r = QCoro::waitFor(a.aktar(sinifGunu()));
        QVERIFY(r.hata);
        QVERIFY2(r.hata->contains(QLatin1String("cevap vermiyor")), qPrintable(*r.hata));
    }
};

KAVROLA_TEST(TstEmesemWeb)
#include "tst_emesem_web.moc"
