/*
 * Lays out documents from blocks, writes them as PDF and reads the bytes back to check what ended
 * up on the pages. The central rule is that the page count measured beforehand equals the count
 * written, for blocks, conditional breaks, kept-together headings and tables split over pages.
 * Other tests cover repeated table headers, embedded fonts, page sizes and document metadata.
 * Tests add flows or single pages to a document first and call olustur last, which returns the
 * bytes with the page count and the first page's format.
 */
#include "raporlar/pdf_belgesi.h"
#include "raporlar/pdf_raporlari.h"
#include "test_kaydi.h"
#include "yardimci_pdf.h"
#include "yardimci_rapor.h"

#include <QTest>

class TstPdfBelgesi : public QObject
{
    Q_OBJECT

    pdf::Tema tema;

    // Prints the total as well as the current page, so the page count has to be known by the time
    // a footer is drawn.
    pdf::OgePtr sayac(const pdf::SayfaBaglami &s)
    {
        return pdf::metin(QStringLiteral("Sayfa %1 / %2").arg(s.sayfa).arg(s.sayfaSayisi), pdf::yaziStili(8),
                          Qt::AlignRight);
    }

private Q_SLOTS:
    // Runs once before the first test; the theme it stores is then shared by the tests and not
    // changed.
    void initTestCase()
    {
        tema = rapor_deneme::cerceve().tema();
    }

    void tabloSayfalaraBolunurBaslikHerSayfadaTekrarlanir()
    {
        std::vector<pdf::TabloSatiri> satirlar;
        // Numbers are padded to three digits, so row 7 reads "007" and the check below can cut out
        // exactly three characters.
        for (int i = 1; i <= 150; ++i)
            satirlar.push_back(
                {{{pdf::metin(QStringLiteral("Öğrenci %1").arg(i, 3, 10, QLatin1Char('0')), pdf::yaziStili(9))},
                  {pdf::metin(QStringLiteral("şube"), pdf::yaziStili(9))}},
                 std::nullopt});
        // The first list of rows is the header, repeated on each page; the second is the body that
        // gets split.
        auto tablo = std::make_shared<pdf::Tablo>(
            std::vector<pdf::SutunGenisligi>{pdf::SutunGenisligi::oranli(), pdf::SutunGenisligi::sabit(80)},
            std::vector<pdf::TabloSatiri>{{{{pdf::metin(QStringLiteral("ADI SOYADI"), pdf::yaziStili(9, true))},
                                            {pdf::metin(QStringLiteral("SINIFI"), pdf::yaziStili(9, true))}},
                                           std::nullopt}},
            std::move(satirlar));
        pdf::PdfBelgesi belge(tema);
        belge.akisEkle(pdf::SayfaBicimi::a4(40), {pdf::metin(QStringLiteral("Liste"), pdf::yaziStili(14, true)), tablo},
                       [&](const pdf::SayfaBaglami &) {
                           return pdf::metin(QStringLiteral("ÜST BİLGİ"), pdf::yaziStili(8));
                       },
                       [&](const pdf::SayfaBaglami &s) { return sayac(s); });
        const pdf::BelgeSonucu sonuc = belge.olustur();

        // With a single page the checks on repeated headers would prove nothing.
        QVERIFY(sonuc.sayfa > 1);
        QCOMPARE(pdf_okuma::sayfaSayisi(sonuc.bayt), sonuc.sayfa);
        // Runs on across pages without a reset, so a row lost or doubled at a page break shows up
        // as a wrong number.
        int sonraki = 1;
        for (int s = 1; s <= sonuc.sayfa; ++s) {
            const QString metin = pdf_okuma::metin(sonuc.bayt, s);
            QVERIFY2(metin.contains(QStringLiteral("ADI SOYADI")), qPrintable(QString::number(s)));
            QVERIFY(metin.contains(QStringLiteral("ÜST BİLGİ")));
            QVERIFY(metin.contains(QStringLiteral("Sayfa %1 / %2").arg(s).arg(sonuc.sayfa)));
            // Every row once, in order, none lost at a page break.
            qsizetype yer = 0;
            while ((yer = metin.indexOf(QStringLiteral("Öğrenci "), yer)) >= 0) {
                // "Öğrenci " is 8 characters long, so the number starts at yer + 8.
                QCOMPARE(metin.mid(yer + 8, 3).toInt(), sonraki);
                ++sonraki;
                yer += 8;
            }
        }
        // One past the last row: 150 rows were seen.
        QCOMPARE(sonraki, 151);
    }

