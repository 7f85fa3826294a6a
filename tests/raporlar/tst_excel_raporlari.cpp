/*
 * Builds small workbooks with Tablo and the report functions, reads the bytes back with xlsxOku
 * and compares cells, styles, merges, row heights and page setup with fixed expectations. A test
 * usually fills a table from the top down, since each writing call continues at the row counter
 * satirNo, and then calls bayt() to get the file. Checks go by Excel addresses such as "A5", while
 * satirNo and the column numbers count from zero, so a header written at satirNo 4 is found on row
 * 5. The later tests take whole student lists and the small helpers for file names, numbers,
 * column letters and styles.
 */
#include "cekirdek/ortak/modeller.h"
#include "raporlar/excel_raporlari.h"
#include "test_kaydi.h"
#include "yardimci_xlsx.h"

#include <QTest>

using excel_raporlari::Deger;

// Qt Test runs the private slots by itself; a slot ending in _data only fills the table for the
// slot of the same name, which then runs once per row. The class is defined in a .cpp file, so the
// moc output has to be included at the end or Q_OBJECT would not link.
class TstExcelRaporlari : public QObject
{
    Q_OBJECT

    static Tablo::Secenekler secenek(bool liste, bool tekSayfa, bool yatay)
    {
        Tablo::Secenekler s;
        s.liste = liste;
        s.tekSayfa = tekSayfa;
        s.yatay = yatay;
        return s;
    }

    // The fixed date makes the footer and the date in the signature block predictable; without it
    // those expectations would depend on the day of the run. The default sheet name "Liste" needs
    // no quotes in defined names, which keeps most Print_Titles checks simple.
    static Tablo ornek(Tablo::Secenekler s = secenek(false, false, false), const QString &ad = QStringLiteral("Liste"))
    {
        Tablo t(ad, s);
        t.bugun = QDate(2025, 3, 5);
        return t;
    }

private Q_SLOTS:
    void rapor_tablosunun_sayfa_duzeni()
    {
        Tablo t = ornek();
        // The title lines are written before any column is known, yet they must end up merged
        // across the three heading columns, A to C. Three title lines and one blank row put the
        // headings on row 5.
        t.ust(QStringLiteral("Kırk & İğne <Lisesi>"), QStringLiteral("SERVİS"), QStringLiteral("Hafta"));
        t.basliklar({QStringLiteral("No"), QStringLiteral("Adı"), QStringLiteral("Sınıfı")});
        t.satir({1, QStringLiteral("Ali"), QStringLiteral("9-A")});
        const XlsxOkuma o = xlsxOku(t.bayt());

        QCOMPARE(o.hucreler.value("A1").deger, QStringLiteral("Kırk & İğne <Lisesi>"));
        QCOMPARE(o.hucreler.value("A5").deger, QStringLiteral("No"));
        QVERIFY(o.birlesimler.contains("A1:C1"));
        QVERIFY(o.birlesimler.contains("A3:C3"));
        // The heading row is repeated on each printed page through this defined name, so it has to
        // follow the row where basliklar really wrote.
        QCOMPARE(o.tanimliAdlar.value("_xlnm.Print_Titles"), QStringLiteral("Liste!$5:$5"));
        QCOMPARE(o.sayfaDuzeni.value("paperSize"), QStringLiteral("9"));
        QCOMPARE(o.sayfaDuzeni.value("orientation"), QStringLiteral("portrait"));
        // A height of 0 leaves the number of pages free while the width is held to one page. A
        // missing fitToWidth means 1 in the file format, hence the default value in the next
        // check.
        QCOMPARE(o.sayfaDuzeni.value("fitToHeight"), QStringLiteral("0"));
        QCOMPARE(o.sayfaDuzeni.value("fitToWidth", "1"), QStringLiteral("1"));
        QVERIFY(o.sayfayaSigdir);
        QVERIFY(o.ortali);
        QCOMPARE(o.izgara, QStringLiteral("0"));
        QCOMPARE(o.kenarlar.value("left").toDouble(), 0.3);
        QCOMPARE(o.kenarlar.value("bottom").toDouble(), 0.5);
        QCOMPARE(o.kenarlar.value("header").toDouble(), 0.2);
        QCOMPARE(o.kenarlar.value("footer").toDouble(), 0.25);
        // In a footer &L, &C and &R start the left, centre and right parts, &8 sets the font size,
        // and &P and &N are the page number and page count. A literal ampersand must be doubled,
        // so "Kırk & İğne" is expected as "Kırk && İğne"; a single one would be read as a code.
        QCOMPARE(o.altBilgi, QStringLiteral("&L&8Rapor tarihi: 05.03.2025&C&8Kırk && İğne <Lisesi>&R&8Sayfa &P / &N"));
        // The merged title has a frame-less style on all of its cells.
        QCOMPARE(o.stil("A1").boy, 14.0);
        QVERIFY(o.stil("A1").kalin);
    }

