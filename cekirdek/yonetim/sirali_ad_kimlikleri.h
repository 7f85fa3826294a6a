#pragma once

// The ids the service gives the items of an ordered list of names that were
// saved without one, so that an editor still holding those items after the
// save sends them with their ids next time instead of adding them again.

#include "cekirdek/ogrenciler/sirali_adlar_modeli.h"

#include <QList>
#include <QMap>
#include <QString>

namespace sirali_adlar {

// `gonderilen` was saved; `okunan` is the service's list read after it. Each
// item sent without an id is found among the items of `okunan` whose ids the
// save did not carry, by its name (the first such item, each taken once).
// Gives the ids found, by the item's place in `gonderilen`.
QMap<qsizetype, QString> verilenKimlikler(const QList<Ad> &gonderilen, const QList<Ad> &okunan);

} // namespace sirali_adlar
