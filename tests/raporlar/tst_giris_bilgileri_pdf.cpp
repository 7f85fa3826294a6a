/*
 * Creates the PDF with one login card per account and checks it by reading back its text and the
 * boxes of single words. The cards stand two across and five down, so a page holds ten, filled row
 * by row from the left. Since the tests find a card by its unique password or name, the sample
 * accounts are numbered. The position checks repeat the page's measures: a margin of 24 points and
 * cards of 273.64 by 158.78.
 */
#include "raporlar/giris_bilgileri_pdf.h"
#include "test_kaydi.h"
#include "yardimci_pdf.h"
#include "yardimci_rapor.h"

#include <QTest>

namespace {

// Numbering starts at 1, so the last account's password ends in n and can be searched for without
// knowing its page or place.
QList<giris_bilgileri_pdf::Hesap> hesaplar(int n)
{
    QList<giris_bilgileri_pdf::Hesap> l;
    for (int i = 1; i <= n; ++i)
        l.append({QStringLiteral("Öğretmen %1 Çağlayan").arg(i), QStringLiteral("ogretmen%1").arg(i),
                  QStringLiteral("Sifre-%1").arg(i)});
    return l;
}

} // namespace

class TstGirisBilgileriPdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sayfalar_data()
    {
        QTest::addColumn<int>("hesap");
        QTest::addColumn<int>("sayfa");
        // Ten accounts just fill a page and the eleventh must open a second one; three leave the
        // last card alone in its row.
        QTest::newRow("üç") << 3 << 1;
        QTest::newRow("on") << 10 << 1;
        QTest::newRow("on bir") << 11 << 2;
    }
    void sayfalar()
    {
        QFETCH(int, hesap);
        QFETCH(int, sayfa);
        const RaporBasligi c = rapor_deneme::cerceve(true);
        const auto liste = hesaplar(hesap);
        const PdfSonucu s = pdf_raporlari::olustur(
            [&](const RaporBasligi &r) { return giris_bilgileri_pdf::girisBilgileriPdf(r, QStringLiteral("KIRK01"), liste); },
            c);
        QCOMPARE(s.sayfa, sayfa);
        // The label is printed once on each card, so its count shows that no account was dropped
        // or doubled at the page break.
        QCOMPARE(pdf_okuma::metin(s.bayt).count(QStringLiteral("Okul kodu")), hesap);
        QCOMPARE(pdf_okuma::bilgi(s.bayt, QStringLiteral("Title")), QStringLiteral("Kavrola giriş bilgileri"));
        // The last card stands in the left column, under the previous row.
        const int son = (hesap - 1) % 10;
        const QRectF kutu = pdf_okuma::kelimeKutusu(s.bayt, sayfa, QStringLiteral("Sifre-%1").arg(hesap));
        QVERIFY(!kutu.isEmpty());
        QCOMPARE(kutu.left() < 595.0 / 2, son % 2 == 0);
        // son is the card's place on its page: 3 accounts give 2 (second row, left), 10 give 9
        // (fifth row, right), 11 give 0 (top left of page 2). For place 2 the password must lie
        // between 24 + 158.78 = 182.78 and 341.56 points from the top.
        QVERIFY(kutu.top() > 24 + 158.78 * (son / 2) && kutu.bottom() < 24 + 158.78 * (son / 2 + 1));
    }

    void kartMetinleri()
    {
        const RaporBasligi c = rapor_deneme::cerceve();
        const auto s = pdf_raporlari::olustur(
            [&](const RaporBasligi &r) { return giris_bilgileri_pdf::girisBilgileriPdf(r, QString(), hesaplar(1)); }, c);
        // simplified() turns line breaks and runs of spaces into single spaces, so a phrase is
        // found even where it wraps on the card.
        const QString m = pdf_okuma::metin(s.bayt).simplified();
        for (const char *t : {"Kırk İğne Anadolu Lisesi", "Kavrola giriş bilgileri", "Öğretmen 1 Çağlayan",
                              "Kullanıcı adı ogretmen1", "Şifre Sifre-1", "\"Kavrola\" adıyla indirin."})
            QVERIFY2(m.contains(QString::fromUtf8(t)), t);
        // No school code: the line is there with an empty value.
        QVERIFY(m.contains(QStringLiteral("Okul kodu Kullanıcı adı")));
        // The password is printed larger than the user name.
        const QRectF sifre = pdf_okuma::kelimeKutusu(s.bayt, 1, QStringLiteral("Sifre-1"));
        const QRectF ad = pdf_okuma::kelimeKutusu(s.bayt, 1, QStringLiteral("ogretmen1"));
        QVERIFY(sifre.height() > ad.height());
    }

    // A name of 80 letters is printed whole on its card: smaller, inside the
    // card's edge and above the card's next line, never cut after a word.
    void uzunAdKartaSigar_data()
    {
        QTest::addColumn<int>("sira");
        QTest::newRow("sol kart") << 0;
        QTest::newRow("sağ kart") << 1;
    }
    void uzunAdKartaSigar()
    {
        QFETCH(int, sira);
        const QString uzun = QStringLiteral("Şükrü Gülşen Çağlayan Özdemiroğlu Karaosmanoğulları Büyükçekmeceli İğdeoğlu Ağçı");
        // Holds the sample to the 80 letters the test is about; an edit to the name would
        // otherwise quietly weaken it.
        QCOMPARE(uzun.size(), 80);
        auto liste = hesaplar(2);
        // Only the card under test gets the long name. The other keeps "Öğretmen …", whose height
        // is the measure for a name of normal size.
        liste[sira].ad = uzun;
        const RaporBasligi c = rapor_deneme::cerceve(true);
        const auto s = pdf_raporlari::olustur(
            [&](const RaporBasligi &r) { return giris_bilgileri_pdf::girisBilgileriPdf(r, QStringLiteral("KIRK01"), liste); },
            c);
        QVERIFY(pdf_okuma::metin(s.bayt).simplified().contains(uzun));
        // Right edge of the text area: the card's edge less 14 points, which is 283.64 for the
        // left card and 557.28 for the right one.
        const double sag = 24 + 273.64 * (sira + 1) - 14;
        const QRectF ilk = pdf_okuma::kelimeKutusu(s.bayt, 1, QStringLiteral("Şükrü"));
        const QRectF son = pdf_okuma::kelimeKutusu(s.bayt, 1, QStringLiteral("Ağçı"));
        // The first and last words stand for the whole name; a name cut short would leave the last
        // box empty.
        QVERIFY(!ilk.isEmpty() && !son.isEmpty());
        QVERIFY2(son.right() <= sag + 0.5, qPrintable(QString::number(son.right())));
        QRectF okul;
        for (const QRectF &k : pdf_okuma::kelimeKutulari(s.bayt, 1, QStringLiteral("Okul"))) {
            // "Okul" is found on both cards, so the match is chosen by side: right of 297.64
            // belongs to the right card. Without this the name could be compared with the
            // neighbour's line.
            if ((k.left() > 24 + 273.64) == (sira == 1))
                okul = k;
        }
        QVERIFY(!okul.isEmpty());
        QVERIFY(son.bottom() <= okul.top() + 0.5);
        // Made smaller than a short name, but still readable.
        const QRectF kisa = pdf_okuma::kelimeKutusu(s.bayt, 1, QStringLiteral("Öğretmen"));
        QVERIFY(ilk.height() < kisa.height());
        // The smallest size allowed is 8 against the usual 12.5, so the word may shrink to 64% of
        // the short name's height; half a point is left for rounding.
        QVERIFY(ilk.height() >= kisa.height() * 8 / 12.5 - 0.5);
    }
};

KAVROLA_TEST(TstGirisBilgileriPdf)
#include "tst_giris_bilgileri_pdf.moc"
