#pragma once

// Two dialogs of the session screen: the invigilators of one room, and the
// envelope table of paper counts per room and exam type.

#include "cekirdek/kelebek/kelebek_sinav_durumu.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <optional>

class QLineEdit;
class QVBoxLayout;
class QTableWidget;

class GozetmenPenceresi : public QDialog
{
    Q_OBJECT
public:
    GozetmenPenceresi(const KelebekSinavSalonu &salon, const QList<KelebekOgretmeni> &ogretmenler,
                      const QSet<QString> &digerSalonlar, const QMap<QString, GozetmenDurumu> &durumlar,
                      QWidget *ebeveyn = nullptr);

    const GozetmenSecimi &secim() const { return secim_; }
    void isaretle(const QString &id, bool secili);
    QLineEdit *arama() const { return arama_; }

    // The chosen user ids, or none when cancelled.
    static QCoro::Task<std::optional<QStringList>> ac(QWidget *baglam, KelebekSinavSalonu salon,
                                                      QList<KelebekOgretmeni> ogretmenler, QSet<QString> digerSalonlar,
                                                      QMap<QString, GozetmenDurumu> durumlar);

private:
    void goster();

    GozetmenSecimi secim_;
    QLineEdit *arama_;
    QVBoxLayout *liste_;
};

class ZarfPenceresi : public QDialog
{
    Q_OBJECT
public:
    explicit ZarfPenceresi(const KelebekSinav &sinav, QWidget *ebeveyn = nullptr);

    QTableWidget *tablo() const { return tablo_; }

    // True when "Yazdır" was pressed.
    static QCoro::Task<bool> ac(QWidget *baglam, const KelebekSinav &sinav);

private:
    QTableWidget *tablo_;
};
