/*
 * Checks the functions that edit a timetable document in place: creating it, adding and deleting
 * records, splitting and merging cards, and reading or writing a card distribution as text. A
 * typical test builds a document from the sample JSON or from deneOkulu, copies what must not
 * change, makes an edit and compares. Two lists have to stay in step: the card lengths stored in
 * an assignment and the placements that use them. A refused edit must leave the document equal to
 * the copy taken before it.
 */
#include "ders_motoru/src/duzenleme.h"
#include "ders_motoru/src/hatalar.h"
#include "test_kaydi.h"
#include "yardimci_veri.h"

#include <QSet>
#include <QTest>

namespace {

// Reads the sample afresh on each call, so a test can edit its document without affecting the
// next. The expected lists below rest on its seven placements, in the order a1, a1, a1, a2, a3,
// a4, a5; a6 has none.
ProgramBelgesi ornek()
{
    return veriBelgesi(QStringLiteral("ornek_okul.json"));
}

// Keeps list order and repeated ids, so a comparison shows both which placements were dropped and
// that the rest kept their order.
QStringList atamaIdleri(const QList<Yerlesim> &yerlesimler)
{
    QStringList l;
    for (const Yerlesim &y : yerlesimler)
        l.append(y.atama);
    return l;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, and QFETCH
// picks the columns by name. A failed QCOMPARE or QVERIFY returns from the function at once, so
// later checks may rely on earlier ones.
class TstDuzenleme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bosProgram()
    {
        const QList<DersSaati> satirlar{DersSaati{1, 510, 550}, DersSaati{2, 560, 600}};
        const ProgramBelgesi b = duzenleme::bosProgram(satirlar);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping and would split the macro arguments at the commas.
        QCOMPARE(b.okul.gunler, (QStringList{"Pzt", "Sal", "Çar", "Per", "Cum"}));
        QCOMPARE(b.okul.zil.anahtarlar(), QStringList{"okul"});
        QCOMPARE(b.okul.zil.ilk()->ad, QStringLiteral("Okul"));
        QCOMPARE(b.okul.zil.ilk()->saatler.size(), 2);
        // bul looks up by period number and not by position: number 2 is the row at index 1.
        QCOMPARE(*b.okul.zil.ilk()->saatler.bul(2), satirlar[1]);
        QVERIFY(b.okul.dersler.empty() && b.okul.ogretmenler.empty() && b.okul.subeler.empty()
                && b.okul.gruplar.empty() && b.okul.binalar.empty() && b.okul.derslikler.empty()
                && b.okul.atamalar.empty() && b.yerlesimler.isEmpty());
        // An empty timetable is a valid document.
        QVERIFY(ProgramBelgesi::fromJson(b.toJson()) == b);
    }

    void yeniKimlik()
    {
        const QString a = duzenleme::yeniKimlik(QStringLiteral("s"), 1234567);
        const QString b = duzenleme::yeniKimlik(QStringLiteral("s"), 1234567);
        // The id begins with the prefix and the number in base 36. Here 1234567 is qglj, so the id
        // starts with sqglj.
        QVERIFY(a.startsWith(QStringLiteral("s") + QString::number(1234567, 36)));
        // Prefix and number are the same in both calls, so the difference has to come from
        // something added after them.
        QVERIFY(a != b);
        // A set drops duplicates, so a size of 1000 proves that no id repeated in a tight loop.
        QSet<QString> kimlikler;
        for (int i = 0; i < 1000; ++i)
            kimlikler.insert(duzenleme::yeniKimlik(QStringLiteral("a")));
        QCOMPARE(kimlikler.size(), 1000);
        for (const QString &k : std::as_const(kimlikler))
            QVERIFY(k.startsWith(QLatin1Char('a')));
    }

    void subeEkleVeButunSinif()
    {
        ProgramBelgesi b = ornek();
        // Taken before the edit, this count is also the index at which the new group must land.
        const qsizetype grupSayisi = b.okul.gruplar.size();
        const Sube s = duzenleme::subeEkle(b, QStringLiteral("11-C"), QStringLiteral("11/C"));
        QVERIFY(s.id.startsWith(QLatin1Char('s')));
        QCOMPARE(s.zil, QStringLiteral("okul"));
        QCOMPARE(s.sinifAdi, std::optional<QString>(QStringLiteral("11/C")));
        QVERIFY(s.anaDerslikler.isEmpty() && s.kapali.isEmpty());
        QCOMPARE(*b.okul.subeler.bul(s.id), s);
        QCOMPARE(b.okul.gruplar.size(), grupSayisi + 1);
        const Grup g = b.okul.gruplar.deger(grupSayisi);
        QVERIFY(g.id.startsWith(QLatin1Char('g')));
        QCOMPARE(g.sube, s.id);
        QCOMPARE(g.ad, QStringLiteral("Bütün Sınıf"));
        QCOMPARE(g.bolum, 0);

        // While the whole-class group exists, butunSinif returns it and adds nothing; the
        // unchanged count shows that.
        QCOMPARE(duzenleme::butunSinif(b, s.id), g);
        QCOMPARE(b.okul.gruplar.size(), grupSayisi + 1);

        // Once the group is deleted, the same call has to build a new one under a fresh id and
        // store it.
        duzenleme::grupSil(b, g.id);
        const Grup yeni = duzenleme::butunSinif(b, s.id);
        QVERIFY(yeni.id != g.id);
        QCOMPARE(yeni.ad, QStringLiteral("Bütün Sınıf"));
        QCOMPARE(*b.okul.gruplar.bul(yeni.id), yeni);
    }

    void atamaGuncelleKartlaraGoreYerlesimTutar()
    {
        ProgramBelgesi b = ornek();
        const QList<Yerlesim> once = b.yerlesimler;
        Atama a = *b.okul.atamalar.bul(QStringLiteral("a1"));
        a.kartlar = {2, 1};
        duzenleme::atamaGuncelle(b, a);
        // Placements of a1 were 2, 2, 1 in list order: the second 2 goes.
        QCOMPARE(b.yerlesimler.size(), once.size() - 1);
        // The first 2 keeps its place and the 1, formerly at index 2, moves up to index 1.
        QCOMPARE(b.yerlesimler[0], once[0]);
        QCOMPARE(b.yerlesimler[1], once[2]);
        QCOMPARE(b.okul.atamalar.bul(QStringLiteral("a1"))->kartlar, (QList<qint64>{2, 1}));
        // Storing the changed assignment under its old id must not move it to the end of the map.
        QCOMPARE(b.okul.atamalar.sira(QStringLiteral("a1")), 0);

        // A change of teachers leaves the card lengths alone, so no placement may be dropped.
        Atama a2 = *b.okul.atamalar.bul(QStringLiteral("a2"));
        a2.ogretmenler = {QStringLiteral("t1")};
        const QList<Yerlesim> ara = b.yerlesimler;
        duzenleme::atamaGuncelle(b, a2);
        QCOMPARE(b.yerlesimler, ara);
    }

    void silmeler_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("id");
        // This column and the next hold what must remain: assignment ids in map order, then the
        // assignment id of each remaining placement in list order.
        QTest::addColumn<QStringList>("kalanAtamalar");
        QTest::addColumn<QStringList>("yerlesimAtamalari");
        const QStringList hepsi{"a1", "a2", "a3", "a4", "a5", "a6"};
        const QStringList yerler{"a1", "a1", "a1", "a2", "a3", "a4", "a5"};
        QTest::newRow("atama") << "atama" << "a1" << QStringList{"a2", "a3", "a4", "a5", "a6"}
                               << QStringList{"a2", "a3", "a4", "a5"};
        // Lesson d5 has a4 and a6.
        QTest::newRow("ders") << "ders" << "d5" << QStringList{"a1", "a2", "a3", "a5"}
                              << QStringList{"a1", "a1", "a1", "a2", "a3", "a5"};
        // An unknown id changes nothing, so the full lists are expected.
        QTest::newRow("bilinmeyen ders") << "ders" << "d9" << hepsi << yerler;
        // Deleting a teacher removes no assignment and no placement; ogretmenSilAtamalariBirakir
        // looks at the teacher lists themselves.
        QTest::newRow("ogretmen") << "ogretmen" << "t3" << hepsi << yerler;
        // g1 is one of a2's two groups and a1's only group.
        QTest::newRow("grup") << "grup" << "g1" << QStringList{"a2", "a3", "a4", "a5", "a6"}
                              << QStringList{"a2", "a3", "a4", "a5"};
        // 9-B's groups g2, g3, g4: a2 keeps g1; a3 and a4 go.
        QTest::newRow("sube") << "sube" << "s2" << QStringList{"a1", "a2", "a5", "a6"}
                              << QStringList{"a1", "a1", "a1", "a2", "a5"};
        QTest::newRow("bilinmeyen sube") << "sube" << "s9" << hepsi << yerler;
    }
    void silmeler()
    {
        QFETCH(QString, tur);
        QFETCH(QString, id);
        QFETCH(QStringList, kalanAtamalar);
        QFETCH(QStringList, yerlesimAtamalari);
        ProgramBelgesi b = ornek();
        const ProgramBelgesi once = b;
        // A kind not named in the chain falls to the last branch, which the sube rows use.
        if (tur == QStringLiteral("atama"))
            duzenleme::atamaSil(b, id);
        else if (tur == QStringLiteral("ders"))
            duzenleme::dersSil(b, id);
        else if (tur == QStringLiteral("ogretmen"))
            duzenleme::ogretmenSil(b, id);
        else if (tur == QStringLiteral("grup"))
            duzenleme::grupSil(b, id);
        else
            duzenleme::subeSil(b, id);
        QCOMPARE(b.okul.atamalar.anahtarlar(), kalanAtamalar);
        QCOMPARE(atamaIdleri(b.yerlesimler), yerlesimAtamalari);
        // Whatever is left of the school still reads back.
        QVERIFY(ProgramBelgesi::fromJson(b.toJson()) == b);
        // Assignments are absent from this check because the comparison with kalanAtamalar already
        // covers them.
        QVERIFY(!b.okul.dersler.contains(id) && !b.okul.ogretmenler.contains(id) && !b.okul.gruplar.contains(id)
                && !b.okul.subeler.contains(id));
    }