    void liste_ve_yatay_tek_sayfa()
    {
        // The list form has no title block here, so the headings land on row 1 and that row
        // becomes the print title. It also differs from the report form in having no footer,
        // visible grid lines and left-aligned headings.
        Tablo liste = ornek(secenek(true, false, false));
        liste.basliklar({QStringLiteral("Okul No")});
        const XlsxOkuma l = xlsxOku(liste.bayt());
        QVERIFY(l.altBilgi.isEmpty());
        QVERIFY(l.izgara != QLatin1String("0"));
        QCOMPARE(l.stil("A1").yatay, QStringLiteral("left"));
        QCOMPARE(l.stil("A1").boy, 10.0);
        QCOMPARE(l.tanimliAdlar.value("_xlnm.Print_Titles"), QStringLiteral("Liste!$1:$1"));

        Tablo yatay = ornek(secenek(false, true, true));
        // With false as the second argument on a one-page sheet, no repeated heading row may be
        // defined. The height now falls back to 1, one page, where the ordinary report had 0.
        yatay.basliklar({QStringLiteral("Ad")}, false);
        const XlsxOkuma y = xlsxOku(yatay.bayt());
        QCOMPARE(y.sayfaDuzeni.value("orientation"), QStringLiteral("landscape"));
        QCOMPARE(y.sayfaDuzeni.value("fitToHeight", "1"), QStringLiteral("1"));
        QVERIFY(!y.tanimliAdlar.contains("_xlnm.Print_Titles"));
    }

    void tek_sutunda_birlesim_yok_ve_baslik_satiri()
    {
        Tablo t = ornek();
        t.ust(QStringLiteral("Okul"), QStringLiteral("Başlık"));
        // satirNo is the next free row counted from zero: two title lines and a blank row give 3,
        // so the headings go to Excel row 4. With one column a title merge would cover a single
        // cell, so none may be written.
        QCOMPARE(t.satirNo, 3);
        t.basliklar({QStringLiteral("Soyadı")});
        const XlsxOkuma o = xlsxOku(t.bayt());
        QVERIFY(o.birlesimler.isEmpty());
        QCOMPARE(o.hucreler.value("A4").deger, QStringLiteral("Soyadı"));
        QCOMPARE(o.yukseklikler.value(4), 18.0);
    }

    void baslik_yuksekligi_ve_eksik_baslik()
    {
        Tablo t = ornek();
        // std::nullopt leaves its column without a cell at all, unlike an empty string in satir,
        // which still makes a framed cell. The two header rows show two ways to the taller 28
        // points: the longer "Köy / Mahalle" and a line break. The short "Soyadı" in the test
        // above gets 18.
        t.basliklar({QStringLiteral("Ad"), std::nullopt, QStringLiteral("Köy / Mahalle")});
        t.basliklar({QStringLiteral("a\nb")});
        const XlsxOkuma o = xlsxOku(t.bayt());
        QVERIFY(!o.hucreler.contains("B1"));
        QCOMPARE(o.stil("A1").zemin, QStringLiteral("FFE2E8F0"));
        QCOMPARE(o.yukseklikler.value(1), 28.0);
        QCOMPARE(o.yukseklikler.value(2), 28.0);
    }

