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
// Qt's stream reader while they unpack. A damaged package or part raises
// std::runtime_error with a Turkish text; a package or part that unpacks
// beyond a sane size, and a sheet that holds more than the read's limit,
// raise XlsHatasi "Excel dosyası çok büyük.".
namespace xlsx_okuma {

// Cells past this column are not kept (the format's own limit).
constexpr int azamiSutun = 16384;
// No part of a student list comes near this once unpacked (a sheet of
// 5,000 students in 20 columns is about 4 MB), nor all parts read together
// near the second. The XML reader holds one text or tag whole, in a few
// copies, so the size of a part bounds the memory of a read as well as its
// time.
constexpr qint64 azamiParca = 8 * 1024 * 1024;
constexpr qint64 azamiPaket = 12 * 1024 * 1024;
// Unpacked bytes per packed byte: text a spreadsheet writes packs at a few
// dozen, a bomb at a thousand. Parts smaller than the floor are not judged.
constexpr qint64 azamiOran = 100;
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
