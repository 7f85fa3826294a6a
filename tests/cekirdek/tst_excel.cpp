/*
 * Checks how Excel bytes become rows of strings, from recognising the format by its content to the
 * text of each kind of cell. Most cases fill a Kitap with raw sheet XML, have xlsx() turn it into
 * package bytes, and compare the rows that hamSatirlar returns. Failing input goes through
 * hataTuru, which reduces an exception to its kind and message, so a case can tell the reader's
 * own XlsHatasi from other failures. A few cases read stored fixtures instead.
 */
#include "cekirdek/excel_okuma.h"
#include "cekirdek/xlsx_okuma.h"
#include "test_kaydi.h"
#include "yardimci_tablo.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Compared character by character with the thrown message, so a change of wording in the reader
// has to be made here too.
const QString excelDegil = QStringLiteral(
    "Bu dosya bir Excel dosyası değil. e-Okul'dan indirdiğiniz listeyi ya da Excel'de kaydettiğiniz .xlsx "
    "dosyasını seçin.");

// A ZIP package with the given parts, written by libzip.
QByteArray paket(const QList<std::pair<QString, QByteArray>> &parcalar)
{
    // The directory disappears when this function returns, so the package is handed back as bytes
    // and not as a path.
    QTemporaryDir dizin;
    return zipPaketi(dizin.filePath(QStringLiteral("p.zip")), parcalar);
}

const char *ana = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Used both as the r: namespace of the workbook and as the stem of each relationship Type, which
// gets an ending such as /worksheet.
const char *iliski = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The byte fields are pasted into the parts unescaped, so a test writes its own entities, such as
// &quot;. Leaving dizgiler or stiller empty drops both that part and its relationship.
struct Kitap
{
    QByteArray sayfa; // the <sheetData> content
    QByteArray dizgiler; // <si> items
    QByteArray stiller; // the whole styles part
    // Lists a chart sheet ahead of the worksheet. Only its entry and relationship are written,
    // with no part behind them.
    bool grafikOnce = false;
    bool tarih1904 = false;
};

QByteArray xlsx(const Kitap &k)
{
    // Sheets and relationships are collected side by side and joined by r:id: rId1 is the
    // worksheet, rId9 the chart sheet.
    QByteArray sayfalar;
    QByteArray iliskiler;
    if (k.grafikOnce) {
        sayfalar += "<sheet name=\"Grafik\" sheetId=\"2\" r:id=\"rId9\"/>";
        iliskiler += QByteArray("<Relationship Id=\"rId9\" Type=\"") + iliski
                     + "/chartsheet\" Target=\"chartsheets/sheet1.xml\"/>";
    }
    sayfalar += "<sheet name=\"Liste\" sheetId=\"1\" r:id=\"rId1\"/>";
    // The target is absolute and contains "..", so the worksheet is found only if the path is
    // normalised to xl/worksheets/sheet1.xml.
    iliskiler += QByteArray("<Relationship Id=\"rId1\" Type=\"") + iliski
                 + "/worksheet\" Target=\"/xl/worksheets/../worksheets/sheet1.xml\"/>";
    QList<std::pair<QString, QByteArray>> parcalar{
        {QStringLiteral("_rels/.rels"),
         QByteArray("<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Type=\"") + iliski
             + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
         QByteArray("<?xml version=\"1.0\"?><workbook xmlns=\"") + ana + "\" xmlns:r=\"" + iliski + "\">"
             + (k.tarih1904 ? "<workbookPr date1904=\"1\"/>" : "") + "<sheets>" + sayfalar + "</sheets></workbook>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         QByteArray("<?xml version=\"1.0\"?><worksheet xmlns=\"") + ana + "\"><sheetData>" + k.sayfa
             + "</sheetData></worksheet>"},
    };
    if (!k.dizgiler.isEmpty()) {
        iliskiler += QByteArray("<Relationship Id=\"rId2\" Type=\"") + iliski
                     + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parcalar.append({QStringLiteral("xl/sharedStrings.xml"),
                         QByteArray("<sst xmlns=\"") + ana + "\">" + k.dizgiler + "</sst>"});
    }
    if (!k.stiller.isEmpty()) {
        iliskiler += QByteArray("<Relationship Id=\"rId3\" Type=\"") + iliski + "/styles\" Target=\"styles.xml\"/>";
        parcalar.append({QStringLiteral("xl/styles.xml"), k.stiller});
    }
    // Added last because the string and styles branches above still extend iliskiler.
    parcalar.append({QStringLiteral("xl/_rels/workbook.xml.rels"),
                     QByteArray("<Relationships>") + iliskiler + "</Relationships>"});
    return paket(parcalar);
}

