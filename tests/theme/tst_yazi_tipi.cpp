#include "raporlar/pdf_raporlari.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

namespace {

// The glyphs the program's shaping draws for the text, and the glyphs of its
// characters one by one.
struct Gliflar
{
    QList<quint32> sekilli;
    QList<quint32> tek;
};

Gliflar gliflar(const QFont &yazi, const QString &metin)
{
    QTextLayout d(metin, yazi);
    d.beginLayout();
    d.createLine();
    d.endLayout();
    Gliflar g;
    for (const QGlyphRun &parca : d.glyphRuns()) {
        g.sekilli += parca.glyphIndexes();
        g.tek += parca.rawFont().glyphIndexesForString(metin);
    }
    return g;
}

} // namespace

// Codes, passwords and class names show the characters typed: no contextual
// alternate turns "x" after a digit into "×" or "-" into a dash.
class TstYaziTipi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Q_INIT_RESOURCE(varliklar);
        QCOMPARE(AppTheme::yaziTipleriniKaydet(), QStringLiteral("Plus Jakarta Sans"));
    }

    // The screens' font in every weight it ships, and the two report fonts
    // of the PDFs (passwords on sign-in slips, class names on lists).
    void rakamdanSonrakiHarflerDuzKalir_data()
    {
        QTest::addColumn<QFont>("yazi");
        QTest::addColumn<QString>("metin");
        QList<std::pair<QString, QFont>> yazilar;
        for (int agirlik : {400, 500, 600, 700, 800})
            yazilar.append({QString::number(agirlik), AppTheme::yazi(15, agirlik)});
        const PdfYaziTipleri rapor = RaporBasligi::yaziTipleriYukle();
        yazilar.append({QStringLiteral("rapor"), QFont(rapor.duz)});
        yazilar.append({QStringLiteral("rapor kalın"), QFont(rapor.kalin)});
        const QStringList metinler = {QStringLiteral("9x9"), QStringLiteral("9eatc9xb"), QStringLiteral("9-A"),
                                      QStringLiteral("10-12 2x3"), QStringLiteral("a->b")};
        for (const auto &[ad, yazi] : yazilar) {
            for (const QString &m : metinler)
                QTest::addRow("%s %s", qPrintable(ad), qPrintable(m)) << yazi << m;
        }
    }

    void rakamdanSonrakiHarflerDuzKalir()
    {
        QFETCH(QFont, yazi);
        QFETCH(QString, metin);
        const Gliflar g = gliflar(yazi, metin);
        QCOMPARE(g.sekilli.size(), metin.size());
        QCOMPARE(g.sekilli, g.tek);
    }
};

KAVROLA_TEST(TstYaziTipi)
#include "tst_yazi_tipi.moc"
