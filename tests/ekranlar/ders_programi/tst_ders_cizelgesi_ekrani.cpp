/*
 * Drives the timetable editor the way a user does, by clicks, shortcuts and dialogs, against a
 * fake server held in the test. A test opens an Editor, waits for the timetable to load, acts on
 * the screen, and then reads the result from the editor's state, its widgets and the requests the
 * server recorded. Writing straight into the server's JSON plays a colleague who saved meanwhile;
 * the version number decides whether a quiet refresh takes that over and whether a save is
 * accepted. Answers and dialogs arrive through the event loop, so checks on them wait with the
 * QTRY macros, and short fixed waits prove that something did not happen.
 */
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ders_cizelgesi.h"
#include "bilesenler/klavye_donusu.h"
#include "bilesenler/kutular.h"
#include "bilesenler/metin_formu.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uygunluk_penceresi.h"
#include "cekirdek/ders_programi/program_olusturucu.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/ders_programi/atama_penceresi.h"
#include "ekranlar/ders_programi/ayrinti_kutusu.h"
#include "ekranlar/ders_programi/bekleyen_paneli.h"
#include "ekranlar/ders_programi/cizelge_alani.h"
#include "ekranlar/ders_programi/ders_cizelgesi_ekrani.h"
#include "ekranlar/ders_programi/ders_cizelgesi_pencereleri.h"
#include "ekranlar/ders_programi/ders_verileri.h"
#include "ekranlar/ders_programi/ders_verileri_pencereleri.h"
#include "ekranlar/ders_programi/program_olustur_penceresi.h"
#include "ekranlar/ders_programi/veri_listesi.h"
#include "ekranlar/ders_programi/zil_saatleri_sayfasi.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_cizelge.h"

#include <QAction>
#include <QGuiApplication>
#include <QPointer>
#include <QSlider>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace std::chrono_literals;

namespace {

// The timetable most tests open. It starts at version 3 with seven placements, and many expected
// numbers below count from there.
const QString kGuz = QStringLiteral("p-guz");
using Editor = AcikEditor;

// The bell times among the loaded timetable's data.
ZilSaatleri *zilSayfasiniAc(Editor &e)
{
    // The QTRY macros return without a value, so a helper with a result waits by hand and gives
    // null on a timeout. Callers check for it.
    if (!QTest::qWaitFor([&e] { return e.yuklendi(); }, 5000))
        return nullptr;
    // Mode 1 is the data view and mode 0 the grid. The view exists only after this switch, so its
    // pointer is fetched afterwards.
    e.ekran->kipSec(1);
    DersVerileri *v = e.ekran->dersVerileri();
    v->sec(VeriBolumu::zil);
    return v->zilSaatleri();
}

// A colleague saved the first lesson's start at `dakika` minutes of the day,
// as the version `surum`.
void meslektasIlkZiliKaydetti(Editor &e, int dakika, int surum)
{
    // This edits the server's stored copy in place, without a request. The editor learns of it
    // only when it next reads.
    SahteSunucu::Json &program = e.c.program(kGuz);
    // A row is number, start, end; the end stays at 550, which is 09:10.
    program["surumler"].back()["belge"]["zil"][0]["saatler"][0] = {1, dakika, 550};
    // The version has to rise as well, because a quiet refresh ignores a document whose number it
    // already shows.
    program["surum"] = surum;
}

} // namespace

class TstDersCizelgesiEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void acilir()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        QCOMPARE(e.ekran->baslikMetni(), QStringLiteral("2024-2025 Güz Dönemi"));
        QCOMPARE(e.ekran->dugme(QStringLiteral("surum"))->text(), QStringLiteral("3. sürüm"));
        // A freshly loaded document has nothing to save and nothing to undo.
        QVERIFY(!e.ekran->dugme(QStringLiteral("kaydet"))->isEnabled());
        QVERIFY(!e.ekran->dugme(QStringLiteral("geri_al"))->isEnabled());
        // isHidden asks about the button itself, so the check doesn't depend on whether its window
        // is on screen.
        QVERIFY(e.ekran->dugme(QStringLiteral("adaylar"))->isHidden());
        QVERIFY(e.ekran->cizelgeAlani()->kuralDugmesi()->text().endsWith(QStringLiteral("kural ihlali")));
        // 13 hours are due and 11 are placed; the missing two are the two one-hour cards that the
        // panel's summary counts below.
        QCOMPARE(e.ekran->cizelgeAlani()->olculer().value(0), QStringLiteral("11/13 saat"));
        QCOMPARE(e.cizelge()->girdi().satirlar.size(), 2);
        QVERIFY(e.ekran->cizelgeAlani()->genisPanelGorunur());
        QCOMPARE(e.ekran->cizelgeAlani()->genisPanel()->ozet()->text(), QStringLiteral("2 kart, 2 saat"));
    }

    void okunamayanBelgeOkuyucununMesajiyla()
    {
        // The server has no timetable under this id, so the load itself fails, while the second
        // editor gets a document it can't read.
        Editor e(QStringLiteral("yok"));
        QTRY_COMPARE(e.ekran->yuklemeHatasiMetni(), QStringLiteral("Ders programı bulunamadı."));
        // isVisibleTo asks whether the button would show if the screen did, so the answer holds
        // even when the window isn't shown.
        QVERIFY(!e.ekran->dugme(QStringLiteral("olustur"))->isVisibleTo(e.ekran));

        Editor ikinci;
        // The format number is changed before the first answer is read, so the editor's very first
        // load meets it.
        ikinci.c.program(kGuz)["surumler"].back()["belge"]["bicim"] = 2;
        QTRY_COMPARE(ikinci.ekran->yuklemeHatasiMetni(), QStringLiteral("Program biçimi tanınmadı (2). Programı güncelleyin."));
        // Once the server holds a readable version, a quiet refresh shows it.
        ikinci.c.program(kGuz)["surumler"].back()["belge"]["bicim"] = 1;
        // The repaired document also gets a higher version number than the one served before.
        ikinci.c.program(kGuz)["surum"] = 4;
        ikinci.ekran->tazele();
        QTRY_VERIFY(ikinci.yuklendi());
    }

    // The box shows the whole text however many lines it wraps into; F5
    // tries again at once.
    void ilkYuklemeHatasiTamGorunur()
    {
        CizelgeOrtami c;
        // The connection has to be down before the screen exists, which is why this test builds
        // its surroundings by hand rather than through Editor.
        c.o.sunucu.veri()["baglanti_yok"] = true;
        auto *ekran = new DersCizelgesiEkrani(kGuz, {}, {});
        c.yigin->sayfaAc(ekran);
        QTRY_COMPARE(ekran->yuklemeHatasiMetni(),
                     QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin."));
        auto *metin = ekran->govde()->findChild<BilgiKutusu *>()->findChild<QLabel *>(QStringLiteral("metin"));
        QTRY_VERIFY(metin->isVisible());
        // Makes sure the text really wraps at this width; on a single line the height check below
        // would prove nothing.
        QVERIFY(metin->heightForWidth(metin->width()) > metin->fontMetrics().height());
        // Laid out by the event loop once shown: a busy machine takes a turn
        // more to give the wrapped text its height.
        QTRY_VERIFY2(metin->height() >= metin->heightForWidth(metin->width()),
                     qPrintable(QStringLiteral("%1 < %2").arg(metin->height()).arg(metin->heightForWidth(metin->width()))));
        // With the connection back, the refresh request alone must bring the document in, without
        // opening the screen again.
        c.o.sunucu.veri()["baglanti_yok"] = false;
        Tazeleme::iste();
        QTRY_VERIFY(ekran->durum().belge.has_value());
    }

    // A name too long for the title is cut with an ellipsis and given whole
    // in the tooltip; the unsaved mark after it always shows.
    void uzunAdliBaslikIsaretiniKorur()
    {
        Editor e;
        // A fixed width, so that the long name can't fit whatever size the window would take by
        // itself.
        e.c.yigin->resize(1360, 860);
        QTRY_VERIFY(e.yuklendi());
        // The name goes straight into the state, which redraws nothing by itself. Taking a card
        // off next makes the document unsaved, and the title must then show both the new name and
        // the mark.
        e.ekran->durum().ad = QStringLiteral("2024-2025 Eğitim Öğretim Yılı Güz Dönemi Haftalık Ders Programı, "
                                             "Müdür Yardımcısı Onayında Bekleyen Taslak Sürüm");
        e.ekran->kaldir(0);
        auto *ad = e.ekran->findChild<ortak::KisalanEtiket *>(QStringLiteral("baslik"));
        auto *isaret = e.ekran->findChild<QLabel *>(QStringLiteral("isaret"));
        QVERIFY(ad && isaret);
        QTRY_VERIFY(isaret->isVisible());
        QCOMPARE(isaret->text(), QStringLiteral(" •"));
        // The label's text stays whole; kisaldi tells whether what is drawn had to be cut.
        QCOMPARE(ad->text(), e.ekran->durum().ad);
        QTRY_VERIFY(ad->kisaldi());
        // The mark's rectangle in the screen's coordinates, to prove that it isn't pushed past the
        // edge.
        const QRect yer(isaret->mapTo(e.ekran, QPoint(0, 0)), isaret->size());
        QVERIFY(e.ekran->rect().contains(yer));
        // Being inside the screen isn't enough: the layout could still have squeezed the mark
        // below the width it needs.
        QVERIFY(isaret->width() >= isaret->sizeHint().width());
    }

    void kartYerlestirilirVeGeriAlinir()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        BekleyenListesi *liste = e.ekran->cizelgeAlani()->genisPanel()->liste();
        QCOMPARE(liste->gruplar().value(0).baslik, QStringLiteral("9-A"));
        // Group 0, card 0 of the waiting list is the one-hour mathematics card of 9-A.
        QTest::mouseClick(liste, Qt::LeftButton, {}, liste->kartYeri(0, 0).center());
        QVERIFY(e.ekran->durum().tutulan);
        QVERIFY(e.ekran->cizelgeAlani()->ipucuMetni().startsWith(QStringLiteral("Elinizde: Matematik (9-A), 1 saat.")));
        // A refused cell says why and keeps the card in hand.
        e.tikla(QStringLiteral("s1"), Hucre{0, 1});
        QTRY_VERIFY(e.bildirim().contains(QStringLiteral("Ayşe Yılmaz")));
        QVERIFY(e.ekran->durum().tutulan);
        // Day 3, period 4 is Thursday's fourth lesson. It takes the card, so the placements go
        // from seven to eight.
        e.tikla(QStringLiteral("s1"), Hucre{3, 4});
        QVERIFY(!e.ekran->durum().tutulan);
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 8);
        QCOMPARE(e.ekran->baslikMetni(), QStringLiteral("2024-2025 Güz Dönemi •"));
        QVERIFY(e.ekran->cizelgeAlani()->ayrintiKutusu());
        // Undo takes the placement back, from eight to seven, and only then is there something to
        // redo.
        QTest::keyClick(e.ekran, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 7);
        QVERIFY(e.ekran->dugme(QStringLiteral("yinele"))->isEnabled());
        QTest::keyClick(e.ekran, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 8);
        // Esc puts a card in hand back.
        e.ekran->al(QStringLiteral("a2"), 1);
        QTest::keyClick(e.ekran, Qt::Key_Escape);
        QVERIFY(!e.ekran->durum().tutulan);
    }

    void kartAlininceCizelgeKimildamaz_data()
    {
        // The row's way of taking a card: from the panel, from the grid with nothing waiting, or
        // under a very long name.
        QTest::addColumn<QString>("nasil");
        QTest::newRow("panelden") << QStringLiteral("panel");
        QTest::newRow("Taşı ile, bekleyen kart yokken") << QStringLiteral("tasi");
        QTest::newRow("uzun ders adı") << QStringLiteral("uzun");
    }

    // Taking a card and putting it back leave the grid and its cells where
    // they were, whatever the hint line then says: the cell clicked next is
    // where the user saw it.
    void kartAlininceCizelgeKimildamaz()
    {
        QFETCH(QString, nasil);
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // The size is fixed before the first measurement, so a change of position can come only
        // from the card.
        e.c.yigin->resize(1360, 860);
        // A reference into the editor's state: edits through it reach the document at once, but
        // the screen learns of them only through veriDegisti.
        ProgramBelgesi &b = *e.ekran->durum().belge;
        const QString uzunAd = QStringLiteral("Kimya Laboratuvarı Uygulamaları ve Deney Güvenliği İleri Düzey Çalışmalar "
                                              "Öğrenci Grubu İçin Seçmeli Ders (Uygulamalı Laboratuvar Çalışmaları, Deney "
                                              "Raporları, Ölçme ve Değerlendirme ile Güvenlik Eğitimi)");
        if (nasil == QStringLiteral("tasi")) {
            // Every card placed: the panel stands narrow.
            for (const BekleyenKart &k : duzenleme::bekleyenKartlar(b.okul, b.yerlesimler)) {
                // Works on a copy and puts it back under the same id, which keeps the assignment's
                // place in the table.
                Atama a = *b.okul.atamalar.bul(k.atama);
                // Removes one length per waiting card: cards 2+2+1 with a single hour waiting
                // become 2+2, and nothing waits any more.
                a.kartlar.removeOne(k.uzunluk);
                if (a.kartlar.isEmpty())
                    a.programDisi = true;
                b.okul.atamalar.koy(a.id, a);
            }
            e.ekran->veriDegisti();
            QVERIFY(!e.ekran->cizelgeAlani()->genisPanelGorunur());
        } else if (nasil == QStringLiteral("uzun")) {
            // The hint line speaks of a card by its assignment's name, so the long text goes there
            // and not into the lesson.
            Atama a = *b.okul.atamalar.bul(QStringLiteral("a1"));
            a.ad = uzunAd;
            b.okul.atamalar.koy(a.id, a);
            e.ekran->veriDegisti();
        }
        // Takes the grid's corner and size, the cell width and one cell's position as a single
        // text, so a failed comparison prints both layouts in full.
        auto yerlesim = [&] {
            // Carries out the layout requests already queued, for whatever widget they were posted
            // to. Without this the old positions could be read and a jump missed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QTest::qWait(20);
            const DersCizelgesi *c = e.cizelge();
            const QPoint kose = c->mapTo(c->window(), QPoint());
            // The cell's point is in the coordinates of the row area, so it is mapped from there
            // and not from the whole grid.
            const QPoint hucre = c->satirAlani()->mapTo(c->window(), c->hucreNoktasi(QStringLiteral("s1"), {3, 4}));
            return QStringLiteral("çizelge (%1, %2) %3×%4, hücre %5 geniş, Per 4 (%6, %7)")
                .arg(kose.x())
                .arg(kose.y())
                .arg(c->width())
                .arg(c->height())
                .arg(c->hucreGenisligi())
                .arg(hucre.x())
                .arg(hucre.y());
        };
        // Measured after the row's preparation and before the card is taken, so only taking it and
        // putting it back are compared.
        const QString once = yerlesim();
        if (nasil == QStringLiteral("tasi"))
            e.ekran->al(b.yerlesimler[0].atama, b.yerlesimler[0].uzunluk, 0);
        else
            e.ekran->al(QStringLiteral("a1"), 1);
        QVERIFY(e.ekran->durum().tutulan);
        QCOMPARE(yerlesim(), once);
        if (nasil == QStringLiteral("uzun")) {
            // Past two lines the text ends in "…"; the whole of it is the tooltip.
            QVERIFY(e.ekran->cizelgeAlani()->ipucuMetni().startsWith(QStringLiteral("Elinizde: ") + uzunAd));
        }
        QTest::keyClick(e.ekran, Qt::Key_Escape);
        QVERIFY(!e.ekran->durum().tutulan);
        // Putting the card back changes the hint line a second time, so the layout is compared
        // again.
        QCOMPARE(yerlesim(), once);
    }

    void pencereKapanincaKisayollarCalisir_data()
    {
        // The text is the row's name and also picks the branch in the test, which compares it
        // whole or by its beginning. Renaming a row means changing its branch as well.
        QTest::addColumn<QString>("pencere");
        for (const char *p : {"ayarların Vazgeç'i", "çalışmanın İptal'i", "çalışmadan sonra Uygula", "Sürümler", "kural listesi",
                              "adın Vazgeç'i", "şubenin günleri", "kaydedilmemiş sorusu", "Yazdır menüsü",
                              "Veriler'de ders formu"})
            QTest::newRow(p) << QString::fromUtf8(p);
    }

    // Ctrl+Z and Ctrl+Y work at once after each dialog of the editor closes,
    // as the keyboard sends them, to the window that has it: no click into
    // the editor first.
    void pencereKapanincaKisayollarCalisir()
    {
        QFETCH(QString, pencere);
        KlavyeDonusu::kur();
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // Shortcuts reach only the window with the keyboard, so the editor's window has to be
        // active before a dialog takes that away.
        e.c.yigin->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.c.yigin.get()));
        // An edit for the shortcuts to take back and bring again.
        e.ekran->kaldir(0);
        const auto bas = [](QWidget *w) { elleTikla(w, w->rect().center()); };
        // Finds a dialog's button by object name; it gives null when there is none, which the
        // waits below make use of.
        const auto dugmesi = [](QWidget *p, const char *ad) { return p->findChild<QPushButton *>(QString::fromLatin1(ad)); };
        // Each dialog goes away once closed.
        QPointer<QDialog> d;
        // Both families start in the settings dialog: the first cancels there, the second goes on
        // to the run, where "İptal" in the row's name tells cancelling from applying.
        if (pencere.startsWith(QStringLiteral("ayarlar")) || pencere.startsWith(QStringLiteral("çalışma"))) {
            bas(e.ekran->dugme(QStringLiteral("olustur")));
            QTRY_VERIFY((d = acikPencere(e.ekran, QStringLiteral("olusturma_ayari"))));
            if (pencere.startsWith(QStringLiteral("ayarlar"))) {
                bas(dugmesi(d, "vazgec"));
            } else {
                auto *ayarlar = static_cast<OlusturmaAyariPenceresi *>(d.data());
                ayarlar->adayKaydiraci()->setValue(1);
                ayarlar->sureSecimi()->dugme(1)->click();
                bas(ayarlar->olusturDugmesi());
                QPointer<ProgramOlusturPenceresi> calisma;
                QTRY_VERIFY((calisma = acikPencere<ProgramOlusturPenceresi>(e.ekran)));
                // From here on the run's dialog is the one whose closing is awaited; the settings
                // dialog was only the way to it.
                d = calisma.data();
                if (pencere.contains(QStringLiteral("İptal"))) {
                    bas(dugmesi(d, "iptal"));
                } else {
                    // The solver really runs here, so this waits up to 20 seconds instead of the
                    // usual five. The first candidate needs placements before the run is stopped,
                    // or there would be nothing to apply.
                    QTRY_VERIFY_WITH_TIMEOUT(calisma->olusturucu()->adaylar()[0].yerler, 20000);
                    bas(dugmesi(d, "durdur"));
                    // The button for applying the first candidate is looked for only after the
                    // stop, and waited for.
                    QTRY_VERIFY(dugmesi(d, "uygula_0"));
                    bas(dugmesi(d, "uygula_0"));
                    QTRY_VERIFY(e.ekran->durum().sonAdaylar());
                }
            }
        } else if (pencere == QStringLiteral("Sürümler")) {
            bas(e.ekran->dugme(QStringLiteral("surum")));
            QTRY_VERIFY((d = acikPencere<SurumlerPenceresi>(e.ekran)));
            bas(dugmesi(d, "kapat"));
        } else if (pencere == QStringLiteral("kural listesi")) {
            bas(e.ekran->cizelgeAlani()->kuralDugmesi());
            QTRY_VERIFY((d = acikPencere<IhlalPenceresi>(e.ekran)));
            bas(dugmesi(d, "kapat"));
        } else if (pencere.startsWith(QStringLiteral("adın"))) {
            auto *baslik = e.ekran->findChild<ortak::KisalanEtiket *>(QStringLiteral("baslik"));
            bas(baslik);
            QTRY_VERIFY((d = acikPencere<MetinFormu>(e.ekran)));
            bas(dugmesi(d, "vazgec"));
        } else if (pencere == QStringLiteral("şubenin günleri")) {
            // The section's name at the edge of the grid is clicked, which opens its days.
            elleTikla(e.cizelge()->adAlani(), e.cizelge()->adDikdortgeni(QStringLiteral("s1")).center());
            QTRY_VERIFY((d = acikPencere<UygunlukPenceresi>(e.ekran)));
            bas(dugmesi(d, "vazgec"));
        } else if (pencere == QStringLiteral("kaydedilmemiş sorusu")) {
            // The question comes up only because the card taken off at the start left the document
            // unsaved.
            bas(e.ekran->dugme(QStringLiteral("geri")));
            QTRY_VERIFY((d = acikPencere(e.ekran, QStringLiteral("ortak_soru"))));
            bas(dugmesi(d, "vazgec"));
        } else if (pencere.startsWith(QStringLiteral("Veriler"))) {
            e.ekran->kipSec(1);
            QTRY_VERIFY(e.ekran->dersVerileri());
            e.ekran->dersVerileri()->sec(VeriBolumu::dersler);
            QPushButton *ekle = e.ekran->dersVerileri()->dugme(QStringLiteral("ders_ekle"));
            // Once it stands where it shows.
            QTRY_VERIFY(ekle->isVisible()
                        && ekle->window()->childAt(ekle->mapTo(ekle->window(), ekle->rect().center())) == ekle);
            bas(ekle);
            QTRY_VERIFY((d = acikPencere<MetinFormu>(e.ekran)));
            bas(dugmesi(d, "vazgec"));
        } else {
            // The menu runs a loop of its own until it closes: Escape comes from a timer.
            QPushButton *yazdir = e.ekran->dugme(QStringLiteral("yazdir"));
            QMenu *menu = yazdir->menu();
            // Set by the timer while the menu is open. Without it the test would also pass if the
            // menu had never appeared, since it is closed in both cases afterwards.
            bool acildi = false;
            QTimer::singleShot(300, menu, [menu, &acildi] {
                acildi = menu->isVisible();
                QTest::keyClick(menu, Qt::Key_Escape);
            });
            // This call comes back only once the menu has closed, so the timer has to be started
            // before it.
            bas(yazdir);
            QTRY_VERIFY(!menu->isVisible());
            QVERIFY(acildi);
        }
        // Closing may delete the dialog or only hide it; the guarded pointer covers both.
        QTRY_VERIFY(!d || !d->isVisible());
        QTRY_VERIFY(QGuiApplication::focusWindow());
        // The steps are counted from here, because the branches above leave different histories
        // behind.
        const qsizetype yinelenecek = e.ekran->durum().yineleYigini.size();
        // The key goes to the focused window, not to the editor widget, so the test fails if the
        // keyboard didn't come back to the right place.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.ekran->durum().yineleYigini.size(), yinelenecek + 1);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(e.ekran->durum().yineleYigini.size(), yinelenecek);
    }

    void kaydetYeniSurum()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // Nothing changed: nothing sent.
        QTest::keyClick(e.ekran, Qt::Key_S, Qt::ControlModifier);
        // Gives an unwanted request time to show up before its absence is checked.
        QTest::qWait(50);
        QVERIFY(e.istekler(QStringLiteral("PUT")).isEmpty());
        // Locking placement 1 is the smallest edit: it makes the document unsaved and is easy to
        // find in the saved body.
        e.ekran->kilit(1);
        QTest::keyClick(e.ekran, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(e.bildirim(), QStringLiteral("Kaydedildi (4. sürüm)."));
        const QList<SahteSunucu::Kayit> putlar = e.istekler(QStringLiteral("PUT"));
        QCOMPARE(putlar.size(), 1);
        QCOMPARE(putlar[0].yol, QStringLiteral("/v1/yonetim/ders-programlari/p-guz"));
        const SahteSunucu::Json govde = govdesi(putlar[0]);
        // The body names the version the edit was based on, 3; the server's answer then makes it
        // 4.
        QVERIFY(govde["surum"] == 3);
        QVERIFY(govde["ad"] == "2024-2025 Güz Dönemi");
        QVERIFY(govde["belge"]["yerlesimler"][1]["kilitli"] == true);
        QCOMPARE(e.ekran->dugme(QStringLiteral("surum"))->text(), QStringLiteral("4. sürüm"));
        QVERIFY(!e.ekran->durum().kirli);
        QCOMPARE(e.ekran->baslikMetni(), QStringLiteral("2024-2025 Güz Dönemi"));
        // The undo history still keeps quiet refreshes off.
        QVERIFY(!e.ekran->tazelenebilir());
    }

    // "Kaydet" failed (the service refused the write); the pointer stays on
    // it and the user presses it again a second later: the press saves.
    void basarisizKayittanSonraYineKaydet()
    {
        // The other tests here press without the window's rules.
        PencereDuzeni::kur();
        // Runs on an early return from a failed check too, so the window's rules can't leak into
        // the tests that follow.
        const auto kaldir = qScopeGuard([] { PencereDuzeni::kaldir(); });
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        QWidget *pencere = e.ekran->window();
        QVERIFY(QTest::qWaitForWindowExposed(pencere));
        e.ekran->kilit(1);
        QAbstractButton *kaydet = e.ekran->dugme(QStringLiteral("kaydet"));
        QTRY_VERIFY(kaydet->isEnabled());
        // One point in window coordinates serves both presses, since the pointer isn't supposed to
        // move between them.
        const QPoint p = kaydet->mapTo(pencere, kaydet->rect().center());
        yerlesmesiniBekle(pencere, p);
        e.c.o.sunucu.veri()["yazma_hatasi"] = true;
        // Sent to the native window rather than to the button, so the press passes the rules
        // installed above.
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, p);
        QTRY_COMPARE(e.bildirim(), QStringLiteral("Sunucu isteği yanıtlayamadı."));
        // The button must be usable again after the refusal, as the unsaved edit is still there.
        QTRY_VERIFY(kaydet->isEnabled());
        QCOMPARE(e.istekler(QStringLiteral("PUT")).size(), 1);
        e.c.o.sunucu.veri()["yazma_hatasi"] = false;
        // A second later, the last part on the window's clock.
        QTest::qWait(elMs(300));
        PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(elMs(700)));
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, p);
        QTRY_COMPARE(e.bildirim(), QStringLiteral("Kaydedildi (4. sürüm)."));
        // One refused request and one accepted; the second press was neither swallowed nor sent
        // twice.
        QCOMPARE(e.istekler(QStringLiteral("PUT")).size(), 2);
    }

    void eskiSurumeKayitReddedilir()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // The server moves on to 9 while the editor still holds 3, so the save goes out on an old
        // version and is refused.
        e.c.program(kGuz)["surum"] = 9;
        e.ekran->kaldir(0);
        e.ekran->kaydet();
        QTRY_VERIFY(e.bildirim().startsWith(QStringLiteral("Program siz açtıktan sonra")));
        QVERIFY(e.ekran->durum().kirli);
        // A refused save leaves the editor as it was: the old version number, the unsaved mark and
        // the six placements after the edit.
        QCOMPARE(e.ekran->durum().surum, 3);
        QVERIFY(e.ekran->dugme(QStringLiteral("kaydet"))->isEnabled());
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 6);

        // F5 loads the newer version; Ctrl+Z puts the edits back over it,
        // and they save on it.
        Tazeleme::iste();
        // Reloading over unsaved edits asks first; true confirms the question.
        QVERIFY(soruyuYanitla(e.ekran, true));
        QTRY_COMPARE(e.ekran->durum().surum, 9);
        // Seven again, because the server's document never received the edit.
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 7);
        // The question took the keyboard, so the window has to be active again before the
        // shortcut.
        e.ekran->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.ekran->window()));
        QTest::keyClick(e.ekran, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 6);
        e.ekran->kaydet();
        QTRY_COMPARE(e.bildirim(), QStringLiteral("Kaydedildi (10. sürüm)."));
        // The edit brought back by undo is now sent on version 9, which the server accepts as 10.
        QVERIFY(govdesi(e.istekler(QStringLiteral("PUT")).last())["surum"] == 9);
        QCOMPARE(e.c.program(kGuz)["surumler"].back()["belge"]["yerlesimler"].size(), size_t(6));
    }

    void saklananDegisikliklerSorulur_data()
    {
        // Which reload in the row is the one cancelled, and whether the reload is asked for with a
        // callback, as the sidebar does.
        QTest::addColumn<int>("yenileme");
        QTest::addColumn<bool>("dugmeyle");
        QTest::newRow("ikinci F5") << 2 << false;
        QTest::newRow("üçüncü F5") << 3 << false;
        QTest::newRow("ikinci Yenile (F5)") << 2 << true;
    }

    // After a refused save and a reload over the edits, they wait one undo
    // step away: every further reload asks first and keeps them in reach,
    // "Vazgeç" keeps the editor as it was, and leaving asks too. The
    // sidebar's notice comes once per reload done and never for "Vazgeç".
    void saklananDegisikliklerSorulur()
    {
        QFETCH(int, yenileme);
        QFETCH(bool, dugmeyle);
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // Counts the callback's calls; rows without a callback must end with zero.
        int bildirildi = 0;
        const auto yenile = [&] {
            if (dugmeyle)
                Tazeleme::iste([&bildirildi] { ++bildirildi; });
            else
                Tazeleme::iste();
        };
        e.c.program(kGuz)["surum"] = 9;
        e.ekran->kaldir(0);
        e.ekran->kaydet();
        QTRY_VERIFY(e.bildirim().startsWith(QStringLiteral("Program siz açtıktan sonra")));
        yenile();
        QVERIFY(soruyuYanitla(e.ekran, true));
        QTRY_COMPARE(e.ekran->durum().surum, 9);
        // The loaded version counts as saved although the edits still wait in the undo history.
        // That is why the unsaved mark alone can't decide whether to ask.
        QVERIFY(!e.ekran->durum().kirli);

        // Confirms the reloads between the first and the last: none when the row says 2, and one,
        // to version 11, when it says 3.
        for (int i = 2; i < yenileme; ++i) {
            e.c.program(kGuz)["surum"] = 9 + i;
            yenile();
            QVERIFY2(soruyuYanitla(e.ekran, true), qPrintable(QStringLiteral("%1. yenileme sormadı").arg(i)));
            QTRY_COMPARE(e.ekran->durum().surum, 9 + i);
        }
        // Each confirmed reload has reported once, so with a callback and a row of 2 the count is
        // 1 at this point.
        QCOMPARE(bildirildi, dugmeyle ? yenileme - 1 : 0);
        // Taken just before the cancelled reload, to prove that it sends no request and leaves the
        // undo steps alone.
        const qsizetype getler = e.istekler(QStringLiteral("GET")).size();
        const qsizetype geriAdimlari = e.ekran->durum().geriYigini.size();
        yenile();
        QVERIFY2(soruyuYanitla(e.ekran, false), qPrintable(QStringLiteral("%1. yenileme sormadı").arg(yenileme)));
        QTest::qWait(50);
        QCOMPARE(e.istekler(QStringLiteral("GET")).size(), getler);
        QCOMPARE(e.ekran->durum().geriYigini.size(), geriAdimlari);
        QCOMPARE(bildirildi, dugmeyle ? yenileme - 1 : 0);

        e.ekran->dugme(QStringLiteral("geri"))->click();
        QVERIFY(soruyuYanitla(e.ekran, false));
        QTest::qWait(50);
        // The first page and the editor: cancelling the question kept the editor open.
        QCOMPARE(e.c.yigin->sayfaSayisi(), 2);

        e.ekran->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.ekran->window()));
        QTest::keyClick(e.ekran, Qt::Key_Z, Qt::ControlModifier);
        // The edit is still one undo away after the reloads and both cancelled questions: six
        // placements, unsaved.
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 6);
        QVERIFY(e.ekran->durum().kirli);
    }

    void kayitSirasindakiDegisiklikKaydedilmemisKalir()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        e.ekran->kilit(1);
        e.ekran->kaydet();
        // Checked without a turn of the event loop, so the request is still on its way and the
        // button must already be off.
        QVERIFY(e.ekran->durum().kaydediliyor);
        QVERIFY(!e.ekran->dugme(QStringLiteral("kaydet"))->isEnabled());
        // This edit isn't in the document being sent. The answer may raise the version to 4 but
        // must not declare the document saved.
        e.ekran->kaldir(0);
        QTRY_VERIFY(!e.ekran->durum().kaydediliyor);
        QCOMPARE(e.ekran->durum().surum, 4);
        QVERIFY(e.ekran->durum().kirli);
        QVERIFY(e.ekran->kaydedilmemisVar());
    }

    void okuyucununReddettigiGonderilmez()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // 121 characters, one more than the 120 that the message names.
        e.ekran->durum().belge->okul.dersler.bul(QStringLiteral("d1"))->ad = QString(121, QLatin1Char('x'));
        e.ekran->veriDegisti();
        e.ekran->kaydet();
        QTRY_VERIFY(e.bildirim().contains(QStringLiteral("120")));
        // The refusal comes from the editor itself, so even after a wait no write has gone out.
        QTest::qWait(50);
        QVERIFY(e.istekler(QStringLiteral("PUT")).isEmpty());
        QVERIFY(e.ekran->durum().kirli);
    }

    void surumeDonulur()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // An unsaved edit, so that going back to a version has something to ask about.
        e.ekran->kilit(1);
        e.ekran->surumler();
        SurumlerPenceresi *p = nullptr;
        QTRY_VERIFY((p = acikPencere<SurumlerPenceresi>(e.ekran)));
        // The current version has no way back; the others do.
        QVERIFY(!p->findChild<QPushButton *>(QStringLiteral("don_3")));
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("surum_3"))->text(), QStringLiteral("3. sürüm · 2024-2025 Güz Dönemi (şimdiki)"));
        p->findChild<QPushButton *>(QStringLiteral("don_1"))->click();
        // Unsaved changes: "Vazgeç" sends nothing.
        QVERIFY(soruyuYanitla(e.ekran, false));
        QTest::qWait(50);
        QVERIFY(e.istekler(QStringLiteral("POST")).isEmpty());

        e.ekran->surumler();
        QTRY_VERIFY((p = acikPencere<SurumlerPenceresi>(e.ekran)));
        p->findChild<QPushButton *>(QStringLiteral("don_1"))->click();
        QVERIFY(soruyuYanitla(e.ekran, true));
        QTRY_COMPARE(e.bildirim(), QStringLiteral("1. sürümün içeriği geri yüklendi ve 4. sürüm olarak kaydedildi. Geçmiş silinmez."));
        QTRY_COMPARE(e.ekran->durum().surum, 4);
        // The restore is sent with the version the editor holds, 3, and not with the one being
        // restored.
        QVERIFY(govdesi(e.istekler(QStringLiteral("POST")).value(0))["surum"] == 3);
        QVERIFY(!e.ekran->durum().kirli);
        // The content was replaced as a whole, so the lock made earlier can't be undone into it.
        QVERIFY(e.ekran->durum().geriYigini.isEmpty());
        // Version 1 of this timetable has no sections, which shows that its content was really
        // loaded.
        QVERIFY(e.ekran->durum().belge->okul.subeler.empty());
        QVERIFY(e.ekran->cizelgeAlani()->ipucuMetni().startsWith(QStringLiteral("Program boş.")));
    }

    // A dialog opened while a restore runs keeps its document: the restored
    // version loads once the dialog is closed, and what the user changed
    // in it meanwhile stays one undo step away, as the notice says.
    void surumeDonulurkenAcilanPencereBeklenir()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        e.ekran->kipSec(1);
        e.ekran->surumler();
        SurumlerPenceresi *p = nullptr;
        QTRY_VERIFY((p = acikPencere<SurumlerPenceresi>(e.ekran)));
        // Nothing is unsaved here, so the restore starts without a question and is still running
        // when the form below opens.
        p->findChild<QPushButton *>(QStringLiteral("don_1"))->click();
        DersVerileri *v = e.ekran->dersVerileri();
        v->sec(VeriBolumu::dersler);
        v->dugme(QStringLiteral("ders_ekle"))->click();
        MetinFormu *f = nullptr;
        QTRY_VERIFY((f = acikPencere<MetinFormu>(e.ekran)));
        QTRY_VERIFY(e.bildirim().startsWith(QStringLiteral("1. sürümün içeriği geri yüklendi")));
        // The newer document has been asked for by now, yet after a further 150 ms the editor
        // still shows version 3, because the form is open.
        QTRY_COMPARE(e.istekler(QStringLiteral("GET")).size(), 3);
        QTest::qWait(150);
        QCOMPARE(e.ekran->durum().surum, 3);
        f->kontroller()[0]->setText(QStringLiteral("Kimya"));
        f->tamam();
        // Accepting the form both changes the old document and lets the held version in.
        QTRY_COMPARE(e.ekran->durum().surum, 4);
        QVERIFY(e.ekran->durum().belge->okul.subeler.empty());
        QVERIFY(e.ekran->kaydedilmemisVar());
        // The edit that left the view is told, and where it is.
        QTRY_VERIFY2(e.bildirim().contains(QStringLiteral("Geri yükleme sürerken yaptığınız değişiklikler bu sürümde yok")),
                     qPrintable(e.bildirim()));
        QVERIFY(e.bildirim().startsWith(QStringLiteral("1. sürümün içeriği geri yüklendi")));
        // Undo goes back to the document as it was before the restored version replaced it, with
        // the new lesson in it.
        e.ekran->geriAl();
        const Okul &okul = e.ekran->durum().belge->okul;
        QVERIFY(std::any_of(okul.dersler.begin(), okul.dersler.end(),
                            [](const auto &d) { return d.second.ad == QStringLiteral("Kimya"); }));
        // The view fetched before the restore is still the one in use: five lessons and the added
        // one.
        QCOMPARE(v->baslikMetni(), QStringLiteral("Dersler (6)"));
    }

    void sessizTazeleme()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // The same version: nothing changes.
        e.c.program(kGuz)["ad"] = "Başka ad";
        e.ekran->tazele();
        QTest::qWait(100);
        QCOMPARE(e.ekran->durum().ad, QStringLiteral("2024-2025 Güz Dönemi"));
        // A newer version while a card is selected is dropped.
        e.c.program(kGuz)["surum"] = 4;
        // The first touch selects the card and the same touch again below clears it, which opens
        // the way for the refresh.
        e.ekran->kartaDokun(0);
        QVERIFY(!e.ekran->tazelenebilir());
        e.ekran->tazele();
        QTest::qWait(100);
        QCOMPARE(e.ekran->durum().surum, 3);
        // Idle again: the newer version and its name replace the shown ones.
        e.ekran->kartaDokun(0);
        e.ekran->tazele();
        QTRY_COMPARE(e.ekran->durum().surum, 4);
        // The name changed earlier arrives now, together with the higher version.
        QCOMPARE(e.ekran->durum().ad, QStringLiteral("Başka ad"));
    }

    // F5 and the quiet refresh after a colleague's save read the new
    // timetable into "Veriler" in place: the section, the search, the
    // section filter and the list's scroll stay, and so do bell times typed
    // and not yet applied; untouched ones show the colleague's.
    void verilerYenilenirkenYeriniKorur()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // Low enough that the list has to scroll; without a scroll range the position check would
        // mean nothing.
        e.c.yigin->resize(1360, 460);
        e.ekran->kipSec(1);
        DersVerileri *v = e.ekran->dersVerileri();
        // A reference into the server's stored copy; the later edits in this test go through it.
        SahteSunucu::Json &belge = e.c.program(kGuz)["surumler"].back()["belge"];

        v->subeSuzgeciSec(QStringLiteral("s2"));
        QTRY_VERIFY(v->liste()->verticalScrollBar()->maximum() > 0);
        // Scrolled to the very end, the position most easily lost when the rows are built again.
        v->liste()->verticalScrollBar()->setValue(v->liste()->verticalScrollBar()->maximum());
        const int kaydirma = v->liste()->verticalScrollBar()->value();
        belge["atamalar"][1]["kartlar"] = {1, 1, 1};
        // The version number stays the same here: a refresh the user asks for loads the document
        // anyway, unlike the quiet one.
        Tazeleme::iste();
        QTRY_COMPARE(e.ekran->durum().belge->okul.atamalar.bul("a2")->kartlar, (QList<qint64>{1, 1, 1}));
        // The same object as before, so the view was filled again and not replaced.
        QCOMPARE(e.ekran->dersVerileri(), v);
        QCOMPARE(v->secili(), VeriBolumu::atamalar);
        QCOMPARE(v->subeSuzgeci(), std::optional<QString>(QStringLiteral("s2")));
        QCOMPARE(v->liste()->verticalScrollBar()->value(), kaydirma);

        v->sec(VeriBolumu::ogretmenler);
        v->aramaAlani()->setText(QStringLiteral("ayşe"));
        QCOMPARE(v->liste()->model()->rowCount(), 1);
        // The new name still matches the search, so one row must remain and show the colleague's
        // text.
        belge["ogretmenler"][0]["ad"] = "Ayşe Yılmaz Kaya";
        e.c.program(kGuz)["surum"] = 4;
        e.ekran->tazele();
        QTRY_COMPARE(e.ekran->durum().surum, 4);
        QCOMPARE(e.ekran->dersVerileri(), v);
        QCOMPARE(v->secili(), VeriBolumu::ogretmenler);
        QCOMPARE(v->aramaAlani()->text(), QStringLiteral("ayşe"));
        QCOMPARE(v->liste()->model()->rowCount(), 1);
        QVERIFY(v->liste()->veriModeli()->satir(0)->baslik.startsWith(QStringLiteral("Ayşe Yılmaz Kaya")));

        v->sec(VeriBolumu::zil);
        ZilSaatleri *z = v->zilSaatleri();
        belge["zil"][0]["saatler"][0] = {1, 515, 550};
        e.c.program(kGuz)["surum"] = 5;
        e.ekran->tazele();
        QTRY_COMPARE(e.ekran->durum().surum, 5);
        QCOMPARE(v->zilSaatleri(), z);
        // 515 minutes is 08:35; nothing has been typed yet, so the field follows the server.
        QCOMPARE(z->baslangic(0)->text(), QStringLiteral("08:35"));
        // Typed but not applied. The next refresh changes the start to 520, 08:40, and only the
        // start field may follow it.
        z->bitis(0)->setText(QStringLiteral("09:15"));
        belge["zil"][0]["saatler"][0] = {1, 520, 550};
        e.c.program(kGuz)["surum"] = 6;
        e.ekran->tazele();
        QTRY_COMPARE(e.ekran->durum().surum, 6);
        QCOMPARE(z->baslangic(0)->text(), QStringLiteral("08:40"));
        QCOMPARE(z->bitis(0)->text(), QStringLiteral("09:15"));
    }

    void zilSaatiMeslektasinSurumuyle_data()
    {
        // The field typed into, the answer to the question, the start and end expected in the
        // saved body, and the start field's text at the end. An empty list means that nothing gets
        // saved.
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("yanit");
        QTest::addColumn<QList<qint64>>("kaydedilen");
        QTest::addColumn<QString>("alanda");
        // Below zero, so that it can't be mistaken for one of the real answers.
        const int soruYok = -1;
        // The colleague moved the first lesson's start to 08:40.
        QTest::newRow("başka saat: ikisi de kalır") << "bitis" << soruYok << QList<qint64>{520, 555} << "08:40";
        QTest::newRow("aynı saat, Vazgeç") << "baslangic" << int(Cakisma::vazgec) << QList<qint64>{} << "08:35";
        QTest::newRow("aynı saat, Yeniden yükle") << "baslangic" << int(Cakisma::yenidenYukle) << QList<qint64>{}
                                                  << "08:40";
        // The typed 08:35, which is 515, wins over the colleague's 520; the end stays at 550.
        QTest::newRow("aynı saat, Yine de kaydet") << "baslangic" << int(Cakisma::ustuneYaz) << QList<qint64>{515, 550}
                                                   << "08:35";
    }

    // A colleague saves bell times while the user has one typed and not
    // applied: the quiet refresh brings the colleague's version and times,
    // the typed time stays. "Uygula" then "Kaydet" saves both on the new
    // version; where both changed the same time, "Uygula" asks first.
    void zilSaatiMeslektasinSurumuyle()
    {
        QFETCH(QString, yazilan);
        QFETCH(int, yanit);
        QFETCH(QList<qint64>, kaydedilen);
        QFETCH(QString, alanda);
        Editor e;
        ZilSaatleri *z = zilSayfasiniAc(e);
        QVERIFY(z);
        if (yazilan == QStringLiteral("bitis"))
            z->bitis(0)->setText(QStringLiteral("09:15"));
        else
            z->baslangic(0)->setText(QStringLiteral("08:35"));
        meslektasIlkZiliKaydetti(e, 520, 4);
        e.ekran->tazele();
        QTRY_COMPARE(e.ekran->durum().surum, 4);
        // The document takes the colleague's time even where the field still shows the typed one.
        QCOMPARE(e.ekran->durum().belge->okul.zil.ilk()->saatler.bul(1)->baslangic, 520);
        QCOMPARE(e.ekran->dersVerileri()->zilSaatleri(), z);
        QCOMPARE(z->baslangic(0)->text(), yazilan == QStringLiteral("bitis") ? QStringLiteral("08:40") : QStringLiteral("08:35"));

        z->dugme(QStringLiteral("uygula"))->click();
        if (yanit >= 0) {
            QDialog *soru = nullptr;
            QTRY_VERIFY((soru = acikPencere(e.ekran, QStringLiteral("ortak_cakisma"))));
            const char *dugme = yanit == int(Cakisma::vazgec) ? "vazgec"
                : yanit == int(Cakisma::yenidenYukle)         ? "yenidenYukle"
                                                              : "ustuneYaz";
            soru->findChild<QPushButton *>(QString::fromLatin1(dugme))->click();
            QTRY_VERIFY(!acikPencere(e.ekran, QStringLiteral("ortak_cakisma")));
        } else {
            // Different times were changed, so no question may come up.
            QTest::qWait(20);
            QVERIFY(!acikPencere(e.ekran, QStringLiteral("ortak_cakisma")));
        }
        QTRY_COMPARE(z->baslangic(0)->text(), alanda);
        // Only a row that has something to save leaves the document changed after "Uygula".
        QTRY_COMPARE(e.ekran->durum().kirli, !kaydedilen.isEmpty());
        // Cancel and reload both leave the colleague's time in the document, so there is nothing
        // to send.
        if (kaydedilen.isEmpty()) {
            QCOMPARE(e.ekran->durum().belge->okul.zil.ilk()->saatler.bul(1)->baslangic, 520);
            return;
        }
        e.ekran->kaydet();
        QTRY_VERIFY(!e.ekran->durum().kaydediliyor);
        QVERIFY(!e.ekran->durum().kirli);
        const SahteSunucu::Json govde = govdesi(e.istekler(QStringLiteral("PUT")).last());
        // The write is based on the refreshed version, 4, so the server takes it and answers 5.
        QCOMPARE(govde["surum"].get<int>(), 4);
        const SahteSunucu::Json &ilk = govde["belge"]["zil"][0]["saatler"][0];
        QCOMPARE(QList<qint64>({ilk[1].get<qint64>(), ilk[2].get<qint64>()}), kaydedilen);
        QCOMPARE(e.ekran->durum().surum, 5);
    }

    // The colleague saved the same time once more after the page last read
    // it: "Uygula" reads the service's copy before it asks, the question
    // names the lesson and the colleague's time as the service holds it
    // now, and "Yeniden yükle" loads the timetable from the service.
    void zilCakismasiGuncelSaatle_data()
    {
        // The button pressed in the question, then the start time expected in the field and in the
        // document.
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("alanda");
        QTest::addColumn<int>("belgede");
        QTest::newRow("Yeniden yükle") << "yenidenYukle" << "08:45" << 525;
        QTest::newRow("Yine de kaydet") << "ustuneYaz" << "08:35" << 515;
        // The document keeps 520, the last time the page read; cancelling doesn't bring in the 525
        // seen for the question.
        QTest::newRow("Vazgeç") << "vazgec" << "08:35" << 520;
    }
    void zilCakismasiGuncelSaatle()
    {
        QFETCH(QString, dugme);
        QFETCH(QString, alanda);
        QFETCH(int, belgede);
        Editor e;
        ZilSaatleri *z = zilSayfasiniAc(e);
        QVERIFY(z);
        z->baslangic(0)->setText(QStringLiteral("08:35"));
        meslektasIlkZiliKaydetti(e, 520, 4);
        e.ekran->tazele();
        QTRY_COMPARE(e.ekran->durum().surum, 4);
        // No refresh follows, so the page still holds version 4 and 520 while the server is at 5
        // and 525.
        meslektasIlkZiliKaydetti(e, 525, 5);
        const qsizetype okumalar = e.istekler(QStringLiteral("GET")).size();

        z->dugme(QStringLiteral("uygula"))->click();
        QDialog *soru = nullptr;
        QTRY_VERIFY((soru = acikPencere(e.ekran, QStringLiteral("ortak_cakisma"))));
        // Exactly one read between the press and the question, the one that fetches the time the
        // question names.
        QCOMPARE(e.istekler(QStringLiteral("GET")).size(), okumalar + 1);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("ek"))->text(),
                 QStringLiteral("1. dersin başlangıcı başka yerden 08:45 olarak kaydedildi; siz 08:35 yazdınız."));
        soru->findChild<QPushButton *>(dugme)->click();
        QTRY_VERIFY(!acikPencere(e.ekran, QStringLiteral("ortak_cakisma")));
        QTRY_COMPARE(z->baslangic(0)->text(), alanda);
        QTRY_COMPARE(e.ekran->durum().belge->okul.zil.ilk()->saatler.bul(1)->baslangic, belgede);
        // Only the reload moves the editor to version 5; saving over the time stays on 4 and
        // leaves the document unsaved.
        QCOMPARE(e.ekran->durum().surum, dugme == QLatin1String("yenidenYukle") ? 5 : 4);
        QCOMPARE(e.ekran->durum().kirli, dugme == QLatin1String("ustuneYaz"));
    }

    // Whatever the user took up while a reload was on its way stays theirs:
    // a dialog opened meanwhile keeps its document (a quiet answer and an
    // asked-for one are both dropped), a held mouse button keeps the quiet
    // refresh away, and a card selected or taken survives F5 where the new
    // timetable still has it.
    void gecGelenYanitElimdekiniAlmaz()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // Delays the answers, which leaves room to open a dialog after a request has gone out.
        e.c.o.sunucu.veri()["gecikme_ms"] = 50;
        e.c.program(kGuz)["surum"] = 4;
        e.ekran->tazele();
        e.ekran->satiraDokun(QStringLiteral("s2"));
        UygunlukPenceresi *p = nullptr;
        QTRY_VERIFY((p = acikPencere<UygunlukPenceresi>(e.ekran)));
        QTRY_COMPARE(e.istekler(QStringLiteral("GET")).size(), 2);
        // Twice the delay: the answer has arrived by now and has been dropped.
        QTest::qWait(100);
        QCOMPARE(e.ekran->durum().surum, 3);
        QVERIFY(!e.ekran->tazelenebilir());
        p->reject();
        QTRY_VERIFY(!acikPencere<UygunlukPenceresi>(e.ekran));

        Tazeleme::iste();
        e.ekran->adiDegistir();
        MetinFormu *f = nullptr;
        QTRY_VERIFY((f = acikPencere<MetinFormu>(e.ekran)));
        QTRY_COMPARE(e.istekler(QStringLiteral("GET")).size(), 3);
        QTest::qWait(100);
        QCOMPARE(e.ekran->durum().surum, 3);
        f->reject();
        QTRY_VERIFY(!acikPencere<MetinFormu>(e.ekran));
        // The rest of the test needs no late answers.
        e.c.o.sunucu.veri()["gecikme_ms"] = 0;

        // A press on the grid's scroll bar, held.
        QWindow *pencere = e.ekran->window()->windowHandle();
        // Four pixels in from the right edge at half height, where the grid's scroll bar lies.
        const QPoint cubuk = e.cizelge()->mapTo(e.ekran->window(), QPoint(e.cizelge()->width() - 4, e.cizelge()->height() / 2));
        QTest::mousePress(pencere, Qt::LeftButton, {}, cubuk);
        QVERIFY(!e.ekran->tazelenebilir());
        QTest::mouseRelease(pencere, Qt::LeftButton, {}, cubuk);
        QVERIFY(e.ekran->tazelenebilir());

        e.ekran->kartaDokun(2);
        // The selection keeps quiet refreshes away but not one the user asks for. Version 4 has
        // been waiting on the server since the start of the test.
        Tazeleme::iste();
        QTRY_COMPARE(e.ekran->durum().surum, 4);
        QCOMPARE(e.ekran->durum().secili, 2);
        QVERIFY(e.ekran->cizelgeAlani()->ayrintiKutusu());
        // A card in hand is checked separately from a selected one, against yet another version.
        e.ekran->al(QStringLiteral("a1"), 1);
        e.c.program(kGuz)["surum"] = 5;
        Tazeleme::iste();
        QTRY_COMPARE(e.ekran->durum().surum, 5);
        QVERIFY(e.ekran->durum().tutulan);
        QVERIFY(e.ekran->cizelgeAlani()->ipucuMetni().startsWith(QStringLiteral("Elinizde: Matematik")));
    }

    // The notice after a save lies above the detail box of the selected
    // card, not over its buttons.
    void bildirimAyrintiKutusunuOrtmez()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        e.c.yigin->resize(1360, 860);
        // Opens the detail box by a real click, so that it is on screen before the notice comes.
        e.kartaTikla(QStringLiteral("s1"), 1);
        e.ekran->kilit(1);
        AyrintiKutusu *kutu = e.ekran->cizelgeAlani()->ayrintiKutusu();
        QVERIFY(kutu);
        QTest::qWait(20);
        e.ekran->kaydet();
        QTRY_COMPARE(e.bildirim(), QStringLiteral("Kaydedildi (4. sürüm)."));
        QWidget *pencere = e.ekran->window();
        QWidget *bildirim = pencere->findChild<QWidget *>(QStringLiteral("ortak_bildirim"));
        QVERIFY(bildirim);
        // Asked for again, because the editor may have built a new box since the save.
        kutu = e.ekran->cizelgeAlani()->ayrintiKutusu();
        // The card drawn inside the box, in window coordinates, since that is where the notice's
        // geometry is measured.
        const QRect kart(kutu->mapTo(pencere, kutu->kart().topLeft()), kutu->kart().size());
        QVERIFY2(!bildirim->geometry().intersects(kart),
                 qPrintable(QStringLiteral("bildirim %1,%2 %3×%4; kutu %5,%6 %7×%8")
                                .arg(bildirim->x()).arg(bildirim->y()).arg(bildirim->width()).arg(bildirim->height())
                                .arg(kart.x()).arg(kart.y()).arg(kart.width()).arg(kart.height())));
        // A card selected while the notice shows keeps its box clear too.
        e.ekran->seciliKapat();
        ortak::bildir(e.ekran, QStringLiteral("Deneme"));
        e.kartaTikla(QStringLiteral("s1"), 1);
        kutu = e.ekran->cizelgeAlani()->ayrintiKutusu();
        QVERIFY(kutu);
        bildirim = pencere->findChild<QWidget *>(QStringLiteral("ortak_bildirim"));
        QVERIFY(!bildirim->geometry().intersects(QRect(kutu->mapTo(pencere, kutu->kart().topLeft()), kutu->kart().size())));
    }

    // A dialog confirmed as it opened changes nothing: the timetable stays
    // saved and its undo history stays, in the grid and in "Veriler".
    void degismeyenPencereBirSeyDegistirmez()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // Leaves one undo step on a saved document, so both a false unsaved mark and a lost
        // history would be noticed.
        e.ekran->kilit(1);
        e.ekran->kaydet();
        QTRY_VERIFY(!e.ekran->durum().kirli);
        e.ekran->gorunumSec(CizelgeGorunumu::ogretmenler);
        QTest::mouseClick(e.cizelge()->adAlani(), Qt::LeftButton, {},
                          e.cizelge()->adDikdortgeni(QStringLiteral("t1")).center());
        UygunlukPenceresi *p = nullptr;
        QTRY_VERIFY((p = acikPencere<UygunlukPenceresi>(e.ekran)));
        // Confirmed without touching a cell.
        p->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
        QTRY_VERIFY(!acikPencere<UygunlukPenceresi>(e.ekran));
        QVERIFY(!e.ekran->durum().kirli);

        e.ekran->kipSec(1);
        DersVerileri *v = e.ekran->dersVerileri();
        v->sec(VeriBolumu::ogretmenler);
        for (const QString &id : {QStringLiteral("t1"), QStringLiteral("t2")}) {
            v->ogretmenDuzenle(id);
            // An empty list fills in nothing, so the form is accepted with the values it opened
            // with.
            QVERIFY(metinFormunuDoldur(e.ekran, {}));
            QTRY_VERIFY(!acikPencere<MetinFormu>(e.ekran));
            v->ogretmenUygunlugu(id);
            QTRY_VERIFY((p = acikPencere<UygunlukPenceresi>(e.ekran)));
            p->accept();
            QTRY_VERIFY(!acikPencere<UygunlukPenceresi>(e.ekran));
        }
        QVERIFY(!e.ekran->durum().kirli);
        // Still the one step from the lock. A real change in "Veriler" empties the history, so its
        // survival proves that none was recorded.
        QCOMPARE(e.ekran->durum().geriYigini.size(), 1);
        QCOMPARE(e.ekran->baslikMetni(), QStringLiteral("2024-2025 Güz Dönemi"));
    }

    void ayrilirkenSorar()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // Without an unsaved edit, leaving would have nothing to ask about.
        e.ekran->kaldir(2);
        e.ekran->dugme(QStringLiteral("geri"))->click();
        QVERIFY(soruyuYanitla(e.ekran, false));
        QTest::qWait(50);
        QCOMPARE(e.c.yigin->sayfaSayisi(), 2);
        // Going back to the section's first screen asks the same.
        QVERIFY(!e.c.yigin->ilkSayfayaDon());
        QVERIFY(soruyuYanitla(e.ekran, false));
        QTest::qWait(50);
        QCOMPARE(e.c.yigin->sayfaSayisi(), 2);
        e.ekran->dugme(QStringLiteral("geri"))->click();
        // Confirming gives the edit up, and only the first page is left.
        QVERIFY(soruyuYanitla(e.ekran, true));
        QTRY_COMPARE(e.c.yigin->sayfaSayisi(), 1);
    }

    void adDegisir()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        e.ekran->adiDegistir();
        QVERIFY(metinFormunuDoldur(e.ekran, {QStringLiteral("Bahar Dönemi")}));
        QTRY_COMPARE(e.ekran->baslikMetni(), QStringLiteral("Bahar Dönemi •"));
        // A new name makes the document unsaved but is no step of the undo history.
        QVERIFY(e.ekran->durum().geriYigini.isEmpty());
        e.ekran->kaydet();
        QTRY_COMPARE(e.ekran->durum().surum, 4);
        QVERIFY(govdesi(e.istekler(QStringLiteral("PUT")).value(0))["ad"] == "Bahar Dönemi");
    }

    void ayrintiKutusu()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // Placement 0 is a two-period card of 9-A and starts out locked.
        e.kartaTikla(QStringLiteral("s1"), 0);
        AyrintiKutusu *kutu = e.ekran->cizelgeAlani()->ayrintiKutusu();
        QVERIFY(kutu);
        QCOMPARE(kutu->satirlar(), (QStringList{"Şube: 9-A", "Öğretmen: Ayşe Yılmaz", "Derslik: Derslik 101",
                                                "Zaman: Pazartesi 2-3. ders (09:20–10:50)", "Haftalık: 5 saat (2+2+1)",
                                                "Durum: Kilitli: otomatik oluşturma bu karta dokunmaz"}));
        // Two periods can be split, so the box offers that and not merging.
        QVERIFY(kutu->dugme(QStringLiteral("Böl")));
        QVERIFY(!kutu->dugme(QStringLiteral("Birleştir")));
        kutu->dugme(QStringLiteral("Kilidi aç"))->click();
        // The box is fetched again after the action, since its rows and buttons have changed.
        kutu = e.ekran->cizelgeAlani()->ayrintiKutusu();
        QVERIFY(kutu->dugme(QStringLiteral("Kilitle")));
        QVERIFY(!kutu->satirlar().last().startsWith(QStringLiteral("Durum")));
        // Clicking the selected card again closes the box.
        e.kartaTikla(QStringLiteral("s1"), 0);
        QVERIFY(!e.ekran->cizelgeAlani()->ayrintiKutusu());
        e.kartaTikla(QStringLiteral("s1"), 0);
        e.ekran->cizelgeAlani()->ayrintiKutusu()->dugme(QStringLiteral("Kaldır"))->click();
        QVERIFY(!e.ekran->cizelgeAlani()->ayrintiKutusu());
        // The card taken off had two hours: 2 cards with 2 hours become 3 cards with 4 hours.
        QCOMPARE(e.ekran->cizelgeAlani()->genisPanel()->ozet()->text(), QStringLiteral("3 kart, 4 saat"));
    }

    void verilerKipiDegisikligiBildirir()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // One undo step and one selected card, to see what the data view does to each of them.
        e.ekran->kilit(1);
        e.ekran->kartaDokun(0);
        QCOMPARE(e.ekran->durum().geriYigini.size(), 1);
        e.ekran->kipSec(1);
        DersVerileri *v = e.ekran->dersVerileri();
        QVERIFY(v);
        QCOMPARE(v->secili(), VeriBolumu::atamalar);
        // A cancelled form leaves the undo history as it was.
        v->sec(VeriBolumu::dersler);
        v->dugme(QStringLiteral("ders_ekle"))->click();
        MetinFormu *f = nullptr;
        QTRY_VERIFY((f = acikPencere<MetinFormu>(e.ekran)));
        // The open dialog keeps a quiet reload away from its document.
        QVERIFY(!e.ekran->tazelenebilir());
        f->reject();
        QTRY_VERIFY(!acikPencere<MetinFormu>(e.ekran));
        QCOMPARE(e.ekran->durum().geriYigini.size(), 1);
        QCOMPARE(e.ekran->durum().secili, 0);
        // An accepted one is a change of the data: no undo, no selection.
        v->dugme(QStringLiteral("ders_ekle"))->click();
        QVERIFY(metinFormunuDoldur(e.ekran, {QStringLiteral("Kimya"), QString()}));
        // Unlike an edit on the grid, an accepted change of the data empties the undo history and
        // clears the selection.
        QTRY_VERIFY(e.ekran->durum().geriYigini.isEmpty());
        QVERIFY(!e.ekran->durum().secili);
        QVERIFY(e.ekran->durum().kirli);
        QCOMPARE(e.ekran->baslikMetni(), QStringLiteral("2024-2025 Güz Dönemi •"));
        QCOMPARE(v->baslikMetni(), QStringLiteral("Dersler (6)"));
        // Back to the grid and again: the data view starts afresh.
        const QPointer<DersVerileri> eski(v);
        e.ekran->kipSec(0);
        QTRY_VERIFY(!eski);
        e.ekran->kipSec(1);
        QCOMPARE(e.ekran->dersVerileri()->secili(), VeriBolumu::atamalar);
    }

    // A school's data typed in the data view, a card placed, saved and read
    // back from the service: everything comes back as entered.
    void girilenVerilerKaydedilipGeriGelir()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // A reference into the current document, used only up to the save and reload; after that
        // the test goes through the state again.
        const Okul &okul = e.ekran->durum().belge->okul;
        e.ekran->kipSec(1);
        DersVerileri *v = e.ekran->dersVerileri();

        v->sec(VeriBolumu::zil);
        v->zilSaatleri()->ekle();
        // Adding a row changes only the page's fields; "Uygula" is what carries the ninth period
        // into the document.
        v->zilSaatleri()->uygula();
        QCOMPARE(okul.zil.ilk()->saatler.size(), 9);

        v->sec(VeriBolumu::dersler);
        v->dugme(QStringLiteral("ders_ekle"))->click();
        QVERIFY(metinFormunuDoldur(e.ekran, {QStringLiteral("Kimya"), QStringLiteral("KİM")}));
        QTRY_COMPARE(okul.dersler.size(), 6);

        v->sec(VeriBolumu::subeler);
        v->dugme(QStringLiteral("sube_ekle"))->click();
        QVERIFY(metinFormunuDoldur(e.ekran, {QStringLiteral("10-A")}));
        QTRY_COMPARE(okul.subeler.size(), 3);
        // New entries go to the end of their table, so the new section after two others is at
        // index 2. The same reasoning gives the other ids below.
        const QString sube = okul.subeler.anahtar(2);
        v->subeGruplari(sube);
        GruplarPenceresi *gruplar = nullptr;
        QTRY_VERIFY((gruplar = acikPencere<GruplarPenceresi>(e.ekran)));
        // The comma separates two names: "Metal" becomes entry 5 and the other entry 6 of the
        // seven groups.
        gruplar->alan()->setText(QStringLiteral("Metal, Mobilya"));
        gruplar->ekleDugmesi()->click();
        gruplar->reject();
        QCOMPARE(okul.gruplar.size(), 7);
        const QString metal = okul.gruplar.anahtar(5);

        v->sec(VeriBolumu::ogretmenler);
        v->dugme(QStringLiteral("hesaplardan_ekle"))->click();
        HesapSecimPenceresi *hesaplar = nullptr;
        QTRY_VERIFY((hesaplar = acikPencere<HesapSecimPenceresi>(e.ekran)));
        // Nothing is picked by hand; the account offered becomes the fourth teacher, and its user
        // id is checked at the end.
        hesaplar->ekleDugmesi()->click();
        QTRY_COMPARE(okul.ogretmenler.size(), 4);
        const QString ogretmen = okul.ogretmenler.anahtar(3);

        v->sec(VeriBolumu::derslikler);
        v->dugme(QStringLiteral("derslik_ekle"))->click();
        QVERIFY(metinFormunuDoldur(e.ekran, {QStringLiteral("Kimya Lab")}));
        QTRY_COMPARE(okul.derslikler.size(), 5);
        const QString derslik = okul.derslikler.anahtar(4);

        v->sec(VeriBolumu::atamalar);
        v->dugme(QStringLiteral("atama_ekle"))->click();
        AtamaPenceresi *p = nullptr;
        QTRY_VERIFY((p = acikPencere<AtamaPenceresi>(e.ekran)));
        // The lesson, groups, teachers and room are put straight into the form's selection; only
        // the split is typed. This has to be done before the form is accepted.
        p->secim().ders = okul.dersler.anahtar(5);
        p->dagilimAlani()->setText(QStringLiteral("2"));
        for (const auto &[kume, id] : {std::pair{&p->secim().gruplar, metal}, {&p->secim().ogretmenler, ogretmen},
                                       {&p->secim().derslikler, derslik}})
            kume->insert(id);
        p->tamam();
        QTRY_COMPARE(okul.atamalar.size(), 7);
        const QString atama = okul.atamalar.anahtar(6);

        // Switching back deletes the data view, so v must not be used from here on.
        e.ekran->kipSec(0);
        e.ekran->al(atama, 2);
        // Monday, starting at period 6: the card of two hours covers 6 and 7.
        e.ekran->hucreyeDokun(Hucre{0, 6});
        // No room was named when placing; the assignment's only room was filled in.
        QCOMPARE(e.ekran->durum().belge->yerlesimler.last().derslikler, QStringList{derslik});
        // A copy, because the reload below replaces the document it is compared with.
        const ProgramBelgesi girilen = *e.ekran->durum().belge;
        e.ekran->kaydet();
        QTRY_COMPARE(e.ekran->durum().surum, 4);
        e.ekran->yukle();
        // The save already cleared the unsaved mark but left the placing in the undo history, so
        // the empty history is the sign that the reload is through.
        QTRY_VERIFY(!e.ekran->durum().kirli && e.ekran->durum().geriYigini.isEmpty());
        QTest::qWait(50);
        QCOMPARE(*e.ekran->durum().belge, girilen);
        // The link to the user account has to survive the trip through the server too.
        QCOMPARE(e.ekran->durum().belge->okul.ogretmenler.deger(3).kullaniciId, std::optional<QString>("k-yonetici"));
    }

    void reddedilenBirlesmeNedeniyleGosterilir()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        ProgramBelgesi &b = *e.ekran->durum().belge;
        // Written straight into the document, so this eighth placement leaves no undo step. The
        // check at the end depends on that.
        b.yerlesimler.append(Yerlesim{QStringLiteral("a1"), 2, 3, 1, {}, false});
        Atama a1 = *b.okul.atamalar.bul(QStringLiteral("a1"));
        // The assignment no longer has a one-hour card while a placement of one hour exists, which
        // makes the merge impossible.
        a1.kartlar = {2, 2};
        b.okul.atamalar.koy(a1.id, a1);
        e.ekran->birlestir(1);
        QTRY_COMPARE(e.bildirim(), QStringLiteral("Atamada 1 saatlik kart yok."));
        // The refused merge has changed nothing: still seven loaded placements and the added one.
        QCOMPARE(b.yerlesimler.size(), 8);
        QVERIFY(e.ekran->durum().geriYigini.isEmpty());
    }

    void uygunlukAnlikAlmaz()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        QTest::mouseClick(e.cizelge()->adAlani(), Qt::LeftButton, {}, e.cizelge()->adDikdortgeni(QStringLiteral("s2")).center());
        UygunlukPenceresi *p = nullptr;
        QTRY_VERIFY((p = acikPencere<UygunlukPenceresi>(e.ekran)));
        QCOMPARE(p->windowTitle(), QStringLiteral("9 B şubesinin günleri"));
        // Day 4, period 1: Friday's first lesson, as days count from Monday at 0.
        QTest::mouseClick(p->hucreDugmesi({4, 1}), Qt::LeftButton);
        p->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
        QTRY_COMPARE(e.ekran->durum().belge->okul.subeler.bul(QStringLiteral("s2"))->kapali, (HucreKumesi{{4, 1}}));
        QVERIFY(e.ekran->durum().kirli);
        // Closed cells are data of the school, so the document turns unsaved without an undo step.
        QVERIFY(e.ekran->durum().geriYigini.isEmpty());
    }

    void yazdirilir()
    {
        Editor e;
        QTRY_VERIFY(e.yuklendi());
        // An unsaved edit, to see that printing neither saves it nor drops it.
        e.ekran->kaldir(0);
        QAction *a = e.ekran->dugme(QStringLiteral("yazdir"))->menu()->findChild<QAction *>(QStringLiteral("ogretmen_carsaf"));
        QVERIFY(a);
        // Triggered directly; opening the menu would block the test until it closed.
        a->trigger();
        // The print page opens on top of the first page and the editor.
        QTRY_COMPARE(e.c.yigin->sayfaSayisi(), 3);
        bool adVar = false;
        for (QLabel *l : e.c.ustSayfa()->findChildren<QLabel *>())
            adVar = adVar || l->text() == QStringLiteral("Ogretmen_Carsafi_2024-2025_Güz_Dönemi.pdf");
        QVERIFY(adVar);
        // Printing leaves the document unsaved.
        QVERIFY(e.ekran->durum().kirli);
    }

    void izgaraDisindakiKartKuralListesinde()
    {
        Editor e;
        // Period 12 of a day of eight periods, as an older program could save it.
        e.c.program(kGuz)["surumler"].back()["belge"]["yerlesimler"][2]["saat"] = 12;
        QTRY_VERIFY(e.yuklendi());
        e.ekran->ihlalleriGoster();
        IhlalPenceresi *p = nullptr;
        QTRY_VERIFY((p = acikPencere<IhlalPenceresi>(e.ekran)));
        bool adlandi = false;
        for (QLabel *l : p->findChildren<QLabel *>())
            adlandi = adlandi || l->text().startsWith(QStringLiteral("Çizelge dışında kart (1)"));
        QVERIFY(adlandi);
        p->reject();
        // The card is nowhere on the grid, and the editor takes clicks as before.
        QVERIFY(e.cizelge()->kartDikdortgeni(QStringLiteral("s1"), 2).isEmpty());
        // Clicks on another card of the same section still open its box.
        e.kartaTikla(QStringLiteral("s1"), 0);
        QVERIFY(e.ekran->cizelgeAlani()->ayrintiKutusu());
    }

    void ozelKarakterliKimlik()
    {
        // The slash, the question mark and the %1 would each spoil a request path if put in raw.
        // The right name coming back shows that the id reached the server whole.
        Editor e(QStringLiteral("yedek/2024?sürüm%1"));
        QTRY_VERIFY(e.yuklendi());
        QCOMPARE(e.ekran->durum().ad, QStringLiteral("Yedek / 2024"));
    }
};

KAVROLA_TEST(TstDersCizelgesiEkrani)
#include "tst_ders_cizelgesi_ekrani.moc"
