/*
 * Feeds workbooks built in memory, plus a few stored fixtures, through the Excel reading code and
 * checks the rows, the student list or the error that comes out. Most tests describe a workbook
 * with Kitap, turn it into package bytes with xlsx() and compare the result of hamSatirlar().
 * Tests that need control over ZIP headers take a list of ZipGirdisi entries, change some of them
 * and pack the list with zipYaz(). Expected failures go through hataTuru(), which turns an
 * exception into a pair that can be compared. Sparse tables and the byte budget they draw on are
 * also tested directly, without a package.
 */
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/tablolar/xlsx_okuma.h"
#include "test_kaydi.h"
#include "yardimci_tablo.h"
#include "yardimci_zip.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Compared in full with the reader's message, so a change of wording there has to be repeated
// here.
const QString excelDegil = QStringLiteral(
    "Bu dosya bir Excel dosyası değil. e-Okul'dan indirdiğiniz listeyi ya da Excel'de kaydettiğiniz .xlsx "
    "dosyasını seçin.");

// A ZIP package with the given parts, written by libzip.
QByteArray paket(const QList<std::pair<QString, QByteArray>> &parcalar)
{
    // The directory and the ZIP in it are deleted on return; the caller gets the package as bytes
    // and needs no file.
    QTemporaryDir dizin;
    return zipPaketi(dizin.filePath(QStringLiteral("p.zip")), parcalar);
}

// Recipe for a one-worksheet workbook. The XML pieces are pasted in unescaped, so a test writes
// exactly the markup the reader will meet. An empty dizgiler or stiller leaves out both the part
// and its relationship, while the worksheet is written even when sayfa is empty.
struct Kitap
{
    QByteArray sayfa; // the <sheetData> content
    QByteArray dizgiler; // <si> items
    QByteArray stiller; // the whole styles part
    // Lists a chart sheet ahead of the worksheet. Its target part is not put in the package, so a
    // reader that tried to open it would find nothing there.
    bool grafikOnce = false;
    // Sets date1904 in the workbook, which makes day numbers count from 1 January 1904.
    bool tarih1904 = false;
};

// Assembles the package around a Kitap. The sheet list and the relationships grow side by side as
// text, because each r:id in the workbook must have a Relationship with the same Id.
QByteArray xlsx(const Kitap &k)
{
    QByteArray sayfalar;
    QByteArray iliskiler;
    if (k.grafikOnce) {
        // Comes first in the list although its sheetId is the higher one, so it is list order, not
        // the id, that puts the chart in front.
        sayfalar += "<sheet name=\"Grafik\" sheetId=\"2\" r:id=\"rId9\"/>";
        iliskiler += QByteArray("<Relationship Id=\"rId9\" Type=\"") + xlsxIliskiAd
                     + "/chartsheet\" Target=\"chartsheets/sheet1.xml\"/>";
    }
    sayfalar += "<sheet name=\"Liste\" sheetId=\"1\" r:id=\"rId1\"/>";
    // An absolute target with a ".." step, which resolves to xl/worksheets/sheet1.xml. Every test
    // that goes through xlsx() therefore also needs the reader to normalise part paths.
    iliskiler += QByteArray("<Relationship Id=\"rId1\" Type=\"") + xlsxIliskiAd
                 + "/worksheet\" Target=\"/xl/worksheets/../worksheets/sheet1.xml\"/>";
    QList<std::pair<QString, QByteArray>> parcalar{
        {QStringLiteral("_rels/.rels"),
         QByteArray("<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Type=\"") + xlsxIliskiAd
             + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
         QByteArray("<?xml version=\"1.0\"?><workbook xmlns=\"") + xlsxAnaAd + "\" xmlns:r=\"" + xlsxIliskiAd
             + "\">" + (k.tarih1904 ? "<workbookPr date1904=\"1\"/>" : "") + "<sheets>" + sayfalar + "</sheets></workbook>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         QByteArray("<?xml version=\"1.0\"?><worksheet xmlns=\"") + xlsxAnaAd + "\"><sheetData>" + k.sayfa
             + "</sheetData></worksheet>"},
    };
    // Cells with t="s" hold an index into this part, so a test that uses them has to fill
    // dizgiler.
    if (!k.dizgiler.isEmpty()) {
        iliskiler += QByteArray("<Relationship Id=\"rId2\" Type=\"") + xlsxIliskiAd
                     + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parcalar.append({QStringLiteral("xl/sharedStrings.xml"),
                         QByteArray("<sst xmlns=\"") + xlsxAnaAd + "\">" + k.dizgiler + "</sst>"});
    }
    if (!k.stiller.isEmpty()) {
        iliskiler += xlsxIliskisi("rId3", "styles", "styles.xml");
        parcalar.append({QStringLiteral("xl/styles.xml"), k.stiller});
    }
    // Written last because the branches above still add to iliskiler; a relationship added after
    // this point would be missing from the package.
    parcalar.append({QStringLiteral("xl/_rels/workbook.xml.rels"),
                     QByteArray("<Relationships>") + iliskiler + "</Relationships>"});
    return paket(parcalar);
}

