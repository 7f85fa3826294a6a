/*
 * Follows a week's bus attendance and meal data from the JSON answer through ServisRaporu and
 * YemekRaporu to the PDF and Excel reports. The samples hold awkward input on purpose: repeated
 * marks, values of the wrong type, unknown students and texts that look like formulas. The first
 * tests check how the data is sorted, counted and rejected; the later ones check that the same
 * figures arrive in the documents. Tests that need a changed answer edit their own copy of the
 * sample.
 */
#include "raporlar/yoklama_belgeleri.h"
#include "test_kaydi.h"
#include "yardimci_pdf.h"
#include "yardimci_rapor.h"
#include "yardimci_xlsx.h"

#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

const Json gunler = {"2025-01-06", "2025-01-07", "2025-01-08", "2025-01-09", "2025-01-10"};

// An empty koy stands for a student whose village was not entered. numara is a string, so a test
// can pass a value such as "=1+2" that is no number.
Json yoklananOgrenci(const char *id, const char *numara, const char *sinif, const char *koy = "")
{
    return {{"id", id}, {"numara", numara}, {"ad", std::string("Öğrenci ") + id}, {"soyad", "Kaya"},
            {"sinif", sinif}, {"koy", koy}};
}

// Villages that differ only in case, a student without one, odd marks and a
// mark of a student who is not on the list.
Json servis()
{
    return {{"gunler", gunler},
            {"ogrenciler",
             {yoklananOgrenci("y", "7", "9-A"), yoklananOgrenci("b", "5", "10-A", "çamlık"),
              yoklananOgrenci("a", "3", "9-B", "Çamlık"), yoklananOgrenci("c", "4", "9-A", "Akyurt")}},
            {"yoklamalar",
             {{{"ogrenci_id", "a"}, {"tarih", "2025-01-06"}, {"sabah", true}, {"aksam", true}},
              {{"ogrenci_id", "a"}, {"tarih", "2025-01-06"}, {"sabah", true}},
              {{"ogrenci_id", "b"}, {"tarih", "2025-01-07"}, {"sabah", 1}, {"aksam", "true"}},
              {{"ogrenci_id", "y"}, {"tarih", "2025-01-10"}, {"sabah", true}, {"aksam", true}},
              {{"ogrenci_id", "yabanci"}, {"tarih", "2025-01-06"}, {"sabah", true}, {"aksam", true}}}}};
}

// The first meal of student a appears twice and one entry belongs to nobody on the list, so a
// plain count of the entries would give wrong totals.
Json yemek()
{
    return {{"gunler", gunler},
            {"ogrenciler",
             {yoklananOgrenci("b", "12", "10-A"), yoklananOgrenci("a", "3", "9-B"), yoklananOgrenci("c", "=1+2", "9-B")}},
            {"yiyenler",
             {{{"ogrenci_id", "a"}, {"tarih", "2025-01-06"}}, {{"ogrenci_id", "a"}, {"tarih", "2025-01-06"}},
              {{"ogrenci_id", "a"}, {"tarih", "2025-01-07"}}, {{"ogrenci_id", "b"}, {"tarih", "2025-01-06"}},
              {{"ogrenci_id", "yabanci"}, {"tarih", "2025-01-08"}}}}};
}

GunNobetcileri nobetciler()
{
    GunNobetcileri g;
    // Four names on day 1 are one more than the PDF box prints, which lets the tests tell the PDF
    // from the workbook.
    g.koy(1, {QStringLiteral("Ayşe Ak"), QStringLiteral("Berk Can"), QStringLiteral("Cem Er"), QStringLiteral("Dilek Su")});
    g.koy(2, {QStringLiteral("Emre Tan")});
    return g;
}

const Tablo::Imza yoklamaImzasi{QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Okul Müdürü"), QString()};

} // namespace

