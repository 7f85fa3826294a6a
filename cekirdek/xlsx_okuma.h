#pragma once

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
// Qt's stream reader. A damaged package or part raises std::runtime_error;
// a part that unpacks beyond a sane size raises XlsHatasi.
namespace xlsx_okuma {

// Cells past this column are not kept (the format's own limit).
constexpr int azamiSutun = 16384;
// No XML part of a student list comes near this once unpacked.
constexpr qsizetype azamiParca = 64 * 1024 * 1024;

// Hands every cell that holds a value of the workbook's first worksheet to
// `hucreIcin` (row and column from 0). False when the workbook has no sheet.
bool ilkSayfa(const QByteArray &veri,
              const std::function<void(int satir, int sutun, const XlsxHucre &hucre)> &hucreIcin);

} // namespace xlsx_okuma
