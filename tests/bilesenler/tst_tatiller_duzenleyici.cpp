#include "bilesenler/tatiller_duzenleyici.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/tazeleme.h"
#include "test_kaydi.h"
#include "tests/ekranlar/yardimci_basma.h"
#include "tests/ekranlar/yardimci_sikisma.h"
#include "tests/ekranlar/yardimci_yonetim.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

using Json = nlohmann::ordered_json;

const QString tatilOkumaYolu = QStringLiteral("/v1/okul/tatiller");
const QString tatilYazmaYolu = QStringLiteral("/v1/yonetim/okul/tatiller");

struct TatilOrtami
{
    YonetimOrtami y;
    TatillerDuzenleyici *d = nullptr;

    void ac()
    {
        d = y.goster(new TatillerDuzenleyici);
        d->bugunAyarla([] { return QDate(2026, 12, 14); });
        QTRY_VERIFY(d->tatiller());
    }

    // At the top of the window, as in the settings tab: the next row closes
    // up under the pointer. Measured once every row is laid out at its
    // width, which a busy machine reaches late.
    void ustte()
    {
        y.pencere->layout()->setAlignment(d, Qt::AlignTop);
        QVERIFY(QTest::qWaitForWindowExposed(d->window()));
        sikisma::durulsun(d->window());
    }

    TatilEklePenceresi *ekle()
    {
        d->ekleDugmesi()->click();
        return qobject_cast<TatilEklePenceresi *>(y.pencereBekle(QStringLiteral("tatilEkle")));
    }
};

} // namespace

