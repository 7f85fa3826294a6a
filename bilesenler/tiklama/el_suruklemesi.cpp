/*
 * Holds a drag request in one flag that either the queued call or an earlier release takes, so
 * that a request ends in `basla_` or in `birak_`, not both. The free functions find the widget
 * under a drop point and play the drop out to it with events sent directly.
 */
#include "bilesenler/tiklama/el_suruklemesi.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

ElSuruklemesi::ElSuruklemesi(QObject *sahip, std::function<void()> basla, std::function<void(QPoint)> birak)
    : sahip_(sahip)
    , basla_(std::move(basla))
    , birak_(std::move(birak))
{
}

void ElSuruklemesi::iste()
{
    istendi_ = true;
    // Behind what the hand did before: a release among it is the drop.
    QMetaObject::invokeMethod(
        sahip_,
        [this] {
            // The flag is taken before calling out: a release handled while `basla_` runs finds
            // nothing pending and is not a drop.
            if (!std::exchange(istendi_, false))
                return;
            basla_();
        },
        Qt::QueuedConnection);
}

bool ElSuruklemesi::birakildi(QPoint genel)
{
    if (!std::exchange(istendi_, false))
        return false;
    birak_(genel);
    return true;
}

namespace el_suruklemesi {

QWidget *altindaki(QWidget *kaynak, QPoint genel)
{
    QWidget *pencere = kaynak->window();
    // Inside the source's own window the search stays in that window, even where another one
    // covers the point.
    QWidget *alt = pencere->geometry().contains(genel) ? pencere->childAt(pencere->mapFromGlobal(genel))
                                                       : QApplication::widgetAt(genel);
    if (!alt)
        return nullptr;
    // A window that a dialog blocks takes no drop.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != alt->window())
        return nullptr;
    return alt;
}

void teslimEt(QWidget *alt, QPoint genel, const QMimeData *veri)
{
    for (QPointer<QWidget> w = alt; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->acceptDrops())
            continue;
        const QPoint yer = w->mapFromGlobal(genel);
        QDragEnterEvent giris(yer, Qt::MoveAction, veri, Qt::NoButton, QGuiApplication::keyboardModifiers());
        QCoreApplication::sendEvent(w, &giris);
        if (!w || !giris.isAccepted())
            continue;
        // Whoever accepted the enter event gets the drop, and no outer widget is asked after it,
        // even if it ignores the drop.
        QDropEvent birakma(QPointF(yer), Qt::MoveAction, veri, Qt::NoButton, QGuiApplication::keyboardModifiers());
        QCoreApplication::sendEvent(w, &birakma);
        return;
    }
}

} // namespace el_suruklemesi
