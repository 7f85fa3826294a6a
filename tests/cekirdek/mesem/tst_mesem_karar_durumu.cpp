/*
 * Checks the state behind the screen on which absence decisions are made for one day: paths and
 * titles, suggestions, single and batch writes, filtering, counts, status texts and layout.
 * durum() loads the sample day into a fresh state, so one test's changes do not reach another. A
 * single decision takes effect before it is sent: kararVer() changes the state and returns what
 * kararGeriAl() needs to undo it, the request body is then built from the new state, and the
 * student accepts no other change until yazildi() is called.
 */
#include "cekirdek/mesem/mesem_karar_durumu.h"
#include "test_kaydi.h"
#include "yardimci_ogrenci.h"

#include <QTest>

namespace {

// Two class-days: 10-A with lessons at 1 to 4 (lunch after 2) and a student
// absent all day, one absent in the morning and one present; 10-B without
// lessons or absences.
const char *const gun = R"({"tarih": "2024-05-06", "bugun": "2024-05-06", "gun": 1, "ogle_arasi": 2,
    "gruplar": [
      {"birim": "M", "sinif": "10-A",
       "dersler": [{"saat": 1, "yoklama": {"id": "1", "zaman": "2024-05-06T08:00:00Z", "yok": 2}},
                   {"saat": 2, "yoklama": {"id": "2", "zaman": "2024-05-06T09:00:00Z"}},
                   {"saat": 3, "yoklama": {"id": "3", "zaman": "2024-05-06T10:00:00Z"}},
                   {"saat": 4}],
       "ogrenciler": [{"id": "a", "numara": "1", "ad": "A", "birim": "M", "sinif": "10-A"},
                      {"id": "b", "numara": "2", "ad": "B", "birim": "M", "sinif": "10-A"},
                      {"id": "c", "numara": "3", "ad": "C", "birim": "M", "sinif": "10-A"},
                      {"id": "d", "numara": "4", "ad": "D", "birim": "M", "sinif": "10-A"}],
       "yoklar": {"1": ["a", "b"], "2": ["a", "b"], "3": ["a"]},
       "kararlar": {"d": "tam"}, "nedenler": {"d": "izinli"}},
      {"birim": "M", "sinif": "10-B", "ogrenciler": [{"id": "e", "numara": "5", "ad": "E", "birim": "M", "sinif": "10-B"}]},
      {"birim": "M", "sinif": "11-A"}]})";

// With a scope there is no class, and with nullopt the class is 10-A with a branch: the state is
// built from one or the other.
MesemKararDurumu durum(std::optional<QString> kapsam = QStringLiteral("hepsi"))
{
    MesemKararDurumu d(QStringLiteral("2024-05-06"),
                       kapsam ? std::nullopt : std::optional<MesemSinif>(MesemSinif{"M", "10-A", "Elektrik"}), kapsam);
    // The same three classes are loaded whatever the scope. "sor" is the preference under which
    // the suggestions are offered as a question.
    d.al(MesemTopluGun::json(Json::parse(gun)), QStringLiteral("sor"));
    return d;
}

} // namespace

