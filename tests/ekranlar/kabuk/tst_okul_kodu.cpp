/*
 * Tests the school code screen at three levels: the character filter alone, the field as a hand
 * types or pastes into it, and the sending of the code to the fake service. The tests with a
 * screen build an `EkranOrtami` and call `kapsamAc` on it before the screen is constructed. A
 * reply comes in through the event loop, so the tests that send wait with the `QTRY_` macros
 * before they read the outcome.
 */
#include "bilesenler/dugmeler.h"
#include "bilesenler/kutular.h"
#include "ekranlar/kabuk/okul_kodu_ekrani.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_ortam.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

class TstOkulKodu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::uygula(false);
    }

    // Non-ASCII letters are dropped, not turned into their plain forms: of "çğ-ab,c.ı\nd ö1" the
    // hyphen, the inner space, a, b, c, d and 1 remain, giving "-ABCD 1". The hyphen counts toward
    // the limit of nine, so "abcd-efghij" loses its last two letters.
    void suzme_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("küçük harf") << QStringLiteral("deneme") << QStringLiteral("DENEME");
        QTest::newRow("Türkçe ve noktalama") << QStringLiteral("çğ-ab,c.ı\nd ö1") << QStringLiteral("-ABCD 1");
        QTest::newRow("dokuz sınırı") << QStringLiteral("abcd-efghij") << QStringLiteral("ABCD-EFGH");
    }

    void suzme()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(OkulKoduEkrani::suz(girdi), beklenen);
    }

    void yazarkenSuzulur()
    {
        EkranOrtami o;
        o.kapsamAc();
        OkulKoduEkrani ekran;
        ekran.show();
        QTest::keyClicks(ekran.kodAlani(), QStringLiteral("abcd-efgh"));
        QCOMPARE(ekran.kodAlani()->text(), QStringLiteral("ABCD-EFGH"));
        // The field already holds nine characters, so a tenth leaves it as it was.
        QTest::keyClicks(ekran.kodAlani(), QStringLiteral("x"));
        QCOMPARE(ekran.kodAlani()->text(), QStringLiteral("ABCD-EFGH"));
        ekran.kodAlani()->clear();
        // A paste goes through the same filter as typing: the ç, the exclamation mark and the line
        // break go, the digits stay.
        QApplication::clipboard()->setText(QStringLiteral("çdeneme!\n12"));
        ekran.kodAlani()->paste();
        QCOMPARE(ekran.kodAlani()->text(), QStringLiteral("DENEME12"));
    }

    void bosKodGonderilmez()
    {
        EkranOrtami o;
        o.kapsamAc();
        OkulKoduEkrani ekran;
        ekran.resize(1360, 860);
        ekran.show();
        QTest::qWait(20);
        // The error box comes up without moving the field or the button.
        const auto yerler = [&ekran] {
            return QList<QPoint>{ekran.kodAlani()->mapTo(&ekran, QPoint()), ekran.devamDugmesi()->mapTo(&ekran, QPoint())};
        };
        const QList<QPoint> once = yerler();
        // Spaces pass the filter, so a code of spaces alone has to be caught when it is sent.
        ekran.kodAlani()->setText(QStringLiteral("   "));
        ekran.devam();
        QCOMPARE(ekran.hataMetni(), std::optional<QString>(QStringLiteral("Okul kodunu yazın.")));
        QVERIFY(o.istekler(QStringLiteral("/v1/giris/okul")).isEmpty());
        // The layout moves only once events are processed; compared without this wait, the old
        // positions could hide a shift.
        QTest::qWait(20);
        QCOMPARE(yerler(), once);
    }

    // The code is set as " deneme " and must reach the service as "DENEME", in a single request.
    void dogruKodGirisEkraninaGecer()
    {
        EkranOrtami o;
        o.kapsamAc();
        o.baslat();
        QCOMPARE(o.oturum->durum(), OturumDurumu::okulKodu);
        OkulKoduEkrani ekran;
        ekran.show();
        ekran.kodAlani()->setText(QStringLiteral(" deneme "));
        QTest::keyClick(ekran.kodAlani(), Qt::Key_Return);
        // Read straight after the key press, before the wait below lets the reply in; later the
        // busy state would be over.
        QVERIFY(ekran.mesgul());
        QVERIFY(!ekran.devamDugmesi()->isEnabled());
        QTRY_COMPARE(o.oturum->durum(), OturumDurumu::giris);
        const auto istekler = o.istekler(QStringLiteral("/v1/giris/okul"));
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(SahteSunucu::Json::parse(istekler.first().govde.toStdString())["okul_kodu"].get<std::string>(),
                 std::string("DENEME"));
        QCOMPARE(o.oturum->okulAdi(), std::optional<QString>(QStringLiteral("Deneme Anadolu Lisesi")));
    }

    void hatalar_data()
    {
        QTest::addColumn<QStringList>("adresler");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tanınmayan kod") << QStringList{QStringLiteral("{sunucu}")} << QStringLiteral("YANLIS")
                                        << QStringLiteral("Bu kodla kayıtlı bir okul bulunamadı.");
        QTest::newRow("sunucu yok") << QStringList{EkranOrtami::kapaliAdres()} << QStringLiteral("DENEME")
                                    << QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip "
                                                      "tekrar deneyin.");
    }

    // After a failure the user must be able to correct the code and try again: the text stays, the
    // button works again, and the session has taken no school code.
    void hatalar()
    {
        QFETCH(QStringList, adresler);
        QFETCH(QString, kod);
        QFETCH(QString, beklenen);
        EkranOrtami o(adresler);
        o.kapsamAc();
        OkulKoduEkrani ekran;
        ekran.kodAlani()->setText(kod);
        ekran.devam();
        QTRY_VERIFY(!ekran.mesgul());
        QCOMPARE(ekran.hataMetni(), std::optional<QString>(beklenen));
        // The screen is not shown in this test, so `isVisible` would be false whatever the box
        // does; `isVisibleTo` tells whether it would appear with the screen.
        QVERIFY(ekran.findChild<BilgiKutusu *>(QStringLiteral("hataKutusu"))->isVisibleTo(&ekran));
        QCOMPARE(ekran.kodAlani()->text(), kod);
        QVERIFY(ekran.devamDugmesi()->isEnabled());
        QVERIFY(!o.oturum->okulKodu());
    }

    void yanitsizOkulBeklenmeyenHata()
    {
        EkranOrtami o;
        // The reply is valid JSON but names no school, so the screen must give its general error
        // instead of going on.
        o.sunucu.oncele(QStringLiteral("POST"), QStringLiteral("/v1/giris/okul"),
                      [](const SahteSunucu::Istek &, SahteSunucu &) { return SahteSunucu::Yanit::json({{"tamam", true}}); });
        o.kapsamAc();
        OkulKoduEkrani ekran;
        ekran.kodAlani()->setText(QStringLiteral("DENEME"));
        ekran.devam();
        QTRY_VERIFY(!ekran.mesgul());
        QCOMPARE(ekran.hataMetni(), std::optional<QString>(QStringLiteral("Beklenmeyen bir hata oluştu.")));
    }
};

KAVROLA_TEST(TstOkulKodu)
#include "tst_okul_kodu.moc"
