/*
 * Exercises the editor state for duty places against a fake service or against documents read
 * directly. A document goes through oku() into buildings, fixed teachers, deputies and holidays;
 * edits change that copy and set degisti; govde() turns it into the body that kaydet() sends, and
 * the answer replaces the copy again. The same state class serves the school and, with true as its
 * first argument, the boarding house, which has other defaults and a smaller body. Reading a
 * document does not fill the teacher names, so tests without a load set them by hand. A load, a
 * quiet reload and a save are coroutines that sonucunuAl() runs to their result.
 */
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/nobet/nobet_yerleri.h"
#include "cekirdek/ortak/oturum.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "yardimci_gorev.h"

#include <QSignalSpy>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// The text is taken by value so that the coroutine frame owns it; a reference parameter could
// outlive its argument once the coroutine is suspended.
QCoro::Task<QString> sabit(QString metin)
{
    co_return metin;
}

// The fake service and a session key of the administrator.
struct Ortam
{
    // The declaration order is also the lifetime rule. Members are destroyed in reverse, so the
    // session goes before the client, and both go before the key store and the server they were
    // built with.
    SahteSunucu sunucu;
    BellekGizliDeposu depo;
    std::unique_ptr<ApiIstemcisi> istemci;
    std::unique_ptr<Oturum> oturum;

    Ortam()
    {
        // The client is built from the server's address, so the server has to be started first.
        sunucu.dinle();
        istemci = std::make_unique<ApiIstemcisi>(QList<QUrl>{QUrl(sunucu.adres())});
        istemci->anahtarAyarla(sunucu.oturumAc("k-yonetici"));
        oturum = std::make_unique<Oturum>(*istemci, depo, [] { return sabit(QStringLiteral("PC")); },
                                          [] { return sabit(QStringLiteral("1.0.0")); });
    }
};

using Bina = NobetYerleriEkraniState::Bina;
using Yer = NobetYerleriEkraniState::Yer;

// The buildings in one line each: "Bina: Yer×kişi(grup)[görevler], …".
QStringList ozet(const QList<Bina> &binalar)
{
    QStringList satirlar;
    for (const Bina &b : binalar) {
        QStringList yerler;
        for (const Yer &y : b.yerler) {
            // The marks in this text carry meaning for the tests: a "#id" appears only for
            // something already saved, and the round brackets only when the place has a group. An
            // unsaved template therefore shows no "#" at all.
            yerler << y.ad + QStringLiteral("×") + QString::number(y.kisi) +
                          (y.grup ? QStringLiteral("(") + *y.grup + QStringLiteral(")") : QString()) +
                          QStringLiteral("[") + y.gorevler.join(QLatin1Char(',')) + QStringLiteral("]") +
                          (y.id ? QStringLiteral("#") + *y.id : QString());
        }
        satirlar << (b.id ? QStringLiteral("#") + *b.id + QLatin1Char(' ') : QString()) + b.ad + QStringLiteral(": ") +
                        yerler.join(QStringLiteral(", "));
    }
    return satirlar;
}

// A school's places with three deputies (one inactive), fixed teachers and
// the clock on Wednesday 10 September 2025.
const char *okulBelgesi = R"({"donusum": "haftalik", "idareci_sayisi": 1,
  "binalar": [
    {"id": "b1", "ad": "Ana", "donusum": "iki_hafta", "donusum_baslangic": "2025-09-01", "yerler": [
      {"id": "y1", "ad": "Kapı", "kisi_sayisi": 1000, "gorevler": ["tasimali", "kiyafet"], "donusum_grubu": "A"},
      {"id": "y2", "ad": "<b>Kat</b> & koridor", "kisi_sayisi": 0, "gorevler": [], "donusum_grubu": null}]},
    {"id": "b2", "ad": "Bahçe", "yerler": [
      {"id": "y3", "ad": "Ön", "kisi_sayisi": 1, "gorevler": [], "donusum_grubu": "A"}]}],
  "sabitler": [{"kullanici_id": "a", "yer_id": "y2", "aciklama": "Sağlık"},
               {"kullanici_id": "c", "yer_id": "y-silinen", "aciklama": ""},
               {"kullanici_id": "a", "yer_id": "y1", "aciklama": "başka"}],
  "idareciler": [{"kullanici_id": "a", "gun": 2, "kapali_gunler": [5, 0, 6]},
                 {"kullanici_id": "pasif", "gun": 3, "kapali_gunler": []},
                 {"kullanici_id": "b", "gun": 0, "kapali_gunler": []},
                 {"kullanici_id": "c", "gun": 0, "kapali_gunler": [1]}],
  "tatiller": {"din": ["2025-09-16"], "okul": []}})";

// The deputy "pasif" of the document is missing here on purpose. Without a name in this list he
// counts as inactive, which is what the body and preview tests rely on.
SiraliHarita<QString, QString> kisiler()
{
    return {{"a", "Ali Veli"}, {"b", "Banu Kara"}, {"c", "Cem Ak"}};
}

void okulHazirla(NobetYerleriEkraniState &s)
{
    // With the clock on Wednesday 10 September 2025, this week's Monday is the 8th and the first
    // preview week starts on the 15th. Tests that expect concrete dates would drift with the real
    // clock.
    s.simdi = [] { return QDateTime(QDate(2025, 9, 10), QTime(9, 0)); };
    s.oku(Json::parse(okulBelgesi));
    s.ogretmenler = kisiler();
}

