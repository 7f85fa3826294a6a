/*
 * Shows a Turkish calendar, limited to a range of dates, and a dialog that asks for one day.
 * `Takvim` paints its day cells itself: `gorunum` sorts a day into one of five looks and
 * `paintCell` draws that look in the theme's colours. After `aralikGoster` it marks a given range
 * instead of its own selected date. `tarih_secici::sec` puts the calendar into a dialog, waits for
 * the answer and returns the day, or nothing when the dialog was not accepted.
 */
#include "bilesenler/tarih_secici.h"

#include "bilesenler/ikonlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "theme/app_theme.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

Takvim::Takvim(QDate ilk, QDate son, QWidget *ebeveyn)
    : QCalendarWidget(ebeveyn)
{
    setObjectName(QStringLiteral("takvim"));
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setDateRange(ilk, son);
    // Qt's internal object name is the way to the day grid. Mouse events of an item view arrive at
    // its viewport, so the filter goes there.
    if (auto *gorunum = findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"))) {
        gunler_ = gorunum->viewport();
        gunler_->installEventFilter(this);
    }
    // The calendar turns to the month of a day clicked in another month's
    // part of the grid before it reports the click; the month in view at the
    // press comes back at once, before anything is drawn.
    connect(this, &QCalendarWidget::clicked, this, [this] {
        // With March 2024 in view, a click on 1 April turns the page to April first; the stored
        // {2024, 3} then differs and March is set again. The exchange empties the stored month, so
        // a later click cannot reuse an old one.
        if (const auto ay = std::exchange(basilanAy_, std::nullopt); ay && *ay != std::pair{yearShown(), monthShown()})
            setCurrentPage(ay->first, ay->second);
    });
    for (const char *ad : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
        if (auto *ok = findChild<QToolButton *>(QString::fromLatin1(ad)))
            ortak::tekrarBasilir(ok);
    }
    renkleriKur();
    ortak::temaDegisince(this, [this] { renkleriKur(); });
}

bool Takvim::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == gunler_ && olay->type() == QEvent::MouseButtonPress)
        basilanAy_ = std::pair{yearShown(), monthShown()};
    // The press is only noted, never consumed; the base class has event filtering of its own that
    // must keep running.
    return QCalendarWidget::eventFilter(nesne, olay);
}

void Takvim::aralikGoster(std::optional<std::pair<QDate, QDate>> aralik)
{
    // Stays on even when the range is empty: then no day is marked, not even the calendar's own
    // selected date.
    aralikKipi_ = true;
    aralik_ = aralik;
    updateCells();
}

Takvim::GunGorunumu Takvim::gorunum(QDate gun) const
{
    // The order of the tests decides. For a range of 28 March to 3 April with March in view, 3
    // April is `secili` and 1 April `aralikIci`, though both lie in another month. A day outside
    // the permitted dates is `secilemez` even at an end of the range.
    if (gun < minimumDate() || gun > maximumDate())
        return GunGorunumu::secilemez;
    const bool secili = aralikKipi_ ? aralik_ && (gun == aralik_->first || gun == aralik_->second)
                                    : gun == selectedDate();
    if (secili)
        return GunGorunumu::secili;
    if (aralik_ && gun > aralik_->first && gun < aralik_->second)
        return GunGorunumu::aralikIci;
    if (gun.month() != monthShown() || gun.year() != yearShown())
        return GunGorunumu::baskaAy;
    return GunGorunumu::olagan;
}

void Takvim::paintCell(QPainter *p, const QRect &alan, QDate gun) const
{
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
    const GunGorunumu g = gorunum(gun);
    // The painter is shared by the cells, so pen, brush and font are restored after each one.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillRect(alan, r.yuzey);
    QColor yazi = r.yazi;
    QFont f = AppTheme::yazi(13.5, 500);
    switch (g) {
    case GunGorunumu::secilemez:
        yazi = AppColors::saydam(r.ikincilYazi, 0.4);
        break;
    case GunGorunumu::baskaAy:
        yazi = r.ikincilYazi;
        break;
    case GunGorunumu::olagan:
        break;
    case GunGorunumu::aralikIci:
        // Inset only above and below, so that neighbouring days join into one unbroken band; the
        // selected day is inset on all sides.
        p->fillRect(QRectF(alan).adjusted(0, 2, 0, -2), r.ikincilKap);
        break;
    case GunGorunumu::secili:
        p->setPen(Qt::NoPen);
        p->setBrush(r.vurguDolgu);
        p->drawRoundedRect(QRectF(alan).adjusted(2, 2, -2, -2), 8, 8);
        yazi = Qt::white;
        f.setWeight(QFont::Bold);
        break;
    }
    p->setFont(f);
    p->setPen(yazi);
    p->drawText(alan, Qt::AlignCenter, QString::number(gun.day()));
    p->restore();
}

void Takvim::renkleriKur()
{
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
    QTextCharFormat baslik;
    baslik.setForeground(r.ikincilYazi);
    baslik.setBackground(r.yuzey);
    baslik.setFont(AppTheme::yazi(12, 700));
    setHeaderTextFormat(baslik);
    // Week-ends in the same colour as the other days: red reads as closed.
    for (int gun = Qt::Monday; gun <= Qt::Sunday; ++gun)
        setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(gun), baslik);
    const QColor ok = r.vurguYazi;
    // The icons are drawn in a fixed colour, so they are made again at each theme change.
    if (auto *onceki = findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        onceki->setIcon(ortak::ikonResmi(Ikon::solOk, 20, ok));
    if (auto *sonraki = findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        sonraki->setIcon(ortak::ikonResmi(Ikon::sagOk, 20, ok));
    updateCells();
}

namespace tarih_secici {

QCoro::Task<std::optional<QDate>> sec(QWidget *baglam, QDate ilk, QDate son, QDate secili, QString yardim)
{
    PencereIskeleti p(baglam, QStringLiteral("tarih_secici"), QStringLiteral("Tarih seçin"), false, 360);
    if (!yardim.isEmpty()) {
        QLabel *y = p.yazi(yardim, QStringLiteral("yardim"), 700, true);
        y->setFont(AppTheme::yazi(12, 700, 0.8));
    }
    auto *takvim = new Takvim(ilk, son, p.ic());
    takvim->setSelectedDate(secili);
    p.govde->addWidget(takvim);
    p.dugme(QStringLiteral("vazgec"), QStringLiteral("Vazgeç"), QDialog::Rejected);
    p.dugme(QStringLiteral("tamam"), QStringLiteral("Tamam"), QDialog::Accepted)->setDefault(true);
    // A double click or Enter on a day accepts at once, without the button.
    QObject::connect(takvim, &QCalendarWidget::activated, p.pencere, &QDialog::accept);
    auto secilen = std::make_shared<std::optional<QDate>>();
    // The day is copied out as the dialog is accepted, so the result does not depend on the
    // calendar still existing after the wait. Cancelling or closing leaves it empty.
    QObject::connect(p.pencere, &QDialog::accepted, takvim, [secilen, takvim] { *secilen = takvim->selectedDate(); });
    co_await ortak::pencereSonucu(p.pencere);
    co_return *secilen;
}

} // namespace tarih_secici
