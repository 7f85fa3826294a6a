/*
 * Drives the weekly and the boarding duty roster screens the way a user does, with clicks, drops,
 * resizes and period changes, and checks what stands on screen, what the state holds and what
 * reached the fake server. The usual path is to build a NobetCizelgesiOrtami, change the server's
 * JSON where a test needs it, and then open the screen, because data changed later is not seen
 * until the next load. Edits and reloads rebuild widgets, so seats and buttons are looked up again
 * by key or name after such a step instead of being kept in a pointer. Loads and saves finish
 * through the event loop, which is why results are polled with the QTRY macros, and why hazir()
 * follows a period change. A slot ending in _data feeds rows to the test of the same name, mostly
 * to run it for both screens or for several widths.
 */
#include "bilesenler/cipler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/metin_formu.h"
#include "bilesenler/yonlendirme.h"
#include "cekirdek/nobet/nobet_yerleri.h"
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/tazelenir.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "ekranlar/raporlar/baski_onizleme.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"
#include "ekranlar/nobet/nobet_koltuklari.h"
#include "ekranlar/nobet/nobet_pencereleri.h"
#include "ekranlar/nobet/nobet_yerleri_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_karsitlik.h"
#include "yardimci_nobet.h"
#include "yardimci_ortam.h"
#include "yardimci_uzun_liste.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QWheelEvent>
#include <QToolButton>

using namespace nobet_cizelgesi_ekrani;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// The state chip on screen (the one of an earlier build may wait for its deletion).
QString cip(HaftalikNobetEkrani &e)
{
    for (QWidget *c : e.findChildren<QWidget *>(QStringLiteral("durum_cipi"))) {
        if (c->isVisible())
            return c->accessibleName();
    }
    // An empty text instead of a failure lets QTRY_COMPARE keep polling while the chip is being
    // replaced.
    return {};
}

// The control of that name on screen (one of an earlier build may wait for
// its deletion).
QWidget *gorunen(QWidget *e, const QString &ad)
{
    // isVisible() also asks the parents, so a control inside a hidden bar or in a window not yet
    // shown counts as not found.
    for (QWidget *w : e->findChildren<QWidget *>(ad)) {
        if (w->isVisible())
            return w;
    }
    // Null is a normal answer here: several tests call this to prove that a control is absent.
    return nullptr;
}

// Turns a bar into a list of texts so that one comparison checks which buttons are there, their
// order and whether they can be pressed. A button without text is named by its tooltip, and a
// disabled one gets "(kapalı)" behind its name, as in "Kaydedildi(kapalı)".
QStringList dugmeler(QWidget *cubuk)
{
    QStringList s;
    for (QAbstractButton *b : cubuk->findChildren<QAbstractButton *>()) {
        // isVisibleTo() leaves out buttons hidden inside the bar without asking whether the bar's
        // own window is on screen.
        if (b->isVisibleTo(cubuk))
            s << (b->text().isEmpty() ? b->toolTip() : b->text()) + (b->isEnabled() ? QString() : QStringLiteral("(kapalı)"));
    }
    return s;
}

// A school of real size: `sayi` more active teachers, every fifth with a
// long Turkish name.
void kalabalikOkul(SahteSunucu &sunucu, int sayi)
{
    // With 60 teachers the long name falls on 0, 5, 10 up to 55, which makes 12 of them;
    // kalabalikPanelKayar counts on that number when it searches for a word found in the long
    // name.
    for (int i = 0; i < sayi; ++i) {
        // The number makes each name differ. In the short form it is padded to two digits, so that
        // "Öğretmen 07" sorts before "Öğretmen 12".
        const QString ad = i % 5 == 0 ? QStringLiteral("Ayşegül Gülşen Çağlayan Özdemiroğlu Karaçalı Şişmanoğlu %1 "
                                                       "Ilgaz İğdeli Öztürkmenoğlu")
                                            .arg(i)
                                      : QStringLiteral("Öğretmen %1 Yılmaz").arg(i, 2, 10, QLatin1Char('0'));
        // The records go straight into the server's data, so this has to run before the screen
        // loads its people. Id and user name carry the number too and stay unique.
        sunucu.veri()["kullanicilar"].push_back(Json{{"id", QStringLiteral("k-kalabalik-%1").arg(i).toStdString()},
                                                      {"ad_soyad", ad.toStdString()},
                                                      {"kullanici_adi", QStringLiteral("ogretmen%1").arg(i).toStdString()},
                                                      {"rol", "ogretmen"},
                                                      {"aktif", true}});
    }
}

} // namespace

