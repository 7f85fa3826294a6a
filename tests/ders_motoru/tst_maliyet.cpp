// The solver's cost model: each term on small cases, and the incremental
// update against a from-scratch count after every move and every undo.

#include "ders_motoru/src/motor.h"
#include "test_kaydi.h"
#include "yardimci_veri.h"

#include <QTest>

#include <limits>
#include <map>
#include <random>
#include <set>

namespace {

// The two terms are compared separately, not as one weighted sum. With a hard clash weighing 100,
// one clash too few and 100 soft points too many would cancel out in a sum and hide both mistakes.
struct Maliyet
{
    qint64 zorunlu = 0;
    qint64 esnek = 0;
    bool operator==(const Maliyet &) const = default;
};

// Whether two cells of the grid share clock time: the same cell, or two
// periods of one day whose bell rows overlap.
bool ayniZamanda(const Motor &m, int h1, int h2)
{
    // Comes before the bell rows are read: two entries in one cell clash even where the bell set
    // has no row for that period, and the lookup below would then find nothing.
    if (h1 == h2)
        return true;
    // A cell number is day * saatSay + period, with both counted from 0, so the quotient is the
    // day. Bell rows hold only times of day and would otherwise match periods 1 and 2 of different
    // days.
    if (h1 / m.saatSay != h2 / m.saatSay)
        return false;
    // Only the first bell set is read, so this reference count holds just for schools where every
    // section uses that one set. The schools built below keep to this.
    const ZilTakimi &zil = *m.okul.zil.ilk();
    // Rows are keyed from 1 while cells count periods from 0, hence the + 1. A missing row gives
    // null and overlaps nothing.
    const DersSaati *a = zil.saatler.bul(h1 % m.saatSay + 1);
    const DersSaati *b = zil.saatler.bul(h2 % m.saatSay + 1);
    // Both comparisons are strict, so a row that starts exactly when another ends does not overlap
    // it. Rows 550-590 and 570-610 do overlap, since 550 < 610 and 570 < 590.
    return a && b && a->baslangic < b->bitis && b->baslangic < a->bitis;
}

// Whether two codes (card, group) of one section clash.
bool kodlarCatisir(const Motor &m, std::pair<int, int> a, std::pair<int, int> b)
{
    // A card can bring several codes into one section, and a long card can fill two overlapping
    // periods. Neither is a clash with itself.
    if (a.first == b.first)
        return false;
    const int b1 = m.grupBolum[size_t(a.second)], b2 = m.grupBolum[size_t(b.second)];
    // Division 0 stands for the whole class and clashes with every group. Testing b1 alone is
    // enough: if only b2 is 0, the divisions differ and the last test catches it. Two different
    // groups of one division, such as g1 and g2 below, may run in parallel.
    return a.second == b.second || b1 == 0 || b1 != b2;
}

// Counts the cost of the state's placement from nothing but the card data
// and the bell rows.
Maliyet bastanHesapla(const Motor &m)
{
    const MotorAyarlari &a = m.ayarlar;
    Maliyet s;
    // Per teacher (room, section): its cells with the cards (codes) there.
    std::map<int, std::map<int, std::vector<int>>> ogr, oda;
    // Sections keep (card, group) pairs rather than plain cards, because whether two cards clash
    // there depends on their groups. Teachers and rooms clash on the card alone.
    std::map<int, std::map<int, std::vector<std::pair<int, int>>>> sube;
    std::map<std::pair<int, int>, int> atamaGun;
    for (size_t k = 0; k < m.kAtama.size(); ++k) {
        if (m.kGun[k] < 0)
            continue;
        // A card that starts in the last period with length 2 fills only that period; the part
        // past the end of the day is cut off and costs nothing.
        for (int p = m.kBas[k]; p < std::min(m.kBas[k] + m.kUzunluk[k], m.saatSay); ++p) {
            const int h = m.kGun[k] * m.saatSay + p;
            for (int t : m.kOgretmenler[k])
                ogr[t][h].push_back(int(k));
            if (m.kOdaSec[k] >= 0)
                oda[m.kOdaSec[k]][h].push_back(int(k));
            // kSubeler and kGruplar run in step: entry j of one is the section of group j of the
            // other. A card for groups of two sections is entered in both.
            for (size_t j = 0; j < m.kGruplar[k].size(); ++j)
                sube[m.kSubeler[k][j]][h].push_back({int(k), m.kGruplar[k][j]});
        }
        // Counted once per card, outside the period loop, so a double period is one card on its
        // day. Duties are left out and may repeat on a day at no cost.
        if (!m.kGorev[k])
            ++atamaGun[{m.kAtama[k], m.kGun[k]}];
    }
    // Pairs of entries of two cells at the same time, or of one cell.
    auto ciftler = [&](const auto &hucreler, auto catisir) {
        qint64 n = 0;
        for (auto i = hucreler.begin(); i != hucreler.end(); ++i) {
            // Starting j at i visits each pair of cells once, the cell with itself included.
            // Inside one cell y starts after x, so three cards there give 3 pairs, while two
            // different cells are compared in full.
            for (auto j = i; j != hucreler.end(); ++j) {
                if (!ayniZamanda(m, i->first, j->first))
                    continue;
                for (size_t x = 0; x < i->second.size(); ++x)
                    for (size_t y = i == j ? x + 1 : 0; y < j->second.size(); ++y)
                        n += catisir(i->second[x], j->second[y]);
            }
        }
        return n;
    };
    // With overlapping rows a double card at periods 1 and 2 meets itself across two cells. This
    // test keeps that from counting as a clash.
    auto kartlarFarkli = [](int k1, int k2) { return k1 != k2; };
    for (const auto &[_, hucreler] : ogr)
        s.zorunlu += ciftler(hucreler, kartlarFarkli);
    for (const auto &[_, hucreler] : oda)
        s.zorunlu += ciftler(hucreler, kartlarFarkli);
    for (const auto &[_, hucreler] : sube)
        s.zorunlu += ciftler(hucreler, [&](auto x, auto y) { return kodlarCatisir(m, x, y); });
    // Gives the number of filled periods of a day and the empty ones between the first and the
    // last. Periods 1, 2 and 5 span 5 with 3 filled, so 2 are empty. Free periods before the first
    // or after the last do not count, and an empty day gives 0.
    auto gunBosluk = [&](auto dolu, int d) {
        int ilk = -1, son = -1, n = 0;
        for (int p = 0; p < m.saatSay; ++p)
            if (dolu(d * m.saatSay + p)) {
                ilk = ilk < 0 ? p : ilk;
                son = p;
                ++n;
            }
        return std::pair{n, n ? son - ilk + 1 - n : 0};
    };
    for (int t = 0; t < m.ogrSay; ++t) {
        std::vector<int> saatler;
        for (int d = 0; d < m.gunSay; ++d) {
            const auto [n, bos] = gunBosluk([&](int h) { return ogr.count(t) && ogr[t].count(h); }, d);
            if (n) {
                // Every day a teacher comes costs gunCezasi, plus bosSaatCezasi for each empty
                // period inside it. The filled lengths are kept for the day limit below.
                s.esnek += a.gunCezasi + a.bosSaatCezasi * bos;
                saatler.push_back(n);
            }
        }
        const int sinir = m.ogrSinir[size_t(t)];
        // A limit of 0 or less means no limit.
        if (sinir > 0 && int(saatler.size()) > sinir) {
            // The days over the limit are taken to be the shortest ones, so sorting comes first.
            // With limit 3 and days of 1, 2, 4, 6 and 6 periods, two are over: 2 hard violations,
            // and a soft cost for 1 + 2 = 3 periods.
            std::sort(saatler.begin(), saatler.end());
            const int fazla = int(saatler.size()) - sinir;
            s.zorunlu += fazla;
            for (int i = 0; i < fazla; ++i)
                s.esnek += a.gunSiniriCezasi * saatler[size_t(i)];
        }
    }
    // Sections pay only for empty periods between lessons, not for the number of days. Lessons of
    // any group fill the period for the whole section.
    for (int sb = 0; sb < m.subeSay; ++sb)
        for (int d = 0; d < m.gunSay; ++d)
            s.esnek += a.subeBosCezasi * gunBosluk([&](int h) { return sube.count(sb) && sube[sb].count(h); }, d).second;
    // The first card of an assignment on a day is free and each further one costs, so three on one
    // day cost twice ayniGunCezasi.
    for (const auto &[_, n] : atamaGun)
        s.esnek += a.ayniGunCezasi * std::max(0, n - 1);
    return s;
}

// Whether the card takes part in a hard violation, from the card data alone.
bool bastanCakisiyor(const Motor &m, size_t k)
{
    // An unplaced card counts as conflicting, although bastanHesapla gives it no cost at all.
    if (m.kGun[k] < 0)
        return true;
    auto hucreler = [&](size_t c) {
        std::vector<int> h;
        for (int p = std::max(m.kBas[c], 0); p < std::min(m.kBas[c] + m.kUzunluk[c], m.saatSay); ++p)
            h.push_back(m.kGun[c] * m.saatSay + p);
        return h;
    };
    // A teacher over the day limit puts every one of their cards in conflict, not only those on
    // the surplus days. The days are collected over all cards, k included, and a card with no cell
    // inside the day adds none.
    for (int t : m.kOgretmenler[k]) {
        const int sinir = m.ogrSinir[size_t(t)];
        if (sinir < 1)
            continue;
        std::set<int> gunler;
        for (size_t c = 0; c < m.kAtama.size(); ++c)
            if (m.kGun[c] >= 0 && !hucreler(c).empty() &&
                std::find(m.kOgretmenler[c].begin(), m.kOgretmenler[c].end(), t) != m.kOgretmenler[c].end())
                gunler.insert(m.kGun[c]);
        if (int(gunler.size()) > sinir)
            return true;
    }
    const std::vector<int> kendi = hucreler(k);
    for (size_t c = 0; c < m.kAtama.size(); ++c) {
        if (c == k || m.kGun[c] < 0)
            continue;
        const std::vector<int> diger = hucreler(c);
        // Cards that never share clock time cannot clash, so teachers, rooms and groups are
        // compared only for those that do. A card with no cells passes none of them and ends up
        // free of conflict.
        if (std::none_of(kendi.begin(), kendi.end(), [&](int h1) {
                return std::any_of(diger.begin(), diger.end(), [&](int h2) { return ayniZamanda(m, h1, h2); });
            }))
            continue;
        for (int t : m.kOgretmenler[k])
            if (std::find(m.kOgretmenler[c].begin(), m.kOgretmenler[c].end(), t) != m.kOgretmenler[c].end())
                return true;
        if (m.kOdaSec[k] >= 0 && m.kOdaSec[k] == m.kOdaSec[c])
            return true;
        // One clashing pair of groups in a shared section is enough. The answer is only yes or no,
        // unlike the pair count in bastanHesapla.
        for (size_t a = 0; a < m.kGruplar[k].size(); ++a)
            for (size_t b = 0; b < m.kGruplar[c].size(); ++b)
                if (m.kSubeler[k][a] == m.kSubeler[c][b]
                    && kodlarCatisir(m, {int(k), m.kGruplar[k][a]}, {int(c), m.kGruplar[c][b]}))
                    return true;
    }
    return false;
}

// Prepares a move of every kind the search makes, or of one to three cards
// to any day, start and room, also to starts that are not allowed; false
// when the kind drawn found nothing.
bool rastgeleHamle(Motor &m, std::mt19937 &r)
{
    // Whichever branch runs, a true result means the move stands ready in hamleKartlar, hamleGun,
    // hamleBas and hamleOda, where entry i of each describes the same card.
    switch (r() % 5) {
    case 0: return m.tasima();
    case 1: return m.pencereTakasi();
    // Without any day limit in the school the kind is skipped, and the caller draws again.
    case 2: return m.sinirVar && m.gunBosaltma();
    case 3: return m.odaDegisimi();
    default:
        m.hamleKartlar.clear();
        m.hamleGun.clear();
        m.hamleBas.clear();
        m.hamleOda.clear();
        for (unsigned n = 1 + r() % 3; n > 0; --n) {
            const int kart = m.oynak[r() % m.oynak.size()];
            // A card drawn twice is dropped, since one move cannot put it in two places. The loop
            // still counts down, so the move may have fewer cards than drawn, but at least one.
            if (std::find(m.hamleKartlar.begin(), m.hamleKartlar.end(), kart) != m.hamleKartlar.end())
                continue;
            m.hamleKartlar.push_back(kart);
            m.hamleGun.push_back(int(r() % unsigned(m.gunSay)));
            // The start is chosen so that the whole card fits in the day: with 8 periods a double
            // card starts at 0 to 6. Nothing checks whether that start or the room below is
            // allowed for the card.
            m.hamleBas.push_back(int(r() % unsigned(m.saatSay - m.kUzunluk[size_t(kart)] + 1)));
            // -1 means no room. Otherwise any room of the school may come up, also one that the
            // card's assignment does not list.
            m.hamleOda.push_back(r() % 3 == 0 ? -1 : int(r() % unsigned(m.odaSay)));
        }
        return true;
    }
}

// Reads the totals the solver keeps up to date as it goes, to be held against what bastanHesapla
// counts afresh.
Maliyet durum(const Motor &m)
{
    return Maliyet{m.zorunlu, m.esnek};
}

// A random school with one bell set (row 5 missing on some), divisions,
// duties, closed and duty-only cells, rooms, day limits and fixed cards
// (one of them running past the last period). With overlapping rows, row 2
// starts before row 1 ends and row 6 reaches into rows 5 and 7.
ProgramBelgesi rastgeleOkul(unsigned tohum, int subeSay, bool ortusen = false)
{
    // All random choices come from this one generator, so a seed always gives the same school.
    // Adding, removing or reordering a draw changes everything drawn after it.
    std::mt19937 r(tohum);
    auto zar = [&](int n) { return int(r() % unsigned(n)); };
    QList<DersSaati> satirlar;
    // Row s runs from 500 + 50s to 540 + 50s, so row 1 is 550-590 and ten minutes lie between
    // rows. An odd seed leaves out row 5.
    for (qint64 s = 1; s <= 8; ++s)
        if (s != 5 || tohum % 2 == 0)
            satirlar.append(DersSaati{s, 500 + s * 50, 540 + s * 50});
    // Nothing is drawn here, so a seed gives the same teachers, cards and rooms with and without
    // overlapping rows. Row 2 at 570-610 cuts into row 1 (550-590), and row 6 at 780-860 into row
    // 5 (750-790) and row 7 (850-890).
    if (ortusen) {
        for (DersSaati &satir : satirlar) {
            if (satir.sira == 2)
                satir = DersSaati{2, 570, 610};
            if (satir.sira == 6)
                satir = DersSaati{6, 780, 860};
        }
    }
    ProgramBelgesi b = kucukBelge();
    Okul &o = b.okul;
    // The table is emptied first so that exactly one bell set remains, as ayniZamanda expects.
    o.zil.clear();
    o.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), satirlar));
    const int ogrSay = subeSay * 2;
    for (int t = 0; t < ogrSay; ++t) {
        Ogretmen ogr{.id = QStringLiteral("t%1").arg(t), .ad = QStringLiteral("Öğretmen %1").arg(t)};
        // About one teacher in three gets a limit, of 2 to 4 days, so that the day limit terms and
        // the search's gunBosaltma move have something to work on.
        if (zar(3) == 0)
            ogr.enCokGun = 2 + zar(3);
        for (int i = zar(4); i > 0; --i)
            ogr.kapali.insert(Hucre{zar(5), 1 + zar(8)});
        for (int i = zar(3); i > 0; --i)
            ogr.yalnizGorev.insert(Hucre{zar(5), 1 + zar(8)});
        o.ogretmenler.koy(ogr.id, ogr);
    }
    for (int d = 0; d < subeSay; ++d) {
        const QString id = QStringLiteral("r%1").arg(d);
        o.derslikler.koy(id, Derslik{id, id, std::nullopt});
    }
    int atama = 0;
    for (int s = 0; s < subeSay; ++s) {
        const QString sube = QStringLiteral("s%1").arg(s);
        Sube sb{.id = sube, .ad = sube, .zil = QStringLiteral("okul")};
        if (zar(2) == 0)
            sb.kapali.insert(Hucre{zar(5), 8});
        o.subeler.koy(sube, sb);
        const QStringList gruplar{sube + QStringLiteral("_b"), sube + QStringLiteral("_1a"),
                                  sube + QStringLiteral("_1b"), sube + QStringLiteral("_2a")};
        // The whole class, two parallel groups of division 1 and one group of division 2: together
        // they give every case of kodlarCatisir.
        const int bolumler[] = {0, 1, 1, 2};
        for (int g = 0; g < 4; ++g)
            o.gruplar.koy(gruplar[g], Grup{gruplar[g], sube, gruplar[g], bolumler[g]});
        // Of the eight assignments of a section, the first six are for the whole class and the
        // last two for one of the smaller groups.
        for (int i = 0; i < 8; ++i) {
            QStringList gr{gruplar[0]};
            if (i >= 6)
                gr = {gruplar[1 + zar(3)]};
            // Joins the last assignment with the whole class of the section before, which gives
            // cards that stand in two sections at once. The first section has none before it.
            if (i == 7 && s > 0)
                gr.append(QStringLiteral("s%1_b").arg(s - 1));
            QList<qint64> kartlar;
            // One to three cards per assignment, each one period long or, one time in four, two.
            for (int k = 1 + zar(3); k > 0; --k)
                kartlar.append(1 + (zar(4) == 0));
            QStringList odalar;
            for (int k = zar(3); k > 0; --k)
                odalar.append(QStringLiteral("r%1").arg(zar(subeSay)));
            // Rooms and teachers are drawn with repetition, so the same id may come up twice.
            // Repeats are removed so that no card names a teacher or room twice.
            odalar.removeDuplicates();
            QStringList ogretmenler{QStringLiteral("t%1").arg(zar(ogrSay))};
            if (zar(5) == 0)
                ogretmenler.append(QStringLiteral("t%1").arg(zar(ogrSay)));
            ogretmenler.removeDuplicates();
            ekle(o, deneAtamasi(QStringLiteral("a%1").arg(atama++), ogretmenler, gr, kartlar, odalar));
        }
    }
    // An assignment without groups and with two teachers, which makes it a duty. Only one of its
    // three cards is fixed below.
    ekle(o, deneAtamasi(QStringLiteral("nobet"), {QStringLiteral("t0"), QStringLiteral("t1")}, {}, {1, 1, 1}));
    // The lengths were drawn at random, so they are read back from the assignments. a1 starts in
    // period 8; if its first card is two periods long, it runs past the end of the day.
    b.yerlesimler = {yer(QStringLiteral("a0"), 0, 1, o.atamalar.deger(0).kartlar.first()),
                     yer(QStringLiteral("a1"), 1, 8, o.atamalar.deger(1).kartlar.first(), {QStringLiteral("r0")}),
                     yer(QStringLiteral("nobet"), 2, 3)};
    return b;
}

