/*
 * Fixes, through tables of inputs and expected results, how deputies are spread over the weekdays
 * Monday to Friday. Dates are first reduced to week or period numbers, deputies then get a fixed
 * weekday, and the seats left over rotate by week number or by replaying earlier weeks so that the
 * load stays even. Inputs are parallel lists: entry i of the own days and of the closed-day masks
 * belongs to deputy i, and a list that is too short means no choice and no closed day. In a mask,
 * bit n closes weekday n.
 */
#include "cekirdek/nobet/nobet_dagilimi.h"
#include "test_kaydi.h"

#include <QTest>

using namespace nobet_cizelgesi_ekrani;

namespace {

// "1:A,B;2:C" for weekday 1 with A and B, weekday 2 with C.
QString yaz(const std::map<int, QStringList> &dagilim)
{
    // std::map walks its keys in ascending order, so the days come out Monday first; a weekday
    // without an entry, such as a holiday, is simply absent from the text.
    QStringList gunler;
    for (const auto &[gun, adlar] : dagilim)
        gunler << QString::number(gun) + QLatin1Char(':') + adlar.join(QLatin1Char(','));
    return gunler.join(QLatin1Char(';'));
}

// Writes the pairs in the map's own order, which the tests rely on: "C:4;A:1;B:2" shows that C was
// placed before A and B.
QString yaz(const SiraliHarita<QString, int> &sabit)
{
    QStringList s;
    for (const auto &[id, gun] : sabit)
        s << id + QLatin1Char(':') + QString::number(gun);
    return s.join(QLatin1Char(';'));
}

const QStringList abc{"A", "B", "C"};
const QStringList abcd{"A", "B", "C", "D"};

} // namespace

