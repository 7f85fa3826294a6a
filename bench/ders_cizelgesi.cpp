// The timetable editor's work behind one click on a school of 60 sections,
// 120 teachers and 2,000 cards: taking a card in hand (the cells it may go
// to), dropping it (rooms, the undo step, full validation) and undoing, each
// with the rows, highlights and unplaced panel the editor then shows; and its
// part of a data change on a school at the document's limits.

#include "cekirdek/ders_programi/cizelge_satirlari.h"
#include "cekirdek/ders_programi/ders_cizelgesi_durumu.h"
#include "tests/ortak/ornek_okul.h"
#include "tests/ortak/sinirdaki_okul.h"

#include <benchmark/benchmark.h>

namespace {

DersCizelgesiDurumu yuklu()
{
    DersCizelgesiDurumu d;
    d.yuklendi(ProgramBelgesi::fromJson(ornekOkulJson(60, 120)), QStringLiteral("Büyük okul"), 1);
    return d;
}

// What the editor computes for the screen after each change.
void gorunum(const DersCizelgesiDurumu &d)
{
    const ProgramBelgesi &b = *d.belge;
    benchmark::DoNotOptimize(cizelge_satirlari::satirlar(b, d.gorunum, false));
    benchmark::DoNotOptimize(cizelge_satirlari::vurgulu(b, d.secili));
    if (d.tutulan)
        benchmark::DoNotOptimize(cizelge_satirlari::isaretliSatirlar(b.okul, d.gorunum, d.tutulan->atama));
    benchmark::DoNotOptimize(
        cizelge_satirlari::bekleyenGruplari(b.okul, d.bekleyenler(), d.gorunum, d.aramaAnahtari));
}

// A free cell for the lifted card: the one it came from is always open.
Hucre hedef(const DersCizelgesiDurumu &d)
{
    const Yerlesim &y = d.belge->yerlesimler[*d.tutulan->kaynak];
    return Hucre{y.gun, y.saat};
}

constexpr qsizetype kKart = 1000;

void BM_KartAl(benchmark::State &durum)
{
    DersCizelgesiDurumu d = yuklu();
    const Yerlesim y = d.belge->yerlesimler[kKart];
    for (auto _ : durum) {
        d.al(y.atama, y.uzunluk, kKart);
        gorunum(d);
        durum.PauseTiming();
        d.birak();
        durum.ResumeTiming();
    }
}
BENCHMARK(BM_KartAl)->Unit(benchmark::kMillisecond);

void BM_KartBirak(benchmark::State &durum)
{
    DersCizelgesiDurumu d = yuklu();
    const Yerlesim y = d.belge->yerlesimler[kKart];
    for (auto _ : durum) {
        durum.PauseTiming();
        d.al(y.atama, y.uzunluk, kKart);
        const Hucre h = hedef(d);
        durum.ResumeTiming();
        if (d.hucreyeDokun(h))
            durum.SkipWithError("kart konamadı");
        gorunum(d);
        durum.PauseTiming();
        d.geriAl();
        durum.ResumeTiming();
    }
}
BENCHMARK(BM_KartBirak)->Unit(benchmark::kMillisecond);

void BM_GeriAl(benchmark::State &durum)
{
    DersCizelgesiDurumu d = yuklu();
    const Yerlesim y = d.belge->yerlesimler[kKart];
    for (auto _ : durum) {
        durum.PauseTiming();
        d.al(y.atama, y.uzunluk, kKart);
        d.hucreyeDokun(hedef(d));
        durum.ResumeTiming();
        d.geriAl();
        gorunum(d);
    }
}
BENCHMARK(BM_GeriAl)->Unit(benchmark::kMillisecond);

// The editor's part of a change made in the data view, on a timetable at the
// document's limits: forgetting the undo steps and validating everything.
void BM_VeriDegisti(benchmark::State &durum)
{
    DersCizelgesiDurumu d;
    d.yuklendi(ProgramBelgesi::fromJson(sinirdakiOkulJson()), QStringLiteral("Sınırdaki okul"), 1);
    for (auto _ : durum)
        d.veriDegisti();
}
BENCHMARK(BM_VeriDegisti)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
