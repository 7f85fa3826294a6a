/*
 * Builds the daily, monthly and general MESEM workbooks from one altered copy of the shared sample
 * and reads them back cell by cell. The workbook tests pass an exporter's bytes to xlsxOku and
 * look rows up by their text, such as the S.No header or a school number, before they compare
 * fixed columns of that row. The expected counts and sums follow from the decisions in
 * excelOrnegi(), so a change to the sample or its additions moves numbers in several tests. Each
 * call of excelRaporu() parses the sample again, so the tests share no report they could alter.
 */
#include "tests/ortak/mesem_ornegi.h"
#include "raporlar/mesem_excel.h"
#include "test_kaydi.h"
#include "yardimci_xlsx.h"

#include <QTest>

namespace {

// The shared March report with a name that looks like a formula, a
// morning and a full day of 10-A's third student, and two 9-A numbers that
// stay text (a leading zero, 16 digits).
Json excelOrnegi()
{
    Json r = Json::parse(mesemOrnegi);
    // Index 1 is school number 102. Joined with the surname the cell reads "=BORA AK", which would
    // act as a formula if it were not written as text.
    r["ogrenciler"][1]["ad"] = "=BORA";
    // The fifth student's own number is replaced, so the tests find this row under 0123. Stored as
    // a number it would lose the zero.
    r["ogrenciler"][4]["numara"] = "0123";
    // Spreadsheets keep about 15 significant digits, so 16 digits stored as a number could come
    // back changed. This student has no decisions and raises the head count to six.
    r["ogrenciler"].push_back({{"id", "f"}, {"numara", "1234567890123456"}, {"ad", "FİLİZ"}, {"soyad", "OK"},
                               {"birim", "MESEM"}, {"sinif", "9-A"}});
    // The sample already gives this student a half day in the same week, 18–24 March; with the
    // full day that makes 1.5 days.
    r["kararlar"].push_back({{"ogrenci_id", "c"}, {"tarih", "2024-03-19"}, {"karar", "tam"}});
    return r;
}

MesemRaporu excelRaporu()
{
    return MesemRaporu::json(excelOrnegi());
}

const Tablo::Imza mesemImzasi{QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Okul Müdürü"),
                              QStringLiteral("Hasan Çelik")};

// The row of a student's school number in column B.
int ogrenciSatiri(const XlsxOkuma &o, const QString &numara)
{
    return o.satirBul(QStringLiteral("B"), numara);
}

} // namespace

