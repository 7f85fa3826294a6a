/*
 * Drives the e-MESEM transfer screen from loading its list to closing, with a fake page, browser,
 * clock and server in place of the real ones. The fixture installs its hooks in emesem_tarayici
 * before it opens the screen, since the screen gets its browser and clock through them. A test
 * then moves the browser to an address, starts a transfer and answers its questions. What came of
 * it is read in three places: the screen's durum(), the values the fake page saved, and the
 * requests the server received. Runs and reloads are asynchronous, so checks wait for a state
 * before they compare.
 */
#include "cekirdek/mesem/mesem_modeli.h"
#include "ekranlar/mesem/emesem_aktarim_ekrani.h"
#include "ekranlar/mesem/mesem_ortak.h"
#include "sahte_emesem_sayfasi.h"
#include "test_kaydi.h"
#include "yardimci_mesem.h"

#include <QCheckBox>
#include <QLabel>
#include <QCoro/QCoroTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

using Json = SahteSunucu::Json;

namespace {

// Under the address that initTestCase sets, so the screen takes a browser standing here as past
// the sign-in, unlike one on giris.example.org.
const QString emesemAdresi = QStringLiteral("https://e.example.org/Ogrenci/Devamsizlik.aspx");

// Hands every access the one page of the test, which outlives the screen.
class Yonlendiren : public EmesemSayfasi
{
public:
    explicit Yonlendiren(SahteSayfa *sayfa) : s_(sayfa) {}
    QCoro::Task<EmesemDurum> durum() override { return s_->durum(); }
    QCoro::Task<std::optional<QString>> devamsizlikEkraninaGit() override { return s_->devamsizlikEkraninaGit(); }
    QCoro::Task<> donemSec(QString d) override { return s_->donemSec(std::move(d)); }
    QCoro::Task<> sekmeSec(QString d) override { return s_->sekmeSec(std::move(d)); }
    QCoro::Task<> sinifSec(int sira) override { return s_->sinifSec(sira); }
    QCoro::Task<> ayaGit(QDate t) override { return s_->ayaGit(t); }
    QCoro::Task<> gunSec(QDate t) override { return s_->gunSec(t); }
    QCoro::Task<> gunleriBirak() override { return s_->gunleriBirak(); }
    QCoro::Task<> kaydet() override { return s_->kaydet(); }
    QCoro::Task<std::optional<QString>> degerSec(QString no, int kod) override { return s_->degerSec(std::move(no), kod); }

private:
    // Borrowed from the fixture, never deleted here. Saved values and the call log live in that
    // page, so they survive however many of these objects the screen asks for.
    SahteSayfa *s_;
};

// A browser without a web engine: an empty widget to show, an address signal the test can fire,
// and a count of cookie clearings. The page content comes from the SahteSayfa and does not depend
// on the address.
class SahteTarayici : public EmesemTarayici
{
public:
    // The widget belongs to its Qt parent and is not deleted here; the page and the counter belong
    // to the fixture and must outlive this object.
    SahteTarayici(QWidget *ebeveyn, SahteSayfa *sayfa, int *cerez) : gorunum_(new QWidget(ebeveyn)), sayfa_(sayfa), cerez_(cerez) {}
    QWidget *gorunum() override { return gorunum_; }
    // Nothing is fetched: loading just announces the address, by the same path a test uses to move
    // the browser.
    void yukle(const QUrl &adres) override { git(adres.toString()); }
    std::unique_ptr<EmesemSayfasi> sayfaErisimi() override { return std::make_unique<Yonlendiren>(sayfa_); }
    // A count and not a flag, so that tests can tell one clearing from two.
    void cerezleriTemizle() override { ++*cerez_; }
    void git(const QString &adres) { Q_EMIT adresDegisti(adres); }

private:
    QWidget *gorunum_;
    SahteSayfa *sayfa_;
    int *cerez_;
};

// The screen of 6 May 2024 with the fake browser on the fake page, where
// 10-A's students 301 (all day) and 304 (half a day, medical report) are
// decided.
struct Aktarim
{
    // The page, the counter and the clock are declared before o and so destroyed after it. A
    // screen that goes down together with o can still reach them, for instance to count its cookie
    // clearing.
    SahteSayfa sayfa;
    int cerez = 0;
    // Milliseconds of the fake clock; they advance by the pauses asked for, never by real time.
    qint64 zaman = 0;
    // Set when the screen builds its browser, which then belongs to the screen. It stays null if
    // no browser is built, and must not be used once the screen is gone.
    SahteTarayici *tarayici = nullptr;
    MesemOrtami o;
    // Turns null when the screen is deleted, which kapanirken waits for and the page callbacks
    // check.
    QPointer<EmesemAktarimEkrani> ekran;

