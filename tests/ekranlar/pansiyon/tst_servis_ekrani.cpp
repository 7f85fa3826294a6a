/*
 * Drives the bus roll call screen against a fake service and compares texts, rows and marks with
 * fixed expectations. A test builds a Servis, which sets up the service's data, opens the screen
 * and waits for its first load; it then clicks, types or changes the service and reads the result
 * both on the screen and in the requests the service recorded. Marks appear on the screen before
 * the service answers, so much of the code is about timing: answers held back or delayed, two taps
 * close together, and refusals that must undo just one mark. What is prepared in the service has
 * to be in place before the request it is meant for.
 */
#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/hizli_giris.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yoklama_onayi.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "ekranlar/pansiyon/servis_ekrani.h"
#include "sahte_ortak.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_pencere.h"
#include "yardimci_sikisma.h"
#include "yardimci_yoklama.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

using Json = SahteSunucu::Json;

namespace {

// The fixture school's bus on Friday 7 March 2025: five students on the
// bus list (Yeşilköy three, Çamlıca one, one without a village) and o-9,
// off the list, with today's morning mark; o-2 came this morning.
struct Servis
{
    // Declared before the screen because the screen is built inside its window and talks to its
    // service.
    OgrenciOrtami o;
    ServisEkrani *ekran = nullptr;

    // hazirla changes the service's data or answers before the screen exists, so the first load
    // already sees the change. After construction a test would need a new load to show it.
    explicit Servis(std::function<void(SahteSunucu &)> hazirla = {})
    {
        // This state belongs to no object here and would outlast a test, so it is put to the same
        // value before the screen is built.
        Yonlendirme::kapat(QStringLiteral("servis"), false);
        // The service says which day it is. With the day fixed, date texts, the calendar's last
        // day and the editable day come out the same whenever the tests run.
        o.sunucu.veri()["bugun"] = "2025-03-07";
        if (hazirla)
            hazirla(o.sunucu);
        ekran = new ServisEkrani(o.pencere.get());
        ekran->resize(900, 840);
        // Loading is asynchronous: the wait below turns the event loop until the first load ends,
        // well or badly, for at most 5 seconds. Its result is dropped, so the test's own
        // comparisons tell what the load brought.
        ekran->show();
        (void)QTest::qWaitFor([this] { return !ekran->yukleniyor(); }, 5000);
    }

    // Writes in the order the service got them, so first(), last() and an index tell which tap was
    // sent when.
    QList<SahteSunucu::Kayit> yazmalar() const { return o.istekler("PUT", "/v1/servis/yoklama"); }
    // Counts reads of the day of whatever kind: first load, quiet refresh and the check made
    // before a mark is written.
    int yuklemeler() const { return int(o.istekler("GET", "/v1/servis").size()); }

    // Makes the following writes fail with the given status. With kes the connection is cut
    // instead, and the screen then reports an unreachable server rather than the service's text.
    // gecikmeMs holds the failure back so that a test can act while the write is still running.
    void yazmaCevabi(int durum, bool kes = false, int gecikmeMs = 0)
    {
        // Captured by value: the handler runs long after this call has returned, when its
        // parameters are gone.
        o.sunucu.oncele("PUT", "/v1/servis/yoklama", [=](const SahteSunucu::Istek &, SahteSunucu &) {
            SahteSunucu::Yanit y = SahteSunucu::Yanit::hata(durum, QStringLiteral("x"), QStringLiteral("Servis kapandı."));
            y.kes = kes;
            y.gecikmeMs = gecikmeMs;
            return y;
        });
    }
};

} // namespace

