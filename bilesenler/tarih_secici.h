#pragma once

// The program's day picker: a calendar limited to a first and a last day.

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>

#include <optional>

class QWidget;

namespace tarih_secici {

// Opens the calendar as a dialog of `baglam` with `secili` chosen and the
// help text over it; completes with the picked day, none when cancelled.
QCoro::Task<std::optional<QDate>> sec(QWidget *baglam, QDate ilk, QDate son, QDate secili, QString yardim = {});

} // namespace tarih_secici
