// The change of cost a move would make, counted without making it: most
// moves the search tries are refused, and counting reads far less than
// lifting and putting down the cards and taking it all back.
//
// A move of several cards is counted as uygula would make it, every card
// lifted and then every card put down, each step adding what kaldir and koy
// would add; the counts and periods it would change are kept beside the
// real ones, marked with the move's number, and the real ones are only read.
// A move of one card, the most common, reads the real counts alone.

#include "ders_motoru/src/motor.h"

#include <algorithm>
#include <array>
#include <bit>

qint64 Motor::tekKartFarki(int kart, int gun, int bas, int oda) const
{
    const KartIzi &iz = m_iz[size_t(kart)];
    const int eskiGun = iz.gun;
    const std::uint32_t eskiAralik = iz.aralik;
    const int eskiIlk = std::countr_zero(eskiAralik);
    const int eskiSon = std::bit_width(eskiAralik);
    const int ilk = std::max(bas, 0);
    const int son = std::min(bas + int(iz.uzunluk), saatSay);
    const std::uint32_t aralik = son > ilk ? ((1u << (son - ilk)) - 1) << ilk : 0;
    const bool ayniGun = gun == eskiGun;
    // Periods of the new place the card itself holds now: it leaves and
    // comes back there, so they keep their counts and stay occupied.
    const std::uint32_t kendi = ayniGun ? eskiAralik & aralik : 0;
    const size_t hucreler = size_t(hucreSay);
    const size_t eskiTaban = size_t(eskiGun) * size_t(saatSay);
    const size_t yeniTaban = size_t(gun) * size_t(saatSay);
    qint64 zor = 0, esnek = 0;
    // With overlapping periods: the card's own old periods that overlap its
    // old ones, and those that overlap its new ones on the same day, are
    // the card itself in the counts read.
    const int kendiEski = ortusmeVar ? ortusenCiftler(eskiAralik, eskiAralik) : 0;
    const int kendiYeni = ortusmeVar && ayniGun ? ortusenCiftler(aralik, eskiAralik) : 0;
    // The day's cost after the periods bosalan are left and aralik taken.
    auto gunFarki = [&](const std::vector<std::uint32_t> &maskeler, size_t satir, std::uint32_t bosalan,
                        auto ceza) {
        const std::uint32_t eski = maskeler[satir + size_t(eskiGun)];
        if (ayniGun)
            return qint64(ceza((eski & ~(bosalan & ~aralik)) | aralik)) - ceza(eski);
        const std::uint32_t yeni = maskeler[satir + size_t(gun)];
        return qint64(ceza(eski & ~bosalan)) - ceza(eski) + ceza(yeni | aralik) - ceza(yeni);
    };
    for (int i = iz.ogrIlk, bitis = i + iz.ogrSay; i < bitis; ++i) {
        const int t = m_izOgr[size_t(i)];
        const Doluluk *eskiSatir = &ogrHucre[size_t(t) * hucreler + eskiTaban];
        const Doluluk *yeniSatir = &ogrHucre[size_t(t) * hucreler + yeniTaban];
        std::uint32_t bosalan = 0;
        for (int p = eskiIlk; p < eskiSon; ++p) {
            const int n = eskiSatir[p].sayi;
            zor -= n - 1;
            if (n == 1)
                bosalan |= 1u << p;
        }
        for (int p = ilk; p < son; ++p)
            zor += yeniSatir[p].sayi - int((kendi >> p) & 1);
        if (ortusmeVar)
            zor += ortusenDoluluk(yeniSatir, aralik) - kendiYeni - (ortusenDoluluk(eskiSatir, eskiAralik) - kendiEski);
        esnek += gunFarki(ogrGunMaske, size_t(t * gunSay), bosalan,
                          [this](std::uint32_t m) { return ogrGunCezasi(m); });
    }
    if (iz.oda >= 0) {
        const Doluluk *satir = &odaHucre[size_t(iz.oda) * hucreler + eskiTaban];
        for (int p = eskiIlk; p < eskiSon; ++p)
            zor -= satir[p].sayi - 1;
        if (ortusmeVar)
            zor -= ortusenDoluluk(satir, eskiAralik) - kendiEski;
    }
    if (oda >= 0) {
        const Doluluk *satir = &odaHucre[size_t(oda) * hucreler + yeniTaban];
        const std::uint32_t kendiOda = oda == iz.oda ? kendi : 0;
        for (int p = ilk; p < son; ++p)
            zor += satir[p].sayi - int((kendiOda >> p) & 1);
        if (ortusmeVar)
            zor += ortusenDoluluk(satir, aralik) - (oda == iz.oda ? kendiYeni : 0);
    }
    for (int j = iz.grupIlk, bitis = j + iz.grupSay; j < bitis; ++j) {
        const int sube = m_izSube[size_t(j)];
        const Kod kod = m_izKod[size_t(j)];
        const size_t satir = size_t(sube) * hucreler;
        // The card's own code never clashes, so a cell of both places
        // counts its clashes once as left and once as taken.
        std::uint32_t bosalan = 0;
        for (int p = eskiIlk; p < eskiSon; ++p) {
            const std::span<const Kod> kodlar = subeHucre[satir + eskiTaban + size_t(p)];
            if (kodlar.size() == 1)
                bosalan |= 1u << p;
            for (Kod diger : kodlar)
                zor -= catisir(kod, diger);
        }
        for (int p = ilk; p < son; ++p)
            for (Kod diger : subeHucre[satir + yeniTaban + size_t(p)])
                zor += catisir(kod, diger);
        // The card's own codes never clash, wherever they stand.
        if (ortusmeVar)
            zor += ortusenKodlar(satir + yeniTaban, aralik, kod) - ortusenKodlar(satir + eskiTaban, eskiAralik, kod);
        esnek += gunFarki(subeGunMaske, size_t(sube * gunSay), bosalan,
                          [this](std::uint32_t m) { return subeGunCezasi(m); });
    }
    if (iz.atamaGunTaban >= 0 && !ayniGun) {
        if (atamaGun[size_t(iz.atamaGunTaban + eskiGun)] >= 2)
            esnek -= ayarlar.ayniGunCezasi;
        if (atamaGun[size_t(iz.atamaGunTaban + gun)] >= 1)
            esnek += ayarlar.ayniGunCezasi;
    }
    return qint64(ayarlar.zorunluAgirlik) * zor + esnek;
}

