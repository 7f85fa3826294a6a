/*
 * Loads the report fonts, applies the chosen print layout and makes the pieces of a report page:
 * headings, table cells, footer and signatures. olustur hands the frame to a builder and turns the
 * document it returns into bytes. Cells and page formats read the shared layout d at the moment
 * they are made, so a builder has to set d before it creates the first of them. Dates arrive as
 * text and pass through gun, which throws on a bad one, so a malformed date stops the report
 * instead of being printed.
 */
#include "raporlar/pdf_raporlari.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

// The fonts are compiled into this static library: referencing the
// resource's initialiser keeps it in every program that links us.
static void pdfYaziTipiKaynaklari()
{
    // The macro declares a global function, so it has to be used outside any namespace; that is
    // why this wrapper stands apart from the unnamed one below.
    Q_INIT_RESOURCE(yazi_tipleri_pdf);
}

namespace {

// The system may have fonts of the same family name installed; our files
// get a family name of their own so that a report always embeds them.
const QString ozgunAile = QStringLiteral("Inter");
const QString raporAilesi = QStringLiteral("Rapor"); // same length: patched in place

quint32 oku16(const QByteArray &v, qsizetype o)
{
    // Font files store numbers high byte first: bytes 01 02 give 258. The uchar casts stop a byte
    // above 0x7F from being sign-extended. The caller must make sure that o + 1 is inside the
    // array.
    return (quint32(uchar(v[o])) << 8) | uchar(v[o + 1]);
}

quint32 oku32(const QByteArray &v, qsizetype o)
{
    return (oku16(v, o) << 16) | oku16(v, o + 2);
}

// Renames the family (name ids 1 and 16) of a TrueType font in place, and
// hides its glyph substitutions: a contextual alternate (a bracket before
// digits, say) has no character of its own, so a PDF reader could not copy
// it back as text. The tag keeps the table directory sorted.
QByteArray raporIcinHazirla(QByteArray ttf)
{
    // Every failed bounds check in this function hands the bytes back without the rename, and
    // leaves it to the font database to accept or refuse them.
    if (ttf.size() < 12)
        return ttf;
    const quint32 tabloSayisi = oku16(ttf, 4);
    qsizetype ad = -1;
    qsizetype adBoyu = 0;
    for (quint32 i = 0; i < tabloSayisi; ++i) {
        // The table directory follows the 12-byte header with 16 bytes per table: tag at 0, offset
        // at 8 and length at 12.
        const qsizetype kayit = 12 + 16 * qsizetype(i);
        if (kayit + 16 > ttf.size())
            return ttf;
        if (ttf.mid(kayit, 4) == "name") {
            ad = oku32(ttf, kayit + 8);
            adBoyu = oku32(ttf, kayit + 12);
        } else if (ttf.mid(kayit, 4) == "GSUB") {
            ttf[kayit + 3] = 'A';
        }
    }
    // ad stays -1 when there is no name table. The table's own header takes 6 bytes, which the
    // reads below need.
    if (ad < 0 || ad + 6 > ttf.size() || ad + adBoyu > ttf.size())
        return ttf;
    const quint32 sayi = oku16(ttf, ad + 2);
    // String offsets in the name records count from this storage area, not from the start of the
    // file or the table.
    const qsizetype dizgiler = ad + oku16(ttf, ad + 4);
    for (quint32 k = 0; k < sayi; ++k) {
        const qsizetype r = ad + 6 + 12 * qsizetype(k);
        if (r + 12 > ad + adBoyu)
            break;
        const quint32 platform = oku16(ttf, r);
        const quint32 adNo = oku16(ttf, r + 6);
        const qsizetype uzunluk = oku16(ttf, r + 8);
        const qsizetype yer = dizgiler + oku16(ttf, r + 10);
        if ((adNo != 1 && adNo != 16) || yer + uzunluk > ttf.size())
            continue;
        // Platforms 0 and 3 store names as UTF-16 with the high byte first, so the text is read
        // and written two bytes at a time.
        if (platform == 0 || platform == 3) {
            QString s;
            for (qsizetype j = 0; j + 1 < uzunluk; j += 2)
                s += QChar(char16_t(oku16(ttf, yer + j)));
            // Only an exact match is renamed. This also guarantees room for the write: five
            // characters, ten bytes, are replaced by as many.
            if (s != ozgunAile)
                continue;
            for (qsizetype j = 0; j < raporAilesi.size(); ++j) {
                ttf[yer + 2 * j] = char(raporAilesi[j].unicode() >> 8);
                ttf[yer + 2 * j + 1] = char(raporAilesi[j].unicode() & 0xFF);
            }
        } else if (platform == 1 && ttf.mid(yer, uzunluk) == ozgunAile.toLatin1()) {
            // Platform 1 has one byte per character here. The equal length keeps every later
            // offset in the file valid.
            ttf.replace(yer, uzunluk, raporAilesi.toLatin1());
        }
    }
    return ttf;
}

// Registers a font once per process and returns its family name. The cache key is the hash of the
// file's contents, so repeated loads, even of two files with the same bytes, share one
// registration.
QString yaziTipiYukle(const QString &dosya)
{
    static QMutex kilit;
    static QHash<QByteArray, QString> kayitli;

    QFile f(QStringLiteral(":/yazi_tipleri_pdf/") + dosya);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString(QStringLiteral("Yazı tipi dosyası okunamadı: ") + dosya).toStdString());
    const QByteArray veri = f.readAll();
    const QByteArray ozet = QCryptographicHash::hash(veri, QCryptographicHash::Sha256);
    // Held until the return, so two threads asking for the same new font cannot both miss the
    // cache and register it twice.
    QMutexLocker kilitli(&kilit);
    if (auto it = kayitli.constFind(ozet); it != kayitli.cend())
        return *it;
    const int no = QFontDatabase::addApplicationFontFromData(raporIcinHazirla(veri));
    const QStringList aileler = no < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(no);
    if (aileler.isEmpty())
        throw std::runtime_error(QString(QStringLiteral("Yazı tipi okunamadı: ") + dosya).toStdString());
    // Reached only after a successful registration; a failure is not remembered and the next call
    // tries again.
    kayitli.insert(ozet, aileler.front());
    return aileler.front();
}

} // namespace

