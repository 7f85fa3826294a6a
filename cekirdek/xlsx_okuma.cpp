/*
 * Turns the bytes of an XLSX file into typed cells for a callback. ilkSayfa opens the ZIP package,
 * follows the relationship parts from the package root to the workbook and on to its first
 * worksheet, loads the shared strings and date styles, then walks the sheet once. Those two lists
 * must be loaded before the walk, because cells refer to them by index. Errors leave as exceptions
 * in the middle of the walk, so the callback may already have received the cells ahead of a
 * damaged spot.
 */
#include "cekirdek/xlsx_okuma.h"

#include "cekirdek/ham_satirlar.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QXmlStreamReader>

#include <zip.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace xlsx_okuma {

namespace {

// Damage is raised through here; the size limits throw XlsHatasi directly instead.
[[noreturn]] void bozuk(const QString &ayrinti)
{
    throw std::runtime_error(QStringLiteral("Excel dosyası okunamadı: %1").arg(ayrinti).toStdString());
}

// Owns the open libzip archive for one read. The archive reads straight from the caller's byte
// array without copying it, so that array must outlive this object.
class Paket
{
public:
    explicit Paket(const QByteArray &veri)
    {
        zip_error_t hata;
        zip_error_init(&hata);
        zip_source_t *kaynak = zip_source_buffer_create(veri.constData(), zip_uint64_t(veri.size()), 0, &hata);
        if (!kaynak) {
            zip_error_fini(&hata);
            bozuk(QStringLiteral("ZIP paketi açılamadı."));
        }
        m_zip = zip_open_from_source(kaynak, ZIP_RDONLY, &hata);
        zip_error_fini(&hata);
        if (!m_zip) {
            // A failed open leaves the source with us, while a successful one hands it to the
            // archive. It has to be freed before the throw, since the destructor does not run for
            // an object whose constructor threw.
            zip_source_free(kaynak);
            bozuk(QStringLiteral("ZIP paketi açılamadı."));
        }
    }
    // Discarding closes the archive without writing anything back. Copying is deleted because two
    // owners would discard the same handle twice.
    ~Paket() { zip_discard(m_zip); }
    Paket(const Paket &) = delete;
    Paket &operator=(const Paket &) = delete;

    bool var(const QString &ad) const { return zip_name_locate(m_zip, ad.toUtf8().constData(), 0) >= 0; }

    // The unpacked part, read in pieces so that a forged size in the
    // directory cannot make it allocate more than the cap.
    QByteArray oku(const QString &ad) const
    {
        const zip_int64_t sira = zip_name_locate(m_zip, ad.toUtf8().constData(), 0);
        if (sira < 0)
            bozuk(QStringLiteral("%1 bulunamadı.").arg(ad));
        // Held in a unique_ptr so that the throws inside the loop below still close the entry.
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> dosya(zip_fopen_index(m_zip, zip_uint64_t(sira), 0),
                                                                 &zip_fclose);
        if (!dosya)
            bozuk(QStringLiteral("%1 açılamadı.").arg(ad));
        QByteArray sonuc;
        char parca[64 * 1024];
        for (;;) {
            const zip_int64_t n = zip_fread(dosya.get(), parca, sizeof parca);
            if (n < 0)
                bozuk(QStringLiteral("%1 bozuk.").arg(ad));
            if (n == 0)
                break;
            // Checked before appending, so the result never grows past azamiParca. With pieces of
            // 64 KiB, 1024 full ones make exactly 64 MiB and pass; one byte more throws.
            if (sonuc.size() + n > azamiParca)
                throw XlsHatasi(QStringLiteral("Excel dosyası çok büyük."));
            sonuc.append(parca, qsizetype(n));
        }
        return sonuc;
    }

private:
    zip_t *m_zip = nullptr;
};

// Reads the next token, refusing document type declarations (OOXML never
// has one; entity tricks come that way) and reporting malformed XML.
bool ilerle(QXmlStreamReader &xml, const QString &ad)
{
    if (xml.atEnd())
        return false;
    xml.readNext();
    if (xml.tokenType() == QXmlStreamReader::DTD)
        bozuk(QStringLiteral("%1 beklenmeyen bir DTD içeriyor.").arg(ad));
    if (xml.hasError())
        bozuk(QStringLiteral("%1: %2").arg(ad, xml.errorString()));
    // The end-of-document token itself gives false, so the loops built on this never see it in
    // their body.
    return !xml.atEnd();
}

// The text of the element the reader stands on, its children's text included.
QString ogeMetni(QXmlStreamReader &xml, const QString &ad)
{
    // This leaves the reader on the element's own end tag. Callers that count depth will not meet
    // that tag again and must allow for it.
    QString metin = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml.hasError())
        bozuk(QStringLiteral("%1: %2").arg(ad, xml.errorString()));
    return metin;
}

