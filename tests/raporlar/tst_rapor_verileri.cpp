/*
 * Checks the helpers that order and label report rows: sort keys for Turkish text, grades read
 * from class names, student numbers, class and room order, week starts and leave texts. A function
 * ending in _data fills a table, and Qt Test then runs the function of the same name once per row,
 * which reads the columns back with QFETCH. The two order tests sort a small mixed list of Ogr
 * records and compare the whole result.
 */
#include "raporlar/rapor_verileri.h"
#include "test_kaydi.h"

#include <QTest>

#include <algorithm>

namespace {

// Filled by position in the order tests, so the member order matters: {"5", "Ek Bina", "9-A", ""}
// is number 5 in Ek Bina, class 9-A, with no room. The order functions take this local type
// directly and so depend on its members.
struct Ogr
{
    QString numara;
    QString birim;
    QString sinif;
    QString oda;
    // Class 9-A in Ek Bina reads "9-A (Ek Bina)"; an empty birim leaves the class name as it is.
    QString sinifGosterim() const { return birim.isEmpty() ? sinif : sinif + QStringLiteral(" (") + birim + ')'; }
};

} // namespace

class TstRaporVerileri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // In each row the first text must sort strictly before the second. Plain code point order
    // would fail here: Ç (U+00C7) lies after D, so "Çınar" would follow "Dede".
    void siraAnahtari_data()
    {
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("sonra");
        QTest::newRow("C Ç'den önce") << "Cuma" << "Çağrı";
        QTest::newRow("Ç D'den önce") << "Çınar" << "Dede";
        QTest::newRow("G Ğ H") << "Gül" << "Ğ";
        QTest::newRow("Ğ H") << "Ğ" << "Hale";
        QTest::newRow("I İ") << "Irmak" << "İpek";
        QTest::newRow("O Ö P") << "Oya" << "Ömer";
        QTest::newRow("S Ş T") << "Suna" << "Şule";
        QTest::newRow("U Ü V") << "Uğur" << "Ümit";
        QTest::newRow("rakam harften önce") << "9-A" << "A";
        // W is not in the Turkish alphabet; its key sorts below that of A, so "Walter" precedes
        // "Ahmet".
        QTest::newRow("W Türk harflerinden önce") << "Walter" << "Ahmet";
    }
    void siraAnahtari()
    {
        QFETCH(QString, once);
        QFETCH(QString, sonra);
        QVERIFY(rapor_verileri::trSiraAnahtari(once) < rapor_verileri::trSiraAnahtari(sonra));
    }

    void siraAnahtariBuyukKucukAyirmaz()
    {
        using rapor_verileri::trSiraAnahtari;
        QCOMPARE(trSiraAnahtari(QStringLiteral("ılık")), trSiraAnahtari(QStringLiteral("ILIK")));
        QCOMPARE(trSiraAnahtari(QStringLiteral("  iğde ")), trSiraAnahtari(QStringLiteral("İĞDE")));
        QVERIFY(trSiraAnahtari(QStringLiteral("ılık")) != trSiraAnahtari(QStringLiteral("ilik")));
        // Pins the key itself: Z becomes the single character with code 125, so renumbering the
        // alphabet breaks this line.
        QCOMPARE(trSiraAnahtari(QStringLiteral("Z")), QString(QChar(125)));
        QCOMPARE(trSiraAnahtari(QString()), QString());
    }

    void sinifKademesi_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<int>("kademe"); // -1: none
        QTest::newRow("10-A") << "10-A" << 10;
        QTest::newRow("boşluklu") << "  9 / B" << 9;
        QTest::newRow("yalnız sayı") << "11" << 11;
        // Digits run straight into a letter give no grade, and neither do three digits; in "  9 /
        // B" the spaces and the slash end the number, so it gives 9.
        QTest::newRow("harf bitişik") << "9A" << -1;
        QTest::newRow("üç basamak") << "123" << -1;
        QTest::newRow("hazırlık") << "HAZIRLIK-A" << -1;
        QTest::newRow("boş") << "" << -1;
    }
    void sinifKademesi()
    {
        QFETCH(QString, sinif);
        QFETCH(int, kademe);
        QCOMPARE(rapor_verileri::sinifKademesi(sinif).value_or(-1), kademe);
    }

    void numaraKarsilastir_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("isaret");
        QTest::newRow("sayılar") << "9" << "12" << -1;
        QTest::newRow("boşluklu sayı") << " 12 " << "12" << 0;
        QTest::newRow("sayı metinden önce") << "123" << "12a" << -1;
        QTest::newRow("metin sayıdan sonra") << "12a" << "5" << 1;
        // Texts that are not numbers compare by character: '5' is above '1', so "A5" comes after
        // "A10".
        QTest::newRow("metinler metin olarak") << "A5" << "A10" << 1;
        QTest::newRow("eksi") << "-3" << "2" << -1;
    }
    void numaraKarsilastir()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, isaret);
        const int k = rapor_verileri::numaraKarsilastir(a, b);
        // Only the sign of the result counts: this turns 7 into 1 and -3 into -1, and leaves 0.
        QCOMPARE((k > 0) - (k < 0), isaret);
    }

    void sinifSirasi()
    {
        std::vector<Ogr> liste{{"4", "", "HAZIRLIK-A", ""}, {"3", "", "10-A", ""}, {"2", "", "9-B", ""},
                               {"1", "", "9-A", ""},        {"7", "", "9A", ""},   {"5", "Ek Bina", "9-A", ""},
                               {"12", "", "9-A", ""},       {"9", "", "9-A", ""}};
        // std::sort does not keep the order of equal elements, so no two rows of the list may
        // compare equal.
        std::sort(liste.begin(), liste.end(),
                  [](const Ogr &a, const Ogr &b) { return rapor_verileri::sinifSirasi(a, b) < 0; });
        QStringList sira;
        for (const auto &o : liste)
            sira << o.sinif + '/' + o.numara;
        // Rows without a birim come first, which puts 9-A/5 of Ek Bina last. Among them grades
        // compare as numbers (9 before 10), classes without a grade follow, and student numbers
        // are numeric too (9 before 12).
        QCOMPARE(sira, QStringList({"9-A/1", "9-A/9", "9-A/12", "9-B/2", "10-A/3", "9A/7", "HAZIRLIK-A/4", "9-A/5"}));
    }

    void odaSirasi()
    {
        std::vector<Ogr> liste{{"1", "", "9-A", ""}, {"2", "", "9-A", "10"}, {"3", "", "9-A", "9"},
                               {"4", "", "9-A", "B blok"}, {"5", "", "10-A", "3"}, {"6", "", "9-A", "3"}};
        std::sort(liste.begin(), liste.end(),
                  [](const Ogr &a, const Ogr &b) { return rapor_verileri::odaSirasi(a, b) < 0; });
        QStringList sira;
        for (const auto &o : liste)
            sira << o.numara;
        // Rooms decide first, as numbers: 3, 9, 10, then "B blok", then the student with no room.
        // Students 6 and 5 share room 3, so their classes decide, 9-A before 10-A.
        QCOMPARE(sira, QStringList({"6", "5", "3", "2", "4", "1"}));
    }

    void haftaBasi_data()
    {
        QTest::addColumn<QDateTime>("tarih");
        QTest::addColumn<QDate>("pazartesi");
        QTest::newRow("pazar") << QDateTime(QDate(2025, 3, 9), QTime(23, 30)) << QDate(2025, 3, 3);
        // The date counts as written. Converted to UTC first, this local midnight would become
        // Sunday in a zone ahead of UTC and give the week before.
        QTest::newRow("pazartesi") << QDateTime(QDate(2025, 3, 3), QTime(0, 0)) << QDate(2025, 3, 3);
        QTest::newRow("yıl dönümü") << QDateTime(QDate(2025, 1, 1), QTime(12, 0), Qt::UTC) << QDate(2024, 12, 30);
    }
    void haftaBasi()
    {
        QFETCH(QDateTime, tarih);
        QFETCH(QDate, pazartesi);
        const QDateTime h = rapor_verileri::haftaBasi(tarih);
        QCOMPARE(h, QDateTime(pazartesi, QTime(0, 0), Qt::UTC));
        // Needed beside the comparison above, because QDateTime equality compares moments: where
        // local time is UTC, a local midnight would pass too.
        QCOMPARE(h.timeSpec(), Qt::UTC);
    }

    void izinMetinleri()
    {
        QCOMPARE(rapor_verileri::izinYeri(QStringLiteral("2024-01-05"), QStringLiteral("Akşam")),
                 QStringLiteral("Cum 05.01 Akşam"));
        PansiyonIzni izin;
        izin.basTarih = QStringLiteral("2024-01-05");
        izin.basTuru = QStringLiteral("Akşam");
        // No return date is set yet, so the text says that the return is not known. Once a date is
        // there, the return type is optional and is simply left off.
        QCOMPARE(rapor_verileri::izinAraligi(izin), QStringLiteral("Cum 05.01 Akşam → dönüşü belli değil"));
        izin.donusTarih = QStringLiteral("2024-01-07");
        izin.donusTuru = QStringLiteral("Etüt");
        QCOMPARE(rapor_verileri::izinAraligi(izin), QStringLiteral("Cum 05.01 Akşam → dönüş Paz 07.01 Etüt"));
        izin.donusTuru.reset();
        QCOMPARE(rapor_verileri::izinAraligi(izin), QStringLiteral("Cum 05.01 Akşam → dönüş Paz 07.01"));
        // A date that is not in year-month-day form must throw, not end up as text in a report.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, rapor_verileri::izinYeri(QStringLiteral("5 Ocak"), QString()));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the moc output has to be included after
// it.
KAVROLA_TEST_GUISIZ(TstRaporVerileri)
#include "tst_rapor_verileri.moc"
