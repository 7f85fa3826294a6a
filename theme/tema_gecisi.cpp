#include "theme/tema_gecisi.h"

#include "theme/app_theme.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QStyle>
#include <QWidget>

namespace {

void gorunenBicimle(QWidget *kok, bool koyu);

// Brings a part that was hidden at a switch up to date as it is shown: the
// show event comes after its children have become visible and before
// anything of it is drawn.
class GizliParcaBekcisi : public QObject
{
public:
    using QObject::QObject;

    static void bekle(QWidget *w)
    {
        static QPointer<GizliParcaBekcisi> bekci;
        if (!bekci)
            bekci = new GizliParcaBekcisi(qApp);
        // Installed once however often it is asked.
        w->installEventFilter(bekci);
    }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == QEvent::Show && nesne->isWidgetType()) {
            nesne->removeEventFilter(this);
            gorunenBicimle(static_cast<QWidget *>(nesne), AppTheme::koyuMu());
        }
        return false;
    }
};

bool bicimdeMi(const QWidget *w, bool koyu)
{
    const QVariant v = w->property(tema_gecisi::ozellik);
    return v.isValid() && v.toBool() == koyu;
}

// The widget and what shows of it, parents before children; every hidden
// child waits for its show.
void gorunenParcalar(QWidget *w, QList<QPointer<QWidget>> &liste)
{
    liste << w;
    for (QObject *o : w->children()) {
        if (!o->isWidgetType())
            continue;
        auto *cocuk = static_cast<QWidget *>(o);
        if (cocuk->isVisible())
            gorunenParcalar(cocuk, liste);
        else
            GizliParcaBekcisi::bekle(cocuk);
    }
}

void gorunenBicimle(QWidget *kok, bool koyu)
{
    QList<QPointer<QWidget>> liste;
    gorunenParcalar(kok, liste);
    // Every one is polished before any is told: a widget that colours a
    // child of its own on the theme's event does it over the child's new
    // style, which would otherwise give the child its old palette back.
    QList<QPointer<QWidget>> eskiler;
    for (const QPointer<QWidget> &w : std::as_const(liste)) {
        if (!w || bicimdeMi(w, koyu))
            continue;
        w->style()->polish(w);
        QEvent stil(QEvent::StyleChange);
        QCoreApplication::sendEvent(w, &stil);
        w->update();
        eskiler << w;
    }
    for (const QPointer<QWidget> &w : std::as_const(eskiler)) {
        if (!w)
            continue;
        QEvent degisim(AppTheme::degisimOlayi());
        QCoreApplication::sendEvent(w, &degisim);
    }
}

} // namespace

namespace tema_gecisi {

void isaretle(QWidget *w, bool koyu)
{
    if (!bicimdeMi(w, koyu))
        w->setProperty(ozellik, koyu);
}

void yay(bool koyu)
{
    // Every window, not only those without a parent: a dialog can stay open
    // over a page that was hidden since.
    QList<QPointer<QWidget>> pencereler;
    for (QWidget *w : QApplication::topLevelWidgets())
        pencereler << w;
    for (const QPointer<QWidget> &w : std::as_const(pencereler)) {
        if (!w)
            continue;
        if (w->isVisible())
            gorunenBicimle(w, koyu);
        else
            GizliParcaBekcisi::bekle(w);
    }
}

} // namespace tema_gecisi
