/*
 * Checks a state object that holds buildings, places and duty hours: how it reads a JSON document,
 * loads and reloads it from a server, and protects edits. Ortam supplies a fake server, a client
 * and a session, and the states under test are built on that session. Documents reach a state
 * directly through oku, or over the server through yukle and tazele, whose tasks sonucunuAl
 * finishes. TatilTakvimi and NobetKisileri are read straight from JSON.
 */
#include "cekirdek/json_okuma.h"
#include "cekirdek/nobet_yerleri.h"
#include "cekirdek/oturum.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "yardimci_gorev.h"

#include <QTest>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

QCoro::Task<QString> sabit(QString metin)
{
    co_return metin;
}

// The fake service and a session key of the administrator.
struct Ortam
{
    // Declaration order matters: members are destroyed in reverse, so oturum goes before the
    // client and the store it was built on, and the client before the server.
    SahteSunucu sunucu;
    BellekGizliDeposu depo;
    std::unique_ptr<ApiIstemcisi> istemci;
    std::unique_ptr<Oturum> oturum;

    Ortam()
    {
        sunucu.dinle();
        istemci = std::make_unique<ApiIstemcisi>(QList<QUrl>{QUrl(sunucu.adres())}, ApiSureleri{2000ms, 2000ms});
        istemci->anahtarAyarla(sunucu.oturumAc("k-yonetici"));
        oturum = std::make_unique<Oturum>(*istemci, depo, [] { return sabit(QStringLiteral("PC")); },
                                          [] { return sabit(QStringLiteral("1.0.0")); });
    }
};

// The addition lands between the end of binalar and the closing brace, so it has to begin with a
// comma; the empty default leaves binalar as the sole key. The duplicate check needs the second
// kiyafet.
Json belge(const char *ek = "")
{
    return Json::parse(std::string(R"({"binalar": [{"id": "b", "ad": "Ana", "yerler": [
        {"id": "y", "ad": "Giriş", "kisi_sayisi": 2, "gorevler": ["kiyafet", "tasimali", "kiyafet"]}]}])") + ek + "}");
}

} // namespace

