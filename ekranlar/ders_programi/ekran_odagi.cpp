#include "ekranlar/ders_programi/ekran_odagi.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

EkranOdagi::EkranOdagi(QWidget *ekran)
    : QObject(ekran), ekran_(ekran)
{
    // The dialogs are windows of their own: their closing is seen only here.
    qApp->installEventFilter(this);
}

EkranOdagi::~EkranOdagi()
{
    qApp->removeEventFilter(this);
}

bool EkranOdagi::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() != QEvent::Hide || !nesne->isWidgetType() || bekliyor_)
        return false;
    const auto *w = static_cast<const QWidget *>(nesne);
    if (!ustundeydi(w))
        return false;
    // Once what the closing led to has run: the next question opened, a
    // page closed.
    bekliyor_ = true;
    QTimer::singleShot(0, this, [this] {
        bekliyor_ = false;
        geriVer();
    });
    return false;
}

bool EkranOdagi::ustundeydi(const QWidget *w) const
{
    if (!w->isWindow() || (!qobject_cast<const QDialog *>(w) && w->windowType() != Qt::Popup))
        return false;
    const QWidget *pencere = ekran_->window();
    for (const QWidget *a = w->parentWidget(); a; a = a->parentWidget()) {
        if (a->window() == pencere)
            return true;
    }
    return false;
}

void EkranOdagi::geriVer()
{
    if (!ekran_->isVisible() || QApplication::activePopupWidget())
        return;
    // Another window of the program has the keyboard: it keeps it.
    QWidget *pencere = ekran_->window();
    const QWindow *odakPenceresi = QGuiApplication::focusWindow();
    if (QWidget *ust = QApplication::activeModalWidget(); ust && ust->isVisible()) {
        if (!odakPenceresi)
            ust->activateWindow();
        return;
    }
    if (odakPenceresi && odakPenceresi != pencere->windowHandle())
        return;
    // After a menu the window may count as active while no window has the keyboard.
    if (!odakPenceresi || !pencere->isActiveWindow())
        pencere->activateWindow();
    const QWidget *odak = pencere->focusWidget();
    if (!odak || !odak->isVisible() || (odak != ekran_ && !ekran_->isAncestorOf(odak)))
        ekran_->setFocus(Qt::OtherFocusReason);
}
