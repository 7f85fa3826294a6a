#pragma once

// The duty roster as a printable PDF and as a workbook: the period as the
// roster screen shows it, with the deputies, the tasks of the places, the
// signatures and the acknowledgement list.

#include "raporlar/excel_raporlari.h"
#include "raporlar/pdf_raporlari.h"
#include "raporlar/rapor_verileri.h"

#include <QByteArray>
#include <QString>

namespace pdf_raporlari {

// A4, landscape unless a boarding month has at most four places; throws
// std::runtime_error for a period date that is no date.
pdf::PdfBelgesi nobetCizelgesiPdf(const RaporBasligi &cerceve, const NobetHaftasi &donem);

} // namespace pdf_raporlari

namespace excel_raporlari {

// The XLSX bytes; throws std::runtime_error on failure.
QByteArray nobetCizelgesiExcel(const QString &okulAdi, const NobetHaftasi &donem, const Tablo::Imza &imza);

} // namespace excel_raporlari