    void zebra_toplam_ve_isaretler()
    {
        Tablo t = ornek();
        t.basliklar({QStringLiteral("A"), QStringLiteral("B")});
        t.satir({QStringLiteral("Y"), 7});                     // row 2: plain
        t.satir({QStringLiteral("İ"), QStringLiteral("12")});  // row 3: filled
        // The total row takes no fill and no turn in the banding: the rows go plain, filled,
        // total, plain, filled. If it counted as a turn, row 5 would be the filled one.
        t.satir({QStringLiteral("Yok"), QStringLiteral("123")}, {}, {}, true); // row 4: total
        t.satir({QStringLiteral("y"), 2.5});                   // row 5: plain
        t.satir({QStringLiteral(""), QStringLiteral("x")});    // row 6: filled
        const XlsxOkuma o = xlsxOku(t.bayt());

        QVERIFY(o.stil("A2").zemin.isEmpty());
        QCOMPARE(o.stil("A3").zemin, QStringLiteral("FFF1F5F9"));
        QVERIFY(o.stil("A4").zemin.isEmpty());
        QVERIFY(o.stil("A5").zemin.isEmpty());
        QCOMPARE(o.stil("B6").zemin, QStringLiteral("FFF1F5F9"));
        // The empty cell still carries its frame and fill.
        QVERIFY(o.hucreler.contains("A6"));
        QCOMPARE(o.stil("A6").zemin, QStringLiteral("FFF1F5F9"));
        QVERIFY(o.stil("A6").cerceve);

        // "Y" and "İ" as whole cell texts are marks with their own colours. "Yok" starts with the
        // same letter and "y" differs only in case, so neither may be styled as a mark; A4 is bold
        // because it is in the total row.
        QCOMPARE(o.stil("A2").yaziRengi, QStringLiteral("FFB91C1C"));
        QVERIFY(o.stil("A2").kalin);
        QCOMPARE(o.stil("A2").yatay, QStringLiteral("center"));
        QCOMPARE(o.stil("A3").yaziRengi, QStringLiteral("FFC2410C"));
        QVERIFY(o.stil("A4").kalin && o.stil("B4").kalin);
        QCOMPARE(o.stil("A4").yatay, QStringLiteral("left"));
        QVERIFY(!o.stil("A5").kalin);
        QVERIFY(o.stil("A5").yaziRengi.isEmpty());
        // Alignment and type are separate matters: the number 7 and the text "12" are both
        // centred, but "12" was given as a string and must stay one. The text "123" is expected on
        // the left.
        QCOMPARE(o.stil("B2").yatay, QStringLiteral("center"));
        QVERIFY(o.hucreler.value("B2").sayi);
        QCOMPARE(o.stil("B3").yatay, QStringLiteral("center"));
        QVERIFY(!o.hucreler.value("B3").sayi);
        QCOMPARE(o.stil("B4").yatay, QStringLiteral("left"));
        QCOMPARE(o.hucreler.value("B5").deger, QStringLiteral("2.5"));
    }

