/*
 * Covers finding students by typed number or by name. The number functions take the typed text and
 * a list of students; the name search goes through an OgrenciAramasi, which holds the students,
 * and returns positions in it. The tests compare ids, so they show which students are found and in
 * what order.
 */
#include "cekirdek/ogrenciler/ogrenci_arama.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "test_kaydi.h"
#include "yardimci_ogrenci.h"

#include <QTest>

namespace {

Ogrenci arananOgrenci(const QString &id, const QString &numara, const QString &ad = QStringLiteral("X"),
                const QString &birim = {})
{
    Ogrenci o;
    o.id = id;
    o.numara = numara;
    o.ad = ad;
    o.birim = birim;
    return o;
}

} // namespace

class TstOgrenciArama : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The students get their position in the first column as id, so an expected "1" means the
    // second number.
    void numarayaGore_data()
    {
        QTest::addColumn<QStringList>("numaralar");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QStringList>("beklenen");
        const QStringList oniki{"12", "012"};
        QTest::newRow("tam eşleşme kazanır") << oniki << "12" << QStringList{"0"};
        QTest::newRow("sıfırlı tam eşleşme") << oniki << "012" << QStringList{"1"};
        // Nothing equals "0012" exactly, so leading zeros are dropped on both sides: "0012", "12"
        // and "012" all become 12, and both students are found.
        QTest::newRow("indirgenmiş ikisini de bulur") << oniki << "0012" << QStringList{"0", "1"};
        QTest::newRow("7 ile 07") << QStringList{"7", "0007"} << "07" << QStringList{"0", "1"};
        QTest::newRow("0007 yediyle bulunur") << QStringList{"0007"} << "7" << QStringList{"0"};
        QTest::newRow("harfli numara") << QStringList{"12A"} << "12" << QStringList{};
        // Zeros alone reduce to a single zero, which fits "0" and "000" but not "10".
        QTest::newRow("00 sıfırlara iner") << QStringList{"0", "000", "10"} << "00" << QStringList{"0", "1"};
        QTest::newRow("boşluklar kırpılır") << QStringList{"15"} << "  15 " << QStringList{"0"};
        QTest::newRow("rakamsız") << QStringList{"15"} << "ab" << QStringList{};
        QTest::newRow("boş") << QStringList{"15"} << "   " << QStringList{};
    }
    void numarayaGore()
    {
        QFETCH(QStringList, numaralar);
        QFETCH(QString, yazilan);
        QFETCH(QStringList, beklenen);
        QList<Ogrenci> liste;
        for (int i = 0; i < numaralar.size(); ++i)
            liste.append(arananOgrenci(QString::number(i), numaralar[i]));
        QCOMPARE(kimlikler(hizli_giris::numarayaGore(yazilan, liste)), beklenen);
    }

    void numaraSecimi()
    {
        const QList<Ogrenci> liste{arananOgrenci("a", "12"), arananOgrenci("b", "123"), arananOgrenci("c", "45"),
                                   arananOgrenci("d", "45", "Y", "Açık Lise")};
        // "12" is a full number, but "123" starts with it too and the user may still be typing, so
        // nothing is selected yet.
        QCOMPARE(hizli_giris::numaraSecimi(QStringLiteral("12"), liste), std::nullopt);
        QCOMPARE(hizli_giris::numaraSecimi(QStringLiteral(" 123 "), liste)->id, QStringLiteral("b"));
        // Two students share the number 45, in different units, so it cannot decide between them.
        QCOMPARE(hizli_giris::numaraSecimi(QStringLiteral("45"), liste), std::nullopt);
        QCOMPARE(hizli_giris::numaraSecimi(QStringLiteral(""), liste), std::nullopt);
    }

    void numarayaBaslayanlar()
    {
        const QList<Ogrenci> liste{arananOgrenci("a", "120"), arananOgrenci("b", "1"), arananOgrenci("c", "12"),
                                   arananOgrenci("d", "312")};
        // The exact "12" comes before "120" although it is later in the list. "312" merely
        // contains the digits, and "1" is shorter than what was typed.
        QCOMPARE(kimlikler(hizli_giris::numarayaBaslayanlar(QStringLiteral("12"), liste)), (QStringList{"c", "a"}));
        // Blank input filters nothing, while numaraSecimi selects nobody for an empty text.
        QCOMPARE(hizli_giris::numarayaBaslayanlar(QStringLiteral("  "), liste).size(), 4);
    }

    void adVeNumaraAramasi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("beklenen");
        // Digits match only from the start of a number, so "312" is not found.
        QTest::newRow("numara başı") << "12" << QStringList{"a"};
        // Plain letters find their Turkish forms, and the surname is searched too: "sen" finds
        // "Şen".
        QTest::newRow("Türkçe katlama") << "sen" << QStringList{"b"};
        QTest::newRow("büyük İ") << "İSMAİL" << QStringList{"c"};
        QTest::newRow("ı ile") << "ışık" << QStringList{"a"};
        QTest::newRow("boş herkes") << "" << QStringList{"a", "b", "c"};
    }
    void adVeNumaraAramasi()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, beklenen);
        Ogrenci a = arananOgrenci("a", "120", QStringLiteral("Işık"));
        Ogrenci b = arananOgrenci("b", "312", QStringLiteral("Ayşe"));
        b.soyad = QStringLiteral("Şen");
        Ogrenci c = arananOgrenci("c", "5", QStringLiteral("ismail"));
        const OgrenciAramasi arama({a, b, c});
        QList<Ogrenci> bulunan;
        // The results are positions in the list held by arama, so they have to be looked up there.
        for (qsizetype i : ogrenci_listesi::gorunen(arama, QStringLiteral("tumu"), metin))
            bulunan.append(arama.ogrenciler()[i]);
        QCOMPARE(kimlikler(bulunan), beklenen);
    }
};

KAVROLA_TEST_GUISIZ(TstOgrenciArama)
#include "tst_ogrenci_arama.moc"
