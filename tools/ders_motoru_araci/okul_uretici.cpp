/*
 * Builds a school backwards from a finished timetable. lise() first tiles each section's week with
 * its curriculum's cards, then hands the resulting assignments to teachers and rooms that are free
 * in those cells, opening new ones as needed. Only afterwards does it add closed days, day limits,
 * duties and the optional busy share, each chosen around what is already placed, so the planted
 * timetable still fits. Is carries an assignment through these steps, and 64-bit cell masks answer
 * the clash questions. The random steps share one generator, so their order is part of what a seed
 * means.
 */
#include "tools/ders_motoru_araci/okul_uretici.h"

#include "ders_motoru/src/duzenleme.h"
#include "ders_motoru/src/motor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// Days by periods gives 40 cells, which must stay within the 64 bits of Maske.
constexpr int kGunSay = 5;
constexpr int kSaatSay = 8;
// The most periods a week that one generated teacher takes.
constexpr int kEnCokYuk = 26;
// A teacher with at most this many periods counts as lightly loaded.
constexpr int kHafifYuk = 12;

enum class OdaTuru { Yok, Fizik, Kimya, Biyoloji, Bilisim, Spor, Muzik, Resim };

struct OdaTuruBilgisi
{
    OdaTuru tur;
    const char *kod;
    const char *ad;
};

// Yok has no row here, so odaTuru() can look up only the real room kinds.
const OdaTuruBilgisi kOdaTurleri[] = {
    {OdaTuru::Fizik, "fiz", "Fizik Laboratuvarı"},       {OdaTuru::Kimya, "kim", "Kimya Laboratuvarı"},
    {OdaTuru::Biyoloji, "biy", "Biyoloji Laboratuvarı"}, {OdaTuru::Bilisim, "bil", "Bilişim Sınıfı"},
    {OdaTuru::Spor, "spor", "Spor Salonu"},              {OdaTuru::Muzik, "muz", "Müzik Sınıfı"},
    {OdaTuru::Resim, "res", "Resim Atölyesi"},
};

struct DersTanimi
{
    const char *kod;
    const char *ad;
    const char *kisa;
    OdaTuru oda;
    // The lesson whose teachers teach this one; empty: any teacher (a
    // class's guidance hour goes to one of the teachers already there).
    const char *ogretmenDersi;
};

// Some lessons borrow another lesson's teachers: smt draws on mat, sag on biy, ink on tar. A code
// named as a teacher pool needs a row of its own, because lise() builds the teacher's name through
// ders().
const DersTanimi kDersler[] = {
    {"edb", "Türk Dili ve Edebiyatı", "TDE", OdaTuru::Yok, "edb"},
    {"din", "Din Kültürü ve Ahlak Bilgisi", "DKAB", OdaTuru::Yok, "din"},
    {"tar", "Tarih", "TAR", OdaTuru::Yok, "tar"},
    {"ink", "T.C. İnkılap Tarihi ve Atatürkçülük", "İNK", OdaTuru::Yok, "tar"},
    {"cog", "Coğrafya", "COĞ", OdaTuru::Yok, "cog"},
    {"mat", "Matematik", "MAT", OdaTuru::Yok, "mat"},
    {"smt", "Seçmeli Matematik", "SMAT", OdaTuru::Yok, "mat"},
    {"fiz", "Fizik", "FİZ", OdaTuru::Fizik, "fiz"},
    {"kim", "Kimya", "KİM", OdaTuru::Kimya, "kim"},
    {"biy", "Biyoloji", "BİY", OdaTuru::Biyoloji, "biy"},
    {"fel", "Felsefe", "FEL", OdaTuru::Yok, "fel"},
    {"ing", "İngilizce", "İNG", OdaTuru::Yok, "ing"},
    {"alm", "Almanca", "ALM", OdaTuru::Yok, "alm"},
    {"fra", "Fransızca", "FRA", OdaTuru::Yok, "fra"},
    {"bed", "Beden Eğitimi ve Spor", "BED", OdaTuru::Spor, "bed"},
    {"muz", "Müzik", "MÜZ", OdaTuru::Muzik, "muz"},
    {"gor", "Görsel Sanatlar", "GÖR", OdaTuru::Resim, "gor"},
    {"bil", "Bilişim Teknolojileri", "BİL", OdaTuru::Bilisim, "bil"},
    {"sag", "Sağlık Bilgisi", "SAĞ", OdaTuru::Yok, "biy"},
    {"trf", "Trafik ve İlk Yardım", "TRF", OdaTuru::Yok, "bed"},
    {"phy", "Peygamberimizin Hayatı", "PHY", OdaTuru::Yok, "din"},
    {"reh", "Rehberlik", "REH", OdaTuru::Yok, ""},
    {"nob", "Nöbet Görevi", "NÖB", OdaTuru::Yok, ""},
};

