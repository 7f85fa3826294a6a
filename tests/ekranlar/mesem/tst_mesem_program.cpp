/*
 * Drives the weekly programme screens against a fake service held in the same process, and checks
 * both what the widgets show and the JSON that arrives at the service. A test opens the tab or
 * panel, puts a change into a draft through a dialog or directly, saves, and then compares status
 * line, grid, notification and request body. Answers arrive through the event loop, so results of
 * a save or a reload are awaited with the QTRY macros. Tests about a colleague's change edit the
 * fake service's data behind the screen's back, and tests about slow answers hold the answers and
 * release them step by step.
 */
#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/ortak.h"
#include "ekranlar/mesem/mesem_hafta_cizelgesi.h"
#include "ekranlar/mesem/mesem_havuz_ekrani.h"
#include "ekranlar/mesem/mesem_program_ayarlari.h"
#include "ekranlar/mesem/mesem_program_ekrani.h"
#include "ekranlar/mesem/mesem_sinif_programi.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_mesem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

using Json = SahteSunucu::Json;

namespace {

// The programme tab inside its own window and fake service, ready for use once the constructor
// returns. Tests build one on their own stack, so data changed in one test does not reach the
// next.
struct ProgramSekmesi
{
    // Must stay before sekme: the constructor opens the tab through it. The tab is handed to it
    // with new and is not deleted here.
    MesemOrtami o;
    MesemProgramSekmesi *sekme;

    // hazirla goes to the environment before the tab exists, so data it changes is already there
    // at the tab's first load. The default width of 1200 gives the wide layout with the teacher
    // list beside the editor; 800 gives the narrow one.
    explicit ProgramSekmesi(std::function<void(SahteSunucu &)> hazirla = {}, int genislik = 1200)
        : o(std::move(hazirla))
    {
        // Sized before the tab is opened, so that the layout it starts with is the one the test
        // asks for.
        o.pencere->resize(genislik, 900);
        // A failed load also ends the wait, since a test may want to see the error.
        sekme = o.ac(new MesemProgramSekmesi);
        (void)QTest::qWaitFor([this] { return sekme->program() || sekme->hata(); }, 5000);
        // One more turn of the event loop for what the finished load has queued, such as building
        // the list.
        QTest::qWait(20);
    }

    // Returns a copy of the teacher with this id. An unknown id ends the whole run through qFatal,
    // so callers use the result without checking it.
    MesemOgretmen ogretmen(const QString &id) const
    {
        for (const MesemOgretmen &t : sekme->program()->programdakiOgretmenler()) {
            if (t.id == id)
                return t;
        }
        qFatal("öğretmen yok");
    }

    // Counts the loads of the programme the service has seen so far. Tests take the number before
    // they trigger a reload and wait for one more, so the loads made while opening do not matter.
    int programIstegi() const
    {
        return int(o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/mesem/program")).size());
    }
};

// Waits for the teacher view's lesson dialog; null when it does not come or is of another type.
DersPenceresi *dersPenceresi()
{
    return qobject_cast<DersPenceresi *>(pencereyiBekle(QStringLiteral("ders_penceresi")));
}

// The question a colleague's saved change brings, answered with the button
// of that name; false when it did not come or said another subject.
bool cakismayiCevapla(const QString &kayit, const QString &dugme)
{
    // kayit is the subject the question's sentence must begin with, for example "Bu sınıfın
    // programı"; what follows that sentence is not compared.
    QDialog *soru = pencereyiBekle(QStringLiteral("ortak_cakisma"));
    if (!soru)
        return false;
    // Read before the button is pressed, because the press closes the dialog and its label may be
    // gone afterwards.
    const bool konu = soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
        kayit + QStringLiteral(" siz düzenlerken başka bir yerden değişti."));
    // Pressed even when the subject was wrong, so that a failing test does not leave the question
    // open.
    tikla(soru, dugme);
    return konu && QTest::qWaitFor([] { return !acikPencere(QStringLiteral("ortak_cakisma")); }, 5000);
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the rows for the test of
// the same name, which then runs once per row with a fresh environment.
class TstMesemProgram : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Covers the tab before a teacher is chosen: the summary line, the teacher list with its hour
    // counts, and the search.
    void sekmeVeOgretmenler()
    {
        ProgramSekmesi e;
        QVERIFY(e.sekme->genis());
        QCOMPARE(e.sekme->ozetSatiri(), QStringLiteral("MESEM günleri: Pazartesi, Salı, Çarşamba, Perşembe, Cuma · Günlük ders "
                                                       "saati: 8 · Öğle arası: 4. dersten sonra"));
        const QStringList satirlar = e.sekme->ogretmenSatirlari();
        QCOMPARE(satirlar.front(), QStringLiteral("Kemal Aydın | MESEM dersi yok"));
        QVERIFY(satirlar.contains(QStringLiteral("Hasan Çelik | 1 ders saati · yönetici")));
        QVERIFY(satirlar.contains(QStringLiteral("Ayşe Demir | 3 ders saati")));
        // A teacher who holds entries but is no account any more comes last.
        QCOMPARE(satirlar.last(), QStringLiteral("Ahmet Tekin | 1 ders saati"));
        QVERIFY(e.sekme->metinler().contains(QStringLiteral("Programını girmek için soldan bir öğretmen seçin.")));
        // The spaces around the word and the capitals must not matter: "  ŞULE " finds "Şule
        // Arslan", which also needs Ş and Ü to be folded properly.
        e.sekme->aramaAlani()->setText(QStringLiteral("  ŞULE "));
        QCOMPARE(e.sekme->ogretmenSatirlari(), QStringList{"Şule Arslan | 1 ders saati"});
        e.sekme->aramaAlani()->setText(QStringLiteral("yok böyle"));
        // A search without a hit leaves an empty list and a message in its place.
        QVERIFY(e.sekme->ogretmenSatirlari().isEmpty());
        QVERIFY(e.sekme->metinler().contains(QStringLiteral("Öğretmen bulunamadı.")));
    }

    // A teacher's name of 80 letters is shortened on its card, whole in the
    // tooltip, and the card keeps the height its two lines need.
    void uzunAdKisalir()
    {
        // Written into the service's data before the tab loads, so the name takes the same way to
        // the card as an ordinary one.
        const QString uzun =
            QStringLiteral("Şükrü Gülşen Çağlayan Özdemiroğlu Karaosmanoğulları Büyükçekmeceli İğdeoğlu Ağçı");
        ProgramSekmesi e([&](SahteSunucu &s) {
            for (Json &k : s.veri()["kullanicilar"]) {
                if (k.value("ad_soyad", "") == std::string("Ayşe Demir"))
                    k["ad_soyad"] = uzun.toStdString();
            }
        });
        // Several cards have a label called "ad". text() gives the whole name even when the label
        // paints a shortened one, so comparing with the full name finds the right card.
        ortak::KisalanEtiket *ad = nullptr;
        for (ortak::KisalanEtiket *l : e.sekme->findChildren<ortak::KisalanEtiket *>(QStringLiteral("ad"))) {
            if (l->text() == uzun)
                ad = l;
        }
        QVERIFY(ad);
        // Without this check a card wide enough for the name would let the test pass with nothing
        // shortened.
        QVERIFY(ad->kisaldi());
        QWidget *kart = ad->parentWidget();
        QCOMPARE(kart->objectName(), QStringLiteral("ogretmen"));
        QVERIFY(kart->height() >= kart->minimumSizeHint().height());
        // The long name must not push the card wider than 300 pixels.
        QVERIFY(kart->width() <= 300);
    }

