/*
 * Builds boarding roll-call days and weeks as JSON, turns them into PDF and XLSX reports, and
 * reads the bytes back to check texts, page sizes and cells. `gun` makes one day, which `okunan`
 * parses alone and `hafta` places among seven. The student filter has three forms: `std::nullopt`
 * takes everyone, an empty string the students without a room, and any other text one room.
 * Expected counts follow from the five students in `gun`, so changing them alters several tests.
 * The layout in `pdf_raporlari::d` is shared and is reset before each test.
 */
#include "raporlar/pansiyon_belgeleri.h"
#include "test_kaydi.h"
#include "yardimci_pdf.h"
#include "yardimci_rapor.h"
#include "yardimci_xlsx.h"

#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

// The id doubles as the surname. Number and room are text, so "0123" keeps its zero.
Json yatiliOgrenci(const char *id, const char *numara, const char *oda)
{
    return {{"id", id}, {"numara", numara}, {"ad", "Öğrenci"}, {"soyad", id}, {"sinif", "9-A"}, {"oda", oda},
            {"pansiyon", true}};
}

// A Friday with `n` roll calls: o-1 present, o-2 on leave by hand with the
// kind "Hastane", o-3 away on a permit over the second roll call, o-4
// absent; o-5 has no room.
Json gun(int n = 2, const char *tarih = "2025-03-07")
{
    // The extra brace level around a single entry makes an array of one object; without it the
    // JSON library would read the pairs as one object. The permit's kind "iz-x" is missing from
    // "izin_turleri", so its name "Evci" can only come from the permit itself. The return date is
    // fixed at Sunday 2025-03-09, so a later `tarih` would put the return before the start.
    Json g{{"tarih", tarih}, {"bugun", tarih}, {"turler", Json::array()},
           {"izin_turleri", {{{"id", "iz-1"}, {"ad", "Hastane"}, {"aktif", true}}}},
           {"ogrenciler",
            {yatiliOgrenci("o-1", "12", "10"), yatiliOgrenci("o-2", "5", "10"), yatiliOgrenci("o-3", "7", "2"),
             yatiliOgrenci("o-4", "0123", "2"), yatiliOgrenci("o-5", "3", "")}},
           {"yoklamalar",
            {{{"ogrenci_id", "o-1"}, {"tur_id", "t-1"}, {"durum", "var"}},
             {{"ogrenci_id", "o-2"}, {"tur_id", "t-1"}, {"durum", "izinli"}, {"izin_tur_id", "iz-1"}},
             {{"ogrenci_id", "o-4"}, {"tur_id", "t-1"}, {"durum", "yok"}}}},
           {"izinler",
            {{{"id", "p-1"}, {"ogrenci_id", "o-3"}, {"izin_tur_id", "iz-x"}, {"izin_turu", "Evci"},
              {"bas_tarih", tarih}, {"bas_tur_id", "t-2"}, {"bas_turu", "Akşam"}, {"donus_tarih", "2025-03-09"},
              {"donus_tur_id", "t-1"}, {"donus_turu", "Sabah"}, {"turler", {"t-2"}}, {"aciklama", "Ailesi aldı"}}}}};
    // Roll calls are named Sabah, Akşam, Etüt 3, Etüt 4 and so on. With `n` = 0 the list stays
    // empty, which `yoklamasizHafta` uses.
    for (int i = 1; i <= n; ++i)
        g["turler"].push_back({{"id", "t-" + std::to_string(i)}, {"ad", i == 1 ? "Sabah" : i == 2 ? "Akşam" : "Etüt " + std::to_string(i)},
                               {"aktif", true}});
    return g;
}

PansiyonGunu okunan(int n = 2)
{
    return PansiyonGunu::json(gun(n));
}

// A week whose Friday is the day above; the other days have no marks and
// only the first roll call.
PansiyonHaftasi hafta(int n = 2)
{
    Json h{{"gunler", Json::array()}};
    for (int i = 0; i < 7; ++i) {
        const std::string t = QDate(2025, 3, 3).addDays(i).toString(Qt::ISODate).toStdString();
        // 3 March 2025 is a Monday, so index 4 is Friday the 7th, the only day with marks and a
        // permit.
        if (i == 4) {
            h["gunler"].push_back(gun(n, t.c_str()));
            continue;
        }
        // The other days have one roll call while Friday has `n`, so a weekly report must gather
        // its roll calls from more than the first day.
        Json g = gun(1, t.c_str());
        g["yoklamalar"] = Json::array();
        g["izinler"] = Json::array();
        h["gunler"].push_back(g);
    }
    return PansiyonHaftasi::json(h);
}