// ---- PdfDuzeni

PdfDuzeni::PdfDuzeni(std::optional<bool> yatay, std::optional<double> kenarMm, double yazi, double satir,
                     bool teblig, bool tebligAyriSayfa, double imzaYeri)
    : yatay_(yatay), kenarMm_(kenarMm), yazi_(yazi), satir_(satir), teblig_(teblig),
      tebligAyriSayfa_(tebligAyriSayfa), imzaYeri_(imzaYeri)
{
}

pdf::SayfaBicimi PdfDuzeni::bicim(const pdf::SayfaBicimi &raporun) const
{
    // No choice keeps the report's own orientation, which differs from choosing portrait (false).
    if (!yatay_)
        return raporun;
    return *yatay_ ? raporun.yatay() : raporun.dikey();
}

QMarginsF PdfDuzeni::kenar(const QMarginsF &raporun) const
{
    if (!kenarMm_)
        return raporun;
    // Millimetres to points, at 25.4 mm and 72 points to the inch: 20 mm becomes about 56.7.
    const double k = *kenarMm_ * 72.0 / 25.4;
    return {k, k, k, k};
}

// An empty field in d means "keep", so a copy cannot take yatay or kenarMm back to "the report's
// own" once they are set; that needs a newly constructed layout.
PdfDuzeni PdfDuzeni::kopya(const Degisiklik &d) const
{
    PdfDuzeni y = *this;
    if (d.yatay)
        y.yatay_ = d.yatay;
    if (d.kenarMm)
        y.kenarMm_ = d.kenarMm;
    y.yazi_ = d.yazi.value_or(yazi_);
    y.satir_ = d.satir.value_or(satir_);
    y.teblig_ = d.teblig.value_or(teblig_);
    y.tebligAyriSayfa_ = d.tebligAyriSayfa.value_or(tebligAyriSayfa_);
    y.imzaYeri_ = d.imzaYeri.value_or(imzaYeri_);
    return y;
}

// Covers the same fields as operator==, so equal layouts get equal hashes. A field added to the
// class belongs here too. The -1 keeps "not chosen" apart from false and from a margin of 0.
size_t qHash(const PdfDuzeni &d, size_t tohum)
{
    QtPrivate::QHashCombine birlestir;
    tohum = birlestir(tohum, d.yatay().has_value() ? int(*d.yatay()) : -1);
    tohum = birlestir(tohum, d.kenarMm().value_or(-1.0));
    tohum = birlestir(tohum, d.yazi());
    tohum = birlestir(tohum, d.satir());
    tohum = birlestir(tohum, d.teblig());
    tohum = birlestir(tohum, d.tebligAyriSayfa());
    tohum = birlestir(tohum, d.imzaYeri());
    return tohum;
}

// ---- RaporBasligi

PdfYaziTipleri RaporBasligi::yaziTipleriYukle()
{
    // Must come before the loads below, which open their files through the resource system.
    pdfYaziTipiKaynaklari();
    PdfYaziTipleri y;
    y.duz = yaziTipiYukle(QStringLiteral("Inter-Regular.ttf"));
    y.kalin = yaziTipiYukle(QStringLiteral("Inter-Bold.ttf"));
    return y;
}

