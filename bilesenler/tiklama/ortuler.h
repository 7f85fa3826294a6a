#pragma once

// What a window covers. A question, a sheet, a menu or a chooser that opens
// over the program's windows hides what lies beneath it: what the user saw
// there is what it showed as the window opened, whatever a refresh or a
// colleague's change brings behind it meanwhile. Each such window notes, as
// it opens (and where it grows), what lies under itself in the windows
// beneath: the control, the list entry and the painted entry at every place.
// The rest of the pointer takes what the user saw of a covered place from
// that note, so that a press after the window closed, however it closed,
// is judged against what the user saw before it opened. A note is kept
// while its window stands and, once it went, until the pointer moves;
// for the aiming time after that, what changed under it counts as
// uncovered when the window went.

#include "bilesenler/tiklama/gorulen.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QRegion>

class QWidget;

class Ortuler
{
public:
    // `ortu`, a window, shows or grows at `zaman`: what lies beneath it where
    // nothing was noted yet is noted.
    void acildi(QWidget *ortu, qint64 zaman);
    // `ortu` went away at `zaman`.
    void kapandi(const QWidget *ortu, qint64 zaman);
    // The pointer moved on: what the windows that went away covered is in
    // sight now.
    void imlecKipirdadi();
    // What the user saw at `yer` (on the screen) of `pencere` when a window
    // that covers it now, or covered it until the pointer last moved,
    // opened; null when none did. `zaman`: when that was.
    const Gorulen *gorulen(const QWidget *pencere, QPoint yer, qint64 *zaman = nullptr) const;
    // When a window that covered `yer` of `w`'s window went away after
    // `sinir`, with something else under `w` there now than when it opened;
    // -1 when none did.
    qint64 acigaCikti(const QWidget *w, QPointF yer, qint64 sinir) const;
    // Forgets what went away before `sinir`.
    void buda(qint64 sinir);

private:
    // What lay at a place of a window beneath: the widget's place on the
    // screen, as much of it as showed.
    struct Parca
    {
        QRect yer;
        Gorulen gorulen;
    };
    // A note taken at once, of the part of a window beneath not noted before.
    struct Katman
    {
        QPointer<QWidget> pencere;
        QRegion bolge;
        QList<Parca> parcalar;
    };
    struct Ortu
    {
        QPointer<const QWidget> ortu;
        qint64 acildi = 0;
        qint64 kapandi = -1;
        // The pointer moved since it went.
        bool goruldu = false;
        QList<Katman> katmanlar;
    };

    // Notes what lies in `alan` of `pencere` beneath.
    static Katman notEt(QWidget *pencere, const QRegion &bolge);
    // What the note of `k` has at `yer`.
    static const Gorulen *bul(const Katman &k, QPoint yer);

    QList<Ortu> ortuler_;
};
