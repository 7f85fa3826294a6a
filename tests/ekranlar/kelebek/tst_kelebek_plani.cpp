#include "bilesenler/duz_metin.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/kelebek/kelebek_salon_plani.h"
#include "ekranlar/kelebek/kelebek_sinav_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_kelebek.h"
#include "yardimci_sinav.h"
#include "yardimci_surukleme.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <algorithm>

using kelebek_sinav::KoltukRef;

namespace {

// Drags a seat by the hand given: a press, a move past the drag distance;
// the hand carries the drag to its end.
struct SalonaSurukleyen
{
    std::function<Qt::DropAction(QDrag &)> el;
    salon_plani::SuruklemeYurutucu eski = salon_plani::suruklemeYurutucu();

    SalonaSurukleyen()
    {
        salon_plani::suruklemeYurutucu() = [this](QDrag &d) { return el(d); };
    }
    ~SalonaSurukleyen() { salon_plani::suruklemeYurutucu() = eski; }

    static void surukle(QWidget *koltuk)
    {
        yerlesmesiniBekle(koltuk, QPoint(20, 20));
        QTest::mousePress(koltuk, Qt::LeftButton, {}, QPoint(20, 20));
        const QPoint yer(60, 24);
        QMouseEvent hareket(QEvent::MouseMove, yer, koltuk->mapToGlobal(yer), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(koltuk, &hareket);
        // The drag begins on the next turn, the button still held.
        QCoreApplication::processEvents();
    }

    // Drops where the pointer is, on whatever stands there then, as the
    // window hands a drop to the widget under the pointer.
    static Qt::DropAction birak(QDrag &d, QWidget *pencere, const QPoint &genel)
    {
        QWidget *alt = pencere->childAt(pencere->mapFromGlobal(genel));
        if (!alt)
            return Qt::IgnoreAction;
        const QPoint yer = alt->mapFromGlobal(genel);
        QDragEnterEvent giris(yer, Qt::MoveAction, d.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(alt, &giris);
        if (!giris.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent birakma(QPointF(yer), Qt::MoveAction, d.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(alt, &birakma);
        return birakma.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
    }
};

// A clerk's hand on a window: presses at points of it when the test says,
// each stamped with the real time since the one before, as the program
// judges a hand's presses by their own time. The first is aimed: it waits
// for what it presses to settle.
struct El
{
    QWidget *pencere;
    QElapsedTimer saat;
    qint64 son = 0;
    quint64 taban = 0;

    explicit El(QWidget *w) : pencere(w->window()) {}

    // Until `ms` after the previous press.
    void bekle(int ms)
    {
        QTest::qWait(int(std::max<qint64>(0, son + ms - saat.elapsed())));
    }
    void bas(QPoint yer)
    {
        zamanla(yer);
        QTest::mousePress(pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QTest::mouseRelease(pencere->windowHandle(), Qt::LeftButton, {}, yer);
    }
    // Presses at `yer` and moves away: the seat there starts its drag,
    // which the hand `SalonaSurukleyen` carries to its end.
    void surukle(QPoint yer)
    {
        zamanla(yer);
        QTest::mousePress(pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QTest::mouseMove(pencere->windowHandle(), yer + QPoint(30, 4));
        // The drag begins on the next turn, the button still held.
        QCoreApplication::processEvents();
        QTest::mouseRelease(pencere->windowHandle(), Qt::LeftButton, {}, yer + QPoint(30, 4));
    }

private:
    void zamanla(QPoint yer)
    {
        if (!saat.isValid()) {
            yerlesmesiniBekle(pencere, yer);
            taban = QTest::lastMouseTimestamp + quint64(elMs(1000));
            saat.start();
        }
        son = saat.elapsed();
        QTest::lastMouseTimestamp = taban + quint64(son);
    }
};

// The seats of the plan of the school of real size, in a section of a
// 1360×860 window, where a hand aims at them: window points.
struct BuyukPlan
{
    // The window's rules, taken away again once the window is gone: the
    // other tests of the class press without them.
    struct Kurallar
    {
        Kurallar() { PencereDuzeni::kur(); }
        ~Kurallar() { PencereDuzeni::kaldir(); }
        Kurallar(const Kurallar &) = delete;
        Kurallar &operator=(const Kurallar &) = delete;
    } kurallar;
    SinavOrtami k{EkranOrtami::buyukOkul};
    KelebekSinavEkrani *s = nullptr;

    BuyukPlan()
    {
        // The program's own aiming time, not the quicker one of other tests.
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        k.yigin->resize(1108, 860);
        s = k.sinavAc("o2");
        // Until the plan stands in its place.
        (void)QTest::qWaitFor([this] {
            salon_plani::KoltukKutusu *ilk = koltuk(s, 1);
            return ilk && ilk->isVisible() && ilk->mapTo(s, QPoint()).y() > 200;
        });
        QTest::qWait(50);
    }
    QPoint koltukYeri(qint64 no) const { return koltuk(s, no)->mapTo(s->window(), QPoint(40, 30)); }
    QPoint salonYeri(const char *id) const
    {
        KelebekOrtami::silinenleriBitir();
        auto *satir = s->findChild<salon_plani::SalonSatiri *>(QStringLiteral("salon_") + QLatin1String(id));
        return satir->mapTo(s->window(), QPoint(100, 30));
    }
    QList<Json> degisimler() const
    {
        QList<Json> l;
        for (const SahteSunucu::Kayit &kayit :
             k.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2/degistir")))
            l.append(KelebekOrtami::govde(kayit));
        return l;
    }
    // A swap reads the plan before it writes: lets that read's answer
    // through and holds what follows, so the write is under way.
    void okumayiGecir()
    {
        SahteSunucu &sunucu = k.o.sunucu;
        QTRY_COMPARE(sunucu.tutulanYanitlar(), 1);
        sunucu.yanitlariBirak();
        sunucu.yanitlariTut();
    }
    // Who sits on a seat of the first room, as the page shows it; empty for
    // nobody.
    QString oturan(qint64 no) const
    {
        const KelebekYer *y = s->sinav()->salonlar[0].yer(no);
        return y ? y->ogrenciId : QString();
    }
    // Another administrator swaps two seats of the first room on the service.
    void baskasiDegistirir(int a, int b)
    {
        for (SahteSunucu::Json &y : k.kelebek()["oturumlar"][1]["yerler"]) {
            if (y["salon_id"] == "s1" && (y["koltuk"] == a || y["koltuk"] == b))
                y["koltuk"] = y["koltuk"] == a ? b : a;
        }
    }
    // A shade of the window's over a point of it: a control there that takes
    // no press looks washed out.
    bool soluk(QPoint yer) const
    {
        const QList<QWidget *> golgeler = s->window()->findChildren<QWidget *>(QStringLiteral("nisan_golgesi"));
        return std::any_of(golgeler.cbegin(), golgeler.cend(),
                           [yer](const QWidget *g) { return g->isVisible() && g->geometry().contains(yer); });
    }
    static std::string degisim(const char *a, int ka, const char *b, int kb)
    {
        return Json{{"a", {{"salon_id", a}, {"koltuk", ka}}}, {"b", {{"salon_id", b}, {"koltuk", kb}}}}.dump();
    }
};

} // namespace

// The room list and the seat plan of the session screen: seats chosen,
// swapped by two taps or a drag, and what the plan shows of each seat.
class TstKelebekPlani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Two seats tapped in turn at a clerk's pace swap the two, whether the
    // service answers at once or late: the selection moves no seat.
    void ikiDokunusElle_data()
    {
        QTest::addColumn<int>("ara");
        QTest::addColumn<bool>("yavas");
        QTest::newRow("250 ms") << 250 << false;
        QTest::newRow("400 ms") << 400 << false;
        QTest::newRow("550 ms") << 550 << false;
        QTest::newRow("300 ms, geç yanıt") << 300 << true;
    }
    void ikiDokunusElle()
    {
        QFETCH(int, ara);
        QFETCH(bool, yavas);
        BuyukPlan p;
        const QPoint a = p.koltukYeri(1);
        const QPoint b = p.koltukYeri(8);
        if (yavas)
            p.k.o.sunucu.yanitlariTut();
        El el(p.s);
        el.bas(a);
        QCOMPARE(*p.s->seciliKoltuk(), (KoltukRef{1, QStringLiteral("s1")}));
        QCOMPARE(p.koltukYeri(8), b);
        el.bekle(elMs(ara));
        el.bas(b);
        if (yavas)
            p.okumayiGecir();
        QTRY_COMPARE(p.degisimler().size(), 1);
        QCOMPARE(p.degisimler().front().dump(), BuyukPlan::degisim("s1", 1, "s1", 8));
        p.k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!p.s->mesgul());
        QCOMPARE(p.koltukYeri(8), b);
    }

    // The pointer rests on a seat while a colleague's swap of that seat and
    // another reaches the plan. The seat stands where it stood but seats
    // another student: a press a second later picks nobody (nor, with a seat
    // chosen, swaps with the newcomer), and the seat looks washed out. Once
    // the hand moves, it aims at the newcomer, and a press picks her.
    void dinlenenKoltukBaskaOgrenciyiSecmez_data()
    {
        QTest::addColumn<bool>("secimli");
        QTest::newRow("seçimsiz") << false;
        QTest::newRow("bir koltuk seçiliyken") << true;
    }
    void dinlenenKoltukBaskaOgrenciyiSecmez()
    {
        QFETCH(bool, secimli);
        BuyukPlan p;
        QWidget *pencere = p.s->window();
        const QPoint yer = p.koltukYeri(6);
        const QString eski = p.oturan(6);
        const QString yeni = p.oturan(12);
        QVERIFY(!eski.isEmpty() && !yeni.isEmpty() && eski != yeni);
        if (secimli) {
            El el(p.s);
            el.bas(p.koltukYeri(1));
            QCOMPARE(p.s->seciliKoltuk(), std::optional(KoltukRef{1, QStringLiteral("s1")}));
        }
        yerlesmesiniBekle(pencere, yer);
        QTest::mouseMove(pencere->windowHandle(), yer + QPoint(20, 0));
        QTest::mouseMove(pencere->windowHandle(), yer);
        QTest::qWait(int(PencereDuzeni::yerlesmeSuresi.count()) + 20);
        p.baskasiDegistirir(6, 12);
        Q_EMIT Tazeleme::sinyaller().aralikli();
        QTRY_COMPARE(p.oturan(6), yeni);
        QCOMPARE(p.koltukYeri(6), yer);
        // A second after the change, the last part on the window's clock.
        QTest::qWait(elMs(300));
        PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(elMs(700)));
        QVERIFY2(p.soluk(yer), "başka öğrencinin koltuğu soluk görünmüyor");
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QTest::qWait(100);
        const std::optional<KoltukRef> secili =
            secimli ? std::optional(KoltukRef{1, QStringLiteral("s1")}) : std::nullopt;
        QCOMPARE(p.s->seciliKoltuk(), secili);
        QVERIFY(p.degisimler().isEmpty());
        QVERIFY(!p.s->mesgul());

        // Moved onto it, the hand aims at whom it shows now.
        QTest::mouseMove(pencere->windowHandle(), yer + QPoint(20, 0));
        QTest::mouseMove(pencere->windowHandle(), yer);
        QTRY_VERIFY(!p.soluk(yer));
        QTest::qWait(int(PencereDuzeni::yerlesmeSuresi.count()) + 20);
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        PencereDuzeni::saatFarkiniUnut();
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, yer);
        if (secimli) {
            QTRY_COMPARE(p.degisimler().size(), 1);
            QCOMPARE(p.degisimler().front().dump(), BuyukPlan::degisim("s1", 1, "s1", 6));
            QTRY_VERIFY(!p.s->mesgul());
            QCOMPARE(p.oturan(1), yeni);
        } else {
            QCOMPARE(p.s->seciliKoltuk(), std::optional(KoltukRef{6, QStringLiteral("s1")}));
            QCOMPARE(koltuk(p.s, 6)->bilgi().oturan->ogrenciId, yeni);
        }
    }

    // A seat chosen, another room's row tapped 0.4 s later and a seat of
    // that room 0.3 s after it: the student moves to the other room.
    void salonSatiriSecimdenSonraElle_data()
    {
        QTest::addColumn<bool>("yavas");
        QTest::newRow("hızlı yanıt") << false;
        QTest::newRow("geç yanıt") << true;
    }
    void salonSatiriSecimdenSonraElle()
    {
        QFETCH(bool, yavas);
        BuyukPlan p;
        const QPoint koltuk1 = p.koltukYeri(1);
        // Rooms of one grid: seat 5 of the second stands where the first's does.
        const QPoint koltuk5 = p.koltukYeri(5);
        const QPoint ikinci = p.salonYeri("s2");
        if (yavas)
            p.k.o.sunucu.yanitlariTut();
        El el(p.s);
        el.bas(koltuk1);
        el.bekle(elMs(400));
        el.bas(ikinci);
        QCOMPARE(*p.s->seciliSalonId(), QStringLiteral("s2"));
        QCOMPARE(*p.s->seciliKoltuk(), (KoltukRef{1, QStringLiteral("s1")}));
        QCOMPARE(p.koltukYeri(5), koltuk5);
        el.bekle(elMs(300));
        el.bas(koltuk5);
        if (yavas)
            p.okumayiGecir();
        QTRY_COMPARE(p.degisimler().size(), 1);
        QCOMPARE(p.degisimler().front().dump(), BuyukPlan::degisim("s1", 1, "s2", 5));
        p.k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!p.s->mesgul());
    }

    // A seat dragged soon after the previous drop was answered lands too.
    void suruklemeBiraktiktanSonraElle_data()
    {
        QTest::addColumn<int>("ara");
        QTest::newRow("450 ms") << 450;
        QTest::newRow("700 ms") << 700;
    }
    void suruklemeBiraktiktanSonraElle()
    {
        QFETCH(int, ara);
        BuyukPlan p;
        QPoint hedef;
        SalonaSurukleyen surukleyen;
        surukleyen.el = [&](QDrag &d) {
            return SalonaSurukleyen::birak(d, p.s->window(), p.s->window()->mapToGlobal(hedef));
        };
        El el(p.s);
        hedef = p.koltukYeri(2);
        el.surukle(p.koltukYeri(1));
        QTRY_VERIFY(!p.s->mesgul());
        QCOMPARE(p.degisimler().size(), 1);
        hedef = p.koltukYeri(4);
        el.bekle(elMs(ara));
        el.surukle(p.koltukYeri(3));
        QTRY_COMPARE(p.degisimler().size(), 2);
        QCOMPARE(p.degisimler().back().dump(), BuyukPlan::degisim("s1", 3, "s1", 4));
    }

    // The hand swaps two seats, by two taps or a drag, and taps the next
    // seat 80 ms later, while the swap is on its way or has just been
    // answered: a press of its own, at a clerk's pace. It picks that seat;
    // the first seat of the swap, with the student the user sent there.
    // After a failed swap that seat seats the student the hand did not aim
    // at, and the tap picks nobody; another seat is picked all the same.
    void takastanSonrakiKoltuk_data()
    {
        QTest::addColumn<int>("son");
        QTest::addColumn<bool>("gec");
        QTest::addColumn<bool>("surukle");
        QTest::addColumn<bool>("basarisiz");
        QTest::newRow("başka koltuk") << 3 << false << false << false;
        QTest::newRow("başka koltuk, geç yanıt") << 3 << true << false << false;
        QTest::newRow("takasın koltuğu") << 1 << false << false << false;
        QTest::newRow("takasın koltuğu, geç yanıt") << 1 << true << false << false;
        QTest::newRow("sürüklemeden sonra") << 3 << false << true << false;
        QTest::newRow("sürüklemeden sonra, geç yanıt") << 3 << true << true << false;
        QTest::newRow("başarısız takas, başka koltuk") << 3 << true << false << true;
        QTest::newRow("başarısız takas, takasın koltuğu") << 1 << true << false << true;
        QTest::newRow("başarısız takas, hızlı yanıt") << 1 << false << false << true;
    }
    void takastanSonrakiKoltuk()
    {
        QFETCH(int, son);
        QFETCH(bool, gec);
        QFETCH(bool, surukle);
        QFETCH(bool, basarisiz);
        BuyukPlan p;
        const QString sekizdeki = p.oturan(8);
        const QString sondaki = p.oturan(son);
        QVERIFY(!sekizdeki.isEmpty() && !sondaki.isEmpty() && sekizdeki != sondaki);
        if (basarisiz)
            p.k.o.sunucu.oncele(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/:id/degistir"),
                                [](const SahteSunucu::Istek &, SahteSunucu &) {
                                    return SahteSunucu::Yanit::hata(500, QStringLiteral("sunucu_hatasi"),
                                                                    QStringLiteral("Sunucu hatası."));
                                });
        SalonaSurukleyen surukleyen;
        surukleyen.el = [&](QDrag &d) {
            return SalonaSurukleyen::birak(d, p.s->window(), p.s->window()->mapToGlobal(p.koltukYeri(8)));
        };
        El el(p.s);
        if (!surukle) {
            el.bas(p.koltukYeri(1));
            el.bekle(elMs(300));
        }
        if (gec)
            p.k.o.sunucu.yanitlariTut();
        if (surukle)
            el.surukle(p.koltukYeri(1));
        else
            el.bas(p.koltukYeri(8));
        el.bekle(elMs(80));
        el.bas(p.koltukYeri(son));
        if (gec) {
            p.okumayiGecir();
            p.k.o.sunucu.yanitlariBirak();
        }
        QTRY_VERIFY(!p.s->mesgul());
        QTRY_COMPARE(p.degisimler().size(), 1);
        QCOMPARE(p.degisimler().front().dump(), BuyukPlan::degisim("s1", 1, "s1", 8));
        if (basarisiz && son == 1) {
            QTest::qWait(50);
            QVERIFY(!p.s->seciliKoltuk());
            return;
        }
        QTRY_COMPARE(p.s->seciliKoltuk(), std::optional(KoltukRef{son, QStringLiteral("s1")}));
        QCOMPARE(koltuk(p.s, son)->bilgi().oturan->ogrenciId, son == 1 && !basarisiz ? sekizdeki : sondaki);
    }

    // A busy machine handles the move that starts a drag from seat 1 late:
    // the hand has let go over seat 8 by then and pressed seat 3 80 ms
    // later. The drag ends where the hand let go, and seat 3's press is a
    // tap of its own, not the drop.
    void gecBaslayanSurukleme()
    {
        BuyukPlan p;
        QWidget *pencere = p.s->window();
        const QPoint kaynak = p.koltukYeri(1);
        const QPoint hedef = p.koltukYeri(8);
        const QPoint basilan = p.koltukYeri(3);
        QVERIFY((basilan - hedef).manhattanLength() > 100);
        yerlesmesiniBekle(pencere, kaynak);
        gecSurukleVeBas(salon_plani::suruklemeYurutucu(), pencere, kaynak, hedef, basilan);
        QTRY_VERIFY(!p.degisimler().isEmpty());
        QCOMPARE(p.degisimler().front().dump(), BuyukPlan::degisim("s1", 1, "s1", 8));
        QTRY_VERIFY(!p.s->mesgul());
        QCOMPARE(p.degisimler().size(), 1);
        QTRY_COMPARE(p.s->seciliKoltuk(), std::optional(KoltukRef{3, QStringLiteral("s1")}));
    }

    // What comes late leaves the seats where they stand: a swap's answer
    // that changes what two seats hold, and a quiet refresh that brings a
    // colleague's swap. One of those seats tapped 0.2 s after is chosen when
    // the user's own swap seated its student there; after the colleague's,
    // it seats someone the hand did not aim at: the tap takes nothing and
    // the seat looks washed out, and a tap once the hand could see is
    // chosen.
    void yanittanSonraKoltukElle_data()
    {
        QTest::addColumn<bool>("yenileme");
        QTest::addColumn<int>("son");
        QTest::newRow("takasın yanıtı") << false << 1;
        QTest::newRow("sessiz yenileme") << true << 4;
    }
    void yanittanSonraKoltukElle()
    {
        QFETCH(bool, yenileme);
        QFETCH(int, son);
        BuyukPlan p;
        const QPoint hedef = p.koltukYeri(8);
        const QPoint sonYer = p.koltukYeri(son);
        El el(p.s);
        p.k.o.sunucu.yanitlariTut();
        if (yenileme) {
            // Another administrator swapped seats 3 and 4.
            const QString ogrenci = p.oturan(3);
            p.baskasiDegistirir(3, 4);
            const QString yol = QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2");
            const qsizetype once = p.k.istekler(QStringLiteral("GET"), yol).size();
            el.bas(p.salonYeri("s1"));
            Q_EMIT Tazeleme::sinyaller().aralikli();
            QTRY_COMPARE(p.k.istekler(QStringLiteral("GET"), yol).size(), once + 1);
            p.k.o.sunucu.yanitlariBirak();
            QTRY_COMPARE(p.oturan(4), ogrenci);
        } else {
            el.bas(p.koltukYeri(1));
            el.bekle(elMs(300));
            el.bas(hedef);
            p.okumayiGecir();
            QTRY_COMPARE(p.degisimler().size(), 1);
            p.k.o.sunucu.yanitlariBirak();
            QTRY_VERIFY(!p.s->mesgul());
        }
        QTest::qWait(elMs(200));
        el.bas(sonYer);
        QCOMPARE(p.koltukYeri(son), sonYer);
        if (yenileme) {
            QVERIFY(!p.s->seciliKoltuk());
            QVERIFY(p.soluk(sonYer));
            el.bekle(int(PencereDuzeni::yutmaSuresi.count()) + 50);
            el.bas(sonYer);
        }
        QCOMPARE(p.s->seciliKoltuk(), std::optional(KoltukRef{son, QStringLiteral("s1")}));
    }

    void ikiDokunuslaSalonlarArasi()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        const KelebekYer ilk = *s->sinav()->salonlar[0].yer(1);
        // A tap on an empty seat with nothing selected does nothing.
        s->koltugaDokun({40, QStringLiteral("s3")}, false);
        QVERIFY(!s->seciliKoltuk());
        s->koltugaDokun({1, QStringLiteral("s3")}, true);
        QCOMPARE(*s->seciliKoltuk(), (KoltukRef{1, QStringLiteral("s3")}));
        QVERIFY(koltuk(s, 1)->bilgi().secili);
        QCOMPARE(koltuk(s, 1)->cerceveKalinligi(), 2.2);
        s->salonSec(QStringLiteral("s2"));
        QCOMPARE(*s->seciliKoltuk(), (KoltukRef{1, QStringLiteral("s3")}));
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("ipucu"))->text().startsWith(QStringLiteral("Şimdi yer değiştireceği")));
        const int no = s->yuklemeNo();
        s->koltugaDokun({30, QStringLiteral("s2")}, false);
        QVERIFY(!s->seciliKoltuk());
        QTRY_VERIFY(s->yuklemeNo() > no);
        QTRY_VERIFY(!s->mesgul());
        const auto istekler = k.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2/degistir"));
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(KelebekOrtami::govde(istekler.front()).dump(),
                 std::string(R"({"a":{"salon_id":"s3","koltuk":1},"b":{"salon_id":"s2","koltuk":30}})"));
        QCOMPARE(s->sinav()->salonlar[1].yer(30)->ogrenciId, ilk.ogrenciId);
        QVERIFY(!s->sinav()->salonlar[0].yer(1));

