#pragma once

// When a press was made. A press is judged by the moment the hand made it,
// not by when a busy program got round to it: the window system stamps each
// input event with its own clock, and the offset between that clock and the
// program's is taken from events the program handled promptly (the event
// loop was waiting for them, and had not been stuck). An event handled late
// (after a stall of the program's own, a machine that left it no turn, a
// program stopped a while) says nothing of the offset: a late move before a
// late press carries the same delay as the press. The events' clock counts
// as started anew only when it runs backwards, or an event comes later than
// the loop's own stall explains.

#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <chrono>
#include <optional>
#include <utility>

class QInputEvent;
class QTimer;

class BasmaSaati : public QObject
{
public:
    // How long a wait of the event loop may last before it counts as a
    // stall: the loop's heartbeat ends every wait sooner.
    static constexpr qint64 nabizAraligi = 250;
    static constexpr qint64 durgunluk = nabizAraligi + 100;

    explicit BasmaSaati(QObject *ebeveyn);

    // The clock the rules of presses measure on.
    qint64 simdi() const { return saat_.elapsed() + kayma_; }
    // When an input event was made, on this clock.
    qint64 olayZamani(const QInputEvent *olay);
    // The next event sets the offset anew: for tests, whose events carry a
    // clock moved by hand, not one that runs.
    void unut();
    // As if this much time had passed; the events' clock goes on by as much.
    void ilerlet(std::chrono::milliseconds sure);

private:
    // The event loop turned (it waited for events, woke, or its heartbeat
    // came).
    void dondu();
    // An event handled now was handled promptly.
    bool zamanindaMi() const;

    QElapsedTimer saat_;
    qint64 kayma_ = 0;
    // When the loop last turned, and when it last came out of a stall and
    // how long that stall was.
    qint64 nabiz_ = 0;
    qint64 durgunlukSonu_ = -1000000;
    qint64 durgunlukBoyu_ = 0;
    QTimer *nabizSaati_ = nullptr;
    // The latest input event's own time: a clock that runs backwards
    // started anew.
    std::optional<qint64> sonOlayZamani_;
    // Offsets of events handled promptly of the last moment, with when each
    // was seen, and the offset found.
    QList<std::pair<qint64, qint64>> farklar_;
    std::optional<qint64> fark_;
};
