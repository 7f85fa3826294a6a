#include "cekirdek/ortak/api.h"
#include "islemci_saati.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "yardimci_ag.h"
#include "yardimci_gorev.h"

#include <QTest>

#include <zlib.h>

using namespace std::chrono_literals;

namespace {

// Far longer than any answer on loopback takes, however busy the machine:
// where a time-out is meant to come, the test brings it (ElleBekci).
const ApiSureleri uzun{60s, 60s};

const QString baglantiYazisi =
    QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.");

using Beklemeler = QList<std::chrono::milliseconds>;

// A time-out that comes when the test says; the waits it is set to are
// written down in `kayit`, which outlives it.
class ElleBekci : public ApiBekcisi
{
public:
    explicit ElleBekci(std::shared_ptr<Beklemeler> kayit) : kayit_(std::move(kayit)) {}
    void kur(std::chrono::milliseconds sure) override { kayit_->append(sure); }

private:
    std::shared_ptr<Beklemeler> kayit_;
};

// Waits that come to their end at `sunucu` once it holds the request (so
// never before it does, as a short real wait on a busy machine might), and
// last elsewhere. The waits set for `sunucu` are written down in `kayit`.
ApiSureleri sunucudaDolar(const HamSunucu *sunucu, std::shared_ptr<Beklemeler> kayit = std::make_shared<Beklemeler>(),
                          ApiSureleri sureler = uzun)
{
    sureler.bekci = [sunucu, kayit](const QUrl &adres) -> std::unique_ptr<ApiBekcisi> {
        if (adres.port() != sunucu->serverPort())
            return zamanlayiciBekcisi(adres);
        auto bekci = std::make_unique<ElleBekci>(kayit);
        QObject::connect(sunucu, &HamSunucu::istekGeldi, bekci.get(), [b = bekci.get()] { b->doldu(); },
                         Qt::QueuedConnection);
        return bekci;
    };
    return sureler;
}

QByteArray jsonHttp(int durum, const QByteArray &govde)
{
    return HamSunucu::http(durum, "application/json", govde);
}

// `veri` packed as gzip.
QByteArray gzip(const QByteArray &veri)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray cikti(qsizetype(deflateBound(&z, uLong(veri.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(veri.constData()));
    z.avail_in = uInt(veri.size());
    z.next_out = reinterpret_cast<Bytef *>(cikti.data());
    z.avail_out = uInt(cikti.size());
    deflate(&z, Z_FINISH);
    cikti.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return cikti;
}

// A gzip-packed answer of that status: "bozuk" a damaged one (a gzip
// header, then a block of no valid kind), "bomba" 32 MiB of blanks packed
// a thousandfold, anything else the JSON text itself.
QByteArray gzipHttp(int durum, const QByteArray &tur)
{
    QByteArray govde;
    if (tur == "bozuk")
        govde = QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + QByteArray(64, '\xff');
    else if (tur == "bomba")
        govde = gzip("{\"kim\":\"bomba\"" + QByteArray(32 << 20, ' ') + "}");
    else
        govde = gzip(tur);
    return QByteArray("HTTP/1.1 ") + QByteArray::number(durum) + " X\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\n"
           "Content-Length: " + QByteArray::number(govde.size()) + "\r\nConnection: close\r\n\r\n" + govde;
}

// An answer that sends the client on to another address.
QByteArray yonlendirme(int durum, const QUrl &hedef)
{
    return "HTTP/1.1 " + QByteArray::number(durum) + " X\r\nLocation: " + hedef.toEncoded()
        + "v1/x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// "POST guvenli" is a POST marked safe to repeat, as the sign-in requests are.
QCoro::Task<Json> cagir(ApiIstemcisi &c, const QString &yontem)
{
    if (yontem == QLatin1String("GET"))
        return c.get(QStringLiteral("v1/x"));
    if (yontem == QLatin1String("POST"))
        return c.post(QStringLiteral("v1/x"), Json{{"a", 1}});
    if (yontem == QLatin1String("POST guvenli"))
        return c.post(QStringLiteral("v1/x"), Json{{"a", 1}}, std::nullopt, ApiIstemcisi::Tekrar::guvenli);
    if (yontem == QLatin1String("PUT"))
        return c.put(QStringLiteral("v1/x"), Json{{"a", 1}});
    if (yontem == QLatin1String("PATCH"))
        return c.patch(QStringLiteral("v1/x"), Json{{"a", 1}});
    return c.delete_(QStringLiteral("v1/x"));
}

QByteArray baslik(const SahteSunucu::Kayit &k, const QByteArray &ad)
{
    for (const auto &[anahtar, deger] : k.basliklar) {
        if (anahtar.toLower() == ad)
            return deger;
    }
    return {};
}

bool baslikVar(const SahteSunucu::Kayit &k, const QByteArray &ad)
{
    for (const auto &b : k.basliklar) {
        if (b.first.toLower() == ad)
            return true;
    }
    return false;
}

} // namespace

class TstApi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void basliklarVeGovde()
    {
        SahteSunucu s;
        s.dinle();
        s.ekle(QStringLiteral("POST"), QStringLiteral("/v1/yankı"),
               [](const SahteSunucu::Istek &, SahteSunucu &) { return SahteSunucu::Yanit::json({{"tamam", true}}); });
        s.ekle(QStringLiteral("DELETE"), QStringLiteral("/v1/yankı"),
               [](const SahteSunucu::Istek &, SahteSunucu &) { return SahteSunucu::Yanit::json({}); });
        s.ekle(QStringLiteral("GET"), QStringLiteral("/v1/yankı"),
               [](const SahteSunucu::Istek &i, SahteSunucu &) {
                   return SahteSunucu::Yanit::json({{"q", i.sorgu.queryItemValue(QStringLiteral("a")).toStdString()}});
               });
        ApiIstemcisi c({QUrl(s.adres())}, uzun);

        // Without a key: no authorization; a POST without a body sends "{}".
        auto r = bitir(c.post(QStringLiteral("v1/yankı")));
        QVERIFY(!r.hata);
        QCOMPARE(r.deger->value("tamam", false), true);
        QCOMPARE(s.kayitlar().size(), 1);
        QCOMPARE(s.kayitlar()[0].govde, QByteArray("{}"));
        QCOMPARE(baslik(s.kayitlar()[0], "content-type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(baslik(s.kayitlar()[0], "accept"), QByteArray("application/json"));
        QVERIFY(!baslikVar(s.kayitlar()[0], "authorization"));

        // With a key; a leading "/" and none reach the same path; the query
        // stays a query.
        c.anahtarAyarla(QStringLiteral("gizli-anahtar"));
        auto g1 = bitir(c.get(QStringLiteral("/v1/yankı?a=") + api::kodla(QStringLiteral("b&c=d"))));
        auto g2 = bitir(c.get(QStringLiteral("v1/yankı?a=1")));
        QVERIFY(!g1.hata && !g2.hata);
        QCOMPARE(QString::fromStdString(g1.deger->value("q", "")), QStringLiteral("b&c=d"));
        QCOMPARE(s.kayitlar()[1].yol, s.kayitlar()[2].yol);
        QCOMPARE(baslik(s.kayitlar()[1], "authorization"), QByteArray("Bearer gizli-anahtar"));
        QVERIFY(s.kayitlar()[1].govde.isEmpty());
        QVERIFY(!baslikVar(s.kayitlar()[1], "content-type"));

        // Raw bytes: no accept header for the download, octet-stream upload.
        bitir(c.getBayt(QStringLiteral("v1/yankı")));
        QVERIFY(!baslikVar(s.kayitlar()[3], "accept"));
        bitir(c.postBayt(QStringLiteral("v1/yankı"), QByteArray("\x01\x02", 2)));
        QCOMPARE(baslik(s.kayitlar()[4], "content-type"), QByteArray("application/octet-stream"));
        QCOMPARE(s.kayitlar()[4].govde, QByteArray("\x01\x02", 2));

        // DELETE goes out with nothing to read and no content type.
        QVERIFY(!bitir(c.delete_(QStringLiteral("v1/yankı"))).hata);
        QCOMPARE(s.kayitlar()[5].yontem, QStringLiteral("DELETE"));
        QVERIFY(s.kayitlar()[5].govde.isEmpty());
        QVERIFY(!baslikVar(s.kayitlar()[5], "content-type"));
    }

    void kodlananParcaYolunDisinaTasmaz()
    {
        SahteSunucu s;
        s.dinle();
        s.ekle(QStringLiteral("GET"), QStringLiteral("/v1/kayit/:id"),
               [](const SahteSunucu::Istek &i, SahteSunucu &) {
                   return SahteSunucu::Yanit::json({{"id", i.parametre(QStringLiteral("id")).toStdString()}});
               });
        ApiIstemcisi c({QUrl(s.adres())}, uzun);
        const QString id = QStringLiteral("a/../b?c=1#ğ %");
        auto r = bitir(c.get(QStringLiteral("/v1/kayit/") + api::kodla(id)));
        QVERIFY(!r.hata);
        QCOMPARE(QString::fromStdString(r.deger->value("id", "")), id);

        // A path that looks like another host stays below the base address.
        auto d = bitir(c.get(QStringLiteral("//baska.example/v1/x")));
        QVERIFY(hataTuru<ApiHatasi>(d));
        QCOMPARE(hataTuru<ApiHatasi>(d)->durumKodu(), 404);

        auto bozuk = bitir(c.get(QStringLiteral("v1/%zz")));
        QVERIFY(hataTuru<std::invalid_argument>(bozuk));
    }

    void kimlikYolParcasi_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("beklenen"); // empty: refused
        QTest::newRow("sayı") << "42" << "42";
        QTest::newRow("eksi sayı") << "-7" << "-7";
        QTest::newRow("büyük sayı") << "18446744073709551615" << "18446744073709551615";
        QTest::newRow("metin") << R"("k-1")" << "k-1";
        QTest::newRow("ayraçlı metin") << R"("a/b?c#d")" << "a%2Fb%3Fc%23d";
        QTest::newRow("boş metin") << R"("")" << "";
        QTest::newRow("nokta") << R"(".")" << "";
        QTest::newRow("kesirli") << "4.5" << "";
        QTest::newRow("null") << "null" << "";
        QTest::newRow("liste") << "[1]" << "";
        QTest::newRow("mantıksal") << "true" << "";
    }
    void kimlikYolParcasi()
    {
        QFETCH(QString, deger);
        QFETCH(QString, beklenen);
        const Json json = Json::parse(deger.toStdString());
        if (beklenen.isEmpty())
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, api::kimlik(json));
        else
            QCOMPARE(api::kimlik(json), beklenen);
    }

    void kimlikParcasi_data()
    {
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("boş") << "" << false;
        QTest::newRow("nokta") << "." << false;
        QTest::newRow("iki nokta") << ".." << false;
        QTest::newRow("üç nokta") << "..." << true;
        QTest::newRow("bölü ve soru") << "a/../b?x" << true;
    }
    void kimlikParcasi()
    {
        QFETCH(QString, kimlik);
        QFETCH(bool, kabul);
        if (!kabul) {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, api::yolParcasi(kimlik));
            return;
        }
        QCOMPARE(api::yolParcasi(kimlik), api::kodla(kimlik));
        QVERIFY(!api::yolParcasi(kimlik).contains(QLatin1Char('/')));
    }

    void yanitCozme_data()
    {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<QByteArray>("beklenenJson"); // empty when an error is expected
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QString>("mesaj");

        QTest::newRow("nesne") << jsonHttp(200, R"({"a":1,"b":"ç"})") << QByteArray(R"({"a":1,"b":"ç"})") << 0 << "" << "";
        QTest::newRow("dizi") << jsonHttp(200, "[]") << QByteArray("{}") << 0 << "" << "";
        QTest::newRow("bos") << jsonHttp(200, "") << QByteArray("{}") << 0 << "" << "";
        QTest::newRow("json degil") << jsonHttp(201, "tamam") << QByteArray("{}") << 0 << "" << "";
        QTest::newRow("utf8 degil") << jsonHttp(200, "{\"a\":\"\xff\"}") << QByteArray("{}") << 0 << "" << "";
        QTest::newRow("duz metin turu") << HamSunucu::http(200, "text/plain", R"({"a":2})") << QByteArray(R"({"a":2})") << 0 << "" << "";
        QTest::newRow("500 govdesiz") << jsonHttp(500, "") << QByteArray() << 500 << "bilinmeyen"
                                      << "Sunucu isteği yanıtlayamadı (500).";
        QTest::newRow("oturum gecersiz")
            << jsonHttp(401, R"({"hata":"oturum_gecersiz","mesaj":"Oturumunuz sona erdi."})") << QByteArray() << 401
            << "oturum_gecersiz" << "Oturumunuz sona erdi.";
        QTest::newRow("metin olmayan kodlar") << jsonHttp(400, R"({"hata":5,"mesaj":null})") << QByteArray() << 400
                                               << "bilinmeyen" << "Sunucu isteği yanıtlayamadı (400).";
        QTest::newRow("404 mesajli") << jsonHttp(404, R"({"hata":"yok","mesaj":"Kayıt yok."})") << QByteArray() << 404
                                     << "yok" << "Kayıt yok.";
        // Nested far deeper than any answer: decoded as nothing, never built.
        const QByteArray derin = QByteArray(R"({"a":)") + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
        QTest::newRow("cok derin") << jsonHttp(200, derin) << QByteArray("{}") << 0 << "" << "";
        QTest::newRow("cok derin hata") << jsonHttp(400, QByteArray(R"({"hata":"x","mesaj":"m","b":)") + derin + "}")
                                        << QByteArray() << 400 << "bilinmeyen" << "Sunucu isteği yanıtlayamadı (400).";
        const QByteArray sinirda = QByteArray(R"({"a":)") + QByteArray(63, '[') + QByteArray(63, ']') + "}";
        QTest::newRow("sinirda derin") << jsonHttp(200, sinirda) << sinirda << 0 << "" << "";
        const QByteArray asan = QByteArray(R"({"a":)") + QByteArray(64, '[') + QByteArray(64, ']') + "}";
        QTest::newRow("siniri asan") << jsonHttp(200, asan) << QByteArray("{}") << 0 << "" << "";
    }
    void yanitCozme()
    {
        QFETCH(QByteArray, yanit);
        QFETCH(QByteArray, beklenenJson);
        QFETCH(int, durum);
        QFETCH(QString, hata);
        QFETCH(QString, mesaj);
        HamSunucu h(HamSunucu::Davranis::yanitla, yanit);
        ApiIstemcisi c({h.adres()}, uzun);
        auto r = bitir(c.get(QStringLiteral("v1/x")));
        if (!beklenenJson.isEmpty()) {
            QVERIFY(!r.hata);
            QCOMPARE(QByteArray::fromStdString(r.deger->dump()), beklenenJson);
            return;
        }
        const auto h2 = hataTuru<ApiHatasi>(r);
        QVERIFY(h2);
        QCOMPARE(h2->durumKodu(), durum);
        QCOMPARE(h2->hata(), hata);
        QCOMPARE(h2->mesaj(), mesaj);
        QCOMPARE(h2->oturumDustu(), durum == 401 && hata == QLatin1String("oturum_gecersiz"));
        QCOMPARE(api::hataMetni(r.hata), mesaj);
    }


    // The depth limit counts the arrays and objects around each value, and
    // only those: brackets inside strings are text.
    void jsonDerinligi_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<bool>("cozulur");
        const auto ic = [](int n, const QByteArray &orta) -> QByteArray { return QByteArray(n, '[') + orta + QByteArray(n, ']'); };
        QTest::newRow("63 dizide sayı") << ic(63, "1") << true;
        QTest::newRow("64 dizide sayı") << ic(64, "1") << false;
        QTest::newRow("64 boş dizi") << ic(64, "") << true;
        QTest::newRow("65 boş dizi") << ic(65, "") << false;
        QTest::newRow("64 nesnede anahtar") << QByteArray(63, '[') + R"({"a":1})" + QByteArray(63, ']') << false;
        QTest::newRow("dizgide parantezler") << "{\"a\":\"" + QByteArray(1000, '[') + "\"}" << true;
        QTest::newRow("kaçışlı tırnaktan sonra") << "{\"a\":\"\\\"[[[[\",\"b\":" + ic(62, "1") + "}" << true;
        QTest::newRow("kaçışlı ters bölüden sonra") << "{\"a\":\"\\\\\",\"b\":" + ic(63, "1") + "}" << false;
        QTest::newRow("sıralı diziler") << "[" + ic(63, "").repeated(3).replace("][", "],[") + "]" << true;
    }
    void jsonDerinligi()
    {
        QFETCH(QByteArray, metin);
        QFETCH(bool, cozulur);
        QCOMPARE(api::jsonCoz(metin).has_value(), cozulur);
    }

