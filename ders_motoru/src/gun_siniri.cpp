// Whether a teacher's most-days limit can hold, given the fixed placements.

#include "ders_motoru/src/motor.h"

#include <QHash>

#include <algorithm>
#include <bit>

// Tests by counting whether a teacher's movable cards can fit into few enough days around the
// fixed placements. The first function gathers the fixed cells and days, finds for each remaining
// card the days it could stand on, then tries every set of days; the second turns a failed result
// into a Turkish reason. Cards are not placed against each other, so a positive result does not
// prove that a full timetable exists.
GunSiniriIhtiyaci motor::gunSiniriIhtiyaci(const Okul &okul, const Ogretmen &ogretmen, const QList<Yerlesim> &sabitler)
{
    const int gunSay = int(okul.gunler.size());
    GunSiniriIhtiyaci sonuc;
    sonuc.sinir = ogretmen.enCokGun ? int(*ogretmen.enCokGun) : gunSay;

    auto dersiVar = [&](const Atama *a) { return a && !a->programDisi && a->ogretmenler.contains(ogretmen.id); };

    HucreKumesi sabitHucreler;
    QHash<QString, QList<qint64>> sabitUzunluklar;
    unsigned sabitGunler = 0;
    for (const Yerlesim &y : sabitler) {
        // The day check also keeps the shift into sabitGunler and the later index into kapasite in
        // range.
        if (!dersiVar(okul.atamalar.bul(y.atama)) || y.gun < 0 || y.gun >= gunSay)
            continue;
        for (qint64 k = 0; k < y.uzunluk; ++k)
            sabitHucreler.insert(Hucre{y.gun, y.saat + k});
        sabitUzunluklar[y.atama].append(y.uzunluk);
        sabitGunler |= 1u << y.gun;
    }

    HucreKumesi kullanilir;
    std::vector<unsigned> kartGunleri;
    for (const auto &[id, atama] : okul.atamalar) {
        if (!dersiVar(&atama))
            continue;
        const ZilTakimi &zil = okul.zilTakimi(atama);
        const AcikHucreler acikHucreler(okul, atama);
        auto hucreAcik = [&](const Hucre &h) {
            return zil.saatler.contains(h.saat) && !sabitHucreler.contains(h) && acikHucreler.acik(h);
        };

        // Each fixed placement uses up one card of equal length: cards 2, 2, 1 with one fixed 2
        // leave 2 and 1 movable.
        QList<qint64> sabitKalan = sabitUzunluklar.value(id);
        for (qint64 uzunluk : atama.kartlar) {
            if (sabitKalan.removeOne(uzunluk))
                continue;
            sonuc.hareketliSaat += uzunluk;
            unsigned maske = 0;
            for (int gun = 0; gun < gunSay; ++gun) {
                for (const auto &[sira, satir] : zil.saatler) {
                    bool olur = true;
                    // A run fails at the first period that is missing from the bell set, closed or
                    // fixed, so a card never spans a gap.
                    for (qint64 k = sira; k < sira + uzunluk && olur; ++k)
                        olur = hucreAcik(Hucre{gun, k});
                    if (!olur)
                        continue;
                    for (qint64 k = sira; k < sira + uzunluk; ++k)
                        kullanilir.insert(Hucre{gun, k});
                    maske |= 1u << gun;
                }
            }
            kartGunleri.push_back(maske);
        }
    }

    // kullanilir is a set, so a cell that several cards could use counts once towards its day.
    std::vector<qint64> kapasite(size_t(gunSay), 0);
    for (const Hucre &h : kullanilir)
        if (!sabitHucreler.contains(h))
            ++kapasite[size_t(h.gun)];

    // One more than the number of days means no set works, as when some card has no possible day.
    sonuc.enAzGun = gunSay + 1;
    // Bit g stands for day g; five days give the sets 1 to 31.
    for (unsigned kume = 1; kume < (1u << gunSay); ++kume) {
        if ((kume & sabitGunler) != sabitGunler)
            continue;
        if (std::any_of(kartGunleri.begin(), kartGunleri.end(), [kume](unsigned m) { return (m & kume) == 0; }))
            continue;
        const int boy = std::popcount(kume);
        sonuc.enAzGun = std::min(sonuc.enAzGun, boy);
        if (boy <= sonuc.sinir) {
            qint64 toplam = 0;
            for (int g = 0; g < gunSay; ++g)
                if (kume & (1u << g))
                    toplam += kapasite[size_t(g)];
            // With day capacities 4, 3, 2 and a limit of two, the best is 7, so 8 movable periods
            // fail.
            sonuc.enBuyukKapasite = std::max(sonuc.enBuyukKapasite, toplam);
        }
    }
    // The loop starts at one day, so a teacher without lessons needs this case to get zero.
    if (kartGunleri.empty() && sabitGunler == 0)
        sonuc.enAzGun = 0;
    sonuc.olur = sonuc.enAzGun <= sonuc.sinir && sonuc.hareketliSaat <= sonuc.enBuyukKapasite;
    return sonuc;
}

std::optional<QString> motor::gunSiniriEngeli(const Okul &okul, const Ogretmen &ogretmen, const QList<Yerlesim> &sabitler)
{
    if (!ogretmen.enCokGun)
        return std::nullopt;
    const GunSiniriIhtiyaci ihtiyac = gunSiniriIhtiyaci(okul, ogretmen, sabitler);
    if (ihtiyac.olur)
        return std::nullopt;
    if (ihtiyac.sinir < ihtiyac.enAzGun)
        return QStringLiteral("dersleri en az ") + QString::number(ihtiyac.enAzGun) +
               QStringLiteral(" güne konabiliyor (kilitli kartlar, şubelerin ve öğretmenin açık günleri)");
    return QString::number(ihtiyac.hareketliSaat) + QStringLiteral(" saat ") + QString::number(ihtiyac.sinir) +
           QStringLiteral(" güne sığmaz (en çok ") + QString::number(ihtiyac.enBuyukKapasite) +
           QStringLiteral(" saat)");
}
