/*
 * Filters the events of a scroll area's viewport and turns a long enough upward turn of the wheel
 * at the top into one run of the caller's reload. `birikim_` adds up the turn and `bitti_` bars
 * the rest of it; the timer clears both, and each vertical wheel event restarts that timer. The
 * filter returns false throughout, so scrolling goes on as usual.
 */
#include "bilesenler/cekerek_yenileme.h"

#include "bilesenler/yukleniyor.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

std::chrono::milliseconds CekerekYenileme::durulma = CekerekYenileme::olaganDurulma;

CekerekYenileme::CekerekYenileme(QAbstractScrollArea *alan, Yenile yenile)
    : QObject(alan)
    , alan_(alan)
    , yenile_(std::move(yenile))
    , durgun_(new QTimer(this))
    , isaret_(new NobetSaatiYukleniyor(28, std::nullopt, alan->viewport()))
{
    setObjectName(QStringLiteral("cekerek_yenileme"));
    durgun_->setSingleShot(true);
    connect(durgun_, &QTimer::timeout, this, [this] {
        birikim_ = 0;
        bitti_ = false;
    });
    // Over the page, and never in the way of a press on what lies under it.
    isaret_->setObjectName(QStringLiteral("cekme_isareti"));
    isaret_->setAttribute(Qt::WA_TransparentForMouseEvents);
    isaret_->hide();
    alan_->viewport()->installEventFilter(this);
}

bool CekerekYenileme::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne != alan_->viewport())
        return false;
    if (olay->type() == QEvent::Resize && isaret_->isVisible())
        isaretiYerlestir();
    if (olay->type() != QEvent::Wheel)
        return false;
    const auto *teker = static_cast<const QWheelEvent *>(olay);
    const int dikey = teker->angleDelta().y();
    if (dikey == 0)
        return false;
    const QScrollBar *cubuk = alan_->verticalScrollBar();
    const bool tepede = cubuk->value() == cubuk->minimum();
    // A turn of the wheel lasts until it rests; it pulls only while it
    // stays upwards at the top from its start.
    durgun_->start(durulma);
    // Bars the whole turn until the wheel rests, so its remainder cannot pull once the top is
    // reached.
    if (!tepede || dikey < 0) {
        bitti_ = true;
        return false;
    }
    if (bitti_)
        return false;
    // Touchpad steps of 40 pull on the ninth, at 360.
    birikim_ += dikey;
    if (birikim_ >= esik) {
        bitti_ = true;
        cek();
    }
    return false;
}

QCoro::Task<> CekerekYenileme::cek()
{
    if (suruyor_)
        co_return;
    QPointer<CekerekYenileme> ben(this);
    suruyor_ = true;
    isaretiYerlestir();
    isaret_->show();
    isaret_->raise();
    // This object may be destroyed during the wait, so members are reached afterwards only through
    // `ben`.
    co_await yenile_();
    if (!ben)
        co_return;
    ben->suruyor_ = false;
    ben->isaret_->hide();
}

void CekerekYenileme::isaretiYerlestir()
{
    isaret_->adjustSize();
    isaret_->move((alan_->viewport()->width() - isaret_->width()) / 2, 12);
}
