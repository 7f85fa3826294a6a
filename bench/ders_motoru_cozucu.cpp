// The solver on generated school-shaped timetables (okul_uretici: a general
// high school of 30 or 60 sections, feasible by construction, and a harder
// one of 30 sections whose teachers teach in 91 % of the cells open to
// them), with one candidate and with eight run side by side as the
// generation dialog runs them, for budgets of 10, 60 and 180 s (the dialog's
// default). Counters:
// moves tried per second (of all candidates and per candidate), the time to
// the first timetable without hard violations (the earliest candidate's),
// and the hard and soft cost of the best candidate at the end of the budget.
// KAVROLA_COZUCU_SN, when set, replaces every budget with that many seconds.

#include "ders_motoru/src/motor.h"
#include "tools/ders_motoru_araci/okul_uretici.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace {

std::chrono::microseconds butce(int saniye)
{
    const char *deger = std::getenv("KAVROLA_COZUCU_SN");
    return std::chrono::seconds(deger ? std::atoi(deger) : saniye);
}

void cozucu(benchmark::State &state)
{
    const int subeSay = int(state.range(0));
    const int adaySay = int(state.range(1));
    const ProgramBelgesi b = okul_uretici::lise(subeSay, 1, int(state.range(3)));
    qint64 kartSay = 0;
    for (const auto &[id, a] : b.okul.atamalar)
        kartSay += a.kartlar.size();
    for (auto _ : state) {
        auto sonuclar = std::vector<MotorSonucu>(size_t(adaySay));
        std::vector<std::thread> adaylar;
        for (int i = 0; i < adaySay; ++i) {
            adaylar.emplace_back([&, i] {
                MotorAyarlari ayar;
                ayar.sure = butce(int(state.range(2)));
                ayar.tohum = 1000 + i;
                sonuclar[size_t(i)] = motor::programOlustur(b.okul, ayar, {}, {});
            });
        }
        for (std::thread &t : adaylar)
            t.join();
        const auto enIyi = std::min_element(sonuclar.begin(), sonuclar.end(), [](const auto &a, const auto &c) {
            return a.zorunlu != c.zorunlu ? a.zorunlu < c.zorunlu : a.esnek < c.esnek;
        });
        double tur = 0, sure = 0;
        double ilk = -1;
        for (const MotorSonucu &s : sonuclar) {
            tur += double(s.tur);
            sure = std::max(sure, double(s.sure.count()) / 1e6);
            if (s.ilkGecerli && (ilk < 0 || double(s.ilkGecerli->count()) / 1e3 < ilk))
                ilk = double(s.ilkGecerli->count()) / 1e3;
        }
        state.counters["hamle_sn"] = tur / sure;
        state.counters["aday_basina_hamle_sn"] = tur / sure / adaySay;
        state.counters["ilk_gecerli_ms"] = ilk;
        state.counters["zorunlu"] = double(enIyi->zorunlu);
        state.counters["esnek"] = double(enIyi->esnek);
        state.counters["ogretmen"] = double(b.okul.ogretmenler.size());
        state.counters["kart"] = double(kartSay);
    }
}

} // namespace

BENCHMARK(cozucu)
    ->ArgNames({"sube", "aday", "sn", "doluluk"})
    ->ArgsProduct({{30, 60}, {1, 8}, {10, 60, 180}, {0}})
    ->ArgsProduct({{30}, {1, 8}, {10, 60, 180}, {91}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

BENCHMARK_MAIN();
