#pragma once

// The keyboard given back to the window beneath when a dialog, a question or
// a menu over it closes, whichever screen opened it and however it closed
// (a button, Escape, a click beside a menu). Nothing hands the keyboard back
// by itself: without this F5 and a screen's shortcuts would wait for a click
// into the window. One filter on the application, for every window: the
// window the closed one lay over (the main window, or a form under a closed
// question) takes the keyboard again, unless another dialog is open (it
// keeps the keyboard, or takes it back when no window has it) or another
// window of the program took it meanwhile. The focus goes back to the
// control that had it when the closed window opened, or to the nearest of
// its ancestors that still shows (the screen, when a rebuild took the
// control away), unless it already rests on a shown control.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

class KlavyeDonusu : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on the running application, once.
    static void kur();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    // Where the keyboard was when a window opened over another one.
    struct Onceki
    {
        QPointer<QWidget> alt;
        // The control that had the focus there, then its ancestors up to
        // the window.
        QList<QPointer<QWidget>> odak;
    };

    explicit KlavyeDonusu(QObject *ebeveyn);
    void acildi(QWidget *w);
    void kapandi(QWidget *w);
    void geriVer();

    QHash<const QWidget *, Onceki> acik_;
    // The latest window that closed this turn of the event loop: what it
    // covered takes the keyboard once what its closing led to has run.
    Onceki donulecek_;
    bool bekliyor_ = false;
};
