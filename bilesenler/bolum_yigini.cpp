#include "bilesenler/bolum_yigini.h"

#include "bilesenler/ortak.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QStackedLayout>

BolumYigini::BolumYigini(QWidget *ilkEkran, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , yigin_(new QStackedLayout(this))
{
    yigin_->setContentsMargins(0, 0, 0, 0);
    yigin_->addWidget(ilkEkran);
}

BolumYigini *BolumYigini::bul(const QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto *y = qobject_cast<BolumYigini *>(p))
            return y;
    }
    return nullptr;
}

void BolumYigini::sayfaAc(QWidget *sayfa)
{
    yigin_->addWidget(sayfa);
    yigin_->setCurrentWidget(sayfa);
}

void BolumYigini::sayfaKapat(QWidget *sayfa)
{
    BolumYigini *y = bul(sayfa);
    if (!y || y->yigin_->indexOf(sayfa) <= 0)
        return;
    y->yigin_->removeWidget(sayfa);
    y->yigin_->setCurrentIndex(y->yigin_->count() - 1);
    sayfa->deleteLater();
}

QCoro::Task<> BolumYigini::acVeBekle(const QWidget *yer, QWidget *sayfa, QSize pencere)
{
    // The page's end is relayed by an object that outlives it.
    ortak::ayrinti::PencereBekleyici kapanis;
    QObject::connect(sayfa, &QObject::destroyed, &kapanis, [&kapanis] { Q_EMIT kapanis.bitti(0); },
                     Qt::QueuedConnection);
    BolumYigini *yigin = bul(yer);
    if (yigin) {
        yigin->sayfaAc(sayfa);
    } else {
        sayfa->setAttribute(Qt::WA_DeleteOnClose);
        sayfa->resize(pencere);
        sayfa->show();
    }
    co_await qCoro(&kapanis, &ortak::ayrinti::PencereBekleyici::bitti);
}

bool BolumYigini::ilkSayfayaDon()
{
    while (yigin_->count() > 1) {
        QWidget *sayfa = yigin_->widget(yigin_->count() - 1);
        yigin_->setCurrentWidget(sayfa);
        QCloseEvent kapanis;
        QCoreApplication::sendEvent(sayfa, &kapanis);
        if (!kapanis.isAccepted())
            return false;
        yigin_->removeWidget(sayfa);
        sayfa->deleteLater();
    }
    yigin_->setCurrentIndex(0);
    return true;
}

int BolumYigini::sayfaSayisi() const
{
    return yigin_->count();
}

QWidget *BolumYigini::ilkEkran() const
{
    return yigin_->widget(0);
}

QWidget *BolumYigini::ustSayfa() const
{
    return yigin_->currentWidget();
}

bool BolumSecici::bolumAc(const QWidget *yer, const QString &anahtar)
{
    for (const QWidget *w = yer; w; w = w->parentWidget()) {
        if (auto *secici = dynamic_cast<BolumSecici *>(const_cast<QWidget *>(w))) {
            secici->bolumSec(anahtar);
            return true;
        }
    }
    return false;
}

KokYigini *KokYigini::bul(const QWidget *w)
{
    for (const QWidget *x = w; x; x = x->parentWidget()) {
        if (auto *k = dynamic_cast<KokYigini *>(const_cast<QWidget *>(x)))
            return k;
    }
    return nullptr;
}

void KokYigini::sayfaKapat(QWidget *sayfa)
{
    if (KokYigini *kok = bul(sayfa))
        kok->yiginindenCikar(sayfa);
    sayfa->hide();
    sayfa->deleteLater();
}
