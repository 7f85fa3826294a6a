#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QWindow;
class TazelemeSurucusu;

// The two process-wide refresh signals. `hemen` asks every screen that takes
// part to reload now; `aralikli` comes every `aralik` while the program is
// shown. Only `simdi`, `iste` and the driver raise them. `istendi` comes
// just before `hemen` when the user asked (F5, the sidebar's button), for a
// screen that reloads otherwise then than on a return to the program.
class Tazeleme : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds aralik{30};

    // The object that carries the signals (for connecting to them).
    static Tazeleme &sinyaller();
    // Raises the immediate signal.
    static void simdi();
    // The user's refresh: `istendi`, then the immediate signal. `yenilendi`
    // runs once the screen has reloaded: at once, unless a listener of
    // `istendi` took it over with `ustlen` because it asks first.
    static void iste(std::function<void()> yenilendi = {});
    // For a listener of `istendi`: the follow-up of the request under way,
    // now the listener's to run when (and only if) it reloads; empty when
    // there is none.
    static std::function<void()> ustlen();

Q_SIGNALS:
    void hemen();
    void aralikli();
    void istendi();

private:
    Tazeleme() = default;
    friend class TazelemeSurucusu;
};

// The one driver of the refresh signals: a periodic tick counted from its
// creation, dropped while the program is hidden, and an immediate refresh
// when the program is resumed at least 10 s after the last such refresh.
class TazelemeSurucusu : public QObject
{
    Q_OBJECT
public:
    using Saat = std::function<QDateTime()>;

    explicit TazelemeSurucusu(QObject *ebeveyn = nullptr,
                              std::chrono::milliseconds aralik = Tazeleme::aralik,
                              Saat saat = &QDateTime::currentDateTimeUtc);

    // Follows the application's and a window's state: a return to the
    // program (activation after it lost the focus) is a resume, minimising
    // or hiding the window a hide, showing it again a show.
    void pencereyiIzle(QWindow *pencere);

    // Lifecycle events.
    void devamEtti();
    void gosterildi();
    void gizlendi();

    bool etkin() const { return etkin_; }
    const QTimer &zamanlayici() const { return zamanlayici_; }

private:
    void tik();

    QTimer zamanlayici_;
    Saat saat_;
    bool etkin_ = true;
    bool ilkEtkinlesmeBekleniyor_ = false;
    QDateTime sonTazeleme_;
};
