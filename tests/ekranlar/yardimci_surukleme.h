#pragma once

// A drag that a busy program begins late: the window system's drag loop,
// begun after the hand let go, and the hand's events handed over behind
// what the program has still to handle.

#include <QEvent>
#include <QObject>
#include <QPoint>

#include <functional>

class QDrag;
class QMimeData;
class QWidget;
class QWindow;

// Lets go of a drag over a point of the window, as the toolkit hands the
// drop over to what stands there.
Qt::DropAction pencereyeBirak(QWidget *pencere, QPoint birakma, const QMimeData *veri);

// The window system's drag loop when it begins after the hand has let go (a
// busy program handled the move that starts it late): it follows the
// button as it is now, as Windows' own loop does, so the hand's next press
// and release end it there. The hand's events it takes on the way reach no
// widget. It stands in for `yurutucu`, a screen's way of carrying a drag,
// while it lives.
class GecBaslayanDongu : public QObject
{
public:
    using Yurutucu = std::function<Qt::DropAction(QDrag &)>;

    // `birakma`: where the hand holds the button when the loop begins, and
    // lets go (a point of `pencere`).
    GecBaslayanDongu(Yurutucu &yurutucu, QWidget *pencere, QPoint birakma);
    ~GecBaslayanDongu() override;

    bool eventFilter(QObject *, QEvent *olay) override;

private:
    Yurutucu &yurutucu_;
    Yurutucu eski_;
    QWidget *pencere_;
    QPoint birakma_;
};

// Hands a mouse event the hand made at `zaman` (on its clock) to the window
// later, behind whatever the program has still to handle, as the window
// system hands a busy program what piled up meanwhile. The event is made
// only then: mouse events made ahead share their point with the next one.
void gecTeslimEt(QWindow *pencere, QEvent::Type tur, QPoint yer, ulong zaman);

// A hand drags from `kaynak` over to `hedef` and lets go, and presses
// `basilan` 80 ms later, while the program, stuck from the press on for
// 0.4 s, handles the move that starts the drag only after all that
// (points of `pencere`). The window system's drag, if it begins then,
// takes the hand's next press and release for its own. The press on
// `basilan` is let go of at the end.
void gecSurukleVeBas(GecBaslayanDongu::Yurutucu &yurutucu, QWidget *pencere, QPoint kaynak, QPoint hedef,
                     QPoint basilan);
