#pragma once

// The school-day editors of the settings tab that work on times of day: the
// weekly bell schedule and the boarding roll-call times, each loading and
// saving by itself, and the time picker they share.

#include "cekirdek/okul_gunu.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <nlohmann/json.hpp>

class BilgiKutusu;
class QLabel;
class QPushButton;
class QStackedLayout;
class QTimeEdit;
class QVBoxLayout;
class Tazelenir;

namespace ders_programi {

// The modal 24-hour time picker with `baslik` as its help; the chosen time of
// day, or none when it was dismissed.
QCoro::Task<std::optional<int>> saatSec(QWidget *baglam, int dakika, QString baslik);

} // namespace ders_programi

// The picker's window.
class SaatSecici : public QDialog
{
    Q_OBJECT
public:
    SaatSecici(QWidget *ebeveyn, int dakika, const QString &baslik);
    QTimeEdit *saat() const { return saat_; }
    int dakika() const;

private:
    QTimeEdit *saat_;
};

// The weekly bell schedule: one weekday at a time, its lessons and lunch
// break, copying a day to others, and the whole week saved at once.
class DersProgramiDuzenleyici : public QWidget
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit DersProgramiDuzenleyici(QWidget *ebeveyn = nullptr);

    const std::optional<ders_programi::HaftaProgrami> &program() const { return program_; }
    const std::optional<QString> &hata() const { return hata_; }
    qint64 gosterilenGun() const { return gun_; }
    const ders_programi::DuzenlemeDurumu &durum() const { return durum_; }
    Tazelenir *tazelenir() const { return tazelenir_; }
    QPushButton *dugme(const QString &ad) const;
    QList<QPushButton *> saatDugmeleri() const;

    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> kaydet();
    void gunSec(qint64 gun);
    void dersEkle();
    void sonDersiSil();
    void ogleAyarla(bool acik);
    // Picks a new time for a lesson (from 0) or the lunch break (-1).
    QCoro::Task<> saatDuzenle(int ders, bool baslangic);
    QCoro::Task<> kopyala();

private:
    void degistir(const std::function<void(ders_programi::Gun &)> &duzenleme);
    void goster();

    std::optional<ders_programi::HaftaProgrami> program_;
    std::optional<QString> hata_;
    qint64 gun_ = 1;
    ders_programi::DuzenlemeDurumu durum_;
    Tazelenir *tazelenir_;
    QStackedLayout *yigin_;
    BilgiKutusu *hataKutusu_;
    QWidget *duzenleyici_;
    QVBoxLayout *icerik_;
    QWidget *govde_ = nullptr;
};

// The days to copy a day to.
class GunKopyalamaPenceresi : public QDialog
{
    Q_OBJECT
public:
    GunKopyalamaPenceresi(QWidget *ebeveyn, qint64 kaynak, const ders_programi::HaftaProgrami &program);
    QList<qint64> secilenler() const;
    void sec(const QList<qint64> &gunler);

private:
    QList<std::pair<qint64, QAbstractButton *>> kutular_;
    QPushButton *kopyala_;
};

// The times of the boarding roll calls in use; one save sends them all.
class PansiyonSaatleri : public QWidget
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit PansiyonSaatleri(QWidget *ebeveyn = nullptr);

    const std::optional<ders_programi::PansiyonSaatleriVerisi> &veri() const { return veri_; }
    const std::optional<QString> &hata() const { return hata_; }
    const ders_programi::DuzenlemeDurumu &durum() const { return durum_; }
    Tazelenir *tazelenir() const { return tazelenir_; }
    QPushButton *kaydetDugmesi() const { return kaydet_; }
    QList<QPushButton *> saatDugmeleri() const { return saatDugmeleri_; }
    QList<QPushButton *> kaldirDugmeleri() const { return kaldirDugmeleri_; }

    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> kaydet();
    QCoro::Task<> saatSec(QString id);
    void saatiKaldir(const QString &id);

private:
    void goster();

    std::optional<ders_programi::PansiyonSaatleriVerisi> veri_;
    std::optional<QString> hata_;
    ders_programi::DuzenlemeDurumu durum_;
    Tazelenir *tazelenir_;
    QStackedLayout *yigin_;
    BilgiKutusu *hataKutusu_;
    QVBoxLayout *satirlar_;
    QPushButton *kaydet_;
    QList<QWidget *> satirListesi_;
    QList<QPushButton *> saatDugmeleri_;
    QList<QPushButton *> kaldirDugmeleri_;
};
