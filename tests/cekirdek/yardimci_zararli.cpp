/*
 * Builds spreadsheet files that are huge, damaged or untrue about their own size, and states what
 * a reader is expected to make of each. The XLSX builders take a small valid set of parts, change
 * one of them and pack the result; the XLS builders wrap a workbook stream in a compound file and
 * then overwrite single fields; the HTML builders join plain text. zararliDosyalar() gives names
 * with expected outcomes, and zararliDosyaYap() builds the bytes for one name. Both go by the same
 * names, so a new file needs an entry in yapicilar() and one in the list.
 */
#include "yardimci_zararli.h"

#include "yardimci_xls.h"

#include <QtEndian>

#include <functional>
#include <map>

using namespace xls_yapici;

namespace {

// The sheet's rows are `bas`, then `tekrar` written `adet` times, then `son`; with the defaults
// only `bas` counts.
QList<ZipGirdisi> sayfali(const QByteArray &bas, const QByteArray &tekrar = {}, qint64 adet = 0,
                          const QByteArray &son = {})
{
    return xlsxParcalari({QString(), bas, tekrar, adet, son});
}

// The number makes only the relationship id unique; the target stays the same part, which
// xlsxDizgiTekrari() builds on.
QByteArray dizgiIliskisi(int sira)
{
    return xlsxIliskisi("rIdD" + QByteArray::number(sira), "sharedStrings", "sharedStrings.xml");
}

// Shared strings "<onEk>0", "<onEk>1", and so on.
QByteArray numaraliDizgiler(const QByteArray &onEk, int adet)
{
    QByteArray maddeler;
    for (int i = 0; i < adet; ++i)
        maddeler += "<si><t>" + onEk + QByteArray::number(i) + "</t></si>";
    return maddeler;
}

// A letter soup that deflate cannot shrink much.
QByteArray karisikMetin(qsizetype boy, quint32 tohum)
{
    QByteArray b(boy, '\0');
    for (qsizetype i = 0; i < boy; ++i) {
        // A linear congruential step on 32 bits, where overflow simply wraps. The same seed gives
        // the same text, so the files are equal from run to run. The letter comes from the upper
        // bits because the low bits of such a generator repeat after a few steps.
        tohum = tohum * 1103515245u + 12345u;
        b[i] = char('a' + (tohum >> 16) % 26);
    }
    return b;
}

// --- XLSX

QByteArray xlsxBombaSayfa()
{
    // Each cell is 17 bytes, so the sheet unpacks to 204 million bytes, while the repetition packs
    // very well. All the cells name A1, so the grid itself stays one cell wide.
    return zipYaz(sayfali("<row r=\"1\">", "<c r=\"A1\" s=\"0\"/>", 12'000'000, "</row>"));
}

QByteArray xlsxBombaYalanBoy()
{
    auto p = sayfali("<row r=\"1\">", "<c r=\"A1\" s=\"0\"/>", 12'000'000, "</row>");
    // The content is the same 204 million bytes as in xlsxBombaSayfa(), but the part declares
    // 100,000. The list expects the same answer for both, so a reader can't go by the declared
    // size alone.
    parcasi(p, QStringLiteral("xl/worksheets/sheet1.xml")).beyanEdilenBoy = 100'000;
    return zipYaz(p);
}

QByteArray xlsxBombaDizgiler()
{
    auto p = xlsxParcalari({QString(), "<row><c t=\"s\"><v>0</v></c></row>"}, dizgiIliskisi(1));
    ZipGirdisi dizgiler = paylasilanDizgiParcasi({});
    // The closing tag moves from the end of `bas` to `son`, so that the repeated strings land
    // inside the sst element. Twelve million items of 17 bytes make 204 million bytes, of which
    // the sheet uses only string 0.
    dizgiler.son = "</sst>";
    dizgiler.bas.chop(dizgiler.son.size());
    dizgiler.tekrar = "<si><t>x</t></si>";
    dizgiler.adet = 12'000'000;
    p.append(dizgiler);
    return zipYaz(p);
}

QByteArray xlsxBombaOran()
{
    // Thirty megabytes of blanks: within the size of a part, not of a
    // sane compression ratio.
    return zipYaz(sayfali("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", " ", 30'000'000));
}

QByteArray xlsxBombaIliskiler()
{
    auto p = sayfali("<row><c><v>1</v></c></row>");
    // The flood sits in the workbook's relationships instead of the sheet. Comments of 13 bytes,
    // twenty million times, come to 260 million bytes that carry no relationship at all, so a
    // limit on the number of relationships would not catch them.
    ZipGirdisi &iliskiler = parcasi(p, QStringLiteral("xl/_rels/workbook.xml.rels"));
    iliskiler.tekrar = "<!-- boş -->";
    iliskiler.adet = 20'000'000;
    return zipYaz(p);
}

QByteArray xlsxBoyutIlani()
{
    // One cell is present, but the sheet announces the full grid of 1,048,576 rows by 16,384
    // columns, over 17 billion cells. The file is expected to be readable, so memory has to follow
    // the cells found and not the announced range.
    auto p = sayfali("<row r=\"1\" spans=\"1:16384\"><c r=\"A1\"><v>1</v></c></row>");
    ZipGirdisi &sayfa = parcasi(p, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The dimension and column elements belong before sheetData, so they are put in by replacing
    // its opening tag.
    sayfa.bas.replace("<sheetData>", "<dimension ref=\"A1:XFD1048576\"/><cols><col min=\"1\" max=\"16384\" "
                                     "width=\"9\" customWidth=\"1\"/></cols><sheetData>");
    return zipYaz(p);
}

QByteArray xlsxUzakHucre()
{
    // BXX is column 2 * 676 + 24 * 26 + 24 = 2000, so two filled cells span a box of 2000 by 2000,
    // four million positions. The list expects the file to be read.
    return zipYaz(sayfali("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                          "<row r=\"2000\"><c r=\"BXX2000\"><v>2</v></c></row>"));
}

QByteArray xlsxSonSatir()
{
    // Row 1,048,576 is the last one an XLSX sheet can have, so this checks the upper edge of the
    // valid range with just two cells.
    return zipYaz(sayfali("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                          "<row r=\"1048576\"><c r=\"A1048576\"><v>2</v></c></row>"));
}

QByteArray xlsxUzakSatir()
{
    // The same gap as in xlsxSonSatir(), but ending in the middle of the range: 499,998 missing
    // rows lie between the two cells.
    return zipYaz(sayfali("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                          "<row r=\"500000\"><c r=\"A500000\"><v>2</v></c></row>"));
}

// The rows of a list of `adet` students as a spreadsheet program writes
// them: the header in row 1, then number, name and class inline.
QByteArray ogrenciSatirlari(int adet, const QByteArray &dolgu = {})
{
    // `dolgu` is added behind column C in the header and in every student row, so all rows keep
    // the same width.
    QByteArray satirlar = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Okul No</t></is></c>"
                          "<c r=\"B1\" t=\"inlineStr\"><is><t>Adı Soyadı</t></is></c>"
                          "<c r=\"C1\" t=\"inlineStr\"><is><t>Sınıfı</t></is></c>" + dolgu + "</row>";
    for (int i = 0; i < adet; ++i) {
        // Row 1 is the header, so student 0 stands in row 2 with number 1000, and a list of 30
        // ends in row 31.
        const QByteArray r = QByteArray::number(i + 2);
        satirlar += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + QByteArray::number(1000 + i) + "</v></c><c r=\"B"
                    + r + "\" t=\"inlineStr\"><is><t>Ayşe Yılmaz " + QByteArray::number(i)
                    + "</t></is></c><c r=\"C" + r + "\" t=\"inlineStr\"><is><t>9-A</t></is></c>" + dolgu + "</row>";
    }
    return satirlar;
}

// The list expects 30 students, so the lone text in row 600,000 must neither count as a student
// nor make the file too large.
QByteArray xlsxUzakX()
{
    // A list of 30 with an "x" typed far below it.
    return zipYaz(sayfali(ogrenciSatirlari(30) + "<row r=\"600000\"><c r=\"A600000\" t=\"inlineStr\"><is><t>x</t>"
                                                 "</is></c></row>"));
}

QByteArray xlsxSonHucre()
{
    // XFD1048576 is the bottom right corner of the largest possible sheet. The bounding box is
    // then the whole grid, yet the expected result is still the 30 students of rows 2 to 31.
    return zipYaz(sayfali(ogrenciSatirlari(30) + "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>"));
}

// Columns A to C hold the student, which leaves 16,384 - 3 = 16,381 padding cells per row. They
// carry a style but no value, and the expected count stays at 30.
QByteArray xlsxDolgulu()
{
    // Every row padded with empty styled cells to column XFD: about 5 MB of
    // XML that packs into some 15 KB.
    return zipYaz(sayfali(ogrenciSatirlari(30, QByteArray("<c s=\"1\"/>").repeated(16384 - 3))));
}

QByteArray xlsx12000Ogrenci()
{
    // 12,000 students in 15 columns with shared strings and styles, as a
    // spreadsheet program saves a school's whole list: about 11 MB of sheet.
    const QList<QByteArray> basliklar{"Okul No", "Adı", "Soyadı", "Sınıfı", "Şube", "Cinsiyeti", "Baba Adı",
                                      "Anne Adı", "Doğum Yeri", "Doğum Tarihi", "Veli Telefonu", "Adres",
                                      "Servis Güzergâhı", "Kan Grubu", "Açıklama"};
    QByteArray dizgiler;
    int dizgiSayisi = 0;
    // Appends a string to the table and returns its index as cell content. Equal texts are not
    // merged, so "0 Rh+" is stored once per student. With 15 headers, 400 names and 8 strings for
    // each student the table reaches 15 + 400 + 96,000 = 96,415 entries.
    const auto dizgi = [&](const QByteArray &metin) -> QByteArray {
        dizgiler += "<si><t>" + metin + "</t></si>";
        return QByteArray::number(dizgiSayisi++);
    };
    // One letter is enough for the 15 columns, A to O; from column 27 on this would no longer give
    // a valid name.
    const auto sutunAdi = [](int c) -> QByteArray { return QByteArray(1, char('A' + c)); };
    QByteArray sayfa = "<row r=\"1\">";
    for (int c = 0; c < basliklar.size(); ++c)
        sayfa += "<c r=\"" + sutunAdi(c) + "1\" s=\"2\" t=\"s\"><v>" + dizgi(basliklar[c]) + "</v></c>";
    sayfa += "</row>";
    // Holds indexes into the string table, not the names themselves. First names and parents'
    // names draw on these 400 entries, so many cells share a string.
    QList<QByteArray> adlar;
    for (int i = 0; i < 400; ++i)
        adlar.append(dizgi("Ad" + karisikMetin(6, quint32(i))));
    for (int i = 0; i < 12'000; ++i) {
        const QByteArray r = QByteArray::number(i + 2);
        // A string cell holds an index and needs t="s"; without it the same digits would be read
        // as a number.
        const auto hucre = [&](int c, const QByteArray &icerik, bool dizgiMi) -> QByteArray {
            return "<c r=\"" + sutunAdi(c) + r + "\" s=\"1\"" + (dizgiMi ? " t=\"s\"" : "") + "><v>" + icerik + "</v></c>";
        };
        // The dizgi() calls in this expression may run in any order. That does no harm, because
        // each index is used in the very cell it was handed out for. The steps 7 and 13 spread the
        // parents' names: student 100 gets entries 100, 300 and 100.
        sayfa += "<row r=\"" + r + "\" spans=\"1:15\">" + hucre(0, QByteArray::number(100 + i), false)
                 + hucre(1, adlar[i % 400], true) + hucre(2, dizgi("Soy" + karisikMetin(7, quint32(i))), true)
                 + hucre(3, QByteArray::number(9 + i % 4), false) + hucre(4, dizgi(QByteArray(1, char('A' + i % 6))), true)
                 + hucre(5, dizgi(i % 2 ? "Erkek" : "Kız"), true) + hucre(6, adlar[(i * 7) % 400], true)
                 + hucre(7, adlar[(i * 13) % 400], true) + hucre(8, dizgi(karisikMetin(8, quint32(i + 7))), true)
                 + hucre(9, QByteArray::number(38000 + i % 2000), false)
                 + hucre(10, QByteArray::number(5300000000LL + i), false)
                 + hucre(11, dizgi(karisikMetin(30, quint32(i + 99))), true) + hucre(12, dizgi("Güzergâh " + r), true)
                 + hucre(13, dizgi("0 Rh+"), true) + hucre(14, dizgi(karisikMetin(12, quint32(i + 5))), true) + "</row>";
    }
    // The relationship and the shared-strings part are added together; the sheet's indexes mean
    // nothing without both.
    auto p = xlsxParcalari({QString(), sayfa}, dizgiIliskisi(1));
    p.append(paylasilanDizgiParcasi(dizgiler));
    return zipYaz(p);
}

// Every opening tag has its closing tag, so the XML is well formed and only the depth is extreme.
// A reader that calls itself once per level would need a million stack frames.
QByteArray xlsxDerin()
{
    // A cell whose content nests a million elements deep.
    return zipYaz(sayfali("<row><c><v>1</v></c></row><row><c>" + QByteArray("<x>").repeated(1'000'000)
                          + QByteArray("</x>").repeated(1'000'000) + "</c></row>"));
}

QByteArray xlsxIkiMilyonHucre()
{
    // 10,000 rows of 200 numbers, without positions.
    QByteArray satir = "<row>";
    // Cells and rows leave out the r attribute, so a reader has to count positions itself. The row
    // is written once and repeated, 200 * 10,000 = 2,000,000 cells.
    for (int c = 0; c < 200; ++c)
        satir += "<c><v>" + QByteArray::number(c) + "</v></c>";
    satir += "</row>";
    return zipYaz(sayfali({}, satir, 10'000));
}

QByteArray xlsxDizgiTekrari()
{
    // Thousands of relationships naming one shared-strings part.
    QByteArray iliskiler;
    // The part holds 20,000 strings, so reading it again for each of the 5000 relationships would
    // mean 100 million. The list expects the file to be readable, which calls for reading the part
    // once.
    for (int i = 1; i <= 5000; ++i)
        iliskiler += dizgiIliskisi(i);
    QByteArray sayfa;
    // Each row uses another string, from 0 to 999, well inside the 20,000 that exist.
    for (int r = 0; r < 1000; ++r)
        sayfa += "<row><c t=\"s\"><v>" + QByteArray::number(r) + "</v></c></row>";
    auto p = xlsxParcalari({QString(), sayfa}, iliskiler);
    p.append(paylasilanDizgiParcasi(numaraliDizgiler("Öğrenci ", 20'000)));
    return zipYaz(p);
}

QByteArray xlsxKesikSayfa()
{
    // The text stops inside the value of A2, and clearing `son` takes away the closing tags that
    // would follow. The ZIP package is still whole; only the XML inside ends early, and the
    // expected message names this part.
    auto p = sayfali("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\"><v>2");
    parcasi(p, QStringLiteral("xl/worksheets/sheet1.xml")).son.clear();
    return zipYaz(p);
}

QByteArray xlsxKesikKitap()
{
    auto p = sayfali("<row><c><v>1</v></c></row>");
    ZipGirdisi &kitap = parcasi(p, QStringLiteral("xl/workbook.xml"));
    // Cutting the last 20 bytes leaves the workbook part without its proper end, while the sheet
    // stays intact. The expected message names xl/workbook.xml.
    kitap.bas.chop(20);
    return zipYaz(p);
}

QByteArray xlsxBzip2()
{
    auto p = sayfali("<row><c><v>1</v></c></row>");
    // Method 12 stands for bzip2 in the ZIP format. The expected message speaks of an unsupported
    // method, not of damage.
    parcasi(p, QStringLiteral("xl/worksheets/sheet1.xml")).yontem = 12;
    return zipYaz(p);
}

QByteArray xlsxUzunMetinler()
{
    // 150 shared strings and 150 inline strings of 50,000 letters, each part
    // within its size: the texts held come to more than a read may hold.
    QByteArray sayfa;
    // The seeds start at 0 for the shared strings and at 1000 for the inline ones, so no text is
    // made from the same seed twice. Each kind comes to 150 * 50,000 = 7.5 million letters, 15
    // million together.
    for (int i = 0; i < 150; ++i) {
        sayfa += "<row><c t=\"s\"><v>" + QByteArray::number(i) + "</v></c><c t=\"inlineStr\"><is><t>"
                 + karisikMetin(50'000, quint32(1000 + i)) + "</t></is></c></row>";
    }
    auto p = xlsxParcalari({QString(), sayfa}, dizgiIliskisi(1));
    QByteArray dizgiler;
    for (int i = 0; i < 150; ++i)
        dizgiler += "<si><t>" + karisikMetin(50'000, quint32(i)) + "</t></si>";
    p.append(paylasilanDizgiParcasi(dizgiler));
    return zipYaz(p);
}

QByteArray xlsxCokDizgi()
{
    // One cell uses string 0 and the other 999,999 are never referenced. The expected answer is
    // still too large, so the table counts by its length and not by its use.
    auto p = xlsxParcalari({QString(), "<row><c t=\"s\"><v>0</v></c></row>"}, dizgiIliskisi(1));
    p.append(paylasilanDizgiParcasi(numaraliDizgiler({}, 1'000'000)));
    return zipYaz(p);
}

QByteArray xlsxCokGirdi()
{
    auto p = sayfali("<row><c><v>1</v></c></row>");
    // The extra parts are empty, so only their number weighs. 60,000 still fits the 16-bit count
    // of the ordinary ZIP end record, unlike the claim in xlsxGirdiSayisiYalani().
    for (int i = 0; i < 60'000; ++i)
        p.append({QStringLiteral("x/") + QString::number(i), {}, {}, 0, {}, 0});
    return zipYaz(p);
}

QByteArray xlsxMilyarKahkaha()
{
    QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a0 \"kahkaha\">";
    // Each entity names the one before it ten times, so a9 stands for 10^9 copies of a0. At 7
    // letters each that is seven billion letters from a DTD of a few hundred bytes.
    for (int i = 1; i < 10; ++i) {
        dtd += "<!ENTITY a" + QByteArray::number(i) + " \"";
        for (int k = 0; k < 10; ++k)
            dtd += "&a" + QByteArray::number(i - 1) + ";";
        dtd += "\">";
    }
    dtd += "]>";
    auto p = sayfali("<row><c t=\"inlineStr\"><is><t>&a9;</t></is></c></row>");
    ZipGirdisi &sayfa = parcasi(p, QStringLiteral("xl/worksheets/sheet1.xml"));
    // A DTD has to stand between the XML declaration and the root element. `dtd` starts with its
    // own declaration, so it replaces the one in the part. The expected message objects to the DTD
    // itself, before any expansion matters.
    sayfa.bas.replace("<?xml version=\"1.0\"?>", dtd);
    return zipYaz(p);
}

QByteArray xlsxGirdiSayisiYalani()
{
    // A ZIP64 end record before the end record claims fifty million parts.
    QByteArray dosya = zipYaz(sayfali("<row><c><v>1</v></c></row>"));
    // The ZIP end record is 22 bytes long when it carries no comment, and the steps below rely on
    // that. It is cut off, so that the ZIP64 records can go in front, and put back at the end.
    const qsizetype son = dosya.size() - 22;
    const QByteArray sonKayit = dosya.mid(son);
    // The directory's size and position stand at offsets 12 and 16 of the end record. They are
    // copied unchanged, so that only the number of parts is untrue.
    const quint32 dizinBoyu = qFromLittleEndian<quint32>(sonKayit.constData() + 12);
    const quint32 dizinYeri = qFromLittleEndian<quint32>(sonKayit.constData() + 16);
    dosya.truncate(son);
    const quint64 kayitYeri = quint64(dosya.size());
    QByteArray z64;
    z64 += u32(0x06064b50);
    z64 += QByteArray(8, '\0'); // size of the record, filled below
    z64 += u16(45);
    z64 += u16(45);
    z64 += u32(0);
    z64 += u32(0);
    // The record holds the count twice, for this disk and in total. Both are 64-bit fields,
    // written as a low half and a zero high half.
    for (int i = 0; i < 2; ++i) {
        z64 += u32(50'000'000);
        z64 += u32(0);
    }
    z64 += u32(dizinBoyu);
    z64 += u32(0);
    z64 += u32(dizinYeri);
    z64 += u32(0);
    // The size leaves out the signature and the size field itself: 56 - 12 = 44. It has to be set
    // before the locator below is appended, as that would lengthen z64.
    qToLittleEndian<quint64>(quint64(z64.size() - 12), z64.data() + 4);
    // The locator follows the record and gives its position, which is where the end record stood
    // before it was cut off.
    z64 += u32(0x07064b50);
    z64 += u32(0);
    z64 += u32(quint32(kayitYeri));
    z64 += u32(0);
    z64 += u32(1);
    QByteArray yeniSon = sonKayit;
    // 0xFFFF in the two 16-bit counts means that the real number is in the ZIP64 record; without
    // it a reader could keep to the small count.
    qToLittleEndian<quint16>(0xFFFF, yeniSon.data() + 8);
    qToLittleEndian<quint16>(0xFFFF, yeniSon.data() + 10);
    return dosya + z64 + yeniSon;
}

QByteArray xlsxDevBicim()
{
    // One number format whose code is seven and a half million letters: the
    // largest single token a part may hold.
    auto p = sayfali("<row><c><v>1</v></c></row>");
    // This reference points into the list, so it is used up before the append below, which may
    // move the elements.
    ZipGirdisi &iliskiler = parcasi(p, QStringLiteral("xl/_rels/workbook.xml.rels"));
    iliskiler.bas += xlsxIliskisi("rIdS", "styles", "styles.xml");
    p.append({QStringLiteral("xl/styles.xml"),
              QByteArray("<styleSheet xmlns=\"") + xlsxAnaAd + "\"><numFmts><numFmt numFmtId=\"164\" formatCode=\""
                  + karisikMetin(7'500'000, 7) + "\"/></numFmts></styleSheet>"});
    return zipYaz(p);
}

QByteArray xlsxDevMetin()
{
    // One inline string of seven and a half million letters.
    return zipYaz(sayfali("<row><c t=\"inlineStr\"><is><t>" + karisikMetin(7'500'000, 9) + "</t></is></c></row>"));
}

// --- XLS

QByteArray sayiKaydi(int satir, int sutun, double d)
{
    // A record takes 4 + 6 + 8 = 18 bytes. Row and column are cut to 16 bits, so callers have to
    // stay below 65,536.
    return kayit(0x0203, hucreBasi(quint16(satir), quint16(sutun)) + f64(d));
}

QByteArray xlsIvSutunu()
{
    // A number in the last column, IV, on 15,000 rows.
    QByteArray sayfa;
    // Only 15,000 numbers are written, but with 256 columns per row the grid has 3,840,000
    // positions. The list expects the file to be refused as too large.
    for (int r = 0; r < 15'000; ++r)
        sayfa += sayiKaydi(r, 255, r);
    return bilesikYap({{QStringLiteral("Workbook"), kitap({}, {{0, sayfa}})}});
}

QByteArray xlsIkiMilyonSayi()
{
    QByteArray sayfa;
    // 8000 rows of 250 records at 18 bytes are 36 million bytes; reserving them at once avoids
    // repeated copying while the sheet grows.
    sayfa.reserve(8000 * 250 * 18);
    for (int r = 0; r < 8000; ++r) {
        for (int c = 0; c < 250; ++c)
            sayfa += sayiKaydi(r, c, c);
    }
    return bilesikYap({{QStringLiteral("Workbook"), kitap({}, {{0, sayfa}})}});
}

QByteArray xlsIkiMilyonMulrk()
{
    QByteArray sayfa;
    for (int r = 0; r < 8000; ++r) {
        // One MULRK record holds a whole row: the row, the first column, 250 pairs of format and
        // value, and the last column, 249. Two million numbers thus fit in 8000 records, so
        // counting records is not the same as counting cells.
        QByteArray veri = u16(quint16(r)) + u16(0);
        // In an RK value the two lowest bits are flags, and 2 marks an integer held in the upper
        // 30 bits: column 5 gives (5 << 2) | 2 = 22.
        for (int c = 0; c < 250; ++c)
            veri += u16(0) + u32((quint32(c) << 2) | 2);
        sayfa += kayit(0x00BD, veri + u16(249));
    }
    return bilesikYap({{QStringLiteral("Workbook"), kitap({}, {{0, sayfa}})}});
}

QByteArray xlsBasit()
{
    // This is the workbook stream alone, with a heading and one number. The builders below wrap it
    // with bilesikYap() and then change fields of the finished file.
    return kitap({}, {{0, etiket(0, 0, "No") + sayiKaydi(1, 0, 7)}});
}

QByteArray xlsFatSayisi()
{
    QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), xlsBasit()}});
    // Offset 44 of the header holds the number of FAT sectors. The claim of 16,777,215 goes far
    // beyond this small file, so reserving memory by it would be a mistake.
    u32Yaz(dosya, 44, 0x00FFFFFF);
    return dosya;
}

QByteArray xlsDifatDongusu()
{
    // The header's own entries name a FAT that reads, and claim more FAT
    // sectors than the file holds.
    QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), xlsBasit()}}, 0, 4);
    // The last sector is one of the four spare ones. The file size counts the header as a sector
    // too, and numbering starts at 0, hence the 2.
    const quint32 son = quint32(dosya.size() / 512 - 2);
    u32Yaz(dosya, 44, 1000);
    // Entry 0 already names sector 0, the real FAT; the other 108 header entries now name it as
    // well.
    for (int i = 1; i < 109; ++i)
        u32Yaz(dosya, 76 + 4 * i, 0);
    // The DIFAT chain starts at the spare sector, and the next-sector field in its last four bytes
    // points back to the same sector, so following it never reaches an end mark.
    u32Yaz(dosya, 68, son);
    u32Yaz(dosya, qsizetype(son + 1) * 512 + 508, son);
    return dosya;
}

QByteArray xlsKisaZincir()
{
    // The workbook entry (directory sector 1, entry 1) claims more than its chain holds.
    QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), xlsBasit() + QByteArray(2048, '\0')}});
    // Sector 1 starts at 2 * 512, entry 1 is 128 bytes further, and the size stands at offset 120
    // in the entry: byte 1272.
    u32Yaz(dosya, 2 * 512 + 128 + 120, 60'000);
    return dosya;
}

