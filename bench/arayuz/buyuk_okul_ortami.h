#pragma once

// What the benchmarks of the whole desktop shell share: the fake service
// serving the school of real size (90 accounts, 1,200 students, a placed
// 40-section timetable, 300 announcements, 2,000 audit entries, 200 boards)
// on loopback in the same process, the administrator signed in, every module
// on, and a wait until a window has shown what it loaded.

#include "bench/arayuz/ekran_olcumu.h"
#include "bilesenler/yonlendirme.h"
#include "bilesenler/yukleniyor.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "sahte_sunucu.h"
#include "theme/app_theme.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>

struct BuyukOkulOrtami
{
    QTemporaryDir dizin;
    SahteSunucu sunucu;
    std::unique_ptr<ApiIstemcisi> istemci;
    BellekGizliDeposu depo;
    std::unique_ptr<Oturum> oturum;
    std::unique_ptr<OturumKapsami> kapsam;
    // The sidebar's sections, in its order.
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

inline BuyukOkulOrtami &buyukOkul()
{
    static BuyukOkulOrtami o;
    return o;
}

// Runs the event loop until the service has had no request for 250 ms and no
// loading view shows; gives the moment the last of them was seen.
inline qint64 yerlesinceye(const QElapsedTimer &saat, QWidget *pencere)
{
    const qsizetype ilk = buyukOkul().sunucu.kayitlar().size();
    qsizetype son = ilk;
    qint64 sonHareket = saat.nsecsElapsed();
    while (saat.nsecsElapsed() - sonHareket < 250'000'000 && saat.elapsed() < 30'000) {
        QEventLoop dongu;
        QTimer::singleShot(5, &dongu, &QEventLoop::quit);
        dongu.exec();
        const qsizetype n = buyukOkul().sunucu.kayitlar().size();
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

// The same wait, untimed.
inline void yerlesene(QWidget *pencere)
{
    QElapsedTimer saat;
    saat.start();
    yerlesinceye(saat, pencere);
}

// Shows the shell in a window of 1360×860 and waits for its home page.
inline void kabukGoster(MasaustuKabuk &kabuk)
{
    kabuk.resize(1360, 860);
    kabuk.show();
    yerlesene(&kabuk);
}
