/*
 * Drives the lesson data view as a user would: a row action or a named button opens a dialog, the
 * test fills, confirms or cancels it, and then compares the document, the number of change reports
 * and the message shown. The fixture struct owns the document, the window and the counter, and
 * each test builds its own, so no edit leaks into the next. Dialogs answer through the event loop,
 * so expected changes are polled for, while checks that nothing happened come after a short wait.
 * Row numbers and ids such as "s2" or "a5" rest on the sample school, so a change there shifts
 * many expectations.
 */
#include "bilesenler/cip_akisi.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/metin_formu.h"
#include "bilesenler/uygunluk_penceresi.h"
#include "cizelge_fiksturu.h"
#include "ekranlar/ders_programi/atama_penceresi.h"
#include "ekranlar/ders_programi/ders_verileri.h"
#include "ekranlar/ders_programi/ders_verileri_pencereleri.h"
#include "ekranlar/ders_programi/veri_listesi.h"
#include "ekranlar/ders_programi/zil_saatleri_sayfasi.h"
#include "sinirdaki_okul.h"
#include "test_kaydi.h"
#include "yardimci_cizelge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The data view over its own document in a window, counting the change reports.
struct Veriler
{
    // Declared before the window, so it is destroyed after it: members go in reverse order, and
    // the view works on this very document.
    ProgramBelgesi belge;
    int degisiklik = 0;
    QWidget pencere;
    DersVerileri *gorunum;

    // The defaults overlap the sample school on purpose of the counts below: of three accounts two
    // are still offered as teachers, and of three classes two can still be added as sections.
    explicit Veriler(ProgramBelgesi b = cizelgeOkulu(),
                     QList<Hesap> hesaplar = {{"k1", "Ayşe Yılmaz"}, {"k4", "Ali Can"}, {"k5", "Zeynep Kaya"}},
                     QStringList siniflar = {"9-A", "10-A", "10-B"})
        : belge(std::move(b))
    {
        // The callback keeps "this", so a Veriler must stay at the address where it was built.
        gorunum = new DersVerileri(belge, hesaplar, siniflar, [this] { ++degisiklik; }, {}, &pencere);
        pencere.resize(1200, 800);
        gorunum->resize(1200, 800);
        pencere.show();
        // Row actions are clicked at positions in the list's viewport, which need a shown and laid
        // out window.
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    }
    ~Veriler()
    {
        // A dialog a test leaves open is rejected first, so whatever waits for its answer ends
        // while the document and the view still exist.
        for (QDialog *d : pencere.findChildren<QDialog *>())
            d->reject();
        // Objects given to deleteLater() normally wait for the event loop. Sending the deferred
        // deletes here, for all receivers, removes them before the members are destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString bildirim() const { return EkranOrtami::sonBildirim(gorunum); }
    void tikla(const QString &dugme) const { gorunum->dugme(dugme)->click(); }
    VeriListesi *liste() const { return gorunum->liste(); }
    int satirSayisi() const { return liste()->model()->rowCount(); }
    // The row counts in the list as shown, after search and sorting, not in the stored order that
    // deger() uses on the document.
    QString baslik(int satir) const { return liste()->veriModeli()->satir(satir)->baslik; }
    QString alt(int satir) const { return liste()->veriModeli()->satir(satir)->alt; }
    // Presses the row's action button on screen.
    void eylem(int satir, SatirEylemi e) const
    {
        // The action buttons are reached by position in the viewport, not as child widgets, so the
        // click also tests that the shown place and the action agree.
        QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, liste()->eylemYeri(satir, e).center());
    }
    template<typename T>
    T *pencereBekle(const QString &ad = {}) const
    {
        T *p = nullptr;
        // Polls until the dialog is open and gives null after the default timeout of qWaitFor. The
        // lambda stores each find in p, so the pointer returned is the one the successful poll
        // saw.
        return QTest::qWaitFor([&] { return (p = acikPencere<T>(gorunum, ad)) != nullptr; }) ? p : nullptr;
    }
    MetinFormu *form() const { return pencereBekle<MetinFormu>(); }
    void vazgec(QDialog *d) const { d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click(); }
};

void sec(QComboBox *kutu, int i)
{
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // signal is sent by hand. It matters most when the index stays the same: choosing 0 in a box
    // already at 0 is told by this signal alone.
    kutu->setCurrentIndex(i);
    Q_EMIT kutu->activated(i);
}

} // namespace

