/*
 * Keeps the current theme variant and announces real changes only. Loading and switching share one
 * setter, so loading a stored light choice at start emits nothing, light being the initial value.
 */
#include "cekirdek/ortak/tema_ayari.h"

#include "cekirdek/ortak/depo.h"

TemaAyari &TemaAyari::ornek()
{
    static TemaAyari tek;
    return tek;
}

void TemaAyari::ayarla(TemaModu mod)
{
    if (mod_ == mod)
        return;
    mod_ = mod;
    Q_EMIT modDegisti(mod_);
}

void TemaAyari::yukle()
{
    ayarla(tercih::mantiksal(tercih::temaKoyu) ? TemaModu::koyu : TemaModu::acik);
}

void TemaAyari::degistir()
{
    ayarla(mod_ == TemaModu::koyu ? TemaModu::acik : TemaModu::koyu);
    tercih::mantiksalYaz(tercih::temaKoyu, mod_ == TemaModu::koyu);
}
