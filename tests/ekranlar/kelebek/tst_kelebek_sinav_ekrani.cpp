#include "bilesenler/duz_metin.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/kutular.h"
#include "bilesenler/pencere_duzeni.h"
#include "bilesenler/secim_karti.h"
#include "bilesenler/uzun_liste.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/raporlar/baski_onizleme.h"
#include "ekranlar/kelebek/kelebek_pencereleri.h"
#include "ekranlar/kelebek/kelebek_salon_plani.h"
#include "ekranlar/kelebek/kelebek_sinav_ekrani.h"
#include "ekranlar/kelebek/kelebek_sinav_formu.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_kelebek.h"
#include "yardimci_uzun_liste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;
using kelebek_sinav::KoltukRef;

namespace {

// The helpers below look among the widgets of the latest rebuild only.
QString kutu(QWidget *w, const char *ad)
{
    KelebekOrtami::silinenleriBitir();
    auto *k = w->findChild<BilgiKutusu *>(QString::fromLatin1(ad));
    return k ? k->metin() : QString();
}

QStringList kutular(QWidget *w, const char *ad)
{
    KelebekOrtami::silinenleriBitir();
    QStringList l;
    for (BilgiKutusu *k : w->findChildren<BilgiKutusu *>(QString::fromLatin1(ad)))
        l.append(k->metin());
    return l;
}

salon_plani::KoltukKutusu *koltuk(QWidget *w, qint64 no)
{
    KelebekOrtami::silinenleriBitir();
    return w->findChild<salon_plani::KoltukKutusu *>(QStringLiteral("koltuk_") + QString::number(no));
}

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
        QTest::mouseRelease(pencere->windowHandle(), Qt::LeftButton, {}, yer + QPoint(30, 4));
    }

