#pragma once

// Pulling a scrolling page down at its top reloads it: the mouse wheel, or
// two fingers on a touchpad, turned upwards while the page already stands at
// its top. One pull reloads once, however far it goes on: a pull ends when
// the wheel has rested a moment, and a reload that still runs takes no
// second one. Turning the wheel that began lower down only scrolls up to the
// top, it pulls nothing. While the reload runs, the duty clock turns at the
// top of the view, over the page, so nothing on the page moves.

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>

class NobetSaatiYukleniyor;
class QAbstractScrollArea;
class QTimer;

class CekerekYenileme : public QObject
{
    Q_OBJECT
public:
    using Yenile = std::function<QCoro::Task<>()>;

    // Watches the view of `alan` and belongs to it; `yenile` runs once for
    // each pull.
    CekerekYenileme(QAbstractScrollArea *alan, Yenile yenile);

    // How far the wheel turns upwards for a pull: three notches.
    static constexpr int esik = 360;
    // How long the wheel rests between two pulls.
    static constexpr std::chrono::milliseconds olaganDurulma{400};
    static std::chrono::milliseconds durulma;

    // A reload of a pull runs.
    bool suruyor() const { return suruyor_; }
    // The clock shown while it runs.
    NobetSaatiYukleniyor *isaret() const { return isaret_; }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QCoro::Task<> cek();
    void isaretiYerlestir();

    QAbstractScrollArea *alan_;
    Yenile yenile_;
    QTimer *durgun_;
    NobetSaatiYukleniyor *isaret_;
    // How far the wheel turned upwards at the top in this pull.
    int birikim_ = 0;
    // This turn of the wheel has reloaded already, or began as scrolling.
    bool bitti_ = false;
    bool suruyor_ = false;
};
