/*
 * Tests the building blocks shared by the PDF reports: layout settings, table cells, headings,
 * signatures, footers, file names and fonts. Layout settings reach the cell builders through one
 * global, pdf_raporlari::d, which a test sets before it builds a cell and which is reset before
 * each test. Some tests inspect the built elements directly, while others write a document and
 * read its text back.
 */
#include "raporlar/pdf_raporlari.h"
#include "raporlar/veli_rizasi_pdf.h"
#include "test_kaydi.h"
#include "yardimci_pdf.h"
#include "yardimci_rapor.h"

#include <QTest>

using namespace pdf;

namespace {

// The text style and inner margins of a cell made by hucre/baslikHucresi.
struct HucreBilgisi
{
    double boyut;
    bool kalin;
    QMarginsF ic;
};

// Expects a Kutu whose content is a Metin, the shape that hucre, baslikHucresi and bosMesaj
// return; other elements cannot be passed.
HucreBilgisi incele(const OgePtr &hucre)
{
    auto *k = dynamic_cast<Kutu *>(hucre.get());
    auto *m = dynamic_cast<Metin *>(k->icerik().get());
    return {m->stil().boyut, m->stil().kalin, k->stil().ic};
}

} // namespace

class TstPdfRaporlari : public QObject
{
    Q_OBJECT

    RaporBasligi cerceve;

private Q_SLOTS:
    void initTestCase()
    {
        cerceve = rapor_deneme::cerceve();
        // Lower case with both ı and i, so the headings show whether upper-casing follows Turkish
        // rules.
        cerceve.okulAdi = QStringLiteral("kırk iğne Lisesi");
    }

    // Runs before each test and each data row, so a layout set by one cannot leak into the next.
    void init() { pdf_raporlari::d = PdfDuzeni(); }

    void duzenBicimVeKenar()
    {
        const SayfaBicimi a4 = SayfaBicimi::a4(20);
        QCOMPARE(PdfDuzeni().bicim(a4), a4);
        // Turning the page swaps width and height but leaves the four margins on their sides.
        const SayfaBicimi yatay = PdfDuzeni(true, std::nullopt).bicim(a4);
        QCOMPARE(yatay.boyut, QSizeF(841.89, 595.28));
        QCOMPARE(yatay.kenar, a4.kenar);
        // false is an override too: it forces a landscape format back to portrait, while no value
        // leaves the format as it is.
        QCOMPARE(PdfDuzeni(false, std::nullopt).bicim(a4.yatay()).boyut, QSizeF(595.28, 841.89));
        QCOMPARE(PdfDuzeni().kenar(QMarginsF(1, 2, 3, 4)), QMarginsF(1, 2, 3, 4));
        const QMarginsF on = PdfDuzeni(std::nullopt, 10.0).kenar(QMarginsF());
        // Margins are given in millimetres and used in points: 10 × 72 / 25.4 = 28.3465, the same
        // on all sides.
        QVERIFY(qAbs(on.left() - 28.3465) < 1e-3);
        QCOMPARE(on.left(), on.bottom());
    }

    void duzenEsitlikVeKopya()
    {
        const PdfDuzeni v;
        // Spells out the defaults, so changing one of them in the class fails here.
        QCOMPARE(v, PdfDuzeni(std::nullopt, std::nullopt, 1.0, 0.0, true, false, 18.0));
        PdfDuzeni::Degisiklik imza;
        imza.imzaYeri = 20;
        QVERIFY(v.kopya(imza) != v);
        PdfDuzeni::Degisiklik ayniYazi;
        ayniYazi.yazi = 1.0;
        // Setting a field to the value it already has gives an equal layout, and equal layouts
        // must hash alike to work as keys.
        QCOMPARE(v.kopya(ayniYazi), v);
        QCOMPARE(qHash(v.kopya(ayniYazi)), qHash(v));
        PdfDuzeni::Degisiklik yatayKenar;
        yatayKenar.yatay = true;
        yatayKenar.kenarMm = 8.0;
        const PdfDuzeni y = v.kopya(yatayKenar);
        // kopya never sets an override back to none.
        PdfDuzeni::Degisiklik yazi;
        yazi.yazi = 0.9;
        // Only yazi is set in this change, so orientation and margin have to carry over from y.
        const PdfDuzeni z = y.kopya(yazi);
        QCOMPARE(z.yatay(), std::optional<bool>(true));
        QCOMPARE(z.kenarMm(), std::optional<double>(8.0));
        QCOMPARE(z.yazi(), 0.9);
    }

