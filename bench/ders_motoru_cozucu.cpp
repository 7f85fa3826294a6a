// The solver on generated schools of three sizes (10 sections / 25 teachers /
// 300 cards, 30 / 60 / 1,000, 60 / 120 / 2,000), each feasible by
// construction: a planted timetable gives every teacher at most one section
// per period. Counters: moves tried per second, time to the first timetable
// without hard violations, and the hard and soft cost at the end of the budget,
// for one worker and for one worker per core.
// The budget is KAVROLA_COZUCU_SN seconds (default 180, the dialog's default).

#include "ders_motoru/src/duzenleme.h"
#include "ders_motoru/src/motor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace {

constexpr int kGun = 5;
constexpr int kSaat = 8;
constexpr int kCift = kGun * kSaat / 2;

// Each section's week is 20 period pairs; pair i belongs to lesson i mod
// 10, taught by teacher (s + lesson × sections) mod teachers, so in any
// pair no teacher meets two sections. The first pairs of a section become
// double cards, the others two single cards.
ProgramBelgesi okul(int subeSay, int ogrSay, int kartSay)
{
    QList<DersSaati> satirlar;
    for (qint64 s = 1; s <= kSaat; ++s)
        satirlar.append(DersSaati{s, 510 + (s - 1) * 50, 550 + (s - 1) * 50});
    ProgramBelgesi b = duzenleme::bosProgram(satirlar);
    Okul &o = b.okul;
    const int dersSay = 10;
    const int kartBasina = kartSay / subeSay;
    const int ciftler = kGun * kSaat - kartBasina;
    for (int t = 0; t < ogrSay; ++t) {
        const QString id = QStringLiteral("t%1").arg(t);
        o.ogretmenler.koy(id, Ogretmen{.id = id, .ad = QStringLiteral("Öğretmen %1").arg(t)});
    }
    o.dersler.koy(QStringLiteral("d"), Ders{QStringLiteral("d"), QStringLiteral("Ders"), QStringLiteral("D")});
    for (int s = 0; s < subeSay; ++s) {
        const QString sube = QStringLiteral("s%1").arg(s);
        const QString oda = QStringLiteral("r%1").arg(s);
        const QString grup = QStringLiteral("g%1").arg(s);
        o.derslikler.koy(oda, Derslik{oda, oda, std::nullopt});
        o.subeler.koy(sube, Sube{.id = sube, .ad = sube, .zil = QStringLiteral("okul"), .anaDerslikler = {oda}});
        o.gruplar.koy(grup, Grup{grup, sube, QStringLiteral("Bütün Sınıf"), 0});
        QList<QList<qint64>> kartlar(dersSay);
        for (int c = 0; c < kCift; ++c) {
            if (c < ciftler)
                kartlar[c % dersSay].append(2);
            else
                kartlar[c % dersSay].append({1, 1});
        }
        for (int d = 0; d < dersSay; ++d) {
            const QString id = QStringLiteral("a%1_%2").arg(s).arg(d);
            o.atamalar.koy(id, Atama{.id = id, .ders = QStringLiteral("d"), .ad = QStringLiteral("Ders %1").arg(d),
                                     .kisa = QStringLiteral("D%1").arg(d),
                                     .ogretmenler = {QStringLiteral("t%1").arg((s + d * subeSay) % ogrSay)},
                                     .gruplar = {grup}, .kartlar = kartlar[d], .derslikler = {oda}});
        }
    }
    return b;
}

std::chrono::microseconds butce()
{
    const char *deger = std::getenv("KAVROLA_COZUCU_SN");
    return std::chrono::seconds(deger ? std::atoi(deger) : 180);
}

void cozucu(benchmark::State &state)
{
    const ProgramBelgesi b = okul(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    const int isciSay = int(state.range(3)) ? int(std::max(1u, std::thread::hardware_concurrency())) : 1;
    for (auto _ : state) {
        auto sonuclar = std::vector<MotorSonucu>(size_t(isciSay));
        std::vector<std::thread> isciler;
        for (int i = 0; i < isciSay; ++i) {
            isciler.emplace_back([&, i] {
                MotorAyarlari ayar;
                ayar.sure = butce();
                ayar.tohum = 1000 + i;
                sonuclar[size_t(i)] = motor::programOlustur(b.okul, ayar, {}, {});
            });
        }
        for (std::thread &t : isciler)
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
        state.counters["cekirdek_basina_hamle_sn"] = tur / sure / isciSay;
        state.counters["ilk_gecerli_ms"] = ilk;
        state.counters["zorunlu"] = double(enIyi->zorunlu);
        state.counters["esnek"] = double(enIyi->esnek);
        state.counters["isci"] = isciSay;
    }
}

} // namespace

BENCHMARK(cozucu)
    ->ArgNames({"sube", "ogretmen", "kart", "her_cekirdek"})
    ->Args({10, 25, 300, 0})
    ->Args({30, 60, 1000, 0})
    ->Args({60, 120, 2000, 0})
    ->Args({10, 25, 300, 1})
    ->Args({30, 60, 1000, 1})
    ->Args({60, 120, 2000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
