/*
 * Checks how a weekly lesson program is read from JSON and then queried. Most tests parse one
 * shared program text, ask the resulting MesemProgrami about teacher hours, teacher lists, the
 * lessons of a class in a slot or clashes, and compare with values worked out from that text.
 * Other tests parse small inline texts to pin the defaults for absent fields, and malformed ones
 * to pin the TurHatasi that reading must throw. Qt Test runs a function once per row when a slot
 * with the same name plus _data supplies rows.
 */
#include "cekirdek/mesem/mesem_programi.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

// The expected numbers below are counted from these rows, so editing one row can break several
// tests. Teacher "eski" appears under two names and is absent from "ogretmenler", the second
// branch of 10-A has no student count, and day 6 lies outside "gunler".
const char *const mesemProgramMetni = R"({"gunler": [1, 2, 3, 4, 5], "saat_sayisi": 8, "ogle_arasi": 4,
    "program": [
        {"gun": 1, "saat": 1, "birim": "U", "sinif": "10-A", "dal": "Elektrik", "ogretmen_id": "t1", "ogretmen": "Ali"},
        {"gun": 1, "saat": 1, "birim": "U", "sinif": "10-A", "dal": "Bilişim", "ogretmen_id": "t1", "ogretmen": "Ali"},
        {"gun": 6, "saat": 2, "birim": "U", "sinif": "10-A", "ogretmen_id": "t1", "ogretmen": "Ali"},
        {"gun": 2, "saat": 3, "birim": "U", "sinif": "10-B", "ogretmen_id": "eski", "ogretmen": "Eski Ad"},
        {"gun": 2, "saat": 4, "birim": "U", "sinif": "10-B", "ogretmen_id": "t2", "ogretmen": "Ayşe"},
        {"gun": 2, "saat": 5, "birim": "U", "sinif": "10-B", "ogretmen_id": "eski", "ogretmen": "Yeni Ad"},
        {"gun": 3, "saat": 2, "birim": "U", "sinif": "10-A", "dal": "Bilişim", "ogretmen_id": "t2", "ogretmen": "Ayşe"},
        {"gun": 3, "saat": 2, "birim": "U", "sinif": "10-A", "ogretmen_id": "t3", "ogretmen": "Can"},
        {"gun": 3, "saat": 2, "birim": "U", "sinif": "11-A", "ogretmen_id": "t4", "ogretmen": "Dilek"}],
    "siniflar": [{"birim": "U", "sinif": "10-A", "ogrenci": 20, "dallar": [{"dal": "Elektrik", "ogrenci": 12}, {"dal": "Bilişim"}]}],
    "dersler": ["Meslek"],
    "ogretmenler": [{"id": "t1", "ad_soyad": "Ali"}, {"id": "t2", "ad_soyad": "Ayşe", "rol": "yonetici"}]})";

