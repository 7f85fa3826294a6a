/*
 * Finds the clashes among the placements of one key in two passes that share the same classes.
 * Cards are first turned into classes of equal clock time, and hazirla then builds bit tables that
 * answer whether two classes overlap. cakismalar counts all clashing pairs by multiplying group
 * sizes, and only if there are some does it walk single periods to list the first ones. The order
 * matters: every sinif call, then hazirla, then the questions, because the bit tables are sized
 * for the classes and intervals known at that moment.
 */
#include "ders_motoru/src/cakisma_sayimi.h"

#include <QSet>

#include <algorithm>

// The minutes are not part of the key: a repeated day, bell set address, start and row count
// returns the first call's class without reading satirlar. The address must therefore stand for
// one unchanged bell set throughout.
int ZamanSiniflari::sinif(qint64 gun, const void *zil, qint64 saat,
                          const std::vector<std::pair<qint64, qint64>> &satirlar)
{
    const Anahtar anahtar{gun, zil, saat, qint64(satirlar.size())};
    const auto it = m_sinifSirasi.constFind(anahtar);
    if (it != m_sinifSirasi.cend())
        return *it;
    Sinif yeni{gun, {}};
    for (const std::pair<qint64, qint64> &satir : satirlar) {
        auto a = m_aralikSirasi.constFind(satir);
        if (a == m_aralikSirasi.cend()) {
            // The id is the interval's index in m_araliklar, so it has to be taken before the
            // push_back below.
            a = m_aralikSirasi.insert(satir, int(m_araliklar.size()));
            m_araliklar.push_back(satir);
        }
        yeni.araliklar.push_back(*a);
    }
    const int sira = int(m_siniflar.size());
    m_siniflar.push_back(std::move(yeni));
    m_sinifSirasi.insert(anahtar, sira);
    return sira;
}

void ZamanSiniflari::hazirla()
{
    const size_t n = m_araliklar.size();
    // Rounds up to whole 64-bit words: 64 intervals need 1 word, 65 need 2. Row s of each table
    // starts at s * m_kelime.
    m_kelime = (n + 63) / 64;
    std::vector<quint64> ortusen(n * m_kelime, 0);
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b)
            if (araliklarOrtusur(int(a), int(b)))
                ortusen[a * m_kelime + b / 64] |= quint64(1) << (b % 64);
    m_kapsam.assign(m_siniflar.size() * m_kelime, 0);
    m_erisim.assign(m_siniflar.size() * m_kelime, 0);
    for (size_t s = 0; s < m_siniflar.size(); ++s) {
        for (int a : m_siniflar[s].araliklar) {
            m_kapsam[s * m_kelime + size_t(a) / 64] |= quint64(1) << (size_t(a) % 64);
            // The reach of a class is the union of the overlap rows of its intervals, so ortusur
            // needs no loop over periods.
            for (size_t k = 0; k < m_kelime; ++k)
                m_erisim[s * m_kelime + k] |= ortusen[size_t(a) * m_kelime + k];
        }
    }
}

bool ZamanSiniflari::ortusur(int a, int b) const
{
    // Interval ids carry no day, so 09:00 on two days has the same bit; without this test those
    // would count as overlapping.
    if (gun(a) != gun(b))
        return false;
    // A common bit is an interval of b that overlaps some interval of a. Overlap is symmetric, so
    // swapping a and b gives the same answer.
    for (size_t k = 0; k < m_kelime; ++k)
        if (m_erisim[size_t(a) * m_kelime + k] & m_kapsam[size_t(b) * m_kelime + k])
            return true;
    return false;
}

bool ZamanSiniflari::araliklarOrtusur(int a, int b) const
{
    // A lesson that ends at 09:40 and one that starts at 09:40 do not overlap.
    const auto &[bas1, bit1] = m_araliklar[size_t(a)];
    const auto &[bas2, bit2] = m_araliklar[size_t(b)];
    // An interval of positive length overlaps itself (540 < 580 both times), which is what makes
    // two cards of one class clash.
    return bas1 < bit2 && bas2 < bit1;
}

