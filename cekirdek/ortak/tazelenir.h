#pragma once

#include <QObject>
#include <QPointer>
#include <QCoro/QCoroTask>

#include <functional>

class QWindow;

struct TazelenirAyarlari
{
    // False for a screen that ignores the periodic signal.
    bool aralikliTazelenir = true;
    // False while the screen must not be reloaded under the user's hands;
    // empty means always.
    std::function<bool()> tazelenebilir;
};

// The refresh behaviour a screen takes on: on each of the two refresh signals
// it reloads the screen quietly (`tazele`) when the screen is visible, no
// earlier refresh of it is still running and the screen agrees. Signals that
// arrive meanwhile are dropped, not queued; failures of the reload are
// swallowed. The behaviour is a child of the screen and ends with it.
class Tazelenir : public QObject
{
    Q_OBJECT
public:
    using Gorev = std::function<QCoro::Task<>()>;
    using Kosul = std::function<bool()>;

    using Ayarlar = TazelenirAyarlari;

    Tazelenir(QObject *ekran, Kosul gorunur, Gorev tazele, Ayarlar ayarlar = {});

    // For a widget: visible exactly when the widget and all its ancestors
    // are shown, so a hidden section, a page under another page of its stack
    // and a tab that is not shown all count as not visible; so does a screen
    // under a dialog or a popup (`ustuOrtulu`).
    template <typename Ekran>
    static Tazelenir *ekranIcin(Ekran *ekran, Gorev tazele, Ayarlar ayarlar = {})
    {
        return new Tazelenir(
            ekran, [ekran] { return ekran->isVisible() && !ustuOrtulu(ekran->window()->windowHandle()); },
            std::move(tazele), std::move(ayarlar));
    }

    // Whether a dialog or a popup (a menu, a drop-down, a calendar) is open
    // over the window `pencere`: the user is choosing something there, and a
    // screen beneath must not be rebuilt under the choice.
    static bool ustuOrtulu(const QWindow *pencere);

    bool calisiyor() const { return calisiyor_; }
    bool aralikliTazelenir() const { return ayarlar_.aralikliTazelenir; }

    // The guarded run; returns at once without waiting for the reload.
    void calistir();

private:
    void hemen();
    void aralikli();
    static QCoro::Task<> yurut(QPointer<Tazelenir> ben, Gorev gorev);

    Kosul gorunur_;
    Gorev tazele_;
    Ayarlar ayarlar_;
    bool calisiyor_ = false;
};
