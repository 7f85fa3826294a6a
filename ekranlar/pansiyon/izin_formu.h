#pragma once

// The form that gives a leave permit to one or more boarding students at
// once: the leave type, the departure and the optional return (day and roll
// call), a note and the students.

#include "ekranlar/pansiyon/pansiyon_izinleri.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class AnaButon;
class BilgiKutusu;
class Oturum;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class SectionLabel;

class IzinFormu : public QWidget
{
    Q_OBJECT
public:
    IzinFormu(const QDate &bugun, QList<Ogrenci> ogrenciler, const QList<IzinSecenegi> &izinTurleri,
              const QList<IzinSecenegi> &turler, Oturum &oturum, QWidget *ebeveyn = nullptr);

    // True once the permits were given; read after the page has gone.
    std::shared_ptr<bool> sonuc() const { return sonuc_; }

    QCoro::Task<> kaydet();
    QCoro::Task<> tarihSec(bool donus);
    void izinTuruSec(const QString &id);
    void donusBelliAyarla(bool belli);
    void ogrenciSec(const QString &id, bool secili);
    void kapat();

    // What the form holds, for its tests.
    const IzinFormuDurumu &durum() const { return durum_; }
    bool kaydediliyor() const { return kaydediliyor_; }
    QLineEdit *aramaAlani() const { return arama_; }
    QLineEdit *notAlani() const { return not_; }
    QComboBox *basTurKutusu() const { return basTur_; }
    QComboBox *donusTurKutusu() const { return donusTur_; }
    QListWidget *ogrenciListesi() const { return liste_; }
    AnaButon *kaydetDugmesi() const { return kaydet_; }
    QPushButton *basGunDugmesi() const { return basGun_; }
    QPushButton *donusGunDugmesi() const { return donusGun_; }
    // The ids of the students the search shows, in order.
    QStringList gorunenler() const;
    QString secimBasligi() const;
    bool donusUyarisiGorunur() const;

private:
    void insa();
    void listeyiSuz();

    Oturum &oturum_;
    QList<Ogrenci> ogrenciler_;
    QList<IzinSecenegi> izinTurleri_;
    IzinFormuDurumu durum_;
    bool kaydediliyor_ = false;
    std::shared_ptr<bool> sonuc_ = std::make_shared<bool>(false);

    QHBoxLayout *turCipleri_;
    QPushButton *basGun_;
    QComboBox *basTur_;
    QCheckBox *donusBelli_;
    QLabel *donusAciklamasi_;
    QWidget *donusKarti_;
    QPushButton *donusGun_;
    QComboBox *donusTur_;
    BilgiKutusu *donusUyarisi_;
    QLineEdit *not_;
    QLabel *notSayaci_;
    SectionLabel *secimBasligi_;
    QLineEdit *arama_;
    BilgiKutusu *listeBos_;
    QListWidget *liste_;
    AnaButon *kaydet_;
};
