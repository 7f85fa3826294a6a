#pragma once

// The dress-code tab's documents: the weekly inspection list and the
// violation count, each as a PDF and as a workbook.

#include "raporlar/excel_raporlari.h"
#include "raporlar/kiyafet_raporu.h"
#include "raporlar/pdf_raporlari.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace pdf_raporlari {

// A4 landscape: the listed violations (already filtered and ordered) under
// the period and the filter.
pdf::PdfBelgesi kiyafetHaftalikPdf(const RaporBasligi &cerceve, const KiyafetRaporu &rapor,
                                   const QList<RaporIhlali> &ihlaller, const SinifSuzgeci &suzgec);

// A4 portrait: the students with at least `esik` violations in the range.
pdf::PdfBelgesi ihlalSayisiPdf(const RaporBasligi &cerceve, const QString &baslangic, const QString &bitis, int esik,
                               const QList<IhlalOzeti> &ozetler);

} // namespace pdf_raporlari

namespace excel_raporlari {

QByteArray kiyafetHaftalikExcel(const QString &okulAdi, const KiyafetRaporu &rapor, const QList<RaporIhlali> &ihlaller,
                                const SinifSuzgeci &suzgec, const Tablo::Imza &imza);

QByteArray ihlalSayisiExcel(const QString &okulAdi, const QString &baslangic, const QString &bitis, int esik,
                            const QList<IhlalOzeti> &ozetler, const Tablo::Imza &imza);

} // namespace excel_raporlari
