/*
 * Drives the screen that lists boarding leaves, and the form that grants them, against a fake
 * service, and checks what is shown together with the exact requests sent. A test usually builds
 * the fixture, which seeds the service, opens the screen on a page stack and waits for its first
 * load; the test then presses real buttons, answers the dialogs and reads the service's request
 * log. Service data and overriding answers meant for that first load have to be set through the
 * fixture's callback, since the load is over when the constructor returns. Actions run
 * asynchronously, so a result is waited for before it is compared, and a request that must not
 * happen is given a short time to show up. The last tests check the form's date rule, the student
 * search and the deletion text without any screen.
 */
#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ekran_iskeleti.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "ekranlar/pansiyon/izin_formu.h"
#include "ekranlar/pansiyon/pansiyon_izinleri_ekrani.h"
#include "sahte_ortak.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_pansiyon.h"
#include "yardimci_pencere.h"
#include "yardimci_yoklama.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

using Json = SahteSunucu::Json;

namespace {

// The fixture school's permits seen on Friday 7 March 2025: izin-1 of o-18
// back at today's Etüt, izin-2 of o-22 open-ended since yesterday, izin-3 of
// o-8 from Monday to Wednesday, izin-4 of o-5 (off the list) until tomorrow.
struct Izinler
{
    // Holds the fake service and the window the page stack is given, so it comes before the two
    // pointers below and is ready when the constructor body starts using it.
    OgrenciOrtami o;
    // With the placeholder page at the bottom, the stack counts 2 pages while the list is on top
    // and 3 while the form is open; the tests tell by that number whether the form opened or
    // closed.
    BolumYigini *yigin = nullptr;
    // Set only in the constructor body, after the service's data is in place. The helpers below
    // read the screen through it.
    PansiyonIzinleriEkrani *ekran = nullptr;

    // The day is fixed first, so every date in the tests is counted from 7 March 2025, and hazirla
    // runs after it and may change that too. The wait ends on a list or on an error text, which
    // lets tests of a failed first load use the same fixture; its result is dropped, so a test
    // that needs the list finds out by its own checks.
    explicit Izinler(std::function<void(SahteSunucu &)> hazirla = {})
    {
        o.sunucu.veri()["bugun"] = "2025-03-07";
        if (hazirla)
            hazirla(o.sunucu);
        // The empty widget is the stack's bottom page, below the screen under test.
        yigin = new BolumYigini(new QWidget, o.pencere.get());
        yigin->resize(900, 840);
        yigin->show();
        ekran = new PansiyonIzinleriEkrani;
        yigin->sayfaAc(ekran);
        (void)QTest::qWaitFor([this] { return ekran->liste() || ekran->hataMetni(); }, 5000);
    }

    // Finds a card by the permit id kept in its "izin" property. Null means that no such card is
    // shown, which the deletion tests rely on. The list is rebuilt after an action, so look the
    // card up again instead of keeping the pointer across a reload.
    QWidget *kart(const QString &id) const
    {
        for (QWidget *k : ekran->kartlar()) {
            if (k->property("izin").toString() == id)
                return k;
        }
        return nullptr;
    }

    // Gives the texts of all labels inside the card, nested ones included. The card must exist, as
    // the result of kart() is used unchecked. The status chip's words are not among them; they are
    // read through its accessible name.
    QStringList metinler(const QString &id) const
    {
        QStringList s;
        for (QLabel *l : kart(id)->findChildren<QLabel *>())
            s.append(l->text());
        return s;
    }

    // The labels of the card's buttons, which show what can still be done with the permit: an
    // ended one has none. The card must exist here as well.
    QStringList dugmeler(const QString &id) const
    {
        QStringList s;
        for (QPushButton *b : kart(id)->findChildren<QPushButton *>())
            s.append(b->text());
        return s;
    }

    // Turns a roll call's name into the id the service gave it, so that an expected request body
    // can be built without writing the id into the test. It needs a loaded list, and a name that
    // is not there aborts the whole run instead of failing one comparison.
    QString tur(const QString &ad) const
    {
        for (const IzinSecenegi &t : ekran->liste()->turler) {
            if (t.ad == ad)
                return t.id;
        }
        qFatal("yoklama yok");
    }

    // Opens the form as a user does and waits until it is the third page. If it does not open in
    // time, the page on top is still the list, the cast fails and null comes back.
    IzinFormu *formAc()
    {
        ekran->izinVerDugmesi()->click();
        (void)QTest::qWaitFor([this] { return yigin->sayfaSayisi() == 3; }, 5000);
        return qobject_cast<IzinFormu *>(yigin->ustSayfa());
    }
};

// Builds the student through the JSON reader, so the search test works on an object made the way
// the reader makes it and not on fields set by hand.
Ogrenci ogrenci(const char *id, const char *numara, const char *ad, const char *soyad, const char *oda)
{
    return Ogrenci::json(Json{{"id", id}, {"numara", numara}, {"ad", ad}, {"soyad", soyad}, {"oda", oda}});
}

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test it is named after. The tests with a screen build their own Izinler, so permits ended or
// deleted in one are back in the next.
class TstPansiyonIzinleri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The four permits fall into three sections by today's date: izin-2 and izin-4 go on past
    // today, izin-1 returns today and izin-3 starts on Monday. The headings carry the counts 2, 1
    // and 1.
    void bolumlerVeKartlar()
    {
        Izinler i;
        QCOMPARE(i.ekran->bolumBasliklari(),
                 (QStringList{"SÜREN İZİNLER (2)", "BUGÜN BİTEN İZİNLER (1)", "İLERİ TARİHLİ İZİNLER (1)"}));
        // Returning today, not ended: the chip with the roll call, "Döndü"
        // and no "Sil" (it began before today).
        QCOMPARE(i.metinler("izin-1"),
                 (QStringList{"HASAN ŞİMŞEK", "No 220  •  12-A", "Çar 05.03 Giriş → dönüş Cum 07.03 Etüt", "Not: Velisi aldı",
                              "İzni veren: Zeynep Şahin"}));
        QCOMPARE(i.kart("izin-1")->findChild<SoftChip *>(QStringLiteral("durum_cipi"))->accessibleName(),
                 QStringLiteral("bugün dönüyor: Etüt"));
        QCOMPARE(i.dugmeler("izin-1"), QStringList{"Döndü"});
        QCOMPARE(i.dugmeler("izin-3"), (QStringList{"Sil", "Döndü"}));
        // Off the list: no detail line.
        QCOMPARE(i.metinler("izin-4").mid(0, 2),
                 (QStringList{"Listeden çıkmış öğrenci", "Per 06.03 Giriş → dönüş Cmt 08.03 Sabah"}));
        // Markup in a note stays text.
        for (QLabel *l : i.kart("izin-2")->findChildren<QLabel *>())
            QCOMPARE(l->textFormat(), Qt::PlainText);
        QVERIFY(i.ekran->izinVerDugmesi()->isVisible());
    }