class TstNobetDagilimi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Weeks are counted from Monday 5 January 1970. For example 8 September 2025 is 20335 days
    // later, and 20335 / 7 = 2905.
    void haftaNumarasi_data()
    {
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<qint64>("hafta");
        QTest::newRow("ilk pazartesi") << QDate(1970, 1, 5) << qint64(0);
        QTest::newRow("ilk pazar") << QDate(1970, 1, 11) << qint64(0);
        QTest::newRow("ikinci pazartesi") << QDate(1970, 1, 12) << qint64(1);
        // Before the first Monday the division cuts towards zero: 6 days earlier gives 0, and both
        // 7 and 8 days earlier give -1. Week 0 therefore reaches back to 30 December 1969.
        QTest::newRow("altı gün önce de sıfır") << QDate(1969, 12, 30) << qint64(0);
        QTest::newRow("bir hafta önce") << QDate(1969, 12, 29) << qint64(-1);
        QTest::newRow("sekiz gün önce de eksi bir") << QDate(1969, 12, 28) << qint64(-1);
        QTest::newRow("2025") << QDate(2025, 9, 8) << qint64(2905);
    }
    void haftaNumarasi()
    {
        QFETCH(QDate, tarih);
        QFETCH(qint64, hafta);
        QCOMPARE(haftaNo(tarih), hafta);
    }

    void donem_data()
    {
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QString>("siklik");
        QTest::addColumn<QDate>("baslangic"); // invalid: none
        QTest::addColumn<qint64>("donem");
        QTest::newRow("haftalık") << QDate(2025, 9, 8) << "haftalik" << QDate() << qint64(2905);
        QTest::newRow("haftalık yıl sonu") << QDate(2025, 12, 29) << "haftalik" << QDate() << qint64(2921);
        QTest::newRow("haftalık yılbaşı aynı hafta") << QDate(2026, 1, 4) << "haftalik" << QDate() << qint64(2921);
        QTest::newRow("bilinmeyen haftalık sayılır") << QDate(2025, 9, 8) << "yillik" << QDate() << qint64(2905);
        // With a start date the periods are counted from that date: one week after 1 September is
        // still period 0, two weeks after it is period 1, and one week before it is -1, so here
        // the result is rounded down.
        QTest::newRow("iki hafta başta") << QDate(2025, 9, 8) << "iki_hafta" << QDate(2025, 9, 1) << qint64(0);
        QTest::newRow("iki hafta sonraki") << QDate(2025, 9, 15) << "iki_hafta" << QDate(2025, 9, 1) << qint64(1);
        QTest::newRow("iki hafta başlangıçtan önce") << QDate(2025, 8, 25) << "iki_hafta" << QDate(2025, 9, 1)
                                                     << qint64(-1);
        // Without a start date the week number itself is divided: 2905 / 2 gives 1452, and for
        // four weeks 2905 / 4 gives 726.
        QTest::newRow("iki hafta başlangıçsız") << QDate(2025, 9, 8) << "iki_hafta" << QDate() << qint64(1452);
        QTest::newRow("üç hafta yıl içinde") << QDate(2025, 12, 29) << "uc_hafta" << QDate(2025, 12, 15) << qint64(0);
        QTest::newRow("üç hafta yılı aşınca") << QDate(2026, 1, 5) << "uc_hafta" << QDate(2025, 12, 15) << qint64(1);
        QTest::newRow("dört hafta") << QDate(2025, 9, 8) << "dort_hafta" << QDate() << qint64(726);
        // 22 December 1969 is week -2, and -2 / 4 rounds down to -1. Cutting towards zero would
        // put it in the same period as the first weeks of 1970.
        QTest::newRow("dört hafta 1970 öncesi") << QDate(1969, 12, 22) << "dort_hafta" << QDate() << qint64(-1);
        // Months are numbered year * 12 + month - 1, so September 2025 is 2025 * 12 + 8 = 24308
        // and the count runs on from December to January without a gap.
        QTest::newRow("aylık") << QDate(2025, 9, 8) << "aylik" << QDate() << qint64(24308);
        QTest::newRow("aylık aralık") << QDate(2025, 12, 31) << "aylik" << QDate() << qint64(24311);
        QTest::newRow("aylık ocak") << QDate(2026, 1, 1) << "aylik" << QDate() << qint64(24312);
        // Two terms a year, numbered from the year in which the school year starts: August to
        // January is 2 * 2025 = 4050, February to July 4051, and August 2026 opens 4052. January
        // thus belongs to the year before.
        QTest::newRow("dönem eylül") << QDate(2025, 9, 8) << "donemlik" << QDate() << qint64(4050);
        QTest::newRow("dönem ocak eylülle") << QDate(2026, 1, 15) << "donemlik" << QDate() << qint64(4050);
        QTest::newRow("dönem şubat") << QDate(2026, 2, 2) << "donemlik" << QDate() << qint64(4051);
        QTest::newRow("dönem temmuz sonu") << QDate(2026, 7, 31) << "donemlik" << QDate() << qint64(4051);
        QTest::newRow("dönem ağustos") << QDate(2026, 8, 1) << "donemlik" << QDate() << qint64(4052);
    }
    void donem()
    {
        QFETCH(QDate, tarih);
        QFETCH(QString, siklik);
        QFETCH(QDate, baslangic);
        QFETCH(qint64, donem);
        QCOMPARE(donusumDonemi(tarih, siklik, baslangic.isValid() ? std::optional(baslangic) : std::nullopt), donem);
    }

    void sabitGunler_data()
    {
        QTest::addColumn<QStringList>("idareciler");
        QTest::addColumn<QList<int>>("kendi");
        QTest::addColumn<QList<quint64>>("kapali");
        QTest::addColumn<int>("kapasite");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("seçimsiz") << abc << QList<int>{} << QList<quint64>{} << 1 << "A:1;B:2;C:3";
        // Choices are served in list order. A takes Wednesday, B finds it full at one a day and is
        // treated like someone without a choice: the first free day is Monday, and C gets Tuesday.
        QTest::newRow("aynı gün iki seçim") << abc << QList<int>{3, 3} << QList<quint64>{} << 1 << "A:3;B:1;C:2";
        QTest::newRow("kapalı seçim sayılmaz") << abc << QList<int>{2} << QList<quint64>{quint64(1) << 2} << 1
                                               << "A:1;B:2;C:3";
        // Only 1 to 5 count as a choice. C's valid 4 is placed in a first round, A and B follow in
        // a second, hence C stands first in the result.
        QTest::newRow("0 ve 6 seçim değil") << abc << QList<int>{0, 6, 4} << QList<quint64>{} << 1 << "C:4;A:1;B:2";
        QTest::newRow("altıncıya gün kalmaz") << QStringList{"A", "B", "C", "D", "E", "F"} << QList<int>{}
                                              << QList<quint64>{} << 1 << "A:1;B:2;C:3;D:4;E:5";
        QTest::newRow("günde iki") << abc << QList<int>{2, 2, 2} << QList<quint64>{} << 2 << "A:2;B:2;C:1";
        // 62 is 2 + 4 + 8 + 16 + 32, the bits of weekdays 1 to 5, so no day is left and the deputy
        // is missing from the result.
        QTest::newRow("her güne kapalı") << QStringList{"A"} << QList<int>{} << QList<quint64>{62} << 1 << "";
        QTest::newRow("boş") << QStringList{} << QList<int>{1} << QList<quint64>{} << 1 << "";
    }
    void sabitGunler()
    {
        QFETCH(QStringList, idareciler);
        QFETCH(QList<int>, kendi);
        QFETCH(QList<quint64>, kapali);
        QFETCH(int, kapasite);
        QFETCH(QString, beklenen);
        QCOMPARE(yaz(idareciSabitGunleri(idareciler, kendi, kapali, kapasite)), beklenen);
    }

    // Fixed days, plain rotation and the balanced replay, with one, two and
    // three deputies a day. Weeks near 1970 keep the replays short enough
    // to follow by hand.
    void dagilim_data()
    {
        QTest::addColumn<QStringList>("idareciler");
        QTest::addColumn<QList<int>>("kendi");
        QTest::addColumn<QList<quint64>>("kapali");
        QTest::addColumn<int>("gunluk");
        QTest::addColumn<QDate>("hafta");
        QTest::addColumn<QList<QDate>>("tatiller"); // empty: no holiday test
        QTest::addColumn<QString>("beklenen");
        const QList<QDate> tatilsiz;
        const QList<int> secimsiz;
        const QList<quint64> acik;

        // A, B and C are fixed on days 1 to 3, leaving two seats a week to rotate. The expected
        // names fit a start at 2 * week mod 3: 2 * 2905 = 5810 gives 2, so C and then A; a week
        // later 5812 gives 1, so B and then C.
        QTest::newRow("sabit, dönüşüm 2905") << abc << secimsiz << acik << 1 << QDate(2025, 9, 8) << tatilsiz
                                            << "1:A;2:B;3:C;4:C;5:A";
        QTest::newRow("dönüşüm kaldığı yerden 2906") << abc << secimsiz << acik << 1 << QDate(2025, 9, 15) << tatilsiz
                                                     << "1:A;2:B;3:C;4:B;5:C";
        QTest::newRow("kendi günleri") << abc << QList<int>{3, 3} << acik << 1 << QDate(1970, 1, 5) << tatilsiz
                                       << "1:B;2:C;3:A;4:A;5:B";
        // Week -1 starts at -2, which has to wrap to 1 (B). A plain C++ remainder would be -2 and
        // point outside the list.
        QTest::newRow("1970 öncesi, kalan eksi olmaz") << abc << secimsiz << acik << 1 << QDate(1969, 12, 29)
                                                       << tatilsiz << "1:A;2:B;3:C;4:B;5:C";
        QTest::newRow("1970 öncesi tatile bakmaz") << abc << secimsiz << acik << 1 << QDate(1969, 12, 29)
                                                   << QList<QDate>{QDate(1970, 1, 1)} << "1:A;2:B;3:C;4:B;5:C";
        QTest::newRow("dengeli, kapalı gün") << abc << secimsiz << QList<quint64>{0, 0, 32} << 1 << QDate(1970, 1, 12)
                                             << tatilsiz << "1:A;2:B;3:C;4:B;5:A";
        // 8 January falls in week 0 and not in the week asked for, so only a replay of earlier
        // weeks can take it into account. 13 January is this week's Tuesday and removes day 2 from
        // the result.
        QTest::newRow("dengeli, tatiller") << abc << secimsiz << acik << 1 << QDate(1970, 1, 12)
                                           << QList<QDate>{QDate(1970, 1, 8), QDate(1970, 1, 13)} << "1:A;3:C;4:B;5:C";
        QTest::newRow("dengeli, herkese kapalı gün") << QStringList{"A", "B"} << secimsiz << QList<quint64>{16, 16} << 1
                                                     << QDate(1970, 1, 5) << tatilsiz << "1:A;2:B;3:A;5:B";
        // Four of the ten seats are fixed, and each fixed deputy stands first on the day. The
        // other six run B, C, D, A, B, C in week 0 and go on with D, A, B, C, D, A in week 1.
        QTest::newRow("günde iki, hafta 0") << abcd << secimsiz << acik << 2 << QDate(1970, 1, 5) << tatilsiz
                                            << "1:A,B;2:B,C;3:C,D;4:D,A;5:B,C";
        QTest::newRow("günde iki, hafta 1") << abcd << secimsiz << acik << 2 << QDate(1970, 1, 12) << tatilsiz
                                            << "1:A,D;2:B,A;3:C,B;4:D,C;5:D,A";
        // Unlike the one-a-day case before 1970, the holiday is respected here: Thursday 1 January
        // is missing.
        QTest::newRow("günde iki, 1970 öncesi yalnız o hafta") << abcd << secimsiz << acik << 2 << QDate(1969, 12, 29)
                                                               << QList<QDate>{QDate(1970, 1, 1)}
                                                               << "1:A,D;2:B,A;3:C,B;5:C,D";
        QTest::newRow("günde üç, kapalı gün ve tatil")
            << QStringList{"A", "B", "C", "D", "E"} << secimsiz << QList<quint64>{0, 0, 0, 0, 2} << 3
            << QDate(1970, 1, 5) << QList<QDate>{QDate(1970, 1, 7)} << "1:A,C,D;2:B,E,A;4:D,B,C;5:E,D,A";
        // Three seats but two people: a day holds both once and the third seat stays empty, so
        // nobody is listed twice on one day.
        QTest::newRow("günde üç, kişi yetmez") << QStringList{"A", "B"} << secimsiz << acik << 3 << QDate(1970, 1, 5)
                                               << tatilsiz << "1:A,B;2:B,A;3:B,A;4:B,A;5:B,A";
        QTest::newRow("idarecisiz") << QStringList{} << secimsiz << acik << 2 << QDate(2025, 9, 8) << tatilsiz << "";
        QTest::newRow("idarecisiz tek") << QStringList{} << secimsiz << acik << 1 << QDate(2025, 9, 8) << tatilsiz
                                        << "";
    }
    void dagilim()
    {
        QFETCH(QStringList, idareciler);
        QFETCH(QList<int>, kendi);
        QFETCH(QList<quint64>, kapali);
        QFETCH(int, gunluk);
        QFETCH(QDate, hafta);
        QFETCH(QList<QDate>, tatiller);
        QFETCH(QString, beklenen);
        TatilTesti tatil;
        // A default TatilTesti holds no function, so rows with an empty list cover the call
        // without a holiday test and not one that answers false.
        if (!tatiller.isEmpty())
            tatil = [tatiller](const QDate &g) { return tatiller.contains(g); };
        QCOMPARE(yaz(idareciDagilimiCoklu(idareciler, hafta, kendi, kapali, gunluk, tatil)), beklenen);
    }

    void hepKapaliOlanaBosGunDusmez()
    {
        // C can serve only its own Wednesday; the replay over 2,900 weeks
        // never gives it Thursday or Friday.
        const auto d = idareciDagilimi(abc, QDate(2025, 9, 8), {}, {0, 0, 48});
        // The mask 48 is 16 + 32, which closes Thursday and Friday for C. at() throws for a
        // missing key, so the checks below also require that both days were given to someone.
        QCOMPARE(d.at(3), QStringLiteral("C"));
        QVERIFY(d.at(4) != QLatin1String("C"));
        QVERIFY(d.at(5) != QLatin1String("C"));
        // Days 4 and 5 are open, but the other lists are empty. The result must be an empty map,
        // even though week 10 asks for a replay.
        const std::map<int, QString> bos = dengeliArtanlar({}, {}, {4, 5}, {}, 10);
        QVERIFY(bos.empty());
    }
};

KAVROLA_TEST_GUISIZ(TstNobetDagilimi)
#include "tst_nobet_dagilimi.moc"
