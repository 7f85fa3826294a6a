// The solver's set-up from a school and its fixed placements, and its search.

#include "ders_motoru/src/dogrulayici.h"
#include "ders_motoru/src/motor.h"
#include "test_kaydi.h"
#include "tools/ders_motoru_araci/okul_uretici.h"
#include "yardimci_veri.h"

#include <QCryptographicHash>
#include <QTest>

#include <cmath>
#include <random>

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

// A fingerprint of a placement list: its order, cells and rooms.
QByteArray parmakIzi(const QList<Yerlesim> &yerler)
{
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    for (const Yerlesim &y : yerler)
        ozet.addData(QStringLiteral("%1 %2 %3 %4 %5 %6;")
                         .arg(y.atama)
                         .arg(y.gun)
                         .arg(y.saat)
                         .arg(y.uzunluk)
                         .arg(y.derslikler.join(QLatin1Char(',')))
                         .arg(y.kilitli)
                         .toUtf8());
    return ozet.result().toHex().left(16);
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

// t1 teaches a (9-A) on Monday and Tuesday, t2 teaches b (9-B) in 101 or
// 102; t1's day limit as given.
Motor hamleMotoru(const Okul &o)
{
    Motor m(o, ayarlar(), {});
    m.uygula({0, 1, 2, 3}, {0, 1, 0, 2}, {0, 0, 2, 4}, {-1, -1, 0, 1});
    return m;
}

Okul hamleOkulu(std::optional<qint64> enCokGun)
{
    Okul o = tekZilliOkul();
    o.ogretmenler.bul(QStringLiteral("t1"))->enCokGun = enCokGun;
    ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1, 1}));
    ekle(o, deneAtamasi(QStringLiteral("b"), {QStringLiteral("t2")}, {QStringLiteral("g5")}, {2, 1},
                        {QStringLiteral("r1"), QStringLiteral("r2")}));
    return o;
}

// One day of two periods.
Okul birGunlukOkul()
{
    Okul o = tekZilliOkul();
    o.gunler = {QStringLiteral("Pzt")};
    o.zil.koy(QStringLiteral("okul"),
              ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), {{1, 510, 550}, {2, 560, 600}}));
    return o;
}

// Two sections on two bell schedules held in one bell set, as an export of
// such a school gives them: period 1 (09:00-09:40) is 9-A's first lesson,
// period 2 (09:10-09:50) 9-B's, periods 3 to 6 are shared; each section is
// closed in the other's first period. Each of five teachers teaches one
// lesson of five periods in each section, cut into cards as the seed draws,
// and one lesson of each section is held in the one lab.
Okul ikiZilliOkul(unsigned tohum)
{
    std::mt19937 r(tohum);
    Okul o = kucukBelge().okul;
    o.zil.clear();
    o.zil.koy(QStringLiteral("okul"),
              ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"),
                        {{1, 540, 580}, {2, 550, 590}, {3, 600, 640}, {4, 650, 690}, {5, 700, 740}, {6, 750, 790}}));
    o.derslikler.koy(QStringLiteral("lab"), Derslik{QStringLiteral("lab"), QStringLiteral("Lab"), std::nullopt});
    QStringList ogretmenler;
    for (int t = 1; t <= 5; ++t) {
        ogretmenler.append(QStringLiteral("t%1").arg(t));
        o.ogretmenler.koy(ogretmenler.last(), Ogretmen{.id = ogretmenler.last(), .ad = QStringLiteral("Ö%1").arg(t)});
    }
    const QList<QList<qint64>> kartlar{{2, 1, 1, 1}, {1, 1, 1, 1, 1}, {2, 2, 1}};
    for (int s = 0; s < 2; ++s) {
        const QString sube = QStringLiteral("s%1").arg(s + 1);
        Sube sb{.id = sube, .ad = s == 0 ? QStringLiteral("9-A") : QStringLiteral("9-B"), .zil = QStringLiteral("okul")};
        for (qint64 gun = 0; gun < 5; ++gun)
            sb.kapali.insert(Hucre{gun, s == 0 ? 2 : 1});
        o.subeler.koy(sube, sb);
        const QString grup = QStringLiteral("g%1").arg(s + 1);
        o.gruplar.koy(grup, Grup{grup, sube, sb.ad, 0});
        std::shuffle(ogretmenler.begin(), ogretmenler.end(), r);
        for (int i = 0; i < 5; ++i)
            ekle(o, deneAtamasi(QStringLiteral("a%1_%2").arg(s + 1).arg(i), {ogretmenler[i]}, {grup},
                                kartlar[qsizetype(r() % 3)], i == 0 ? QStringList{QStringLiteral("lab")} : QStringList{}));
    }
    return o;
}

} // namespace

