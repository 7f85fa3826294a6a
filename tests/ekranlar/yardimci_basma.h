#pragma once

// A hand pressing on and on: digits typed at its pace, an arrow pressed to
// go back several days, a button pressed again and again.

#include <QList>
#include <QPoint>
#include <QString>

#include <utility>

class QWidget;
class RakamTuslari;

// Presses the places (a widget and a point of it) one after another through
// their window, the first aimed: each press `araMs` after the one before, in
// the events' time as in the program's; what a press started runs meanwhile.
void elleBas(const QList<std::pair<QWidget *, QPoint>> &yerler, int araMs);
// Presses a point of `w` `kez` times so, every other press `kayma` away (a
// shaky hand).
void elleBas(QWidget *w, QPoint yer, int kez, int araMs, QPoint kayma = {});
// Types the digits on the keys of a keypad so.
void elleYaz(RakamTuslari *tuslar, const QString &rakamlar, int araMs);
