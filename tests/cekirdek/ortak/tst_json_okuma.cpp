/*
 * Pins how JSON records from an answer are named, read one by one and reported when they cannot be
 * read. The label fixed by the naming test is the same one the list test finds in reddedilenler,
 * and the last test joins such labels into the sentence shown to the user. The tests share no
 * state, so their order does not matter.
 */
#include "cekirdek/ortak/json_okuma.h"
#include "test_kaydi.h"

#include <QTest>

class TstJsonOkuma : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A record that cannot be read is named by what the user knows of it.
    void kayitTanimi_data()
    {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("tanim");
        QTest::newRow("ad ve sayı kimlik") << R"({"id": 17, "ad_soyad": "Ayşe Yılmaz"})" << "Ayşe Yılmaz (kimlik 17)";
        QTest::newRow("ad, metin kimlik") << R"({"id": "k-1", "ad": " Ana Bina "})" << "Ana Bina (kimlik k-1)";
        // An id that is neither text nor number is still shown, as its JSON text.
        QTest::newRow("yalnız kimlik") << R"({"id": [1]})" << "kimlik [1]";
        QTest::newRow("yalnız ad") << R"({"ad_soyad": "Ali", "id": null})" << "Ali";
        QTest::newRow("nesne değil") << R"("metin")" << "3. kayıt";
    }
    void kayitTanimi()
    {
        QFETCH(QString, kayit);
        QFETCH(QString, tanim);
        // The index counts from zero, so 2 becomes "3. kayıt" when nothing in the record can name
        // it.
        QCOMPARE(json_okuma::kayitTanimi(Json::parse(kayit.toStdString()), 2), tanim);
    }

    // Each element read alone: the ones that fail are left out and named,
    // whatever they fail on; what is no list fails the answer.
    void okunabilenler()
    {
        // The bad elements fail for different reasons: 2 is an id that is not text, -1 lies below
        // the lowest n, "d" has no n, and 7 is no object. Rejected elements count in the position
        // too, so 7 is "5. kayıt".
        const Json cevap = Json::parse(R"({"liste": [{"id": "a", "n": 1}, {"id": 2, "n": 2}, {"id": "c", "n": -1},
                                                     {"id": "d"}, 7, {"id": "e", "n": 5}]})");
        const auto oku = [](const Json &e) {
            json_okuma::nesne(e, "liste");
            const QString id = json_okuma::metin(e, "id");
            return std::pair{id, json_okuma::tamSayi(e, "n", std::nullopt, 0)};
        };
        const json_okuma::Okunanlar<std::pair<QString, int>> o =
            json_okuma::okunabilenler<std::pair<QString, int>>(cevap["liste"], oku);
        QCOMPARE(o.kayitlar, (QList<std::pair<QString, int>>{{"a", 1}, {"e", 5}}));
        QCOMPARE(o.reddedilenler, (QStringList{"kimlik 2", "kimlik c", "kimlik d", "5. kayıt"}));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, json_okuma::okunabilenler<std::pair<QString, int>>(Json::object(), oku));
        const auto bos = json_okuma::okunabilenler<std::pair<QString, int>>(Json::array(), oku);
        QVERIFY(bos.kayitlar.isEmpty() && bos.reddedilenler.isEmpty());
    }

    void reddedilenMetni()
    {
        QCOMPARE(json_okuma::reddedilenMetni({}), QString());
        QCOMPARE(json_okuma::reddedilenMetni({QStringLiteral("Ayşe Yılmaz (kimlik 17)")}),
                 QStringLiteral("Sunucudan gelen 1 kayıt okunamadığı için gösterilmiyor: Ayşe Yılmaz (kimlik 17)."));
        // Five labels are written out and the rest counted: 7 - 5 = 2.
        QCOMPARE(json_okuma::reddedilenMetni({"a", "b", "c", "d", "e", "f", "g"}),
                 QStringLiteral("Sunucudan gelen 7 kayıt okunamadığı için gösterilmiyor: a, b, c, d, e ve 2 kayıt daha."));
    }
};

KAVROLA_TEST_GUISIZ(TstJsonOkuma)
#include "tst_json_okuma.moc"
