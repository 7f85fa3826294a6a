/*
 * Checks the timetable grid widget on two levels. The free functions that compute cell width, the
 * touched cell and side-by-side lanes are called with bare numbers, and the grid and mark painters
 * draw onto small images whose pixels are then read. The remaining tests show a real widget, hand
 * it its whole input through ayarla, and then click, scroll, switch the theme or call ayarla
 * again. Those tests ask the widget for the places of cards, cells and names, so they depend on no
 * fixed pixel layout.
 */
#include "bilesenler/ders_cizelgesi.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "cekirdek/ders_programi/ders_programi_modeli.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_karsitlik.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

namespace {

// Days count from 0 and periods from 1, so day 0, period 2 is Monday's second. The length is in
// periods: a card at period 2 with length 2 fills periods 2 and 3.
CizelgeKarti kart(qsizetype indeks, qint64 gun, qint64 saat, qint64 uzunluk = 1)
{
    CizelgeKarti k;
    k.indeks = indeks;
    k.gun = gun;
    k.saat = saat;
    k.uzunluk = uzunluk;
    k.ust = QStringLiteral("MAT");
    k.renk = Qt::yellow;
    return k;
}

// Five days of eight periods, `satirSayisi` rows with one card each on
// Monday's 2nd period.
DersCizelgesiGirdisi girdi(int satirSayisi)
{
    DersCizelgesiGirdisi g;
    g.gunler = {"Pzt", "Sal", "Çar", "Per", "Cum"};
    g.saatSayisi = 8;
    // Card i sits in row "s" + i, so the index reported by a click also tells which row was hit.
    for (int i = 0; i < satirSayisi; ++i)
        g.satirlar.append(CizelgeSatiri{QStringLiteral("s%1").arg(i), QStringLiteral("Şube %1").arg(i), {kart(i, 0, 2)}, {}, {}});
    return g;
}

QColor renk(const QImage &resim, double x, double y)
{
    return resim.pixelColor(int(x), int(y));
}

} // namespace

