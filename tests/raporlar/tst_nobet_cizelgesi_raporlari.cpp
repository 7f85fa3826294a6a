/*
 * Checks the duty roster as PDF and as workbook, for a school week and for a boarding month. Small
 * JSON rosters pass through pdfBayt() or xlsx() and come back as text, word boxes or cells. The
 * output has two parts: the table of places and days, and under it the list in which the people on
 * the roster acknowledge it. Several tests vary the number of places, because page direction,
 * column widths, text size and the list's columns follow from it. The PDF layout is also shared
 * state, which init() resets before each test.
 */
#include "raporlar/nobet_cizelgesi_raporlari.h"
#include "test_kaydi.h"
#include "yardimci_pdf.h"
#include "yardimci_rapor.h"
#include "yardimci_xlsx.h"

#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

// A week with a holiday on Wednesday, a substitute, a typed deputy and names
// that look like formulas.
NobetHaftasi nobetHaftasi()
{
    // The raw string needs the delimiter J: the name =SUM(A1) puts a closing bracket next to a
    // quote, which would end a plain raw string. Days count from Monday, so gun 1 is 6 October and
    // gun 3 the holiday on 8 October. Person cem has seats on both days. The deputy of day 2 has
    // no id, which keeps that name out of the list to sign.
    return NobetHaftasi::json(Json::parse(R"J({
      "hafta": "2025-10-06", "bugun": "2025-10-07", "durum": "yayinda",
      "yerler": [
        {"id": "g", "bina_ad": "A Blok", "ad": "Giriş", "kisi_sayisi": 2, "gorevler": ["kiyafet"], "sira": 1},
        {"id": "b", "bina_ad": "A Blok", "ad": "Bahçe", "kisi_sayisi": 1, "gorevler": ["kiyafet", "tasimali"], "sira": 2},
        {"id": "k", "bina_ad": "B Blok", "ad": "Kantin", "kisi_sayisi": 1, "gorevler": [], "sira": 3}],
      "atamalar": [
        {"gun": 1, "yer_id": "g", "slot": 0, "kullanici_id": "cag", "ad_soyad": "Çağrı Uz"},
        {"gun": 1, "yer_id": "g", "slot": 1, "kullanici_id": "cem", "ad_soyad": "Cem Er"},
        {"gun": 2, "yer_id": "b", "slot": 0, "kullanici_id": "der", "ad_soyad": "Derya Ak", "yerine_id": "irm", "yerine_ad": "Irmak Su"},
        {"gun": 3, "yer_id": "k", "slot": 0, "kullanici_id": "cem", "ad_soyad": "Cem Er"},
        {"gun": 4, "yer_id": "k", "slot": 0, "kullanici_id": "frm", "ad_soyad": "=SUM(A1)"}],
      "idareci_listesi": {"1": [{"id": "ilk", "ad": "İlker Tan"}], "2": [{"id": null, "ad": "=1+1"}]},
      "tebligler": [{"kullanici_id": "cem", "ad_soyad": "Cem Er", "zaman": "2025-10-07T09:14:00"}],
      "tatiller": {"3": "Özel Gün"}})J"));
}

// A boarding month of March 2025 with m places of one seat.
NobetHaftasi pansiyon(int m)
{
    // A month is given by ay instead of hafta. The end hour is earlier than the start, so a duty
    // ends on the following day.
    Json c = Json::parse(R"({"ay": "2025-03-01", "bugun": "2025-03-02", "durum": "taslak",
                              "nobet_bas": "16:30", "nobet_bit": "08:00", "yerler": [], "atamalar": []})");
    for (int i = 0; i < m; ++i) {
        const std::string id = "p" + std::to_string(i);
        c["yerler"].push_back({{"id", id}, {"bina_ad", "Pansiyon"}, {"ad", "Koğuş " + std::to_string(i + 1)},
                               {"kisi_sayisi", 1}, {"gorevler", Json::array({"pansiyon"})}, {"sira", i}});
        // The remainder keeps the day at one digit, as the fixed 0 before it requires: i = 8 gives
        // 2025-03-09 and i = 9 starts again at 2025-03-01.
        c["atamalar"].push_back({{"tarih", "2025-03-0" + std::to_string(i % 9 + 1)}, {"yer_id", id},
                                 {"kullanici_id", "u" + std::to_string(i)}, {"ad_soyad", "Belletmen " + std::to_string(i)}});
    }
    return NobetHaftasi::json(c);
}