// How a call ended: without an exception, with the reader's own XlsHatasi, or with another
// std::exception.
enum class Hata { Yok, Xls, Genel };

const QString cokBuyuk = QStringLiteral("Excel dosyası çok büyük.");

// The smallest readable workbook, whose rows are {{"1"}}. paketSinirlari() expects exactly that
// value from its successful cases, so they may change the packaging but not this cell.
QList<ZipGirdisi> tekHucreli()
{
    return xlsxParcalari({QString(), "<row><c t=\"inlineStr\"><is><t>1</t></is></c></row>"});
}

// Runs the call and returns how it ended together with the message, so one QCOMPARE checks both.
// An exception not derived from std::exception is not caught here and fails the test by itself.
std::pair<Hata, QString> hataTuru(const std::function<void()> &is)
{
    try {
        is();
    } catch (const XlsHatasi &h) {
        // Handlers are tried in order, so XlsHatasi is picked out before the general handler can
        // see it.
        return {Hata::Xls, h.mesaj};
    } catch (const std::exception &h) {
        // what() gives bare bytes; reading them as UTF-8 keeps the Turkish letters comparable with
        // the expected text.
        return {Hata::Genel, QString::fromUtf8(h.what())};
    }
    return {Hata::Yok, {}};
}

} // namespace

