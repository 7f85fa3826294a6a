/*
 * Turns the bytes of a picked file into rows of text and those rows into a student list, and
 * supplies the Turkish text folding and class patterns that the column code shares. The content of
 * the file picks the reader, and the raw rows then go to satirlardanOku. Class text passes two
 * steps in order: sinifHucresi cuts a cell down, then sinifDuzelt gives it the canonical form. The
 * class patterns anchored at both ends expect text from trBuyuk, while sinifBasligi searches raw
 * text.
 */
#include "cekirdek/tablolar/excel_okuma.h"

#include "cekirdek/tablolar/html_tablo.h"
#include "cekirdek/tablolar/xls_okuma.h"
#include "cekirdek/tablolar/xlsx_okuma.h"

#include <charconv>
#include <cmath>

namespace excel_okuma {

namespace {

QRegularExpression derle(const QString &kalip, QRegularExpression::PatternOptions secenek = {})
{
    QRegularExpression r(kalip, secenek);
    r.optimize();
    return r;
}

// A single line's character, as "." reads it.
QString satirKarakteri()
{
    return QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
}

} // namespace

// Must accept the same characters as boslukSinifi, or the loops and the patterns would disagree
// about what is blank.
bool bosluk(QChar c)
{
    const char16_t u = c.unicode();
    switch (u) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F:
    case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return u >= 0x2000 && u <= 0x200A;
    }
}

QString bosluklariTekle(const QString &s)
{
    QString sonuc;
    sonuc.reserve(s.size());
    bool oncekiBosluk = false;
    for (QChar c : s) {
        if (bosluk(c)) {
            // A run at either end also leaves one blank (" A  B " gives " A B "), so callers that
            // need clean ends trim with kirp.
            if (!oncekiBosluk)
                sonuc.append(QLatin1Char(' '));
            oncekiBosluk = true;
        } else {
            sonuc.append(c);
            oncekiBosluk = false;
        }
    }
    return sonuc;
}

// Left without brackets so that sinifBicimi can add "/" and "-" to the same set for its separator.
QString boslukSinifi()
{
    return QStringLiteral("\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}"
                          "\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}");
}

QString kirp(const QString &s)
{
    qsizetype bas = 0;
    qsizetype son = s.size();
    while (bas < son && bosluk(s[bas]))
        ++bas;
    // In an all-blank text the first loop has already moved bas up to son, so this one does not
    // run and the result is empty.
    while (son > bas && bosluk(s[son - 1]))
        --son;
    return (bas == 0 && son == s.size()) ? s : s.mid(bas, son - bas);
}

bool rakamVar(const QString &s)
{
    for (QChar c : s) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return true;
    }
    return false;
}

// Group 1 is the level, 2 the one section letter, 3 the rest. "10-B BİLİŞİM" gives 10, B, BİLİŞİM,
// and "9. SINIF A ŞUBESİ" gives 9 and A. "9AB" fails because a separator must follow the letter,
// and a bare "9" fails because the letter is required.
const QRegularExpression &sinifBicimi()
{
    static const QRegularExpression r = [] {
        const QString w = QStringLiteral("[") + boslukSinifi() + QStringLiteral("]");
        return derle(QStringLiteral("\\A([0-9]{1,2}|HAZ[Iİ]RL[Iİ]K)") + w + QStringLiteral("*\\.?") + w
                     + QStringLiteral("*(?:S[Iİ]N[Iİ]F[Iİ]?") + w + QStringLiteral("*)?[-/.]?") + w
                     + QStringLiteral("*([A-ZÇĞİÖŞÜ])(?:") + w + QStringLiteral("*[ŞS]UBES[İI]?)?(?:[")
                     + boslukSinifi() + QStringLiteral("/-]+(") + satirKarakteri()
                     + QStringLiteral("*))?\\z"));
    }();
    return r;
}

// Group 2 is captured when the word for class follows the level; sinifGibi uses that to tell "9.
// SINIF" from a plain "9".
const QRegularExpression &yalnizKademe()
{
    static const QRegularExpression r = [] {
        const QString w = QStringLiteral("[") + boslukSinifi() + QStringLiteral("]");
        return derle(QStringLiteral("\\A([0-9]{1,2}|HAZ[Iİ]RL[Iİ]K)") + w + QStringLiteral("*\\.?") + w
                     + QStringLiteral("*(S[Iİ]N[Iİ]F[Iİ]?)?\\z"));
    }();
    return r;
}

// Not anchored, so a heading is found inside a longer cell. The four forms of i are spelled out
// because ignoring case does not make ı equal to I, nor İ equal to i.
const QRegularExpression &sinifBasligi()
{
    static const QRegularExpression r = [] {
        const QString w = QStringLiteral("[") + boslukSinifi() + QStringLiteral("]");
        return derle(QStringLiteral("([0-9]{1,2}|haz[ıIiİ]rl[ıIiİ]k)") + w + QStringLiteral("*\\.?") + w
                         + QStringLiteral("*s[ıIiİ]n[ıIiİ]f[ıIiİ]?") + w + QStringLiteral("*/") + w
                         + QStringLiteral("*([0-9A-Za-zÇĞİÖŞÜçğıöşü]+)") + w + QStringLiteral("*[Şş]ube"),
                     QRegularExpression::CaseInsensitiveOption);
    }();
    return r;
}

