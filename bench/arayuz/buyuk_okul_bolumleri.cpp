// Every section of the desktop shell opened for the first time with the
// fake service serving the school of real size (90 accounts, 1,200 students,
// a placed 40-section timetable, 300 announcements, 2,000 audit entries, 200
// boards), the window 1360×860 offscreen: from the click in the sidebar to
// the moment the section has shown what it loaded (no loading view left, no
// request for a while) and drawn itself. The service answers on loopback in
// the same process, so its own time is part of each figure. Each iteration
// builds a fresh shell and waits for its home page, untimed.

#include "bench/arayuz/buyuk_okul_ortami.h"

#include <QPixmap>

namespace {

void bolumAc(benchmark::State &durum, const QString &anahtar)
{
    for (auto _ : durum) {
        MasaustuKabuk kabuk;
        kabukGoster(kabuk);

        QElapsedTimer saat;
        saat.start();
        kabuk.sec(anahtar);
        const qint64 son = yerlesinceye(saat, &kabuk);
        // The drawing of what was loaded, after its last step.
        QElapsedTimer cizim;
        cizim.start();
        QPixmap resim = kabuk.grab();
        benchmark::DoNotOptimize(resim);
        durum.SetIterationTime(double(son + cizim.nsecsElapsed()) / 1e9);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return pencereIleOlc(argc, argv, [] {
        // The sidebar's sections are known once the school is signed in.
        for (const QString &anahtar : buyukOkul().bolumler) {
            benchmark::RegisterBenchmark(("BM_BolumAc/" + anahtar.toStdString()).c_str(),
                                         [anahtar](benchmark::State &durum) { bolumAc(durum, anahtar); })
                ->UseManualTime()
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
        }
    });
}
