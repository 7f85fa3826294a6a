/*
 * Replays, in one thread, a drag that the program starts only after the hand has moved on. Mouse
 * events are queued with the times the hand made them, and one run of the event loop delivers them
 * in order. If a move among them starts a drag through the replaced runner, that runner drains the
 * rest of the queue itself, swallows its mouse events and then drops at the given point.
 */
#include "yardimci_surukleme.h"

#include "yardimci_basma.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <QWindow>

Qt::DropAction pencereyeBirak(QWidget *pencere, QPoint birakma, const QMimeData *veri)
{
    QWidget *alt = pencere->childAt(birakma);
    if (!alt)
        return Qt::IgnoreAction;
    const QPoint yer = alt->mapFrom(pencere, birakma);
    QDragEnterEvent giris(yer, Qt::MoveAction, veri, Qt::LeftButton, {});
    QCoreApplication::sendEvent(alt, &giris);
    // A refused enter ends it here, so the target gets no drop.
    if (!giris.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent birakmaOlayi(QPointF(yer), Qt::MoveAction, veri, Qt::LeftButton, {});
    QCoreApplication::sendEvent(alt, &birakmaOlayi);
    return birakmaOlayi.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
}

GecBaslayanDongu::GecBaslayanDongu(Yurutucu &yurutucu, QWidget *pencere, QPoint birakma)
    : yurutucu_(yurutucu)
    , eski_(yurutucu)
    , pencere_(pencere)
    , birakma_(birakma)
{
    // `eski_` already holds a copy of the runner, so replacing it here loses nothing. The lambda
    // keeps `this`, hence the destructor must put the old one back.
    yurutucu_ = [this](QDrag &d) {
        QCoreApplication::instance()->installEventFilter(this);
        QCoreApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(this);
        return pencereyeBirak(pencere_, birakma_, d.mimeData());
    };
}

GecBaslayanDongu::~GecBaslayanDongu()
{
    yurutucu_ = eski_;
}

bool GecBaslayanDongu::eventFilter(QObject *, QEvent *olay)
{
    const QEvent::Type t = olay->type();
    // True stops the event here; everything else passes, including the queued calls that make the
    // mouse events.
    return t == QEvent::MouseMove || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease;
}

void gecTeslimEt(QWindow *pencere, QEvent::Type tur, QPoint yer, ulong zaman)
{
    // With the window as context, the call is dropped if the window goes first.
    QMetaObject::invokeMethod(
        pencere,
        [pencere, tur, yer, zaman] {
            // QTest adds a step of its own before each event.
            QTest::lastMouseTimestamp = zaman - 1;
            if (tur == QEvent::MouseMove)
                QTest::mouseMove(pencere, yer);
            else if (tur == QEvent::MouseButtonPress)
                QTest::mousePress(pencere, Qt::LeftButton, {}, yer);
            else
                QTest::mouseRelease(pencere, Qt::LeftButton, {}, yer);
        },
        Qt::QueuedConnection);
}

void gecSurukleVeBas(GecBaslayanDongu::Yurutucu &yurutucu, QWidget *pencere, QPoint kaynak, QPoint hedef,
                     QPoint basilan)
{
    GecBaslayanDongu dongu(yurutucu, pencere, basilan);
    const ElSaati saat;
    saat.simdi();
    QWindow *w = pencere->windowHandle();
    QTest::mousePress(w, Qt::LeftButton, {}, kaynak);
    // Later events count from this press, not from when they are delivered.
    const ulong basildi = QTest::lastMouseTimestamp;
    // The program is stuck meanwhile; the hand goes on.
    QThread::msleep(ulong(elMs(400)));
    // Four pixels past the drag threshold: with a distance of 10, the move is 14 down.
    const QPoint tasindi = kaynak + QPoint(0, QApplication::startDragDistance() + 4);
    gecTeslimEt(w, QEvent::MouseMove, tasindi, basildi + ulong(elMs(60)));
    gecTeslimEt(w, QEvent::MouseMove, hedef, basildi + ulong(elMs(240)));
    gecTeslimEt(w, QEvent::MouseButtonRelease, hedef, basildi + ulong(elMs(250)));
    gecTeslimEt(w, QEvent::MouseMove, basilan, basildi + ulong(elMs(320)));
    gecTeslimEt(w, QEvent::MouseButtonPress, basilan, basildi + ulong(elMs(330)));
    QCoreApplication::processEvents();
    // The hand lets go of what it pressed; a drag loop under way took the
    // press and takes this too.
    saat.simdi();
    QTest::mouseRelease(w, Qt::LeftButton, {}, basilan);
}
