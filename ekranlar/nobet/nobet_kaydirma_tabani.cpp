/*
 * Gives the page of a scroll area a least height that `tut` sets, scrolling up lowers and `birak`
 * clears.
 */
#include "ekranlar/nobet/nobet_kaydirma_tabani.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

KaydirmaTabani::KaydirmaTabani(QScrollArea *alan)
    : QObject(alan)
    , alan_(alan)
{
    connect(alan->verticalScrollBar(), &QScrollBar::valueChanged, this, &KaydirmaTabani::kaydirildi);
}

void KaydirmaTabani::tut()
{
    tut(alan_->verticalScrollBar()->value());
}

void KaydirmaTabani::tut(int deger)
{
    QWidget *sayfa = alan_->widget();
    // A hidden area has no settled viewport height to count with.
    if (!sayfa || !alan_->isVisible())
        return;
    // Scrolled to 300 in a view of 600, the page keeps at least 900. At the top no room is needed.
    taban_ = deger > 0 ? deger + alan_->viewport()->height() : 0;
    sayfa->setMinimumHeight(taban_);
}

void KaydirmaTabani::birak()
{
    taban_ = 0;
    if (QWidget *sayfa = alan_->widget())
        sayfa->setMinimumHeight(0);
}

void KaydirmaTabani::kaydirildi(int deger)
{
    QWidget *sayfa = alan_->widget();
    if (taban_ <= 0 || !sayfa)
        return;
    // Only what lies below the view's foot goes; the view stays.
    const int yeni = std::min(taban_, deger + alan_->viewport()->height());
    if (yeni == taban_)
        return;
    taban_ = yeni;
    const int dogal = sayfa->hasHeightForWidth() ? sayfa->heightForWidth(sayfa->width()) : sayfa->sizeHint().height();
    // The content now fills the floor by itself, so the floor is dropped and the page may shrink
    // again.
    if (taban_ <= dogal)
        taban_ = 0;
    sayfa->setMinimumHeight(taban_);
}
