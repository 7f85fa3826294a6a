/*
 * Builds one small dress-code report in memory, turns it into PDF and Excel documents, then reads
 * the bytes back and checks what landed on the page or in the cells. The fixtures are parsed
 * through KiyafetRaporu::json, so the builders get data of the same shape as a parsed response. A
 * test then takes either the report's own violations, a filtered weekly list or per-student groups
 * and hands them to a builder. The PDF builders also read a shared layout, which is set back to
 * its default before every test. Expected texts depend on the fixture's names, dates and numbers,
 * so a change there reaches many checks.
 */
#include "raporlar/kiyafet_belgeleri.h"
#include "test_kaydi.h"
#include "yardimci_pdf.h"
#include "yardimci_rapor.h"
#include "yardimci_xlsx.h"

#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

// The surname is the same for everybody, which is why the workbook test expects "=SUM(A1) Yıldız"
// as a full name.
Json ihlalOgrencisi(const std::string &id, const std::string &numara, const std::string &ad, const char *sinif)
{
    return {{"id", id}, {"numara", numara}, {"ad", ad}, {"soyad", "Yıldız"}, {"sinif", sinif}};
}

// A January week whose first student has two other violations on one day of
// the December before; the second's name looks like a formula.
KiyafetRaporu ocakRaporu(int ekSatir = 0)
{
    // The history has an entry for student "a" and none for "b". It holds two December violations
    // and i1 itself, so i1 comes out as the third violation, with 20 December listed twice among
    // its other dates.
    Json c = {{"baslangic", "2025-01-06"}, {"bitis", "2025-01-12"}, {"ihlaller", Json::array()},
              {"gecmis", {{"a", {{{"id", "x1"}, {"tarih", "2024-12-20"}}, {{"id", "x2"}, {"tarih", "2024-12-20"}},
                                 {{"id", "i1"}, {"tarih", "2025-01-07"}}}}}}};
    // The ampersand in the explanation and the letters outside ASCII are there to be read back
    // unchanged from both document kinds. The time carries no offset, so the workbook can be
    // expected to show 08:05 wherever the test runs.
    c["ihlaller"].push_back({{"id", "i1"}, {"tarih", "2025-01-07"}, {"zaman", "2025-01-07T08:05:00"},
                             {"kriterler", {"Kravat", "Ayakkabı"}}, {"aciklama", "Uyarıldı & söz verdi"},
                             {"kaydeden", "Cem Er"}, {"ogrenci", ihlalOgrencisi("a", "0123", "Ali", "10-B")}});
    // This entry has no explanation and no recorder at all, and its criteria are empty, so the
    // parser and the builders have to cope with the missing keys. The number 123 differs from the
    // first student's 0123 by the leading zero alone.
    c["ihlaller"].push_back({{"id", "i2"}, {"tarih", "2025-01-08"}, {"zaman", "2025-01-08T09:10:00"},
                             {"kriterler", Json::array()}, {"ogrenci", ihlalOgrencisi("b", "123", "=SUM(A1)", "9-A")}});
    // Each extra row gets its own student, with the violation's id reused as the student's id.
    // With ekSatir 120 the numbers run from 500 to 619 and the report holds 122 violations.
    for (int k = 0; k < ekSatir; ++k) {
        const std::string id = "e" + std::to_string(k);
        c["ihlaller"].push_back({{"id", id}, {"tarih", "2025-01-09"}, {"zaman", "2025-01-09T10:00:00"},
                                 {"kriterler", {"Saç"}}, {"ogrenci", ihlalOgrencisi(id, std::to_string(500 + k), "Öğrenci", "11-C")}});
    }
    return KiyafetRaporu::json(c);
}

// The PDF builders take their signatories from this frame. The deputy is stored under the key
// kilik_kiyafet, and the weekly test looks for that name in the text, so a changed key would show
// up there.
RaporBasligi kiyafetCercevesi(const PdfDuzeni &duzen = {})
{
    RaporBasligi c = rapor_deneme::cerceve();
    c.mudurAdi = QStringLiteral("Ayşe Yılmaz");
    c.yardimcilar.insert(QStringLiteral("kilik_kiyafet"), QStringLiteral("Kemal Aydın"));
    c.duzen = duzen;
    return c;
}

// The workbook builders take the signature block as an argument of its own instead of reading it
// from a frame.
const Tablo::Imza kiyafetImzasi{QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Okul Müdürü"),
                                QStringLiteral("Kemal Aydın")};


} // namespace

