/*
 * Covers the student model: reading it from JSON, its display texts and the lists a school offers.
 * Reading is strict about the type of texts and lenient about flags, and the tests pin down both
 * sides of that line. The display tests fill the fields directly, without going through JSON.
 */
#include "cekirdek/ortak/modeller.h"
#include "test_kaydi.h"

#include <QTest>

class TstOgrenci : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Id, number and name are enough for a record. Other texts are then empty, flags false and
    // optional fields unset.
    void asgariKayit()
    {
        const Ogrenci o = Ogrenci::json(Json::parse(R"({"id": "a", "numara": "12", "ad": "X"})"));
        QCOMPARE(o.id, QStringLiteral("a"));
        QCOMPARE(o.numara, QStringLiteral("12"));
        QVERIFY(o.birim.isEmpty() && o.soyad.isEmpty() && o.sinif.isEmpty() && o.kurum.isEmpty());
        QVERIFY(!o.kilikKiyafet && !o.yemekhane && !o.tasimali && !o.pansiyon && !o.foto);
        QVERIFY(!o.cinsiyet && !o.mezunTarihi && !o.fotoRiza);
    }

    void tamKayit()
    {
        const Ogrenci o = Ogrenci::json(Json::parse(R"({"id": "b", "numara": "0145", "birim": "Açık Lise",
            "ad": " Ayşe ", "soyad": "Çelik", "sinif": "9a", "dal": "Bilişim", "koy": "Merkez", "oda": "3",
            "kurum": "", "cinsiyet": "K", "kilik_kiyafet": true, "yemekhane": true, "tasimali": false,
            "pansiyon": true, "mezun_tarihi": "2024-06-30", "foto": true, "foto_riza": "2024-01-02"})"));
        // Texts are taken over unchanged: the spaces around the name stay, and the number keeps
        // its leading zero because it is a text.
        QCOMPARE(o.ad, QStringLiteral(" Ayşe "));
        QCOMPARE(o.numara, QStringLiteral("0145"));
        QCOMPARE(o.cinsiyet, std::optional<QString>(QStringLiteral("K")));
        QCOMPARE(o.mezunTarihi, std::optional<QString>(QStringLiteral("2024-06-30")));
        QVERIFY(o.kilikKiyafet && o.yemekhane && !o.tasimali && o.pansiyon && o.foto);
        QVERIFY(o.listede(QStringLiteral("pansiyon")));
        QVERIFY(!o.listede(QStringLiteral("tasimali")));
        // None of these keys names a list, so the answer is false even for "mezun", although this
        // student has a graduation date.
        for (const char *anahtar : {"mezun", "tumu", "", "kurum_disi"})
            QVERIFY(!o.listede(QString::fromLatin1(anahtar)));
    }

    // Only a JSON true switches a flag on. Every other value here reads as false without an error,
    // so a malformed flag does not cost the whole record.
    void bayraklarYalnizDogruIle_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("metin") << "\"true\"" << false;
        QTest::newRow("sayı") << "1" << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("false") << "false" << false;
    }
    void bayraklarYalnizDogruIle()
    {
        QFETCH(QString, deger);
        QFETCH(bool, beklenen);
        // The value is pasted into the record as raw JSON, which is why the text row brings its
        // own quotes.
        const Ogrenci o = Ogrenci::json(
            Json::parse("{\"id\": \"a\", \"numara\": \"1\", \"ad\": \"X\", \"yemekhane\": " + deger.toStdString() + "}"));
        QCOMPARE(o.yemekhane, beklenen);
    }

    // Each row is valid JSON, so the exception comes from reading the student and not from the
    // parser.
    void okumaHatalari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("numara yok") << R"({"id": "a", "ad": "X"})";
        QTest::newRow("numara sayı") << R"({"id": "a", "numara": 12, "ad": "X"})";
        // Null is refused for a required text, but accepted for an optional one, as
        // nullSecimliMetinler shows.
        QTest::newRow("ad null") << R"({"id": "a", "numara": "1", "ad": null})";
        QTest::newRow("sınıf sayı") << R"({"id": "a", "numara": "1", "ad": "X", "sinif": 9})";
        QTest::newRow("cinsiyet bool") << R"({"id": "a", "numara": "1", "ad": "X", "cinsiyet": true})";
        QTest::newRow("nesne değil") << R"(["a"])";
    }
    void okumaHatalari()
    {
        QFETCH(QString, metin);
        QVERIFY_THROWS_EXCEPTION(TurHatasi, Ogrenci::json(Json::parse(metin.toStdString())));
    }

    void nullSecimliMetinler()
    {
        const Ogrenci o = Ogrenci::json(
            Json::parse(R"({"id": "a", "numara": "1", "ad": "X", "sinif": null, "cinsiyet": null, "foto_riza": null})"));
        // The class is a plain text and becomes empty, while the other two are optional and become
        // unset.
        QCOMPARE(o.sinif, QString());
        QCOMPARE(o.cinsiyet, std::nullopt);
        QCOMPARE(o.fotoRiza, std::nullopt);
    }

    // The class "9a" is shown as "9-A". The unit follows in brackets, but stands without them when
    // there is no class.
    void sinifGosterim_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("birimsiz") << "9a" << "" << "9-A";
        QTest::newRow("birimli") << "9a" << "Açık Lise" << "9-A (Açık Lise)";
        QTest::newRow("sınıfsız birim") << "" << "Açık Lise" << "Açık Lise";
        QTest::newRow("ikisi de boş") << "" << "" << "";
    }
    void sinifGosterim()
    {
        QFETCH(QString, sinif);
        QFETCH(QString, birim);
        QFETCH(QString, beklenen);
        Ogrenci o;
        o.sinif = sinif;
        o.birim = birim;
        QCOMPARE(o.sinifGosterim(), beklenen);
    }

    void tamAd()
    {
        Ogrenci o;
        o.ad = QStringLiteral("Ali");
        QCOMPARE(o.tamAd(), QStringLiteral("Ali"));
        o.ad = QStringLiteral("Ali ");
        o.soyad = QStringLiteral("Kaya");
        // The name is not trimmed: its own trailing space and the separator make two. Without a
        // surname, as above, no separator is added.
        QCOMPARE(o.tamAd(), QStringLiteral("Ali  Kaya"));
    }

    void sunulanListeler()
    {
        // Reduces the lists to their keys, so that a comparison covers both selection and order.
        const auto anahtarlar = [](const QList<Ogrenci::Liste> &l) {
            QStringList s;
            for (const auto &x : l)
                s.append(x.anahtar);
            return s;
        };
        // Without school information only the dress code list is offered; it depends on no module.
        QCOMPARE(anahtarlar(Ogrenci::sunulanListeler(nullptr)), QStringList{"kilik_kiyafet"});
        OkulBilgisi okul;
        // The modules are given in reverse on purpose of the check below: the result follows the
        // fixed order of the lists, not that of the modules.
        okul.moduller = {QStringLiteral("pansiyon"), QStringLiteral("yemekhane")};
        QCOMPARE(anahtarlar(Ogrenci::sunulanListeler(&okul)),
                 (QStringList{"kilik_kiyafet", "yemekhane", "pansiyon"}));
        QCOMPARE(Ogrenci::listeler()[2].etiket, QStringLiteral("Taşımalı"));
    }
};

KAVROLA_TEST_GUISIZ(TstOgrenci)
#include "tst_ogrenci.moc"
