/*
 * Finds the open day picker and number pad among the program's widgets; the day is set on the
 * calendar directly, without mouse events.
 */
#include "yardimci_yoklama.h"

#include "bilesenler/hizli_giris.h"
#include "yardimci_pencere.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>

void gunSec(const QDate &gun)
{
    QDialog *secici = pencereyiBekle(QStringLiteral("tarih_secici"));
    if (!secici)
        qFatal("tarih seçici açılmadı");
    secici->findChild<QCalendarWidget *>(QStringLiteral("takvim"))->setSelectedDate(gun);
    secici->accept();
}

NumaraPaneli *acikPano()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *n = qobject_cast<NumaraPaneli *>(w); n && n->isVisible())
            return n;
    }
    return nullptr;
}

QPushButton *panoDugmesi(NumaraPaneli *pano, const QString &ad)
{
    // A turn of the event loop carries out pending deletions, so that `findChild` does not return
    // the same-named button of the row being replaced.
    QTest::qWait(1);
    return pano->findChild<QPushButton *>(ad);
}
