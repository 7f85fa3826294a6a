/*
 * Checks how rows from a spreadsheet become a student list: finding the header, mapping its
 * columns, cleaning the cells and counting the rows left out. Tables are written as texts with "|"
 * between cells, and the helpers turn them into raw rows. ExcelSutunlari::basliktan() reads a
 * single header row, while satirlardanOku() handles a whole table, including titles above the
 * header, repeated headers and class headings between blocks. Columns can also be given by hand,
 * and then the first row is read as data.
 */
#include "cekirdek/tablolar/excel_okuma.h"
#include "test_kaydi.h"

#include <QTest>

using excel_okuma::satirlardanOku;

namespace {

QStringList satir(const QString &metin)
{
    // Empty cells are kept, so a cell's place in the list is its column number: "| Adı | Soyadı"
    // has an empty column 0 and the name in column 1.
    QStringList hucreler = metin.split(QLatin1Char('|'));
    for (QString &h : hucreler)
        h = h.trimmed();
    return hucreler;
}

HamSatirlar tablo(std::initializer_list<const char *> satirlar)
{
    HamSatirlar sonuc;
    for (const char *s : satirlar)
        sonuc.append(satir(QString::fromUtf8(s)));
    return sonuc;
}

} // namespace

class TstBaslik : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numaraSutunu_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<int>("numara"); // -1: no header
        // The student number wins over the row counter although the counter comes first, so the
        // result is column 1 and not 0.
        QTest::newRow("okul no sıra nodan önce gelir") << "S.No | Okul No | Adı | Soyadı | Cinsiyeti" << 1;
        // A row is a header only if it has both a student number and a student name. Row counters,
        // identity numbers and phone numbers do not count as the first, nor a father's or
        // guardian's name as the second.
        QTest::newRow("S.No") << "S.No | Adı" << -1;
        QTest::newRow("Sıra No") << "Sıra No | Adı" << -1;
        QTest::newRow("T.C. Kimlik No") << "T.C. Kimlik No | Adı" << -1;
        QTest::newRow("TC No") << "TC No | Adı" << -1;
        QTest::newRow("Telefon No") << "Telefon No | Adı" << -1;
        QTest::newRow("Öğrenci No") << "Öğrenci No | Adı" << 0;
        QTest::newRow("Numara") << "Numara | Adı" << 0;
        QTest::newRow("No") << "No | Adı" << 0;
        QTest::newRow("kimlikten sonra okul no") << "TC Kimlik No | Ad Soyad | Okul Numarası" << 2;
        QTest::newRow("baba adı ad değil") << "No | Baba Adı" << -1;
        QTest::newRow("veli adı ad değil") << "No | Veli Adı" << -1;
    }
    void numaraSutunu()
    {
        QFETCH(QString, baslik);
        QFETCH(int, numara);
        const auto s = ExcelSutunlari::basliktan(satir(baslik));
        // The column is compared only when a header was found; for the -1 rows this line is the
        // whole test.
        QCOMPARE(s.has_value(), numara >= 0);
        if (s)
            QCOMPARE(s->numara, numara);
    }

    void sadeAnahtar_data()
    {
        QTest::addColumn<QString>("hucre");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("Öğrenci No") << "Öğrenci No" << "ogrenci no";
        QTest::newRow("S.No") << "S.No" << "s no";
        // Punctuation turns into a blank, runs of blanks shrink to one, and Turkish letters become
        // plain lower-case ones. A cell with nothing but punctuation gives an empty key.
        QTest::newRow("Adı-Soyadı") << "Adı-Soyadı" << "adi soyadi";
        QTest::newRow("boş") << " - " << "";
    }
    void sadeAnahtar()
    {
        QFETCH(QString, hucre);
        QFETCH(QString, anahtar);
        QCOMPARE(ExcelSutunlari::sade(hucre), anahtar);
    }

    void tekSutundakiAdSoyadBolunur()
    {
        // The last word becomes the surname and the words before it the first name, so "AA BB CC"
        // gives "AA BB" and "CC". A single word is a first name with an empty surname.
        const auto liste = satirlardanOku(tablo({"No | Adı Soyadı", "1 | AA BB CC", "2 | AA", "3 | Ali  Veli "}));
        QVERIFY(liste.adSoyadVar);
        QCOMPARE(liste.ogrenciler.size(), 3);
        QCOMPARE(liste.ogrenciler[0].ad, QStringLiteral("AA BB"));
        QCOMPARE(liste.ogrenciler[0].soyad, QStringLiteral("CC"));
        QCOMPARE(liste.ogrenciler[1].ad, QStringLiteral("AA"));
        QCOMPARE(liste.ogrenciler[1].soyad, QString());
        QCOMPARE(liste.ogrenciler[2].soyad, QStringLiteral("Veli"));
        // A name column without a surname column is taken to hold the full name, so it is set as
        // adSoyad and ad stays empty.
        const auto yalnizAd = ExcelSutunlari::basliktan(satir(QStringLiteral("No | Adı")));
        QVERIFY(yalnizAd && yalnizAd->adSoyad == 1 && !yalnizAd->ad);
    }

    void ozet_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("ozet");
        // The summary names what was understood, not the header's own words: a lone "Ad" is
        // reported as "Ad Soyad".
        QTest::newRow("ad soyad") << "Okul No | Ad" << "No, Ad Soyad";
        QTest::newRow("ayrı sütunlar") << "Okul No | Adı | Soyadı | Sınıfı | Şube" << "No, Ad, Soyad, Sınıf, Şube";
        QTest::newRow("hepsi") << "No | Adı | Soyadı | Sınıf | Şube | Dal | Köy | Oda No | Pansiyon Durumu | "
                                  "Kurum İçi/Dışı | Okulu | Cinsiyet"
                               << "No, Ad, Soyad, Sınıf, Şube, Dal (şubesi boşsa), Köy/Mahalle, Oda, "
                                  "Pansiyon durumu, Kurum içi / dışı, Okulu, Cinsiyet";
    }
    void ozet()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, ozet);
        const auto s = ExcelSutunlari::basliktan(satir(baslik));
        QVERIFY(s);
        QCOMPARE(s->ozet(), ozet);
    }

    void ikiSatirlikBaslik()
    {
        // Neither of the two header rows has both a number and a name, so they count as a header
        // only when laid over each other: column 0 from the lower one, columns 1 and 2 from the
        // upper. The title row above is not counted as skipped.
        const auto liste = satirlardanOku(tablo({"Liste", "| Adı | Soyadı", "Okul No | |", "7 | Ali | Kaya"}));
        QVERIFY(liste.baslikVar);
        QCOMPARE(liste.ogrenciler.size(), 1);
        QCOMPARE(liste.ogrenciler[0].numara, QStringLiteral("7"));
        QCOMPARE(liste.ogrenciler[0].soyad, QStringLiteral("Kaya"));
        QCOMPARE(liste.atlanan, 0);
    }

    void basliksizSabitSira()
    {
        // Without a header the order is number, name, surname, class, village, and the first row
        // is not taken as a student, so only the second one remains. Its "10/b" is rewritten as
        // "10-B".
        const HamSatirlar satirlar = tablo({"1 | Ali | Kaya | 9a | Köy", "2 | Ayşe | Su | 10/b | Merkez"});
        const auto liste = satirlardanOku(satirlar);
        QVERIFY(!liste.baslikVar);
        QCOMPARE(liste.ogrenciler.size(), 1);
        QCOMPARE(liste.ogrenciler[0].sinif, QStringLiteral("10-B"));
        QCOMPARE(liste.ogrenciler[0].koy, QStringLiteral("Merkez"));
        QVERIFY(liste.koyVar);

        ExcelSutunlari elle;
        elle.numara = 0;
        elle.ad = 1;
        elle.soyad = 2;
        elle.sinif = 3;
        // Columns given by hand count as a header, so reading starts with the first row and both
        // students are found.
        const auto elleListe = satirlardanOku(satirlar, elle);
        QVERIFY(elleListe.baslikVar);
        QCOMPARE(elleListe.ogrenciler.size(), 2);
        QCOMPARE(elleListe.ogrenciler[0].sinif, QStringLiteral("9-A"));
    }

    void sinifMetni_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("sube");
        QTest::addColumn<QString>("dal");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("sınıf ve şube") << "9" << "A" << "" << "9-A";
        // A section cell that already holds a full class replaces the class cell: "10" with "9-A"
        // gives "9-A", not "10-9-A".
        QTest::newRow("şube tam sınıf") << "10" << "9-A" << "" << "9-A";
        QTest::newRow("şube hazırlık") << "10" << "Hazırlık B" << "" << "HAZIRLIK-B";
        QTest::newRow("sınıfsız şube") << "" << "A" << "" << "A";
        // The branch is used when the section is empty, and is put in capitals by Turkish rules,
        // where i becomes İ.
        QTest::newRow("dal") << "10" << "" << "Bilişim" << "10 BİLİŞİM";
        QTest::newRow("ondalık sınıf") << "9.0" << "" << "" << "9";
    }
    void sinifMetni()
    {
        QFETCH(QString, sinif);
        QFETCH(QString, sube);
        QFETCH(QString, dal);
        QFETCH(QString, beklenen);
        // The data row is built cell by cell, so the values under test reach the reader as they
        // are, without the splitting and trimming of satir().
        HamSatirlar satirlar{satir(QStringLiteral("Okul No | Adı | Soyadı | Sınıfı | Şube | Dal")),
                             {QStringLiteral("1"), QStringLiteral("Ali"), QStringLiteral("Kaya"), sinif, sube, dal}};
        const auto liste = satirlardanOku(satirlar);
        QCOMPARE(liste.ogrenciler.size(), 1);
        QCOMPARE(liste.ogrenciler[0].sinif, beklenen);
    }

    void numaraMetni()
    {
        // A number stored as a decimal loses its zero fraction, "145.0" to "145", but the value
        // remains text, so the leading zero of "0123" is kept.
        const auto liste = satirlardanOku(tablo({"No | Adı Soyadı | Oda", "145.0 | Ali Kaya | 12.00", "0123 | Su Ak |"}));
        QCOMPARE(liste.ogrenciler[0].numara, QStringLiteral("145"));
        QCOMPARE(liste.ogrenciler[0].oda, QStringLiteral("12"));
        QCOMPARE(liste.ogrenciler[1].numara, QStringLiteral("0123"));
    }

    void eOkulSinifBasliklari()
    {
        // A class heading applies to the students below it until the next heading: 101 and 102 get
        // 9-A, 201 gets 9-B. Titles, class headings and the repeated column header are not
        // students and are not counted as skipped either.
        const auto liste = satirlardanOku(tablo({
            "T.C. Milli Eğitim Bakanlığı",
            "9. Sınıf / A Şubesi",
            "S.No | Okul No | Adı | Soyadı",
            "1 | 101 | Ali | Kaya",
            "2 | 102 | Can | Ak",
            "9. Sınıf / B Şubesi",
            "S.No | Okul No | Adı | Soyadı",
            "1 | 201 | Ece | Su",
        }));
        QCOMPARE(liste.ogrenciler.size(), 3);
        QCOMPARE(liste.ogrenciler[0].sinif, QStringLiteral("9-A"));
        QCOMPARE(liste.ogrenciler[1].sinif, QStringLiteral("9-A"));
        QCOMPARE(liste.ogrenciler[2].sinif, QStringLiteral("9-B"));
        QVERIFY(liste.sinifBasliktan);
        QVERIFY(liste.ozet.endsWith(QStringLiteral(" (sınıf, liste başlıklarından)")));
        QCOMPARE(liste.atlanan, 0);
    }

    void sinifSutunuKayar()
    {
        // The cells under the class heading hold E and K while the classes stand one column to the
        // right under an empty heading. The class is then read from there, and the column under
        // the heading is used for gender.
        const auto kayan = satirlardanOku(tablo({"Okul No | Adı Soyadı | Sınıfı | |", "145 | AA BB | E | 9-A |",
                                                 "146 | CC DD | K | 10-B |"}));
        QCOMPARE(kayan.ogrenciler.size(), 2);
        QCOMPARE(kayan.ogrenciler[0].sinif, QStringLiteral("9-A"));
        QCOMPARE(kayan.ogrenciler[0].cinsiyet, QStringLiteral("E"));
        QCOMPARE(kayan.ogrenciler[1].cinsiyet, QStringLiteral("K"));
        QVERIFY(kayan.ozet.contains(QStringLiteral("Cinsiyet")));

        // Here the cells under the heading are classes themselves, so nothing shifts, although the
        // next column also looks like one. Even the bare "Hazırlık" is kept over the "9-B" beside
        // it.
        const auto yerinde = satirlardanOku(tablo({"Okul No | Adı Soyadı | Sınıfı | |", "145 | AA BB | 9-A | 10-C |",
                                                   "146 | CC DD | 10 | 10-C |", "147 | EE FF | Hazırlık | 9-B |"}));
        QCOMPARE(yerinde.ogrenciler[0].sinif, QStringLiteral("9-A"));
        QCOMPARE(yerinde.ogrenciler[2].sinif, QStringLiteral("HAZIRLIK"));
    }

    void tekrarlananBaslikYeniSutunlarla()
    {
        // The second header replaces the column map for the rows after it. With the old map, "Ece"
        // would be read as the number and "2" as the surname.
        const auto liste = satirlardanOku(tablo({"No | Adı | Soyadı", "1 | Ali | Kaya", "Adı | Soyadı | No",
                                                 "Ece | Su | 2"}));
        QCOMPARE(liste.atlanan, 0);
        QCOMPARE(liste.ogrenciler.size(), 2);
        QCOMPARE(liste.ogrenciler[1].numara, QStringLiteral("2"));
        QCOMPARE(liste.ogrenciler[1].ad, QStringLiteral("Ece"));
    }

    void atlananSatirlar()
    {
        // The number need not be digits, so "abc" is accepted. Rows with neither a number nor a
        // letter in the name are dropped without being counted: " | 123", " | " and the empty row.
        const auto liste = satirlardanOku(tablo({"No | Adı Soyadı", "12 34 | Ali Kaya", "abc | Ece Su", " | 123",
                                                 " | ", "", "5 | 42"}));
        QCOMPARE(liste.ogrenciler.size(), 1);
        QCOMPARE(liste.ogrenciler[0].numara, QStringLiteral("abc"));
        // "12 34" has a blank; "5 | 42" has a number but no letter in the name.
        QCOMPARE(liste.atlanan, 2);

        ExcelSutunlari elle;
        // No number column is set, so no row can become a student. "abc | Ece Su" has a name and
        // is counted as skipped; "7 | 9" has no letter in its name cell and is not.
        elle.adSoyad = 1;
        const auto elleListe = satirlardanOku(tablo({"abc | Ece Su", "7 | 9"}), elle);
        QCOMPARE(elleListe.ogrenciler.size(), 0);
        QCOMPARE(elleListe.atlanan, 1);
    }

    void kurumDisiBaslikUstunden()
    {
        // The words in the title above the header mark the students below as coming from another
        // school, and the "Okulu" column gives that school's name.
        const auto liste = satirlardanOku(tablo({"Yatılı Öğrenci Bilgileri (Kurum Dışı)", "No | Adı Soyadı | Okulu",
                                                 "1 | Ali Kaya | Fen Lisesi"}));
        QVERIFY(liste.ogrenciler[0].kurumDisi);
        QCOMPARE(liste.ogrenciler[0].kurum, QStringLiteral("Fen Lisesi"));

        // With a column of its own the cell decides over the title: the first student is inside
        // although the title says outside. Letter case in the cell does not matter.
        const auto sutunlu = satirlardanOku(tablo({"Kurum Dışı", "No | Adı Soyadı | Kurum İçi/Dışı",
                                                   "1 | Ali Kaya | Kurum İçi", "2 | Ece Su | KURUM DIŞI"}));
        QVERIFY(!sutunlu.ogrenciler[0].kurumDisi);
        QVERIFY(sutunlu.ogrenciler[1].kurumDisi);
    }

    void birlesikDegerSagdanAlinir()
    {
        // The name cell is empty, so the value is taken from the next column, which has an empty
        // heading. The search must not reach the class column: in the second row "9-B" would
        // otherwise pass for a name, as it contains a letter.
        const auto liste = satirlardanOku(tablo({"No | Adı Soyadı | | Sınıf", "5 | | Ali Kaya | 9-A", "6 | | | 9-B"}));
        QCOMPARE(liste.ogrenciler.size(), 1);
        QCOMPARE(liste.ogrenciler[0].ad, QStringLiteral("Ali"));
        // A number with no name is counted as skipped.
        QCOMPARE(liste.atlanan, 1);
    }

    void bosTablo()
    {
        // A table with no rows is a valid input: it gives an empty result with no header and no
        // summary, not an error.
        const auto liste = satirlardanOku({});
        QVERIFY(liste.ogrenciler.isEmpty());
        QVERIFY(!liste.baslikVar);
        QVERIFY(liste.ozet.isEmpty());
        QVERIFY(liste.hamSatirlar.isEmpty());
    }
};

KAVROLA_TEST_GUISIZ(TstBaslik)
#include "tst_baslik.moc"
