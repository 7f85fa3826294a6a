/*
 * Checks dogrulayici::dogrula, which takes a school and a list of placements and returns
 * violations in a fixed order plus summary figures. The tests build a small school, add
 * assignments and placements, and compare the complete message texts, so wording, order and number
 * of messages are all part of what is pinned. Clashes get a second check: a slow pair-by-pair
 * reference in this document computes the expected messages for random schools, and both lists
 * must be equal. The helpers before the test class turn results into strings, write the closing
 * message for a kind with too many violations, and build piles of clashing cards.
 */
#include "ders_motoru/src/dogrulayici.h"
#include "test_kaydi.h"
#include "yardimci_veri.h"

#include <QTest>

#include <random>

namespace {

QStringList metinler(const DogrulamaSonucu &s)
{
    QStringList l;
    for (const Ihlal &i : s.ihlaller)
        l.append(i.toString());
    return l;
}

// Looks up one summary figure by key. The key has to be one that the summary holds, because the
// pointer from bul is dereferenced directly.
qint64 ozet(const DogrulamaSonucu &s, const char *anahtar)
{
    return *s.ozet.bul(QString::fromLatin1(anahtar));
}

// Used to pick the clash kinds out of a result. kendi_cakisma is left out on purpose: it concerns
// one placement alone, and the reference below compares only different placements.
const QStringList kCakismaTurleri{"ogretmen_cakisma", "derslik_cakisma", "sube_cakisma"};

// fazla is the number of violations beyond the 1000 listed, not the total: 1001 violations of a
// kind give a message with 1.
QString fazlaMesaji(const QString &kod, qint64 fazla)
{
    return kod + QStringLiteral(": Bu türden ") + QString::number(fazla)
        + QStringLiteral(" ihlal daha var; ilk 1000 tanesi listelendi.");
}

// The clash messages as the rules define them, every pair of every key's
// periods compared, the kinds past 1000 messages cut and counted.
QStringList referansCakismalar(const Okul &o, const QList<Yerlesim> &yerler)
{
    // One period of one placement as clock time. Comparing minutes instead of period numbers lets
    // classes with different bell sets be checked against each other.
    struct Dilim
    {
        qsizetype yer;
        qint64 gun, bas, bit;
    };
    QList<QList<Dilim>> dilimler(yerler.size());
    // Tells which placements take part in clashes. An unknown assignment, a day outside the
    // school's days, a length below 1 or a period without a bell row leaves the entry false.
    QList<bool> kayitli(yerler.size(), false);
    for (qsizetype i = 0; i < yerler.size(); ++i) {
        const Yerlesim &y = yerler[i];
        const Atama *a = o.atamalar.bul(y.atama);
        if (!a || y.gun < 0 || y.gun >= o.gunler.size() || y.uzunluk < 1)
            continue;
        const ZilTakimi &zil = o.zilTakimi(*a);
        // One missing row rules out the whole placement, not just that period. Slices collected
        // before or after the gap stay in dilimler but are never read, because kayitli is false.
        bool izgarada = true;
        for (qint64 k = 0; k < y.uzunluk; ++k) {
            const DersSaati *satir = zil.saatler.bul(y.saat + k);
            izgarada = izgarada && satir;
            if (satir)
                dilimler[i].append(Dilim{i, y.gun, satir->baslangic, satir->bitis});
        }
        kayitli[i] = izgarada;
    }
    // Builds the placement's name as the messages show it, such as "Ders a1 (9-A) Pzt 3-4" for
    // period 3 and length 2. It dereferences the assignment and indexes the day, so it may only be
    // called for placements marked in kayitli.
    const auto yerAdi = [&](qsizetype i) -> QString {
        const Yerlesim &y = yerler[i];
        const Atama &a = *o.atamalar.bul(y.atama);
        QString metin = a.ad;
        QStringList subeler;
        for (const QString &s : o.subeIdleri(a))
            subeler.append(o.subeler.bul(s)->ad);
        if (!subeler.isEmpty())
            metin += QStringLiteral(" (") + subeler.join(QStringLiteral(", ")) + QLatin1Char(')');
        metin += QLatin1Char(' ') + o.gunler[y.gun] + QLatin1Char(' ') + QString::number(y.saat);
        if (y.uzunluk > 1)
            metin += QLatin1Char('-') + QString::number(y.saat + y.uzunluk - 1);
        return metin;
    };
    SiraliHarita<QString, QList<Dilim>> ogretmenler, derslikler, subeler;
    // Creates an empty list for a new id, since bul is dereferenced right after. An id repeated
    // within one assignment adds the same slices twice; the search below copes with that by
    // skipping pairs from the same placement and remembering pairs already found.
    const auto ekle = [&](SiraliHarita<QString, QList<Dilim>> &tablo, const QString &id, qsizetype i) {
        if (!tablo.contains(id))
            tablo.koy(id, {});
        *tablo.bul(id) += dilimler[i];
    };
    for (qsizetype i = 0; i < yerler.size(); ++i) {
        if (!kayitli[i])
            continue;
        const Atama &a = *o.atamalar.bul(yerler[i].atama);
        for (const QString &t : a.ogretmenler)
            ekle(ogretmenler, t, i);
        for (const QString &r : yerler[i].derslikler)
            ekle(derslikler, r, i);
        for (const QString &s : o.subeIdleri(a))
            ekle(subeler, s, i);
    }
    QStringList sonuc, fazlalar;
    // Reports one kind of clash: test decides whether two overlapping placements really clash
    // under a key, and baslik names the key. The limit of 1000 is counted over all keys of the
    // kind together, because mesajlar and fazla live outside the key loop.
    const auto ara = [&](const SiraliHarita<QString, QList<Dilim>> &tablo, const QString &kod, auto baslik, auto test) {
        QStringList mesajlar;
        qint64 fazla = 0;
        for (const auto &[id, liste] : tablo) {
            QList<std::pair<qsizetype, qsizetype>> ciftler;
            // Kept per key, so two overlapping double lessons give one pair, while two placements
            // sharing two teachers give one message for each teacher.
            QSet<std::pair<qsizetype, qsizetype>> gorulen;
            for (qsizetype a = 0; a < liste.size(); ++a)
                for (qsizetype b = a + 1; b < liste.size(); ++b) {
                    const Dilim &x = liste[a];
                    const Dilim &y = liste[b];
                    const std::pair cift{std::min(x.yer, y.yer), std::max(x.yer, y.yer)};
                    // Times are half-open: a period ending at minute 520 and one starting at 520
                    // do not clash, because 520 < 520 is false. Both comparisons are needed, as
                    // either one alone also holds for periods that lie apart.
                    if (x.yer != y.yer && x.gun == y.gun && x.bas < y.bit && y.bas < x.bit
                        && test(id, x.yer, y.yer) && !gorulen.contains(cift)) {
                        gorulen.insert(cift);
                        ciftler.append(cift);
                    }
                }
            // Pairs are reported in the order in which their first overlapping slices were met,
            // not sorted by day or name.
            for (const auto &[i, j] : ciftler) {
                if (mesajlar.size() == 1000)
                    ++fazla;
                else
                    mesajlar.append(kod + QStringLiteral(": ") + baslik(id) + QStringLiteral(": ") + yerAdi(i)
                                    + QStringLiteral(" ile ") + yerAdi(j));
            }
        }
        sonuc += mesajlar;
        // Closing messages are held back and appended after the listed messages of all three
        // kinds, so they end up together at the tail of the result.
        if (fazla > 0)
            fazlalar.append(fazlaMesaji(kod, fazla));
    };
    const auto herZaman = [](const QString &, qsizetype, qsizetype) { return true; };
    ara(ogretmenler, QStringLiteral("ogretmen_cakisma"), [&](const QString &id) -> QString {
        const Ogretmen *t = o.ogretmenler.bul(id);
        return QStringLiteral("Öğretmen ") + (t ? t->ad : id);
    }, herZaman);
    ara(derslikler, QStringLiteral("derslik_cakisma"), [&](const QString &id) -> QString {
        const Derslik *d = o.derslikler.bul(id);
        return QStringLiteral("Derslik ") + (d ? d->ad : id);
    }, herZaman);
    // Sharing a class is not enough for a clash; some pair of groups from the two assignments must
    // collide inside that class. Two groups are free of each other only if they are different and
    // have the same non-zero bolum. A bolum of 0 collides with every group of the class.
    ara(subeler, QStringLiteral("sube_cakisma"), [&](const QString &id) -> QString { return QStringLiteral("Şube ") + o.subeler.bul(id)->ad; },
        [&](const QString &sube, qsizetype i, qsizetype j) {
            for (const QString &g1 : o.atamalar.bul(yerler[i].atama)->gruplar)
                for (const QString &g2 : o.atamalar.bul(yerler[j].atama)->gruplar) {
                    const Grup &a = *o.gruplar.bul(g1);
                    const Grup &b = *o.gruplar.bul(g2);
                    if (a.sube == sube && b.sube == sube
                        && (a.id == b.id || a.bolum == 0 || b.bolum == 0 || a.bolum != b.bolum))
                        return true;
                }
            return false;
        });
    return sonuc + fazlalar;
}

// Keeps only the clash kinds, in their original order. The random schools also produce unplaced
// cards, off-grid placements and self-overlaps, which the reference does not compute. Closing
// messages pass the filter because they carry the code of their kind.
QStringList cakismaMetinleri(const DogrulamaSonucu &s)
{
    QStringList l;
    for (const Ihlal &i : s.ihlaller)
        if (kCakismaTurleri.contains(i.kod))
            l.append(i.toString());
    return l;
}

// n placements of assignments a0 .. a(n-1), alike but for their ids, all on
// Monday from period 1.
std::pair<Okul, QList<Yerlesim>> yigin(qsizetype n, const QStringList &ogretmenler, const QStringList &gruplar,
                                       const QStringList &derslikler, qint64 uzunluk)
{
    Okul o = deneOkulu();
    QList<Yerlesim> yerler;
    for (qsizetype k = 0; k < n; ++k) {
        const QString id = QStringLiteral("a") + QString::number(k);
        // The same length goes to the assignment's card and to its placement, so each card is
        // matched and the clash messages are the only ones expected.
        ekle(o, deneAtamasi(id, ogretmenler, gruplar, {uzunluk}));
        yerler.append(yer(id, 0, 1, uzunluk, derslikler));
    }
    return {o, yerler};
}

} // namespace

