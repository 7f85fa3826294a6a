#pragma once

// While the pointer rests, a press acts only on what lay under it then.
//
// The pointer rests when it has not moved more than a tremble since it came
// to rest, or since the user's own input was last handled there. What lay
// under it then, window by window, is noted: the control, where it stood,
// what tells it from its neighbours (its kind, texts, row and record), the
// list entry or the painted entry under the pointer. A press from the
// resting pointer acts only on that: the same control, an equal one built
// for the same record in the same place, the same entry. What the program (a
// refresh, an answer, a colleague's change) put there instead, or the same
// control come to stand for another record or another state of it, takes
// nothing, and looks washed out at once and for as long as the pointer rests,
// however long that is: the user looked away, and a press meant for what
// stood there must not reach another record. A window that opens over the
// resting pointer is no such change: the user sees it come, and it takes
// presses once it has stood a while.

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class NisanGolgeleri;
class QWindow;

class Dinlenme : public QObject
{
public:
    // How far a resting pointer may tremble (logical pixels).
    static constexpr int mesafe = 3;

    // What the rest needs of the window's rules.
    struct Kurallar
    {
        // The user's own input is being handled: what lies under the
        // pointer now is what the user brought.
        std::function<bool()> girdiIsleniyor;
        // `w` follows what the user types.
        std::function<bool(const QWidget *)> girdiyle;
        // Until when a press on `w` at a point made now takes nothing, or -1.
        std::function<qint64(const QWidget *, QPointF)> engel;
        std::function<qint64()> simdi;
    };

    Dinlenme(NisanGolgeleri &golgeler, Kurallar kurallar, QObject *ebeveyn);

    // The pointer moved to `yer` at `zaman`, over `pencere`: a rest begins
    // unless it only trembled.
    void imlecGeldi(QPointF yer, qint64 zaman, QWindow *pencere);
    // Notes what lies under the resting pointer now, in each window there:
    // what a press that comes without the pointer moving is meant for. After
    // the user's press, the control it took (`basilan`, where it stood then)
    // is meant too: it may be hidden or moved while the work it started runs
    // ("Kaydet" while it saves), and back in its place it is the same.
    void tut(QWidget *basilan = nullptr, QRect basilanAlani = {});
    // A press on `w` at `yer` comes from a pointer that rested there since
    // before the program changed what lies under it.
    bool degisti(const QWidget *w, QPointF yer) const;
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
        QPointer<QWidget> denetim;
        QRect alan;
        QString imza;
        // The record the control acts on, in the state it showed.
        QString kayit;
        // In a list view: the entry under the pointer, and what its row
        // shows (a list reset anew has other entries for the same rows).
        QPersistentModelIndex oge;
        QString ogeMetni;
        // In a widget that paints its entries: the one under the pointer.
        std::optional<QString> boyali;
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
    Kurallar kurallar_;
    QPointF yer_;
    qint64 basi_ = 0;
    QList<Dinlenen> dinlenenler_;
    bool denetimBekliyor_ = false;
};
