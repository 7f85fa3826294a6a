/*
 * Checks the JSON form of ProgramBelgesi: that reading and writing undo each other, that reading
 * tidies its input, and that a bad document is refused with one exact message. Most tests load
 * ornek_okul.json afresh, change a value or two in the JSON tree and hand it to
 * ProgramBelgesi::fromJson, so no state passes from one test to the next. The accepted cases then
 * look at the model's fields, while the refused ones go through okumaHatasi and compare the whole
 * message text. Because each message names the rule that fired, the expected texts also pin the
 * order in which the reader checks things.
 */
#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/hatalar.h"
#include "test_kaydi.h"
#include "yardimci_veri.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// Gives a text of exactly n characters, used to stand on either side of the 120 character name
// limit.
QString uzunMetin(int n)
{
    return QString(n, QLatin1Char('a'));
}

// The JSON text of an array of n copies of a value.
QString tekrar(int n, const QString &deger)
{
    // Joining a list puts commas only between elements, so tekrar(3, "0") gives [0,0,0] and n = 0
    // gives a valid empty array. The value must already be JSON text, with its own quotes if it is
    // a string.
    QStringList parcalar;
    for (int i = 0; i < n; ++i)
        parcalar.append(deger);
    return QLatin1Char('[') + parcalar.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Reads the document purely for its failure: the parsed result is dropped and the text of the
// BicimHatasi is what callers compare.
QString okumaHatasi(const Json &j)
{
    return hataMesaji<BicimHatasi>([&] { ProgramBelgesi::fromJson(j); });
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself
// but fills the table for the slot of the same name, which then runs once per row.
class TstBelge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void yazilanOkunanlaAnahtarAnahtarAyni()
    {
        const Json kaynak = veriJson(QStringLiteral("ornek_okul.json"));
        const ProgramBelgesi belge = ProgramBelgesi::fromJson(kaynak);
        const Json yazilan = belge.toJson();
        // Comparing dumps is stricter than comparing values: the ordered JSON type keeps keys in
        // insertion order, so a moved key changes the text, and 1 and 1.0 print differently
        // although they compare equal as numbers.
        QCOMPARE(QString::fromStdString(yazilan.dump()), QString::fromStdString(kaynak.dump()));
        QVERIFY(ProgramBelgesi::fromJson(yazilan) == belge);

        // Takes the implicit conversion to Json instead of calling toJson, so the two ways of
        // writing a document cannot drift apart.
        Json genel = belge;
        QVERIFY(genel == yazilan);
    }

    // Pins the fixture values the other tests lean on, such as the five days that make 4 the
    // highest day index in the error messages below.
    void okunanModelAlanlari()
    {
        const ProgramBelgesi b = veriBelgesi(QStringLiteral("ornek_okul.json"));
        const Okul &o = b.okul;
        QCOMPARE(o.gunler.size(), 5);
        QCOMPARE(o.zil.anahtarlar(), (QStringList{"okul", "ogle"}));
        // Periods are looked up by their number, not by position. Times run from 0 to 1440, the
        // minutes of a day, so 620 is 10:20.
        QCOMPARE(o.zil.bul(QStringLiteral("ogle"))->saatler.bul(3)->baslangic, 620);
        // A room without a building is an empty optional, not an empty string.
        QCOMPARE(o.derslikler.bul(QStringLiteral("r3"))->bina, std::nullopt);
        QCOMPARE(o.derslikler.bul(QStringLiteral("r1"))->bina, std::optional<QString>(QStringLiteral("b1")));
        const Ogretmen &t1 = *o.ogretmenler.bul(QStringLiteral("t1"));
        QCOMPARE(t1.kullaniciId, std::optional<QString>(QStringLiteral("k17")));
        // A cell is a day counted from 0 and a period counted from 1, so Hucre{4, 8} is the eighth
        // period of the fifth day.
        QCOMPARE(t1.kapali, (HucreKumesi{Hucre{0, 1}, Hucre{4, 7}, Hucre{4, 8}}));
        QCOMPARE(t1.yalnizGorev, (HucreKumesi{Hucre{2, 8}}));
        QCOMPARE(t1.enCokGun, std::optional<qint64>(4));
        QCOMPARE(o.ogretmenler.bul(QStringLiteral("t2"))->enCokGun, std::nullopt);
        QCOMPARE(o.subeler.bul(QStringLiteral("s1"))->sinifAdi, std::optional<QString>(QStringLiteral("9/A (Anadolu)")));
        QCOMPARE(o.gruplar.bul(QStringLiteral("g4"))->bolum, 1);
        const Atama &a2 = *o.atamalar.bul(QStringLiteral("a2"));
        QCOMPARE(a2.ad, QStringLiteral("Türk Dili ve Edebiyatı"));
        QCOMPARE(a2.kisa, QStringLiteral("TDE"));
        QCOMPARE(a2.gruplar, (QStringList{"g1", "g2"}));
        QVERIFY(o.atamalar.bul(QStringLiteral("a6"))->programDisi);
        QVERIFY(!a2.programDisi);
        QCOMPARE(b.yerlesimler.size(), 7);
        QVERIFY(b.yerlesimler[0].kilitli);
        QVERIFY(!b.yerlesimler[1].kilitli);
    }

    // This input is not in the form the writer produces, so a round trip cannot be expected to
    // give it back; a second file holds the text that must come out.
    void okumaNormallestirir()
    {
        const ProgramBelgesi b = veriBelgesi(QStringLiteral("normallesmemis.json"));
        QCOMPARE(QString::fromStdString(b.toJson().dump()),
                 QString::fromStdString(veriJson(QStringLiteral("arac/normallesmemis_yazilan.json")).dump()));
        // Bell rows stay in read order in memory; only the writer sorts them.
        QCOMPARE(b.okul.zil.ilk()->saatler.anahtarlar(), (QList<qint64>{3, 1, 2}));
    }

    void anahtarSirasiOkumayiDegistirmez()
    {
        const Json kaynak = veriJson(QStringLiteral("ornek_okul.json"));
        // An ordered object keeps insertion order, so filling it backwards really reverses the
        // top-level sections. References then come before what they refer to, and the reader must
        // find sections by name, not by position.
        Json ters = Json::object();
        // The keys are copied out first because items() offers no reverse iteration.
        std::vector<std::string> anahtarlar;
        for (const auto &[k, v] : kaynak.items())
            anahtarlar.push_back(k);
        for (auto it = anahtarlar.rbegin(); it != anahtarlar.rend(); ++it)
            ters[*it] = kaynak[*it];
        QVERIFY(ProgramBelgesi::fromJson(ters) == ProgramBelgesi::fromJson(kaynak));
    }

    // Only the JSON literal true sets a flag. Other values, even 1 or a non-empty string, read as
    // false without an error.
    void bayraklarYalnizTrueIleKurulur_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("evet") << "\"evet\"" << false;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("null") << "null" << false;
    }
    void bayraklarYalnizTrueIleKurulur()
    {
        QFETCH(QString, deger);
        QFETCH(bool, beklenen);
        Json j = veriJson(QStringLiteral("ornek_okul.json"));
        j["atamalar"][0]["program_disi"] = Json::parse(deger.toStdString());
        // This placement is unlocked in the fixture, so the "true" row proves that the value is
        // read and not merely left alone.
        j["yerlesimler"][1]["kilitli"] = Json::parse(deger.toStdString());
        const ProgramBelgesi b = ProgramBelgesi::fromJson(j);
        QCOMPARE(b.okul.atamalar.ilk()->programDisi, beklenen);
        QCOMPARE(b.yerlesimler[1].kilitli, beklenen);
    }

    void metinlerKirpilirVeSiniriKabulEdilir()
    {
        Json j = veriJson(QStringLiteral("ornek_okul.json"));
        // The raw text is 2 + 120 + 2 = 124 characters, yet it is accepted: the limit applies
        // after trimming. The outer QString(...) makes sure toStdString is called on a real string
        // even if + builds a lazy expression.
        j["ogretmenler"][1]["ad"] = QString(QStringLiteral("  ") + uzunMetin(120) + QStringLiteral(" \n")).toStdString();
        j["ogretmenler"][2]["ad"] = " İpek Şahin ";
        const ProgramBelgesi b = ProgramBelgesi::fromJson(j);
        QCOMPARE(b.okul.ogretmenler.bul(QStringLiteral("t2"))->ad, uzunMetin(120));
        QCOMPARE(b.okul.ogretmenler.bul(QStringLiteral("t3"))->ad, QStringLiteral("İpek Şahin"));
    }

    // Each row makes one change to ornek_okul.json, given as a JSON pointer and the new JSON text,
    // and states the full message expected. The change should break a single rule, or else the row
    // also depends on which check runs first.
    void hataliBelgeReddedilir_data()
    {
        QTest::addColumn<QString>("isaretci");
        // JSON text of the new value; empty removes the key.
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("mesaj");

        // An empty pointer addresses the whole document, so the root itself becomes an array.
        QTest::newRow("nesne degil") << "" << "[1]" << "Program bir nesne olmalı.";
        // A missing key is reported as null, while the next rows show the value found; a string
        // appears there without its quotes.
        QTest::newRow("bicim yok") << "/bicim" << "" << "Program biçimi tanınmadı (null). Programı güncelleyin.";
        QTest::newRow("bicim 2") << "/bicim" << "2" << "Program biçimi tanınmadı (2). Programı güncelleyin.";
        QTest::newRow("bicim metin") << "/bicim" << "\"1\"" << "Program biçimi tanınmadı (1). Programı güncelleyin.";
        QTest::newRow("bicim reel") << "/bicim" << "1.5" << "Program biçimi tanınmadı (1.5). Programı güncelleyin.";
        QTest::newRow("gunler 8, adlara bakilmadan") << "/gunler" << "[1,2,3,4,5,6,7,8]"
                                                     << "Program: \"gunler\" en çok 7 öğe olabilir.";
        QTest::newRow("gunler liste degil") << "/gunler" << "\"Pzt\"" << "Program: \"gunler\" bir liste olmalı.";
        QTest::newRow("gunler bos") << "/gunler" << "[]" << "Programda en az bir gün olmalı.";
        QTest::newRow("gun adi sayi") << "/gunler/2" << "3" << "Gün adı metin olmalı.";
        QTest::newRow("zil yok") << "/zil" << "" << "Program: \"zil\" bir liste olmalı.";
        QTest::newRow("zil bos") << "/zil" << "[]" << "Programda en az bir zil takımı olmalı.";
        // The nulls would each fail as non-objects, so getting the count message shows that length
        // is checked before any element is read. The other oversized lists built from 0 or null
        // work the same way.
        QTest::newRow("zil 21") << "/zil" << tekrar(21, "null") << "Program: \"zil\" en çok 20 öğe olabilir.";
        QTest::newRow("zil nesne degil") << "/zil/1" << "[]" << "Zil takımı bir nesne olmalı.";
        // The id matches the first bell set's only once its spaces are gone, so trimming must come
        // before the duplicate check.
        QTest::newRow("zil ayni id") << "/zil/1/id" << "\" okul \"" << "Zil takımı: \"okul\" kimliği iki kez geçiyor.";
        QTest::newRow("zil 15 satir") << "/zil/1/saatler" << tekrar(15, "[1,0,10]")
                                      << "Zil takımı: \"saatler\" en çok 14 öğe olabilir.";
        QTest::newRow("satir iki oge") << "/zil/0/saatler/1" << "[2,560]" << "Zil takımı: ders saati [sıra, başlangıç, bitiş] olmalı.";
        QTest::newRow("sira 15") << "/zil/0/saatler/1" << "[15,560,600]" << "Ders sırası 1 ile 14 arasında bir sayı olmalı.";
        QTest::newRow("sira 0") << "/zil/0/saatler/1" << "[0,560,600]" << "Ders sırası 1 ile 14 arasında bir sayı olmalı.";
        // 560.0 lies within the range but is parsed as a floating-point number, and only integers
        // are taken. The same holds for 5e2 in the next row, since an exponent also makes a float.
        QTest::newRow("baslangic reel") << "/zil/0/saatler/1" << "[2,560.0,600]" << "Başlangıç 0 ile 1440 arasında bir sayı olmalı.";
        QTest::newRow("baslangic us") << "/zil/0/saatler/1" << "[2,5e2,600]" << "Başlangıç 0 ile 1440 arasında bir sayı olmalı.";
        // The lower bound follows the start time: a lesson starting at 500 must end at 501 or
        // later.
        QTest::newRow("bitis baslangica esit") << "/zil/0/saatler/2" << "[3,500,500]" << "Bitiş 501 ile 1440 arasında bir sayı olmalı.";
        QTest::newRow("bitis 1441") << "/zil/0/saatler/2" << "[3,500,1441]" << "Bitiş 501 ile 1440 arasında bir sayı olmalı.";
        QTest::newRow("sira iki kez") << "/zil/0/saatler/3" << "[3,700,710]" << "Zil takımı: 3. ders iki kez geçiyor.";
        QTest::newRow("satir yok") << "/zil/1/saatler" << "[]" << "Zil takımında en az bir ders saati olmalı.";
        QTest::newRow("zil adi yok") << "/zil/1/ad" << "" << "Zil takımı: \"ad\" metin olmalı.";
        QTest::newRow("dersler 2001") << "/dersler" << tekrar(2001, "0") << "Program: \"dersler\" en çok 2000 öğe olabilir.";
        QTest::newRow("ders nesne degil") << "/dersler/1" << "\"d\"" << "Ders bir nesne olmalı.";
        QTest::newRow("ders adi bos") << "/dersler/0/ad" << "\"   \"" << "Ders: \"ad\" boş olamaz.";
        QTest::newRow("ders kisa yok") << "/dersler/0/kisa" << "" << "Ders: \"kisa\" metin olmalı.";
        QTest::newRow("ders id null") << "/dersler/0/id" << "null" << "Ders: \"id\" metin olmalı.";
        // In a JSON pointer "-" means the place after the last element, so this appends a building
        // instead of replacing one.
        QTest::newRow("bina iki kez") << "/binalar/-" << "{\"id\":\"b1\",\"ad\":\"Ek\"}" << "Bina: \"b1\" kimliği iki kez geçiyor.";
        QTest::newRow("derslik iki kez") << "/derslikler/1/id" << "\"r1\"" << "Derslik: \"r1\" kimliği iki kez geçiyor.";
        QTest::newRow("derslik bilinmeyen bina") << "/derslikler/0/bina" << "\"b9\"" << "Derslik: bilinmeyen bina (b9).";
        QTest::newRow("derslik bina sayi") << "/derslikler/0/bina" << "7" << "Derslik: \"bina\" metin olmalı.";
        // The added spaces make 123 characters, but 121 remain after trimming, one over the limit.
        QTest::newRow("ogretmen adi 121") << "/ogretmenler/1/ad" << "\" " + uzunMetin(121) + " \""
                                          << "Öğretmen: \"ad\" en çok 120 karakter olabilir.";
        QTest::newRow("ogretmenler 501") << "/ogretmenler" << tekrar(501, "{}") << "Program: \"ogretmenler\" en çok 500 öğe olabilir.";
        QTest::newRow("kapali gun 5") << "/ogretmenler/1/kapali" << "[[5,1]]" << "Mehmet Öztürk gün 0 ile 4 arasında bir sayı olmalı.";
        QTest::newRow("kapali saat 15") << "/ogretmenler/1/kapali" << "[[0,15]]" << "Mehmet Öztürk ders sırası 1 ile 14 arasında bir sayı olmalı.";
        QTest::newRow("kapali tek oge") << "/ogretmenler/1/kapali" << "[[0]]" << "Mehmet Öztürk: \"kapali\" [gün, saat] çiftlerinden oluşmalı.";
        // The limit of 98 is 7 days times 14 periods, the largest possible week, and does not
        // shrink to this school's five days. The repeated cell is not what gets reported.
        QTest::newRow("kapali 99") << "/ogretmenler/1/kapali" << tekrar(99, "[0,1]") << "Mehmet Öztürk: \"kapali\" en çok 98 öğe olabilir.";
        QTest::newRow("yalniz gorev nesne") << "/ogretmenler/1/yalniz_gorev" << "{}" << "Mehmet Öztürk: \"yalniz_gorev\" bir liste olmalı.";
        QTest::newRow("en cok gun 6") << "/ogretmenler/0/en_cok_gun" << "6" << "Ayşe Yılmaz: en çok gün 1 ile 5 arasında bir sayı olmalı.";
        QTest::newRow("en cok gun 0") << "/ogretmenler/0/en_cok_gun" << "0" << "Ayşe Yılmaz: en çok gün 1 ile 5 arasında bir sayı olmalı.";
        QTest::newRow("kullanici sayi") << "/ogretmenler/0/kullanici" << "17" << "Öğretmen: \"kullanici\" metin olmalı.";
        QTest::newRow("sube bilinmeyen zil") << "/subeler/0/zil" << "\"x\"" << "9-A: bilinmeyen zil takımı.";
        // The first cell is valid, so the reader has to go on to the second to find the fault.
        QTest::newRow("sube kapali gun") << "/subeler/0/kapali" << "[[0,1],[-1,1]]" << "9-A gün 0 ile 4 arasında bir sayı olmalı.";
        QTest::newRow("ana derslik bilinmeyen") << "/subeler/0/ana_derslikler" << "[\"r1\",\"r9\"]" << "9-A: bilinmeyen derslik (r9).";
        QTest::newRow("ana derslik 1001") << "/subeler/0/ana_derslikler" << tekrar(1001, "\"r1\"")
                                          << "9-A: \"ana_derslikler\" en çok 1000 öğe olabilir.";
        QTest::newRow("grup bilinmeyen sube") << "/gruplar/0/sube" << "\"s9\"" << "Grup: bilinmeyen şube (s9).";
        QTest::newRow("bolum 51") << "/gruplar/0/bolum" << "51" << "Grubun bölümü 0 ile 50 arasında bir sayı olmalı.";
        // A missing number gets the same range message as one out of bounds.
        QTest::newRow("bolum yok") << "/gruplar/0/bolum" << "" << "Grubun bölümü 0 ile 50 arasında bir sayı olmalı.";
        QTest::newRow("atama bilinmeyen ders") << "/atamalar/0/ders" << "\"d9\"" << "Ders ataması: bilinmeyen ders (d9).";
        QTest::newRow("atama iki kez") << "/atamalar/1/id" << "\"a1\"" << "Ders ataması: \"a1\" kimliği iki kez geçiyor.";
        QTest::newRow("kart 15") << "/atamalar/0/kartlar" << "[2,15]" << "Matematik: kart uzunluğu 1 ile 14 arasında bir sayı olmalı.";
        QTest::newRow("kart yok") << "/atamalar/0/kartlar" << "[]" << "Matematik: en az bir kart olmalı.";
        QTest::newRow("kart 101") << "/atamalar/0/kartlar" << tekrar(101, "1") << "Matematik: \"kartlar\" en çok 100 öğe olabilir.";
        QTest::newRow("bilinmeyen ogretmen") << "/atamalar/0/ogretmenler" << "[\"t1\",\"t9\"]" << "Matematik: bilinmeyen öğretmen (t9).";
        // A number in a list of references is not a type error here: it is reported as an unknown
        // id with its text, unlike the room's building above, which must be a string.
        QTest::newRow("ogretmen id sayi") << "/atamalar/0/ogretmenler" << "[5]" << "Matematik: bilinmeyen öğretmen (5).";
        QTest::newRow("bilinmeyen grup") << "/atamalar/0/gruplar" << "[\"g9\"]" << "Matematik: bilinmeyen grup (g9).";
        QTest::newRow("atama gruplar yok") << "/atamalar/0/gruplar" << "" << "Matematik: \"gruplar\" bir liste olmalı.";
        QTest::newRow("atama derslik bilinmeyen") << "/atamalar/0/derslikler" << "[\"r9\"]" << "Matematik: bilinmeyen derslik (r9).";
        QTest::newRow("yerlesim nesne degil") << "/yerlesimler/0" << "3" << "Kart yeri bir nesne olmalı.";
        QTest::newRow("yerlesim bilinmeyen atama") << "/yerlesimler/0/atama" << "\"a9\"" << "Kart yeri: bilinmeyen ders ataması (a9).";
        QTest::newRow("yerlesim gun 5") << "/yerlesimler/0/gun" << "5" << "Matematik: gün 0 ile 4 arasında bir sayı olmalı.";
        QTest::newRow("yerlesim gun reel") << "/yerlesimler/0/gun" << "1.5" << "Matematik: gün 0 ile 4 arasında bir sayı olmalı.";
        // The latest start depends on the length: 14 - 3 + 1 = 12, because a card of 3 starting at
        // 13 would run into period 15.
        QTest::newRow("uzunluk 3 saat 13")
            << "/yerlesimler/0" << "{\"atama\":\"a1\",\"gun\":0,\"saat\":13,\"uzunluk\":3,\"derslikler\":[]}"
            << "Matematik: ders sırası 1 ile 12 arasında bir sayı olmalı.";
        QTest::newRow("uzunluk 0") << "/yerlesimler/0/uzunluk" << "0" << "Matematik: kart uzunluğu 1 ile 14 arasında bir sayı olmalı.";
        // The largest unsigned and smallest signed 64-bit integers must end in the ordinary range
        // message, not wrap round to another number. The bound 13 comes from a card length of 2:
        // 14 - 2 + 1.
        QTest::newRow("saat cok buyuk") << "/yerlesimler/0/saat" << "18446744073709551615"
                                        << "Matematik: ders sırası 1 ile 13 arasında bir sayı olmalı.";
        QTest::newRow("saat cok kucuk") << "/yerlesimler/0/saat" << "-9223372036854775808"
                                        << "Matematik: ders sırası 1 ile 13 arasında bir sayı olmalı.";
        QTest::newRow("yerlesim derslikler yok") << "/yerlesimler/0/derslikler" << "" << "Matematik: \"derslikler\" bir liste olmalı.";
        QTest::newRow("yerlesimler 30001") << "/yerlesimler" << tekrar(30001, "0") << "Program: \"yerlesimler\" en çok 30000 öğe olabilir.";
    }
    void hataliBelgeReddedilir()
    {
        QFETCH(QString, isaretci);
        QFETCH(QString, deger);
        QFETCH(QString, mesaj);
        Json j = veriJson(QStringLiteral("ornek_okul.json"));
        const Json::json_pointer yol(isaretci.toStdString());
        // Empty text is not valid JSON, so it is free to mean removal. For /zil/1/ad the parent is
        // /zil/1 and the erased key is ad; such a row needs a non-empty pointer, as the root has
        // no last part to erase.
        if (deger.isEmpty())
            j[yol.parent_pointer()].erase(yol.back());
        else
            j[yol] = Json::parse(deger.toStdString());
        QCOMPARE(okumaHatasi(j), mesaj);
    }

    void ilkHataRaporlanir()
    {
        // Faults in steps 12 and 4: the bell set's fault comes first.
        Json j = veriJson(QStringLiteral("ornek_okul.json"));
        // Day 9 is past the last index, 4, and would be refused on its own.
        j["yerlesimler"][0]["gun"] = 9;
        j["zil"][1]["saatler"] = Json::array();
        QCOMPARE(okumaHatasi(j), QStringLiteral("Zil takımında en az bir ders saati olmalı."));
    }

    // Null counts as no building, whereas a number in the same field is refused and a null id is
    // an error.
    void binaNullBinasizDerslik()
    {
        Json j = veriJson(QStringLiteral("ornek_okul.json"));
        j["derslikler"][0]["bina"] = nullptr;
        QCOMPARE(ProgramBelgesi::fromJson(j).okul.derslikler.ilk()->bina, std::nullopt);
    }

    void kilitliler()
    {
        const ProgramBelgesi b = veriBelgesi(QStringLiteral("ornek_okul.json"));
        // The fixture has seven placements, so the comparison shows both that the first is
        // returned and that the rest are left out.
        QCOMPARE(b.kilitliler(), (QList<Yerlesim>{b.yerlesimler[0]}));
        QVERIFY(kucukBelge().kilitliler().isEmpty());
    }

    // Writing does not validate, so a document in a state the reader would refuse can still be
    // turned into JSON; the limits are enforced on reading.
    void yazarSinirKontrolEtmez()
    {
        ProgramBelgesi b = kucukBelge();
        b.okul.gunler.clear();
        // Nothing here would pass the reader: the assignment is unknown, and day 9, period 30 and
        // length 40 are all out of range.
        b.yerlesimler.append(Yerlesim{QStringLiteral("yok"), 9, 30, 40, {}, true});
        const Json j = b.toJson();
        QCOMPARE(j["yerlesimler"][0]["saat"].get<qint64>(), 30);
        QVERIFY(j["yerlesimler"][0]["kilitli"].get<bool>());
        // The empty day list is reported, not the bad placement, since days are checked earlier.
        QCOMPARE(okumaHatasi(j), QStringLiteral("Programda en az bir gün olmalı."));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included at the
// end, after the class is complete.
KAVROLA_TEST_GUISIZ(TstBelge)
#include "tst_belge.moc"