// Parses afresh on every call, so a test may change its own copy, as butunSinifCakisir does,
// without affecting the others.
MesemProgrami mesemProgrami()
{
    return MesemProgrami::json(Json::parse(mesemProgramMetni));
}

} // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end, since the generated meta-object code
// is what lets Qt Test find the private slots.
class TstMesemProgrami : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void varsayilanlar()
    {
        const MesemProgrami p = MesemProgrami::json(Json::parse(R"({"program": []})"));
        QCOMPARE(p.gunler, (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(p.saatSayisi, 14);
        QCOMPARE(p.ogleArasi, 5);
        QVERIFY(p.siniflar.isEmpty());
        // An empty object must read as equal to a default-constructed program, so the defaults of
        // the reader and of the type have to stay in step.
        QCOMPARE(MesemProgrami::json(Json::object()), MesemProgrami());
    }

    void okunur()
    {
        const MesemProgrami p = mesemProgrami();
        QCOMPARE(p.saatSayisi, 8);
        QCOMPARE(p.siniflar[0].dallar.size(), 2);
        // A branch without a student count reads as 0, whereas a branch without a name is an
        // error, see okunamayan_data.
        QCOMPARE(p.siniflar[0].dallar[1].ogrenci, 0);
        QCOMPARE(p.ogretmenler[0].rol, QStringLiteral("ogretmen"));
        QCOMPARE(p.ogretmenler[1].rol, QStringLiteral("yonetici"));
        // The latest hour in use comes from the lessons, here day 2 hour 5, not from the 8 hours
        // the day allows.
        QCOMPARE(p.enGec(), 5);
    }

    void dersSaati()
    {
        const MesemProgrami p = mesemProgrami();
        // Two branches in one slot count once; Saturday is no MESEM day.
        QCOMPARE(p.dersSaati(QStringLiteral("t1")), 1);
        // Day 2 hour 4 and day 3 hour 2 make two slots. An unknown id gives 0 and no error.
        QCOMPARE(p.dersSaati(QStringLiteral("t2")), 2);
        QCOMPARE(p.dersSaati(QStringLiteral("yok")), 0);
        // The plain lesson list drops nothing: both branch entries of the shared slot and the day
        // 6 entry make three.
        QCOMPARE(p.ogretmeninDersleri(QStringLiteral("t1")).size(), 3);
    }

    void programdakiOgretmenler()
    {
        const QList<MesemOgretmen> l = mesemProgrami().programdakiOgretmenler();
        QStringList ozet;
        for (const MesemOgretmen &o : l)
            ozet.append(o.id + QLatin1Char(':') + o.adSoyad + QLatin1Char(':') + o.rol);
        // Listed teachers come first and keep their role, then those known from lessons alone,
        // with the role "ogretmen". For "eski" the name in the later lesson, hour 5, wins over the
        // one in hour 3.
        QCOMPARE(ozet, (QStringList{"t1:Ali:ogretmen", "t2:Ayşe:yonetici", "eski:Yeni Ad:ogretmen", "t3:Can:ogretmen",
                                    "t4:Dilek:ogretmen"}));
    }

    void sinifinDersleri()
    {
        // The branch in the key is ignored here: asking for Elektrik still returns the Bilişim
        // lesson of t2 and the branchless one of t3. The 11-A lesson in the same slot stays out.
        const QList<MesemProgramDersi> l = mesemProgrami().sinifinDersleri(3, 2, {"U", "10-A", "Elektrik"});
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].ogretmenId, QStringLiteral("t2"));
        QCOMPARE(l[1].ogretmenId, QStringLiteral("t3"));
    }

    void cakisan_data()
    {
        QTest::addColumn<QString>("dal");
        QTest::addColumn<QString>("ogretmen");
        QTest::addColumn<QString>("beklenen");
        // Monday 1: t1 holds branches Elektrik and Bilişim of 10-A.
        QTest::newRow("başka dal serbest") << "Makine" << "t9" << "";
        QTest::newRow("aynı dal") << "Elektrik" << "t9" << "t1";
        // An empty branch means the whole class, which clashes with a lesson of any single branch.
        QTest::newRow("bütün sınıf, dal dolu") << "" << "t9" << "t1";
        // Lessons held by the teacher being placed are no clash, so one teacher can take several
        // branches in the same slot.
        QTest::newRow("aynı öğretmen") << "" << "t1" << "";
    }
    void cakisan()
    {
        QFETCH(QString, dal);
        QFETCH(QString, ogretmen);
        QFETCH(QString, beklenen);
        const std::optional<MesemProgramDersi> c = mesemProgrami().cakisan(1, 1, {"U", "10-A", dal}, ogretmen);
        QCOMPARE(c ? c->ogretmenId : QString(), beklenen);
    }

    // The reverse of the whole-class row above: an existing lesson without a branch blocks a
    // request for one branch. Day 4 is empty in the shared text, so the appended lesson is the
    // sole candidate; its own teacher t3 and the other class 10-B must not clash.
    void butunSinifCakisir()
    {
        MesemProgrami p = mesemProgrami();
        p.program.append(MesemProgramDersi::json(
            Json::parse(R"({"gun": 4, "saat": 1, "birim": "U", "sinif": "10-A", "ogretmen_id": "t3", "ogretmen": "Can"})")));
        QCOMPARE(p.cakisan(4, 1, {"U", "10-A", "Elektrik"}, "t1")->ogretmen, QStringLiteral("Can"));
        QVERIFY(!p.cakisan(4, 1, {"U", "10-A", "Elektrik"}, "t3"));
        QVERIFY(!p.cakisan(4, 1, {"U", "10-B", {}}, "t1"));
    }

    void havuzlar()
    {
        const MesemSinifHavuzu h = MesemSinifHavuzu::json(Json::parse(R"({"birim": "MESEM",
            "siniflar": [{"birim": "MESEM", "sinif": "10-A", "ogrenci": 3, "program": 4, "elle": true},
                         {"birim": "MESEM", "sinif": "10-B"}]})"));
        QCOMPARE(h.birim, QStringLiteral("MESEM"));
        QVERIFY(h.siniflar[0].elle);
        // A missing "elle" reads as false, but a value of another type throws, see
        // okunamayanDersHavuzu.
        QVERIFY(!h.siniflar[1].elle);
        QCOMPARE(h.kayit({"MESEM", "10-A", {}})->program, 4);
        QVERIFY(!h.kayit({"MESEM", "10-C", {}}));
        QCOMPARE(MesemSinifHavuzu::json(Json::object()).birim, QString());

        const QList<MesemHavuzDersi> d = mesem_modeli::mesemDersHavuzu(
            Json::parse(R"({"dersler": [{"ad": "Meslek", "saat": 3, "ogretmen": 1}, {"ad": "Ahilik"}]})"));
        QCOMPARE(d.size(), 2);
        // A pool lesson without "saat" gets 0 hours, while one without "ad" is rejected.
        QCOMPARE(d[1].saat, 0);
        QCOMPARE(d[0].ogretmen, 1);
    }

    // Every text is valid JSON, so the parse succeeds and the exception has to come from reading
    // the fields. The rows cover both required fields that are absent and optional ones that are
    // present with the wrong type.
    void okunamayan_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("gün yok") << R"({"program": [{"saat": 1, "ogretmen_id": "t"}]})";
        QTest::newRow("öğretmen kimliği yok") << R"({"program": [{"gun": 1, "saat": 1}]})";
        QTest::newRow("öğretmen adı yok") << R"({"ogretmenler": [{"id": "t"}]})";
        QTest::newRow("dal adı yok") << R"({"siniflar": [{"sinif": "9-A", "dallar": [{"ogrenci": 3}]}]})";
        QTest::newRow("ders sayı") << R"({"program": [{"gun": 1, "saat": 1, "ogretmen_id": "t", "ders": 4}]})";
        QTest::newRow("dersler sayılar") << R"({"dersler": [1]})";
        QTest::newRow("öğle arası metin") << R"({"ogle_arasi": "5"})";
        QTest::newRow("elle metin") << R"({"siniflar": [{"sinif": "9-A", "elle": "evet"}]})";
    }
    void okunamayan()
    {
        QFETCH(QString, metin);
        QVERIFY_THROWS_EXCEPTION(TurHatasi, MesemProgrami::json(Json::parse(metin.toStdString())));
    }

    void okunamayanDersHavuzu()
    {
        QVERIFY_THROWS_EXCEPTION(TurHatasi, mesem_modeli::mesemDersHavuzu(Json::parse(R"({"dersler": [{"saat": 1}]})")));
        QVERIFY_THROWS_EXCEPTION(TurHatasi,
                                 MesemSinifHavuzu::json(Json::parse(R"({"siniflar": [{"sinif": "9-A", "elle": 1}]})")));
    }
};

KAVROLA_TEST_GUISIZ(TstMesemProgrami)
#include "tst_mesem_programi.moc"
