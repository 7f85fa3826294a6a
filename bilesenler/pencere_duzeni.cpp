#include "bilesenler/pencere_duzeni.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QResizeEvent>

#include <algorithm>

std::optional<std::chrono::milliseconds> PencereDuzeni::yutmaSuresi;

void ortak::yeriniKoru(QWidget *w, bool koru)
{
    QSizePolicy yer = w->sizePolicy();
    if (yer.retainSizeWhenHidden() == koru)
        return;
    yer.setRetainSizeWhenHidden(koru);
    w->setSizePolicy(yer);
}

namespace {

// The nearest ancestor that can hold the focus now.
QWidget *gorunenAta(const QWidget *w)
{
    QWidget *a = w->parentWidget();
    while (a && !a->isWindow() && (!a->isVisible() || !a->isEnabled()))
        a = a->parentWidget();
    return a && a->isVisible() && a->isEnabled() ? a : nullptr;
}

// Widgets added to the layout of a shown widget are shown by the toolkit a
// moment later; a layout pass in between would lay the page out without them.
// A page rebuilt in place would shrink to nothing for that pass and its
// scroll area would lose its position, so they are shown before any pass
// that measures them: that of their own widget or of one above it.
void duzendekileriGoster(QLayout *duzen)
{
    for (int i = 0; i < duzen->count(); ++i) {
        QLayoutItem *oge = duzen->itemAt(i);
        if (QWidget *c = oge->widget()) {
            if (c->isHidden() && !c->testAttribute(Qt::WA_WState_ExplicitShowHide) && !c->isWindow())
                c->show();
        } else if (QLayout *alt = oge->layout()) {
            duzendekileriGoster(alt);
        }
    }
}

void yenileriGoster(QWidget *w)
{
    if (w->layout())
        duzendekileriGoster(w->layout());
    for (QObject *o : w->children()) {
        auto *c = qobject_cast<QWidget *>(o);
        if (c && !c->isWindow() && c->isVisible())
            yenileriGoster(c);
    }
}

bool kapanirPencere(const QWidget *w)
{
    return w->isWindow() && (qobject_cast<const QDialog *>(w) || w->windowType() == Qt::Popup);
}

} // namespace

PencereDuzeni::PencereDuzeni(QObject *ebeveyn)
    : QObject(ebeveyn)
{
}

void PencereDuzeni::kur()
{
    static QPointer<PencereDuzeni> kurulu;
    if (kurulu || !qApp)
        return;
    kurulu = new PencereDuzeni(qApp);
    qApp->installEventFilter(kurulu);
}

bool PencereDuzeni::eventFilter(QObject *nesne, QEvent *olay)
{
    if (!nesne->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(nesne);
    switch (olay->type()) {
    case QEvent::Hide:
        gizlendi(w);
        break;
    case QEvent::FocusAboutToChange: {
        const Qt::FocusReason neden = static_cast<QFocusEvent *>(olay)->reason();
        if (neden == Qt::TabFocusReason || neden == Qt::BacktabFocusReason)
            odakGidiyor(w);
        break;
    }
    case QEvent::EnabledChange:
        etkinlikDegisti(w);
        break;
    case QEvent::LayoutRequest:
        if (w->isVisible())
            yenileriGoster(w);
        if (acikPencere(w)) {
            // The layout takes in what appeared before its size is asked for.
            w->layout()->activate();
            buyut(w, w->height());
        }
        break;
    case QEvent::Resize: {
        // A dialog below its new least height was stretched downwards by the
        // toolkit when something appeared in it.
        const int onceki = static_cast<QResizeEvent *>(olay)->oldSize().height();
        if (acikPencere(w) && onceki >= 0 && onceki < w->minimumHeight())
            buyut(w, onceki);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return tiklamaYutulur(olay);
    default:
        break;
    }
    return false;
}

void PencereDuzeni::gizlendi(QWidget *w)
{
    if (w->isWindow()) {
        if (kapanirPencere(w))
            kapanis_.start();
        return;
    }
    // Left alone, the toolkit would hand the focus to the next control in
    // the tab order, and a scroll area above would scroll to show it.
    QWidget *odak = QApplication::focusWidget();
    if (!odak || !w->window()->isVisible() || (odak != w && !w->isAncestorOf(odak)))
        return;
    if (QWidget *yer = gorunenAta(w))
        yer->setFocus(Qt::OtherFocusReason);
}

bool PencereDuzeni::acikPencere(const QWidget *w)
{
    return w->isWindow() && w->isVisible() && qobject_cast<const QDialog *>(w) && w->layout();
}

void PencereDuzeni::buyut(QWidget *pencere, int onceki)
{
    const QRect ekran = pencere->screen()->availableGeometry();
    const int gereken = pencere->hasHeightForWidth() ? pencere->heightForWidth(pencere->width())
                                                     : pencere->sizeHint().height();
    const int yukseklik = std::max(pencere->height(), std::min({gereken, ekran.height(), pencere->maximumHeight()}));
    if (yukseklik <= onceki)
        return;
    // It grows upwards: its buttons at the foot stay under the pointer.
    const QPoint kose = pencere->frameGeometry().topLeft();
    if (yukseklik != pencere->height())
        pencere->resize(pencere->width(), yukseklik);
    pencere->move(kose.x(), std::max(ekran.top(), kose.y() - (yukseklik - onceki)));
}

void PencereDuzeni::odakGidiyor(QWidget *w)
{
    // A tab press never comes from a disabled control: this is the toolkit
    // handing the focus on because the control was just disabled.
    if (w->isEnabled())
        return;
    bekleyen_ = w;
    odakYeri_ = gorunenAta(w);
    konumlar_.clear();
    for (QWidget *a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget()) {
        if (auto *k = qobject_cast<QAbstractScrollArea *>(a)) {
            for (QScrollBar *c : {k->horizontalScrollBar(), k->verticalScrollBar()})
                konumlar_.append({c, c->value()});
        }
    }
}

void PencereDuzeni::etkinlikDegisti(QWidget *w)
{
    if (!bekleyen_ || w != bekleyen_)
        return;
    if (!w->isEnabled()) {
        // The hand-off is over: the pages scroll back and the focus waits on
        // the ancestor instead of the control the tab order gave it to.
        for (const auto &[cubuk, deger] : std::as_const(konumlar_)) {
            if (cubuk)
                cubuk->setValue(deger);
        }
        konumlar_.clear();
        if (odakYeri_)
            odakYeri_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (odakYeri_ && QApplication::focusWidget() == odakYeri_ && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
    bekleyen_ = nullptr;
    odakYeri_ = nullptr;
}

bool PencereDuzeni::tiklamaYutulur(const QEvent *olay)
{
    if (olay->type() == QEvent::MouseButtonRelease) {
        // The release of a dropped press goes with it.
        const bool yut = basmaYutuldu_;
        basmaYutuldu_ = false;
        return yut;
    }
    const std::chrono::milliseconds sure = yutmaSuresi.value_or(std::chrono::milliseconds(QApplication::doubleClickInterval()));
    basmaYutuldu_ = kapanis_.isValid() && kapanis_.elapsed() < sure.count();
    return basmaYutuldu_;
}