// Each slot builds its own input and shares no state with the others. A slot ending in _data
// supplies the rows for the slot of the same name, which Qt Test then runs once per row.
class TstExcel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The format is chosen from the content alone, since hamSatirlar() is given no file name.
    void bicimIcerikten()
    {
        QCOMPARE(hataTuru([] { excel_okuma::hamSatirlar("abc"); }), std::pair(Hata::Xls, excelDegil));
        // Two letters alone are refused as not Excel, while the longer text starting with "PK"
        // below is passed on to the XLSX reader.
        QCOMPARE(hataTuru([] { excel_okuma::hamSatirlar("PK"); }), std::pair(Hata::Xls, excelDegil));
        QCOMPARE(hataTuru([] { excel_okuma::hamSatirlar("<html><body>liste</body></html>"); }),
                 std::pair(Hata::Xls, excelDegil));
        // "PK" goes to the XLSX reader, which fails with its own error.
        QCOMPARE(hataTuru([] { excel_okuma::hamSatirlar("PK metin dosyası"); }).first, Hata::Genel);
        // A byte order mark and a blank before the markup must not hide an HTML table.
        QCOMPARE(excel_okuma::hamSatirlar("\xEF\xBB\xBF <html><table><tr><td>x</td></tr></table>"),
                 HamSatirlar{{"x"}});
        // Seven of the signature's eight bytes are not a compound file.
        QCOMPARE(hataTuru([] { excel_okuma::hamSatirlar(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A", 7)); }),
                 std::pair(Hata::Xls, excelDegil));
        // A ZIP keeps its directory at the end, so the first 3000 bytes still begin like a package
        // but cannot be opened as one.
        const QByteArray kesik = tabloFiksturu(QStringLiteral("sinif_listesi_openpyxl.xlsx")).left(3000);
        QCOMPARE(hataTuru([&] { excel_okuma::hamSatirlar(kesik); }).first, Hata::Genel);
    }

    // The kind decides which of the three value columns counts; the other two are filler.
    void hucreMetni_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<qlonglong>("tamsayi");
        QTest::addColumn<double>("ondalik");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tamsayı 145") << int(XlsxHucre::Tur::Tamsayi) << 145LL << 0.0 << "" << "145";
        QTest::newRow("eksi tamsayı") << int(XlsxHucre::Tur::Tamsayi) << -7LL << 0.0 << "" << "-7";
        // The same 145 stored as a double keeps its ".0". Only the integer kind gives the plain
        // "145" that a school number needs.
        QTest::newRow("ondalık 145") << int(XlsxHucre::Tur::Ondalik) << 0LL << 145.0 << "" << "145.0";
        QTest::newRow("ondalık 0.1") << int(XlsxHucre::Tur::Ondalik) << 0LL << 0.1 << "" << "0.1";
        // The blanks around the name stay: hucre() does not trim.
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
        // A cell that is absent altogether reads like an empty one.
        QCOMPARE(excel_okuma::hucre(std::nullopt), QString());
    }

    // One sheet that mixes the cell types, gaps between cells and a missing row, so that placing
    // and converting are checked together.
    void xlsxDegerleri()
    {
        Kitap k;
        // The second item is split into two runs, which join to "Ayşe " with the preserved blank
        // at its end. The phonetic text in rPh must not be added.
        k.dizgiler = "<si><t>Okul No</t></si>"
                     "<si><r><t>Ay</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">şe </t></r>"
                     "<rPh><t>fonetik</t></rPh></si>";
        // A cell's s value is an index into cellXfs, not a format number: s="1" leads to 164 and
        // s="2" to the built-in 14, both dates. s="3" leads to 165, a number format whose quoted
        // TL is literal text, so its 12 stays a number.
        k.stiller = QByteArray("<styleSheet xmlns=\"") + xlsxAnaAd
                    + "\"><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
                      "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot; TL&quot;\"/></numFmts>"
                      "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"14\"/><xf numFmtId=\"165\"/>"
                      "</cellXfs></styleSheet>";
        // B1 and the whole of row 2 are left out and must come back as blanks. The last cell of
        // row 4 has no reference, so it takes the place after D4.
        k.sayfa = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
                  "<row r=\"3\"><c r=\"A3\"><v>145</v></c><c r=\"B3\"><v>145.5</v></c><c r=\"C3\"><v>1.5E-7</v></c>"
                  "<c r=\"D3\" t=\"inlineStr\"><is><t>satır içi</t></is></c><c r=\"E3\" t=\"b\"><v>1</v></c>"
                  "<c r=\"F3\" t=\"e\"><v>#N/A</v></c><c r=\"G3\" t=\"str\"><f>A1</f><v>formül</v></c></row>"
                  "<row r=\"4\"><c r=\"A4\" s=\"1\"><v>45551</v></c><c r=\"B4\" s=\"2\"><v>45551.5</v></c>"
                  "<c r=\"C4\" s=\"3\"><v>12</v></c><c r=\"D4\" t=\"s\"><v>99</v></c><c><v>7</v></c></row>";
        const HamSatirlar satirlar = excel_okuma::hamSatirlar(xlsx(k));
        // G3 is the rightmost value, so all rows are seven cells long. Day 45551 is 16 September
        // 2024, and the half in B4 adds twelve hours. D4 asks for shared string 99 of two and
        // reads as empty, which puts the 7 in E4.
        const HamSatirlar beklenen{
            {"Okul No", "", QStringLiteral("Ayşe "), "", "", "", ""},
            {"", "", "", "", "", "", ""},
            {"145", "145.5", "1.5e-7", QStringLiteral("satır içi"), "true", "#N/A", QStringLiteral("formül")},
            {"2024-09-16", "2024-09-16T12:00:00", "12", "", "7", "", ""},
        };
        QCOMPARE(satirlar, beklenen);
    }

    // The first worksheet is read, not the first entry of the sheet list. The row and its cell
    // carry no references either, so their places come from counting.
    void xlsxSayfaSecimi()
    {
        Kitap k;
        k.grafikOnce = true;
        k.sayfa = "<row><c t=\"inlineStr\"><is><t>ilk</t></is></c></row>";
        QCOMPARE(excel_okuma::hamSatirlar(xlsx(k)), HamSatirlar{{"ilk"}});
        // An empty first sheet gives no rows, and then no header.
        k.sayfa.clear();
        QCOMPARE(excel_okuma::hamSatirlar(xlsx(k)), HamSatirlar());
        QVERIFY(!excel_okuma::excelOku(xlsx(k)).baslikVar);
    }

    // Day 0 is the epoch itself and is written as a bare time. 1904 is a leap year of 366 days, so
    // day 366 is 1 January 1905.
    void xlsxTarih1904()
    {
        Kitap k;
        k.tarih1904 = true;
        k.stiller = QByteArray("<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>");
        k.sayfa = "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>366</v></c></row>";
        QCOMPARE(excel_okuma::hamSatirlar(xlsx(k)), HamSatirlar({{"00:00:00", "1905-01-01"}}));
    }

    void biclenmisBosSutunlarGenisletmez()
    {
        // Thousands of styled but empty cells, as sheets formatted to the
        // last column carry, add nothing.
        QByteArray sayfa = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>No</t></is></c>";
        // Runs from column C to 16384, which is XFD, the last column a sheet can have. Column A
        // holds the only value.
        for (int i = 3; i <= 16384; ++i) {
            QByteArray ad;
            // Column letters count from A = 1 and have no zero, hence the n - 1. For 28 the first
            // step gives 27 % 26 = 1, a B, and leaves n = 1, which gives an A in front: AB.
            for (int n = i; n > 0; n = (n - 1) / 26)
                ad.prepend(char('A' + (n - 1) % 26));
            sayfa += "<c r=\"" + ad + "1\" s=\"1\"/>";
        }
        sayfa += "</row>";
        Kitap k;
        k.sayfa = sayfa;
        QCOMPARE(excel_okuma::hamSatirlar(xlsx(k)), HamSatirlar{{"No"}});
    }

    // Filled up to the widest row, this sheet would need 5001 times 16384 cells, about 82 million.
    void uzakHucreYogunTabloAyirmaz()
    {
        // A real list with one stray value in the last column: rows keep
        // their own length instead of 16384 cells each.
        QByteArray sayfa;
        for (int r = 1; r <= 5000; ++r)
            sayfa += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>" +
                     QByteArray::number(r) + "</v></c></row>";
        sayfa += "<row r=\"5001\"><c r=\"XFD5001\"><v>1</v></c></row>";
        Kitap k;
        k.sayfa = sayfa;
        const HamSatirlar satirlar = excel_okuma::hamSatirlar(xlsx(k));
        QCOMPARE(satirlar.size(), 5001);
        QCOMPARE(satirlar[0], QStringList{"1"});
        // Only the row with the stray value is this long. XFD is column 16384, so the value is the
        // row's last cell.
        QCOMPARE(satirlar[5000].size(), 16384);
        QCOMPARE(satirlar[5000].last(), QStringLiteral("1"));

        // References beyond the largest sheet place nothing.
        Kitap disari;
        // A99999999 lies below the last row, XFE is one column past XFD, and 1A has its letters
        // and digits the wrong way round. Such cells are dropped without an error, and A1 is still
        // read.
        disari.sayfa = "<row><c r=\"A1\"><v>1</v></c><c r=\"A99999999\"><v>2</v></c><c r=\"XFE1\"><v>3</v></c>"
                       "<c r=\"1A\"><v>4</v></c></row>";
        QCOMPARE(excel_okuma::hamSatirlar(xlsx(disari)), HamSatirlar{{"1"}});
    }

    void zipBombasi()
    {
        // Must be refused as too large, with XlsHatasi, and not as a damaged package.
        QCOMPARE(hataTuru([] { excel_okuma::hamSatirlar(tabloFiksturu(QStringLiteral("zip_bombasi.xlsx"))); }),
                 std::pair(Hata::Xls, QStringLiteral("Excel dosyası çok büyük.")));
    }

    void dtdReddedilir()
    {
        // The document type declares an entity inside the workbook part, and reading must end in
        // an error instead of rows.
        const QByteArray dtdli = paket({
            {QStringLiteral("xl/workbook.xml"),
             QByteArray("<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaa\">]><workbook/>")},
        });
        QCOMPARE(hataTuru([&] { excel_okuma::hamSatirlar(dtdli); }).first, Hata::Genel);
    }

    // Each case starts from a workbook that reads as {{"1"}} and changes how it is packed. A
    // successful case must still give that value; the others name the kind of error and its exact
    // text.
    void paketSinirlari_data()
    {
        QTest::addColumn<QList<ZipGirdisi>>("parcalar");
        QTest::addColumn<Hata>("hata");
        QTest::addColumn<QString>("mesaj");
        const auto sayfa = QStringLiteral("xl/worksheets/sheet1.xml");
        // Ends in a blank because the reason is appended to it further down.
        const QString okunamadi = QStringLiteral("Excel dosyası okunamadı: xl/worksheets/sheet1.xml ");

        auto saklanmis = tekHucreli();
        // Method 0 is ZIP's plain storing without compression.
        for (ZipGirdisi &g : saklanmis)
            g.yontem = 0;
        QTest::newRow("saklanmış parçalar") << saklanmis << Hata::Yok << QString();

        // Blanks pack at about a thousand to one: judged only past the floor.
        auto tabanAltinda = tekHucreli();
        parcasi(tabanAltinda, sayfa).tekrar = " ";
        // The 2000 bytes below the floor leave room for the sheet's own markup, which counts
        // towards the part's size as well.
        parcasi(tabanAltinda, sayfa).adet = xlsx_okuma::oranTabani - 2000;
        QTest::newRow("oran tabanın altında") << tabanAltinda << Hata::Yok << QString();
        auto tabanUstunde = tabanAltinda;
        // A copy of the passing case with more blanks, so size alone decides: past the floor the
        // ratio is judged and the package refused.
        parcasi(tabanUstunde, sayfa).adet = 2 * xlsx_okuma::oranTabani;
        QTest::newRow("oran tabanın üstünde") << tabanUstunde << Hata::Xls << cokBuyuk;

        auto uzun = tekHucreli();
        // The header promises 100 bytes but the sheet unpacks to more; that is treated as too
        // large.
        parcasi(uzun, sayfa).beyanEdilenBoy = 100;
        QTest::newRow("bildirdiğinden uzun") << uzun << Hata::Xls << cokBuyuk;
        auto buyukBeyan = tekHucreli();
        // The real sheet is tiny here, so the declared size by itself must be enough for the
        // refusal.
        parcasi(buyukBeyan, sayfa).beyanEdilenBoy = quint32(xlsx_okuma::azamiPaket + 1);
        QTest::newRow("bildirilen boy sınırı aşar") << buyukBeyan << Hata::Xls << cokBuyuk;

        // Two parts within the package's size, beyond it together. Comments
        // cost scanning but hold nothing; a 17-letter pattern packs at about
        // four hundred to one, below a bomb's ratio.
        const QByteArray desen = "abcdefghijklmnopq";
        // Enough repeats to fill three quarters of the package limit. One such part fits, while
        // two add up to one and a half times the limit.
        const qint64 adet = xlsx_okuma::azamiPaket * 3 / 4 / desen.size();
        auto toplam = xlsxParcalari({QString(), "<row><c t=\"inlineStr\"><is><t>1</t></is></c></row><!--", desen, adet,
                                     "-->"},
                                    xlsxIliskisi("rId2", "sharedStrings", "sharedStrings.xml"));
        ZipGirdisi dizgiler = paylasilanDizgiParcasi({});
        // Takes off the closing sst tag, six characters, so that the comment opens inside the root
        // element. The closing part set below puts the tag back after the comment.
        dizgiler.bas.chop(6);
        dizgiler.bas += "<!--";
        dizgiler.tekrar = desen;
        dizgiler.adet = adet;
        dizgiler.son = "--></sst>";
        toplam.append(dizgiler);
        QTest::newRow("parçalar birlikte sınırı aşar") << toplam << Hata::Xls << cokBuyuk;
        // A quarter of the repeats makes this part three sixteenths of the limit. Together with
        // the sheet's twelve sixteenths that stays just below it.
        toplam.last().adet = adet / 4;
        QTest::newRow("parçalar birlikte sınırda") << toplam << Hata::Yok << QString();

        auto bzip2 = tekHucreli();
        // Method 12 is bzip2 in the ZIP format.
        parcasi(bzip2, sayfa).yontem = 12;
        const QString yontem = okunamadi + QStringLiteral("desteklenmeyen bir yöntemle sıkıştırılmış.");
        QTest::newRow("bzip2") << bzip2 << Hata::Genel << yontem;
        auto sifreli = tekHucreli();
        parcasi(sifreli, sayfa).sifreli = true;
        // An encrypted part is reported with the same sentence as an unsupported method.
        QTest::newRow("şifreli") << sifreli << Hata::Genel << yontem;

        auto girdiler = tekHucreli();
        // The workbook's own parts count too, so filling up to the limit gives exactly azamiGirdi
        // entries. Using the current size in the name keeps the names distinct.
        while (girdiler.size() < qsizetype(xlsx_okuma::azamiGirdi))
            girdiler.append({QStringLiteral("x/") + QString::number(girdiler.size()), {}, {}, 0, {}, 0});
        QTest::newRow("girdi sınırında") << girdiler << Hata::Yok << QString();
        girdiler.append({QStringLiteral("x/son"), {}, {}, 0, {}, 0});
        QTest::newRow("girdi sınırını aşar") << girdiler << Hata::Xls << cokBuyuk;
    }
    void paketSinirlari()
    {
        QFETCH(QList<ZipGirdisi>, parcalar);
        QFETCH(Hata, hata);
        QFETCH(QString, mesaj);
        const QByteArray veri = zipYaz(parcalar);
        // The inner comparison is reached only when reading succeeds; in the error cases the
        // exception leaves the lambda before it.
        QCOMPARE(hataTuru([&] { QCOMPARE(excel_okuma::hamSatirlar(veri), HamSatirlar{{"1"}}); }),
                 std::pair(hata, mesaj));
    }

    // Each case replaces one part with broken XML and leaves the rest of the package whole, so the
    // error must name that very part.
    void xmlHatasiTurkce_data()
    {
        QTest::addColumn<QString>("parca");
        QTest::addColumn<QByteArray>("icerik");
        QTest::newRow("kesik sayfa") << "xl/worksheets/sheet1.xml"
                                     << QByteArray("<worksheet><sheetData><row><c><v>1</v></c></row><ro");
        QTest::newRow("kapanmayan öğe") << "xl/worksheets/sheet1.xml"
                                        << QByteArray("<worksheet><sheetData><row><c><v>1</c></row></sheetData>"
                                                      "</worksheet>");
        QTest::newRow("tanımsız varlık") << "xl/worksheets/sheet1.xml"
                                         << QByteArray("<worksheet><sheetData><row><c t=\"inlineStr\"><is>"
                                                       "<t>&bilinmez;</t></is></c></row></sheetData></worksheet>");
        QTest::newRow("kesik kitap") << "xl/workbook.xml" << QByteArray("<workbook><sheets><sheet name=\"S\"");
        QTest::newRow("kesik ilişkiler") << "xl/_rels/workbook.xml.rels" << QByteArray("<Relationships><Relat");
        QTest::newRow("iki kök öğe") << "_rels/.rels" << QByteArray("<Relationships/><Relationships/>");
    }
    void xmlHatasiTurkce()
    {
        // The XML reader's own English message never reaches the user.
        QFETCH(QString, parca);
        QFETCH(QByteArray, icerik);
        auto parcalar = tekHucreli();
        ZipGirdisi &g = parcasi(parcalar, parca);
        // Replaces the entire entry, which is why the name is given again. g points into parcalar,
        // so nothing may be appended to the list while it is in use.
        g = {parca, icerik};
        const QByteArray veri = zipYaz(parcalar);
        QCOMPARE(hataTuru([&] { excel_okuma::hamSatirlar(veri); }),
                 std::pair(Hata::Genel, QString(QStringLiteral("Excel dosyası okunamadı: ") + parca + " bozuk.")));
    }

    void paylasilanDizgilerBirKez_data()
    {
        QTest::addColumn<QByteArray>("iliskiler");
        QTest::addColumn<HamSatirlar>("beklenen");
        QTest::addColumn<QString>("hata");
        const QByteArray dizgiler = xlsxIliskisi("rIdA", "sharedStrings", "sharedStrings.xml");
        QTest::newRow("bir kez") << dizgiler << HamSatirlar{{"bir"}} << QString();
        // Named thousands of times, the part is still read once.
        QByteArray binlerce;
        for (int i = 0; i < 5000; ++i)
            binlerce += xlsxIliskisi("rIdD" + QByteArray::number(i), "sharedStrings", "sharedStrings.xml");
        QTest::newRow("binlerce kez") << binlerce << HamSatirlar{{"bir"}} << QString();
        // The first target is not in the package and is passed over. The next one exists and is
        // used, so the cell reads "iki" although a third relationship names the part with "bir".
        QTest::newRow("ilk olmayanı atlanır")
            << xlsxIliskisi("rIdY", "sharedStrings", "yok.xml") + xlsxIliskisi("rIdB", "sharedStrings", "ikinci.xml")
                   + dizgiler
            << HamSatirlar{{"iki"}} << QString();
        // A part that two relationships give two roles is damaged, not read twice.
        QTest::newRow("iki görevli parça")
            << dizgiler + xlsxIliskisi("rIdS", "styles", "sharedStrings.xml") << HamSatirlar()
            << QStringLiteral("Excel dosyası okunamadı: xl/sharedStrings.xml bozuk.");
    }
    void paylasilanDizgilerBirKez()
    {
        QFETCH(QByteArray, iliskiler);
        QFETCH(HamSatirlar, beklenen);
        QFETCH(QString, hata);
        // The cell asks for string 0, and the two string parts differ in just that string, so the
        // value shows which part was read.
        auto parcalar = xlsxParcalari({QString(), "<row><c t=\"s\"><v>0</v></c></row>"}, iliskiler);
        parcalar.append(paylasilanDizgiParcasi("<si><t>bir</t></si>"));
        ZipGirdisi ikinci = paylasilanDizgiParcasi("<si><t>iki</t></si>");
        ikinci.ad = QStringLiteral("xl/ikinci.xml");
        parcalar.append(ikinci);
        const QByteArray veri = zipYaz(parcalar);
        HamSatirlar satirlar;
        // If reading throws, the assignment never happens and satirlar stays empty, as the error
        // case expects.
        QCOMPARE(hataTuru([&] { satirlar = excel_okuma::hamSatirlar(veri); }).second, hata);
        QCOMPARE(satirlar, beklenen);
    }

    void seyrekTablo()
    {
        // Cells out of order, one place written twice: the later one stays.
        OkumaSiniri siniri(0);
        // Ten columns, numbered 0 to 9, so column 10 below falls outside and is dropped, just like
        // row -1.
        SeyrekTablo tablo(10, siniri);
        tablo.koy(2, 1, QStringLiteral("c"));
        tablo.koy(0, 0, QStringLiteral("a"));
        tablo.koy(2, 1, QStringLiteral("d"));
        tablo.koy(0, 3, QStringLiteral("b"));
        tablo.koy(0, 10, QStringLiteral("sütun dışı"));
        tablo.koy(-1, 0, QStringLiteral("satır dışı"));
        // With false each row ends at its own last cell and the untouched row 1 is empty. With
        // true all rows are filled up to the widest one, four cells here. The same table can be
        // asked for both.
        QCOMPARE(tablo.satirlar(false), HamSatirlar({{"a", "", "", "b"}, {}, {"", "d"}}));
        QCOMPARE(tablo.satirlar(true), HamSatirlar({{"a", "", "", "b"}, {"", "", "", ""}, {"", "d", "", ""}}));
    }

    // Rows past the 65,536th are left out of the list, and counted: the
    // upload tells how many held a value.
    void sinirdanSonrakiSatirlar_data()
    {
        QTest::addColumn<QByteArray>("ekSatirlar");
        QTest::addColumn<int>("ogrenci");
        QTest::addColumn<int>("disarida");
        // A complete student row at a chosen sheet row, so it counts as a student when read and as
        // a left-out row when past the limit.
        const auto ogrenci = [](int r, int no) -> QByteArray {
            const QByteArray s = QByteArray::number(r);
            return "<row r=\"" + s + "\"><c r=\"A" + s + "\"><v>" + QByteArray::number(no) + "</v></c><c r=\"B" + s
                   + "\" t=\"inlineStr\"><is><t>Ali Kaya</t></is></c></row>";
        };
        QTest::newRow("yok") << QByteArray() << 20 << 0;
        QTest::newRow("son okunan satır") << ogrenci(65536, 99) << 21 << 0;
        QTest::newRow("65537. satır") << ogrenci(65537, 99) << 20 << 1;
        // Four rows past the limit, but 70000 appears twice. Rows are counted by place, not by
        // occurrence, hence 3.
        QTest::newRow("sıra dışı ve yinelenen")
            << QByteArray(ogrenci(70000, 97) + ogrenci(65537, 98) + ogrenci(70000, 96) + ogrenci(1048576, 95)) << 20
            << 3;
        // Neither a styled cell without a value nor a text of one blank makes a row count as
        // holding something.
        QTest::newRow("boş hücreler sayılmaz")
            << QByteArray("<row r=\"65540\"><c r=\"A65540\" s=\"1\"/><c r=\"B65540\" t=\"inlineStr\"><is><t> </t>"
                          "</is></c></row>")
            << 20 << 0;
    }
    void sinirdanSonrakiSatirlar()
    {
        QFETCH(QByteArray, ekSatirlar);
        QFETCH(int, ogrenci);
        QFETCH(int, disarida);
        QByteArray satirlar = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Okul No</t></is></c>"
                              "<c r=\"B1\" t=\"inlineStr\"><is><t>Adı Soyadı</t></is></c></row>";
        // Twenty students in sheet rows 2 to 21, below the header, with numbers 100 to 119.
        for (int i = 0; i < 20; ++i) {
            const QByteArray r = QByteArray::number(i + 2);
            satirlar += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + QByteArray::number(100 + i) + "</v></c><c r=\"B"
                        + r + "\" t=\"inlineStr\"><is><t>Ayşe Yılmaz</t></is></c></row>";
        }
        const QByteArray veri = zipYaz(xlsxParcalari({QString(), satirlar + ekSatirlar}));
        const ExcelListesi liste = excel_okuma::excelOku(veri);
        QCOMPARE(liste.ogrenciler.size(), ogrenci);
        QCOMPARE(liste.disaridaKalan, disarida);
        // Rows past the limit are reported in disaridaKalan alone and must not show up as skipped
        // rows too.
        QCOMPARE(liste.atlanan, 0);
        // Starts at -1, which is no possible count, so a reader that never writes the value is
        // noticed.
        int sayi = -1;
        excel_okuma::hamSatirlar(veri, &sayi);
        QCOMPARE(sayi, disarida);
    }

    void seyrekTabloSinirda_data()
    {
        QTest::addColumn<qsizetype>("kalan");
        QTest::addColumn<HamSatirlar>("beklenen");
        // Cells "a" at A1 and "b" at row 100, column 200: 256 bytes of cells.
        const qsizetype hucreler = 2 * (8 + OkumaSiniri::metin(1));
        // Of the hundred rows 98 are empty and two hold a cell; the two kinds are charged
        // differently.
        const qsizetype satirlar = 98 * OkumaSiniri::satir(false) + 2 * OkumaSiniri::satir(true);
        HamSatirlar tam(100, QStringList(200));
        tam[0][0] = QStringLiteral("a");
        tam[99][199] = QStringLiteral("b");
        HamSatirlar kendiBoyunda(100);
        kendiBoyunda[0] = QStringList{"a"};
        kendiBoyunda[99] = QStringList(200);
        kendiBoyunda[99][199] = QStringLiteral("b");
        // Exactly enough for the full grid of 100 times 200 places, so the whole budget may be
        // used up.
        QTest::newRow("ızgaraya yer var") << hucreler + satirlar + 100 * 200 * OkumaSiniri::yer << tam;
        // One byte short of the grid. Rows at their own length need just 1 + 200 = 201 places,
        // which still fits easily.
        QTest::newRow("yalnız satırlarına yer var")
            << hucreler + satirlar + 100 * 200 * OkumaSiniri::yer - 1 << kendiBoyunda;
        // One byte short of those 201 places too, so nothing can be returned and the read is
        // refused.
        QTest::newRow("satırlarına da yer yok") << hucreler + satirlar + 201 * OkumaSiniri::yer - 1 << HamSatirlar();
    }
    void seyrekTabloSinirda()
    {
        // The whole grid when the limit leaves room for it, each row at its
        // own length when only that fits, refused below that.
        QFETCH(qsizetype, kalan);
        QFETCH(HamSatirlar, beklenen);
        // The budget is set through the file size: a file of azamiToplam - kalan bytes leaves
        // kalan. The check below confirms it, since the room is also capped at azamiYapi.
        OkumaSiniri siniri(OkumaSiniri::azamiToplam - kalan);
        QCOMPARE(siniri.kalan(), kalan);
        SeyrekTablo tablo(1000, siniri);
        tablo.koy(0, 0, QStringLiteral("a"));
        tablo.koy(99, 199, QStringLiteral("b"));
        HamSatirlar satirlar;
        QCOMPARE(hataTuru([&] { satirlar = tablo.satirlar(true); }).second, beklenen.isEmpty() ? cokBuyuk : QString());
        QCOMPARE(satirlar, beklenen);
    }

    void okumaSiniriDosyaBoyuyla_data()
    {
        QTest::addColumn<qsizetype>("dosya");
        QTest::addColumn<qsizetype>("kalan");
        // A small file would leave nearly all of azamiToplam, but what is read may take no more
        // than azamiYapi.
        QTest::newRow("küçük dosya") << qsizetype(1000) << OkumaSiniri::azamiYapi;
        QTest::newRow("40 MB") << qsizetype(40 << 20) << OkumaSiniri::azamiToplam - (40 << 20);
        QTest::newRow("sınırdaki dosya") << OkumaSiniri::azamiToplam << qsizetype(0);
        // A file beyond the total leaves zero, never a negative amount.
        QTest::newRow("sınırı aşan dosya") << OkumaSiniri::azamiToplam + 1 << qsizetype(0);
    }
    void okumaSiniriDosyaBoyuyla()
    {
        // The whole file is held too: a larger file leaves less room.
        QFETCH(qsizetype, dosya);
        QFETCH(qsizetype, kalan);
        OkumaSiniri siniri(dosya);
        QCOMPARE(siniri.kalan(), kalan);
        // Spending exactly what is left is allowed, even when that is zero; the next single byte
        // is refused.
        QCOMPARE(hataTuru([&] { siniri.harca(kalan); }).first, Hata::Yok);
        QCOMPARE(hataTuru([&] { siniri.harca(1); }), std::pair(Hata::Xls, cokBuyuk));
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
        // A school number stored as a number must come back without a decimal part.
        QCOMPARE(satirlar[5][1], QStringLiteral("145"));
    }
};

Q_DECLARE_METATYPE(Hata)

KAVROLA_TEST_GUISIZ(TstExcel)
#include "tst_excel.moc"