    void sarili_satir_yuksekligi_data()
    {
        QTest::addColumn<double>("genislik");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("yukseklik"); // -1: none set
        // 45 characters in a width of 20 need three lines (45 / 20 = 2.25, rounded up) and the row
        // is 41 high; two lines give 28. Both values fit 13 points a line plus 2. Thirty
        // characters in a width of 40 fit on one line, so the row keeps its default height.
        QTest::newRow("45 karakter, 20 genişlik") << 20.0 << QString(45, 'x') << 41.0;
        QTest::newRow("satır sonu") << 20.0 << "a\nb" << 28.0;
        QTest::newRow("tek satıra sığar") << 40.0 << QString(30, 'x') << -1.0;
    }
    void sarili_satir_yuksekligi()
    {
        QFETCH(double, genislik);
        QFETCH(QString, metin);
        QFETCH(double, yukseklik);
        Tablo t = ornek();
        t.genislikler({genislik});
        // Column 0 is named in the third argument, and the cell must come back with wrapping on.
        // The height has to be set along with it, as the text would otherwise be hidden below the
        // row's edge.
        t.satir({metin}, {}, {0});
        const XlsxOkuma o = xlsxOku(t.bayt());
        QCOMPARE(o.yukseklikler.value(1, -1), yukseklik);
        QVERIFY(o.stil("A1").sar);
    }

    void gruplu_basliklar_ve_birlesik_cerceveler()
    {
        Tablo t = ornek();
        // Moving the counter to 4 puts the two header rows on Excel rows 5 and 6. The single
        // headings "No" and "Toplam" are merged downwards over both (A5:A6, E5:E6), while
        // "Pazartesi" is merged sideways over its three sub-headings in B to D.
        t.satirNo = 4;
        t.grupluBasliklar({QStringLiteral("No")}, {{QStringLiteral("Pazartesi"), {"S", "Ö", "A"}}},
                          {QStringLiteral("Toplam")});
        const XlsxOkuma o = xlsxOku(t.bayt());
        QVERIFY(o.birlesimler.contains("A5:A6"));
        QVERIFY(o.birlesimler.contains("B5:D5"));
        QVERIFY(o.birlesimler.contains("E5:E6"));
        // Both header rows must repeat in print; with only the first, later pages would lose the
        // S, Ö and A line.
        QCOMPARE(o.tanimliAdlar.value("_xlnm.Print_Titles"), QStringLiteral("Liste!$5:$6"));
        QCOMPARE(o.hucreler.value("C6").deger, QStringLiteral("Ö"));
        // The merged ranges are framed on every cell.
        QVERIFY(o.hucreler.contains("A6"));
        // A merged range shows the text of its first cell, but borders are drawn from the cells'
        // own styles. If D5 or A6 lacked the style of the first cell, the frame would be open on
        // that side.
        QCOMPARE(o.hucreler.value("A6").stil, o.hucreler.value("A5").stil);
        QCOMPARE(o.hucreler.value("D5").stil, o.hucreler.value("B5").stil);
        QCOMPARE(o.yukseklikler.value(5), 16.0);
    }

    void imza_bloklari_data()
    {
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QString>("sol");
        QTest::addColumn<QString>("sag");
        // The ranges are templates for one row; QString::arg replaces both %1 in them at once.
        // With 5 columns each block is two wide and column C stays free, with 10 columns each is
        // four wide. Three columns are too few for two blocks of two, so the right one reaches
        // into D, past the table.
        QTest::newRow("5 sütun") << 5 << "A%1:B%1" << "D%1:E%1";
        QTest::newRow("3 sütun") << 3 << "A%1:B%1" << "C%1:D%1";
        QTest::newRow("10 sütun") << 10 << "A%1:D%1" << "G%1:J%1";
    }
    void imza_bloklari()
    {
        QFETCH(int, sutun);
        QFETCH(QString, sol);
        QFETCH(QString, sag);
        Tablo t = ornek();
        // One data row of the given width is written first, because the signature blocks are
        // placed by the number of columns in use.
        std::vector<Deger> satir(size_t(sutun), Deger(1));
        t.satir(satir);
        // The first field is the name on the right, the second the title under it and the third
        // the name on the left. The empty first field must become a dotted line to sign on, while
        // the left title "Müdür Yardımcısı" is fixed.
        t.imza({QString(), QStringLiteral("Okul Müdürü"), QStringLiteral("Ayşe Kaya")});
        // The data row takes row 1, rows 2 and 3 stay free and the block fills rows 4 to 8:
        // approval, date, room for the signature, names, titles.
        QCOMPARE(t.satirNo, 8);
        const XlsxOkuma o = xlsxOku(t.bayt());
        for (int r = 4; r <= 8; ++r) {
            QVERIFY2(o.birlesimler.contains(sol.arg(r)), qPrintable(sol.arg(r)));
            QVERIFY2(o.birlesimler.contains(sag.arg(r)), qPrintable(sag.arg(r)));
        }
        // The first letter of the range is the column in which the right block's text stands; this
        // works because all ranges in the table use single-letter columns.
        const QString sagSutun = sag.left(1);
        QCOMPARE(o.hucreler.value(sagSutun + "4").deger, QStringLiteral("UYGUNDUR"));
        QCOMPARE(o.hucreler.value(sagSutun + "5").deger, QStringLiteral("05.03.2025"));
        QCOMPARE(o.yukseklikler.value(6), 26.0);
        QCOMPARE(o.hucreler.value("A7").deger, QStringLiteral("Ayşe Kaya"));
        QCOMPARE(o.hucreler.value(sagSutun + "7").deger, QStringLiteral("................................."));
        QCOMPARE(o.hucreler.value("A8").deger, QStringLiteral("Müdür Yardımcısı"));
        QCOMPARE(o.hucreler.value(sagSutun + "8").deger, QStringLiteral("Okul Müdürü"));
        QVERIFY(!o.stil("A8").cerceve);
    }

