#include "bilesenler/tiklama/dinlenme.h"

#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/tiklama/el_olculeri.h"
#include "bilesenler/tiklama/nisan_golgesi.h"
#include "bilesenler/tiklama/nisan_izi.h"
#include "bilesenler/tiklama/ortuler.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <algorithm>

namespace {

// Posted after a change of the program's while the pointer rests: the
// layouts it set off have run, and what lies under the pointer is final.
QEvent::Type denetimOlayi()
{
    static const auto tur = QEvent::Type(QEvent::registerEventType());
    return tur;
}

bool dinlenebilir(const QWidget *pencere, QPoint yer)
{
    return pencere->isVisible() && pencere->windowType() != Qt::ToolTip && pencere->geometry().contains(yer);
}

} // namespace

Dinlenme::Dinlenme(NisanGolgeleri &golgeler, const Ortuler &ortuler, Kurallar kurallar, QObject *ebeveyn)
    : QObject(ebeveyn)
    , golgeler_(golgeler)
    , ortuler_(ortuler)
    , kurallar_(std::move(kurallar))
{
}

bool Dinlenme::burada(QPointF yer) const
{
    const QPointF kayma = yer - yer_;
    return std::abs(kayma.x()) <= mesafe && std::abs(kayma.y()) <= mesafe;
}

void Dinlenme::imlecGeldi(QPointF yer, qint64 zaman, QWindow *pencere)
{
    // A move in a window that was not there when the pointer came to rest:
    // the hand moved over what it sees now.
    const bool baskaPencere = yer != yer_ && pencere
        && std::none_of(dinlenenler_.cbegin(), dinlenenler_.cend(), [pencere](const Dinlenen &d) {
               return d.pencere && d.pencere->windowHandle() == pencere && !d.sonradan;
           });
    if (!dinlenenler_.isEmpty() && !baskaPencere && burada(yer))
        return;
    yer_ = yer;
    basi_ = zaman;
    tut();
}

void Dinlenme::imlecGitti()
{
    golgeler_.dinlenmeGolgeleriniKaldir();
}

void Dinlenme::tut(QWidget *basilan, QRect basilanAlani)
{
    // What lies under the pointer now is what the user looks at.
    golgeler_.dinlenmeGolgeleriniKaldir();
    const QPoint yer = yer_.toPoint();
    QList<Dinlenen> yeni;
    for (QWidget *pencere : QApplication::topLevelWidgets()) {
        if (!dinlenebilir(pencere, yer))
            continue;
        yeni.append(dinlenen(pencere));
        if (basilan && basilan->window() == pencere && basilanAlani.contains(yer)) {
            yeni.back().basilan = basma_hedefi::tiklanan(basilan).first;
            yeni.back().basilanAlani = basilanAlani;
        }
    }
    dinlenenler_ = std::move(yeni);
}

Dinlenme::Dinlenen Dinlenme::dinlenen(QWidget *pencere)
{
    const QPoint yer = yer_.toPoint();
    // A place a window covers, or covered until now: what the user saw of it
    // is what lay there when that window opened.
    qint64 zaman = 0;
    if (const Gorulen *g = ortuler_.gorulen(pencere, yer, &zaman))
        return {pencere, *g, zaman, {}, {}, false, false};
    // The same control where it stood: its signature is known already.
    const auto eski = std::find_if(dinlenenler_.cbegin(), dinlenenler_.cend(),
                                   [pencere](const Dinlenen &d) { return d.pencere == pencere; });
    return {pencere, Gorulen::simdi(pencere, yer, eski != dinlenenler_.cend() ? &eski->gorulen : nullptr),
            kurallar_.simdi(), {}, {}, false, false};
}

