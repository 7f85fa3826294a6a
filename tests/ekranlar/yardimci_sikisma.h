#pragma once

// Finding what a screen draws lower than it can be drawn: rows crushed
// together, a field shown as a strip, text cut through the middle.

#include <QString>
#include <QStringList>

class QWidget;

namespace sikisma {

// One line per visible widget of the window that is lower than its least
// height (its minimum size, else its layout's or its own minimum size hint),
// or, for a label that wraps, lower than its text needs at its width. The
// line names `yer`, the widget and the nearest ancestors with a name, so a
// test can tell one screen's part from another. Panes a splitter folds away
// and widgets that ask to be ignored are left out.
QStringList denetle(QWidget *pencere, const QString &yer);

// Until the window's parts stop moving: what a screen added shows, and is
// laid out, on later turns of the event loop, which a busy machine may not
// have reached yet when a wait by the clock is over. Call it before
// measuring, so a loaded machine measures what a quiet one does.
void durulsun(QWidget *pencere);

} // namespace sikisma
