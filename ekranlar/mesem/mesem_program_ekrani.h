#pragma once

// The MESEM programme tab "Program", worked on by teacher or by class, with
// the teacher programme editor, its lesson dialog and the leave question the
// editors share.

#include "bilesenler/kapanis_sorusu.h"
#include "cekirdek/mesem/mesem_program_taslagi.h"
#include "ekranlar/mesem/mesem_hafta_cizelgesi.h"
#include "ekranlar/mesem/mesem_program_parcalari.h"
#include "ekranlar/mesem/mesem_sinif_programi.h"

#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BolumluSecim;
class MesemGovde;
class MesemListesi;
class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QVBoxLayout;
class Tazelenir;

// One cell of a teacher's week: the lesson name and the classes or branches.
class DersPenceresi : public HaftaDersPenceresi
{
    Q_OBJECT
public:
    DersPenceresi(const MesemProgrami &program, const QString &ogretmenId, int gun, int saat,
                  std::optional<OgretmenTaslagi::Hucre> mevcut, QWidget *ebeveyn = nullptr);

    // Opens the dialog; the cell's new content (empty: remove the lesson) or
    // none when cancelled.
    static QCoro::Task<std::optional<OgretmenTaslagi::Hucre>> sor(QWidget *baglam, MesemProgrami program,
                                                                  QString ogretmenId, int gun, int saat,
                                                                  std::optional<OgretmenTaslagi::Hucre> mevcut);

    DersSecimi &secim() { return secim_; }
    SuzulenSecim *dersAlani() const { return ders_; }
    // The chip of a class, the "Bütün sınıf" chip and a branch chip.
    QPushButton *sinifCipi(const MesemSinif &sinif) const;
    QPushButton *butunCipi(const MesemSinif &sinif) const;
    QPushButton *dalCipi(const MesemSinif &dal) const;
    QPushButton *oburDugmesi() const { return obur_; }
    const std::optional<OgretmenTaslagi::Hucre> &sonuc() const { return sonuc_; }
    void tamam() override;

protected:
    void kaldir() override;

private:
    void secimleriKur();

    DersSecimi secim_;
    SuzulenSecim *ders_;
    QWidget *secimler_;
    QPushButton *obur_ = nullptr;
    std::optional<OgretmenTaslagi::Hucre> sonuc_;
};

// One teacher's MESEM week as a draft on the week grid, saved with one request.
class ProgramDuzenleyici : public HaftaDuzenleyici
{
    Q_OBJECT
public:
    ProgramDuzenleyici(MesemProgrami program, MesemOgretmen ogretmen, Kaydedildi kaydedildi,
                       DegistiBildir degistiBildir = {}, QWidget *ebeveyn = nullptr);

    QCoro::Task<> hucreDuzenle(int gun, int saat) override;
    // A cell's new content, as the lesson dialog gives it.
    void hucreAyarla(int gun, int saat, const OgretmenTaslagi::Hucre &hucre);

    const MesemOgretmen &ogretmen() const { return ogretmen_; }
    const OgretmenTaslagi &taslak() const { return taslak_; }

protected:
    void taslakKur() override;
    int hucreSayisi() const override { return taslak_.saatSayisi(); }
    QList<MesemProgramDersi> taslakDersleri() const override { return taslak_.dersler(ogretmen_); }
    std::optional<std::pair<QString, Json>> kayitIstegi() override;
    QString kaydedildiMetni() const override;
    Json kayitOzu(const MesemProgrami &program) const override;

private:
    MesemOgretmen ogretmen_;
    OgretmenTaslagi taslak_;
};

// "Program".
class MesemProgramSekmesi : public QWidget
{
    Q_OBJECT
public:
    explicit MesemProgramSekmesi(QWidget *ebeveyn = nullptr);

    QCoro::Task<> yukle();
    QCoro::Task<> sec(MesemOgretmen ogretmen);
    QCoro::Task<> gorunumSec(bool sinifaGore);
    QCoro::Task<> sinifSec(MesemSinif sinif);
    QCoro::Task<> ayarlar();
    // True when the shown editor may be left.
    QCoro::Task<bool> birakilabilir();
    // A saved programme from an editor or the settings.
    void programAl(MesemProgrami program);

    const std::optional<MesemProgrami> &program() const { return program_; }
    const std::optional<QString> &hata() const { return hata_; }
    const std::optional<QString> &seciliOgretmenId() const { return seciliOgretmenId_; }
    bool degisti() const { return degisti_; }
    bool sinifaGore() const { return sinifaGore_; }
    bool genis() const;
    QLineEdit *aramaAlani() const { return arama_; }
    QComboBox *sinifSecimi() const { return sinifSecimi_; }
    QStringList ogretmenSatirlari() const;
    ProgramDuzenleyici *duzenleyici() const { return duzenleyici_; }
    SinifProgramDuzenleyici *sinifDuzenleyici() const { return sinifDuzenleyici_; }
    QString ozetSatiri() const;
    QStringList metinler() const;
    Tazelenir *tazelenir() const { return tazelenir_; }

protected:
    void resizeEvent(QResizeEvent *olay) override;

private:
    void insa();
    // The editors' calls back, harmless once this tab is gone.
    HaftaDuzenleyici::Kaydedildi kaydedilince();
    HaftaDuzenleyici::DegistiBildir degisince();
    void govdeyiKur();
    void listeyiKur();
    void sinifGorunumu();
    void duzenleyiciyeVer();

    std::optional<MesemProgrami> program_;
    std::optional<QString> hata_;
    std::optional<QString> seciliOgretmenId_;
    bool degisti_ = false;
    bool sinifaGore_ = false;
    std::optional<MesemSinif> seciliSinif_;
    bool kurulanGenis_ = false;
    bool kuruldu_ = false;

    Tazelenir *tazelenir_;
    QWidget *ust_;
    BolumluSecim *gorunum_;
    QLabel *ozet_;
    QWidget *govde_;
    QWidget *liste_ = nullptr;
    QLineEdit *arama_ = nullptr;
    QVBoxLayout *satirlar_ = nullptr;
    QComboBox *sinifSecimi_ = nullptr;
    QPointer<ProgramDuzenleyici> duzenleyici_;
    QPointer<SinifProgramDuzenleyici> sinifDuzenleyici_;
    QWidget *ipucu_ = nullptr;
    MesemGovde *sayfa_;
};
