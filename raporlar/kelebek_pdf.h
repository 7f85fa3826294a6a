#pragma once

// The five exam-seating documents of one session and the parts they share:
// the document and its page runs, the header block, the info strip, table
// cells, the seat sketch, the time text and the footer. Every builder is a
// pure function of the report frame and the session as loaded.

#include "cekirdek/kelebek/kelebek_modeli.h"
#include "raporlar/ders_programi_pdf.h"
#include "raporlar/pdf_raporlari.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kelebek_pdf {

// The timetable PDFs' page frame: a new document with its title and
// "Kavrola" as its creator, and the footer "Sayfa n / N" at the right.
using ders_programi_pdf::altBilgi;
using ders_programi_pdf::belge;

// The tr_TR long date format, made once.
const QLocale &uzunTarih();
// "14 Ocak 2025 Salı · 3. ders · 10:40 – 11:20". The day is read as written,
// as a calendar date; a text that is no date raises std::runtime_error.
QString kelebekZamanMetni(const KelebekSinav &sinav);

// School name, title and subtitle, centred, with the logo over the top left.
pdf::OgePtr baslik(const RaporBasligi &cerceve, const QString &baslik, const QString &altBaslik);
// The grey strip of "label: value" pairs that wrap onto further lines.
pdf::OgePtr bilgiSatiri(const QList<std::pair<QString, QString>> &ciftler);

struct HucreSecenegi
{
    bool kalin = false;
    bool ortala = false;
    // Middle of the row instead of its top.
    bool dikeyOrta = false;
};
// A body cell: the text at `boyut`, 4 pt at the sides, `dolgu` above and below.
pdf::OgePtr hucre(const QString &metin, double boyut, double dolgu, HucreSecenegi secenek = {});
pdf::OgePtr baslikHucresi(const QString &metin, double boyut = 8.5);

// The invigilators' names joined by ", "; "—" for none.
QString gozetmenler(const KelebekSinavSalonu &salon);

// One line of text that is scaled down (never up) to fit its width.
pdf::OgePtr sigdir(const QString &metin, const pdf::YaziStili &stil);
// The seat sketch as blocks: the board, then one block per row of desks,
// so that a page may break between rows. A grid past the drawing bound
// gives a note instead of rows.
std::vector<pdf::OgePtr> krokiParcalari(const KelebekSinavSalonu &salon, double olcek);
pdf::OgePtr kroki(const KelebekSinavSalonu &salon, double olcek);

pdf::PdfBelgesi kelebekSalonPdf(const RaporBasligi &cerceve, const KelebekSinav &sinav,
                                const std::optional<QString> &salonId = std::nullopt);
pdf::PdfBelgesi kelebekSubePdf(const RaporBasligi &cerceve, const KelebekSinav &sinav);
pdf::PdfBelgesi kelebekYoklamaPdf(const RaporBasligi &cerceve, const KelebekSinav &sinav);
pdf::PdfBelgesi kelebekGozetmenPdf(const RaporBasligi &cerceve, const KelebekSinav &sinav);
pdf::PdfBelgesi kelebekZarfPdf(const RaporBasligi &cerceve, const KelebekSinav &sinav);

// How many exam types go into one envelope table on a content width.
int zarfTabloBoyu(qsizetype turSayisi, double genislik);

// One page run of a seating document: it is measured with the format and
// footer it is added with, by the document's own page flow.
struct Akis
{
    pdf::PdfBelgesi &belge;
    pdf::SayfaBicimi bicim;

    // How many pages the blocks take as this run.
    int sayfa(const std::vector<pdf::OgePtr> &bloklar) const;
    void ekle(std::vector<pdf::OgePtr> bloklar) const;
};

// The blocks made with table rows padded by `satir` + `dolgu` above and
// below; when they run onto a second page, with the padding made smaller in
// steps down to `satir` + `enAz`, the first that fits one page. A list too
// long for any of them keeps the padding asked for.
std::vector<pdf::OgePtr> tekSayfada(const Akis &akis, double satir, double dolgu, double enAz,
                                    const std::function<std::vector<pdf::OgePtr>(double)> &bloklar);

// A table given by its parts, so that it can be cut in two.
struct TabloParcalari
{
    std::vector<pdf::SutunGenisligi> sutunlar;
    pdf::TabloSatiri baslik;
    std::vector<pdf::TabloSatiri> satirlar;
};
// The blocks `bas`, the table, then the closing block `son` (signatures):
// the closing block never stands alone at the top of a page; when it would,
// the table's last rows start that page with it.
std::vector<pdf::OgePtr> sonuylaBirlikte(const Akis &akis, std::vector<pdf::OgePtr> bas, TabloParcalari tablo,
                                         pdf::OgePtr son);

// Shared by the builders: one page run with the frame's format and margins
// and the footer.
void sayfaAkisi(pdf::PdfBelgesi &belge, const RaporBasligi &cerceve, bool yatay, double kenar,
                std::vector<pdf::OgePtr> bloklar);
pdf::SayfaBicimi sayfaBicimi(const RaporBasligi &cerceve, bool yatay, double kenar);
// The lesson column: some section of the session has a lesson.
bool dersSutunu(const KelebekSinav &sinav);
pdf::OgePtr tablo(std::vector<pdf::SutunGenisligi> sutunlar, std::vector<pdf::TabloSatiri> baslik,
                  std::vector<pdf::TabloSatiri> satirlar);
pdf::TabloSatiri baslikSatiri(const QStringList &basliklar, double boyut = 8.5);

} // namespace kelebek_pdf