class TstMesemExcel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs gunDegeri() once for each row added here, pairing the two slots by the _data
    // suffix.
    void gunDegeri_data()
    {
        QTest::addColumn<double>("gun");
        QTest::addColumn<bool>("bos");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("sayi");
        // The flag decides about zero: with it 0 becomes an empty text, without it a numeric 0.
        // Amounts above zero stay numbers although the flag is set.
        QTest::newRow("0 boş") << 0.0 << true << "" << false;
        QTest::newRow("0") << 0.0 << false << "0" << true;
        QTest::newRow("yarım") << 0.5 << true << "0.5" << true;
        QTest::newRow("tam") << 3.0 << true << "3" << true;
    }
    void gunDegeri()
    {
        QFETCH(double, gun);
        QFETCH(bool, bos);
        QFETCH(QString, metin);
        QFETCH(bool, sayi);
        const excel_raporlari::Deger d = excel_raporlari::mesemGun(gun, bos);
        QCOMPARE(d.metin(), metin);
        // The kind of value is checked apart from its text, since a 3 reads the same as number or
        // as text.
        QCOMPARE(d.sayiMi(), sayi);
    }

    void gunluk()
    {
        const XlsxOkuma o = xlsxOku(excel_raporlari::mesemGunlukExcel(
            QStringLiteral("Okul"), excelRaporu(), MesemSuzgec::hepsi(), QStringLiteral("2024-03-04"), mesemImzasi));
        QCOMPARE(o.sayfaAdi, QStringLiteral("MESEM günlük"));
        QCOMPARE(o.sayfaDuzeni.value("orientation"), QStringLiteral("portrait"));
        QCOMPARE(o.deger("A2"), QStringLiteral("MESEM GÜNLÜK DEVAMSIZLIK RAPORU"));
        QCOMPARE(o.deger("A3"), QStringLiteral("04.03.2024 Pazartesi  (Bütün sınıflar)"));
        // The header row is searched for and kept, because the print titles at the end must point
        // to the same row.
        const int b = o.satirBul(QStringLiteral("A"), QStringLiteral("S.No"));
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(b)), QStringLiteral("Yok yazıldığı dersler"));
        const int a = ogrenciSatiri(o, QStringLiteral("101"));
        QCOMPARE(o.deger(QStringLiteral("E%1").arg(a)), QStringLiteral("Tam gün yok (İzinli)"));
        // An absence is bold, attendance is not: 103 has no decision for this day and is the
        // counterpart below, with an empty lesson cell.
        QVERIFY(o.stil(QStringLiteral("E%1").arg(a)).kalin);
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(a)), QStringLiteral("1, 2, 5. ders"));
        const int c = ogrenciSatiri(o, QStringLiteral("103"));
        QCOMPARE(o.deger(QStringLiteral("E%1").arg(c)), QStringLiteral("Okula geldi"));
        QVERIFY(!o.stil(QStringLiteral("E%1").arg(c)).kalin);
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(c)), QString());
        const int bora = ogrenciSatiri(o, QStringLiteral("102"));
        QCOMPARE(o.deger(QStringLiteral("C%1").arg(bora)), QStringLiteral("=BORA AK"));
        // The matching text alone would not prove it, so the cell must also carry no formula.
        QVERIFY(!o.hucreler.value(QStringLiteral("C%1").arg(bora)).formul);
        // School numbers: a plain number, a leading zero and 16 digits.
        QVERIFY(o.hucreler.value(QStringLiteral("B%1").arg(a)).sayi);
        QVERIFY(!o.hucreler.value(QStringLiteral("B%1").arg(ogrenciSatiri(o, QStringLiteral("0123")))).sayi);
        QVERIFY(!o.hucreler.value(QStringLiteral("B%1").arg(ogrenciSatiri(o, QStringLiteral("1234567890123456")))).sayi);
        // Six students: 4 + 0 + 1 + 1 = 6. The excused count is no further group; it repeats the
        // whole-day absence of 101.
        QVERIFY(o.satirBul(QStringLiteral("A"),
                         QStringLiteral("Okula geldi: 4   ·   Sabah yarım gün yok: 0   ·   Öğleden sonra yarım gün yok: 1"
                                        "   ·   Tam gün yok: 1   ·   İzinli: 1")) > 0);
        QVERIFY(o.satirBul(QStringLiteral("A"),
                         QStringLiteral("Durumu idareci verir; kararı olmayan öğrenci o gün okula gelmiş sayılır.")) > 0);
        // arg() replaces both %1 with the header row. With row 5 the name would end in $5:$5, and
        // that row repeats on every printed page.
        QCOMPARE(o.tanimliAdlar.value("_xlnm.Print_Titles"), QStringLiteral("'MESEM günlük'!$%1:$%1").arg(b));
    }

    void gunlukTatilVeSuzgec()
    {
        const MesemRaporu r = excelRaporu();
        // The filter takes the class object out of the report and the result is dereferenced
        // directly, so the sample has to contain a 10-A.
        const auto onA = std::find_if(r.siniflar.cbegin(), r.siniflar.cend(),
                                      [](const MesemSinif &s) { return s.sinif == QLatin1String("10-A"); });
        const XlsxOkuma o = xlsxOku(excel_raporlari::mesemGunlukExcel(
            QStringLiteral("Okul"), r, MesemSuzgec::sinifIcin(*onA), QStringLiteral("2024-03-05"), mesemImzasi));
        // A holiday is named after the weekday but does not stop the report: the three students of
        // the class count as present, and the excused part of the summary is left out.
        QCOMPARE(o.deger("A3"), QStringLiteral("05.03.2024 Salı (Tatil: Özel Gün)  (10-A (MESEM))"));
        QVERIFY(o.satirBul(QStringLiteral("A"),
                         QStringLiteral("Okula geldi: 3   ·   Sabah yarım gün yok: 0   ·   Öğleden sonra yarım gün yok: 0"
                                        "   ·   Tam gün yok: 0")) > 0);
    }

    void aylik()
    {
        const XlsxOkuma o = xlsxOku(excel_raporlari::mesemAylikExcel(
            QStringLiteral("Okul"), excelRaporu(), MesemSuzgec::seviyeIcin(10), 2024, 3, mesemImzasi));
        QCOMPARE(o.sayfaAdi, QStringLiteral("MESEM aylık"));
        QCOMPARE(o.deger("A3"), QStringLiteral("MART 2024  (10. sınıflar)"));
        const int b = o.satirBul(QStringLiteral("A"), QStringLiteral("S.No"));
        // March 2024 starts on a Friday: 1–3, 4–10, 11–17, 18–24, 25–31.
        QCOMPARE(o.deger(QStringLiteral("E%1").arg(b)), QStringLiteral("1–3 Mar"));
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(b)), QStringLiteral("4–10 Mar"));
        QCOMPARE(o.deger(QStringLiteral("J%1").arg(b)), QStringLiteral("Toplam"));
        const int bora = ogrenciSatiri(o, QStringLiteral("102"));
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(bora)), QStringLiteral("0.5"));
        // A week without absence stays empty, whereas a total of nothing is written as 0, as grade
        // 9 shows below.
        QCOMPARE(o.deger(QStringLiteral("E%1").arg(bora)), QString());
        QVERIFY(o.stil(QStringLiteral("J%1").arg(bora)).kalin);
        const int ceren = ogrenciSatiri(o, QStringLiteral("103"));
        // 19 March lies in the fourth week, hence H: 0.5 + 1 = 1.5.
        QCOMPARE(o.deger(QStringLiteral("H%1").arg(ceren)), QStringLiteral("1.5"));
        const int t = o.satirBul(QStringLiteral("C"), QStringLiteral("TOPLAM (3 öğrenci)"));
        // Three student rows, b + 1 to b + 3, lie between the header and the totals.
        QCOMPARE(t, b + 4);
        // F adds 1 for 101 and 0.5 for 102; J adds 1 + 0.5 + 1.5 = 3.
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(t)), QStringLiteral("1.5"));
        QCOMPARE(o.deger(QStringLiteral("G%1").arg(t)), QString());
        QCOMPARE(o.deger(QStringLiteral("J%1").arg(t)), QStringLiteral("3"));
        // A student without absences totals 0.
        const XlsxOkuma dokuz = xlsxOku(excel_raporlari::mesemAylikExcel(
            QStringLiteral("Okul"), excelRaporu(), MesemSuzgec::seviyeIcin(9), 2024, 3, mesemImzasi));
        QCOMPARE(dokuz.deger(QStringLiteral("J%1").arg(ogrenciSatiri(dokuz, QStringLiteral("0123")))), QStringLiteral("0"));
        // A month starting on a Sunday opens with a one-day week.
        const XlsxOkuma eylul = xlsxOku(excel_raporlari::mesemAylikExcel(
            QStringLiteral("Okul"), excelRaporu(), MesemSuzgec::hepsi(), 2024, 9, mesemImzasi));
        QCOMPARE(eylul.deger(QStringLiteral("E%1").arg(eylul.satirBul(QStringLiteral("A"), QStringLiteral("S.No")))),
                 QStringLiteral("1 Eyl"));
    }

    void genel()
    {
        const XlsxOkuma o = xlsxOku(
            excel_raporlari::mesemGenelExcel(QStringLiteral("Okul"), excelRaporu(), MesemSuzgec::hepsi(), mesemImzasi));
        QCOMPARE(o.sayfaAdi, QStringLiteral("MESEM genel"));
        QCOMPARE(o.deger("A3"), QStringLiteral("01.03.2024 - 31.03.2024  (Bütün sınıflar)"));
        const int c = ogrenciSatiri(o, QStringLiteral("103"));
        // One half day and one whole day make the 1.5 in I. F writes 0 for the kind this student
        // lacks, while the excused column H stays empty.
        QCOMPARE(o.deger(QStringLiteral("E%1").arg(c)), QStringLiteral("1"));
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(c)), QStringLiteral("0"));
        QCOMPARE(o.deger(QStringLiteral("G%1").arg(c)), QStringLiteral("1"));
        QCOMPARE(o.deger(QStringLiteral("H%1").arg(c)), QString());
        QCOMPARE(o.deger(QStringLiteral("I%1").arg(c)), QStringLiteral("1.5"));
        QVERIFY(o.stil(QStringLiteral("I%1").arg(c)).kalin);
        const int d = ogrenciSatiri(o, QStringLiteral("201"));
        QCOMPARE(o.deger(QStringLiteral("H%1").arg(d)), QStringLiteral("2"));
        const int e = ogrenciSatiri(o, QStringLiteral("0123"));
        QCOMPARE(o.deger(QStringLiteral("I%1").arg(e)), QStringLiteral("0"));
        const int t = o.satirBul(QStringLiteral("C"), QStringLiteral("TOPLAM (6 öğrenci)"));
        QVERIFY(t > 0);
        QCOMPARE(o.deger(QStringLiteral("E%1").arg(t)), QString());
        QCOMPARE(o.deger(QStringLiteral("H%1").arg(t)), QStringLiteral("3"));
        QCOMPARE(o.deger(QStringLiteral("I%1").arg(t)), QStringLiteral("5"));
    }

    void ogrencisizSuzgec()
    {
        const MesemRaporu r = excelRaporu();
        // Grade 12 has no students, so the totals row must stand directly under the header and
        // count 0.
        for (const QByteArray &b : {excel_raporlari::mesemAylikExcel(QStringLiteral("Okul"), r, MesemSuzgec::seviyeIcin(12), 2024, 3, mesemImzasi),
                                    excel_raporlari::mesemGenelExcel(QStringLiteral("Okul"), r, MesemSuzgec::seviyeIcin(12), mesemImzasi)}) {
            const XlsxOkuma o = xlsxOku(b);
            QCOMPARE(o.satirBul(QStringLiteral("C"), QStringLiteral("TOPLAM (0 öğrenci)")),
                     o.satirBul(QStringLiteral("A"), QStringLiteral("S.No")) + 1);
        }
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it.
KAVROLA_TEST_GUISIZ(TstMesemExcel)
#include "tst_mesem_excel.moc"