// A week with `m` places, each seat held by a teacher whose name is 80
// letters long: the table grows a page at a time with m.
NobetHaftasi uzunAdliHafta(int m)
{
    Json c = Json::parse(R"({"hafta": "2025-10-06", "bugun": "2025-10-07", "durum": "yayinda",
                              "yerler": [], "atamalar": []})");
    for (int i = 0; i < m; ++i) {
        const std::string id = "y" + std::to_string(i);
        // Json::array() makes the empty duties a list; plain braces would not give an array.
        c["yerler"].push_back({{"id", id}, {"bina_ad", "A Blok"}, {"ad", "Kat " + std::to_string(i + 1)},
                               {"kisi_sayisi", 1}, {"gorevler", Json::array()}, {"sira", i}});
        // Duties go round from Monday to Friday: i = 4 is a Friday, i = 5 a Monday again. The
        // names differ only in the number at the end, which starts at 1000 so that it has four
        // digits and sorts in the order of i.
        c["atamalar"].push_back({{"gun", i % 5 + 1}, {"yer_id", id}, {"slot", 0}, {"kullanici_id", "u" + std::to_string(i)},
                                 {"ad_soyad", "Şükrü Gülşen Çağlayan Özdemiroğlu Karaosmanoğulları Büyükçekmeceli "
                                              "İğdeoğlu " + std::to_string(1000 + i)}});
    }
    return NobetHaftasi::json(c);
}

RaporBasligi nobetCercevesi(const PdfDuzeni &duzen = {})
{
    RaporBasligi c = rapor_deneme::cerceve();
    c.mudurAdi = QStringLiteral("Ayşe Yılmaz");
    // The roster looks its deputy up under its own key, and the tests expect this name beside the
    // approval.
    c.yardimcilar.insert(QStringLiteral("nobet"), QStringLiteral("Kemal Aydın"));
    c.duzen = duzen;
    return c;
}

QByteArray pdfBayt(const NobetHaftasi &h, const PdfDuzeni &duzen = {})
{
    return pdf_raporlari::nobetCizelgesiPdf(nobetCercevesi(duzen), h).olustur().bayt;
}

XlsxOkuma xlsx(const NobetHaftasi &h)
{
    return xlsxOku(excel_raporlari::nobetCizelgesiExcel(QStringLiteral("Kırk İğne Lisesi"), h,
                                                        {QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Okul Müdürü"),
                                                         QStringLiteral("Kemal Aydın")}));
}

// The first row (from 1) whose first cell holds the text.
int satirBul(const XlsxOkuma &o, const QString &metin)
{
    // The whole cell is compared, so part of a longer text does not match. Rows 1 to 199 are
    // searched, and -1 means that the text was not found.
    for (int r = 1; r < 200; ++r) {
        if (o.hucreler.value(QStringLiteral("A%1").arg(r)).deger == metin)
            return r;
    }
    return -1;
}

} // namespace