// The code must be in kDersler; with any other, control reaches Q_UNREACHABLE and the behaviour is
// undefined.
const DersTanimi &ders(const QString &kod)
{
    for (const DersTanimi &d : kDersler)
        if (kod == QLatin1String(d.kod))
            return d;
    Q_UNREACHABLE();
}

// One group of a lesson that a section takes in two parallel groups.
struct Yari
{
    const char *ders;
    const char *grup;
    const char *grupAdi;
};

// bolum is the division both halves belong to. Whole-class groups use division 0, so the pairs are
// numbered from 1, each pair with its own number.
struct ParalelDers
{
    const char *kod;
    int bolum;
    Yari yarilar[2];
};

const ParalelDers kParaleller[] = {
    {"ikinci_dil", 1, {{"alm", "alm", "Almanca"}, {"fra", "fra", "Fransızca"}}},
    {"beden", 2, {{"bed", "kiz", "Kızlar"}, {"bed", "erk", "Erkekler"}}},
};

// Null means an ordinary lesson taken by the whole section; lise() branches on this before it
// looks the code up with ders(), since "beden" and "ikinci_dil" have no row there.
const ParalelDers *paralel(const char *kod)
{
    for (const ParalelDers &p : kParaleller)
        if (qstrcmp(p.kod, kod) == 0)
            return &p;
    return nullptr;
}

// kartlar holds the card lengths, longest first: {2, 2, 1} is five periods in three cards.
struct MufredatSatiri
{
    const char *kod;
    std::vector<int> kartlar;
};

// Weekly lessons of a grade: 40 periods in grades 9 and 10, 38 in 11, 36 in 12.
const std::vector<MufredatSatiri> &mufredat(int sinif)
{
    // Built once, so the returned reference stays valid and lise() may hold on to it. The card
    // lengths of a grade must add up to its open cells, 40 less kisaGunSayisi(), because
    // subeHaftasi() fills them without a gap. A grade outside 9 to 12 makes at() throw.
    static const std::map<int, std::vector<MufredatSatiri>> m{
        {9,
         {{"edb", {2, 2, 1}}, {"din", {1, 1}}, {"tar", {1, 1}}, {"cog", {1, 1}}, {"mat", {2, 2, 1, 1}},
          {"fiz", {2}}, {"kim", {2}}, {"biy", {2}}, {"ing", {2, 1, 1}}, {"ikinci_dil", {2}}, {"beden", {2}},
          {"muz", {1}}, {"gor", {1}}, {"bil", {2}}, {"sag", {1}}, {"reh", {1}}, {"smt", {1, 1}},
          {"trf", {1}}}},
        {10,
         {{"edb", {2, 2, 1}}, {"din", {1, 1}}, {"tar", {1, 1}}, {"cog", {1, 1}}, {"mat", {2, 2, 1, 1}},
          {"fiz", {2}}, {"kim", {2}}, {"biy", {2}}, {"fel", {1, 1}}, {"ing", {2, 1, 1}}, {"ikinci_dil", {2}},
          {"beden", {2}}, {"muz", {1}}, {"gor", {1}}, {"reh", {1}}, {"smt", {2, 1}}, {"phy", {1}}}},
        {11,
         {{"edb", {2, 2, 1}}, {"din", {1, 1}}, {"tar", {1, 1}}, {"fel", {1, 1}}, {"mat", {2, 2, 1, 1}},
          {"fiz", {2, 1, 1}}, {"kim", {2, 1, 1}}, {"biy", {2, 1, 1}}, {"ing", {2, 1, 1}}, {"ikinci_dil", {2}},
          {"beden", {2}}, {"reh", {1}}}},
        {12,
         {{"edb", {2, 2, 1}}, {"din", {1}}, {"ink", {1, 1}}, {"mat", {2, 2, 1, 1}}, {"fiz", {2, 1, 1}},
          {"kim", {2, 1, 1}}, {"biy", {2, 1, 1}}, {"ing", {2, 1, 1}}, {"ikinci_dil", {2}}, {"beden", {2}},
          {"reh", {1}}, {"gor", {1}}}},
    };
    return m.at(sinif);
}