class TstMesemKararDurumu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void yollarVeAdlar()
    {
        const MesemKararDurumu hepsi = durum();
        QCOMPARE(hepsi.yol(), QStringLiteral("/v1/yonetim/mesem/karar?tarih=2024-05-06&kapsam=hepsi"));
        QCOMPARE(hepsi.kapsamAdi(), QStringLiteral("Bütün sınıflar"));
        QCOMPARE(hepsi.ozetBasligi(), QStringLiteral("Bütün sınıflar · 6 Mayıs 2024, Pazartesi"));
        // The filter starts switched on for a scope of many classes and, as checked further down,
        // off for a single class.
        QVERIFY(hepsi.yalnizYok());
        const MesemKararDurumu seviye = durum(QStringLiteral("9"));
        QCOMPARE(seviye.kapsamAdi(), QStringLiteral("9. sınıflar"));
        // No day is loaded into this one; the path and the names need the constructor's arguments
        // alone.
        const MesemKararDurumu sinif(QStringLiteral("2024-05-06"), MesemSinif{"MESEM & Co", "10/A", "Elektrik"},
                                     std::nullopt);
        // The ampersand is percent-encoded, as it would otherwise end the birim value and start
        // another parameter; the slash and the spaces are encoded too. The branch is not sent and
        // shows up in the name below.
        QCOMPARE(sinif.yol(),
                 QStringLiteral("/v1/yonetim/mesem/karar?tarih=2024-05-06&birim=MESEM%20%26%20Co&sinif=10%2FA"));
        QCOMPARE(sinif.kapsamAdi(), QStringLiteral("10/A (MESEM & Co) · Elektrik"));
        QVERIFY(!sinif.yalnizYok());
        QCOMPARE(mesem_karar::ozetYolu(mesem_modeli::gun(QStringLiteral("2024-05-06"))),
                 QStringLiteral("/v1/yonetim/mesem/karar?tarih=2024-05-06"));
    }

    void oneriler()
    {
        MesemKararDurumu d = durum();
        // a: absent at every hour with a record (4 has none) -> tam; b: the
        // morning -> sabah; d already decided.
        const QList<QPair<QString, QString>> o = d.oneriler();
        QCOMPARE(o, (QList<QPair<QString, QString>>{{"a", "tam"}, {"b", "sabah"}}));
        // "SY" counts the suggestions for the morning and "T" those for the full day.
        QCOMPARE(MesemKararDurumu::oneriSorusu(o), QStringLiteral("2 öğrenci için öneri var: 1 SY, 1 T. Uygulansın mı?"));
        // Asking changes the state: the first call says yes and the second no, so the same
        // suggestions are not offered twice.
        QVERIFY(d.onerileriSunmaliMi());
        QVERIFY(!d.onerileriSunmaliMi());
        // A decided student has no suggestion.
        d.kararVer(QStringLiteral("a"), QStringLiteral("sabah"));
        QCOMPARE(d.oneriler().size(), 1);
    }

    void kararVeGeriAl()
    {
        MesemKararDurumu d = durum();
        // The result holds what was there before, for kararGeriAl(), and is empty when the tap is
        // refused.
        const auto g = d.kararVer(QStringLiteral("c"), QStringLiteral("tam"));
        QVERIFY(g);
        // Built from the current state, so it has to come after kararVer() to carry the new
        // decision.
        QCOMPARE(d.kararGovdesi(QStringLiteral("c")).dump(), std::string(R"({"tarih":"2024-05-06","kararlar":{"c":"tam"}})"));
        QVERIFY(d.bekliyor(QStringLiteral("c")));
        // Taps while the write is under way change nothing.
        QVERIFY(!d.kararVer(QStringLiteral("c"), QStringLiteral("sabah")));
        QVERIFY(!d.nedenVer(QStringLiteral("c"), QStringLiteral("raporlu")));
        // Releases the student; without this the nedenVer() below would be refused like the two
        // taps above.
        d.yazildi(QStringLiteral("c"));
        // Tapping the current decision clears it, and its reason with it.
        QVERIFY(d.nedenVer(QStringLiteral("c"), QStringLiteral("raporlu")));
        d.yazildi(QStringLiteral("c"));
        const auto temizle = d.kararVer(QStringLiteral("c"), QStringLiteral("tam"));
        // A cleared decision is sent as null and not left out, so the body still names the student
        // whose decision goes.
        QCOMPARE(d.kararGovdesi(QStringLiteral("c")).dump(), std::string(R"({"tarih":"2024-05-06","kararlar":{"c":null}})"));
        QVERIFY(!d.karar(QStringLiteral("c")));
        QVERIFY(!d.neden(QStringLiteral("c")));
        // The write failed: decision and reason come back.
        d.kararGeriAl(*temizle);
        QCOMPARE(d.karar(QStringLiteral("c")), QStringLiteral("tam"));
        QCOMPARE(d.neden(QStringLiteral("c")), QStringLiteral("raporlu"));
        // Called after an undo as well as after a successful write, since the attempt is over
        // either way.
        d.yazildi(QStringLiteral("c"));

        // Changing d's decision keeps its reason; undoing restores both.
        const auto degis = d.kararVer(QStringLiteral("d"), QStringLiteral("sabah"));
        QCOMPARE(d.neden(QStringLiteral("d")), QStringLiteral("izinli"));
        d.kararGeriAl(*degis);
        QCOMPARE(d.karar(QStringLiteral("d")), QStringLiteral("tam"));
        d.yazildi(QStringLiteral("d"));

        // A new decision on an undecided student that fails leaves none.
        const auto yeni = d.kararVer(QStringLiteral("e"), QStringLiteral("sabah"));
        // e is in 10-B and not in 10-A, so decisions are found and undone across the loaded
        // classes.
        d.kararGeriAl(*yeni);
        QVERIFY(!d.karar(QStringLiteral("e")));
    }

    void neden()
    {
        MesemKararDurumu d = durum();
        QVERIFY(!d.nedenVer(QStringLiteral("c"), QStringLiteral("raporlu"))); // no decision
        QVERIFY(!d.nedenVer(QStringLiteral("d"), QStringLiteral("izinli")));  // unchanged
        // nullopt takes the reason away and leaves the decision in place.
        const auto g = d.nedenVer(QStringLiteral("d"), std::nullopt);
        QVERIFY(g);
        // The decision is sent along with the reason although it has not changed; the removed
        // reason is sent as null.
        QCOMPARE(d.nedenGovdesi(QStringLiteral("d")).dump(),
                 std::string(R"({"tarih":"2024-05-06","kararlar":{"d":"tam"},"nedenler":{"d":null}})"));
        d.nedenGeriAl(*g);
        QCOMPARE(d.neden(QStringLiteral("d")), QStringLiteral("izinli"));
        d.yazildi(QStringLiteral("d"));
        const auto r = d.nedenVer(QStringLiteral("d"), QStringLiteral("raporlu"));
        QCOMPARE(d.nedenGovdesi(QStringLiteral("d")).dump(),
                 std::string(R"({"tarih":"2024-05-06","kararlar":{"d":"tam"},"nedenler":{"d":"raporlu"}})"));
        d.nedenGeriAl(*r);
        QCOMPARE(d.neden(QStringLiteral("d")), QStringLiteral("izinli"));
    }

    // A batch has at most 500 decisions: 1234 gives 500, 500 and the remaining 234, and 501 leaves
    // a batch of one. 500 fits exactly and is not followed by an empty batch.
    void partiler_data()
    {
        QTest::addColumn<int>("sayi");
        QTest::addColumn<QList<int>>("boylar");
        QTest::newRow("1234") << 1234 << QList<int>{500, 500, 234};
        QTest::newRow("500") << 500 << QList<int>{500};
        QTest::newRow("501") << 501 << QList<int>{500, 1};
        // No decisions give no batch at all, not a single empty one.
        QTest::newRow("hiç") << 0 << QList<int>{};
    }
    void partiler()
    {
        QFETCH(int, sayi);
        QFETCH(QList<int>, boylar);
        QList<QPair<QString, QString>> l;
        for (int i = 0; i < sayi; ++i)
            l.append({QString::number(i), QStringLiteral("tam")});
        const auto p = MesemKararDurumu::partiler(l);
        QList<int> sonuc;
        for (const auto &parti : p)
            sonuc.append(int(parti.size()));
        QCOMPARE(sonuc, boylar);
        // The first decision stays first. The check is skipped for an empty result, which has no
        // front to read.
        if (!p.isEmpty())
            QCOMPARE(p.front().front().first, QStringLiteral("0"));
    }

    void partiYazilir()
    {
        MesemKararDurumu d = durum();
        const QList<QPair<QString, QString>> parti{{"a", "tam"}, {"b", "sabah"}};
        // This body is built from the batch passed in, while the decisions are not in the state
        // yet.
        QCOMPARE(d.partiGovdesi(parti).dump(), std::string(R"({"tarih":"2024-05-06","kararlar":{"a":"tam","b":"sabah"}})"));
        // Puts the batch into the state after the write, where kararVer() does so before it. "T"
        // becomes 2 with a and the earlier d, "SY" is 1 with b, and neither suggestions nor
        // pending students remain.
        d.partiYazildi(parti);
        QCOMPARE(d.kararSayilari(), QStringLiteral("SY: 1   ·   ÖY: 0   ·   T: 2"));
        QVERIFY(d.oneriler().isEmpty());
        QVERIFY(!d.bekleyenVar());
    }

    void gorunenler()
    {
        MesemKararDurumu d = durum();
        // Refers to the day held inside d, so it stays usable as long as d does not load another
        // one.
        const MesemTopluGun &t = *d.topluGun();
        // a and b were marked absent and d has a decision; c was present and has none, so c is
        // hidden.
        QCOMPARE(kimlikler(d.gorunen(t.gruplar[0])), (QStringList{"a", "b", "d"}));
        // 10-B does have a student, but one with neither an absence nor a decision, so the filter
        // leaves the class out.
        QVERIFY(d.disarida(t.gruplar[1]));
        QVERIFY(d.disarida(t.gruplar[2]));
        QCOMPARE(d.disaridakiler(), QStringLiteral("\"Yok\" yazılan öğrencisi olmayan sınıflar: 10-B (M), 11-A (M)."));
        d.yalnizYokAyarla(false);
        QCOMPARE(d.gorunen(t.gruplar[0]).size(), 4);
        QVERIFY(!d.disarida(t.gruplar[1]));
        // A many-class scope leaves a class without students out in any case.
        QVERIFY(d.disarida(t.gruplar[2]));
        // 11-A is still left out, yet it is no longer named: with the filter off there is nothing
        // to explain.
        QVERIFY(!d.disaridakiler());

        const MesemKararDurumu tek = durum(std::nullopt);
        // When one class was asked for, it is shown even if it is empty.
        QVERIFY(!tek.disarida(t.gruplar[2]));
        QVERIFY(!tek.disaridakiler());
    }

    void sayimlar()
    {
        const MesemKararDurumu d = durum();
        // The 5 students are a to d in 10-A and e in 10-B. a and b are the 2 marked absent, and
        // they also have the 2 suggestions.
        QCOMPARE(d.sayimMetni(), QStringLiteral("5 öğrenci; derslerde \"yok\" yazılan 2. Kararı olmayan öğrenci o gün okula "
                                                "gelmiş sayılır. 2 öğrenci için öneri, düğmesinde işaretli."));
        QCOMPARE(d.kararSayilari(), QStringLiteral("SY: 0   ·   ÖY: 0   ·   T: 1"));
        // The highest lesson of the day is the fourth one of 10-A, which counts although it has no
        // record.
        QCOMPARE(d.enCokSaat(), 4);
    }

    void durumMetni_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<bool>("kirmizi");
        // Lesson 4 has no record, so 1, 2 and 3 are the lessons that were taken and the addition
        // in brackets applies. b was marked in 1 and 2 but not in 3 and does not get it.
        QTest::newRow("bütün alınan derslerde") << "a" << "Yok: 1, 2, 3. ders (alınan bütün derslerde)" << true;
        QTest::newRow("sabah") << "b" << "Yok: 1, 2. ders" << true;
        QTest::newRow("var") << "c" << "Derslerde var" << false;
    }
    void durumMetni()
    {
        QFETCH(QString, id);
        const MesemKararDurumu d = durum();
        const MesemSinifGunu &g = d.topluGun()->gruplar[0];
        for (const Ogrenci &o : g.ogrenciler) {
            if (o.id != id)
                continue;
            // Filled in by durumMetni() through the pointer: true for a student marked absent,
            // false for c.
            bool kirmizi = false;
            QTEST(MesemKararDurumu::durumMetni(g, o, &kirmizi).value_or(QString()), "beklenen");
            QTEST(kirmizi, "kirmizi");
        }
    }

    void durumMetniDerssiz()
    {
        const MesemTopluGun t = MesemTopluGun::json(Json::parse(gun));
        // A class without lessons gives no text at all, which differs from lessons whose
        // attendance was not taken. The colour argument can be left out.
        QVERIFY(!MesemKararDurumu::durumMetni(t.gruplar[1], t.gruplar[1].ogrenciler[0]));
        // A copy, so t keeps its records. The lessons stay and lose their records, and the
        // absences go with them.
        MesemSinifGunu g = t.gruplar[0];
        for (MesemGunDersi &ders : g.dersler)
            ders.kayit.reset();
        g.yoklar.clear();
        QCOMPARE(MesemKararDurumu::durumMetni(g, g.ogrenciler[2]), QStringLiteral("Yoklama alınmadı"));
    }

    void yerlesim_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("saat");
        QTest::addColumn<bool>("tablo");
        // The table needs 46 for each lesson and 492 for the rest: with 6 lessons 276 + 492 = 768
        // is just enough, and 767 is not.
        QTest::newRow("sınırda") << 46 * 6 + 492 << 6 << true;
        QTest::newRow("bir eksik") << 46 * 6 + 491 << 6 << false;
        QTest::newRow("derssiz") << 492 << 0 << true;
    }
    void yerlesim()
    {
        QFETCH(int, genislik);
        QFETCH(int, saat);
        QTEST(MesemKararDurumu::tabloMu(genislik, saat), "tablo");
        // 1100 is the lower bound, as 2 lessons come to just 92 + 500 = 592. 14 lessons pass it
        // with 644 + 500 = 1144.
        QCOMPARE(MesemKararDurumu::icerikGenisligi(2), 1100);
        QCOMPARE(MesemKararDurumu::icerikGenisligi(14), 46 * 14 + 500);
    }

    void ozetTabi()
    {
        // The classes are out of order, two share level 10, and "Hazırlık" has no number. The
        // levels come out sorted, once each, and without an entry for "Hazırlık".
        const QList<MesemKararOzeti> l{MesemKararOzeti::json(Json::parse(R"({"sinif": "11-A"})")),
                                       MesemKararOzeti::json(Json::parse(R"({"sinif": "10-A"})")),
                                       MesemKararOzeti::json(Json::parse(R"({"sinif": "Hazırlık"})")),
                                       MesemKararOzeti::json(Json::parse(R"({"sinif": "10-B"})")),
                                       MesemKararOzeti::json(Json::parse(R"({"sinif": "9-A"})"))};
        QCOMPARE(mesem_karar::seviyeler(l), (QList<int>{9, 10, 11}));
        QCOMPARE(mesem_karar::seviyedekiSinif(l, 10), 2);
        MesemGunBilgisi b;
        b.gun = 6;
        b.mesemGunu = false;
        QCOMPARE(mesem_karar::gunUyarisi(b), QStringLiteral("Cumartesi okulun MESEM günlerinden değil."));
        // A holiday comes first: mesemGunu is still false, but the text about the weekday gives
        // way to the holiday's name.
        b.tatil = QStringLiteral("Bayram");
        QCOMPARE(mesem_karar::gunUyarisi(b), QStringLiteral("Tatil: Bayram."));
    }

    void tercih_data()
    {
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("yok") << QString() << "sor";
        QTest::newRow("uygula") << "uygula" << "uygula";
        QTest::newRow("kapali") << "kapali" << "kapali";
        // A stored value that is not known falls back to "sor", the same as none at all; "uygula"
        // and "kapali" pass through unchanged.
        QTest::newRow("bilinmeyen") << "her zaman" << "sor";
    }
    void tercih()
    {
        QFETCH(QString, kayitli);
        // A null text in a row stands for no stored preference and is passed as nullopt, apart
        // from the case of an unknown text.
        const std::optional<QString> k = kayitli.isNull() ? std::nullopt : std::optional<QString>(kayitli);
        QTEST(mesem_karar::tercihOku(k), "beklenen");
    }
};

KAVROLA_TEST_GUISIZ(TstMesemKararDurumu)
#include "tst_mesem_karar_durumu.moc"
