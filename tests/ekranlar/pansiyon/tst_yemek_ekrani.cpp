#include "bilesenler/cekerek_yenileme.h"
#include "bilesenler/ekran_iskeleti.h"
#include "bilesenler/hizli_giris.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yoklama_onayi.h"
#include "bilesenler/yonlendirme.h"
#include "cekirdek/ortak/tazelenir.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "ekranlar/pansiyon/yemek_ekrani.h"
#include "sahte_ortak.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_karsitlik.h"
#include "yardimci_pencere.h"
#include "yardimci_sikisma.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <optional>

using namespace std::chrono_literals;
using Json = SahteSunucu::Json;

namespace {

// The fixture school's dining hall on Friday 7 March 2025: eight students
// on the list (numbers 101 to 227, and 1220 of another institution, which
// begins with 122), two of whom ate today.
struct Yemek
{
    OgrenciOrtami o;
    YemekEkrani *ekran = nullptr;

    explicit Yemek(std::function<void(SahteSunucu &)> hazirla = {})
    {
        Yonlendirme::kapat(QStringLiteral("yemek"), false);
        o.sunucu.veri()["bugun"] = "2025-03-07";
        if (hazirla)
            hazirla(o.sunucu);
        ekran = new YemekEkrani(o.pencere.get());
        ekran->resize(900, 840);
        ekran->show();
        (void)QTest::qWaitFor([this] { return !ekran->yukleniyor(); }, 5000);
    }

    void yaz(const QString &numara)
    {
        for (QChar c : numara)
            ekran->tuslar()->bas(c);
    }

    QStringList sonucNumaralari() const
    {
        QStringList s;
        for (const Ogrenci &og : ekran->sonuclar())
            s.append(og.numara);
        return s;
    }

    int bugunYuklemeleri() const { return int(o.istekler("GET", "/v1/yemek/bugun").size()); }
};

// The dining hall of the school of real size: 640 students on the list,
// about 500 of whom ate already.
struct BuyukYemekhane : BuyukOkulEkrani<YemekEkrani>
{
    BuyukYemekhane()
        : BuyukOkulEkrani(QStringLiteral("yemek"))
    {
    }

    // Students not marked yet whose number chooses them once it is typed.
    QList<Ogrenci> yemeyenler(int kac) const
    {
        QList<Ogrenci> s;
        for (const Ogrenci &og : ekran->ogrenciler()) {
            const auto secim = hizli_giris::numaraSecimi(og.numara, ekran->ogrenciler());
            if (s.size() < kac && !ekran->bugun().yiyenler.contains(og.id) && secim && secim->id == og.id)
                s.append(og);
        }
        return s;
    }

    QStringList isaretler(bool yedi) const
    {
        QStringList s;
        for (const SahteSunucu::Kayit &k : o.istekler(QStringLiteral("/v1/yemek/yoklama"))) {
            const Json govde = Json::parse(k.govde.toStdString());
            s.append(QString::fromStdString(govde["ogrenci_id"].get<std::string>())
                     + (govde["yedi"].get<bool>() == yedi ? QString() : QStringLiteral(" (öbürü)")));
        }
        return s;
    }
};

// A hand's click on a control of the screen's window, aimed.
void yemekteTikla(QWidget *w, std::optional<QPoint> yer = std::nullopt)
{
    elleTikla(w->window(), w->mapTo(w->window(), yer.value_or(w->rect().center())));
}

// Every notice the window shows, as it comes: a notice goes by itself after
// a few seconds, which a busy machine can spend between an answer and a look.
class GorulenBildirimler : public QObject
{
public:
    explicit GorulenBildirimler(QWidget *pencere)
        : QObject(pencere)
    {
        pencere->installEventFilter(this);
    }

    QString son() const { return metinler_.isEmpty() ? QString() : metinler_.last(); }

protected:
    bool eventFilter(QObject *, QEvent *olay) override
    {
        if (olay->type() == QEvent::ChildPolished) {
            QObject *c = static_cast<QChildEvent *>(olay)->child();
            if (c->objectName() == QLatin1String("ortak_bildirim")) {
                if (auto *e = c->findChild<QLabel *>())
                    metinler_.append(e->text());
            }
        }
        return false;
    }

private:
    QStringList metinler_;
};

QString yerelSaat(int saat, int dakika)
{
    return QDateTime(QDate(2025, 3, 7), QTime(saat, dakika), Qt::UTC).toLocalTime().toString(QStringLiteral("HH:mm"));
}

} // namespace

class TstYemekEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The program's theme and window rules, as in the program.
    void initTestCase()
    {
        AppTheme::uygula(false);
        PencereDuzeni::kur();
    }

    void init()
    {
        YemekEkrani::yenilemeAraligi = 30s;
    }

    // A cashier at real size: fifteen numbers, typed on the keyboard or on
    // the keypad, each followed by "YEDİ" 80 ms after its last digit; one
    // number comes after a wrong digit cleared with ✕, one after "C", and
    // some "YEDİ" are double clicks (quick, late, late and shaky). The hand
    // waits for nothing. With quick answers, and with answers held back
    // until the presses are done (a few let go on the way, as a slow line
    // answers now and then), every student typed is marked once, in turn,
    // no other student is, a mark on its way looks so until its answer
    // comes, and the keyboard never leaves the number field.
    void onbesOgrenciSirayla_data()
    {
        QTest::addColumn<bool>("yavas");
        QTest::newRow("hızlı") << false;
        QTest::newRow("yavaş") << true;
    }

    void onbesOgrenciSirayla()
    {
        QFETCH(bool, yavas);
        BuyukYemekhane y;
        const QList<Ogrenci> ogrenciler = y.yemeyenler(15);
        QCOMPARE(ogrenciler.size(), 15);
        const qsizetype yiyenler = y.ekran->bugun().yiyenler.size();
        QWidget *pencere = y.pencere.get();
        QWindow *w = pencere->windowHandle();
        // One press of a hand, `araMs` after what it did before; the window
        // judges it by when it was made.
        std::optional<ElSaati> el;
        const auto bas = [&](QWidget *hedef, int araMs) {
            QTest::qWait(elMs(araMs));
            el->simdi();
            const QPoint yer = hedef->mapTo(pencere, hedef->rect().center());
            QTest::mousePress(w, Qt::LeftButton, {}, yer);
            QTest::mouseRelease(w, Qt::LeftButton, {}, yer);
        };
        const auto tus = [&](QChar r) { return static_cast<QWidget *>(y.ekran->tuslar()->tus(QString(r))); };
        QToolButton *carpi = nullptr;
        for (QToolButton *t : y.ekran->numaraAlani()->findChildren<QToolButton *>()) {
            if (t->defaultAction() && t->defaultAction()->objectName() == QLatin1String("numarayi_temizle"))
                carpi = t;
        }
        QVERIFY(carpi);
        // The chosen student's mark is on its way, or waits its turn.
        const auto yoldaGorunur = [&y] {
            QApplication::processEvents();
            const QWidget *cip = y.ekran->findChild<QWidget *>(QStringLiteral("yolda_cipi"));
            return cip && cip->isVisible();
        };
        const GorulenBildirimler bildirimler(pencere);
        y.ekran->numaraAlani()->setFocus();
        yerlesmesiniBekle(pencere, y.ortasi(tus(QLatin1Char('1'))));
        el.emplace();
        if (yavas)
            y.o.sunucu.yanitlariTut();
        QStringList sorunlar;
        QStringList beklenen;
        for (int i = 0; i < ogrenciler.size(); ++i) {
            const Ogrenci &og = ogrenciler[i];
            beklenen.append(og.id);
            const bool klavye = i % 2 == 0;
            // A wrong digit first, cleared.
            if (i == 4 || i == 9) {
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
                bas(i == 4 ? static_cast<QWidget *>(carpi) : tus(QLatin1Char('C')), 150);
                if (!y.ekran->numaraAlani()->text().isEmpty())
                    sorunlar.append(og.numara + QStringLiteral(": silinmedi, alanda ") + y.ekran->numaraAlani()->text());
            }
            if (klavye) {
                QTest::keyClicks(QApplication::focusWidget(), og.numara);
            } else {
                for (QChar r : og.numara)
                    bas(tus(r), 80);
            }
            if (!y.ekran->secili() || y.ekran->secili()->id != og.id)
                sorunlar.append(og.numara + QStringLiteral(" yazıldı, alanda ") + y.ekran->numaraAlani()->text());
            QTest::qWait(elMs(80));
            const QPoint yer = y.ortasi(y.ekran->yediDugmesi());
            el->simdi();
            switch (i % 5) {
            case 1:
            case 3:
            case 4: {
                const int ara = elMs(i % 5 == 1 ? 150 : i % 5 == 3 ? 450 : 600);
                const QPoint kayma = i % 5 == 4 ? QPoint(7, 5) : QPoint();
                QTest::mousePress(w, Qt::LeftButton, {}, yer);
                const ulong basildi = QTest::lastMouseTimestamp;
                QTest::mouseRelease(w, Qt::LeftButton, {}, yer);
                QTest::qWait(ara);
                // The hand pressed again `ara` after the first press; a
                // loaded machine takes the press later than that, as it
                // would a real one.
                QTest::lastMouseTimestamp = basildi + ulong(ara) - 1;
                QTest::mousePress(w, Qt::LeftButton, {}, yer + kayma);
                QTest::mouseRelease(w, Qt::LeftButton, {}, yer + kayma);
                break;
            }
            default:
                QTest::mousePress(w, Qt::LeftButton, {}, yer);
                QTest::mouseRelease(w, Qt::LeftButton, {}, yer);
                break;
            }
            QApplication::processEvents();
            if (QApplication::focusWidget() != y.ekran->numaraAlani())
                sorunlar.append(og.numara + QStringLiteral(": klavye numara alanında değil"));
            if (yavas && (i == 5 || i == 10)) {
                y.o.sunucu.yanitlariBirak();
                y.o.sunucu.yanitlariTut();
            }
        }
        if (yavas) {
            // Nothing answered since: the marks left look on their way.
            QVERIFY(y.ekran->isaretleniyor());
            QVERIFY2(!y.ekran->bekleyenIsaretler().isEmpty(), "bekleyen işaret görünmüyor");
            QCOMPARE(y.ekran->bekleyenIsaretler().last(), ogrenciler.last().tamAd());
            QVERIFY(yoldaGorunur());
            y.o.sunucu.yanitlariBirak();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!y.ekran->isaretleniyor(), 10000);
        QCOMPARE(y.ekran->bekleyenIsaretler(), QStringList());
        QVERIFY(!yoldaGorunur());
        QCOMPARE(y.isaretler(true), beklenen);
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
        QTRY_COMPARE(y.ekran->bugun().yiyenler.size(), yiyenler + 15);
        QCOMPARE(bildirimler.son(), ogrenciler.last().tamAd() + QStringLiteral(": YEMEK YEDİ olarak işaretlendi."));
        QCOMPARE(QApplication::focusWidget(), y.ekran->numaraAlani());
        // A press while nobody is chosen says that nothing was recorded.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QVERIFY(!y.ekran->secili());
        bas(y.ekran->yediDugmesi(), 80);
        QTRY_COMPARE(bildirimler.son(), QStringLiteral("Önce bir öğrenci seçin."));
        QCOMPARE(y.isaretler(true).size(), 15);
    }

    void gununSayilari()
    {
        Yemek y;
        QCOMPARE(y.ekran->ogrenciler().size(), 8);
        QCOMPARE(y.o.istekler("GET", "/v1/ogrenciler").size(), 1);
        QCOMPARE(y.ekran->ozet()->tarih(), QStringLiteral("07 Mart 2025, Cuma"));
        QCOMPARE(y.ekran->ozet()->sayi(), QStringLiteral("2 / 8"));
        QCOMPARE(y.ekran->ozet()->bekleyen(), QStringLiteral("6"));
        QCOMPARE(y.ekran->ozet()->yuzde(), QStringLiteral("%25 tamamlandı"));
        QCOMPARE(y.ekran->ozet()->oran(), 0.25);
        // Newest first, in the computer's own time.
        QCOMPARE(y.ekran->sonKaydedilenler(),
                 (QStringList{QStringLiteral("FATMA NUR ÖZTÜRK ") + yerelSaat(9, 12),
                              QStringLiteral("AYŞE YILMAZ ") + yerelSaat(9, 5)}));
        QVERIFY(!y.ekran->tazelenir()->aralikliTazelenir());
    }

    // Pulling the page down at its top loads the list and today's figures
    // again, once for each pull however far the wheel turns.
    void cekinceBirKezYuklenir()
    {
        CekerekYenileme::durulma = 60ms;
        const auto geriAl = qScopeGuard([] { CekerekYenileme::durulma = CekerekYenileme::olaganDurulma; });
        Yemek y;
        const auto yuklemeler = [&y] { return y.o.istekler("GET", "/v1/ogrenciler").size(); };
        const qsizetype once = yuklemeler();
        const int bugunOnce = y.bugunYuklemeleri();
        QWidget *alan = y.ekran->findChild<EkranIskeleti *>()->kaydirma()->viewport();
        for (int cekis = 1; cekis <= 2; ++cekis) {
            elleTekerCevir(alan, 8);
            QTRY_COMPARE(yuklemeler(), once + cekis);
            QTRY_COMPARE(y.bugunYuklemeleri(), bugunOnce + cekis);
            QTRY_VERIFY(!y.ekran->yukleniyor());
            // The wheel rests: the next turn is a pull of its own.
            QTest::qWait(int(CekerekYenileme::durulma.count()) + 60);
            QCOMPARE(yuklemeler(), once + cekis);
        }
        QCOMPARE(y.ekran->ozet()->sayi(), QStringLiteral("2 / 8"));
    }

    void numaraIleArama()
    {
        Yemek y;
        y.yaz(QStringLiteral("122"));
        // 122 also begins 1220: nobody is chosen, the exact one leads.
        QVERIFY(!y.ekran->secili());
        QCOMPARE(y.sonucNumaralari(), (QStringList{"122", "1220"}));
        QCOMPARE(y.ekran->sonucListesi()->model()->rowCount(), 2);
        y.yaz(QStringLiteral("0"));
        QCOMPARE(y.ekran->secili()->id, QStringLiteral("o-22"));
        QCOMPARE(y.ekran->adAlani()->text(), QStringLiteral("1220 - SELİN ERDEM"));
        QCOMPARE(y.ekran->durumCipi(), QStringLiteral("YEMEDİ"));
        QVERIFY(y.ekran->sonuclar().isEmpty());

        y.ekran->tuslar()->yaz(QString());
        QVERIFY(!y.ekran->secili());
        y.yaz(QStringLiteral("999"));
        QCOMPARE(y.ekran->aramaUyarisi(), QStringLiteral("Yemekhane listesinde 999 numaralı öğrenci yok."));
        // The keypad stops at twelve digits.
        y.yaz(QStringLiteral("1234567890123"));
        QCOMPARE(y.ekran->numaraAlani()->text().size(), 12);
    }

    // Typed on the keyboard, the number stops at the keypad's twelve digits,
    // and the search card keeps its width whatever is typed.
    void numaraOnIkiRakamdaKalir()
    {
        Yemek y;
        auto *kart = qobject_cast<Kart *>(y.ekran->tuslar()->parentWidget());
        QVERIFY(kart);
        const int genislik = kart->width();
        y.ekran->numaraAlani()->setFocus();
        QTest::keyClicks(y.ekran->numaraAlani(), QStringLiteral("1234567890").repeated(12));
        QCOMPARE(y.ekran->numaraAlani()->text(), QStringLiteral("123456789012"));
        QCOMPARE(y.ekran->aramaUyarisi(), QStringLiteral("Yemekhane listesinde 123456789012 numaralı öğrenci yok."));
        QApplication::processEvents();
        QCOMPARE(kart->width(), genislik);
    }

    // In the signed-in shell, the keyboard is the number's: once the guided
    // tour is closed, and when the section is chosen again after another
    // one. The next number typed goes in.
    void klavyeNumarayaDoner()
    {
        YonlendirmeAlani::baslamaBeklemesi = 0ms;
        YonlendirmeAlani::kaydirmaSuresi = 0ms;
        EkranOrtami o;
        Yonlendirme::yenidenGoster();
        o.sunucu.veri()["okul"]["moduller"] = o.sunucu.veri()["ana_sayfa"]["modul_setleri"]["tam"];
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        MasaustuKabuk kabuk;
        kabuk.resize(1360, 860);
        kabuk.show();
        kabuk.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&kabuk));
        const auto bolumSec = [&kabuk](const QString &anahtar) {
            for (KenarOgesi *oge : kabuk.kenarCubugu()->ogeler()) {
                if (oge->anahtar() == anahtar)
                    elleTikla(oge, oge->rect().center());
            }
        };
        bolumSec(QStringLiteral("yemekhane"));
        YemekEkrani *ekran = nullptr;
        QTRY_VERIFY((ekran = kabuk.yigin(QStringLiteral("yemekhane"))
                                 ? qobject_cast<YemekEkrani *>(kabuk.yigin(QStringLiteral("yemekhane"))->ilkEkran())
                                 : nullptr));
        YonlendirmeAlani *tur = ekran->yonlendirme();
        for (int i = 0; i < 3; ++i) {
            QTRY_VERIFY(tur->balon() && tur->balon()->isVisible() && tur->sira() == i);
            QAbstractButton *dugme = i < 2 ? static_cast<QAbstractButton *>(tur->balon()->ileriDugmesi())
                                           : tur->balon()->kapatDugmesi();
            elleTikla(dugme, dugme->rect().center());
        }
        QTRY_VERIFY(!tur->balon() || !tur->balon()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), ekran->numaraAlani());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QCOMPARE(ekran->numaraAlani()->text(), QStringLiteral("1"));

        bolumSec(QStringLiteral("ana"));
        QTRY_COMPARE(kabuk.seciliAnahtar(), QStringLiteral("ana"));
        bolumSec(QStringLiteral("yemekhane"));
        QTRY_COMPARE(kabuk.seciliAnahtar(), QStringLiteral("yemekhane"));
        QTRY_COMPARE(QApplication::focusWidget(), ekran->numaraAlani());
    }

    void adIleArama_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QStringList>("numaralar");
        QTest::newRow("türkçesiz küçük harf") << "ayse yil" << QStringList{"101"};
        QTest::newRow("numara başı") << "12" << QStringList{"122", "1220"};
        QTest::newRow("soyadı") << "doğan" << QStringList{"164"};
    }
    void adIleArama()
    {
        QFETCH(QString, ad);
        QFETCH(QStringList, numaralar);
        Yemek y;
        y.yaz(QStringLiteral("10"));
        y.ekran->adAlani()->setText(ad);
        y.ekran->adAra(ad);
        QCOMPARE(y.ekran->numaraAlani()->text(), QString());
        QCOMPARE(y.sonucNumaralari(), numaralar);
        y.ekran->sonucListesi()->clicked(y.ekran->sonucListesi()->model()->index(0, 0));
        QCOMPARE(y.ekran->secili()->numara, numaralar.first());
        QCOMPARE(y.ekran->numaraAlani()->text(), numaralar.first());
    }

    // The quiet reload of today's figures comes while the user walks the
    // matches: the line they are on stays current.
    void yenilemeSecilenSatiriKorur()
    {
        Yemek y;
        y.yaz(QStringLiteral("12"));
        QCOMPARE(y.sonucNumaralari(), (QStringList{"122", "1220"}));
        QListView *liste = y.ekran->sonucListesi();
        liste->setCurrentIndex(liste->model()->index(1, 0));
        const int yuklemeler = y.bugunYuklemeleri();
        y.ekran->bugunuYenile();
        QTRY_COMPARE(y.bugunYuklemeleri(), yuklemeler + 1);
        QTest::qWait(50);
        QCOMPARE(liste->currentIndex().row(), 1);
        QCOMPARE(y.ekran->numaraAlani()->text(), QStringLiteral("12"));
    }


    // A student picked opens the panel with the buttons: nothing on the
    // page is lower than it can be drawn when control returns, as a busy
    // machine may paint or measure it before the event loop turns again.
    void ayniTurdaYerlesir()
    {
        Yemek y;
        y.ekran->resize(700, 420);
        QTest::qWait(20);
        y.yaz(QStringLiteral("164"));
        QVERIFY(y.ekran->secili());
        const QStringList sorunlar = sikisma::denetle(y.ekran, QStringLiteral("yemek"));
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
    }

    void adBulunamaz()
    {
        Yemek y;
        y.ekran->adAlani()->setText(QStringLiteral("xyz"));
        y.ekran->adAra(QStringLiteral("xyz"));
        QCOMPARE(y.ekran->aramaUyarisi(), QStringLiteral("Yemekhane listesinde bu adla öğrenci bulunamadı."));
    }

    void yediIsaretlenir()
    {
        Yemek y;
        const auto onaylar = y.o.istekler("GET", "/v1/yoklama-onayi").size();
        y.yaz(QStringLiteral("164"));
        QCOMPARE(y.ekran->secili()->id, QStringLiteral("o-10"));
        y.ekran->yediDugmesi()->click();
        // Nothing changes before the server has the mark.
        QVERIFY(y.ekran->isaretleniyor());
        QVERIFY(!y.ekran->yediDugmesi()->isEnabled());
        QCOMPARE(y.ekran->durumCipi(), QStringLiteral("YEMEDİ"));
        QTRY_COMPARE(sonBildirim(y.ekran), QStringLiteral("İSMAİL DOĞAN: YEMEK YEDİ olarak işaretlendi."));
        QCOMPARE(y.o.govde(y.o.istekler("PUT", "/v1/yemek/yoklama").front()).dump(),
                 std::string(R"({"ogrenci_id":"o-10","yedi":true})"));
        QCOMPARE(y.ekran->durumCipi(), QStringLiteral("YEDİ"));
        QCOMPARE(y.ekran->yediDugmesi()->text(), QStringLiteral("YEDİ (KAYITLI)"));
        QCOMPARE(y.ekran->ozet()->sayi(), QStringLiteral("3 / 8"));
        QVERIFY(y.ekran->secili());
        QCOMPARE(y.ekran->numaraAlani()->selectedText(), QStringLiteral("164"));
        QTRY_COMPARE(y.o.istekler("GET", "/v1/yoklama-onayi").size(), onaylar + 1);
        // The load, the read that checks the mark before its write, and the
        // reload after it.
        QTRY_COMPARE(y.bugunYuklemeleri(), 3);
        QTRY_COMPARE(y.ekran->sonKaydedilenler().size(), 3);
        // The next digit starts a new number.
        y.ekran->tuslar()->bas(QLatin1Char('1'));
        QCOMPARE(y.ekran->numaraAlani()->text(), QStringLiteral("1"));
        QVERIFY(!y.ekran->secili());

        // The present state pressed again is sent again; then "YEMEDİ".
        y.yaz(QStringLiteral("43"));
        QCOMPARE(y.ekran->secili()->id, QStringLiteral("o-7"));
        y.ekran->yemediDugmesi()->click();
        QTRY_COMPARE(sonBildirim(y.ekran), QStringLiteral("FATMA NUR ÖZTÜRK: YEMEDİ olarak işaretlendi."));
        QCOMPARE(y.o.govde(y.o.istekler("PUT", "/v1/yemek/yoklama").last()).dump(),
                 std::string(R"({"ogrenci_id":"o-7","yedi":false})"));
        QCOMPARE(y.ekran->ozet()->sayi(), QStringLiteral("2 / 8"));
    }

    // Worked with the keyboard (or a card reader): after a mark by mouse,
    // successful or not, the number field has the keyboard again, so the
    // next number typed goes in.
    void isaretSonrasiKlavyeNumarada_data()
    {
        QTest::addColumn<bool>("yedi");
        QTest::addColumn<bool>("hata");
        QTest::newRow("YEDİ") << true << false;
        QTest::newRow("YEMEDİ") << false << false;
        QTest::newRow("hata") << true << true;
    }

    void isaretSonrasiKlavyeNumarada()
    {
        QFETCH(bool, yedi);
        QFETCH(bool, hata);
        Yemek y([hata](SahteSunucu &s) {
            if (hata)
                s.oncele("PUT", "/v1/yemek/yoklama", [](const SahteSunucu::Istek &, SahteSunucu &) {
                    return SahteSunucu::Yanit::hata(409, QStringLiteral("x"), QStringLiteral("Liste kapalı."));
                });
        });
        QWidget *pencere = y.ekran->window();
        pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        y.ekran->numaraAlani()->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("164"));
        QCOMPARE(y.ekran->secili()->id, QStringLiteral("o-10"));
        QPushButton *dugme = yedi ? y.ekran->yediDugmesi() : y.ekran->yemediDugmesi();
        yemekteTikla(dugme);
        QTRY_VERIFY(!sonBildirim(y.ekran).isEmpty());
        QTRY_VERIFY(!y.ekran->isaretleniyor());
        QCOMPARE(QApplication::focusWidget(), y.ekran->numaraAlani());
        if (hata)
            return;
        // The marked number is selected: the next one replaces it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("143"));
        QCOMPARE(y.ekran->secili()->id, QStringLiteral("o-7"));
    }

    // A number that begins a longer one chooses nobody, and its "YEDİ" or
    // "YEMEDİ" is refused; the next number, typed or on the keypad,
    // replaces it and chooses its student, as after a saved mark.
    void reddedilenIsarettenSonrakiNumara_data()
    {
        QTest::addColumn<bool>("klavye");
        QTest::addColumn<bool>("yedi");
        QTest::newRow("klavye, YEDİ") << true << true;
        QTest::newRow("rakam tuşları, YEDİ") << false << true;
        QTest::newRow("rakam tuşları, YEMEDİ") << false << false;
    }

    void reddedilenIsarettenSonrakiNumara()
    {
        QFETCH(bool, klavye);
        QFETCH(bool, yedi);
        elleBasmaKur();
        const auto geriKoy = qScopeGuard(&elleBasmaBitti);
        Yemek y;
        QWidget *pencere = y.ekran->window();
        pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        const GorulenBildirimler bildirimler(pencere);
        y.ekran->numaraAlani()->setFocus();
        const auto yaz = [&](const QString &rakamlar) {
            if (klavye)
                QTest::keyClicks(QApplication::focusWidget(), rakamlar);
            else
                elleYaz(y.ekran->tuslar(), rakamlar, 120);
        };
        yaz(QStringLiteral("122"));
        QVERIFY(!y.ekran->secili());
        yemekteTikla(yedi ? y.ekran->yediDugmesi() : y.ekran->yemediDugmesi());
        QTRY_COMPARE(bildirimler.son(), QStringLiteral("Önce bir öğrenci seçin."));
        QCOMPARE(QApplication::focusWidget(), y.ekran->numaraAlani());
        yaz(QStringLiteral("143"));
        QCOMPARE(y.ekran->numaraAlani()->text(), QStringLiteral("143"));
        QVERIFY(y.ekran->secili());
        QCOMPARE(y.ekran->secili()->id, QStringLiteral("o-7"));
        QVERIFY(y.o.istekler("PUT", "/v1/yemek/yoklama").isEmpty());
    }

    // Worked at speed against a slow server: the next number is typed while
    // "YEDİ" of the previous one is still being saved. Every digit lands in
    // the number field and replaces the saved number; the answer leaves what
    // was typed since alone, so the next mark goes to the student typed.
    void kayitSurerkenYazilanNumara_data()
    {
        QTest::addColumn<bool>("klavye");
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("sonra");
        QTest::newRow("klavye, hepsi beklerken") << true << "143" << "";
        QTest::newRow("klavye, ilk rakam beklerken") << true << "1" << "43";
        QTest::newRow("rakam tuşları, ilk rakam beklerken") << false << "1" << "43";
    }

    void kayitSurerkenYazilanNumara()
    {
        QFETCH(bool, klavye);
        QFETCH(QString, once);
        QFETCH(QString, sonra);
        Yemek y;
        QWidget *pencere = y.ekran->window();
        pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        const auto yaz = [&](const QString &rakamlar) {
            if (klavye)
                QTest::keyClicks(QApplication::focusWidget(), rakamlar);
            else
                y.yaz(rakamlar);
        };
        y.ekran->numaraAlani()->setFocus();
        yaz(QStringLiteral("164"));
        QCOMPARE(y.ekran->secili()->id, QStringLiteral("o-10"));
        // The line holds the mark's answer until the next digits are in.
        y.o.sunucu.yanitlariTut();
        yemekteTikla(y.ekran->yediDugmesi());
        QTRY_COMPARE(y.o.sunucu.tutulanYanitlar(), 1);
        QVERIFY(y.ekran->isaretleniyor());
        yaz(once);
        QCOMPARE(y.ekran->numaraAlani()->text(), once);
        y.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!y.ekran->isaretleniyor());
        QCOMPARE(sonBildirim(y.ekran), QStringLiteral("İSMAİL DOĞAN: YEMEK YEDİ olarak işaretlendi."));
        yaz(sonra);
        QCOMPARE(y.ekran->numaraAlani()->text(), QStringLiteral("143"));
        QCOMPARE(y.ekran->secili()->id, QStringLiteral("o-7"));
        yemekteTikla(y.ekran->yediDugmesi());
        QTRY_VERIFY(!y.ekran->isaretleniyor());
        QStringList yazilan;
        for (const SahteSunucu::Kayit &k : y.o.istekler("PUT", "/v1/yemek/yoklama"))
            yazilan.append(QString::fromStdString(y.o.govde(k).dump()));
        QCOMPARE(yazilan, (QStringList{R"({"ogrenci_id":"o-10","yedi":true})", R"({"ogrenci_id":"o-7","yedi":true})"}));
        QCOMPARE(QApplication::focusWidget(), y.ekran->numaraAlani());
    }

    // A match picked with the mouse: the keyboard is back in the number
    // field, and the next number typed there searches.
    void listedenSecinceKlavyeNumarada()
    {
        Yemek y;
        QWidget *pencere = y.ekran->window();
        pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        y.ekran->adAlani()->setFocus();
        QTest::keyClicks(y.ekran->adAlani(), QStringLiteral("dogan"));
        QListView *liste = y.ekran->sonucListesi();
        QCOMPARE(liste->model()->rowCount(), 1);
        yemekteTikla(liste->viewport(), liste->visualRect(liste->model()->index(0, 0)).center());
        QCOMPARE(y.ekran->secili()->id, QStringLiteral("o-10"));
        QCOMPARE(QApplication::focusWidget(), y.ekran->numaraAlani());
        y.ekran->numaraAlani()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("143"));
        QCOMPARE(y.ekran->secili()->id, QStringLiteral("o-7"));
    }

    // Both state buttons read on their own fill, filled or outlined, in
    // either theme and after a switch with the student on screen; so do the
    // marks on their way, in the heading and on the student.
    void durumDugmeleriOkunur_data()
    {
        QTest::addColumn<QString>("numara");
        QTest::addColumn<bool>("yolda");
        QTest::newRow("yemedi") << "164" << false;
        QTest::newRow("yedi") << "143" << false;
        QTest::newRow("yolda") << "164" << true;
    }

    void durumDugmeleriOkunur()
    {
        QFETCH(QString, numara);
        QFETCH(bool, yolda);
        Yemek y;
        y.yaz(numara);
        QVERIFY(y.ekran->secili());
        if (yolda) {
            y.o.sunucu.yanitlariTut();
            y.ekran->yediDugmesi()->click();
            QTRY_VERIFY(y.ekran->findChild<QWidget *>(QStringLiteral("yolda_cipi")));
        }
        const QString ad = numara + (yolda ? QStringLiteral("_yolda") : QString());
        for (const bool koyu : {false, true, false}) {
            AppTheme::uygula(koyu);
            QCoreApplication::processEvents();
            karsitlik::kaydet(y.ekran, QStringLiteral("yemek_%1_%2").arg(ad, koyu ? "gece" : "gunduz"));
            const QStringList sorunlar = karsitlik::denetle(y.ekran, ad);
            QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
        }
        y.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!y.ekran->isaretleniyor());
    }

    void isaretHatasi_data()
    {
        QTest::addColumn<bool>("kes");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("ret") << false << "Kaydedilemedi: Liste kapalı.";
        QTest::newRow("kopuk") << true
                               << "Kaydedilemedi: Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.";
    }
    void isaretHatasi()
    {
        QFETCH(bool, kes);
        QFETCH(QString, mesaj);
        Yemek y;
        y.o.sunucu.oncele("PUT", "/v1/yemek/yoklama", [kes](const SahteSunucu::Istek &, SahteSunucu &) {
            SahteSunucu::Yanit c = SahteSunucu::Yanit::hata(409, QStringLiteral("x"), QStringLiteral("Liste kapalı."));
            c.kes = kes;
            return c;
        });
        y.yaz(QStringLiteral("101"));
        y.ekran->yemediDugmesi()->click();
        QTRY_COMPARE(sonBildirim(y.ekran), mesaj);
        QTRY_VERIFY(!y.ekran->isaretleniyor());
        QCOMPARE(y.ekran->durumCipi(), QStringLiteral("YEDİ"));
        QCOMPARE(y.ekran->ozet()->sayi(), QStringLiteral("2 / 8"));
        QCOMPARE(y.ekran->isaretSayaci(), 0);
        // The load, the read that checks the mark, and the reload.
        QTRY_COMPARE(y.bugunYuklemeleri(), 3);
    }

    void zamanlayiciGizliykenDeYeniler()
    {
        YemekEkrani::yenilemeAraligi = 40ms;
        Yemek y;
        y.ekran->hide();
        QTRY_VERIFY(y.bugunYuklemeleri() >= 3);
        // Only today's figures: the student list is not asked again.
        QCOMPARE(y.o.istekler("GET", "/v1/ogrenciler").size(), 1);
    }

    // Today's figures asked before a mark and answered with it, whether
    // before the mark's own answer or after it, are older than the screen:
    // dropped; the figures asked after the mark apply.
    void eskiBugunCevabiDusurulur()
    {
        Yemek y;
        SurenIstekler suren;
        int cagri = 0;
        y.o.sunucu.oncele("GET", "/v1/yemek/bugun", [&cagri](const SahteSunucu::Istek &, SahteSunucu &) {
            const bool eski = cagri++ == 0;
            return SahteSunucu::Yanit::json(Json{{"bugun", "2025-03-07"}, {"liste_sayisi", eski ? 99 : 8},
                                                 {"yiyenler", Json::array()}, {"son", Json::array()}});
        });
        y.yaz(QStringLiteral("101"));
        y.o.sunucu.yanitlariTut();
        y.ekran->bugunuYenile();
        y.ekran->yemediDugmesi()->click();
        QVERIFY(y.ekran->isaretleniyor());
        QTRY_COMPARE(y.o.sunucu.tutulanYanitlar(), 2);
        y.o.sunucu.yanitlariBirak();
        QTRY_COMPARE(cagri, 2);
        QTRY_COMPARE(suren.sayi(), 0);
        QCOMPARE(y.ekran->bugun().listeSayisi, 8);
    }

    void bosListe()
    {
        Yemek y([](SahteSunucu &s) {
            for (Json &og : sahte::ogrenciler(s))
                og["yemekhane"] = false;
        });
        QCOMPARE(y.ekran->aramaUyarisi(),
                 QStringLiteral("Yemekhane listesi boş; aranacak öğrenci yok. Yönetici, Yönetim & Ayarlar > Öğrenci & Excel "
                                "bölümünden yemekhane listesini yüklemeli."));
        y.yaz(QStringLiteral("5"));
        QVERIFY(y.ekran->aramaUyarisi().startsWith(QStringLiteral("Yemekhane listesi boş")));
        QCOMPARE(y.ekran->ozet()->yuzde(), QStringLiteral("%0 tamamlandı"));
        QCOMPARE(y.ekran->ozet()->bekleyen(), QStringLiteral("0"));
    }

    void yuklemeHatasi()
    {
        Yemek y([](SahteSunucu &s) {
            s.oncele("GET", "/v1/yemek/bugun", [](const SahteSunucu::Istek &, SahteSunucu &) {
                return SahteSunucu::Yanit::json(Json{{"bugun", "2025-03-07"}, {"liste_sayisi", "8"}, {"yiyenler", Json::array()},
                                                     {"son", Json::array()}});
            });
        });
        QCOMPARE(y.ekran->hataMetni(), std::optional<QString>("Beklenmeyen bir hata oluştu."));
        QVERIFY(y.ekran->findChild<QPushButton *>(QStringLiteral("tekrar"))->isVisible());
        // A quiet reload that fails is silent and keeps what is shown.
        y.o.sunucu.oncele("GET", "/v1/ogrenciler", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(500, QStringLiteral("x"), QStringLiteral("Sunucu hatası."));
        });
        y.ekran->tazele();
        QTRY_COMPARE(y.o.istekler("GET", "/v1/ogrenciler").size(), 2);
        QTest::qWait(50);
        QCOMPARE(y.ekran->hataMetni(), std::optional<QString>("Beklenmeyen bir hata oluştu."));
        QCOMPARE(y.bugunYuklemeleri(), 1);
    }

    void temizlenir()
    {
        Yemek y;
        y.yaz(QStringLiteral("101"));
        QVERIFY(y.ekran->secili());
        y.ekran->findChild<QPushButton *>(QStringLiteral("yeni_sorgu"))->click();
        QVERIFY(!y.ekran->secili());
        QCOMPARE(y.ekran->numaraAlani()->text(), QString());
        QCOMPARE(y.ekran->adAlani()->text(), QString());
    }
};

KAVROLA_TEST(TstYemekEkrani)
#include "tst_yemek_ekrani.moc"
