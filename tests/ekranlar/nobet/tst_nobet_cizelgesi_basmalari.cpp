// The roster screen pressed by hand at a clerk's pace: drags from the panel
// one after another, the bar's buttons and the seats right after a drop or a
// pick, the picker typed into before it opens, one pull and one reload; and
// a colleague who saved the same week meanwhile.

#include "bilesenler/cekerek_yenileme.h"
#include "bilesenler/pencere_duzeni.h"
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"
#include "ekranlar/nobet/nobet_koltuklari.h"
#include "ekranlar/nobet/nobet_pencereleri.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_nobet.h"
#include "yardimci_ortam.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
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
        QTest::qWait(tasima);
        QTest::lastMouseTimestamp += tasima;
        QWidget *alt = pencere->childAt(birakma);
        if (!alt)
            return Qt::IgnoreAction;
        const QPoint yer = alt->mapFrom(pencere, birakma);
        QDragEnterEvent giris(yer, Qt::MoveAction, d.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(alt, &giris);
        if (!giris.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent birakmaOlayi(QPointF(yer), Qt::MoveAction, d.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(alt, &birakmaOlayi);
        return birakmaOlayi.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
    }

    // A drag from `kaynak` to `hedef` (points of the window) whose press
    // comes `araMs` after the hand's previous press or release.
    void surukle(QPoint kaynak, QPoint hedef, int araMs)
    {
        birakma = hedef;
        QWindow *w = pencere->windowHandle();
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - araMs;
        QTest::mousePress(w, Qt::LeftButton, {}, kaynak);
        QTest::mouseMove(w, kaynak + QPoint(0, QApplication::startDragDistance() + 4));
        QTest::mouseRelease(w, Qt::LeftButton, {}, hedef);
    }
};

QPoint pencerede(QWidget *w, QPoint yer)
{
    return w->mapTo(w->window(), yer);
}

// Next week's draft with no seat filled, as a clerk starts it.
void bosHafta(HaftalikNobetEkrani &e, SahteSunucu &sunucu)
{
    e.durum().haftaDegis(QDate(2025, 9, 15));
    QTRY_COMPARE(e.durum().hafta, QDate(2025, 9, 15));
    NobetCizelgesiOrtami::hazir(e);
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

} // namespace

class TstNobetCizelgesiBasmalari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { PencereDuzeni::kur(); }

    // A clerk fills an empty week from the top of the panel on the school
    // of real size, a drag every half second: the chip carried for 0.2 s,
    // the next drag started 0.3 s after the drop. Every one lands, though
    // the panel puts the teacher just placed below the ones still free.
    void paneldenArdArdaSurukleme()
    {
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
        OgretmenSatiri *ilk = e->panel()->satirlar().front();
        const QPoint kaynak = pencerede(ilk, QPoint(40, OgretmenSatiri::satirYuksekligi / 2));
        yerlesmesiniBekle(e.get(), kaynak);
        QList<std::pair<QString, QString>> beklenen;
        for (int i = 0; i < sayi; ++i) {
            if (i > 0)
                QTest::qWait(300);
            auto *satir = qobject_cast<OgretmenSatiri *>(e->childAt(kaynak));
            QVERIFY(satir);
            KoltukKutusu *koltuk = cizelgeKoltugu(*e, hedefler[i]);
            QVERIFY(koltuk);
            beklenen.append({hedefler[i], satir->satir().id});
            el.surukle(kaynak, pencerede(koltuk, koltuk->rect().center()), 300);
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
        QTest::qWait(500);
        QPushButton *kaydet = gorunenDugmesi(e->altCubuk(), QStringLiteral("kaydet"));
        QCOMPARE(kaydet->text(), QStringLiteral("Taslak olarak kaydet"));
        const int once = o.o.istekler(QStringLiteral("/v1/yonetim/nobet-haftasi")).size();
        elleBas({{kaydet, kaydet->rect().center()}}, 0);
        QTRY_COMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/nobet-haftasi")).size(), once + 1);
        QTRY_VERIFY(!e->durum().degisti && !e->durum().islemde);

        // A teacher picked for Friday's empty seat; Monday's seat, clear of
        // where the picker stood, clicked 0.4 s after the pick.
        QTest::qWait(700);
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
        QTest::qWait(400);
        pazartesi = cizelgeKoltugu(*e, QStringLiteral("1/y-giris/0"));
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - 400;
        QTest::mouseClick(e->windowHandle(), Qt::LeftButton, {}, pencerede(pazartesi, pazartesi->rect().center()));
        auto *ikinci = pencere<OgretmenSecPenceresi>(e.get(), "ogretmen_sec");
        QCOMPARE(ikinci->windowTitle(), QStringLiteral("Pazartesi · Giriş Kapısı"));
        ikinci->reject();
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