    // Follows one lesson through the teacher view: the dialog's checks, the draft, the save, the
    // body sent, and the list and lesson pool taken over from the result.
    void ogretmenHaftasiYazilir()
    {
        ProgramSekmesi e;
        e.sekme->sec(e.ogretmen(QStringLiteral("k-ayse")));
        ProgramDuzenleyici *d = e.sekme->duzenleyici();
        QVERIFY(d);
        QCOMPARE(d->durumSatiri(), QStringLiteral("3 ders saati"));
        QVERIFY(!d->kaydetDugmesi()->isEnabled());
        // One cell can hold two classes taught together. It counts as one hour in the status line
        // but as two entries in the body, which matters for the numbers further down.
        QCOMPARE(d->cizelge()->metin(1, 3).alt, QStringLiteral("11-A, 12-A (MESEM Merkezi)"));
        // Tuesday 1: Mehmet holds the whole of 10-A.
        d->hucreDuzenle(2, 1);
        DersPenceresi *p = dersPenceresi();
        QVERIFY(p);
        QPushButton *onACipi = p->sinifCipi(onA);
        // A class another teacher holds at that hour stays in view but cannot be chosen, and its
        // chip names the holder.
        QVERIFY(!onACipi->isEnabled());
        QCOMPARE(onACipi->text(), QStringLiteral("10-A (MESEM Merkezi) · Mehmet Kaya"));
        QCOMPARE(p->dersAlani()->girdiler().size(), 7);
        // The checks run in a fixed order, name first and class second, and show one message at a
        // time. The dialog stays open until both pass.
        tikla(p, QStringLiteral("tamam"));
        QCOMPARE(p->hataEtiketi()->text(), QStringLiteral("Ders adını yazın."));
        // Runs of spaces inside the name are reduced to one: the three typed here arrive as
        // "Atölye Uygulama" in the body and in the pool.
        p->dersAlani()->setMetin(QStringLiteral("Atölye   Uygulama"));
        tikla(p, QStringLiteral("tamam"));
        QCOMPARE(p->hataEtiketi()->text(), QStringLiteral("En az bir sınıf seçin."));
        p->sinifCipi(onBirA)->click();
        // Choosing a class takes the message away at once, without another press on "tamam".
        QVERIFY(p->hataEtiketi()->isHidden());
        tikla(p, QStringLiteral("tamam"));
        // The draft changes after the dialog has closed, hence the wait. Three saved hours and the
        // new one make 4.
        QTRY_VERIFY(d->degisti());
        QCOMPARE(d->durumSatiri(), QStringLiteral("4 ders saati · kaydedilmedi"));
        QVERIFY(e.sekme->degisti());
        QVERIFY(d->kaydetDugmesi()->isEnabled());
        // Sends the teacher's whole week, not just the changed cell.
        d->kaydet();
        QTRY_VERIFY(!d->degisti());
        QCOMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("Ayşe Demir: program kaydedildi."));
        const Json g = sonGovde(e.o, QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/program/k-ayse"));
        // Four hours but five entries: Monday 3 is written for 11-A and for 12-A.
        QCOMPARE(g["dersler"].size(), size_t(5));
        // Compared as text, so the order of the keys counts as well. A lesson for the whole class
        // carries no "dal" key.
        QCOMPARE(g["dersler"][4].dump(),
                 std::string(R"({"gun":2,"saat":1,"birim":"MESEM Merkezi","sinif":"11-A","ders":"Atölye Uygulama"})"));
        QVERIFY(!e.sekme->degisti());
        // The tab takes over the saved week, so its list shows 4 hours where it had 3.
        QVERIFY(e.sekme->ogretmenSatirlari().contains(QStringLiteral("Ayşe Demir | 4 ders saati")));
        // A new name joined the pool.
        QVERIFY(e.sekme->program()->dersler.contains(QStringLiteral("Atölye Uygulama")));
    }

    // A cell opened by a hand's double click, the lesson name typed at once
    // at a hand's pace: every letter lands in the name, none in a chip or
    // the grid behind.
    void ciftTiklamaylaAcilanPencereyeYazilir_data()
    {
        // ad is the name typed, araMs the pause between two letters before elMs adapts it. A quick
        // and a slow pace are both tried, since focus may move at different moments while the
        // dialog opens.
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("araMs");
        QTest::newRow("yeni ad, 80 ms") << QStringLiteral("Proje") << 80;
        QTest::newRow("yeni ad, 300 ms") << QStringLiteral("Proje") << 300;
        // The pool's suggestions open under the name while it is typed.
        QTest::newRow("havuzdaki ad, 80 ms") << QStringLiteral("Meslek") << 80;
    }
    void ciftTiklamaylaAcilanPencereyeYazilir()
    {
        QFETCH(QString, ad);
        QFETCH(int, araMs);
        ProgramSekmesi e;
        e.sekme->sec(e.ogretmen(QStringLiteral("k-ayse")));
        ProgramDuzenleyici *d = e.sekme->duzenleyici();
        QWidget *pencere = e.o.pencere.get();
        // Keys go to the focus widget, and there is none unless the window is active.
        pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        // The cell may not be built yet, so it is looked up again until it is there.
        QWidget *hucre = nullptr;
        QTRY_VERIFY((hucre = d->cizelge()->hucre(3, 3)));
        // The press needs a real position: before the cell is laid out and shown, its centre would
        // point somewhere else.
        QTRY_VERIFY(!hucre->visibleRegion().isEmpty());
        // The cell's centre is turned into the window's coordinates because the press is given to
        // the window.
        elleBas(pencere, hucre->mapTo(pencere, hucre->rect().center()), 2, 120);
        DersPenceresi *p = dersPenceresi();
        QVERIFY(p);
        // Each letter goes to whichever widget has the focus at that moment and not straight to
        // the name field. If the focus strayed, a letter would be missing from the name. The names
        // in the rows are plain ASCII, so toLatin1 loses nothing.
        for (QChar c : ad) {
            if (QWidget *odak = QApplication::focusWidget())
                QTest::keyClick(odak, c.toLatin1());
            QTest::qWait(elMs(araMs));
        }
        QCOMPARE(p->dersAlani()->metin(), ad);
        // A letter that triggered a button could have closed the dialog, so it is checked to be
        // still open.
        QVERIFY(acikPencere(QStringLiteral("ders_penceresi")));
        p->reject();
        QTRY_VERIFY(!acikPencere(QStringLiteral("ders_penceresi")));
        // Rejecting the dialog leaves the draft untouched, whatever was typed.
        QVERIFY(!d->degisti());
    }

    // The pool's suggestions stand open under the name typed; a press on a
    // class chip beside them closes them and chooses the class, the name
    // stays as typed, and nothing of the list is picked. A press on a
    // suggestion picks it.
    void oneriAcikkenSinifCipineBasilir()
    {
        ProgramSekmesi e;
        e.sekme->sec(e.ogretmen(QStringLiteral("k-ayse")));
        ProgramDuzenleyici *d = e.sekme->duzenleyici();
        d->hucreDuzenle(3, 3);
        DersPenceresi *p = dersPenceresi();
        QVERIFY(p);
        // The typed letters and the suggestion list both need the dialog to be the active window.
        QVERIFY(QTest::qWaitForWindowActive(p));
        QTest::keyClicks(p->dersAlani()->lineEdit(), QStringLiteral("Me"));
        // The suggestions are a popup window of their own, which is why a press beside them is a
        // case to test: it has to close the popup and still reach the chip.
        QWidget *oneriler = p->dersAlani()->tamamlayici()->popup();
        QTRY_VERIFY(oneriler->isVisible());
        QPushButton *cip = p->sinifCipi(onBirA);
        // The chip must be free and not chosen yet, otherwise its state after the press would
        // prove nothing.
        QVERIFY(cip && cip->isEnabled() && !cip->isChecked());
        // Guards the test itself: if the list covered the chip, the press would land on a
        // suggestion. A popup's geometry is in screen coordinates, so the chip's centre is mapped
        // to those too.
        QVERIFY(!oneriler->geometry().contains(cip->mapToGlobal(cip->rect().center())));
        elleBas(cip, cip->rect().center(), 1, 0);
        // The chips are built anew with the choice.
        QTRY_VERIFY(p->sinifCipi(onBirA)->isChecked());
        QVERIFY(!oneriler->isVisible());
        // The text is still the two letters typed, so closing the list did not complete the name.
        QCOMPARE(p->dersAlani()->metin(), QStringLiteral("Me"));
        QCOMPARE(p->secim().secili(), QList<MesemSinif>{onBirA});
        // A press on a suggestion still picks it.
        p->dersAlani()->lineEdit()->setFocus();
        // The text becomes "Mes", which opens the list again with "Meslek Dersleri" in its first
        // row.
        QTest::keyClicks(p->dersAlani()->lineEdit(), QStringLiteral("s"));
        QTRY_VERIFY(oneriler->isVisible());
        auto *liste = qobject_cast<QAbstractItemView *>(oneriler);
        // visualRect is given in the viewport's coordinates, so the press below goes to the
        // viewport and not to the list itself.
        const QRect satir = liste->visualRect(liste->model()->index(0, 0));
        QTRY_VERIFY(!liste->viewport()->visibleRegion().isEmpty());
        elleBas(liste->viewport(), satir.center(), 1, 0);
        QTRY_COMPARE(p->dersAlani()->metin(), QStringLiteral("Meslek Dersleri"));
        // Picking a suggestion changes the name and leaves the class chosen earlier as it was.
        QVERIFY(p->sinifCipi(onBirA)->isChecked());
        p->reject();
        QTRY_VERIFY(!acikPencere(QStringLiteral("ders_penceresi")));
    }

