/*
 * Reads the first worksheet of an .xlsx package and hands its filled cells one by one to a
 * callback, without building a table of its own. Paket opens the ZIP from memory and yields each
 * XML part as a stream that is parsed while it inflates. The path runs from the package
 * relationships to the workbook, its relationships, the shared strings and styles, and last the
 * sheet, whose cells refer to the strings and styles by index. Two budgets run through it all:
 * Paket counts the bytes unpacked over all parts, and the caller's OkumaSiniri is charged for the
 * relationships, strings and styles kept.
 */
#include "cekirdek/tablolar/xlsx_okuma.h"

#include "cekirdek/tablolar/ham_satirlar.h"
#include "cekirdek/tablolar/xml_akisi.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>

#include <zip.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace xlsx_okuma {

namespace {

// Damage and unsupported content end the read here as a std::runtime_error, while cokBuyuk()
// raises XlsHatasi for exceeded size limits.
[[noreturn]] void bozuk(const QString &ayrinti)
{
    throw std::runtime_error(QStringLiteral("Excel dosyası okunamadı: %1").arg(ayrinti).toStdString());
}

[[noreturn]] void cokBuyuk()
{
    throw XlsHatasi(QStringLiteral("Excel dosyası çok büyük."));
}

// Little-endian number of `bayt` bytes, built from the highest byte down: 50 4B 05 06 gives
// 0x06054b50. There is no range check, so the caller makes sure that `konum + bayt` stays inside
// the data.
quint64 le(const QByteArray &veri, qsizetype konum, int bayt)
{
    quint64 d = 0;
    for (int i = bayt - 1; i >= 0; --i)
        d = (d << 8) | quint8(veri[konum + i]);
    return d;
}

// The largest number of parts that an end record of the package declares
// (a comment may hold more than one candidate; a ZIP64 record may stand
// before it). The ZIP library sets up every entry it is told of.
quint64 bildirilenGirdi(const QByteArray &veri)
{
    quint64 enCok = 0;
    // The end record takes 22 bytes and its comment at most 0xFFFF more, so only that tail is
    // searched. With fewer than 22 bytes `i` starts below zero, the loop never runs and the result
    // is 0.
    const qsizetype enGeri = std::max<qsizetype>(veri.size() - 22 - 0xFFFF, 0);
    for (qsizetype i = veri.size() - 22; i >= enGeri; --i) {
        if (veri[i] != 'P' || le(veri, i, 4) != 0x06054b50)
            continue;
        // Offset 10 holds the total entry count in 16 bits. Larger counts live in the ZIP64
        // record, which is found through a 20-byte locator standing directly before this record.
        quint64 sayi = le(veri, i + 10, 2);
        if (i >= 20 && le(veri, i - 20, 4) == 0x07064b50) {
            const quint64 yer = le(veri, i - 20 + 8, 8);
            const quint64 boy = quint64(veri.size());
            // The offset comes from the file, so it is compared by subtraction: `yer + 56` could
            // wrap around. 56 bytes is the fixed part of the ZIP64 end record, whose total entry
            // count lies at offset 32.
            if (yer <= boy && boy - yer >= 56 && le(veri, qsizetype(yer), 4) == 0x06064b50)
                sayi = std::max(sayi, le(veri, qsizetype(yer) + 32, 8));
        }
        enCok = std::max(enCok, sayi);
    }
    return enCok;
}

// One part being unpacked, handed to the XML reader piece by piece: the part
// is parsed while it inflates and never held whole. It stops once the part
// passes its declared size, inflates like a bomb (a run of one byte packs at
// a thousand to one, the text a spreadsheet program writes at a few dozen,
// five hundred at most for rows of empty cells) or the package unpacks more
// than a read may scan.
class ParcaOkuyucu
{
public:
    // Takes over `dosya` and closes it in the destructor. The limit is the declared size or the
    // ratio allowance, whichever is smaller; `oranTabani` keeps a tiny part from being refused for
    // its ratio alone. The packed size is capped at `azamiPaket` before the multiplication, so
    // that a huge declared number cannot inflate the product.
    ParcaOkuyucu(zip_file_t *dosya, const zip_stat_t &bilgi, qint64 &paketteAcilan, QString ad)
        : m_dosya(dosya), m_paketteAcilan(paketteAcilan), m_ad(std::move(ad)),
          m_sinir(std::min<qint64>(qint64(bilgi.size),
                                   std::max<qint64>(oranTabani, qint64(std::min<quint64>(bilgi.comp_size, azamiPaket))
                                                                    * azamiOran)))
    {
    }
    ~ParcaOkuyucu() { zip_fclose(m_dosya); }
    ParcaOkuyucu(const ParcaOkuyucu &) = delete;
    ParcaOkuyucu &operator=(const ParcaOkuyucu &) = delete;

