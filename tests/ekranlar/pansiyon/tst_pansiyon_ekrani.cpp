/*
 * Drives the boarding roll-call screen against a fake server and checks both sides of it: the
 * rows, counts, notices and dialogs it shows, and the request bodies it sends. A test builds a
 * fixture that holds the screen and the server, changes the server's data or answers where needed,
 * presses or calls something, then waits for the result. Marks appear before the server has
 * answered, so many tests delay, refuse or cut an answer and check what is kept, queued or rolled
 * back. The fixture's day is fixed at 7 March 2025, so nothing here depends on the machine's date.
 * Checks that something does not happen wait a little first, as a stray request would come late.
 */
#include "bilesenler/bolum_yigini.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ekran_iskeleti.h"
#include "bilesenler/hizli_giris.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "ekranlar/pansiyon/pansiyon_ekrani.h"
#include "ekranlar/pansiyon/pansiyon_izinleri_ekrani.h"
#include "ekranlar/pansiyon/pansiyon_listesi.h"
#include "sahte_ortak.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_karsitlik.h"
#include "yardimci_pansiyon.h"
#include "yardimci_pencere.h"
#include "yardimci_sikisma.h"
#include "yardimci_yoklama.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

using namespace std::chrono_literals;
using Json = SahteSunucu::Json;

