// A 5,000-row student list read from each format and checked for upload the
// way the upload dialog does it: read, classes without units, preparation
// against 5,000 registered students.
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/tablolar/yukleme_hazirligi.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstring>

namespace {

// Used both to make the rows and to check that each of them was read back.
constexpr int satirSayisi = 5000;

// Mixed and upper case with the letters ı, İ, ş and ğ, many of them beyond Latin-1, which makes
// dizgi write wide strings.
const char *adlar[] = {"Ayşe", "İsmail", "Şükrü", "Öykü", "Işıl", "Çağrı", "Gülşen", "Ümit", "Ğani", "Zeynep"};
const char *soyadlar[] = {"ÇELİK", "IŞIK", "ÖZTÜRK", "DOĞAN", "GÜNEŞ", "ŞAHİN", "KILIÇ", "AYDIN"};

// One source row; every field is text, and the xlsx and BIFF writers turn the number into a
// numeric cell themselves.
struct Ogrenci
{
    QString numara, ad, soyad, sinif, cinsiyet;
};

// Numbers run from 1000 to 5999 without repeats. Full names recur every 40 rows and classes every
// 24, so only the number tells students apart.
QList<Ogrenci> ogrenciler()
{
    QList<Ogrenci> liste;
    for (int i = 0; i < satirSayisi; ++i)
        liste.append({QString::number(1000 + i), QString::fromUtf8(adlar[i % 10]), QString::fromUtf8(soyadlar[i % 8]),
                      QStringLiteral("%1-%2").arg(9 + i % 4).arg(QChar(u'A' + (i / 4) % 6)),
                      i % 2 ? QStringLiteral("Erkek") : QStringLiteral("Kız")});
    return liste;
}

// The three writers put their columns in this order; a change here needs the same change in each
// of them.
const QStringList basliklar{QStringLiteral("Okul No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                            QStringLiteral("Sınıfı"), QStringLiteral("Cinsiyeti")};

// A title row stands above the headings, so the headings are in the second row, as in the other
// two formats. Cell text is inserted without escaping, which holds as long as the names contain no
// markup characters.
QByteArray htmlYap()
{
    QByteArray html = "<html><body><table><tr><td colspan=5>Sınıf Listesi</td></tr><tr>";
    for (const QString &b : basliklar)
        html += "<th>" + b.toUtf8() + "</th>";
    html += "</tr>";
    for (const Ogrenci &o : ogrenciler())
        html += "<tr><td>" + o.numara.toUtf8() + "</td><td>" + o.ad.toUtf8() + "</td><td>" + o.soyad.toUtf8()
                + "</td><td>" + o.sinif.toUtf8() + "</td><td>" + o.cinsiyet.toUtf8() + "</td></tr>\n";
    return html + "</table></body></html>";
}

QByteArray xlsxYap()
{
    // The directory is deleted when this object is destroyed. It is declared before f, so the file
    // is closed first, and the bytes are returned as a copy in memory.
    QTemporaryDir dizin;
    const QByteArray yol = dizin.filePath(QStringLiteral("liste.xlsx")).toUtf8();
    lxw_workbook *kitap = workbook_new(yol.constData());
    lxw_worksheet *sayfa = workbook_add_worksheet(kitap, nullptr);
    worksheet_write_string(sayfa, 0, 0, "Sınıf Listesi", nullptr);
    for (int c = 0; c < basliklar.size(); ++c)
        worksheet_write_string(sayfa, 1, lxw_col_t(c), basliklar[c].toUtf8().constData(), nullptr);
    lxw_row_t r = 2;
    for (const Ogrenci &o : ogrenciler()) {
        // Written as a numeric cell, unlike the other columns, so the reader has to turn 1000 back
        // into a student number.
        worksheet_write_number(sayfa, r, 0, o.numara.toDouble(), nullptr);
        worksheet_write_string(sayfa, r, 1, o.ad.toUtf8().constData(), nullptr);
        worksheet_write_string(sayfa, r, 2, o.soyad.toUtf8().constData(), nullptr);
        worksheet_write_string(sayfa, r, 3, o.sinif.toUtf8().constData(), nullptr);
        worksheet_write_string(sayfa, r, 4, o.cinsiyet.toUtf8().constData(), nullptr);
        ++r;
    }
    // Closing writes the file and frees the workbook, so it has to come before the read and kitap
    // must not be used after it.
    workbook_close(kitap);
    QFile f(QString::fromUtf8(yol));
    // An empty array stands for a file that could not be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// --- A BIFF8 workbook in a compound file, as Excel 97-2003 stores it.

QByteArray le16(quint16 d)
{
    QByteArray b(2, '\0');
    qToLittleEndian(d, b.data());
    return b;
}

QByteArray le32(quint32 d)
{
    QByteArray b(4, '\0');
    qToLittleEndian(d, b.data());
    return b;
}

QByteArray kayit(quint16 tur, const QByteArray &veri)
{
    // Type, length, then data. The length has 16 bits, so longer data has to be split by the
    // caller, as is done for the string table.
    return le16(tur) + le16(quint16(veri.size())) + veri;
}

// A shared string: wide when it has characters beyond Latin-1.
QByteArray dizgi(const QString &s)
{
    bool genis = false;
    for (QChar c : s)
        genis = genis || c.unicode() > 0xFF;
    // Length in UTF-16 units, a flag byte, then the characters: "S" takes 4 bytes, while "IŞIK" is
    // wide because of Ş and takes 3 + 8 = 11. One wide character makes the whole string wide.
    QByteArray b = le16(quint16(s.size())) + QByteArray(1, genis ? '\x01' : '\0');
    for (QChar c : s)
        b += genis ? le16(c.unicode()) : QByteArray(1, char(c.unicode()));
    return b;
}

QByteArray biffYap()
{
    QStringList dizgiler;
    QHash<QString, quint32> siralar;
    // Returns the position of a string in the table and adds it on first sight, so repeated names
    // and classes are stored once. The index is the list size minus one, read after the append.
    const auto sira = [&](const QString &s) {
        auto it = siralar.constFind(s);
        if (it != siralar.cend())
            return *it;
        dizgiler.append(s);
        return siralar[s] = quint32(dizgiler.size() - 1);
    };
    QByteArray hucreler;
    // A text cell holds just an index into the string table. The table can therefore be written
    // only after every cell has been visited, although it comes earlier in the stream.
    const auto metin = [&](int r, int c, const QString &s) {
        hucreler += kayit(0x00FD, le16(quint16(r)) + le16(quint16(c)) + le16(0) + le32(sira(s)));
    };
    metin(0, 0, QStringLiteral("Sınıf Listesi"));
    for (int c = 0; c < basliklar.size(); ++c)
        metin(1, c, basliklar[c]);
    int r = 2;
    for (const Ogrenci &o : ogrenciler()) {
        double d = o.numara.toDouble();
        QByteArray sayi(8, '\0');
        std::memcpy(sayi.data(), &d, 8);
        // The number is stored in the cell itself as an 8-byte double and does not enter the
        // string table.
        hucreler += kayit(0x0203, le16(quint16(r)) + le16(0) + le16(0) + sayi);
        metin(r, 1, o.ad);
        metin(r, 2, o.soyad);
        metin(r, 3, o.sinif);
        metin(r, 4, o.cinsiyet);
        ++r;
    }

    // The SST, cut into CONTINUE records between strings.
    QByteArray sst;
    QByteArray parca = le32(quint32(r * 5)) + le32(quint32(dizgiler.size()));
    bool ilk = true;
    for (const QString &s : dizgiler) {
        const QByteArray d = dizgi(s);
        // 8224 is the largest data size of a BIFF8 record. The part is written out before a string
        // that would overflow it, so no string is cut in two. The 50 distinct strings here stay
        // far below that and fit in one record.
        if (parca.size() + d.size() > 8224) {
            sst += kayit(ilk ? 0x00FC : 0x003C, parca);
            ilk = false;
            parca.clear();
        }
        parca += d;
    }
    // Writes what is left; if nothing was written before, this is the opening SST record itself.
    sst += kayit(ilk ? 0x00FC : 0x003C, parca);

    const QByteArray bof = kayit(0x0809, le16(0x0600) + le16(0x0005) + QByteArray(12, '\0'));
    const QByteArray sayfaBof = kayit(0x0809, le16(0x0600) + le16(0x0010) + QByteArray(12, '\0'));
    const QByteArray eof = kayit(0x000A, {});
    // The sheet record stores the offset of the sheet, which lies behind that record, so its size
    // is worked out beforehand: 4 header bytes, 6 fixed bytes and the name. It must match the
    // record built below.
    const qsizetype sayfaBoyu = 4 + 6 + dizgi(QStringLiteral("S")).size();
    // Everything in front of the sheet's BOF, and so the offset at which the sheet starts.
    const qsizetype genelBoy = bof.size() + sayfaBoyu + sst.size() + eof.size();
    QByteArray akis = bof
                      + kayit(0x0085, le32(quint32(genelBoy)) + QByteArray(2, '\0') + dizgi(QStringLiteral("S")))
                      + sst + eof + sayfaBof + hucreler + eof;

    // The compound file: FAT sectors, one directory sector, the stream.
    constexpr int S = 512;
    const qsizetype akisSektoru = (akis.size() + S - 1) / S;
    qsizetype fatSektoru = 1;
    // Each table sector holds 128 entries, and the table must also cover itself and the directory
    // sector. The rows alone take 370,000 bytes, about 725 sectors with the rest: 5 table sectors
    // give 640 entries, too few, and 6 give 768.
    while (fatSektoru * (S / 4) < fatSektoru + 1 + akisSektoru)
        ++fatSektoru;
    // Entries start as free. The file order is table sectors, directory, stream, and the entries
    // below have to follow it.
    QList<quint32> fat(fatSektoru * (S / 4), 0xFFFFFFFF);
    for (qsizetype i = 0; i < fatSektoru; ++i)
        fat[i] = 0xFFFFFFFD;
    fat[fatSektoru] = 0xFFFFFFFE;
    // Each stream sector names the next one, and the last carries the end mark.
    for (qsizetype i = 0; i < akisSektoru; ++i)
        fat[fatSektoru + 1 + i] = i + 1 < akisSektoru ? quint32(fatSektoru + 2 + i) : 0xFFFFFFFE;

    QByteArray dosya(S, '\0');
    std::memcpy(dosya.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    qToLittleEndian<quint16>(0x3E, dosya.data() + 24);
    qToLittleEndian<quint16>(3, dosya.data() + 26);
    qToLittleEndian<quint16>(0xFFFE, dosya.data() + 28);
    // Sector size as a power of two: 2^9 = 512, which must agree with S.
    qToLittleEndian<quint16>(9, dosya.data() + 30);
    qToLittleEndian<quint16>(6, dosya.data() + 32);
    qToLittleEndian<quint32>(quint32(fatSektoru), dosya.data() + 44);
    qToLittleEndian<quint32>(quint32(fatSektoru), dosya.data() + 48);
    // Streams shorter than this belong in the mini stream, which is not written here. The workbook
    // stream is far longer, so ordinary sectors apply.
    qToLittleEndian<quint32>(4096, dosya.data() + 56);
    qToLittleEndian<quint32>(0xFFFFFFFE, dosya.data() + 60);
    qToLittleEndian<quint32>(0xFFFFFFFE, dosya.data() + 68);
    // The header has room for 109 table sectors, enough for about 7 MB. A much larger satirSayisi
    // would need further sectors for this list.
    for (int i = 0; i < 109; ++i)
        qToLittleEndian<quint32>(i < fatSektoru ? quint32(i) : 0xFFFFFFFF, dosya.data() + 76 + 4 * i);
    for (quint32 g : fat)
        dosya += le32(g);
    QByteArray dizin(S, '\0');
    const auto girdi = [&](int sira, const QString &ad, char tur, quint32 ilkSektor, quint32 boy) {
        char *g = dizin.data() + sira * 128;
        for (qsizetype i = 0; i < ad.size(); ++i)
            qToLittleEndian<quint16>(ad[i].unicode(), g + 2 * i);
        // The name length is in bytes and includes the closing zero: "Workbook" gives (8 + 1) * 2
        // = 18.
        qToLittleEndian<quint16>(quint16((ad.size() + 1) * 2), g + 64);
        g[66] = tur;
        qToLittleEndian<quint32>(ilkSektor, g + 116);
        qToLittleEndian<quint32>(boy, g + 120);
    };
    girdi(0, QStringLiteral("Root Entry"), 5, 0xFFFFFFFE, 0);
    // The stream starts right after the directory sector. Its true size is recorded here, before
    // the padding below changes akis.size().
    girdi(1, QStringLiteral("Workbook"), 2, quint32(fatSektoru + 1), quint32(akis.size()));
    dosya += dizin;
    // Fills the last sector with zeros, since the file consists of whole sectors.
    akis.resize(akisSektoru * S, '\0');
    return dosya + akis;
}

// Shared by the three formats, whose bytes are made before the call and so are not timed. The
// registered students come from the same generator as the rows, so each row has its counterpart.
void okuVeDenetle(benchmark::State &durum, const QByteArray &veri)
{
    QList<KayitliOgrenci> kayitlilar;
    for (const Ogrenci &o : ogrenciler())
        kayitlilar.append({o.ad + QLatin1Char(' ') + o.soyad, {}, o.numara, o.sinif});
    const QStringList birimler{QStringLiteral("Açık Lise")};
    const bool denetle = durum.range(0) != 0;
    for (auto _ : durum) {
        const ExcelListesi liste = excel_okuma::excelOku(veri);
        if (!denetle) {
            benchmark::DoNotOptimize(liste);
            continue;
        }
        // A copy, because the class names are rewritten while liste is passed on as it was read.
        QList<OgrenciSatiri> satirlar = liste.ogrenciler;
        for (OgrenciSatiri &s : satirlar)
            s.sinif = excel_okuma::sinifBirimsiz(s.sinif, birimler);
        const YuklemeHazirligi h = excel_okuma::yuklemeyiHazirla(satirlar, {}, birimler,
                                                                 QStringLiteral("kilik_kiyafet"), liste, kayitlilar);
        // Guards the measure: a reader that loses rows or reports errors would otherwise just look
        // fast. The read-only mode leaves the loop body before this check.
        if (liste.ogrenciler.size() != satirSayisi || !h.denetim.hatalar.isEmpty())
            durum.SkipWithError("liste eksik okundu");
        benchmark::DoNotOptimize(h);
    }
}

void BM_Xlsx(benchmark::State &durum)
{
    okuVeDenetle(durum, xlsxYap());
}

void BM_Xls(benchmark::State &durum)
{
    okuVeDenetle(durum, biffYap());
}

void BM_Html(benchmark::State &durum)
{
    okuVeDenetle(durum, htmlYap());
}

} // namespace

// Argument 0: read only; 1: read and checked.
BENCHMARK(BM_Xlsx)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xls)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Html)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