class TstCozucu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zilTakimiSayisi_data()
    {
        QTest::addColumn<Okul>("o");
        QTest::addColumn<QString>("mesaj");
        Okul zilsiz = tekZilliOkul();
        zilsiz.zil.clear();
        QTest::newRow("iki zil takımı")
            << deneOkulu() << QStringLiteral("Aşama 0 motoru tek zil takımıyla çalışır (2 zil takımı var).");
        QTest::newRow("zil takımı yok")
            << zilsiz << QStringLiteral("Aşama 0 motoru tek zil takımıyla çalışır (0 zil takımı var).");
    }

    // Refused before anything else, also through the entry point.
    void zilTakimiSayisi()
    {
        QFETCH(Okul, o);
        QFETCH(QString, mesaj);
        QCOMPARE(hataMesaji<DesteklenmeyenIslemHatasi>([&] { motor::programOlustur(o, ayarlar(), {}, {}); }), mesaj);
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

    // A card teaches its periods one after another, so it never starts
    // where two of its own periods overlap by the clock; a card with no
    // allowed start at all still keeps its periods apart where it can.
    void kendiSaatleriAyriKalir()
    {
        Okul o = birGunlukOkul();
        o.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"),
                                                    {{1, 540, 580}, {2, 550, 590}, {3, 600, 640}, {4, 650, 690}}));
        for (qint64 s = 1; s <= 4; ++s)
            o.ogretmenler.bul(QStringLiteral("t2"))->kapali.insert(Hucre{0, s});
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {2}));
        ekle(o, deneAtamasi(QStringLiteral("b"), {QStringLiteral("t2")}, {QStringLiteral("g5")}, {2}));
        ekle(o, deneAtamasi(QStringLiteral("c"), {QStringLiteral("t1")}, {QStringLiteral("g5")}, {1}));
        Motor m(o, ayarlar(), {});
        QCOMPARE(m.kIzinliBaslar[0], (std::vector<int>{1, 2}));
        QVERIFY(m.kIzinliBaslar[1].empty());
        QCOMPARE(m.kIzinliBaslar[2], (std::vector<int>{0, 1, 2, 3}));

        const MotorSonucu s = motor::programOlustur(o, ayarlar(), {}, {}, turSiniri(2000));
        QCOMPARE(s.yerlesimler.size(), qsizetype(3));
        for (const Yerlesim &y : s.yerlesimler)
            QVERIFY2(y.uzunluk == 1 || y.saat != 1, qPrintable(y.atama));
        for (const Ihlal &i : dogrulayici::dogrula(o, s.yerlesimler).ihlaller)
            QVERIFY2(i.kod != QStringLiteral("kendi_cakisma"), qPrintable(i.toString()));
    }

    void zorunluDogrulayiciylaAyni_data()
    {
        QTest::addColumn<Okul>("o");
        QTest::addColumn<QList<Yerlesim>>("sabitler");
        QTest::addColumn<int>("ihlal");
        // One day; periods 1 (09:00-09:40) and 2 (09:10-09:50) share clock time.
        Okul ortusen = birGunlukOkul();
        ortusen.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"),
                                                          {{1, 540, 580}, {2, 550, 590}, {3, 600, 640}, {4, 650, 690}}));
        ekle(ortusen, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {2}));
        Yerlesim kilitli = yer(QStringLiteral("a"), 0, 1, 2);
        kilitli.kilitli = true;
        QTest::newRow("kilitli çift ders üst üste saatlerde") << ortusen << QList<Yerlesim>{kilitli} << 1;

        // Placing only the unplaced cards keeps every placement as it stands.
        Okul hepsiSabit = ortusen;
        hepsiSabit.ogretmenler.bul(QStringLiteral("t2"))->kapali.insert(Hucre{0, 3});
        ekle(hepsiSabit, deneAtamasi(QStringLiteral("b"), {QStringLiteral("t2")}, {QStringLiteral("g5")}, {1}));
        QTest::newRow("bütün yerleşimler sabit")
            << hepsiSabit << QList<Yerlesim>{yer(QStringLiteral("a"), 0, 1, 2), yer(QStringLiteral("b"), 0, 3)} << 2;

        // Its only open start overlaps itself, every other one is closed.
        Okul acikBaslangic = ortusen;
        for (qint64 s : {3, 4})
            acikBaslangic.ogretmenler.bul(QStringLiteral("t1"))->kapali.insert(Hucre{0, s});
        QTest::newRow("tek açık başlangıcı kendine biner") << acikBaslangic << QList<Yerlesim>{} << 1;

        Okul odali = birGunlukOkul();
        ekle(odali, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1},
                                {QStringLiteral("r1")}));
        QTest::newRow("sabit kart seçenek dışı derslikte")
            << odali << QList<Yerlesim>{yer(QStringLiteral("a"), 0, 1, 1, {QStringLiteral("r2")})} << 1;

        Okul gorevli = birGunlukOkul();
        gorevli.ogretmenler.bul(QStringLiteral("t1"))->yalnizGorev.insert(Hucre{0, 1});
        gorevli.subeler.bul(QStringLiteral("s1"))->kapali.insert(Hucre{0, 1});
        ekle(gorevli, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1}));
        QTest::newRow("sabit ders görev saatinde, şube kapalı")
            << gorevli << QList<Yerlesim>{yer(QStringLiteral("a"), 0, 1)} << 2;

        // Past the last bell row: off the grid, and its card left unplaced,
        // which the assignment is told once for both of its cards.
        Okul zilDisi = birGunlukOkul();
        zilDisi.gunler.append(QStringLiteral("Sal"));
        ekle(zilDisi, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {2, 2}));
        QTest::newRow("zilin dışına taşan sabit kart")
            << zilDisi << QList<Yerlesim>{yer(QStringLiteral("a"), 0, 2, 2)} << 2;
        QTest::newRow("iki kartı zilin dışında")
            << zilDisi << QList<Yerlesim>{yer(QStringLiteral("a"), 0, 2, 2), yer(QStringLiteral("a"), 1, 2, 2)} << 3;
    }

    // A card that never moves (fixed, or without an allowed start) may
    // stand where the validator faults it: the run's hard count says so too,
    // so generation never calls clean what the rule list then faults.
    void zorunluDogrulayiciylaAyni()
    {
        QFETCH(Okul, o);
        QFETCH(QList<Yerlesim>, sabitler);
        QFETCH(int, ihlal);
        const MotorSonucu s = motor::programOlustur(o, ayarlar(), {}, sabitler, turSiniri(300));
        const DogrulamaSonucu d = dogrulayici::dogrula(o, s.yerlesimler);
        QStringList metinler;
        for (const Ihlal &i : d.ihlaller)
            metinler.append(i.toString());
        QVERIFY2(d.ihlaller.size() == ihlal, qPrintable(metinler.join(QLatin1Char('\n'))));
        QCOMPARE(s.zorunlu, qint64(ihlal));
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
        QCOMPARE(m.ogrHucre[8].sayi, 1);
        QCOMPARE(m.ogrGunSaati(0, 0), 2);
        const MotorSonucu s = m.calistir({});
        QCOMPARE(s.yerlesimler.first().saat, qint64(7));
        QCOMPARE(s.yerlesimler.first().uzunluk, qint64(3));
    }

    void kartGuneSigmazsaHata()
    {
        Okul o = tekZilliOkul();
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {9}));
        QCOMPARE(hataMesaji<DesteklenmeyenIslemHatasi>([&] { motor::programOlustur(o, ayarlar(), {}, {}); }),
                 QStringLiteral("Ders a: 9 saatlik kart bir güne sığmıyor."));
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

    void aramaSabit_data()
    {
        QTest::addColumn<int>("subeSay");
        QTest::addColumn<qint64>("tohum");
        QTest::addColumn<qint64>("tur");
        QTest::addColumn<qint64>("adim");
        QTest::addColumn<qint64>("zorunlu");
        QTest::addColumn<qint64>("esnek");
        QTest::addColumn<qint64>("ilkGecerliMs");
        QTest::addColumn<qint64>("yapilanTur");
        QTest::addColumn<QByteArray>("yerler");
        // Budget 10 s; the clock runs out before the cap except where the row says.
        QTest::newRow("8 şube") << 8 << qint64(1) << qint64(200000) << qint64(20000) << qint64(0) << qint64(1307)
                                << qint64(4200) << qint64(127743) << QByteArray("c9ad4698709f6228");
        QTest::newRow("12 şube, tur sınırı") << 12 << qint64(2) << qint64(150000) << qint64(12000) << qint64(0)
                                             << qint64(1988) << qint64(4668) << qint64(150000)
                                             << QByteArray("bf1637e2bab13120");
        QTest::newRow("30 şube") << 30 << qint64(3) << qint64(400000) << qint64(8000) << qint64(9)
                                 << qint64(4027) << qint64(-1) << qint64(319999) << QByteArray("02c15deb5a8e8b7f");
    }

    // The search is a fixed sequence of draws: with a clock that advances a
    // fixed step at each reading, a seed and an iteration cap, a generated
    // school gets the same timetable, cost and clock readings, whatever the
    // solver's data layout. The figures were recorded before the solver was
    // made faster and must not change with it.
    void aramaSabit()
    {
        QFETCH(int, subeSay);
        QFETCH(qint64, tohum);
        QFETCH(qint64, tur);
        QFETCH(qint64, adim);
        QFETCH(qint64, zorunlu);
        QFETCH(qint64, esnek);
        QFETCH(qint64, ilkGecerliMs);
        QFETCH(qint64, yapilanTur);
        QFETCH(QByteArray, yerler);
        const ProgramBelgesi b = okul_uretici::lise(subeSay, tohum);
        qint64 saat = 0;
        const MotorDenetimi d{[&] { return saat += adim; }, tur, nullptr};
        const MotorSonucu s = motor::programOlustur(b.okul, ayarlar(tohum, std::chrono::seconds(10)), {}, {}, d);
        QCOMPARE(s.zorunlu, zorunlu);
        QCOMPARE(s.esnek, esnek);
        QCOMPARE(s.ilkGecerli ? s.ilkGecerli->count() / 1000 : -1, ilkGecerliMs);
        QCOMPARE(s.tur, yapilanTur);
        QCOMPARE(parmakIzi(s.yerlesimler), yerler);
    }

    void ortusenSaatlerdeCakismaKalmaz_data()
    {
        QTest::addColumn<unsigned>("tohum");
        QTest::newRow("tohum 1") << 1u;
        QTest::newRow("tohum 2") << 2u;
        QTest::newRow("tohum 3") << 3u;
    }

    // Where bell rows overlap, the solver counts what the validator counts:
    // its clash-free result has no clash of a teacher, room or section by
    // the clock either.
    void ortusenSaatlerdeCakismaKalmaz()
    {
        QFETCH(unsigned, tohum);
        const Okul o = ikiZilliOkul(tohum);
        qint64 saat = 0;
        const MotorDenetimi d{[&] { return saat += 1000; }, std::nullopt, nullptr};
        const MotorSonucu s = motor::programOlustur(o, ayarlar(tohum, std::chrono::seconds(2)), {}, {}, d);
        QCOMPARE(s.zorunlu, qint64(0));
        const DogrulamaSonucu dogrulama = dogrulayici::dogrula(o, s.yerlesimler);
        QVERIFY2(dogrulama.gecerli(), qPrintable(dogrulama.ihlaller.value(0).toString()));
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
        std::function<QList<Yerlesim>()> sonYerler;
        MotorDenetimi d{[&] { return saat += 1000; }, std::nullopt, nullptr};
        const MotorSonucu s = motor::programOlustur(
            o, ayarlar(1, std::chrono::seconds(3)),
            [&](const MotorIlerleme &r) {
                raporlar.append(r.gecen.count() / 1000);
                QCOMPARE(r.yerler().size(), qsizetype(40));
                sonYerler = r.yerler;
            },
            {}, d);
        QCOMPARE(raporlar.size(), 2);
        QVERIFY(raporlar[0] >= 1000 && raporlar[0] < 1010);
        QVERIFY(raporlar[1] >= 2000 && raporlar[1] < 2010);
        QVERIFY(s.sure >= std::chrono::seconds(3));
        // A report's placements can still be built once the run is over.
        QCOMPARE(sonYerler().size(), qsizetype(40));

        // A run shorter than a second reports nothing.
        saat = 0;
        raporlar.clear();
        motor::programOlustur(
            o, ayarlar(1, std::chrono::milliseconds(999)),
            [&](const MotorIlerleme &r) { raporlar.append(r.gecen.count() / 1000); }, {}, d);
        QVERIFY(raporlar.isEmpty());
    }

    void sogutma_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<qint64>("sinir");
        QTest::addColumn<double>("sicaklik");
        QTest::newRow("başta") << qint64(0) << qint64(60000) << 150.0;
        QTest::newRow("ilk denetimde") << qint64(1) << qint64(180000) << 149.99482;
        QTest::newRow("yarıda") << qint64(30000) << qint64(60000) << 6.70820;
        QTest::newRow("sonda") << qint64(60000) << qint64(60000) << 0.3;
    }

    void sogutma()
    {
        QFETCH(qint64, ms);
        QFETCH(qint64, sinir);
        QFETCH(double, sicaklik);
        const Motor m(cozulebilirOkul(), ayarlar(), {});
        QVERIFY2(qAbs(m.sicaklik(ms, sinir) - sicaklik) < 1e-4, qPrintable(QString::number(m.sicaklik(ms, sinir))));
    }

    // A move that costs nothing stays without a draw; one more hard violation
    // stays about half the time while hot and never when cold.
    void kabul()
    {
        Motor m(cozulebilirOkul(), ayarlar(), {});
        Motor kopya = m;
        QVERIFY(m.kabulEdilir(0, 0.3));
        QVERIFY(m.kabulEdilir(-40, 0.3));
        QCOMPARE(m.rastgele.sonraki(), kopya.rastgele.sonraki());
        int kalan = 0;
        for (int i = 0; i < 20000; ++i)
            kalan += m.kabulEdilir(100, 150.0);
        QVERIFY2(qAbs(kalan / 20000.0 - std::exp(-2.0 / 3.0)) < 0.02, qPrintable(QString::number(kalan)));
        for (int i = 0; i < 20000; ++i)
            QVERIFY(!m.kabulEdilir(100, 0.3));
    }

    // The estimate that spares the exponential never changes an answer:
    // every acceptance equals the plain comparison with the same draw.
    void kabulUsteliyleAyni()
    {
        Motor m(cozulebilirOkul(), ayarlar(), {});
        Rastgele ikiz = m.rastgele;
        Rastgele secim(7);
        for (int i = 0; i < 200000; ++i) {
            const qint64 fark = 1 + secim.alti(i % 2 ? 400 : 20000);
            const double t = 0.3 + 150.0 * secim.gercek();
            const bool beklenen = ikiz.gercek() < std::exp(-double(fark) / t);
            QCOMPARE(m.kabulEdilir(fark, t), beklenen);
        }
        QCOMPARE(m.rastgele.sonraki(), ikiz.sonraki());
    }

    void hamleSecimi_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<std::optional<qint64>>("enCokGun");
        QTest::addColumn<QStringList>("denenen");
        const QStringList gunBosaltma{QStringLiteral("gunBosaltma")};
        const QStringList pencere{QStringLiteral("pencereTakasi")};
        const QStringList tasima{QStringLiteral("tasima")};
        const QStringList oda{QStringLiteral("odaDegisimi")};
        const std::optional<qint64> asilan = 1;
        QTest::newRow("2, sınır aşılmış") << 2 << asilan << gunBosaltma;
        QTest::newRow("2, sınır aşılmamış") << 2 << std::optional<qint64>(2) << gunBosaltma + pencere;
        QTest::newRow("0, sınır yok") << 0 << std::optional<qint64>() << pencere;
        QTest::newRow("3") << 3 << asilan << pencere;
        QTest::newRow("54") << 54 << asilan << pencere;
        QTest::newRow("55") << 55 << asilan << tasima;
        QTest::newRow("91") << 91 << asilan << tasima;
        QTest::newRow("92") << 92 << asilan << oda;
        QTest::newRow("99") << 99 << asilan << oda;
    }

    // The draw r picks the move; the moves listed are tried in order and all
    // but the last prepare nothing. The same draws are used up either way.
    void hamleSecimi()
    {
        QFETCH(int, r);
        QFETCH(std::optional<qint64>, enCokGun);
        QFETCH(QStringList, denenen);
        const Okul o = hamleOkulu(enCokGun);
        Motor m = hamleMotoru(o);
        Motor beklenen = m;
        const bool hazir = m.hamleDene(r);
        bool beklenenHazir = false;
        for (const QString &hamle : denenen) {
            QVERIFY(!beklenenHazir);
            if (hamle == QLatin1String("gunBosaltma"))
                beklenenHazir = beklenen.gunBosaltma();
            else if (hamle == QLatin1String("pencereTakasi"))
                beklenenHazir = beklenen.pencereTakasi();
            else if (hamle == QLatin1String("tasima"))
                beklenenHazir = beklenen.tasima();
            else
                beklenenHazir = beklenen.odaDegisimi();
        }
        QCOMPARE(hazir, beklenenHazir);
        QCOMPARE(m.hamleKartlar, beklenen.hamleKartlar);
        QCOMPARE(m.hamleGun, beklenen.hamleGun);
        QCOMPARE(m.hamleBas, beklenen.hamleBas);
        QCOMPARE(m.hamleOda, beklenen.hamleOda);
        QCOMPARE(m.rastgele.sonraki(), beklenen.rastgele.sonraki());
    }

    void pencereTakasi_data()
    {
        QTest::addColumn<bool>("sabit");
        QTest::newRow("bitişik pencereler") << false;
        QTest::newRow("hedefte sabit kart") << true;
    }

    // 9-A has a at period 1 and b at period 2 of its one day: windows that
    // touch swap; a window never swaps with itself or one holding a fixed card.
    void pencereTakasi()
    {
        QFETCH(bool, sabit);
        Okul o = birGunlukOkul();
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("b"), {QStringLiteral("t2")}, {QStringLiteral("g1")}, {1}));
        Motor m(o, ayarlar(), sabit ? QList{yer(QStringLiteral("b"), 0, 2)} : QList<Yerlesim>{});
        if (sabit)
            m.uygula({0}, {0}, {0}, {-1});
        else
            m.uygula({0, 1}, {0, 0}, {0, 1}, {-1, -1});
        int takas = 0;
        for (int i = 0; i < 200; ++i) {
            if (!m.pencereTakasi())
                continue;
            ++takas;
            QCOMPARE(m.hamleKartlar.size(), size_t(2));
            QCOMPARE(m.hamleGun, (std::vector<int>{0, 0}));
            QCOMPARE(m.hamleBas[0], m.kBas[size_t(m.hamleKartlar[1])]);
            QCOMPARE(m.hamleBas[1], m.kBas[size_t(m.hamleKartlar[0])]);
        }
        if (sabit)
            QCOMPARE(takas, 0);
        else
            QVERIFY2(takas > 60 && takas < 140, qPrintable(QString::number(takas)));
    }

    // x teaches g2 and g3 of 9-A and g5 of 9-B at period 1; a (9-A) and b
    // (9-B) follow at period 2. 9-A, listed twice, is drawn twice as often.
    void pencereninSubesi()
    {
        Okul o = birGunlukOkul();
        ekle(o, deneAtamasi(QStringLiteral("x"), {QStringLiteral("t1")},
                            {QStringLiteral("g2"), QStringLiteral("g3"), QStringLiteral("g5")}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t2")}, {QStringLiteral("g1")}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("b"), {}, {QStringLiteral("g5")}, {1}));
        Motor m(o, ayarlar(), {});
        m.uygula({0, 1, 2}, {0, 0, 0}, {0, 1, 1}, {-1, -1, -1});
        QCOMPARE(m.zorunlu, qint64(0));
        int subeA = 0, subeB = 0;
        for (int i = 0; i < 6000; ++i) {
            if (!m.pencereTakasi() || m.hamleKartlar.front() != 0)
                continue;
            QCOMPARE(m.hamleKartlar.size(), size_t(2));
            (m.hamleKartlar[1] == 1 ? subeA : subeB) += 1;
        }
        const double oran = double(subeA) / double(subeB);
        QVERIFY2(oran > 1.5 && oran < 2.6, qPrintable(QStringLiteral("%1 / %2").arg(subeA).arg(subeB)));
    }

    void gunBosaltma_data()
    {
        QTest::addColumn<bool>("salıKapali");
        QTest::addColumn<bool>("hazir");
        QTest::newRow("hedefler hafif günde ya da boş günlerde") << true << false;
        QTest::newRow("dersi olan güne") << false << true;
    }

    // t1 (at most one day) has a alone on Monday and both b cards on Tuesday:
    // a leaves the lighter Monday for a day on which t1 already teaches.
    void gunBosaltma()
    {
        QFETCH(bool, salıKapali);
        QFETCH(bool, hazir);
        Okul o = tekZilliOkul();
        o.ogretmenler.bul(QStringLiteral("t1"))->enCokGun = 1;
        ekle(o, deneAtamasi(QStringLiteral("a"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("b"), {QStringLiteral("t1")}, {QStringLiteral("g5")}, {1, 1}));
        if (salıKapali)
            for (qint64 g : {1, 3, 4})
                for (qint64 s = 1; s <= 8; ++s)
                    o.subeler.bul(QStringLiteral("s1"))->kapali.insert(Hucre{g, s});
        Motor m(o, ayarlar(), {});
        m.uygula({0, 1, 2}, {0, 1, 1}, {0, 0, 1}, {-1, -1, -1});
        QCOMPARE(m.gunBosaltma(), hazir);
        if (hazir) {
            QCOMPARE(m.hamleKartlar, std::vector<int>{0});
            QCOMPARE(m.hamleGun, std::vector<int>{1});
        }
    }

    // The lesson with one allowed start goes down before the duties of its
    // teacher that could take that period, whatever the shuffle.
    void kurmaSirasi()
    {
        Okul o = tekZilliOkul();
        o.gunler = {QStringLiteral("Pzt")};
        for (qint64 s = 1; s <= 7; ++s)
            o.subeler.bul(QStringLiteral("s1"))->kapali.insert(Hucre{0, s});
        ekle(o, deneAtamasi(QStringLiteral("nobet"), {QStringLiteral("t1")}, {}, {1, 1, 1, 1, 1, 1, 1}));
        ekle(o, deneAtamasi(QStringLiteral("ders"), {QStringLiteral("t1")}, {QStringLiteral("g1")}, {1}));
        for (qint64 tohum = 1; tohum <= 10; ++tohum) {
            Motor m(o, ayarlar(tohum), {});
            m.kurma();
            QCOMPARE(m.zorunlu, qint64(0));
            QCOMPARE(m.kBas[7], 7);
        }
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

KAVROLA_TEST_GUISIZ(TstCozucu)
#include "tst_cozucu.moc"
