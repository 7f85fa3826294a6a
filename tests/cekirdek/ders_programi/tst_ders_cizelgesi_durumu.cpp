#include "cekirdek/ders_programi/ders_cizelgesi_durumu.h"
#include "cizelge_fiksturu.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

DersCizelgesiDurumu yuklu()
{
    DersCizelgesiDurumu d;
    d.yuklendi(cizelgeOkulu(), QStringLiteral("Güz"), 4);
    return d;
}

// The first allowed cell for the card in hand.
Hucre izinliHucre(const DersCizelgesiDurumu &d)
{
    QList<Hucre> hucreler;
    for (auto it = d.hucreDurumlari.cbegin(); it != d.hucreDurumlari.cend(); ++it)
        if (it->uygun)
            hucreler.append(it.key());
    std::sort(hucreler.begin(), hucreler.end());
    return hucreler.value(0, Hucre{-1, -1});
}

// A candidate of the fixture with one placement a card, the last day used.
OlusanAday herKartiYerlesenAday()
{
    OlusanAday aday;
    aday.numara = 1;
    aday.yerlesimler = cizelgeOkulu().yerlesimler;
    aday.yerlesimler.removeIf([](const Yerlesim &y) { return y.atama == "a6"; });
    aday.yerlesimler << Yerlesim{"a1", 4, 5, 1, {}, false} << Yerlesim{"a2", 4, 6, 1, {}, false};
    return aday;
}

} // namespace

