#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>

// The dialog on top once it has the given name; none when no such dialog
// comes within five seconds.
inline QDialog *ustPencere(const QString &ad)
{
    QDialog *d = nullptr;
    const bool bulundu = QTest::qWaitFor([&] {
        d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        return d && d->objectName() == ad;
    }, 5000);
    return bulundu ? d : nullptr;
}

// Closes whatever a failed test left open, so the next one starts clean.
inline void modalPencereleriKapat()
{
    while (QWidget *m = QApplication::activeModalWidget()) {
        m->hide();
        m->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
