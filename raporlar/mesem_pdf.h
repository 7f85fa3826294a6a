#pragma once

// The MESEM absence documents: the state of every student on one day, the
// absent days of a month week by week, and the term's totals. One page frame
// serves all three; the print preview's layout turns, widens and scales them.

#include "cekirdek/mesem/mesem_raporu.h"
#include "raporlar/pdf_raporlari.h"

namespace mesem_pdf {

pdf::PdfBelgesi mesemGunlukPdf(const RaporBasligi &baslik, const MesemRaporu &rapor, const MesemSuzgec &suzgec,
                               const QString &tarih);
pdf::PdfBelgesi mesemAylikPdf(const RaporBasligi &baslik, const MesemRaporu &rapor, const MesemSuzgec &suzgec,
                              int yil, int ay);
pdf::PdfBelgesi mesemGenelPdf(const RaporBasligi &baslik, const MesemRaporu &rapor, const MesemSuzgec &suzgec);

// ---- the shared pieces

// The flowing pages: the header and footer on each, the body, then the
// signatures of the MESEM attendance's deputy and the principal.
pdf::PdfBelgesi sayfa(const RaporBasligi &baslik, const QString &belgeAdi, const QString &ust, const QString &alt,
                      std::vector<pdf::OgePtr> govde);
pdf::OgePtr baslik(const RaporBasligi &cerceve, const QString &ust, const QString &alt);

struct HucreBicimi
{
    double boyut = 9;
    bool kalin = false;
    bool ortala = false;
    QColor renk = Qt::black;
};
pdf::OgePtr hucre(const QString &metin, const HucreBicimi &bicim = {});
pdf::OgePtr baslikHucresi(const QString &metin);
// The header row, on light grey, repeated on every page.
pdf::TabloSatiri baslikSatiri(const QStringList &basliklar);
pdf::OgePtr bos();
// The explanatory note under a table.
pdf::OgePtr notSatiri(const QString &metin);
// "yyyy-MM-dd" as "dd.MM.yyyy".
QString tarih(const QString &gun);

// Red marks an absence.
inline const QColor kirmizi{0xC6, 0x28, 0x28};

} // namespace mesem_pdf
