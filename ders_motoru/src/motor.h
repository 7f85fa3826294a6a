#pragma once

#include "ders_motoru/src/hatalar.h"
#include "ders_motoru/src/hucre_kodlari.h"
#include "ders_motoru/src/model.h"

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The timetable solver: a greedy construction followed by simulated annealing
// on one cost, zorunluAgirlik × hard violations + soft cost.

// A school the solver cannot handle (its message is ready for the user).
class DesteklenmeyenIslemHatasi : public MotorHatasi
{
public:
    using MotorHatasi::MotorHatasi;
};

struct MotorAyarlari
{
    // Budget of the whole run, construction included.
    std::chrono::microseconds sure{0};
    qint64 tohum = 0;
    int zorunluAgirlik = 100;
    int bosSaatCezasi = 2;
    int gunCezasi = 12;
    int subeBosCezasi = 10;
    int ayniGunCezasi = 15;
    int gunSiniriCezasi = 20;
    double baslangicSicakligi = 150.0;
    double bitisSicakligi = 0.3;
};

struct MotorSonucu
{
    QList<Yerlesim> yerlesimler;
    qint64 zorunlu = 0;
    qint64 esnek = 0;
    std::chrono::microseconds sure{0};
    // When the best timetable first had no hard violation; none if it never had.
    std::optional<std::chrono::microseconds> ilkGecerli;
    // Annealing iterations run.
    qint64 tur = 0;
};

struct MotorIlerleme
{
    std::chrono::microseconds gecen{0};
    qint64 zorunlu = 0;
    qint64 esnek = 0;
    // Builds the placements of the best timetable as it stood at the report.
    std::function<QList<Yerlesim>()> yerler;
};

// What the caller may control from outside a run: the clock (monotonic, in
// microseconds), a cap on the annealing iterations, and a stop flag read at
// every clock check and between cards of the construction.
struct MotorDenetimi
{
    std::function<qint64()> saat;
    std::optional<qint64> enCokTur;
    const std::atomic<bool> *dur = nullptr;
};

// Seeded generator of the solver (xoshiro256**, seeded through splitmix64).
// Defined here so that the move loop's many draws are inlined.
class Rastgele
{
public:
    explicit Rastgele(qint64 tohum);

    std::uint64_t sonraki()
    {
        const std::uint64_t sonuc = dondur(m_s[1] * 5, 7) * 9;
        const std::uint64_t t = m_s[1] << 17;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = dondur(m_s[3], 45);
        return sonuc;
    }

    // Uniform in 0 .. sinir - 1; sinir > 0. Multiply-shift: the bias at the
    // bounds the solver uses is far below 2^-32.
    int alti(int sinir) { return int((unsigned __int128)(sonraki()) * std::uint64_t(sinir) >> 64); }

    // Uniform in [0, 1).
    double gercek() { return double(sonraki() >> 11) * 0x1.0p-53; }

private:
    static std::uint64_t dondur(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t m_s[4];
};

// What turns a card's day, first period and room back into a placement. It
// outlives the run, so a progress report's placements can be built later.
struct KartOzeti
{
    QStringList atamaIdler, odaIdler;
    std::vector<int> kAtama, kUzunluk;
    std::vector<char> kKilitli;