enum class Hata { Yok, Xls, Genel };

// The XlsHatasi handler comes first, so such an error counts as Xls even if the type is also a
// std::exception. Anything thrown that is neither passes through to the test.
std::pair<Hata, QString> hataTuru(const std::function<void()> &is)
{
    try {
        is();
    } catch (const XlsHatasi &h) {
        return {Hata::Xls, h.mesaj};
    } catch (const std::exception &h) {
        return {Hata::Genel, QString::fromUtf8(h.what())};
    }
    return {Hata::Yok, {}};
}

} // namespace

class TstExcel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bicimIcerikten()
    {
        QCOMPARE(hataTuru([] { excel_okuma::hamSatirlar("abc"); }), std::pair(Hata::Xls, excelDegil));
        // The two letters alone are refused as not Excel, while the longer text below that starts
        // with them reaches the XLSX reader.
        QCOMPARE(hataTuru([] { excel_okuma::hamSatirlar("PK"); }), std::pair(Hata::Xls, excelDegil));
        QCOMPARE(hataTuru([] { excel_okuma::hamSatirlar("<html><body>liste</body></html>"); }),
                 std::pair(Hata::Xls, excelDegil));
        // "PK" goes to the XLSX reader, which fails with its own error.
        QCOMPARE(hataTuru([] { excel_okuma::hamSatirlar("PK metin dosyası"); }).first, Hata::Genel);
        // A byte order mark and a blank before the tag must not hide the HTML table.
        QCOMPARE(excel_okuma::hamSatirlar("\xEF\xBB\xBF <html><table><tr><td>x</td></tr></table>"),
                 HamSatirlar{{"x"}});
        // Seven of the signature's eight bytes are not a compound file.
        QCOMPARE(hataTuru([] { excel_okuma::hamSatirlar(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A", 7)); }),
                 std::pair(Hata::Xls, excelDegil));
        // A ZIP keeps its directory at the end, so the cut leaves the opening signature but loses
        // the index. The fixture must stay longer than 3000 bytes, since left() would otherwise
        // return it whole.
        const QByteArray kesik = tabloFiksturu(QStringLiteral("sinif_listesi_openpyxl.xlsx")).left(3000);
        QCOMPARE(hataTuru([&] { excel_okuma::hamSatirlar(kesik); }).first, Hata::Genel);
    }

    void hucreMetni_data()
    {
        // The enum travels as int and is cast back in hucreMetni, which spares it a metatype
        // declaration.
        QTest::addColumn<int>("tur");
        QTest::addColumn<qlonglong>("tamsayi");
        QTest::addColumn<double>("ondalik");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tamsayı 145") << int(XlsxHucre::Tur::Tamsayi) << 145LL << 0.0 << "" << "145";
        QTest::newRow("eksi tamsayı") << int(XlsxHucre::Tur::Tamsayi) << -7LL << 0.0 << "" << "-7";
        // A whole number held as a double keeps its ".0", unlike the integer 145 above.
        QTest::newRow("ondalık 145") << int(XlsxHucre::Tur::Ondalik) << 0LL << 145.0 << "" << "145.0";
        QTest::newRow("ondalık 0.1") << int(XlsxHucre::Tur::Ondalik) << 0LL << 0.1 << "" << "0.1";
        QTest::newRow("metin") << int(XlsxHucre::Tur::Metin) << 0LL << 0.0 << " Ali " << " Ali ";
        QTest::newRow("boş") << int(XlsxHucre::Tur::Bos) << 0LL << 0.0 << "" << "";
    }
    void hucreMetni()
    {
        QFETCH(int, tur);
        QFETCH(qlonglong, tamsayi);
        QFETCH(double, ondalik);
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        XlsxHucre h;
        h.tur = XlsxHucre::Tur(tur);
        h.tamsayi = tamsayi;
        h.ondalik = ondalik;
        h.metin = metin;
        QCOMPARE(excel_okuma::hucre(h), beklenen);
        // A missing cell reads the same as an empty one.
        QCOMPARE(excel_okuma::hucre(std::nullopt), QString());
    }

    void xlsxDegerleri()
    {
        Kitap k;
        // Item 1 joins its two runs, "Ay" and "şe ", into "Ayşe " with the trailing blank kept;
        // the phonetic text is left out.
        k.dizgiler = "<si><t>Okul No</t></si>"
                     "<si><r><t>Ay</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">şe </t></r>"
                     "<rPh><t>fonetik</t></rPh></si>";
        // A cell's s attribute is an index into cellXfs, not a format number: s=1 leads to the
        // custom date 164, s=2 to the built-in date 14, and s=3 to 165, whose quoted text leaves
        // the value a plain number.
        k.stiller = QByteArray("<styleSheet xmlns=\"") + ana
                    + "\"><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
                      "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot; TL&quot;\"/></numFmts>"
                      "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"14\"/><xf numFmtId=\"165\"/>"
                      "</cellXfs></styleSheet>";
        // Row 2 and cell B1 are absent and must come back as blanks. D4 points at string 99 of a
        // table of two and gives an empty cell. The last cell has no reference, so it follows D4
        // and lands in E4.
        k.sayfa = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
                  "<row r=\"3\"><c r=\"A3\"><v>145</v></c><c r=\"B3\"><v>145.5</v></c><c r=\"C3\"><v>1.5E-7</v></c>"
                  "<c r=\"D3\" t=\"inlineStr\"><is><t>satır içi</t></is></c><c r=\"E3\" t=\"b\"><v>1</v></c>"
                  "<c r=\"F3\" t=\"e\"><v>#N/A</v></c><c r=\"G3\" t=\"str\"><f>A1</f><v>formül</v></c></row>"
                  "<row r=\"4\"><c r=\"A4\" s=\"1\"><v>45551</v></c><c r=\"B4\" s=\"2\"><v>45551.5</v></c>"
                  "<c r=\"C4\" s=\"3\"><v>12</v></c><c r=\"D4\" t=\"s\"><v>99</v></c><c><v>7</v></c></row>";
        const HamSatirlar satirlar = excel_okuma::hamSatirlar(xlsx(k));
        // G3 is the rightmost cell, so all four rows have seven columns. Serial 45551 is
        // 2024-09-16, and its .5 adds twelve hours. The formula cell yields its stored result, not
        // the formula.
        const HamSatirlar beklenen{
            {"Okul No", "", QStringLiteral("Ayşe "), "", "", "", ""},
            {"", "", "", "", "", "", ""},
            {"145", "145.5", "1.5e-7", QStringLiteral("satır içi"), "true", "#N/A", QStringLiteral("formül")},
            {"2024-09-16", "2024-09-16T12:00:00", "12", "", "7", "", ""},
        };
        QCOMPARE(satirlar, beklenen);
    }

    void xlsxSayfaSecimi()
    {
        Kitap k;
        k.grafikOnce = true;
        // Neither row nor cell carries a reference, so their place follows from their order.
        k.sayfa = "<row><c t=\"inlineStr\"><is><t>ilk</t></is></c></row>";
        QCOMPARE(excel_okuma::hamSatirlar(xlsx(k)), HamSatirlar{{"ilk"}});
        // An empty first sheet gives no rows, and then no header.
        k.sayfa.clear();
        QCOMPARE(excel_okuma::hamSatirlar(xlsx(k)), HamSatirlar());
        QVERIFY(!excel_okuma::excelOku(xlsx(k)).baslikVar);
    }

    void xlsxTarih1904()
    {
        Kitap k;
        k.tarih1904 = true;
        k.stiller = QByteArray("<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>");
        // Serial 0 prints as a time alone. 1904 is a leap year of 366 days, so serial 366 falls on
        // 1905-01-01.
        k.sayfa = "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>366</v></c></row>";
        QCOMPARE(excel_okuma::hamSatirlar(xlsx(k)), HamSatirlar({{"00:00:00", "1905-01-01"}}));
    }

    void biclenmisBosSutunlarGenisletmez()
    {
        // Thousands of styled but empty cells, as sheets formatted to the
        // last column carry, add nothing.
        QByteArray sayfa = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>No</t></is></c>";
        // Runs from column C to XFD, the last column of a sheet.
        for (int i = 3; i <= 16384; ++i) {
            QByteArray ad;
            // Column letters count from 1 with no zero digit, hence the n - 1. For 28, the first
            // pass gives B and leaves 1, the second puts A in front: AB.
            for (int n = i; n > 0; n = (n - 1) / 26)
                ad.prepend(char('A' + (n - 1) % 26));
            sayfa += "<c r=\"" + ad + "1\" s=\"1\"/>";
        }
        sayfa += "</row>";
        Kitap k;
        k.sayfa = sayfa;
        QCOMPARE(excel_okuma::hamSatirlar(xlsx(k)), HamSatirlar{{"No"}});
    }

    void uzakHucreYogunTabloAyirmaz()
    {
        // A real list with one stray value in the last column: rows keep
        // their own length instead of 16384 cells each.
        QByteArray sayfa;
        // Padded to the width of the stray cell, these 5001 rows would hold about 82 million
        // strings.
        for (int r = 1; r <= 5000; ++r)
            sayfa += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>" +
                     QByteArray::number(r) + "</v></c></row>";
        sayfa += "<row r=\"5001\"><c r=\"XFD5001\"><v>1</v></c></row>";
        Kitap k;
        k.sayfa = sayfa;
        const HamSatirlar satirlar = excel_okuma::hamSatirlar(xlsx(k));
        QCOMPARE(satirlar.size(), 5001);
        // Rows here differ in length, while the small grid in xlsxDegerleri is padded, so code
        // using the rows must check each row's size before indexing.
        QCOMPARE(satirlar[0], QStringList{"1"});
        QCOMPARE(satirlar[5000].size(), 16384);
        QCOMPARE(satirlar[5000].last(), QStringLiteral("1"));

        // References beyond the largest sheet place nothing.
        Kitap disari;
        // Row 99999999 lies past the last row, XFE is one column after XFD, and 1A has its digit
        // before its letter. Each is dropped without an error, and the valid A1 survives.
        disari.sayfa = "<row><c r=\"A1\"><v>1</v></c><c r=\"A99999999\"><v>2</v></c><c r=\"XFE1\"><v>3</v></c>"
                       "<c r=\"1A\"><v>4</v></c></row>";
        QCOMPARE(excel_okuma::hamSatirlar(xlsx(disari)), HamSatirlar{{"1"}});
    }

    void zipBombasi()
    {
        // An oversized package must end in the reader's own error with this exact message, not in
        // a general failure.
        QCOMPARE(hataTuru([] { excel_okuma::hamSatirlar(tabloFiksturu(QStringLiteral("zip_bombasi.xlsx"))); }),
                 std::pair(Hata::Xls, QStringLiteral("Excel dosyası çok büyük.")));
    }

    void dtdReddedilir()
    {
        const QByteArray dtdli = paket({
            {QStringLiteral("xl/workbook.xml"),
             QByteArray("<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaa\">]><workbook/>")},
        });
        QCOMPARE(hataTuru([&] { excel_okuma::hamSatirlar(dtdli); }).first, Hata::Genel);
    }

    void fiksturIzgarasi()
    {
        // The XLSX grid: every row as long as the last used column.
        const HamSatirlar satirlar =
            excel_okuma::hamSatirlar(tabloFiksturu(QStringLiteral("sinif_listesi_openpyxl.xlsx")));
        QCOMPARE(satirlar.size(), 13);
        for (const QStringList &s : satirlar)
            QCOMPARE(s.size(), 5);
        QCOMPARE(satirlar[0][0], QStringLiteral("T.C. ANKARA VALİLİĞİ"));
        // Indexes start at 0, so this is the sixth row and second column; the number must read
        // 145, not 145.0.
        QCOMPARE(satirlar[5][1], QStringLiteral("145"));
    }
};

KAVROLA_TEST_GUISIZ(TstExcel)
#include "tst_excel.moc"