class TstTatillerDuzenleyici : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void liste()
    {
        TatilOrtami t;
        t.ac();
        QCOMPARE(t.d->tarihMetinleri(), (QStringList{"25 Ocak 2027 – 5 Şubat 2027", "22 Nisan 2027"}));
        QVERIFY(!t.d->findChild<QLabel *>(QStringLiteral("bos"))->isVisible());
    }

    void bosListe()
    {
        TatilOrtami t;
        t.y.o.sunucu.veri()["yonetim"]["tatiller"] = Json::array();
        t.ac();
        QVERIFY(t.d->findChild<QLabel *>(QStringLiteral("bos"))->isVisible());
        QVERIFY(t.d->ekleDugmesi()->isVisible());
    }

    // One press deletes, without a question; ids of either kind go into the
    // path as one segment.
    void silme()
    {
        TatilOrtami t;
        t.ac();
        t.d->silDugmeleri()[0]->click();
        QTRY_COMPARE(t.y.bildirim(), QStringLiteral("Tatil silindi."));
        QCOMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), tatilYazmaYolu + QStringLiteral("/1")), 1);
        QTRY_COMPARE(t.d->tarihMetinleri(), QStringList{"22 Nisan 2027"});
        t.d->silDugmeleri()[0]->click();
        QTRY_COMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), tatilYazmaYolu + QStringLiteral("/t-nisan")), 1);
        QTRY_COMPARE(t.d->tarihMetinleri(), QStringList{});
    }

    // A colleague deleted the holiday meanwhile: the bin deletes nothing,
    // says so by name, and the list the service has now is shown, without
    // it.
    void baskasininSildigiTatil()
    {
        TatilOrtami t;
        t.ac();
        t.y.o.sunucu.veri()["yonetim"]["tatiller"].erase(0);
        t.d->silDugmeleri()[0]->click();
        QTRY_COMPARE(t.y.bildirim(), QStringLiteral("“Yarıyıl tatili” (25 Ocak 2027 – 5 Şubat 2027) tatili başka bir "
                                                    "yerden silinmiş; liste yenilendi."));
        QTRY_COMPARE(t.d->tarihMetinleri(), QStringList{"22 Nisan 2027"});
        QTRY_VERIFY(!t.d->mesgul());
        QCOMPARE(t.d->silDugmeleri().size(), 1);
        QCOMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), tatilYazmaYolu + QStringLiteral("/1")), 0);
    }

    // A colleague deleted the holiday and added another, which the service
    // gave the freed id: the bin asks by name before it deletes that one.
    void kimligiAlanBaskaTatil_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::newRow("vazgeç") << "vazgec";
        QTest::newRow("yine de sil") << "onay";
    }
    void kimligiAlanBaskaTatil()
    {
        QFETCH(QString, cevap);
        TatilOrtami t;
        t.ac();
        Json &liste = t.y.o.sunucu.veri()["yonetim"]["tatiller"];
        liste[0] = Json{{"id", 1}, {"ad", "Veli toplantısı (okul kapalı)"}, {"baslangic", "2027-03-12"}, {"bitis", "2027-03-12"}};
        t.d->silDugmeleri()[0]->click();
        QDialog *soru = t.y.pencereBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("“Yarıyıl tatili” (25 Ocak 2027 – 5 Şubat 2027) tatili siz bakarken başka bir yerden "
                                "değişti: bu kayıt artık “Veli toplantısı (okul kapalı)” (12 Mart 2027). Silerseniz bu "
                                "kayıt silinir."));
        QCOMPARE(soru->findChild<QPushButton *>(QStringLiteral("onay"))->text(), QStringLiteral("Yine de sil"));
        QCOMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), tatilYazmaYolu + QStringLiteral("/1")), 0);
        soru->findChild<QPushButton *>(cevap)->click();
        QTRY_VERIFY(!t.d->mesgul());
        const bool silindi = cevap == QLatin1String("onay");
        QCOMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), tatilYazmaYolu + QStringLiteral("/1")), silindi ? 1 : 0);
        QCOMPARE(t.y.o.sunucu.veri()["yonetim"]["tatiller"].size(), silindi ? 1u : 2u);
        QTRY_COMPARE(t.d->tarihMetinleri(), silindi ? QStringList{"22 Nisan 2027"}
                                                    : (QStringList{"12 Mart 2027", "22 Nisan 2027"}));
    }

    // A double click on the first of two bins deletes that holiday only:
    // the second row's bin, which closes up under the pointer, is not
    // pressed by the second click, also when that comes late or off the
    // first, or before the service answered the first.
    void ciftTiklamaBirTatilSiler_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::addColumn<QPoint>("kayma");
        QTest::addColumn<int>("gecikmeMs");
        QTest::addColumn<bool>("altKenardan");
        QTest::addColumn<bool>("tut");
        QTest::newRow("çift tıklama") << 150 << QPoint() << 0 << false << false;
        QTest::newRow("geç") << 420 << QPoint() << 0 << false << false;
        QTest::newRow("titrek") << 120 << QPoint(6, 0) << 0 << false << false;
        QTest::newRow("yavaş sunucu") << 450 << QPoint(7, 0) << 550 << false << false;
        // The first press low on the bin, the second 18 px lower on the next
        // holiday's bin: the same double click.
        QTest::newRow("18 px aşağıda ikiz çöp") << 200 << QPoint(0, 18) << 0 << true << false;
        QTest::newRow("18 px aşağıda ikiz çöp, yanıt bekler") << 200 << QPoint(0, 18) << 0 << true << true;
    }
    void ciftTiklamaBirTatilSiler()
    {
        QFETCH(int, araMs);
        QFETCH(QPoint, kayma);
        QFETCH(int, gecikmeMs);
        QFETCH(bool, altKenardan);
        QFETCH(bool, tut);
        PencereDuzeni::kur();
        TatilOrtami t;
        t.ac();
        t.ustte();
        QCOMPARE(t.d->silDugmeleri().size(), 2);
        t.y.o.sunucu.veri()["gecikme_ms"] = elMs(gecikmeMs);
        QPushButton *sil = t.d->silDugmeleri()[0];
        const QPoint yer = altKenardan ? QPoint(sil->width() / 2, sil->height() - 3) : sil->rect().center();
        if (altKenardan) {
            QPushButton *ikiz = t.d->silDugmeleri()[1];
            QVERIFY(ikiz->rect().contains(ikiz->mapFromGlobal(sil->mapToGlobal(yer + kayma))));
        }
        if (tut)
            t.y.o.sunucu.yanitlariTut();
        elleCiftTikla(sil, yer, araMs, {}, kayma);
        if (tut) {
            QTRY_COMPARE(t.y.o.sunucu.tutulanYanitlar(), 1);
            QTest::qWait(100);
            t.y.o.sunucu.yanitlariBirak();
        }
        QTRY_COMPARE(t.d->tarihMetinleri(), QStringList{"22 Nisan 2027"});
        QTest::qWait(200);
        QCOMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), tatilYazmaYolu + QStringLiteral("/1")), 1);
        QCOMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), tatilYazmaYolu + QStringLiteral("/t-nisan")), 0);
        QCOMPARE(t.d->silDugmeleri().size(), 1);
    }

    // Bins pressed in turn, about 300 ms apart, delete the holidays aimed
    // at: the deleted row leaves its room while the pointer is over the
    // list, and a press on a bin while the delete before it is still under
    // way deletes its holiday in its turn. Four presses on one bin are one.
    // Once the pointer leaves the list, it closes up.
    void copBasmalari_data()
    {
        QTest::addColumn<QList<int>>("satirlar");
        QTest::addColumn<int>("araMs");
        QTest::addColumn<int>("gecikmeMs");
        QTest::addColumn<bool>("tut");
        QTest::addColumn<QStringList>("kalan");
        const QString yaz = QStringLiteral("21 Haziran 2027 – 10 Eylül 2027");
        const QString nisan = QStringLiteral("22 Nisan 2027");
        QTest::newRow("iki çöp") << QList<int>{0, 1} << 300 << 0 << false << QStringList{yaz};
        QTest::newRow("iki çöp, yavaş sunucu") << QList<int>{0, 1} << 300 << 500 << false << QStringList{yaz};
        QTest::newRow("bir çöpe dört basma") << QList<int>{0, 0, 0, 0} << 300 << 0 << false << QStringList{nisan, yaz};
        QTest::newRow("bir çöpe dört basma, yavaş sunucu")
            << QList<int>{0, 0, 0, 0} << 300 << 500 << false << QStringList{nisan, yaz};
        // In turn as fast as a hand goes from one bin to the next, and
        // slowly; the service answering at once or only once both presses
        // are in.
        QTest::newRow("iki çöp, 160 ms") << QList<int>{0, 1} << 160 << 0 << false << QStringList{yaz};
        QTest::newRow("iki çöp, 160 ms, yanıt bekler") << QList<int>{0, 1} << 160 << 0 << true << QStringList{yaz};
        QTest::newRow("iki çöp, 1 s, yanıt bekler") << QList<int>{0, 1} << 1000 << 0 << true << QStringList{yaz};
    }
    void copBasmalari()
    {
        QFETCH(QList<int>, satirlar);
        QFETCH(int, araMs);
        QFETCH(int, gecikmeMs);
        QFETCH(bool, tut);
        QFETCH(QStringList, kalan);
        PencereDuzeni::kur();
        TatilOrtami t;
        t.y.o.sunucu.veri()["yonetim"]["tatiller"].push_back(
            Json{{"id", 9}, {"ad", "Yaz tatili"}, {"baslangic", "2027-06-21"}, {"bitis", "2027-09-10"}});
        t.ac();
        t.ustte();
        QCOMPARE(t.d->silDugmeleri().size(), 3);
        QWidget *pencere = t.y.pencere.get();
        QList<QPoint> yerler;
        for (QPushButton *b : t.d->silDugmeleri())
            yerler.append(b->mapTo(t.y.pencere.get(), b->rect().center()));
        for (const QPoint &p : std::as_const(yerler))
            yerlesmesiniBekle(t.y.pencere.get(), p);
        t.y.o.sunucu.veri()["gecikme_ms"] = elMs(gecikmeMs);
        if (tut)
            t.y.o.sunucu.yanitlariTut();
        // The hand comes over the list and presses, `araMs` apart.
        imleciGotur(pencere, yerler[0] - QPoint(200, 0));
        QTest::lastMouseTimestamp += ulong(ElOlculeri::el(std::chrono::milliseconds(1000)).count());
        ulong basma = 0;
        for (int satir : satirlar) {
            if (basma)
                QTest::qWait(elMs(araMs));
            imleciGotur(pencere, yerler[satir]);
            if (basma)
                QTest::lastMouseTimestamp = basma + elMs(araMs) - 1;
            QTest::mousePress(pencere->windowHandle(), Qt::LeftButton, {}, yerler[satir]);
            basma = QTest::lastMouseTimestamp;
            QTest::mouseRelease(pencere->windowHandle(), Qt::LeftButton, {}, yerler[satir]);
        }
        if (tut) {
            QTRY_COMPARE(t.y.o.sunucu.tutulanYanitlar(), 1);
            QTest::qWait(50);
            QCOMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), tatilYazmaYolu + QStringLiteral("/t-nisan")), 0);
            t.y.o.sunucu.yanitlariBirak();
        }
        // Each delete reads the holiday first and loads the list after, each
        // answer as late as the slow service (stretched with the hand).
        QTRY_COMPARE_WITH_TIMEOUT(t.d->tarihMetinleri(), kalan, 20000);
        QTRY_VERIFY(!t.d->mesgul());
        QTest::qWait(50);
        QCOMPARE(t.d->tarihMetinleri(), kalan);
        const QString yol = tatilYazmaYolu + QLatin1Char('/');
        QCOMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), yol + QStringLiteral("1")), 1);
        QCOMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), yol + QStringLiteral("t-nisan")), kalan.size() == 1 ? 1 : 0);
        QCOMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), yol + QStringLiteral("9")), 0);
        // The rows left stand where they stood while the pointer is over them.
        QPushButton *son = t.d->silDugmeleri().last();
        QCOMPARE(son->mapTo(t.y.pencere.get(), son->rect().center()), yerler[2]);
        imleciGotur(pencere, QPoint(t.y.pencere->width() - 5, t.y.pencere->height() - 5));
        QTRY_COMPARE(son->mapTo(t.y.pencere.get(), son->rect().center()), yerler[kalan.size() - 1]);
    }

    // The pointer rests on a holiday's bin when a refresh (F5, or the quiet
    // one every 30 s) brings a colleague's new holiday that belongs above
    // it: the bin under the pointer stays that holiday's, the new one comes
    // after the rows shown, and a press 0.3 to 0.5 s later deletes the
    // holiday aimed at, never the new one. Once the pointer leaves the
    // list, it takes the service's order.
    void tazelemeImlecAltinaTatilSokmaz_data()
    {
        QTest::addColumn<bool>("aralikli");
        QTest::addColumn<int>("araMs");
        for (bool aralikli : {false, true}) {
            for (int ara : {300, 450, 500})
                QTest::addRow("%s, %d ms", aralikli ? "30 s" : "F5", ara) << aralikli << ara;
        }
    }
    void tazelemeImlecAltinaTatilSokmaz()
    {
        QFETCH(bool, aralikli);
        QFETCH(int, araMs);
        PencereDuzeni::kur();
        TatilOrtami t;
        t.ac();
        t.ustte();
        QWidget *pencere = t.y.pencere.get();
        QPushButton *cop = t.d->silDugmeleri()[1];
        const QPoint yer = cop->mapTo(pencere, cop->rect().center());
        yerlesmesiniBekle(pencere, yer);
        imleciGotur(pencere, yer);
        t.y.o.sunucu.veri()["yonetim"]["tatiller"].insert(
            t.y.o.sunucu.veri()["yonetim"]["tatiller"].begin() + 1,
            Json{{"id", 10}, {"ad", "Ek tatil 1"}, {"baslangic", "2027-03-01"}, {"bitis", "2027-03-01"}});
        if (aralikli)
            Q_EMIT Tazeleme::sinyaller().aralikli();
        else
            Tazeleme::simdi();
        QTRY_COMPARE(t.d->tarihMetinleri().size(), 3);
        QTest::qWait(elMs(araMs));
        QCOMPARE(pencere->childAt(yer), cop);
        QTest::lastMouseTimestamp += ulong(ElOlculeri::el(std::chrono::milliseconds(1000)).count());
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QTRY_COMPARE(t.y.bildirim(), QStringLiteral("Tatil silindi."));
        QTest::qWait(50);
        QCOMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), tatilYazmaYolu + QStringLiteral("/t-nisan")), 1);
        QCOMPARE(t.y.istekSayisi(QStringLiteral("DELETE"), tatilYazmaYolu + QStringLiteral("/10")), 0);
        QCOMPARE(t.d->tarihMetinleri(), (QStringList{"25 Ocak 2027 – 5 Şubat 2027", "1 Mart 2027"}));
        // Away from the list, it closes up in the service's order.
        QPushButton *ilk = t.d->silDugmeleri()[0];
        imleciGotur(pencere, QPoint(pencere->width() - 5, pencere->height() - 5));
        QTRY_COMPARE(t.d->silDugmeleri().size(), 2);
        QTRY_COMPARE(t.d->silDugmeleri()[1]->mapTo(pencere, t.d->silDugmeleri()[1]->rect().center()), yer);
        QCOMPARE(t.d->silDugmeleri()[0], ilk);
    }

    // A click on a day of the next month, shown at the foot of December's
    // grid, chooses it and leaves December in view: the next click lands on
    // the day it was aimed at. The arrows still turn the month.
    void baskaAyinGunuAyiCevirmez()
    {
        TatilOrtami t;
        t.ac();
        TatilEklePenceresi *p = t.ekle();
        p->tarihDugmesi()->click();
        auto *secici = qobject_cast<TarihAraligiSecici *>(t.y.pencereBekle(QStringLiteral("tarihAraligi")));
        QVERIFY(secici);
        Takvim *takvim = secici->takvim();
        QCOMPARE(takvim->monthShown(), 12);
        auto *gunler = takvim->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(gunler);
        // The cells of 1 and 2 January: the last of the grid that read so.
        const auto hucre = [gunler](int gun) {
            QModelIndex bulunan;
            for (int r = 0; r < gunler->model()->rowCount(); ++r) {
                for (int c = 0; c < gunler->model()->columnCount(); ++c) {
                    const QModelIndex i = gunler->model()->index(r, c);
                    if (i.data().toString() == QString::number(gun))
                        bulunan = i;
                }
            }
            return gunler->visualRect(bulunan).center();
        };
        const QPoint bir = hucre(1), iki = hucre(2);
        yerlesmesiniBekle(gunler->viewport(), bir);
        QTest::mouseClick(gunler->viewport(), Qt::LeftButton, {}, bir);
        QCOMPARE(takvim->monthShown(), 12);
        QCOMPARE(takvim->gorunum(QDate(2027, 1, 1)), Takvim::GunGorunumu::secili);
        QTest::mouseClick(gunler->viewport(), Qt::LeftButton, {}, iki);
        QCOMPARE(secici->aralik(), (std::optional<std::pair<QDate, QDate>>({QDate(2027, 1, 1), QDate(2027, 1, 2)})));
        QCOMPARE(takvim->monthShown(), 12);
        QTest::mouseClick(takvim->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")), Qt::LeftButton);
        QCOMPARE(takvim->monthShown(), 1);
    }

    void ekleme()
    {
        TatilOrtami t;
        t.ac();
        TatilEklePenceresi *p = t.ekle();
        QVERIFY(p);
        QCOMPARE(p->tarihDugmesi()->text(), QStringLiteral("Tarihleri seçin"));
        p->adAlani()->setText(QStringLiteral("  Ara tatil "));
        p->tarihDugmesi()->click();
        auto *secici = qobject_cast<TarihAraligiSecici *>(t.y.pencereBekle(QStringLiteral("tarihAraligi")));
        QVERIFY(secici);
        // From today to the last day of the year after next.
        QCOMPARE(secici->takvim()->minimumDate(), QDate(2026, 12, 14));
        QCOMPARE(secici->takvim()->maximumDate(), QDate(2028, 12, 31));
        // Days before today look as they are: not to be chosen; and no day
        // is marked before the first click.
        using G = Takvim::GunGorunumu;
        Takvim *takvim = secici->takvim();
        QCOMPARE(takvim->gorunum(QDate(2026, 12, 13)), G::secilemez);
        QCOMPARE(takvim->gorunum(takvim->selectedDate()), G::olagan);
        secici->tikla(QDate(2027, 4, 19));
        secici->tikla(QDate(2027, 4, 10));
        secici->tikla(QDate(2027, 4, 16));
        QCOMPARE(secici->aralik(), (std::optional<std::pair<QDate, QDate>>({QDate(2027, 4, 10), QDate(2027, 4, 16)})));
        // The chosen range shows: its ends filled, the days between tinted.
        takvim->setCurrentPage(2027, 4);
        const QList<G> nisan = {G::olagan, G::secili, G::aralikIci, G::secili, G::olagan, G::olagan};
        QList<G> gorulen;
        for (int gun : {9, 10, 13, 16, 17, 19})
            gorulen.append(takvim->gorunum(QDate(2027, 4, gun)));
        QCOMPARE(gorulen, nisan);
        YonetimOrtami::tikla(secici, QStringLiteral("onay"));
        QTRY_COMPARE(p->tarihDugmesi()->text(), QStringLiteral("10 Nis – 16 Nis 2027"));
        YonetimOrtami::tikla(p, QStringLiteral("onay"));
        QTRY_COMPARE(t.y.bildirim(), QStringLiteral("Tatil eklendi."));
        QCOMPARE(t.y.govdeler(QStringLiteral("POST"), tatilYazmaYolu)[0].dump(),
                 std::string(R"({"ad":"Ara tatil","baslangic":"2027-04-10","bitis":"2027-04-16"})"));
        QTRY_COMPARE(t.d->tarihMetinleri().size(), 3);
    }

    void eksikBilgi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("tarihli");
        QTest::newRow("tarih yok") << "Ara tatil" << false;
        QTest::newRow("ad boşluk") << "   " << true;
    }
    void eksikBilgi()
    {
        QFETCH(QString, ad);
        QFETCH(bool, tarihli);
        TatilOrtami t;
        t.ac();
        TatilEklePenceresi *p = t.ekle();
        p->adAlani()->setText(ad);
        if (tarihli)
            p->aralikAyarla(std::pair{QDate(2027, 1, 1), QDate(2027, 1, 1)});
        YonetimOrtami::tikla(p, QStringLiteral("onay"));
        QTRY_COMPARE(t.y.bildirim(), QStringLiteral("Tatilin adını ve tarihlerini girin."));
        QCOMPARE(t.y.istekSayisi(QStringLiteral("POST"), tatilYazmaYolu), 0);
    }

    void sunucuReddi()
    {
        TatilOrtami t;
        t.ac();
        t.y.o.sunucu.oncele(QStringLiteral("POST"), tatilYazmaYolu, [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(409, QStringLiteral("cakisma"), QStringLiteral("Tatiller çakışıyor."));
        });
        TatilEklePenceresi *p = t.ekle();
        p->adAlani()->setText(QStringLiteral("Yaz"));
        p->aralikAyarla(std::pair{QDate(2027, 6, 20), QDate(2027, 9, 10)});
        YonetimOrtami::tikla(p, QStringLiteral("onay"));
        QTRY_COMPARE(t.y.bildirim(), QStringLiteral("Tatiller çakışıyor."));
        QCOMPARE(t.d->tarihMetinleri().size(), 2);
        QVERIFY(t.d->ekleDugmesi()->isEnabled());
    }

    void ilkYuklemeHatasi()
    {
        TatilOrtami t;
        bool bozuk = true;
        t.y.o.sunucu.oncele(QStringLiteral("GET"), tatilOkumaYolu, [&bozuk](const SahteSunucu::Istek &, SahteSunucu &s) {
            return bozuk ? SahteSunucu::Yanit::json(Json{{"liste", Json::array()}})
                         : SahteSunucu::Yanit::json(Json{{"tatiller", s.veri()["yonetim"]["tatiller"]}});
        });
        t.d = t.y.goster(new TatillerDuzenleyici);
        QTRY_COMPARE(t.d->hata().value_or(QString()), QStringLiteral("Beklenmeyen bir hata oluştu."));
        bozuk = false;
        Tazeleme::simdi();
        QTRY_COMPARE(t.d->tarihMetinleri().size(), 2);
        QVERIFY(!t.d->hata());
    }
};

KAVROLA_TEST(TstTatillerDuzenleyici)
#include "tst_tatiller_duzenleyici.moc"
