#include "bilesenler/tarih_secici.h"

#include "bilesenler/ortak.h"
#include "theme/app_theme.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarih_secici {

QCoro::Task<std::optional<QDate>> sec(QWidget *baglam, QDate ilk, QDate son, QDate secili, QString yardim)
{
    QPointer<QDialog> secici = new QDialog(baglam);
    secici->setObjectName(QStringLiteral("tarih_secici"));
    auto *d = new QVBoxLayout(secici);
    if (!yardim.isEmpty()) {
        QLabel *y = ortak::etiket(yardim, AppTheme::yazi(12, 700, 0.8), ortak::TemaRengi::ikincilYazi, secici);
        y->setObjectName(QStringLiteral("yardim"));
        d->addWidget(y);
    }
    auto *takvim = new QCalendarWidget(secici);
    takvim->setObjectName(QStringLiteral("takvim"));
    takvim->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    takvim->setFirstDayOfWeek(Qt::Monday);
    takvim->setMinimumDate(ilk);
    takvim->setMaximumDate(son);
    takvim->setSelectedDate(secili);
    d->addWidget(takvim);
    auto *kutular = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, secici);
    kutular->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    kutular->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    d->addWidget(kutular);
    QObject::connect(kutular, &QDialogButtonBox::accepted, secici, &QDialog::accept);
    QObject::connect(kutular, &QDialogButtonBox::rejected, secici, &QDialog::reject);
    QObject::connect(takvim, &QCalendarWidget::activated, secici, &QDialog::accept);
    const int sonuc = co_await ortak::pencereSonucu(secici);
    if (!secici)
        co_return std::nullopt;
    const QDate secilen = takvim->selectedDate();
    secici->deleteLater();
    if (sonuc != QDialog::Accepted)
        co_return std::nullopt;
    co_return secilen;
}

} // namespace tarih_secici