// Days of a grade that end a period early.
int kisaGunSayisi(int sinif)
{
    // One cell is lost on each short day: 40 - 2 = 38 periods in grade 11 and 40 - 4 = 36 in grade
    // 12, matching the curriculum.
    return sinif == 11 ? 2 : sinif == 12 ? 4 : 0;
}

using Maske = std::uint64_t;

// Bit gun * 8 + bas stands for one cell, both counted from 0. A double on day 1 from bas 2 gives
// binary 11 shifted by 10, bits 10 and 11. A card must end within its day, or its bits run into
// the next one.
Maske hucreMaskesi(int gun, int bas, int uzunluk)
{
    return ((Maske(1) << uzunluk) - 1) << (gun * kSaatSay + bas);
}

// The days a set of cells touches, one bit a day.
unsigned gunMaskesi(Maske hucreler)
{
    unsigned gunler = 0;
    for (int d = 0; d < kGunSay; ++d)
        if ((hucreler >> (d * kSaatSay)) & ((Maske(1) << kSaatSay) - 1))
            gunler |= 1u << d;
    return gunler;
}

// satir is the card's row in the grade's curriculum. gun and bas count from 0, while Hucre and
// Yerlesim take the period from 1, hence the + 1 wherever a card's place leaves this file's own
// types.
struct Kart
{
    int satir;
    int uzunluk;
    int gun = 0;
    int bas = 0;
};

template <typename T>
void karistir(std::vector<T> &v, Rastgele &r)
{
    // Goes from the end down, swapping each place with a random one at or before it; the first
    // place needs no draw.
    for (size_t i = v.size(); i > 1; --i)
        std::swap(v[i - 1], v[size_t(r.alti(int(i)))]);
}

// Index of the smallest key, a draw among equals.
template <typename Anahtar>
int enKucugu(int n, Rastgele &r, Anahtar anahtar)
{
    std::vector<int> enIyiler;
    for (int i = 0; i < n; ++i) {
        const auto a = anahtar(i);
        if (!a)
            continue;
        if (!enIyiler.empty() && *a > *anahtar(enIyiler.front()))
            continue;
        if (!enIyiler.empty() && *a < *anahtar(enIyiler.front()))
            enIyiler.clear();
        enIyiler.push_back(i);
    }
    return enIyiler.empty() ? -1 : enIyiler[size_t(r.alti(int(enIyiler.size())))];
}

