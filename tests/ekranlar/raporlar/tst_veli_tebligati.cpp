/*
 * Drives the parent-notice mode of the dress-code report tab against a fake service, from choosing
 * students to the name of the PDF in the preview. Opening the screen already sends a request, so a
 * test that needs its own answer puts a handler in front of the report route before r.ac(). Mode 2
 * then loads the notice report, and tests wait for tRapor() before they read students or rows.
 * What is ticked is kept apart from what is listed: search and threshold change the list, while
 * the choice stays until it is undone or a new range drops students from it.
 */
#include "bilesenler/cipler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/kutular.h"
#include "bilesenler/tatiller_duzenleyici.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/raporlar/baski_onizleme.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "ekranlar/raporlar/raporlar_ekrani.h"
#include "test_kaydi.h"
#include "tests/ekranlar/raporlar/rapor_ortami.h"
#include "tests/ortak/mesem_ornegi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_ortam.h"
#include "yardimci_pencere.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using Json = SahteSunucu::Json;

namespace {

// 12A has three violations, İpek Işık (number "../7") one, Ali two.
const char *const tebligatRaporu = R"({"baslangic": "2025-09-01", "bitis": "2026-01-15", "gecmis": {},
    "ihlaller": [
        {"id": "1", "tarih": "2025-10-01", "zaman": "2025-10-01T08:00:00Z", "kriterler": ["Saç"], "ogrenci": {"id": "a", "numara": "12A", "ad": "Can", "soyad": "Öz", "sinif": "9-A"}},
        {"id": "2", "tarih": "2025-11-01", "zaman": "2025-11-01T08:00:00Z", "kriterler": ["Saç"], "ogrenci": {"id": "a", "numara": "12A", "ad": "Can", "soyad": "Öz", "sinif": "9-A"}},
        {"id": "3", "tarih": "2026-01-05", "zaman": "2026-01-05T08:00:00Z", "kriterler": ["Saç"], "ogrenci": {"id": "a", "numara": "12A", "ad": "Can", "soyad": "Öz", "sinif": "9-A"}},
        {"id": "4", "tarih": "2025-10-02", "zaman": "2025-10-02T08:00:00Z", "kriterler": [], "ogrenci": {"id": "b", "numara": "5", "ad": "Ali", "soyad": "Er", "sinif": "9-A"}},
        {"id": "5", "tarih": "2025-10-03", "zaman": "2025-10-03T08:00:00Z", "kriterler": [], "ogrenci": {"id": "b", "numara": "5", "ad": "Ali", "soyad": "Er", "sinif": "9-A"}},
        {"id": "6", "tarih": "2025-10-04", "zaman": "2025-10-04T08:00:00Z", "kriterler": ["Kravat"], "ogrenci": {"id": "c", "numara": "../7", "ad": "İpek", "soyad": "Işık", "sinif": "10-B"}}]})";

// The dress-code tab's parent notices over the report above, with the
// window's rules for presses in force.
struct TebligatOrtami
{
    // The date given here is also the end of the default range: veliTebligati finds tBit() at 15
    // January 2026 with the same arguments.
    RaporOrtami r{"temel", "2026-01-15"};
    RaporlarEkrani *e = nullptr;
    KiyafetSekmesi *k = nullptr;

    TebligatOrtami()
    {
        // Set up ahead of r.ac(), so the screen opens with the press rules already in force.
        PencereDuzeni::kur();
        // Answers with the report's fixed range whatever dates are asked for; veliTebligati and
        // the refresh test echo the requested dates instead. It has to be in place before r.ac(),
        // which sends the first request.
        r.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/raporlar/kiyafet"),
                          [](const SahteSunucu::Istek &, SahteSunucu &) {
                              return SahteSunucu::Yanit::json(Json::parse(tebligatRaporu));
                          });
        e = r.ac();
        k = e->kiyafet();
        k->modSec(2);
        // QTRY_VERIFY returns from the function it stands in when it fails. Inside the lambda that
        // leaves the constructor running to its end, with the failure recorded for the test.
        [this] { QTRY_VERIFY(k->tRapor().has_value()); }();
    }
};

} // namespace