    // Blocks of known heights on A4 with 20 pt margins and a footer that
    // leaves 780 pt a page: a table of a 30 pt header and 20 pt rows takes
    // 37 rows a page.
    void olcumYazilanlaAyni_data()
    {
        // A recipe is a list of letters with numbers: b is a block of that height, S a page break,
        // K a conditional break, B keeps the next block with the one after it, T a table with that
        // many rows.
        QTest::addColumn<QString>("tarif");
        QTest::addColumn<int>("sayfa");
        // An empty flow still takes one page, unlike a document to which nothing was added.
        QTest::newRow("boş akış") << "" << 1;
        QTest::newRow("sığan bloklar") << "b300 b400" << 1;
        QTest::newRow("taşan blok") << "b500 b300" << 2;
        // A block taller than the page is neither split nor preceded by an empty page; whatever
        // follows it starts a new one.
        QTest::newRow("sayfadan uzun blok") << "b2000" << 1;
        QTest::newRow("uzun bloktan sonra") << "b2000 b10" << 2;
        QTest::newRow("sayfa sonu") << "b10 S b10" << 2;
        // A page break on a page that is still empty adds nothing, so no blank page comes first.
        QTest::newRow("boş sayfada sayfa sonu") << "S b10" << 1;
        QTest::newRow("koşullu, yer var") << "b600 K150 b10" << 1;
        // 600 + 200 exceeds 780, so the break happens although the 10 pt block after it would have
        // fitted. With K150 the sum is 750 and the page goes on.
        QTest::newRow("koşullu, yer yok") << "b600 K200 b10" << 2;
        // 37 + 37 + 26 rows.
        QTest::newRow("tablo bölünür") << "T100" << 3;
        QTest::newRow("tablo bir satır fazla") << "T38" << 2;
        // 700 + 30 + 2 × 20 = 770 fits in 780; a third row would need 790 and goes to the next
        // page.
        QTest::newRow("tablo sonu sığar") << "b700 T2" << 1;
        QTest::newRow("tablo sonu taşar") << "b700 T3" << 2;
        // The header alone would end at 770, but with its first row the table needs 790.
        QTest::newRow("tablo başı sayfa dibinde kalmaz") << "b740 T1" << 2;
        // The 40 pt heading would fit at 740, but with the 50 pt block after it the page needs
        // 790, so both move to page 2. They take 90 there, and 700 more no longer fits, which
        // gives page 3. Without B the heading stays behind, and 50 + 700 = 750 fits on page 2.
        QTest::newRow("başlık sonrakiyle taşınır") << "b700 B1 b40 b50 b700" << 3;
        QTest::newRow("başlık taşınmadan") << "b700 b40 b50 b700" << 2;
        // Heading, table header and first row would reach 790, so the heading moves along. Page 2
        // then has room for 35 rows after 40 + 30, and the last two go to page 3. Without B the
        // table has page 2 to itself and its 37 rows fit.
        QTest::newRow("başlık tabloyla taşınır") << "b700 B1 b40 T37" << 3;
        QTest::newRow("başlık tablodan ayrı") << "b700 b40 T37" << 2;
    }
    void olcumYazilanlaAyni()
    {
        QFETCH(QString, tarif);
        QFETCH(int, sayfa);
        const auto satirlar = [](int adet, double h) {
            std::vector<pdf::TabloSatiri> l;
            for (int i = 0; i < adet; ++i)
                l.push_back({{{pdf::bosluk(h)}, {pdf::bosluk(h)}}, std::nullopt});
            return l;
        };
        std::vector<pdf::OgePtr> bloklar;
        for (const QString &p : tarif.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // "S" has no number; toInt gives 0, which that case does not use.
            const int n = p.mid(1).toInt();
            switch (p.front().toLatin1()) {
            case 'b': bloklar.push_back(pdf::bosluk(n)); break;
            case 'S': bloklar.push_back(std::make_shared<pdf::SayfaSonu>()); break;
            case 'K': bloklar.push_back(std::make_shared<pdf::KosulluSayfaSonu>(n)); break;
            case 'B': bloklar.push_back(std::make_shared<pdf::SonrakiyleBirlikte>(n)); break;
            case 'T':
                bloklar.push_back(std::make_shared<pdf::Tablo>(
                    std::vector<pdf::SutunGenisligi>{pdf::SutunGenisligi::oranli(), pdf::SutunGenisligi::sabit(80)},
                    satirlar(1, 30), satirlar(n, 20)));
                break;
            }
        }
        const pdf::SayfaBicimi bicim = pdf::SayfaBicimi::a4(20);
        // A4 is 841.89 pt high: less two 20 pt margins and this 21.89 pt footer, exactly 780 pt
        // remain, the figure the recipes are worked out for.
        const pdf::SayfaParcasi alt = [](const pdf::SayfaBaglami &) { return pdf::bosluk(21.89); };

        pdf::PdfBelgesi belge(tema);
        QCOMPARE(belge.akisSayfaSayisi(bicim, bloklar, {}, alt), sayfa);
        // The measured blocks go into the document as they are; a second run
        // starts on the next page and lays out the same.
        belge.akisEkle(bicim, bloklar, {}, alt);
        belge.akisEkle(bicim, bloklar, {}, alt);
        // Twice the measured count holds only if the second flow starts on a fresh page, even when
        // the first left room on its last one.
        QCOMPARE(belge.olustur().sayfa, 2 * sayfa);
    }