private:
    void zamanla(QPoint yer)
    {
        if (!saat.isValid()) {
            yerlesmesiniBekle(pencere, yer);
            taban = QTest::lastMouseTimestamp + 1000;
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
    SinavOrtami k{EkranOrtami::buyukOkul};
    KelebekSinavEkrani *s = nullptr;

    BuyukPlan()
    {
        // The program's own aiming time, not the quicker one of other tests.
        PencereDuzeni::kur();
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
    static std::string degisim(const char *a, int ka, const char *b, int kb)
    {
        return Json{{"a", {{"salon_id", a}, {"koltuk", ka}}}, {"b", {{"salon_id", b}, {"koltuk", kb}}}}.dump();
    }
};

} // namespace

class TstKelebekSinavEkrani : public QObject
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
        el.bekle(ara);
        el.bas(b);
        if (yavas)
            p.okumayiGecir();
        QTRY_COMPARE(p.degisimler().size(), 1);
        QCOMPARE(p.degisimler().front().dump(), BuyukPlan::degisim("s1", 1, "s1", 8));
        p.k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!p.s->mesgul());
        QCOMPARE(p.koltukYeri(8), b);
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
        el.bekle(400);
        el.bas(ikinci);
        QCOMPARE(*p.s->seciliSalonId(), QStringLiteral("s2"));
        QCOMPARE(*p.s->seciliKoltuk(), (KoltukRef{1, QStringLiteral("s1")}));
        QCOMPARE(p.koltukYeri(5), koltuk5);
        el.bekle(300);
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
        el.bekle(ara);
        el.surukle(p.koltukYeri(3));
        QTRY_COMPARE(p.degisimler().size(), 2);
        QCOMPARE(p.degisimler().back().dump(), BuyukPlan::degisim("s1", 3, "s1", 4));
    }

    // What comes late leaves the seats where they stand: a swap's answer
    // that changes what two seats hold, and a quiet refresh that brings a
    // colleague's swap. One of those seats tapped 0.2 s after is chosen.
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
            const QString ogrenci = p.s->sinav()->salonlar[0].yer(3)->ogrenciId;
            for (SahteSunucu::Json &y : p.k.kelebek()["oturumlar"][1]["yerler"]) {
                if (y["salon_id"] == "s1" && (y["koltuk"] == 3 || y["koltuk"] == 4))
                    y["koltuk"] = y["koltuk"] == 3 ? 4 : 3;
            }
            const QString yol = QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2");
            const qsizetype once = p.k.istekler(QStringLiteral("GET"), yol).size();
            el.bas(p.salonYeri("s1"));
            Q_EMIT Tazeleme::sinyaller().aralikli();
            QTRY_COMPARE(p.k.istekler(QStringLiteral("GET"), yol).size(), once + 1);
            p.k.o.sunucu.yanitlariBirak();
            QTRY_COMPARE(p.s->sinav()->salonlar[0].yer(4)->ogrenciId, ogrenci);
        } else {
            el.bas(p.koltukYeri(1));
            el.bekle(300);
            el.bas(hedef);
            p.okumayiGecir();
            QTRY_COMPARE(p.degisimler().size(), 1);
            p.k.o.sunucu.yanitlariBirak();
            QTRY_VERIFY(!p.s->mesgul());
        }
        QTest::qWait(200);
        el.bas(sonYer);
        QCOMPARE(p.s->seciliKoltuk(), std::optional(KoltukRef{son, QStringLiteral("s1")}));
        QCOMPARE(p.koltukYeri(son), sonYer);
    }

    // Another administrator deleted the session shown. Whatever tells the
    // page so (a write's answer, a refresh, a delete) leaves it saying that
    // the session is gone, with nothing left to press.
    void silinenSinavSayfadanKalkar_data()
    {
        QTest::addColumn<QString>("eylem");
        QTest::newRow("yayınla") << "yayinla";
        QTest::newRow("yenileme") << "";
        QTest::newRow("sil") << "sil";
    }
    void silinenSinavSayfadanKalkar()
    {
        QFETCH(QString, eylem);
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        SahteSunucu::Json &oturumlar = k.kelebek()["oturumlar"];
        oturumlar.erase(oturumlar.begin() + 1);
        if (eylem.isEmpty()) {
            Q_EMIT Tazeleme::sinyaller().aralikli();
        } else {
            SinavOrtami::dugme(s, eylem.toLatin1().constData())->click();
            QVERIFY(k.soruyuYanitla(true));
            QTRY_COMPARE(k.bildirim(), QStringLiteral("Sınav bulunamadı."));
        }
        QTRY_VERIFY(!s->sinav());
        QCOMPARE(kutu(s, "hata"), QStringLiteral("Sınav bulunamadı."));
        QCOMPARE(s->baslik(), QStringLiteral("Sınav"));
        QVERIFY(!SinavOrtami::dugme(s, "kopyala") && !SinavOrtami::dugme(s, "yayinla") && !SinavOrtami::dugme(s, "sil"));
        QVERIFY(!s->findChild<salon_plani::SalonGorunumu *>());
        QCOMPARE(k.sayfa<KelebekSinavEkrani>(), s);
    }

    void yayindakiSinavinUyarilari()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QCOMPARE(s->baslik(), QStringLiteral("Fizik Yazılısı"));
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("zaman"))->text().endsWith(QStringLiteral(" · 9:05 – 9:45")));
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("ozet"))->text(), QStringLiteral("29 öğrenci · 24 yerleşti · 38 koltuk"));
        QCOMPARE(s->findChild<QWidget *>(QStringLiteral("gosterge"))->findChildren<QWidget *>(QStringLiteral("renk")).size(), 3);
        QVERIFY(kutu(s, "yerlesmeyen").startsWith(QStringLiteral("5 öğrenci yerleşmedi")));
        QVERIFY(kutu(s, "yerlesmeyen").endsWith(QStringLiteral("…. Yeniden karıştırın.")));
        const QStringList nedenler = kutular(s, "yayinNedeni");
        QCOMPARE(nedenler.size(), 2);
        QVERIFY(nedenler[0].contains(QStringLiteral("tarihi / saati değişti")));
        QVERIFY(kutu(s, "ihlaller").contains(QStringLiteral("koridorun iki yanında")));
        QCOMPARE(SinavOrtami::dugme(s, "yayinla")->text(), QStringLiteral("Değişiklikleri yayınla"));
        QVERIFY(SinavOrtami::dugme(s, "yayinla")->isEnabled());
        QCOMPARE(SinavOrtami::dugme(s, "yerlestir")->text(), QStringLiteral("Yeniden karıştır"));
        QVERIFY(s->findChild<QToolButton *>(QStringLiteral("yazdir"))->isEnabled());
        QVERIFY(SinavOrtami::dugme(s, "duzenle") && SinavOrtami::dugme(s, "sil"));
        QVERIFY(!s->findChild<BilgiKutusu *>(QStringLiteral("gozetmensiz")));

        // Publishing the changes says who is told.
        SinavOrtami::dugme(s, "yayinla")->click();
        QDialog *soru = k.diyalog<QDialog>();
        QCOMPARE(soru->windowTitle(), QStringLiteral("Değişiklikleri yayınla"));
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Sınav yayınlandı; gözetmenlere bildirim gitti."));
        QTRY_COMPARE(SinavOrtami::dugme(s, "yayinla")->text(), QStringLiteral("Yayında"));
        QVERIFY(!SinavOrtami::dugme(s, "yayinla")->isEnabled());
        QCOMPARE(k.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2/yayinla")).front().govde,
                 QByteArray("{}"));
    }

    // A re-shuffle of a published exam brings a publish notice; the seat
    // plan, which the next click aims at, stays where it was.
    void yenidenKaristirincaPlanYerindeKalir()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        // Everyone seated and published: no notice waits.
        SinavOrtami::dugme(s, "yerlestir")->click();
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Öğrenciler yerleştirildi."));
        QTRY_VERIFY(SinavOrtami::dugme(s, "yayinla") && SinavOrtami::dugme(s, "yayinla")->isEnabled());
        SinavOrtami::dugme(s, "yayinla")->click();
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(SinavOrtami::dugme(s, "yayinla")->text(), QStringLiteral("Yayında"));
        QVERIFY(kutular(s, "yayinNedeni").isEmpty());
        QVERIFY(kutular(s, "yerlesmeyen").isEmpty());
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::qWait(20);
        const auto planYeri = [s] {
            KelebekOrtami::silinenleriBitir();
            QWidget *plan = s->findChild<salon_plani::SalonGorunumu *>();
            QWidget *ilk = koltuk(s, 1);
            return std::pair{plan->mapTo(s, QPoint()), ilk->mapTo(s, QPoint())};
        };
        const auto once = planYeri();
        SinavOrtami::dugme(s, "yerlestir")->click();
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Öğrenciler yerleştirildi."));
        QTRY_COMPARE(kutular(s, "yayinNedeni").size(), 1);
        QTest::qWait(20);
        QCOMPARE(planYeri(), once);
    }

    // In the section of a 1360×860 window, with a room of five rows shown,
    // every notice is read in full, none scrolled away; the plan takes what
    // is left and scrolls. Notices that go leave their room, and ones that
    // come back take it again: the plan keeps its size and its seats their
    // places throughout.
    void uyarilarTamOkunurPlanYerindeKalir()
    {
        SinavOrtami k;
        k.yigin->resize(1108, 860);
        KelebekSinavEkrani *s = k.sinavAc("o2");
        s->salonSec(QStringLiteral("s2"));
        const auto olc = [s] {
            KelebekOrtami::silinenleriBitir();
            auto *plan = s->findChild<salon_plani::SalonGorunumu *>()->findChild<QScrollArea *>();
            return std::pair{plan->viewport()->height(), koltuk(s, 1)->mapTo(s, QPoint())};
        };
        const auto hepsiOkunur = [s] {
            KelebekOrtami::silinenleriBitir();
            QScrollArea *serit = s->findChild<QScrollArea *>(QStringLiteral("uyari_seridi"));
            if (!serit || serit->widget()->height() > serit->viewport()->height() ||
                serit->mapTo(s, QPoint(0, serit->height())).y() > s->height())
                return false;
            for (BilgiKutusu *b : serit->findChildren<BilgiKutusu *>()) {
                if (!serit->viewport()->rect().contains(QRect(b->mapTo(serit->viewport(), QPoint()), b->size())))
                    return false;
            }
            return true;
        };
        QCOMPARE(kutular(s, "yayinNedeni").size(), 2);
        QVERIFY(!kutu(s, "yerlesmeyen").isEmpty());
        QVERIFY(!kutu(s, "ihlaller").isEmpty());
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("masaArkadaslari")));
        QTRY_VERIFY(hepsiOkunur());
        QTest::qWait(20);
        const auto ilk = olc();

        SinavOrtami::dugme(s, "yerlestir")->click();
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Öğrenciler yerleştirildi."));
        QTRY_VERIFY(kutu(s, "yerlesmeyen").isEmpty());
        QTRY_VERIFY(hepsiOkunur());
        QTRY_COMPARE(olc(), ilk);

        SinavOrtami::dugme(s, "yayinla")->click();
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(SinavOrtami::dugme(s, "yayinla")->text(), QStringLiteral("Yayında"));
        QVERIFY(kutular(s, "yayinNedeni").isEmpty());
        QTRY_COMPARE(olc(), ilk);

        SinavOrtami::dugme(s, "yerlestir")->click();
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(kutular(s, "yayinNedeni").size(), 1);
        QTRY_VERIFY(hepsiOkunur());
        QTRY_COMPARE(olc(), ilk);
    }

    // A session of thousands of rooms: its room list builds a batch of rows
    // and the rest as it scrolls; a tap on a room far down and a reload
    // leave the list where it was scrolled.
    void salonListesiKaydirdikcaKurulur_data() { cokSalonSatirlari(); }
    void salonListesiKaydirdikcaKurulur()
    {
        QFETCH(int, ek);
        // With the theme's style sheet on, as in the program: a widget
        // moved to a new parent is polished again.
        AppTheme::uygula(false);
        SinavOrtami k;
        salonlarEkle(k.kelebek()["oturumlar"][1]["salonlar"], ek, true);
        const qsizetype toplam = ek + 2;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QCOMPARE(s->sinav()->salonlar.size(), toplam);
        const auto kurulan = [s] {
            KelebekOrtami::silinenleriBitir();
            return qsizetype(s->findChildren<salon_plani::SalonSatiri *>().size());
        };
        QTest::qWait(50);
        QVERIFY(kurulan() >= TembelListe::parca);
        QVERIFY2(kurulan() <= 3 * TembelListe::parca, qPrintable(QString::number(kurulan())));
        if (toplam > 300)
            return;
        const auto kaydirma = [s] {
            KelebekOrtami::silinenleriBitir();
            return s->findChild<QWidget *>(QStringLiteral("salon_listesi"))->findChild<QScrollArea *>();
        };
        QCOMPARE(sonunaKadarKaydir(kaydirma(), kurulan, toplam), toplam);
        const int deger = kaydirma()->verticalScrollBar()->value();
        QVERIFY(deger > 0);
        const QString sonId = QStringLiteral("e%1").arg(ek - 1);
        s->findChild<salon_plani::SalonSatiri *>(QStringLiteral("salon_") + sonId)->click();
        QCOMPARE(*s->seciliSalonId(), sonId);
        QTest::qWait(50);
        QCOMPARE(kaydirma()->verticalScrollBar()->value(), deger);
        QVERIFY(s->findChild<salon_plani::SalonSatiri *>(QStringLiteral("salon_") + sonId)->secili());

        // A reload keeps the rows: each shows its room's new state in place.
        QPointer<salon_plani::SalonSatiri> eski = s->findChild<salon_plani::SalonSatiri *>();
        const QString yol = QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2");
        const qsizetype yuklemeler = k.istekler(QStringLiteral("GET"), yol).size();
        s->yukle();
        QTRY_COMPARE(k.istekler(QStringLiteral("GET"), yol).size(), yuklemeler + 1);
        QTest::qWait(50);
        QVERIFY(eski);
        QCOMPARE(kurulan(), toplam);
        QCOMPARE(kaydirma()->verticalScrollBar()->value(), deger);
        QVERIFY(s->findChild<salon_plani::SalonSatiri *>(QStringLiteral("salon_") + sonId)->secili());
    }

    void ilkYerlestirmeVeYeniden()
    {
        SinavOrtami k;
        KelebekSinavEkrani::yerlestirmeSuresi() = 5000ms;
        KelebekSinavEkrani *s = k.sinavAc("o1");
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("bosGovde"))->text().startsWith(QStringLiteral("\"Öğrencileri yerleştir\" ile başlayın.")));
        QVERIFY(!SinavOrtami::dugme(s, "yayinla")->isEnabled());
        QVERIFY(!SinavOrtami::dugme(s, "gozetmenAta")->isEnabled());
        QVERIFY(!s->findChild<QToolButton *>(QStringLiteral("yazdir"))->isEnabled());
        QVERIFY(!SinavOrtami::dugme(s, "zarf")->isEnabled());
        SinavOrtami::dugme(s, "yerlestir")->click();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Öğrenciler yerleştirildi."));
        QVERIFY(s->sinav()->yerlesti);
        QVERIFY(!s->findChild<QLabel *>(QStringLiteral("bosGovde")));
        QVERIFY(s->findChild<salon_plani::SalonGorunumu *>());
        QCOMPARE(SinavOrtami::dugme(s, "yayinla")->text(), QStringLiteral("Yayınla"));

        // Placing again asks first; "Vazgeç" sends nothing.
        SinavOrtami::dugme(s, "yerlestir")->click();
        QDialog *soru = k.diyalog<QDialog>();
        QCOMPARE(soru->windowTitle(), QStringLiteral("Yeniden karıştır"));
        QVERIFY(k.soruyuYanitla(false));
        QTest::qWait(50);
        QCOMPARE(k.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o1/yerlestir")).size(), 1);
    }

    // A colleague placed the session, and may have moved students by hand,
    // since this page read it. "Öğrencileri yerleştir" reads the session
    // first, shows it, and asks as a re-shuffle asks, saying so when it is
    // published; "Vazgeç" sends nothing. Published while the question
    // stands, the question comes again with that said.
    void yerlestirmeBaskasininYerlesiminiSorar_data()
    {
        QTest::addColumn<bool>("yayinda");
        QTest::addColumn<bool>("soruAcikkenYayinlandi");
        QTest::addColumn<bool>("evet");
        QTest::newRow("vazgeç") << false << false << false;
        QTest::newRow("yeniden karıştır") << false << false << true;
        QTest::newRow("yayında") << true << false << true;
        QTest::newRow("soru açıkken yayınlandı") << false << true << true;
    }
    void yerlestirmeBaskasininYerlesiminiSorar()
    {
        QFETCH(bool, yayinda);
        QFETCH(bool, soruAcikkenYayinlandi);
        QFETCH(bool, evet);
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o1");
        QCOMPARE(SinavOrtami::dugme(s, "yerlestir")->text(), QStringLiteral("Öğrencileri yerleştir"));
        SahteSunucu::Json &oturum = k.kelebek()["oturumlar"][0];
        oturum["yerlesti"] = true;
        oturum["yayinda"] = yayinda;
        const QString karistir = QStringLiteral("Öğrenciler baştan yerleştirilir; elle yaptığınız yer değişiklikleri "
                                                "kaybolur.");
        const QString yayinSozu = QStringLiteral(" Sınav yayında: öğrencilerin yerleri değişir, çıktıları yeniden alın.");
        const auto soruMetni = [&k] {
            QDialog *soru = k.diyalog<QDialog>();
            return soru && soru->windowTitle() == QStringLiteral("Yeniden karıştır")
                ? soru->findChild<QLabel *>(QStringLiteral("metin"))->text()
                : QString();
        };
        const QString yol = QStringLiteral("/v1/yonetim/kelebek/oturumlar/o1/yerlestir");
        SinavOrtami::dugme(s, "yerlestir")->click();
        QCOMPARE(soruMetni(), yayinda ? karistir + yayinSozu : karistir);
        // Under the question the page shows the session as it is now.
        QVERIFY(s->sinav()->yerlesti);
        QVERIFY(k.istekler(QStringLiteral("POST"), yol).isEmpty());
        if (soruAcikkenYayinlandi) {
            oturum["yayinda"] = true;
            QVERIFY(k.soruyuYanitla(true));
            QTRY_COMPARE(soruMetni(), karistir + yayinSozu);
            QVERIFY(k.istekler(QStringLiteral("POST"), yol).isEmpty());
        }
        QVERIFY(k.soruyuYanitla(evet));
        if (evet) {
            QTRY_COMPARE(k.bildirim(), QStringLiteral("Öğrenciler yerleştirildi."));
            QCOMPARE(k.istekler(QStringLiteral("POST"), yol).size(), 1);
        } else {
            QTRY_VERIFY(!s->mesgul());
            QTest::qWait(50);
            QVERIFY(k.istekler(QStringLiteral("POST"), yol).isEmpty());
            QVERIFY(k.bildirim() != QStringLiteral("Öğrenciler yerleştirildi."));
            QCOMPARE(SinavOrtami::dugme(s, "yerlestir")->text(), QStringLiteral("Yeniden karıştır"));
        }
    }

    void gecmisSinav()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o3");
        QCOMPARE(kutu(s, "gecmis"), QStringLiteral("Tarihi geçen sınav değiştirilemez; çıktılarını alabilirsiniz."));
        QVERIFY(!SinavOrtami::dugme(s, "yerlestir"));
        QVERIFY(!SinavOrtami::dugme(s, "duzenle") && !SinavOrtami::dugme(s, "sil"));
        QVERIFY(SinavOrtami::dugme(s, "kopyala")->isEnabled());
        QVERIFY(s->findChild<QToolButton *>(QStringLiteral("yazdir"))->isEnabled());
        // Mode "yok": no notice for a past exam, and nobody is missing.
        QVERIFY(!s->findChild<BilgiKutusu *>(QStringLiteral("gozetmensiz")));
        auto *satir = s->findChild<salon_plani::SalonSatiri *>(QStringLiteral("salon_s1"));
        QCOMPARE(satir->altMetinler()[1], QStringLiteral("Gözetmen atanmadı"));
        QVERIFY(!satir->altKirmizi());
        QVERIFY(!koltuk(s, 1)->etkin());
        QVERIFY(!s->findChild<QLabel *>(QStringLiteral("ipucu")));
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

    // The print menu open while a reload answers: the menu stays under the
    // pointer with its entries, and the page takes the answer once it closes.
    void menuAcikkenYenilemeBekler()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        k.kelebek()["oturumlar"][1]["ad"] = "Fizik Yazılısı 2";
        QPointer<QMenu> menu = s->findChild<QMenu *>(QStringLiteral("yazdirMenusu"));
        menu->popup(s->mapToGlobal(QPoint(400, 40)));
        QVERIFY(!s->tazelenebilir());
        s->yukle();
        QTRY_VERIFY(s->bekleyenVar());
        KelebekOrtami::silinenleriBitir();
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(s->baslik(), QStringLiteral("Fizik Yazılısı"));
        menu->hide();
        QTRY_COMPARE(s->baslik(), QStringLiteral("Fizik Yazılısı 2"));
        QVERIFY(!s->bekleyenVar());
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

    void eskiYuklemeYazimdanSonraDusulur()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o1");
        const int once = k.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o1")).size();
        s->yukle();
        const kelebek_ortak::Cagri cagri = [](ApiIstemcisi &) -> QCoro::Task<Json> {
            co_return Json::parse(R"({"oturum": {"id": "o1", "ad": "Yazımın yanıtı", "tarih": "2030-01-01",
                "baslangic": "09:00", "bitis": "10:00"}})");
        };
        s->istek(cagri, std::nullopt);
        QTRY_COMPARE(k.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o1")).size(), once + 1);
        QTest::qWait(100);
        QCOMPARE(s->sinav()->ad, QStringLiteral("Yazımın yanıtı"));
        QCOMPARE(s->baslik(), QStringLiteral("Yazımın yanıtı"));
    }

    void okunamayanSinav()
    {
        SinavOrtami k;
        k.kelebek()["oturumlar"][0]["baslangic"] = 5;
        k.ekran->sinavlar()->ac(QStringLiteral("o1"));
        auto *s = k.sayfa<KelebekSinavEkrani>();
        QTRY_VERIFY(s->hata().has_value());
        QCOMPARE(s->baslik(), QStringLiteral("Sınav"));
        QCOMPARE(kutu(s, "hata"), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QVERIFY(!SinavOrtami::dugme(s, "kopyala"));
    }

    void gozetmenDegisir()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        s->findChild<QPushButton *>(QStringLiteral("gozetmenDegistir"))->click();
        GozetmenPenceresi *p = k.diyalog<GozetmenPenceresi>();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Fizik Lab.: gözetmen (en çok 1)"));
        // Invigilators of the other room are busy and cannot be ticked.
        const QStringList digerleri = s->sinav()->salonlar[1].gozetmenler.isEmpty()
                                          ? QStringList{}
                                          : QStringList{s->sinav()->salonlar[1].gozetmenler.front().id};
        for (const QString &id : digerleri) {
            QVERIFY(p->secim().mesgul(id));
            QVERIFY(!p->findChild<QWidget *>(QStringLiteral("ogretmen_") + id)->findChild<QCheckBox *>()->isEnabled());
        }
        p->isaretle(QStringLiteral("k-og5"), true);
        QCOMPARE(p->secim().secili(), QStringList{"k-og5"});
        p->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
        QTRY_COMPARE(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2/gozetmenler")).size(), 1);
        const Json g = KelebekOrtami::govde(
            k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2/gozetmenler")).front());
        QCOMPARE(g["salonlar"][0].dump(), std::string(R"({"salon_id":"s3","kullanicilar":["k-og5"]})"));
        QCOMPARE(g["salonlar"][1]["salon_id"].get<std::string>(), std::string("s2"));
        QTRY_COMPARE(s->sinav()->salonlar[0].gozetmenler.front().adSoyad, QStringLiteral("Leyla Arslan"));

        // A cancelled dialog sends nothing.
        s->findChild<QPushButton *>(QStringLiteral("gozetmenDegistir"))->click();
        k.diyalog<GozetmenPenceresi>()->reject();
        QTest::qWait(50);
        QCOMPARE(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2/gozetmenler")).size(), 1);
    }

    void gozetmenlerYenidenAtanir()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        SinavOrtami::dugme(s, "gozetmenAta")->click();
        QCOMPARE(k.diyalog<QDialog>()->windowTitle(), QStringLiteral("Gözetmenleri yeniden ata"));
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Gözetmenler atandı."));
    }

    void gozetmensizMod()
    {
        SinavOrtami k;
        k.kelebek()["oturumlar"][0]["gozetmen_atama"] = "yok";
        KelebekSinavEkrani *s = k.sinavAc("o1");
        QVERIFY(kutu(s, "gozetmensiz").startsWith(QStringLiteral("Bu sınavda gözetmen atanmıyor")));
    }

    void sinavSilinir()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o1");
        const int once = k.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek")).size();
        SinavOrtami::dugme(s, "sil")->click();
        QDialog *soru = k.diyalog<QDialog>();
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("\"1. Dönem 1. Ortak Sınav / Matematik\" silinir. Geri alınamaz."));
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(k.yigin->sayfaSayisi(), 1);
        QCOMPARE(k.istekler(QStringLiteral("DELETE"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o1")).size(), 1);
        // Closing the session screen reloads the setup.
        QTRY_COMPARE(k.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek")).size(), once + 1);
        QTRY_COMPARE(k.ekran->veri()->oturumlar.size(), 2);
    }

    void zarfPenceresi()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        SinavOrtami::dugme(s, "zarf")->click();
        ZarfPenceresi *z = k.diyalog<ZarfPenceresi>();
        QVERIFY(z);
        QTableWidget *t = z->tablo();
        QCOMPARE(t->columnCount(), 5);
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(t->item(2, 0)->text(), QStringLiteral("Toplam"));
        QCOMPARE(t->item(2, 4)->text(), QStringLiteral("24"));
        z->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
        QTRY_VERIFY(!z->isVisible());
    }

    void yazdirmaMenusuVeDosyaAdlari()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QMenu *menu = s->findChild<QMenu *>(QStringLiteral("yazdirMenusu"));
        QStringList girdiler;
        for (QAction *a : menu->actions())
            girdiler.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(girdiler, (QStringList{"Salon kapı listeleri ve krokiler", "Yalnız seçili salon",
                                        "Şube listeleri (öğrencinin salonu)", "Salon yoklama ve imza listeleri",
                                        "Gözetmen görev çizelgesi", "Zarf dağılımı (salona kaç kâğıt)", "-",
                                        "Excel (bütün yerleşim)"}));
        s->salonSec(QStringLiteral("s2"));
        menu->findChild<QAction *>(QStringLiteral("tek_salon"))->trigger();
        auto *onizleme = k.sayfa<BaskiOnizleme>();
        QTRY_VERIFY(!onizleme->kuruluyor() && onizleme->sonuc());
        QVERIFY(onizleme->tur().startsWith(QStringLiteral("Salon_Salon")));
        QTRY_COMPARE(onizleme->sonuc()->sayfa, 1);
        BolumYigini::sayfaKapat(onizleme);
        QTRY_COMPARE(k.sayfa<KelebekSinavEkrani>(), s);
    }

    void bozukTarihliPdf()
    {
        SinavOrtami k;
        k.kelebek()["oturumlar"][1]["tarih"] = "14/01/2031";
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("zaman"))->text(), QStringLiteral("14/01/2031 · 9:05 – 9:45"));
        s->yazdir(QStringLiteral("gozetmen"));
        auto *onizleme = k.sayfa<BaskiOnizleme>();
        QTRY_VERIFY(onizleme->hataMetni().has_value());
        QCOMPARE(*onizleme->hataMetni(), QStringLiteral("PDF oluşturulamadı: Geçersiz tarih: 14/01/2031"));
    }

    void excelIndirilir()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QTemporaryDir dizin;
        QString onerilen;
        const dosya_kaydi::KayitPenceresi eski = dosya_kaydi::kayitPenceresi();
        dosya_kaydi::kayitPenceresi() = [&](QWidget *, QString, QString ad, QString, QString)
            -> QCoro::Task<std::optional<QString>> {
            onerilen = ad;
            co_return dizin.filePath(QStringLiteral("kelebek"));
        };
        bool bitti = false;
        [](KelebekSinavEkrani *e, bool &b) -> QCoro::Task<> {
            co_await e->yazdir(QStringLiteral("excel"));
            b = true;
        }(s, bitti);
        QTRY_VERIFY(bitti);
        dosya_kaydi::kayitPenceresi() = eski;
        QVERIFY(onerilen.startsWith(QStringLiteral("Kelebek_Fizik Yazılısı_")));
        QVERIFY(onerilen.endsWith(QStringLiteral(".xlsx")));
        QCOMPARE(k.o.sunucu.veri()["excel_indirmeleri"][0].dump(), std::string(R"({"rapor":"kelebek","adet":24})"));
        QVERIFY(QFile::exists(dizin.filePath(QStringLiteral("kelebek.xlsx"))));
    }

    void salonsuzSinav()
    {
        SinavOrtami k;
        k.kelebek()["oturumlar"][1]["salonlar"] = SahteSunucu::Json::array();
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("bosGovde")));
        QVERIFY(!s->findChild<salon_plani::SalonGorunumu *>());
        bool bitti = false;
        [](KelebekSinavEkrani *e, bool &b) -> QCoro::Task<> {
            co_await e->yazdir(QStringLiteral("tek_salon"));
            b = true;
        }(s, bitti);
        QTRY_VERIFY(bitti);
        QCOMPARE(k.sayfa<KelebekSinavEkrani>(), s);
    }

};

KAVROLA_TEST(TstKelebekSinavEkrani)
#include "tst_kelebek_sinav_ekrani.moc"