// The dress-code tab's parent notices: choosing the students, the notice
// file and a refresh that keeps the list where the user works.
class TstVeliTebligati : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The parent-notice list far down its rows, with the threshold field in
    // use: a refresh keeps the view where it is, the rows built and no more,
    // and the field keeps the focus and its cursor.
    void tebligatTazelemesiOdagiVeYeriKorur()
    {
        RaporOrtami r("temel", "2026-01-15");
        Json ihlaller = Json::array();
        // Eighty students with three violations each make 240 entries. Three meets the default
        // threshold, so all eighty are listed. The id i * 3 + k stays unique: student 1 gets 3, 4
        // and 5, and the last one is 239.
        for (int i = 0; i < 80; ++i) {
            const Json ogrenci{{"id", "t" + std::to_string(i)}, {"numara", std::to_string(2000 + i)},
                               {"ad", "Abdurrahman Şükrü Gülşen"}, {"soyad", "Öztürkmenoğlu " + std::to_string(i)},
                               {"sinif", "11-C"}};
            for (int k = 0; k < 3; ++k)
                ihlaller.push_back({{"id", std::to_string(i * 3 + k)}, {"tarih", "2025-10-0" + std::to_string(k + 1)},
                                    {"zaman", "2025-10-0" + std::to_string(k + 1) + "T08:00:00Z"},
                                    {"kriterler", {"Saç"}}, {"ogrenci", ogrenci}});
        }
        // The list is captured by value because the handler answers again at the refresh. With the
        // same students in both answers, a jump of the view cannot be blamed on changed data.
        r.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/raporlar/kiyafet"),
                          [ihlaller](const SahteSunucu::Istek &istek, SahteSunucu &) {
                              return SahteSunucu::Yanit::json(
                                  {{"baslangic", istek.sorgu.queryItemValue(QStringLiteral("baslangic")).toStdString()},
                                   {"bitis", istek.sorgu.queryItemValue(QStringLiteral("bitis")).toStdString()},
                                   {"ihlaller", ihlaller}, {"gecmis", Json::object()}});
                          });
        RaporlarEkrani *e = r.ac();
        KiyafetSekmesi *k = e->kiyafet();
        k->modSec(2);
        QTRY_VERIFY(k->tRapor().has_value());
        // QApplication::focusWidget() reports a widget in the active window, so without activation
        // the focus checks below would have nothing to compare.
        e->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e));
        auto *esik = k->findChild<QLineEdit *>(QStringLiteral("t_esik"));
        esik->setFocus();
        // A field built anew could take the focus back and still lose the cursor, so the position
        // is set here and compared after the refresh.
        esik->setCursorPosition(1);
        QCOMPARE(QApplication::focusWidget(), esik);
        RaporSekmesi *liste = gorunenGovde(k);
        QScrollBar *cubuk = liste->verticalScrollBar();
        // The comma expression scrolls to the end on each try and then tests the maximum. Rows are
        // built as the list is scrolled, so the maximum can grow from one try to the next until
        // 4000 lies inside the range.
        QTRY_VERIFY((cubuk->setValue(cubuk->maximum()), cubuk->maximum() > 4000));
        const int yer = 4000;
        cubuk->setValue(yer);
        QTest::qWait(50);
        QCOMPARE(cubuk->value(), yer);
        // Taken after the view has come to rest at 4000; the refresh must end with this same
        // number of built rows, neither starting over nor building the rest.
        const qsizetype yapilan = liste->yapilanSatir();
        Q_EMIT Tazeleme::sinyaller().aralikli();
        // A different field object is the sign that the head of the list was drawn again. From
        // here on the old pointer is good for comparing addresses only, not for reading the field.
        QTRY_VERIFY(k->findChild<QLineEdit *>(QStringLiteral("t_esik")) != esik);
        QTest::qWait(50);
        // The list widget itself must survive the refresh, which is also what keeps the scroll bar
        // pointer usable for the next check.
        QCOMPARE(gorunenGovde(k), liste);
        QCOMPARE(cubuk->value(), yer);
        QCOMPARE(liste->yapilanSatir(), yapilan);
        // Looked up again because the field that had the focus has been replaced; focus and cursor
        // are expected on its successor.
        esik = k->findChild<QLineEdit *>(QStringLiteral("t_esik"));
        QCOMPARE(QApplication::focusWidget(), esik);
        QCOMPARE(esik->cursorPosition(), 1);
    }

    // Walks one screen through threshold, search, choice, mode and range. The counter istek tells
    // at each stage whether the step loaded anything: one request for opening, a second for mode
    // 2, a third for the new range.
    void veliTebligati()
    {
        RaporOrtami r("temel", "2026-01-15");
        int istek = 0;
        r.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/raporlar/kiyafet"),
                          [&istek](const SahteSunucu::Istek &istek_, SahteSunucu &) {
                              ++istek;
                              Json c = Json::parse(tebligatRaporu);
                              c["baslangic"] = istek_.sorgu.queryItemValue(QStringLiteral("baslangic")).toStdString();
                              c["bitis"] = istek_.sorgu.queryItemValue(QStringLiteral("bitis")).toStdString();
                              return SahteSunucu::Yanit::json(c);
                          });
        RaporlarEkrani *e = r.ac();
        KiyafetSekmesi *k = e->kiyafet();
        // The request of the first mode is awaited before the switch, so that the 2 found below
        // can be put down to modSec(2).
        QTRY_COMPARE(istek, 1);
        k->modSec(2);
        QTRY_VERIFY(k->tRapor().has_value());
        QCOMPARE(istek, 2);
        QCOMPARE(k->tBas(), QDate(2025, 9, 1));
        QCOMPARE(k->tBit(), QDate(2026, 1, 15));
        // Threshold 3: three violations are enough, two are not.
        QStringList numaralar;
        for (const IhlalOzeti &o : k->tOgrenciler())
            numaralar.append(o.ogrenci.numara);
        QCOMPARE(numaralar, QStringList{"12A"});
        // A search ignores the threshold; the number folds as the text does.
        k->tAramaYaz(QStringLiteral("12a"));
        QCOMPARE(k->tOgrenciler().size(), 1);
        // While a search is on, the threshold has no say, and its field shows that by being
        // disabled.
        QVERIFY(!k->findChild<QLineEdit *>(QStringLiteral("t_esik"))->isEnabled());
        // Lower-case "ışık" has to find "Işık", so the dotless letters must match across cases.
        // The student has a single violation and appears despite the threshold of 3.
        k->tAramaYaz(QStringLiteral("ışık"));
        QCOMPARE(k->tOgrenciler().size(), 1);
        QCOMPARE(k->tOgrenciler().front().ogrenci.numara, QStringLiteral("../7"));
        k->tAramaYaz(QStringLiteral("yok böyle"));
        QCOMPARE(gorunenMetinler(k, QStringLiteral("bos_metni")), QStringList{"Bu aralıkta ihlali olan eşleşen öğrenci yok."});
        k->tAramaYaz(QString());
        // The list is built from violations, so a threshold of 0 gives the same three students as
        // 1 does; nobody with no violation can turn up.
        k->tEsikYaz(QStringLiteral("0"));
        QCOMPARE(k->tOgrenciler().size(), 3);
        k->tHepsiniSec();
        QCOMPARE(k->tSecilenler().size(), 3);
        QCOMPARE(qobject_cast<QAbstractButton *>(k->findChild<QWidget *>(QStringLiteral("pdf_dugmesi")))->text(),
                 QStringLiteral("Seçilen 3 öğrencinin tebligatını PDF al"));
        QCOMPARE(k->findChild<QPushButton *>(QStringLiteral("hepsini_sec"))->text(), QStringLiteral("Seçimi kaldır"));
        // Raising the threshold hides chosen students without forgetting them.
        k->tEsikYaz(QStringLiteral("3"));
        // tSecilenler() gives the chosen students that are listed now, tSecili() the whole choice.
        // At threshold 3 just 12A remains listed, and back at 1 all three are there again.
        QCOMPARE(k->tSecilenler().size(), 1);
        k->tEsikYaz(QStringLiteral("1"));
        QCOMPARE(k->tSecilenler().size(), 3);
        // Switching modes keeps it all and loads nothing.
        k->modSec(0);
        k->modSec(2);
        QCOMPARE(istek, 2);
        QCOMPARE(k->tSecili().size(), 3);
        // A new range lets go of the students without violations in it.
        k->tTarihKoy(true, QDate(2026, 2, 1));
        QCOMPARE(k->tBit(), QDate(2026, 2, 1));
        QTRY_COMPARE(istek, 3);
        // The handler answers the new range with the same six violations, so the chosen students
        // still have some and the choice must not end up empty.
        QTRY_VERIFY(!k->tSecili().isEmpty());
    }

    // Students ticked one after another at a clerk's pace, the next box 250
    // or 450 ms after the one before, or 150 ms after the quiet refresh
    // drew the list again: every tick counts, and the letters are asked for
    // both students.
    void tebligatKutulariSiraylaIsaretlenir_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::addColumn<bool>("tazelemeArada");
        QTest::newRow("250 ms sonra") << 250 << false;
        QTest::newRow("450 ms sonra") << 450 << false;
        QTest::newRow("tazelemeden 150 ms sonra") << 150 << true;
    }
    void tebligatKutulariSiraylaIsaretlenir()
    {
        QFETCH(int, araMs);
        QFETCH(bool, tazelemeArada);
        TebligatOrtami t;
        RaporlarEkrani *e = t.e;
        KiyafetSekmesi *k = t.k;
        k->tEsikYaz(QStringLiteral("1"));
        RaporSekmesi *govde = gorunenGovde(k);
        QTRY_COMPARE(govde->satirlar().size(), 3);
        // Places are noted in the screen's coordinates before the first press. A refresh draws the
        // list again, so the second press must rely on a point and not on a row's check box.
        QList<QPoint> kutular;
        for (QWidget *satir : govde->satirlar()) {
            auto *kutu = satir->findChild<QCheckBox *>();
            yerlesmesiniBekle(kutu, kutu->rect().center());
            kutular.append(kutu->mapTo(e, kutu->rect().center()));
        }
        if (!tazelemeArada) {
            elleBas({{e, kutular[0]}, {e, kutular[1]}}, araMs);
        } else {
            elleTikla(e, kutular[0]);
            const QLineEdit *esik = k->findChild<QLineEdit *>(QStringLiteral("t_esik"));
            // Holding the answers pins down the moment of the redraw: first the refresh's request
            // is known to be waiting, then its answer is let go, and the 150 ms count from the new
            // field's arrival.
            t.r.o.sunucu.yanitlariTut();
            Q_EMIT Tazeleme::sinyaller().aralikli();
            QTRY_COMPARE(t.r.o.sunucu.tutulanYanitlar(), 1);
            t.r.o.sunucu.yanitlariBirak();
            QTRY_VERIFY(k->findChild<QLineEdit *>(QStringLiteral("t_esik")) != esik);
            QTest::qWait(elMs(araMs));
            // QTest stamps its mouse events from this counter. Moved ahead, the next click carries
            // a time well after the first tick.
            QTest::lastMouseTimestamp += ulong(elMs(1000));
            // The click goes to the window and not to a check box, so whatever lies under that
            // point after the redraw receives it.
            QTest::mouseClick(e->windowHandle(), Qt::LeftButton, {}, kutular[1]);
        }
        QTRY_COMPARE(k->tSecili(), (QSet<QString>{"a", "b"}));
        QCOMPARE(k->tSecilenler().size(), 2);
        QCOMPARE(qobject_cast<QAbstractButton *>(k->findChild<QWidget *>(QStringLiteral("pdf_dugmesi")))->text(),
                 QStringLiteral("Seçilen 2 öğrencinin tebligatını PDF al"));
    }

    // The buttons at the head of the list take a press right after a tick:
    // the PDF button that the tick enabled opens the letters of the students
    // chosen, and "Seçimi kaldır" that the last tick named undoes the choice.
    void tebligatIsaretindenHemenSonraDugmeBasilir_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<int>("araMs");
        QTest::newRow("PDF, 150 ms") << "pdf_dugmesi" << 150;
        QTest::newRow("PDF, 250 ms") << "pdf_dugmesi" << 250;
        QTest::newRow("seçimi kaldır, 250 ms") << "hepsini_sec" << 250;
    }
    void tebligatIsaretindenHemenSonraDugmeBasilir()
    {
        QFETCH(QString, dugme);
        QFETCH(int, araMs);
        TebligatOrtami t;
        RaporlarEkrani *e = t.e;
        KiyafetSekmesi *k = t.k;
        const bool pdf = dugme == QLatin1String("pdf_dugmesi");
        // One student listed: a tick chooses them all.
        k->tEsikYaz(pdf ? QStringLiteral("1") : QStringLiteral("3"));
        RaporSekmesi *govde = gorunenGovde(k);
        QTRY_COMPARE(govde->satirlar().size(), pdf ? 3 : 1);
        auto *kutu = govde->satirlar().front()->findChild<QCheckBox *>();
        const QPoint isaret = kutu->mapTo(e, kutu->rect().center());
        QWidget *d = k->findChild<QWidget *>(dugme);
        // Both points are worked out before the first press, as nothing may come between the tick
        // and the press on the button but the given gap.
        const QPoint dugmeYeri = d->mapTo(e, d->rect().center());
        yerlesmesiniBekle(e, dugmeYeri);
        elleBas({{e, isaret}, {e, dugmeYeri}}, araMs);
        if (pdf) {
            QTRY_VERIFY(acikOnizleme());
            // The name is made of the student's number and the two ends of the range, written as
            // day.month.year.
            QCOMPARE(acikOnizleme()->ad(), QStringLiteral("Veli_Tebligati_12A_01.09.2025_15.01.2026.pdf"));
            acikOnizleme()->close();
            delete acikOnizleme();
        } else {
            QTRY_VERIFY(k->tSecili().isEmpty());
            QVERIFY(!kutu->isChecked());
        }
    }

    // Hands one student straight to tebligatPdf() without the list or a tick. The report is parsed
    // here, so the service needs no handler for it.
    void tebligatDosyaAdi()
    {
        RaporOrtami r("temel", "2026-01-15");
        RaporlarEkrani *e = r.ac();
        const KiyafetRaporu rapor = KiyafetRaporu::json(Json::parse(tebligatRaporu));
        const QList<IhlalOzeti> o = IhlalOzeti::grupla(rapor.ihlaller, 1);
        QCOMPARE(o.back().ogrenci.numara, QStringLiteral("../7"));
        // With threshold 1 the last group is İpek Işık. Her number "../7" first turns into "..-7"
        // and then, without the leading dots, into "-7", so it cannot act as a path in the file
        // name.
        e->kiyafet()->tebligatPdf({o.back()});
        QTRY_VERIFY(acikOnizleme());
        // The number's slash becomes "-" and its leading dots go.
        QCOMPARE(acikOnizleme()->ad(), QStringLiteral("Veli_Tebligati_-7_01.09.2025_15.01.2026.pdf"));
        acikOnizleme()->close();
        delete acikOnizleme();
    }
};

KAVROLA_TEST(TstVeliTebligati)
#include "tst_veli_tebligati.moc"
