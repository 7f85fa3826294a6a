#pragma once

// The full-page form that creates, edits or copies an exam session. It only
// collects the choices and sends them; placing is done later, on the
// session screen.

#include "bilesenler/tek_seferlik.h"
#include "cekirdek/kelebek/kelebek_sinav_formu_durumu.h"
#include "ekranlar/kelebek/kelebek_ortak.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class AnaButon;
class BilgiKutusu;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SelectPill;
class TembelListe;

class KelebekSinavFormu : public KelebekSayfasi
{
    Q_OBJECT
public:
    KelebekSinavFormu(KelebekVeri veri, std::optional<KelebekSinav> duzenlenen, std::optional<KelebekSinav> kopyalanan,
                      QWidget *ebeveyn = nullptr);

    // Pushes the form and completes with the saved session, or none when it
    // was left without saving.
    static QCoro::Task<std::optional<KelebekSinav>> ac(QWidget *baglam, KelebekVeri veri,
                                                       std::optional<KelebekSinav> duzenlenen,
                                                       std::optional<KelebekSinav> kopyalanan);

    // Today's date; tests put a day of their own.
    static std::function<QDate()> &bugun();

    SinavFormuDurumu &durum() { return durum_; }
    bool kaydediliyor() const { return kaydediliyor_; }
    const std::optional<QString> &hata() const { return hata_; }

    QCoro::Task<> kaydet();
    QCoro::Task<> haricSec();
    QCoro::Task<> tarihSec();
    QCoro::Task<> programiYukle();
    // Takes a picked day and shows the form again.
    void gunSec(const QDate &gun);
    // Shows the state after a change made to `durum()`.
    void guncelle();

private:
    void kur();
    // Runs a call that answers with the whole session; a failure is shown
    // (`hataGoster`).
    QCoro::Task<std::optional<KelebekSinav>> sinavIstegi(kelebek_ortak::Cagri cagri);
    // Saved `kayitli` while the user went on entering: the form stays with
    // those entries, unsaved.
    void acikKalir(KelebekSinav kayitli);
    // A failed save: its text over "Kaydet", the form to be edited again.
    void hataGoster(std::exception_ptr hata);
    // The form anew from the service's copy of the session edited: what was
    // entered here goes.
    void yenidenYukle(KelebekSinav taze);
    QWidget *duzeyKarti(const SinavFormuDurumu::Duzey &duzey);
    QWidget *salonKarti(const KelebekSalon &salon);
    void salonKartiniGoster(QWidget *kart, const QString &id);
    void dersSaatleriniGoster();
    // Red while the chosen rooms seat fewer than the students, else green.

    SinavFormuDurumu durum_;
    // The session edited, as the service held it when the form took it.
    ButunKayit kayit_;
    std::shared_ptr<std::optional<KelebekSinav>> sonuc_ = std::make_shared<std::optional<KelebekSinav>>();
    // All that stood entered when the last save went (`girilenler`):
    // entries that differ now are unsaved.
    std::optional<Json> kaydedilen_;
    bool kaydediliyor_ = false;
    std::optional<QString> hata_;
    TekSeferlik haricSeciliyor_;

    BilgiKutusu *yerlesimUyarisi_;
    BilgiKutusu *kopyaUyarisi_ = nullptr;
    QWidget *kopyaBolumu_ = nullptr;
    QLineEdit *ad_;
    QLabel *adSayaci_;
    QPushButton *gun_;
    QComboBox *dersSaati_;
    QLineEdit *bas_;
    QLineEdit *bit_;
    QPushButton *haric_;
    QLabel *toplam_;
    BilgiKutusu *sigmiyor_;
    SelectPill *otomatik_;
    SelectPill *atanmasin_;
    QLabel *atanmasinNotu_;
    SelectPill *ayniYerler_ = nullptr;
    SelectPill *yenidenDagit_ = nullptr;
    QLabel *yerlerNotu_ = nullptr;
    QCheckBox *gozetmenKopyala_ = nullptr;
    BilgiKutusu *hataKutusu_;
    AnaButon *kaydet_;
    // Per level and per section, by key.
    QMap<QString, QCheckBox *> duzeyKutulari_;
    QMap<QString, QLineEdit *> ortakDersler_;
    QMap<QString, QLabel *> ortakDersEtiketleri_;
    QMap<QString, QPushButton *> kipDugmeleri_;
    QMap<QString, SelectPill *> subeCipleri_;
    QMap<QString, QVBoxLayout *> subeAlanlari_;
    QMap<QString, QLineEdit *> subeDersleri_;
    // One card per room of the setup, built as the rooms' box scrolls.
    TembelListe *salonKartlari_;
};
