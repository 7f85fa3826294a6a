/*
 * Builds the maps from task to weekday to names that the weekly reports print: nobetciler() reads
 * them from the duty list's JSON, nobetcileriBirlestir() joins two, and both append through
 * gunun(), which creates missing levels.
 */
#include "raporlar/nobetci_haritasi.h"

#include "cekirdek/ortak/json_okuma.h"

namespace rapor_verileri {

namespace {

QStringList &gunun(NobetciHaritasi &harita, const QString &gorev, int gun)
{
    // Both levels are created empty first, so the bul() pointers dereferenced below are not null.
    if (!harita.contains(gorev))
        harita.koy(gorev, {});
    GunNobetcileri &gunler = *harita.bul(gorev);
    if (!gunler.contains(gun))
        gunler.koy(gun, {});
    return *gunler.bul(gun);
}

} // namespace

NobetciHaritasi nobetciler(const nlohmann::ordered_json &cevap)
{
    using namespace json_okuma;
    nesne(cevap, "nöbet çizelgesi");
    NobetciHaritasi sonuc;
    for (const Json &a : nesneler(cevap, "atamalar")) {
        const QString gorev = metin(a, "gorev");
        const int gun = tamSayi(a, "gun", std::nullopt);
        const QString ad = metin(a, "ad_soyad");
        gunun(sonuc, gorev, gun).append(ad);
    }
    return sonuc;
}

NobetciHaritasi nobetcileriBirlestir(const NobetciHaritasi &a, const NobetciHaritasi &b)
{
    NobetciHaritasi sonuc;
    for (const NobetciHaritasi *h : {&a, &b}) {
        for (const auto &[gorev, gunler] : *h) {
            for (const auto &[gun, adlar] : gunler) {
                QStringList &hedef = gunun(sonuc, gorev, gun);
                for (const QString &ad : adlar) {
                    // The check covers the whole target list, so a name repeated within one input
                    // map is dropped too.
                    if (!hedef.contains(ad))
                        hedef.append(ad);
                }
            }
        }
    }
    return sonuc;
}

GunNobetcileri gorevinNobetcileri(const NobetciHaritasi &harita, const QString &gorev)
{
    const GunNobetcileri *g = harita.bul(gorev);
    return g ? *g : GunNobetcileri();
}

} // namespace rapor_verileri
