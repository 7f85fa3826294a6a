/*
 * Checks the findings about a student list that is to be uploaded. Most tests build rows with
 * ogr(), pass them to yuklemeDenetimi() and compare its two lists, hatalar and uyarilar.
 * yuklemeyiHazirla() covers the steps around that check: it completes classes from the registered
 * students, puts outside-school rows in a group of their own and gathers the findings in denetim.
 * The list's key matters: a class that differs from the registered one is a warning on
 * "kilik_kiyafet" and an error on the other lists tried. Messages are compared as text, so a
 * change of wording breaks these tests.
 */
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/tablolar/yukleme_hazirligi.h"
#include "test_kaydi.h"

#include <QTest>

using namespace excel_okuma;

namespace {

OgrenciSatiri ogr(const QString &numara, const QString &ad, const QString &soyad, const QString &sinif = {},
                  bool kurumDisi = false)
{
    OgrenciSatiri r;
    r.numara = numara;
    r.ad = ad;
    r.soyad = soyad;
    r.sinif = sinif;
    r.kurumDisi = kurumDisi;
    return r;
}

// Makes rows whose names differ and hold no digits, so that the names raise no finding of their
// own. The letter comes from the count of rows so far: "Ada Soyada", "Adb Soyadb" and so on, which
// gives letters for 26 rows.
QList<OgrenciSatiri> numaralar(std::initializer_list<const char *> liste)
{
    QList<OgrenciSatiri> sonuc;
    for (const char *n : liste) {
        const QChar harf(char16_t(u'a' + sonuc.size()));
        sonuc.append(ogr(QString::fromLatin1(n), QStringLiteral("Ad") + harf, QStringLiteral("Soyad") + harf));
    }
    return sonuc;
}

// Runs the check with plain defaults: the general list, the main unit (an empty birim), no other
// units, not outside school, no file to search. Tests that need the units, the file or the
// outside-school flag call yuklemeDenetimi() themselves.
YuklemeDenetimi denetle(const QList<OgrenciSatiri> &satirlar, const QList<KayitliOgrenci> &kayitlilar = {},
                        const QString &liste = QStringLiteral("kilik_kiyafet"), const QString &birim = {})
{
    return yuklemeDenetimi(satirlar, birim, {}, liste, false, nullptr, kayitlilar);
}

} // namespace