    // hazirla changes the server's data or answers before the screen's first load. With ac false
    // the screen is not opened yet, so a test can replace the hooks set below and then call
    // acEkran itself.
    explicit Aktarim(std::function<void(SahteSunucu &)> hazirla = {}, bool ac = true)
        : o([hazirla](SahteSunucu &s) {
              // m-1 is student 301, whose "tam" is written to the page as 1. The decision for m-4,
              // student 304, is not set here and comes with the environment's data.
              s.veri()["mesem"]["kararlar"]["2024-05-06"]["m-1"] = Json{{"karar", "tam"}};
              if (hazirla)
                  hazirla(s);
          })
    {
        // 10-A stands second, so a transfer that simply took the first class would not pass: the
        // saved values are looked up under 10-A.
        sayfa.sinifAdlari = {QStringLiteral("11-A"), QStringLiteral("10-A")};
        // 302 is on the page but has no decision to write, which lets aktarimVeKayit check that
        // such a row is left alone.
        sayfa.satirlar[QStringLiteral("10-A")] = {{QStringLiteral("301")}, {QStringLiteral("302")}, {QStringLiteral("304")}};
        sayfa.acilisAyi = QDate(2024, 5, 1);
        // A version means the browser runtime is installed. The hooks outlast a single test, so
        // setting them here for each fixture also undoes what a row of reddedilir replaced.
        emesem_tarayici::surum() = [] { return std::optional<QString>(QStringLiteral("1")); };
        emesem_tarayici::yapici() = [this](QWidget *ebeveyn) {
            // The raw pointer is taken before ownership moves to the screen, so that the test can
            // still steer the browser.
            auto t = std::make_unique<SahteTarayici>(ebeveyn, &sayfa, &cerez);
            tarayici = t.get();
            return std::unique_ptr<EmesemTarayici>(std::move(t));
        };
        emesem_tarayici::zamanlama().saat = [this] {
            // Every pause lets the event loop run, as a real one does.
            return EmesemSaati{[this](std::chrono::milliseconds ms) {
                                   // The clock jumps by the whole pause at once: at 0, a pause of
                                   // 500 makes the next reading 500, though the real sleep is
                                   // zero. Waits measured by this clock run out without slowing
                                   // the test.
                                   zaman += ms.count();
                                   return QCoro::sleepFor(std::chrono::milliseconds(0));
                               },
                               [this] { return zaman; }};
        };
        // Far longer than a test lasts, so no timed reading of the status comes between its steps;
        // durumSatiri asks for the readings itself.
        emesem_tarayici::zamanlama().durumAraligi = std::chrono::hours(1);
        if (ac)
            acEkran();
    }

    void acEkran()
    {
        // A load error ends the wait as well as a list does, because yuklemeHatasi opens the
        // screen on a failing server.
        ekran = o.ac(new EmesemAktarimEkrani(mesem_modeli::gun(QStringLiteral("2024-05-06"))));
        QTRY_VERIFY(ekran->durum().gunler() || ekran->durum().yuklemeHatasi());
    }

    // Returns a copy as the list stands now. A copy taken before a reload does not follow it, so
    // tests call this again to see new decisions or a new record. An unknown class-day aborts the
    // whole program instead of returning an empty one.
    EmesemSinifGunu sinifGunu(const QString &tarih, const QString &sinif) const
    {
        for (const EmesemSinifGunu &g : ekran->durum().tumu()) {
            if (g.tarih == tarih && g.sinif == sinif)
                return g;
        }
        qFatal("sınıf-gün yok");
    }

