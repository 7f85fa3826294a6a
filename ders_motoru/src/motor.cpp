/*
 * Holds a timetable as occupancy counts, day masks and running costs, so that a move is priced by
 * what it changes and not by a new count of everything. The constructor translates the school's
 * ids into indexes and flat arrays, then places the fixed cards. Each change runs through uygula:
 * degisimBaslat, kaldir for every card, koy for every card, degisimBitir; geriAl takes the last
 * one back. koy and kaldir must mirror each other exactly, or zorunlu and esnek drift away from
 * the grid.
 */
#include "ders_motoru/src/motor.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <bit>

namespace {

std::uint64_t splitmix64(std::uint64_t &x)
{
    // Each call moves x on by a fixed step and returns a mixed copy of it, so repeated calls on
    // one variable give a sequence.
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Set bits of a byte.
constexpr std::array<std::uint8_t, 256> kBitler = [] {
    std::array<std::uint8_t, 256> t{};
    // Each entry builds on a smaller one that is already filled: 6 is binary 110, so t[6] = t[3] +
    // 0 = 2.
    for (int i = 1; i < 256; ++i)
        t[size_t(i)] = std::uint8_t(t[size_t(i / 2)] + (i & 1));
    return t;
}();

// Set bits of a mask of periods or days (at most 16 bits: a day has at most
// 14 periods, a week 7 days). Without a popcount instruction in the target's
// baseline, std::popcount becomes a library call in the hottest loop.
int bitSayisi(std::uint32_t x)
{
    return kBitler[x & 0xFF] + kBitler[(x >> 8) & 0xFF];
}

// Periods between the first and the last occupied period that are free.
int bosluk(std::uint32_t maske)
{
    // countr_zero(0) is 32, so without this an empty day would give -32.
    if (maske == 0)
        return 0;
    // For the mask 11010 the width is 5, one zero lies below the first lesson and three bits are
    // set: 5 - 1 - 3 = 1 free period.
    return std::bit_width(maske) - std::countr_zero(maske) - bitSayisi(maske);
}

} // namespace

Rastgele::Rastgele(qint64 tohum)
{
    // All state words come from one splitmix64 sequence: the same seed gives the same state, and
    // neighbouring seeds give unlike ones.
    std::uint64_t x = std::uint64_t(tohum);
    for (std::uint64_t &s : m_s)
        s = splitmix64(x);
}

AcikHucreler::AcikHucreler(const Okul &okul, const Atama &atama) : m_gorev(atama.gorev())
{
    // The ids are resolved once, since acik is asked for many cells. The lists keep pointers into
    // okul, which must outlive this object and stay unchanged; ids that are not found are left
    // out.
    for (const QString &id : okul.subeIdleri(atama))
        if (const Sube *s = okul.subeler.bul(id))
            m_subeler.append(s);
    for (const QString &id : atama.ogretmenler)
        if (const Ogretmen *o = okul.ogretmenler.bul(id))
            m_ogretmenler.append(o);
}

bool AcikHucreler::acik(const Hucre &h) const
{
    for (const Sube *s : m_subeler)
        if (s->kapali.contains(h))
            return false;
    for (const Ogretmen *o : m_ogretmenler)
        if (o->kapali.contains(h) || (!m_gorev && o->yalnizGorev.contains(h)))
            return false;
    return true;
}

Motor::Motor(const Okul &okul_, const MotorAyarlari &ayarlar_, const QList<Yerlesim> &sabitler, MotorDenetimi denetim_)
    : okul(okul_), ayarlar(ayarlar_), denetim(std::move(denetim_)), rastgele(ayarlar_.tohum)
{
    // Cells, masks and overlaps are all numbered by the periods of a single bell set, so any other
    // count is refused before anything is sized.
    if (okul.zil.size() != 1)
        throw DesteklenmeyenIslemHatasi(QStringLiteral("Aşama 0 motoru tek zil takımıyla çalışır (") +
                                        QString::number(okul.zil.size()) + QStringLiteral(" zil takımı var)."));
    const ZilTakimi &zil = *okul.zil.ilk();
    gunSay = int(okul.gunler.size());
    // The highest number, not the count of rows: with periods 1, 2 and 4 a day has four columns,
    // and the missing third is kept out by the row checks below.
    saatSay = int(zil.enSonSira());
    hucreSay = gunSay * saatSay;
    // Entry a - 1 has bit b - 1 set when periods a and b share clock time. If 4 and 5 overlap,
    // entry 3 has bit 4 and entry 4 has bit 3.
    ortusenSaatler.assign(size_t(saatSay), 0);
    for (const auto &[a, satirA] : zil.saatler)
        for (const auto &[b, satirB] : zil.saatler)
            if (a != b && satirA.ortusur(satirB))
                ortusenSaatler[size_t(a - 1)] |= 1u << (b - 1);
    // Lets koy, kaldir and enIyiOda skip the overlap counting for the usual bell set whose rows
    // keep apart.
    ortusmeVar = std::any_of(ortusenSaatler.begin(), ortusenSaatler.end(), [](std::uint32_t m) { return m != 0; });

    ogrSay = int(okul.ogretmenler.size());
    subeSay = int(okul.subeler.size());
    odaSay = int(okul.derslikler.size());
    atamaSay = int(okul.atamalar.size());
    atamaIdler = okul.atamalar.anahtarlar();
    odaIdler = okul.derslikler.anahtarlar();
    grupBolum.reserve(size_t(okul.gruplar.size()));
    for (const auto &[id, grup] : okul.gruplar)
        grupBolum.push_back(int(grup.bolum));

    QHash<QString, QList<Yerlesim>> sabitAtama;
    // A day outside the week has no cells to stand on; such a placement is
    // left out rather than read past the grid.
    for (const Yerlesim &y : sabitler)
        if (y.gun >= 0 && y.gun < gunSay)
            sabitAtama[y.atama].append(y);

    std::vector<std::pair<int, Yerlesim>> yerlesecek;
    for (int a = 0; a < atamaSay; ++a) {
        const Atama &atama = okul.atamalar.deger(a);
        if (atama.programDisi)
            continue;
        std::vector<int> ogretmenler, gruplar, subeler, odalar;
        for (const QString &id : atama.ogretmenler) {
            const qsizetype i = okul.ogretmenler.sira(id);
            if (i >= 0)
                ogretmenler.push_back(int(i));
        }
        for (const QString &id : atama.gruplar) {
            const qsizetype g = okul.gruplar.sira(id);
            const qsizetype s = g >= 0 ? okul.subeler.sira(okul.gruplar.deger(g).sube) : -1;
            // A group counts only if its section is found too. gruplar and subeler are filled
            // together, so entry j of one belongs to entry j of the other; the codes built below
            // depend on that.
            if (s < 0)
                continue;
            gruplar.push_back(int(g));
            subeler.push_back(int(s));
        }
        for (const QString &id : atama.derslikler) {
            const qsizetype r = okul.derslikler.sira(id);
            if (r >= 0)
                odalar.push_back(int(r));
        }
        const bool gorev = atama.gorev();
        const AcikHucreler acikHucreler(okul, atama);
        auto hucreAcik = [&](int gun, qint64 sira) {
            return zil.saatler.contains(sira) && acikHucreler.acik(Hucre{gun, sira});
        };

        QList<Yerlesim> *sabitListe = sabitAtama.contains(atama.id) ? &sabitAtama[atama.id] : nullptr;
        for (qint64 uzunluk : atama.kartlar) {
            const int kart = kartSayisi();
            kAtama.push_back(a);
            kUzunluk.push_back(int(uzunluk));
            kOgretmenler.push_back(ogretmenler);
            kGruplar.push_back(gruplar);
            kSubeler.push_back(subeler);
            kOdalar.push_back(odalar);
            kGorev.push_back(gorev);
            bool sabit = false, kilitli = false;
            if (sabitListe) {
                // A card takes the first placement left with its own length, and takeAt removes it
                // so that no second card gets it. With cards 2, 2, 1 and placements of length 2
                // and 1, the first and third cards become fixed and the second stays free.
                for (qsizetype i = 0; i < sabitListe->size(); ++i) {
                    if ((*sabitListe)[i].uzunluk != uzunluk)
                        continue;
                    const Yerlesim y = sabitListe->takeAt(i);
                    sabit = true;
                    kilitli = y.kilitli;
                    yerlesecek.emplace_back(kart, y);
                    break;
                }
            }
            kSabit.push_back(sabit);
            kKilitli.push_back(kilitli);

            std::vector<int> izinli;
            for (int d = 0; d < gunSay; ++d) {
                // With 8 periods and length 2, the last start is 7. Every period of the card must
                // have a bell row and be open to its sections and teachers.
                for (qint64 s = 1; s + uzunluk - 1 <= saatSay; ++s) {
                    bool acik = true;
                    for (qint64 k = s; k < s + uzunluk && acik; ++k)
                        acik = hucreAcik(d, k);
                    // Starts are stored as cell numbers with the period counted from 0: day 2,
                    // period 3 of 8 is 2 * 8 + 2 = 18.
                    if (acik && !kendiOrtusur(int(s - 1), int(uzunluk)))
                        izinli.push_back(d * saatSay + int(s - 1));
                }
            }
            kIzinliBaslar.push_back(std::move(izinli));
        }
    }

    const int kartSay = kartSayisi();
    // The same starts as kIzinliBaslar as a flat table of cards by cells, so one start can be
    // tested without searching the list.
    kIzinliHucre.assign(size_t(kartSay) * size_t(hucreSay), 0);
    for (int k = 0; k < kartSay; ++k)
        for (int h : kIzinliBaslar[size_t(k)])
            kIzinliHucre[size_t(k) * size_t(hucreSay) + size_t(h)] = 1;

    // A day of -1 means not placed. It has to be set before the first uygula, because kaldir reads
    // it to see that there is nothing to lift.
    kGun.assign(size_t(kartSay), -1);
    kBas.assign(size_t(kartSay), 0);
    kOdaSec.assign(size_t(kartSay), -1);
    ogrHucre.assign(size_t(ogrSay) * size_t(hucreSay), Doluluk{});
    odaHucre.assign(size_t(odaSay) * size_t(hucreSay), Doluluk{});
    subeHucre.boyutla(size_t(subeSay) * size_t(hucreSay));
    ogrGunMaske.assign(size_t(ogrSay) * size_t(gunSay), 0);
    subeGunMaske.assign(size_t(subeSay) * size_t(gunSay), 0);
    ogrGunleri.assign(size_t(ogrSay), 0);
    atamaGun.assign(size_t(atamaSay) * size_t(gunSay), 0);
    damgaSinir.assign(size_t(ogrSay), 0);
    m_ogrHucreFarki.assign(size_t(ogrSay) * size_t(hucreSay), HucreFarki{});
    m_odaHucreFarki.assign(size_t(odaSay) * size_t(hucreSay), HucreFarki{});
    m_subeHucreFarki.assign(size_t(subeSay) * size_t(hucreSay), SubeHucreFarki{});
    m_atamaGunFarki.assign(size_t(atamaSay) * size_t(gunSay), HucreFarki{});
    m_ogrGunFarki.assign(size_t(ogrSay) * size_t(gunSay), GunFarki{});
    m_subeGunFarki.assign(size_t(subeSay) * size_t(gunSay), GunFarki{});
    m_ogrFarkDamga.assign(size_t(ogrSay), 0);
    m_kartFarkDamga.assign(size_t(kartSay), 0);
    m_kartDamga.assign(size_t(kartSay), 0);
    m_gunSaatleri.reserve(size_t(gunSay));

    // Days of up to 10 periods: 1,024 masks, 8 KB.
    if (saatSay <= 10) {
        // The masks are pushed in ascending order, so the position of an entry is the mask it
        // belongs to.
        for (std::uint32_t maske = 0; maske < (1u << saatSay); ++maske)
            m_gunCezalari.push_back(GunCezasi{ogrGunCezasiHesapla(maske), subeGunCezasiHesapla(maske)});
    }

    ogrSinir.reserve(size_t(ogrSay));
    // 0 stands for no limit; the limit checks act on positive values only.
    for (const auto &[id, ogr] : okul.ogretmenler)
        ogrSinir.push_back(ogr.enCokGun ? int(*ogr.enCokGun) : 0);
    sinirVar = std::any_of(ogrSinir.begin(), ogrSinir.end(), [](int s) { return s > 0; });

    // Cards that may be moved: neither fixed nor without an allowed start. The lists below are
    // drawn from these alone.
    for (int k = 0; k < kartSay; ++k)
        if (!kSabit[size_t(k)] && !kIzinliBaslar[size_t(k)].empty())
            oynak.push_back(k);
    for (int k : oynak)
        if (kOdalar[size_t(k)].size() > 1)
            odali.push_back(k);
    ogrKartlari.assign(size_t(ogrSay), {});
    for (int t = 0; t < ogrSay; ++t)
        if (ogrSinir[size_t(t)] > 0)
            sinirliOgr.push_back(t);
    for (int k : oynak)
        for (int t : kOgretmenler[size_t(k)])
            if (ogrSinir[size_t(t)] > 0)
                ogrKartlari[size_t(t)].push_back(k);

    m_ozet = std::make_shared<const KartOzeti>(KartOzeti{atamaIdler, odaIdler, kAtama, kUzunluk, kKilitli});
    for (int h = 0; h < hucreSay; ++h) {
        // The way back from a cell number: with 8 periods, cell 18 is day 18 / 8 = 2 and period
        // index 18 % 8 = 2.
        m_hucreGunu.push_back(std::int8_t(h / saatSay));
        m_hucreSaati.push_back(std::int8_t(h % saatSay));
    }
    m_iz.reserve(size_t(kartSay));
    for (int k = 0; k < kartSay; ++k) {
        const size_t i = size_t(k);
        const std::vector<int> &ogr = kOgretmenler[i];
        // The record stores where the card's teachers and group codes begin in the shared flat
        // arrays, so it must be made before they are appended. A duty gets -1 as its day base,
        // which keeps it out of the same-day count.
        m_iz.push_back(KartIzi{int(m_izOgr.size()), int(m_izKod.size()), kGorev[i] ? -1 : kAtama[i] * gunSay, 0, 0,
                               -1, -1, std::uint8_t(kUzunluk[i]), std::uint16_t(ogr.size()),
                               std::uint16_t(kGruplar[i].size()), std::uint16_t(kOdalar[i].size()),
                               std::any_of(ogr.begin(), ogr.end(), [this](int t) { return ogrSinir[size_t(t)] > 0; }),
                               bool(kSabit[i])});
        m_izOgr.insert(m_izOgr.end(), ogr.begin(), ogr.end());
        for (size_t j = 0; j < kGruplar[i].size(); ++j) {
            // A code names card and group in one number. With a base of 4096, card 3 and group 5
            // give 3 * 4096 + 5 = 12293, and dividing by the base returns the card. The base must
            // stay above every group index.
            m_izKod.push_back(Kod(k) * kGrupTabani + kGruplar[i][j]);
            m_izSube.push_back(kSubeler[i][j]);
        }
        // Takes its list by value, since sorting the card's own list would break the pairing of
        // sections with groups.
        auto tekrarsiz = [](std::vector<int> v) {
            std::sort(v.begin(), v.end());
            return std::adjacent_find(v.begin(), v.end()) == v.end();
        };
        m_farkHesaplanir.push_back(tekrarsiz(ogr) && tekrarsiz(kSubeler[i]));
    }

    for (const auto &[kart, y] : yerlesecek) {
        // The room is the first one the placement names, or -1 when it names none or an unknown
        // one.
        const qsizetype oda = y.derslikler.isEmpty() ? -1 : okul.derslikler.sira(y.derslikler.first());
        uygula({kart}, {int(y.gun)}, {int(y.saat - 1)}, {int(oda)});
    }
    // A fixed card goes where it is told, allowed or not: what it breaks
    // there is part of every timetable the run reports, so a run never
    // calls one clean that the validator then faults.
    m_izgaraDisi.assign(size_t(atamaSay), 0);
    // A second pass, because yerCezasiniSay reads the day, start and room that koy has stored.
    for (const auto &[kart, y] : yerlesecek)
        yerCezasiniSay(kart);
}

Motor::YerCezasi Motor::yerCezasi(int kart, int gun, int bas, int oda) const
{
    const size_t k = size_t(kart);
    const Atama &atama = okul.atamalar.deger(kAtama[k]);
    const ZilTakimi &zil = *okul.zil.ilk();
    const int uzunluk = kUzunluk[k];
    YerCezasi ceza;
    for (int p = bas; p < bas + uzunluk; ++p) {
        // A period without a bell row settles the result at once and the other checks are skipped.
        // The assignment's first such card weighs 2, later ones 1, judged by the count kept in
        // m_izgaraDisi.
        if (!zil.saatler.contains(qint64(p) + 1)) {
            ceza.izgaraDisi = true;
            ceza.zorunlu = m_izgaraDisi[size_t(kAtama[k])] == 0 ? 2 : 1;
            return ceza;
        }
    }
    if (kendiOrtusur(bas, uzunluk))
        ++ceza.zorunlu;
    // Counts a set once per card, however many of its periods fall in it: a card of length 2 with
    // both periods closed to a teacher adds 1, not 2.
    auto hucrede = [&](const HucreKumesi &kume) {
        if (kume.isEmpty())
            return false;
        for (int p = bas; p < bas + uzunluk; ++p)
            if (kume.contains(Hucre{gun, qint64(p) + 1}))
                return true;
        return false;
    };
    for (int t : kOgretmenler[k]) {
        const Ogretmen &o = okul.ogretmenler.deger(t);
        ceza.zorunlu += hucrede(o.kapali);
        if (!kGorev[k])
            ceza.zorunlu += hucrede(o.yalnizGorev);
    }
    for (const QString &id : okul.subeIdleri(atama))
        if (const Sube *s = okul.subeler.bul(id))
            ceza.zorunlu += hucrede(s->kapali);
    // Having no room is no fault, and neither is any room when the assignment lists no options.
    if (oda >= 0 && !atama.derslikler.isEmpty() && !atama.derslikler.contains(odaIdler[oda]))
        ++ceza.zorunlu;
    return ceza;
}

void Motor::yerCezasiniSay(int kart)
{
    const size_t k = size_t(kart);
    // Priced before the count below goes up; otherwise the first card off the grid would be taken
    // for a later one.
    const YerCezasi ceza = yerCezasi(kart, kGun[k], kBas[k], kOdaSec[k]);
    m_yerZorunlu += ceza.zorunlu;
    if (ceza.izgaraDisi)
        ++m_izgaraDisi[size_t(kAtama[k])];
}

std::pair<qint64, qint64> Motor::sinirCeza(int ogr) const
{
    const int sinir = ogrSinir[size_t(ogr)];
    // The day count comes from a single mask, so teachers within their limit cost almost nothing
    // here.
    if (sinir <= 0 || ogrGunSayisi(ogr) <= sinir)
        return {0, 0};
    return sinirCezasi(sinir, &ogrGunMaske[size_t(ogr * gunSay)]);
}

std::pair<qint64, qint64> Motor::sinirCezasi(int sinir, const std::uint32_t *maskeler) const
{
    // A buffer shared by all calls and reserved in the constructor, so that pricing does not
    // allocate. Two calls must not run on one Motor at the same time.
    m_gunSaatleri.clear();
    for (int d = 0; d < gunSay; ++d) {
        const int n = bitSayisi(maskeler[d]);
        if (n > 0)
            m_gunSaatleri.push_back(n);
    }
    const int fazla = int(m_gunSaatleri.size()) - sinir;
    if (fazla <= 0)
        return {0, 0};
    // The surplus days are taken to be the lightest ones. With a limit of 3 and days of 2, 5, 1, 4
    // and 6 periods, two are too many; the lightest hold 1 + 2 = 3 periods, so the result is 2 and
    // 3 times gunSiniriCezasi.
    std::sort(m_gunSaatleri.begin(), m_gunSaatleri.end());
    qint64 saat = 0;
    for (int i = 0; i < fazla; ++i)
        saat += m_gunSaatleri[size_t(i)];
    return {fazla, qint64(ayarlar.gunSiniriCezasi) * saat};
}

int Motor::ogrGunSaati(int ogr, int gun) const
{
    return bitSayisi(ogrGunMaske[size_t(ogr * gunSay + gun)]);
}

int Motor::ogrGunSayisi(int ogr) const
{
    return bitSayisi(ogrGunleri[size_t(ogr)]);
}

int Motor::ogrGunCezasiHesapla(std::uint32_t maske) const
{
    // A day at school costs gunCezasi however short it is, and each free period between lessons
    // adds to it; a day off costs nothing.
    return maske == 0 ? 0 : ayarlar.gunCezasi + ayarlar.bosSaatCezasi * bosluk(maske);
}

int Motor::subeGunCezasiHesapla(std::uint32_t maske) const
{
    return ayarlar.subeBosCezasi * bosluk(maske);
}

void Motor::sinirliDegisiyor(int ogr)
{
    // The stamp makes sure a teacher's old cost is recorded once per update, however many of their
    // days change.
    damgaSinir[size_t(ogr)] = damgaNo;
    etkilenenSinirli.push_back(ogr);
    const auto [zor, esn] = sinirCeza(ogr);
    m_sinirZorOnce += zor;
    m_sinirEsnekOnce += esn;
}

inline void Motor::ogrGunuDegistir(int ogr, int gun, std::uint32_t yeni)
{
    // Must come before the mask is written: sinirliDegisiyor prices the teacher as they stood
    // before the update.
    if (ogrSinir[size_t(ogr)] > 0 && damgaSinir[size_t(ogr)] != damgaNo)
        sinirliDegisiyor(ogr);
    std::uint32_t &maske = ogrGunMaske[size_t(ogr * gunSay + gun)];
    m_esnekFark += ogrGunCezasi(yeni) - ogrGunCezasi(maske);
    // The teacher's day bit mirrors whether the day's mask is non-zero, so it flips only when the
    // day fills from empty or empties.
    if ((maske == 0) != (yeni == 0))
        ogrGunleri[size_t(ogr)] ^= 1u << gun;
    maske = yeni;
}

inline void Motor::subeGunuDegistir(int sube, int gun, std::uint32_t yeni)
{
    std::uint32_t &maske = subeGunMaske[size_t(sube * gunSay + gun)];
    m_esnekFark += qint64(subeGunCezasi(yeni)) - subeGunCezasi(maske);
    maske = yeni;
}

int Motor::ortusenDoluluk(const Doluluk *gunHucreleri, std::uint32_t aralik) const
{
    int n = 0;
    ortusenleriGez(aralik, [&](int p) { n += gunHucreleri[p].sayi; });
    return n;
}

int Motor::ortusenCiftler(std::uint32_t a, std::uint32_t b) const
{
    int n = 0;
    // a &= a - 1 drops the lowest set bit. Pairs are ordered: if periods 3 and 4 overlap and both
    // masks hold the two, 3 meets 4 and 4 meets 3, which gives 2.
    for (; a; a &= a - 1)
        n += bitSayisi(ortusenSaatler[size_t(std::countr_zero(a))] & b);
    return n;
}

int Motor::ortusenKodlar(size_t gunTabani, std::uint32_t aralik, Kod kod) const
{
    int n = 0;
    ortusenleriGez(aralik, [&](int p) {
        for (Kod diger : subeHucre[gunTabani + size_t(p)])
            n += catisir(kod, diger);
    });
    return n;
}

bool Motor::ortusenCakisiyor(const KartIzi &iz) const
{
    // An unplaced card has no cells, and its day of -1 would point before the grid.
    if (iz.gun < 0)
        return false;
    const size_t gunTaban = size_t(iz.gun) * size_t(saatSay);
    const size_t hucreler = size_t(hucreSay);
    // The card's own periods that overlap each other count it once each.
    const int kendi = ortusenCiftler(iz.aralik, iz.aralik);
    for (int i = iz.ogrIlk, bitis = i + iz.ogrSay; i < bitis; ++i)
        if (ortusenDoluluk(&ogrHucre[size_t(m_izOgr[size_t(i)]) * hucreler + gunTaban], iz.aralik) > kendi)
            return true;
    if (iz.oda >= 0 && ortusenDoluluk(&odaHucre[size_t(iz.oda) * hucreler + gunTaban], iz.aralik) > kendi)
        return true;
    for (int j = iz.grupIlk, bitis = j + iz.grupSay; j < bitis; ++j)
        if (ortusenKodlar(size_t(m_izSube[size_t(j)]) * hucreler + gunTaban, iz.aralik, m_izKod[size_t(j)]) > 0)
            return true;
    return false;
}

int Motor::koy(int kart, int gun, int bas, int oda)
{
    const size_t k = size_t(kart);
    KartIzi &iz = m_iz[k];
    // The card must not be on the grid already; uygula lifts it first. Placing it twice would
    // count it twice in every cell.
    kGun[k] = gun;
    kBas[k] = bas;
    kOdaSec[k] = oda;
    // A fixed card may reach outside the day, so its span is cut to the grid. Start 7, length 2
    // and 8 periods leave only index 7, and aralik is ((1 << 1) - 1) << 7 = 128.
    const int ilk = std::max(bas, 0);
    const int son = std::min(bas + int(iz.uzunluk), saatSay);
    const std::uint32_t aralik = son > ilk ? ((1u << (son - ilk)) - 1) << ilk : 0;
    iz.gun = std::int8_t(gun);
    iz.oda = std::int16_t(oda);
    iz.aralik = aralik;
    const size_t gunTaban = size_t(gun) * size_t(saatSay);
    const size_t hucreler = size_t(hucreSay);
    int cakisma = 0, kendi = 0;
    // A cell that had one card gets its second: both now conflict there.
    auto paylas = [&](Doluluk &d) {
        const int n = d.sayi++;
        if (n > 0) {
            cakisma += n;
            ++kendi;
            if (n == 1)
                ++m_iz[size_t(d.xorKart)].cakisan;
        }
        d.xorKart ^= kart;
    };
    for (int i = iz.ogrIlk, bitis = i + iz.ogrSay; i < bitis; ++i) {
        const int t = m_izOgr[size_t(i)];
        Doluluk *satir = &ogrHucre[size_t(t) * hucreler + gunTaban];
        // Counted before the card enters its own cells; otherwise a card over overlapping periods
        // would clash with itself.
        if (ortusmeVar)
            cakisma += ortusenDoluluk(satir, aralik);
        for (int p = ilk; p < son; ++p)
            paylas(satir[p]);
        const std::uint32_t maske = ogrGunMaske[size_t(t * gunSay + gun)];
        // The day's cost changes only if the card brings a period that was free until now.
        if (aralik & ~maske)
            ogrGunuDegistir(t, gun, maske | aralik);
    }
    if (oda >= 0) {
        Doluluk *satir = &odaHucre[size_t(oda) * hucreler + gunTaban];
        if (ortusmeVar)
            cakisma += ortusenDoluluk(satir, aralik);
        for (int p = ilk; p < son; ++p)
            paylas(satir[p]);
    }
    for (int j = iz.grupIlk, bitis = j + iz.grupSay; j < bitis; ++j) {
        const int sube = m_izSube[size_t(j)];
        const Kod kod = m_izKod[size_t(j)];
        const size_t taban = size_t(sube) * hucreler + gunTaban;
        if (ortusmeVar)
            cakisma += ortusenKodlar(taban, aralik, kod);
        for (int p = ilk; p < son; ++p) {
            // ekle answers the codes that stood there before, so the card does not meet its own
            // new code. That view points into the block and must be used up before the next ekle,
            // which may lay the block out again.
            for (Kod diger : subeHucre.ekle(taban + size_t(p), kod)) {
                if (catisir(kod, diger)) {
                    ++cakisma;
                    ++kendi;
                    ++m_iz[size_t(diger / kGrupTabani)].cakisan;
                }
            }
        }
        const std::uint32_t maske = subeGunMaske[size_t(sube * gunSay + gun)];
        if (aralik & ~maske)
            subeGunuDegistir(sube, gun, maske | aralik);
    }
    if (iz.atamaGunTaban >= 0) {
        // The first card of the assignment on a day is free and each further one costs
        // ayniGunCezasi: three cards on one day cost it twice.
        if (atamaGun[size_t(iz.atamaGunTaban + gun)]++ > 0)
            m_esnekFark += ayarlar.ayniGunCezasi;
    }
    iz.cakisan += kendi;
    return cakisma;
}

int Motor::kaldir(int kart)
{
    const size_t k = size_t(kart);
    const int gun = kGun[k];
    // Lets uygula treat a first placement like a move: lifting a card that is not placed changes
    // nothing.
    if (gun < 0)
        return 0;
    KartIzi &iz = m_iz[k];
    const int bas = kBas[k];
    const int oda = kOdaSec[k];
    const int ilk = std::max(bas, 0);
    const int son = std::min(bas + int(iz.uzunluk), saatSay);
    const size_t gunTaban = size_t(gun) * size_t(saatSay);
    const size_t hucreler = size_t(hucreSay);
    int cakisma = 0, kendi = 0;
    // A cell left with one card: that card no longer conflicts there.
    auto ayril = [&](Doluluk &d) {
        d.xorKart ^= kart;
        const int n = --d.sayi;
        if (n > 0) {
            cakisma -= n;
            ++kendi;
            if (n == 1)
                --m_iz[size_t(d.xorKart)].cakisan;
        }
        return n;
    };
    for (int i = iz.ogrIlk, bitis = i + iz.ogrSay; i < bitis; ++i) {
        const int t = m_izOgr[size_t(i)];
        Doluluk *satir = &ogrHucre[size_t(t) * hucreler + gunTaban];
        // Collects the periods nobody else holds. Where another card still stands in the cell, the
        // period stays in the day mask.
        std::uint32_t bosalan = 0;
        for (int p = ilk; p < son; ++p)
            if (ayril(satir[p]) == 0)
                bosalan |= 1u << p;
        // Counted after the card has left its cells, so that it gives back exactly what koy added
        // before entering them.
        if (ortusmeVar)
            cakisma -= ortusenDoluluk(satir, iz.aralik);
        if (bosalan)
            ogrGunuDegistir(t, gun, ogrGunMaske[size_t(t * gunSay + gun)] & ~bosalan);
    }
    if (oda >= 0) {
        Doluluk *satir = &odaHucre[size_t(oda) * hucreler + gunTaban];
        for (int p = ilk; p < son; ++p)
            ayril(satir[p]);
        if (ortusmeVar)
            cakisma -= ortusenDoluluk(satir, iz.aralik);
    }
    for (int j = iz.grupIlk, bitis = j + iz.grupSay; j < bitis; ++j) {
        const int sube = m_izSube[size_t(j)];
        const Kod kod = m_izKod[size_t(j)];
        const size_t taban = size_t(sube) * hucreler + gunTaban;
        std::uint32_t bosalan = 0;
        for (int p = ilk; p < son; ++p) {
            const std::span<const Kod> kalan = subeHucre.sil(taban + size_t(p), kod);
            if (kalan.empty())
                bosalan |= 1u << p;
            for (Kod diger : kalan) {
                if (catisir(kod, diger)) {
                    --cakisma;
                    ++kendi;
                    --m_iz[size_t(diger / kGrupTabani)].cakisan;
                }
            }
        }
        if (ortusmeVar)
            cakisma -= ortusenKodlar(taban, iz.aralik, kod);
        if (bosalan)
            subeGunuDegistir(sube, gun, subeGunMaske[size_t(sube * gunSay + gun)] & ~bosalan);
    }
    if (iz.atamaGunTaban >= 0) {
        // Takes off the charge only while another card of the assignment remains on the day,
        // matching the free first card in koy.
        if (--atamaGun[size_t(iz.atamaGunTaban + gun)] > 0)
            m_esnekFark -= ayarlar.ayniGunCezasi;
    }
    iz.cakisan -= kendi;
    // The day alone marks the card as lifted; start, room and span keep their last values and mean
    // nothing until the next koy.
    kGun[k] = -1;
    iz.gun = -1;
    return cakisma;
}

void Motor::degisimBaslat()
{
    // With a new stamp number every teacher with a limit counts as not yet recorded in this
    // update.
    damgaIlerlet(damgaNo, damgaSinir);
    etkilenenSinirli.clear();
    m_esnekFark = 0;
    m_sinirZorOnce = 0;
    m_sinirEsnekOnce = 0;
}

qint64 Motor::degisimBitir(qint64 cakisma)
{
    // Every day of these teachers is as the update leaves it by now.
    qint64 sinirZor = 0, sinirEsnek = 0;
    // The day limit depends on the whole week, so it is priced once for each teacher touched,
    // after all cards have moved, and set against the sum recorded beforehand.
    for (int t : etkilenenSinirli) {
        const auto [zor, esn] = sinirCeza(t);
        sinirZor += zor;
        sinirEsnek += esn;
    }
    const qint64 zorFark = cakisma + (sinirZor - m_sinirZorOnce);
    const qint64 esnekFark = m_esnekFark + (sinirEsnek - m_sinirEsnekOnce);
    zorunlu += zorFark;
    esnek += esnekFark;
    // The answer is the change in total cost, negative for an improvement; the running totals
    // already include it.
    return qint64(ayarlar.zorunluAgirlik) * zorFark + esnekFark;
}

void Motor::geriKaydet(const std::vector<int> &kartlar)
{
    // Holds one step only: the next uygula overwrites it.
    eskiGun.clear();
    eskiBas.clear();
    eskiOda.clear();
    for (int kart : kartlar) {
        eskiGun.push_back(kGun[size_t(kart)]);
        eskiBas.push_back(kBas[size_t(kart)]);
        eskiOda.push_back(kOdaSec[size_t(kart)]);
    }
}

qint64 Motor::uygula(const std::vector<int> &kartlar, const std::vector<int> &gunler, const std::vector<int> &baslar,
                     const std::vector<int> &odalar)
{
    // The old places are saved before kaldir clears the days. All cards are lifted before any is
    // placed, so two cards that swap cells do not clash with each other's old place. The four
    // lists go by position, and a card may appear only once.
    degisimBaslat();
    geriKaydet(kartlar);
    qint64 cakisma = 0;
    for (int kart : kartlar)
        cakisma += kaldir(kart);
    for (size_t i = 0; i < kartlar.size(); ++i)
        cakisma += koy(kartlar[i], gunler[i], baslar[i], odalar[i]);
    return degisimBitir(cakisma);
}

void Motor::geriAl(const std::vector<int> &kartlar)
{
    // Needs the same cards in the same order as the last uygula, since the old places are matched
    // by position. They are copied into separate lists because the uygula below saves again and
    // would overwrite eskiGun and its companions while reading them.
    m_geriKartlar.clear();
    m_geriGun.clear();
    m_geriBas.clear();
    m_geriOda.clear();
    m_kaldirilacak.clear();
    for (size_t i = 0; i < kartlar.size(); ++i) {
        // A card without an earlier place cannot go through koy, which needs a real day.
        if (eskiGun[i] < 0) {
            m_kaldirilacak.push_back(kartlar[i]);
            continue;
        }
        m_geriKartlar.push_back(kartlar[i]);
        m_geriGun.push_back(eskiGun[i]);
        m_geriBas.push_back(eskiBas[i]);
        m_geriOda.push_back(eskiOda[i]);
    }
    if (!m_geriKartlar.empty())
        uygula(m_geriKartlar, m_geriGun, m_geriBas, m_geriOda);
    // Cards that were not placed before the move are lifted.
    if (!m_kaldirilacak.empty()) {
        degisimBaslat();
        qint64 cakisma = 0;
        for (int kart : m_kaldirilacak)
            cakisma += kaldir(kart);
        degisimBitir(cakisma);
    }
}

bool Motor::sinirAsildi(const KartIzi &iz) const
{
    for (int i = iz.ogrIlk; i < iz.ogrIlk + iz.ogrSay; ++i) {
        const int t = m_izOgr[size_t(i)];
        const int sinir = ogrSinir[size_t(t)];
        if (sinir >= 1 && ogrGunSayisi(t) > sinir)
            return true;
    }
    return false;
}

int Motor::enIyiOda(int kart, int gun, int bas)
{
    const KartIzi &iz = m_iz[size_t(kart)];
    if (iz.odaSay == 0)
        return -1;
    const std::vector<int> &odalar = kOdalar[size_t(kart)];
    const int ilk = std::max(bas, 0);
    const int son = std::min(bas + int(iz.uzunluk), saatSay);
    // The periods of this place that the card itself holds now, in its room.
    const std::uint32_t aralik = son > ilk ? ((1u << (son - ilk)) - 1) << ilk : 0;
    // Own periods are taken off the load of the room the card is in. Moving a card of length 2
    // from index 2 to 3 on the same day, index 3 is its own and must not make that room look
    // taken.
    const int kendi = iz.gun == gun ? bitSayisi(aralik & iz.aralik) : 0;
    int secilen = -1;
    int enAz = 0;
    // With overlapping periods, the cards in those that overlap the place
    // load the room too, the card's own hold on it excepted.
    const int kendiOrtusen = ortusmeVar && iz.gun == gun ? ortusenCiftler(aralik, iz.aralik) : 0;
    for (int r : odalar) {
        const Doluluk *h = &odaHucre[size_t(r) * size_t(hucreSay) + size_t(gun * saatSay)];
        int yuk = r == iz.oda ? -kendi : 0;
        for (int p = ilk; p < son; ++p)
            yuk += h[p].sayi;
        if (ortusmeVar)
            yuk += ortusenDoluluk(h, aralik) - (r == iz.oda ? kendiOrtusen : 0);
        // The least loaded room wins, and a tie goes to the later one when the draw gives 0. A
        // number is drawn only on a tie, so changing the order of the rooms or of these conditions
        // changes the rest of a run with the same seed.
        if (secilen < 0 || yuk < enAz || (yuk == enAz && rastgele.alti(2) == 0)) {
            secilen = r;
            enAz = yuk;
        }
    }
    return secilen;
}

MotorSonucu motor::programOlustur(const Okul &okul, const MotorAyarlari &ayarlar,
                                  const std::function<void(const MotorIlerleme &)> &ilerleme,
                                  const QList<Yerlesim> &sabitler, const MotorDenetimi &denetim)
{
    // The fixed cards are already on the grid when calistir starts, and a school with other than
    // one bell set throws here, before any progress is reported.
    Motor m(okul, ayarlar, sabitler, denetim);
    return m.calistir(ilerleme);
}