class TstNobetYerleri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eksikAnahtarlarVarsayilanlarla()
    {
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        s.oku(belge());
        QCOMPARE(s.donusum, QStringLiteral("haftalik"));
        QVERIFY(s.sabitler.isEmpty());
        QVERIFY(s.idareciler.isEmpty());
        QCOMPARE(s.idareciSayisi, 1);
        QVERIFY(!s.tatilMi);
        QCOMPARE(s.nobetBas, QStringLiteral("16:30"));
        QCOMPARE(s.nobetBit, QStringLiteral("08:00"));
        QCOMPARE(s.binalar->front().donusum, std::optional<QString>(QStringLiteral("haftalik")));
        // A task key comes once, in the order it came.
        QCOMPARE(s.binalar->front().yerler.front().gorevler, (QStringList{"kiyafet", "tasimali"}));
        QCOMPARE(s.q(), QString());
    }

    void idareciGunleriVeSiklik()
    {
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        // Set beforehand so that the check after oku shows a successful read clearing the flag.
        s.degisti = true;
        // A gun of 0 and a missing gun both leave the person out of idareciGunleri, and an empty
        // kapali_gunler leaves c out of kapaliGunler. 18446744073709551615 is 2^64-1, which would
        // become -1 in a signed 64-bit number.
        s.oku(Json::parse(R"({"donusum": "aylik", "idareci_sayisi": 9,
          "binalar": [{"id": "b1", "ad": "A", "yerler": []}, {"id": "b2", "ad": "B", "donusum": "iki_hafta",
                       "donusum_baslangic": "2025-09-01", "yerler": []}],
          "idareciler": [{"kullanici_id": "a", "gun": 0, "kapali_gunler": [2, 4]},
                         {"kullanici_id": "b", "gun": 3, "kapali_gunler": [-1, 64, 3, 18446744073709551615]},
                         {"kullanici_id": "c", "kapali_gunler": []}],
          "sabitler": [{"kullanici_id": "a", "yer_id": "y", "aciklama": null}],
          "nobet_bas": "17:00"})"));
        QVERIFY(!s.degisti);
        QCOMPARE(s.idareciler, (QStringList{"a", "b", "c"}));
        // In the masks compared next, day n is bit n: days 2 and 4 give 4 + 16 = 20, and of b's
        // four values day 3 alone counts, giving 8.
        QCOMPARE(s.idareciGunleri, (QMap<QString, int>{{"b", 3}}));
        // Days below 0 or above 63 add no bit.
        QCOMPARE(s.kapaliGunler, (QMap<QString, quint64>{{"a", 20}, {"b", 8}}));
        QCOMPARE(s.idareciSayisi, 9);
        QCOMPARE((*s.binalar)[0].donusum, std::optional<QString>(QStringLiteral("aylik")));
        QCOMPARE((*s.binalar)[1].donusum, std::optional<QString>(QStringLiteral("iki_hafta")));
        QCOMPARE((*s.binalar)[1].baslangic, std::optional<QString>(QStringLiteral("2025-09-01")));
        QCOMPARE(s.sabitler.front().aciklama, QString());
        QCOMPARE(s.nobetBas, QStringLiteral("17:00"));

        // With true as the first argument a building's donusum stays unset, even though document
        // and building both give one.
        NobetYerleriEkraniState p(true, *o.oturum);
        p.oku(Json::parse(R"({"donusum": "aylik", "binalar": [{"id": "b", "ad": "P", "donusum": "aylik", "yerler": []}]})"));
        QVERIFY(!p.binalar->front().donusum);
        QCOMPARE(p.q(), QStringLiteral("?cizelge=pansiyon"));
    }

    void tatilTesti_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<bool>("tatil");
        // The first two rows have years the test document does not mention: these days count by
        // day and month alone.
        QTest::newRow("23 Nisan") << QDate(2031, 4, 23) << true;
        QTest::newRow("29 Ekim") << QDate(1999, 10, 29) << true;
        QTest::newRow("dini bayram") << QDate(2026, 3, 20) << true;
        // The school range includes both ends: 19 and 30 January are in, 31 January is out.
        QTest::newRow("tatil ilk gün") << QDate(2026, 1, 19) << true;
        QTest::newRow("tatil son gün") << QDate(2026, 1, 30) << true;
        QTest::newRow("tatilden sonra") << QDate(2026, 1, 31) << false;
        QTest::newRow("sıradan gün") << QDate(2026, 3, 19) << false;
    }
    void tatilTesti()
    {
        QFETCH(QDate, gun);
        QFETCH(bool, tatil);
        // The second and third din entries are not ISO dates, one by its format and one by its
        // type; they do not make the parse fail.
        const TatilTakvimi t = TatilTakvimi::json(Json::parse(
            R"({"din": ["2026-03-20", "20.03.2026", 5], "okul": [{"baslangic": "2026-01-19", "bitis": "2026-01-30"}]})"));
        QCOMPARE(t.tatilMi(gun), tatil);
    }

    void okunamayanBelge_data()
    {
        // Each row is valid JSON with a wrong shape: a missing key, or a text where a number or a
        // date belongs. A bad okul date fails the read, unlike a bad entry in din.
        QTest::addColumn<QByteArray>("metin");
        QTest::newRow("bina yok") << QByteArray(R"({})");
        QTest::newRow("yerde görev yok") << QByteArray(R"({"binalar": [{"id": "b", "ad": "A", "yerler": [{"id": "y", "ad": "Y", "kisi_sayisi": 1}]}]})");
        QTest::newRow("kişi sayısı metin") << QByteArray(R"({"binalar": [{"id": "b", "ad": "A", "yerler": [{"id": "y", "ad": "Y", "kisi_sayisi": "1", "gorevler": []}]}]})");
        QTest::newRow("kapalı gün metin") << QByteArray(R"({"binalar": [], "idareciler": [{"kullanici_id": "a", "kapali_gunler": ["pzt"]}]})");
        QTest::newRow("tatil tarihi değil") << QByteArray(R"({"binalar": [], "tatiller": {"okul": [{"baslangic": "yarın", "bitis": "2026-01-30"}]}})");
    }
    void okunamayanBelge()
    {
        QFETCH(QByteArray, metin);
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        s.oku(belge());
        s.degisti = true;
        // The nlohmann exceptions derive from std::exception and not from std::runtime_error, so
        // one that escaped oku unconverted would fail this check.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, s.oku(Json::parse(metin.toStdString())));
        // An answer that cannot be read changes nothing.
        QCOMPARE(s.binalar->size(), 1);
        QVERIFY(s.degisti);
    }

    void saatler()
    {
        Ortam o;
        NobetYerleriEkraniState s(true, *o.oturum);
        QCOMPARE(NobetYerleriEkraniState::saat(QStringLiteral("7:05")), std::optional(QTime(7, 5)));
        QVERIFY(!NobetYerleriEkraniState::saat(QStringLiteral("25:99")));
        QVERIFY(!NobetYerleriEkraniState::saat(QStringLiteral("7")));
        QVERIFY(!NobetYerleriEkraniState::saat(QString()));
        s.saatYaz(false, QTime(7, 5));
        QCOMPARE(s.nobetBit, QStringLiteral("07:05"));
        QVERIFY(s.degisti);
    }

    void kisiler()
    {
        // Entry p lacks a name yet does not fail, since an inactive person is left out without
        // needing one; x is left out because its aktif is a text and not the boolean true.
        const NobetKisileri k = NobetKisileri::json(Json::parse(R"({"kullanicilar": [
            {"id": "b", "ad_soyad": "Bora", "rol": "ogretmen", "aktif": true},
            {"id": "p", "rol": "yonetici", "aktif": false},
            {"id": "a", "ad_soyad": "Ali", "rol": "yonetici", "aktif": true},
            {"id": "x", "ad_soyad": "Xu", "rol": "ogretmen", "aktif": "true"}]})"));
        QCOMPARE(k.ogretmenler.anahtarlar(), (QStringList{"b", "a"}));
        QCOMPARE(k.yoneticiler, QSet<QString>{"a"});
        QVERIFY_THROWS_EXCEPTION(TurHatasi, NobetKisileri::json(Json::parse(R"({"kullanicilar": [{"id": "a", "aktif": true}]})")));
    }

    void yuklemeVeSessizYenileme()
    {
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        sonucunuAl(s.yukle());
        QVERIFY(!s.hata);
        QCOMPARE(s.binalar->size(), 2);
        QVERIFY(s.ogretmenler.contains(QStringLiteral("k-ayse")));
        QVERIFY(!s.ogretmenler.contains(QStringLiteral("k-pasif")));
        QCOMPARE(s.yoneticiler, (QSet<QString>{"k-yonetici", "k-mudur-yrd"}));
        // Day 5 alone: 1 << 5 = 32.
        QCOMPARE(s.kapaliGunler.value(QStringLiteral("k-mudur-yrd")), quint64(32));
        QVERIFY(s.tatilMi && s.tatilMi->tatilMi(QDate(2026, 1, 20)));

        // An edit holds off the quiet reload.
        s.degis([&] { (*s.binalar)[0].ad = QStringLiteral("Yeni ad"); });
        sonucunuAl(s.tazele());
        QCOMPARE((*s.binalar)[0].ad, QStringLiteral("Yeni ad"));

        // A failed quiet reload while buildings are shown says nothing.
        s.degisti = false;
        // The replaced answer stays in force to the end of the test, so the quiet reload, the full
        // load and the second state all meet it.
        o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/nobet-yerleri"),
                        [](const SahteSunucu::Istek &, SahteSunucu &) {
                            return SahteSunucu::Yanit::hata(500, QStringLiteral("x"), QStringLiteral("Bozuk"));
                        });
        sonucunuAl(s.tazele());
        QVERIFY(!s.hata);
        // A full one does, and keeps the buildings.
        sonucunuAl(s.yukle());
        QCOMPARE(s.hata, std::optional<QString>(QStringLiteral("Bozuk")));
        QVERIFY(s.binalar);

        NobetYerleriEkraniState p(true, *o.oturum);
        // With no buildings shown yet there is nothing to fall back on, so even the quiet reload
        // reports its error.
        sonucunuAl(p.tazele());
        QCOMPARE(p.hata, std::optional<QString>(QStringLiteral("Bozuk")));
    }

    void okunamayanCevapHataOlur()
    {
        Ortam o;
        // The request itself succeeds; binalar being a text makes the reading fail, which leaves
        // the start values in place.
        o.sunucu.veri()["nobet"]["pansiyon_yerleri_belgesi"]["binalar"] = "yok";
        NobetYerleriEkraniState s(true, *o.oturum);
        sonucunuAl(s.yukle());
        QCOMPARE(s.hata, std::optional<QString>(QStringLiteral("Beklenmeyen bir hata oluştu.")));
        QVERIFY(!s.binalar);
        QCOMPARE(s.nobetBas, QStringLiteral("16:30"));
    }

    void kayitCevabiUcustakiYuklemeyiDusurur()
    {
        Ortam o;
        NobetYerleriEkraniState s(true, *o.oturum);
        // The load is started here and finished after oku has run. Its late answer must then be
        // dropped whole, the people as well as the buildings.
        auto yukleme = s.yukle();
        // A save's answer applied while the load is under way wins.
        s.oku(belge());
        sonucunuAl(std::move(yukleme));
        QCOMPARE(s.binalar->front().ad, QStringLiteral("Ana"));
        QVERIFY(s.ogretmenler.empty());
    }
};

KAVROLA_TEST_GUISIZ(TstNobetYerleri)
#include "tst_nobet_yerleri.moc"