class TstDersCizelgesiDurumu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void yuklemeHerSeyiSifirlar()
    {
        DersCizelgesiDurumu d = yuklu();
        QCOMPARE(d.surum, 4);
        QVERIFY(d.dogrulama);
        QVERIFY(d.tazelenebilir());
        d.kartaDokun(0);
        QVERIFY(!d.tazelenebilir());
        d.kartaDokun(0);
        QVERIFY(d.tazelenebilir());
        d.kilit(1);
        QVERIFY(d.kirli);
        d.yuklendi(cizelgeOkulu(), QStringLiteral("Bahar"), 5);
        QVERIFY(!d.kirli);
        QVERIFY(d.geriYigini.isEmpty());
        QVERIFY(d.tazelenebilir());
    }

    void bekleyenKartYerlesir()
    {
        DersCizelgesiDurumu d = yuklu();
        d.al(QStringLiteral("a1"), 1);
        QVERIFY(d.tutulan);
        const Hucre hedef = izinliHucre(d);
        QVERIFY(hedef.gun >= 0);
        const qsizetype once = d.belge->yerlesimler.size();
        QCOMPARE(d.hucreyeDokun(hedef), std::nullopt);
        QCOMPARE(d.belge->yerlesimler.size(), once + 1);
        const Yerlesim &yeni = d.belge->yerlesimler.last();
        QCOMPARE(yeni.atama, QStringLiteral("a1"));
        QCOMPARE(Hucre(yeni.gun, yeni.saat), hedef);
        QCOMPARE(yeni.derslikler, QStringList{"r1"});
        QVERIFY(!yeni.kilitli);
        QVERIFY(!d.tutulan);
        QCOMPARE(d.secili, once);
        QVERIFY(d.kirli);
        QCOMPARE(d.geriYigini.size(), 1);
    }

    void kapaliHucreNedeniniSoyler()
    {
        DersCizelgesiDurumu d = yuklu();
        d.al(QStringLiteral("a1"), 1);
        const std::optional<QString> neden = d.hucreyeDokun(Hucre{0, 1});
        QVERIFY(neden && neden->contains(QStringLiteral("Ayşe Yılmaz")));
        QCOMPARE(d.hucreyeDokun(Hucre{9, 9}), std::optional<QString>(QStringLiteral("Bu saate konamaz.")));
        QVERIFY(d.tutulan);
        QVERIFY(!d.kirli);
        QVERIFY(d.geriYigini.isEmpty());
    }

    void tasinanKartKilidiniKorur()
    {
        DersCizelgesiDurumu d = yuklu();
        d.al(QStringLiteral("a1"), 2, 0);
        const Hucre hedef = izinliHucre(d);
        QCOMPARE(d.hucreyeDokun(hedef), std::nullopt);
        QCOMPARE(d.belge->yerlesimler.size(), 7);
        QVERIFY(d.belge->yerlesimler[0].kilitli);
        QCOMPARE(Hucre(d.belge->yerlesimler[0].gun, d.belge->yerlesimler[0].saat), hedef);
        QCOMPARE(d.secili, 0);
    }

    void kartAlinincaGorunumIzler_data()
    {
        QTest::addColumn<int>("once");
        QTest::addColumn<QString>("atama");
        QTest::addColumn<int>("sonra");
        QTest::newRow("görev şubelerden öğretmenlere") << 0 << "a5" << 1;
        QTest::newRow("ders şubelerde kalır") << 0 << "a1" << 0;
        QTest::newRow("derslikten şubelere") << 2 << "a1" << 0;
        QTest::newRow("görev derslikten öğretmenlere") << 2 << "a5" << 1;
        QTest::newRow("öğretmenlerde kalır") << 1 << "a1" << 1;
    }

    void kartAlinincaGorunumIzler()
    {
        QFETCH(int, once);
        QFETCH(QString, atama);
        QFETCH(int, sonra);
        DersCizelgesiDurumu d = yuklu();
        d.gorunum = CizelgeGorunumu(once);
        d.kartaDokun(2);
        d.al(atama, 1);
        QCOMPARE(int(d.gorunum), sonra);
        QVERIFY(!d.secili);
    }

    void enCokIkiYuzAnlik()
    {
        DersCizelgesiDurumu d = yuklu();
        for (int i = 0; i < 201; ++i)
            d.kilit(1);
        QCOMPARE(d.geriYigini.size(), 200);
        for (int i = 0; i < 200; ++i)
            d.geriAl();
        QVERIFY(d.geriYigini.isEmpty());
        QCOMPARE(d.yineleYigini.size(), 200);
        // 201 toggles undone 200 times: one toggle stays.
        QVERIFY(d.belge->yerlesimler[1].kilitli);
    }

    void geriAlVeYinele()
    {
        DersCizelgesiDurumu d = yuklu();
        d.geriAl();
        QVERIFY(!d.kirli);
        const QList<Yerlesim> ilk = d.belge->yerlesimler;
        d.kaldir(2);
        QCOMPARE(d.bekleyenler().size(), 3);
        d.al(QStringLiteral("a1"), 1);
        d.geriAl();
        QCOMPARE(d.belge->yerlesimler, ilk);
        QVERIFY(!d.tutulan);
        QVERIFY(d.kirli);
        d.yinele();
        QCOMPARE(d.belge->yerlesimler.size(), ilk.size() - 1);
        d.geriAl();
        QCOMPARE(d.yineleYigini.size(), 1);
        d.kilit(0);
        QVERIFY(d.yineleYigini.isEmpty());
    }

    void bolmeGeriAlinir()
    {
        DersCizelgesiDurumu d = yuklu();
        const ProgramBelgesi once = *d.belge;
        QCOMPARE(d.bol(1, {1, 1}), std::nullopt);
        QCOMPARE(d.belge->okul.atamalar.bul("a1")->kartlar, (QList<qint64>{1, 1, 2, 1}));
        QCOMPARE(d.secili, 1);
        QCOMPARE(d.belge->yerlesimler.size(), 8);
        d.geriAl();
        QCOMPARE(*d.belge, once);
        // Parts that do not add up change nothing and take no step.
        QVERIFY(d.bol(1, {3}).has_value());
        QCOMPARE(d.geriYigini.size(), 0);
    }

    void bekleyenBolmeElindekiKartiBirakir()
    {
        DersCizelgesiDurumu d = yuklu();
        d.kaldir(0);
        d.al(QStringLiteral("a1"), 1);
        QCOMPARE(d.bekleyenBol(QStringLiteral("a1"), 2, {1, 1}), std::nullopt);
        QVERIFY(!d.tutulan);
        QCOMPARE(d.belge->okul.atamalar.bul("a1")->kartlar, (QList<qint64>{1, 1, 2, 1}));
        QCOMPARE(d.geriYigini.size(), 2);
        d.geriAl();
        QCOMPARE(d.belge->okul.atamalar.bul("a1")->kartlar, (QList<qint64>{2, 2, 1}));
        // A card of one period is not split.
        QCOMPARE(d.bekleyenBol(QStringLiteral("a1"), 1, {1}), std::nullopt);
        QCOMPARE(d.geriYigini.size(), 1);
    }

    void belgeSinirlariAsilmaz()
    {
        DersCizelgesiDurumu d = yuklu();
        Atama a1 = *d.belge->okul.atamalar.bul("a1");
        a1.kartlar = QList<qint64>(99, 1) << 2;
        d.belge->okul.atamalar.koy(a1.id, a1);
        const std::optional<QString> kart = d.bekleyenBol(QStringLiteral("a1"), 2, {1, 1});
        QVERIFY(kart && kart->contains(QStringLiteral("100")));
        QCOMPARE(d.belge->okul.atamalar.bul("a1")->kartlar.size(), 100);

        const Yerlesim gorev = d.belge->yerlesimler[5];
        d.belge->yerlesimler.resize(DersCizelgesiDurumu::enCokYerlesim, gorev);
        d.al(QStringLiteral("a2"), 1);
        const std::optional<QString> yer = d.hucreyeDokun(izinliHucre(d));
        QVERIFY(yer && yer->contains(QStringLiteral("30000")));
        QCOMPARE(d.belge->yerlesimler.size(), DersCizelgesiDurumu::enCokYerlesim);
        QVERIFY(d.geriYigini.isEmpty());
    }

    void kayitSirasindakiDegisiklikKaybolmaz()
    {
        DersCizelgesiDurumu d = yuklu();
        d.kilit(1);
        const quint64 govdeSayaci = d.degisiklikSayaci();
        const Json govde = d.kayitGovdesi();
        QVERIFY(govde["surum"] == 4);
        QVERIFY(govde["ad"] == "Güz");
        QVERIFY(govde["belge"]["bicim"] == 1);
        d.kaldir(0);
        d.kaydedildi(5, govdeSayaci);
        QCOMPARE(d.surum, 5);
        QVERIFY(d.kirli);
        d.kaydedildi(6, d.degisiklikSayaci());
        QVERIFY(!d.kirli);
        // After a save the undo history still stops quiet reloads.
        QVERIFY(!d.tazelenebilir());
    }

    void adDegisikligi()
    {
        DersCizelgesiDurumu d = yuklu();
        QVERIFY(!d.adiDegistir(QStringLiteral("Güz")));
        QVERIFY(!d.kirli);
        QVERIFY(d.adiDegistir(QStringLiteral("Bahar")));
        QVERIFY(d.kirli);
        QVERIFY(d.geriYigini.isEmpty());
        QVERIFY(d.kayitGovdesi()["ad"] == "Bahar");
    }

    void adayTekAdimdaGeriAlinir()
    {
        DersCizelgesiDurumu d = yuklu();
        const QList<Yerlesim> once = d.belge->yerlesimler;
        d.al(QStringLiteral("a1"), 2, 1);
        OlusanAday aday;
        aday.numara = 2;
        aday.yerlesimler = {once[0], once[5]};
        d.adayUygula(aday);
        QCOMPARE(d.belge->yerlesimler, aday.yerlesimler);
        QVERIFY(!d.tutulan);
        QVERIFY(!d.secili);
        d.geriAl();
        QCOMPARE(d.belge->yerlesimler, once);
    }

    // A reload asked for over unsaved edits keeps the edited timetable one
    // undo step away, on the version loaded; redo goes back to that version.
    void yenilemeDegisiklikleriGeriAlinabilirBirakir()
    {
        DersCizelgesiDurumu d = yuklu();
        d.kilit(1);
        d.kaldir(0);
        d.adiDegistir(QStringLiteral("Güz (taslak)"));
        d.belge->okul.ogretmenler.bul("t3")->ad = QStringLiteral("İpek Şahin Kaya");
        const ProgramBelgesi duzenlenen = *d.belge;

        ProgramBelgesi sunucudaki = cizelgeOkulu();
        sunucudaki.okul.ogretmenler.sil(QStringLiteral("t3"));
        sunucudaki.okul.atamalar.sil(QStringLiteral("a3"));
        sunucudaki.okul.atamalar.sil(QStringLiteral("a4"));
        sunucudaki.yerlesimler.removeIf([](const Yerlesim &y) { return y.atama == "a3" || y.atama == "a4"; });
        d.yenilendi(sunucudaki, QStringLiteral("Güz"), 6);
        QCOMPARE(*d.belge, sunucudaki);
        QCOMPARE(d.surum, 6);
        QVERIFY(!d.kirli);
        QCOMPARE(d.geriYigini.size(), 1);
        QVERIFY(d.yineleYigini.isEmpty());
        QVERIFY(!d.tazelenebilir());

        // A grid edit on the version loaded, then back over the reload.
        d.kilit(0);
        QVERIFY(!d.geriAl());
        QVERIFY(d.geriAl());
        QCOMPARE(*d.belge, duzenlenen);
        QCOMPARE(d.ad, QStringLiteral("Güz (taslak)"));
        QCOMPARE(d.surum, 6);
        QVERIFY(d.kirli);
        QVERIFY(d.kayitGovdesi()["surum"] == 6);
        QVERIFY(d.yinele());
        QCOMPARE(*d.belge, sunucudaki);
        QCOMPARE(d.ad, QStringLiteral("Güz"));
        // The lock edit made on that version comes back after it.
        QVERIFY(!d.yinele());
        QVERIFY(!d.belge->yerlesimler[0].kilitli);

        // Nothing unsaved: a reload leaves no step behind.
        DersCizelgesiDurumu temiz = yuklu();
        temiz.yenilendi(cizelgeOkulu(), QStringLiteral("Güz"), 5);
        QVERIFY(temiz.geriYigini.isEmpty());
        QVERIFY(temiz.tazelenebilir());
    }

    void uymayanAdaylarSunulmaz_data()
    {
        QTest::addColumn<int>("degisiklik");
        QTest::addColumn<bool>("sunulur");
        QTest::newRow("aynı program") << 0 << true;
        QTest::newRow("öğretmenin adı") << 1 << true;
        QTest::newRow("kart bölündü") << 2 << false;
        QTest::newRow("atama silindi") << 3 << true;
        QTest::newRow("gün azaldı") << 4 << false;
        QTest::newRow("yeni atama") << 5 << true;
        QTest::newRow("derslik silindi") << 6 << true;
    }

    // The last run's candidates are offered while they still fit the
    // timetable's cards: one placing a card the lesson no longer has, or
    // one off the grid, would not open again. What a deletion in the data
    // did to the timetable's cards it does to the candidate's (the cards of
    // a lesson that is gone go, a room that is gone is left out), and a
    // card the run never saw waits in the panel as it does in the
    // timetable. Nothing of this drops them: a reload or an undo that
    // brings the old cards back offers them again.
    void uymayanAdaylarSunulmaz()
    {
        QFETCH(int, degisiklik);
        QFETCH(bool, sunulur);
        auto degistir = [degisiklik](ProgramBelgesi &b) {
            switch (degisiklik) {
            case 1: b.okul.ogretmenler.bul("t2")->ad = QStringLiteral("Mehmet Öz"); break;
            case 2: b.okul.atamalar.bul("a1")->kartlar = {2, 1, 1, 1}; break;
            case 3:
                b.okul.atamalar.sil(QStringLiteral("a5"));
                b.yerlesimler.removeIf([](const Yerlesim &y) { return y.atama == "a5"; });
                break;
            case 4: b.okul.gunler.removeLast(); break;
            case 5: {
                Atama yeni = *b.okul.atamalar.bul("a1");
                yeni.id = QStringLiteral("a7");
                yeni.kartlar = {1};
                b.okul.atamalar.koy(yeni.id, yeni);
                break;
            }
            case 6: duzenleme::derslikSil(b, QStringLiteral("r3")); break;
            }
        };
        const OlusanAday aday = herKartiYerlesenAday();
        const QList<qsizetype> beklenen = sunulur ? QList<qsizetype>{0} : QList<qsizetype>{};

        DersCizelgesiDurumu d = yuklu();
        d.adaylarGeldi({aday});
        QCOMPARE(d.uyanAdaylar(), QList<qsizetype>{0});
        ProgramBelgesi sunucudaki = cizelgeOkulu();
        degistir(sunucudaki);
        d.yuklendi(sunucudaki, QStringLiteral("Güz"), 5);
        QCOMPARE(d.uyanAdaylar(), beklenen);
        QVERIFY(d.sonAdaylar());
        d.yuklendi(cizelgeOkulu(), QStringLiteral("Güz"), 6);
        QCOMPARE(d.uyanAdaylar(), QList<qsizetype>{0});

        DersCizelgesiDurumu veri = yuklu();
        veri.adaylarGeldi({aday});
        degistir(*veri.belge);
        veri.veriDegisti();
        QCOMPARE(veri.uyanAdaylar(), beklenen);
        QCOMPARE(veri.sonAdaylar()->size(), 1);
        if (!sunulur)
            return;
        // Offered as the timetable's data stands, and judged by it.
        const OlusanAday uyan = veri.uyarlanmis(0);
        QCOMPARE(uyan.numara, aday.numara);
        for (const Yerlesim &y : uyan.yerlesimler) {
            QVERIFY(veri.belge->okul.atamalar.contains(y.atama));
            for (const QString &r : y.derslikler)
                QVERIFY(veri.belge->okul.derslikler.contains(r));
        }
        const DogrulamaSonucu yeniden = dogrulayici::dogrula(veri.belge->okul, uyan.yerlesimler);
        QVERIFY(uyan.sonuc.ihlaller == yeniden.ihlaller && uyan.sonuc.ozet == yeniden.ozet);
    }

    void bolmeVeBirlestirmeGeriAlininAdaylarDoner_data()
    {
        QTest::addColumn<int>("islem");
        QTest::addColumn<bool>("sunulur");
        QTest::newRow("kart yerleşti") << 0 << true;
        QTest::newRow("yerleşik kart bölündü") << 1 << false;
        QTest::newRow("bekleyen kart bölündü") << 2 << false;
        QTest::newRow("kartlar birleşti") << 3 << false;
        QTest::newRow("reddedilen bölme") << 4 << true;
    }

    // A split or a merge changes the lesson's cards: a candidate made for
    // the old cards would leave one unplaced and place one the lesson no
    // longer has, so it is not offered while they stand. The undo that
    // brings the old cards back offers it again, and so does the redo of a
    // step that had it.
    void bolmeVeBirlestirmeGeriAlininAdaylarDoner()
    {
        QFETCH(int, islem);
        QFETCH(bool, sunulur);
        DersCizelgesiDurumu d = yuklu();
        d.adaylarGeldi({herKartiYerlesenAday()});
        // a1's one-period card right after the Wednesday double.
        d.al(QStringLiteral("a1"), 1);
        QCOMPARE(d.hucreyeDokun(Hucre{2, 3}), std::nullopt);
        const qsizetype adimlar = d.geriYigini.size();
        switch (islem) {
        case 1: QCOMPARE(d.bol(1, {1, 1}), std::nullopt); break;
        case 2:
            d.kaldir(1);
            QCOMPARE(d.bekleyenBol(QStringLiteral("a1"), 2, {1, 1}), std::nullopt);
            break;
        case 3: QCOMPARE(d.birlestir(1), std::nullopt); break;
        case 4: QVERIFY(d.bol(1, {3}).has_value()); break;
        }
        QCOMPARE(d.uyanAdaylar().size(), sunulur ? 1 : 0);
        while (d.geriYigini.size() > adimlar)
            d.geriAl();
        QCOMPARE(d.uyanAdaylar().size(), 1);
        d.yinele();
        QCOMPARE(d.uyanAdaylar().size(), sunulur || islem == 2 ? 1 : 0);
    }

    void veriyiGoturenGeriAlma_data()
    {
        QTest::addColumn<int>("sonra");
        QTest::addColumn<bool>("goturur");
        QTest::newRow("yenilemeden sonra bir şey yok") << 0 << false;
        QTest::newRow("çizelgede bir değişiklik, geri alındı") << 1 << false;
        QTest::newRow("Veriler'de bir değişiklik") << 2 << true;
        QTest::newRow("öğretmenin saatleri") << 3 << true;
        QTest::newRow("geri alınıp yinelendi") << 4 << true;
        QTest::newRow("ikinci yenileme, arada bir şey yok") << 5 << false;
    }

    // The undo that puts back the edits kept over a reload drops the data
    // edits made on the version loaded since: the editor asks before it.
    // Grid edits since are undone step by step before, and a reload with
    // nothing unsaved in between drops nothing of the user's.
    void veriyiGoturenGeriAlma()
    {
        QFETCH(int, sonra);
        QFETCH(bool, goturur);
        DersCizelgesiDurumu d = yuklu();
        d.kaldir(0);
        d.yenilendi(cizelgeOkulu(), QStringLiteral("Güz"), 6, true);
        QVERIFY(!d.geriAlmaVeriyiGoturur());
        switch (sonra) {
        case 1:
            d.kilit(1);
            QVERIFY(!d.geriAlmaVeriyiGoturur());
            QVERIFY(!d.geriAl());
            break;
        case 2:
            d.belge->okul.atamalar.sil(QStringLiteral("a6"));
            d.veriDegisti();
            break;
        case 3:
            QVERIFY(d.ogretmenUygunlugu(QStringLiteral("t1"), {Hucre{0, 1}, Hucre{4, 8}}, {}, std::nullopt));
            break;
        case 4:
            d.veriDegisti();
            QVERIFY(d.geriAl());
            QVERIFY(!d.geriAlmaVeriyiGoturur());
            QVERIFY(d.yinele());
            break;
        case 5:
            d.yenilendi(cizelgeOkulu(), QStringLiteral("Güz"), 7, true);
            QCOMPARE(d.geriYigini.size(), 1);
            break;
        }
        QCOMPARE(d.geriAlmaVeriyiGoturur(), goturur);
        QVERIFY(d.geriAl());
        QCOMPARE(d.belge->yerlesimler.size(), cizelgeOkulu().yerlesimler.size() - 1);
        QVERIFY(!d.geriAlmaVeriyiGoturur());
    }

    // The edits a reload kept are the only way back to them: a data edit,
    // which ends every other undo step, and the cap on the history, which
    // drops the oldest, both leave them, and Ctrl+Z still reaches them.
    void saklananDegisikliklerKalir()
    {
        DersCizelgesiDurumu d = yuklu();
        d.kaldir(0);
        const ProgramBelgesi duzenlenen = *d.belge;
        d.yenilendi(cizelgeOkulu(), QStringLiteral("Güz"), 6);
        d.kilit(1);
        d.belge->okul.atamalar.sil(QStringLiteral("a6"));
        d.veriDegisti();
        QCOMPARE(d.geriYigini.size(), 1);
        QVERIFY(d.geriYigini.first().belge);
        for (int i = 0; i < DersCizelgesiDurumu::enCokAnlik + 5; ++i)
            d.kilit(1);
        QCOMPARE(d.geriYigini.size(), DersCizelgesiDurumu::enCokAnlik);
        QVERIFY(d.geriYigini.first().belge);
        for (int i = 0; i < DersCizelgesiDurumu::enCokAnlik - 1; ++i)
            QVERIFY(!d.geriAl());
        QVERIFY(!d.belge->okul.atamalar.contains(QStringLiteral("a6")));
        QVERIFY(d.geriAl());
        QCOMPARE(*d.belge, duzenlenen);
        QVERIFY(d.geriYigini.isEmpty());
    }

    // A reload the user asked for keeps the card selected and the card in
    // hand where the new timetable still holds them, and the view chosen
    // while holding; what it no longer holds goes.
    void yenilemeTutulanlariKorur()
    {
        ProgramBelgesi ilkiGitti = cizelgeOkulu();
        ilkiGitti.yerlesimler.removeFirst();

        DersCizelgesiDurumu d = yuklu();
        d.kartaDokun(2);
        d.yenilendi(ilkiGitti, QStringLiteral("Güz"), 5);
        QCOMPARE(d.secili, 1);
        QCOMPARE(d.belge->yerlesimler[1].atama, QStringLiteral("a2"));

        d.al(QStringLiteral("a2"), 2, 1);
        d.gorunum = CizelgeGorunumu::derslikler;
        d.yenilendi(cizelgeOkulu(), QStringLiteral("Güz"), 6);
        QVERIFY(d.tutulan);
        QCOMPARE(d.tutulan->kaynak, 2);
        QVERIFY(!d.hucreDurumlari.isEmpty());
        QCOMPARE(d.gorunum, CizelgeGorunumu::derslikler);
        QVERIFY(!d.secili);

        ProgramBelgesi tasindi = cizelgeOkulu();
        tasindi.yerlesimler[2].saat = 6;
        d.yenilendi(tasindi, QStringLiteral("Güz"), 7);
        QVERIFY(!d.tutulan);
        QVERIFY(d.hucreDurumlari.isEmpty());

        // A card from the panel stays in hand while one of its length waits.
        d.al(QStringLiteral("a1"), 1);
        d.yenilendi(cizelgeOkulu(), QStringLiteral("Güz"), 8);
        QVERIFY(d.tutulan && !d.tutulan->kaynak);
        ProgramBelgesi yerlesti = cizelgeOkulu();
        yerlesti.yerlesimler.append(Yerlesim{"a1", 4, 1, 1, {}, false});
        d.yenilendi(yerlesti, QStringLiteral("Güz"), 9);
        QVERIFY(!d.tutulan);
    }

    void veriDegisikligiGecmisiSiler()
    {
        DersCizelgesiDurumu d = yuklu();
        d.kilit(1);
        d.geriAl();
        d.kilit(2);
        d.kartaDokun(3);
        d.al(QStringLiteral("a1"), 1);
        d.veriDegisti();
        QVERIFY(d.geriYigini.isEmpty());
        QVERIFY(d.yineleYigini.isEmpty());
        QVERIFY(!d.tutulan);
        QVERIFY(!d.secili);
        QVERIFY(d.kirli);
    }

    void uygunlukAnlikAlmaz()
    {
        DersCizelgesiDurumu d = yuklu();
        d.kilit(1);
        d.ogretmenUygunlugu(QStringLiteral("t2"), {{0, 1}}, {{1, 1}}, QStringLiteral("k9"));
        d.subeUygunlugu(QStringLiteral("s2"), {{4, 7}}, QStringLiteral("9-B"));
        d.geriAl();
        const Ogretmen &t2 = *d.belge->okul.ogretmenler.bul("t2");
        QCOMPARE(t2.kapali, (HucreKumesi{{0, 1}}));
        QCOMPARE(t2.yalnizGorev, (HucreKumesi{{1, 1}}));
        QCOMPARE(t2.kullaniciId, std::optional<QString>(QStringLiteral("k9")));
        QCOMPARE(d.belge->okul.subeler.bul("s2")->sinifAdi, std::optional<QString>(QStringLiteral("9-B")));
        QVERIFY(!d.belge->yerlesimler[1].kilitli);
    }

    void birlestirmeEsiniBulur()
    {
        DersCizelgesiDurumu d = yuklu();
        // a1's one-period card right after the Wednesday double.
        d.al(QStringLiteral("a1"), 1);
        QCOMPARE(d.hucreyeDokun(Hucre{2, 3}), std::nullopt);
        d.birlestir(1);
        QCOMPARE(d.secili, 1);
        QCOMPARE(d.belge->yerlesimler[1].uzunluk, 3);
        d.birlestir(2);
        QVERIFY(!d.secili);
    }

    // A merge the engine refuses (a length no card stands for) is told, and
    // leaves the timetable, the undo stack and the unsaved mark as they were.
    void reddedilenBirlestirmeSoylenir()
    {
        DersCizelgesiDurumu d = yuklu();
        // a1's one-period card right after the Wednesday double, as above,
        // then the cards no longer hold a one-period card.
        d.al(QStringLiteral("a1"), 1);
        QCOMPARE(d.hucreyeDokun(Hucre{2, 3}), std::nullopt);
        d.belge->okul.atamalar.bul("a1")->kartlar = {2, 2};
        const QList<Yerlesim> once = d.belge->yerlesimler;
        const qsizetype geri = d.geriYigini.size();
        const bool kirli = d.kirli;
        QCOMPARE(d.birlestir(1), std::optional<QString>(QStringLiteral("Atamada 1 saatlik kart yok.")));
        QCOMPARE(d.belge->yerlesimler, once);
        QCOMPARE(d.geriYigini.size(), geri);
        QCOMPARE(d.kirli, kirli);
    }

    void panelGenisligi()
    {
        DersCizelgesiDurumu d = yuklu();
        QVERIFY(d.genisPanel());
        d.belge->okul.atamalar.bul("a1")->kartlar = {2, 2};
        d.belge->okul.atamalar.bul("a2")->kartlar = {2};
        QVERIFY(!d.genisPanel());
        d.al(QStringLiteral("a1"), 2, 1);
        QVERIFY(d.genisPanel());
        d.panelGenis = false;
        QVERIFY(!d.genisPanel());
    }
};

KAVROLA_TEST_GUISIZ(TstDersCizelgesiDurumu)
#include "tst_ders_cizelgesi_durumu.moc"
