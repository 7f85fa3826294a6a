#pragma once

// The keyboard given back to a screen when a window over it closes. A
// dialog, a question or a menu opened over the screen's window takes the
// keyboard; once it closes, nothing hands the keyboard back by itself, and
// the screen's shortcuts and F5 would wait for a click. So the window
// beneath takes it again: a dialog still open over it first (a question
// closed over a form), else the window, with the focus on the screen unless
// it already rests on a shown control of the screen.

#include <QObject>

class QWidget;

class EkranOdagi : public QObject
{
public:
    // Lives as long as the screen.
    explicit EkranOdagi(QWidget *ekran);
    ~EkranOdagi() override;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    // Whether `w`, a window that went away, lay over the screen's window.
    bool ustundeydi(const QWidget *w) const;
    void geriVer();

    QWidget *ekran_;
    bool bekliyor_ = false;
};
