#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "ekranlar/mesem/mesem_ekrani.h"
#include "ekranlar/mesem/mesem_karar_ekrani.h"
#include "ekranlar/mesem/mesem_ortak.h"
#include "ekranlar/mesem/mesem_yoklama_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_mesem.h"

#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using Json = SahteSunucu::Json;

namespace {

struct MesemEkraniOrtami
{
    MesemOrtami o;
    MesemEkrani *ekran;
    MesemGunSekmesi *sekme;

    explicit MesemEkraniOrtami(std::function<void(SahteSunucu &)> hazirla = {})
        : o(std::move(hazirla))
    {
        o.pencere->resize(1100, 860);
        ekran = o.ac(new MesemEkrani);
        sekme = ekran->sekme<MesemGunSekmesi>(0);
        (void)QTest::qWaitFor([this] { return sekme->gunu() || sekme->hata(); }, 5000);
    }

    void gunSec(const char *g)
    {
        sekme->gunDegis(gun(g));
        (void)QTest::qWaitFor([this] { return sekme->gunu() || sekme->hata(); }, 5000);
    }

    // A teacher took the lesson's attendance on 6 May, nobody absent.
    void dersAlindi(const MesemDersi &ders)
    {
        for (const MesemDersSinifi &c : ders.siniflar) {
            Json y = c.sinif.toJson();
            y["tarih"] = "2024-05-06";
            y["saat"] = ders.saat;
            y["kaydeden"] = "Ayşe Demir";
            y["zaman"] = "2024-05-06T09:00:00Z";
            y["yoklar"] = Json::array();
            o.sunucu.veri()["mesem"]["yoklamalar"].push_back(y);
        }
    }

    int gunIstegi() const { return int(o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/mesem/gun")).size()); }
};

} // namespace

class TstMesemEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        elleBasmaKur();
    }

    void cleanup()
    {
        elleBasmaBitti();
    }

    void bolumVeSekmeler()
    {
        MesemEkraniOrtami e;
        const Bolum *mesem = nullptr;
        for (const Bolum &b : masaustu_kabuk::bolumler()) {
            if (b.anahtar == QLatin1String("mesem"))
                mesem = &b;
        }
        QVERIFY(mesem);
        std::unique_ptr<QWidget> ilk(mesem->ilkEkran());
        QVERIFY(qobject_cast<MesemEkrani *>(ilk.get()));

        QTabBar *t = e.ekran->sekmeler();
        QStringList adlar;
        for (int i = 0; i < t->count(); ++i)
            adlar.append(t->tabText(i));
        QCOMPARE(adlar, (QStringList{"Günün dersleri", "Yoklama onaylama", "Program", "Dersler", "Sınıflar"}));
        QCOMPARE(t->currentIndex(), 0);
        QVERIFY(e.ekran->findChild<UstBaslik *>()->findChild<QLabel *>(QStringLiteral("baslik"))->text()
                == QStringLiteral("MESEM Yoklama"));
        const QList<YonlendirmeAdimi> adimlar = e.ekran->adimlar();
        QCOMPARE(adimlar.size(), 1);
        QCOMPARE(adimlar.front().baslik, QStringLiteral("MESEM yoklaması"));
        QCOMPARE(adimlar.front().hedef->baglam(), static_cast<QWidget *>(t));
        QCOMPARE(e.ekran->yonlendirme()->kimlik(), QStringLiteral("mesem_idareci"));

        // A tab keeps its state while another is shown.
        e.gunSec("2024-05-03");
        t->setCurrentIndex(1);
        QTRY_VERIFY(e.ekran->sekme<MesemKararSekmesi>(1)->ozetler());
        t->setCurrentIndex(0);
        QCOMPARE(e.sekme->gun(), gun("2024-05-03"));

        QVERIFY(t->expanding());
        e.o.pencere->resize(600, 800);
        QTRY_VERIFY(!t->expanding());
        QVERIFY(t->usesScrollButtons());
    }

