// The roster screen pressed by hand at a clerk's pace: drags from the panel
// one after another down the list, the bar's buttons and the seats right
// after a drop or a pick, also on a slow machine, the save button beside the
// notice that asks for it, the picker typed into before it opens, one pull
// and one reload; and a colleague who saved or published the same week
// meanwhile.

#include "bilesenler/cekerek_yenileme.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"
#include "ekranlar/nobet/nobet_koltuklari.h"
#include "ekranlar/nobet/nobet_pencereleri.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_nobet.h"
#include "yardimci_ortam.h"
#include "yardimci_surukleme.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

using Json = nlohmann::ordered_json;

namespace {

// A hand that drags: it presses a piece through the window, moves past the
// drag distance and, a moment later, lets go over a point of the window, on
// whatever stands there then, as the toolkit hands over a drop.
struct SuruklemeEli
{
    QWidget *pencere;
    QPoint birakma;
    // How long the hand takes from the piece to where it lets go.
    int tasima = 250;
    // The hand's clock, when its events carry the wall clock's time, and
    // how far the window's clock was moved on past it.
    const ElSaati *saat = nullptr;
    qint64 ileri = 0;
    // When it let go last.
    QElapsedTimer birakildi;
    nobet_koltuklari::SuruklemeYurutucu eski = nobet_koltuklari::suruklemeYurutucu();

    explicit SuruklemeEli(QWidget *p)
        : pencere(p)
    {
        nobet_koltuklari::suruklemeYurutucu() = [this](QDrag &d) { return birak(d); };
    }
    ~SuruklemeEli() { nobet_koltuklari::suruklemeYurutucu() = eski; }

    Qt::DropAction birak(QDrag &d)
    {
        // The hand carries the chip over; the program meanwhile goes on.
        QTest::qWait(elMs(tasima));
        if (!saat)
            QTest::lastMouseTimestamp += elMs(tasima);
        const Qt::DropAction sonuc = pencereyeBirak(pencere, birakma, d.mimeData());
        if (sonuc != Qt::IgnoreAction)
            birakildi.start();
        // The toolkit's drag loop takes its turn once more before it ends:
        // what the drop posted is handled there, after the drop.
        QCoreApplication::processEvents();
        return sonuc;
    }

    // A drag from `kaynak` to `hedef` (points of the window) whose press
    // comes `araMs` after the hand's previous press or release.
    void surukle(QPoint kaynak, QPoint hedef, int araMs)
    {
        birakma = hedef;
        QWindow *w = pencere->windowHandle();
        const auto simdi = [this] {
            saat->simdi();
            QTest::lastMouseTimestamp += ulong(ileri);
        };
        if (saat)
            simdi();
        else
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - elMs(araMs);
        QTest::mousePress(w, Qt::LeftButton, {}, kaynak);
        if (saat)
            simdi();
        QTest::mouseMove(w, kaynak + QPoint(0, QApplication::startDragDistance() + 4));
        if (saat)
            simdi();
        QTest::mouseRelease(w, Qt::LeftButton, {}, hedef);
    }
};

QPoint pencerede(QWidget *w, QPoint yer)
{
    return w->mapTo(w->window(), yer);
}

// A hand that comes to rest on a point of the window, on a clock of its own,
// and drags from there a while after the program changed what lies under it.
struct DinlenenEl
{
    ElSaati saat;
    SuruklemeEli el;
    QPoint yer;

    DinlenenEl(QWidget *pencere, QPoint yer)
        : el(pencere)
        , yer(yer)
    {
        el.saat = &saat;
        el.tasima = 100;
        saat.simdi();
        QTest::mouseMove(pencere->windowHandle(), yer);
        QTest::qWait(int(PencereDuzeni::yerlesmeSuresi.count()) + 100);
    }

    // Drags to `hedef` `sonraMs` after `degisim` started, the pointer not
    // moved since: the first half second in real time, the rest on the
    // window's clock.
    void sonraSurukle(QPoint hedef, const QElapsedTimer &degisim, int sonraMs)
    {
        while (degisim.elapsed() < elMs(500))
            QTest::qWait(5);
        el.ileri = elMs(sonraMs - 500);
        PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(el.ileri));
        el.surukle(yer, hedef, 0);
    }
};

// Next week's draft on screen: Mehmet on Tuesday's corridor seat.
void gelecekHafta(HaftalikNobetEkrani &e)
{
    e.durum().haftaDegis(QDate(2025, 9, 15));
    QTRY_COMPARE(e.durum().hafta, QDate(2025, 9, 15));
    NobetCizelgesiOrtami::hazir(e);
}

// A colleague put Elif Öztürk on that seat, and the screen refreshed.
void meslektasKoltugaKoydu(HaftalikNobetEkrani &e, SahteSunucu &sunucu)
{
    for (Json &a : sunucu.veri()["nobet_kayitlari"]["hafta:2025-09-15"]["atamalar"]) {
        if (a["gun"] == 2 && a["yer_id"] == "y-koridor")
            a["kullanici_id"] = "k-elif";
    }
    QCoro::waitFor(e.durum().tazele());
    QTRY_COMPARE(cizelgeKoltugu(e, QStringLiteral("2/y-koridor/0"))->anaSatir(), QStringLiteral("Elif Öztürk"));
}

// Next week's draft with no seat filled, as a clerk starts it.
void bosHafta(HaftalikNobetEkrani &e, SahteSunucu &sunucu)
{
    gelecekHafta(e);
    sunucu.veri()["nobet_kayitlari"]["hafta:2025-09-15"]["atamalar"] = Json::array();
    QCoro::waitFor(e.durum().yukle());
    QVERIFY(e.durum().atamalar.empty());
    QTest::qWait(20);
}

