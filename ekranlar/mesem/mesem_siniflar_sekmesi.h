#pragma once

// The MESEM class pool tab "Sınıflar": the MESEM classes with their branches,
// counts and programme use, the MESEM students with their search, the
// upload of the e-Okul list, and the class page that lists a class's
// students and renames or removes the class.

#include "cekirdek/mesem/mesem_programi.h"
#include "ekranlar/mesem/mesem_ortak.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class Tazelenir;

class MesemSiniflarSekmesi : public QWidget
{
    Q_OBJECT
public:
    explicit MesemSiniflarSekmesi(QWidget *ebeveyn = nullptr);

    // The pool, then the school's students; both are taken together.
    QCoro::Task<> yukle(bool sessiz = false);
    // A class write; the answer becomes the pool, then a full load follows.
    // True when the server took it.
    QCoro::Task<bool> sinifIslem(Json govde, QString mesaj);
    QCoro::Task<> sinifEkle();
    QCoro::Task<> ogrenciEkle(QString sinif = {});
    QCoro::Task<> ogrenciDuzenle(Ogrenci ogrenci);
    QCoro::Task<> excel();
    void sinifAc(const MesemSinif &sinif);

    // What the class page reads.
    const MesemSinifKaydi *kayit(const MesemSinif &sinif) const;
    QList<Ogrenci> ogrencileri(const MesemSinif &sinif) const;

    const std::optional<MesemSinifHavuzu> &havuz() const { return havuz_; }
    const QList<Ogrenci> &ogrenciler() const { return ogrenciler_; }
    QList<Ogrenci> mesemOgrencileri() const;
    const std::optional<QString> &hata() const { return hata_; }
    QLineEdit *aramaAlani() const { return arama_; }
    QList<QPushButton *> dugmeler() const { return {excel_, ogrenciEkle_, sinifEkle_}; }
    QList<TiklanirKart *> kartlar() const;
    QStringList metinler() const;
    Tazelenir *tazelenir() const { return tazelenir_; }

private:
    void insa();

    std::optional<MesemSinifHavuzu> havuz_;
    QList<Ogrenci> ogrenciler_;
    std::optional<QString> hata_;
    Tazelenir *tazelenir_;
    MesemListesi *liste_;
    QPushButton *excel_;
    QPushButton *ogrenciEkle_;
    QPushButton *sinifEkle_;
    QLabel *aciklama_;
    QLineEdit *arama_;
    QWidget *icerik_;
};

// The page of one MESEM class; it shows the tab's data as they are and
// rebuilds after each of its own actions.
class SinifSayfasi : public QWidget
{
    Q_OBJECT
public:
    SinifSayfasi(MesemSiniflarSekmesi *sekme, MesemSinif sinif, QWidget *ebeveyn = nullptr);

    const MesemSinif &sinif() const { return sinif_; }
    QCoro::Task<> kaldir();
    QCoro::Task<> adlandir();
    QCoro::Task<> ogrenciEkle();
    QCoro::Task<> ogrenciDuzenle(Ogrenci ogrenci);
    QCoro::Task<> yenile();
    void insa();

    QToolButton *kaldirDugmesi() const { return kaldir_; }
    QToolButton *adlandirDugmesi() const { return adlandir_; }
    QStringList metinler() const;

private:
    QPointer<MesemSiniflarSekmesi> sekme_;
    MesemSinif sinif_;
    MesemSayfaCubugu *cubuk_;
    QToolButton *adlandir_;
    QToolButton *kaldir_;
    MesemListesi *liste_;
};
