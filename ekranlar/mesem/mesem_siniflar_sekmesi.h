#pragma once

// The MESEM class pool tab "Sınıflar": the MESEM classes with their branches,
// counts and programme use, the MESEM students with their search, the
// upload of the e-Okul list, and the class page that lists a class's
// students and renames or removes the class; both list students in the same
// row.

#include "ekranlar/mesem/mesem_havuz_sekmesi.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace mesem_havuz_ekrani {

// A student of the class pool: number, name, and under it the class (when
// shown) and the branch; tapping it runs the action.
class OgrenciSatiri : public TiklanirKart
{
    Q_OBJECT
public:
    OgrenciSatiri(const Ogrenci &ogrenci, bool sinifGoster, std::function<void()> dokununca, QWidget *ebeveyn = nullptr);
    const Ogrenci &ogrenci() const { return ogrenci_; }
    QString altSatir() const;

private:
    Ogrenci ogrenci_;
    QLabel *sinif_ = nullptr;
    QLabel *alt_;
};

} // namespace mesem_havuz_ekrani

// The pool and the school's students are loaded together, the pool first.
class MesemSiniflarSekmesi : public MesemHavuzSekmesi
{
    Q_OBJECT
public:
    explicit MesemSiniflarSekmesi(QWidget *ebeveyn = nullptr);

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
    QList<QPushButton *> dugmeler() const { return {excel_, ogrenciEkle_, sinifEkle_}; }

private:
    QCoro::Task<bool> getir(Oturum &oturum) override;
    bool yuklu() const override { return havuz_.has_value(); }
    void havuzuAl(const Json &cevap) override;
    void insa() override;

    std::optional<MesemSinifHavuzu> havuz_;
    QList<Ogrenci> ogrenciler_;
    QPushButton *excel_;
    QPushButton *ogrenciEkle_;
    QPushButton *sinifEkle_;
    QLabel *aciklama_;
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
