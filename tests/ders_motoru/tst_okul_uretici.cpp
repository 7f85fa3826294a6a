// The generated school-shaped documents of the solver's benchmark: readable,
// of the promised shape, and feasible through the timetable they carry.

#include "ders_motoru/src/dogrulayici.h"
#include "ders_motoru/src/motor.h"
#include "test_kaydi.h"
#include "tools/ders_motoru_araci/okul_uretici.h"

#include <QTest>

class TstOkulUretici : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void uretilenOkul_data()
    {
        QTest::addColumn<int>("subeSay");
        QTest::addColumn<qint64>("tohum");
        QTest::addColumn<int>("doluluk");
        QTest::newRow("4 şube") << 4 << qint64(7) << 0;
        QTest::newRow("30 şube") << 30 << qint64(1) << 0;
        QTest::newRow("61 şube") << 61 << qint64(2) << 0;
        QTest::newRow("30 şube, öğretmenler %91 dolu") << 30 << qint64(1) << 91;
        QTest::newRow("12 şube, öğretmenler %70 dolu") << 12 << qint64(3) << 70;
    }

    void uretilenOkul()
    {
        QFETCH(int, subeSay);
        QFETCH(qint64, tohum);
        QFETCH(int, doluluk);
        const ProgramBelgesi b = okul_uretici::lise(subeSay, tohum, doluluk);
        QCOMPARE(okul_uretici::lise(subeSay, tohum, doluluk), b);
        QCOMPARE(ProgramBelgesi::fromJson(b.toJson()), b);
        const Okul &o = b.okul;
        QCOMPARE(o.subeler.size(), qsizetype(subeSay));

        // The planted timetable: no violation, and no hard cost for the solver.
        const DogrulamaSonucu d = dogrulayici::dogrula(o, b.yerlesimler);
        QVERIFY2(d.ihlaller.isEmpty(), qPrintable(d.ihlaller.value(0).mesaj));
        const Motor m(o, MotorAyarlari{}, b.yerlesimler);
        QCOMPARE(m.zorunlu, qint64(0));
        QVERIFY(std::none_of(b.yerlesimler.begin(), b.yerlesimler.end(), [](const Yerlesim &y) { return y.kilitli; }));

        // Every open cell of a section is used, and only grades 11 and 12
        // close any; their closed cells are last periods.
        QMap<QString, HucreKumesi> subeHucreleri;
        for (const Yerlesim &y : b.yerlesimler)
            for (const QString &g : o.atamalar.bul(y.atama)->gruplar)
                for (qint64 saat : y.saatler())
                    subeHucreleri[o.gruplar.bul(g)->sube].insert(Hucre{y.gun, saat});
        for (const auto &[id, s] : o.subeler) {
            const int sinif = s.ad.section(QLatin1Char('-'), 0, 0).toInt();
            QCOMPARE(s.kapali.size(), qsizetype(sinif == 11 ? 2 : sinif == 12 ? 4 : 0));
            for (const Hucre &h : s.kapali)
                QCOMPARE(h.saat, qint64(8));
            QCOMPARE(subeHucreleri.value(id).size(), 40 - s.kapali.size());
        }

        // Rooms only for the lessons that need special rooms; parallel
        // groups in two divisions; a third of the light teachers limited.
        int paralel = 0;
        for (const auto &[id, a] : o.atamalar) {
            const bool ozelOda = QStringList{QStringLiteral("fiz"), QStringLiteral("kim"), QStringLiteral("biy"),
                                             QStringLiteral("bil"), QStringLiteral("bed"), QStringLiteral("muz"),
                                             QStringLiteral("gor")}
                                     .contains(a.ders);
            QCOMPARE(!a.derslikler.isEmpty(), ozelOda);
            if (!a.gorev() && o.gruplar.bul(a.gruplar.first())->bolum > 0)
                ++paralel;
        }
        QCOMPARE(paralel, 4 * subeSay);
        int sinirli = 0, gorevHucresi = 0;
        for (const auto &[id, t] : o.ogretmenler) {
            sinirli += t.enCokGun.has_value();
            gorevHucresi += int(t.yalnizGorev.size());
        }
        QVERIFY(sinirli >= 1);

        // Teachers teach in about the busy share asked for of the cells left
        // open to them (the planted timetable keeps to those cells); without
        // one, in well under half.
        qint64 ders = 0, acik = 0;
        for (const Yerlesim &y : b.yerlesimler)
            ders += y.uzunluk * o.atamalar.bul(y.atama)->ogretmenler.size();
        for (const auto &[id, t] : o.ogretmenler)
            acik += 40 - t.kapali.size();
        const double oran = double(ders) / double(acik);
        if (doluluk > 0)
            QVERIFY2(qAbs(oran - doluluk / 100.0) < 0.02, qPrintable(QString::number(oran)));
        else
            QVERIFY2(oran < 0.45, qPrintable(QString::number(oran)));
        QVERIFY(gorevHucresi >= 1 && gorevHucresi <= o.ogretmenler.size() / 10);
        QVERIFY(std::any_of(o.atamalar.begin(), o.atamalar.end(), [](const auto &k) {
            return std::any_of(k.second.kartlar.begin(), k.second.kartlar.end(), [](qint64 u) { return u == 2; }) &&
                   k.second.kartlar.contains(1);
        }));
    }
};

KAVROLA_TEST_GUISIZ(TstOkulUretici)
#include "tst_okul_uretici.moc"