// The seats of the table that lie whole in the body's view, day by day.
QStringList gorunenKoltuklar(HaftalikNobetEkrani &e, int enAzGun)
{
    QStringList anahtarlar;
    QWidget *gorunum = e.kaydirma()->viewport();
    for (KoltukKutusu *k : e.tablo()->koltuklar()) {
        const QRect alan(k->mapTo(gorunum, QPoint()), k->size());
        if (k->anahtar().gun >= enAzGun && k->duzenlenebilir() && gorunum->rect().contains(alan))
            anahtarlar << k->anahtar().metin();
    }
    return anahtarlar;
}

QPushButton *gorunenDugmesi(QWidget *cubuk, const QString &ad)
{
    for (QPushButton *b : cubuk->findChildren<QPushButton *>(ad)) {
        if (b->isVisible())
            return b;
    }
    return nullptr;
}

// A loaded machine's drawing: every seat, slot and panel row that shows
// takes a while, so that a build of the table spans a good part of a hand's
// aiming time.
class YavasCizim : public QObject
{
public:
    YavasCizim() { QCoreApplication::instance()->installEventFilter(this); }
    ~YavasCizim() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == QEvent::Show && qobject_cast<Surukleyen *>(nesne))
            QThread::msleep(2);
        return false;
    }
};

} // namespace

