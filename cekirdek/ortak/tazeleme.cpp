/*
 * Raises the process-wide refresh signals from a coarse timer, from the application's return to
 * the foreground and from the user's own request. The user's follow-up waits in one static slot
 * while the signals go out: a listener may empty the slot, otherwise the request runs it at the
 * end.
 */
#include "cekirdek/ortak/tazeleme.h"

#include <QGuiApplication>
#include <QWindow>

#include <utility>

Tazeleme &Tazeleme::sinyaller()
{
    static Tazeleme tek;
    return tek;
}

void Tazeleme::simdi()
{
    Q_EMIT sinyaller().hemen();
}

namespace {

// The follow-up of the user's refresh while its signals are being sent.
std::function<void()> &istekSonrasi()
{
    static std::function<void()> sonrasi;
    return sonrasi;
}

} // namespace

void Tazeleme::iste(std::function<void()> yenilendi)
{
    istekSonrasi() = std::move(yenilendi);
    Q_EMIT sinyaller().istendi();
    simdi();
    // A listener must be connected directly to take the follow-up over, as a queued one would find
    // the slot empty by now. Emptying it before the call also lets the follow-up start a new
    // request.
    if (std::function<void()> kalan = std::exchange(istekSonrasi(), {}))
        kalan();
}

std::function<void()> Tazeleme::ustlen()
{
    return std::exchange(istekSonrasi(), {});
}

// With the epoch as the last refresh, the first resume under a real clock passes the 10 s test.
TazelemeSurucusu::TazelemeSurucusu(QObject *ebeveyn, std::chrono::milliseconds aralik, Saat saat)
    : QObject(ebeveyn), saat_(std::move(saat)), sonTazeleme_(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
{
    zamanlayici_.setTimerType(Qt::CoarseTimer);
    connect(&zamanlayici_, &QTimer::timeout, this, &TazelemeSurucusu::tik);
    zamanlayici_.start(aralik);
}

void TazelemeSurucusu::pencereyiIzle(QWindow *pencere)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // The program's own first activation at start is no return to it.
        ilkEtkinlesmeBekleniyor_ = qGuiApp->applicationState() != Qt::ApplicationActive;
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState durum) {
            if (durum != Qt::ApplicationActive)
                return;
            if (ilkEtkinlesmeBekleniyor_)
                ilkEtkinlesmeBekleniyor_ = false;
            else
                devamEtti();
        });
    }
    if (pencere) {
        connect(pencere, &QWindow::visibilityChanged, this, [this](QWindow::Visibility gorunum) {
            if (gorunum == QWindow::Hidden || gorunum == QWindow::Minimized)
                gizlendi();
            else if (!etkin_)
                gosterildi();
        });
    }
}

void TazelemeSurucusu::tik()
{
    // The timer runs on while hidden and keeps its rhythm: with a 30 s interval, a program hidden
    // at 40 s and shown at 50 s gets its next signal at 60 s.
    if (etkin_)
        Q_EMIT Tazeleme::sinyaller().aralikli();
}

void TazelemeSurucusu::gosterildi()
{
    etkin_ = true;
}

void TazelemeSurucusu::gizlendi()
{
    etkin_ = false;
}

void TazelemeSurucusu::devamEtti()
{
    etkin_ = true;
    const QDateTime simdi = saat_();
    // A skipped resume does not move the mark: resumes at 0, 6 and 12 s refresh at 0 and 12.
    // Refreshes raised elsewhere do not move it either.
    if (sonTazeleme_.msecsTo(simdi) >= 10000) {
        sonTazeleme_ = simdi;
        Tazeleme::simdi();
    }
}