    void nobetci_kutulari()
    {
        Tablo t = ornek();
        // No days means no boxes: the counter must stay at 0, so a report without duty days gets
        // no blank rows either.
        t.nobetciKutulari(2, {});
        QCOMPARE(t.satirNo, 0);
        // The label takes the first 2 columns (A3:B3) and the days follow from C on. Monday is
        // given a width of 2 and so spans C:D. The boxes use rows 2 to 4, each with its own
        // height, which leaves the counter at 4.
        t.nobetciKutulari(2, {{QStringLiteral("Pazartesi"), 2, {}}, {QStringLiteral("Salı"), 1, {}}});
        QCOMPARE(t.satirNo, 4);
        const XlsxOkuma o = xlsxOku(t.bayt());
        QCOMPARE(o.hucreler.value("A3").deger, QStringLiteral("Nöbetçi öğretmen"));
        QVERIFY(o.birlesimler.contains("A3:B3"));
        QVERIFY(o.birlesimler.contains("C2:D2"));
        QVERIFY(o.birlesimler.contains("C4:D4"));
        QCOMPARE(o.yukseklikler.value(2), 14.0);
        QCOMPARE(o.yukseklikler.value(3), 17.0);
        QCOMPARE(o.yukseklikler.value(4), 22.0);
    }

    void ortusen_birlesim_verilmez()
    {
        Tablo t = ornek();
        t.yaz(0, QStringLiteral("a"), excel_raporlari::stil({}));
        t.yaz(3, QStringLiteral("b"), excel_raporlari::stil({}));
        // The arguments are first row, first column, last row, last column, from zero, so this is
        // A1:C2. The second range, C2:D3, shares the cell C2 with it and must be dropped, because
        // Excel reports a workbook with overlapping merges as damaged. The third touches neither
        // and stays.
        t.birlestir(0, 0, 1, 2);
        t.birlestir(1, 2, 2, 3);
        t.birlestir(3, 0, 3, 1);
        const XlsxOkuma o = xlsxOku(t.bayt());
        QCOMPARE(o.birlesimler, (QStringList{"A1:C2", "A4:B4"}));
    }

    void sayfa_adi_ve_kesme_isareti()
    {
        Tablo t = ornek(secenek(false, false, false), QStringLiteral("O'nun listesi"));
        t.satirNo = 2;
        t.basliklar({QStringLiteral("Ad")});
        const XlsxOkuma o = xlsxOku(t.bayt());
        QCOMPARE(o.sayfaAdi, QStringLiteral("O'nun listesi"));
        // A sheet name with a space or an apostrophe must be quoted inside a reference and its own
        // apostrophe doubled. The visible sheet name stays as given.
        QCOMPARE(o.tanimliAdlar.value("_xlnm.Print_Titles"), QStringLiteral("'O''nun listesi'!$3:$3"));
    }