    // Turning the wheel over the list's viewport has to ask for the leaves one more time, however
    // many events the turn is made of. The first comparison passes as soon as the count is
    // reached, so the wait and the second one are what would catch a further load.
    void cekinceBirKezYuklenir()
    {
        Izinler i;
        const auto yuklemeler = [&i] { return i.o.istekler("GET", "/v1/pansiyon/izinler").size(); };
        const qsizetype once = yuklemeler();
        elleTekerCevir(i.ekran->findChild<EkranIskeleti *>()->kaydirma()->viewport(), 8);
        QTRY_COMPARE(yuklemeler(), once + 1);
        QTest::qWait(100);
        QCOMPARE(yuklemeler(), once + 1);
    }

    // With no permits at all, the running and the future sections stay, each with a zero and a
    // sentence of its own, while the section for those ending today is left out.
    void bolumlerBosken()
    {
        Izinler i([](SahteSunucu &s) { s.veri()["pansiyon"]["izinler"] = Json::array(); });
        QCOMPARE(i.ekran->bolumBasliklari(), (QStringList{"SÜREN İZİNLER (0)", "İLERİ TARİHLİ İZİNLER (0)"}));
        QStringList bos;
        for (QLabel *l : i.ekran->findChildren<QLabel *>(QStringLiteral("bos")))
            bos.append(l->text());
        QCOMPARE(bos, (QStringList{"Şu an izinde öğrenci yok.", "İleri tarihli izin yok."}));
    }

    // Follows one leave from "Döndü" to its end: the question names the student, the options are
    // numbered in the order of the roll calls, and the request carries only the id of the one
    // picked, with no date. After the reload the card is still there, but as a returned one.
    void donduIzniBitirir()
    {
        Izinler i;
        i.kart("izin-1")->findChild<QPushButton *>(QStringLiteral("dondu"))->click();
        QDialog *secim = pencereyiBekle(QStringLiteral("secim_penceresi"));
        QVERIFY(secim);
        QCOMPARE(secim->findChild<QLabel *>(QStringLiteral("aciklama"))->text(),
                 QStringLiteral("HASAN ŞİMŞEK bugün hangi yoklamadan itibaren pansiyonda? Önceki yoklamalarda izinli kalır."));
        QCOMPARE(secim->findChild<QPushButton *>(QStringLiteral("secenek_2"))->text(), QStringLiteral("Etüt"));
        tikla(secim, QStringLiteral("secenek_2"));
        QTRY_COMPARE(sonBildirim(i.ekran), QStringLiteral("İzin bitirildi."));
        QCOMPARE(i.o.govde(i.o.istekler("POST", "/v1/pansiyon/izinler/izin-1/bitir").front()).dump(),
                 QStringLiteral(R"({"donus_tur_id":"%1"})").arg(i.tur("Etüt")).toStdString());
        // The message can appear before the list has been read again; the card is looked up only
        // once the screen is no longer busy, so that it is the new one.
        QTRY_VERIFY(!i.ekran->mesgul());
        QCOMPARE(i.kart("izin-1")->findChild<SoftChip *>(QStringLiteral("durum_cipi"))->accessibleName(),
                 QStringLiteral("döndü"));
        QVERIFY(i.dugmeler("izin-1").isEmpty());
    }

    // The student of izin-4 is off the list and has no name to show, so the question speaks of
    // "Öğrenci". Closing the dialog counts as no answer and must send nothing.
    void bitirmeSorusuKapatilir()
    {
        Izinler i;
        i.kart("izin-4")->findChild<QPushButton *>(QStringLiteral("dondu"))->click();
        QDialog *secim = pencereyiBekle(QStringLiteral("secim_penceresi"));
        QVERIFY(secim->findChild<QLabel *>(QStringLiteral("aciklama"))->text().startsWith(QStringLiteral("Öğrenci bugün")));
        secim->reject();
        QTest::qWait(50);
        QVERIFY(i.o.istekler("POST", "/v1/pansiyon/izinler/izin-4/bitir").isEmpty());
    }

    // The question writes with whichever roll call is picked: it starts on
    // "Vazgeç", and no first key (the Space of a double press on "Döndü",
    // a Return meant for the page) ends the leave.
    void donduSorusuIlkTusaYazmaz_data() { ilkTusSatirlari(); }
    void donduSorusuIlkTusaYazmaz()
    {
        QFETCH(Qt::Key, tus);
        Izinler i;
        i.kart("izin-1")->findChild<QPushButton *>(QStringLiteral("dondu"))->click();
        QCOMPARE(ilkTusla(pencereyiBekle(QStringLiteral("secim_penceresi")), tus), QString());
        QTest::qWait(50);
        QVERIFY(i.o.istekler("POST", "/v1/pansiyon/izinler/izin-1/bitir").isEmpty());
        // A returned leave has no buttons left on its card, so finding some shows that this one
        // still runs.
        QVERIFY(!i.dugmeler("izin-1").isEmpty());
    }

