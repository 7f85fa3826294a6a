/*
 * Checks an ordered list of names, each active or not: reading it from an answer, writing the save
 * body, moving and adding entries, and guessing a gender from a name. Active entries stand before
 * inactive ones, and both reading and the place for a new entry follow that rule. The list's key
 * ("kriterler" or "turler") is passed in, so the same functions serve both.
 */
#include "cekirdek/ogrenciler/sirali_adlar_modeli.h"
#include "test_kaydi.h"

#include <QTest>

using sirali_adlar::Ad;

namespace {

// Reduces the list to its names, so a failed comparison shows the order at a glance.
QStringList adlar(const QList<Ad> &liste)
{
    QStringList s;
    for (const Ad &a : liste)
        s.append(a.ad);
    return s;
}

// Gives the entry an id, which marks it as already saved; an entry without one is new.
Ad ad(const QString &metin, bool aktif = true)
{
    Ad a;
    a.id = QStringLiteral("id-") + metin;
    a.ad = metin;
    a.aktif = aktif;
    return a;
}

} // namespace

class TstSiraliAdlar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aktiflerOnce()
    {
        // Active entries move to the front and each group keeps its order: A, B, C, D becomes B,
        // C, A, D. The text "true" is not the boolean, so D counts as inactive.
        const QList<Ad> l = sirali_adlar::oku(Json::parse(R"({"kriterler": [
            {"id": "a", "ad": "A", "aktif": false},
            {"id": "b", "ad": "B", "aktif": true, "cinsiyet": "K"},
            {"id": "c", "ad": "C", "aktif": true},
            {"id": "d", "ad": "D", "aktif": "true"}]})"),
                                              QStringLiteral("kriterler"));
        QCOMPARE(adlar(l), (QStringList{"B", "C", "A", "D"}));
        QCOMPARE(l[0].cinsiyet, QStringLiteral("K"));
        QVERIFY(!l[3].aktif);
    }

    // One unreadable entry fails the whole answer; it is not skipped, since saving a shortened
    // list could lose it.
    void okunamayanCevap_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::newRow("liste yok") << R"({"turler": []})";
        QTest::newRow("id yok") << R"({"kriterler": [{"ad": "A", "aktif": true}]})";
        QTest::newRow("ad sayı") << R"({"kriterler": [{"id": "a", "ad": 1, "aktif": true}]})";
        QTest::newRow("nesne değil") << R"({"kriterler": ["A"]})";
    }
    void okunamayanCevap()
    {
        QFETCH(QString, cevap);
        QVERIFY_THROWS_EXCEPTION(TurHatasi, sirali_adlar::oku(Json::parse(cevap.toStdString()), QStringLiteral("kriterler")));
    }

    void govde()
    {
        Ad yeni;
        yeni.ad = QStringLiteral("Yaka");
        QList<Ad> l{ad(QStringLiteral("Sakal")), yeni};
        l[0].cinsiyet = QStringLiteral("E");
        // The new entry has no id key at all. The last argument decides whether cinsiyet is
        // written, and when it is, an unset one goes out as null.
        QCOMPARE(sirali_adlar::govde(l, QStringLiteral("kriterler"), true).dump(),
                 std::string(R"({"kriterler":[{"id":"id-Sakal","ad":"Sakal","aktif":true,"cinsiyet":"E"},)"
                             R"({"ad":"Yaka","aktif":true,"cinsiyet":null}]})"));
        QCOMPARE(sirali_adlar::govde(l, QStringLiteral("turler"), false).dump(),
                 std::string(R"({"turler":[{"id":"id-Sakal","ad":"Sakal","aktif":true},{"ad":"Yaka","aktif":true}]})"));
    }

    void tasi_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QStringList>("beklenen");
        // The target is a gap between entries, counted before the move: gap 3 lies after the last
        // of three. That is why moving 1 to gap 2, right behind itself, changes nothing.
        QTest::newRow("ilk sona") << 0 << 3 << QStringList{"2", "3", "1"};
        QTest::newRow("son başa") << 2 << 0 << QStringList{"3", "1", "2"};
        QTest::newRow("yerinde") << 1 << 2 << QStringList{"1", "2", "3"};
        // A source position outside the list leaves it untouched.
        QTest::newRow("geçersiz") << 5 << 0 << QStringList{"1", "2", "3"};
    }
    void tasi()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QStringList, beklenen);
        QList<Ad> l{ad("1"), ad("2"), ad("3")};
        sirali_adlar::tasi(l, a, b);
        QCOMPARE(adlar(l), beklenen);
    }

    void eklemeVeTekrar()
    {
        const QList<Ad> l{ad("A"), ad("oje"), ad("B", false)};
        // A new entry goes after the last active one: two active entries give place 2, ahead of
        // the inactive B.
        QCOMPARE(sirali_adlar::eklemeYeri(l), 2);
        QCOMPARE(sirali_adlar::eklemeYeri({ad("A")}), 1);
        // Case is ignored, but the whole name has to match, so "Ojeler" is not a repeat of "oje".
        QVERIFY(sirali_adlar::adVar(l, QStringLiteral("Oje")));
        QVERIFY(!sirali_adlar::adVar(l, QStringLiteral("Ojeler")));
        QCOMPARE(sirali_adlar::aktifSayisi(l), 2);
    }

    void cinsiyetTahmini_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("sakal") << "Sakal tıraşı" << "E";
        QTest::newRow("BIYIK düz küçük harfle") << "BIYIK" << "E";
        QTest::newRow("bıyık") << "Bıyık" << "E";
        QTest::newRow("oje") << "Oje" << "K";
        // The guess looks for the word anywhere in the name, and "Proje" contains "oje".
        QTest::newRow("proje de K") << "Proje ödevi" << "K";
        QTest::newRow("ruj") << "Ruj" << "K";
        QTest::newRow("yaka") << "Yaka" << "";
    }
    void cinsiyetTahmini()
    {
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        // No guess is an empty optional, which the empty expected text stands for.
        QCOMPARE(sirali_adlar::kriterCinsiyetTahmini(ad).value_or(QString()), beklenen);
    }

    void ilkHarf()
    {
        // The Turkish capital of i is İ; ordinary upper-casing would give I.
        QCOMPARE(sirali_adlar::ilkHarfiBuyuk(QStringLiteral("izin türü")), QStringLiteral("İzin türü"));
        QCOMPARE(sirali_adlar::ilkHarfiBuyuk(QStringLiteral("kriter")), QStringLiteral("Kriter"));
    }
};

KAVROLA_TEST_GUISIZ(TstSiraliAdlar)
#include "tst_sirali_adlar.moc"
