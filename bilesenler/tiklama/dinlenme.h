#pragma once

// While the pointer rests, a press acts only on what the user saw under it.
//
// The pointer rests when it has not moved more than a tremble since it came
// to rest. What lay under it then, window by window, is noted
// (`Gorulen`): the control, where it stood, what tells it from its
// neighbours, the list entry or the painted entry under the pointer. Of a
// place a window covered (a question, a sheet, a menu), what the user saw is
// what lay there as that window opened (`Ortuler`). The user's own press,
// drag or turn of the wheel is looked at as it is made: what lies under the
// pointer after it is what the user sees. A key is not: what a key asks for
// (a refresh, a window closed) brings what it brings as any change does.
// A press from the resting pointer acts only on what the user saw: the same
// control, an equal one built for the same record in the same place, the
// same entry, at once. What the program (a refresh, an answer, a
// colleague's change) put there instead, or the same control come to stand
// for another record or another state of it, takes nothing, and looks washed
// out at once and for as long as the pointer rests, however long that is:
// the user looked away, and a press meant for what stood there must not
// reach another record. A window that opens over the resting pointer is no
// such change: the user sees it come, and it takes presses once it has stood
// a while.

#include "bilesenler/tiklama/gorulen.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <functional>

class NisanGolgeleri;
class Ortuler;
class QWindow;

class Dinlenme : public QObject
{
public:
    // How far a resting pointer may tremble (logical pixels).
    static constexpr int mesafe = 3;

    // What the rest needs of the window's rules.
    struct Kurallar
    {
        // The user's own pointer input is being handled: what lies under
        // the pointer now is what the user brought.
        std::function<bool()> girdiIsleniyor;
        // `w` follows what the user types.
        std::function<bool(const QWidget *)> girdiyle;
        // Until when a press on `w` at a point made now takes nothing, or -1.
        std::function<qint64(const QWidget *, QPointF)> engel;
        std::function<qint64()> simdi;
    };

    Dinlenme(NisanGolgeleri &golgeler, const Ortuler &ortuler, Kurallar kurallar, QObject *ebeveyn);

    // The pointer moved to `yer` at `zaman`, over `pencere`: a rest begins
    // unless it only trembled.
    void imlecGeldi(QPointF yer, qint64 zaman, QWindow *pencere);
    // Notes what lies under the resting pointer now, in each window there:
    // what a press that comes without the pointer moving is meant for. After
    // the user's press, the control it took (`basilan`, where it stood then)
    // is meant too: it may be hidden or moved while the work it started runs
    // ("Kaydet" while it saves), and back in its place it is the same.
    void tut(QWidget *basilan = nullptr, QRect basilanAlani = {});
    // What a press on `w` at `yer` finds against what the user saw there
    // from the resting pointer: nothing to judge it by (the pointer moved, or
    // the user's own pointer input is being handled), the same, or another
    // thing. `goruldu`: since when (on the rules' clock) the user saw it.
    enum class Hukum : quint8 { yok, ayni, baska };
    Hukum bak(const QWidget *w, QPointF yer, qint64 *goruldu = nullptr) const;
    bool degisti(const QWidget *w, QPointF yer) const { return bak(w, yer) == Hukum::baska; }
    // After a change of the program's: shades what moved in under the
    // resting pointer once the change has settled.
    void denetle();
    // What `w` paints in `bolge` now stands for other entries, by the
    // program's doing.
    void icerikDegisti(QWidget *w, const QRegion &bolge);
    // The pointer left the program's windows.
    void imlecGitti();

    bool var() const { return !dinlenenler_.isEmpty(); }
    QPointF yer() const { return yer_; }
    qint64 basi() const { return basi_; }
    // `yer` is where the pointer rests, give or take a tremble.
    bool burada(QPointF yer) const;

protected:
    void customEvent(QEvent *olay) override;

private:
    struct Dinlenen
    {
        QPointer<QWidget> pencere;
        Gorulen gorulen;
        // When the user saw it, on the rules' clock.
        qint64 zaman = 0;
        // The control the user's press took there, and where it stood then.
        QPointer<QWidget> basilan;
        QRect basilanAlani;
        // A painted part under it has stood for another entry since.
        bool bozuldu = false;
        // The window opened over the pointer after it came to rest.
        bool sonradan = false;
    };

    Dinlenen dinlenen(QWidget *pencere);
    // Shades what came under the resting pointer.
    void golgele();

    NisanGolgeleri &golgeler_;
    const Ortuler &ortuler_;
    Kurallar kurallar_;
    QPointF yer_;
    qint64 basi_ = 0;
    QList<Dinlenen> dinlenenler_;
    bool denetimBekliyor_ = false;
};
