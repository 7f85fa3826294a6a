#include "cekirdek/tahta/goster.h"
#include "cekirdek/tahta/tahta.h"
#include "test_kaydi.h"
#include "yardimci_gorev.h"
#include "yardimci_tahta.h"
#include "yardimci_tercih.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const QDateTime t0(QDate(2025, 3, 7), QTime(12, 0));

QByteArray png(int w, int h)
{
    QImage r(w, h, QImage::Format_RGB32);
    r.fill(Qt::darkCyan);
    QByteArray bayt;
    QBuffer b(&bayt);
    b.open(QIODevice::WriteOnly);
    QImageWriter(&b, "png").write(r);
    return bayt;
}

// A session on no server, for the rules that need none.
struct Yerel
{
    TahtaOrtami o;
    TahtaGosterim g{*o.oturum, QStringLiteral("t-9a"), QStringLiteral("9-A"), QStringLiteral("g-1"), true,
                    QStringLiteral("a.pdf")};
    QDateTime saat = t0;
    Yerel()
    {
        g.saatAyarla([this] { return saat; });
    }
};

// The answer of a file dialog that picks the given paths.
TahtaGosterim::DosyaSecici secen(QStringList yollar, QStringList *sorulan = nullptr)
{
    return [yollar, sorulan](QStringList uzantilar) -> QCoro::Task<QStringList> {
        if (sorulan)
            *sorulan = uzantilar;
        co_return yollar;
    };
}

std::optional<double> sayi(double d)
{
    return std::isnan(d) ? std::nullopt : std::optional<double>(d);
}

} // namespace

class TstGoster : public QObject
{
    Q_OBJECT
    QTemporaryDir dizin_;

    QString dosya(const QString &ad, const QByteArray &bayt)
    {
        QFile f(dizin_.filePath(ad));
        f.open(QIODevice::WriteOnly);
        f.write(bayt);
        return f.fileName();
    }

    // The fake service's display session of the last upload or link.
    static SahteSunucu::Json sonGosterim(TahtaOrtami &o)
    {
        const auto &g = o.tahta()["gosterimler"];
        return g.at(g.size() == 0 ? "" : ("g-" + std::to_string(g.size())));
    }

private Q_SLOTS:
    void init()
    {
        tercihleriYalit(dizin_.path());
    }

    void sureMetni_data()
    {
        QTest::addColumn<double>("saniye");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("0") << 0.0 << "0:00";
        QTest::newRow("59.9") << 59.9 << "0:59";
        QTest::newRow("61") << 61.0 << "1:01";
        QTest::newRow("59:59") << 3599.5 << "59:59";
        QTest::newRow("1 saat") << 3600.0 << "1:00:00";
        QTest::newRow("3725") << 3725.0 << "1:02:05";
        QTest::newRow("eksi") << -3.0 << "0:00";
    }
    void sureMetni()
    {
        QFETCH(double, saniye);
        QFETCH(QString, beklenen);
        QCOMPARE(goster::sureMetni(saniye), beklenen);
    }

    void adlar()
    {
        QCOMPARE(TahtaGosterim::uzantisiz(QStringLiteral("tahta.jpg")), QStringLiteral("tahta"));
        QCOMPARE(TahtaGosterim::uzantisiz(QStringLiteral("a.b.png")), QStringLiteral("a.b"));
        QCOMPARE(TahtaGosterim::uzantisiz(QStringLiteral(".gizli")), QStringLiteral(".gizli"));
        QCOMPARE(TahtaGosterim::uzantisiz(QStringLiteral("uzantisiz")), QStringLiteral("uzantisiz"));
        QVERIFY(TahtaGosterim::sunu(QStringLiteral("Ders.PPTX")));
        QVERIFY(TahtaGosterim::sunu(QStringLiteral("a.odp")));
        QVERIFY(!TahtaGosterim::sunu(QStringLiteral("a.pdf")));
        QVERIFY(!TahtaGosterim::sunu(QStringLiteral("ppt")));
        QCOMPARE(goster::sorguDegeri(QStringLiteral("Görseller (3).pdf")),
                 QStringLiteral("G%C3%B6rseller+%283%29.pdf"));
        QCOMPARE(goster::sorguDegeri(QStringLiteral("a+b&c=d#e.pdf")), QStringLiteral("a%2Bb%26c%3Dd%23e.pdf"));
        QCOMPARE(TahtaGosterim::secilebilir(),
                 (QStringList{"pdf", "pptx", "ppt", "ppsx", "pps", "odp", "docx", "doc", "odt", "rtf", "jpg", "jpeg",
                              "png", "webp", "gif", "bmp"}));
    }

