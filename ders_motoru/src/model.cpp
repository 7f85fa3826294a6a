/*
 * Lookups and derived values on the school data, all of them read-only once a bell set is built.
 * References between entities are ids that may lead nowhere, so the lookups pass over or replace
 * what they cannot find and return no error.
 */
#include "ders_motoru/src/model.h"

#include <algorithm>
#include <limits>
#include <vector>

ZilTakimi::ZilTakimi(QString id_, QString ad_, const QList<DersSaati> &satirlar)
    : id(std::move(id_)), ad(std::move(ad_))
{
    for (const DersSaati &s : satirlar)
        saatler.koy(s.sira, s);
}

qint64 ZilTakimi::enSonSira() const
{
    // The rows stand in list order, not by number, so the last one need not be the highest.
    qint64 enBuyuk = 0;
    for (const auto &[sira, satir] : saatler)
        enBuyuk = std::max(enBuyuk, sira);
    return enBuyuk;
}

std::optional<std::pair<qint64, qint64>> ZilTakimi::ustUsteSaatler(qint64 ilk, qint64 uzunluk) const
{
    if (uzunluk < 2)
        return std::nullopt;
    qint64 son = 0;
    // A span running past the largest qint64 is cut there; it still covers every row from ilk on.
    if (__builtin_add_overflow(ilk, uzunluk - 1, &son))
        son = std::numeric_limits<qint64>::max();
    // The span's rows, by number; the walk is bounded by the set, not the span.
    std::vector<const DersSaati *> satirlar;
    for (const auto &[sira, satir] : saatler)
        if (sira >= ilk && sira <= son)
            satirlar.push_back(&satir);
    // Sorting makes the answer the pair with the lowest first period, then the lowest second,
    // whatever the order of the rows.
    std::sort(satirlar.begin(), satirlar.end(), [](const DersSaati *a, const DersSaati *b) { return a->sira < b->sira; });
    for (size_t a = 0; a < satirlar.size(); ++a)
        for (size_t b = a + 1; b < satirlar.size(); ++b)
            if (satirlar[a]->ortusur(*satirlar[b]))
                return std::pair{satirlar[a]->sira, satirlar[b]->sira};
    return std::nullopt;
}

qint64 Atama::haftalikSaat() const
{
    qint64 toplam = 0;
    for (qint64 k : kartlar)
        toplam += k;
    return toplam;
}

QList<qint64> Yerlesim::saatler() const
{
    QList<qint64> sonuc;
    if (uzunluk <= 0)
        return sonuc;
    // Capped so that a huge uzunluk does not reserve memory up front; the list can still grow past
    // 64.
    sonuc.reserve(qsizetype(std::min<qint64>(uzunluk, 64)));
    for (qint64 k = 0; k < uzunluk; ++k) {
        sonuc.append(saat + k);
        // Stops before the next saat + k would overflow.
        if (saat + k == std::numeric_limits<qint64>::max())
            break;
    }
    return sonuc;
}

const ZilTakimi &Okul::zilTakimi(const Atama &atama) const
{
    // Static, because the method returns a reference that must outlive the call.
    static const ZilTakimi bos;
    for (const QString &grupId : atama.gruplar) {
        const Grup *grup = gruplar.bul(grupId);
        if (!grup)
            continue;
        const Sube *sube = subeler.bul(grup->sube);
        if (!sube)
            continue;
        const ZilTakimi *z = zil.bul(sube->zil);
        return z ? *z : bos;
    }
    const ZilTakimi *ilk = zil.ilk();
    return ilk ? *ilk : bos;
}

QStringList Okul::subeIdleri(const Atama &atama) const
{
    QStringList sonuc;
    for (const QString &grupId : atama.gruplar) {
        const Grup *grup = gruplar.bul(grupId);
        if (grup && !sonuc.contains(grup->sube))
            sonuc.append(grup->sube);
    }
    return sonuc;
}