// Each slot is one test. A slot whose name ends in _data fills the table for the slot of the same
// name, which then runs once per row.
class TstKiyafetBelgeleri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before every test function and again for every data row. The layout is a
    // global, so without this reset one test's orientation or text size could leak into the next
    // and change its page size.
    void init() { pdf_raporlari::d = PdfDuzeni(); }

    void haftalikPdf_data()
    {
        QTest::addColumn<bool>("suzgecli");
        QTest::newRow("bütün sınıflar") << false;
        QTest::newRow("sınıf") << true;
    }
    void haftalikPdf()
    {
        QFETCH(bool, suzgecli);
        const KiyafetRaporu r = ocakRaporu();
        // The filter holds a label, an optional grade and an optional class. Here the class is set
        // and the grade is left empty, so the list keeps Ali of 10-B and drops the 9-A student.
        const SinifSuzgeci s = suzgecli ? SinifSuzgeci{QStringLiteral("10-B"), std::nullopt, QStringLiteral("10-B")}
                                        : SinifSuzgeci::hepsi();
        const QList<RaporIhlali> liste = rapor_verileri::haftalikListe(r, s);
        const QByteArray b = pdf_raporlari::kiyafetHaftalikPdf(kiyafetCercevesi(), r, liste, s).olustur().bayt;
        // A4 in points, lying on its side: with a default layout the weekly report is landscape.
        QCOMPARE(pdf_okuma::sayfaBoyutu(b), QSizeF(842, 595));
        QCOMPARE(pdf_okuma::bilgi(b, QStringLiteral("Title")), QStringLiteral("Kılık kıyafet denetim raporu"));
        QCOMPARE(pdf_okuma::bilgi(b, QStringLiteral("Creator")), QStringLiteral("Kavrola"));
        const QString m = pdf_okuma::metin(b);
        QVERIFY(m.contains(QStringLiteral("HAFTALIK KILIK VE KIYAFET DENETİM RAPORU")));
        const QString donem = QStringLiteral("Dönem: 06.01.2025 - 12.01.2025");
        // The filter's label follows the period in brackets when a class is chosen. For all
        // classes nothing is added, not even the label of that choice, which the two checks below
        // pin down.
        QVERIFY(m.contains(suzgecli ? donem + QStringLiteral(" (10-B)") : donem));
        QCOMPARE(m.contains(QStringLiteral("(10-B)")), suzgecli);
        QVERIFY(!m.contains(QStringLiteral("(Bütün sınıflar)")));
        // All of these come from Ali's row or the frame, so they hold with and without the filter.
        // "3. İhlal" follows from his history: two December entries, then this one.
        for (const char *beklenen : {"Geçmiş İhlal Tarihleri", "3. İhlal", "Kravat, Ayakkabı", "Uyarıldı & söz verdi",
                                     "Kemal Aydın", "UYGUNDUR", "Sayfa 1 / 1"})
            QVERIFY2(m.contains(QString::fromUtf8(beklenen)), beklenen);
        // The week lies in one year: December's day once and without its year.
        QCOMPARE(m.count(QStringLiteral("20.12")), 1);
        QVERIFY(!m.contains(QStringLiteral("20.12.24")));
        // The formula-like name belongs to the 9-A student, so its absence under the 10-B filter
        // shows that the other student's row was left out.
        QCOMPARE(m.contains(QStringLiteral("=SUM(A1)")), !suzgecli);
    }

    void haftalikPdfSayfalaraBolunur()
    {
        // 122 rows are enough to spill over several pages. The exact page count is left open,
        // because it depends on row heights.
        const KiyafetRaporu r = ocakRaporu(120);
        const QByteArray b = pdf_raporlari::kiyafetHaftalikPdf(kiyafetCercevesi(), r, r.ihlaller, SinifSuzgeci::hepsi())
                                 .olustur()
                                 .bayt;
        const int n = pdf_okuma::sayfaSayisi(b);
        QVERIFY(n >= 3);
        // Pages are read one at a time, counted from 1, so a column heading or page number that
        // appears on the first page alone would fail here.
        for (int s = 1; s <= n; ++s) {
            const QString m = pdf_okuma::metin(b, s);
            QVERIFY(m.contains(QStringLiteral("Tespit Edilen İhlaller")));
            QVERIFY(m.contains(QStringLiteral("Sayfa %1 / %2").arg(s).arg(n)));
        }
        // The preview's orientation wins.
        const QByteArray dikey = pdf_raporlari::kiyafetHaftalikPdf(kiyafetCercevesi(PdfDuzeni(false, std::nullopt)), r,
                                                                   r.ihlaller, SinifSuzgeci::hepsi())
                                     .olustur()
                                     .bayt;
        QCOMPARE(pdf_okuma::sayfaBoyutu(dikey), QSizeF(595, 842));
    }

    // Names of long words where their columns are narrowest, in portrait
    // and with the preview's largest text: each stays inside its column's
    // lines, made smaller, every word whole.
    void uzunAdSutundaKalir_data()
    {
        QTest::addColumn<bool>("yatay");
        QTest::addColumn<double>("yazi");
        QTest::newRow("dikey") << false << 1.0;
        QTest::newRow("yatay") << true << 1.0;
        QTest::newRow("dikey, en büyük yazı") << false << 1.5;
    }
    void uzunAdSutundaKalir()
    {
        QFETCH(bool, yatay);
        QFETCH(double, yazi);
        KiyafetRaporu r = ocakRaporu();
        // The names are put in after parsing, straight into the report's fields. Ali keeps his
        // class, number and history, so the rest of the row stays as in the other tests.
        r.ihlaller[0].kaydeden = QStringLiteral("Kahramanmaraşlıoğlu");
        r.ihlaller[0].ogrenci.ad = QStringLiteral("Muhammedmustafa");
        r.ihlaller[0].ogrenci.soyad = QStringLiteral("Karaosmanoğulları");
        const QByteArray b = pdf_raporlari::kiyafetHaftalikPdf(kiyafetCercevesi(PdfDuzeni(yatay, std::nullopt, yazi)), r,
                                                               r.ihlaller, SinifSuzgeci::hepsi())
                                 .olustur()
                                 .bayt;
        // Flexible columns share what the fixed ones (230 pt) leave of the
        // width inside the 22 pt margins.
        const double genislik = pdf_okuma::sayfaBoyutu(b).width() - 44;
        // The flexible columns weigh 10.2 shares together. In portrait the inner width is 595 - 44
        // = 551, so a share is (551 - 230) / 10.2, about 31.5 pt; in landscape it is about 55.7
        // pt. These weights mirror the builder's column table and have to change with it.
        const double pay = (genislik - 230) / 10.2;
        const QList<pdf_okuma::Kelime> kelimeler = pdf_okuma::kelimeler(b, 1);
        // Collects the words on the page that are part of the name and checks that each lies
        // between the column's edges. The collected list must then equal the name's own words in
        // order, so a word broken into pieces, missing or printed twice fails as well.
        const auto sutundaMi = [&](const QString &ad, double sol, double sag) {
            QStringList okunan;
            for (const pdf_okuma::Kelime &k : kelimeler) {
                // Pieces under three letters are skipped, since they could match inside a long
                // name by chance. A broken word is still noticed, because its longer piece is not
                // equal to the whole word.
                if (k.metin.size() < 3 || !ad.contains(k.metin))
                    continue;
                okunan << k.metin;
                // Half a point of slack absorbs rounding in the measured boxes. The warning prints
                // the real and the allowed edges, as the failing QVERIFY alone would say just
                // false.
                if (k.kutu.left() < sol - 0.5 || k.kutu.right() > sag + 0.5) {
                    qWarning("%s: %.1f-%.1f, sütun %.1f-%.1f", qPrintable(k.metin), k.kutu.left(), k.kutu.right(), sol,
                             sag);
                    return false;
                }
            }
            return okunan == ad.split(QLatin1Char(' '));
        };
        // The name column starts after 70 pt of fixed columns and is 2.2 shares wide: about 92 to
        // 161 pt in portrait.
        QVERIFY(sutundaMi(QStringLiteral("Muhammedmustafa Karaosmanoğulları"), 22 + 70, 22 + 70 + 2.2 * pay));
        // The recorder's column has all 230 pt of fixed columns and 6.4 shares to its left and is
        // 2 shares wide: about 453 to 516 pt in portrait.
        QVERIFY(sutundaMi(QStringLiteral("Kahramanmaraşlıoğlu"), 22 + 230 + 6.4 * pay, 22 + 230 + 8.4 * pay));
    }

    void bosHaftalikPdf()
    {
        // The report itself still has violations; the empty list is what counts. The builder
        // therefore has to judge emptiness by the rows it is given, not by the report.
        const QByteArray b = pdf_raporlari::kiyafetHaftalikPdf(kiyafetCercevesi(), ocakRaporu(), {}, SinifSuzgeci::hepsi())
                                 .olustur()
                                 .bayt;
        const QString m = pdf_okuma::metin(b);
        QVERIFY(m.contains(QStringLiteral("Seçili dönem ve süzgeç için kaydedilmiş kılık kıyafet ihlali yok.")));
        // The approval block must still follow the message. This comparison would also pass if the
        // message were missing, as indexOf gives -1 then, so it relies on the check before it.
        QVERIFY(m.indexOf(QStringLiteral("UYGUNDUR")) > m.indexOf(QStringLiteral("ihlali yok.")));
    }

    void sayiPdf_data()
    {
        // The start date decides how days are written: within one year as 07.01, and across New
        // Year as 07.01.25, although the violations are the same in both rows.
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QString>("gunler");
        QTest::newRow("bir yıl") << "2025-01-01" << "07.01, 08.01";
        QTest::newRow("yılbaşını aşan") << "2024-12-15" << "07.01.25, 08.01.25";
    }
    void sayiPdf()
    {
        QFETCH(QString, baslangic);
        QFETCH(QString, gunler);
        const KiyafetRaporu r = ocakRaporu();
        // Ali's violation is doubled and the copy moved one day on, date and time together, so
        // that the two stay consistent. He then has two violations with the same criteria, hence
        // "Kravat 2".
        QList<RaporIhlali> iki{r.ihlaller[0], r.ihlaller[0]};
        iki[1].tarih = QStringLiteral("2025-01-08");
        iki[1].zaman = iki[1].zaman.addDays(1);
        // Grouped with a minimum of 1, so the second student stays in with a single violation. The
        // document below is told 2 but prints the groups as given: two students, 2 + 1 = 3
        // records. Filtering is the caller's job; the number passed to the builder serves the
        // wording.
        const QList<IhlalOzeti> ozet = IhlalOzeti::grupla(iki + QList{r.ihlaller[1]}, 1);
        {
            const QByteArray b =
                pdf_raporlari::ihlalSayisiPdf(kiyafetCercevesi(), baslangic, QStringLiteral("2025-01-31"), 2, ozet).olustur().bayt;
            QCOMPARE(pdf_okuma::sayfaBoyutu(b), QSizeF(595, 842));
            const QString m = pdf_okuma::metin(b);
            QVERIFY(m.contains(QStringLiteral("KILIK VE KIYAFET İHLAL SAYISI RAPORU")));
            QVERIFY(m.contains(QStringLiteral("En az 2 ihlali olan öğrenciler")));
            QVERIFY2(m.contains(gunler), qPrintable(gunler));
            QVERIFY(m.contains(QStringLiteral("Toplam 2 öğrenci, 3 ihlal kaydı.")));
            QVERIFY(m.contains(QStringLiteral("Kravat 2")));
        }
        const QString bos = pdf_okuma::metin(
            pdf_raporlari::ihlalSayisiPdf(kiyafetCercevesi(), QStringLiteral("2025-01-01"), QStringLiteral("2025-01-31"), 7,
                                          {})
                .olustur()
                .bayt);
        QVERIFY(bos.contains(QStringLiteral("Seçili dönemde en az 7 kılık kıyafet ihlali olan öğrenci yok.")));
    }

    void haftalikExcel()
    {
        const KiyafetRaporu r = ocakRaporu();
        // The filter says ninth grade while the list is taken for all classes. The builder uses
        // the filter for the label in A3 and the list for the rows, so both students appear.
        const SinifSuzgeci s{QStringLiteral("9. sınıflar (bütün şubeler)"), 9, std::nullopt};
        const QList<RaporIhlali> liste = rapor_verileri::haftalikListe(r, SinifSuzgeci::hepsi());
        const XlsxOkuma o = xlsxOku(
            excel_raporlari::kiyafetHaftalikExcel(QStringLiteral("Kırk İğne Lisesi"), r, liste, s, kiyafetImzasi));
        QCOMPARE(o.sayfaAdi, QStringLiteral("Haftalık liste"));
        QCOMPARE(o.sayfaDuzeni.value("orientation"), QStringLiteral("landscape"));
        QCOMPARE(o.hucreler.value("A2").deger, QStringLiteral("KILIK KIYAFET HAFTALIK DENETİM LİSTESİ"));
        QCOMPARE(o.hucreler.value("A3").deger,
                 QStringLiteral("06.01.2025 - 12.01.2025  (9. sınıflar (bütün şubeler))"));
        // Data cells are addressed relative to the heading row found here, so extra lines above
        // the table do not break the test. A negative result means not found, hence the check
        // before b is used.
        const int b = o.satirBul(QStringLiteral("A"), QStringLiteral("S.No"));
        QVERIFY(b > 0);
        QCOMPARE(o.hucreler.value(QStringLiteral("H%1").arg(b)).deger, QStringLiteral("Kaçıncı ihlal"));
        // The heading row is set to repeat on every printed page. The sheet name is in quotes
        // because it contains a space.
        QCOMPARE(o.tanimliAdlar.value("_xlnm.Print_Titles"), QStringLiteral("'Haftalık liste'!$%1:$%1").arg(b));
        // 0123 and 123 are one number to the order: the earlier violation first.
        const auto h = [&](const char *sutun, int satir) { return o.hucreler.value(QStringLiteral("%1%2").arg(QLatin1String(sutun)).arg(b + satir)); };
        // A number goes in as a numeric cell when that loses nothing. 123 does, but 0123 stays
        // text, as its leading zero would vanish.
        QCOMPARE(h("D", 2).deger, QStringLiteral("123"));
        QVERIFY(h("D", 2).sayi);
        QCOMPARE(h("E", 2).deger, QStringLiteral("=SUM(A1) Yıldız"));
        // The name must be stored as plain text; taken as a formula it would show a computed value
        // in place of the name.
        QVERIFY(!h("E", 2).formul);
        QCOMPARE(h("D", 1).deger, QStringLiteral("0123"));
        QVERIFY(!h("D", 1).sayi);
        QCOMPARE(h("C", 1).deger, QStringLiteral("08:05"));
        QCOMPARE(h("G", 1).deger, QStringLiteral("Kravat\nAyakkabı"));
        // The criteria are separated by line breaks, which a spreadsheet shows as separate lines
        // when the cell wraps.
        QVERIFY(o.stil(QStringLiteral("G%1").arg(b + 1)).sar);
        QCOMPARE(h("H", 1).deger, QStringLiteral("3"));
        QVERIFY(h("H", 1).sayi);
        // The workbook keeps both entries of the repeated day.
        QCOMPARE(h("I", 1).deger, QStringLiteral("20.12.2024, 20.12.2024"));
        QCOMPARE(h("J", 1).deger, QStringLiteral("Uyarıldı & söz verdi"));
        // The weekly list has no total row, unlike the count workbook.
        QVERIFY(o.satirBul(QStringLiteral("A"), QStringLiteral("TOPLAM")) < 0);
        const XlsxOkuma hepsi = xlsxOku(excel_raporlari::kiyafetHaftalikExcel(QStringLiteral("Okul"), r, liste,
                                                                              SinifSuzgeci::hepsi(), kiyafetImzasi));
        QCOMPARE(hepsi.hucreler.value("A3").deger, QStringLiteral("06.01.2025 - 12.01.2025"));
    }

    void sayiExcel()
    {
        const KiyafetRaporu r = ocakRaporu();
        const QList<IhlalOzeti> ozet = IhlalOzeti::grupla(r.ihlaller, 1);
        const XlsxOkuma o =
            xlsxOku(excel_raporlari::ihlalSayisiExcel(QStringLiteral("Okul"), QStringLiteral("2024-12-15"),
                                                      QStringLiteral("2025-01-31"), 1, ozet, kiyafetImzasi));
        QCOMPARE(o.sayfaAdi, QStringLiteral("İhlal sayısı"));
        // Covers the whole sheet: the name that starts with an equals sign as well as the totals,
        // which are written as finished numbers.
        for (const XlsxHucre &h : o.hucreler)
            QVERIFY(!h.formul);
        QCOMPARE(o.sayfaDuzeni.value("orientation"), QStringLiteral("portrait"));
        QCOMPARE(o.hucreler.value("A3").deger, QStringLiteral("15.12.2024 - 31.01.2025  (en az 1 ihlal)"));
        const int b = o.satirBul(QStringLiteral("A"), QStringLiteral("S.No"));
        // Dates keep their full year in the workbook, where the PDF shortens them.
        QCOMPARE(o.hucreler.value(QStringLiteral("G%1").arg(b + 2)).deger, QStringLiteral("08.01.2025"));
        QCOMPARE(o.hucreler.value(QStringLiteral("F%1").arg(b + 1)).deger, QStringLiteral("Kravat 1\nAyakkabı 1"));
        const int t = o.satirBul(QStringLiteral("C"), QStringLiteral("TOPLAM (2 öğrenci)"));
        // The total follows straight after the last student: heading at b, students at b + 1 and b
        // + 2, total at b + 3.
        QCOMPARE(t, b + 3);
        QCOMPARE(o.hucreler.value(QStringLiteral("E%1").arg(t)).deger, QStringLiteral("2"));
        QVERIFY(o.hucreler.value(QStringLiteral("E%1").arg(t)).sayi);
    }
};

KAVROLA_TEST(TstKiyafetBelgeleri)
#include "tst_kiyafet_belgeleri.moc"
