/*
 * Checks the texts and filters around the student list: the filter pills with their counts, who
 * each filter shows, the chips on a row, and the wording for deleting, graduating, moving up a
 * class and emptying a list. Students are read from short JSON texts and handed straight to the
 * functions of ogrenci_listesi and ogrenci_islemleri, so no server takes part. Expected texts are
 * mostly compared whole, which makes wording, order and separators part of the contract. Answers
 * of the wrong shape are expected to throw TurHatasi where a whole answer is read.
 */
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ogrenciler/ogrenci_islemleri.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "test_kaydi.h"
#include "yardimci_ogrenci.h"

#include <QTest>

using ogrenci_listesi::Cip;
using ogrenci_listesi::CipTuru;
using ogrenci_listesi::Hap;

namespace {

// sunulanListeler takes a pointer, so callers keep the returned school in a named variable; the
// address of a temporary cannot be taken.
OkulBilgisi okul(QStringList moduller)
{
    OkulBilgisi o;
    o.moduller = std::move(moduller);
    return o;
}

// Two at school (one of another school, one on the dining list), one graduate.
QList<Ogrenci> ornekler()
{
    // The ids are single letters so that a filter's result can be written as one short string,
    // such as "ab".
    return {ogrenciOku(R"({"id": "a", "numara": "1", "ad": "A", "kilik_kiyafet": true, "yemekhane": true})"),
            ogrenciOku(R"({"id": "b", "numara": "2", "ad": "B", "birim": "Kurum Dışı", "pansiyon": true})"),
            ogrenciOku(R"({"id": "c", "numara": "3", "ad": "C", "mezun_tarihi": "2025-06-20"})")};
}

} // namespace

