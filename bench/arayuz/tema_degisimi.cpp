// A switch between the day and the night theme with the school of real size,
// the window 1360×860 offscreen and the home page in view: the switch itself
// (AppTheme::uygula) and the drawing of the window in the new variant, each
// way in turn. Once with only the home page built, once after every section
// of the sidebar was opened (the shell keeps each section built, hidden):
// a switch costs what shows, not what was visited.

#include "bench/arayuz/buyuk_okul_ortami.h"

#include <QPixmap>

namespace {

void temaDegis(benchmark::State &durum, bool hepsiAcik)
{
    MasaustuKabuk kabuk;
    kabukGoster(kabuk);
    if (hepsiAcik) {
        for (const QString &anahtar : buyukOkul().bolumler) {
            kabuk.sec(anahtar);
            yerlesene(&kabuk);
        }
        kabuk.sec(buyukOkul().bolumler.first());
        yerlesene(&kabuk);
    }
    for (auto _ : durum) {
        QElapsedTimer saat;
        saat.start();
        AppTheme::uygula(!AppTheme::koyuMu());
        QPixmap resim = kabuk.grab();
        benchmark::DoNotOptimize(resim);
        durum.SetIterationTime(double(saat.nsecsElapsed()) / 1e9);
    }
    durum.counters["pencere_ogesi"] = double(QApplication::allWidgets().size());
    AppTheme::uygula(false);
}

} // namespace

int main(int argc, char **argv)
{
    return pencereIleOlc(argc, argv, [] {
        // Signed in before the first measure, untimed.
        buyukOkul();
        for (const auto &[ad, hepsi] : {std::pair{"yalniz_ana_sayfa", false}, std::pair{"butun_bolumler_acilmis", true}}) {
            benchmark::RegisterBenchmark((std::string("BM_TemaDegisimi/") + ad).c_str(),
                                         [hepsi = hepsi](benchmark::State &durum) { temaDegis(durum, hepsi); })
                ->UseManualTime()
                ->Iterations(10)
                ->Unit(benchmark::kMillisecond);
        }
    });
}
