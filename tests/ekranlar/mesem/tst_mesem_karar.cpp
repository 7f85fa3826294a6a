/*
 * Drives the MESEM decision summary tab and the class decision screen against a fake server, and
 * checks what they show and what they send. One fixture opens each screen and waits for its first
 * load; the tests then tap, type or call the screen's coroutines, and read back its texts, its
 * state and the PUT bodies the server recorded. A colleague's work is played by editing the
 * server's data directly, without a request. Server handlers, stored preference and held replies
 * have to be set before the step that triggers the request, since the screens start loading as
 * soon as they open.
 */
#include "bilesenler/cipler.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/mesem/emesem_aktarim_ekrani.h"
#include "ekranlar/mesem/mesem_ekrani.h"
#include "ekranlar/mesem/mesem_karar_ekrani.h"
#include "ekranlar/mesem/mesem_karar_tablosu.h"
#include "ekranlar/mesem/mesem_yoklama_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_mesem.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using Json = SahteSunucu::Json;

namespace {

// Opens the summary tab and returns once it holds summaries or an error. The prepare function is
// passed on while the environment is being built, before the tab exists, so it can shape the
// answer to the very first request. The wait gives up after 5 seconds and its result is dropped: a
// load that never ends shows as a failed check in the test itself.
struct Ozet
{
    MesemOrtami o;
    MesemKararSekmesi *sekme;

    explicit Ozet(std::function<void(SahteSunucu &)> hazirla = {})
        : o(std::move(hazirla))
    {
        sekme = o.ac(new MesemKararSekmesi);
        (void)QTest::qWaitFor([this] { return sekme->ozetler() || sekme->hata(); }, 5000);
    }

    // Changes the day and waits by the same condition as the constructor. This counts on gunDegis
    // leaving neither summaries nor an error of the former day in place while the new one loads;
    // otherwise the wait would end at once and the test would read the old day.
    void gunSec(const char *g)
    {
        sekme->gunDegis(gun(g));
        (void)QTest::qWaitFor([this] { return sekme->ozetler() || sekme->hata(); }, 5000);
    }

    // The texts of the scope buttons in the order the tab gives them. The tests compare the whole
    // list, so a changed order fails as well as a changed count.
    QStringList dugmeler() const
    {
        QStringList l;
        for (QPushButton *b : sekme->kapsamDugmeleri())
            l.append(b->text());
        return l;
    }
};

// Opens the decision screen, either for a scope such as "hepsi" or for one class; the tests give
// one and leave the other empty. The default mode is "kapali", under which no suggestion question
// opens over the table, so tests that don't concern suggestions can tap right away.
struct Karar
{
    MesemOrtami o;
    MesemSinifKarariEkrani *ekran = nullptr;

    Karar(std::optional<QString> kapsam, std::optional<MesemSinif> sinif, const QString &tercih = QStringLiteral("kapali"),
          std::function<void(SahteSunucu &)> hazirla = {}, const QString &tarih = QStringLiteral("2024-05-06"))
        : o(std::move(hazirla))
    {
        // The mode is stored before the screen is created, because the screen acts on it once the
        // day has loaded: "sor" opens the question and "uygula" writes without asking.
        tercih::metinYaz(tercih::mesemOneriTercihi, tercih);
        // At this width the tables show as tables and not as cards, which kararVeNeden checks and
        // dardaKartlar changes by resizing.
        o.pencere->resize(1200, 860);
        o.yiginKur(new QWidget);
        ekran = new MesemSinifKarariEkrani(tarih, kapsam, sinif);
        o.yigin->sayfaAc(ekran);
        (void)QTest::qWaitFor([this] { return ekran->durum().topluGun() || ekran->durum().hata(); }, 5000);
        // Keeps the event loop running a little after the data came, so that queued work such as
        // layout gets its turn before a test asks for the place of a button.
        QTest::qWait(20);
    }

    MesemKararTablosu *tablo(const MesemSinif &s = onA) const { return ekran->tablo(s); }

    // Taps a student's code button (0 SY, 1 ÖY, 2 T) in the table, as a
    // hand does: aimed, and no second press of a double click.
    void dokun(const QString &id, int kod, const MesemSinif &s = onA)
    {
        (void)QTest::qWaitFor([&] { return tablo(s) && tablo(s)->isVisible() && tablo(s)->width() > 0; }, 5000);
        // Looked up after the wait, since until then there may be no table for the class. The
        // student needs a row in it: satir gives -1 for one the table doesn't show, and that is
        // not checked here.
        MesemKararTablosu *t = tablo(s);
        elleTikla(t, t->kodDugmesi(t->satir(id), kod).center());
    }

    // The bodies of the decision writes so far, oldest first, so front() is the first write and
    // back() the latest. A write the server answered with an error is in the list too:
    // ikinciPartiBasarisiz counts two bodies although only the first was accepted.
    QList<Json> kararGovdeleri() const
    {
        QList<Json> l;
        for (const SahteSunucu::Kayit &k : o.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/karar")))
            l.append(o.govde(k));
        return l;
    }
};

// One class-day of `n` students each absent at the class's only hour, all
// with a record: n suggestions of "tam".
Json buyukGun(int n)
{
    // Hour 1 is the only lesson and it carries an attendance record, so a student absent at that
    // hour was absent in every lesson taken that day. That is what makes the suggestion a full day
    // rather than half of one.
    Json g = Json::parse(R"({"tarih": "2024-05-06", "bugun": "2024-05-06", "gun": 1, "ogle_arasi": 4,
        "birim": "MESEM Merkezi", "sinif": "10-A",
        "dersler": [{"saat": 1, "yoklama": {"id": "y", "zaman": "2024-05-06T08:00:00Z"}}]})");
    Json ogrenciler = Json::array();
    Json yok = Json::array();
    for (int i = 0; i < n; ++i) {
        // Ids and numbers run side by side and never repeat within a day: for n = 1234 they go
        // from x0 with number 1000 to x1233 with number 2233.
        const std::string id = "x" + std::to_string(i);
        ogrenciler.push_back({{"id", id}, {"numara", std::to_string(1000 + i)}, {"ad", "Öğrenci"},
                              {"birim", "MESEM Merkezi"}, {"sinif", "10-A"}});
        yok.push_back(id);
    }
    g["ogrenciler"] = ogrenciler;
    // Absences are keyed by the hour written as a string, "1" and not 1, with the list of student
    // ids as the value.
    g["yoklar"] = {{"1", yok}};
    return g;
}

// The day and a server that takes every decision of it.
void buyukGunVer(SahteSunucu &s, int n)
{
    // Built once and copied into the handler, which is called long after this function has
    // returned. Every GET therefore gets the same day without decisions, whatever was written in
    // between, so decisions counted on the screen don't come from this answer.
    const Json cevap = buyukGun(n);
    s.oncele("GET", "/v1/yonetim/mesem/karar",
             [cevap](const SahteSunucu::Istek &, SahteSunucu &) { return SahteSunucu::Yanit::json(cevap); });
    s.oncele("PUT", "/v1/yonetim/mesem/karar", [](const SahteSunucu::Istek &, SahteSunucu &) {
        return SahteSunucu::Yanit::json({{"tamam", true}});
    });
}

} // namespace

