/*
 * Drives the sign-in screen against a fake service and checks what the user sees, what is sent and
 * where the session ends up. A test first builds an EkranOrtami and prepares the school on it,
 * then creates the screen, fills its fields and submits. Sign-in runs asynchronously, so results
 * are awaited with the QTRY macros and read from the session state, the error text or the requests
 * the fake server recorded. The last test puts the school code and password screens through the
 * same layout check.
 */
#include "bilesenler/dugmeler.h"
#include "bilesenler/kutular.h"
#include "bilesenler/marka_parcalari.h"
#include "cekirdek/ortak/program_bilgisi.h"
#include "ekranlar/kabuk/giris_ekrani.h"
#include "ekranlar/kabuk/okul_kodu_ekrani.h"
#include "ekranlar/kabuk/sifre_degistir_ekrani.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_ortam.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Text of the session notice, or an empty string while the box is hidden. isVisibleTo asks whether
// it would show if the screen did, so this also works on a screen that was never shown. The screen
// must own a box with this object name, as the pointer is used directly.
QString amberMetni(GirisEkrani &ekran)
{
    auto *kutu = ekran.findChild<BilgiKutusu *>(QStringLiteral("oturumKutusu"));
    return kutu->isVisibleTo(&ekran) ? kutu->metin() : QString();
}

} // namespace

