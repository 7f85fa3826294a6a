/*
 * Tests how a duty period is read from JSON and what is worked out from it: defaults, columns
 * rebuilt for places the list lacks, the day count, refused input, and the texts shown per cell,
 * person and task. Small JSON literals go through `oku`, and the returned object is compared field
 * by field; the tests share no changing state. Functions ending in `_data` supply rows to the test
 * of the same name, so column names and types must agree with its QFETCH lines. The error test
 * instead lays one faulty field over a valid base.
 */
#include "cekirdek/ortak/modeller.h"
#include "raporlar/rapor_verileri.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps members in written order, which `idareciBicimleri` depends on.
// Broken JSON syntax throws the parser's own exception before `NobetHaftasi::json` runs.
NobetHaftasi oku(const char *metin)
{
    return NobetHaftasi::json(Json::parse(metin));
}

// Reduces columns to their names in list order, so one comparison checks both content and order.
QStringList adlar(const QList<NobetYeriSutunu> &yerler)
{
    QStringList s;
    for (const NobetYeriSutunu &y : yerler)
        s << y.ad;
    return s;
}

// A week of two places, a substitute, a typed deputy and a holiday.
const char *ornekHafta = R"({
  "hafta": "2025-09-08", "bugun": "2025-09-09", "durum": "yayinda",
  "yerler": [
    {"id": "y1", "bina_ad": "A Blok", "ad": "Giriş", "kisi_sayisi": 2, "gorevler": ["kiyafet"], "sira": 1},
    {"id": "y2", "bina_ad": "A Blok", "ad": "Bahçe", "kisi_sayisi": 1, "gorevler": ["kiyafet", "tasimali"], "sira": 2}
  ],
  "atamalar": [
    {"gun": 2, "yer_id": "y1", "slot": 0, "kullanici_id": "x", "ad_soyad": "Xenon Er", "yerine_id": "y", "yerine_ad": "Yıldız Ay", "gorevler": ["kiyafet"]},
    {"gun": 2, "yer_id": "y1", "slot": 1, "kullanici_id": "z", "ad_soyad": "Zafer Un", "gorevler": ["kiyafet"]},
    {"gun": 2, "yer_id": "y2", "slot": 0, "kullanici_id": "z", "ad_soyad": "Zafer Un", "gorevler": ["kiyafet", "tasimali"]},
    {"gun": 3, "yer_id": "y2", "slot": 0, "kullanici_id": "x", "ad_soyad": "Xenon Er", "gorevler": ["tasimali"]}
  ],
  "idareci_listesi": {"1": [{"id": "y", "ad": "Yıldız Ay"}, {"id": null, "ad": "Elle Yazılan"}], "4": []},
  "tatiller": {"3": "Özel Gün"}
})";

} // namespace

