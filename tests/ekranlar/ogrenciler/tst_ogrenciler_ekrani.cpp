/*
 * Runs the student list screen and the windows it opens against a fake service, checking what the
 * user sees as well as what was sent and stored. Each test builds its own fixture, which prepares
 * the service, opens the screen and waits for the first load to bring rows or an error. The test
 * then acts through the screen's methods or named widgets and reads the last notice, the logged
 * requests and the service's records. A reload returns before its answer is in, so waiting checks
 * have to come before plain ones. Records changed directly in the service reach the screen at its
 * next load.
 */
#include "bilesenler/cipler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/kutular.h"
#include "bilesenler/marka_parcalari.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "ekranlar/ogrenciler/ogrenci_akislari.h"
#include "ekranlar/ogrenciler/ogrenci_formu.h"
#include "ekranlar/ogrenciler/ogrenciler_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_pencere.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using Json = SahteSunucu::Json;

namespace {

// One open student screen with its own service, session and window. The helpers look at two
// different sides: ogrenci() reads what the screen has loaded, kayit() what the service holds, and
// the two differ between a change in the service and the next load.
struct Ekran
{
    // Declared before the screen pointer because the constructor takes the service, the session
    // and the window from it.
    OgrenciOrtami o;
    OgrencilerEkrani *ekran = nullptr;

    // hazirla runs before the screen exists, so its changes are already there for the first load.
    // The wait ends on rows or on an error, at the latest after 5000 ms, and its result is
    // dropped: a test that needs one of the two has to check for it itself.
    explicit Ekran(const QString &suzgec = QStringLiteral("tumu"), std::function<void(SahteSunucu &)> hazirla = {})
    {
        // The session already holds a profile at this point, and hazirla may have changed the
        // school's modules or units in the service. Without renewing the profile the screen would
        // be built from the old school.
        if (hazirla) {
            hazirla(o.sunucu);
            QCoro::waitFor(o.oturum->profilYenile());
        }
        ekran = new OgrencilerEkrani(suzgec, o.pencere.get());
        ekran->resize(1000, 800);
        ekran->show();
        (void)QTest::qWaitFor([this] { return ekran->satirlar().has_value() || ekran->hata().has_value(); }, 5000);
    }

    // Numbers of the rows left after the filter and the search, in the order the screen gives
    // them, so a comparison with a list checks the order too.
    QStringList gorunenNumaralar() const
    {
        QStringList s;
        for (const Ogrenci &og : ekran->gorunenler())
            s.append(og.numara);
        return s;
    }

    // Texts of the filter pills in order, with "*" added to a selected one: "Tümü (21)*" is the
    // chosen filter with its count. One comparison thus covers labels, counts, order and
    // selection.
    QStringList haplar() const
    {
        QStringList s;
        for (SelectPill *h : ekran->haplar())
            s.append(h->text() + (h->secili() ? QStringLiteral("*") : QString()));
        return s;
    }

    // Needs a finished load, as it reads through satirlar() without checking it. The student is
    // returned by value, so a test can keep it while the list is loaded again. An unknown id ends
    // the whole test program through qFatal.
    Ogrenci ogrenci(const QString &id) const
    {
        for (const Ogrenci &og : ekran->satirlar()->ogrenciler()) {
            if (og.id == id)
                return og;
        }
        qFatal("öğrenci yok");
    }

    // Returns a reference into the service's own data, so assigning through it changes the record
    // that later requests see. The search is by the present id: once a test has written another id
    // into the record, the old one is no longer found. Don't hold the reference across an
    // insertion into or removal from the list.
    Json &kayit(const QString &id)
    {
        for (Json &og : o.sunucu.veri()["ogrenciler"]["ogrenciler"]) {
            if (og["id"] == id.toStdString())
                return og;
        }
        qFatal("kayıt yok");
    }
};

} // namespace

class TstOgrencilerEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void haplarVeSuzgecler()
    {
        Ekran e;
        QVERIFY(e.ekran->satirlar());
        // The fixture has 22 students, and "Tümü" counts 21 of them: the graduate appears under
        // "Mezunlar" alone. The 21 are the 20 of the general list and the one from outside the
        // school; the other lists overlap with these.
        QCOMPARE(e.haplar(), (QStringList{"Tümü (21)*", "Genel öğrenci (20)", "Yemekhane (8)", "Taşımalı (5)",
                                         "Pansiyon (5)", "Kurum dışı (1)", "Mezunlar (1)"}));
        QCOMPARE(e.gorunenNumaralar().size(), 21);
        e.ekran->haplar().last()->click();
        QCOMPARE(e.ekran->suzgec(), QStringLiteral("mezun"));
        QCOMPARE(e.gorunenNumaralar(), QStringList{"88"});
        e.ekran->suzgecSec(QStringLiteral("tasimali"));
        QCOMPARE(e.gorunenNumaralar(), (QStringList{"108", "136", "164", "192", "220"}));
        // The filter and the search both apply, and both survive a reload.
        e.ekran->aramaAlani()->setText(QStringLiteral("1"));
        // Of the five numbers left by the filter, 220 is the one without a "1" in it, so it drops
        // out.
        QCOMPARE(e.gorunenNumaralar(), (QStringList{"108", "136", "164", "192"}));
        // No number contains these letters, so the match is on another of the student's fields.
        // The student found, 122, is not on the tasimali list, which is why the result is empty
        // until the filter goes back to "tumu".
        e.ekran->aramaAlani()->setText(QStringLiteral("şah"));
        QCOMPARE(e.gorunenNumaralar(), QStringList{});
        QCOMPARE(e.ekran->bosMetni(), QStringLiteral("Aramaya uyan öğrenci yok."));
        e.ekran->suzgecSec(QStringLiteral("tumu"));
        QCOMPARE(e.gorunenNumaralar(), QStringList{"122"});
        // Waits for the whole reload here, so the next check may be a plain one. If the reload
        // reset the filter or the search, the rows would no longer be just 122.
        QCoro::waitFor(e.ekran->yukle());
        QCOMPARE(e.gorunenNumaralar(), QStringList{"122"});
    }

    void mezunsuzOkuldaMezunSuzgeci()
    {
        // The record erased is the last one, the graduate's, so "Mezunlar" loses its pill while
        // "Tümü" stays at 21. Leaving one module takes away the pills of the canteen, transport
        // and boarding lists.
        Ekran e(QStringLiteral("mezun"), [](SahteSunucu &s) {
            Json &l = s.veri()["ogrenciler"]["ogrenciler"];
            l.erase(l.end() - 1);
            s.veri()["okul"]["moduller"] = Json::array({"kilik_kiyafet"});
        });
        // No pill carries the "*": the filter asked for has no pill here. The screen still keeps
        // that filter and shows no rows, rather than falling back to the whole list.
        QCOMPARE(e.haplar(), (QStringList{"Tümü (21)", "Genel öğrenci (20)", "Kurum dışı (1)"}));
        QCOMPARE(e.gorunenNumaralar(), QStringList{});
        QCOMPARE(e.ekran->bosMetni(), QStringLiteral("Aramaya uyan öğrenci yok."));
    }

    void ilkYuklemeHatasiVeTekrar()
    {
        Ekran e(QStringLiteral("tumu"), [](SahteSunucu &s) {
            // The handler reads the flag again at each request, so the test can switch the service
            // between failing and answering while the screen is open. A missing flag counts as
            // true, which makes the first load fail.
            s.oncele("GET", "/v1/ogrenciler", [](const SahteSunucu::Istek &, SahteSunucu &s) {
                if (s.veri().value("ret_ogrenciler", true))
                    return SahteSunucu::Yanit::hata(500, "hata", "Liste alınamadı.");
                return SahteSunucu::Yanit::json({{"ogrenciler", Json::array()}});
            });
        });
        QCOMPARE(e.ekran->hata(), QStringLiteral("Liste alınamadı."));
        QVERIFY(!e.ekran->satirlar());
        e.o.sunucu.veri()["ret_ogrenciler"] = false;
        tikla(e.ekran, QStringLiteral("tekrar"));
        QTRY_VERIFY(e.ekran->satirlar());
        // The list itself is empty here, so the text tells how to fill it. With students present
        // but none matching, the screen uses the other text, "Aramaya uyan öğrenci yok."
        QCOMPARE(e.ekran->bosMetni(), QStringLiteral("Henüz öğrenci yok. Sağ üstteki Excel düğmesiyle listeyi yükleyin ya "
                                                     "da tek tek ekleyin."));
        // A later failure keeps the rows and says nothing.
        e.o.sunucu.veri()["ret_ogrenciler"] = true;
        e.ekran->yukle();
        // hata() and satirlar() can both hold a value: an error after a good load is recorded
        // beside the rows instead of replacing them. Code that takes a set error to mean there are
        // no rows would be wrong.
        QTRY_VERIFY(e.ekran->hata());
        QVERIFY(e.ekran->satirlar());
        QVERIFY(e.ekran->aramaAlani()->isVisible());
    }

    void okunamayanOgrenciYuklemeyiBozar()
    {
        // The fourth record gets a number where the screen expects text. One record that can't be
        // read refuses the whole load, so the user never sees a list that is silently short of a
        // student.
        Ekran e(QStringLiteral("tumu"), [](SahteSunucu &s) { s.veri()["ogrenciler"]["ogrenciler"][3]["numara"] = 12; });
        QCOMPARE(e.ekran->hata(), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QVERIFY(!e.ekran->satirlar());
    }

    void mezuniyetGeriAlinir()
    {
        Ekran e;
        // For a graduate, duzenle() opens the graduate's own window in place of the edit form, so
        // the way to undo a graduation starts from the same call as an edit.
        e.ekran->duzenle(e.ogrenci(QStringLiteral("o-21")));
        QDialog *d = pencereyiBekle(QStringLiteral("mezun_penceresi"));
        QVERIFY(d);
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(QStringLiteral("No 88, 12-B\n20.06.2025")));
        QVERIFY(!acikPencere(QStringLiteral("ogrenci_formu")));
        tikla(d, QStringLiteral("geri_al"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("KEREM UYSAL yeniden öğrenci; listeleri: Genel öğrenci, Yemekhane."));
        QCOMPARE(e.o.istekler("POST", "/v1/yonetim/ogrenciler/o-21/mezuniyet-geri-al").size(), 1);
        // Read from the reloaded rows, not from the service: the screen must have fetched the list
        // again for the date to be gone.
        QVERIFY(!e.ogrenci(QStringLiteral("o-21")).mezunTarihi);
        QVERIFY(!e.ekran->mesgul());
    }

    void silmeNumarayiIster()
    {
        Ekran e;
        // Spaces around the stored number test the comparison in the confirmation: " 108 " in the
        // record and " 108" typed later have to count as equal, so both sides are compared without
        // their outer spaces.
        e.kayit(QStringLiteral("o-2"))["numara"] = " 108 ";
        // Three kinds of count: a positive one, a zero and one that isn't a number. Just the first
        // may appear in the text, so the window names 2 violations and leaves out the other two
        // entries.
        e.o.sunucu.veri()["kayit_sayilari"]["o-2"] = {{"kiyafet_ihlali", 2}, {"yemek_yoklamasi", 0}, {"servis_yoklamasi", "x"}};
        e.ekran->yukle();
        // Waits until the screen itself holds the changed number, since sil() is given the student
        // as the screen has it.
        QTRY_COMPARE(e.ogrenci(QStringLiteral("o-2")).numara, QStringLiteral(" 108 "));
        e.ekran->sil(e.ogrenci(QStringLiteral("o-2")));
        QDialog *d = pencereyiBekle(QStringLiteral("silme_onayi"));
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("kayitlar"))->text(),
                 QStringLiteral("Birlikte silinecek kayıtlar: 2 kılık kıyafet ihlali."));
        auto *alan = d->findChild<QLineEdit *>(QStringLiteral("numara"));
        auto *sil = d->findChild<QAbstractButton *>(QStringLiteral("sil"));
        // A beginning of the number, the number with a digit too many and another student's
        // number: neither a partial match nor a longer one may enable the button.
        for (const char *yanlis : {"10", "1080", "115"}) {
            alan->setText(QString::fromLatin1(yanlis));
            QVERIFY(!sil->isEnabled());
        }
        alan->setText(QStringLiteral(" 108"));
        QVERIFY(sil->isEnabled());
        sil->click();
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("MEHMET KAYA silindi."));
        QCOMPARE(e.o.istekler("DELETE", "/v1/yonetim/ogrenciler/o-2").size(), 1);
        // 22 students less the deleted one; the graduate is counted in satirlar().
        QTRY_COMPARE(e.ekran->satirlar()->size(), 21);
    }

    // Ids become part of the request path, so one holding path characters must neither reach
    // another address nor name another student.
    void kimlikYolunTekParcasi()
    {
        Ekran e;
        // Put into a path as it stands, this id would add segments, step up one of them and start
        // a query at the "?". It has to be encoded to arrive as a single segment.
        e.kayit(QStringLiteral("o-3"))["id"] = "a/../b?c";
        // Two dots are a step up in a path, and URL handling may treat them so even when
        // percent-encoded. Such an id therefore can't be sent as a segment at all, and the screen
        // must refuse it itself.
        e.kayit(QStringLiteral("o-4"))["id"] = "..";
        e.ekran->yukle();
        QTRY_VERIFY(e.ekran->satirlar()->ogrenciler()[2].id == QStringLiteral("a/../b?c"));
        e.ekran->sil(e.ogrenci(QStringLiteral("a/../b?c")));
        QDialog *d = pencereyiBekle(QStringLiteral("silme_onayi"));
        QVERIFY(d);
        d->findChild<QLineEdit *>(QStringLiteral("numara"))->setText(QStringLiteral("115"));
        tikla(d, QStringLiteral("sil"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("ZEYNEP DEMİR silindi."));
        // The id reached the service as one segment and named that student.
        QTRY_COMPARE(e.o.sunucu.kayitlar().last().yontem, QStringLiteral("GET"));
        // Counts deletions by method alone, whatever their path, so a DELETE that went to a wrong
        // address would be counted as well.
        int silme = 0;
        for (const SahteSunucu::Kayit &k : e.o.sunucu.kayitlar())
            silme += k.yontem == QLatin1String("DELETE") ? 1 : 0;
        QCOMPARE(silme, 1);
        for (const Json &og : e.o.sunucu.veri()["ogrenciler"]["ogrenciler"])
            QVERIFY(og["id"] != "a/../b?c");
        // The cast to size_t is needed because QCOMPARE wants both sides to have the same type,
        // and the JSON array's size() returns size_t.
        QCOMPARE(e.o.sunucu.veri()["ogrenciler"]["ogrenciler"].size(), size_t(21));

        // Empties the log first, so that the empty log checked below speaks for the ".." student
        // alone. The error notice must come without a single request having gone out.
        e.o.sunucu.kayitlariTemizle();
        e.ekran->sil(e.ogrenci(QStringLiteral("..")));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QVERIFY(e.o.sunucu.kayitlar().isEmpty());
    }

    void sinifAtlatmaVeGeriAlma()
    {
        Ekran e;
        e.ekran->sinifAtlat();
        QDialog *d = pencereyiBekle(QStringLiteral("atlatma_onayi"));
        QVERIFY(d);
        QVERIFY(!acikPencere(QStringLiteral("secim_penceresi")));
        // The first request is a preview: it has no "onay" key and changes nothing. The school has
        // no units, so no unit is asked for and "birim" goes as null.
        QCOMPARE(e.o.govde(e.o.istekler("POST", "/v1/yonetim/sinif-atlat").front()).dump(), std::string(R"({"birim":null})"));
        // 18 and 3 make 21 of the 22 students: the one who has already graduated is not promoted
        // again.
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("ozet"))->text(),
                 QStringLiteral("18 öğrenci bir üst sınıfa geçecek, 3 öğrenci mezun olacak."));
        auto *kelime = d->findChild<QLineEdit *>(QStringLiteral("onay_kelimesi"));
        auto *atlat = d->findChild<QAbstractButton *>(QStringLiteral("atlat"));
        // Typed as keys rather than set as text, so the field's own handling of input runs: small
        // letters turn into capitals as they come.
        QTest::keyClicks(kelime, QStringLiteral("atla"));
        QCOMPARE(kelime->text(), QStringLiteral("ATLA"));
        QVERIFY(!atlat->isEnabled());
        // The word is now "ATLAT" with a space after it; the outer space doesn't count, and the
        // button opens just with the whole word.
        QTest::keyClicks(kelime, QStringLiteral("t "));
        QVERIFY(atlat->isEnabled());
        atlat->click();
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("18 öğrenci bir üst sınıfa geçti, 3 öğrenci mezun oldu. Yanlışsa "
                                                          "bugün içinde geri alabilirsiniz."));
        // The preview is made once more right before the promotion.
        const auto istekler = e.o.istekler("POST", "/v1/yonetim/sinif-atlat");
        // In order: the preview for the dialog, the preview repeated after the press, and the
        // promotion. The last alone carries the confirmation word, which is what tells a promotion
        // from a preview.
        QCOMPARE(istekler.size(), 3);
        QCOMPARE(e.o.govde(istekler[1]).dump(), std::string(R"({"birim":null})"));
        QCOMPARE(e.o.govde(istekler[2]).dump(), std::string(R"({"birim":null,"onay":"ATLAT"})"));
        QTRY_COMPARE(e.ogrenci(QStringLiteral("o-1")).sinif, QStringLiteral("10-A"));

        e.ekran->atlatmayiGeriAl();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("21 öğrenci eski sınıfına döndü."));
        QTRY_COMPARE(e.ogrenci(QStringLiteral("o-1")).sinif, QStringLiteral("9-A"));
    }

    void birimliOkuldaAnaBirimSecilir()
    {
        // The units have to be set through the fixture's preparation: the profile is renewed after
        // it, and the screen decides from the profile whether to ask for a unit.
        Ekran e(QStringLiteral("tumu"), [](SahteSunucu &s) {
            s.veri()["okul"]["birimler"] = Json::array({"Açık Lise"});
        });
        QCOMPARE(e.o.oturum->profil()->okul.birimler, QStringList{"Açık Lise"});
        e.ekran->sinifAtlat();
        QDialog *secim = pencereyiBekle(QStringLiteral("secim_penceresi"));
        QVERIFY(secim);
        tikla(secim, QStringLiteral("secenek_0"));
        QVERIFY(pencereyiBekle(QStringLiteral("atlatma_onayi")));
        // With units in the school the first choice sends a string for "birim", where a school
        // without units sends null. The two must stay distinct in the request.
        QCOMPARE(e.o.govde(e.o.istekler("POST", "/v1/yonetim/sinif-atlat").front()).dump(), std::string(R"({"birim":""})"));
    }

    void atlatilacakYoksaSorulmaz()
    {
        Ekran e(QStringLiteral("tumu"), [](SahteSunucu &s) {
            for (Json &og : s.veri()["ogrenciler"]["ogrenciler"])
                og["sinif"] = "";
        });
        // The preview already tells that nobody would move up, so the run ends with a notice and
        // the confirmation window is not opened.
        e.ekran->sinifAtlat();
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Sınıf atlatılacak öğrenci yok."));
        QVERIFY(!acikPencere(QStringLiteral("atlatma_onayi")));
    }

    void listeBosaltilir()
    {
        Ekran e;
        e.ekran->listeyiBosalt();
        QDialog *secim = pencereyiBekle(QStringLiteral("secim_penceresi"));
        QVERIFY(secim);
        QCOMPARE(secim->findChild<QAbstractButton *>(QStringLiteral("secenek_0"))->text(),
                 QStringLiteral("Genel öğrenci listesi"));
        // The choices are numbered from 0, starting with the general list; number 2 is the
        // transport list, as the next window's title confirms.
        tikla(secim, QStringLiteral("secenek_2"));
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Taşımalı listesini boşalt"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Listedeki 5 öğrenci bu listeden çıkarılacak. Yeni yılın listesini sonra Excel ile "
                                "yükleyebilirsiniz."));
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("5 öğrenci taşımalı listesinden çıkarıldı."));
        QCOMPARE(e.o.govde(e.o.istekler("POST", "/v1/yonetim/ogrenciler/liste-bosalt").front()).dump(),
                 std::string(R"({"liste":"tasimali"})"));
        // The pill stays with a count of 0: an emptied list keeps its filter, unlike the list of a
        // module the school doesn't have. Index 3 is its place in the row of pills, and without
        // the "*" it is not the selected one.
        QTRY_COMPARE(e.haplar()[3], QStringLiteral("Taşımalı (0)"));
    }

    void excelIndirilir()
    {
        Ekran e;
        const QString dizin = e.o.dizin.path();
        // Replaces the window that asks where to save: the coroutine answers at once with the
        // suggested name inside the test's own directory, so no window of the system waits for a
        // user. The directory is captured by value, as the function outlives this line.
        dosya_kaydi::kayitPenceresi() = [dizin](QWidget *, QString, QString ad, QString, QString)
            -> QCoro::Task<std::optional<QString>> { co_return dizin + QLatin1Char('/') + ad; };
        e.ekran->excelIndir();
        QDialog *secim = pencereyiBekle(QStringLiteral("secim_penceresi"));
        QVERIFY(secim);
        QCOMPARE(secim->findChild<QAbstractButton *>(QStringLiteral("secenek_0"))->text(), QStringLiteral("Bütün öğrenciler"));
        tikla(secim, QStringLiteral("secenek_0"));
        const QString onek = QStringLiteral("Excel kaydedildi: ");
        QTRY_VERIFY(sonBildirim(e.ekran).startsWith(onek));
        // The path is cut out of the notice itself, so the file check below also proves that the
        // user was told the place where the file really is.
        const QString yol = sonBildirim(e.ekran).mid(onek.size());
        QVERIFY(QFileInfo(yol).fileName().startsWith(QStringLiteral("Tum_Ogrenciler_")));
        QVERIFY(QFile::exists(yol));
        // The download takes in all 22 students, the graduate included, although the "Tümü" pill
        // counts 21.
        QCOMPARE(e.o.sunucu.veri()["excel_indirmeleri"][0].dump(),
                 std::string(R"({"rapor":"ogrenci_listesi","liste":"tumu","adet":22})"));
        QVERIFY(!e.ekran->mesgul());
    }

    void bosListeIndirilmez()
    {
        Ekran e(QStringLiteral("tumu"), [](SahteSunucu &s) {
            for (Json &og : s.veri()["ogrenciler"]["ogrenciler"])
                og["pansiyon"] = false;
        });
        // Called directly with the list's name, past the window that offers the lists. An empty
        // list ends in a notice that names it.
        excel_indirme::ogrenciListesiniIndir(e.ekran, QStringLiteral("pansiyon"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Pansiyon listesinde öğrenci yok."));
    }

    void yeniOgrenciKaydedilir()
    {
        Ekran e;
        e.ekran->ekle();
        auto *form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
        QVERIFY(form);
        // The first press comes with the fields empty: the form refuses by itself and, as the
        // empty log shows, sends nothing.
        tikla(form, QStringLiteral("kaydet"));
        QTRY_VERIFY(form->hata());
        QCOMPARE(*form->hata(), QStringLiteral("Numara ve ad zorunlu."));
        QVERIFY(e.o.istekler("POST", "/v1/yonetim/ogrenciler").isEmpty());
        form->alan(QStringLiteral("numara"))->setText(QStringLiteral(" 999 "));
        form->alan(QStringLiteral("ad"))->setText(QStringLiteral("Yeni"));
        // Choosing the boarding list is what brings up the room field, so the test waits for the
        // field before writing in it.
        tikla(form, QStringLiteral("ekle_liste_3"));
        QTRY_VERIFY(form->alan(QStringLiteral("oda"))->isVisible());
        form->alan(QStringLiteral("oda"))->setText(QStringLiteral("301"));
        QVERIFY(form->alan(QStringLiteral("dal"))->isVisible());
        tikla(form, QStringLiteral("kaydet"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Öğrenci kaydedildi."));
        // The body is compared as text, so the order of the keys and the fields left empty count
        // as well. The number goes out as "999", without the spaces typed around it.
        QCOMPARE(e.o.govde(e.o.istekler("POST", "/v1/yonetim/ogrenciler").front()).dump(),
                 std::string(R"({"numara":"999","birim":"","ad":"Yeni","soyad":"","sinif":"","dal":"","koy":"","oda":"301",)"
                             R"("kurum":"","cinsiyet":"","liste":"pansiyon"})"));
        QTRY_COMPARE(e.ekran->satirlar()->size(), 23);
    }

    void duzenlemeVeKurumDisiBirim()
    {
        Ekran e;
        // A unit added elsewhere after this session's profile was loaded.
        e.o.sunucu.veri()["okul"]["birimler"] = Json::array({"Açık Lise"});
        // The session's profile knows no units at this point, while the service already has one.
        // The save has to add a unit for students from outside the school without losing the one
        // the session has not seen.
        e.ekran->duzenle(e.ogrenci(QStringLiteral("o-3")));
        auto *form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
        QVERIFY(form);
        QCOMPARE(form->alan(QStringLiteral("numara"))->text(), QStringLiteral("115"));
        form->findChild<QCheckBox *>(QStringLiteral("kurum_disi"))->setChecked(true);
        QTRY_VERIFY(form->alan(QStringLiteral("kurum"))->isVisible());
        form->alan(QStringLiteral("kurum"))->setText(QStringLiteral("Fen Lisesi"));
        form->findChild<QCheckBox *>(QStringLiteral("liste_pansiyon"))->setChecked(false);
        QTRY_VERIFY(!form->alan(QStringLiteral("oda"))->isVisible());
        tikla(form, QStringLiteral("kaydet"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Öğrenci bilgileri güncellendi."));
        // The whole list of units is written at once. Built from the session's profile it would
        // hold "Kurum Dışı" alone and would wipe out "Açık Lise", so the form must take the
        // service's present units as its base.
        QCOMPARE(e.o.govde(e.o.istekler("PUT", "/v1/yonetim/okul/birimler").front()).dump(),
                 std::string(R"({"birimler":["Açık Lise","Kurum Dışı"]})"));
        const Json g = e.o.govde(e.o.istekler("PATCH", "/v1/yonetim/ogrenciler/o-3").front());
        QVERIFY(g["birim"] == "Kurum Dışı");
        QVERIFY(g["kurum"] == "Fen Lisesi");
        // The room field was hidden when the boarding list was unticked, yet its value still goes
        // with the save: hiding a field doesn't clear it.
        QVERIFY(g["oda"] == "202");
        QVERIFY(g["pansiyon"] == false);
        // After the save the session's profile holds both units, the one added elsewhere and the
        // one this save made.
        QCOMPARE(e.o.oturum->profil()->okul.birimler, (QStringList{"Açık Lise", "Kurum Dışı"}));
    }

    void formdanSilme()
    {
        Ekran e;
        e.ekran->duzenle(e.ogrenci(QStringLiteral("o-5")));
        auto *form = pencereyiBekle(QStringLiteral("ogrenci_formu"));
        QVERIFY(form);
        tikla(form, QStringLiteral("sil"));
        QVERIFY(pencereyiBekle(QStringLiteral("silme_onayi")));
    }

    // An error that comes, here with the sheet scrolled to its foot, moves
    // neither "KAYDET" nor the delete button under it.
    void hataKaydetiOynatmaz_data()
    {
        // True when the service cuts the connection during the save, false when the form itself
        // refuses an empty number. The error has to leave the buttons in place on both ways.
        QTest::addColumn<bool>("kopuk");
        QTest::addColumn<QString>("hata");
        QTest::newRow("bağlantı koptu") << true
                                        << QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar "
                                                          "deneyin.");
        QTest::newRow("numara boş") << false << QStringLiteral("Numara ve ad zorunlu.");
    }
    void hataKaydetiOynatmaz()
    {
        QFETCH(bool, kopuk);
        QFETCH(QString, hata);
        Ekran e;
        // Set for both rows, but it matters in the first: with the number empty the form stops
        // before sending.
        e.o.sunucu.oncele(QStringLiteral("PATCH"), QStringLiteral("/v1/yonetim/ogrenciler/:id"),
                          [](const SahteSunucu::Istek &, SahteSunucu &) {
                              SahteSunucu::Yanit y;
                              y.kes = true;
                              return y;
                          });
        e.ekran->duzenle(e.ogrenci(QStringLiteral("o-5")));
        auto *form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
        QVERIFY(form);
        if (!kopuk)
            form->alan(QStringLiteral("numara"))->clear();
        // Low enough for the form's content to need scrolling; the check on the scroll bar's
        // maximum makes sure the case is really tested.
        form->resize(560, 600);
        QScrollBar *kaydirma = form->findChild<QScrollArea *>()->verticalScrollBar();
        QTRY_VERIFY(kaydirma->maximum() > 0);
        kaydirma->setValue(kaydirma->maximum());
        // Gives a widget's place within the form. Pending layout requests are carried out first,
        // or the place read could be the one from before the error box came. Several widgets may
        // share a name, so the first visible one counts; (-1, -1) means none is visible.
        const auto yer = [form](const QString &ad) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (QWidget *w : form->findChildren<QWidget *>(ad))
                if (w->isVisible())
                    return w->mapTo(form, QPoint(0, 0));
            return QPoint(-1, -1);
        };
        const QPoint kaydet = yer(QStringLiteral("kaydet"));
        const QPoint sil = yer(QStringLiteral("sil"));
        // Guards the comparison below: two missing buttons would both give (-1, -1) and compare as
        // unmoved.
        QVERIFY(kaydet.y() > 0 && sil.y() > kaydet.y());
        tikla(form, QStringLiteral("kaydet"));
        QTRY_COMPARE(form->hata(), hata);
        QTRY_VERIFY(!form->kaydediliyor());
        QTRY_COMPARE(yer(QStringLiteral("kaydet")), kaydet);
        QCOMPARE(yer(QStringLiteral("sil")), sil);
        const QList<FormHatasi *> kutular = form->findChildren<FormHatasi *>();
        // The form has several error boxes, and it is enough that one is visible. Without this
        // check an error that is never shown would pass as one that moves nothing.
        QVERIFY(std::any_of(kutular.cbegin(), kutular.cend(), [](FormHatasi *h) { return h->kutu()->isVisible(); }));
    }

    // A list switch ticked or a field typed while "KAYDET" saves: the save
    // writes what stood at the press; the sheet stays open with the later
    // change, unsaved, and the next press saves it without taking the
    // sheet's own save for a colleague's.
    void kaydederkenDegisenKalir_data()
    {
        QTest::addColumn<bool>("isaret");
        QTest::newRow("liste işareti") << true;
        QTest::newRow("yazılan alan") << false;
    }
    void kaydederkenDegisenKalir()
    {
        QFETCH(bool, isaret);
        Ekran e;
        e.ekran->duzenle(e.ogrenci(QStringLiteral("o-3")));
        // A QPointer turns null when the form is deleted, so the later check can tell a closed
        // sheet from an open one instead of touching a deleted object.
        QPointer<OgrenciFormu> form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
        QVERIFY(form);
        const QString yol = QStringLiteral("/v1/yonetim/ogrenciler/o-3");
        form->alan(QStringLiteral("oda"))->setText(QStringLiteral("305"));
        // Holding back the answer to the PATCH keeps the form in its saving state for as long as
        // the test needs to make a change; one held answer means that the request has arrived.
        e.o.sunucu.yanitlariTut([](const SahteSunucu::Kayit &k) { return k.yontem == QLatin1String("PATCH"); });
        tikla(form, QStringLiteral("kaydet"));
        QTRY_COMPARE(e.o.sunucu.tutulanYanitlar(), 1);
        // Searches for the check box at each call instead of keeping a pointer, so the test
        // doesn't depend on the same widget surviving the save.
        const auto yemekhane = [&form] { return form->findChild<QCheckBox *>(QStringLiteral("liste_yemekhane")); };
        const bool onceki = yemekhane()->isChecked();
        if (isaret)
            yemekhane()->click();
        else
            QTest::keyClicks(form->alan(QStringLiteral("soyad")), QStringLiteral("x"));
        e.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!form->kaydediliyor());
        // Leaves a moment for a sheet that would close after the save to do so; checked at once,
        // it could still look open.
        QTest::qWait(50);
        QVERIFY(form && form->isVisible());
        QTRY_VERIFY(yemekhane());
        // With the tick changed, the box must show the new state and the surname no "x"; with the
        // surname typed, the reverse. Each row so checks that the later change stayed and that
        // nothing else moved.
        QCOMPARE(yemekhane()->isChecked(), isaret ? !onceki : onceki);
        QCOMPARE(form->alan(QStringLiteral("soyad"))->text().endsWith(QLatin1Char('x')), !isaret);
        QCOMPARE(sonBildirim(form), QStringLiteral("Öğrenci bilgileri güncellendi. Kaydederken yaptığınız değişiklik "
                                                   "kaydedilmedi; kaydetmek için yeniden KAYDET'e basın."));
        // The first save wrote the room that stood at the press, and not the tick made afterwards.
        QVERIFY(e.kayit(QStringLiteral("o-3"))["oda"] == Json("305"));
        QVERIFY(e.kayit(QStringLiteral("o-3"))["yemekhane"] == Json(onceki));
        tikla(form, QStringLiteral("kaydet"));
        // Read from the screen this time: the earlier notice appeared on the form because the
        // sheet stayed open. The absence of the conflict window shows that the form now compares
        // with what it saved itself.
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Öğrenci bilgileri güncellendi."));
        QVERIFY(!acikPencere(QStringLiteral("ortak_cakisma")));
        QCOMPARE(e.o.istekler("PATCH", yol).size(), 2);
        QVERIFY(e.kayit(QStringLiteral("o-3"))["yemekhane"] == Json(isaret ? !onceki : onceki));
        QVERIFY(e.kayit(QStringLiteral("o-3"))["oda"] == Json("305"));
    }

    // A new student's save: what is changed while it is on its way could
    // not follow it (the sheet closes with the student made), so the form
    // takes no change meanwhile.
    void yeniOgrenciKaydederkenKilitli()
    {
        Ekran e;
        e.ekran->ekle();
        QPointer<OgrenciFormu> form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
        QVERIFY(form);
        form->alan(QStringLiteral("numara"))->setText(QStringLiteral("999"));
        form->alan(QStringLiteral("ad"))->setText(QStringLiteral("Yeni"));
        // Keeps the new student's save on its way, so the locked state can be looked at before the
        // sheet closes.
        e.o.sunucu.yanitlariTut([](const SahteSunucu::Kayit &k) { return k.yontem == QLatin1String("POST"); });
        tikla(form, QStringLiteral("kaydet"));
        QTRY_COMPARE(e.o.sunucu.tutulanYanitlar(), 1);
        QVERIFY(form->alan(QStringLiteral("soyad"))->isReadOnly());
        QVERIFY(!form->findChild<QAbstractButton *>(QStringLiteral("ekle_liste_1"))->isEnabled());
        e.o.sunucu.yanitlariBirak();
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Öğrenci kaydedildi."));
    }

    void sunucuReddiFormdaKalir()
    {
        Ekran e;
        e.ekran->duzenle(e.ogrenci(QStringLiteral("o-5")));
        auto *form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
        QVERIFY(form);
        // This number belongs to another student, which the form can't know: the refusal comes
        // from the service. The form stays open with the number typed, ready to be corrected.
        form->alan(QStringLiteral("numara"))->setText(QStringLiteral("101"));
        tikla(form, QStringLiteral("kaydet"));
        QTRY_COMPARE(form->hata(), QStringLiteral("Bu numarayla kayıtlı bir öğrenci var."));
        QVERIFY(form->isVisible());
        QCOMPARE(form->alan(QStringLiteral("numara"))->text(), QStringLiteral("101"));
        QVERIFY(!form->kaydediliyor());
    }

    // Another administrator moves the student to another class after the
    // form loaded it; here only the boarding room is changed and saved.
    // Nothing is merged, and the other's change is never undone in silence:
    // with no change meanwhile the save goes through at once; else the user
    // is asked, and saves over it knowingly, loads the student again (then
    // the room typed again keeps both changes) or saves nothing, the edits
    // kept.
    void baskasininDegisikligiSorulur_data()
    {
        // The value does two jobs: it is the name of the button pressed in the conflict window,
        // and when empty it means that no colleague changed the record.
        QTest::addColumn<QString>("secim");
        QTest::newRow("değişmemiş") << "";
        QTest::newRow("yine de kaydet") << "ustuneYaz";
        QTest::newRow("yeniden yükle") << "yenidenYukle";
        QTest::newRow("vazgeç") << "vazgec";
    }
    void baskasininDegisikligiSorulur()
    {
        QFETCH(QString, secim);
        Ekran e;
        e.ekran->duzenle(e.ogrenci(QStringLiteral("o-3")));
        QPointer<OgrenciFormu> form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
        QVERIFY(form);
        // Changed after the form was opened, so the form still holds class 10-A while the service
        // has 11-C.
        if (!secim.isEmpty())
            e.kayit(QStringLiteral("o-3"))["sinif"] = "11-C";
        form->alan(QStringLiteral("oda"))->setText(QStringLiteral("305"));
        tikla(form, QStringLiteral("kaydet"));
        // Counts the saves that reached the service. Zero while the question is open shows that
        // the conflict is found before anything is written.
        const auto yamalar = [&e] { return e.o.istekler("PATCH", "/v1/yonetim/ogrenciler/o-3").size(); };
        const auto kayitli = [&e](const char *alan) {
            return QString::fromStdString(e.kayit(QStringLiteral("o-3"))[alan].get<std::string>());
        };
        if (secim.isEmpty()) {
            QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Öğrenci bilgileri güncellendi."));
            QVERIFY(!acikPencere(QStringLiteral("ortak_cakisma")));
            QCOMPARE(kayitli("oda"), QStringLiteral("305"));
            return;
        }
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_cakisma"));
        QVERIFY(soru);
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
            QStringLiteral("Öğrencinin kaydı siz düzenlerken başka bir yerden değişti.")));
        QCOMPARE(yamalar(), 0);
        tikla(soru, secim);
        if (secim == QLatin1String("ustuneYaz")) {
            QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Öğrenci bilgileri güncellendi."));
            QCOMPARE(yamalar(), 1);
            // The class goes back from 11-C to 10-A although just the room was edited: a save
            // writes the form's other fields too. This is why the user has to be asked first.
            QCOMPARE(kayitli("sinif"), QStringLiteral("10-A"));
            QCOMPARE(kayitli("oda"), QStringLiteral("305"));
            return;
        }
        QTRY_VERIFY(!form->kaydediliyor());
        QVERIFY(form->isVisible());
        QCOMPARE(yamalar(), 0);
        // Giving up leaves the form as it was: the typed room 305 and the old class 10-A, with
        // nothing sent.
        if (secim == QLatin1String("vazgec")) {
            QCOMPARE(form->alan(QStringLiteral("oda"))->text(), QStringLiteral("305"));
            QCOMPARE(form->alan(QStringLiteral("sinif"))->text(), QStringLiteral("10-A"));
            return;
        }
        // Loading again replaces every edit: the class becomes the colleague's 11-C and the room
        // returns from the typed 305 to the stored 202. The room typed once more is then saved
        // without a question, as the form starts from the present record.
        QCOMPARE(form->alan(QStringLiteral("sinif"))->text(), QStringLiteral("11-C"));
        QCOMPARE(form->alan(QStringLiteral("oda"))->text(), QStringLiteral("202"));
        form->alan(QStringLiteral("oda"))->setText(QStringLiteral("305"));
        tikla(form, QStringLiteral("kaydet"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Öğrenci bilgileri güncellendi."));
        QVERIFY(!acikPencere(QStringLiteral("ortak_cakisma")));
        QCOMPARE(kayitli("sinif"), QStringLiteral("11-C"));
        QCOMPARE(kayitli("oda"), QStringLiteral("305"));
    }

    // Another administrator deleted the student after the list was loaded.
    // Whatever is then done with the student from the list (the form's save,
    // the delete, the undo of a graduation), the answer that says it is
    // gone is shown and the list is loaded again, without the student.
    void silinenOgrenciListedenGider_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("id");
        QTest::newRow("form") << "form" << "o-5";
        QTest::newRow("silme") << "silme" << "o-5";
        QTest::newRow("mezuniyet") << "mezuniyet" << "o-21";
    }
    void silinenOgrenciListedenGider()
    {
        QFETCH(QString, islem);
        QFETCH(QString, id);
        Ekran e;
        // Taken before the record is erased, as the student would look in a list loaded earlier.
        const Ogrenci og = e.ogrenci(id);
        Json &kayitlar = e.o.sunucu.veri()["ogrenciler"]["ogrenciler"];
        kayitlar.erase(std::find_if(kayitlar.begin(), kayitlar.end(),
                                    [&id](const Json &k) { return k["id"] == id.toStdString(); }));
        if (islem == QLatin1String("form")) {
            e.ekran->duzenle(og);
            auto *form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
            QVERIFY(form);
            form->alan(QStringLiteral("sinif"))->setText(QStringLiteral("11-B"));
            tikla(form, QStringLiteral("kaydet"));
        } else if (islem == QLatin1String("silme")) {
            // No confirmation needs answering here: the service's word that the student is gone
            // ends the deletion before that.
            e.ekran->sil(og);
        } else {
            e.ekran->duzenle(og);
            QDialog *d = pencereyiBekle(QStringLiteral("mezun_penceresi"));
            QVERIFY(d);
            tikla(d, QStringLiteral("geri_al"));
        }
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("İstenen kayıt bulunamadı."));
        // The reload follows the notice, so the student's disappearance is waited for and not
        // checked at once.
        QTRY_VERIFY(std::none_of(e.ekran->satirlar()->ogrenciler().cbegin(), e.ekran->satirlar()->ogrenciler().cend(),
                                 [&id](const Ogrenci &o) { return o.id == id; }));
        QVERIFY(!acikPencere(QStringLiteral("ogrenci_formu")));
        QVERIFY(!e.ekran->mesgul());
    }

    // The pointer rests on a student's row; F5 reloads the list while a
    // colleague deleted the student above (or the list was only reloaded).
    // A press a second later opens that student's form or nothing: never
    // the next student's, whose row the reload slid under the pointer.
    void dinlenenSatirBaskaOgrenciyiAcmaz_data()
    {
        // Qt finds this table by its name, the test's own with "_data" added, so the test standing
        // between the two doesn't matter. silinir deletes the student above before the reload;
        // kaydirilmis does it all in a scrolled list.
        QTest::addColumn<bool>("silinir");
        QTest::addColumn<bool>("kaydirilmis");
        QTest::newRow("üstteki silindi") << true << false;
        QTest::newRow("yalnız yenilendi") << false << false;
        QTest::newRow("kaydırılmış, üstteki silindi") << true << true;
        QTest::newRow("kaydırılmış, yalnız yenilendi") << false << true;
    }

    // The pointer rests over the list's empty room below its last row, and a
    // colleague's new students fill it: a press there opens none of them
    // until the pointer moves.
    void bosYereGelenOgrenciAcilmaz()
    {
        // The press is judged by the window rules, which this class sets up in the tests that need
        // them.
        PencereDuzeni::kur();
        // Two students: the list leaves room below them.
        Ekran e(QStringLiteral("tumu"), [](SahteSunucu &s) {
            Json &kayitlar = s.veri()["ogrenciler"]["ogrenciler"];
            // Leaves the first two records, so most of the list's area stays empty.
            kayitlar.erase(kayitlar.begin() + 2, kayitlar.end());
        });
        QWidget *pencere = e.o.pencere.get();
        pencere->resize(1000, 800);
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere));
        QListView *liste = e.ekran->liste();
        QTRY_VERIFY(liste->model()->rowCount() >= 2);
        const int son = liste->model()->rowCount() - 1;
        const QRect sonSatir = liste->visualRect(liste->model()->index(son, 0));
        // A point just under the last row, where the next row would come. With rows 40 pixels
        // high, the second one ends at 79 and the point is at 79 + 20 + 2 = 101, inside a third
        // row from 80 to 119.
        const QPoint ic(sonSatir.center().x(), sonSatir.bottom() + sonSatir.height() / 2 + 2);
        QVERIFY(liste->viewport()->rect().contains(ic));
        QVERIFY(!liste->indexAt(ic).isValid());
        const QPoint p = liste->viewport()->mapTo(pencere, ic);
        yerlesmesiniBekle(pencere, p);
        // Two moves, so that the pointer truly arrives at the spot; the reload below then brings a
        // row under a pointer that no longer moves.
        QTest::mouseMove(pencere->windowHandle(), p + QPoint(20, 0));
        QTest::mouseMove(pencere->windowHandle(), p);
        Json &kayitlar = e.o.sunucu.veri()["ogrenciler"]["ogrenciler"];
        for (int i = 0; i < 3; ++i) {
            // A copy of the last record, made by value because the insertion below may move the
            // array's elements. Each copy gets its own id and number, 9990 to 9992.
            Json yeni = kayitlar.back();
            yeni["id"] = "o-yeni-" + std::to_string(i);
            yeni["numara"] = std::to_string(9990 + i);
            yeni["ad"] = "ZEYNEP";
            yeni["soyad"] = "ZORLU";
            kayitlar.push_back(yeni);
        }
        e.ekran->yukle();
        QTRY_VERIFY(liste->indexAt(ic).isValid());
        QTest::qWait(elMs(300));
        // Together with the wait before it, this puts the press well after the new rows came. The
        // form must still not open: time alone doesn't make a row the user's choice, a movement
        // does.
        PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(elMs(800)));
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, p);
        QTest::qWait(100);
        QVERIFY(!acikPencere(QStringLiteral("ogrenci_formu")));
        // Moved onto it, the hand aims at it.
        QTest::mouseMove(pencere->windowHandle(), p + QPoint(20, 0));
        QTest::mouseMove(pencere->windowHandle(), p);
        QTest::qWait(int(PencereDuzeni::yerlesmeSuresi.count()) + 20);
        // QTest stamps its mouse events from this counter, so raising it makes the next press
        // later by the events' own time too, well apart from the press before.
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        PencereDuzeni::saatFarkiniUnut();
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, p);
        QVERIFY(pencereyiBekle(QStringLiteral("ogrenci_formu")));
    }
    void dinlenenSatirBaskaOgrenciyiAcmaz()
    {
        QFETCH(bool, silinir);
        QFETCH(bool, kaydirilmis);
        PencereDuzeni::kur();
        Ekran e;
        QWidget *pencere = e.o.pencere.get();
        pencere->resize(1000, 800);
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere));
        QListView *liste = e.ekran->liste();
        QTRY_VERIFY(liste->model()->rowCount() >= 4);
        // The third row, so that there is a row above it to delete.
        int sira = 2;
        if (kaydirilmis) {
            // A short window: the list scrolls.
            e.ekran->resize(1000, 420);
            duzenlensin();
            QTRY_VERIFY(liste->verticalScrollBar()->maximum() > 0);
            liste->verticalScrollBar()->setValue(liste->verticalScrollBar()->maximum() / 2);
            QVERIFY(liste->verticalScrollBar()->value() > 0);
            // The row now in the middle of the scrolled view takes the place of the fixed one, so
            // the pointer rests on something visible.
            sira = liste->indexAt(liste->viewport()->rect().center()).row();
        }
        const QModelIndex satir = liste->model()->index(sira, 0);
        // The row's text starts with the student's number and a space. It is kept as text because
        // the row's index may stand for another student after the reload.
        const QString hedef = liste->model()->data(satir).toString();
        const QString ustteki = liste->model()->data(liste->model()->index(sira - 1, 0)).toString();
        const QPoint p = liste->viewport()->mapTo(pencere, liste->visualRect(satir).center());
        yerlesmesiniBekle(pencere, p);
        QTest::mouseMove(pencere->windowHandle(), p + QPoint(20, 0));
        QTest::mouseMove(pencere->windowHandle(), p);
        if (silinir) {
            Json &kayitlar = e.o.sunucu.veri()["ogrenciler"]["ogrenciler"];
            const auto it = std::find_if(kayitlar.begin(), kayitlar.end(), [&](const Json &k) {
                // The space after the number makes it match whole: "10" would otherwise also fit a
                // row that starts with "108".
                return ustteki.startsWith(QString::fromStdString(k.value("numara", std::string())) + QLatin1Char(' '));
            });
            QVERIFY(it != kayitlar.end());
            kayitlar.erase(it);
        }
        // The deletion has so far happened in the service alone, so this is still the old list,
        // against which the reload is recognised.
        const QStringList once = e.gorunenNumaralar();
        // F5: the user's own key starts the reload.
        QTest::keyClick(pencere->windowHandle(), Qt::Key_F5);
        e.ekran->yukle();
        // With nothing deleted the reload brings the same numbers, so there is no change to wait
        // for and the end of the screen's work has to do.
        if (silinir)
            QTRY_VERIFY(e.gorunenNumaralar() != once);
        QTRY_VERIFY(!e.ekran->mesgul());
        QTest::qWait(elMs(300));
        PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(elMs(800)));
        // Read just before the press, as it decides what the press may do: with the same student
        // still under the pointer, opening nothing is no longer accepted.
        const QString alttaki = liste->model()->data(liste->indexAt(liste->viewport()->mapFrom(pencere, p))).toString();
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, p);
        QTest::qWait(100);
        if (auto *form = qobject_cast<OgrenciFormu *>(acikPencere(QStringLiteral("ogrenci_formu")))) {
            // The number is read and the form closed before the check, because a failing QVERIFY2
            // leaves the function at once and the form would stay open.
            const QString acilan = form->alan(QStringLiteral("numara"))->text();
            form->reject();
            QVERIFY2(hedef.startsWith(acilan + QLatin1Char(' ')),
                     qPrintable(QStringLiteral("%1 açıldı, dinlenen %2").arg(acilan, hedef)));
        } else {
            // Opening nothing is right when another student, or no row, has come under the
            // pointer. If the row is still the same one, the press has to work, or the rule would
            // block ordinary clicks after each refresh.
            QVERIFY2(alttaki != hedef, "dinlenen satır basışı almadı");
        }
    }
};

KAVROLA_TEST(TstOgrencilerEkrani)
#include "tst_ogrenciler_ekrani.moc"