    // Covers classes split into branches: a class fully taken branch by branch, the fold of other
    // units' classes, and the switch between the whole class and a single branch.
    void dalSecimleri()
    {
        ProgramSekmesi e;
        e.sekme->sec(e.ogretmen(QStringLiteral("k-elif")));
        ProgramDuzenleyici *d = e.sekme->duzenleyici();
        // Monday 1: Ayşe holds Elektrik, Mehmet Bilişim: nothing of 10-A is free.
        d->hucreDuzenle(1, 1);
        DersPenceresi *p = dersPenceresi();
        QVERIFY(!p->sinifCipi(onA)->isEnabled());
        // One line per branch taken, with its holder and lesson. Neither entry alone blocks 10-A,
        // but together they leave no branch free.
        QCOMPARE(p->sinifCipi(onA)->toolTip(),
                 duz_metin::ipucu(QStringLiteral("Bu saat Elektrik dalı Ayşe Demir adına yazılı (Elektrik Devreleri)\n"
                                                 "Bu saat Bilişim dalı Mehmet Kaya adına yazılı (Ağ Temelleri)")));
        // The other units' classes fold away; 12-A without unit is one of them.
        QVERIFY(p->oburDugmesi());
        QVERIFY(p->oburDugmesi()->text().startsWith(QStringLiteral("Öbür birimlerin sınıfları (")));
        // A folded class has no chip, so the lookup gives null until the fold is opened. 12-A
        // without a unit is a different class from the 12-A of the MESEM unit.
        QVERIFY(!p->sinifCipi({QString(), QStringLiteral("12-A"), {}}));
        p->oburDugmesi()->click();
        QVERIFY(p->sinifCipi({QString(), QStringLiteral("12-A"), {}}));
        p->reject();
        // Time for a late result of the rejected dialog to arrive. A QTRY check would not help
        // here, because "not changed" is already true at the start.
        QTest::qWait(50);
        QVERIFY(!d->degisti());
        // Wednesday 3 is free: choosing a branch drops the whole class; the
        // last branch deselected falls back to it.
        d->hucreDuzenle(3, 3);
        p = dersPenceresi();
        // Choosing the class opens the choice of its branches, with the whole class set first.
        p->sinifCipi(onA)->click();
        QVERIFY(p->butunCipi(onA)->isChecked());
        const MesemSinif elektrik{QStringLiteral("MESEM Merkezi"), QStringLiteral("10-A"), QStringLiteral("Elektrik")};
        // Whole class and single branch exclude each other, so the selection is replaced and does
        // not grow.
        p->dalCipi(elektrik)->click();
        QCOMPARE(p->secim().secili(), QList<MesemSinif>{elektrik});
        QVERIFY(!p->butunCipi(onA)->isChecked());
        // The class never ends up chosen with no branch: taking away the last one brings the whole
        // class back.
        p->dalCipi(elektrik)->click();
        QCOMPARE(p->secim().secili(), QList<MesemSinif>{onA});
        // A name of 60 letters must come through to the grid uncut.
        p->dersAlani()->setMetin(QString(60, QLatin1Char('x')));
        tikla(p, QStringLiteral("tamam"));
        QTRY_VERIFY(d->degisti());
        QCOMPARE(d->cizelge()->metin(3, 3).ust, QString(60, QLatin1Char('x')));
        // "Vazgeç" of the editor drops the draft.
        d->vazgecDugmesi()->click();
        // Checked without waiting: the editor's own button drops the draft at once and asks
        // nothing. The count is back at the 2 saved hours.
        QVERIFY(!d->degisti());
        QCOMPARE(d->durumSatiri(), QStringLiteral("2 ders saati"));
    }

    // A filled cell opens the dialog with its lesson and classes already set, and "kaldir" empties
    // the cell.
    void doluHucreKaldirilir()
    {
        ProgramSekmesi e;
        e.sekme->sec(e.ogretmen(QStringLiteral("k-ayse")));
        ProgramDuzenleyici *d = e.sekme->duzenleyici();
        d->hucreDuzenle(1, 3);
        DersPenceresi *p = dersPenceresi();
        QCOMPARE(p->dersAlani()->metin(), QStringLiteral("Atölye"));
        QVERIFY(p->sinifCipi(onBirA)->isChecked());
        tikla(p, QStringLiteral("kaldir"));
        QTRY_VERIFY(d->degisti());
        // Monday 3 holds two classes, yet removing it takes one hour off: 3 becomes 2.
        QCOMPARE(d->durumSatiri(), QStringLiteral("2 ders saati · kaydedilmedi"));
        QVERIFY(d->cizelge()->metin(1, 3).ust.isEmpty());
    }

    // A refused save must not cost the user the draft, and a reload afterwards must leave the
    // draft alone while bringing in the new clash.
    void sunucuReddiTaslagiKorur()
    {
        ProgramSekmesi e;
        e.sekme->sec(e.ogretmen(QStringLiteral("k-ayse")));
        ProgramDuzenleyici *d = e.sekme->duzenleyici();
        OgretmenTaslagi::Hucre h;
        h.koy(onBirA, QStringLiteral("Atölye"));
        // Puts the cell into the draft directly, without the dialog and its check for taken
        // classes.
        d->hucreAyarla(4, 2, h);
        // Meanwhile another teacher took 11-A on Thursday 2.
        e.o.sunucu.veri()["mesem"]["program"].push_back(Json::parse(
            R"({"gun": 4, "saat": 2, "birim": "MESEM Merkezi", "sinif": "11-A", "ders": "X", "ogretmen_id": "k-can"})"));
        d->kaydet();
        QTRY_COMPARE(sonBildirim(e.o.pencere.get()),
                     QStringLiteral("Perşembe 2. ders: 11-A (MESEM Merkezi) başka öğretmende (Can Yıldız)."));
        // The draft stays as it was and can be saved again; the 3 saved hours and the refused one
        // still read as 4.
        QVERIFY(d->degisti());
        QVERIFY(d->kaydetDugmesi()->isEnabled());
        QCOMPARE(d->durumSatiri(), QStringLiteral("4 ders saati · kaydedilmedi"));
        // A reload does not touch the unsaved draft; its clashes come from it.
        const int once = e.programIstegi();
        // Tells the open screens that the pool has changed, which makes the tab load the programme
        // again.
        mesem_havuz_ekrani::mesemHavuzDegisti().artir();
        QTRY_COMPARE(e.programIstegi(), once + 1);
        // The request is counted when it reaches the service, before the tab has dealt with the
        // answer, so the draft is checked a little later.
        QTest::qWait(50);
        QCOMPARE(d->durumSatiri(), QStringLiteral("4 ders saati · kaydedilmedi"));
        d->hucreDuzenle(4, 2);
        DersPenceresi *p = dersPenceresi();
        // The reload has told the editor who holds 11-A on Thursday 2, so the chip is blocked even
        // though the draft has that class in the same cell.
        QVERIFY(!p->sinifCipi(onBirA)->isEnabled());
        p->reject();
    }

    // The id becomes a segment of the save's address, where ".." would mean the level above. The
    // editor therefore refuses it before anything is sent.
    void gecersizKimlikGonderilmez()
    {
        ProgramSekmesi e([](SahteSunucu &s) {
            s.veri()["mesem"]["program"].push_back(Json::parse(
                R"({"gun": 3, "saat": 5, "birim": "MESEM Merkezi", "sinif": "12-A", "ogretmen_id": "..", "ogretmen": "Eski Hoca"})"));
        });
        e.sekme->sec(e.ogretmen(QStringLiteral("..")));
        ProgramDuzenleyici *d = e.sekme->duzenleyici();
        QCOMPARE(d->durumSatiri(), QStringLiteral("1 ders saati"));
        // The cell is emptied so that there is a change to save.
        d->hucreAyarla(3, 5, {});
        // Forgets the requests made while loading, so that an empty record afterwards proves the
        // save sent nothing.
        e.o.sunucu.kayitlariTemizle();
        d->kaydet();
        QTRY_COMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("Öğretmenin kimliği geçersiz; program kaydedilmedi."));
        QVERIFY(e.o.sunucu.kayitlar().isEmpty());
        QVERIFY(d->degisti());
    }