namespace {

quint64 ciftAnahtari(qsizetype a, qsizetype b)
{
    // The order of the two positions counts, so callers must pass a pair the same way round each
    // time; both must fit in 32 bits.
    return quint64(quint32(a)) << 32 | quint32(b);
}

// Values under keys, in order of first appearance.
template<typename Anahtar, typename Deger>
class SiraliGruplar
{
public:
    // For a known key yeni is dropped. The reference holds only until the next new key, which may
    // move the vector.
    Deger &al(const Anahtar &anahtar, Deger yeni)
    {
        return m_degerler[sira(anahtar, std::move(yeni))];
    }
    size_t sira(const Anahtar &anahtar, Deger yeni)
    {
        const auto it = m_sira.constFind(anahtar);
        if (it != m_sira.cend())
            return *it;
        m_sira.insert(anahtar, m_degerler.size());
        m_degerler.push_back(std::move(yeni));
        return m_degerler.size() - 1;
    }
    std::vector<Deger> &degerler() { return m_degerler; }

private:
    QHash<Anahtar, size_t> m_sira;
    std::vector<Deger> m_degerler;
};

// Visits every pair x <= y of positions in a list sorted by day whose items
// share a day.
template<typename Gun, typename Ziyaret>
void gunIcindeCiftler(size_t n, Gun gun, Ziyaret ziyaret)
{
    // Days 1, 1, 2 give (0,0), (0,1), (1,1), (2,2): an item also meets itself, and the callers
    // handle x == y apart.
    for (size_t bas = 0; bas < n;) {
        size_t son = bas;
        while (son < n && gun(son) == gun(bas))
            ++son;
        for (size_t x = bas; x < son; ++x)
            for (size_t y = x; y < son; ++y)
                ziyaret(x, y);
        bas = son;
    }
}

struct SinifGrubu
{
    int sinif;
    int profil;
    qint64 adet;
};

qint64 say(const ZamanSiniflari &zaman, const std::vector<int> &siniflar, const std::vector<int> &profiller,
           const std::function<bool(int, int)> &cakisir)
{
    SiraliGruplar<std::pair<int, int>, SinifGrubu> gruplar;
    for (size_t j = 0; j < siniflar.size(); ++j) {
        const int profil = profiller.empty() ? 0 : profiller[j];
        ++gruplar.al({siniflar[j], profil}, SinifGrubu{siniflar[j], profil, 0}).adet;
    }
    std::vector<SinifGrubu> &g = gruplar.degerler();
    std::sort(g.begin(), g.end(),
              [&](const SinifGrubu &a, const SinifGrubu &b) { return zaman.gun(a.sinif) < zaman.gun(b.sinif); });
    qint64 sayi = 0;
    gunIcindeCiftler(g.size(), [&](size_t i) { return zaman.gun(g[i].sinif); }, [&](size_t x, size_t y) {
        // Each pair of groups is asked about in one order only, so cakisir must be symmetric. For
        // x == y it decides whether cards of one profile clash with each other.
        if (!zaman.ortusur(g[x].sinif, g[y].sinif) || !cakisir(g[x].profil, g[y].profil))
            return;
        // Groups of 3 and 2 cards that clash within and between themselves give 3 + 1 + 6 = 10,
        // the same as 5 * 4 / 2 for five cards taken pair by pair.
        sayi += x == y ? g[x].adet * (g[x].adet - 1) / 2 : g[x].adet * g[y].adet;
    });
    return sayi;
}

struct KovaAnahtari
{
    qint64 gun;
    int aralik;
    int profil;
    bool operator==(const KovaAnahtari &) const = default;
};

size_t qHash(const KovaAnahtari &k, size_t tohum) noexcept
{
    return qHashMulti(tohum, k.gun, k.aralik, k.profil);
}

// Periods of one day, clock interval and profile, as positions in the
// key's list of periods.
struct Kova
{
    KovaAnahtari anahtar;
    std::vector<qsizetype> dilimler{};
    // Buckets whose periods clash with these.
    std::vector<size_t> komsular{};
};

// The first `hedef` pairs in the order of the walk over period pairs: by the
// earlier period, then by the later one. A period meets only the buckets that
// clash with its own, so the walk costs about what it finds.
std::vector<std::pair<qsizetype, qsizetype>> ilkCiftler(const ZamanSiniflari &zaman, const std::vector<int> &siniflar,
                                                        const std::vector<int> &profiller,
                                                        const std::function<bool(int, int)> &cakisir, qint64 hedef)
{
    SiraliGruplar<KovaAnahtari, Kova> tablo;
    std::vector<qsizetype> sahip;
    std::vector<size_t> kovasi;
    for (size_t j = 0; j < siniflar.size(); ++j) {
        const KovaAnahtari anahtar{zaman.gun(siniflar[j]), 0, profiller.empty() ? 0 : profiller[j]};
        for (int aralik : zaman.araliklar(siniflar[j])) {
            KovaAnahtari k = anahtar;
            k.aralik = aralik;
            const size_t kova = tablo.sira(k, Kova{k});
            // Periods are numbered through all placements by their position in sahip. The numbers
            // only grow, so each dilimler list is ascending, which the upper_bound below relies
            // on.
            tablo.degerler()[kova].dilimler.push_back(qsizetype(sahip.size()));
            sahip.push_back(qsizetype(j));
            kovasi.push_back(kova);
        }
    }
    std::vector<Kova> &kovalar = tablo.degerler();
    // Positions are sorted instead of the buckets, because kovasi and komsular refer to buckets by
    // index.
    std::vector<size_t> gunSirali(kovalar.size());
    for (size_t k = 0; k < kovalar.size(); ++k)
        gunSirali[k] = k;
    std::sort(gunSirali.begin(), gunSirali.end(),
              [&](size_t a, size_t b) { return kovalar[a].anahtar.gun < kovalar[b].anahtar.gun; });
    gunIcindeCiftler(gunSirali.size(), [&](size_t i) { return kovalar[gunSirali[i]].anahtar.gun; },
                     [&](size_t x, size_t y) {
                         Kova &a = kovalar[gunSirali[x]];
                         Kova &b = kovalar[gunSirali[y]];
                         if (!zaman.araliklarOrtusur(a.anahtar.aralik, b.anahtar.aralik)
                             || !cakisir(a.anahtar.profil, b.anahtar.profil))
                             return;
                         a.komsular.push_back(gunSirali[y]);
                         // A bucket that clashes with itself must be its own neighbour once only,
                         // or its periods would become candidates twice.
                         if (x != y)
                             b.komsular.push_back(gunSirali[x]);
                     });

    std::vector<std::pair<qsizetype, qsizetype>> ciftler;
    QSet<quint64> gorulen;
    std::vector<qsizetype> adaylar;
    for (qsizetype a = 0; a < qsizetype(sahip.size()); ++a) {
        adaylar.clear();
        const std::vector<size_t> &komsular = kovalar[kovasi[size_t(a)]].komsular;
        for (size_t k : komsular) {
            const std::vector<qsizetype> &d = kovalar[k].dilimler;
            // Takes only periods after a, so a period never meets itself and each pair of periods
            // comes up once, from its earlier side.
            adaylar.insert(adaylar.end(), std::upper_bound(d.begin(), d.end(), a), d.end());
        }
        // One bucket's periods are already in order; those of several must be merged to keep the
        // order of the walk.
        if (komsular.size() > 1)
            std::sort(adaylar.begin(), adaylar.end());
        for (qsizetype b : adaylar) {
            const qsizetype ia = sahip[size_t(a)];
            const qsizetype ib = sahip[size_t(b)];
            // Skips periods of the same card and pairs already listed: two cards that share two
            // periods meet twice but are one clash. As sahip never decreases, ia <= ib holds and
            // the key is the same at each meeting.
            if (ia == ib || gorulen.contains(ciftAnahtari(ia, ib)))
                continue;
            gorulen.insert(ciftAnahtari(ia, ib));
            ciftler.emplace_back(ia, ib);
            // Tested after adding, so hedef must be at least 1; cakismalar sees to that.
            if (qint64(ciftler.size()) == hedef)
                return ciftler;
        }
    }
    return ciftler;
}

} // namespace

AnahtarCakismalari cakismalar(const ZamanSiniflari &zaman, const std::vector<int> &siniflar,
                              const std::vector<int> &profiller, const std::function<bool(int, int)> &cakisir,
                              qint64 ilkSayisi)
{
    AnahtarCakismalari sonuc;
    if (siniflar.size() < 2)
        return sonuc;
    sonuc.sayi = say(zaman, siniflar, profiller, cakisir);
    // With ilkSayisi at 0 or below only the count is returned. Capping the target at sayi ends the
    // walk once the last clash is found.
    if (sonuc.sayi > 0 && ilkSayisi > 0)
        sonuc.ilkler = ilkCiftler(zaman, siniflar, profiller, cakisir, std::min(sonuc.sayi, ilkSayisi));
    return sonuc;
}
