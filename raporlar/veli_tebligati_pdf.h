#pragma once

// The parent notice about dress-code violations: one letter per student,
// each starting on a page of its own, with the violations, the school's
// request, the signatures and the parent's acknowledgement box.

#include "raporlar/kiyafet_raporu.h"
#include "raporlar/pdf_raporlari.h"

#include <QList>
#include <QString>

namespace pdf_raporlari {

// `baslangic` and `bitis` are the range's days ("yyyy-MM-dd"); throws
// std::runtime_error for a day that is no date.
pdf::PdfBelgesi kiyafetVeliTebligatiPdf(const RaporBasligi &cerceve, const QString &baslangic, const QString &bitis,
                                        const QList<IhlalOzeti> &ogrenciler);

} // namespace pdf_raporlari