// QTest runs a slot once for each row its _data partner adds, and a slot without a partner once.
class TstDersCizelgesi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hucreGenisligi_data()
    {
        QTest::addColumn<double>("genislik");
        QTest::addColumn<int>("gun");
        QTest::addColumn<int>("saat");
        // 0 stands for "no fixed width": the test turns it into an empty optional, and the width
        // is then fitted to the window.
        QTest::addColumn<double>("sabit");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("sığdır") << 1000.0 << 5 << 8 << 0.0 << 21; // (1000 - 118 - 14) / 40
        // Widths are held between 16 and 64. Here (5000 - 118 - 14) / 40 gives 121, cut to 64; the
        // 300 wide window gives 4, raised to 16.
        QTest::newRow("geniş pencere") << 5000.0 << 5 << 8 << 0.0 << 64;
        QTest::newRow("dar pencere") << 300.0 << 5 << 8 << 0.0 << 16;
        QTest::newRow("orta") << 300.0 << 5 << 8 << 30.0 << 30;
        // A fixed width obeys the same limits as a fitted one: 10 becomes 16 and 80 becomes 64,
        // while 30 above passes unchanged.
        QTest::newRow("çok küçük sabit") << 1000.0 << 5 << 8 << 10.0 << 16;
        QTest::newRow("çok büyük sabit") << 1000.0 << 5 << 8 << 80.0 << 64;
        // With no days the division must not be by zero: (200 - 118 - 14) / 1 is 68, which the
        // upper limit cuts to 64.
        QTest::newRow("gün yok") << 200.0 << 0 << 8 << 0.0 << 64; // divisor 1
    }

    void hucreGenisligi()
    {
        QFETCH(double, genislik);
        QFETCH(int, gun);
        QFETCH(int, saat);
        QFETCH(double, sabit);
        QFETCH(int, beklenen);
        QCOMPARE(ders_cizelgesi::hucreGenisligi(genislik, 118, gun, saat, sabit > 0 ? std::optional(sabit) : std::nullopt),
                 beklenen);
    }

    void dokunulanHucre()
    {
        using ders_cizelgesi::dokunulanHucre;
        // Five days of eight periods, 20 wide each, span 0 up to but not including 800.
        QCOMPARE(dokunulanHucre(0, 20, 5, 8), std::optional(Hucre{0, 1}));
        QCOMPARE(dokunulanHucre(799.9, 20, 5, 8), std::optional(Hucre{4, 8}));
        // 170 / 20 falls in cell 8 counted from 0; with eight periods a day that is day 1, period
        // 1, the first cell after a day boundary.
        QCOMPARE(dokunulanHucre(170, 20, 5, 8), std::optional(Hucre{1, 1}));
        QCOMPARE(dokunulanHucre(800, 20, 5, 8), std::nullopt);
        // A plain cast to int would round -0.05 to 0 and report the first cell, so positions left
        // of the grid need their own refusal.
        QCOMPARE(dokunulanHucre(-1, 20, 5, 8), std::nullopt);
        // Zero periods leave no cell to hit and would make a zero divisor when the day is worked
        // out.
        QCOMPARE(dokunulanHucre(10, 20, 5, 0), std::nullopt);
    }

    void seritler_data()
    {
        QTest::addColumn<QList<CizelgeKarti>>("kartlar");
        QTest::addColumn<QList<int>>("serit");
        QTest::addColumn<QList<int>>("sayi");
        // Overlapping cards split the cell: each gets its own lane, counted from 0, and both carry
        // the lane count 2.
        QTest::newRow("aynı saat iki kart") << QList<CizelgeKarti>{kart(0, 0, 2), kart(1, 0, 2)} << QList<int>{0, 1}
                                           << QList<int>{2, 2};
        // The first card fills periods 2 and 3 and the next starts at 4, so they only touch and
        // neither is narrowed.
        QTest::newRow("art arda") << QList<CizelgeKarti>{kart(0, 0, 2, 2), kart(1, 0, 4)} << QList<int>{0, 0}
                                  << QList<int>{1, 1};
        // The long card fills periods 1 to 3 and shares period 3 with the second, so both are
        // halved. The third starts at 4, after both have ended, and gets the full width again.
        QTest::newRow("uzun kartın ikinci yarısı") << QList<CizelgeKarti>{kart(0, 1, 1, 3), kart(1, 1, 3), kart(2, 1, 4)}
                                                   << QList<int>{0, 1, 0} << QList<int>{2, 2, 1};
        // The same period on two days is no overlap. The later day comes first here, so the input
        // need not be in day order.
        QTest::newRow("ayrı günler") << QList<CizelgeKarti>{kart(0, 1, 1), kart(1, 0, 1)} << QList<int>{0, 0}
                                     << QList<int>{1, 1};
    }

    void seritler()
    {
        QFETCH(QList<CizelgeKarti>, kartlar);
        QFETCH(QList<int>, serit);
        QFETCH(QList<int>, sayi);
        const QList<ders_cizelgesi::Serit> s = ders_cizelgesi::seritler(kartlar);
        QList<int> seritler, sayilar;
        for (const auto &x : s) {
            seritler.append(x.serit);
            sayilar.append(x.seritSayisi);
        }
        QCOMPARE(seritler, serit);
        QCOMPARE(sayilar, sayi);
    }

    void boyalar()
    {
        // One day of two periods, 40 wide each.
        QImage resim(80, 40, QImage::Format_ARGB32);
        resim.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&resim);
            ders_cizelgesi::IzgaraBoyasi{1, 2, {{0, 1}}, {{0, 1}, {0, 2}}, Qt::black, Qt::black, Qt::red, Qt::blue, Qt::green}
                .ciz(p, QSizeF(80, 40));
            // A mark beyond the periods is not drawn.
            ders_cizelgesi::IsaretBoyasi{1, 2, {{{0, 3}, true}}}.ciz(p, QSizeF(80, 40));
        }
        // Closed and duty-only: closed wins.
        QCOMPARE(renk(resim, 8, 8), QColor(Qt::red));
        // x = 50 lies in the second period, which is in the duty-only list alone and so shows that
        // list's colour.
        QCOMPARE(renk(resim, 50, 8), QColor(Qt::blue));

        QImage isaretli(80, 40, QImage::Format_ARGB32);
        isaretli.fill(Qt::white);
        {
            QPainter p(&isaretli);
            ders_cizelgesi::IsaretBoyasi{1, 2, {{{0, 1}, true}, {{0, 2}, false}}}.ciz(p, QSizeF(80, 40));
        }
        // White has equal channels, so a cell left unpainted fails both checks. Comparing green
        // with red leaves the exact tones of the marks free.
        QVERIFY(renk(isaretli, 20, 20).green() > renk(isaretli, 20, 20).red());
        QVERIFY(renk(isaretli, 60, 20).red() > renk(isaretli, 60, 20).green());
    }

    void dokunmalar()
    {
        DersCizelgesi c;
        DersCizelgesiGirdisi g = girdi(3);
        QList<qsizetype> kartlar;
        QStringList satirlar;
        QList<std::pair<QString, Hucre>> hucreler;
        g.kartaDokun = [&](qsizetype i) { kartlar.append(i); };
        g.satiraDokun = [&](const QString &id) { satirlar.append(id); };
        g.hucreyeDokun = [&](const QString &id, const Hucre &h) { hucreler.append({id, h}); };
        // Only s1 is marked, so the same kind of click can be compared in a marked and an unmarked
        // row.
        g.isaretliSatirlar = {QStringLiteral("s1")};
        g.hucreGenisligi = 30;
        c.ayarla(g);
        c.resize(1000, 400);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QCOMPARE(c.hucreGenisligi(), 30);

        // A card in a plain row selects; in a marked row the click is a cell.
        QTest::mouseClick(c.satirAlani(), Qt::LeftButton, {}, c.kartDikdortgeni(QStringLiteral("s0"), 0).center());
        QTest::mouseClick(c.satirAlani(), Qt::LeftButton, {}, c.kartDikdortgeni(QStringLiteral("s1"), 1).center());
        QTest::mouseClick(c.satirAlani(), Qt::LeftButton, {}, c.hucreNoktasi(QStringLiteral("s1"), Hucre{4, 8}));
        // An empty cell in an unmarked row reports nothing: neither list below has an entry for
        // s2.
        QTest::mouseClick(c.satirAlani(), Qt::LeftButton, {}, c.hucreNoktasi(QStringLiteral("s2"), Hucre{3, 3}));
        QCOMPARE(kartlar, (QList<qsizetype>{0}));
        // The first entry comes from the click on s1's card, reported as the cell under it,
        // Monday's 2nd period.
        QCOMPARE(hucreler, (QList<std::pair<QString, Hucre>>{{"s1", {0, 2}}, {"s1", {4, 8}}}));

        QTest::mouseClick(c.adAlani(), Qt::LeftButton, {}, c.adDikdortgeni(QStringLiteral("s2")).center());
        QCOMPARE(satirlar, QStringList{"s2"});
        // Without a name handler the names take no clicks.
        g.satiraDokun = nullptr;
        c.ayarla(g);
        QTest::mouseClick(c.adAlani(), Qt::LeftButton, {}, c.adDikdortgeni(QStringLiteral("s2")).center());
        // Still the one entry from the earlier click.
        QCOMPARE(satirlar.size(), 1);
    }

    // A card is known by the placement it stands for, the assignment at its
    // day and periods, and a row's title by its row: the window's rules take
    // a card that now stands for another assignment for another target,
    // however alike the two look, and one whose texts changed for the same.
    void kartKaydiylaBilinir_data()
    {
        QTest::addColumn<QString>("atama");
        QTest::addColumn<QString>("ust");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<bool>("ayni");
        QTest::newRow("aynı görünen başka ders") << "a2" << "MAT" << "s0" << false;
        QTest::newRow("adı değişen aynı ders") << "a1" << "GEO" << "s0" << true;
        QTest::newRow("aynı adlı başka satır") << "a1" << "MAT" << "s9" << false;
    }
    void kartKaydiylaBilinir()
    {
        QFETCH(QString, atama);
        QFETCH(QString, ust);
        QFETCH(QString, satir);
        QFETCH(bool, ayni);
        DersCizelgesi c;
        DersCizelgesiGirdisi g = girdi(1);
        // Names take clicks only while a handler is set, so the title gets one here.
        g.satiraDokun = [](const QString &) {};
        g.satirlar[0].kartlar[0].atama = QStringLiteral("a1");
        c.ayarla(g);
        c.resize(1000, 400);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        // Both points are taken once, before the change. The new card and title stand in the same
        // places, so the same points are asked again afterwards.
        const QPoint kartYeri = c.satirAlani()->mapToGlobal(c.kartDikdortgeni(QStringLiteral("s0"), 0).center());
        const QPoint adYeri = c.adAlani()->mapToGlobal(c.adDikdortgeni(QStringLiteral("s0")).center());
        const auto kartAdi = [&c, kartYeri] { return basma_hedefi::boyaliKimligi(c.satirAlani(), kartYeri); };
        const auto satirAdi = [&c, adYeri] { return basma_hedefi::boyaliKimligi(c.adAlani(), adYeri); };
        const std::optional<QString> onceKart = kartAdi();
        const std::optional<QString> onceSatir = satirAdi();
        // Two missing identities would compare equal and let the "same" case pass for nothing, so
        // a real one is required first.
        QVERIFY(onceKart && !onceKart->isEmpty());
        QVERIFY(onceSatir && !onceSatir->isEmpty());

        g.satirlar[0].id = satir;
        g.satirlar[0].kartlar[0].atama = atama;
        g.satirlar[0].kartlar[0].ust = ust;
        c.ayarla(g);
        QCOMPARE(kartAdi() == onceKart, ayni);
        // The title follows the row's id alone: another assignment or another card text leaves it
        // the same, and only s9 changes it.
        QCOMPARE(satirAdi() == onceSatir, satir == QLatin1String("s0"));
    }

    void dikeyKaydirmaEslenir()
    {
        DersCizelgesi c;
        c.ayarla(girdi(60));
        c.resize(900, 400);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        // A scroll bar clamps its value to its range, so without something to scroll the values
        // set below would not hold.
        QVERIFY(c.satirKaydirma()->maximum() > 0);
        c.satirKaydirma()->setValue(200);
        QCOMPARE(c.adKaydirma()->value(), 200);
        // A value other than 200 shows that the names drive the rows too, and that the match is
        // not left over from the first move.
        c.adKaydirma()->setValue(120);
        QCOMPARE(c.satirKaydirma()->value(), 120);
        // A rebuild keeps the positions.
        c.ayarla(girdi(60));
        QCOMPARE(c.satirKaydirma()->value(), 120);
    }

    // Cards built in one variant are filled in the tone of the variant in
    // force when they are painted: their text, which follows the theme,
    // stays legible across a switch either way.
    void kartlarTemayaUyar()
    {
        for (bool ilk : {false, true}) {
            AppTheme::uygula(ilk);
            DersCizelgesi c;
            DersCizelgesiGirdisi g = girdi(1);
            // The colour is stored in the tone of the starting variant and ayarla is not called
            // again after a switch, so a changed fill can only come from painting.
            g.satirlar[0].kartlar[0].renk = ders_programi_modeli::dersRengi(QStringLiteral("Matematik"), ilk);
            g.hucreGenisligi = 60;
            c.ayarla(g);
            c.resize(900, 300);
            c.show();
            QVERIFY(QTest::qWaitForWindowExposed(&c));
            // First away from the variant the card was built in, then back to it.
            for (bool koyu : {!ilk, ilk}) {
                AppTheme::uygula(koyu);
                c.repaint();
                // The card's rectangle is in the row area's coordinates while the grab covers the
                // whole widget, so it is shifted by the area's offset.
                const QRect kartYeri = c.kartDikdortgeni(QStringLiteral("s0"), 0)
                                           .translated(c.satirAlani()->mapTo(&c, QPoint(0, 0)));
                const QImage resim = c.grab().toImage();
                const karsitlik::Olcum o = karsitlik::olc(resim, kartYeri);
                const QColor beklenen = ders_programi_modeli::dersRengi(QStringLiteral("Matematik"), koyu).toRgb();
                // Each channel may be off by one, which leaves room for rounding in painting.
                QVERIFY2(std::abs(o.dolgu.red() - beklenen.red()) <= 1 && std::abs(o.dolgu.green() - beklenen.green()) <= 1
                             && std::abs(o.dolgu.blue() - beklenen.blue()) <= 1,
                         qPrintable(o.dolgu.name() + QStringLiteral(" / ") + beklenen.name()));
                QVERIFY2(o.murekkep >= 3, qPrintable(QString::number(o.murekkep)));
            }
        }
        // The variant is shared by the whole program, so it is set back for the tests that follow.
        AppTheme::uygula(false);
    }

    // A day but no rows: the widget must still show, with nothing to scroll either way.
    void satirsizCizelge()
    {
        DersCizelgesi c;
        DersCizelgesiGirdisi g;
        g.gunler = {"Pzt"};
        c.ayarla(g);
        c.resize(400, 300);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QCOMPARE(c.satirKaydirma()->maximum(), 0);
        QCOMPARE(c.yatayKaydirma()->maximum(), 0);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below for the
// Q_OBJECT parts to be defined.
KAVROLA_TEST(TstDersCizelgesi)
#include "tst_ders_cizelgesi.moc"
