/*
 * Opens the attendance sheet of one lesson against a fake server and checks it from three sides:
 * the texts and buttons shown, the state behind them, and the requests sent. Apart from the small
 * badge test, each test builds a YoklamaSayfasi, which returns once the first load has ended in
 * data or in an error. A server change that the first load must see goes in through the
 * constructor; one made afterwards plays a colleague writing behind the page's back. Loads and
 * saves finish later, so results are polled for, and the last PUT body is read only after the page
 * has closed.
 */
#include "bilesenler/dugmeler.h"
#include "bilesenler/kutular.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/mesem/mesem_yoklama_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_mesem.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

using Json = SahteSunucu::Json;

namespace {

// The fake server holds a record for this class in lesson 1 with only m-1 absent, and many
// expected counts below start from that.
const MesemSinif elektrik{QStringLiteral("MESEM Merkezi"), QStringLiteral("10-A"), QStringLiteral("Elektrik")};
const MesemSinif onIkiA{QStringLiteral("MESEM Merkezi"), QStringLiteral("12-A"), {}};

// Holds the environment, the page under test and what it reported. Its signal handler captures
// this, so an instance must stay where it was built and not be copied or moved.
struct YoklamaSayfasi
{
    MesemOrtami o;
    // Handed to the page stack when opened. The tests do not touch it once kapandi() is true; what
    // they need after that is kept in kaydedildi or on the server.
    MesemYoklamaEkrani *ekran = nullptr;
    bool kaydedildi = false;

    // The hazirla callback goes into the environment before the page exists, so routes and data it
    // sets already apply to the first GET.
    YoklamaSayfasi(int saat, QList<MesemSinif> siniflar, std::function<void(SahteSunucu &)> hazirla = {},
          QString tarih = QStringLiteral("2024-05-06"))
        : o(std::move(hazirla))
    {
        // A plain page at the bottom of the stack, so that the sheet has something to close back
        // to and kapandi() can tell by the page count.
        auto *ilk = new QWidget;
        o.yiginKur(ilk);
        ekran = new MesemYoklamaEkrani(tarih, saat, siniflar);
        QObject::connect(ekran, &MesemYoklamaEkrani::kaydedildi, [this] { kaydedildi = true; });
        // Opening starts the load. The wait below ends on either outcome, because some tests want
        // the error; running into the 5 second limit is not reported here but shows up in the
        // test's own first checks.
        o.yigin->sayfaAc(ekran);
        (void)QTest::qWaitFor([this] { return ekran->durum().yoklama() || ekran->durum().hata(); }, 5000);
    }

    // Finds a row by student id, not by position, so the order and grouping of rows do not matter
    // to the tests. Gives nullptr when the sheet has no such student.
    mesem_yoklama_ekrani::OgrenciSatiri *satir(const QString &id) const
    {
        for (mesem_yoklama_ekrani::OgrenciSatiri *s : ekran->satirlar()) {
            if (s->ogrenci().id == id)
                return s;
        }
        return nullptr;
    }

    // One page left means only the bottom one remains: the sheet was pushed as the second page.
    bool kapandi() const { return o.yigin->sayfaSayisi() == 1; }
};

} // namespace