    void ogrenci_listesi_bir_liste()
    {
        const auto o = [](const char *j) { return Ogrenci::json(Json::parse(j)); };
        // The numbers differ only in the leading zero and the input order is the reverse of the
        // expected one. Compared as plain text "10-A" would come before "9-B", so the test also
        // shows that the grade is compared as a number.
        const QList<Ogrenci> ogrenciler{
            o(R"({"id": "1", "numara": "456", "ad": "Ali", "soyad": "Kaya", "sinif": "10-A", "koy": "Merkez", "tasimali": true})"),
            o(R"({"id": "2", "numara": "0456", "ad": "Can", "soyad": "Er", "sinif": "9-B", "tasimali": true})")};
        const QList<std::pair<QString, QString>> listeler{{"kilik_kiyafet", "Genel öğrenci"}, {"tasimali", "Taşımalı"}};
        const XlsxOkuma x = xlsxOku(excel_raporlari::ogrenciListesiExcel(listeler, false, QString("tasimali"), ogrenciler));
        QCOMPARE(x.sayfaAdi, QStringLiteral("Taşımalı listesi"));
        QStringList basliklar;
        // F1 is one column past the last heading; its empty value proves that no further column
        // was written.
        for (const char *h : {"A1", "B1", "C1", "D1", "E1", "F1"})
            basliklar.append(x.hucreler.value(h).deger);
        QCOMPARE(basliklar, (QStringList{"Okul No", "Adı", "Soyadı", "Sınıfı", "Köy / Mahalle", ""}));
        // Sorted by grade: the 9th grader first, its number kept as text.
        QCOMPARE(x.hucreler.value("A2").deger, QStringLiteral("0456"));
        // A leading zero would be lost in a numeric cell, so "0456" stays text while "456" becomes
        // a number.
        QVERIFY(!x.hucreler.value("A2").sayi);
        QCOMPARE(x.hucreler.value("A3").deger, QStringLiteral("456"));
        QVERIFY(x.hucreler.value("A3").sayi);
        QCOMPARE(x.hucreler.value("E3").deger, QStringLiteral("Merkez"));
        QCOMPARE(x.tanimliAdlar.value("_xlnm.Print_Titles"), QStringLiteral("'Taşımalı listesi'!$1:$1"));
    }

