/*
 * Checks the meal and school bus attendance code: reading the server's JSON answers, and the sums,
 * groups, filters and labels made from them. The helpers build a valid answer, and the cases for
 * bad input change one spot in it and expect an exception. Bus marks are kept by student id apart
 * from the student list, so the counting cases bring the two together. A village filter has three
 * states: no value for everyone, an empty text for students with no village, and a village name.
 */
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/pansiyon/servis_yoklamasi.h"
#include "cekirdek/pansiyon/yemek_yoklamasi.h"
#include "test_kaydi.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// The surname is the same for everyone, so the cases tell students apart by id, number, first name
// and village. An empty village stands for one that was not entered.
Json ogrenci(const char *id, const char *numara, const char *ad, const char *koy = "")
{
    return Json{{"id", id}, {"numara", numara}, {"ad", ad}, {"soyad", "KAYA"}, {"koy", koy}, {"tasimali", true}};
}

Json yemekCevabi()
{
    // This is the sound answer that the cases for bad input spoil in one place, so it has to stay
    // readable as a whole. Of the two times, one carries a zone and the other does not.
    Json c{{"bugun", "2025-03-07"}, {"liste_sayisi", 40}, {"yiyenler", Json::array({"o-1", "o-2"})}};
    c["son"] = Json::array({Json{{"zaman", "2025-03-07T09:05:00Z"}, {"ogrenci", ogrenci("o-2", "12", "ALİ")}},
                            Json{{"zaman", "2025-03-07T12:01:00"}, {"ogrenci", ogrenci("o-1", "7", "AYŞE NUR")}}});
    return c;
}

QList<Ogrenci> ogrenciler(const Json &liste)
{
    QList<Ogrenci> s;
    for (const Json &o : liste)
        s.append(Ogrenci::json(o));
    return s;
}

} // namespace