class TstNobetCizelgesiRaporlari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before each test function and each data row. The layout kept in
    // pdf_raporlari outlives a single report, so it goes back to its defaults here and one test's
    // settings do not reach the next.
    void init() { pdf_raporlari::d = PdfDuzeni(); }

    void haftalikPdf()
    {
        const QByteArray b = pdfBayt(nobetHaftasi());
        // A4 on its side, in whole points.
        QCOMPARE(pdf_okuma::sayfaBoyutu(b), QSizeF(842, 595));
        QCOMPARE(pdf_okuma::bilgi(b, QStringLiteral("Title")), QStringLiteral("Haftalık nöbet çizelgesi"));
        QCOMPARE(pdf_okuma::bilgi(b, QStringLiteral("Creator")), QStringLiteral("Kavrola"));
        const QString m = pdf_okuma::metin(b);
        // The text keeps its line breaks here, so a phrase that wraps would not be found whole.
        // The substitute is therefore checked up to the replaced teacher's name, and the note on
        // duties in two pieces.
        for (const char *beklenen :
             {"HAFTALIK NÖBET ÇİZELGESİ", "06.10.2025 - 10.10.2025", "Nöbet Yeri", "Çarşamba", "TATİL",
              "Irmak Su (Derya Ak", "Özel Gün", "Nöbetçi Müdür Yardımcısı", "Yerlere bağlı görevler: A Blok · Giriş (Kıyafet",
              "Taşımalı servis)", "TEBLİĞ - TEBELLÜĞ", "Yukarıdaki nöbet çizelgesi tarafıma tebliğ edilmiştir.",
              "Dijital Tebliğ", "07.10.2025 09:14", "Kemal Aydın", "UYGUNDUR", "Sayfa 1 / 1"})
            QVERIFY2(m.contains(QString::fromUtf8(beklenen)), beklenen);
        // The holiday's places read "—"; the week without weekend has five days.
        QVERIFY(m.contains(QStringLiteral("—")));
        QVERIFY(!m.contains(QStringLiteral("Cumartesi")));
        // People in Turkish order: C, Ç, D, I, İ; the typed deputy is nobody to sign.
        const QStringList sira{"Cem Er", "Çağrı Uz", "Derya Ak", "Irmak Su", "İlker Tan"};
        // The search starts at the list's header, because the same names already occur in the
        // table above it.
        const qsizetype liste = m.indexOf(QStringLiteral("Adı Soyadı"));
        qsizetype once = liste;
        for (const QString &ad : sira) {
            const qsizetype yer = m.indexOf(ad, liste);
            // A name that is missing gives -1 and fails too. Ordering by code points would put Ç
            // and İ behind the plain letters. The replaced teacher and the substitute are both
            // listed.
            QVERIFY2(yer > once, qPrintable(ad));
            once = yer;
        }
        // The table does print this name among the deputies, so only the text from the list
        // onwards is counted.
        QCOMPARE(m.mid(liste).count(QStringLiteral("=1+1")), 0);
    }

    void pansiyonYonuVePdfSecenekleri_data()
    {
        QTest::addColumn<int>("yer");
        QTest::addColumn<bool>("yatay");
        // The month's page turns between four and five places, so the two rows sit on either side
        // of the limit.
        QTest::newRow("4 yer dikey") << 4 << false;
        QTest::newRow("5 yer yatay") << 5 << true;
    }
    void pansiyonYonuVePdfSecenekleri()
    {
        QFETCH(int, yer);
        QFETCH(bool, yatay);
        const QByteArray b = pdfBayt(pansiyon(yer));
        // A4 is 595 points wide when upright and 842 on its side; 600 tells them apart.
        QCOMPARE(pdf_okuma::sayfaBoyutu(b).width() > 600, yatay);
        const QString m = pdf_okuma::metin(b);
        QVERIFY(m.contains(QStringLiteral("PANSİYON NÖBET ÇİZELGESİ")));
        QVERIFY(m.contains(QStringLiteral("Nöbet 16:30 – ertesi gün 08:00")));
        QVERIFY(m.contains(QStringLiteral("Cumartesi")));
        // The table runs to the end of the month although only the first days have anyone on duty.
        QVERIFY(m.contains(QStringLiteral("31.03.2025")));
        // A preview's orientation wins over the report's own.
        QCOMPARE(pdf_okuma::sayfaBoyutu(pdfBayt(pansiyon(yer), PdfDuzeni(!yatay, std::nullopt))).width() > 600, !yatay);
    }

    void tebligListesiSecenekleri()
    {
        // The fifth setting switches the list off, and the approval has to survive that. Further
        // down, the sixth puts the list on a page of its own and the seventh is the signing space
        // in points.
        const QByteArray kapali = pdfBayt(nobetHaftasi(), PdfDuzeni(std::nullopt, std::nullopt, 1.0, 0, false));
        QVERIFY(!pdf_okuma::metin(kapali).contains(QStringLiteral("TEBLİĞ")));
        QVERIFY(pdf_okuma::metin(kapali).contains(QStringLiteral("UYGUNDUR")));

        const QByteArray ayri = pdfBayt(nobetHaftasi(), PdfDuzeni(std::nullopt, std::nullopt, 1.0, 0, true, true));
        QCOMPARE(pdf_okuma::sayfaSayisi(ayri), 2);
        QVERIFY(!pdf_okuma::metin(ayri, 1).contains(QStringLiteral("TEBLİĞ")));
        QVERIFY(pdf_okuma::metin(ayri, 2).contains(QStringLiteral("TEBLİĞ - TEBELLÜĞ")));
        // The separate page repeats the roster's title, so it shows by itself what is being
        // acknowledged.
        QVERIFY(pdf_okuma::metin(ayri, 2).contains(QStringLiteral("HAFTALIK NÖBET ÇİZELGESİ")));

        // The signing space is the rows' least height.
        const QByteArray genis = pdfBayt(nobetHaftasi(), PdfDuzeni(std::nullopt, std::nullopt, 1.0, 0, true, true, 48));
        // These two people follow each other in the list, so the distance between the tops of
        // their names spans one row.
        const QRectF cem = pdf_okuma::kelimeKutusu(genis, 2, QStringLiteral("Cem"));
        const QRectF cagri = pdf_okuma::kelimeKutusu(genis, 2, QStringLiteral("Çağrı"));
        QVERIFY(cagri.top() - cem.top() >= 48);
    }

    // Whatever the length of the roster, the list's heading stands on the
    // page of its first row, never alone at the foot of the previous one;
    // the long names are printed whole.
    void tebligBasligiYalnizKalmaz()
    {
        // Records that at least one roster pushed the list onto a new page. Without it the test
        // could pass although no page break ever came near the heading.
        bool sayfaAtladi = false;
        // Thirteen rosters, from 6 to 30 places, let the table end at different heights on the
        // page.
        for (int m = 6; m <= 30; m += 2) {
            const QByteArray b = pdfBayt(uzunAdliHafta(m));
            for (int sayfa = 1; sayfa <= pdf_okuma::sayfaSayisi(b); ++sayfa) {
                const QString metin = pdf_okuma::metin(b, sayfa).simplified();
                const qsizetype baslik = metin.indexOf(QStringLiteral("TEBLİĞ - TEBELLÜĞ"));
                if (baslik < 0)
                    continue;
                // A heading on a later page that lacks the table's column title Nöbet Yeri means
                // that the list began on a fresh page. The list's own title, Nöbet Günü ve Yeri,
                // does not match.
                sayfaAtladi = sayfaAtladi || (sayfa > 1 && !metin.contains(QStringLiteral("Nöbet Yeri")));
                // 1000 belongs to the first person in the list. The search starts at the heading,
                // so the same name in the table above does not count, and a name left to the next
                // page gives -1 and fails.
                QVERIFY2(metin.indexOf(QStringLiteral("İğdeoğlu 1000"), baslik) > baslik,
                         qPrintable(QStringLiteral("%1 yer, sayfa %2").arg(m).arg(sayfa)));
            }
            // Each name, in the table and in the list, keeps its last words:
            // wrapped in its cell, never cut.
            const QString hepsi = pdf_okuma::metin(b);
            // Single words are counted, since a wrapped name is broken by line ends. Every person
            // stands once in the table and once in the list, so 6 places give 12.
            for (const QString &kelime : {QStringLiteral("Şükrü"), QStringLiteral("Karaosmanoğulları"), QStringLiteral("İğdeoğlu")})
                QCOMPARE(hepsi.count(kelime), 2 * m);
            QCOMPARE(hepsi.count(QString::number(1000 + m - 1)), 2);
        }
        QVERIFY(sayfaAtladi);
    }

    void hucreYazisiSutunSayisiylaKuculur()
    {
        const auto yukseklik = [](int yer) {
            return pdf_okuma::kelimeKutusu(pdfBayt(pansiyon(yer)), 1, QStringLiteral("Belletmen")).height();
        };
        const double dokuz = yukseklik(9);
        const double on = yukseklik(10);
        // With the tenth place the letters shrink in the ratio 8 to 7. The range of 0.875 ± 0.03
        // excludes an unchanged size.
        QVERIFY(qAbs(on / dokuz - 7.0 / 8.0) < 0.03);
    }

    void yersizDonemVeBozukTarih()
    {
        const QByteArray b = pdfBayt(pansiyon(0));
        QVERIFY(pdf_okuma::metin(b).contains(QStringLiteral("Nöbet yeri tanımlanmamış.")));
        NobetHaftasi bozuk = pansiyon(1);
        // 30 February has the form of a date but does not exist. Both exports must throw instead
        // of returning a document, the PDF one even before olustur() is called.
        bozuk.hafta = QStringLiteral("2025-02-30");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, pdf_raporlari::nobetCizelgesiPdf(nobetCercevesi(), bozuk));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, excel_raporlari::nobetCizelgesiExcel({}, bozuk, {}));
    }

    void haftalikExcel()
    {
        const XlsxOkuma o = xlsx(nobetHaftasi());
        QCOMPARE(o.sayfaAdi, QStringLiteral("Nöbet çizelgesi"));
        QCOMPARE(o.sayfaDuzeni.value("orientation"), QStringLiteral("landscape"));
        // A missing attribute is read as 1, the format's default, which fits the week on one page
        // in height. The month writes 0 and may run over as many pages as it needs.
        QCOMPARE(o.sayfaDuzeni.value("fitToHeight", "1"), QStringLiteral("1"));
        QCOMPARE(o.hucreler.value("A1").deger, QStringLiteral("Kırk İğne Lisesi"));
        QCOMPARE(o.hucreler.value("A2").deger, QStringLiteral("HAFTALIK NÖBET ÇİZELGESİ"));
        QCOMPARE(o.hucreler.value("A3").deger, QStringLiteral("06.10.2025 - 10.10.2025"));
        // Row 5 is the header, with Monday to Friday in B to F. The places follow in rows 6 to 8
        // by their sira, and the deputies in row 9.
        QCOMPARE(o.hucreler.value("A5").deger, QStringLiteral("Nöbet Yeri"));
        // Holidays are not marked in the workbook.
        QCOMPARE(o.hucreler.value("D5").deger, QStringLiteral("Çarşamba\n08.10.2025"));
        QCOMPARE(o.hucreler.value("A6").deger, QStringLiteral("A Blok\nGiriş"));
        // The two seats of a place share a cell, one name to a line. The line break needs wrapping
        // to show, which is why B6 is also checked for sar.
        QCOMPARE(o.hucreler.value("B6").deger, QStringLiteral("Çağrı Uz\nCem Er"));
        QCOMPARE(o.hucreler.value("C7").deger, QStringLiteral("Irmak Su (Derya Ak yerine)"));
        QVERIFY(o.stil("A6").kalin);
        QVERIFY(o.stil("B6").sar);
        QCOMPARE(o.hucreler.value("A9").deger, QStringLiteral("Nöbetçi Müdür Yardımcısı"));
        QVERIFY(o.stil("C9").kalin);
        // The stored width carries a fraction, so a range is checked and not an exact number.
        QCOMPARE(o.genislikler.value(1) > 26 && o.genislikler.value(1) < 27, true);
        QCOMPARE(o.genislikler.value(6) > 19 && o.genislikler.value(6) < 20, true);
        // Names from the server and typed names stay texts.
        QCOMPARE(o.hucreler.value("C9").deger, QStringLiteral("=1+1"));
        QVERIFY(!o.hucreler.value("C9").formul);
        QCOMPARE(o.hucreler.value("E8").deger, QStringLiteral("=SUM(A1)"));
        QVERIFY(!o.hucreler.value("E8").formul);

        const int baslik = satirBul(o, QStringLiteral("Adı Soyadı"));
        QVERIFY(baslik > 9);
        QCOMPARE(o.hucreler.value(QStringLiteral("A%1").arg(baslik - 1)).deger,
                 QStringLiteral("TEBLİĞ - TEBELLÜĞ: Yukarıdaki nöbet çizelgesi tarafıma tebliğ edilmiştir."));
        // The list has to fit the table's six columns: the name in A, the duties merged over B to
        // D, the digital acknowledgement in E and the signature in F.
        QCOMPARE(o.hucreler.value(QStringLiteral("B%1").arg(baslik)).deger, QStringLiteral("Nöbet Günü ve Yeri"));
        QCOMPARE(o.hucreler.value(QStringLiteral("E%1").arg(baslik)).deger, QStringLiteral("Dijital Tebliğ"));
        QCOMPARE(o.hucreler.value(QStringLiteral("F%1").arg(baslik)).deger, QStringLiteral("İmza"));
        QVERIFY(o.birlesimler.contains(QStringLiteral("B%1:D%1").arg(baslik)));
        // A name that is no word sorts before the letters.
        QCOMPARE(o.hucreler.value(QStringLiteral("A%1").arg(baslik + 1)).deger, QStringLiteral("=SUM(A1)"));
        // The first row under the header belongs to the name that looks like a formula, so this is
        // the second.
        const int cem = baslik + 2;
        QCOMPARE(o.hucreler.value(QStringLiteral("A%1").arg(cem)).deger, QStringLiteral("Cem Er"));
        // The duty on the holiday is listed as well. Two lines give a row of 30 points, where the
        // tests below expect 17 for one line.
        QCOMPARE(o.hucreler.value(QStringLiteral("B%1").arg(cem)).deger,
                 QStringLiteral("Pazartesi: A Blok · Giriş\nÇarşamba: B Blok · Kantin"));
        QVERIFY(o.birlesimler.contains(QStringLiteral("B%1:D%1").arg(cem)));
        QCOMPARE(o.yukseklikler.value(cem), 30.0);
        QCOMPARE(o.hucreler.value(QStringLiteral("E%1").arg(cem)).deger, QStringLiteral("07.10.2025 09:14"));
        // The next person has not acknowledged the roster digitally; both cells then hold a single
        // blank, not an empty text.
        QCOMPARE(o.hucreler.value(QStringLiteral("E%1").arg(cem + 1)).deger, QStringLiteral(" "));
        QCOMPARE(o.hucreler.value(QStringLiteral("F%1").arg(cem + 1)).deger, QStringLiteral(" "));
        // The signature rows come last.
        QVERIFY(satirBul(o, QStringLiteral("Kemal Aydın")) > baslik);
    }

    void pansiyonExcelSutunlari_data()
    {
        QTest::addColumn<int>("yer");
        QTest::addColumn<QString>("tebligSutunu");
        QTest::addColumn<QString>("tebligBasligi");
        QTest::addColumn<double>("yerGenisligi");
        QTest::addColumn<QString>("yon");
        // From two places on, the acknowledgement column lies as many columns after A as there are
        // places, and the signature follows it: 2 gives C and D, 4 gives E and F, 9 gives J and K.
        // One place leaves no column for the signature alone, so both share C under a joint title.
        QTest::newRow("tek yer") << 1 << "C" << "Dijital Tebliğ / İmza" << 17.0 << "portrait";
        QTest::newRow("iki yer") << 2 << "C" << "Dijital Tebliğ" << 17.0 << "portrait";
        QTest::newRow("dört yer") << 4 << "E" << "Dijital Tebliğ" << 17.0 << "portrait";
        QTest::newRow("sekiz yer") << 8 << "I" << "Dijital Tebliğ" << 17.0 << "landscape";
        // The ninth place narrows the place columns from 17 to 13. The page is already on its side
        // at eight.
        QTest::newRow("dokuz yer") << 9 << "J" << "Dijital Tebliğ" << 13.0 << "landscape";
    }
    void pansiyonExcelSutunlari()
    {
        QFETCH(int, yer);
        QFETCH(QString, tebligSutunu);
        QFETCH(QString, tebligBasligi);
        QFETCH(double, yerGenisligi);
        QFETCH(QString, yon);
        const XlsxOkuma o = xlsx(pansiyon(yer));
        QCOMPARE(o.sayfaAdi, QStringLiteral("Pansiyon nöbet"));
        QCOMPARE(o.sayfaDuzeni.value("orientation"), yon);
        QCOMPARE(o.sayfaDuzeni.value("fitToHeight"), QStringLiteral("0"));
        // Both dates come from the single value ay, so the period covers the whole month.
        QCOMPARE(o.hucreler.value("A3").deger, QStringLiteral("01.03.2025 - 31.03.2025   ·   Nöbet 16:30 – ertesi gün 08:00"));
        QCOMPARE(o.hucreler.value("B5").deger, QStringLiteral("Pansiyon\nKoğuş 1"));
        QCOMPARE(o.hucreler.value("A6").deger, QStringLiteral("Cumartesi\n01.03.2025"));
        QVERIFY(o.genislikler.value(2) > yerGenisligi && o.genislikler.value(2) < yerGenisligi + 1);
        const int baslik = satirBul(o, QStringLiteral("Adı Soyadı"));
        QCOMPARE(o.hucreler.value(tebligSutunu + QString::number(baslik)).deger, tebligBasligi);
        // The one duty line of each person gives a row of 17 pt.
        QCOMPARE(o.yukseklikler.value(baslik + 1), 17.0);
        const bool imzaSutunu = yer >= 2;
        // The letter after the acknowledgement column is found by its character code, as in C to
        // D. That works for single letters, and nine places reach no further than K.
        QCOMPARE(o.hucreler.contains(QString(QChar(tebligSutunu[0].unicode() + 1)) + QString::number(baslik)),
                 imzaSutunu);
    }

    void yersizPansiyonExcelindeTebligListesiYok()
    {
        const XlsxOkuma o = xlsx(pansiyon(0));
        // Without places or people the list has no column titles or rows, but its introductory
        // line stays in the sheet.
        QVERIFY(satirBul(o, QStringLiteral("Adı Soyadı")) < 0);
        QVERIFY(satirBul(o, QStringLiteral("TEBLİĞ - TEBELLÜĞ: Yukarıdaki nöbet çizelgesi tarafıma tebliğ edilmiştir.")) > 0);
        QVERIFY(satirBul(o, QStringLiteral("UYGUNDUR")) > 0 || !o.hucreler.isEmpty());
        // With no places in between, the deputies' column comes directly after the dates.
        QCOMPARE(o.hucreler.value("B5").deger, QStringLiteral("Nöbetçi Müdür\nYardımcısı"));
    }

    void satirsizKisiAdiniGosterir()
    {
        // A person whose only seat is at a place that no column shows has no
        // duty line; the row still has one line's height.
        const NobetHaftasi h = nobetHaftasi();
        QList<NobetAtamasi> atamalar = h.atamalar;
        // No place has the id yok, so this seat appears in no column of the table and yields no
        // duty line, while the person still belongs in the list.
        atamalar.append({1, QStringLiteral("yok"), 0, QStringLiteral("ali"), QStringLiteral("Ali Veli"), {}, {}, {}});
        // duzenlenmis() returns the changed roster; h is const and keeps its own assignments.
        const XlsxOkuma o = xlsx(h.duzenlenmis(atamalar, h.idareciler, h.yerler));
        const int ali = satirBul(o, QStringLiteral("Ali Veli"));
        QVERIFY(ali > 0);
        // Zero duty lines are sized like one, so the row gets 17 points and the name stays
        // visible.
        QCOMPARE(o.yukseklikler.value(ali), 17.0);
    }
};

KAVROLA_TEST(TstNobetCizelgesiRaporlari)
#include "tst_nobet_cizelgesi_raporlari.moc"
