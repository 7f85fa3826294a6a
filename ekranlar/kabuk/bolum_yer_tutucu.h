#pragma once

#include <QWidget>

// The page of a section whose screens are not part of the program yet: the
// section's title alone.
class BolumYerTutucu : public QWidget
{
    Q_OBJECT
public:
    explicit BolumYerTutucu(const QString &baslik, QWidget *ebeveyn = nullptr);
    QString baslik() const { return baslik_; }

private:
    QString baslik_;
};