// Tiles a section's open periods (the first gunBoyu[d] of day d) with its
// cards: the double periods spread evenly over the days, each card on the
// day with the fewest cards of its lesson, the day's blocks in random order.
void subeHaftasi(std::vector<Kart> &kartlar, const std::array<int, kGunSay> &gunBoyu, Rastgele &r)
{
    std::array<int, kGunSay> cift{}, bosCift{}, bosTek{};
    const int ciftSay = int(std::count_if(kartlar.begin(), kartlar.end(), [](const Kart &k) { return k.uzunluk == 2; }));
    for (int i = 0; i < ciftSay; ++i) {
        const int d = enKucugu(kGunSay, r, [&](int g) {
            // A day of 7 periods holds at most 3 doubles, one of 8 holds 4.
            return cift[size_t(g)] < gunBoyu[size_t(g)] / 2 ? std::optional<int>(cift[size_t(g)]) : std::nullopt;
        });
        ++cift[size_t(d)];
    }
    for (int d = 0; d < kGunSay; ++d) {
        // What the doubles leave of a day is for singles: 8 periods with 3 doubles leave 2 single
        // places.
        bosCift[size_t(d)] = cift[size_t(d)];
        bosTek[size_t(d)] = gunBoyu[size_t(d)] - 2 * cift[size_t(d)];
    }
    karistir(kartlar, r);
    // Doubles go first, so that a lesson's singles see the days its doubles took and prefer
    // others. The sort is stable to keep the shuffled order within each length.
    std::stable_sort(kartlar.begin(), kartlar.end(), [](const Kart &a, const Kart &b) { return a.uzunluk > b.uzunluk; });
    std::map<std::pair<int, int>, int> dersGunu;
    for (Kart &k : kartlar) {
        std::array<int, kGunSay> &bos = k.uzunluk == 2 ? bosCift : bosTek;
        k.gun = enKucugu(kGunSay, r, [&](int g) {
            // Reading dersGunu with [] creates a missing count as 0, so a day without this lesson
            // gets the smallest key.
            return bos[size_t(g)] > 0 ? std::optional<int>(dersGunu[{k.satir, g}]) : std::nullopt;
        });
        --bos[size_t(k.gun)];
        ++dersGunu[{k.satir, k.gun}];
    }
    for (int d = 0; d < kGunSay; ++d) {
        std::vector<Kart *> gunun;
        for (Kart &k : kartlar)
            if (k.gun == d)
                gunun.push_back(&k);
        karistir(gunun, r);
        int bas = 0;
        for (Kart *k : gunun) {
            // Blocks follow each other without gaps: lengths 2, 1, 2 start at 0, 2 and 3. A short
            // day therefore leaves just its last period empty.
            k->bas = bas;
            bas += k->uzunluk;
        }
    }
}

// One assignment of the planted timetable: its cards' places, the teacher
// pool it draws from and the kind of room it needs.
struct Is
{
    QString atama;
    // Lesson of the teachers it may go to; empty: any teacher.
    QString havuz;
    OdaTuru oda = OdaTuru::Yok;
    std::vector<Kart> kartlar;
    // Indexes into the list odaAta() returns, one for each entry of kartlar in the same order;
    // empty when the assignment needs no room.
    std::vector<int> odalar;
    // Index of the teacher in ogretmenAta()'s list, -1 until one is given.
    int ogretmen = -1;

    Maske hucreler() const
    {
        Maske m = 0;
        for (const Kart &k : kartlar)
            m |= hucreMaskesi(k.gun, k.bas, k.uzunluk);
        return m;
    }
    // Counts distinct cells, which equals the sum of the card lengths as long as the cards do not
    // overlap.
    int saat() const { return std::popcount(hucreler()); }
};

// sira numbers the teachers within one pool from 1, and yuk counts the lesson periods given by
// ogretmenAta().
struct UretilenOgretmen
{
    QString havuz;
    int sira;
    int yuk = 0;
    Maske dolu = 0;
};

struct UretilenOda
{
    OdaTuru tur;
    int sira;
    Maske dolu = 0;
};