    void ogretmenSilAtamalariBirakir()
    {
        ProgramBelgesi b = ornek();
        duzenleme::ogretmenSil(b, QStringLiteral("t2"));
        // a2 is left without a teacher yet stays in the school, while a4 still has t3.
        QVERIFY(b.okul.atamalar.bul(QStringLiteral("a2"))->ogretmenler.isEmpty());
        QCOMPARE(b.okul.atamalar.bul(QStringLiteral("a4"))->ogretmenler, QStringList{"t3"});
        QCOMPARE(b.yerlesimler.size(), 7);
    }

    void grupSilKopyaKaydeder()
    {
        ProgramBelgesi b = ornek();
        // This copy must still show both groups of a2 after the edit, so the deletion has to store
        // a changed assignment and not write into a value that the two maps might share.
        const SiraliHarita<QString, Atama> anlik = b.okul.atamalar;
        duzenleme::grupSil(b, QStringLiteral("g2"));
        QCOMPARE(b.okul.atamalar.bul(QStringLiteral("a2"))->gruplar, QStringList{"g1"});
        QCOMPARE(anlik.bul(QStringLiteral("a2"))->gruplar, (QStringList{"g1", "g2"}));
        QCOMPARE(b.okul.atamalar.sira(QStringLiteral("a2")), 1);
        // A duty never had groups and stays.
        QVERIFY(b.okul.atamalar.contains(QStringLiteral("a5")));
    }

