#pragma once

// How the program's windows behave towards the pointer and their content.
// One filter on the application, for every screen and dialog:
// - a control that is hidden or disabled while it holds the keyboard focus
//   (its window's focus, also while a dialog or a menu has the keyboard)
//   does not hand the focus along the tab order, which would scroll a page
//   to whatever comes next; the focus goes to its nearest shown ancestor and
//   returns to it once it is enabled again;
// - a click that comes within a double-click's time after a dialog or a
//   menu closed is dropped, so the second click of a double click does not
//   reach the row that was beneath the dialog;
// - the second press of a double click, where the pointer has not moved, is
//   dropped when what lies under the pointer is no longer the control that
//   took the first press (a row that closed up, a page that opened) or that
//   control went busy since, whose click would reach the row around it;
// - menus and other popups open inside the program's window, below or above
//   the control that opened them;
// - a dialog grows upwards when what appears in it needs more height than
//   it has, up to the height of the screen, so that its buttons stay where
//   they were.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <chrono>
#include <optional>

class QMouseEvent;
class QScrollBar;
class QWindow;

namespace ortak {

// The widget keeps its room in the layout while hidden (or, with `koru`
// false, gives it up again), so that the controls around it stay where they
// are when it comes and goes.
void yeriniKoru(QWidget *w, bool koru = true);

// A key meant for repeated presses (a digit of a number pad, a stepper's
// arrow): each press of a double click is a press of its own. Every other
// button takes the two presses of a double click as one click.
void tekrarBasilir(QWidget *w);
bool tekrarBasilirMi(const QWidget *w);

} // namespace ortak

class PencereDuzeni : public QObject
{
    Q_OBJECT
public:
    // How long clicks are dropped after a dialog or menu closed; the
    // platform's double-click interval when unset.
    static std::optional<std::chrono::milliseconds> yutmaSuresi;

    // Installs the filter on the running application, once.
    static void kur();

    // The control that took the latest press that was let through, while
    // it exists, and where it stood then on the screen (kept after it is
    // gone: a rebuilt row puts its successor in the same place).
    static QWidget *sonBasilan();
    static QRect sonBasilanYer();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    explicit PencereDuzeni(QObject *ebeveyn);

    void gizlendi(QWidget *w);
    static bool acikPencere(const QWidget *w);
    // Grows the dialog, which was `onceki` high before, to what its content
    // asks for.
    void buyut(QWidget *pencere, int onceki);
    void odakGidiyor(QWidget *w);
    // The focus of a window moved on: it is a hand-off when the control that
    // had it was disabled.
    void odakTasindi(QWindow *pencere, QObject *yeni);
    void pencereyiIzle(QWidget *w);
    void etkinlikDegisti(QWidget *w);
    bool tiklamaYutulur(QWidget *w, const QMouseEvent *olay);
    bool yerindeDegil(QWidget *w, const QMouseEvent *olay) const;
    void basmayiKaydet(QWidget *w, const QMouseEvent *olay);
    // Moves a popup that is about to show, or was moved, into the window.
    void icineAl(QWidget *acilir);

    QElapsedTimer kapanis_;
    bool basmaYutuldu_ = false;
    // The event last decided on: a press that nobody took travels on to the
    // parents, and each of them must get the same answer.
    struct Olay
    {
        int tur = 0;
        quint64 zaman = 0;
        QPointF yer;
        bool yut = false;
    } sonOlay_;
    // The latest press let through: where it was, what took it and how that
    // stood then.
    struct Basma
    {
        bool var = false;
        quint64 zaman = 0;
        QPointF yer;
        Qt::MouseButton dugme = Qt::NoButton;
        QPointer<QWidget> hedef;
        QRect alan;
        QPersistentModelIndex oge;
        // It went busy or away since: what it started is under way.
        bool degisti = false;
    } basma_;
    bool yerlestiriliyor_ = false;
    // The disabled control that had the focus, where the focus waits for it
    // and the scroll positions its ancestors had.
    QPointer<QWidget> bekleyen_;
    QPointer<QWidget> odakYeri_;
    QList<std::pair<QPointer<QScrollBar>, int>> konumlar_;
    // Each window's focus as it was last reported: a window that is not
    // active moves its focus without a focus event.
    QList<std::pair<QPointer<QWindow>, QPointer<QWidget>>> odaklar_;
};
