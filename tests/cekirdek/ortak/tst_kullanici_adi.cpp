/*
 * Pins two ways of making a user name in plain lower-case letters. kullaniciAdiDuzelt() cleans
 * what was typed and drops blanks, while kullaniciAdiOner() builds a suggestion from a full name
 * and turns the gaps between words into dots. Both are checked with tables of input and expected
 * text.
 */
#include "cekirdek/ortak/kullanici_adi.h"
#include "test_kaydi.h"

#include <QTest>

class TstKullaniciAdi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void duzelt_data()
    {
        QTest::addColumn<QString>("girilen");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("buyuk ve bosluk") << " KEMAL .AYDIN\t" << "kemal.aydin";
        QTest::newRow("turkce") << "Çağrı.Şükrü.Öğüt" << "cagri.sukru.ogut";
        QTest::newRow("noktali buyuk i") << "İsmail" << "ismail";
        QTest::newRow("noktasiz i") << "ılgaz IŞIK" << "ilgazisik";
        QTest::newRow("sapkali") << "Âşık Îlker Ûmit" << "asikilkerumit";
        // Here the dot is a separate combining character after a plain i, and it must vanish.
        QTest::newRow("birlesik nokta") << QStringLiteral("i\u0307lker") << "ilker";
        QTest::newRow("diger harfler kalir") << "José_99" << "josé_99";
    }
    void duzelt()
    {
        QFETCH(QString, girilen);
        QFETCH(QString, beklenen);
        QCOMPARE(kullanici_adi::kullaniciAdiDuzelt(girilen), beklenen);
    }

    void oner_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("unvan") << "Müdür Yardımcısı" << "mudur.yardimcisi";
        // A run of blanks and hyphens gives one dot inside the name and none at its ends.
        QTest::newRow("oda") << "  - Oda 12 -  " << "oda.12";
        QTest::newRow("bos") << "" << "";
        QTest::newRow("yalniz isaret") << " -_- " << "";
        QTest::newRow("36 sinir") << QString(36, QLatin1Char('a')) << QString(36, QLatin1Char('a'));
        // Cut at 36: the cut falls right after a dot, which goes too.
        QTest::newRow("kesilen nokta") << QString(35, QLatin1Char('a')) + QStringLiteral(" bbbb")
                                       << QString(35, QLatin1Char('a'));
        // The five whole words and their dots take 33 characters, which leaves three for "yil"
        // before the limit of 36.
        QTest::newRow("uzun") << QStringLiteral("Ayşe Fatma Gülşen Çiğdem Özdemir Yılmazoğlu")
                              << QStringLiteral("ayse.fatma.gulsen.cigdem.ozdemir.yil");
    }
    void oner()
    {
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        QCOMPARE(kullanici_adi::kullaniciAdiOner(ad), beklenen);
    }
};

KAVROLA_TEST_GUISIZ(TstKullaniciAdi)
#include "tst_kullanici_adi.moc"
