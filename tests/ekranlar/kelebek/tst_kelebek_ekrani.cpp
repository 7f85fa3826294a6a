/*
 * Tests the exam seating screen and its three tabs, sessions, rooms and settings, against a test
 * service whose JSON is changed directly, as another administrator's work would change it. A test
 * usually loads or refreshes the screen, acts on widgets found by object name, and then compares
 * the widgets, the parsed veri(), the tab's own edits and the recorded requests. Answers arrive
 * later and replaced widgets are deleted later, so checks wait with QTRY macros and lookups often
 * call silinenleriBitir() first. Many tests turn on one question: what becomes of unsaved edits
 * when the service's data moves under them.
 */
#include "bilesenler/cipler.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/kelebek/kelebek_ayarlari.h"
#include "ekranlar/kelebek/kelebek_salonlari.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_kelebek.h"
#include "yardimci_uzun_liste.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

// Ids of the session cards in the order of the object tree. isHidden() asks whether a card itself
// was hidden, so cards scrolled out of view or on a tab not in front are still listed.
QStringList kartlar(QWidget *sekme)
{
    QStringList l;
    for (OturumKarti *k : sekme->findChildren<OturumKarti *>()) {
        if (!k->isHidden())
            l.append(k->kimlik());
    }
    return l;
}

// A missing label gives an empty string, the same as a label without text, so compare with real
// text to prove the label is there.
QString etiketi(QWidget *w, const char *ad)
{
    auto *l = w->findChild<QLabel *>(QString::fromLatin1(ad));
    return l ? l->text() : QString();
}

// The name field of a room's card, by its row's key; none while the card
// is not built.
QLineEdit *salonAdi(QWidget *sekme, int anahtar)
{
    // Without this a replaced card of the same name, still waiting for its deletion, could be
    // found in place of the new one.
    KelebekOrtami::silinenleriBitir();
    auto *kart = sekme->findChild<QWidget *>(QStringLiteral("salon_%1").arg(anahtar));
    return kart ? kart->findChild<QLineEdit *>(QStringLiteral("ad")) : nullptr;
}

// The settings tab in a window of real size, pressed by hand with the
// program's own aiming time rather than the quicker one of other tests.
struct ElleAyarlar
{
    KelebekOrtami k;
    // The aiming time is shared by the whole program; the destructor puts this value back even
    // when a failed check leaves the test early.
    std::chrono::milliseconds onceki;
    // Both pointers are borrowed from k and hold while it lives.
    AyarlarSekmesi *a = nullptr;
    QWidget *pencere = nullptr;

    ElleAyarlar()
    {
        // The old time is read before it is overwritten. Size and tab are set here as well, so
        // that points taken later belong to the layout that will be pressed.
        PencereDuzeni::kur();
        onceki = PencereDuzeni::yerlesmeSuresi;
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        k.yigin->resize(1108, 860);
        k.ekran->sekmeler()->setCurrentIndex(2);
        a = k.ekran->ayarlar();
        pencere = a->window();
    }
    ~ElleAyarlar() { PencereDuzeni::yerlesmeSuresi = onceki; }
    // A copy would put the shared time back a second time, perhaps while another test relies on
    // its own.
    ElleAyarlar(const ElleAyarlar &) = delete;
    ElleAyarlar &operator=(const ElleAyarlar &) = delete;