    void hucreDuzeneUyar_data()
    {
        QTest::addColumn<double>("yazi");
        QTest::addColumn<double>("satir");
        QTest::addColumn<double>("boyut");
        QTest::addColumn<QMarginsF>("ic");
        QTest::newRow("varsayılan") << 1.0 << 0.0 << 8.0 << QMarginsF(2.5, 2.5, 2.5, 2.5);
        // The font grows by the factor, 8 × 1.5 = 12, while the spacing of 4 is added to the top
        // and bottom margins only: 2.5 + 4 = 6.5.
        QTest::newRow("büyük ve aralıklı") << 1.5 << 4.0 << 12.0 << QMarginsF(2.5, 6.5, 2.5, 6.5);
    }
    void hucreDuzeneUyar()
    {
        QFETCH(double, yazi);
        QFETCH(double, satir);
        QFETCH(double, boyut);
        QFETCH(QMarginsF, ic);
        pdf_raporlari::d = PdfDuzeni(std::nullopt, std::nullopt, yazi, satir);
        const auto h = incele(pdf_raporlari::hucre(QStringLiteral("x")));
        QCOMPARE(h.boyut, boyut);
        QCOMPARE(h.ic, ic);
    }

    void baslikHucresiVeBosMesaj()
    {
        pdf_raporlari::d = PdfDuzeni(std::nullopt, std::nullopt, 0.7, 2);
        const auto h = incele(pdf_raporlari::baslikHucresi(QStringLiteral("Ad")));
        // 8 × 0.7 = 5.6 is not exact in binary, hence the tolerance.
        QVERIFY(qAbs(h.boyut - 5.6) < 1e-9);
        QVERIFY(h.kalin);
        QCOMPARE(h.ic, QMarginsF(3, 6, 3, 6));
        const auto bos = incele(pdf_raporlari::bosMesaj(QStringLiteral("Kayıt yok")));
        // The empty message keeps 12 pt text and 30 pt margins even with the 0.7 factor and the
        // extra spacing set above.
        QCOMPARE(bos.boyut, 12.0);
        QCOMPARE(bos.ic, QMarginsF(30, 30, 30, 30));
    }

