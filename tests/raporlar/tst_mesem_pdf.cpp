/*
 * Renders the MESEM PDFs in memory and checks what a reader would see: the extracted text, the
 * positions of words and the colour of their pixels. Data runs from veri() and mesemCercevesi()
 * through a report builder and olustur() to the bytes, which pdf_okuma turns back into text and
 * boxes. Line breaks depend on the layout, so tekSatir() flattens the text for phrases, while
 * satirlar() keeps the lines for table rows. Colours need an image, so kirmizilar() has the page
 * drawn by the external program pdftoppm, which must be installed.
 */
#include "tests/ortak/mesem_ornegi.h"
#include "raporlar/mesem_pdf.h"
#include "test_kaydi.h"
#include "yardimci_pdf.h"
#include "yardimci_rapor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Parsed anew on each call and returned by value, so a test can add decisions to its own copy.
MesemRaporu veri()
{
    return MesemRaporu::json(Json::parse(mesemOrnegi));
}

RaporBasligi mesemCercevesi(const PdfDuzeni &duzen = {}, bool logolu = false)
{
    RaporBasligi c = rapor_deneme::cerceve(logolu);
    c.mudurAdi = QStringLiteral("Ayşe Yılmaz");
    // The name under this key is the one the reports have to print, even when there is no table.
    c.yardimcilar.insert(QStringLiteral("mesem_yoklama"), QStringLiteral("Hasan Çelik"));
    c.duzen = duzen;
    return c;
}

QByteArray gunluk(const MesemSuzgec &s = MesemSuzgec::hepsi(), const QString &gun = QStringLiteral("2024-03-04"),
                  const PdfDuzeni &d = {})
{
    // The layout travels inside the frame, so a caller changes it without touching the report's
    // data.
    return mesem_pdf::mesemGunlukPdf(mesemCercevesi(d), veri(), s, gun).olustur().bayt;
}

QString tekSatir(QString metin)
{
    // simplified() also trims and folds runs of blanks, so a phrase that wraps between two words
    // is found as if it stood on one line.
    return metin.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

// The table's rows, each on one line with single blanks between cells.
QStringList satirlar(const QByteArray &pdf)
{
    // Reads page 1 only. Empty cells vanish with the blanks, so a line shows the order of the
    // filled cells but not their columns: a week's 0,5 and the total read "0,5 0,5" whichever week
    // it was.
    QStringList l;
    for (const QString &s : pdf_okuma::metin(pdf, 1, true).split(QLatin1Char('\n')))
        l.append(s.simplified());
    return l;
}

// The page rendered at 72 dpi, one pixel a point.
QImage sayfaResmi(const QByteArray &pdf)
{
    // The directory and its files are removed when the function returns; the image has been loaded
    // into memory by then.
    QTemporaryDir dizin;
    QFile f(dizin.filePath(QStringLiteral("b.pdf")));
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    // Closing writes the buffered bytes to disk before the other process opens the file.
    f.close();
    QProcess p;
    // -f 1 and -l 1 limit the output to the first page, so one picture at most results.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QStringLiteral("1"), f.fileName(), dizin.filePath(QStringLiteral("s"))});
    p.waitForFinished(60000);
    // pdftoppm appends a page number whose digits depend on the page count, hence the wildcard.
    // The input b.pdf does not match it.
    const QStringList png = QDir(dizin.path()).entryList({QStringLiteral("s*.png")});
    return png.isEmpty() ? QImage() : QImage(dizin.filePath(png.front()));
}

// How many occurrences of the word are drawn in red: their darkest pixel
// is far redder than green and blue.
int kirmizilar(const QByteArray &pdf, const QString &kelime)
{
    // At 72 dpi the word boxes, which are in points, serve as pixel coordinates without scaling.
    const QImage resim = sayfaResmi(pdf);
    int n = 0;
    for (const QRectF &kutu : pdf_okuma::kelimeKutulari(pdf, 1, kelime)) {
        // Starting from white, any darker pixel takes over. The darkest one lies inside a stroke
        // and shows the text's own colour, while the edges are blended with the paper.
        QColor en = Qt::white;
        // int() cuts the fraction and both ends are included: a box from 100.4 to 109.8 covers
        // rows 100 to 109.
        for (int y = int(kutu.top()); y <= int(kutu.bottom()); ++y) {
            for (int x = int(kutu.left()); x <= int(kutu.right()); ++x) {
                const QColor c = resim.pixelColor(x, y);
                if (c.lightness() < en.lightness())
                    en = c;
            }
        }
        // Black fails on the limit for red, white and light grey on those for green and blue. A
        // pixel of (200, 30, 30) counts.
        n += en.red() > 150 && en.green() < 90 && en.blue() < 90 ? 1 : 0;
    }
    return n;
}

} // namespace