class TstHaftalikYoklamalar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before every test and every data row. The PDF layout is shared state, so
    // it is set back here to keep one test from affecting the next.
    void init() { pdf_raporlari::d = PdfDuzeni(); }

    void servisRaporu()
    {
        const ServisRaporu r = ServisRaporu::json(servis());
        QStringList sira;
        for (const Ogrenci &o : r.ogrenciler)
            sira.append(o.id);
        // Sorted by village first, with the missing village last: y is in 9-A but comes after b
        // from 10-A. "Çamlık" and "çamlık" stay two villages.
        QCOMPARE(sira, QStringList({"c", "a", "b", "y"}));
        QCOMPARE(r.koyler, QStringList({"Akyurt", "Çamlık", "çamlık", ""}));
        QVERIFY(r.sabah("a", "2025-01-06"));
        QVERIFY2(!r.aksam("a", "2025-01-06"), "a later mark replaces the earlier");
        // Only a JSON true counts as present; the number 1 and the text "true" do not. A student
        // without marks is simply absent.
        QVERIFY(!r.sabah("b", "2025-01-07"));
        QVERIFY(!r.aksam("b", "2025-01-07"));
        QVERIFY(!r.sabah("z", "2025-01-06"));
        QCOMPARE(r.listelenen(rapor_verileri::hepsi()).size(), 4);
        // An empty string is a real filter here, the students without a village. "All villages"
        // therefore needs a value of its own, a single null character, which no village name would
        // contain.
        QCOMPARE(r.listelenen(QString()).size(), 1);
        QCOMPARE(r.listelenen(QStringLiteral("çamlık")).size(), 1);
        QVERIFY(rapor_verileri::hepsi() != QString());
        QCOMPARE(rapor_verileri::hepsi(), QString(QChar(u'\0')));
    }

    void yemekRaporu()
    {
        const YemekRaporu r = YemekRaporu::json(yemek());
        QCOMPARE(r.ogrenciler.front().id, QStringLiteral("a"));
        QCOMPARE(r.ogrenciler.back().id, QStringLiteral("b"));
        // Students a and b make 2, as the doubled entry counts once. The week's 3 are a on two
        // days and b on one; the entry of the unknown student on 8 January adds nothing.
        QCOMPARE(r.gunToplami("2025-01-06"), 2);
        QCOMPARE(r.gunToplami("2025-01-08"), 0);
        QCOMPARE(r.haftaToplami(), 3);
        QCOMPARE(r.yedigiGunler("a"), 2);
    }

    void bozukCevap_data()
    {
        QTest::addColumn<bool>("servisMi");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("deger");
        // yol is a JSON pointer into the sample answer, and an empty deger means that the key is
        // removed instead of replaced.
        QTest::newRow("gunler yok") << true << "/gunler" << QByteArray();
        QTest::newRow("ogrenciler nesne") << true << "/ogrenciler" << QByteArray("{}");
        QTest::newRow("yoklama ogrencisiz") << true << "/yoklamalar/0/ogrenci_id" << QByteArray();
        QTest::newRow("yoklama tarihi sayi") << true << "/yoklamalar/0/tarih" << QByteArray("5");
        QTest::newRow("ogrenci numarasiz") << true << "/ogrenciler/0/numara" << QByteArray();
        QTest::newRow("yiyenler yok") << false << "/yiyenler" << QByteArray();
        QTest::newRow("yiyen kimliği sayi") << false << "/yiyenler/0/ogrenci_id" << QByteArray("7");
        QTest::newRow("gun tarih degil") << false << "/gunler/0" << QByteArray("\"pazartesi\"");
    }
    void bozukCevap()
    {
        QFETCH(bool, servisMi);
        QFETCH(QString, yol);
        QFETCH(QByteArray, deger);
        Json c = servisMi ? servis() : yemek();
        const Json::json_pointer p(yol.toStdString());
        // Removal goes through the parent with the last part of the path as key. That works
        // because each row without a value ends in an object key; erasing by key on an array would
        // itself throw. Replacement values are parsed, so "5" becomes a number and not a text.
        if (deger.isEmpty())
            c[p.parent_pointer()].erase(p.back());
        else
            c[p] = Json::parse(deger.toStdString());
        if (servisMi)
            QVERIFY_THROWS_EXCEPTION(std::exception, ServisRaporu::json(c));
        else
            QVERIFY_THROWS_EXCEPTION(std::exception, YemekRaporu::json(c));
    }

    void servisPdf_data()
    {
        QTest::addColumn<bool>("suzgecli");
        QTest::newRow("bütün köyler") << false;
        QTest::newRow("köysüzler") << true;
    }
    void servisPdf()
    {
        QFETCH(bool, suzgecli);
        const ServisRaporu r = ServisRaporu::json(servis());
        // The two empty cases differ: no value means every village, while an optional holding an
        // empty string means only students without one.
        const std::optional<QString> koy = suzgecli ? std::optional(QString()) : std::nullopt;
        const QByteArray b = pdf_raporlari::servisPdf(rapor_deneme::cerceve(), r, koy, nobetciler()).olustur().bayt;
        QCOMPARE(pdf_okuma::sayfaBoyutu(b), QSizeF(595, 842));
        QCOMPARE(pdf_okuma::bilgi(b, QStringLiteral("Title")), QStringLiteral("Taşımalı servis çizelgesi"));
        const QString m = pdf_okuma::metin(b);
        QVERIFY(m.contains(QStringLiteral("TAŞIMALI SERVİS HAFTALIK ÖĞRENCİ DEVAM-DEVAMSIZLIK ÇİZELGESİ")));
        // Each text must be present in exactly one of the two runs, so comparing with the flag
        // also catches a filter that is ignored. Student y has no village and appears in both.
        QCOMPARE(m.contains(QStringLiteral("06.01.2025 - 10.01.2025 (Köyü girilmemiş)")), suzgecli);
        QCOMPARE(m.contains(QStringLiteral("ÇAMLIK")), !suzgecli);
        QCOMPARE(m.contains(QStringLiteral("Öğrenci y Kaya")), true);
        for (const char *beklenen : {"Geldi", "Gitti", "TOPLAM", "Pazartesi", "Cuma", "Ayşe Ak", "Cem Er", "Emre Tan",
                                     "Nöbetçi Öğrt. 3", "UYGUNDUR"})
            QVERIFY2(m.contains(QString::fromUtf8(beklenen)), beklenen);
        // Three names in the box; the fourth only in the workbook.
        QVERIFY(!m.contains(QStringLiteral("Dilek Su")));
    }

    void yemekPdf()
    {
        const YemekRaporu r = YemekRaporu::json(yemek());
        const QByteArray b = pdf_raporlari::yemekPdf(rapor_deneme::cerceve(), r, {}).olustur().bayt;
        QCOMPARE(pdf_okuma::sayfaBoyutu(b), QSizeF(595, 842));
        const QString m = pdf_okuma::metin(b);
        for (const char *beklenen : {"YEMEK TAKİP ÇİZELGESİ", "06.01.2025 - 10.01.2025", "06/01", "Pzt", "=1+2",
                                     "TOPLAM", "Nöbetçi Öğrt. 1"})
            QVERIFY2(m.contains(QString::fromUtf8(beklenen)), beklenen);
        // An empty student list is valid input and must give a page with a message instead of an
        // error.
        const YemekRaporu bos = YemekRaporu::json({{"gunler", gunler}, {"ogrenciler", Json::array()}, {"yiyenler", Json::array()}});
        QVERIFY(pdf_okuma::metin(pdf_raporlari::yemekPdf(rapor_deneme::cerceve(), bos, {}).olustur().bayt)
                    .contains(QStringLiteral("Yemekhane listesinde öğrenci yok.")));
    }

    void zorAdlar()
    {
        // "&", quotes, right-to-left text and 200 characters: wrapped in the
        // PDF, kept whole as text in the workbook.
        const std::string uzun = "Ayşe \"Gül\" & <Ela> " + std::string(180, 'x');
        Json c = yemek();
        // The changes go by place in the JSON, where 0 is student b and 1 is student a;
        // YemekRaporu sorts them afterwards.
        c["ogrenciler"][0]["ad"] = uzun;
        c["ogrenciler"][1]["ad"] = "مريم";
        const YemekRaporu r = YemekRaporu::json(c);
        const QByteArray b = pdf_raporlari::yemekPdf(rapor_deneme::cerceve(), r, {}).olustur().bayt;
        QCOMPARE(pdf_okuma::sayfaBoyutu(b), QSizeF(595, 842));
        const QString m = pdf_okuma::metin(b);
        QVERIFY(m.contains(QStringLiteral("Ayşe \"Gül\" & <Ela>")));
        QVERIFY(m.contains(QStringLiteral("TOPLAM")));
        const XlsxOkuma o = xlsxOku(excel_raporlari::yemekExcel(QStringLiteral("Okul"), r, yoklamaImzasi, {}));
        bool tam = false;
        // The whole text is compared, so a shortened name fails. All cells are searched because
        // the row depends on the sorting.
        for (const XlsxHucre &h : o.hucreler)
            tam = tam || h.deger == QString::fromStdString(uzun) + QStringLiteral(" Kaya");
        QVERIFY(tam);
    }

    void cokOgrenciSayfalaraBolunur()
    {
        Json c = yemek();
        // With the three from the sample this makes 153 students, enough for at least three pages,
        // and the column headings must be found on each of them.
        for (int i = 0; i < 150; ++i)
            c["ogrenciler"].push_back(yoklananOgrenci(("x" + std::to_string(i)).c_str(), std::to_string(100 + i).c_str(), "11-A"));
        const QByteArray b =
            pdf_raporlari::yemekPdf(rapor_deneme::cerceve(), YemekRaporu::json(c), nobetciler()).olustur().bayt;
        const int n = pdf_okuma::sayfaSayisi(b);
        QVERIFY(n >= 3);
        for (int s = 1; s <= n; ++s)
            QVERIFY(pdf_okuma::metin(b, s).contains(QStringLiteral("Ad Soyad")));
    }

    void servisExcel()
    {
        Json c = servis();
        // Place 2 is student a, the only one left by the "Çamlık" filter below, so the surname
        // that looks like a formula really reaches the sheet. It must be written as text, or Excel
        // would calculate it.
        c["ogrenciler"][2]["soyad"] = "=1+1";
        const ServisRaporu r = ServisRaporu::json(c);
        const XlsxOkuma o =
            xlsxOku(excel_raporlari::servisExcel(QStringLiteral("Okul"), r, QStringLiteral("Çamlık"), yoklamaImzasi, nobetciler()));
        for (const XlsxHucre &h : o.hucreler)
            QVERIFY(!h.formul);
        QCOMPARE(o.sayfaAdi, QStringLiteral("Taşımalı"));
        QCOMPARE(o.deger("A3"), QStringLiteral("06.01.2025 - 10.01.2025  (Çamlık)"));
        // The header row is looked up and the other rows are counted from it, so a change in the
        // title lines above does not break these checks.
        const int b = o.satirBul(QStringLiteral("A"), QStringLiteral("S.No"));
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(b)), QStringLiteral("06.01 Pzt"));
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(b + 1)), QStringLiteral("Geldi"));
        QVERIFY(o.birlesimler.contains(QStringLiteral("F%1:G%1").arg(b)));
        QVERIFY(o.birlesimler.contains(QStringLiteral("A%1:A%2").arg(b).arg(b + 1)));
        QCOMPARE(o.tanimliAdlar.value("_xlnm.Print_Titles"), QStringLiteral("'Taşımalı'!$%1:$%2").arg(b).arg(b + 1));
        // The header takes two rows, day over "Geldi" and "Gitti", so the first student stands two
        // below it. Monday's pair reads "+" and "-" because the later mark dropped the afternoon.
        const int s = b + 2;
        QCOMPARE(o.deger(QStringLiteral("B%1").arg(s)), QStringLiteral("ÇAMLIK"));
        QVERIFY(o.stil(QStringLiteral("B%1").arg(s)).kalin);
        QVERIFY(o.hucreler.value(QStringLiteral("C%1").arg(s)).sayi);
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(s)), QStringLiteral("+"));
        QCOMPARE(o.deger(QStringLiteral("G%1").arg(s)), QStringLiteral("-"));
        // One student passes the filter, so the total row follows directly. Its "1 öğrenci" is
        // text, while the daily count must be a number.
        const int t = s + 1;
        QCOMPARE(o.deger(QStringLiteral("B%1").arg(t)), QStringLiteral("TOPLAM"));
        QCOMPARE(o.deger(QStringLiteral("D%1").arg(t)), QStringLiteral("1 öğrenci"));
        QCOMPARE(o.deger(QStringLiteral("F%1").arg(t)), QStringLiteral("1"));
        QVERIFY(o.hucreler.value(QStringLiteral("F%1").arg(t)).sayi);
        // Every duty name in the workbook's box, one per line.
        bool dordu = false;
        for (const XlsxHucre &h : o.hucreler)
            dordu = dordu || h.deger.contains(QStringLiteral("Cem Er\nDilek Su"));
        QVERIFY(dordu);
    }

    void yemekExcel()
    {
        const YemekRaporu r = YemekRaporu::json(yemek());
        const XlsxOkuma o =
            xlsxOku(excel_raporlari::yemekExcel(QStringLiteral("Okul"), r, yoklamaImzasi, nobetciler()));
        QCOMPARE(o.sayfaAdi, QStringLiteral("Yemekhane"));
        const int b = o.satirBul(QStringLiteral("A"), QStringLiteral("S.No"));
        QCOMPARE(o.deger(QStringLiteral("E%1").arg(b)), QStringLiteral("06.01\nPzt"));
        // The header is one row here and students follow by grade: a, then c, then b. That puts c,
        // whose number is "=1+2", on row b + 2, where it must be text and not a formula.
        QCOMPARE(o.deger(QStringLiteral("B%1").arg(b + 2)), QStringLiteral("=1+2"));
        QVERIFY(!o.hucreler.value(QStringLiteral("B%1").arg(b + 2)).formul);
        const int t = o.satirBul(QStringLiteral("C"), QStringLiteral("TOPLAM (3 öğrenci)"));
        // One header row and three students put the total four rows down. Column E is 6 January
        // with 2 meals and G is 8 January, whose only entry belongs to the unknown student, hence
        // 0.
        QCOMPARE(t, b + 4);
        QCOMPARE(o.deger(QStringLiteral("E%1").arg(t)), QStringLiteral("2"));
        QCOMPARE(o.deger(QStringLiteral("G%1").arg(t)), QStringLiteral("0"));
        bool etiket = false;
        for (const XlsxHucre &h : o.hucreler)
            etiket = etiket || h.deger == QStringLiteral("07.01\nSalı");
        QVERIFY(etiket);
    }
};

KAVROLA_TEST(TstHaftalikYoklamalar)
#include "tst_haftalik_yoklamalar.moc"
