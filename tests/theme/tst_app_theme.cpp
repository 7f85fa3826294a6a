#include "test_kaydi.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QWidget>

class TstAppTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Q_INIT_RESOURCE(varliklar);
    }

    void paletteRolleri_data()
    {
        QTest::addColumn<bool>("koyu");
        QTest::addColumn<QRgb>("sayfa");
        QTest::addColumn<QRgb>("yuzey");
        QTest::addColumn<QRgb>("ikincilYazi");
        QTest::addColumn<QRgb>("vurguYazi");
        QTest::addColumn<QRgb>("inceKenar");
        QTest::newRow("açık") << false << QRgb(0xFFF6F1EA) << QRgb(0xFFFFFDFA) << QRgb(0xFF6B6259)
                              << QRgb(0xFFB9532F) << QRgb(0xFFE8DED1);
        QTest::newRow("koyu") << true << QRgb(0xFF0E1424) << QRgb(0xFF182036) << QRgb(0xFFA7A097)
                              << QRgb(0xFFEE9A78) << QRgb(0x12FFFFFF);
    }

    void paletteRolleri()
    {
        QFETCH(bool, koyu);
        QFETCH(QRgb, sayfa);
        QFETCH(QRgb, yuzey);
        QFETCH(QRgb, ikincilYazi);
        QFETCH(QRgb, vurguYazi);
        QFETCH(QRgb, inceKenar);
        const AppTheme::Tema t = AppTheme::build(koyu);
        QCOMPARE(t.renkler.sayfa.rgba(), sayfa);
        QCOMPARE(t.renkler.yuzey.rgba(), yuzey);
        QCOMPARE(t.renkler.ikincilYazi.rgba(), ikincilYazi);
        QCOMPARE(t.renkler.vurguYazi.rgba(), vurguYazi);
        QCOMPARE(t.renkler.inceKenar.rgba(), inceKenar);
        QCOMPARE(t.renkler.vurguDolgu.rgba(), QRgb(0xFFB9532F));
        QCOMPARE(t.palet.color(QPalette::Window), t.renkler.sayfa);
    }

    void tintUstuRengi()
    {
        const QColor vurgu = QColor::fromRgba(0xFFB9532F);
        const QColor koyu = AppColors::onTint(true, vurgu);
        const QColor acik = AppColors::onTint(false, vurgu);
        QVERIFY(koyu.lightness() > vurgu.lightness());
        QVERIFY(acik.lightness() < vurgu.lightness());
        QCOMPARE(koyu.hue(), vurgu.hue());
        // 0.35 of the way to white, 0.2 of the way to black.
        QCOMPARE(koyu.red(), qRound(0xB9 + (255 - 0xB9) * 0.35));
        QCOMPARE(acik.red(), qRound(0xB9 * 0.8));
    }

    void kartKutusu()
    {
        const Kutu yalnizYaricap = AppDecor::card(false, 12);
        QCOMPARE(yalnizYaricap.yaricap, 12.0);
        QCOMPARE(yalnizYaricap.kenar.rgba(), QRgb(0xFFE8DED1));
        QCOMPARE(yalnizYaricap.golgeler.size(), 2);

        const Kutu yalnizKenar = AppDecor::card(true, 20, QColor(Qt::red));
        QCOMPARE(yalnizKenar.yaricap, 20.0);
        QCOMPARE(yalnizKenar.kenar, QColor(Qt::red));
        QCOMPARE(yalnizKenar.dolgu.rgba(), QRgb(0xFF182036));
        QVERIFY(yalnizKenar.golgeler.isEmpty());

        const Kutu ic = AppDecor::inset(false, QColor(Qt::blue));
        QCOMPARE(ic.yaricap, 14.0);
        QCOMPARE(ic.kenarKalinligi, 1.2);
        QCOMPARE(ic.dolgu.rgba(), QRgb(0xFFF1E9DF));
    }

    void kutuCizimi()
    {
        QImage resim(60, 40, QImage::Format_ARGB32);
        resim.fill(Qt::transparent);
        QPainter p(&resim);
        AppDecor::card(true).ciz(p, QRectF(0, 0, 60, 40));
        p.end();
        QCOMPARE(resim.pixel(30, 20), QRgb(0xFF182036));
        // The rounded corner stays clear.
        QCOMPARE(qAlpha(resim.pixel(0, 0)), 0);
    }

    void yaziTipleri()
    {
        QCOMPARE(AppTheme::yaziTipleriniKaydet(), QStringLiteral("Plus Jakarta Sans"));
        const QFont f = AppTheme::yazi(19, 700, -0.3);
        QCOMPARE(f.family(), QStringLiteral("Plus Jakarta Sans"));
        QCOMPARE(f.pixelSize(), 19);
        QCOMPARE(f.weight(), QFont::Bold);
    }

    void uygulama()
    {
        AppTheme::uygula(true);
        QVERIFY(AppTheme::koyuMu());
        QCOMPARE(QApplication::palette().color(QPalette::Window).rgba(), QRgb(0xFF0E1424));
        QLabel etiket(QStringLiteral("Metin"));
        etiket.show();
        QVERIFY(AppColors::dark(&etiket));
        QCOMPARE(AppColors::secondaryText(&etiket).rgba(), QRgb(0xFFA7A097));
        QCOMPARE(etiket.palette().color(QPalette::WindowText).rgba(), QRgb(0xFFEFEAE3));
        // Widgets already on screen follow the switch.
        AppTheme::uygula(false);
        QVERIFY(!AppColors::dark(&etiket));
        QCOMPARE(etiket.palette().color(QPalette::WindowText).rgba(), QRgb(0xFF1B2333));
        QCOMPARE(etiket.palette().color(QPalette::Window).rgba(), QRgb(0xFFF6F1EA));
    }

    void tekSatirKisalir_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("hiza");
        QTest::addColumn<bool>("kisalir");
        const QString uzun = QStringLiteral("Ayşegül Nurcan Çağlayan Şükriye Gülizar Karaosmanoğlu Büyükçekmeceli Öz");
        QTest::newRow("uzun ad") << uzun << int(Qt::AlignLeft | Qt::AlignVCenter) << true;
        QTest::newRow("sığan ad") << QStringLiteral("Ayşe Kara") << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
        QTest::newRow("satır kıran") << uzun << int(Qt::AlignLeft | Qt::TextWordWrap) << false;
        QTest::newRow("kısayollu") << QStringLiteral("&") + uzun << int(Qt::AlignLeft | Qt::TextShowMnemonic) << false;
    }

    // A control's one line of text too long for its room ends in "…"
    // (drawn as the shortened text itself would be); what fits, wraps or
    // carries a shortcut letter is drawn as it is.
    void tekSatirKisalir()
    {
        QFETCH(QString, metin);
        QFETCH(int, hiza);
        QFETCH(bool, kisalir);
        AppTheme::uygula(false);
        const QRect alan(0, 0, 180, 24);
        const auto ciz = [&](const QString &m, bool stilden) {
            QImage resim(alan.size(), QImage::Format_ARGB32_Premultiplied);
            resim.fill(Qt::white);
            QPainter p(&resim);
            p.setFont(QApplication::font());
            if (stilden)
                QApplication::style()->drawItemText(&p, alan, hiza, QApplication::palette(), true, m);
            else
                p.drawText(alan, hiza, m);
            return resim;
        };
        const QString beklenen =
            kisalir ? QFontMetrics(QApplication::font()).elidedText(metin, Qt::ElideRight, alan.width()) : metin;
        QVERIFY(beklenen.endsWith(QChar(0x2026)) == kisalir);
        QVERIFY(ciz(metin, true) == ciz(beklenen, false));
    }
};

KAVROLA_TEST(TstAppTheme)
#include "tst_app_theme.moc"
