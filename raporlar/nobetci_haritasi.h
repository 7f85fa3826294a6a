#pragma once

// Who is on duty for the bus, the dining hall and the boarding house: the
// signature boxes of the weekly reports print these names.

#include "ders_motoru/src/sirali_harita.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// Weekday (1 = Monday … 7 = Sunday) to the names on a duty that day.
using GunNobetcileri = SiraliHarita<int, QStringList>;
// Task key ("tasimali", "yemekhane", "pansiyon", …) to its weekdays.
using NobetciHaritasi = SiraliHarita<QString, GunNobetcileri>;

namespace rapor_verileri {

// The duty map of the school's duty list (GET /v1/nobet-cizelgesi). Raises
// TurHatasi when `atamalar` is missing or an item is not an object with a
// text `gorev`, a whole `gun` and a text `ad_soyad`.
NobetciHaritasi nobetciler(const nlohmann::ordered_json &cevap);

// Both maps in one: the names of `a` first, then those of `b`, none twice
// for one task and day.
NobetciHaritasi nobetcileriBirlestir(const NobetciHaritasi &a, const NobetciHaritasi &b);

// The weekdays of one task; empty when the map has none.
GunNobetcileri gorevinNobetcileri(const NobetciHaritasi &harita, const QString &gorev);

} // namespace rapor_verileri