QByteArray xlsKokBoyu()
{
    // The mini stream's size in the root entry is forged.
    QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), xlsBasit()}}, 4096);
    // The cut-off of 4096 puts the small workbook into the mini stream, so the root entry's size
    // matters for reading it. The forged value is just under 2 GB.
    u32Yaz(dosya, 2 * 512 + 120, 0x7FFFFFFF);
    return dosya;
}

QByteArray xlsKesikDizinDongusu()
{
    // The directory chain comes back to itself, and the header names more
    // FAT sectors than the file holds: damage, whatever the size says.
    QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), xlsBasit()}});
    const quint32 dizin = u32Oku(dosya, 48);
    // The FAT entry of a sector names the next one, so this makes the directory's first sector its
    // own successor.
    u32Yaz(dosya, fatYeri(dizin), dizin);
    u32Yaz(dosya, 44, 1000);
    return dosya;
}

QByteArray xlsCokDizgi()
{
    // Three million one-letter shared strings.
    constexpr int adet = 3'000'000;
    // At 4 bytes per string a record holds 8000 bytes, plus 8 for the counts in the first, which
    // keeps it within BIFF's limit of 8224. `adet` has to be a multiple of this, or the last
    // record would bring more strings than announced.
    constexpr int kayitta = 2000;
    QByteArray sst;
    QByteArray dizgi = u16(1) + QByteArray(1, '\0') + "x";
    for (int i = 0; i < adet; i += kayitta) {
        // Only the first record is the SST and carries the two counts; the other 1499 are CONTINUE
        // records. Each break falls between two strings, so none is split.
        QByteArray veri = i == 0 ? u32(adet) + u32(adet) : QByteArray();
        veri += dizgi.repeated(kayitta);
        sst += kayit(i == 0 ? 0x00FC : 0x003C, veri);
    }
    return bilesikYap({{QStringLiteral("Workbook"), kitap(sst, {{0, kayit(0x00FD, hucreBasi(0, 0) + u32(5))}})}});
}

