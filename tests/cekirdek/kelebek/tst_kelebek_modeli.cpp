/*
 * Exercises the data model in kelebek_modeli.h, which turns JSON into rooms, exam sessions and
 * setup data and derives capacities, desk mates, exam names, paper counts and URL paths from them.
 * Small builders produce either a room value directly or JSON text that goes through the same
 * json() readers as the literal inputs. Most tests parse an input, then compare fields or derived
 * results with exact expected values; rows in the _data slots feed the slot of the same name. The
 * tests share no mutable state, so they can run in any order.
 */
#include "cekirdek/kelebek/kelebek_modeli.h"
#include "test_kaydi.h"

#include <QTest>

#include <limits>

namespace {

// Lets the raw string literals below be passed straight to the model readers as parsed values.
Json j(const char *metin)
{
    return Json::parse(metin);
}

// Builds a room without going through JSON, so geometry tests can use sizes and closed seats
// exactly as given. The id and name are fixed because the calculations under test depend on the
// grid and the closed set.
KelebekSalon salon(qint64 sutun, qint64 sira, qint64 kisi, std::set<qint64> kapali = {})
{
    KelebekSalon s;
    s.id = QStringLiteral("s1");
    s.ad = QStringLiteral("A");
    s.sutun = sutun;
    s.sira = sira;
    s.kisi = kisi;
    s.kapali = std::move(kapali);
    return s;
}

// A session answer with the given rooms (as JSON text) and sections.
KelebekSinav sinav(const std::string &salonlar, const std::string &subeler = "[]", const std::string &ek = "")
{
    // The arguments are pasted in unescaped, so each must already be valid JSON text, such as "[]"
    // for no sections. The session object holds the fields the tests here rely on and leaves the
    // rest out, so their defaults apply.
    return KelebekSinav::json(Json::parse(R"({"oturum": {"id": "o1", "ad": "Deneme", "tarih": "2025-01-14",
        "baslangic": "10:40", "bitis": "11:20"}, "salonlar": )" + salonlar + R"(, "subeler": )" + subeler + ek + "}"));
}