// One relationship, its target already resolved to a path inside the package and its type still
// the full URI.
struct Iliski
{
    QString hedef;
    QString tur;
};

// Keeps the trailing slash so that a name can be appended: "xl/workbook.xml" gives "xl/", a name
// without a slash gives nothing.
QString klasoru(const QString &yol)
{
    const qsizetype i = yol.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : yol.left(i + 1);
}

// A relationship target made a path inside the package.
QString coz(const QString &klasor, const QString &hedef)
{
    // A leading slash means the package root, anything else is relative to the folder: "xl/" with
    // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml".
    QString yol = hedef.startsWith(QLatin1Char('/')) ? hedef.mid(1) : klasor + hedef;
    QStringList parcalar;
    for (const QString &p : yol.split(QLatin1Char('/'))) {
        if (p == QLatin1String(".."))
        {
            // A ".." above the root is dropped, so "xl/" with "../../a.xml" gives "a.xml".
            if (!parcalar.isEmpty())
                parcalar.removeLast();
        } else if (!p.isEmpty() && p != QLatin1String(".")) {
            parcalar.append(p);
        }
    }
    return parcalar.join(QLatin1Char('/'));
}

// The relationships of one part, by Id. "xl/workbook.xml" has them in
// "xl/_rels/workbook.xml.rels", and an empty name leads to the package's own "_rels/.rels". A part
// without such a file simply has none; for a repeated Id the later entry wins.
QHash<QString, Iliski> iliskiler(const Paket &paket, const QString &parca)
{
    QHash<QString, Iliski> sonuc;
    const QString yol = klasoru(parca) + QStringLiteral("_rels/") + parca.mid(klasoru(parca).size())
                        + QStringLiteral(".rels");
    if (!paket.var(yol))
        return sonuc;
    QXmlStreamReader xml(paket.oku(yol));
    while (ilerle(xml, yol)) {
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            const auto a = xml.attributes();
            sonuc.insert(a.value(QLatin1String("Id")).toString(),
                         {coz(klasoru(parca), a.value(QLatin1String("Target")).toString()),
                          a.value(QLatin1String("Type")).toString()});
        }
    }
    return sonuc;
}

// Only the last segment of the type URI, such as "worksheet". The transitional and strict forms of
// the format differ in what stands before it, so comparing the segment serves both.
QString iliskiTuru(const Iliski &i)
{
    return i.tur.mid(i.tur.lastIndexOf(QLatin1Char('/')) + 1);
}

// The text of a string item (<si> or <is>): its <t> elements in order,
// phonetic runs left out. The reader stands on the item's start tag.
QString dizgiOku(QXmlStreamReader &xml, const QString &ad)
{
    QString metin;
    // Starts at 1 for the item's own start tag, which the reader has already passed; its end tag
    // brings the count to 0. An item with two runs holding "Al" and "i" gives "Ali".
    int derinlik = 1;
    int fonetik = 0;
    while (derinlik > 0 && ilerle(xml, ad)) {
        if (xml.isStartElement()) {
            ++derinlik;
            if (xml.name() == QLatin1String("rPh"))
                ++fonetik;
            else if (xml.name() == QLatin1String("t") && fonetik == 0) {
                metin += ogeMetni(xml, ad);
                // ogeMetni has consumed the end tag of this <t>, so the step added above is taken
                // back here. Without it the loop would run on past the item into the following
                // ones.
                --derinlik;
            }
        } else if (xml.isEndElement()) {
            --derinlik;
            if (xml.name() == QLatin1String("rPh"))
                --fonetik;
        }
    }
    return metin;
}

