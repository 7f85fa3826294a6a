#pragma once

// A drag the hand begins with the mouse, handed to the window system only
// once the events the hand made before it have been handled.
//
// The window system's drag follows the button as it is when the drag
// begins. A busy program handles the move that starts a drag late, maybe
// after the hand let go over the target and went on to press another
// control; begun then, the drag would take that press and its release for
// its own and drop there, on a target nobody chose. So the drag begins one
// turn of the event loop after the move asked for it, and a release handled
// before then ends it: that release is the drop, where the hand let go.

#include <QPoint>

#include <functional>

class QMimeData;
class QObject;
class QWidget;

class ElSuruklemesi
{
public:
    // `sahip` holds this as a member: what it asked for ends with it.
    // `basla` hands the drag to the window system; `birak` ends a drag the
    // hand let go of before it began, at that point of the screen.
    ElSuruklemesi(QObject *sahip, std::function<void()> basla, std::function<void(QPoint genel)> birak);

    // The hand's move began a drag.
    void iste();
    // The button was let go at `genel`: true when it ended a drag asked for
    // and not begun (`birak` ran), so that the release is no tap.
    bool birakildi(QPoint genel);
    // The drag asked for is not to begin (the control stands for something
    // else now).
    void vazgec() { istendi_ = false; }

private:
    QObject *sahip_;
    std::function<void()> basla_;
    std::function<void(QPoint)> birak_;
    bool istendi_ = false;
};

namespace el_suruklemesi {

// What a drop at a point of the screen goes to, for a drag begun on
// `kaynak`: what stands there in its window, else in whichever window is
// there; none where nothing is, or where a dialog blocks the window.
QWidget *altindaki(QWidget *kaynak, QPoint genel);
// Hands `veri` dropped at `genel` over as the window system does: to the
// first widget from `alt` outwards that takes it.
void teslimEt(QWidget *alt, QPoint genel, const QMimeData *veri);

} // namespace el_suruklemesi