class TstOgrenciListesi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void haplar()
    {
        // Of the three students, c has graduated, which leaves 2 under "tumu". Student a is on the
        // dining list and b on the boarding list, but neither module is on, so those pills are
        // missing despite having students.
        const OkulBilgisi modulsuz = okul({"kilik_kiyafet"});
        QCOMPARE(ogrenci_listesi::haplar(ornekler(), Ogrenci::sunulanListeler(&modulsuz)),
                 (QList<Hap>{{"tumu", "Tümü (2)"},
                             {"kilik_kiyafet", "Genel öğrenci (1)"},
                             {"kurum_disi", "Kurum dışı (1)"},
                             {"mezun", "Mezunlar (1)"}}));
        // Neither group appears without such students.
        const OkulBilgisi tam = okul({"kilik_kiyafet", "yemekhane", "pansiyon"});
        // Only student a is left. An offered list keeps its pill at zero, "Pansiyon (0)", while
        // the outside and graduate pills go away when empty.
        QCOMPARE(ogrenci_listesi::haplar(ornekler().mid(0, 1), Ogrenci::sunulanListeler(&tam)),
                 (QList<Hap>{{"tumu", "Tümü (1)"},
                             {"kilik_kiyafet", "Genel öğrenci (1)"},
                             {"yemekhane", "Yemekhane (1)"},
                             {"pansiyon", "Pansiyon (0)"}}));
    }

    void suzgecler_data()
    {
        QTest::addColumn<QString>("suzgec");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tümü mezunsuz") << "tumu" << "ab";
        QTest::newRow("kurum dışı") << "kurum_disi" << "b";
        QTest::newRow("mezun") << "mezun" << "c";
        // The filter goes by the student's own membership; no module information is passed to it.
        QTest::newRow("liste") << "pansiyon" << "b";
        // An unknown filter shows nobody; it does not fall back to everyone.
        QTest::newRow("bilinmeyen") << "yok" << "";
    }
    void suzgecler()
    {
        QFETCH(QString, suzgec);
        QFETCH(QString, beklenen);
        // gorunen gives positions in arama.ogrenciler(), not students, so each is turned back into
        // an id. Joining the ids checks their order as well as who is in.
        const OgrenciAramasi arama(ornekler());
        QString bulunan;
        for (qsizetype i : ogrenci_listesi::gorunen(arama, suzgec, QString()))
            bulunan += arama.ogrenciler()[i].id;
        QCOMPARE(bulunan, beklenen);
    }

    // A number given as 12 instead of "12" is refused, not converted, and so is an answer without
    // "ogrenciler". An empty array is a valid answer with no students.
    void okumaHatasi()
    {
        QVERIFY_THROWS_EXCEPTION(TurHatasi, ogrenci_listesi::oku(Json::parse(R"({"ogrenciler": [{"id": "a", "numara": 12, "ad": "X"}]})")));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, ogrenci_listesi::oku(Json::parse(R"({"liste": []})")));
        QCOMPARE(ogrenci_listesi::oku(Json::parse(R"({"ogrenciler": []})")).size(), 0);
    }

    // Only a date in the dashed form is turned round; other text comes back unchanged, so an odd
    // stored value still shows.
    void tarihMetni()
    {
        QCOMPARE(ogrenci_listesi::tarihMetni(QStringLiteral("2025-06-20")), QStringLiteral("20.06.2025"));
        QCOMPARE(ogrenci_listesi::tarihMetni(QStringLiteral("20250620")), QStringLiteral("20250620"));
    }

    void satirAyrintisi()
    {
        const OkulBilgisi modulsuz = okul({"kilik_kiyafet"});
        const OkulBilgisi tam = okul({"kilik_kiyafet", "yemekhane", "tasimali", "pansiyon"});
        // The class is stored as "9a" but shown as "9-A"; the outside student's "10/b" below
        // becomes "10-B" in the same way.
        const Ogrenci yemekli = ogrenciOku(R"({"id": "a", "numara": "1", "ad": "A", "sinif": "9a", "kilik_kiyafet": true,
            "yemekhane": true, "tasimali": true, "koy": "Merkez", "pansiyon": true})");
        // A list whose module is off shows no chip.
        QCOMPARE(ogrenci_listesi::satirAyrintisi(yemekli, Ogrenci::sunulanListeler(&modulsuz)).cipler,
                 (QList<Cip>{{"Kıyafet", CipTuru::kiyafet}}));
        const ogrenci_listesi::SatirAyrintisi a = ogrenci_listesi::satirAyrintisi(yemekli, Ogrenci::sunulanListeler(&tam));
        QCOMPARE(a.metinler, QStringList{"9-A"});
        // The order of the chips is fixed, and the service chip carries the village after the dot.
        QCOMPARE(a.cipler, (QList<Cip>{{"Kıyafet", CipTuru::kiyafet},
                                       {"Yemek", CipTuru::yemek},
                                       {"Servis • Merkez", CipTuru::servis},
                                       {"Pansiyon", CipTuru::pansiyon}}));

        const Ogrenci disari = ogrenciOku(R"({"id": "b", "numara": "2", "ad": "B", "birim": "Kurum Dışı", "sinif": "10/b",
            "kurum": "Fen Lisesi"})");
        const ogrenci_listesi::SatirAyrintisi d = ogrenci_listesi::satirAyrintisi(disari, Ogrenci::sunulanListeler(&tam));
        QCOMPARE(d.metinler, QStringList{"10-B"});
        // For an outside student the chip names the school they come from.
        QCOMPARE(d.cipler, (QList<Cip>{{"Kurum dışı • Fen Lisesi", CipTuru::kurumDisi}}));
        // The graduation chip does not depend on the offered lists: it appears even when none are
        // passed.
        QCOMPARE(ogrenci_listesi::satirAyrintisi(ornekler()[2], {}).cipler,
                 (QList<Cip>{{"Mezun • 20.06.2025", CipTuru::mezun}}));
    }

    // --- Operation texts

    void birlikteSilinecekler_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("kayıtsız") << R"({})" << QStringList{};
        // A count of zero and a missing count are treated alike: neither gives a line.
        QTest::newRow("sıfırlar ve eksikler") << R"({"kiyafet_ihlali": 0, "yemek_yoklamasi": 4})"
                                               << QStringList{"4 günlük yemek yoklaması"};
        // Text, fractions and null are skipped without an error, so one odd count does not hide
        // the others; only the whole number 1 gives a line.
        QTest::newRow("tam sayı olmayanlar") << R"({"kiyafet_ihlali": "3", "servis_yoklamasi": 2.5, "mesem_yoklamasi": null,
                                                    "pansiyon_yoklamasi": 1})"
                                              << QStringList{"1 pansiyon yoklama işareti"};
        // The order is the function's own: the dress violations come first although the answer
        // names them second.
        QTest::newRow("sıra") << R"({"mesem_yoklamasi": 1, "kiyafet_ihlali": 2})"
                              << QStringList{"2 kılık kıyafet ihlali", "1 MESEM devamsızlık kaydı"};
    }
    void birlikteSilinecekler()
    {
        QFETCH(QString, cevap);
        QFETCH(QStringList, beklenen);
        QCOMPARE(ogrenci_islemleri::birlikteSilinecekler(Json::parse(cevap.toStdString())), beklenen);
    }

    void silmeMetinleri()
    {
        const Ogrenci sinifsiz = ogrenciOku(R"({"id": "a", "numara": " 145 ", "ad": "Ayşe", "soyad": "Kaya"})");
        // The stored number is shown exactly as it is, blanks included, hence the double space
        // after "No".
        QCOMPARE(ogrenci_islemleri::silmeMetni(sinifsiz),
                 QStringLiteral("Ayşe Kaya (No  145 ) bütün listelerden ve sistemden silinecek."));
        QCOMPARE(ogrenci_islemleri::birlikteSilinecekMetni({}), QStringLiteral("Bu öğrenciye ait kayıt yok."));
        QCOMPARE(ogrenci_islemleri::birlikteSilinecekMetni({"1 a", "2 b"}),
                 QStringLiteral("Birlikte silinecek kayıtlar: 1 a, 2 b."));
        // The stored number's own blanks do not stand in the way.
        QVERIFY(ogrenci_islemleri::numaraOnaylar(QStringLiteral("145"), sinifsiz));
        QVERIFY(ogrenci_islemleri::numaraOnaylar(QStringLiteral("  145"), sinifsiz));
        // The whole number has to match: neither a longer one (1455) nor its beginning (14)
        // confirms the deletion.
        QVERIFY(!ogrenci_islemleri::numaraOnaylar(QStringLiteral("1455"), sinifsiz));
        QVERIFY(!ogrenci_islemleri::numaraOnaylar(QStringLiteral("14"), sinifsiz));
    }

    void mezunMetinleri()
    {
        const Ogrenci o = ogrenciOku(R"({"id": "a", "numara": "7", "ad": "Ali", "mezun_tarihi": "2025-06-20"})");
        // Only the beginning is fixed, up to the blank line; what follows may change without
        // breaking the test. A missing class is put into words instead of leaving a gap.
        QVERIFY(ogrenci_islemleri::mezunMetni(o).startsWith(
            QStringLiteral("No 7, sınıfı yok\n20.06.2025 tarihinde mezun oldu; hiçbir listede değil.\n\n")));
        // With no lists to return to, the sentence ends early instead of showing an empty list.
        QCOMPARE(ogrenci_islemleri::mezuniyetGeriAlindi(o, Json::parse(R"({"listeler": []})")),
                 QStringLiteral("Ali yeniden öğrenci."));
        // A known list key is replaced by its display name; an unknown one, "xyz", is shown as it
        // came.
        QCOMPARE(ogrenci_islemleri::mezuniyetGeriAlindi(o, Json::parse(R"({"listeler": ["kilik_kiyafet", "xyz"]})")),
                 QStringLiteral("Ali yeniden öğrenci; listeleri: Genel öğrenci, xyz."));
    }

    void sinifAtlatmaOnizlemesi()
    {
        // The five unchanged classes add up to 1+2+3+4+5 = 15 students, but only the first three
        // are named in the text, so the total must come from all of them.
        const auto o = ogrenci_islemleri::SinifAtlatmaOnizlemesi::json(Json::parse(R"({"gecen": 10, "mezun": 2,
            "gecisler": [], "mezunlar": [{"sinif": "12-A", "adet": 2}],
            "degismeyen": [{"sinif": "A", "adet": 1}, {"sinif": "B", "adet": 2}, {"sinif": "C", "adet": 3},
                           {"sinif": "D", "adet": 4}, {"sinif": "E", "adet": 5}]})"));
        QVERIFY(!o.bos());
        QCOMPARE(o.ozet(), QStringLiteral("10 öğrenci bir üst sınıfa geçecek, 2 öğrenci mezun olacak."));
        QCOMPARE(o.mezunSatirlari(), QStringList{"12-A: 2 öğrenci mezun"});
        QCOMPARE(o.degismeyenMetni(), QStringLiteral("Sınıfı anlaşılamayan 15 öğrenci değişmeyecek (A: 1, B: 2, C: 3). "
                                                     "Sınıflarını sonra elle düzeltebilirsiniz."));
        // Missing counts and lists read as zero and empty, so this short answer is a preview with
        // nothing to do.
        QVERIFY(ogrenci_islemleri::SinifAtlatmaOnizlemesi::json(Json::parse(R"({"gecen": 0})")).bos());
        // Leaving a list out is allowed, but an entry that is plain text instead of an object is
        // an error.
        QVERIFY_THROWS_EXCEPTION(TurHatasi, ogrenci_islemleri::SinifAtlatmaOnizlemesi::json(
                                                Json::parse(R"({"gecisler": ["9 → 10"]})")));
    }

    void atlatOnayi_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("onaylar");
        // The beginning of the word is not enough; case and surrounding blanks do not matter, as
        // the rows below show.
        QTest::newRow("ATLA") << "ATLA" << false;
        QTest::newRow("küçük") << "atlat" << true;
        QTest::newRow("boşluklu") << " Atlat " << true;
        QTest::newRow("tam") << "ATLAT" << true;
        QTest::newRow("noktasız ı") << "atlaT" << true;
    }
    void atlatOnayi()
    {
        QFETCH(QString, yazilan);
        QFETCH(bool, onaylar);
        QCOMPARE(ogrenci_islemleri::atlatOnaylar(yazilan), onaylar);
    }

    void bosaltmaMetinleri()
    {
        QCOMPARE(ogrenci_islemleri::bosaltildi(QStringLiteral("kilik_kiyafet"), Json::parse(R"({"cikarilan": 4})")),
                 QStringLiteral("4 öğrenci genel öğrenci listesinden çıkarıldı."));
        // An answer without "cikarilan" reads as 0 and still gives a full sentence.
        QCOMPARE(ogrenci_islemleri::bosaltildi(QStringLiteral("tasimali"), Json::object()),
                 QStringLiteral("0 öğrenci taşımalı listesinden çıkarıldı."));
        // No unit and an empty unit name mean different things: the first stands for all units,
        // the second for the main unit alone. Merging them would widen or narrow what an operation
        // covers.
        QCOMPARE(ogrenci_islemleri::birimEtiketi(std::nullopt), QStringLiteral("Bütün birimler"));
        QCOMPARE(ogrenci_islemleri::birimEtiketi(QString()), QStringLiteral("Ana birim (örgün)"));
        QCOMPARE(ogrenci_islemleri::atlatmaSonucu(Json::parse(R"({"gecen": 3, "mezun": 1})")),
                 QStringLiteral("3 öğrenci bir üst sınıfa geçti, 1 öğrenci mezun oldu. Yanlışsa bugün içinde geri "
                                "alabilirsiniz."));
    }
};

KAVROLA_TEST_GUISIZ(TstOgrenciListesi)
#include "tst_ogrenci_listesi.moc"
