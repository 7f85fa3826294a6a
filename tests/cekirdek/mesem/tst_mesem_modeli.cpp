/*
 * Checks how the MESEM attendance model reads its JSON and what it derives from it: class order
 * and labels, UTC days, a day's lessons, one lesson's register, and a class's whole day with its
 * suggested verdict. The JSON comes from the texts in the anonymous namespace or from the case
 * itself, and ekle makes variants by changing one top-level key. A slot ending in _data fills the
 * rows that the slot of the same name fetches. Bad input must raise TurHatasi for a missing key or
 * wrong type, and DegerBicimiHatasi for text of the right type that cannot be read.
 */
#include "cekirdek/mesem/mesem_modeli.h"
#include "test_kaydi.h"

#include <QTest>
#include <QTimeZone>

#include <ctime>

#include <algorithm>

namespace {

// Fills the struct by position: unit, class name, branch. Leaving out dal gives an empty branch,
// which stands for the whole class.
MesemSinif sinif(const char *birim, const char *ad, const char *dal = "")
{
    return {QString::fromUtf8(birim), QString::fromUtf8(ad), QString::fromUtf8(dal)};
}

// Gives a student who differs from others only in what class matching looks at; the name is a
// fixed placeholder and the number repeats the id.
Ogrenci mesemOgrencisi(const char *id, const char *birim, const char *sinifAdi, const char *dal = "")
{
    Ogrenci o;
    o.id = QString::fromUtf8(id);
    o.numara = o.id;
    o.ad = QStringLiteral("A");
    o.birim = QString::fromUtf8(birim);
    o.sinif = QString::fromUtf8(sinifAdi);
    o.dal = QString::fromUtf8(dal);
    return o;
}

// Gives a variant of a JSON text with one top-level key replaced or, when deger is empty, removed.
// deger is itself parsed as JSON, so a text value must carry its own quotes: 1 sets a number, "1"
// in quotes sets a string.
Json ekle(const char *metin, const char *anahtar, const char *deger)
{
    Json j = Json::parse(metin);
    if (QByteArray(deger).isEmpty())
        j.erase(anahtar);
    else
        j[anahtar] = Json::parse(deger);
    return j;
}

// One lesson at hour 4 with two classes: 10-A has a record with 2 absent, 10-B has an explicit
// null. The lesson is therefore half done, which the waiting state and the totals in gununDersleri
// depend on.
const char *const dersGunuMetni = R"({"tarih": "2024-03-04", "bugun": "2024-03-04", "gun": 1, "duzenlenebilir": true,
    "dersler": [{"saat": 4, "ogretmen": "Ali Kaya", "ogretmen_id": "k1", "siniflar": [
        {"birim": "MESEM", "sinif": "10-A", "ogrenci": 12, "ders": "Meslek",
         "yoklama": {"id": "y1", "kaydeden": "Ali Kaya", "zaman": "2024-03-04T08:40:00Z", "yok": 2}},
        {"birim": "MESEM", "sinif": "10-B", "ogrenci": 9, "yoklama": null}]}]})";

// Six recorded hours with lunch after the 4th, so 1 to 4 are the morning and 5 to 6 the afternoon.
// There is no "gruplar" key: class, lessons and students sit at the top level, the form that
// topluGun expects to be read as a single group.
const char *const topluGunMetni = R"({"tarih": "2024-03-04", "bugun": "2024-03-04", "gun": 1, "ogle_arasi": 4,
    "birim": "MESEM", "sinif": "10-A",
    "dersler": [{"saat": 1, "yoklama": {"id": "a", "zaman": "2024-03-04T08:00:00Z"}},
                {"saat": 2, "yoklama": {"id": "b", "zaman": "2024-03-04T09:00:00Z"}},
                {"saat": 3, "yoklama": {"id": "c", "zaman": "2024-03-04T10:00:00Z"}},
                {"saat": 4, "yoklama": {"id": "d", "zaman": "2024-03-04T11:00:00Z"}},
                {"saat": 5, "yoklama": {"id": "e", "zaman": "2024-03-04T13:00:00Z"}},
                {"saat": 6, "yoklama": {"id": "f", "zaman": "2024-03-04T14:00:00Z"}}],
    "ogrenciler": [{"id": "o1", "numara": "1", "ad": "A", "birim": "MESEM", "sinif": "10-A"}],
    "yoklar": {}, "kararlar": {}})";

} // namespace