    void gununDersleri()
    {
        MesemEkraniOrtami e;
        QCOMPARE(e.sekme->metinler().front(), QStringLiteral("7 ders, yoklaması bekleyen 4"));
        QCOMPARE(e.sekme->kartlar().size(), 7);
        DersKarti *ilk = e.sekme->kartlar().front();
        QCOMPARE(ilk->durumMetni(), QStringLiteral("Alındı · 1 yok"));
        QCOMPARE(ilk->findChild<QLabel *>(QStringLiteral("siniflar"))->text(),
                 QStringLiteral("10-A (MESEM Merkezi) · Elektrik · 2 öğrenci"));
        QCOMPARE(e.sekme->kartlar()[3]->durumMetni(), QStringLiteral("Kısmen alındı"));
        QVERIFY(!e.sekme->findChild<QLabel *>(QStringLiteral("gecmis_notu")));
        // The filter hides the taken lessons; the count stays.
        QVERIFY(e.sekme->suzgec());
        e.sekme->suzgec()->click();
        QCOMPARE(e.sekme->kartlar().size(), 4);
        QCOMPARE(e.sekme->metinler().front(), QStringLiteral("7 ders, yoklaması bekleyen 4"));
        // It keeps its state on another day with pending lessons.
        e.gunSec("2024-04-30");
        QVERIFY(e.sekme->yalnizBekleyen());
        QVERIFY(e.sekme->findChild<QLabel *>(QStringLiteral("gecmis_notu")));
    }

    void suzgecHepsiAlinincaKapanir()
    {
        MesemEkraniOrtami e([](SahteSunucu &s) {
            s.veri()["mesem"]["yoklamalar"].push_back(Json::parse(R"({"tarih": "2024-04-30", "saat": 1,
                "birim": "MESEM Merkezi", "sinif": "10-A", "kaydeden": "Mehmet Kaya", "zaman": "2024-04-30T06:00:00Z",
                "yoklar": []})"));
        });
        e.sekme->setYalnizBekleyen(true);
        e.gunSec("2024-04-30");
        QCOMPARE(e.sekme->metinler().front(), QStringLiteral("1 ders, hepsinin yoklaması alındı"));
        // Nothing pending: the chip is gone, so the filter may hide nothing.
        QVERIFY(!e.sekme->suzgec());
        QVERIFY(!e.sekme->yalnizBekleyen());
        QCOMPARE(e.sekme->kartlar().size(), 1);
    }