    // A choice of a card, on its round mark (a radio button takes a press
    // only on its mark and its text), as a point of the window.
    QPoint secenekYeri(const char *kart, const char *secenek) const
    {
        // Not a choice of cards taken away but not yet deleted.
        KelebekOrtami::silinenleriBitir();
        auto *r = a->findChild<QWidget *>(QString::fromLatin1(kart))->findChild<QRadioButton *>(QString::fromLatin1(secenek));
        // Eight pixels from the left edge at half height lies on the round mark. With a button 20
        // high that is (8, 10) in the button, then moved into the window's coordinates.
        return r->mapTo(pencere, QPoint(8, r->height() / 2));
    }
};

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data; the names given
// to QFETCH have to match the columns added there. Tests that need the screen build their own
// KelebekOrtami, so changes to the service's data do not carry over.
class TstKelebekEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sinavlarListelenir()
    {
        KelebekOrtami k;
        QCOMPARE(k.ekran->sekmeler()->count(), 3);
        // The first load may still be on its way, so the cards are waited for; what follows relies
        // on them.
        QTRY_COMPARE(kartlar(k.ekran->sinavlar()), (QStringList{"o1", "o2", "o3"}));
        auto *o1 = k.ekran->sinavlar()->findChild<OturumKarti *>(QStringLiteral("oturum_o1"));
        QCOMPARE(o1->findChild<Etiket *>()->metin(), QStringLiteral("TASLAK"));
        // Just the lesson and its hours are compared; the text in front of them is left open.
        QVERIFY(etiketi(o1, "zaman").contains(QStringLiteral(" · 3. ders · 10:10 – 10:50")));
        QCOMPARE(k.ekran->sinavlar()->findChild<OturumKarti *>(QStringLiteral("oturum_o3"))->findChild<Etiket *>()->metin(),
                 QStringLiteral("GEÇMİŞ"));
        QVERIFY(k.ekran->sinavlar()->findChild<QLabel *>(QStringLiteral("gecmisBaslik")));
        QVERIFY(k.ekran->sinavlar()->findChild<QPushButton *>(QStringLiteral("yeniSinav"))->isEnabled());
        // The box for "no session" has to stay away as long as there are sessions to come.
        QVERIFY(!k.ekran->sinavlar()->findChild<BilgiKutusu *>(QStringLiteral("sinavYok")));
    }

    // Years of past sessions: their cards come a batch at a time as the list
    // scrolls, every one of them reachable.
    void gecmisSinavlarKaydirdikcaKurulur()
    {
        KelebekOrtami k;
        SahteSunucu::Json &oturumlar = k.kelebek()["oturumlar"];
        // A copy and not a reference: push_back below may move the elements of the array it was
        // taken from.
        const SahteSunucu::Json gecmis = oturumlar[2];
        for (int i = 0; i < 120; ++i) {
            SahteSunucu::Json o = gecmis;
            // Each copy needs an id of its own, as cards are named and listed by it.
            o["id"] = "g" + std::to_string(i);
            oturumlar.push_back(o);
        }
        k.ekran->yukle();
        // Reading and ordering the sessions takes its time on a busy machine.
        const auto sayi = [&] { return qsizetype(kartlar(k.ekran->sinavlar()).size()); };
        // The screen starts with 3 sessions and gets 120 more, 123 in all. At least one batch must
        // stand, but not yet the whole list, or nothing would be left to build by scrolling.
        QTRY_VERIFY(sayi() >= TembelListe::parca);
        QVERIFY(sayi() < 123);
        QCOMPARE(sonunaKadarKaydir(k.ekran->sinavlar()->findChild<QScrollArea *>(), sayi, 123), 123);
    }

    // Upcoming sessions of any number: their cards come a batch at a time as
    // the list scrolls, and a load keeps the cards that show the same, in
    // their places, with the view where it was.
    void yaklasanSinavlarKaydirdikcaKurulur()
    {
        KelebekOrtami k;
        SinavlarSekmesi *sekme = k.ekran->sinavlar();
        // A copy of the parsed data: the test changes it and hands it to kur() itself, with no
        // request and no JSON in between.
        KelebekVeri veri = *k.ekran->veri();
        // Replaces the sessions by n new ones, four a day from tomorrow on, so none counts as
        // past. For i = 61 the day is 1 + 61 / 4 = 16 days ahead and 61 % 4 = 1 makes the start
        // 9:05.
        const auto oturumlar = [&veri](int n) {
            veri.oturumlar.clear();
            for (int i = 0; i < n; ++i) {
                KelebekOturumOzeti o;
                o.id = QStringLiteral("y%1").arg(i);
                o.ad = QStringLiteral("Deneme %1").arg(i);
                o.tarih = QDate::currentDate().addDays(1 + i / 4).toString(Qt::ISODate);
                o.baslangic = QStringLiteral("%1:05").arg(8 + i % 4);
                o.bitis = QStringLiteral("%1:45").arg(8 + i % 4);
                veri.oturumlar.append(o);
            }
        };
        // Deletions are finished before counting, or cards already replaced would be counted along
        // with the new ones.
        const auto sayi = [sekme] {
            KelebekOrtami::silinenleriBitir();
            return qsizetype(kartlar(sekme).size());
        };
        // Far more sessions than could be built at once. The short wait below gives a list that
        // goes on building the time to pass the limit of three batches.
        oturumlar(100000);
        sekme->kur(veri);
        QTRY_VERIFY(sayi() >= TembelListe::parca);
        QTest::qWait(50);
        QVERIFY2(sayi() <= 3 * TembelListe::parca, qPrintable(QString::number(sayi())));

        oturumlar(150);
        sekme->kur(veri);
        auto *kaydirma = sekme->findChild<QScrollArea *>();
        // Once all 150 cards stand, both cards watched below are sure to exist.
        QCOMPARE(sonunaKadarKaydir(kaydirma, sayi, 150), 150);
        // Scrolled half way, another administrator renames one session.
        QScrollBar *cubuk = kaydirma->verticalScrollBar();
        // The value is read back after it is set, so the later comparison uses the place the bar
        // really took.
        cubuk->setValue(cubuk->maximum() / 2);
        const int yer = cubuk->value();
        // A QPointer turns null when its card is deleted. That tells a card that was kept from one
        // that was built afresh under the same name.
        QPointer<OturumKarti> ayni = sekme->findChild<OturumKarti *>(QStringLiteral("oturum_y60"));
        QPointer<OturumKarti> degisen = sekme->findChild<OturumKarti *>(QStringLiteral("oturum_y61"));
        veri.oturumlar[61].ad = QStringLiteral("Tarih Yazılısı");
        sekme->kur(veri);
        // The replaced card is deleted later, so its pointer would still be set without this call.
        KelebekOrtami::silinenleriBitir();
        QVERIFY(!degisen);
        QVERIFY(ayni);
        QCOMPARE(cubuk->value(), yer);
        QCOMPARE(sayi(), 150);
        QCOMPARE(etiketi(sekme->findChild<OturumKarti *>(QStringLiteral("oturum_y61")), "ad"),
                 QStringLiteral("Tarih Yazılısı"));
    }

    // Without rooms no session can be made: the notice about rooms stands and "yeniSinav" is off.
    // The box about missing sessions belongs to the second half, where a room exists again.
    void salonsuzVeSinavsiz()
    {
        KelebekOrtami k;
        k.kelebek()["salonlar"] = SahteSunucu::Json::array();
        k.ekran->yukle();
        QTRY_VERIFY(k.ekran->sinavlar()->findChild<BilgiKutusu *>(QStringLiteral("salonYok")));
        QVERIFY(!k.ekran->sinavlar()->findChild<QPushButton *>(QStringLiteral("yeniSinav"))->isEnabled());
        QVERIFY(!k.ekran->sinavlar()->findChild<BilgiKutusu *>(QStringLiteral("sinavYok")));

        k.kelebek()["salonlar"] = SahteSunucu::Json::array({{{"id", "s1"}, {"ad", "A"}}});
        // Index 0 twice, because the array moves up after the first removal: o1 goes, then o2, and
        // o3 is left.
        k.kelebek()["oturumlar"].erase(0);
        k.kelebek()["oturumlar"].erase(0);
        k.ekran->yukle();
        // The past session o3 is still listed while this box shows, so the box speaks of sessions
        // to come and not of an empty list.
        QTRY_VERIFY(k.ekran->sinavlar()->findChild<BilgiKutusu *>(QStringLiteral("sinavYok")));
        QTRY_COMPARE(kartlar(k.ekran->sinavlar()), QStringList{"o3"});
    }

    void okunamayanKurulumHataGosterir()
    {
        KelebekOrtami k;
        // A failed reload keeps what is shown.
        const SahteSunucu::Json salonlar = k.kelebek()["salonlar"];
        // A number where the reader expects a list makes the whole load fail.
        k.kelebek()["salonlar"] = 5;
        k.ekran->yukle();
        QTRY_VERIFY(k.ekran->hata().has_value());
        QCOMPARE(*k.ekran->hata(), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QVERIFY(k.ekran->sekmeler()->isVisible());
        QTRY_COMPARE(kartlar(k.ekran->sinavlar()).size(), 3);
        k.kelebek()["salonlar"] = salonlar;
        // The rooms are put right first, so this reload succeeds and takes the error away.
        k.ekran->findChild<QToolButton *>(QStringLiteral("yenile"))->click();
        QTRY_VERIFY(!k.ekran->hata().has_value());
    }

    // Unlike a failed reload there is nothing older to show: veri() stays empty, the tabs are not
    // shown and the error box stands alone.
    void ilkYuklemeHatasi()
    {
        KelebekOrtami k;
        k.kelebek()["ozel_durumlar"] = SahteSunucu::Json::array({1});
        // The screen of k has its data already, so a second one is opened to have its very first
        // load meet the unreadable special case.
        auto *baska = new KelebekEkrani;
        k.yigin->sayfaAc(baska);
        QTRY_VERIFY(baska->hata().has_value());
        QVERIFY(!baska->veri().has_value());
        QVERIFY(!baska->sekmeler()->isVisible());
        QCOMPARE(baska->findChild<BilgiKutusu *>(QStringLiteral("hata"))->metin(),
                 QStringLiteral("Beklenmeyen bir hata oluştu."));
    }

    // An answer to a request sent before guncelle() carries older data than the update, so it is
    // dropped when it arrives.
    void eskiYanitGuncellemedenSonraDusulur()
    {
        KelebekOrtami k;
        const int once = k.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek")).size();
        k.ekran->yukle();
        Json yanit = Json::parse(R"({"salonlar": [{"id": "y1", "ad": "Yeni"}]})");
        // Runs while the load is still under way. The service keeps its own three rooms, so a late
        // answer that was taken would bring 3 rooms back in place of 1.
        k.ekran->guncelle(yanit);
        QTRY_COMPARE(k.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek")).size(), once + 1);
        // Leaves time for the answer to be handled; without the wait the checks could pass before
        // it came.
        QTest::qWait(100);
        QCOMPARE(k.ekran->veri()->salonlar.size(), 1);
        QCOMPARE(k.ekran->veri()->salonlar.front().ad, QStringLiteral("Yeni"));
    }

    // Another administrator added a room, and this one saves the rooms
    // before any refresh showed it: the save asks first. "Yine de kaydet"
    // writes this list over the other's, "Yeniden yükle" shows the
    // service's rooms and drops the edits, "Vazgeç" keeps the edits and
    // sends nothing. A colleague who renames a room while the question
    // stands is seen by "Yeniden yükle" too.
    void salonlarBaskasininDegisikliginiSorar_data()
    {
        // secim is the object name of the button pressed in the question, used as it is for the
        // lookup below.
        QTest::addColumn<QString>("secim");
        QTest::addColumn<bool>("soruAcikkenDegisti");
        QTest::newRow("yine de kaydet") << "ustuneYaz" << false;
        QTest::newRow("yeniden yükle") << "yenidenYukle" << false;
        QTest::newRow("soru açıkken değişti, yeniden yükle") << "yenidenYukle" << true;
        QTest::newRow("vazgeç") << "vazgec" << false;
    }
    void salonlarBaskasininDegisikliginiSorar()
    {
        QFETCH(QString, secim);
        QFETCH(bool, soruAcikkenDegisti);
        KelebekOrtami k;
        k.ekran->sekmeler()->setCurrentIndex(1);
        SalonlarSekmesi *s = k.ekran->salonlar();
        auto *ad = s->findChild<QWidget *>(QStringLiteral("salon_0"))->findChild<QLineEdit *>(QStringLiteral("ad"));
        // With the old name selected, the typed text replaces it instead of being added to it.
        ad->selectAll();
        QTest::keyClicks(ad, QStringLiteral("Konferans"));
        // The service has four rooms from here on, the tab still three: no refresh is asked for,
        // so the save itself has to find the difference.
        k.kelebek()["salonlar"].push_back(
            {{"id", "s9"}, {"ad", "Resim Atölyesi"}, {"sutun", 3}, {"sira", 5}, {"kisi", 2}, {"kapali", SahteSunucu::Json::array()}});
        const QString yol = QStringLiteral("/v1/yonetim/kelebek/salonlar");
        auto *kaydet = s->findChild<QPushButton *>(QStringLiteral("kaydet"));
        kaydet->click();
        QDialog *soru = pencere(s, "ortak_cakisma");
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Salon listesi siz düzenlerken başka bir yerden değişti. Kaydederseniz oradaki "
                                "değişikliklerin yerine sizinkiler geçer; yeniden yüklerseniz buradaki "
                                "değişiklikleriniz gider."));
        // The question comes before the write. A PUT already sent here would have overwritten the
        // other's list without an answer.
        QVERIFY(k.istekler(QStringLiteral("PUT"), yol).isEmpty());
        // Changed after the difference was found, so "yenidenYukle" can show this name just when
        // it reads again instead of using what was read for the question.
        if (soruAcikkenDegisti)
            k.kelebek()["salonlar"][1]["ad"] = "Müzik Odası";
        soru->findChild<QPushButton *>(secim)->click();
        if (secim == QLatin1String("ustuneYaz")) {
            QTRY_COMPARE(k.bildirim(), QStringLiteral("Salonlar kaydedildi."));
            const Json govde = KelebekOrtami::govde(k.istekler(QStringLiteral("PUT"), yol).back());
            // Three rooms and not four: the body is this tab's whole list, and the colleague's s9
            // goes with the write.
            QCOMPARE(govde["salonlar"].size(), 3);
            QCOMPARE(govde["salonlar"][0]["ad"].get<std::string>(), std::string("Konferans"));
            QTRY_COMPARE(k.ekran->veri()->salonlar.size(), 3);
            return;
        }
        // Nothing is expected to happen, so a short wait gives an unwanted PUT the time to show
        // itself.
        QTest::qWait(50);
        QVERIFY(k.istekler(QStringLiteral("PUT"), yol).isEmpty());
        QCOMPARE(k.kelebek()["salonlar"].size(), 4);
        if (secim == QLatin1String("yenidenYukle")) {
            QTRY_COMPARE(s->liste().salonlar().size(), 4);
            QCOMPARE(s->liste().salonlar().back().ad, QStringLiteral("Resim Atölyesi"));
            QCOMPARE(s->liste().salonlar()[1].ad,
                     soruAcikkenDegisti ? QStringLiteral("Müzik Odası") : QStringLiteral("Salon 2"));
            QVERIFY(!s->liste().degisti());
            QVERIFY(!kaydet->isEnabled());
            // The notice goes with the edits: the tab now shows what the service holds, and no
            // difference is left to warn about.
            QVERIFY(s->sunucuUyarisi()->isHidden());
            QTRY_VERIFY(s->findChild<QWidget *>(QStringLiteral("salon_0")));
            QVERIFY(s->findChild<QWidget *>(QStringLiteral("salon_0"))->findChild<QLineEdit *>(QStringLiteral("ad"))->text() !=
                    QStringLiteral("Konferans"));
        } else {
            // After "vazgec" the tab keeps its three rooms and the new name, and the notice stands
            // to say that the service's list is another one.
            QCOMPARE(s->liste().salonlar().size(), 3);
            QCOMPARE(s->liste().salonlar().front().ad, QStringLiteral("Konferans"));
            QVERIFY(kaydet->isEnabled());
            QVERIFY(!s->sunucuUyarisi()->isHidden());
        }
    }

    // A room renamed while the rooms' save travels stays renamed and
    // unsaved. That save is what the service holds now: the next "Kaydet"
    // stands on it and asks nothing, for nobody else wrote.
    void salonKaydederkenDuzenlenenKalir()
    {
        KelebekOrtami k;
        k.ekran->sekmeler()->setCurrentIndex(1);
        SalonlarSekmesi *s = k.ekran->salonlar();
        const QString yol = QStringLiteral("/v1/yonetim/kelebek/salonlar");
        auto *kaydet = s->findChild<QPushButton *>(QStringLiteral("kaydet"));
        salonAdi(s, 0)->selectAll();
        QTest::keyClicks(salonAdi(s, 0), QStringLiteral("Konferans"));
        // Method and path are both asked for, so reads made around the save get their answers and
        // just the write itself is held.
        k.o.sunucu.yanitlariTut([&yol](const SahteSunucu::Kayit &r) { return r.yontem == QLatin1String("PUT") && r.yol == yol; });
        kaydet->click();
        // The held answer marks the moment when the service has stored the first rename and the
        // tab does not know it yet. The second rename is typed right then.
        QTRY_COMPARE(k.o.sunucu.tutulanYanitlar(), 1);
        salonAdi(s, 1)->selectAll();
        QTest::keyClicks(salonAdi(s, 1), QStringLiteral("Salon 2 B"));
        k.o.sunucu.yanitlariBirak();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Salonlar kaydedildi."));
        QTRY_VERIFY(!s->mesgul());
        // The body was fixed when "Kaydet" was pressed, so the service has the first rename and
        // not the second.
        QCOMPARE(k.kelebek()["salonlar"][0]["ad"].get<std::string>(), std::string("Konferans"));
        QCOMPARE(k.kelebek()["salonlar"][1]["ad"].get<std::string>(), std::string("Salon 2"));
        QCOMPARE(salonAdi(s, 1)->text(), QStringLiteral("Salon 2 B"));
        QVERIFY(s->liste().degisti());
        QVERIFY(kaydet->isEnabled());
        // The tab has to take its own save as the new state to compare with; compared with the
        // list from before, it would look like another person's change.
        QVERIFY(s->sunucuUyarisi()->isHidden());

        kaydet->click();
        QTRY_COMPARE(k.istekler(QStringLiteral("PUT"), yol).size(), 2);
        QTRY_VERIFY(!s->liste().degisti());
        // The second save went through without the question about another's change, and both names
        // are stored.
        QVERIFY(!s->window()->findChild<QDialog *>(QStringLiteral("ortak_cakisma")));
        QCOMPARE(k.kelebek()["salonlar"][0]["ad"].get<std::string>(), std::string("Konferans"));
        QCOMPARE(k.kelebek()["salonlar"][1]["ad"].get<std::string>(), std::string("Salon 2 B"));
    }

    // A room another administrator added comes with a refresh where the
    // list stands: the view keeps its place.
    void baskasiSalonEkleyinceListeYerindeKalir()
    {
        KelebekOrtami k;
        SahteSunucu::Json &salonlar = k.kelebek()["salonlar"];
        // With the 3 rooms of the setup this makes 63, enough for a list that is much longer than
        // the view.
        for (int i = 0; i < 60; ++i)
            salonlar.push_back({{"id", "e" + std::to_string(i)}, {"ad", "Ek " + std::to_string(i)}, {"sutun", 3},
                                {"sira", 5}, {"kisi", 2}, {"kapali", SahteSunucu::Json::array()}});
        k.ekran->yukle();
        QTRY_COMPARE(k.ekran->veri()->salonlar.size(), 63);
        k.ekran->sekmeler()->setCurrentIndex(1);
        SalonlarSekmesi *s = k.ekran->salonlar();
        auto *kaydirma = s->findChild<QScrollArea *>();
        // A range above 1000 leaves room below 800, so the bar is not held in place merely by
        // standing at its end.
        QTRY_VERIFY(kaydirma->verticalScrollBar()->maximum() > 1000);
        kaydirma->verticalScrollBar()->setValue(800);
        // Cards are built as they come near the view; the place is read after that has settled.
        QTest::qWait(50);
        const int yer = kaydirma->verticalScrollBar()->value();
        QVERIFY(yer > 0);
        // Two rounds, to 64 and then 65 rooms, so that a small shift in each refresh would show as
        // well.
        for (const int kez : {1, 2}) {
            k.kelebek()["salonlar"].push_back({{"id", "y" + std::to_string(kez)}, {"ad", "Yeni " + std::to_string(kez)},
                                               {"sutun", 3}, {"sira", 5}, {"kisi", 2},
                                               {"kapali", SahteSunucu::Json::array()}});
            Tazeleme::iste();
            QTRY_COMPARE(s->liste().salonlar().size(), 63 + kez);
            QTest::qWait(50);
            QCOMPARE(kaydirma->verticalScrollBar()->value(), yer);
        }
    }

    // The session the card stands for was deleted elsewhere: copying it
    // says so, and the list shows what the service holds now.
    void silinenSinavKopyalanincaListeYenilenir()
    {
        KelebekOrtami k;
        QCOMPARE(kartlar(k.ekran->sinavlar()).size(), 3);
        SahteSunucu::Json &oturumlar = k.kelebek()["oturumlar"];
        // Index 1 is o2. The screen is not refreshed, so its card still stands and can be copied.
        oturumlar.erase(oturumlar.begin() + 1);
        k.ekran->sinavlar()->kopyala(QStringLiteral("o2"));
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Sınav bulunamadı."));
        QTRY_VERIFY(!kartlar(k.ekran->sinavlar()).contains(QStringLiteral("o2")));
        // A failed copy opens no page: the stack still holds the screen alone.
        QCOMPARE(k.yigin->sayfaSayisi(), 1);
    }

    // Follows a new room from the empty card over the service's refusal to the stored room with an
    // id, and checks along the way when rooms may be made from the sections.
    void salonEkleVeKaydet()
    {
        KelebekOrtami k;
        k.ekran->sekmeler()->setCurrentIndex(1);
        SalonlarSekmesi *s = k.ekran->salonlar();
        auto *kaydet = s->findChild<QPushButton *>(QStringLiteral("kaydet"));
        QVERIFY(!kaydet->isEnabled());
        s->findChild<QPushButton *>(QStringLiteral("ekle"))->click();
        QVERIFY(kaydet->isEnabled());
        // The unsaved room is counted already: sutun 3, sira 5 and kisi 2 give 30 seats, on top of
        // the 67 of the other three rooms.
        QCOMPARE(etiketi(s, "ozet"), QStringLiteral("4 salon · 97 koltuk"));
        // Rooms from the sections wait for the save.
        s->findChild<QPushButton *>(QStringLiteral("subelerden"))->click();
        QCOMPARE(k.bildirim(), QStringLiteral("Önce değişiklikleri kaydedin."));
        QVERIFY(k.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/salonlar/subelerden")).isEmpty());

        // The service refuses a room without a name; the edits stay.
        kaydet->click();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Salon adı boş olamaz."));
        // The button is waited for because it comes back once the failed save has ended; the edits
        // are still there to be sent again.
        QTRY_VERIFY(kaydet->isEnabled());
        const Json ilk = KelebekOrtami::govde(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/salonlar")).back());
        // A missing id is what tells the service that the room is new; the room gets one with the
        // save.
        QVERIFY(!ilk["salonlar"][3].contains("id"));
        QCOMPARE(ilk["salonlar"][3].dump(), std::string(R"({"ad":"","sutun":3,"sira":5,"kisi":2,"kapali":[]})"));

        // Rooms added in the tab get keys from 1000 on, apart from the 0, 1, 2 of the rooms that
        // were read, so a new card cannot take the name of an existing one.
        QWidget *yeni = s->findChild<QWidget *>(QStringLiteral("salon_1000"));
        auto *ad = yeni->findChild<QLineEdit *>(QStringLiteral("ad"));
        QCOMPARE(ad->maxLength(), 40);
        QTest::keyClicks(ad, QStringLiteral("Lab 2"));
        kaydet->click();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Salonlar kaydedildi."));
        // The new room got an id: the tab starts afresh from the server.
        QTRY_COMPARE(s->liste().anahtarlar(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(s->liste().salonlar().back().id, k.ekran->veri()->salonlar.back().id);
        QCOMPARE(k.ekran->veri()->salonlar.back().ad, QStringLiteral("Lab 2"));
        QVERIFY(!k.ekran->salonlar()->findChild<QPushButton *>(QStringLiteral("kaydet"))->isEnabled());
        // The same button that was refused above now works, as nothing is unsaved.
        k.ekran->salonlar()->findChild<QPushButton *>(QStringLiteral("subelerden"))->click();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Şubelerden salonlar açıldı."));
    }

    // A reload never throws away the rooms tab's unsaved edits, also when
    // another administrator changed the room list meanwhile: the rename and
    // the deletion stay, "Kaydet" stays lit and a notice says what a save
    // does. With nothing edited, a reload shows the server's rooms in place.
    void salonDuzenlemeleriYenilemedeKalir()
    {
        KelebekOrtami k;
        k.ekran->sekmeler()->setCurrentIndex(1);
        SalonlarSekmesi *s = k.ekran->salonlar();
        // A card that is not built at the moment gives an empty name, which lets the QTRY checks
        // try again instead of using a null pointer.
        const auto ad = [s](int anahtar) {
            QLineEdit *alan = salonAdi(s, anahtar);
            return alan ? alan->text() : QString();
        };
        // Nothing is edited yet, so the other's new name simply appears, in the same tab object.
        k.kelebek()["salonlar"][2]["ad"] = "Kimya Lab.";
        Tazeleme::iste();
        QTRY_COMPARE(ad(2), QStringLiteral("Kimya Lab."));
        QCOMPARE(k.ekran->salonlar(), s);
        QVERIFY(!s->liste().degisti());

        auto *ikinci = s->findChild<QWidget *>(QStringLiteral("salon_1"))->findChild<QLineEdit *>(QStringLiteral("ad"));
        ikinci->selectAll();
        QTest::keyClicks(ikinci, QStringLiteral("Salon 2 B"));
        s->findChild<QWidget *>(QStringLiteral("salon_0"))->findChild<QToolButton *>(QStringLiteral("sil"))->click();
        auto *kaydet = s->findChild<QPushButton *>(QStringLiteral("kaydet"));
        QVERIFY(kaydet->isEnabled());
        // There are edits, but the service has not changed since the last load, so there is
        // nothing to warn about yet.
        QVERIFY(s->sunucuUyarisi()->isHidden());
        k.kelebek()["salonlar"].push_back(
            {{"id", "s9"}, {"ad", "Resim Atölyesi"}, {"sutun", 3}, {"sira", 5}, {"kisi", 2}, {"kapali", SahteSunucu::Json::array()}});
        // Once by the refresh the user asks for and once by the periodic one, as both have to
        // leave the edits alone.
        for (const bool f5 : {true, false}) {
            // The load number is needed for the second round: the data has 4 rooms already by
            // then, and the size alone would let the check pass before the new answer came.
            const int no = k.ekran->yuklemeNo();
            f5 ? Tazeleme::iste() : Q_EMIT Tazeleme::sinyaller().aralikli();
            QTRY_VERIFY(k.ekran->yuklemeNo() > no && k.ekran->veri()->salonlar.size() == 4);
            QCOMPARE(k.ekran->salonlar(), s);
            // The screen's data has four rooms while the tab keeps its own two, three less the
            // deleted one. The two lists are separate until a save or a reload brings them
            // together.
            QCOMPARE(s->liste().salonlar().size(), 2);
            QCOMPARE(ad(1), QStringLiteral("Salon 2 B"));
            QCOMPARE(ad(2), QStringLiteral("Kimya Lab."));
            QVERIFY(kaydet->isEnabled());
            QVERIFY(!s->sunucuUyarisi()->isHidden());
            QCOMPARE(s->sunucuUyarisi()->metin(),
                     QStringLiteral("Salon listesi siz düzenlerken başka bir yerden değişti. Değişiklikleriniz duruyor; "
                                    "kaydederseniz sunucudaki listenin yerine bu liste geçer."));
        }

        // Saving over the other's list is asked first, and done when asked.
        kaydet->click();
        pencere(s, "ortak_cakisma")->findChild<QPushButton *>(QStringLiteral("ustuneYaz"))->click();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Salonlar kaydedildi."));
        const Json govde =
            KelebekOrtami::govde(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/salonlar")).back());
        // The tab's list replaces the service's, so both the room deleted here and the colleague's
        // s9 are missing from it.
        QCOMPARE(govde["salonlar"].size(), 2);
        QCOMPARE(govde["salonlar"][0]["ad"].get<std::string>(), std::string("Salon 2 B"));
        QTRY_COMPARE(s->liste().salonlar().size(), 2);
        QVERIFY(!s->liste().degisti());
        QVERIFY(s->sunucuUyarisi()->isHidden());
        QVERIFY(!kaydet->isEnabled());
    }

    // A reload that answers while the closed-seats dialog is open keeps the
    // tab the dialog will hand its room to, also when the rooms' ids changed.
    void koltukPenceresiAcikkenSekmeKalir()
    {
        KelebekOrtami k;
        k.ekran->sekmeler()->setCurrentIndex(1);
        SalonlarSekmesi *s = k.ekran->salonlar();
        // Opens the dialog for the second room; its result comes back to this tab, which is why
        // the tab must outlive the reload below.
        s->koltuklar(1);
        KoltukPenceresi *p = k.diyalog<KoltukPenceresi>();
        k.kelebek()["salonlar"].push_back({{"id", "s9"}, {"ad", "Resim Atölyesi"}});
        k.ekran->yukle();
        QTRY_COMPARE(k.ekran->veri()->salonlar.size(), 4);
        QCOMPARE(k.ekran->salonlar(), s);
        p->degistir(3);
        p->accept();
        // The dialog closed after the reload, and its seat still arrived at the room it was opened
        // for.
        QTRY_COMPARE(s->liste().salonlar()[1].kapali, std::set<qint64>{3});
        // Closing a seat made the list edited, while the service has a fourth room: both together
        // bring the notice.
        QVERIFY(!s->sunucuUyarisi()->isHidden());
    }

    // A school of thousands of rooms opens its rooms tab with a batch of
    // places, and the rest are built as the list scrolls. A room's card is
    // heavy: cards stand only near the view and none once the tab is left,
    // and the view is where it was when the user comes back.
    void cokSalonKaydirdikcaKurulur_data()
    {
        QTest::addColumn<int>("ek");
        // The larger row checks the opening alone; the smaller one is short enough to be scrolled
        // to its end.
        QTest::newRow("binlerce") << 3000;
        QTest::newRow("sonuna kadar") << 200;
    }
    void cokSalonKaydirdikcaKurulur()
    {
        QFETCH(int, ek);
        KelebekOrtami k;
        SahteSunucu::Json &salonlar = k.kelebek()["salonlar"];
        // Taken before the loop adds to the array: 3 + 3000 = 3003 or 3 + 200 = 203.
        const qsizetype toplam = qsizetype(salonlar.size()) + ek;
        for (int i = 0; i < ek; ++i)
            salonlar.push_back({{"id", "e" + std::to_string(i)}, {"ad", "Ek " + std::to_string(i)}, {"sutun", 3},
                                {"sira", 5}, {"kisi", 2}, {"kapali", SahteSunucu::Json::array()}});
        k.ekran->yukle();
        QTRY_COMPARE(k.ekran->veri()->salonlar.size(), toplam);
        k.ekran->sekmeler()->setCurrentIndex(1);
        SalonlarSekmesi *s = k.ekran->salonlar();
        // The summary counts all rooms, also those whose place is not built yet.
        QVERIFY(etiketi(s, "ozet").startsWith(QString::number(toplam) + QStringLiteral(" salon · ")));
        // Counts widgets by a pattern for the whole name. A room has a light place, salonYeri_N,
        // and near the view a card, salon_N; the anchors keep other names out.
        const auto say = [s](const char *kalip) {
            KelebekOrtami::silinenleriBitir();
            return qsizetype(s->findChildren<QWidget *>(QRegularExpression(QString::fromLatin1(kalip))).size());
        };
        const auto yerler = [&] { return say("^salonYeri_\\d+$"); };
        const auto kartlar = [&] { return say("^salon_\\d+$"); };
        QTest::qWait(50);
        QVERIFY(yerler() >= TembelListe::parca);
        // The wait above gives the list time to build on by itself, which would break this upper
        // limit.
        QVERIFY2(yerler() <= 3 * TembelListe::parca, qPrintable(QString::number(yerler())));
        QVERIFY(kartlar() > 0);
        if (toplam >= 300)
            return;
        auto *kaydirma = s->findChild<QScrollArea *>();
        QCOMPARE(sonunaKadarKaydir(kaydirma, yerler, toplam), toplam);
        // Keys start at 0, so with 203 rooms the last card is salon_202. It is waited for because
        // cards follow the view with a delay.
        QTRY_VERIFY(s->findChild<QWidget *>(QStringLiteral("salon_%1").arg(toplam - 1)));
        // All 203 places stand by now, but fewer cards than one batch: those passed on the way
        // down were taken away again.
        QVERIFY2(kartlar() < TembelListe::parca, qPrintable(QString::number(kartlar())));

        const int yer = kaydirma->verticalScrollBar()->value();
        k.ekran->sekmeler()->setCurrentIndex(0);
        // Leaving the tab gives the cards back while the places stay and hold the height of the
        // list, which is what lets the view return to the same spot.
        QTRY_COMPARE(kartlar(), 0);
        k.ekran->sekmeler()->setCurrentIndex(1);
        QTRY_VERIFY(s->findChild<QWidget *>(QStringLiteral("salon_%1").arg(toplam - 1)));
        QCOMPARE(kaydirma->verticalScrollBar()->value(), yer);
        QCOMPARE(yerler(), toplam);
    }

    void satirSilinceAdlarKalir()
    {
        KelebekOrtami k;
        k.ekran->sekmeler()->setCurrentIndex(1);
        SalonlarSekmesi *s = k.ekran->salonlar();
        auto *ikinci = s->findChild<QWidget *>(QStringLiteral("salon_1"))->findChild<QLineEdit *>(QStringLiteral("ad"));
        ikinci->selectAll();
        QTest::keyClicks(ikinci, QStringLiteral("Yeni ad"));
        // Takes away the first room while the second has an unsaved name; the name has to come
        // from the list and not from the place of the row.
        s->sil(0);
        KelebekOrtami::silinenleriBitir();
        QCOMPARE(s->liste().salonlar().front().ad, QStringLiteral("Yeni ad"));
        // The card keeps its key 1 although its room now stands first in the list. Keys name
        // rooms, while sil() and degistir() take the place in the list.
        QCOMPARE(s->findChild<QWidget *>(QStringLiteral("salon_1"))->findChild<QLineEdit *>(QStringLiteral("ad"))->text(),
                 QStringLiteral("Yeni ad"));
        QVERIFY(!s->findChild<QWidget *>(QStringLiteral("salon_0")));
        // A smaller grid drops closed seats past its end.
        s->degistir(0, s->liste().salonlar().front().kopya({.kapali = std::set<qint64>{5, 27}}));
        auto *sira = s->findChild<QWidget *>(QStringLiteral("salon_1"))->findChild<QComboBox *>(QStringLiteral("sira"));
        sira->setCurrentIndex(3);
        // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so the
        // test sends it by hand.
        Q_EMIT sira->activated(3);
        QCOMPARE(s->liste().salonlar().front().kapali, (std::set<qint64>{5}));
        // The smaller grid has 24 seats: 27 lies past its end and is dropped, 5 stays closed, and
        // 24 less 1 leaves 23.
        QCOMPARE(s->liste().salonlar().front().kapasite(), 23);
    }

    void kapaliKoltuklar()
    {
        KelebekOrtami k;
        k.ekran->sekmeler()->setCurrentIndex(1);
        SalonlarSekmesi *s = k.ekran->salonlar();
        s->koltuklar(1);
        KoltukPenceresi *p = k.diyalog<KoltukPenceresi>();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Salon 2: kullanılmayan koltuklar"));
        p->degistir(3);
        // Seats are switched in the dialog's own copy; closing it without accepting leaves the
        // room as it was.
        p->reject();
        QTRY_VERIFY(!p->isVisible());
        QVERIFY(!s->liste().degisti());

        s->koltuklar(1);
        p = k.diyalog<KoltukPenceresi>();
        p->degistir(3);
        // Seat 7 is switched twice and ends open again, so 3 is the one closed seat handed over.
        p->degistir(7);
        p->degistir(7);
        p->accept();
        QTRY_COMPARE(s->liste().salonlar()[1].kapali, std::set<qint64>{3});
        QVERIFY(s->liste().degisti());
        auto *kart = s->findChild<QWidget *>(QStringLiteral("salon_1"));
        // One seat of 30 is closed. The card shows the new count at once, before any save.
        QCOMPARE(etiketi(kart, "kapasite"), QStringLiteral("29 koltuk"));
        QCOMPARE(etiketi(kart, "kapali"), QStringLiteral("  (1 kapalı)"));
    }

    // A grid too large to draw must neither stop the tab nor be changed by it: the odd values come
    // from the service and go back to it as they were.
    void cizilemeyecekIzgara()
    {
        KelebekOrtami k;
        // A new id: the rooms tab starts afresh from the new rooms.
        k.kelebek()["salonlar"][0]["id"] = "s9";
        // More than a signed 32-bit number can hold (2147483647), so the value shows whether it is
        // kept in 64 bits all the way through.
        k.kelebek()["salonlar"][0]["sutun"] = 4000000000LL;
        k.kelebek()["salonlar"][0]["kapali"] = SahteSunucu::Json::array({-4, 2});
        k.ekran->yukle();
        QTRY_COMPARE(k.ekran->veri()->salonlar.front().sutun, 4000000000LL);
        k.ekran->sekmeler()->setCurrentIndex(1);
        SalonlarSekmesi *s = k.ekran->salonlar();
        QVERIFY(etiketi(s, "ozet").startsWith(QStringLiteral("3 salon · ")));
        s->koltuklar(0);
        KoltukPenceresi *p = k.diyalog<KoltukPenceresi>();
        QVERIFY(p->findChild<QLabel *>(QStringLiteral("cizilemez")));
        // Accepting without having switched a seat counts as an edit too, which is what makes
        // "kaydet" available here.
        p->accept();
        // Sizes the lists never offer are still written back as read.
        QTRY_VERIFY(s->liste().degisti());
        s->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
        QTRY_COMPARE(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/salonlar")).size(), 1);
        const Json g = KelebekOrtami::govde(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/salonlar")).front());
        QCOMPARE(g["salonlar"][0]["sutun"].get<qint64>(), 4000000000LL);
        // Seat -4 lies outside any grid, yet it is sent back. Dropping seats belongs to a change
        // of the size, not to a save.
        QCOMPARE(g["salonlar"][0]["kapali"].dump(), std::string("[-4,2]"));
    }

    void cinsiyetKuraliVeMuaflar()
    {
        KelebekOrtami k;
        k.ekran->sekmeler()->setCurrentIndex(2);
        AyarlarSekmesi *a = k.ekran->ayarlar();
        QVERIFY(!a->findChild<BilgiKutusu *>(QStringLiteral("cinsiyetsiz")));
        // "yok" is the rule in force already, so choosing it again is no change and sends nothing.
        a->findChild<QWidget *>(QStringLiteral("cinsiyet"))->findChild<QRadioButton *>(QStringLiteral("yok"))->click();
        QTest::qWait(50);
        QVERIFY(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/ayarlar")).isEmpty());

        // An unsaved exempt choice is not sent with the gender rule.
        a->findChild<SelectPill *>(QStringLiteral("k-og2"))->click();
        QVERIFY(a->durum().muafDegisti);
        a->findChild<QWidget *>(QStringLiteral("cinsiyet"))->findChild<QRadioButton *>(QStringLiteral("sira"))->click();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Kız-erkek ayrımı kaydedildi."));
        // The rule goes out with the exempt list as the service stored it, here an empty one, and
        // not with the tick that waits for its own button.
        QCOMPARE(KelebekOrtami::govde(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/ayarlar")).front()).dump(),
                 std::string(R"({"cinsiyet":"sira","muaflar":[]})"));
        QTRY_COMPARE(k.ekran->veri()->cinsiyet, QStringLiteral("sira"));
        // The save brings new data to the tab; the waiting tick has to survive that.
        QVERIFY(a->durum().muafDegisti);
        QCOMPARE(a->durum().muaflar, QStringList{"k-og2"});
        // This box was missing under the rule "yok". With "sira" the gender of every student is
        // needed, so the tab tells how many lack one.
        auto *kutu = a->findChild<BilgiKutusu *>(QStringLiteral("cinsiyetsiz"));
        QVERIFY(kutu);
        QCOMPARE(kutu->metin(), QStringLiteral("3 öğrencinin cinsiyeti girilmemiş. Yerleştirme için hepsi gerekli."));

        a->findChild<SelectPill *>(QStringLiteral("k-og5"))->click();
        a->findChild<QPushButton *>(QStringLiteral("muaflariKaydet"))->click();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Muaf öğretmenler kaydedildi."));
        QCOMPARE(KelebekOrtami::govde(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/ayarlar")).back()).dump(),
                 std::string(R"({"cinsiyet":"sira","muaflar":["k-og2","k-og5"]})"));
        QTRY_VERIFY(!a->durum().muafDegisti);
        KelebekOrtami::silinenleriBitir();
        QVERIFY(a->findChild<QPushButton *>(QStringLiteral("muaflariKaydet"))->isHidden());
        // Administrators get no chip.
        QVERIFY(!a->findChild<SelectPill *>(QStringLiteral("k-yonetici")));

        a->findChild<QWidget *>(QStringLiteral("gozetmen"))->findChild<QRadioButton *>(QStringLiteral("yok"))->click();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Gözetmen ataması kaydedildi."));
        // The key "gozetmen" is part of the body just when that setting is being changed; the two
        // earlier bodies do not have it.
        QCOMPARE(KelebekOrtami::govde(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/ayarlar")).back()).dump(),
                 std::string(R"({"cinsiyet":"sira","muaflar":["k-og2","k-og5"],"gozetmen":"yok"})"));
    }

    // After "Kaydet" of the exempt teachers goes, with the tab scrolled to
    // its foot, every chip stands where it stood: the next click ticks the
    // teacher it aims at.
    void muafKaydetGidinceCiplerKaymaz()
    {
        KelebekOrtami k;
        SahteSunucu::Json &ogretmenler = k.kelebek()["ogretmenler"];
        // Sixty more teachers make the tab taller than its window, so that it can be scrolled to
        // the foot at all.
        for (int i = 0; i < 60; ++i)
            ogretmenler.push_back({{"id", "ek" + std::to_string(i)}, {"ad_soyad", "Öğretmen Adı Soyadı " + std::to_string(i)},
                                   {"gorev_sayisi", i}, {"rol", "ogretmen"}});
        k.ekran->yukle();
        QTRY_VERIFY(k.ekran->veri()->ogretmenler.size() > 60);
        k.yigin->resize(1108, 860);
        k.ekran->sekmeler()->setCurrentIndex(2);
        AyarlarSekmesi *a = k.ekran->ayarlar();
        // The first tick brings up the save button, whose going away later is what could move the
        // chips.
        a->findChild<SelectPill *>(QStringLiteral("ek5"))->click();
        QTest::qWait(20);
        KelebekOrtami::silinenleriBitir();
        auto *kaydirma = a->findChild<QScrollArea *>();
        QTRY_VERIFY(kaydirma->verticalScrollBar()->maximum() > 0);
        // At the foot of the scroll range a content that gets shorter would pull the view up, so
        // this is where a shift would show.
        kaydirma->verticalScrollBar()->setValue(kaydirma->verticalScrollBar()->maximum());
        QTest::qWait(20);
        // Places of a first, a middle and a last chip as seen in the tab, scrolling included,
        // since they are mapped through the scrolled content. Chips are looked up anew because a
        // save can rebuild them.
        const auto yerler = [a] {
            KelebekOrtami::silinenleriBitir();
            QList<QPoint> l;
            for (const char *ad : {"ek0", "ek30", "ek59"})
                l.append(a->findChild<SelectPill *>(QString::fromLatin1(ad))->mapTo(a, QPoint()));
            return l;
        };
        const QList<QPoint> once = yerler();
        a->findChild<QPushButton *>(QStringLiteral("muaflariKaydet"))->click();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Muaf öğretmenler kaydedildi."));
        QTRY_VERIFY(!a->durum().muafDegisti);
        QTest::qWait(20);
        QCOMPARE(yerler(), once);
    }

    // A reload that answers while a special case's room list is open waits
    // until it closes: the list stays open under the pointer, and its choice
    // goes to its row.
    void acikListeYenilemeyiBekletir()
    {
        KelebekOrtami k;
        k.ekran->sekmeler()->setCurrentIndex(2);
        AyarlarSekmesi *a = k.ekran->ayarlar();
        // A QPointer, because a rebuild of the rows would delete the box; a plain pointer could
        // not tell that.
        QPointer<QComboBox> salon = a->findChild<QWidget *>(QStringLiteral("ozel_0"))->findChild<QComboBox *>(QStringLiteral("salon"));
        salon->showPopup();
        QTRY_VERIFY(salon->view()->isVisible());
        k.kelebek()["ayarlar"]["cinsiyet"] = "sira";
        k.ekran->yukle();
        QTRY_COMPARE(k.ekran->veri()->cinsiyet, QStringLiteral("sira"));
        // The screen has the new data already, and the tab holds it back while the list is open.
        QVERIFY(a->veriBekliyor());
        KelebekOrtami::silinenleriBitir();
        QVERIFY(salon && salon->view()->isVisible());
        salon->hidePopup();
        QTRY_VERIFY(!a->veriBekliyor());
        // Closing the list lets the held data in, without another load.
        QTRY_VERIFY(a->findChild<QRadioButton *>(QStringLiteral("sira"))->isChecked());
    }

    // A quiet refresh lands just before the hand presses a setting it aimed
    // at: the press acts, whether the refresh left the tab as it was or
    // built its cards afresh in their places.
    void ayarYenilemedenHemenSonraBasilir_data()
    {
        QTest::addColumn<bool>("ayarlarDegisti");
        QTest::newRow("ayarlar aynı") << false;
        QTest::newRow("öğretmen listesi değişti") << true;
    }
    void ayarYenilemedenHemenSonraBasilir()
    {
        QFETCH(bool, ayarlarDegisti);
        ElleAyarlar e;
        // The point is taken before the refresh and pressed after it, like a hand that has aimed
        // already.
        const QPoint yer = e.secenekYeri("cinsiyet", "sira");
        yerlesmesiniBekle(e.pencere, yer);

        // Changed in both rows, to have something that shows when the refresh has arrived. The
        // settings tab does not show this name, so in the first row its content stays the same.
        e.k.kelebek()["oturumlar"][0]["ad"] = "Yeni ad";
        // The teacher's number of duties is part of the settings tab's data, so this makes it
        // build its cards afresh.
        if (ayarlarDegisti)
            e.k.kelebek()["ogretmenler"][0]["gorev_sayisi"] = 9;
        Tazeleme::iste();
        QTRY_COMPARE(e.k.ekran->veri()->oturumlar.front().ad, QStringLiteral("Yeni ad"));
        // Cards built afresh take their places in the layout pass that
        // follows, before anything is drawn.
        QTRY_COMPARE(e.secenekYeri("cinsiyet", "sira"), yer);
        // Qt Test stamps mouse events from its own counter and not from the clock. Moving it on
        // dates the press about a second of hand time later than the pointer's last move.
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        // Sent to the window and not to the button, so the press takes the way of a real one and
        // reaches whatever stands at that point.
        QTest::mouseClick(e.pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QTRY_COMPARE(e.k.bildirim(), QStringLiteral("Kız-erkek ayrımı kaydedildi."));
        QCOMPARE(e.k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/ayarlar")).size(), 1);
    }

    // Two settings pressed in turn at a clerk's pace: the first one's save
    // builds the cards afresh, and the second press acts all the same, also
    // when it comes while the first one's save is still under way, and when
    // that save's answer comes while the hand holds the second one down.
    void ikiAyarElle_data()
    {
        // ara is the pause between the presses in milliseconds, yavas holds the answers back, and
        // basiliyken lets the first answer in while the second button is down.
        QTest::addColumn<int>("ara");
        QTest::addColumn<bool>("yavas");
        QTest::addColumn<bool>("basiliyken");
        QTest::newRow("150 ms") << 150 << false << false;
        QTest::newRow("300 ms") << 300 << false << false;
        QTest::newRow("500 ms") << 500 << false << false;
        QTest::newRow("300 ms, ilki kaydedilirken") << 300 << true << false;
        QTest::newRow("ilkinin yanıtı ikincisi basılıyken") << 150 << true << true;
    }
    void ikiAyarElle()
    {
        QFETCH(int, ara);
        QFETCH(bool, yavas);
        QFETCH(bool, basiliyken);
        ElleAyarlar e;
        // Without a filter all answers are held, so the first save cannot end before the test lets
        // it.
        if (yavas)
            e.k.o.sunucu.yanitlariTut();
        if (basiliyken) {
            QWindow *w = e.pencere->windowHandle();
            const QPoint ilk = e.secenekYeri("gozetmen", "yok");
            yerlesmesiniBekle(e.pencere, ilk);
            const ElSaati saat;
            saat.simdi();
            QTest::mouseClick(w, Qt::LeftButton, {}, ilk);
            QVERIFY(e.a->mesgul());
            // Read again here, after the first press, as that press may have redrawn the tab.
            const QPoint ikinci = e.secenekYeri("cinsiyet", "sira");
            QTest::qWait(elMs(ara));
            saat.simdi();
            QTest::mousePress(w, Qt::LeftButton, {}, ikinci);
            // The first save's answer is handled while the button is down.
            e.k.o.sunucu.yanitlariBirak();
            // The first save has to be over before the release below. Cards built afresh in
            // between must not cost the second press its effect.
            QTRY_VERIFY(!e.a->mesgul());
            saat.simdi();
            QTest::mouseRelease(w, Qt::LeftButton, {}, ikinci);
        } else {
            // Both points are worked out before the first press, so the second one has to hold
            // good across the rebuild that the first save brings.
            elleBas({{e.pencere, e.secenekYeri("gozetmen", "yok")}, {e.pencere, e.secenekYeri("cinsiyet", "sira")}},
                    ara);
        }
        if (yavas && !basiliyken) {
            // Still busy after both presses, which shows that the second one really came during
            // the first save.
            QVERIFY(e.a->mesgul());
            e.k.o.sunucu.yanitlariBirak();
        }
        // Two writes mean that no press was lost. The values below show that the second write did
        // not undo the first.
        QTRY_COMPARE(e.k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/ayarlar")).size(), 2);
        QTRY_COMPARE(e.k.ekran->veri()->cinsiyet, QStringLiteral("sira"));
        QCOMPARE(e.k.ekran->veri()->gozetmen, QStringLiteral("yok"));
    }

    // A colleague exempted a teacher and changed the gender rule; F5 shows
    // both. Over unsaved ticks F5 asks first: going on drops the ticks and
    // shows the service's exemptions, "Vazgeç" keeps the ticks and reloads
    // nothing.
    void f5BaskasininMuaflariniGosterir_data()
    {
        // isaretli sets an unsaved tick before F5; devam is the answer to the question and has no
        // effect when there is no tick.
        QTest::addColumn<bool>("isaretli");
        QTest::addColumn<bool>("devam");
        QTest::newRow("işaret yok") << false << false;
        QTest::newRow("işaretliyken kaydetmeden devam") << true << true;
        QTest::newRow("işaretliyken vazgeç") << true << false;
    }
    void f5BaskasininMuaflariniGosterir()
    {
        QFETCH(bool, isaretli);
        QFETCH(bool, devam);
        KelebekOrtami k;
        k.ekran->sekmeler()->setCurrentIndex(2);
        AyarlarSekmesi *a = k.ekran->ayarlar();
        // Looked up anew at each use, because a reload can replace the chips.
        const auto cip = [a](const char *id) {
            KelebekOrtami::silinenleriBitir();
            return a->findChild<SelectPill *>(QString::fromLatin1(id));
        };
        if (isaretli)
            cip("k-og2")->click();
        k.kelebek()["ayarlar"]["cinsiyet"] = "sira";
        k.kelebek()["ayarlar"]["muaflar"] = SahteSunucu::Json::array({"k-og4"});
        const QString yol = QStringLiteral("/v1/yonetim/kelebek");
        // Counted before F5, so that "vazgeç" can be shown to send no read at all.
        const qsizetype once = k.istekler(QStringLiteral("GET"), yol).size();
        Tazeleme::iste();
        if (isaretli) {
            QDialog *soru = pencere(a, "ortak_soru");
            QVERIFY(soru);
            QCOMPARE(soru->windowTitle(), QStringLiteral("Kaydedilmemiş değişiklik var"));
            QVERIFY(k.soruyuYanitla(devam));
        }
        if (isaretli && !devam) {
            // A reload that started in spite of the answer would need a moment to show up in the
            // count.
            QTest::qWait(100);
            QCOMPARE(k.istekler(QStringLiteral("GET"), yol).size(), once);
            QCOMPARE(k.ekran->veri()->cinsiyet, QStringLiteral("yok"));
            QVERIFY(a->durum().muafDegisti);
            // The state stays that of before F5: the tick on k-og2 stands, and the colleague's
            // k-og4 is still unknown here.
            QCOMPARE(a->durum().muaflar, QStringList{QStringLiteral("k-og2")});
            QVERIFY(cip("k-og2")->secili());
            QVERIFY(!cip("k-og4")->secili());
            return;
        }
        QTRY_COMPARE(k.ekran->veri()->cinsiyet, QStringLiteral("sira"));
        KelebekOrtami::silinenleriBitir();
        QTRY_VERIFY(a->findChild<QWidget *>(QStringLiteral("cinsiyet"))
                        ->findChild<QRadioButton *>(QStringLiteral("sira"))
                        ->isChecked());
        QVERIFY(!a->durum().muafDegisti);
        // The list is replaced and not merged: k-og4 from the service stands alone, and the tick
        // on k-og2 is gone.
        QCOMPARE(a->durum().muaflar, QStringList{QStringLiteral("k-og4")});
        QVERIFY(cip("k-og4")->secili());
        QVERIFY(!cip("k-og2")->secili());
        KelebekOrtami::silinenleriBitir();
        QVERIFY(a->findChild<QPushButton *>(QStringLiteral("muaflariKaydet"))->isHidden());
    }

    // A colleague exempted a teacher and added a special case after this
    // tab loaded. Each write of the tab asks before it goes over that. After
    // "Vazgeç" or "Yeniden yükle" nothing is written, the service still
    // holds the colleague's change and the tab shows it (the edits stay
    // after "Vazgeç"); "Yine de kaydet" writes what was asked on what the
    // tab shows under the question: a gender rule or an invigilator default
    // keeps the colleague's exempt teacher, edited lists go as edited.
    void ayarlarBaskasininDegisikliginiSorar_data()
    {
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QString>("secim");
        // Four writes by three answers make twelve rows, named like "muaf, vazgec".
        for (const char *eylem : {"cinsiyet", "gozetmen", "muaf", "ozel"}) {
            for (const char *secim : {"vazgec", "yenidenYukle", "ustuneYaz"})
                QTest::addRow("%s, %s", eylem, secim) << QString::fromLatin1(eylem) << QString::fromLatin1(secim);
        }
    }
    void ayarlarBaskasininDegisikliginiSorar()
    {
        QFETCH(QString, eylem);
        QFETCH(QString, secim);
        KelebekOrtami k;
        k.ekran->sekmeler()->setCurrentIndex(2);
        AyarlarSekmesi *a = k.ekran->ayarlar();
        // Goes through the card first, because a button name can stand in more than one: "yok" is
        // a choice of both "cinsiyet" and "gozetmen".
        const auto bul = [a](const char *kap, const char *ad) {
            KelebekOrtami::silinenleriBitir();
            return a->findChild<QWidget *>(QString::fromLatin1(kap))->findChild<QAbstractButton *>(QString::fromLatin1(ad));
        };
        // Both changes go into the service's data after the tab has loaded, with no refresh, so
        // the tab learns of them from its own write.
        k.kelebek()["ayarlar"]["muaflar"] = SahteSunucu::Json::array({"k-og4"});
        k.kelebek()["ozel_durumlar"].push_back({{"ogrenci_id", "og-5"}, {"on_sira", false}, {"salon_id", nullptr}, {"tek", true}});
        const bool ozel = eylem == QLatin1String("ozel");
        const QString yol = ozel ? QStringLiteral("/v1/yonetim/kelebek/ozel-durumlar")
                                 : QStringLiteral("/v1/yonetim/kelebek/ayarlar");
        std::string govde;
        if (eylem == QLatin1String("cinsiyet")) {
            bul("cinsiyet", "salon")->click();
            // The colleague's k-og4 is in this body although the tab had not loaded it: the rule
            // is written on top of the state read for the question.
            govde = R"({"cinsiyet":"salon","muaflar":["k-og4"]})";
        } else if (eylem == QLatin1String("gozetmen")) {
            bul("gozetmen", "yok")->click();
            govde = R"({"cinsiyet":"yok","muaflar":["k-og4"],"gozetmen":"yok"})";
        } else if (eylem == QLatin1String("muaf")) {
            bul("muaflar", "k-og2")->click();
            a->findChild<QPushButton *>(QStringLiteral("muaflariKaydet"))->click();
            // Here the edited list itself is what was asked to be written, so k-og2 takes the
            // place of k-og4.
            govde = R"({"cinsiyet":"yok","muaflar":["k-og2"]})";
        } else {
            bul("ozel_0", "tek")->click();
            a->findChild<QPushButton *>(QStringLiteral("ozelKaydet"))->click();
            // The list goes as edited: og-3 with "tek" switched on and og-12 as it was. The
            // colleague's og-5 is not in it.
            govde = R"({"ozel":[{"ogrenci_id":"og-3","on_sira":true,"salon_id":"s1","tek":true},)"
                    R"({"ogrenci_id":"og-12","on_sira":false,"salon_id":null,"tek":true}]})";
        }
        QDialog *soru = pencere(a, "ortak_cakisma");
        QVERIFY(soru);
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
            ozel ? QStringLiteral("Özel durumlu öğrenciler siz düzenlerken başka bir yerden değişti.")
                 : QStringLiteral("Sınav ayarları siz düzenlerken başka bir yerden değişti.")));
        // Up to the answer nothing has been written, whichever of the four actions asked.
        QVERIFY(k.istekler(QStringLiteral("PUT"), yol).isEmpty());
        soru->findChild<QPushButton *>(secim)->click();
        if (secim == QLatin1String("ustuneYaz")) {
            QTRY_COMPARE(k.istekler(QStringLiteral("PUT"), yol).size(), 1);
            QCOMPARE(KelebekOrtami::govde(k.istekler(QStringLiteral("PUT"), yol).front()).dump(), govde);
            QTRY_VERIFY(!a->mesgul());
            // The exempt list is spared by all actions but the one that edits it; the special
            // cases do not even share its path.
            if (eylem != QLatin1String("muaf")) {
                QCOMPARE(k.kelebek()["ayarlar"]["muaflar"].dump(), std::string(R"(["k-og4"])"));
                QVERIFY(static_cast<SelectPill *>(bul("muaflar", "k-og4"))->secili());
            }
            return;
        }
        QTRY_VERIFY(!a->mesgul());
        QTest::qWait(50);
        QVERIFY(k.istekler(QStringLiteral("PUT"), yol).isEmpty());
        QCOMPARE(k.kelebek()["ayarlar"]["muaflar"].dump(), std::string(R"(["k-og4"])"));
        // The two cases from the start and the colleague's og-5 are all still there.
        QCOMPARE(k.kelebek()["ozel_durumlar"].size(), size_t(3));
        QTRY_COMPARE(k.ekran->veri()->muaflar, QStringList{QStringLiteral("k-og4")});
        QCOMPARE(k.ekran->veri()->cinsiyet, QStringLiteral("yok"));
        QCOMPARE(k.ekran->veri()->gozetmen, QStringLiteral("otomatik"));
        // Just "vazgec" keeps edits. A rule or an invigilator choice is written on the press and
        // leaves no edit behind, so kalir matters for the two lists alone.
        const bool kalir = secim == QLatin1String("vazgec");
        if (eylem == QLatin1String("muaf")) {
            QCOMPARE(a->durum().muafDegisti, kalir);
            QCOMPARE(a->durum().muaflar, QStringList{kalir ? QStringLiteral("k-og2") : QStringLiteral("k-og4")});
        } else {
            QCOMPARE(a->durum().muaflar, QStringList{QStringLiteral("k-og4")});
        }
        // For "muaf" with "vazgec" the tab's list is k-og2 alone, so the chip of k-og4 is off; in
        // the other cases that get here it is on.
        QTRY_COMPARE(static_cast<SelectPill *>(bul("muaflar", "k-og4"))->secili(), a->durum().muaflar.contains(QStringLiteral("k-og4")));
        if (ozel) {
            QCOMPARE(a->durum().ozelDegisti, kalir);
            // Kept edits are the tab's two cases; after the reload the colleague's makes three.
            QCOMPARE(a->durum().ozel.size(), kalir ? 2 : 3);
        } else {
            QCOMPARE(a->durum().ozel.size(), 3);
        }
        // The pressed choice was not written, so the round marks have to go back to the stored
        // values instead of staying on the refused ones.
        QVERIFY(bul("cinsiyet", "yok")->isChecked());
        QVERIFY(bul("gozetmen", "otomatik")->isChecked());
    }

    void ozelDurumlar()
    {
        KelebekOrtami k;
        // An id that no room has, as it stays behind when a room is deleted.
        k.kelebek()["ozel_durumlar"][0]["salon_id"] = "silinmis";
        k.ekran->yukle();
        QTRY_VERIFY(!k.ekran->veri()->ozelDurumlar.isEmpty()
                    && k.ekran->veri()->ozelDurumlar.front().salonId == QStringLiteral("silinmis"));
        k.ekran->sekmeler()->setCurrentIndex(2);
        AyarlarSekmesi *a = k.ekran->ayarlar();
        QCOMPARE(a->findChild<QWidget *>(QStringLiteral("ozel_0"))->findChild<QComboBox *>(QStringLiteral("salon"))->currentText(),
                 QStringLiteral("Yok"));
        a->ozelEkle();
        OgrenciSecimi *secim = k.diyalog<OgrenciSecimi>();
        QVERIFY(secim);
        // Those with a special case already are not offered.
        QCOMPARE(secim->gorunen().size(), 28);
        QTest::keyClicks(secim->arama(), QStringLiteral("KAYA"));
        QVERIFY(!secim->gorunen().isEmpty());
        // Takes the first student the search left, by the place in the shown list.
        secim->sec(0);
        QTRY_COMPARE(a->durum().ozel.size(), 3);
        const KelebekOzelDurum yeni = a->durum().ozel.back();
        QVERIFY(yeni.onSira && !yeni.tek && !yeni.salonId);
        // Rows of special cases are named by their place: once the second is removed, the student
        // just added moves up and becomes ozel_1, which the next press relies on.
        a->findChild<QWidget *>(QStringLiteral("ozel_1"))->findChild<QToolButton *>(QStringLiteral("cikar"))->click();
        KelebekOrtami::silinenleriBitir();
        a->findChild<QWidget *>(QStringLiteral("ozel_1"))->findChild<SelectPill *>(QStringLiteral("tek"))->click();
        a->findChild<QPushButton *>(QStringLiteral("ozelKaydet"))->click();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Özel durumlar kaydedildi."));
        const Json g = KelebekOrtami::govde(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/ozel-durumlar")).front());
        QCOMPARE(g["ozel"].size(), size_t(2));
        // The box showed "Yok" for the unknown room, yet its id goes back as it was read, as
        // nobody chose another.
        QCOMPARE(g["ozel"][0].dump(), std::string(R"({"ogrenci_id":"og-3","on_sira":true,"salon_id":"silinmis","tek":false})"));
        QCOMPARE(g["ozel"][1]["tek"].get<bool>(), true);
        QTRY_VERIFY(!a->durum().ozelDegisti);
    }

    // The picker opened by a double click on "Öğrenci ekle", at once or
    // after a slow load: one picker, and the second press of the double
    // click, landing on the list that opened under the pointer, leaves the
    // keyboard in the search field.
    void ciftTiklamaylaAcilanSecimdeAramaOdakta_data()
    {
        QTest::addColumn<int>("gecikme");
        QTest::newRow("hemen") << 0;
        QTest::newRow("geç yüklenince") << 400;
    }
    void ciftTiklamaylaAcilanSecimdeAramaOdakta()
    {
        QFETCH(int, gecikme);
        KelebekOrtami k;
        // Puts an answer of its own in front of the service's for the list of students: the same
        // data, but sent after gecikme milliseconds.
        k.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek/ogrenciler"),
                          [gecikme](const SahteSunucu::Istek &, SahteSunucu &s) {
                              SahteSunucu::Yanit y =
                                  SahteSunucu::Yanit::json(SahteSunucu::Json{{"ogrenciler", s.veri()["kelebek"]["ogrenciler"]}});
                              y.gecikmeMs = gecikme;
                              return y;
                          });
        k.ekran->sekmeler()->setCurrentIndex(2);
        AyarlarSekmesi *a = k.ekran->ayarlar();
        // Qt gives keyboard focus within the active window alone, so the focus checks below would
        // mean nothing before this.
        QVERIFY(QTest::qWaitForWindowActive(k.yigin.get()));
        auto *ekle = a->findChild<QPushButton *>(QStringLiteral("ozelEkle"));
        QTest::qWait(20);
        // The button may lie below the visible part of the tab; it is brought into view before its
        // place is used.
        a->findChild<QScrollArea *>()->ensureWidgetVisible(ekle);
        yerlesmesiniBekle(ekle->window(), ekle->mapTo(ekle->window(), ekle->rect().center()));
        // As a double click comes: press, release, the second press, release.
        QTest::mouseClick(ekle, Qt::LeftButton);
        QTest::mouseDClick(ekle, Qt::LeftButton);
        QTest::mouseRelease(ekle, Qt::LeftButton);
        OgrenciSecimi *secim = k.diyalog<OgrenciSecimi>();
        QVERIFY(secim);
        QTRY_COMPARE(QApplication::focusWidget(), secim->arama());
        // The button is held down from here until the release near the end, as in a double click
        // whose second press falls on the fresh list.
        QTest::mousePress(secim->findChild<QListView *>(QStringLiteral("liste"))->viewport(), Qt::LeftButton, {},
                          QPoint(60, 12));
        QCOMPARE(QApplication::focusWidget(), secim->arama());
        // Sent to whichever widget has the focus, so the text lands in the search field just when
        // the focus really stayed there.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kaya"));
        QCOMPARE(secim->arama()->text(), QStringLiteral("kaya"));
        // Waits past the delayed answer, so that a second picker opened by the other press would
        // be visible when they are counted.
        QTest::qWait(gecikme + 100);
        qsizetype acik = 0;
        // Counts visible pickers alone, since a closed one may still wait for its deletion.
        for (OgrenciSecimi *d : k.yigin->findChildren<OgrenciSecimi *>())
            acik += d->isVisible() ? 1 : 0;
        QCOMPARE(acik, 1);
        // The hand lets go and leaves the picker: no button stays held, no
        // dialog open, for what comes next.
        QTest::mouseRelease(secim->findChild<QListView *>(QStringLiteral("liste"))->viewport(), Qt::LeftButton, {},
                            QPoint(60, 12));
        secim->reject();
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
    }

    // Tests the picker by itself, without screen or service: two students to choose from and one
    // id, "z", chosen beforehand.
    void ogrenciSecimiCoklu()
    {
        OgrenciSecimi s(QStringLiteral("Seç"),
                        {KelebekOgrenci{QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("Ali"), {}, QStringLiteral("9-A"), {}, {}},
                         KelebekOgrenci{QStringLiteral("b"), QStringLiteral("2"), QStringLiteral("Can"), {}, QStringLiteral("9-A"), QStringLiteral("Meslek"), {}}},
                        {QStringLiteral("z")}, false);
        auto *tamam = s.findChild<QPushButton *>(QStringLiteral("tamam"));
        // "z" belongs to no student in the list but counts as chosen, hence 1 before anything is
        // ticked.
        QCOMPARE(tamam->text(), QStringLiteral("Tamam (1)"));
        QTest::keyClicks(s.arama(), QStringLiteral("can"));
        // gorunen() gives places in the full list: the search leaves just the second student,
        // which is 1 there.
        QCOMPARE(s.gorunen(), QList<qsizetype>{1});
        // The 0 is a place in the shown list, so with the search on it ticks "b" and not the first
        // student "a".
        s.isaretle(0, true);
        QCOMPARE(tamam->text(), QStringLiteral("Tamam (2)"));
        // The chosen ids hold what was given at the start and what was ticked, whether or not the
        // search shows it.
        QCOMPARE(s.secili(), (QSet<QString>{"z", "b"}));
    }
};

KAVROLA_TEST(TstKelebekEkrani)
#include "tst_kelebek_ekrani.moc"
