/*
 * Tests the boards screen against a fake service: today's code and its hiding, the list of boards
 * with locks and commands, the lock-screen announcements, and sending files or links to a board.
 * TahtaEkraniOrtami signs in, clears the request record and shows the screen as the first page of
 * a stack; most tests then wait for yuklendi(), as kayit() and the rows need loaded data. A test
 * that changes what the service holds beforehand passes false and calls ac() itself. Many layout
 * tests compare a row's height in the window before and after a change, with the pointer over the
 * screen and then off it.
 */
#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cipler.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/kutular.h"
#include "bilesenler/metin_formu.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tahta_parcalari.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/tahta/goster_ekrani.h"
#include "ekranlar/tahta/tahta_ekrani.h"
#include "ekranlar/tahta/tahta_pencereleri.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_ortam.h"
#include "yardimci_pencere.h"
#include "yardimci_uzun_liste.h"
#include "yardimci_yonetim.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QScrollArea>
#include <QScrollBar>

using namespace std::chrono_literals;

namespace {

// The screen's clock. It must name the same day as the service's "bugun", or the date line and the
// codes would belong to different days.
const QDateTime bugunOgle(QDate(2025, 3, 7), QTime(12, 0));

// Whether the latest notification is red.
bool bildirimKirmizi(QWidget *pencere)
{
    // Goes through all notifications and keeps the verdict on the last one, so an older red one
    // does not count. The colour is read from a rendered pixel 3 px from the left edge at half
    // height.
    bool kirmizi = false;
    for (QWidget *w : pencere->findChildren<QWidget *>(QStringLiteral("ortak_bildirim"), Qt::FindDirectChildrenOnly))
        kirmizi = w->grab().toImage().pixelColor(3, w->height() / 2) == QColor::fromRgba(AppTheme::kirmizi);
    return kirmizi;
}

// Accepts null, so a dialog that did not come shows up as a failed comparison and not as a crash.
QString baslik(QDialog *d)
{
    auto *l = d ? d->findChild<QLabel *>(QStringLiteral("baslik")) : nullptr;
    return l ? l->text() : QString();
}

// The boards screen signed in against the fake service, in a section stack
// as the shell shows it.
struct TahtaEkraniOrtami
{
    EkranOrtami o;
    std::unique_ptr<QWidget> pencere;
    BolumYigini *yigin = nullptr;
    TahtaEkrani *ekran = nullptr;

    // With false nothing is opened yet, and the test can change the service's data or set other
    // spans before it calls ac().
    explicit TahtaEkraniOrtami(bool yukle = true)
    {
        YonlendirmeAlani::baslamaBeklemesi = 0ms;
        tercih::mantiksalYaz(tercih::yonlendirmeKapali, true);
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        // Matches bugunOgle, the day the screen's own clock gives.
        o.sunucu.veri()["bugun"] = "2025-03-07";
        // Signing in made requests of its own. Without clearing them, the first three records
        // would not be those of the screen, as acilis() expects.
        o.sunucu.kayitlariTemizle();
        if (yukle)
            ac();
    }

    void ac(TahtaVerisi::Sureler sureler = yavas())
    {
        pencere = std::make_unique<QWidget>();
        pencere->resize(1000, 900);
        auto *d = new QVBoxLayout(pencere.get());
        // The clock is a function returning bugunOgle, so "today" on the screen does not change
        // with the day the tests run.
        ekran = new TahtaEkrani(nullptr, sureler, [] { return bugunOgle; });
        GosterSureleri g;
        g.durum = 60s;
        g.tik = 60s;
        // Remotes that the screen opens itself get slow spans too, so their polls do not mix with
        // the requests a test counts.
        ekran->gosterSureleriAyarla(g);
        yigin = new BolumYigini(ekran);
        d->addWidget(yigin);
        pencere->show();
    }

    // Keeps both the regular poll and the reading after a command out of a test's time;
    // yoklamaGizliyken() shortens the poll for itself.
    static TahtaVerisi::Sureler yavas()
    {
        TahtaVerisi::Sureler s;
        s.yoklama = 60s;
        s.komutSonrasi = 60s;
        return s;
    }

    SahteSunucu::Json &tahta() { return o.sunucu.veri()["tahta"]; }
    // True once boards, announcements and today's code have all come. They arrive separately, so
    // waiting for one says nothing about the others.
    bool yuklendi() const { return ekran->veri()->tahtaListesi() && ekran->veri()->duyuruListesi() && ekran->veri()->bugunSifresi(); }

    // Looks through the rows built at present. A board that the search leaves out, or one further
    // down a long list, gives null although the data holds it.
    TahtaSatiri *satir(const QString &ad) const
    {
        for (TahtaSatiri *s : ekran->satirlar()) {
            if (s->tahta().ad == ad)
                return s;
        }
        return nullptr;
    }

    // Returns a copy out of the loaded data, so it stays usable after the list is read again. The
    // list must be there already, and an unknown name ends the program with qFatal.
    tahta::TahtaKaydi kayit(const QString &ad) const
    {
        for (const auto &t : *ekran->veri()->tahtaListesi()) {
            if (t.ad == ad)
                return t;
        }
        qFatal("tahta yok");
    }

    // One "METHOD path" text per recorded request, in the order they came, since the record was
    // last cleared.
    QStringList istekler() const
    {
        QStringList l;
        for (const auto &k : o.sunucu.kayitlar())
            l << k.yontem + QLatin1Char(' ') + k.yol;
        return l;
    }

    // The last argument of parse() turns exceptions off, so a request without a body does not
    // throw here but gives a value that matches no expected body.
    QList<SahteSunucu::Json> govdeler(const QString &yol) const
    {
        QList<SahteSunucu::Json> l;
        for (const auto &k : o.istekler(yol))
            l << SahteSunucu::Json::parse(k.govde.constData(), k.govde.constData() + k.govde.size(), nullptr, false);
        return l;
    }
};

// A hand's tap on a board row, once it is laid out and stands still (the
// window's rules take no press on a row that just came).
bool satiraDokun(QWidget *satir)
{
    // A refresh may delete the row while this waits, hence the QPointer: the test then gets false
    // and not a dangling pointer.
    QPointer<QWidget> hedef(satir);
    if (!QTest::qWaitFor([&hedef] {
            return hedef && hedef->isVisible() && hedef->height() >= hedef->minimumSizeHint().height();
        }))
        return false;
    // 60 px from the left keeps the tap on the row itself; the lock button sits at the right end.
    elleTikla(hedef, QPoint(60, hedef->height() / 2));
    return true;
}

// A file picker that answers with the given paths.
TahtaGosterim::DosyaSecici secen(QStringList yollar)
{
    // The paths live in the closure, not in the coroutine, so the function object must still exist
    // when the task reads them. The file filter it is given is ignored.
    return [yollar](QStringList) -> QCoro::Task<QStringList> { co_return yollar; };
}

} // namespace