    void durumuUygula_data()
    {
        QTest::addColumn<QByteArray>("durum");
        QTest::addColumn<bool>("bildirildi");
        QTest::addColumn<bool>("hazir");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("sayfa");
        QTest::addColumn<int>("toplam");
        QTest::addColumn<double>("konum");
        QTest::addColumn<double>("sure");
        QTest::addColumn<double>("ses");
        const double yok = std::nan("");
        QTest::newRow("hazırlanıyor") << QByteArray(R"({"durum": "hazirlaniyor"})") << true << false << QString() << 1
                                      << -1 << yok << yok << yok;
        QTest::newRow("durum yok") << QByteArray("{}") << true << false << QString() << 1 << -1 << yok << yok << yok;
        QTest::newRow("hata") << QByteArray(R"({"durum": "hata", "mesaj": "Açılamadı"})") << true << false
                              << "Açılamadı" << 1 << -1 << yok << yok << yok;
        QTest::newRow("hata mesajsız") << QByteArray(R"({"durum": "hata", "mesaj": null})") << true << false
                                       << QString() << 1 << -1 << yok << yok << yok;
        QTest::newRow("hata mesajı sayı") << QByteArray(R"({"durum": "hata", "mesaj": 5})") << false << false
                                          << QString() << 1 << -1 << yok << yok << yok;
        QTest::newRow("belge") << QByteArray(R"({"durum": "hazir", "sayfa": 3, "toplam": 10})") << true << true
                               << QString() << 3 << 10 << yok << yok << yok;
        QTest::newRow("belge kesirli") << QByteArray(R"({"durum": "hazir", "sayfa": 2.7, "toplam": null})") << true
                                       << true << QString() << 2 << -1 << yok << yok << yok;
        QTest::newRow("sayfa metin") << QByteArray(R"({"durum": "hazir", "sayfa": "4", "toplam": 9})") << true << true
                                     << QString() << 1 << 9 << yok << yok << yok;
        QTest::newRow("toplam metin") << QByteArray(R"({"durum": "hazir", "sayfa": 4, "toplam": "9"})") << false
                                      << true << QString() << 4 << -1 << yok << yok << yok;
        QTest::newRow("konum metin belge sayılır") << QByteArray(R"({"durum": "hazir", "konum": "12", "sayfa": 2})")
                                                   << true << true << QString() << 2 << -1 << yok << yok << yok;
        QTest::newRow("medya konum 0") << QByteArray(R"({"durum": "hazir", "konum": 0, "sure": 215, "ses": 0.5})")
                                       << true << true << QString() << 1 << -1 << 0.0 << 215.0 << 0.5;
        QTest::newRow("canlı") << QByteArray(R"({"durum": "hazir", "konum": 30.5, "sure": null, "ses": null})") << true
                               << true << QString() << 1 << -1 << 30.5 << yok << yok;
        QTest::newRow("süre metin") << QByteArray(R"({"durum": "hazir", "konum": 7, "sure": "215", "ses": 0.5})")
                                    << false << true << QString() << 1 << -1 << 7.0 << yok << yok;
        QTest::newRow("ses metin") << QByteArray(R"({"durum": "hazir", "konum": 7, "sure": 9, "ses": "0.5"})") << false
                                   << true << QString() << 1 << -1 << 7.0 << 9.0 << yok;
        QTest::newRow("yaş metin") << QByteArray(R"({"durum": "hazir", "konum": 7, "ses": 1, "yas_ms": "9"})") << false
                                   << true << QString() << 1 << -1 << 7.0 << yok << 1.0;
    }
    void durumuUygula()
    {
        QFETCH(QByteArray, durum);
        QFETCH(bool, bildirildi);
        QFETCH(int, toplam);
        QFETCH(double, konum);
        QFETCH(double, sure);
        QFETCH(double, ses);
        Yerel y;
        QSignalSpy degisti(&y.g, &TahtaGosterim::degisti);
        QCOMPARE(y.g.durumuUygula(Json::parse(durum.toStdString())), bildirildi);
        QCOMPARE(degisti.count(), bildirildi ? 1 : 0);
        QTEST(y.g.hazir(), "hazir");
        QTEST(y.g.mesaj().value_or(QString()), "mesaj");
        QTEST(y.g.sayfa(), "sayfa");
        QCOMPARE(y.g.toplam().value_or(-1), toplam);
        QCOMPARE(y.g.konum(), sayi(konum));
        QCOMPARE(y.g.sure(), sayi(sure));
        QCOMPARE(y.g.ses(), sayi(ses));
    }

