#pragma once

// The program's day picker: a calendar limited to a first and a last day.

#include <QCalendarWidget>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>

#include <optional>
#include <utility>

class QWidget;

// The calendar of every day picker: Turkish month and day names, weeks from
// Monday, the days outside `ilk`..`son` greyed (they cannot be chosen), the
// chosen day filled and, when one is shown, a range of days tinted between
// its filled ends. A click on a day of the month before or after, shown at
// the edges of the grid, chooses that day and leaves the month in view: the
// grid does not turn under the pointer, so the next click lands on the day
// it was aimed at. The arrows and the keyboard turn the month.
class Takvim : public QCalendarWidget
{
    Q_OBJECT
public:
    Takvim(QDate ilk, QDate son, QWidget *ebeveyn = nullptr);

    // From the first call on, the calendar draws this range of days (none:
    // no day yet) in place of the chosen day.
    void aralikGoster(std::optional<std::pair<QDate, QDate>> aralik);

    // How a day is drawn, for the tests.
    enum class GunGorunumu { secilemez, baskaAy, olagan, aralikIci, secili };
    GunGorunumu gorunum(QDate gun) const;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void paintCell(QPainter *p, const QRect &alan, QDate gun) const override;

private:
    void renkleriKur();

    QWidget *gunler_ = nullptr;
    // The month in view when a day was pressed.
    std::optional<std::pair<int, int>> basilanAy_;
    bool aralikKipi_ = false;
    std::optional<std::pair<QDate, QDate>> aralik_;
};

namespace tarih_secici {

// Opens the calendar as a dialog of `baglam` with `secili` chosen and the
// help text over it; completes with the picked day, none when cancelled.
QCoro::Task<std::optional<QDate>> sec(QWidget *baglam, QDate ilk, QDate son, QDate secili, QString yardim = {});

} // namespace tarih_secici