    void olcumBaslikVeAltBilgiyiSayar()
    {
        // A header and a footer that grow with the page count still leave the
        // measure and the writer agreeing, row for row.
        std::vector<pdf::TabloSatiri> satirlar;
        for (int i = 1; i <= 120; ++i)
            satirlar.push_back({{{pdf::metin(QStringLiteral("Öğrenci %1").arg(i), pdf::yaziStili(9))}}, std::nullopt});
        // The same block objects are measured and then written, so measuring must not use them up
        // or change them.
        const std::vector<pdf::OgePtr> bloklar{
            pdf::metin(QStringLiteral("Liste"), pdf::yaziStili(14, true)),
            std::make_shared<pdf::Tablo>(std::vector<pdf::SutunGenisligi>{pdf::SutunGenisligi::oranli()},
                                         std::vector<pdf::TabloSatiri>{}, std::move(satirlar))};
        // The header takes 200 pt on the first page and 20 pt on later ones, so page 1 holds fewer
        // rows. A measure that assumed one header height for the whole flow could come out wrong.
        const pdf::SayfaParcasi ust = [](const pdf::SayfaBaglami &s) {
            return pdf::bosluk(s.sayfa == 1 ? 200 : 20);
        };
        const pdf::SayfaParcasi alt = [this](const pdf::SayfaBaglami &s) { return sayac(s); };
        pdf::PdfBelgesi belge(tema);
        const int olculen = belge.akisSayfaSayisi(pdf::SayfaBicimi::a4(40), bloklar, ust, alt);
        belge.akisEkle(pdf::SayfaBicimi::a4(40), bloklar, ust, alt);
        const pdf::BelgeSonucu sonuc = belge.olustur();
        QVERIFY(olculen > 1);
        QCOMPARE(sonuc.sayfa, olculen);
        // The last row has to be on the last measured page, not just somewhere in the document.
        QVERIFY(pdf_okuma::metin(sonuc.bayt, olculen).contains(QStringLiteral("Öğrenci 120")));
    }

    void yaziTipleriGomuluVeMetinSecilebilir()
    {
        pdf::PdfBelgesi belge(tema);
        // The text holds Turkish letters in both weights, and reading it back shows that it was
        // written as text and not as outlines.
        belge.sayfaEkle(pdf::SayfaBicimi::a4(30),
                        pdf::sutun({pdf::metin(QStringLiteral("ĞÜŞİÖÇ ğüşıöç düz"), pdf::yaziStili(11)),
                                    pdf::metin(QStringLiteral("Kalın IİıiÇç"), pdf::yaziStili(11, true))}));
        const QByteArray pdf = belge.olustur().bayt;
        const QString metin = pdf_okuma::metin(pdf);
        QVERIFY(metin.contains(QStringLiteral("ĞÜŞİÖÇ ğüşıöç düz")));
        QVERIFY(metin.contains(QStringLiteral("Kalın IİıiÇç")));
        const auto yazilar = pdf_okuma::yaziTipleri(pdf);
        // One font per weight. A third would mean that some letter had been taken from a
        // substitute font.
        QCOMPARE(yazilar.size(), 2);
        QStringList adlar;
        for (const auto &y : yazilar) {
            QVERIFY2(y.gomulu, qPrintable(y.ad));
            QVERIFY2(y.tur.contains(QStringLiteral("TrueType")), qPrintable(y.tur));
            // An embedded subset carries a tag before its name, as in "ABCDEF+Inter-Bold". Taking
            // the part after the last plus sign also works for a name without a tag.
            adlar << y.ad.section(QLatin1Char('+'), -1);
        }
        adlar.sort();
        QCOMPARE(adlar, (QStringList{QStringLiteral("Inter-Bold"), QStringLiteral("Inter-Regular")}));
    }