    void durumGecisleri()
    {
        Yerel y;
        y.g.durumuUygula(Json::parse(R"({"durum": "hata", "mesaj": "Açılamadı"})"));
        y.g.durumuUygula(Json::parse(R"({"durum": "hazir", "sayfa": 1})"));
        QVERIFY(y.g.hazir());
        QVERIFY(!y.g.mesaj());
        y.g.durumuUygula(Json::parse(R"({"durum": "hata", "mesaj": "Koptu"})"));
        QVERIFY(y.g.hazir());
        QCOMPARE(y.g.mesaj(), std::optional<QString>(QStringLiteral("Koptu")));
        y.g.durumuUygula(Json::parse(R"({"durum": "hazir", "konum": 5, "ses": 0.4, "sessiz": true})"));
        y.g.durumuUygula(Json::parse(R"({"durum": "hazir", "konum": 6})"));
        QCOMPARE(y.g.ses(), std::optional(0.4));
        QVERIFY(!y.g.sessiz());
    }

    // The position moves with the clock while playing, stands still while
    // paused and never passes the length.
    void anlikKonum()
    {
        Yerel y;
        QVERIFY(!y.g.anlikKonum());
        y.g.durumuUygula(Json::parse(R"({"durum": "hazir", "konum": 10, "sure": 11, "yas_ms": 500})"));
        QCOMPARE(y.g.konumZamani(), std::optional(t0.addMSecs(-500)));
        QCOMPARE(y.g.anlikKonum(), std::optional(10.5));
        y.saat = t0.addMSecs(400);
        QCOMPARE(y.g.anlikKonum(), std::optional(10.9));
        y.saat = t0.addSecs(30);
        QCOMPARE(y.g.anlikKonum(), std::optional(11.0));

        y.saat = t0;
        y.g.durumuUygula(Json::parse(R"({"durum": "hazir", "konum": 10, "sure": null})"));
        y.saat = t0.addSecs(3600);
        QCOMPARE(y.g.anlikKonum(), std::optional(3610.0));
        y.g.durumuUygula(Json::parse(R"({"durum": "hazir", "konum": 10, "duraklatildi": true})"));
        y.saat = t0.addSecs(7200);
        QCOMPARE(y.g.anlikKonum(), std::optional(10.0));
    }