    QList<Yerlesim> yerlesimler(const std::vector<int> &gun, const std::vector<int> &bas,
                                const std::vector<int> &oda) const;
};

// Whether an assignment's sections and teachers leave a cell open to its
// cards: no section and no teacher closed there and, for a lesson with
// students, no teacher kept for duties. The bell set is the caller's to check.
class AcikHucreler
{
public:
    AcikHucreler(const Okul &okul, const Atama &atama);
    bool acik(const Hucre &h) const;

private:
    QList<const Sube *> m_subeler;
    QList<const Ogretmen *> m_ogretmenler;
    bool m_gorev = false;
};

// The solver's state for one run. Every count is a flat array indexed
// arithmetically; a section cell holds one code per group of a placed card.
class Motor
{
    // What putting down, lifting and the conflict test read of a card, in
    // one place: its day, periods and room as placed (copies of kGun, kBas
    // and kOdaSec kept by koy and kaldir), its conflicts, and its teachers
    // and group entries as ranges of two flat lists.
    struct alignas(32) KartIzi
    {
        int ogrIlk, grupIlk;
        // assignment × gunSay, or -1 for a duty, which has no same-day count.
        int atamaGunTaban;
        // Of the card's cells: teacher and room cells it shares with another
        // card, and codes of other cards clashing with one of its own. Above
        // 0 exactly when the card takes part in a hard violation of a cell.
        int cakisan;
        // Bit p set for each period p the card covers on its day.
        std::uint32_t aralik;
        std::int16_t oda;
        std::int8_t gun;
        std::uint8_t uzunluk;
        std::uint16_t ogrSay, grupSay;
        // Room options, 0 when the card takes no room.
        std::uint16_t odaSay;
        // A teacher of the card has a day limit.
        bool sinirli;
        bool sabit;
    };
    static_assert(sizeof(KartIzi) == 32, "two cards a cache line");

public:
    using Kod = HucreKodlari::Kod;
    static constexpr Kod kGrupTabani = 4096;

    // A teacher's (room's) cell: the cards there and the exclusive or of
    // their indices, which names the other card when two share the cell.
    struct Doluluk
    {
        int sayi = 0;
        int xorKart = 0;
    };

    Motor(const Okul &okul, const MotorAyarlari &ayarlar, const QList<Yerlesim> &sabitler,
          MotorDenetimi denetim = {});

    // Cost model and incremental update. An undo puts the cards back where
    // the last update found them, lifting those it had put down first.
    qint64 uygula(const std::vector<int> &kartlar, const std::vector<int> &gunler, const std::vector<int> &baslar,
                  const std::vector<int> &odalar);
    void geriAl(const std::vector<int> &kartlar);
    // The change of cost that uygula would make of the same cards and
    // places, counted without making it; none where only the update can
    // tell (a card listed twice, or a card that lists a teacher or a
    // section twice).
    std::optional<qint64> hamleFarki(const std::vector<int> &kartlar, const std::vector<int> &gunler,
                                     const std::vector<int> &baslar, const std::vector<int> &odalar);
    std::pair<qint64, qint64> sinirCeza(int ogr) const;
    // The same of a teacher with this limit and these periods per day.
    std::pair<qint64, qint64> sinirCezasi(int sinir, const std::uint32_t *maskeler) const;
    // Periods the teacher has on the day.
    int ogrGunSaati(int ogr, int gun) const;
    bool cakisiyor(int kart) const
    {
        const KartIzi &iz = m_iz[size_t(kart)];
        return iz.gun < 0 || iz.cakisan > 0 || (iz.sinirli && sinirAsildi(iz))
            || (ortusmeVar && ortusenCakisiyor(iz));
    }
    int enIyiOda(int kart, int gun, int bas);
    // Whether two codes of one section cell clash: codes of one card never
    // do; the same group, a whole class, or groups of different divisions do.
    bool catisir(Kod a, Kod b) const
    {
        static_assert(kGrupTabani == 1 << 12);
        if ((a >> 12) == (b >> 12))
            return false;
        const size_t ga = size_t(a & (kGrupTabani - 1));
        const size_t gb = size_t(b & (kGrupTabani - 1));
        if (ga == gb)
            return true;
        const int ba = grupBolum[ga];
        return ba == 0 || ba != grupBolum[gb];
    }

    // Search.
    MotorSonucu calistir(const std::function<void(const MotorIlerleme &)> &ilerleme);
    void kurma();
    // Temperature after ms of a budget of sinirMs: geometric from the start
    // to the end temperature.
    double sicaklik(qint64 ms, qint64 sinirMs) const;
    // Prepares one move for the draw r (0..99); false when it found nothing.
    bool hamleDene(int r);
    // Whether a move that changed the cost by fark stays, at temperature t.
    bool kabulEdilir(qint64 fark, double t);
    int kartSec();
    bool tasima();
    bool pencereTakasi();
    bool gunBosaltma();
    bool odaDegisimi();
    std::optional<std::pair<int, int>> kapanis(int sube, int gun, int ilk, int son) const;
    // Whether kapanis would give the window itself: no card of the section
    // reaches past its edges and none inside is fixed. One pass, no widening.
    bool kendiKapali(int sube, int gun, int ilk, int son) const;
    void kartlariTopla(int sube, int gun, int ilk, int son, std::vector<int> &kume);
    QList<Yerlesim> yerlesimler() const { return m_ozet->yerlesimler(kGun, kBas, kOdaSec); }

