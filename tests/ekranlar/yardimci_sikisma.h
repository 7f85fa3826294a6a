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

} // namespace sikisma
