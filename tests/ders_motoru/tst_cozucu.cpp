// The solver's set-up from a school and its fixed placements, and its search.

#include "ders_motoru/src/motor.h"
#include "yardimci_veri.h"

#include <QTest>

namespace {

// deneOkulu without the second bell set and the section that uses it.
Okul tekZilliOkul()
{
    Okul o = deneOkulu();
    o.zil.sil(QStringLiteral("ogle"));
    o.subeler.sil(QStringLiteral("s3"));
    o.gruplar.sil(QStringLiteral("g6"));
    return o;
}

MotorAyarlari ayarlar(qint64 tohum = 3, std::chrono::microseconds sure = std::chrono::microseconds(0))
{
    MotorAyarlari a;
    a.tohum = tohum;
    a.sure = sure;
    return a;
}

// A clock that stands still, so only the iteration cap ends a run.
MotorDenetimi turSiniri(qint64 tur)
{
    return MotorDenetimi{[] { return qint64(0); }, tur, nullptr};
}

// Two sections of 30 periods over five days of 8, 10 assignments, feasible.
Okul cozulebilirOkul()
{
    Okul o = tekZilliOkul();
    for (int t = 3; t <= 6; ++t)
        o.ogretmenler.koy(QStringLiteral("t%1").arg(t),
                          Ogretmen{.id = QStringLiteral("t%1").arg(t), .ad = QStringLiteral("Ö%1").arg(t)});
    const QStringList ogr{QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3"), QStringLiteral("t4"),
                          QStringLiteral("t5"), QStringLiteral("t6")};
    for (int i = 0; i < 10; ++i) {
        const QString grup = i < 5 ? QStringLiteral("g1") : QStringLiteral("g5");
        ekle(o, deneAtamasi(QStringLiteral("a%1").arg(i), {ogr[i % 6]}, {grup}, {2, 2, 1, 1},
                            {QStringLiteral("r%1").arg(1 + i % 4)}));
    }
    return o;
}

} // namespace

