#pragma once

// A hand pressing on and on: digits typed at its pace, an arrow pressed to
// go back several days, a button pressed again and again.

#include <QElapsedTimer>
#include <QList>
#include <QPoint>
#include <QString>

#include <utility>

class NumaraPaneli;
class QPushButton;
class QWidget;
class RakamTuslari;

// The window's rules for presses, for a test class of screens pressed by
// hand (each test calls it first): a hand waits for what it aims at to
// settle, and a settling time shorter than a hand's keeps the screens shown
// afresh in every test quick to aim at. A test of the settling itself sets
// `PencereDuzeni::yerlesmeSuresi` back to `olaganYerlesmeSuresi`.
void elleBasmaKur();
// The settling time as a hand's again, after each such test.
void elleBasmaBitti();

// `ms` of a hand's time (a pause between two presses, the pace of typing),
// stretched as the window's rules are in a run that stretches them
// (`KAVROLA_EL_OLCEGI`): against them the hand keeps its pace, and the
// program is that much faster. The helpers below that take a hand's pace
// stretch it themselves.
int elMs(int ms);

// Presses the places (a widget and a point of it) one after another through
// their window, the first aimed: each press `araMs` after the one before, in
// the events' time as in the program's; what a press started runs meanwhile.
void elleBas(const QList<std::pair<QWidget *, QPoint>> &yerler, int araMs);
// Presses a point of `w` `kez` times so, every other press `kayma` away (a
// shaky hand).
void elleBas(QWidget *w, QPoint yer, int kez, int araMs, QPoint kayma = {});
// Types the digits on the keys of a keypad so.
void elleYaz(RakamTuslari *tuslar, const QString &rakamlar, int araMs);

// A hand's clock: from its start the mouse events carry the wall clock's
// time, so that the window judges each press by the pace it really came at,
// whatever happened in between (typing, waiting on a loaded machine).
class ElSaati
{
public:
    // A clock whose first press pairs with no earlier one.
    ElSaati();
    // A clock that goes on from the release just made (by `elleBas`, say).
    static ElSaati surdur();
    // The next mouse event comes now.
    void simdi() const;

private:
    explicit ElSaati(ulong taban);

    QElapsedTimer saat_;
    ulong taban_;
};

// The hand comes to rest on `yer` of `pencere` (a window), from beside it,
// on its clock.
void elleDinlen(QWidget *pencere, QPoint yer, const ElSaati &el);
// One press there, made now on the hand's clock; the events' clock moved on
// by `ileri` as a test moved the window's (`PencereDuzeni::saatiIlerlet`).
void saatleBas(QWidget *pencere, QPoint yer, const ElSaati &el, qint64 ileri = 0);

// Turns the wheel over `w` by `centik` notches, upwards when positive, one
// notch an event, as a mouse wheel does. The toolkit passes a wheel made by
// a test to no parent, as it does a real one: `w` is the view that takes it.
void elleTekerCevir(QWidget *w, int centik);

// Opens the number pad with its "Numara ile" button; none when it does not
// open.
NumaraPaneli *panoyuElleAc(QPushButton *numaraIle);
// Presses a button of the student card the pad shows, aimed.
void panoDugmesineBas(NumaraPaneli *pano, const QString &ad);