    const Okul &okul;
    const MotorAyarlari ayarlar;
    MotorDenetimi denetim;
    Rastgele rastgele;

    int gunSay = 0, saatSay = 0, hucreSay = 0;
    // Per period index, bit q set for every other period of the bell set
    // whose clock time overlaps it. The validator times clashes by the
    // clock, so cards in overlapping periods clash as cards in one cell do.
    std::vector<std::uint32_t> ortusenSaatler;
    bool ortusmeVar = false;
    // Whether a card of this length from the period index bas would teach
    // two of its own periods at one time (rows that overlap by the clock).
    bool kendiOrtusur(int bas, int uzunluk) const
    {
        if (!ortusmeVar || bas < 0 || uzunluk < 2 || bas + uzunluk > saatSay)
            return false;
        const std::uint32_t aralik = ((1u << uzunluk) - 1) << bas;
        for (int p = bas; p < bas + uzunluk; ++p)
            if (ortusenSaatler[size_t(p)] & aralik)
                return true;
        return false;
    }
    QStringList atamaIdler, odaIdler;
    std::vector<int> grupBolum;
    int ogrSay = 0, subeSay = 0, odaSay = 0, atamaSay = 0;

    std::vector<int> kAtama, kUzunluk;
    std::vector<std::vector<int>> kOgretmenler, kGruplar, kSubeler, kOdalar;
    std::vector<char> kSabit, kKilitli, kGorev;
    std::vector<std::vector<int>> kIzinliBaslar;
    std::vector<std::uint8_t> kIzinliHucre;
    std::vector<int> kGun, kBas, kOdaSec;

    std::vector<Doluluk> ogrHucre, odaHucre;
    HucreKodlari subeHucre;
    // Bit p set while period p of the teacher-day (section-day) is occupied.
    // The soft cost of a day follows from its mask alone, so each change of
    // a mask adds the change of its day's cost to the update's.
    std::vector<std::uint32_t> ogrGunMaske, subeGunMaske;
    std::vector<int> atamaGun;
    // Per teacher, bit d set while the teacher has anything on day d.
    std::vector<std::uint32_t> ogrGunleri;
    std::vector<int> ogrSinir;
    bool sinirVar = false;
    qint64 zorunlu = 0, esnek = 0;

