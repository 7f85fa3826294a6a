/*
 * Tests the model of one boarding day: the day is parsed from JSON, then asked for a student's
 * status at a roll call, the leave type behind it and the counts per roll call. Two sources feed
 * those answers, marks set by hand and permits that cover a roll call, and a mark takes
 * precedence. The fixture builds fresh JSON on each call, so a test can break or change its copy
 * before parsing without touching another test. The later tests alter a parsed day in place, by
 * setting and restoring marks or putting in permits, and query it again.
 */
#include "cekirdek/ortak/json_okuma.h"
#include "raporlar/rapor_verileri.h"
#include "test_kaydi.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// The id doubles as the surname and the first name is the same for all, so sorting by name would
// follow the ids. An empty oda means the student has no room.
Json odadakiOgrenci(const char *id, const char *numara, const char *oda, const char *sinif = "9-A")
{
    return Json{{"id", id}, {"numara", numara}, {"ad", "AD"}, {"soyad", id}, {"sinif", sinif}, {"oda", oda},
                {"pansiyon", true}};
}

// The type id is always "iz-x", which the day's izin_turleri does not list, so a type name reached
// through a permit has to come from its own izin_turu. turler may also be null, as izinOkuma
// passes it.
Json izin(const char *id, const char *ogrenciId, const char *tur, Json turler)
{
    return Json{{"id", id},
                {"ogrenci_id", ogrenciId},
                {"izin_tur_id", "iz-x"},
                {"izin_turu", tur},
                {"bas_tarih", "2025-03-07"},
                {"bas_tur_id", "t-2"},
                {"bas_turu", "Giriş"},
                {"donus_tarih", "2025-03-09"},
                {"donus_tur_id", "t-1"},
                {"donus_turu", "Sabah"},
                {"turler", std::move(turler)}};
}

} // namespace

// Qt Test calls a slot named X_data first and then runs X once for each row it added, so the two
// must keep the same column names and types.
class TstPansiyonGunu : public QObject
{
    Q_OBJECT

    // A Friday: five students in four rooms, two roll calls, two leave
    // types; a weekend leave of o-2 and o-5 over the evening, an open-ended
    // report of o-3 over both.
    static Json gunJson()
    {
        // Three entries carry edge cases that later tests rely on: "gec" is a status the model
        // does not recognise, "iz-yok" is missing from izin_turleri, and iz-2 has no aktif key.
        Json g = Json::parse(R"({
            "yoklamalar": [
                {"ogrenci_id": "o-1", "tur_id": "t-1", "durum": "var"},
                {"ogrenci_id": "o-2", "tur_id": "t-1", "durum": "izinli", "izin_tur_id": "iz-1"},
                {"ogrenci_id": "o-2", "tur_id": "t-2", "durum": "var"},
                {"ogrenci_id": "o-3", "tur_id": "t-1", "durum": "izinli", "izin_tur_id": "iz-yok"},
                {"ogrenci_id": "o-4", "tur_id": "t-1", "durum": "gec"}
            ],
            "tarih": "2025-03-07",
            "bugun": "2025-03-07",
            "duzenlenebilir": true,
            "turler": [{"id": "t-1", "ad": "Sabah", "aktif": true}, {"id": "t-2", "ad": "Giriş", "aktif": false}],
            "izin_turleri": [{"id": "iz-1", "ad": "Hastane", "aktif": true}, {"id": "iz-2", "ad": "Evci"}]
        })");
        g["ogrenciler"] = Json::array({odadakiOgrenci("o-1", "12", ""), odadakiOgrenci("o-2", "5", "10"),
                                       odadakiOgrenci("o-3", "7", "2"), odadakiOgrenci("o-4", "9", "B blok"),
                                       odadakiOgrenci("o-5", "3", "")});
        g["izinler"] = Json::array({izin("p-1", "o-2", "Evci", Json::array({"t-2"})),
                                    izin("p-2", "o-3", "Rapor", Json::array({"t-1", "t-2"})),
                                    izin("p-3", "o-5", "Evci", Json::array({"t-2"}))});
        // Index 1 is p-2, the report of o-3. Null return fields make it open-ended, so reordering
        // the permits above would move this onto another one.
        g["izinler"][1]["donus_tarih"] = nullptr;
        g["izinler"][1]["donus_turu"] = nullptr;
        g["izinler"][1]["donus_tur_id"] = nullptr;
        return g;
    }

    // Reduces the list to its ids, so one comparison checks both membership and order.
    static QStringList ogrenciIdleri(const QList<Ogrenci> &liste)
    {
        QStringList s;
        for (const Ogrenci &o : liste)
            s.append(o.id);
        return s;
    }

