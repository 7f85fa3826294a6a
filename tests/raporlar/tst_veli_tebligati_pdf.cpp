/*
 * Checks the letters to parents about dress code violations, from JSON input to the text of the
 * finished pages. ozetler builds a report as JSON and groups its violations by student, mektuplar
 * turns these groups into one PDF, and the tests read that back page by page. The expected names,
 * dates and counts come from those two helpers and from the shared report frame, so a change there
 * changes the texts looked for here.
 */
#include "raporlar/veli_tebligati_pdf.h"
#include "test_kaydi.h"
#include "yardimci_pdf.h"
#include "yardimci_rapor.h"

#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

// Three students: one with `n` violations, two with one each; the first
// violation has criteria and a blank explanation, the second only an
// explanation.
QList<IhlalOzeti> ozetler(int n)
{
    Json c{{"baslangic", "2025-09-01"}, {"bitis", "2025-11-14"}, {"gecmis", Json::object()}, {"ihlaller", Json::array()}};
    // From the third violation on there are criteria and an empty explanation. With n = 3 the
    // letter therefore has one explanation to print, that of i = 1.
    for (int i = 0; i < n; ++i)
        c["ihlaller"].push_back({{"id", "a" + std::to_string(i)}, {"tarih", "2025-09-15"}, {"zaman", "2025-09-15T08:20:00"},
                                 {"kriterler", i == 1 ? Json::array() : Json::array({"Saç", "Kravat"})},
                                 {"aciklama", i == 0 ? "   " : i == 1 ? "Uyarıldı & kabul etti" : ""},
                                 {"kaydeden", "Kemal Aydın"},
                                 {"ogrenci", {{"id", "a"}, {"numara", "1234"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}, {"sinif", "10-B"}}}});
    // These records leave out the explanation, the recorder and the surname, so reading the report
    // must cope with missing fields.
    for (const char *id : {"b", "c"})
        c["ihlaller"].push_back({{"id", id}, {"tarih", "2025-10-01"}, {"zaman", "2025-10-01T09:00:00"}, {"kriterler", {"Saç"}},
                                 {"ogrenci", {{"id", id}, {"numara", id}, {"ad", std::string("Öğrenci ") + id}, {"sinif", "9-A"}}}});
    return IhlalOzeti::grupla(KiyafetRaporu::json(c).ihlaller, 1);
}

QByteArray mektuplar(const QList<IhlalOzeti> &o, const PdfDuzeni &duzen = {})
{
    RaporBasligi c = rapor_deneme::cerceve();
    c.mudurAdi = QStringLiteral("Ayşe Yılmaz");
    // The assistant is stored under the key of this report type; the letter test expects the name
    // in the text.
    c.yardimcilar.insert(QStringLiteral("kilik_kiyafet"), QStringLiteral("Hasan Çelik"));
    c.duzen = duzen;
    return pdf_raporlari::kiyafetVeliTebligatiPdf(c, QStringLiteral("2025-09-01"), QStringLiteral("2025-11-14"), o)
        .olustur()
        .bayt;
}

} // namespace

class TstVeliTebligatiPdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before each test function, so each starts from a default PdfDuzeni
    // whatever ran before it.
    void init() { pdf_raporlari::d = PdfDuzeni(); }

    // Three groups must give three pages, in the order a, b, c.
    void herOgrenciAyriSayfada()
    {
        const QByteArray b = mektuplar(ozetler(3));
        QCOMPARE(pdf_okuma::sayfaSayisi(b), 3);
        QCOMPARE(pdf_okuma::sayfaBoyutu(b), QSizeF(595, 842));
        QCOMPARE(pdf_okuma::bilgi(b, QStringLiteral("Title")), QStringLiteral("Kılık kıyafet veli bilgilendirme yazısı"));
        const QString ilk = pdf_okuma::metin(b, 1).simplified();
        // The letter's date is the frame's fixed day, 2025-03-07, and "Pazartesi" is the weekday
        // of 2025-09-15. The & in the explanation must arrive as a plain character, not as an
        // entity or cut off.
        for (const char *beklenen :
             {"KILIK VE KIYAFET VELİ BİLGİLENDİRME YAZISI", "Ayşe Kaya | 10-B | No 1234", "Tarih: 07.03.2025", "Sayın Veli,",
              "1234 numaralı öğrencisi Ayşe Kaya, 01.09.2025 - 14.11.2025 tarihleri arasında aşağıda belirtilen 3 kez",
              "Pazartesi", "08:20", "Açıklama: Uyarıldı & kabul etti", "Hasan Çelik", "UYGUNDUR", "TEBELLÜĞ",
              "Velinin Adı Soyadı:", "Yakınlığı:", "İmza:"})
            QVERIFY2(ilk.contains(QString::fromUtf8(beklenen)), beklenen);
        // A blank explanation adds nothing.
        QVERIFY(!ilk.contains(QStringLiteral("Açıklama: Saç")));
        // Of the three violations one is blank, one has text and one is empty, so the label may
        // appear once only.
        QCOMPARE(ilk.count(QStringLiteral("Açıklama:")), 1);
        QVERIFY(pdf_okuma::metin(b, 2).contains(QStringLiteral("Öğrenci b")));
        QVERIFY(pdf_okuma::metin(b, 3).contains(QStringLiteral("Öğrenci c")));
    }

    void uzunMektupBaslikBloguTekrarlanmaz()
    {
        // Only the first student is kept, so a second page can come only from the 40 violations
        // running over.
        const QByteArray b = mektuplar(ozetler(40).mid(0, 1));
        QVERIFY(pdf_okuma::sayfaSayisi(b) >= 2);
        const QString ikinci = pdf_okuma::metin(b, 2);
        // The continuation page must carry this text but not the letter's title block.
        QVERIFY(ikinci.contains(QStringLiteral("Tespit Eden Nöbetçi Öğretmen")));
        QVERIFY(!ikinci.contains(QStringLiteral("KILIK VE KIYAFET VELİ BİLGİLENDİRME YAZISI")));
        QVERIFY(pdf_okuma::metin(b, 1).simplified().contains(QStringLiteral("aşağıda belirtilen 40 kez")));
    }
};

KAVROLA_TEST(TstVeliTebligatiPdf)
#include "tst_veli_tebligati_pdf.moc"
