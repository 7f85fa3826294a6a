/*
 * Checks the consent screen KvkkEkrani and MetinGovdesi::satirlar, which splits the notice into
 * typed lines. The splitting is tested from a table without any session. Each screen test makes
 * its own EkranOrtami, calls onaysizOturum to bring the session to the consent state, and only
 * then creates the screen, which loads the notice by itself. Approving must take the session to
 * acik, refusing to giris.
 */
#include "bilesenler/dugmeler.h"
#include "ekranlar/kabuk/kvkk_ekrani.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_ortam.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using Satir = MetinGovdesi::Satir;
using Tur = MetinGovdesi::Tur;

class TstKvkk : public QObject
{
    Q_OBJECT

    // A signed-in user who has not consented yet, and a scope for the screen.
    void onaysizOturum(EkranOrtami &o)
    {
        // The flag is cleared before the sign-in, because the signed-in user's consent decides
        // whether the session stops at kvkk or goes on to acik.
        o.kullanici(QStringLiteral("k-yonetici"))["kvkk_onayli"] = false;
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        // The session is passed as a parameter because a capture would not survive the temporary
        // lambda once the coroutine is suspended.
        [](Oturum *ot) -> QCoro::Task<> {
            co_await ot->girisYap(EkranOrtami::yonetici, EkranOrtami::yoneticiSifresi);
        }(o.oturum);
        QTRY_COMPARE(o.oturum->durum(), OturumDurumu::kvkk);
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::uygula(false);
    }

