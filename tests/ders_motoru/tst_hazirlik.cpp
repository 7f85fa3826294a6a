/*
 * Checks the step that turns a school and its current timetable into input for the engine.
 * motorGirdisiHazirla leaves the school it is given alone and returns a changed copy: section days
 * are closed after the last lesson, lessons held at the same time get branch groups of their own,
 * and workshop lessons are opened to the workshops. With the copy come notes, in the order days,
 * branch groups by section, workshops, locked cards. ascProgrami reads an exported XML text first,
 * then runs the same step, and refuses a result that could not be opened again.
 */
#include "ders_motoru/src/asc_iceri.h"
#include "ders_motoru/src/hatalar.h"
#include "ders_motoru/src/hazirlik.h"
#include "test_kaydi.h"
#include "yardimci_veri.h"

#include <QTest>

#include <random>

namespace {

// Turns the raw file into the text form that both ascOku and ascProgrami take.
QString aktarimMetni(const QString &ad)
{
    return asc_iceri::ascMetni(veriDosyasi(QStringLiteral("asc/") + ad));
}

// Builds the closed cells for the given days, with both ilk and son included, so the expected sets
// can be added up from ranges.
HucreKumesi gunlerKapali(const QList<qint64> &gunler, qint64 ilk, qint64 son)
{
    HucreKumesi k;
    for (qint64 g : gunler)
        for (qint64 s = ilk; s <= son; ++s)
            k.insert(Hucre{g, s});
    return k;
}

// Works on its own copy of the placement, so it can wrap a call to yer inside a list.
Yerlesim kilitli(Yerlesim y)
{
    y.kilitli = true;
    return y;
}

// Rooms r1 and r2 are home rooms of 9-A and 9-B; r3 and r4 are workshops.
Okul atolyeliOkul()
{
    // A room that is no section's home room counts as a workshop. Plain deneOkulu therefore has
    // four workshops, and giving r1 and r2 to sections leaves two.
    Okul o = deneOkulu();
    o.subeler.bul(QStringLiteral("s1"))->anaDerslikler = {QStringLiteral("r1")};
    o.subeler.bul(QStringLiteral("s2"))->anaDerslikler = {QStringLiteral("r2")};
    return o;
}

} // namespace

