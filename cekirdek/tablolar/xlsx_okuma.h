#pragma once

#include "cekirdek/tablolar/ham_satirlar.h"

#include <QByteArray>
#include <QString>

#include <functional>

// One cell of an XLSX sheet with its typed value.
struct XlsxHucre
{
    enum class Tur { Bos, Metin, Tamsayi, Ondalik, Diger };
    Tur tur = Tur::Bos;
    QString metin; // Metin: the text with its runs joined; Diger: the value's text form
    qint64 tamsayi = 0;
    double ondalik = 0;
};

// Reads XLSX workbooks: the ZIP package through libzip, its XML parts with
// XmlAkisi while they unpack. A damaged package or part raises
// std::runtime_error with a Turkish text; a package that unpacks like a bomb
// or beyond what a read may scan, and a sheet that holds more than the
// read's limit, raise XlsHatasi "Excel dosyası çok büyük.".
namespace xlsx_okuma {

// Cells past this column are not kept (the format's own limit).
constexpr int azamiSutun = 16384;
// What the parts of a package may unpack to together: what a read scans
// within its time. A list of 12,000 students in 15 columns unpacks to about
// 11 MB, a sheet padded with empty cells to the last column to 170 KB a row.
constexpr qint64 azamiPaket = 64 * 1024 * 1024;
// Unpacked bytes per packed byte: a run of one byte packs at a thousand to
// one; the XML a spreadsheet program writes at a few dozen, and rows of
// empty cells at five hundred at most. Parts smaller than the floor are not
// judged.
constexpr qint64 azamiOran = 800;
constexpr qint64 oranTabani = 1024 * 1024;
// A workbook has tens of parts; the ZIP library sets up every entry that a
// package declares before anything is read.
constexpr quint64 azamiGirdi = 10'000;

// Hands every cell that holds a value of the workbook's first worksheet to
// `hucreIcin` (row and column from 0), charging shared strings and styles to
// `siniri`. False when the workbook has no sheet.
bool ilkSayfa(const QByteArray &veri, OkumaSiniri &siniri,
              const std::function<void(int satir, int sutun, const XlsxHucre &hucre)> &hucreIcin);

} // namespace xlsx_okuma