const QRegularExpression &rakamlar()
{
    static const QRegularExpression r = derle(QStringLiteral("\\A[0-9]+\\z"));
    return r;
}

// One such letter anywhere is enough; satirlardanOku uses it to tell a name from a number or a
// dash.
const QRegularExpression &harf()
{
    static const QRegularExpression r = derle(QStringLiteral("[A-Za-zÇĞİÖŞÜçğıöşü]"));
    return r;
}

QString trBuyuk(const QString &s)
{
    QString t = bosluklariTekle(kirp(s));
    // Must come before toUpper, which follows no locale and would turn "i" into "I", the same
    // letter as "ı" gives.
    t.replace(QChar(u'i'), QChar(u'İ'));
    t.replace(QChar(u'ı'), QChar(u'I'));
    return t.toUpper();
}

QString tekBicim(const QString &s)
{
    QString t = s.normalized(QString::NormalizationForm_C);
    // Unicode has no composed character for this pair, so it outlives the normalization above and
    // needs its own replacement.
    t.replace(QStringLiteral("i\u0307"), QStringLiteral("i"));
    return t;
}

QString aramaAnahtari(const QString &s)
{
    QString t = kirp(s);
    // Replaced before toLower, which would make "İ" an "i" with a combining dot and break word
    // tests such as "isim".
    t.replace(QChar(u'İ'), QChar(u'i'));
    t.replace(QChar(u'I'), QChar(u'i'));
    t = t.toLower();
    t.replace(QChar(u'ı'), QChar(u'i'));
    t.replace(QChar(u'ç'), QChar(u'c'));
    t.replace(QChar(u'ş'), QChar(u's'));
    t.replace(QChar(u'ğ'), QChar(u'g'));
    t.replace(QChar(u'ü'), QChar(u'u'));
    t.replace(QChar(u'ö'), QChar(u'o'));
    return t;
}

// Text that does not fit sinifBicimi comes back merely in upper case. "9/a bilişim" becomes "9/A
// BİLİŞİM" and then "9-A BİLİŞİM".
QString sinifDuzelt(const QString &s)
{
    const QString t = trBuyuk(s);
    const auto m = sinifBicimi().match(t);
    if (!m.hasMatch())
        return t;
    const QString g1 = m.captured(1);
    // A level that is no number can only be one of the spellings of HAZIRLIK, which are made one
    // here.
    const QString kademe = g1.front().isDigit() ? g1 : QStringLiteral("HAZIRLIK");
    const QString kalan = kirp(m.captured(3));
    QString sonuc = kademe + QLatin1Char('-') + m.captured(2);
    if (!kalan.isEmpty())
        sonuc += QLatin1Char(' ') + kalan;
    return sonuc;
}

bool kurumDisiMi(const QString &birim)
{
    // Keeping letters alone makes "Kurum-Dışı" and "KURUM DIŞI" equal; the test for equality still
    // refuses "Kurum İçi / Dışı".
    QString harfler;
    for (QChar c : aramaAnahtari(birim)) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            harfler.append(c);
    }
    return harfler == QLatin1String("kurumdisi");
}

QString cinsiyetOku(const QString &s)
{
    const QString k = aramaAnahtari(s);
    // The single letter must stand alone, since as a prefix it would take any word beginning with
    // k for a girl.
    if (k == QLatin1String("k") || k.startsWith(QLatin1String("kiz")) || k.startsWith(QLatin1String("kadin")))
        return QStringLiteral("K");
    if (k == QLatin1String("e") || k.startsWith(QLatin1String("erkek")))
        return QStringLiteral("E");
    return {};
}

bool sinifGibi(const QString &s, bool yalinSayi)
{
    const QString t = trBuyuk(s);
    if (t.isEmpty())
        return false;
    if (sinifBicimi().match(t).hasMatch())
        return true;
    if (sinifBasligi().match(s).hasMatch())
        return true;
    const auto m = yalnizKademe().match(t);
    if (!m.hasMatch())
        return false;
    // A plain "9" may as well be some other number, so the caller decides; "9. Sınıf" and
    // "Hazırlık" pass either way.
    if (yalinSayi)
        return true;
    if (m.hasCaptured(2))
        return true;
    return !t.front().isDigit();
}

QString sinifHucresi(const QString &s)
{
    const QString t = trBuyuk(s);
    if (t.isEmpty())
        return s;
    const auto m = yalnizKademe().match(t);
    if (m.hasMatch()) {
        const QString g1 = m.captured(1);
        return g1.front().isDigit() ? g1 : QStringLiteral("HAZIRLIK");
    }
    // Text sinifDuzelt can already parse stays as it is; otherwise a heading inside the cell is
    // tried, and failing that the cell is returned unchanged.
    if (!sinifBicimi().match(t).hasMatch())
        return sinifBasligindan({s}).value_or(s);
    return s;
}