MotorAyarlari ayarlar(qint64 tohum = 1)
{
    // Only the seed is set. The weights stay at the defaults of MotorAyarlari, and the expected
    // costs in terimler_data and ortusenSaatler_data rest on them.
    MotorAyarlari a;
    a.tohum = tohum;
    return a;
}

// One section, one teacher, a bell set of periods 1..8 on five days.
Okul tekSubeliOkul()
{
    Okul o = kucukBelge().okul;
    o.ogretmenler.koy(QStringLiteral("t1"), Ogretmen{.id = QStringLiteral("t1"), .ad = QStringLiteral("A")});
    o.ogretmenler.koy(QStringLiteral("t2"), Ogretmen{.id = QStringLiteral("t2"), .ad = QStringLiteral("B")});
    o.subeler.koy(QStringLiteral("s1"), Sube{.id = QStringLiteral("s1"), .ad = QStringLiteral("9-A"),
                                             .zil = QStringLiteral("okul")});
    // The tests name rooms by index: r1 (101) is 0 and r2 (102) is 1.
    o.derslikler.koy(QStringLiteral("r1"), Derslik{QStringLiteral("r1"), QStringLiteral("101"), std::nullopt});
    o.derslikler.koy(QStringLiteral("r2"), Derslik{QStringLiteral("r2"), QStringLiteral("102"), std::nullopt});
    // g0 is the whole class, g1 and g2 are parallel groups of division 1, and g3 belongs to
    // division 2 and so clashes with both.
    for (const auto &[id, bolum] : {std::pair{"g0", 0}, std::pair{"g1", 1}, std::pair{"g2", 1}, std::pair{"g3", 2}})
        o.gruplar.koy(QString::fromUtf8(id), Grup{QString::fromUtf8(id), QStringLiteral("s1"), QString(), bolum});
    return o;
}

