#include "bilesenler/tiklama/basma_saati.h"

#include <QAbstractEventDispatcher>
#include <QInputEvent>
#include <QTimer>

#include <algorithm>

namespace {

// How long after a stall the events it held back are still being handled.
constexpr qint64 durgunlukArtigi = 100;
// A moment: offsets seen this recently are the events' of now.
constexpr qint64 an = 1000;

} // namespace

BasmaSaati::BasmaSaati(QObject *ebeveyn)
    : QObject(ebeveyn)
{
    saat_.start();
    // The loop's heartbeat: while it comes, the loop is never stuck longer
    // than its interval without saying so.
    nabizSaati_ = new QTimer(this);
    nabizSaati_->setTimerType(Qt::CoarseTimer);
    connect(nabizSaati_, &QTimer::timeout, this, &BasmaSaati::dondu);
    nabizSaati_->start(int(nabizAraligi));
    if (auto *dagitici = QAbstractEventDispatcher::instance(thread())) {
        connect(dagitici, &QAbstractEventDispatcher::aboutToBlock, this, &BasmaSaati::dondu);
        connect(dagitici, &QAbstractEventDispatcher::awake, this, &BasmaSaati::dondu);
    }
}

void BasmaSaati::dondu()
{
    const qint64 simdi = this->simdi();
    const qint64 ara = simdi - nabiz_;
    // Stuck since the last turn: busy with a long piece of work, or left no
    // turn by the machine, or stopped.
    if (ara > durgunluk) {
        durgunlukSonu_ = simdi;
        durgunlukBoyu_ = ara;
    }
    nabiz_ = simdi;
}

bool BasmaSaati::zamanindaMi() const
{
    const qint64 simdi = this->simdi();
    // The loop is stuck now, or has just come out of a stall and is handling
    // what waited meanwhile.
    return simdi - nabiz_ <= durgunluk && simdi - durgunlukSonu_ > durgunlukArtigi;
}

void BasmaSaati::unut()
{
    farklar_.clear();
    fark_.reset();
    sonOlayZamani_.reset();
}

void BasmaSaati::ilerlet(std::chrono::milliseconds sure)
{
    kayma_ += sure.count();
    nabiz_ = simdi();
}

qint64 BasmaSaati::olayZamani(const QInputEvent *olay)
{
    const qint64 simdi = this->simdi();
    if (olay->timestamp() == 0)
        return simdi;
    const qint64 zaman = qint64(olay->timestamp());
    const qint64 fark = simdi - zaman;
    // The events' clock ran backwards: it started anew.
    if (sonOlayZamani_ && zaman + an < *sonOlayZamani_)
        unut();
    sonOlayZamani_ = zaman;
    farklar_.removeIf([simdi](const auto &f) { return f.first < simdi - an; });
    const bool zamaninda = zamanindaMi();
    qint64 bulunan = fark;
    // Handled late, it waited as long as the events around it did: the
    // difference found before the wait holds. So it does when no event of
    // the last moment tells it (the pointer rested).
    if ((!zamaninda || farklar_.isEmpty()) && fark_)
        bulunan = std::min(bulunan, *fark_);
    // Of the events of the last moment handled as they came, the one handled
    // soonest after it was made sets the difference.
    if (zamaninda) {
        for (const auto &f : std::as_const(farklar_))
            bulunan = std::min(bulunan, f.second);
    }
    // Later than the loop has been stuck, by more than a moment: no wait
    // explains it, the events' clock jumped (one that started anew, or a
    // test's clock moved by hand).
    const qint64 durgunlukten = simdi - durgunlukSonu_;
    const qint64 durgun = std::max(simdi - nabiz_, durgunlukten <= an ? durgunlukten + durgunlukBoyu_ : 0);
    if (fark > bulunan + an + durgun) {
        farklar_.clear();
        bulunan = fark;
    }
    if (zamaninda)
        farklar_.append({simdi, fark});
    fark_ = bulunan;
    return zaman + bulunan;
}
