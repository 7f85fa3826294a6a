/*
 * Checks what the student form holds and sends, without opening a window. Each test builds an
 * OgrenciFormuVerisi from the lists the school's modules offer, a list of unit names and either no
 * student (adding) or an existing one (editing), changes its answers and reads the save body back
 * through govde. An added student names one list under "liste"; an edited one carries a boolean
 * for an offered list instead. The last tests compare the student the form started from with a
 * newer copy from the service.
 */
#include "cekirdek/ogrenciler/ogrenci_formu_verisi.h"
#include "test_kaydi.h"
#include "yardimci_ogrenci.h"

#include <QTest>

namespace {

// Only moduller is filled in, so the offered lists in a test follow from the module names it
// passes and nothing else about the school.
QList<Ogrenci::Liste> listeler(const QStringList &moduller)
{
    OkulBilgisi okul;
    okul.moduller = moduller;
    return Ogrenci::sunulanListeler(&okul);
}

// Sets just the two required fields; a test that needs another one fills it in afterwards.
OgrenciFormuVerisi::Alanlar alanlar(const QString &numara, const QString &ad)
{
    OgrenciFormuVerisi::Alanlar a;
    a.numara = numara;
    a.ad = ad;
    return a;
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Because Q_OBJECT stands in a .cpp here, the .moc include at the end has to
// stay.
class TstOgrenciFormu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Blanks around typed values go, but their case stays: "  145 " is sent as "145" and " 9/a "
    // as "9/a". The room 204 is dropped because the chosen list is not pansiyon. Comparing the
    // dumped text also fixes the key order and shows that unanswered fields go out as "" instead
    // of being left out.
    void yeniOgrenciGenelListeye()
    {
        // The last argument is the class a new student starts with; ilkAlanlar hands it on as the
        // field's first value.
        OgrenciFormuVerisi v(listeler({"kilik_kiyafet"}), {}, false, std::nullopt, {}, QStringLiteral("9/A"));
        QCOMPARE(v.ilkAlanlar().sinif, QStringLiteral("9/A"));
        auto a = alanlar(QStringLiteral("  145 "), QStringLiteral("Ayşe"));
        a.soyad = QStringLiteral(" Kaya ");
        a.sinif = QStringLiteral(" 9/a ");
        a.oda = QStringLiteral("204");
        QCOMPARE(v.govde(a).dump(),
                 std::string(R"({"numara":"145","birim":"","ad":"Ayşe","soyad":"Kaya","sinif":"9/a","dal":"","koy":"",)"
                             R"("oda":"","kurum":"","cinsiyet":"","liste":"kilik_kiyafet"})"));
    }

    void eksikAlanlar_data()
    {
        QTest::addColumn<QString>("numara");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("eksik");
        // A number of blanks alone counts as missing, so the check has to trim before it looks.
        QTest::newRow("boşluk numara") << "   " << "Ali" << true;
        QTest::newRow("ad yok") << "12" << "" << true;
        QTest::newRow("tam") << "12" << "Ali" << false;
    }
    void eksikAlanlar()
    {
        QFETCH(QString, numara);
        QFETCH(QString, ad);
        QFETCH(bool, eksik);
        OgrenciFormuVerisi v(listeler({"kilik_kiyafet"}), {}, false, std::nullopt);
        // A value in the optional is the message to show; no value means the form can be saved.
        QCOMPARE(v.eksik(alanlar(numara, ad)).has_value(), eksik);
        if (eksik)
            QCOMPARE(*v.eksik(alanlar(numara, ad)), QStringLiteral("Numara ve ad zorunlu."));
    }

    // The same typed room is sent or emptied depending on ekleListe alone, so switching lists back
    // and forth does not need the field to be cleared.
    void pansiyonSecimiOdayiSorar()
    {
        OgrenciFormuVerisi v(listeler({"kilik_kiyafet", "pansiyon"}), {}, false, std::nullopt);
        auto a = alanlar(QStringLiteral("1"), QStringLiteral("A"));
        a.oda = QStringLiteral("204");
        v.ekleListe = QStringLiteral("pansiyon");
        QVERIFY(v.pansiyon());
        QVERIFY(v.govde(a)["oda"] == "204");
        v.ekleListe = QStringLiteral("kilik_kiyafet");
        QVERIFY(!v.pansiyon());
        QVERIFY(v.govde(a)["oda"] == "");
    }

    void duzenlenenServisOgrencisi()
    {
        const Ogrenci o = ogrenciOku(R"({"id": "s1", "numara": "7", "ad": "A", "koy": "Merkez", "tasimali": true,
            "kilik_kiyafet": true, "dal": "Elektrik"})");
        OgrenciFormuVerisi v(listeler({"kilik_kiyafet", "tasimali"}), {}, false, o);
        QVERIFY(v.tasimali());
        QVERIFY(v.dalSorulur());
        // Turning the list off hides the village field. What is typed there afterwards must not
        // overwrite the stored value, so the body keeps "Merkez" while tasimali goes out as false.
        v.listede[QStringLiteral("tasimali")] = false;
        QVERIFY(!v.tasimali());
        auto a = v.ilkAlanlar();
        a.koy = QStringLiteral("Yazılan ama gizli");
        const Json g = v.govde(a);
        QVERIFY(g["koy"] == "Merkez");
        QVERIFY(g["tasimali"] == false);
        QVERIFY(g["kilik_kiyafet"] == true);
        QVERIFY(g["dal"] == "Elektrik");
        // "liste" belongs to adding; an edit states membership list by list.
        QVERIFY(!g.contains("liste"));
        // Lists that are not offered are not sent.
        QVERIFY(!g.contains("pansiyon"));
    }

