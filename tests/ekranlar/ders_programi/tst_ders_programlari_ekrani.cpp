/*
 * Tests the list of timetables and the page that matches an aSc import to accounts and classes,
 * using a fake server whose data the tests edit and whose recorded requests they inspect. Most
 * tests build the list on a page stack, wait for its first load, act through buttons and dialogs,
 * then check rows, notices, the top page and the JSON sent. An import runs from the replaced file
 * chooser through the matching page to a POST and the editor. Server answers can be overridden or
 * held back, which creates failures and saves still in flight. Some tests build the matching page
 * directly, without a server.
 */
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/kutular.h"
#include "bilesenler/metin_formu.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/ders_programi/asc_esleme_sayfasi.h"
#include "ekranlar/ders_programi/ders_cizelgesi_ekrani.h"
#include "ekranlar/ders_programi/ders_programlari_ekrani.h"
#include "ekranlar/ders_programi/esleme_listesi.h"
#include "cizelge_fiksturu.h"
#include "kaynak_dizini.h"
#include "test_kaydi.h"
#include "yardimci_cizelge.h"
#include "yardimci_pencere.h"

#include <QDate>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using Json = SahteSunucu::Json;

// The list screen as the section's first screen.
struct Liste
{
    // Holds the fake server and the page stack. The screen is handed to that stack, so the plain
    // pointer below is not deleted here. The stack counts 2 pages while the list is on top, which
    // is the number tests expect after going back.
    CizelgeOrtami c;
    DersProgramlariEkrani *ekran = nullptr;

    Liste()
    {
        ekran = new DersProgramlariEkrani;
        c.yigin->sayfaAc(ekran);
    }
    QList<SahteSunucu::Kayit> istekler(const QString &yontem) const { return c.programIstekleri(yontem); }
    QString bildirim() const { return EkranOrtami::sonBildirim(ekran->window()); }
    // Null unless the top page is an editor, so it can be polled while the page is opening.
    DersCizelgesiEkrani *editor() const { return qobject_cast<DersCizelgesiEkrani *>(c.ustSayfa()); }
};

// A missing fixture aborts the run, since an empty byte array would otherwise look like an
// unreadable import and could let the failure tests pass for the wrong reason.
QByteArray ascFiksturu(const QString &ad)
{
    QFile f(QStringLiteral(KAVROLA_KAYNAK_DIZINI "/tests/ders_motoru/veri/asc/") + ad);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    return f.readAll();
}

// The import's dialog gives this file.
void dosyaSec(const QString &ad, QByteArray bayt)
{
    // The chooser is a replaceable function reached through a reference, so this choice stays
    // until the next call. Name and bytes are captured by copy because the import calls it after
    // this function has returned. The body awaits nothing, and a QCoro task starts when called, so
    // the file is ready immediately.
    ders_programlari_ekrani::dosyaSecici() = [ad, bayt](QWidget *) -> QCoro::Task<std::optional<std::pair<QString, QByteArray>>> {
        co_return std::pair{ad, bayt};
    };
}

} // namespace