    // Stamps mark entries met in the present step: an update (damgaNo: the
    // teachers with a day limit whose days it changes, each once), a move
    // costed without making it (farkNo) and a window swap's cards
    // (kartDamgaNo). A counter that wraps clears its stamps first, so that
    // none left from long ago matches again.
    using Damga = std::uint32_t;
    std::vector<Damga> damgaSinir;
    Damga damgaNo = 0, farkNo = 0, kartDamgaNo = 0;
    // Steps a stamp counter and answers the new stamp; when the counter
    // wraps, the stamps (or the records holding them) are cleared first.
    template <typename... Diziler>
    static Damga damgaIlerlet(Damga &no, Diziler &...diziler)
    {
        if (++no == 0) {
            (std::fill(diziler.begin(), diziler.end(), typename Diziler::value_type{}), ...);
            no = 1;
        }
        return no;
    }
    std::vector<int> etkilenenSinirli;
    std::vector<int> eskiGun, eskiBas, eskiOda;
    std::vector<int> hamleKartlar, hamleGun, hamleBas, hamleOda;
    std::vector<int> oynak, odali, sinirliOgr;
    std::vector<std::vector<int>> ogrKartlari;

private:
    int kartSayisi() const { return int(kAtama.size()); }
    void hamleHazirla(int kart, int gun, int bas, int oda);
    qint64 saatOku() const;
    bool durduruldu() const { return denetim.dur && denetim.dur->load(std::memory_order_relaxed); }
    // Days on which the teacher has anything placed.
    int ogrGunSayisi(int ogr) const;
    // Some teacher of the card teaches on more days than its limit.
    bool sinirAsildi(const KartIzi &iz) const;
    // Soft cost of a teacher-day (section-day) with these occupied periods:
    // from a table when a day has few enough periods for one.
    int ogrGunCezasi(std::uint32_t maske) const
    {
        return maske < m_gunCezalari.size() ? m_gunCezalari[maske].ogr : ogrGunCezasiHesapla(maske);
    }
    int subeGunCezasi(std::uint32_t maske) const
    {
        return maske < m_gunCezalari.size() ? m_gunCezalari[maske].sube : subeGunCezasiHesapla(maske);
    }
    // What overlapping periods add to a span's clashes (none without them):
    // the counts of a teacher's (room's) day in the periods that overlap
    // the span's, summed over the span's periods; the pairs of a period of
    // a and another of b that overlap; and the codes of a section's day in
    // periods overlapping the span's that clash with kod.
    int ortusenDoluluk(const Doluluk *gunHucreleri, std::uint32_t aralik) const;
    // Calls ziyaret with each period index that overlaps one of aralik's,
    // once per such pair.
    template <typename Ziyaret>
    void ortusenleriGez(std::uint32_t aralik, Ziyaret ziyaret) const
    {
        for (; aralik; aralik &= aralik - 1)
            for (std::uint32_t o = ortusenSaatler[size_t(std::countr_zero(aralik))]; o; o &= o - 1)
                ziyaret(std::countr_zero(o));
    }
    int ortusenCiftler(std::uint32_t a, std::uint32_t b) const;
    int ortusenKodlar(size_t gunTabani, std::uint32_t aralik, Kod kod) const;
    // The card shares clock time with another card of a teacher, its room
    // or a clashing group in periods that overlap its own.
    bool ortusenCakisiyor(const KartIzi &iz) const;
    int ogrGunCezasiHesapla(std::uint32_t maske) const;
    int subeGunCezasiHesapla(std::uint32_t maske) const;
    // The periods of a teacher-day (section-day) become yeni; the update's
    // soft change follows. A teacher with a day limit has its day-limit
    // parts before the update counted at its first change.
    void ogrGunuDegistir(int ogr, int gun, std::uint32_t yeni);
    void subeGunuDegistir(int sube, int gun, std::uint32_t yeni);
    void sinirliDegisiyor(int ogr);
    // Put down and lift one card within an update: each answers the hard
    // conflicts it adds and adds its soft change to the update's.
    int koy(int kart, int gun, int bas, int oda);
    int kaldir(int kart);
    // hamleFarki of a placed card that has no teacher with a day limit: its
    // old and new places meet only within one day, so the real counts are
    // read as they are.
    qint64 tekKartFarki(int kart, int gun, int bas, int oda) const;
    // An update: started, then cards lifted and put down, then ended with
    // the hard conflicts they added; answers the weighted change of cost.
    void degisimBaslat();
    qint64 degisimBitir(qint64 cakisma);
    // Makes the cards' present places the undo record.
    void geriKaydet(const std::vector<int> &kartlar);
    // What a card breaks by its place alone, as the validator tells it:
    // off the grid (a period without a bell row), the placement counts once
    // and its assignment once more for the card it then leaves unplaced
    // (once however many such cards it has), and nothing else of it is
    // judged; on the grid, its own periods at one time, each teacher closed
    // (or, for a lesson, kept for duties) and each section closed in one of
    // its cells, and a room outside the assignment's options. Only a card
    // that never moves can stand where this is not 0: a fixed card, and one
    // without an allowed start once the construction has put it down.
    struct YerCezasi
    {
        int zorunlu = 0;
        bool izgaraDisi = false;
    };
    YerCezasi yerCezasi(int kart, int gun, int bas, int oda) const;
    // Notes what the card breaks where it stands, for the rest of the run.
    void yerCezasiniSay(int kart);

