/*
 * Checks the functions behind the pool of MESEM courses, classes and students: cleaning names,
 * searching, reading and filtering students, choosing texts and chips, and building request
 * bodies. The tests build small records by hand, pass them in and compare what comes back; several
 * change one field of a record partway through to show what depends on it. Students come from
 * ogrenci(), and lists of them are compared through numaralar(), so both who is in a list and in
 * what order count.
 */
#include "cekirdek/mesem/mesem_havuzu.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

// The id is the number with an "o" before it, so different numbers give different ids. dal is
// empty unless given, which dalCipleri() counts as a missing branch.
Ogrenci ogrenci(const char *numara, const char *birim, const char *sinif, const char *dal = "")
{
    Ogrenci o;
    o.id = QStringLiteral("o") + QString::fromUtf8(numara);
    o.numara = QString::fromUtf8(numara);
    o.ad = QStringLiteral("Ad");
    o.birim = QString::fromUtf8(birim);
    o.sinif = QString::fromUtf8(sinif);
    o.dal = QString::fromUtf8(dal);
    return o;
}

QStringList numaralar(const QList<Ogrenci> &l)
{
    QStringList s;
    for (const Ogrenci &o : l)
        s.append(o.numara);
    return s;
}

} // namespace

class TstMesemHavuzu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void adTemizle_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<int>("enCok");
        QTest::addColumn<QString>("beklenen");
        // Blanks at the ends go, and a run of spaces and a tab inside becomes one space.
        QTest::newRow("boşluklar") << "  Meslek   \t Dersleri " << "" << 60 << "Meslek Dersleri";
        QTest::newRow("boş") << "   " << "" << 60 << "";
        // Once cleaned, the text equals ilk, so there is no new name to return.
        QTest::newRow("değişmemiş") << " 9-A  " << "9-A" << 40 << "";
        // 45 letters against a limit of 40 are cut to 40, not refused.
        QTest::newRow("kırpılır") << QString(45, QLatin1Char('x')) << "" << 40 << QString(40, QLatin1Char('x'));
    }
    void adTemizle()
    {
        QFETCH(QString, metin);
        QFETCH(QString, ilk);
        QFETCH(int, enCok);
        // No usable name comes back as nullopt, which the rows write as an empty text.
        QTEST(mesem_havuzu::adTemizle(metin, ilk, enCok).value_or(QString()), "beklenen");
    }

    void dersHavuzu()
    {
        // After the name come the lesson hours in the programme and the number of teachers. With 0
        // hours both texts switch to the wording for a course the programme does not have.
        const QList<MesemHavuzDersi> h{{QStringLiteral("Işık Tekniği"), 3, 2}, {QStringLiteral("İş Güvenliği"), 0, 0}};
        QCOMPARE(mesem_havuzu::dersAltSatiri(h[0]), QStringLiteral("Programda 3 ders saati · 2 öğretmen"));
        QCOMPARE(mesem_havuzu::dersAltSatiri(h[1]), QStringLiteral("Programda yok"));
        QCOMPARE(mesem_havuzu::dersAyrintisi(h[0]), QStringLiteral("Programda 3 ders saatinde, 2 öğretmende."));
        QCOMPARE(mesem_havuzu::dersAyrintisi(h[1]), QStringLiteral("Programda geçmiyor."));
        // "ISIK" finds "Işık", so dotted and dotless i count as one letter, and so do s and ş.
        // That is also why "iş" finds both courses below: it matches the start of "Işık" as well
        // as "İş".
        QCOMPARE(mesem_havuzu::dersleriSuz(h, QStringLiteral("ISIK")).size(), 1);
        QCOMPARE(mesem_havuzu::dersleriSuz(h, QStringLiteral("GÜV")).front().ad, QStringLiteral("İş Güvenliği"));
        QCOMPARE(mesem_havuzu::dersleriSuz(h, QStringLiteral("iş")).size(), 2);
        QCOMPARE(mesem_havuzu::dersleriSuz(h, QStringLiteral("yok")).size(), 0);
        // Bodies are compared as text, so the order of the keys matters along with their values.
        QCOMPARE(mesem_havuzu::dersAdlandir(QStringLiteral("A"), QStringLiteral("B")).dump(),
                 std::string(R"({"eski":"A","yeni":"B"})"));
    }

    void ogrencilerOku()
    {
        // b has a graduation date and is dropped; a null date counts as none, so c stays.
        const QList<Ogrenci> l = mesem_havuzu::ogrencilerOku(Json::parse(R"({"ogrenciler": [
            {"id": "a", "numara": "1", "ad": "A"}, {"id": "b", "numara": "2", "ad": "B", "mezun_tarihi": "2024-06-01"},
            {"id": "c", "numara": "3", "ad": "C", "mezun_tarihi": null}]})"));
        QCOMPARE(numaralar(l), (QStringList{"1", "3"}));
        // A missing list reads as an empty one, but a student without the required fields makes
        // the whole reading throw instead of being skipped.
        QVERIFY(mesem_havuzu::ogrencilerOku(Json::object()).isEmpty());
        QVERIFY_THROWS_EXCEPTION(TurHatasi, mesem_havuzu::ogrencilerOku(Json::parse(R"({"ogrenciler": [{"id": "a"}]})")));
    }

    void mesemOgrencileri()
    {
        MesemSinifHavuzu h;
        h.birim = QStringLiteral("MESEM");
        h.siniflar = {{{"MESEM", "10-A", {}}, 0, {}, 0, false}, {{"", "11-A", {}}, 0, {}, 0, false}};
        // A student belongs by having the pool's unit, or by unit and class together matching a
        // listed class. 2 gets in by unit although 12-Z is not listed, and 3 by class. 4 stays out
        // because 10-A is listed under MESEM and not under the empty unit, and 5 because its unit
        // is Anadolu.
        const QList<Ogrenci> l{ogrenci("1", "MESEM", "10-A", "Elektrik"), ogrenci("2", "MESEM", "12-Z"),
                               ogrenci("3", "", "11-A"), ogrenci("4", "", "10-A"), ogrenci("5", "Anadolu", "11-A")};
        QCOMPARE(numaralar(mesem_havuzu::mesemOgrencileri(h, l)), (QStringList{"1", "2", "3"}));
        // Without a unit in the pool the class list alone decides: 2 drops out, and 4 is still not
        // let in although its unit is empty too.
        h.birim.clear();
        QCOMPARE(numaralar(mesem_havuzu::mesemOgrencileri(h, l)), (QStringList{"1", "3"}));
        QCOMPARE(mesem_havuzu::aciklama(h), QStringLiteral("MESEM listesi (e-Okul) ana birime yüklenir: yeni öğrenciler "
                                                           "eklenir, kayıtlıların adı, sınıfı ve dalı güncellenir."));
        h.birim = QStringLiteral("MESEM");
        QVERIFY(mesem_havuzu::aciklama(h).startsWith(QStringLiteral("MESEM listesi (e-Okul) MESEM birimine yüklenir")));
    }

    void sinifCipleri()
    {
        // A class added by hand with no students, branches or lessons. The zero counts still get a
        // chip, while the missing branch gets none.
        MesemSinifKaydi k{{"M", "10-A", {}}, 0, {}, 0, true};
        const auto metinler = [](const QList<mesem_havuzu::Cip> &l) {
            QStringList s;
            for (const auto &c : l)
                s.append(c.metin);
            return s;
        };
        QCOMPARE(metinler(mesem_havuzu::sinifCipleri(k)), (QStringList{"0 öğrenci", "Programda yok", "Elle eklendi"}));
        QCOMPARE(mesem_havuzu::sinifCipleri(k)[0].renk, 0xFFC9851A);
        k.ogrenci = 5;
        k.elle = false;
        k.program = 3;
        // A single branch is shown by name; once there are two, the chip gives their number
        // instead.
        k.dallar = {{"Elektrik", 3}};
        QCOMPARE(metinler(mesem_havuzu::sinifCipleri(k)), (QStringList{"5 öğrenci", "Elektrik", "Programda 3 ders"}));
        k.dallar.append({"Bilişim", 2});
        QCOMPARE(metinler(mesem_havuzu::sinifCipleri(k))[1], QStringLiteral("2 dal"));
        const QList<Ogrenci> o{ogrenci("1", "M", "10-A", "Elektrik"), ogrenci("2", "M", "10-A")};
        // The branch counts come from k and not from the students: "Elektrik" shows 3 although o
        // has one such student. The count of missing branches comes from o.
        QCOMPARE(metinler(mesem_havuzu::dalCipleri(&k, o)),
                 (QStringList{"Elektrik: 3", "Bilişim: 2", "Dalı yazılmamış: 1"}));
        // Without a class record there are no chips, even though o has a student without a branch.
        QVERIFY(mesem_havuzu::dalCipleri(nullptr, o).isEmpty());
    }

    void sinifSayfasi()
    {
        const MesemSinif s{"M", "10-A", {}};
        const QList<Ogrenci> l{ogrenci("12a", "M", "10-A"), ogrenci("130", "M", "10-A"), ogrenci("9", "M", "10-A", "E"),
                               ogrenci("1", "M", "10-B")};
        // Plain numbers come first by value, 9 before 130, and 12a with its letter comes after
        // them. 9 is included despite its branch; the student of 10-B is not.
        QCOMPARE(numaralar(mesem_havuzu::sinifOgrencileri(s, l)), (QStringList{"9", "130", "12a"}));
        MesemSinifKaydi k{s, 0, {}, 0, false};
        // A class can be removed when it has neither students nor lessons in the programme. It
        // need not have been added by hand, as elle is false here, and a missing record is no
        // obstacle.
        QVERIFY(mesem_havuzu::kaldirilabilir(&k, 0));
        QVERIFY(mesem_havuzu::kaldirilabilir(nullptr, 0));
        QVERIFY(!mesem_havuzu::kaldirilabilir(&k, 1));
        QCOMPARE(mesem_havuzu::sayfaOzeti(&k, 0), QStringLiteral("0 öğrenci"));
        // The hint about removing the class is given while removal is possible; with program at 2
        // it disappears below.
        QCOMPARE(mesem_havuzu::bosSinifMetni(&k),
                 QStringLiteral("Bu sınıfta öğrenci yok. \"Öğrenci ekle\" ile ekleyin ya da sağ üstten sınıfı kaldırın."));
        k.program = 2;
        QVERIFY(!mesem_havuzu::kaldirilabilir(&k, 0));
        QCOMPARE(mesem_havuzu::sayfaOzeti(&k, 3), QStringLiteral("3 öğrenci · programda 2 ders"));
        QCOMPARE(mesem_havuzu::bosSinifMetni(&k), QStringLiteral("Bu sınıfta öğrenci yok. \"Öğrenci ekle\" ile ekleyin."));
        // The typed name takes the form of the class list, a dash for the slash and a capital
        // letter, and the unit is carried over from s.
        QCOMPARE(mesem_havuzu::beklenenSinif(s, QStringLiteral("10/b")), (MesemSinif{"M", "10-B", {}}));
        QCOMPARE(mesem_havuzu::adlandirmaSorusu(QStringLiteral("10-A"), QStringLiteral("10-C"), 4),
                 QStringLiteral("10-A → 10-C. Sınıftaki 4 öğrencinin sınıfı bütün listelerde (kıyafet, yemek, taşımalı) "
                                "ve MESEM programındaki dersler de değişir. Geçmiş kayıtlar eski adla kalır."));
        QCOMPARE(mesem_havuzu::sinifAdlandir(s, QStringLiteral("10-C")).dump(),
                 std::string(R"({"islem":"adlandir","birim":"M","sinif":"10-A","yeni":"10-C"})"));
        // An empty unit is sent as an empty text and not left out.
        QCOMPARE(mesem_havuzu::sinifEkle(QString(), QStringLiteral("9-A")).dump(),
                 std::string(R"({"islem":"ekle","birim":"","sinif":"9-A"})"));
    }
};

KAVROLA_TEST_GUISIZ(TstMesemHavuzu)
#include "tst_mesem_havuzu.moc"
