/*
 * Checks where a lesson card may be placed in a school timetable and which reason is given when a
 * cell is refused. Each test builds its own school from deneOkulu, adds assignments with ekle,
 * then passes a list of placements to the functions in duzenleme and compares the exact text or
 * index that comes back. Placement queries return a map from day and period to a verdict, which
 * the neden helper turns into one comparable string. Other tests cover the choice of a free room,
 * the search for a card to merge with, and the labels and intervals held by Doluluk.
 */
#include "ders_motoru/src/doluluk.h"
#include "ders_motoru/src/duzenleme.h"
#include "test_kaydi.h"
#include "yardimci_veri.h"

#include <QTest>

namespace {

// Folds three outcomes into one string: a cell absent from the map, a cell that accepts the card,
// and a refused cell with its reason. The two markers in angle brackets keep a missing cell from
// passing as a free one, and the reason text is read only when the cell is refused.
QString neden(const QHash<Hucre, YerDurumu> &yerler, qint64 gun, qint64 saat)
{
    const auto it = yerler.constFind(Hucre{gun, saat});
    if (it == yerler.cend())
        return QStringLiteral("<hücre yok>");
    return it->uygun ? QStringLiteral("<uygun>") : it->neden;
}

} // namespace

// Qt Test runs the private slots as separate tests; a slot whose name ends in _data feeds rows to
// the slot of the same name without that suffix. No members are shared, so the order of the slots
// does not matter.
class TstDoluluk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void haritaZilinHucreleriniTutar()
    {
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g6"}, {1}));
        const auto yerler = duzenleme::kartYerleri(o, {}, QStringLiteral("a1"), 1);
        // The map holds one entry per day and period of the bell set the card's group follows,
        // here 5 days of 6 periods, so period 7 has no key at all rather than a refusal.
        QCOMPARE(yerler.size(), 5 * 6);
        QVERIFY(!yerler.contains(Hucre{0, 7}));
        QCOMPARE(neden(yerler, 4, 6), QStringLiteral("<uygun>"));
        // An unknown assignment id yields an empty map, not a map of refused cells.
        QVERIFY(duzenleme::kartYerleri(o, {}, QStringLiteral("yok"), 1).isEmpty());
    }

    void gunBitiyorHerSeydenOnce()
    {
        Okul o = deneOkulu();
        // Closing periods 7 and 8 gives those starts two possible reasons, so the test can show
        // that the end of the day is reported first.
        o.subeler.bul(QStringLiteral("s1"))->kapali = {Hucre{0, 7}, Hucre{0, 8}};
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {3}));
        const auto yerler = duzenleme::kartYerleri(o, {}, QStringLiteral("a1"), 3);
        // The day has 8 periods. A card of 3 starting at 7 would need period 9, so it runs past
        // the end; starting at 6 it needs 6, 7 and 8, which fits, and the closed period 7 becomes
        // the reason.
        QCOMPARE(neden(yerler, 0, 7), QStringLiteral("Gün bu saatten önce bitiyor."));
        QCOMPARE(neden(yerler, 0, 8), QStringLiteral("Gün bu saatten önce bitiyor."));
        QCOMPARE(neden(yerler, 0, 6), QStringLiteral("9-A 7. saatte okulda değil."));
        QCOMPARE(neden(yerler, 1, 6), QStringLiteral("<uygun>"));
    }

    void kapaliHucreler_data()
    {
        QTest::addColumn<QStringList>("gruplar");
        QTest::addColumn<qint64>("uzunluk");
        QTest::addColumn<QString>("beklenen");
        // 9-A is closed at (0, 4); Ali Kaya is closed at (0, 3) and (0, 4)
        // and takes only duties at (0, 1).
        QTest::newRow("sube ogretmenden once") << QStringList{"g1"} << qint64(1) << "9-A 4. saatte okulda değil.";
        // The card covers periods 3 and 4. At 3 only the teacher is closed, at 4 the section is
        // closed too; the answer names period 3, so periods are walked in order and the section
        // comes before the teacher only within the same period.
        QTest::newRow("ilk saat karar verir") << QStringList{"g1"} << qint64(2) << "Ali Kaya 3. saatte uygun değil.";
        // An assignment without groups has no section to check, yet the teacher's closed hours
        // still refuse it.
        QTest::newRow("gorev kapali saatte") << QStringList{} << qint64(1) << "Ali Kaya 4. saatte uygun değil.";
    }
    void kapaliHucreler()
    {
        QFETCH(QStringList, gruplar);
        QFETCH(qint64, uzunluk);
        QFETCH(QString, beklenen);
        Okul o = deneOkulu();
        o.subeler.bul(QStringLiteral("s1"))->kapali = {Hucre{0, 4}};
        o.ogretmenler.bul(QStringLiteral("t1"))->kapali = {Hucre{0, 3}, Hucre{0, 4}};
        // The unknown teacher id comes first in the list and must be passed over, leaving Ali Kaya
        // to supply the reason.
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"yok", "t1"}, gruplar, {uzunluk}));
        const auto yerler = duzenleme::kartYerleri(o, {}, QStringLiteral("a1"), uzunluk);
        // The start is derived so that the card always ends at period 4: length 1 starts at 4,
        // length 2 starts at 3.
        QCOMPARE(neden(yerler, 0, 5 - uzunluk), beklenen);
    }

    void yalnizGorevSaatleri()
    {
        Okul o = deneOkulu();
        // A duty-only hour refuses an assignment that has groups and accepts one that has none;
        // the two queries below differ only in that.
        o.ogretmenler.bul(QStringLiteral("t1"))->yalnizGorev = {Hucre{2, 2}};
        ekle(o, deneAtamasi(QStringLiteral("ders"), {"t1"}, {"g5"}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("gorev"), {"t1"}, {}, {1}));
        QCOMPARE(neden(duzenleme::kartYerleri(o, {}, QStringLiteral("ders"), 1), 2, 2),
                 QStringLiteral("Ali Kaya 2. saatte derse kapalı (görev günü)."));
        QCOMPARE(neden(duzenleme::kartYerleri(o, {}, QStringLiteral("gorev"), 1), 2, 2), QStringLiteral("<uygun>"));
    }

    void ogretmenBaskaDersteVeKaldirilanKartEngellemez()
    {
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1", "g5"}, {2}));
        ekle(o, deneAtamasi(QStringLiteral("gorev"), {"t1"}, {}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("yeni"), {"t1"}, {"g6"}, {1}));
        const QList<Yerlesim> yerlesimler{yer("a1", 0, 3, 2), yer("gorev", 1, 1)};

        // The last argument is the index in yerlesimler of the card being held. Its own interval
        // is left out, so the card can go back to the cell it came from; the same query without
        // the index is blocked by that very card.
        const auto tutulan = duzenleme::kartYerleri(o, yerlesimler, QStringLiteral("a1"), 2, 0);
        QCOMPARE(neden(tutulan, 0, 3), QStringLiteral("<uygun>"));
        const auto baska = duzenleme::kartYerleri(o, yerlesimler, QStringLiteral("a1"), 2);
        QCOMPARE(neden(baska, 0, 3), QStringLiteral("Ali Kaya o saatte 9-A, 9-B a1 dersinde."));
        // A card of 2 starting at 2 covers periods 2 and 3 and meets the one placed at 3 and 4.
        // Starting at 1 it ends with period 2 and stays clear.
        QCOMPARE(neden(baska, 0, 2), QStringLiteral("Ali Kaya o saatte 9-A, 9-B a1 dersinde."));
        QCOMPARE(neden(baska, 0, 1), QStringLiteral("<uygun>"));
        // The blocking duty has no groups, so the reason carries its name with no section in
        // front.
        QCOMPARE(neden(baska, 1, 1), QStringLiteral("Ali Kaya o saatte gorev dersinde."));

        // Clock time decides across bell sets: a1 holds 10:10-11:40; ogle 2
        // (10:00-10:40) and ogle 3 (10:50-11:30) overlap it, ogle 4 starts
        // at 11:40 and only touches it.
        const auto ogle = duzenleme::kartYerleri(o, yerlesimler, QStringLiteral("yeni"), 1);
        QCOMPARE(neden(ogle, 0, 1), QStringLiteral("<uygun>"));
        QCOMPARE(neden(ogle, 0, 2), QStringLiteral("Ali Kaya o saatte 9-A, 9-B a1 dersinde."));
        QCOMPARE(neden(ogle, 0, 3), QStringLiteral("Ali Kaya o saatte 9-A, 9-B a1 dersinde."));
        QCOMPARE(neden(ogle, 0, 4), QStringLiteral("<uygun>"));
    }

    void ciftKartAradakiTeneffusuKapsar()
    {
        Okul o = deneOkulu();
        // A section whose only period lies in okul's break between periods 2 and 3.
        o.zil.koy(QStringLiteral("ara"), ZilTakimi(QStringLiteral("ara"), QStringLiteral("Ara"), {DersSaati{1, 600, 610}}));
        o.subeler.koy(QStringLiteral("s4"), Sube{.id = QStringLiteral("s4"), .ad = QStringLiteral("Kurs"), .zil = QStringLiteral("ara")});
        o.gruplar.koy(QStringLiteral("g7"), Grup{QStringLiteral("g7"), QStringLiteral("s4"), QStringLiteral("Kurs"), 0});
        ekle(o, deneAtamasi(QStringLiteral("kurs"), {"t1"}, {"g7"}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {2, 1}));
        const QList<Yerlesim> yerlesimler{yer("kurs", 0, 1)};
        // The double is busy from the start of period 2 to the end of period 3, including the
        // break, so the lesson at 600-610 minutes (10:00-10:10) clashes. A single in either period
        // only touches that lesson and is accepted.
        QCOMPARE(neden(duzenleme::kartYerleri(o, yerlesimler, QStringLiteral("a1"), 2), 0, 2),
                 QStringLiteral("Ali Kaya o saatte Kurs kurs dersinde."));
        const auto tekli = duzenleme::kartYerleri(o, yerlesimler, QStringLiteral("a1"), 1);
        QCOMPARE(neden(tekli, 0, 2), QStringLiteral("<uygun>"));
        QCOMPARE(neden(tekli, 0, 3), QStringLiteral("<uygun>"));
    }

    void subeGruplari_data()
    {
        QTest::addColumn<QString>("tutulan");
        QTest::addColumn<QString>("yerlesik");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("ayni bolum") << "g2" << "g3" << "<uygun>";
        // The whole-class group clashes with a part of the same class whichever of the two is
        // already placed; this row and the next swap the roles. Parts of the same division may run
        // side by side, parts of different divisions may not.
        QTest::newRow("butun sinif yerlesik") << "g2" << "g1" << "9-A o saatte dolu dersinde.";
        QTest::newRow("butun sinif tutulan") << "g1" << "g3" << "9-A o saatte dolu dersinde.";
        QTest::newRow("farkli bolum") << "g2" << "g4" << "9-A o saatte dolu dersinde.";
        QTest::newRow("baska sube") << "g2" << "g5" << "<uygun>";
    }
    void subeGruplari()
    {
        QFETCH(QString, tutulan);
        QFETCH(QString, yerlesik);
        QFETCH(QString, beklenen);
        Okul o = deneOkulu();
        // The two assignments have different teachers, so only the section's groups can cause a
        // refusal.
        ekle(o, deneAtamasi(QStringLiteral("dolu"), {"t2"}, {yerlesik}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {tutulan}, {1}));
        QCOMPARE(neden(duzenleme::kartYerleri(o, {yer("dolu", 3, 5)}, QStringLiteral("a1"), 1), 3, 5), beklenen);
    }

    void derslikSecenekleri_data()
    {
        QTest::addColumn<QStringList>("secenekler");
        QTest::addColumn<QString>("beklenen");
        // At most three room names are listed, in the order of the options, and an ellipsis marks
        // that there are more.
        QTest::newRow("dort") << QStringList{"r1", "r2", "r3", "r4"} << "Boş derslik yok (101, 102, 103… dolu).";
        QTest::newRow("uc") << QStringList{"r1", "r2", "r3"} << "Boş derslik yok (101, 102, 103 dolu).";
        // A room id with no record is shown as the id itself, so the message still names
        // something.
        QTest::newRow("bilinmeyen oda adi yerine kimlik") << QStringList{"r9", "r1"} << "Boş derslik yok (r9, 101 dolu).";
        QTest::newRow("secenek yok") << QStringList{} << "<uygun>";
    }
    void derslikSecenekleri()
    {
        QFETCH(QStringList, secenekler);
        QFETCH(QString, beklenen);
        Okul o = deneOkulu();
        // The occupying assignment has no teacher and no groups, which leaves the rooms as the
        // only thing it can block.
        ekle(o, deneAtamasi(QStringLiteral("dolu"), {}, {}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {1}, secenekler));
        const QList<Yerlesim> yerlesimler{yer("dolu", 1, 1, 1, {"r1", "r2", "r3", "r4", "r9"})};
        QCOMPARE(neden(duzenleme::kartYerleri(o, yerlesimler, QStringLiteral("a1"), 1), 1, 1), beklenen);
        QCOMPARE(neden(duzenleme::kartYerleri(o, yerlesimler, QStringLiteral("a1"), 1), 1, 2), QStringLiteral("<uygun>"));
    }

    void bosDerslik()
    {
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("dolu"), {}, {}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {2}, {"r1", "r2"}));
        ekle(o, deneAtamasi(QStringLiteral("odasiz"), {"t1"}, {"g1"}, {1}));
        const QList<Yerlesim> yerlesimler{yer("dolu", 0, 2, 1, {"r1"}), yer("dolu", 0, 3, 1, {"r2"})};
        using duzenleme::bosDerslik;
        // The card covers periods 1 and 2; r1 is taken at 2, so the second option is chosen.
        QCOMPARE(bosDerslik(o, yerlesimler, QStringLiteral("a1"), 0, 1, 2), QStringList{"r2"});
        // Over periods 2 and 3 both rooms are taken at some point, and the first option is
        // returned instead of an empty list. A result here therefore does not prove that the room
        // is free.
        QCOMPARE(bosDerslik(o, yerlesimler, QStringLiteral("a1"), 0, 2, 2), QStringList{"r1"});
        QCOMPARE(bosDerslik(o, yerlesimler, QStringLiteral("a1"), 0, 2, 2, 0), QStringList{"r1"});
        // Leaving out placement 1 frees r2 only; r1 is still held at period 2 by placement 0.
        QCOMPARE(bosDerslik(o, yerlesimler, QStringLiteral("a1"), 0, 1, 2, 1), QStringList{"r2"});
        QCOMPARE(bosDerslik(o, yerlesimler, QStringLiteral("a1"), 0, 2, 1, 0), QStringList{"r1"});
        // Period 9 does not exist, yet a start at 8 with length 2 still gets the first option.
        QCOMPARE(bosDerslik(o, yerlesimler, QStringLiteral("a1"), 0, 8, 2), QStringList{"r1"});
        QCOMPARE(bosDerslik(o, yerlesimler, QStringLiteral("a1"), 1, 2, 1), QStringList{"r1"});
        // Only an assignment without room options gives an empty list here.
        QVERIFY(bosDerslik(o, yerlesimler, QStringLiteral("odasiz"), 0, 1, 1).isEmpty());
    }

    void birlesecekKart()
    {
        ProgramBelgesi b;
        b.okul = deneOkulu();
        ekle(b.okul, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {2, 1, 1}));
        ekle(b.okul, deneAtamasi(QStringLiteral("a2"), {"t1"}, {"g1"}, {1}));
        Yerlesim kilitli = yer("a1", 0, 5, 1, {"r2"});
        kilitli.kilitli = true;
        // The order matters because results are indexes into this list. The a2 card at the same
        // cell as the locked a1 card comes first, so a search that ignored the assignment would
        // return 0.
        b.yerlesimler = {yer("a2", 0, 5), yer("a1", 0, 1, 1), kilitli, yer("a1", 0, 3, 2, {"r1"}), yer("a1", 1, 5)};
        // Card 3 covers periods 3 and 4, and card 2 starts at 5, so they are neighbours; the
        // search works in both directions, and neither the lock nor the differing rooms hide the
        // partner.
        QCOMPARE(duzenleme::birlesecekKart(b, 3), std::optional<qsizetype>(2));
        QCOMPARE(duzenleme::birlesecekKart(b, 2), std::optional<qsizetype>(3));
        // Card 1 ends at period 1 and the next a1 card starts at 3, so the gap rules out a merge.
        // Card 4 is alone on its day, and index 9 lies outside the list.
        QCOMPARE(duzenleme::birlesecekKart(b, 1), std::nullopt);
        QCOMPARE(duzenleme::birlesecekKart(b, 4), std::nullopt);
        QCOMPARE(duzenleme::birlesecekKart(b, 9), std::nullopt);
    }

    void ustUsteSaatler_data()
    {
        QTest::addColumn<QList<DersSaati>>("satirlar");
        QTest::addColumn<qint64>("uzunluk");
        QTest::addColumn<qint64>("saat");
        QTest::addColumn<QString>("beklenen");
        // Period 1 runs 09:00-09:40 and period 2 09:10-09:50, as two bell
        // schedules held in one set give them; period 3 follows at 10:00.
        const QList<DersSaati> iki{{1, 540, 580}, {2, 550, 590}, {3, 600, 640}, {4, 650, 690}};
        QTest::newRow("çift ders üst üste iki saatte") << iki << qint64(2) << qint64(1)
                                                       << QStringLiteral("1. ve 2. saat aynı zamana düşüyor.");
        QTest::newRow("üçlü ders de") << iki << qint64(3) << qint64(1)
                                      << QStringLiteral("1. ve 2. saat aynı zamana düşüyor.");
        QTest::newRow("ardışık saatler") << iki << qint64(2) << qint64(2) << QStringLiteral("<uygun>");
        QTest::newRow("tek saat") << iki << qint64(1) << qint64(1) << QStringLiteral("<uygun>");
        // Periods 1 and 2 are apart, but period 3 starts at 570, before period 1 ends at 580.
        // Comparing only neighbours would miss that pair and report 2 and 3 instead, which overlap
        // between 590 and 600.
        QTest::newRow("üçüncü saat ilkine biner")
            << QList<DersSaati>{{1, 540, 580}, {2, 590, 630}, {3, 570, 600}} << qint64(3) << qint64(1)
            << QStringLiteral("1. ve 3. saat aynı zamana düşüyor.");
    }

    // A card teaches its periods one after another: a start whose periods
    // share clock time is offered neither by the grid nor by the solver.
    void ustUsteSaatler()
    {
        QFETCH(QList<DersSaati>, satirlar);
        QFETCH(qint64, uzunluk);
        QFETCH(qint64, saat);
        QFETCH(QString, beklenen);
        Okul o = deneOkulu();
        // Storing a set under the id okul puts these rows in place of the ones the section used,
        // so the query sees the overlapping times.
        o.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), satirlar));
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {uzunluk}));
        QCOMPARE(neden(duzenleme::kartYerleri(o, {}, QStringLiteral("a1"), uzunluk), 0, saat), beklenen);
    }

    // Two singles in rows that share clock time are no double: the merge
    // looks past them to a twin that keeps its periods apart, and without
    // one there is nothing to merge.
    void ustUsteSaatlerBirlesmez()
    {
        ProgramBelgesi b;
        b.okul = deneOkulu();
        b.okul.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"),
                                                         {{1, 540, 580}, {2, 550, 590}, {3, 600, 640}}));
        ekle(b.okul, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {1, 1, 1}));
        b.yerlesimler = {yer("a1", 0, 1), yer("a1", 0, 2), yer("a1", 0, 3)};
        QCOMPARE(duzenleme::birlesecekKart(b, 0), std::nullopt);
        // Card 1 has neighbours on both sides. Period 1 ends at 580, after period 2 starts at 550,
        // so that one is skipped; period 3 starts at 600, after 590, and is the match.
        QCOMPARE(duzenleme::birlesecekKart(b, 1), std::optional<qsizetype>(2));

        b.yerlesimler.removeLast();
        // The copy is taken after the last card is removed, so the comparison shows that a refused
        // merge leaves the document untouched.
        const ProgramBelgesi once = b;
        QCOMPARE(duzenleme::kartlariBirlestir(b, 1), std::nullopt);
        QVERIFY(b == once);
    }

    void dolulukEtiketleri()
    {
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g5", "g1", "g2"}, {1}));
        Atama kisasiz = deneAtamasi(QStringLiteral("a2"), {"t1"}, {}, {1});
        kisasiz.kisa.clear();
        ekle(o, kisasiz);
        const QList<Yerlesim> yerlesimler{yer("a1", 0, 1), yer("a2", 0, 2)};
        const Doluluk d(o, yerlesimler);
        // Sections appear in the order of the groups and once each: g1 and g2 both belong to 9-A,
        // which is listed a single time.
        QCOMPARE(d.subeler(0), QStringLiteral("9-B, 9-A"));
        QCOMPARE(d.dersAdi(0), QStringLiteral("a1"));
        QCOMPARE(d.subeler(1), QString());
        // With the short name cleared, the label falls back to the full lesson name.
        QCOMPARE(d.dersAdi(1), QStringLiteral("Ders a2"));
        QCOMPARE(d.ogretmenAraliklari.value(QStringLiteral("t1")).size(), 2);
        // Intervals are kept per group, not per section: the single a1 placement adds one for g1
        // and one for g2, while a2 has no groups and adds none.
        QCOMPARE(d.subeAraliklari.value(QStringLiteral("s1")).size(), 2);
    }
};

KAVROLA_TEST_GUISIZ(TstDoluluk)
#include "tst_doluluk.moc"
