#pragma once

// A report frame with the real fonts and a small logo, for the PDF tests.

#include "raporlar/pdf_raporlari.h"

namespace rapor_deneme {

RaporBasligi cerceve(bool logolu = false);
QByteArray pngResim(int genislik, int yukseklik);

} // namespace rapor_deneme