    void derslikSil()
    {
        ProgramBelgesi b = ornek();
        const QList<Yerlesim> anlik = b.yerlesimler;
        duzenleme::derslikSil(b, QStringLiteral("r1"));
        QVERIFY(!b.okul.derslikler.contains(QStringLiteral("r1")));
        // The room has to vanish from assignments, home rooms and placements alike, or the
        // document would refer to a room that no longer exists.
        QCOMPARE(b.okul.atamalar.bul(QStringLiteral("a2"))->derslikler, QStringList{"r2"});
        QVERIFY(b.okul.subeler.bul(QStringLiteral("s1"))->anaDerslikler.isEmpty());
        QCOMPARE(b.okul.subeler.bul(QStringLiteral("s1"))->kapali, (HucreKumesi{Hucre{4, 8}}));
        QCOMPARE(b.okul.subeler.bul(QStringLiteral("s1"))->sinifAdi, std::optional<QString>(QStringLiteral("9/A (Anadolu)")));
        QCOMPARE(b.yerlesimler.size(), anlik.size());
        // A placement that loses its room stays on the timetable, so the expected value is the old
        // one with an empty room list and its lock kept.
        Yerlesim beklenen = anlik[0];
        beklenen.derslikler.clear();
        QCOMPARE(b.yerlesimler[0], beklenen);
        QVERIFY(b.yerlesimler[0].kilitli);
        QCOMPARE(anlik[0].derslikler, QStringList{"r1"});
        QCOMPARE(b.yerlesimler[3], anlik[3]);
    }

