#pragma once

// The report frame every PDF builder gets, the print layout chosen in the
// preview, and the building blocks of the report PDFs.

#include "raporlar/pdf_belgesi.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// The print layout chosen in the print preview.
class PdfDuzeni
{
public:
    PdfDuzeni() = default;
    PdfDuzeni(std::optional<bool> yatay, std::optional<double> kenarMm, double yazi = 1.0, double satir = 0.0,
              bool teblig = true, bool tebligAyriSayfa = false, double imzaYeri = 18.0);

    std::optional<bool> yatay() const { return yatay_; }
    std::optional<double> kenarMm() const { return kenarMm_; }
    double yazi() const { return yazi_; }
    double satir() const { return satir_; }
    bool teblig() const { return teblig_; }
    bool tebligAyriSayfa() const { return tebligAyriSayfa_; }
    double imzaYeri() const { return imzaYeri_; }

    // The page format to use: the report's own, or turned as chosen.
    pdf::SayfaBicimi bicim(const pdf::SayfaBicimi &raporun) const;
    // The margins to use: the report's own, or kenarMm on every side.
    QMarginsF kenar(const QMarginsF &raporun) const;

    // A copy with the given fields replaced; none keeps the old value.
    struct Degisiklik
    {
        std::optional<bool> yatay;
        std::optional<double> kenarMm;
        std::optional<double> yazi;
        std::optional<double> satir;
        std::optional<bool> teblig;
        std::optional<bool> tebligAyriSayfa;
        std::optional<double> imzaYeri;
    };
    PdfDuzeni kopya(const Degisiklik &d) const;

    bool operator==(const PdfDuzeni &) const = default;

private:
    std::optional<bool> yatay_;
    std::optional<double> kenarMm_;
    double yazi_ = 1.0;
    double satir_ = 0.0;
    bool teblig_ = true;
    bool tebligAyriSayfa_ = false;
    double imzaYeri_ = 18.0;
};

size_t qHash(const PdfDuzeni &d, size_t tohum = 0);

// The two report fonts, as registered font families.
struct PdfYaziTipleri
{
    QString duz;
    QString kalin;
};

// What every report PDF shares; made afresh for each build.
struct RaporBasligi
{
    QString okulAdi;
    QString mudurAdi;
    QString mudurUnvani = QStringLiteral("Okul Müdürü");
    QMap<QString, QString> yardimcilar;
    std::optional<QByteArray> logo;
    QString bugun; // "yyyy-MM-dd"
    PdfYaziTipleri yaziTipleri;
    PdfDuzeni duzen;

    // Loads the regular and bold report fonts from the program's assets;
    // throws std::runtime_error when a file is missing or is no font.
    static PdfYaziTipleri yaziTipleriYukle();

    pdf::Tema tema() const { return {yaziTipleri.duz, yaziTipleri.kalin}; }
};

// The result of one build: the bytes, the first page's format, the pages.
struct PdfSonucu
{
    QByteArray bayt;
    pdf::SayfaBicimi bicim;
    int sayfa = 0;
};

using PdfKurucu = std::function<pdf::PdfBelgesi(const RaporBasligi &)>;

namespace pdf_raporlari {

// Calls the builder with the frame and serialises its document. A document
// without pages gives A4 portrait with 2 cm margins.
PdfSonucu olustur(const PdfKurucu &kurucu, const RaporBasligi &baslik);

// The layout the cells of the document being built follow; every builder
// sets it from its frame first.
extern PdfDuzeni d;

inline const QColor acikGri{0xF1, 0xF5, 0xF9};
// The fill of a table's body row: every second row in the colour.
std::optional<QColor> zebraZemini(qsizetype sira, const QColor &renk = acikGri);
// Marks a repeated violation or an absence.
inline const QColor kirmizi{0xC6, 0x28, 0x28};
// Muted text: subtitles, footers, the small print of cards and forms.
inline const QColor gri{0x61, 0x61, 0x61};
// Stands where a signer's name is not known, to be written in by hand.
inline const QString noktalar = QStringLiteral(".................................");

// Turkish upper case of titles: i to İ and ı to I first.
QString buyuk(const QString &metin);

// A calendar day of a "yyyy-MM-dd" text or an ISO date-time, as written;
// throws std::runtime_error for a text that is no date.
QDate gun(const QString &metin);
QString tamTarih(const QDate &tarih);
QString gunAy(const QDate &tarih);
QString tarih(const QString &metin);
QString pdfAdi(const QString &taban, const QString &baslangic, const QString &bitis);
// A report's own page after the preview's orientation and margins of `d`.
pdf::SayfaBicimi sayfaBicimi(const pdf::SayfaBicimi &kendi);

// The school logo as a picture, none when the frame has no logo; throws
// std::runtime_error when the logo is no picture.
std::optional<QImage> okulLogosu(const RaporBasligi &cerceve);

pdf::OgePtr baslik(const RaporBasligi &cerceve, const QString &baslik, const QString &altBaslik);
pdf::OgePtr cizelgeBasligi(const RaporBasligi &cerceve, const QString &baslik, const QString &altBaslik);
pdf::OgePtr logolu(const RaporBasligi &cerceve, pdf::OgePtr blok, double logoBoyutu);
pdf::OgePtr altBilgi(const RaporBasligi &cerceve, const pdf::SayfaBaglami &sayfa);

struct HucreSecenekleri
{
    double boyut = 8;
    bool kalin = false;
    bool ortala = false;
    QMarginsF pad{2.5, 2.5, 2.5, 2.5};
    QColor renk = Qt::black;
    // With a floor, a text that does not fit `enFazlaSatir` lines of its
    // column (a long name in a narrow one) is made smaller, down to
    // `enKucuk` points whatever the text scale: a name shrinks rather than
    // break inside a word at the preview's larger text.
    int enFazlaSatir = 0;
    double enKucuk = 0;
};
pdf::OgePtr hucre(const QString &metin, const HucreSecenekleri &secenek = {});
pdf::OgePtr baslikHucresi(const QString &metin);
QMarginsF satirli(const QMarginsF &ic);
pdf::OgePtr bosMesaj(const QString &metin);

// The signature block: the deputy in charge of `anahtar` at the left, the
// principal's approval at the right.
pdf::OgePtr imzalar(const RaporBasligi &cerceve, const QString &anahtar);

} // namespace pdf_raporlari
