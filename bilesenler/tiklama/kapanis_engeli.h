#pragma once

// The late second press of the double click that closed a window. A press
// within 0.8 s near the press that closed a dialog, a menu or an overlay,
// where the closed window was, is that double click's second (also when the
// window closed a moment after that press, once its work was done); after a
// key closed one, so is any press where it was, for the hand that goes on
// pressing. What the closed window uncovered is no target yet, and the
// press takes nothing. The keep-out belongs to the place and to the windows
// that lay under what closed: a window that came there later never lay
// under it, and its first press acts. A hand that moved on from the closing
// press aims at what it moved to.

#include "bilesenler/tiklama/nisan_izi.h"

#include <QPointF>

class CiftTiklama;
class QWidget;

namespace kapanis_engeli {

// How a window or an overlay that goes away now was closed: by the user
// when the user's own press or key is being handled (`simdiki` is not the
// program's), or when the latest press lay in it a moment ago (a window
// that closes once its work is done), else by the program.
NisanIzi::Kaynak kaynak(const QWidget *kapanan, NisanIzi::Kaynak simdiki, const CiftTiklama &son, qint64 simdi);
// Until when a press at `yer` in `pencere`, made at `basma`, is the late
// second press of the double click, or the click after the key, that closed
// a window there, or -1.
qint64 sonra(const NisanIzi &iz, const CiftTiklama &son, const QWidget *pencere, QPointF yer, qint64 basma);

} // namespace kapanis_engeli
