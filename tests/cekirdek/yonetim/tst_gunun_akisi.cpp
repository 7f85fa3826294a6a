/*
 * Checks how roll-call times are read from a server reply, how the marks of one roll call are
 * added up, and how one roll call is chosen for a given moment. The choice takes the summary, a
 * map from roll-call names to minutes after midnight, and the current time. The helpers supply
 * fixed times and a fixed day, so the results don't depend on the clock of the machine. Malformed
 * and missing parts of the JSON are covered as well, since they must give an empty answer and not
 * an error.
 */
#include "cekirdek/yonetim/gunun_akisi.h"
#include "test_kaydi.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

QDateTime saatte(int saat, int dakika)
{
    return QDateTime(QDate(2025, 3, 10), QTime(saat, dakika));
}

// Giriş 17:30, Etüt 19:00, Yatış 22:30.
QMap<QString, int> ornekSaatler()
{
    // Times are minutes after midnight: 17:30 is 17 * 60 + 30 = 1050.
    return {{"Giriş", 17 * 60 + 30}, {"Etüt", 19 * 60}, {"Yatış", 22 * 60 + 30}};
}

// Etüt and Giriş share one time.
QMap<QString, int> ayniSaatler()
{
    return {{"Giriş", 19 * 60}, {"Etüt", 19 * 60}, {"Yatış", 22 * 60 + 30}};
}

// Puts the list where the choice looks for it, under "pansiyon" and then "turler".
Json ozetTurlerle(Json turler)
{
    return Json{{"pansiyon", Json{{"turler", std::move(turler)}}}};
}

} // namespace

