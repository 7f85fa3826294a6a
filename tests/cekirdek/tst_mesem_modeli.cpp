/*
 * Checks that mesem_modeli::gun reduces a date or timestamp to midnight UTC of its day, and that
 * unreadable text raises DegerBicimiHatasi. Each test slot takes its rows from the _data slot of
 * the same name.
 */
#include "cekirdek/json_okuma.h"
#include "cekirdek/mesem_modeli.h"
#include "test_kaydi.h"

#include <QTest>

class TstMesemModeli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gun_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QDate>("beklenen");
        QTest::newRow("tarih") << "2024-03-05" << QDate(2024, 3, 5);
        QTest::newRow("bölgesiz gece") << "2024-03-05T23:30:00" << QDate(2024, 3, 5);
        // The offset is applied before the day is taken: 01:30 at +03:00 is 22:30 UTC on 4 March.
        // Two rows below, 22:00 at -05:00 becomes 03:00 UTC on 6 March.
        QTest::newRow("ileri bölge önceki gün") << "2024-03-05T01:30:00+03:00" << QDate(2024, 3, 4);
        QTest::newRow("utc") << "2024-03-05T23:59:59Z" << QDate(2024, 3, 5);
        QTest::newRow("geri bölge ertesi gün") << "2024-03-05T22:00:00-05:00" << QDate(2024, 3, 6);
        QTest::newRow("salise") << "2024-12-31T10:00:00.250Z" << QDate(2024, 12, 31);
    }
    void gun()
    {
        QFETCH(QString, metin);
        QFETCH(QDate, beklenen);
        const QDateTime g = mesem_modeli::gun(metin);
        QCOMPARE(g, QDateTime(beklenen, QTime(0, 0), Qt::UTC));
        // QDateTime equality compares instants, so the UTC spec needs its own check.
        QCOMPARE(g.timeSpec(), Qt::UTC);
    }

    void gunOkunamaz_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("boş") << "";
        QTest::newRow("kısa") << "2024-3-5";
        QTest::newRow("noktalı") << "05.03.2024";
        // Well formed, but 2024 has no 30 February, so the calendar must be checked as well as the
        // pattern.
        QTest::newRow("olmayan gün") << "2024-02-30";
        QTest::newRow("yazı") << "yarın";
    }
    void gunOkunamaz()
    {
        QFETCH(QString, metin);
        QVERIFY_THROWS_EXCEPTION(DegerBicimiHatasi, mesem_modeli::gun(metin));
    }
};

KAVROLA_TEST_GUISIZ(TstMesemModeli)
#include "tst_mesem_modeli.moc"