    qsizetype oku(char *hedef, qsizetype en)
    {
        // A return of 0 marks the end of the part and is passed on as such. The limits are checked
        // after the read, so at most one buffer beyond them is unpacked before the exception, and
        // a part of exactly its declared size passes.
        const zip_int64_t n = zip_fread(m_dosya, hedef, zip_uint64_t(en));
        if (n < 0)
            bozuk(QStringLiteral("%1 bozuk.").arg(m_ad));
        m_acilan += n;
        m_paketteAcilan += n;
        if (m_acilan > m_sinir || m_paketteAcilan > azamiPaket)
            cokBuyuk();
        return qsizetype(n);
    }

private:
    zip_file_t *m_dosya;
    // Refers to the counter in Paket, so the Paket must outlive every part it opened.
    qint64 &m_paketteAcilan;
    QString m_ad;
    qint64 m_sinir;
    qint64 m_acilan = 0;
};

// An XML part of the package read as it unpacks.
struct XmlParca
{
    // The lambda keeps `this`, so the object must stay at one address; Paket::ac() therefore hands
    // it out behind a unique_ptr.
    XmlParca(zip_file_t *dosya, const zip_stat_t &bilgi, qint64 &paketteAcilan, const QString &ad)
        : okuyucu(dosya, bilgi, paketteAcilan, ad),
          xml([this](char *hedef, qsizetype en) { return okuyucu.oku(hedef, en); }, ad)
    {
    }

    // Declared before `xml`, which pulls its bytes through it: it is built first and destroyed
    // last.
    ParcaOkuyucu okuyucu;
    XmlAkisi xml;
};

class Paket
{
public:
    // The ZIP library reads straight from `veri` (the 0 tells it not to free the buffer), so the
    // bytes must outlive this object. The entry count is checked before opening because opening is
    // what sets up the entries.
    explicit Paket(const QByteArray &veri)
    {
        if (bildirilenGirdi(veri) > azamiGirdi)
            cokBuyuk();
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
            // The archive owns the source only once opening has succeeded. On failure it must be
            // freed here, since the destructor does not run for a constructor that throws.
            zip_source_free(kaynak);
            bozuk(QStringLiteral("ZIP paketi açılamadı."));
        }
    }
    ~Paket() { zip_discard(m_zip); }
    Paket(const Paket &) = delete;
    Paket &operator=(const Paket &) = delete;

    // Exact, case-sensitive lookup of the full path, as flags 0 ask for.
    bool var(const QString &ad) const { return zip_name_locate(m_zip, ad.toUtf8().constData(), 0) >= 0; }

    // The part as a stream. Each part is read at most once: a package whose
    // relationships lead to one part twice is damaged, and reading it again
    // would only repeat the work.
    std::unique_ptr<XmlParca> ac(const QString &ad)
    {
        const zip_int64_t sira = zip_name_locate(m_zip, ad.toUtf8().constData(), 0);
        if (sira < 0)
            bozuk(QStringLiteral("%1 bulunamadı.").arg(ad));
        // Compared by path, which works because coz() has already reduced different spellings of a
        // target to one.
        if (m_okunanlar.contains(ad))
            bozuk(QStringLiteral("%1 bozuk.").arg(ad));
        m_okunanlar.insert(ad);
        zip_stat_t bilgi;
        zip_stat_init(&bilgi);
        // The library marks which fields it could fill in. The sizes and the method feed the
        // limits below, so a part lacking one of them is refused rather than judged by unset
        // values.
        const zip_uint64_t gerekli = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
        if (zip_stat_index(m_zip, zip_uint64_t(sira), 0, &bilgi) != 0 || (bilgi.valid & gerekli) != gerekli)
            bozuk(QStringLiteral("%1 bozuk.").arg(ad));
        const bool sifreli = (bilgi.valid & ZIP_STAT_ENCRYPTION_METHOD) && bilgi.encryption_method != ZIP_EM_NONE;
        if ((bilgi.comp_method != ZIP_CM_STORE && bilgi.comp_method != ZIP_CM_DEFLATE) || sifreli)
            bozuk(QStringLiteral("%1 desteklenmeyen bir yöntemle sıkıştırılmış.").arg(ad));
        // Must come before the part is built: ParcaOkuyucu casts this unsigned size to a signed
        // one.
        if (bilgi.size > zip_uint64_t(azamiPaket))
            cokBuyuk();
        zip_file_t *dosya = zip_fopen_index(m_zip, zip_uint64_t(sira), 0);
        if (!dosya)
            bozuk(QStringLiteral("%1 açılamadı.").arg(ad));
        return std::make_unique<XmlParca>(dosya, bilgi, m_acilan, ad);
    }

private:
    zip_t *m_zip = nullptr;
    QSet<QString> m_okunanlar;
    // Bytes unpacked from all parts so far; each ParcaOkuyucu adds to it, so many mid-sized parts
    // together still meet the package limit.
    qint64 m_acilan = 0;
};

