#pragma once

// A week of MESEM programme entries as a grid of days and lesson hours in
// which every cell can be tapped: a table with the days as columns when it
// fits, else folding day cards. The editors keep one for their whole life
// and hand it their draft after every change.

#include "cekirdek/mesem_program_taslagi.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QVBoxLayout;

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
