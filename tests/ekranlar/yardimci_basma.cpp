#include "yardimci_basma.h"

#include "yardimci_ortam.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

void elleBas(QWidget *w, QPoint yer, int kez, int araMs, QPoint kayma)
{
    yerlesmesiniBekle(w, yer);
    QWindow *pencere = w->window()->windowHandle();
    const QPoint p = w->mapTo(w->window(), yer);
    // No earlier press of the test pairs with the first one.
    QTest::lastMouseTimestamp += 1000;
    for (int i = 0; i < kez; ++i) {
        if (i > 0) {
            // What the press before started runs meanwhile.
            QTest::qWait(araMs);
            // QTest moves its clock past the double-click time after each
            // release; the next press follows by `araMs` instead.
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - araMs;
        }
        const QPoint nokta = i % 2 ? p + kayma : p;
        QTest::mousePress(pencere, Qt::LeftButton, {}, nokta);
        QTest::mouseRelease(pencere, Qt::LeftButton, {}, nokta);
    }
}