struct Iliski
{
    QString hedef;
    QString tur;
};

// The folder keeps its trailing slash, so a name can be appended directly: "xl/workbook.xml" gives
// "xl/", and a path without a slash gives the empty text.
QString klasoru(const QString &yol)
{
    const qsizetype i = yol.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : yol.left(i + 1);
}

// A relationship target made a path inside the package.
QString coz(const QString &klasor, const QString &hedef)
{
    // A leading slash means the package root, anything else is relative to `klasor`. With "xl/"
    // and "../xl/./a.xml" the pieces xl, .., xl, ., a.xml reduce to "xl/a.xml". A ".." at the root
    // is dropped.
    QString yol = hedef.startsWith(QLatin1Char('/')) ? hedef.mid(1) : klasor + hedef;
    QStringList parcalar;
    for (const QString &p : yol.split(QLatin1Char('/'))) {
        if (p == QLatin1String(".."))
        {
            if (!parcalar.isEmpty())
                parcalar.removeLast();
        } else if (!p.isEmpty() && p != QLatin1String(".")) {
            parcalar.append(p);
        }
    }
    return parcalar.join(QLatin1Char('/'));
}

// Only the last segment of the type URI counts, so ".../relationships/worksheet" gives "worksheet"
// whichever namespace stands before it.
QString iliskiTuru(const Iliski &i)
{
    return i.tur.mid(i.tur.lastIndexOf(QLatin1Char('/')) + 1);
}

// A part's relationships in the order they are written, each id once.
struct Iliskiler
{
    QList<Iliski> sira;
    // Maps an id to its index in `sira`, so entries may only be appended there, never moved or
    // removed.
    QHash<QString, qsizetype> kimlikler;

    // The first relationship of the kind whose part is in the package: the
    // others of that kind are passed over without being read.
    std::optional<Iliski> ilki(const Paket &paket, const char *tur) const
    {
        for (const Iliski &i : sira) {
            if (iliskiTuru(i) == QLatin1String(tur) && paket.var(i.hedef))
                return i;
        }
        return std::nullopt;
    }
};

// The relationships of "xl/workbook.xml" stand in "xl/_rels/workbook.xml.rels"; an empty `parca`
// gives "_rels/.rels", those of the package itself. A part without such a file has none, which is
// no error. When an id repeats, the first entry wins.
Iliskiler iliskiler(Paket &paket, const QString &parca, OkumaSiniri &siniri)
{
    Iliskiler sonuc;
    const QString yol = klasoru(parca) + QStringLiteral("_rels/") + parca.mid(klasoru(parca).size())
                        + QStringLiteral(".rels");
    if (!paket.var(yol))
        return sonuc;
    const auto okunan = paket.ac(yol);
    XmlAkisi &xml = okunan->xml;
    while (xml.ilerle() != XmlAkisi::Olay::Son) {
        if (xml.olay() == XmlAkisi::Olay::Baslangic && xml.ad() == "Relationship") {
            const QString kimlik = xml.ozellik("Id").value_or(QString());
            if (sonuc.kimlikler.contains(kimlik))
                continue;
            Iliski iliski{coz(klasoru(parca), xml.ozellik("Target").value_or(QString())),
                          xml.ozellik("Type").value_or(QString())};
            siniri.harca(OkumaSiniri::metin(kimlik.size()) + OkumaSiniri::metin(iliski.hedef.size())
                         + OkumaSiniri::metin(iliski.tur.size()));
            sonuc.kimlikler.insert(kimlik, sonuc.sira.size());
            sonuc.sira.append(std::move(iliski));
        }
    }
    return sonuc;
}

