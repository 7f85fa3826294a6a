#pragma once

// The page on which each student's gender is entered for the seating rules,
// class by class, by hand or from an e-Okul spreadsheet, and saved at once.

#include "cekirdek/kelebek/kelebek_kurulum.h"
#include "ekranlar/kelebek/kelebek_ortak.h"

#include <QCoro/QCoroTask>

class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class Tazelenir;

class KelebekCinsiyetEkrani : public KelebekSayfasi
{
    Q_OBJECT
public:
    // Files larger than this are refused before they are read.
    static constexpr qint64 azamiDosya = 32 * 1024 * 1024;

    explicit KelebekCinsiyetEkrani(QWidget *ebeveyn = nullptr);

    const CinsiyetDurumu &durum() const { return durum_; }
    bool kaydediliyor() const { return kaydediliyor_; }
    // Refreshes leave the page alone while it has unsaved changes or saves.
    bool tazelenebilir() const;

    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> kaydet();
    QCoro::Task<> excelden();
    void ayarla(const KelebekOgrenci &ogrenci, const std::optional<QString> &yeni);
    void sinifSec(const CinsiyetDurumu::Sinif &sinif);

private:
    void goster();

    CinsiyetDurumu durum_;
    bool kaydediliyor_ = false;
    QPushButton *excel_;
    QPushButton *kaydet_;
    QStackedLayout *yigin_;
    QVBoxLayout *siniflar_;
    QVBoxLayout *ogrenciler_;
    Tazelenir *tazelenir_;
};