QStringList paylasilanDizgiler(const Paket &paket, const QString &yol)
{
    QStringList sonuc;
    QXmlStreamReader xml(paket.oku(yol));
    while (ilerle(xml, yol)) {
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            // The byte cap alone is not enough: an empty item takes few bytes in the part but
            // still makes a list entry.
            if (sonuc.size() >= SeyrekTablo::azamiHucre)
                throw XlsHatasi(QStringLiteral("Excel dosyası çok büyük."));
            // Empty items are appended too, since cells name a string by its position in this
            // list.
            sonuc.append(dizgiOku(xml, yol));
        }
    }
    return sonuc;
}

// A number format that shows a date or a time.
bool tarihBicimi(int kimlik, const QString &kod)
{
    // Built-in formats are known by id alone and need no code in the file, so these ranges settle
    // the matter before the code is looked at.
    if ((kimlik >= 14 && kimlik <= 22) || (kimlik >= 27 && kimlik <= 36) || (kimlik >= 45 && kimlik <= 47)
        || (kimlik >= 50 && kimlik <= 58))
        return true;
    if (kod.isEmpty())
        return false;
    // Looks for a date letter outside quoted text, brackets and escapes. 0.00" adet" is no date
    // although its quotes hold a d, nor is [Red]0, while yyyy-mm is one at its first letter.
    bool tirnak = false;
    bool koseli = false;
    for (qsizetype i = 0; i < kod.size(); ++i) {
        const QChar c = kod[i];
        if (tirnak) {
            tirnak = c != QLatin1Char('"');
        } else if (koseli) {
            koseli = c != QLatin1Char(']');
        } else if (c == QLatin1Char('"')) {
            tirnak = true;
        } else if (c == QLatin1Char('[')) {
            koseli = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // The character after one of these is literal text, a width or a filler, so it is
            // skipped and cannot count as a date letter.
            ++i;
        } else if (QStringLiteral("dmyhsDMYHS").contains(c)) {
            return true;
        }
    }
    return false;
}

// For each cell style, whether it shows a date.
QList<bool> tarihStilleri(const Paket &paket, const QString &yol)
{
    QHash<int, QString> ozelBicimler;
    QList<bool> sonuc;
    QXmlStreamReader xml(paket.oku(yol));
    // Styles parts also hold <xf> elements under cellStyleXfs. A cell's style number counts only
    // those inside cellXfs, so taking the others would shift every index.
    bool hucreStilleri = false;
    while (ilerle(xml, yol)) {
        if (xml.isStartElement()) {
            const auto ad = xml.name();
            if (ad == QLatin1String("numFmt")) {
                const auto a = xml.attributes();
                ozelBicimler.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                    a.value(QLatin1String("formatCode")).toString());
            } else if (ad == QLatin1String("cellXfs")) {
                hucreStilleri = true;
            } else if (ad == QLatin1String("xf") && hucreStilleri) {
                if (sonuc.size() >= SeyrekTablo::azamiHucre)
                    throw XlsHatasi(QStringLiteral("Excel dosyası çok büyük."));
                const int kimlik = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                // Looked up at once, which works because numFmts stands ahead of cellXfs in a
                // styles part. An id without a custom code yields an empty text.
                sonuc.append(tarihBicimi(kimlik, ozelBicimler.value(kimlik)));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            hucreStilleri = false;
        }
    }
    return sonuc;
}

// "BC12" gives column 54 and row 11; false for anything else.
bool konumOku(QStringView ref, int &satir, int &sutun)
{
    qsizetype i = 0;
    int s = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        if (i >= 3)
            return false;
        // Base 26 with A as 1, since there is no zero letter: BC is 2 * 26 + 3 = 55, and taking 1
        // off at the end gives column 54.
        s = s * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0)
        return false;
    int r = 0;
    const qsizetype rakamBasi = i;
    while (i < ref.size() && ref[i] >= QLatin1Char('0') && ref[i] <= QLatin1Char('9')) {
        // Seven digits at most, so r stays far below the int limit before its range is checked.
        if (i - rakamBasi >= 7)
            return false;
        r = r * 10 + (ref[i].unicode() - '0');
        ++i;
    }
    // Rejects leftovers such as "A1B", a missing number and row 0. XFD comes to 16384 and is the
    // last column that passes. The outputs are written only after this check.
    if (i != ref.size() || i == rakamBasi || r < 1 || r > SeyrekTablo::azamiSatir || s > azamiSutun)
        return false;
    satir = r - 1;
    sutun = s - 1;
    return true;
}