// The text of a string item (<si> or <is>): its <t> elements in order,
// phonetic runs left out. The reader stands on the item's start tag.
QString dizgiOku(XmlAkisi &xml)
{
    // `derinlik` counts open elements, the item itself included, so the loop ends just past the
    // item's end tag. For <si><r><t>ab</t></r><r><t>c</t></r></si> it goes 1, 2, 3, 2, 1, 2, 3, 2,
    // 1, 0 and the text is "abc".
    QString metin;
    int derinlik = 1;
    int fonetik = 0;
    while (derinlik > 0 && xml.ilerle() != XmlAkisi::Olay::Son) {
        if (xml.olay() == XmlAkisi::Olay::Baslangic) {
            ++derinlik;
            if (xml.ad() == "rPh") {
                ++fonetik;
            } else if (xml.ad() == "t" && fonetik == 0) {
                metin += xml.ogeMetni();
                // ogeMetni() has already consumed the end tag of <t>, so no end event will come to
                // lower the depth.
                --derinlik;
                // Runs by the thousand each within a text's size.
                if (metin.size() > XmlAkisi::azamiParca)
                    cokBuyuk();
            }
        } else {
            --derinlik;
            if (xml.ad() == "rPh")
                --fonetik;
        }
    }
    return metin;
}

QStringList paylasilanDizgiler(Paket &paket, const QString &yol, OkumaSiniri &siniri)
{
    QStringList sonuc;
    const auto parca = paket.ac(yol);
    XmlAkisi &xml = parca->xml;
    while (xml.ilerle() != XmlAkisi::Olay::Son) {
        if (xml.olay() == XmlAkisi::Olay::Baslangic && xml.ad() == "si") {
            const QString dizgi = dizgiOku(xml);
            siniri.harca(OkumaSiniri::metin(dizgi.size()));
            // Empty items are appended too: cells name a string by its position, and leaving one
            // out would shift all that follow.
            sonuc.append(dizgi);
        }
    }
    return sonuc;
}

// A number format that shows a date or a time.
bool tarihBicimi(int kimlik, const QString &kod)
{
    // These built-in ids mean dates or times by their number alone, so no format code is needed to
    // recognise them.
    if ((kimlik >= 14 && kimlik <= 22) || (kimlik >= 27 && kimlik <= 36) || (kimlik >= 45 && kimlik <= 47)
        || (kimlik >= 50 && kimlik <= 58))
        return true;
    if (kod.isEmpty())
        return false;
    // Looks for a date letter outside literal text. Quoted text, bracketed parts and the character
    // after \, _ or * are passed over: the d in [Red]0 or in 0 "days" does not count, while
    // yyyy\-mm is a date at its first y.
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
            ++i;
        } else if (QStringLiteral("dmyhsDMYHS").contains(c)) {
            return true;
        }
    }
    return false;
}

// For each cell style, whether it shows a date.
QList<bool> tarihStilleri(Paket &paket, const QString &yol, OkumaSiniri &siniri)
{
    QHash<int, QString> ozelBicimler;
    QList<bool> sonuc;
    const auto parca = paket.ac(yol);
    XmlAkisi &xml = parca->xml;
    // <xf> also occurs under cellStyleXfs. Only those inside cellXfs are what a cell's "s"
    // attribute indexes, so the others must not enter the list.
    bool hucreStilleri = false;
    while (xml.ilerle() != XmlAkisi::Olay::Son) {
        const QByteArrayView ad = xml.ad();
        if (xml.olay() == XmlAkisi::Olay::Baslangic) {
            if (ad == "numFmt") {
                const QString kod = xml.ozellik("formatCode").value_or(QString());
                siniri.harca(OkumaSiniri::metin(kod.size()));
                ozelBicimler.insert(xml.ozellik("numFmtId").value_or(QString()).toInt(), kod);
            } else if (ad == "cellXfs") {
                hucreStilleri = true;
            } else if (ad == "xf" && hucreStilleri) {
                siniri.harca(qsizetype(sizeof(bool)));
                const int kimlik = xml.ozellik("numFmtId").value_or(QString()).toInt();
                // The custom codes are at hand here because numFmts precedes cellXfs in a styles
                // part. An unknown id yields an empty code and is judged by its number only.
                sonuc.append(tarihBicimi(kimlik, ozelBicimler.value(kimlik)));
            }
        } else if (ad == "cellXfs") {
            hucreStilleri = false;
        }
    }
    return sonuc;
}

