/*
 * Drives the administration section through its real widgets, from the tab bar to the pages
 * stacked over it, and checks what is shown and which requests were sent. Tests that need the page
 * stack start from the shell with the section chosen, while the others show the screen by itself
 * or use only the session. Clicks and tab changes take effect through the event loop, so results
 * that may come later are waited for with the QTRY macros before the next step relies on them.
 * Tabs are picked by index, so the tests depend on the order of the bar.
 */
#include "bilesenler/ders_programi.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/yonetim/islem_kayitlari_sekmesi.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"
#include "ekranlar/ogrenciler/ogrenciler_ekrani.h"
#include "ekranlar/yonetim/ogretmenler_ekrani.h"
#include "ekranlar/yonetim/okul_ayarlari_ekrani.h"
#include "bilesenler/metin_formu.h"
#include "ekranlar/yonetim/yonetim_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_yonetim.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// The shell with the administration section open.
struct KabuktaYonetim
{
    YonetimOrtami y;
    MasaustuKabuk *kabuk;
    YonetimEkrani *ekran = nullptr;

    // The environment is declared before the shell, so it is set up with the given modules first.
    // The section has to be chosen before its first screen is fetched; the cast leaves `ekran`
    // null if that screen is of another type.
    explicit KabuktaYonetim(const char *moduller = "tam")
        : y(moduller)
        , kabuk(new MasaustuKabuk)
    {
        y.goster(kabuk);
        kabuk->sec(QStringLiteral("yonetim"));
        ekran = qobject_cast<YonetimEkrani *>(kabuk->yigin(QStringLiteral("yonetim"))->ilkEkran());
    }

    BolumYigini *yigin() const { return kabuk->yigin(QStringLiteral("yonetim")); }
};

// Returns an empty string when no label named "ust" lies below the widget, so a missing header
// fails the comparison instead of crashing the test.
QString ustSatir(const QWidget *w)
{
    auto *ust = w->findChild<QLabel *>(QStringLiteral("ust"));
    return ust ? ust->text() : QString();
}

} // namespace

class TstYonetimEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bolumunIlkEkrani()
    {
        KabuktaYonetim k;
        QVERIFY(k.ekran);
        QCOMPARE(ustSatir(k.ekran), QStringLiteral("DENEME AL"));
        QStringList basliklar;
        // Qt reads a single "&" in a tab's text as a shortcut mark, so a literal one is stored
        // doubled: "Okul && Müdür" becomes "Okul & Müdür" here.
        for (int i = 0; i < k.ekran->sekmeler()->count(); ++i)
            basliklar << k.ekran->sekmeler()->tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&"));
        // The other tests use these positions as indexes, for example 3 for "Okul & Müdür" and 4
        // for "İşlem Kayıtları", so a change of order has to be carried over to them.
        QCOMPARE(basliklar, (QStringList{"Öğretmenler", "Nöbet Çizelgesi", "Duyurular", "Okul & Müdür", "İşlem Kayıtları",
                                         "Öğrenci & Excel", "Veri Sıfırlama"}));
        QVERIFY(qobject_cast<OgretmenlerSekmesi *>(k.ekran->gosterilen()));
    }

    void kisaAdYoksaOkulAdi()
    {
        YonetimOrtami y;
        // Blank but not empty: a check for emptiness alone would put three spaces in the header.
        y.o.sunucu.veri()["okul"]["kisa_ad"] = "   ";
        // The session is a parameter, not a capture: a coroutine keeps its parameters, while
        // captures would go with the temporary lambda at the end of this statement.
        [](Oturum *o) -> QCoro::Task<> { co_await o->profilYenile(); }(y.o.oturum);
        // The profile keeps the spaces as they came, so the fall back to the full name has to
        // happen on the way to the header. The screen is built only after the new profile is in.
        QTRY_COMPARE(y.o.oturum->profil()->okul.kisaAd, QStringLiteral("   "));
        auto *ekran = y.goster(new YonetimEkrani);
        QCOMPARE(ustSatir(ekran), QStringLiteral("DENEME ANADOLU LİSESİ"));
    }

    // Only the tab on show exists: coming back loads its data afresh.
    void sekmeHerGelisteYuklenir()
    {
        KabuktaYonetim k;
        const QString yol = QStringLiteral("/v1/yonetim/islem-kayitlari");
        k.ekran->sekmeler()->setCurrentIndex(4);
        // The QPointer turns null when the tab is destroyed, which is how its removal is seen
        // below.
        QPointer<QWidget> ilk = k.ekran->gosterilen();
        QVERIFY(qobject_cast<IslemKayitlariSekmesi *>(ilk));
        QTRY_COMPARE(k.y.istekSayisi(QStringLiteral("GET"), yol), 1);
        k.ekran->sekmeler()->setCurrentIndex(0);
        QTRY_VERIFY(!ilk);
        k.ekran->sekmeler()->setCurrentIndex(4);
        // The count runs on from the first visit, so 2 means exactly one new request.
        QTRY_COMPARE(k.y.istekSayisi(QStringLiteral("GET"), yol), 2);
    }

    // A unit added on "Okul & Müdür" and not saved: choosing another tab asks
    // first, the tab still shown in the bar; "Vazgeç" keeps the tab with the
    // unit, "Kaydetmeden devam et" goes on to the tab chosen.
    void kaydedilmemisSekmedenCikarkenSorar()
    {
        YonetimOrtami y;
        auto *ekran = y.goster(new YonetimEkrani);
        ekran->sekmeler()->setCurrentIndex(3);
        auto *ayarlar = qobject_cast<OkulAyarlariSekmesi *>(ekran->gosterilen());
        QVERIFY(ayarlar);
        // Loaded and untouched, it holds nothing to lose.
        QTRY_VERIFY(ayarlar->findChild<DersProgramiDuzenleyici *>()->program());
        QVERIFY(!ayarlar->kaydedilmemisVar());
        YonetimOrtami::tikla(ayarlar, QStringLiteral("birimEkle"));
        MetinFormu *f = y.metinFormu();
        QVERIFY(f);
        f->kontroller().first()->setText(QStringLiteral("Gece"));
        YonetimOrtami::tikla(f, QStringLiteral("onay"));
        QTRY_VERIFY(ayarlar->birimlerDegisti());

        ekran->sekmeler()->setCurrentIndex(4);
        QPointer<QDialog> soru = y.pencereBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->windowTitle(), QStringLiteral("Kaydedilmemiş değişiklik var"));
        // Index 4 was asked for, yet the bar stands at 3 while the question is open.
        QCOMPARE(ekran->sekmeler()->currentIndex(), 3);
        YonetimOrtami::tikla(soru, QStringLiteral("vazgec"));
        QTRY_VERIFY(!soru);
        // It is the same widget as before, not a rebuilt one, which is why the unsaved unit
        // survives.
        QCOMPARE(ekran->gosterilen(), ayarlar);
        QCOMPARE(ekran->sekmeler()->currentIndex(), 3);
        QVERIFY(ayarlar->birimler().contains(QStringLiteral("Gece")));

        ekran->sekmeler()->setCurrentIndex(4);
        soru = y.pencereBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        YonetimOrtami::tikla(soru, QStringLiteral("onay"));
        QTRY_VERIFY(qobject_cast<IslemKayitlariSekmesi *>(ekran->gosterilen()));
        QCOMPARE(ekran->sekmeler()->currentIndex(), 4);
        // Going on without saving must drop the unit, so no request to store the units may have
        // been sent.
        QCOMPARE(y.istekSayisi(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/okul/birimler")), 0);
    }

    void nobetKartlari_data()
    {
        // The column names must match those fetched in the test, which runs once for each row.
        QTest::addColumn<QString>("moduller");
        QTest::addColumn<QStringList>("kartlar");
        QTest::newRow("pansiyonsuz") << "temel" << QStringList{"Haftalık nöbet çizelgesi"};
        QTest::newRow("pansiyonlu") << "pansiyonlu"
                                    << QStringList{"Pansiyon nöbet çizelgesi (aylık)", "Haftalık nöbet çizelgesi"};
    }
    void nobetKartlari()
    {
        QFETCH(QString, moduller);
        QFETCH(QStringList, kartlar);
        KabuktaYonetim k(moduller.toLatin1().constData());
        k.ekran->sekmeler()->setCurrentIndex(1);
        QStringList bulunan;
        // The titles are compared in the order found, so with "pansiyonlu" the monthly card has to
        // come before the weekly one.
        for (QLabel *l : k.ekran->gosterilen()->findChildren<QLabel *>(QStringLiteral("baslik")))
            bulunan << l->text();
        QCOMPARE(bulunan, kartlar);
    }

    // A screen of another part opens as a page of the section; closing it
    // ends the wait of whoever opened it.
    void sayfalarBolumdeAcilir()
    {
        KabuktaYonetim k;
        k.ekran->sekmeler()->setCurrentIndex(1);
        auto *haftalik = k.ekran->gosterilen()->findChild<QWidget *>(QStringLiteral("haftalikKart"));
        QVERIFY(haftalik);
        const auto dugmeler = haftalik->findChildren<QPushButton *>();
        QCOMPARE(dugmeler.first()->text(), QStringLiteral("Haftalık çizelge"));
        dugmeler.first()->click();
        // The section's first screen counts as a page, so 2 means one page opened over it.
        QTRY_COMPARE(k.yigin()->sayfaSayisi(), 2);
        auto *cizelge = qobject_cast<HaftalikNobetEkrani *>(k.yigin()->ustSayfa());
        QVERIFY(cizelge);
        QVERIFY(!cizelge->pansiyon());
        k.kabuk->sec(QStringLiteral("yonetim"));
        QTRY_COMPARE(k.yigin()->sayfaSayisi(), 1);

        bool bitti = false;
        // The flag is set only once the awaited call returns. It is taken by reference and
        // declared outside, so it can be read while the coroutine is suspended.
        [](QWidget *yer, bool &b) -> QCoro::Task<> {
            co_await yonetim_ekrani::ac(yer, new QWidget);
            b = true;
        }(k.ekran, bitti);
        QTRY_COMPARE(k.yigin()->sayfaSayisi(), 2);
        // Lets the event loop run for a while, so a wait that ended too early would show in the
        // flag.
        QTest::qWait(20);
        QVERIFY(!bitti);
        // The section's own entry returns it to its first screen.
        k.kabuk->sec(QStringLiteral("yonetim"));
        QTRY_VERIFY(bitti);
    }

    // The students tab opens the student list in the section, all of them or
    // the graduates.
    void ogrenciListeleri_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("suzgec");
        QTest::newRow("liste") << "ogrenciListesi" << "tumu";
        QTest::newRow("mezunlar") << "mezunlar" << "mezun";
    }
    void ogrenciListeleri()
    {
        QFETCH(QString, dugme);
        QFETCH(QString, suzgec);
        KabuktaYonetim k;
        k.ekran->sekmeler()->setCurrentIndex(5);
        YonetimOrtami::tikla(k.ekran->gosterilen(), dugme);
        QTRY_COMPARE(k.yigin()->sayfaSayisi(), 2);
        auto *liste = qobject_cast<OgrencilerEkrani *>(k.yigin()->ustSayfa());
        QVERIFY(liste);
        QCOMPARE(liste->suzgec(), suzgec);
    }

    void acikCihazlarSayfasi()
    {
        KabuktaYonetim k;
        // No tab is chosen first, because the button is on the teachers tab, the one shown at the
        // start.
        YonetimOrtami::tikla(k.ekran->gosterilen(), QStringLiteral("acikCihazlar"));
        QTRY_COMPARE(k.yigin()->sayfaSayisi(), 2);
        auto *sayfa = qobject_cast<AcikCihazlarEkrani *>(k.yigin()->ustSayfa());
        QVERIFY(sayfa);
        QCOMPARE(ustSatir(sayfa), QStringLiteral("DENEME AL"));
        // The page can be up before its list is, so the list is waited for separately.
        QTRY_VERIFY(sayfa->liste()->liste());
    }

    void acikListeler_data()
    {
        QTest::addColumn<QString>("moduller");
        QTest::addColumn<QStringList>("listeler");
        QTest::newRow("temel") << "temel" << QStringList{"kilik_kiyafet"};
        // The lists' own order, not that of the modules.
        QTest::newRow("pansiyonlu") << "pansiyonlu" << QStringList{"kilik_kiyafet", "yemekhane", "pansiyon"};
        QTest::newRow("tam") << "tam" << QStringList{"kilik_kiyafet", "yemekhane", "tasimali", "pansiyon"};
    }
    void acikListeler()
    {
        QFETCH(QString, moduller);
        QFETCH(QStringList, listeler);
        // No screen is needed: the lists are worked out from the session alone.
        YonetimOrtami y(moduller.toLatin1().constData());
        QCOMPARE(yonetim_ekrani::acikListeler(*y.o.oturum), listeler);
    }
};

KAVROLA_TEST(TstYonetimEkrani)
#include "tst_yonetim_ekrani.moc"
