#include "bilesenler/klavye_donusu.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// A window that opens over another one for a while: a dialog or a menu.
bool ustPencere(const QWidget *w)
{
    return w->isWindow() && (qobject_cast<const QDialog *>(w) || w->windowType() == Qt::Popup);
}

bool alabilir(const QWidget *w, const QWidget *pencere)
{
    return w && w->isVisible() && w->isEnabled() && w->window() == pencere;
}

} // namespace

KlavyeDonusu::KlavyeDonusu(QObject *ebeveyn)
    : QObject(ebeveyn)
{
}

void KlavyeDonusu::kur()
{
    static QPointer<KlavyeDonusu> kurulu;
    if (kurulu || !qApp)
        return;
    kurulu = new KlavyeDonusu(qApp);
    qApp->installEventFilter(kurulu);
}

bool KlavyeDonusu::eventFilter(QObject *nesne, QEvent *olay)
{
    if (!nesne->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(nesne);
    if (olay->type() == QEvent::Show && ustPencere(w))
        acildi(w);
    else if (olay->type() == QEvent::Hide && acik_.contains(w))
        kapandi(w);
    return false;
}

void KlavyeDonusu::acildi(QWidget *w)
{
    Onceki onceki;
    // A window made without a parent opens over the one that was active.
    onceki.alt = w->parentWidget() ? w->parentWidget()->window() : QApplication::activeWindow();
    if (!onceki.alt || onceki.alt == w)
        return;
    QWidget *odak = onceki.alt->focusWidget();
    if (!odak && w->parentWidget())
        odak = w->parentWidget();
    for (QWidget *a = odak; a && a != onceki.alt; a = a->parentWidget())
        onceki.odak.append(a);
    acik_.insert(w, onceki);
}

void KlavyeDonusu::kapandi(QWidget *w)
{
    // Read before anything else: the window may be on its way out.
    donulecek_ = acik_.take(w);
    if (bekliyor_)
        return;
    // Once what the closing led to has run: the next question opened, a
    // page closed.
    bekliyor_ = true;
    QTimer::singleShot(0, this, [this] {
        bekliyor_ = false;
        geriVer();
    });
}

void KlavyeDonusu::geriVer()
{
    const Onceki onceki = std::exchange(donulecek_, {});
    if (QApplication::activePopupWidget())
        return;
    QWindow *odakPenceresi = QGuiApplication::focusWindow();
    if (odakPenceresi && !odakPenceresi->isVisible())
        odakPenceresi = nullptr;
    QWidget *alt = onceki.alt;
    // Another dialog still open keeps the keyboard, or takes it back.
    if (QWidget *ust = QApplication::activeModalWidget(); ust && ust->isVisible() && ust != alt) {
        if (!odakPenceresi)
            ust->activateWindow();
        return;
    }
    if (!alt || !alt->isVisible())
        return;
    // Another window of the program has the keyboard: it keeps it.
    if (odakPenceresi && odakPenceresi != alt->windowHandle())
        return;
    // After a menu the window may count as active while no window has the
    // keyboard.
    if (!odakPenceresi || !alt->isActiveWindow())
        alt->activateWindow();
    if (alabilir(alt->focusWidget(), alt))
        return;
    for (const QPointer<QWidget> &w : onceki.odak) {
        if (alabilir(w, alt)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    alt->setFocus(Qt::OtherFocusReason);
}