const Tablo::Imza pansiyonImzasi{QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Okul Müdürü"),
                                 QStringLiteral("Kemal Aydın")};

// Takes the shared test heading and changes only its layout.
RaporBasligi cerceve(const PdfDuzeni &duzen = {})
{
    RaporBasligi c = rapor_deneme::cerceve();
    c.duzen = duzen;
    return c;
}

} // namespace

class TstPansiyonBelgeleri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so no layout carries over
    // from one to the next.
    void init() { pdf_raporlari::d = PdfDuzeni(); }

    void izinliSatirlari()
    {
        const PansiyonGunu g = okunan();
        const QList<rapor_verileri::IzinliSatiri> s = rapor_verileri::izinliSatirlari(g, g.ogrenciler);
        QCOMPARE(s.size(), 2);
        // Number 7 precedes number 5, so the rows are not in order of student number.
        QCOMPARE(s[0].numara, QStringLiteral("7"));
        QCOMPARE(s[0].turler, QStringLiteral("Evci"));
        // A permit is described by its start, its return and the note in brackets, each date with
        // its weekday and roll call.
        QCOMPARE(s[0].ayrinti, QStringLiteral("Cum 07.03 Akşam → dönüş Paz 09.03 Sabah (Ailesi aldı)"));
        QCOMPARE(s[1].numara, QStringLiteral("5"));
        QCOMPARE(s[1].turler, QStringLiteral("Hastane"));
        // Leave marked by hand has no dates, so the detail names the roll calls where it was
        // marked.
        QCOMPARE(s[1].ayrinti, QStringLiteral("Yoklamada: Sabah"));
    }

    void gunlukPdf_data()
    {
        QTest::addColumn<int>("yoklama");
        QTest::addColumn<bool>("yatay");
        // Five roll calls still fit upright; the sixth turns the page.
        QTest::newRow("beş") << 5 << false;
        QTest::newRow("altı") << 6 << true;
    }
    void gunlukPdf()
    {
        QFETCH(int, yoklama);
        QFETCH(bool, yatay);
        // Only the first three names may be printed, so "Cem" must be found below and "Dilek" must
        // not.
        const QStringList dort{QStringLiteral("Ali"), QStringLiteral("Banu"), QStringLiteral("Cem"), QStringLiteral("Dilek")};
        const QByteArray b = pdf_raporlari::pansiyonPdf(cerceve(), okunan(yoklama), std::nullopt, dort).olustur().bayt;
        // A4 is about 595 points wide upright and 842 on its side, so 600 separates the two.
        QCOMPARE(pdf_okuma::sayfaBoyutu(b).width() > 600, yatay);
        QCOMPARE(pdf_okuma::bilgi(b, QStringLiteral("Title")), QStringLiteral("Pansiyon yoklama çizelgesi"));
        const QString m = pdf_okuma::metin(b);
        for (const char *beklenen : {"PANSİYON GÜNLÜK YOKLAMA ÇİZELGESİ", "07.03.2025 Cuma", "Oda", "VAR", "YOK", "İZİNLİ",
                                     "V: var", "İZİNLİ ÖĞRENCİLER (2)", "Ailesi aldı", "Yoklamada: Sabah", "Pansiyon nöbetçisi",
                                     "Cem", "UYGUNDUR"})
            QVERIFY2(m.contains(QString::fromUtf8(beklenen)), beklenen);
        QVERIFY(!m.contains(QStringLiteral("Dilek")));
        QVERIFY(!m.contains(QStringLiteral("İŞARETLENMEMİŞ")));
    }

    void gunlukPdfOdasizlar()
    {
        // The empty filter leaves only o-5, who is not on leave, so the leave section must be
        // missing. With no names given, the signature falls back to "Nöbetçi öğretmen".
        const QByteArray b = pdf_raporlari::pansiyonPdf(cerceve(), okunan(), QString(), {}).olustur().bayt;
        const QString m = pdf_okuma::metin(b);
        QVERIFY(m.contains(QStringLiteral("07.03.2025 Cuma (odası girilmemiş öğrenciler)")));
        QVERIFY(m.contains(QStringLiteral("Nöbetçi öğretmen")));
        QVERIFY(!m.contains(QStringLiteral("İZİNLİ ÖĞRENCİLER")));
        // No listed student has a room: no room column.
        QVERIFY(pdf_okuma::kelimeKutusu(b, 1, QStringLiteral("Oda")).isEmpty());
    }

    void haftalikPdf()
    {
        const QByteArray b = pdf_raporlari::pansiyonHaftalikPdf(cerceve(), hafta(4), QStringLiteral("2")).olustur().bayt;
        QCOMPARE(pdf_okuma::sayfaBoyutu(b), QSizeF(842, 595));
        const QString m = pdf_okuma::metin(b);
        // The letters in the legend are initials and need not be unique: Etüt 3 and Etüt 4 both
        // get E.
        for (const char *beklenen : {"PANSİYON HAFTALIK YOKLAMA ÇİZELGESİ", "03.03.2025 - 09.03.2025 (Oda 2)", "Pzt 03.03",
                                     "Paz 09.03", "Yoklamalar: S = Sabah, A = Akşam, E = Etüt 3, E = Etüt 4"})
            QVERIFY2(m.contains(QString::fromUtf8(beklenen)), beklenen);
        // With the preview's portrait and wide margins the table stays on the page.
        const QByteArray dikey =
            pdf_raporlari::pansiyonHaftalikPdf(cerceve(PdfDuzeni(false, 30.0)), hafta(4), std::nullopt).olustur().bayt;
        QCOMPARE(pdf_okuma::sayfaBoyutu(dikey), QSizeF(595, 842));
        const QRectF kutu = pdf_okuma::kelimeKutusu(dikey, 1, QStringLiteral("09.03"));
        // A word that is not found gives an empty box, whose right edge would pass the next check,
        // so it must be ruled out first.
        QVERIFY(!kutu.isEmpty());
        // The 30 mm margin is 30 * 72 / 25.4, about 85 points. The last day's heading must
        // therefore end by about 511, with one point of tolerance.
        QVERIFY(kutu.right() <= 595 - 30 * 72 / 25.4 + 1);
    }

    void yoklamasizHafta()
    {
        Json j{{"gunler", Json::array()}};
        for (int i = 0; i < 7; ++i) {
            Json g = gun(0, QDate(2025, 3, 3).addDays(i).toString(Qt::ISODate).toStdString().c_str());
            // The marks and permits name roll calls that this day does not have, so they are
            // emptied too.
            g["yoklamalar"] = Json::array();
            g["izinler"] = Json::array();
            j["gunler"].push_back(g);
        }
        const PansiyonHaftasi w = PansiyonHaftasi::json(j);
        const QString m = pdf_okuma::metin(pdf_raporlari::pansiyonHaftalikPdf(cerceve(), w, std::nullopt).olustur().bayt);
        QVERIFY(m.contains(QStringLiteral("Yoklamalar: Yok = Yoklama")));
        const XlsxOkuma o = xlsxOku(excel_raporlari::pansiyonHaftalikExcel(QStringLiteral("Okul"), w, std::nullopt, pansiyonImzasi));
        const int b = o.satirBul(QStringLiteral("A"), QStringLiteral("S.No"));
        // Column F normally starts the days. Here it already holds the "Var" total, so no day
        // columns were written.
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(b)), QStringLiteral("Var"));
    }

    void gunlukExcel()
    {
        const XlsxOkuma o = xlsxOku(excel_raporlari::pansiyonExcel(QStringLiteral("Okul"), okunan(), std::nullopt,
                                                                   pansiyonImzasi,
                                                                   {QStringLiteral("Ali"), QStringLiteral("=Banu")}));
        QCOMPARE(o.sayfaAdi, QStringLiteral("Pansiyon"));
        QCOMPARE(o.sayfaDuzeni.value("orientation"), QStringLiteral("portrait"));
        QCOMPARE(o.deger("A3"), QStringLiteral("07.03.2025 Cuma"));
        // The heading row is looked up by its text and the cells below are addressed from it, so
        // the test does not fix the height of the title block.
        const int b = o.satirBul(QStringLiteral("A"), QStringLiteral("S.No"));
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(b)), QStringLiteral("Sabah"));
        QCOMPARE(o.tanimliAdlar.value("_xlnm.Print_Titles"), QStringLiteral("Pansiyon!$%1:$%1").arg(b));
        const int o4 = o.satirBul(QStringLiteral("C"), QStringLiteral("0123"));
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(o4)), QStringLiteral("Y"));
        // The number must be stored as text, since a numeric cell would lose the leading zero of
        // "0123".
        QVERIFY(!o.hucreler.value(QStringLiteral("C%1").arg(o4)).sayi);
        const int isaretsiz = o.satirBul(QStringLiteral("D"), QStringLiteral("İŞARETLENMEMİŞ"));
        QVERIFY(isaretsiz > 0);
        // In the first roll call o-1, o-2 and o-4 are marked, leaving o-3 and o-5. In the second
        // nobody is marked but o-3 is covered by the permit, leaving four.
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(isaretsiz)), QStringLiteral("2"));
        QCOMPARE(o.deger(QStringLiteral("G%1").arg(isaretsiz)), QStringLiteral("4"));
        // Each kind of leave has its own total row, directly below the unmarked row.
        QCOMPARE(o.satirBul(QStringLiteral("D"), QStringLiteral("İZİNLİ: Hastane")), isaretsiz + 1);
        QCOMPARE(o.satirBul(QStringLiteral("D"), QStringLiteral("İZİNLİ: Evci")), isaretsiz + 2);
        QVERIFY(o.satirBul(QStringLiteral("A"), QStringLiteral("İZİNLİ ÖĞRENCİLER (2)")) > isaretsiz);
        bool kutu = false;
        for (const XlsxHucre &c : o.hucreler) {
            kutu = kutu || c.deger.contains(QStringLiteral("Ali\n=Banu"));
            // The name "=Banu" starts like a formula and must be written as plain text, so no cell
            // in the sheet may hold a formula.
            QVERIFY(!c.formul);
        }
        QVERIFY(kutu);
        const XlsxOkuma alti = xlsxOku(excel_raporlari::pansiyonExcel(QStringLiteral("Okul"), okunan(6), QStringLiteral("10"), pansiyonImzasi, {}));
        QCOMPARE(alti.sayfaDuzeni.value("orientation"), QStringLiteral("landscape"));
        QCOMPARE(alti.deger("A3"), QStringLiteral("07.03.2025 Cuma  (Oda 10)"));
    }

    void haftalikExcel_data()
    {
        QTest::addColumn<int>("yoklama");
        QTest::addColumn<double>("genislik");
        // From four roll calls a day the mark columns narrow from 4.2 to 3.2.
        QTest::newRow("üç") << 3 << 4.2;
        QTest::newRow("dört") << 4 << 3.2;
    }
    void haftalikExcel()
    {
        QFETCH(int, yoklama);
        QFETCH(double, genislik);
        const XlsxOkuma o = xlsxOku(excel_raporlari::pansiyonHaftalikExcel(QStringLiteral("Okul"), hafta(yoklama), QString(), pansiyonImzasi));
        QCOMPARE(o.sayfaAdi, QStringLiteral("Pansiyon haftalık"));
        QCOMPARE(o.sayfaDuzeni.value("orientation"), QStringLiteral("landscape"));
        QCOMPARE(o.deger("A3"), QStringLiteral("03.03.2025 - 09.03.2025  (odası girilmemiş öğrenciler)"));
        // The file writes a width with the writer's padding of about 0.66.
        QVERIFY(qAbs(o.genislikler.value(6) - genislik - 0.655) < 0.01);
        const int b = o.satirBul(QStringLiteral("A"), QStringLiteral("S.No"));
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(b)), QStringLiteral("Pzt 03.03"));
        // The heading takes two rows, so "S.No" is merged over both and the first student stands
        // at `b + 2`.
        QVERIFY(o.birlesimler.contains(QStringLiteral("A%1:A%2").arg(b).arg(b + 1)));
        const int s = b + 2;
        // Number 3 is o-5, the only student without a room.
        QCOMPARE(o.deger(QStringLiteral("C%1").arg(s)), QStringLiteral("3"));
        QVERIFY(o.satirBul(QStringLiteral("D"), QStringLiteral("VAR")) > s);
        QVERIFY(o.satirBul(QStringLiteral("A"), QStringLiteral("Okul")) == 1);
    }
};

KAVROLA_TEST(TstPansiyonBelgeleri)
#include "tst_pansiyon_belgeleri.moc"
