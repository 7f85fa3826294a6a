#include "bilesenler/yukleniyor.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"

#include <QLabel>
#include <QTest>
#include <cmath>

class TstYukleniyor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::uygula(false);
    }

    void baslangicAcilari()
    {
        const NobetSaati::Acilar a = NobetSaati::acilar(0);
        QVERIFY(qFuzzyCompare(a.dakika, -M_PI / 2));
        // The trail ends at the minute hand.
        QVERIFY(qFuzzyCompare(a.izBaslangic + a.izSupurme, -M_PI / 2));
        // The hour hand: 153 degrees clockwise from twelve.
        QVERIFY(qFuzzyCompare((a.saat - a.dakika) * 180 / M_PI, 153.0));
    }

    void dakikaOnIkiKezDoner()
    {
        // One twelfth of the period: the minute hand is back at twelve.
        const NobetSaati::Acilar a = NobetSaati::acilar(1.0 / 12 + 1e-12);
        QVERIFY(std::abs(a.dakika + M_PI / 2) < 1e-6);
        QVERIFY(qFuzzyCompare(NobetSaati::acilar(0.25).dakika, -M_PI / 2));
        QVERIFY(qFuzzyCompare(NobetSaati::acilar(0.5 / 12).dakika, M_PI / 2));
    }

    void aciklama_data()
    {
        QTest::addColumn<std::optional<QString>>("aciklama");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<bool>("satirVar");
        QTest::newRow("yok") << std::optional<QString>() << QStringLiteral("Yükleniyor") << false;
        QTest::newRow("boş") << std::optional<QString>(QString()) << QString() << false;
        QTest::newRow("var") << std::optional<QString>(QStringLiteral("Çizelge yükleniyor…"))
                             << QStringLiteral("Çizelge yükleniyor…") << true;
    }

    void aciklama()
    {
        QFETCH(std::optional<QString>, aciklama);
        QFETCH(QString, etiket);
        QFETCH(bool, satirVar);
        NobetSaatiYukleniyor y(64, aciklama);
        QCOMPARE(y.isaret()->accessibleName(), etiket);
        QCOMPARE(y.aciklamaEtiketi() != nullptr, satirVar);
        QCOMPARE(y.isaret()->size(), QSize(64, 64));
    }

    void temaRengi()
    {
        NobetSaatiYukleniyor y(48);
        QCOMPARE(y.renk().rgba(), QRgb(0xFFD87454));
        AppTheme::uygula(true);
        QCOMPARE(y.renk().rgba(), QRgb(0xFFEE9A78));
        AppTheme::uygula(false);
    }

    void cizim()
    {
        NobetSaatiYukleniyor y(100);
        y.setT(0);
        const QImage resim = y.isaret()->grab().toImage();
        // The hub at (50, 62) and the top of the roof at (50, 12).
        QCOMPARE(QColor(resim.pixel(50, 62)).rgb(), QColor::fromRgba(0xFFD87454).rgb());
        QCOMPARE(QColor(resim.pixel(50, 13)).rgb(), QColor::fromRgba(0xFFD87454).rgb());
        // The minute hand points up at t = 0.
        QCOMPARE(QColor(resim.pixel(50, 48)).rgb(), QColor::fromRgba(0xFFD87454).rgb());
        QVERIFY(QColor(resim.pixel(50, 76)).rgb() != QColor::fromRgba(0xFFD87454).rgb());
    }

    void animasyonGorununceCalisir()
    {
        OrtadaYukleniyor y;
        y.resize(200, 200);
        y.show();
        QVERIFY(QTest::qWaitForWindowExposed(&y));
        QTRY_VERIFY(y.saat()->t() > 0);
    }

    // The busy line shows work at once: its stretch moves while it is
    // shown, and stops while it is hidden.
    void mesgulCizgisiKayar()
    {
        QWidget pencere;
        auto *c = new MesgulCizgisi(3, &pencere);
        c->resize(600, 3);
        pencere.resize(600, 20);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QTRY_VERIFY(c->t() > 0);
        const QImage once = c->grab().toImage();
        const double t = c->t();
        QTRY_VERIFY(c->t() != t);
        QVERIFY(c->grab().toImage() != once);
        c->hide();
        const double durdugu = c->t();
        QTest::qWait(50);
        QCOMPARE(c->t(), durdugu);
    }

    // The stretch is drawn in the colour of every wait, over a faint track
    // of it, in either theme: no plain rule that looks like a border.
    void mesgulCizgisiRengi_data()
    {
        QTest::addColumn<bool>("koyu");
        QTest::addColumn<QRgb>("renk");
        QTest::newRow("gündüz") << false << QRgb(0xFFD87454);
        QTest::newRow("gece") << true << QRgb(0xFFEE9A78);
    }
    void mesgulCizgisiRengi()
    {
        QFETCH(bool, koyu);
        QFETCH(QRgb, renk);
        AppTheme::uygula(koyu);
        MesgulCizgisi c(4);
        c.resize(300, 4);
        c.setT(0.5);
        const QImage resim = c.grab().toImage();
        AppTheme::uygula(false);
        // The middle third carries the stretch; the ends only the track.
        QCOMPARE(QColor(resim.pixel(150, 2)).rgb(), QColor::fromRgba(renk).rgb());
        QVERIFY(QColor(resim.pixel(20, 2)).rgb() != QColor::fromRgba(renk).rgb());
        QVERIFY(QColor(resim.pixel(280, 2)).rgb() != QColor::fromRgba(renk).rgb());
    }
};

KAVROLA_TEST(TstYukleniyor)
#include "tst_yukleniyor.moc"