    void sayfaBicimleriVeSayfaSonu()
    {
        pdf::PdfBelgesi belge(tema);
        // The flow fills pages 1 and 2 because of the break; each sayfaEkle below adds one page
        // with a format of its own.
        belge.akisEkle(pdf::SayfaBicimi::a4(20),
                       {pdf::metin(QStringLiteral("bir"), pdf::yaziStili(10)), std::make_shared<pdf::SayfaSonu>(),
                        pdf::metin(QStringLiteral("iki"), pdf::yaziStili(10))});
        belge.sayfaEkle(pdf::SayfaBicimi::a4(20).yatay(), pdf::metin(QStringLiteral("üç"), pdf::yaziStili(10)));
        belge.sayfaEkle({QSizeF(800, 600), {}}, pdf::metin(QStringLiteral("dört"), pdf::yaziStili(10)));
        const pdf::BelgeSonucu s = belge.olustur();
        QCOMPARE(s.sayfa, 4);
        QVERIFY(s.ilkBicim.has_value());
        QVERIFY(!s.ilkBicim->yatayMi());
        QCOMPARE(pdf_okuma::metin(s.bayt, 2).trimmed(), QStringLiteral("iki"));
        // The sizes read back are whole points: 595.28 × 841.89 comes out as 595 × 842.
        QCOMPARE(pdf_okuma::sayfaBoyutu(s.bayt, 1), QSizeF(595, 842));
        QCOMPARE(pdf_okuma::sayfaBoyutu(s.bayt, 3), QSizeF(842, 595));
        QCOMPARE(pdf_okuma::sayfaBoyutu(s.bayt, 4), QSizeF(800, 600));
    }

    // With no page there is no first format either, so callers must check ilkBicim before using
    // it.
    void bosBelgeSayfasiz()
    {
        const pdf::BelgeSonucu s = pdf::PdfBelgesi(tema).olustur();
        QCOMPARE(s.sayfa, 0);
        QVERIFY(!s.ilkBicim);
    }

    void belgeBilgileri()
    {
        pdf::PdfBelgesi belge(tema);
        belge.baslikAyarla(QStringLiteral("Görseller & belgeler"));
        // The angle brackets and the ampersand in the title are special characters in XML, which
        // the metadata packet is written in.
        belge.yazarAyarla(QStringLiteral("Kırk İğne <Lisesi>"));
        belge.sayfaEkle(pdf::SayfaBicimi::a4(), pdf::bosluk(1));
        const QByteArray pdf = belge.olustur().bayt;
        QCOMPARE(pdf_okuma::bilgi(pdf, QStringLiteral("Title")), QStringLiteral("Görseller & belgeler"));
        QCOMPARE(pdf_okuma::bilgi(pdf, QStringLiteral("Creator")), QStringLiteral("Kavrola"));
        const QString meta = pdf_okuma::bilgi(pdf, QString(), true);
        // The brackets must come back escaped, or the name would be read as a tag and break the
        // packet.
        QVERIFY(meta.contains(QStringLiteral("Kırk İğne &lt;Lisesi&gt;")));
        // The packet opens with the byte-order mark itself, not its bytes
        // read as three Latin-1 letters.
        QVERIFY(meta.contains(QStringLiteral("<?xpacket begin=\"\uFEFF\"")));
        // Searches the raw file bytes, so the packet also has to be stored uncompressed.
        QVERIFY(pdf.contains("<?xpacket begin=\"\xEF\xBB\xBF\""));
    }
};

KAVROLA_TEST(TstPdfBelgesi)
#include "tst_pdf_belgesi.moc"
