/*
 * Checks the logo from its path text to its pixels. yolKur() turns a compact text into a
 * QPainterPath, Cizici fills a list of such paths at a given height, and ZelvaniLogosu is the
 * widget whose size follows from its height. The parser tests feed in small hand-made shapes,
 * while the last test measures the real artwork against its box.
 */
#include "bilesenler/zelvani_logosu.h"
#include "test_kaydi.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Reduces a path to its element types in order, so a test can compare its structure apart from its
// coordinates.
QList<QPainterPath::ElementType> turler(const QPainterPath &yol)
{
    QList<QPainterPath::ElementType> l;
    for (int i = 0; i < yol.elementCount(); ++i)
        l << yol.elementAt(i).type;
    return l;
}

} // namespace

class TstZelvaniLogosu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boyut()
    {
        ZelvaniLogosu logo(36, Qt::white);
        // The width follows the height at a fixed ratio: 36 * 2.1565 = 77.634. The product is not
        // exact in binary, hence the fuzzy comparison.
        QVERIFY(qFuzzyCompare(logo.boyut().width(), 77.634));
        QCOMPARE(logo.boyut().height(), 36.0);
        QCOMPARE(logo.accessibleName(), QStringLiteral("Zelvani"));
    }

    void dolguKurali_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<Qt::FillRule>("kural");
        QTest::newRow("E") << QStringLiteral("E M 0 0 L 10 0 L 10 10 Z") << Qt::OddEvenFill;
        QTest::newRow("N") << QStringLiteral("N M 0 0 L 10 0 L 10 10 Z") << Qt::WindingFill;
        // The first character is never a command.
        QTest::newRow("M ile başlayan") << QStringLiteral("M0,0 L10,0 L10,10Z") << Qt::WindingFill;
    }

    void dolguKurali()
    {
        QFETCH(QString, metin);
        QFETCH(Qt::FillRule, kural);
        const QPainterPath yol = zelvani_logosu::yolKur(metin);
        QCOMPARE(yol.fillRule(), kural);
        QCOMPARE(yol.elementAt(0).type, QPainterPath::MoveToElement);
        // The slanted side of the triangle is the line y = x and the inside lies where y < x: (8,
        // 2) is in, (2, 8) is out.
        QVERIFY(yol.contains(QPointF(8, 2)));
        QVERIFY(!yol.contains(QPointF(2, 8)));
        // Closed: the last point returns to the start.
        const auto son = yol.elementAt(yol.elementCount() - 1);
        QCOMPARE(QPointF(son.x, son.y), QPointF(0, 0));
    }

    void tekrarlananKomut()
    {
        // Two moves (a path keeps only the last of moves in a row), no line.
        const QPainterPath hareket = zelvani_logosu::yolKur(QStringLiteral("N M 0 0 10 10"));
        QVERIFY(!turler(hareket).contains(QPainterPath::LineToElement));
        QCOMPARE(hareket.currentPosition(), QPointF(10, 10));
        QCOMPARE(turler(zelvani_logosu::yolKur(QStringLiteral("N M 5 5 L 0 0 10 10"))),
                 (QList<QPainterPath::ElementType>{QPainterPath::MoveToElement, QPainterPath::LineToElement,
                                                   QPainterPath::LineToElement}));
        // The curve's three pairs end at (3, 3); Q then takes a control point and an end point,
        // which also covers a minus sign and a decimal.
        const QPainterPath egri = zelvani_logosu::yolKur(QStringLiteral("N M 0 0 C 1 1 2 2 3 3 Q -4 4 5.5 5"));
        QCOMPARE(egri.currentPosition(), QPointF(5.5, 5));
    }

    void bozukMetinDonmez_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("eksik sayı") << QStringLiteral("N M 0 0 L 10");
        // Z takes no numbers, so a parser that repeats the last command while numbers remain would
        // never move on.
        QTest::newRow("Z ardından sayı") << QStringLiteral("N M 0 0 L 1 1 Z 4 4");
        QTest::newRow("boş") << QString();
    }

    void bozukMetinDonmez()
    {
        QFETCH(QString, metin);
        // Nothing is asserted about the path: the test passes when the call returns.
        zelvani_logosu::yolKur(metin);
    }

    void yaridSaydamOrtusme()
    {
        QPainterPath a, b;
        a.addRect(0, 0, 600, 1000);
        b.addRect(300, 0, 600, 1000);
        QImage resim(100, 100, QImage::Format_ARGB32_Premultiplied);
        resim.fill(Qt::transparent);
        QPainter p(&resim);
        // With 1000 path units to 100 px, a covers x 0 to 60 and b 30 to 90, so pixel 10 lies in
        // one shape and pixel 45 in both. Filled one after the other, the overlap would reach an
        // alpha of about 128 + 128 * 127 / 255 = 192 instead of 128.
        Cizici::doldur(p, {a, b}, QColor(0, 0, 0, 128), 100);
        p.end();
        const int tek = qAlpha(resim.pixel(10, 50));
        const int ortak = qAlpha(resim.pixel(45, 50));
        QVERIFY(tek > 100 && tek < 160);
        QCOMPARE(ortak, tek);
    }

    void sanatDosyasiKutudaKalir()
    {
        QVERIFY(!Cizici::yollar().isEmpty());
        // Starts null: united() with a null rectangle returns the other one, so the first path
        // sets the bounds.
        QRectF kapsam;
        for (const QPainterPath &y : Cizici::yollar())
            kapsam = kapsam.united(y.boundingRect());
        QVERIFY(QRectF(0, 0, zelvani_logosu::genislik, zelvani_logosu::yukseklik).contains(kapsam));
    }
};

KAVROLA_TEST(TstZelvaniLogosu)
#include "tst_zelvani_logosu.moc"