// Gives each assignment the teacher of its pool that fits it (free in its
// cells, not past the most periods) with the fewest new days and, among
// those, the most periods already; a new teacher when none fits.
std::vector<UretilenOgretmen> ogretmenAta(std::vector<Is *> &isler)
{
    std::vector<UretilenOgretmen> ogretmenler;
    std::map<QString, int> havuzSayisi;
    for (Is *is : isler) {
        const Maske hucreler = is->hucreler();
        const int saat = is->saat();
        int secilen = -1;
        std::pair<int, int> enIyi;
        for (int t = 0; t < int(ogretmenler.size()); ++t) {
            const UretilenOgretmen &o = ogretmenler[size_t(t)];
            if ((!is->havuz.isEmpty() && o.havuz != is->havuz) || (o.dolu & hucreler) || o.yuk + saat > kEnCokYuk)
                continue;
            // The smaller pair wins: new days first, then the negated load. With equal new days, a
            // teacher at 20 periods (-20) beats one at 12 (-12). On a full tie the earlier teacher
            // stays.
            const std::pair<int, int> anahtar{std::popcount(gunMaskesi(hucreler) & ~gunMaskesi(o.dolu)), -o.yuk};
            if (secilen < 0 || anahtar < enIyi) {
                secilen = t;
                enIyi = anahtar;
            }
        }
        if (secilen < 0) {
            secilen = int(ogretmenler.size());
            // An assignment open to any teacher still needs a pool when a new one is created for
            // it; that teacher joins edb.
            const QString havuz = is->havuz.isEmpty() ? QStringLiteral("edb") : is->havuz;
            ogretmenler.push_back(UretilenOgretmen{havuz, ++havuzSayisi[havuz]});
        }
        // Taken only after the push_back above, which may move the vector's elements.
        UretilenOgretmen &o = ogretmenler[size_t(secilen)];
        o.dolu |= hucreler;
        o.yuk += saat;
        is->ogretmen = secilen;
    }
    return ogretmenler;
}

// Puts each card that needs a room in the first room of its kind free at
// its cells, opening a new room when none is.
std::vector<UretilenOda> odaAta(std::vector<Is *> &isler)
{
    std::vector<UretilenOda> odalar;
    std::map<OdaTuru, int> turSayisi;
    for (Is *is : isler) {
        if (is->oda == OdaTuru::Yok)
            continue;
        for (const Kart &k : is->kartlar) {
            const Maske m = hucreMaskesi(k.gun, k.bas, k.uzunluk);
            auto oda = std::find_if(odalar.begin(), odalar.end(),
                                    [&](const UretilenOda &o) { return o.tur == is->oda && !(o.dolu & m); });
            if (oda == odalar.end())
                oda = odalar.insert(odalar.end(), UretilenOda{is->oda, ++turSayisi[is->oda]});
            oda->dolu |= m;
            is->odalar.push_back(int(oda - odalar.begin()));
        }
    }
    return odalar;
}

// Not for Yok, which has no row to find.
const OdaTuruBilgisi &odaTuru(OdaTuru tur)
{
    return *std::find_if(std::begin(kOdaTurleri), std::end(kOdaTurleri),
                         [tur](const OdaTuruBilgisi &b) { return b.tur == tur; });
}

QString odaId(const UretilenOda &o)
{
    return QStringLiteral("r_%1%2").arg(QLatin1String(odaTuru(o.tur).kod)).arg(o.sira);
}

QString ogretmenId(int t)
{
    return QStringLiteral("t%1").arg(t + 1);
}

} // namespace

