#pragma once

#include "ders_motoru/src/model.h"

// One broken rule of a timetable.
struct Ihlal
{
    QString kod{};
    QString mesaj{};

    // "kod: mesaj"
    QString toString() const;

    bool operator==(const Ihlal &) const = default;
};

struct DogrulamaSonucu
{
    QList<Ihlal> ihlaller{};
    // Summary counts: toplam_saat, yerlesen_saat, ogretmen_bos_saat,
    // ogretmen_bos_saati_olmayan, ogretmen_gun_toplami,
    // ogretmen_gunluk_en_cok, sube_bos_saat, ayni_gun_ikinci_kart.
    SiraliHarita<QString, qint64> ozet{};

    bool gecerli() const { return ihlaller.isEmpty(); }
};

namespace dogrulayici {

// Checks the placements against the school's rules. Breaches are reported,
// never raised; neither input changes. The school's own references (groups,
// sections, bell sets) must resolve; placements may name anything.
DogrulamaSonucu dogrula(const Okul &okul, const QList<Yerlesim> &yerlesimler);

} // namespace dogrulayici
