/*
 * Checks the state behind the exam form through its public fields and calls, without opening a
 * form. Fixed JSON builders supply the school setup, a source session and a weekly timetable. Each
 * form-state test builds a state from them, changes it as a user would, and compares the derived
 * values or the JSON body to be sent. The constructor's second argument puts the state in edit
 * mode and its third in copy mode; with neither it is a new exam. Today's date is passed in, so
 * results do not depend on the clock. The last tests check the summary text shown after a copy,
 * which compares two sessions directly.
 */
#include "cekirdek/kelebek/kelebek_sinav_formu_durumu.h"
#include "cekirdek/ortak/butun_kayit.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

const QDate bugun(2025, 3, 3); // a Monday

// The setup behind the capacity and section counts below. Room s1 has one closed seat and s3 seats
// one pupil per desk, so the three rooms count differently. Grade 9 has three sections and grade
// 10 has one, which gives both a grade that can be partly chosen and one that cannot. Changing a
// number here changes expected sums in several tests.
KelebekVeri veri()
{
    return KelebekVeri::json(Json::parse(R"({"ayarlar": {"gozetmen": "yok"},
        "salonlar": [{"id": "s1", "ad": "A", "kapali": [1]}, {"id": "s2", "ad": "B"}, {"id": "s3", "ad": "C", "kisi": 1}],
        "subeler": [{"sinif": "9-A", "ogrenci": 20}, {"sinif": "9-B", "ogrenci": 25}, {"sinif": "9-C", "ogrenci": 10},
                    {"sinif": "10-A", "ogrenci": 30}]})"));
}

// A session to edit or copy. It deliberately disagrees with veri(): section 12-Z and room "eski"
// are not in the setup, so tests can see what is kept, dropped or reported. "eski" also has no
// invigilator count, which exercises the fallback of 1.
KelebekSinav kaynak(const char *tarih, bool yerlesti = false)
{
    return KelebekSinav::json(Json::parse(std::string(R"({"oturum": {"id": "k1", "ad": "Fizik", "tarih": ")") + tarih +
                                          R"(", "ders_saati": 2, "baslangic": "09:20", "bitis": "10:00", "yerlesti": )" +
                                          (yerlesti ? "true" : "false") + R"(, "gozetmen_atama": "otomatik"},
        "subeler": [{"sinif": "9-A", "ders": "Fizik"}, {"sinif": "9-B", "ders": "Kimya"},
                    {"sinif": "9-C", "ders": "Fizik"}, {"sinif": "10-A", "ders": "Biyoloji"},
                    {"sinif": "12-Z", "ders": "Tarih"}],
        "haric": ["x"],
        "salonlar": [{"id": "s2", "ad": "B", "gozetmen_sayisi": 3}, {"id": "eski", "ad": "Yıkılan"}]})"));
}

// Monday has three periods, Tuesday two at different hours, and the other days are absent. A
// period number can therefore survive a date change with new times, or have no counterpart on the
// new day.
Json program()
{
    return Json::parse(R"({"gunler": [
        {"gun": 1, "dersler": [{"bas": "08:30", "bit": "09:10"}, {"bas": "09:20", "bit": "10:00"}, {"bas": "10:10", "bit": "10:50"}]},
        {"gun": 2, "dersler": [{"bas": "08:00", "bit": "08:40"}, {"bas": "08:50", "bit": "09:30"}]}]})");
}

} // namespace