    // A list of a few hundred thousand entries decodes in a moment; the
    // bound is far above it and far below a rescan of the list per entry.
    void uzunListeCozulur()
    {
        QByteArray metin = "{\"tahtalar\":[";
        for (int i = 0; i < 200000; ++i)
            metin += (i ? ",{\"id\":\"t-" : "{\"id\":\"t-") + QByteArray::number(i) + "\",\"ad\":\"Tahta\",\"kilitli\":true}";
        metin += "]}";
        const IslemciSaati sure;
        const std::optional<Json> deger = api::jsonCoz(metin);
        QVERIFY(deger);
        QCOMPARE((*deger)["tahtalar"].size(), size_t(200000));
        QCOMPARE((*deger)["tahtalar"].back()["id"].get<std::string>(), "t-199999");
        QVERIFY2(sure.ms() < 20000, qPrintable(QString::number(sure.ms())));
    }

    // What each kind of unusable first address does to each method: the
    // second address either answers it or must never see it.
    void adresDegistirme_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<bool>("ikinciyeGider");

        const QStringList yontemler{QStringLiteral("GET"), QStringLiteral("POST"), QStringLiteral("PUT"),
                                    QStringLiteral("PATCH"), QStringLiteral("DELETE"), QStringLiteral("POST guvenli")};
        for (const QString &y : yontemler) {
            const bool tekrarlanabilir = y == QLatin1String("GET") || y == QLatin1String("POST guvenli");
            // Nothing reached the server: every method moves on.
            QTest::newRow(qPrintable(QStringLiteral("reddeder %1").arg(y))) << "reddet" << y << true;
            QTest::newRow(qPrintable(QStringLiteral("tls %1").arg(y))) << "tls" << y << true;
            // It may have reached the server: only a request that is safe to
            // repeat is sent again. An HTML page or a redirect comes from
            // something that did receive the request.
            QTest::newRow(qPrintable(QStringLiteral("html %1").arg(y))) << "html" << y << tekrarlanabilir;
            QTest::newRow(qPrintable(QStringLiteral("yonlendirir %1").arg(y))) << "yonlendir" << y << tekrarlanabilir;
            QTest::newRow(qPrintable(QStringLiteral("bekletir %1").arg(y))) << "bekle" << y << tekrarlanabilir;
            QTest::newRow(qPrintable(QStringLiteral("koparir %1").arg(y))) << "sifirla" << y << tekrarlanabilir;
            QTest::newRow(qPrintable(QStringLiteral("govdeyi bekletir %1").arg(y))) << "govde" << y << tekrarlanabilir;
            QTest::newRow(qPrintable(QStringLiteral("yarim yanit %1").arg(y))) << "yarim" << y << tekrarlanabilir;
            QTest::newRow(qPrintable(QStringLiteral("bos yanit %1").arg(y))) << "bos" << y << tekrarlanabilir;
        }
    }
    void adresDegistirme()
    {
        QFETCH(QString, tur);
        QFETCH(QString, yontem);
        QFETCH(bool, ikinciyeGider);

        // Where a redirect points: it must never see the request or the key.
        HamSunucu hedef(HamSunucu::Davranis::yanitla, jsonHttp(200, R"({"kim":"hedef"})"));
        std::unique_ptr<HamSunucu> ilk;
        QUrl ilkAdres;
        if (tur == QLatin1String("reddet")) {
            ilkAdres = HamSunucu::kapaliAdres();
        } else if (tur == QLatin1String("tls")) {
            auto *t = new GuvensizTlsSunucu(jsonHttp(200, R"({"kim":"tls"})"));
            ilk.reset(t);
            ilkAdres = t->adres();
        } else {
            using D = HamSunucu::Davranis;
            if (tur == QLatin1String("html"))
                ilk = std::make_unique<HamSunucu>(D::yanitla, HamSunucu::http(502, "text/html; charset=utf-8", "<html></html>"));
            else if (tur == QLatin1String("yonlendir"))
                ilk = std::make_unique<HamSunucu>(D::yanitla, yonlendirme(307, hedef.adres()));
            else if (tur == QLatin1String("bekle"))
                ilk = std::make_unique<HamSunucu>(D::bekle);
            else if (tur == QLatin1String("sifirla"))
                ilk = std::make_unique<HamSunucu>(D::sifirla);
            else if (tur == QLatin1String("govde"))
                ilk = std::make_unique<HamSunucu>(D::basliklarVeBekle);
            else if (tur == QLatin1String("bos"))
                ilk = std::make_unique<HamSunucu>(D::yanitla, QByteArray());

            else
                ilk = std::make_unique<HamSunucu>(D::yanitla, QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                                                          "Content-Length: 50\r\nConnection: close\r\n\r\n{\"kim\":"));
            ilkAdres = ilk->adres();
        }
        HamSunucu ikinci(HamSunucu::Davranis::yanitla, jsonHttp(200, R"({"kim":"ikinci"})"));
        // The time-out at the first address comes once it holds the request.
        const ApiSureleri sureler = ilk && tur != QLatin1String("tls") ? sunucudaDolar(ilk.get()) : uzun;
        ApiIstemcisi c({ilkAdres, ikinci.adres()}, sureler);
        c.anahtarAyarla(QStringLiteral("gizli-anahtar"));

        auto r = bitir(cagir(c, yontem));
        if (ikinciyeGider) {
            QVERIFY(!r.hata);
            QCOMPARE(r.deger->value("kim", ""), std::string("ikinci"));
            QCOMPARE(ikinci.istekSayisi(), 1);
            QCOMPARE(c.sonAdres(), 1);
        } else {
            QVERIFY(hataTuru<BaglantiHatasi>(r));
            QCOMPARE(api::hataMetni(r.hata), baglantiYazisi);
            QCOMPARE(ikinci.istekSayisi(), 0);
            QCOMPARE(c.sonAdres(), 0);
        }
        QCOMPARE(hedef.istekSayisi(), 0);
        // A write is not sent twice, not even to the same address: the HTTP
        // client would quietly repeat a request on a dropped connection.
        if (ilk && tur != QLatin1String("tls") && yontem != QLatin1String("GET"))
            QCOMPARE(ilk->istekSayisi(), 1);
    }

    // A packed body that cannot be unpacked (damaged, or stopped as a bomb)
    // is no answer, whatever status came before it: a request safe to repeat
    // goes to the other address, a write is not sent again. A sound packed
    // answer reads as any other.
    void paketliGovde_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("beklenen");
        for (const QString &y : {QStringLiteral("GET"), QStringLiteral("POST"), QStringLiteral("POST guvenli")}) {
            const bool tekrarlanabilir = y != QLatin1String("POST");
            const QString gecer = tekrarlanabilir ? QStringLiteral("ikinci") : QStringLiteral("bağlantı");
            QTest::newRow(qPrintable(QStringLiteral("bozuk %1").arg(y))) << 200 << QByteArray("bozuk") << y << gecer;
            QTest::newRow(qPrintable(QStringLiteral("bozuk 404 %1").arg(y))) << 404 << QByteArray("bozuk") << y << gecer;
            QTest::newRow(qPrintable(QStringLiteral("bozuk 422 %1").arg(y))) << 422 << QByteArray("bozuk") << y << gecer;
            QTest::newRow(qPrintable(QStringLiteral("bomba %1").arg(y))) << 200 << QByteArray("bomba") << y << gecer;
            QTest::newRow(qPrintable(QStringLiteral("sağlam %1").arg(y)))
                << 200 << QByteArray(R"({"kim":"paketli"})") << y << QStringLiteral("paketli");
        }
        QTest::newRow("sağlam ret") << 409 << QByteArray(R"({"hata":"cakisma","mesaj":"Kayıt değişti."})")
                                    << QStringLiteral("POST") << QStringLiteral("Kayıt değişti.");
    }
    void paketliGovde()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, yontem);
        QFETCH(QString, beklenen);
        HamSunucu ilk(HamSunucu::Davranis::yanitla, gzipHttp(durum, govde));
        HamSunucu ikinci(HamSunucu::Davranis::yanitla, jsonHttp(200, R"({"kim":"ikinci"})"));
        ApiIstemcisi c({ilk.adres(), ikinci.adres()}, uzun);
        auto r = bitir(cagir(c, yontem));
        QCOMPARE(ilk.istekSayisi(), 1);
        if (beklenen == QStringLiteral("bağlantı")) {
            QVERIFY(hataTuru<BaglantiHatasi>(r));
            QCOMPARE(ikinci.istekSayisi(), 0);
        } else if (r.hata) {
            QCOMPARE(api::hataMetni(r.hata), beklenen);
            QCOMPARE(ikinci.istekSayisi(), 0);
        } else {
            QCOMPARE(QString::fromStdString(r.deger->value("kim", "")), beklenen);
            QCOMPARE(ikinci.istekSayisi(), beklenen == QLatin1String("ikinci") ? 1 : 0);
        }
        // Alone, the damaged answer is a connection failure, never `{}`.
        if (govde == "bozuk" || govde == "bomba") {
            HamSunucu yalniz(HamSunucu::Davranis::yanitla, gzipHttp(durum, govde));
            ApiIstemcisi tek({yalniz.adres()}, uzun);
            auto t = bitir(tek.get(QStringLiteral("v1/x")));
            QVERIFY(hataTuru<BaglantiHatasi>(t));
            QCOMPARE(api::hataMetni(t.hata), baglantiYazisi);
            QVERIFY(hataTuru<BaglantiHatasi>(bitir(tek.getBayt(QStringLiteral("v1/x")))));
        }
    }

    // A redirect is never followed: the session key stays with the service,
    // whatever the status, the method or the number of addresses.
    void yonlendirmeIzlenmez_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("yontem");
        QTest::newRow("301 GET") << 301 << "GET";
        QTest::newRow("302 GET") << 302 << "GET";
        QTest::newRow("303 POST") << 303 << "POST";
        QTest::newRow("307 DELETE") << 307 << "DELETE";
        QTest::newRow("308 PUT") << 308 << "PUT";
        QTest::newRow("302 POST guvenli") << 302 << "POST guvenli";
    }
    void yonlendirmeIzlenmez()
    {
        QFETCH(int, durum);
        QFETCH(QString, yontem);
        HamSunucu hedef(HamSunucu::Davranis::yanitla, jsonHttp(200, R"({"kim":"hedef"})"));
        HamSunucu ilk(HamSunucu::Davranis::yanitla, yonlendirme(durum, hedef.adres()));
        ApiIstemcisi c({ilk.adres()}, uzun);
        c.anahtarAyarla(QStringLiteral("gizli-anahtar"));
        auto r = bitir(cagir(c, yontem));
        QVERIFY(hataTuru<BaglantiHatasi>(r));
        QCOMPARE(api::hataMetni(r.hata), baglantiYazisi);
        QCOMPARE(hedef.istekSayisi(), 0);
        QCOMPARE(ilk.istekSayisi(), 1);
        QVERIFY(ilk.istekler[0].contains("Bearer gizli-anahtar"));
    }

    void sonYanitlayanAdrestenBaslanir()
    {
        HamSunucu html(HamSunucu::Davranis::yanitla, HamSunucu::http(503, "text/html", "<p>bakım</p>"));
        SahteSunucu s;
        s.dinle();
        ApiIstemcisi c({html.adres(), QUrl(s.adres())}, uzun);
        QVERIFY(hataTuru<ApiHatasi>(bitir(c.get(QStringLiteral("v1/yok")))));
        QCOMPARE(html.istekSayisi(), 1);
        QCOMPARE(c.sonAdres(), 1);
        bitir(c.post(QStringLiteral("v1/yok")));
        QCOMPARE(html.istekSayisi(), 1);
        QCOMPARE(s.kayitlar().size(), 2);
    }

    void hicbirAdresYoksaBaglantiHatasi()
    {
        ApiIstemcisi c({HamSunucu::kapaliAdres(), HamSunucu::kapaliAdres()}, uzun);
        for (const QString &y : {QStringLiteral("GET"), QStringLiteral("POST")}) {
            auto r = bitir(cagir(c, y));
            QVERIFY(hataTuru<BaglantiHatasi>(r));
        }
        QVERIFY(hataTuru<BaglantiHatasi>(bitir(c.getBayt(QStringLiteral("v1/x")))));
    }

    void ozelSureIleBekler()
    {
        // The call's own time-out is the one waited for, not the default.
        HamSunucu yavas(HamSunucu::Davranis::bekle);
        const auto beklemeler = std::make_shared<Beklemeler>();
        ApiIstemcisi c({yavas.adres()}, sunucudaDolar(&yavas, beklemeler, ApiSureleri{50ms, 50ms}));
        auto r = bitir(c.post(QStringLiteral("v1/x"), Json::object(), 400ms));
        QVERIFY(hataTuru<BaglantiHatasi>(r));
        QVERIFY(!beklemeler->isEmpty());
        QCOMPARE(*beklemeler, Beklemeler(beklemeler->size(), 400ms));
    }

    void gidenGovdeBeklemeyiYeniler()
    {
        // Each piece of a long body that goes out starts the wait again: a
        // slow connection is no silent server. The answer's headers start
        // the wait for its body.
        HamSunucu h(HamSunucu::Davranis::yanitla, jsonHttp(200, R"({"tamam":true})"));
        const auto beklemeler = std::make_shared<Beklemeler>();
        ApiSureleri sureler = uzun;
        sureler.bekci = [beklemeler](const QUrl &) { return std::make_unique<ElleBekci>(beklemeler); };
        ApiIstemcisi c({h.adres()}, sureler);
        auto r = bitir(c.postBayt(QStringLiteral("v1/x"), QByteArray(4 << 20, 'x')));
        QVERIFY(!r.hata);
        QCOMPARE(r.deger->value("tamam", false), true);
        // Besides, one ceiling for the whole body: the usual wait and the
        // time 4 MiB take at 16 KiB/s.
        const std::chrono::milliseconds tavan = uzun.baytYukleme + 256s;
        QCOMPARE(beklemeler->count(tavan), 1);
        beklemeler->removeAll(tavan);
        QVERIFY2(beklemeler->size() >= 3, qPrintable(QString::number(beklemeler->size())));
        QCOMPARE(*beklemeler, Beklemeler(beklemeler->size(), uzun.baytYukleme));
    }

    // An upload that goes on and on ends at its ceiling, however often a
    // piece went out, with the connection text; it is not sent again. The
    // ceiling grows with the size.
    void yuklemeTavani_data()
    {
        QTest::addColumn<int>("boy");
        QTest::addColumn<int>("tavanMs");
        QTest::newRow("1 KiB") << 1024 << 60000 + 62; // 1/16 s, in whole milliseconds
        QTest::newRow("8 MiB") << (8 << 20) << 60000 + 512000;
    }
    void yuklemeTavani()
    {
        QFETCH(int, boy);
        QFETCH(int, tavanMs);
        HamSunucu yavas(HamSunucu::Davranis::bekle);
        HamSunucu ikinci(HamSunucu::Davranis::yanitla, jsonHttp(200, R"({"kim":"ikinci"})"));
        const auto beklemeler = std::make_shared<Beklemeler>();
        ApiSureleri sureler = uzun;
        // Only the ceiling comes to its end, once the server holds the whole
        // body: the waits that each piece sent starts again never do.
        sureler.bekci = [&yavas, beklemeler](const QUrl &) -> std::unique_ptr<ApiBekcisi> {
            auto kendi = std::make_shared<Beklemeler>();
            struct Kayitci : ElleBekci
            {
                Kayitci(std::shared_ptr<Beklemeler> ortak, std::shared_ptr<Beklemeler> kendi)
                    : ElleBekci(std::move(ortak)), kendi_(std::move(kendi))
                {
                }
                void kur(std::chrono::milliseconds sure) override
                {
                    ElleBekci::kur(sure);
                    kendi_->append(sure);
                }
                std::shared_ptr<Beklemeler> kendi_;
            };
            auto b = std::make_unique<Kayitci>(beklemeler, kendi);
            QObject::connect(&yavas, &HamSunucu::istekGeldi, b.get(), [b = b.get(), kendi] {
                if (!kendi->isEmpty() && kendi->front() != uzun.baytYukleme)
                    b->doldu();
            }, Qt::QueuedConnection);
            return b;
        };
        ApiIstemcisi c({yavas.adres(), ikinci.adres()}, sureler);
        const IslemciSaati sure;
        auto r = bitir(c.postBayt(QStringLiteral("v1/x"), QByteArray(boy, 'x')));
        QVERIFY(hataTuru<BaglantiHatasi>(r));
        QCOMPARE(api::hataMetni(r.hata), baglantiYazisi);
        QCOMPARE(yavas.istekSayisi(), 1);
        QCOMPARE(ikinci.istekSayisi(), 0);
        QCOMPARE(beklemeler->count(std::chrono::milliseconds(tavanMs)), 1);
        QVERIFY2(sure.ms() < 30000, qPrintable(QString::number(sure.ms())));
    }

    void buyukYanitKesilir_data()
    {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<bool>("sonsuz");
        QTest::newRow("bildirilen boy") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                                      "Content-Length: ")
                                               + QByteArray::number(ApiIstemcisi::azamiYanit + 1) + "\r\n\r\n[1"
                                        << false;
        QTest::newRow("bitmeyen gövde") << QByteArray() << true;
    }
    void buyukYanitKesilir()
    {
        // An answer beyond any real one is cut off as it arrives and counts
        // as no answer; a GET then tries the other address.
        QFETCH(QByteArray, yanit);
        QFETCH(bool, sonsuz);
        HamSunucu buyuk(sonsuz ? HamSunucu::Davranis::durmadanYaz : HamSunucu::Davranis::yanitla, yanit);
        HamSunucu ikinci(HamSunucu::Davranis::yanitla, jsonHttp(200, R"({"kim":"ikinci"})"));
        ApiIstemcisi tek({buyuk.adres()}, uzun);
        auto r = bitir(tek.get(QStringLiteral("v1/x")));
        QVERIFY(hataTuru<BaglantiHatasi>(r));
        QCOMPARE(api::hataMetni(r.hata), baglantiYazisi);
        if (sonsuz)
            return;
        QVERIFY(hataTuru<BaglantiHatasi>(bitir(tek.getBayt(QStringLiteral("v1/x")))));

        ApiIstemcisi iki({buyuk.adres(), ikinci.adres()}, uzun);
        auto g = bitir(iki.get(QStringLiteral("v1/x")));
        QVERIFY(!g.hata);
        QCOMPARE(g.deger->value("kim", ""), std::string("ikinci"));
        // A write may have been carried out: it is not sent again.
        ApiIstemcisi yazan({buyuk.adres(), ikinci.adres()}, uzun);
        QVERIFY(hataTuru<BaglantiHatasi>(bitir(yazan.post(QStringLiteral("v1/x")))));
        QCOMPARE(ikinci.istekSayisi(), 1);
    }

    void baytIndirme_data()
    {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<bool>("bayt");
        QTest::addColumn<int>("hataDurumu");
        QTest::newRow("200") << HamSunucu::http(200, "image/png", QByteArray("\x89PNG", 4)) << true << 0;
        QTest::newRow("404") << jsonHttp(404, R"({"hata":"yok","mesaj":"Yok."})") << false << 0;
        QTest::newRow("204") << HamSunucu::http(204, "", "") << false << 204;
        QTest::newRow("500 mesajli") << jsonHttp(500, R"({"hata":"x","mesaj":"Okunmaz."})") << false << 500;
    }
    void baytIndirme()
    {
        QFETCH(QByteArray, yanit);
        QFETCH(bool, bayt);
        QFETCH(int, hataDurumu);
        HamSunucu h(HamSunucu::Davranis::yanitla, yanit);
        ApiIstemcisi c({h.adres()}, uzun);
        auto r = bitir(c.getBayt(QStringLiteral("v1/okul/logo")));
        if (hataDurumu) {
            const auto hata = hataTuru<ApiHatasi>(r);
            QVERIFY(hata);
            QCOMPARE(hata->durumKodu(), hataDurumu);
            QCOMPARE(hata->hata(), QStringLiteral("bilinmeyen"));
            QCOMPARE(hata->mesaj(), QStringLiteral("Sunucu isteği yanıtlayamadı (%1).").arg(hataDurumu));
            return;
        }
        QVERIFY(!r.hata);
        QCOMPARE(r.deger->has_value(), bayt);
        if (bayt)
            QCOMPARE(r.deger->value(), QByteArray("\x89PNG", 4));
    }

    void hataMetinleri()
    {
        QCOMPARE(api::hataMetni(ApiHatasi(409, QStringLiteral("k"), QStringLiteral("Çakışma."))), QStringLiteral("Çakışma."));
        QCOMPARE(api::hataMetni(BaglantiHatasi()), baglantiYazisi);
        QCOMPARE(api::hataMetni(std::runtime_error("x")), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QCOMPARE(api::hataMetni(std::make_exception_ptr(42)), QStringLiteral("Beklenmeyen bir hata oluştu."));
    }

    void adreslereEgikCizgiEklenir()
    {
        ApiIstemcisi c({QUrl(QStringLiteral("https://a.example/api")), QUrl(QStringLiteral("https://b.example/"))});
        QCOMPARE(c.adresler()[0].toString(), QStringLiteral("https://a.example/api/"));
        QCOMPARE(c.adresler()[1].toString(), QStringLiteral("https://b.example/"));
        QCOMPARE(c.sureler().varsayilan, 15000ms);
        QCOMPARE(c.sureler().baytYukleme, 300000ms);
    }
};

KAVROLA_TEST_GUISIZ(TstApi)
#include "tst_api.moc"