// The sample has five students: 301 in 9-A, then 101, 102 and 103 in 10-A, and 201 in 11-A. In
// March they miss 0, 1, 0.5, 0.5 and 2 days, and the sums expected below derive from these.
class TstMesemPdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ogrencisizSuzgec()
    {
        // No student is in grade 12. School name, filter and approval must remain, while one
        // sentence replaces the table and its note; S.No and "sayılır" stand for those two.
        const MesemSuzgec bos = MesemSuzgec::seviyeIcin(12);
        for (const QByteArray &b : {gunluk(bos), mesem_pdf::mesemAylikPdf(mesemCercevesi(), veri(), bos, 2024, 3).olustur().bayt,
                                    mesem_pdf::mesemGenelPdf(mesemCercevesi(), veri(), bos).olustur().bayt}) {
            const QString m = tekSatir(pdf_okuma::metin(b));
            QVERIFY(m.contains(QStringLiteral("KIRK İĞNE ANADOLU LİSESİ")));
            QVERIFY(m.contains(QStringLiteral("Seçilen sınıflarda öğrenci yok.")));
            QVERIFY(m.contains(QStringLiteral("12. sınıflar")));
            QVERIFY(m.contains(QStringLiteral("Hasan Çelik")));
            QVERIFY(m.contains(QStringLiteral("UYGUNDUR")));
            QVERIFY(!m.contains(QStringLiteral("S.No")));
            QVERIFY(!m.contains(QStringLiteral("sayılır")));
        }
    }

    void gunlukRapor()
    {
        const QByteArray b = gunluk();
        const QString m = tekSatir(pdf_okuma::metin(b));
        QVERIFY(m.contains(QStringLiteral("MESEM GÜNLÜK DEVAMSIZLIK RAPORU")));
        QVERIFY(m.contains(QStringLiteral("04.03.2024 Pazartesi | Bütün sınıflar")));
        QVERIFY(m.contains(QStringLiteral("Tam gün yok (İzinli)")));
        QVERIFY(m.contains(QStringLiteral("Öğleden sonra yarım gün yok")));
        QVERIFY(m.contains(QStringLiteral("1, 2, 5. ders")));
        // 3 + 0 + 1 + 1 = 5 students. The excused count describes the whole-day absence again and
        // adds nobody.
        QVERIFY(m.contains(QStringLiteral("Okula geldi: 3 · Sabah yarım gün yok: 0 · Öğleden sonra yarım gün yok: 1 · "
                                          "Tam gün yok: 1 · İzinli: 1")));
        // An excuse that nobody has on this day is left out instead of being printed with 0.
        QVERIFY(!m.contains(QStringLiteral("Raporlu:")));
        QVERIFY(m.contains(QStringLiteral("Durumu idareci verir;")));
        QVERIFY(m.contains(QStringLiteral("Rapor tarihi: 07.03.2025")));
        QVERIFY(m.contains(QStringLiteral("Sayfa 1 / 1")));
        QCOMPARE(pdf_okuma::bilgi(b, QStringLiteral("Title")), QStringLiteral("MESEM günlük devamsızlık raporu"));
        QCOMPARE(pdf_okuma::bilgi(b, QStringLiteral("Creator")), QStringLiteral("Kavrola"));
        // Class order, then the school number.
        QVERIFY(m.indexOf(QStringLiteral("EGE UZ")) < m.indexOf(QStringLiteral("AYŞE KARA")));
        // Grades compare as numbers: 301 of 9-A comes before 101 of 10-A above, although as plain
        // text "10-A" would precede "9-A".
        QVERIFY(m.indexOf(QStringLiteral("AYŞE KARA")) < m.indexOf(QStringLiteral("DURU ER")));
        QCOMPARE(kirmizilar(b, QStringLiteral("(İzinli)")), 1);
        // The word also stands twice in the summary, in the morning and afternoon counts, and must
        // not be red there. That leaves the one in the student's row.
        QCOMPARE(kirmizilar(b, QStringLiteral("yarım")), 1);
        // These are the rows of the three students who came. The summary writes the word with a
        // colon and is not among them.
        QCOMPARE(pdf_okuma::kelimeKutulari(b, 1, QStringLiteral("geldi")).size(), 3);
        QCOMPARE(kirmizilar(b, QStringLiteral("geldi")), 0);
    }

    void gunlukTatilVeHerkesGeldi()
    {
        const QString m = tekSatir(pdf_okuma::metin(gunluk(MesemSuzgec::seviyeIcin(10), QStringLiteral("2024-03-05"))));
        QVERIFY(m.contains(QStringLiteral("05.03.2024 Salı (Tatil: Özel Gün) | 10. sınıflar")));
        // The note's first word follows the last 0 directly, which proves that no excuse count
        // stands in between.
        QVERIFY(m.contains(QStringLiteral("Okula geldi: 3 · Sabah yarım gün yok: 0 · Öğleden sonra yarım gün yok: 0 · "
                                          "Tam gün yok: 0 Durumu")));
        // 201 is in grade 11. The search is case-sensitive, so the "Durumu" of the note does not
        // match.
        QVERIFY(!m.contains(QStringLiteral("DURU")));
    }

    void aylikCizelge()
    {
        // September 2024 begins on a Sunday: six weeks, the first one day.
        MesemRaporu r = veri();
        // The decision falls on the Sunday that forms the one-day week, and only this test's copy
        // of the report gets it.
        r.kararlar[QStringLiteral("b")].insert(QStringLiteral("2024-09-01"), QStringLiteral("sabah"));
        const QByteArray eylul =
            mesem_pdf::mesemAylikPdf(mesemCercevesi(), r, MesemSuzgec::hepsi(), 2024, 9).olustur().bayt;
        const QString e = tekSatir(pdf_okuma::metin(eylul));
        QVERIFY(e.contains(QStringLiteral("EYLÜL 2024 | Bütün sınıflar")));
        // Weeks run from Monday to Sunday and are cut at the ends of the month: 1 + 4 × 7 + 1 = 30
        // days. A week of one day has no dash in its label.
        for (const char *baslik : {"1 Eyl", "2–8 Eyl", "9–15 Eyl", "16–22 Eyl", "23–29 Eyl", "30 Eyl"})
            QVERIFY2(e.contains(QString::fromUtf8(baslik)), baslik);

        const QByteArray mart = mesem_pdf::mesemAylikPdf(mesemCercevesi(), veri(), MesemSuzgec::sinifIcin({"MESEM", "10-A", {}}),
                                                         2024, 3).olustur().bayt;
        const QString m = tekSatir(pdf_okuma::metin(mart));
        QVERIFY(m.contains(QStringLiteral("MESEM AYLIK DEVAMSIZLIK ÇİZELGESİ")));
        QVERIFY(m.contains(QStringLiteral("MART 2024 | 10-A (MESEM)")));
        QVERIFY(m.contains(QStringLiteral("Hücrelerde haftanın devamsızlık günü.")));
        const QStringList s = satirlar(mart);
        for (const char *baslik : {"1–3 Mar", "4–10 Mar", "11–17 Mar", "18–24 Mar", "25–31 Mar", "Toplam"})
            QVERIFY2(m.contains(QString::fromUtf8(baslik)), baslik);
        // Bora's half day in the week of 4 March shows in the week and the total.
        // The class label wraps in its narrow column, onto the lines around.
        QVERIFY(s.contains(QStringLiteral("2 102 BORA AK 0,5 0,5")));
        // The whole day on 4 March counts 1 in its week and 1 in the total; weeks without absence
        // print nothing.
        QVERIFY(s.contains(QStringLiteral("1 101 AYŞE KARA 1 1")));
        // The closing row: the weeks' sums and 1 + 0.5 + 0.5 days in all.
        QVERIFY(s.contains(QStringLiteral("TOPLAM (3 öğrenci) 1,5 0,5 2")));
    }

    void aylikSifirSiyah()
    {
        const QByteArray b = mesem_pdf::mesemAylikPdf(mesemCercevesi(), veri(), MesemSuzgec::sinifIcin({"MESEM", "9-A", {}}), 2024,
                                                      3).olustur().bayt;
        const QStringList s = satirlar(b);
        QVERIFY(s.contains(QStringLiteral("1 301 EGE UZ 9-A (MESEM) 0")));
        QVERIFY(s.contains(QStringLiteral("TOPLAM (1 öğrenci) 0")));
        // The two are the student's total and the closing total. The zero inside 301 is not a word
        // of its own.
        QCOMPARE(pdf_okuma::kelimeKutulari(b, 1, QStringLiteral("0")).size(), 2);
        QCOMPARE(kirmizilar(b, QStringLiteral("0")), 0);
        const QByteArray d = mesem_pdf::mesemAylikPdf(mesemCercevesi(), veri(), MesemSuzgec::sinifIcin({"MESEM", "11-A", {}}), 2024,
                                                      3).olustur().bayt;
        QVERIFY(satirlar(d).contains(QStringLiteral("1 201 DURU ER 11-A (MESEM) 2 2")));
        // The week's 2 is black, the student's total red, the closing row's black.
        QCOMPARE(pdf_okuma::kelimeKutulari(d, 1, QStringLiteral("2")).size(), 4);
        QCOMPARE(kirmizilar(d, QStringLiteral("2")), 1);
    }

    void genelRapor()
    {
        const QByteArray b = mesem_pdf::mesemGenelPdf(mesemCercevesi(), veri(), MesemSuzgec::hepsi()).olustur().bayt;
        const QString m = tekSatir(pdf_okuma::metin(b));
        QVERIFY(m.contains(QStringLiteral("MESEM ÖĞRENCİ DEVAMSIZLIK RAPORU")));
        QVERIFY(m.contains(QStringLiteral("Dönem: 01.03.2024 - 31.03.2024 | Bütün sınıflar")));
        // Excused whole days only: the same number in both columns.
        QVERIFY(satirlar(b).contains(QStringLiteral("5 201 DURU ER 11-A (MESEM) 2 2 2")));
        // One half day and its value in days. Kinds that do not occur print nothing, so this row
        // ends in two numbers where that of 201 has three.
        QVERIFY(satirlar(b).contains(QStringLiteral("3 102 BORA AK 10-A (MESEM) 1 0,5")));
        QVERIFY(satirlar(b).contains(QStringLiteral("1 301 EGE UZ 9-A (MESEM) 0")));
        // 0 + 1 + 0.5 + 0.5 + 2 = 4, written without decimals.
        QVERIFY(m.contains(QStringLiteral("5 öğrenci, toplam 4 gün devamsızlık.")));
        QCOMPARE(pdf_okuma::bilgi(b, QStringLiteral("Title")), QStringLiteral("MESEM genel devamsızlık raporu"));

        // 1 + 0.5 + 0.5 = 2: halves that add up to a whole lose the decimals as well.
        const QByteArray yarim = mesem_pdf::mesemGenelPdf(mesemCercevesi(), veri(), MesemSuzgec::seviyeIcin(10)).olustur().bayt;
        QVERIFY(tekSatir(pdf_okuma::metin(yarim)).contains(QStringLiteral("3 öğrenci, toplam 2 gün devamsızlık.")));
        MesemRaporu r = veri();
        // One more half day lifts the 4 to 4.5, which must appear with a decimal comma.
        r.kararlar[QStringLiteral("e")].insert(QStringLiteral("2024-03-20"), QStringLiteral("sabah"));
        const QByteArray buc = mesem_pdf::mesemGenelPdf(mesemCercevesi(), r, MesemSuzgec::hepsi()).olustur().bayt;
        QVERIFY(tekSatir(pdf_okuma::metin(buc)).contains(QStringLiteral("5 öğrenci, toplam 4,5 gün devamsızlık.")));
    }

    void duzen()
    {
        const QByteArray duz = gunluk();
        // The two empty settings leave the report's own values in force. The third scales the
        // table text, and the fourth, used in the next layout, is the space in points around the
        // rows.
        const QByteArray buyuk = gunluk(MesemSuzgec::hepsi(), QStringLiteral("2024-03-04"), PdfDuzeni(std::nullopt, std::nullopt, 1.5));
        const QByteArray aralikli = gunluk(MesemSuzgec::hepsi(), QStringLiteral("2024-03-04"), PdfDuzeni(std::nullopt, std::nullopt, 1.0, 6));
        const auto yukseklik = [](const QByteArray &b, const char *kelime) {
            return pdf_okuma::kelimeKutusu(b, 1, QString::fromUtf8(kelime)).height();
        };
        // Table text grows by half; header, footer and summary keep their size.
        QVERIFY(qAbs(yukseklik(buyuk, "KARA") / yukseklik(duz, "KARA") - 1.5) < 0.1);
        // One word stands for each part that must not grow: Sayfa for the footer, GÜNLÜK for the
        // header, Sabah for the summary.
        QVERIFY(qAbs(yukseklik(buyuk, "Sayfa") - yukseklik(duz, "Sayfa")) < 0.1);
        QVERIFY(qAbs(yukseklik(buyuk, "GÜNLÜK") - yukseklik(duz, "GÜNLÜK")) < 0.1);
        QVERIFY(qAbs(yukseklik(buyuk, "Sabah") - yukseklik(duz, "Sabah")) < 0.1);
        // Six points above and below every row: below the header, then 12 for
        // each of the five rows.
        const auto ust = [](const QByteArray &b, const char *kelime) {
            return pdf_okuma::kelimeKutusu(b, 1, QString::fromUtf8(kelime)).top();
        };
        // "Durumu" opens the note under the table, so its distance from S.No measures the table.
        // Subtracting the same distance in the plain layout leaves the added space alone: 6 + 5 ×
        // 12 = 66 points. The header contributes just its lower 6, because the upper 6 move S.No
        // itself.
        const double fark = (ust(aralikli, "Durumu") - ust(aralikli, "S.No")) - (ust(duz, "Durumu") - ust(duz, "S.No"));
        QVERIFY2(qAbs(fark - (6 + 5 * 12)) < 1.5, qPrintable(QString::number(fark)));

        // The first setting turns the page on its side. Without it the report is an upright A4
        // page of 595.28 × 841.89 points, as checked below.
        const QByteArray yatay = gunluk(MesemSuzgec::hepsi(), QStringLiteral("2024-03-04"), PdfDuzeni(true, 10.0));
        QVERIFY(pdf_okuma::sayfaBoyutu(yatay).width() > pdf_okuma::sayfaBoyutu(yatay).height());
        QVERIFY(qAbs(pdf_okuma::sayfaBoyutu(duz).width() - 595.28) < 1);
        QVERIFY(qAbs(pdf_okuma::sayfaBoyutu(duz).height() - 841.89) < 1);
    }

    void logo()
    {
        // Without a logo the lines are centred on the page; with one too.
        for (bool logolu : {false, true}) {
            const QByteArray b = mesem_pdf::mesemGunlukPdf(mesemCercevesi({}, logolu), veri(), MesemSuzgec::hepsi(),
                                                           QStringLiteral("2024-03-04")).olustur().bayt;
            const QRectF k = pdf_okuma::kelimeKutusu(b, 1, QStringLiteral("GÜNLÜK"));
            const QRectF ilk = pdf_okuma::kelimeKutusu(b, 1, QStringLiteral("MESEM"));
            // Measured from the left edge of the title's first word to the right edge of its last.
            // The middle must lie within 2 points of 297.64, so a logo may not push the title
            // aside.
            const double orta = (ilk.left() + pdf_okuma::kelimeKutusu(b, 1, QStringLiteral("RAPORU")).right()) / 2;
            QVERIFY2(qAbs(orta - 595.28 / 2) < 2, qPrintable(QString::number(orta)));
            QVERIFY(!k.isEmpty());
        }
    }

    void cokSayfa()
    {
        Json j = Json::parse(mesemOrnegi);
        // With the sample's five this makes 125 rows. Ids x0 to x119 and numbers 500 to 619 stay
        // unique; these students have no surname, which the parser must accept.
        for (int i = 0; i < 120; ++i)
            j["ogrenciler"].push_back({{"id", "x" + std::to_string(i)}, {"numara", std::to_string(500 + i)},
                                       {"ad", "Öğrenci"}, {"birim", "MESEM"}, {"sinif", "10-A"}});
        const QByteArray b = mesem_pdf::mesemGenelPdf(mesemCercevesi(), MesemRaporu::json(j), MesemSuzgec::hepsi()).olustur().bayt;
        const int n = pdf_okuma::sayfaSayisi(b);
        QVERIFY(n >= 3);
        // The header row repeats on every page.
        QVERIFY(pdf_okuma::metin(b, n).contains(QStringLiteral("S.No")));
        // Both %1 take n, so the last page must show its own number as the total, for instance 3 /
        // 3.
        QVERIFY(tekSatir(pdf_okuma::metin(b, n)).contains(QStringLiteral("Sayfa %1 / %1").arg(n)));
    }
};

KAVROLA_TEST(TstMesemPdf)
#include "tst_mesem_pdf.moc"