    void gunUyarilari_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<bool>("programsiz");
        QTest::addColumn<QString>("uyari");
        QTest::addColumn<int>("kart");
        QTest::newRow("tatil") << "2024-05-01" << false << "Tatil: Emek ve Dayanışma Günü. Bu gün MESEM dersi listelenmez." << 0;
        QTest::newRow("cumartesi") << "2024-05-04" << false << "Cumartesi okulun MESEM günlerinden değil." << 0;
        QTest::newRow("programsız") << "2024-05-06" << true
                                    << "Bu gün için programda MESEM dersi yok. Programı Program sekmesinden girin." << 0;
    }
    void gunUyarilari()
    {
        QFETCH(QString, tarih);
        QFETCH(bool, programsiz);
        QFETCH(QString, uyari);
        MesemEkraniOrtami e([programsiz](SahteSunucu &s) {
            if (programsiz)
                s.veri()["mesem"]["program"] = Json::array();
        });
        e.gunSec(tarih.toLatin1().constData());
        QCOMPARE(e.sekme->metinler(), QStringList{uyari});
        QTEST(int(e.sekme->kartlar().size()), "kart");
    }

    void tarihCubugu()
    {
        MesemEkraniOrtami e;
        MesemTarihCubugu *c = e.sekme->tarihCubugu();
        QCOMPARE(c->tarihDugmesi()->text(), QStringLiteral("06.05.2024 Pazartesi (bugün)"));
        QVERIFY(!c->sonrakiDugmesi()->isEnabled());
        QVERIFY(c->bugunDugmesi()->isHidden());
        const auto yerler = [c] {
            return QList<QPoint>{c->oncekiDugmesi()->mapTo(c->window(), QPoint()),
                                 c->sonrakiDugmesi()->mapTo(c->window(), QPoint())};
        };
        QTest::qWait(20);
        const QList<QPoint> oklar = yerler();
        c->oncekiDugmesi()->click();
        QTRY_COMPARE(e.sekme->gun(), gun("2024-05-05"));
        QTRY_VERIFY(e.sekme->gunu());
        QCOMPARE(c->tarihDugmesi()->text(), QStringLiteral("05.05.2024 Pazar"));
        QVERIFY(c->sonrakiDugmesi()->isEnabled());
        QVERIFY(!c->bugunDugmesi()->isHidden());
        // "Bugün" came without moving the arrows.
        QTest::qWait(20);
        QCOMPARE(yerler(), oklar);
        // No day after today is asked for.
        const int once = e.gunIstegi();
        e.sekme->gunDegis(gun("2024-05-07"));
        QTest::qWait(50);
        QCOMPARE(e.gunIstegi(), once);
        QCOMPARE(e.sekme->gun(), gun("2024-05-05"));
        c->bugunDugmesi()->click();
        QTRY_COMPARE(e.sekme->gun(), gun("2024-05-06"));
    }

    void oklarHerBasistaBirGun_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::addColumn<int>("gecikmeMs");
        QTest::addColumn<int>("kaydirma");
        QTest::newRow("80 ms") << 80 << 0 << 0;
        QTest::newRow("200 ms, geç cevap") << 200 << 300 << 0;
        QTest::newRow("biraz kaydırılmış") << 80 << 0 << 20;
    }

    // The arrows are keys pressed again and again: every press turns one
    // day, however quick, while the days load behind them; the day shown
    // ends where the presses say.
    void oklarHerBasistaBirGun()
    {
        QFETCH(int, araMs);
        QFETCH(int, gecikmeMs);
        QFETCH(int, kaydirma);
        // What the arrows stand on settles longer than a press follows
        // another, as a hand sees it.
        PencereDuzeni::yerlesmeSuresi = ElOlculeri::el(std::chrono::milliseconds(300));
        MesemEkraniOrtami e;
        // Lower than the day's lessons, as a school of real size has them:
        // the list scrolls, and the days between have none.
        e.o.pencere->resize(1360, 500);
        e.o.sunucu.veri()["gecikme_ms"] = elMs(gecikmeMs);
        QScrollBar *kaydirmaCubugu = e.sekme->findChild<MesemListesi *>()->verticalScrollBar();
        QTRY_VERIFY(kaydirmaCubugu->maximum() > kaydirma);
        kaydirmaCubugu->setValue(kaydirma);
        MesemTarihCubugu *c = e.sekme->tarihCubugu();
        elleBas(c->oncekiDugmesi(), c->oncekiDugmesi()->rect().center(), 4, araMs);
        QCOMPARE(e.sekme->gun(), gun("2024-05-02"));
        QTRY_VERIFY(e.sekme->gunu());
        QTest::qWait(elMs(gecikmeMs) + 50);
        QCOMPARE(e.sekme->gunu()->tarih, QStringLiteral("2024-05-02"));
        QCOMPARE(c->tarihDugmesi()->text(), QStringLiteral("02.05.2024 Perşembe"));
        elleBas(c->sonrakiDugmesi(), c->sonrakiDugmesi()->rect().center(), 4, araMs);
        QCOMPARE(e.sekme->gun(), gun("2024-05-06"));
        QTRY_VERIFY(e.sekme->gunu());
        QTest::qWait(elMs(gecikmeMs) + 50);
        QCOMPARE(e.sekme->gunu()->tarih, QStringLiteral("2024-05-06"));
    }

    // A quiet refresh that answers late with the same day leaves the cards
    // where they stand: the lesson under the pointer opens on the press
    // that comes right after it.
    void gecYenilemeKartlariYerindeBirakir()
    {
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        MesemEkraniOrtami e;
        e.o.sunucu.veri()["gecikme_ms"] = 300;
        DersKarti *kart = e.sekme->kartlar()[1];
        const QPoint yer = kart->rect().center();
        yerlesmesiniBekle(kart, yer);
        QWidget *pencere = kart->window();
        const QPoint penceredeYer = kart->mapTo(pencere, yer);
        const int once = e.gunIstegi();
        e.sekme->tazele();
        QTRY_COMPARE(e.gunIstegi(), once + 1);
        QTest::qWait(350);
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, penceredeYer);
        QVERIFY(e.o.sayfayiBekle<MesemYoklamaEkrani>());
    }

    // A colleague moved the hour-4 lesson to the end of the day while the
    // pointer rested on lesson 5's card. Lesson 5 stays under the pointer
    // (the room of the lesson that left stays open above it), and the press
    // that follows opens lesson 5, the one the user looked at.
    void yenilemeDinlenenDersiTutar()
    {
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        MesemEkraniOrtami e;
        // Every card in view: the page has nothing to scroll.
        e.o.pencere->resize(1100, 1400);
        QTRY_COMPARE(e.sekme->findChild<MesemListesi *>()->verticalScrollBar()->maximum(), 0);
        const auto saatinKarti = [&e](int saat) -> DersKarti * {
            for (DersKarti *k : e.sekme->kartlar()) {
                if (k->ders().saat == saat)
                    return k;
            }
            return nullptr;
        };
        DersKarti *kart = saatinKarti(5);
        QVERIFY(kart);
        // On the card itself, beside its hour badge.
        const QPoint yer(6, kart->height() / 2);
        yerlesmesiniBekle(kart, yer);
        QWidget *pencere = kart->window();
        const QPoint penceredeYer = kart->mapTo(pencere, yer);
        const QRect alan(kart->mapTo(pencere, QPoint()), kart->size());
        const ElSaati saat;
        saat.simdi();
        QTest::mouseMove(pencere->windowHandle(), penceredeYer);
        // The pointer rests on the card before the colleague's change comes.
        QTest::qWait(int(PencereDuzeni::dinlenmeSuresi().count()) + 150);
        const QStringList once = e.sekme->metinler();
        bool tasindi = false;
        for (Json &d : e.o.sunucu.veri()["mesem"]["program"]) {
            if (d["gun"] == 1 && d["saat"] == 4) {
                d["saat"] = 7;
                tasindi = true;
            }
        }
        QVERIFY(tasindi);
        QCoro::waitFor(e.sekme->tazele());
        QVERIFY(e.sekme->metinler() != once);
        DersKarti *dinlenen = saatinKarti(5);
        QVERIFY(dinlenen);
        QCOMPARE(QRect(dinlenen->mapTo(pencere, QPoint()), dinlenen->size()), alan);
        QTest::qWait(100);
        saat.simdi();
        QTest::mousePress(pencere->windowHandle(), Qt::LeftButton, {}, penceredeYer);
        saat.simdi();
        QTest::mouseRelease(pencere->windowHandle(), Qt::LeftButton, {}, penceredeYer);
        auto *sayfa = e.o.sayfayiBekle<MesemYoklamaEkrani>();
        QVERIFY(sayfa);
        QCOMPARE(sayfa->durum().saat(), 5);
    }

    // Only the pending lessons shown, the pointer rests on the second while
    // a refresh brings a change: the lesson above it taken (it leaves the
    // list) or one of the hidden, taken ones changed (every card is built
    // anew). A press 0.34 to 0.63 s after the refresh opens the lesson the
    // pointer rested on, and no other card looks hovered.
    void yenilemedenSonraDinlenenDersAcilir_data()
    {
        QTest::addColumn<bool>("usttekiAlindi");
        QTest::addColumn<int>("sonraMs");
        for (const bool ust : {true, false}) {
            for (const int ms : {340, 500, 630})
                QTest::addRow("%s, %d ms", ust ? "üstteki alındı" : "gizli ders değişti", ms) << ust << ms;
        }
    }
    void yenilemedenSonraDinlenenDersAcilir()
    {
        QFETCH(bool, usttekiAlindi);
        QFETCH(int, sonraMs);
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        MesemEkraniOrtami e;
        e.sekme->suzgec()->click();
        QTRY_COMPARE(e.sekme->kartlar().size(), 4);
        DersKarti *kart = e.sekme->kartlar()[1];
        const int saat = kart->ders().saat;
        const QPoint yer(kart->width() / 2, kart->height() / 2);
        yerlesmesiniBekle(kart, yer);
        QWidget *pencere = kart->window();
        const QPoint penceredeYer = kart->mapTo(pencere, yer);
        const ElSaati el;
        el.simdi();
        QTest::mouseMove(pencere->windowHandle(), penceredeYer - QPoint(20, 0));
        el.simdi();
        QTest::mouseMove(pencere->windowHandle(), penceredeYer);
        QTest::qWait(int(PencereDuzeni::dinlenmeSuresi().count()) + 150);
        if (usttekiAlindi)
            e.dersAlindi(e.sekme->kartlar()[0]->ders());
        else
            e.o.sunucu.veri()["mesem"]["yoklamalar"][0]["yoklar"] = Json::array();
        QCoro::waitFor(e.sekme->tazele());
        QElapsedTimer gecen;
        gecen.start();
        if (usttekiAlindi)
            QCOMPARE(e.sekme->kartlar().size(), 3);
        while (gecen.elapsed() < std::min(sonraMs, 300))
            QTest::qWait(5);
        PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(sonraMs - std::min<int>(sonraMs, int(gecen.elapsed()))));
        for (DersKarti *k : e.sekme->kartlar())
            QVERIFY2(!k->underMouse() || k->ders().saat == saat, qPrintable(QString::number(k->ders().saat)));
        el.simdi();
        QTest::lastMouseTimestamp += ulong(std::max<qint64>(0, sonraMs - gecen.elapsed()));
        QTest::mousePress(pencere->windowHandle(), Qt::LeftButton, {}, penceredeYer);
        QTest::mouseRelease(pencere->windowHandle(), Qt::LeftButton, {}, penceredeYer);
        auto *sayfa = e.o.sayfayiBekle<MesemYoklamaEkrani>();
        QVERIFY(sayfa);
        QCOMPARE(sayfa->durum().saat(), saat);
    }

    // A teacher takes a pending lesson on the phone: the next periodic
    // refresh shows it taken, also with only the pending shown.
    void aralikliYenilemeAlinaniGosterir()
    {
        MesemEkraniOrtami e;
        e.sekme->suzgec()->click();
        QTRY_COMPARE(e.sekme->kartlar().size(), 4);
        e.dersAlindi(e.sekme->kartlar()[0]->ders());
        Q_EMIT Tazeleme::sinyaller().aralikli();
        QTRY_COMPARE(e.sekme->kartlar().size(), 3);
        QCOMPARE(e.sekme->metinler().front(), QStringLiteral("7 ders, yoklaması bekleyen 3"));
    }

    void seciciIlkGundenOnce()
    {
        MesemEkraniOrtami e;
        e.gunSec("2024-01-01");
        e.sekme->tarihCubugu()->oncekiDugmesi()->click();
        QTRY_COMPARE(e.sekme->gun(), gun("2023-12-31"));
        e.sekme->tarihCubugu()->tarihSec();
        QDialog *p = pencereyiBekle(QStringLiteral("tarih_secici"));
        QVERIFY(p);
        auto *takvim = p->findChild<QCalendarWidget *>();
        QCOMPARE(takvim->selectedDate(), QDate(2024, 1, 1));
        QCOMPARE(takvim->minimumDate(), QDate(2024, 1, 1));
        QCOMPARE(takvim->maximumDate(), QDate(2024, 5, 6));
        tikla(p, QStringLiteral("vazgec"));
        QTest::qWait(50);
        QCOMPARE(e.sekme->gun(), gun("2023-12-31"));
        e.sekme->tarihCubugu()->tarihSec();
        p = pencereyiBekle(QStringLiteral("tarih_secici"));
        p->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2024, 3, 4));
        tikla(p, QStringLiteral("tamam"));
        QTRY_COMPARE(e.sekme->gun(), gun("2024-03-04"));
    }

    void sonYuklemeKazanir()
    {
        MesemEkraniOrtami e;
        e.sekme->gunDegis(gun("2024-05-03"));
        e.sekme->gunDegis(gun("2024-04-30"));
        QVERIFY(!e.sekme->gunu());
        QTRY_VERIFY(e.sekme->gunu());
        QTest::qWait(100);
        QCOMPARE(e.sekme->gunu()->tarih, QStringLiteral("2024-04-30"));
    }

    void hataKutusuSessizYuklemedenSonraKalir()
    {
        MesemEkraniOrtami e;
        hataVer(e.o.sunucu, QStringLiteral("GET /v1/mesem/gun"), QStringLiteral("Sunucu bakımda."));
        // A quiet failure while a day is shown changes nothing.
        QCoro::waitFor(e.sekme->yukle(true));
        QVERIFY(!e.sekme->hata());
        QCOMPARE(e.sekme->kartlar().size(), 7);
        QCoro::waitFor(e.sekme->yukle());
        QCOMPARE(e.sekme->hata(), QStringLiteral("Sunucu bakımda."));
        QVERIFY(e.sekme->findChild<BilgiKutusu *>(QStringLiteral("hata_kutusu")));
        QVERIFY(e.sekme->kartlar().isEmpty());
        // A later quiet success keeps the box; "Tekrar dene" clears it.
        hataVer(e.o.sunucu, QStringLiteral("GET /v1/mesem/gun"), QString());
        QCoro::waitFor(e.sekme->yukle(true));
        QCOMPARE(e.sekme->hata(), QStringLiteral("Sunucu bakımda."));
        QVERIFY(e.sekme->kartlar().isEmpty());
        tikla(e.sekme, QStringLiteral("tekrar"));
        QTRY_COMPARE(e.sekme->kartlar().size(), 7);
        QVERIFY(!e.sekme->hata());
    }


    // The day's list scrolled down keeps its place when it is built again
    // (the filter's redraw, a quiet reload), and the page has its whole
    // height as soon as the build returns: the lessons are not laid out,
    // painted or measured a turn late.
    void yenidenKuruluncaYeriKalir()
    {
        MesemEkraniOrtami e;
        e.o.pencere->resize(1100, 420);
        auto *liste = e.sekme->findChild<MesemListesi *>();
        QScrollBar *cubuk = liste->verticalScrollBar();
        QTRY_VERIFY(cubuk->maximum() > 200);
        cubuk->setValue(cubuk->maximum());
        const int konum = cubuk->value();
        e.sekme->setYalnizBekleyen(false);
        const QWidget *sayfa = liste->widget();
        QVERIFY(e.sekme->kartlar().back()->isVisible());
        QVERIFY2(sayfa->height() >= sayfa->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("%1 < %2").arg(sayfa->height()).arg(sayfa->minimumSizeHint().height())));
        QCOMPARE(cubuk->value(), konum);
        QCoro::waitFor(e.sekme->tazele());
        QTest::qWait(20);
        QCOMPARE(cubuk->value(), konum);
    }

    void listeYerindeKurulur_data()
    {
        QTest::addColumn<bool>("yeniIcerik");
        QTest::newRow("sütun boşaltılıp içerik eklenir") << true;
        QTest::newRow("içerik boşaltılıp doldurulur") << false;
    }

    // A column filled again in place whose layouts run before the toolkit
    // has shown what was added (the layout passes come first in the queue):
    // the view stays where the user scrolled it.
    void listeYerindeKurulur()
    {
        QFETCH(bool, yeniIcerik);
        QWidget pencere;
        auto *d = new QVBoxLayout(&pencere);
        auto *liste = new MesemListesi(820, &pencere);
        d->addWidget(liste);
        QWidget *icerik = liste->icerikEkle(10);
        const auto doldur = [&] {
            if (yeniIcerik) {
                liste->bosalt();
                icerik = liste->icerikEkle(10);
            } else {
                ortak::duzeniBosalt(icerik->layout());
            }
            for (int i = 0; i < 40; ++i)
                icerik->layout()->addWidget(new QLabel(QStringLiteral("Satır %1").arg(i), icerik));
        };
        doldur();
        pencere.resize(600, 400);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QScrollBar *cubuk = liste->verticalScrollBar();
        QTRY_VERIFY(cubuk->maximum() > 300);
        cubuk->setValue(cubuk->maximum());
        const int konum = cubuk->value();
        doldur();
        // Each pass may ask for one further up.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(cubuk->value(), konum);
        QTest::qWait(20);
        QCOMPARE(cubuk->value(), konum);
    }

    void okunamayanGun()
    {
        MesemEkraniOrtami e([](SahteSunucu &s) {
            s.oncele("GET", "/v1/mesem/gun", [](const SahteSunucu::Istek &, SahteSunucu &) {
                return SahteSunucu::Yanit::json(
                    Json::parse(R"({"tarih": "2024-05-06", "bugun": "2024-05-06", "gun": 1, "dersler": [{"saat": 1, "ders": 3}]})"));
            });
        });
        QCOMPARE(e.sekme->hata(), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QVERIFY(!e.sekme->gunu());
    }

    void dersAcilir()
    {
        MesemEkraniOrtami e;
        // Back without saving: nothing reloads.
        e.sekme->kartlar()[1]->tiklandi();
        auto *sayfa = e.o.sayfayiBekle<MesemYoklamaEkrani>();
        QVERIFY(sayfa);
        QCOMPARE(sayfa->durum().siniflar(),
                 (QList<MesemSinif>{{QStringLiteral("MESEM Merkezi"), QStringLiteral("10-A"), QStringLiteral("Bilişim")}}));
        QCOMPARE(sayfa->durum().saat(), 1);
        QTRY_VERIFY(sayfa->durum().yoklama());
        const int once = e.gunIstegi();
        sayfa->kapat();
        QTRY_COMPARE(e.o.yigin->sayfaSayisi(), 1);
        QTest::qWait(100);
        QCOMPARE(e.gunIstegi(), once);
        // Saving reloads the day and the profile.
        e.sekme->kartlar()[1]->tiklandi();
        sayfa = e.o.sayfayiBekle<MesemYoklamaEkrani>();
        QTRY_VERIFY(sayfa->durum().yoklama());
        e.o.sunucu.kayitlariTemizle();
        sayfa->kaydet();
        QTRY_COMPARE(e.o.yigin->sayfaSayisi(), 1);
        QTRY_VERIFY(e.gunIstegi() == 1);
        QTRY_VERIFY(!e.o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/ben")).isEmpty());
        QTRY_COMPARE(e.sekme->metinler().front(), QStringLiteral("7 ders, yoklaması bekleyen 3"));
    }
};

KAVROLA_TEST(TstMesemEkrani)
#include "tst_mesem_ekrani.moc"