Dinlenme::Hukum Dinlenme::bak(const QWidget *w, QPointF yer, qint64 *goruldu) const
{
    // The user's own pointer input is still being handled (a turn of the
    // wheel, a drag): what lies there now is what the user brought.
    if (dinlenenler_.isEmpty() || kurallar_.girdiIsleniyor() || !burada(yer))
        return Hukum::yok;
    const auto d = std::find_if(dinlenenler_.cbegin(), dinlenenler_.cend(),
                                [p = w->window()](const Dinlenen &k) { return k.pencere == p; });
    // A window that opened over the resting pointer since is no change of
    // what the user rested on: the user sees it come, and its controls take
    // presses once they have stood an aiming time.
    if (d == dinlenenler_.cend())
        return Hukum::yok;
    if (goruldu)
        *goruldu = d->zaman;
    if (d->bozuldu)
        return Hukum::baska;
    if (kurallar_.girdiyle(basma_hedefi::tiklanan(const_cast<QWidget *>(w)).first))
        return Hukum::ayni;
    return d->gorulen.baskasi(w, yer, d->basilan, d->basilanAlani) ? Hukum::baska : Hukum::ayni;
}

void Dinlenme::denetle()
{
    if (dinlenenler_.isEmpty() || denetimBekliyor_)
        return;
    denetimBekliyor_ = true;
    QCoreApplication::postEvent(this, new QEvent(denetimOlayi()), Qt::LowEventPriority);
}

void Dinlenme::icerikDegisti(QWidget *w, const QRegion &bolge)
{
    if (dinlenenler_.isEmpty())
        return;
    // A painted row under the resting pointer stands for another entry now:
    // what the user rested on is gone from there.
    const QPoint yer = w->mapFromGlobal(yer_.toPoint());
    if (!w->rect().contains(yer) || (!bolge.isEmpty() && !bolge.contains(yer)))
        return;
    // A list view's entries, and those of a widget that names what it
    // paints, are told apart by themselves.
    if (auto *liste = qobject_cast<QAbstractItemView *>(w->parentWidget()); liste && liste->viewport() == w)
        return;
    if (basma_hedefi::boyaliKimlikli(w))
        return;
    for (Dinlenen &k : dinlenenler_) {
        if (k.pencere == w->window())
            k.bozuldu = true;
    }
    denetle();
}

void Dinlenme::customEvent(QEvent *olay)
{
    if (olay->type() != denetimOlayi())
        return;
    denetimBekliyor_ = false;
    golgele();
}

void Dinlenme::golgele()
{
    // What moved in under the resting pointer looks inactive at once, and
    // for as long as the pointer rests; what came back (a page that scrolled
    // the rested row into its place again) takes presses. A shade that
    // stands as it should stays as it is.
    golgeler_.dinlenmeyiYenile();
    const QPoint yer = yer_.toPoint();
    // A window opened over the resting pointer: what lies under the pointer
    // there is what the user will look at, and until it has stood an aiming
    // time it looks inactive.
    for (QWidget *pencere : QApplication::topLevelWidgets()) {
        if (!dinlenebilir(pencere, yer)
            || std::any_of(dinlenenler_.cbegin(), dinlenenler_.cend(),
                           [pencere](const Dinlenen &d) { return d.pencere == pencere; }))
            continue;
        dinlenenler_.append(dinlenen(pencere));
        dinlenenler_.back().sonradan = true;
        QWidget *denetim = dinlenenler_.back().gorulen.denetim;
        const qint64 simdi = kurallar_.simdi();
        if (const qint64 serbest = denetim ? kurallar_.engel(denetim, yer_) : -1; serbest > simdi)
            golgeler_.golgele(denetim, serbest - simdi);
    }
    for (const Dinlenen &d : std::as_const(dinlenenler_)) {
        QWidget *pencere = d.pencere;
        if (!pencere || !pencere->isVisible())
            continue;
        QWidget *altta = pencere->childAt(pencere->mapFromGlobal(yer));
        QWidget *w = altta ? altta : pencere;
        if (!degisti(w, yer_))
            continue;
        QWidget *denetim = basma_hedefi::tiklanan(w).first;
        // Of a list view, the row that came under the pointer.
        QRect parca;
        if (auto *liste = qobject_cast<QAbstractItemView *>(denetim); liste && w == liste->viewport()) {
            const QPoint p = w->mapFromGlobal(yer);
            const QRect satir = liste->visualRect(liste->indexAt(p));
            if (satir.isValid())
                parca = QRect(w->mapTo(denetim, QPoint(0, satir.top())), QSize(w->width(), satir.height()));
        }
        golgeler_.golgele(denetim, ElOlculeri::imlecKipirdayincaya.count(), parca);
    }
    golgeler_.dinlenmeyiBitir();
}
