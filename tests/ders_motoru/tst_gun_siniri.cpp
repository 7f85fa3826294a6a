// Whether a teacher's most-days limit can hold, with its Turkish reason.

#include "ders_motoru/src/motor.h"
#include "test_kaydi.h"
#include "yardimci_veri.h"

#include <QTest>

namespace {

// deneOkulu without its second bell set; t1 teaches a in 9-A.
Okul okul(const QList<qint64> &kartlar, std::optional<qint64> enCokGun)
{
    Okul o = deneOkulu();
    o.zil.sil(QStringLiteral("ogle"));
    // nullopt leaves the teacher without a day limit.
    o.ogretmenler.bul(QStringLiteral("t1"))->enCokGun = enCokGun;
    ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, kartlar));
    return o;
}

// Gives a one-period placement with its lock set; it belongs to a unless another assignment is
// named.
Yerlesim kilitli(qint64 gun, qint64 saat, const QString &atama = QStringLiteral("a"))
{
    Yerlesim y = yer(atama, gun, saat);
    y.kilitli = true;
    return y;
}

} // namespace

class TstGunSiniri : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void engel_data()
    {
        QTest::addColumn<Okul>("o");
        QTest::addColumn<QList<Yerlesim>>("sabitler");
        // An empty reason stands for no obstacle, since engel maps a missing result to an empty
        // string.
        QTest::addColumn<QString>("neden");

        QTest::newRow("sınır yok") << okul({1, 1, 1, 1, 1, 1}, std::nullopt)
                                   << QList{kilitli(0, 1), kilitli(1, 1), kilitli(2, 1)} << QString();
        // Locks on days 0, 1 and 2 already take three days, one more than the limit of 2.
        QTest::newRow("kilitliler üç günde") << okul({1, 1, 1, 1}, 2)
                                             << QList{kilitli(0, 1), kilitli(1, 1), kilitli(2, 1)}
                                             << QStringLiteral("dersleri en az 3 güne konabiliyor (kilitli kartlar, "
                                                               "şubelerin ve öğretmenin açık günleri)");
        {
            // Two periods of every day closed: six usable a day.
            Okul o = okul({}, 2);
            ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")},
                                {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
            // Closing periods 7 and 8 on all five days leaves 8 - 2 = 6 periods a day, so two days
            // hold 12 of the 14 hours.
            for (qint64 g = 0; g < 5; ++g)
                o.subeler.bul(QStringLiteral("s1"))->kapali += HucreKumesi{Hucre{g, 7}, Hucre{g, 8}};
            QTest::newRow("14 saat iki güne sığmaz")
                << o << QList<Yerlesim>{} << QStringLiteral("14 saat 2 güne sığmaz (en çok 12 saat)");
        }
        // A card of 9 periods fits no day of 8. The need is then reported as 6, one above the five
        // days of the week, so it exceeds even a limit of 5.
        QTest::newRow("hiçbir güne konamayan kart") << okul({9}, 5) << QList<Yerlesim>{}
                                                    << QStringLiteral("dersleri en az 6 güne konabiliyor (kilitli "
                                                                      "kartlar, şubelerin ve öğretmenin açık günleri)");
        {
            // The limit is one day, and the one lock that counts is on day 0. The others belong to
            // an assignment of t2, to one marked programDisi and to an unknown id, and the last
            // lies on day 9, outside the week.
            Okul o = okul({1}, 1);
            ekle(o, deneAtamasi(QStringLiteral("b"), {QStringLiteral("t2")}, {QStringLiteral("g5")}, {1}));
            Atama disari = deneAtamasi(QStringLiteral("c"), {QStringLiteral("t1")}, {QStringLiteral("g5")}, {1});
            disari.programDisi = true;
            ekle(o, disari);
            QTest::newRow("başkalarının kilitlileri sayılmaz")
                << o
                << QList{kilitli(0, 1), kilitli(1, 1, QStringLiteral("b")), kilitli(2, 1, QStringLiteral("c")),
                         kilitli(3, 1, QStringLiteral("yok")), kilitli(9, 1)}
                << QString();
        }
        {
            Okul o = okul({1, 1}, 1);
            Ogretmen &t1 = *o.ogretmenler.bul(QStringLiteral("t1"));
            // Day 0 is left to duties alone and the other days are closed, so the two lesson cards
            // have no day and the need is again 6.
            for (qint64 s = 1; s <= 8; ++s)
                t1.yalnizGorev.insert(Hucre{0, s});
            for (qint64 g = 1; g < 5; ++g)
                for (qint64 s = 1; s <= 8; ++s)
                    t1.kapali.insert(Hucre{g, s});
            QTest::newRow("yalnız görev saatleri derse kapalı")
                << o << QList<Yerlesim>{}
                << QStringLiteral("dersleri en az 6 güne konabiliyor (kilitli kartlar, şubelerin ve öğretmenin "
                                  "açık günleri)");
        }
    }

    void engel()
    {
        QFETCH(Okul, o);
        QFETCH(QList<Yerlesim>, sabitler);
        QFETCH(QString, neden);
        const auto sonuc = motor::gunSiniriEngeli(o, *o.ogretmenler.bul(QStringLiteral("t1")), sabitler);
        QCOMPARE(sonuc.value_or(QString()), neden);
    }

    void ihtiyac()
    {
        Okul o = okul({}, 2);
        // Without assignments the need is zero days, which fits the limit.
        o.atamalar.clear();
        GunSiniriIhtiyaci i = motor::gunSiniriIhtiyaci(o, *o.ogretmenler.bul(QStringLiteral("t1")), {});
        QCOMPARE(i.enAzGun, 0);
        QVERIFY(i.olur);

        o = okul({2, 2, 1}, 3);
        // Cards 2, 2, 1 make 5 hours; the fixed placement takes 2, so 3 remain movable. Day 0 has
        // room for those too, hence a need of one day. The placement counts as fixed by being
        // passed in, although no lock is set here.
        i = motor::gunSiniriIhtiyaci(o, *o.ogretmenler.bul(QStringLiteral("t1")), {yer(QStringLiteral("a"), 0, 1, 2)});
        QCOMPARE(i.enAzGun, 1);
        QCOMPARE(i.hareketliSaat, qint64(3));
        QCOMPARE(i.sinir, 3);
        // Three days of 8 periods less the two fixed ones; cells counted once.
        QCOMPARE(i.enBuyukKapasite, qint64(22));
        QVERIFY(i.olur);
    }
};

KAVROLA_TEST_GUISIZ(TstGunSiniri)
#include "tst_gun_siniri.moc"
