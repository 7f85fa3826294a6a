/*
 * Drives the dress-code screen against a fake service and checks both sides of each correction:
 * what the user sees and which requests went out with which body. A test builds its own
 * KiyafetOrtami, gets a record there by saving through the screen or by putting it straight into
 * the service's data, then undoes, updates, edits or deletes it. Several tests change the
 * service's copy behind the screen's back, so the screen has to notice the difference by reading
 * again before it writes. Answers come asynchronously, so most results are polled, and init()
 * restores the shared durations before each test.
 */
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_kiyafet.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using Json = SahteSunucu::Json;

// The dress-code control's corrections: the undo of a new record, the
// update of today's record, the edit and the deletion from the lists.
class TstKiyafetDuzeltmeleri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The program's theme and window rules, as in the program.
    void initTestCase()
    {
        AppTheme::uygula(false);
        PencereDuzeni::kur();
    }

    // Qt Test runs this before each test function and each data row. The two durations are static
    // and outlive a screen, so the 500 ms that geriAlmaSuresiDolar() sets would otherwise carry
    // over into the tests after it.
    void init()
    {
        using namespace std::chrono_literals;
        KiyafetKontrolEkrani::geriAlmaSuresi = 3s;
        KiyafetKontrolEkrani::yenilemeAraligi = 30s;
    }

    // Takes one new record through its whole life: marked, saved, listed under today, then undone
    // with the button of the notice. Today's list has to go from one entry back to none, with
    // exactly one DELETE sent.
    void kaydetVeGeriAl()
    {
        KiyafetOrtami k;
        k.sec(QStringLiteral("o-1"));
        QCOMPARE(k.ekran->kaydetMetni(), QStringLiteral("İHLALİ KAYDET"));
        k.ekran->isaretle(QStringLiteral("Makyaj"), true);
        k.ekran->isaretle(QStringLiteral("Saç"), true);
        k.ekran->notAlani()->setPlainText(QStringLiteral("  kapıda uyarıldı "));
        k.ekran->kaydet();
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("AYŞE YILMAZ için ihlal kaydedildi."));
        // "Makyaj" was marked before "Saç", yet the body names "Saç" first: the criteria go out in
        // the order the chips are offered, not in the order of the presses. The spaces around the
        // note are cut off.
        QCOMPARE(k.o.govde(k.o.istekler("POST", "/v1/kiyafet/ihlaller").front()).dump(),
                 std::string(R"({"ogrenci_id":"o-1","kriterler":["Saç","Makyaj"],"aciklama":"kapıda uyarıldı"})"));
        QVERIFY(!k.ekran->secili());
        QVERIFY(k.ekran->isaretli().isEmpty());
        QTRY_COMPARE(k.ekran->bugun().size(), 1);

        // Looked up from the window rather than from the screen, by the object name of the
        // notice's action button.
        auto *geri = k.o.pencere->findChild<QPushButton *>(QStringLiteral("bildirim_eylemi"));
        QVERIFY(geri);
        QCOMPARE(geri->text(), QStringLiteral("GERİ AL"));
        // Clicked by hand: the keyboard stays with the number afterwards.
        k.o.pencere->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so without
        // this wait the focus check further down could fail for no fault of the screen.
        QVERIFY(QTest::qWaitForWindowActive(k.o.pencere.get()));
        elleTikla(k.o.pencere.get(), geri->mapTo(k.o.pencere.get(), geri->rect().center()));
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("AYŞE YILMAZ için girilen ihlal geri alındı."));
        QCOMPARE(QApplication::focusWidget(), k.ekran->numaraAlani());
        QCOMPARE(k.o.istekler("DELETE", "/v1/kiyafet/ihlaller/ih-1").size(), 1);
        QTRY_COMPARE(k.ekran->bugun().size(), 0);
    }

    // A colleague adds a criterion and a note to the record within the
    // seconds of its undo: "GERİ AL" reads the record first and asks, naming
    // what the colleague added. "Vazgeç" keeps the record; "Yine de geri
    // al" deletes it.
    void geriAlMeslektasinEklediniSorar_data()
    {
        // The column holds the object name of the button that answers the question, which the test
        // hands to tikla() as it is.
        QTest::addColumn<QString>("cevap");
        QTest::newRow("vazgeç") << "vazgec";
        QTest::newRow("yine de geri al") << "onay";
    }

    void geriAlMeslektasinEklediniSorar()
    {
        QFETCH(QString, cevap);
        KiyafetOrtami k;
        k.sec(QStringLiteral("o-1"));
        k.ekran->isaretle(QStringLiteral("Saç"), true);
        k.ekran->kaydet();
        // Waiting for the notice makes sure the service has the record before back() below takes
        // it as the newest one.
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("AYŞE YILMAZ için ihlal kaydedildi."));
        auto *geri = k.o.pencere->findChild<QPushButton *>(QStringLiteral("bildirim_eylemi"));
        QVERIFY(geri);
        // Changed in the service's data directly, with no request, so the screen still holds the
        // record as it saved it: "Saç" and no note. The question must therefore name both
        // "Ayakkabı" and the note as new.
        Json &kayit = k.o.sunucu.veri()["kiyafet"]["ihlaller"].back();
        kayit["kriterler"].push_back("Ayakkabı");
        kayit["aciklama"] = "velisi arandı";
        geri->click();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("AYŞE YILMAZ için girdiğiniz ihlal kaydı siz kaydettikten sonra başka bir yerden değişti: "
                                "Ayakkabı eklendi, not: “velisi arandı”. Geri alırsanız bunlar da silinir."));
        // Until the question is answered, nothing may have been deleted.
        QVERIFY(k.o.istekler("DELETE", "/v1/kiyafet/ihlaller/ih-1").isEmpty());
        tikla(soru, cevap);
        if (cevap == QLatin1String("onay")) {
            QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("AYŞE YILMAZ için girilen ihlal geri alındı."));
            QCOMPARE(k.o.istekler("DELETE", "/v1/kiyafet/ihlaller/ih-1").size(), 1);
            QCOMPARE(k.kayitli(QStringLiteral("o-1")), QStringList());
            return;
        }
        // A request that must not come gives nothing to poll for; the short wait gives a wrong
        // DELETE the time to show up before the check.
        QTest::qWait(100);
        QVERIFY(k.o.istekler("DELETE", "/v1/kiyafet/ihlaller/ih-1").isEmpty());
        QCOMPARE(k.kayitli(QStringLiteral("o-1")), (QStringList{"Saç", "Ayakkabı"}));
    }

    // A colleague adds a criterion and a note to a record while its delete
    // question stands: "Evet, sil" reads the record first and asks again,
    // naming what the colleague added. "Vazgeç" keeps the record; "Yine de
    // sil" deletes it. Unchanged, the record goes at the first "Evet, sil".
    void silmeSorusuAcikkenMeslektasinEklediniSorar_data()
    {
        // In the unchanged row "cevap" stays empty, because the test returns before a second
        // question could use it.
        QTest::addColumn<bool>("degisti");
        QTest::addColumn<QString>("cevap");
        QTest::newRow("değişmedi") << false << "";
        QTest::newRow("değişti, vazgeç") << true << "vazgec";
        QTest::newRow("değişti, yine de sil") << true << "onay";
    }

    void silmeSorusuAcikkenMeslektasinEklediniSorar()
    {
        QFETCH(bool, degisti);
        QFETCH(QString, cevap);
        KiyafetOrtami k;
        k.bugunKaydet(QStringLiteral("o-1"), Json::array({"Saç"}));
        k.sec(QStringLiteral("o-1"));
        // A copy of the record as the screen knew it before the change; its time is also needed
        // for the expected text of the second question.
        const kiyafet::Ihlal kayit = k.ekran->gecmis().front();
        const QString yol = QStringLiteral("/v1/kiyafet/ihlaller/ih-bugun");
        k.ekran->sil(kayit);
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        // The first question is already open here, so what it says cannot include the change; only
        // the read after "onay" can find it.
        if (degisti) {
            Json &sunucudaki = k.o.sunucu.veri()["kiyafet"]["ihlaller"].back();
            sunucudaki["kriterler"].push_back("Ayakkabı");
            sunucudaki["aciklama"] = "velisi arandı";
        }
        tikla(soru, QStringLiteral("onay"));
        if (!degisti) {
            QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("İhlal kaydı silindi."));
            QCOMPARE(k.o.istekler("DELETE", yol).size(), 1);
            return;
        }
        // Both questions carry the name "ortak_soru". The first has to be gone before the next
        // wait, or that wait could find it again instead of the second.
        QTRY_VERIFY(!soru->isVisible());
        QDialog *ikinci = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(ikinci);
        QCOMPARE(ikinci->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("AYŞE YILMAZ için bugün %1'de girilen ihlal kaydı siz silmek isterken başka bir yerden "
                                "değişti: Ayakkabı eklendi, not: “velisi arandı”. Silerseniz bunlar da silinir.")
                     .arg(kayit.saat()));
        // The button's text differs from the first question's, while its object name is "onay" in
        // both.
        QCOMPARE(ikinci->findChild<QPushButton *>(QStringLiteral("onay"))->text(), QStringLiteral("Yine de sil"));
        QVERIFY(k.o.istekler("DELETE", yol).isEmpty());
        tikla(ikinci, cevap);
        if (cevap == QLatin1String("onay")) {
            QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("İhlal kaydı silindi."));
            QCOMPARE(k.o.istekler("DELETE", yol).size(), 1);
            QCOMPARE(k.kayitli(QStringLiteral("o-1")), QStringList());
            return;
        }
        QTest::qWait(100);
        QVERIFY(k.o.istekler("DELETE", yol).isEmpty());
        QCOMPARE(k.kayitli(QStringLiteral("o-1")), (QStringList{"Saç", "Ayakkabı"}));
        // The history on screen still lists the record as well, not only the service.
        QCOMPARE(k.ekran->gecmis().size(), 1);
    }

    // The undo offer ends by itself: the button appears after the save and leaves the window once
    // the shortened time is over.
    void geriAlmaSuresiDolar()
    {
        // Long enough that a loaded machine does not let the button come and
        // go between two looks.
        KiyafetKontrolEkrani::geriAlmaSuresi = std::chrono::milliseconds(500);
        KiyafetOrtami k;
        k.sec(QStringLiteral("o-2"));
        k.ekran->isaretle(QStringLiteral("Saç"), true);
        k.ekran->kaydet();
        // Two polls in turn, first for the button to come, then for it to go. findChild() also
        // finds hidden widgets, so the second one passes only when the button has left the
        // window's tree.
        QTRY_VERIFY(k.o.pencere->findChild<QPushButton *>(QStringLiteral("bildirim_eylemi")));
        QTRY_VERIFY(!k.o.pencere->findChild<QPushButton *>(QStringLiteral("bildirim_eylemi")));
    }

    // With a record of today already there, the form opens filled from it, and saving sends a
    // PATCH to that record instead of a POST for a second one.
    void bugunkuKayitGuncellenir()
    {
        KiyafetOrtami k;
        k.bugunKaydet(QStringLiteral("o-1"), Json::array({"Kravat", "Saç"}));
        k.sec(QStringLiteral("o-1"));
        QVERIFY(k.ekran->bugunKaydi());
        QCOMPARE(k.ekran->kaydetMetni(), QStringLiteral("BUGÜNKÜ İHLALİ GÜNCELLE"));
        // The record's inactive criterion shows marked after the offered ones.
        QCOMPARE(k.cipAdlari(), (QStringList{"Saç*", "Makyaj", "Ayakkabı", "Kravat*"}));
        QCOMPARE(k.ekran->notAlani()->toPlainText(), QStringLiteral("kapıda"));
        k.ekran->isaretle(QStringLiteral("Makyaj"), true);
        k.ekran->kaydet();
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("AYŞE YILMAZ için bugünkü ihlal güncellendi."));
        QVERIFY(k.o.istekler("POST", "/v1/kiyafet/ihlaller").isEmpty());
        // The record held "Kravat" before "Saç"; it is written back in chip order, the offered
        // "Saç" and "Makyaj" first and the inactive "Kravat" last. The criterion that is no longer
        // offered is not lost by the update.
        QCOMPARE(k.o.govde(k.o.istekler("PATCH", "/v1/kiyafet/ihlaller/ih-bugun").front()).dump(),
                 std::string(R"({"kriterler":["Saç","Makyaj","Kravat"],"aciklama":"kapıda"})"));
    }

    // A colleague added a criterion to the record of today after it showed
    // here; then the form is saved, through the form's button or the edit
    // dialog. The save asks first. "Vazgeç" writes nothing and leaves the
    // marks; "Yeniden yükle" writes nothing and shows the service's copy;
    // "Yine de kaydet" writes what the form holds.
    void meslektasinDegisikligiSorulur_data()
    {
        // Two ways of saving times three answers make six rows, named like "form, vazgec". The
        // second column is the object name of the button pressed in the conflict question.
        QTest::addColumn<bool>("pencereden");
        QTest::addColumn<QString>("secim");
        for (const bool pencereden : {false, true}) {
            for (const char *secim : {"vazgec", "yenidenYukle", "ustuneYaz"})
                QTest::addRow("%s, %s", pencereden ? "düzelt" : "form", secim) << pencereden << QString::fromLatin1(secim);
        }
    }

    void meslektasinDegisikligiSorulur()
    {
        QFETCH(bool, pencereden);
        QFETCH(QString, secim);
        KiyafetOrtami k;
        k.bugunKaydet(QStringLiteral("o-1"), Json::array({"Saç"}));
        k.sec(QStringLiteral("o-1"));
        const QString yol = QStringLiteral("/v1/kiyafet/ihlaller/ih-bugun");
        // Added after sec() has loaded the student, so the form and the history row both still
        // show "Saç" alone.
        k.o.sunucu.veri()["kiyafet"]["ihlaller"].back()["kriterler"].push_back("Ayakkabı");
        if (pencereden) {
            k.ekran->duzelt(k.ekran->gecmis().front());
            QDialog *d = pencereyiBekle(QStringLiteral("ihlal_duzelt"));
            QVERIFY(d);
            // The chips stand as "Saç", "Makyaj", "Ayakkabı" for this student, so index 1 marks
            // "Makyaj". Both branches thus try to save the same "Saç" and "Makyaj", and the checks
            // below fit either.
            d->findChildren<KriterCipi *>().at(1)->click();
            tikla(d, QStringLiteral("kaydet"));
        } else {
            k.ekran->isaretle(QStringLiteral("Makyaj"), true);
            k.ekran->kaydet();
        }
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_cakisma"));
        QVERIFY(soru);
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
            QStringLiteral("AYŞE YILMAZ için bugünkü ihlal kaydı siz düzenlerken başka bir yerden değişti.")));
        QVERIFY(k.o.istekler("PATCH", yol).isEmpty());
        tikla(soru, secim);
        if (secim == QLatin1String("ustuneYaz")) {
            QTRY_COMPARE(k.o.istekler("PATCH", yol).size(), 1);
            // The form's content replaces the record whole: the colleague's "Ayakkabı" is not
            // merged in and is gone from the service afterwards.
            QCOMPARE(k.o.govde(k.o.istekler("PATCH", yol).front()).dump(),
                     std::string(R"({"kriterler":["Saç","Makyaj"],"aciklama":"kapıda"})"));
            QTRY_COMPARE(k.kayitli(QStringLiteral("o-1")), (QStringList{"Saç", "Makyaj"}));
            return;
        }
        // Gives an unwanted PATCH, or the reload that "yenidenYukle" asks for, time to start; only
        // then does waiting for the end of the loading mean something.
        QTest::qWait(100);
        QTRY_VERIFY(!k.ekran->gecmisYukleniyor());
        QVERIFY(k.o.istekler("PATCH", yol).isEmpty());
        QCOMPARE(k.kayitli(QStringLiteral("o-1")), (QStringList{"Saç", "Ayakkabı"}));
        if (pencereden)
            return;
        // The form: the marks stay, or it shows what the service holds.
        QTRY_COMPARE(k.cipAdlari(), secim == QLatin1String("vazgec")
                                        ? (QStringList{"Saç*", "Makyaj*", "Ayakkabı"})
                                        : (QStringList{"Saç*", "Makyaj", "Ayakkabı*"}));
    }

    // The pencil of today's row pressed by hand, then the correction typed
    // at once: the keyboard is in the note, at its end.
    void duzeltmePenceresindeYazilir()
    {
        KiyafetOrtami k;
        k.bugunKaydet(QStringLiteral("o-1"), Json::array({"Saç"}));
        // No student is chosen in this test, so the pencil has to come from today's list, which
        // must be read again to show a record put straight into the service.
        k.ekran->bugunuYenile();
        k.etkinPencere();
        QPushButton *kalem = nullptr;
        // Each try searches anew and keeps what it found in `kalem`, as the row appears only after
        // the list's answer has come.
        QTRY_VERIFY((kalem = [&k]() -> QPushButton * {
            for (QPushButton *b : k.ekran->findChildren<QPushButton *>())
                if (b->toolTip() == QStringLiteral("Bu ihlal kaydını düzelt") && b->isVisible())
                    return b;
            return nullptr;
        }()));
        k.ekran->findChild<QScrollArea *>()->ensureWidgetVisible(kalem);
        // A widget scrolled out of its area has an empty visible region even though isVisible() is
        // true; a click at its place would then land on something else.
        QTRY_VERIFY(!kalem->visibleRegion().isEmpty());
        QWidget *pencere = k.o.pencere.get();
        elleTikla(pencere, kalem->mapTo(pencere, kalem->rect().center()));
        QDialog *d = pencereyiBekle(QStringLiteral("ihlal_duzelt"));
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        for (QChar c : QStringLiteral(" ve tekrar")) {
            // The keys go to whatever has the focus, and the test never sets it. The text reaches
            // the note only if the dialog put the keyboard there itself, with the cursor behind
            // "kapıda"; a key with no focus widget is dropped and the comparison below fails.
            if (QWidget *odak = QApplication::focusWidget())
                QTest::keyClick(odak, c.toLatin1());
            QTest::qWait(elMs(80));
        }
        QCOMPARE(d->findChild<QPlainTextEdit *>(QStringLiteral("aciklama"))->toPlainText(),
                 QStringLiteral("kapıda ve tekrar"));
        tikla(d, QStringLiteral("kaydet"));
        QTRY_COMPARE(k.o.istekler("PATCH", "/v1/kiyafet/ihlaller/ih-bugun").size(), 1);
        QCOMPARE(k.o.govde(k.o.istekler("PATCH", "/v1/kiyafet/ihlaller/ih-bugun").front()).dump(),
                 std::string(R"({"kriterler":["Saç"],"aciklama":"kapıda ve tekrar"})"));
    }

    // Edits a record in the dialog, is refused once for leaving it empty, corrects that and saves,
    // then deletes the same record from the history.
    void kayitDuzeltilirVeSilinir()
    {
        KiyafetOrtami k;
        k.bugunKaydet(QStringLiteral("o-1"), Json::array({"Saç"}));
        k.sec(QStringLiteral("o-1"));
        k.ekran->duzelt(k.ekran->gecmis().front());
        QDialog *d = pencereyiBekle(QStringLiteral("ihlal_duzelt"));
        QVERIFY(d);
        QList<KriterCipi *> cipler = d->findChildren<KriterCipi *>();
        QCOMPARE(cipler.size(), 3);
        cipler.front()->click();
        QVERIFY(!cipler.front()->secili());
        // Spaces alone count as no note. With "Saç" unmarked too, nothing is left to save, so the
        // dialog has to stay open and show its error.
        d->findChild<QPlainTextEdit *>(QStringLiteral("aciklama"))->setPlainText(QStringLiteral("  "));
        tikla(d, QStringLiteral("kaydet"));
        QVERIFY(d->isVisible());
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("hata"))->text(),
                 QStringLiteral("En az bir ihlal seçin veya açıklama yazın. Kayıt tamamen yanlışsa silin."));
        // Marks "Ayakkabı", the third chip, which makes the record valid again.
        cipler[2]->click();
        // What a chip shows is its mark: it is drawn like a chip made marked
        // or unmarked.
        for (KriterCipi *c : std::as_const(cipler)) {
            // The sample gets the same text, mark, parent and size, so any difference in the two
            // pictures comes from how the clicked chip is drawn. The comparison is polled, which
            // allows the drawing a moment to settle.
            KriterCipi ornek(c->text(), c->secili(), {}, c->parentWidget());
            ornek.resize(c->size());
            QTRY_COMPARE(c->grab().toImage(), ornek.grab().toImage());
        }
        tikla(d, QStringLiteral("kaydet"));
        QTRY_VERIFY(!d->isVisible());
        QTRY_COMPARE(k.o.istekler("PATCH", "/v1/kiyafet/ihlaller/ih-bugun").size(), 1);
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("İhlal kaydı düzeltildi."));
        // The blank note is sent as an empty string, not as the two spaces typed.
        QCOMPARE(k.o.govde(k.o.istekler("PATCH", "/v1/kiyafet/ihlaller/ih-bugun").front()).dump(),
                 std::string(R"({"kriterler":["Ayakkabı"],"aciklama":""})"));
        // The history is loaded again: it is empty until the answer comes.
        QTRY_VERIFY(!k.ekran->gecmisYukleniyor() && !k.ekran->gecmis().isEmpty());
        QCOMPARE(k.ekran->gecmis().front().kriterler, QStringList{"Ayakkabı"});

        // Nobody has changed the record since the reload, so a single question is enough here.
        k.ekran->sil(k.ekran->gecmis().front());
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("İhlal kaydı silindi."));
        // Checked without polling: by the time the notice shows, the record must already be gone
        // from the history, and the form must be back to making a new one.
        QVERIFY(k.ekran->gecmis().isEmpty());
        QVERIFY(!k.ekran->bugunKaydi());
        QCOMPARE(k.ekran->kaydetMetni(), QStringLiteral("İHLALİ KAYDET"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated .moc has to be included at the
// end, after the class is complete.
KAVROLA_TEST(TstKiyafetDuzeltmeleri)
#include "tst_kiyafet_duzeltmeleri.moc"
