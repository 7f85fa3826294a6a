/*
 * Tests the password change page: first its rule check as a plain function, then the page itself,
 * which must send nothing while a rule is broken, close after a success and stay filled in after a
 * refusal. The tests that reach the service first save a school code, open the scope, start the
 * session and sign in as the administrator, in that order, and only then build the page.
 */
#include "bilesenler/dugmeler.h"
#include "bilesenler/kutular.h"
#include "ekranlar/kabuk/sifre_degistir_ekrani.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_ortam.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

class TstSifreDegistir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::uygula(false);
    }

    // An empty `hata` marks a pair that is accepted. Length is checked before equality, so "abc"
    // with "xyz" reports the short password, not the mismatch. Nothing is trimmed or case-folded:
    // eight spaces pass, and "abcdefgh " differs from "abcdefgh" by its last character.
    void kurallar_data()
    {
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("tekrar");
        QTest::addColumn<QString>("hata");
        const QString kisa = QStringLiteral("Yeni şifre en az 8 karakter olmalı.");
        const QString farkli = QStringLiteral("Yeni şifre ile tekrarı aynı değil.");
        QTest::newRow("7 karakter") << QStringLiteral("abcdefg") << QStringLiteral("abcdefg") << kisa;
        QTest::newRow("kısa ve farklı") << QStringLiteral("abc") << QStringLiteral("xyz") << kisa;
        QTest::newRow("8 karakter") << QStringLiteral("abcdefgh") << QStringLiteral("abcdefgh") << QString();
        QTest::newRow("sekiz boşluk") << QStringLiteral("        ") << QStringLiteral("        ") << QString();
        QTest::newRow("büyük küçük") << QStringLiteral("Abcdefgh") << QStringLiteral("abcdefgh") << farkli;
        QTest::newRow("sondaki boşluk") << QStringLiteral("abcdefgh ") << QStringLiteral("abcdefgh") << farkli;
    }

    void kurallar()
    {
        QFETCH(QString, yeni);
        QFETCH(QString, tekrar);
        QFETCH(QString, hata);
        // An accepted pair gives no value at all, which is not equal to an optional holding an
        // empty string, hence the conversion.
        QCOMPARE(SifreDegistirEkrani::denetle(yeni, tekrar),
                 hata.isEmpty() ? std::optional<QString>() : std::optional<QString>(hata));
    }

    void kuralBozuluncaGonderilmez()
    {
        EkranOrtami o;
        o.kapsamAc();
        SifreDegistirEkrani ekran;
        ekran.resize(1360, 860);
        ekran.show();
        QTest::qWait(20);
        // The error box comes up without moving the fields or the button.
        const auto yerler = [&ekran] {
            return QList<QPoint>{ekran.yeniSifre()->mapTo(&ekran, QPoint()), ekran.tekrar()->mapTo(&ekran, QPoint()),
                                 ekran.kaydetDugmesi()->mapTo(&ekran, QPoint())};
        };
        const QList<QPoint> once = yerler();
        // The two fields match, so only the length, four characters, can stop the sending.
        ekran.yeniSifre()->setText(QStringLiteral("kisa"));
        ekran.tekrar()->setText(QStringLiteral("kisa"));
        ekran.kaydet();
        QCOMPARE(ekran.hataMetni(), std::optional<QString>(QStringLiteral("Yeni şifre en az 8 karakter olmalı.")));
        QVERIFY(o.istekler(QStringLiteral("/v1/sifre")).isEmpty());
        QTest::qWait(20);
        QCOMPARE(yerler(), once);
    }

    // Return in the first field must not send; only Return in the repeat field does. The password
    // is stored with its leading and trailing spaces, since a trimmed one would not match what the
    // user typed, and the session stays open after the change.
    void basariVeBasliktakiOkul()
    {
        EkranOrtami o;
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        // The page closes itself after the change.
        QPointer<SifreDegistirEkrani> ekran = new SifreDegistirEkrani;
        QCOMPARE(ekran->findChild<QLabel *>(QStringLiteral("ust"))->text(), QStringLiteral("DENEME AL"));
        ekran->show();
        QTest::keyClicks(ekran->yeniSifre(), QStringLiteral(" Yeni 2024 "));
        QTest::keyClick(ekran->yeniSifre(), Qt::Key_Return);
        QVERIFY(o.istekler(QStringLiteral("/v1/sifre")).isEmpty());
        ekran->tekrar()->setText(QStringLiteral(" Yeni 2024 "));
        QTest::keyClick(ekran->tekrar(), Qt::Key_Return);
        QTRY_VERIFY(!ekran);
        QCOMPARE(o.istekler(QStringLiteral("/v1/sifre")).size(), 1);
        // Reads the password back from the fake service's own user record, so the change is
        // checked where it is kept and not only by the request having been sent.
        QTRY_COMPARE(o.kullanici(QStringLiteral("k-yonetici"))["sifre"].get<std::string>(), std::string(" Yeni 2024 "));
        QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
    }

    // The service can refuse a password that the page's own rules accept. Its message must then be
    // shown word for word, and both fields must keep their text.
    void reddedilinceAlanlarKalir()
    {
        EkranOrtami o;
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        o.sunucu.oncele(QStringLiteral("POST"), QStringLiteral("/v1/sifre"), [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(422, QStringLiteral("sifre_zayif"), QStringLiteral("Şifre çok zayıf."));
        });
        SifreDegistirEkrani ekran;
        // Exactly eight characters, the shortest length the page lets through; a shorter one would
        // stop at the page and the prepared refusal would not be reached.
        ekran.yeniSifre()->setText(QStringLiteral("12345678"));
        ekran.tekrar()->setText(QStringLiteral("12345678"));
        ekran.kaydet();
        QTRY_VERIFY(!ekran.mesgul());
        QCOMPARE(ekran.hataMetni().value_or(QString()), QStringLiteral("Şifre çok zayıf."));
        QCOMPARE(ekran.yeniSifre()->text(), QStringLiteral("12345678"));
        QCOMPARE(ekran.tekrar()->text(), QStringLiteral("12345678"));
    }
};

KAVROLA_TEST(TstSifreDegistir)
#include "tst_sifre_degistir.moc"