class TstNobetHaftasi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void enAzCevap()
    {
        // Only three members are given, so every other value checked here is a default. The date
        // under "ay" lands in `hafta`, and `aylik` tells the two kinds of period apart.
        const NobetHaftasi h = oku(R"({"ay": "2024-02-01", "bugun": "2024-02-10", "durum": "oneri"})");
        QVERIFY(h.aylik);
        QCOMPARE(h.hafta, QStringLiteral("2024-02-01"));
        QVERIFY(h.yerler.isEmpty());
        QVERIFY(h.atamalar.isEmpty());
        QCOMPARE(h.surum, 1);
        QCOMPARE(h.idareciSayisi, 1);
        QVERIFY(!h.gecmis);
        QVERIFY(!h.kaynak);
        // A monthly period counts the days of its calendar month: February 2024 is in a leap year,
        // hence 29.
        QCOMPARE(h.gunSayisi(), 29);

        // A null "ay" still gives a monthly period, with the date taken from "hafta". The text
        // "true" for "gecmis" reads as false rather than throwing, and a null "kaynak_hafta" lets
        // "kaynak_ay" supply the source.
        const NobetHaftasi bos = oku(R"({"ay": null, "hafta": "2025-03-01", "bugun": "2025-03-02", "durum": "oneri",
            "gecmis": "true", "atamalar": [{"tarih": "2025-03-15", "yer_id": "p", "bina_ad": "Pansiyon",
            "yer_ad": "Erkek", "kullanici_id": "k"}], "kaynak_hafta": null, "kaynak_ay": "2025-02-01"})");
        QVERIFY(bos.aylik);
        QCOMPARE(bos.hafta, QStringLiteral("2025-03-01"));
        QVERIFY(!bos.gecmis);
        // In a month the day number comes from the assignment's date: 2025-03-15 becomes 15.
        QCOMPARE(bos.atamalar.front().gun, 15);
        QCOMPARE(bos.atamalar.front().adSoyad, QString());
        QCOMPARE(bos.kaynak, std::optional<QString>(QStringLiteral("2025-02-01")));
        QCOMPARE(bos.gunSayisi(), 31);
        QCOMPARE(bos.gunAdi(15), QStringLiteral("15 Cumartesi"));
    }

    void turetilenSutunlar()
    {
        // The places arrive out of order and id "a" comes twice: the later entry wins and the
        // result is sorted by "sira". Both assignments name the unlisted place "silinen", so they
        // must merge into one extra column, which takes the later name, "Son ad".
        const NobetHaftasi h = oku(R"({"hafta": "2025-09-08", "bugun": "2025-09-08", "durum": "taslak",
          "yerler": [{"id": "b", "bina_ad": "B", "ad": "İki", "kisi_sayisi": 1, "sira": 2},
                     {"id": "a", "bina_ad": "A", "ad": "Bir", "kisi_sayisi": 1, "sira": 1},
                     {"id": "a", "bina_ad": "A", "ad": "Bir yeni", "kisi_sayisi": 3, "sira": 1}],
          "atamalar": [
            {"gun": 1, "yer_id": "silinen", "slot": 2, "kullanici_id": "k1", "bina_ad": "Eski", "yer_ad": "İlk ad", "yer_sira": 1},
            {"gun": 2, "yer_id": "silinen", "kullanici_id": "k2", "bina_ad": "Eski", "yer_ad": "Son ad", "yer_sira": 1,
             "gorevler": ["yemekhane"]}]})");
        QCOMPARE(adlar(h.yerler), (QStringList{"Bir yeni", "Son ad", "İki"}));
        QCOMPARE(h.yerler[0].kisiSayisi, 3);
        // The derived column has no head count of its own. Its highest slot is 2 and slots count
        // from 0, so it needs 2 + 1 = 3 seats.
        QCOMPARE(h.yerler[1].kisiSayisi, 3);
        // A derived column goes half a step behind its recorded order: 1 + 0.5 = 1.5, which puts
        // it after the place at 1 and before the one at 2.
        QCOMPARE(h.yerler[1].sira, 1.5);
        QCOMPARE(h.yerler[1].gorevler, QStringList{"yemekhane"});

        // Without places of its own a period keeps the order numbers whole.
        const NobetHaftasi yersiz = oku(R"({"hafta": "2025-09-08", "bugun": "2025-09-08", "durum": "taslak",
          "atamalar": [{"gun": 1, "yer_id": "s", "kullanici_id": "k", "bina_ad": "B", "yer_ad": "Y", "yer_sira": 4}]})");
        QCOMPARE(yersiz.yerler.front().sira, 4.0);
    }

    void gunSayisi_data()
    {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<int>("gun");
        // A week shows five days unless something falls on the weekend. A Saturday deputy or a
        // Sunday assignment widens it straight to seven, never six, while a holiday on day 6 alone
        // leaves it at five.
        QTest::newRow("hafta içi") << QByteArray(R"("atamalar": [])") << 5;
        QTest::newRow("cumartesi idarecisi") << QByteArray(R"("idareciler": {"6": "Ali"})") << 7;
        QTest::newRow("pazar ataması")
            << QByteArray(R"("atamalar": [{"gun": 7, "yer_id": "y", "kullanici_id": "k", "bina_ad": "B", "yer_ad": "Y"}])")
            << 7;
        QTest::newRow("yalnız tatil") << QByteArray(R"("tatiller": {"6": "Bayram"})") << 5;
    }
    void gunSayisi()
    {
        QFETCH(QByteArray, ek);
        QFETCH(int, gun);
        // `ek` is a bare member without braces. It follows a trailing comma, so an empty row would
        // make invalid JSON.
        const QByteArray metin = R"({"hafta": "2025-09-08", "bugun": "2025-09-08", "durum": "oneri", )" + ek + "}";
        QCOMPARE(oku(metin.constData()).gunSayisi(), gun);
    }

    void idareciBicimleri()
    {
        // The list form wins over the older single form.
        const NobetHaftasi liste = oku(R"({"hafta": "2025-09-08", "bugun": "2025-09-08", "durum": "taslak",
          "idareci_listesi": {"2": [{"id": "a", "ad": "Ali"}, {"ad": 7}, {"id": null, "ad": null}]},
          "idareciler": {"3": "Veli"}})");
        QVERIFY(liste.idareciListeli);
        // Day 3 exists only in the older form and must not appear: the two forms are not merged.
        QCOMPARE(liste.idareciler.anahtarlar(), QList<int>{2});
        // A failed QCOMPARE leaves the test, so the check above guarantees that day 2 exists
        // before the result of `bul` is dereferenced.
        const QList<NobetIdarecisi> ikinci = *liste.idareciler.bul(2);
        // Names are read leniently: the number 7 becomes "7" and null becomes an empty name. A
        // missing id and a null id both end up as no id.
        QCOMPARE(ikinci, (QList<NobetIdarecisi>{{"Ali", QStringLiteral("a")}, {"7", std::nullopt}, {"", std::nullopt}}));

        // A list where an object belongs is ignored: the single form is read.
        const NobetHaftasi tek = oku(R"({"hafta": "2025-09-08", "bugun": "2025-09-08", "durum": "taslak",
          "idareci_listesi": [], "idareciler": {"3": "Veli", "1": "", "5": 12},
          "idareci_kimlikleri": {"3": "v", "5": null}})");
        QVERIFY(!tek.idareciListeli);
        // The days keep the order of the document, 3, 1, 5, and are not sorted.
        QCOMPARE(tek.idareciler.anahtarlar(), (QList<int>{3, 1, 5}));
        QCOMPARE(*tek.idareciler.bul(3), (QList<NobetIdarecisi>{{"Veli", QStringLiteral("v")}}));
        // An empty name still yields an entry for its day in the single form.
        QCOMPARE(*tek.idareciler.bul(1), (QList<NobetIdarecisi>{{"", std::nullopt}}));
        QCOMPARE(*tek.idareciler.bul(5), (QList<NobetIdarecisi>{{"12", std::nullopt}}));
    }

    void okunamayanCevap_data()
    {
        // Each row holds one member to lay over a valid week. The flag picks the expected
        // exception: a wrong or missing JSON type, or a value of the right type that cannot be
        // accepted.
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<bool>("turHatasi"); // else a format error
        QTest::newRow("durum yok") << QByteArray(R"("durum": null)") << true;
        QTest::newRow("sürüm metin") << QByteArray(R"("surum": "2")") << true;
        // The version must be a JSON integer. 2.0 is stored as a float and is refused even though
        // its value is whole.
        QTest::newRow("sürüm kesirli") << QByteArray(R"("surum": 2.0)") << true;
        QTest::newRow("yerler nesne") << QByteArray(R"("yerler": {})") << true;
        QTest::newRow("atamada kullanıcı yok") << QByteArray(R"("atamalar": [{"gun": 1, "yer_id": "y", "bina_ad": "B", "yer_ad": "Y"}])") << true;
        // Place "y" is not listed, so a column has to be derived from the assignment, and that
        // requires the building name.
        QTest::newRow("türetilen sütunda bina yok") << QByteArray(R"("atamalar": [{"gun": 1, "yer_id": "y", "kullanici_id": "k", "yer_ad": "Y"}])") << true;
        QTest::newRow("tebliğde zaman yok") << QByteArray(R"("tebligler": [{"kullanici_id": "k", "ad_soyad": "A"}])") << true;
        QTest::newRow("idareci listesi metin") << QByteArray(R"("idareci_listesi": {"1": "Ali"})") << true;
        // Object keys are text in JSON, so a day that is not a number is a format error, not a
        // type error.
        QTest::newRow("tatil günü sayı değil") << QByteArray(R"("tatiller": {"salı": "Bayram"})") << false;
        QTest::newRow("idareci günü sayı değil") << QByteArray(R"("idareciler": {"x": "Ali"})") << false;
        QTest::newRow("ay 13") << QByteArray(R"("hafta": "2025-13-01")") << false;
        QTest::newRow("bugün tarih değil") << QByteArray(R"("bugun": "yarın")") << false;
        QTest::newRow("yayın zamanı değil") << QByteArray(R"("yayin": "dün")") << false;
        QTest::newRow("eksi slot") << QByteArray(R"("atamalar": [{"gun": 1, "yer_id": "y", "slot": -1, "kullanici_id": "k", "bina_ad": "B", "yer_ad": "Y"}])") << false;
        // Slots count from 0, so slot 50 would be the 51st seat, one beyond the 50 that a place
        // may hold.
        QTest::newRow("51. koltuk") << QByteArray(R"("atamalar": [{"gun": 1, "yer_id": "y", "slot": 50, "kullanici_id": "k", "bina_ad": "B", "yer_ad": "Y"}])") << false;
        // This is the largest unsigned 64-bit value. Narrowed to a signed type it would turn into
        // -1, so the range has to hold for the number as written.
        QTest::newRow("dev slot") << QByteArray(R"("atamalar": [{"gun": 1, "yer_id": "y", "slot": 18446744073709551615, "kullanici_id": "k", "bina_ad": "B", "yer_ad": "Y"}])") << false;
        QTest::newRow("gün sıfır") << QByteArray(R"("atamalar": [{"gun": 0, "yer_id": "y", "kullanici_id": "k", "bina_ad": "B", "yer_ad": "Y"}])") << false;
        QTest::newRow("51 kişilik yer") << QByteArray(R"("yerler": [{"id": "y", "bina_ad": "B", "ad": "Y", "kisi_sayisi": 51}])") << false;
        QTest::newRow("eksi kişi") << QByteArray(R"("yerler": [{"id": "y", "bina_ad": "B", "ad": "Y", "kisi_sayisi": -1}])") << false;
        QTest::newRow("eksi idareci sayısı") << QByteArray(R"("idareci_sayisi": -1)") << false;
        QTest::newRow("11 idareci sayısı") << QByteArray(R"("idareci_sayisi": 11)") << false;
        // The names a to k make eleven entries for one day, one over the limit of ten that also
        // bounds "idareci_sayisi".
        QTest::newRow("bir günde 11 idareci")
            << QByteArray(R"("idareci_listesi": {"1": [{"ad":"a"},{"ad":"b"},{"ad":"c"},{"ad":"d"},{"ad":"e"},{"ad":"f"},{"ad":"g"},{"ad":"h"},{"ad":"i"},{"ad":"j"},{"ad":"k"}]})")
            << false;
    }
    void okunamayanCevap()
    {
        QFETCH(QByteArray, ek);
        QFETCH(bool, turHatasi);
        // The base is readable by itself, so an exception can only come from the row's member.
        // `update` replaces a member that already exists, which is how a row can spoil "hafta" or
        // "durum".
        Json cevap = Json::parse(R"({"hafta": "2025-09-08", "bugun": "2025-09-08", "durum": "taslak"})");
        cevap.update(Json::parse("{" + ek.toStdString() + "}"));
        if (turHatasi)
            QVERIFY_THROWS_EXCEPTION(TurHatasi, NobetHaftasi::json(cevap));
        else
            QVERIFY_THROWS_EXCEPTION(DegerBicimiHatasi, NobetHaftasi::json(cevap));
        // The top level must be an object; an array is a type error whatever the row.
        QVERIFY_THROWS_EXCEPTION(TurHatasi, NobetHaftasi::json(Json::array()));
    }

    void gorunumler()
    {
        const NobetHaftasi h = oku(ornekHafta);
        // A cell lists its seats in slot order, one per line. The substitute stands first, with
        // the replaced person in brackets.
        QCOMPARE(h.hucre(2, h.yerler[0]), QStringLiteral("Yıldız Ay (Xenon Er yerine)\nZafer Un"));
        QCOMPARE(h.hucre(1, h.yerler[0]), QString());
        // "x" stays in the list although replaced on day 2, and "y" joins it as substitute and
        // deputy. The typed deputy has no id and so no key here.
        QCOMPARE(h.nobetciler().anahtarlar(), (QStringList{"x", "y", "z"}));
        QCOMPARE(*h.nobetciler().bul(QStringLiteral("y")), QStringLiteral("Yıldız Ay"));
        // A typed deputy is shown but is nobody to acknowledge; an empty day is left out.
        QCOMPARE(h.idareciAdlari().anahtarlar(), QList<int>{1});
        QCOMPARE(*h.idareciAdlari().bul(1), QStringLiteral("Yıldız Ay\nElle Yazılan"));

        const auto gorev = h.gorevNobetcileri();
        QCOMPARE(gorev.anahtarlar(), (QStringList{"kiyafet", "tasimali"}));
        // Day 3 is a holiday; the substitute is listed, Zafer once.
        QCOMPARE(gorev.bul(QStringLiteral("kiyafet"))->anahtarlar(), QList<int>{2});
        // Zafer holds this task in both places on day 2, yet his name is not repeated.
        QCOMPARE(*gorev.bul(QStringLiteral("kiyafet"))->bul(2), (QStringList{"Yıldız Ay", "Zafer Un"}));
        QCOMPARE(*gorev.bul(QStringLiteral("tasimali"))->bul(2), QStringList{"Zafer Un"});

        // The deputy line and the substitute line both belong to "y". Below, the replaced "x"
        // keeps the Tuesday line, now naming the substitute, and the Wednesday one although day 3
        // is a holiday.
        QCOMPARE(h.nobetSatirlari(QStringLiteral("y")),
                 (QStringList{"Pazartesi: Nöbetçi müdür yardımcısı", "Salı: A Blok · Giriş (Xenon Er yerine)"}));
        QCOMPARE(h.nobetSatirlari(QStringLiteral("x")),
                 (QStringList{"Salı: A Blok · Giriş (yerine: Yıldız Ay)", "Çarşamba: A Blok · Bahçe"}));
        QCOMPARE(h.atama(2, QStringLiteral("y1"), 1)->kullaniciId, QStringLiteral("z"));
        // Only slots 0 and 1 of "y1" are filled on day 2, so slot 2 gives an empty result.
        QVERIFY(!h.atama(2, QStringLiteral("y1"), 2));
    }

    void binalarVeGunler()
    {
        // No place has a "sira", so the written order stands. Building A is interrupted by B on
        // purpose.
        NobetHaftasi h = oku(R"({"hafta": "2025-12-29", "bugun": "2025-12-29", "durum": "oneri", "yerler": [
          {"id": "1", "bina_ad": "A", "ad": "a1", "kisi_sayisi": 1}, {"id": "2", "bina_ad": "A", "ad": "a2", "kisi_sayisi": 1},
          {"id": "3", "bina_ad": "B", "ad": "b1", "kisi_sayisi": 1}, {"id": "4", "bina_ad": "A", "ad": "a3", "kisi_sayisi": 1}]})");
        const auto gruplar = h.binalar();
        // Only neighbouring places of one building share a group: A, A, B, A gives three groups,
        // with A appearing twice.
        QCOMPARE(gruplar.size(), 3);
        QCOMPARE(gruplar[0].first, QStringLiteral("A"));
        QCOMPARE(adlar(gruplar[0].second), (QStringList{"a1", "a2"}));
        QCOMPARE(gruplar[2].first, QStringLiteral("A"));
        QCOMPARE(adlar(gruplar[2].second), QStringList{"a3"});
        // Dates run on from the start of the week by calendar, here across the end of the year.
        QCOMPARE(h.gunler(7), (QStringList{"2025-12-29", "2025-12-30", "2025-12-31", "2026-01-01", "2026-01-02",
                                            "2026-01-03", "2026-01-04"}));

        // The edited copy takes its assignments, deputies and places from the arguments and keeps
        // the period's date and state. The initializer is positional, so its values must follow
        // the field order of `NobetAtamasi`.
        const NobetHaftasi d = h.duzenlenmis({NobetAtamasi{1, "1", 0, "k", "K", {}, {}, {}}},
                                             NobetIdarecileri(), {h.yerler.front()});
        QCOMPARE(d.yerler.size(), 1);
        QCOMPARE(d.atamalar.size(), 1);
        QCOMPARE(d.hafta, h.hafta);
        QCOMPARE(d.durum, h.durum);
    }

    void kisininNobetleriBirKez()
    {
        // On day 1 "k" is both the assigned person and the substitute, which must count as one
        // duty. With the duty on day 2 the total is two, not three.
        const NobetHaftasi h = oku(R"({"hafta": "2025-09-08", "bugun": "2025-09-08", "durum": "taslak",
          "yerler": [{"id": "y", "bina_ad": "B", "ad": "Y", "kisi_sayisi": 1}],
          "atamalar": [{"gun": 1, "yer_id": "y", "kullanici_id": "k", "yerine_id": "k", "yerine_ad": "K"},
                       {"gun": 2, "yer_id": "yok", "kullanici_id": "k", "bina_ad": "B", "yer_ad": "Yok"}]})");
        // The second place is a derived column, so it is among the columns.
        QCOMPARE(h.kisininNobetleri(QStringLiteral("k")).size(), 2);
        QCOMPARE(h.kisininNobetleri(QStringLiteral("k")).front().gun, 1);
    }
};

KAVROLA_TEST_GUISIZ(TstNobetHaftasi)
#include "tst_nobet_haftasi.moc"