// The text of ek is placed just before the closing brace, so a caller that passes more keys has to
// begin with a comma.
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
    // Only "binalar" is given, and the remaining fields must fall back to usable defaults instead
    // of failing. The building has no frequency either and takes over the school's, which is
    // itself the default "haftalik".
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
        // Set beforehand so that the check after reading proves that oku() clears the mark.
        s.degisti = true;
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
        // Only b has an own day. A "gun" of 0 and a missing "gun" both leave no entry, so the map
        // holds real choices only.
        QCOMPARE(s.idareciGunleri, (QMap<QString, int>{{"b", 3}}));
        // Days below 0 or above 63 add no bit.
        QCOMPARE(s.kapaliGunler, (QMap<QString, quint64>{{"a", 20}, {"b", 8}}));
        // A count of 9 is more than there are deputies, but reading does not clamp it; the preview
        // has to cope with it instead.
        QCOMPARE(s.idareciSayisi, 9);
        QCOMPARE((*s.binalar)[0].donusum, std::optional<QString>(QStringLiteral("aylik")));
        QCOMPARE((*s.binalar)[1].donusum, std::optional<QString>(QStringLiteral("iki_hafta")));
        QCOMPARE((*s.binalar)[1].baslangic, std::optional<QString>(QStringLiteral("2025-09-01")));
        QCOMPARE(s.sabitler.front().aciklama, QString());
        QCOMPARE(s.nobetBas, QStringLiteral("17:00"));

        NobetYerleriEkraniState p(true, *o.oturum);
        p.oku(Json::parse(R"({"donusum": "aylik", "binalar": [{"id": "b", "ad": "P", "donusum": "aylik", "yerler": []}]})"));
        // The boarding house has no frequency per building, so one sent by the service is dropped
        // on reading and does not come back in the body.
        QVERIFY(!p.binalar->front().donusum);
        QCOMPARE(p.q(), QStringLiteral("?cizelge=pansiyon"));
    }

    // 23 April and 29 October are holidays in years the document does not mention, so they are
    // built in. A school holiday includes its first and last day.
    void tatilTesti_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<bool>("tatil");
        QTest::newRow("23 Nisan") << QDate(2031, 4, 23) << true;
        QTest::newRow("29 Ekim") << QDate(1999, 10, 29) << true;
        QTest::newRow("dini bayram") << QDate(2026, 3, 20) << true;
        QTest::newRow("tatil ilk gün") << QDate(2026, 1, 19) << true;
        QTest::newRow("tatil son gün") << QDate(2026, 1, 30) << true;
        QTest::newRow("tatilden sonra") << QDate(2026, 1, 31) << false;
        QTest::newRow("sıradan gün") << QDate(2026, 3, 19) << false;
    }
    void tatilTesti()
    {
        QFETCH(QDate, gun);
        QFETCH(bool, tatil);
        // The "din" list holds a date in another format and a number besides the valid date. Both
        // are passed over, and the rest of the calendar still works.
        const TatilTakvimi t = TatilTakvimi::json(Json::parse(
            R"({"din": ["2026-03-20", "20.03.2026", 5], "okul": [{"baslangic": "2026-01-19", "bitis": "2026-01-30"}]})"));
        QCOMPARE(t.tatilMi(gun), tatil);
    }

    // Each row breaks one required value. An unreadable school holiday range rejects the whole
    // document, in contrast to an unreadable religious date, which is only skipped.
    void okunamayanBelge_data()
    {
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
        // A readable document and the edit mark are put in place first, so that a half-applied bad
        // one would show: two of the rows have an empty building list and would leave 0 buildings
        // instead of 1.
        s.oku(belge());
        s.degisti = true;
        // The expected type matters. The exceptions of nlohmann::json derive from std::exception
        // and not from std::runtime_error, so one escaping from the library would fail this check.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, s.oku(Json::parse(metin.toStdString())));
        // An answer that cannot be read changes nothing.
        QCOMPARE(s.binalar->size(), 1);
        QVERIFY(s.degisti);
    }

    void saatler()
    {
        Ortam o;
        NobetYerleriEkraniState s(true, *o.oturum);
        // A one-digit hour is accepted on reading, while writing pads it to "07:05". Text out of
        // range, without minutes or empty gives no time instead of midnight.
        QCOMPARE(NobetYerleriEkraniState::saat(QStringLiteral("7:05")), std::optional(QTime(7, 5)));
        QVERIFY(!NobetYerleriEkraniState::saat(QStringLiteral("25:99")));
        QVERIFY(!NobetYerleriEkraniState::saat(QStringLiteral("7")));
        QVERIFY(!NobetYerleriEkraniState::saat(QString()));
        // The first argument picks the field: false writes the end of the duty, true its start, as
        // the boarding body test does.
        s.saatYaz(false, QTime(7, 5));
        QCOMPARE(s.nobetBit, QStringLiteral("07:05"));
        QVERIFY(s.degisti);
    }

    // Only users whose "aktif" is the boolean true are taken; the text "true" leaves Xu out
    // without listing him as rejected. The order of the service is kept, hence b before a.
    void kisiler()
    {
        const NobetKisileri k = NobetKisileri::json(Json::parse(R"({"kullanicilar": [
            {"id": "b", "ad_soyad": "Bora", "rol": "ogretmen", "aktif": true},
            {"id": "p", "rol": "yonetici", "aktif": false},
            {"id": "a", "ad_soyad": "Ali", "rol": "yonetici", "aktif": true},
            {"id": "x", "ad_soyad": "Xu", "rol": "ogretmen", "aktif": "true"}]})"));
        QCOMPARE(k.ogretmenler.anahtarlar(), (QStringList{"b", "a"}));
        QCOMPARE(k.yoneticiler, QSet<QString>{"a"});
        QVERIFY(k.reddedilenler.isEmpty());
        // A user that cannot be read is left out and named; the others stay.
        const NobetKisileri bozuk = NobetKisileri::json(Json::parse(R"({"kullanicilar": [
            {"id": 17, "ad_soyad": "Yeni Hesap", "rol": "ogretmen", "aktif": true},
            {"id": "a", "aktif": true},
            "hesap",
            {"id": 18, "ad_soyad": "Pasif", "aktif": false},
            {"id": "b", "ad_soyad": "Bora", "rol": "yonetici", "aktif": true}]})"));
        QCOMPARE(bozuk.ogretmenler.anahtarlar(), QStringList{"b"});
        QCOMPARE(bozuk.yoneticiler, QSet<QString>{"b"});
        // A rejected user is named by the best that can be read: name and id, the id alone, or the
        // position counted from 1. The inactive user with a numeric id is missing here, since
        // inactive users are not reported.
        QCOMPARE(bozuk.reddedilenler, (QStringList{"Yeni Hesap (kimlik 17)", "kimlik a", "3. kayıt"}));
        // One bad user is tolerated, but a list that is not a list at all still throws.
        QVERIFY_THROWS_EXCEPTION(TurHatasi, NobetKisileri::json(Json::parse(R"({"kullanicilar": {}})")));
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
        // 32 is bit 5, so this deputy's closed day in the server's data is Friday.
        QCOMPARE(s.kapaliGunler.value(QStringLiteral("k-mudur-yrd")), quint64(32));
        QVERIFY(s.tatilMi && s.tatilMi->tatilMi(QDate(2026, 1, 20)));

        // An edit holds off the quiet reload.
        s.degis([&] { (*s.binalar)[0].ad = QStringLiteral("Yeni ad"); });
        // degisti is set by the edit above, so the reload has to leave the buildings alone;
        // otherwise unsaved work would be replaced by the service's copy.
        sonucunuAl(s.tazele());
        QCOMPARE((*s.binalar)[0].ad, QStringLiteral("Yeni ad"));

        // A failed quiet reload while buildings are shown says nothing.
        s.degisti = false;
        // The prepared answer stands in for the real one from here on, and the boarding state
        // further down meets it too, as the same path serves both.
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

        // This state has no buildings yet, so even a quiet reload has to report its failure: there
        // is nothing on the screen to fall back on.
        NobetYerleriEkraniState p(true, *o.oturum);
        sonucunuAl(p.tazele());
        QCOMPARE(p.hata, std::optional<QString>(QStringLiteral("Bozuk")));
    }

    // The request itself succeeds here and only the content is unreadable. The state turns that
    // into a general message and keeps its defaults, so no exception reaches the caller and no
    // half-read building list remains.
    void okunamayanCevapHataOlur()
    {
        Ortam o;
        o.sunucu.veri()["nobet"]["pansiyon_yerleri_belgesi"]["binalar"] = "yok";
        NobetYerleriEkraniState s(true, *o.oturum);
        sonucunuAl(s.yukle());
        QCOMPARE(s.hata, std::optional<QString>(QStringLiteral("Beklenmeyen bir hata oluştu.")));
        QVERIFY(!s.binalar);
        QCOMPARE(s.nobetBas, QStringLiteral("16:30"));
    }

    // "bina" and "yer" are indexes, with yer -1 meaning the whole building. The document has two
    // buildings, so index 2 is the one added in the test.
    void yerVeBinaYazicilari_data()
    {
        QTest::addColumn<int>("bina");
        QTest::addColumn<int>("yer");
        QTest::addColumn<QByteArray>("beklenen");
        // Server values out of the editor's range and names with markup go back as they came.
        QTest::newRow("kayıtlı yer, görevler sırasıyla") << 0 << 0 << QByteArray(
            R"({"id":"y1","ad":"Kapı","kisi_sayisi":1000,"gorevler":["tasimali","kiyafet"],"donusum_grubu":"A"})");
        QTest::newRow("grupsuz yer") << 0 << 1 << QByteArray(
            R"({"id":"y2","ad":"<b>Kat</b> & koridor","kisi_sayisi":0,"gorevler":[],"donusum_grubu":null})");
        // An unsaved place is written without an "id" key at all, not with null, while a missing
        // group is written as null.
        QTest::newRow("yeni yer") << 2 << 0 << QByteArray(
            R"({"ad":"Yeni","kisi_sayisi":3,"gorevler":["yemekhane","kiyafet"],"donusum_grubu":null})");
        // The frequency and its start stand before the places and are written only when set; the
        // new building in the next row has neither key.
        QTest::newRow("kayıtlı bina") << 0 << -1 << QByteArray(
            R"({"id":"b1","ad":"Ana","donusum":"iki_hafta","donusum_baslangic":"2025-09-01","yerler":[)"
            R"({"id":"y1","ad":"Kapı","kisi_sayisi":1000,"gorevler":["tasimali","kiyafet"],"donusum_grubu":"A"},)"
            R"({"id":"y2","ad":"<b>Kat</b> & koridor","kisi_sayisi":0,"gorevler":[],"donusum_grubu":null}]})");
        QTest::newRow("yeni bina") << 2 << -1 << QByteArray(
            R"({"ad":"Yemek","yerler":[{"ad":"Yeni","kisi_sayisi":3,"gorevler":["yemekhane","kiyafet"],"donusum_grubu":null}]})");
    }
    void yerVeBinaYazicilari()
    {
        QFETCH(int, bina);
        QFETCH(int, yer);
        QFETCH(QByteArray, beklenen);
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        okulHazirla(s);
        // The spaces around the name are there to be trimmed: the expected text has "Yemek".
        s.binaEkle(QStringLiteral("  Yemek "));
        Yer taslak = s.yerTaslagi(2);
        taslak.ad = QStringLiteral("Yeni");
        taslak.kisi = 3;
        // Tasks go in the order they were added.
        taslak.gorevler = QStringList{"yemekhane", "kiyafet"};
        // A new school place is offered the first existing group, here "A". Clearing it gives the
        // null group that the expected text has.
        taslak.grup.reset();
        // No place index means a new place, and "tamam" applies the draft. The result is true when
        // the draft was accepted.
        QVERIFY(s.yerUygula(2, std::nullopt, QStringLiteral("tamam"), taslak));
        const Bina &b = (*s.binalar)[bina];
        const Json yazilan = yer < 0 ? b.json() : b.yerler[yer].json();
        QCOMPARE(QByteArray::fromStdString(yazilan.dump()), beklenen);
    }

    // Follows the school document into the body. Entries for y1, just deleted, and for the unknown
    // y-silinen are dropped, the inactive deputy is left out, and [5, 0, 6] shrinks to the weekday
    // 5. The holidays are not sent.
    void okulGovdesi()
    {
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        okulHazirla(s);
        // The fixed entry of a place deleted on the screen stays until the save drops it.
        s.yerUygula(0, 0, QStringLiteral("sil"), {});
        s.idareciSayisiSec(2);
        const Json g = s.govde();
        // The dump is compared as text, so the order of the keys is part of the check. b2 came
        // without a frequency and is written with the school's, because reading has filled it in.
        QCOMPARE(QByteArray::fromStdString(g.dump()), QByteArray(
            R"({"binalar":[{"id":"b1","ad":"Ana","donusum":"iki_hafta","donusum_baslangic":"2025-09-01","yerler":[)"
            R"({"id":"y2","ad":"<b>Kat</b> & koridor","kisi_sayisi":0,"gorevler":[],"donusum_grubu":null}]},)"
            R"({"id":"b2","ad":"Bahçe","donusum":"haftalik","yerler":[)"
            R"({"id":"y3","ad":"Ön","kisi_sayisi":1,"gorevler":[],"donusum_grubu":"A"}]}],)"
            R"("donusum":"haftalik",)"
            R"("sabitler":[{"kullanici_id":"a","yer_id":"y2","aciklama":"Sağlık"}],)"
            R"("idareci_sayisi":2,)"
            R"("idareciler":[{"kullanici_id":"a","gun":2,"kapali_gunler":[5]},)"
            R"({"kullanici_id":"b","gun":0,"kapali_gunler":[]},)"
            R"({"kullanici_id":"c","gun":0,"kapali_gunler":[1]}]})"));
    }

    // The boarding body has just the buildings and the two times. The deputies, fixed teachers and
    // frequency that were read from the document must not leak into it.
    void pansiyonGovdesi()
    {
        Ortam o;
        NobetYerleriEkraniState s(true, *o.oturum);
        okulHazirla(s);
        s.saatYaz(true, QTime(19, 0));
        const Json g = s.govde();
        QStringList anahtarlar;
        for (const auto &[k, v] : g.items())
            anahtarlar << QString::fromStdString(k);
        QCOMPARE(anahtarlar, (QStringList{"binalar", "nobet_bas", "nobet_bit"}));
        QVERIFY(g["nobet_bas"] == "19:00");
        QVERIFY(g["nobet_bit"] == "08:00");
        // The boarding buildings have no frequency of their own.
        QVERIFY(!g["binalar"][0].contains("donusum"));
    }

    // The module list decides which tasks the suggested places carry and which buildings are
    // added. "mesem" adds nothing, and the order in which the modules come does not change the
    // result.
    void sablonlar_data()
    {
        QTest::addColumn<bool>("pansiyon");
        QTest::addColumn<QStringList>("moduller");
        QTest::addColumn<QStringList>("beklenen");
        const QStringList anaVeBahce{"Ana bina: Zemin kat×1(Bina içi)[], 1. kat×1(Bina içi)[], 2. kat×1(Bina içi)[]"};
        QTest::newRow("modülsüz okul") << false << QStringList{}
            << anaVeBahce + QStringList{"Bahçe: Kapı×1(Bahçe)[], Arka bahçe×1(Bahçe)[]"};
        QTest::newRow("kıyafet ve yemekhane") << false << QStringList{"yemekhane", "mesem", "kilik_kiyafet"}
            << anaVeBahce + QStringList{"Bahçe: Kapı×1(Bahçe)[kiyafet], Arka bahçe×1(Bahçe)[]", "Yemekhane: Yemekhane×1[yemekhane]"};
        QTest::newRow("dört modül") << false << QStringList{"pansiyon", "tasimali", "yemekhane", "kilik_kiyafet"}
            << anaVeBahce + QStringList{"Bahçe: Kapı×1(Bahçe)[kiyafet,tasimali], Arka bahçe×1(Bahçe)[]",
                                        "Yemekhane: Yemekhane×1[yemekhane]", "Pansiyon: Pansiyon×1[pansiyon]"};
        // The boarding template carries its task without a module being on, unlike the school's.
        QTest::newRow("pansiyon") << true << QStringList{}
            << QStringList{"Pansiyon: Erkek pansiyonu×1[pansiyon], Kız pansiyonu×1[pansiyon]"};
    }
    void sablonlar()
    {
        QFETCH(bool, pansiyon);
        QFETCH(QStringList, moduller);
        QFETCH(QStringList, beklenen);
        Ortam o;
        NobetYerleriEkraniState s(pansiyon, *o.oturum);
        s.oku(Json::parse(R"({"binalar": []})"));
        s.sablon(nobet_gorevleri::acik(moduller));
        QCOMPARE(ozet(*s.binalar), beklenen);
        QVERIFY(s.degisti);
        // Nothing of a template is saved yet.
        QVERIFY(!s.govde()["binalar"][0].contains("id"));
    }

    // Walks through building and place edits in sequence, so later checks depend on earlier ones.
    // The first half must leave the document untouched, which is why degisti is checked before the
    // first real edit.
    void binalarVeYerler()
    {
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        okulHazirla(s);
        QCOMPARE(s.gruplar(), QStringList{"A"});
        QCOMPARE(s.binaSilmeSorusu(0), QStringLiteral("\"Ana\" ve içindeki 2 yer silinsin mi? Kaydedilmiş haftalar etkilenmez."));

        // Moves past either end and empty names change nothing and mark nothing.
        s.binaTasi(0, -1);
        s.binaTasi(1, 1);
        s.binaEkle(QStringLiteral("   "));
        s.binaAdlandir(0, QString());
        // A move that has nowhere to go still returns true, while the blank name further down
        // returns false. Only the refused draft counts as not accepted.
        QVERIFY(s.yerUygula(0, 0, QStringLiteral("yukari"), {}));
        QVERIFY(s.yerUygula(0, 1, QStringLiteral("asagi"), {}));
        Yer bos = s.yerTaslagi(0, 0);
        bos.ad = QStringLiteral("  ");
        QVERIFY(!s.yerUygula(0, 0, QStringLiteral("tamam"), bos));
        QVERIFY(!s.degisti);
        QCOMPARE(ozet(*s.binalar).join(QLatin1Char('\n')),
                 QStringLiteral("#b1 Ana: Kapı×1000(A)[tasimali,kiyafet]#y1, <b>Kat</b> & koridor×0[]#y2\n"
                                "#b2 Bahçe: Ön×1(A)[]#y3"));

        // A new place starts in the first group; an edit keeps the place's id.
        QCOMPARE(s.yerTaslagi(1).grup, std::optional<QString>(QStringLiteral("A")));
        // The draft is a copy of y2, so changing it does nothing until "tamam" puts it back. Its
        // id travels along, which is how the edited place stays y2.
        Yer y = s.yerTaslagi(0, 1);
        y.grup = QStringLiteral("Bahçe");
        y.ad = QStringLiteral(" Koridor ");
        s.yerUygula(0, 1, QStringLiteral("tamam"), y);
        // y2 moves above y1, then the second building moves to the front, so index 0 in the
        // renaming below already means b2. It gets the name it has, and only the order differs in
        // the expected text.
        s.yerUygula(0, 1, QStringLiteral("yukari"), {});
        s.binaTasi(1, -1);
        s.binaAdlandir(0, QStringLiteral("Bahçe"));
        QCOMPARE(ozet(*s.binalar).join(QLatin1Char('\n')),
                 QStringLiteral("#b2 Bahçe: Ön×1(A)[]#y3\n"
                                "#b1 Ana: Koridor×0(Bahçe)[]#y2, Kapı×1000(A)[tasimali,kiyafet]#y1"));
        QCOMPARE(s.gruplar(), (QStringList{"A", "Bahçe"}));
        QVERIFY(s.degisti);
        // After the swap index 1 is b1, so y1 and y2 go with it, while the entries of teacher a
        // for those places remain until govde() filters them.
        s.binaSil(1);
        QCOMPARE(s.binalar->size(), 1);
        // Its fixed teachers stay on the list until the save.
        QCOMPARE(s.sabitler.size(), 3);

        // The boarding draft differs in two ways: it starts with the boarding task, and it has no
        // group although the first building has a place in group A.
        NobetYerleriEkraniState p(true, *o.oturum);
        okulHazirla(p);
        const Yer yeni = p.yerTaslagi(0);
        QCOMPARE(yeni.gorevler, QStringList{"pansiyon"});
        QVERIFY(!yeni.grup);
        QCOMPARE(yeni.kisi, 1);
    }

    // The next change is the first Monday after this week that falls in a new period. Starting on
    // 8 September, two weeks lead to the 22nd; starting on the 1st, this is already the second
    // week and the 15th follows.
    void sonrakiDonusum_data()
    {
        QTest::addColumn<QString>("siklik");
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QDate>("sonraki");
        // This week's Monday is 8 September 2025.
        QTest::newRow("haftalık") << "haftalik" << QString() << QDate(2025, 9, 15);
        QTest::newRow("iki hafta, bu hafta başlar") << "iki_hafta" << "2025-09-08" << QDate(2025, 9, 22);
        QTest::newRow("iki hafta, geçen hafta başladı") << "iki_hafta" << "2025-09-01" << QDate(2025, 9, 15);
        QTest::newRow("üç hafta") << "uc_hafta" << "2025-09-08" << QDate(2025, 9, 29);
        // Without a start the week number decides: 2905 is 4 * 726 + 1, so the next multiple of
        // four is 2908, three weeks on, which is 29 September.
        QTest::newRow("dört hafta, başlangıçsız") << "dort_hafta" << QString() << QDate(2025, 9, 29);
        // Text that is no date is treated like a missing start: 2905 is odd, so a two-week period
        // ends with this week.
        QTest::newRow("tarih olmayan başlangıç") << "iki_hafta" << "yarın" << QDate(2025, 9, 15);
        // A week belongs to the month of its Monday. 29 September still counts as September, so
        // the change waits until 6 October.
        QTest::newRow("aylık") << "aylik" << QString() << QDate(2025, 10, 6);
        QTest::newRow("dönemlik") << "donemlik" << QString() << QDate(2026, 2, 2);
    }
    void sonrakiDonusum()
    {
        QFETCH(QString, siklik);
        QFETCH(QString, baslangic);
        QFETCH(QDate, sonraki);
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        okulHazirla(s);
        // A null start becomes no start at all, not an empty text, so these rows cover the
        // counting by week number.
        Bina b{QStringLiteral("b"), QStringLiteral("B"), {}, siklik,
               baslangic.isNull() ? std::nullopt : std::optional(baslangic)};
        QCOMPARE(s.sonrakiDonusum(b), std::optional(sonraki));
        // Without a frequency of its own the building follows the school's.
        s.donusum = siklik;
        b.donusum.reset();
        QCOMPARE(s.sonrakiDonusum(b), std::optional(sonraki));
    }

    void siklikSecimi()
    {
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        okulHazirla(s);
        (*s.binalar)[1].donusum.reset();
        // The default chosen again: no frequency of its own, but an edit.
        s.siklikSec(1, QStringLiteral("haftalik"));
        QVERIFY(s.degisti);
        // Choosing the school's frequency is stored as having none of its own, so the building
        // keeps following the school if that one changes.
        QVERIFY(!(*s.binalar)[1].donusum);
        s.siklikSec(1, QStringLiteral("uc_hafta"));
        // Frequencies of several weeks need a start, and this week's Monday is put in: 8 September
        // plus three weeks gives the 29th below.
        QCOMPARE((*s.binalar)[1].baslangic, std::optional<QString>(QStringLiteral("2025-09-08")));
        QCOMPARE(s.sonrakiDonusum((*s.binalar)[1]), std::optional(QDate(2025, 9, 29)));
        // The second argument is the number of weeks until the next change. One week from the 8th
        // is the 15th, so the start is shifted back to make the three-week period end there.
        s.sonrakiSec(1, 1);
        QCOMPARE(s.sonrakiDonusum((*s.binalar)[1]), std::optional(QDate(2025, 9, 15)));
        // Monthly changes follow the calendar, so the start is dropped. Going back to a multi-week
        // frequency sets it afresh and does not bring the shifted one back.
        s.siklikSec(1, QStringLiteral("aylik"));
        QVERIFY(!(*s.binalar)[1].baslangic);
        s.siklikSec(1, QStringLiteral("iki_hafta"));
        QCOMPARE((*s.binalar)[1].baslangic, std::optional<QString>(QStringLiteral("2025-09-08")));
    }

    // Lowering the count keeps own days in list order until a weekday is full: three on Tuesday
    // with a count of 1 leave a on it and clear b and c. Raising the count clears nothing.
    void kendiGunleriSayiyla_data()
    {
        QTest::addColumn<int>("once");
        QTest::addColumn<QList<int>>("gunler");
        QTest::addColumn<int>("sonra");
        QTest::addColumn<QList<int>>("kalan");
        QTest::newRow("3'ten 1'e") << 3 << QList<int>{2, 2, 2, 3} << 1 << QList<int>{2, 0, 0, 3};
        QTest::newRow("3'ten 2'ye") << 3 << QList<int>{2, 2, 2, 3} << 2 << QList<int>{2, 2, 0, 3};
        QTest::newRow("1'den 3'e") << 1 << QList<int>{1, 0, 4, 5} << 3 << QList<int>{1, 0, 4, 5};
    }
    void kendiGunleriSayiyla()
    {
        QFETCH(int, once);
        QFETCH(QList<int>, gunler);
        QFETCH(int, sonra);
        QFETCH(QList<int>, kalan);
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        s.oku(Json::parse(R"({"binalar": []})"));
        s.ogretmenler = {{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}};
        // "pasif" stands between a and b and has no name in the list above. He shifts the raw
        // positions but not the shown ones, so the row's days are assigned through
        // gosterilenIdareciler().
        s.idareciler = QStringList{"a", "pasif", "b", "c", "d"};
        s.idareciSayisi = once;
        for (int i = 0; i < gunler.size(); ++i) {
            if (gunler[i])
                s.idareciGunleri.insert(s.gosterilenIdareciler()[i], gunler[i]);
        }
        // The inactive deputy also claims Tuesday. He must not use up a seat: with a count of 2
        // both a and b keep their day, and his entry is removed.
        s.idareciGunleri.insert(QStringLiteral("pasif"), 2);
        // 8 is the bit of Wednesday, so it does not clash with b's own day in the rows, and
        // lowering the count must leave it as it is.
        s.kapaliGunler.insert(QStringLiteral("b"), 8);
        s.idareciSayisiSec(sonra);
        QList<int> sonuc;
        for (const QString &id : s.gosterilenIdareciler())
            sonuc << s.kendiGunu(id);
        QCOMPARE(sonuc, kalan);
        QVERIFY(!s.idareciGunleri.contains(QStringLiteral("pasif")));
        QCOMPARE(s.kapaliGunler.value(QStringLiteral("b")), quint64(8));
        QCOMPARE(s.idareciSayisi, sonra);
    }

    void idareciKurallari()
    {
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        s.oku(Json::parse(R"({"binalar": []})"));
        for (const QString &id : QStringList{"a", "b", "c", "d", "e", "f"}) {
            s.ogretmenler.koy(id, id.toUpper());
            s.idareciler << id;
        }
        // One a day and six without a choice: five by order, one reserve.
        using D = NobetYerleriEkraniState::IdareciDurumu;
        // The number in the state is the weekday given by order. Five weekdays at one a day serve
        // a to e, and f is left as reserve with 0.
        QCOMPARE(s.idareciDurumu(QStringLiteral("a")), (D{D::sira, 1}));
        QCOMPARE(s.idareciDurumu(QStringLiteral("e")), (D{D::sira, 5}));
        QCOMPARE(s.idareciDurumu(QStringLiteral("f")), (D{D::yedek, 0}));

        // Two a day with two on Tuesday: nobody else may take Tuesday.
        s.idareciSayisiSec(2);
        s.sabitGunSec(QStringLiteral("c"), 2);
        s.sabitGunSec(QStringLiteral("e"), 2);
        QCOMPARE(s.idareciDurumu(QStringLiteral("c")), (D{D::kendi, 2}));
        // The day is full, but c is one of the two on it. The box stays open for c, or the choice
        // could not be taken back.
        QVERIFY(s.sabitKutusuAcik(QStringLiteral("c"), 2));
        QVERIFY(!s.sabitKutusuAcik(QStringLiteral("a"), 2));
        QVERIFY(s.sabitKutusuAcik(QStringLiteral("a"), 3));
        // A tap on the own day clears it.
        s.sabitGunSec(QStringLiteral("e"), 2);
        QVERIFY(s.sabitKutusuAcik(QStringLiteral("a"), 2));

        // A closed own day is no fixed day; a closed weekday's box is off.
        s.kapaliGunSec(QStringLiteral("c"), 2);
        QCOMPARE(s.kendiGunu(QStringLiteral("c")), 0);
        QVERIFY(!s.sabitKutusuAcik(QStringLiteral("c"), 2));
        // The same call closes and opens a day. Once the last closed day is opened the entry
        // itself disappears, so no mask of 0 stays behind.
        s.kapaliGunSec(QStringLiteral("c"), 2);
        QVERIFY(!s.kapaliGunler.contains(QStringLiteral("c")));

        // An inactive deputy drops out for good on a move or a removal.
        s.idareciler.insert(1, QStringLiteral("pasif"));
        // "pasif" is put between a and b first. Moving c up by one passes b in the shown list, and
        // the list that results no longer holds the inactive deputy.
        s.idareciYukari(QStringLiteral("c"));
        QCOMPARE(s.idareciler, (QStringList{"a", "c", "b", "d", "e", "f"}));
        // The first deputy cannot move further up, so the order stays as it is.
        s.idareciYukari(QStringLiteral("a"));
        QCOMPARE(s.idareciler.front(), QStringLiteral("a"));
        // b gets an own day and a closed day just before the removal, to show that both maps are
        // cleaned with the list. Added again, b comes last and without old settings.
        s.sabitGunSec(QStringLiteral("b"), 4);
        s.kapaliGunSec(QStringLiteral("b"), 1);
        s.idareciKaldir(QStringLiteral("b"));
        QCOMPARE(s.idareciler, (QStringList{"a", "c", "d", "e", "f"}));
        QVERIFY(!s.idareciGunleri.contains(QStringLiteral("b")) && !s.kapaliGunler.contains(QStringLiteral("b")));
        s.idareciEkle(QStringLiteral("b"));
        QCOMPARE(s.idareciler.last(), QStringLiteral("b"));
    }

    // The preview covers three weeks from next Monday and must agree with the rotation function
    // itself. The test therefore calls that function with the document's settings written out by
    // hand and compares day by day.
    void onizlemeRotaylaAyni()
    {
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        okulHazirla(s);
        const QList<IdareciOnizlemesi> haftalar = s.onizleme();
        QCOMPARE(haftalar.size(), 3);
        QCOMPARE(haftalar[0].pazartesi, QDate(2025, 9, 15));
        QCOMPARE(haftalar[2].pazartesi, QDate(2025, 9, 29));
        // The religious holiday on Tuesday 16 September.
        QVERIFY(haftalar[0].gunler[1].tatil);
        QVERIFY(haftalar[0].gunler[1].kisiler.isEmpty());
        const QStringList kimler{"a", "b", "c"};
        // The fixed days are asked for in the deputies' order: a has chosen Tuesday, b gets the
        // first free day, Monday, and c the next one, Wednesday.
        const SiraliHarita<QString, int> sabit = s.hesaplananSabitler();
        // Ali keeps his Tuesday, Banu takes Monday, Cem (closed on Monday) Wednesday.
        QCOMPARE(sabit.anahtarlar(), (QStringList{"a", "b", "c"}));
        QCOMPARE(*sabit.bul(QStringLiteral("a")), 2);
        QCOMPARE(*sabit.bul(QStringLiteral("b")), 1);
        QCOMPARE(*sabit.bul(QStringLiteral("c")), 3);
        for (const IdareciOnizlemesi &h : haftalar) {
            // The lists run parallel to a, b, c: own days 2, 0, 0 and masks from the document. a's
            // [5, 0, 6] is 32 + 1 + 64; the bits 0 and 6 lie outside the weekdays and do no harm.
            const auto dagilim = nobet_cizelgesi_ekrani::idareciDagilimiCoklu(
                kimler, h.pazartesi, {2, 0, 0}, {32 | 1 | 64, 0, 2}, 1, [&](const QDate &g) { return s.tatilMi->tatilMi(g); });
            for (int i = 1; i <= 5; ++i) {
                const IdareciOnizlemesi::Gun &gun = h.gunler[size_t(i - 1)];
                // Holidays have empty cells, already checked above for 16 September, so only the
                // working days are compared.
                if (gun.tatil)
                    continue;
                QList<IdareciOnizlemesi::Kisi> beklenen;
                // A weekday that nobody can serve may be missing from the map, where at() would
                // throw; it is compared as an empty list. A person is shown by first name, with a
                // flag for whether this is their fixed day.
                for (const QString &id : dagilim.count(i) ? dagilim.at(i) : QStringList())
                    beklenen.append({s.ogretmenler.bul(id)->section(QLatin1Char(' '), 0, 0), *sabit.bul(id) == i});
                QCOMPARE(gun.kisiler, beklenen);
            }
        }
        // Nobody can come on a day: the cell stays empty.
        s.kapaliGunSec(QStringLiteral("b"), 5);
        // a is closed on Friday by the document, so closing it for b and c leaves nobody. The cell
        // must be empty without being marked as a holiday.
        s.kapaliGunSec(QStringLiteral("c"), 5);
        for (const IdareciOnizlemesi &h : s.onizleme())
            QVERIFY(!h.gunler[4].tatil && h.gunler[4].kisiler.isEmpty());
    }

    // Counts outside the usual range can arrive from the service. With 0 and with 9 the preview
    // has to finish, hold at most the three shown deputies in a cell, and leave the number
    // unchanged in the body.
    void rotaSinirlarindaBiter_data()
    {
        QTest::addColumn<int>("gunlukSayi");
        QTest::newRow("0") << 0;
        QTest::newRow("9") << 9;
    }
    void rotaSinirlarindaBiter()
    {
        QFETCH(int, gunlukSayi);
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        okulHazirla(s);
        s.idareciSayisi = gunlukSayi;
        for (const IdareciOnizlemesi &h : s.onizleme()) {
            for (const IdareciOnizlemesi::Gun &g : h.gunler)
                QVERIFY(g.kisiler.size() <= 3);
        }
        QVERIFY(s.govde()["idareci_sayisi"] == gunlukSayi);
    }

    void sabitOgretmenler()
    {
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        okulHazirla(s);
        // c is taken out of the names, so the second line has to get by without one and shows the
        // general word for a teacher. Its place is unknown too.
        s.ogretmenler = {{"a", "Ali Veli"}, {"b", "Banu Kara"}};
        const auto satirlar = s.sabitSatirlari();
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar[0].ad, QStringLiteral("Ali Veli"));
        // One line joins the teacher's places in the order of the entries, y2 before y1. The note
        // shown is that of the first entry, "Sağlık"; "başka" from the second does not appear.
        QCOMPARE(satirlar[0].yerler, QStringLiteral("Ana · <b>Kat</b> & koridor + Ana · Kapı (Sağlık)"));
        QCOMPARE(satirlar[1].ad, QStringLiteral("Öğretmen"));
        QCOMPARE(satirlar[1].yerler, QStringLiteral("Silinen yer"));

        // Unsaved places are not offered.
        s.yerUygula(1, std::nullopt, QStringLiteral("tamam"), Yer{std::nullopt, QStringLiteral("Arka"), 1, {}, {}});
        // The new place "Arka" has no id yet, and a fixed entry refers to a place by id, so it
        // cannot be chosen before a save. The three places of the document remain.
        QCOMPARE(s.kayitliYerler().size(), 3);
        // The teacher's entries go after the others', in the places' order, trimmed.
        s.sabitYaz(QStringLiteral("a"), {"y3", "y1", "yok"}, QStringLiteral("  Diz  "));
        // The fields stand in the order note, teacher, place. The ids were given as y3, y1, yok:
        // they come back in the order of the places, and the unknown one is dropped.
        QCOMPARE(s.sabitler, (QList<NobetYerleriEkraniState::Sabit>{
                                 {"", "c", "y-silinen"}, {"Diz", "a", "y1"}, {"Diz", "a", "y3"}}));
        // Writing replaces the teacher's former entries, so the deleted place disappears from c's
        // line, and an empty note adds no brackets.
        s.sabitYaz(QStringLiteral("c"), {"y2"}, QString());
        QCOMPARE(s.sabitSatirlari().last().yerler, QStringLiteral("Ana · <b>Kat</b> & koridor"));
        s.sabitKaldir(QStringLiteral("a"));
        QCOMPARE(s.sabitler.size(), 1);
    }

    // Covers a save from the edit to reopening, then a refused one. The order matters: the second
    // state loads what the first has saved, and the failing answer is installed only after that.
    void kaydetVeTekrarYukle()
    {
        Ortam o;
        NobetYerleriEkraniState s(false, *o.oturum);
        QSignalSpy bildirimler(&s, &NobetYerleriEkraniState::bildirim);
        sonucunuAl(s.yukle());
        s.binaEkle(QStringLiteral("Atölye"));
        s.yerUygula(2, std::nullopt, QStringLiteral("tamam"), Yer{std::nullopt, QStringLiteral("Kapı"), 2, {"kiyafet"}, {}});
        s.sabitYaz(QStringLiteral("k-ayse"), {"y-giris"}, QStringLiteral("Not"));
        // The body is taken before the save because the answer replaces the document with one that
        // has ids, and govde() would then give a different text.
        const Json gonderilecek = s.govde();
        auto kayit = s.kaydet();
        // While the save runs no edit goes in: its answer would replace it.
        QVERIFY(s.islemde);
        // islemde is on, so this edit must be ignored; the count stays at 3, the two loaded
        // buildings and the added one.
        s.binaEkle(QStringLiteral("Kaybolacak"));
        QCOMPARE(s.binalar->size(), 3);
        sonucunuAl(std::move(kayit));
        QVERIFY(!s.islemde);
        QVERIFY(!s.degisti);
        // The comparison is with the last write the server received, so it proves what was sent
        // and not only what the state holds afterwards.
        QVERIFY(o.sunucu.veri()["nobet_yazimlari"].back()["govde"] == gonderilecek);
        QCOMPARE(bildirimler.last().at(0).toString(),
                 QStringLiteral("Nöbet yerleri kaydedildi. Kaydedilmiş haftalar eski haliyle kalır."));
        // The signal's second value tells the kinds of message apart: false for the success here,
        // true for the refusal at the end.
        QVERIFY(!bildirimler.last().at(1).toBool());
        // The new building and place have their ids; the holidays stay.
        const Bina &yeni = s.binalar->back();
        QVERIFY(yeni.id && yeni.yerler.front().id);
        QVERIFY(s.tatilMi && s.tatilMi->tatilMi(QDate(2026, 1, 20)));

        // Reopening shows what was saved.
        NobetYerleriEkraniState t(false, *o.oturum);
        // A separate state has no memory of the edits, so what it shows has come from the server.
        sonucunuAl(t.yukle());
        QCOMPARE(*t.binalar, *s.binalar);
        QCOMPARE(t.sabitler, s.sabitler);
        QCOMPARE(t.idareciler, s.idareciler);

        // A refused save keeps every edit and the mark.
        o.sunucu.oncele(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/nobet-yerleri"),
                        [](const SahteSunucu::Istek &, SahteSunucu &) {
                            return SahteSunucu::Yanit::hata(409, QStringLiteral("x"), QStringLiteral("Kaydedilemedi."));
                        });
        t.binaAdlandir(0, QStringLiteral("Yeni ad"));
        // A copy from after the edit and before the save, so the comparison below would notice a
        // refused save that restored or altered something.
        const QList<Bina> duzenlenen = *t.binalar;
        QSignalSpy hatalar(&t, &NobetYerleriEkraniState::bildirim);
        sonucunuAl(t.kaydet());
        QCOMPARE(*t.binalar, duzenlenen);
        QVERIFY(t.degisti && !t.islemde);
        QCOMPARE(hatalar.last().at(0).toString(), QStringLiteral("Kaydedilemedi."));
        QVERIFY(hatalar.last().at(1).toBool());
    }

    void silinenBinaKayitliHaftalardaKalir_data()
    {
        QTest::addColumn<int>("uzaklik");
        QTest::addColumn<bool>("okunmustu");
        // Next week is saved in the fixtures; the week after that is read
        // once before the places change.
        QTest::newRow("okunmamış kayıt") << 1 << false;
        QTest::newRow("okunmuş kayıt") << 2 << true;
    }
    void silinenBinaKayitliHaftalardaKalir()
    {
        // A saved week names the garden's place; the garden is deleted and
        // the places saved. The week still names the place with its building,
        // name and order, as the client needs to keep its column.
        QFETCH(int, uzaklik);
        QFETCH(bool, okunmustu);
        Ortam o;
        // The server's day is fixed to Wednesday 10 September, which makes the week of the 8th the
        // current one. uzaklik counts weeks from there: 1 is the 15th and 2 the 22nd.
        o.sunucu.veri()["bugun"] = "2025-09-10";
        const QString hafta = QStringLiteral("/v1/nobet-haftasi?hafta=")
                              + QDate(2025, 9, 8).addDays(7 * uzaklik).toString(Qt::ISODate);
        if (okunmustu)
            sonucunuAl(o.istemci->get(hafta));
        NobetYerleriEkraniState s(false, *o.oturum);
        sonucunuAl(s.yukle());
        // Makes sure that the last building is the garden before the last one is deleted by index.
        QCOMPARE(s.binalar->back().ad, QStringLiteral("Bahçe"));
        s.binaSil(int(s.binalar->size()) - 1);
        sonucunuAl(s.kaydet());

        const Json cevap = sonucunuAl(o.istemci->get(hafta));
        for (const Json &y : cevap["yerler"])
            QVERIFY(y["id"] != "y-bahce");
        // The loop below checks only the garden's assignments and would pass with none of them in
        // the week, so they are counted and at least one is required.
        int bahcede = 0;
        for (const Json &a : cevap["atamalar"]) {
            if (a["yer_id"] != "y-bahce")
                continue;
            ++bahcede;
            // value() with an empty Json gives null for a missing key, so an absent name fails the
            // comparison and does not raise an exception.
            QVERIFY(a.value("bina_ad", Json()) == "Bahçe");
            QVERIFY(a.value("yer_ad", Json()) == "Ön Bahçe");
            QVERIFY(a.value("yer_sira", Json()).is_number_integer());
        }
        QVERIFY(bahcede > 0);
        // This week's proposal no longer offers the place.
        const Json oneri = sonucunuAl(o.istemci->get(QStringLiteral("/v1/nobet-haftasi?hafta=2025-09-08")));
        for (const Json &a : oneri["atamalar"])
            QVERIFY(a["yer_id"] != "y-bahce");
    }

    void kayitCevabiUcustakiYuklemeyiDusurur()
    {
        Ortam o;
        NobetYerleriEkraniState s(true, *o.oturum);
        // The load is started but not waited for, so its answer is still to come when the document
        // below is read.
        auto yukleme = s.yukle();
        // A save's answer applied while the load is under way wins.
        s.oku(belge());
        sonucunuAl(std::move(yukleme));
        QCOMPARE(s.binalar->front().ad, QStringLiteral("Ana"));
        // The late load is dropped as a whole: not only do the buildings stay, its teacher names
        // are not taken over either.
        QVERIFY(s.ogretmenler.empty());
    }
};

KAVROLA_TEST_GUISIZ(TstNobetYerleri)
#include "tst_nobet_yerleri.moc"
