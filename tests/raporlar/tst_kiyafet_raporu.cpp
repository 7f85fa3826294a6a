/*
 * Checks the data side of the reports without drawing anything: parsing the response, numbering
 * each violation within its student's history, grouping, class filters, list order, the threshold
 * field and the duty roster. Most tests start from one sample response, parse it and pass the
 * result on to the function under test. The tests of malformed input damage a fresh copy of the
 * response, or use a short JSON text, and expect an exception instead of a half-filled result.
 */
#include "cekirdek/ortak/json_okuma.h"
#include "raporlar/kiyafet_raporu.h"
#include "raporlar/nobetci_haritasi.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

// The first name is built from the id, so students stay distinguishable. An empty unit stands for
// a class without one.
Json ogrenci(const char *id, const char *numara, const char *sinif, const char *birim = "")
{
    return {{"id", id}, {"numara", numara}, {"ad", std::string("Ad ") + id}, {"soyad", "Soyad"},
            {"sinif", sinif}, {"birim", birim}};
}

// The explanation is sent as null, which the parser has to turn into an empty string rather than
// reject.
Json ihlal(const char *id, const Json &o, const char *tarih, const char *zaman, Json kriterler = Json::array())
{
    return {{"id", id}, {"tarih", tarih}, {"zaman", zaman}, {"kriterler", std::move(kriterler)},
            {"aciklama", nullptr}, {"kaydeden", "Nöbetçi Öğretmen"}, {"ogrenci", o}};
}

// Ali has two violations in the range and a history with a repeated day
// reaching into December; Ece has no history; Can's violation is missing
// from his.
Json rapor()
{
    // The numbers 12, 9 and 12A are chosen so that numeric and plain text order differ: as text, 9
    // would come last.
    const Json ali = ogrenci("a", "12", "10-B");
    const Json ece = ogrenci("e", "9", "9-A", "Meslek");
    const Json can = ogrenci("c", "12A", "Hazırlık");
    // Ali's later violation i2 is listed before i1, so the tests can tell the response's order
    // from a sorted one. One time is in UTC and the others carry an offset.
    return {{"baslangic", "2025-01-06"},
            {"bitis", "2025-01-12"},
            {"ihlaller",
             {ihlal("i2", ali, "2025-01-08", "2025-01-08T09:00:00+03:00", {"Kravat", "Ayakkabı"}),
              ihlal("i1", ali, "2025-01-06", "2025-01-06T08:30:00+03:00", {"Kravat"}),
              ihlal("i3", ece, "2025-01-07", "2025-01-07T10:00:00Z"),
              ihlal("i4", can, "2025-01-09", "2025-01-09T11:00:00+03:00", {"Saç"})}},
            {"gecmis",
             {{"a", {{{"id", "i0"}, {"tarih", "2024-12-20"}}, {{"id", "i9"}, {"tarih", "2024-12-20"}},
                     {{"id", "i1"}, {"tarih", "2025-01-06"}}, {{"id", "i2"}, {"tarih", "2025-01-08"}}}},
              {"c", {{{"id", "x"}, {"tarih", "2024-11-01"}}}}}}};
}

} // namespace

