/*
 * Checks the editing state behind a school's bell times: reading typed times as minutes since
 * midnight, adding and removing rows, applying rows to a new ZilTakimi, and merging times saved
 * elsewhere meanwhile. The tests build a ZilSaatleriDurumu from zil(), write into its public
 * satirlar as a user would type, call an operation and compare the rows or the message. Besides
 * the rows the state keeps a base to compare against; yenidenOku() and a successful uygula() both
 * move that base forward.
 */
#include "cekirdek/ders_programi/zil_saatleri.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

// Lesson 2 is passed before lesson 1, so the row tests also cover the ordering. As clock times,
// 510 to 550 is 08:30 to 09:10 and 560 to 600 is 09:20 to 10:00.
ZilTakimi zil()
{
    return ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), {{2, 560, 600}, {1, 510, 550}});
}

} // namespace

class TstZilSaatleri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The hour may have one digit, but the minute needs two, so "8:5" is refused. A dot works like
    // the colon, a dash does not. The largest time is 23*60+59 = 1439; 24:00 is out of range.
    void dakika_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<std::optional<qint64>>("dakika");
        const std::optional<qint64> yok;
        QTest::newRow("tek haneli saat") << "8:30" << std::optional<qint64>(510);
        QTest::newRow("iki haneli") << "08:30" << std::optional<qint64>(510);
        QTest::newRow("nokta") << "8.30" << std::optional<qint64>(510);
        QTest::newRow("boşluklar") << "  08:30 " << std::optional<qint64>(510);
        QTest::newRow("gece yarısından önce") << "23:59" << std::optional<qint64>(1439);
        QTest::newRow("gece yarısı") << "0:00" << std::optional<qint64>(0);
        QTest::newRow("24:00") << "24:00" << yok;
        QTest::newRow("tek haneli dakika") << "8:5" << yok;
        QTest::newRow("tire") << "08-30" << yok;
        // Surrounding spaces are accepted above, yet a trailing line break makes the text
        // unreadable, so trimming general whitespace before the reading would break this row.
        QTest::newRow("satır sonu") << "08:30\n" << yok;
        QTest::newRow("60 dakika") << "08:60" << yok;
        QTest::newRow("boş") << "" << yok;
    }

    void dakika()
    {
        QFETCH(QString, metin);
        QFETCH(std::optional<qint64>, dakika);
        QCOMPARE(ZilSaatleriDurumu::dakika(metin), dakika);
    }

    void satirlarSirasiyla()
    {
        const ZilSaatleriDurumu d(zil());
        QCOMPARE(d.satirlar, (QList<ZilSaatleriDurumu::Satir>{{"08:30", "09:10"}, {"09:20", "10:00"}}));
    }

    void ekle()
    {
        // With no row to continue from, the first lesson starts at 08:20 and lasts 40 minutes.
        ZilSaatleriDurumu bos(ZilTakimi{});
        bos.ekle();
        QCOMPARE(bos.satirlar, (QList<ZilSaatleriDurumu::Satir>{{"08:20", "09:00"}}));
        ZilSaatleriDurumu d(zil());
        d.satirlar.last().second = QStringLiteral("23:30");
        d.ekle();
        // 23:30 plus a ten-minute break gives 23:40, and 40 minutes more gives 24:20. The end is
        // not wrapped past midnight, so uygula() below cannot read it and names row 3.
        QCOMPARE(d.satirlar.last(), (ZilSaatleriDurumu::Satir{"23:40", "24:20"}));
        QVERIFY(!d.uygula(zil()));
        QCOMPARE(*d.hata, QStringLiteral("3. ders: saatleri SS:DD biçiminde ve sırayla yazın (başlangıç bitişten, ders "
                                         "öncekinden önce olamaz)."));
        d.satirlar.last().second = QStringLiteral("bilinmez");
        // An unreadable end gives nothing to count from, so the new row falls back to 08:30.
        d.ekle();
        QCOMPARE(d.satirlar.last(), (ZilSaatleriDurumu::Satir{"08:30", "09:10"}));
        // Four rows exist by now; the calls beyond enCokSatir leave the list as it is.
        for (int i = 0; i < 20; ++i)
            d.ekle();
        QCOMPARE(d.satirlar.size(), ZilSaatleriDurumu::enCokSatir);
        // Removing stops at one row, so the list cannot be emptied this way.
        for (int i = 0; i < 20; ++i)
            d.sonuKaldir();
        QCOMPARE(d.satirlar.size(), 1);
    }

    void uygula_data()
    {
        QTest::addColumn<QList<ZilSaatleriDurumu::Satir>>("satirlar");
        // Start of the expected message; an empty text means the rows must be accepted.
        QTest::addColumn<QString>("hata");
        using L = QList<ZilSaatleriDurumu::Satir>;
        // A lesson may start in the minute the previous one ends: both are 550 here. The next row
        // starts at 549 and is refused.
        QTest::newRow("teneffüssüz") << L{{"8:30", "9:10"}, {"09.10", "9:50"}} << QString();
        QTest::newRow("önceki bitmeden") << L{{"8:30", "9:10"}, {"9:09", "9:50"}} << "2. ders";
        QTest::newRow("bitiş başlangıçta") << L{{"8:30", "8:30"}} << "1. ders";
        QTest::newRow("okunmayan") << L{{"8:30", "9:10"}, {"9:20", "10:00"}, {"24:00", "24:40"}} << "3. ders";
        QTest::newRow("satır yok") << L{} << "En az bir ders saati olmalı.";
    }

    void uygula()
    {
        QFETCH(QList<ZilSaatleriDurumu::Satir>, satirlar);
        QFETCH(QString, hata);
        ZilSaatleriDurumu d(zil());
        d.satirlar = satirlar;
        const std::optional<ZilTakimi> yeni = d.uygula(zil());
        QCOMPARE(yeni.has_value(), hata.isEmpty());
        if (!yeni) {
            QVERIFY(d.hata->startsWith(hata));
            // A refused set leaves the rows exactly as typed, ready to be corrected.
            QCOMPARE(d.satirlar, satirlar);
            return;
        }
        QCOMPARE(yeni->id, QStringLiteral("okul"));
        QCOMPARE(yeni->ad, QStringLiteral("Okul"));
        // The numbers from here on belong to "teneffüssüz", the one accepted data row: "09.10" to
        // "9:50" is 550 to 590. Another accepted row would need its expected lessons as a column.
        QCOMPARE(yeni->saatler.size(), 2);
        QCOMPARE(*yeni->saatler.bul(2), (DersSaati{2, 550, 590}));
        QVERIFY(!d.hata);
    }

    // Each row is a three-way merge: what the user has, what the colleague saved, the rows that
    // must result, and the conflict text, empty when there is none.
    void yenidenOku_data()
    {
        QTest::addColumn<QList<ZilSaatleriDurumu::Satir>>("yazilan");
        QTest::addColumn<QList<DersSaati>>("meslektas");
        QTest::addColumn<QList<ZilSaatleriDurumu::Satir>>("sonuc");
        QTest::addColumn<QString>("cakisma");
        using L = QList<ZilSaatleriDurumu::Satir>;
        using S = QList<DersSaati>;
        // The base: 08:30-09:10 and 09:20-10:00.
        QTest::newRow("yazılmamış satırlar yeniyi alır")
            << L{{"08:30", "09:10"}, {"09:20", "10:00"}} << S{{1, 515, 550}, {2, 560, 600}}
            << L{{"08:35", "09:10"}, {"09:20", "10:00"}} << "";
        QTest::newRow("yazılan kalır, öteki yeniyi alır")
            << L{{"08:30", "09:15"}, {"09:20", "10:00"}} << S{{1, 520, 550}, {2, 560, 600}}
            << L{{"08:40", "09:15"}, {"09:20", "10:00"}} << "";
        // Times are compared by value: "8.30" is still 510, the base, so the colleague's 520
        // replaces it.
        QTest::newRow("başka yazılışla aynı saat yazılmış sayılmaz")
            << L{{"8.30", "09:10"}, {"09:20", "10:00"}} << S{{1, 520, 550}, {2, 560, 600}}
            << L{{"08:40", "09:10"}, {"09:20", "10:00"}} << "";
        QTest::newRow("aynı saate ikisi de başka yazdı")
            << L{{"08:35", "09:10"}, {"09:20", "10:00"}} << S{{1, 520, 550}, {2, 560, 600}}
            << L{{"08:35", "09:10"}, {"09:20", "10:00"}}
            << "1. dersin başlangıcı başka yerden 08:40 olarak kaydedildi; siz 08:35 yazdınız.";
        QTest::newRow("ikisi de aynısını yazdı")
            << L{{"08:40", "09:10"}, {"09:20", "10:00"}} << S{{1, 520, 550}, {2, 560, 600}}
            << L{{"08:40", "09:10"}, {"09:20", "10:00"}} << "";
        QTest::newRow("meslektaş ders ekledi")
            << L{{"08:30", "09:15"}, {"09:20", "10:00"}} << S{{1, 510, 550}, {2, 560, 600}, {3, 610, 650}}
            << L{{"08:30", "09:15"}, {"09:20", "10:00"}, {"10:10", "10:50"}} << "";
        QTest::newRow("kullanıcı ders ekledi, meslektaş saat değiştirdi")
            << L{{"08:30", "09:10"}, {"09:20", "10:00"}, {"10:10", "10:50"}} << S{{1, 515, 550}, {2, 560, 600}}
            << L{{"08:35", "09:10"}, {"09:20", "10:00"}, {"10:10", "10:50"}} << "";
        // The user's removal stays in the rows, but is told as a conflict because the colleague
        // moved that lesson from 560 to 565.
        QTest::newRow("kullanıcının kaldırdığı dersi meslektaş değiştirdi")
            << L{{"08:30", "09:10"}} << S{{1, 510, 550}, {2, 565, 600}} << L{{"08:30", "09:10"}}
            << "2. dersin başlangıcı başka yerden 09:25 olarak kaydedildi; siz bu dersi kaldırdınız.";
        QTest::newRow("ikisi de ders ekledi")
            << L{{"08:30", "09:10"}, {"09:20", "10:00"}, {"10:10", "10:50"}}
            << S{{1, 510, 550}, {2, 560, 600}, {3, 620, 660}}
            << L{{"08:30", "09:10"}, {"09:20", "10:00"}, {"10:10", "10:50"}}
            << "3. dersin başlangıcı başka yerden 10:20 olarak kaydedildi; siz 10:10 yazdınız.\n"
               "3. dersin bitişi başka yerden 11:00 olarak kaydedildi; siz 10:50 yazdınız.";
        // From two base lessons one side went to one and the other to three, which gives a single
        // sentence about the count.
        QTest::newRow("ikisi de başka sayıda ders bıraktı")
            << L{{"08:30", "09:10"}} << S{{1, 510, 550}, {2, 560, 600}, {3, 610, 650}} << L{{"08:30", "09:10"}}
            << "Ders sayısı başka yerden 3 olarak kaydedildi; sizde 1 ders var.";
    }

    // A colleague's bell times read in under the user's typing: what the
    // user left follows them, what the user typed stays, and a time both
    // changed is told.
    void yenidenOku()
    {
        QFETCH(QList<ZilSaatleriDurumu::Satir>, yazilan);
        QFETCH(QList<DersSaati>, meslektas);
        QFETCH(QList<ZilSaatleriDurumu::Satir>, sonuc);
        QFETCH(QString, cakisma);
        ZilSaatleriDurumu d(zil());
        d.satirlar = yazilan;
        const ZilTakimi yeni(QStringLiteral("okul"), QStringLiteral("Okul"), meslektas);
        d.yenidenOku(yeni);
        QCOMPARE(d.satirlar, sonuc);
        QCOMPARE(d.cakisiyor(), !cakisma.isEmpty());
        QCOMPARE(d.cakismaMetni(), cakisma);
        // Nothing more comes: the rows stay.
        d.yenidenOku(yeni);
        QCOMPARE(d.satirlar, sonuc);
        // Going back to the base drops the typing and lands on the colleague's times, not on those
        // first loaded.
        d.tabanaDon();
        QCOMPARE(d.satirlar, ZilSaatleriDurumu(yeni).satirlar);
        QVERIFY(!d.cakisiyor());
    }

    // Applied times are the base: a colleague's later change of them comes in.
    void uygulananTabanOlur()
    {
        ZilSaatleriDurumu d(zil());
        d.satirlar[0].first = QStringLiteral("8.35");
        const std::optional<ZilTakimi> uygulanan = d.uygula(zil());
        QVERIFY(uygulanan);
        // The base is now 08:35. Measured against the first 08:30, the typed "8.35" and the
        // colleague's 08:40 would be a conflict.
        d.yenidenOku(ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), {{1, 520, 550}, {2, 560, 600}}));
        QCOMPARE(d.satirlar.value(0).first, QStringLiteral("08:40"));
        QVERIFY(!d.cakisiyor());
    }
};

KAVROLA_TEST_GUISIZ(TstZilSaatleri)
#include "tst_zil_saatleri.moc"