// Qt Test calls the private slots one by one, with init() before and cleanup() after each run, a
// data row counting as its own run. A slot ending in _data fills the table for the test of the
// same name. Tests share no screen: each builds its own Servis, so their order does not matter to
// the marks.
class TstServisEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        elleBasmaKur();
    }

    void cleanup()
    {
        // Runs after a failed test too, so the setup from init() does not leak into the next one.
        elleBasmaBitti();
    }

    void gununGorunumu()
    {
        Servis s;
        QCOMPARE(s.ekran->tarihMetni(), QStringLiteral("07 Mart 2025, Cuma"));
        QVERIFY(!s.ekran->bugunDugmesi()->isVisible());
        // The star is on the chosen pill. The counts add up to the whole: 1 + 3 + 2 = 6, where the
        // two without a village are o-9 and o-14.
        QCOMPARE(s.ekran->koyHaplari(),
                 (QStringList{"Tüm köyler  6*", "Çamlıca  1", "Yeşilköy  3", "Köyü girilmemiş  2"}));
        QCOMPARE(s.ekran->gorunenler(), (QStringList{"o-2", "o-6", "o-9", "o-10", "o-14", "o-18"}));
        QCOMPARE(s.ekran->ozet()->etiket(), QStringLiteral("Tüm köyler"));
        // Only o-2 and o-9 have a morning mark, which gives 2 came and 6 - 2 = 4 unmarked.
        QCOMPARE(s.ekran->ozet()->metinler(),
                 (QStringList{"6 öğrenci", "2 / 6", "2 sabah geldi", "0 akşam bindi", "4 sabah işaretsiz"}));
        QCOMPARE(s.ekran->kayitCipi(), QStringLiteral("6 kayıt"));
        // o-9 is off the bus list but still gets a row because of today's mark; the last text
        // tells it apart from listed students.
        QCOMPARE(s.ekran->satir("o-9")->metinler(),
                 (QStringList{"ŞEYMA ARSLAN", "No 157  •  10-A", "Köy girilmemiş", "Listeden çıkmış"}));
        QCOMPARE(s.ekran->satir("o-6")->metinler(), (QStringList{"MUSTAFA YILDIZ", "No 136  •  12-A", "Çamlıca"}));
        QVERIFY(s.ekran->satir("o-2")->sabah()->isaretli());
        QVERIFY(!s.ekran->satir("o-2")->aksam()->isaretli());
        QVERIFY(s.ekran->numaraDugmesi()->isVisible());
        QVERIFY(s.ekran->sabahKarti()->isVisible() && s.ekran->aksamKarti()->isVisible());
        // The cards get their state from an answer of their own, which may come after the list,
        // hence the retrying checks.
        QTRY_VERIFY(s.ekran->sabahKarti()->yapildi());
        // Waited for first: without an answer, "not done" on the next line could just as well mean
        // "not known yet".
        QTRY_VERIFY(s.ekran->aksamKarti()->sonCevap());
        QVERIFY(!s.ekran->aksamKarti()->yapildi());
    }

    void koyVeArama_data()
    {
        QTest::addColumn<int>("koy"); // 0 all, 1 Yeşilköy, 2 none
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QStringList>("gorunen");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("köy") << 1 << "" << QStringList{"o-2", "o-10", "o-18"} << "Yeşilköy";
        QTest::newRow("köysüz") << 2 << "" << QStringList{"o-9", "o-14"} << "Köyü girilmemiş";
        // Part of a number is enough: "16" finds o-10, whose number is 164.
        QTest::newRow("numara") << 0 << "16" << QStringList{"o-10"} << "Tüm köyler";
        // Village and search narrow together: "kaya" alone is a name, and the row must also be in
        // Yeşilköy.
        QTest::newRow("köy ve ad") << 1 << "kaya" << QStringList{"o-2"} << "Yeşilköy";
        // Plain Latin letters find Turkish ones: "seyma" matches ŞEYMA.
        QTest::newRow("türkçe") << 0 << "seyma" << QStringList{"o-9"} << "Tüm köyler";
    }
    void koyVeArama()
    {
        QFETCH(int, koy);
        QFETCH(QString, arama);
        QFETCH(QStringList, gorunen);
        QFETCH(QString, etiket);
        Servis s;
        // Three different filters: nullopt lets everyone through, a name keeps that village, and
        // an empty string keeps those without a village. Empty must therefore not be treated as
        // "no filter".
        const QList<servis_yoklamasi::KoySuzgeci> koyler{std::nullopt, QStringLiteral("Yeşilköy"), QString()};
        s.ekran->koySec(koyler[koy]);
        s.ekran->aramaAlani()->setText(arama);
        QCOMPARE(s.ekran->gorunenler(), gorunen);
        QCOMPARE(s.ekran->ozet()->etiket(), etiket);
        // Unlike the pills below, this chip counts the rows left after both filters.
        QCOMPARE(s.ekran->kayitCipi(), QString::number(gorunen.size()) + QStringLiteral(" kayıt"));
        // The pills count the whole day.
        QCOMPARE(s.ekran->koyHaplari().size(), 4);
        QVERIFY(s.ekran->koyHaplari()[0].startsWith(QStringLiteral("Tüm köyler  6")));
    }

    // A village chosen again rebuilds the list and the summary: nothing on
    // the page is lower than it can be drawn when control returns, as a
    // busy machine may paint or measure it before the event loop turns
    // again.
    void ayniTurdaYerlesir()
    {
        Servis s;
        s.ekran->resize(700, 420);
        s.ekran->koySec(QStringLiteral("Çamlıca"));
        // Lets the one-row list be laid out. The next choice then grows it from one row to six,
        // and the check follows with no turn of the event loop between; a wait there would let a
        // late layout pass unnoticed.
        QTest::qWait(20);
        s.ekran->koySec(std::nullopt);
        const QStringList sorunlar = sikisma::denetle(s.ekran, QStringLiteral("servis"));
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
    }

    void aramayaUyanYok()
    {
        Servis s;
        s.ekran->aramaAlani()->setText(QStringLiteral("zzz"));
        QCOMPARE(s.ekran->bosMetni(), QStringLiteral("Aramaya uyan öğrenci yok."));
        // With nobody to count, the chip for unmarked mornings is left out, and the share is 0
        // although 0 / 0 has no value of its own.
        QCOMPARE(s.ekran->ozet()->metinler(), (QStringList{"0 öğrenci", "0 / 0", "0 sabah geldi", "0 akşam bindi"}));
        QCOMPARE(s.ekran->ozet()->oran(), 0.0);
    }

    void satirdanIsaretleme()
    {
        Servis s;
        // Taken before the taps, since opening the screen already asks for approvals; only the
        // growth from here on counts.
        const int onaylar = int(s.o.istekler("GET", "/v1/yoklama-onayi").size());
        // Tapped twice quickly, as a double click: one tap. At once, before
        // the answer; the other side goes at the same time.
        CircleCheck *sabah = s.ekran->satir("o-10")->sabah();
        // The press goes to a point on the widget, as a hand's would, so the toggle must first be
        // scrolled into sight.
        s.ekran->findChild<QScrollArea *>()->ensureWidgetVisible(sabah);
        // With answers held, the mark seen after the press can only come from the screen itself,
        // not from the service.
        s.o.sunucu.yanitlariTut();
        elleBas(sabah, sabah->rect().center(), 2, 150);
        QVERIFY(s.ekran->isaret("o-10").sabah);
        s.ekran->satir("o-10")->aksam()->click();
        s.o.sunucu.yanitlariBirak();
        // Both writes are still open here, since the event loop has not turned after the release.
        // A refresh is refused until they end, and the next line uses that as the sign that they
        // have.
        QVERIFY(!s.ekran->tazelenebilir());
        QTRY_VERIFY(s.ekran->tazelenebilir());
        QCOMPARE(s.yazmalar().size(), 2);
        // A write names only the side that was tapped. Morning and evening can so be on the way
        // together without one overwriting the other.
        QCOMPARE(s.o.govde(s.yazmalar()[0]).dump(), std::string(R"({"ogrenci_id":"o-10","sabah":true})"));
        QCOMPARE(s.o.govde(s.yazmalar()[1]).dump(), std::string(R"({"ogrenci_id":"o-10","aksam":true})"));
        // The evening comes first in ServisIsareti, then the morning; {true, false} means evening
        // only.
        QCOMPARE(s.ekran->isaret("o-10"), (ServisIsareti{true, true}));
        QVERIFY(s.ekran->satir("o-10")->aksam()->isaretli());
        // mid(1, 3) skips the student count and stops after the evening chip. Morning goes from 2
        // to 3, evening from 0 to 1.
        QCOMPARE(s.ekran->ozet()->metinler().mid(1, 3), (QStringList{"3 / 6", "3 sabah geldi", "1 akşam bindi"}));
        // At least two more approval reads for the two writes; more are allowed, so the check does
        // not depend on how the cards group their reads.
        QTRY_VERIFY(s.o.istekler("GET", "/v1/yoklama-onayi").size() >= onaylar + 2);
        QTRY_VERIFY(s.ekran->aksamKarti()->yapildi());
    }

    // A toggle tapped again while its write runs, 225 to 680 ms after the
    // tap before, the service answering only after the last tap: the
    // service ends with the state the toggle shows. Sooner than a double
    // click's time the second tap is the double click's and changes
    // nothing; later it is a correction, written in its turn.
    void duzeltmeSonYazilir_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::addColumn<bool>("son");
        QTest::addColumn<int>("yazma");
        // The toggle starts marked. One effective tap leaves it unmarked with one write, while two
        // bring it back to marked with two, so son and yazma always change together.
        QTest::newRow("225 ms: çift tıklama") << 225 << false << 1;
        QTest::newRow("450 ms: çift tıklama") << 450 << false << 1;
        QTest::newRow("680 ms: düzeltme") << 680 << true << 2;
        QTest::newRow("1 s: düzeltme") << 1000 << true << 2;
    }
    void duzeltmeSonYazilir()
    {
        QFETCH(int, araMs);
        QFETCH(bool, son);
        QFETCH(int, yazma);
        Servis s;
        // o-2 came this morning: "Y", then "V" again.
        QVERIFY(s.ekran->isaret("o-2").sabah);
        CircleCheck *sabah = s.ekran->satir("o-2")->sabah();
        // Held until both taps are made, so even in the 1 s row the second tap meets a write that
        // is still running.
        s.o.sunucu.yanitlariTut();
        elleBas(sabah, sabah->rect().center(), 2, araMs);
        QCOMPARE(sabah->isaretli(), son);
        s.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(s.ekran->tazelenebilir());
        // Gives a surplus write time to arrive; counted at once, it could slip past the comparison
        // below.
        QTest::qWait(50);
        QCOMPARE(s.yazmalar().size(), yazma);
        QCOMPARE(s.ekran->isaret("o-2").sabah, son);
        QCOMPARE(sabah->isaretli(), son);
        bool servisteki = false;
        // Reads what the service has stored, not what the screen believes. Without a record for
        // this day and student the result stays false, the unmarked state.
        for (const Json &y : sahte::yoklamaKayitlari(s.o.sunucu, "servis")) {
            if (y.value("tarih", "") == "2025-03-07" && y.value("ogrenci_id", "") == "o-2")
                servisteki = y.value("sabah", false);
        }
        QCOMPARE(servisteki, son);
    }

    // Sabah and then Akşam of one student, from the row or from the number
    // pad, the morning's answer coming after the evening's: both sides end
    // marked, on the screen as on the service. The morning's answer, older
    // than the evening's, takes back nothing.
    void gecCevapSonrakiniBozmaz_data()
    {
        QTest::addColumn<bool>("pano");
        QTest::newRow("satırdan") << false;
        QTest::newRow("numara panelinden") << true;
    }
    void gecCevapSonrakiniBozmaz()
    {
        QFETCH(bool, pano);
        Servis s;
        QCOMPARE(s.ekran->isaret("o-10"), ServisIsareti{});
        NumaraPaneli *p = nullptr;
        if (pano) {
            s.ekran->numaraDugmesi()->click();
            QTRY_VERIFY((p = acikPano()));
            // 164 is the number of o-10, so the pad and the row act on the same student.
            for (QChar c : QStringLiteral("164"))
                p->tuslar()->bas(c);
        }
        const auto bas = [&](bool sabah) {
            if (pano)
                panoDugmesi(p, sabah ? QStringLiteral("sabah_geldi") : QStringLiteral("aksam_bindi"))->click();
            else
                (sabah ? s.ekran->satir("o-10")->sabah() : s.ekran->satir("o-10")->aksam())->click();
        };
        // Only the morning's answer is to be slow. The delay is set back once the service has the
        // morning write; set back earlier, both answers could come in order and the case would not
        // arise.
        s.o.sunucu.veri()["gecikme_ms"] = 600;
        bas(true);
        QTRY_COMPARE(s.yazmalar().size(), 1);
        s.o.sunucu.veri()["gecikme_ms"] = 0;
        bas(false);
        QTRY_COMPARE(s.yazmalar().size(), 2);
        // The morning's text is the last one in the pad because its answer comes last, which also
        // proves that the late answer has been handled before the marks are compared.
        if (pano)
            QTRY_COMPARE(p->mesaj(), QStringLiteral("İSMAİL DOĞAN: Sabah geldi işaretlendi."));
        QTRY_VERIFY(s.ekran->tazelenebilir());
        QTest::qWait(100);
        QCOMPARE(s.ekran->isaret("o-10"), (ServisIsareti{true, true}));
        ServisIsareti servisteki;
        for (const Json &y : sahte::yoklamaKayitlari(s.o.sunucu, "servis")) {
            if (y.value("tarih", "") == "2025-03-07" && y.value("ogrenci_id", "") == "o-10")
                servisteki = {y.value("aksam", false), y.value("sabah", false)};
        }
        QCOMPARE(servisteki, (ServisIsareti{true, true}));
        if (p)
            p->close();
    }

    // A write that fails takes the tap made over it with it: the toggle
    // shows its state from before and nothing more is sent.
    void basarisizYazmaSiradakiniBirakir()
    {
        Servis s;
        // The refusal takes longer than the 700 ms between the taps, so the second tap is queued
        // behind a running write.
        s.yazmaCevabi(409, false, elMs(1500));
        CircleCheck *sabah = s.ekran->satir("o-10")->sabah();
        s.ekran->findChild<QScrollArea *>()->ensureWidgetVisible(sabah);
        // 700 ms is past the double click's time, as the 680 ms row of duzeltmeSonYazilir shows,
        // so the second tap counts as a correction and not as part of the first.
        elleBas(sabah, sabah->rect().center(), 2, 700);
        QTRY_COMPARE(sonBildirim(s.ekran), QStringLiteral("Kaydedilemedi: Servis kapandı."));
        QTRY_VERIFY(s.ekran->tazelenebilir());
        QTest::qWait(100);
        // One write, not two: the queued correction was made on a state the service refused, so it
        // is dropped with it.
        QCOMPARE(s.yazmalar().size(), 1);
        QVERIFY(!s.ekran->isaret("o-10").sabah);
        QVERIFY(!sabah->isaretli());
    }

    // The first evening mark makes the evening card "yapıldı" and takes its
    // button away: the rows under it, where the user clicks next, stay put.
    void ilkAksamIsaretiListeyiKaydirmaz()
    {
        AppTheme::uygula(false);
        Servis s;
        QTRY_VERIFY(s.ekran->aksamKarti()->sonCevap());
        QVERIFY(!s.ekran->aksamKarti()->yapildi());
        QTest::qWait(50);
        // Measured relative to the screen, on a row other than the clicked one, so any change in
        // height above the list would show as a shifted point.
        const QPoint once = s.ekran->satir("o-14")->mapTo(s.ekran, QPoint());
        s.ekran->satir("o-10")->aksam()->click();
        QTRY_VERIFY(s.ekran->aksamKarti()->yapildi());
        // A layout change may follow the card's new state by a turn of the event loop. Compared at
        // once, the old position could still be standing.
        QTest::qWait(50);
        QCOMPARE(s.ekran->satir("o-14")->mapTo(s.ekran, QPoint()), once);
    }

    void basarisizYazma_data()
    {
        QTest::addColumn<bool>("kes");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("yeniYukleme");
        // A refusal means the service may hold something else than the screen, so the day is read
        // again. After a cut connection no new read follows.
        QTest::newRow("ret") << false << "Kaydedilemedi: Servis kapandı." << 1;
        QTest::newRow("kopuk") << true
                               << "Kaydedilemedi: Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin."
                               << 0;
    }
    void basarisizYazma()
    {
        QFETCH(bool, kes);
        QFETCH(QString, mesaj);
        QFETCH(int, yeniYukleme);
        Servis s;
        // The evening is written first; the morning fails after it.
        s.ekran->satir("o-14")->aksam()->click();
        QTRY_VERIFY(s.ekran->tazelenebilir());
        // Counted after the evening's write has ended, so its own reads are inside. From here a
        // refusal leads to once + 2 reads, a cut connection to once + 1.
        const int once = s.yuklemeler();
        s.yazmaCevabi(409, kes, 100);
        s.ekran->satir("o-14")->sabah()->click();
        // Shown at once, although the refusal is still 100 ms away.
        QVERIFY(s.ekran->isaret("o-14").sabah);
        QTRY_COMPARE(sonBildirim(s.ekran), mesaj);
        // The undo touches only the side that failed: the evening, saved before, stays.
        QCOMPARE(s.ekran->isaret("o-14"), (ServisIsareti{true, false}));
        // The day is read once right before the write, to check the mark.
        QTRY_COMPARE(s.yuklemeler(), once + 1 + yeniYukleme);
        QTest::qWait(100);
        // Counted a second time after a pause, since the retrying comparison above stops at the
        // first match and would miss a further read.
        QCOMPARE(s.yuklemeler(), once + 1 + yeniYukleme);
        QVERIFY(s.ekran->tazelenebilir());
        QCOMPARE(s.ekran->isaret("o-14"), (ServisIsareti{true, false}));
    }

    void baskaGundeGeriAlmaDokunmaz()
    {
        Servis s;
        // 400 ms leaves time to pick another day while the write is still open.
        s.yazmaCevabi(409, false, 400);
        s.ekran->satir("o-2")->aksam()->click();
        // Yesterday is shown before the refusal comes back.
        s.ekran->findChild<QPushButton *>(QStringLiteral("tarih_sec"))->click();
        gunSec(QDate(2025, 3, 6));
        QTRY_VERIFY(!s.ekran->duzenlenebilir());
        // Yesterday o-2 has both marks. An undo that looked only at the student and not at the day
        // would take the evening away here, which the same comparison after the refusal would
        // catch.
        QCOMPARE(s.ekran->isaret("o-2"), (ServisIsareti{true, true}));
        QTRY_COMPARE(sonBildirim(s.ekran), QStringLiteral("Kaydedilemedi: Servis kapandı."));
        QTRY_VERIFY(s.ekran->tazelenebilir());
        QCOMPARE(s.ekran->isaret("o-2"), (ServisIsareti{true, true}));
    }

    void sessizYuklemeYazmayiBozmaz()
    {
        Servis s;
        // An answer asked before a write and arriving after it is dropped.
        s.o.sunucu.oncele("GET", "/v1/servis", [](const SahteSunucu::Istek &, SahteSunucu &sunucu) {
            Json og = *sahte::ogrenciBul(sunucu, QStringLiteral("o-10"));
            og["sabah"] = false;
            // The stale answer differs in two ways, o-10 unmarked and only one student in the
            // list, so using it would show in the mark as well as in the row count.
            SahteSunucu::Yanit y = SahteSunucu::Yanit::json(
                Json{{"bugun", "2025-03-07"}, {"tarih", "2025-03-07"}, {"duzenlenebilir", true}, {"ogrenciler", Json::array({og})}});
            y.gecikmeMs = 150;
            return y;
        });
        // The refresh is asked first and the tap made while its answer is under way; the 150 ms
        // delay lets it arrive after the tap.
        s.ekran->tazele();
        s.ekran->satir("o-10")->sabah()->click();
        // The refresh, and the read that checks the mark before its write.
        QTRY_COMPARE(s.yuklemeler(), 3);
        QTest::qWait(300);
        QVERIFY(s.ekran->isaret("o-10").sabah);
        QCOMPARE(s.ekran->gorunenler().size(), 6);
    }

    void gecmisGunSaltOkunur()
    {
        Servis s;
        s.ekran->findChild<QPushButton *>(QStringLiteral("tarih_sec"))->click();
        QDialog *secici = pencereyiBekle(QStringLiteral("tarih_secici"));
        auto *takvim = secici->findChild<QCalendarWidget *>(QStringLiteral("takvim"));
        QCOMPARE(takvim->minimumDate(), QDate(2024, 1, 1));
        // The last day to choose is the service's today, not the clock of the machine the test
        // runs on.
        QCOMPARE(takvim->maximumDate(), QDate(2025, 3, 7));
        gunSec(QDate(2025, 3, 6));
        QTRY_VERIFY(!s.ekran->duzenlenebilir());
        QCOMPARE(s.ekran->tarihMetni(), QStringLiteral("06 Mart 2025, Perşembe"));
        QVERIFY(s.ekran->bugunDugmesi()->isVisible());
        QVERIFY(!s.ekran->numaraDugmesi()->isVisible());
        QVERIFY(!s.ekran->sabahKarti()->isVisible());
        QVERIFY(s.ekran->findChild<QWidget *>(QStringLiteral("salt_okunur"))->isVisible());
        QCOMPARE(s.ekran->isaret("o-2"), (ServisIsareti{true, true}));
        // The toggle on a past day still takes the click, but the answer is a notice and no
        // request is sent.
        s.ekran->satir("o-6")->aksam()->click();
        QCOMPARE(sonBildirim(s.ekran), QStringLiteral("06 Mart 2025, Perşembe tarihli yoklama yalnızca görüntülenebilir. "
                                                      "Yalnızca bugünün yoklaması değiştirilebilir."));
        QVERIFY(s.yazmalar().isEmpty());
        s.ekran->bugunDugmesi()->click();
        QTRY_VERIFY(s.ekran->duzenlenebilir());
        // Today is kept as no date at all, which is why its request carries none (see
        // bugunSecilinceSorgusuz).
        QVERIFY(!s.ekran->gosterilenGun());
    }

    void bugunSecilinceSorgusuz()
    {
        Servis s;
        QStringList sorgular;
        // Both loads fail on purpose: the test is about the query they send, which is noted before
        // the refusal is returned.
        s.o.sunucu.oncele("GET", "/v1/servis", [&sorgular](const SahteSunucu::Istek &i, SahteSunucu &) {
            sorgular.append(i.sorgu.toString(QUrl::FullyEncoded));
            return SahteSunucu::Yanit::hata(500, QStringLiteral("x"), QStringLiteral("Sunucu hatası."));
        });
        s.ekran->findChild<QPushButton *>(QStringLiteral("tarih_sec"))->click();
        gunSec(QDate(2025, 2, 3));
        QTRY_COMPARE(sorgular.size(), 1);
        s.ekran->findChild<QPushButton *>(QStringLiteral("tarih_sec"))->click();
        gunSec(QDate(2025, 3, 7));
        QTRY_COMPARE(sorgular.size(), 2);
        // A past day is named in the query, but today picked in the calendar gives an empty one,
        // the same as the first load.
        QCOMPARE(sorgular, (QStringList{"tarih=2025-02-03", ""}));
        // A failed full load over a list keeps it with the reason above.
        QTRY_COMPARE(s.ekran->hataMetni(), std::optional<QString>("Sunucu hatası."));
        QCOMPARE(s.ekran->gorunenler().size(), 6);
        QVERIFY(s.ekran->findChild<QWidget *>(QStringLiteral("yukleme_uyarisi"))->isVisible());
    }

    void koyFiltresiGeriDoner()
    {
        Servis s;
        s.ekran->koySec(QStringLiteral("Çamlıca"));
        // o-6 is the only student from Çamlıca; taken off the bus list, and without a mark today
        // that would keep the row, the village vanishes from the day.
        QCOMPARE(s.ekran->gorunenler(), QStringList{"o-6"});
        (*sahte::ogrenciBul(s.o.sunucu, QStringLiteral("o-6")))["tasimali"] = false;
        s.ekran->yukle();
        // A filter on a village that no longer exists would leave an empty page with no pill to
        // show why, so the choice falls back to all: 6 - 1 = 5.
        QTRY_VERIFY(!s.ekran->koy());
        QCOMPARE(s.ekran->koyHaplari().first(), QStringLiteral("Tüm köyler  5*"));
    }

    void tekKoyHapsiz()
    {
        Servis s([](SahteSunucu &sunucu) {
            for (Json &og : sahte::ogrenciler(sunucu))
                og["koy"] = "Yeşilköy";
        });
        // One village for everyone leaves nothing to choose between. In the second case a single
        // student without a village is enough to bring the pills back.
        QVERIFY(s.ekran->koyHaplari().isEmpty());
        Servis t([](SahteSunucu &sunucu) {
            for (Json &og : sahte::ogrenciler(sunucu))
                og["koy"] = og["id"] == "o-9" ? "" : "Yeşilköy";
        });
        QCOMPARE(t.ekran->koyHaplari(), (QStringList{"Tüm köyler  6*", "Yeşilköy  5", "Köyü girilmemiş  1"}));
    }

    void numaraPaneli()
    {
        Servis s;
        s.ekran->numaraDugmesi()->click();
        NumaraPaneli *pano = nullptr;
        QTRY_VERIFY((pano = acikPano()));
        QCOMPARE(pano->windowTitle(), QStringLiteral("Numara ile servis yoklaması"));
        for (QChar c : QStringLiteral("157"))
            pano->tuslar()->bas(c);
        // 157 is o-9, who has a row on the screen but is off the bus list: the pad searches the
        // list only.
        QTRY_COMPARE(pano->sonucMetni(), QStringLiteral("Taşımalı listesinde 157 numaralı öğrenci yok."));
        // An unmatched number stays in the field and has to be cleared. After a saved mark the
        // next number is typed straight away, as with 192 below.
        pano->tuslar()->yaz(QString());
        for (QChar c : QStringLiteral("108"))
            pano->tuslar()->bas(c);
        // o-2 already has the morning mark, so the same button takes it away; the write carries
        // false.
        panoDugmesi(pano, QStringLiteral("sabah_geldi"))->click();
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("MEHMET KAYA: Sabah geldi işareti kaldırıldı."));
        QCOMPARE(s.o.govde(s.yazmalar().last()).dump(), std::string(R"({"ogrenci_id":"o-2","sabah":false})"));
        QVERIFY(!s.ekran->isaret("o-2").sabah);
        for (QChar c : QStringLiteral("192"))
            pano->tuslar()->bas(c);
        panoDugmesi(pano, QStringLiteral("aksam_bindi"))->click();
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("ÜMİT KARA: Akşam bindi işaretlendi."));
        QVERIFY(s.ekran->isaret("o-14").aksam);
        // A failure is said in the pad and changes nothing.
        s.yazmaCevabi(409);
        for (QChar c : QStringLiteral("164"))
            pano->tuslar()->bas(c);
        panoDugmesi(pano, QStringLiteral("sabah_geldi"))->click();
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("Kaydedilemedi: Servis kapandı."));
        // The flag sets this message apart from a success, which is shown in the same place.
        QVERIFY(pano->hata());
        QVERIFY(!s.ekran->isaret("o-10").sabah);
        pano->close();
    }

    // A quiet refresh that answers late, with another client's mark,
    // leaves the rows where they were: the toggle under the pointer takes
    // the press that comes right after it.
    void gecYenilemeSatiriYerindeBirakir()
    {
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        Servis s;
        s.o.sunucu.veri()["gecikme_ms"] = 300;
        CircleCheck *sabah = s.ekran->satir("o-10")->sabah();
        const QPoint yer = sabah->rect().center();
        // Looks for the nearest scroll area around the toggle and scrolls with a margin of 60, so
        // the toggle does not sit right at the edge.
        for (QWidget *w = sabah->parentWidget(); w; w = w->parentWidget()) {
            if (auto *k = qobject_cast<QScrollArea *>(w)) {
                k->ensureWidgetVisible(sabah, 60, 60);
                break;
            }
        }
        yerlesmesiniBekle(sabah, yer);
        // Another client's mark goes straight into the service's data; gun 0 is the day on the
        // screen. Only the refresh can bring it there.
        s.o.sunucu.veri()["servis"]["yoklamalar"].push_back(Json{{"gun", 0}, {"ogrenci_id", "o-14"}, {"aksam", true}});
        QWidget *pencere = sabah->window();
        // Fixed in window coordinates before the refresh. Had the rows moved, the later click
        // would land on something else.
        const QPoint penceredeYer = sabah->mapTo(pencere, yer);
        s.ekran->tazele();
        QTRY_VERIFY(s.ekran->isaret("o-14").aksam);
        // Moves Qt Test's mouse clock on, so the click is not taken together with an earlier one
        // as a double click.
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        // Sent to the window and not to the toggle, so the widget that really lies under the point
        // gets it. The id o-10 in the write then proves the row stayed.
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, penceredeYer);
        QTRY_COMPARE(s.yazmalar().size(), 1);
        QCOMPARE(s.o.govde(s.yazmalar().front()).dump(), std::string(R"({"ogrenci_id":"o-10","sabah":true})"));
    }

    void numaraPaneliElle()
    {
        Servis s;
        NumaraPaneli *pano = panoyuElleAc(s.ekran->numaraDugmesi());
        QVERIFY(pano);
        // Every answer comes later than the next number is typed.
        s.o.sunucu.veri()["gecikme_ms"] = elMs(800);
        elleYaz(pano->tuslar(), QStringLiteral("108"), 200);
        panoDugmesineBas(pano, QStringLiteral("aksam_bindi"));
        // Pressed again, later than a double click, while it saves.
        panoDugmesineBas(pano, QStringLiteral("aksam_bindi"));
        elleYaz(pano->tuslar(), QStringLiteral("220"), 200);
        QCOMPARE(pano->girilen()->text(), QStringLiteral("220"));
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("MEHMET KAYA: Akşam bindi işaretlendi."));
        // The message about o-2 arrives while 220 is already typed. It may fill the message line
        // but must not clear or replace the number or the student shown.
        QCOMPARE(pano->girilen()->text(), QStringLiteral("220"));
        QCOMPARE(pano->gosterilen()->id, QStringLiteral("o-18"));
        panoDugmesineBas(pano, QStringLiteral("sabah_geldi"));
        elleYaz(pano->tuslar(), QStringLiteral("164"), 200);
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("HASAN ŞİMŞEK: Sabah geldi işaretlendi."));
        QCOMPARE(pano->girilen()->text(), QStringLiteral("164"));
        QCOMPARE(pano->gosterilen()->id, QStringLiteral("o-10"));
        // Three presses, two writes. Unlike a toggle in a row, where a later tap is a correction,
        // a second press in the pad during the save is ignored, so o-2 keeps its evening mark.
        QCOMPARE(s.yazmalar().size(), 2);
        QVERIFY(s.ekran->isaret("o-2").aksam);
        QVERIFY(s.ekran->isaret("o-18").sabah);
        pano->close();
    }

    void ilkYuklemeHatasi()
    {
        Servis s([](SahteSunucu &sunucu) {
            sunucu.oncele("GET", "/v1/servis", [](const SahteSunucu::Istek &, SahteSunucu &) {
                // The request succeeds but the answer lacks fields such as duzenlenebilir. There
                // is no service text to quote then, so the general message appears.
                return SahteSunucu::Yanit::json(Json{{"bugun", "2025-03-07"}, {"tarih", "2025-03-07"},
                                                     {"ogrenciler", Json::array({Json{{"id", "x"}, {"numara", 5}, {"ad", "A"}}})}});
            });
        });
        QCOMPARE(s.ekran->hataMetni(), std::optional<QString>("Beklenmeyen bir hata oluştu."));
        // With no earlier list to keep, the page offers a retry button, whereas a failed load over
        // a list shows a warning above it.
        QVERIFY(s.ekran->findChild<QPushButton *>(QStringLiteral("tekrar"))->isVisible());
    }

    void bosListe()
    {
        Servis s([](SahteSunucu &sunucu) {
            // Marks have to go as well as the list membership: a student off the list with a mark
            // today would still get a row, as o-9 does.
            sunucu.veri()["servis"]["yoklamalar"] = Json::array();
            for (Json &og : sahte::ogrenciler(sunucu))
                og["tasimali"] = false;
        });
        QCOMPARE(s.ekran->bosMetni(), QStringLiteral("Taşımalı listesi boş. Yönetici, Yönetim & Ayarlar > Öğrenci & Excel "
                                                     "bölümünden taşımalı öğrenci listesini köyleriyle yüklemeli."));
        QVERIFY(!s.ekran->numaraDugmesi()->isVisible());
        QVERIFY(s.ekran->koyHaplari().isEmpty());
    }
};

// The moc file is included below because a class with Q_OBJECT is defined in this .cpp and not in
// a header.
KAVROLA_TEST(TstServisEkrani)
#include "tst_servis_ekrani.moc"
