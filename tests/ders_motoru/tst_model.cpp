/*
 * Checks the document model on its own, with small values built in code. The tests follow an
 * assignment through its groups to sections and on to a bell set, then cover the period arithmetic
 * of bell sets and placements, and last the insertion-ordered map that holds the school's tables.
 * They share no state: each slot makes its own objects, and the school used by the lookup tests is
 * made afresh by one factory on top of kucukBelge. Order matters throughout, because the first
 * bell set and the first group reached decide the answers.
 */
#include "ders_motoru/src/model.h"
#include "test_kaydi.h"
#include "yardimci_veri.h"

#include <QTest>

class TstModel : public QObject
{
    Q_OBJECT

private:
    // Two bell sets; sections s1 (okul) and s2 (ogle); groups g1, g2 in s1 and g3 in s2.
    static Okul ikiZilliOkul()
    {
        // The bell set "okul" is already in the map here, so "ogle" lands second. The fallback
        // cases below count on "okul" being first.
        Okul o = kucukBelge().okul;
        o.zil.koy(QStringLiteral("ogle"), ZilTakimi(QStringLiteral("ogle"), QStringLiteral("Öğle"),
                                                    {DersSaati{1, 780, 820}}));
        o.subeler.koy(QStringLiteral("s1"), Sube{.id = QStringLiteral("s1"), .ad = QStringLiteral("9-A"),
                                                 .zil = QStringLiteral("okul")});
        o.subeler.koy(QStringLiteral("s2"), Sube{.id = QStringLiteral("s2"), .ad = QStringLiteral("9-B"),
                                                 .zil = QStringLiteral("ogle")});
        o.gruplar.koy(QStringLiteral("g1"), Grup{QStringLiteral("g1"), QStringLiteral("s1"), QStringLiteral("Bütün"), 0});
        o.gruplar.koy(QStringLiteral("g2"), Grup{QStringLiteral("g2"), QStringLiteral("s1"), QStringLiteral("Grup 1"), 1});
        o.gruplar.koy(QStringLiteral("g3"), Grup{QStringLiteral("g3"), QStringLiteral("s2"), QStringLiteral("Bütün"), 0});
        return o;
    }

private Q_SLOTS:
    void zilTakimiIlkUlasilanSubeden_data()
    {
        // The groups given to the assignment, and the id of the bell set it must then get.
        QTest::addColumn<QStringList>("gruplar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("gorev ilk zili alir") << QStringList{} << "okul";
        QTest::newRow("ogle subesi") << QStringList{"g3"} << "ogle";
        // "yok" is in no table; the search has to go on to g3, then s2, then "ogle", rather than
        // stop at the unknown id.
        QTest::newRow("bilinmeyen grup atlanir") << QStringList{"yok", "g3"} << "ogle";
        // g1 leads to "okul" and g3 to "ogle"; the earlier group in the assignment's list decides.
        QTest::newRow("ilk sube kazanir") << QStringList{"g1", "g3"} << "okul";
        // With no known group left, the answer is the same as for an empty list.
        QTest::newRow("hic grup bulunmaz") << QStringList{"yok"} << "okul";
    }
    void zilTakimiIlkUlasilanSubeden()
    {
        QFETCH(QStringList, gruplar);
        QFETCH(QString, beklenen);
        const Okul o = ikiZilliOkul();
        Atama a;
        a.gruplar = gruplar;
        QCOMPARE(o.zilTakimi(a).id, beklenen);
    }

    void gorevSubelerinKullanmadigiIlkZiliAlir()
    {
        Okul o = ikiZilliOkul();
        // Putting s1 again replaces it, so both sections now ring by "ogle" and no section uses
        // "okul".
        o.subeler.koy(QStringLiteral("s1"), Sube{.id = QStringLiteral("s1"), .ad = QStringLiteral("9-A"),
                                                 .zil = QStringLiteral("ogle")});
        QCOMPARE(o.zilTakimi(Atama()).id, QStringLiteral("okul"));
    }

    void zilTakimiKirikBaglantidaBosTakim()
    {
        Okul o = ikiZilliOkul();
        // The group and the section exist but the bell set does not: the result is an empty set,
        // not the first set of the school.
        o.subeler.koy(QStringLiteral("s1"), Sube{.id = QStringLiteral("s1"), .ad = QStringLiteral("9-A"),
                                                 .zil = QStringLiteral("yok")});
        Atama a;
        a.gruplar = {QStringLiteral("g1")};
        QVERIFY(o.zilTakimi(a).saatler.empty());
        QCOMPARE(Okul().zilTakimi(Atama()).enSonSira(), 0);
    }

    void subeIdleriHerSubeyiBirKez()
    {
        const Okul o = ikiZilliOkul();
        Atama a;
        // g2 and g1 both lead to s1, so three groups give two ids.
        a.gruplar = {QStringLiteral("g2"), QStringLiteral("g3"), QStringLiteral("g1")};
        QCOMPARE(o.subeIdleri(a), (QStringList{"s1", "s2"}));
        QVERIFY(o.subeIdleri(Atama()).isEmpty());
    }

    void enSonSiraEnBuyukNumara()
    {
        // Neither the last row (3) nor the number of rows (4) is the answer, only the largest
        // number, 5.
        const ZilTakimi z(QStringLiteral("z"), QStringLiteral("Z"),
                          {DersSaati{1, 0, 10}, DersSaati{5, 40, 50}, DersSaati{2, 10, 20}, DersSaati{3, 20, 30}});
        QCOMPARE(z.enSonSira(), 5);
        QCOMPARE(ZilTakimi().enSonSira(), 0);
    }

    void zilTakimiAyniSirayiYerindeDegistirir()
    {
        // Row 2 comes twice: the later times win (start 100), at the place the first one took.
        const ZilTakimi z(QStringLiteral("z"), QStringLiteral("Z"),
                          {DersSaati{2, 10, 20}, DersSaati{1, 0, 10}, DersSaati{2, 100, 120}});
        QCOMPARE(z.saatler.anahtarlar(), (QList<qint64>{2, 1}));
        QCOMPARE(z.saatler.bul(2)->baslangic, 100);
    }

    void yerlesimSaatleri_data()
    {
        QTest::addColumn<qint64>("saat");
        QTest::addColumn<qint64>("uzunluk");
        QTest::addColumn<QList<qint64>>("beklenen");
        // Start 3 with length 2 covers periods 3 and 4; a length of zero or less covers none.
        QTest::newRow("ikili") << qint64(3) << qint64(2) << QList<qint64>{3, 4};
        QTest::newRow("tekli") << qint64(14) << qint64(1) << QList<qint64>{14};
        QTest::newRow("sifir") << qint64(3) << qint64(0) << QList<qint64>{};
        QTest::newRow("eksi") << qint64(3) << qint64(-2) << QList<qint64>{};
    }
    void yerlesimSaatleri()
    {
        QFETCH(qint64, saat);
        QFETCH(qint64, uzunluk);
        QFETCH(QList<qint64>, beklenen);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((Yerlesim{QStringLiteral("a"), 0, saat, uzunluk, {}, false}.saatler()), beklenen);
    }

    void hucreKumesiAyniHucreyiBirKezTutar()
    {
        // Membership goes by the pair: day 1 and period 1 both occur here, yet {1, 1} is not in
        // the set.
        HucreKumesi k{Hucre{1, 2}, Hucre{1, 2}, Hucre{2, 1}};
        QCOMPARE(k.size(), 2);
        QVERIFY(k.contains(Hucre{2, 1}));
        QVERIFY(!k.contains(Hucre{1, 1}));
    }

    void atamaHaftalikSaatVeGorev()
    {
        Atama a;
        QCOMPARE(a.haftalikSaat(), 0);
        QVERIFY(a.gorev());
        a.kartlar = {2, 2, 1};
        a.gruplar = {QStringLiteral("g1")};
        QCOMPARE(a.haftalikSaat(), 5);
        QVERIFY(!a.gorev());
    }

    void siraliHaritaSirayiKorur()
    {
        SiraliHarita<QString, int> h;
        h.koy(QStringLiteral("c"), 1);
        h.koy(QStringLiteral("a"), 2);
        h.koy(QStringLiteral("b"), 3);
        // A known key gets the new value and keeps its place, so "a" stays second.
        h.koy(QStringLiteral("a"), 4);
        QCOMPARE(h.anahtarlar(), (QStringList{"c", "a", "b"}));
        QCOMPARE(*h.bul(QStringLiteral("a")), 4);
        QVERIFY(h.sil(QStringLiteral("c")));
        QVERIFY(!h.sil(QStringLiteral("c")));
        QCOMPARE(h.anahtarlar(), (QStringList{"a", "b"}));
        // Removing "c" moves "b" from place 2 to 1, and lookup by key must follow the shift.
        QCOMPARE(h.sira(QStringLiteral("b")), 1);
        QCOMPARE(*h.bul(QStringLiteral("b")), 3);
        // A key put back after removal goes to the end, not to its old place.
        h.koy(QStringLiteral("c"), 5);
        QCOMPARE(h.anahtarlar(), (QStringList{"a", "b", "c"}));
        QCOMPARE(*h.ilk(), 4);
    }

    void siraliHaritaAnahtariDegerinIcindeOlabilir()
    {
        SiraliHarita<QString, Ders> h;
        Ders d{QStringLiteral("d1"), QStringLiteral("Matematik"), QString()};
        // The key is a member of the value being moved, so the map must have its own copy before
        // the move empties it.
        h.koy(d.id, std::move(d));
        QCOMPARE(h.anahtarlar(), QStringList{"d1"});
        // Each value passed is a reference into the map that is growing, so an insert must not
        // lose it when storage moves.
        for (int i = 0; i < 100; ++i)
            h.koy(h.anahtar(0) + QString::number(i), *h.bul(h.anahtar(0)));
        // The key is a reference into the map too. Entry 50 is "d149", and it is replaced under
        // that key although the new value's id is "x"; the size stays 101.
        h.koy(h.anahtar(50), Ders{QStringLiteral("x"), QStringLiteral("Yeni"), QString()});
        QCOMPARE(h.size(), 101);
        QCOMPARE(h.deger(50).ad, QStringLiteral("Yeni"));
        QCOMPARE(h.bul(QStringLiteral("d10"))->ad, QStringLiteral("Matematik"));
    }
};

KAVROLA_TEST_GUISIZ(TstModel)
#include "tst_model.moc"
