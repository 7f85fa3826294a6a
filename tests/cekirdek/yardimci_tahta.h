#pragma once

#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/oturum.h"
#include "sahte_sunucu.h"

#include <QStringList>

#include <memory>

// The fake service with its boards, an in-memory secure store and a session
// signed in as the fixture school's administrator.
struct TahtaOrtami
{
    std::unique_ptr<SahteSunucu> sunucu = std::make_unique<SahteSunucu>();
    BellekGizliDeposu depo;
    std::unique_ptr<ApiIstemcisi> istemci;
    std::unique_ptr<Oturum> oturum;

    TahtaOrtami();

    // The fake's board data.
    SahteSunucu::Json &tahta() { return sunucu->veri()["tahta"]; }
    // "METHOD path" of every request since the sign-in, in order.
    QStringList istekler() const;
    // The bodies sent to a path, as JSON.
    QList<SahteSunucu::Json> govdeler(const QString &yol) const;
    // Makes the service unreachable, or reachable again.
    void baglantiyiKes(bool kes = true) { sunucu->veri()["baglanti_yok"] = kes; }
};
