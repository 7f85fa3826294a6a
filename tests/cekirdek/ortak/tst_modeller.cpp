/*
 * Pins how the server's profile answer becomes Profil, Kullanici and OkulBilgisi values, and how
 * those are written back as JSON. The builders return small records without the optional keys, and
 * the tests patch their own copy before reading it. Missing optional keys take defaults, whereas a
 * missing required key or a list of the wrong type throws TurHatasi.
 */
#include "cekirdek/ortak/modeller.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

Json kullaniciJson()
{
    return Json::parse(R"({"id":"k1","ad_soyad":"Kemal Aydın","rol":"yonetici"})");
}

Json okulJson()
{
    return Json::parse(R"({"id":"o1","ad":"Deneme Anadolu Lisesi"})");
}

Json profilJson()
{
    // The double braces make sunucu an object with the key bugun; a single pair would make it an
    // array of two texts.
    return Json{{"kullanici", kullaniciJson()}, {"okul", okulJson()}, {"sunucu", {{"bugun", "2024-09-09"}}}};
}

} // namespace

class TstModeller : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eksikAnahtarlarVarsayilanAlir()
    {
        const Profil p = Profil::fromJson(profilJson());
        // A missing moduller gives one module, not an empty list.
        QCOMPARE(p.okul.moduller, QStringList{QStringLiteral("kilik_kiyafet")});
        QCOMPARE(p.okul.yoneticiSayisi, 2);
        QCOMPARE(p.okul.mudurUnvani, QStringLiteral("Okul Müdürü"));
        QVERIFY(!p.okul.logoVar);
        QVERIFY(p.okul.mudurYardimcilari.isEmpty());
        // Missing consent counts as given, unlike sifreDegistirmeli and logoVar, which are false
        // when missing.
        QVERIFY(p.kullanici.kvkkOnayli);
        QVERIFY(!p.kullanici.sifreDegistirmeli);
        QVERIFY(p.kullanici.kullaniciAdi.isEmpty());
        QVERIFY(!p.kullanici.gorevYeri);
        QVERIFY(!p.kullanici.mesemBugun);
        QVERIFY(p.kullanici.yoneticiMi());
        QCOMPARE(p.bugun, QStringLiteral("2024-09-09"));
    }

    void kvkkOnayi_data()
    {
        QTest::addColumn<QByteArray>("deger");
        QTest::addColumn<bool>("onayli");
        // Empty bytes mean that kvkkOnayi() leaves the key out, while the "null" row sets it to a
        // JSON null.
        QTest::newRow("yok") << QByteArray() << true;
        QTest::newRow("null") << QByteArray("null") << true;
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        // Consent is lost on a JSON false alone; 0 and the text "false" do not count as a refusal.
        QTest::newRow("0") << QByteArray("0") << true;
        QTest::newRow("metin false") << QByteArray("\"false\"") << true;
    }
    void kvkkOnayi()
    {
        QFETCH(QByteArray, deger);
        QFETCH(bool, onayli);
        Json k = kullaniciJson();
        if (!deger.isEmpty())
            k["kvkk_onayli"] = Json::parse(deger.toStdString());
        QCOMPARE(Kullanici::fromJson(k).kvkkOnayli, onayli);
    }

    // These flags work the other way round from the consent: they need a JSON true, and 1 or the
    // text "true" reads as false without an error.
    void yalnizcaTrueDogrudur()
    {
        Json k = kullaniciJson();
        k["sifre_degistirmeli"] = 1;
        k["silme_talebi"] = "true";
        const Kullanici okunan = Kullanici::fromJson(k);
        QVERIFY(!okunan.sifreDegistirmeli);
        QVERIFY(!okunan.silmeTalebi);
        k["sifre_degistirmeli"] = true;
        QVERIFY(Kullanici::fromJson(k).sifreDegistirmeli);
    }

    void mesemBugun_data()
    {
        QTest::addColumn<QByteArray>("deger");
        QTest::addColumn<bool>("var");
        QTest::newRow("tam") << QByteArray(R"({"ders":3,"bekleyen":1})") << true;
        // Both counts must be present and be whole numbers. Otherwise the field is left empty and
        // the rest of the user is still read, so a bad value here does not cost the whole profile.
        QTest::newRow("bekleyensiz") << QByteArray(R"({"ders":3})") << false;
        QTest::newRow("ondalik") << QByteArray(R"({"ders":3.5,"bekleyen":1})") << false;
        QTest::newRow("metin") << QByteArray(R"({"ders":"3","bekleyen":1})") << false;
        QTest::newRow("liste") << QByteArray("[3,1]") << false;
    }
    void mesemBugun()
    {
        QFETCH(QByteArray, deger);
        QFETCH(bool, var);
        Json k = kullaniciJson();
        k["mesem_bugun"] = Json::parse(deger.toStdString());
        const Kullanici okunan = Kullanici::fromJson(k);
        QCOMPARE(okunan.mesemBugun.has_value(), var);
        // QCOMPARE leaves the test on a mismatch, so the value is known to exist when it is read
        // here.
        if (var)
            QCOMPARE(*okunan.mesemBugun, (MesemBugun{3, 1}));
    }

    void okunamayanProfil_data()
    {
        QTest::addColumn<QByteArray>("yama"); // a JSON merge patch over a good profile
        // In a merge patch null removes the key, so this row tests a missing kullanici rather than
        // a null one. Nested objects are merged, so a patch of one field keeps its neighbours.
        QTest::newRow("kullanici yok") << QByteArray(R"({"kullanici":null})");
        QTest::newRow("okul liste") << QByteArray(R"({"okul":[1]})");
        QTest::newRow("sunucu yok") << QByteArray(R"({"sunucu":null})");
        QTest::newRow("bugun sayi") << QByteArray(R"({"sunucu":{"bugun":20240909}})");
        QTest::newRow("id yok") << QByteArray(R"({"kullanici":{"id":null}})");
        QTest::newRow("id sayi") << QByteArray(R"({"kullanici":{"id":7}})");
        QTest::newRow("rol yok") << QByteArray(R"({"kullanici":{"rol":null}})");
        QTest::newRow("ad yok") << QByteArray(R"({"okul":{"ad":null}})");
        // An optional list may be missing, but once present it must be a list of texts. It is not
        // replaced by its default as a wrong flag is.
        QTest::newRow("liste degil") << QByteArray(R"({"kullanici":{"nobetler_bugun":"tasimali"}})");
        QTest::newRow("moduller nesne") << QByteArray(R"({"okul":{"moduller":{"a":1}}})");
        QTest::newRow("liste ogesi sayi") << QByteArray(R"({"okul":{"birimler":[1]}})");
    }
    void okunamayanProfil()
    {
        QFETCH(QByteArray, yama);
        Json p = profilJson();
        // The patch changes the local copy; the next row starts from a new profile.
        p.merge_patch(Json::parse(yama.toStdString()));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, Profil::fromJson(p));
    }

    void okunamayanKokler()
    {
        QVERIFY_THROWS_EXCEPTION(TurHatasi, Profil::fromJson(Json::array()));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, Profil::fromJson(Json()));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, Profil::fromJson(Json::object()));
    }

    void mudurYardimcilariMetneCevrilir()
    {
        Json o = okulJson();
        // Values that are not text are kept as their JSON text, 5 as "5" and true as "true", while
        // a text loses its quotes.
        o["mudur_yardimcilari"] = Json::parse(R"({"nobet":5,"pansiyon":"Ali Veli","tasimali":true})");
        const OkulBilgisi okul = OkulBilgisi::fromJson(o);
        QCOMPARE(okul.mudurYardimcilari.value(QStringLiteral("nobet")), QStringLiteral("5"));
        QCOMPARE(okul.mudurYardimcilari.value(QStringLiteral("pansiyon")), QStringLiteral("Ali Veli"));
        QCOMPARE(okul.mudurYardimcilari.value(QStringLiteral("tasimali")), QStringLiteral("true"));
    }

    void baslikAdi_data()
    {
        QTest::addColumn<QString>("kisaAd");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("bos") << "" << "Deneme Anadolu Lisesi";
        // A short name of blanks counts as empty, so the full name is used; otherwise the short
        // name is trimmed.
        QTest::newRow("bosluklar") << "   " << "Deneme Anadolu Lisesi";
        QTest::newRow("kisa") << "  Deneme AL " << "Deneme AL";
    }
    void baslikAdi()
    {
        QFETCH(QString, kisaAd);
        QFETCH(QString, beklenen);
        Json o = okulJson();
        o["kisa_ad"] = kisaAd.toStdString();
        QCOMPARE(OkulBilgisi::fromJson(o).baslikAdi(), beklenen);
    }

    void yazilipOkununcaAyniKalir()
    {
        // Values such as yonetici_sayisi 4 and kvkk_onayli false differ from the defaults, so a
        // key that fromJson() skips shows up as a difference.
        const Json tam = Json::parse(R"({
          "kullanici": {"id":"k1","ad_soyad":"Kemal Aydın","kullanici_adi":"kemal","rol":"yonetici",
            "sifre_degistirmeli":true,"nobetler_bugun":["tasimali"],"nobet_yerleri_bugun":["Bahçe"],
            "teblig_bekleyen":["2024-09-09"],"pansiyon_nobeti":["2024-09-10"],"pansiyon_teblig_bekleyen":[],
            "gorev_yeri":"Kantin","silme_talebi":true,"kvkk_onayli":false,"sinav_gorevleri_bugun":["Sınav"],
            "mesem_bugun":{"ders":2,"bekleyen":1}},
          "okul": {"id":"o1","ad":"Deneme","kisa_ad":"D","moduller":["tahta"],"yonetici_sayisi":4,
            "birimler":["Ana"],"mudur_adi":"Ayşe","mudur_unvani":"Müdür V.","logo_var":true,
            "ogrenci_fotografi":true,"mudur_yardimcilari":{"nobet":"Ali"}},
          "sunucu": {"bugun":"2024-09-09"}})");
        const Profil p = Profil::fromJson(tam);
        // Comparing the dumps also catches a key that toJson() drops, adds or writes with another
        // type.
        QCOMPARE(p.toJson().dump(), tam.dump());
        const std::string metin = p.toJson().dump();
        QCOMPARE(Profil::fromJson(Json::parse(metin)), p);

        // Defaults are written out in full and read back the same.
        const Profil az = Profil::fromJson(profilJson());
        // This must stay const: on a changeable Json, [] would add a missing key as null, and the
        // null checks below would pass even if the key had never been written.
        const Json yazilan = az.toJson();
        QVERIFY(yazilan["kullanici"]["gorev_yeri"].is_null());
        QVERIFY(yazilan["kullanici"]["mesem_bugun"].is_null());
        QCOMPARE(yazilan["okul"]["moduller"].dump(), std::string(R"(["kilik_kiyafet"])"));
        QCOMPARE(Profil::fromJson(yazilan), az);
    }

    void degismisKopyalar()
    {
        Json j = profilJson();
        j["kullanici"]["kvkk_onayli"] = false;
        j["kullanici"]["sifre_degistirmeli"] = true;
        const Profil p = Profil::fromJson(j);
        const Profil onayli = p.kvkkOnaylandi();
        QVERIFY(onayli.kullanici.kvkkOnayli);
        QVERIFY(onayli.kullanici.sifreDegistirmeli);
        // This copy is made from p again, so its consent is still false: kvkkOnaylandi() changed
        // its copy and not p. The two copies differ from p in one flag each.
        const Profil sifreli = p.sifreDegisti();
        QVERIFY(!sifreli.kullanici.sifreDegistirmeli);
        QVERIFY(!sifreli.kullanici.kvkkOnayli);
        QCOMPARE(sifreli.okul, p.okul);
        QCOMPARE(sifreli.bugun, p.bugun);
    }

    void roller()
    {
        Json k = kullaniciJson();
        k["rol"] = "dis_gorevli";
        QVERIFY(Kullanici::fromJson(k).disGorevliMi());
        QVERIFY(!Kullanici::fromJson(k).yoneticiMi());
        // A role without a name in the code is read without an error and answers false to both
        // questions, so the caller has to decide what to do with it.
        k["rol"] = "bilinmeyen_rol";
        const Kullanici garip = Kullanici::fromJson(k);
        QVERIFY(!garip.yoneticiMi() && !garip.disGorevliMi());
    }
};

KAVROLA_TEST_GUISIZ(TstModeller)
#include "tst_modeller.moc"