// Qt Test finds the cases through the private slots, runs initTestCase before the others, and
// calls a case once for each row of its _data slot.
class TstMesemModeli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Far from UTC, so a plain text taken in UTC would fall on another day.
        qputenv("TZ", "Asia/Tokyo");
        // Changing the environment does not by itself reload the C library's zone; tzset makes it
        // read TZ again before a case converts a time.
        tzset();
    }

    // The first row mixes units: those beginning with MESEM in either letter case lead, other
    // units follow, and a class without a unit comes last, although plain text order would put
    // "Anadolu Teknik" before "MESEM Merkezi".
    void sira_data()
    {
        QTest::addColumn<QStringList>("siniflar");
        QTest::addColumn<QStringList>("beklenen");
        // Each class is "unit|class|branch".
        QTest::newRow("gruplar") << QStringList{"|9-A|", "Anadolu Teknik|9-A|", "MESEM Merkezi|9-A|", "Mesem|9-A|"}
                                 << QStringList{"MESEM Merkezi|9-A|", "Mesem|9-A|", "Anadolu Teknik|9-A|", "|9-A|"};
        // Within one unit the level sorts as a number, so 9-A precedes 10-A, which text order
        // would reverse. A whole class comes before its own branches, and a name with no level,
        // Hazırlık, goes to the end.
        QTest::newRow("bir birimde") << QStringList{"U|Hazırlık|", "U|10-B|", "U|10-A|Elektrik", "U|10-A|Bilişim",
                                                    "U|10-A|", "U|9-A|"}
                                     << QStringList{"U|9-A|", "U|10-A|", "U|10-A|Bilişim", "U|10-A|Elektrik",
                                                    "U|10-B|", "U|Hazırlık|"};
    }
    void sira()
    {
        QFETCH(QStringList, siniflar);
        QFETCH(QStringList, beklenen);
        // Splitting keeps empty parts, so "U|9-A|" still yields three pieces and p[2] exists; a
        // row without its second bar would index past the end.
        const auto oku = [](const QString &s) {
            const QStringList p = s.split(QLatin1Char('|'));
            return MesemSinif{p[0], p[1], p[2]};
        };
        QList<MesemSinif> l;
        for (const QString &s : siniflar)
            l.append(oku(s));
        // std::sort needs a strict weak ordering, so once must return false for equal classes.
        std::sort(l.begin(), l.end(), MesemSinif::once);
        QStringList sonuc;
        for (const MesemSinif &s : l)
            sonuc.append(s.birim + QLatin1Char('|') + s.sinif + QLatin1Char('|') + s.dal);
        QCOMPARE(sonuc, beklenen);
        // Both sides are parsed separately, so the zero has to come from equal contents, not from
        // comparing an object with itself.
        QCOMPARE(MesemSinif::sira(oku(beklenen[0]), oku(beklenen[0])), 0);
    }

    void sinifAdlari()
    {
        // The level is the number at the start of the name: "10-A" gives 10 and a bare "12" gives
        // 12, while "A-10" has none because its digits come later.
        QCOMPARE(sinif("", "10-A").seviye(), std::optional<int>(10));
        QCOMPARE(sinif("", "12").seviye(), std::optional<int>(12));
        QCOMPARE(sinif("", "A-10").seviye(), std::nullopt);
        QCOMPARE(sinif("", "10-A").sinifAdi(), QStringLiteral("10-A"));
        // The label puts the unit in parentheses after the class, then the branch behind a middle
        // dot.
        QCOMPARE(sinif("Anadolu", "10-A", "Elektrik").ad(), QStringLiteral("10-A (Anadolu) · Elektrik"));
        // Comparing the dumped text fixes the key order too, and shows that an empty branch leaves
        // out "dal" instead of writing an empty string.
        QCOMPARE(sinif("U", "10-A").toJson().dump(), std::string(R"({"birim":"U","sinif":"10-A"})"));
        QCOMPARE(sinif("U", "10-A", "E").toJson().dump(), std::string(R"({"birim":"U","sinif":"10-A","dal":"E"})"));
        // butun drops the branch and keeps unit and name, which turns a branch into the key of its
        // whole class.
        QCOMPARE(sinif("U", "10-A", "E").butun(), sinif("U", "10-A"));
        QCOMPARE(qHash(sinif("U", "10-A", "E")), qHash(sinif("U", "10-A", "E")));
        // The repeated 10-A merges, while 10-A with branch E stays a separate element, leaving
        // two. This needs equality and qHash to agree on all three fields.
        QSet<MesemSinif> kume{sinif("U", "10-A"), sinif("U", "10-A"), sinif("U", "10-A", "E")};
        QCOMPARE(kume.size(), 2);
    }

    // A whole class (empty dal) accepts a student of any branch or of none; a class with a branch
    // accepts just that branch. A different class name is refused either way.
    void ogrencisi_data()
    {
        QTest::addColumn<QString>("dal");
        QTest::addColumn<QString>("ogrencininDali");
        QTest::addColumn<QString>("ogrencininSinifi");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("bütün sınıf, dalı olan") << "" << "Elektrik" << "10-A" << true;
        QTest::newRow("bütün sınıf, dalsız") << "" << "" << "10-A" << true;
        QTest::newRow("dal, aynı dal") << "Elektrik" << "Elektrik" << "10-A" << true;
        QTest::newRow("dal, başka dal") << "Elektrik" << "Bilişim" << "10-A" << false;
        QTest::newRow("başka sınıf") << "" << "" << "10-B" << false;
    }
    void ogrencisi()
    {
        QFETCH(QString, dal);
        QFETCH(QString, ogrencininDali);
        QFETCH(QString, ogrencininSinifi);
        QFETCH(bool, beklenen);
        const MesemSinif s{QStringLiteral("U"), QStringLiteral("10-A"), dal};
        // The toUtf8 temporaries live until the end of the full expression, so their constData
        // pointers stay valid while mesemOgrencisi copies them into the student.
        Ogrenci o =
            mesemOgrencisi("o", "U", ogrencininSinifi.toUtf8().constData(), ogrencininDali.toUtf8().constData());
        QCOMPARE(s.ogrencisi(o), beklenen);
        // Moving the student to another unit must break the match in each row, including those
        // that matched a moment ago.
        o.birim = QStringLiteral("V");
        QVERIFY(!s.ogrencisi(o));
    }

    void sinifMetni()
    {
        // The first two share unit U and have no branch, so they fold into "10-A, 10-B (U)". The
        // class without a unit gets no parentheses, and the one with a branch keeps an entry of
        // its own although its unit is also U.
        const QList<MesemSinif> l{sinif("U", "10-A"), sinif("U", "10-B"), sinif("", "11-A"), sinif("U", "12-A", "Elektrik")};
        QCOMPARE(mesem_modeli::mesemSinifMetni(l), QStringLiteral("10-A, 10-B (U) · 11-A · 12-A (U) · Elektrik"));
        QCOMPARE(mesem_modeli::mesemSinifMetni({}), QString());
    }

    // A text without a zone keeps the day it is written with; one with an offset or Z becomes the
    // day it falls on in UTC.
    void gun_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QDate>("beklenen");
        QTest::newRow("tarih") << "2024-03-05" << QDate(2024, 3, 5);
        QTest::newRow("yerel saat, gece") << "2024-03-05T23:30:00" << QDate(2024, 3, 5);
        // This row exposes a local-time conversion: 00:10 in Tokyo is 15:10 UTC of the day before,
        // which would give 4 March instead of 5 March.
        QTest::newRow("yerel saat, sabah") << "2024-03-05T00:10:00" << QDate(2024, 3, 5);
        // 01:30 at +03:00 is 22:30 UTC on the previous day, hence 4 March.
        QTest::newRow("bölgeli") << "2024-03-05T01:30:00+03:00" << QDate(2024, 3, 4);
        QTest::newRow("Z") << "2024-03-05T23:59:59Z" << QDate(2024, 3, 5);
        // 21:30 at -03:00 is 00:30 UTC on 6 March; the fraction of a second must not stop the
        // parsing.
        QTest::newRow("milisaniyeli") << "2024-03-05T21:30:00.250-03:00" << QDate(2024, 3, 6);
        QTest::newRow("geri bölge ertesi gün") << "2024-03-05T22:00:00-05:00" << QDate(2024, 3, 6);
        QTest::newRow("salise, Z") << "2024-12-31T10:00:00.250Z" << QDate(2024, 12, 31);
    }
    void gun()
    {
        QFETCH(QString, metin);
        QFETCH(QDate, beklenen);
        const QDateTime g = mesem_modeli::gun(metin);
        // A day is represented as midnight UTC, so days can be compared as instants whatever zone
        // the machine is in.
        QCOMPARE(g, QDateTime(beklenen, QTime(0, 0), Qt::UTC));
        // QDateTime equality compares instants and would accept the same moment in another zone,
        // so the time spec is checked separately.
        QCOMPARE(g.timeSpec(), Qt::UTC);
        QCOMPARE(mesem_modeli::gunMetni(g), beklenen.toString(Qt::ISODate));
    }

    // Unreadable days raise an exception instead of giving back an invalid date that could travel
    // on unnoticed.
    void gunOkunamaz_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("boş") << "";
        QTest::newRow("yazı") << "dün";
        QTest::newRow("kısa") << "2024-3-5";
        QTest::newRow("noktalı") << "05.03.2024";
        // The shape is right but the day does not exist: even in the leap year 2024 February ends
        // on the 29th.
        QTest::newRow("olmayan gün") << "2024-02-30";
    }
    void gunOkunamaz()
    {
        QFETCH(QString, metin);
        QVERIFY_THROWS_EXCEPTION(DegerBicimiHatasi, mesem_modeli::gun(metin));
    }

    // The year is padded to four digits, keeping the text in the form that gun expects and in date
    // order when sorted as text.
    void gunMetniDortHane()
    {
        QCOMPARE(mesem_modeli::gunMetni(mesem_modeli::gunDegeri(QDate(812, 1, 9))), QStringLiteral("0812-01-09"));
    }

    // The school year begins on 1 September: 31 August 2024 still belongs to the year begun in
    // 2023, the next day opens a new one, and January goes back to the previous September.
    void egitimYiliBasi_data()
    {
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QDate>("beklenen");
        QTest::newRow("31 Ağustos") << QDate(2024, 8, 31) << QDate(2023, 9, 1);
        QTest::newRow("1 Eylül") << QDate(2024, 9, 1) << QDate(2024, 9, 1);
        QTest::newRow("Ocak") << QDate(2025, 1, 15) << QDate(2024, 9, 1);
    }
    void egitimYiliBasi()
    {
        QFETCH(QDate, tarih);
        QFETCH(QDate, beklenen);
        QCOMPARE(mesem_modeli::mesemEgitimYiliBasi(mesem_modeli::gunDegeri(tarih)), mesem_modeli::gunDegeri(beklenen));
    }

    void gununDersleri()
    {
        const MesemGunu g = MesemGunu::json(Json::parse(dersGunuMetni));
        QVERIFY(g.bugunMu());
        // The text has no "mesem_gunu", so this is the default: a day counts as a MESEM day unless
        // the JSON says false, as the second text below does.
        QVERIFY(g.mesemGunu);
        QCOMPARE(g.dersler.size(), 1);
        const MesemDersi &d = g.dersler[0];
        // One of the two classes lacks a record, and that is enough to keep the whole lesson
        // waiting.
        QCOMPARE(d.durum, QStringLiteral("bekliyor"));
        // 12 and 9 students add up to 21. The absent count below is 2, since the class without a
        // record adds nothing.
        QCOMPARE(d.ogrenci(), 21);
        QCOMPARE(d.yok(), 2);
        QCOMPARE(d.sinifMetni(), QStringLiteral("10-A, 10-B (MESEM)"));
        QCOMPARE(d.siniflar[0].yoklama->zaman, QDateTime(QDate(2024, 3, 4), QTime(8, 40), QTimeZone::utc()));
        // Unlike days, which stay in UTC, the moment of a record is converted to local time; the
        // check above shows it is still the same instant.
        QCOMPARE(d.siniflar[0].yoklama->zaman.timeSpec(), Qt::LocalTime);
        QVERIFY(!d.siniflar[1].yoklama);
        // A class entry that does not mention "programda" counts as being in the timetable.
        QVERIFY(d.siniflar[1].programda);
        QCOMPARE(g.bekleyen(), 1);

        // A lesson with no "siniflar" is valid: the totals are zero and the label is empty. The
        // two dates differ, so the day is not today.
        const MesemGunu bos = MesemGunu::json(Json::parse(R"({"tarih": "2024-03-04", "bugun": "2024-03-05", "gun": 1,
            "mesem_gunu": false, "dersler": [{"saat": 2}]})"));
        QVERIFY(!bos.bugunMu());
        QVERIFY(!bos.mesemGunu);
        QCOMPARE(bos.dersler[0].ogrenci(), 0);
        QCOMPARE(bos.dersler[0].yok(), 0);
        QCOMPARE(bos.dersler[0].sinifMetni(), QString());
    }

    // Anything that is not an object, even a list holding a record, means "no record" and raises
    // nothing. An object with bad contents is an error instead, as the record rows of
    // okunamayanGun_data show.
    void yoklamaKaydiNesneDegilse_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::newRow("null") << "null";
        QTest::newRow("sayı") << "3";
        QTest::newRow("liste") << R"([{"id": "y"}])";
        QTest::newRow("metin") << R"("alındı")";
    }
    void yoklamaKaydiNesneDegilse()
    {
        QFETCH(QString, deger);
        QVERIFY(!MesemKaydi::json(Json::parse(deger.toStdString())));
        // The same value is read again through the class entry, to show that the leniency also
        // holds one level up.
        const Json s = ekle(R"({"birim": "U", "sinif": "9-A"})", "yoklama", deger.toUtf8().constData());
        QVERIFY(!MesemDersSinifi::json(s).yoklama);
    }

    // Each row breaks one top-level key of dersGunuMetni. bicim is false where a key is missing or
    // has the wrong type and true where a time is a string that cannot be parsed.
    void okunamayanGun_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("bicim");
        // The empty value makes ekle remove the key, so this row tests a missing date.
        QTest::newRow("tarih yok") << "tarih" << "" << false;
        QTest::newRow("gün metin") << "gun" << R"("1")" << false;
        // The word false in quotes must not be converted to a bool; taking any text as true would
        // turn the meaning around.
        QTest::newRow("mesem_gunu metin") << "mesem_gunu" << R"("false")" << false;
        QTest::newRow("tatil sayı") << "tatil" << "1" << false;
        QTest::newRow("dersler nesne") << "dersler" << "{}" << false;
        QTest::newRow("ders sayı") << "dersler" << R"([{"saat": 1, "ders": 5}])" << false;
        QTest::newRow("saat yok") << "dersler" << R"([{"ders": "x"}])" << false;
        QTest::newRow("öğretmen kimliği sayı") << "dersler" << R"([{"saat": 1, "ogretmen_id": 7}])" << false;
        QTest::newRow("sınıf öğesi metin") << "dersler" << R"([{"saat": 1, "siniflar": ["10-A"]}])" << false;
        QTest::newRow("programda metin") << "dersler" << R"([{"saat": 1, "siniflar": [{"programda": "evet"}]}])"
                                         << false;
        // Once the record is an object its id is required; it is not quietly treated as "no
        // record" like a null.
        QTest::newRow("kayıt kimliksiz") << "dersler"
                                         << R"([{"saat": 1, "siniflar": [{"yoklama": {"zaman": "2024-03-04T08:00:00Z"}}]}])"
                                         << false;
        QTest::newRow("kayıt zamanı okunamaz")
            << "dersler" << R"([{"saat": 1, "siniflar": [{"yoklama": {"id": "y", "zaman": "sabah"}}]}])" << true;
        QTest::newRow("düzenleme okunamaz")
            << "dersler"
            << R"([{"saat": 1, "siniflar": [{"yoklama": {"id": "y", "zaman": "2024-03-04T08:00:00Z", "duzenleme": "x"}}]}])"
            << true;
        QTest::newRow("düzenlenebilir metin") << "duzenlenebilir" << R"("evet")" << false;
    }
    void okunamayanGun()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(bool, bicim);
        const Json j = ekle(dersGunuMetni, anahtar.toUtf8().constData(), deger.toUtf8().constData());
        // The exception type is a macro argument fixed at compile time, so the row's flag has to
        // choose between two written-out checks.
        if (bicim)
            QVERIFY_THROWS_EXCEPTION(DegerBicimiHatasi, MesemGunu::json(j));
        else
            QVERIFY_THROWS_EXCEPTION(TurHatasi, MesemGunu::json(j));
    }

    void yoklamaCizelgesi()
    {
        // ders_sinifi is a zero-based index into "siniflar". With two classes, b (0) belongs to
        // 10-A and a (1) to 10-B, while c has no index and d's 2 is out of range, so both land in
        // a group without a class.
        const MesemYoklama y = MesemYoklama::json(Json::parse(R"({"tarih": "2024-03-04", "bugun": "2024-03-04",
            "saat": 3, "siniflar": [
                {"birim": "U", "sinif": "10-A", "yoklama": {"id": "y", "zaman": "2024-03-04T08:00:00Z"}},
                {"birim": "U", "sinif": "10-B", "dal": "Elektrik"}],
            "ogrenciler": [{"id": "a", "numara": "1", "ad": "A", "ders_sinifi": 1},
                           {"id": "b", "numara": "2", "ad": "B", "ders_sinifi": 0},
                           {"id": "c", "numara": "3", "ad": "C"},
                           {"id": "d", "numara": "4", "ad": "D", "ders_sinifi": 2}],
            "yoklar": ["b", "c", "b"]})"));
        // Editing must be granted explicitly; without the key the register is read-only.
        QVERIFY(!y.duzenlenebilir);
        // One of the two classes has a record, so the register is neither fully taken nor wholly
        // without records. Both answers are false at the same time.
        QVERIFY(!y.alindi());
        QVERIFY(!y.hicKayitYok());
        // The repeated b is dropped and the first occurrence keeps its place.
        QCOMPARE(y.yoklar, (QStringList{"b", "c"}));
        QCOMPARE(y.sinifJson().dump(),
                 std::string(R"([{"birim":"U","sinif":"10-A"},{"birim":"U","sinif":"10-B","dal":"Elektrik"}])"));
        const QList<YoklamaGrubu> g = y.gruplar();
        QCOMPARE(g.size(), 3);
        QCOMPARE(g[0].sinif->sinif.sinif, QStringLiteral("10-A"));
        QCOMPARE(g[0].ogrenciler.size(), 1);
        QCOMPARE(g[0].ogrenciler[0].id, QStringLiteral("b"));
        QCOMPARE(g[1].ogrenciler[0].id, QStringLiteral("a"));
        // The leftover group comes last and has no class, so callers must check sinif before
        // following it. Its students keep their order in the list, c and then d.
        QVERIFY(!g[2].sinif);
        QCOMPARE(g[2].ogrenciler.size(), 2);
        QCOMPARE(g[2].ogrenciler[1].id, QStringLiteral("d"));

        const MesemYoklama duzgun = MesemYoklama::json(Json::parse(R"({"tarih": "2024-03-04", "bugun": "2024-03-04",
            "saat": 3, "duzenlenebilir": true, "siniflar": [{"sinif": "9-A"}],
            "ogrenciler": [{"id": "a", "numara": "1", "ad": "A", "ders_sinifi": 0}]})"));
        QVERIFY(duzgun.duzenlenebilir);
        QVERIFY(duzgun.hicKayitYok());
        // When each student has a valid index, no empty leftover group is added.
        QCOMPARE(duzgun.gruplar().size(), 1);
        // Without classes there is no record either. "a" and "b" pass as dates because this reader
        // checks here that they are strings, not that they are days.
        QVERIFY(MesemYoklama::json(Json::parse(R"({"tarih": "a", "bugun": "b", "saat": 1})")).hicKayitYok());
    }

    // The date texts are accepted as they stand, so each TurHatasi comes from the one key the row
    // is about.
    void okunamayanYoklama_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("yok listesi sayılar") << R"({"tarih": "a", "bugun": "b", "saat": 1, "yoklar": [1]})";
        QTest::newRow("öğrenci numarası sayı")
            << R"({"tarih": "a", "bugun": "b", "saat": 1, "ogrenciler": [{"id": "x", "numara": 1, "ad": "A"}]})";
        QTest::newRow("ders_sinifi metin")
            << R"({"tarih": "a", "bugun": "b", "saat": 1, "ogrenciler": [{"id": "x", "numara": "1", "ad": "A", "ders_sinifi": "0"}]})";
        QTest::newRow("saat yok") << R"({"tarih": "a", "bugun": "b"})";
    }
    void okunamayanYoklama()
    {
        QFETCH(QString, metin);
        QVERIFY_THROWS_EXCEPTION(TurHatasi, MesemYoklama::json(Json::parse(metin.toStdString())));
    }

    // The suggestion for student o1 on a day of six lessons. A half day needs absence in each
    // recorded hour of that half and presence in the other; hours 2 and 5 alone fit no verdict, so
    // nothing is suggested.
    void oneri_data()
    {
        QTest::addColumn<QString>("yoklar");
        QTest::addColumn<int>("ogle");
        QTest::addColumn<QStringList>("kayitsiz"); // hours whose lesson has no record
        QTest::addColumn<QString>("beklenen");
        // Absent in 1 to 4 and present in 5 and 6 gives "sabah". Without records for 5 and 6 the
        // same absences give "tam" further down, because unrecorded hours are left out. With lunch
        // unknown (0) the halves cannot be told apart, and only a full day can be suggested.
        QTest::newRow("sabah") << R"({"1":["o1"],"2":["o1"],"3":["o1"],"4":["o1"]})" << 4 << QStringList() << "sabah";
        QTest::newRow("öğleden sonra") << R"({"5":["o1"],"6":["o1"]})" << 4 << QStringList() << "ogleden_sonra";
        QTest::newRow("tam") << R"({"1":["o1"],"2":["o1"],"3":["o1"],"4":["o1"],"5":["o1"],"6":["o1"]})" << 4
                             << QStringList() << "tam";
        QTest::newRow("dağınık") << R"({"2":["o1"],"5":["o1"]})" << 4 << QStringList() << "";
        QTest::newRow("öğleden sonrası alınmadı") << R"({"1":["o1"],"2":["o1"],"3":["o1"],"4":["o1"]})" << 4
                                                  << QStringList{"5", "6"} << "tam";
        QTest::newRow("öğle arası bilinmiyor") << R"({"1":["o1"],"2":["o1"],"3":["o1"],"4":["o1"]})" << 0
                                               << QStringList() << "";
        QTest::newRow("öğle arası bilinmiyor, hepsi") << R"({"1":["o1"],"2":["o1"],"3":["o1"],"4":["o1"],"5":["o1"],"6":["o1"]})"
                                                      << 0 << QStringList() << "tam";
        QTest::newRow("hiç yok yazılmamış") << R"({"1":["o2"]})" << 4 << QStringList() << "";
        QTest::newRow("derssiz saatte yok") << R"({"9":["o1"]})" << 4 << QStringList() << "";
    }
    void oneri()
    {
        QFETCH(QString, yoklar);
        QFETCH(int, ogle);
        QFETCH(QStringList, kayitsiz);
        QFETCH(QString, beklenen);
        Json j = Json::parse(topluGunMetni);
        j["yoklar"] = Json::parse(yoklar.toStdString());
        // Removing the record, not the lesson, gives an hour that is in the timetable but has no
        // attendance taken.
        for (Json &d : j["dersler"]) {
            if (kayitsiz.contains(QString::number(d["saat"].get<int>())))
                d.erase("yoklama");
        }
        const MesemSinifGunu g = MesemSinifGunu::json(j);
        // Lunch is passed in as an argument, which lets a row use 0 although the JSON text itself
        // says 4.
        const std::optional<QString> o = g.oneri(g.ogrenciler[0], ogle);
        // An absent suggestion is folded into the empty string so that one text column can hold
        // both outcomes.
        QCOMPARE(o.value_or(QString()), beklenen);
    }

    void dalliDerslerinSaatleri()
    {
        // Hour 3 holds a whole-class lesson without a record next to a recorded branch lesson, and
        // hour 1 a lesson of a branch that is not e's. There is no date either; the class's day
        // can be read without one.
        const MesemSinifGunu g = MesemSinifGunu::json(Json::parse(R"({"birim": "U", "sinif": "10-A",
            "dersler": [{"saat": 3, "ders": "Ortak"},
                        {"saat": 3, "dal": "Elektrik", "ders": "Devre", "yoklama": {"id": "y", "zaman": "2024-03-04T08:00:00Z"}},
                        {"saat": 1, "dal": "Bilişim", "yoklama": {"id": "z", "zaman": "2024-03-04T08:00:00Z"}}],
            "ogrenciler": [{"id": "e", "numara": "1", "ad": "E", "dal": "Elektrik"}],
            "yoklar": {"3": ["x"], "1": ["e"]},
            "kararlar": {"e": "tam", "x": 5, "y": null}, "nedenler": {"e": "raporlu"}})"));
        // Hours come out sorted and without repeats, although the text lists 3, 3, 1.
        QCOMPARE(g.saatler(), (QList<int>{1, 3}));
        const Ogrenci &e = g.ogrenciler[0];
        // The whole-class lesson comes first, so it is the student's though it has no record.
        QCOMPARE(g.ogrencininDersi(3, e)->ders, QStringLiteral("Ortak"));
        QVERIFY(!g.ogrencininDersi(1, e));
        QCOMPARE(g.saatinDersleri(3).size(), 2);
        // An hour counts as taken when each of its lessons has a record, so the unrecorded
        // whole-class lesson holds back hour 3. Hour 2 has no lessons and is not taken either.
        QVERIFY(!g.alindi(3));
        QVERIFY(g.alindi(1));
        QVERIFY(!g.alindi(2));
        QCOMPARE(g.yokSaatleri(QStringLiteral("e")), QList<int>{1});
        // A verdict that is not a string is kept as its text, while a null one is dropped, so
        // contains tells whether there is a verdict.
        QCOMPARE(g.kararlar.value(QStringLiteral("x")), QStringLiteral("5"));
        QVERIFY(!g.kararlar.contains(QStringLiteral("y")));
        QCOMPARE(g.nedenler.value(QStringLiteral("e")), QStringLiteral("raporlu"));
        // Absent at hour 1 where the branch's lesson is not the student's:
        // it still counts, and hour 3 without a record counts neither way.
        QCOMPARE(g.oneri(e, 2).value_or(QString()), QStringLiteral("tam"));
    }

    void topluGun()
    {
        const MesemTopluGun tek = MesemTopluGun::json(Json::parse(topluGunMetni));
        QCOMPARE(tek.gruplar.size(), 1);
        QCOMPARE(tek.ogleArasi, 4);
        QCOMPARE(tek.gruplar[0].sinif.sinif, QStringLiteral("10-A"));
        QCOMPARE(tek.bilgi.gun, 1);

        // An empty "gruplar" means no groups; the top-level class is used just when the key is
        // missing, as in the text above.
        const MesemTopluGun bos = MesemTopluGun::json(ekle(topluGunMetni, "gruplar", "[]"));
        QVERIFY(bos.gruplar.isEmpty());
        // A missing lunch becomes 0, the value that oneri treats as unknown.
        const MesemTopluGun ogleYok = MesemTopluGun::json(ekle(topluGunMetni, "ogle_arasi", ""));
        QCOMPARE(ogleYok.ogleArasi, 0);
        QVERIFY_THROWS_EXCEPTION(TurHatasi, MesemTopluGun::json(ekle(topluGunMetni, "gruplar", "{}")));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, MesemTopluGun::json(ekle(topluGunMetni, "bugun", "")));
    }

    // JSON object keys are strings, so the hours in "yoklar" have to be parsed: "ilk" is a string
    // that is no number and raises the format error, whereas values of the wrong type raise the
    // type error.
    void okunamayanSinifGunu_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("bicim");
        QTest::newRow("saat anahtarı sayı değil") << "yoklar" << R"({"ilk": ["o1"]})" << true;
        QTest::newRow("yok listesi metin") << "yoklar" << R"({"1": "o1"})" << false;
        QTest::newRow("yok kimliği sayı") << "yoklar" << R"({"1": [5]})" << false;
        QTest::newRow("yoklar liste") << "yoklar" << R"([["o1"]])" << false;
        QTest::newRow("kararlar liste") << "kararlar" << R"(["tam"])" << false;
        QTest::newRow("ders saati metin") << "dersler" << R"([{"saat": "1"}])" << false;
        QTest::newRow("zaman okunamaz") << "dersler" << R"([{"saat": 1, "yoklama": {"id": "a", "zaman": "?"}}])" << true;
    }
    void okunamayanSinifGunu()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(bool, bicim);
        // The bad value belongs to the class's day but is read through MesemTopluGun, so the error
        // must also pass through the outer reader.
        const Json j = ekle(topluGunMetni, anahtar.toUtf8().constData(), deger.toUtf8().constData());
        if (bicim)
            QVERIFY_THROWS_EXCEPTION(DegerBicimiHatasi, MesemTopluGun::json(j));
        else
            QVERIFY_THROWS_EXCEPTION(TurHatasi, MesemTopluGun::json(j));
    }

    void kararOzeti()
    {
        const MesemKararOzeti o = MesemKararOzeti::json(Json::parse(R"({"birim": "U", "sinif": "9-A", "ders": 3, "alinan": 2})"));
        QCOMPARE(o.sinif, sinif("U", "9-A"));
        QCOMPARE(o.ders, 3);
        QCOMPARE(o.alinan, 2);
        // Counts missing from the JSON are zero, but one that is present as text still raises an
        // error.
        QCOMPARE(o.yok, 0);
        QCOMPARE(o.karar, 0);
        QVERIFY_THROWS_EXCEPTION(TurHatasi, MesemKararOzeti::json(Json::parse(R"({"sinif": "9-A", "yok": "2"})")));
    }

    // Known codes become Turkish phrases. An unknown verdict ("gec") or reason ("hasta") is shown
    // as it came, so a new code stays visible instead of vanishing.
    void kararMetni_data()
    {
        QTest::addColumn<QString>("karar");
        QTest::addColumn<QString>("neden");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tam, raporlu") << "tam" << "raporlu" << "Tam gün yok (Raporlu)";
        QTest::newRow("öğleden sonra") << "ogleden_sonra" << "" << "Öğleden sonra yarım gün yok";
        QTest::newRow("bilinmeyen, izinli") << "gec" << "izinli" << "gec (İzinli)";
        QTest::newRow("bilinmeyen neden") << "sabah" << "hasta" << "Sabah yarım gün yok (hasta)";
    }
    void kararMetni()
    {
        QFETCH(QString, karar);
        QFETCH(QString, neden);
        QFETCH(QString, beklenen);
        // No reason is passed as nullopt, which leaves out the parentheses.
        const std::optional<QString> n = neden.isEmpty() ? std::nullopt : std::optional<QString>(neden);
        QCOMPARE(mesem_modeli::mesemKararMetni(karar, n), beklenen);
    }

    // Numbers use a decimal comma and whole days drop the fraction, so 3.0 reads "3". The last
    // column is the form that leaves zero blank.
    void gunSayilari_data()
    {
        QTest::addColumn<double>("gun");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("bosluklu");
        QTest::newRow("3") << 3.0 << "3" << "3";
        QTest::newRow("0,5") << 0.5 << "0,5" << "0,5";
        QTest::newRow("12,5") << 12.5 << "12,5" << "12,5";
        QTest::newRow("0") << 0.0 << "0" << "";
    }
    void gunSayilari()
    {
        QFETCH(double, gun);
        QFETCH(QString, metin);
        QFETCH(QString, bosluklu);
        QCOMPARE(mesem_modeli::mesemGunMetni(gun), metin);
        QCOMPARE(mesem_modeli::gunSayisi(gun, true), bosluklu);
    }

    void numaraSirasi()
    {
        QCOMPARE(mesem_modeli::numaraSirasi(QStringLiteral("130")), 130);
        // Numbers that are empty or not purely digits get 2^30 (1073741824), which sorts them
        // behind ordinary numbers such as 130.
        QCOMPARE(mesem_modeli::numaraSirasi(QStringLiteral("12a")), qint64(1) << 30);
        QCOMPARE(mesem_modeli::numaraSirasi(QString()), qint64(1) << 30);
        // Days count from 1 for Monday, so 6 is Saturday; a day outside the week has an empty
        // name.
        QCOMPARE(mesem_modeli::gunAdi(6), QStringLiteral("Cumartesi"));
        QCOMPARE(mesem_modeli::gunAdi(8), QString());
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included here, after the class
// definition.
KAVROLA_TEST_GUISIZ(TstMesemModeli)
#include "tst_mesem_modeli.moc"
