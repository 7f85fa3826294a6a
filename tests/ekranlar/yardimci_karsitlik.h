#pragma once

// Reading from a picture of the window what its buttons show: the fill
// behind a button's text and icon and how far they stand out from it.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;

namespace karsitlik {

// The contrast ratio of two colours (1 to 21), by their relative luminance.
double oran(const QColor &a, const QColor &b);

// What one button shows inside its rounded edge.
struct Olcum
{
    QColor dolgu;          // the colour most of its inside has
    double murekkep = 1;   // the contrast its text and icon reach against the fill
    int murekkepSayisi = 0; // pixels that stand out from the fill at all
};
Olcum olc(const QImage &resim, const QRect &alan);

// The colour an icon is drawn in (its most frequent opaque pixel); invalid
// for an empty icon.
QColor ikonRengi(const QAbstractButton *d);

// Looks at every visible button and label of the window as it is drawn now,
// scrolling each into view first, and gives one line per one that fails: a
// button's text or icon under 3:1 against its own fill, an icon-only button
// with nothing to see, or a label's text under 3:1 against what lies behind
// it or not showing at all; a check box's or radio button's indicator under
// 3:1 against what surrounds it; a list's or table's cell text under 3:1
// against the cell; a card, seat or badge of the program's own that paints
// itself, or a timetable grid's card, whose drawing stays under 3:1 against
// its fill; a text field's selected text under 3:1 against the selection.
// `yer` names the screen in the lines. Without `kaydir` only what the window
// shows now is looked at: a school of real size repeats the same rows
// hundreds of times further down.
QStringList denetle(QWidget *pencere, const QString &yer, bool kaydir = true);

// Saves a picture of the window when KAVROLA_EKRAN_GORUNTULERI names a
// folder, as `ad`.png, for looking at what a test drove.
void kaydet(QWidget *pencere, const QString &ad);

} // namespace karsitlik
