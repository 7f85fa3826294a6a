#include "theme/tekerlek_kurali.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>

namespace {

// A control whose value the wheel steps: a list or a number, date or time field.
QWidget *degerDenetimi(QObject *nesne)
{
    if (auto *liste = qobject_cast<QComboBox *>(nesne))
        return liste;
    return qobject_cast<QAbstractSpinBox *>(nesne);
}

} // namespace

void TekerlekKurali::kur()
{
    static QPointer<TekerlekKurali> kurulu;
    if (kurulu)
        return;
    kurulu = new TekerlekKurali(qApp);
    qApp->installEventFilter(kurulu);
}

bool TekerlekKurali::eventFilter(QObject *nesne, QEvent *olay)
{
    switch (olay->type()) {
    case QEvent::Polish:
        // The toolkit's lists take the focus from the wheel itself.
        if (QWidget *w = degerDenetimi(nesne); w && w->focusPolicy() == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
        break;
    case QEvent::Wheel:
        // Ignored and filtered: the application hands the wheel on to the
        // parents, up to the scrolling page.
        if (QWidget *w = degerDenetimi(nesne); w && !w->hasFocus()) {
            olay->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(nesne, olay);
}
