#pragma once

// A hand pressing the same place on and on: digits typed twice, an arrow
// pressed to go back several days, a button pressed again and again.

#include <QPoint>

class QWidget;

// Presses a point of `w` `kez` times through its window, aimed first: each
// press `araMs` after the one before, in the events' time as in the
// program's, and every other press `kayma` away (a shaky hand).
void elleBas(QWidget *w, QPoint yer, int kez, int araMs, QPoint kayma = {});
