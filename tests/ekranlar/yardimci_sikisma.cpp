#include "yardimci_sikisma.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QWidget>

namespace sikisma {

namespace {

// The least height the widget's own hints ask for; 0 when it asks none.
int sikismaEnAz(const QWidget *w)
{
    if (w->minimumHeight() > 0)
        return w->minimumHeight();
    // What wraps (a label, a layout of wrapping rows) needs at its own width
    // what its height-for-width says; its hint is for some other width.
    if (w->hasHeightForWidth())
        return std::max(0, w->heightForWidth(w->width()));
    const QSize ipucu = w->minimumSizeHint();
    return ipucu.isValid() ? ipucu.height() : 0;
}

QString sikismaAdi(const QWidget *w, const QWidget *pencere)
{
    QString sonuc = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        sonuc += QStringLiteral(" #") + w->objectName();
    if (const auto *e = qobject_cast<const QLabel *>(w))
        sonuc += QStringLiteral(" \"%1\"").arg(e->text().simplified().left(40));
    else if (const auto *d = qobject_cast<const QAbstractButton *>(w))
        sonuc += QStringLiteral(" \"%1\"").arg(d->text().simplified().left(40));
    QStringList atalar;
    for (const QWidget *a = w->parentWidget(); a && a != pencere && atalar.size() < 3; a = a->parentWidget()) {
        if (!a->objectName().isEmpty() && !a->objectName().startsWith(QLatin1String("qt_")))
            atalar << QStringLiteral("#") + a->objectName();
    }
    if (!atalar.isEmpty())
        sonuc += QStringLiteral(" (") + atalar.join(QStringLiteral(" < ")) + QLatin1Char(')');
    return sonuc;
}

// Which parts of the window show and how large they are (not where: a
// notice sliding in moves without any layout to wait for).
size_t yerlesimImzasi(QWidget *pencere)
{
    size_t imza = qHash(pencere->size());
    for (const QWidget *w : pencere->findChildren<QWidget *>()) {
        if (w->isVisible())
            imza = qHashMulti(imza, quintptr(w), w->size());
    }
    return imza;
}

} // namespace

void durulsun(QWidget *pencere)
{
    QElapsedTimer sure;
    sure.start();
    size_t once = yerlesimImzasi(pencere);
    // A loaded machine lays a page out in several passes far apart.
    while (sure.elapsed() < 8000) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const size_t simdi = yerlesimImzasi(pencere);
        if (simdi == once)
            return;
        once = simdi;
    }
    qWarning("Pencere 8 sn içinde durulmadı; yine de ölçülüyor.");
}

QStringList denetle(QWidget *pencere, const QString &yer)
{
    QStringList sorunlar;
    for (QWidget *w : pencere->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(pencere) || w->isWindow())
            continue;
        if (w->sizePolicy().verticalPolicy() == QSizePolicy::Ignored || qobject_cast<QSplitter *>(w->parentWidget()))
            continue;
        // The inner parts of Qt's own fields are sized by their field.
        if (qobject_cast<QLineEdit *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget()) ||
            qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        // Within a widget that is itself too low the fault is the ancestor's:
        // name only the outermost one.
        bool atasiSikisik = false;
        for (QWidget *a = w->parentWidget(); a && a != pencere && !atasiSikisik; a = a->parentWidget())
            atasiSikisik = a->height() < sikismaEnAz(a);
        if (atasiSikisik)
            continue;
        const int enAz = sikismaEnAz(w);
        if (w->height() < enAz)
            sorunlar << QStringLiteral("%1: %2: %3 px, en az %4 px").arg(yer, sikismaAdi(w, pencere)).arg(w->height()).arg(enAz);
    }
    return sorunlar;
}

} // namespace sikisma
