#include "cekirdek/ortak/butun_kayit.h"

#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/oturum.h"

ButunKayit::ButunKayit(QString ad, QString okumaYolu, Ozu ozu)
    : ad_(std::move(ad))
    , okumaYolu_(std::move(okumaYolu))
    , ozu_(std::move(ozu))
{
}

ButunKayit::Ozu ButunKayit::listede(const char *anahtar, Json kimlik, Ozu ozu)
{
    const std::string ad(anahtar);
    const QString aranan = json_okuma::metinHali(kimlik);
    return [ad, aranan, ozu](const Json &okunan) -> Json {
        const auto liste = okunan.is_object() ? okunan.find(ad) : okunan.end();
        if (liste == okunan.end() || !liste->is_array())
            return Json();
        for (const Json &o : *liste) {
            if (o.is_object() && json_okuma::metinHali(o.value("id", Json())) == aranan)
                return ozu ? ozu(o) : o;
        }
        return Json();
    };
}

ButunKayit::Json ButunKayit::oz(const Json &okunan) const
{
    return ozu_ ? ozu_(okunan) : okunan;
}

void ButunKayit::yuklendi(const Json &okunan)
{
    yuklenen_ = oz(okunan);
}

void ButunKayit::ozuYuklendi(Json oz)
{
    yuklenen_ = std::move(oz);
}

bool ButunKayit::degisik(const Json &okunan) const
{
    return !yuklenen_ || oz(okunan) != *yuklenen_;
}

QCoro::Task<ButunKayit::Json> ButunKayit::oku(Oturum &oturum) const
{
    // Named: GCC 12 destroys a capturing lambda made inside co_await twice.
    const QString yol = okumaYolu_;
    const Okuma okuma = okuma_ ? okuma_ : Okuma([yol](ApiIstemcisi &api) { return api.get(yol); });
    try {
        co_return co_await oturum.istek(okuma);
    } catch (const ApiHatasi &h) {
        if (!yoklukOkunur_ || h.durumKodu() != 404)
            throw;
    }
    co_return Json();
}

QCoro::Task<ButunKayit::Json> ButunKayit::gorulmedenYaz(Oturum &oturum, Yazma yazma)
{
    const auto yazim = [yazma](ApiIstemcisi &api) {
        const ApiIstemcisi::YazmaIsareti isaret(api, YazmaTuru::gorulmeyen);
        return yazma(api);
    };
    co_return co_await oturum.istek(yazim);
}

QCoro::Task<ButunKayit::Sonuc> ButunKayit::yaz(Oturum &oturum, QPointer<QObject> sahip, Soru sor, Yazma yazma)
{
    Json taze = co_await oku(oturum);
    if (!sahip)
        co_return Sonuc{Sonuc::gitti, {}};
    // What the last question showed: "Yine de kaydet" writes over that
    // copy, not over one a colleague saved while the question stood open.
    std::optional<Json> gosterilen;
    while (gosterilen ? oz(taze) != oz(*gosterilen) : degisik(taze)) {
        const Cakisma secim = sor ? co_await sor(taze) : Cakisma::vazgec;
        if (!sahip)
            co_return Sonuc{Sonuc::gitti, {}};
        if (secim == Cakisma::yenidenYukle) {
            // Read again: a colleague may have saved once more while the
            // question stood, and the screen is to show what the service
            // holds now, not the copy the question was about.
            taze = co_await oku(oturum);
            if (!sahip)
                co_return Sonuc{Sonuc::gitti, {}};
            yuklendi(taze);
            co_return Sonuc{Sonuc::yenidenYuklendi, std::move(taze)};
        }
        if (secim != Cakisma::ustuneYaz)
            co_return Sonuc{Sonuc::vazgecildi, {}};
        // The user may have thought a while: the service's copy once more,
        // right before the write.
        gosterilen = std::move(taze);
        taze = co_await oku(oturum);
        if (!sahip)
            co_return Sonuc{Sonuc::gitti, {}};
    }
    const Yazma gonder = std::move(yazma);
    const auto yazim = [gonder](ApiIstemcisi &api) {
        const ApiIstemcisi::YazmaIsareti isaret(api, YazmaTuru::gorulenKayit);
        return gonder(api);
    };
    Json cevap = co_await oturum.istek(yazim);
    if (!sahip)
        co_return Sonuc{Sonuc::gitti, std::move(cevap)};
    co_return Sonuc{Sonuc::yazildi, std::move(cevap)};
}