// Returns one seat as a JSON object for use inside a "yerler" array; callers add the brackets and
// commas themselves. The strings are not escaped, so a quote or backslash in an argument would
// break the JSON. The student number is the same for each seat, which means tests must tell
// students apart by id.
std::string yer(int koltuk, const char *ogrenci, const char *sinif, const char *ders = "", const char *birim = "",
                 bool tek = false)
{
    return std::string(R"({"koltuk": )") + std::to_string(koltuk) + R"(, "ogrenci_id": ")" + ogrenci +
           R"(", "numara": "1", "sinif": ")" + sinif + R"(", "ders": ")" + ders + R"(", "birim": ")" + birim +
           R"(", "tek": )" + (tek ? "true" : "false") + "}";
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs a test with its rows by name:
// salonKimligi() runs once per row of salonKimligi_data(). Renaming one of the two without the
// other breaks that link.
class TstKelebekModeli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The room id may arrive as "id" or "salon_id". "id" wins when both are present, and a null
    // "id" counts as missing, so the reader falls through to "salon_id".
    void salonKimligi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("id");
        QTest::newRow("ikisi de var") << R"({"id": "a", "salon_id": "b", "ad": "X"})" << "a";
        QTest::newRow("yalnız salon_id") << R"({"salon_id": "b", "ad": "X"})" << "b";
        QTest::newRow("id null") << R"({"id": null, "salon_id": "b", "ad": "X"})" << "b";
    }
    void salonKimligi()
    {
        QFETCH(QString, metin);
        QFETCH(QString, id);
        QCOMPARE(KelebekSalon::json(Json::parse(metin.toStdString())).id, id);
    }

    void salonVarsayilanlariVeYazimi()
    {
        // The sizes are left out to show their defaults: 3 columns, 5 rows, 2 people per desk. The
        // closed seats arrive unsorted with a repeat, and [9, 3, 3] must come back as [3,9]
        // because they are kept in a set.
        const KelebekSalon s = KelebekSalon::json(j(R"({"id": "s", "ad": "Lab", "kapali": [9, 3, 3]})"));
        QCOMPARE(s.sutun, 3);
        QCOMPARE(s.sira, 5);
        QCOMPARE(s.kisi, 2);
        // Comparing the dumped text fixes the key order as well as the values, so reordering the
        // writer's fields fails here.
        QCOMPARE(s.json().dump(), std::string(R"({"id":"s","ad":"Lab","sutun":3,"sira":5,"kisi":2,"kapali":[3,9]})"));
        KelebekSalon yeni;
        // A room that has no id yet is written without the "id" key rather than with an empty one,
        // while the empty name is still written.
        QCOMPARE(yeni.json().dump(), std::string(R"({"ad":"","sutun":3,"sira":5,"kisi":2,"kapali":[]})"));
        // Sizes the screens would never offer go back as they came.
        const KelebekSalon buyuk = KelebekSalon::json(j(R"({"id": "s", "ad": "X", "sutun": 9000000000, "sira": -4, "kisi": 0})"));
        // 9000000000 does not fit in 32 bits, so this also fails if a size is narrowed to int on
        // the way in or out. Negative and zero sizes are neither rejected nor replaced by the
        // defaults.
        QCOMPARE(buyuk.json().dump(),
                 std::string(R"({"id":"s","ad":"X","sutun":9000000000,"sira":-4,"kisi":0,"kapali":[]})"));
    }

    void kapasiteVeKopya()
    {
        // The grid has 3 × 5 × 2 = 30 seats. Of the closed numbers, just 2 lies within 1 to 30, so
        // 31 and 0 take nothing away and the capacity is 29.
        const KelebekSalon s = salon(3, 5, 2, {2, 31, 0});
        QCOMPARE(s.kapasite(), 29);
        // Copying with fewer rows shrinks the grid to 3 × 4 × 2 = 24 seats and drops closed seats
        // beyond it. Seat 31 goes, while 0 stays in the set although it never counts, giving 24 -
        // 1 = 23. Fields not named in the initializer keep their old values.
        const KelebekSalon k = s.kopya({.sira = 4});
        QCOMPARE(k.kapali, (std::set<qint64>{0, 2}));
        QCOMPARE(k.id, s.id);
        QCOMPARE(k.kapasite(), 23);
        // The same trimming applies to a closed set passed in the copy itself: the grid ends at
        // 24, so 27 is dropped and 5 stays.
        const KelebekSalon kapatilmis = salon(3, 4, 2).kopya({.kapali = std::set<qint64>{5, 27}});
        QCOMPARE(kapatilmis.kapali, (std::set<qint64>{5}));
    }

    // Qt Test checks that a value's type matches its column, so the numbers are wrapped in qint64
    // instead of being left as int.
    void sinirsizIzgara_data()
    {
        QTest::addColumn<qint64>("sutun");
        QTest::addColumn<qint64>("sira");
        QTest::addColumn<qint64>("kisi");
        QTest::addColumn<qint64>("kapasite");
        QTest::newRow("sıfır") << qint64(0) << qint64(5) << qint64(2) << qint64(0);
        // Multiplying blindly would give -3 × -5 × 2 = 30 seats. A size below one has to yield an
        // empty room even when two negatives cancel out.
        QTest::newRow("eksi") << qint64(-3) << qint64(-5) << qint64(2) << qint64(0);
        // The product exceeds 64 bits, so it must stop at the largest qint64 rather than wrap.
        // Closed seat 1 is then subtracted, which gives the maximum minus one.
        QTest::newRow("taşan") << std::numeric_limits<qint64>::max() << qint64(3) << qint64(2)
                               << std::numeric_limits<qint64>::max() - 1;
        // 100000 × 100000 × 4 is 40000000000, beyond 32 bits but well within 64, and one closed
        // seat comes off.
        QTest::newRow("32 biti aşan") << qint64(100000) << qint64(100000) << qint64(4) << qint64(40000000000) - 1;
    }
    void sinirsizIzgara()
    {
        QFETCH(qint64, sutun);
        QFETCH(qint64, sira);
        QFETCH(qint64, kisi);
        QFETCH(qint64, kapasite);
        // Seat 1 is inside the non-empty grids and lowers their capacity by one; -7 is never a
        // seat and must not count. For the empty grids neither may push the result below zero.
        const KelebekSalon s = salon(sutun, sira, kisi, {1, -7});
        QCOMPARE(s.kapasite(), kapasite);
        // Seats are numbered from 1, so 0 and negative numbers have no desk mate, whatever the
        // size of the grid.
        QVERIFY(!s.masaEsi(0));
        QVERIFY(!s.masaEsi(-1));
    }

    // The room is 3 × 5 desks with seat 2 closed. With two per desk the pairs are 1-2, 3-4 and so
    // on up to 29-30. A closed seat is never returned as a mate, yet asking from the closed seat
    // itself still finds its open neighbour: 1 gives none, 2 gives 1.
    void masaEsi_data()
    {
        QTest::addColumn<qint64>("kisi");
        QTest::addColumn<qint64>("koltuk");
        QTest::addColumn<qint64>("es"); // 0: none
        QTest::newRow("eşi kapalı") << qint64(2) << qint64(1) << qint64(0);
        QTest::newRow("kendisi kapalı") << qint64(2) << qint64(2) << qint64(1);
        QTest::newRow("sağdaki") << qint64(2) << qint64(3) << qint64(4);
        QTest::newRow("soldaki") << qint64(2) << qint64(30) << qint64(29);
        QTest::newRow("ızgara dışı") << qint64(2) << qint64(31) << qint64(0);
        QTest::newRow("tek kişilik") << qint64(1) << qint64(3) << qint64(0);
        // Desks of three hold seats 1-3, 4-6 and so on. The mate of 4 is 6, the other end of the
        // desk, not 5 in the middle.
        QTest::newRow("üç kişilik") << qint64(3) << qint64(4) << qint64(6);
    }
    void masaEsi()
    {
        QFETCH(qint64, kisi);
        QFETCH(qint64, koltuk);
        QFETCH(qint64, es);
        const std::optional<qint64> m = salon(3, 5, kisi, {2}).masaEsi(koltuk);
        // Zero can stand for "no mate" because it is never a valid seat number.
        QCOMPARE(m.value_or(0), es);
    }

    // A seat must stay empty when it is unoccupied and its desk mate is marked "tek". Each later
    // row removes one of those conditions: the mate is not marked, nobody sits there, the seat
    // itself is taken, or the desk has one place and therefore no mate.
    void bosKalacak_data()
    {
        QTest::addColumn<qint64>("kisi");
        QTest::addColumn<QString>("yerler");
        QTest::addColumn<qint64>("koltuk");
        QTest::addColumn<bool>("bos");
        QTest::newRow("eşi tek oturuyor") << qint64(2) << QString::fromStdString("[" + yer(3, "a", "9-A", "", "", true) + "]")
                                          << qint64(4) << true;
        QTest::newRow("eşi tek değil") << qint64(2) << QString::fromStdString("[" + yer(3, "a", "9-A") + "]") << qint64(4)
                                       << false;
        QTest::newRow("eşi boş") << qint64(2) << QStringLiteral("[]") << qint64(4) << false;
        QTest::newRow("kendisi dolu") << qint64(2)
                                      << QString::fromStdString("[" + yer(3, "a", "9-A", "", "", true) + "," +
                                                                yer(4, "b", "9-B") + "]")
                                      << qint64(4) << false;
        QTest::newRow("masada bir kişi") << qint64(1) << QString::fromStdString("[" + yer(3, "a", "9-A", "", "", true) + "]")
                                         << qint64(4) << false;
    }
    void bosKalacak()
    {
        QFETCH(qint64, kisi);
        QFETCH(QString, yerler);
        QFETCH(qint64, koltuk);
        QFETCH(bool, bos);
        // Columns and rows are left out, so the room takes the default 3 × 5 grid. Seat 4 is
        // inside it for both desk sizes, 15 or 30 seats, so a false result does not come from
        // being off the grid.
        const KelebekSinav s = sinav(R"([{"id": "s1", "ad": "A", "kisi": )" + std::to_string(kisi) + R"(, "yerler": )" +
                                     yerler.toStdString() + "}]");
        QCOMPARE(s.salonlar.front().bosKalacak(koltuk), bos);
    }

    // When the reasons are missing or are not a list, they are derived from the waiting flag: true
    // gives "gozetmen", false gives an empty list. A real list is taken as it is, even if the flag
    // says nothing is waiting.
    void yayinNedenleri_data()
    {
        QTest::addColumn<QString>("alanlar");
        QTest::addColumn<QStringList>("nedenler");
        QTest::newRow("yok, bekliyor") << R"("yayin_bekliyor": true)" << QStringList{"gozetmen"};
        QTest::newRow("yok, beklemiyor") << R"("yayin_bekliyor": false)" << QStringList{};
        QTest::newRow("liste, beklemiyor") << R"("yayin_bekliyor": false, "yayin_nedenleri": ["zaman"])"
                                           << QStringList{"zaman"};
        QTest::newRow("liste değil") << R"("yayin_bekliyor": true, "yayin_nedenleri": "zaman")"
                                     << QStringList{"gozetmen"};
    }
    void yayinNedenleri()
    {
        QFETCH(QString, alanlar);
        QFETCH(QStringList, nedenler);
        const KelebekSinav s = KelebekSinav::json(Json::parse(
            R"({"oturum": {"id": "o", "ad": "A", "tarih": "x", "baslangic": "", "bitis": "", )" + alanlar.toStdString() +
            "}}"));
        QCOMPARE(s.yayinNedenleri, nedenler);
    }

    void kuralVeAtamaDogruDuzeydenOkunur()
    {
        // The two settings live at different levels: "cinsiyet_kurali" is read beside "oturum" and
        // "gozetmen_atama" inside it. Here the first sits at the wrong level and falls back to
        // "yok", while the inner "gozetmen_atama" beats the outer one.
        const KelebekSinav s = KelebekSinav::json(j(R"({"oturum": {"id": "o", "ad": "A", "tarih": "t",
            "baslangic": "", "bitis": "", "cinsiyet_kurali": "salon", "gozetmen_atama": "yok"},
            "gozetmen_atama": "otomatik"})"));
        QCOMPARE(s.cinsiyetKurali, QStringLiteral("yok"));
        QCOMPARE(s.gozetmenAtama, QStringLiteral("yok"));
        // The mirror image: now "cinsiyet_kurali" is where it belongs and is read, and
        // "gozetmen_atama" is outside, so it is ignored and the default "otomatik" applies.
        const KelebekSinav t = KelebekSinav::json(j(R"({"oturum": {"id": "o", "ad": "A", "tarih": "t",
            "baslangic": "", "bitis": ""}, "cinsiyet_kurali": "sira", "gozetmen_atama": "yok"})"));
        QCOMPARE(t.cinsiyetKurali, QStringLiteral("sira"));
        QCOMPARE(t.gozetmenAtama, QStringLiteral("otomatik"));
    }

    void tamOturum()
    {
        const KelebekSinav s = KelebekSinav::json(j(R"({"oturum": {"id": "o", "ad": "Fizik", "tarih": "2025-01-14",
            "ders_saati": 3, "baslangic": "10:40", "bitis": "11:20", "yerlesti": true, "yayinda": 1},
            "subeler": [{"sinif": "9-A", "ders": "Fizik", "ogrenci": 2}], "haric": ["x", "x"],
            "salonlar": [{"id": "s1", "ad": "A", "gozetmenler": [{"id": "t", "ad_soyad": "Ali Kaya"}],
                          "cinsiyet": "K", "yerler": [{"koltuk": 1, "ogrenci_id": "a", "numara": 1234}]}],
            "yerlesmeyen": [{"ogrenci_id": "b", "numara": 77, "ad": "Ece"}],
            "ihlaller": [{"tur": "tek", "salon_id": "s1", "koltuk": 1, "koltuk2": 2}],
            "gozetmen_durumlari": [{"id": "t", "nobet": "Kapı"}, {"id": "t", "sinav": "Kimya"}, {"id": "u", "nobet": ""}],
            "ozet": {"ogrenci": 3, "yerlesen": 1, "kapasite": 30}})"));
        // "yayinda" arrives as the number 1, which must not count as true. "gecmis" is absent and
        // reads as false.
        QVERIFY(s.yerlesti && !s.yayinda && !s.gecmis);
        QCOMPARE(s.saatMetni(), QStringLiteral("3. ders · 10:40 – 11:20"));
        QCOMPARE(s.haric, QStringList{"x"});
        // The answer gives no count of supervisors, so it comes from the length of the
        // "gozetmenler" list.
        QCOMPARE(s.salonlar.front().gozetmenSayisi, 1);
        QCOMPARE(s.salonlar.front().cinsiyet, std::optional<QString>(QStringLiteral("K")));
        // Student numbers may arrive as JSON numbers but are held as text, for seated and unseated
        // students alike.
        QCOMPARE(s.salonlar.front().yerler().front().numara, QStringLiteral("1234"));
        QCOMPARE(s.yerlesmeyen.front().numara, QStringLiteral("77"));
        QCOMPARE(s.ihlaller.front().koltuk2, std::optional<qint64>(2));
        QCOMPARE(s.ihlaller.front().aciklama(), QStringLiteral("Yanı boş oturması gereken öğrencinin yanında biri var"));
        // Two entries share the id "t". The later one replaces the earlier as a whole instead of
        // merging with it, so "sinav" is set and the earlier "nobet" is gone.
        QVERIFY(!s.gozetmenDurumlari.value(QStringLiteral("t")).nobet);
        QCOMPARE(s.gozetmenDurumlari.value(QStringLiteral("t")).sinav, std::optional<QString>(QStringLiteral("Kimya")));
        // An empty "nobet" is still a present value, distinct from a missing one. QString treats
        // null and empty as equal in comparisons, so QString() matches here.
        QCOMPARE(s.gozetmenDurumlari.value(QStringLiteral("u")).nobet, std::optional<QString>(QString()));
        QCOMPARE(s.kapasite, 30);
        KelebekSinav saatsiz = s;
        // Without a lesson number the text drops the "3. ders · " part together with its
        // separator.
        saatsiz.dersSaati.reset();
        QCOMPARE(saatsiz.saatMetni(), QStringLiteral("10:40 – 11:20"));
    }

    // Unlike the tolerant cases above, a missing required field or a value of the wrong type makes
    // the whole read fail with TurHatasi. Each row carries one such fault in an otherwise minimal
    // answer, so a failing row points at one check.
    void okumaHatalari_data()
    {
        QTest::addColumn<QString>("metin");
        const QString oturum = QStringLiteral(R"("oturum": {"id": "o", "ad": "A", "tarih": "t", "baslangic": "", "bitis": ""})");
        QTest::newRow("oturum yok") << R"({"salonlar": []})";
        QTest::newRow("oturum liste") << R"({"oturum": []})";
        QTest::newRow("ad sayı") << R"({"oturum": {"id": "o", "ad": 5, "tarih": "t", "baslangic": "", "bitis": ""}})";
        QTest::newRow("ders saati metin")
            << R"({"oturum": {"id": "o", "ad": "A", "tarih": "t", "baslangic": "", "bitis": "", "ders_saati": "3"}})";
        QTest::newRow("salon nesne değil") << "{" + oturum + R"(, "salonlar": [3]})";
        QTest::newRow("salonlar nesne") << "{" + oturum + R"(, "salonlar": {}})";
        QTest::newRow("koltuk yok") << "{" + oturum + R"(, "salonlar": [{"id": "s", "ad": "A", "yerler": [{"ogrenci_id": "a"}]}]})";
        QTest::newRow("koltuk kesirli")
            << "{" + oturum + R"(, "salonlar": [{"id": "s", "ad": "A", "yerler": [{"koltuk": 1.5, "ogrenci_id": "a"}]}]})";
        QTest::newRow("kapalı metin") << "{" + oturum + R"(, "salonlar": [{"id": "s", "ad": "A", "kapali": ["3"]}]})";
        // This is 2^64 - 1, valid as an unsigned 64-bit number but too large for qint64. It must
        // raise an error rather than wrap to -1.
        QTest::newRow("sütun çok büyük")
            << "{" + oturum + R"(, "salonlar": [{"id": "s", "ad": "A", "sutun": 18446744073709551615}]})";
        QTest::newRow("ihlal koltuğu yok") << "{" + oturum + R"(, "ihlaller": [{"tur": "tek", "salon_id": "s"}]})";
        QTest::newRow("şube sınıfı yok") << "{" + oturum + R"(, "subeler": [{"ders": "Fizik"}]})";
        QTest::newRow("hariç sayı") << "{" + oturum + R"(, "haric": [1]})";
        QTest::newRow("özet liste") << "{" + oturum + R"(, "ozet": [1]})";
        QTest::newRow("durum kimliksiz") << "{" + oturum + R"(, "gozetmen_durumlari": [{"nobet": "Kapı"}]})";
        QTest::newRow("cinsiyet sayı")
            << "{" + oturum + R"(, "salonlar": [{"id": "s", "ad": "A", "cinsiyet": 1}]})";
    }
    void okumaHatalari()
    {
        QFETCH(QString, metin);
        QVERIFY_THROWS_EXCEPTION(TurHatasi, KelebekSinav::json(Json::parse(metin.toStdString())));
    }

    void kurulumOkunur()
    {
        // Null settings are accepted and give the defaults, whereas a setting of the wrong type is
        // refused further down. The sections are listed out of order on purpose, since the reader
        // sorts them.
        const KelebekVeri v = KelebekVeri::json(j(R"({"ayarlar": null,
            "subeler": [{"birim": "Meslek", "sinif": "9-A"}, {"sinif": "10-A", "ogrenci": 3},
                        {"sinif": "HAZIRLIK-A"}, {"sinif": "9-B", "cinsiyetsiz": 2}],
            "ogretmenler": [{"id": "t", "ad_soyad": "Ali"}],
            "ozel_durumlar": [{"ogrenci_id": "a", "numara": 5, "ad": " Ece", "salon_id": null, "on_sira": true}],
            "oturumlar": [{"id": "o", "ad": "A", "tarih": "t", "baslangic": "", "bitis": "",
                           "subeler": ["10-A", "9-B", "9-A"]}]})"));
        QCOMPARE(v.cinsiyet, QStringLiteral("yok"));
        QCOMPARE(v.gozetmen, QStringLiteral("otomatik"));
        QStringList siniflar;
        for (const KelebekSubesi &s : v.subeler)
            siniflar.append(s.birim + QLatin1Char('/') + s.sinif);
        // Sorting goes by unit first, with the empty unit ahead, then by class level. That is why
        // Meslek/9-A comes after /10-A although 9 is the lower level.
        QCOMPARE(siniflar, (QStringList{"/HAZIRLIK-A", "/9-B", "/10-A", "Meslek/9-A"}));
        QCOMPARE(v.ogretmenler.front().rol, QStringLiteral("ogretmen"));
        QCOMPARE(v.ozelDurumlar.front().adSoyad, QStringLiteral("Ece"));
        QCOMPARE(v.ozelDurumlar.front().numara, QStringLiteral("5"));
        QVERIFY(!v.ozelDurumlar.front().salonId);
        // A session lists its sections by class name alone, and these are put in class order too:
        // 9-A, 9-B, 10-A.
        QCOMPARE(v.oturumlar.front().subeler, (QStringList{"9-A", "9-B", "10-A"}));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, KelebekVeri::json(j(R"({"ayarlar": {"cinsiyet": 1}})")));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, KelebekVeri::json(j(R"({"ogretmenler": [{"id": "t"}]})")));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, KelebekVeri::json(j("[]")));
    }

    void ozelDurumKopyasi()
    {
        KelebekOzelDurum d;
        d.ogrenciId = QStringLiteral("a");
        d.salonId = QStringLiteral("s1");
        const KelebekOzelDurum k = d.kopya({.onSira = true, .tek = true});
        QVERIFY(k.onSira && k.tek);
        QCOMPARE(k.salonId, d.salonId);
        // An empty optional in the changes means "leave as is", so clearing the room needs its own
        // flag. When both are given, salonSil wins over the new room id.
        QVERIFY(!d.kopya({.salonId = QStringLiteral("s2"), .salonSil = true}).salonId);
        QCOMPARE(d.kopya({.salonId = QStringLiteral("s2")}).salonId, std::optional<QString>(QStringLiteral("s2")));
    }

    void sinifSirasi()
    {
        // The expected order is preparatory classes, then numbered classes by numeric level, then
        // names without a level alphabetically. Plain text order would put "10-A" before "9-A".
        QStringList l{"Öğretmenler", "12-A", "10-A", "9-B", "HAZIRLIK-A", "9-A", "Atölye"};
        std::stable_sort(l.begin(), l.end(), [](const QString &a, const QString &b) {
            // The comparison is three-way: negative means a comes first. std::stable_sort needs a
            // strict "less than", so equal names must give 0 and therefore false.
            return kelebek_modeli::sinifSirasiKarsilastir(a, b) < 0;
        });
        QCOMPARE(l, (QStringList{"HAZIRLIK-A", "9-A", "9-B", "10-A", "12-A", "Atölye", "Öğretmenler"}));
        QCOMPARE(kelebek_modeli::sinifSirasiKarsilastir(QStringLiteral("9-A"), QStringLiteral("9-A")), 0);
    }

    void sinavAdi_data()
    {
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("ders");
        QTest::addColumn<QString>("duzey");
        QTest::addColumn<QString>("ad");
        // A numeric level gets ". sınıf" after it; a preparatory level or a name without a level
        // is used unchanged. The unit follows in brackets, and an empty lesson leaves no trailing
        // space.
        QTest::newRow("düz") << "" << "9-A" << "Fizik" << "9" << "9. sınıf Fizik";
        QTest::newRow("hazırlık, birimli") << "Meslek" << "HAZIRLIK-B" << "İngilizce" << "HAZIRLIK"
                                           << "HAZIRLIK İngilizce (Meslek)";
        // The level is found with a slash as separator and a lower-case letter too, so "10/b"
        // gives "10".
        QTest::newRow("küçük harf") << "" << "10/b" << "" << "10" << "10. sınıf";
        QTest::newRow("düzeysiz") << "" << "Atölye" << "Kimya" << "Atölye" << "Atölye Kimya";
        // "123" is not split into a level and a section, so it stands as a whole, but being
        // numeric it still gets the ". sınıf" ending.
        QTest::newRow("düzeysiz sayı") << "" << "123" << "" << "123" << "123. sınıf";
    }
    void sinavAdi()
    {
        QFETCH(QString, birim);
        QFETCH(QString, sinif);
        QFETCH(QString, ders);
        QFETCH(QString, duzey);
        QFETCH(QString, ad);
        QCOMPARE(kelebek_modeli::sinifDuzeyiAdi(sinif), duzey);
        QCOMPARE(kelebek_modeli::kelebekSinavAdi(birim, sinif, ders), ad);
    }

    void sinavTurleriVeKagitlar()
    {
        // Exam types are gathered from the seats and from the section list. 9-A and 9-B share one
        // Fizik exam, 10-A Kimya appears in both sources but once in the result, and 11-A Biyoloji
        // is included although nobody is seated for it. The same lesson under a unit is a separate
        // exam.
        const KelebekSinav s = sinav(
            "[{\"id\": \"s1\", \"ad\": \"A\", \"yerler\": [" + yer(1, "a", "9-A", "Fizik") + "," +
                yer(2, "b", "9-B", "Fizik") + "," + yer(3, "c", "10-A", "Kimya") + "," +
                yer(4, "d", "9-A", "Fizik", "Meslek") + "]}, {\"id\": \"s2\", \"ad\": \"B\"}]",
            R"([{"sinif": "10-A", "ders": "Kimya"}, {"sinif": "11-A", "ders": "Biyoloji"}])");
        QStringList adlar;
        QStringList anahtarlar;
        for (const KelebekSinavTuru &t : s.sinavTurleri()) {
            adlar.append(t.ad);
            anahtarlar.append(t.anahtar);
        }
        QCOMPARE(adlar, (QStringList{"9. sınıf Fizik", "10. sınıf Kimya", "11. sınıf Biyoloji",
                                     "9. sınıf Fizik (Meslek)"}));
        // The key joins unit, level and lesson with "|", so an empty unit leaves a leading bar.
        QCOMPARE(anahtarlar.front(), QStringLiteral("|9|Fizik"));
        const KelebekSinavSalonu &a = s.salonlar.front();
        // Seats 1 and 2 need the same paper, which makes 2. Seat 4 has the same level and lesson
        // but belongs to Meslek, so it is counted under its own key.
        QCOMPARE(s.kagitlar(a).value(QStringLiteral("|9|Fizik")), 2);
        // Papers follow the order of the exam types, and types without a student in this room are
        // left out, so Biyoloji is missing. A room with no seated students gives an empty text.
        QCOMPARE(s.kagitMetni(a), QStringLiteral("9. sınıf Fizik 2 · 10. sınıf Kimya 1 · 9. sınıf Fizik (Meslek) 1"));
        QCOMPARE(s.kagitMetni(s.salonlar.back()), QString());
    }

    void yerlerVeSiralama()
    {
        // Seat 5 is given twice in the first room, and student "b" appears in both rooms, to show
        // how repeats are settled.
        const KelebekSinav s = sinav("[{\"id\": \"s1\", \"ad\": \"A\", \"yerler\": [" + yer(5, "a", "9-A") + "," +
                                     yer(2, "b", "9-B") + "," + yer(5, "c", "10-A") + "]}, {\"id\": \"s2\", \"ad\": \"B\", "
                                     "\"yerler\": [" + yer(1, "b", "9-B") + "]}]",
                                     R"([{"sinif": "10-A"}, {"sinif": "HAZIRLIK-A"}, {"sinif": "9-A"}])");
        const KelebekSinavSalonu &a = s.salonlar.front();
        QCOMPARE(a.ogrenciSayisi(), 2);
        // The later entry for seat 5 replaces "a" with "c" but keeps the first entry's position,
        // so the list starts with seat 5 until sirali() orders it by seat number.
        QCOMPARE(a.yerler().front().ogrenciId, QStringLiteral("c"));
        QCOMPARE(a.sirali().front().koltuk, 2);
        const QHash<QString, OgrenciYeri> yerler = s.ogrenciYerleri();
        // For a student found in two rooms the later room wins. Student "a" lost the seat to "c"
        // and so has no entry.
        QCOMPARE(yerler.value(QStringLiteral("b")).salon->salon.id, QStringLiteral("s2"));
        QVERIFY(!yerler.contains(QStringLiteral("a")));
        QStringList siniflar;
        for (const KelebekSinavSubesi &sube : s.siraliSubeler())
            siniflar.append(sube.sinif);
        QCOMPARE(siniflar, (QStringList{"HAZIRLIK-A", "9-A", "10-A"}));
    }

    void yerGosterimi()
    {
        const KelebekYer y = KelebekYer::json(j(R"({"koltuk": 3, "ogrenci_id": "a", "ad": " Ali", "soyad": "Kaya ",
            "sinif": "9-A", "birim": "Meslek"})"));
        // The stray spaces around each name part are trimmed before the parts are joined with a
        // single space.
        QCOMPARE(y.adSoyad(), QStringLiteral("Ali Kaya"));
        QCOMPARE(y.sinifGosterim(), QStringLiteral("9-A (Meslek)"));
        QCOMPARE(y.numara, QString());
    }

    void ihlalMetinleri()
    {
        QCOMPARE((KelebekIhlal{QStringLiteral("sube_sira"), {}, 1, {}}).aciklama(),
                 QStringLiteral("Aynı şubeden iki öğrenci sıra arkadaşı"));
        // A violation code the model has no text for is shown as it came, so a new rule still
        // displays something.
        QCOMPARE((KelebekIhlal{QStringLiteral("yeni_kural"), {}, 1, {}}).aciklama(), QStringLiteral("yeni_kural"));
    }

    void oturumYolu()
    {
        // The id has to stay a single path segment, so "/" and "?" are percent-encoded; otherwise
        // they would start a new segment or a query string.
        QCOMPARE(kelebek_modeli::oturumYolu(QStringLiteral("a/b?c")),
                 QStringLiteral("/v1/yonetim/kelebek/oturumlar/a%2Fb%3Fc"));
        // Encoding cannot help with these: an empty id leaves no segment, and URL resolution
        // treats "." and ".." as the current and parent path. They are refused with an exception
        // instead.
        for (const char *kotu : {"", ".", ".."})
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, kelebek_modeli::oturumYolu(QString::fromLatin1(kotu)));
    }
};

// Because the class with Q_OBJECT is defined in a .cpp file, its generated moc code has to be
// included here, after the class definition and under this source file's base name.
KAVROLA_TEST_GUISIZ(TstKelebekModeli)
#include "tst_kelebek_modeli.moc"