    void tarihlerVeDosyaAdi()
    {
        // The time is cut off and the day stays as written, even this close to midnight.
        QCOMPARE(pdf_raporlari::tarih(QStringLiteral("2024-12-31T23:30:00")), QStringLiteral("31.12.2024"));
        QCOMPARE(pdf_raporlari::tarih(QStringLiteral("2025-03-07")), QStringLiteral("07.03.2025"));
        QCOMPARE(pdf_raporlari::pdfAdi(QStringLiteral("Nobet_Cizelgesi"), QStringLiteral("2025-10-06"),
                                       QStringLiteral("2025-10-10")),
                 QStringLiteral("Nobet_Cizelgesi_06.10.2025_10.10.2025.pdf"));
        // A range of a single day still prints both dates, so the name has the same form for each
        // range.
        QCOMPARE(pdf_raporlari::pdfAdi(QStringLiteral("Nobet_Cizelgesi"), QStringLiteral("2025-10-06"),
                                       QStringLiteral("2025-10-06")),
                 QStringLiteral("Nobet_Cizelgesi_06.10.2025_06.10.2025.pdf"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, pdf_raporlari::tarih(QStringLiteral("2025-02-30")));
        QCOMPARE(veli_rizasi_pdf::buyuk(QStringLiteral(" kırk iğne ")), QStringLiteral(" KIRK İĞNE "));
    }

    void basliklarAltBilgiVeImza_data()
    {
        QTest::addColumn<bool>("logolu");
        QTest::newRow("logosuz") << false;
        QTest::newRow("logolu") << true;
    }
    void basliklarAltBilgiVeImza()
    {
        QFETCH(bool, logolu);
        RaporBasligi c = cerceve;
        if (logolu)
            c.logo = rapor_deneme::pngResim(40, 20);
        PdfBelgesi belge(c.tema());
        // Both headings go on page 1, which is why the school name is expected there twice.
        std::vector<OgePtr> govde{pdf_raporlari::baslik(c, QStringLiteral("KILIK KIYAFET"), QStringLiteral("Hafta")),
                                  pdf_raporlari::cizelgeBasligi(c, QStringLiteral("NÖBET"), QStringLiteral("Ekim"))};
        // Four breaks give five pages; the signatures follow the last one and so land on page 5.
        for (int i = 0; i < 4; ++i) {
            govde.push_back(std::make_shared<SayfaSonu>());
            govde.push_back(bosluk(10));
        }
        govde.push_back(pdf_raporlari::imzalar(c, QStringLiteral("kilik_kiyafet")));
        belge.akisEkle(SayfaBicimi::a4(30), govde, {},
                       [&](const SayfaBaglami &s) { return pdf_raporlari::altBilgi(c, s); });
        const auto sonuc = belge.olustur();
        QCOMPARE(sonuc.sayfa, 5);
        const QString ilk = pdf_okuma::metin(sonuc.bayt, 1);
        QCOMPARE(ilk.count(QStringLiteral("KIRK İĞNE LİSESİ")), 2);
        QVERIFY(ilk.contains(QStringLiteral("Rapor tarihi: 07.03.2025")));
        QVERIFY(pdf_okuma::metin(sonuc.bayt, 3).contains(QStringLiteral("Sayfa 3 / 5")));
        const QString son = pdf_okuma::metin(sonuc.bayt, 5);
        // No names are set, so both signatures show a dotted line. QString::count includes
        // overlapping matches, so a longer line would raise the number above 2.
        QCOMPARE(son.count(QStringLiteral(".................................")), 2);
        for (const char *t : {"Müdür Yardımcısı", "UYGUNDUR", "07.03.2025", "Okul Müdürü"})
            QVERIFY2(son.contains(QString::fromUtf8(t)), t);
    }

    void imzadaAdlar()
    {
        RaporBasligi c = cerceve;
        // The key has to match the one given to imzalar below, which picks the assistant head for
        // that report.
        c.yardimcilar.insert(QStringLiteral("pansiyon"), QStringLiteral("Ayşe Kaya"));
        c.mudurAdi = QStringLiteral("Mehmet Yıldız");
        c.mudurUnvani = QStringLiteral("Müdür V.");
        PdfBelgesi belge(c.tema());
        belge.sayfaEkle(SayfaBicimi::a4(30), pdf_raporlari::imzalar(c, QStringLiteral("pansiyon")));
        const QString m = pdf_okuma::metin(belge.olustur().bayt);
        QVERIFY(m.contains(QStringLiteral("Ayşe Kaya")));
        QVERIFY(m.contains(QStringLiteral("Mehmet Yıldız")));
        QVERIFY(m.contains(QStringLiteral("Müdür V.")));
        // With both names known, no dotted line may remain.
        QVERIFY(!m.contains(QStringLiteral("....")));
    }

    void olusturSayfasizBelgeA4Verir()
    {
        // The function returns a document without pages, so there is no first format to report and
        // a default is used: portrait A4 with margins of 20 mm, which is 56.69 pt.
        const PdfSonucu s = pdf_raporlari::olustur([](const RaporBasligi &c) { return PdfBelgesi(c.tema()); },
                                                   cerceve);
        QCOMPARE(s.sayfa, 0);
        QCOMPARE(s.bicim.boyut, QSizeF(595.28, 841.89));
        QVERIFY(qAbs(s.bicim.kenar.left() - 56.69) < 0.01);
    }

    void okunamayanLogoHataVerir()
    {
        RaporBasligi c = cerceve;
        c.logo = QByteArray("bozuk");
        // These bytes are not an image. The error comes while the heading is being built, before
        // there is a document to write.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, pdf_raporlari::baslik(c, QString(), QString()));
    }

    void raporYaziTipleriSistemdekilerdenAyri()
    {
        // The registered family is ours alone, so a system font of the same
        // name can never stand in for it.
        QVERIFY(cerceve.yaziTipleri.duz != QLatin1String("Inter"));
        // Both weights share one family name, so bold text is chosen by weight and not by another
        // family.
        QCOMPARE(cerceve.yaziTipleri.duz, cerceve.yaziTipleri.kalin);
        // Loading a second time must give the same family name, so fonts loaded later still match
        // a frame created earlier.
        QCOMPARE(RaporBasligi::yaziTipleriYukle().duz, cerceve.yaziTipleri.duz);
    }
};

KAVROLA_TEST(TstPdfRaporlari)
#include "tst_pdf_raporlari.moc"