namespace pdf_raporlari {

PdfDuzeni d;

PdfSonucu olustur(const PdfKurucu &kurucu, const RaporBasligi &cerceve)
{
    const pdf::BelgeSonucu belge = kurucu(cerceve).olustur();
    // The fallback margin is 2 cm in points: 2 * 72 / 2.54 is about 56.7.
    return {belge.bayt, belge.ilkBicim.value_or(pdf::SayfaBicimi::a4(2 * 72 / 2.54)), belge.sayfa};
}

QString buyuk(const QString &metin)
{
    QString s = metin;
    // toUpper ignores the language and would turn i into a plain I. With the swap first, "ilim"
    // becomes "İLİM" and "ısı" becomes "ISI".
    s.replace(QLatin1Char('i'), QChar(0x0130)).replace(QChar(0x0131), QLatin1Char('I'));
    return s.toUpper();
}

QDate gun(const QString &metin)
{
    // The day must be followed by the end, a T or a space: "2024-03-05T10:00" passes,
    // "2024-03-051" does not. A time part is ignored and no time zone is applied.
    static const QRegularExpression kalip(QStringLiteral("^\\s*(\\d{4})-(\\d{2})-(\\d{2})(?:$|[T ])"));
    const auto m = kalip.match(metin);
    const QDate t = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                                 : QDate();
    // Catches both a text that does not match and a day that does not exist, such as 2024-02-30.
    if (!t.isValid())
        throw std::runtime_error(QString(QStringLiteral("Geçersiz tarih: ") + metin).toStdString());
    return t;
}

QString tamTarih(const QDate &t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy"));
}

QString gunAy(const QDate &t)
{
    return t.toString(QStringLiteral("dd.MM"));
}

QString tarih(const QString &metin)
{
    return tamTarih(gun(metin));
}

std::optional<QColor> zebraZemini(qsizetype sira, const QColor &renk)
{
    // With rows counted from 0, the first stays plain and row 1 gets the colour.
    return sira % 2 == 1 ? std::optional(renk) : std::nullopt;
}

pdf::SayfaBicimi sayfaBicimi(const pdf::SayfaBicimi &kendi)
{
    pdf::SayfaBicimi bicim = d.bicim(kendi);
    // Taken after the turn, so without a chosen margin the turned format keeps the margins it came
    // with.
    bicim.kenar = d.kenar(bicim.kenar);
    return bicim;
}

// For 2024-03-04 to 2024-03-08 the name ends in "_04.03.2024_08.03.2024.pdf". Either date throws
// when malformed.
QString pdfAdi(const QString &taban, const QString &baslangic, const QString &bitis)
{
    return taban % QLatin1Char('_') % tarih(baslangic) % QLatin1Char('_') % tarih(bitis) % QStringLiteral(".pdf");
}

std::optional<QImage> okulLogosu(const RaporBasligi &cerceve)
{
    if (!cerceve.logo)
        return std::nullopt;
    QImage resim = QImage::fromData(*cerceve.logo);
    if (resim.isNull())
        throw std::runtime_error("Okul logosu okunamadı.");
    return resim;
}

pdf::OgePtr logolu(const RaporBasligi &cerceve, pdf::OgePtr blok, double logoBoyutu)
{
    using namespace pdf;
    const std::optional<QImage> resim = okulLogosu(cerceve);
    // Without a logo the block is returned as it is, with no Yigin around it.
    if (!resim)
        return blok;
    const QSizeF kare(logoBoyutu, logoBoyutu);
    return std::make_shared<Yigin>(std::move(blok), std::make_shared<Resim>(*resim, kare), kare);
}

// Title sizes are fixed: the text scale of d reaches only the table cells.
pdf::OgePtr baslik(const RaporBasligi &cerceve, const QString &baslik, const QString &altBaslik)
{
    using namespace pdf;
    return logolu(cerceve,
                  sutun({metin(buyuk(cerceve.okulAdi), yaziStili(13.5, true), Qt::AlignHCenter), bosluk(3),
                         metin(baslik, yaziStili(12, true, QColor(0x15, 0x65, 0xC0)), Qt::AlignHCenter), bosluk(2),
                         metin(altBaslik, yaziStili(10, false, gri), Qt::AlignHCenter), bosluk(12)}),
                  42);
}

pdf::OgePtr cizelgeBasligi(const RaporBasligi &cerceve, const QString &baslik, const QString &altBaslik)
{
    using namespace pdf;
    return logolu(cerceve,
                  sutun({metin(buyuk(cerceve.okulAdi), yaziStili(12.5, true), Qt::AlignHCenter), bosluk(2.5),
                         metin(baslik, yaziStili(11, true), Qt::AlignHCenter), bosluk(1.5),
                         metin(altBaslik, yaziStili(9), Qt::AlignHCenter), bosluk(4),
                         std::make_shared<Cizgi>(1, Qt::black), bosluk(6)}),
                  38);
}

pdf::OgePtr altBilgi(const RaporBasligi &cerceve, const pdf::SayfaBaglami &sayfa)
{
    using namespace pdf;
    return sutun({bosluk(4),
                  satir({{metin(QStringLiteral("Rapor tarihi: ") + tarih(cerceve.bugun), yaziStili(7.5, false, gri))},
                         {metin(QStringLiteral("Sayfa %1 / %2").arg(sayfa.sayfa).arg(sayfa.sayfaSayisi),
                                yaziStili(7.5, false, gri), Qt::AlignRight)}},
                        AnaHiza::Yayili, Qt::AlignVCenter)});
}

// Adds the chosen row spacing above and below: a padding of 2.5 with a spacing of 2 gives 4.5 on
// both sides, a row 4 points taller. Left and right stay, so the width left for text does not
// change.
QMarginsF satirli(const QMarginsF &ic)
{
    if (d.satir() == 0)
        return ic;
    return {ic.left(), ic.top() + d.satir(), ic.right(), ic.bottom() + d.satir()};
}

pdf::OgePtr hucre(const QString &yazi, const HucreSecenekleri &s)
{
    using namespace pdf;
    KutuStili k;
    k.ic = satirli(s.pad);
    k.hiza = (s.ortala ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    const YaziStili stil = yaziStili(s.boyut * d.yazi(), s.kalin, s.renk);
    const Qt::Alignment hiza = s.ortala ? Qt::AlignHCenter : Qt::AlignLeft;
    // Shrinking needs both a floor and a line limit. The floor is capped at the scaled size: 8
    // points at scale 0.8 start at 6.4, so a floor of 7 is lowered to 6.4 instead of lying above
    // the starting size.
    if (s.enKucuk > 0 && s.enFazlaSatir > 0)
        return kutu(kuculenMetin(yazi, stil, hiza, s.enFazlaSatir, std::min(s.enKucuk, stil.boyut)), k);
    return kutu(metin(yazi, stil, hiza), k);
}

pdf::OgePtr baslikHucresi(const QString &yazi)
{
    using namespace pdf;
    KutuStili k;
    // Goes through satirli like the body cells, so heading rows grow with the same spacing
    // setting.
    k.ic = satirli(QMarginsF(3, 4, 3, 4));
    k.hiza = Qt::AlignCenter;
    return kutu(metin(yazi, yaziStili(8 * d.yazi(), true), Qt::AlignHCenter), k);
}

pdf::OgePtr bosMesaj(const QString &yazi)
{
    using namespace pdf;
    KutuStili k;
    k.ic = QMarginsF(30, 30, 30, 30);
    YaziStili s = yaziStili(12);
    s.italik = true;
    return kutu(metin(yazi, s, Qt::AlignHCenter), k);
}

pdf::OgePtr imzalar(const RaporBasligi &cerceve, const QString &anahtar)
{
    using namespace pdf;
    // An unknown key yields an empty name, which prints the dotted line.
    const QString yardimci = cerceve.yardimcilar.value(anahtar);
    YaziStili uygun = yaziStili(9.5, true);
    uygun.harfAraligi = 1;
    KutuStili sutunKutusu;
    sutunKutusu.genislik = 180;
    const auto sol = kutu(sutun({metin(yardimci.isEmpty() ? noktalar : yardimci, yaziStili(10, true), Qt::AlignHCenter),
                                 bosluk(1.5), metin(QStringLiteral("Müdür Yardımcısı"), yaziStili(9), Qt::AlignHCenter)}),
                          sutunKutusu);
    const auto sag = kutu(
        sutun({metin(QStringLiteral("UYGUNDUR"), uygun, Qt::AlignHCenter), bosluk(2),
               metin(tarih(cerceve.bugun), yaziStili(9), Qt::AlignHCenter), bosluk(22),
               metin(cerceve.mudurAdi.isEmpty() ? noktalar : cerceve.mudurAdi, yaziStili(10, true), Qt::AlignHCenter),
               bosluk(1.5), metin(cerceve.mudurUnvani, yaziStili(9), Qt::AlignHCenter)}),
        sutunKutusu);
    KutuStili dis;
    dis.ic = QMarginsF(30, 0, 30, 0);
    // Bottom alignment puts both names and titles on one level although the right column is
    // taller. The block takes 2 * 180 + 2 * 30 = 420 points of width at least.
    return kutu(satir({{sol}, {sag}}, AnaHiza::Yayili, Qt::AlignBottom), dis);
}

} // namespace pdf_raporlari