    std::shared_ptr<const KartOzeti> m_ozet;
    // What cards that never move break by their place alone. No move mends
    // it, so the search's count (zorunlu) leaves it out and every timetable
    // the run reports adds it.
    qint64 m_yerZorunlu = 0;
    // Per assignment, its cards standing off the grid.
    std::vector<int> m_izgaraDisi;

    // The temperature of the last acceptance and its inverse.
    double m_sicaklik = 0, m_tersSicaklik = 0;
    struct GunCezasi
    {
        int ogr, sube;
    };
    std::vector<GunCezasi> m_gunCezalari;
    // Day and period index of each cell, without a division.
    std::vector<std::int8_t> m_hucreGunu, m_hucreSaati;
    std::vector<KartIzi> m_iz;
    std::vector<int> m_izOgr;
    // Per group entry: the card's code and the section.
    std::vector<Kod> m_izKod;
    std::vector<int> m_izSube;
    // Whether hamleFarki can cost a move of the card.
    std::vector<char> m_farkHesaplanir;

    // What hamleFarki keeps of a move as it lifts and puts down its cards
    // in thought: per teacher (room, assignment) cell or day the change of
    // its cards, per section cell its count and the codes come so far, per
    // teacher-day (section-day) its periods, each valid while stamped with
    // the move's number, and the teacher-days and section-days changed.
    struct HucreFarki
    {
        Damga damga = 0;
        int fark = 0;
    };
    struct SubeHucreFarki
    {
        Damga damga = 0;
        int sayi = 0;
        // The last code come, an index of m_gelenKodlar, or -1.
        int sonGelen = -1;
    };
    struct GunFarki
    {
        Damga damga = 0;
        std::uint32_t maske = 0;
    };
    struct GelenKod
    {
        Kod kod;
        int onceki;
    };
    std::vector<HucreFarki> m_ogrHucreFarki, m_odaHucreFarki, m_atamaGunFarki;
    std::vector<SubeHucreFarki> m_subeHucreFarki;
    std::vector<GunFarki> m_ogrGunFarki, m_subeGunFarki;
    std::vector<GelenKod> m_gelenKodlar;
    std::vector<int> m_degisenOgrGun, m_degisenSubeGun, m_degisenSinirli;
    std::vector<Damga> m_ogrFarkDamga, m_kartFarkDamga;

    // The update under way: its soft change so far and its day-limit parts
    // before.
    qint64 m_esnekFark = 0, m_sinirZorOnce = 0, m_sinirEsnekOnce = 0;

    // Scratch buffers reused between moves.
    std::vector<int> m_geriKartlar, m_geriGun, m_geriBas, m_geriOda, m_kaldirilacak;
    std::vector<int> m_kaynakKartlar, m_hedefKartlar, m_adaylar, m_secenek;
    std::vector<Damga> m_kartDamga;
    mutable std::vector<int> m_gunSaatleri;
};

// What a teacher's day limit needs, given the fixed placements.
struct GunSiniriIhtiyaci
{
    int enAzGun = 0;
    bool olur = true;
    qint64 hareketliSaat = 0;
    qint64 enBuyukKapasite = 0;
    int sinir = 0;
};

namespace motor {

// Runs the solver to the end of its budget (or a stop through the controls).
MotorSonucu programOlustur(const Okul &okul, const MotorAyarlari &ayarlar,
                           const std::function<void(const MotorIlerleme &)> &ilerleme,
                           const QList<Yerlesim> &sabitler, const MotorDenetimi &denetim = {});

GunSiniriIhtiyaci gunSiniriIhtiyaci(const Okul &okul, const Ogretmen &ogretmen, const QList<Yerlesim> &sabitler);
// Why the teacher's day limit cannot hold, or none.
std::optional<QString> gunSiniriEngeli(const Okul &okul, const Ogretmen &ogretmen, const QList<Yerlesim> &sabitler);

} // namespace motor