// Each test builds its own fixture on the stack and the class has no fields, so no screen or
// server passes from one test to the next. The stored mode lives outside the fixture, which is why
// Karar writes it anew each time. A slot ending in _data feeds its rows to the slot of the same
// name, which runs once a row.
class TstMesemKarar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The counts on the buttons add up: one class in grade 10, one in grade 11 and two in grade 12
    // make the 4 of the first button.
    void ozetTabi()
    {
        Ozet e;
        QCOMPARE(e.dugmeler(), (QStringList{"Bütün sınıflar (4)", "10. sınıflar (1)", "11. sınıflar (1)", "12. sınıflar (2)"}));
        const QStringList m = e.sekme->metinler();
        QVERIFY(m.contains(QStringLiteral("10-A (MESEM Merkezi)")));
        QVERIFY(m.contains(QStringLiteral("Yoklama 2/3 ders")));
        QVERIFY(m.contains(QStringLiteral("2 öğrenci yok yazıldı")));
        QVERIFY(m.contains(QStringLiteral("1 karar")));
        QVERIFY(m.contains(QStringLiteral("Yoklama 0/1 ders")));
        QVERIFY(m.contains(QStringLiteral("SINIFLAR")));
        auto *cip = e.sekme->kart(onA)->findChild<SoftChip *>();
        QCOMPARE(cip->renk(), QColor::fromRgba(0xFFC9851A));
        // The first request of the tab carries the date alone, with no scope or class; the
        // decision screen uses the same path and adds those, as kapsamlar shows.
        QCOMPARE(e.o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/mesem/karar")).front().sorgu,
                 QStringLiteral("tarih=2024-05-06"));
    }

    void ozetGunleri_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<bool>("programsiz");
        QTest::addColumn<QStringList>("metinler");
        QTest::addColumn<QStringList>("dugmeler");
        // A holiday or a Saturday outside the school's MESEM days puts a notice on top but still
        // lists the classes that have lessons. With one class there is no button per grade, just
        // the one for all. Without any lesson in the programme the notice stands alone and no
        // button is left.
        QTest::newRow("tatil") << "2024-05-01" << false
                               << QStringList{"Tatil: Emek ve Dayanışma Günü.", "SINIFLAR", "12-A (MESEM Merkezi)",
                                              "Yoklama 0/1 ders"}
                               << QStringList{"Bütün sınıflar (1)"};
        QTest::newRow("cumartesi") << "2024-05-04" << false
                                   << QStringList{"Cumartesi okulun MESEM günlerinden değil.", "SINIFLAR",
                                                  "11-A (MESEM Merkezi)", "Yoklama 0/1 ders"}
                                   << QStringList{"Bütün sınıflar (1)"};
        QTest::newRow("dersi yok") << "2024-05-06" << true << QStringList{"Bu gün için programda MESEM dersi yok."}
                                   << QStringList{};
    }
    void ozetGunleri()
    {
        QFETCH(QString, tarih);
        QFETCH(bool, programsiz);
        // The programme is emptied while the server is being prepared, before the tab asks for the
        // first time. The flag is captured by value, so the function doesn't depend on the fetched
        // variable.
        Ozet e([programsiz](SahteSunucu &s) {
            if (programsiz)
                s.veri()["mesem"]["program"] = Json::array();
        });
        // The temporary byte array behind constData() lives until the whole statement ends, so the
        // pointer holds good during the wait inside gunSec. In the last row the day picked is the
        // one the tab opened on.
        e.gunSec(tarih.toLatin1().constData());
        QTEST(e.sekme->metinler(), "metinler");
        QTEST(e.dugmeler(), "dugmeler");
    }

    // Follows the number of day loads through opening and closing pages: a refused day adds none,
    // coming back from a class adds one, coming back from the transfer page adds none.
    void ozetAcilipKapaninca()
    {
        Ozet e;
        // Counts every GET on the decision path, whether the tab or the decision screen sent it,
        // because both use the same one. Each comparison therefore starts from a count taken after
        // the load before it has finished.
        const auto sayi = [&] { return e.o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/mesem/karar")).size(); };
        // No day after today.
        const qsizetype once = sayi();
        e.sekme->gunDegis(gun("2024-05-07"));
        QTest::qWait(50);
        QCOMPARE(sayi(), once);
        // A class's card opens its decision screen; back reloads the summary.
        tercih::metinYaz(tercih::mesemOneriTercihi, QStringLiteral("kapali"));
        // Sends the card's signal directly instead of a mouse press. The cast is not checked at
        // run time, so the class cards have to stay TiklanirKart or a type derived from it.
        static_cast<TiklanirKart *>(e.sekme->kart(onA))->tiklandi();
        auto *s = e.o.sayfayiBekle<MesemSinifKarariEkrani>();
        QVERIFY(s);
        QCOMPARE(s->durum().sinif(), std::optional<MesemSinif>(onA));
        QTRY_VERIFY(s->durum().topluGun());
        // Taken once the decision screen has its day, so its own request is already in the number.
        // Closing the screen then has to add exactly one, the summary's reload.
        const qsizetype acikken = sayi();
        s->kapat();
        QTRY_COMPARE(sayi(), acikken + 1);
        QTRY_VERIFY(e.sekme->ozetler());
        // The transfer page opens with the day and reloads nothing.
        emesem_tarayici::surum() = [] { return std::optional<QString>(); };
        // The function behind surum() was replaced just before the click, so the transfer page
        // gets no version if it asks for one, and the result doesn't hang on what is installed on
        // the machine.
        e.sekme->aktarDugmesi()->click();
        auto *a = e.o.sayfayiBekle<EmesemAktarimEkrani>();
        QVERIFY(a);
        QCOMPARE(a->gun(), gun("2024-05-06"));
        QCOMPARE(a->findChild<UstBaslik *>()->findChild<QLabel *>(QStringLiteral("baslik"))->text(),
                 QStringLiteral("e-MESEM'e aktar"));
        mesem_ortak::sayfayiKapat(a);
        // That something does not happen can only be checked after giving it time: without this
        // wait a late reload would slip past the count below.
        QTest::qWait(100);
        QCOMPARE(sayi(), acikken + 1);
    }

    void ozetHatasi()
    {
        Ozet e;
        hataVer(e.o.sunucu, QStringLiteral("GET /v1/yonetim/mesem/karar"), QStringLiteral("Sunucu bakımda."));
        // The argument true makes the load a quiet one: when it fails, the summary on the screen
        // stays and no error is shown. The plain load two lines on meets the same failure and does
        // show it.
        QCoro::waitFor(e.sekme->yukle(true));
        QVERIFY(!e.sekme->hata());
        QCoro::waitFor(e.sekme->yukle());
        QCOMPARE(e.sekme->metinler(), QStringList{"Sunucu bakımda."});
        hataVer(e.o.sunucu, QStringLiteral("GET /v1/yonetim/mesem/karar"), QString());
        // A quiet load doesn't take away an error that is already shown either. In this test it
        // goes when the user presses "tekrar", after which the summaries are back.
        QCoro::waitFor(e.sekme->yukle(true));
        QCOMPARE(e.sekme->metinler(), QStringList{"Sunucu bakımda."});
        tikla(e.sekme, QStringLiteral("tekrar"));
        QTRY_VERIFY(!e.sekme->hata());
        QTRY_VERIFY(e.sekme->metinler().contains(QStringLiteral("1 karar")));
    }

    // Compares the two ways in. The whole scope starts with the filter for classes with absences
    // on; a single class starts with it off, so that its students show even on a day without
    // lessons.
    void kapsamlar()
    {
        Karar hepsi(QStringLiteral("hepsi"), std::nullopt);
        QVERIFY(hepsi.ekran->durum().yalnizYok());
        QVERIFY(hepsi.ekran->suzgec()->secili());
        QCOMPARE(hepsi.o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/mesem/karar")).front().sorgu,
                 QStringLiteral("tarih=2024-05-06&kapsam=hepsi"));
        const QStringList m = hepsi.ekran->metinler();
        // Three classes are left out and two tables are shown, five classes in all. With the
        // filter off there are four tables and not five, because 9-C has no students and so gets
        // no table.
        QCOMPARE(m.last(), QStringLiteral("\"Yok\" yazılan öğrencisi olmayan sınıflar: 12-A (MESEM Merkezi), 12-A, 9-C "
                                          "(MESEM Merkezi)."));
        QVERIFY(m.contains(QStringLiteral("1. Elektrik Devreleri · Elektrik")));
        QCOMPARE(hepsi.ekran->tablolar().size(), 2);
        QCOMPARE(hepsi.ekran->kararSayilari(), QStringLiteral("SY: 1   ·   ÖY: 0   ·   T: 0"));
        QCOMPARE(hepsi.ekran->sayimMetni(), QStringLiteral("12 öğrenci; derslerde \"yok\" yazılan 3. Kararı olmayan öğrenci o "
                                                           "gün okula gelmiş sayılır. 2 öğrenci için öneri, düğmesinde işaretli."));
        // The filter off: every class with students, and no line of the left out.
        hepsi.ekran->suzgec()->click();
        QVERIFY(!hepsi.ekran->durum().yalnizYok());
        QCOMPARE(hepsi.ekran->tablolar().size(), 4);
        QVERIFY(!hepsi.ekran->metinler().last().startsWith(QStringLiteral("\"Yok\"")));

        Karar tek(std::nullopt, MesemSinif{QStringLiteral("MESEM Merkezi"), QStringLiteral("9-C"), {}});
        QVERIFY(!tek.ekran->durum().yalnizYok());
        // The space in the unit's name goes out as %20. The class has no branch here, and the
        // request then leaves the branch out instead of sending it empty.
        QCOMPARE(tek.o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/mesem/karar")).front().sorgu,
                 QStringLiteral("tarih=2024-05-06&birim=MESEM%20Merkezi&sinif=9-C"));
        QCOMPARE(tek.ekran->metinler(), (QStringList{"9-C (MESEM Merkezi)", "Bu gün sınıfın MESEM dersi yok; karar yine "
                                                                             "verilebilir.",
                                                     "Bu sınıfta öğrenci yok."}));
    }

    void tatilGunu()
    {
        // The mode is passed only to reach the date, the last parameter. 1 May is the same holiday
        // the summary tab shows in ozetGunleri.
        Karar k(std::nullopt, onA, QStringLiteral("kapali"), {}, QStringLiteral("2024-05-01"));
        auto *tatil = k.ekran->findChild<QLabel *>(QStringLiteral("tatil"));
        QVERIFY(tatil);
        QCOMPARE(tatil->text(), QStringLiteral("Tatil: Emek ve Dayanışma Günü"));
        QCOMPARE(k.ekran->findChild<QLabel *>(QStringLiteral("ozet_basligi"))->text(),
                 QStringLiteral("10-A (MESEM Merkezi) · 1 Mayıs 2024, Çarşamba"));
        // Decisions can still be given.
        QVERIFY(k.tablo());
        k.dokun(QStringLiteral("m-2"), 1);
        QTRY_COMPARE(k.kararGovdeleri().size(), 1);
    }

    // Takes one student through the life of a decision: given, explained with a reason, cleared,
    // given again and loaded afresh. Bodies are compared as text, so the order of their keys and
    // the absence of "nedenler" are checked along with the values.
    void kararVeNeden()
    {
        Karar k(std::nullopt, onA);
        QVERIFY(k.tablo()->tabloMu());
        k.dokun(QStringLiteral("m-2"), 2);
        // The student counts as waiting from the tap until the answer has been dealt with, and
        // this has to be seen before the loop below lets the answer in. The same mark is what
        // turns away a second press in kararDugmeleriElle.
        QVERIFY(k.ekran->durum().bekliyor(QStringLiteral("m-2")));
        QTRY_VERIFY(!k.ekran->durum().bekliyor(QStringLiteral("m-2")));
        QCOMPARE(k.kararGovdeleri().back().dump(), std::string(R"({"tarih":"2024-05-06","kararlar":{"m-2":"tam"}})"));
        // The one SY is m-4, who has "sabah" in the server's data from the start; the T is the tap
        // just made.
        QCOMPARE(k.ekran->kararSayilari(), QStringLiteral("SY: 1   ·   ÖY: 0   ·   T: 1"));
        // The reason of an undecided student cannot be chosen.
        MesemKararTablosu *t = k.tablo();
        const int r3 = t->satir(QStringLiteral("m-3"));
        QCOMPARE(t->ipucu(t->nedenDugmesi(r3).center()), QStringLiteral("Gelmeme nedeni (önce karar verin)"));
        QCOMPARE(t->ipucu(t->kodDugmesi(r3, 0).center()), QStringLiteral("Sabah yarım gün yok"));
        k.ekran->nedenMenusu(QStringLiteral("m-3"), QPoint());
        // A reason for the decided one.
        const int r2 = t->satir(QStringLiteral("m-2"));
        QCOMPARE(t->ipucu(t->nedenDugmesi(r2).center()), QStringLiteral("Gelmeme nedeni: raporlu, izinli"));
        // A reason doesn't travel alone: the body repeats the student's decision beside it, so the
        // service gets both in one write.
        QCoro::waitFor(k.ekran->nedenVer(QStringLiteral("m-2"), QStringLiteral("izinli")));
        QCOMPARE(k.kararGovdeleri().back().dump(),
                 std::string(R"({"tarih":"2024-05-06","kararlar":{"m-2":"tam"},"nedenler":{"m-2":"izinli"}})"));
        QCOMPARE(k.tablo()->ipucu(k.tablo()->nedenDugmesi(r2).center()), QStringLiteral("Gelmeme nedeni: İzinli"));
        // Tapping the decision again clears it with its reason.
        k.dokun(QStringLiteral("m-2"), 2);
        QTRY_VERIFY(!k.ekran->durum().bekliyor(QStringLiteral("m-2")));
        // Clearing is sent as null for the student, not by leaving the student out. The reason
        // needs no entry of its own; it goes with the decision.
        QCOMPARE(k.kararGovdeleri().back().dump(), std::string(R"({"tarih":"2024-05-06","kararlar":{"m-2":null}})"));
        QVERIFY(!k.ekran->durum().neden(QStringLiteral("m-2")));
        // "Nedensiz" where no reason is set sends nothing.
        const qsizetype once = k.kararGovdeleri().size();
        QCoro::waitFor(k.ekran->kararVer(QStringLiteral("m-2"), QStringLiteral("sabah")));
        QCoro::waitFor(k.ekran->nedenVer(QStringLiteral("m-2"), std::nullopt));
        QCOMPARE(k.kararGovdeleri().size(), once + 1);
        // The server keeps them: the next load shows them.
        QCoro::waitFor(k.ekran->yukle());
        QCOMPARE(k.ekran->durum().karar(QStringLiteral("m-2")), QStringLiteral("sabah"));
    }

    // Decision buttons pressed at a clerk's pace, with the service answering
    // at once or holding its answers: a double click on a code decides once
    // (its second press would clear what the first set); another student's
    // button pressed a moment later is written too; a press on a student
    // whose write is under way is not kept, and the screen says so.
    void kararDugmeleriElle_data()
    {
        // The second press is described by its student, its code and the gap after the first,
        // which is always "T" for m-2. m2 and m3 are the decisions expected at the end, empty for
        // none, and yazma is the number of writes. In the double click rows one write is right:
        // two would mean the second press had cleared the decision.
        QTest::addColumn<bool>("yavas");
        QTest::addColumn<QString>("ikinciOgrenci");
        QTest::addColumn<int>("ikinciKod");
        QTest::addColumn<int>("araMs");
        QTest::addColumn<QString>("m2");
        QTest::addColumn<QString>("m3");
        QTest::addColumn<int>("yazma");
        QTest::newRow("çift tıklama") << false << "m-2" << 2 << 250 << "tam" << "" << 1;
        QTest::newRow("çift tıklama, yavaş") << true << "m-2" << 2 << 250 << "tam" << "" << 1;
        QTest::newRow("başka öğrenci 200 ms sonra") << false << "m-3" << 0 << 200 << "tam" << "sabah" << 2;
        QTest::newRow("başka öğrenci 200 ms sonra, yavaş") << true << "m-3" << 0 << 200 << "tam" << "sabah" << 2;
        QTest::newRow("aynı öğrenci yazılırken") << true << "m-2" << 1 << 800 << "tam" << "" << 1;
    }
    void kararDugmeleriElle()
    {
        QFETCH(bool, yavas);
        QFETCH(QString, ikinciOgrenci);
        QFETCH(int, ikinciKod);
        QFETCH(int, araMs);
        QFETCH(int, yazma);
        PencereDuzeni::kur();
        Karar k(std::nullopt, onA);
        QTRY_VERIFY(k.tablo() && k.tablo()->isVisible() && k.tablo()->width() > 0);
        MesemKararTablosu *t = k.tablo();
        // Both points are worked out before the first press, so the second press goes where the
        // button stood then, as a hand already on its way would.
        const QPoint ilk = t->kodDugmesi(t->satir(QStringLiteral("m-2")), 2).center();
        const QPoint ikinci = t->kodDugmesi(t->satir(ikinciOgrenci), ikinciKod).center();
        // Replies are held only now, after the fixture has loaded the day, so what stays under way
        // is the first decision's write.
        if (yavas)
            k.o.sunucu.yanitlariTut();
        elleBas({{t, ilk}, {t, ikinci}}, araMs);
        QTest::qWait(100);
        // True for the last row alone. The slow double click also falls on a waiting student, but
        // it is the second half of one gesture on the same code, so it is dropped without a
        // notice.
        const bool bekleyen = yavas && ikinciOgrenci == QLatin1String("m-2") && ikinciKod != 2;
        QCOMPARE(sonBildirim(k.o.pencere.get()),
                 bekleyen ? QStringLiteral("Öğrencinin önceki kararı kaydediliyor; bu basış kaydedilmedi.") : QString());
        k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!k.ekran->durum().bekleyenVar());
        QTest::qWait(100);
        QTEST(k.ekran->durum().karar(QStringLiteral("m-2")).value_or(QString()), "m2");
        QTEST(k.ekran->durum().karar(QStringLiteral("m-3")).value_or(QString()), "m3");
        // QCOMPARE wants the same type on both sides, so the list's size is turned into an int to
        // match the column.
        QCOMPARE(int(k.kararGovdeleri().size()), yazma);
    }

    // Pulling the page down at its top loads the day again, once a pull
    // however far the wheel turns.
    void cekinceBirKezYuklenir()
    {
        Karar k(std::nullopt, onA);
        const auto yuklemeler = [&k] {
            return k.o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/mesem/karar")).size();
        };
        const qsizetype once = yuklemeler();
        // Eight turns of the wheel make one pull, so the count may rise by one. It is checked
        // again 100 ms later to catch a second load that comes late.
        elleTekerCevir(k.ekran->findChild<MesemListesi *>()->viewport(), 8);
        QTRY_COMPARE(yuklemeler(), once + 1);
        QTest::qWait(100);
        QCOMPARE(yuklemeler(), once + 1);
    }

    void kararHatasiGeriAlinir()
    {
        Karar k(std::nullopt, onA);
        // With this in place every decision write in the test is answered with status 500. The
        // screen has to return to the state before the change, and the change of reason further
        // down meets the same failure.
        hataVer(k.o.sunucu, QStringLiteral("PUT /v1/yonetim/mesem/karar"), QStringLiteral("Karar kaydedilemedi."), 500);
        // m-4 holds "sabah" with "raporlu": a failed change brings both back.
        QCoro::waitFor(k.ekran->kararVer(QStringLiteral("m-4"), QStringLiteral("tam")));
        QCOMPARE(k.ekran->durum().karar(QStringLiteral("m-4")), QStringLiteral("sabah"));
        QCOMPARE(k.ekran->durum().neden(QStringLiteral("m-4")), QStringLiteral("raporlu"));
        QVERIFY(!k.ekran->durum().bekliyor(QStringLiteral("m-4")));
        // The message alone, without a prefix.
        QCOMPARE(sonBildirim(k.o.pencere.get()), QStringLiteral("Karar kaydedilemedi."));
        QCoro::waitFor(k.ekran->nedenVer(QStringLiteral("m-4"), QStringLiteral("izinli")));
        QCOMPARE(k.ekran->durum().neden(QStringLiteral("m-4")), QStringLiteral("raporlu"));
        QCOMPARE(k.ekran->kararSayilari(), QStringLiteral("SY: 1   ·   ÖY: 0   ·   T: 0"));
    }

    // The question sums the suggestions by code, here two full days, and "Uygula" sends them in
    // one write for both students. The stored mode stays "sor", since the box for not asking again
    // was left alone.
    void oneriSorulur()
    {
        Karar k(QStringLiteral("hepsi"), std::nullopt, QStringLiteral("sor"));
        QDialog *p = pencereyiBekle(QStringLiteral("oneri_penceresi"));
        QVERIFY(p);
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("soru"))->text(),
                 QStringLiteral("2 öğrenci için öneri var: 2 T. Uygulansın mı?"));
        tikla(p, QStringLiteral("uygula"));
        QTRY_COMPARE(sonBildirim(k.o.pencere.get()), QStringLiteral("2 öğrencinin kararı öneriye göre yazıldı."));
        QCOMPARE(k.kararGovdeleri().size(), 1);
        QCOMPARE(k.kararGovdeleri().front().dump(),
                 std::string(R"({"tarih":"2024-05-06","kararlar":{"m-1":"tam","m-5":"tam"}})"));
        QCOMPARE(tercih::metin(tercih::mesemOneriTercihi), QStringLiteral("sor"));
        QCOMPARE(k.ekran->kararSayilari(), QStringLiteral("SY: 1   ·   ÖY: 0   ·   T: 2"));
        // Later loads never offer again.
        QCoro::waitFor(k.ekran->yukle());
        QTest::qWait(100);
        QVERIFY(!acikPencere(QStringLiteral("oneri_penceresi")));
    }

    // While the question stood open a colleague decided students it
    // suggests for: "Uygula" reads the day again and writes only to those
    // still without a decision; the colleague's decisions stay and show.
    void oneriAcikkenMeslektasKarari_data()
    {
        QTest::addColumn<QStringList>("meslektasin");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("sayi");
        QTest::newRow("birine") << QStringList{"m-1"} << R"({"m-5":"tam"})" << 1;
        QTest::newRow("ikisine de") << QStringList{"m-1", "m-5"} << "" << 0;
    }
    void oneriAcikkenMeslektasKarari()
    {
        QFETCH(QStringList, meslektasin);
        QFETCH(QString, yazilan);
        QFETCH(int, sayi);
        Karar k(QStringLiteral("hepsi"), std::nullopt, QStringLiteral("sor"));
        QDialog *p = pencereyiBekle(QStringLiteral("oneri_penceresi"));
        QVERIFY(p);
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("soru"))->text(),
                 QStringLiteral("2 öğrenci için öneri var: 2 T. Uygulansın mı?"));
        // A reference into the server's own data: the change below is there for the next read, yet
        // the screen isn't told. It is read again after "Uygula" to see that the colleague's entry
        // wasn't overwritten.
        Json &gunun = k.o.sunucu.veri()["mesem"]["kararlar"]["2024-05-06"];
        for (const QString &id : meslektasin)
            gunun[id.toStdString()] = {{"karar", "sabah"}};
        tikla(p, QStringLiteral("uygula"));
        QTRY_COMPARE(sonBildirim(k.o.pencere.get()),
                     QString::number(sayi) + QStringLiteral(" öğrencinin kararı öneriye göre yazıldı."));
        const QList<Json> govdeler = k.kararGovdeleri();
        // With both students already decided there is nothing left to send, so no PUT goes out at
        // all, not even an empty one. The notice still comes, with the number 0.
        QCOMPARE(govdeler.size(), yazilan.isEmpty() ? 0 : 1);
        if (!yazilan.isEmpty())
            QCOMPARE(QString::fromStdString(govdeler.front()["kararlar"].dump()), yazilan);
        for (const QString &id : meslektasin) {
            QCOMPARE(QString::fromStdString(gunun[id.toStdString()]["karar"].get<std::string>()), QStringLiteral("sabah"));
            QCOMPARE(k.ekran->durum().karar(id), QStringLiteral("sabah"));
        }
    }

    // While the question stood open a colleague changed the attendance the
    // suggestions came from. "Uygula" makes them afresh: a student whose
    // absences went gets nothing written, one whose suggestion changed is
    // asked about again with what holds now.
    void oneriAcikkenYoklamaDegisti_data()
    {
        // m-1 was absent in hours 1 and 2; with both gone there is nothing to suggest. m-5 loses
        // only hour 5, so the morning's absences remain and the suggestion drops from a full day
        // to "sabah", which the new question counts as 1 SY.
        QTest::addColumn<QString>("ogrenci");
        QTest::addColumn<QList<int>>("saatler");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("yeniSoru");
        QTest::newRow("Ahmet geldi") << "m-1" << QList<int>{1, 2} << R"({"m-5":"tam"})" << "";
        QTest::newRow("Emre öğleden sonra geldi")
            << "m-5" << QList<int>{5} << R"({"m-1":"tam"})" << "1 öğrenci için öneri var: 1 SY. Uygulansın mı?";
    }
    void oneriAcikkenYoklamaDegisti()
    {
        QFETCH(QString, ogrenci);
        QFETCH(QList<int>, saatler);
        QFETCH(QString, yazilan);
        QFETCH(QString, yeniSoru);
        Karar k(QStringLiteral("hepsi"), std::nullopt, QStringLiteral("sor"));
        QDialog *p = pencereyiBekle(QStringLiteral("oneri_penceresi"));
        QVERIFY(p);
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("soru"))->text(),
                 QStringLiteral("2 öğrenci için öneri var: 2 T. Uygulansın mı?"));
        // Goes through all attendance records and takes the student off those of this day at the
        // given hours. Other days and hours, and the other students in the same lists, are left as
        // they are.
        for (Json &y : k.o.sunucu.veri()["mesem"]["yoklamalar"]) {
            if (y["tarih"] == "2024-05-06" && saatler.contains(y["saat"].get<int>()))
                y["yoklar"].erase(std::remove(y["yoklar"].begin(), y["yoklar"].end(), Json(ogrenci.toStdString())),
                                  y["yoklar"].end());
        }
        tikla(p, QStringLiteral("uygula"));
        QTRY_COMPARE(sonBildirim(k.o.pencere.get()), QStringLiteral("1 öğrencinin kararı öneriye göre yazıldı."));
        QCOMPARE(k.kararGovdeleri().size(), 1);
        QCOMPARE(QString::fromStdString(k.kararGovdeleri().front()["kararlar"].dump()), yazilan);
        // Holds in both rows: the suggestion the user agreed to is no longer the one that stands,
        // so nothing is written for this student without a new answer.
        QVERIFY(!k.ekran->durum().karar(ogrenci));
        if (yeniSoru.isEmpty()) {
            QTest::qWait(100);
            QVERIFY(!acikPencere(QStringLiteral("oneri_penceresi")));
            QVERIFY(k.ekran->durum().oneriler().isEmpty());
            return;
        }
        QDialog *yeni = nullptr;
        // The condition assigns and tests in one go, so each retry looks afresh. Comparing with p
        // keeps the first question, which may still be closing, from being taken for the second.
        QTRY_VERIFY((yeni = acikPencere(QStringLiteral("oneri_penceresi"))) && yeni != p);
        QCOMPARE(yeni->findChild<QLabel *>(QStringLiteral("soru"))->text(), yeniSoru);
        tikla(yeni, QStringLiteral("uygula"));
        QTRY_COMPARE(k.kararGovdeleri().size(), 2);
        // The second write holds m-5 alone. m-1 was written by the first and is not sent again.
        QCOMPARE(QString::fromStdString(k.kararGovdeleri().back()["kararlar"].dump()),
                 QStringLiteral(R"({"m-5":"sabah"})"));
    }

    // The reason goes with the decision the service holds right before it
    // is written: a colleague's change of the decision stays and shows, and
    // a decision a colleague removed gets no reason.
    void nedenMeslektasKararindan_data()
    {
        // meslektasin is both what the colleague does and what the screen must show in the end: a
        // code replaces the decision, an empty text removes it. An empty govde means that no write
        // is expected.
        QTest::addColumn<QString>("meslektasin");
        QTest::addColumn<QString>("govde");
        QTest::addColumn<QString>("bildirim");
        QTest::newRow("T'ye çevirdi") << "tam"
                                       << R"({"tarih":"2024-05-06","kararlar":{"m-4":"tam"},"nedenler":{"m-4":"izinli"}})"
                                       << "";
        QTest::newRow("kaldırdı") << "" << ""
                                  << "DENİZ ÖZ: karar başka bir yerden kaldırılmış; neden kaydedilmedi.";
    }
    void nedenMeslektasKararindan()
    {
        QFETCH(QString, meslektasin);
        QFETCH(QString, govde);
        QFETCH(QString, bildirim);
        Karar k(std::nullopt, onA);
        QCOMPARE(k.ekran->durum().karar(QStringLiteral("m-4")), QStringLiteral("sabah"));
        Json &gunun = k.o.sunucu.veri()["mesem"]["kararlar"]["2024-05-06"];
        if (meslektasin.isEmpty())
            gunun.erase("m-4");
        else
            gunun["m-4"]["karar"] = meslektasin.toStdString();
        // The task is kept and not waited for here. When the decision has changed, it stops at a
        // question that the test has to answer further down; waiting for its end at this point
        // would never get that far.
        QCoro::Task<> is = k.ekran->nedenVer(QStringLiteral("m-4"), QStringLiteral("izinli"));
        // A decision changed since is asked about by name; the reason goes
        // with the colleague's decision.
        if (!meslektasin.isEmpty()) {
            QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
            QVERIFY(soru);
            QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))
                        ->text()
                        .startsWith(QStringLiteral("DENİZ ÖZ için karar siz bakarken başka bir yerden değişti: şimdi T")));
            soru->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        }
        // The task can't be copied, so it is moved into waitFor, which runs the event loop until
        // the question's answer, the write and the screen's update are done.
        QCoro::waitFor(std::move(is));
        const QList<Json> govdeler = k.kararGovdeleri();
        QCOMPARE(govdeler.size(), govde.isEmpty() ? 0 : 1);
        if (!govde.isEmpty())
            QCOMPARE(QString::fromStdString(govdeler.front().dump()), govde);
        QCOMPARE(sonBildirim(k.o.pencere.get()), bildirim);
        QCOMPARE(k.ekran->durum().karar(QStringLiteral("m-4")).value_or(QString()), meslektasin);
        QCOMPARE(k.ekran->durum().neden(QStringLiteral("m-4")).value_or(QString()),
                 meslektasin.isEmpty() ? QString() : QStringLiteral("izinli"));
        QVERIFY(!k.ekran->durum().bekleyenVar());
        // When the colleague removed the decision, the attempt to give a reason must not have
        // brought the entry back on the server.
        QVERIFY(gunun.contains("m-4") == !meslektasin.isEmpty());
    }

    // The pointer rests on Deniz's "T" while a colleague gives Deniz "tam",
    // and the user presses F5: the answer of the refresh the key asked for
    // lands before the key is let go, or the quiet refresh brings the
    // decision and the F5 a moment later brings it again. A key shows the
    // user nothing: the "T" that now stands given looks washed out, and a
    // press there, soon or late, takes the colleague's decision back in
    // neither case.
    void tusunGetirdigiKarar_data()
    {
        // With false, the decision first arrives through the F5 refresh itself, while the key is
        // still down. With true, a quiet refresh has already brought it and F5 loads the same
        // thing again.
        QTest::addColumn<bool>("sessizOnce");
        QTest::newRow("F5, yanıt tuş bırakılmadan") << false;
        QTest::newRow("sessiz tazeleme, sonra F5") << true;
    }
    void tusunGetirdigiKarar()
    {
        QFETCH(bool, sessizOnce);
        PencereDuzeni::kur();
        Karar k(QStringLiteral("hepsi"), std::nullopt);
        QTRY_VERIFY(k.tablo() && k.tablo()->isVisible() && k.tablo()->width() > 0);
        // The test has its own F5 shortcut that asks for a refresh. Its context is the whole
        // application, so the key works whichever widget has the focus.
        QShortcut f5(QKeySequence(Qt::Key_F5), k.o.pencere.get());
        f5.setContext(Qt::ApplicationShortcut);
        connect(&f5, &QShortcut::activated, this, [] { Tazeleme::iste(); });
        MesemKararTablosu *t = k.tablo();
        const QPoint yer = t->kodDugmesi(t->satir(QStringLiteral("m-4")), 2).center();
        yerlesmesiniBekle(t, yer);
        QWindow *pencere = t->window()->windowHandle();
        const QPoint penceredeYer = t->mapTo(t->window(), yer);
        // One clock for the whole gesture: the pointer coming to rest and the later presses are
        // all given the same one, so their times stay in one sequence.
        const ElSaati saat;
        elleDinlen(t->window(), penceredeYer, saat);
        QTest::qWait(elMs(400));
        const std::optional<QString> once = k.ekran->durum().karar(QStringLiteral("m-4"));
        // Makes sure the decision isn't there yet; otherwise the checks below would pass without
        // any refresh having brought it.
        QVERIFY(once != QStringLiteral("tam"));
        k.o.sunucu.veri()["mesem"]["kararlar"]["2024-05-06"]["m-4"] = Json{{"karar", "tam"}};
        const auto verildi = [&k] { return k.ekran->durum().karar(QStringLiteral("m-4")) == QStringLiteral("tam"); };
        if (sessizOnce) {
            Tazeleme::simdi();
            QTRY_VERIFY(verildi());
            QTest::qWait(elMs(300));
        }
        // F5 down, its answer shown, then F5 let go.
        k.o.sunucu.yanitlariTut();
        // Replies were held before the key went down and are let go while it is still down, so the
        // answer reaches the screen between the press and the release of F5.
        QTest::keyPress(pencere, Qt::Key_F5);
        k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(verildi());
        QTest::qWait(20);
        QTest::keyRelease(pencere, Qt::Key_F5);
        const QPoint ekranda = t->mapToGlobal(yer);
        // The reload may have moved or replaced the table, so the pointer's place is kept as a
        // point on the screen and turned back into the coordinates of the table that stands now.
        // golge() has to cover that point.
        QTRY_VERIFY(k.tablo()->golge().contains(k.tablo()->mapFromGlobal(ekranda)));
        // Two presses at the same spot, without moving the pointer: one 200 ms on, one a further
        // 1200 ms later. A press that counted would send null for m-4, so no body and an unchanged
        // decision show that neither did.
        for (const int araMs : {200, 1200}) {
            QTest::qWait(elMs(araMs));
            saatleBas(t->window(), penceredeYer, saat);
            QTest::qWait(50);
            QVERIFY(k.kararGovdeleri().isEmpty());
            QVERIFY(verildi());
        }
    }

    // The pointer rests on Deniz's "T" while a colleague's "ÖY" for Büşra
    // brings her row in above. Where the page keeps Deniz's row under the
    // pointer, the press that follows writes Deniz's decision; where
    // Büşra's row stands there now, her button looks washed out, and the
    // press writes nothing.
    void duranImlecinAltinaBaskaOgrenciGelir()
    {
        PencereDuzeni::kur();
        Karar k(QStringLiteral("hepsi"), std::nullopt);
        QTRY_VERIFY(k.tablo() && k.tablo()->isVisible() && k.tablo()->width() > 0);
        MesemKararTablosu *t = k.tablo();
        const int satir = t->satir(QStringLiteral("m-4"));
        QVERIFY(satir >= 0);
        // The whole scope starts with the filter on, and m-2 has neither an absence nor a decision
        // yet, so she has no row. This is what lets the colleague's decision bring one in.
        QCOMPARE(t->satir(QStringLiteral("m-2")), -1);
        const QPoint yer = t->kodDugmesi(satir, 2).center();
        yerlesmesiniBekle(t, yer);
        QWindow *pencere = t->window()->windowHandle();
        const QPoint penceredeYer = t->mapTo(t->window(), yer);
        // The clock is brought up to date before the move, the press and the release, so each
        // simulated event carries a time that fits the waits between them.
        const ElSaati saat;
        saat.simdi();
        QTest::mouseMove(pencere, penceredeYer);
        k.o.sunucu.veri()["mesem"]["kararlar"]["2024-05-06"]["m-2"] = Json{{"karar", "ogleden_sonra"}};
        const QPoint ekranda = t->mapToGlobal(yer);
        QCoro::waitFor(k.ekran->yukle());
        // The new row takes the very index Deniz's row had, so his row moves down. Whether it also
        // moves on the screen depends on whether the page scrolls to make up for it.
        QCOMPARE(k.tablo()->satir(QStringLiteral("m-2")), satir);
        QTest::qWait(20);
        // Whose button lies under the pointer on the screen now.
        const QPoint simdi = k.tablo()->mapFromGlobal(ekranda);
        // Decides which of the two outcomes to expect: either m-4's "T" is still under the resting
        // pointer, or the button there must be washed out. Both are accepted, but a press that
        // lands on m-2 and counts is not.
        const bool tutuldu = k.tablo()->kodDugmesi(k.tablo()->satir(QStringLiteral("m-4")), 2).contains(simdi);
        if (!tutuldu)
            QVERIFY(k.tablo()->golge().contains(simdi));
        QTest::qWait(elMs(100));
        saat.simdi();
        QTest::mousePress(pencere, Qt::LeftButton, {}, penceredeYer);
        saat.simdi();
        QTest::mouseRelease(pencere, Qt::LeftButton, {}, penceredeYer);
        QTest::qWait(100);
        // Checked in both cases: the press may not touch the colleague's decision for m-2.
        QCOMPARE(k.ekran->durum().karar(QStringLiteral("m-2")), QStringLiteral("ogleden_sonra"));
        if (!tutuldu) {
            QVERIFY(k.kararGovdeleri().isEmpty());
            return;
        }
        QTRY_COMPARE(k.kararGovdeleri().size(), 1);
        // Deniz's decision, the one the pointer rested on.
        const Json kararlar = k.kararGovdeleri().front().value("kararlar", Json::object());
        // Searches the text of the decisions for the ids, because it matters here whose decision
        // was written and not which one it was.
        QVERIFY(kararlar.dump().find("m-4") != std::string::npos);
        QVERIFY(kararlar.dump().find("m-2") == std::string::npos);
    }

    void oneriPenceresiSecimleri_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<bool>("birDaha");
        QTest::addColumn<QString>("tercih");
        QTest::addColumn<int>("yazma");
        // The box counts only together with a button: "ben_secerim" then stores "kapali" and
        // "uygula" stores itself. Closing the window with the box ticked stores nothing and writes
        // nothing, so the question comes again next time.
        QTest::newRow("ben seçerim, bir daha sorma") << "ben_secerim" << true << "kapali" << 0;
        QTest::newRow("uygula, bir daha sorma") << "uygula" << true << "uygula" << 1;
        QTest::newRow("kapatılır") << "" << true << "sor" << 0;
    }
    void oneriPenceresiSecimleri()
    {
        QFETCH(QString, dugme);
        QFETCH(bool, birDaha);
        Karar k(QStringLiteral("hepsi"), std::nullopt, QStringLiteral("sor"));
        QDialog *p = pencereyiBekle(QStringLiteral("oneri_penceresi"));
        p->findChild<QCheckBox *>(QStringLiteral("bir_daha_sorma"))->setChecked(birDaha);
        if (dugme.isEmpty())
            p->reject();
        else
            tikla(p, dugme);
        QTest::qWait(200);
        QTEST(tercih::metin(tercih::mesemOneriTercihi).value_or(QString()), "tercih");
        QTEST(int(k.kararGovdeleri().size()), "yazma");
        // The mode the screen works with has to follow the stored one at once, not only when it is
        // next opened.
        QCOMPARE(k.ekran->durum().tercih(), tercih::metin(tercih::mesemOneriTercihi).value_or(QString()));
    }

    // The question comes by itself once the day has loaded, at once or
    // after a slow answer, while the user may be at the keyboard: the first
    // key writes no decision and stores no mode. A Return or a Space on
    // "Uygula", once the user tabbed to it, applies.
    void oneriSorusuGuvenliSecimdenBaslar_data()
    {
        // Each row is a series of keys sent to the question as it opens. Return, Enter and Space
        // close it without a write; one Tab moves the focus to "Uygula", and the same keys then
        // apply.
        QTest::addColumn<bool>("yavas");
        QTest::addColumn<QList<int>>("tuslar");
        QTest::addColumn<int>("yazma");
        QTest::newRow("Return") << false << QList<int>{Qt::Key_Return} << 0;
        QTest::newRow("Enter, yavaş") << true << QList<int>{Qt::Key_Enter} << 0;
        QTest::newRow("boşluk") << false << QList<int>{Qt::Key_Space} << 0;
        QTest::newRow("Return iki kez, yavaş") << true << QList<int>{Qt::Key_Return, Qt::Key_Return} << 0;
        QTest::newRow("Tab, Return") << false << QList<int>{Qt::Key_Tab, Qt::Key_Return} << 1;
        QTest::newRow("Tab, boşluk, yavaş") << true << QList<int>{Qt::Key_Tab, Qt::Key_Space} << 1;
    }
    void oneriSorusuGuvenliSecimdenBaslar()
    {
        QFETCH(bool, yavas);
        QFETCH(QList<int>, tuslar);
        QFETCH(int, yazma);
        // Set up by hand and not with Karar, whose constructor waits for the day. In the slow rows
        // the replies have to be held before the screen opens, and that wait would then run its
        // full 5 seconds.
        MesemOrtami o;
        tercih::metinYaz(tercih::mesemOneriTercihi, QStringLiteral("sor"));
        o.pencere->resize(1200, 860);
        o.yiginKur(new QWidget);
        if (yavas)
            o.sunucu.yanitlariTut();
        auto *ekran = new MesemSinifKarariEkrani(QStringLiteral("2024-05-06"), QStringLiteral("hepsi"), std::nullopt);
        o.yigin->sayfaAc(ekran);
        if (yavas) {
            // Waits until the request has reached the server, so the check that no question is
            // open yet is made while the load is really under way.
            QTRY_VERIFY(o.sunucu.tutulanYanitlar() > 0);
            QTest::qWait(100);
            QVERIFY(!acikPencere(QStringLiteral("oneri_penceresi")));
            o.sunucu.yanitlariBirak();
        }
        // A QPointer, because a key can close the window and have it deleted. In the row with two
        // Returns the first may already do so, and the loop then stops instead of sending a key to
        // a deleted window.
        QPointer<QDialog> p = pencereyiBekle(QStringLiteral("oneri_penceresi"));
        QVERIFY(p);
        QVERIFY(QTest::qWaitForWindowActive(p));
        for (int tus : tuslar) {
            if (!p)
                break;
            // Keys go to the widget that has the focus, as from a keyboard, and to the window
            // itself when none has it. Sending them straight to a button would defeat the test of
            // where the focus starts.
            QTest::keyClick(p->focusWidget() ? p->focusWidget() : p.data(), Qt::Key(tus));
        }
        QTRY_VERIFY(!acikPencere(QStringLiteral("oneri_penceresi")));
        QTest::qWait(100);
        // "Uygula" reads the day again before it writes: on a loaded
        // machine that takes longer than the wait above.
        QTRY_COMPARE(int(o.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/karar")).size()), yazma);
        QCOMPARE(tercih::metin(tercih::mesemOneriTercihi), QStringLiteral("sor"));
    }

    // In this mode suggestions are only marked: the tooltip of the suggested code says "(öneri)"
    // and the count line names them, but no question opens and nothing is sent.
    void kapaliOneriIsaretlenir()
    {
        Karar k(QStringLiteral("hepsi"), std::nullopt, QStringLiteral("kapali"));
        QTest::qWait(100);
        QVERIFY(!acikPencere(QStringLiteral("oneri_penceresi")));
        QVERIFY(k.kararGovdeleri().isEmpty());
        MesemKararTablosu *t = k.tablo();
        QCOMPARE(t->ipucu(t->kodDugmesi(t->satir(QStringLiteral("m-1")), 2).center()), QStringLiteral("Tam gün yok (öneri)"));
        QVERIFY(k.ekran->sayimMetni().endsWith(QStringLiteral("2 öğrenci için öneri, düğmesinde işaretli.")));
        // The mode menu marks the stored mode and changes it.
        QMenu *menu = k.ekran->tercihDugmesi()->menu();
        QStringList isaretli;
        for (QAction *a : menu->actions()) {
            if (a->isChecked())
                isaretli.append(a->text());
        }
        QCOMPARE(isaretli, QStringList{"Öneri: sorma"});
        // Picks the mode by its position in the menu: the second entry is "uygula". Choosing it
        // stores the mode but does not apply the suggestions of the day already on the screen.
        menu->actions()[1]->trigger();
        QCOMPARE(tercih::metin(tercih::mesemOneriTercihi), QStringLiteral("uygula"));
        QVERIFY(k.kararGovdeleri().isEmpty());
    }

    // A stored text that is none of the known modes is treated as "sor", so an unknown value leads
    // to a question and never to writing by itself.
    void bilinmeyenTercihSorar()
    {
        Karar k(std::nullopt, onA, QStringLiteral("her zaman"));
        QVERIFY(pencereyiBekle(QStringLiteral("oneri_penceresi")));
        QCOMPARE(k.ekran->durum().tercih(), QStringLiteral("sor"));
    }

    void partilerleUygulanir()
    {
        Karar k(std::nullopt, onA, QStringLiteral("uygula"), [](SahteSunucu &s) { buyukGunVer(s, 1234); });
        QTRY_COMPARE(sonBildirim(k.o.pencere.get()), QStringLiteral("1234 öğrencinin kararı öneriye göre yazıldı."));
        QList<int> boylar;
        for (const Json &g : k.kararGovdeleri())
            boylar.append(int(g["kararlar"].size()));
        // One write carries at most 500 decisions: 1234 = 500 + 500 + 234, so three bodies in that
        // order. The notice comes once, with the total and not a number per batch.
        QCOMPARE(boylar, (QList<int>{500, 500, 234}));
        QCOMPARE(k.ekran->durum().kararSayisi(QStringLiteral("tam")), 1234);
        QVERIFY(!acikPencere(QStringLiteral("oneri_penceresi")));
    }

    void ikinciPartiBasarisiz()
    {
        Karar k(std::nullopt, onA, QStringLiteral("uygula"), [](SahteSunucu &s) {
            buyukGunVer(s, 1234);
            // Registered after the handler buyukGunVer sets for the same path and answers in its
            // place. It counts the writes in the server's data and fails the second one only.
            s.oncele("PUT", "/v1/yonetim/mesem/karar", [](const SahteSunucu::Istek &, SahteSunucu &s) {
                const int n = s.veri().value("karar_yazma", 0) + 1;
                s.veri()["karar_yazma"] = n;
                if (n == 2)
                    return SahteSunucu::Yanit::hata(500, "hata", "Kararlar yazılamadı.");
                return SahteSunucu::Yanit::json({{"tamam", true}});
            });
        });
        QTRY_COMPARE(sonBildirim(k.o.pencere.get()), QStringLiteral("Kararlar yazılamadı."));
        QTest::qWait(100);
        // The first 500 are accepted, the second batch fails, and the last 234 are never sent. On
        // the screen the accepted batch stays and the failed one isn't shown as given, so 500
        // "tam" are left.
        QCOMPARE(k.kararGovdeleri().size(), 2);
        QCOMPARE(k.ekran->durum().kararSayisi(QStringLiteral("tam")), 500);
    }

    void dersVeSaatAcilir()
    {
        Karar k(std::nullopt, onA);
        MesemKararTablosu *t = k.tablo();
        // Hour 1 has a lesson per branch: the branch is asked.
        QCOMPARE(t->ipucu(t->saatBasligi(0).center()),
                 QStringLiteral("1. ders\nElektrik · Elektrik Devreleri · Ayşe Demir\nBilişim · Ağ Temelleri · Mehmet Kaya\n"
                                "Yoklamayı açmak için dokunun"));
        // saatBasligi takes the column's index, counted from 0, so 0 is hour 1. The alindi(1) at
        // the end takes the hour itself.
        elleTikla(t, t->saatBasligi(0).center());
        QDialog *p = pencereyiBekle(QStringLiteral("dal_secimi"));
        QVERIFY(p);
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("1. ders: hangi dalın yoklaması?"));
        // The lessons are numbered from 0 in the order the tooltip lists them, so "ders_1" is the
        // second, Bilişim, and the attendance page has to open for that branch alone.
        tikla(p, QStringLiteral("ders_1"));
        auto *sayfa = k.o.sayfayiBekle<MesemYoklamaEkrani>();
        QVERIFY(sayfa);
        QCOMPARE(sayfa->durum().siniflar(),
                 (QList<MesemSinif>{{QStringLiteral("MESEM Merkezi"), QStringLiteral("10-A"), QStringLiteral("Bilişim")}}));
        QTRY_VERIFY(sayfa->durum().yoklama());
        // Saving it reloads the decisions.
        k.o.sunucu.kayitlariTemizle();
        // The request records were cleared just before, so a GET found afterwards can only come
        // from the saving and not from the first load.
        sayfa->kaydet();
        QTRY_VERIFY(!k.o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/mesem/karar")).isEmpty());
        QTRY_VERIFY(k.ekran->durum().topluGun()->gruplar.front().alindi(1));
    }

    void dardaKartlar()
    {
        Karar k(std::nullopt, onA);
        QVERIFY(k.ekran->tablo());
        // Two hours: a table needs 46 x 2 + 460 and 32 more of body.
        k.o.pencere->resize(46 * 2 + 491, 860);
        QTRY_VERIFY(!k.tablo()->tabloMu());
        MesemKararTablosu *t = k.tablo();
        const int r = t->satir(QStringLiteral("m-1"));
        QCOMPARE(t->durumSatiri(r), QStringLiteral("Yok: 1, 2. ders (alınan bütün derslerde)"));
        QCOMPARE(t->saatHucreleri(r), (QStringList{"×", "×"}));
        QCOMPARE(t->altSatir(r), QStringLiteral("Elektrik"));
        k.o.pencere->resize(46 * 2 + 492, 860);
        QTRY_VERIFY(k.tablo()->tabloMu());
        // Tapping in the cards works as in the table.
        k.o.pencere->resize(500, 860);
        QTRY_VERIFY(!k.tablo()->tabloMu());
        // dokun takes the button's place from the table object, which gives it for the layout in
        // use, so the same call works for cards.
        k.dokun(QStringLiteral("m-3"), 0);
        QTRY_COMPARE(k.kararGovdeleri().size(), 1);
    }

    void okunamayanCevap()
    {
        Karar k(std::nullopt, onA, QStringLiteral("kapali"), [](SahteSunucu &s) {
            s.oncele("GET", "/v1/yonetim/mesem/karar", [](const SahteSunucu::Istek &, SahteSunucu &) {
                // Valid JSON in the wrong form: the hour key is the word "bir" where a number
                // belongs. The screen has to end with an error and a box that shows it, not with a
                // half read day.
                return SahteSunucu::Yanit::json(Json::parse(R"({"tarih": "2024-05-06", "bugun": "2024-05-06", "gun": 1,
                    "gruplar": [{"sinif": "10-A", "yoklar": {"bir": ["a"]}}]})"));
            });
        });
        QCOMPARE(k.ekran->durum().hata(), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QVERIFY(k.ekran->findChild<BilgiKutusu *>(QStringLiteral("hata_kutusu")));
    }
};

// Registers the class with the test runner. The moc include after it is needed because a class
// with Q_OBJECT is defined in this source file and not in a header.
KAVROLA_TEST(TstMesemKarar)
#include "tst_mesem_karar.moc"