class TstGununAkisi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pansiyonSaatleri()
    {
        // Good and bad items are mixed, because a bad one must be skipped without losing the rest.
        // Times with seconds, without minutes, with letters, given as a number, null or missing
        // are dropped, as is an item that is no object.
        const Json cevap = Json::parse(R"({"turler": [
            {"ad": "Giriş", "saat": "17:30"},
            {"ad": "Etüt", "saat": "7:05"},
            {"ad": "Yatış", "saat": "22:30:00"},
            {"ad": "Sabah", "saat": "aa:10"},
            {"ad": "Öğle"},
            {"ad": "Gece", "saat": null},
            {"ad": 5, "saat": "1:00"},
            {"ad": "Etüt", "saat": "20:15"},
            {"ad": "Boşluklu", "saat": " 7 : 05 "},
            {"ad": "Tek", "saat": "7"},
            {"ad": "Sayı", "saat": 425},
            "bozuk"
        ]})");
        const QMap<QString, int> saatler = gunun_akisi::pansiyonSaatleri(cevap);
        // Etüt comes twice, and the later 20:15 replaces 7:05: 20 * 60 + 15 = 1215. Spaces around
        // the numbers are allowed, so " 7 : 05 " is 425, and the numeric name 5 becomes the text
        // "5".
        const QMap<QString, int> beklenen = {{"Giriş", 1050}, {"Etüt", 1215}, {"5", 60}, {"Boşluklu", 425}};
        QCOMPARE(saatler, beklenen);
        QVERIFY(gunun_akisi::pansiyonSaatleri(Json::object()).isEmpty());
        QVERIFY(gunun_akisi::pansiyonSaatleri(Json{{"turler", nullptr}}).isEmpty());
    }

    void pansiyonIsaretli_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("hepsi") << R"({"var": 40, "yok": 2, "izinli": 3})" << qint64(45);
        QTest::newRow("eksik ve null") << R"({"var": 4, "yok": null})" << qint64(4);
        QTest::newRow("hiç") << R"({"ad": "Giriş"})" << qint64(0);
        // A count given as text adds nothing, so only the 1 under "izinli" remains.
        QTest::newRow("metin sayılmaz") << R"({"var": "7", "izinli": 1})" << qint64(1);
        QTest::newRow("nesne değil") << R"([1, 2])" << qint64(0);
    }
    void pansiyonIsaretli()
    {
        QFETCH(QString, tur);
        QFETCH(qint64, beklenen);
        QCOMPARE(gunun_akisi::pansiyonIsaretli(Json::parse(tur.toStdString())), beklenen);
    }

    void pansiyonTuruSec_data()
    {
        QTest::addColumn<QString>("turler");
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<QString>("beklenenAd");
        // Giriş carries a zero on purpose: a count of zero is no mark, so at 08:00 the choice
        // falls back to the first item.
        const QString ucTur = R"([{"ad": "Giriş", "var": 0}, {"ad": "Etüt"}, {"ad": "Yatış"}])";
        QTest::newRow("henüz hiçbiri değil, işaret yok: ilki") << ucTur << QTime(8, 0) << "Giriş";
        // A roll call is due from its very minute: 19:00 gives Etüt, 18:59 still gives Giriş.
        QTest::newRow("tam saatinde") << ucTur << QTime(19, 0) << "Etüt";
        QTest::newRow("bir dakika önce") << ucTur << QTime(18, 59) << "Giriş";
        QTest::newRow("gece") << ucTur << QTime(23, 59) << "Yatış";
        // Öğle has no entry in the time map, so it can't become due however late it is.
        QTest::newRow("saatsiz tür hiç gelmez")
            << R"([{"ad": "Öğle"}, {"ad": "Giriş"}])" << QTime(23, 59) << "Giriş";
        // Nothing is due at 07:00, so the last item with marks wins. A single "yok" is enough to
        // count as marked, which puts Etüt ahead of Giriş with its three.
        QTest::newRow("vakit yok: son işaretli")
            << R"([{"ad": "Giriş", "var": 3}, {"ad": "Etüt", "yok": 1}, {"ad": "Yatış"}])" << QTime(7, 0)
            << "Etüt";
        QTest::newRow("saatsizler: son işaretli")
            << R"([{"ad": "A", "var": 1}, {"ad": "B"}])" << QTime(12, 0) << "A";
    }
    void pansiyonTuruSec()
    {
        QFETCH(QString, turler);
        QFETCH(QTime, saat);
        QFETCH(QString, beklenenAd);
        const auto secilen = gunun_akisi::pansiyonTuruSec(ozetTurlerle(Json::parse(turler.toStdString())),
                                                           ornekSaatler(), saatte(saat.hour(), saat.minute()));
        QVERIFY(secilen);
        QCOMPARE(QString::fromStdString((*secilen)["ad"].get<std::string>()), beklenenAd);
    }

    // Two roll calls whose time passed at the same minute: the later one in
    // the summary's list, whatever the map's order.
    void ayniSaattekilerdenSonraki()
    {
        for (const char *turler : {R"([{"ad": "Etüt"}, {"ad": "Giriş"}, {"ad": "Yatış"}])",
                                   R"([{"ad": "Giriş"}, {"ad": "Etüt"}, {"ad": "Yatış"}])"}) {
            const Json liste = Json::parse(turler);
            const auto secilen = gunun_akisi::pansiyonTuruSec(ozetTurlerle(liste), ayniSaatler(), saatte(20, 0));
            QVERIFY(secilen);
            // The expected item is second in both lists, Giriş in one and Etüt in the other, so a
            // choice by name order would fail one of the two rounds.
            QVERIFY(*secilen == liste[1]);
        }
    }

    void pansiyonTuruSecOzetinNesnesiniVerir()
    {
        const Json ozet = ozetTurlerle(Json::parse(R"([{"ad": "Giriş", "var": 4, "yok": 1, "izinli": 0}])"));
        const auto secilen = gunun_akisi::pansiyonTuruSec(ozet, ornekSaatler(), saatte(20, 0));
        QVERIFY(secilen);
        // Compares the whole object, so the counts must come through along with the name.
        QVERIFY(*secilen == ozet["pansiyon"]["turler"][0]);
    }

    void pansiyonTuruSecBos_data()
    {
        QTest::addColumn<QString>("ozet");
        QTest::newRow("pansiyon yok") << R"({"kiyafet": {"ihlal": 0}})";
        QTest::newRow("turler yok") << R"({"pansiyon": {}})";
        QTest::newRow("turler boş") << R"({"pansiyon": {"turler": []}})";
        QTest::newRow("turler liste değil") << R"({"pansiyon": {"turler": 3}})";
    }
    void pansiyonTuruSecBos()
    {
        QFETCH(QString, ozet);
        // The clock stands at 20:00, when Giriş and Etüt would be due, so an empty answer can come
        // only from the missing list.
        QVERIFY(!gunun_akisi::pansiyonTuruSec(Json::parse(ozet.toStdString()), ornekSaatler(), saatte(20, 0)));
        QVERIFY(!gunun_akisi::pansiyonTuruSec(std::nullopt, ornekSaatler(), saatte(20, 0)));
    }
};

KAVROLA_TEST_GUISIZ(TstGununAkisi)
#include "tst_gunun_akisi.moc"