// tekSubeliOkul with period 2 from 08:50, while period 1 runs to 09:10.
Okul ortusenSaatliOkul()
{
    Okul o = tekSubeliOkul();
    QList<DersSaati> satirlar;
    // The rows are copied out with only row 2 replaced, and the new set is stored under the old id
    // after the loop, so the set being walked through is not changed meanwhile. Times are minutes
    // from midnight: 530 is 08:50.
    for (const auto &[sira, satir] : o.zil.ilk()->saatler)
        satirlar.append(sira == 2 ? DersSaati{2, 530, 570} : satir);
    o.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), satirlar));
    return o;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table of rows. Renaming one of such a pair without the other cuts the test off
// from its data.
class TstMaliyet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void artimliHesapBastanHesabaEsit_data()
    {
        QTest::addColumn<unsigned>("tohum");
        QTest::addColumn<int>("subeSay");
        QTest::addColumn<bool>("ortusen");
        QTest::newRow("4 şube") << 1u << 4 << false;
        QTest::newRow("6 şube, 5. saat yok") << 2u << 6 << false;
        QTest::newRow("10 şube") << 3u << 10 << false;
        QTest::newRow("10 şube, 5. saat yok") << 8u << 10 << false;
        QTest::newRow("4 şube, örtüşen saatler") << 1u << 4 << true;
        QTest::newRow("10 şube, örtüşen saatler, 5. saat yok") << 8u << 10 << true;
    }


    // Every kind of move, also to starts that are not allowed and of several
    // cards at once; each compared with a full count, then half of them undone.
    // Each is counted without making it first: the same change as making it.
    void artimliHesapBastanHesabaEsit()
    {
        QFETCH(unsigned, tohum);
        QFETCH(int, subeSay);
        QFETCH(bool, ortusen);
        const ProgramBelgesi b = rastgeleOkul(tohum, subeSay, ortusen);
        Motor m(b.okul, ayarlar(tohum), b.yerlesimler);
        // Makes sure the bell rows really take the solver down the path the row is meant for, with
        // or without overlaps.
        QCOMPARE(m.ortusmeVar, ortusen);
        // Checked first with only the fixed cards placed, then again after kurma has built a full
        // placement. An error in the starting totals thus shows before any move is made.
        QCOMPARE(durum(m), bastanHesapla(m));
        m.kurma();
        QCOMPARE(durum(m), bastanHesapla(m));
        QVERIFY(!m.oynak.empty());
        std::mt19937 r(tohum);
        int hesaplanan = 0, cokKartli = 0;
        for (int i = 0; i < 4000; ++i) {
            if (!rastgeleHamle(m, r))
                continue;
            // The old cost and the predicted change must both be taken before uygula, which alters
            // the placement they are measured on.
            const Maliyet once = durum(m);
            const std::optional<qint64> tahmin = m.hamleFarki(m.hamleKartlar, m.hamleGun, m.hamleBas, m.hamleOda);
            const qint64 fark = m.uygula(m.hamleKartlar, m.hamleGun, m.hamleBas, m.hamleOda);
            const Maliyet sonra = bastanHesapla(m);
            QCOMPARE(durum(m), sonra);
            // The change folds both terms into one number, a hard violation weighing 100. One
            // clash less and one more teacher day at 12 give -100 + 12 = -88.
            QCOMPARE(fark, 100 * (sonra.zorunlu - once.zorunlu) + (sonra.esnek - once.esnek));
            // hamleFarki may return no value; such a move is not an error but is left out of the
            // comparison and the tally.
            if (tahmin) {
                ++hesaplanan;
                cokKartli += m.hamleKartlar.size() > 1;
                QCOMPARE(*tahmin, fark);
            }
            // The moves that are not undone stay, so later ones start from ever new placements.
            if (r() % 2) {
                m.geriAl(m.hamleKartlar);
                // The first check covers the running totals, the second the placement itself.
                // Restoring only one of the two would pass one check and fail the other.
                QCOMPARE(durum(m), once);
                QCOMPARE(bastanHesapla(m), once);
            }
        }
        // Without this lower bound the test would still pass if hamleFarki returned no value for
        // nearly every move, or if hardly any move had several cards.
        QVERIFY2(hesaplanan > 2000 && cokKartli > 300, qPrintable(QStringLiteral("%1 %2").arg(hesaplanan).arg(cokKartli)));
    }

    // The stamp counters run round in a long run: once one wraps, stamps
    // left from long ago must not pass for the present step's.
    void damgaSayaciDoner()
    {
        constexpr Motor::Damga enBuyuk = std::numeric_limits<Motor::Damga>::max();
        std::vector<Motor::Damga> damgalar{3, enBuyuk};
        // One step below the largest value: the first advance reaches it and leaves the stamps
        // alone. The second wraps, sets every stamp to 0 and gives 1, never 0, so a cleared stamp
        // matches no step. Without the clearing, the old 3 would match the third step after the
        // wrap.
        Motor::Damga no = enBuyuk - 1;
        QCOMPARE(Motor::damgaIlerlet(no, damgalar), enBuyuk);
        QCOMPARE(damgalar, (std::vector<Motor::Damga>{3, enBuyuk}));
        QCOMPARE(Motor::damgaIlerlet(no, damgalar), Motor::Damga(1));
        QCOMPARE(damgalar, (std::vector<Motor::Damga>{0, 0}));

        // A window swap costed at the first stamp, then again at the first
        // stamp after the counter wrapped: the same change, that of making it.
        const ProgramBelgesi b = rastgeleOkul(9, 6);
        Motor m(b.okul, ayarlar(9), b.yerlesimler);
        m.kurma();
        // Repeats until the search offers a window swap of at least two cards. Each successful
        // call leaves its move in the hamle lists, which the lines below use.
        while (!m.pencereTakasi() || m.hamleKartlar.size() < 2) {
        }
        // From 0 the next stamp is 1, and from the largest value it wraps to 1 as well. The second
        // costing therefore uses the very number the first one left behind, and gives the same
        // result only if the old stamps were cleared.
        m.farkNo = 0;
        const std::optional<qint64> ilk = m.hamleFarki(m.hamleKartlar, m.hamleGun, m.hamleBas, m.hamleOda);
        QVERIFY(ilk.has_value());
        m.farkNo = enBuyuk;
        QCOMPARE(m.hamleFarki(m.hamleKartlar, m.hamleGun, m.hamleBas, m.hamleOda), ilk);
        // Costing the move twice must not have changed the placement: making it now still gives
        // the predicted change.
        QCOMPARE(m.uygula(m.hamleKartlar, m.hamleGun, m.hamleBas, m.hamleOda), *ilk);
    }

    void cakismaTestiBastanHesabaEsit_data()
    {
        QTest::addColumn<unsigned>("tohum");
        QTest::addColumn<bool>("ortusen");
        QTest::newRow("4 şube") << 4u << false;
        QTest::newRow("6 şube, 5. saat yok") << 5u << false;
        QTest::newRow("4 şube, örtüşen saatler") << 4u << true;
        QTest::newRow("6 şube, örtüşen saatler, 5. saat yok") << 5u << true;
    }

    // The conflict test after every move and every undo, also of cards moved
    // to starts that are not allowed, against the cells counted afresh.
    void cakismaTestiBastanHesabaEsit()
    {
        QFETCH(unsigned, tohum);
        QFETCH(bool, ortusen);
        // The seed also serves as the number of sections, so seed 4 makes a school of 4 sections.
        const ProgramBelgesi b = rastgeleOkul(tohum, int(tohum), ortusen);
        Motor m(b.okul, ayarlar(tohum), b.yerlesimler);
        m.kurma();
        std::mt19937 r(tohum);
        // Compares all cards, not only the moved ones, since a move can also free or bring into
        // conflict cards that stay where they are.
        auto karsilastir = [&] {
            for (size_t k = 0; k < m.kAtama.size(); ++k)
                QCOMPARE(m.cakisiyor(int(k)), bastanCakisiyor(m, k));
        };
        karsilastir();
        for (int i = 0; i < 600; ++i) {
            // Half of the steps try a window swap by the search, the others put a single card on a
            // random place and room. A step without a swap is skipped.
            if (r() % 2) {
                if (!m.pencereTakasi())
                    continue;
            } else {
                const int kart = m.oynak[r() % m.oynak.size()];
                m.hamleKartlar = {kart};
                m.hamleGun = {int(r() % unsigned(m.gunSay))};
                m.hamleBas = {int(r() % unsigned(m.saatSay - m.kUzunluk[size_t(kart)] + 1))};
                m.hamleOda = {r() % 3 == 0 ? -1 : int(r() % unsigned(m.odaSay))};
            }
            m.uygula(m.hamleKartlar, m.hamleGun, m.hamleBas, m.hamleOda);
            karsilastir();
            if (r() % 2) {
                m.geriAl(m.hamleKartlar);
                karsilastir();
            }
        }
    }

    // Lifting a card that was unplaced before the move.
    void yerlesmemisKartinGeriAlinmasi()
    {
        const ProgramBelgesi b = rastgeleOkul(5, 3);
        Motor m(b.okul, ayarlar(), b.yerlesimler);
        // kurma is not called, so only the fixed cards are placed and the card taken below has no
        // place yet.
        const Maliyet once = durum(m);
        const int kart = m.oynak.front();
        // An allowed start is stored as a cell number; the division gives the day and the
        // remainder the period.
        const int hucre = m.kIzinliBaslar[size_t(kart)].front();
        m.uygula({kart}, {hucre / m.saatSay}, {hucre % m.saatSay}, {-1});
        QCOMPARE(durum(m), bastanHesapla(m));
        m.geriAl({kart});
        // Equal costs alone would not show that the card is off the grid again; -1 is the mark of
        // an unplaced card.
        QCOMPARE(m.kGun[size_t(kart)], -1);
        QCOMPARE(durum(m), once);
    }

    void terimler_data()
    {
        QTest::addColumn<QList<Atama>>("atamalar");
        QTest::addColumn<QList<Yerlesim>>("yerler");
        QTest::addColumn<qint64>("enCokGun");
        QTest::addColumn<qint64>("zorunlu");
        QTest::addColumn<qint64>("esnek");
        const QStringList t1{QStringLiteral("t1")};
        auto a = [&](const char *id, const QStringList &gr, QList<qint64> kartlar = {1},
                     const QStringList &ogr = {QStringLiteral("t1")}) {
            return deneAtamasi(QString::fromUtf8(id), ogr, gr, kartlar);
        };
        const QStringList g0{QStringLiteral("g0")}, g1{QStringLiteral("g1")}, g2{QStringLiteral("g2")},
            g3{QStringLiteral("g3")};
        const QStringList t2{QStringLiteral("t2")};
        QTest::newRow("öğretmen iki kart bir hücrede") << QList{a("a", {}), a("b", {})}
            << QList{yer("a", 0, 1), yer("b", 0, 1)} << qint64(0) << qint64(1) << qint64(12);
        // Clashes are counted by pairs: three cards in one cell make 3, not 2. The teacher still
        // comes on one day, for 12.
        QTest::newRow("öğretmen üç kart bir hücrede") << QList{a("a", {}), a("b", {}), a("c", {})}
            << QList{yer("a", 0, 1), yer("b", 0, 1), yer("c", 0, 1)} << qint64(0) << qint64(3) << qint64(12);
        // Groups of one division may meet at the same time, so there is no hard cost; 24 is one
        // day for each of the two teachers.
        QTest::newRow("aynı bölümün iki grubu") << QList{a("a", g1), a("b", g2, {1}, t2)}
            << QList{yer("a", 0, 1), yer("b", 0, 1)} << qint64(0) << qint64(0) << qint64(24);
        QTest::newRow("bütün sınıf ile grup") << QList{a("a", g0), a("b", g2, {1}, t2)}
            << QList{yer("a", 0, 1), yer("b", 0, 1)} << qint64(0) << qint64(1) << qint64(24);
        QTest::newRow("farklı bölümler") << QList{a("a", g1), a("b", g3, {1}, t2)}
            << QList{yer("a", 0, 1), yer("b", 0, 1)} << qint64(0) << qint64(1) << qint64(24);
        QTest::newRow("aynı grup") << QList{a("a", g1), a("b", g1, {1}, t2)}
            << QList{yer("a", 0, 1), yer("b", 0, 1)} << qint64(0) << qint64(1) << qint64(24);
        // Periods 1, 2 and 5 leave 3 and 4 empty: 12 for the day and 2 * 2 for the gaps.
        QTest::newRow("öğretmen 1, 2 ve 5. saatler") << QList{a("a", {}, {2, 1})}
            << QList{yer("a", 0, 1, 2), yer("a", 0, 5)} << qint64(0) << qint64(0) << qint64(16);
        // Five days with a limit of 3 are two too many. The shortest have 1 and 2 periods, so 3 *
        // 20 = 60 is added to the five days at 12.
        QTest::newRow("gün sınırı 3, 5 gün") << QList{a("a", {}, {1, 2, 4, 6, 6})}
            << QList{yer("a", 0, 1), yer("a", 1, 1, 2), yer("a", 2, 1, 4), yer("a", 3, 1, 6), yer("a", 4, 1, 6)}
            << qint64(3) << qint64(2) << qint64(5 * 12 + 60);
        // Two cards beyond the first at 15 each give the 30. The next row is the same without
        // groups, a duty, and pays only the 12 for the day.
        QTest::newRow("aynı gün üç kart") << QList{a("a", g0, {1, 1, 1})}
            << QList{yer("a", 0, 1), yer("a", 0, 2), yer("a", 0, 3)} << qint64(0) << qint64(0) << qint64(12 + 30);
        QTest::newRow("görevde aynı gün üç kart") << QList{a("a", {}, {1, 1, 1})}
            << QList{yer("a", 0, 1), yer("a", 0, 2), yer("a", 0, 3)} << qint64(0) << qint64(0) << qint64(12);
        // Period 3 is empty for the section, which costs 10. Each teacher has only one lesson and
        // so no gap; in the next row, free period 1 before the lessons costs nothing.
        QTest::newRow("şube 2. ve 4. saat") << QList{a("a", g0), a("b", g0, {1}, t2)}
            << QList{yer("a", 0, 2), yer("b", 0, 4)} << qint64(0) << qint64(0) << qint64(24 + 10);
        QTest::newRow("şube 2. ve 3. saat") << QList{a("a", g0), a("b", g0, {1}, t2)}
            << QList{yer("a", 0, 2), yer("b", 0, 3)} << qint64(0) << qint64(0) << qint64(24);
    }

    // The fixed cards alone give the cost of the school as placed.
    void terimler()
    {
        QFETCH(QList<Atama>, atamalar);
        QFETCH(QList<Yerlesim>, yerler);
        QFETCH(qint64, enCokGun);
        QFETCH(qint64, zorunlu);
        QFETCH(qint64, esnek);
        Okul o = tekSubeliOkul();
        if (enCokGun)
            o.ogretmenler.bul(QStringLiteral("t1"))->enCokGun = enCokGun;
        for (const Atama &a : atamalar)
            ekle(o, a);
        // The placements are passed in as fixed cards and kurma is not called, so the costs come
        // from exactly the cells in the row.
        Motor m(o, ayarlar(), yerler);
        QCOMPARE(m.zorunlu, zorunlu);
        QCOMPARE(m.esnek, esnek);
        QCOMPARE(durum(m), bastanHesapla(m));
        // Moving every card keeps the two counts equal.
        for (size_t k = 0; k < m.kGun.size(); ++k)
            m.uygula({int(k)}, {m.kGun[k] == 0 ? 1 : 0}, {0}, {-1});
        QCOMPARE(durum(m), bastanHesapla(m));
    }

    void ortusenSaatler_data()
    {
        QTest::addColumn<QList<Atama>>("atamalar");
        QTest::addColumn<QList<Yerlesim>>("yerler");
        QTest::addColumn<qint64>("zorunlu");
        QTest::addColumn<qint64>("esnek");
        auto a = [&](const char *id, const QStringList &gr, QList<qint64> kartlar = {1},
                     const QStringList &ogr = {QStringLiteral("t1")}) {
            return deneAtamasi(QString::fromUtf8(id), ogr, gr, kartlar);
        };
        const QStringList g0{QStringLiteral("g0")}, g1{QStringLiteral("g1")}, g2{QStringLiteral("g2")};
        const QStringList t2{QStringLiteral("t2")}, r1{QStringLiteral("r1")};
        QTest::newRow("öğretmen 1. ve 2. saatte") << QList{a("a", {}), a("b", {})}
            << QList{yer("a", 0, 1), yer("b", 0, 2)} << qint64(1) << qint64(12);
        QTest::newRow("öğretmen 2. ve 3. saatte") << QList{a("a", {}), a("b", {})}
            << QList{yer("a", 0, 2), yer("b", 0, 3)} << qint64(0) << qint64(12);
        // Periods 1 and 2 overlap only within one day. On two days there is no clash, but two
        // teacher days at 12.
        QTest::newRow("öğretmen başka günlerde") << QList{a("a", {}), a("b", {})}
            << QList{yer("a", 0, 1), yer("b", 1, 2)} << qint64(0) << qint64(24);
        QTest::newRow("derslik 1. ve 2. saatte") << QList{a("a", {}), a("b", {}, {1}, t2)}
            << QList{yer("a", 0, 1, 1, r1), yer("b", 0, 2, 1, r1)} << qint64(1) << qint64(24);
        QTest::newRow("bütün sınıf 1. ve 2. saatte") << QList{a("a", g0), a("b", g0, {1}, t2)}
            << QList{yer("a", 0, 1), yer("b", 0, 2)} << qint64(1) << qint64(24);
        QTest::newRow("paralel gruplar 1. ve 2. saatte") << QList{a("a", g1), a("b", g2, {1}, t2)}
            << QList{yer("a", 0, 1), yer("b", 0, 2)} << qint64(0) << qint64(24);
        // The card fills both overlapping periods, also in the same room, and must not be counted
        // against itself.
        QTest::newRow("çift saat kendisiyle çakışmaz") << QList{a("a", g0, {2})}
            << QList{yer("a", 0, 1, 2, r1)} << qint64(0) << qint64(12);
        // Each pair of periods at one time counts: period 2 with 2, and 1 with 2.
        QTest::newRow("çift saat ve ikinci saatteki kart") << QList{a("a", {}, {2}), a("b", {})}
            << QList{yer("a", 0, 1, 2), yer("b", 0, 2)} << qint64(2) << qint64(12);
    }

    // Periods whose bell rows overlap in clock time clash as one cell does,
    // for teachers, rooms and sections alike; a card never with itself.
    void ortusenSaatler()
    {
        QFETCH(QList<Atama>, atamalar);
        QFETCH(QList<Yerlesim>, yerler);
        QFETCH(qint64, zorunlu);
        QFETCH(qint64, esnek);
        Okul o = ortusenSaatliOkul();
        for (const Atama &a : atamalar)
            ekle(o, a);
        Motor m(o, ayarlar(), yerler);
        // One mask per period, with bit q standing for the period at index q. Periods 1 and 2
        // point at each other, a period's own bit is not set, and the other rows overlap nothing.
        QCOMPARE(m.ortusenSaatler, (std::vector<std::uint32_t>{0b10, 0b01, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(m.zorunlu, zorunlu);
        QCOMPARE(m.esnek, esnek);
        QCOMPARE(durum(m), bastanHesapla(m));
        // Holds because in every row with a clash card 0, the first card of a, is part of it.
        QCOMPARE(m.cakisiyor(0), zorunlu > 0);
        // Lifting every card and putting it back in turn.
        for (size_t k = 0; k < m.kGun.size(); ++k) {
            // The place is noted before the move, since the card is put back with a second uygula
            // and not with geriAl.
            const int gun = m.kGun[k], bas = m.kBas[k], oda = m.kOdaSec[k];
            const std::optional<qint64> tahmin = m.hamleFarki({int(k)}, {gun == 0 ? 1 : 0}, {bas}, {oda});
            // A missing prediction fails here too, as an empty optional equals no number. These
            // moves must all be costed in advance.
            QCOMPARE(tahmin, m.uygula({int(k)}, {gun == 0 ? 1 : 0}, {bas}, {oda}));
            QCOMPARE(durum(m), bastanHesapla(m));
            m.uygula({int(k)}, {gun}, {bas}, {oda});
        }
        // After each card has gone to another day and come back, the totals must be the expected
        // ones again, with nothing left over from the round trips.
        QCOMPARE(durum(m), (Maliyet{zorunlu, esnek}));
    }

    void catismaTesti()
    {
        Okul o = tekSubeliOkul();
        o.ogretmenler.bul(QStringLiteral("t2"))->enCokGun = 1;
        // Cards are numbered in the order they are added: a is 0, the two cards of b are 1 and 2,
        // and the duty c is 3.
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("b"), {QStringLiteral("t2")}, {QStringLiteral("g2")}, {1, 1}));
        ekle(o, deneAtamasi(QStringLiteral("c"), {QStringLiteral("t1")}, {}, {1}));
        Motor m(o, ayarlar(), {});
        // Nothing is placed yet, and an unplaced card counts as conflicting. The same holds for
        // card 2 after the first move.
        QVERIFY(m.cakisiyor(0));
        // Parallel groups of one division, and a duty on another day.
        m.uygula({0, 1, 3}, {0, 0, 1}, {0, 0, 0}, {-1, -1, -1});
        QVERIFY(!m.cakisiyor(0));
        QVERIFY(!m.cakisiyor(1));
        QVERIFY(m.cakisiyor(2));
        // The second card of b puts t2 on two days with a limit of one.
        m.uygula({2}, {2}, {0}, {-1});
        QVERIFY(m.cakisiyor(1));
        QVERIFY(m.cakisiyor(2));
        // Card 0 shares its cell with card 1, but not the teacher who is over the limit, so the
        // conflict does not spread to it.
        QVERIFY(!m.cakisiyor(0));
        QVERIFY(!m.cakisiyor(3));
        // Brings the duty into the cell of a. Both belong to t1, so a clash arises between cards 0
        // and 3 that has nothing to do with groups.
        m.uygula({3}, {0}, {0}, {-1});
        QVERIFY(m.cakisiyor(0));
        QVERIFY(m.cakisiyor(3));
    }

    // The card's own hold on a room does not count against that room.
    void odaSecimiKendiniSaymaz()
    {
        Okul o = tekSubeliOkul();
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g0")}, {2},
                            {QStringLiteral("r1"), QStringLiteral("r2")}));
        ekle(o, deneAtamasi(QStringLiteral("b"), {QStringLiteral("t2")}, {}, {1}, {QStringLiteral("r1")}));
        Motor m(o, ayarlar(), {});
        // a holds 102 at periods 1-2, b holds 101 at period 1.
        m.uygula({0, 1}, {0, 0}, {0, 0}, {1, 0});
        // For a, 101 is taken by b at period 1, while 102 is held only by a itself and so counts
        // as free. b may use only 101, which it holds itself.
        QCOMPARE(m.enIyiOda(0, 0, 0), 1);
        QCOMPARE(m.enIyiOda(1, 0, 0), 0);
        // With b in 102 beside a, 101 is the free room.
        m.uygula({1}, {0}, {0}, {1});
        QCOMPARE(m.enIyiOda(1, 0, 0), 0);
        // 102 now has b in period 1, so a is sent to 101 although it stands in 102 itself.
        QCOMPARE(m.enIyiOda(0, 0, 0), 0);
    }

    // A room held in a period that overlaps the place is not free there.
    void odaSecimiOrtusenSaatleriSayar()
    {
        Okul o = ortusenSaatliOkul();
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g0")}, {1},
                            {QStringLiteral("r1"), QStringLiteral("r2")}));
        ekle(o, deneAtamasi(QStringLiteral("b"), {QStringLiteral("t2")}, {}, {1, 1}, {QStringLiteral("r1")}));
        ekle(o, deneAtamasi(QStringLiteral("d"), {QStringLiteral("t1")}, {}, {1}, {QStringLiteral("r2")}));
        Motor m(o, ayarlar(), {});
        // Both b cards hold 101 at period 2, which overlaps period 1; d
        // holds 102 at period 1.
        m.uygula({1, 2, 3}, {0, 0, 0}, {1, 1, 0}, {0, 0, 1});
        // Seen by period 1 alone, 101 would look free and win. Counting period 2 as well, it has
        // two cards against one in 102, so the less loaded 102 is chosen.
        QCOMPARE(m.enIyiOda(0, 0, 0), 1);
        // a in 101 at period 1, d in 102 at period 2, b gone: for period 2,
        // a's own hold at period 1 does not load 101.
        m.uygula({0, 1, 2, 3}, {0, 1, 1, 0}, {0, 1, 1, 1}, {0, 0, 0, 1});
        // In period 2 room 102 is taken by d. The only card near that time in 101 is a itself, in
        // the overlapping period 1.
        QCOMPARE(m.enIyiOda(0, 0, 1), 0);
    }
};

// The .moc include below brings in the meta-object code that Q_OBJECT needs when the class is
// defined in a .cpp file. It has to come after the class and carry the name of this source file.
KAVROLA_TEST_GUISIZ(TstMaliyet)
#include "tst_maliyet.moc"
