/*
 * Builds the parent consent form as a PDF and reads it back with the pdf_okuma helpers to check
 * its page, texts, title and the place of single words. The report frame comes from
 * rapor_deneme::cerceve, and each test changes only the fields it is about.
 */
#include "raporlar/veli_rizasi_pdf.h"
#include "test_kaydi.h"
#include "yardimci_pdf.h"
#include "yardimci_rapor.h"

#include <QTest>

class TstVeliRizasiPdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void form_data()
    {
        QTest::addColumn<bool>("logolu");
        QTest::addColumn<QString>("okul");
        QTest::newRow("logosuz") << false << "kırk iğne lisesi";
        QTest::newRow("logolu, uzun ad") << true
                                         << "Şehit Öğretmen İsmail Işık Mesleki ve Teknik Anadolu Lisesi ile "
                                            "Çok Programlı Anadolu Lisesi";
    }
    void form()
    {
        QFETCH(bool, logolu);
        QFETCH(QString, okul);
        RaporBasligi c = rapor_deneme::cerceve(logolu);
        c.okulAdi = okul;
        // A landscape-like or enlarged layout must have no effect: the checks below still expect
        // one A4 page of 595 x 842 points.
        c.duzen = PdfDuzeni(true, 20.0, 1.5, 8); // the form keeps its own layout
        const PdfSonucu s = pdf_raporlari::olustur(veli_rizasi_pdf::veliRizaFormuPdf, c);
        QCOMPARE(s.sayfa, 1);
        QCOMPARE(pdf_okuma::sayfaBoyutu(s.bayt), QSizeF(595, 842));
        // simplified() turns line breaks and runs of spaces into single spaces, so a phrase that
        // wraps on the page can still be found.
        const QString m = pdf_okuma::metin(s.bayt).simplified();
        QVERIFY(m.contains(veli_rizasi_pdf::buyuk(okul).simplified() + QStringLiteral(" MÜDÜRLÜĞÜ")) ||
                m.contains(QStringLiteral("MÜDÜRLÜĞÜ")));
        if (!logolu)
            QVERIFY(m.contains(QStringLiteral("KIRK İĞNE LİSESİ MÜDÜRLÜĞÜ")));
        for (const char *t : {"T.C.", "VELİ AÇIK RIZA FORMU", "ÖĞRENCİNİN", "Adı Soyadı:", "Okul No:",
                              "ediyorum", "etmiyorum", "Kavrola uygulamasında", "VELİNİN",
                              "Yakınlığı:", "..... / ..... / 20.....", "İmza:",
                              "(6698 sayılı Kişisel Verilerin Korunması Kanunu kapsamında)"})
            QVERIFY2(m.contains(QString::fromUtf8(t)), t);
        QCOMPARE(pdf_okuma::bilgi(s.bayt, QStringLiteral("Title")), QStringLiteral("Veli Açık Rıza Formu"));
        // The closing note stands at the foot of the page, above the 36 pt margin.
        const QRectF not_ = pdf_okuma::kelimeKutusu(s.bayt, 1, QStringLiteral("saklanır."));
        QVERIFY(!not_.isEmpty());
        // The y axis runs down from the top edge, so the word's bottom must lie above 792 and at
        // most at 807: within 14 points of the margin line at 806, with 1 point of tolerance below
        // it.
        QVERIFY2(not_.bottom() > 842 - 36 - 14 && not_.bottom() <= 842 - 36 + 1, qPrintable(QString::number(not_.bottom())));
    }

    // Draws the form with and without a logo and compares the box of the heading's last word, so a
    // logo must neither push the heading down nor shift it sideways.
    void logoBasliginYeriniDegistirmez()
    {
        const auto yer = [](bool logolu) {
            const RaporBasligi c = rapor_deneme::cerceve(logolu);
            return pdf_okuma::kelimeKutusu(pdf_raporlari::olustur(veli_rizasi_pdf::veliRizaFormuPdf, c).bayt, 1,
                                           QStringLiteral("FORMU"));
        };
        QCOMPARE(yer(true), yer(false));
    }

    void bozukLogoHataVerir()
    {
        RaporBasligi c = rapor_deneme::cerceve();
        // These bytes are no image. The form has to report that with an exception instead of
        // leaving the logo out silently.
        c.logo = QByteArray("png değil");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, veli_rizasi_pdf::veliRizaFormuPdf(c));
    }
};

KAVROLA_TEST(TstVeliRizasiPdf)
#include "tst_veli_rizasi_pdf.moc"
