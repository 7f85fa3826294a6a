// The deputy-principal rota of a whole school year: 52 consecutive weeks,
// each call replaying every week since 1970 as the rota requires, with eight
// deputies, closed weekdays and the school's holiday test. Beside it the
// places screen's deputy card, which works out its three-week preview anew on
// every tap of a day box.

#include "cekirdek/nobet/nobet_dagilimi.h"
#include "cekirdek/nobet/nobet_yerleri.h"

#include <benchmark/benchmark.h>

namespace {

using namespace nobet_cizelgesi_ekrani;

const QStringList idareciler{"a", "b", "c", "d", "e", "f", "g", "h"};
const QList<int> kendiGunleri{1, 0, 3, 0, 5, 2, 0, 0};
// Bit k closes weekday k.
const QList<quint64> kapaliGunler{0, 1U << 5, 0, (1U << 1) | (1U << 2), 0, 0, 1U << 4, 0};

TatilTesti tatilTesti()
{
    const TatilTakvimi t = TatilTakvimi::json(nlohmann::ordered_json::parse(R"({
        "din": ["2025-06-06", "2025-06-09", "2026-03-20", "2026-05-27", "2026-05-28"],
        "okul": [{"baslangic": "2026-01-19", "bitis": "2026-01-30"}, {"baslangic": "2025-11-10", "bitis": "2025-11-14"}]})"));
    return [t](const QDate &g) { return t.tatilMi(g); };
}

void yilinRotasi(benchmark::State &durum, int gunlukSayi)
{
    const TatilTesti tatil = tatilTesti();
    const QDate ilk(2025, 9, 8);
    for (auto _ : durum) {
        for (int hafta = 0; hafta < 52; ++hafta) {
            auto dagilim = idareciDagilimiCoklu(idareciler, ilk.addDays(7 * hafta), kendiGunleri, kapaliGunler,
                                                gunlukSayi, tatil);
            benchmark::DoNotOptimize(dagilim);
        }
    }
}

void ucKisiyle52Hafta(benchmark::State &durum)
{
    yilinRotasi(durum, 3);
}

void tekKisiyle52Hafta(benchmark::State &durum)
{
    yilinRotasi(durum, 1);
}

// What one redraw of the deputy card computes: the fixed days and three weeks
// of the rota, three deputies a day.
void idareciKartiOnizlemesi(benchmark::State &durum)
{
    const TatilTesti tatil = tatilTesti();
    SiraliHarita<QString, QString> adlar;
    for (const QString &id : idareciler)
        adlar.koy(id, id + QStringLiteral(" Soyad"));
    for (auto _ : durum) {
        auto onizleme = IdareciOnizlemesi::hesapla(idareciler, kendiGunleri, kapaliGunler, 3, tatil,
                                                   QDate(2025, 9, 8), adlar);
        benchmark::DoNotOptimize(onizleme);
    }
}

} // namespace

BENCHMARK(idareciKartiOnizlemesi)->Unit(benchmark::kMillisecond);
BENCHMARK(ucKisiyle52Hafta)->Unit(benchmark::kMillisecond);
BENCHMARK(tekKisiyle52Hafta)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
