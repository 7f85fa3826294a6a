#pragma once

#include <QObject>

// Drop-down lists and number fields change their value under the mouse
// wheel only while they have the keyboard focus. Without it the wheel passes
// on to what lies under them (the page scrolls), so scrolling over a form
// never changes a choice that nobody looked at; nor does the wheel give them
// the focus. One rule for the whole application, on top of every screen.
class TekerlekKurali : public QObject
{
    Q_OBJECT
public:
    // Puts the rule on the running application; once.
    static void kur();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    explicit TekerlekKurali(QObject *ebeveyn) : QObject(ebeveyn) {}
};