    // Leaving a changed week asks first, both when another teacher is chosen and when the view is
    // switched.
    void birakilabilir()
    {
        ProgramSekmesi e;
        e.sekme->sec(e.ogretmen(QStringLiteral("k-ayse")));
        e.sekme->duzenleyici()->hucreAyarla(5, 8, {});
        e.sekme->sec(e.ogretmen(QStringLiteral("k-elif")));
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Bu öğretmenin programında kaydedilmemiş değişiklik var. Kaydetmeden geçerseniz kaybolur."));
        tikla(soru, QStringLiteral("vazgec"));
        QTest::qWait(50);
        // The choice of the other teacher takes effect after the question is answered; "vazgec"
        // leaves the old teacher selected with the draft intact.
        QCOMPARE(e.sekme->seciliOgretmenId(), QStringLiteral("k-ayse"));
        QVERIFY(e.sekme->duzenleyici()->degisti());
        // true switches to the view by class. This time the question is confirmed, so the draft is
        // dropped and the view changes.
        e.sekme->gorunumSec(true);
        tikla(pencereyiBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_VERIFY(e.sekme->sinifaGore());
        QVERIFY(!e.sekme->degisti());
        QVERIFY(e.sekme->sinifDuzenleyici());
    }

    // Signing out or closing the program while the week's save is on its
    // way asks "Program kaydedilmedi". Once the save is in, the question
    // goes by itself and the way out goes on; a cell changed after the
    // press is still unsaved, and the question stays.
    void kayitBitinceAyrilmaSorusu_data()
    {
        // True when a cell is changed after the save was started, so that the save's answer does
        // not cover the whole draft.
        QTest::addColumn<bool>("sonraDegisti");
        QTest::newRow("yalnız yoldaki kayıt") << false;
        QTest::newRow("basıştan sonra değişiklik") << true;
    }
    void kayitBitinceAyrilmaSorusu()
    {
        QFETCH(bool, sonraDegisti);
        ProgramSekmesi e;
        e.sekme->sec(e.ogretmen(QStringLiteral("k-ayse")));
        ProgramDuzenleyici *d = e.sekme->duzenleyici();
        d->hucreAyarla(5, 8, {});
        // Must come before the save, so that its answer cannot slip through before the question is
        // on screen.
        e.o.sunucu.yanitlariTut();
        d->kaydet();
        QTRY_VERIFY(e.o.sunucu.tutulanYanitlar() > 0);
        if (sonraDegisti)
            d->hucreAyarla(5, 7, {});
        // Empty as long as the way out is undecided; the helper fills it once the question is
        // settled.
        std::optional<bool> birakilir;
        hepsiniSorBaslat(e.o.pencere.get(), birakilir);
        // The question can close and delete itself when the save is in; the QPointer then turns
        // null where a plain pointer would dangle.
        QPointer<QDialog> soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Program kaydedilmedi"));
        e.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!d->kaydediliyor());
        // One write in both rows: neither the question nor the later change starts a second save.
        QCOMPARE(e.o.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/program/k-ayse")).size(), 1);
        kayittanSonraSoru(soru, birakilir, sonraDegisti);
        // With no later change the draft equals what was saved; with one, that cell is still
        // unsaved.
        QCOMPARE(d->degisti(), sonraDegisti);
    }

    // A way out of the shell (another section, signing out) asks
    // "Program kaydedilmedi"; "Kaydetmeden çık" drops the draft: the week
    // shows what the service holds, and the next way out asks nothing.
    void kaydetmedenCikTaslagiBirakir()
    {
        // Dropping the draft has to restore the grid and the status line as well as clear the
        // changed flag, so all of them are compared.
        ProgramSekmesi e;
        e.sekme->sec(e.ogretmen(QStringLiteral("k-ayse")));
        ProgramDuzenleyici *d = e.sekme->duzenleyici();
        const QString once = d->durumSatiri();
        // A copy taken before the cell is emptied, to compare with after the draft has been
        // dropped.
        const mesem_program::HucreMetni doluHucre = d->cizelge()->metin(1, 1);
        d->hucreAyarla(1, 1, {});
        QVERIFY(d->cizelge()->metin(1, 1).ust.isEmpty());
        std::optional<bool> birakilir;
        hepsiniSorBaslat(e.o.pencere.get(), birakilir);
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Program kaydedilmedi"));
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(birakilir, std::optional<bool>(true));
        QVERIFY(!d->degisti());
        QVERIFY(!e.sekme->degisti());
        QCOMPARE(d->durumSatiri(), once);
        QCOMPARE(d->cizelge()->metin(1, 1).ust, doluHucre.ust);
        // With no draft left, the window has no closing question pending, and the week was never
        // written.
        QVERIFY(!KapanisSorusu::varMi(e.o.pencere.get()));
        QCOMPARE(e.o.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/program/k-ayse")).size(), 0);
    }

    // In the narrow layout the editor opens as a page of its own above the tab, and the page's
    // back button takes over the job of asking about unsaved changes.
    void darGorunumSayfasi()
    {
        ProgramSekmesi e({}, 800);
        QVERIFY(!e.sekme->genis());
        QVERIFY(!e.sekme->metinler().contains(QStringLiteral("Programını girmek için soldan bir öğretmen seçin.")));
        e.sekme->sec(e.ogretmen(QStringLiteral("k-mehmet")));
        QWidget *sayfa = e.o.ustSayfaWidget();
        // The page comes up after the teacher is chosen, so it is fetched again until it is on
        // top.
        QTRY_VERIFY((sayfa = e.o.ustSayfaWidget()));
        // Searched for inside the page, since that is where the narrow layout puts the editor.
        auto *d = sayfa->findChild<ProgramDuzenleyici *>();
        QVERIFY(d);
        // Two cells are emptied, which leaves one lesson in the week and makes the whole body
        // short enough to compare.
        d->hucreAyarla(5, 1, {});
        d->hucreAyarla(2, 1, {});
        QVERIFY(d->degisti());
        // Back asks first.
        sayfa->findChild<QToolButton *>(QStringLiteral("geri"))->click();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Program kaydedilmedi"));
        tikla(soru, QStringLiteral("vazgec"));
        QTest::qWait(50);
        // Two pages, the tab and the editor: the refused way back has removed nothing.
        QCOMPARE(e.o.yigin->sayfaSayisi(), 2);
        d->kaydet();
        QTRY_VERIFY(!d->degisti());
        // A lesson for a single branch carries its "dal" between "sinif" and "ders".
        QCOMPARE(sonGovde(e.o, QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/program/k-mehmet")).dump(),
                 std::string(R"({"dersler":[{"gun":1,"saat":1,"birim":"MESEM Merkezi","sinif":"10-A","dal":"Bilişim",)"
                             R"("ders":"Ağ Temelleri"}]})"));
        // The tab took the saved programme.
        QVERIFY(e.sekme->ogretmenSatirlari().contains(QStringLiteral("Mehmet Kaya | 1 ders saati")));
        // Nothing is unsaved now, so back leaves at once without a question.
        sayfa->findChild<QToolButton *>(QStringLiteral("geri"))->click();
        QTRY_COMPARE(e.o.yigin->sayfaSayisi(), 1);
    }

    // Follows a week in the view by class: choosing the class, opening a cell split into branches,
    // writing a lesson for the whole class, and the body of the save.
    void sinifHaftasi()
    {
        ProgramSekmesi e;
        e.sekme->gorunumSec(true);
        QTRY_VERIFY(e.sekme->sinifDuzenleyici());
        QComboBox *c = e.sekme->sinifSecimi();
        QStringList adlar;
        for (int i = 0; i < c->count(); ++i)
            adlar.append(c->itemText(i));
        // The MESEM unit's classes and the others that have entries.
        QCOMPARE(adlar, (QStringList{"12-A", "10-A (MESEM Merkezi)", "11-A (MESEM Merkezi)", "12-A (MESEM Merkezi)",
                                     "9-A (Anadolu Teknik)", "9-C (MESEM Merkezi)"}));
        // Setting the index in code does not emit activated, which QComboBox keeps for the user's
        // own choice, so the signal is sent by hand. Index 1 is 10-A.
        c->setCurrentIndex(1);
        Q_EMIT c->activated(1);
        QTRY_COMPARE(e.sekme->sinifDuzenleyici()->sinif(), onA);
        SinifProgramDuzenleyici *d = e.sekme->sinifDuzenleyici();
        QCOMPARE(d->durumSatiri(), QStringLiteral("4 ders saati"));
        // Two teachers in one cell, one for each branch, still make a single hour in the count.
        QCOMPARE(d->cizelge()->metin(1, 1).alt, QStringLiteral("Elektrik: Ayşe Demir, Bilişim: Mehmet Kaya"));
        // A cell written branch by branch opens so, with those branches.
        d->hucreDuzenle(1, 1);
        auto *p = qobject_cast<SinifDersPenceresi *>(pencereyiBekle(QStringLiteral("sinif_ders_penceresi")));
        QVERIFY(p);
        // Mode 1 is branch by branch, mode 0 the whole class at once; the dialog picks it from
        // what the cell holds.
        QCOMPARE(p->mod()->secili(), 1);
        QVERIFY(p->dalKutusu(QStringLiteral("Elektrik"))->isChecked());
        QCOMPARE(p->ogretmenAlani(QStringLiteral("Bilişim"))->metin(), QStringLiteral("Mehmet Kaya"));
        // Ayşe also teaches 11-A... on Monday 3, not here: no note.
        QVERIFY(p->birlesikNotu(QStringLiteral("Elektrik"))->isHidden());
        p->reject();
        QTest::qWait(50);
        // A whole-class lesson with a teacher who is elsewhere that hour.
        d->hucreDuzenle(1, 3);
        p = qobject_cast<SinifDersPenceresi *>(pencereyiBekle(QStringLiteral("sinif_ders_penceresi")));
        QCOMPARE(p->mod()->secili(), 0);
        // Fields are looked up by branch; a null QString asks for the row of the whole class.
        SuzulenSecim *ogretmen = p->ogretmenAlani(QString());
        // The name is typed in small letters and is still matched to the teacher. yazildi is
        // emitted by hand so that the dialog takes the text as typed.
        ogretmen->setMetin(QStringLiteral("ayşe demir"));
        Q_EMIT ogretmen->yazildi(QStringLiteral("ayşe demir"));
        // A teacher who is busy at that hour is no obstacle here: the dialog explains that the
        // lessons will be joined and lets the choice stand.
        QCOMPARE(p->birlesikNotu(QString())->text(),
                 QStringLiteral("Bu saatte 11-A, 12-A (MESEM Merkezi) dersi de var; birleşik ders olur."));
        tikla(p, QStringLiteral("tamam"));
        QCOMPARE(p->hataEtiketi()->text(), QStringLiteral("Ders adını yazın."));
        SuzulenSecim *ders = p->dersAlani(QString());
        ders->setMetin(QStringLiteral("Atölye"));
        Q_EMIT ders->yazildi(QStringLiteral("Atölye"));
        // Typing alone leaves the message.
        QVERIFY(!p->hataEtiketi()->isHidden());
        // The message stays while the name is typed; this second press runs the checks again and
        // closes the dialog.
        tikla(p, QStringLiteral("tamam"));
        QTRY_VERIFY(d->degisti());
        d->kaydet();
        QTRY_VERIFY(!d->degisti());
        QCOMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("10-A (MESEM Merkezi): program kaydedildi."));
        const Json g = sonGovde(e.o, QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/sinif-programi"));
        // The class is named once at the top of the body, so the single lessons do not repeat unit
        // and class.
        QCOMPARE(g["birim"].dump(), std::string(R"("MESEM Merkezi")"));
        QCOMPARE(g["sinif"].dump(), std::string(R"("10-A")"));
        // The typed name went out as the teacher's id. The lesson for the whole class has no
        // "dal", while the first one, written for a branch, has it.
        QCOMPARE(g["dersler"].back().dump(), std::string(R"({"gun":1,"saat":3,"ogretmen_id":"k-ayse","ders":"Atölye"})"));
        QCOMPARE(g["dersler"].front().dump(),
                 std::string(R"({"gun":1,"saat":1,"dal":"Elektrik","ogretmen_id":"k-ayse","ders":"Elektrik Devreleri"})"));
    }

    // Writes a lesson for one branch and meets the dialog's checks on the way: a branch must be
    // ticked, and a ticked branch needs a teacher from the list.
    void dalDalYazilir()
    {
        ProgramSekmesi e;
        e.sekme->gorunumSec(true);
        QTRY_VERIFY(e.sekme->sinifDuzenleyici());
        e.sekme->sinifSec(onA);
        QTRY_COMPARE(e.sekme->sinifDuzenleyici()->sinif(), onA);
        SinifProgramDuzenleyici *d = e.sekme->sinifDuzenleyici();
        d->hucreDuzenle(2, 4);
        auto *p = qobject_cast<SinifDersPenceresi *>(pencereyiBekle(QStringLiteral("sinif_ders_penceresi")));
        // Tuesday 4 is empty, so there is nothing to remove and the button is not built.
        QVERIFY(!p->findChild<QPushButton *>(QStringLiteral("kaldir")));
        p->dersAlani(QString())->setMetin(QStringLiteral("Ortak"));
        Q_EMIT p->dersAlani(QString())->yazildi(QStringLiteral("Ortak"));
        // Switching to branch by branch carries the name typed for the whole class into the branch
        // rows, so it need not be typed again.
        p->mod()->dugme(1)->click();
        QCOMPARE(p->secim().satir(QStringLiteral("Bilişim")).ders, QStringLiteral("Ortak"));
        tikla(p, QStringLiteral("tamam"));
        QCOMPARE(p->hataEtiketi()->text(), QStringLiteral("En az bir dal seçin."));
        p->dalKutusu(QStringLiteral("Bilişim"))->setChecked(true);
        QVERIFY(p->hataEtiketi()->isHidden());
        tikla(p, QStringLiteral("tamam"));
        // With several rows in the dialog, the message begins with the branch it is about.
        QCOMPARE(p->hataEtiketi()->text(), QStringLiteral("Bilişim: Listeden öğretmen seçin."));
        SuzulenSecim *o = p->ogretmenAlani(QStringLiteral("Bilişim"));
        // The signal carries a position in the list of teacher names, so that position is looked
        // up and not written as a fixed number.
        Q_EMIT o->secildi(int(p->secim().ogretmenAdlari().indexOf(QStringLiteral("Can Yıldız"))));
        QVERIFY(p->hataEtiketi()->isHidden());
        tikla(p, QStringLiteral("tamam"));
        QTRY_VERIFY(d->degisti());
        QCOMPARE(d->cizelge()->metin(2, 4).alt, QStringLiteral("Bilişim: Can Yıldız"));
        // 10-A had 4 hours; the new one makes 5.
        QCOMPARE(d->durumSatiri(), QStringLiteral("5 ders saati · kaydedilmedi"));
    }

    // A colleague saved a lesson into the same week after the editor
    // loaded it, and the tab's reload brought it in under the unsaved
    // draft. "Kaydet" asks: "Vazgeç" writes nothing and keeps the draft,
    // "Yeniden yükle" shows the colleague's week in place of the draft,
    // "Yine de kaydet" writes the draft over it.
    void meslektasinDersi_data()
    {
        QTest::addColumn<bool>("sinifaGore");
        QTest::addColumn<QString>("secim");
        // Two views with three answers each give six rows.
        for (const bool sinifaGore : {false, true}) {
            const char *gorunum = sinifaGore ? "sınıf" : "öğretmen";
            QTest::addRow("%s, vazgeç", gorunum) << sinifaGore << "vazgec";
            QTest::addRow("%s, yeniden yükle", gorunum) << sinifaGore << "yenidenYukle";
            QTest::addRow("%s, yine de kaydet", gorunum) << sinifaGore << "ustuneYaz";
        }
    }
    void meslektasinDersi()
    {
        QFETCH(bool, sinifaGore);
        QFETCH(QString, secim);
        ProgramSekmesi e;
        // Both week editors share this base class, so everything after the setup is written once
        // for the two views.
        HaftaDuzenleyici *d = nullptr;
        Json meslektasin;
        // Day and hour of the user's own unsaved lesson; onun is the colleague's. They differ on
        // purpose: the question is about the week having changed, not about two lessons in one
        // cell.
        QPair<int, int> benim;
        QPair<int, int> onun;
        if (sinifaGore) {
            e.sekme->gorunumSec(true);
            QTRY_VERIFY(e.sekme->sinifDuzenleyici());
            e.sekme->sinifSec(onA);
            QTRY_COMPARE(e.sekme->sinifDuzenleyici()->sinif(), onA);
            SinifTaslagi::Hucre h;
            h.koy(QString(), {QStringLiteral("Girişimcilik"), QStringLiteral("k-can")});
            e.sekme->sinifDuzenleyici()->hucreAyarla(3, 4, h);
            d = e.sekme->sinifDuzenleyici();
            benim = {3, 4};
            meslektasin = Json::parse(
                R"({"gun": 5, "saat": 5, "birim": "MESEM Merkezi", "sinif": "10-A", "ders": "Atölye", "ogretmen_id": "k-elif"})");
            onun = {5, 5};
        } else {
            e.sekme->sec(e.ogretmen(QStringLiteral("k-ayse")));
            OgretmenTaslagi::Hucre h;
            h.koy(onBirA, QStringLiteral("Atölye"));
            e.sekme->duzenleyici()->hucreAyarla(2, 3, h);
            d = e.sekme->duzenleyici();
            benim = {2, 3};
            meslektasin = Json::parse(R"({"gun": 4, "saat": 2, "birim": "MESEM Merkezi", "sinif": "11-A",
                "ders": "Girişimcilik", "ogretmen_id": "k-ayse"})");
            onun = {4, 2};
        }
        QVERIFY(d->degisti());
        // A reference into the service's data, so the check after the save sees what the save has
        // done to the list.
        Json &program = e.o.sunucu.veri()["mesem"]["program"];
        program.push_back(meslektasin);
        // The tab is made to load the colleague's lesson before the save. Having the newer week in
        // the tab must not make the editor believe that the user has seen it.
        const int once = e.programIstegi();
        mesem_havuz_ekrani::mesemHavuzDegisti().artir();
        QTRY_COMPARE(e.programIstegi(), once + 1);
        QTest::qWait(50);
        QVERIFY(d->degisti());
        // From here on, the requests counted belong to this save.
        e.o.sunucu.kayitlariTemizle();
        d->kaydet();
        QVERIFY(cakismayiCevapla(sinifaGore ? QStringLiteral("Bu sınıfın programı") : QStringLiteral("Bu öğretmenin programı"),
                                 secim));
        QTRY_VERIFY(!d->kaydediliyor());
        QTest::qWait(50);
        const bool yazildi = secim == QLatin1String("ustuneYaz");
        const QString yol = sinifaGore ? QStringLiteral("/v1/yonetim/mesem/sinif-programi")
                                       : QStringLiteral("/v1/yonetim/mesem/program/k-ayse");
        // The service is written to after "ustuneYaz" and not after the other two answers.
        QCOMPARE(e.o.istekler(QStringLiteral("PUT"), yol).size(), yazildi ? 1 : 0);
        // A save replaces the whole week, so writing the draft over it removes the colleague's
        // lesson.
        QCOMPARE(std::find(program.begin(), program.end(), meslektasin) != program.end(), !yazildi);
        // Giving up keeps the draft. The other two answers both end with nothing unsaved, one by
        // writing it and one by dropping it.
        const bool taslakKaldi = secim == QLatin1String("vazgec");
        QCOMPARE(d->degisti(), taslakKaldi);
        QCOMPARE(e.sekme->degisti(), taslakKaldi);
        const bool yeniden = secim == QLatin1String("yenidenYukle");
        // The user's lesson vanishes from the grid after the reload and not otherwise; the
        // colleague's appears in that case alone, as the draft keeps showing the week it started
        // from.
        QCOMPARE(d->cizelge()->metin(benim.first, benim.second).ust.isEmpty(), yeniden);
        QCOMPARE(d->cizelge()->metin(onun.first, onun.second).ust.isEmpty(), !yeniden);
        QCOMPARE(sonBildirim(e.o.pencere.get()).endsWith(QStringLiteral(": program kaydedildi.")), yazildi);
    }

    // "Staj" is added while the save's answer travels: the answer is the
    // service's week as sent, the draft keeps "Staj" unsaved, and the next
    // save writes it without asking.
    void kaydederkenEklenenKalir()
    {
        // The draft is changed between the write and its answer. Taking the answer as the new
        // draft would lose that lesson, and marking everything as saved would hide it.
        ProgramSekmesi e;
        e.sekme->sec(e.ogretmen(QStringLiteral("k-ayse")));
        ProgramDuzenleyici *d = e.sekme->duzenleyici();
        QVERIFY(d);
        OgretmenTaslagi::Hucre atolye;
        atolye.koy(onBirA, QStringLiteral("Atölye"));
        d->hucreAyarla(2, 3, atolye);
        QCOMPARE(d->durumSatiri(), QStringLiteral("4 ders saati · kaydedilmedi"));
        const QString yol = QStringLiteral("/v1/yonetim/mesem/program/k-ayse");
        e.o.sunucu.yanitlariTut();
        d->kaydet();
        // A save makes two trips: it first reads the service's state to look for a colleague's
        // change, then writes. The first answer is let through and holding is switched on again,
        // so that the write's answer is the one caught.
        QTRY_COMPARE(e.o.sunucu.bekletilenYanitlar(), 1);
        e.o.sunucu.yanitlariBirak();
        e.o.sunucu.yanitlariTut();
        QTRY_COMPARE(e.o.istekler(QStringLiteral("PUT"), yol).size(), 1);
        QTRY_COMPARE(e.o.sunucu.bekletilenYanitlar(), 1);
        // The write has reached the service but the editor has not heard back, so this lesson is
        // in the draft and not in what was sent.
        OgretmenTaslagi::Hucre staj;
        staj.koy(onBirA, QStringLiteral("Staj"));
        d->hucreAyarla(4, 5, staj);
        e.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!d->kaydediliyor());
        QCOMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("Ayşe Demir: program kaydedildi."));
        // 3 hours at the start, then "Atölye" and "Staj" make 5. The first is saved and the second
        // is not, so the line still says so.
        QCOMPARE(d->durumSatiri(), QStringLiteral("5 ders saati · kaydedilmedi"));
        QVERIFY(d->kaydetDugmesi()->isEnabled());
        QVERIFY(e.sekme->degisti());
        QCOMPARE(d->cizelge()->metin(4, 5).ust, QStringLiteral("Staj"));
        // The first body has 5 entries for its 4 hours, because Monday 3 counts for two classes,
        // and "Staj" is not among them.
        QCOMPARE(sonGovde(e.o, QStringLiteral("PUT"), yol)["dersler"].size(), size_t(5));
        // The editor now compares with the week it has just written, so its own first save does
        // not look like a colleague's change.
        d->kaydet();
        QTRY_VERIFY(!d->kaydediliyor());
        QVERIFY(!acikPencere(QStringLiteral("ortak_cakisma")));
        QVERIFY(!d->degisti());
        QCOMPARE(d->durumSatiri(), QStringLiteral("5 ders saati"));
        QCOMPARE(sonGovde(e.o, QStringLiteral("PUT"), yol)["dersler"].size(), size_t(6));
    }

