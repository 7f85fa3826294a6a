#pragma once

// A press the program will not take is shown before it is made: the control
// under the pointer that came there after the user aimed looks washed out,
// as a browser dims a prompt that just appeared, until it can be pressed. A
// shade for an aiming time goes by itself; one over what moved in under a
// resting pointer stays until the pointer moves. Shades take no press and
// no part in what the window's rules watch, and one that stands as it
// should is left alone: a program at rest redraws nothing.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>

class QWidget;

class NisanGolgeleri
{
public:
    NisanGolgeleri() = default;
    NisanGolgeleri(const NisanGolgeleri &) = delete;
    NisanGolgeleri &operator=(const NisanGolgeleri &) = delete;
    // The shades still shown go with the rules that made them.
    ~NisanGolgeleri();

    // Shades `denetim` (or the part `parca` of it, such as a list view's
    // row) for `kalan` ms; from `imlecKipirdayincaya` on, until the pointer
    // moves (`dinlenmeyiBitir`).
    void golgele(QWidget *denetim, qint64 kalan, QRect parca = {});
    // The shades that stay while the pointer rests are looked at again:
    // those shaded anew before `dinlenmeyiBitir` stay as they stand, the
    // others go.
    void dinlenmeyiYenile();
    void dinlenmeyiBitir();
    // The shades that stay while the pointer rests go.
    void dinlenmeGolgeleriniKaldir();
    bool golgeMi(const QObject *w) const { return golgeler_.contains(w); }

private:
    // Each shade's note that it went, taken back when the shades go first.
    QObject izleyici_;
    QSet<const QObject *> golgeler_;
    QList<QPointer<QWidget>> dinlenmeGolgeleri_;
    // Of those, the ones shaded again since `dinlenmeyiYenile`.
    QList<QPointer<QWidget>> kalanlar_;
    bool yenileniyor_ = false;
};
