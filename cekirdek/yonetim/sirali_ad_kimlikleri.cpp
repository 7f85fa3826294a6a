/*
 * Pairs names saved without an id with the unclaimed ids of the list read afterwards.
 */
#include "cekirdek/yonetim/sirali_ad_kimlikleri.h"

#include <QSet>

namespace sirali_adlar {

QMap<qsizetype, QString> verilenKimlikler(const QList<Ad> &gonderilen, const QList<Ad> &okunan)
{
    QSet<QString> alinmis;
    for (const Ad &a : gonderilen) {
        if (a.id)
            alinmis.insert(*a.id);
    }
    QMap<qsizetype, QString> kimlikler;
    for (qsizetype i = 0; i < gonderilen.size(); ++i) {
        if (gonderilen[i].id)
            continue;
        for (const Ad &o : okunan) {
            if (o.id && !alinmis.contains(*o.id) && o.ad == gonderilen[i].ad) {
                // Claiming the id at once gives two new items of the same name two different ids,
                // in list order.
                alinmis.insert(*o.id);
                kimlikler.insert(i, *o.id);
                break;
            }
        }
    }
    return kimlikler;
}

} // namespace sirali_adlar