    // Runs the transfer of the class-days and answers its confirmation.
    void aktar(const QList<EmesemSinifGunu> &gunler)
    {
        // Comes back after the confirmation is pressed without waiting for the run to end; callers
        // wait for the results or for aktariliyor() to turn false.
        ekran->aktar(gunler);
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 EmesemAktarimDurumu::onayMetni(gunler));
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("ek"))->text().startsWith(
            QStringLiteral("e-MESEM'de zaten yazılı bir değer değiştirilmez")));
        tikla(soru, QStringLiteral("onay"));
    }
};

} // namespace

// Each test builds its own Aktarim, so withdrawn decisions, failing answers and saved values do
// not carry over to the next.
class TstEmesemAktarim : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test calls initTestCase before the first test, so the address is in the environment
        // before any screen is built; yuklemeVeSecim finds it again in webAdresi().
        qputenv("KAVROLA_EMESEM", "https://e.example.org/");
    }

    void yuklemeVeSecim()
    {
        Aktarim a;
        // The first load covers fourteen days ending on the day opened: 23 to 30 April is eight, 1
        // to 6 May is six.
        QCOMPARE(a.o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/mesem/emesem")).first().sorgu,
                 QStringLiteral("baslangic=2024-04-23&bitis=2024-05-06"));
        QVERIFY(a.ekran->webHazir());
        QCOMPARE(a.ekran->webAdresi(), QStringLiteral("https://e.example.org/"));
        const QStringList metinler = a.ekran->solMetinler();
        QVERIFY2(metinler.contains(QStringLiteral("6 Mayıs 2024 Pazartesi")), qPrintable(metinler.join(u'|')));
        QVERIFY(metinler.contains(QStringLiteral("10-A (MESEM Merkezi)")));
        QVERIFY(metinler.contains(QStringLiteral("2 öğrenci yazılacak")));
        // Only fully decided class-days with all attendance taken.
        const EmesemSinifGunu onA = a.sinifGunu(QStringLiteral("2024-05-06"), QStringLiteral("10-A"));
        // The expected value is worked out from the data: with its decisions made, 10-A is ticked
        // beforehand exactly when attendance was taken for all its lessons.
        QCOMPARE(a.ekran->durum().secili(onA.anahtar()), onA.alinan >= onA.ders);
        for (const EmesemSinifGunu &g : a.ekran->durum().tumu()) {
            if (!g.kararsiz().isEmpty() || g.alinan < g.ders)
                QVERIFY(!a.ekran->durum().secili(g.anahtar()));
        }
        // A later reload keeps the user's choice.
        a.ekran->secimiDegistir(onA.anahtar(), true);
        // waitFor runs the event loop until the reload is finished, so the next line sees the new
        // list.
        QCoro::waitFor(a.ekran->yukle());
        QVERIFY(a.ekran->durum().secili(onA.anahtar()));
        QCOMPARE(a.ekran->aktarDugmesi()->text(),
                 QStringLiteral("Seçilenleri e-MESEM'e aktar (%1)").arg(a.ekran->durum().seciliGunler().size()));
        // A range over 31 days keeps its end.
        a.ekran->araligiSec(QDate(2024, 1, 1), QDate(2024, 2, 28));
        // The end stays and the start moves: 29 to 31 January is three days, 1 to 28 February is
        // twenty-eight, together 31.
        QTRY_COMPARE(a.o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/mesem/emesem")).last().sorgu,
                     QStringLiteral("baslangic=2024-01-29&bitis=2024-02-28"));
        QTRY_VERIFY(a.ekran->durum().gunler());
    }

    void aktarimVeKayit()
    {
        Aktarim a;
        a.tarayici->git(emesemAdresi);
        const EmesemSinifGunu onA = a.sinifGunu(QStringLiteral("2024-05-06"), QStringLiteral("10-A"));
        a.aktar({onA});
        // Both waits are needed: a result is listed while the run is still going, as durdurma
        // shows, and the checks below want the finished run.
        QTRY_COMPARE(a.ekran->durum().sonuclar().size(), 1);
        QTRY_VERIFY(!a.ekran->aktariliyor());
        const EmesemSonucu &r = a.ekran->durum().sonuclar().first();
        QVERIFY2(!r.hata, qPrintable(r.hata.value_or(QString())));
        QCOMPARE(r.yazilanlar, (QStringList{QStringLiteral("301"), QStringLiteral("304")}));
        // 1 and 4 are the page's values for the two decisions; -1 means that nothing was saved for
        // the student.
        QCOMPARE(a.sayfa.kayitli(QStringLiteral("10-A"), QStringLiteral("301")), 1);
        QCOMPARE(a.sayfa.kayitli(QStringLiteral("10-A"), QStringLiteral("304")), 4);
        QCOMPARE(a.sayfa.kayitli(QStringLiteral("10-A"), QStringLiteral("302")), -1);
        // The page knows students by school number, the service by id: 301 and 304 on the page are
        // m-1 and m-4 in this record.
        const Json govde = sonGovde(a.o, QStringLiteral("POST"), QStringLiteral("/v1/yonetim/mesem/emesem"));
        QCOMPARE(QString::fromStdString(govde.dump()),
                 QStringLiteral(R"({"tarih":"2024-05-06","birim":"MESEM Merkezi","sinif":"10-A",)"
                                R"("degerler":{"m-1":1,"m-4":4},"yazilan":2,"atlanan":0})"));
        // A class-day written and recorded loses its tick, so the next press does not send it
        // again. In kayitYazilamadi the record fails and the tick stays.
        QVERIFY(!a.ekran->durum().secili(onA.anahtar()));
        QVERIFY(a.ekran->durum().adimlar().size() >= 6);
        QVERIFY(a.ekran->durum().adimlar().first().endsWith(
            QStringLiteral("  e-MESEM menüsünden Sınıf Devamsızlık Girişi açılıyor")));
        // The quiet reload after the run brings the record.
        QTRY_VERIFY(a.ekran->solMetinler().contains(QStringLiteral("2 öğrenci yazıldı")));
        // The record comes from the service with the reload. degisti() is false after it because
        // the decisions still match what was written.
        QTRY_VERIFY(a.sinifGunu(QStringLiteral("2024-05-06"), QStringLiteral("10-A")).aktarim);
        QVERIFY(!a.sinifGunu(QStringLiteral("2024-05-06"), QStringLiteral("10-A")).degisti());
        // Closing clears the browser's cookies.
        delete a.ekran.data();
        QCOMPARE(a.cerez, 1);
    }

    // A colleague withdrew Ahmet's "Tam Gün" (he came) after the list was
    // loaded: before "Aktar" was pressed, or while its question stood. The
    // transfer reads the class-day again, says what it writes now, and
    // writes only Deniz's "Raporlu"; skipped, it writes nothing.
    void meslektasKarariGeriAldi_data()
    {
        // soruDururken says when the decision is withdrawn, secim is the button pressed on the
        // second question, and yazilan holds the school numbers expected on the page. The first
        // row gets no second question, so its secim is not used.
        QTest::addColumn<bool>("soruDururken");
        QTest::addColumn<QString>("secim");
        QTest::addColumn<QStringList>("yazilan");
        QTest::newRow("aktarmadan önce") << false << "" << QStringList{"304"};
        QTest::newRow("soru dururken, aktar") << true << "onay" << QStringList{"304"};
        QTest::newRow("soru dururken, atla") << true << "vazgec" << QStringList{};
    }
    void meslektasKarariGeriAldi()
    {
        QFETCH(bool, soruDururken);
        QFETCH(QString, secim);
        QFETCH(QStringList, yazilan);
        Aktarim a;
        a.tarayici->git(emesemAdresi);
        const EmesemSinifGunu onA = a.sinifGunu(QStringLiteral("2024-05-06"), QStringLiteral("10-A"));
        QCOMPARE(onA.kodlar().size(), 2);
        // Changes the server alone. The screen is not told and can find out only by reading the
        // class-day again.
        const auto geriAl = [&a] { a.o.sunucu.veri()["mesem"]["kararlar"]["2024-05-06"].erase("m-1"); };
        if (!soruDururken)
            geriAl();
        a.ekran->aktar({onA});
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        // The text is spelled out here, while Aktarim::aktar compares it with onayMetni. The
        // number is 1 if the withdrawal came first, since the list is read again before asking,
        // and 2 if it is still to come.
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("1 sınıf-gün, toplam %1 öğrencinin devamsızlığı sağdaki e-MESEM oturumunda \"Sınıf "
                                "Devamsızlık Girişi\" ekranına yazılıp kaydedilecek.\n10-A, 6 Mayıs 2024 Pazartesi")
                     .arg(soruDururken ? 2 : 1));
        // The list shows what the service holds now.
        QCOMPARE(a.sinifGunu(QStringLiteral("2024-05-06"), QStringLiteral("10-A")).kodlar().size(), soruDururken ? 2 : 1);
        // Between the question's text and its answer, so what the user confirms is already out of
        // date.
        if (soruDururken)
            geriAl();
        tikla(soru, QStringLiteral("onay"));
        if (soruDururken) {
            QDialog *degisti = nullptr;
            // Both questions share the object name ortak_soru; the title tells the second from the
            // first.
            QTRY_VERIFY((degisti = acikPencere(QStringLiteral("ortak_soru")))
                        && degisti->windowTitle() == QStringLiteral("Kararlar değişti"));
            QCOMPARE(degisti->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                     QStringLiteral("10-A, 6 Mayıs 2024 Pazartesi: aktarım onaylandıktan sonra kararlar değişti. Şimdi "
                                    "yazılacak:\nNo 304 DENİZ ÖZ: Raporlu\n\nBu sınıf-gün aktarılsın mı?"));
            tikla(degisti, secim);
        }
        // A skipped class-day leaves no result, so there the end of the run is the one thing to
        // wait for.
        if (!yazilan.isEmpty())
            QTRY_COMPARE(a.ekran->durum().sonuclar().size(), 1);
        QTRY_VERIFY(!a.ekran->aktariliyor());
        QCOMPARE(a.sayfa.kayitli(QStringLiteral("10-A"), QStringLiteral("301")), -1);
        QCOMPARE(a.sayfa.kayitli(QStringLiteral("10-A"), QStringLiteral("304")), yazilan.isEmpty() ? -1 : 4);
        if (yazilan.isEmpty()) {
            QVERIFY(a.ekran->durum().sonuclar().isEmpty());
            QVERIFY(a.o.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/mesem/emesem")).isEmpty());
            return;
        }
        QCOMPARE(a.ekran->durum().sonuclar().size(), 1);
        QCOMPARE(a.ekran->durum().sonuclar().first().yazilanlar, yazilan);
        // m-1 must be missing from the record too, not just from the page.
        QCOMPARE(QString::fromStdString(
                     sonGovde(a.o, QStringLiteral("POST"), QStringLiteral("/v1/yonetim/mesem/emesem"))["degerler"].dump()),
                 QStringLiteral(R"({"m-4":4})"));
        QTRY_VERIFY(a.ekran->solMetinler().contains(QStringLiteral("1 öğrenci yazıldı")));
    }

    // The list stays where it is read through a run, the reload after it
    // and a card unfolded: the results come at its foot.
    void listeYeriniKorur()
    {
        Aktarim a;
        a.tarayici->git(emesemAdresi);
        // A fixed size makes the list overflow by a known window; the wait below holds until the
        // layout has given it room to scroll.
        a.ekran->window()->resize(1360, 860);
        auto *liste = a.ekran->findChild<MesemListesi *>();
        QScrollBar *k = liste->verticalScrollBar();
        QTRY_VERIFY(k->maximum() > 100);
        // The very end is the strictest place: results added at the foot make the list longer, and
        // a list that followed its end would move.
        k->setValue(k->maximum());
        const int yer = k->value();
        const EmesemSinifGunu onA = a.sinifGunu(QStringLiteral("2024-05-06"), QStringLiteral("10-A"));
        a.aktar({onA});
        QTRY_VERIFY(!a.ekran->aktariliyor());
        QTRY_VERIFY(a.sinifGunu(QStringLiteral("2024-05-06"), QStringLiteral("10-A")).aktarim);
        // Time for late layout changes to move the list, if any would.
        QTest::qWait(50);
        QCOMPARE(k->value(), yer);
        // A card unfolded keeps the place too.
        auto *kart = a.ekran->findChildren<TiklanirKart *>(QStringLiteral("sinif_karti")).last();
        Q_EMIT kart->tiklandi();
        QTest::qWait(50);
        QCOMPARE(k->value(), yer);
    }

    // The page takes the values but the service refuses the record. That is no hata of the
    // class-day, just a bildirim beside its result, and the tick stays so that it can be
    // transferred again.
    void kayitYazilamadi()
    {
        Aktarim a([](SahteSunucu &s) {
            hataVer(s, QStringLiteral("POST /v1/yonetim/mesem/emesem"), QStringLiteral("Sunucu bakımda."), 500);
        });
        a.tarayici->git(emesemAdresi);
        const EmesemSinifGunu onA = a.sinifGunu(QStringLiteral("2024-05-06"), QStringLiteral("10-A"));
        // Ticked by hand, since the tick given at loading depends on the attendance; otherwise the
        // check after the run could fail for another reason.
        a.ekran->secimiDegistir(onA.anahtar(), true);
        a.aktar({onA});
        QTRY_COMPARE(a.ekran->durum().sonuclar().size(), 1);
        QTRY_VERIFY(!a.ekran->aktariliyor());
        const EmesemSonucu &r = a.ekran->durum().sonuclar().first();
        QVERIFY(!r.hata);
        QCOMPARE(r.bildirim, QStringLiteral("e-MESEM'e yazıldı ama Kavrola'e kaydedilemedi: Sunucu bakımda."));
        QVERIFY(a.ekran->durum().secili(onA.anahtar()));
        QVERIFY(a.ekran->solMetinler().contains(r.bildirim));
    }

    // A failed class-day that is not the last asks whether to go on;
    // "Durdur" ends the run.
    void durdu()
    {
        Aktarim a;
        // With the page's save button off, the class-day fails at saving, before anything goes to
        // the service.
        a.sayfa.kaydetEtkin = false;
        a.tarayici->git(emesemAdresi);
        const EmesemSinifGunu onA = a.sinifGunu(QStringLiteral("2024-05-06"), QStringLiteral("10-A"));
        // The same class-day twice is enough: the first failure is then not the last, which is
        // what brings the question.
        a.aktar({onA, onA});
        QDialog *soru = nullptr;
        QTRY_VERIFY((soru = acikPencere(QStringLiteral("ortak_soru"))) && soru->windowTitle() == QStringLiteral("Aktarım durdu"));
        tikla(soru, QStringLiteral("vazgec"));
        QTRY_VERIFY(!a.ekran->aktariliyor());
        QCOMPARE(a.ekran->durum().sonuclar().size(), 1);
        QCOMPARE(EmesemAktarimDurumu::sonucSatirlari(a.ekran->durum().sonuclar().first()).first(),
                 QStringLiteral("Durdu: e-MESEM'de Kaydet düğmesi kapalı; e-MESEM ekranını yenileyip yeniden deneyin."));
        QVERIFY(a.o.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/mesem/emesem")).isEmpty());
    }

    // A stop asked during the first of three class-days: its result says
    // so, the question still comes, and no further class-day is tried. The
    // browser takes no pointer input meanwhile.
    void durdurma()
    {
        Aktarim a;
        a.tarayici->git(emesemAdresi);
        bool engelli = false;
        // The page can be read outside a run too, hence the guard. The pointer block is noted
        // before the stop is asked, while the run is surely under way.
        a.sayfa.okununca = [&a, &engelli] {
            if (!a.ekran || !a.ekran->aktariliyor())
                return;
            engelli = a.ekran->imlecEngelli();
            a.ekran->durdur();
        };
        const EmesemSinifGunu onA = a.sinifGunu(QStringLiteral("2024-05-06"), QStringLiteral("10-A"));
        a.aktar({onA, onA, onA});
        QTRY_COMPARE(a.ekran->durum().sonuclar().size(), 1);
        QVERIFY(engelli);
        // The question is still open, so the run has not ended and the button shows a stop in
        // progress.
        QCOMPARE(a.ekran->durdurDugmesi()->text(), QStringLiteral("Duruyor…"));
        QVERIFY(!a.ekran->durdurDugmesi()->isEnabled());
        QDialog *soru = nullptr;
        QTRY_VERIFY((soru = acikPencere(QStringLiteral("ortak_soru"))) && soru->windowTitle() == QStringLiteral("Aktarım durdu"));
        // The answer that would go on after an ordinary failure; after a stop it must not start
        // the second class-day.
        tikla(soru, QStringLiteral("onay"));
        QTRY_VERIFY(!a.ekran->aktariliyor());
        QVERIFY(!a.ekran->imlecEngelli());
        QCOMPARE(a.ekran->durum().sonuclar().size(), 1);
        QCOMPARE(a.ekran->durum().sonuclar().first().hata, std::optional<QString>(QStringLiteral("Durduruldu.")));
        // One trip to the attendance menu means that one class-day was begun out of three.
        QCOMPARE(a.sayfa.cagrilar.count(QStringLiteral("menu")), 1);
    }

    // Closing the screen during a run ends it: nothing is stored for the
    // class-day under way, no further one is tried, the cookies are cleared.
    void kapanirken()
    {
        Aktarim a;
        a.tarayici->git(emesemAdresi);
        a.sayfa.okununca = [&a] {
            // deleteLater and not delete: this is called from inside a page call the screen's own
            // run is waiting on, and the screen must not vanish under it.
            if (a.ekran && a.ekran->aktariliyor())
                a.ekran->deleteLater();
        };
        const EmesemSinifGunu onA = a.sinifGunu(QStringLiteral("2024-05-06"), QStringLiteral("10-A"));
        a.aktar({onA, onA});
        QTRY_VERIFY(!a.ekran);
        // Leaves whatever remains of the run time to do something wrong before the checks that
        // nothing happened.
        QTest::qWait(50);
        QCOMPARE(a.cerez, 1);
        QCOMPARE(a.sayfa.cagrilar.count(QStringLiteral("menu")), 1);
        QCOMPARE(a.sayfa.kaydetme, 0);
        QVERIFY(a.o.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/mesem/emesem")).isEmpty());
    }

    void reddedilir_data()
    {
        // durum picks the obstacle. The first two rows leave no browser at all; in the third the
        // browser works, so hata is empty and just the transfer is refused.
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("hata"); // the text in place of the browser
        QTest::addColumn<QString>("bildirim");
        QTest::newRow("çalışma ortamı yok")
            << QStringLiteral("yok")
            << QStringLiteral("Bu bilgisayarda Microsoft Edge WebView2 yok. Microsoft'un sitesinden \"WebView2 Runtime\" "
                              "kurulduktan sonra e-MESEM penceresi açılır.")
            << QStringLiteral("e-MESEM penceresi hazır değil.");
        QTest::newRow("açılamadı") << QStringLiteral("hata")
                                   << QStringLiteral("e-MESEM penceresi açılamadı: grafik sürücüsü yok")
                                   << QStringLiteral("e-MESEM penceresi hazır değil.");
        QTest::newRow("giriş sayfasında") << QStringLiteral("giris") << QString()
                                          << QStringLiteral("Önce sağdaki pencerede e-MESEM'e giriş yapın; giriş bitince "
                                                            "Aktar'a basın.");
    }
    void reddedilir()
    {
        QFETCH(QString, durum);
        QFETCH(QString, hata);
        QFETCH(QString, bildirim);
        // Not opened yet, because the runtime check and the browser builder must be replaced
        // before the screen uses them.
        Aktarim a({}, false);
        if (durum == QLatin1String("yok"))
            emesem_tarayici::surum() = [] { return std::optional<QString>(); };
        if (durum == QLatin1String("hata"))
            emesem_tarayici::yapici() = [](QWidget *) -> std::unique_ptr<EmesemTarayici> {
                // The message of the exception reappears at the end of the text shown in place of
                // the browser.
                throw std::runtime_error("grafik sürücüsü yok");
            };
        a.acEkran();
        if (durum == QLatin1String("giris"))
            a.tarayici->git(QStringLiteral("https://giris.example.org/?r=https://e.example.org/"));
        QCOMPARE(a.ekran->webHatasi().value_or(QString()), hata);
        QCOMPARE(a.ekran->webHazir(), hata.isEmpty());
        // All class-days are offered, so a refusal cannot come from an empty choice; it must come
        // before the confirmation question.
        a.ekran->aktar(a.ekran->durum().tumu());
        QCOMPARE(sonBildirim(a.o.pencere.get()), bildirim);
        QVERIFY(!acikPencere(QStringLiteral("ortak_soru")));
        delete a.ekran.data();
        // Without a browser there are no cookies to clear, so the count stays 0.
        QCOMPARE(a.cerez, hata.isEmpty() ? 1 : 0);
    }

    // Takes the status line through its states in order: sign-in page, e-MESEM without the
    // attendance screen, attendance screen, page not answering. Each step builds on the one
    // before.
    void durumSatiri()
    {
        Aktarim a;
        a.tarayici->git(QStringLiteral("https://giris.example.org/"));
        QCoro::waitFor(a.ekran->durumuOku());
        QCOMPARE(a.ekran->durumMetni(), EmesemAktarimDurumu::girisBekleniyor());
        a.tarayici->git(emesemAdresi);
        QCoro::waitFor(a.ekran->durumuOku());
        QCOMPARE(a.ekran->durumMetni(),
                 QStringLiteral("Programın gördüğü: devamsızlık ekranı açık değil (giriş yapıp \"Devamsızlık ekranı\"na basın)"));
        // Goes through the page's menu; after it the page counts as being on the attendance
        // screen, with no class chosen and so no students.
        QCoro::waitFor(a.ekran->devamsizligaGit());
        QCoro::waitFor(a.ekran->durumuOku());
        QCOMPARE(a.ekran->durumMetni(), QStringLiteral("Programın gördüğü: sınıf seçilmedi · 0 öğrenci · Kaydet açık"));
        a.sayfa.cevapsiz = true;
        QCoro::waitFor(a.ekran->durumuOku());
        QCOMPARE(a.ekran->durumMetni(),
                 QStringLiteral("Programın gördüğü: e-MESEM sayfası cevap vermiyor (bu ekrandan çıkıp yeniden girin)"));
        // A text returned by the menu step is the reason it failed. The user sees the screen's own
        // instructions instead of this text.
        a.sayfa.menuCevabi = QStringLiteral("sol menü yok");
        QCoro::waitFor(a.ekran->devamsizligaGit());
        QCOMPARE(sonBildirim(a.o.pencere.get()),
                 QStringLiteral("Önce e-MESEM'e giriş yapın; sonra soldaki menüden Öğrenci İşlemleri › Sınıf Devamsızlık "
                                "Girişi'ni açın."));
    }

    void yuklemeHatasi()
    {
        Aktarim a([](SahteSunucu &s) {
            hataVer(s, QStringLiteral("GET /v1/yonetim/mesem/emesem"), QStringLiteral("Sunucu bakımda."));
        });
        QCOMPARE(a.ekran->durum().yuklemeHatasi(), std::optional<QString>(QStringLiteral("Sunucu bakımda.")));
        QVERIFY(a.ekran->solMetinler().contains(QStringLiteral("Sunucu bakımda.")));
        // Called with no message, this lifts the failure set before, so the load that follows
        // succeeds and clears the error.
        hataVer(a.o.sunucu, QStringLiteral("GET /v1/yonetim/mesem/emesem"), QString());
        QCoro::waitFor(a.ekran->yukle());
        QVERIFY(a.ekran->durum().gunler() && !a.ekran->durum().yuklemeHatasi());
        // A quiet reload that fails keeps the list.
        hataVer(a.o.sunucu, QStringLiteral("GET /v1/yonetim/mesem/emesem"), QStringLiteral("Sunucu bakımda."));
        // true makes the reload quiet: its failure neither drops the list nor shows an error,
        // unlike the loud load at the end of this test.
        QCoro::waitFor(a.ekran->yukle(true));
        QVERIFY(a.ekran->durum().gunler() && !a.ekran->durum().yuklemeHatasi());
        // An answer that cannot be read is an error too.
        a.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/mesem/emesem"),
                          [](const SahteSunucu::Istek &, SahteSunucu &) {
                              // Well-formed JSON, but "tarih" is a number where the list needs a
                              // date text, so it is reading the answer that fails, not the
                              // request.
                              return SahteSunucu::Yanit::json(Json{{"gunler", Json{{{"tarih", 5}}}}});
                          });
        QCoro::waitFor(a.ekran->yukle());
        // The general text, not "Sunucu bakımda.", shows that the unreadable answer was the one
        // used, ahead of the failure set earlier.
        QCOMPARE(a.ekran->durum().yuklemeHatasi(), std::optional<QString>(QStringLiteral("Beklenmeyen bir hata oluştu.")));
    }
};

KAVROLA_TEST(TstEmesemAktarim)
#include "tst_emesem_aktarim.moc"