// Every test function sets up its own server data, so records changed in one do not reach the
// next. A function ending in _data supplies the rows for the test of the same name.
class TstMesemYoklama : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sorguSiniflariTekParca()
    {
        YoklamaSayfasi s(1, {elektrik});
        const QList<SahteSunucu::Kayit> l = s.o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/mesem/yoklama"));
        // Opening the page must load once, not once per class or again on show.
        QCOMPARE(l.size(), 1);
        const QUrlQuery q(l.front().sorgu);
        QCOMPARE(q.queryItems().size(), 3);
        QCOMPARE(q.queryItemValue(QStringLiteral("saat")), QStringLiteral("1"));
        // Read in encoded form on purpose: a decoded value would hide whether a raw space went out
        // in the URL.
        QString siniflar = q.queryItemValue(QStringLiteral("siniflar"), QUrl::FullyEncoded);
        QVERIFY(!siniflar.contains(QLatin1Char(' ')));
        // Plus signs become spaces before percent decoding, since fromPercentEncoding leaves them
        // alone. Both "MESEM+Merkezi" and "MESEM%20Merkezi" thus end as "MESEM Merkezi", and the
        // other order would also turn an encoded plus into a space.
        siniflar = QUrl::fromPercentEncoding(siniflar.replace(QLatin1Char('+'), QLatin1Char(' ')).toLatin1());
        QCOMPARE(siniflar, QStringLiteral(R"([{"birim":"MESEM Merkezi","sinif":"10-A","dal":"Elektrik"}])"));
        // A recorded lesson: no change, nothing to save; the group header is
        // left out for one class.
        QCOMPARE(s.ekran->kaydetDugmesi()->text(), QStringLiteral("Yoklama kayıtlı"));
        QVERIFY(!s.ekran->findChild<QWidget *>(QStringLiteral("grup_basligi")));
        QVERIFY(s.satir(QStringLiteral("m-1"))->yok());
        QVERIFY(!s.satir(QStringLiteral("m-2"))->yok());
    }

    // Covers the ordinary path: one tap, the counters, a refresh held back by the unsaved mark,
    // then the save and its exact body.
    void dokunupKaydet()
    {
        YoklamaSayfasi s(1, {elektrik});
        mesem_yoklama_ekrani::OgrenciSatiri *busra = s.satir(QStringLiteral("m-2"));
        QTest::mouseClick(busra, Qt::LeftButton);
        QVERIFY(busra->yok());
        QVERIFY(s.ekran->durum().degisti());
        // m-1 was absent in the record and the tap adds m-2, giving 2 absent; the class has two
        // students, so 0 are present.
        QCOMPARE(s.ekran->kaydetDugmesi()->text(), QStringLiteral("Yoklamayı kaydet (2 yok)"));
        QCOMPARE(s.ekran->findChild<QLabel *>(QStringLiteral("yok_sayisi"))->text(), QStringLiteral("2"));
        QCOMPARE(s.ekran->findChild<QLabel *>(QStringLiteral("var_sayisi"))->text(), QStringLiteral("0"));
        // A refresh does not run over unsaved marks.
        s.o.sunucu.kayitlariTemizle();
        s.ekran->tazelenir()->calistir();
        // A request that must not happen cannot be polled for, so this leaves time for one to
        // arrive. The log was cleared first, or the GET of the first load would be counted.
        QTest::qWait(100);
        QVERIFY(s.o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/mesem/yoklama")).isEmpty());
        s.ekran->kaydet();
        QTRY_VERIFY(s.kapandi());
        QVERIFY(s.kaydedildi);
        // Compared as text, so key order counts too. The body carries the full list of absent
        // students, not just the mark that changed.
        QCOMPARE(sonGovde(s.o, QStringLiteral("PUT"), QStringLiteral("/v1/mesem/yoklama")).dump(),
                 std::string(R"({"tarih":"2024-05-06","saat":1,"siniflar":[{"birim":"MESEM Merkezi","sinif":"10-A",)"
                             R"("dal":"Elektrik"}],"yoklar":["m-1","m-2"]})"));
        QCOMPARE(sonBildirim(s.o.pencere.get()), QStringLiteral("Yoklama kaydedildi: 2 öğrenci yok."));
    }

    // A lesson without a record can be saved untouched: "everybody present" is itself something to
    // record, unlike the recorded lesson above, where saving needs a change.
    void kayitsizDersHerkesVar()
    {
        YoklamaSayfasi s(1, {{QStringLiteral("MESEM Merkezi"), QStringLiteral("10-A"), QStringLiteral("Bilişim")}});
        QCOMPARE(s.ekran->kaydetDugmesi()->text(), QStringLiteral("Yoklamayı kaydet (herkes var)"));
        QVERIFY(s.ekran->kaydetDugmesi()->isEnabled());
        QVERIFY(!s.ekran->silDugmesi()->isVisible());
        QVERIFY(s.ekran->metinler().contains(QStringLiteral("Yoklama henüz alınmadı.")));
        QTest::mouseClick(s.ekran->kaydetDugmesi(), Qt::LeftButton);
        QTRY_VERIFY(s.kapandi());
        // The list is sent empty rather than left out, which keeps "nobody absent" apart from a
        // removal.
        QCOMPARE(sonGovde(s.o, QStringLiteral("PUT"), QStringLiteral("/v1/mesem/yoklama"))["yoklar"].dump(), std::string("[]"));
        QCOMPARE(sonBildirim(s.o.pencere.get()), QStringLiteral("Yoklama kaydedildi: herkes var."));
        // Counts all records on the fake server, so adding one to the shared test data changes
        // this number.
        QCOMPARE(s.o.sunucu.veri()["mesem"]["yoklamalar"].size(), size_t(5));
    }

    void birKismiAlinmisGruplar()
    {
        YoklamaSayfasi s(3, {onBirA, onIkiA});
        const QStringList m = s.ekran->metinler();
        // The stored times are UTC and the screen shows local time. Building the expectation
        // through toLocalTime() keeps the test independent of the machine's zone: at UTC+3 the
        // texts would read 10:35 and 6.05 15:10.
        QVERIFY(m.contains(QStringLiteral("Yoklama sınıfların bir kısmında alındı.  ·  Kaydeden: Ayşe Demir, %1  ·  "
                                          "Son düzelten: Kemal Aydın, %2")
                               .arg(QDateTime(QDate(2024, 5, 6), QTime(7, 35), Qt::UTC).toLocalTime().toString("HH:mm"),
                                    QDateTime(QDate(2024, 5, 6), QTime(12, 10), Qt::UTC).toLocalTime().toString("d.MM HH:mm"))));
        QCOMPARE(s.ekran->findChildren<QWidget *>(QStringLiteral("grup_basligi")).size(), 2);
        QVERIFY(m.contains(QStringLiteral("11-A (MESEM Merkezi) · Atölye")));
        QVERIFY(m.contains(QStringLiteral("3 öğrenci · 1 yok")));
        // contains() on a string list matches whole entries, so this is not satisfied by a longer
        // text such as "2 öğrenci · 1 yok".
        QVERIFY(m.contains(QStringLiteral("2 öğrenci")));
        QVERIFY(m.contains(QStringLiteral("11-A, 12-A (MESEM Merkezi)")));
        QVERIFY(m.contains(QStringLiteral("Atölye")));
        // Partly recorded: it can be saved unchanged.
        QVERIFY(s.ekran->kaydetDugmesi()->isEnabled());
        QCOMPARE(s.ekran->kaydetDugmesi()->text(), QStringLiteral("Yoklamayı kaydet (1 yok)"));
    }

    // The record still names a student who is no longer in the class. The sheet must keep showing
    // that mark, in a group of its own, instead of losing it.
    void sinifiDegisenOgrenci()
    {
        YoklamaSayfasi s(2, {onA}, [](SahteSunucu &sv) {
            // m-4 moved to 11-A after the morning's record.
            for (auto &og : sv.veri()["mesem"]["ogrenciler"]) {
                if (og["id"] == "m-4")
                    og["sinif"] = "11-A";
            }
        });
        // The class's group and the group of the students who left it.
        QCOMPARE(s.ekran->findChildren<QWidget *>(QStringLiteral("grup_basligi")).size(), 2);
        QVERIFY(s.ekran->metinler().contains(QStringLiteral("Sınıfı değişen öğrenciler")));
        mesem_yoklama_ekrani::OgrenciSatiri *deniz = s.satir(QStringLiteral("m-4"));
        QVERIFY(deniz->yok());
        // Stray students carry no "şimdi" line.
        QCOMPARE(deniz->altSatir(), QStringLiteral("No 304"));
    }

    // A refresh left with nothing unsaved; a colleague had marked Büşra
    // absent meanwhile, and the user taps Ahmet present while its answer
    // travels. The answer brings the colleague's mark and keeps the tap,
    // unsaved.
    void yenilenirkenIsaretlenir()
    {
        YoklamaSayfasi s(1, {elektrik});
        // Changes the stored record behind the page, which still holds the list with m-1 alone.
        // Records without a branch have no "dal" key, hence the lookup with a default.
        for (Json &k : s.o.sunucu.veri()["mesem"]["yoklamalar"]) {
            if (k["saat"] == 1 && k.value("dal", std::string()) == "Elektrik")
                k["yoklar"] = Json::parse(R"(["m-1", "m-2"])");
        }
        // Answers are held so that the tap surely falls between request and answer. The order
        // matters: a tap before the refresh would leave unsaved marks, and then the refresh would
        // send nothing.
        s.o.sunucu.yanitlariTut();
        s.ekran->tazelenir()->calistir();
        QTRY_COMPARE(s.o.sunucu.bekletilenYanitlar(), 1);
        QTest::mouseClick(s.satir(QStringLiteral("m-1")), Qt::LeftButton);
        QVERIFY(s.ekran->durum().degisti());
        s.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!s.ekran->tazelenir()->calisiyor());
        // Two lists are compared here: yoklama()->yoklar is the service's copy, durum().yoklar()
        // the marks on screen. Sorting keeps the order of ids out of the check.
        QStringList sunucuda = s.ekran->durum().yoklama()->yoklar;
        sunucuda.sort();
        QCOMPARE(sunucuda, (QStringList{"m-1", "m-2"}));
        // Traced: the page began with m-1 and the tap cleared it. The answer brings m-1 and m-2;
        // the user's change to m-1 is laid over it, which leaves m-2.
        QCOMPARE(s.ekran->durum().yoklar(), QStringList{"m-2"});
        QVERIFY(s.ekran->durum().degisti());
        QVERIFY(!s.satir(QStringLiteral("m-1"))->yok());
        QVERIFY(s.satir(QStringLiteral("m-2"))->yok());
        QCOMPARE(s.ekran->kaydetDugmesi()->text(), QStringLiteral("Yoklamayı kaydet (1 yok)"));
        QVERIFY(s.ekran->kaydetDugmesi()->isEnabled());
        // Saved, the service's copy it was built on is the one compared: no
        // question, Büşra stays absent.
        s.ekran->kaydet();
        QTRY_VERIFY(s.kapandi());
        QCOMPARE(sonGovde(s.o, QStringLiteral("PUT"), QStringLiteral("/v1/mesem/yoklama"))["yoklar"].dump(),
                 std::string(R"(["m-2"])"));
    }

    void kaydetHatasiIsaretleriKorur()
    {
        YoklamaSayfasi s(1, {elektrik}, [](SahteSunucu &sv) {
            // Takes the place of the fake server's own PUT handling, so the save fails while the
            // load still works.
            sv.oncele("PUT", "/v1/mesem/yoklama", [](const SahteSunucu::Istek &, SahteSunucu &) {
                return SahteSunucu::Yanit::hata(500, "hata", "Kayıt yapılamadı.");
            });
        });
        QTest::mouseClick(s.satir(QStringLiteral("m-2")), Qt::LeftButton);
        s.ekran->kaydet();
        // The message marks the end of the failed save; only after it do the checks below tell
        // that the page stayed open, with its marks kept and ready to be saved again.
        QTRY_COMPARE(sonBildirim(s.o.pencere.get()), QStringLiteral("Kayıt yapılamadı."));
        QVERIFY(!s.kapandi());
        QVERIFY(s.ekran->durum().degisti());
        QVERIFY(!s.ekran->durum().kaydediliyor());
        QCOMPARE(s.ekran->durum().yoklar(), (QStringList{"m-1", "m-2"}));
        QVERIFY(s.ekran->kaydetDugmesi()->isEnabled());
    }

    // A removal goes through the same PUT address as a save, with "sil" in place of the absent
    // list, and only after a confirmation.
    void silme()
    {
        YoklamaSayfasi s(1, {elektrik});
        QVERIFY(s.ekran->silDugmesi()->isVisible());
        s.ekran->silDugmesi()->click();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Bu dersin yoklaması silinecek ve \"alınmadı\" görünecek. Yok yazılan öğrenciler de "
                                "kalkar. İşlem kayıtlarına yazılır."));
        tikla(soru, QStringLiteral("onay"));
        QTRY_VERIFY(s.kapandi());
        // A removal is announced by the same signal as a save, so whoever listens learns of both.
        QVERIFY(s.kaydedildi);
        QCOMPARE(sonGovde(s.o, QStringLiteral("PUT"), QStringLiteral("/v1/mesem/yoklama")).dump(),
                 std::string(R"({"tarih":"2024-05-06","saat":1,"siniflar":[{"birim":"MESEM Merkezi","sinif":"10-A",)"
                             R"("dal":"Elektrik"}],"sil":true})"));
        QCOMPARE(sonBildirim(s.o.pencere.get()), QStringLiteral("Yoklama kaydı silindi."));
    }

    void saltOkunurGecmis()
    {
        YoklamaSayfasi s(1, {elektrik}, [](SahteSunucu &sv) {
            sv.oncele("GET", "/v1/mesem/yoklama", [](const SahteSunucu::Istek &, SahteSunucu &) {
                // The "duzenlenebilir" flag in the answer makes the sheet read-only.
                return SahteSunucu::Yanit::json(Json::parse(R"({"tarih": "2024-05-03", "bugun": "2024-05-06", "saat": 1,
                    "duzenlenebilir": false, "siniflar": [{"birim": "M", "sinif": "10-A",
                    "yoklama": {"id": "y", "zaman": "2024-05-03T08:00:00Z"}}],
                    "ogrenciler": [{"id": "a", "numara": "1", "ad": "A", "birim": "M", "sinif": "10-A", "ders_sinifi": 0}]})"));
            });
        });
        QVERIFY(s.ekran->metinler().contains(QStringLiteral("Geçmiş günlerin yoklamasını yalnız idareci düzeltebilir.")));
        QVERIFY(!s.ekran->altCubuk()->isVisible());
        QVERIFY(!s.ekran->silDugmesi()->isVisible());
        QVERIFY(!s.satir(QStringLiteral("a"))->dokunulur());
        // Calls the page directly, going around the row that refuses taps: the change itself must
        // be refused as well, not only the click.
        s.ekran->degistir(QStringLiteral("a"));
        QVERIFY(!s.ekran->durum().degisti());
    }

    // The counterpart of the read-only case: here the past day may be edited, so the save bar
    // stays and a notice names the day.
    void yazilabilirGecmisGun()
    {
        YoklamaSayfasi s(1, {elektrik}, {}, QStringLiteral("2024-05-03"));
        QVERIFY(s.ekran->metinler().contains(
            QStringLiteral("Geçmiş gün düzeltiliyor (3 Mayıs 2024 Cuma). Düzeltme işlem kayıtlarına yazılır.")));
        QVERIFY(s.ekran->altCubuk()->isVisible());
    }

    // A colleague saved the same hour after the sheet loaded: two absent
    // where the sheet showed one. A save or a removal asks first;
    // "Vazgeç" and "Yeniden yükle" leave the colleague's sheet on the
    // service, "Yine de kaydet" writes these marks over it.
    void meslektasinYoklamasi_data()
    {
        // Columns: remove instead of save, the object name of the button pressed in the conflict
        // dialog, the absent list expected on the server, and the one expected on screen.
        QTest::addColumn<bool>("sil");
        QTest::addColumn<QString>("secim");
        QTest::addColumn<QStringList>("sunucuda");
        QTest::addColumn<QStringList>("ekranda");
        QTest::newRow("kaydet, vazgeç") << false << "vazgec" << QStringList{"m-1", "m-2"} << QStringList{};
        QTest::newRow("kaydet, yeniden yükle")
            << false << "yenidenYukle" << QStringList{"m-1", "m-2"} << QStringList{"m-1", "m-2"};
        // The page closes in this case, so the last column is not compared; only the server's list
        // is.
        QTest::newRow("kaydet, yine de kaydet") << false << "ustuneYaz" << QStringList{} << QStringList{};
        // Nothing was tapped before the removal, so the screen keeps the m-1 it loaded.
        QTest::newRow("sil, vazgeç") << true << "vazgec" << QStringList{"m-1", "m-2"} << QStringList{"m-1"};
    }
    void meslektasinYoklamasi()
    {
        QFETCH(bool, sil);
        QFETCH(QString, secim);
        QFETCH(QStringList, sunucuda);
        YoklamaSayfasi s(1, {elektrik});
        Json &kayitlar = s.o.sunucu.veri()["mesem"]["yoklamalar"];
        // Reads the record afresh at each call. No value means there is no record, which must stay
        // distinct from a record with nobody absent.
        const auto sunucudaki = [&]() -> std::optional<QStringList> {
            for (const Json &k : kayitlar) {
                if (k["saat"] == 1 && k.value("dal", std::string()) == "Elektrik") {
                    QStringList l;
                    for (const Json &id : k["yoklar"])
                        l.append(QString::fromStdString(id.get<std::string>()));
                    l.sort();
                    return l;
                }
            }
            return std::nullopt;
        };
        // Must come after the page has loaded: the page then holds m-1 while the server holds m-1
        // and m-2, and that difference is the conflict.
        for (Json &k : kayitlar) {
            if (k["saat"] == 1 && k.value("dal", std::string()) == "Elektrik")
                k["yoklar"] = Json::parse(R"(["m-1", "m-2"])");
        }
        if (sil) {
            // A removal asks twice here: the usual confirmation first, then the conflict question
            // awaited below.
            s.ekran->silDugmesi()->click();
            tikla(pencereyiBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        } else {
            // Ahmet came after all: everybody present here.
            QTest::mouseClick(s.satir(QStringLiteral("m-1")), Qt::LeftButton);
            s.ekran->kaydet();
        }
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_cakisma"));
        QVERIFY(soru);
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
            QStringLiteral("Bu dersin yoklaması siz düzenlerken başka bir yerden değişti.")));
        tikla(soru, secim);
        if (secim == QLatin1String("ustuneYaz")) {
            QTRY_VERIFY(s.kapandi());
            QVERIFY(s.kaydedildi);
        } else {
            // The save counts as running while the question is open, so its end is awaited first.
            // The short pause then gives a wrong close or a late PUT time to show.
            QTRY_VERIFY(!s.ekran->durum().kaydediliyor());
            QTest::qWait(50);
            QVERIFY(!s.kapandi());
            // The conflict is noticed before anything is written: no PUT has gone out, so backing
            // out leaves nothing to undo.
            QVERIFY(s.o.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/mesem/yoklama")).isEmpty());
            QStringList ekranda = s.ekran->durum().yoklar();
            ekranda.sort();
            QTEST(ekranda, "ekranda");
            // Marks still to save stay marked so; the service's sheet has none.
            QCOMPARE(s.ekran->durum().degisti(), !sil && secim == QLatin1String("vazgec"));
            // For a recorded lesson the save button follows the unsaved marks: enabled after
            // backing out of a save, disabled after a reload or an abandoned removal.
            QVERIFY(s.ekran->kaydetDugmesi()->isEnabled() == s.ekran->durum().degisti());
        }
        // Checked for all choices: overwriting leaves an empty list, the others the colleague's
        // two.
        QCOMPARE(sunucudaki(), std::optional<QStringList>(sunucuda));
    }

    // Both ways out, closing the page and returning to the first page of the stack, must ask while
    // marks are unsaved. Staying keeps the marks, leaving discards them without a request.
    void cikarkenSorar()
    {
        YoklamaSayfasi s(1, {elektrik});
        QTest::mouseClick(s.satir(QStringLiteral("m-2")), Qt::LeftButton);
        s.ekran->kapat();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Yoklama kaydedilmedi"));
        tikla(soru, QStringLiteral("vazgec"));
        QTest::qWait(50);
        QVERIFY(!s.kapandi());
        QVERIFY(s.ekran->durum().yokMu(QStringLiteral("m-2")));
        // The section's close event asks as well, and leaving drops the marks.
        QVERIFY(!s.o.yigin->ilkSayfayaDon());
        // The return to the first page reported false because it was waiting for this answer;
        // confirming lets the page close afterwards.
        soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        tikla(soru, QStringLiteral("onay"));
        QTRY_VERIFY(s.kapandi());
        QVERIFY(!s.kaydedildi);
        QVERIFY(s.o.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/mesem/yoklama")).isEmpty());
    }

    // Two kinds of failure: the server's own error text is shown as it came, while an answer with
    // a field of the wrong type or an unreadable time gives a general message.
    void yuklemeHatalari_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("sunucu") << "" << "Yoklama okunamadı.";
        QTest::newRow("ders sayı")
            << R"({"tarih": "a", "bugun": "b", "saat": 1, "siniflar": [{"sinif": "9-A", "ders": 3}]})"
            << "Beklenmeyen bir hata oluştu.";
        QTest::newRow("zaman okunamaz")
            << R"({"tarih": "a", "bugun": "b", "saat": 1, "siniflar": [{"sinif": "9-A", "yoklama": {"id": "y", "zaman": "?"}}]})"
            << "Beklenmeyen bir hata oluştu.";
    }
    void yuklemeHatalari()
    {
        QFETCH(QString, cevap);
        QFETCH(QString, mesaj);
        YoklamaSayfasi s(1, {elektrik}, [cevap](SahteSunucu &sv) {
            sv.oncele("GET", "/v1/mesem/yoklama", [cevap](const SahteSunucu::Istek &, SahteSunucu &sv) {
                // The flag is looked up at each request, so one handler fails the first load and
                // serves the retry. The good answer has no classes or students, and the page must
                // accept that too.
                if (sv.veri().value("duzeldi", false))
                    return SahteSunucu::Yanit::json(Json::parse(R"({"tarih": "2024-05-06", "bugun": "2024-05-06", "saat": 1})"));
                if (cevap.isEmpty())
                    return SahteSunucu::Yanit::hata(500, "hata", "Yoklama okunamadı.");
                return SahteSunucu::Yanit::json(Json::parse(cevap.toStdString()));
            });
        });
        QCOMPARE(s.ekran->durum().hata(), mesaj);
        QVERIFY(!s.ekran->durum().yoklama());
        QVERIFY(!s.ekran->altCubuk()->isVisible());
        auto *kutu = s.ekran->findChild<BilgiKutusu *>(QStringLiteral("hata_kutusu"));
        QCOMPARE(kutu->metin(), mesaj);
        // Set before the retry is pressed, or the second request would fail like the first.
        s.o.sunucu.veri()["duzeldi"] = true;
        tikla(s.ekran, QStringLiteral("tekrar"));
        QTRY_VERIFY(s.ekran->durum().yoklama());
        QVERIFY(!s.ekran->durum().hata());
    }

    // The badge needs no server or page: 44 gives both sides of its size hint, and the lesson
    // number becomes the name read by assistive tools.
    void rozet()
    {
        MesemSaatRozeti r(3, QColor(0x3D, 0x7A, 0x9E), 44);
        QCOMPARE(r.sizeHint(), QSize(44, 44));
        QCOMPARE(r.accessibleName(), QStringLiteral("3. ders"));
    }
};

// The moc include below has to follow the class, because a Q_OBJECT class defined in a source file
// gets its meta-object code from there.
KAVROLA_TEST(TstMesemYoklama)
#include "tst_mesem_yoklama.moc"