// Slots ending in _data supply the rows for the test of the same name. Fixtures are local to a
// test, so server data does not leak between tests; static settings such as the undo time do, and
// must be put back.
class TstPansiyonEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The undo time is static and geriAlmaSuresiDolar shortens it to 50 ms. Setting it here
        // before each test keeps the undo button alive long enough for the tests that press it,
        // whatever ran before.
        PansiyonEkrani::geriAlmaSuresi = 3s;
        elleBasmaKur();
    }

    void cleanup()
    {
        // Qt Test runs cleanup() after a failed test too, so the setup made in init() is undone
        // even when a check returns early.
        elleBasmaBitti();
    }

    // Checks the whole first view of the fixture day, then switches to Etüt to see the same rows
    // counted for another roll call. Many later tests rely on the marks listed here: o-3 var, o-8
    // yok, o-13 izinli by hand, o-22 and o-18 on leave.
    void gununGorunumu()
    {
        Pansiyon p;
        PansiyonEkrani &e = *p.ekran;
        QCOMPARE(p.o.istekler("GET", "/v1/pansiyon").front().yol, QStringLiteral("/v1/pansiyon"));
        QCOMPARE(e.tarihMetni(), QStringLiteral("07 Mart 2025, Cuma"));
        QVERIFY(!e.bugunDugmesi()->isVisible());
        QCOMPARE(e.izinDugmesi()->text(), QStringLiteral("İzinler: 2 öğrenci izinde • 1 bugün dönüyor"));
        QVERIFY(e.numaraDugmesi()->isVisible());
        QCOMPARE(e.seciliTur(), std::optional(p.tur("Sabah")));
        // Marked over listed: o-5 has left the list and is not counted.
        QCOMPARE(e.turCipleri(), (QStringList{"Sabah  5/5*", "Giriş  2/5", "Etüt  1/5", "Yatış  1/5"}));
        // The room chips add up to the whole list: 2 in room 12, 1 in 202, 1 in Ek bina and 2
        // without a room make 6. The outside chip overlaps them, as o-22 is counted there and in
        // room 12.
        QCOMPARE(e.grupCipleri(), (QStringList{"Bütün odalar  6*", "Kurum dışı  1", "Oda 12  2", "Oda 202  1",
                                               "Oda Ek bina  1", "Odası girilmemiş  2"}));
        // Room order: 12 before 202 before a text room, no room last.
        QCOMPARE(p.satirIdleri(), (QStringList{"o-8", "o-22", "o-3", "o-13", "o-5", "o-18"}));
        QCOMPARE(e.ozet()->baslik(), QStringLiteral("Sabah yoklaması"));
        QCOMPARE(e.ozet()->altBaslik(), QStringLiteral("6 öğrenci"));
        // Unlike the chips, the summary counts the shown rows, so o-5 is in it although it has
        // left the list: 1 + 1 + 4 + 0 = 6.
        QCOMPARE(e.ozet()->sayilar(), (QStringList{"Var 1", "Yok 1", "İzinli 4", "İşaretsiz 0"}));
        QCOMPARE(e.ozet()->izinTurleri(), QStringLiteral("İzinli: Hastane 2  •  Hafta sonu 2"));
        // With no unmarked row left there is nothing to fill in, so the bulk button is hidden,
        // while the clearing button counts the 6 marked rows.
        QVERIFY(!e.ozet()->hepsiVarDugmesi()->isVisible());
        QCOMPARE(e.ozet()->kaldirDugmesi()->text(), QStringLiteral("İşaretleri kaldır (6)"));

        QCOMPARE(p.satir("o-3").durum, QStringLiteral("var"));
        QCOMPARE(p.satir("o-22").ayrinti, QStringLiteral("No 1220  •  10-B  •  Oda 12"));
        QCOMPARE(p.satir("o-22").kurumCipi, std::optional<QString>("Kurum dışı • Fen Lisesi"));
        QCOMPARE(p.satir("o-22").izinSatiri, std::optional<QString>("Hastane  •  dönüşü belli değil"));
        QCOMPARE(p.satir("o-5").ayrinti, QStringLiteral("No 129  •  11-A  •  listeden çıkmış"));
        QCOMPARE(p.satir("o-18").izinSatiri, std::optional<QString>("Hafta sonu  •  dönüş Cum 07.03 Etüt"));
        // A hand "izinli" shows its type alone.
        QCOMPARE(p.satir("o-13").izinSatiri, std::optional<QString>("Hastane"));
        QVERIFY(!p.ekran->liste()->soluk());
        e.turSec(p.tur("Etüt"));
        // A leave ends before the roll call it names as the return. o-18 returns at Etüt on 7
        // March, so Sabah and Giriş are covered and Etüt is blank.
        QCOMPARE(p.satir("o-18").durum, QString());
        // The two izinli rows here are o-22 and o-5. The Etüt chip still says 1/5 because it
        // leaves o-5 out, and the four others are unmarked.
        QCOMPARE(e.ozet()->sayilar(), (QStringList{"Var 0", "Yok 0", "İzinli 2", "İşaretsiz 4"}));
        QCOMPARE(e.ozet()->hepsiVarDugmesi()->text(), QStringLiteral("İşaretsizlerin hepsi var (4)"));
    }

    // Pulling the page down at its top loads the day again, once however
    // far the wheel turns; the bus and dining screens share the page.
    void cekinceBirKezYuklenir()
    {
        Pansiyon p;
        const auto yuklemeler = [&p] { return p.o.istekler("GET", "/v1/pansiyon").size(); };
        // The count is taken after the fixture's own load, so the checks below measure what the
        // wheel added.
        const qsizetype once = yuklemeler();
        elleTekerCevir(p.ekran->findChild<EkranIskeleti *>()->kaydirma()->viewport(), 8);
        QTRY_COMPARE(yuklemeler(), once + 1);
        // QTRY_COMPARE stops at the first match. The wait and the second comparison are what catch
        // a further load from the remaining wheel turns.
        QTest::qWait(100);
        QCOMPARE(yuklemeler(), once + 1);
    }

    // Search and group narrow the rows together; the summary's subtitle names the group and counts
    // what is left.
    void aramaVeGruplar_data()
    {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<int>("grup"); // 0 all, 1 outside, 2 room 12, 3 no room
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("alt");
        // A number matches from its start: 1220 (o-22) and 129 (o-5). o-8 lives in room 12 and is
        // not found, so the search does not look at rooms.
        QTest::newRow("numara başı") << "12" << 0 << QStringList{"o-22", "o-5"} << "2 öğrenci";
        QTest::newRow("türkçe katlama") << "çelik" << 0 << QStringList{"o-5"} << "1 öğrenci";
        // The dotted capital İ is the letter that lower-casing without Turkish rules gets wrong,
        // so this row and the one above cover both directions of folding.
        QTest::newRow("büyük harf") << "ŞİMŞEK" << 0 << QStringList{"o-18"} << "1 öğrenci";
        QTest::newRow("oda 12") << "" << 2 << QStringList{"o-8", "o-22"} << "2 öğrenci (Oda 12)";
        QTest::newRow("kurum dışı") << "" << 1 << QStringList{"o-22"} << "1 öğrenci (kurum dışı öğrenciler)";
        QTest::newRow("odasızlar") << "" << 3 << QStringList{"o-5", "o-18"}
                                   << "2 öğrenci (odası girilmemiş öğrenciler)";
        // Both filters apply at once: room 12 holds o-8 and o-22, and the search leaves o-8, EMRE
        // AYDIN.
        QTest::newRow("oda ve arama") << "emre" << 2 << QStringList{"o-8"} << "1 öğrenci (Oda 12)";
    }
    void aramaVeGruplar()
    {
        QFETCH(QString, arama);
        QFETCH(int, grup);
        QFETCH(QStringList, satirlar);
        QFETCH(QString, alt);
        Pansiyon p;
        // The column "grup" is an index into this list, so its order must match the numbers used
        // in the data rows. A default group means everybody, and a room with an empty name stands
        // for the students without one.
        const QList<PansiyonGrubu> gruplar{{}, {PansiyonGrubu::Tur::kurumDisi, {}}, PansiyonGrubu::odasi("12"),
                                           PansiyonGrubu::odasi("")};
        p.ekran->grupSec(gruplar[grup]);
        p.ekran->aramaAlani()->setText(arama);
        QCOMPARE(p.satirIdleri(), satirlar);
        QCOMPARE(p.ekran->ozet()->altBaslik(), alt);
        // The chips count everybody whatever the search.
        QCOMPARE(p.ekran->turCipleri().first(), QStringLiteral("Sabah  5/5*"));
    }


    // The search cleared brings the rows back: the page has the whole
    // list's height when control returns, as a busy machine may paint or
    // measure it before the event loop turns again.
    void listeAyniTurdaYerlesir()
    {
        Pansiyon p;
        // A low window makes the difference between the empty page and the full list matter to the
        // layout.
        p.yigin->resize(700, 420);
        p.ekran->aramaAlani()->setText(QStringLiteral("zzz"));
        // Lets the page settle in its short, empty state, so that clearing the search really has
        // to make it grow.
        QTest::qWait(20);
        p.ekran->aramaAlani()->clear();
        // Measured straight after clear(), with no wait in between. A wait here would let a
        // postponed layout finish and hide the very fault this test looks for.
        const QStringList sorunlar = sikisma::denetle(p.yigin, QStringLiteral("pansiyon"));
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
    }

    // A search without a match hides the list, shows a text of its own and brings the summary to
    // zero, since the summary follows the shown rows.
    void aramayaUyanYok()
    {
        Pansiyon p;
        p.ekran->aramaAlani()->setText(QStringLiteral("zzz"));
        QVERIFY(!p.ekran->liste()->isVisible());
        QCOMPARE(p.ekran->bosMetni(), QStringLiteral("Aramaya uyan öğrenci yok."));
        QCOMPARE(p.ekran->ozet()->sayilar(), (QStringList{"Var 0", "Yok 0", "İzinli 0", "İşaretsiz 0"}));
    }

    // The chosen group and the search text survive a reload as long as the group still has a
    // member. When it has none, the screen returns to everybody instead of showing an empty group
    // whose chip is gone.
    void grupYuklemedenSonra()
    {
        Pansiyon p;
        p.ekran->grupSec(PansiyonGrubu::odasi("202"));
        p.ekran->aramaAlani()->setText(QStringLiteral("zey"));
        p.ekran->yukle();
        // Two loads: the fixture's first one and this one.
        QTRY_COMPARE(p.yuklemeler(), 2);
        // The request is counted before its answer has been applied, so the end of the load is
        // waited for separately.
        QTRY_VERIFY(!p.ekran->yukleniyor());
        QCOMPARE(p.ekran->grup(), PansiyonGrubu::odasi("202"));
        QCOMPARE(p.ekran->aramaAlani()->text(), QStringLiteral("zey"));
        // Room 202 empties: back to everybody.
        (*sahte::ogrenciBul(p.o.sunucu, QStringLiteral("o-3")))["oda"] = "203";
        // o-3 was the one student in room 202. With the room changed to 203 on the server, this
        // load leaves the chosen group without a member.
        p.ekran->yukle();
        QTRY_COMPARE(p.ekran->grup(), PansiyonGrubu{});
        QCOMPARE(p.ekran->grupCipleri().first(), QStringLiteral("Bütün odalar  6*"));
    }

    // Group chips appear when there is something to tell apart. Without rooms and outside students
    // there are none; with one outside student there are two.
    void grupCipleriYalnizcaGerekince()
    {
        Pansiyon p([](SahteSunucu &s) {
            for (Json &og : sahte::ogrenciler(s)) {
                og["oda"] = "";
                if (og["id"] == "o-22")
                    og["birim"] = "";
            }
        });
        QVERIFY(p.ekran->grupCipleri().isEmpty());
        Pansiyon p2([](SahteSunucu &s) {
            for (Json &og : sahte::ogrenciler(s))
                og["oda"] = "";
        });
        // Nobody has a room here, so the chip for everybody reads "Hepsi" instead of "Bütün
        // odalar", and there is no separate chip for students without a room.
        QCOMPARE(p2.ekran->grupCipleri(), (QStringList{"Hepsi  6*", "Kurum dışı  1"}));
    }

    // Covers the three outcomes of one press: clearing the mark already set, setting a mark on a
    // blank row, and replacing a hand mark with another.
    void tekIsaret_data()
    {
        QTest::addColumn<QString>("ogrenci");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("dugme");
        // The body is compared as text, with %1 replaced by the id of the roll call, so field
        // names, their order and an explicit null all count.
        QTest::addColumn<QString>("govde");
        QTest::addColumn<QString>("sonra");
        // o-3 is already var at Sabah. Pressing var again sends "durum":null, which removes the
        // mark, and the row becomes blank.
        QTest::newRow("seçiliye yeniden basınca kalkar") << "o-3" << "Sabah" << "var"
                                                         << R"({"ogrenci_id":"o-3","tur_id":"%1","durum":null})" << "";
        QTest::newRow("yok") << "o-8" << "Giriş" << "yok" << R"({"ogrenci_id":"o-8","tur_id":"%1","durum":"yok"})"
                             << "yok";
        QTest::newRow("elle izinliye var") << "o-13" << "Sabah" << "var"
                                           << R"({"ogrenci_id":"o-13","tur_id":"%1","durum":"var"})" << "var";
    }
    // Follows one press from the row to the server: the row changes at once, refreshing is barred
    // while the write is open, and the answer leaves the row as it was shown.
    void tekIsaret()
    {
        QFETCH(QString, ogrenci);
        QFETCH(QString, tur);
        QFETCH(QString, dugme);
        QFETCH(QString, govde);
        QFETCH(QString, sonra);
        Pansiyon p;
        p.ekran->turSec(p.tur(tur));
        // The delayed answer keeps the write open while the next checks look at the row; an
        // immediate one would make them prove nothing about the time before it.
        p.yazmaCevabi(200, false, 200);
        p.bas(ogrenci, dugme);
        // Shown at once, before the answer.
        QCOMPARE(p.satir(ogrenci).durum, sonra);
        // A refresh during a write could bring the older state back, so the screen reports itself
        // as not refreshable until the write is done. Other tests wait on the same flag to know
        // that writing has ended.
        QVERIFY(!p.ekran->tazelenebilir());
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QCOMPARE(p.sonYazma(), govde.arg(p.tur(tur)));
        QCOMPARE(p.satir(ogrenci).durum, sonra);
    }

    // A leave with a date range already makes o-22 izinli, so pressing izinli neither writes a
    // mark nor asks for a type. The notice explains it and points to the leaves page.
    void zatenIzinli()
    {
        Pansiyon p;
        p.bas(QStringLiteral("o-22"), QStringLiteral("izinli"));
        QCOMPARE(sonBildirim(p.ekran),
                 QStringLiteral("SELİN ERDEM bu yoklamada zaten izinli: Hastane (Per 06.03 Etüt → dönüşü belli değil). "
                                "İzni değiştirmek için İzinler ekranını kullanın."));
        // The notice alone does not prove that nothing is sent. The wait gives a request or a
        // dialog time to show up before both are ruled out.
        QTest::qWait(50);
        QVERIFY(p.yazmalar().isEmpty());
        QVERIFY(!acikPencere(QStringLiteral("izin_turu_sor")));
    }

    // Both ways of answering the type question; the difference lies in whether izin_tur_id is
    // sent.
    void izinTuruSorulur_data()
    {
        QTest::addColumn<QString>("secim");
        QTest::addColumn<QString>("govde");
        // The buttons are numbered from 0, so izin_turu_1 is the second type offered and sends
        // iz-2.
        QTest::newRow("tür") << "izin_turu_1" << R"({"ogrenci_id":"o-3","tur_id":"%1","durum":"izinli","izin_tur_id":"iz-2"})";
        // Without a type the field is left out of the body altogether; it is not sent as null or
        // as an empty text.
        QTest::newRow("türsüz") << "tursuz" << R"({"ogrenci_id":"o-3","tur_id":"%1","durum":"izinli"})";
    }
    // Pressing izinli on a row without a leave opens the type question, and the write goes out
    // after a button on it is chosen. Giriş is used because o-3 has no mark there.
    void izinTuruSorulur()
    {
        QFETCH(QString, secim);
        QFETCH(QString, govde);
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        p.bas(QStringLiteral("o-3"), QStringLiteral("izinli"));
        QDialog *sor = pencereyiBekle(QStringLiteral("izin_turu_sor"));
        QVERIFY(sor);
        QCOMPARE(sor->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("ZEYNEP DEMİR: izin türü"));
        // The inactive type is not offered.
        QCOMPARE(sor->findChild<QPushButton *>(QStringLiteral("izin_turu_1"))->text(), QStringLiteral("Hafta sonu"));
        // One type of the fixture is inactive, so the numbering ends at izin_turu_1.
        QVERIFY(!sor->findChild<QPushButton *>(QStringLiteral("izin_turu_2")));
        tikla(sor, secim);
        QTRY_COMPARE(p.yazmalar().size(), 1);
        QCOMPARE(p.sonYazma(), govde.arg(p.tur("Giriş")));
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QCOMPARE(p.durum("o-3", "Giriş"), QStringLiteral("izinli"));
    }

    // Closing the question is not the same as choosing "no type": nothing is written and the row
    // stays blank.
    void izinTuruSorusuKapatilir()
    {
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        p.bas(QStringLiteral("o-3"), QStringLiteral("izinli"));
        QDialog *sor = pencereyiBekle(QStringLiteral("izin_turu_sor"));
        QVERIFY(sor);
        sor->reject();
        QTest::qWait(50);
        QVERIFY(p.yazmalar().isEmpty());
        QCOMPARE(p.durum("o-3", "Giriş"), QString());
    }

    // Every leave type on the sheet writes a mark: it starts on "Vazgeç",
    // and no first key marks the student with a type nobody chose.
    void izinTuruSorusuIlkTusaYazmaz_data() { ilkTusSatirlari(); }
    void izinTuruSorusuIlkTusaYazmaz()
    {
        QFETCH(Qt::Key, tus);
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        p.bas(QStringLiteral("o-3"), QStringLiteral("izinli"));
        QCOMPARE(ilkTusla(pencereyiBekle(QStringLiteral("izin_turu_sor")), tus), QString());
        // A write started by the key would leave a moment later, so the empty list is checked
        // after a short wait.
        QTest::qWait(50);
        QVERIFY(p.yazmalar().isEmpty());
        QCOMPARE(p.durum("o-3", "Giriş"), QString());
    }

    // With no active type there is nothing to choose from, so the press writes izinli straight
    // away, without izin_tur_id and without the dialog.
    void aktifIzinTuruYoksaSorulmaz()
    {
        Pansiyon p([](SahteSunucu &s) {
            for (Json &t : s.veri()["izin_turleri"]["izin_turleri"])
                t["aktif"] = false;
        });
        p.ekran->turSec(p.tur("Giriş"));
        p.bas(QStringLiteral("o-8"), QStringLiteral("izinli"));
        QTRY_COMPARE(p.yazmalar().size(), 1);
        QCOMPARE(p.sonYazma(), QStringLiteral(R"({"ogrenci_id":"o-8","tur_id":"%1","durum":"izinli"})").arg(p.tur("Giriş")));
        QVERIFY(!acikPencere(QStringLiteral("izin_turu_sor")));
    }

    // Marking a student present who is on a dated leave means ending the leave, so the screen asks
    // first. The first half refuses and expects no write; the second accepts and follows the
    // write, the reload and the new counts.
    void izinliyeVarIzniBitirir()
    {
        Pansiyon p;
        p.bas(QStringLiteral("o-18"), QStringLiteral("var"));
        QDialog *soru = pencereyiBekle(QStringLiteral("izin_bitir_onayi"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("HASAN ŞİMŞEK izinli"));
        // The range names the first roll call covered and the one of the return, so the user can
        // see what will be cut short.
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("aralik"))->text(),
                 QStringLiteral("Hafta sonu: Çar 05.03 Giriş → dönüş Cum 07.03 Etüt"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("veren"))->text(),
                 QStringLiteral("İzni veren: Zeynep Şahin\nNot: Velisi aldı"));
        QCOMPARE(soru->findChild<QPushButton *>(QStringLiteral("onay"))->text(), QStringLiteral("Öğrenci döndü, Var işaretle"));
        tikla(soru, QStringLiteral("vazgec"));
        QTest::qWait(50);
        QVERIFY(p.yazmalar().isEmpty());

        // The user comes back to the row later than a double click would.
        QTest::qWait(int(PencereDuzeni::yutmaSuresi.count()));
        // Simulated mouse events carry QTest's own timestamps, which waiting does not move.
        // Without this the next press would still look like part of the earlier click and be
        // swallowed.
        QTest::lastMouseTimestamp += quint64(PencereDuzeni::yutmaSuresi.count());
        // Counted just before the second press, so that the reload after the write can be told
        // apart from the earlier loads.
        const int once = p.yuklemeler();
        p.bas(QStringLiteral("o-18"), QStringLiteral("var"));
        soru = pencereyiBekle(QStringLiteral("izin_bitir_onayi"));
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(p.ekran), QStringLiteral("HASAN ŞİMŞEK: izin bitirildi, bu yoklamadan itibaren pansiyonda."));
        // The mark and the end of the leave travel in one request through izni_bitir.
        QCOMPARE(p.sonYazma(),
                 QStringLiteral(R"({"ogrenci_id":"o-18","tur_id":"%1","durum":"var","izni_bitir":true})").arg(p.tur("Sabah")));
        // Ending a leave changes roll calls other than the one written, so the day is loaded
        // again, once.
        QTRY_COMPARE(p.yuklemeler(), once + 1);
        QTRY_VERIFY(p.ekran->tazelenebilir());
        // The server shortened the leave: the Giriş of today is no longer covered.
        QCOMPARE(p.durum("o-18", "Giriş"), QString());
        // o-18 was the student due back today. The header now counts that student as returned
        // instead of returning.
        QCOMPARE(p.ekran->izinDugmesi()->text(), QStringLiteral("İzinler: 2 öğrenci izinde • 1 döndü"));
    }

    // The same question for yok, with its own button text and notice. The leave ends here too, so
    // the later Giriş becomes blank while Sabah holds the yok.
    void izinliyeYokOnayi()
    {
        Pansiyon p;
        p.bas(QStringLiteral("o-22"), QStringLiteral("yok"));
        QDialog *soru = pencereyiBekle(QStringLiteral("izin_bitir_onayi"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QPushButton *>(QStringLiteral("onay"))->text(), QStringLiteral("İzni bitir, Yok işaretle"));
        // The note is shown as it was typed, markup and all.
        auto *veren = soru->findChild<QLabel *>(QStringLiteral("veren"));
        QCOMPARE(veren->text(), QStringLiteral("İzni veren: Kemal Aydın\nNot: Doktor raporu, <b>3 gün</b>"));
        // Checking the text alone would pass with rich text as well, since text() returns the
        // source; the format is what keeps the tags from being rendered.
        QCOMPARE(veren->textFormat(), Qt::PlainText);
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(p.ekran), QStringLiteral("SELİN ERDEM: izin bitirildi, yok yazıldı."));
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QCOMPARE(p.durum("o-22", "Sabah"), QStringLiteral("yok"));
        QCOMPARE(p.durum("o-22", "Giriş"), QString());
    }

    // Two ways for a write to fail. After a refusal the server has spoken and the day is loaded
    // again; after a lost connection it is not.
    void basarisizYazmaGeriAlinir_data()
    {
        QTest::addColumn<bool>("kes");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("yeniYukleme");
        QTest::newRow("sunucu reddetti") << false << "Kaydedilemedi: Yoklama kapandı." << 1;
        QTest::newRow("bağlantı koptu")
            << true << "Kaydedilemedi: Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin." << 0;
    }
    // A failed write puts back exactly what was there before, including the leave type of a hand
    // mark, and names the reason in the notice.
    void basarisizYazmaGeriAlinir()
    {
        QFETCH(bool, kes);
        QFETCH(QString, mesaj);
        QFETCH(int, yeniYukleme);
        Pansiyon p;
        const int once = p.yuklemeler();
        // The delay leaves time to see yok on the row before the failure takes it away.
        p.yazmaCevabi(409, kes, 150);
        // "yok" over a hand "izinli" of the type Hastane.
        p.bas(QStringLiteral("o-13"), QStringLiteral("yok"));
        QTRY_COMPARE(p.satir("o-13").durum, QStringLiteral("yok"));
        QTRY_COMPARE(sonBildirim(p.ekran), mesaj);
        QCOMPARE(p.durum("o-13", "Sabah"), QStringLiteral("izinli"));
        // Restoring the state izinli is not enough: the type belongs to the mark and would be lost
        // if only the state were remembered.
        QCOMPARE(p.ekran->gun()->izinTuruAdi("o-13", p.tur("Sabah")), std::optional<QString>("Hastane"));
        // The first read asked the service whether a leave covers o-13.
        QTRY_COMPARE(p.yuklemeler(), once + 1 + yeniYukleme);
        QTest::qWait(100);
        // The check of the leave makes one load, and a refusal adds one: 1 + 1 = 2 after the
        // fixture's, against 1 + 0 = 1 for a cut connection. The wait before it rules out a late
        // extra.
        QCOMPARE(p.yuklemeler(), once + 1 + yeniYukleme);
        QVERIFY(p.ekran->tazelenebilir());
    }

    // A press on a student whose mark is being written waits for its turn
    // and is written after it; another student is written beside it. A
    // write that fails takes the press made over it with it: the row shows
    // its mark from before, and "Kaydedilemedi" says that nothing of it was
    // recorded.
    void bekleyenYazmaninArdindan_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QStringList>("yazilanlar");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("bildirim");
        // The second press on o-8 comes before the press on o-3 but is written after it: it waits
        // for o-8's first write, while o-3 waits for nobody.
        QTest::newRow("yazılır") << 200 << QStringList{"o-8 var", "o-3 var", "o-8 yok"} << "yok" << "";
        QTest::newRow("ilki reddedilir") << 409 << QStringList{"o-8 var", "o-3 var"} << ""
                                         << "Kaydedilemedi: Yoklama kapandı.";
    }
    // Presses o-8 twice and o-3 once while the first write is still open, then reads the order of
    // the writes from the server's records.
    void bekleyenYazmaninArdindan()
    {
        QFETCH(int, durum);
        QFETCH(QStringList, yazilanlar);
        QFETCH(QString, son);
        QFETCH(QString, bildirim);
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        // The long delay keeps o-8's first write open during the two presses that follow it. If it
        // ended sooner, nothing would have to queue.
        p.yazmaCevabi(durum, false, 1000);
        p.bas(QStringLiteral("o-8"), QStringLiteral("var"));
        p.bas(QStringLiteral("o-8"), QStringLiteral("yok"));
        // The row shows the latest press at once, although that press has not been sent yet.
        QCOMPARE(p.satir(QStringLiteral("o-8")).durum, QStringLiteral("yok"));
        p.bas(QStringLiteral("o-3"), QStringLiteral("var"));
        QTRY_VERIFY(p.ekran->tazelenebilir());
        // Gives a queued write that should have been dropped time to reach the server, so that the
        // refused case can show its absence.
        QTest::qWait(100);
        QStringList sira;
        for (const SahteSunucu::Kayit &k : p.yazmalar())
            sira.append(QString::fromStdString(p.o.govde(k)["ogrenci_id"].get<std::string>() + " "
                                               + p.o.govde(k)["durum"].get<std::string>()));
        QCOMPARE(sira, yazilanlar);
        // At Giriş o-8 had no mark, so after a refusal both the row and the day go back to blank,
        // not to the var that was refused.
        QCOMPARE(p.satir(QStringLiteral("o-8")).durum, son);
        QCOMPARE(p.durum("o-8", "Giriş"), son);
        if (!bildirim.isEmpty())
            QCOMPARE(sonBildirim(p.ekran), bildirim);
    }

    // A quiet refresh that began before a press must not undo it. The server's answers are held,
    // the refresh is sent, the mark is pressed, and then the answers are let go.
    void sessizYuklemeYazmayiBozmaz()
    {
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        // A quiet load sent before a write answers after it began with the
        // older state: dropped.
        Json eski = Json::parse(R"({"yoklamalar": [], "tarih": "2025-03-07", "bugun": "2025-03-07",
                                    "duzenlenebilir": true})");
        eski["turler"] = Json::array({Json{{"id", p.tur("Giriş").toStdString()}, {"ad", "Giriş"}, {"aktif", true}}});
        // The stale day holds o-8 alone and no marks, so applying it by mistake would show twice:
        // the mark would vanish and the list would shrink.
        eski["ogrenciler"] = Json::array({*sahte::ogrenciBul(p.o.sunucu, QStringLiteral("o-8"))});
        p.o.sunucu.oncele("GET", "/v1/pansiyon", [eski](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::json(eski);
        });
        // The hand is on the button when the refresh starts; the refresh
        // answers after the press.
        yerlesmesiniBekle(p.ekran->liste(), p.dugmeYeri(QStringLiteral("o-8"), QStringLiteral("var")));
        // Holding the answers fixes the order without relying on timing: the refresh is surely
        // unanswered when the press comes.
        p.o.sunucu.yanitlariTut();
        p.ekran->tazele();
        p.bas(QStringLiteral("o-8"), QStringLiteral("var"));
        QCOMPARE(p.durum("o-8", "Giriş"), QStringLiteral("var"));
        p.o.sunucu.yanitlariBirak();
        // The refresh, and the read that asked the service about a leave
        // before the write.
        QTRY_COMPARE(p.yuklemeler(), 3);
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QTest::qWait(100);
        QCOMPARE(p.durum("o-8", "Giriş"), QStringLiteral("var"));
        // Six rows prove that the one-student answer was dropped as a whole, not just its mark.
        QCOMPARE(p.satirIdleri().size(), 6);
    }

    // A write refused after the user has moved to another day must not roll back a mark on the day
    // now shown. The failure is still reported.
    void baskaGundeGeriAlmaDokunmaz()
    {
        Pansiyon p;
        p.ekran->turSec(p.tur("Sabah"));
        // The answer has to come after the other day has been loaded, hence the longer delay.
        p.yazmaCevabi(409, false, 400);
        p.bas(QStringLiteral("o-8"), QStringLiteral("var"));
        // Meanwhile yesterday is shown; its marks must stay the server's.
        p.ekran->tarihSec();
        gunSec(QDate(2025, 3, 6));
        QTRY_COMPARE(p.ekran->gosterilenGun(), std::optional<QString>("2025-03-06"));
        QTRY_VERIFY(!p.ekran->yukleniyor());
        // o-8 is yok at Sabah on 7 March but var on 6 March. A rollback applied to the wrong day
        // would put yok here, so the two differing marks make the mistake visible.
        QCOMPARE(p.durum("o-8", "Sabah"), QStringLiteral("var"));
        QTRY_COMPARE(sonBildirim(p.ekran), QStringLiteral("Kaydedilemedi: Yoklama kapandı."));
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QCOMPARE(p.ekran->gun()->tarih, QStringLiteral("2025-03-06"));
        QCOMPARE(p.durum("o-8", "Sabah"), QStringLiteral("var"));
        QCOMPARE(p.durum("o-3", "Yatış"), QStringLiteral("var"));
    }

    // Another day loaded while the service is still asked about a mark:
    // when the write is then lost, that day keeps its own marks.
    void denetimSurerkenGunDegisir()
    {
        Pansiyon p;
        p.ekran->turSec(p.tur("Sabah"));
        // A copy of today with another date and o-8 set to var. On the real day o-8 is yok, so a
        // rollback into this copy would be noticed.
        PansiyonGunu dun = *p.ekran->gun();
        dun.tarih = QStringLiteral("2025-03-06");
        dun.isaretle(QStringLiteral("o-8"), p.tur("Sabah"), QStringLiteral("var"), std::nullopt);
        p.yazmaCevabi(200, true);
        // The question about the leave stays unanswered while the day is changed below, which
        // places the change between the press and the write.
        p.o.sunucu.yanitlariTut();
        p.bas(QStringLiteral("o-8"), QStringLiteral("var"));
        // Puts the other day on the screen directly, without a load, since the server's answers
        // are being held.
        p.ekran->uygula(dun);
        p.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(sonBildirim(p.ekran).startsWith(QStringLiteral("Kaydedilemedi: ")));
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QCOMPARE(p.ekran->gun()->tarih, QStringLiteral("2025-03-06"));
        QCOMPARE(p.durum("o-8", "Sabah"), QStringLiteral("var"));
    }

    // Past days can be looked at but not changed. The test goes back one day, checks that the
    // writing controls are gone and that a press writes nothing, then returns to today.
    void gecmisGunSaltOkunur()
    {
        Pansiyon p;
        p.ekran->tarihSec();
        QDialog *secici = pencereyiBekle(QStringLiteral("tarih_secici"));
        auto *takvim = secici->findChild<QCalendarWidget *>(QStringLiteral("takvim"));
        QCOMPARE(takvim->minimumDate(), QDate(2024, 1, 1));
        // The calendar ends at the day the server calls today, not at the machine's date.
        QCOMPARE(takvim->maximumDate(), QDate(2025, 3, 7));
        QCOMPARE(takvim->selectedDate(), QDate(2025, 3, 7));
        gunSec(QDate(2025, 3, 6));
        QTRY_COMPARE(p.ekran->gun()->tarih, QStringLiteral("2025-03-06"));
        QCOMPARE(p.ekran->tarihMetni(), QStringLiteral("06 Mart 2025, Perşembe"));
        QCOMPARE(p.o.sunucu.kayitlar().last().yol, QStringLiteral("/v1/pansiyon"));
        QVERIFY(p.ekran->bugunDugmesi()->isVisible());
        QVERIFY(!p.ekran->yazilabilir());
        QVERIFY(!p.ekran->numaraDugmesi()->isVisible());
        QVERIFY(p.ekran->findChild<QWidget *>(QStringLiteral("salt_okunur"))->isVisible());
        QVERIFY(!p.ekran->ozet()->hepsiVarDugmesi()->isVisible());
        QVERIFY(!p.ekran->ozet()->kaldirDugmesi()->isVisible());
        QVERIFY(p.ekran->liste()->soluk());
        // The buttons in the rows still react on a read-only day: the press is answered with the
        // reason instead of being ignored.
        p.bas(QStringLiteral("o-8"), QStringLiteral("var"));
        QCOMPARE(sonBildirim(p.ekran),
                 QStringLiteral("Bu günün yoklaması yalnızca görüntülenebilir; yalnızca bugünün yoklaması değiştirilebilir."));
        QVERIFY(p.yazmalar().isEmpty());

        // Picking today again is today: no query, no "Bugün".
        p.ekran->tarihSec();
        gunSec(QDate(2025, 3, 7));
        QTRY_COMPARE(p.ekran->gun()->tarih, QStringLiteral("2025-03-07"));
        // An empty value means that the screen follows the server's today. Keeping the picked date
        // instead would hold the screen on it after the day changes.
        QVERIFY(!p.ekran->gosterilenGun());
        QVERIFY(!p.ekran->bugunDugmesi()->isVisible());
        QVERIFY(p.ekran->yazilabilir());
    }

    // A date goes into the query when it is a plain day; anything else leaves the query empty. The
    // second row would otherwise add a parameter of its own.
    void tarihSorguyaYalnizcaGunOlarak_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("sorgu");
        QTest::newRow("gün") << "2025-03-05" << "tarih=2025-03-05";
        QTest::newRow("sorgu ekleyen") << "2025-03-05&tur=x" << "";
        QTest::newRow("yol") << "../yonetim" << "";
    }
    // Feeds a date through the server's answer, then catches the query of the next load and
    // compares it with what is expected.
    void tarihSorguyaYalnizcaGunOlarak()
    {
        QFETCH(QString, tarih);
        QFETCH(QString, sorgu);
        // The server answers with a day of its own, which the next load
        // carries back only as a day.
        Pansiyon q([tarih](SahteSunucu &s) {
            s.oncele("GET", "/v1/pansiyon", [tarih](const SahteSunucu::Istek &i, SahteSunucu &s2) {
                (void)i;
                (void)s2;
                Json gun = Json::parse(R"({"yoklamalar": [], "bugun": "2025-03-07", "ogrenciler": []})");
                gun["tarih"] = tarih.toStdString();
                return SahteSunucu::Yanit::json(gun);
            });
        });
        // The text is kept as it came, even when it is no day; the check is made when the query is
        // built.
        QCOMPARE(q.ekran->gosterilenGun(), std::optional(tarih));
        QString sorguMetni;
        q.o.sunucu.oncele("GET", "/v1/pansiyon", [&sorguMetni](const SahteSunucu::Istek &i, SahteSunucu &) {
            // The encoded form is taken so that a separator inside a value could not be mistaken
            // for one between parameters.
            sorguMetni = i.sorgu.toString(QUrl::FullyEncoded);
            return SahteSunucu::Yanit::hata(500, QStringLiteral("x"), QStringLiteral("x"));
        });
        q.ekran->yukle();
        QTRY_COMPARE(q.yuklemeler(), 2);
        QCOMPARE(sorguMetni, sorgu);
    }

    // When the server's day and today are both unreadable, the screen shows the text it got and
    // does not open the date picker, whose last day would come from today.
    void bugunOkunmazsaTarihSecilmez()
    {
        Pansiyon p([](SahteSunucu &s) {
            s.oncele("GET", "/v1/pansiyon", [](const SahteSunucu::Istek &, SahteSunucu &) {
                return SahteSunucu::Yanit::json(
                    Json::parse(R"({"yoklamalar": [], "tarih": "dün", "bugun": "bugün", "ogrenciler": []})"));
            });
        });
        // The server's day is shown as it came, and goes back to it no more.
        QCOMPARE(p.ekran->tarihMetni(), QStringLiteral("dün"));
        p.ekran->tarihSec();
        QTest::qWait(100);
        QVERIFY(!acikPencere(QStringLiteral("tarih_secici")));
        // 22 characters are the first sentence with its closing space; the rest of the text is
        // left unchecked.
        QCOMPARE(p.ekran->bosMetni().left(22), QStringLiteral("Pansiyon listesi boş. "));
    }

    // Marks the unmarked students present in one request, changes one of them by hand, then undoes
    // the bulk mark. The undo must leave the student alone who was changed since, and the rows
    // must not move under the pointer.
    void kalanlarinHepsiVarVeGeriAl()
    {
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        QCOMPARE(p.ekran->ozet()->hepsiVarDugmesi()->text(), QStringLiteral("İşaretsizlerin hepsi var (3)"));
        QTest::qWait(20);
        // Remembers where the rows begin, after a short wait for the layout, to compare with the
        // place once the bulk button has gone.
        const QPoint satirlar = p.ekran->liste()->mapTo(p.ekran->window(), QPoint());
        p.ekran->ozet()->hepsiVarDugmesi()->click();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        // o-5 is off the list, o-22 and o-18 on leave.
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Giriş yoklamasında işaretlenmemiş 3 öğrenci \"var\" olarak işaretlenecek. Yok ya da "
                                "izinli işaretlediğiniz öğrenciler değişmez."));
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(p.ekran), QStringLiteral("3 öğrenci var olarak işaretlendi."));
        // The ids follow the row order, without those on leave or off the list. sadece_isaretsiz
        // tells the server to touch unmarked students, which covers a mark that was made elsewhere
        // in the meantime.
        QCOMPARE(p.o.govde(p.toplular().front()).dump(),
                 QStringLiteral(R"({"tur_id":"%1","durum":"var","ogrenci_idler":["o-8","o-3","o-13"],"sadece_isaretsiz":true})")
                     .arg(p.tur("Giriş"))
                     .toStdString());
        QTRY_COMPARE(p.durum("o-13", "Giriş"), QStringLiteral("var"));
        QTRY_VERIFY(p.ekran->tazelenebilir());
        // The bulk button went away without moving the rows.
        QTest::qWait(20);
        QVERIFY(!p.ekran->ozet()->hepsiVarDugmesi()->isVisible());
        QCOMPARE(p.ekran->liste()->mapTo(p.ekran->window(), QPoint()), satirlar);
        // A single mark says nothing on success: the undo stays offered, and
        // the student marked again keeps the new mark.
        p.bas(QStringLiteral("o-3"), QStringLiteral("yok"));
        // The single mark must be finished before the undo is pressed, so that the undo sees yok
        // as the mark in force for o-3.
        QTRY_VERIFY(p.ekran->tazelenebilir());
        auto *geri = p.o.pencere->findChild<QPushButton *>(QStringLiteral("bildirim_eylemi"));
        QVERIFY(geri);
        QCOMPARE(geri->text(), QStringLiteral("GERİ AL"));
        geri->click();
        QTRY_COMPARE(sonBildirim(p.ekran), QStringLiteral("Toplu işaretleme geri alındı (2 öğrenci)."));
        // Of the three marked in bulk, o-3 is left out because it no longer has the var that the
        // bulk gave it: 3 - 1 = 2, as in the notice.
        QCOMPARE(p.o.govde(p.toplular().last()).dump(),
                 QStringLiteral(R"({"tur_id":"%1","durum":null,"ogrenci_idler":["o-8","o-13"]})").arg(p.tur("Giriş")).toStdString());
        QTRY_COMPARE(p.durum("o-8", "Giriş"), QString());
        QCOMPARE(p.durum("o-3", "Giriş"), QStringLiteral("yok"));
    }

    // The same protection when the change came from elsewhere: after a reload the undo compares
    // with the loaded marks, not just with presses made on this screen.
    void geriAlBaskaIstemcininIsaretiniKorur()
    {
        Pansiyon p;
        // QPointer becomes null when the button is deleted, so the check after the reload shows
        // whether the undo offer survived it.
        const QPointer<QPushButton> geri = p.giristeHepsiVar();
        // Another client marked o-3 absent; this screen reloads it.
        for (Json &y : p.o.sunucu.veri()["pansiyon"]["yoklamalar"]) {
            // Student, day and roll call together pick out one mark; without the day, marks of
            // other dates would change too.
            if (y["ogrenci_id"] == "o-3" && y["tarih"] == "2025-03-07" && y["tur_id"] == p.tur("Giriş").toStdString())
                y["durum"] = "yok";
        }
        p.ekran->yukle();
        QTRY_COMPARE(p.durum("o-3", "Giriş"), QStringLiteral("yok"));
        QVERIFY(geri);
        geri->click();
        QTRY_COMPARE(sonBildirim(p.ekran), QStringLiteral("Toplu işaretleme geri alındı (2 öğrenci)."));
        QCOMPARE(p.o.govde(p.toplular().last())["ogrenci_idler"].dump(), std::string(R"(["o-8","o-13"])"));
        QTRY_COMPARE(p.durum("o-13", "Giriş"), QString());
        QCOMPARE(p.durum("o-3", "Giriş"), QStringLiteral("yok"));
    }

    // The undo offer ends by itself. The button must be gone from the window, not merely hidden,
    // as findChild would still find a hidden one.
    void geriAlmaSuresiDolar()
    {
        // Must be set before the bulk mark is made, because the offer starts with its success;
        // init() restores the usual time for the next test.
        PansiyonEkrani::geriAlmaSuresi = 50ms;
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        p.ekran->kalanlariVarYap();
        tikla(pencereyiBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_COMPARE(p.toplular().size(), 1);
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QTRY_VERIFY(!p.o.pencere->findChild<QPushButton *>(QStringLiteral("bildirim_eylemi")));
    }

    // Clears the marks of the shown rows and nothing else. "de" matches ZEYNEP DEMİR (o-3) and
    // SELİN ERDEM (o-22), but o-22 is covered by a leave and has no hand mark to clear.
    void isaretleriKaldir()
    {
        Pansiyon p;
        p.ekran->aramaAlani()->setText(QStringLiteral("de"));
        // Every shown state counts on the button, leave permits included
        // (o-22), while the clearing takes the hand marks (o-3).
        QCOMPARE(p.ekran->ozet()->kaldirDugmesi()->text(), QStringLiteral("İşaretleri kaldır (2)"));
        p.ekran->ozet()->kaldirDugmesi()->click();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        // The question counts what will really be cleared, 1, while the button says 2. It also
        // names the search as the limit and says that leaves stay in view.
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Sabah yoklamasında 1 öğrencinin işareti kaldırılacak (aramaya uyanlar): 1 var, 0 yok, 0 "
                                "izinli. Öğrenciler işaretsiz kalır; yeniden işaretleyebilirsiniz. Tarih aralıklı izni "
                                "olanlar izinli görünmeye devam eder."));
        QCOMPARE(soru->findChild<QPushButton *>(QStringLiteral("onay"))->text(), QStringLiteral("Kaldır"));
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(p.ekran), QStringLiteral("1 öğrencinin işareti kaldırıldı."));
        QCOMPARE(p.o.govde(p.toplular().front()).dump(),
                 QStringLiteral(R"({"tur_id":"%1","durum":null,"ogrenci_idler":["o-3"]})").arg(p.tur("Sabah")).toStdString());
        QTRY_COMPARE(p.durum("o-3", "Sabah"), QString());
        QTRY_VERIFY(p.ekran->tazelenebilir());
        // o-22 still shows izinli through the leave, so one marked row remains: 2 - 1 = 1.
        QCOMPARE(p.ekran->ozet()->kaldirDugmesi()->text(), QStringLiteral("İşaretleri kaldır (1)"));
        // o-8 did not match the search and keeps its mark.
        QCOMPARE(p.durum("o-8", "Sabah"), QStringLiteral("yok"));
    }

    // A refused bulk mark reports the server's own message, releases the screen and leaves the
    // students unmarked.
    void topluHatasi()
    {
        Pansiyon p;
        p.o.sunucu.oncele("PUT", "/v1/pansiyon/yoklama/toplu", [](const SahteSunucu::Istek &, SahteSunucu &) {
            SahteSunucu::Yanit y = SahteSunucu::Yanit::hata(409, QStringLiteral("x"), QStringLiteral("Toplu işlem reddedildi."));
            // The delay makes the running state observable; the checks on toplu() and the disabled
            // button need the request to be still open.
            y.gecikmeMs = 150;
            return y;
        });
        p.ekran->turSec(p.tur("Giriş"));
        p.ekran->kalanlariVarYap();
        tikla(pencereyiBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_VERIFY(p.ekran->toplu());
        QVERIFY(!p.ekran->tazelenebilir());
        QVERIFY(!p.ekran->ozet()->kaldirDugmesi()->isEnabled());
        QTRY_COMPARE(sonBildirim(p.ekran), QStringLiteral("Toplu işlem reddedildi."));
        QTRY_VERIFY(!p.ekran->toplu());
        QCOMPARE(p.durum("o-8", "Giriş"), QString());
    }

    // Goes through the number pad's cases in one sitting: unknown number, marking, clearing, a
    // failed write and a student on leave. The pad stays open throughout, so what one step leaves
    // in the field matters to the next.
    void numaraPaneli()
    {
        Pansiyon p;
        p.ekran->numaraDugmesi()->click();
        NumaraPaneli *pano = nullptr;
        // The assignment inside the condition is meant: the macro evaluates it again and again
        // until the pad exists, and pano then points to it.
        QTRY_VERIFY((pano = acikPano()));
        QCOMPARE(pano->windowTitle(), QStringLiteral("Numara ile pansiyon yoklaması — Sabah"));
        // Off the list: not found.
        for (QChar c : QStringLiteral("129"))
            pano->tuslar()->bas(c);
        QTRY_COMPARE(pano->sonucMetni(), QStringLiteral("Pansiyon listesinde 129 numaralı öğrenci yok."));
        // A number that was not found stays in the field, so it is emptied before the next one is
        // typed.
        pano->tuslar()->yaz(QString());
        for (QChar c : QStringLiteral("185"))
            pano->tuslar()->bas(c);
        QVERIFY(pano->gosterilen());
        // The mark in force is filled, the others outlined; every label reads on its own fill.
        auto *izinli = panoDugmesi(pano, QStringLiteral("numara_izinli"));
        QCOMPARE(ortak::rolu(izinli), DugmeRolu::birincil);
        auto *var = panoDugmesi(pano, QStringLiteral("numara_var"));
        QCOMPARE(ortak::rolu(var), DugmeRolu::cerceveli);
        // Ends on the light theme again, which both checks the way back from dark and leaves the
        // application's theme light for the tests after this one.
        for (const bool koyu : {false, true, false}) {
            AppTheme::uygula(koyu);
            QCoreApplication::processEvents();
            karsitlik::kaydet(pano, koyu ? QStringLiteral("numara_paneli_gece") : QStringLiteral("numara_paneli_gunduz"));
            QCOMPARE(karsitlik::denetle(pano, QStringLiteral("numara paneli")), QStringList());
        }
        var->click();
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("GÜLŞEN ÇETİN: var."));
        QCOMPARE(p.sonYazma(), QStringLiteral(R"({"ogrenci_id":"o-13","tur_id":"%1","durum":"var"})").arg(p.tur("Sabah")));
        QCOMPARE(p.durum("o-13", "Sabah"), QStringLiteral("var"));
        // A successful mark empties the pad, so the next number can be typed without clearing it
        // first.
        QVERIFY(!pano->gosterilen());

        // The current mark clears.
        for (QChar c : QStringLiteral("115"))
            pano->tuslar()->bas(c);
        // 115 is o-3, already var at Sabah, so pressing var takes the mark away, just as in the
        // list.
        panoDugmesi(pano, QStringLiteral("numara_var"))->click();
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("ZEYNEP DEMİR: işaret kaldırıldı."));
        QCOMPARE(p.durum("o-3", "Sabah"), QString());

        // A failure changes nothing and keeps the student.
        p.yazmaCevabi(409);
        for (QChar c : QStringLiteral("150"))
            pano->tuslar()->bas(c);
        panoDugmesi(pano, QStringLiteral("numara_var"))->click();
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("Kaydedilemedi: Yoklama kapandı."));
        QVERIFY(pano->hata());
        // The student stays on the pad after a failure, so the press can be repeated without
        // typing the number again.
        QVERIFY(pano->gosterilen());
        QCOMPARE(p.durum("o-8", "Sabah"), QStringLiteral("yok"));

        // A leave already covers o-22: said in the pad, nothing written.
        const auto once = p.yazmalar().size();
        // The failed number 150 is still in the field; without this the digits below would be
        // added to it.
        pano->tuslar()->yaz(QString());
        for (QChar c : QStringLiteral("1220"))
            pano->tuslar()->bas(c);
        panoDugmesi(pano, QStringLiteral("numara_izinli"))->click();
        QTRY_VERIFY(pano->mesaj().startsWith(QStringLiteral("SELİN ERDEM bu yoklamada zaten izinli: Hastane")));
        QCOMPARE(p.yazmalar().size(), once);
        pano->close();
    }

    // The next number is typed while the previous mark's answer is on its
    // way: the answer empties only the number it answered.
    void numaraPaneliCevabiYeniNumarayiSilmez()
    {
        Pansiyon p;
        p.ekran->numaraDugmesi()->click();
        NumaraPaneli *pano = nullptr;
        QTRY_VERIFY((pano = acikPano()));
        // The delay is what lets a new number be typed before the answer to 115 arrives.
        p.yazmaCevabi(200, false, 300);
        for (QChar c : QStringLiteral("115"))
            pano->tuslar()->bas(c);
        panoDugmesi(pano, QStringLiteral("numara_yok"))->click();
        // Clears the field by hand, since the pad empties it itself only once the answer is there.
        pano->tuslar()->tus(QStringLiteral("C"))->click();
        for (QChar c : QStringLiteral("150"))
            pano->tuslar()->bas(c);
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("ZEYNEP DEMİR: yok."));
        QVERIFY(!pano->hata());
        // The answer belongs to 115, so its message appears while 150 and its student stay in
        // place.
        QCOMPARE(pano->girilen()->text(), QStringLiteral("150"));
        QCOMPARE(pano->gosterilen()->id, QStringLiteral("o-8"));
        QCOMPARE(p.durum("o-3", "Sabah"), QStringLiteral("yok"));
        // Pressed again, the same number's answer empties it.
        panoDugmesi(pano, QStringLiteral("numara_var"))->click();
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("EMRE AYDIN: var."));
        QCOMPARE(pano->girilen()->text(), QString());
        pano->close();
    }

    // The same overlap with presses as a hand makes them, and with the leave question opening in
    // between. Messages may arrive late, but they must not wipe the number now in the field.
    void numaraPaneliElle()
    {
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        NumaraPaneli *pano = panoyuElleAc(p.ekran->numaraDugmesi());
        QVERIFY(pano);
        // Every answer comes later than the next number is typed.
        p.o.sunucu.veri()["gecikme_ms"] = elMs(800);
        elleYaz(pano->tuslar(), QStringLiteral("115"), 200);
        QCOMPARE(pano->girilen()->text(), QStringLiteral("115"));
        panoDugmesineBas(pano, QStringLiteral("numara_var"));
        // o-18 is on leave at Giriş.
        elleYaz(pano->tuslar(), QStringLiteral("220"), 200);
        QCOMPARE(pano->girilen()->text(), QStringLiteral("220"));
        QCOMPARE(pano->gosterilen()->id, QStringLiteral("o-18"));
        panoDugmesineBas(pano, QStringLiteral("numara_var"));
        QDialog *soru = pencereyiBekle(QStringLiteral("izin_bitir_onayi"));
        QVERIFY(soru);
        // The answer for 115 arrives while the question about o-18 is open. It may change the
        // message but not the number 220 behind the question.
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("ZEYNEP DEMİR: var."));
        QCOMPARE(pano->girilen()->text(), QStringLiteral("220"));
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("HASAN ŞİMŞEK: var."));
        // This answer is for the number in the field, so now it is emptied.
        QCOMPARE(pano->girilen()->text(), QString());

        elleYaz(pano->tuslar(), QStringLiteral("150"), 200);
        panoDugmesineBas(pano, QStringLiteral("numara_yok"));
        elleYaz(pano->tuslar(), QStringLiteral("1220"), 200);
        QCOMPARE(pano->girilen()->text(), QStringLiteral("1220"));
        QTRY_COMPARE(pano->mesaj(), QStringLiteral("EMRE AYDIN: yok."));
        QCOMPARE(pano->girilen()->text(), QStringLiteral("1220"));
        QCOMPARE(pano->gosterilen()->id, QStringLiteral("o-22"));
        QCOMPARE(p.durum("o-3", "Giriş"), QStringLiteral("var"));
        QCOMPARE(p.durum("o-18", "Giriş"), QStringLiteral("var"));
        QCOMPARE(p.durum("o-8", "Giriş"), QStringLiteral("yok"));
        // Three writes, for o-3, o-18 and o-8. Typing 1220 shows o-22 but writes nothing without a
        // press on a mark.
        QCOMPARE(p.yazmalar().size(), 3);
        pano->close();
    }

    // A mark is one click: the second press of a double click on a row's
    // button, quick, late or a few pixels off, does not take back what the
    // first one set, even when the first write has already been answered.
    void ciftTiklamaTekIsaret_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::addColumn<int>("kayma");
        QTest::newRow("hızlı") << 80 << 0;
        QTest::newRow("geç") << 450 << 0;
        QTest::newRow("titrek") << 120 << 7;
    }

    void ciftTiklamaTekIsaret()
    {
        QFETCH(int, araMs);
        QFETCH(int, kayma);
        Pansiyon p;
        QCOMPARE(p.durum("o-8", "Sabah"), QStringLiteral("yok"));
        PansiyonListesi *liste = p.ekran->liste();
        const QPoint dugme = p.dugmeYeri(QStringLiteral("o-8"), QStringLiteral("var"));
        yerlesmesiniBekle(liste, dugme);
        QWindow *pencere = liste->window()->windowHandle();
        const QPoint yer = liste->mapTo(liste->window(), dugme);
        // Sent to the window instead of the widget, so Qt delivers the events itself and decides
        // whether a press counts as a double click.
        QTest::mousePress(pencere, Qt::LeftButton, {}, yer);
        QTest::mouseRelease(pencere, Qt::LeftButton, {}, yer);
        // The first write is answered before the second press comes.
        QTRY_VERIFY(p.ekran->bekleyenler().isEmpty());
        QCOMPARE(p.yazmalar().size(), 1);
        // After a release QTest moves its clock past the double-click interval to keep clicks
        // apart. Taking that back, less the wanted gap, puts the second press araMs later: with an
        // interval of 500 and a gap of 80 the clock goes back 420.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - elMs(araMs);
        QTest::mousePress(pencere, Qt::LeftButton, {}, yer + QPoint(kayma, -kayma));
        QTest::mouseRelease(pencere, Qt::LeftButton, {}, yer + QPoint(kayma, -kayma));
        // A swallowed press leaves no trace to wait for, so time is given for a second write that
        // should not come.
        QTest::qWait(100);
        QCOMPARE(p.yazmalar().size(), 1);
        QCOMPARE(p.durum("o-8", "Sabah"), QStringLiteral("var"));
        // A press of its own, after the double-click time, clears the mark:
        // the hand waits that long, on both clocks.
        QTest::qWait(int(PencereDuzeni::yutmaSuresi.count()));
        QTest::lastMouseTimestamp += quint64(PencereDuzeni::yutmaSuresi.count());
        QTest::mousePress(pencere, Qt::LeftButton, {}, yer);
        QTest::mouseRelease(pencere, Qt::LeftButton, {}, yer);
        QTRY_COMPARE(p.yazmalar().size(), 2);
        QCOMPARE(p.durum("o-8", "Sabah"), QString());
    }

    // A hand pressing the same "V" again and again, or a second time a
    // little farther off than a double click, marks once: every press
    // within the double-click time of the one before belongs to it.
    void basislarTekIsaret_data()
    {
        QTest::addColumn<int>("kez");
        QTest::addColumn<int>("araMs");
        QTest::addColumn<QPoint>("kayma");
        QTest::newRow("12 px öte") << 2 << 150 << QPoint(12, 0);
        QTest::newRow("dört kez 300 ms, titrek") << 4 << 300 << QPoint(-12, 4);
        // Four presses at this pace span 3 × 350 = 1050 ms. They still count as one because the
        // time is measured from the press before, not from the first.
        QTest::newRow("dört kez 350 ms") << 4 << 350 << QPoint();
    }

    void basislarTekIsaret()
    {
        QFETCH(int, kez);
        QFETCH(int, araMs);
        QFETCH(QPoint, kayma);
        Pansiyon p;
        QCOMPARE(p.durum("o-8", "Sabah"), QStringLiteral("yok"));
        elleBas(p.ekran->liste(), p.dugmeYeri(QStringLiteral("o-8"), QStringLiteral("var")), kez, araMs, kayma);
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QTest::qWait(50);
        // An even number of separate presses would end with the mark cleared, so the number of
        // writes and the final var are both checked.
        QCOMPARE(p.yazmalar().size(), 1);
        QCOMPARE(p.durum("o-8", "Sabah"), QStringLiteral("var"));
        QCOMPARE(p.satir("o-8").durum, QStringLiteral("var"));
    }

    // A reload that sorts the rows anew puts another student under the
    // pointer: a press right after it does nothing; aimed again, it marks
    // the student now there.
    void yenidenSiralananSatiraBasilmaz()
    {
        // This test depends on the ordinary settling time, as it is what makes the list ignore a
        // press right after the rows have moved.
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        Pansiyon p;
        PansiyonListesi *liste = p.ekran->liste();
        // The place is taken before the reload and kept. o-8 is in the first row now; after the
        // reload the same place belongs to o-3.
        const QPoint yer = p.dugmeYeri(QStringLiteral("o-8"), QStringLiteral("var"));
        yerlesmesiniBekle(liste, yer);
        // o-3 moves to room 11, before room 12.
        (*sahte::ogrenciBul(p.o.sunucu, QStringLiteral("o-3")))["oda"] = "11";
        p.ekran->yukle();
        QTRY_COMPARE(p.satirIdleri().front(), QStringLiteral("o-3"));
        // Moves the event clock well ahead, so that the press cannot be dropped as the tail of an
        // earlier click and the settling time is what stops it.
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(liste->window()->windowHandle(), Qt::LeftButton, {}, liste->mapTo(liste->window(), yer));
        QTest::qWait(50);
        QVERIFY(p.yazmalar().isEmpty());
        elleTikla(liste, yer);
        QTRY_COMPARE(p.yazmalar().size(), 1);
        // o-3 was var, so the press clears it. The id in the body proves that the mark went to the
        // student now in the row, not to the one who was there before.
        QCOMPARE(p.sonYazma(), QStringLiteral(R"({"ogrenci_id":"o-3","tur_id":"%1","durum":null})").arg(p.tur("Sabah")));
    }

    // The first two answers are valid JSON that lacks something the screen needs, and give a
    // general message. An empty answer stands for a refusal, whose own message is shown.
    void yuklemeHatalari_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("yoklamalar yok") << R"({"tarih": "2025-03-07", "bugun": "2025-03-07", "ogrenciler": []})"
                                        << "Beklenmeyen bir hata oluştu.";
        QTest::newRow("kimliksiz öğrenci")
            << R"({"yoklamalar": [], "tarih": "2025-03-07", "bugun": "2025-03-07", "ogrenciler": [{"numara": "1", "ad": "A"}]})"
            << "Beklenmeyen bir hata oluştu.";
        QTest::newRow("ret") << "" << "Pansiyon kapalı.";
    }
    // When the first load fails there is no day at all, just the reason and a retry button that
    // loads again.
    void yuklemeHatalari()
    {
        QFETCH(QString, cevap);
        QFETCH(QString, mesaj);
        Pansiyon p([cevap](SahteSunucu &s) {
            s.oncele("GET", "/v1/pansiyon", [cevap](const SahteSunucu::Istek &, SahteSunucu &) {
                if (cevap.isEmpty())
                    return SahteSunucu::Yanit::hata(403, QStringLiteral("kapali"), QStringLiteral("Pansiyon kapalı."));
                return SahteSunucu::Yanit::json(Json::parse(cevap.toStdString()));
            });
        });
        QVERIFY(!p.ekran->gun());
        QCOMPARE(p.ekran->hataMetni(), std::optional(mesaj));
        auto *tekrar = p.ekran->findChild<QPushButton *>(QStringLiteral("tekrar"));
        QVERIFY(tekrar->isVisible());
        // The retry loads the fixture day.
        p.o.sunucu.veri()["bugun"] = "2025-03-07";
        // Clears the records so that the count of 1 below is the retry's alone.
        p.o.sunucu.kayitlariTemizle();
        tekrar->click();
        QTRY_VERIFY(p.yuklemeler() == 1);
    }

    // A failed load does not take away a day already shown. A quiet refresh keeps silent about it,
    // while a full load gives the reason above the unchanged rows.
    void yukluGundeHata()
    {
        Pansiyon p;
        p.o.sunucu.oncele("GET", "/v1/pansiyon", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(500, QStringLiteral("x"), QStringLiteral("Sunucu hatası."));
        });
        // Quietly: silent, the day stays.
        p.ekran->tazele();
        QTRY_COMPARE(p.yuklemeler(), 2);
        // Leaves the failed answer time to be handled; an error shown by mistake would otherwise
        // come after the check.
        QTest::qWait(50);
        QVERIFY(!p.ekran->hataMetni());
        // In full: the day stays with the reason in the amber box, which
        // pushes no row away from the pointer.
        const QPoint satirlar = p.ekran->liste()->mapTo(p.ekran->window(), QPoint());
        p.ekran->yukle();
        QTRY_COMPARE(p.ekran->hataMetni(), std::optional<QString>("Sunucu hatası."));
        QVERIFY(p.ekran->gun());
        QVERIFY(p.ekran->findChild<QWidget *>(QStringLiteral("yukleme_uyarisi"))->isVisible());
        QCOMPARE(p.satirIdleri().size(), 6);
        QTest::qWait(20);
        QCOMPARE(p.ekran->liste()->mapTo(p.ekran->window(), QPoint()), satirlar);
    }

    // Follows the choice of roll call through loads: the first active one at the start, then the
    // first one at all when the chosen one is gone and none is active, and no choice when the list
    // is empty.
    void turSecimiYuklemede()
    {
        Pansiyon p([](SahteSunucu &s) {
            Json &t = s.veri()["ana_sayfa"]["pansiyon_turler"]["turler"];
            t[0]["aktif"] = false;
        });
        // The first active one.
        QCOMPARE(p.ekran->turAdi(), QStringLiteral("Giriş"));
        p.ekran->turSec(p.tur("Yatış"));
        // A reference into the server's live data, so the changes made through it appear in the
        // next load without being stored back.
        Json &t = p.o.sunucu.veri()["ana_sayfa"]["pansiyon_turler"]["turler"];
        // Index 3 is Yatış, the one chosen just above, so the reload finds the choice gone.
        t.erase(3);
        for (Json &tur : t)
            tur["aktif"] = false;
        p.ekran->yukle();
        // Gone, and none active: the first.
        QTRY_COMPARE(p.ekran->turAdi(), QStringLiteral("Sabah"));
        t = Json::array();
        p.ekran->yukle();
        // Without a roll call there is nothing to mark: the summary, the list and the number
        // button give way to a message of their own.
        QTRY_VERIFY(!p.ekran->seciliTur());
        QVERIFY(p.ekran->findChild<QWidget *>(QStringLiteral("tur_yok"))->isVisible());
        QVERIFY(!p.ekran->ozet()->isVisible());
        QVERIFY(!p.ekran->liste()->isVisible());
        QVERIFY(!p.ekran->numaraDugmesi()->isVisible());
    }

    // Leaves may have changed on the leaves page, so coming back loads the day again, exactly
    // once.
    void izinlerSayfasiDonuseYukler()
    {
        Pansiyon p;
        const int once = p.yuklemeler();
        p.ekran->izinDugmesi()->click();
        QTRY_COMPARE(p.yigin->sayfaSayisi(), 2);
        auto *izinler = qobject_cast<PansiyonIzinleriEkrani *>(p.yigin->ustSayfa());
        QVERIFY(izinler);
        // Waits for the page to have its list, so that it is closed after its own load and not in
        // the middle of it.
        QTRY_VERIFY(izinler->liste());
        izinler->kapat();
        QTRY_COMPARE(p.yigin->sayfaSayisi(), 1);
        QTRY_COMPARE(p.yuklemeler(), once + 1);
    }
};

// The moc file included below is needed because a class with Q_OBJECT is declared in a source
// file; without it the class's meta-object code would be missing at link time.
KAVROLA_TEST(TstPansiyonEkrani)
#include "tst_pansiyon_ekrani.moc"