class TstYukleme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sinifBirimsiz_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("parantezli") << "10-B (Açık Lise)" << "10-B";
        QTest::newRow("sonda") << "9-a açık lise" << "9-A";
        QTest::newRow("eğik çizgiyle") << "11/C/Açık Lise" << "11-C";
        // The unit's name is removed only as whole words: here "AÇIK LİSE" runs on into "LİSELİ",
        // so the text stays as it is.
        QTest::newRow("kelime içinde kalır") << "10-B AÇIK LİSELİ" << "10-B AÇIK LİSELİ";
        QTest::newRow("birimsiz") << "12-A" << "12-A";
    }
    void sinifBirimsiz()
    {
        QFETCH(QString, sinif);
        QFETCH(QString, beklenen);
        QCOMPARE(excel_okuma::sinifBirimsiz(sinif, {QString(), QStringLiteral("Açık Lise")}), beklenen);
    }

    void kademe_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("kademe"); // empty: none
        QTest::addColumn<bool>("subesiz");
        QTest::newRow("9-A") << "9-A" << "9" << false;
        QTest::newRow("HAZIRLIK-B") << "HAZIRLIK-B" << "HAZIRLIK" << false;
        // A grade followed by a word still gives the grade, but does not count as a class without
        // a section; among these rows just the bare "9" and "HAZIRLIK" do.
        QTest::newRow("9. Sınıf") << "9. Sınıf" << "9" << false;
        QTest::newRow("9") << "9" << "9" << true;
        QTest::newRow("HAZIRLIK") << "HAZIRLIK" << "HAZIRLIK" << true;
        QTest::newRow("100") << "100" << "" << false;
        QTest::newRow("ad") << "Adı" << "" << false;
    }
    void kademe()
    {
        QFETCH(QString, sinif);
        QFETCH(QString, kademe);
        QFETCH(bool, subesiz);
        QCOMPARE(sinifKademesi(sinif).value_or(QString()), kademe);
        QCOMPARE(subesizSinif(sinif), subesiz);
    }

    void uzunNumara()
    {
        QCOMPARE(denetle(numaralar({"12345678"})).hatalar.size(), 0);
        // Eight digits passed above; four of these five numbers have nine or more. The message
        // counts all four but quotes the first three, with an ellipsis for the rest.
        const auto d = denetle(numaralar({"123456789", "1", "12345678901", "22222222222", "33333333333"}));
        QCOMPARE(d.hatalar, QStringList{QStringLiteral(
            "4 öğrencinin numarası 9 haneden uzun (123456789, 12345678901, 22222222222…). Bu T.C. kimlik ya da "
            "telefon numarası olabilir; okul numarası sütununu kontrol edin. T.C. kimlik numarası sisteme "
            "yüklenmez.")});
    }

    void siraNumarasi_data()
    {
        QTest::addColumn<QStringList>("numaralar");
        QTest::addColumn<bool>("uyari");
        QTest::newRow("dört satır az") << QStringList{"1", "2", "3", "4"} << false;
        // Eight of ten numbers counting up from 1 are enough for the warning; the seven of ten in
        // the next row are not. Four rows are too few to judge, and in the last row "A10" prevents
        // the warning although 1 to 9 come before it.
        QTest::newRow("onda sekiz") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "90", "91"} << true;
        QTest::newRow("onda yedi") << QStringList{"1", "2", "3", "4", "5", "6", "7", "80", "90", "91"} << false;
        QTest::newRow("sayı olmayan") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "A10"} << false;
    }
    void siraNumarasi()
    {
        QFETCH(QStringList, numaralar);
        QFETCH(bool, uyari);
        QList<OgrenciSatiri> satirlar;
        for (const QString &n : numaralar)
            satirlar.append(ogr(n, QStringLiteral("Ad") + n, QStringLiteral("Soyad")));
        const auto d = denetle(satirlar);
        // The names built above contain digits, which brings a warning of its own, so the test
        // looks for this one text instead of comparing the whole list.
        QCOMPARE(d.uyarilar.contains(QStringLiteral("Numaralar 1, 2, 3… diye sırayla gidiyor. Okul numarası değil "
                                                     "\"Sıra No\" sütunu okunmuş olabilir.")),
                 uyari);
    }

    void ayniNumara()
    {
        // One name in any spelling is a repeat; two names are two students.
        const auto tekrar = denetle({ogr("5", "Işıl", "Çelik"), ogr("5", " ışıl ", "ÇELİK "), ogr("6", "Ali", "Ak")});
        // Case is folded by Turkish rules and outer spaces are ignored, so both spellings are one
        // student. The count is of repeated students, not of their rows.
        QCOMPARE(tekrar.uyarilar, QStringList{QStringLiteral(
            "1 öğrenci dosyada birden çok kez yazılmış (No 5). Tek kayıt olarak yüklenir.")});

        // The first and third rows share number 5 under different names, so both are listed with
        // their place in the file. The registered record marks which of them holds the number at
        // the school, here Veli Ak.
        const auto farkli = denetle({ogr("5", "Ali", "Ak", "9-A"), ogr("6", "Can", "Su"), ogr("5", "Veli", "Ak")},
                                    {{QStringLiteral("Veli Ak"), {}, QStringLiteral("5"), QStringLiteral("9-A")}});
        QCOMPARE(farkli.uyarilar.first(),
                 QStringLiteral("1 numara dosyada FARKLI öğrencilere yazılmış. Böyle yüklenirse son satırdaki öğrenci "
                                "kaydedilir, diğeri yüklenmez. Excel'de yanlış olan numarayı düzeltip yeniden yükleyin."
                                "\n• No 5, dosyadaki 1. öğrenci: ALİ AK, 9-A"
                                "\n• No 5, dosyadaki 3. öğrenci: VELİ AK ← okulda bu numarayla kayıtlı olan"));
    }

    void kisaListeVeMaddeler()
    {
        const auto dort = denetle({ogr("1", "A1", "X"), ogr("2", "B2", "X"), ogr("3", "C3", "X"), ogr("4", "D4", "X")});
        QCOMPARE(dort.uyarilar, QStringList{QStringLiteral(
            "4 öğrencinin adında rakam var (A1 X, B2 X, C3 X…). Ad sütunu doğru mu?")});
        // A digit in the surname counts too, and an empty surname leaves no space behind: "A1",
        // not "A1 ". Three names are written out in full, while the four above were cut to three
        // and an ellipsis.
        const auto uc = denetle({ogr("1", "A1", ""), ogr("2", "B", "2"), ogr("3", "C3", "X")});
        QCOMPARE(uc.uyarilar, QStringList{QStringLiteral("3 öğrencinin adında rakam var (A1, B 2, C3 X). Ad sütunu doğru mu?")});

        // Seven unregistered students on a list other than the general one:
        // six lines and one that counts the rest.
        QList<OgrenciSatiri> yedi;
        for (int i = 1; i <= 7; ++i)
            yedi.append(ogr(QString::number(100 + i), QStringLiteral("Ad"), QString(QChar(u'A' + i))));
        // The one registered student has another number and name, so all seven count as new.
        // Numbers 101 to 107 go with surnames B to H, which makes 106 AD G the sixth and last one
        // written out.
        const auto d = denetle(yedi, {{QStringLiteral("Başka Biri"), {}, QStringLiteral("1"), {}}},
                               QStringLiteral("yemekhane"));
        const QString uyari = d.uyarilar.last();
        QVERIFY(uyari.startsWith(QStringLiteral("7 öğrenci okulda (Ana birim (örgün)) kayıtlı değil; yüklerseniz yeni "
                                                "öğrenci olarak eklenir. Mezun olan ya da okuldan ayrılan öğrenciler "
                                                "olabilir.\n• No 101: AD B\n")));
        QCOMPARE(uyari.count(QStringLiteral("\n• ")), 7);
        QVERIFY(uyari.endsWith(QStringLiteral("\n• No 106: AD G\n• … ve 1 öğrenci daha")));
    }

    void kurumDisiGruplari()
    {
        const QList<OgrenciSatiri> satirlar{ogr("1", "Ali", "Ak", "9-A"), ogr("2", "Can", "Su", "10-B", true),
                                            ogr("123456789", "Ece", "Su", "", true)};
        ExcelListesi dosya;

        // No existing unit is given, so the outside-school group is named "Kurum Dışı" and
        // yeniBirim reports that name as new. The nine-digit number is in this group, hence the
        // prefix on its error.
        const auto yeni = yuklemeyiHazirla(satirlar, {}, {}, QStringLiteral("pansiyon"), dosya, {});
        QCOMPARE(yeni.gruplar.size(), 2);
        QCOMPARE(yeni.gruplar[1].birim, QStringLiteral("Kurum Dışı"));
        QVERIFY(yeni.gruplar[1].kurumDisi);
        QCOMPARE(yeni.yeniBirim, std::optional<QString>(QStringLiteral("Kurum Dışı")));
        QCOMPARE(yeni.denetim.hatalar.size(), 1);
        QVERIFY(yeni.denetim.hatalar[0].startsWith(QStringLiteral("Kurum dışı öğrenciler: 1 öğrencinin numarası")));

        // The existing unit is recognised despite its capitals and hyphen. The group takes over
        // its spelling unchanged, and yeniBirim stays empty.
        const QStringList birimler{QStringLiteral("Açık Lise"), QStringLiteral("KURUM-DIŞI")};
        const auto mevcut = yuklemeyiHazirla(satirlar, {}, birimler, QStringLiteral("pansiyon"), dosya, {});
        QCOMPARE(mevcut.gruplar[1].birim, QStringLiteral("KURUM-DIŞI"));
        QCOMPARE(mevcut.yeniBirim, std::nullopt);

        // A chosen outside-school unit takes every row and adds no prefix.
        const auto secilen = yuklemeyiHazirla(satirlar, QStringLiteral("kurum dışı"), birimler,
                                              QStringLiteral("pansiyon"), dosya, {});
        QCOMPARE(secilen.gruplar.size(), 1);
        QCOMPARE(secilen.gruplar[0].ogrenciler.size(), 3);
        QVERIFY(secilen.denetim.hatalar[0].startsWith(QStringLiteral("1 öğrencinin numarası")));
    }

    void sinifKayittanTamamlanir()
    {
        const QList<KayitliOgrenci> kayitlilar{
            {QStringLiteral("Ali Ak"), {}, QStringLiteral("1"), QStringLiteral("9/c")},
            {QStringLiteral("Can Su"), {}, QStringLiteral("2"), QStringLiteral("10-A")},
            {QStringLiteral("Ece Su"), QStringLiteral("Açık Lise"), QStringLiteral("3"), QStringLiteral("9-D")},
            {QStringLiteral("Deniz Ay"), {}, QStringLiteral("4"), QStringLiteral("11-B")},
        };
        // Four cases against the records above. No 1 is registered in the same grade, so "9" is
        // completed to "9-C". No 2 is registered in grade 10 and keeps its "9". No 3 is registered
        // in a unit other than the chosen one and keeps its "9" too. No 4 has no class in the file
        // and takes "11-B" whole. Two rows are filled in.
        const QList<OgrenciSatiri> satirlar{ogr("1", "ali", "AK", "9"), ogr("2", "Can", "Su", "9"),
                                            ogr("3", "Ece", "Su", "9"), ogr("4", "Deniz", "Ay")};
        const auto [dolu, sayi] = sinifiKayittanTamamla(satirlar, {}, kayitlilar);
        QCOMPARE(sayi, 2);
        QCOMPARE(dolu[0].sinif, QStringLiteral("9-C"));
        QCOMPARE(dolu[1].sinif, QStringLiteral("9"));
        QCOMPARE(dolu[2].sinif, QStringLiteral("9"));
        QCOMPARE(dolu[3].sinif, QStringLiteral("11-B"));

        ExcelListesi dosya;
        // The classes are completed before the check, so No 1 and No 4 no longer differ from their
        // records. No 2 still does, and on the general list that is a warning, not an error.
        const auto h = yuklemeyiHazirla(satirlar, {}, {}, QStringLiteral("kilik_kiyafet"), dosya, kayitlilar);
        QCOMPARE(h.gruplar[0].tamamlanan, 2);
        QVERIFY(h.denetim.hatalar.isEmpty());
        QVERIFY(h.denetim.uyarilar.contains(QStringLiteral(
            "Okulda kayıtlı 1 öğrencinin sınıfı bu dosyadakinden farklı; yüklerseniz dosyadakiyle güncellenir. Yeni "
            "öğretim yılının listesi değilse yüklemeyin.\n• No 2 CAN SU: kayıtlı 10-A, dosyada 9. sınıf")));

        // The same difference blocks every other list.
        const auto yemek = yuklemeyiHazirla(satirlar, {}, {}, QStringLiteral("yemekhane"), dosya, kayitlilar);
        QCOMPARE(yemek.denetim.hatalar.size(), 1);
        QVERIFY(yemek.denetim.hatalar[0].startsWith(
            QStringLiteral("Okulda kayıtlı 1 öğrencinin sınıfı bu dosyadakinden farklı. Dosya eski olabilir")));
    }

    void adVeSinifFarklari()
    {
        const QList<KayitliOgrenci> kayitlilar{
            {QStringLiteral("Ali Ak"), {}, QStringLiteral("1"), QStringLiteral("9-A")},
            {QStringLiteral("Can Su"), {}, QStringLiteral("2"), QStringLiteral("9-A")},
        };
        // No 1 stands in two rows with different classes, yet its difference is counted once and
        // shown with the first row's 9-B. Name differences are listed before class differences.
        const auto d = denetle({ogr("1", "Ali", "Ak", "9-B"), ogr("2", "Cem", "Su", "9-A"), ogr("1", "Ali", "Ak", "9-C")},
                               kayitlilar, QStringLiteral("tasimali"));
        QCOMPARE(d.hatalar.size(), 1);
        QVERIFY(d.hatalar[0].startsWith(QStringLiteral("Okulda kayıtlı 1 öğrencinin sınıfı ve 1 öğrencinin adı bu")));
        QVERIFY(d.hatalar[0].endsWith(QStringLiteral("\n• No 2: kayıtlı CAN SU, dosyada CEM SU"
                                                     "\n• No 1 ALİ AK: kayıtlı 9-A, dosyada 9-B")));
    }

    // Names that look the same and are written otherwise: an "İ" as "I"
    // and a combining dot above, an "i" with one, an "Ş" as "S" and a
    // cedilla. Compared in one normal form they are the registered names,
    // and a list other than the general one is not refused over them. A
    // pair that still differs where the eye cannot see it (a zero-width
    // space, a Cyrillic letter) is listed with the odd character written as
    // its code.
    void ayniGorunenAdlar_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("dosyada");
        QTest::newRow("İ, ayrı nokta") << QStringLiteral("I\u0307pek") << QString();
        QTest::newRow("i, ayrı nokta") << QStringLiteral("i\u0307pek") << QString();
        QTest::newRow("Ş, ayrı çengel") << QStringLiteral("\u0130pek Bas\u0327") << QString();
        QTest::newRow("sıfır genişlikli boşluk") << QStringLiteral("\u0130p\u200Bek")
                                                 << QStringLiteral("İP[U+200B]EK BAŞ");
        // The file has the small letter U+0435, but names are shown in capitals, so the code
        // written out is that of the capital, U+0415.
        QTest::newRow("Kiril harfi") << QStringLiteral("\u0130p\u0435k") << QStringLiteral("İP[U+0415]K BAŞ");
    }
    void ayniGorunenAdlar()
    {
        QFETCH(QString, ad);
        QFETCH(QString, dosyada);
        const QList<KayitliOgrenci> kayitlilar{{QStringLiteral("İpek Baş"), {}, QStringLiteral("7"), QStringLiteral("9-A")}};
        // A row whose ad holds a space brings its own surname, as the cedilla case needs; the
        // others get the registered "Baş".
        const QString soyad = ad.contains(QLatin1Char(' ')) ? ad.section(QLatin1Char(' '), 1) : QStringLiteral("Baş");
        const auto d = denetle({ogr("7", ad.section(QLatin1Char(' '), 0, 0), soyad, "9-A")}, kayitlilar,
                               QStringLiteral("yemekhane"));
        if (dosyada.isEmpty()) {
            QCOMPARE(d.hatalar, QStringList());
            return;
        }
        QCOMPARE(d.hatalar.size(), 1);
        QVERIFY2(d.hatalar[0].endsWith(QStringLiteral("\n• No 7: kayıtlı İPEK BAŞ, dosyada ") + dosyada),
                 qPrintable(d.hatalar[0]));
    }

    void baskaBirimdeKayitli()
    {
        // The upload goes to "Açık Lise". No 1 is registered in the main unit alone and is
        // reported. No 2 is already in the chosen unit. No 3 matches a main unit record as well,
        // but its number is also in use in the chosen unit, so it is not counted.
        const QList<KayitliOgrenci> kayitlilar{
            {QStringLiteral("Ali Ak"), {}, QStringLiteral("1"), {}},
            {QStringLiteral("Can Su"), QStringLiteral("Açık Lise"), QStringLiteral("2"), {}},
            {QStringLiteral("Ece Su"), {}, QStringLiteral("3"), {}},
            {QStringLiteral("Başka"), QStringLiteral("Açık Lise"), QStringLiteral("3"), {}},
        };
        const auto d = yuklemeDenetimi({ogr("1", "Ali", "Ak"), ogr("2", "Can", "Su"), ogr("3", "Ece", "Su")},
                                       QStringLiteral("Açık Lise"), {}, QStringLiteral("kilik_kiyafet"), false,
                                       nullptr, kayitlilar);
        QVERIFY(d.uyarilar.contains(QStringLiteral(
            "Dosyadaki 1 öğrenci aynı numara ve ad soyadla örgünde (ana birim) zaten kayıtlı (No 1). Bu liste örgün "
            "öğrencilerinin olabilir; doğru birimi seçtiğinizden emin olun.")));
    }

    void dosyadaBaskaBirim()
    {
        ExcelListesi dosya;
        // "Lis" occurs inside "LİSE" and "LİSTESİ" but not as a word of its own, so it must not be
        // reported. "Kurum Dışı" is written in full and is still left out of the warning. Case
        // does not matter: "AÇIK LİSE" matches "Açık Lise".
        dosya.hamSatirlar = {{QStringLiteral("AÇIK LİSE 9. SINIF LİSTESİ")}, {QStringLiteral("Kurum Dışı")}};
        const QStringList birimler{QStringLiteral("Açık Lise"), QStringLiteral("Kurum Dışı"), QStringLiteral("Lis")};
        const auto d = yuklemeDenetimi({ogr("1", "Ali", "Ak", "9-A")}, {}, birimler, QStringLiteral("kilik_kiyafet"),
                                       false, &dosya, {});
        QCOMPARE(d.uyarilar, QStringList{QStringLiteral(
            "Dosyada \"Açık Lise\" yazıyor ama Ana birim (örgün) seçildi. Bu liste Açık Lise öğrencilerinin olabilir.")});
    }

    void subesizKalanlar()
    {
        // Just the bare grade is reported, since "9-A" has its section. No registered students are
        // passed, so there is no record to complete it from.
        const auto d = denetle({ogr("1", "Ali", "Ak", "9"), ogr("2", "Can", "Su", "9-A")});
        QCOMPARE(d.uyarilar.size(), 1);
        QVERIFY(d.uyarilar[0].startsWith(QStringLiteral(
            "1 öğrencinin dosyada yalnızca sınıf düzeyi yazıyor, şubesi yok (ör. \"9\"). Bu öğrenciler okulda (Ana "
            "birim (örgün)) kayıtlı olmadığı için")));
        QVERIFY(d.uyarilar[0].endsWith(QStringLiteral("\n• No 1: ALİ AK, 9")));
        // The same bare grade in an outside-school upload, the fifth argument being true, brings
        // no warning.
        const auto dis = yuklemeDenetimi({ogr("1", "Ali", "Ak", "9")}, QStringLiteral("Kurum Dışı"), {},
                                         QStringLiteral("pansiyon"), true, nullptr, {});
        QVERIFY(dis.uyarilar.isEmpty());
    }
};

KAVROLA_TEST_GUISIZ(TstYukleme)
#include "tst_yukleme.moc"
