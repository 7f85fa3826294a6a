#include "cekirdek/tablolar/html_tablo.h"

#include "cekirdek/tablolar/excel_okuma.h"

#include <cstring>
#include <stdexcept>

namespace html_tablo {

namespace {

// The markup is ASCII, so rows and cells are found in the UTF-8 bytes
// themselves and only cell contents are decoded: a large page is never held
// a second time as text.

bool kelimeKarakteri(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char kucuk(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

// `metin` at `i` starts with the lower-case ASCII `aranan`, in any case.
bool basliyor(QByteArrayView metin, qsizetype i, const char *aranan)
{
    for (qsizetype k = 0; aranan[k]; ++k) {
        if (i + k >= metin.size() || kucuk(metin[i + k]) != aranan[k])
            return false;
    }
    return true;
}

// The length of the white-space character that the bytes hold at `i` (see
// excel_okuma::bosluk), 0 when there is none. Only the shortest encoding of
// a character counts: a decoder reads any other as a replacement character.
qsizetype boslukBoyu(QByteArrayView b, qsizetype i)
{
    const auto bayt = [&](qsizetype k) { return quint8(b[k]); };
    const quint8 ilk = bayt(i);
    if (ilk < 0x80)
        return excel_okuma::bosluk(QChar(ilk)) ? 1 : 0;
    const qsizetype boy = ilk >= 0xC2 && ilk <= 0xDF ? 2 : (ilk >= 0xE0 && ilk <= 0xEF ? 3 : 0);
    if (boy == 0 || i + boy > b.size())
        return 0;
    char32_t kod = ilk & (boy == 2 ? 0x1F : 0x0F);
    for (qsizetype k = 1; k < boy; ++k) {
        if ((bayt(i + k) & 0xC0) != 0x80)
            return 0;
        kod = (kod << 6) | (bayt(i + k) & 0x3F);
    }
    if (boy == 3 && (kod < 0x800 || (kod >= 0xD800 && kod <= 0xDFFF)))
        return 0;
    return excel_okuma::bosluk(QChar(char16_t(kod))) ? boy : 0;
}

qsizetype boslukAtla(QByteArrayView metin, qsizetype i)
{
    while (i < metin.size()) {
        const qsizetype boy = boslukBoyu(metin, i);
        if (boy == 0)
            break;
        i += boy;
    }
    return i;
}

qsizetype boslukAtla(QStringView metin, qsizetype i)
{
    while (i < metin.size() && excel_okuma::bosluk(metin[i]))
        ++i;
    return i;
}

// Finds `</` + `ad` + blanks + `>` from `bas`; the start and the end after
// it, or -1 when there is none.
std::pair<qsizetype, qsizetype> kapanisBul(QByteArrayView metin, qsizetype bas, const char *ad)
{
    for (qsizetype i = metin.indexOf("</", bas); i >= 0; i = metin.indexOf("</", i + 1)) {
        if (!basliyor(metin, i + 2, ad))
            continue;
        const qsizetype j = boslukAtla(metin, i + 2 + qsizetype(std::strlen(ad)));
        if (j < metin.size() && metin[j] == '>')
            return {i, j + 1};
    }
    return {-1, -1};
}

// One row: `<tr\b[^>]*>(.*?)</tr\s*>` without backtracking. Gives the
// inner markup and moves `konum` past the row; none when no row is left.
std::optional<QByteArrayView> satir(QByteArrayView belge, qsizetype &konum)
{
    for (qsizetype i = konum; i + 3 <= belge.size(); ++i) {
        i = belge.indexOf('<', i);
        if (i < 0)
            return std::nullopt;
        if (!basliyor(belge, i + 1, "tr") || (i + 3 < belge.size() && kelimeKarakteri(belge[i + 3])))
            continue;
        const qsizetype son = belge.indexOf('>', i + 3);
        if (son < 0)
            return std::nullopt;
        // Without a closing tag after this one there is none after a later one.
        const auto [kapanis, bitis] = kapanisBul(belge, son + 1, "tr");
        if (kapanis < 0)
            return std::nullopt;
        konum = bitis;
        return belge.sliced(son + 1, kapanis - son - 1);
    }
    return std::nullopt;
}

// Each cell of a row, `<t([dh])\b([^>]*)>(.*?)</t\1\s*>` without
// backtracking, handed to `hucreIcin` with its attributes and content.
template <typename Islev>
void hucreler(QByteArrayView ic, Islev hucreIcin)
{
    bool kapanisYok[2] = {false, false}; // no closing td / th left
    for (qsizetype i = 0; i + 3 <= ic.size(); ++i) {
        i = ic.indexOf('<', i);
        if (i < 0 || i + 3 > ic.size())
            break;
        if (kucuk(ic[i + 1]) != 't')
            continue;
        const char tur = kucuk(ic[i + 2]);
        if ((tur != 'd' && tur != 'h') || (i + 3 < ic.size() && kelimeKarakteri(ic[i + 3])))
            continue;
        const int k = tur == 'd' ? 0 : 1;
        if (kapanisYok[k])
            continue;
        const qsizetype son = ic.indexOf('>', i + 3);
        if (son < 0)
            break;
        const auto [kapanis, bitis] = kapanisBul(ic, son + 1, k == 0 ? "td" : "th");
        if (kapanis < 0) {
            kapanisYok[k] = true;
            continue;
        }
        hucreIcin(ic.sliced(i + 3, son - i - 3), ic.sliced(son + 1, kapanis - son - 1));
        i = bitis - 1;
    }
}

// A cell's text with its markup gone: `<br\s*/?>` becomes one blank and every
// other tag, `<[^>]*>`, is dropped; a "<" that no ">" closes stays with what
// follows. Tags are ASCII, so this is done on the bytes and only the text is
// kept: a name wrapped in a hundred thousand tags costs the time of passing
// over them. The text is charged to the read's limit as it grows.
QByteArray etiketsiz(QByteArrayView ic, const OkumaSiniri &siniri)
{
    QByteArray sonuc;
    const auto ekle = [&](QByteArrayView parca) {
        if (OkumaSiniri::metin(sonuc.size() + parca.size()) > siniri.kalan())
            throw XlsHatasi(QStringLiteral("Excel dosyası çok büyük."));
        sonuc.append(parca);
    };
    qsizetype i = 0;
    while (i < ic.size()) {
        const qsizetype acilis = ic.indexOf('<', i);
        ekle(ic.sliced(i, (acilis < 0 ? ic.size() : acilis) - i));
        if (acilis < 0)
            break;
        if (basliyor(ic, acilis + 1, "br")) {
            qsizetype j = boslukAtla(ic, acilis + 3);
            if (j < ic.size() && ic[j] == '/')
                ++j;
            if (j < ic.size() && ic[j] == '>') {
                ekle(" ");
                i = j + 1;
                continue;
            }
        }
        const qsizetype kapanis = ic.indexOf('>', acilis + 1);
        if (kapanis < 0) {
            ekle(ic.sliced(acilis));
            break;
        }
        i = kapanis + 1;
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
        if (j == i + 1 || (j == i + 2 && metin[i + 1] == QLatin1Char('#')) || j >= metin.size()
            || metin[j] != QLatin1Char(';')) {
            sonuc.append(metin[i]);
            continue;
        }
        const QStringView ad = QStringView(metin).sliced(i + 1, j - i - 1);
        if (auto karakter = varliklar(ad))
            sonuc.append(*karakter);
        else
            sonuc.append(QStringView(metin).sliced(i, j - i + 1));
        i = j;
    }
    return sonuc;
}

} // namespace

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

std::optional<QString> varliklar(QStringView ad)
{
    if (ad.startsWith(u'#')) {
        const bool hex = ad.size() > 1 && ad[1] == QLatin1Char('x');
        bool tamam = false;
        const qulonglong kod = ad.sliced(hex ? 2 : 1).toULongLong(&tamam, hex ? 16 : 10);
        if (!tamam || kod > 0x10FFFF)
            throw std::runtime_error("HTML dosyasında geçersiz karakter kodu.");
        if (kod <= 0xFFFF)
            return QString(QChar(char16_t(kod)));
        const char32_t uc = char32_t(kod);
        return QString::fromUcs4(&uc, 1);
    }
    const QString kucukAd = ad.toString().toLower();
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
    const QString bas = QString::fromUtf8(veri.left(64));
    const qsizetype i = boslukAtla(QStringView(bas), 0);
    if (i >= bas.size() || bas[i] != QLatin1Char('<'))
        return false;
    // No other character folds to these ASCII letters, so the bytes answer
    // as the decoded text would.
    for (qsizetype k = veri.indexOf('<'); k >= 0; k = veri.indexOf('<', k + 1)) {
        if (basliyor(QByteArrayView(veri), k + 1, "table"))
            return true;
    }
    return false;
}

HamSatirlar htmlSatirlari(const QByteArray &veri)
{
    OkumaSiniri siniri(veri.size());
    HamSatirlar sonuc;
    qsizetype birlesikToplam = 0;
    qsizetype konum = 0;
    while (auto ic = satir(veri, konum)) {
        QStringList hucreMetinleri;
        hucreler(*ic, [&](QByteArrayView ozellikler, QByteArrayView icerik) {
            // The text is decoded and cleaned in a few copies of itself,
            // which the limit leaves room for.
            const QString metin = excel_okuma::kirp(
                excel_okuma::bosluklariTekle(referanslar(QString::fromUtf8(etiketsiz(icerik, siniri)))));
            siniri.harca(OkumaSiniri::metin(metin.size()));
            hucreMetinleri.append(metin);
            const auto m = birlesik().match(QString::fromUtf8(ozellikler));
            if (!m.hasMatch())
                return;
            bool tamam = false;
            const qlonglong n = m.captured(1).toLongLong(&tamam);
            if (!tamam || n <= 1)
                return;
            // Clamped: a hostile colspan must not fill memory with blanks.
            const qsizetype ek = std::min<qsizetype>({qsizetype(std::min<qlonglong>(n, azamiBirlesikGenislik)) - 1,
                                                      azamiBirlesikGenislik - hucreMetinleri.size(),
                                                      azamiBirlesikToplam - birlesikToplam});
            if (ek <= 0)
                return;
            siniri.harca(ek * OkumaSiniri::yer);
            hucreMetinleri.resize(hucreMetinleri.size() + ek);
            birlesikToplam += ek;
        });
        siniri.harca(OkumaSiniri::satir(!hucreMetinleri.isEmpty()));
        sonuc.append(std::move(hucreMetinleri));
    }
    return sonuc;
}

} // namespace html_tablo
