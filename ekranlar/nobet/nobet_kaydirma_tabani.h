#pragma once

// The foot of a scrolling page stays where the view has it. A row removed
// near the page's end, or a part that went away below the view, would make
// the page shorter than the view's foot: the view would have to scroll back
// and every row above would slide down under the pointer. Instead the page
// keeps blank room at its foot for as long as the view shows it; as the user
// scrolls up the room goes.

#include <QObject>
#include <QPointer>

class QScrollArea;

class KaydirmaTabani : public QObject
{
public:
    explicit KaydirmaTabani(QScrollArea *alan);

    // Before a change that may make the page shorter: the page in the area
    // reaches down to the view's foot at least, the view scrolled to `deger`
    // (its present place when not given). A page put in the area after the
    // change takes the same call with the place the view had.
    void tut();
    void tut(int deger);
    // A page of other content (another period): no room is kept.
    void birak();

private:
    void kaydirildi(int deger);

    QPointer<QScrollArea> alan_;
    int taban_ = 0;
};
