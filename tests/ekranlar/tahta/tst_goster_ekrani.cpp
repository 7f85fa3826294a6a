/*
 * Tests the page that steers a document or a link shown on a board, from opening it to ending the
 * display. GosterOrtami signs in against the fake service and puts the remote on a page stack
 * above an empty first page; the remote reads its state from a TahtaGosterim. State arrives
 * through the fake service's poll or straight through durumuUygula(), and the tests then read
 * labels, sliders and the requests recorded. The usual spans of 60 s keep periodic polls and
 * redraws out of the way, and time moves when a test changes saat.
 */
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "ekranlar/tahta/goster_ekrani.h"
#include "bilesenler/bolum_yigini.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_ortam.h"
#include "yardimci_pencere.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <QCoro/QCoroTask>

using namespace std::chrono_literals;

namespace {

// A fixed noon to start from; tests add seconds to it, so shown positions do not depend on how
// fast the machine runs.
const QDateTime t0(QDate(2025, 3, 7), QTime(12, 0));

// A remote control on a section stack, signed in against the fake service.
struct GosterOrtami
{
    EkranOrtami o;
    std::unique_ptr<QWidget> pencere;
    BolumYigini *yigin = nullptr;
    // Turns null when the page is deleted, which is how the tests see that the remote has gone. It
    // must be checked before use after anything that may close the page.
    QPointer<GosterEkrani> ekran;
    // The clock handed to the display reads this field at each call, so assigning to it moves time
    // for a remote that is already open.
    QDateTime saat = t0;

    GosterOrtami()
    {
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        // Drops the requests made while signing in, so istekSayisi() starts from zero for the
        // remote.
        o.sunucu.kayitlariTemizle();
        pencere = std::make_unique<QWidget>();
        pencere->resize(600, 900);
        auto *d = new QVBoxLayout(pencere.get());
        // The empty widget is the stack's first page: sayfaSayisi() is 2 with the remote open and
        // 1 once it has left.
        yigin = new BolumYigini(new QWidget);
        d->addWidget(yigin);
        pencere->show();
    }

    // Opens the remote of a session on the fake board "9-A".
    void ac(bool belge, const QString &adres, GosterSureleri sureler = yavas(),
            const QString &oturum = QStringLiteral("g-yok"))
    {
        auto g = std::make_unique<TahtaGosterim>(*o.oturum, QStringLiteral("t-9a"), QStringLiteral("9-A"), oturum, belge,
                                                 adres);
        // The clock is set while the display is still held here; the next line moves it into the
        // page, and from then on it is reached through ekran->gosterim().
        g->saatAyarla([this] { return saat; });
        ekran = new GosterEkrani(std::move(g), sureler);
        yigin->sayfaAc(ekran);
    }

    // Opens the remote of a link the fake service shows.
    void baglantiAc(const QString &adres)
    {
        // waitFor() runs the event loop until the service has answered, so the display exists
        // before the page is built on it.
        auto g = QCoro::waitFor(TahtaGosterim::baglantiAc(*o.oturum, adres, QStringLiteral("9-A"), QStringLiteral("t-9a")));
        g->saatAyarla([this] { return saat; });
        ekran = new GosterEkrani(std::move(g), yavas());
        yigin->sayfaAc(ekran);
    }

    // Spans long enough that neither the poll nor the redraw fires again during a test; a test
    // that needs one of them shortens it.
    static GosterSureleri yavas()
    {
        GosterSureleri s;
        s.durum = 60s;
        s.tik = 60s;
        return s;
    }

    // Goes through the page, so it may be called only while ekran is not null.
    TahtaGosterim *g() const { return ekran->gosterim(); }
    // A reference into the service's own data, so it shows what the board was told up to the
    // moment of reading.
    SahteSunucu::Json &tahta() { return o.sunucu.veri()["tahta"]; }
    int istekSayisi() const { return o.sunucu.kayitlar().size(); }
};

} // namespace

