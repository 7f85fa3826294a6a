/*
 * Drives the root window Kavrola over a fake service and checks which screen its gate shows as the
 * session moves from school code to sign-in, consent and the desktop shell. Apart from the first
 * test, each one builds a Kok, starts the session by hand and then walks forward with okulKoduGir
 * and girisYap. What happened is read back through ekran, which looks at the gate's current
 * screen, and soru, which looks for an open question. Session work is asynchronous, so a step
 * waits for its screen before it touches it.
 */
#include "bilesenler/dugmeler.h"
#include "bilesenler/kutular.h"
#include "bilesenler/marka_parcalari.h"
#include "bilesenler/yukleniyor.h"
#include "ekranlar/kabuk/giris_ekrani.h"
#include "ekranlar/kabuk/kvkk_ekrani.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "ekranlar/kabuk/okul_kodu_ekrani.h"
#include "ekranlar/kabuk/sifre_degistir_ekrani.h"
#include "main/kavrola.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_ortam.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Gives null when the gate shows a screen of another type, so the tests use it both to ask which
// screen is up and to reach it. The gate swaps screens, so fetch the pointer again after a
// transition instead of keeping it.
template <typename T>
T *ekran(Kavrola &kok)
{
    return qobject_cast<T *>(kok.kapi()->ekran());
}

// Hidden dialogs are skipped because an answered question can stay among the children until it is
// deleted.
QDialog *soru(Kavrola &kok)
{
    for (QDialog *d : kok.findChildren<QDialog *>(QStringLiteral("ortak_soru"))) {
        if (d->isVisible())
            return d;
    }
    return nullptr;
}

// Counts only visible questions, for the same reason as soru, so an answered one does not raise
// the number.
int acikSoruSayisi(Kavrola &kok)
{
    int n = 0;
    for (QDialog *d : kok.findChildren<QDialog *>(QStringLiteral("ortak_soru")))
        n += d->isVisible() ? 1 : 0;
    return n;
}

// A root view over the fake service, shown as the host shows it.
struct Kok
{
    // Declared before the window so that it is built first and outlives it; the window works with
    // its services until the end.
    EkranOrtami ortam;
    std::unique_ptr<Kavrola> kok;

    explicit Kok(std::optional<QStringList> adresler = std::nullopt)
        : ortam(std::move(adresler))
    {
        kok = std::make_unique<Kavrola>(ortam.hizmetler());
        kok->resize(1360, 860);
        kok->show();
    }
    ~Kok()
    {
        kok.reset();
    }

    // A failed QTRY_VERIFY in a helper returns from the helper only. The test that called it goes
    // on, so later failures in the same test may just follow from this one.
    void okulKoduGir(const QString &kod)
    {
        QTRY_VERIFY(ekran<OkulKoduEkrani>(*kok));
        auto *e = ekran<OkulKoduEkrani>(*kok);
        // The code goes in key by key, through the field's own key handling, while girisYap sets
        // its texts directly.
        QTest::keyClicks(e->kodAlani(), kod);
        e->devamDugmesi()->click();
    }

    void girisYap(const QString &ad, const QString &sifre)
    {
        QTRY_VERIFY(ekran<GirisEkrani>(*kok));
        auto *e = ekran<GirisEkrani>(*kok);
        e->kullaniciAdi()->setText(ad);
        e->sifre()->setText(sifre);
        e->girisDugmesi()->click();
    }

    // Needs a session already started with baslat(); without it the gate stays on the loading view
    // and the first wait fails.
    void ac()
    {
        okulKoduGir(QStringLiteral("DENEME"));
        girisYap(EkranOrtami::yonetici, EkranOrtami::yoneticiSifresi);
        QTRY_VERIFY(ekran<MasaustuKabuk>(*kok));
    }
};

} // namespace