// Qt Test runs the private slots; a slot ending in _data supplies the rows for the slot with the
// same name, which reads them by column name with QFETCH.
class TstKelebekFormu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void yeniSinav()
    {
        const SinavFormuDurumu d(veri(), std::nullopt, std::nullopt, bugun);
        QCOMPARE(d.kip(), SinavFormuDurumu::Kip::yeni);
        QCOMPARE(d.ad, QStringLiteral("1. Dönem 1. Ortak Sınav"));
        QCOMPARE(d.tarih(), bugun.addDays(1));
        QVERIFY(!d.dersSaati && d.bas.isEmpty() && d.bit.isEmpty() && d.seciliSubeler.isEmpty());
        // A new exam starts with every room chosen but no section.
        QCOMPARE(d.seciliSalonlar().size(), 3);
        QCOMPARE(d.salonGozetmeni(QStringLiteral("s3")), 1);
        QCOMPARE(d.gozetmenAtama, QStringLiteral("yok"));
        // s1 gives 30 seats less the closed one, s2 all 30, and s3 half of them because of its
        // one-pupil limit: 74 in total.
        QCOMPARE(d.kapasite(), 29 + 30 + 15);
        QCOMPARE(d.tarihMetni(), QStringLiteral("4 Mart 2025, Salı"));
    }

    // A copy keeps the source's date if it is today or later. A past date, or text not in
    // year-month-day form, becomes tomorrow.
    void kopyaGunu_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QDate>("beklenen");
        QTest::newRow("geçmiş") << "2025-02-01" << bugun.addDays(1);
        QTest::newRow("bugün") << "2025-03-03" << bugun;
        QTest::newRow("ileride") << "2025-04-10" << QDate(2025, 4, 10);
        QTest::newRow("tarih değil") << "10.04.2025" << bugun.addDays(1);
    }
    void kopyaGunu()
    {
        QFETCH(QString, tarih);
        QFETCH(QDate, beklenen);
        // The temporary byte array lives until the end of this full expression, and kaynak()
        // copies the text into a string before that, so the raw pointer stays valid for as long as
        // it is used.
        const SinavFormuDurumu d(veri(), std::nullopt, kaynak(tarih.toLatin1().constData()), bugun);
        QCOMPARE(d.kip(), SinavFormuDurumu::Kip::kopya);
        QCOMPARE(d.tarih(), beklenen);
        // The source has period 2 and 09:20 to 10:00, yet a copy starts without them; the hours
        // must be chosen again.
        QVERIFY(d.bas.isEmpty() && d.bit.isEmpty() && !d.dersSaati);
        QCOMPARE(d.ad, QStringLiteral("Fizik"));
        QCOMPARE(d.gozetmenAtama, QStringLiteral("otomatik"));
    }

    // What another administrator changed in the session edited: what the
    // form writes counts, in any order the service lists it; seats and
    // invigilators, which the form does not write, do not.
    void kaynakDegisti_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("degisti");
        // An empty pointer means the fresh session is left as loaded.
        QTest::newRow("aynısı") << "" << "" << false;
        QTest::newRow("bitiş") << "/oturum/bitis" << R"("10:05")" << true;
        QTest::newRow("ders saati") << "/oturum/ders_saati" << "null" << true;
        QTest::newRow("gözetmen kipi") << "/oturum/gozetmen_atama" << R"("yok")" << true;
        QTest::newRow("şube çıktı") << "/subeler" << R"([{"sinif": "9-A", "ders": "Fizik"}])" << true;
        QTest::newRow("şubenin dersi") << "/subeler/1/ders" << R"("Fizik")" << true;
        // The same five section and subject pairs with the last moved to the front.
        QTest::newRow("şubeler başka sırada")
            << "/subeler"
            << R"([{"sinif": "12-Z", "ders": "Tarih"}, {"sinif": "9-A", "ders": "Fizik"}, {"sinif": "9-B", "ders": "Kimya"},
                  {"sinif": "9-C", "ders": "Fizik"}, {"sinif": "10-A", "ders": "Biyoloji"}])"
            << false;
        QTest::newRow("girmeyecek eklendi") << "/haric" << R"(["x", "y"])" << true;
        QTest::newRow("gözetmen sayısı") << "/salonlar/0/gozetmen_sayisi" << "2" << true;
        QTest::newRow("gözetmenler") << "/salonlar/0/gozetmenler" << R"([{"id": "t1", "ad_soyad": "Ali Kaya"}])" << false;
        QTest::newRow("yerleşim") << "/oturum/yerlesti" << "true" << false;
    }
    void kaynakDegisti()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(bool, degisti);
        const SinavFormuDurumu d(veri(), kaynak("2025-03-10"), std::nullopt, bugun);
        // The session as the service would return it later. It repeats kaynak() without the
        // placement flag, so the two texts must be kept in step or the unchanged row would fail.
        Json taze = Json::parse(std::string(R"({"oturum": {"id": "k1", "ad": "Fizik", "tarih": "2025-03-10",
            "ders_saati": 2, "baslangic": "09:20", "bitis": "10:00", "gozetmen_atama": "otomatik"},
            "subeler": [{"sinif": "9-A", "ders": "Fizik"}, {"sinif": "9-B", "ders": "Kimya"},
                        {"sinif": "9-C", "ders": "Fizik"}, {"sinif": "10-A", "ders": "Biyoloji"},
                        {"sinif": "12-Z", "ders": "Tarih"}],
            "haric": ["x"],
            "salonlar": [{"id": "s2", "ad": "B", "gozetmen_sayisi": 3}, {"id": "eski", "ad": "Yıkılan"}]})"));
        // Writing through a JSON pointer replaces an existing value and creates a missing object
        // member. That is how the invigilator and placement rows add keys this text does not have.
        if (!anahtar.isEmpty())
            taze[Json::json_pointer(anahtar.toStdString())] = Json::parse(deger.toStdString());
        ButunKayit kayit(QStringLiteral("Sınav"), QString(), SinavFormuDurumu::ozu);
        // The baseline comes from the session the form was opened with, reduced to what the form
        // writes, and not from the form's current fields.
        kayit.ozuYuklendi(SinavFormuDurumu::yazilanlar(*d.kaynak()));
        QCOMPARE(kayit.degisik(taze), degisti);
    }

    void dersleriAcilir()
    {
        // Grade 9 has Fizik, Kimya, Fizik, so it opens with separate subjects per section, and its
        // shared subject is Fizik. Grade 10 has a single section, hence one subject and no
        // separate fields.
        const SinavFormuDurumu d(veri(), kaynak("2025-03-10"), std::nullopt, bugun);
        const QString dokuz = SinavFormuDurumu::duzeyAnahtari(QString(), QStringLiteral("9-A"));
        QVERIFY(d.subeDersli.contains(dokuz));
        QCOMPARE(d.ortakDers.value(dokuz), QStringLiteral("Fizik"));
        QVERIFY(!d.subeDersli.contains(SinavFormuDurumu::duzeyAnahtari(QString(), QStringLiteral("10-A"))));
        KelebekSubesi b;
        b.sinif = QStringLiteral("9-B");
        QCOMPARE(d.subeDersiMetni(b), QStringLiteral("Kimya"));
        SinavFormuDurumu bos = d;
        // A section subject made only of spaces counts as empty, so 9-B falls back to the grade's
        // shared subject.
        bos.subeDersi[SinavFormuDurumu::anahtar(QString(), QStringLiteral("9-B"))] = QStringLiteral("  ");
        QCOMPARE(bos.subeDersiMetni(b), QStringLiteral("Fizik"));
    }

    void duzenlemeGovdesi()
    {
        SinavFormuDurumu d(veri(), kaynak("2025-03-10", true), std::nullopt, bugun);
        QCOMPARE(d.kip(), SinavFormuDurumu::Kip::duzenle);
        QCOMPARE(d.bas, QStringLiteral("09:20"));
        QCOMPARE(d.dersSaati, std::optional<qint64>(2));
        d.ad = QStringLiteral("  Fizik 2 ");
        // The room the setup no longer has stays chosen and is sent, but
        // its seats are not counted; the section it lacks is not sent.
        QCOMPARE(d.kapasite(), 30);
        // The comparison is on the dumped text, so key order matters as well as values. The name
        // is trimmed, 12-Z is missing, and "eski" goes out with one invigilator because the source
        // gave no count.
        QCOMPARE(d.govde().dump(),
                 std::string(R"({"ad":"Fizik 2","tarih":"2025-03-10","ders_saati":2,"baslangic":"09:20","bitis":"10:00",)"
                             R"("subeler":[{"birim":"","sinif":"9-A","ders":"Fizik"},{"birim":"","sinif":"9-B","ders":"Kimya"},)"
                             R"({"birim":"","sinif":"9-C","ders":"Fizik"},{"birim":"","sinif":"10-A","ders":"Biyoloji"}],)"
                             R"("salonlar":[{"salon_id":"s2","gozetmen_sayisi":3},{"salon_id":"eski","gozetmen_sayisi":1}],)"
                             R"("haric":["x"],"gozetmen_atama":"otomatik"})"));
        // Even a placed session needs no second request when edited; that step belongs to copying.
        QVERIFY(!d.ikinciAdim());
    }

    void kopyaSalonlariVeIkinciAdim()
    {
        // Unlike editing, copying drops a room the setup no longer has. Its name is kept for the
        // warning, and only s2 reaches the body.
        SinavFormuDurumu d(veri(), std::nullopt, kaynak("2025-03-10"), bugun);
        QCOMPARE(d.alinmayanSalonlar, QStringList{"Yıkılan"});
        QVERIFY(d.kopyaUyarisi().endsWith(QStringLiteral(" Silinmiş salon alınmadı: Yıkılan. Salonları kontrol edin.")));
        QVERIFY(d.kopyaUyarisi().startsWith(QStringLiteral("\"Fizik\" sınavının kopyası: ")));
        QCOMPARE(d.govde()["salonlar"].size(), size_t(1));
        // The choice to keep the same seats starts from whether the source was placed, here false.
        QVERIFY(!d.ayniYerler);
        QVERIFY(!d.ikinciAdim());
        d.ayniYerler = true; // not placed: never asks for the seats
        QVERIFY(!d.ikinciAdim());
        d.gozetmenKopyala = true;
        QVERIFY(d.ikinciAdim());
        // The seats flag is sent as false although ayniYerler is set, because the source has no
        // placement to copy.
        QCOMPARE(d.ikinciAdimGovdesi().dump(), std::string(R"({"kaynak":"k1","yerler":false,"gozetmenler":true})"));

        const SinavFormuDurumu yerlesik(veri(), std::nullopt, kaynak("2025-03-10", true), bugun);
        QVERIFY(yerlesik.ayniYerler && yerlesik.ikinciAdim());
        // The first argument selects which part failed, seats or invigilators. Both messages say
        // first that the exam itself was copied.
        QCOMPARE(SinavFormuDurumu::ikinciAdimHatasi(true, QStringLiteral("X")),
                 QStringLiteral("Sınav kopyalandı, ancak öğrencilerin yerleri alınamadı: X"));
        QCOMPARE(SinavFormuDurumu::ikinciAdimHatasi(false, QStringLiteral("X")),
                 QStringLiteral("Sınav kopyalandı, ancak gözetmenler alınamadı: X"));
    }

    void dersSaatleri()
    {
        // Today is set back to Sunday, so the default of tomorrow falls on the timetable's Monday.
        SinavFormuDurumu d(veri(), std::nullopt, std::nullopt, bugun.addDays(-1)); // exam on Monday
        QVERIFY(d.gununDersleri().isEmpty());
        // Without a timetable the period number is remembered but no hours can be filled in.
        // Loading the timetable later makes the number show; choosing it again fills in 10:10.
        d.dersSaatiSec(3);
        QVERIFY(d.bas.isEmpty());
        d.programiAl(program());
        QCOMPARE(d.gosterilenDersSaati(), std::optional<qint64>(3));
        d.dersSaatiSec(3);
        QCOMPARE(d.bas, QStringLiteral("10:10"));
        // Clearing the period leaves the hours as they were.
        d.dersSaatiSec(std::nullopt);
        QCOMPARE(d.bas, QStringLiteral("10:10"));
        d.dersSaatiSec(2);
        d.tarihSec(QDate(2025, 3, 4)); // Tuesday: period 2 there too
        QCOMPARE(d.bas, QStringLiteral("08:50"));
        d.dersSaatiSec(1);
        d.dersSaatiSec(std::nullopt);
        // The fields are set directly because the date is now a Tuesday, which has no period 3 to
        // choose.
        d.dersSaati = 3;
        d.bas = QStringLiteral("10:10");
        // With no period 3 on the new day, the number is dropped and sent as null, while the typed
        // hour 10:10 stays.
        d.tarihSec(QDate(2025, 3, 11)); // Tuesday has two periods
        QVERIFY(!d.dersSaati);
        QCOMPARE(d.bas, QStringLiteral("10:10"));
        QVERIFY(d.govde()["ders_saati"].is_null());
        d.tarihSec(QDate(2025, 3, 5)); // Wednesday has none
        QVERIFY(d.gununDersleri().isEmpty());
    }

    void okunamayanProgram()
    {
        SinavFormuDurumu d(veri(), std::nullopt, std::nullopt, bugun);
        // A start time that is a number instead of text makes the whole timetable unreadable, and
        // the state then behaves as having none. A day number outside the week, as in the next
        // load, does not.
        d.programiAl(Json::parse(R"({"gunler": [{"gun": 2, "dersler": [{"bas": 1}]}]})"));
        QVERIFY(!d.programVar());
        d.programiAl(Json::parse(R"({"gunler": [{"gun": 9, "dersler": []}]})"));
        QVERIFY(d.programVar());
    }

    void subelerVeHaric()
    {
        SinavFormuDurumu d(veri(), std::nullopt, std::nullopt, bugun);
        const QList<SinavFormuDurumu::Duzey> duzeyler = d.duzeyler();
        QCOMPARE(duzeyler.size(), 2);
        QCOMPARE(duzeyler[0].subeler.size(), 3);
        d.subeSec(SinavFormuDurumu::anahtar(QString(), QStringLiteral("9-A")), true);
        // The grade's state is 0 for no section chosen, 1 for some and 2 for all.
        QCOMPARE(d.duzeySecimi(duzeyler[0]), 1);
        // Pressing the box of a partly chosen grade completes it; pressing it when full, as at the
        // end of this test, empties it.
        d.duzeyKutusu(duzeyler[0]);
        QCOMPARE(d.duzeySecimi(duzeyler[0]), 2);
        d.subeSec(SinavFormuDurumu::anahtar(QString(), QStringLiteral("10-A")), true);
        // While the pupil list is not loaded, each excluded id counts, giving 85 - 2 = 83 pupils.
        d.haric = {QStringLiteral("a"), QStringLiteral("b")};
        QCOMPARE(d.haricSayisi(), 2);
        QCOMPARE(d.seciliOgrenci(), 20 + 25 + 10 + 30 - 2);
        KelebekOgrenci a, b;
        a.id = QStringLiteral("a");
        a.sinif = QStringLiteral("9-A");
        b.id = QStringLiteral("b");
        b.sinif = QStringLiteral("10-A");
        d.ogrenciler = QList<KelebekOgrenci>{a, b};
        // With the list loaded, an exclusion counts only if the pupil's section is chosen.
        // Dropping 10-A takes b out of the count and the candidates, but both ids are still sent,
        // so choosing the section again does not lose the exclusion.
        d.subeSec(SinavFormuDurumu::anahtar(QString(), QStringLiteral("10-A")), false);
        QCOMPARE(d.haricSayisi(), 1);
        QCOMPARE(d.haricAdaylari().size(), 1);
        QCOMPARE(d.govde()["haric"].size(), size_t(2));
        d.duzeyKutusu(duzeyler[0]);
        QCOMPARE(d.duzeySecimi(duzeyler[0]), 0);
    }

    void ayriDersAlani()
    {
        SinavFormuDurumu d(veri(), std::nullopt, std::nullopt, bugun);
        const QString duzey = SinavFormuDurumu::duzeyAnahtari(QString(), QStringLiteral("9-A"));
        const QString sube = SinavFormuDurumu::anahtar(QString(), QStringLiteral("9-A"));
        d.ortakDers[duzey] = QStringLiteral("Matematik");
        d.ayriDersDegistir(duzey);
        // Opening a section's field fills it with the shared subject the first time. Opening it
        // again keeps what is there, so the later change to Fizik does not overwrite Matematik.
        d.subeAlaniAc(sube, duzey);
        QCOMPARE(d.subeDersi.value(sube), QStringLiteral("Matematik"));
        d.ortakDers[duzey] = QStringLiteral("Fizik");
        d.subeAlaniAc(sube, duzey);
        QCOMPARE(d.subeDersi.value(sube), QStringLiteral("Matematik"));
        // Switching separate subjects off makes the section read the shared subject again,
        // whatever its own field held.
        d.ayriDersDegistir(duzey);
        KelebekSubesi s;
        s.sinif = QStringLiteral("9-A");
        QCOMPARE(d.subeDersiMetni(s), QStringLiteral("Fizik"));
    }

    void tumSalonlar()
    {
        SinavFormuDurumu d(veri(), std::nullopt, std::nullopt, bugun);
        d.salonSec(QStringLiteral("s1"), false);
        d.salonGozetmenAyarla(QStringLiteral("s2"), 3);
        // With a room missing, this adds the missing ones at the end and leaves existing counts
        // alone: s2 keeps 3 and s1 returns with 1. With all rooms chosen, the second call clears
        // them.
        d.tumSalonlar();
        QCOMPARE(d.salonGozetmeni(QStringLiteral("s2")), 3);
        QCOMPARE(d.salonGozetmeni(QStringLiteral("s1")), 1);
        QCOMPARE(d.seciliSalonlar().back().first, QStringLiteral("s1"));
        d.tumSalonlar();
        QVERIFY(d.seciliSalonlar().isEmpty());
    }

    void kopyaOzeti_data()
    {
        QTest::addColumn<QString>("kopya");
        QTest::addColumn<bool>("gozetmen");
        QTest::addColumn<bool>("yerler");
        QTest::addColumn<QString>("metin");
        const QString kaynakYerleri =
            QStringLiteral(R"([{"koltuk": 1, "ogrenci_id": "a"}, {"koltuk": 2, "ogrenci_id": "b"}])");
        QTest::newRow("hiçbiri") << kaynakYerleri << false << false << "";
        QTest::newRow("hepsi yerinde") << kaynakYerleri << false << true << "Öğrencilerin hepsi (2) eski yerinde.";
        // Pupil a keeps seat 1, b moves from 2 to 3, and c has no seat in the source, so one is in
        // the old place and two are in new ones.
        QTest::newRow("biri taşındı")
            << R"([{"koltuk": 1, "ogrenci_id": "a"}, {"koltuk": 3, "ogrenci_id": "b"}, {"koltuk": 4, "ogrenci_id": "c"}])"
            << true << true
            << "1 öğrenci eski yerinde, 2 öğrenci yeni yerine yerleşti. Gözetmenler kopyalandı; şu salonların gözetmeni "
               "aynı saatte başka sınavda ya da görev alamıyor, boş kaldı: A.";
    }
    void kopyaOzeti()
    {
        QFETCH(QString, kopya);
        QFETCH(bool, gozetmen);
        QFETCH(bool, yerler);
        QFETCH(QString, metin);
        const KelebekSinav k = KelebekSinav::json(Json::parse(R"({"oturum": {"id": "k", "ad": "A", "tarih": "t",
            "baslangic": "", "bitis": ""}, "salonlar": [{"id": "s1", "ad": "A", "gozetmenler": [{"id": "t", "ad_soyad": "T"}],
            "yerler": [{"koltuk": 1, "ogrenci_id": "a"}, {"koltuk": 2, "ogrenci_id": "b"}]}]})"));
        // The copied room has no invigilator while the source room has one, which is what makes
        // the summary name room A when invigilators were requested.
        const KelebekSinav c = KelebekSinav::json(Json::parse(R"({"oturum": {"id": "c", "ad": "A", "tarih": "t",
            "baslangic": "", "bitis": "", "yerlesti": true}, "salonlar": [{"id": "s1", "ad": "A", "yerler": )" +
                                                              kopya.toStdString() + "}]}"));
        QCOMPARE(kelebek_ekrani::kelebekKopyaOzeti(k, c, gozetmen, yerler), metin);
    }

    void kopyaOzetiBosSalonlar()
    {
        const KelebekSinav k = KelebekSinav::json(Json::parse(R"({"oturum": {"id": "k", "ad": "A", "tarih": "t",
            "baslangic": "", "bitis": ""}, "salonlar": [{"id": "s1", "ad": "A", "gozetmenler": [{"id": "t", "ad_soyad": "T"}]},
            {"id": "s2", "ad": "B", "gozetmenler": [{"id": "u", "ad_soyad": "U"}]}]})"));
        KelebekSinav c = KelebekSinav::json(Json::parse(R"({"oturum": {"id": "c", "ad": "A", "tarih": "t",
            "baslangic": "", "bitis": ""}, "salonlar": [{"id": "s1", "ad": "A"},
            {"id": "s2", "ad": "B", "gozetmenler": [{"id": "u", "ad_soyad": "U"}]}]})"));
        QVERIFY(kelebek_ekrani::kelebekKopyaOzeti(k, c, true, false).endsWith(QStringLiteral("boş kaldı: A.")));
        // Once the copy is placed, a room with no pupils seated needs no invigilator, so A is no
        // longer reported as left empty.
        c.yerlesti = true;
        QCOMPARE(kelebek_ekrani::kelebekKopyaOzeti(k, c, true, false), QStringLiteral("Gözetmenler kopyalandı."));
    }
};

KAVROLA_TEST_GUISIZ(TstKelebekFormu)
#include "tst_kelebek_formu.moc"
