#include "bilesenler/pencere_duzeni.h"

#include "bilesenler/uzun_liste.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QResizeEvent>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>

std::chrono::milliseconds PencereDuzeni::yutmaSuresi = PencereDuzeni::olaganYutmaSuresi;
int PencereDuzeni::yutmaMesafesi = PencereDuzeni::olaganYutmaMesafesi;

void ortak::yeriniKoru(QWidget *w, bool koru)
{
    QSizePolicy yer = w->sizePolicy();
    if (yer.retainSizeWhenHidden() == koru)
        return;
    yer.setRetainSizeWhenHidden(koru);
    w->setSizePolicy(yer);
}

void ortak::tekrarBasilir(QWidget *w)
{
    w->setProperty("kavrola_tekrar_basilir", true);
}

bool ortak::tekrarBasilirMi(const QWidget *w)
{
    return w->property("kavrola_tekrar_basilir").toBool();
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

bool kapanirPencere(const QWidget *w)
{
    return w->isWindow() && (qobject_cast<const QDialog *>(w) || w->windowType() == Qt::Popup);
}

QPointer<PencereDuzeni> kuruluDuzen;

// The list entry under a point of an item view's viewport, if `w` is one.
QPersistentModelIndex ogeAltinda(QWidget *w, QPointF yer)
{
    auto *liste = w->parentWidget() ? qobject_cast<QAbstractItemView *>(w->parentWidget()) : nullptr;
    if (!liste || liste->viewport() != w)
        return {};
    return QPersistentModelIndex(liste->indexAt(w->mapFromGlobal(yer.toPoint())));
}

QRect genelAlan(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// How a control takes the two presses of a double click.
enum class BasmaTuru {
    // A button, or a row that acts on a click as one: the two are one click.
    tek,
    // A key meant for repeated presses: each press counts.
    tekrar,
    // Fields, lists and the rest: they make of a double click what they do
    // (a word selected, an entry opened).
    kendi,
};

// The control a press on `w` reaches and how it takes a double click.
std::pair<QWidget *, BasmaTuru> tiklanan(QWidget *w)
{
    for (QWidget *a = w; a; a = a->parentWidget()) {
        if (ortak::tekrarBasilirMi(a))
            return {a, BasmaTuru::tekrar};
        if (qobject_cast<QAbstractButton *>(a))
            return {a, BasmaTuru::tek};
        if (qobject_cast<QAbstractItemView *>(a) || qobject_cast<QLineEdit *>(a) || qobject_cast<QAbstractSpinBox *>(a)
            || qobject_cast<QTextEdit *>(a) || qobject_cast<QPlainTextEdit *>(a))
            return {a, BasmaTuru::kendi};
        if (a->isWindow())
            break;
    }
    // A row or a card that acts on a click shows the pointing hand, some only
    // while the pointer is over one of their painted buttons.
    return {w, w->cursor().shape() == Qt::PointingHandCursor ? BasmaTuru::tek : BasmaTuru::kendi};
}

} // namespace

PencereDuzeni::PencereDuzeni(QObject *ebeveyn)
    : QObject(ebeveyn)
{
}

void PencereDuzeni::kur()
{
    if (kuruluDuzen || !qApp)
        return;
    kuruluDuzen = new PencereDuzeni(qApp);
    qApp->installEventFilter(kuruluDuzen);
}

QWidget *PencereDuzeni::sonBasilan()
{
    return kuruluDuzen ? kuruluDuzen->basma_.hedef.data() : nullptr;
}

QRect PencereDuzeni::sonBasilanYer()
{
    return kuruluDuzen && kuruluDuzen->basma_.var ? kuruluDuzen->basma_.alan : QRect();
}

bool PencereDuzeni::eventFilter(QObject *nesne, QEvent *olay)
{
    if (!nesne->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(nesne);
    switch (olay->type()) {
    case QEvent::Hide:
        if (w == basma_.hedef)
            basma_.degisti = true;
        gizlendi(w);
        break;
    case QEvent::Show:
        if (w->isWindow())
            pencereyiIzle(w);
        [[fallthrough]];
    case QEvent::Move:
        if (w->windowType() == Qt::Popup)
            icineAl(w);
        break;
    case QEvent::FocusIn:
        // A window shown before the filter was installed.
        pencereyiIzle(w);
        break;
    case QEvent::FocusAboutToChange: {
        const Qt::FocusReason neden = static_cast<QFocusEvent *>(olay)->reason();
        if (neden == Qt::TabFocusReason || neden == Qt::BacktabFocusReason)
            odakGidiyor(w);
        break;
    }
    case QEvent::EnabledChange:
        if (w == basma_.hedef)
            basma_.degisti = true;
        etkinlikDegisti(w);
        break;
    case QEvent::LayoutRequest:
        // What a build added under a shown widget shows before any pass
        // that measures it: that of its own widget or of one above it.
        uzun_liste::yenileriGoster(w);
        if (acikPencere(w)) {
            // The layout takes in what appeared before its size is asked for.
            w->layout()->activate();
            buyut(w, w->height());
        }
        break;
    case QEvent::Resize: {
        if (w->windowType() == Qt::Popup) {
            icineAl(w);
            break;
        }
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
        return tiklamaYutulur(w, static_cast<QMouseEvent *>(olay));
    default:
        break;
    }
    return false;
}

void PencereDuzeni::gizlendi(QWidget *w)
{
    if (w->isWindow()) {
        if (kapanirPencere(w)) {
            kapanis_.start();
            kapananYer_ = w->frameGeometry();
        }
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

void PencereDuzeni::pencereyiIzle(QWidget *w)
{
    QWidget *ust = w->window();
    QWindow *pencere = ust->windowHandle();
    if (!pencere)
        return;
    odaklar_.removeIf([](const auto &k) { return !k.first; });
    for (const auto &k : std::as_const(odaklar_)) {
        if (k.first == pencere)
            return;
    }
    odaklar_.append({pencere, ust->focusWidget()});
    // A window that is not active (a dialog or a menu of the program has
    // the keyboard) hands its focus on with no focus event; only this says so.
    connect(pencere, &QWindow::focusObjectChanged, this,
            [this, p = QPointer<QWindow>(pencere)](QObject *yeni) { odakTasindi(p, yeni); });
}

void PencereDuzeni::odakTasindi(QWindow *pencere, QObject *yeni)
{
    for (auto &[p, odak] : odaklar_) {
        if (p != pencere)
            continue;
        QWidget *eski = odak;
        odak = qobject_cast<QWidget *>(yeni);
        // Told before the pages scroll to the new focus, as a tab press is.
        if (eski && eski != yeni && eski != bekleyen_)
            odakGidiyor(eski);
        return;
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
    if (odakYeri_ && w->window()->focusWidget() == odakYeri_ && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
    bekleyen_ = nullptr;
    odakYeri_ = nullptr;
}

bool PencereDuzeni::tiklamaYutulur(QWidget *w, const QMouseEvent *olay)
{
    // A press that the receiver did not take is sent again to each parent:
    // they all get the answer the first one got.
    const Olay bu{int(olay->type()), olay->timestamp(), olay->globalPosition(), false};
    if (bu.tur == sonOlay_.tur && bu.zaman == sonOlay_.zaman && bu.yer == sonOlay_.yer)
        return sonOlay_.yut;
    sonOlay_ = bu;
    if (olay->type() == QEvent::MouseButtonRelease) {
        // The release of a dropped press goes with it.
        sonOlay_.yut = basmaYutuldu_;
        basmaYutuldu_ = false;
        return sonOlay_.yut;
    }
    basmaYutuldu_ = kapanistanSonra(olay) || ikinciBasma(w, olay);
    if (!basmaYutuldu_) {
        basmayiKaydet(w, olay);
        // The double click that closed the window is over.
        kapanis_.invalidate();
    }
    sonOlay_.yut = basmaYutuldu_;
    return basmaYutuldu_;
}

bool PencereDuzeni::ciftTiklamada(quint64 ilkZaman, QPointF ilkYer, quint64 zaman, QPointF yer)
{
    if (zaman < ilkZaman || zaman - ilkZaman > quint64(yutmaSuresi.count()))
        return false;
    const QPointF fark = yer - ilkYer;
    return std::abs(fark.x()) <= yutmaMesafesi && std::abs(fark.y()) <= yutmaMesafesi;
}

bool PencereDuzeni::yakinda(const QMouseEvent *olay) const
{
    // Only the next press of the same button counts, soon after the last one
    // and close to it.
    return basma_.var && olay->button() == basma_.dugme
        && ciftTiklamada(basma_.zaman, basma_.yer, olay->timestamp(), olay->globalPosition());
}

bool PencereDuzeni::kapanistanSonra(const QMouseEvent *olay) const
{
    // Where the dialog or menu was, the next press is the second of the
    // double click that closed it; elsewhere it is a click of its own (the
    // next field the user goes on to).
    return kapanis_.isValid() && kapanis_.elapsed() < yutmaSuresi.count()
        && kapananYer_.contains(olay->globalPosition().toPoint());
}

bool PencereDuzeni::ikinciBasma(QWidget *w, const QMouseEvent *olay) const
{
    if (!yakinda(olay))
        return false;
    const auto [denetim, tur] = tiklanan(w);
    const bool ayniTekrar = tur == BasmaTuru::tekrar && genelAlan(denetim) == basma_.tekrarAlani;
    // What lies under the pointer changed: another control, the same one
    // moved, another entry of a list.
    if (!ayniTekrar
        && (basma_.hedef != w || genelAlan(w) != basma_.alan || ogeAltinda(w, olay->globalPosition()) != basma_.oge))
        return true;
    switch (tur) {
    case BasmaTuru::tek:
        return true;
    case BasmaTuru::tekrar:
        // Disabled, it would pass the press on to the row around it.
        return !denetim->isEnabled();
    case BasmaTuru::kendi:
        // The control went busy since, and the first press is what it is
        // doing (its press would also pass on to the row around it while it
        // is disabled).
        return basma_.degisti;
    }
    return false;
}

void PencereDuzeni::basmayiKaydet(QWidget *w, const QMouseEvent *olay)
{
    basma_.var = true;
    basma_.zaman = olay->timestamp();
    basma_.yer = olay->globalPosition();
    basma_.dugme = olay->button();
    basma_.hedef = w;
    basma_.alan = genelAlan(w);
    basma_.degisti = false;
    basma_.oge = ogeAltinda(w, olay->globalPosition());
    const auto [denetim, tur] = tiklanan(w);
    basma_.tekrarAlani = tur == BasmaTuru::tekrar ? genelAlan(denetim) : QRect();
}

void PencereDuzeni::icineAl(QWidget *acilir)
{
    // A completer's list has no parent; the field it completes is its
    // focus proxy.
    QWidget *sahip = acilir->parentWidget() ? acilir->parentWidget() : acilir->focusProxy();
    if (yerlestiriliyor_ || !sahip)
        return;
    // The program's window: the windows above the control that opened the
    // popup, the main window included (a dialog's list may use its room).
    QRect alan;
    for (QWidget *p = sahip->window(); p; p = p->parentWidget() ? p->parentWidget()->window() : nullptr) {
        if (p->windowType() != Qt::Popup)
            alan = alan.united(p->geometry());
    }
    QRect g = acilir->geometry();
    if (alan.isEmpty() || alan.contains(g))
        return;
    const QRect kaynak = genelAlan(sahip);
    const bool listeMi = qobject_cast<QMenu *>(acilir) == nullptr;
    // A list longer than the window (a drop-down of every account) scrolls
    // within the window's height.
    if (listeMi && g.height() > alan.height())
        g.setHeight(alan.height());
    if (g.bottom() > alan.bottom()) {
        const bool altinda = !sahip->isWindow() && g.top() >= kaynak.bottom() - 1;
        if (altinda && listeMi && alan.bottom() - g.top() >= std::min(g.height(), 160)) {
            // A list scrolls: it stays below its field, shorter, and leaves the
            // field's label in sight.
            g.setBottom(alan.bottom());
        } else if (altinda && kaynak.top() - g.height() >= alan.top()) {
            g.moveBottom(kaynak.top() - 1);
        } else {
            g.moveBottom(alan.bottom());
        }
    }
    if (g.top() < alan.top())
        g.moveTop(alan.top());
    if (g.right() > alan.right())
        g.moveRight(alan.right());
    if (g.left() < alan.left())
        g.moveLeft(alan.left());
    if (g == acilir->geometry())
        return;
    yerlestiriliyor_ = true;
    acilir->setGeometry(g);
    yerlestiriliyor_ = false;
}
