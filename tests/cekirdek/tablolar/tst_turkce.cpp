/*
 * Checks the text rules that spreadsheet cells go through: Turkish upper-casing, search keys,
 * class names and headings, gender, units outside the institution, and decimal numbers. QTest runs
 * a slot that has a _data partner once per row of that table, and the slot fetches the columns by
 * name and type, so the two must change together. Expected texts are compared exactly, blanks and
 * letter case included. The slots share no state and can run in any order.
 */
#include "cekirdek/tablolar/excel_okuma.h"
#include "test_kaydi.h"

#include <QTest>

using namespace excel_okuma;

class TstTurkce : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buyukHarf_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        // The outer blanks go and the inner run of three becomes one space. The letter i must give
        // İ, where locale-free upper-casing would give I.
        QTest::newRow("boşluklar") << "  istanbul   ili " << "İSTANBUL İLİ";
        QTest::newRow("noktasız ı") << "ırmak" << "IRMAK";
        QTest::newRow("yalnız boşluk") << " \t " << "";
        // The run between the two words is U+FEFF, U+00A0 and a plain space; together they become
        // one space, and those at the ends vanish.
        QTest::newRow("bölünmez boşluk ve BOM") << QStringLiteral("\u00A0ali\uFEFF\u00A0 veli\uFEFF") << "ALİ VELİ";
        QTest::newRow("şapkalı") << "âşık çiğdem" << "ÂŞIK ÇİĞDEM";
    }
    void buyukHarf()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(trBuyuk(girdi), beklenen);
    }

    void aramaAnahtari_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("şube") << "  İÇEL Şubesi " << "icel subesi";
        QTest::newRow("ışık") << "IŞIK" << "isik";
        // The circumflex is not folded, so this key differs from that of "Aşık".
        QTest::newRow("şapka kalır") << "Âşık" << "âsik";
        // Unlike trBuyuk, only the ends are trimmed; the two inner spaces stay two.
        QTest::newRow("iç boşluklar kalır") << "Ali  Veli" << "ali  veli";
        QTest::newRow("ğüö") << "ĞÜÖ ğüö" << "guo guo";
        QTest::newRow("bom kırpılır") << QStringLiteral("\uFEFFAyşe") << "ayse";
    }
    void aramaAnahtari()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        // The namespace is spelled out because this slot has the same name: inside the class, the
        // unqualified call would find the slot and not the function.
        QCOMPARE(excel_okuma::aramaAnahtari(girdi), beklenen);
    }

    void sinifDuzeltme_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        // A slash, a hyphen with blanks around it, or nothing at all between level and letter all
        // lead to the single form "9-A".
        QTest::newRow("eğik çizgi") << "9/b" << "9-B";
        QTest::newRow("tire boşluklu") << "9 - a" << "9-A";
        QTest::newRow("bitişik") << "9A" << "9-A";
        QTest::newRow("dal") << "10-b bilişim" << "10-B BİLİŞİM";
        QTest::newRow("sınıf şubesi") << "9. Sınıf A Şubesi" << "9-A";
        // Only the first separator becomes the hyphen; what follows the letter is kept after one
        // space.
        QTest::newRow("mesem") << "12-A/MESEM" << "12-A MESEM";
        QTest::newRow("hazırlık") << "hazırlık a" << "HAZIRLIK-A";
        // The wrongly dotted İ is accepted and written back as the dotless I, so both spellings
        // land in the same class.
        QTest::newRow("noktalı hazırlık") << "HAZİRLİK-B" << "HAZIRLIK-B";
        QTest::newRow("yalnız düzey") << "9" << "9";
        QTest::newRow("üç hane") << "100-A" << "100-A";
        QTest::newRow("boş") << "" << "";
        // The line break counts as a blank, so B is kept as trailing text and not lost or taken as
        // the end of the match.
        QTest::newRow("sonda satır sonu eşleşmez") << "9-A\nB" << "9-A B";
        QTest::newRow("bölünmez boşluk") << QStringLiteral("9\u00A0-\u00A0c") << "9-C";
    }
    void sinifDuzeltme()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(sinifDuzelt(girdi), beklenen);
    }

    void satirSonuDolarIleEslesmez()
    {
        // Qt's "$" would also match before a final line end.
        QVERIFY(!rakamlar().match(QStringLiteral("12\n")).hasMatch());
        QVERIFY(rakamlar().match(QStringLiteral("0123")).hasMatch());
    }

    void kurumDisi_data()
    {
        QTest::addColumn<QString>("birim");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("Kurum Dışı") << "Kurum Dışı" << true;
        QTest::newRow("KURUM-DIŞI") << "KURUM-DIŞI" << true;
        // Text after the two words does not matter, nor do case or a hyphen between them; the
        // second word decides, as "Kurum İçi" shows.
        QTest::newRow("kurum dışı 2") << "kurum dışı 2" << true;
        QTest::newRow("Kurum İçi") << "Kurum İçi" << false;
        QTest::newRow("boş") << "" << false;
    }
    void kurumDisi()
    {
        QFETCH(QString, birim);
        QFETCH(bool, beklenen);
        QCOMPARE(kurumDisiMi(birim), beklenen);
    }

    void cinsiyet_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("Kız") << "Kız" << "K";
        QTest::newRow("KADIN") << "KADIN" << "K";
        QTest::newRow("k") << " k " << "K";
        QTest::newRow("Erkek") << "Erkek" << "E";
        QTest::newRow("E") << "E" << "E";
        // An unknown word gives the same empty text as an empty cell, never a guess.
        QTest::newRow("Bay") << "Bay" << "";
        QTest::newRow("boş") << "" << "";
    }
    void cinsiyet()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(cinsiyetOku(girdi), beklenen);
    }

    void sinifGibi_data()
    {
        QTest::addColumn<QString>("girdi");
        // Tells whether a bare number may count as a class: "9" is refused with false and accepted
        // with true, while "9-A" needs no such leave.
        QTest::addColumn<bool>("yalinSayi");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("9-A") << "9-A" << false << true;
        QTest::newRow("başlık") << "9. Sınıf / A Şubesi" << false << true;
        QTest::newRow("9. Sınıf") << "9. Sınıf" << false << true;
        QTest::newRow("Hazırlık") << "Hazırlık" << false << true;
        QTest::newRow("9") << "9" << false << false;
        QTest::newRow("9 yalın") << "9" << true << true;
        QTest::newRow("Adı Soyadı") << "Adı Soyadı" << false << false;
        QTest::newRow("boş") << "" << true << false;
    }
    void sinifGibi()
    {
        QFETCH(QString, girdi);
        QFETCH(bool, yalinSayi);
        QFETCH(bool, beklenen);
        QCOMPARE(excel_okuma::sinifGibi(girdi, yalinSayi), beklenen);
    }

    void sinifHucresi_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("hucre");
        QTest::addColumn<QString>("duzeltilmis");
        QTest::newRow("10. sınıf") << "10. sınıf" << "10" << "10";
        QTest::newRow("Hazırlık Sınıfı") << "Hazırlık Sınıfı" << "HAZIRLIK" << "HAZIRLIK";
        // A heading inside longer text is cut down to "9/C", but a cell that is nothing but the
        // heading comes back untouched. Both give 9-C once normalised.
        QTest::newRow("liste başlığı") << "Liste: 9. Sınıf / C Şubesi" << "9/C" << "9-C";
        QTest::newRow("başlık kendisi") << "9. Sınıf / C Şubesi" << "9. Sınıf / C Şubesi" << "9-C";
        QTest::newRow("9-A") << "9-A" << "9-A" << "9-A";
        QTest::newRow("ad") << "Adı Soyadı" << "Adı Soyadı" << "ADI SOYADI";
    }
    void sinifHucresi()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, hucre);
        QFETCH(QString, duzeltilmis);
        QCOMPARE(excel_okuma::sinifHucresi(girdi), hucre);
        QCOMPARE(sinifDuzelt(excel_okuma::sinifHucresi(girdi)), duzeltilmis);
    }

    void sinifBasligindanIlkBasligiAlir()
    {
        // "x" is passed over, the first heading wins with its letter upper-cased, and the later
        // 10/B is ignored.
        QCOMPARE(sinifBasligindan({QStringLiteral("x"), QStringLiteral("9. Sınıf / a Şubesi"),
                                   QStringLiteral("10. Sınıf / B Şubesi")}),
                 std::optional<QString>(QStringLiteral("9/A")));
        QCOMPARE(sinifBasligindan({QStringLiteral("Hazırlık Sınıfı / B Şubesi")}),
                 std::optional<QString>(QStringLiteral("Hazırlık/B")));
        QCOMPARE(sinifDuzelt(QStringLiteral("Hazırlık/B")), QStringLiteral("HAZIRLIK-B"));
        // Without a level and a section there is no value at all, which callers can tell apart
        // from an empty name.
        QCOMPARE(sinifBasligindan({QStringLiteral("Sınıf Listesi")}), std::nullopt);
    }

    void ondalikMetni_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("145") << 145.0 << "145.0";
        QTest::newRow("0.5") << 0.5 << "0.5";
        QTest::newRow("0") << 0.0 << "0.0";
        QTest::newRow("0.1") << 0.1 << "0.1";
        QTest::newRow("eksi") << -3.25 << "-3.25";
        // Plain digits are used from 1e-6 up to below 1e21, exponent form outside that. Plain
        // whole numbers carry ".0"; exponent forms such as "1e-7" do not.
        QTest::newRow("1e-6 düz") << 1e-6 << "0.000001";
        QTest::newRow("1e-7 üslü") << 1e-7 << "1e-7";
        QTest::newRow("1.5e-7") << 1.5e-7 << "1.5e-7";
        QTest::newRow("1e21 üslü") << 1e21 << "1e+21";
        QTest::newRow("1e20 düz") << 1e20 << "100000000000000000000.0";
        QTest::newRow("1e15") << 1e15 << "1000000000000000.0";
    }
    void ondalikMetni()
    {
        QFETCH(double, deger);
        QFETCH(QString, beklenen);
        QCOMPARE(excel_okuma::ondalikMetni(deger), beklenen);
    }
};

KAVROLA_TEST_GUISIZ(TstTurkce)
#include "tst_turkce.moc"
