#include "bilesenler/tiklama/kapanis_engeli.h"

#include "bilesenler/tiklama/cift_tiklama.h"
#include "bilesenler/tiklama/el_olculeri.h"

#include <QWidget>

namespace kapanis_engeli {

NisanIzi::Kaynak kaynak(const QWidget *kapanan, NisanIzi::Kaynak simdiki, const CiftTiklama &son, qint64 simdi)
{
    if (simdiki != NisanIzi::Kaynak::program)
        return NisanIzi::Kaynak::basma;
    // Closed a moment after the press it took: once its work was done.
    const QWidget *hedef = son.hedef();
    if (son.var() && hedef && (hedef == kapanan || kapanan->isAncestorOf(hedef)) && simdi - son.islendi() < 1000)
        return NisanIzi::Kaynak::basma;
    return NisanIzi::Kaynak::program;
}

qint64 sonra(const NisanIzi &iz, const CiftTiklama &son, const QWidget *pencere, QPointF yer, qint64 basma)
{
    // A press at the same place as the one that closed the window is the
    // second of that double click; one elsewhere is a click of its own (the
    // next field the user goes on to), and after it the place takes presses
    // again.
    const QPointF kayma = yer - son.yer();
    const int uzak = 2 * ElOlculeri::yutmaMesafesi;
    const bool yakin = son.var() && std::abs(kayma.x()) <= uzak && std::abs(kayma.y()) <= uzak;
    const qint64 sure = ElOlculeri::kapanisSuresi.count();
    const qint64 kapandi = iz.kapandi(yer.toPoint(), pencere, yakin ? std::optional(son.yer().toPoint()) : std::nullopt,
                                      son.var() ? son.islendi() : 0, basma - sure);
    return kapandi >= 0 ? kapandi + sure : -1;
}

} // namespace kapanis_engeli