    // Commands change the session at once and send their control; the
    // fake service keeps what it received.
    void komutlar()
    {
        TahtaOrtami o;
        auto g = sonucunuAl(TahtaGosterim::baglantiAc(*o.oturum, QStringLiteral("https://video.ornek.com/ders.mp4"),
                                                      QStringLiteral("Kimya Lab."), QStringLiteral("lab/kimya?2#b")));
        QDateTime saat = t0;
        g->saatAyarla([&saat] { return saat; });
        g->durumuUygula(Json::parse(R"({"durum": "hazir", "konum": 4, "sure": 215, "ses": 0.8})"));

        QVERIFY(bitir(g->atla(-10)).bitti);
        QCOMPARE(g->konum(), std::optional(0.0));
        QVERIFY(bitir(g->atla(30)).bitti);
        QCOMPARE(g->konum(), std::optional(30.0));
        QVERIFY(bitir(g->sesAyarla(0)).bitti);
        QVERIFY(g->sessiz());
        QVERIFY(bitir(g->sesAyarla(0.25)).bitti);
        QVERIFY(!g->sessiz());
        saat = t0.addSecs(2);
        QVERIFY(bitir(g->oynatDuraklat()).bitti);
        QVERIFY(g->duraklatildi());
        QCOMPARE(g->konum(), std::optional(32.0));
        QVERIFY(bitir(g->oynatDuraklat()).bitti);
        QVERIFY(bitir(g->konumaGit(12.5)).bitti);
        QVERIFY(bitir(g->yakinlastir(true)).bitti);
        QVERIFY(bitir(g->yakinlastir(false)).bitti);
        QVERIFY(bitir(g->sigdir()).bitti);

        SahteSunucu::Json gonderilen = SahteSunucu::Json::array();
        for (const auto &k : o.tahta()["kontroller"]) {
            QCOMPARE(QString::fromStdString(k["tahta"].get<std::string>()), QStringLiteral("lab/kimya?2#b"));
            QVERIFY(k["oturum"] == g->gosterimOturumu().toStdString());
            gonderilen.push_back(k["kontrol"]);
        }
        QCOMPARE(QString::fromStdString(gonderilen.dump()),
                 QStringLiteral(R"([{"is":"atla","saniye":-10},{"is":"atla","saniye":30},{"is":"ses","deger":0.0},)"
                                R"({"is":"ses","deger":0.25},{"is":"duraklat"},{"is":"oynat"},)"
                                R"({"is":"konum","saniye":12.5},{"is":"yakin","yon":"yakin"},)"
                                R"({"is":"yakin","yon":"uzak"},{"is":"yakin","yon":"sigdir"}])"));
    }

    void sayfalar()
    {
        TahtaOrtami o;
        TahtaGosterim g(*o.oturum, QStringLiteral("t-9a"), QStringLiteral("9-A"), QStringLiteral("g-1"), true,
                        QStringLiteral("a.pdf"));
        QVERIFY(bitir(g.onceki()).bitti);
        QCOMPARE(g.sayfa(), 1);
        QVERIFY(bitir(g.sonraki()).bitti);
        QVERIFY(bitir(g.sonraki()).bitti);
        QCOMPARE(g.sayfa(), 3);
        g.durumuUygula(Json::parse(R"({"durum": "hazir", "sayfa": 3, "toplam": 3})"));
        QSignalSpy degisti(&g, &TahtaGosterim::degisti);
        QVERIFY(bitir(g.sonraki()).bitti);
        QCOMPARE(g.sayfa(), 3);
        QCOMPARE(degisti.count(), 0);
        QCOMPARE(o.govdeler("/v1/tahtalar/t-9a/tahta-kontrol").size(), 3);
        QVERIFY(o.govdeler("/v1/tahtalar/t-9a/tahta-kontrol").front()
                == Json({{"oturum", "g-1"}, {"kontrol", {{"is", "onceki"}}}}));
    }

