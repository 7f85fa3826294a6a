#pragma once

// The exam-seating workbook: every occupied seat of a session, room by
// room, as a plain list for further work in a spreadsheet.

#include "cekirdek/kelebek/kelebek_modeli.h"

#include <QByteArray>
#include <QString>

namespace excel_raporlari {

// One sheet "Yerleşim": the school, the exam's name and the time text over
// the seats of every room in the session's order, by seat number. The
// "Birim" and "Ders" columns show only when some seat has a unit and some
// section a lesson. Raises std::runtime_error when the workbook cannot be
// written.
QByteArray kelebekExcel(const QString &okulAdi, const KelebekSinav &sinav, const QString &zamanMetni);

} // namespace excel_raporlari