    void kurumDisi()
    {
        // The boarding module offers the switch even without such a unit.
        OgrenciFormuVerisi v(listeler({"kilik_kiyafet", "pansiyon"}), {QStringLiteral("Açık Lise")}, false, std::nullopt);
        QVERIFY(v.kurumDisiSorulur());
        QVERIFY(!v.kurumSorulur());
        // Switching on puts the outside unit's name into birim. The school's only unit is "Açık
        // Lise", so birimEklenmeli says the outside unit must be added first; switching off
        // empties birim and lifts that need.
        v.kurumDisiAyarla(true);
        QCOMPARE(v.birim, QStringLiteral("Kurum Dışı"));
        QVERIFY(v.kurumSorulur());
        QVERIFY(v.birimEklenmeli());
        QCOMPARE(v.digerBirimler(), QStringList{"Açık Lise"});
        v.kurumDisiAyarla(false);
        QCOMPARE(v.birim, QString());
        QVERIFY(!v.birimEklenmeli());

        OgrenciFormuVerisi yok(listeler({"kilik_kiyafet"}), {}, false, std::nullopt);
        QVERIFY(!yok.kurumDisiSorulur());
        // ...unless the edited student already is one.
        OgrenciFormuVerisi zaten(listeler({"kilik_kiyafet"}), {}, false,
                                 ogrenciOku(R"({"id": "k", "numara": "1", "ad": "A", "birim": "KURUM DIŞI"})"));
        // "KURUM DIŞI" is recognised in capitals, yet the name offered is the usual "Kurum Dışı",
        // not the student's own spelling.
        QVERIFY(zaten.kurumDisiSorulur());
        QCOMPARE(zaten.kurumDisiBirimAdi(), QStringLiteral("Kurum Dışı"));
        // A school that already has the unit under another spelling keeps it: "Kurum disi" matches
        // without its Turkish letters and is used as it stands, so no second unit arises.
        OgrenciFormuVerisi var(listeler({"kilik_kiyafet"}), {QStringLiteral("Kurum disi")}, false, std::nullopt);
        QCOMPARE(var.kurumDisiBirimAdi(), QStringLiteral("Kurum disi"));
    }

    // A unit the school no longer has stays with the student: saving without touching it must not
    // move the student elsewhere. A cleared cinsiyet is sent as "", which differs from leaving the
    // key out.
    void kaldirilanBirimKalir()
    {
        const Ogrenci o = ogrenciOku(R"({"id": "a", "numara": "1", "ad": "A", "birim": "Eski Birim", "cinsiyet": "K"})");
        OgrenciFormuVerisi v(listeler({"kilik_kiyafet"}), {QStringLiteral("Açık Lise")}, false, o);
        const Json g = v.govde(v.ilkAlanlar());
        QVERIFY(g["birim"] == "Eski Birim");
        QVERIFY(g["cinsiyet"] == "K");
        v.cinsiyet.reset();
        QVERIFY(v.govde(v.ilkAlanlar())["cinsiyet"] == "");
    }