std::optional<qint64> Motor::hamleFarki(const std::vector<int> &kartlar, const std::vector<int> &gunler,
                                        const std::vector<int> &baslar, const std::vector<int> &odalar)
{
    if (kartlar.size() == 1) {
        const int kart = kartlar[0];
        const KartIzi &iz = m_iz[size_t(kart)];
        if (iz.gun >= 0 && !iz.sinirli && m_farkHesaplanir[size_t(kart)])
            return tekKartFarki(kart, gunler[0], baslar[0], odalar[0]);
    }
    const Damga no = damgaIlerlet(farkNo, m_ogrHucreFarki, m_odaHucreFarki, m_atamaGunFarki, m_subeHucreFarki,
                                  m_ogrGunFarki, m_subeGunFarki, m_ogrFarkDamga, m_kartFarkDamga);
    for (int kart : kartlar) {
        if (!m_farkHesaplanir[size_t(kart)] || m_kartFarkDamga[size_t(kart)] == no)
            return std::nullopt;
        m_kartFarkDamga[size_t(kart)] = no;
    }
    m_degisenOgrGun.clear();
    m_degisenSubeGun.clear();
    m_gelenKodlar.clear();
    qint64 zor = 0, esnek = 0;
    // Clashes of codes leaving section cells, counted twice: once from each
    // code when both leave, twice from the leaving one when one stays.
    qint64 gidenCiftler = 0;

    // The change so far of a cell (an assignment-day), from 0 at first.
    auto fark = [no](std::vector<HucreFarki> &farklar, int i) -> int & {
        HucreFarki &h = farklar[size_t(i)];
        if (h.damga != no) {
            h.damga = no;
            h.fark = 0;
        }
        return h.fark;
    };
    // Periods of a day fill or empty: their bits turn.
    auto gunCevir = [no](std::vector<GunFarki> &farklar, std::vector<int> &degisen,
                         const std::vector<std::uint32_t> &maskeler, int satir,
                         std::uint32_t bitler) __attribute__((always_inline)) {
        GunFarki &g = farklar[size_t(satir)];
        if (g.damga != no) {
            g.damga = no;
            g.maske = maskeler[size_t(satir)];
            degisen.push_back(satir);
        }
        g.maske ^= bitler;
    };
    // A section cell as the move leaves it so far.
    auto subeHucresi = [&](int hucre) -> SubeHucreFarki & {
        SubeHucreFarki &h = m_subeHucreFarki[size_t(hucre)];
        if (h.damga != no) {
            h.damga = no;
            h.sayi = int(subeHucre[size_t(hucre)].size());
            h.sonGelen = -1;
        }
        return h;
    };
    auto tasiniyor = [&](Kod kod) { return m_kartFarkDamga[size_t(kod / kGrupTabani)] == no; };
    // With overlapping periods: the cards of a teacher's (room's) day as the
    // move leaves them so far, in the periods that overlap those of aralik.
    auto ortusenSayi = [&](const std::vector<Doluluk> &hucreler, const std::vector<HucreFarki> &farklar, int taban,
                           std::uint32_t aralik) {
        int n = 0;
        ortusenleriGez(aralik, [&](int p) {
            const size_t h = size_t(taban + p);
            n += hucreler[h].sayi + (farklar[h].damga == no ? farklar[h].fark : 0);
        });
        return n;
    };

    // Every card leaves its place, as kaldir would have it.
    for (int kart : kartlar) {
        const KartIzi &iz = m_iz[size_t(kart)];
        if (iz.gun < 0)
            continue;
        const int gun = iz.gun;
        const int ilk = std::countr_zero(iz.aralik);
        const int son = int(std::bit_width(iz.aralik));
        const int gunTaban = gun * saatSay;
        for (int i = iz.ogrIlk, bitis = i + iz.ogrSay; i < bitis; ++i) {
            const int t = m_izOgr[size_t(i)];
            const int taban = t * hucreSay + gunTaban;
            std::uint32_t bosalan = 0;
            for (int p = ilk; p < son; ++p) {
                const int kalan = ogrHucre[size_t(taban + p)].sayi + --fark(m_ogrHucreFarki, taban + p);
                zor -= kalan;
                if (kalan == 0)
                    bosalan |= 1u << p;
            }
            if (ortusmeVar)
                zor -= ortusenSayi(ogrHucre, m_ogrHucreFarki, taban, iz.aralik);
            if (bosalan)
                gunCevir(m_ogrGunFarki, m_degisenOgrGun, ogrGunMaske, t * gunSay + gun, bosalan);
        }
        if (iz.oda >= 0) {
            const int taban = iz.oda * hucreSay + gunTaban;
            for (int p = ilk; p < son; ++p)
                zor -= odaHucre[size_t(taban + p)].sayi + --fark(m_odaHucreFarki, taban + p);
            if (ortusmeVar)
                zor -= ortusenSayi(odaHucre, m_odaHucreFarki, taban, iz.aralik);
        }
        for (int j = iz.grupIlk, bitis = j + iz.grupSay; j < bitis; ++j) {
            const int sube = m_izSube[size_t(j)];
            const Kod kod = m_izKod[size_t(j)];
            const int taban = sube * hucreSay + gunTaban;
            std::uint32_t bosalan = 0;
            for (int p = ilk; p < son; ++p) {
                for (Kod diger : subeHucre[size_t(taban + p)])
                    if (catisir(kod, diger))
                        gidenCiftler += tasiniyor(diger) ? 1 : 2;
                if (--subeHucresi(taban + p).sayi == 0)
                    bosalan |= 1u << p;
            }
            if (ortusmeVar) {
                ortusenleriGez(iz.aralik, [&](int p) {
                    for (Kod diger : subeHucre[size_t(taban + p)])
                        if (catisir(kod, diger))
                            gidenCiftler += tasiniyor(diger) ? 1 : 2;
                });
            }
            if (bosalan)
                gunCevir(m_subeGunFarki, m_degisenSubeGun, subeGunMaske, sube * gunSay + gun, bosalan);
        }
        if (iz.atamaGunTaban >= 0) {
            const int anahtar = iz.atamaGunTaban + gun;
            if (atamaGun[size_t(anahtar)] + --fark(m_atamaGunFarki, anahtar) > 0)
                esnek -= ayarlar.ayniGunCezasi;
        }
    }

    // Every card takes its new place, as koy would have it.
    for (size_t k = 0; k < kartlar.size(); ++k) {
        const KartIzi &iz = m_iz[size_t(kartlar[k])];
        const int gun = gunler[k];
        const int ilk = std::max(baslar[k], 0);
        const int son = std::min(baslar[k] + int(iz.uzunluk), saatSay);
        const std::uint32_t aralik = son > ilk ? ((1u << (son - ilk)) - 1) << ilk : 0;
        const int gunTaban = gun * saatSay;
        for (int i = iz.ogrIlk, bitis = i + iz.ogrSay; i < bitis; ++i) {
            const int t = m_izOgr[size_t(i)];
            const int taban = t * hucreSay + gunTaban;
            if (ortusmeVar)
                zor += ortusenSayi(ogrHucre, m_ogrHucreFarki, taban, aralik);
            std::uint32_t dolan = 0;
            for (int p = ilk; p < son; ++p) {
                const int onceki = ogrHucre[size_t(taban + p)].sayi + fark(m_ogrHucreFarki, taban + p)++;
                zor += onceki;
                if (onceki == 0)
                    dolan |= 1u << p;
            }
            if (dolan)
                gunCevir(m_ogrGunFarki, m_degisenOgrGun, ogrGunMaske, t * gunSay + gun, dolan);
        }
        if (odalar[k] >= 0) {
            const int taban = odalar[k] * hucreSay + gunTaban;
            if (ortusmeVar)
                zor += ortusenSayi(odaHucre, m_odaHucreFarki, taban, aralik);
            for (int p = ilk; p < son; ++p)
                zor += odaHucre[size_t(taban + p)].sayi + fark(m_odaHucreFarki, taban + p)++;
        }
        for (int j = iz.grupIlk, bitis = j + iz.grupSay; j < bitis; ++j) {
            const int sube = m_izSube[size_t(j)];
            const Kod kod = m_izKod[size_t(j)];
            const int taban = sube * hucreSay + gunTaban;
            // The codes of overlapping periods: those that stay, and those
            // come before (the card's own among them never clash).
            if (ortusmeVar) {
                ortusenleriGez(aralik, [&](int p) {
                    for (Kod diger : subeHucre[size_t(taban + p)])
                        zor += !tasiniyor(diger) && catisir(kod, diger);
                    const SubeHucreFarki &h = m_subeHucreFarki[size_t(taban + p)];
                    for (int g = h.damga == no ? h.sonGelen : -1; g >= 0; g = m_gelenKodlar[size_t(g)].onceki)
                        zor += catisir(kod, m_gelenKodlar[size_t(g)].kod);
                });
            }
            std::uint32_t dolan = 0;
            for (int p = ilk; p < son; ++p) {
                SubeHucreFarki &h = subeHucresi(taban + p);
                // The codes there: those that stay, and those come before.
                for (Kod diger : subeHucre[size_t(taban + p)])
                    zor += !tasiniyor(diger) && catisir(kod, diger);
                for (int g = h.sonGelen; g >= 0; g = m_gelenKodlar[size_t(g)].onceki)
                    zor += catisir(kod, m_gelenKodlar[size_t(g)].kod);
                m_gelenKodlar.push_back(GelenKod{kod, h.sonGelen});
                h.sonGelen = int(m_gelenKodlar.size()) - 1;
                if (h.sayi++ == 0)
                    dolan |= 1u << p;
            }
            if (dolan)
                gunCevir(m_subeGunFarki, m_degisenSubeGun, subeGunMaske, sube * gunSay + gun, dolan);
        }
        if (iz.atamaGunTaban >= 0) {
            const int anahtar = iz.atamaGunTaban + gun;
            if (atamaGun[size_t(anahtar)] + fark(m_atamaGunFarki, anahtar)++ > 0)
                esnek += ayarlar.ayniGunCezasi;
        }
    }
    zor -= gidenCiftler / 2;

    m_degisenSinirli.clear();
    for (int satir : m_degisenOgrGun) {
        esnek += ogrGunCezasi(m_ogrGunFarki[size_t(satir)].maske) - ogrGunCezasi(ogrGunMaske[size_t(satir)]);
        const int t = satir / gunSay;
        if (ogrSinir[size_t(t)] > 0 && m_ogrFarkDamga[size_t(t)] != no) {
            m_ogrFarkDamga[size_t(t)] = no;
            m_degisenSinirli.push_back(t);
        }
    }
    for (int satir : m_degisenSubeGun)
        esnek += qint64(subeGunCezasi(m_subeGunFarki[size_t(satir)].maske)) - subeGunCezasi(subeGunMaske[size_t(satir)]);
    // A teacher with a day limit: its days before, and after with the
    // periods the move leaves on the days it changes.
    for (int t : m_degisenSinirli) {
        std::array<std::uint32_t, 32> maskeler;
        for (int d = 0; d < gunSay; ++d) {
            const size_t satir = size_t(t * gunSay + d);
            maskeler[size_t(d)] = m_ogrGunFarki[satir].damga == no ? m_ogrGunFarki[satir].maske : ogrGunMaske[satir];
        }
        const auto [onceZor, onceEsnek] = sinirCeza(t);
        const auto [sonraZor, sonraEsnek] = sinirCezasi(ogrSinir[size_t(t)], maskeler.data());
        zor += sonraZor - onceZor;
        esnek += sonraEsnek - onceEsnek;
    }
    return qint64(ayarlar.zorunluAgirlik) * zor + esnek;
}
