/*
 * Covers the steps around sending a student list: filtering boarders, reading the registered
 * students from the server's JSON, building the request body, adding up the replies for the
 * closing summary, and matching columns by hand. The functions of excel_yukleme take values and
 * return values, so their tests need no order. Toplamlar and SutunEslestirme keep state between
 * calls, and there each check builds on the steps before it.
 */
#include "cekirdek/tablolar/yukleme_akisi.h"
#include "test_kaydi.h"

#include <QTest>

using excel_yukleme::SutunEslestirme;

namespace {

OgrenciSatiri satir(const QString &numara, const QString &sinif = {}, const QString &pansiyon = {})
{
    OgrenciSatiri s;
    s.numara = numara;
    s.ad = QStringLiteral("Ad");
    s.sinif = sinif;
    s.pansiyon = pansiyon;
    return s;
}

} // namespace

class TstYuklemeAkisi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pansiyonFiltresi_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("kalir");
        QTest::newRow("Yatılı") << "Yatılı" << true;
        QTest::newRow("Parasız Yatılı") << "PARASIZ YATILI" << true;
        // Containing "Yatılı" is not enough: the negation after it has to win, or day students
        // would pass as boarders.
        QTest::newRow("Gündüzlü yatılı değil") << "Yatılı Değil (Gündüzlü)" << false;
        QTest::newRow("Evet") << " evet " << true;
        QTest::newRow("Pansiyonlu") << "Pansiyonlu" << true;
        QTest::newRow("boş") << "" << false;
        QTest::newRow("Hayır") << "Hayır" << false;
    }
    void pansiyonFiltresi()
    {
        QFETCH(QString, durum);
        QFETCH(bool, kalir);
        QCOMPARE(excel_yukleme::pansiyonFiltresi({satir("1", {}, durum)}).size(), kalir ? 1 : 0);
    }

    void kayitlilar()
    {
        // Of the four entries two remain: the one with a graduation date is dropped, a null date
        // counts as not graduated, and the plain string is skipped because it is no object.
        const auto k = excel_yukleme::kayitlilar(Json::parse(R"({"ogrenciler": [
            {"id": "a", "numara": "1", "ad": "Ali", "soyad": "Kaya", "birim": "Açık", "sinif": "9-A"},
            {"id": "b", "numara": "2", "ad": "Veli", "mezun_tarihi": "2024-06-20"},
            {"id": "c", "numara": "3", "ad": "Can", "mezun_tarihi": null},
            "bozuk"]})"));
        QCOMPARE(k.size(), 2);
        QCOMPARE(k[0].adSoyad, QStringLiteral("Ali Kaya"));
        QCOMPARE(k[0].birim, QStringLiteral("Açık"));
        // Name and surname are joined with a space even when the surname is missing, so the space
        // stays at the end.
        QCOMPARE(k[1].adSoyad, QStringLiteral("Can "));
        QCOMPARE(k[1].sinif, QString());
        QVERIFY(excel_yukleme::kayitlilar(Json::parse(R"({"hata": 1})")).isEmpty());
    }

    void gonderimGovdesi()
    {
        OgrenciSatiri s = satir("12", "9-A");
        s.kurum = QStringLiteral("Fen Lisesi");
        s.cinsiyet = QStringLiteral("K");
        YuklemeGrubu g{QStringLiteral("Kurum Dışı"), true, {s}, 0};
        // The whole text is compared, so the order of the keys counts too, and empty fields are
        // sent as empty strings rather than left out.
        QCOMPARE(excel_yukleme::gonderimGovdesi(QStringLiteral("pansiyon"), g).dump(),
                 std::string(R"({"liste":"pansiyon","birim":"Kurum Dışı","ogrenciler":[{"numara":"12","ad":"Ad",)"
                             R"("soyad":"","sinif":"9-A","dal":"","koy":"","oda":"","kurum":"Fen Lisesi","cinsiyet":"K"}]})"));
        // The student still has a kurum; it is sent empty because the group is no longer an
        // outside-school one.
        g.kurumDisi = false;
        QVERIFY(excel_yukleme::gonderimGovdesi(QStringLiteral("pansiyon"), g)["ogrenciler"][0]["kurum"] == "");
    }

    void metinler()
    {
        QCOMPARE(excel_yukleme::sinifSatiri({satir("1", "9-A"), satir("2", "9-A")}), QString());
        // The empty class is not counted, and the range runs from the first to the last class in
        // file order: 9-C ends it although 10-B is the higher grade.
        QCOMPARE(excel_yukleme::sinifSatiri({satir("1", "9-A"), satir("2", ""), satir("3", "10-B"), satir("4", "9-C")}),
                 QStringLiteral("3 sınıf: 9-A … 9-C"));
        excel_yukleme::Toplamlar t;
        t.ekle(Json::parse(R"({"eklenen": 3, "guncellenen": 1, "hatali": 0})"));
        // Nothing from this reply is added: "2" is a string, 2.0 is not an integer and guncellenen
        // is absent. The totals stay at 3, 1 and 0, and the zero count gets no line in the
        // summary.
        t.ekle(Json::parse(R"({"eklenen": "2", "hatali": 2.0})"));
        QCOMPARE(excel_yukleme::ozetMetni(QStringLiteral("pansiyon"), QStringLiteral("Açık Lise"), t, 0, {}),
                 QStringLiteral("Pansiyon listesi (Açık Lise)\n\nYeni eklenen: 3\nBilgisi güncellenen: 1"));
        t.hatali = 1;
        QCOMPARE(excel_yukleme::ozetMetni(QStringLiteral("kilik_kiyafet"), QString(), t, 2, QStringLiteral("Kurum Dışı")),
                 QStringLiteral("Genel öğrenci listesi\n\nYeni eklenen: 3\nBilgisi güncellenen: 1\nKabul edilmeyen satır: 1"
                                "\n\n2 kurum dışı öğrenci \"Kurum Dışı\" birimine yüklendi."));
    }

    void eslestirmeBosDosya()
    {
        QVERIFY(!SutunEslestirme::yap({{" ", ""}, {}}, QStringLiteral("kilik_kiyafet")));
    }

    void eslestirmeSutunlari()
    {
        // The empty row is skipped, so sample row 1 is {"1", "Ali"}. Five filled rows are cut to
        // four samples and twenty columns to twelve. Asking past the end of a short row gives an
        // empty text.
        HamSatirlar satirlar{{}, QStringList(20, QStringLiteral("x")), {"1", "Ali"}, {"2", "Veli", "9"}, {"3"}, {"4"}};
        auto e = SutunEslestirme::yap(satirlar, QStringLiteral("kilik_kiyafet"));
        QVERIFY(e);
        QCOMPARE(e->sutunSayisi(), 12);
        QCOMPARE(e->ornekler().size(), 4);
        QCOMPARE(e->ornek(1, 1), QStringLiteral("Ali"));
        QCOMPARE(e->ornek(1, 5), QString());
        QStringList anahtarlar;
        for (const SutunEslestirme::Secenek &s : e->secenekler())
            anahtarlar.append(s.anahtar);
        QCOMPARE(anahtarlar, (QStringList{"", "no", "ad", "soyad", "adSoyad", "sinif", "sube", "cinsiyet"}));
        QCOMPARE(SutunEslestirme::yap(satirlar, QStringLiteral("tasimali"))->secenekler().size(), 9);
    }

    void eslestirmeSorunlari()
    {
        auto e = *SutunEslestirme::yap({QStringList(6, QStringLiteral("x"))}, QStringLiteral("kilik_kiyafet"));
        QCOMPARE(e.sorun(), QStringLiteral("Okul No ve Adı (ya da Adı Soyadı) sütunlarını seçin."));
        e.sec(0, QStringLiteral("no"));
        e.sec(1, QStringLiteral("adSoyad"));
        QCOMPARE(e.sorun(), std::nullopt);
        e.sec(2, QStringLiteral("ad"));
        QCOMPARE(e.sorun(), QStringLiteral("\"Adı Soyadı (tek sütun)\" ile ayrı Adı / Soyadı birlikte seçilemez."));
        // An empty key clears a column's choice. That ends the clash between the joined and
        // separate names, and the next three choices create two duplicates, number in 0 and 3 and
        // class in 4 and 5, which one message names together.
        e.sec(1, QString());
        e.sec(3, QStringLiteral("no"));
        e.sec(4, QStringLiteral("sinif"));
        e.sec(5, QStringLiteral("sinif"));
        QCOMPARE(e.sorun(), QStringLiteral("Okul No, Sınıfı birden çok sütuna seçildi."));
        e.sec(3, QString());
        e.sec(5, QStringLiteral("cinsiyet"));
        QCOMPARE(e.sorun(), std::nullopt);
        const ExcelSutunlari s = e.sonuc();
        QCOMPARE(s.numara, 0);
        QCOMPARE(s.ad, 2);
        QCOMPARE(s.sinif, 4);
        QCOMPARE(s.cinsiyet, 5);
        QVERIFY(!s.adSoyad && !s.soyad && !s.sube && !s.dal && !s.pansiyon && !s.okul && !s.icDis);
        QVERIFY(s.doluSutunlar.isEmpty());
    }
};

KAVROLA_TEST_GUISIZ(TstYuklemeAkisi)
#include "tst_yukleme_akisi.moc"