    // What a colleague changed on the service since the form loaded the
    // student: only what a save writes counts, the lists the school does
    // not offer and the photo do not.
    void baskaYerdeDegisti_data()
    {
        QTest::addColumn<QString>("anahtar");
        // The value is JSON text, parsed in the test, so strings carry their own quotes and
        // booleans do not.
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("degisti");
        QTest::newRow("aynı") << "numara" << R"("7")" << false;
        QTest::newRow("sınıf") << "sinif" << R"("10-B")" << true;
        QTest::newRow("oda") << "oda" << R"("305")" << true;
        QTest::newRow("birim") << "birim" << R"("Açık Lise")" << true;
        QTest::newRow("cinsiyet") << "cinsiyet" << R"("E")" << true;
        QTest::newRow("sunulan liste") << "pansiyon" << "false" << true;
        QTest::newRow("sunulmayan liste") << "yemekhane" << "true" << false;
        QTest::newRow("fotoğraf") << "foto" << "true" << false;
    }
    void baskaYerdeDegisti()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(bool, degisti);
        const Json ilk = Json::parse(R"({"id": "p1", "numara": "7", "ad": "A", "sinif": "9-A", "oda": "204",
            "cinsiyet": "K", "kilik_kiyafet": true, "pansiyon": true})");
        OgrenciFormuVerisi v(listeler({"kilik_kiyafet", "pansiyon"}), {}, false, Ogrenci::json(ilk));
        // The newer copy differs in one key only, so the outcome of a row can be put down to that
        // key.
        Json taze = ilk;
        taze[anahtar.toStdString()] = Json::parse(deger.toStdString());
        QCOMPARE(v.baskaYerdeDegisti(Ogrenci::json(taze)), degisti);
        // Started again from the service's copy, the form's answers are
        // its own, and it is no longer behind.
        v.yenidenBasla(Ogrenci::json(taze));
        QVERIFY(!v.baskaYerdeDegisti(Ogrenci::json(taze)));
        // Asked only where the change counts, because a list that is not offered never reaches the
        // body and has nothing to compare.
        if (degisti)
            QVERIFY(v.govde(v.ilkAlanlar())[anahtar.toStdString()] == taze[anahtar.toStdString()]);
    }

    // What a save writes, read from the service's student list: the edited
    // student found by id; one no longer there is the form's own copy (the
    // save's answer says it is gone, no question is asked).
    void servistekiKopya()
    {
        const Json ilk = Json::parse(R"({"id": "p1", "numara": "7", "ad": "A", "sinif": "9-A", "kilik_kiyafet": true})");
        OgrenciFormuVerisi v(listeler({"kilik_kiyafet"}), {}, false, Ogrenci::json(ilk));
        Json degisik = ilk;
        degisik["sinif"] = "10-B";
        // The other student comes first, so a lookup that took the first entry in place of the
        // matching id would fail.
        const Json liste{{"ogrenciler", Json::array({Json::parse(R"({"id": "p2", "numara": "8", "ad": "B"})"), degisik})}};
        QVERIFY(v.ozu(liste)["sinif"] == "10-B");
        // ozu and yazilanlar give the same shape, which is what makes a plain comparison show
        // whether the service's copy has moved on.
        QVERIFY(v.ozu(liste) != v.yazilanlar(*v.ogrenci()));
        const Json gitmis{{"ogrenciler", Json::array({Json::parse(R"({"id": "p2", "numara": "8", "ad": "B"})")})}};
        QVERIFY(v.ozu(gitmis) == v.yazilanlar(*v.ogrenci()));
        QVERIFY(!v.servistekiOgrenci(gitmis));
    }
};

KAVROLA_TEST_GUISIZ(TstOgrenciFormu)
#include "tst_ogrenci_formu.moc"
