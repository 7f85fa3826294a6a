#pragma once

// The school-day editors of the settings tab that work on times of day: the
// weekly bell schedule and the boarding roll-call times, each loading and
// saving by itself, and the time picker they share.

#include "cekirdek/ortak/butun_kayit.h"
#include "cekirdek/yonetim/okul_gunu.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <nlohmann/json.hpp>

class BilgiKutusu;
class QCheckBox;
class Kart;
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

// The loading clock, the error box and the editor's card of a school-day
// editor, one at a time.
class EditorYigini
{
public:
    explicit EditorYigini(QWidget *sahip);
    Kart *kart() const { return kart_; }
    // The error when there is one, else the clock until data came; gives
    // whether the editor's card is the one to draw.
    bool goster(const std::optional<QString> &hata, bool veriVar);

private:
    QStackedLayout *yigin_;
    BilgiKutusu *hataKutusu_;
    Kart *kart_;
};

// What the two time editors share: a first load and quiet reloads that
// never take an answer over unsaved edits or a save, and one save of the
// whole record that asks first when a colleague changed it since, and takes
// the server's answer as the new state.
class ZamanDuzenleyicisi : public QWidget
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    const std::optional<QString> &hata() const { return hata_; }
    const ders_programi::DuzenlemeDurumu &durum() const { return durum_; }
    Tazelenir *tazelenir() const { return tazelenir_; }

    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> kaydet();

protected:
    // `kayitAdi`: the record as the question names it when a colleague
    // saved it meanwhile ("Zil saatleri").
    ZamanDuzenleyicisi(QString okumaYolu, QString yazmaYolu, QString basari, QString kayitAdi, QWidget *ebeveyn);

    // Takes an answer (raises TurHatasi when it does not read).
    virtual void al(const Json &cevap) = 0;
    virtual bool veriVar() const = 0;
    // The body of a save pressed now, made when the write goes out.
    virtual std::function<Json()> govdesi() const = 0;
    // Draws the editor on its card.
    virtual void ciz() = 0;
    // What of an answer of the read path the save carries, the part a
    // colleague's change shows in. Raises TurHatasi when it does not read.
    virtual Json oz(const Json &okunan) const = 0;

    Kart *kart() const { return yigin_.kart(); }
    void goster();
    // Applies an edit when one may be made: not while saving.
    bool degistir(const std::function<void()> &duzenleme);
    // A control made while a save runs rests disabled; a press on it then
    // does `is` once the save is over (the latest such press), instead of
    // being lost. Called at every drawing of the control; without `is` it
    // takes no press.
    void kayittanSonra(QWidget *denetim, std::function<void()> is);

    ders_programi::DuzenlemeDurumu durum_;

private:
    // Takes an answer of the read path as the state shown and the copy
    // loaded.
    void yuklendi(const Json &cevap);

    QString okumaYolu_;
    QString yazmaYolu_;
    QString basari_;
    ButunKayit kayit_;
    std::optional<QString> hata_;
    EditorYigini yigin_;
    Tazelenir *tazelenir_;
    std::function<void()> kayittanSonra_;
};

// The weekly bell schedule: one weekday at a time, its lessons and lunch
// break, copying a day to others, and the whole week saved at once.
class DersProgramiDuzenleyici : public ZamanDuzenleyicisi
{
    Q_OBJECT
public:
    explicit DersProgramiDuzenleyici(QWidget *ebeveyn = nullptr);

    const std::optional<ders_programi::HaftaProgrami> &program() const { return program_; }
    qint64 gosterilenGun() const { return gun_; }
    QPushButton *dugme(const QString &ad) const;
    QList<QPushButton *> saatDugmeleri() const;

    void gunSec(qint64 gun);
    void dersEkle();
    void sonDersiSil();
    void ogleAyarla(bool acik);
    // Picks a new time for a lesson (from 0) or the lunch break (-1).
    QCoro::Task<> saatDuzenle(int ders, bool baslangic);
    QCoro::Task<> kopyala();

protected:
    void al(const Json &cevap) override;
    bool veriVar() const override { return program_.has_value(); }
    std::function<Json()> govdesi() const override
    {
        return [program = *program_] { return program.json(); };
    }
    void ciz() override;
    Json oz(const Json &okunan) const override;

private:
    // One lesson's row: it stands for that lesson of the day shown.
    struct DersSatiri
    {
        QWidget *satir;
        QLabel *no;
        QPushButton *bas;
        QPushButton *bit;
        QPushButton *sil;
    };

    void gunuDegistir(const std::function<void(ders_programi::Gun &)> &duzenleme);
    // The controls, made once the week is first shown; every drawing after
    // that updates them where they stand, so that an answer or a refresh
    // leaves each control under the pointer as the same control.
    void kur();
    DersSatiri dersSatiri(int sira);

    std::optional<ders_programi::HaftaProgrami> program_;
    qint64 gun_ = 1;
    QWidget *govde_ = nullptr;
    QList<QPushButton *> gunCipleri_;
    QLabel *gunAdi_ = nullptr;
    QLabel *dersYok_ = nullptr;
    QVBoxLayout *dersDuzeni_ = nullptr;
    QList<DersSatiri> dersSatirlari_;
    QPushButton *dersEkle_ = nullptr;
    QPushButton *ogleBas_ = nullptr;
    QLabel *ogleAyraci_ = nullptr;
    QPushButton *ogleBit_ = nullptr;
    QLabel *ogleYok_ = nullptr;
    QCheckBox *ogleAnahtari_ = nullptr;
    QPushButton *kopyala_ = nullptr;
    QPushButton *kaydet_ = nullptr;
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
class PansiyonSaatleri : public ZamanDuzenleyicisi
{
    Q_OBJECT
public:
    explicit PansiyonSaatleri(QWidget *ebeveyn = nullptr);

    const std::optional<ders_programi::PansiyonSaatleriVerisi> &veri() const { return veri_; }
    QPushButton *kaydetDugmesi() const { return kaydet_; }
    QList<QPushButton *> saatDugmeleri() const { return saatDugmeleri_; }
    QList<QPushButton *> kaldirDugmeleri() const { return kaldirDugmeleri_; }

    QCoro::Task<> saatSec(QString id);
    void saatiKaldir(const QString &id);

protected:
    void al(const Json &cevap) override;
    bool veriVar() const override { return veri_.has_value(); }
    std::function<Json()> govdesi() const override
    {
        return [veri = *veri_] { return veri.govde(); };
    }
    void ciz() override;
    Json oz(const Json &okunan) const override;

private:
    // One type's row; it stands for that type (by its id) for as long as
    // the type is shown.
    struct TurSatiri
    {
        QString id;
        QWidget *satir;
        QLabel *ad;
        QPushButton *saat;
        QPushButton *kaldir;
        // Whether the time button is coloured as one with a time.
        std::optional<bool> saatli;
    };
    TurSatiri turSatiri(const QString &id);

    std::optional<ders_programi::PansiyonSaatleriVerisi> veri_;
    QVBoxLayout *satirlar_;
    QPushButton *kaydet_;
    QList<TurSatiri> satirListesi_;
    QList<QPushButton *> saatDugmeleri_;
    QList<QPushButton *> kaldirDugmeleri_;
};