    void binaSil()
    {
        ProgramBelgesi b = ornek();
        duzenleme::binaSil(b, QStringLiteral("b1"));
        QVERIFY(b.okul.binalar.empty());
        // Rooms outlive their building: four remain, and r1 ends up without a building but with
        // its name.
        QCOMPARE(b.okul.derslikler.size(), 4);
        QCOMPARE(b.okul.derslikler.bul(QStringLiteral("r1"))->bina, std::nullopt);
        QCOMPARE(b.okul.derslikler.bul(QStringLiteral("r1"))->ad, QStringLiteral("Derslik 101"));
    }

    void bekleyenKartlar_data()
    {
        QTest::addColumn<QList<qint64>>("yerlesenler");
        QTest::addColumn<bool>("programDisi");
        QTest::addColumn<QList<qint64>>("bekleyen");
        // The cards are 2, 2, 1 in each row. One placement of length 2 uses up one of the two 2s,
        // which leaves 2 and 1.
        QTest::newRow("bir ikili yerlesti") << QList<qint64>{2} << false << QList<qint64>{2, 1};
        // An assignment marked programDisi has no waiting cards, even with nothing placed.
        QTest::newRow("program disi") << QList<qint64>{} << true << QList<qint64>{};
        // A placement of length 3 matches no card, so it takes nothing away.
        QTest::newRow("kartsiz uzunluk") << QList<qint64>{3} << false << QList<qint64>{2, 2, 1};
        QTest::newRow("hepsi") << QList<qint64>{1, 2, 2} << false << QList<qint64>{};
    }
    void bekleyenKartlar()
    {
        QFETCH(QList<qint64>, yerlesenler);
        QFETCH(bool, programDisi);
        QFETCH(QList<qint64>, bekleyen);
        Okul o = deneOkulu();
        Atama a = deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {2, 2, 1});
        a.programDisi = programDisi;
        ekle(o, a);
        // The list starts with a placement of an assignment the school lacks, which must be passed
        // over.
        QList<Yerlesim> yerlesimler{yer("yok", 0, 1)};
        // These placements share one cell, which does not matter here because matching goes by
        // assignment and length.
        for (qint64 u : yerlesenler)
            yerlesimler.append(yer("a1", 0, 1, u));
        QList<BekleyenKart> beklenen;
        for (qint64 u : bekleyen)
            beklenen.append(BekleyenKart{QStringLiteral("a1"), u});
        QCOMPARE(duzenleme::bekleyenKartlar(o, yerlesimler), beklenen);
    }

    void kartiBol()
    {
        ProgramBelgesi b;
        b.okul = deneOkulu();
        ekle(b.okul, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {2, 3, 1}));
        Yerlesim uclu = yer("a1", 1, 2, 3, {"r1"});
        uclu.kilitli = true;
        b.yerlesimler = {yer("a1", 0, 1, 2), uclu, yer("a1", 3, 1, 1)};
        const QList<Yerlesim> anlik = b.yerlesimler;
        // The 3 at day 1, period 2 is cut into 1 and 2: the first piece stays at period 2 and the
        // second starts at 2 + 1 = 3. The returned indexes say where the pieces now stand.
        QCOMPARE(duzenleme::kartiBol(b, 1, {1, 2}), (QList<qsizetype>{1, 2}));
        QCOMPARE(b.yerlesimler.size(), 4);
        // Both pieces inherit the room and the lock.
        QCOMPARE(b.yerlesimler[1], (Yerlesim{QStringLiteral("a1"), 1, 2, 1, {"r1"}, true}));
        QCOMPARE(b.yerlesimler[2], (Yerlesim{QStringLiteral("a1"), 1, 3, 2, {"r1"}, true}));
        QCOMPARE(b.yerlesimler[3], anlik[2]);
        // The matching card is replaced at its own position, so 2, 3, 1 becomes 2, 1, 2, 1 and
        // cards and placements still agree.
        QCOMPARE(b.okul.atamalar.bul(QStringLiteral("a1"))->kartlar, (QList<qint64>{2, 1, 2, 1}));
        QCOMPARE(anlik[1].uzunluk, 3);
    }

    void bolmeHatalari_data()
    {
        QTest::addColumn<QList<qint64>>("parcalar");
        QTest::addColumn<qint64>("uzunluk");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("tek parca") << QList<qint64>{3} << qint64(3) << "Parçaların toplamı 3 olmalı ve en az iki parça olmalı.";
        // 3 + 0 gives 3 with two pieces, so checking sum and count alone would let an empty piece
        // through.
        QTest::newRow("sifir") << QList<qint64>{3, 0} << qint64(3) << "Parçaların toplamı 3 olmalı ve en az iki parça olmalı.";
        // 4 - 1 also gives 3, so the sign of each piece matters too.
        QTest::newRow("eksi") << QList<qint64>{4, -1} << qint64(3) << "Parçaların toplamı 3 olmalı ve en az iki parça olmalı.";
        QTest::newRow("toplam farkli") << QList<qint64>{1, 1} << qint64(3) << "Parçaların toplamı 3 olmalı ve en az iki parça olmalı.";
        // The sum 2 + 2 = 4 is right, so the refusal comes from the cards, which are 2 and 3.
        QTest::newRow("kart yok") << QList<qint64>{2, 2} << qint64(4) << "Atamada 4 saatlik kart yok.";
    }
    void bolmeHatalari()
    {
        QFETCH(QList<qint64>, parcalar);
        QFETCH(qint64, uzunluk);
        QFETCH(QString, mesaj);
        ProgramBelgesi b;
        b.okul = deneOkulu();
        ekle(b.okul, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {2, 3}));
        // A placement of a length the cards lack, for the placed split.
        b.yerlesimler = {yer("a1", 0, 1, uzunluk)};
        const ProgramBelgesi once = b;
        QCOMPARE(hataMesaji<ArgumanHatasi>([&] { duzenleme::kartiBol(b, 0, parcalar); }), mesaj);
        QVERIFY(b == once);
        QCOMPARE(hataMesaji<ArgumanHatasi>([&] { duzenleme::bekleyenKartiBol(b, QStringLiteral("a1"), uzunluk, parcalar); }),
                 mesaj);
        QVERIFY(b == once);
        // Index 5 lies past the single placement and the id in the next call is unknown; for these
        // two it is enough that some message comes back.
        QVERIFY(!hataMesaji<ArgumanHatasi>([&] { duzenleme::kartiBol(b, 5, {1, 1}); }).isEmpty());
        QVERIFY(!hataMesaji<ArgumanHatasi>([&] { duzenleme::bekleyenKartiBol(b, QStringLiteral("yok"), 2, {1, 1}); })
                     .isEmpty());
        QVERIFY(b == once);
    }

    void bekleyenKartiBol()
    {
        ProgramBelgesi b;
        b.okul = deneOkulu();
        ekle(b.okul, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {1, 3, 3}));
        b.yerlesimler = {yer("a1", 0, 1, 3)};
        // Cards are 1, 3, 3 and one 3 is placed. The first 3 in the list is cut, giving 1, 2, 1,
        // 3, and the last 3 remains as the card of the placement.
        duzenleme::bekleyenKartiBol(b, QStringLiteral("a1"), 3, {2, 1});
        QCOMPARE(b.okul.atamalar.bul(QStringLiteral("a1"))->kartlar, (QList<qint64>{1, 2, 1, 3}));
        QCOMPARE(b.yerlesimler, (QList<Yerlesim>{yer("a1", 0, 1, 3)}));
    }

    void kartlariBirlestir()
    {
        ProgramBelgesi b;
        b.okul = deneOkulu();
        ekle(b.okul, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {2, 1, 1}));
        Yerlesim tekli = yer("a1", 0, 5, 1, {"r2", "r1"});
        tekli.kilitli = true;
        // The later period comes first here, with a placement on another day in between, so
        // neighbours have to be found by day and period and not by list position.
        b.yerlesimler = {tekli, yer("a1", 1, 1), yer("a1", 0, 3, 2, {"r1"})};
        const QList<Yerlesim> anlik = b.yerlesimler;
        // The card at periods 3 and 4 meets the one at period 5. The merged card takes the lower
        // of the two list positions, 0 and 2.
        QCOMPARE(duzenleme::kartlariBirlestir(b, 2), std::optional<qsizetype>(0));
        QCOMPARE(b.yerlesimler.size(), 2);
        // It starts at the earlier period with length 2 + 1 = 3, names r1 once though both cards
        // had it, and is locked because one of the two was.
        QCOMPARE(b.yerlesimler[0], (Yerlesim{QStringLiteral("a1"), 0, 3, 3, {"r1", "r2"}, true}));
        QCOMPARE(b.yerlesimler[1], anlik[1]);
        QCOMPARE(b.okul.atamalar.bul(QStringLiteral("a1"))->kartlar, (QList<qint64>{3, 1}));
        QCOMPARE(anlik[0].uzunluk, 1);

        const ProgramBelgesi once = b;
        // The card left on day 1 has no neighbour. That is an ordinary outcome and not an error:
        // nullopt and an unchanged document.
        QCOMPARE(duzenleme::kartlariBirlestir(b, 1), std::nullopt);
        QVERIFY(b == once);
    }

    void birlestirmeKartSirasi_data()
    {
        QTest::addColumn<QList<qint64>>("kartlar");
        QTest::addColumn<QList<qint64>>("beklenen");
        // Earlier card (length 1 at period 1) then the later one (length 2).
        QTest::newRow("erken kartin yeri") << QList<qint64>{2, 1} << QList<qint64>{3};
        // The earlier card, the 1, is at index 3 before anything is removed. Without 2 and 1 the
        // list is 4, 5, 6, and inserting at index 3 puts the merged 3 last.
        QTest::newRow("silmeden onceki konum") << QList<qint64>{4, 2, 5, 1, 6} << QList<qint64>{4, 5, 6, 3};
        // The 1 is at index 2, but a single card is left after the removal, so the position is cut
        // back to 1.
        QTest::newRow("sona sikistirilir") << QList<qint64>{2, 4, 1} << QList<qint64>{4, 3};
    }
    void birlestirmeKartSirasi()
    {
        QFETCH(QList<qint64>, kartlar);
        QFETCH(QList<qint64>, beklenen);
        ProgramBelgesi b;
        b.okul = deneOkulu();
        ekle(b.okul, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, kartlar));
        // The later card is listed first and is the one passed in, so the result also shows that
        // the start comes from the earlier period.
        b.yerlesimler = {yer("a1", 0, 2, 2), yer("a1", 0, 1, 1)};
        QCOMPARE(duzenleme::kartlariBirlestir(b, 0), std::optional<qsizetype>(0));
        QCOMPARE(b.okul.atamalar.bul(QStringLiteral("a1"))->kartlar, beklenen);
        QCOMPARE(b.yerlesimler, (QList<Yerlesim>{yer("a1", 0, 1, 3)}));
    }

    void kartsizBirlestirmeReddedilir_data()
    {
        QTest::addColumn<QList<qint64>>("kartlar");
        QTest::addColumn<qint64>("ilk");
        QTest::addColumn<qint64>("ikinci");
        QTest::addColumn<QString>("mesaj");
        // Two one-period placements of an assignment whose card is two periods long.
        QTest::newRow("ikisi de kartsız") << QList<qint64>{2} << qint64(1) << qint64(1)
                                          << QStringLiteral("Atamada 1 saatlik kart yok.");
        // One card of length 1 cannot stand behind two placements of that length.
        QTest::newRow("aynı boyda tek kart") << QList<qint64>{1, 3} << qint64(1) << qint64(1)
                                             << QStringLiteral("Atamada 1 saatlik kart yok.");
        QTest::newRow("biri kartsız") << QList<qint64>{4, 2} << qint64(2) << qint64(1)
                                      << QStringLiteral("Atamada 1 saatlik kart yok.");
    }
    void kartsizBirlestirmeReddedilir()
    {
        QFETCH(QList<qint64>, kartlar);
        QFETCH(qint64, ilk);
        QFETCH(qint64, ikinci);
        QFETCH(QString, mesaj);
        ProgramBelgesi b;
        b.okul = deneOkulu();
        ekle(b.okul, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, kartlar));
        // The second placement starts where the first ends, at 1 + ilk, so the two are neighbours
        // and the missing card is what stops the merge.
        b.yerlesimler = {yer("a1", 0, 1, ilk), yer("a1", 0, 1 + ilk, ikinci)};
        const ProgramBelgesi once = b;
        QCOMPARE(hataMesaji<ArgumanHatasi>([&] { duzenleme::kartlariBirlestir(b, 0); }), mesaj);
        QVERIFY(b == once);
    }

    void dagilimOku_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<std::optional<QList<qint64>>>("beklenen");
        using L = std::optional<QList<qint64>>;
        // Without a plus sign each digit is one card, and white space is dropped.
        QTest::newRow("bosluklu rakamlar") << " 2 2\t1 " << L(QList<qint64>{2, 2, 1});
        QTest::newRow("arti") << "10+2" << L(QList<qint64>{10, 2});
        // Spaces do not separate numbers, so 1 and 0 join into 10.
        QTest::newRow("arti bosluklu") << "1 0 + 2" << L(QList<qint64>{10, 2});
        // A trailing plus marks a lone two-digit card; without it the digits would read as the
        // cards 1 and 2.
        QTest::newRow("tek buyuk kart") << "12+" << L(QList<qint64>{12});
        // A default-constructed L is nullopt and stands for refused text. One card that is too
        // long, here 15, refuses the whole text.
        QTest::newRow("14 ustu") << "15+1" << L();
        QTest::newRow("cift arti") << "2++1" << L();
        QTest::newRow("bastaki arti") << "+2" << L();
        QTest::newRow("yalniz arti") << "+" << L();
        QTest::newRow("sifir") << "0" << L();
        QTest::newRow("bos") << "" << L();
        QTest::newRow("yalniz bosluk") << "   " << L();
        QTest::newRow("harf") << "2a" << L();
        QTest::newRow("eksi") << "-1+2" << L();
        // Together with the next row this pins the largest accepted count at 100 cards.
        QTest::newRow("100 bir") << QString(100, QLatin1Char('1')) << L(QList<qint64>(100, 1));
        QTest::newRow("101 bir") << QString(101, QLatin1Char('1')) << L();
    }
    void dagilimOku()
    {
        QFETCH(QString, metin);
        QFETCH(std::optional<QList<qint64>>, beklenen);
        QCOMPARE(duzenleme::dagilimOku(metin), beklenen);
    }

    void dagilimMetni_data()
    {
        QTest::addColumn<QList<qint64>>("kartlar");
        QTest::addColumn<QString>("metin");
        QTest::newRow("rakamlar") << QList<qint64>{2, 2, 1} << "221";
        // 10 has two digits, so plus signs are needed; the plain digits 102 would not say where
        // one card ends.
        QTest::newRow("arti") << QList<qint64>{10, 2} << "10+2";
        QTest::newRow("tek buyuk") << QList<qint64>{12} << "12+";
        QTest::newRow("bos") << QList<qint64>{} << "";
    }
    void dagilimMetni()
    {
        QFETCH(QList<qint64>, kartlar);
        QFETCH(QString, metin);
        QCOMPARE(duzenleme::dagilimMetni(kartlar), metin);
        // An empty list is left out of the round trip because its text is empty, and dagilimOku
        // answers nullopt to that.
        if (!kartlar.isEmpty())
            QCOMPARE(duzenleme::dagilimOku(metin), std::optional<QList<qint64>>(kartlar));
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the class would lack its meta-object code at link time.
KAVROLA_TEST_GUISIZ(TstDuzenleme)
#include "tst_duzenleme.moc"