class TstNobetCizelgesiBasmalari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { PencereDuzeni::kur(); }

    // A clerk fills an empty week from the panel on the school of real size,
    // one teacher after another down the list as it stood, a drag every
    // half second or a little slower: the chip carried for 0.2 s, the next
    // drag started 0.3 to 0.5 s after the drop. Every one lands, with the
    // teacher the clerk aimed at: the teacher just placed stays in his row,
    // and nobody slides up into the row the hand goes for.
    void paneldenArdArdaSurukleme_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::newRow("0.3 s") << 300;
        QTest::newRow("0.5 s") << 500;
    }
    void paneldenArdArdaSurukleme()
    {
        QFETCH(int, araMs);
        NobetCizelgesiOrtami o(true);
        auto e = o.ac(false, 1360);
        e->resize(1360, 860);
        bosHafta(*e, o.o.sunucu);
        QVERIFY(e->panelGorunur());
        SuruklemeEli el(e.get());
        el.tasima = 200;
        const QStringList hedefler = gorunenKoltuklar(*e, 1);
        const int sayi = std::min<int>(16, int(hedefler.size()));
        QVERIFY(sayi >= 12);
        // The people as the clerk sees them before the first drag.
        QStringList sira;
        for (const auto &s : e->durum().panelSatirlari())
            sira << s.id;
        QScrollArea *liste = e->panel()->kaydirma();
        yerlesmesiniBekle(e.get(), pencerede(e->panel()->satirlar().front(), QPoint(40, 20)));
        QList<std::pair<QString, QString>> beklenen;
        for (int i = 0; i < sayi; ++i) {
            if (i > 0)
                QTest::qWait(elMs(araMs));
            // The row the clerk saw the next teacher in; once the rows to go
            // reach the foot of the list, the wheel brings them up to its middle.
            OgretmenSatiri *satir = e->panel()->satirlar().value(i);
            const auto altta = [&] {
                return !satir || satir->mapTo(liste->viewport(), QPoint(0, satir->height())).y() >
                                     liste->viewport()->height();
            };
            for (int c = 0; c < 40 && (altta() || (c > 0 && satir->mapTo(liste->viewport(), QPoint()).y() >
                                                              liste->viewport()->height() / 2));
                 ++c) {
                elleTekerCevir(liste->viewport(), -1);
                satir = e->panel()->satirlar().value(i);
            }
            QVERIFY(satir);
            const QPoint kaynak = pencerede(satir, QPoint(40, OgretmenSatiri::satirYuksekligi / 2));
            QCOMPARE(e->childAt(kaynak), satir);
            KoltukKutusu *koltuk = cizelgeKoltugu(*e, hedefler[i]);
            QVERIFY(koltuk);
            beklenen.append({hedefler[i], sira[i]});
            el.surukle(kaynak, pencerede(koltuk, koltuk->rect().center()), araMs);
        }
        QTest::qWait(50);
        QStringList kayip;
        for (const auto &[anahtar, kisi] : beklenen) {
            const NobetAtamasi *a = e->durum().atama(anahtar);
            if (!a || a->kullaniciId != kisi)
                kayip << anahtar;
        }
        QVERIFY2(kayip.isEmpty(), qPrintable(kayip.join(QStringLiteral(", "))));
    }

    // Half a second after a drop the bar's "Taslak olarak kaydet", which
    // the drop brought, sends the draft; a seat clicked a little after a
    // pick in the picker opens its own picker.
    void birakmaVeSecimdenSonraBasilanlar()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        e->resize(1360, 860);
        bosHafta(*e, o.o.sunucu);
        SuruklemeEli el(e.get());
        OgretmenSatiri *ilk = e->panel()->satirlar().front();
        const QPoint kaynak = pencerede(ilk, QPoint(40, OgretmenSatiri::satirYuksekligi / 2));
        KoltukKutusu *koltuk = cizelgeKoltugu(*e, QStringLiteral("4/y-koridor/0"));
        yerlesmesiniBekle(e.get(), kaynak);
        el.surukle(kaynak, pencerede(koltuk, koltuk->rect().center()), 500);
        QTRY_VERIFY(e->durum().degisti);
        QTest::qWait(elMs(500));
        QPushButton *kaydet = gorunenDugmesi(e->altCubuk(), QStringLiteral("kaydet"));
        QCOMPARE(kaydet->text(), QStringLiteral("Taslak olarak kaydet"));
        const int once = o.o.istekler(QStringLiteral("/v1/yonetim/nobet-haftasi")).size();
        elleBas({{kaydet, kaydet->rect().center()}}, 0);
        QTRY_COMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/nobet-haftasi")).size(), once + 1);
        QTRY_VERIFY(!e->durum().degisti && !e->durum().islemde);

        // A teacher picked for Friday's empty seat; Monday's seat, clear of
        // where the picker stood, clicked 0.4 s after the pick.
        QTest::qWait(elMs(700));
        KoltukKutusu *cuma = cizelgeKoltugu(*e, QStringLiteral("5/y-koridor/0"));
        elleTikla(cuma, cuma->rect().center());
        auto *sec = pencere<OgretmenSecPenceresi>(e.get(), "ogretmen_sec");
        QListWidget *liste = sec->liste();
        int satir = 0;
        while (liste->item(satir)->data(Qt::UserRole).toString().isEmpty())
            ++satir;
        const QString secilen = liste->item(satir)->data(Qt::UserRole).toString();
        const QPoint oge = liste->visualItemRect(liste->item(satir)).center();
        yerlesmesiniBekle(liste->viewport(), oge);
        KoltukKutusu *pazartesi = cizelgeKoltugu(*e, QStringLiteral("1/y-giris/0"));
        const QRect secici = sec->frameGeometry();
        QVERIFY(!secici.contains(pazartesi->mapToGlobal(pazartesi->rect().center())));
        elleBas({{liste->viewport(), oge}}, 0);
        QTRY_COMPARE(e->durum().atama(QStringLiteral("5/y-koridor/0"))
                         ? e->durum().atama(QStringLiteral("5/y-koridor/0"))->kullaniciId
                         : QString(),
                     secilen);
        QTest::qWait(elMs(400));
        pazartesi = cizelgeKoltugu(*e, QStringLiteral("1/y-giris/0"));
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - elMs(400);
        QTest::mouseClick(e->windowHandle(), Qt::LeftButton, {}, pencerede(pazartesi, pazartesi->rect().center()));
        auto *ikinci = pencere<OgretmenSecPenceresi>(e.get(), "ogretmen_sec");
        QCOMPARE(ikinci->windowTitle(), QStringLiteral("Pazartesi · Giriş Kapısı"));
        ikinci->reject();
    }

    // A seat or a deputy slot pressed as soon as the hand comes from a drop
    // elsewhere opens its picker, on a slow machine too: the drop redraws
    // what it changed and moves nothing else. The press comes an aiming time
    // after the drop, or a little later, while a slow machine may still be
    // drawing what the drop changed.
    void birakmadanSonraBaskaKoltuk_data()
    {
        QTest::addColumn<bool>("idareci");
        QTest::newRow("koltuk") << false;
        QTest::newRow("müdür yardımcısı") << true;
    }
    void birakmadanSonraBaskaKoltuk()
    {
        QFETCH(bool, idareci);
        NobetCizelgesiOrtami o(true);
        auto e = o.ac(false, 1360);
        e->resize(1360, 860);
        bosHafta(*e, o.o.sunucu);
        QList<IdareciKoltugu *> idareciler;
        if (idareci) {
            // The body scrolled down to the deputies' row.
            for (IdareciKoltugu *k : e->findChildren<IdareciKoltugu *>()) {
                if (k->isVisible() && k->sira() == 0 && k->gun() <= 5)
                    idareciler << k;
            }
            QCOMPARE(idareciler.size(), 5);
            e->kaydirma()->ensureWidgetVisible(idareciler.front(), 10, 120);
        }
        const QStringList koltuklar = gorunenKoltuklar(*e, 1);
        QVERIFY(koltuklar.size() >= 6);
        YavasCizim yavas;
        const ElSaati saat;
        SuruklemeEli el(e.get());
        el.tasima = 200;
        el.saat = &saat;
        QWindow *pencere = e->windowHandle();
        for (int i = 0; i < 3; ++i) {
            OgretmenSatiri *satir = e->panel()->satirlar().value(i);
            QVERIFY(satir);
            const QPoint kaynak = pencerede(satir, QPoint(40, OgretmenSatiri::satirYuksekligi / 2));
            yerlesmesiniBekle(e.get(), kaynak);
            KoltukKutusu *hedef = cizelgeKoltugu(*e, koltuklar[2 * i]);
            el.surukle(kaynak, pencerede(hedef, hedef->rect().center()), 0);
            // A seat low in the view: on a slow machine the last a build draws.
            QWidget *basilan = idareci ? static_cast<QWidget *>(idareciler[i])
                                       : cizelgeKoltugu(*e, koltuklar[koltuklar.size() - 1 - i]);
            QVERIFY(basilan);
            const QPoint yer = pencerede(basilan, basilan->rect().center());
            const qint64 an = PencereDuzeni::yerlesmeSuresi.count() + elMs(50 * i);
            while (el.birakildi.elapsed() < an)
                QTest::qWait(2);
            saat.simdi();
            QTest::mouseMove(pencere, yer);
            saat.simdi();
            QTest::mouseClick(pencere, Qt::LeftButton, {}, yer);
            QTRY_VERIFY2(acikPencereSayisi(e.get(), QStringLiteral("ogretmen_sec")) == 1,
                         qPrintable(QStringLiteral("%1 ms sonra").arg(an)));
            for (QDialog *p : e->window()->findChildren<QDialog *>(QStringLiteral("ogretmen_sec")))
                p->reject();
            QTRY_COMPARE(acikPencereSayisi(e.get(), QStringLiteral("ogretmen_sec")), 0);
            // Where the picker was is no target for a while.
            QTest::qWait(int(PencereDuzeni::kapanisSuresi.count()) + 100);
        }
        QCOMPARE(e->durum().atamalar.size(), size_t(3));
    }

    // The hand lets go of a teacher on an empty seat and clicks that very
    // seat a moment later, the pointer still where it let go: the seat
    // shows the teacher the hand just put there, and the click opens its
    // menu.
    void birakilanKoltugaHemenBasilir_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::newRow("80 ms") << 80;
        QTest::newRow("150 ms") << 150;
        QTest::newRow("250 ms") << 250;
    }
    void birakilanKoltugaHemenBasilir()
    {
        QFETCH(int, araMs);
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        e->resize(1360, 860);
        bosHafta(*e, o.o.sunucu);
        const QString anahtar = QStringLiteral("4/y-koridor/0");
        OgretmenSatiri *satir = e->panel()->satirlar().front();
        const QString kisi = satir->satir().id;
        const QPoint kaynak = pencerede(satir, QPoint(40, OgretmenSatiri::satirYuksekligi / 2));
        KoltukKutusu *koltuk = cizelgeKoltugu(*e, anahtar);
        const QPoint hedef = pencerede(koltuk, koltuk->rect().center());
        yerlesmesiniBekle(e.get(), hedef);
        yerlesmesiniBekle(e.get(), kaynak);
        // The window system's drag carries the chip over and drops it where
        // the hand lets go; its loop takes the release.
        const ElSaati saat;
        SuruklemeEli el(e.get());
        el.saat = &saat;
        el.birakma = hedef;
        el.tasima = elMs(150);
        QWindow *w = e->windowHandle();
        saat.simdi();
        QTest::mousePress(w, Qt::LeftButton, {}, kaynak);
        saat.simdi();
        QTest::mouseMove(w, kaynak + QPoint(0, QApplication::startDragDistance() + 4));
        QTRY_VERIFY(e->durum().atama(anahtar) && e->durum().atama(anahtar)->kullaniciId == kisi);
        while (el.birakildi.elapsed() < elMs(araMs))
            QTest::qWait(2);
        saat.simdi();
        QTest::mouseClick(w, Qt::LeftButton, {}, hedef);
        QTRY_COMPARE(acikPencereSayisi(e.get(), QStringLiteral("koltuk_menusu")), 1);
        for (QDialog *p : e->window()->findChildren<QDialog *>(QStringLiteral("koltuk_menusu")))
            p->reject();
    }

    // A quick drag on a loaded machine: the program handles the move that
    // starts it only after the hand let go over the target and, 80 ms
    // later, pressed another seat. The drag ends where the hand let go, and
    // the press on the other seat is a press of its own: it opens that
    // seat's picker and places nobody there. From the panel and from a seat.
    void gecBaslayanSurukleme_data()
    {
        QTest::addColumn<bool>("koltuktan");
        QTest::newRow("panelden") << false;
        QTest::newRow("koltuktan") << true;
    }
    void gecBaslayanSurukleme()
    {
        QFETCH(bool, koltuktan);
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        e->resize(1360, 860);
        bosHafta(*e, o.o.sunucu);
        const QStringList koltuklar = gorunenKoltuklar(*e, 1);
        QVERIFY(koltuklar.size() >= 6);
        const QString kaynakAnahtari = koltuklar[0];
        const QString hedefAnahtari = koltuklar[2];
        const QString basilanAnahtari = koltuklar[koltuklar.size() - 1];
        OgretmenSatiri *satir = e->panel()->satirlar().front();
        const QString kisi = satir->satir().id;
        QPoint kaynak = pencerede(satir, QPoint(40, OgretmenSatiri::satirYuksekligi / 2));
        if (koltuktan) {
            e->durum().yerlestir(*nobet_cizelgesi_ekrani::KoltukAnahtari::oku(kaynakAnahtari), kisi, std::nullopt,
                                 false);
            QTRY_COMPARE(cizelgeKoltugu(*e, kaynakAnahtari)->kayitKimligi().section(QChar(0x1f), 0, 0), kisi);
            KoltukKutusu *k = cizelgeKoltugu(*e, kaynakAnahtari);
            kaynak = pencerede(k, k->rect().center());
        }
        KoltukKutusu *hedef = cizelgeKoltugu(*e, hedefAnahtari);
        KoltukKutusu *basilan = cizelgeKoltugu(*e, basilanAnahtari);
        QVERIFY(hedef && basilan);
        const QPoint hedefYeri = pencerede(hedef, hedef->rect().center());
        const QPoint basilanYeri = pencerede(basilan, basilan->rect().center());
        // Another seat, clearly apart from where the hand let go.
        QVERIFY((basilanYeri - hedefYeri).manhattanLength() > 100);
        yerlesmesiniBekle(e.get(), kaynak);
        gecSurukleVeBas(nobet_koltuklari::suruklemeYurutucu(), e.get(), kaynak, hedefYeri, basilanYeri);
        QVERIFY(!e->durum().atama(basilanAnahtari));
        QVERIFY(e->durum().atama(hedefAnahtari));
        QCOMPARE(e->durum().atama(hedefAnahtari)->kullaniciId, kisi);
        QVERIFY(!e->durum().atama(kaynakAnahtari));
        QTRY_COMPARE(acikPencereSayisi(e.get(), QStringLiteral("ogretmen_sec")), 1);
        QVERIFY(!e->durum().atama(basilanAnahtari));
        for (QDialog *p : e->window()->findChildren<QDialog *>(QStringLiteral("ogretmen_sec")))
            p->reject();
    }

    // The pointer rests on a filled seat while a refresh brings a
    // colleague's teacher into it; a drag from it half a second or two
    // seconds later moves nobody: the seat stands for another record than
    // the one the hand aimed at, and the colleague's teacher stays where the
    // colleague put him.
    void meslektasinKoltuguSuruklenmez_data()
    {
        QTest::addColumn<int>("sonraMs");
        QTest::newRow("0,5 s") << 500;
        QTest::newRow("2 s") << 2000;
    }
    void meslektasinKoltuguSuruklenmez()
    {
        QFETCH(int, sonraMs);
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        e->resize(1360, 860);
        gelecekHafta(*e);
        const QString anahtar = QStringLiteral("2/y-koridor/0");
        QCOMPARE(e->durum().atama(anahtar)->kullaniciId, QStringLiteral("k-mehmet"));
        KoltukKutusu *koltuk = cizelgeKoltugu(*e, anahtar);
        KoltukKutusu *hedef = cizelgeKoltugu(*e, QStringLiteral("4/y-koridor/0"));
        QVERIFY(koltuk && hedef && !e->durum().atama(QStringLiteral("4/y-koridor/0")));
        const QPoint yer = pencerede(koltuk, koltuk->rect().center());
        yerlesmesiniBekle(e.get(), yer);
        DinlenenEl el(e.get(), yer);
        meslektasKoltugaKoydu(*e, o.o.sunucu);
        QElapsedTimer yenilendi;
        yenilendi.start();
        QCOMPARE(cizelgeKoltugu(*e, anahtar), koltuk);
        el.sonraSurukle(pencerede(hedef, hedef->rect().center()), yenilendi, sonraMs);
        QTest::qWait(50);
        QVERIFY(!e->durum().degisti);
        QVERIFY(e->durum().atama(anahtar));
        QCOMPARE(e->durum().atama(anahtar)->kullaniciId, QStringLiteral("k-elif"));
        QVERIFY(!e->durum().atama(QStringLiteral("4/y-koridor/0")));
    }

    // The pointer rests on the panel's first row while a colleague adds a
    // teacher who sorts above it: the rested teacher's row stays under the
    // pointer (room opens above the list's head), and a drag from it a
    // moment later places that teacher.
    void panelSatiriUstuneGelendeTutulur()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        e->resize(1360, 860);
        gelecekHafta(*e);
        QVERIFY(e->panelGorunur());
        OgretmenSatiri *satir = e->panel()->satirlar().front();
        QCOMPARE(satir->satir().ad, QStringLiteral("İbrahim Koç"));
        KoltukKutusu *hedef = cizelgeKoltugu(*e, QStringLiteral("4/y-koridor/0"));
        const QPoint yer = pencerede(satir, QPoint(40, OgretmenSatiri::satirYuksekligi / 2));
        yerlesmesiniBekle(e.get(), yer);
        DinlenenEl el(e.get(), yer);
        o.o.sunucu.veri()["kullanicilar"].push_back(
            Json{{"id", "k-asli"}, {"ad_soyad", "Aslı Demir"}, {"rol", "ogretmen"}, {"aktif", true}});
        QCoro::waitFor(e->durum().tazele());
        QElapsedTimer yenilendi;
        yenilendi.start();
        QTRY_COMPARE(e->panel()->satirlar().front()->satir().ad, QStringLiteral("Aslı Demir"));
        QTRY_COMPARE(e->childAt(yer), satir);
        QCOMPARE(satir->satir().ad, QStringLiteral("İbrahim Koç"));
        el.sonraSurukle(pencerede(hedef, hedef->rect().center()), yenilendi, 500);
        QTRY_VERIFY(e->durum().atama(QStringLiteral("4/y-koridor/0")));
        QCOMPARE(e->durum().atama(QStringLiteral("4/y-koridor/0"))->kullaniciId, QStringLiteral("k-ibrahim"));
    }

    // A seat whose teacher changes between the press and the drag's start
    // (a refresh lands while the button is held) starts no drag: the press
    // found another teacher there.
    void basiliykenDegisenKoltukSuruklenmez()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        e->resize(1360, 860);
        gelecekHafta(*e);
        KoltukKutusu *koltuk = cizelgeKoltugu(*e, QStringLiteral("2/y-koridor/0"));
        const QPoint yer = pencerede(koltuk, koltuk->rect().center());
        yerlesmesiniBekle(e.get(), yer);
        int suruklenen = 0;
        const auto eski = nobet_koltuklari::suruklemeYurutucu();
        nobet_koltuklari::suruklemeYurutucu() = [&suruklenen](QDrag &) {
            ++suruklenen;
            return Qt::IgnoreAction;
        };
        const auto geriAl = qScopeGuard([eski] { nobet_koltuklari::suruklemeYurutucu() = eski; });
        QTest::mousePress(e->windowHandle(), Qt::LeftButton, {}, yer);
        meslektasKoltugaKoydu(*e, o.o.sunucu);
        QTest::mouseMove(e->windowHandle(), yer + QPoint(0, QApplication::startDragDistance() + 4));
        QTest::mouseRelease(e->windowHandle(), Qt::LeftButton, {}, yer);
        QCOMPARE(suruklenen, 0);
    }

    // The print menu over unsaved edits says to save them first; the notice
    // keeps clear of the save button, which takes the next press at once,
    // also after a seat's menu or the deputy's picker was closed with Escape.
    void kaydetmeUyarisiDugmeyiOrtmez_data()
    {
        QTest::addColumn<QString>("kapanan");
        QTest::newRow("doğrudan") << QString();
        QTest::newRow("koltuk menüsü Escape ile") << QStringLiteral("koltuk_menusu");
        QTest::newRow("idareci seçici Escape ile") << QStringLiteral("ogretmen_sec");
    }
    void kaydetmeUyarisiDugmeyiOrtmez()
    {
        QFETCH(QString, kapanan);
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        e->resize(1360, 860);
        e->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        e->durum().bosalt(QStringLiteral("3/y-giris/0"));
        QPushButton *kaydet = nullptr;
        QTRY_VERIFY((kaydet = gorunenDugmesi(e->altCubuk(), QStringLiteral("kaydet"))) && kaydet->isEnabled());
        QTRY_VERIFY(!e->durum().ogretmenler.empty());
        QTest::qWait(100);
        if (!kapanan.isEmpty()) {
            QWidget *acan = nullptr;
            if (kapanan == QLatin1String("koltuk_menusu")) {
                acan = cizelgeKoltugu(*e, QStringLiteral("4/y-giris/0"));
            } else {
                for (IdareciKoltugu *k : e->findChildren<IdareciKoltugu *>()) {
                    if (k->isVisible() && k->gun() == 4 && k->sira() == 0)
                        acan = k;
                }
            }
            QVERIFY(acan);
            e->kaydirma()->ensureWidgetVisible(acan, 10, 120);
            elleTikla(acan, acan->rect().center());
            QDialog *acilan = pencere(e.get(), qPrintable(kapanan));
            QTest::qWait(100);
            QTest::keyClick(acilan, Qt::Key_Escape);
            QTRY_COMPARE(acikPencereSayisi(e.get(), kapanan), 0);
            QTest::qWait(100);
        }
        QToolButton *yazdir = e->yazdirDugmesi();
        QVERIFY(yazdir);
        // The menu opens on the press; its first entry is clicked once it
        // stands still (a menu left open closes, the test goes on).
        QPointer<QMenu> menu = yazdir->menu();
        QTimer::singleShot(int(PencereDuzeni::yerlesmeSuresi.count()) + elMs(400), e.get(), [menu] {
            QAction *pdf = menu ? menu->actions().value(0) : nullptr;
            if (pdf && menu->isVisible())
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pdf).center());
        });
        QTimer::singleShot(5000, e.get(), [menu] {
            if (menu)
                menu->close();
        });
        elleTikla(yazdir, yazdir->rect().center());
        QWidget *bildirim = nullptr;
        QTRY_VERIFY((bildirim = e->window()->findChild<QWidget *>(QStringLiteral("ortak_bildirim"))) &&
                    bildirim->isVisible());
        QCOMPARE(EkranOrtami::sonBildirim(e.get()), QStringLiteral("Önce değişiklikleri kaydedin."));
        kaydet = gorunenDugmesi(e->altCubuk(), QStringLiteral("kaydet"));
        QVERIFY(kaydet);
        const QRect dugme(kaydet->mapTo(e->window(), QPoint()), kaydet->size());
        QVERIFY2(!bildirim->geometry().intersects(dugme),
                 qPrintable(QStringLiteral("bildirim %1,%2 %3x%4").arg(bildirim->x()).arg(bildirim->y())
                                .arg(bildirim->width()).arg(bildirim->height())));
        const int once = o.o.istekler(QStringLiteral("/v1/yonetim/nobet-haftasi")).size();
        QTest::qWait(elMs(300));
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - elMs(300);
        QTest::mouseClick(e->windowHandle(), Qt::LeftButton, {}, pencerede(kaydet, kaydet->rect().center()));
        QTRY_COMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/nobet-haftasi")).size(), once + 1);
        QTRY_VERIFY(!e->durum().degisti);
    }

    // Letters typed while the picker waits for its people are its search;
    // a name clicked right after the next letter is placed.
    void secicidenOnceYazilanlar_data()
    {
        QTest::addColumn<bool>("idareci");
        QTest::newRow("koltuk") << false;
        QTest::newRow("idareci") << true;
    }
    void secicidenOnceYazilanlar()
    {
        QFETCH(bool, idareci);
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        e->resize(1360, 860);
        QWidget *hedef = nullptr;
        if (idareci) {
            for (IdareciKoltugu *k : e->findChildren<IdareciKoltugu *>()) {
                if (k->isVisible() && k->gun() == 3 && k->sira() == 0)
                    hedef = k;
            }
        } else {
            hedef = cizelgeKoltugu(*e, QStringLiteral("3/y-koridor/0"));
        }
        QVERIFY(hedef);
        // The people answer as late as a slow line: until the letters are typed.
        const int once = o.o.istekler(QStringLiteral("/v1/yonetim/kullanicilar")).size();
        o.o.sunucu.yanitlariTut();
        elleTikla(hedef, hedef->rect().center());
        QTRY_COMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/kullanicilar")).size(), once + 1);
        // The panel's search has the keyboard: the letters are not its.
        e->panel()->aramaAlani()->setFocus();
        for (const QString &harf : {QStringLiteral("ş"), QStringLiteral("u"), QStringLiteral("x")})
            QTest::sendKeyEvent(QTest::Click, e->windowHandle(), Qt::Key_unknown, harf, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, e->windowHandle(), Qt::Key_Backspace, QString(), Qt::NoModifier);
        o.o.sunucu.yanitlariBirak();
        auto *sec = pencere<OgretmenSecPenceresi>(e.get(), "ogretmen_sec");
        QCOMPARE(sec->aramaAlani()->text(), QStringLiteral("şu"));
        QCOMPARE(e->panel()->aramaAlani()->text(), QString());
        QListWidget *liste = sec->liste();
        QList<int> gorunenSatirlar;
        for (int i = 0; i < liste->count(); ++i) {
            if (!liste->isRowHidden(i) && !liste->item(i)->data(Qt::UserRole).toString().isEmpty())
                gorunenSatirlar << i;
        }
        QCOMPARE(gorunenSatirlar.size(), 1);
        QCOMPARE(liste->item(gorunenSatirlar[0])->data(Qt::UserRole).toString(), QStringLiteral("k-sule"));
        const QPoint oge = liste->visualItemRect(liste->item(gorunenSatirlar[0])).center();
        yerlesmesiniBekle(liste->viewport(), oge);
        // One more letter, and the name clicked at once.
        QTest::sendKeyEvent(QTest::Click, sec->windowHandle(), Qt::Key_L, QStringLiteral("l"), Qt::NoModifier);
        QCOMPARE(sec->aramaAlani()->text(), QStringLiteral("şul"));
        elleBas({{liste->viewport(), liste->visualItemRect(liste->item(gorunenSatirlar[0])).center()}}, 0);
        QTRY_VERIFY(acikPencereSayisi(e.get(), QStringLiteral("ogretmen_sec")) == 0);
        if (idareci) {
            const QList<NobetIdarecisi> *gun = e->durum().idareciler.bul(3);
            QVERIFY(gun && !gun->isEmpty());
            QCOMPARE(gun->front().id, std::optional<QString>(QStringLiteral("k-sule")));
        } else {
            QTRY_VERIFY(e->durum().atama(QStringLiteral("3/y-koridor/0")));
            QCOMPARE(e->durum().atama(QStringLiteral("3/y-koridor/0"))->kullaniciId, QStringLiteral("k-sule"));
        }
    }

    // One pull at the top of the body, however many notches it takes, is one
    // reload; a pull while that reload waits adds none; a pull after the
    // wheel rested is another; over unsaved edits a pull reloads nothing.
    void birCekmeBirYukleme()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        auto *cekme = e->findChild<CekerekYenileme *>();
        QVERIFY(cekme);
        CekerekYenileme::durulma = std::chrono::milliseconds(60);
        const auto geriAl = qScopeGuard([] { CekerekYenileme::durulma = CekerekYenileme::olaganDurulma; });
        QWidget *gorunum = e->kaydirma()->viewport();
        QCOMPARE(e->kaydirma()->verticalScrollBar()->value(), 0);
        const QString yol = QStringLiteral("/v1/nobet-haftasi");
        const int once = o.o.istekler(yol).size();
        const auto cek = [gorunum](int centik) {
            elleTekerCevir(gorunum, centik);
            QTest::qWait(int(CekerekYenileme::durulma.count()) + 60);
        };

        o.o.sunucu.yanitlariTut();
        cek(15);
        QTRY_COMPARE(o.o.istekler(yol).size(), once + 1);
        QVERIFY(cekme->suruyor());
        cek(5);
        QCOMPARE(o.o.istekler(yol).size(), once + 1);
        o.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!cekme->suruyor());
        NobetCizelgesiOrtami::hazir(*e);
        QCOMPARE(o.o.istekler(yol).size(), once + 1);

        cek(4);
        QTRY_COMPARE(o.o.istekler(yol).size(), once + 2);
        QTRY_VERIFY(!cekme->suruyor());
        NobetCizelgesiOrtami::hazir(*e);

        e->durum().yerlestir({5, QStringLiteral("y-koridor"), 0}, QStringLiteral("k-can"), std::nullopt, false);
        QVERIFY(e->durum().degisti);
        cek(6);
        QTRY_VERIFY(!cekme->suruyor());
        QCOMPARE(o.o.istekler(yol).size(), once + 2);
        QVERIFY(e->durum().atama(QStringLiteral("5/y-koridor/0")));
    }

    // A colleague saved a seat on next week after this screen loaded it;
    // the save of this screen's edit asks first, and "Yeniden yükle" shows
    // the colleague's seat.
    void meslektasinKaydiUzerineSorar()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        e->durum().haftaDegis(QDate(2025, 9, 15));
        QTRY_COMPARE(e->durum().hafta, QDate(2025, 9, 15));
        NobetCizelgesiOrtami::hazir(*e);
        o.o.sunucu.veri()["nobet_kayitlari"]["hafta:2025-09-15"]["atamalar"].push_back(
            Json{{"gun", 4}, {"yer_id", "y-koridor"}, {"slot", 0}, {"kullanici_id", "k-elif"}});
        e->durum().yerlestir({5, QStringLiteral("y-koridor"), 0}, QStringLiteral("k-can"), std::nullopt, false);
        QPushButton *kaydet = nullptr;
        QTRY_VERIFY((kaydet = gorunenDugmesi(e->altCubuk(), QStringLiteral("kaydet"))) &&
                    kaydet->text() == QStringLiteral("Taslak olarak kaydet"));
        kaydet->click();
        auto *soru = pencere(e.get(), "ortak_cakisma");
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
            QStringLiteral("Bu haftanın çizelgesi siz düzenlerken başka bir yerden değişti.")));
        soru->findChild<QPushButton *>(QStringLiteral("yenidenYukle"))->click();
        QTRY_VERIFY(!e->durum().islemde);
        QCOMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/nobet-haftasi")).size(), 0);
        QVERIFY(!e->durum().degisti);
        QCOMPARE(cizelgeKoltugu(*e, QStringLiteral("4/y-koridor/0"))->anaSatir(), QStringLiteral("Elif Öztürk"));
    }

    // A colleague published next week while this screen edited its draft:
    // the save's question says so, as "Yine de kaydet" then asks every
    // teacher to acknowledge again. A colleague's seat alone adds nothing.
    void yayinlananHaftaninSorusu_data()
    {
        QTest::addColumn<bool>("yayinlandi");
        QTest::newRow("koltuk eklendi") << false;
        QTest::newRow("yayınlandı") << true;
    }
    void yayinlananHaftaninSorusu()
    {
        QFETCH(bool, yayinlandi);
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        e->durum().haftaDegis(QDate(2025, 9, 15));
        QTRY_COMPARE(e->durum().hafta, QDate(2025, 9, 15));
        NobetCizelgesiOrtami::hazir(*e);
        Json &hafta = o.o.sunucu.veri()["nobet_kayitlari"]["hafta:2025-09-15"];
        if (yayinlandi) {
            hafta["durum"] = "yayinda";
            hafta["yayin"] = "2025-09-10T08:00:00Z";
        } else {
            hafta["atamalar"].push_back(Json{{"gun", 4}, {"yer_id", "y-koridor"}, {"slot", 0}, {"kullanici_id", "k-elif"}});
        }
        e->durum().yerlestir({5, QStringLiteral("y-koridor"), 0}, QStringLiteral("k-can"), std::nullopt, false);
        QPushButton *kaydet = nullptr;
        QTRY_VERIFY((kaydet = gorunenDugmesi(e->altCubuk(), QStringLiteral("kaydet"))) &&
                    kaydet->text() == QStringLiteral("Taslak olarak kaydet"));
        kaydet->click();
        auto *soru = pencere(e.get(), "ortak_cakisma");
        auto *ek = soru->findChild<QLabel *>(QStringLiteral("ek"));
        QCOMPARE(ek != nullptr, yayinlandi);
        if (ek)
            QCOMPARE(ek->text(), QStringLiteral("Çizelge bu arada yayınlandı. Yine de kaydederseniz öğretmenlerden "
                                                "yeniden tebliğ istenir."));
        soru->findChild<QPushButton *>(QStringLiteral("ustuneYaz"))->click();
        QTRY_VERIFY(!e->durum().islemde && !e->durum().degisti);
        QCOMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/nobet-haftasi")).size(), 1);
        QCOMPARE(EkranOrtami::sonBildirim(e.get()),
                 yayinlandi ? QStringLiteral("Kaydedildi. Değişiklik yayında; öğretmenlerden yeniden tebliğ istenir.")
                            : QStringLiteral("Taslak kaydedildi (öğretmenler henüz görmez)."));
    }

    // "Yayınla ve tebliğ et" pressed while the draft is being saved, on a
    // line that takes its time: the press waits for the save and publishes
    // once it is in. Where the save did not go in (the user left it at a
    // colleague's change), nothing is published and the user hears so.
    void kaydederkenYayinla_data()
    {
        QTest::addColumn<bool>("meslektas");
        QTest::newRow("kaydedildi") << false;
        QTest::newRow("kaydedilmedi") << true;
    }
    void kaydederkenYayinla()
    {
        QFETCH(bool, meslektas);
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        e->resize(1360, 860);
        e->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        e->durum().haftaDegis(QDate(2025, 9, 15));
        QTRY_COMPARE(e->durum().hafta, QDate(2025, 9, 15));
        NobetCizelgesiOrtami::hazir(*e);
        e->durum().yerlestir({5, QStringLiteral("y-koridor"), 0}, QStringLiteral("k-can"), std::nullopt, false);
        QPushButton *kaydet = nullptr;
        QTRY_VERIFY((kaydet = gorunenDugmesi(e->altCubuk(), QStringLiteral("kaydet"))) && kaydet->isEnabled()
                    && kaydet->text() == QStringLiteral("Taslak olarak kaydet"));
        QPointer<QPushButton> yayinla = gorunenDugmesi(e->altCubuk(), QStringLiteral("yayinla"));
        QVERIFY(yayinla);
        if (meslektas) {
            o.o.sunucu.veri()["nobet_kayitlari"]["hafta:2025-09-15"]["atamalar"].push_back(
                Json{{"gun", 4}, {"yer_id", "y-koridor"}, {"slot", 0}, {"kullanici_id", "k-elif"}});
        }
        // The hand sees the bar settled after the edit before it goes.
        yerlesmesiniBekle(yayinla, yayinla->rect().center());
        o.o.sunucu.yanitlariTut();
        elleTikla(kaydet, kaydet->rect().center());
        QTRY_VERIFY(e->durum().islemde);
        QVERIFY(!yayinla->isEnabled());
        // The hand goes on to the next button, 250 ms after the first.
        QTest::qWait(elMs(250));
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - ulong(elMs(250));
        QTest::mouseClick(e->windowHandle(), Qt::LeftButton, {}, pencerede(yayinla, yayinla->rect().center()));
        QTRY_VERIFY(yayinla->findChild<QLabel *>(QStringLiteral("sirasi_bekleniyor")));
        o.o.sunucu.yanitlariBirak();
        if (meslektas) {
            auto *soru = pencere(e.get(), "ortak_cakisma");
            soru->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
            QTRY_COMPARE(EkranOrtami::sonBildirim(e.get()),
                         QStringLiteral("“Yayınla ve tebliğ et” yapılmadı; yeniden basın."));
            QVERIFY(e->durum().degisti);
        } else {
            auto *soru = pencere(e.get(), "ortak_soru");
            QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Yayınla ve tebliğ et"));
            soru->findChild<QPushButton *>(QStringLiteral("onay"))->click();
            QTRY_COMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/nobet-haftasi/yayinla")).size(), 1);
            QTRY_COMPARE(e->durum().cizelge->durum, QStringLiteral("yayinda"));
        }
        QCOMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/nobet-haftasi/yayinla")).size(), meslektas ? 0 : 1);
        QVERIFY(!yayinla || !yayinla->findChild<QLabel *>(QStringLiteral("sirasi_bekleniyor")));
    }

    // The colleague deleted the draft this screen shows: "Yayınla" publishes
    // nothing and shows the proposal, whose save button takes a press.
    void silinenTaslakYayinlanmaz()
    {
        NobetCizelgesiOrtami o;
        auto e = o.ac(false, 1360);
        e->durum().haftaDegis(QDate(2025, 9, 15));
        QTRY_COMPARE(e->durum().hafta, QDate(2025, 9, 15));
        NobetCizelgesiOrtami::hazir(*e);
        o.o.sunucu.veri()["nobet_kayitlari"]["hafta:2025-09-15"] = Json();
        gorunenDugmesi(e->altCubuk(), QStringLiteral("yayinla"))->click();
        auto *soru = pencere(e.get(), "ortak_soru");
        soru->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_COMPARE(e->durum().cizelge->durum, QStringLiteral("oneri"));
        QTRY_VERIFY(!e->durum().islemde);
        QCOMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/nobet-haftasi/yayinla")).size(), 0);
        QCOMPARE(EkranOrtami::sonBildirim(e.get()), QStringLiteral("Çizelge başka bir yerden değişti; son hali yüklendi."));
        QPushButton *kaydet = nullptr;
        QTRY_VERIFY((kaydet = gorunenDugmesi(e->altCubuk(), QStringLiteral("kaydet"))) && kaydet->isEnabled());
        QCOMPARE(kaydet->text(), QStringLiteral("Taslak olarak kaydet"));
    }
};

KAVROLA_TEST(TstNobetCizelgesiBasmalari)
#include "tst_nobet_cizelgesi_basmalari.moc"