// Each test builds its own data, so the tests can run in any order. A slot ending in _data
// supplies the rows for the slot of the same name, which Qt Test then runs once per row.
class TstDogrulayici : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ornekOkul()
    {
        const ProgramBelgesi b = veriBelgesi(QStringLiteral("ornek_okul.json"));
        const DogrulamaSonucu s = dogrulayici::dogrula(b.okul, b.yerlesimler);
        // The unplaced card is reported before the clash; this order holds throughout the tests.
        QCOMPARE(metinler(s), (QStringList{
            "yerlesmemis_kart: Türk Dili ve Edebiyatı: yerleşmeyen kart(lar) 1",
            "ogretmen_cakisma: Öğretmen İpek Şahin: Beden Eğitimi (9-B) Sal 5-6 ile Atölye (9-B) Sal 5-6",
        }));
        QCOMPARE(s.ozet.anahtarlar(), (QStringList{"toplam_saat", "yerlesen_saat", "ogretmen_bos_saat",
                                                   "ogretmen_bos_saati_olmayan", "ogretmen_gun_toplami",
                                                   "ogretmen_gunluk_en_cok", "sube_bos_saat", "ayni_gun_ikinci_kart"}));
        QList<qint64> degerler;
        for (const auto &[k, v] : s.ozet)
            degerler.append(v);
        // Values match the keys above by position. 13 hours in total and 12 placed differ by the
        // one-hour card reported as unplaced.
        QCOMPARE(degerler, (QList<qint64>{13, 12, 5, 2, 5, 4, 0, 0}));
        QVERIFY(!s.gecerli());
    }

    void bosYerlesimHerKartiYerlesmemisSayar()
    {
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {2, 2, 1}));
        ekle(o, deneAtamasi(QStringLiteral("a2"), {"t2"}, {}, {1}));
        // An assignment outside the programme: its three-hour card must appear neither in the
        // messages nor in the total.
        Atama disi = deneAtamasi(QStringLiteral("a3"), {"t2"}, {"g5"}, {3});
        disi.programDisi = true;
        ekle(o, disi);
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {});
        QCOMPARE(metinler(s), (QStringList{"yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2+2+1",
                                            "yerlesmemis_kart: Ders a2: yerleşmeyen kart(lar) 1"}));
        // 2+2+1 from a1 and 1 from a2 make 6; the 3 hours of a3 are not added.
        QCOMPARE(ozet(s, "toplam_saat"), 6);
        // This includes ogretmen_bos_saati_olmayan: a teacher with nothing placed is not counted
        // as a teacher without gaps.
        for (const auto &[k, v] : s.ozet)
            if (k != QStringLiteral("toplam_saat"))
                QCOMPARE(v, 0);
    }

    void yerlesimKapsamDisi_data()
    {
        // A rejected placement does not use up a card, so each row expects the two-hour card of a1
        // to be reported as unplaced as well.
        QTest::addColumn<Yerlesim>("yerlesim");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("bilinmeyen atama") << yer(QStringLiteral("x"), 0, 1)
                                          << QStringList{"bilinmeyen_atama: Yerleşimde bilinmeyen atama: x",
                                                         "yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2"};
        // A day outside the week has no name, so the message shows its number; a valid day with a
        // bad period still shows its name.
        QTest::newRow("gun 6") << yer(QStringLiteral("a1"), 6, 1, 2)
                               << QStringList{"izgara_disi: Izgara dışında: Ders a1 (10-C) gün 6 1-2",
                                              "yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2"};
        QTest::newRow("gun eksi") << yer(QStringLiteral("a1"), -1, 1, 2)
                                  << QStringList{"izgara_disi: Izgara dışında: Ders a1 (10-C) gün -1 1-2",
                                                 "yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2"};
        // ogle has six rows: period 7 is not on its grid.
        QTest::newRow("zil satiri yok") << yer(QStringLiteral("a1"), 0, 6, 2)
                                        << QStringList{"izgara_disi: Izgara dışında: Ders a1 (10-C) Pzt 6-7",
                                                       "yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2"};
        // With no last period to show, the message gives only the start period.
        QTest::newRow("uzunluk 0") << yer(QStringLiteral("a1"), 0, 1, 0)
                                   << QStringList{"izgara_disi: Izgara dışında: Ders a1 (10-C) Pzt 1",
                                                  "yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2"};
        // The last period is 1 + (max - 1), which is exactly the largest qint64. Adding the length
        // before subtracting 1 would overflow, and stepping through every period of such a length
        // would never finish in practice.
        QTest::newRow("dev uzunluk") << yer(QStringLiteral("a1"), 0, 1, std::numeric_limits<qint64>::max())
                                     << QStringList{"izgara_disi: Izgara dışında: Ders a1 (10-C) Pzt 1-9223372036854775807",
                                                    "yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2"};
        // Here the last period would be max + 1, which qint64 cannot hold, so the expected text
        // names only the start period.
        QTest::newRow("dev saat") << yer(QStringLiteral("a1"), 0, std::numeric_limits<qint64>::max(), 2)
                                  << QStringList{QStringLiteral("izgara_disi: Izgara dışında: Ders a1 (10-C) Pzt %1")
                                                     .arg(std::numeric_limits<qint64>::max()),
                                                 "yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2"};
    }
    void yerlesimKapsamDisi()
    {
        QFETCH(Yerlesim, yerlesim);
        QFETCH(QStringList, beklenen);
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g6"}, {2}));
        QCOMPARE(metinler(dogrulayici::dogrula(o, {yerlesim})), beklenen);
    }

    void kartlarCokluKumeOlarakEslesir()
    {
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {2, 2, 1}));
        // Cards are matched by length, each at most once. The placement of 2 uses one of the two
        // 2s and leaves 2+1; the placement of 3 fits no card and is reported as extra.
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {yer("a1", 0, 1, 2), yer("a1", 1, 1, 3)});
        QCOMPARE(metinler(s), (QStringList{"yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2+1",
                                            "fazla_kart: Ders a1: atamada olmayan kart(lar) 3"}));
        QCOMPARE(ozet(s, "toplam_saat"), 5);
        // Only the matched card counts as placed; the 3 hours of the extra card do not.
        QCOMPARE(ozet(s, "yerlesen_saat"), 2);
    }

    void programDisiKartSaymazAmaCakisir()
    {
        Okul o = deneOkulu();
        Atama disi = deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g5"}, {2});
        disi.programDisi = true;
        ekle(o, disi);
        ekle(o, deneAtamasi(QStringLiteral("a2"), {"t1"}, {"g1"}, {1}));
        // a1 has a card of 2 but is placed with length 1. Outside the programme this yields
        // neither an extra nor an unplaced card, yet its teacher is still busy, so the clash with
        // a2 must be reported.
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {yer("a1", 0, 1, 1), yer("a2", 0, 1)});
        QCOMPARE(metinler(s), (QStringList{"ogretmen_cakisma: Öğretmen Ali Kaya: Ders a1 (9-B) Pzt 1 ile Ders a2 (9-A) Pzt 1"}));
        QCOMPARE(ozet(s, "toplam_saat"), 1);
        QCOMPARE(ozet(s, "yerlesen_saat"), 1);
        QCOMPARE(ozet(s, "ogretmen_gunluk_en_cok"), 1);
    }

    void subeGrupCakismasi_data()
    {
        QTest::addColumn<QString>("grup1");
        QTest::addColumn<QString>("grup2");
        QTest::addColumn<bool>("cakisir");
        // g1 to g4 all belong to 9-A: g2 and g3 share a division, g4 is in another one, and g1 is
        // the whole class.
        QTest::newRow("ayni bolumun paralel gruplari") << "g2" << "g3" << false;
        QTest::newRow("butun sinif ile grup") << "g1" << "g2" << true;
        QTest::newRow("grup ile butun sinif") << "g3" << "g1" << true;
        QTest::newRow("farkli bolumler") << "g2" << "g4" << true;
        QTest::newRow("ayni grup") << "g2" << "g2" << true;
    }
    void subeGrupCakismasi()
    {
        QFETCH(QString, grup1);
        QFETCH(QString, grup2);
        QFETCH(bool, cakisir);
        Okul o = deneOkulu();
        // The teachers differ and no room is given, so only the class rule can produce a message.
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {grup1}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("a2"), {"t2"}, {grup2}, {1}));
        const QStringList beklenen = cakisir ? QStringList{"sube_cakisma: Şube 9-A: Ders a1 (9-A) Sal 2 ile Ders a2 (9-A) Sal 2"}
                                             : QStringList{};
        QCOMPARE(metinler(dogrulayici::dogrula(o, {yer("a1", 1, 2), yer("a2", 1, 2)})), beklenen);
    }

    void ogretmenOnceSonraDerslikBirKezCift()
    {
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {2}));
        // t1 is second in this list, so a shared teacher must be found at any position. The groups
        // are from different classes, which keeps class clashes out of the result.
        ekle(o, deneAtamasi(QStringLiteral("a2"), {"t2", "t1"}, {"g5"}, {2}));
        // Both periods of the double lessons overlap: still one violation per pair.
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {yer("a1", 2, 3, 2, {"r1"}), yer("a2", 2, 3, 2, {"r1"})});
        QCOMPARE(metinler(s), (QStringList{
            "ogretmen_cakisma: Öğretmen Ali Kaya: Ders a1 (9-A) Çar 3-4 ile Ders a2 (9-B) Çar 3-4",
            "derslik_cakisma: Derslik 101: Ders a1 (9-A) Çar 3-4 ile Ders a2 (9-B) Çar 3-4",
        }));
    }

    void cakismalarIlkSayildigiSirada()
    {
        Okul o = deneOkulu();
        for (const char *id : {"a1", "a2", "a3"})
            ekle(o, deneAtamasi(QString::fromLatin1(id), {"t1"}, {}, {1}));
        // Slices in list order: a1 Sal 1, a2 Pzt 1, a3 Sal 1, ... pairs (0,2) then (1,3).
        ekle(o, deneAtamasi(QStringLiteral("a4"), {"t1"}, {}, {1}));
        // Sorting by day would put the Pzt pair first. The expected order follows the placement
        // list instead, where the Sal pair starts at index 0 and the Pzt pair at index 1.
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {yer("a1", 1, 1), yer("a2", 0, 1), yer("a3", 1, 1), yer("a4", 0, 1)});
        QCOMPARE(metinler(s), (QStringList{
            "ogretmen_cakisma: Öğretmen Ali Kaya: Ders a1 Sal 1 ile Ders a3 Sal 1",
            "ogretmen_cakisma: Öğretmen Ali Kaya: Ders a2 Pzt 1 ile Ders a4 Pzt 1",
        }));
    }

    void saatCakismasiDakikaylaOlculur_data()
    {
        QTest::addColumn<qint64>("ogleSaati");
        QTest::addColumn<bool>("cakisir");
        // okul 3 is 10:10-10:50.
        QTest::newRow("ogle 2, 10:00-10:40, ortusur") << qint64(2) << true;
        // One lesson ends at minute 650 and the other starts at 650, so they only touch.
        QTest::newRow("ogle 3, 10:50'de baslar, deger") << qint64(3) << false;
        QTest::newRow("ogle 1, 09:10-09:50") << qint64(1) << false;
    }
    void saatCakismasiDakikaylaOlculur()
    {
        QFETCH(qint64, ogleSaati);
        QFETCH(bool, cakisir);
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("a2"), {"t1"}, {"g6"}, {1}));
        // The two classes use different bell sets, so period numbers cannot be compared: period 3
        // of one overlaps period 2 of the other, but not its period 3.
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {yer("a1", 0, 3), yer("a2", 0, ogleSaati)});
        QCOMPARE(s.ihlaller.size(), cakisir ? 1 : 0);
    }

    void bitisikSatirlarCakismaz()
    {
        Okul o = deneOkulu();
        // Gives the class a bell set without a break, where period 1 ends at the very minute
        // period 2 starts. A comparison with <= would turn every pair of consecutive lessons into
        // a clash.
        o.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"),
                                                    {DersSaati{1, 480, 520}, DersSaati{2, 520, 560}}));
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("a2"), {"t1"}, {"g5"}, {1}));
        QVERIFY(dogrulayici::dogrula(o, {yer("a1", 0, 1), yer("a2", 0, 2)}).gecerli());
    }

    void kendiSaatleriUstUste_data()
    {
        QTest::addColumn<QList<DersSaati>>("satirlar");
        QTest::addColumn<qint64>("uzunluk");
        QTest::addColumn<QStringList>("beklenen");
        const QString ikili = QStringLiteral("kendi_cakisma: Saatleri aynı zamana düşen kart: Ders a1 (9-A) Pzt 1-2");
        QTest::newRow("09:00-09:40 ve 09:10-09:50")
            << QList<DersSaati>{{1, 540, 580}, {2, 550, 590}} << qint64(2) << QStringList{ikili};
        QTest::newRow("biri bitince öteki başlar")
            << QList<DersSaati>{{1, 540, 580}, {2, 580, 620}} << qint64(2) << QStringList{};
        // Row 3 (570-600) overlaps both row 1 (540-580) and row 2 (590-630), and still one message
        // is expected.
        QTest::newRow("üçüncü saat ilkine biner")
            << QList<DersSaati>{{1, 540, 580}, {2, 590, 630}, {3, 570, 600}} << qint64(3)
            << QStringList{QStringLiteral("kendi_cakisma: Saatleri aynı zamana düşen kart: Ders a1 (9-A) Pzt 1-3")};
        // The bell rows overlap, but the card occupies only period 1, so the fault of the bell set
        // is not charged to it.
        QTest::newRow("tek saatlik kart") << QList<DersSaati>{{1, 540, 580}, {2, 550, 590}} << qint64(1)
                                          << QStringList{};
    }

    // Two periods of one card at one time by the clock are two lesson hours
    // taught in the time of one: no other placement takes part, yet it is
    // a fault of its own, told once however many of its periods overlap.
    void kendiSaatleriUstUste()
    {
        QFETCH(QList<DersSaati>, satirlar);
        QFETCH(qint64, uzunluk);
        QFETCH(QStringList, beklenen);
        Okul o = deneOkulu();
        o.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), satirlar));
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {uzunluk}));
        QCOMPARE(metinler(dogrulayici::dogrula(o, {yer("a1", 0, 1, uzunluk)})), beklenen);
    }

    void uygunluk()
    {
        Okul o = deneOkulu();
        // The cells are day and period, both as used in yer: t1 is closed on Pzt 1, open for
        // duties only on Pzt 3 and 4, and class 9-A is closed on Sal 5.
        o.ogretmenler.bul(QStringLiteral("t1"))->kapali = {Hucre{0, 1}};
        o.ogretmenler.bul(QStringLiteral("t1"))->yalnizGorev = {Hucre{0, 3}, Hucre{0, 4}};
        o.subeler.bul(QStringLiteral("s1"))->kapali = {Hucre{1, 5}};
        // "yok" is not a teacher of the school; it must not disturb the checks or add a message.
        // The last list allows only room r1.
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1", "yok"}, {"g1"}, {2, 2, 1}, {"r1"}));
        ekle(o, deneAtamasi(QStringLiteral("gorev"), {"t1"}, {}, {1}));
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {
            yer("a1", 0, 1, 2, {"r1"}),
            yer("a1", 0, 3, 2, {"r2", "r1"}),
            yer("a1", 1, 5, 1, {"r9"}),
            yer("gorev", 0, 4),
        });
        // Clashes come first, then the findings placement by placement. One blocked period is
        // enough to report a card, and two blocked periods, as in Pzt 3-4, still give one message.
        // The assignment gorev has no groups and may use Pzt 4, so it appears only in the clash. A
        // single room outside the options is enough, even when r1 is also used.
        QCOMPARE(metinler(s), (QStringList{
            "ogretmen_cakisma: Öğretmen Ali Kaya: Ders a1 (9-A) Pzt 3-4 ile Ders gorev Pzt 4",
            "ogretmen_kapali: Ali Kaya kapalı saatte: Ders a1 (9-A) Pzt 1-2",
            "ogretmen_derse_kapali: Ali Kaya derse kapalı saatte: Ders a1 (9-A) Pzt 3-4",
            "derslik_secenegi: Seçenek dışı derslik: Ders a1 (9-A) Pzt 3-4",
            "sube_kapali: 9-A kapalı saatte: Ders a1 (9-A) Sal 5",
            "derslik_secenegi: Seçenek dışı derslik: Ders a1 (9-A) Sal 5",
        }));
    }

    // A pile of cards in one cell clashes pair by pair: the first thousand
    // pairs are listed, the rest counted in one closing message.
    void yiginSinirlanir_data()
    {
        QTest::addColumn<QStringList>("ogretmenler");
        QTest::addColumn<QStringList>("gruplar");
        QTest::addColumn<QStringList>("derslikler");
        QTest::addColumn<qint64>("uzunluk");
        // Pairs are listed from the first card on, so a0 with a1 up to a1000 already fills the
        // 1000 places, and the last listed message names a1000.
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("sonListelenen");
        // Each row shares exactly one kind of key, a teacher, a room or a class, so messages of
        // only one kind appear.
        QTest::newRow("öğretmen") << QStringList{"t1"} << QStringList() << QStringList() << qint64(1)
                                  << "ogretmen_cakisma: Öğretmen Ali Kaya: Ders a0 Pzt 1 ile Ders a1 Pzt 1"
                                  << "ogretmen_cakisma: Öğretmen Ali Kaya: Ders a0 Pzt 1 ile Ders a1000 Pzt 1";
        QTest::newRow("derslik") << QStringList() << QStringList() << QStringList{"r1"} << qint64(1)
                                 << "derslik_cakisma: Derslik 101: Ders a0 Pzt 1 ile Ders a1 Pzt 1"
                                 << "derslik_cakisma: Derslik 101: Ders a0 Pzt 1 ile Ders a1000 Pzt 1";
        QTest::newRow("şube") << QStringList() << QStringList{"g1"} << QStringList() << qint64(1)
                              << "sube_cakisma: Şube 9-A: Ders a0 (9-A) Pzt 1 ile Ders a1 (9-A) Pzt 1"
                              << "sube_cakisma: Şube 9-A: Ders a0 (9-A) Pzt 1 ile Ders a1000 (9-A) Pzt 1";
        // Two periods overlapping two periods still make one pair.
        QTest::newRow("çift ders") << QStringList{"t1"} << QStringList() << QStringList() << qint64(2)
                                   << "ogretmen_cakisma: Öğretmen Ali Kaya: Ders a0 Pzt 1-2 ile Ders a1 Pzt 1-2"
                                   << "ogretmen_cakisma: Öğretmen Ali Kaya: Ders a0 Pzt 1-2 ile Ders a1000 Pzt 1-2";
    }

    void yiginSinirlanir()
    {
        QFETCH(QStringList, ogretmenler);
        QFETCH(QStringList, gruplar);
        QFETCH(QStringList, derslikler);
        QFETCH(qint64, uzunluk);
        QFETCH(QString, ilk);
        QFETCH(QString, sonListelenen);
        // 2,000 cards: 1,999,000 pairs, which listed one by one took
        // gigabytes; 6,000 ran out of memory.
        for (const qsizetype n : {qsizetype(2000), qsizetype(6000)}) {
            const auto [o, yerler] = yigin(n, ogretmenler, gruplar, derslikler, uzunluk);
            const QStringList l = metinler(dogrulayici::dogrula(o, yerler));
            // 1000 listed messages and one closing message.
            QCOMPARE(l.size(), 1001);
            QCOMPARE(l.first(), ilk);
            QCOMPARE(l[999], sonListelenen);
            // The kind is the text before the first colon of the expected message. For n = 2000
            // there are 2000 * 1999 / 2 = 1,999,000 pairs, so the closing message must say
            // 1,998,000.
            QCOMPARE(l.last(), fazlaMesaji(ilk.section(QLatin1Char(':'), 0, 0), n * (n - 1) / 2 - 1000));
        }
    }

    void yiginOzetleriTam()
    {
        const auto [o, yerler] = yigin(6000, {"t1"}, {"g1"}, {"r1"}, 1);
        const DogrulamaSonucu s = dogrulayici::dogrula(o, yerler);
        QCOMPARE(s.ihlaller.size(), 3 * 1001);
        // The limit applies to each kind separately: three times 1000 listed messages, then the
        // three closing ones. Each says 6000 * 5999 / 2 - 1000 = 17,996,000.
        QCOMPARE(metinler(s).mid(3000), (QStringList{fazlaMesaji("ogretmen_cakisma", 17996000),
                                                     fazlaMesaji("derslik_cakisma", 17996000),
                                                     fazlaMesaji("sube_cakisma", 17996000)}));
        // The limit cuts messages only; the summary figures still cover every card.
        QCOMPARE(ozet(s, "toplam_saat"), 6000);
        QCOMPARE(ozet(s, "yerlesen_saat"), 6000);
        // The 6000 cards fill a single period of the teacher's day, and that period is counted
        // once.
        QCOMPARE(ozet(s, "ogretmen_gunluk_en_cok"), 1);
        // A second card on a day is counted per assignment, and each assignment here has just one
        // card.
        QCOMPARE(ozet(s, "ayni_gun_ikinci_kart"), 0);
    }

    // Every kind of finding has the bound, not only clashes.
    void herTurSinirli_data()
    {
        QTest::addColumn<qsizetype>("adet");
        QTest::addColumn<QString>("son");
        // At exactly 1000 the last line is still an ordinary message. From 1001 on a closing
        // message follows, so the result never grows past 1001 lines.
        QTest::newRow("sınırda") << qsizetype(1000) << "bilinmeyen_atama: Yerleşimde bilinmeyen atama: x999";
        QTest::newRow("sınırın bir üstü") << qsizetype(1001) << fazlaMesaji("bilinmeyen_atama", 1);
        QTest::newRow("çok üstü") << qsizetype(30000) << fazlaMesaji("bilinmeyen_atama", 29000);
    }

    void herTurSinirli()
    {
        QFETCH(qsizetype, adet);
        QFETCH(QString, son);
        QList<Yerlesim> yerler;
        for (qsizetype k = 0; k < adet; ++k)
            yerler.append(yer(QStringLiteral("x") + QString::number(k), 0, 1));
        // The school has no assignments, so the unknown placements are the only source of
        // messages.
        const QStringList l = metinler(dogrulayici::dogrula(deneOkulu(), yerler));
        QCOMPARE(l.size(), std::min<qsizetype>(adet, 1001));
        QCOMPARE(l.last(), son);
    }

    // Clashes counted by class must be the pairs the rules define, in their
    // order: random schools with three bell sets (one with rows out of order
    // and overlapping each other), divisions, unknown teachers and rooms,
    // repeated ids and cards off the grid, some piled past the bound.
    void cakismalarTanimaUyar()
    {
        // The fixed seed makes a failing round repeat on the same standard library. Another
        // library may draw different schools, because the standard does not fix the algorithm of
        // uniform_int_distribution.
        std::mt19937_64 rastgele(20261215);
        // Returns a number from 0 to ust - 1, so ust must be at least 1.
        const auto sayi = [&](int ust) { return int(std::uniform_int_distribution<int>(0, ust - 1)(rastgele)); };
        // Draws up to enCok ids, possibly none. An id can be drawn twice, which tests that
        // repeated teachers, groups or rooms do not repeat a pair.
        const auto secim = [&](const QStringList &havuz, int enCok) {
            QStringList l;
            for (int k = sayi(enCok + 1); k > 0; --k)
                l.append(havuz[sayi(int(havuz.size()))]);
            return l;
        };
        int sinirliTur = 0;
        for (int tur = 0; tur < 200; ++tur) {
            Okul o = deneOkulu();
            // Row 4 (510-900) covers the other three, row 1 overlaps rows 2 and 3, and rows 2 and
            // 3 lie apart. A method relying on rows sorted by time or free of overlap would fail
            // here.
            o.zil.koy(QStringLiteral("tuhaf"), ZilTakimi(QStringLiteral("tuhaf"), QStringLiteral("Tuhaf"),
                                                        {{1, 600, 700}, {2, 550, 620}, {3, 640, 645}, {4, 510, 900}}));
            o.subeler.koy(QStringLiteral("s4"), Sube{.id = QStringLiteral("s4"), .ad = QStringLiteral("11-D"),
                                                     .zil = QStringLiteral("tuhaf")});
            // g7 and g8 share a division and may run side by side; g9 has division 0 and collides
            // with both.
            for (const auto &[id, bolum] : {std::pair{"g7", 1}, std::pair{"g8", 1}, std::pair{"g9", 0}})
                o.gruplar.koy(QString::fromUtf8(id), Grup{QString::fromUtf8(id), QStringLiteral("s4"), QStringLiteral("G"), bolum});
            const QStringList gruplar{"g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9"};
            const int atamaSayisi = 1 + sayi(12);
            for (int a = 0; a < atamaSayisi; ++a)
                ekle(o, deneAtamasi(QStringLiteral("a") + QString::number(a), secim({"t1", "t2", "tx"}, 2),
                                    secim(gruplar, 3), {1}));
            // Every fifth round is a pile: 150 to 249 placements on day 0, starting at period 1 or
            // 2. The other rounds spread at most 39 placements over the week.
            const bool yigin = tur % 5 == 0;
            const int yerSayisi = yigin ? 150 + sayi(100) : sayi(40);
            QList<Yerlesim> yerler;
            for (int k = 0; k < yerSayisi; ++k)
                yerler.append(yer(QStringLiteral("a") + QString::number(sayi(atamaSayisi + 1)),
                                  yigin ? 0 : sayi(7) - 1, yigin ? 1 + sayi(2) : sayi(9), sayi(5),
                                  secim({"r1", "r2", "rx"}, 2)));
            const QStringList beklenen = referansCakismalar(o, yerler);
            QCOMPARE(cakismaMetinleri(dogrulayici::dogrula(o, yerler)), beklenen);
            // Counts the rounds in which at least one kind went past the limit, recognised by the
            // wording of the closing message.
            sinirliTur += beklenen.filter(QStringLiteral(": Bu türden ")).isEmpty() ? 0 : 1;
        }
        // The piles must pass the bound now and then, or the cut goes untested.
        QVERIFY2(sinirliTur > 10, qPrintable(QString::number(sinirliTur)));
    }

    void gunSiniri()
    {
        Okul o = deneOkulu();
        o.ogretmenler.bul(QStringLiteral("t1"))->enCokGun = 3;
        o.ogretmenler.bul(QStringLiteral("t2"))->enCokGun = 4;
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1", "t2"}, {}, {1, 1, 1, 1}));
        // Both teachers work on four days. That breaks the limit of 3 for t1 but exactly meets the
        // limit of 4 for t2, so only t1 is reported.
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {yer("a1", 0, 1), yer("a1", 1, 1), yer("a1", 2, 1), yer("a1", 4, 1)});
        QCOMPARE(metinler(s), (QStringList{"ogretmen_gun_siniri: Ali Kaya: 4 gün > en çok 3 gün"}));
        QCOMPARE(ozet(s, "ogretmen_gun_toplami"), 8);
    }

    void boslukVeAyniGunKartlari()
    {
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {1, 1, 1, 1, 1, 1}));
        ekle(o, deneAtamasi(QStringLiteral("a2"), {"t2"}, {"g5"}, {1, 1}));
        ekle(o, deneAtamasi(QStringLiteral("gorev"), {"t2"}, {}, {1, 1}));
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {
            yer("a1", 0, 1), yer("a1", 0, 2), yer("a1", 0, 5),  // t1 and 9-A: 2 gaps, three cards on one day
            yer("a1", 1, 7), yer("a1", 1, 8), yer("a1", 2, 3),  // two more on Sal
            yer("a2", 3, 1), yer("a2", 3, 2),                    // t2: no gap, two cards on one day
            yer("gorev", 4, 1), yer("gorev", 4, 2),              // duties add no second card
        });
        QVERIFY(s.gecerli());
        // Only empty periods between two lessons of a day count. Pzt with 1, 2 and 5 has gaps at 3
        // and 4; the empty periods before Sal 7 or Çar 3 are not gaps.
        QCOMPARE(ozet(s, "ogretmen_bos_saat"), 2);
        QCOMPARE(ozet(s, "ogretmen_bos_saati_olmayan"), 1);
        // t1 works on three days and t2 on two; the duty day of t2 counts as a working day.
        QCOMPARE(ozet(s, "ogretmen_gun_toplami"), 5);
        QCOMPARE(ozet(s, "ogretmen_gunluk_en_cok"), 3);
        QCOMPARE(ozet(s, "sube_bos_saat"), 2);
        // Each card after the first of the same assignment on a day adds one: a1 gives 2 on Pzt
        // and 1 on Sal, a2 gives 1 on Per.
        QCOMPARE(ozet(s, "ayni_gun_ikinci_kart"), 2 + 1 + 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included here, after
// the class definition.
KAVROLA_TEST_GUISIZ(TstDogrulayici)
#include "tst_dogrulayici.moc"
