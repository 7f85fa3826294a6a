// The solver's search: greedy construction, then simulated annealing.

#include "ders_motoru/src/motor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

qint64 Motor::saatOku() const
{
    if (denetim.saat)
        return denetim.saat();
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Motor::hamleHazirla(int kart, int gun, int bas, int oda)
{
    hamleKartlar.clear();
    hamleGun.clear();
    hamleBas.clear();
    hamleOda.clear();
    hamleKartlar.push_back(kart);
    hamleGun.push_back(gun);
    hamleBas.push_back(bas);
    hamleOda.push_back(oda);
}

QList<Yerlesim> KartOzeti::yerlesimler(const std::vector<int> &gun, const std::vector<int> &bas,
                                       const std::vector<int> &oda) const
{
    QList<Yerlesim> sonuc;
    for (size_t i = 0; i < kAtama.size(); ++i) {
        if (gun[i] < 0)
            continue;
        QStringList odalar;
        if (oda[i] >= 0)
            odalar.append(odaIdler[oda[i]]);
        sonuc.append(Yerlesim{atamaIdler[kAtama[i]], gun[i], bas[i] + 1, kUzunluk[i], odalar, bool(kKilitli[i])});
    }
    return sonuc;
}

void Motor::kurma()
{
    std::vector<int> sira;
    for (int k = 0; k < kartSayisi(); ++k)
        if (!kSabit[size_t(k)])
            sira.push_back(k);
    for (size_t i = sira.size(); i > 1; --i)
        std::swap(sira[i - 1], sira[size_t(rastgele.alti(int(i)))]);
    std::sort(sira.begin(), sira.end(), [this](int a, int b) {
        const size_t na = kIzinliBaslar[size_t(a)].size();
        const size_t nb = kIzinliBaslar[size_t(b)].size();
        return na != nb ? na < nb : kUzunluk[size_t(a)] > kUzunluk[size_t(b)];
    });

    std::vector<int> tumBaslar;
    for (int kart : sira) {
        if (durduruldu())
            return;
        const std::vector<int> *adaylar = &kIzinliBaslar[size_t(kart)];
        // A card without an allowed start may go to any start that fits in
        // the day, and what it breaks there by its place (a closed cell, its
        // own periods at one time) is costed with the rest.
        const bool izinsiz = adaylar->empty();
        if (izinsiz) {
            tumBaslar.clear();
            for (int d = 0; d < gunSay; ++d)
                for (int p = 0; p + kUzunluk[size_t(kart)] <= saatSay; ++p)
                    tumBaslar.push_back(d * saatSay + p);
            adaylar = &tumBaslar;
        }
        if (adaylar->empty())
            throw DesteklenmeyenIslemHatasi(okul.atamalar.deger(kAtama[size_t(kart)]).ad +
                                            QStringLiteral(": ") + QString::number(kUzunluk[size_t(kart)]) +
                                            QStringLiteral(" saatlik kart bir güne sığmıyor."));
        m_secenek.clear();
        qint64 enAz = 0;
        for (int hucre : *adaylar) {
            const int gun = hucre / saatSay;
            const int bas = hucre % saatSay;
            hamleHazirla(kart, gun, bas, enIyiOda(kart, gun, bas));
            const std::optional<qint64> tahmin = hamleFarki(hamleKartlar, hamleGun, hamleBas, hamleOda);
            qint64 fark = tahmin ? *tahmin : uygula(hamleKartlar, hamleGun, hamleBas, hamleOda);
            if (!tahmin)
                geriAl(hamleKartlar);
            if (izinsiz)
                fark += qint64(ayarlar.zorunluAgirlik) * yerCezasi(kart, gun, bas, hamleOda[0]).zorunlu;
            if (m_secenek.empty() || fark < enAz) {
                m_secenek.clear();
                enAz = fark;
            }
            if (fark == enAz)
                m_secenek.push_back(hucre);
        }
        const int hucre = m_secenek[size_t(rastgele.alti(int(m_secenek.size())))];
        const int gun = hucre / saatSay;
        const int bas = hucre % saatSay;
        hamleHazirla(kart, gun, bas, enIyiOda(kart, gun, bas));
        uygula(hamleKartlar, hamleGun, hamleBas, hamleOda);
        if (izinsiz)
            yerCezasiniSay(kart);
    }
}

int Motor::kartSec()
{
    const int n = int(oynak.size());
    if (zorunlu > 0) {
        for (int deneme = 0; deneme < 12; ++deneme) {
            const int kart = oynak[size_t(rastgele.alti(n))];
            if (cakisiyor(kart))
                return kart;
        }
    }
    return oynak[size_t(rastgele.alti(n))];
}

bool Motor::tasima()
{
    const int kart = kartSec();
    const std::vector<int> &izinli = kIzinliBaslar[size_t(kart)];
    const int hucre = izinli[size_t(rastgele.alti(int(izinli.size())))];
    const int gun = m_hucreGunu[size_t(hucre)];
    const int bas = m_hucreSaati[size_t(hucre)];
    // A movable card stands at one of its allowed starts: its first period
    // is the lowest bit of its periods.
    const KartIzi &iz = m_iz[size_t(kart)];
    if (gun == iz.gun && bas == std::countr_zero(iz.aralik))
        return false;
    hamleHazirla(kart, gun, bas, enIyiOda(kart, gun, bas));
    return true;
}

std::optional<std::pair<int, int>> Motor::kapanis(int sube, int gun, int ilk, int son) const
{
    // Widening until nothing changes: each period is looked at once, the
    // window's own first, then those it grows over, which gives the same
    // window and the same fixed cards as passes over the whole window.
    const size_t taban = size_t(sube) * size_t(hucreSay) + size_t(gun * saatSay);
    auto tara = [&](int p) {
        for (Kod kod : subeHucre[taban + size_t(p)]) {
            // A card in a cell covers at least that period: its span is the
            // run of set bits of its periods.
            const KartIzi &iz = m_iz[size_t(kod / kGrupTabani)];
            if (iz.sabit)
                return false;
            ilk = std::min(ilk, std::countr_zero(iz.aralik));
            son = std::max(son, int(std::bit_width(iz.aralik)) - 1);
        }
        return true;
    };
    int taranmisIlk = ilk, taranmisSon = ilk - 1;
    while (ilk < taranmisIlk || son > taranmisSon) {
        const int yeniIlk = ilk, yeniSon = son;
        for (int p = yeniIlk; p < taranmisIlk; ++p)
            if (!tara(p))
                return std::nullopt;
        for (int p = std::max(taranmisSon + 1, yeniIlk); p <= yeniSon; ++p)
            if (!tara(p))
                return std::nullopt;
        taranmisIlk = yeniIlk;
        taranmisSon = yeniSon;
    }
    return std::pair{ilk, son};
}

bool Motor::kendiKapali(int sube, int gun, int ilk, int son) const
{
    const size_t taban = size_t(sube) * size_t(hucreSay) + size_t(gun * saatSay);
    for (int p = ilk; p <= son; ++p) {
        for (Kod kod : subeHucre[taban + size_t(p)]) {
            const KartIzi &iz = m_iz[size_t(kod / kGrupTabani)];
            if (iz.sabit || std::countr_zero(iz.aralik) < ilk || int(std::bit_width(iz.aralik)) - 1 > son)
                return false;
        }
    }
    return true;
}

void Motor::kartlariTopla(int sube, int gun, int ilk, int son, std::vector<int> &kume)
{
    const size_t taban = size_t(sube) * size_t(hucreSay) + size_t(gun * saatSay);
    for (int p = ilk; p <= son; ++p) {
        for (Kod kod : subeHucre[taban + size_t(p)]) {
            const int kart = int(kod / kGrupTabani);
            if (m_kartDamga[size_t(kart)] == kartDamgaNo)
                continue;
            m_kartDamga[size_t(kart)] = kartDamgaNo;
            kume.push_back(kart);
        }
    }
}

bool Motor::pencereTakasi()
{
    const int kart = kartSec();
    const KartIzi &iz = m_iz[size_t(kart)];
    if (iz.grupSay == 0)
        return tasima();
    const int sube = m_izSube[size_t(iz.grupIlk + rastgele.alti(iz.grupSay))];
    const int kaynakGun = iz.gun;
    const auto kaynak = kapanis(sube, kaynakGun, std::countr_zero(iz.aralik), int(std::bit_width(iz.aralik)) - 1);
    if (!kaynak)
        return false;
    const int w = kaynak->second - kaynak->first + 1;
    const int hedefGun = rastgele.alti(gunSay);
    const int hedefIlk = rastgele.alti(saatSay - w + 1);
    const int hedefSon = hedefIlk + w - 1;
    if (hedefGun == kaynakGun && hedefIlk <= kaynak->second && kaynak->first <= hedefSon)
        return false;
    if (!kendiKapali(sube, hedefGun, hedefIlk, hedefSon))
        return false;

    damgaIlerlet(kartDamgaNo, m_kartDamga);
    m_kaynakKartlar.clear();
    m_hedefKartlar.clear();
    kartlariTopla(sube, kaynakGun, kaynak->first, kaynak->second, m_kaynakKartlar);
    kartlariTopla(sube, hedefGun, hedefIlk, hedefSon, m_hedefKartlar);

    hamleKartlar.clear();
    hamleGun.clear();
    hamleBas.clear();
    hamleOda.clear();
    const int kayma = hedefIlk - kaynak->first;
    auto ekle = [this](const std::vector<int> &kartlar, int gun, int kayma) {
        for (int c : kartlar) {
            const KartIzi &iz = m_iz[size_t(c)];
            const int bas = std::countr_zero(iz.aralik) + kayma;
            if (bas < 0 || bas >= saatSay ||
                !kIzinliHucre[size_t(c) * size_t(hucreSay) + size_t(gun * saatSay + bas)])
                return false;
            hamleKartlar.push_back(c);
            hamleGun.push_back(gun);
            hamleBas.push_back(bas);
            hamleOda.push_back(iz.oda);
        }
        return true;
    };
    return ekle(m_kaynakKartlar, hedefGun, kayma) && ekle(m_hedefKartlar, kaynakGun, -kayma);
}

bool Motor::gunBosaltma()
{
    m_adaylar.clear();
    for (int t : sinirliOgr)
        if (ogrGunSayisi(t) > ogrSinir[size_t(t)])
            m_adaylar.push_back(t);
    if (m_adaylar.empty())
        return false;
    const int ogr = m_adaylar[size_t(rastgele.alti(int(m_adaylar.size())))];
    // A day is a bit of a 32-bit mask, so a week has at most 32.
    std::array<int, 32> saatler;
    int hafif = -1;
    for (int d = 0; d < gunSay; ++d) {
        saatler[size_t(d)] = ogrGunSaati(ogr, d);
        if (saatler[size_t(d)] > 0 && (hafif < 0 || saatler[size_t(d)] < saatler[size_t(hafif)]))
            hafif = d;
    }

    m_adaylar.clear();
    for (int c : ogrKartlari[size_t(ogr)])
        if (kGun[size_t(c)] == hafif)
            m_adaylar.push_back(c);
    if (m_adaylar.empty())
        return false;
    const int kart = m_adaylar[size_t(rastgele.alti(int(m_adaylar.size())))];

    m_adaylar.clear();
    for (int hucre : kIzinliBaslar[size_t(kart)]) {
        const int d = hucre / saatSay;
        if (d != hafif && saatler[size_t(d)] > 0)
            m_adaylar.push_back(hucre);
    }
    if (m_adaylar.empty())
        return false;
    const int hucre = m_adaylar[size_t(rastgele.alti(int(m_adaylar.size())))];
    const int gun = hucre / saatSay;
    const int bas = hucre % saatSay;
    hamleHazirla(kart, gun, bas, enIyiOda(kart, gun, bas));
    return true;
}

bool Motor::odaDegisimi()
{
    if (odali.empty())
        return false;
    const int kart = odali[size_t(rastgele.alti(int(odali.size())))];
    const KartIzi &iz = m_iz[size_t(kart)];
    const std::vector<int> &odalar = kOdalar[size_t(kart)];
    const int oda = odalar[size_t(rastgele.alti(int(odalar.size())))];
    if (oda == iz.oda)
        return false;
    hamleHazirla(kart, iz.gun, std::countr_zero(iz.aralik), oda);
    return true;
}

double Motor::sicaklik(qint64 ms, qint64 sinirMs) const
{
    return ayarlar.baslangicSicakligi *
           std::pow(ayarlar.bitisSicakligi / ayarlar.baslangicSicakligi, double(ms) / double(sinirMs));
}

bool Motor::hamleDene(int r)
{
    // The day-emptying move is tried only when some teacher has a day limit;
    // when it finds nothing, a window swap takes its turn.
    if (sinirVar && r < 3 && gunBosaltma())
        return true;
    if (r < 55)
        return pencereTakasi();
    if (r < 92)
        return tasima();
    return odaDegisimi();
}

namespace {

// e^x for -41 <= x <= 0 as 2^k × e^r with |r| <= ln 2 / 2: k first, for the
// coarse bounds 0.7 × 2^k < e^x < 1.42 × 2^k, then e^r by its Taylor
// polynomial to r^7 (within a relative 1e-8; the rest stays below 8e-9).
struct UstelTahmini
{
    double ikiUzeriK;
    double r;

    explicit UstelTahmini(double x)
    {
        const int k = int(x * 1.4426950408889634 - 0.5);
        r = x - double(k) * 0.6931471805599453;
        ikiUzeriK = std::bit_cast<double>(std::uint64_t(1023 + k) << 52);
    }
    double deger() const
    {
        const double p = 1.0 + r * (1.0 + r * (0.5 + r * (1.0 / 6.0 + r * (1.0 / 24.0 +
                                    r * (1.0 / 120.0 + r * (1.0 / 720.0 + r / 5040.0))))));
        return p * ikiUzeriK;
    }
};

} // namespace

bool Motor::kabulEdilir(qint64 fark, double t)
{
    if (fark <= 0)
        return true;
    const double u = rastgele.gercek();
    // The answer is u < e^(-fark / t) exactly as the library computes it.
    // Below e^-41 (far below the smallest draw above 0, 2^-53) only a draw of
    // 0 can pass; elsewhere a close estimate settles it unless u lies within
    // a millionth of it, and only then is the library asked: its call, far
    // dearer in the move loop than the estimate, is all but never made. The
    // estimate multiplies by 1 / t, kept while t stays, instead of dividing.
    if (t != m_sicaklik) {
        m_sicaklik = t;
        m_tersSicaklik = 1.0 / t;
    }
    const double yaklasikUs = -double(fark) * m_tersSicaklik;
    if (yaklasikUs < -41.0)
        return u == 0.0 && std::exp(-double(fark) / t) > 0.0;
    const UstelTahmini ustel(yaklasikUs);
    // Most draws lie far from e^us: the power of two alone settles them.
    if (u < 0.7 * ustel.ikiUzeriK)
        return true;
    if (u > 1.42 * ustel.ikiUzeriK)
        return false;
    const double tahmin = ustel.deger();
    if (u < tahmin * (1.0 - 1e-6))
        return true;
    if (u > tahmin * (1.0 + 1e-6))
        return false;
    return u < std::exp(-double(fark) / t);
}

MotorSonucu Motor::calistir(const std::function<void(const MotorIlerleme &)> &ilerleme)
{
    const qint64 baslangic = saatOku();
    MotorSonucu sonuc;
    kurma();

    qint64 enIyiZor = zorunlu;
    qint64 enIyiEsnek = esnek;
    auto enIyiGun = std::make_shared<std::vector<int>>(kGun);
    auto enIyiBas = std::make_shared<std::vector<int>>(kBas);
    auto enIyiOdaSec = std::make_shared<std::vector<int>>(kOdaSec);
    // A copy no report holds any more is overwritten in place.
    auto kopyala = [](std::shared_ptr<std::vector<int>> &kopya, const std::vector<int> &kaynak) {
        if (kopya.use_count() == 1)
            *kopya = kaynak;
        else
            kopya = std::make_shared<std::vector<int>>(kaynak);
    };
    auto gecerliMi = [&] {
        if (enIyiZor + m_yerZorunlu == 0 && !sonuc.ilkGecerli)
            sonuc.ilkGecerli = std::chrono::microseconds(saatOku() - baslangic);
    };
    gecerliMi();

    if (!oynak.empty() && !durduruldu()) {
        const qint64 sinirMs = ayarlar.sure.count() / 1000;
        double t = ayarlar.baslangicSicakligi;
        qint64 sonRapor = 0;
        qint64 tur = 0;
        for (;;) {
            if (denetim.enCokTur && tur >= *denetim.enCokTur)
                break;
            // The clock is read every 256 iterations only.
            if ((tur + 1) % 256 == 0) {
                const qint64 gecen = saatOku() - baslangic;
                const qint64 ms = gecen / 1000;
                if (ms >= sinirMs || durduruldu())
                    break;
                t = sicaklik(ms, sinirMs);
                if (ms - sonRapor >= 1000) {
                    if (ilerleme) {
                        MotorIlerleme rapor;
                        rapor.gecen = std::chrono::microseconds(gecen);
                        rapor.zorunlu = enIyiZor + m_yerZorunlu;
                        rapor.esnek = enIyiEsnek;
                        rapor.yerler = [ozet = m_ozet, g = std::shared_ptr<const std::vector<int>>(enIyiGun),
                                        b = std::shared_ptr<const std::vector<int>>(enIyiBas),
                                        o = std::shared_ptr<const std::vector<int>>(enIyiOdaSec)] {
                            return ozet->yerlesimler(*g, *b, *o);
                        };
                        ilerleme(rapor);
                    }
                    sonRapor = ms;
                }
            }
            ++tur;
            if (!hamleDene(rastgele.alti(100)))
                continue;
            // A move is costed first and made only if it stays; one that
            // cannot be costed so is made, and taken back if it does not.
            const std::optional<qint64> tahmin = hamleFarki(hamleKartlar, hamleGun, hamleBas, hamleOda);
            if (tahmin) {
                if (!kabulEdilir(*tahmin, t))
                    continue;
                uygula(hamleKartlar, hamleGun, hamleBas, hamleOda);
            } else {
                const qint64 fark = uygula(hamleKartlar, hamleGun, hamleBas, hamleOda);
                if (!kabulEdilir(fark, t)) {
                    geriAl(hamleKartlar);
                    continue;
                }
            }
            // Equal cost is no improvement.
            if (zorunlu < enIyiZor || (zorunlu == enIyiZor && esnek < enIyiEsnek)) {
                enIyiZor = zorunlu;
                enIyiEsnek = esnek;
                kopyala(enIyiGun, kGun);
                kopyala(enIyiBas, kBas);
                kopyala(enIyiOdaSec, kOdaSec);
                gecerliMi();
            }
        }
        sonuc.tur = tur;
    }

    const qint64 bitis = saatOku();
    sonuc.yerlesimler = m_ozet->yerlesimler(*enIyiGun, *enIyiBas, *enIyiOdaSec);
    sonuc.zorunlu = enIyiZor + m_yerZorunlu;
    sonuc.esnek = enIyiEsnek;
    sonuc.sure = std::chrono::microseconds(bitis - baslangic);
    return sonuc;
}