// Each test that needs the list builds its own Liste, so changes to the server's data do not carry
// over. Changes made right after construction take effect in the first load, because that load is
// answered only once the event loop runs; changes made later need yukle() or tazele().
class TstDersProgramlariEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listeGosterilir()
    {
        Liste l;
        QTRY_VERIFY(l.ekran->veri());
        const auto satirlar = l.ekran->satirlar();
        QCOMPARE(satirlar.size(), 4);
        QCOMPARE(satirlar[0].first, QStringLiteral("2024-2025 Güz Dönemi"));
        // The start and the end of the second line are checked separately, which leaves the text
        // between the date and the author's name open.
        QVERIFY2(satirlar[0].second.startsWith(QStringLiteral("3. sürüm · 5 Mart 2025")), qPrintable(satirlar[0].second));
        QVERIFY(satirlar[0].second.endsWith(QStringLiteral("Kemal Aydın · 3 öğretmen, 2 şube · 3 kural ihlali")));
        QVERIFY(satirlar[2].second.endsWith(QStringLiteral("120 öğretmen, 60 şube · kural ihlali yok")));
        QVERIFY(!l.ekran->findChild<QWidget *>(QStringLiteral("bos")));
    }

    void bosListe()
    {
        Liste l;
        // Emptied before the event loop runs, so the first answer already has no timetables. The
        // load still succeeds: data is present and the box named "bos" stands in for rows.
        l.c.o.sunucu.veri()["ders_programlari"]["programlar"] = Json::array();
        QTRY_VERIFY(l.ekran->veri());
        QVERIFY(l.ekran->findChild<BilgiKutusu *>(QStringLiteral("bos")));
    }

    void yuklemeHatalari()
    {
        Liste l;
        // The answer is valid JSON with status success, but "programlar" is an object where a list
        // belongs. The screen must treat this as a failed load, with the general message and no
        // data, rather than as an empty list.
        l.c.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/ders-programlari"),
                            [](const SahteSunucu::Istek &, SahteSunucu &) {
                                return SahteSunucu::Yanit::json(Json{{"programlar", Json::object()}});
                            });
        QTRY_COMPARE(l.ekran->hata(), std::optional<QString>(QStringLiteral("Beklenmeyen bir hata oluştu.")));
        QVERIFY(!l.ekran->veri());
        QVERIFY(l.ekran->govde()->findChild<BilgiKutusu *>());
    }

    // A new account whose id is a number and a timetable whose name is not
    // text: the list shows the other timetables, the editor gets the other
    // accounts, and the screen says which records it left out.
    void okunamayanKayitlarAtlanir()
    {
        Liste l;
        QTRY_VERIFY(l.ekran->veri());
        // The id is the number 1001 instead of text, but the name is readable, so the notice can
        // give both. The timetable spoiled next has the opposite problem: its name is the number
        // 5, so only its id can be named.
        l.c.o.sunucu.veri()["kullanicilar"].push_back(Json{{"id", 1001}, {"ad_soyad", "Yeni Hesap"}, {"aktif", true}});
        Json &bozuk = l.c.o.sunucu.veri()["ders_programlari"]["programlar"][1];
        bozuk["ad"] = 5;
        const QString bozukId = QString::fromStdString(bozuk["id"].get<std::string>());
        l.ekran->yukle();
        // One timetable and one account make 2 records, with the timetable first. The list goes
        // from 4 rows to 3, and this is a notice rather than an error, so hata() stays empty.
        QTRY_COMPARE(l.bildirim(), QStringLiteral("Sunucudan gelen 2 kayıt okunamadığı için gösterilmiyor: kimlik ")
                                       + bozukId + QStringLiteral(", Yeni Hesap (kimlik 1001)."));
        QVERIFY(!l.ekran->hata());
        QCOMPARE(l.ekran->satirlar().size(), 3);
        QVERIFY(!l.ekran->govde()->findChild<QWidget *>(QStringLiteral("program_") + bozukId));
        QVERIFY(!l.ekran->veri()->hesaplar.isEmpty());
    }

    void gosterilenListeKalir()
    {
        Liste l;
        QTRY_VERIFY(l.ekran->veri());
        // Installed after the first load, so just the reload fails. The error is reported while
        // the 4 rows already shown stay usable.
        l.c.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/ders-programlari"),
                            [](const SahteSunucu::Istek &, SahteSunucu &) {
                                return SahteSunucu::Yanit::hata(500, QStringLiteral("hata"), QStringLiteral("Sunucu hatası."));
                            });
        l.ekran->yukle();
        QTRY_COMPARE(l.ekran->hata(), std::optional<QString>(QStringLiteral("Sunucu hatası.")));
        QCOMPARE(l.ekran->satirlar().size(), 4);
        QVERIFY(l.ekran->govde()->findChild<QWidget *>(QStringLiteral("program_p-guz")));
    }

    // Each timetable keeps its row through refreshes that add, remove or
    // reorder timetables around it: a row and its "Kopyala" and "Sil" never
    // come to stand for another timetable.
    void satirlarKaydaBagli()
    {
        Liste l;
        QTRY_VERIFY(l.ekran->veri());
        // QPointer turns null when its widget is deleted, so these two prove both that a row is
        // the very same widget after a refresh and that a removed one is really gone.
        const QPointer<QWidget> guz = l.ekran->satir(QStringLiteral("p-guz"));
        const QPointer<QWidget> orta = l.ekran->satir(QStringLiteral("p-orta"));
        QVERIFY(guz && orta);
        Json &programlar = l.c.o.sunucu.veri()["ders_programlari"]["programlar"];
        // A colleague's new timetable comes first; the autumn one goes last.
        Json yeni = programlar[0];
        yeni["id"] = "p-yeni";
        yeni["ad"] = "Bahar Dönemi";
        // A copy, taken before the original is erased. The steps turn autumn, p-orta and two
        // others into new, p-orta, the two others, autumn: 5 entries, with p-orta still at index 1
        // for the later erase.
        Json guzProgrami = programlar[0];
        programlar.erase(programlar.begin());
        programlar.insert(programlar.begin(), yeni);
        programlar.push_back(guzProgrami);
        l.ekran->tazele();
        QTRY_COMPARE(l.ekran->satirlar().value(0).first, QStringLiteral("Bahar Dönemi"));
        QCOMPARE(l.ekran->satirlar().size(), 5);
        QCOMPARE(l.ekran->satirlar().last().first, QStringLiteral("2024-2025 Güz Dönemi"));
        QCOMPARE(l.ekran->satir(QStringLiteral("p-guz")), guz.data());
        QCOMPARE(l.ekran->satir(QStringLiteral("p-orta")), orta.data());
        // Gone from the service, gone from the list.
        programlar.erase(programlar.begin() + 1);
        l.ekran->tazele();
        QTRY_VERIFY(!l.ekran->satir(QStringLiteral("p-orta")));
        QCOMPARE(l.ekran->satir(QStringLiteral("p-guz")), guz.data());
        // The row leaves the list's lookup first and its widget may be destroyed later by the
        // event loop, so this is polled separately.
        QTRY_VERIFY(!orta);
    }

    // Columns are the number of lesson hours on the server, the number expected in the new
    // timetable, and the first start in minutes after midnight. 510 is 8:30 and 480 is 8:00.
    // Without any hours the new timetable still gets 8, and 16 are cut to 14.
    void yeniProgram_data()
    {
        QTest::addColumn<int>("satirSayisi");
        QTest::addColumn<int>("beklenen");
        QTest::addColumn<int>("ilkBaslangic");
        QTest::newRow("okulun saatleri") << 8 << 8 << 510;
        QTest::newRow("saat yok") << 0 << 8 << 510;
        QTest::newRow("on altı saat") << 16 << 14 << 480;
    }

    void yeniProgram()
    {
        QFETCH(int, satirSayisi);
        QFETCH(int, beklenen);
        QFETCH(int, ilkBaslangic);
        Liste l;
        Json saatler = Json::array();
        // Hour i starts at 7 + i, so the first is 8:00, or 480 minutes, and the sixteenth is
        // 23:00, still a valid time of day.
        for (int i = 1; i <= satirSayisi; ++i)
            saatler.push_back(Json{{"gun", 1}, {"sira", i}, {"baslangic", QStringLiteral("%1:00").arg(7 + i).toStdString()},
                                   {"bitis", QStringLiteral("%1:40").arg(7 + i).toStdString()}});
        // A count of 8 stands for the server's own hours, which are left in place; the other rows
        // replace them, with an empty list when the count is 0.
        if (satirSayisi != 8)
            l.c.o.sunucu.veri()["ders_programlari"]["ders_saatleri"] = saatler;
        QTRY_VERIFY(l.ekran->veri());
        l.ekran->yeniDugmesi()->click();
        MetinFormu *f = nullptr;
        QTRY_VERIFY((f = acikPencere<MetinFormu>(l.ekran)));
        const int yil = QDate::currentDate().year();
        // The suggested name spans the current year and the next, for example 2030-2031 when run
        // in 2030.
        QCOMPARE(f->kontroller()[0]->text(), QStringLiteral("Ders programı %1-%2").arg(yil).arg(yil + 1));
        // The spaces around the name must be gone in the request, which is compared with plain
        // "Bahar".
        QVERIFY(metinFormunuDoldur(l.ekran, {QStringLiteral("  Bahar  ")}));
        QTRY_VERIFY(l.editor());
        const QList<SahteSunucu::Kayit> postlar = l.istekler(QStringLiteral("POST"));
        QCOMPARE(postlar.size(), 1);
        const Json govde = govdesi(postlar[0]);
        QVERIFY(govde["ad"] == "Bahar");
        QCOMPARE(int(govde["belge"]["zil"][0]["saatler"].size()), beklenen);
        // Within an hour's array, index 1 is the start in minutes, so this reads the first hour's
        // start of the first bell schedule.
        QVERIFY(govde["belge"]["zil"][0]["saatler"][0][1] == ilkBaslangic);
        QCOMPARE(l.editor()->id(), QStringLiteral("p-yeni-1"));
        // The editor knows its id as soon as it opens, but the name comes with the loaded
        // timetable and has to be waited for.
        QTRY_COMPARE(l.editor()->durum().ad, QStringLiteral("Bahar"));
    }

    void yeniProgramdanVazgecilir()
    {
        Liste l;
        QTRY_VERIFY(l.ekran->veri());
        l.ekran->yeniDugmesi()->click();
        MetinFormu *f = nullptr;
        QTRY_VERIFY((f = acikPencere<MetinFormu>(l.ekran)));
        f->reject();
        // Leaves time for a mistaken request to reach the server before the log is checked.
        QTest::qWait(50);
        QVERIFY(l.istekler(QStringLiteral("POST")).isEmpty());
    }

    void kopyaAdiKisalir()
    {
        Liste l;
        // 71 letters plus the 8 characters of " (kopya)" would make 79. The copy is expected to
        // drop one letter, giving 70 + 8 = 78, while the description quotes the name uncut.
        const QString uzun = QString(71, QLatin1Char('a'));
        l.c.program(QStringLiteral("p-guz"))["ad"] = uzun.toStdString();
        QTRY_VERIFY(l.ekran->veri());
        l.ekran->satir(QStringLiteral("p-guz"))->findChild<QPushButton *>(QStringLiteral("kopyala"))->click();
        QTRY_COMPARE(l.bildirim(), QLatin1Char('"') + uzun + QStringLiteral("\" kopyalandı."));
        const Json govde = govdesi(l.istekler(QStringLiteral("POST")).value(0));
        QVERIFY(govde["ad"] == QString(QString(70, QLatin1Char('a')) + QStringLiteral(" (kopya)")).toStdString());
        QVERIFY(govde["aciklama"] == QString(QLatin1Char('"') + uzun + QStringLiteral("\" programından kopyalandı")).toStdString());
        // The copy carries the document of the newest version, the last one in the source's list.
        QVERIFY(govde["belge"] == l.c.program(QStringLiteral("p-guz"))["surumler"].back()["belge"]);
        QTRY_COMPARE(l.ekran->satirlar().size(), 5);
    }

    void silmeSorulur()
    {
        Liste l;
        QTRY_VERIFY(l.ekran->veri());
        // The slash, question mark and percent sign have meanings of their own in an address, so
        // this id shows whether it is encoded before it goes into the path. The "%1" is literal
        // text; no argument is filled in.
        const QString id = QStringLiteral("yedek/2024?sürüm%1");
        l.ekran->satir(id)->findChild<QPushButton *>(QStringLiteral("sil"))->click();
        // Refusing comes first and must send nothing. The row is then looked up again and the same
        // deletion is approved, leaving 3 of 4 rows.
        QVERIFY(soruyuYanitla(l.ekran, false));
        QTest::qWait(50);
        QVERIFY(l.istekler(QStringLiteral("DELETE")).isEmpty());
        l.ekran->satir(id)->findChild<QPushButton *>(QStringLiteral("sil"))->click();
        QVERIFY(soruyuYanitla(l.ekran, true));
        QTRY_COMPARE(l.ekran->satirlar().size(), 3);
        // The id's own characters stay inside its path segment.
        QCOMPARE(l.istekler(QStringLiteral("DELETE")).value(0).yol, QStringLiteral("/v1/yonetim/ders-programlari/") + id);
    }

    void yolaYazilamayanKimlik()
    {
        // "." or ".." would name the collection or its parent once the
        // address is resolved: the deletion must reach no resource at all.
        Liste l;
        Json &programlar = l.c.o.sunucu.veri()["ders_programlari"]["programlar"];
        // Copied from an ordinary timetable so that the id is its one unusual part, and added
        // before the first load so the row is there from the start.
        Json garip = programlar.at(0);
        garip["id"] = "..";
        programlar.push_back(garip);
        QTRY_VERIFY(l.ekran->veri());
        l.ekran->satir(QStringLiteral(".."))->findChild<QPushButton *>(QStringLiteral("sil"))->click();
        QVERIFY(soruyuYanitla(l.ekran, true));
        // The user has to be told that the deletion did not happen. The whole request log is then
        // searched, not just the timetable addresses, because a resolved ".." would show up under
        // a different path.
        QTRY_VERIFY(!l.bildirim().isEmpty());
        QTest::qWait(50);
        for (const SahteSunucu::Kayit &k : l.c.o.sunucu.kayitlar())
            QVERIFY2(k.yontem != QStringLiteral("DELETE"), qPrintable(k.yol));
    }

    void satirEditoruAcar()
    {
        Liste l;
        QTRY_VERIFY(l.ekran->veri());
        QVERIFY(yerlesinceTikla(l.ekran->satir(QStringLiteral("p-guz"))));
        QTRY_VERIFY(l.editor());
        QTRY_VERIFY(l.editor()->durum().belge);
        // The expected count is derived from the server's data, with a missing "aktif" read as
        // false, so inactive accounts must not be offered in the editor.
        qsizetype aktif = 0;
        for (const Json &k : l.c.o.sunucu.veri()["kullanicilar"])
            aktif += k.value("aktif", false) ? 1 : 0;
        QCOMPARE(l.editor()->hesaplar().size(), aktif);
        QCOMPARE(l.editor()->hesaplar().value(0), (Hesap{QStringLiteral("k-yonetici"), QStringLiteral("Kemal Aydın")}));
        // Here 9-B comes before 10-A, while plain text order would put the tenth classes first.
        QCOMPARE(l.editor()->siniflar(), (QStringList{"9-A", "9-B", "10-A", "10-B (MESEM)"}));
        // Taken while the editor is open, so that the reload after closing it shows as exactly one
        // more request.
        const qsizetype yuklemeler = l.c.o.istekler(QStringLiteral("/v1/yonetim/ders-programlari")).size();
        l.editor()->dugme(QStringLiteral("geri"))->click();
        QTRY_COMPARE(l.c.yigin->sayfaSayisi(), 2);
        // The list loads again once the editor is closed.
        QTRY_COMPARE(l.c.o.istekler(QStringLiteral("/v1/yonetim/ders-programlari")).size(), yuklemeler + 1);
    }

    void ascIceAktarilir()
    {
        Liste l;
        QTRY_VERIFY(l.ekran->veri());
        dosyaSec(QStringLiteral("Okul Programı.XML"), ascFiksturu(QStringLiteral("tam.xml")));
        l.ekran->ascIceAktar();
        // ascIceAktar() returns while the import is still under way. Until the matching page opens
        // the button stays disabled, which keeps a second import from starting.
        QVERIFY(l.ekran->iceAktariliyor());
        QVERIFY(!l.ekran->iceAktarDugmesi()->isEnabled());
        AscEslemeSayfasi *sayfa = nullptr;
        QTRY_VERIFY((sayfa = qobject_cast<AscEslemeSayfasi *>(l.c.ustSayfa())));
        QVERIFY(!l.ekran->iceAktariliyor());
        // The suggested name is the file name without its ending, and the ending counts in
        // capitals too.
        QCOMPARE(sayfa->adAlani()->text(), QStringLiteral("Okul Programı"));
        QVERIFY(!sayfa->esleme().ogretmen.empty());
        // A name of just spaces counts as empty: the notice appears and the page stays open, so
        // the next press can still save.
        sayfa->adAlani()->setText(QStringLiteral("   "));
        sayfa->kaydetDugmesi()->click();
        QTRY_COMPARE(l.bildirim(), QStringLiteral("Programa bir ad verin."));
        sayfa->adAlani()->setText(QStringLiteral("İçe aktarılan"));
        sayfa->kaydetDugmesi()->click();
        QTRY_VERIFY(l.editor());
        const Json govde = govdesi(l.istekler(QStringLiteral("POST")).value(0));
        QVERIFY(govde["ad"] == "İçe aktarılan");
        // The description keeps the name taken from the file, although the timetable itself was
        // renamed before saving.
        QVERIFY(govde["aciklama"] == "aSc'den içe aktarıldı (Okul Programı)");
        QTRY_COMPARE(l.editor()->durum().ad, QStringLiteral("İçe aktarılan"));
        QVERIFY(!l.editor()->durum().belge->okul.ogretmenler.empty());
    }

    void kayitSurerkenYapilanKalir_data()
    {
        QTest::addColumn<QString>("kayit");
        QTest::newRow("düzenleyicide sıradaki Kaydet") << "duzenleyici";
        QTest::newRow("aSc eşlemesinde Kaydet ve aç") << "asc";
    }

    // What the user does while a save travels is never lost: the save sends
    // what stood when the user pressed, its answer takes nothing away, and
    // what was done after the press stays unsaved.
    void kayitSurerkenYapilanKalir()
    {
        QFETCH(QString, kayit);
        if (kayit == QStringLiteral("duzenleyici")) {
            AcikEditor e;
            QTRY_VERIFY(e.yuklendi());
            e.ekran->kaldir(0);
            // Holding the answers keeps the first save in flight for as long as the test needs,
            // instead of depending on timing.
            e.c.o.sunucu.yanitlariTut();
            e.ekran->kaydet();
            QTRY_COMPARE(e.istekler(QStringLiteral("PUT")).size(), 1);
            // "Kaydet" again while the first save travels, then one more edit.
            e.ekran->kaldir(0);
            e.ekran->kaydet();
            e.ekran->kaldir(0);
            // The count goes 7, 6 (first save), 5 (second save asked for), 4 (not saved). The
            // second save waits for the first answer, so at this point a single PUT has been sent.
            QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 4);
            e.c.o.sunucu.yanitlariBirak();
            QTRY_COMPARE(e.istekler(QStringLiteral("PUT")).size(), 2);
            QTRY_VERIFY(!e.ekran->durum().kaydediliyor);
            const Json ikinci = govdesi(e.istekler(QStringLiteral("PUT")).last());
            // The timetable starts at version 3 and the first save makes it 4, so the queued save
            // must be based on 4 and not on the version loaded. It sends the 5 placements that
            // stood when it was asked for, and its answer brings version 5 without replacing the 4
            // on screen.
            QCOMPARE(ikinci["surum"].get<int>(), 4);
            QCOMPARE(ikinci["belge"]["yerlesimler"].size(), size_t(5));
            QCOMPARE(e.ekran->durum().surum, 5);
            QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 4);
            QVERIFY(e.ekran->durum().kirli);
            QVERIFY(e.ekran->baslikMetni().endsWith(QStringLiteral(" •")));
            return;
        }
        Liste l;
        QTRY_VERIFY(l.ekran->veri());
        dosyaSec(QStringLiteral("Okul Programı.XML"), ascFiksturu(QStringLiteral("tam.xml")));
        l.ekran->ascIceAktar();
        AscEslemeSayfasi *sayfa = nullptr;
        QTRY_VERIFY((sayfa = qobject_cast<AscEslemeSayfasi *>(l.c.ustSayfa())));
        EslemeModeli *ogretmenler = sayfa->ogretmenListesi()->eslemeModeli();
        // The checks below depend on the first teacher in the mapping being the one shown in row 0
        // of the list.
        const QString ogretmen = sayfa->esleme().ogretmen.begin()->first;
        const int once = ogretmenler->secimSirasi(0);
        // Picks an option that differs from the current one: 1 if the teacher has no account,
        // otherwise 0, which is the entry for no account.
        const int sonra = once == 0 ? 1 : 0;
        // The page goes once saved.
        const QList<AscEsleme::Secenek> secenekler = ogretmenler->secenekler();
        // Turns an option's position into its account id, which is empty for the entry without an
        // account. It reads the copied options, so it still works after the page and its model are
        // gone.
        const auto hesap = [&](int sira) { return secenekler.value(sira).first; };
        l.c.o.sunucu.yanitlariTut();
        sayfa->kaydetDugmesi()->click();
        QTRY_COMPARE(l.istekler(QStringLiteral("POST")).size(), 1);
        // While the timetable is being created: another account for the
        // first teacher, and another name.
        ogretmenler->sec(0, sonra);
        sayfa->adAlani()->setText(QStringLiteral("Düzeltilen ad"));
        l.c.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(l.editor() && l.editor()->durum().belge);
        const Json gonderilen = govdesi(l.istekler(QStringLiteral("POST")).value(0));
        QCOMPARE(QString::fromStdString(gonderilen["ad"].get<std::string>()), QStringLiteral("Okul Programı"));
        // The request must hold the account chosen at the moment of the press. A teacher without
        // an account has no "kullanici" key, which is compared as an empty optional.
        for (const Json &o : gonderilen["belge"]["ogretmenler"])
            if (o["id"] == ogretmen.toStdString())
                QCOMPARE(o.contains("kullanici") ? std::optional<QString>(QString::fromStdString(o["kullanici"].get<std::string>()))
                                                 : std::nullopt,
                         hesap(once));
        DersCizelgesiEkrani *editor = l.editor();
        // The later name and account are carried into the editor as an unsaved change on top of
        // the created timetable, so the user can still save or undo them there.
        QVERIFY(editor->durum().kirli);
        QCOMPARE(editor->durum().ad, QStringLiteral("Düzeltilen ad"));
        QCOMPARE(editor->durum().belge->okul.ogretmenler.bul(ogretmen)->kullaniciId, hesap(sonra));
        QCOMPARE(editor->baslikMetni(), QStringLiteral("Düzeltilen ad •"));
    }

    void eslemeSayfasiSecimleriSayar()
    {
        DersProgramiVerisi veri;
        veri.hesaplar = {{"k1", "Ayşe Yılmaz"}, {"k2", "Mehmet Öztürk"}, {"k3", "İpek Şahin"}};
        veri.siniflar = {"9-A"};
        // Built straight from a document and a small set of accounts and classes, so the counts do
        // not depend on the server's data.
        AscEslemeSayfasi s(AscEsleme(cizelgeOkulu(), {"<b>Bir</b> not"}, QStringLiteral("Program"), veri));
        s.resize(900, 900);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(s.ozetEtiketi()->text(),
                 QStringLiteral("3 öğretmen, 2 şube, 5 ders ataması (14 saat), 1 görev (1 saat), 7 kart."));
        const QList<QLabel *> notlar = s.findChildren<QLabel *>(QStringLiteral("not"));
        QCOMPARE(notlar.size(), 1);
        QCOMPARE(notlar[0]->text(), QStringLiteral("• <b>Bir</b> not"));
        // Plain text format makes the label show the tags as characters, since notes can contain
        // text from an imported file.
        QCOMPARE(notlar[0]->textFormat(), Qt::PlainText);
        // Every teacher matches one account before any choice.
        QCOMPARE(s.ogretmenBasligi()->text(), QStringLiteral("Öğretmenler (3/3 hesaba bağlı)"));
        // Just "9-A" exists among the classes, so one of the two sections finds a match.
        QCOMPARE(s.subeBasligi()->text(), QStringLiteral("Şubeler (1/2 sınıfa bağlı)"));
        EslemeListesi *liste = s.ogretmenListesi();
        QCOMPARE(liste->model()->index(0, 0).data(EslemeModeli::secimRolu).toString(), QStringLiteral("Ayşe Yılmaz"));
        // The row's drop-down is made when it is clicked.
        QVERIFY(!liste->findChild<QComboBox *>());
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          EslemeCizici::secimAlani(liste->visualRect(liste->model()->index(1, 0))).center());
        QComboBox *kutu = nullptr;
        QTRY_VERIFY((kutu = liste->findChild<QComboBox *>(QStringLiteral("esleme_secimi"))));
        kutu->hidePopup();
        // Three accounts plus the leading entry for no account.
        QCOMPARE(kutu->count(), 4);
        QCOMPARE(kutu->currentText(), QStringLiteral("Mehmet Öztürk"));
        kutu->setCurrentIndex(0);
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal
        // is sent by hand to stand for the click that commits it.
        Q_EMIT kutu->activated(0);
        QTRY_COMPARE(s.ogretmenBasligi()->text(), QStringLiteral("Öğretmenler (2/3 hesaba bağlı)"));
        QCOMPARE(s.esleme().ogretmen.deger(1), std::nullopt);
        QCOMPARE(liste->model()->index(1, 0).data(EslemeModeli::secimRolu).toString(), QStringLiteral("— Hesap yok —"));
        // Chooses through the model directly: option 1 is "9-A", the first after the empty entry,
        // for the second section. The heading must follow the model whichever way the choice is
        // made.
        s.subeListesi()->eslemeModeli()->sec(1, 1);
        QCOMPARE(s.subeBasligi()->text(), QStringLiteral("Şubeler (2/2 sınıfa bağlı)"));
    }

    // An 80-character name is cut in its column and in the drop-down; its
    // tooltip holds it whole, as plain text.
    void eslemeSayfasiUzunAdlariIpucundaVerir()
    {
        // Besides being long, the name contains tags, so a tooltip that treated it as rich text
        // would differ from the expected plain one.
        const QString uzunAd = QStringLiteral("<b>Ayşegül</b> Nurcan Çağlayan Şükriye Gülizar Karaosmanoğlu Büyükçekmeceli Öz");
        const QString uzunHesap = QStringLiteral("Mehmet Ali Hüseyin Çağatay Gökhan Şenol Karaosmanoğlu Büyükçekmeceli Özdemir");
        ProgramBelgesi b = cizelgeOkulu();
        b.okul.ogretmenler.bul("t1")->ad = uzunAd;
        DersProgramiVerisi veri;
        veri.hesaplar = {{"k1", uzunHesap}};
        AscEslemeSayfasi s(AscEsleme(b, {}, QStringLiteral("Program"), veri));
        s.resize(1360, 860);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        EslemeListesi *liste = s.ogretmenListesi();
        const QModelIndex ilk = liste->model()->index(0, 0);
        const QRect satir = liste->visualRect(ilk);
        liste->eslemeModeli()->sec(0, 1);
        // The tooltip depends on the point under the mouse: near the row's left edge it gives the
        // teacher's name with the short form "AY", and over the choice area the full account name.
        QCOMPARE(EslemeCizici::ipucu(satir, satir.topLeft() + QPoint(10, 10), ilk),
                 duz_metin::ipucu(uzunAd + QStringLiteral("  AY")));
        QCOMPARE(EslemeCizici::ipucu(satir, EslemeCizici::secimAlani(satir).center(), ilk), duz_metin::ipucu(uzunHesap));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, EslemeCizici::secimAlani(satir).center());
        QComboBox *kutu = nullptr;
        QTRY_VERIFY((kutu = liste->findChild<QComboBox *>(QStringLiteral("esleme_secimi"))));
        QCOMPARE(kutu->itemData(1, Qt::ToolTipRole).toString(), duz_metin::ipucu(uzunHesap));
        // A committed choice closes the drop-down, and its widget must then leave the list.
        Q_EMIT kutu->activated(1);
        QTRY_VERIFY(!liste->findChild<QComboBox *>(QStringLiteral("esleme_secimi")));
    }

    // Leaving the page (or closing the program) while a row's drop-down is
    // open closes that drop-down after the page's own data is gone.
    void eslemeSayfasiAcikSecimleKapanir()
    {
        DersProgramiVerisi veri;
        veri.hesaplar = {{"k1", "Ayşe Yılmaz"}};
        // Created with new so that the test decides when the page is destroyed, namely while its
        // drop-down is still open.
        auto *s = new AscEslemeSayfasi(AscEsleme(cizelgeOkulu(), {}, QStringLiteral("Program"), veri));
        s->resize(900, 900);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        EslemeListesi *liste = s->ogretmenListesi();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          EslemeCizici::secimAlani(liste->visualRect(liste->model()->index(0, 0))).center());
        QComboBox *kutu = nullptr;
        QTRY_VERIFY((kutu = liste->findChild<QComboBox *>(QStringLiteral("esleme_secimi"))));
        QTRY_VERIFY(kutu->view()->isVisible());
        kutu->hidePopup();
        QApplication::setActiveWindow(s);
        // Deleting a focused editor triggers the focus handling that would commit its value. The
        // popup is hidden first so that the box itself holds the focus.
        kutu->setFocus();
        QTRY_VERIFY(kutu->hasFocus());
        // Changes the value without committing it, so there is something pending when the page
        // goes. The test passes if the deletion and the events run after it finish without a
        // crash.
        kutu->setCurrentIndex(0);
        delete s;
        QTest::qWait(10);
    }

    void eslemeSayfasindanCikilirsaBirSeyOlusmaz()
    {
        Liste l;
        QTRY_VERIFY(l.ekran->veri());
        // Nothing is left of this file name once its ending is removed, so the page has to fall
        // back to a general name.
        dosyaSec(QStringLiteral(".xml"), ascFiksturu(QStringLiteral("tam.xml")));
        l.ekran->ascIceAktar();
        AscEslemeSayfasi *sayfa = nullptr;
        QTRY_VERIFY((sayfa = qobject_cast<AscEslemeSayfasi *>(l.c.ustSayfa())));
        QCOMPARE(sayfa->adAlani()->text(), QStringLiteral("Ders programı"));
        sayfa->findChild<QPushButton *>(QStringLiteral("geri"))->click();
        QTRY_COMPARE(l.c.yigin->sayfaSayisi(), 2);
        // The timetable is created by the save button alone, so leaving must send no POST, not
        // even shortly afterwards.
        QTest::qWait(50);
        QVERIFY(l.istekler(QStringLiteral("POST")).isEmpty());
    }

    // The inputs fail for different reasons: an XML file with another root, a document type that
    // declares an entity, and 21 * 1024 * 1024 = 22,020,096 spaces, built in memory instead of
    // being stored as a fixture.
    void okunamayanDosya_data()
    {
        QTest::addColumn<QByteArray>("bayt");
        QTest::addColumn<QString>("neden");
        QTest::newRow("dışa aktarım değil") << ascFiksturu(QStringLiteral("kok_degil.xml")) << QString();
        QTest::newRow("DTD") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE timetable [<!ENTITY a \"b\">]><timetable/>")
                             << QString();
        QTest::newRow("çok büyük") << QByteArray(21 * 1024 * 1024, ' ') << QString();
    }

    void okunamayanDosya()
    {
        QFETCH(QByteArray, bayt);
        Liste l;
        QTRY_VERIFY(l.ekran->veri());
        dosyaSec(QStringLiteral("bozuk.xml"), bayt);
        l.ekran->ascIceAktar();
        // The longer limit of 10 seconds leaves room for the large input.
        QTRY_VERIFY_WITH_TIMEOUT(l.bildirim().startsWith(QStringLiteral("Dosya okunamadı. aSc'den \"aSc Timetables 2012 XML\" olarak "
                                                                         "dışa aktarılmış dosyayı seçin. (")),
                                 10000);
        // The fixed part of the notice, up to and including the opening bracket, is 90 characters
        // long, so a longer text proves that a reason follows it.
        QVERIFY(l.bildirim().size() > 90);
        QVERIFY(!l.ekran->iceAktariliyor());
        QVERIFY(l.istekler(QStringLiteral("POST")).isEmpty());
        // Still 2 pages: the matching page was not opened and the list stays on top, ready for
        // another import.
        QCOMPARE(l.c.yigin->sayfaSayisi(), 2);
    }

    // A refresh that falls due during an import must not reload the list underneath it. The
    // request count is taken before the import starts and has to be the same once the matching
    // page is on top.
    void okurkenTazelenmez()
    {
        Liste l;
        QTRY_VERIFY(l.ekran->veri());
        dosyaSec(QStringLiteral("tam.xml"), ascFiksturu(QStringLiteral("tam.xml")));
        const qsizetype once = l.c.o.istekler(QStringLiteral("/v1/yonetim/ders-programlari")).size();
        l.ekran->ascIceAktar();
        Tazeleme::simdi();
        QTRY_VERIFY(qobject_cast<AscEslemeSayfasi *>(l.c.ustSayfa()));
        QCOMPARE(l.c.o.istekler(QStringLiteral("/v1/yonetim/ders-programlari")).size(), once);
    }
};

KAVROLA_TEST(TstDersProgramlariEkrani)
#include "tst_ders_programlari_ekrani.moc"