// The tests share no environment: each makes its own and declares it before the screen, so the
// screen is destroyed first, while the session still exists.
class TstGiris : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::uygula(false);
    }

    // Signs in and out again before the screen is built, so that there is a last user name to fill
    // in.
    void sonKullaniciAdiDoldurulur()
    {
        EkranOrtami o;
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        // The session is passed as a parameter rather than captured: parameters are copied into
        // the coroutine's frame, while captures would die with this temporary lambda at the first
        // suspension. Nothing awaits the task, so the next line waits for its effect.
        [](Oturum *ot) -> QCoro::Task<> { co_await ot->cikisYap(); }(o.oturum);
        QTRY_COMPARE(o.oturum->durum(), OturumDurumu::giris);
        GirisEkrani ekran;
        QCOMPARE(ekran.kullaniciAdi()->text(), EkranOrtami::yonetici);
        QVERIFY(ekran.sifre()->text().isEmpty());
        // A sign-out the user asked for leaves no notice, unlike the ended session in
        // oturumMesajiKehribarKutuda.
        QVERIFY(amberMetni(ekran).isEmpty());
        QCOMPARE(ekran.findChild<MarkaBasligi *>()->altBaslik(), QStringLiteral("Deneme Anadolu Lisesi"));
    }

    void girdiDenetimi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("hata");
        // Three spaces rather than nothing: the name must count as empty although the field holds
        // text. The password is filled, so only the name can be at fault.
        QTest::newRow("boş ad") << QStringLiteral("   ") << QStringLiteral("x") << QStringLiteral("Kullanıcı adınızı yazın.");
        QTest::newRow("boş şifre") << QStringLiteral("kemal.aydin") << QString() << QStringLiteral("Şifrenizi yazın.");
    }

    void girdiDenetimi()
    {
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(QString, hata);
        EkranOrtami o;
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        GirisEkrani ekran;
        ekran.resize(1360, 860);
        ekran.show();
        // Lets the first layout finish; otherwise the positions noted below could change for
        // reasons other than the error.
        QTest::qWait(20);
        // The error box comes up without moving the fields or the button.
        const auto yerler = [&ekran] {
            // Positions are taken relative to the whole screen, so a shift of a container between
            // it and the field shows up too.
            return QList<QPoint>{ekran.kullaniciAdi()->mapTo(&ekran, QPoint()), ekran.sifre()->mapTo(&ekran, QPoint()),
                                 ekran.girisDugmesi()->mapTo(&ekran, QPoint())};
        };
        const QList<QPoint> once = yerler();
        ekran.kullaniciAdi()->setText(ad);
        ekran.sifre()->setText(sifre);
        ekran.giris();
        QCOMPARE(ekran.hataMetni(), std::optional<QString>(hata));
        // Bad input is stopped in the screen itself, and no sign-in request reaches the service.
        QVERIFY(o.istekler(QStringLiteral("/v1/giris")).isEmpty());
        // A layout change takes effect in the event loop; compared at once, the positions could
        // look unchanged although a move was still pending.
        QTest::qWait(20);
        QCOMPARE(yerler(), once);
    }

    void reddedilenGirisler_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("hata");
        // The name and password are right here; the account is refused for its role, and the exact
        // wording is checked.
        QTest::newRow("öğretmen") << EkranOrtami::ogretmen << EkranOrtami::ogretmenSifresi
                                  << QStringLiteral("Bilgisayar programını yalnızca okul yöneticileri kullanabilir. "
                                                    "Öğretmenler telefondaki Kavrola uygulamasını kullanır.");
        // An empty expected text means that the wording is left open: the test then asks only for
        // some message that is not empty.
        QTest::newRow("yanlış şifre") << EkranOrtami::yonetici << QStringLiteral("yanlis") << QString();
    }

    void reddedilenGirisler()
    {
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(QString, hata);
        EkranOrtami o;
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        GirisEkrani ekran;
        ekran.kullaniciAdi()->setText(ad);
        ekran.sifre()->setText(sifre);
        ekran.giris();
        QTRY_VERIFY(!ekran.mesgul());
        // Must come before the dereferences below: without an error the optional holds no value.
        QVERIFY(ekran.hataMetni());
        if (!hata.isEmpty())
            QCOMPARE(*ekran.hataMetni(), hata);
        QVERIFY(!ekran.hataMetni()->isEmpty());
        // After a refusal the password is cleared and the name stays as typed, so a new try needs
        // only the password.
        QVERIFY(ekran.sifre()->text().isEmpty());
        QCOMPARE(ekran.kullaniciAdi()->text(), ad);
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
    }

    void kirpmaVeSifreOldugu()
    {
        EkranOrtami o;
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        // Gives the fake account a password with spaces at both ends and two inside. Were the
        // screen to trim or collapse them, the sign-in below would fail.
        o.kullanici(QStringLiteral("k-yonetici"))["sifre"] = " iki  bosluk ";
        GirisEkrani ekran;
        ekran.show();
        QTest::keyClicks(ekran.kullaniciAdi(), QStringLiteral("  kemal.aydin "));
        // Enter in the user name only moves on.
        QTest::keyClick(ekran.kullaniciAdi(), Qt::Key_Return);
        QVERIFY(o.istekler(QStringLiteral("/v1/giris")).isEmpty());
        // A request may reach the server a little later, so the empty record alone proves little;
        // the screen must not have started a sign-in either.
        QVERIFY(!ekran.mesgul());
        ekran.sifre()->setText(QStringLiteral(" iki  bosluk "));
        QTest::keyClick(ekran.sifre(), Qt::Key_Return);
        QTRY_COMPARE(o.oturum->durum(), OturumDurumu::acik);
        // Looks at the body as sent: "  kemal.aydin " goes out as "kemal.aydin", while the
        // password keeps each of its spaces.
        const auto govde = SahteSunucu::Json::parse(o.istekler(QStringLiteral("/v1/giris")).first().govde.toStdString());
        QCOMPARE(govde["kullanici_adi"].get<std::string>(), std::string("kemal.aydin"));
        QCOMPARE(govde["sifre"].get<std::string>(), std::string(" iki  bosluk "));
    }

    void oturumMesajiKehribarKutuda()
    {
        EkranOrtami o;
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        // The server refuses the key: the next request ends the session.
        auto reddet = std::make_shared<bool>(true);
        // The handler holds its own share of the flag, so the test can switch the refusal off
        // later without replacing the handler.
        o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/ben"),
                        [reddet](const SahteSunucu::Istek &i, SahteSunucu &s) {
                            SahteSunucu::Json *k = s.oturumKullanicisi(i);
                            // The order matters: a request without a known user is answered as an
                            // invalid session before k is dereferenced.
                            return *reddet || !k ? SahteSunucu::oturumGecersiz() : SahteSunucu::Yanit::json(s.profil(*k));
                        });
        // The refused request may throw; the exception is swallowed here because the test looks
        // only at the state the session falls back to.
        [](Oturum *ot) -> QCoro::Task<> {
            try {
                co_await ot->istek([](ApiIstemcisi &i) { return i.get(QStringLiteral("/v1/ben")); });
            } catch (...) {
            }
        }(o.oturum);
        QTRY_COMPARE(o.oturum->durum(), OturumDurumu::giris);
        GirisEkrani ekran;
        QCOMPARE(amberMetni(ekran), QStringLiteral("Oturumunuz sona erdi. Lütfen yeniden giriş yapın."));
        *reddet = false;
        // Only the password is entered; the name comes from the earlier sign-in.
        ekran.sifre()->setText(EkranOrtami::yoneticiSifresi);
        ekran.giris();
        QTRY_COMPARE(o.oturum->durum(), OturumDurumu::acik);
        QVERIFY(amberMetni(ekran).isEmpty());
    }

    void okulDegistirme()
    {
        EkranOrtami o;
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        QWidget pencere;
        // The window owns the screen, and the question is searched for among all the window's
        // descendants.
        auto *ekran = new GirisEkrani(&pencere);
        pencere.show();

        ekran->okulDegistirDugmesi()->click();
        QDialog *soru = nullptr;
        // The assignment sits inside the awaited condition, so soru points to the dialog as soon
        // as one is found.
        QTRY_VERIFY((soru = pencere.findChild<QDialog *>(QStringLiteral("ortak_soru"))));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Okulu değiştir"));
        soru->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        // Waits until the cancelled dialog has left the object tree, not just the display;
        // otherwise the second search could return the old one.
        QTRY_VERIFY(!pencere.findChild<QDialog *>(QStringLiteral("ortak_soru")));
        // Gives work still queued by the cancelled question a chance to run before checking that
        // nothing changed.
        QCoreApplication::processEvents();
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
        QVERIFY(o.oturum->okulKodu());

        ekran->okulDegistirDugmesi()->click();
        QTRY_VERIFY((soru = pencere.findChild<QDialog *>(QStringLiteral("ortak_soru"))));
        soru->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_COMPARE(o.oturum->durum(), OturumDurumu::okulKodu);
        QVERIFY(!o.oturum->okulKodu());
        // Nobody is signed in at this point, so leaving the school sends no sign-out request.
        QVERIFY(o.istekler(QStringLiteral("/v1/cikis")).isEmpty());
    }

    // While a sign-in runs the school cannot be changed under it.
    void girisSurerkenOkulDegismez()
    {
        // A server that takes connections but never answers, which holds the sign-in in its busy
        // state for as long as the test needs. The system picks a free port.
        QTcpServer bekleyen;
        QVERIFY(bekleyen.listen(QHostAddress::LocalHost));
        EkranOrtami o(QStringList{QStringLiteral("http://127.0.0.1:%1/").arg(bekleyen.serverPort())});
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        QWidget pencere;
        auto *ekran = new GirisEkrani(&pencere);
        pencere.show();
        QVERIFY(ekran->okulDegistirDugmesi()->isEnabled());
        ekran->kullaniciAdi()->setText(EkranOrtami::yonetici);
        ekran->sifre()->setText(EkranOrtami::yoneticiSifresi);
        ekran->giris();
        // The connection has arrived, so the sign-in is truly under way before the busy state is
        // checked.
        QTRY_VERIFY(bekleyen.hasPendingConnections());
        QVERIFY(ekran->mesgul());
        QVERIFY(!ekran->okulDegistirDugmesi()->isEnabled());
        // Called directly, past the disabled button: the method must refuse by itself while a
        // sign-in runs.
        ekran->okulDegistir();
        QCoreApplication::processEvents();
        QVERIFY(!pencere.findChild<QDialog *>(QStringLiteral("ortak_soru")));

        // The sign-in fails; the school stays and can be changed again.
        QTcpSocket *baglanti = bekleyen.nextPendingConnection();
        // Listening stops before the connection is cut, so a further attempt would be refused
        // instead of hanging again.
        bekleyen.close();
        baglanti->abort();
        QTRY_VERIFY(!ekran->mesgul());
        QVERIFY(ekran->okulDegistirDugmesi()->isEnabled());
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
        QVERIFY(o.oturum->okulKodu());
    }

    // The version is a global that the screen reads while it is built, so it is set before each
    // construction and cleared at the end for the tests that follow.
    void surumSatiri()
    {
        EkranOrtami o;
        o.okulKoduKaydet();
        o.kapsamAc();
        program_bilgisi::surum.clear();
        GirisEkrani surumsuz;
        QVERIFY(!surumsuz.findChild<QLabel *>(QStringLiteral("surum")));
        program_bilgisi::surum = QStringLiteral("2.3.1");
        GirisEkrani surumlu;
        QCOMPARE(surumlu.findChild<QLabel *>(QStringLiteral("surum"))->text(), QStringLiteral("Sürüm 2.3.1"));
        program_bilgisi::surum.clear();
    }

    // A server error of two or three lines, or a longer one that is cut,
    // moves neither the fields nor the main button of the three sign-in
    // forms, at the window's usual width and at a narrow one.
    void uzunHataYeriniDegistirmez_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<QString>("hata");
        // Whether the box is expected to cut the text and move the whole of it to the tooltip.
        QTest::addColumn<bool>("kesilir");
        const QString uc = QStringLiteral("Bu okulun aboneliği 31 Ağustos tarihinde sona erdi; programı yeniden "
                                          "kullanabilmek için okul müdürünüzün aboneliği yenilemesi gerekir.");
        const QString uzun = uc + QStringLiteral(" Destek hattı hafta içi 09.00 ile 17.00 arasında açıktır; dilerseniz "
                                                 "bize e-posta ile de yazabilirsiniz. Ödeme belgenizi de ekleyin.");
        // Three forms with three cases each give nine rows. The same text uc fits at a width of
        // 1360 but is cut at 420; uzun is cut even at 1360.
        for (const char *form : {"okul kodu", "giriş", "şifre"}) {
            const QString ad = QString::fromUtf8(form);
            QTest::newRow(qPrintable(ad + QStringLiteral(" üç satır"))) << ad << 1360 << uc << false;
            QTest::newRow(qPrintable(ad + QStringLiteral(" dar pencere"))) << ad << 420 << uc << true;
            QTest::newRow(qPrintable(ad + QStringLiteral(" uzun"))) << ad << 1360 << uzun << true;
        }
    }
    // Each form needs a different start: the school code form has no saved school, the sign-in
    // form has one and a started session, and the password form also needs a signed-in
    // administrator. After that the three run through the same steps.
    void uzunHataYeriniDegistirmez()
    {
        QFETCH(QString, form);
        QFETCH(int, genislik);
        QFETCH(QString, hata);
        QFETCH(bool, kesilir);
        EkranOrtami o;
        const auto reddet = [hata](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(400, QStringLiteral("abonelik"), hata);
        };
        const bool okulKodu = form == QLatin1String("okul kodu");
        const bool sifreDegisimi = form == QStringLiteral("şifre");
        if (!okulKodu)
            o.okulKoduKaydet();
        o.kapsamAc();
        if (!okulKodu)
            o.baslat();
        if (sifreDegisimi)
            o.yoneticiGirisi();
        // Only the path of the form under test is refused, so the administrator's sign-in for the
        // password form has already gone through normally.
        o.sunucu.oncele(QStringLiteral("POST"),
                        okulKodu ? QStringLiteral("/v1/giris/okul")
                                 : sifreDegisimi ? QStringLiteral("/v1/sifre") : QStringLiteral("/v1/giris"),
                        reddet);
        // Holds the screen by its base type, while the lambdas below keep the typed pointer e;
        // they may run only as long as this owner lives.
        std::unique_ptr<QWidget> ekran;
        QList<QWidget *> yerindeKalanlar;
        std::function<void()> gonder;
        if (okulKodu) {
            auto *e = new OkulKoduEkrani;
            ekran.reset(e);
            yerindeKalanlar = {e->kodAlani(), e->devamDugmesi()};
            gonder = [e] {
                e->kodAlani()->setText(QStringLiteral("DENEME"));
                e->devam();
            };
        } else if (sifreDegisimi) {
            auto *e = new SifreDegistirEkrani;
            ekran.reset(e);
            yerindeKalanlar = {e->yeniSifre(), e->tekrar(), e->kaydetDugmesi()};
            gonder = [e] {
                e->yeniSifre()->setText(QStringLiteral("yeni-sifre-1"));
                e->tekrar()->setText(QStringLiteral("yeni-sifre-1"));
                e->kaydet();
            };
        } else {
            auto *e = new GirisEkrani;
            ekran.reset(e);
            yerindeKalanlar = {e->kullaniciAdi(), e->sifre(), e->girisDugmesi()};
            gonder = [e] {
                e->kullaniciAdi()->setText(EkranOrtami::yonetici);
                e->sifre()->setText(QStringLiteral("bir şifre"));
                e->giris();
            };
        }
        ekran->resize(genislik, 860);
        ekran->show();
        QVERIFY(QTest::qWaitForWindowExposed(ekran.get()));
        // Unlike in girdiDenetimi the sizes are compared too, so a field squeezed by a tall error
        // box fails even if its corner stays put.
        const auto yerler = [&] {
            QList<QRect> l;
            for (QWidget *w : std::as_const(yerindeKalanlar))
                l.append(QRect(w->mapTo(ekran.get(), QPoint()), w->size()));
            return l;
        };
        const QList<QRect> once = yerler();
        gonder();
        auto *kutu = ekran->findChild<BilgiKutusu *>(QStringLiteral("hataKutusu"));
        QTRY_VERIFY(kutu->isVisible());
        QTest::qWait(20);
        QCOMPARE(yerler(), once);
        // The box holds its whole text, or says where it was cut and keeps
        // the rest in its tooltip.
        QCOMPARE(kutu->metin().endsWith(QStringLiteral("…")), kesilir);
        QCOMPARE(kutu->toolTip().isEmpty(), !kesilir);
        // The geometry is in the parent's coordinates, so this makes sure the box ends inside its
        // parent and its last line is not clipped.
        QVERIFY(kutu->geometry().bottom() < kutu->parentWidget()->height());
        // The last 20 characters belong to the part the box had to drop; finding them in the
        // tooltip shows that the end of the message was kept.
        if (kesilir)
            QVERIFY(kutu->toolTip().contains(hata.right(20)));
        else
            QCOMPARE(kutu->metin(), hata);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc file has to be included below, after
// the class.
KAVROLA_TEST(TstGiris)
#include "tst_giris.moc"
