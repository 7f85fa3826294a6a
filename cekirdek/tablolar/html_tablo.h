#pragma once

#include "cekirdek/tablolar/ham_satirlar.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <optional>

// Student lists saved as an HTML page with a table (as e-Okul exports them).
// The page is read as UTF-8. Rows and cells are found by scanning rather than
// by backtracking patterns, so unclosed tags cost linear time. The markup of
// a cell is passed over, not kept; the text a page yields is charged to an
// OkumaSiniri: a page beyond it raises XlsHatasi "Excel dosyası çok büyük.".
namespace html_tablo {

// Cells added by colspan: at most this wide a row, and this many in a page.
constexpr qsizetype azamiBirlesikGenislik = 1024;
constexpr qsizetype azamiBirlesikToplam = 1'000'000;

// The file begins with "<" (after blanks and byte-order marks) and holds a
// table somewhere.
bool htmlTabloMu(const QByteArray &veri);
// Every table row of the page in order, every th/td cell as plain text.
// A numeric character reference that is no character raises
// std::runtime_error.
HamSatirlar htmlSatirlari(const QByteArray &veri);

// The colspan attribute's number (group 1).
const QRegularExpression &birlesik();
// One character reference, the part between "&" and ";": "#x131", "#305"
// or a name. None when an unknown name leaves it as written.
std::optional<QString> varliklar(QStringView ad);

} // namespace html_tablo
