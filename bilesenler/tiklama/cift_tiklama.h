#pragma once

// The two presses of a double click are one click on buttons, toggles and
// rows that act as buttons, by a hand's measures rather than the toolkit's:
// within 650 ms and 10 px, anywhere on the same button, and a shaky slide
// onto the same button of the next row within 20 px. A character typed
// between the two makes them two clicks (the next number, then its button);
// keys meant for repeated presses take every press; fields and lists make
// of a double click what they do. The second press is dropped as well when
// what lies under it is no longer what took the first (a row that closed
// up, a page that opened) or that went busy since, whose click would reach
// the row around it. A dropped press counts as the latest press, so four
// quick presses are still one click.

#include <QPersistentModelIndex>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QMouseEvent;

class CiftTiklama
{
public:
    // Whether a press (its event time in ms and place on the screen) is the
    // second of a double click whose first press is given.
    static bool ciftTiklamada(quint64 ilkZaman, QPointF ilkYer, quint64 zaman, QPointF yer);

    // The press on `w` is the second of a double click whose first press
    // was let through.
    bool ikinciBasma(QWidget *w, const QMouseEvent *olay) const;
    // A press on `w` was let through, handled at `islendi` (on the rules'
    // clock).
    void kaydet(QWidget *w, const QMouseEvent *olay, qint64 islendi);
    // A press was dropped: the next one is measured from it.
    void yutuldu(QWidget *w, const QMouseEvent *olay, qint64 islendi);
    // A character was typed: the next press is a click of its own.
    void unut() { var_ = false; }
    // `w` went busy or away: if it took the latest press, what that press
    // started is under way.
    void hedefDegisti(const QWidget *w);

    bool var() const { return var_; }
    quint64 zaman() const { return zaman_; }
    QPointF yer() const { return yer_; }
    qint64 islendi() const { return islendi_; }
    QWidget *hedef() const { return hedef_; }
    QRect alan() const { return alan_; }

private:
    bool var_ = false;
    quint64 zaman_ = 0;
    // When it was handled, on the rules' clock.
    qint64 islendi_ = 0;
    QPointF yer_;
    Qt::MouseButton dugme_ = Qt::NoButton;
    QPointer<QWidget> hedef_;
    QRect alan_;
    QPersistentModelIndex oge_;
    // Where the key meant for repeated presses that took it stood: a screen
    // may rebuild the key in place after each press.
    QRect tekrarAlani_;
    // The button it reached, by kind and text: its twin next to it is
    // pressed by a shaky second press too.
    QString ikiz_;
    // It went busy or away since.
    bool degisti_ = false;
};