    void ogrenci_listesi_butun_ogrenciler()
    {
        const auto o = [](const char *j) { return Ogrenci::json(Json::parse(j)); };
        const QList<Ogrenci> ogrenciler{
            o(R"({"id": "1", "numara": "1", "ad": "Ali", "sinif": "9-A", "cinsiyet": "E", "kilik_kiyafet": true,
                 "pansiyon": true, "oda": "204", "birim": "Açık Lise", "kurum": "Fen Lisesi"})"),
            o(R"({"id": "2", "numara": "2", "ad": "Ayşe", "sinif": "9-A", "tasimali": true})")};
        const QList<std::pair<QString, QString>> listeler{
            {"kilik_kiyafet", "Genel öğrenci"}, {"tasimali", "Taşımalı"}, {"pansiyon", "Pansiyon"}};
        // With true and no chosen list, every student is listed and each list gets a column of its
        // own, with its label as heading.
        const XlsxOkuma x = xlsxOku(excel_raporlari::ogrenciListesiExcel(listeler, true, std::nullopt, ogrenciler));
        QCOMPARE(x.sayfaAdi, QStringLiteral("Bütün öğrenciler"));
        QStringList basliklar;
        // Nine fixed columns and three lists make twelve; the thirteenth is read to show that
        // nothing follows. Tablo::h takes the column before the row, the reverse of birlestir.
        for (int c = 0; c < 13; ++c)
            basliklar.append(x.hucreler.value(Tablo::h(c, 0)).deger);
        QCOMPARE(basliklar, (QStringList{"Okul No", "Adı", "Soyadı", "Sınıfı", "Birim", "Okulu", "Cinsiyet",
                                         "Köy / Mahalle", "Oda", "Genel öğrenci", "Taşımalı", "Pansiyon", ""}));
        // The main unit sorts before "Açık Lise".
        QCOMPARE(x.hucreler.value("B2").deger, QStringLiteral("Ayşe"));
        // A missing gender gives an empty cell, and so does a list the student is not on (K3);
        // only membership is written out, as "Evet".
        QCOMPARE(x.hucreler.value("G2").deger, QString());
        QCOMPARE(x.hucreler.value("K2").deger, QStringLiteral("Evet"));
        QCOMPARE(x.hucreler.value("G3").deger, QStringLiteral("Erkek"));
        QCOMPARE(x.hucreler.value("I3").deger, QStringLiteral("204"));
        QCOMPARE(x.hucreler.value("J3").deger, QStringLiteral("Evet"));
        QCOMPARE(x.hucreler.value("K3").deger, QString());
    }

    void yardimcilar()
    {
        QCOMPARE(excel_raporlari::excelAdi("Yemek_Takip_Cizelgesi", "2025-01-06", QString("2025-01-10")),
                 QStringLiteral("Yemek_Takip_Cizelgesi_06.01.2025_10.01.2025.xlsx"));
        // When the last day equals the first, the date appears once in the name. Dates come in ISO
        // form and go out as day.month.year.
        QCOMPARE(excel_raporlari::excelAdi("Yemek_Takip_Cizelgesi", "2025-01-06", QString("2025-01-06")),
                 QStringLiteral("Yemek_Takip_Cizelgesi_06.01.2025.xlsx"));
        QCOMPARE(excel_raporlari::excelAdi("Genel_Ogrenci_Listesi", "2025-03-05"),
                 QStringLiteral("Genel_Ogrenci_Listesi_05.03.2025.xlsx"));
        QVERIFY(excel_raporlari::numara("123").sayiMi());
        // These stay text: a leading zero would vanish, a letter is no number, sixteen digits
        // exceed the fifteen that Excel keeps exactly, and an empty string has no value.
        for (const char *m : {"0123", "12a", "1234567890123456", ""})
            QVERIFY2(!excel_raporlari::numara(m).sayiMi(), m);
        QCOMPARE(Tablo::sutunHarfi(0), QStringLiteral("A"));
        QCOMPARE(Tablo::sutunHarfi(25), QStringLiteral("Z"));
        QCOMPARE(Tablo::sutunHarfi(26), QStringLiteral("AA"));
        // Column letters have no zero digit: 26 single letters and 26 × 26 pairs make 702 columns,
        // so index 701 is the last pair, "ZZ". In the same way "AZ" is 1 × 26 + 25 = 51.
        QCOMPARE(Tablo::sutunHarfi(701), QStringLiteral("ZZ"));
        QCOMPARE(Tablo::sutunNo(QStringLiteral("AZ")), 51);
        excel_raporlari::Stil a;
        a.kalin = true;
        excel_raporlari::Stil b = a;
        // Equal settings must share one style and a change in one field must give another. The key
        // below is what tells styles apart, so a new Stil field that is left out of it would let
        // two different looks share a style.
        QCOMPARE(excel_raporlari::stil(a), excel_raporlari::stil(b));
        b.boy = 9;
        QVERIFY(excel_raporlari::stil(a) != excel_raporlari::stil(b));
        QCOMPARE(a.anahtar(), QStringLiteral("true|false|false|false|true|none|none|10"));
    }
};

KAVROLA_TEST_GUISIZ(TstExcelRaporlari)
#include "tst_excel_raporlari.moc"
