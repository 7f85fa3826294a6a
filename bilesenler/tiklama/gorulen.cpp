#include "bilesenler/tiklama/gorulen.h"

#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/tiklama/nisan_izi.h"

#include <QAbstractItemView>

Gorulen Gorulen::simdi(QWidget *pencere, QPoint yer, const Gorulen *onceki)
{
    basma_hedefi::yarimKalaniBitir(pencere, pencere->mapFromGlobal(yer));
    QWidget *altta = pencere->childAt(pencere->mapFromGlobal(yer));
    QWidget *denetim = basma_hedefi::tiklanan(altta ? altta : pencere).first;
    const QRect alan = basma_hedefi::genelAlan(denetim);
    const QPersistentModelIndex oge = altta ? basma_hedefi::ogeAltinda(altta, yer) : QPersistentModelIndex();
    const bool ayni = onceki && onceki->denetim == denetim && onceki->alan == alan;
    return {denetim,
            alan,
            ayni ? onceki->imza : NisanIzi::imza(denetim),
            basma_hedefi::kayitKimligi(denetim),
            oge,
            basma_hedefi::ogeKimligi(oge),
            altta ? basma_hedefi::boyaliKimligi(altta, yer) : std::nullopt};
}

bool Gorulen::baskasi(const QWidget *w, QPointF yer, const QWidget *basilan, const QRect &basilanAlani) const
{
    // A list view's rows come and go without any widget moving: the entry
    // at the point must be the one that was there, and where none was (a
    // list being loaded), one that came since is another.
    const QPersistentModelIndex simdiki = basma_hedefi::ogeAltinda(const_cast<QWidget *>(w), yer);
    if (oge.isValid() || !ogeMetni.isEmpty() || simdiki.isValid()) {
        if (simdiki.isValid() && oge.isValid())
            return QModelIndex(simdiki).siblingAtColumn(0) != QModelIndex(oge).siblingAtColumn(0);
        return basma_hedefi::ogeKimligi(simdiki) != ogeMetni;
    }
    // A widget that paints its entries: the entry at the point must be the
    // one that lay there.
    if (boyali)
        return basma_hedefi::boyaliKimligi(w, yer) != boyali;
    QWidget *simdikiDenetim = basma_hedefi::tiklanan(const_cast<QWidget *>(w)).first;
    // The same control, for the same record in the same state.
    if (simdikiDenetim == denetim)
        return basma_hedefi::kayitKimligi(simdikiDenetim) != kayit;
    if (basilan && simdikiDenetim == basilan && basma_hedefi::genelAlan(simdikiDenetim) == basilanAlani)
        return false;
    // Built again for the same record, in the same place.
    return basma_hedefi::genelAlan(simdikiDenetim) != alan || NisanIzi::imza(simdikiDenetim) != imza;
}
