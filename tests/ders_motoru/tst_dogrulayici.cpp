#include "ders_motoru/src/dogrulayici.h"
#include "test_kaydi.h"
#include "yardimci_veri.h"

#include <QTest>

namespace {

QStringList metinler(const DogrulamaSonucu &s)
{
    QStringList l;
    for (const Ihlal &i : s.ihlaller)
        l.append(i.toString());
    return l;
}

qint64 ozet(const DogrulamaSonucu &s, const char *anahtar)
{
    return *s.ozet.bul(QString::fromLatin1(anahtar));
}

} // namespace

class TstDogrulayici : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ornekOkul()
    {
        const ProgramBelgesi b = veriBelgesi(QStringLiteral("ornek_okul.json"));
        const DogrulamaSonucu s = dogrulayici::dogrula(b.okul, b.yerlesimler);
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
        QCOMPARE(degerler, (QList<qint64>{13, 12, 5, 2, 5, 4, 0, 0}));
        QVERIFY(!s.gecerli());
    }

    void bosYerlesimHerKartiYerlesmemisSayar()
    {
        Okul o = deneOkulu();
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {2, 2, 1}));
        ekle(o, deneAtamasi(QStringLiteral("a2"), {"t2"}, {}, {1}));
        Atama disi = deneAtamasi(QStringLiteral("a3"), {"t2"}, {"g5"}, {3});
        disi.programDisi = true;
        ekle(o, disi);
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {});
        QCOMPARE(metinler(s), (QStringList{"yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2+2+1",
                                            "yerlesmemis_kart: Ders a2: yerleşmeyen kart(lar) 1"}));
        QCOMPARE(ozet(s, "toplam_saat"), 6);
        for (const auto &[k, v] : s.ozet)
            if (k != QStringLiteral("toplam_saat"))
                QCOMPARE(v, 0);
    }

    void yerlesimKapsamDisi_data()
    {
        QTest::addColumn<Yerlesim>("yerlesim");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("bilinmeyen atama") << yer(QStringLiteral("x"), 0, 1)
                                          << QStringList{"bilinmeyen_atama: Yerleşimde bilinmeyen atama: x",
                                                         "yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2"};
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
        QTest::newRow("uzunluk 0") << yer(QStringLiteral("a1"), 0, 1, 0)
                                   << QStringList{"izgara_disi: Izgara dışında: Ders a1 (10-C) Pzt 1",
                                                  "yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2"};
        QTest::newRow("dev uzunluk") << yer(QStringLiteral("a1"), 0, 1, std::numeric_limits<qint64>::max())
                                     << QStringList{"izgara_disi: Izgara dışında: Ders a1 (10-C) Pzt 1-9223372036854775807",
                                                    "yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2"};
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
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {yer("a1", 0, 1, 2), yer("a1", 1, 1, 3)});
        QCOMPARE(metinler(s), (QStringList{"yerlesmemis_kart: Ders a1: yerleşmeyen kart(lar) 2+1",
                                            "fazla_kart: Ders a1: atamada olmayan kart(lar) 3"}));
        QCOMPARE(ozet(s, "toplam_saat"), 5);
        QCOMPARE(ozet(s, "yerlesen_saat"), 2);
    }

    void programDisiKartSaymazAmaCakisir()
    {
        Okul o = deneOkulu();
        Atama disi = deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g5"}, {2});
        disi.programDisi = true;
        ekle(o, disi);
        ekle(o, deneAtamasi(QStringLiteral("a2"), {"t1"}, {"g1"}, {1}));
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
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {yer("a1", 0, 3), yer("a2", 0, ogleSaati)});
        QCOMPARE(s.ihlaller.size(), cakisir ? 1 : 0);
    }

    void bitisikSatirlarCakismaz()
    {
        Okul o = deneOkulu();
        o.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"),
                                                    {DersSaati{1, 480, 520}, DersSaati{2, 520, 560}}));
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1"}, {"g1"}, {1}));
        ekle(o, deneAtamasi(QStringLiteral("a2"), {"t1"}, {"g5"}, {1}));
        QVERIFY(dogrulayici::dogrula(o, {yer("a1", 0, 1), yer("a2", 0, 2)}).gecerli());
    }

    void uygunluk()
    {
        Okul o = deneOkulu();
        o.ogretmenler.bul(QStringLiteral("t1"))->kapali = {Hucre{0, 1}};
        o.ogretmenler.bul(QStringLiteral("t1"))->yalnizGorev = {Hucre{0, 3}, Hucre{0, 4}};
        o.subeler.bul(QStringLiteral("s1"))->kapali = {Hucre{1, 5}};
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1", "yok"}, {"g1"}, {2, 2, 1}, {"r1"}));
        ekle(o, deneAtamasi(QStringLiteral("gorev"), {"t1"}, {}, {1}));
        const DogrulamaSonucu s = dogrulayici::dogrula(o, {
            yer("a1", 0, 1, 2, {"r1"}),
            yer("a1", 0, 3, 2, {"r2", "r1"}),
            yer("a1", 1, 5, 1, {"r9"}),
            yer("gorev", 0, 4),
        });
        QCOMPARE(metinler(s), (QStringList{
            "ogretmen_cakisma: Öğretmen Ali Kaya: Ders a1 (9-A) Pzt 3-4 ile Ders gorev Pzt 4",
            "ogretmen_kapali: Ali Kaya kapalı saatte: Ders a1 (9-A) Pzt 1-2",
            "ogretmen_derse_kapali: Ali Kaya derse kapalı saatte: Ders a1 (9-A) Pzt 3-4",
            "derslik_secenegi: Seçenek dışı derslik: Ders a1 (9-A) Pzt 3-4",
            "sube_kapali: 9-A kapalı saatte: Ders a1 (9-A) Sal 5",
            "derslik_secenegi: Seçenek dışı derslik: Ders a1 (9-A) Sal 5",
        }));
    }

    void gunSiniri()
    {
        Okul o = deneOkulu();
        o.ogretmenler.bul(QStringLiteral("t1"))->enCokGun = 3;
        o.ogretmenler.bul(QStringLiteral("t2"))->enCokGun = 4;
        ekle(o, deneAtamasi(QStringLiteral("a1"), {"t1", "t2"}, {}, {1, 1, 1, 1}));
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
        QCOMPARE(ozet(s, "ogretmen_bos_saat"), 2);
        QCOMPARE(ozet(s, "ogretmen_bos_saati_olmayan"), 1);
        QCOMPARE(ozet(s, "ogretmen_gun_toplami"), 5);
        QCOMPARE(ozet(s, "ogretmen_gunluk_en_cok"), 3);
        QCOMPARE(ozet(s, "sube_bos_saat"), 2);
        QCOMPARE(ozet(s, "ayni_gun_ikinci_kart"), 2 + 1 + 1);
    }
};

KAVROLA_TEST_GUISIZ(TstDogrulayici)
#include "tst_dogrulayici.moc"
