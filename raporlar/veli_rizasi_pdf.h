#pragma once

// The blank parental photo-consent form.

#include "raporlar/pdf_raporlari.h"

namespace veli_rizasi_pdf {

// Turkish upper case of titles: i to İ and ı to I, then upper case.
inline QString buyuk(const QString &metin)
{
    return pdf_raporlari::buyuk(metin);
}

pdf::PdfBelgesi veliRizaFormuPdf(const RaporBasligi &cerceve);

} // namespace veli_rizasi_pdf