// QTest runs each slot on its own, and each test builds its own environment, so edits made in one
// roster do not reach another test. Seat keys read day/place/index: "3/y-koridor/0" is the first
// seat of y-koridor on Wednesday. The weekly screen opens on the week of 8 September 2025, and the
// boarding screen uses the day of the month as its day, as in "12/p-kiz/0".
class TstNobetCizelgesi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The roster's people with a new account whose id is a number: the
    // others are offered and the screen says which one it left out.
    void okunamayanHesapAtlanir()
    {
        NobetCizelgesiOrtami n;
        // The id is a JSON number where the roster's other people have text such as "k-ayse"; the
        // rest of the record is well formed, so the id alone makes it unreadable.
        n.o.sunucu.veri()["kullanicilar"].push_back(Json{{"id", 1001}, {"ad_soyad", "Yeni Hesap"},
                                                         {"kullanici_adi", "yeni.hesap"}, {"rol", "ogretmen"}, {"aktif", true}});
        auto e = n.ac();
        // One unreadable record must not cost the whole list: the people with a proper id are
        // still there.
        QVERIFY(e->durum().ogretmenler.contains(QStringLiteral("k-ayse")));
        // The notice counts the records left out and names them with their id, so the person can
        // be found among the accounts.
        QTRY_COMPARE(EkranOrtami::sonBildirim(e.get()),
                     QStringLiteral("Sunucudan gelen 1 kayıt okunamadığı için gösterilmiyor: Yeni Hesap (kimlik 1001)."));
    }

    void genislikEsigiVeDuzenlemelerKorunur()
    {
        NobetCizelgesiOrtami o;
        // 899 is one pixel below the width at which the screen changes from day cards to the table
        // with its side panel; the resize to 900 further down crosses that edge.
        auto e = o.ac(false, 899);
        QVERIFY(!e->genis());
        // One card for each day from Monday to Friday.
        QCOMPARE(e->gunKartlari().size(), 5);
        QVERIFY(!e->tablo());
        QVERIFY(!e->panelGorunur());
        // The edit goes in through the state and is not saved, so the layout change that follows
        // has something to lose.
        e->durum().yerlestir({3, QStringLiteral("y-koridor"), 0}, QStringLiteral("k-can"), std::nullopt, false);
        e->resize(900, 900);
        // The new layout is built after the resize event, so the table is waited for before the
        // other parts are checked.
        QTRY_VERIFY(e->tablo());
        QVERIFY(e->genis());
        QVERIFY(e->panelGorunur());
        QVERIFY(e->gunKartlari().isEmpty());
        // The seat is looked up again because the widget of the card layout does not belong to the
        // table. Its name can come only from the unsaved edit, since this seat is empty in the
        // server's roster.
        QTRY_COMPARE(cizelgeKoltugu(*e, QStringLiteral("3/y-koridor/0"))->anaSatir(), QStringLiteral("Can Yıldız"));
        // Still marked as changed: crossing the width rebuilds the widgets from the state and does
        // not load the period again.
        QVERIFY(e->durum().degisti);
        // The teacher panel lists the active users, the inactive one not.
        const QStringList basliklar = e->panel()->basliklar();
        QCOMPARE(basliklar, (QStringList{"ÖĞRETMENLER", "İDARECİLER"}));
        for (OgretmenSatiri *s : e->panel()->satirlar())
            QVERIFY(s->satir().id != QLatin1String("k-pasif"));
    }

    void kalabalikPanelKayar_data()
    {
        QTest::addColumn<bool>("pansiyon");
        QTest::newRow("haftalık") << false;
        QTest::newRow("pansiyon") << true;
    }

    // Sixty more teachers: every row keeps its height, the wheel scrolls the
    // panel, and scrolling brings the last row into view.
    void kalabalikPanelKayar()
    {
        QFETCH(bool, pansiyon);
        NobetCizelgesiOrtami o;
        // Before the screen is opened, so that its first load already brings the sixty.
        kalabalikOkul(o.o.sunucu, 60);
        auto e = o.ac(pansiyon, 1360);
        e->resize(1360, 860);
        QVERIFY(e->panelGorunur());
        OgretmenPaneli *panel = e->panel();
        QScrollArea *kaydirma = panel->kaydirma();
        // The number of people the panel should end up with, taken from the state and not from the
        // widgets, because the rows are made in batches while scrolling.
        const qsizetype kisi = e->durum().panelSatirlari().size();
        // More than the sixty added, since the roster's own people are listed as well.
        QVERIFY(kisi > 60);
        QTRY_VERIFY(!panel->satirlar().isEmpty());
        QCOMPARE(panel->basliklar().first(), QStringLiteral("ÖĞRETMENLER"));
        QScrollBar *cubuk = kaydirma->verticalScrollBar();
        // The scroll bar has no range until the rows are laid out, and a wheel event sent before
        // that would move nothing.
        QTRY_VERIFY(cubuk->maximum() > 0);

        // The wheel over the rows (a sent event reaches the view directly).
        const QPointF yer = panel->satirlar().front()->mapTo(kaydirma->viewport(), QPointF(20, 20));
        // -120 is one notch of a common mouse wheel turned towards the user, which scrolls down.
        // The pixel delta is left empty, as with a plain wheel.
        QWheelEvent teker(yer, kaydirma->viewport()->mapToGlobal(yer), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(kaydirma->viewport(), &teker);
        QVERIFY(cubuk->value() > 0);

        // Scrolls to the end again and again until the row count reaches the number of people; a
        // panel that stopped making batches would return a smaller number.
        QCOMPARE(sonunaKadarKaydir(kaydirma, [panel] { return panel->satirlar().size(); }, kisi), kisi);
        const QList<OgretmenSatiri *> satirlar = panel->satirlar();
        QCOMPARE(panel->basliklar(), (QStringList{"ÖĞRETMENLER", "İDARECİLER"}));
        // The last batch gets its size a little after it is made, so its last row is waited for
        // before the loop compares the heights at once.
        QTRY_COMPARE(satirlar.back()->height(), OgretmenSatiri::satirYuksekligi);
        for (OgretmenSatiri *s : satirlar)
            QCOMPARE(s->height(), OgretmenSatiri::satirYuksekligi);
        // Rows lie one below the other once the last batch is laid out.
        const auto ayri = [&satirlar] {
            // Compares neighbours: row i must start at least one row height below the start of row
            // i - 1, so squeezed or overlapping rows are caught even when their own height is
            // right.
            for (int i = 1; i < satirlar.size(); ++i) {
                if (satirlar[i]->y() < satirlar[i - 1]->y() + OgretmenSatiri::satirYuksekligi)
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(ayri());
        // With margins of 0 the view moves just as far as needed, so the check below also notices
        // a last row cut off by a pixel.
        kaydirma->ensureWidgetVisible(satirlar.back(), 0, 0);
        // The row's place is taken in the viewport's coordinates, where its whole rectangle has to
        // fit, not just its top.
        const QRect gorunen = QRect(satirlar.back()->mapTo(kaydirma->viewport(), QPoint(0, 0)), satirlar.back()->size());
        QVERIFY(kaydirma->viewport()->rect().contains(gorunen));

        // A search that leaves a few rows shows them; the list is built anew.
        panel->aramaAlani()->setText(QStringLiteral("ılgaz"));
        // The 12 long names of kalabalikOkul hold "Ilgaz". The search text starts with the dotless
        // small ı, so a match also needs Turkish rules for upper and lower case.
        QTRY_COMPARE(panel->satirlar().size(), 12);
        QCOMPARE(panel->satirlar().front()->height(), OgretmenSatiri::satirYuksekligi);
    }

    void yersizDonemVeYerlerSayfasi()
    {
        NobetCizelgesiOrtami o;
        // Without a building there are no places, and the proposal's assignments are emptied with
        // them so that they do not point at places that are gone.
        o.o.sunucu.veri()["nobet"]["yerler_belgesi"]["binalar"] = Json::array();
        o.o.sunucu.veri()["nobet"]["haftalar"]["0"]["oneri"]["atamalar"] = Json::array();
        // Built by hand inside a BolumYigini, since the button under test opens the places as a
        // second page and needs a stack to put it on.
        auto *ekran = new HaftalikNobetEkrani(false);
        BolumYigini yigin(ekran);
        yigin.resize(1300, 900);
        yigin.show();
        NobetCizelgesiOrtami::hazir(*ekran);
        // With no places the notice stands in for the roster: table, day cards, teacher panel,
        // print button and the bar at the foot are all absent.
        QVERIFY(ekran->bildirimKutulari().front().startsWith(QStringLiteral("Önce okulun nöbet yerlerini tanımlayın")));
        QVERIFY(!ekran->tablo());
        QVERIFY(ekran->gunKartlari().isEmpty());
        QVERIFY(!ekran->panelGorunur());
        QVERIFY(!ekran->yazdirDugmesi());
        QVERIFY(!ekran->altCubuk()->isVisibleTo(ekran));

        // Counted before the visit, so that the check at the end sees just the requests made after
        // it.
        const int once = o.o.istekler(QStringLiteral("/v1/nobet-haftasi")).size();
        ekran->findChild<QPushButton *>(QStringLiteral("yerleri_tanimla"))->click();
        QTRY_COMPARE(yigin.sayfaSayisi(), 2);
        auto *yerler = qobject_cast<NobetYerleriEkrani *>(yigin.ustSayfa());
        QVERIFY(yerler);
        // The page is there before its data; the wait is for the buildings to arrive in its state.
        QTRY_VERIFY(yerler->durum().binalar);
        QCOMPARE(yerler->findChild<UstBaslik *>()->findChildren<QLabel *>().last()->text(), QStringLiteral("Nöbet Yerleri"));
        yerler->findChild<QToolButton *>(QStringLiteral("geri"))->click();
        QTRY_COMPARE(yigin.sayfaSayisi(), 1);
        // The roster reloads when the places page closes.
        QTRY_COMPARE(o.o.istekler(QStringLiteral("/v1/nobet-haftasi")).size(), once + 1);
    }

    void yerlerSayfasiHataVeSaat()
    {
        NobetCizelgesiOrtami o;
        // Puts an answer of its own in front of the fake server's: status 500 with a message,
        // which the screen must show word for word next to a retry button.
        o.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/nobet-yerleri"),
                          [](const SahteSunucu::Istek &, SahteSunucu &) {
                              return SahteSunucu::Yanit::hata(500, QStringLiteral("x"), QStringLiteral("Yerler okunamadı."));
                          });
        NobetYerleriEkrani y(true);
        y.show();
        auto *tekrar = pencere<QPushButton>(&y, "tekrar_dene");
        QCOMPARE(y.findChild<BilgiKutusu *>()->metin(), QStringLiteral("Yerler okunamadı."));
        QVERIFY(tekrar);
        // Started without waiting, because the coroutine stays suspended until its dialog is
        // closed, and the test itself has to close it. The screen is passed as a parameter and not
        // captured: parameters are copied into the coroutine's frame, while captures would go with
        // the temporary lambda at the end of this line.
        [](NobetYerleriEkrani *y) -> QCoro::Task<> { co_await y->saatSec(false); }(&y);
        auto *p = pencere(&y, "saat_sec");
        // An hour and a minute of one digit each show that the stored text is padded: 7 and 5
        // become "07:05".
        p->findChild<QTimeEdit *>()->setTime(QTime(7, 5));
        p->accept();
        // Accepting the dialog resumes the coroutine, which writes the end time into the state a
        // little later.
        QTRY_COMPARE(y.durum().nobetBit, QStringLiteral("07:05"));
    }

    void gecmisDonem()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac();
        // One week back from 8 September is Monday the 1st.
        e->findChild<QToolButton *>(QStringLiteral("onceki"))->click();
        QTRY_COMPARE(e->durum().hafta, QDate(2025, 9, 1));
        // The date changes before the period's data is there, so the content is waited for
        // separately.
        NobetCizelgesiOrtami::hazir(*e);
        QTRY_VERIFY(e->bildirimKutulari().contains(
            QStringLiteral("Geçmiş haftanın çizelgesi değiştirilemez; PDF / Excel alınabilir.")));
        // Nothing can be edited in a past week, so the save bar and the teacher panel go, while
        // printing stays possible.
        QVERIFY(!e->altCubuk()->isVisibleTo(e.get()));
        QVERIFY(!e->panelGorunur());
        QVERIFY(e->yazdirDugmesi());
        // The button back to the current period appears once another period is open.
        QVERIFY(gorunen(e.get(), QStringLiteral("bu_donem")));
        // The seat itself refuses edits too; hiding the bar and the panel alone would still leave
        // clicks and drops on it.
        QVERIFY(!cizelgeKoltugu(*e, QStringLiteral("1/y-giris/0"))->duzenlenebilir());
    }

    // A name of 80 letters on a seat and on a deputy's slot ends in "…";
    // the tooltip holds it whole, while a name that fits has none.
    void uzunAdKoltuktaKisalir()
    {
        NobetCizelgesiOrtami o;
        const QString uzun =
            QStringLiteral("Şükrü Gülşen Çağlayan Özdemiroğlu Karaosmanoğulları Büyükçekmeceli İğdeoğlu Ağçı");
        // The names are changed on the server before the screen loads. The teacher sits on
        // Monday's first seat at the entrance, the deputy has Tuesday's first slot.
        o.o.kullanici(QStringLiteral("k-ayse"))["ad_soyad"] = uzun.toStdString();
        o.o.kullanici(QStringLiteral("k-mudur-yrd"))["ad_soyad"] = uzun.toStdString();
        auto e = o.ac(false, 1360);
        KoltukKutusu *k = cizelgeKoltugu(*e, QStringLiteral("1/y-giris/0"));
        // anaSatir() gives the full name even where the drawn one is cut, so the shortening has to
        // be checked through the tooltip.
        QTRY_COMPARE(k->anaSatir(), uzun);
        // grab() renders the seat at its real size, so the tooltip is read after a paint and not
        // before the name has met the seat's width.
        k->grab();
        QCOMPARE(k->ipucuMetni(), uzun);
        KoltukKutusu *kisa = cizelgeKoltugu(*e, QStringLiteral("1/y-giris/1"));
        kisa->grab();
        QCOMPARE(kisa->ipucuMetni(), QString());
        IdareciKoltugu *idareci = nullptr;
        // A deputy's slot is found by its day and its order within the day; the visibility test
        // passes over slots left from an earlier build.
        for (IdareciKoltugu *i : e->findChildren<IdareciKoltugu *>()) {
            if (i->isVisible() && i->gun() == 2 && i->sira() == 0)
                idareci = i;
        }
        QVERIFY(idareci);
        QCOMPARE(idareci->metin(), uzun);
        idareci->grab();
        QCOMPARE(idareci->ipucuMetni(), uzun);
        karsitlik::kaydet(e.get(), QStringLiteral("uzun_ad_cizelge"));
    }

    void koltugaDokunmak()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac();
        // An empty editable seat opens the picker at once.
        KoltukKutusu *bos = cizelgeKoltugu(*e, QStringLiteral("3/y-koridor/0"));
        QCOMPARE(bos->anaSatir(), QStringLiteral("Boş"));
        QTest::mouseClick(bos, Qt::LeftButton);
        auto *sec = pencere<OgretmenSecPenceresi>(e.get(), "ogretmen_sec");
        QCOMPARE(sec->windowTitle(), QStringLiteral("Çarşamba · 1. Kat Koridor"));
        // Three plain letters must find "İbrahim Koç": the search matches a small i with the
        // dotted capital İ.
        sec->aramaAlani()->setText(QStringLiteral("ibr"));
        QCOMPARE(gorunenSatirlar(sec->liste()).size(), 1);
        // The line under the name tells how the person stands this week, which helps to choose
        // somebody with less duty.
        QVERIFY(gorunenSatirlar(sec->liste()).front().startsWith(QStringLiteral("İbrahim Koç\nBu hafta: ")));
        sec->sec(QStringLiteral("k-ibrahim"));
        // A placing rebuilds the seats, so the result is read from the seat found anew and not
        // from the pointer that was clicked.
        QTRY_COMPARE(cizelgeKoltugu(*e, QStringLiteral("3/y-koridor/0"))->anaSatir(), QStringLiteral("İbrahim Koç"));
        QVERIFY(e->durum().degisti);
        QTRY_COMPARE(cip(*e), QStringLiteral("Kaydedilmedi"));

        // A filled one opens its menu; emptying it takes one choice.
        QTest::mouseClick(cizelgeKoltugu(*e, QStringLiteral("3/y-giris/0")), Qt::LeftButton);
        auto *menu = pencere(e.get(), "koltuk_menusu");
        QCOMPARE(menu->windowTitle(), QStringLiteral("Çarşamba · Ana Bina · Giriş Kapısı"));
        QVERIFY(!menu->findChild<QPushButton *>(QStringLiteral("yerine_kaldir")));
        // Emptying asks no further question; the change remains an unsaved edit until the roster
        // is saved.
        menu->findChild<QPushButton *>(QStringLiteral("bosalt"))->click();
        QTRY_COMPARE(cizelgeKoltugu(*e, QStringLiteral("3/y-giris/0"))->anaSatir(), QStringLiteral("Boş"));
        // A locked day's seat reacts to nothing.
        QTest::mouseClick(cizelgeKoltugu(*e, QStringLiteral("1/y-giris/0")), Qt::LeftButton);
        // That nothing opens can be shown only by giving the event loop time to open it; without
        // the wait the check would pass too early.
        QTest::qWait(20);
        QVERIFY(!e->findChild<QDialog *>(QStringLiteral("koltuk_menusu")));
    }

    // The seat's menu dismissed by Escape, then a click on the window: menus
    // and dialogs open again afterwards, in the table and in the day cards.
    void menuKapanincaYenisiAcilir_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::newRow("tablo") << 1300;
        // 700 lies below the 900 at which the table begins, so the same clicks run on the seats of
        // the day cards.
        QTest::newRow("gün kartları") << 700;
    }
    void menuKapanincaYenisiAcilir()
    {
        QFETCH(int, genislik);
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, genislik);
        const QString anahtar = QStringLiteral("3/y-giris/0");
        QTest::mouseClick(cizelgeKoltugu(*e, anahtar), Qt::LeftButton);
        // A QPointer, because the menu may be deleted as it closes; a plain pointer could not be
        // asked afterwards.
        QPointer<QDialog> menu = pencere(e.get(), "koltuk_menusu");
        QTest::keyClick(menu, Qt::Key_Escape);
        // Hidden or already deleted, either one counts as closed.
        QTRY_VERIFY(!menu || !menu->isVisible());
        // Point (4, 4) lies at the window's corner, away from the seats, so this click opens
        // nothing of its own.
        QTest::mouseClick(e.get(), Qt::LeftButton, {}, QPoint(4, 4));
        // Longer than the double-click interval, so the next press is a new single click and not
        // the second half of a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QTest::mouseClick(cizelgeKoltugu(*e, anahtar), Qt::LeftButton);
        menu = pencere(e.get(), "koltuk_menusu");
        QVERIFY(menu);
        menu->reject();
    }

    void suruklemeVeBirakma()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac();
        // From the panel onto an occupied seat: the occupant loses it.
        KoltukKutusu *hedef = cizelgeKoltugu(*e, QStringLiteral("3/y-giris/0"));
        QCOMPARE(hedef->anaSatir(), QStringLiteral("Mehmet Kaya"));
        // Hands the seat what a drag from the panel would carry. The empty second part says that
        // the person does not come from another seat.
        hedef->birak({QStringLiteral("k-sule"), std::nullopt});
        QTRY_COMPARE(cizelgeKoltugu(*e, QStringLiteral("3/y-giris/0"))->anaSatir(), QStringLiteral("Şule Arslan"));
        // A drop of another program is refused.
        QMimeData veri;
        // The data is in the program's own format and complete, so a refusal cannot come from
        // unreadable content.
        veri.setData(Tasinan::mimeTuru, Tasinan{QStringLiteral("k-can"), std::nullopt}.kodla());
        KoltukKutusu *bos = cizelgeKoltugu(*e, QStringLiteral("3/y-koridor/0"));
        // No drag is running in this application, so the event has no source widget, just as with
        // a drag that started in another program.
        QDropEvent disaridan(QPointF(5, 5), Qt::MoveAction, &veri, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bos, &disaridan);
        QVERIFY(!disaridan.isAccepted());
        // Time for a placing that might still arrive late; an event that was not accepted could
        // have queued one all the same.
        QTest::qWait(20);
        QCOMPARE(cizelgeKoltugu(*e, QStringLiteral("3/y-koridor/0"))->anaSatir(), QStringLiteral("Boş"));
        // A seat dropped on the panel is emptied.
        QVERIFY(e->panel()->kabulEder({QStringLiteral("k-sule"), QStringLiteral("3/y-giris/0")}));
        // This time the origin seat is part of what is carried; it tells the panel which seat to
        // empty.
        e->panel()->birak({QStringLiteral("k-sule"), QStringLiteral("3/y-giris/0")});
        QTRY_COMPARE(cizelgeKoltugu(*e, QStringLiteral("3/y-giris/0"))->anaSatir(), QStringLiteral("Boş"));
        // A person already on duty that day is asked about.
        cizelgeKoltugu(*e, QStringLiteral("3/y-bahce/0"))->birak({QStringLiteral("k-elif"), std::nullopt});
        auto *soru = pencere(e.get(), "yerlestir_sorusu");
        // The question names the duty the person already has that day and the place the drop was
        // aimed at, so both can be weighed before answering.
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Çarşamba günü Yemekhane nöbetçisi. Nöbetçi yetmiyorsa Ön Bahçe yerine de bakabilir."));
        soru->findChild<QPushButton *>(QStringLiteral("ekle"))->click();
        QTRY_COMPARE(cizelgeKoltugu(*e, QStringLiteral("3/y-bahce/0"))->anaSatir(), QStringLiteral("Elif Öztürk"));
        // "ekle" adds the second place and keeps the first, so the same name now stands on two
        // seats of the Wednesday.
        QCOMPARE(cizelgeKoltugu(*e, QStringLiteral("3/y-yemekhane/0"))->anaSatir(), QStringLiteral("Elif Öztürk"));
    }

    void altCubuk()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac();
        // The opening week is a proposal: nothing is saved yet, so there is no draft to delete.
        QCOMPARE(dugmeler(e->altCubuk()), (QStringList{"Taslak olarak kaydet", "Yayınla ve tebliğ et"}));
        e->durum().haftaDegis(QDate(2025, 9, 15));
        QTRY_COMPARE(e->durum().hafta, QDate(2025, 9, 15));
        NobetCizelgesiOrtami::hazir(*e);
        // The week of the 15th holds a saved draft. Without edits its save button is disabled and
        // reads "Kaydedildi", and the delete button is offered.
        QTRY_COMPARE(dugmeler(e->altCubuk()), (QStringList{"Taslağı sil", "Kaydedildi(kapalı)", "Yayınla ve tebliğ et"}));
        e->durum().bosalt(QStringLiteral("2/y-koridor/0"));
        // One edit turns the save button back on and takes the delete button away.
        QTRY_COMPARE(dugmeler(e->altCubuk()), (QStringList{"Taslak olarak kaydet", "Yayınla ve tebliğ et"}));
        // The flag is cleared by hand so that moving on starts from a state without unsaved edits.
        e->durum().degisti = false;
        e->durum().haftaDegis(QDate(2025, 9, 22));
        QTRY_COMPARE(e->durum().hafta, QDate(2025, 9, 22));
        NobetCizelgesiOrtami::hazir(*e);
        // The week of the 22nd is already published, so nothing is left but its disabled save
        // button; the label after the next edit warns that saving asks for acknowledgement again.
        QTRY_COMPARE(dugmeler(e->altCubuk()), QStringList{"Kaydedildi(kapalı)"});
        e->durum().bosalt(QStringLiteral("3/y-bahce/0"));
        QTRY_COMPARE(dugmeler(e->altCubuk()), QStringList{"Kaydet (yeniden tebliğ istenir)"});
        // The published chip opens the acknowledgement list.
        e->durum().degisti = false;
        // Applies the loaded roster to the state again, which undoes the emptied seat and brings
        // the published chip back.
        e->durum().uygula(*e->durum().cizelge);
        QTRY_COMPARE(cip(*e), QStringLiteral("Yayında · Tebliğ 2/7"));
        // A chip of an earlier build may still carry the same name, so the click goes to the
        // visible one.
        for (QWidget *c : e->findChildren<QWidget *>(QStringLiteral("durum_cipi"))) {
            if (c->isVisible())
                QTest::mouseClick(c, Qt::LeftButton);
        }
        auto *liste = pencere(e.get(), "teblig_listesi");
        QCOMPARE(liste->windowTitle(), QStringLiteral("Tebliğ durumu (2/7)"));
        // The list has a row for each of the seven people asked, not just for the two who have
        // acknowledged.
        QCOMPARE(liste->findChild<QListWidget *>()->count(), 7);
        liste->accept();
    }

    void donemSeciciDegisiklikteSorar()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac();
        QVERIFY(!gorunen(e.get(), QStringLiteral("bu_donem")));
        // One unsaved edit is enough to put the question in front of a change of period.
        e->durum().bosalt(QStringLiteral("3/y-giris/0"));
        e->findChild<QToolButton *>(QStringLiteral("sonraki"))->click();
        auto *soru = pencere(e.get(), "ortak_soru");
        QCOMPARE(soru->windowTitle(), QStringLiteral("Kaydedilmemiş değişiklik"));
        soru->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        // Staying must leave the week as well as the edit untouched, also after a moment in which
        // a load could have begun.
        QTest::qWait(20);
        QCOMPARE(e->durum().hafta, QDate(2025, 9, 8));
        QVERIFY(e->durum().degisti);
        e->findChild<QToolButton *>(QStringLiteral("sonraki"))->click();
        // Agreeing drops the edit: the next week opens and nothing is marked as changed.
        pencere(e.get(), "ortak_soru")->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_COMPARE(e->durum().hafta, QDate(2025, 9, 15));
        NobetCizelgesiOrtami::hazir(*e);
        QVERIFY(!e->durum().degisti);
        // The 15th is not the current week, so the way back to it is offered now.
        QTRY_VERIFY(gorunen(e.get(), QStringLiteral("bu_donem")));
    }

    // "Bu hafta" comes and goes with the period; the arrows stay where they
    // are, so two clicks on "→" both go forward.
    void donemOklariYerindeKalir_data()
    {
        QTest::addColumn<bool>("pansiyon");
        QTest::newRow("haftalık") << false;
        QTest::newRow("pansiyon") << true;
    }

    void donemOklariYerindeKalir()
    {
        QFETCH(bool, pansiyon);
        NobetCizelgesiOrtami o;
        auto e = o.ac(pansiyon);
        const auto yerler = [&e] {
            // Layout changes wait as posted events; delivering them here makes the positions final
            // before they are read.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QList<QPoint> s;
            for (const char *ad : {"onceki", "sonraki"}) {
                QWidget *w = gorunen(e.get(), QString::fromLatin1(ad));
                // A missing arrow is recorded as (-1, -1), so it shows up as a difference in the
                // comparison instead of being left out.
                s << (w ? w->mapTo(e.get(), QPoint(0, 0)) : QPoint(-1, -1));
            }
            return s;
        };
        QVERIFY(!gorunen(e.get(), QStringLiteral("bu_donem")));
        const QList<QPoint> once = yerler();
        // The same arrows, where they were, also while the period loads: a
        // hand going back several periods presses them again meanwhile.
        QWidget *oncekiOk = gorunen(e.get(), QStringLiteral("onceki"));
        static_cast<QToolButton *>(oncekiOk)->click();
        // Delivers queued calls and nothing else, so the click takes effect while the answer for
        // the new period is still outstanding. The positions below are those of a loading screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCOMPARE(yerler(), once);
        // The same widget, not merely one of the same name: an arrow replaced during the load
        // would lose a press that falls in between.
        QCOMPARE(gorunen(e.get(), QStringLiteral("onceki")), oncekiOk);
        NobetCizelgesiOrtami::hazir(*e);
        QCOMPARE(gorunen(e.get(), QStringLiteral("onceki")), oncekiOk);
        QTRY_VERIFY(gorunen(e.get(), QStringLiteral("bu_donem")));
        // Gives the button that just appeared time to push its neighbours before the positions are
        // compared.
        QTest::qWait(20);
        QCOMPARE(yerler(), once);
        // Forward once more returns to the current period, where the extra button goes away again,
        // and that must not move the arrows either.
        static_cast<QToolButton *>(gorunen(e.get(), QStringLiteral("sonraki")))->click();
        NobetCizelgesiOrtami::hazir(*e);
        QTRY_VERIFY(!gorunen(e.get(), QStringLiteral("bu_donem")));
        QTest::qWait(20);
        QCOMPARE(yerler(), once);
    }

    // The teacher panel comes after the period, the first save of a new
    // period takes the first-period hint away and brings the draft's delete
    // button, deleting the draft brings the hint back: no seat and no
    // button of the bar moves meanwhile.
    void ilkKayittaKoltuklarYerindeKalir_data()
    {
        QTest::addColumn<bool>("pansiyon");
        QTest::addColumn<int>("genislik");
        QTest::newRow("haftalık tablo") << false << 1300;
        // 800 is below the width for the table, so this row checks the day cards, where the panel
        // stays hidden throughout.
        QTest::newRow("haftalık kartlar") << false << 800;
        QTest::newRow("pansiyon") << true << 1300;
    }
    void ilkKayittaKoltuklarYerindeKalir()
    {
        QFETCH(bool, pansiyon);
        QFETCH(int, genislik);
        NobetCizelgesiOrtami o;
        auto e = o.ac(pansiyon, genislik);
        // Period 3 has nothing saved, so it opens as a proposal and shows the hint for a first
        // period.
        e->durum().haftaDegis(e->durum().donem(3));
        QTRY_VERIFY(e->durum().cizelge && e->durum().cizelge->durum == QLatin1String("oneri"));
        NobetCizelgesiOrtami::hazir(*e);
        QTRY_VERIFY(gorunen(e.get(), QStringLiteral("ilk_donem_ipucu")));
        // The teacher list, which loads beside the period, not there yet:
        // the panel's room is kept for it all the same.
        const SiraliHarita<QString, QString> ogretmenler = std::exchange(e->durum().ogretmenler, {});
        // The state was changed from outside, so the signal that makes the screen draw itself
        // again has to be sent by hand.
        Q_EMIT e->durum().guncellendi();
        QTRY_VERIFY(!e->panelGorunur());
        const auto yerler = [&e] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QStringList s;
            for (KoltukKutusu *k : e->findChildren<KoltukKutusu *>()) {
                // At most 40 seats are recorded, which bounds the comparison on the boarding
                // screen. The two buttons are added after the loop and so do not fall under the
                // limit.
                if (k->isVisible() && s.size() < 40) {
                    const QPoint p = k->mapTo(e.get(), QPoint());
                    s << QStringLiteral("%1 %2,%3").arg(k->anahtar().metin()).arg(p.x()).arg(p.y());
                }
            }
            for (const char *ad : {"kaydet", "yayinla"}) {
                QWidget *w = gorunen(e->altCubuk(), QString::fromLatin1(ad));
                const QPoint p = w ? w->mapTo(e.get(), QPoint()) : QPoint(-1, -1);
                // The width is noted for the buttons too: a new label could widen one without
                // moving its left edge.
                s << QStringLiteral("%1 %2,%3 %4").arg(QString::fromLatin1(ad)).arg(p.x()).arg(p.y()).arg(w ? w->width() : 0);
            }
            // A rebuild may hand out the seats in another order; sorted, the lists differ just
            // when something moved.
            s.sort();
            return s;
        };
        const QStringList once = yerler();
        // Two entries come from the buttons, found or not, so more than two proves that seats were
        // measured.
        QVERIFY(once.size() > 2);
        e->durum().ogretmenler = ogretmenler;
        Q_EMIT e->durum().guncellendi();
        // The panel appears from the threshold width on: it comes at 1300 and stays away at 800.
        QTRY_COMPARE(e->panelGorunur(), genislik >= HaftalikNobetEkrani::genisEsik);
        QCOMPARE(yerler(), once);

        QCoro::waitFor(e->durum().kaydet());
        QTRY_COMPARE(e->durum().cizelge->durum, QStringLiteral("taslak"));
        QTest::qWait(20);
        QVERIFY(!gorunen(e.get(), QStringLiteral("ilk_donem_ipucu")));
        QVERIFY(gorunen(e->altCubuk(), QStringLiteral("taslagi_sil")));
        QCOMPARE(yerler(), once);

        // The deletion asks first and stays suspended until the answer. The task is kept, the
        // question answered, and then it is waited for; waiting first would block on a dialog
        // nobody closes.
        auto silme = e->durum().taslakSil();
        pencere(e.get(), "ortak_soru")->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QCoro::waitFor(std::move(silme));
        QTRY_VERIFY(gorunen(e.get(), QStringLiteral("ilk_donem_ipucu")));
        QTest::qWait(20);
        QCOMPARE(yerler(), once);
    }

    void cikmadanOnceSorar()
    {
        NobetCizelgesiOrtami o;
        // An empty page lies at the bottom and the roster is opened on top of it, so that there is
        // a way back and leaving can be tested.
        BolumYigini yigin(new QWidget);
        yigin.resize(1300, 900);
        yigin.show();
        auto *e = new HaftalikNobetEkrani(true);
        yigin.sayfaAc(e);
        NobetCizelgesiOrtami::hazir(*e);
        e->durum().bosalt(QStringLiteral("1/p-erkek/0"));
        QVERIFY(!e->durum().degisti); // a locked day changes nothing
        // A placing on the 12th, a day that can still be edited, makes the unsaved change the rest
        // of the test needs.
        e->durum().yerlestir({12, QStringLiteral("p-kiz"), 0}, QStringLiteral("k-ayse"), std::nullopt, false);
        QTRY_VERIFY(e->findChild<QToolButton *>(QStringLiteral("geri")));
        e->findChild<QToolButton *>(QStringLiteral("geri"))->click();
        auto *soru = pencere(e, "ortak_soru");
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Değişiklikler kaydedilmedi. Çıkılsın mı?"));
        soru->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        QTest::qWait(20);
        // Two pages still: the answer "vazgec" kept the roster open.
        QCOMPARE(yigin.sayfaSayisi(), 2);
        // Signing out and closing the program ask the same question.
        std::optional<bool> birakilir;
        // The answer arrives later in the optional: no value means the question is still open,
        // false means that the user wants to stay.
        hepsiniSorBaslat(&yigin, birakilir);
        pencere(e, "ortak_soru")->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        QTRY_VERIFY(birakilir.has_value());
        QVERIFY(!*birakilir);
        // The edit has survived two refusals, so the question comes a third time; agreeing now
        // closes the page.
        e->findChild<QToolButton *>(QStringLiteral("geri"))->click();
        pencere(e, "ortak_soru")->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_COMPARE(yigin.sayfaSayisi(), 1);
    }

    void disaAktarma()
    {
        NobetCizelgesiOrtami o;
        QTemporaryDir dizin;
        // Puts a coroutine in the place of the save dialog. It returns the proposed file name
        // inside the temporary folder, so the export runs without a system window and the name
        // itself can be checked.
        dosya_kaydi::kayitPenceresi() = [&](QWidget *, QString, QString ad, QString, QString)
            -> QCoro::Task<std::optional<QString>> { co_return dizin.filePath(ad); };
        auto e = o.ac();
        e->durum().bosalt(QStringLiteral("3/y-giris/0"));
        // An export shows the saved roster, so with an open edit it stops at a notice and does not
        // even ask for the signature.
        e->yazdir(QStringLiteral("excel"));
        QCOMPARE(EkranOrtami::sonBildirim(e.get()), QStringLiteral("Önce değişiklikleri kaydedin."));
        QVERIFY(!e->findChild<QDialog *>(QStringLiteral("imza_sor")));

        QCoro::waitFor(e->durum().kaydet());
        e->yazdir(QStringLiteral("excel"));
        auto *imza = pencere<MetinFormu>(e.get(), "imza_sor");
        QCOMPARE(imza->kontroller().front()->text(), QStringLiteral("Kemal Aydın"));
        QVERIFY(!imza->findChild<QCheckBox *>(QStringLiteral("hep_bu_isim"))->isChecked());
        // The administrators are quick choices; one fills the field.
        const auto adaylar = imza->findChildren<SelectPill *>(QStringLiteral("imza_adayi"));
        QCOMPARE(adaylar.size(), 2);
        // The second candidate is marked because its name equals the one already in the field;
        // picking the first then replaces the text.
        QVERIFY(adaylar[1]->secili());
        adaylar[0]->click();
        QCOMPARE(imza->kontroller().front()->text(), QStringLiteral("Hasan Çelik"));
        imza->tamam();
        // The file name carries the first and the last day of the week, Monday the 8th to Friday
        // the 12th.
        QTRY_VERIFY(QFile::exists(dizin.filePath(QStringLiteral("Nobet_Cizelgesi_08.09.2025_12.09.2025.xlsx"))));
        // The export is also reported to the server, with the same two days written as ISO dates
        // and the number of entries.
        QVERIFY(o.o.sunucu.veri()["excel_indirmeleri"].back() ==
                Json::parse(R"({"rapor": "nobet_cizelgesi", "adet": 13, "baslangic": "2025-09-08", "bitis": "2025-09-12"})"));
        // The box unticked: the settings are left alone.
        QCOMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/okul/mudur")).size(), 0);
    }

    void pansiyonIlkImzasiSaklanirVePdfAcilir()
    {
        NobetCizelgesiOrtami o;
        auto *e = new HaftalikNobetEkrani(true);
        // The PDF opens as a preview page on the same stack, which is why the screen is not opened
        // alone here.
        BolumYigini yigin(e);
        yigin.resize(1300, 900);
        yigin.show();
        NobetCizelgesiOrtami::hazir(*e);
        e->yazdir(QStringLiteral("pdf"));
        auto *imza = pencere<MetinFormu>(e, "imza_sor");
        // No name is stored for the boarding roster yet, so the field is empty and the box for
        // keeping the name starts ticked, unlike on the weekly screen.
        QCOMPARE(imza->kontroller().front()->text(), QString());
        QVERIFY(imza->findChild<QCheckBox *>(QStringLiteral("hep_bu_isim"))->isChecked());
        imza->kontroller().front()->setText(QStringLiteral("  Hasan Çelik "));
        // The candidate is matched without the spaces around the typed name, and the name stored
        // at the end has lost them too.
        QVERIFY(imza->findChildren<SelectPill *>(QStringLiteral("imza_adayi"))[0]->secili());
        imza->tamam();
        QTRY_COMPARE(yigin.sayfaSayisi(), 2);
        auto *onizleme = qobject_cast<BaskiOnizleme *>(yigin.ustSayfa());
        QVERIFY(onizleme);
        // The page opens before its document is ready, so the result is waited for separately.
        QTRY_VERIFY(onizleme->sonuc());
        QCOMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/okul/mudur")).size(), 1);
        QVERIFY(o.o.sunucu.veri()["okul"]["mudur_yardimcilari"]["pansiyon"] == "Hasan Çelik");
    }

    // "Bundan sonra hep bu isim" writes the principal's whole record, built
    // from the profile. A colleague changed that record since the profile
    // was loaded: the store asks the settings' question first, and the
    // export goes on whatever the answer.
    void imzaSaklamakMeslektasDegisikliginiSorar_data()
    {
        // The value is the object name of the button that gives the answer.
        QTest::addColumn<QString>("secim");
        QTest::newRow("vazgeç") << "vazgec";
        QTest::newRow("yeniden yükle") << "yenidenYukle";
        QTest::newRow("yine de kaydet") << "ustuneYaz";
    }
    void imzaSaklamakMeslektasDegisikliginiSorar()
    {
        QFETCH(QString, secim);
        NobetCizelgesiOrtami o;
        QTemporaryDir dizin;
        dosya_kaydi::kayitPenceresi() = [&](QWidget *, QString, QString ad, QString, QString)
            -> QCoro::Task<std::optional<QString>> { co_return dizin.filePath(ad); };
        auto e = o.ac();
        // Changed after the screen was opened, so the session's profile still holds the old names
        // and no longer agrees with the server.
        Json &okul = o.o.sunucu.veri()["okul"];
        okul["mudur_adi"] = "Nermin Kara";
        okul["mudur_yardimcilari"]["pansiyon"] = "Selin Ak";
        e->yazdir(QStringLiteral("excel"));
        auto *imza = pencere<MetinFormu>(e.get(), "imza_sor");
        imza->kontroller().front()->setText(QStringLiteral("Hasan Çelik"));
        // Without the tick nothing would be written to the record, and there would be no conflict
        // to ask about.
        imza->findChild<QCheckBox *>(QStringLiteral("hep_bu_isim"))->setChecked(true);
        imza->tamam();
        auto *soru = pencere(e.get(), "ortak_cakisma");
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
            QStringLiteral("Müdür ve müdür yardımcıları siz düzenlerken başka bir yerden değişti.")));
        soru->findChild<QPushButton *>(secim)->click();
        // The export does not depend on the answer: the file must appear in the three cases alike.
        QTRY_VERIFY(QFile::exists(dizin.filePath(QStringLiteral("Nobet_Cizelgesi_08.09.2025_12.09.2025.xlsx"))));
        const bool yazildi = secim == QLatin1String("ustuneYaz");
        // Just "ustuneYaz" sends the record; the other two answers leave the server without a
        // write request.
        QCOMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/okul/mudur")).size(), yazildi ? 1 : 0);
        // The record is written whole from the older profile, so overwriting also replaces the two
        // names the colleague changed, not just the duty signature. With the other answers they
        // stay.
        QCOMPARE(okul["mudur_adi"] == "Nermin Kara", !yazildi);
        QCOMPARE(okul["mudur_yardimcilari"]["pansiyon"] == "Selin Ak", !yazildi);
        QCOMPARE(okul["mudur_yardimcilari"]["nobet"] == "Hasan Çelik", yazildi);
        // Reloading brings the colleague's name into the session's profile, so a later attempt
        // starts from the current record.
        if (secim == QLatin1String("yenidenYukle"))
            QTRY_COMPARE(o.o.oturum->profil()->okul.mudurAdi, QStringLiteral("Nermin Kara"));
    }

    void idareciElleYazilir()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac();
        IdareciKoltugu *koltuk = nullptr;
        // Takes a visible deputy slot of day 4, a Thursday; with several slots that day the last
        // one found is used, and any of them serves.
        for (IdareciKoltugu *k : e->findChildren<IdareciKoltugu *>()) {
            if (k->gun() == 4 && k->isVisible())
                koltuk = k;
        }
        QVERIFY(koltuk);
        QTest::mouseClick(koltuk, Qt::LeftButton);
        auto *sec = pencere<OgretmenSecPenceresi>(e.get(), "ogretmen_sec");
        QCOMPARE(sec->windowTitle(), QStringLiteral("Perşembe · Nöbetçi müdür yardımcısı"));
        // For a deputy's slot the picker puts the administrators at the top, so the first row is
        // their heading and not a person.
        QVERIFY(sec->liste()->item(0)->text() == QStringLiteral("İDARECİLER"));
        sec->findChild<QPushButton *>(QStringLiteral("#elle"))->click();
        auto *form = pencere<MetinFormu>(e.get(), "");
        // Spaces around the name check that it is trimmed before it is stored.
        form->kontroller().front()->setText(QStringLiteral(" Nuri Bey "));
        form->tamam();
        QTRY_COMPARE(e->durum().idareciler.bul(4)->front().ad, QStringLiteral("Nuri Bey"));
        // A typed name belongs to no account, so it is kept without an id, and it is the only
        // entry for that day.
        QCOMPARE(*e->durum().idareciler.bul(4), (QList<NobetIdarecisi>{{QStringLiteral("Nuri Bey"), std::nullopt}}));
        QVERIFY(e->durum().degisti);
    }

    void bolumlerVePansiyonSeridi()
    {
        NobetCizelgesiOrtami o;
        MasaustuKabuk kabuk;
        kabuk.resize(1400, 900);
        kabuk.show();
        kabuk.sec(QStringLiteral("nobet"));
        // A section's stack is made when the section is chosen, so it is waited for before its
        // first screen is asked for.
        QTRY_VERIFY(kabuk.yigin(QStringLiteral("nobet")));
        auto *haftalik = qobject_cast<HaftalikNobetEkrani *>(kabuk.yigin(QStringLiteral("nobet"))->ilkEkran());
        QVERIFY(haftalik && !haftalik->pansiyon());
        NobetCizelgesiOrtami::hazir(*haftalik);
        QTRY_VERIFY(haftalik->findChild<QPushButton *>(QStringLiteral("pansiyon_serit")));
        haftalik->findChild<QPushButton *>(QStringLiteral("pansiyon_serit"))->click();
        // The strip opens the boarding roster as a second page of the same section; it does not
        // switch sections.
        QTRY_COMPARE(kabuk.yigin(QStringLiteral("nobet"))->sayfaSayisi(), 2);
        auto *ustteki = qobject_cast<HaftalikNobetEkrani *>(kabuk.yigin(QStringLiteral("nobet"))->ustSayfa());
        QVERIFY(ustteki && ustteki->pansiyon());
        NobetCizelgesiOrtami::hazir(*ustteki);
        // The boarding roster must not offer the strip again, or it could be opened on top of
        // itself.
        QVERIFY(!ustteki->findChild<QPushButton *>(QStringLiteral("pansiyon_serit")));

        // The same kind of screen, now as the first page of its own section, which makes the
        // difference for the back button below.
        kabuk.sec(QStringLiteral("pansiyon_nobet"));
        QTRY_VERIFY(kabuk.yigin(QStringLiteral("pansiyon_nobet")));
        auto *pansiyon = qobject_cast<HaftalikNobetEkrani *>(kabuk.yigin(QStringLiteral("pansiyon_nobet"))->ilkEkran());
        QVERIFY(pansiyon && pansiyon->pansiyon());
        NobetCizelgesiOrtami::hazir(*pansiyon);
        // A section's first screen has no way back.
        QTRY_VERIFY(std::none_of(pansiyon->findChildren<QToolButton *>(QStringLiteral("geri")).begin(),
                                 pansiyon->findChildren<QToolButton *>(QStringLiteral("geri")).end(),
                                 [](QToolButton *b) { return b->isVisible(); }));
    }

    void pansiyonHedefGuneKayar()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac(true, 800);
        // Seats up to the 5th, today the 10th: the 10th's card is at the top.
        QTRY_VERIFY(e->kaydirma()->verticalScrollBar()->value() > 0);
        QWidget *kart = e->hedefKarti(10);
        QVERIFY(kart);
        // The card's top measured in the scrolled content, so the value does not depend on where
        // the view stands now.
        const int y = kart->mapTo(e->kaydirma()->widget(), QPoint(0, 0)).y();
        // The card stops 5 percent of the view's height below the upper edge. With a top at 1000
        // and a view 600 high this is 1000 - 30 = 970; the clamp covers cards too near the start
        // or the end for that.
        QCOMPARE(e->kaydirma()->verticalScrollBar()->value(),
                 std::clamp(y - int(e->kaydirma()->viewport()->height() * 0.05), 0,
                            e->kaydirma()->verticalScrollBar()->maximum()));
    }

    void yonlendirmeAdimlari()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac();
        QStringList basliklar;
        for (const YonlendirmeAdimi &a : e->yonlendirmeAdimlari())
            basliklar << a.baslik;
        QCOMPARE(basliklar, (QStringList{"Hafta ve durumu", "Öğretmen yazma", "Nöbetçi müdür yardımcısı",
                                         "Kaydet ve yayınla", "Nöbet yerleri ve dönüşüm"}));
        QCOMPARE(e->yonlendirme()->kimlik(), QStringLiteral("nobet_cizelgesi"));
        // A step points at a part of the screen, and without one the guide would have nothing to
        // show; the title in the message tells which step failed.
        for (const YonlendirmeAdimi &a : e->yonlendirmeAdimlari())
            QVERIFY2(a.hedef->baglam(), qPrintable(a.baslik));
        auto p = o.ac(true);
        QCOMPARE(p->yonlendirmeAdimlari()[0].baslik, QStringLiteral("Ay ve durumu"));
        QCOMPARE(p->yonlendirmeAdimlari()[4].baslik, QStringLiteral("Pansiyon yerleri ve saatler"));
    }

    // At real size the week is wider and taller than its room: a sideways
    // scroll bar is in view wherever the page stands, and an edit, a drop,
    // the 30-second refresh, F5 or a seat's picker reloading the people keep
    // both the sideways and the downward position.
    void tabloKaydirmasiKorunur()
    {
        NobetCizelgesiOrtami o(true);
        // 1110 is wide enough for the table with its panel, but not for all columns of a roster
        // this large, so both scroll bars get a range.
        auto e = o.ac(false, 1110);
        e->resize(1110, 860);
        QTRY_VERIFY(e->tablo() && e->panelGorunur());
        QScrollBar *yatay = e->tabloKaydirma()->horizontalScrollBar();
        QScrollBar *dikey = e->kaydirma()->verticalScrollBar();
        QTRY_VERIFY(yatay->maximum() > 0 && dikey->maximum() > 0);
        // isVisible() stays true for a widget that is scrolled out of view, so its whole rectangle
        // must also lie inside the scroll area's, both measured in the screen's coordinates.
        const auto gorunuyor = [&e](QWidget *w) {
            const QRect gorunum(e->kaydirma()->mapTo(e.get(), QPoint()), e->kaydirma()->size());
            return w->isVisible() && gorunum.contains(QRect(w->mapTo(e.get(), QPoint()), w->size()));
        };
        // At the top the copy at the view's foot, at the foot the table's own.
        QCOMPARE(dikey->value(), 0);
        QTRY_VERIFY(gorunuyor(e->yatayCubuk()));
        // Moving the copy has to move the table: the two bars show one position.
        e->yatayCubuk()->setValue(e->yatayCubuk()->maximum());
        QCOMPARE(yatay->value(), yatay->maximum());
        dikey->setValue(dikey->maximum());
        // At the foot the table's own bar is in view, so the copy hides and there are not two of
        // them.
        QTRY_VERIFY(!e->yatayCubuk()->isVisible());
        QVERIFY(gorunuyor(yatay));

        // The last place on Friday is the seat at the far corner of the table. It is in view just
        // when both positions are kept, which makes it the seat to test with.
        const QString cumaYeri = e->durum().cizelge->yerler.last().id;
        const QString cuma = QStringLiteral("5/%1/0").arg(cumaYeri);
        KoltukKutusu *k = cizelgeKoltugu(*e, cuma);
        QVERIFY(e->tabloKaydirma()->viewport()->rect().contains(
            QRect(k->mapTo(e->tabloKaydirma()->viewport(), QPoint()), k->size())));
        const int x = yatay->value();
        const int y = dikey->value();

        QString bostaki;
        // Looks for the first person without any duty, so the drop below raises no question about
        // a second duty on the same day.
        for (const auto &s : e->durum().panelSatirlari()) {
            if (s.nobetsiz && bostaki.isEmpty())
                bostaki = s.id;
        }
        QVERIFY(!bostaki.isEmpty());
        // The order matters: the drop comes first and fills the seat, so the click in the last
        // entry opens the menu of a filled seat and not the picker directly.
        const QList<std::pair<const char *, std::function<void()>>> olaylar{
            {"bırakma", [&] { cizelgeKoltugu(*e, cuma)->birak({bostaki, std::nullopt}); }},
            {"aralıklı tazeleme", [&] { Q_EMIT Tazeleme::sinyaller().aralikli(); }},
            {"F5", [] { Tazeleme::simdi(); }},
            {"öğretmen seçimi", [&] {
                 QTest::mouseClick(cizelgeKoltugu(*e, cuma), Qt::LeftButton);
                 pencere(e.get(), "koltuk_menusu")->findChild<QPushButton *>(QStringLiteral("sec"))->click();
             }},
        };
        for (const auto &[ad, olay] : olaylar) {
            // The drop leaves an unsaved edit; it is saved before the next event so that the
            // refreshes start from a saved roster.
            if (e->durum().degisti)
                QCoro::waitFor(e->durum().kaydet());
            // A load or save still running could rebuild the screen by itself and be taken for the
            // effect of the event.
            QTRY_VERIFY(!e->durum().islemde && !e->tazelenir()->calisiyor());
            QTest::qWait(10);
            // The number of builds so far. Unless it grows, the positions below would be compared
            // on a screen that has not been rebuilt and would prove nothing.
            const int once = e->insaSayisi();
            olay();
            QTRY_VERIFY2(e->insaSayisi() > once, ad);
            // A scroll position can still jump when the new layout settles, so it is read a moment
            // after the build.
            QTest::qWait(20);
            QVERIFY2(yatay->value() == x, qPrintable(QStringLiteral("%1: %2 != %3").arg(QString::fromUtf8(ad)).arg(yatay->value()).arg(x)));
            QVERIFY2(dikey->value() == y, qPrintable(QStringLiteral("%1: %2 != %3").arg(QString::fromUtf8(ad)).arg(dikey->value()).arg(y)));
        }
        // The seat's picker opened over Friday, still in view.
        auto *sec = pencere<OgretmenSecPenceresi>(e.get(), "ogretmen_sec");
        QCOMPARE(yatay->value(), x);
        sec->reject();
        // The person dropped at the beginning is still on the seat after the save and both
        // refreshes.
        QCOMPARE(cizelgeKoltugu(*e, cuma)->anaSatir(), *e->durum().ogretmenler.bul(bostaki));
    }

    // The teacher panel of a school of real size scrolled to its end keeps
    // its place through the 30-second refresh, F5 and an edit: the person at
    // the top of its view stays there, also when a row above it moves.
    void panelKaydirmasiKorunur()
    {
        NobetCizelgesiOrtami o(true);
        auto e = o.ac(false, 1360);
        e->resize(1360, 860);
        QTRY_VERIFY(e->tablo() && e->panelGorunur());
        OgretmenPaneli *panel = e->panel();
        QScrollArea *kaydirma = panel->kaydirma();
        QScrollBar *cubuk = kaydirma->verticalScrollBar();
        // More than 1000 pixels of range means that a position lost to a rebuild cannot pass for
        // the old one.
        QTRY_VERIFY(cubuk->maximum() > 1000);
        cubuk->setValue(cubuk->maximum());
        QTest::qWait(20);
        // The person whose row is at the top of the view, and where it stands.
        const auto enUstteki = [kaydirma, panel]() -> std::pair<QString, int> {
            // Goes down the rows to the first one whose lower edge is below the top of the view. A
            // row cut by that edge counts and has a negative y: at -30 with a height of 50, 20
            // pixels still show.
            for (OgretmenSatiri *s : panel->satirlar()) {
                const int y = s->mapTo(kaydirma->viewport(), QPoint()).y();
                if (s->isVisible() && y + s->height() > 0)
                    return {s->satir().id, y};
            }
            return {};
        };
        const auto ust = enUstteki();
        const int konum = cubuk->value();
        QVERIFY(konum > 1000 && !ust.first.isEmpty());
        // Keeps the row widgets themselves, to tell later whether a refresh without news has
        // replaced them.
        const QList<OgretmenSatiri *> ilkSatirlar = panel->satirlar();

        QString bostaki;
        for (const auto &s : e->durum().panelSatirlari()) {
            if (s.nobetsiz && bostaki.isEmpty())
                bostaki = s.id;
        }
        // The person to be dropped must not be the one at the top of the view, because the edit
        // changes that person's own row.
        QVERIFY(!bostaki.isEmpty() && bostaki != ust.first);
        const QString cuma = QStringLiteral("5/%1/0").arg(e->durum().cizelge->yerler.last().id);
        // The drop stands last since it is the event that changes the list; the two before it must
        // find it unchanged.
        const QList<std::pair<const char *, std::function<void()>>> olaylar{
            {"aralıklı tazeleme", [] { Q_EMIT Tazeleme::sinyaller().aralikli(); }},
            {"F5", [] { Tazeleme::simdi(); }},
            {"bırakma", [&] { cizelgeKoltugu(*e, cuma)->birak({bostaki, std::nullopt}); }},
        };
        for (const auto &[ad, olay] : olaylar) {
            QTRY_VERIFY(!e->durum().islemde && !e->tazelenir()->calisiyor());
            const int once = e->insaSayisi();
            olay();
            QTRY_VERIFY2(e->insaSayisi() > once, ad);
            QTest::qWait(20);
            const auto simdi = enUstteki();
            // Compares the person and the exact pixel. The scroll value alone would not do,
            // because a row moving above the view may change it while the view looks the same.
            QVERIFY2(simdi == ust, qPrintable(QStringLiteral("%1: %2 at %3, was %4 at %5")
                                                  .arg(QString::fromUtf8(ad), simdi.first)
                                                  .arg(simdi.second)
                                                  .arg(ust.first)
                                                  .arg(ust.second)));
            // Before the edit nothing changed: the rows are the same widgets.
            if (!e->durum().degisti) {
                // Nothing new came from the server, so the scroll value is the same and the rows
                // were not even rebuilt.
                QCOMPARE(cubuk->value(), konum);
                QCOMPARE(panel->satirlar(), ilkSatirlar);
            }
        }
        // Proves that the drop took effect, and so that the last round really tested a changed
        // list.
        QVERIFY(e->durum().degisti);
    }

    // A double click on an empty seat while the people load slowly, and
    // later second clicks: one picker opens, and one placing is made.
    void yavasCiftTiklamaTekSecici_data()
    {
        QTest::addColumn<int>("araMs");
        // Once as a quick double click and once as two clicks far enough apart to count as
        // separate ones; the delay set in the test keeps the first load running in both cases.
        QTest::newRow("çift tık") << 150;
        QTest::newRow("600 ms sonra") << 600;
    }
    void yavasCiftTiklamaTekSecici()
    {
        QFETCH(int, araMs);
        NobetCizelgesiOrtami o;
        auto e = o.ac();
        // The answer with the people comes 300 ms after the gap between the clicks, so the second
        // click meets a load that is still under way.
        kisileriGeciktir(o.o.sunucu, elMs(araMs) + 300);
        const int once = o.o.istekler(QStringLiteral("/v1/yonetim/kullanicilar")).size();
        KoltukKutusu *bos = cizelgeKoltugu(*e, QStringLiteral("3/y-koridor/0"));
        QCOMPARE(bos->anaSatir(), QStringLiteral("Boş"));
        elleCiftTikla(bos, bos->rect().center(), araMs);
        auto *sec = pencere<OgretmenSecPenceresi>(e.get(), "ogretmen_sec");
        // Long enough for a second load to answer.
        QTest::qWait(elMs(araMs) + 150);
        QCOMPARE(acikPencereSayisi(e.get(), QStringLiteral("ogretmen_sec")), 1);
        // One request for two clicks: the second one neither loaded the people again nor queued a
        // picker of its own.
        QCOMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/kullanicilar")).size(), once + 1);
        sec->sec(QStringLiteral("k-ibrahim"));
        QTRY_COMPARE(cizelgeKoltugu(*e, QStringLiteral("3/y-koridor/0"))->anaSatir(), QStringLiteral("İbrahim Koç"));
        // A second picker, or a second placing, would show up shortly after the first choice, so
        // both are checked again after a pause.
        QTest::qWait(50);
        QCOMPARE(acikPencereSayisi(e.get(), QStringLiteral("ogretmen_sec")), 0);
        QCOMPARE(cizelgeKoltugu(*e, QStringLiteral("3/y-koridor/0"))->anaSatir(), QStringLiteral("İbrahim Koç"));
    }

    // A name of 80 to 110 letters in the acknowledgement list ends in "…"
    // with the whole name as tooltip, and its state line still shows.
    void tebligListesindeUzunAd()
    {
        NobetCizelgesiOrtami o;
        const QString etti = QStringLiteral("Abdülkerim Necmettin Ömerhan Çiçekçioğlu Gökbörüoğulları Şahinbaş "
                                            "Karaosmanoğlu Büyükçekmeceli İğdeli");
        const QString bekliyor = QStringLiteral("Ayşegül Nur Çağlayan Özdemiroğlu Şahinbaş Karaçalı Yüzbaşıoğlu");
        // Guards the test's own names: if one were shortened, the checks for cut names would lose
        // their meaning.
        QVERIFY(etti.size() >= 100 && bekliyor.size() >= 60);
        o.o.kullanici(QStringLiteral("k-ayse"))["ad_soyad"] = etti.toStdString();
        o.o.kullanici(QStringLiteral("k-mehmet"))["ad_soyad"] = bekliyor.toStdString();
        auto e = o.ac();
        // The week of the 22nd is published, so it has a list of acknowledgements.
        e->durum().haftaDegis(QDate(2025, 9, 22));
        QTRY_COMPARE(e->durum().hafta, QDate(2025, 9, 22));
        NobetCizelgesiOrtami::hazir(*e);
        e->tebligListesiAc();
        auto *liste = pencere(e.get(), "teblig_listesi")->findChild<QListWidget *>();
        QMap<QString, QString> durumlar;
        for (int i = 0; i < liste->count(); ++i) {
            QListWidgetItem *oge = liste->item(i);
            // The rows are widgets set on the list items, so their labels are found through
            // itemWidget() and not through the item's text.
            QWidget *satir = liste->itemWidget(oge);
            QVERIFY(satir);
            auto *ad = satir->findChild<ortak::KisalanEtiket *>(QStringLiteral("ad"));
            auto *alt = satir->findChild<QLabel *>(QStringLiteral("alt_satir"));
            QVERIFY(ad && alt);
            QVERIFY(oge->toolTip().contains(ad->text()));
            // The state line lies whole inside its row, however long the name.
            const QRect yer(alt->mapTo(satir, QPoint()), alt->size());
            QVERIFY2(alt->isVisible() && satir->rect().contains(yer), qPrintable(ad->text()));
            // Lying inside the row is not enough, since a label can cut its own text; so the width
            // of the text is measured against the label's room.
            QVERIFY2(alt->fontMetrics().horizontalAdvance(alt->text()) <= alt->contentsRect().width(),
                     qPrintable(alt->text()));
            // Shortened for the two long names and for no other row, so a label that cuts names
            // which fit fails here as well.
            QCOMPARE(ad->kisaldi(), ad->text() == etti || ad->text() == bekliyor);
            durumlar[ad->text()] = alt->text();
        }
        // One of the long names has acknowledged and the other is still waiting, so both kinds of
        // state line are seen beside a cut name.
        QVERIFY(durumlar.value(etti).startsWith(QStringLiteral("Tebliğ etti: ")));
        QCOMPARE(durumlar.value(bekliyor), QStringLiteral("Bekleniyor"));
        pencere(e.get(), "teblig_listesi")->accept();
    }

    void ilkYuklemeHatasi()
    {
        NobetCizelgesiOrtami o;
        // The answer is valid JSON with a good status but the wrong shape: a number for the week
        // and nothing else. The failure comes while reading it, so the screen has no server
        // message to show and uses the general one.
        o.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/nobet-haftasi"),
                          [](const SahteSunucu::Istek &, SahteSunucu &) {
                              return SahteSunucu::Yanit::json(Json::parse(R"({"hafta": 5})"));
                          });
        HaftalikNobetEkrani e(false);
        e.resize(1000, 800);
        e.show();
        auto *tekrar = pencere<QPushButton>(&e, "tekrar_dene");
        QCOMPARE(e.findChild<BilgiKutusu *>()->metin(), QStringLiteral("Beklenmeyen bir hata oluştu."));
        // Counted after the failed first load, so the check sees just what the retry button sends:
        // one more request.
        const int once = o.o.istekler(QStringLiteral("/v1/nobet-haftasi")).size();
        tekrar->click();
        QTRY_COMPARE(o.o.istekler(QStringLiteral("/v1/nobet-haftasi")).size(), once + 1);
    }
};

KAVROLA_TEST(TstNobetCizelgesi)
#include "tst_nobet_cizelgesi.moc"
