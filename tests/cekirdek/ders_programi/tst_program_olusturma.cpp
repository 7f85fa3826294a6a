/*
 * Exercises the plain functions around generating a timetable, without starting a solver. They
 * pick how many candidates to run for a processor count, format elapsed time, rank finished
 * candidates, merge a solver answer back into the document it started from, and warn about day
 * limits that locked cards already break. The merge tests change a copy of the school from
 * cizelgeOkulu and rely on the order of its placements, so a change to that fixture can break the
 * indexes used here.
 */
#include "cekirdek/ders_programi/program_olusturma.h"
#include "cizelge_fiksturu.h"
#include "test_kaydi.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// The violations matter only by their number, so they are all alike. Without gunler the summary
// key is left out entirely, which is a different case from a stored zero.
OlusanAday aday(int numara, int ihlal, std::optional<qint64> gunler)
{
    OlusanAday a;
    a.numara = numara;
    for (int i = 0; i < ihlal; ++i)
        a.sonuc.ihlaller.append(Ihlal{QStringLiteral("x"), QString()});
    if (gunler)
        a.sonuc.ozet.koy(QStringLiteral("ogretmen_gun_toplami"), *gunler);
    return a;
}

} // namespace

class TstProgramOlusturma : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void adaySayilari_data()
    {
        QTest::addColumn<int>("islemci");
        QTest::addColumn<int>("varsayilan");
        QTest::addColumn<int>("enCok");
        QTest::newRow("tek çekirdek") << 1 << 1 << 1;
        QTest::newRow("üç çekirdek") << 3 << 2 << 3;
        // Both numbers level off on large machines, the default at 4 and the maximum at 8. An
        // unknown processor count of 0 is treated like one processor.
        QTest::newRow("on altı çekirdek") << 16 << 4 << 8;
        QTest::newRow("bilinmiyor") << 0 << 1 << 1;
    }

    void adaySayilari()
    {
        QFETCH(int, islemci);
        QFETCH(int, varsayilan);
        QFETCH(int, enCok);
        QCOMPARE(program_olusturma::varsayilanAdaySayisi(islemci), varsayilan);
        QCOMPARE(program_olusturma::enCokAdaySayisi(islemci), enCok);
    }

    void sureMetni()
    {
        QCOMPARE(program_olusturma::sureMetni(7s), QStringLiteral("0:07"));
        // Fractions are cut and not rounded: 75.9 s shows as 1:15.
        QCOMPARE(program_olusturma::sureMetni(75s + 900ms), QStringLiteral("1:15"));
        QCOMPARE(program_olusturma::sureMetni(3min), QStringLiteral("3:00"));
        QCOMPARE(program_olusturma::sureMetni(12min + 45s), QStringLiteral("12:45"));
    }

    void siralamaIhlalSonraGunSonraSira()
    {
        QList<OlusanAday> adaylar{aday(1, 2, 10), aday(2, 0, 30), aday(3, 0, 20), aday(4, 0, std::nullopt),
                                  aday(5, 0, 20)};
        program_olusturma::sirala(adaylar);
        QList<int> sira;
        for (const OlusanAday &a : adaylar)
            sira.append(a.numara);
        // Candidate 1 has the fewest days but comes last because of its two violations. Candidate
        // 4 has no day total and goes ahead of those that have one, and the tie at 20 days keeps 3
        // before 5.
        QCOMPARE(sira, (QList<int>{4, 3, 5, 2, 1}));
    }

    void tamYerlesimlerAtlananlariGeriKoyar()
    {
        ProgramBelgesi taban = cizelgeOkulu();
        // The locked card has two rooms; a locked placement matches no card
        // of its assignment (a length it does not have).
        taban.yerlesimler[0].derslikler = {QStringLiteral("r1"), QStringLiteral("r2")};
        const Yerlesim eslesmeyen{QStringLiteral("a3"), 4, 1, 1, {QStringLiteral("r3")}, true};
        taban.yerlesimler.append(eslesmeyen);

        // The solver's answer: the locked card with its first room only, the
        // other cards elsewhere, no card of the assignment kept outside.
        const QList<Yerlesim> aday{{QStringLiteral("a1"), 0, 2, 2, {QStringLiteral("r1")}, true},
                                   {QStringLiteral("a1"), 3, 1, 2, {QStringLiteral("r1")}, false},
                                   {QStringLiteral("a2"), 4, 3, 2, {QStringLiteral("r2")}, false}};
        // The unlocked placements of the document are not brought back, since the solver may move
        // them. What returns is the second room of the locked card, the a6 placement and the
        // locked one without a matching card: three from the solver plus two gives five.
        const QList<Yerlesim> tam = program_olusturma::tamYerlesimler(taban, false, aday);
        QCOMPARE(tam.size(), 5);
        QCOMPARE(tam[0].derslikler, (QStringList{"r1", "r2"}));
        QVERIFY(tam[0].kilitli);
        QCOMPARE(tam[1], aday[1]);
        QCOMPARE(tam[2], aday[2]);
        QCOMPARE(tam[3], taban.yerlesimler[6]); // a6, outside the grid
        QCOMPARE(tam[4], eslesmeyen);
    }

    void yalnizYerlesmemisteHerKartSabittir()
    {
        const ProgramBelgesi taban = cizelgeOkulu();
        QList<Yerlesim> aday;
        for (const Yerlesim &y : taban.yerlesimler) {
            if (y.atama == QLatin1String("a6"))
                continue;
            // Mimics an answer that has lost details: rooms beyond the first and every lock are
            // gone, and a6 is missing. The merge has to restore all of this from the document.
            Yerlesim kopya = y;
            kopya.derslikler = kopya.derslikler.mid(0, 1);
            kopya.kilitli = false;
            aday.append(kopya);
        }
        aday.append(Yerlesim{QStringLiteral("a1"), 4, 1, 1, {QStringLiteral("r1")}, false});
        const QList<Yerlesim> tam = program_olusturma::tamYerlesimler(taban, true, aday);
        // The one extra entry is the newly placed card of a1. A merge that added the originals
        // beside their reduced copies would give a larger count.
        QCOMPARE(tam.size(), taban.yerlesimler.size() + 1);
        // Every placement of the document is back as it was.
        for (const Yerlesim &y : taban.yerlesimler)
            QVERIFY(tam.contains(y));
        QVERIFY(tam.contains(aday.last()));
    }

    void gunSiniriUyarisiHerOgretmenIcinBirSatir()
    {
        ProgramBelgesi b = cizelgeOkulu();
        QVERIFY(program_olusturma::gunSiniriUyarilari(b).isEmpty());
        // Ayşe Yılmaz may teach on one day only, but a locked card stands on
        // Monday and another on Wednesday.
        b.okul.ogretmenler.bul(QStringLiteral("t1"))->enCokGun = 1;
        // With a second locked card the teacher needs two different days, more than the limit of
        // 1. The result is one line for the teacher, not one for each card.
        b.yerlesimler[1].kilitli = true;
        const QStringList uyarilar = program_olusturma::gunSiniriUyarilari(b);
        QCOMPARE(uyarilar.size(), 1);
        QVERIFY2(uyarilar[0].startsWith(QStringLiteral("Ayşe Yılmaz: en çok 1 gün olmaz, ")), qPrintable(uyarilar[0]));
    }
};

KAVROLA_TEST_GUISIZ(TstProgramOlusturma)
#include "tst_program_olusturma.moc"
