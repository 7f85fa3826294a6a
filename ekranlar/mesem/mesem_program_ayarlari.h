#pragma once

// The frame of the school's MESEM week: the programme settings dialog (days,
// hours per day and lunch break, saved together) and the MESEM days panel
// the school settings show.

#include "cekirdek/mesem/mesem_program_taslagi.h"
#include "cekirdek/ortak/butun_kayit.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class SelectPill;

// The days, hours and lunch break are saved whole: a save first finds out
// whether a colleague changed them since the programme was loaded, and asks.
class ProgramAyarlariPenceresi : public QDialog
{
    Q_OBJECT
public:
    explicit ProgramAyarlariPenceresi(const MesemProgrami &program, QWidget *ebeveyn = nullptr);

    // Opens the dialog; the saved programme, or none when cancelled.
    // `yenilendi` takes the service's programme whenever it comes while the
    // dialog stays open (`programGeldi`).
    static QCoro::Task<std::optional<MesemProgrami>> ac(QWidget *baglam, MesemProgrami program,
                                                         std::function<void(MesemProgrami)> yenilendi = {});

    QCoro::Task<> kaydet();

    ProgramAyarlari &ayarlar() { return ayarlar_; }
    QList<SelectPill *> gunCipleri() const { return gunler_; }
    QComboBox *saatSecimi() const { return saat_; }
    QComboBox *ogleSecimi() const { return ogle_; }
    QLabel *gunUyarisi() const { return gunUyarisi_; }
    QLabel *kaydedilmediEtiketi() const { return kaydedilmedi_; }
    QLabel *hataEtiketi() const { return hata_; }
    QPushButton *kaydetDugmesi() const { return kaydet_; }
    const std::optional<MesemProgrami> &sonuc() const { return sonuc_; }
    // Reads the choices into the combo boxes and the buttons.
    void guncelle();

Q_SIGNALS:
    // The service's programme while the dialog stays open: the user took it
    // in place of the choices, or a save went through while a choice
    // changed further.
    void programGeldi(const MesemProgrami &program);

private:
    void ogleyiKur();

    ProgramAyarlari ayarlar_;
    ButunKayit kayit_;
    bool kaydediliyor_ = false;
    std::optional<QString> hataMetni_;
    std::optional<MesemProgrami> sonuc_;
    // What the last save sent, when the dialog stayed open after it.
    std::optional<Json> kaydedilen_;
    QList<SelectPill *> gunler_;
    QComboBox *saat_;
    QComboBox *ogle_;
    QLabel *gunUyarisi_;
    QLabel *kaydedilmedi_;
    QLabel *hata_;
    QPushButton *kaydet_;
};

// The MESEM days on their own, loaded and saved by the panel itself; a save
// asks first when a colleague changed the days since the panel loaded them.
class MesemGunleriAyari : public QWidget
{
    Q_OBJECT
public:
    explicit MesemGunleriAyari(QWidget *ebeveyn = nullptr);

    QCoro::Task<> yukle();
    QCoro::Task<> kaydet();
    void gunSec(int gun, bool secili);

    const std::optional<QSet<int>> &kayitliGunler() const { return kayitli_; }
    const QSet<int> &seciliGunler() const { return secili_; }
    const std::optional<QString> &hata() const { return hata_; }
    bool kaydedilebilir() const;
    QPushButton *kaydetDugmesi() const { return kaydet_; }
    QList<SelectPill *> gunCipleri() const { return gunler_; }
    QStringList metinler() const;

private:
    void insa();

    // The days as loaded or saved.
    void kayitliAl(const QList<int> &gunler);

    std::optional<QSet<int>> kayitli_;
    QSet<int> secili_;
    ButunKayit kayit_;
    std::optional<QString> hata_;
    bool kaydediliyor_ = false;
    QWidget *icerik_;
    QList<SelectPill *> gunler_;
    QPushButton *kaydet_ = nullptr;
};