    // Controls given in quick succession reach the board one at a time and in
    // their order, however long each answer takes.
    void kontrolSirasi()
    {
        TahtaOrtami o;
        o.sunucu->oncele(QStringLiteral("POST"), QStringLiteral("/v1/tahtalar/:id/tahta-kontrol"),
                         [](const SahteSunucu::Istek &, SahteSunucu &) {
                             auto y = SahteSunucu::Yanit::json(SahteSunucu::Json::object());
                             y.gecikmeMs = 1000;
                             return y;
                         });
        TahtaGosterim g(*o.oturum, QStringLiteral("t-9a"), QStringLiteral("9-A"), QStringLiteral("g-1"), true,
                        QStringLiteral("a.pdf"));
        g.yakinlastir(true);
        g.sigdir();
        g.sonraki();
        const QString yol = QStringLiteral("/v1/tahtalar/t-9a/tahta-kontrol");
        QTRY_VERIFY(!o.govdeler(yol).isEmpty());
        QTest::qWait(100);
        QCOMPARE(o.govdeler(yol).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(o.govdeler(yol).size(), 3, 10000);
        const auto govdeler = o.govdeler(yol);
        QVERIFY(govdeler[0]["kontrol"] == Json({{"is", "yakin"}, {"yon", "yakin"}}));
        QVERIFY(govdeler[1]["kontrol"] == Json({{"is", "yakin"}, {"yon", "sigdir"}}));
        QVERIFY(govdeler[2]["kontrol"] == Json({{"is", "sonraki"}}));
    }

    // The end waits for the control on its way, so that the two never reach
    // the board together; controls not yet sent are dropped. The wait has a
    // bound: a control that hangs does not hold the end back for long.
    void bitirKontroluBekler_data()
    {
        QTest::addColumn<int>("gecikmeMs");
        QTest::addColumn<int>("beklemeMs");
        QTest::addColumn<bool>("arkasindan");
        QTest::newRow("yanıtı bekler") << 1500 << 60000 << true;
        QTest::newRow("sınırlı bekler") << 4000 << 300 << false;
    }
    void bitirKontroluBekler()
    {
        QFETCH(int, gecikmeMs);
        QFETCH(int, beklemeMs);
        QFETCH(bool, arkasindan);
        TahtaOrtami o;
        QElapsedTimer saat;
        saat.start();
        qint64 kontrolGeldi = -1;
        qint64 bitirGeldi = -1;
        o.sunucu->oncele(QStringLiteral("POST"), QStringLiteral("/v1/tahtalar/:id/tahta-kontrol"),
                         [&, gecikmeMs](const SahteSunucu::Istek &, SahteSunucu &) {
                             kontrolGeldi = saat.elapsed();
                             auto y = SahteSunucu::Yanit::json(SahteSunucu::Json::object());
                             y.gecikmeMs = gecikmeMs;
                             return y;
                         });
        o.sunucu->oncele(QStringLiteral("POST"), QStringLiteral("/v1/tahtalar/:id/goster/bitir"),
                         [&](const SahteSunucu::Istek &, SahteSunucu &) {
                             bitirGeldi = saat.elapsed();
                             return SahteSunucu::Yanit::json(SahteSunucu::Json::object());
                         });
        TahtaGosterim g(*o.oturum, QStringLiteral("t-9a"), QStringLiteral("9-A"), QStringLiteral("g-1"), true,
                        QStringLiteral("a.pdf"));
        g.kontrolBeklemesiAyarla(std::chrono::milliseconds(beklemeMs));
        QCoro::Task<> ilk = g.yakinlastir(true);
        QCoro::Task<> ikinci = g.sigdir();
        QTRY_VERIFY(kontrolGeldi >= 0);
        QVERIFY(bitir(g.bitir()).bitti);
        QVERIFY(bitirGeldi >= 0);
        if (arkasindan)
            QVERIFY2(bitirGeldi - kontrolGeldi >= gecikmeMs - 100, qPrintable(QString::number(bitirGeldi - kontrolGeldi)));
        else
            QVERIFY2(bitirGeldi - kontrolGeldi < gecikmeMs / 2, qPrintable(QString::number(bitirGeldi - kontrolGeldi)));
        QVERIFY(bitir(std::move(ilk)).bitti);
        QVERIFY(bitir(std::move(ikinci)).bitti);
        // The second control was still waiting its turn: it never goes.
        QCOMPARE(o.govdeler(QStringLiteral("/v1/tahtalar/t-9a/tahta-kontrol")).size(), 1);
    }

    // After the end nothing more is sent: no poll, no control, no second end.
    void bitirSon()
    {
        TahtaOrtami o;
        TahtaGosterim g(*o.oturum, QStringLiteral("t-9a"), QStringLiteral("9-A"), QStringLiteral("g-1"), true,
                        QStringLiteral("a.pdf"));
        QSignalSpy degisti(&g, &TahtaGosterim::degisti);
        QVERIFY(bitir(g.bitir()).bitti);
        QVERIFY(g.bitti());
        QCOMPARE(degisti.count(), 1);
        QVERIFY(bitir(g.bitir()).bitti);
        QVERIFY(bitir(g.durumuYenile()).bitti);
        QVERIFY(bitir(g.sonraki()).bitti);
        QCOMPARE(g.sayfa(), 2);
        QCOMPARE(o.istekler(), QStringList{QStringLiteral("POST /v1/tahtalar/t-9a/goster/bitir")});
        QVERIFY(o.govdeler("/v1/tahtalar/t-9a/goster/bitir").front() == Json({{"oturum", "g-1"}}));
    }

    // A display that turns ready after a poll, with the pages of its PDF.
    void belgeAkisi()
    {
        TahtaOrtami o;
        const QString yol = dosya(QStringLiteral("Ders Notu.PDF"), QByteArray("%PDF-1.4 /Type /Pages /Type /Page /Type /Page"));
        QStringList sorulan;
        auto g = sonucunuAl(TahtaGosterim::dosyaAc(*o.oturum, QStringLiteral("9-A"), QStringLiteral("t-9a"),
                                                   secen({yol}, &sorulan)));
        QCOMPARE(sorulan, TahtaGosterim::secilebilir());
        QVERIFY(g->belge());
        QCOMPARE(g->adres(), QStringLiteral("Ders Notu.PDF"));
        QCOMPARE(QString::fromStdString(sonGosterim(o)["ad"].get<std::string>()), QStringLiteral("Ders Notu.PDF"));
        const auto kayit = o.sunucu->kayitlar().front();
        QCOMPARE(kayit.yol, QStringLiteral("/v1/tahtalar/t-9a/dosya"));
        const auto tur = std::find_if(kayit.basliklar.begin(), kayit.basliklar.end(),
                                      [](const auto &b) { return b.first.toLower() == "content-type"; });
        QCOMPARE(tur->second, QByteArray("application/octet-stream"));

        QVERIFY(bitir(g->durumuYenile()).bitti);
        QVERIFY(!g->hazir());
        QVERIFY(bitir(g->durumuYenile()).bitti);
        QVERIFY(g->hazir());
        QCOMPARE(g->toplam(), std::optional(2));
        QVERIFY(bitir(g->sonraki()).bitti);
        QVERIFY(bitir(g->durumuYenile()).bitti);
        QCOMPARE(g->sayfa(), 2);
    }

    void gorseller_data()
    {
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QString>("yukleme");
        QTest::newRow("tek") << QStringList{"tahta.jpg"} << "tahta.pdf";
        QTest::newRow("üç") << QStringList{"a.png", "b.PNG", "c.bmp"} << "Görseller (3).pdf";
    }
    void gorseller()
    {
        QFETCH(QStringList, adlar);
        QFETCH(QString, yukleme);
        TahtaOrtami o;
        QStringList yollar;
        for (const QString &ad : adlar) {
            QImage r(40, 30, QImage::Format_RGB32);
            r.fill(Qt::red);
            r.save(dizin_.filePath(ad), ad.endsWith(QLatin1String("jpg")) ? "jpg" : ad.endsWith(QLatin1String("bmp")) ? "bmp" : "png");
            yollar << dizin_.filePath(ad);
        }
        auto g = sonucunuAl(TahtaGosterim::dosyaAc(*o.oturum, QStringLiteral("9-A"), QStringLiteral("t-9a"), secen(yollar)));
        QCOMPARE(g->adres(), yukleme);
        QCOMPARE(QString::fromStdString(sonGosterim(o)["ad"].get<std::string>()), yukleme);
        QCOMPARE(sonGosterim(o)["toplam"].get<int>(), adlar.size());
    }

    void reddedilenSecimler_data()
    {
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("uzantısız") << QStringList{"belge"} << TahtaGosterim::turMesaji();
        QTest::newRow("heic") << QStringList{"foto.heic"} << TahtaGosterim::turMesaji();
        QTest::newRow("exe") << QStringList{"kur.exe"} << TahtaGosterim::turMesaji();
        QTest::newRow("karışık") << QStringList{"a.png", "b.pdf"} << TahtaGosterim::karisikMesaji();
        QTest::newRow("iki belge") << QStringList{"a.pdf", "b.pdf"} << TahtaGosterim::karisikMesaji();
        QTest::newRow("görsel ve heic") << QStringList{"a.png", "foto.heic"} << TahtaGosterim::karisikMesaji();
        QTest::newRow("bozuk görsel") << QStringList{"bozuk.png"}
                                      << "\"bozuk.png\" açılamadı. Görseli JPEG ya da PNG olarak paylaşın (HEIC "
                                         "desteklenmiyor).";
    }
    void reddedilenSecimler()
    {
        QFETCH(QStringList, adlar);
        QFETCH(QString, mesaj);
        TahtaOrtami o;
        QStringList yollar;
        for (const QString &ad : adlar)
            yollar << dosya(ad, ad == QLatin1String("a.png") ? png(8, 8) : QByteArray("icerik"));
        const auto sonuc = bitir(TahtaGosterim::dosyaAc(*o.oturum, QStringLiteral("9-A"), QStringLiteral("t-9a"),
                                                        secen(yollar)));
        QCOMPARE(hataTuru<GosterimHatasi>(sonuc)->mesaj(), mesaj);
        QVERIFY(o.istekler().isEmpty());
    }

    void vazgecilirse()
    {
        TahtaOrtami o;
        auto g = sonucunuAl(TahtaGosterim::dosyaAc(*o.oturum, QStringLiteral("9-A"), QStringLiteral("t-9a"), secen({})));
        QVERIFY(!g);
        QVERIFY(o.istekler().isEmpty());
    }

    // 60 MiB is the last size sent; one byte more is refused before any
    // request, and a document that large on disk before it is read.
    void boyutSiniri()
    {
        TahtaOrtami o;
        auto g = sonucunuAl(TahtaGosterim::dosyaGonder(*o.oturum, QStringLiteral("buyuk.pdf"),
                                                       QByteArray(TahtaGosterim::enBuyukBoyut, 'x'),
                                                       QStringLiteral("9-A"), QStringLiteral("t-9a")));
        QVERIFY(g);
        QCOMPARE(sonGosterim(o)["boyut"].get<qint64>(), TahtaGosterim::enBuyukBoyut);
        o.sunucu->kayitlariTemizle();

        const auto fazla = bitir(TahtaGosterim::dosyaGonder(*o.oturum, QStringLiteral("buyuk.pdf"),
                                                            QByteArray(TahtaGosterim::enBuyukBoyut + 1, 'x'),
                                                            QStringLiteral("9-A"), QStringLiteral("t-9a")));
        QCOMPARE(hataTuru<GosterimHatasi>(fazla)->mesaj(), TahtaGosterim::boyutMesaji());

        QFile seyrek(dizin_.filePath(QStringLiteral("seyrek.pdf")));
        QVERIFY(seyrek.open(QIODevice::WriteOnly));
        QVERIFY(seyrek.resize(TahtaGosterim::enBuyukBoyut + 1));
        seyrek.close();
        const auto diskte = bitir(TahtaGosterim::dosyaAc(*o.oturum, QStringLiteral("9-A"), QStringLiteral("t-9a"),
                                                         secen({seyrek.fileName()})));
        QCOMPARE(hataTuru<GosterimHatasi>(diskte)->mesaj(), TahtaGosterim::boyutMesaji());
        QVERIFY(o.istekler().isEmpty());
    }

    void baglanti()
    {
        TahtaOrtami o;
        const auto reddedilen = bitir(TahtaGosterim::baglantiAc(*o.oturum, QStringLiteral("javascript:alert(1)"),
                                                                QStringLiteral("9-A"), QStringLiteral("t-9a")));
        QCOMPARE(hataTuru<GosterimHatasi>(reddedilen)->mesaj(),
                 QStringLiteral("Yalnızca http:// ya da https:// ile başlayan bağlantılar açılabilir."));
        QVERIFY(o.istekler().isEmpty());

        auto g = sonucunuAl(TahtaGosterim::baglantiAc(*o.oturum, QStringLiteral("https://ornek.com/canli"),
                                                      QStringLiteral("9-A"), QStringLiteral("t-9a")));
        QVERIFY(!g->belge());
        QVERIFY(o.govdeler("/v1/tahtalar/t-9a/baglanti").front() == Json({{"adres", "https://ornek.com/canli"}}));
        QVERIFY(bitir(g->durumuYenile()).bitti);
        QVERIFY(bitir(g->durumuYenile()).bitti);
        QVERIFY(g->hazir());
        QVERIFY(g->konum());
        QVERIFY(!g->sure());

        const auto bagliDegil = bitir(TahtaGosterim::baglantiAc(*o.oturum, QStringLiteral("https://ornek.com"),
                                                                QStringLiteral("10-B"), QStringLiteral("t-10b")));
        QCOMPARE(hataTuru<ApiHatasi>(bagliDegil)->durumKodu(), 409);
    }

    void oturumsuzCevap_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::newRow("yok") << QByteArray("{}");
        QTest::newRow("sayı") << QByteArray(R"({"oturum": 7})");
        QTest::newRow("iki nokta") << QByteArray(R"({"oturum": ".."})");
    }
    void oturumsuzCevap()
    {
        QFETCH(QByteArray, cevap);
        TahtaOrtami o;
        o.sunucu->oncele("POST", "/v1/tahtalar/:id/baglanti", [cevap](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::json(Json::parse(cevap.toStdString()));
        });
        const auto sonuc = bitir(TahtaGosterim::baglantiAc(*o.oturum, QStringLiteral("https://ornek.com"),
                                                           QStringLiteral("9-A"), QStringLiteral("t-9a")));
        QVERIFY(sonuc.hata);
        QCOMPARE(api::hataMetni(sonuc.hata), QStringLiteral("Beklenmeyen bir hata oluştu."));
    }

    // A failed poll keeps the last state and tells nobody.
    void basarisizYokluma()
    {
        TahtaOrtami o;
        TahtaGosterim g(*o.oturum, QStringLiteral("t-9a"), QStringLiteral("9-A"), QStringLiteral("g-yok"), true,
                        QStringLiteral("a.pdf"));
        QSignalSpy degisti(&g, &TahtaGosterim::degisti);
        QVERIFY(bitir(g.durumuYenile()).bitti);
        o.baglantiyiKes();
        QVERIFY(bitir(g.durumuYenile()).bitti);
        QVERIFY(bitir(g.sonraki()).bitti);
        QCOMPARE(degisti.count(), 1);
    }
};

KAVROLA_TEST(TstGoster)
#include "tst_goster.moc"