ProgramBelgesi okul_uretici::lise(int subeSay, qint64 tohum, int dolulukYuzdesi)
{
    // One generator serves all steps, so adding, removing or moving a draw changes the school that
    // a seed gives. The busy share draws last: with the same section count and seed it changes
    // only the teachers' closed cells.
    Rastgele r(tohum);
    QList<DersSaati> satirlar;
    // Each period is 40 long with 10 before the next: 510 to 550, then 560 to 600.
    for (qint64 s = 1; s <= kSaatSay; ++s)
        satirlar.append(DersSaati{s, 510 + (s - 1) * 50, 550 + (s - 1) * 50});
    ProgramBelgesi belge = duzenleme::bosProgram(satirlar);
    Okul &okul = belge.okul;
    for (const DersTanimi &d : kDersler)
        okul.dersler.koy(QString::fromUtf8(d.kod),
                         Ders{QString::fromUtf8(d.kod), QString::fromUtf8(d.ad), QString::fromUtf8(d.kisa)});

    // Sections and their planted weeks; lower grades take the remainder.
    std::vector<Is> isler;
    std::map<int, int> sinifSubeleri;
    for (int s = 0; s < subeSay; ++s) {
        // Integer division spreads the sections over four grades: 5 sections give 9, 9, 10, 11,
        // 12. As s stays below subeSay, the grade cannot pass 12, and with no sections the
        // division is not reached.
        const int sinif = 9 + s * 4 / subeSay;
        const int harf = sinifSubeleri[sinif]++;
        const QString id = QStringLiteral("s%1").arg(s + 1);
        const QString ad = QStringLiteral("%1-%2").arg(sinif).arg(QChar(u'A' + harf));
        Sube sube{.id = id, .ad = ad, .zil = QStringLiteral("okul"), .anaDerslikler = {QStringLiteral("d_") + id}};
        okul.derslikler.koy(QStringLiteral("d_") + id,
                            Derslik{QStringLiteral("d_") + id, QStringLiteral("Sınıf ") + ad, std::nullopt});

        std::array<int, kGunSay> gunBoyu;
        gunBoyu.fill(kSaatSay);
        std::vector<int> gunler{0, 1, 2, 3, 4};
        karistir(gunler, r);
        for (int i = 0; i < kisaGunSayisi(sinif); ++i) {
            gunBoyu[size_t(gunler[size_t(i)])] = kSaatSay - 1;
            // The section's closed cell must match the shortened gunBoyu, or the tiling and the
            // document would disagree about which cells are open.
            sube.kapali.insert(Hucre{gunler[size_t(i)], kSaatSay});
        }
        okul.subeler.koy(id, sube);
        const QString sinifGrubu = id + QStringLiteral("_sinif");
        okul.gruplar.koy(sinifGrubu, Grup{sinifGrubu, id, QStringLiteral("Sınıf"), 0});
        // Each grade's curriculum has both parallel lessons, so each section gets both divisions.
        for (const ParalelDers &p : kParaleller)
            for (const Yari &y : p.yarilar) {
                const QString g = id + QLatin1Char('_') + QLatin1String(y.grup);
                okul.gruplar.koy(g, Grup{g, id, QString::fromUtf8(y.grupAdi), p.bolum});
            }

        const std::vector<MufredatSatiri> &satirlar = mufredat(sinif);
        std::vector<Kart> kartlar;
        for (int i = 0; i < int(satirlar.size()); ++i)
            for (int u : satirlar[size_t(i)].kartlar)
                kartlar.push_back(Kart{i, u});
        subeHaftasi(kartlar, gunBoyu, r);
        // Orders the cards by curriculum row, then by time in the week.
        std::sort(kartlar.begin(), kartlar.end(), [](const Kart &a, const Kart &b) {
            return std::pair{a.satir, a.gun * kSaatSay + a.bas} < std::pair{b.satir, b.gun * kSaatSay + b.bas};
        });

        for (int i = 0; i < int(satirlar.size()); ++i) {
            std::vector<Kart> satirKartlari;
            for (const Kart &k : kartlar)
                if (k.satir == i)
                    satirKartlari.push_back(k);
            // The card lengths in the curriculum's order, so that the plan
            // and the assignment list the same cards.
            std::stable_sort(satirKartlari.begin(), satirKartlari.end(),
                             [](const Kart &a, const Kart &b) { return a.uzunluk > b.uzunluk; });
            // Both halves of a parallel lesson copy the same satirKartlari, which puts them in the
            // same cells. Their ids end in the group code, not the lesson code, since both halves
            // of beden teach "bed" and would otherwise share an id.
            auto atamaEkle = [&](const DersTanimi &d, const QString &grup, const QString &ek) {
                const QString atamaId = QStringLiteral("a_") + id + QLatin1Char('_') + ek;
                QList<qint64> uzunluklar;
                for (const Kart &k : satirKartlari)
                    uzunluklar.append(k.uzunluk);
                okul.atamalar.koy(atamaId, Atama{.id = atamaId, .ders = QString::fromUtf8(d.kod),
                                                 .ad = QString::fromUtf8(d.ad), .kisa = QString::fromUtf8(d.kisa),
                                                 .gruplar = {grup}, .kartlar = uzunluklar});
                isler.push_back(Is{atamaId, QString::fromUtf8(d.ogretmenDersi), d.oda, satirKartlari, {}, -1});
            };
            const char *kod = satirlar[size_t(i)].kod;
            if (const ParalelDers *p = paralel(kod)) {
                for (const Yari &y : p->yarilar)
                    atamaEkle(ders(QString::fromUtf8(y.ders)), id + QLatin1Char('_') + QLatin1String(y.grup),
                              QLatin1String(y.grup));
            } else {
                atamaEkle(ders(QString::fromUtf8(kod)), sinifGrubu, QString::fromUtf8(kod));
            }
        }
    }

    // Teachers and rooms, the larger assignments first.
    std::vector<Is *> sira;
    // These pointers are taken once isler is complete, because growing it may move its elements.
    // The duties appended further down do grow it, so sira must not be used after that.
    for (Is &is : isler)
        sira.push_back(&is);
    // The shuffle followed by a stable sort leaves assignments of equal size in random order.
    karistir(sira, r);
    std::stable_sort(sira.begin(), sira.end(), [](const Is *a, const Is *b) { return a->saat() > b->saat(); });
    std::vector<UretilenOgretmen> ogretmenler = ogretmenAta(sira);
    const std::vector<UretilenOda> odalar = odaAta(sira);

    std::vector<Ogretmen> ogretmenKayitlari;
    for (int t = 0; t < int(ogretmenler.size()); ++t) {
        const UretilenOgretmen &o = ogretmenler[size_t(t)];
        const DersTanimi &d = ders(o.havuz);
        ogretmenKayitlari.push_back(Ogretmen{.id = ogretmenId(t),
                                             .ad = QString::fromUtf8(d.ad) + QStringLiteral(" Öğretmeni %1").arg(o.sira),
                                             .kisa = QString::fromUtf8(d.kisa) + QString::number(o.sira)});
    }

    // A third of the lightly loaded teachers keep to the days they teach on.
    std::vector<int> hafifler;
    for (int t = 0; t < int(ogretmenler.size()); ++t)
        if (ogretmenler[size_t(t)].yuk <= kHafifYuk)
            hafifler.push_back(t);
    karistir(hafifler, r);
    // A third rounded up: 7 light teachers give 3, one gives 1, none gives 0.
    hafifler.resize((hafifler.size() + 2) / 3);
    for (int t : hafifler)
        ogretmenKayitlari[size_t(t)].enCokGun = std::popcount(gunMaskesi(ogretmenler[size_t(t)].dolu));

    // The others close a day they do not teach on, their free day.
    std::vector<int> digerleri;
    for (int t = 0; t < int(ogretmenler.size()); ++t) {
        // A day limit marks the teachers picked just above; light teachers who were not picked are
        // handled here with the rest.
        if (ogretmenKayitlari[size_t(t)].enCokGun)
            continue;
        digerleri.push_back(t);
        std::vector<int> bosGunler;
        for (int d = 0; d < kGunSay; ++d)
            if (!(gunMaskesi(ogretmenler[size_t(t)].dolu) & (1u << d)))
                bosGunler.push_back(d);
        // A teacher who teaches on all five days gets no free day but stays in digerleri and may
        // still get a duty.
        if (bosGunler.empty())
            continue;
        const int gun = bosGunler[size_t(r.alti(int(bosGunler.size())))];
        for (int s = 1; s <= kSaatSay; ++s)
            ogretmenKayitlari[size_t(t)].kapali.insert(Hucre{gun, s});
    }

    // A few of them hold a duty in a free period of a day they teach on,
    // a period kept for duties only.
    karistir(digerleri, r);
    // One in twenty of all teachers, at least one: 45 teachers give 2. The outer min keeps
    // resize() from growing the list with made-up zeros.
    digerleri.resize(std::min(digerleri.size(), std::max<size_t>(1, ogretmenler.size() / 20)));
    int gorevSay = 0;
    for (int t : digerleri) {
        UretilenOgretmen &o = ogretmenler[size_t(t)];
        const unsigned gunler = gunMaskesi(o.dolu);
        std::vector<int> bos;
        // Staying on teaching days keeps the duty off the free day closed above. Cell h = 13 is
        // day 1, bas 5, so period 6.
        for (int h = 0; h < kGunSay * kSaatSay; ++h)
            if (!(o.dolu & (Maske(1) << h)) && (gunler & (1u << (h / kSaatSay))))
                bos.push_back(h);
        if (bos.empty())
            continue;
        const int h = bos[size_t(r.alti(int(bos.size())))];
        ogretmenKayitlari[size_t(t)].yalnizGorev.insert(Hucre{h / kSaatSay, h % kSaatSay + 1});
        const QString atamaId = QStringLiteral("a_nobet%1").arg(++gorevSay);
        const DersTanimi &d = ders(QStringLiteral("nob"));
        okul.atamalar.koy(atamaId, Atama{.id = atamaId, .ders = QString::fromUtf8(d.kod), .ad = QString::fromUtf8(d.ad),
                                         .kisa = QString::fromUtf8(d.kisa), .ogretmenler = {ogretmenId(t)},
                                         .kartlar = {1}});
        // Joins isler only so that the last loop also writes the duty's placement; teachers and
        // rooms have already been given out.
        isler.push_back(Is{atamaId, o.havuz, OdaTuru::Yok, {Kart{0, 1, h / kSaatSay, h % kSaatSay}}, {}, t});
        // Marks the duty's cell as taken, so the busy share below counts it as work and does not
        // close it.
        o.dolu |= Maske(1) << h;
    }

    // With a busy share asked for, each teacher keeps open only as many of
    // the cells it does not teach in as leave it busy in that share of its
    // open cells; the others close.
    if (dolulukYuzdesi > 0) {
        for (int t = 0; t < int(ogretmenler.size()); ++t) {
            Ogretmen &kayit = ogretmenKayitlari[size_t(t)];
            const Maske dolu = ogretmenler[size_t(t)].dolu;
            std::vector<int> bos;
            for (int h = 0; h < kGunSay * kSaatSay; ++h)
                if (!(dolu & (Maske(1) << h)) && !kayit.kapali.contains(Hucre{h / kSaatSay, h % kSaatSay + 1}))
                    bos.push_back(h);
            const int yuk = std::popcount(dolu);
            // Open cells wanted, 100 * yuk / share rounded to nearest, less the busy ones. With 21
            // periods and a share of 70: (4200 + 70) / 140 = 30, so 9 free cells stay open.
            const int acikKalan = (yuk * 200 + dolulukYuzdesi) / (2 * dolulukYuzdesi) - yuk;
            karistir(bos, r);
            // A share above 100 makes acikKalan negative; without the max, the cast would turn it
            // into a huge index and nothing would close. If fewer cells are free than wanted, none
            // closes.
            for (size_t i = size_t(std::max(acikKalan, 0)); i < bos.size(); ++i)
                kayit.kapali.insert(Hucre{bos[i] / kSaatSay, bos[i] % kSaatSay + 1});
        }
    }

    for (const Ogretmen &o : ogretmenKayitlari)
        okul.ogretmenler.koy(o.id, o);
    std::map<OdaTuru, QStringList> turOdalari;
    for (const UretilenOda &o : odalar) {
        okul.derslikler.koy(odaId(o), Derslik{odaId(o), QString::fromUtf8(odaTuru(o.tur).ad) +
                                                             QStringLiteral(" %1").arg(o.sira), std::nullopt});
        turOdalari[o.tur].append(odaId(o));
    }
    // A lesson may use any room of its kind, so the assignment lists them all, while each
    // placement names the one room odaAta() reserved for that card.
    for (const Is &is : isler) {
        Atama &a = *okul.atamalar.bul(is.atama);
        if (!a.gorev())
            a.ogretmenler = {ogretmenId(is.ogretmen)};
        if (is.oda != OdaTuru::Yok)
            a.derslikler = turOdalari[is.oda];
        for (size_t k = 0; k < is.kartlar.size(); ++k) {
            const Kart &kart = is.kartlar[k];
            belge.yerlesimler.append(Yerlesim{is.atama, kart.gun, kart.bas + 1, kart.uzunluk,
                                              is.odalar.empty() ? QStringList() : QStringList{odaId(odalar[size_t(is.odalar[k])])},
                                              false});
        }
    }
    return belge;
}