private Q_SLOTS:
    void okuma()
    {
        const PansiyonGunu g = PansiyonGunu::json(gunJson());
        QCOMPARE(g.tarih, QStringLiteral("2025-03-07"));
        QVERIFY(g.duzenlenebilir);
        QCOMPARE(g.turler, (QList<PansiyonTuru>{{"t-1", "Sabah", true}, {"t-2", "Giriş", false}}));
        // iz-2 has no aktif key and reads as inactive; a missing flag is not an error.
        QCOMPARE(g.izinTurleri, (QList<PansiyonTuru>{{"iz-1", "Hastane", true}, {"iz-2", "Evci", false}}));
        // Rooms as numbers first (2 before 10), a text room after, no room last.
        QCOMPARE(ogrenciIdleri(g.ogrenciler), (QStringList{"o-3", "o-2", "o-4", "o-5", "o-1"}));
        // Each room appears once, in student order: o-5 and o-1 both have no room, yet give a
        // single empty entry at the end.
        QCOMPARE(g.odalar(), (QStringList{"2", "10", "B blok", ""}));
        // QCOMPARE leaves the function when it fails, so the index below is reached only when
        // there are three permits.
        QCOMPARE(g.izinler.size(), 3);
        const PansiyonIzni &acik = g.izinler[1];
        QCOMPARE(acik.ogrenciId, QStringLiteral("o-3"));
        QVERIFY(!acik.donusTarih && !acik.donusTuru);
        QCOMPARE(acik.turler, (QSet<QString>{"t-1", "t-2"}));
        // The fixture has no aciklama key; absent text reads as an empty string.
        QCOMPARE(acik.aciklama, QString());
    }

    void eksikListelerBosOkunur()
    {
        Json g = gunJson();
        // These three lists are optional, whether the key is absent or null. yoklamalar and
        // ogrenciler are not: bozukGunOkunmaz expects a day without them to be refused.
        for (const char *k : {"turler", "izin_turleri", "izinler"})
            g.erase(k);
        const PansiyonGunu gun = PansiyonGunu::json(g);
        QVERIFY(gun.turler.isEmpty() && gun.izinTurleri.isEmpty() && gun.izinler.isEmpty());
        g["turler"] = nullptr;
        QVERIFY(PansiyonGunu::json(g).turler.isEmpty());
    }

    void duzenlenebilirYalnizcaDogru_data()
    {
        // The column holds JSON text, so "true" in inner quotes is a JSON string and not the
        // boolean.
        QTest::addColumn<QString>("deger");
        QTest::newRow("metin") << R"("true")";
        QTest::newRow("sayı") << "1";
        QTest::newRow("null") << "null";
    }
    void duzenlenebilirYalnizcaDogru()
    {
        QFETCH(QString, deger);
        Json g = gunJson();
        g["duzenlenebilir"] = Json::parse(deger.toStdString());
        // Only the JSON boolean true makes the day editable. Other values, and a missing key, read
        // as false without an exception, so a malformed flag leaves the day read-only.
        QVERIFY(!PansiyonGunu::json(g).duzenlenebilir);
        g.erase("duzenlenebilir");
        QVERIFY(!PansiyonGunu::json(g).duzenlenebilir);
    }

    void bozukGunOkunmaz_data()
    {
        // yol is a JSON pointer into the fixture and deger the JSON text to put there; an empty
        // deger removes the key instead.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("deger");
        QTest::newRow("yoklamalar yok") << "/yoklamalar" << "";
        QTest::newRow("öğrenciler yok") << "/ogrenciler" << "";
        QTest::newRow("tarih yok") << "/tarih" << "";
        QTest::newRow("bugün sayı") << "/bugun" << "20250307";
        QTest::newRow("öğrenciler nesne") << "/ogrenciler" << "{}";
        QTest::newRow("işaret durumu sayı") << "/yoklamalar/0/durum" << "1";
        QTest::newRow("işaret öğrencisiz") << "/yoklamalar/0/ogrenci_id" << "null";
        QTest::newRow("işaret nesne değil") << "/yoklamalar/0" << R"("var")";
        QTest::newRow("tür adı sayı") << "/turler/0/ad" << "3";
        QTest::newRow("izin türü kimliksiz") << "/izin_turleri/1/id" << "null";
        QTest::newRow("öğrenci numarası sayı") << "/ogrenciler/0/numara" << "12";
        QTest::newRow("öğrenci adsız") << "/ogrenciler/2/ad" << "null";
        QTest::newRow("izin kimliği sayı") << "/izinler/0/id" << "4";
        QTest::newRow("izin türü kimliği yok") << "/izinler/0/izin_tur_id" << "";
        QTest::newRow("başlangıç türü kimliği sayı") << "/izinler/0/bas_tur_id" << "2";
        QTest::newRow("dönüş türü kimliği sayı") << "/izinler/0/donus_tur_id" << "2";
        QTest::newRow("izin türleri metin değil") << "/izinler/0/turler" << "[1]";
        QTest::newRow("başlangıç tarih değil") << "/izinler/0/bas_tarih" << R"("cuma")";
        // Has the shape of a date but names a day that does not exist, so matching the pattern
        // alone would not refuse it.
        QTest::newRow("dönüş tarih değil") << "/izinler/0/donus_tarih" << R"("2025-02-30")";
        QTest::newRow("açıklama sayı") << "/izinler/0/aciklama" << "5";
    }
    void bozukGunOkunmaz()
    {
        QFETCH(QString, yol);
        QFETCH(QString, deger);
        Json g = gunJson();
        const Json::json_pointer p(yol.toStdString());
        if (deger.isEmpty())
            g[p.parent_pointer()].erase(p.back());
        else
            g[p] = Json::parse(deger.toStdString());
        // The JSON library's own exceptions derive from std::exception but not from
        // std::runtime_error, so one of them escaping the parser fails the row.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PansiyonGunu::json(g));
    }

    void izinTurIdYalnizcaMetinse()
    {
        Json g = gunJson();
        // A leave type id that is not a string is dropped from the mark, while the mark itself
        // survives: o-2 stays "izinli" but has no type name. In a permit the same field is
        // required.
        g["yoklamalar"][1]["izin_tur_id"] = 1;
        const PansiyonGunu gun = PansiyonGunu::json(g);
        QCOMPARE(gun.elleIsaret("o-2", "t-1"), std::optional<QString>("izinli"));
        QCOMPARE(gun.izinTuruAdi("o-2", "t-1"), std::nullopt);
    }

    void durum_data()
    {
        // In the three result columns an empty string stands for no answer: an empty optional for
        // durum and izinTuru, a null pointer for izin.
        QTest::addColumn<QString>("ogrenci");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("izinTuru");
        QTest::addColumn<QString>("izin");
        QTest::newRow("elle var") << "o-1" << "t-1" << "var" << "" << "";
        QTest::newRow("işaretsiz") << "o-1" << "t-2" << "" << "" << "";
        QTest::newRow("elle izinli türüyle") << "o-2" << "t-1" << "izinli" << "Hastane" << "";
        // A hand mark wins over the covering leave, which is still found.
        QTest::newRow("izinliye elle var") << "o-2" << "t-2" << "var" << "" << "p-1";
        // o-5 has no hand mark, so both the status and the type name come from permit p-3.
        QTest::newRow("izin kapsar") << "o-5" << "t-2" << "izinli" << "Evci" << "p-3";
        // The permit's dates do not matter, only its roll calls.
        QTest::newRow("izin kapsamaz") << "o-5" << "t-1" << "" << "" << "";
        // A hand "izinli" with an unknown type names none, though a typed
        // permit covers the same roll call.
        QTest::newRow("bilinmeyen tür izinli") << "o-3" << "t-1" << "izinli" << "" << "p-2";
        QTest::newRow("tanınmayan işaret") << "o-4" << "t-1" << "gec" << "" << "";
        QTest::newRow("bilinmeyen öğrenci") << "o-9" << "t-1" << "" << "" << "";
    }
    void durum()
    {
        QFETCH(QString, ogrenci);
        QFETCH(QString, tur);
        QFETCH(QString, durum);
        QFETCH(QString, izinTuru);
        QFETCH(QString, izin);
        const PansiyonGunu g = PansiyonGunu::json(gunJson());
        QCOMPARE(g.durum(ogrenci, tur).value_or(QString()), durum);
        QCOMPARE(g.izinTuruAdi(ogrenci, tur).value_or(QString()), izinTuru);
        const PansiyonIzni *i = g.izin(ogrenci, tur);
        // izin() returns null when no permit of the student covers the roll call, hence the check
        // before reading the id.
        QCOMPARE(i ? i->id : QString(), izin);
    }

    void sayimlar()
    {
        const PansiyonGunu g = PansiyonGunu::json(gunJson());
        // o-1 var, o-2 izinli (Hastane), o-3 izinli (unknown type), o-4
        // an unknown mark, o-5 nothing.
        QCOMPARE(g.sayilar("t-1", g.ogrenciler), (PansiyonSayilari{2, 2, 1, 0}));
        QCOMPARE(g.sayilar("t-1", {}), (PansiyonSayilari{}));
        const SiraliHarita<QString, int> t1 = g.izinTuruSayilari("t-1", g.ogrenciler);
        // The expected keys follow the students' room order: o-3 in room 2 brings the unnamed type
        // first, then o-2 in room 10 brings "Hastane".
        QCOMPARE(t1.anahtarlar(), (QList<QString>{"Türü belirtilmemiş", "Hastane"}));
        QCOMPARE(*t1.bul("Hastane"), 1);
        // At the evening the permits count by their own types.
        const SiraliHarita<QString, int> t2 = g.izinTuruSayilari("t-2", g.ogrenciler);
        // o-2 is missing here although p-1 covers it, because its hand mark "var" wins. That
        // leaves o-3 with "Rapor" and o-5 with "Evci".
        QCOMPARE(t2.anahtarlar(), (QList<QString>{"Rapor", "Evci"}));
        // The same totals as in the morning but from other students: o-1 and o-4 have no status,
        // o-3 and o-5 are izinli, o-2 is var.
        QCOMPARE(g.sayilar("t-2", g.ogrenciler), (PansiyonSayilari{2, 2, 1, 0}));
    }

    void isaretleVeGeriAl()
    {
        PansiyonGunu g = PansiyonGunu::json(gunJson());
        // "yok" over "izinli" with a type, then the restore after a failure.
        const auto onceki = g.elleIsaret("o-2", "t-1");
        const auto oncekiTur = std::optional<QString>(g.izinTurIdleri["o-2"].value("t-1"));
        g.isaretle("o-2", "t-1", QStringLiteral("yok"), std::nullopt);
        QCOMPARE(g.durum("o-2", "t-1"), std::optional<QString>("yok"));
        // The old type id must go together with the old status, or it would outlive the "izinli"
        // it belonged to.
        QVERIFY(!g.izinTurIdleri.value("o-2").contains("t-1"));
        g.isaretle("o-2", "t-1", onceki, oncekiTur);
        QCOMPARE(g.durum("o-2", "t-1"), std::optional<QString>("izinli"));
        QCOMPARE(g.izinTuruAdi("o-2", "t-1"), std::optional<QString>("Hastane"));

        // "var" with a type given keeps no type; none clears the hand mark
        // and a covering permit shows again.
        g.isaretle("o-5", "t-2", QStringLiteral("var"), QStringLiteral("iz-1"));
        QVERIFY(!g.izinTurIdleri.value("o-5").contains("t-2"));
        QCOMPARE(g.durum("o-5", "t-2"), std::optional<QString>("var"));
        g.isaretle("o-5", "t-2", std::nullopt, std::nullopt);
        QCOMPARE(g.elleIsaret("o-5", "t-2"), std::nullopt);
        QCOMPARE(g.durum("o-5", "t-2"), std::optional<QString>("izinli"));
        // Clearing a student's last mark removes the student's entry as well, leaving no empty
        // inner map behind.
        QVERIFY(!g.isaretler.contains("o-5"));
    }

    // A permit learnt from a fresher copy of the day covers at once; one of
    // an id the day has replaces it, whichever student's it was before.
    void izinKoy()
    {
        PansiyonGunu g = PansiyonGunu::json(gunJson());
        g.izinKoy(PansiyonIzni::json(izin("p-9", "o-4", "Rapor", Json::array({"t-2"}))));
        QCOMPARE(g.durum("o-4", "t-2"), std::optional<QString>("izinli"));
        QCOMPARE(g.izinTuruAdi("o-4", "t-2"), std::optional<QString>("Rapor"));
        g.izinKoy(PansiyonIzni::json(izin("p-1", "o-1", "Evci", Json::array({"t-2"}))));
        // Three permits from the fixture plus p-9; p-1 was replaced and not added a second time.
        QCOMPARE(g.izinler.size(), 4);
        // Asks for the permit and not the status: o-2 has a hand mark "var" here, so durum() would
        // give the same answer with or without p-1.
        QVERIFY(!g.izin("o-2", "t-2"));
        QCOMPARE(g.izin("o-1", "t-2")->id, QStringLiteral("p-1"));
        QCOMPARE(g.izin("o-4", "t-2")->id, QStringLiteral("p-9"));
    }

    void izinOkuma()
    {
        // A null turler is accepted and gives a permit that covers no roll call.
        Json i = izin("p-9", "o-1", "Evci", nullptr);
        i["aciklama"] = nullptr;
        i["veren"] = "Müdür Yardımcısı";
        i["donus_durumu"] = "yok";
        PansiyonIzni p = PansiyonIzni::json(i);
        QCOMPARE(p.veren, QStringLiteral("Müdür Yardımcısı"));
        QVERIFY(p.turler.isEmpty());
        // The student counts as returned with donus_durumu "var" but not with "yok".
        QVERIFY(!p.dondu());
        // Each end is written as short weekday, day.month and roll call name, without the year:
        // 2025-03-07 is a Friday, so it becomes "Cum 07.03".
        QCOMPARE(rapor_verileri::izinAraligi(p), QStringLiteral("Cum 07.03 Giriş → dönüş Paz 09.03 Sabah"));
        i["donus_durumu"] = "var";
        QVERIFY(PansiyonIzni::json(i).dondu());
    }
};

// The .moc include has to follow the class, because the generated code for a Q_OBJECT class
// defined in a .cpp file needs its full definition.
KAVROLA_TEST_GUISIZ(TstPansiyonGunu)
#include "tst_pansiyon_gunu.moc"