// Writes a date serial as text. 45292 gives "2024-01-01", 45292.5 gives "2024-01-01T12:00:00" and
// 0.75 gives "18:00:00".
QString tarihMetni(double seri, bool tarih1904)
{
    // The 1900 system counts a 29 February 1900 that never was, so starting from 30 December 1899
    // puts serial 61 on 1 March 1900. UTC keeps daylight saving changes out of the sum.
    const QDateTime taban(tarih1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    // Rounded to whole seconds, because a time stored as a fraction of a day is rarely exact in
    // binary.
    const qint64 ms = qint64(std::llround(seri * 86400.0)) * 1000;
    const QDateTime an = taban.addMSecs(ms);
    if (seri < 1 && seri >= 0)
        return an.time().toString(QStringLiteral("HH:mm:ss"));
    if (an.time() == QTime(0, 0))
        return an.date().toString(QStringLiteral("yyyy-MM-dd"));
    return an.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Types the text of a numeric cell: a date style gives date text, digits alone an integer, the
// rest a decimal.
XlsxHucre sayiHucresi(const QString &v, bool tarih, bool tarih1904)
{
    XlsxHucre h;
    const QByteArray metin = v.trimmed().toLatin1();
    const char *bas = metin.constData();
    const char *son = bas + metin.size();
    double d = 0;
    const auto ondalik = std::from_chars(bas, son, d);
    // The whole text must be a number; "12abc" keeps its original form as Diger.
    const bool sayi = !metin.isEmpty() && ondalik.ec == std::errc() && ondalik.ptr == son;
    if (!sayi) {
        h.tur = XlsxHucre::Tur::Diger;
        h.metin = v;
        return h;
    }
    // The bound keeps tarihMetni's arithmetic in range. A larger serial goes on as a plain number
    // despite its date style.
    if (tarih && std::isfinite(d) && std::fabs(d) < 3e6) {
        h.tur = XlsxHucre::Tur::Diger;
        h.metin = tarihMetni(d, tarih1904);
        return h;
    }
    const bool tamGibi = !metin.contains('.') && !metin.contains('e') && !metin.contains('E');
    qint64 t = 0;
    const auto tam = std::from_chars(bas, son, t);
    // "12" becomes an integer, while "12.0" and "1e3" stay decimal. Digits too many for qint64
    // fail the integer parse and fall back to the double already read.
    if (tamGibi && tam.ec == std::errc() && tam.ptr == son) {
        h.tur = XlsxHucre::Tur::Tamsayi;
        h.tamsayi = t;
    } else {
        h.tur = XlsxHucre::Tur::Ondalik;
        h.ondalik = d;
    }
    return h;
}

} // namespace

bool ilkSayfa(const QByteArray &veri,
              const std::function<void(int satir, int sutun, const XlsxHucre &hucre)> &hucreIcin)
{
    const Paket paket(veri);

    // The usual place, used when the package's own relationships name no workbook.
    QString kitap = QStringLiteral("xl/workbook.xml");
    for (const Iliski &i : iliskiler(paket, QString())) {
        if (iliskiTuru(i) == QLatin1String("officeDocument")) {
            kitap = i.hedef;
            break;
        }
    }
    if (!paket.var(kitap))
        bozuk(QStringLiteral("çalışma kitabı bulunamadı."));

    const QHash<QString, Iliski> kitapIliskileri = iliskiler(paket, kitap);
    // Kept in document order, which is the order of the sheet tabs; the relationship hash has no
    // order of its own.
    QStringList sayfaKimlikleri;
    bool tarih1904 = false;
    {
        QXmlStreamReader xml(paket.oku(kitap));
        while (ilerle(xml, kitap)) {
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("sheet")) {
                for (const auto &a : xml.attributes()) {
                    // Matched by namespace rather than by prefix, as a file may bind any prefix to
                    // it.
                    if (a.name() == QLatin1String("id") && a.namespaceUri().endsWith(QLatin1String("/relationships")))
                        sayfaKimlikleri.append(a.value().toString());
                }
            } else if (xml.name() == QLatin1String("workbookPr")) {
                const auto v = xml.attributes().value(QLatin1String("date1904"));
                tarih1904 = v == QLatin1String("1") || v == QLatin1String("true");
            }
        }
    }
    QString sayfa;
    // Chart sheets are listed among the sheets too, but their relationship has another type. With
    // a chart in the first tab, the second tab can be the one that is read.
    for (const QString &kimlik : sayfaKimlikleri) {
        const auto it = kitapIliskileri.constFind(kimlik);
        if (it != kitapIliskileri.cend() && iliskiTuru(*it) == QLatin1String("worksheet")) {
            sayfa = it->hedef;
            break;
        }
    }
    if (sayfa.isEmpty())
        return false;

    // Both parts are optional. Without strings, cells that point to one are dropped; without
    // styles, no number is taken for a date.
    QStringList dizgiler;
    QList<bool> tarihler;
    for (const Iliski &i : kitapIliskileri) {
        if (iliskiTuru(i) == QLatin1String("sharedStrings") && paket.var(i.hedef))
            dizgiler = paylasilanDizgiler(paket, i.hedef);
        else if (iliskiTuru(i) == QLatin1String("styles") && paket.var(i.hedef))
            tarihler = tarihStilleri(paket, i.hedef);
    }

    QXmlStreamReader xml(paket.oku(sayfa));
    int satir = -1;
    int sutun = -1;
    while (ilerle(xml, sayfa)) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool tamam = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&tamam);
            // A row without a usable number follows the one before it: after r="5" (index 4) comes
            // index 5. Starting from -1 makes a first unnumbered row index 0.
            satir = (tamam && r >= 1 && r <= SeyrekTablo::azamiSatir) ? r - 1 : satir + 1;
            sutun = -1;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const auto a = xml.attributes();
        int s = 0;
        int k = 0;
        const QStringView konum = a.value(QLatin1String("r"));
        const bool konumlu = konumOku(konum, s, k);
        if (konumlu) {
            satir = s;
            sutun = k;
        } else {
            // A cell without a reference sits one column after the previous one. The max covers a
            // cell met before any row, where satir is still -1.
            satir = std::max(satir, 0);
            ++sutun;
        }
        // A reference that is no cell of a sheet places nothing.
        const bool yerinde = konumlu || konum.isEmpty();
        const QStringView tur = a.value(QLatin1String("t"));
        bool stilVar = false;
        const int stil = a.value(QLatin1String("s")).toInt(&stilVar);
        const bool tarih = stilVar && stil >= 0 && stil < tarihler.size() && tarihler[stil];

        std::optional<QString> deger;
        std::optional<QString> satirIci;
        // Reads the cell to its end tag. The readers for <v> and <is> consume their own end tags,
        // so only other elements, such as a formula, add to the depth.
        int derinlik = 1;
        while (derinlik > 0 && ilerle(xml, sayfa)) {
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    deger = ogeMetni(xml, sayfa);
                } else if (xml.name() == QLatin1String("is")) {
                    satirIci = dizgiOku(xml, sayfa);
                } else {
                    ++derinlik;
                }
            } else if (xml.isEndElement()) {
                --derinlik;
            }
        }

        XlsxHucre h;
        if (tur == QLatin1String("inlineStr")) {
            if (!satirIci)
                continue;
            h.tur = XlsxHucre::Tur::Metin;
            h.metin = *satirIci;
        } else if (!deger) {
            // A cell with only a style, or a formula without a stored result, holds nothing to
            // hand over. Skipping is possible here because the cell has already been read to its
            // end.
            continue;
        } else if (tur == QLatin1String("s")) {
            bool tamam = false;
            const qsizetype sira = deger->trimmed().toLongLong(&tamam);
            // An index outside the shared list drops the cell instead of reading past the list.
            if (!tamam || sira < 0 || sira >= dizgiler.size())
                continue;
            h.tur = XlsxHucre::Tur::Metin;
            h.metin = dizgiler[sira];
        } else if (tur == QLatin1String("str")) {
            h.tur = XlsxHucre::Tur::Metin;
            h.metin = *deger;
        } else if (tur == QLatin1String("b")) {
            h.tur = XlsxHucre::Tur::Diger;
            h.metin = deger->trimmed() == QLatin1String("0") ? QStringLiteral("false") : QStringLiteral("true");
        } else if (tur == QLatin1String("e") || tur == QLatin1String("d")) {
            h.tur = XlsxHucre::Tur::Diger;
            h.metin = *deger;
        } else {
            h = sayiHucresi(*deger, tarih, tarih1904);
        }
        if (yerinde)
            hucreIcin(satir, sutun, h);
    }
    return true;
}

} // namespace xlsx_okuma