    // Deleting asks first, and the question spells out the student, the kind of leave in lower
    // case and both ends of the range, because a deletion differs from a return: the record goes
    // altogether and the card disappears with it.
    void silinir()
    {
        Izinler i;
        i.kart("izin-3")->findChild<QPushButton *>(QStringLiteral("sil"))->click();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("EMRE AYDIN hafta sonu kaydı silinecek (Pzt 10.03 Giriş → dönüş Çar 12.03 Sabah). Yanlış girilen "
                                "izin için kullanın; öğrenci döndüyse \"Döndü\"yü seçin."));
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(i.ekran), QStringLiteral("İzin silindi."));
        QCOMPARE(i.o.istekler("DELETE", "/v1/pansiyon/izinler/izin-3").size(), 1);
        QTRY_VERIFY(!i.kart("izin-3"));
    }

    // A press on a card's button while another action runs is held for its
    // turn: the end of izin-2 asks its question once the deletion of izin-3
    // has ended and the list reloaded. The busy bar moves no card.
    void islemSurerkenBasilanSirayaGirer()
    {
        elleBasmaKur();
        // A failed QVERIFY or QCOMPARE returns from the test at once; the guard still undoes the
        // press setup then, so the next test does not inherit it.
        const auto geriKoy = qScopeGuard(&elleBasmaBitti);
        Izinler i;
        // Looked up at each use, since a rebuilt list may have put a new button in the place of
        // the old one.
        const auto donduDugmesi = [&i] { return i.kart("izin-2")->findChild<QPushButton *>(QStringLiteral("dondu")); };
        QWidget *pencere = i.ekran->window();
        const QPoint yer = donduDugmesi()->rect().center();
        yerlesmesiniBekle(donduDugmesi(), yer);
        // The press is later sent to this point of the window and not to the button, so it lands
        // on whatever lies there at that moment, as a real pointer would.
        const QPoint penceredeYer = donduDugmesi()->mapTo(pencere, yer);
        i.kart("izin-3")->findChild<QPushButton *>(QStringLiteral("sil"))->click();
        // The deletion's answer waits until the press is made.
        i.o.sunucu.yanitlariTut();
        tikla(pencereyiBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_VERIFY(i.ekran->mesgul());
        // The deletion is running and its progress is shown; the button must not have shifted from
        // under the point taken before.
        QCOMPARE(donduDugmesi()->mapTo(pencere, yer), penceredeYer);
        // Aimed where the question was, while the deletion runs.
        yerlesmesiniBekle(donduDugmesi(), yer);
        QVERIFY(i.ekran->mesgul());
        // QTest stamps mouse events from this counter and not from the clock, so time spent
        // waiting does not count between them. Moving it on sets this press a pause apart from the
        // one before.
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, penceredeYer);
        QTest::qWait(50);
        // The deletion's answer is still held back, so the press must have opened nothing yet.
        QVERIFY(!acikPencere(QStringLiteral("secim_penceresi")));
        i.o.sunucu.yanitlariBirak();
        QDialog *secim = pencereyiBekle(QStringLiteral("secim_penceresi"));
        QVERIFY(secim);
        // The question for izin-2 is open and izin-3 is already gone, which proves the order: the
        // held press was carried out after the reload and not merely after the answer.
        QVERIFY(!i.kart("izin-3"));
        // The name shows that the held press still belongs to izin-2, although the list was
        // rebuilt in between.
        QVERIFY(secim->findChild<QLabel *>(QStringLiteral("aciklama"))->text().startsWith(QStringLiteral("SELİN ERDEM")));
        tikla(secim, QStringLiteral("secenek_0"));
        QTRY_COMPARE(i.o.istekler("POST", "/v1/pansiyon/izinler/izin-2/bitir").size(), 1);
        QTRY_VERIFY(!i.ekran->mesgul());
    }

    // Two permits ended in turn at a clerk's pace: "Döndü", the roll call
    // 150 ms later, the next card's "Döndü" 250 ms after that. The first
    // end moves its card to the permits ending today, but the cards keep
    // their places while the pointer is over the list, so the second press
    // finds the card it was aimed at; pressed while the first end is still
    // being written, it is held for its turn.
    void ardArdaDondu_data()
    {
        QTest::addColumn<bool>("bekletilir");
        QTest::newRow("hızlı") << false;
        QTest::newRow("yanıtlar bekletilir") << true;
    }
    // Both rows make the same presses. In the first the service answers at once; in the second the
    // answer to the first end is held until the second press has been made, so that press surely
    // falls into a running action.
    void ardArdaDondu()
    {
        QFETCH(bool, bekletilir);
        elleBasmaKur();
        const auto geriKoy = qScopeGuard(&elleBasmaBitti);
        Izinler i;
        QPushButton *ilk = i.kart("izin-2")->findChild<QPushButton *>(QStringLiteral("dondu"));
        QPushButton *ikinci = i.kart("izin-4")->findChild<QPushButton *>(QStringLiteral("dondu"));
        QWidget *pencere = i.ekran->window();
        // Taken before anything is pressed. The second press goes to this point of the window, so
        // it would hit a wrong card, or none, if the first end moved the cards.
        const QPoint ikinciYer = ikinci->mapTo(pencere, ikinci->rect().center());
        yerlesmesiniBekle(ilk, ilk->rect().center());
        // The writes' answers wait; the read of the leaves before each goes.
        if (bekletilir)
            i.o.sunucu.yanitlariTut([](const SahteSunucu::Kayit &k) { return k.yontem == QLatin1String("POST"); });
        sonrakiBasis(ilk, ilk->rect().center(), 0);
        QDialog *secim = pencereyiBekle(QStringLiteral("secim_penceresi"));
        QVERIFY(secim);
        QPushButton *secenek = secim->findChild<QPushButton *>(QStringLiteral("secenek_0"));
        sonrakiBasis(secenek, secenek->rect().center(), 150);
        // The first end must have reached the service before the next press. Its answer is not
        // waited for, since in the held row there is none yet.
        QTRY_COMPARE(i.o.istekler("POST", "/v1/pansiyon/izinler/izin-2/bitir").size(), 1);
        sonrakiBasis(pencere, ikinciYer, 250);
        if (bekletilir) {
            QVERIFY(i.ekran->mesgul());
            i.o.sunucu.yanitlariBirak();
        }
        secim = pencereyiBekle(QStringLiteral("secim_penceresi"));
        QVERIFY(secim);
        // The wording for a student off the list belongs to izin-4; had the press met izin-2
        // again, the question would begin with a name.
        QVERIFY(secim->findChild<QLabel *>(QStringLiteral("aciklama"))->text().startsWith(QStringLiteral("Öğrenci bugün")));
        tikla(secim, QStringLiteral("secenek_0"));
        QTRY_COMPARE(i.o.istekler("POST", "/v1/pansiyon/izinler/izin-4/bitir").size(), 1);
        QTRY_VERIFY(!i.ekran->mesgul());
        // Still one request for the first leave: the second press did not end it again.
        QCOMPARE(i.o.istekler("POST", "/v1/pansiyon/izinler/izin-2/bitir").size(), 1);
    }

    // The pointer rests on the "Döndü" of a permit of a student off the
    // list when a colleague deletes that permit and gives the same leave to
    // another student off the list: the new card, made where the old one
    // stood, looks just the same, but it is another permit's. A press right
    // after the refresh opens no question.
    void yerineGelenBaskaIzinBasilmaz()
    {
        PencereDuzeni::kur();
        // An aiming time that a loaded machine does not outrun between the
        // refresh and the press.
        PencereDuzeni::yerlesmeSuresi = std::chrono::milliseconds(1500);
        const auto geriKoy = qScopeGuard(&elleBasmaBitti);
        // Adds a copy of izin-4 under another permit id and student id, so the two cards differ in
        // nothing that can be seen. The loop's variable refers into the array that push_back may
        // move, hence the copy made beforehand and the return right after it.
        const auto ver = [](SahteSunucu &s, const char *id, const char *ogrenci) {
            Json &izinler = s.veri()["pansiyon"]["izinler"];
            for (const Json &izin : izinler) {
                if (izin.value("id", "") == "izin-4") {
                    Json kopya = izin;
                    kopya["id"] = id;
                    kopya["ogrenci_id"] = ogrenci;
                    izinler.push_back(kopya);
                    return;
                }
            }
        };
        Izinler i([&ver](SahteSunucu &s) { ver(s, "izin-6", "o-96"); });
        QWidget *kart = i.kart(QStringLiteral("izin-6"));
        QVERIFY(kart);
        QPushButton *dondu = kart->findChild<QPushButton *>(QStringLiteral("dondu"));
        // A card below the visible part could not be hit by a press at window coordinates, so it
        // is scrolled into view before its place is taken.
        i.ekran->findChild<EkranIskeleti *>()->kaydirma()->ensureWidgetVisible(dondu);
        yerlesmesiniBekle(dondu, dondu->rect().center());
        QWidget *pencere = i.ekran->window();
        const QPoint yer = dondu->mapTo(pencere, dondu->rect().center());
        // Kept to prove later that the new card covers the very same area; otherwise a press that
        // opens nothing might simply have missed.
        const QRect alan = kart->geometry();
        // Two moves, so that the pointer is seen to travel and then come to rest on the button
        // before the list changes under it.
        QTest::mouseMove(pencere->windowHandle(), yer + QPoint(2, 2));
        QTest::mouseMove(pencere->windowHandle(), yer);
        Json &izinler = i.o.sunucu.veri()["pansiyon"]["izinler"];
        // Erasing makes the iterator unusable, so the loop is left at once.
        for (auto it = izinler.begin(); it != izinler.end(); ++it) {
            if ((*it).value("id", "") == "izin-6") {
                izinler.erase(it);
                break;
            }
        }
        ver(i.o.sunucu, "izin-7", "o-95");
        // Reloads without any pointer movement, which leaves the pointer resting where the old
        // button was.
        i.ekran->yukle();
        QTRY_VERIFY(i.kart(QStringLiteral("izin-7")));
        QVERIFY(!i.kart(QStringLiteral("izin-6")));
        // The premise of the test: the press below does fall on the new card's button.
        QCOMPARE(i.kart(QStringLiteral("izin-7"))->geometry(), alan);
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QTest::qWait(100);
        QVERIFY(!acikPencere(QStringLiteral("secim_penceresi")));
    }

    // Ids that cannot stand as one segment of a URL path: "." and ".." are resolved away as steps
    // in the path, and an empty one leaves no segment at all. A deletion sent for ".." would
    // address something above the list of leaves.
    void kimlikYolaTekParcaGider_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("üst") << "..";
        QTest::newRow("nokta") << ".";
        QTest::newRow("boş") << "";
    }
    // Gives izin-3 such an id and tries both actions on it. Each must stop before the network; the
    // deletion reports an unexpected error.
    void kimlikYolaTekParcaGider()
    {
        QFETCH(QString, id);
        Izinler i([id](SahteSunucu &s) {
            for (Json &izin : s.veri()["pansiyon"]["izinler"]) {
                if (izin["id"] == "izin-3")
                    izin["id"] = id.toStdString();
            }
        });
        // Drops the requests of the first load, so the empty log at the end means that neither
        // action sent anything, not even a read before its write.
        i.o.sunucu.kayitlariTemizle();
        i.kart(id)->findChild<QPushButton *>(QStringLiteral("sil"))->click();
        tikla(pencereyiBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(i.ekran), QStringLiteral("Beklenmeyen bir hata oluştu."));
        i.kart(id)->findChild<QPushButton *>(QStringLiteral("dondu"))->click();
        tikla(pencereyiBekle(QStringLiteral("secim_penceresi")), QStringLiteral("secenek_0"));
        QTest::qWait(100);
        QVERIFY(i.o.sunucu.kayitlar().isEmpty());
    }

    // The service's refusal is shown in its own words, while a cut connection has no answer to
    // quote and gets the general text about the network.
    void islemHatasi_data()
    {
        QTest::addColumn<bool>("kes");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("ret") << false << "Bu izin zaten bitirilmiş.";
        QTest::newRow("kopuk") << true << "Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.";
    }
    // A failed end must leave the permit as it was, with its button there for another try.
    void islemHatasi()
    {
        QFETCH(bool, kes);
        QFETCH(QString, mesaj);
        Izinler i;
        i.o.sunucu.oncele("POST", "/v1/pansiyon/izinler/:id/bitir", [kes](const SahteSunucu::Istek &, SahteSunucu &) {
            SahteSunucu::Yanit y = SahteSunucu::Yanit::hata(409, QStringLiteral("bitmis"), QStringLiteral("Bu izin zaten bitirilmiş."));
            // The same answer serves both rows: with kes set the connection breaks, and the 409
            // and its text do not reach the screen.
            y.kes = kes;
            return y;
        });
        const auto yuklemeler = i.o.istekler("GET", "/v1/pansiyon/izinler").size();
        i.kart("izin-2")->findChild<QPushButton *>(QStringLiteral("dondu"))->click();
        tikla(pencereyiBekle(QStringLiteral("secim_penceresi")), QStringLiteral("secenek_0"));
        QTRY_COMPARE(sonBildirim(i.ekran), mesaj);
        QTRY_VERIFY(!i.ekran->mesgul());
        // Only the read that checked the leave right before the write.
        QCOMPARE(i.o.istekler("GET", "/v1/pansiyon/izinler").size(), yuklemeler + 1);
        QCOMPARE(i.dugmeler("izin-2"), QStringList{"Döndü"});
    }

    // "Döndü" and "Sil" rebuild the list, after the answer and after an
    // error alike; the list stays where the user had scrolled it.
    void islemdenSonraKaydirmaKalir_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("pencereAdi");
        QTest::addColumn<QString>("onay");
        QTest::addColumn<bool>("hata");
        QTest::newRow("döndü") << "dondu" << "secim_penceresi" << "secenek_0" << false;
        QTest::newRow("döndü, hata") << "dondu" << "secim_penceresi" << "secenek_0" << true;
        QTest::newRow("sil") << "sil" << "ortak_soru" << "onay" << false;
        QTest::newRow("sil, hata") << "sil" << "ortak_soru" << "onay" << true;
    }
    // Runs each action once with success and once with a refusal, and compares the scroll position
    // before and after.
    void islemdenSonraKaydirmaKalir()
    {
        QFETCH(QString, dugme);
        QFETCH(QString, pencereAdi);
        QFETCH(QString, onay);
        QFETCH(bool, hata);
        PencereDuzeni::kur();
        Izinler i([hata](SahteSunucu &s) {
            if (!hata)
                return;
            const auto ret = [](const SahteSunucu::Istek &, SahteSunucu &) {
                return SahteSunucu::Yanit::hata(409, QStringLiteral("olmadi"), QStringLiteral("Olmadı."));
            };
            s.oncele("POST", "/v1/pansiyon/izinler/:id/bitir", ret);
            s.oncele("DELETE", "/v1/pansiyon/izinler/:id", ret);
        });
        // Low enough that four cards do not fit, so there is something to scroll.
        i.yigin->resize(900, 460);
        QScrollBar *kaydirma = i.ekran->findChild<EkranIskeleti *>()->kaydirma()->verticalScrollBar();
        QTRY_VERIFY(kaydirma->maximum() > 200);
        // Halfway, so that a jump to the top and a jump to the end would both be noticed. With a
        // maximum above 200 the position is at least 100.
        kaydirma->setValue(kaydirma->maximum() / 2);
        const int once = kaydirma->value();
        QVERIFY(once > 0);
        i.kart("izin-3")->findChild<QPushButton *>(dugme)->click();
        tikla(pencereyiBekle(pencereAdi), onay);
        QTRY_VERIFY(!sonBildirim(i.ekran).isEmpty());
        QTRY_VERIFY(!i.ekran->mesgul());
        QTest::qWait(50);
        // A deletion shortens the list, so the old position may no longer exist. With 150 before
        // and a new maximum of 120, 120 is right; with a maximum of 180 it has to stay at 150.
        QCOMPARE(kaydirma->value(), std::min(once, kaydirma->maximum()));
    }

    // A failure is treated by what is already on the screen. With nothing loaded, the error and
    // the retry button take the list's place and no leave can be given; with a list loaded, the
    // error is only kept.
    void yuklemeHatasi()
    {
        // The answer is valid JSON but has no "turler", and that is enough to refuse it as a whole
        // instead of showing an empty list.
        Izinler i([](SahteSunucu &s) {
            s.oncele("GET", "/v1/pansiyon/izinler", [](const SahteSunucu::Istek &, SahteSunucu &) {
                return SahteSunucu::Yanit::json(Json::parse(R"({"bugun": "2025-03-07", "izinler": [], "ogrenciler": [],
                                                               "izin_turleri": []})"));
            });
        });
        QCOMPARE(i.ekran->hataMetni(), std::optional<QString>("Beklenmeyen bir hata oluştu."));
        QVERIFY(!i.ekran->izinVerDugmesi()->isVisible());
        QVERIFY(i.ekran->findChild<QPushButton *>(QStringLiteral("tekrar"))->isVisible());

        // Over a list a failure is silent.
        Izinler j;
        j.o.sunucu.oncele("GET", "/v1/pansiyon/izinler", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(500, QStringLiteral("x"), QStringLiteral("Sunucu hatası."));
        });
        j.ekran->yukle();
        QTRY_VERIFY(j.ekran->hataMetni());
        // The failed reload must not cost the user the four cards already loaded.
        QVERIFY(j.ekran->liste());
        QCOMPARE(j.ekran->kartlar().size(), 4);
        QVERIFY(!j.ekran->findChild<QPushButton *>(QStringLiteral("tekrar"))->isVisible());
    }

    // Without a leave type to choose the form could not be filled in, so the press brings an
    // explanation and the stack stays at its two pages. The same message covers missing roll
    // calls.
    void turYoksaFormAcilmaz()
    {
        Izinler i([](SahteSunucu &s) {
            for (Json &t : s.veri()["izin_turleri"]["izin_turleri"])
                t["aktif"] = false;
        });
        i.ekran->izinVerDugmesi()->click();
        QCOMPARE(sonBildirim(i.ekran), QStringLiteral("Açık yoklama türü ya da izin türü yok. Yönetici, Yönetim & Ayarlar > "
                                                      "Okul & Müdür bölümünden ekleyebilir."));
        QCOMPARE(i.yigin->sayfaSayisi(), 2);
    }

    // This answer has all its parts, but its day is not a date. The list loads all the same; only
    // the form needs the day, to count its dates from, so the error comes when it is asked for.
    void bugunOkunmazsaFormAcilmaz()
    {
        Izinler i([](SahteSunucu &s) {
            s.oncele("GET", "/v1/pansiyon/izinler", [](const SahteSunucu::Istek &, SahteSunucu &) {
                return SahteSunucu::Yanit::json(Json::parse(R"({"bugun": "bugün", "izinler": [], "ogrenciler": [],
                    "izin_turleri": [{"id": "iz-1", "ad": "Evci"}], "turler": [{"id": "t-1", "ad": "Sabah"}]})"));
            });
        });
        QVERIFY(i.ekran->liste());
        i.ekran->izinVerDugmesi()->click();
        QCOMPARE(sonBildirim(i.ekran), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QCOMPARE(i.yigin->sayfaSayisi(), 2);
    }

    // Walks through the form from its starting values to the request: the first leave type,
    // departure today, return tomorrow and nobody selected. The button's text follows the number
    // of selected students.
    void formlaIzinVerilir()
    {
        Izinler i;
        IzinFormu *f = i.formAc();
        QVERIFY(f);
        QCOMPARE(f->durum().izinTuru, QStringLiteral("iz-1"));
        QCOMPARE(f->basGunDugmesi()->text(), QStringLiteral("07.03.2025 Cuma"));
        QCOMPARE(f->donusGunDugmesi()->text(), QStringLiteral("08.03.2025 Cumartesi"));
        QCOMPARE(f->secimBasligi(), QStringLiteral("ÖĞRENCİLER (0 SEÇİLİ)"));
        QCOMPARE(f->kaydetDugmesi()->text(), QStringLiteral("İZİN VER"));
        // Refused before any request. The body compared further down is that of the first POST in
        // the log, so one sent from here would show up there.
        f->kaydet();
        QCOMPARE(sonBildirim(f), QStringLiteral("En az bir öğrenci seçin."));

        f->izinTuruSec(QStringLiteral("iz-2"));
        f->ogrenciSec(QStringLiteral("o-13"), true);
        f->ogrenciSec(QStringLiteral("o-3"), true);
        f->ogrenciSec(QStringLiteral("o-8"), true);
        QCOMPARE(f->kaydetDugmesi()->text(), QStringLiteral("3 ÖĞRENCİYE İZİN VER"));
        f->ogrenciSec(QStringLiteral("o-8"), false);
        QCOMPARE(f->kaydetDugmesi()->text(), QStringLiteral("2 ÖĞRENCİYE İZİN VER"));
        // Hidden by the search, still given the permit.
        f->aramaAlani()->setText(QStringLiteral("zeynep"));
        QCOMPARE(f->gorunenler(), QStringList{"o-3"});
        // The second roll call, Giriş. The return's roll call is not touched and goes out as
        // Sabah.
        f->basTurKutusu()->setCurrentIndex(1);
        f->notAlani()->setText(QStringLiteral("  velisi aldı  "));
        f->kaydetDugmesi()->click();
        QTRY_COMPARE(i.yigin->sayfaSayisi(), 2);
        QCOMPARE(sonBildirim(i.ekran), QStringLiteral("2 öğrenciye izin verildi."));
        // The whole body is compared as text, so the order of the keys counts too. The students
        // come in the order they were selected, without o-8, which was taken out again, and the
        // note has lost the spaces around it.
        QCOMPARE(i.o.govde(i.o.istekler("POST", "/v1/pansiyon/izinler").front()).dump(),
                 QStringLiteral(R"({"ogrenci_idler":["o-13","o-3"],"izin_tur_id":"iz-2","bas_tarih":"2025-03-07",)"
                                R"("bas_tur_id":"%1","donus_tarih":"2025-03-08","donus_tur_id":"%2","aciklama":"velisi aldı"})")
                     .arg(i.tur("Giriş"), i.tur("Sabah"))
                     .toStdString());
        // One new permit for each of the two students on top of the four: the list was read again
        // after the form closed.
        QTRY_COMPARE(i.ekran->kartlar().size(), 6);
    }

    // Each student row holds its two lines (the name over the number, the
    // class and the room) and no row lies over the next, before and after
    // the list scrolls: a permit must go to the student the user reads.
    void ogrenciSatirlariUstUsteBinmez()
    {
        // Forty extra boarders make the list long enough to scroll. Short and very long names
        // alternate, since a name too wide for its row is what would upset the heights.
        Izinler i([](SahteSunucu &s) {
            Json &liste = sahte::ogrenciler(s);
            const Json ornek = liste.front();
            for (int n = 0; n < 40; ++n) {
                Json o = ornek;
                o["id"] = "ek-" + std::to_string(n);
                o["numara"] = std::to_string(900 + n);
                o["ad"] = n % 2 ? "ŞEHRAZAT NİLÜFER ÇİĞDEM GÜLBAHAR NURCAN" : "ALİ";
                o["soyad"] = "KARAMUSTAFAPAŞALIOĞLU";
                o["oda"] = "101";
                o["pansiyon"] = true;
                liste.push_back(o);
            }
        });
        AppTheme::uygula(false);
        IzinFormu *f = i.formAc();
        QVERIFY(f);
        QListWidget *liste = f->ogrenciListesi();
        QVERIFY(liste->count() > 40);
        // Demands room for two lines of text in each row and a start no higher than the end of the
        // row above. The rectangles are relative to the viewport, so the check is run again after
        // scrolling. A failed check leaves only the lambda, but the test is still marked as
        // failed.
        const auto denetle = [liste] {
            const int ikiSatir = 2 * liste->fontMetrics().lineSpacing();
            for (int r = 0; r < liste->count(); ++r) {
                const QRect alan = liste->visualItemRect(liste->item(r));
                QVERIFY2(alan.height() >= ikiSatir, qPrintable(QString::number(r)));
                if (r > 0)
                    QVERIFY2(alan.top() >= liste->visualItemRect(liste->item(r - 1)).bottom(), qPrintable(QString::number(r)));
            }
        };
        QTest::qWait(20);
        denetle();
        liste->verticalScrollBar()->setValue(liste->verticalScrollBar()->maximum() / 2);
        QTest::qWait(20);
        denetle();
    }

    // A leave with no known return: the return fields disappear, and the request leaves out both
    // of their keys instead of sending them empty. The note is different: it is sent even when
    // nothing was written, as an empty text.
    void donussuzIzin()
    {
        Izinler i;
        IzinFormu *f = i.formAc();
        f->ogrenciSec(QStringLiteral("o-3"), true);
        f->findChild<QCheckBox *>(QStringLiteral("donus_belli"))->setChecked(false);
        QCOMPARE(f->findChild<QLabel *>(QStringLiteral("donus_aciklamasi"))->text(),
                 QStringLiteral("İzin, \"Döndü\" denene kadar sürer."));
        QVERIFY(!f->donusGunDugmesi()->isVisible());
        f->kaydet();
        QTRY_COMPARE(i.o.istekler("POST", "/v1/pansiyon/izinler").size(), 1);
        const Json g = i.o.govde(i.o.istekler("POST", "/v1/pansiyon/izinler").front());
        QVERIFY(!g.contains("donus_tarih") && !g.contains("donus_tur_id"));
        QCOMPARE(g["aciklama"].get<std::string>(), std::string());
    }

    void kayitHatasiGirileniKorur_data()
    {
        QTest::addColumn<bool>("kes");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("ret") << false << "İzin verilemedi.";
        QTest::newRow("kopuk") << true << "Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.";
    }
    // After a failure the form stays on top with the selection, the note and the search text
    // untouched and its button enabled, so the user can simply try again.
    void kayitHatasiGirileniKorur()
    {
        QFETCH(bool, kes);
        QFETCH(QString, mesaj);
        Izinler i;
        i.o.sunucu.oncele("POST", "/v1/pansiyon/izinler", [kes](const SahteSunucu::Istek &, SahteSunucu &) {
            SahteSunucu::Yanit y = SahteSunucu::Yanit::hata(400, QStringLiteral("x"), QStringLiteral("İzin verilemedi."));
            y.kes = kes;
            return y;
        });
        IzinFormu *f = i.formAc();
        f->ogrenciSec(QStringLiteral("o-22"), true);
        f->notAlani()->setText(QStringLiteral("rapor"));
        f->aramaAlani()->setText(QStringLiteral("sel"));
        f->kaydet();
        QTRY_VERIFY(!f->kaydediliyor());
        QCOMPARE(sonBildirim(f), mesaj);
        QCOMPARE(i.yigin->ustSayfa(), f);
        QCOMPARE(f->durum().secili, QStringList{"o-22"});
        QCOMPARE(f->notAlani()->text(), QStringLiteral("rapor"));
        QCOMPARE(f->aramaAlani()->text(), QStringLiteral("sel"));
        QVERIFY(f->kaydetDugmesi()->isEnabled());
    }

    // Checks the limits both calendars offer and how the two days pull on each other. A departure
    // runs from today to 180 days on; a return starts at the chosen departure.
    void gunSecicileri()
    {
        Izinler i;
        IzinFormu *f = i.formAc();
        f->basGunDugmesi()->click();
        QDialog *secici = pencereyiBekle(QStringLiteral("tarih_secici"));
        // Titled for what it asks, not with the program's name.
        QCOMPARE(secici->windowTitle(), QStringLiteral("Tarih seçin"));
        auto *takvim = secici->findChild<QCalendarWidget *>(QStringLiteral("takvim"));
        QCOMPARE(takvim->minimumDate(), QDate(2025, 3, 7));
        QCOMPARE(takvim->maximumDate(), QDate(2025, 3, 7).addDays(180));
        QCOMPARE(secici->findChild<QLabel *>(QStringLiteral("yardim"))->text(), QStringLiteral("AYRILIŞ GÜNÜ"));
        gunSec(QDate(2025, 3, 12));
        // Past the return: the return moves to the day after.
        QTRY_COMPARE(f->durum().donusTarih, QDate(2025, 3, 13));
        f->donusGunDugmesi()->click();
        secici = pencereyiBekle(QStringLiteral("tarih_secici"));
        takvim = secici->findChild<QCalendarWidget *>(QStringLiteral("takvim"));
        // The departure day itself is allowed, as a student may be back at a later roll call of
        // the same day.
        QCOMPARE(takvim->minimumDate(), QDate(2025, 3, 12));
        // Again 180 days after 7 March, so the limit counts from today and not from the departure
        // chosen above.
        QCOMPARE(takvim->maximumDate(), QDate(2025, 9, 3));
        QCOMPARE(secici->findChild<QLabel *>(QStringLiteral("yardim"))->text(), QStringLiteral("DÖNÜŞ GÜNÜ"));
        gunSec(QDate(2025, 3, 20));
        QTRY_COMPARE(f->durum().donusTarih, QDate(2025, 3, 20));
        // An earlier departure leaves the return alone; cancelling changes
        // nothing.
        f->basGunDugmesi()->click();
        gunSec(QDate(2025, 3, 8));
        QTRY_COMPARE(f->durum().basTarih, QDate(2025, 3, 8));
        QCOMPARE(f->durum().donusTarih, QDate(2025, 3, 20));
        f->basGunDugmesi()->click();
        pencereyiBekle(QStringLiteral("tarih_secici"))->reject();
        QTest::qWait(50);
        QCOMPARE(f->durum().basTarih, QDate(2025, 3, 8));
    }

    // The roll calls are given as positions in the day's order, 0 for Sabah to 3 for Yatış. The
    // day decides first: leaving on the 7th at 3 and returning on the 8th at 0 is valid. Only on
    // the same day do the positions count, and the return's must be the greater one, so 2 and 2
    // fails.
    void donusKontrolu_data()
    {
        QTest::addColumn<int>("donusGunu"); // days after the departure
        QTest::addColumn<int>("basTuru");
        QTest::addColumn<int>("donusTuru");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("ertesi gün önceki yoklama") << 1 << 3 << 0 << true;
        QTest::newRow("aynı gün sonraki yoklama") << 0 << 1 << 2 << true;
        QTest::newRow("aynı gün aynı yoklama") << 0 << 2 << 2 << false;
        QTest::newRow("aynı gün önceki yoklama") << 0 << 2 << 1 << false;
        QTest::newRow("önceki gün") << -1 << 0 << 3 << false;
    }
    // Works on the form's state alone, without a window or a service.
    void donusKontrolu()
    {
        QFETCH(int, donusGunu);
        QFETCH(int, basTuru);
        QFETCH(int, donusTuru);
        QFETCH(bool, gecerli);
        const QList<IzinSecenegi> turler{{"Sabah", "t-1"}, {"Giriş", "t-2"}, {"Etüt", "t-3"}, {"Yatış", "t-4"}};
        IzinFormuDurumu d = IzinFormuDurumu::ilk(QDate(2025, 3, 7), {{"Evci", "iz-1"}}, turler);
        d.basTur = turler[basTuru].id;
        d.donusTur = turler[donusTuru].id;
        d.donusTarih = d.basTarih.addDays(donusGunu);
        QCOMPARE(d.donusGecerli(), gecerli);
        // With the return unknown there is nothing to compare, so the rows refused above pass as
        // well.
        d.donusBelli = false;
        QVERIFY(d.donusGecerli());
        // An id that is not among the roll calls has no position and gives -1, not the place of
        // some other one.
        d.donusTur = QStringLiteral("silinmis");
        QCOMPARE(d.turSirasi(d.donusTur), -1);
    }

    // The return is moved to the departure day at the first roll call, which cannot lie after the
    // departure. The warning shows at once and saving is refused; choosing a later roll call for
    // the same day is enough to clear it.
    void gecersizDonusKaydedilmez()
    {
        Izinler i;
        IzinFormu *f = i.formAc();
        f->ogrenciSec(QStringLiteral("o-3"), true);
        f->donusGunDugmesi()->click();
        gunSec(QDate(2025, 3, 7));
        QTRY_VERIFY(f->donusUyarisiGorunur());
        f->kaydet();
        QCOMPARE(sonBildirim(f), QStringLiteral("Dönüş, ayrılıştan sonra olmalı."));
        f->donusTurKutusu()->setCurrentIndex(2);
        QVERIFY(!f->donusUyarisiGorunur());
        // Holds for the whole test: the refused save did not reach the service.
        QVERIFY(i.o.istekler("POST", "/v1/pansiyon/izinler").isEmpty());
    }

    // A number matches from its beginning, a name in any part, a room only as a whole, and letter
    // case is ignored. So "12" finds a by number, b by room and c because 120 starts with it,
    // while "ek" does not find the room "Ek Bina". A blank search keeps everyone.
    void formAramasi_data()
    {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QStringList>("idler");
        QTest::newRow("boş") << " " << QStringList{"a", "b", "c"};
        QTest::newRow("numara başı ya da oda") << "12" << QStringList{"a", "b", "c"};
        QTest::newRow("numara başı") << "120" << QStringList{"c"};
        QTest::newRow("ad parçası") << "şahi" << QStringList{"b"};
        QTest::newRow("oda bütün") << "ek bina" << QStringList{"c"};
        QTest::newRow("oda parçası değil") << "ek" << QStringList{};
    }
    // Compares ids in order, so the search must also leave the students in the order of the list.
    void formAramasi()
    {
        QFETCH(QString, arama);
        QFETCH(QStringList, idler);
        const QList<Ogrenci> liste{ogrenci("a", "12", "ALİ", "KAYA", "3"), ogrenci("b", "7", "CAN", "ŞAHİN", "12"),
                                   ogrenci("c", "120", "DENİZ", "ER", "Ek Bina")};
        QStringList bulunan;
        for (const Ogrenci &o : pansiyon_izinleri::formAramasi(liste, arama))
            bulunan.append(o.id);
        QCOMPARE(bulunan, idler);
    }

    void silmeMetniKucukHarf()
    {
        PansiyonIzni izin;
        izin.izinTuru = QStringLiteral("İZİNLİ IŞIK");
        izin.basTarih = QStringLiteral("2025-03-07");
        izin.basTuru = QStringLiteral("Giriş");
        // Only the beginning is compared, up to the bracket that opens the date range.
        QVERIFY(pansiyon_izinleri::silMetni(nullptr, izin).startsWith(QStringLiteral("Öğrencinin izinli işik kaydı silinecek (")));
    }
};

KAVROLA_TEST(TstPansiyonIzinleri)
#include "tst_pansiyon_izinleri.moc"
