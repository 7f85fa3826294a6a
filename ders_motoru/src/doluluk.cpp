/*
 * Turns a list of placements into lists of busy clock-time intervals for teachers, sections and
 * rooms. The constructor does the work: it resolves each placement's assignment and bell rows,
 * then files one interval for each covered period that has a row. An interval carries the position
 * of its placement, and the two label methods use that position to get back to the assignment. The
 * placement list must therefore outlive the object and keep its order while the object is in use.
 */
#include "ders_motoru/src/doluluk.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// A bell set's rows sorted by period number.
QList<DersSaati> siraliSatirlar(const ZilTakimi &zil)
{
    QList<DersSaati> satirlar;
    // The intervals are later filed in this order, so sorting here is what gives each list its
    // period order within a placement.
    for (const auto &[sira, satir] : zil.saatler)
        satirlar.append(satir);
    std::sort(satirlar.begin(), satirlar.end(), [](const DersSaati &a, const DersSaati &b) { return a.sira < b.sira; });
    return satirlar;
}

} // namespace

Doluluk::Doluluk(const Okul &okul_, const QList<Yerlesim> &yerlesimler_, std::optional<qsizetype> disarida,
                 const std::optional<DolulukKapsami> &kapsam)
    : okul(okul_), yerlesimler(yerlesimler_)
{
    // Per assignment position: its sorted bell rows and groups, and whether
    // its teachers or sections are in scope; worked out once each.
    struct AtamaBilgisi
    {
        bool hazir = false;
        bool ilgili = true;
        QList<DersSaati> satirlar;
        QList<const Grup *> gruplar;
    };
    // Sized once and never grown, so the reference taken in the loop stays valid. An assignment
    // with five placed cards resolves its groups once.
    std::vector<AtamaBilgisi> bilgiler(size_t(okul.atamalar.size()));
    // Keyed by the set's address, so assignments that share a bell set sort its rows once.
    QHash<const ZilTakimi *, QList<DersSaati>> satirlar;

    for (qsizetype i = 0; i < yerlesimler.size(); ++i) {
        if (disarida && *disarida == i)
            continue;
        const Yerlesim &y = yerlesimler[i];
        const qsizetype sira = okul.atamalar.sira(y.atama);
        // An unknown assignment or a length below 1 occupies nothing. The length test also keeps
        // the added term in the sum below from being negative.
        if (sira < 0 || y.uzunluk < 1)
            continue;
        const Atama &atama = okul.atamalar.deger(sira);
        AtamaBilgisi &bilgi = bilgiler[size_t(sira)];
        if (!bilgi.hazir) {
            bilgi.hazir = true;
            for (const QString &g : atama.gruplar)
                if (const Grup *grup = okul.gruplar.bul(g))
                    bilgi.gruplar.append(grup);
            if (kapsam) {
                bilgi.ilgili = std::any_of(atama.ogretmenler.cbegin(), atama.ogretmenler.cend(),
                                           [&](const QString &t) { return kapsam->ogretmenler.contains(t); })
                    || std::any_of(bilgi.gruplar.cbegin(), bilgi.gruplar.cend(),
                                   [&](const Grup *g) { return kapsam->subeler.contains(g->sube); });
            }
        }
        // Rooms belong to the placement, not the assignment, so this is worked out anew for each
        // card. A card with unrelated teachers and sections still counts if it sits in a room
        // asked about.
        const bool odaIlgili = !kapsam || std::any_of(y.derslikler.cbegin(), y.derslikler.cend(), [&](const QString &r) {
            return kapsam->derslikler.contains(r);
        });
        if (!bilgi.ilgili && !odaIlgili)
            continue;
        if (bilgi.satirlar.isEmpty()) {
            const ZilTakimi &zil = okul.zilTakimi(atama);
            auto sirali = satirlar.constFind(&zil);
            if (sirali == satirlar.cend())
                sirali = satirlar.insert(&zil, siraliSatirlar(zil));
            bilgi.satirlar = *sirali;
        }
        // The last covered period: a card of 2 at period 3 gives 4. The sum can only overflow
        // upwards, hence the cap at the maximum.
        qint64 son = 0;
        if (__builtin_add_overflow(y.saat, y.uzunluk - 1, &son))
            son = std::numeric_limits<qint64>::max();
        // Periods of the card without a row are skipped.
        for (const DersSaati &satir : std::as_const(bilgi.satirlar)) {
            if (satir.sira < y.saat || satir.sira > son)
                continue;
            const Aralik aralik{i, y.gun, satir.baslangic, satir.bitis};
            // One matching teacher or section brings in the whole assignment, so its other
            // teachers and sections are filtered again here.
            if (bilgi.ilgili) {
                for (const QString &t : atama.ogretmenler)
                    if (!kapsam || kapsam->ogretmenler.contains(t))
                        ogretmenAraliklari[t].append(aralik);
                for (const Grup *g : std::as_const(bilgi.gruplar))
                    if (!kapsam || kapsam->subeler.contains(g->sube))
                        subeAraliklari[g->sube].append({aralik, g});
            }
            for (const QString &r : y.derslikler)
                if (!kapsam || kapsam->derslikler.contains(r))
                    derslikAraliklari[r].append(aralik);
        }
    }
}

QString Doluluk::dersAdi(qsizetype yerlesim) const
{
    const Atama *atama = okul.atamalar.bul(yerlesimler[yerlesim].atama);
    if (!atama)
        return yerlesimler[yerlesim].atama;
    return atama->kisa.isEmpty() ? atama->ad : atama->kisa;
}

QString Doluluk::subeler(qsizetype yerlesim) const
{
    const Atama *atama = okul.atamalar.bul(yerlesimler[yerlesim].atama);
    if (!atama)
        return QString();
    QStringList adlar;
    for (const QString &id : okul.subeIdleri(*atama)) {
        const Sube *s = okul.subeler.bul(id);
        adlar.append(s ? s->ad : id);
    }
    return adlar.join(QStringLiteral(", "));
}