std::optional<QString> sinifBasligindan(const QStringList &hucreler)
{
    for (const QString &h : hucreler) {
        const auto m = sinifBasligi().match(h);
        if (!m.hasMatch())
            continue;
        const QString g1 = m.captured(1);
        const bool hazirlik = g1.startsWith(QLatin1Char('H')) || g1.startsWith(QLatin1Char('h'));
        return (hazirlik ? QStringLiteral("Hazırlık") : g1) + QLatin1Char('/') + trBuyuk(m.captured(2));
    }
    return std::nullopt;
}

QString ondalikMetni(double deger)
{
    if (std::isnan(deger))
        return QStringLiteral("NaN");
    if (std::isinf(deger))
        return deger > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero is settled here with its sign, so the digit handling below meets finite nonzero values
    // only.
    if (deger == 0)
        return std::signbit(deger) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // The shortest digits that read back, and their decimal exponent.
    char tampon[64];
    // 145 is written as "1.45e+02", which leaves the digits "145" and the exponent 2. The buffer
    // is ample for a double's shortest digits.
    const auto sonuc = std::to_chars(tampon, tampon + sizeof tampon, deger, std::chars_format::scientific);
    const std::string bilimsel(tampon, sonuc.ptr);
    const auto e = bilimsel.find('e');
    std::string basamaklar;
    for (char c : bilimsel.substr(0, e)) {
        if (c >= '0' && c <= '9')
            basamaklar += c;
    }
    const int us = std::stoi(bilimsel.substr(e + 1));
    const std::string isaret = deger < 0 ? "-" : "";
    const double mutlak = std::fabs(deger);

    std::string metin;
    if (mutlak >= 1e-6 && mutlak < 1e21) {
        // With 145 this is 3, equal to the digit count, giving "145.0"; 12.5 has 2 and gives
        // "12.5"; 0.05 has -1 and gives "0.05".
        const int nokta = us + 1; // digits before the point
        if (nokta <= 0) {
            metin = "0." + std::string(size_t(-nokta), '0') + basamaklar;
        } else if (size_t(nokta) >= basamaklar.size()) {
            metin = basamaklar + std::string(size_t(nokta) - basamaklar.size(), '0') + ".0";
        } else {
            metin = basamaklar.substr(0, size_t(nokta)) + "." + basamaklar.substr(size_t(nokta));
        }
    } else {
        metin = basamaklar.substr(0, 1);
        if (basamaklar.size() > 1)
            metin += "." + basamaklar.substr(1);
        metin += (us < 0 ? "e-" : "e+") + std::to_string(std::abs(us));
    }
    return QString::fromStdString(isaret + metin);
}

QString hucre(const std::optional<XlsxHucre> &h)
{
    if (!h)
        return {};
    switch (h->tur) {
    case XlsxHucre::Tur::Bos:
        return {};
    case XlsxHucre::Tur::Tamsayi:
        return QString::number(h->tamsayi);
    case XlsxHucre::Tur::Ondalik:
        // A whole number stored as a decimal arrives as "145.0"; the column reader drops the ".0"
        // again.
        return ondalikMetni(h->ondalik);
    case XlsxHucre::Tur::Metin:
    case XlsxHucre::Tur::Diger:
        return h->metin;
    }
    return {};
}

HamSatirlar hamSatirlar(const QByteArray &veri, int *disaridaKalan)
{
    // Cleared before any reader runs, so the XLS and HTML paths report 0.
    if (disaridaKalan)
        *disaridaKalan = 0;
    if (xls_okuma::xlsMi(veri))
        return xls_okuma::xlsSatirlari(veri);
    if (html_tablo::htmlTabloMu(veri))
        return html_tablo::htmlSatirlari(veri);
    // An XLSX file is a ZIP archive and starts with "PK"; the size is tested first so that the
    // bytes can be indexed.
    if (veri.size() < 4 || veri[0] != 'P' || veri[1] != 'K')
        throw XlsHatasi(QStringLiteral(
            "Bu dosya bir Excel dosyası değil. e-Okul'dan indirdiğiniz listeyi ya da Excel'de "
            "kaydettiğiniz .xlsx dosyasını seçin."));

    OkumaSiniri siniri(veri.size());
    SeyrekTablo tablo(xlsx_okuma::azamiSutun, siniri);
    const bool sayfaVar = xlsx_okuma::ilkSayfa(veri, siniri, [&](int satir, int sutun, const XlsxHucre &h) {
        tablo.koy(satir, sutun, hucre(h));
    });
    // Without a sheet the rows are empty, which satirlardanOku turns into an empty list.
    if (!sayfaVar)
        return {};
    if (disaridaKalan)
        *disaridaKalan = tablo.disaridaKalan();
    return tablo.satirlar(true);
}

ExcelListesi excelOku(const QByteArray &veri)
{
    int disaridaKalan = 0;
    ExcelListesi liste = satirlardanOku(hamSatirlar(veri, &disaridaKalan));
    // Set afterwards, because satirlardanOku sees just the rows and cannot know the count.
    liste.disaridaKalan = disaridaKalan;
    return liste;
}

} // namespace excel_okuma
