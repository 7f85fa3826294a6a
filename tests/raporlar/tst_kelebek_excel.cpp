/*
 * Builds exam sessions from JSON text, turns them into a workbook with kelebekExcel and reads the
 * bytes back through xlsxOku. The checks then compare sheet name, cell texts, cell types and print
 * settings. One case covers the plain seven-column list, the other the layout with the unit and
 * lesson columns added.
 */
#include "raporlar/kelebek_excel.h"
#include "test_kaydi.h"
#include "yardimci_xlsx.h"

#include <QTest>

namespace {

KelebekSinav sinav(const std::string &salonlar, const std::string &subeler)
{
    return KelebekSinav::json(Json::parse(R"({"oturum": {"id": "o", "ad": "istanbul fizik ıı", "tarih": "2025-01-14",
        "baslangic": "10:40", "bitis": "11:20"}, "subeler": )" + subeler + R"(, "salonlar": )" + salonlar + "}"));
}

// Reads the first `sutun` cells of row `no` as text. Columns are single letters counted from A, so
// at most 26 work. A cell the sheet lacks comes back as an empty string, which lets a test ask for
// one column too many.
QStringList satir(const XlsxOkuma &o, int no, int sutun)
{
    QStringList l;
    for (int c = 0; c < sutun; ++c)
        l.append(o.hucreler.value(QString(QChar(char16_t('A' + c))) + QString::number(no)).deger);
    return l;
}

} // namespace

class TstKelebekExcel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void yalinListe()
    {
        // Seat 7 is written before seat 2, yet row 6 must hold seat 2: rows follow the seat, not
        // the input. The room without seats gets no row, so the Lab student lands in row 8.
        const KelebekSinav s = sinav(R"([
            {"id": "s1", "ad": "Salon 1", "gozetmenler": [{"id": "t", "ad_soyad": "Ali Kaya"}, {"id": "u", "ad_soyad": "Can Ak"}],
             "yerler": [{"koltuk": 7, "ogrenci_id": "b", "numara": "0456", "ad": "Ece", "soyad": "Su", "sinif": "9-B"},
                        {"koltuk": 2, "ogrenci_id": "a", "numara": 456, "ad": "=1+1", "soyad": "Ak", "sinif": "9-A"}]},
            {"id": "s2", "ad": "Boş"},
            {"id": "s3", "ad": "Lab", "yerler": [{"koltuk": 1, "ogrenci_id": "c", "numara": "12", "ad": "Can", "soyad": "Er", "sinif": "10-A"}]}])",
                                     R"([{"sinif": "9-A"}])");
        const XlsxOkuma o = xlsxOku(excel_raporlari::kelebekExcel(QStringLiteral("Kırk İğne Lisesi"), s,
                                                                  QStringLiteral("14 Ocak 2025 Salı · 10:40 – 11:20")));
        QCOMPARE(o.sayfaAdi, QStringLiteral("Yerleşim"));
        QCOMPARE(o.hucreler.value("A1").deger, QStringLiteral("Kırk İğne Lisesi"));
        QCOMPARE(o.hucreler.value("A2").deger, QStringLiteral("ISTANBUL FIZIK II"));
        QCOMPARE(o.hucreler.value("A3").deger, QStringLiteral("14 Ocak 2025 Salı · 10:40 – 11:20"));
        // The eighth cell is asked for to show that nothing follows Gözetmen when no unit or
        // lesson is given.
        QCOMPARE(satir(o, 5, 8), (QStringList{"Salon", "Sıra No", "Okul No", "Adı", "Soyadı", "Sınıfı", "Gözetmen", ""}));
        QCOMPARE(satir(o, 6, 7), (QStringList{"Salon 1", "2", "456", "=1+1", "Ak", "9-A", "Ali Kaya, Can Ak"}));
        QCOMPARE(satir(o, 7, 7), (QStringList{"Salon 1", "7", "0456", "Ece", "Su", "9-B", "Ali Kaya, Can Ak"}));
        QCOMPARE(satir(o, 8, 7), (QStringList{"Lab", "1", "12", "Can", "Er", "10-A", ""}));
        QVERIFY(o.hucreler.value("B6").sayi);
        QVERIFY(o.hucreler.value("C6").sayi);
        // "0456" has to stay text, since a numeric cell would drop its leading zero.
        QVERIFY(!o.hucreler.value("C7").sayi);
        QVERIFY(!o.hucreler.value("D6").sayi);
        // The first name "=1+1" must be stored as a string and never become a formula.
        QVERIFY(!o.dosyalar.value("xl/worksheets/sheet1.xml").contains("<f>"));
        QVERIFY(o.hucreler.value("A9").deger.isEmpty());
        QCOMPARE(o.tanimliAdlar.value("_xlnm.Print_Titles"), QStringLiteral("'Yerleşim'!$5:$5"));
        QCOMPARE(o.izgara, QString());
        QVERIFY(o.altBilgi.isEmpty());
    }

    void birimVeDersSutunlari()
    {
        const KelebekSinav s = sinav(R"([{"id": "s1", "ad": "A", "yerler": [
            {"koltuk": 1, "ogrenci_id": "a", "numara": "1", "ad": "Ali", "soyad": "Ak", "sinif": "9-A", "birim": "Meslek", "ders": "Fizik"},
            {"koltuk": 2, "ogrenci_id": "b", "numara": "2", "ad": "Can", "soyad": "Er", "sinif": "9-A", "ders": "Fizik"}]}])",
                                     R"([{"sinif": "9-A", "ders": "Fizik"}])");
        const XlsxOkuma o = xlsxOku(excel_raporlari::kelebekExcel(QStringLiteral("Okul"), s, QStringLiteral("Zaman")));
        // Birim and Ders go in before Gözetmen, which moves from column G to I. A student without
        // a unit leaves that cell blank.
        QCOMPARE(satir(o, 5, 9),
                 (QStringList{"Salon", "Sıra No", "Okul No", "Adı", "Soyadı", "Sınıfı", "Birim", "Ders", "Gözetmen"}));
        QCOMPARE(satir(o, 6, 9), (QStringList{"A", "1", "1", "Ali", "Ak", "9-A", "Meslek", "Fizik", ""}));
        QCOMPARE(satir(o, 7, 9), (QStringList{"A", "2", "2", "Can", "Er", "9-A", "", "Fizik", ""}));
    }
};

KAVROLA_TEST_GUISIZ(TstKelebekExcel)
#include "tst_kelebek_excel.moc"
