/*
 * Keeps pages in a stacked layout and closes them only after any unsaved work has been asked
 * about. The two closing paths share a dynamic property on the page, which marks a question in
 * progress and keeps the page from being asked twice. Pages and stacks can vanish while a question
 * is open, so both paths check their guarded pointers and the page's index again after waiting.
 * The static lookups climb the parent chain, so a caller needs only some widget inside the holder.
 */
#include "bilesenler/bolum_yigini.h"

#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/ortak.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QStackedLayout>

// The first screen takes index 0 and is never removed; the closing code relies on this when it
// tests for an index above 0.
BolumYigini::BolumYigini(QWidget *ilkEkran, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , yigin_(new QStackedLayout(this))
{
    yigin_->setContentsMargins(0, 0, 0, 0);
    yigin_->addWidget(ilkEkran);
}

// The search begins at the parent, so a stack passed in finds the stack around it, not itself.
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
    // Adding a page to a layout that already shows one does not bring it to the front.
    yigin_->setCurrentWidget(sayfa);
}

namespace {

// The page is asked about its unsaved work now; a second request to close
// it meanwhile (a second press of its back arrow) is dropped.
const char *const soruluyor = "kapanisSoruluyor";

} // namespace

void BolumYigini::sayfaKapat(QWidget *sayfa)
{
    BolumYigini *y = bul(sayfa);
    // An index of 0 is the first screen and -1 a widget that is not itself a page of this stack;
    // neither is closed.
    if (!y || y->yigin_->indexOf(sayfa) <= 0 || sayfa->property(soruluyor).toBool())
        return;
    if (!KapanisSorusu::varMi(sayfa)) {
        y->kaldir(sayfa);
        return;
    }
    // The page is a parameter, not a capture: the coroutine's frame keeps its parameters, while
    // captures would die with the temporary lambda at the first wait.
    [](QPointer<QWidget> s) -> QCoro::Task<> {
        s->setProperty(soruluyor, true);
        const bool birak = co_await KapanisSorusu::hepsiniSor(s);
        if (!s)
            co_return;
        s->setProperty(soruluyor, false);
        BolumYigini *yigin = bul(s);
        if (birak && yigin && yigin->yigin_->indexOf(s) > 0)
            yigin->kaldir(s);
    }(sayfa);
}

// Removal comes first so that the last index is the page now on top: of three pages two remain,
// and index 1 is shown. Deletion is deferred because the page's own code may still be running.
void BolumYigini::kaldir(QWidget *sayfa)
{
    yigin_->removeWidget(sayfa);
    yigin_->setCurrentIndex(yigin_->count() - 1);
    sayfa->deleteLater();
}

QCoro::Task<> BolumYigini::acVeBekle(const QWidget *yer, QWidget *sayfa, QSize pencere)
{
    // The page's end is relayed by an object that outlives it.
    ortak::ayrinti::PencereBekleyici kapanis;
    // Connected before the page is shown. The queued delivery resumes the waiting caller only
    // after the page's destructor has finished.
    QObject::connect(sayfa, &QObject::destroyed, &kapanis, [&kapanis] { Q_EMIT kapanis.bitti(0); },
                     Qt::QueuedConnection);
    BolumYigini *yigin = bul(yer);
    if (yigin) {
        yigin->sayfaAc(sayfa);
    } else {
        // Without this, closing the window would only hide it and the wait below would never end.
        sayfa->setAttribute(Qt::WA_DeleteOnClose);
        sayfa->resize(pencere);
        sayfa->show();
    }
    co_await qCoro(&kapanis, &ortak::ayrinti::PencereBekleyici::bitti);
}

bool BolumYigini::ilkSayfayaDon()
{
    // The task runs at once up to its first real wait, so when nothing asks the stack is already
    // down to one page here.
    ilkSayfayaDonulunce();
    return yigin_->count() == 1;
}

QCoro::Task<bool> BolumYigini::ilkSayfayaDonulunce()
{
    QPointer<BolumYigini> ben(this);
    while (ben && ben->yigin_->count() > 1) {
        QPointer<QWidget> sayfa = ben->yigin_->widget(ben->yigin_->count() - 1);
        if (sayfa->property(soruluyor).toBool())
            co_return false;
        ben->yigin_->setCurrentWidget(sayfa);
        if (KapanisSorusu::varMi(sayfa)) {
            // Its own question stands for its close event: asked once.
            sayfa->setProperty(soruluyor, true);
            const bool birak = co_await KapanisSorusu::hepsiniSor(sayfa);
            if (sayfa)
                sayfa->setProperty(soruluyor, false);
            if (!birak || !ben || !sayfa)
                co_return false;
        } else {
            // The event starts out accepted, so a page that does not handle it is dropped. Sending
            // it only asks; `kaldir` does the removing.
            QCloseEvent kapanis;
            QCoreApplication::sendEvent(sayfa, &kapanis);
            if (!kapanis.isAccepted())
                co_return false;
        }
        // The stack may have changed while the page asked.
        if (ben->yigin_->indexOf(sayfa) > 0)
            ben->kaldir(sayfa);
    }
    if (!ben)
        co_return false;
    ben->yigin_->setCurrentIndex(0);
    co_return true;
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
    // Starts at `yer` itself, and the nearest holder wins.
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
    // Hidden at once, since the deletion waits for the event loop.
    sayfa->hide();
    sayfa->deleteLater();
}