// "BC12" gives column 54 and row 11; false for anything else.
bool konumOku(QStringView ref, int &satir, int &sutun)
{
    // Letters are base-26 digits running from 1 to 26: B is 2 and C is 3, so BC is 2 * 26 + 3 =
    // 55, column 54 counted from zero. At most three letters and seven digits are taken, which
    // keeps both sums well within an int. The outputs are written only on success.
    qsizetype i = 0;
    int s = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        if (i >= 3)
            return false;
        s = s * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0)
        return false;
    int r = 0;
    const qsizetype rakamBasi = i;
    while (i < ref.size() && ref[i] >= QLatin1Char('0') && ref[i] <= QLatin1Char('9')) {
        if (i - rakamBasi >= 7)
            return false;
        r = r * 10 + (ref[i].unicode() - '0');
        ++i;
    }
    if (i != ref.size() || i == rakamBasi || r < 1 || r > SeyrekTablo::azamiSatir || s > azamiSutun)
        return false;
    satir = r - 1;
    sutun = s - 1;
    return true;
}

QString tarihMetni(double seri, bool tarih1904)
{
    // Excel's 1900 calendar counts a 29 February 1900 that never existed. Starting from 30
    // December 1899 makes up for it: serial 61 gives 1 March 1900. UTC keeps daylight-saving
    // changes out of the arithmetic.
    const QDateTime taban(tarih1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    // Rounded to whole seconds first, since a fraction of a day is rarely exact in binary. 45292.5
    // gives 2024-01-01T12:00:00, 45292 only the date, and 0.5 only the time 12:00:00.
    const qint64 ms = qint64(std::llround(seri * 86400.0)) * 1000;
    const QDateTime an = taban.addMSecs(ms);
    if (seri < 1 && seri >= 0)
        return an.time().toString(QStringLiteral("HH:mm:ss"));
    if (an.time() == QTime(0, 0))
        return an.date().toString(QStringLiteral("yyyy-MM-dd"));
    return an.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

XlsxHucre sayiHucresi(const QString &v, bool tarih, bool tarih1904)
{
    XlsxHucre h;
    const QByteArray metin = v.trimmed().toLatin1();
    const char *bas = metin.constData();
    const char *son = bas + metin.size();
    double d = 0;
    const auto ondalik = std::from_chars(bas, son, d);
    // The whole trimmed text must be a number. Anything else, including the empty text and values
    // out of a double's range, is kept as written with the kind Diger.
    const bool sayi = !metin.isEmpty() && ondalik.ec == std::errc() && ondalik.ptr == son;
    if (!sayi) {
        h.tur = XlsxHucre::Tur::Diger;
        h.metin = v;
        return h;
    }
    // The bound lies just above 2958465, the serial of 31 December 9999, and keeps the conversion
    // to milliseconds far from overflow. A larger number in a date style stays a plain number.
    if (tarih && std::isfinite(d) && std::fabs(d) < 3e6) {
        h.tur = XlsxHucre::Tur::Diger;
        h.metin = tarihMetni(d, tarih1904);
        return h;
    }
    const bool tamGibi = !metin.contains('.') && !metin.contains('e') && !metin.contains('E');
    qint64 t = 0;
    // Integers are parsed again from the text, not taken from the double, which would turn
    // 9007199254740993 into 9007199254740992. "12.0" and "1e3" stay decimals, and so does an
    // integer too large for 64 bits.
    const auto tam = std::from_chars(bas, son, t);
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

// Calls `hucreIcin` with zero-based positions while the sheet is still being parsed, so an
// exception may come after some cells have been delivered. Returns false, with no call made, when
// the workbook names no worksheet; a worksheet without values still gives true.
bool ilkSayfa(const QByteArray &veri, OkumaSiniri &siniri,
              const std::function<void(int satir, int sutun, const XlsxHucre &hucre)> &hucreIcin)
{
    Paket paket(veri);

    const std::optional<Iliski> belge = iliskiler(paket, QString(), siniri).ilki(paket, "officeDocument");
    const QString kitap = belge ? belge->hedef : QStringLiteral("xl/workbook.xml");
    if (!paket.var(kitap))
        bozuk(QStringLiteral("çalışma kitabı bulunamadı."));

    // The first sheet, in workbook order, that is a worksheet.
    const Iliskiler kitapIliskileri = iliskiler(paket, kitap, siniri);
    QString sayfa;
    bool tarih1904 = false;
    {
        const auto parca = paket.ac(kitap);
        XmlAkisi &xml = parca->xml;
        while (xml.ilerle() != XmlAkisi::Olay::Son) {
            if (xml.olay() != XmlAkisi::Olay::Baslangic)
                continue;
            if (xml.ad() == "sheet" && sayfa.isEmpty()) {
                const qsizetype sira =
                    kitapIliskileri.kimlikler.value(xml.ozellik("id", "/relationships").value_or(QString()), -1);
                // Sheets of another kind, such as chart sheets, are passed over. The loop still
                // runs to the end of the workbook, so workbookPr is seen wherever it stands.
                if (sira >= 0 && iliskiTuru(kitapIliskileri.sira[sira]) == QLatin1String("worksheet"))
                    sayfa = kitapIliskileri.sira[sira].hedef;
            } else if (xml.ad() == "workbookPr") {
                const QString v = xml.ozellik("date1904").value_or(QString());
                tarih1904 = v == QLatin1String("1") || v == QLatin1String("true");
            }
        }
    }
    if (sayfa.isEmpty())
        return false;

    QStringList dizgiler;
    QList<bool> tarihler;
    if (const auto i = kitapIliskileri.ilki(paket, "sharedStrings"))
        dizgiler = paylasilanDizgiler(paket, i->hedef, siniri);
    if (const auto i = kitapIliskileri.ilki(paket, "styles"))
        tarihler = tarihStilleri(paket, i->hedef, siniri);

    const auto parca = paket.ac(sayfa);
    XmlAkisi &xml = parca->xml;
    int satir = -1;
    int sutun = -1;
    while (xml.ilerle() != XmlAkisi::Olay::Son) {
        if (xml.olay() != XmlAkisi::Olay::Baslangic)
            continue;
        if (xml.ad() == "row") {
            bool tamam = false;
            const int r = xml.ozellik("r").value_or(QString()).toInt(&tamam);
            // A row without a usable number follows the previous one; starting from -1, the first
            // such row becomes 0. The column restarts at -1 so that an unaddressed first cell
            // lands in column 0.
            satir = (tamam && r >= 1 && r <= SeyrekTablo::azamiSatir) ? r - 1 : satir + 1;
            sutun = -1;
            continue;
        }
        if (xml.ad() != "c")
            continue;
        int s = 0;
        int k = 0;
        const QString konum = xml.ozellik("r").value_or(QString());
        const bool konumlu = konumOku(konum, s, k);
        // A valid reference overrides the running position, row included. A cell without one takes
        // the next column, and row 0 if no <row> came before. This precedes the check for empty
        // cells because those take up a column too.
        if (konumlu) {
            satir = s;
            sutun = k;
        } else {
            satir = std::max(satir, 0);
            ++sutun;
        }
        // An empty cell holds no value: rows padded with styled cells cost
        // the time of passing over them and nothing else.
        if (xml.bos())
            continue;
        // A reference that is no cell of a sheet places nothing.
        const bool yerinde = konumlu || konum.isEmpty();
        const QString tur = xml.ozellik("t").value_or(QString());
        bool stilVar = false;
        const int stil = xml.ozellik("s").value_or(QString()).toInt(&stilVar);
        const bool tarih = stilVar && stil >= 0 && stil < tarihler.size() && tarihler[stil];

        std::optional<QString> deger;
        std::optional<QString> satirIci;
        // Reads up to the cell's end tag. ogeMetni() and dizgiOku() consume their own end tags, so
        // only other elements, such as the formula <f>, raise the depth. The cells skipped by
        // `continue` further down therefore leave the reader just past the cell.
        int derinlik = 1;
        while (derinlik > 0 && xml.ilerle() != XmlAkisi::Olay::Son) {
            if (xml.olay() == XmlAkisi::Olay::Baslangic) {
                if (xml.ad() == "v")
                    deger = xml.ogeMetni();
                else if (xml.ad() == "is")
                    satirIci = dizgiOku(xml);
                else
                    ++derinlik;
            } else {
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
            // A formula stored without a result has no <v> and places nothing.
            continue;
        } else if (tur == QLatin1String("s")) {
            bool tamam = false;
            const qsizetype sira = deger->trimmed().toLongLong(&tamam);
            // An index that is no number or lies outside the shared strings drops the cell, not
            // the whole read.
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
            // Covers "n", an absent type and any type not handled above; only here does the cell's
            // date style matter.
            h = sayiHucresi(*deger, tarih, tarih1904);
        }
        // A cell with a malformed reference has been read to its end like the others, so that the
        // reader moves past it, and is dropped only here.
        if (yerinde)
            hucreIcin(satir, sutun, h);
    }
    return true;
}

} // namespace xlsx_okuma