    // Monday is switched off while the settings' save answer travels: the
    // dialog stays open with that choice unsaved, the tab takes what was
    // saved, and the next save writes the choice without asking.
    void ayarKaydederkenDegisen()
    {
        // The same race for the settings dialog, which normally closes after a save and here has
        // to stay for the later choice.
        ProgramSekmesi e;
        e.sekme->ayarlar();
        // The dialog may close and be deleted on its own after a save; the QPointer lets the later
        // check fail cleanly in that case.
        QPointer<ProgramAyarlariPenceresi> p =
            qobject_cast<ProgramAyarlariPenceresi *>(pencereyiBekle(QStringLiteral("program_ayarlari")));
        QVERIFY(p);
        QVERIFY(p->kaydedilmediEtiketi()->isHidden());
        // Friday off.
        p->gunCipleri()[4]->click();
        // The answers are held twice, as for a week: first the one to the read before the write,
        // then the write's own.
        e.o.sunucu.yanitlariTut();
        p->kaydet();
        QTRY_COMPARE(e.o.sunucu.bekletilenYanitlar(), 1);
        e.o.sunucu.yanitlariBirak();
        e.o.sunucu.yanitlariTut();
        QTRY_COMPARE(e.o.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/ayarlar")).size(), 1);
        QTRY_COMPARE(e.o.sunucu.bekletilenYanitlar(), 1);
        // Monday is switched off after the write went out with Monday still in it.
        p->gunCipleri()[0]->click();
        e.o.sunucu.yanitlariBirak();
        QTRY_COMPARE(e.o.sunucu.bekletilenYanitlar(), 0);
        QTest::qWait(50);
        QVERIFY(p && p->isVisible());
        QVERIFY(!p->gunCipleri()[0]->secili());
        QVERIFY(!p->kaydedilmediEtiketi()->isHidden());
        QVERIFY(p->kaydetDugmesi()->isEnabled());
        // The first save took Friday out alone, and the tab's summary shows that saved state, not
        // the dialog's later choice.
        QCOMPARE(e.o.sunucu.veri()["mesem"]["gunler"].dump(), std::string("[1,2,3,4]"));
        QVERIFY(e.sekme->ozetSatiri().startsWith(QStringLiteral("MESEM günleri: Pazartesi, Salı, Çarşamba, Perşembe ·")));
        // Nothing is changed during this save, so the dialog closes and the service ends with both
        // days gone.
        p->kaydet();
        QTRY_VERIFY(!acikPencere(QStringLiteral("program_ayarlari")));
        QVERIFY(!acikPencere(QStringLiteral("ortak_cakisma")));
        QCOMPARE(e.o.sunucu.veri()["mesem"]["gunler"].dump(), std::string("[2,3,4]"));
    }

    // The days panel alike: a day dropped while the save's answer travels
    // stays dropped, unsaved.
    void gunlerKaydederkenDegisen()
    {
        MesemOrtami o;
        auto *panel = o.ac(new MesemGunleriAyari);
        // The saved days are missing until the load is done, and the panel's chips depend on them.
        QTRY_VERIFY(panel->kayitliGunler());
        panel->gunCipleri()[4]->click();
        o.sunucu.yanitlariTut();
        panel->kaydet();
        QTRY_COMPARE(o.sunucu.bekletilenYanitlar(), 1);
        o.sunucu.yanitlariBirak();
        o.sunucu.yanitlariTut();
        QTRY_COMPARE(o.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/gunler")).size(), 1);
        QTRY_COMPARE(o.sunucu.bekletilenYanitlar(), 1);
        panel->gunCipleri()[0]->click();
        o.sunucu.yanitlariBirak();
        // The saved days and the chosen days are kept apart: the answer moves the first to 1 to 4,
        // while the choice stays 2 to 4.
        QTRY_COMPARE(*panel->kayitliGunler(), (QSet<int>{1, 2, 3, 4}));
        QCOMPARE(panel->seciliGunler(), (QSet<int>{2, 3, 4}));
        QVERIFY(panel->kaydetDugmesi()->isEnabled());
    }

    // A colleague set the lunch break to 5 after the tab loaded the
    // programme with 4; the settings saved here ask first.
    void ayarlardaMeslektasDegisikligi_data()
    {
        // ogle is the lunch break the service must hold in the end: the colleague's 5, or the
        // user's 4 when it is written over.
        QTest::addColumn<QString>("secim");
        QTest::addColumn<int>("ogle");
        QTest::newRow("vazgeç") << "vazgec" << 5;
        QTest::newRow("yeniden yükle") << "yenidenYukle" << 5;
        QTest::newRow("yine de kaydet") << "ustuneYaz" << 4;
    }
    void ayarlardaMeslektasDegisikligi()
    {
        QFETCH(QString, secim);
        ProgramSekmesi e;
        // Changed after the tab has loaded and without telling it, so the dialog opens with the
        // old 4 and the save itself has to notice the difference.
        e.o.sunucu.veri()["mesem"]["ogle_arasi"] = 5;
        e.sekme->ayarlar();
        auto *p = qobject_cast<ProgramAyarlariPenceresi *>(pencereyiBekle(QStringLiteral("program_ayarlari")));
        QVERIFY(p);
        // Friday off.
        p->gunCipleri()[4]->click();
        p->kaydet();
        QFETCH(int, ogle);
        QVERIFY(cakismayiCevapla(QStringLiteral("Program ayarları"), secim));
        // The user touched just the days, yet "ustuneYaz" brings back 4, because a save sends the
        // days, the hours and the break together.
        QTRY_COMPARE(e.o.sunucu.veri()["mesem"]["ogle_arasi"].get<int>(), ogle);
        if (secim == QLatin1String("ustuneYaz")) {
            QTRY_VERIFY(!acikPencere(QStringLiteral("program_ayarlari")));
            QCOMPARE(e.o.sunucu.veri()["mesem"]["gunler"].dump(), std::string("[1,2,3,4]"));
            return;
        }
        QVERIFY(p->isVisible());
        // The difference was found before any write, so an answer that does not overwrite leaves
        // the service alone.
        QVERIFY(e.o.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/ayarlar")).isEmpty());
        QTRY_VERIFY(p->kaydetDugmesi()->isEnabled());
        if (secim == QLatin1String("vazgec")) {
            // Giving up leaves the dialog as the user had it: Friday off and the break still at
            // the old value.
            QVERIFY(!p->gunCipleri()[4]->secili());
            QCOMPARE(p->ogleSecimi()->currentText(), QStringLiteral("4. dersten sonra"));
        } else {
            // The service's settings in place of the choices, on the tab too.
            QTRY_VERIFY(p->gunCipleri()[4]->secili());
            QCOMPARE(p->ogleSecimi()->currentText(), QStringLiteral("5. dersten sonra"));
            QTRY_VERIFY(e.sekme->ozetSatiri().endsWith(QStringLiteral("Öğle arası: 5. dersten sonra")));
        }
        p->reject();
    }

    // A colleague added Saturday after the days panel loaded.
    void gunlerPanelindeMeslektasDegisikligi_data()
    {
        // sunucuda is the list of days the service must hold in the end; the last two columns say
        // whether Saturday and Friday must be chosen on the panel.
        QTest::addColumn<QString>("secim");
        QTest::addColumn<QString>("sunucuda");
        QTest::addColumn<bool>("cumartesi");
        QTest::addColumn<bool>("cuma");
        QTest::newRow("vazgeç") << "vazgec" << "[1,2,3,4,5,6]" << false << false;
        QTest::newRow("yeniden yükle") << "yenidenYukle" << "[1,2,3,4,5,6]" << true << true;
        QTest::newRow("yine de kaydet") << "ustuneYaz" << "[1,2,3,4]" << false << false;
    }
    void gunlerPanelindeMeslektasDegisikligi()
    {
        QFETCH(QString, secim);
        QFETCH(QString, sunucuda);
        MesemOrtami o;
        auto *panel = o.ac(new MesemGunleriAyari);
        QTRY_VERIFY(panel->kayitliGunler());
        // The panel has loaded without Saturday; the save compares that with the service's days
        // and asks.
        o.sunucu.veri()["mesem"]["gunler"] = Json::parse("[1, 2, 3, 4, 5, 6]");
        panel->gunCipleri()[4]->click();
        panel->kaydet();
        QFETCH(bool, cumartesi);
        QFETCH(bool, cuma);
        QVERIFY(cakismayiCevapla(QStringLiteral("MESEM günleri"), secim));
        // The write or the reload the answer starts takes its time on a
        // loaded machine.
        QTRY_COMPARE(QString::fromStdString(o.sunucu.veri()["mesem"]["gunler"].dump()), sunucuda);
        QTRY_COMPARE(panel->seciliGunler().contains(6), cumartesi);
        QTRY_COMPARE(panel->seciliGunler().contains(5), cuma);
        // Unsaved choices keep the button; the service's days or the saved
        // ones do not.
        QTRY_COMPARE(panel->kaydetDugmesi()->isEnabled(), secim == QLatin1String("vazgec"));
    }

    // The filter looks inside the names, not just at their start: "İŞ" finds "İş Güvenliği" and
    // also the middle of "Girişimcilik". The capital İ must be folded to i for this.
    void suzulenSecimIcerir()
    {
        SuzulenSecim s({QStringLiteral("Meslek Dersleri"), QStringLiteral("İş Güvenliği"), QStringLiteral("Girişimcilik")}, 60);
        s.lineEdit()->setText(QStringLiteral("İŞ"));
        // setText does not emit textEdited, which the filter listens to, so it is sent by hand.
        Q_EMIT s.lineEdit()->textEdited(QStringLiteral("İŞ"));
        QCOMPARE(s.suzulen(), (QStringList{"İş Güvenliği", "Girişimcilik"}));
        QCOMPARE(s.lineEdit()->maxLength(), 60);
    }

    void ayarlarPenceresi()
    {
        ProgramSekmesi e;
        e.sekme->ayarlar();
        auto *p = qobject_cast<ProgramAyarlariPenceresi *>(pencereyiBekle(QStringLiteral("program_ayarlari")));
        QVERIFY(p);
        // The latest hour used is 6.
        auto *saatler = qobject_cast<QStandardItemModel *>(p->saatSecimi()->model());
        // Row n stands for n + 1 hours. Row 4 would cut the day to 5 although lesson 6 is in use,
        // so it is disabled and says why; row 5 is the shortest day allowed.
        QVERIFY(!saatler->item(4)->isEnabled());
        QCOMPARE(saatler->item(4)->text(), QStringLiteral("5 (programda 6. derste ders var)"));
        QVERIFY(saatler->item(5)->isEnabled());
        QCOMPARE(p->ogleSecimi()->currentText(), QStringLiteral("4. dersten sonra"));
        // No day: no save.
        for (SelectPill *c : p->gunCipleri()) {
            if (c->secili())
                c->click();
        }
        QVERIFY(!p->gunUyarisi()->isHidden());
        QVERIFY(!p->kaydetDugmesi()->isEnabled());
        // Friday is pressed before Monday, yet the body has [1,5]: the days are sent in order, not
        // as they were clicked.
        p->gunCipleri()[4]->click();
        p->gunCipleri()[0]->click();
        QVERIFY(p->kaydetDugmesi()->isEnabled());
        // Row 5 is 6 hours, the lowest the programme permits. As before, activated has to be
        // emitted by hand after the index is set in code.
        p->saatSecimi()->setCurrentIndex(5);
        Q_EMIT p->saatSecimi()->activated(5);
        p->ogleSecimi()->setCurrentIndex(3);
        Q_EMIT p->ogleSecimi()->activated(3);
        p->kaydet();
        QTRY_COMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("Program ayarları kaydedildi."));
        QCOMPARE(sonGovde(e.o, QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/ayarlar")).dump(),
                 std::string(R"({"gunler":[1,5],"saat_sayisi":6,"ogle_arasi":3})"));
        // The tab behind the dialog shows the saved settings without being opened anew.
        QCOMPARE(e.sekme->ozetSatiri(),
                 QStringLiteral("MESEM günleri: Pazartesi, Cuma · Günlük ders saati: 6 · Öğle arası: 3. dersten sonra"));
    }

    // The service answers the write with an error: its message appears in the dialog, which stays
    // open with its button usable, and no notification is shown.
    void ayarlarReddedilirse()
    {
        ProgramSekmesi e([](SahteSunucu &s) {
            hataVer(s, QStringLiteral("PUT /v1/yonetim/mesem/ayarlar"), QStringLiteral("Ayarlar kaydedilemedi."), 400);
        });
        e.sekme->ayarlar();
        auto *p = qobject_cast<ProgramAyarlariPenceresi *>(pencereyiBekle(QStringLiteral("program_ayarlari")));
        // No setting is changed first; the save is sent all the same.
        p->kaydet();
        QTRY_COMPARE(p->hataEtiketi()->text(), QStringLiteral("Ayarlar kaydedilemedi."));
        QVERIFY(p->isVisible());
        QVERIFY(p->kaydetDugmesi()->isEnabled());
        QVERIFY(sonBildirim(e.o.pencere.get()).isEmpty());
        p->reject();
    }

    // Covers the button that follows the choice, the body of the save, and an answer that carries
    // no days.
    void gunlerPaneli()
    {
        MesemOrtami o;
        auto *panel = o.ac(new MesemGunleriAyari);
        QTRY_VERIFY(panel->kayitliGunler());
        QVERIFY(!panel->kaydetDugmesi()->isEnabled());
        panel->gunCipleri()[5]->click();
        QVERIFY(panel->kaydetDugmesi()->isEnabled());
        // The chips made again show, laid out, before control returns.
        for (SelectPill *c : panel->gunCipleri())
            QVERIFY(c->isVisible() && panel->rect().contains(QRect(c->mapTo(panel, QPoint()), c->size())));
        // Choosing Saturday and dropping it again disables the button: the panel compares with the
        // saved days and does not merely remember that something was pressed.
        panel->gunCipleri()[5]->click();
        QVERIFY(!panel->kaydetDugmesi()->isEnabled());
        panel->gunCipleri()[4]->click();
        // Friday is off and Saturday on, which gives [1,2,3,4,6] in the body.
        panel->gunCipleri()[5]->click();
        panel->kaydet();
        QTRY_COMPARE(sonBildirim(o.pencere.get()), QStringLiteral("MESEM günleri kaydedildi."));
        QCOMPARE(sonGovde(o, QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/gunler")).dump(),
                 std::string(R"({"gunler":[1,2,3,4,6]})"));
        QVERIFY(!panel->kaydetDugmesi()->isEnabled());
        // An answer without days leaves none chosen.
        o.sunucu.oncele("PUT", "/v1/yonetim/mesem/gunler",
                        [](const SahteSunucu::Istek &, SahteSunucu &) { return SahteSunucu::Yanit::json({{"tamam", true}}); });
        // Sunday is chosen just to have something to save; the prepared answer then says the save
        // went well but names no days.
        panel->gunCipleri()[6]->click();
        panel->kaydet();
        QTRY_VERIFY(panel->seciliGunler().isEmpty());
        QVERIFY(panel->metinler().contains(QStringLiteral("En az bir gün seçin.")));
        QVERIFY(!panel->kaydetDugmesi()->isEnabled());
    }

    // When the load fails, the panel shows the service's message and nothing else. There is no
    // save button then, so kaydetDugmesi() gives null.
    void gunlerPaneliYuklenemez()
    {
        MesemOrtami o([](SahteSunucu &s) {
            hataVer(s, QStringLiteral("GET /v1/mesem/program"), QStringLiteral("Sunucu bakımda."));
        });
        auto *panel = o.ac(new MesemGunleriAyari);
        QTRY_VERIFY(panel->hata());
        QCOMPARE(panel->metinler(), QStringList{"Sunucu bakımda."});
        QVERIFY(!panel->kaydetDugmesi());
    }

    // The grid turns from a table into a folded list by width; the two rows stand on either side
    // of that border, 624 and 623 pixels.
    void haftaCizelgesi_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("tablo");
        QTest::newRow("sınırda") << 624 << true;
        QTest::newRow("bir eksik") << 623 << false;
    }
    void haftaCizelgesi()
    {
        QFETCH(int, genislik);
        QFETCH(bool, tablo);
        // Collects day and hour of the cells pressed. Declared before the grid, whose callback
        // refers to it, so that it outlives the grid.
        QList<std::pair<int, int>> dokunulan;
        MesemHaftaCizelgesi c(false, [&](int g, int s) { dokunulan.append({g, s}); });
        c.resize(genislik, 400);
        c.show();
        const MesemProgrami p = MesemProgrami::json(Json::parse(R"({"program": [
            {"gun": 1, "saat": 8, "sinif": "9-A", "ogretmen_id": "a", "ogretmen": "Ali", "ders": "Atölye"},
            {"gun": 6, "saat": 9, "sinif": "9-A", "ogretmen_id": "a", "ogretmen": "Ali", "ders": "X"}]})"));
        // Six hours are asked for, but the lesson in hour 8 on Monday stretches the grid to 8 rows
        // so that it stays visible. The one in hour 9 is on Saturday, a day not shown, and adds no
        // row.
        c.ayarla({1, 2, 3, 4, 5}, p.program, 6);
        QTRY_COMPARE(c.tabloMu(), tablo);
        QCOMPARE(c.satirSayisi(), 8);
        if (!c.tabloMu()) {
            // In the list a day's cells exist while the day is open, so Monday has to be opened
            // before its cell can be found.
            QVERIFY(!c.hucre(1, 8));
            c.setAcik(1, true);
        }
        auto *h = qobject_cast<QAbstractButton *>(c.hucre(1, 8));
        QVERIFY(h);
        h->click();
        QCOMPARE(dokunulan, (QList<std::pair<int, int>>{{1, 8}}));
        QCOMPARE(c.metin(1, 8).alt, QStringLiteral("Ali"));
        // Without lessons and without hours there is no grid to draw, and one sentence takes its
        // place.
        c.ayarla({1, 2, 3, 4, 5}, {}, 0);
        QCOMPARE(mesem_ortak::metinler(c.layout()), QStringList{"Programda ders yok."});
    }
};

// The class is declared in a .cpp, so the moc output for its Q_OBJECT has to be included here,
// after the class.
KAVROLA_TEST(TstMesemProgram)
#include "tst_mesem_program.moc"
