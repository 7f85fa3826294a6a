#pragma once

// A week of MESEM programme entries as a grid of days and lesson hours in
// which every cell can be tapped: a table with the days as columns when it
// fits, else folding day cards. The editors keep one for their whole life
// and hand it their draft after every change.

#include "bilesenler/kapanis_sorusu.h"
#include "cekirdek/mesem/mesem_program_taslagi.h"
#include "cekirdek/ortak/butun_kayit.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class MesgulDugme;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The frame of the editors' lesson dialogs: the title, a scrolling body,
// the error line, and "Dersi kaldır" (for a filled cell), "Vazgeç" and
// "Tamam".
class HaftaDersPenceresi : public QDialog
{
    Q_OBJECT
public:
    QLabel *hataEtiketi() const { return hata_; }
    virtual void tamam() = 0;

protected:
    HaftaDersPenceresi(const QString &ad, QWidget *ebeveyn);

    // The title, as window title and as the body's first line; first thing
    // in the subclass's constructor.
    void baslikKoy(const QString &baslik);
    // Puts `govde` in the scroll area with the error line and the buttons
    // under it; once, from the subclass's constructor, before any error.
    void govdeKur(QWidget *govde, bool doluydu);
    void hataGoster(const std::optional<QString> &hata);
    // Empties the cell and closes.
    virtual void kaldir() = 0;

    QVBoxLayout *dis_;

private:
    QLabel *hata_ = nullptr;
};

class MesemHaftaCizelgesi : public QWidget
{
    Q_OBJECT
public:
    using Dokunus = std::function<void(int gun, int saat)>;

    // `siniflar`: a filled cell names its classes (teacher editor), else its
    // teachers (class editor).
    MesemHaftaCizelgesi(bool siniflar, Dokunus dokununca, QWidget *ebeveyn = nullptr);

    void ayarla(const QList<int> &gunler, const QList<MesemProgramDersi> &dersler, int saatSayisi);

    bool tabloMu() const { return tablo_; }
    int satirSayisi() const { return satirSayisi_; }
    // The two lines of a cell, empty for an empty cell, for tests.
    mesem_program::HucreMetni metin(int gun, int saat) const;
    // The tappable widget of a cell (table) or hour row (day cards).
    QWidget *hucre(int gun, int saat) const;
    QWidget *gunKarti(int gun) const;
    bool acik(int gun) const { return acik_.value(gun, false); }
    void setAcik(int gun, bool acik);

protected:
    void resizeEvent(QResizeEvent *olay) override;

private:
    void kur();
    QWidget *tablo();
    QWidget *liste();

    bool siniflar_;
    Dokunus dokununca_;
    QList<int> gunler_;
    mesem_program::Hucreler hucreler_;
    int satirSayisi_ = 0;
    bool tablo_ = true;
    // The day cards' open state, kept across rebuilds.
    QHash<int, bool> acik_;
    QVBoxLayout *duzen_;
    QWidget *icerik_ = nullptr;
};

// What the teacher's and the class's week editors share: a draft of one
// week with its unsaved and saving flags, the head line that marks it
// " · kaydedilmedi" with "Vazgeç" and "Kaydet", the help text, the grid, the
// save that takes the whole programme back, and the leave question. A save
// replaces the whole week on the service: it first finds out whether a
// colleague changed that week since the draft was built, and asks.
class HaftaDuzenleyici : public QWidget, public KapanisSorusu
{
    Q_OBJECT
public:
    // The programme as the service gave it back: after a save, or when the
    // user took the service's copy in place of the draft.
    using Kaydedildi = std::function<void(MesemProgrami)>;
    using DegistiBildir = std::function<void(bool)>;

    // A newer programme from the tab: the draft follows it unless unsaved.
    void programAyarla(const MesemProgrami &program);
    QCoro::Task<> kaydet();
    void vazgec();
    void degistiYap(bool degisti);

    bool kaydedilmemisVar() const override { return degisti_; }
    QCoro::Task<bool> kapanabilir() override;

    const MesemProgrami &program() const { return program_; }
    bool degisti() const { return degisti_; }
    bool kaydediliyor() const { return kaydediliyor_; }
    QString durumSatiri() const;
    MesemHaftaCizelgesi *cizelge() const { return cizelge_; }
    QPushButton *kaydetDugmesi() const;
    QPushButton *vazgecDugmesi() const { return vazgec_; }

protected:
    // `ustSatir`, when given, stands first; `siniflar` as for the grid;
    // `kayitAdi` names the week in the question a colleague's change brings.
    HaftaDuzenleyici(MesemProgrami program, const QString &ad, double adAgirligi, const QString &yardim, bool siniflar,
                     QWidget *ustSatir, QString kayitAdi, Kaydedildi kaydedildi, DegistiBildir degistiBildir,
                     QWidget *ebeveyn);

    // Builds the draft from `program_`; the week as it stands there is what
    // the next save compares the service's copy with.
    void programdanKur();

    // Redraws the head line and the grid from the draft.
    void guncelle();

    // The subclass's draft.
    virtual void taslakKur() = 0;
    virtual int hucreSayisi() const = 0;
    virtual QList<MesemProgramDersi> taslakDersleri() const = 0;
    virtual QCoro::Task<> hucreDuzenle(int gun, int saat) = 0;
    // The save's path and body; none, after saying why, when nothing may
    // be sent.
    virtual std::optional<std::pair<QString, Json>> kayitIstegi() = 0;
    virtual QString kaydedildiMetni() const = 0;
    // What of a programme the save writes over (mesem_program::ogretmenOzu,
    // sinifOzu).
    virtual Json kayitOzu(const MesemProgrami &program) const = 0;

    MesemProgrami program_;

private:
    Kaydedildi kaydedildi_;
    DegistiBildir degistiBildir_;
    ButunKayit haftaKaydi_;
    bool degisti_ = false;
    bool kaydediliyor_ = false;
    // Counts the draft's changes: a save knows whether any came after it
    // was sent.
    quint64 duzenleme_ = 0;
    QLabel *durum_;
    QPushButton *vazgec_;
    MesgulDugme *kaydet_;
    MesemHaftaCizelgesi *cizelge_;
};
