/*
 * Loads the home page's data from the service in separate steps, storing each result and emitting
 * degisti() as it arrives, so the page fills bit by bit. The summary is asked for first, and its
 * success can lead to a profile refresh. The later steps pick their requests by the profile, so
 * they run after that refresh and see its result.
 */
#include "cekirdek/kabuk/ana_sayfa_verisi.h"

#include "cekirdek/kabuk/ana_sayfa.h"
#include "cekirdek/yonetim/gunun_akisi.h"
#include "cekirdek/ortak/oturum.h"

#include <QPointer>

AnaSayfaVerisi::AnaSayfaVerisi(Oturum &oturum, QObject *ebeveyn)
    : QObject(ebeveyn)
    , oturum_(oturum)
{
}

QCoro::Task<> AnaSayfaVerisi::ozetYukle()
{
    // The page may be gone after any wait; the session lives for the run.
    QPointer<AnaSayfaVerisi> ben(this);
    // Taken as a local because oturum_ is reached through this object, which may be deleted by the
    // time a request returns.
    Oturum &oturum = oturum_;

    bool ulasildi = false;
    try {
        Json ozet = co_await oturum.istek([](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/ozet")); });
        ulasildi = true;
        if (ben) {
            ben->ozet_ = std::move(ozet);
            Q_EMIT ben->degisti();
        }
    } catch (...) {
    }

    // The server answered while the session still holds it unreachable: the
    // profile is refreshed now, which ends the notice, rather than at the
    // next background refresh.
    if (ulasildi && oturum.cevrimdisi()) {
        try {
            co_await oturum.profilYenile();
        } catch (...) {
        }
    }

    const auto &profil = oturum.profil();
    if (profil && profil->okul.modulAcik(QStringLiteral("pansiyon"))) {
        try {
            const Json cevap = co_await oturum.istek(
                [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/pansiyon/turler")); });
            if (ben) {
                ben->turSaatleri_ = gunun_akisi::pansiyonSaatleri(cevap);
                Q_EMIT ben->degisti();
            }
        } catch (...) {
        }
    }

    // Read again because the profile may have changed during the wait above.
    const auto &sonProfil = oturum.profil();
    if (sonProfil && sonProfil->kullanici.yoneticiMi()) {
        try {
            const Json cevap = co_await oturum.istek(
                [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/kullanicilar")); });
            if (ben) {
                ben->silmeIsteyenler_ = ana_menu::silmeIsteyenler(cevap);
                Q_EMIT ben->degisti();
            }
        } catch (...) {
        }
    }
}

QCoro::Task<> AnaSayfaVerisi::yenile()
{
    // The session comes in as a parameter: a capture would die with the temporary lambda while its
    // coroutine still runs. Both tasks are started before the first wait, so they overlap.
    auto profil = [](Oturum &oturum) -> QCoro::Task<> {
        try {
            co_await oturum.profilYenile();
        } catch (...) {
        }
    }(oturum_);
    auto ozet = ozetYukle();
    co_await profil;
    co_await ozet;
}