class TstCozucu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ikiZilTakimiReddedilir()
    {
        try {
            Motor m(deneOkulu(), ayarlar(), {});
            QFAIL("kabul edildi");
        } catch (const DesteklenmeyenIslemHatasi &h) {
            QCOMPARE(h.mesaj(), QStringLiteral("Aşama 0 motoru tek zil takımıyla çalışır (2 zil takımı var)."));
        }
    }

    void zilBoslugunaKartBaslamaz()
    {
        Okul o = tekZilliOkul();
        QList<DersSaati> satirlar{{1, 510, 550}, {2, 560, 600}, {4, 660, 700}};
        o.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), satirlar));
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1, 2}));
        Motor m(o, ayarlar(), {});
        QCOMPARE(m.saatSay, 4);
        QCOMPARE(m.hucreSay, 20);
        QCOMPARE(m.kIzinliBaslar[0], (std::vector<int>{0, 1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15, 16, 17, 19}));
        QCOMPARE(m.kIzinliBaslar[1], (std::vector<int>{0, 4, 8, 12, 16}));
    }

    void sabitYerlesimlerKartlaraDagitilir()
    {
        Okul o = tekZilliOkul();
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1, 2, 2},
                            {QStringLiteral("r1")}));
        Yerlesim kilitli = yer(QStringLiteral("a"), 1, 3, 2, {QStringLiteral("r9"), QStringLiteral("r1")});
        kilitli.kilitli = true;
        Motor m(o, ayarlar(), {yer(QStringLiteral("a"), 0, 1, 2, {QStringLiteral("r1")}), kilitli,
                                 yer(QStringLiteral("a"), 2, 1, 2), yer(QStringLiteral("yok"), 0, 1)});
        QCOMPARE(m.kSabit, (std::vector<char>{0, 1, 1}));
        QCOMPARE(m.kKilitli, (std::vector<char>{0, 0, 1}));
        QCOMPARE(m.kGun, (std::vector<int>{-1, 0, 1}));
        QCOMPARE(m.kBas, (std::vector<int>{0, 0, 2}));
        // An unknown first room gives the card no room.
        QCOMPARE(m.kOdaSec, (std::vector<int>{-1, 0, -1}));
        QCOMPARE(m.oynak, (std::vector<int>{0}));
    }

    void izinliBaslar()
    {
        Okul o = tekZilliOkul();
        Ogretmen &t1 = *o.ogretmenler.bul(QStringLiteral("t1"));
        t1.yalnizGorev = {Hucre{0, 1}};
        t1.kapali = {Hucre{0, 2}};
        o.subeler.bul(QStringLiteral("s1"))->kapali = {Hucre{0, 3}};
        ekle(o, deneAtamasi(QStringLiteral("ders"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("gorev"), {QStringLiteral("t1")}, {}, {1}));
        Atama disari = deneAtamasi(QStringLiteral("disari"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1});
        disari.programDisi = true;
        ekle(o, disari);
        Okul kapali = o;
        for (qint64 s = 1; s <= 8; ++s)
            for (qint64 g = 0; g < 5; ++g)
                kapali.ogretmenler.bul(QStringLiteral("t2"))->kapali.insert(Hucre{g, s});
        ekle(kapali, deneAtamasi(QStringLiteral("kapali"), {QStringLiteral("t2")}, {QStringLiteral("g5")}, {1}));

        Motor m(o, ayarlar(), {yer(QStringLiteral("disari"), 0, 5)});
        QCOMPARE(m.kAtama.size(), size_t(2));
        QCOMPARE(m.kIzinliBaslar[0].front(), 3);
        QCOMPARE(m.kIzinliBaslar[1].front(), 0);
        QCOMPARE(m.kIzinliBaslar[1][1], 2);
        QVERIFY(m.calistir({}).yerlesimler.size() == 2);

        Motor k(kapali, ayarlar(), {});
        QVERIFY(k.kIzinliBaslar[2].empty());
        QCOMPARE(k.oynak, (std::vector<int>{0, 1}));
        // Placed by the construction anyway, then never moved.
        k.denetim = MotorDenetimi{};
        const MotorSonucu s = k.calistir({});
        QCOMPARE(s.yerlesimler.size(), qsizetype(3));
    }

    void sabitKartlarinMaliyeti()
    {
        Okul o = tekZilliOkul();
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1, 1}));
        ekle(o, deneAtamasi(QStringLiteral("b"), {QStringLiteral("t1")}, {QStringLiteral("g5")}, {1}));
        Motor m(o, ayarlar(), {yer(QStringLiteral("a"), 0, 1), yer(QStringLiteral("a"), 0, 3), yer(QStringLiteral("b"), 0, 1)});
        // t1 twice in period 1; t1's day 1..3 with a gap; 9-A's gap; two a cards on one day.
        QCOMPARE(m.zorunlu, qint64(1));
        QCOMPARE(m.esnek, qint64(12 + 2 + 10 + 15));
    }

    // A fixed card past the last period is not counted into the next day.
    void gunSonunuAsanSabitKart()
    {
        Okul o = tekZilliOkul();
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {3}));
        ekle(o, deneAtamasi(QStringLiteral("b"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1}));
        Motor m(o, ayarlar(), {yer(QStringLiteral("a"), 0, 7, 3), yer(QStringLiteral("b"), 1, 1)});
        QCOMPARE(m.zorunlu, qint64(0));
        QCOMPARE(m.ogrDolu[8], 1);
        QCOMPARE(m.ogrGunSaat[0], 2);
        const MotorSonucu s = m.calistir({});
        QCOMPARE(s.yerlesimler.first().saat, qint64(7));
        QCOMPARE(s.yerlesimler.first().uzunluk, qint64(3));
    }

    void kartGuneSigmazsaHata()
    {
        Okul o = tekZilliOkul();
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {9}));
        Motor m(o, ayarlar(), {});
        QVERIFY_THROWS_EXCEPTION(DesteklenmeyenIslemHatasi, m.calistir({}));
    }

    void bosOkul()
    {
        Okul o = kucukBelge().okul;
        const MotorSonucu s = motor::programOlustur(o, ayarlar(), {}, {});
        QVERIFY(s.yerlesimler.isEmpty());
        QCOMPARE(s.zorunlu, qint64(0));
        QCOMPARE(s.tur, qint64(0));
    }

    // Same seed and iteration count, same timetable; another seed, another one.
    void ayniTohumAyniProgram()
    {
        const Okul o = cozulebilirOkul();
        const MotorSonucu a = motor::programOlustur(o, ayarlar(11, std::chrono::seconds(60)), {}, {}, turSiniri(20000));
        const MotorSonucu b = motor::programOlustur(o, ayarlar(11, std::chrono::seconds(60)), {}, {}, turSiniri(20000));
        const MotorSonucu c = motor::programOlustur(o, ayarlar(12, std::chrono::seconds(60)), {}, {}, turSiniri(20000));
        QCOMPARE(a.tur, qint64(20000));
        QCOMPARE(a.yerlesimler, b.yerlesimler);
        QCOMPARE(a.esnek, b.esnek);
        QVERIFY(a.yerlesimler != c.yerlesimler);
    }

    void cozulebilirOkuldaZorunluSifir()
    {
        const Okul o = cozulebilirOkul();
        qint64 saat = 0;
        const MotorDenetimi d{[&] { return saat += 1000; }, std::nullopt, nullptr};
        const MotorSonucu s = motor::programOlustur(o, ayarlar(5, std::chrono::seconds(2)), {}, {}, d);
        QCOMPARE(s.zorunlu, qint64(0));
        QVERIFY(s.ilkGecerli.has_value());
        QCOMPARE(s.yerlesimler.size(), qsizetype(40));
        Motor m(o, ayarlar(), s.yerlesimler);
        QCOMPARE(m.zorunlu, s.zorunlu);
        QCOMPARE(m.esnek, s.esnek);
    }

    // A budget of 0 still runs 255 iterations; reports come at the first
    // check at or after each full second, none before.
    void butceVeRaporlar()
    {
        const Okul o = cozulebilirOkul();
        const MotorSonucu sifir = motor::programOlustur(o, ayarlar(1, std::chrono::microseconds(0)), {}, {});
        QCOMPARE(sifir.tur, qint64(255));

        qint64 saat = 0;
        QList<qint64> raporlar;
        MotorDenetimi d{[&] { return saat += 1000; }, std::nullopt, nullptr};
        const MotorSonucu s = motor::programOlustur(
            o, ayarlar(1, std::chrono::seconds(3)),
            [&](const MotorIlerleme &r) {
                raporlar.append(r.gecen.count() / 1000);
                QCOMPARE(r.yerler().size(), qsizetype(40));
            },
            {}, d);
        QCOMPARE(raporlar.size(), 2);
        QVERIFY(raporlar[0] >= 1000 && raporlar[0] < 1010);
        QVERIFY(raporlar[1] >= 2000 && raporlar[1] < 2010);
        QVERIFY(s.sure >= std::chrono::seconds(3));
    }

    void durdurmaBayragi()
    {
        const Okul o = cozulebilirOkul();
        std::atomic<bool> dur{false};
        qint64 okuma = 0;
        MotorDenetimi d{[&] {
                            if (++okuma == 50)
                                dur = true;
                            return qint64(0);
                        },
                        std::nullopt, &dur};
        const MotorSonucu s = motor::programOlustur(o, ayarlar(1, std::chrono::seconds(60)), {}, {}, d);
        // Stopped at a clock check, which comes before every 256th iteration.
        QCOMPARE((s.tur + 1) % 256, qint64(0));
        QVERIFY(s.tur <= 256 * 50);
        QCOMPARE(s.yerlesimler.size(), qsizetype(40));

        // A stop before the run: the construction places nothing more.
        const MotorSonucu once = motor::programOlustur(o, ayarlar(1), {}, {}, MotorDenetimi{{}, std::nullopt, &dur});
        QVERIFY(once.yerlesimler.isEmpty());
        QCOMPARE(once.tur, qint64(0));
    }
};

QTEST_GUILESS_MAIN(TstCozucu)
#include "tst_cozucu.moc"
