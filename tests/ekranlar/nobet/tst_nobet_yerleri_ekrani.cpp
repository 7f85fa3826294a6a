/*
 * Runs the duty places screen against a fake service, in its school form and its boarding-house
 * form, and checks what the page shows, what its state holds and what reaches the service. Each
 * test builds a `YerlerOrtami` first, which loads the data, holds the date still and signs in;
 * `ac` then opens a screen and waits until it has settled. The helpers find visible widgets by
 * object name, press them and let the page rebuild, so a test reads the page again after each edit
 * instead of keeping old pointers. Expected values come from the shown texts, from the body the
 * state would send (`govde`) and from the service's stored document.
 */
#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cipler.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yonlendirme.h"
#include "cekirdek/nobet/nobet_yerleri.h"
#include "cekirdek/ortak/tazelenir.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "ekranlar/nobet/nobet_pencereleri.h"
#include "ekranlar/nobet/nobet_yerleri_ekrani.h"
#include "ekranlar/nobet/nobet_yerleri_parcalari.h"
#include "ekranlar/nobet/nobet_yerleri_pencereleri.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_nobet.h"
#include "yardimci_ortam.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>
#include <QToolButton>

using Json = nlohmann::ordered_json;

namespace {

// The fake service's today and the screen's clock on Wednesday 10 September
// 2025 (this week's Monday is the 8th), the administrator signed in, the
// tours closed. `hazirla` changes the service's data before the sign-in.
struct YerlerOrtami
{
    EkranOrtami o;

    // `hazirla` may be empty. It runs after the date is set and before the service is started, so
    // it can change anything the first load will read, the date included.
    explicit YerlerOrtami(const std::function<void(SahteSunucu &)> &hazirla = {})
    {
        o.sunucu.veri()["bugun"] = "2025-09-10";
        // The service's date and the screen's clock are two separate sources and must name the
        // same day, or the week labels the tests expect would no longer match. The clock is
        // static, so it holds for every screen opened in the process and is not put back when the
        // environment goes.
        NobetYerleriEkrani::saat = [] { return QDateTime(QDate(2025, 9, 10), QTime(10, 0)); };
        // Both tours are closed because one environment may open the school page and the
        // boarding-house page in turn.
        Yonlendirme::kapat(QStringLiteral("nobet_yerleri"), false);
        Yonlendirme::kapat(QStringLiteral("pansiyon_nobet_yerleri"), false);
        // An empty `std::function` throws when called, so the default argument has to be skipped
        // here.
        if (hazirla)
            hazirla(o.sunucu);
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
    }

    // Gives a reference into the fake service's own data: a write before `ac` changes what the
    // screen loads, and a write after it acts as a change made elsewhere. A key that does not
    // exist is created as null by `operator[]`, so a mistyped one does not fail by itself.
    Json &belge(bool pansiyon)
    {
        return o.sunucu.veri()["nobet"][pansiyon ? "pansiyon_yerleri_belgesi" : "yerler_belgesi"];
    }

    // The caller owns the screen and has to let it go before the environment. Declaring it after
    // the environment, as the tests do, gives that order.
    std::unique_ptr<NobetYerleriEkrani> ac(bool pansiyon = false)
    {
        auto e = std::make_unique<NobetYerleriEkrani>(pansiyon);
        e->resize(1000, 900);
        e->show();
        hazir(*e);
        return e;
    }

    // Static, so that pages opened through a `BolumYigini` can be waited for as well. A failed
    // `QTRY_VERIFY` returns from this function only: the test is marked as failed, but the caller
    // still goes on.
    static void hazir(NobetYerleriEkrani &e)
    {
        QTRY_VERIFY(e.durum().binalar && !e.durum().ogretmenler.empty());
        QTRY_VERIFY(e.sutun());
        // A build puts its scroll place back on the loop's next turn, and the
        // people's arrival builds the page again: on a busy machine both can
        // still wait. The page stands once a pause brings no new one.
        const auto durdu = [&e] {
            // The old page is only compared by address after the pause and never read, since a
            // rebuild may have deleted it by then. `QTRY_VERIFY` repeats the 50 ms look until one
            // passes with the same page on both sides.
            const QWidget *sayfa = e.kaydirma()->widget();
            QTest::qWait(50);
            return sayfa == e.kaydirma()->widget();
        };
        QTRY_VERIFY(durdu());
    }
};

// The visible widgets of that name, in the order of the page.
template <typename T = QWidget>
QList<T *> gorunenler(QWidget *w, const QString &ad)
{
    QList<T *> sonuc;
    for (T *c : w->findChildren<T *>(ad)) {
        // `isVisibleTo` asks whether something between the widget and its window is hidden. Rows
        // scrolled out of view therefore count as visible, while those on hidden parts do not.
        if (c->isVisibleTo(w->window()))
            sonuc << c;
    }
    // Sorting looks at the height alone. Widgets level with each other, such as the day boxes of
    // one row, keep the order `findChildren` gave them because the sort is stable.
    std::stable_sort(sonuc.begin(), sonuc.end(), [w](QWidget *a, QWidget *b) {
        return a->mapTo(w, QPoint()).y() < b->mapTo(w, QPoint()).y();
    });
    return sonuc;
}

// The texts are those of `text()`, in page order, so comparing the whole list checks the number,
// the order and the wording at once.
QStringList gorunenMetinler(QWidget *w, const QString &ad)
{
    QStringList s;
    for (QLabel *e : gorunenler<QLabel>(w, ad))
        s << e->text();
    return s;
}

// The page's present column: a change rebuilds it once the event loop turns.
QWidget *sutun(NobetYerleriEkrani &e)
{
    // Delivers the calls queued for this screen at once, without a wait. Other posted events, such
    // as layout requests, stay queued, so positions may still be old afterwards. A widget pointer
    // taken before a change has to be looked up again after it.
    QCoreApplication::sendPostedEvents(&e, QEvent::MetaCall);
    return e.sutun();
}

// Null when no visible box has the key, which the tests also use to prove that a box is gone. With
// several of the same key the topmost is taken.
GunKutusu *gunKutusu(NobetYerleriEkrani &e, const QString &anahtar)
{
    const QList<GunKutusu *> l = gorunenler<GunKutusu>(sutun(e), anahtar);
    return l.isEmpty() ? nullptr : l.front();
}

// Presses the box through its `click`, so neither its place nor the scroll position matters.
// Presence and state are checked first, so that a missing or disabled box is reported with its
// key.
void kutuyaTikla(NobetYerleriEkrani &e, const QString &anahtar)
{
    GunKutusu *k = gunKutusu(e, anahtar);
    QVERIFY2(k, qPrintable(anahtar));
    QVERIFY2(k->isEnabled(), qPrintable(anahtar));
    k->click();
    // Runs the rebuild the click asked for, so that the caller's next lookup finds the new page.
    sutun(e);
}

// `sira` counts from 0 down the page: for a button repeated in each row, 3 means the fourth row.
// Past the end the result is null.
template <typename T = QAbstractButton>
T *gorunenDugme(NobetYerleriEkrani &e, const QString &ad, int sira = 0)
{
    const QList<T *> l = gorunenler<T>(sutun(e), ad);
    return sira < l.size() ? l[sira] : nullptr;
}

// Triggers the action without opening the menu on screen. `bina` is the building's place from the
// top; the building and the action must both exist, as neither lookup is checked.
void menudenSec(NobetYerleriEkrani &e, int bina, const QString &secim)
{
    QToolButton *m = gorunenDugme<QToolButton>(e, QStringLiteral("bina_menusu"), bina);
    m->menu()->findChild<QAction *>(secim)->trigger();
}

// A text prompt answered with `metin`.
void yaz(QWidget *w, const QString &metin)
{
    // `setText` replaces whatever the prompt opened with and keeps outer spaces, so a caller can
    // also test how names are trimmed.
    auto *p = pencere(w, "metin_sor");
    p->findChild<QLineEdit *>(QStringLiteral("metin"))->setText(metin);
    p->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
}

} // namespace

class TstNobetYerleriEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A new account with an id of another type (a number) and an account
    // without a name: the page loads with the others and says which ones it
    // left out.
    void okunamayanHesaplarAtlanir()
    {
        // Two different faults: the first account has a name but a numeric id, the second a proper
        // id but no `ad_soyad`. The notice can therefore name the first with its id and the second
        // by its id alone.
        YerlerOrtami y([](SahteSunucu &s) {
            Json &hesaplar = s.veri()["kullanicilar"];
            hesaplar.push_back(Json{{"id", 1001}, {"ad_soyad", "Yeni Hesap"}, {"kullanici_adi", "yeni.hesap"},
                                    {"rol", "ogretmen"}, {"aktif", true}});
            hesaplar.push_back(Json{{"id", "k-adsiz"}, {"kullanici_adi", "adsiz"}, {"rol", "ogretmen"}, {"aktif", true}});
        });
        auto e = y.ac();
        // Records that cannot be read are not a load error: the page has to come up with the
        // remaining teachers.
        QVERIFY(!e->durum().hata);
        QVERIFY(e->durum().ogretmenler.contains(QStringLiteral("k-ayse")));
        QVERIFY(!e->durum().ogretmenler.contains(QStringLiteral("k-adsiz")));
        QTRY_COMPARE(EkranOrtami::sonBildirim(e.get()),
                     QStringLiteral("Sunucudan gelen 2 kayıt okunamadığı için gösterilmiyor: Yeni Hesap (kimlik 1001), "
                                    "kimlik k-adsiz."));
    }

    // Compares the untouched school page with the service's sample data: three places in "Ana
    // Bina", one in "Bahçe", and one rotation group, "A".
    void okulSayfasi()
    {
        YerlerOrtami o;
        auto e = o.ac();
        QCOMPARE(e->findChild<UstBaslik *>()->findChildren<QLabel *>().last()->text(), QStringLiteral("Nöbet Yerleri"));
        QWidget *s = sutun(*e);
        QCOMPARE(gorunenMetinler(s, QStringLiteral("bina_adi")), (QStringList{"Ana Bina", "Bahçe"}));
        QCOMPARE(gorunenMetinler(s, QStringLiteral("yer_basligi")),
                 (QStringList{"Giriş Kapısı · 2 kişi", "1. Kat Koridor · 1 kişi", "Yemekhane · 1 kişi", "Ön Bahçe · 1 kişi"}));
        // Four places but three task lines: a place without tasks has no such label, so an index
        // into this list is not the index of the place.
        QCOMPARE(gorunenMetinler(s, QStringLiteral("yer_gorevleri")),
                 (QStringList{"Kıyafet kontrolü", "Yemek yoklaması", "Taşımalı servis"}));
        QStringList cipler;
        for (SoftChip *c : gorunenler<SoftChip>(s, QStringLiteral("yer_grubu")))
            cipler << c->metin();
        QCOMPARE(cipler, (QStringList{"A", "A", "Dönüşmez", "Dönüşmez"}));
        // Only a building with a rotation group has a rotation panel.
        QCOMPARE(gorunenler(s, QStringLiteral("donusum_paneli")).size(), 1);
        QVERIFY(gorunenler(s, QStringLiteral("saat_karti")).isEmpty());
        QCOMPARE(gorunenler(s, QStringLiteral("idareci_karti")).size(), 1);
        QCOMPARE(gorunenler(s, QStringLiteral("sabitler_karti")).size(), 1);
        QVERIFY(s->width() <= NobetYerleriEkrani::sutunGenisligi);
        // The save button is there from the start but stays disabled until something is edited.
        QVERIFY(e->kaydetDugmesi()->isVisible());
        QVERIFY(!e->kaydetDugmesi()->isEnabled());

        QStringList basliklar;
        for (const YonlendirmeAdimi &a : e->yonlendirmeAdimlari()) {
            basliklar << a.baslik;
            // Each tour step has to find its widget on the page as loaded; a step that points at
            // nothing fails with its own title.
            QVERIFY2(a.hedef->baglam(), qPrintable(a.baslik));
        }
        // The full list in order, because the tour leads the user down the page and ends at the
        // save button.
        QCOMPARE(basliklar, (QStringList{"Binanın dönüşüm sıklığı", "Binalar ve nöbet yerleri",
                                         "Günde kaç nöbetçi müdür yardımcısı", "Sabit gün ve gelemediği günler",
                                         "Sabit öğretmenler", "Kaydetmeyi unutmayın"}));
        QCOMPARE(e->yonlendirmeAdimlari().front().hedef->baglam()->objectName(), QStringLiteral("donusum_paneli"));
    }

    void pansiyonSayfasiVeSaatler()
    {
        // "7" is not a complete hour and minute. It has to live through loading and display
        // without being replaced.
        YerlerOrtami o([](SahteSunucu &s) { s.veri()["nobet"]["pansiyon_yerleri_belgesi"]["nobet_bas"] = "7"; });
        auto e = o.ac(true);
        QCOMPARE(e->findChild<UstBaslik *>()->findChildren<QLabel *>().last()->text(),
                 QStringLiteral("Pansiyon Nöbet Yerleri"));
        QWidget *s = sutun(*e);
        // The hours card is the first item of the column, above the buildings.
        QCOMPARE(s->layout()->itemAt(0)->widget()->objectName(), QStringLiteral("saat_karti"));
        // These three cards belong to the school page alone.
        for (const char *ad : {"donusum_paneli", "idareci_karti", "sabitler_karti"})
            QVERIFY2(gorunenler(s, QString::fromLatin1(ad)).isEmpty(), ad);
        QStringList basliklar;
        for (const YonlendirmeAdimi &a : e->yonlendirmeAdimlari())
            basliklar << a.baslik;
        QCOMPARE(basliklar, (QStringList{"Gece nöbeti saatleri", "Binalar ve nöbet yerleri", "Kaydetmeyi unutmayın"}));

        // A stored hour that is no time shows as it came; the picker opens at the usual hour.
        QCOMPARE(gorunenMetinler(s, QStringLiteral("saat")), (QStringList{"7", "08:00"}));
        gorunenDugme(*e, QStringLiteral("nobet_bas"))->click();
        auto *p = pencere(e.get(), "saat_sec");
        // "7" cannot be turned into a time, so the picker starts at 16:30 instead. Merely opening
        // it must not store that value.
        QCOMPARE(p->findChild<QTimeEdit *>()->time(), QTime(16, 30));
        p->reject();
        // Gives whatever waits for the dialog a turn of the event loop, so that an edit made by
        // mistake after the refusal would be seen.
        QTest::qWait(10);
        QVERIFY(!e->durum().degisti);
        gorunenDugme(*e, QStringLiteral("nobet_bit"))->click();
        p = pencere(e.get(), "saat_sec");
        QCOMPARE(p->windowTitle(), QStringLiteral("Nöbet bitişi (ertesi gün)"));
        // One digit each for hour and minute shows that the stored text is padded: 7 and 5 become
        // "07:05". The unreadable "7" beside it stays untouched.
        p->findChild<QTimeEdit *>()->setTime(QTime(7, 5));
        p->accept();
        QTRY_COMPARE(gorunenMetinler(sutun(*e), QStringLiteral("saat")), (QStringList{"7", "07:05"}));
        QVERIFY(e->kaydetDugmesi()->isEnabled());
        QVERIFY(e->durum().govde()["nobet_bit"] == "07:05");
    }

    // `binalar` is the list after the template and one hand-made building: four and one for the
    // school, one and one for the boarding house.
    void sablonVeElleKurulum_data()
    {
        QTest::addColumn<bool>("pansiyon");
        QTest::addColumn<QStringList>("binalar");
        QTest::newRow("okul") << false << QStringList{"Ana bina", "Bahçe", "Yemekhane", "Pansiyon", "Atölye"};
        QTest::newRow("pansiyon") << true << QStringList{"Pansiyon", "Atölye"};
    }
    // Follows an empty document through template, own building, own place, save and reopening. The
    // same steps run for both kinds of page.
    void sablonVeElleKurulum()
    {
        QFETCH(bool, pansiyon);
        QFETCH(QStringList, binalar);
        YerlerOrtami o;
        // Has to be emptied before the screen opens, since the hint and the template button depend
        // on what the first load brings.
        o.belge(pansiyon)["binalar"] = Json::array();
        auto e = o.ac(pansiyon);
        QWidget *s = sutun(*e);
        QCOMPARE(s->findChild<BilgiKutusu *>()->metin(),
                 QStringLiteral("Henüz nöbet yeri yok. Hazır şablonla başlayıp düzenleyebilir ya da bina ekleyebilirsiniz."));
        QAbstractButton *sablon = gorunenDugme(*e, QStringLiteral("sablon"));
        // The template is offered above the button that adds a building by hand.
        QVERIFY(sablon->mapTo(s, QPoint()).y() < gorunenDugme(*e, QStringLiteral("bina_ekle"))->mapTo(s, QPoint()).y());
        if (pansiyon)
            QCOMPARE(s->layout()->itemAt(0)->widget()->objectName(), QStringLiteral("saat_karti"));

        sablon->click();
        // The lookup lets the template's rebuild run first, so this is the button of the new page.
        // `sablon` may be gone by now and is not used again.
        gorunenDugme(*e, QStringLiteral("bina_ekle"))->click();
        // The outer spaces must be dropped: the expected list holds "Atölye" without them.
        yaz(e.get(), QStringLiteral("  Atölye "));
        QTRY_COMPARE(gorunenMetinler(sutun(*e), QStringLiteral("bina_adi")), binalar);
        // The hint for an empty page must be gone from the whole screen as soon as there is a
        // building.
        QVERIFY(!e->findChild<BilgiKutusu *>());

        // A place of its own in the new building.
        gorunenDugme(*e, QStringLiteral("yer_ekle"), int(binalar.size()) - 1)->click();
        auto *p = pencere<YerPenceresi>(e.get(), "yer_penceresi");
        QCOMPARE(p->windowTitle(), QStringLiteral("Atölye · yer ekle"));
        // Keyboard focus can only be asked for when the window is active, which not every platform
        // grants during a test; then the check is passed over.
        QVERIFY(p->adAlani()->hasFocus() || !p->isActiveWindow());
        p->adAlani()->setText(QStringLiteral("Tezgâh"));
        // A new place starts with one person, so two presses give the "3 kişi" expected below.
        p->artiDugmesi()->click();
        p->artiDugmesi()->click();
        p->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
        QTRY_VERIFY(gorunenMetinler(sutun(*e), QStringLiteral("yer_basligi")).contains(QStringLiteral("Tezgâh · 3 kişi")));

        // Taken before the save, because the state changes with it: buildings and places that had
        // no id get one.
        const Json gonderilecek = e->durum().govde();
        QVERIFY(e->kaydetDugmesi()->isEnabled());
        e->kaydetDugmesi()->click();
        // The edit mark and the busy mark both have to fall; either alone could be seen halfway
        // through the save.
        QTRY_VERIFY(!e->durum().degisti && !e->durum().islemde);
        QTRY_COMPARE(EkranOrtami::sonBildirim(e.get()),
                     QStringLiteral("Nöbet yerleri kaydedildi. Kaydedilmiş haftalar eski haliyle kalır."));
        // What the service received is exactly the body the state showed before the press.
        QVERIFY(o.o.sunucu.veri()["nobet_yazimlari"].back()["govde"] == gonderilecek);
        // The schedule is named in the query for the boarding house and must not be for the
        // school; one comparison covers both rows.
        QCOMPARE(o.o.sunucu.veri()["nobet_yazimlari"].back()["sorgu"] == "cizelge=pansiyon", pansiyon);
        // After the save each building and place carries an id, those from the template and those
        // added by hand alike.
        for (const auto &b : *e->durum().binalar) {
            QVERIFY(b.id);
            for (const auto &y : b.yerler)
                QVERIFY(y.id);
        }
        QTRY_VERIFY(!e->kaydetDugmesi()->isEnabled());

        // Reopened, the screen shows what was saved.
        auto yeniden = o.ac(pansiyon);
        QCOMPARE(gorunenMetinler(sutun(*yeniden), QStringLiteral("bina_adi")), binalar);
        // Compares the buildings whole, not only their names, so a value lost on the way to the
        // service or back would show.
        QCOMPARE(*yeniden->durum().binalar, *e->durum().binalar);
    }

    // Walks through the building menu: moves past either end, renaming, a deletion called off and
    // one confirmed.
    void binaMenusu()
    {
        YerlerOrtami o;
        auto e = o.ac();
        QStringList girdiler;
        for (QAction *a : gorunenDugme<QToolButton>(*e, QStringLiteral("bina_menusu"))->menu()->actions())
            girdiler << a->text();
        QCOMPARE(girdiler, (QStringList{"Yeniden adlandır", "Yukarı taşı", "Aşağı taşı", "Sil"}));
        // With two buildings, the first cannot go up nor the last go down. Such a move must not
        // count as an edit.
        menudenSec(*e, 0, QStringLiteral("yukari"));
        menudenSec(*e, 1, QStringLiteral("asagi"));
        QVERIFY(!e->durum().degisti);

        menudenSec(*e, 0, QStringLiteral("ad"));
        auto *p = pencere(e.get(), "metin_sor");
        QCOMPARE(p->windowTitle(), QStringLiteral("Bina adı"));
        auto *alan = p->findChild<QLineEdit *>(QStringLiteral("metin"));
        QCOMPARE(alan->text(), QStringLiteral("Ana Bina"));
        QCOMPARE(alan->maxLength(), 60);
        // No quiet reload runs under an open dialog.
        const int once = o.o.istekler(QStringLiteral("/v1/yonetim/nobet-yerleri")).size();
        // Asks for a reload while the name prompt is open. The number of requests must stay the
        // same after the 20 ms in which one could have left.
        e->tazelenir()->calistir();
        QTest::qWait(20);
        QCOMPARE(o.o.istekler(QStringLiteral("/v1/yonetim/nobet-yerleri")).size(), once);
        alan->setText(QStringLiteral("Merkez"));
        // Return in the text field confirms as the button does.
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(gorunenMetinler(sutun(*e), QStringLiteral("bina_adi")), (QStringList{"Merkez", "Bahçe"}));
        QVERIFY(e->durum().degisti);

        menudenSec(*e, 0, QStringLiteral("sil"));
        auto *soru = pencere(e.get(), "ortak_soru");
        QCOMPARE(soru->windowTitle(), QStringLiteral("Binayı sil"));
        // The question gives the new name, although it is not saved yet, and counts the places
        // that go with the building.
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("\"Merkez\" ve içindeki 3 yer silinsin mi? Kaydedilmiş haftalar etkilenmez."));
        soru->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        QTest::qWait(10);
        QCOMPARE(e->durum().binalar->size(), 2);
        // Puts "Bahçe" first, so index 1 in the deletion below is "Merkez", the building with the
        // rotation group.
        menudenSec(*e, 1, QStringLiteral("yukari"));
        QTRY_COMPARE(gorunenMetinler(sutun(*e), QStringLiteral("bina_adi")), (QStringList{"Bahçe", "Merkez"}));
        menudenSec(*e, 1, QStringLiteral("sil"));
        pencere(e.get(), "ortak_soru")->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_COMPARE(gorunenMetinler(sutun(*e), QStringLiteral("bina_adi")), QStringList{"Bahçe"});
        // The building without a group lost the rotation panel with the other one.
        QVERIFY(gorunenler(sutun(*e), QStringLiteral("donusum_paneli")).isEmpty());
    }

    // Opens the place dialog for new and for existing places in turn. The draft lives in the
    // dialog, so the screen's state may change only when the dialog is confirmed.
    void yerDuzenleyici()
    {
        YerlerOrtami o;
        auto e = o.ac();
        gorunenDugme(*e, QStringLiteral("yer_ekle"))->click();
        auto *p = pencere<YerPenceresi>(e.get(), "yer_penceresi");
        QCOMPARE(p->windowTitle(), QStringLiteral("Ana Bina · yer ekle"));
        // A place that does not exist yet has nothing to delete.
        QVERIFY(!p->findChild<QPushButton *>(QStringLiteral("sil")));
        // A new place starts in the school's first group.
        QStringList secili;
        for (SelectPill *c : p->grupCipleri()) {
            if (c->secili())
                secili << c->accessibleName();
        }
        QCOMPARE(secili, QStringList{"A"});
        QCOMPARE(p->gorevCipleri().size(), 4);
        QVERIFY(!p->eksiDugmesi()->isEnabled());
        // From 1 person, nine presses reach the limit of 10; the remaining three rounds find the
        // button disabled and do nothing.
        for (int i = 0; i < 12; ++i) {
            if (p->artiDugmesi()->isEnabled())
                p->artiDugmesi()->click();
        }
        QCOMPARE(p->taslak().kisi, 10);
        QVERIFY(p->eksiDugmesi()->isEnabled());
        // A new group that is never stored leaves no trace.
        p->findChild<SelectPill *>(QStringLiteral("yeni_grup"))->click();
        // The prompt for a group hangs on the place dialog, not on the screen, so it is looked for
        // under `p`.
        auto *grup = pencere(p, "metin_sor");
        QCOMPARE(grup->findChild<QLineEdit *>()->maxLength(), 40);
        yaz(p, QStringLiteral("Bahçe içi"));
        QTRY_COMPARE(p->taslak().grup, std::optional<QString>(QStringLiteral("Bahçe içi")));
        // Three pills: "A", the one for no rotation and the new group.
        QTRY_COMPARE(p->grupCipleri().size(), 3);
        p->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        QTest::qWait(10);
        QCOMPARE(e->durum().gruplar(), QStringList{"A"});
        QVERIFY(!e->durum().degisti);

        // An empty name is refused.
        gorunenDugme(*e, QStringLiteral("yer_ekle"))->click();
        p = pencere<YerPenceresi>(e.get(), "yer_penceresi");
        // Spaces alone count as an empty name once trimmed.
        p->adAlani()->setText(QStringLiteral("   "));
        p->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
        QTRY_COMPARE(EkranOrtami::sonBildirim(e.get()), QStringLiteral("Yer adı boş olamaz."));
        QCOMPARE(e->durum().binalar->front().yerler.size(), 3);
        QVERIFY(!e->durum().degisti);

        // "Yukarı" on the first place closes and changes nothing.
        gorunenDugme(*e, QStringLiteral("yer_satiri"))->click();
        p = pencere<YerPenceresi>(e.get(), "yer_penceresi");
        QCOMPARE(p->windowTitle(), QStringLiteral("Nöbet yeri"));
        p->findChild<QToolButton *>(QStringLiteral("yukari"))->click();
        QTest::qWait(10);
        QVERIFY(!e->durum().degisti);

        // Editing a place: its tasks in the order they were added, a group.
        gorunenDugme(*e, QStringLiteral("yer_satiri"), 2)->click();
        // The third place of the first building is "Yemekhane", which already has "Yemek
        // yoklaması". The task added now therefore comes second in the text below.
        p = pencere<YerPenceresi>(e.get(), "yer_penceresi");
        p->findChild<SelectPill *>(QStringLiteral("gorev_kiyafet"))->click();
        for (SelectPill *c : p->grupCipleri()) {
            if (c->accessibleName() == QLatin1String("A"))
                c->click();
        }
        p->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
        // Index 1 is the second task line on the page and belongs to the third place, because one
        // of the places above it has no tasks.
        QTRY_COMPARE(gorunenMetinler(sutun(*e), QStringLiteral("yer_gorevleri")).at(1),
                     QStringLiteral("Yemek yoklaması, Kıyafet kontrolü"));
        // The place keeps its stored id through the edit, so it is still the same place to
        // whatever points at it.
        QCOMPARE(e->durum().binalar->front().yerler[2].id, std::optional<QString>(QStringLiteral("y-yemekhane")));

        // "Sil" asks nothing.
        gorunenDugme(*e, QStringLiteral("yer_satiri"), 1)->click();
        pencere<YerPenceresi>(e.get(), "yer_penceresi")->findChild<QPushButton *>(QStringLiteral("sil"))->click();
        QTRY_COMPARE(gorunenMetinler(sutun(*e), QStringLiteral("yer_basligi")),
                     (QStringList{"Giriş Kapısı · 2 kişi", "Yemekhane · 1 kişi", "Ön Bahçe · 1 kişi"}));
    }

    // The tasks offered depend on the school's modules: four pills with the sample data, one with
    // "pansiyon" alone, none with an empty list.
    void modulsuzOkulVePansiyonYeri()
    {
        YerlerOrtami o([](SahteSunucu &s) { s.veri()["okul"]["moduller"] = Json::array({"pansiyon"}); });
        auto e = o.ac();
        gorunenDugme(*e, QStringLiteral("yer_ekle"))->click();
        auto *p = pencere<YerPenceresi>(e.get(), "yer_penceresi");
        QCOMPARE(p->gorevCipleri().size(), 1);
        p->reject();

        auto b = o.ac(true);
        gorunenDugme(*b, QStringLiteral("yer_ekle"))->click();
        p = pencere<YerPenceresi>(b.get(), "yer_penceresi");
        // On the boarding-house page a new place starts with the boarding task chosen and without
        // a group, unlike the school page, where it starts in "A".
        QCOMPARE(p->taslak().gorevler, QStringList{"pansiyon"});
        QVERIFY(!p->taslak().grup);
        QVERIFY(p->findChild<SelectPill *>(QStringLiteral("gorev_pansiyon"))->secili());
        QVERIFY(p->findChild<SelectPill *>(QStringLiteral("donusmez"))->secili());
        p->reject();

        // A second environment with its own data, as modules are read from the service the screen
        // was opened against.
        YerlerOrtami bos([](SahteSunucu &s) { s.veri()["okul"]["moduller"] = Json::array(); });
        auto c = bos.ac();
        gorunenDugme(*c, QStringLiteral("yer_ekle"))->click();
        p = pencere<YerPenceresi>(c.get(), "yer_penceresi");
        QVERIFY(p->gorevCipleri().isEmpty());
        p->reject();
    }

    // Goes through the frequencies of one building's rotation. The current week begins on Monday 8
    // September, and the weeks offered are counted from there.
    void donusumPaneli()
    {
        YerlerOrtami o;
        auto e = o.ac();
        const QString bina = QStringLiteral("bina_donusum_Ana Bina_");
        QVERIFY(gunKutusu(*e, bina + QStringLiteral("haftalik"))->secili());
        QCOMPARE(gorunenMetinler(sutun(*e), QStringLiteral("sonraki_donusum")), QStringList{"Her hafta döner."});
        // The frequency shown chosen again: an edit all the same.
        kutuyaTikla(*e, bina + QStringLiteral("haftalik"));
        QVERIFY(e->durum().degisti);
        QVERIFY(e->kaydetDugmesi()->isEnabled());

        kutuyaTikla(*e, bina + QStringLiteral("uc_hafta"));
        QStringList etiketler;
        QList<bool> secili;
        for (int i = 1; i <= 3; ++i) {
            // The boxes are one, two and three weeks after 8 September: 15, 22 and 29 September.
            // The last is chosen at first, which is a full three-week round from now.
            GunKutusu *k = gunKutusu(*e, QStringLiteral("bina_sonraki_Ana Bina_") + QString::number(i));
            etiketler << k->text();
            secili << k->secili();
        }
        QCOMPARE(etiketler, (QStringList{"15 Eylül haftası", "22 Eylül haftası", "29 Eylül haftası"}));
        QCOMPARE(secili, (QList<bool>{false, false, true}));
        kutuyaTikla(*e, QStringLiteral("bina_sonraki_Ana Bina_1"));
        QVERIFY(gunKutusu(*e, QStringLiteral("bina_sonraki_Ana Bina_1"))->secili());
        QVERIFY(!gunKutusu(*e, QStringLiteral("bina_sonraki_Ana Bina_3"))->secili());

        kutuyaTikla(*e, bina + QStringLiteral("aylik"));
        // Monday 6 October is four weeks after 8 September (8 + 28 = 36, less September's 30
        // days). It is also October's first Monday, so this date alone does not tell which rule
        // gave it.
        QCOMPARE(gorunenMetinler(sutun(*e), QStringLiteral("sonraki_donusum")), QStringList{"Sonraki dönüşüm: 6 Ekim haftası"});
        // The choice of the next week belongs to the three-week rhythm and must leave the page
        // with it.
        QVERIFY(!gunKutusu(*e, QStringLiteral("bina_sonraki_Ana Bina_1")));
        kutuyaTikla(*e, bina + QStringLiteral("donemlik"));
        QCOMPARE(gorunenMetinler(sutun(*e), QStringLiteral("sonraki_donusum")), QStringList{"Sonraki dönüşüm: 2 Şubat haftası"});
        QVERIFY(e->durum().govde()["binalar"][0]["donusum"] == "donemlik");
        // No starting week is sent with the term rhythm, although one was picked earlier for three
        // weeks.
        QVERIFY(!e->durum().govde()["binalar"][0].contains("donusum_baslangic"));
    }

    // Covers the deputies' card: choosing a person, fixed and closed days, the preview, the number
    // per day and the order. Days run from 1 for Monday to 5 for Friday, and 0 means no fixed day.
    void idareciKarti()
    {
        YerlerOrtami o([](SahteSunucu &s) {
            // 16 September 2025 is the Tuesday of next week. The preview begins with that week, so
            // the holiday is expected in `onizleme_1_2`.
            s.veri()["nobet"]["yerler_belgesi"]["tatiller"]["din"] = Json::array({"2025-09-16"});
            for (Json &k : s.veri()["kullanicilar"]) {
                // Makes this teacher an administrator without being a deputy, so that the chooser
                // has somebody for its first group.
                if (k["id"] == "k-ayse")
                    k["rol"] = "yonetici";
            }
        });
        auto e = o.ac();
        // Cancelling the chooser leaves a clean screen clean.
        gorunenDugme(*e, QStringLiteral("idareci_ekle"))->click();
        auto *sec = pencere<OgretmenSecPenceresi>(e.get(), "ogretmen_sec");
        QCOMPARE(sec->windowTitle(), QStringLiteral("Nöbetçi müdür yardımcısı ekle"));
        // Administrators who are no deputy yet come first.
        QCOMPARE(sec->liste()->item(0)->text(), QStringLiteral("İDARECİLER"));
        QCOMPARE(sec->liste()->item(1)->data(Qt::UserRole).toString(), QStringLiteral("k-ayse"));
        for (int i = 0; i < sec->liste()->count(); ++i)
            QVERIFY(sec->liste()->item(i)->data(Qt::UserRole).toString() != QLatin1String("k-mudur-yrd"));
        sec->reject();
        QTest::qWait(10);
        QVERIFY(!e->durum().degisti);

        QWidget *s = sutun(*e);
        QCOMPARE(gorunenMetinler(s, QStringLiteral("idareci_adi")), (QStringList{"Kemal Aydın", "Hasan Çelik"}));
        QCOMPARE(gorunenMetinler(s, QStringLiteral("idareci_durumu")),
                 (QStringList{"Pazartesi · kendi seçtiği", "Salı · sıraya göre"}));
        QVERIFY(gunKutusu(*e, QStringLiteral("idareci_sabit_k-yonetici_1"))->secili());
        // This deputy has no fixed day of his own; Tuesday is only marked as the one the order
        // suggests.
        QVERIFY(gunKutusu(*e, QStringLiteral("idareci_sabit_k-mudur-yrd_2"))->oneri());
        // With one deputy a day, Monday is full through the other's fixed duty.
        QVERIFY(!gunKutusu(*e, QStringLiteral("idareci_sabit_k-mudur-yrd_1"))->isEnabled()); // taken
        QVERIFY(!gunKutusu(*e, QStringLiteral("idareci_sabit_k-mudur-yrd_5"))->isEnabled()); // closed
        QVERIFY(gunKutusu(*e, QStringLiteral("idareci_kapali_k-mudur-yrd_5"))->secili());
        QVERIFY(gorunenler(s, QStringLiteral("idareci_sayisi_notu")).isEmpty());

        // The preview shows the rota: holidays, first names, fixed duties in medium weight.
        const QList<IdareciOnizlemesi> haftalar = e->durum().onizleme();
        for (int k = 1; k <= 3; ++k) {
            for (int g = 1; g <= 5; ++g) {
                QWidget *h = s->findChild<QWidget *>(QStringLiteral("onizleme_%1_%2").arg(k).arg(g));
                // Widget names count weeks and days from 1, the lists from 0.
                const IdareciOnizlemesi::Gun &gun = haftalar[k - 1].gunler[size_t(g - 1)];
                QStringList beklenen;
                for (const auto &kisi : gun.kisiler)
                    beklenen << kisi.ad + (kisi.sabit ? QStringLiteral(":500") : QStringLiteral(":800"));
                // A holiday replaces the names even if the calculation gave that day somebody.
                if (gun.tatil)
                    beklenen = QStringList{"Tatil"};
                QStringList gosterilen;
                for (QLabel *l : h->findChildren<QLabel *>()) {
                    // The weight is added for name labels alone: a fixed duty reads "Kemal:500",
                    // another one ":800", and the holiday stays plain "Tatil".
                    gosterilen << l->text() + (l->objectName() == QLatin1String("onizleme_adi")
                                                   ? QLatin1Char(':') + QString::number(l->font().weight())
                                                   : QString());
                }
                QCOMPARE(gosterilen, beklenen);
            }
        }
        QCOMPARE(s->findChild<QWidget *>(QStringLiteral("onizleme_1_2"))->findChild<QLabel *>()->text(), QStringLiteral("Tatil"));
        QCOMPARE(s->findChild<QWidget *>(QStringLiteral("onizleme_1_1"))->findChild<QLabel *>()->text(), QStringLiteral("Kemal"));

        // The note appears from two a day on; with one it was absent above.
        kutuyaTikla(*e, QStringLiteral("idareci_sayisi_2"));
        QCOMPARE(gorunenMetinler(sutun(*e), QStringLiteral("idareci_sayisi_notu")),
                 QStringList{"Her güne 2 müdür yardımcısı yazılır: bir güne en çok 2 kişi sabitlenir, kalan yerler aynı "
                             "kuralla (o gün gelebilenlerden şimdiye dek en az nöbet tutana) dolar. Aynı kişi bir güne iki "
                             "kez yazılmaz; kişi yetmezse yer boş kalır. Hepsi bildirim alır ve tebliğ eder."});
        // A day the deputy cannot come clears it as the fixed day.
        kutuyaTikla(*e, QStringLiteral("idareci_kapali_k-yonetici_1"));
        QVERIFY(!gunKutusu(*e, QStringLiteral("idareci_sabit_k-yonetici_1"))->isEnabled());
        // 0 shows that Monday is cleared in the state too, not just drawn as disabled.
        QCOMPARE(e->durum().kendiGunu(QStringLiteral("k-yonetici")), 0);

        // Moves the second row up, which swaps the two deputies. The new first row then has no way
        // up.
        gorunenDugme(*e, QStringLiteral("idareci_yukari"), 1)->click();
        QCOMPARE(gorunenMetinler(sutun(*e), QStringLiteral("idareci_adi")), (QStringList{"Hasan Çelik", "Kemal Aydın"}));
        QVERIFY(!gorunenDugme(*e, QStringLiteral("idareci_yukari"))->isEnabled());
        gorunenDugme(*e, QStringLiteral("idareci_ekle"))->click();
        pencere<OgretmenSecPenceresi>(e.get(), "ogretmen_sec")->sec(QStringLiteral("k-ayse"));
        QTRY_COMPARE(gorunenMetinler(sutun(*e), QStringLiteral("idareci_adi")),
                     (QStringList{"Hasan Çelik", "Kemal Aydın", "Ayşe Demir"}));
        // Each round removes the top row, because the lookup runs the rebuild and the next deputy
        // has moved up.
        for (int i = 0; i < 3; ++i)
            gorunenDugme(*e, QStringLiteral("idareci_kaldir"))->click();
        QVERIFY(gorunenMetinler(sutun(*e), QStringLiteral("idareci_adi")).isEmpty());
        QVERIFY(gorunenler(sutun(*e), QStringLiteral("onizleme")).isEmpty());
        // The list is sent empty when nobody is left, so the removal reaches the service as such.
        QVERIFY(e->durum().govde()["idareciler"].empty());
    }

    // At the page's foot, on the school of real size, removing a deputy moves
    // no row above it: the rows below close up, so a second "×" aimed a
    // moment later removes the deputy that came into the place. A press
    // dropped on a day box that just moved in leaves the keyboard where it was.
    void idareciKaldirincaUstSatirlarKaymaz()
    {
        PencereDuzeni::kur();
        YerlerOrtami o([](SahteSunucu &s) {
            s.buyukOkulYukle();
            // Set again after the large school is loaded, so that today is the 10th whatever the
            // load put there.
            s.veri()["bugun"] = "2025-09-10";
            // A fifth deputy, of the longest name.
            s.veri()["nobet"]["yerler_belgesi"]["idareciler"].push_back(
                Json{{"kullanici_id", "k-uzun-1"}, {"gun", 0}, {"kapali_gunler", Json::array()}});
        });
        SurenIstekler suren;
        auto e = o.ac();
        e->resize(1360, 860);
        // As a hand aims: at the page once it stands still, however slow the
        // machine lays it out.
        sakinlesene(o.o, suren, e.get());
        QScrollBar *cubuk = e->kaydirma()->verticalScrollBar();
        QTRY_VERIFY(cubuk->maximum() > 0);
        // Each row as account id and height in the window. Waiting layout requests of all widgets
        // are delivered first, because heights read before the layout would be the old ones.
        const auto satirlar = [&e] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QList<std::pair<QString, int>> s;
            for (QWidget *w : gorunenler(sutun(*e), QStringLiteral("idareci_satiri")))
                s.append({w->property("kullaniciId").toString(), w->mapTo(e.get(), QPoint()).y()});
            return s;
        };
        // Taken before scrolling, so it serves for the number and the ids. The heights to compare
        // with are read into `once` after the page has reached its foot.
        const QList<std::pair<QString, int>> ilk = satirlar();
        QVERIFY(ilk.size() >= 4);
        // The fourth deputy's row in view, the page scrolled to its foot.
        QWidget *dorduncu = gorunenler(sutun(*e), QStringLiteral("idareci_satiri"))[3];
        cubuk->setValue(cubuk->maximum());
        sakinlesene(o.o, suren, e.get());
        // Settling must not move the page away from its foot, as the test would then miss the case
        // where the column gets shorter under the scroll position.
        QCOMPARE(cubuk->value(), cubuk->maximum());
        const int y = dorduncu->mapTo(e->kaydirma()->viewport(), QPoint()).y();
        // The top of the row has to be at least 40 pixels above the lower edge, so that the button
        // can really be hit.
        QVERIFY2(y > 0 && y < e->kaydirma()->viewport()->height() - 40, "the row is not in view at the foot");
        const QList<std::pair<QString, int>> once = satirlar();

        QAbstractButton *kaldir = gorunenDugme(*e, QStringLiteral("idareci_kaldir"), 3);
        // Kept as a point in the window, not as a button: the second press goes to the same spot
        // after this button has been removed.
        const QPoint nokta = kaldir->mapTo(e.get(), kaldir->rect().center());
        elleTikla(e.get(), nokta);
        QTRY_COMPARE(satirlar().size(), ilk.size() - 1);
        // Same ids at the same heights: the three rows above neither changed nor moved by a pixel.
        QCOMPARE(satirlar().mid(0, 3), once.mid(0, 3));
        // Index 4 before the removal is the fifth deputy, who must now stand at index 3.
        QCOMPARE(satirlar().value(3).first, ilk.value(4).first);

        // A press on the boxes of the row that moved up, at once: nothing
        // happens, and the keyboard stays where the "×" left it.
        QWidget *odak = QApplication::focusWidget();
        // Sent to the window, so that Qt finds the widget under the point as it does for a real
        // mouse. A direct `click` on the box would bypass whatever holds back the press.
        QTest::mouseClick(e->windowHandle(), Qt::LeftButton, {},
                          gunKutusu(*e, QStringLiteral("idareci_kapali_") + satirlar().value(3).first + QStringLiteral("_2"))
                              ->mapTo(e.get(), QPoint(10, 10)));
        QVERIFY(!e->durum().kapali(satirlar().value(3).first, 2));
        // The keyboard stays where it was when this press came.
        QCOMPARE(QApplication::focusWidget(), odak);

        // The second "×" where the first was removes the deputy now there.
        const QString sonraki = satirlar().value(3).first;
        elleTikla(e.get(), nokta);
        QTRY_COMPARE(satirlar().size(), ilk.size() - 2);
        QVERIFY(!e->durum().idareciler.contains(sonraki));
        QCOMPARE(satirlar().mid(0, 3), once.mid(0, 3));
    }

    // A second box pressed 200 to 700 ms after the first, at a clerk's pace
    // on the school of real size, takes as the first did: the screen ends as
    // with two presses far apart, and "KAYDET" sends both.
    void ikinciKutuBasilir_data()
    {
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("ikinci");
        QTest::addColumn<int>("araMs");
        // %1 and %2: the first two deputies.
        QTest::newRow("bir idarecinin iki günü") << "idareci_kapali_%1_2" << "idareci_kapali_%1_4" << 250;
        QTest::newRow("iki idarecinin günleri") << "idareci_kapali_%1_3" << "idareci_kapali_%2_5" << 500;
        // Both aim at Monday as fixed day, so whether the second box can be taken depends on what
        // the first press left.
        QTest::newRow("boşalan sabit gün") << "idareci_sabit_%1_1" << "idareci_sabit_%2_1" << 200;
        QTest::newRow("sabit günden gelemediği güne") << "idareci_sabit_%2_2" << "idareci_kapali_%2_4" << 700;
        // Two values of the same choice: the later one must win.
        QTest::newRow("günlük sayı") << "idareci_sayisi_2" << "idareci_sayisi_3" << 300;
        QTest::newRow("dönüşüm sıklığı") << "bina_donusum_Ana Bina_iki_hafta" << "bina_donusum_Ana Bina_aylik" << 250;
    }
    void ikinciKutuBasilir()
    {
        QFETCH(QString, ilk);
        QFETCH(QString, ikinci);
        QFETCH(int, araMs);
        PencereDuzeni::kur();
        YerlerOrtami o([](SahteSunucu &s) {
            s.buyukOkulYukle();
            s.veri()["bugun"] = "2025-09-10";
        });
        auto e = o.ac();
        e->resize(1360, 860);
        // The same two boxes pressed far apart, on a screen of their own.
        auto karsi = o.ac();
        const QStringList idareciler = e->durum().gosterilenIdareciler();
        QVERIFY(idareciler.size() >= 2);
        // Replaced in place instead of with `arg`, because some rows hold no placeholder and have
        // to pass unchanged.
        for (QString *anahtar : {&ilk, &ikinci})
            anahtar->replace(QStringLiteral("%1"), idareciler[0]).replace(QStringLiteral("%2"), idareciler[1]);
        // Each of these presses runs its rebuild before the next, which makes this screen the
        // yardstick for the quick pair.
        kutuyaTikla(*karsi, ilk);
        kutuyaTikla(*karsi, ikinci);

        GunKutusu *birinci = gunKutusu(*e, ilk);
        QVERIFY(birinci && gunKutusu(*e, ikinci));
        // The margin of 120 pixels above and below brings neighbouring rows into view too; the
        // second box must be on screen as well.
        e->kaydirma()->ensureWidgetVisible(birinci, 0, 120);
        const auto yer = [&e](const QString &anahtar) {
            GunKutusu *k = gunKutusu(*e, anahtar);
            return k->mapTo(e.get(), k->rect().center());
        };
        QTRY_VERIFY(e->rect().contains(yer(ilk)) && e->rect().contains(yer(ikinci)));
        QTest::qWait(50);
        // Both points are worked out before the first press, as a hand aims. The rebuild in
        // between must therefore leave the second box under its point.
        elleBas({{e.get(), yer(ilk)}, {e.get(), yer(ikinci)}}, araMs);
        QTest::qWait(50);
        // On a mismatch both bodies are printed, since the row's name alone would not tell which
        // press was lost.
        QVERIFY2(e->durum().govde() == karsi->durum().govde(),
                 (e->durum().govde().dump() + "\n" + karsi->durum().govde().dump()).c_str());

        QCoro::waitFor(e->kaydet());
        QVERIFY(!e->durum().degisti);
        Json beklenen = karsi->durum().govde();
        // A copy of the stored document, so a key created by `operator[]` below does not get into
        // the service's data.
        Json kayitli = o.belge(false);
        for (const char *anahtar : {"idareciler", "idareci_sayisi", "donusum"})
            QVERIFY2(kayitli[anahtar] == beklenen[anahtar], anahtar);
        // A missing rhythm counts as null on both sides, so buildings without one compare as
        // equal.
        QVERIFY(kayitli["binalar"][0].value("donusum", Json()) == beklenen["binalar"][0].value("donusum", Json()));
    }

    // A colleague saved the places after this screen loaded them: "KAYDET"
    // asks before it writes over them, and the answer decides.
    void meslektasinKaydiUzerineSorar_data()
    {
        // The values are the object names of the three buttons in the question.
        QTest::addColumn<QString>("secim");
        QTest::newRow("vazgeç") << "vazgec";
        QTest::newRow("yeniden yükle") << "yenidenYukle";
        QTest::newRow("yine de kaydet") << "ustuneYaz";
    }
    void meslektasinKaydiUzerineSorar()
    {
        QFETCH(QString, secim);
        YerlerOrtami o;
        auto e = o.ac();
        // The colleague gives the garden a rotation of its own; this screen
        // renames the main building.
        o.belge(false)["binalar"][1]["donusum"] = "aylik";
        e->durum().binaAdlandir(0, QStringLiteral("Merkez bina"));
        const int once = o.o.istekler(QStringLiteral("/v1/yonetim/nobet-yerleri")).size();
        // The save is started but not waited for: it cannot finish until the question is answered.
        // The wait comes after the press on the button.
        auto kayit = e->kaydet();
        auto *soru = pencere(e.get(), "ortak_cakisma");
        // Only the text up to the first full stop is compared; the rest of the question is left
        // open.
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().section(QLatin1Char('.'), 0, 0),
                 QStringLiteral("Nöbet yerleri siz düzenlerken başka bir yerden değişti"));
        soru->findChild<QPushButton *>(secim)->click();
        QCoro::waitFor(std::move(kayit));
        QVERIFY(!e->durum().islemde);
        // One look at the service's copy (and one more after "Yine de
        // kaydet" or "Yeniden yükle"); a write only when chosen.
        const auto istekler = o.o.istekler(QStringLiteral("/v1/yonetim/nobet-yerleri"));
        QCOMPARE(istekler.size(), once + (secim == QLatin1String("ustuneYaz") ? 3 : secim == QLatin1String("vazgec") ? 1 : 2));
        const bool yazildi = secim == QLatin1String("ustuneYaz");
        QCOMPARE(QString::fromStdString(o.belge(false)["binalar"][0]["ad"].get<std::string>()),
                 yazildi ? QStringLiteral("Merkez bina") : QStringLiteral("Ana Bina"));
        // The colleague's rhythm survives unless this screen writes. The write sends the whole
        // document and does not merge, so it takes the older garden with it.
        QCOMPARE(o.belge(false)["binalar"][1].value("donusum", Json()) == "aylik", !yazildi);
        // Only calling it off leaves edits open: reloading drops them and writing stores them.
        QCOMPARE(e->durum().degisti, secim == QLatin1String("vazgec"));
        QCOMPARE(e->durum().binalar->at(0).ad,
                 secim == QLatin1String("yenidenYukle") ? QStringLiteral("Ana Bina") : QStringLiteral("Merkez bina"));
        if (secim == QLatin1String("yenidenYukle"))
            QCOMPARE(e->durum().binalar->at(1).donusum, std::optional<QString>(QStringLiteral("aylik")));
    }

    // "Müdür yardımcısı ekle" double clicked while the accounts load slowly,
    // or clicked again later: one picker, and the deputy saved once.
    void yavasCiftTiklamaTekIdareci_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::newRow("çift tık") << 150;
        QTest::newRow("600 ms sonra") << 600;
    }
    void yavasCiftTiklamaTekIdareci()
    {
        QFETCH(int, araMs);
        YerlerOrtami o;
        auto e = o.ac();
        // The accounts come 300 ms later than the gap between the clicks, so the second click
        // falls while the first still waits and no picker is open.
        kisileriGeciktir(o.o.sunucu, elMs(araMs) + 300);
        QAbstractButton *ekle = gorunenDugme(*e, QStringLiteral("idareci_ekle"));
        // Scrolls and then looks, and is repeated until the button lies fully inside the window.
        const auto gorunur = [&] {
            e->kaydirma()->ensureWidgetVisible(ekle);
            return e->rect().contains(QRect(ekle->mapTo(e.get(), QPoint()), ekle->size()));
        };
        QTRY_VERIFY(gorunur());
        elleCiftTikla(ekle, ekle->rect().center(), araMs);
        auto *sec = pencere<OgretmenSecPenceresi>(e.get(), "ogretmen_sec");
        // Long enough for a second picker to appear if the later click had asked for one.
        QTest::qWait(elMs(araMs) + 150);
        QCOMPARE(acikPencereSayisi(e.get(), QStringLiteral("ogretmen_sec")), 1);
        sec->sec(QStringLiteral("k-ayse"));
        QTest::qWait(50);
        QCOMPARE(acikPencereSayisi(e.get(), QStringLiteral("ogretmen_sec")), 0);
        QCOMPARE(e->durum().idareciler.count(QStringLiteral("k-ayse")), 1);
        QCoro::waitFor(e->kaydet());
        QVERIFY(!e->durum().degisti);
        // Counted in the stored document as well, since a double entry could also arise on the way
        // there.
        int kayitli = 0;
        for (const Json &i : o.belge(false)["idareciler"])
            kayitli += i.value("kullanici_id", std::string()) == "k-ayse" ? 1 : 0;
        QCOMPARE(kayitli, 1);
    }

    // Follows teachers tied to fixed places: choosing the person, then the places, then editing
    // and removing the row.
    void sabitOgretmenler()
    {
        YerlerOrtami o;
        auto e = o.ac();
        QCOMPARE(gorunenMetinler(sutun(*e), QStringLiteral("sabit_adi")), QStringList{"Zeynep Şahin"});
        QCOMPARE(gorunenMetinler(sutun(*e), QStringLiteral("sabit_yerleri")), QStringList{"Ana Bina · Yemekhane (Öğle arası)"});

        gorunenDugme(*e, QStringLiteral("ogretmen_sabitle"))->click();
        auto *sec = pencere<OgretmenSecPenceresi>(e.get(), "ogretmen_sec");
        QCOMPARE(sec->windowTitle(), QStringLiteral("Sabitlenecek öğretmen"));
        // A teacher who already has fixed places is not offered a second time.
        for (int i = 0; i < sec->liste()->count(); ++i)
            QVERIFY(sec->liste()->item(i)->data(Qt::UserRole).toString() != QLatin1String("k-ogretmen"));
        // Choosing the person leads straight on to the second dialog, which is about the places.
        sec->sec(QStringLiteral("k-ayse"));
        auto *p = pencere<SabitPenceresi>(e.get(), "sabit_penceresi");
        QCOMPARE(p->windowTitle(), QStringLiteral("Ayşe Demir · sabit yer"));
        // One box for each place of all buildings, three and one.
        QCOMPARE(p->kutular().size(), 4);
        QVERIFY(!p->sabitleDugmesi()->isEnabled());
        QCOMPARE(p->aciklamaAlani()->maxLength(), 80);
        for (QCheckBox *k : p->kutular()) {
            // The boxes are found by place id, so the test does not depend on their labels or
            // order.
            if (k->property("yerId") == QStringLiteral("y-bahce") || k->property("yerId") == QStringLiteral("y-giris"))
                k->click();
        }
        QVERIFY(p->sabitleDugmesi()->isEnabled());
        // The note is stored without its outer spaces, as "(Diz)" below shows.
        p->aciklamaAlani()->setText(QStringLiteral("  Diz  "));
        p->sabitleDugmesi()->click();
        QTRY_COMPARE(gorunenMetinler(sutun(*e), QStringLiteral("sabit_yerleri")),
                     (QStringList{"Ana Bina · Yemekhane (Öğle arası)", "Ana Bina · Giriş Kapısı + Bahçe · Ön Bahçe (Diz)"}));

        // A deleted building's places read "Silinen yer"; the dialog offers what is left.
        e->durum().binaSil(1);
        QTRY_COMPARE(gorunenMetinler(sutun(*e), QStringLiteral("sabit_yerleri")).last(),
                     QStringLiteral("Ana Bina · Giriş Kapısı + Silinen yer (Diz)"));
        gorunenDugme(*e, QStringLiteral("sabit_satiri"), 0)->click();
        p = pencere<SabitPenceresi>(e.get(), "sabit_penceresi");
        // The deleted place is not offered any more: four less one.
        QCOMPARE(p->kutular().size(), 3);
        QCOMPARE(p->aciklama(), QStringLiteral("Öğle arası"));
        // Unticking every place leaves only "Kaldır" to remove a teacher.
        for (QCheckBox *k : p->kutular()) {
            if (k->isChecked())
                k->click();
        }
        QVERIFY(!p->sabitleDugmesi()->isEnabled());
        // One place ticked again is enough to enable the button.
        p->kutular().front()->click();
        p->sabitleDugmesi()->click();
        // The edited teacher's row moves to the end.
        QTRY_COMPARE(gorunenMetinler(sutun(*e), QStringLiteral("sabit_adi")), (QStringList{"Ayşe Demir", "Zeynep Şahin"}));
        gorunenDugme(*e, QStringLiteral("sabit_kaldir"))->click();
        QCOMPARE(gorunenMetinler(sutun(*e), QStringLiteral("sabit_adi")), QStringList{"Zeynep Şahin"});

        // Places that were never saved cannot take a fixed teacher.
        e->durum().sablon({});
        gorunenDugme(*e, QStringLiteral("ogretmen_sabitle"))->click();
        QTRY_COMPARE(EkranOrtami::sonBildirim(e.get()), QStringLiteral("Önce nöbet yerlerini kaydedin."));
        // Only the notice appears; the chooser must not open at all.
        QVERIFY(!e->findChild<OgretmenSecPenceresi *>());
    }

    // Feeds in values beyond what the editors allow, as well as text that looks like markup, and
    // checks that showing and confirming them alters nothing.
    void uzunVeIsaretliAdlar()
    {
        const QString uzun = QString(500, QLatin1Char('W'));
        YerlerOrtami o([&](SahteSunucu &s) {
            Json &b = s.veri()["nobet"]["yerler_belgesi"]["binalar"][0];
            b["ad"] = uzun.toStdString();
            b["yerler"][0]["ad"] = "<b>Kapı</b> & <i>giriş</i>";
            // Far above the dialog's limit of 10, to show that a stored number is not cut down
            // when loaded or sent.
            b["yerler"][0]["kisi_sayisi"] = 1000;
            b["yerler"][1]["ad"] = uzun.toStdString();
            b["yerler"][1]["donusum_grubu"] = uzun.toStdString();
        });
        auto e = o.ac();
        QWidget *s = sutun(*e);
        auto *ad = gorunenler<KisaltilanEtiket>(s, QStringLiteral("bina_adi")).front();
        QCOMPARE(ad->text(), uzun);
        // The label keeps the full text and shortens only what it draws, so the ellipsis is in
        // `gorunen` and not in `text`.
        QVERIFY(ad->gorunen().endsWith(QStringLiteral("…")));
        QVERIFY(s->width() <= NobetYerleriEkrani::sutunGenisligi);
        // The content must not be wider than the view, or a long name would make the page scroll
        // sideways.
        QVERIFY(e->kaydirma()->widget()->width() <= e->kaydirma()->viewport()->width());
        auto *yer = gorunenler<QLabel>(s, QStringLiteral("yer_basligi")).front();
        // Without this format Qt would take the tags for rich text and show the name in bold
        // instead of as it was typed.
        QCOMPARE(yer->textFormat(), Qt::PlainText);
        QCOMPARE(yer->text(), QStringLiteral("<b>Kapı</b> & <i>giriş</i> · 1000 kişi"));
        // Unchanged values go back as they came.
        const Json g = e->durum().govde();
        QVERIFY(g["binalar"][0]["ad"] == uzun.toStdString());
        QVERIFY(g["binalar"][0]["yerler"][0]["ad"] == "<b>Kapı</b> & <i>giriş</i>");
        QVERIFY(g["binalar"][0]["yerler"][0]["kisi_sayisi"] == 1000);

        // Opening the editors and confirming cuts nothing.
        menudenSec(*e, 0, QStringLiteral("ad"));
        pencere(e.get(), "metin_sor")->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
        gorunenDugme(*e, QStringLiteral("yer_satiri"), 1)->click();
        pencere<YerPenceresi>(e.get(), "yer_penceresi")->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
        QTRY_VERIFY(e->durum().degisti);
        QTRY_COMPARE(e->durum().binalar->front().yerler[1].ad, uzun);
        QCOMPARE(e->durum().binalar->front().ad, uzun);
        // The long group has to survive too, though the dialog shows it only as a pill.
        QCOMPARE(e->durum().binalar->front().yerler[1].grup, std::optional(uzun));
    }

    // Puts the screen on a stack of pages and checks leaving it clean, after a save, and with
    // edits after a refused save. The stack counts its base page, so 1 means the screen is closed
    // and 2 that it is open.
    void kaydetmeVeAyrilma()
    {
        YerlerOrtami o;
        BolumYigini yigin(new QWidget);
        yigin.resize(1000, 900);
        yigin.show();
        // Nothing here deletes the page once it is on the stack. After it closes, `e` is not used
        // until it points at a new one.
        auto *e = new NobetYerleriEkrani(false);
        yigin.sayfaAc(e);
        YerlerOrtami::hazir(*e);
        // A clean page closes without asking.
        e->findChild<QToolButton *>(QStringLiteral("geri"))->click();
        QTRY_COMPARE(yigin.sayfaSayisi(), 1);

        e = new NobetYerleriEkrani(false);
        yigin.sayfaAc(e);
        YerlerOrtami::hazir(*e);
        // Moves the first building down by one, which is enough of an edit to allow saving.
        e->durum().binaTasi(0, 1);
        sutun(*e);
        QVERIFY(e->kaydetDugmesi()->isEnabled());
        e->kaydetDugmesi()->click();
        // While the save runs nothing can be edited and the button spins.
        QVERIFY(e->durum().islemde);
        QVERIFY(!sutun(*e)->isEnabled());
        QVERIFY(e->kaydetDugmesi()->mesgul());
        QVERIFY(!e->kaydetDugmesi()->isEnabled());
        QTRY_VERIFY(!e->durum().islemde);
        QVERIFY(sutun(*e)->isEnabled());
        QVERIFY(!e->kaydetDugmesi()->isEnabled());
        QCOMPARE(gorunenMetinler(sutun(*e), QStringLiteral("bina_adi")), (QStringList{"Bahçe", "Ana Bina"}));
        // The save cleared the edits, so the page closes without a question, as an untouched one
        // does.
        e->findChild<QToolButton *>(QStringLiteral("geri"))->click();
        QTRY_COMPARE(yigin.sayfaSayisi(), 1);

        // A refused save keeps every edit, the mark and the button.
        o.o.sunucu.oncele(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/nobet-yerleri"),
                          [](const SahteSunucu::Istek &, SahteSunucu &) {
                              return SahteSunucu::Yanit::hata(500, QStringLiteral("x"), QStringLiteral("Kaydedilemedi."));
                          });
        e = new NobetYerleriEkrani(false);
        yigin.sayfaAc(e);
        YerlerOrtami::hazir(*e);
        e->durum().binaAdlandir(0, QStringLiteral("Yeni"));
        sutun(*e);
        e->kaydetDugmesi()->click();
        // The service's own message reaches the user unchanged.
        QTRY_COMPARE(EkranOrtami::sonBildirim(e), QStringLiteral("Kaydedilemedi."));
        QTRY_VERIFY(e->kaydetDugmesi()->isEnabled());
        QVERIFY(e->durum().degisti);
        QCOMPARE(gorunenMetinler(sutun(*e), QStringLiteral("bina_adi")).front(), QStringLiteral("Yeni"));

        // Leaving with edits asks; "Vazgeç" stays.
        e->findChild<QToolButton *>(QStringLiteral("geri"))->click();
        auto *soru = pencere(e, "ortak_soru");
        QCOMPARE(soru->windowTitle(), QStringLiteral("Kaydedilmemiş değişiklik"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(), QStringLiteral("Değişiklikler kaydedilmedi. Çıkılsın mı?"));
        soru->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        // Time for the page to close by mistake before the count is read.
        QTest::qWait(20);
        QCOMPARE(yigin.sayfaSayisi(), 2);
        // Signing out and closing the program ask the same question.
        std::optional<bool> birakilir;
        hepsiniSorBaslat(&yigin, birakilir);
        pencere(e, "ortak_soru")->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        QTRY_VERIFY(birakilir.has_value());
        QVERIFY(!*birakilir);
        // The shell's close event asks the same way.
        QCloseEvent kapanis;
        QCoreApplication::sendEvent(e, &kapanis);
        QVERIFY(!kapanis.isAccepted());
        pencere(e, "ortak_soru")->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_COMPARE(yigin.sayfaSayisi(), 1);
    }
};

// The class with `Q_OBJECT` is defined in this source file, so the moc output has to be included
// after it.
KAVROLA_TEST(TstNobetYerleriEkrani)
#include "tst_nobet_yerleri_ekrani.moc"
