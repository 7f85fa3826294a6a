/*
 * Pins which server addresses are accepted and how a semicolon-separated list turns into base
 * URLs. The table judges single addresses, while the other two tests go through the list parser
 * and the environment variable.
 */
#include "cekirdek/ortak/sunucu_adresleri.h"
#include "test_kaydi.h"

#include <QTest>

class TstSunucuAdresleri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void izinli_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("https") << "https://ornek.com.tr/" << true;
        QTest::newRow("http uzak") << "http://ornek.com.tr/" << false;
        // Plain http passes only for loopback: the entire 127 block, ::1 and localhost, with or
        // without a port.
        QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:8787/" << true;
        QTest::newRow("http 127.3.4.5") << "http://127.3.4.5/" << true;
        QTest::newRow("http ::1") << "http://[::1]:80/" << true;
        QTest::newRow("http localhost") << "http://localhost:1/" << true;
        QTest::newRow("http ozel ag") << "http://192.168.1.2/" << false;
        // The host has to match as a whole; a prefix check on "localhost" would let this one
        // through.
        QTest::newRow("http localhost benzeri") << "http://localhost.ornek.com/" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/" << false;
        QTest::newRow("bos") << "" << false;
    }
    void izinli()
    {
        QFETCH(QString, adres);
        QFETCH(bool, beklenen);
        QCOMPARE(sunucu_adresleri::izinli(QUrl(adres)), beklenen);
    }

    void ayristirSonaEgikCizgiEklerVeIzinsiziAtar()
    {
        const auto liste = sunucu_adresleri::ayristir(
            QStringLiteral(" https://a.example/api ; http://10.0.0.1/ ;http://127.0.0.1:9/"));
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste[0].toString(), QStringLiteral("https://a.example/api/"));
        QCOMPARE(liste[1].toString(), QStringLiteral("http://127.0.0.1:9/"));
    }

    void ortamDegiskeniYapilandirmayiGecer()
    {
        qputenv("KAVROLA_SUNUCU", "http://127.0.0.1:1234;http://127.0.0.1:1235");
        const auto liste = sunucu_adresleri::tabanAdresleri();
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste[1].port(), 1235);
        // The list is read again on each call, so clearing the variable brings back the built-in
        // https addresses.
        qunsetenv("KAVROLA_SUNUCU");
        const auto yerlesik = sunucu_adresleri::tabanAdresleri();
        QCOMPARE(yerlesik.size(), 2);
        QCOMPARE(yerlesik[0].scheme(), QStringLiteral("https"));
    }
};

KAVROLA_TEST_GUISIZ(TstSunucuAdresleri)
#include "tst_sunucu_adresleri.moc"