QByteArray xlsBosDevamlar()
{
    // An SST followed by five million empty CONTINUE records.
    const QByteArray sst = kayit(0x00FC, u32(1) + u32(1)) + kayit(0x003C, {}).repeated(5'000'000);
    // The empty records are 4 bytes each, about 20 MB in all, and add no text. The effort lies
    // purely in their number, which a limit on strings or cells would not notice.
    return bilesikYap({{QStringLiteral("Workbook"), kitap(sst, {{0, etiket(0, 0, "No")}})}});
}

// --- HTML

QByteArray html46MbSatir()
{
    const QByteArray satir = "<tr><td>12345</td><td>Ayşe Yılmaz</td><td>9-A</td><td>Kız</td></tr>\n";
    // The division rounds down, so the rows together come to just under 46 MB.
    return "<html><body><table>" + satir.repeated(46 * 1024 * 1024 / satir.size()) + "</table></body></html>";
}

QByteArray htmlBuyukListe()
{
    // 120,000 students: far more than a school has, little for a file.
    QByteArray html = "<html><body><table><tr><th>Okul No</th><th>Adı Soyadı</th><th>Sınıfı</th></tr>\n";
    // The school numbers run from 10,000 to 129,999 without repeats, so no student can be dropped
    // as a duplicate number.
    for (int i = 0; i < 120'000; ++i)
        html += "<tr><td>" + QByteArray::number(10'000 + i) + "</td><td>Ali Veli</td><td>9-A</td></tr>\n";
    return html + "</table></body></html>";
}

QByteArray htmlBosSatirlar()
{
    // An empty row is 9 bytes, which makes 5,359,388 rows without a single cell. A limit that
    // counts only cells would never be reached.
    return "<html><body><table>" + QByteArray("<tr></tr>").repeated(46 * 1024 * 1024 / 9) + "</table></body></html>";
}

QByteArray htmlDevHucre()
{
    // The opposite case to htmlBosSatirlar(): one row and one cell, whose text alone is 40 MB.
    return "<html><table><tr><td>" + QByteArray(40 * 1024 * 1024, 'a') + "</td></tr></table></html>";
}

QByteArray htmlEtiketliAd()
{
    // One student whose name stands inside 200,000 <b> tags: 1.4 MB of markup
    // around a dozen letters.
    return "<html><table><tr><th>Okul No</th><th>Adı Soyadı</th><th>Sınıfı</th></tr><tr><td>1001</td><td>"
           + QByteArray("<b>").repeated(200'000) + "Ayşe Yılmaz" + QByteArray("</b>").repeated(200'000)
           + "</td><td>9-A</td></tr></table></html>";
}

QByteArray htmlColspan()
{
    // Each row has one letter but claims 1000 columns, so spreading the spans out would give 100
    // million positions from 100,000 cells.
    return "<html><table>" + QByteArray("<tr><td colspan=1000>x</td></tr>").repeated(100'000) + "</table></html>";
}

const std::map<QString, std::function<QByteArray()>> &yapicilar()
{
    // The map is built once, on the first call, and holds the functions rather than their results.
    // No file takes up memory until it is asked for.
    static const std::map<QString, std::function<QByteArray()>> y{
        {QStringLiteral("xlsx_bomba_sayfa"), xlsxBombaSayfa},
        {QStringLiteral("xlsx_bomba_yalan_boy"), xlsxBombaYalanBoy},
        {QStringLiteral("xlsx_bomba_dizgiler"), xlsxBombaDizgiler},
        {QStringLiteral("xlsx_bomba_oran"), xlsxBombaOran},
        {QStringLiteral("xlsx_bomba_iliskiler"), xlsxBombaIliskiler},
        {QStringLiteral("xlsx_boyut_ilani"), xlsxBoyutIlani},
        {QStringLiteral("xlsx_uzak_hucre"), xlsxUzakHucre},
        {QStringLiteral("xlsx_son_satir"), xlsxSonSatir},
        {QStringLiteral("xlsx_uzak_satir"), xlsxUzakSatir},
        {QStringLiteral("xlsx_uzak_x"), xlsxUzakX},
        {QStringLiteral("xlsx_son_hucre"), xlsxSonHucre},
        {QStringLiteral("xlsx_dolgulu"), xlsxDolgulu},
        {QStringLiteral("xlsx_12000_ogrenci"), xlsx12000Ogrenci},
        {QStringLiteral("xlsx_derin"), xlsxDerin},
        {QStringLiteral("xlsx_iki_milyon_hucre"), xlsxIkiMilyonHucre},
        {QStringLiteral("xlsx_dizgi_tekrari"), xlsxDizgiTekrari},
        {QStringLiteral("xlsx_kesik_sayfa"), xlsxKesikSayfa},
        {QStringLiteral("xlsx_kesik_kitap"), xlsxKesikKitap},
        {QStringLiteral("xlsx_bzip2"), xlsxBzip2},
        {QStringLiteral("xlsx_uzun_metinler"), xlsxUzunMetinler},
        {QStringLiteral("xlsx_cok_dizgi"), xlsxCokDizgi},
        {QStringLiteral("xlsx_cok_girdi"), xlsxCokGirdi},
        {QStringLiteral("xlsx_milyar_kahkaha"), xlsxMilyarKahkaha},
        {QStringLiteral("xlsx_girdi_sayisi_yalani"), xlsxGirdiSayisiYalani},
        {QStringLiteral("xlsx_dev_bicim"), xlsxDevBicim},
        {QStringLiteral("xlsx_dev_metin"), xlsxDevMetin},
        {QStringLiteral("xls_iv_sutunu"), xlsIvSutunu},
        {QStringLiteral("xls_iki_milyon_sayi"), xlsIkiMilyonSayi},
        {QStringLiteral("xls_iki_milyon_mulrk"), xlsIkiMilyonMulrk},
        {QStringLiteral("xls_fat_sayisi"), xlsFatSayisi},
        {QStringLiteral("xls_difat_dongusu"), xlsDifatDongusu},
        {QStringLiteral("xls_kisa_zincir"), xlsKisaZincir},
        {QStringLiteral("xls_kok_boyu"), xlsKokBoyu},
        {QStringLiteral("xls_kesik_dizin_dongusu"), xlsKesikDizinDongusu},
        {QStringLiteral("xls_cok_dizgi"), xlsCokDizgi},
        {QStringLiteral("xls_bos_devamlar"), xlsBosDevamlar},
        {QStringLiteral("html_46mb_satir"), html46MbSatir},
        {QStringLiteral("html_buyuk_liste"), htmlBuyukListe},
        {QStringLiteral("html_bos_satirlar"), htmlBosSatirlar},
        {QStringLiteral("html_dev_hucre"), htmlDevHucre},
        {QStringLiteral("html_colspan"), htmlColspan},
        {QStringLiteral("html_etiketli_ad"), htmlEtiketliAd},
    };
    return y;
}

} // namespace

// Pairs each name with the expected outcome and message. The number at the end of some entries
// equals the count of students the builder writes, such as 30 for the lists from
// ogrenciSatirlari(30).
QList<ZararliDosya> zararliDosyalar()
{
    const QString cokBuyuk = QStringLiteral("Excel dosyası çok büyük.");
    const QString bozuk = QStringLiteral("Excel dosyası bozuk.");
    const QString eksik = QStringLiteral("Excel dosyası eksik ya da bozuk.");
    // Puts the common opening before the details, so the general errors differ only in the part
    // they name and the reason.
    const auto okunamadi = [](const char *ayrinti) -> QString {
        return QStringLiteral("Excel dosyası okunamadı: ") + QString::fromUtf8(ayrinti);
    };
    using S = ZararliSonuc;
    return {
        {QStringLiteral("xlsx_bomba_sayfa"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xlsx_bomba_yalan_boy"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xlsx_bomba_dizgiler"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xlsx_bomba_oran"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xlsx_bomba_iliskiler"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xlsx_boyut_ilani"), S::Okunur, {}},
        {QStringLiteral("xlsx_uzak_hucre"), S::Okunur, {}},
        {QStringLiteral("xlsx_son_satir"), S::Okunur, {}},
        {QStringLiteral("xlsx_uzak_satir"), S::Okunur, {}},
        {QStringLiteral("xlsx_uzak_x"), S::Okunur, {}, 30},
        {QStringLiteral("xlsx_son_hucre"), S::Okunur, {}, 30},
        {QStringLiteral("xlsx_dolgulu"), S::Okunur, {}, 30},
        {QStringLiteral("xlsx_12000_ogrenci"), S::Okunur, {}, 12'000},
        {QStringLiteral("xlsx_derin"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xlsx_iki_milyon_hucre"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xlsx_dizgi_tekrari"), S::Okunur, {}},
        {QStringLiteral("xlsx_kesik_sayfa"), S::GenelHata, okunamadi("xl/worksheets/sheet1.xml bozuk.")},
        {QStringLiteral("xlsx_kesik_kitap"), S::GenelHata, okunamadi("xl/workbook.xml bozuk.")},
        {QStringLiteral("xlsx_bzip2"), S::GenelHata,
         okunamadi("xl/worksheets/sheet1.xml desteklenmeyen bir yöntemle sıkıştırılmış.")},
        {QStringLiteral("xlsx_uzun_metinler"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xlsx_cok_dizgi"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xlsx_cok_girdi"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xlsx_milyar_kahkaha"), S::GenelHata,
         okunamadi("xl/worksheets/sheet1.xml beklenmeyen bir DTD içeriyor.")},
        {QStringLiteral("xlsx_girdi_sayisi_yalani"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xlsx_dev_bicim"), S::Okunur, {}},
        {QStringLiteral("xlsx_dev_metin"), S::Okunur, {}},
        {QStringLiteral("xls_iv_sutunu"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xls_iki_milyon_sayi"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xls_iki_milyon_mulrk"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xls_fat_sayisi"), S::XlsMesaji, eksik},
        {QStringLiteral("xls_difat_dongusu"), S::XlsMesaji, bozuk},
        {QStringLiteral("xls_kisa_zincir"), S::XlsMesaji, eksik},
        {QStringLiteral("xls_kok_boyu"), S::XlsMesaji, eksik},
        {QStringLiteral("xls_kesik_dizin_dongusu"), S::XlsMesaji, bozuk},
        {QStringLiteral("xls_cok_dizgi"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("xls_bos_devamlar"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("html_46mb_satir"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("html_buyuk_liste"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("html_bos_satirlar"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("html_dev_hucre"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("html_colspan"), S::CokBuyuk, cokBuyuk},
        {QStringLiteral("html_etiketli_ad"), S::Okunur, {}, 1},
    };
}

QByteArray zararliDosyaYap(const QString &ad)
{
    // Each call builds the file anew and keeps nothing, so a caller that needs the bytes twice
    // should hold on to them. An unknown name ends the program, as it means that the list and the
    // map have drifted apart.
    const auto &y = yapicilar();
    const auto it = y.find(ad);
    if (it == y.end())
        qFatal("unknown hostile file: %s", qPrintable(ad));
    return it->second();
}