class TstDersVerileri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The view opens on the assignments, row 5 of the section list. Later tests rely on this and
    // click assignment rows without choosing a section first.
    void atamalardaAcilir()
    {
        Veriler v;
        QCOMPARE(v.gorunum->secili(), VeriBolumu::atamalar);
        QCOMPARE(v.gorunum->bolumListesi()->currentRow(), 5);
        QCOMPARE(v.gorunum->bolumListesi()->item(0)->text(), QStringLiteral("Zil saatleri"));
        QCOMPARE(v.gorunum->baslikMetni(), QStringLiteral("Ders atamaları (6)"));
        QVERIFY(v.gorunum->aramaAlani()->text().isEmpty());
        QCOMPARE(v.satirSayisi(), 6);
        QCOMPARE(v.gorunum->suzgecOzeti(), QStringLiteral("6 atama, 15 saat"));
        QCOMPARE(v.gorunum->suzgecSecici()->count(), 4);
        QVERIFY(v.gorunum->dugme(QStringLiteral("atama_ekle")));
    }

    void aramaBolumDegisinceBosalir()
    {
        Veriler v;
        v.gorunum->bolumListesi()->setCurrentRow(1);
        QCOMPARE(v.gorunum->secili(), VeriBolumu::dersler);
        QCOMPARE(v.gorunum->baslikMetni(), QStringLiteral("Dersler (5)"));
        // The capitals match "Beden Eğitimi" only if letter case is folded the Turkish way, with İ
        // meeting i and Ğ meeting ğ.
        v.gorunum->aramaAlani()->setText(QStringLiteral("EĞİTİM"));
        QCOMPARE(v.satirSayisi(), 1);
        QCOMPARE(v.baslik(0), QStringLiteral("Beden Eğitimi"));
        v.gorunum->bolumListesi()->setCurrentRow(2);
        // The field and the search in force are checked apart, and then the row count: a leftover
        // "EĞİTİM" would hide both sections.
        QVERIFY(v.gorunum->aramaAlani()->text().isEmpty());
        QVERIFY(v.gorunum->arama().isEmpty());
        QCOMPARE(v.satirSayisi(), 2);
        QCOMPARE(v.gorunum->baslikMetni(), QStringLiteral("Şubeler (2)"));
        // "Öğrenci listesinden ekle" is there only with classes to offer.
        QVERIFY(v.gorunum->dugme(QStringLiteral("siniflardan_ekle")));
        Veriler sinifsiz(cizelgeOkulu(), {}, {});
        sinifsiz.gorunum->sec(VeriBolumu::subeler);
        QVERIFY(!sinifsiz.gorunum->dugme(QStringLiteral("siniflardan_ekle")));
    }

    void dersEklenirVazgecilenDegismez()
    {
        Veriler v;
        v.gorunum->sec(VeriBolumu::dersler);
        // The copy is taken before the form opens, so the comparison after cancelling covers the
        // whole document and not just the lessons.
        const ProgramBelgesi once = v.belge;
        v.tikla(QStringLiteral("ders_ekle"));
        MetinFormu *f = v.form();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Ders ekle"));
        // A blank name keeps the form open.
        f->kontroller()[0]->setText(QStringLiteral("   "));
        f->tamam();
        QVERIFY(f->isVisible());
        v.vazgec(f);
        // The form leaves through the event loop after the press, hence the polling. The counter
        // is compared once it is gone.
        QTRY_VERIFY(!acikPencere<MetinFormu>(v.gorunum));
        QCOMPARE(v.belge, once);
        QCOMPARE(v.degisiklik, 0);

        v.tikla(QStringLiteral("ders_ekle"));
        // 80 letters that take 160 bytes in UTF-8, so a length limit counted in bytes would cut
        // the name. The short name beside it looks like markup and must be stored and shown as
        // typed.
        const QString uzun(80, QChar(u'ş'));
        QVERIFY(metinFormunuDoldur(v.gorunum, {uzun, QStringLiteral("<b>K</b>")}));
        QTRY_COMPARE(v.degisiklik, 1);
        // deger(5) is the sixth lesson in stored order, while alt(5) below is the sixth row in
        // name order. Both are the new lesson because a name of "ş" letters sorts after the five
        // others.
        const Ders &yeni = v.belge.okul.dersler.deger(5);
        QCOMPARE(yeni.ad, uzun);
        QCOMPARE(yeni.kisa, QStringLiteral("<b>K</b>"));
        QCOMPARE(v.gorunum->baslikMetni(), QStringLiteral("Dersler (6)"));
        QCOMPARE(v.alt(5), QStringLiteral("Kısa ad: <b>K</b> · 0 ders ataması"));
    }

    void silmeyiOnaylatir()
    {
        Veriler v;
        v.gorunum->sec(VeriBolumu::dersler);
        // Sorted by name, "Nöbet" is the fourth.
        QCOMPARE(v.baslik(3), QStringLiteral("Nöbet"));
        v.eylem(3, SatirEylemi::sil);
        QDialog *soru = v.pencereBekle<QDialog>(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("\"Nöbet\" silinsin mi?"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Bu dersin 1 ataması ve çizelgedeki kartları da silinir."));
        // The first round answers no and must leave everything, the second answers yes. Both start
        // from the same row, which also shows that the refusal did not move the list.
        QVERIFY(soruyuYanitla(v.gorunum, false));
        // Gives the event loop time to carry on after the answer. Without the wait a deletion that
        // comes late would slip past the two checks below.
        QTest::qWait(20);
        QVERIFY(v.belge.okul.dersler.contains("d4"));
        QCOMPARE(v.degisiklik, 0);
        v.eylem(3, SatirEylemi::sil);
        QVERIFY(soruyuYanitla(v.gorunum, true));
        QTRY_COMPARE(v.degisiklik, 1);
        QVERIFY(!v.belge.okul.dersler.contains("d4"));
        // Deleting the lesson takes its assignment a5 and that assignment's cards along, as the
        // question announced; 6 placements of other assignments stay.
        QVERIFY(!v.belge.okul.atamalar.contains("a5"));
        QCOMPARE(v.belge.yerlesimler.size(), 6);
    }

    // Rows 3, 4 and 5 of the unfiltered list are a4, a5 and a6. Between them they cover a group
    // with two teachers, a duty without a section and a whole section, each worded differently in
    // the question.
    void atamaSilinirkenKaydiAdlandirir_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("atama");
        QTest::addColumn<QString>("metin");
        // Two assignments of "Atölye", and a duty.
        QTest::newRow("grup, iki öğretmen") << 3 << "a4"
                                            << "Atölye (9 B Grup 2 · Mehmet Öztürk, İpek Şahin) ve çizelgedeki kartları silinir.";
        QTest::newRow("sınıfsız görev") << 4 << "a5" << "Nöbet (sınıfsız görev · Ayşe Yılmaz) ve çizelgedeki kartları silinir.";
        QTest::newRow("bütün sınıf") << 5 << "a6" << "Atölye (9 B · Mehmet Öztürk) ve çizelgedeki kartları silinir.";
    }

    // The question names the assignment it deletes by its lesson, its
    // sections and its teachers: the same lesson is given to many.
    void atamaSilinirkenKaydiAdlandirir()
    {
        QFETCH(int, satir);
        QFETCH(QString, atama);
        QFETCH(QString, metin);
        Veriler v;
        v.eylem(satir, SatirEylemi::sil);
        QDialog *soru = v.pencereBekle<QDialog>(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Ders ataması silinsin mi?"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(), metin);
        QVERIFY(soruyuYanitla(v.gorunum, true));
        QTRY_COMPARE(v.degisiklik, 1);
        // The id proves that the record named in the question is the one deleted, which the text
        // alone could not show for two assignments of the same lesson.
        QVERIFY(!v.belge.okul.atamalar.contains(atama));
    }

    // The buttons that add in bulk are expected to give the same message as the ones that add a
    // single record, so both ways in are held to one limit.
    void sinirdaEklemeReddedilir_data()
    {
        QTest::addColumn<VeriBolumu>("bolum");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("ders") << VeriBolumu::dersler << "ders_ekle" << "Bir programda en çok 2000 ders olabilir.";
        QTest::newRow("şube") << VeriBolumu::subeler << "sube_ekle" << "Bir programda en çok 300 şube olabilir.";
        QTest::newRow("öğrenci listesinden")
            << VeriBolumu::subeler << "siniflardan_ekle" << "Bir programda en çok 300 şube olabilir.";
        QTest::newRow("öğretmen") << VeriBolumu::ogretmenler << "ogretmen_ekle" << "Bir programda en çok 500 öğretmen olabilir.";
        QTest::newRow("hesaplardan")
            << VeriBolumu::ogretmenler << "hesaplardan_ekle" << "Bir programda en çok 500 öğretmen olabilir.";
        QTest::newRow("bina") << VeriBolumu::derslikler << "bina_ekle" << "Bir programda en çok 100 bina olabilir.";
        QTest::newRow("derslik") << VeriBolumu::derslikler << "derslik_ekle" << "Bir programda en çok 1000 derslik olabilir.";
        QTest::newRow("atama") << VeriBolumu::atamalar << "atama_ekle" << "Bir programda en çok 6000 ders ataması olabilir.";
    }

    void sinirdaEklemeReddedilir()
    {
        QFETCH(VeriBolumu, bolum);
        QFETCH(QString, dugme);
        QFETCH(QString, mesaj);
        // The school is already full in every list tested. One account and one class are handed in
        // as well, so the bulk buttons have something to offer and the limit is what stops them.
        Veriler v(ProgramBelgesi::fromJson(sinirdakiOkulJson()), {{"k-yeni", "Yeni Hesap"}}, {"12-Z"});
        const ProgramBelgesi once = v.belge;
        v.gorunum->sec(bolum);
        v.tikla(dugme);
        QTRY_COMPARE(v.bildirim(), mesaj);
        // A dialog would open through the event loop, so its absence means something only after a
        // short wait.
        QTest::qWait(20);
        QVERIFY(!acikPencere(v.gorunum));
        QCOMPARE(v.degisiklik, 0);
        QCOMPARE(v.belge, once);
    }

    void subeninKaybolanBagiKalir()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // "9-Z" is not among the classes given to the view, as when a class has left the student
        // list while the section still names it.
        b.okul.subeler.bul("s2")->sinifAdi = QStringLiteral("9-Z");
        Veriler v(b);
        v.gorunum->sec(VeriBolumu::subeler);
        v.eylem(1, SatirEylemi::duzenle);
        MetinFormu *f = v.form();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Şubeyi düzenle"));
        QComboBox *sinif = f->findChild<QComboBox *>(QStringLiteral("sinif"));
        QCOMPARE(sinif->currentText(), QStringLiteral("— Bağlı değil —"));
        // The first class offered is "10-A": "9-A" already belongs to the other section, and the
        // lost "9-Z" is not offered either.
        QCOMPARE(sinif->itemText(1), QStringLiteral("10-A"));
        // Confirmed untouched, the form changes nothing.
        f->tamam();
        QTRY_VERIFY(!acikPencere<MetinFormu>(v.gorunum));
        QTest::qWait(20);
        QCOMPARE(v.degisiklik, 0);
        // The box showed "not linked", yet the stored name survives, because a box the user did
        // not touch is not written back.
        QCOMPARE(v.belge.okul.subeler.bul("s2")->sinifAdi, std::optional<QString>("9-Z"));
        // A choice replaces it.
        v.eylem(1, SatirEylemi::duzenle);
        f = v.form();
        // The box already stands at 0, so the index does not change. The activated signal sent by
        // sec() is what turns this into a choice, and the link is cleared.
        sec(f->findChild<QComboBox *>(QStringLiteral("sinif")), 0);
        f->tamam();
        QTRY_COMPARE(v.degisiklik, 1);
        QCOMPARE(v.belge.okul.subeler.bul("s2")->sinifAdi, std::nullopt);
    }

    void gruplarPenceresiAcikKalir()
    {
        Veriler v;
        v.gorunum->sec(VeriBolumu::subeler);
        v.eylem(0, SatirEylemi::gruplar);
        auto *p = v.pencereBekle<GruplarPenceresi>();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("9-A: gruplar"));
        QVERIFY(p->bosMetni()->isVisible());
        // The comma parts the names: one entry makes one division with the two groups Metal and
        // Mobilya.
        p->alan()->setText(QStringLiteral("Metal, Mobilya"));
        p->ekleDugmesi()->click();
        // Compared without polling: the dialog adds the groups and reports the change within the
        // click itself.
        QCOMPARE(v.degisiklik, 1);
        QVERIFY(p->alan()->text().isEmpty());
        QCOMPARE(p->cipler()->satirlar().size(), 1);
        QCOMPARE(p->cipler()->satirlar()[0].baslik, QStringLiteral("1. bölüm:"));
        QVERIFY(!p->bosMetni()->isVisible());
        QCOMPARE(v.alt(0), QStringLiteral("Öğrenci listesi: 9-A · Metal · Mobilya · 8 saat ders · 1 kapalı saat"));
        // One name is not a division: nothing changes and the text stays.
        p->alan()->setText(QStringLiteral("Tek"));
        p->ekleDugmesi()->click();
        QCOMPARE(v.degisiklik, 1);
        QCOMPARE(p->alan()->text(), QStringLiteral("Tek"));
        // A group no lesson uses goes without a question; the dialog stays.
        const QString metal = p->cipler()->satirlar()[0].cipler[0].id;
        // A press on a chip asks for its removal. The place comes from cipYeri(), as the chips are
        // parts of one widget.
        QTest::mouseClick(p->cipler(), Qt::LeftButton, {}, p->cipler()->cipYeri(metal).center());
        QCOMPARE(v.degisiklik, 2);
        QVERIFY(!v.belge.okul.gruplar.contains(metal));
        QVERIFY(p->isVisible());
        p->reject();

        // Grup 1 of 9 B teaches Beden Eğitimi: asked first.
        v.eylem(1, SatirEylemi::gruplar);
        p = v.pencereBekle<GruplarPenceresi>();
        QTest::mouseClick(p->cipler(), Qt::LeftButton, {}, p->cipler()->cipYeri("g3").center());
        QDialog *soru = v.pencereBekle<QDialog>(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Bu grubun 1 dersi var; yalnız bu gruba verilen dersler kartlarıyla silinir."));
        soru->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        // The count runs on through the test: 1 for the division, 2 for removing Metal, 3 for
        // removing g3 with its lesson.
        QTRY_COMPARE(v.degisiklik, 3);
        QVERIFY(!v.belge.okul.atamalar.contains("a3"));
        // The other group of the division stays, and the dialog behind the question has redrawn
        // its chips.
        QCOMPARE(p->cipler()->satirlar()[0].cipler.size(), 1);
    }

    void ogrenciListesindenEklenir()
    {
        Veriler v;
        v.gorunum->sec(VeriBolumu::subeler);
        v.tikla(QStringLiteral("siniflardan_ekle"));
        // Three classes are on offer and "9-A" is already a section, so two are added and the rows
        // go from 2 to 4. The whole batch is one change report, and the second press finds nothing
        // left to add.
        QCOMPARE(v.bildirim(), QStringLiteral("2 şube eklendi."));
        QCOMPARE(v.degisiklik, 1);
        QCOMPARE(v.satirSayisi(), 4);
        v.tikla(QStringLiteral("siniflardan_ekle"));
        QCOMPARE(v.bildirim(), QStringLiteral("Öğrenci listesindeki bütün sınıflar zaten var."));
        QCOMPARE(v.degisiklik, 1);
    }

    // An account's 80-character name is cut in the drop-down; the entry and
    // the chosen field tell it whole, as plain text.
    void ogretmenFormuUzunHesapAdi()
    {
        const QString uzun = QStringLiteral("<b>Ayşegül</b> Nurcan Çağlayan Şükriye Gülizar Karaosmanoğlu Büyükçekmeceli Öz");
        ProgramBelgesi b = cizelgeOkulu();
        // Links the first teacher to the long account, so the form opens with that name already
        // chosen. In the box it is entry 1, after the entry for no account.
        b.okul.ogretmenler.bul("t1")->kullaniciId = QStringLiteral("k9");
        Veriler v(b, {{"k9", uzun}});
        v.gorunum->sec(VeriBolumu::ogretmenler);
        v.eylem(0, SatirEylemi::duzenle);
        MetinFormu *f = v.form();
        QVERIFY(f);
        QComboBox *hesap = f->findChild<QComboBox *>(QStringLiteral("hesap"));
        QCOMPARE(hesap->currentText(), uzun);
        // Qt shows a tooltip that looks like HTML as rich text, so the name with its "<b>" must go
        // through ipucu() to be read as typed.
        QCOMPARE(hesap->toolTip(), duz_metin::ipucu(uzun));
        QCOMPARE(hesap->itemData(1, Qt::ToolTipRole).toString(), duz_metin::ipucu(uzun));
        // The drop-downs keep their own height: the text in them is not cut.
        QTRY_VERIFY(f->isVisible());
        for (QComboBox *kutu : f->findChildren<QComboBox *>())
            QVERIFY2(kutu->height() >= kutu->sizeHint().height(),
                     qPrintable(QStringLiteral("%1 < %2").arg(kutu->height()).arg(kutu->sizeHint().height())));
        v.vazgec(f);
    }

    void ogretmenFormuSaklananDegerleriKorur()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // The form offers no limit or 1 to 5 days, six entries in all, so a stored 6 has no entry
        // and the box falls back to "Gün sınırı yok". The account id set next is likewise unknown
        // to the view.
        b.okul.ogretmenler.bul("t1")->enCokGun = 6;
        b.okul.ogretmenler.bul("t1")->kullaniciId = QStringLiteral("k-gitti");
        Veriler v(b);
        v.gorunum->sec(VeriBolumu::ogretmenler);
        // 17 is the length of the expected beginning; the rest of the line does not matter here.
        QCOMPARE(v.alt(0).left(17), QStringLiteral("Hesap: bulunamadı"));
        v.eylem(0, SatirEylemi::duzenle);
        MetinFormu *f = v.form();
        QVERIFY(f);
        QComboBox *hesap = f->findChild<QComboBox *>(QStringLiteral("hesap"));
        QComboBox *gun = f->findChild<QComboBox *>(QStringLiteral("gun_siniri"));
        QCOMPARE(hesap->currentText(), QStringLiteral("— Hesap yok —"));
        QCOMPARE(hesap->itemText(1), QStringLiteral("Ali Can"));
        QCOMPARE(gun->currentText(), QStringLiteral("Gün sınırı yok"));
        QCOMPARE(gun->count(), 6);
        QCOMPARE(gun->itemText(5), QStringLiteral("En çok 5 gün"));
        // An emptied short name gives the initials it had: nothing changed.
        f->kontroller()[1]->clear();
        f->tamam();
        QTRY_VERIFY(!acikPencere<MetinFormu>(v.gorunum));
        QTest::qWait(20);
        QCOMPARE(v.degisiklik, 0);
        const Ogretmen &t1 = *v.belge.okul.ogretmenler.bul("t1");
        // Both values without an entry outlive a confirmation, since neither box was touched. The
        // short name was emptied, but the initials of Ayşe Yılmaz give "AY" again, so the form
        // reports no change.
        QCOMPARE(t1.enCokGun, std::optional<qint64>(6));
        QCOMPARE(t1.kullaniciId, std::optional<QString>("k-gitti"));
        QCOMPARE(t1.kisa, QStringLiteral("AY"));
        // Picking replaces both.
        v.eylem(0, SatirEylemi::duzenle);
        f = v.form();
        // Entry 1 is "Ali Can", and what is stored is the account's id, "k4". Entry 0 of the other
        // box is a real choice this time and removes the limit of 6.
        sec(f->findChild<QComboBox *>(QStringLiteral("hesap")), 1);
        sec(f->findChild<QComboBox *>(QStringLiteral("gun_siniri")), 0);
        f->tamam();
        QTRY_COMPARE(v.degisiklik, 1);
        QCOMPARE(v.belge.okul.ogretmenler.bul("t1")->enCokGun, std::nullopt);
        QCOMPARE(v.belge.okul.ogretmenler.bul("t1")->kullaniciId, std::optional<QString>("k4"));
    }

    void ogretmenUygunlugu()
    {
        Veriler v;
        v.gorunum->sec(VeriBolumu::ogretmenler);
        v.eylem(1, SatirEylemi::uygunluk);
        auto *p = v.pencereBekle<UygunlukPenceresi>();
        QVERIFY(p);
        // Opened from a teacher's row, the dialog is about that teacher alone and has no selector.
        QVERIFY(!p->secici());
        // Each click moves the cell on to its next state, and two clicks leave it at duty only.
        // The clicks stay inside the dialog: accept() brings one change report, not two.
        p->hucreDugmesi(Hucre{1, 2})->click();
        p->hucreDugmesi(Hucre{1, 2})->click();
        p->accept();
        QTRY_COMPARE(v.degisiklik, 1);
        QCOMPARE(v.belge.okul.ogretmenler.bul("t2")->yalnizGorev, (HucreKumesi{{1, 2}}));
        QVERIFY(v.alt(1).contains(QStringLiteral("1 saat yalnız görev")));
    }

    void hesaplardanEklenir()
    {
        // The second account writes the name in the other order from the teacher Mehmet Öztürk and
        // still counts as present, so there is nobody left to offer.
        Veriler hepsiVar(cizelgeOkulu(), {{"k1", "Ayşe Yılmaz"}, {"k3", "Öztürk Mehmet"}});
        hepsiVar.gorunum->sec(VeriBolumu::ogretmenler);
        hepsiVar.tikla(QStringLiteral("hesaplardan_ekle"));
        QCOMPARE(hepsiVar.bildirim(), QStringLiteral("Bütün hesaplar zaten öğretmen listesinde."));
        QTest::qWait(20);
        QVERIFY(!acikPencere(hepsiVar.gorunum));

        Veriler v;
        v.gorunum->sec(VeriBolumu::ogretmenler);
        v.tikla(QStringLiteral("hesaplardan_ekle"));
        auto *p = v.pencereBekle<HesapSecimPenceresi>();
        QVERIFY(p);
        // Of the three accounts the one of Ayşe Yılmaz is already in use. The two others start
        // checked, as the number on the button tells.
        QCOMPARE(p->liste()->count(), 2);
        QCOMPARE(p->ekleDugmesi()->text(), QStringLiteral("2 öğretmen ekle"));
        for (int i = 0; i < 2; ++i)
            p->liste()->item(i)->setCheckState(Qt::Unchecked);
        QCOMPARE(p->ekleDugmesi()->text(), QStringLiteral("0 öğretmen ekle"));
        // With no account checked the press adds nobody and reports no change.
        p->ekleDugmesi()->click();
        QTest::qWait(20);
        QCOMPARE(v.degisiklik, 0);
        QCOMPARE(v.belge.okul.ogretmenler.size(), 3);

        v.tikla(QStringLiteral("hesaplardan_ekle"));
        p = v.pencereBekle<HesapSecimPenceresi>();
        // Unchecking the first of the two leaves Zeynep Kaya. She becomes the fourth teacher,
        // deger(3), with the short name "ZK" made from her initials.
        p->liste()->item(0)->setCheckState(Qt::Unchecked);
        p->ekleDugmesi()->click();
        QTRY_COMPARE(v.degisiklik, 1);
        QCOMPARE(v.belge.okul.ogretmenler.deger(3).ad, QStringLiteral("Zeynep Kaya"));
        QCOMPARE(v.belge.okul.ogretmenler.deger(3).kisa, QStringLiteral("ZK"));
    }

    void binalarVeDerslikler()
    {
        Veriler v;
        v.gorunum->sec(VeriBolumu::derslikler);
        CipAkisi *binalar = v.gorunum->binaCipleri();
        QVERIFY(binalar->isVisible());
        // The number in the chip counts the rooms of the building.
        QCOMPARE(binalar->satirlar()[0].cipler[0].metin, QStringLiteral("Ana Bina (2)"));
        v.eylem(1, SatirEylemi::duzenle);
        MetinFormu *f = v.form();
        QCOMPARE(f->windowTitle(), QStringLiteral("Dersliği düzenle"));
        QCOMPARE(f->findChild<QComboBox *>(QStringLiteral("bina"))->currentText(), QStringLiteral("Ana Bina"));
        v.vazgec(f);
        QTRY_VERIFY(!acikPencere<MetinFormu>(v.gorunum));

        QTest::mouseClick(binalar, Qt::LeftButton, {}, binalar->cipYeri("b1").center());
        QDialog *soru = v.pencereBekle<QDialog>(QStringLiteral("ortak_soru"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("\"Ana Bina\" binası silinsin mi?"));
        QVERIFY(soruyuYanitla(v.gorunum, true));
        QTRY_COMPARE(v.degisiklik, 1);
        // Deleting a building keeps its rooms: all four remain and r1 just loses its link. With
        // the last building gone the row of chips is hidden too.
        QCOMPARE(v.belge.okul.derslikler.size(), 4);
        QCOMPARE(v.belge.okul.derslikler.bul("r1")->bina, std::nullopt);
        QVERIFY(!binalar->isVisible());
        QCOMPARE(v.alt(1), QStringLiteral("9-A şubesinin dersliği · 2 derste seçenek"));
        // Without buildings the room form has no building choice.
        v.tikla(QStringLiteral("derslik_ekle"));
        f = v.form();
        // The building box is the one drop-down of this form, so looking for a drop-down of any
        // name is enough.
        QVERIFY(!f->findChild<QComboBox *>());
        v.vazgec(f);
    }

    void subeSuzgeciyleYeniAtama()
    {
        Veriler v;
        // Entry 3 of the filter is section s2. Its 4 assignments make 9 of the 15 hours in the
        // school.
        sec(v.gorunum->suzgecSecici(), 3);
        QCOMPARE(v.gorunum->subeSuzgeci(), std::optional<QString>("s2"));
        QCOMPARE(v.satirSayisi(), 4);
        QCOMPARE(v.gorunum->suzgecOzeti(), QStringLiteral("4 atama, 9 saat"));
        // Lower case "ipek" has to find "İpek Şahin", again by Turkish letter case. The search
        // narrows the section filter rather than replacing it, and the summary counts what is
        // left.
        QTest::keyClicks(v.gorunum->aramaAlani(), QStringLiteral("ipek"));
        QCOMPARE(v.gorunum->suzgecOzeti(), QStringLiteral("2 atama, 4 saat"));

        v.tikla(QStringLiteral("atama_ekle"));
        auto *p = v.pencereBekle<AtamaPenceresi>();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Ders ataması ekle"));
        // The new assignment starts with the group g2 chosen, taken from the section the list is
        // filtered by.
        QCOMPARE(p->secim().gruplar, QSet<QString>{"g2"});
        QCOMPARE(p->ozetEtiketi()->text(), QStringLiteral("Seçili: 1 grup, 0 öğretmen"));
        // A bad distribution keeps the dialog open with its error line.
        sec(p->dersSecici(), 0);
        // In an unbroken run of digits each digit is one card, so "102" would hold a card of 0
        // hours. Cards of 10 and 2 hours are written "10+2".
        p->dagilimAlani()->setText(QStringLiteral("102"));
        p->tamam();
        QVERIFY(p->isVisible());
        QCOMPARE(p->hataEtiketi()->text(), QStringLiteral("Dağılımı yazın: \"221\" (2+2+1), \"8\" ya da \"10+2\"."));
        // A space parts the cards as well: "2 1" is stored as one card of 2 hours and one of 1.
        p->dagilimAlani()->setText(QStringLiteral("2 1"));
        CipAkisi *ogretmenler = p->ogretmenCipleri();
        QTest::mouseClick(ogretmenler, Qt::LeftButton, {}, ogretmenler->cipYeri("t3").center());
        QCOMPARE(p->ozetEtiketi()->text(), QStringLiteral("Seçili: 1 grup, 1 öğretmen"));
        p->programDisiKutusu()->setChecked(true);
        p->tamam();
        QTRY_COMPARE(v.degisiklik, 1);
        const Atama &yeni = v.belge.okul.atamalar.deger(6);
        QCOMPARE(yeni.ders, QStringLiteral("d5"));
        QCOMPARE(yeni.gruplar, QStringList{"g2"});
        QCOMPARE(yeni.ogretmenler, QStringList{"t3"});
        QCOMPARE(yeni.kartlar, (QList<qint64>{2, 1}));
        QVERIFY(yeni.programDisi);
        // The list keeps its section filter after the addition, so several lessons can be entered
        // for one section in a row.
        QCOMPARE(v.gorunum->subeSuzgeci(), std::optional<QString>("s2"));
    }

    void atamaDuzenlenirYerlesenKartlarKalir()
    {
        Veriler v;
        v.eylem(0, SatirEylemi::duzenle);
        auto *p = v.pencereBekle<AtamaPenceresi>();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Ders atamasını düzenle"));
        // The three cards of 2, 2 and 1 hours are written back in the short form the user can
        // type.
        QCOMPARE(p->dagilimAlani()->text(), QStringLiteral("221"));
        QCOMPARE(p->dersSecici()->currentText(), QStringLiteral("Matematik (MAT)"));
        // Cancelled, or confirmed as it opened: nothing changes.
        v.vazgec(p);
        QTRY_VERIFY(!acikPencere<AtamaPenceresi>(v.gorunum));
        v.eylem(0, SatirEylemi::duzenle);
        p = v.pencereBekle<AtamaPenceresi>();
        p->tamam();
        QTRY_VERIFY(!acikPencere<AtamaPenceresi>(v.gorunum));
        QTest::qWait(20);
        QCOMPARE(v.degisiklik, 0);
        v.eylem(0, SatirEylemi::duzenle);
        p = v.pencereBekle<AtamaPenceresi>();
        // The total stays 5 hours but the cards become 2 and 3. A placed card of 2 hours still has
        // its match and keeps its place; the new card of 3 waits, hence "2 saati yerleşti".
        p->dagilimAlani()->setText(QStringLiteral("2+3"));
        p->tamam();
        QTRY_COMPARE(v.degisiklik, 1);
        qsizetype a1 = 0;
        // as_const picks the const iterators, so the loop cannot detach a shared Qt list. The
        // comparison adds 1 for each card of a1.
        for (const Yerlesim &y : std::as_const(v.belge.yerlesimler))
            a1 += y.atama == QLatin1String("a1");
        QCOMPARE(a1, 1);
        QCOMPARE(v.alt(0), QStringLiteral("Ayşe Yılmaz · 23 (5 saat, 2 saati yerleşti) · Derslik 101"));
    }

    void derssizAtamaAcilmaz()
    {
        ProgramBelgesi b;
        // Times are minutes from midnight: lesson 1 runs from 510 to 550, 08:30 to 09:10. The
        // school has this bell set and no lessons.
        b.okul.zil.koy("okul", ZilTakimi("okul", "Okul", {{1, 510, 550}}));
        Veriler v(b);
        v.tikla(QStringLiteral("atama_ekle"));
        QCOMPARE(v.bildirim(), QStringLiteral("Önce \"Dersler\" bölümünden ders ekleyin."));
        QTest::qWait(20);
        QVERIFY(!acikPencere(v.gorunum));
    }

    // A row number of -1 means the form is opened by the named button; otherwise the edit action
    // of that row opens it and the button name is empty. The last column is true for the forms
    // with one text field.
    void enterTekAlanliFormuOnaylar_data()
    {
        QTest::addColumn<int>("bolum");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<int>("satir");
        QTest::addColumn<bool>("onaylar");
        const auto satir = [](const char *ad, VeriBolumu b, const char *dugme, int satirNo, bool onaylar) {
            QTest::newRow(ad) << int(b) << QString::fromLatin1(dugme) << satirNo << onaylar;
        };
        satir("Ders ekle", VeriBolumu::dersler, "ders_ekle", -1, false);
        satir("Dersi düzenle", VeriBolumu::dersler, "", 0, false);
        satir("Öğretmen ekle", VeriBolumu::ogretmenler, "ogretmen_ekle", -1, false);
        satir("Öğretmeni düzenle", VeriBolumu::ogretmenler, "", 0, false);
        satir("Şube ekle", VeriBolumu::subeler, "sube_ekle", -1, true);
        satir("Şubeyi düzenle", VeriBolumu::subeler, "", 0, true);
        satir("Derslik ekle", VeriBolumu::derslikler, "derslik_ekle", -1, true);
        satir("Bina ekle", VeriBolumu::derslikler, "bina_ekle", -1, true);
    }

    // Every form of the mode follows one rule: Enter confirms a form of one
    // field, with its drop-downs or without; in a form of two fields it does
    // nothing in either, so a name is never stored half typed.
    void enterTekAlanliFormuOnaylar()
    {
        QFETCH(int, bolum);
        QFETCH(QString, dugme);
        QFETCH(int, satir);
        QFETCH(bool, onaylar);
        Veriler v;
        v.gorunum->sec(VeriBolumu(bolum));
        if (satir < 0)
            v.tikla(dugme);
        else
            v.eylem(satir, SatirEylemi::duzenle);
        MetinFormu *f = v.form();
        QVERIFY(f);
        // Every field gets a text that is filled in and differs from the stored one, so a
        // confirmation would surely change the document. Otherwise a count of 0 could also mean
        // that there was nothing to save.
        for (QLineEdit *alan : f->kontroller()) {
            if (alan->text().isEmpty())
                alan->setText(QStringLiteral("Yeni ad"));
            else
                alan->setText(alan->text() + QStringLiteral(" 2"));
        }
        // In a form of two fields Enter is tried in both. In a form of one field the first press
        // confirms and the loop stops, since the form and its fields may be gone by then.
        for (QLineEdit *alan : f->kontroller()) {
            QTest::keyClick(alan, Qt::Key_Return);
            if (onaylar)
                break;
        }
        if (onaylar) {
            QTRY_COMPARE(v.degisiklik, 1);
            QVERIFY(!acikPencere<MetinFormu>(v.gorunum));
        } else {
            QTest::qWait(20);
            QCOMPARE(acikPencere<MetinFormu>(v.gorunum), f);
            QCOMPARE(v.degisiklik, 0);
            v.vazgec(f);
        }
    }

    void zilSaatleri()
    {
        Veriler v;
        v.gorunum->sec(VeriBolumu::zil);
        ZilSaatleri *z = v.gorunum->zilSaatleri();
        QVERIFY(z);
        QCOMPARE(z->baslangic(0)->text(), QStringLiteral("08:30"));
        // isHidden() asks about the button's own state, whatever its parents do.
        QVERIFY(!z->dugme(QStringLiteral("son_dersi_kaldir"))->isHidden());
        const ProgramBelgesi once = v.belge;
        // A start of 09:05 breaks the order with lesson 1, so the whole table is refused and
        // nothing is stored, not even the valid rows.
        z->baslangic(1)->setText(QStringLiteral("09:05"));
        // The error takes the room kept for it: "Uygula" stays under the pointer.
        const auto uygulaYeri = [z] {
            // Carries out a pending layout at once. Without it the button would be measured at its
            // old place, and the comparison would pass even if the error line pushed it down.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QPushButton *d = z->dugme(QStringLiteral("uygula"));
            return QRect(d->mapTo(z, QPoint()), d->size());
        };
        const QRect yer = uygulaYeri();
        z->dugme(QStringLiteral("uygula"))->click();
        QCOMPARE(z->hataMetni(), QStringLiteral("2. ders: saatleri SS:DD biçiminde ve sırayla yazın (başlangıç bitişten, ders "
                                                "öncekinden önce olamaz)."));
        QCOMPARE(uygulaYeri(), yer);
        QCOMPARE(v.belge, once);
        QCOMPARE(v.degisiklik, 0);
        // The time is also taken with a dot and a single hour digit: "9.10" is stored as 9 * 60 +
        // 10 = 550.
        z->baslangic(1)->setText(QStringLiteral("9.10"));
        z->dugme(QStringLiteral("son_dersi_kaldir"))->click();
        z->dugme(QStringLiteral("uygula"))->click();
        // Removing the last lesson waits for "Uygula" like the typed times do: both reach the
        // document together, as one change.
        QCOMPARE(v.degisiklik, 1);
        QCOMPARE(v.bildirim(), QStringLiteral("Ders saatleri güncellendi."));
        const ZilTakimi &zil = *v.belge.okul.zil.ilk();
        QCOMPARE(zil.saatler.size(), 7);
        QCOMPARE(zil.saatler.bul(2)->baslangic, 550);
        // The typed rows stay through the editor's later redraws.
        z->baslangic(0)->setText(QStringLiteral("08:00"));
        v.gorunum->yenile();
        // The refresh must keep the same widget. A newly built one would show the stored 08:30 and
        // lose what was typed but not yet applied.
        QCOMPARE(v.gorunum->zilSaatleri(), z);
        QCOMPARE(z->baslangic(0)->text(), QStringLiteral("08:00"));
    }
};

// A class with Q_OBJECT inside a .cpp needs its moc output included below it, or its slots would
// have no meta-object code to run them by.
KAVROLA_TEST(TstDersVerileri)
#include "tst_ders_verileri.moc"
