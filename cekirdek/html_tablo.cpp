/*
 * Reads the rows of an HTML table with forward scans instead of backtracking patterns. htmlTabloMu
 * tells whether the bytes look like such a table; htmlSatirlari then takes one row at a time from
 * satir, splits it with hucreler and turns each cell's markup into plain text. Rows and cells are
 * views into the decoded document, which must outlive them. Widened cells are padded with empty
 * texts under limits per row and per document.
 */
#include "cekirdek/html_tablo.h"

#include "cekirdek/excel_okuma.h"

#include <stdexcept>

namespace html_tablo {

namespace {

// Stands in for the word boundary after a tag name: "<track" is not taken for "<tr", because the
// "a" continues the word.
bool kelimeKarakteri(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// Folds ASCII letters only, so tag names compare the same under any locale and Turkish letters
// pass unchanged.
char16_t kucuk(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
}

// `metin` at `i` starts with the lower-case ASCII `aranan`, in any case.
bool basliyor(QStringView metin, qsizetype i, const char *aranan)
{
    for (qsizetype k = 0; aranan[k]; ++k) {
        // Running off the end is a mismatch, so callers may pass a position at or past the end.
        if (i + k >= metin.size() || kucuk(metin[i + k]) != char16_t(aranan[k]))
            return false;
    }
    return true;
}

qsizetype boslukAtla(QStringView metin, qsizetype i)
{
    while (i < metin.size() && excel_okuma::bosluk(metin[i]))
        ++i;
    return i;
}

// Finds `</` + `ad` + blanks + `>` from `bas`; the start and the end after
// it, or -1 when there is none.
std::pair<qsizetype, qsizetype> kapanisBul(QStringView metin, qsizetype bas, const char *ad)
{
    for (qsizetype i = metin.indexOf(u"</", bas); i >= 0; i = metin.indexOf(u"</", i + 1)) {
        if (!basliyor(metin, i + 2, ad))
            continue;
        // After the name only blanks may precede ">": "</tr >" closes a row, "</track>" does not
        // and the search goes on.
        const qsizetype j = boslukAtla(metin, i + 2 + qsizetype(std::strlen(ad)));
        if (j < metin.size() && metin[j] == QLatin1Char('>'))
            return {i, j + 1};
    }
    return {-1, -1};
}

// One row: `<tr\b[^>]*>(.*?)</tr\s*>` without backtracking. Gives the
// inner markup and moves `konum` past the row; none when no row is left.
std::optional<QStringView> satir(QStringView belge, qsizetype &konum)
{
    for (qsizetype i = konum; i + 3 <= belge.size(); ++i) {
        i = belge.indexOf(QLatin1Char('<'), i);
        if (i < 0)
            return std::nullopt;
        // The loop's own step moves past this "<", so the next search starts behind it.
        if (!basliyor(belge, i + 1, "tr") || (i + 3 < belge.size() && kelimeKarakteri(belge[i + 3])))
            continue;
        const qsizetype son = belge.indexOf(QLatin1Char('>'), i + 3);
        if (son < 0)
            return std::nullopt;
        // Without a closing tag after this one there is none after a later one.
        const auto [kapanis, bitis] = kapanisBul(belge, son + 1, "tr");
        if (kapanis < 0)
            return std::nullopt;
        // The row ends at the first closing tag found, and the next call resumes behind it; konum
        // is left untouched when no row is found.
        konum = bitis;
        return belge.sliced(son + 1, kapanis - son - 1);
    }
    return std::nullopt;
}

struct Hucre
{
    QStringView ozellikler;
    QStringView icerik;
};

// The cells of a row: `<t([dh])\b([^>]*)>(.*?)</t\1\s*>` without backtracking.
QList<Hucre> hucreler(QStringView ic)
{
    QList<Hucre> sonuc;
    bool kapanisYok[2] = {false, false}; // no closing td / th left
    for (qsizetype i = 0; i + 3 <= ic.size(); ++i) {
        i = ic.indexOf(QLatin1Char('<'), i);
        // Two characters after "<" are read below, so fewer than that ends the scan.
        if (i < 0 || i + 3 > ic.size())
            break;
        if (kucuk(ic[i + 1]) != u't')
            continue;
        const char16_t tur = kucuk(ic[i + 2]);
        if ((tur != u'd' && tur != u'h') || (i + 3 < ic.size() && kelimeKarakteri(ic[i + 3])))
            continue;
        const int k = tur == u'd' ? 0 : 1;
        if (kapanisYok[k])
            continue;
        const qsizetype son = ic.indexOf(QLatin1Char('>'), i + 3);
        if (son < 0)
            break;
        const auto [kapanis, bitis] = kapanisBul(ic, son + 1, k == 0 ? "td" : "th");
        if (kapanis < 0) {
            // A failed search has already read to the end of the row, so later cells of this kind
            // are skipped without repeating it. Without the flag, many unclosed cells would each
            // rescan the rest. The other kind may still have closing tags.
            kapanisYok[k] = true;
            continue;
        }
        sonuc.append({ic.sliced(i + 3, son - i - 3), ic.sliced(son + 1, kapanis - son - 1)});
        // The loop adds one, so the scan resumes right after the closing tag. In "<td>A</td>" son
        // is 3, kapanis 5 and bitis 10: the content is the one character at 4 and the next round
        // starts at 10.
        i = bitis - 1;
    }
    return sonuc;
}

// `<br\s*/?>` becomes one blank.
QString alt(QStringView metin)
{
    QString sonuc;
    sonuc.reserve(metin.size());
    for (qsizetype i = 0; i < metin.size(); ++i) {
        if (metin[i] == QLatin1Char('<') && basliyor(metin, i + 1, "br")) {
            qsizetype j = boslukAtla(metin, i + 3);
            if (j < metin.size() && metin[j] == QLatin1Char('/'))
                ++j;
            // A break with attributes does not match here; it stays in the text and etiket drops
            // it without leaving a blank.
            if (j < metin.size() && metin[j] == QLatin1Char('>')) {
                sonuc.append(QLatin1Char(' '));
                i = j;
                continue;
            }
        }
        sonuc.append(metin[i]);
    }
    return sonuc;
}

// Every other tag, `<[^>]*>`, is dropped.
QString etiket(const QString &metin)
{
    QString sonuc;
    sonuc.reserve(metin.size());
    for (qsizetype i = 0; i < metin.size(); ++i) {
        if (metin[i] == QLatin1Char('<')) {
            const qsizetype son = metin.indexOf(QLatin1Char('>'), i + 1);
            // A "<" that no ">" follows is text, and so is all that comes after it.
            if (son < 0) {
                sonuc.append(QStringView(metin).sliced(i));
                break;
            }
            i = son;
            continue;
        }
        sonuc.append(metin[i]);
    }
    return sonuc;
}

bool onaltilik(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

bool onluk(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool asciiHarf(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Character references `&(#x[0-9a-fA-F]+|#\d+|[a-zA-Z]+);` decoded.
QString referanslar(const QString &metin)
{
    QString sonuc;
    sonuc.reserve(metin.size());
    for (qsizetype i = 0; i < metin.size(); ++i) {
        if (metin[i] != QLatin1Char('&')) {
            sonuc.append(metin[i]);
            continue;
        }
        qsizetype j = i + 1;
        if (j < metin.size() && metin[j] == QLatin1Char('#')) {
            ++j;
            const bool hex = j < metin.size() && metin[j] == QLatin1Char('x');
            if (hex)
                ++j;
            const qsizetype bas = j;
            while (j < metin.size() && (hex ? onaltilik(metin[j]) : onluk(metin[j])))
                ++j;
            if (j == bas && hex) {
                // "&#x;" is no reference; neither is "&#x" read as decimal.
                sonuc.append(metin[i]);
                continue;
            }
        } else {
            while (j < metin.size() && asciiHarf(metin[j]))
                ++j;
        }
        // Needs at least one letter or digit and a closing semicolon. Otherwise only the "&" is
        // copied and the scan goes on behind it, so "&&amp;" gives "&&".
        if (j == i + 1 || (j == i + 2 && metin[i + 1] == QLatin1Char('#')) || j >= metin.size()
            || metin[j] != QLatin1Char(';')) {
            sonuc.append(metin[i]);
            continue;
        }
        const QStringView ad = QStringView(metin).sliced(i + 1, j - i - 1);
        // An unknown name is copied whole, from "&" to ";".
        if (auto karakter = varliklar(ad))
            sonuc.append(*karakter);
        else
            sonuc.append(QStringView(metin).sliced(i, j - i + 1));
        // The result is not scanned again: "&amp;lt;" becomes "&lt;" and stays so.
        i = j;
    }
    return sonuc;
}

} // namespace

// Finds the width in a cell's attributes, with its digits in capture 1. The pattern is built and
// optimized once, on first use.
const QRegularExpression &birlesik()
{
    static const QRegularExpression r = [] {
        const QString w = QStringLiteral("[") + excel_okuma::boslukSinifi() + QStringLiteral("]");
        QRegularExpression k(QStringLiteral("colspan") + w + QStringLiteral("*=") + w + QStringLiteral("*\"?([0-9]+)"),
                             QRegularExpression::CaseInsensitiveOption);
        k.optimize();
        return k;
    }();
    return r;
}

// Takes the reference without "&" and ";", so "#65" and "#x41" both give "A". Names are matched in
// any case, and an unknown one gives none.
std::optional<QString> varliklar(QStringView ad)
{
    if (ad.startsWith(u'#')) {
        const bool hex = ad.size() > 1 && ad[1] == QLatin1Char('x');
        bool tamam = false;
        const qulonglong kod = ad.sliced(hex ? 2 : 1).toULongLong(&tamam, hex ? 16 : 10);
        // A number past the last Unicode code point, or too long for 64 bits, is an error that
        // stops the reading, unlike an unknown name.
        if (!tamam || kod > 0x10FFFF)
            throw std::runtime_error("HTML dosyasında geçersiz karakter kodu.");
        if (kod <= 0xFFFF)
            return QString(QChar(char16_t(kod)));
        // Codes above 0xFFFF need two UTF-16 units, which fromUcs4 produces.
        const char32_t uc = char32_t(kod);
        return QString::fromUcs4(&uc, 1);
    }
    const QString kucukAd = ad.toString().toLower();
    // The name gives an ordinary blank, while the numeric form "&#160;" gives the no-break space
    // itself.
    if (kucukAd == QLatin1String("nbsp"))
        return QStringLiteral(" ");
    if (kucukAd == QLatin1String("amp"))
        return QStringLiteral("&");
    if (kucukAd == QLatin1String("lt"))
        return QStringLiteral("<");
    if (kucukAd == QLatin1String("gt"))
        return QStringLiteral(">");
    if (kucukAd == QLatin1String("quot"))
        return QStringLiteral("\"");
    if (kucukAd == QLatin1String("apos"))
        return QStringLiteral("'");
    return std::nullopt;
}

bool htmlTabloMu(const QByteArray &veri)
{
    // The first 64 bytes settle most of it cheaply: the first character that is not a blank must
    // be "<". Only then is the whole content decoded and searched.
    const QString bas = QString::fromUtf8(veri.left(64));
    const qsizetype i = boslukAtla(bas, 0);
    if (i >= bas.size() || bas[i] != QLatin1Char('<'))
        return false;
    return QString::fromUtf8(veri).contains(QLatin1String("<table"), Qt::CaseInsensitive);
}

HamSatirlar htmlSatirlari(const QByteArray &veri)
{
    const QString belge = QString::fromUtf8(veri);
    HamSatirlar sonuc;
    qsizetype birlesikToplam = 0;
    qsizetype konum = 0;
    while (auto ic = satir(belge, konum)) {
        QStringList hucreMetinleri;
        for (const Hucre &h : hucreler(*ic)) {
            // The order matters. Breaks must become blanks before the other tags vanish, or
            // "A<br>B" would read "AB"; references come last, so that "&lt;b&gt;" ends as the text
            // "<b>" and is not dropped as a tag.
            QString metin = referanslar(etiket(alt(h.icerik)));
            hucreMetinleri.append(excel_okuma::kirp(excel_okuma::bosluklariTekle(metin)));
            const auto m = birlesik().match(h.ozellikler);
            if (!m.hasMatch())
                continue;
            bool tamam = false;
            const qlonglong n = m.captured(1).toLongLong(&tamam);
            // A width that overflows or is at most 1 leaves the cell as a single column.
            if (!tamam || n <= 1)
                continue;
            // Clamped: a hostile colspan must not fill memory with blanks.
            const qsizetype ek = std::min<qsizetype>({qsizetype(std::min<qlonglong>(n, azamiBirlesikGenislik)) - 1,
                                                      azamiBirlesikGenislik - hucreMetinleri.size(),
                                                      azamiBirlesikToplam - birlesikToplam});
            // The text stays in the first column and empty ones follow, so a width of 3 adds two
            // and the next cells keep their columns.
            for (qsizetype k = 0; k < ek; ++k)
                hucreMetinleri.append(QString());
            // ek is negative when the row already holds more cells than the limit; counting it as
            // 0 keeps the document's total from shrinking.
            birlesikToplam += std::max<qsizetype>(ek, 0);
        }
        // A row without cells is kept as an empty one, so row positions hold.
        sonuc.append(std::move(hucreMetinleri));
    }
    return sonuc;
}

} // namespace html_tablo
