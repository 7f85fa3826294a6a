#pragma once

// The class programme editor: one class's MESEM week, each cell written for
// the whole class or branch by branch with a teacher and a lesson name, and
// saved with one request; with its lesson dialog.

#include "cekirdek/mesem/mesem_program_taslagi.h"
#include "ekranlar/mesem/mesem_hafta_cizelgesi.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BolumluSecim;
class QCheckBox;
class QLabel;
class QPushButton;
class SuzulenSecim;

// One cell of a class's week.
class SinifDersPenceresi : public HaftaDersPenceresi
{
    Q_OBJECT
public:
    SinifDersPenceresi(const MesemProgrami &program, const MesemSinifKaydi &kayit, int gun, int saat,
                       std::optional<SinifTaslagi::Hucre> mevcut, QWidget *ebeveyn = nullptr);

    // The cell's new lessons (empty: remove them), or none when cancelled.
    static QCoro::Task<std::optional<SinifTaslagi::Hucre>> sor(QWidget *baglam, MesemProgrami program,
                                                               MesemSinifKaydi kayit, int gun, int saat,
                                                               std::optional<SinifTaslagi::Hucre> mevcut);

    SinifDersSecimi &secim() { return secim_; }
    BolumluSecim *mod() const { return mod_; }
    // The fields of a row ("" the whole class).
    SuzulenSecim *ogretmenAlani(const QString &anahtar) const;
    SuzulenSecim *dersAlani(const QString &anahtar) const;
    QCheckBox *dalKutusu(const QString &dal) const;
    QLabel *birlesikNotu(const QString &anahtar) const;
    const std::optional<SinifTaslagi::Hucre> &sonuc() const { return sonuc_; }
    void tamam() override;

protected:
    void kaldir() override;

private:
    void kur();
    QWidget *alanlar(const QString &anahtar, QWidget *ebeveyn);

    SinifDersSecimi secim_;
    QStringList dersler_;
    BolumluSecim *mod_ = nullptr;
    QWidget *icerik_;
    std::optional<SinifTaslagi::Hucre> sonuc_;
};

class SinifProgramDuzenleyici : public HaftaDuzenleyici
{
    Q_OBJECT
public:
    SinifProgramDuzenleyici(MesemProgrami program, MesemSinifKaydi kayit, QWidget *ustSatir, Kaydedildi kaydedildi,
                            DegistiBildir degistiBildir, QWidget *ebeveyn = nullptr);

    const MesemSinif &sinif() const { return kayit_.sinif; }
    using HaftaDuzenleyici::programAyarla;
    void programAyarla(const MesemProgrami &program, const MesemSinifKaydi &kayit);
    QCoro::Task<> hucreDuzenle(int gun, int saat) override;
    void hucreAyarla(int gun, int saat, const SinifTaslagi::Hucre &hucre);

    const SinifTaslagi &taslak() const { return taslak_; }

protected:
    void taslakKur() override;
    int hucreSayisi() const override { return taslak_.saatSayisi(); }
    QList<MesemProgramDersi> taslakDersleri() const override { return taslak_.dersler(program_, kayit_.sinif); }
    std::optional<std::pair<QString, Json>> kayitIstegi() override;
    QString kaydedildiMetni() const override;
    Json kayitOzu(const MesemProgrami &program) const override;

private:
    MesemSinifKaydi kayit_;
    SinifTaslagi taslak_;
};
