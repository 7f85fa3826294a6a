#pragma once

// The parts of an exam session's page that the session screen shows each
// new state of the session in, in place: the header with the time, the
// counts, the legend and the actions; the notices under the plan; and the
// frame that stands the room list and plan over the notices. A selection,
// a swap's answer or a refresh changes their texts and states and moves
// nothing the user may be aiming at.

#include "cekirdek/kelebek/kelebek_sinav_durumu.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class NobetSaatiYukleniyor;
class PlanDuzeni;
class QLabel;
class QPushButton;
class QScrollArea;

// The day and time with the counts and the gender rule, the legend of the
// exam types, and the actions; for a past session the notice that it can no
// longer be changed stands in place of the actions.
class SinavBasligi : public QWidget
{
    Q_OBJECT
public:
    struct Eylemler
    {
        std::function<void()> yerlestir;
        std::function<void()> gozetmenAta;
        std::function<void()> yayinla;
    };

    SinavBasligi(bool gecmis, Eylemler eylemler, QWidget *ebeveyn = nullptr);

    bool gecmis() const { return gecmis_; }
    void goster(const KelebekSinav &sinav, const QList<KelebekSinavTuru> &turler, bool duzenlenebilir, bool mesgul);

private:
    bool gecmis_;
    QLabel *zaman_;
    QLabel *ozet_;
    QLabel *kural_;
    QWidget *gosterge_;
    QStringList turAdlari_;
    QPushButton *yerlestir_ = nullptr;
    QPushButton *gozetmenAta_ = nullptr;
    QPushButton *yayinla_ = nullptr;
    NobetSaatiYukleniyor *halka_ = nullptr;
};

// The room list and plan (the body) above the notices. Every notice is
// read in full: the strip takes the height they need, and the plan, which
// scrolls, takes what is left, never more than it needs. The room the
// notices take is kept: a notice that goes leaves its room, so the plan
// keeps its size and nothing moves under the pointer; one that comes takes
// the room left free below the strip first. What stays free below is where
// a notification shows.
class PlanVeUyarilar : public QWidget
{
    Q_OBJECT
public:
    explicit PlanVeUyarilar(QWidget *ebeveyn = nullptr);

    // Puts `govde` in place of the body shown; `dogal` gives the height it
    // needs at a width.
    void govdeKoy(QWidget *govde, std::function<int(int)> dogal);
    // The session's notices, in place of those shown when they differ.
    void uyarilariGoster(const KelebekSinav &sinav);

private:
    PlanDuzeni *duzen_;
    // What the notices shown say, to tell whether new ones differ.
    QStringList uyariAnahtari_;
};