        // The same seat twice cancels; a seat onto itself sends nothing.
        s->koltugaDokun({30, QStringLiteral("s2")}, true);
        s->koltugaDokun({30, QStringLiteral("s2")}, true);
        QVERIFY(!s->seciliKoltuk());
        s->degistir({30, QStringLiteral("s2")}, {30, QStringLiteral("s2")});
        QTest::qWait(50);
        QCOMPARE(k.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2/degistir")).size(), 1);
    }

    // A swap that waits on the service: the seats, which take no press
    // until it answers, wash out once it has run a quarter of a second, and
    // come back with the answer.
    void uzunDegisimdeKoltuklarSoluk()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        const KelebekSalon &salon = s->sinav()->salonlar[0].salon;
        const auto soluklar = [&] {
            QStringList l;
            for (qint64 no = 1; no <= salon.koltukSayisi(); ++no) {
                if (koltuk(s, no)->bekliyor())
                    l.append(QString::number(no));
            }
            return l;
        };
        QStringList acik;
        for (qint64 no = 1; no <= salon.koltukSayisi(); ++no) {
            if (!salon.kapali.count(no))
                acik.append(QString::number(no));
        }
        k.o.sunucu.yanitlariTut();
        s->koltugaDokun({1, salon.id}, true);
        QElapsedTimer sure;
        sure.start();
        s->koltugaDokun({2, salon.id}, false);
        QVERIFY(s->mesgul());
        if (sure.elapsed() < 200)
            QCOMPARE(soluklar(), QStringList());
        QTRY_COMPARE(soluklar(), acik);
        QVERIFY(!koltuk(s, 1)->etkin());
        k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!s->mesgul());
        QCOMPARE(soluklar(), QStringList());
        QVERIFY(koltuk(s, 1)->etkin());
    }

    // A seat held in a drag while the quiet refresh comes round and a
    // reload answers: the plan stands as it is until the drop, the drop
    // lands on the seat aimed at, and the next drag works as well.
    void suruklemeTazelemeBoyuncaTutulur()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        const QString yol = QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2");
        const QString ogrenci = s->sinav()->salonlar[0].yer(1)->ogrenciId;
        k.kelebek()["oturumlar"][1]["ad"] = "Fizik Yazılısı 2";
        // A quiet reload is on its way when the drag begins; its answer
        // comes while the seat is held.
        k.o.sunucu.yanitlariTut();
        const qsizetype yukleme = k.istekler(QStringLiteral("GET"), yol).size();
        Q_EMIT Tazeleme::sinyaller().aralikli();
        QTRY_COMPARE(k.istekler(QStringLiteral("GET"), yol).size(), yukleme + 1);

        SalonaSurukleyen el;
        QPointer<QWidget> kaynak, hedef;
        qsizetype suruklerkenYukleme = -1;
        QString suruklerkenBaslik;
        bool bekledi = false;
        el.el = [&](QDrag &d) {
            kaynak = qobject_cast<QWidget *>(d.source());
            hedef = koltuk(s, 6);
            const QPoint nisan = hedef->mapToGlobal(QPoint(30, 30));
            Q_EMIT Tazeleme::sinyaller().aralikli();
            k.o.sunucu.yanitlariBirak();
            for (int i = 0; i < 300 && !s->bekleyenVar(); ++i)
                QTest::qWait(10);
            bekledi = s->bekleyenVar();
            suruklerkenYukleme = k.istekler(QStringLiteral("GET"), yol).size();
            suruklerkenBaslik = s->baslik();
            KelebekOrtami::silinenleriBitir();
            if (!kaynak || !hedef)
                return Qt::IgnoreAction;
            return SalonaSurukleyen::birak(d, s->window(), nisan);
        };
        SalonaSurukleyen::surukle(koltuk(s, 1));
        // The reload answered during the drag and waited; the refresh that
        // came meanwhile sent nothing.
        QVERIFY(kaynak);
        QVERIFY(hedef);
        QVERIFY(bekledi);
        QCOMPARE(suruklerkenYukleme, yukleme + 1);
        QCOMPARE(suruklerkenBaslik, QStringLiteral("Fizik Yazılısı"));
        const QString degistir = yol + QStringLiteral("/degistir");
        QTRY_COMPARE(k.istekler(QStringLiteral("POST"), degistir).size(), 1);
        QCOMPARE(KelebekOrtami::govde(k.istekler(QStringLiteral("POST"), degistir).front()).dump(),
                 std::string(R"({"a":{"salon_id":"s3","koltuk":1},"b":{"salon_id":"s3","koltuk":6}})"));
        QTRY_VERIFY(!s->mesgul());
        QCOMPARE(s->sinav()->salonlar[0].yer(6)->ogrenciId, ogrenci);
        QCOMPARE(s->baslik(), QStringLiteral("Fizik Yazılısı 2"));

        // A hand's next press, not the second of a double click.
        QTest::qWait(int(PencereDuzeni::yutmaSuresi.count()));
        el.el = [&](QDrag &d) { return SalonaSurukleyen::birak(d, s->window(), koltuk(s, 3)->mapToGlobal(QPoint(30, 30))); };
        SalonaSurukleyen::surukle(koltuk(s, 2));
        QTRY_COMPARE(k.istekler(QStringLiteral("POST"), degistir).size(), 2);
        QCOMPARE(KelebekOrtami::govde(k.istekler(QStringLiteral("POST"), degistir).back()).dump(),
                 std::string(R"({"a":{"salon_id":"s3","koltuk":2},"b":{"salon_id":"s3","koltuk":3}})"));
        QTRY_VERIFY(!s->mesgul());
        QVERIFY(s->tazelenebilir());
    }

    // A colleague changed the plan, and this page has not shown it yet (or
    // showed it after the first tap). A swap moves only the students the
    // user picked: when the two seats still hold them it goes, and the
    // colleague's change stays; otherwise nothing is sent, and the page
    // shows the plan as it is now and says so.
    void degisimBaskasininPlanindaSecilenleriTasir_data()
    {
        QTest::addColumn<bool>("bosHedef");
        // The two seats the colleague swapped: the one picked (a), the
        // target (b), two others (c, d).
        QTest::addColumn<QString>("baskasi");
        QTest::addColumn<bool>("yenilemeArada");
        QTest::addColumn<bool>("gider");
        QTest::newRow("başka koltuklar") << false << "cd" << false << true;
        QTest::newRow("boş koltuğa, başka koltuklar") << true << "cd" << false << true;
        QTest::newRow("seçilen koltuk") << false << "ac" << false << false;
        QTest::newRow("hedef koltuk") << false << "bc" << false << false;
        QTest::newRow("boş koltuğa biri oturdu") << true << "bc" << false << false;
        QTest::newRow("seçimden sonra yenilendi") << false << "ac" << true << false;
    }
    void degisimBaskasininPlanindaSecilenleriTasir()
    {
        QFETCH(bool, bosHedef);
        QFETCH(QString, baskasi);
        QFETCH(bool, yenilemeArada);
        QFETCH(bool, gider);
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        const QString salon = QStringLiteral("s2");
        s->salonSec(salon);
        const auto kim = [&salon](const KelebekSinav &sinav, qint64 no) {
            const KelebekYer *y = kelebek_sinav::seciliSalon(sinav, salon)->yer(no);
            return y ? y->ogrenciId : QString();
        };
        const KelebekSalon izgara = kelebek_sinav::seciliSalon(*s->sinav(), salon)->salon;
        const qint64 son = izgara.sutun * izgara.sira * izgara.kisi;
        QHash<qint64, QString> once;
        QList<qint64> dolu;
        qint64 bos = 0;
        for (qint64 no = 1; no <= son; ++no) {
            once.insert(no, kim(*s->sinav(), no));
            if (!once[no].isEmpty())
                dolu.append(no);
            else if (!bos && !izgara.kapali.count(no))
                bos = no;
        }
        QVERIFY(dolu.size() >= 4 && bos);
        const QHash<QChar, qint64> koltuklar{
            {'a', dolu[0]}, {'b', bosHedef ? bos : dolu[1]}, {'c', dolu[2]}, {'d', dolu[3]}};
        const KoltukRef a{koltuklar['a'], salon};
        const KoltukRef b{koltuklar['b'], salon};

        // The colleague's swap, saved on the service.
        const qint64 x = koltuklar[baskasi[0]];
        const qint64 y = koltuklar[baskasi[1]];
        for (SahteSunucu::Json &yer : k.kelebek()["oturumlar"][1]["yerler"]) {
            if (yer["salon_id"] == "s2" && (yer["koltuk"] == x || yer["koltuk"] == y))
                yer["koltuk"] = yer["koltuk"] == x ? y : x;
        }
        QHash<qint64, QString> beklenen = once;
        std::swap(beklenen[x], beklenen[y]);

        s->koltugaDokun(a, true);
        if (yenilemeArada) {
            s->yukle();
            QTRY_COMPARE(kim(*s->sinav(), x), beklenen[x]);
            QCOMPARE(*s->seciliKoltuk(), a);
        }
        s->koltugaDokun(b, !kim(*s->sinav(), b.koltuk).isEmpty());
        QTRY_VERIFY(!s->mesgul());
        const QString yol = QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2/degistir");
        const QString uyari = QStringLiteral("Koltuklar başka bir yerden değişti; yer değiştirilmedi. Planın son hali "
                                             "yüklendi.");
        if (gider) {
            QCOMPARE(k.istekler(QStringLiteral("POST"), yol).size(), 1);
            QCOMPARE(KelebekOrtami::govde(k.istekler(QStringLiteral("POST"), yol).front()).dump(),
                     BuyukPlan::degisim("s2", int(a.koltuk), "s2", int(b.koltuk)));
            std::swap(beklenen[a.koltuk], beklenen[b.koltuk]);
            QVERIFY(k.bildirim() != uyari);
        } else {
            QTRY_COMPARE(k.bildirim(), uyari);
            QVERIFY(k.istekler(QStringLiteral("POST"), yol).isEmpty());
        }
        QVERIFY(!s->seciliKoltuk());
        for (qint64 no = 1; no <= son; ++no)
            QCOMPARE(kim(*s->sinav(), no), beklenen[no]);
    }

    void basarisizDegisiklik()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        const int no = s->yuklemeNo();
        s->degistir({1, QStringLiteral("s3")}, {99, QStringLiteral("s3")});
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Bu koltuk kullanılamaz."));
        QTRY_VERIFY(!s->mesgul());
        QCOMPARE(s->yuklemeNo(), no);
        QVERIFY(s->sinav()->salonlar[0].yer(1));
        QVERIFY(!s->seciliKoltuk());
    }

    void sunucuMetniIsaretlemeSayilmaz()
    {
        KelebekSinavSalonu salon;
        salon.salon.id = QStringLiteral("s");
        salon.salon.ad = QStringLiteral("<b>Lab</b>");
        salon_plani::SalonSatiri satir(salon, false, 0, false);
        QCOMPARE(satir.toolTip(), duz_metin::ipucu(QStringLiteral("<b>Lab</b>")));
    }

    void surukleBirakPaketi()
    {
        const KoltukRef k{12, QStringLiteral("s/1\nx")};
        QMimeData veri;
        veri.setData(salon_plani::surukleTuru, salon_plani::paketle(k));
        QCOMPARE(*salon_plani::coz(&veri), k);
        QMimeData baska;
        baska.setText(QStringLiteral("12\ns1"));
        QVERIFY(!salon_plani::coz(&baska));
    }

    void koltukIsaretleri()
    {
        SinavOrtami k;
        k.kelebek()["oturumlar"][1]["ek_ihlaller"] = SahteSunucu::Json::parse(
            R"([{"tur": "sinav_sira", "salon_id": "s3", "koltuk": 2}, {"tur": "sinav_sira", "salon_id": "s3", "koltuk": 3},
                {"tur": "on_sira", "salon_id": "s3", "koltuk": 3}, {"tur": "tek", "salon_id": "yok", "koltuk": 9999}])");
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QCOMPARE(koltuk(s, 2)->cerceveRengi(), QColor::fromRgba(kelebek_sinav::turuncu));
        QCOMPARE(koltuk(s, 3)->cerceveRengi(), QColor::fromRgba(kelebek_sinav::kirmizi));
        QCOMPARE(koltuk(s, 3)->bilgi().ihlaller.size(), 2);
        QVERIFY(koltuk(s, 4)->bilgi().ihlaller.isEmpty());
        QCOMPARE(koltuk(s, 4)->cerceveKalinligi(), 1.0);
    }
};

KAVROLA_TEST(TstKelebekPlani)
#include "tst_kelebek_plani.moc"