class TstKok : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The tests close top-level windows. With Qt's default, closing the last one would ask the
        // whole test application to quit.
        QApplication::setQuitOnLastWindowClosed(false);
        AppTheme::uygula(false);
    }

    // The session is not started at first, so the gate must hold the loading view, without an
    // explanation label. Only baslat() moves it on.
    void baslangictaYukleniyor()
    {
        EkranOrtami o;
        Kavrola kok(o.hizmetler());
        auto *yukleniyor = ekran<OrtadaYukleniyor>(kok);
        QVERIFY(yukleniyor);
        QVERIFY(!yukleniyor->saat()->aciklamaEtiketi());
        kok.oturum().baslat();
        QTRY_VERIFY(ekran<OkulKoduEkrani>(kok));
    }

    void okulKodundanMasaustune()
    {
        Kok k;
        k.kok->oturum().baslat();
        // Typed in lower case here and in capitals in the other tests; both must lead to the same
        // school.
        k.okulKoduGir(QStringLiteral("deneme"));
        QTRY_VERIFY(ekran<GirisEkrani>(*k.kok));
        QCOMPARE(k.kok->findChild<MarkaBasligi *>()->altBaslik(), QStringLiteral("Deneme Anadolu Lisesi"));
        k.girisYap(EkranOrtami::yonetici, EkranOrtami::yoneticiSifresi);
        QTRY_VERIFY(ekran<MasaustuKabuk>(*k.kok));
        // The signed-in user's name is on the page.
        bool adVar = false;
        // Which label holds the name does not matter, so every label under the window is searched.
        for (QLabel *l : k.kok->findChildren<QLabel *>())
            adVar = adVar || l->text().contains(QStringLiteral("Kemal Aydın"));
        QVERIFY(adVar);
    }

    // The credentials are valid but the role is refused: the sign-in screen stays, explains why
    // and empties the password field, and no session opens.
    void ogretmenYalnizcaYoneticiMesaji()
    {
        Kok k;
        k.kok->oturum().baslat();
        k.okulKoduGir(QStringLiteral("DENEME"));
        k.girisYap(EkranOrtami::ogretmen, EkranOrtami::ogretmenSifresi);
        QTRY_VERIFY(ekran<GirisEkrani>(*k.kok) && ekran<GirisEkrani>(*k.kok)->hataMetni());
        QCOMPARE(*ekran<GirisEkrani>(*k.kok)->hataMetni(),
                 QStringLiteral("Bilgisayar programını yalnızca okul yöneticileri kullanabilir. Öğretmenler "
                                "telefondaki Kavrola uygulamasını kullanır."));
        QVERIFY(ekran<GirisEkrani>(*k.kok)->sifre()->text().isEmpty());
        QCOMPARE(k.kok->oturum().durum(), OturumDurumu::giris);
    }

    // Reaching the shell proves that a dead first address makes the client go on to the second
    // one.
    void ilkAdresKapaliIkinciCevaplar()
    {
        Kok k(QStringList{EkranOrtami::kapaliAdres(), QStringLiteral("{sunucu}")});
        k.kok->oturum().baslat();
        k.ac();
    }

    void ikiAdresDeKapali()
    {
        Kok k(QStringList{EkranOrtami::kapaliAdres(), EkranOrtami::kapaliAdres()});
        k.kok->oturum().baslat();
        k.okulKoduGir(QStringLiteral("DENEME"));
        auto *e = ekran<OkulKoduEkrani>(*k.kok);
        QTRY_VERIFY(e->hataMetni());
        QCOMPARE(*e->hataMetni(),
                 QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin."));
    }

    // close() returns false while the program still has to ask. The window goes only after the
    // confirmation, so each round checks the refusal first and the outcome of the answer later.
    void cikisSorusu()
    {
        Kok k;
        k.kok->oturum().baslat();
        QTRY_VERIFY(ekran<OkulKoduEkrani>(*k.kok));
        QVERIFY(!k.kok->close());
        QTRY_VERIFY(soru(*k.kok));
        // A second request while the question is open is refused.
        QVERIFY(!k.kok->close());
        // Lets a wrongly queued second dialog appear before the questions are counted.
        QCoreApplication::processEvents();
        QCOMPARE(acikSoruSayisi(*k.kok), 1);
        QDialog *d = soru(*k.kok);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Programdan çıkılsın mı?"));
        // Without an open session there is nothing to explain, so the question has a title only.
        QVERIFY(!d->findChild<QLabel *>(QStringLiteral("metin")));
        d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        QTRY_VERIFY(!k.kok->soruAcik());
        QVERIFY(k.kok->isVisible());

        // Escape, like a click beside it, keeps the program open.
        QVERIFY(!k.kok->close());
        QTRY_VERIFY(soru(*k.kok));
        QTest::keyClick(soru(*k.kok), Qt::Key_Escape);
        QTRY_VERIFY(!k.kok->soruAcik());
        QVERIFY(k.kok->isVisible());

        QVERIFY(!k.kok->close());
        QTRY_VERIFY(soru(*k.kok));
        QCOMPARE(soru(*k.kok)->findChild<QPushButton *>(QStringLiteral("onay"))->text(), QStringLiteral("Programdan çık"));
        soru(*k.kok)->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_VERIFY(!k.kok->isVisible());
    }

    void acikOturumdaAciklamaVeOturumKalir()
    {
        Kok k;
        k.kok->oturum().baslat();
        k.ac();
        k.kok->close();
        QTRY_VERIFY(soru(*k.kok));
        auto *metin = soru(*k.kok)->findChild<QLabel *>(QStringLiteral("metin"));
        QVERIFY(metin);
        QVERIFY(metin->text().startsWith(QStringLiteral("Oturumunuz açık kalır; programı yeniden açınca şifre sorulmaz.")));
        soru(*k.kok)->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_VERIFY(!k.kok->isVisible());
        // Closing never signs out.
        QVERIFY(k.ortam.istekler(QStringLiteral("/v1/cikis")).isEmpty());
        QVERIFY(k.ortam.depo->kayitlar.contains(QStringLiteral("oturum_anahtari")));
    }

    // A page and an unanswered question are both open when the session ends. Both must go, and the
    // code waiting for the answer must still be resumed.
    void oturumBitinceKokYiginiKapanir()
    {
        Kok k;
        k.kok->oturum().baslat();
        k.ac();
        k.kok->sayfaAc(new SifreDegistirEkrani);
        // The root counts only pages opened over the gate's screen, so one page gives 1 and none
        // gives 0.
        QCOMPARE(k.kok->sayfaSayisi(), 1);
        // Empty until the question ends, which keeps "no answer yet" apart from the answer false.
        std::optional<bool> cevap;
        // The lambda takes its data as parameters, not captures: the coroutine outlives the
        // temporary lambda object, and captures would die with that object.
        [](Kavrola *kok, std::optional<bool> &c) -> QCoro::Task<> {
            c = co_await ortak::sor(kok, QStringLiteral("Silinsin mi?"), QString(), QStringLiteral("Vazgeç"),
                                    QStringLiteral("Sil"));
        }(k.kok.get(), cevap);
        QTRY_VERIFY(soru(*k.kok));

        // The server forgets the session; the next request ends it.
        k.ortam.sunucu.oturumKapat(k.ortam.depo->kayitlar.value(QStringLiteral("oturum_anahtari")));
        // The request is expected to fail. Its error is swallowed because only the effect on the
        // session is checked.
        [](Oturum &o) -> QCoro::Task<> {
            try {
                co_await o.istek([](ApiIstemcisi &i) { return i.get(QStringLiteral("/v1/ben")); });
            } catch (...) {
            }
        }(k.kok->oturum());
        QTRY_VERIFY(ekran<GirisEkrani>(*k.kok));
        QCOMPARE(k.kok->sayfaSayisi(), 0);
        // A question closed from outside answers false, the same as cancelling, so nothing is
        // deleted by accident.
        QTRY_COMPARE(cevap, std::optional<bool>(false));
        QVERIFY(!soru(*k.kok));
        auto *kutu = ekran<GirisEkrani>(*k.kok)->findChild<BilgiKutusu *>(QStringLiteral("oturumKutusu"));
        QCOMPARE(kutu->metin(), QStringLiteral("Oturumunuz sona erdi. Lütfen yeniden giriş yapın."));
    }

    // Unlike the end of a session, the step from consent to an open session must leave pages
    // standing: the count is still 1 afterwards.
    void kvkkdanAcigaGecisHicbirSeyKapatmaz()
    {
        Kok k;
        k.ortam.kullanici(QStringLiteral("k-yonetici"))["kvkk_onayli"] = false;
        k.kok->oturum().baslat();
        k.okulKoduGir(QStringLiteral("DENEME"));
        k.girisYap(EkranOrtami::yonetici, EkranOrtami::yoneticiSifresi);
        QTRY_VERIFY(ekran<KvkkEkrani>(*k.kok));
        auto *kvkk = ekran<KvkkEkrani>(*k.kok);
        QTRY_VERIFY(kvkk->metin());
        auto *sayfa = new QWidget;
        k.kok->sayfaAc(sayfa);
        kvkk->onayKutusu()->setChecked(true);
        kvkk->onayDugmesi()->click();
        QTRY_VERIFY(ekran<MasaustuKabuk>(*k.kok));
        QCOMPARE(k.kok->sayfaSayisi(), 1);
    }

    void f5HemenTazeler()
    {
        Kok k;
        k.kok->oturum().baslat();
        QTRY_VERIFY(ekran<OkulKoduEkrani>(*k.kok));
        k.kok->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(k.kok.get()));
        // The spies start after the first screen is up, so signals from starting the session are
        // not counted.
        QSignalSpy hemen(&Tazeleme::sinyaller(), &Tazeleme::hemen);
        QSignalSpy istendi(&Tazeleme::sinyaller(), &Tazeleme::istendi);
        QTest::keyClick(ekran<OkulKoduEkrani>(*k.kok)->kodAlani(), Qt::Key_F5);
        QCOMPARE(hemen.count(), 1);
        // The user asked: a screen that reloads otherwise then hears it.
        QCOMPARE(istendi.count(), 1);
        // A held key: every repeat counts.
        QKeyEvent tekrar(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), true);
        // The event is built by hand to set its auto-repeat flag. sendEvent delivers it at once,
        // so the count can be compared on the next line.
        QApplication::sendEvent(ekran<OkulKoduEkrani>(*k.kok)->kodAlani(), &tekrar);
        QCOMPARE(hemen.count(), 2);
        // With a modifier it is not the binding.
        QTest::keyClick(ekran<OkulKoduEkrani>(*k.kok)->kodAlani(), Qt::Key_F5, Qt::ControlModifier);
        QCOMPARE(hemen.count(), 2);
    }

    void sifreDegisinceSayfaKapanir()
    {
        Kok k;
        k.kok->oturum().baslat();
        k.ac();
        auto *sayfa = new SifreDegistirEkrani;
        k.kok->sayfaAc(sayfa);
        // Turns null when the page is destroyed, so the wait below covers its deletion and not
        // just its hiding.
        QPointer<SifreDegistirEkrani> izle(sayfa);
        sayfa->yeniSifre()->setText(QStringLiteral("Yeni.Sifre1"));
        sayfa->tekrar()->setText(QStringLiteral("Yeni.Sifre1"));
        sayfa->kaydetDugmesi()->click();
        QTRY_VERIFY(!izle);
        QCOMPARE(k.kok->sayfaSayisi(), 0);
        QCOMPARE(k.kok->oturum().durum(), OturumDurumu::acik);
        bool bildirimVar = false;
        // The page is already gone here, so the message must hang on the window and not on the
        // page.
        for (QLabel *l : k.kok->findChildren<QLabel *>())
            bildirimVar = bildirimVar || l->text() == QStringLiteral("Şifreniz değiştirildi.");
        QVERIFY(bildirimVar);
    }
};

KAVROLA_TEST(TstKok)
#include "tst_kok.moc"
