/*
 * Checks how reminder dates and times are turned into text: ISO dates, hour and minute, and the
 * short Turkish form used for announcements. The functions get their values as arguments, the
 * current moment included, so the results do not depend on the day of the run. Invalid input is
 * expected to give an empty string in each of them.
 */
#include "bilesenler/hatirlatma_zili.h"
#include "test_kaydi.h"

#include <QTest>
#include <QTimeZone>

class TstHatirlatmaZili : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tarih_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tek haneli ay ve gün") << QDate(2025, 3, 5) << "2025-03-05";
        // The year is padded to four digits, so 999 becomes 0999.
        QTest::newRow("üç haneli yıl") << QDate(999, 12, 31) << "0999-12-31";
        QTest::newRow("artık gün") << QDate(2024, 2, 29) << "2024-02-29";
        QTest::newRow("geçersiz") << QDate() << "";
    }
    void tarih()
    {
        QFETCH(QDate, gun);
        QFETCH(QString, beklenen);
        QCOMPARE(HatirlatmaKaynagi::tarih(gun), beklenen);
        // The time of day, here a minute before midnight, must not change the date.
        QCOMPARE(HatirlatmaKaynagi::tarih(QDateTime(gun, QTime(23, 59))), beklenen);
    }

    // The value's own calendar day counts, whatever the machine's zone.
    void tarihDonusturmez()
    {
        // Converted to a zone west of UTC, this midnight would fall on 31 December.
        const QDateTime utcGeceyarisi(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
        QCOMPARE(HatirlatmaKaynagi::tarih(utcGeceyarisi), QStringLiteral("2025-01-01"));
        // 01:30 in Istanbul is 22:30 UTC on the day before, so a conversion to UTC would give
        // 2024-12-31.
        const QDateTime istanbul(QDate(2025, 1, 1), QTime(1, 30), QTimeZone("Europe/Istanbul"));
        QCOMPARE(HatirlatmaKaynagi::tarih(istanbul), QStringLiteral("2025-01-01"));
    }

    void saatYazisi_data()
    {
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tek haneli") << QTime(9, 5) << "09:05";
        QTest::newRow("gece yarısı") << QTime(0, 0) << "00:00";
        // Seconds are cut off, not rounded: 23:59:59 stays 23:59.
        QTest::newRow("bir dakika kala") << QTime(23, 59, 59) << "23:59";
        QTest::newRow("öğleden sonra") << QTime(14, 30) << "14:30";
    }
    void saatYazisi()
    {
        QFETCH(QTime, saat);
        QFETCH(QString, beklenen);
        QCOMPARE(hatirlatma_zili::saatYazisi(QDateTime(QDate(2025, 6, 1), saat)), beklenen);
        // The same clock time marked as UTC must read the same, so no zone conversion takes place.
        QCOMPARE(hatirlatma_zili::saatYazisi(QDateTime(QDate(2025, 6, 1), saat, Qt::UTC)), beklenen);
        QCOMPARE(hatirlatma_zili::saatYazisi(QDateTime()), QString());
    }

    void duyuruZamani_data()
    {
        QTest::addColumn<QDateTime>("an");
        QTest::addColumn<QString>("beklenen");
        // Must be the same day as simdi in duyuruZamani(), or the today and yesterday rows lose
        // their meaning.
        const QDate bugun(2025, 3, 10);
        QTest::newRow("bugün") << QDateTime(bugun, QTime(14, 30)) << "14:30";
        QTest::newRow("bugün gece yarısı") << QDateTime(bugun, QTime(0, 0)) << "00:00";
        QTest::newRow("dün akşam") << QDateTime(bugun.addDays(-1), QTime(21, 5)) << "dün 21:05";
        // Only the day before gets the word "dün"; from two days back the day and month are shown,
        // here 10 - 2 = 8 March.
        QTest::newRow("iki gün önce") << QDateTime(bugun.addDays(-2), QTime(8, 0)) << "8 Mar 08:00";
        // The year is left out even when it differs from the current one.
        QTest::newRow("önceki yıl şubat") << QDateTime(QDate(2023, 2, 3), QTime(9, 15)) << "3 Şub 09:15";
        // A future day takes the dated form as well.
        QTest::newRow("yarın") << QDateTime(bugun.addDays(1), QTime(10, 0)) << "11 Mar 10:00";
        QTest::newRow("ağustos") << QDateTime(QDate(2024, 8, 31), QTime(7, 7)) << "31 Ağu 07:07";
        QTest::newRow("ekim") << QDateTime(QDate(2024, 10, 1), QTime(12, 0)) << "1 Eki 12:00";
        QTest::newRow("geçersiz") << QDateTime() << "";
    }
    void duyuruZamani()
    {
        QFETCH(QDateTime, an);
        QFETCH(QString, beklenen);
        const QDateTime simdi(QDate(2025, 3, 10), QTime(16, 0));
        QCOMPARE(hatirlatma_zili::duyuruZamani(an, simdi), beklenen);
    }

    void duyuruZamaniAyAdlari()
    {
        const QStringList aylar = {"Oca", "Şub", "Mar", "Nis", "May", "Haz",
                                   "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
        // Ten years after the tested dates, so none of them counts as today or yesterday.
        const QDateTime simdi(QDate(2030, 1, 1), QTime(12, 0));
        for (int ay = 1; ay <= 12; ++ay) {
            const QDateTime an(QDate(2020, ay, 15), QTime(6, 45));
            // Months count from 1 and the list from 0, hence ay - 1.
            QCOMPARE(hatirlatma_zili::duyuruZamani(an, simdi), QStringLiteral("15 ") + aylar[ay - 1] + " 06:45");
        }
    }
};

KAVROLA_TEST_GUISIZ(TstHatirlatmaZili)
#include "tst_hatirlatma_zili.moc"