class TstKiyafetRaporu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The position is the violation's place in the history, found by its id. The other dates are
    // the rest of that history: i2 is fourth of four, and i1 is third and still lists the later 8
    // January. Repeated days are kept, since they are separate violations.
    void siraVeDigerTarihler()
    {
        const KiyafetRaporu r = KiyafetRaporu::json(rapor());
        QCOMPARE(r.baslangic, QStringLiteral("2025-01-06"));
        QCOMPARE(r.ihlaller.size(), 4);
        const RaporIhlali &ikinci = r.ihlaller[0];
        QCOMPARE(ikinci.sira, 4);
        QCOMPARE(ikinci.digerTarihler,
                 QStringList({"2024-12-20", "2024-12-20", "2025-01-06"}));
        QCOMPARE(r.ihlaller[1].sira, 3);
        QCOMPARE(r.ihlaller[1].digerTarihler, QStringList({"2024-12-20", "2024-12-20", "2025-01-08"}));
        // No history: the first; missing from its history: the next one.
        QCOMPARE(r.ihlaller[2].sira, 1);
        QVERIFY(r.ihlaller[2].digerTarihler.isEmpty());
        // Can's history holds one entry and not this violation, so it counts as 1 + 1 = 2 and the
        // whole history becomes its other dates.
        QCOMPARE(r.ihlaller[3].sira, 2);
        QCOMPARE(r.ihlaller[3].digerTarihler, QStringList({"2024-11-01"}));
        QCOMPARE(r.ihlaller[2].aciklama, QString());
        // The expected value is built in UTC and then converted, so the test gives the same answer
        // in any time zone.
        QCOMPARE(r.ihlaller[2].zaman, QDateTime(QDate(2025, 1, 7), QTime(10, 0), Qt::UTC).toLocalTime());
    }

    void bozukCevap_data()
    {
        // Each row names a place in the sample response by JSON pointer and the text to put there.
        // An empty value means that the key is removed.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("deger");
        QTest::newRow("gecmis yok") << "/gecmis" << QByteArray();
        QTest::newRow("gecmis liste") << "/gecmis" << QByteArray("[]");
        QTest::newRow("gecmis degeri nesne") << "/gecmis/a" << QByteArray("{}");
        QTest::newRow("kriterler metin") << "/ihlaller/0/kriterler" << QByteArray("\"Kravat\"");
        // The list itself is valid here and its element has the wrong type, so the parser must
        // look at each criterion too.
        QTest::newRow("kriter sayi") << "/ihlaller/0/kriterler" << QByteArray("[1]");
        QTest::newRow("zaman okunmaz") << "/ihlaller/1/zaman" << QByteArray("\"dün sabah\"");
        QTest::newRow("tarih sayi") << "/ihlaller/1/tarih" << QByteArray("20250106");
        QTest::newRow("ogrenci yok") << "/ihlaller/2/ogrenci" << QByteArray();
        QTest::newRow("bitis yok") << "/bitis" << QByteArray();
        QTest::newRow("ihlaller nesne") << "/ihlaller" << QByteArray("{}");
    }
    void bozukCevap()
    {
        QFETCH(QString, yol);
        QFETCH(QByteArray, deger);
        Json c = rapor();
        const Json::json_pointer p(yol.toStdString());
        // A JSON pointer cannot delete its own target, so the key is erased from its parent. For
        // /bitis the parent is the document itself.
        if (deger.isEmpty())
            c[p.parent_pointer()].erase(p.back());
        else
            c[p] = Json::parse(deger.toStdString());
        // The damaged document is finished before this point, so the exception has to come from
        // the report's parser and not from reading the row's value.
        QVERIFY_THROWS_EXCEPTION(std::exception, KiyafetRaporu::json(c));
    }

    void grupla_data()
    {
        QTest::addColumn<int>("enAz");
        QTest::addColumn<QStringList>("numaralar");
        // Students with more violations come first, so Ali leads with two; 9 and 12A have one each
        // and follow in order of number. The minimum is inclusive, as the row for 2 shows.
        QTest::newRow("1") << 1 << QStringList{"12", "9", "12A"};
        QTest::newRow("2") << 2 << QStringList{"12"};
        QTest::newRow("cok") << 999 << QStringList{};
    }
    void grupla()
    {
        QFETCH(int, enAz);
        QFETCH(QStringList, numaralar);
        const QList<IhlalOzeti> o = IhlalOzeti::grupla(KiyafetRaporu::json(rapor()).ihlaller, enAz);
        QStringList bulunan;
        for (const IhlalOzeti &x : o)
            bulunan.append(x.ogrenci.numara);
        QCOMPARE(bulunan, numaralar);
        // The last row yields no group, and o[0] would then be out of range.
        if (!o.isEmpty() && enAz <= 2) {
            // Earliest first; criteria by count, ties in order of first occurrence.
            QCOMPARE(o[0].ihlaller[0].tarih, QStringLiteral("2025-01-06"));
            QCOMPARE(o[0].kriterOzeti(), QStringLiteral("Kravat 2, Ayakkabı 1"));
        }
    }

    void esitSayidaNumaraSirasi()
    {
        Json c = rapor();
        c["ihlaller"] = Json::array();
        int n = 0;
        for (const char *numara : {"12", "12A", "9"}) {
            for (int k = 0; k < 3; ++k) {
                // The student id is derived from the number, so the three violations of each
                // number fall into one group, while n gives every violation an id of its own. With
                // equal counts, the number alone decides the order.
                const std::string id = std::string("o") + numara;
                c["ihlaller"].push_back(ihlal(("x" + std::to_string(n++)).c_str(), ogrenci(id.c_str(), numara, "9-A"),
                                              "2025-01-06", "2025-01-06T08:00:00Z", {"Kravat", "Kravat"}));
            }
        }
        const QList<IhlalOzeti> o = IhlalOzeti::grupla(KiyafetRaporu::json(c).ihlaller, 3);
        QCOMPARE(o.size(), 3);
        QCOMPARE(o[0].ogrenci.numara, QStringLiteral("9"));
        QCOMPARE(o[1].ogrenci.numara, QStringLiteral("12"));
        QCOMPARE(o[2].ogrenci.numara, QStringLiteral("12A"));
        // A criterion listed twice in one violation counts twice.
        QCOMPARE(o[0].kriterOzetiAyrac(QStringLiteral("\n")), QStringLiteral("Kravat 6"));
    }

    void suzgecSecenekleri()
    {
        const KiyafetRaporu r = KiyafetRaporu::json(rapor());
        const QList<SinifSuzgeci> s = SinifSuzgeci::secenekler(rapor_verileri::ihlalOgrencileri(r));
        QStringList etiketler;
        for (const SinifSuzgeci &x : s)
            etiketler.append(x.etiket);
        // The choice for everyone comes first, then grades in numeric order, then single classes,
        // here those without a unit before 9-A of Meslek. The preparatory class yields no grade
        // choice, as it has no grade number.
        QCOMPARE(etiketler, QStringList({"Bütün sınıflar", "9. sınıflar (bütün şubeler)", "10. sınıflar (bütün şubeler)",
                                         "10-B", "HAZIRLIK", "9-A (Meslek)"}));
        // Without students there is still one choice, so a selection list is not left empty.
        QVERIFY(SinifSuzgeci::secenekler({}) == QList<SinifSuzgeci>{SinifSuzgeci::hepsi()});
        const SinifSuzgeci onlar = s[2];
        QVERIFY(onlar.uyar(r.ihlaller[0].ogrenci));
        QVERIFY(!onlar.uyar(r.ihlaller[3].ogrenci));
        // The label is in capitals but the student's class is written "Hazırlık", so the filter
        // has to match regardless of that difference.
        QVERIFY(s[4].uyar(r.ihlaller[3].ogrenci));
        // Equal by label: a choice made before a reload is found again.
        QVERIFY(s.contains(SinifSuzgeci{QStringLiteral("10-B"), std::nullopt, std::nullopt}));
        QVERIFY(!s.contains(SinifSuzgeci{QStringLiteral("11-C"), std::nullopt, QStringLiteral("11-C")}));
    }

    void ayniSinifFarkliBirim()
    {
        Ogrenci a;
        a.sinif = QStringLiteral("9-A");
        Ogrenci b = a;
        b.birim = QStringLiteral("Meslek");
        // Four choices: all classes, the ninth grade, 9-A without a unit and 9-A of Meslek.
        // Matching class names alone must not merge the last two.
        QCOMPARE(SinifSuzgeci::secenekler({a, b}).size(), 4);
    }

    void haftalikListe()
    {
        const KiyafetRaporu r = KiyafetRaporu::json(rapor());
        QStringList sira;
        for (const RaporIhlali &i : rapor_verileri::haftalikListe(r, SinifSuzgeci::hepsi()))
            sira.append(i.ogrenci.numara + QLatin1Char('/') + i.tarih.right(2));
        // Ordered by student number, then by date within a student: Ali's 6 January comes before
        // his 8 January although the report holds them the other way round.
        QCOMPARE(sira, QStringList({"9/07", "12/06", "12/08", "12A/09"}));
        const SinifSuzgeci dokuz{QStringLiteral("9. sınıflar (bütün şubeler)"), 9, std::nullopt};
        QCOMPARE(rapor_verileri::haftalikListe(r, dokuz).size(), 1);
    }

    void esik_data()
    {
        // The text of the threshold field becomes a number from 1 to 999. Empty text, zero and
        // letters fall back to 1, surrounding blanks are ignored, and 12345 is cut to 999.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("esik");
        QTest::newRow("bos") << "" << 1;
        QTest::newRow("sifir") << "0" << 1;
        QTest::newRow("bosluklu") << " 7 " << 7;
        QTest::newRow("999") << "999" << 999;
        QTest::newRow("fazla") << "12345" << 999;
        QTest::newRow("harf") << "a" << 1;
    }
    void esik()
    {
        QFETCH(QString, metin);
        QFETCH(int, esik);
        QCOMPARE(rapor_verileri::esik(metin), esik);
    }

    void nobetcilerVeBirlestirme()
    {
        const NobetciHaritasi liste = rapor_verileri::nobetciler(Json::parse(R"({"atamalar": [
            {"gorev": "yemekhane", "gun": 2, "ad_soyad": "Ayşe"},
            {"gorev": "tasimali", "gun": 1, "ad_soyad": "Cem"},
            {"gorev": "yemekhane", "gun": 2, "ad_soyad": "Deniz"}]})"));
        // Two entries share a duty and a day, so both names must be kept, in the order of the
        // response.
        QCOMPARE(*rapor_verileri::gorevinNobetcileri(liste, QStringLiteral("yemekhane")).bul(2),
                 QStringList({"Ayşe", "Deniz"}));
        NobetciHaritasi hafta;
        GunNobetcileri g;
        g.koy(2, {QStringLiteral("Ayşe"), QStringLiteral("Berk")});
        g.koy(5, {QStringLiteral("Ece")});
        hafta.koy(QStringLiteral("yemekhane"), g);
        // Names of the first roster come first and the second adds what is new: Ayşe is in both
        // and appears once, and Berk goes to the end. Day 5 exists in the second roster alone and
        // is taken over whole.
        const NobetciHaritasi b = rapor_verileri::nobetcileriBirlestir(liste, hafta);
        const GunNobetcileri yemek = rapor_verileri::gorevinNobetcileri(b, QStringLiteral("yemekhane"));
        QCOMPARE(*yemek.bul(2), QStringList({"Ayşe", "Deniz", "Berk"}));
        QCOMPARE(*yemek.bul(5), QStringList({"Ece"}));
        // A duty that nobody holds gives an empty result, not an error.
        QVERIFY(rapor_verileri::gorevinNobetcileri(b, QStringLiteral("pansiyon")).empty());
    }

    void bozukNobetListesi_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("atamalar yok") << QByteArray("{}");
        // A day must be a whole number: "2" as text is not converted and 2.5 is not rounded.
        QTest::newRow("gun metin") << QByteArray(R"({"atamalar": [{"gorev": "x", "gun": "2", "ad_soyad": "A"}]})");
        QTest::newRow("gun kesirli") << QByteArray(R"({"atamalar": [{"gorev": "x", "gun": 2.5, "ad_soyad": "A"}]})");
        QTest::newRow("ad yok") << QByteArray(R"({"atamalar": [{"gorev": "x", "gun": 2}]})");
        QTest::newRow("oge sayi") << QByteArray(R"({"atamalar": [3]})");
    }
    void bozukNobetListesi()
    {
        QFETCH(QByteArray, json);
        // Parsing happens inside the checked expression, so a row with broken JSON syntax would
        // pass without reaching the roster code. Keep each row well-formed and wrong in content
        // alone.
        QVERIFY_THROWS_EXCEPTION(std::exception, rapor_verileri::nobetciler(Json::parse(json.toStdString())));
    }
};

KAVROLA_TEST_GUISIZ(TstKiyafetRaporu)
#include "tst_kiyafet_raporu.moc"
