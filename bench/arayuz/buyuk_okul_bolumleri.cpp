// Every section of the desktop shell opened for the first time with the
// fake service serving the school of real size (90 accounts, 1,200 students,
// a placed 40-section timetable, 300 announcements, 2,000 audit entries, 200
// boards), the window 1360×860 offscreen: from the click in the sidebar to
// the moment the section has shown what it loaded (no loading view left, no
// request for a while) and drawn itself. The service answers on loopback in
// the same process, so its own time is part of each figure. Each iteration
// builds a fresh shell and waits for its home page, untimed.

#include "bench/arayuz/ekran_olcumu.h"
#include "bilesenler/yonlendirme.h"
#include "bilesenler/yukleniyor.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "sahte_sunucu.h"
#include "theme/app_theme.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

struct BuyukOkulOrtami
{
    QTemporaryDir dizin;
    SahteSunucu sunucu;
    std::unique_ptr<ApiIstemcisi> istemci;
    BellekGizliDeposu depo;
    std::unique_ptr<Oturum> oturum;
    std::unique_ptr<OturumKapsami> kapsam;
    QStringList bolumler;

    BuyukOkulOrtami()
    {
        using namespace std::chrono_literals;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dizin.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dizin.path());
        AppTheme::yaziTipleriniKaydet();
        AppTheme::uygula(false);
        YonlendirmeAlani::baslamaBeklemesi = 24h;
        sunucu.buyukOkulYukle();
        sunucu.veri()["okul"]["moduller"] = sunucu.veri()["ana_sayfa"]["modul_setleri"]["tam"];
        sunucu.dinle();
        istemci = std::make_unique<ApiIstemcisi>(QList<QUrl>{QUrl(sunucu.adres())});
        oturum = std::make_unique<Oturum>(*istemci, depo, [] { return CevapsizOturum::sabit(QStringLiteral("PC")); },
                                          [] { return CevapsizOturum::sabit(QStringLiteral("1.0.0")); });
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        tercih::metinYaz(tercih::okulAdi, QStringLiteral("Deneme Anadolu Lisesi"));
        kapsam = std::make_unique<OturumKapsami>(*oturum);
        QCoro::waitFor(oturum->baslat());
        QCoro::waitFor(oturum->girisYap(QStringLiteral("kemal.aydin"), QStringLiteral("Yonetici.2024")));
        MasaustuKabuk kabuk;
        for (KenarOgesi *oge : kabuk.kenarCubugu()->ogeler())
            bolumler << oge->anahtar();
    }
};

BuyukOkulOrtami &ortam()
{
    static BuyukOkulOrtami o;
    return o;
}

// Runs the event loop until the service has had no request for 250 ms and no
// loading view shows; gives the moment the last of them was seen.
qint64 yerlesinceye(const QElapsedTimer &saat, QWidget *pencere)
{
    const qsizetype ilk = ortam().sunucu.kayitlar().size();
    qsizetype son = ilk;
    qint64 sonHareket = saat.nsecsElapsed();
    while (saat.nsecsElapsed() - sonHareket < 250'000'000 && saat.elapsed() < 30'000) {
        QEventLoop dongu;
        QTimer::singleShot(5, &dongu, &QEventLoop::quit);
        dongu.exec();
        const qsizetype n = ortam().sunucu.kayitlar().size();
        const auto yukleniyor = pencere->findChildren<OrtadaYukleniyor *>();
        const bool bekliyor =
            std::any_of(yukleniyor.begin(), yukleniyor.end(), [](const QWidget *w) { return w->isVisible(); });
        if (n != son || bekliyor) {
            son = n;
            sonHareket = saat.nsecsElapsed();
        }
    }
    return sonHareket;
}

void bolumAc(benchmark::State &durum, const QString &anahtar)
{
    for (auto _ : durum) {
        MasaustuKabuk kabuk;
        kabuk.resize(1360, 860);
        kabuk.show();
        QElapsedTimer hazirlik;
        hazirlik.start();
        yerlesinceye(hazirlik, &kabuk);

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    // The sidebar's sections are known once the school is signed in.
    for (const QString &anahtar : ortam().bolumler) {
        benchmark::RegisterBenchmark(("BM_BolumAc/" + anahtar.toStdString()).c_str(),
                                     [anahtar](benchmark::State &durum) { bolumAc(durum, anahtar); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
