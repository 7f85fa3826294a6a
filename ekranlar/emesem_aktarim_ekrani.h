#pragma once

// The page of the transfer into e-MESEM, opened from the decision summary
// with the day shown there (the last day of its range); for now its title.

#include <QDateTime>
#include <QWidget>

class EmesemAktarimEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit EmesemAktarimEkrani(QDateTime gun, QWidget *ebeveyn = nullptr);
    const QDateTime &gun() const { return gun_; }

private:
    QDateTime gun_;
};