// The tests share one temporary folder, dizin_. dosyaGoster() writes a real file there, while
// dosyaGosterilemez() merely builds paths in it. All else is made anew in each test.
class TstTahtaEkrani : public QObject
{
    Q_OBJECT
    QTemporaryDir dizin_;

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::yaziTipleriniKaydet();
        AppTheme::uygula(false);
    }

    // Runs after failed tests as well; a modal dialog left open would keep input from the next
    // test's window.
    void cleanup()
    {
        modalPencereleriKapat();
    }

    // The three loads at once; the code card hidden until revealed.
    void acilis()
    {
        TahtaEkraniOrtami t(false);
        // ac() returns before the answers are in, so the loading texts can be checked before
        // QTRY_VERIFY lets the event loop run.
        t.ac();
        QCOMPARE(t.ekran->sifreDurumu()->text(), QStringLiteral("Yükleniyor..."));
        QVERIFY(t.ekran->listeYukleniyor()->isVisible());
        QVERIFY(!t.ekran->duyuruBolumu()->isVisible());
        QTRY_VERIFY(t.yuklendi());
        QStringList ilk = t.istekler().mid(0, 3);
        // The three requests go out side by side, so their order is not part of the promise;
        // sorting takes it out of the comparison.
        ilk.sort();
        QCOMPARE(ilk, (QStringList{"GET /v1/tahta/duyurular", "GET /v1/tahta/sifre", "GET /v1/tahtalar"}));

        QCOMPARE(t.ekran->ustBaslik()->findChild<QLabel *>(QStringLiteral("baslik"))->text(),
                 QStringLiteral("Etkileşimli Tahta"));
        QCOMPARE(t.ekran->ustBaslik()->findChild<QLabel *>(QStringLiteral("ust"))->text(), QStringLiteral("DENEME AL"));
        QVERIFY(!t.ekran->sifreDurumu()->isVisible());
        QCOMPARE(t.ekran->sifreRakamlari()->text(), QStringLiteral("•••  •••"));
        QCOMPARE(t.ekran->kartSatiri()->text(), QStringLiteral("7 Mart Cuma"));
        QVERIFY(!t.ekran->eskiSatir()->isVisible());
        QCOMPARE(t.ekran->gozDugmesi()->toolTip(), QStringLiteral("Göster"));

        t.ekran->gozDugmesi()->click();
        const auto &v = *t.ekran->veri();
        // bolunmus() puts a gap into the code for reading, as "222222" becomes "222 222" in
        // cevrimdisi().
        QCOMPARE(t.ekran->sifreRakamlari()->text(), tahta::bolunmus(v.bugunSifresi()->sifre));
        // Revealing the code adds tomorrow's to the date line; while hidden, the line held the
        // date alone.
        QCOMPARE(t.ekran->kartSatiri()->text(),
                 QStringLiteral("7 Mart Cuma  •  yarın ") + tahta::bolunmus(v.yarinSifresi()->sifre));
        QVERIFY(t.ekran->eskiSatir()->isVisible());
        QVERIFY(t.ekran->eskiSatir()->text().startsWith(QStringLiteral("Henüz yeni şifreyi almamış tahtalarda (Fizik Lab.)")));
        QCOMPARE(t.ekran->gozDugmesi()->toolTip(), QStringLiteral("Gizle"));

        QCOMPARE(t.ekran->tahtaBasligi()->metin(), QStringLiteral("ETKİLEŞİMLİ TAHTALAR (9)"));
        QCOMPARE(t.ekran->bagliSayisi()->text(), QStringLiteral("5 bağlı"));
        // Nine boards are just enough for the search field to be offered; arama() shows it gone at
        // eight.
        QVERIFY(t.ekran->aramaAlani()->isVisible());
        QCOMPARE(t.ekran->satirlar().size(), 9);
        QCOMPARE(t.satir(QStringLiteral("9-A"))->durumMetni(), QStringLiteral("Bağlı  •  kilitli"));
        QCOMPARE(t.satir(QStringLiteral("9-B"))->durumMetni(), QStringLiteral("Bağlı  •  açık"));
        QCOMPARE(t.satir(QStringLiteral("Kütüphane"))->durumMetni(), QStringLiteral("Henüz bağlanmadı"));
        QVERIFY(t.satir(QStringLiteral("10-B"))->durumMetni().startsWith(QStringLiteral("Bağlı değil  •  son ")));
        // The tooltip names what a press will do and not the present state: the locked 9-A offers
        // to open, the open 9-B to lock.
        QCOMPARE(t.satir(QStringLiteral("9-A"))->kilitDugmesi()->toolTip(), QStringLiteral("Kilidi aç"));
        QCOMPARE(t.satir(QStringLiteral("9-B"))->kilitDugmesi()->toolTip(), QStringLiteral("Kilitle"));

        QVERIFY(t.ekran->duyuruBolumu()->isVisible());
        QVERIFY(!t.ekran->duyuruYok()->isVisible());
        const auto duyurular = t.ekran->duyuruSatirlari();
        QCOMPARE(duyurular.size(), 2);
        QCOMPARE(duyurular[0]->ikinciSatir(), QStringLiteral("Süresiz  •  Kemal Aydın"));
        QCOMPARE(duyurular[0]->opaklik(), 1.0);
        // An announcement past its date stays in the list, drawn at 0.55 opacity, and keeps its
        // bin so that it can be removed.
        QCOMPARE(duyurular[1]->ikinciSatir(), QStringLiteral("Süresi doldu  •  Ayşe Yılmaz"));
        QCOMPARE(duyurular[1]->opaklik(), 0.55);
        QVERIFY(duyurular[1]->silDugmesi());

        // Neither code reaches the preference store.
        QSettings ayarlar(QStringLiteral("Kavrola"), QStringLiteral("Kavrola"));
        for (const QString &k : ayarlar.allKeys()) {
            const QString deger = ayarlar.value(k).toString();
            // Looks for the code inside each stored text, so one saved as part of a longer value
            // would be found too.
            QVERIFY(!deger.contains(v.bugunSifresi()->sifre) && !deger.contains(v.yarinSifresi()->sifre));
        }
    }

    // The code hiding again moves no board row while the pointer is over
    // the screen: the old code's line keeps its room, so the row the user is
    // about to click stays under the mouse. The card closes up once the
    // pointer has left.
    void sifreGizleninceSatirlarKaymaz()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.ekran->gozDugmesi()->click();
        QVERIFY(t.ekran->eskiSatir()->isVisible());
        TahtaSatiri *satir = t.satir(QStringLiteral("9-A"));
        QTest::qWait(50);
        // Measured in the window after a pause for the layout, with the code shown; this is the
        // height the row has to keep.
        const int y = satir->mapTo(t.pencere.get(), QPoint(0, 0)).y();
        const QPoint uzeri = satir->mapTo(t.pencere.get(), satir->rect().center());
        // Two moves, the first 30 px above, so the pointer arrives on the row by moving and the
        // screen gets to know it is there.
        imleciGotur(t.pencere.get(), uzeri - QPoint(0, 30));
        imleciGotur(t.pencere.get(), uzeri);
        // click() works the button without taking the pointer off the row, so the room has to be
        // kept while the user's hand is elsewhere.
        t.ekran->gozDugmesi()->click();
        QVERIFY(!t.ekran->eskiSatir()->isVisible());
        QTest::qWait(50);
        QCOMPARE(satir->mapTo(t.pencere.get(), QPoint(0, 0)).y(), y);
        // Onto the window's margin, beside the screen.
        imleciGotur(t.pencere.get(), QPoint(2, 2));
        // A smaller y means the rows have moved up into the room that the old code's line had
        // held.
        QTRY_VERIFY(satir->mapTo(t.pencere.get(), QPoint(0, 0)).y() < y);
    }

    // The board list stands still while the code is hidden: a renewed key
    // or a board taken out of the school brings a long old-code line (most
    // boards are offline), which takes no room while the code is hidden; a
    // line once shown keeps its room as it read.
    void eskiSatirListeyiKaydirmaz_data()
    {
        QTest::addColumn<bool>("cikar");
        QTest::addColumn<bool>("gosterildi");
        QTest::newRow("şifre yenileme") << false << false;
        QTest::newRow("okuldan çıkarma") << true << false;
        QTest::newRow("gösterilip gizlenen satır") << false << true;
    }
    void eskiSatirListeyiKaydirmaz()
    {
        QFETCH(bool, cikar);
        QFETCH(bool, gosterildi);
        TahtaEkraniOrtami t(false);
        // Forty offline boards go in before the screen opens. None of them can fetch a new code,
        // so after a key change they all belong in the old-code line and make it long.
        for (int i = 1; i <= 40; ++i)
            t.tahta()["tahtalar"].push_back(SahteSunucu::Json{{"id", "t-etut" + std::to_string(i)},
                                                              {"ad", "Etüt Salonu " + std::to_string(i)},
                                                              {"cevrimici", false},
                                                              {"kilitli", true}});
        t.ac();
        QTRY_VERIFY(t.yuklendi());
        // Shown once and hidden again, the line has room on the page already; the later, longer
        // text must not make that room grow.
        if (gosterildi) {
            t.ekran->gozDugmesi()->click();
            QVERIFY(t.ekran->eskiSatir()->isVisible());
            t.ekran->gozDugmesi()->click();
        }
        TahtaSatiri *satir = t.satir(QStringLiteral("9-A"));
        QTest::qWait(50);
        const int y = satir->mapTo(t.pencere.get(), QPoint(0, 0)).y();
        // Two roads to a new key: taking 9-B out of the school, or the third menu entry, which
        // renews the codes. Both ask in the same kind of dialog.
        if (cikar)
            t.ekran->cikar(t.kayit(QStringLiteral("9-B")));
        else
            t.ekran->digerMenusu()->actions().at(2)->trigger();
        tikla(pencereyiBekle(QStringLiteral("kutulu_soru")), QStringLiteral("onay"));
        // More than forty means that the new answer is in, naming the boards added here and at
        // least one more.
        QTRY_VERIFY(t.ekran->veri()->eskiSifre() && t.ekran->veri()->eskiSifre()->tahtalar.size() > 40);
        QTest::qWait(50);
        QCOMPARE(satir->mapTo(t.pencere.get(), QPoint(0, 0)).y(), y);
        QVERIFY(!t.ekran->eskiSatir()->isVisible());
        // Shown, it tells the boards of the new answer.
        t.ekran->gozDugmesi()->click();
        // The last of the added boards shows that the text was brought up to date while it was
        // hidden.
        QVERIFY(t.ekran->eskiSatir()->text().contains(QStringLiteral("Etüt Salonu 40")));
    }

    void tur()
    {
        // Checks the two steps of the guided tour: the first points at the code card, the second
        // at the first board row. The second target is waited for, as it depends on rows that come
        // with the list.
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        const auto adimlar = t.ekran->yonlendirmeAdimlari();
        QCOMPARE(adimlar.size(), 2);
        QCOMPARE(adimlar[0].hedef->baglam(), t.ekran->sifreKarti());
        QTRY_COMPARE(adimlar[1].hedef->baglam(), t.ekran->satirlar().front());
        QCOMPARE(adimlar[1].metin, QStringLiteral("Tahtaya dokunup açabilir, kilitleyebilir, kapatabilir ya da "
                                                  "güncelleyebilirsiniz. Sağdaki kilit düğmesi tek dokunuşla kilitler / "
                                                  "açar."));
        QCOMPARE(t.ekran->yonlendirme()->kimlik(), QStringLiteral("tahta"));
    }

    void cevrimdisi_data()
    {
        QTest::addColumn<bool>("kopyaVar");
        QTest::addColumn<QString>("durum");
        QTest::newRow("saklı kopya") << true << QString();
        QTest::newRow("kopya yok") << false << "İnternet yok ve bugünün şifresi telefonda saklı değil.";
    }
    // The service is down: today's entry of the stored copy, marked offline.
    void cevrimdisi()
    {
        QFETCH(bool, kopyaVar);
        QFETCH(QString, durum);
        TahtaEkraniOrtami t(false);
        // The stored copy is a day old. Its "bugun" is 6 March and its "yarin" 7 March, so on the
        // clock's 7 March the second entry, 222222, is the code of the day; the entry is chosen by
        // date and not by its label.
        if (kopyaVar)
            t.o.depo->kayitlar[QStringLiteral("tahta_sifre_okul-1")] =
                QStringLiteral(R"({"bugun": {"tarih": "2025-03-06", "sifre": "111111"}, "yarin": {"tarih": "2025-03-07", "sifre": "222222"}})");
        // Cut off after the constructor has signed in and before the screen opens, so the first
        // loads are the ones that fail.
        t.o.sunucu.veri()["baglanti_yok"] = true;
        t.ac();
        QTRY_VERIFY(t.ekran->veri()->internetsiz());
        QTRY_VERIFY(t.ekran->listeHataKutusu()->isVisible());
        if (kopyaVar) {
            QCOMPARE(t.ekran->kartSatiri()->text(), QStringLiteral("7 Mart Cuma  •  internetsiz (saklanan)"));
            t.ekran->gozDugmesi()->click();
            QCOMPARE(t.ekran->sifreRakamlari()->text(), QStringLiteral("222 222"));
            // The line stays as it was when the code is revealed, since the copy holds nothing for
            // 8 March that could be shown as tomorrow's code.
            QCOMPARE(t.ekran->kartSatiri()->text(), QStringLiteral("7 Mart Cuma  •  internetsiz (saklanan)"));
        } else {
            QCOMPARE(t.ekran->sifreDurumu()->text(), durum);
            // Without a code there is nothing to reveal, so the eye button is not offered.
            QVERIFY(!t.ekran->gozDugmesi()->isVisible());
        }
        QCOMPARE(t.ekran->listeHataKutusu()->metin(),
                 QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin."));

        // With the service back, one press on retry has to bring the list and also clear the
        // offline mark of the code.
        t.o.sunucu.veri()["baglanti_yok"] = false;
        t.ekran->tekrarDeneDugmesi()->click();
        QTRY_COMPARE(t.ekran->satirlar().size(), 9);
        QTRY_VERIFY(!t.ekran->veri()->internetsiz());
    }

    // Both lists are emptied before the screen opens. Each place then explains itself, and the
    // buttons for adding stay within reach.
    void bosListe()
    {
        TahtaEkraniOrtami t(false);
        t.tahta()["tahtalar"] = SahteSunucu::Json::array();
        t.tahta()["duyurular"] = SahteSunucu::Json::array();
        t.ac();
        QTRY_VERIFY(t.yuklendi());
        QVERIFY(t.ekran->bosListeKutusu()->isVisible());
        QCOMPARE(t.ekran->bosListeKutusu()->metin(),
                 QStringLiteral("Henüz tahta eklenmedi. Tahtaya kilit programını kurun; tahtanın ekranında çıkan karekodu "
                                "aşağıdaki \"Etkileşimli tahta ekle\" ile okutun."));
        QCOMPARE(t.ekran->tahtaBasligi()->metin(), QStringLiteral("ETKİLEŞİMLİ TAHTALAR (0)"));
        // With no boards, the count of connected ones is left out and not shown as zero.
        QVERIFY(!t.ekran->bagliSayisi()->isVisible());
        QVERIFY(t.ekran->duyuruYok()->isVisible());
        QVERIFY(t.ekran->duyuruEkleDugmesi()->isVisible());
        QVERIFY(t.ekran->tahtaEkleDugmesi()->isVisible());
        // With no row to point at, the second tour step has a null target, so whoever reads the
        // steps has to allow for that.
        QCOMPARE(t.ekran->yonlendirmeAdimlari()[1].hedef->baglam(), nullptr);
    }

    void arama()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        // Typed with dotted letters and in lower case, it must still find "SINIF 12-A" with its
        // dotless ones. The heading goes on counting all nine boards, not the matches.
        QTest::keyClicks(t.ekran->aramaAlani(), QStringLiteral("sinif"));
        QCOMPARE(t.ekran->satirlar().size(), 1);
        QCOMPARE(t.ekran->satirlar().front()->tahta().ad, QStringLiteral("SINIF 12-A"));
        QCOMPARE(t.ekran->tahtaBasligi()->metin(), QStringLiteral("ETKİLEŞİMLİ TAHTALAR (9)"));

        // Eight boards: no search field and no filter left unseen.
        t.tahta()["tahtalar"].erase(0);
        t.ekran->veri()->tahtalariYukle();
        QTRY_COMPARE(t.ekran->veri()->tahtaListesi()->size(), 8);
        QVERIFY(!t.ekran->aramaAlani()->isVisible());
        QCOMPARE(t.ekran->satirlar().size(), 8);
    }

    // Nine boards become eight (a colleague took one out) while the pointer
    // rests on a row: the search field goes, as it is offered from nine
    // boards on, but keeps its room, so the rows stay under the pointer.
    // The list closes up once the pointer has left the screen.
    void sekizeInenAramaSatirlariKaydirmaz()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        QVERIFY(t.ekran->aramaAlani()->isVisible());
        TahtaSatiri *satir = t.satir(QStringLiteral("Fizik Lab."));
        QTest::qWait(50);
        const int y = satir->mapTo(t.pencere.get(), QPoint(0, 0)).y();
        // The pointer has to be over the screen before the list shrinks, as that is what makes the
        // page keep its room.
        imleciGotur(satir, satir->rect().center());
        // The last board goes, below the row.
        t.tahta()["tahtalar"].erase(t.tahta()["tahtalar"].size() - 1);
        t.ekran->veri()->tahtalariYukle(true);
        QTRY_COMPARE(t.ekran->satirlar().size(), 8);
        QVERIFY(!t.ekran->aramaAlani()->isVisible());
        QTest::qWait(50);
        QCOMPARE(satir->mapTo(t.pencere.get(), QPoint(0, 0)).y(), y);
        // Nine again while the room is kept: the field comes back in it.
        t.tahta()["tahtalar"].push_back(SahteSunucu::Json{{"id", "t-yeni"}, {"ad", "Etüt Salonu"}});
        t.ekran->veri()->tahtalariYukle(true);
        // The field returns into the room kept for it, so the rows do not move down either.
        QTRY_VERIFY(t.ekran->aramaAlani()->isVisible());
        QTest::qWait(50);
        QCOMPARE(satir->mapTo(t.pencere.get(), QPoint(0, 0)).y(), y);
        t.tahta()["tahtalar"].erase(t.tahta()["tahtalar"].size() - 1);
        t.ekran->veri()->tahtalariYukle(true);
        QTRY_COMPARE(t.ekran->satirlar().size(), 8);
        // A point in the layout margin of the window, outside the screen: the pointer counts as
        // gone and the page may close up.
        imleciGotur(t.pencere.get(), QPoint(2, 2));
        QTRY_VERIFY(satir->mapTo(t.pencere.get(), QPoint(0, 0)).y() < y);
    }

    // An announcement deleted at the end of a page scrolled down to it, the
    // last one among them: the page keeps its height while the pointer is
    // over the screen, so it does not scroll back and move the boards
    // above; once the pointer has left it closes up.
    void duyuruSilinceTahtalarKaymaz_data()
    {
        QTest::addColumn<int>("sira");
        QTest::newRow("ilki, biri kalır") << 0;
        QTest::newRow("sonuncusu") << 1;
    }
    void duyuruSilinceTahtalarKaymaz()
    {
        QFETCH(int, sira);
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        // Leaves a single announcement, so the one deleted later is the last and the "none" text
        // takes its place.
        if (sira == 1) {
            t.tahta()["duyurular"].erase(0);
            t.ekran->veri()->duyurulariYukle();
            QTRY_COMPARE(t.ekran->duyuruSatirlari().size(), 1);
        }
        auto *kaydirma = t.ekran->findChild<QScrollArea *>();
        QTest::qWait(50);
        // At the very end of the page the effect would show: a page that gets shorter there forces
        // the scroll position back and moves everything on view.
        kaydirma->verticalScrollBar()->setValue(kaydirma->verticalScrollBar()->maximum());
        QTest::qWait(50);
        TahtaSatiri *satir = t.satir(QStringLiteral("Kütüphane"));
        // Read afresh at each call, unlike the plain int once, which keeps the height from before
        // the deletion.
        const auto y = [&] { return satir->mapTo(t.pencere.get(), QPoint(0, 0)).y(); };
        const int once = y();
        // Worked out before the deletion: 1 when two were listed, 0 for the last one, which also
        // decides whether the "none" text appears.
        const qsizetype kalan = t.ekran->duyuruSatirlari().size() - 1;
        const QPoint ekle = t.ekran->duyuruEkleDugmesi()->mapTo(t.pencere.get(), QPoint(0, 0));
        DuyuruSatiri *d = t.ekran->duyuruSatirlari().front();
        // The bin's place is kept as a point because its row is gone by the time the pointer comes
        // back to it.
        const QPoint kutu = d->silDugmesi()->mapTo(t.pencere.get(), d->silDugmesi()->rect().center());
        d->silDugmesi()->click();
        // Held after the question opened and before it is confirmed, so the deletion's answer
        // waits until the pointer is over the page again.
        t.o.sunucu.yanitlariTut();
        tikla(pencereyiBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        // The hand is back on the page where it pressed when the answer comes.
        imleciGotur(t.pencere.get(), kutu);
        t.o.sunucu.yanitlariBirak();
        QTRY_COMPARE(t.ekran->duyuruSatirlari().size(), kalan);
        QCOMPARE(t.ekran->duyuruYok()->isVisible(), kalan == 0);
        QTest::qWait(50);
        QCOMPARE(y(), once);
        QCOMPARE(t.ekran->duyuruEkleDugmesi()->mapTo(t.pencere.get(), QPoint(0, 0)), ekle);
        imleciGotur(t.pencere.get(), QPoint(2, 2));
        // Once the page gets shorter the view scrolls back, so the boards come to lie lower in the
        // window than before.
        QTRY_VERIFY(y() > once);
    }

    // A list of a hundred thousand boards from the server: the first rows
    // are built, the rest as the page scrolls, and the search reaches all.
    void uzunListeKaydirdikcaKurulur()
    {
        TahtaEkraniOrtami t(false);
        SahteSunucu::Json tahtalar = SahteSunucu::Json::array();
        // Even numbers are online, which makes exactly half, the 50000 expected in the count of
        // connected boards.
        for (int i = 0; i < 100'000; ++i)
            tahtalar.push_back({{"id", "t-" + std::to_string(i)}, {"ad", "Tahta " + std::to_string(i)},
                                {"cevrimici", i % 2 == 0}, {"kilitli", true}});
        t.tahta()["tahtalar"] = tahtalar;
        t.ac();
        // Reading a list of this size may take far longer than the usual wait, hence two minutes.
        QTRY_VERIFY_WITH_TIMEOUT(t.yuklendi(), 120000);
        QCOMPARE(t.ekran->satirlar().size(), TembelListe::parca);
        // Scrolls until three portions are built. The last row is then "Tahta 119", so 120 rows
        // are there and one portion is 40.
        QCOMPARE(sonunaKadarKaydir(t.ekran->findChild<QScrollArea *>(), [&] { return t.ekran->satirlar().size(); },
                                   3 * TembelListe::parca),
                 3 * TembelListe::parca);
        QCOMPARE(t.ekran->satirlar().back()->tahta().ad, QStringLiteral("Tahta 119"));
        QCOMPARE(t.ekran->tahtaBasligi()->metin(), QStringLiteral("ETKİLEŞİMLİ TAHTALAR (100000)"));
        QCOMPARE(t.ekran->bagliSayisi()->text(), QStringLiteral("50000 bağlı"));

        // "tahta 9999" matches Tahta 9999 and the ten from 99990 to 99999, eleven in all. Most of
        // the list has no row yet, so the search must work on the data and not on the rows.
        QTest::keyClicks(t.ekran->aramaAlani(), QStringLiteral("tahta 9999"));
        QCOMPARE(t.ekran->satirlar().size(), 11);
        QVERIFY(t.satir(QStringLiteral("Tahta 99999")));
    }

    // A slow machine may measure and paint the screen in the very turn the
    // board list came, before any layout pass the toolkit posts: the rows
    // are shown and the page is as tall as they need by then.
    void sayfaAyniTurdaYerlesir()
    {
        TahtaEkraniOrtami t(false);
        SahteSunucu::Json tahtalar = SahteSunucu::Json::array();
        for (int i = 0; i < 200; ++i)
            tahtalar.push_back({{"id", "t-" + std::to_string(i)}, {"ad", "Tahta " + std::to_string(i)}});
        t.tahta()["tahtalar"] = tahtalar;
        t.ac();
        auto *kaydirma = t.ekran->findChild<QScrollArea *>();
        // Faults are collected as texts because a QVERIFY inside the lambda would return from the
        // lambda alone; they are judged together at the end.
        QStringList sorunlar;
        bool bakildi = false;
        // Connected after ac(), so it runs behind the slots the screen connected while opening,
        // yet still within the same signal and before posted layout events.
        connect(t.ekran->veri(), &TahtaVerisi::degisti, t.ekran, [&] {
            // The signal also comes for the code or the announcements, so calls without rows are
            // passed over, and after the first call with rows the check is not repeated.
            if (bakildi || t.ekran->satirlar().isEmpty())
                return;
            bakildi = true;
            const QWidget *sayfa = kaydirma->widget();
            const TahtaSatiri *son = t.ekran->satirlar().back();
            if (!son->isVisible())
                sorunlar << QStringLiteral("son satır görünmüyor");
            // Maps the lower edge of the last row into the page: if it lies beyond the page's
            // height, the page was not resized for its rows.
            if (son->mapTo(sayfa, QPoint(0, son->height())).y() > sayfa->height())
                sorunlar << QStringLiteral("son satır sayfanın dışında");
            if (sayfa->height() < sayfa->minimumSizeHint().height())
                sorunlar << QStringLiteral("sayfa %1 px, en az %2 px").arg(sayfa->height()).arg(sayfa->minimumSizeHint().height());
        });
        QTRY_VERIFY(t.yuklendi());
        // Without this the test would pass if the signal had never come with rows.
        QVERIFY(bakildi);
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));
    }

    // Years of lock-screen announcements: every one is reached by scrolling,
    // the newest and the expired ones at the end alike, and each can be
    // deleted.
    void kilitDuyurulariHepsiUlasilir()
    {
        TahtaEkraniOrtami t(false);
        SahteSunucu::Json duyurular = SahteSunucu::Json::array();
        // Number 113 alone has an end date, and it lies before the screen's day, so the list ends
        // with an expired announcement while the other 112 run without end.
        for (int i = 1; i <= 113; ++i)
            duyurular.push_back({{"id", std::to_string(i)}, {"metin", "Duyuru " + std::to_string(i)},
                                 {"bitis", i == 113 ? SahteSunucu::Json("2025-01-01") : SahteSunucu::Json()},
                                 {"olusturan", "Kemal Aydın"}});
        t.tahta()["duyurular"] = duyurular;
        t.ac();
        QTRY_VERIFY(t.yuklendi());
        // The count of 113 can be reached by scrolling alone; an announcement that could not be
        // reached would leave the result short.
        QCOMPARE(sonunaKadarKaydir(t.ekran->findChild<QScrollArea *>(),
                                   [&] { return t.ekran->duyuruSatirlari().size(); }, 113),
                 113);
        DuyuruSatiri *son = t.ekran->duyuruSatirlari().back();
        QCOMPARE(son->ikinciSatir(), QStringLiteral("Süresi doldu  •  Kemal Aydın"));
        QVERIFY(son->silDugmesi());
        son->silDugmesi()->click();
        QDialog *d = pencereyiBekle(QStringLiteral("ortak_soru"));
        // The question repeats the text of the announcement, so a wrong one can be noticed before
        // it is deleted.
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("metin"))->text(), QStringLiteral("Duyuru 113"));
        tikla(d, QStringLiteral("onay"));
        QTRY_COMPARE(t.ekran->veri()->duyuruListesi()->size(), 112);
        QCOMPARE(t.istekler().last(), QStringLiteral("DELETE /v1/yonetim/tahta/duyurular/113"));
        QCOMPARE(t.ekran->duyuruSatirlari().size(), 112);
        // With the expired one gone, the row now at the end is one without an end date, which
        // shows that the right row was removed.
        QCOMPARE(t.ekran->duyuruSatirlari().back()->ikinciSatir(), QStringLiteral("Süresiz  •  Kemal Aydın"));
    }

    // The lock button sends at once; the row shows progress meanwhile.
    void kilitDugmesi()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.o.sunucu.kayitlariTemizle();
        t.satir(QStringLiteral("9-A"))->kilitDugmesi()->click();
        // While the command is on its way a busy sign takes the button's place, so kilitDugmesi()
        // is null until the answer has come.
        QVERIFY(t.satir(QStringLiteral("9-A"))->findChild<QWidget *>(QStringLiteral("mesgul")));
        QVERIFY(!t.satir(QStringLiteral("9-A"))->kilitDugmesi());
        QTRY_COMPARE(sonBildirim(t.pencere.get()), QStringLiteral("9-A: Kilit açma komutu gönderildi."));
        QVERIFY(!bildirimKirmizi(t.pencere.get()));
        QVERIFY(t.satir(QStringLiteral("9-A"))->kilitDugmesi());
        // 9-A is locked, so its button sends "ac", the command to open.
        QVERIFY(t.govdeler("/v1/tahtalar/t-9a/komut").front() == SahteSunucu::Json({{"komut", "ac"}}));

        // 10-B is offline. The notice turns red and gives the time within which the board may
        // still get the command.
        t.satir(QStringLiteral("10-B"))->kilitDugmesi()->click();
        QTRY_COMPARE(sonBildirim(t.pencere.get()),
                     QStringLiteral("10-B şu anda bağlı değil. Tahta 20 saniye içinde bağlanırsa komut ona ulaşır."));
        QVERIFY(bildirimKirmizi(t.pencere.get()));
    }

    // The lock button pressed again about a second later, while its
    // command waits on a slow service, or after a fast one answered: the
    // press never reaches the row, whose sheet would open under the pointer
    // and take the next presses. While the command waits, the press sends
    // nothing and says so.
    void kilitYenidenBasilincaSatiraGecmez_data()
    {
        QTest::addColumn<bool>("yavas");
        QTest::addColumn<int>("araMs");
        QTest::newRow("yavaş, 0,9 s") << true << 900;
        QTest::newRow("yavaş, 1,2 s") << true << 1200;
        QTest::newRow("hızlı, 0,9 s") << false << 900;
    }
    void kilitYenidenBasilincaSatiraGecmez()
    {
        QFETCH(bool, yavas);
        QFETCH(int, araMs);
        // The press rules are what this test relies on, so they are installed before the window
        // appears.
        PencereDuzeni::kur();
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.o.sunucu.kayitlariTemizle();
        // The command's answer waits; the read of the boards before it goes.
        if (yavas)
            t.o.sunucu.yanitlariTut([](const SahteSunucu::Kayit &k) { return k.yol.endsWith(QLatin1String("/komut")); });
        QToolButton *kilit = t.satir(QStringLiteral("9-A"))->kilitDugmesi();
        // Kept as a point in the window, since the button itself is replaced by the busy sign
        // after the first press while the hand stays where it was.
        const QPoint yer = kilit->mapTo(t.pencere.get(), kilit->rect().center());
        const QString yol = QStringLiteral("/v1/tahtalar/t-9a/komut");
        elleTikla(t.pencere.get(), yer);
        QTRY_COMPARE(t.o.istekler(yol).size(), 1);
        // Three more presses at the given gap. After each one the sheet of board actions must
        // still be closed, whether the button or the busy sign lies under the point.
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(elMs(araMs));
            elleTikla(t.pencere.get(), yer);
            QTest::qWait(50);
            QVERIFY(!acikPencere(QStringLiteral("tahta_islemleri")));
        }
        if (yavas) {
            QVERIFY(t.satir(QStringLiteral("9-A"))->mesgulIsareti());
            QCOMPARE(sonBildirim(t.pencere.get()),
                     QStringLiteral("9-A: önceki komut sürüyor; bu basışla komut gönderilmedi."));
            // Four presses so far, one request: those made while the command waited sent nothing.
            QCOMPARE(t.o.istekler(yol).size(), 1);
            t.o.sunucu.yanitlariBirak();
            QTRY_COMPARE(sonBildirim(t.pencere.get()), QStringLiteral("9-A: Kilit açma komutu gönderildi."));
            QVERIFY(t.satir(QStringLiteral("9-A"))->kilitDugmesi());
        }
        // Each command sent is the lock button's own.
        for (const SahteSunucu::Json &g : t.govdeler(yol))
            QVERIFY(g == SahteSunucu::Json({{"komut", "ac"}}));
    }

    // The pointer rests on a board's lock while the poll brings that board
    // changed. Its row stands for the board: a new status leaves it the
    // same row, whose lock takes a press a moment later; a board locked
    // meanwhile elsewhere turns the lock into another control, which takes
    // nothing then, as the press was aimed at the other command.
    void satirTahtasindaKalir_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<bool>("gonderilir");
        QTest::newRow("bağlantısı koptu") << "cevrimici" << true;
        QTest::newRow("başka yerden kilitlendi") << "kilitli" << false;
    }
    void satirTahtasindaKalir()
    {
        QFETCH(QString, alan);
        QFETCH(bool, gonderilir);
        PencereDuzeni::kur();
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.o.sunucu.kayitlariTemizle();
        // Kept to compare at the end; were the row deleted and built anew, this pointer would be
        // null and the comparison would fail.
        const QPointer<TahtaSatiri> satir = t.satir(QStringLiteral("9-B"));
        QToolButton *kilit = satir->kilitDugmesi();
        const QPoint yer = kilit->mapTo(t.pencere.get(), kilit->rect().center());
        yerlesmesiniBekle(t.pencere.get(), yer);
        const ElSaati saat;
        saat.simdi();
        QTest::mouseMove(t.pencere->windowHandle(), yer);
        // Longer than the settling time, so the pointer has been resting on the lock well before
        // the board changes.
        QTest::qWait(int(PencereDuzeni::yerlesmeSuresi.count()) + 100);
        // Turns one value of 9-B round in the service's data, as if the board had lost its
        // connection or someone else had locked it.
        for (SahteSunucu::Json &k : t.tahta()["tahtalar"]) {
            if (k["id"] == "t-9b")
                k[alan.toStdString()] = !k[alan.toStdString()].get<bool>();
        }
        t.ekran->veri()->tahtalariYukle(true);
        // 9-B starts connected and open. In the "cevrimici" case it must become offline and stay
        // open, in the "kilitli" case stay connected and become locked; both halves are tested so
        // that the wrong change does not pass.
        QTRY_VERIFY(t.kayit(QStringLiteral("9-B")).cevrimici == (alan != QLatin1String("cevrimici")) &&
                    t.kayit(QStringLiteral("9-B")).kilitli == (alan == QLatin1String("kilitli")));
        QElapsedTimer geldi;
        geldi.start();
        // Waits out the settling time once more after the change. A press that is then refused is
        // refused for what the lock has become, not because the change is fresh.
        while (geldi.elapsed() < PencereDuzeni::yerlesmeSuresi.count() + 100)
            QTest::qWait(5);
        saat.simdi();
        QTest::mouseClick(t.pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QTest::qWait(50);
        const QList<SahteSunucu::Json> gonderilen = t.govdeler(QStringLiteral("/v1/tahtalar/t-9b/komut"));
        QCOMPARE(gonderilen.size(), gonderilir ? 1 : 0);
        // The board is still open, so the lock sends "kilitle", the same command it offered before
        // the connection was lost.
        if (gonderilir)
            QVERIFY(gonderilen.front() == SahteSunucu::Json({{"komut", "kilitle"}}));
        QVERIFY(!acikPencere(QStringLiteral("tahta_islemleri")));
        // The same object is still in the list: the row was updated in place.
        QCOMPARE(t.satir(QStringLiteral("9-B")), satir.data());
    }

    void komutOnayi_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<int>("gonderilen");
        QTest::newRow("vazgeç") << "vazgec" << 0;
        QTest::newRow("onay") << "onay" << 1;
    }
    // Shutting a board down asks first, and a request may follow on confirmation alone.
    void komutOnayi()
    {
        QFETCH(QString, dugme);
        QFETCH(int, gonderilen);
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.o.sunucu.kayitlariTemizle();
        t.ekran->komut(t.kayit(QStringLiteral("10-A")), QStringLiteral("kapat"));
        QDialog *d = pencereyiBekle(QStringLiteral("ortak_soru"));
        QCOMPARE(baslik(d), QStringLiteral("10-A kapatılsın mı?"));
        tikla(d, dugme);
        // Waiting makes sense when a request is due. The pause and the second count after it serve
        // both cases: none after giving up, no second one after confirming.
        if (gonderilen)
            QTRY_COMPARE(t.o.istekler(QStringLiteral("/v1/tahtalar/t-10a/komut")).size(), gonderilen);
        QTest::qWait(50);
        QCOMPARE(t.o.istekler(QStringLiteral("/v1/tahtalar/t-10a/komut")).size(), gonderilen);
    }

    // "kaldir" takes the row away before any reload.
    void kaldir()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.ekran->komut(t.kayit(QStringLiteral("10-A")), QStringLiteral("kaldir"));
        tikla(pencereyiBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(t.pencere.get()),
                     QStringLiteral("10-A: kilit programı kaldırılıyor; tahta listeden çıkarıldı."));
        // No poll is due within the test's time, so the row has to go with the answer to the
        // command itself. The heading counts along, from nine to eight.
        QCOMPARE(t.ekran->satirlar().size(), 8);
        QVERIFY(!t.satir(QStringLiteral("10-A")));
        QCOMPARE(t.ekran->tahtaBasligi()->metin(), QStringLiteral("ETKİLEŞİMLİ TAHTALAR (8)"));
    }

    void hepsine()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        QCOMPARE(t.ekran->digerDugmesi()->toolTip(), QStringLiteral("Diğer"));
        // Besides the texts this fixes the order of the menu, on which other tests rely when they
        // take the third entry by its index.
        QStringList girdiler;
        for (QAction *a : t.ekran->digerMenusu()->actions())
            girdiler << a->text();
        QCOMPARE(girdiler, (QStringList{"Bütün etkileşimli tahtaları kilitle", "Bütün etkileşimli tahtaları kapat",
                                        "Tahta şifrelerini yenile"}));
        t.ekran->digerMenusu()->actions().at(0)->trigger();
        QDialog *d = pencereyiBekle(QStringLiteral("ortak_soru"));
        QCOMPARE(baslik(d), QStringLiteral("Bütün tahtalar kilitlensin mi?"));
        tikla(d, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(t.pencere.get()), QStringLiteral("9 tahtaya gönderildi; 5 tahta şu anda bağlı."));
        // Four of the nine boards are offline, yet the notice is not red: the command went out to
        // all, and the text gives both numbers.
        QVERIFY(!bildirimKirmizi(t.pencere.get()));
    }

    // The sheet closes first, then runs the entry.
    void islemSayfasi()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        QVERIFY(satiraDokun(t.satir(QStringLiteral("10-A"))));
        QDialog *sayfa = pencereyiBekle(QStringLiteral("tahta_islemleri"));
        QVERIFY(sayfa);
        // The board runs 1.3.9 and 1.4.2 is out, so the entry is enabled and its second line names
        // both.
        auto *guncelle = sayfa->findChild<QPushButton *>(QStringLiteral("islem_guncelle"));
        QVERIFY(guncelle->isEnabled());
        QCOMPARE(guncelle->accessibleName(), QStringLiteral("Programı güncelle"));
        QCOMPARE(guncelle->findChild<QLabel *>(QStringLiteral("satir"))->text(),
                 QStringLiteral("Tahtada 1.3.9, yeni sürüm 1.4.2"));
        auto *cikar = sayfa->findChild<QPushButton *>(QStringLiteral("islem_cikar"));
        QCOMPARE(cikar->findChild<QLabel *>(QStringLiteral("satir"))->text(),
                 QStringLiteral("MAC 3C:52:82:1A:10:A1  •  Sürüm 1.3.9"));
        tikla(sayfa, QStringLiteral("islem_kilitle"));
        QTRY_COMPARE(sonBildirim(t.pencere.get()), QStringLiteral("10-A: Kilitleme komutu gönderildi."));

        // 9-B has the newest program. The entry stays in the sheet but is disabled and says why.
        QVERIFY(satiraDokun(t.satir(QStringLiteral("9-B"))));
        sayfa = pencereyiBekle(QStringLiteral("tahta_islemleri"));
        guncelle = sayfa->findChild<QPushButton *>(QStringLiteral("islem_guncelle"));
        QVERIFY(!guncelle->isEnabled());
        QCOMPARE(guncelle->accessibleName(), QStringLiteral("Program güncel"));
        // Nothing was chosen this time, so the sheet is closed by hand; it must be gone before the
        // test ends.
        sayfa->reject();
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // A board's name of 110 letters: the sheet cuts it with "…" at its room
    // with the whole name in the tooltip, as typed, and never scrolls sideways.

    void satirAdininIpucu_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("kisalir");
        QTest::newRow("kısa") << QStringLiteral("9-A") << false;
        // The tags are part of the name as typed; they must come out as plain letters and not as
        // bold text.
        QTest::newRow("uzun") << QStringLiteral("<b>Fen</b> Laboratuvarı Şükrüoğlu Çağlayan Özdemiroğlu Kat 3") << true;
    }

    // A board row carries the tooltip of a name it cuts, wherever it is
    // shown; a name that fits has none.
    void satirAdininIpucu()
    {
        QFETCH(QString, ad);
        QFETCH(bool, kisalir);
        tahta::TahtaKaydi kayit;
        kayit.id = QStringLiteral("t-1");
        kayit.ad = ad;
        // A row on its own, without a screen or a service: the callbacks are empty because nothing
        // is pressed here.
        TahtaSatiri satir(kayit, false, bugunOgle, {}, {}, {});
        // 360 px has room for "9-A" but not for the long name, which decides between the two
        // cases.
        satir.resize(360, 80);
        satir.show();
        QVERIFY(QTest::qWaitForWindowExposed(&satir));
        // A tooltip still open from before would be mistaken for the answer to the event sent
        // below.
        QToolTip::hideText();
        auto *etiket = satir.findChild<QLabel *>(QStringLiteral("ad"));
        // The event is sent to the label directly, which saves moving the pointer and waiting for
        // the hover delay.
        QHelpEvent ipucu(QEvent::ToolTip, QPoint(5, 5), etiket->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(etiket, &ipucu);
        if (kisalir)
            QTRY_COMPARE(QToolTip::text(), duz_metin::ipucu(ad));
        else
            QVERIFY(!QToolTip::isVisible());
        QToolTip::hideText();
    }

    void islemSayfasiUzunAd()
    {
        TahtaEkraniOrtami t(false);
        const QString uzun = QStringLiteral("<b>Fen</b> ") + QString(QStringLiteral("Laboratuvarı Şükrüoğlu Çağlayan ")).repeated(3)
            + QStringLiteral("Özdemiroğlu Kat 3");
        QVERIFY(uzun.size() >= 110);
        // Renames the first board in the service's data before the screen loads, so the long name
        // comes in the way any name does.
        t.tahta()["tahtalar"][0]["ad"] = uzun.toStdString();
        t.ac();
        QTRY_VERIFY(t.yuklendi());
        // The row too shows it cut, with the whole name in its tooltip.
        QLabel *satirAdi = t.satir(uzun)->findChild<QLabel *>(QStringLiteral("ad"));
        QHelpEvent satirIpucu(QEvent::ToolTip, QPoint(5, 5), satirAdi->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(satirAdi, &satirIpucu);
        QTRY_COMPARE(QToolTip::text(), duz_metin::ipucu(uzun));
        QToolTip::hideText();
        QVERIFY(satiraDokun(t.satir(uzun)));
        QDialog *sayfa = pencereyiBekle(QStringLiteral("tahta_islemleri"));
        QVERIFY(sayfa);
        auto *ad = sayfa->findChild<ortak::KisalanEtiket *>(QStringLiteral("ad"));
        QVERIFY(ad);
        // Waited for, as the label can tell that it is cut only after the sheet has been laid out
        // and it knows its width.
        QTRY_VERIFY(ad->kisaldi());
        // The label's right edge, in the sheet's coordinates, must not pass the sheet's own, or
        // the name would push the content sideways.
        QVERIFY(ad->mapTo(sayfa, QPoint(ad->width(), 0)).x() <= sayfa->width());
        QVERIFY(!sayfa->findChild<QScrollArea *>()->horizontalScrollBar()->isVisible());
        QHelpEvent ipucu(QEvent::ToolTip, QPoint(5, 5), ad->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(ad, &ipucu);
        QTRY_COMPARE(QToolTip::text(), duz_metin::ipucu(uzun));
        sayfa->reject();
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    void adDegistir()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.o.sunucu.kayitlariTemizle();
        t.ekran->adDegistir(t.kayit(QStringLiteral("9-A")));
        MetinFormu *form = nullptr;
        // The assignment inside the condition repeats until the active modal window is the form;
        // with any other window the cast gives null and the wait goes on.
        QTRY_VERIFY((form = qobject_cast<MetinFormu *>(QApplication::activeModalWidget())));
        QCOMPARE(form->kontroller().front()->text(), QStringLiteral("9-A"));
        QCOMPARE(form->kontroller().front()->maxLength(), 40);
        // The board stays named while its name is typed over.
        auto *aciklama = form->findChild<QLabel *>(QStringLiteral("aciklama"));
        QVERIFY(aciklama);
        QCOMPARE(aciklama->text(), QStringLiteral("9-A tahtasının yeni adı."));
        // Without the blanks this is the old name. Nothing has changed, so the form closes and no
        // request goes out.
        form->kontroller().front()->setText(QStringLiteral("  9-A "));
        form->tamam();
        QTest::qWait(50);
        QVERIFY(t.istekler().isEmpty());

        // An empty name is not stopped in the form: it is sent, the service refuses it, and the
        // refusal appears as a red notice.
        t.ekran->adDegistir(t.kayit(QStringLiteral("9-A")));
        QTRY_VERIFY((form = qobject_cast<MetinFormu *>(QApplication::activeModalWidget())));
        form->kontroller().front()->clear();
        form->tamam();
        QTRY_COMPARE(sonBildirim(t.pencere.get()), QStringLiteral("Tahtanın adı boş olamaz."));
        QVERIFY(bildirimKirmizi(t.pencere.get()));
        QVERIFY(t.govdeler("/v1/yonetim/tahtalar/t-9a").front() == SahteSunucu::Json({{"ad", ""}}));
        // The pattern lets through whatever does not begin with "GET ", so reloads are left out
        // and the one change sent is counted.
        QCOMPARE(t.istekler().filter(QRegularExpression(QStringLiteral("^(?!GET )"))).size(), 1);
    }

    void bakimSifresi()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.ekran->bakimSifresi(t.kayit(QStringLiteral("9-A")));
        QDialog *d = pencereyiBekle(QStringLiteral("bakim_sifresi"));
        QCOMPARE(baslik(d), QStringLiteral("9-A: bakım ve kaldırma şifresi"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("sifre"))->text().size(), 7);
        // The end of validity is the last minute of the next hour by the real clock: opened at
        // 14:20 it says 15:59, and after 23:00 the remainder by 24 makes it 00:59.
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("aciklama"))->text().contains(
            QStringLiteral("%1:59'a kadar geçerli").arg((QTime::currentTime().hour() + 1) % 24, 2, 10, QLatin1Char('0'))));
        tikla(d, QStringLiteral("kapat"));
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // The answer's "saat" breaks off after the first digit of the hour. With no readable time
        // the screen must report an error and show no dialog, although a code came along.
        t.o.sunucu.oncele("GET", "/v1/yonetim/tahtalar/:id/bakim-sifresi", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::json({{"sifre", "123456"}, {"saat", "2025-03-07T1"}});
        });
        t.ekran->bakimSifresi(t.kayit(QStringLiteral("9-A")));
        QTRY_COMPARE(sonBildirim(t.pencere.get()), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void cikar_data()
    {
        QTest::addColumn<bool>("calindi");
        QTest::newRow("işaretsiz") << false;
        QTest::newRow("çalındı") << true;
    }
    void cikar()
    {
        QFETCH(bool, calindi);
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.o.sunucu.kayitlariTemizle();
        t.ekran->cikar(t.kayit(QStringLiteral("9-B")));
        QDialog *d = pencereyiBekle(QStringLiteral("kutulu_soru"));
        QCOMPARE(baslik(d), QStringLiteral("9-B okuldan çıkarılsın mı?"));
        // The box for a stolen board starts unticked, so that claim is made by the user and not by
        // default.
        QVERIFY(!d->findChild<QCheckBox *>()->isChecked());
        d->findChild<QCheckBox *>()->setChecked(calindi);
        tikla(d, QStringLiteral("onay"));
        QTRY_COMPARE(t.ekran->satirlar().size(), 8);
        // The service has noted board and mark together, which shows that the tick travels with
        // the request.
        QVERIFY(t.tahta()["cikarilanlar"].back() == SahteSunucu::Json({{"tahta", "t-9b"}, {"calindi", calindi}}));
        // Taking a board out changes the codes, so they must be read again without the user
        // asking.
        QTRY_VERIFY(t.istekler().contains(QStringLiteral("GET /v1/tahta/sifre")));
    }

    // Taking a board out, or deleting a lock-screen announcement, is asked
    // and sent once: asked again while the slow service has not answered,
    // nothing opens and nothing more is sent.
    void silmeBirKez_data()
    {
        QTest::addColumn<bool>("duyuru");
        QTest::newRow("okuldan çıkar") << false;
        QTest::newRow("kilit ekranı duyurusu") << true;
    }
    void silmeBirKez()
    {
        QFETCH(bool, duyuru);
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.o.sunucu.kayitlariTemizle();
        // A delay of 400 ms leaves the first deletion unanswered while the second attempt is made.
        t.o.sunucu.veri()["gecikme_ms"] = 400;
        // Works on the loaded data. At the second call 9-B must still be in it, as kayit() would
        // otherwise end the program; it is, because the answer that removes it is still on its
        // way.
        const auto sil = [&t, duyuru] {
            if (duyuru)
                t.ekran->duyuruSil(t.ekran->veri()->duyuruListesi()->front());
            else
                t.ekran->cikar(t.kayit(QStringLiteral("9-B")));
        };
        const QString ad = duyuru ? QStringLiteral("ortak_soru") : QStringLiteral("kutulu_soru");
        sil();
        tikla(pencereyiBekle(ad), QStringLiteral("onay"));
        // The first question has to be closed before the second call, or it would be taken for a
        // new one.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        sil();
        QTest::qWait(50);
        QVERIFY(!QApplication::activeModalWidget());
        // Counts deletions alone, since reads of the lists are recorded in between as well.
        const auto silme = [&t] {
            const QStringList istekler = t.istekler();
            return std::count_if(istekler.cbegin(), istekler.cend(),
                                 [](const QString &i) { return i.startsWith(QStringLiteral("DELETE")); });
        };
        QTRY_COMPARE(silme(), 1);
        // Time for a second deletion to arrive, had one been sent.
        QTest::qWait(50);
        QCOMPARE(silme(), 1);
    }

    void anahtariYenile()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        // A copy of the code before the renewal, to tell the new one from it at the end.
        const QString eski = t.ekran->veri()->bugunSifresi()->sifre;
        t.o.sunucu.kayitlariTemizle();
        // A stray Return lands on "Vazgeç": nothing is renewed.
        t.ekran->digerMenusu()->actions().at(2)->trigger();
        // The dialog may be deleted once it closes, so it is watched through a QPointer and both
        // outcomes count as closed.
        QPointer<QDialog> ilk = pencereyiBekle(QStringLiteral("kutulu_soru"));
        QTest::keyClick(ilk, Qt::Key_Return);
        QTRY_VERIFY(!ilk || !ilk->isVisible());
        QTest::qWait(30);
        QVERIFY(t.istekler().isEmpty());
        t.ekran->digerMenusu()->actions().at(2)->trigger();
        QDialog *d = pencereyiBekle(QStringLiteral("kutulu_soru"));
        QCOMPARE(baslik(d), QStringLiteral("Tahta şifreleri yenilensin mi?"));
        QCOMPARE(d->findChild<QCheckBox *>()->text(), QStringLiteral("Bir tahta çalındı / kayboldu"));
        // The tick reports a stolen board. That is why no old code may remain afterwards:
        // eskiSifre() has to be empty, while the other tests see an old code kept.
        d->findChild<QCheckBox *>()->setChecked(true);
        tikla(d, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(t.pencere.get()),
                     QStringLiteral("Tahta şifreleri yenilendi. Bağlı tahtalar yeni şifreyi birkaç saniye içinde alır."));
        QVERIFY(t.govdeler("/v1/yonetim/tahta/anahtar-yenile").front() == SahteSunucu::Json({{"calindi", true}}));
        // The notice can come before the new codes have been read, so the change is waited for.
        QTRY_VERIFY(t.ekran->veri()->bugunSifresi()->sifre != eski);
        QVERIFY(!t.ekran->veri()->eskiSifre());
    }

    // The code is cut at 12 characters; a refusal stays in the dialog with
    // what was typed.
    void tahtaEkle()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.ekran->tahtaEkleDugmesi()->click();
        auto *d = qobject_cast<TahtaEklePenceresi *>(pencereyiBekle(QStringLiteral("tahta_ekle")));
        QVERIFY(d);
        QTest::keyClicks(d->kod(), QStringLiteral("K7M2Q9XA-FAZLA-UZUN"));
        // Nineteen characters are typed and the first twelve stay: the eight of the code, the dash
        // and "FAZ".
        QCOMPARE(d->kod()->text(), QStringLiteral("K7M2Q9XA-FAZ"));
        d->onayDugmesi()->click();
        // The name was left empty. The error appears inside the dialog, the code stays typed and
        // the button works again, so a second attempt needs no retyping.
        QTRY_COMPARE(d->hata(), std::optional<QString>(QStringLiteral("Tahtanın adı boş olamaz.")));
        QCOMPARE(d->kod()->text(), QStringLiteral("K7M2Q9XA-FAZ"));
        QVERIFY(d->onayDugmesi()->isEnabled());

        // Blanks around both values must not reach the service; the body checked below holds them
        // trimmed.
        d->kod()->setText(QStringLiteral(" K7M2Q9XA "));
        d->ad()->setText(QStringLiteral(" Müzik Sınıfı "));
        // Return in the name field has to do the same as the button.
        QTest::keyClick(d->ad(), Qt::Key_Return);
        QTRY_COMPARE(sonBildirim(t.pencere.get()),
                     QStringLiteral("Müzik Sınıfı okula eklendi. Tahtanın kilit ekranı birkaç saniye içinde açılır."));
        QVERIFY(t.govdeler("/v1/yonetim/tahtalar").back()
                == SahteSunucu::Json({{"kod", "K7M2Q9XA"}, {"ad", "Müzik Sınıfı"}}));
        // Nine boards and the new one: the list is read again without a poll.
        QTRY_COMPARE(t.ekran->satirlar().size(), 10);
    }

    void duyuruEkle()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.ekran->duyuruEkleDugmesi()->click();
        auto *d = qobject_cast<DuyuruPenceresi *>(pencereyiBekle(QStringLiteral("duyuru_ekle")));
        QVERIFY(d);
        // Of 310 letters the field keeps 300 even when the text is set in one go, and the counter
        // shows the limit as reached.
        d->metin()->setPlainText(QString(310, QLatin1Char('a')));
        QCOMPARE(d->metin()->toPlainText().size(), 300);
        QCOMPARE(d->sayac()->text(), QStringLiteral("300/300"));
        d->metin()->setPlainText(QStringLiteral("   "));
        d->onayDugmesi()->click();
        QTRY_COMPARE(d->hata(), std::optional<QString>(QStringLiteral("Duyuru metni boş olamaz.")));
        // Blanks alone are sent as an empty text and refused by the service. Without a chosen day
        // "bitis" goes out as null, which stands for no end date.
        QVERIFY(t.govdeler("/v1/yonetim/tahta/duyurular").back() == SahteSunucu::Json({{"metin", ""}, {"bitis", nullptr}}));

        QDate ilk, enErken, enGec;
        // Takes the place of the calendar and notes the three dates it is given: the preselected
        // day, the earliest and the latest. The locals are captured by reference, so the dialog
        // may use this only while the test runs.
        d->tarihSeciciAyarla([&](QDate a, QDate b, QDate c) -> QCoro::Task<std::optional<QDate>> {
            ilk = a;
            enErken = b;
            enGec = c;
            co_return QDate(QDate::currentDate().addDays(10));
        });
        d->tarihCipi()->click();
        QTRY_VERIFY(d->bitis());
        // These dates come from the real clock and not from bugunOgle; the day that can be chosen
        // lies between today and 365 days on.
        QCOMPARE(ilk, QDate::currentDate());
        QCOMPARE(enErken, QDate::currentDate());
        QCOMPARE(enGec, QDate::currentDate().addDays(365));
        // Choosing a date moves the mark from the "no end" chip to the date chip; the two are not
        // marked together.
        QVERIFY(d->tarihCipi()->secili());
        QVERIFY(!d->suresizCipi()->secili());
        QCOMPARE(d->tarihCipi()->text(), tahta::gunuMetni(QDate::currentDate().addDays(10)));
        d->metin()->setPlainText(QStringLiteral("  Okul gezisi cuma günü. "));
        d->onayDugmesi()->click();
        // Two announcements from the service and the new one make three.
        QTRY_COMPARE(t.ekran->duyuruSatirlari().size(), 3);
        QVERIFY(t.govdeler("/v1/yonetim/tahta/duyurular").back()
                == SahteSunucu::Json({{"metin", "Okul gezisi cuma günü."},
                                      {"bitis", QDate::currentDate().addDays(10).toString(Qt::ISODate).toStdString()}}));
    }

    // A board or an announcement the service sends without an id cannot be
    // told from the others: its row, lock and bin take no press, and
    // nothing is sent for it; the others act as ever.
    void kimliksizKayitBasilmaz()
    {
        TahtaEkraniOrtami t(false);
        // Two shapes of a missing id: the board has no such key at all, the announcement has one
        // that is null. Both must be recognised.
        t.tahta()["tahtalar"][1].erase("id");
        t.tahta()["duyurular"][0]["id"] = nullptr;
        t.ac();
        QTRY_VERIFY(t.yuklendi());
        TahtaSatiri *kimliksiz = t.satir(QStringLiteral("9-B"));
        QVERIFY(!kimliksiz->isEnabled());
        QVERIFY(!kimliksiz->kilitDugmesi()->isEnabled());
        // The neighbours stay in use, so one faulty entry does not lock the whole list.
        QVERIFY(t.satir(QStringLiteral("9-A"))->isEnabled());
        QVERIFY(!t.ekran->duyuruSatirlari().front()->silDugmesi()->isEnabled());
        QVERIFY(t.ekran->duyuruSatirlari().back()->silDugmesi()->isEnabled());
        t.o.sunucu.kayitlariTemizle();
        // The clicks go straight to the disabled widgets, past any search for the widget under the
        // pointer, so the check does not depend on the layout.
        QTest::mouseClick(kimliksiz, Qt::LeftButton, {}, QPoint(60, kimliksiz->height() / 2));
        QTest::mouseClick(kimliksiz->kilitDugmesi(), Qt::LeftButton);
        QTest::mouseClick(t.ekran->duyuruSatirlari().front()->silDugmesi(), Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY(!acikPencere(QStringLiteral("tahta_islemleri")));
        QVERIFY(!acikPencere(QStringLiteral("ortak_soru")));
        // Reads may go on in the meantime; anything that would change data fails, and the message
        // names the request.
        for (const QString &istek : t.istekler())
            QVERIFY2(istek.startsWith(QLatin1String("GET ")), qPrintable(istek));
    }

    void duyuruSil()
    {
        // Deletes the first announcement through its bin. The question quotes its text, and the
        // request recorded last must carry its id, 1.
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.ekran->duyuruSatirlari().front()->silDugmesi()->click();
        QDialog *d = pencereyiBekle(QStringLiteral("ortak_soru"));
        QCOMPARE(baslik(d), QStringLiteral("Duyuru silinsin mi?"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("metin"))->text(), QStringLiteral("Yarın 14.00'te veli toplantısı var."));
        tikla(d, QStringLiteral("onay"));
        QTRY_COMPARE(t.ekran->duyuruSatirlari().size(), 1);
        QCOMPARE(t.istekler().last(), QStringLiteral("DELETE /v1/yonetim/tahta/duyurular/1"));
    }

    // A document goes up under the waiting view; the remote control opens on
    // the section's stack and the view is gone.
    void dosyaGoster()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        // The file must really exist, as its content is sent to the board.
        QFile f(dizin_.filePath(QStringLiteral("sunum.pptx")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("pptx");
        f.close();
        QString ustteki;
        QPointer<QWidget> bekleme;
        // Stands in for the file dialog and uses the moment to look at what is on top: the waiting
        // view is expected to be up already while a file is chosen. The captured locals outlive
        // the task because the test waits for its result.
        t.ekran->dosyaSeciciAyarla([&](QStringList) -> QCoro::Task<QStringList> {
            bekleme = QApplication::activeModalWidget();
            if (auto *b = qobject_cast<tahta_pencereleri::BeklemePenceresi *>(bekleme.data()))
                ustteki = b->mesaj();
            co_return QStringList{f.fileName()};
        });
        t.ekran->dosyaGoster(t.kayit(QStringLiteral("9-A")));
        QTRY_COMPARE(t.yigin->sayfaSayisi(), 2);
        QCOMPARE(ustteki, QStringLiteral("Dosya tahtaya gönderiliyor…"));
        // The waiting view must be deleted and not merely hidden; otherwise it would still lie
        // over the remote.
        QTRY_VERIFY(!bekleme);
        auto *kumanda = qobject_cast<GosterEkrani *>(t.yigin->ustSayfa());
        QVERIFY(kumanda);
        // The remote shows the bare file name, without the folder it came from.
        QCOMPARE(kumanda->gosterim()->adres(), QStringLiteral("sunum.pptx"));
    }

    void dosyaGosterilemez_data()
    {
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QString>("mesaj");
        // Giving up in the file dialog is no error, so no notice is expected and the message stays
        // empty.
        QTest::newRow("vazgeçildi") << QStringList{} << QString();
        // A picture together with a document cannot be shown as one; each alone would be another
        // case.
        QTest::newRow("karışık") << QStringList{"a.png", "b.pdf"} << TahtaGosterim::karisikMesaji();
        QTest::newRow("tür") << QStringList{"foto.heic"} << TahtaGosterim::turMesaji();
    }
    void dosyaGosterilemez()
    {
        QFETCH(QStringList, adlar);
        QFETCH(QString, mesaj);
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.o.sunucu.kayitlariTemizle();
        QStringList yollar;
        // The paths lead to files that are not written anywhere, so the refusal must come from the
        // names, before a request goes out.
        for (const QString &ad : adlar)
            yollar << dizin_.filePath(ad);
        t.ekran->dosyaSeciciAyarla(secen(yollar));
        t.ekran->dosyaGoster(t.kayit(QStringLiteral("9-A")));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(sonBildirim(t.pencere.get()), mesaj);
        QCOMPARE(t.yigin->sayfaSayisi(), 1);
        // A refused choice leaves no trace on the service, and the stack still has the boards
        // screen alone.
        QVERIFY(t.istekler().isEmpty());
    }

    // The waiting view closes itself and nothing else: a dialog opened
    // while it showed stays.
    void beklemeYalnizKendiniKapatir()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        QPointer<QDialog> baska;
        t.ekran->dosyaSeciciAyarla([&](QStringList) -> QCoro::Task<QStringList> {
            // Opened from within the file choice, while the waiting view is up, so it lies above
            // that view. Closing "the topmost window" would hit this dialog by mistake.
            baska = new QDialog(t.pencere.get());
            baska->open();
            co_return QStringList{};
        });
        t.ekran->dosyaGoster(t.kayit(QStringLiteral("9-A")));
        QTRY_VERIFY(baska);
        QTRY_COMPARE(t.pencere->findChildren<tahta_pencereleri::BeklemePenceresi *>().size(), 0);
        QVERIFY(baska && baska->isVisible());
        // Deleted here, so that no open dialog is left over the window when the test ends.
        delete baska;
    }

    void baglantiSor_data()
    {
        QTest::addColumn<QString>("pano");
        QTest::addColumn<QString>("alan");
        // Blanks and the line break around a copied address are cut off before it is offered in
        // the field.
        QTest::newRow("boşluklu adres") << "  https://ornek.com/ders.mp4 \n" << "https://ornek.com/ders.mp4";
        // Text that is no web address is not offered at all; the field stays empty and the user
        // types.
        QTest::newRow("javascript") << "javascript:alert(1)" << QString();
        QTest::newRow("düz metin") << "veli toplantısı" << QString();
    }
    void baglantiSor()
    {
        QFETCH(QString, pano);
        QFETCH(QString, alan);
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        // Replaces the system clipboard, so the test neither depends on its content nor changes
        // it.
        t.ekran->panoAyarla([pano] { return pano; });
        t.ekran->baglantiGoster(t.kayit(QStringLiteral("9-A")));
        QDialog *d = pencereyiBekle(QStringLiteral("baglanti_sor"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("adres"))->text(), alan);
        // It names the board the link goes to.
        auto *tahtaAdi = d->findChild<QLabel *>(QStringLiteral("tahta_adi"));
        QVERIFY(tahtaAdi);
        QCOMPARE(tahtaAdi->text(), QStringLiteral("9-A"));
        tikla(d, QStringLiteral("vazgec"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // Only web addresses reach the board; anything else is refused in red.
    void baglantiGoster()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        t.o.sunucu.kayitlariTemizle();
        t.ekran->baglantiGoster(t.kayit(QStringLiteral("9-A")));
        QDialog *d = pencereyiBekle(QStringLiteral("baglanti_sor"));
        // Typed by hand, this gets past the check of the clipboard, so the address has to be
        // checked once more on confirmation, before any request.
        d->findChild<QLineEdit *>(QStringLiteral("adres"))->setText(QStringLiteral("javascript:alert(1)"));
        tikla(d, QStringLiteral("ac"));
        QTRY_COMPARE(sonBildirim(t.pencere.get()),
                     QStringLiteral("Yalnızca http:// ya da https:// ile başlayan bağlantılar açılabilir."));
        QVERIFY(bildirimKirmizi(t.pencere.get()));
        QVERIFY(t.istekler().isEmpty());

        t.ekran->baglantiGoster(t.kayit(QStringLiteral("9-A")));
        d = pencereyiBekle(QStringLiteral("baglanti_sor"));
        // Blanks alone count as no address: the dialog closes and nothing is sent.
        d->findChild<QLineEdit *>(QStringLiteral("adres"))->setText(QStringLiteral("   "));
        QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("adres")), Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(t.istekler().isEmpty());

        // The id of this board holds a slash, a question mark and a hash. It must arrive as part
        // of the path in one piece, or the request would go to another address.
        t.ekran->baglantiGoster(t.kayit(QStringLiteral("Kimya Lab.")));
        d = pencereyiBekle(QStringLiteral("baglanti_sor"));
        d->findChild<QLineEdit *>(QStringLiteral("adres"))->setText(QStringLiteral(" https://ornek.com/canli "));
        tikla(d, QStringLiteral("ac"));
        QTRY_COMPARE(t.yigin->sayfaSayisi(), 2);
        QVERIFY(t.o.istekler(QStringLiteral("/v1/tahtalar/lab/kimya?2#b/baglanti")).size() == 1);
        // The blanks typed around the address are gone from the body.
        QVERIFY(t.govdeler(QStringLiteral("/v1/tahtalar/lab/kimya?2#b/baglanti")).front()
                == SahteSunucu::Json({{"adres", "https://ornek.com/canli"}}));
    }

    // Only the immediate refresh reloads, and the board list quietly.
    void tazeleme()
    {
        TahtaEkraniOrtami t;
        QTRY_VERIFY(t.yuklendi());
        // The screen takes no part in the refresh at intervals, as it has a poll of its own.
        QVERIFY(!t.ekran->tazelenir()->aralikliTazelenir());
        t.o.sunucu.kayitlariTemizle();
        Tazeleme::simdi();
        // All three loads go out again, for boards, announcements and code, just as at opening.
        QTRY_COMPARE(t.istekler().size(), 3);
    }

    // The poll goes on while the screen is hidden.
    void yoklamaGizliyken()
    {
        TahtaEkraniOrtami t(false);
        TahtaVerisi::Sureler s = TahtaEkraniOrtami::yavas();
        // A poll every 30 ms makes several rounds fit into the test; the reading after a command
        // stays slow.
        s.yoklama = 30ms;
        t.ac(s);
        QTRY_VERIFY(t.yuklendi());
        t.pencere->hide();
        t.o.sunucu.kayitlariTemizle();
        // The record is cleared after hiding, and two reads are asked for, because a single one
        // could stem from a round begun while the window was still shown.
        QTRY_VERIFY(t.istekler().count(QStringLiteral("GET /v1/tahtalar")) >= 2);
    }
};

KAVROLA_TEST(TstTahtaEkrani)
#include "tst_tahta_ekrani.moc"
