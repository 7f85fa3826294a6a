#include "ders_motoru/src/doluluk.h"

#include <algorithm>
#include <limits>

namespace {

// A bell set's rows sorted by period number.
QList<DersSaati> siraliSatirlar(const ZilTakimi &zil)
{
    QList<DersSaati> satirlar;
    for (const auto &[sira, satir] : zil.saatler)
        satirlar.append(satir);
    std::sort(satirlar.begin(), satirlar.end(), [](const DersSaati &a, const DersSaati &b) { return a.sira < b.sira; });
    return satirlar;
}

} // namespace

Doluluk::Doluluk(const Okul &okul_, const QList<Yerlesim> &yerlesimler_, std::optional<qsizetype> disarida)
    : okul(okul_), yerlesimler(yerlesimler_)
{
    QHash<const ZilTakimi *, QList<DersSaati>> satirlar;
    for (qsizetype i = 0; i < yerlesimler.size(); ++i) {
        if (disarida && *disarida == i)
            continue;
        const Yerlesim &y = yerlesimler[i];
        const Atama *atama = okul.atamalar.bul(y.atama);
        if (!atama || y.uzunluk < 1)
            continue;
        const ZilTakimi &zil = okul.zilTakimi(*atama);
        auto sirali = satirlar.constFind(&zil);
        if (sirali == satirlar.cend())
            sirali = satirlar.insert(&zil, siraliSatirlar(zil));
        qint64 son = 0;
        if (__builtin_add_overflow(y.saat, y.uzunluk - 1, &son))
            son = std::numeric_limits<qint64>::max();
        QList<const Grup *> gruplar;
        for (const QString &g : atama->gruplar)
            if (const Grup *grup = okul.gruplar.bul(g))
                gruplar.append(grup);
        // Periods of the card without a row are skipped.
        for (const DersSaati &satir : *sirali) {
            if (satir.sira < y.saat || satir.sira > son)
                continue;
            const Aralik aralik{i, y.gun, satir.baslangic, satir.bitis};
            for (const QString &t : atama->ogretmenler)
                ogretmenAraliklari[t].append(aralik);
            for (const Grup *g : gruplar)
                subeAraliklari[g->sube].append({aralik, *g});
            for (const QString &r : y.derslikler)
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