class TstYemekServis : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void yemekBugunOkunur()
    {
        const YemekBugun b = YemekBugun::json(yemekCevabi());
        QCOMPARE(b.listeSayisi, 40);
        QCOMPARE(b.yiyenler, (QSet<QString>{"o-1", "o-2"}));
        QCOMPARE(b.son.size(), 2);
        // A zoned time is shown in the computer's own time.
        QCOMPARE(b.son[0].zaman, QDateTime(QDate(2025, 3, 7), QTime(9, 5), Qt::UTC).toLocalTime());
        QCOMPARE(b.son[0].zaman.timeSpec(), Qt::LocalTime);
        // A time without a zone is taken as local already, so 12:01 stays 12:01 on a computer in
        // any time zone.
        QCOMPARE(b.son[1].zaman.time(), QTime(12, 1));
        QCOMPARE(b.son[1].ogrenci.tamAd(), QStringLiteral("AYŞE NUR KAYA"));
    }

    void yemekBugunBozuk_data()
    {
        // The path is a JSON pointer into the sound answer. An empty value removes that member;
        // other values are parsed as JSON, so a text needs its own quotes: "40" in quotes is a
        // string, while 4.5 is a number.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("deger");
        QTest::newRow("bugün yok") << "/bugun" << "";
        QTest::newRow("sayı metin") << "/liste_sayisi" << R"("40")";
        QTest::newRow("sayı kesirli") << "/liste_sayisi" << "4.5";
        QTest::newRow("yiyenler yok") << "/yiyenler" << "";
        QTest::newRow("yiyen sayı") << "/yiyenler/0" << "1";
        QTest::newRow("son yok") << "/son" << "";
        QTest::newRow("son zaman bozuk") << "/son/0/zaman" << R"("dokuzu beş geçe")";
        QTest::newRow("son öğrencisiz") << "/son/1/ogrenci" << "null";
        QTest::newRow("son öğrenci numarasız") << "/son/1/ogrenci/numara" << "";
    }
    void yemekBugunBozuk()
    {
        QFETCH(QString, yol);
        QFETCH(QString, deger);
        Json c = yemekCevabi();
        const Json::json_pointer p(yol.toStdString());
        if (deger.isEmpty())
            c[p.parent_pointer()].erase(p.back());
        else
            c[p] = Json::parse(deger.toStdString());
        // The JSON library's own exceptions do not derive from std::runtime_error, so one that
        // escapes from the reader fails this check.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, YemekBugun::json(c));
    }

    void yemekOzeti_data()
    {
        QTest::addColumn<int>("yiyen");
        QTest::addColumn<int>("liste");
        QTest::addColumn<int>("bekleyen");
        QTest::addColumn<int>("yuzde");
        QTest::addColumn<double>("oran");
        QTest::newRow("boş liste") << 0 << 0 << 0 << 0 << 0.0;
        // 1 of 8 is 12.5 percent, and a half is rounded up to 13, while the ratio stays exact at
        // 0.125.
        QTest::newRow("yarım yukarı") << 1 << 8 << 7 << 13 << 0.125;
        QTest::newRow("kırk iki") << 21 << 50 << 29 << 42 << 0.42;
        // More eaters than listed students must not give a negative remainder or a ratio above
        // one: 10 - 12 becomes 0 and 12 / 10 becomes 1.0.
        QTest::newRow("listeden çok") << 12 << 10 << 0 << 100 << 1.0;
        // With an empty list there is nothing to divide by, so the ratio and percentage are 0 even
        // though three have eaten.
        QTest::newRow("liste yok yiyen var") << 3 << 0 << 0 << 0 << 0.0;
    }
    void yemekOzeti()
    {
        QFETCH(int, yiyen);
        QFETCH(int, liste);
        QFETCH(int, bekleyen);
        QFETCH(int, yuzde);
        QFETCH(double, oran);
        const YemekOzetSayilari s = YemekOzetSayilari::hesapla(yiyen, liste);
        QCOMPARE(s.bekleyen, bekleyen);
        QCOMPARE(s.yuzde, yuzde);
        QCOMPARE(s.oran, oran);
    }

    void basHarfler_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("harfler");
        // Only the first two words give a letter, and the double space does not count as an empty
        // word between them.
        QTest::newRow("üç sözcük") << "ÇAĞRI  NUR ASLAN" << "ÇN";
        QTest::newRow("tek") << " İPEK " << "İ";
        QTest::newRow("boş") << "" << "";
    }
    void basHarfler()
    {
        QFETCH(QString, ad);
        QFETCH(QString, harfler);
        QCOMPARE(yemek_yoklamasi::basHarfler(ad), harfler);
    }

    void servisGunuOkunur()
    {
        // The flag is the text "true" and not a boolean. It is read as false instead of raising an
        // error, so a day is editable only on a real true; the evening mark below is treated the
        // same way.
        Json c{{"bugun", "2025-03-07"}, {"tarih", "2025-03-06"}, {"duzenlenebilir", "true"}};
        c["ogrenciler"] = Json::array({ogrenci("o-1", "12", "ALİ"), ogrenci("o-2", "13", "CAN")});
        c["ogrenciler"][0]["sabah"] = true;
        c["ogrenciler"][0]["aksam"] = "true";
        c["ogrenciler"][1]["aksam"] = true;
        const ServisGunu g = ServisGunu::json(c);
        QVERIFY(!g.duzenlenebilir);
        // The fields stand as evening, then morning: the first student has only a valid morning
        // mark, the second only an evening one. A mark that is absent reads as false.
        QCOMPARE(g.isaretler.value("o-1"), (ServisIsareti{false, true}));
        QCOMPARE(g.isaretler.value("o-2"), (ServisIsareti{true, false}));
        for (const char *k : {"bugun", "tarih", "ogrenciler"}) {
            Json eksik = c;
            eksik.erase(k);
            QVERIFY_THROWS_EXCEPTION(TurHatasi, ServisGunu::json(eksik));
        }
        // A numeric id is refused, not turned into text. This spoils the shared answer, so it has
        // to come after the checks that copy it.
        c["ogrenciler"][1]["id"] = 2;
        QVERIFY_THROWS_EXCEPTION(TurHatasi, ServisGunu::json(c));
    }

    void koyGruplari()
    {
        const QList<Ogrenci> liste = ogrenciler(Json::array(
            {ogrenci("o-1", "1", "A", "Çamlık"), ogrenci("o-2", "2", "B", ""), ogrenci("o-3", "3", "C", "Cevizli"),
             ogrenci("o-4", "4", "D", "Çamlık"), ogrenci("o-5", "5", "E", "Ilıca")}));
        using servis_yoklamasi::KoyGrubu;
        // Folded keys as plain texts: "camlik" before "cevizli" before "ilica".
        QCOMPARE(servis_yoklamasi::koyGruplari(liste),
                 (QList<KoyGrubu>{{"Çamlık", 2}, {"Cevizli", 1}, {"Ilıca", 1}, {"", 1}}));
        // One named village leaves nothing to choose, so the picker is hidden. A group without a
        // village makes it visible even when it is the only group.
        QVERIFY(!servis_yoklamasi::koySecimiGorunur({{"Çamlık", 4}}));
        QVERIFY(servis_yoklamasi::koySecimiGorunur({{"", 4}}));
        QVERIFY(servis_yoklamasi::koySecimiGorunur({{"Çamlık", 1}, {"", 1}}));
        QVERIFY(!servis_yoklamasi::koySecimiGorunur({}));
    }

    void suzulmus_data()
    {
        QTest::addColumn<QString>("koy");
        QTest::addColumn<bool>("tumu");
        QTest::addColumn<QString>("arama");
        // The expected values are positions in the student list built in suzulmus(), not ids or
        // numbers, so reordering that list changes the rows here.
        QTest::addColumn<QList<qsizetype>>("beklenen");
        QTest::newRow("hepsi") << "" << true << "" << QList<qsizetype>{0, 1, 2, 3};
        QTest::newRow("köysüz") << "" << false << "" << QList<qsizetype>{1};
        QTest::newRow("köy") << "Çamlık" << false << "" << QList<qsizetype>{0, 3};
        // 12 begins a number or stands in a name.
        QTest::newRow("numara ya da ad") << "" << true << "12" << QList<qsizetype>{0, 2};
        QTest::newRow("türkçe katlama") << "" << true << "şahin" << QList<qsizetype>{3};
        // Both conditions must hold: "12" alone finds positions 0 and 2, and the village leaves
        // only 0.
        QTest::newRow("köy ve arama") << "Çamlık" << false << "12" << QList<qsizetype>{0};
    }
    void suzulmus()
    {
        QFETCH(QString, koy);
        QFETCH(bool, tumu);
        QFETCH(QString, arama);
        QFETCH(QList<qsizetype>, beklenen);
        Json l = Json::array({ogrenci("o-1", "120", "ALİ", "Çamlık"), ogrenci("o-2", "7", "CAN"),
                              ogrenci("o-3", "31", "DENİZ 12", "Cevizli"), ogrenci("o-4", "9", "ŞAHİN", "Çamlık")});
        const OgrenciAramasi a(ogrenciler(l));
        // No value means every village, while an empty text picks students without one. The
        // separate flag is needed because both rows carry an empty village text.
        const servis_yoklamasi::KoySuzgeci suzgec = tumu ? std::nullopt : std::optional(koy);
        QCOMPARE(servis_yoklamasi::suzulmus(a, suzgec, arama), beklenen);
    }

    void sayim()
    {
        const QList<Ogrenci> liste =
            ogrenciler(Json::array({ogrenci("o-1", "1", "A"), ogrenci("o-2", "2", "B"), ogrenci("o-3", "3", "C")}));
        // The student "o-2" has no mark and "o-9" is not in the list. The totals read students,
        // morning, evening, the reverse of the mark's own field order: 3 students, 2 mornings from
        // "o-1" and "o-3", 1 evening from "o-1". Counting "o-9" would give 3 and 2.
        const QHash<QString, ServisIsareti> isaretler{{"o-1", {true, true}}, {"o-3", {false, true}}, {"o-9", {true, true}}};
        QCOMPARE(servis_yoklamasi::say(liste, isaretler), (servis_yoklamasi::Sayilar{3, 2, 1}));
        QCOMPARE(servis_yoklamasi::say({}, isaretler), (servis_yoklamasi::Sayilar{}));
        QCOMPARE(servis_yoklamasi::suzgecEtiketi(std::nullopt), QStringLiteral("Tüm köyler"));
        QCOMPARE(servis_yoklamasi::suzgecEtiketi(QString()), QStringLiteral("Köyü girilmemiş"));
    }
};

KAVROLA_TEST_GUISIZ(TstYemekServis)
#include "tst_yemek_servis.moc"