    void metinSatirlari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<Satir>>("beklenen");
        // The first line with text is the title even when it starts with a number, so "1.
        // Aydınlatma" is baslik, while the later "2. Amaç" becomes bolum.
        QTest::newRow("başlık rakamla") << QStringLiteral("1. Aydınlatma\n2. Amaç\nMetin")
                                        << QList<Satir>{{Tur::baslik, QStringLiteral("1. Aydınlatma")},
                                                        {Tur::bolum, QStringLiteral("2. Amaç")},
                                                        {Tur::paragraf, QStringLiteral("Metin")}};
        // Blank lines give no entry. The title loses its leading spaces but keeps the trailing
        // one. Only "- " at the very start of a line makes a bullet, so "- bir" turns into "•
        // bir", while "-iki" and the indented "  - üç" stay paragraphs. The indented " 3. dört" is
        // no section either.
        QTest::newRow("madde ve boş satırlar")
            << QStringLiteral("  Başlık \n\n- bir\n   \n-iki\n  - üç\n 3. dört")
            << QList<Satir>{{Tur::baslik, QStringLiteral("Başlık ")},
                            {Tur::madde, QStringLiteral("•  bir")},
                            {Tur::paragraf, QStringLiteral("-iki")},
                            {Tur::paragraf, QStringLiteral("  - üç")},
                            {Tur::paragraf, QStringLiteral(" 3. dört")}};
        // Text made only of blanks gives an empty list, not an empty title.
        QTest::newRow("boş") << QStringLiteral(" \n ") << QList<Satir>{};
    }

    void metinSatirlari()
    {
        QFETCH(QString, metin);
        QFETCH(QList<Satir>, beklenen);
        QCOMPARE(MetinGovdesi::satirlar(metin), beklenen);
    }

    // The tick box waits for the notice and the approve button waits for the tick, while refusing
    // is possible from the start.
    void metinGelmedenOnayKapali()
    {
        EkranOrtami o;
        onaysizOturum(o);
        KvkkEkrani ekran;
        // No event loop has run since the screen was created, so the notice cannot have arrived
        // yet and these checks do not depend on timing.
        QVERIFY(!ekran.metin());
        QVERIFY(!ekran.onayKutusu()->isEnabled());
        QVERIFY(!ekran.onayDugmesi()->isEnabled());
        QVERIFY(ekran.reddetDugmesi()->isEnabled());
        QTRY_VERIFY(ekran.metin());
        QVERIFY(ekran.onayKutusu()->isEnabled());
        QVERIFY(!ekran.onayDugmesi()->isEnabled());
        ekran.onayKutusu()->setChecked(true);
        QVERIFY(ekran.onayDugmesi()->isEnabled());
        ekran.onayKutusu()->setChecked(false);
        QVERIFY(!ekran.onayDugmesi()->isEnabled());
    }

    void onayOturumuAcar()
    {
        EkranOrtami o;
        onaysizOturum(o);
        KvkkEkrani ekran;
        QTRY_VERIFY(ekran.metin());
        ekran.onayKutusu()->setChecked(true);
        ekran.onayDugmesi()->click();
        QTRY_COMPARE(o.oturum->durum(), OturumDurumu::acik);
        // The profile must carry the consent as well, not only the session state.
        QVERIFY(o.oturum->profil()->kullanici.kvkkOnayli);
    }

    // The screen approves the version it has shown. When the server has moved to "yeni", the
    // approval is refused, the new notice is loaded and the tick is cleared, so the user has to
    // agree again. The second approval then goes through.
    void eskiSurumYenidenOkutur()
    {
        EkranOrtami o;
        onaysizOturum(o);
        KvkkEkrani ekran;
        QTRY_VERIFY(ekran.metin());
        // The notice changes on the server while it is read.
        o.sunucu.veri()["kvkk"]["surum"] = "yeni";
        ekran.onayKutusu()->setChecked(true);
        ekran.onayDugmesi()->click();
        // The new text is compared straight after this wait, so the screen has to stay busy
        // through both the refused approval and the reload.
        QTRY_VERIFY(!ekran.mesgul());
        QCOMPARE(ekran.metin()->surum, QStringLiteral("yeni"));
        QVERIFY(!ekran.onayKutusu()->isChecked());
        QVERIFY(!ekran.onayDugmesi()->isEnabled());
        QCOMPARE(ekran.hataMetni(),
                 std::optional<QString>(QStringLiteral("Aydınlatma metni güncellendi. Lütfen yeni metni okuyup onaylayın.")));
        QCOMPARE(o.oturum->durum(), OturumDurumu::kvkk);
        ekran.onayKutusu()->setChecked(true);
        ekran.onayDugmesi()->click();
        QTRY_COMPARE(o.oturum->durum(), OturumDurumu::acik);
    }

    void yuklemeHatasiTekrarDene()
    {
        EkranOrtami o;
        onaysizOturum(o);
        // The flag is shared with the handler kept by the fake server: changing it here changes
        // the next answer, with no need to install another handler.
        auto bozuk = std::make_shared<bool>(true);
        o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/kvkk"),
                        [bozuk](const SahteSunucu::Istek &, SahteSunucu &s) {
                            return *bozuk ? SahteSunucu::Yanit::hata(500, QStringLiteral("ic_hata"),
                                                                     QStringLiteral("Metin şu an verilemiyor."))
                                          : SahteSunucu::Yanit::json(s.veri()["kvkk"]);
                        });
        KvkkEkrani ekran;
        QTRY_VERIFY(ekran.hataMetni());
        // The server's own message is shown, not a general one.
        QCOMPARE(*ekran.hataMetni(), QStringLiteral("Metin şu an verilemiyor."));
        QVERIFY(!ekran.metin());
        QVERIFY(ekran.tekrarDugmesi()->isVisibleTo(&ekran) || !ekran.isVisible());
        *bozuk = false;
        // The second request gets the real notice, which must also clear the earlier error.
        ekran.tekrarDugmesi()->click();
        QTRY_VERIFY(ekran.metin());
        QVERIFY(!ekran.hataMetni());
    }

    // Refusing is clicked while the notice is still loading. It must sign out all the same, with
    // exactly one request to the server.
    void reddetCikisYapar()
    {
        EkranOrtami o;
        onaysizOturum(o);
        KvkkEkrani ekran;
        ekran.reddetDugmesi()->click();
        QTRY_COMPARE(o.oturum->durum(), OturumDurumu::giris);
        QCOMPARE(o.istekler(QStringLiteral("/v1/cikis")).size(), 1);
    }
};

KAVROLA_TEST(TstKvkk)
#include "tst_kvkk.moc"
