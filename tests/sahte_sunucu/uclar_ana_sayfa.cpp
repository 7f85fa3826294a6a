// The home page's summary: today's summary and the boarding roll-call types
// with their times.
//
// The fixture school's module set can be switched for a local run with
// KAVROLA_SAHTE_MODULLER=<set> (a key of "modul_setleri" in ana_sayfa.json);
// tests change veri()["okul"]["moduller"] directly.
#include "sahte_sunucu.h"

#include <algorithm>
#include <string_view>

namespace {

using Json = SahteSunucu::Json;
using Yanit = SahteSunucu::Yanit;

bool modulAcik(SahteSunucu &s, const char *modul)
{
    const Json &moduller = s.veri()["okul"]["moduller"];
    return moduller.is_array() && std::find(moduller.begin(), moduller.end(), modul) != moduller.end();
}

void modulSetiniUygula(SahteSunucu &s)
{
    const QByteArray ad = qgetenv("KAVROLA_SAHTE_MODULLER");
    if (ad.isEmpty())
        return;
    const Json &setler = s.veri()["ana_sayfa"]["modul_setleri"];
    if (!setler.contains(ad.toStdString()))
        qFatal("sahte sunucu: bilinmeyen modül seti %s", ad.constData());
    s.veri()["okul"]["moduller"] = setler[ad.toStdString()];
}

} // namespace

SAHTE_UCLAR(ana_sayfa)
{
    modulSetiniUygula(s);

    // The server sends only the groups of the school's modules.
    s.ekle("GET", "/v1/ozet", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (!s.oturumKullanicisi(istek))
            return SahteSunucu::oturumGecersiz();
        const Json &tam = s.veri()["ana_sayfa"]["ozet"];
        Json ozet = Json::object();
        for (const auto &[grup, modul] : {std::pair{"kiyafet", "kilik_kiyafet"}, std::pair{"servis", "tasimali"},
                                          std::pair{"yemek", "yemekhane"}, std::pair{"pansiyon", "pansiyon"}}) {
            if (tam.contains(grup) && (std::string_view(grup) == "kiyafet" || modulAcik(s, modul)))
                ozet[grup] = tam[grup];
        }
        return Yanit::json(ozet);
    });

    s.ekle("GET", "/v1/pansiyon/turler", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (!s.oturumKullanicisi(istek))
            return SahteSunucu::oturumGecersiz();
        if (!modulAcik(s, "pansiyon"))
            return Yanit::hata(403, QStringLiteral("modul_kapali"), QStringLiteral("Pansiyon modülü kapalı."));
        return Yanit::json(s.veri()["ana_sayfa"]["pansiyon_turler"]);
    });
}
