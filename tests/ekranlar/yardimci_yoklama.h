#pragma once

// Driving the roll-call screens in tests: the day picker and the number pad.

#include <QDate>
#include <QString>

class NumaraPaneli;
class QPushButton;

// Picks a day in the date picker that is open or about to open.
void gunSec(const QDate &gun);
// The number pad on screen, if any.
NumaraPaneli *acikPano();
// A button of the pad's current student, once the rebuilt row is the only
// one left.
QPushButton *panoDugmesi(NumaraPaneli *pano, const QString &ad);