class TstGosterEkrani : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::yaziTipleriniKaydet();
        AppTheme::uygula(false);
    }

    // Runs after each test, a failed one too, so a question left open cannot block the windows of
    // the next test.
    void cleanup()
    {
        modalPencereleriKapat();
    }

    // A document the fake service makes ready after one poll.
    void belge()
    {
        // The bytes hold "/Type /Page" three times, which is where the "1 / 3" further down comes
        // from.
        GosterOrtami t;
        auto g = QCoro::waitFor(TahtaGosterim::dosyaGonder(*t.o.oturum, QStringLiteral("notlar.pdf"),
                                                           QByteArray("%PDF /Type /Page /Type /Page /Type /Page"),
                                                           QStringLiteral("9-A"), QStringLiteral("t-9a")));
        GosterSureleri s;
        // A short poll brings the ready state quickly, while the first status line can still be
        // read before an answer has come.
        s.durum = 20ms;
        s.tik = 60s;
        t.ekran = new GosterEkrani(std::move(g), s);
        t.yigin->sayfaAc(t.ekran);
        QCOMPARE(t.ekran->baslik()->findChild<QLabel *>(QStringLiteral("ust"))->text(), QStringLiteral("9-A"));
        QCOMPARE(t.ekran->baslik()->findChild<QLabel *>(QStringLiteral("baslik"))->text(),
                 QStringLiteral("Belge kumandası"));
        QCOMPARE(t.ekran->adresEtiketi()->text(), QStringLiteral("notlar.pdf"));
        QCOMPARE(t.ekran->durumEtiketi()->text(), QStringLiteral("Tahtada hazırlanıyor…"));
        QCOMPARE(t.ekran->ipucuEtiketi()->text(), QStringLiteral("İleri / geri sayfa tahtada değişir."));
        QTRY_COMPARE(t.ekran->durumEtiketi()->text(), QStringLiteral("Sayfa 1 / 3"));
        QVERIFY(!t.ekran->oncekiDugmesi()->isEnabled());
        QVERIFY(t.ekran->sonrakiDugmesi()->isEnabled());
        t.ekran->sonrakiDugmesi()->click();
        t.ekran->sonrakiDugmesi()->click();
        // Two clicks lead from page 1 to page 3 on the label at once, without waiting for the
        // service; the last page then switches "next" off.
        QCOMPARE(t.ekran->durumEtiketi()->text(), QStringLiteral("Sayfa 3 / 3"));
        QVERIFY(!t.ekran->sonrakiDugmesi()->isEnabled());
        QVERIFY(t.ekran->oncekiDugmesi()->isEnabled());
        t.ekran->yakinlastirDugmesi()->click();
        t.ekran->sigdirDugmesi()->click();
        // The four controls are two page turns, the zoom and the fit, recorded in the order of the
        // clicks; index 2 is therefore the zoom.
        QTRY_COMPARE(t.tahta()["kontroller"].size(), size_t(4));
        QVERIFY(t.tahta()["kontroller"][2]["kontrol"] == SahteSunucu::Json({{"is", "yakin"}, {"yon", "yakin"}}));
    }

    void belgeDurumlari_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QByteArray>("durum");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<bool>("sonraki");
        QTest::addColumn<bool>("mesaj");
        // With no total the label leaves out the "/ n" part, and "next" stays enabled because the
        // last page is not known.
        QTest::newRow("sayfa sayısı yok") << "a.pdf" << QByteArray(R"({"durum": "hazir", "sayfa": 3, "toplam": null})")
                                          << "Sayfa 3" << true << false;
        // The upper-case ending still counts as a slide show: status and hint say "slayt" in place
        // of "sayfa".
        QTest::newRow("slayt") << "ders.PPTX" << QByteArray(R"({"durum": "hazir", "sayfa": 2, "toplam": 12})")
                               << "Slayt 2 / 12" << true << false;
        QTest::newRow("açılamadı") << "a.docx" << QByteArray(R"({"durum": "hata", "mesaj": "Bozuk dosya"})")
                                   << "Tahtada açılamadı" << true << true;
    }
    void belgeDurumlari()
    {
        QFETCH(QString, adres);
        QFETCH(QByteArray, durum);
        QFETCH(QString, satir);
        QFETCH(bool, sonraki);
        QFETCH(bool, mesaj);
        GosterOrtami t;
        t.ac(true, adres);
        // Feeds the state in directly, as the board's answer would, without waiting for a poll.
        t.g()->durumuUygula(SahteSunucu::Json::parse(durum.toStdString()));
        QCOMPARE(t.ekran->durumEtiketi()->text(), satir);
        QCOMPARE(t.ekran->sonrakiDugmesi()->isEnabled(), sonraki);
        QCOMPARE(t.ekran->mesajKutusu()->isVisible(), mesaj);
        if (mesaj)
            QCOMPARE(t.ekran->mesajKutusu()->metin(), QStringLiteral("Bozuk dosya"));
        if (adres.endsWith(QLatin1String("PPTX")))
            QVERIFY(t.ekran->ipucuEtiketi()->text().startsWith(QStringLiteral("İleri / geri slayt tahtada değişir.")));
    }

    // "Gösterimi kapat" ends the display once and leaves without a question.
    void gosterimiKapat()
    {
        GosterOrtami t;
        t.ac(true, QStringLiteral("a.pdf"));
        t.ekran->kapatDugmesi()->click();
        // The page may be gone by now, so the pointer is tested first. If it is still there, its
        // button must refuse a second press, or the display could be ended twice.
        QVERIFY(!t.ekran || !t.ekran->kapatDugmesi()->isEnabled());
        QTRY_VERIFY(!t.ekran);
        QCOMPARE(t.yigin->sayfaSayisi(), 1);
        QCOMPARE(t.tahta()["bitirilenler"].size(), size_t(1));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void geriSorar_data()
    {
        QTest::addColumn<bool>("belge");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("metin");
        QTest::newRow("belge") << true << "a.pdf" << "9-A tahtasındaki belge kapatılacak.";
        // An upper-case ".MP4" is enough for the question to speak of a video; the same address
        // without an ending is called a link.
        QTest::newRow("video") << false << "https://ornek.com/ders.MP4" << "9-A tahtasındaki video kapatılacak.";
        QTest::newRow("bağlantı") << false << "https://ornek.com/ders" << "9-A tahtasındaki bağlantı kapatılacak.";
    }
    // The back button asks; "Açık kalsın" keeps the page and the display.
    void geriSorar()
    {
        QFETCH(bool, belge);
        QFETCH(QString, adres);
        QFETCH(QString, metin);
        GosterOrtami t;
        t.ac(belge, adres);
        t.ekran->geriDugmesi()->click();
        QDialog *d = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Gösterim kapansın mı?"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("metin"))->text(), metin);
        QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("vazgec"))->text(), QStringLiteral("Açık kalsın"));
        d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        // Leaves time for a close that should not happen, so the checks below would notice it.
        QTest::qWait(30);
        QVERIFY(t.ekran);
        QCOMPARE(t.yigin->sayfaSayisi(), 2);
        QVERIFY(!t.g()->bitti());

        // Escape has to ask the same question as the back button; this time it is confirmed, and
        // the display ends once.
        QTest::keyClick(t.ekran, Qt::Key_Escape);
        d = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(d);
        d->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_VERIFY(!t.ekran);
        QCOMPARE(t.tahta()["bitirilenler"].size(), size_t(1));
    }

    // The section returning to its first screen is a request to leave too:
    // it asks, and "Açık kalsın" keeps the page.
    void bolumBasinaDonmekSorar()
    {
        GosterOrtami t;
        t.ac(true, QStringLiteral("a.pdf"));
        // False means the stack did not go back, as the remote first put up its question.
        QVERIFY(!t.yigin->ilkSayfayaDon());
        tikla(pencereyiBekle(QStringLiteral("ortak_soru")), QStringLiteral("vazgec"));
        QTest::qWait(30);
        QVERIFY(t.ekran);
        QCOMPARE(t.yigin->ustSayfa(), t.ekran.data());
        QCOMPARE(t.tahta()["bitirilenler"].size(), size_t(0));
    }

    // Leaving without the remote's own close (the session's end drops the
    // pages) leaves the display open on the board.
    void dusenSayfaBitirmez()
    {
        GosterOrtami t;
        t.ac(true, QStringLiteral("a.pdf"));
        // Deletes the page without going through kapat(), so no end may be sent to the board.
        delete t.ekran;
        QTest::qWait(30);
        QCOMPARE(t.tahta()["bitirilenler"].size(), size_t(0));
        QCOMPARE(t.yigin->sayfaSayisi(), 1);
    }

    void baglanti()
    {
        GosterOrtami t;
        t.baglantiAc(QStringLiteral("https://video.ornek.com/ders.mp4"));
        QCOMPARE(t.ekran->baslik()->findChild<QLabel *>(QStringLiteral("baslik"))->text(),
                 QStringLiteral("Bağlantı kumandası"));
        // Until the board reports a position, the waiting label stands in place of the slider,
        // while playing and volume can already be used.
        QVERIFY(t.ekran->bekleniyorEtiketi()->isVisible());
        QVERIFY(!t.ekran->konumKaydirici()->isVisible());
        QVERIFY(t.ekran->oynatDugmesi()->isVisible());
        QCOMPARE(t.ekran->sesYuzdesi()->text(), QStringLiteral("%100"));

        // 61 seconds read as 1:01, 3725 as 1:02:05 with an hour part, and the volume 0.3 as %30.
        t.g()->durumuUygula(SahteSunucu::Json::parse(
            R"({"durum": "hazir", "konum": 61, "sure": 3725, "ses": 0.3, "duraklatildi": false})"));
        QVERIFY(!t.ekran->bekleniyorEtiketi()->isVisible());
        QVERIFY(t.ekran->konumKaydirici()->isEnabled());
        QCOMPARE(t.ekran->gecenEtiketi()->text(), QStringLiteral("1:01"));
        QCOMPARE(t.ekran->sureEtiketi()->text(), QStringLiteral("1:02:05"));
        QCOMPARE(t.ekran->oynatDugmesi()->text(), QStringLiteral("Duraklat"));
        QCOMPARE(t.ekran->sesYuzdesi()->text(), QStringLiteral("%30"));
        QCOMPARE(t.ekran->sesDugmesi()->toolTip(), QStringLiteral("Sesi kapat"));

        t.ekran->oynatDugmesi()->click();
        QCOMPARE(t.ekran->oynatDugmesi()->text(), QStringLiteral("Oynat"));
        t.ekran->sesDugmesi()->click();
        QCOMPARE(t.ekran->sesYuzdesi()->text(), QStringLiteral("%0"));
        QCOMPARE(t.ekran->sesDugmesi()->toolTip(), QStringLiteral("Sesi aç"));
        t.ekran->sesDugmesi()->click();
        // Sound switched on again comes back at %60, not at the %30 it had before it was muted.
        QCOMPARE(t.ekran->sesYuzdesi()->text(), QStringLiteral("%60"));
        t.ekran->geri10Dugmesi()->click();
        // The clock stands still here, so the jump alone counts: 61 - 10 = 51 seconds.
        QCOMPARE(t.ekran->gecenEtiketi()->text(), QStringLiteral("0:51"));
        // Play, mute, sound on and jump make four controls, and the jump, sent last, has index 3
        // with a negative number of seconds.
        QTRY_COMPARE(t.tahta()["kontroller"].size(), size_t(4));
        QVERIFY(t.tahta()["kontroller"][3]["kontrol"] == SahteSunucu::Json({{"is", "atla"}, {"saniye", -10}}));
    }

    void canliYayin()
    {
        GosterOrtami t;
        t.ac(false, QStringLiteral("https://ornek.com/canli"));
        t.g()->durumuUygula(SahteSunucu::Json::parse(R"({"durum": "hazir", "konum": 30, "sure": null})"));
        QCOMPARE(t.ekran->sureEtiketi()->text(), QStringLiteral("Canlı"));
        QVERIFY(!t.ekran->konumKaydirici()->isEnabled());
        // The slider counts in milliseconds. Without a length its range ends at the present
        // position, 30 s or 30000.
        QCOMPARE(t.ekran->konumKaydirici()->maximum(), 30000);
        t.saat = t0.addSecs(90);
        // Ninety seconds have passed, yet the same position is reported again. The label must
        // follow the new report and not add the time gone by to the old one.
        t.g()->durumuUygula(SahteSunucu::Json::parse(R"({"durum": "hazir", "konum": 30, "sure": null})"));
        QCOMPARE(t.ekran->gecenEtiketi()->text(), QStringLiteral("0:30"));
    }

    // Between polls the shown position moves by the local redraw alone; no
    // request leaves for it.
    void tikIstekGondermez()
    {
        GosterOrtami t;
        GosterSureleri s;
        s.durum = 60s;
        // The redraw runs every 10 ms while the poll keeps its 60 s, so a label that moves can
        // have moved by the redraw alone.
        s.tik = 10ms;
        t.ac(false, QStringLiteral("https://ornek.com/ders"), s);
        t.g()->durumuUygula(SahteSunucu::Json::parse(R"({"durum": "hazir", "konum": 10, "sure": 200})"));
        // The one poll at opening.
        QTRY_COMPARE(t.istekSayisi(), 1);
        QCOMPARE(t.ekran->gecenEtiketi()->text(), QStringLiteral("0:10"));
        t.saat = t0.addSecs(5);
        // Position 10 plus the 5 seconds added to the clock gives 0:15.
        QTRY_COMPARE(t.ekran->gecenEtiketi()->text(), QStringLiteral("0:15"));
        QVERIFY(t.ekran->tikZamanlayicisi().isActive());
        QCOMPARE(t.istekSayisi(), 1);
    }

    void kaydiricilar()
    {
        GosterOrtami t;
        t.ac(false, QStringLiteral("https://ornek.com/ders"));
        t.g()->durumuUygula(SahteSunucu::Json::parse(R"({"durum": "hazir", "konum": 10, "sure": 200, "ses": 0.5})"));
        QSlider *konum = t.ekran->konumKaydirici();
        konum->setSliderDown(true);
        // While the slider is held, the label follows it (125500 ms is 2:05), but the display
        // keeps its old position; letting go is what sets 125.5 s.
        konum->setSliderPosition(125500);
        QCOMPARE(t.ekran->gecenEtiketi()->text(), QStringLiteral("2:05"));
        QVERIFY(!t.g()->konum() || *t.g()->konum() == 10.0);
        konum->setSliderDown(false);
        QCOMPARE(t.g()->konum(), std::optional(125.5));

        QSlider *ses = t.ekran->sesKaydirici();
        ses->setSliderDown(true);
        // The volume slider counts in thousandths, so 250 is %25, and it too takes effect on
        // release.
        ses->setSliderPosition(250);
        QCOMPARE(t.ekran->sesYuzdesi()->text(), QStringLiteral("%25"));
        QCOMPARE(t.g()->ses(), std::optional(0.5));
        ses->setSliderDown(false);
        QCOMPARE(t.g()->ses(), std::optional(0.25));
        // Two releases, two requests: the moves in between sent nothing.
        QTRY_COMPARE(t.o.istekler(QStringLiteral("/v1/tahtalar/t-9a/tahta-kontrol")).size(), 2);
    }

    // While closing the controls and the close button are disabled.
    void kapanirkenKilitli()
    {
        GosterOrtami t;
        t.ac(false, QStringLiteral("https://ornek.com/ders"));
        // kapat() returns before the service has answered, which leaves time to see the locked
        // controls before the page goes.
        t.ekran->kapat();
        QVERIFY(t.ekran->kapaniyor());
        QVERIFY(!t.ekran->kapatDugmesi()->isEnabled());
        QVERIFY(!t.ekran->oynatDugmesi()->isEnabled());
        QVERIFY(!t.ekran->sesKaydirici()->isEnabled());
        QTRY_VERIFY(!t.ekran);
    }
};

KAVROLA_TEST(TstGosterEkrani)
#include "tst_goster_ekrani.moc"
