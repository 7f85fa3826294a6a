// The validator on a school of 60 sections, 120 teachers and 2,000 cards, and
// on a pile-up: 6,000 cards of one teacher, one section and one room in one
// cell, 18 million clashing pairs of each kind. Also the occupancy of one
// held card on the first school.

#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/dogrulayici.h"
#include "ders_motoru/src/duzenleme.h"

#include <benchmark/benchmark.h>

namespace {

// Generates a school document in memory and times the validator, the occupancy query and the JSON
// reader on it. okul fills the lessons, teachers and sections first and then places each section's
// cards hour by hour; belge keeps the result for the benchmarks that share it. yigin starts from
// another such school and swaps its assignments and placements for a single crowded cell.
// dogrulamaOlc runs the validator on either document and reports its size beside the time.
constexpr int kSube = 60;
constexpr int kOgretmen = 120;
constexpr int kDersPerSube = 11;
constexpr int kGun = 5;
constexpr int kSaat = 8;

// Sections 0-19 get 6 double and 28 single cards, the others 7 double and 26
// single: 40 periods each, 2,000 cards in all, placed in order through the week.
ProgramBelgesi okul()
{
    QList<DersSaati> satirlar;
    // Hours count from 1 while days count from 0. Lessons last 40 minutes with 10 between them:
    // 510 to 550, then 560 to 600.
    for (qint64 s = 1; s <= kSaat; ++s)
        satirlar.append(DersSaati{s, 510 + (s - 1) * 50, 550 + (s - 1) * 50});
    ProgramBelgesi b = duzenleme::bosProgram(satirlar);
    Okul &o = b.okul;
    for (int d = 0; d < kDersPerSube; ++d) {
        const QString id = QStringLiteral("d%1").arg(d);
        o.dersler.koy(id, Ders{id, QStringLiteral("Ders %1").arg(d), QStringLiteral("D%1").arg(d)});
    }
    for (int t = 0; t < kOgretmen; ++t) {
        const QString id = QStringLiteral("t%1").arg(t);
        Ogretmen ogr{.id = id, .ad = QStringLiteral("Öğretmen %1").arg(t), .kisa = QString()};
        // Twelve teachers are closed for the last two hours of day 4 and eighteen have a daily
        // limit of 4, so the validator has such rules to check; teachers 0 and 70 have both.
        if (t % 10 == 0)
            ogr.kapali = {Hucre{4, 7}, Hucre{4, 8}};
        if (t % 7 == 0)
            ogr.enCokGun = 4;
        o.ogretmenler.koy(id, ogr);
    }
    for (int s = 0; s < kSube; ++s) {
        const QString sube = QStringLiteral("s%1").arg(s);
        const QString oda = QStringLiteral("r%1").arg(s);
        o.derslikler.koy(oda, Derslik{oda, QStringLiteral("Derslik %1").arg(s), std::nullopt});
        o.subeler.koy(sube, Sube{.id = sube, .ad = QStringLiteral("%1-%2").arg(9 + s / 15).arg(QChar(u'A' + s % 15)),
                                 .zil = QStringLiteral("okul"), .anaDerslikler = {oda}});
        const QString grup = QStringLiteral("g%1").arg(s);
        o.gruplar.koy(grup, Grup{grup, sube, QStringLiteral("Bütün Sınıf"), 0});

        const int ciftler = s < 20 ? 6 : 7;
        const int tekler = s < 20 ? 28 : 26;
        QList<QList<qint64>> kartlar(kDersPerSube);
        // Cards are dealt round the lessons, doubles first. In section 0 lesson 0 gets cards 0,
        // 11, 22 and 33, that is {2, 1, 1, 1}, and lesson 6 gets {1, 1, 1}.
        for (int k = 0; k < ciftler + tekler; ++k)
            kartlar[k % kDersPerSube].append(k < ciftler ? 2 : 1);
        qint64 gun = 0;
        qint64 saat = 1;
        for (int d = 0; d < kDersPerSube; ++d) {
            const QString id = QStringLiteral("a%1_%2").arg(s).arg(d);
            const Ders &ders = *o.dersler.bul(QStringLiteral("d%1").arg(d));
            o.atamalar.koy(id, Atama{.id = id, .ders = ders.id, .ad = ders.ad, .kisa = ders.kisa,
                                     .ogretmenler = {QStringLiteral("t%1").arg((s * kDersPerSube + d) % kOgretmen)},
                                     .gruplar = {grup}, .kartlar = kartlar[d], .derslikler = {oda}});
        }
        for (int d = 0; d < kDersPerSube; ++d) {
            const QString id = QStringLiteral("a%1_%2").arg(s).arg(d);
            for (qint64 uzunluk : kartlar[d]) {
                // A double that would cross the end of the day moves to the next one and leaves a
                // hole. With these counts none does, so the 40 hours fill the 5 days exactly and
                // each card is placed; other counts could push cards past the week, where they are
                // dropped.
                if (saat + uzunluk - 1 > kSaat) {
                    ++gun;
                    saat = 1;
                }
                if (gun < kGun)
                    b.yerlesimler.append(Yerlesim{id, gun, saat, uzunluk, {oda}, false});
                saat += uzunluk;
            }
        }
    }
    return b;
}

const ProgramBelgesi &belge()
{
    static const ProgramBelgesi b = okul();
    return b;
}

void dogrulamaOlc(benchmark::State &durum, const ProgramBelgesi &b)
{
    qsizetype kartlar = 0;
    for (const auto &[id, a] : b.okul.atamalar)
        kartlar += a.kartlar.size();
    qsizetype ihlaller = 0;
    for (auto _ : durum) {
        const DogrulamaSonucu sonuc = dogrulayici::dogrula(b.okul, b.yerlesimler);
        // Copied out because the result dies with each pass.
        ihlaller = sonuc.ihlaller.size();
        benchmark::DoNotOptimize(sonuc);
    }
    durum.counters["ihlal"] = double(ihlaller);
    durum.counters["kart"] = double(kartlar);
    durum.counters["yerlesim"] = double(b.yerlesimler.size());
}

void BM_Dogrulama(benchmark::State &durum)
{
    dogrulamaOlc(durum, belge());
}
BENCHMARK(BM_Dogrulama)->Unit(benchmark::kMicrosecond);

ProgramBelgesi yigin()
{
    ProgramBelgesi b = okul();
    b.yerlesimler.clear();
    Okul &o = b.okul;
    // Taken by value, since the next line empties the container it comes from.
    const Atama ornek = o.atamalar.deger(0);
    o.atamalar = {};
    // Each copy needs its own id to be a separate assignment; teacher, group and room stay the
    // same. 6000 * 5999 / 2 gives 17,997,000 pairs.
    for (int k = 0; k < 6000; ++k) {
        Atama a = ornek;
        a.id = QStringLiteral("y%1").arg(k);
        a.kartlar = {1};
        o.atamalar.koy(a.id, a);
        b.yerlesimler.append(Yerlesim{a.id, 0, 1, 1, ornek.derslikler, false});
    }
    return b;
}

void BM_DogrulamaYigin(benchmark::State &durum)
{
    static const ProgramBelgesi b = yigin();
    dogrulamaOlc(durum, b);
}
BENCHMARK(BM_DogrulamaYigin)->Unit(benchmark::kMillisecond);

void BM_KartYerleri(benchmark::State &durum)
{
    const ProgramBelgesi &b = belge();
    // Index 1000 is the third card of a29_7: 680 cards of sections 0-19, nine sections of 33, then
    // 23 more. The same index is passed below and must change with this one.
    const Yerlesim &tutulan = b.yerlesimler[1000];
    for (auto _ : durum)
        benchmark::DoNotOptimize(duzenleme::kartYerleri(b.okul, b.yerlesimler, tutulan.atama, tutulan.uzunluk, 1000));
}
BENCHMARK(BM_KartYerleri)->Unit(benchmark::kMicrosecond);

void BM_BelgeOku(benchmark::State &durum)
{
    // Made before the timing, so the loop measures building the document from a JSON tree, without
    // parsing text.
    const nlohmann::ordered_json j = belge().toJson();
    for (auto _ : durum)
        benchmark::DoNotOptimize(ProgramBelgesi::fromJson(j));
}
BENCHMARK(BM_BelgeOku)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