class TstHazirlik : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void subeGunleriSonDersteKapanir()
    {
        Okul o = deneOkulu();
        // A cell that was closed beforehand has to stay closed, although it lies before the last
        // lesson of the day.
        o.subeler.bul(QStringLiteral("s1"))->kapali.insert(Hucre{0, 1});
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g2"}, {2, 1}));
        ekle(o, deneAtamasi(QStringLiteral("gorev"), {"t1"}, {}, {1}));
        // On Monday the double lesson at period 4 ends at 4 + 2 - 1 = 5, later than the one at
        // period 2, so 5 decides. The duty has no groups and the id yok is unknown, so neither
        // opens a day for a section.
        const QList<Yerlesim> yerler{yer(QStringLiteral("a1"), 0, 4, 2), yer(QStringLiteral("a1"), 2, 3),
                                     yer(QStringLiteral("a1"), 0, 2), yer(QStringLiteral("gorev"), 1, 7),
                                     yer(QStringLiteral("yok"), 3, 8)};
        const hazirlik::MotorGirdisi g = hazirlik::motorGirdisiHazirla(o, yerler);

        // Monday up to period 5, Wednesday up to 3; no lesson on the other days.
        HucreKumesi s1 = gunlerKapali({0}, 6, 8) + gunlerKapali({2}, 4, 8) + gunlerKapali({1, 3, 4}, 1, 8);
        s1.insert(Hucre{0, 1});
        QCOMPARE(g.okul.subeler.bul(QStringLiteral("s1"))->kapali, s1);
        // A section without lessons ends up closed in all 5 x 8 = 40 cells.
        QCOMPARE(g.okul.subeler.bul(QStringLiteral("s2"))->kapali, gunlerKapali({0, 1, 2, 3, 4}, 1, 8));
        // 10-C's own bell set has six periods.
        QCOMPARE(g.okul.subeler.bul(QStringLiteral("s3"))->kapali, gunlerKapali({0, 1, 2, 3, 4}, 1, 6));
        const Sube &once = *o.subeler.bul(QStringLiteral("s1"));
        const Sube &sonra = *g.okul.subeler.bul(QStringLiteral("s1"));
        QCOMPARE(sonra.ad, once.ad);
        QCOMPARE(sonra.zil, once.zil);
        // The school passed in still has its single closed cell, so the closing was done on the
        // copy.
        QCOMPARE(o.subeler.bul(QStringLiteral("s1"))->kapali.size(), 1);

        // These three notes come even when their counts are zero. Notes about branch groups would
        // stand after the first one.
        QCOMPARE(g.notlar, (QStringList{
            "Şube günleri bugünkü programdan alındı (her gün 1. saatten son derse).",
            "0 atölye dersi 4 atölyeden herhangi birine konabilir.",
            "0 kilitli kart (0 saat; koordinatörlük, şeflik) idarenin koyduğu yerde sabit.",
        }));
    }

    void ayniAndaKonanlarDalGrubuOlur()
    {
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("b1"), {"t1"}, {"g1"}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("a2"), {"t2"}, {"g1", "g4"}, {2}));
        ekle(o, deneAtamasi(QStringLiteral("c3"), {"t1"}, {"g1"}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("d4"), {"t1"}, {"g2"}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("e5"), {"t2"}, {"g3"}, {1}));
        // The double lesson a2 covers periods 1 and 2 and so meets b1 at period 2, although the
        // two start at different periods.
        const QList<Yerlesim> yerler{yer(QStringLiteral("a2"), 0, 1, 2), yer(QStringLiteral("b1"), 0, 2),
                                     yer(QStringLiteral("c3"), 0, 3), yer(QStringLiteral("d4"), 1, 1),
                                     yer(QStringLiteral("e5"), 1, 1)};
        const hazirlik::MotorGirdisi g = hazirlik::motorGirdisiHazirla(o, yerler);

        // Numbered in the order of the assignment ids, one division above 9-A's highest (2).
        QCOMPARE(g.okul.gruplar.anahtarlar(),
                 (QStringList{"g1", "g2", "g3", "g4", "g5", "g6", "s1#dal1", "s1#dal2"}));
        QCOMPARE(*g.okul.gruplar.bul(QStringLiteral("s1#dal1")), (Grup{"s1#dal1", "s1", "Dal 1", 3}));
        QCOMPARE(*g.okul.gruplar.bul(QStringLiteral("s1#dal2")), (Grup{"s1#dal2", "s1", "Dal 2", 3}));
        // Just the 9-A group is replaced. g4 belongs to a section where nothing runs in parallel
        // with a2, so it stays.
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("a2"))->gruplar, (QStringList{"s1#dal1", "g4"}));
        // b1 was added to the school first but gets the second number, because a2 sorts before it.
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("b1"))->gruplar, QStringList{"s1#dal2"});
        // Alone in its cell, or parallel only as parts of one division: unchanged.
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("c3"))->gruplar, QStringList{"g1"});
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("d4"))->gruplar, QStringList{"g2"});
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("e5"))->gruplar, QStringList{"g3"});
        QCOMPARE(o.atamalar.bul(QStringLiteral("a2"))->gruplar, (QStringList{"g1", "g4"}));
        QCOMPARE(g.notlar[1], QStringLiteral("9-A: aynı anda konmuş 2 ders ayrı dal grubu sayıldı."));
        // The three standing notes and one for 9-A; a section without such lessons adds none.
        QCOMPARE(g.notlar.size(), 4);
    }

    // Lessons in two periods whose bell rows overlap in clock time stood at
    // the same time as much as lessons in one cell.
    void ortusenSaatlerdekilerDalGrubuOlur()
    {
        Okul o = deneOkulu();
        QList<DersSaati> satirlar;
        // Copies the bell rows and moves just period 2, to 530-570, so that it begins before
        // period 1 has ended.
        for (const auto &[sira, satir] : o.zil.bul(QStringLiteral("okul"))->saatler)
            satirlar.append(sira == 2 ? DersSaati{2, 530, 570} : satir);
        // The bell set is rebuilt and stored under its old key, so the sections that name it pick
        // up the new times.
        o.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), satirlar));
        for (const char *id : {"x", "y", "z", "w", "v"})
            ekle(o, deneAtamasi(QString::fromLatin1(id), {"t1"}, {"g1"}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("u"), {"t2"}, {"g5"}, {2}));
        // x and y stand in different periods of day 0 yet overlap by the clock. On day 1, w and v
        // are at periods 1 and 3 and do not overlap.
        const QList<Yerlesim> yerler{yer(QStringLiteral("x"), 0, 1), yer(QStringLiteral("y"), 0, 2),
                                     yer(QStringLiteral("z"), 0, 3), yer(QStringLiteral("w"), 1, 1),
                                     yer(QStringLiteral("v"), 1, 3), yer(QStringLiteral("u"), 1, 1, 2)};
        const hazirlik::MotorGirdisi g = hazirlik::motorGirdisiHazirla(o, yerler);
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("x"))->gruplar, QStringList{"s1#dal1"});
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("y"))->gruplar, QStringList{"s1#dal2"});
        // Period 3 starts after period 2 ends; a double lesson over periods
        // 1 and 2 is one lesson.
        for (const char *id : {"z", "w", "v"})
            QCOMPARE(g.okul.atamalar.bul(QString::fromLatin1(id))->gruplar, QStringList{"g1"});
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("u"))->gruplar, QStringList{"g5"});
        QCOMPARE(g.notlar[1], QStringLiteral("9-A: aynı anda konmuş 2 ders ayrı dal grubu sayıldı."));
        QCOMPARE(g.notlar.size(), 4);
    }

    void ortakDersHerSubedeDalAlir()
    {
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("j"), {"t1"}, {"g1", "g5"}, {1, 1}));
        ekle(o, deneAtamasi(QStringLiteral("x"), {"t2"}, {"g1"}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("y"), {"t2"}, {"g5"}, {1}));
        // j meets x in 9-A on day 0 and y in 9-B on day 1, so it is in conflict once in each of
        // its two sections.
        const QList<Yerlesim> yerler{yer(QStringLiteral("j"), 0, 1), yer(QStringLiteral("x"), 0, 1),
                                     yer(QStringLiteral("y"), 1, 1), yer(QStringLiteral("j"), 1, 1)};
        const hazirlik::MotorGirdisi g = hazirlik::motorGirdisiHazirla(o, yerler);
        // The 9-B replacement keeps the branch group given under 9-A.
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("j"))->gruplar, (QStringList{"s1#dal1", "s2#dal1"}));
        // Numbers start again at 1 in each section: j sorts first in both, so x and y are both
        // number 2.
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("x"))->gruplar, QStringList{"s1#dal2"});
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("y"))->gruplar, QStringList{"s2#dal2"});
        // The new division is one above the highest the section had: 2 + 1 = 3 in 9-A and 0 + 1 =
        // 1 in 9-B.
        QCOMPARE(g.okul.gruplar.bul(QStringLiteral("s1#dal1"))->bolum, 3);
        QCOMPARE(g.okul.gruplar.bul(QStringLiteral("s2#dal1"))->bolum, 1);
        // Skips the note about days and takes the two that follow, one for each section.
        QCOMPARE(g.notlar.mid(1, 2), (QStringList{"9-A: aynı anda konmuş 2 ders ayrı dal grubu sayıldı.",
                                                  "9-B: aynı anda konmuş 2 ders ayrı dal grubu sayıldı."}));
    }

    void gorevAdiAtolyeOgretmeniYapar_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("gorev");
        QTest::addColumn<bool>("atolye");
        // The task name has to contain the upper-case word; suffixes after it do not matter, as
        // the ending here shows.
        QTest::newRow("KOORDİNATÖR") << QStringLiteral("OKUL KOORDİNATÖRÜ") << true << true;
        QTest::newRow("ŞEFLİĞİ") << QStringLiteral("Atölye ŞEFLİĞİ") << true << true;
        // Plain upper case turns a dotted small i into a dotless capital I.
        QTest::newRow("koordinatör") << QStringLiteral("Okul koordinatörü") << true << false;
        QTest::newRow("şefliği") << QStringLiteral("atölye şefliği") << true << false;
        // The same words on an assignment that has a group are a lesson and not a duty, so they
        // say nothing about the teacher.
        QTest::newRow("ders, görev değil") << QStringLiteral("ATÖLYE ŞEFLİĞİ") << false << false;
        // A duty alone is not enough; its name has to match as well.
        QTest::newRow("başka görev") << QStringLiteral("NÖBET") << true << false;
    }

    void gorevAdiAtolyeOgretmeniYapar()
    {
        QFETCH(QString, ad);
        QFETCH(bool, gorev);
        QFETCH(bool, atolye);
        Okul o = atolyeliOkul();
        // An assignment without groups is what counts as a duty, so the gorev column simply
        // decides whether k gets one.
        Atama k = deneAtamasi(QStringLiteral("k"), {"t2"}, gorev ? QStringList{} : QStringList{"g6"}, {1});
        k.ad = ad;
        ekle(o, k);
        ekle(o, deneAtamasi(QStringLiteral("w"), {"t2"}, {"g5"}, {2}));
        const hazirlik::MotorGirdisi g = hazirlik::motorGirdisiHazirla(o, {});
        // The name of k is judged by its effect on w, another lesson of the same teacher: the
        // workshops are added if t2 counts as a workshop teacher, otherwise the room list stays
        // empty.
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("w"))->derslikler,
                 atolye ? (QStringList{"r3", "r4"}) : QStringList{});
        // The duty itself gets no rooms in either case.
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("k"))->derslikler, QStringList{});
        QCOMPARE(g.notlar.at(1), (atolye ? QStringLiteral("1") : QStringLiteral("0"))
                                     + QStringLiteral(" atölye dersi 2 atölyeden herhangi birine konabilir."));
    }

    void atolyeOdasiOgretmeni()
    {
        Okul o = atolyeliOkul();
        // A lesson in r3, a workshop, is what makes t1 a workshop teacher here; no duty is
        // involved.
        ekle(o, deneAtamasi(QStringLiteral("m"), {"t1"}, {"g1"}, {2}, {"r3"}));
        ekle(o, deneAtamasi(QStringLiteral("n"), {"t1"}, {"g5"}, {1}, {"r1", "r3"}));
        ekle(o, deneAtamasi(QStringLiteral("p"), {"t2", "t1"}, {"g6"}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("q"), {"t2"}, {"g6"}, {1}));
        Atama disi = deneAtamasi(QStringLiteral("r"), {"t1"}, {"g6"}, {1});
        disi.programDisi = true;
        ekle(o, disi);
        const hazirlik::MotorGirdisi g = hazirlik::motorGirdisiHazirla(o, {});
        const QStringList atolyeler{"r3", "r4"};
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("m"))->derslikler, atolyeler);
        // r1 is a home room, so this list is not made up of workshops alone and is left as it was.
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("n"))->derslikler, (QStringList{"r1", "r3"}));
        // One workshop teacher among several is enough, and an empty room list is filled. q,
        // taught by t2 alone, stays empty.
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("p"))->derslikler, atolyeler);
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("q"))->derslikler, QStringList{});
        // Comparing the whole value shows that just the rooms changed. An assignment marked
        // programDisi is widened too.
        QCOMPARE(*g.okul.atamalar.bul(QStringLiteral("r")),
                 (Atama{.id = "r", .ders = "d1", .ad = "Ders r", .kisa = "r", .ogretmenler = {"t1"},
                        .gruplar = {"g6"}, .kartlar = {1}, .derslikler = atolyeler, .programDisi = true}));
        // Counts the lessons that were opened to the workshops: m, p and r, but not n or q.
        QCOMPARE(g.notlar.at(1), QStringLiteral("3 atölye dersi 2 atölyeden herhangi birine konabilir."));
    }

    void atolyesizOkulVeKilitliKartlar()
    {
        Okul o = deneOkulu();
        // With this line and the next the four rooms are all home rooms, so no workshop is left
        // and the coordinator duty of t1 has nothing to offer lesson a.
        o.subeler.bul(QStringLiteral("s1"))->anaDerslikler = {QStringLiteral("r1"), QStringLiteral("r2")};
        o.subeler.bul(QStringLiteral("s3"))->anaDerslikler = {QStringLiteral("r3"), QStringLiteral("r4")};
        Atama k = deneAtamasi(QStringLiteral("k"), {"t1"}, {}, {2, 1});
        k.ad = QStringLiteral("OKUL KOORDİNATÖRÜ");
        ekle(o, k);
        ekle(o, deneAtamasi(QStringLiteral("a"), {"t1"}, {"g5"}, {1}));
        const QList<Yerlesim> yerler{kilitli(yer(QStringLiteral("k"), 0, 1, 2)), yer(QStringLiteral("a"), 0, 3),
                                     kilitli(yer(QStringLiteral("k"), 1, 1))};
        const hazirlik::MotorGirdisi g = hazirlik::motorGirdisiHazirla(o, yerler);
        QCOMPARE(g.okul.atamalar.bul(QStringLiteral("a"))->derslikler, QStringList{});
        // Two locked placements of 2 + 1 = 3 hours. The one of a is not locked and stays out of
        // the count.
        QCOMPARE(g.notlar, (QStringList{
            "Şube günleri bugünkü programdan alındı (her gün 1. saatten son derse).",
            "0 atölye dersi 0 atölyeden herhangi birine konabilir.",
            "2 kilitli kart (3 saat; koordinatörlük, şeflik) idarenin koyduğu yerde sabit.",
        }));
    }

    void ascProgrami_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::newRow("tam") << QStringLiteral("tam.xml");
        QTest::newRow("notlar") << QStringLiteral("notlar.xml");
        QTest::newRow("türkçe") << QStringLiteral("turkce.xml");
    }

    void ascProgrami()
    {
        QFETCH(QString, dosya);
        const QString xml = aktarimMetni(dosya);
        const hazirlik::AscProgrami p = hazirlik::ascProgrami(xml);
        // The same text is taken through the two steps by hand, to show that ascProgrami adds
        // nothing of its own: the placements of the reader, the school of the preparation, and the
        // notes of both in that order.
        const asc_iceri::AscIceAktarimi ice = asc_iceri::ascOku(xml);
        const hazirlik::MotorGirdisi girdi = hazirlik::motorGirdisiHazirla(ice.okul, ice.yerlesimler);
        QCOMPARE(p.belge.yerlesimler, ice.yerlesimler);
        QVERIFY(p.belge.okul == girdi.okul);
        QCOMPARE(p.notlar, ice.notlar + girdi.notlar);
        // What is answered opens again unchanged.
        QVERIFY(ProgramBelgesi::fromJson(p.belge.toJson()) == p.belge);
    }

    void tamAktarimHazirligi()
    {
        const hazirlik::AscProgrami p = hazirlik::ascProgrami(aktarimMetni(QStringLiteral("tam.xml")));
        const Okul &o = p.belge.okul;
        QCOMPARE(o.atamalar.bul(QStringLiteral("*1"))->gruplar, QStringList{"*1#dal1"});
        // Ids compare as text, so *10 comes after *1 and gets the second branch group; its group
        // *4 is kept.
        QCOMPARE(o.atamalar.bul(QStringLiteral("*10"))->gruplar, (QStringList{"*1#dal2", "*4"}));
        QCOMPARE(o.atamalar.bul(QStringLiteral("*5"))->derslikler, (QStringList{"*3", "*4"}));
        QCOMPARE(o.atamalar.bul(QStringLiteral("*1"))->derslikler, (QStringList{"*1", "*4"}));
        // Skips the four notes of the reader, which stand before those of the preparation.
        QCOMPARE(p.notlar.mid(4), (QStringList{
            "Şube günleri bugünkü programdan alındı (her gün 1. saatten son derse).",
            "9-A: aynı anda konmuş 2 ders ayrı dal grubu sayıldı.",
            "4 atölye dersi 2 atölyeden herhangi birine konabilir.",
            "1 kilitli kart (2 saat; koordinatörlük, şeflik) idarenin koyduğu yerde sabit.",
        }));
    }

    void bozulmusAktarimOkunurYaDaReddedilir()
    {
        // Whatever an export holds, the answer is a document that opens again
        // or a format error; nothing else escapes.
        const QString kaynak = aktarimMetni(QStringLiteral("tam.xml"));
        // Markup characters, digits, separators and the star used in ids, so that changes hit the
        // structure of the XML as well as its values.
        const QString ozel = QStringLiteral("\"<>=,0179- x*#");
        // The fixed seed gives the same sequence on each run, so a failure can be repeated.
        std::mt19937 uretec(20261214);
        int okunan = 0;
        for (int i = 0; i < 3000; ++i) {
            QString xml = kaynak;
            const int degisiklik = 1 + int(uretec() % 4);
            // Overwrites one character and leaves the length alone. Two changes may hit the same
            // position, so a round can alter fewer characters than degisiklik says.
            for (int k = 0; k < degisiklik; ++k)
                xml[qsizetype(uretec() % quint32(xml.size()))] = ozel[qsizetype(uretec() % quint32(ozel.size()))];
            try {
                const hazirlik::AscProgrami p = hazirlik::ascProgrami(xml);
                QVERIFY(ProgramBelgesi::fromJson(p.belge.toJson()) == p.belge);
                ++okunan;
            } catch (const BicimHatasi &h) {
                // Just BicimHatasi is caught. An exception of another type would leave the slot
                // and fail the test.
                QVERIFY(!h.mesaj().isEmpty());
            }
        }
        // Without a lower bound the test would also pass if each damaged text were simply refused.
        QVERIFY(okunan > 100);
    }

    void okunamayacakBelgeHataOlur()
    {
        // Id lists are not trimmed but the document reader trims ids: the
        // teacher " *1" would be lost when the timetable is opened again.
        const QString xml = QStringLiteral(
            "<timetable><periods><period period=\"1\" starttime=\"8:00\" endtime=\"8:40\"/></periods>"
            "<teachers><teacher id=\" *1\" name=\"Ali Kaya\"/></teachers>"
            "<subjects><subject id=\"*1\" name=\"Matematik\"/></subjects>"
            "<lessons><lesson id=\"*1\" subjectid=\"*1\" teacherids=\" *1\" periodsperweek=\"1\"/></lessons></timetable>");
        // The reader alone accepts the text and keeps the leading space, so the refusal below
        // comes from the later check.
        QCOMPARE(asc_iceri::ascOku(xml).okul.atamalar.ilk()->ogretmenler, QStringList{" *1"});
        // The message names the lesson by its subject and shows the id with its space, which tells
        // the user which reference broke.
        QCOMPARE(hataMesaji<BicimHatasi>([&] { hazirlik::ascProgrami(xml); }),
                 QStringLiteral("aSc dosyasından kurulan program açılamaz: Matematik: bilinmeyen öğretmen ( *1)."));
    }
};

KAVROLA_TEST_GUISIZ(TstHazirlik)
#include "tst_hazirlik.moc"
