/*
 * Checks the attendance report: reading it from JSON, looking up decisions, summing absences,
 * selecting students by filter, and splitting a month into weeks. The report tests parse the
 * shared text anew and derive their expectations from its students and decisions. MesemSuzgec is
 * tested both as the selector passed to ogrencileri and on its own, for its title and file suffix.
 * The week functions need no report and work from a year and month or from a pair of ISO dates.
 * Malformed reports must throw TurHatasi, and a malformed week range DegerBicimiHatasi.
 */
#include "cekirdek/mesem/mesem_raporu.h"
#include "test_kaydi.h"
#include "yardimci_ogrenci.h"

#include <QTest>

namespace {

// "gunler" is left out so that the default weekdays apply. Classes and students are deliberately
// not in their expected output order, student c has two decisions on one day, and the decision
// "gec" is not among the kinds the summary counts.
const char *const rapor = R"({"baslangic": "2024-03-01", "bitis": "2024-03-31",
    "tatiller": {"2024-03-11": "Bayram"},
    "siniflar": [{"birim": "", "sinif": "9-A"}, {"birim": "MESEM", "sinif": "11-A"},
                 {"birim": "MESEM", "sinif": "10-A"}, {"birim": "MESEM", "sinif": "10-A", "dal": "Elektrik"},
                 {"birim": "MESEM", "sinif": "Hazırlık"}],
    "ogrenciler": [
        {"id": "a", "numara": "130", "ad": "A", "birim": "MESEM", "sinif": "10-A", "dal": "Elektrik"},
        {"id": "b", "numara": "12a", "ad": "B", "birim": "MESEM", "sinif": "10-A", "dal": "Bilişim"},
        {"id": "c", "numara": "7", "ad": "C", "birim": "MESEM", "sinif": "11-A"},
        {"id": "d", "numara": "3", "ad": "D", "birim": "", "sinif": "9-A"},
        {"id": "e", "numara": "2", "ad": "E", "birim": "MESEM", "sinif": "Hazırlık"},
        {"id": "f", "numara": "12", "ad": "F", "birim": "MESEM", "sinif": "10-A"}],
    "kararlar": [
        {"ogrenci_id": "a", "tarih": "2024-03-03", "karar": "tam"},
        {"ogrenci_id": "a", "tarih": "2024-03-04", "karar": "sabah", "neden": "raporlu"},
        {"ogrenci_id": "a", "tarih": "2024-03-10", "karar": "ogleden_sonra", "neden": 5},
        {"ogrenci_id": "c", "tarih": "2024-03-05", "karar": "tam", "neden": "izinli"},
        {"ogrenci_id": "c", "tarih": "2024-03-05", "karar": "sabah"},
        {"ogrenci_id": "c", "tarih": "2024-03-06", "karar": "gec", "neden": "izinli"}],
    "yok_saatleri": [{"ogrenci_id": "a", "tarih": "2024-03-04", "saatler": [1, 2]}]})";

} // namespace

class TstMesemRaporu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void okunur()
    {
        const MesemRaporu r = MesemRaporu::json(Json::parse(rapor));
        QCOMPARE(r.gunler, (QList<int>{1, 2, 3, 4, 5}));
        // Reading reorders the classes: 9-A stands first in the text but ends up last, behind the
        // MESEM classes.
        QCOMPARE(r.siniflar.first().sinif, QStringLiteral("10-A"));
        QCOMPARE(r.siniflar.last().sinif, QStringLiteral("9-A"));
        QCOMPARE(r.karar(QStringLiteral("a"), QStringLiteral("2024-03-04")), QStringLiteral("sabah"));
        QCOMPARE(r.neden(QStringLiteral("a"), QStringLiteral("2024-03-04")), QStringLiteral("raporlu"));
        // The reason in the text is the number 5. A reason that is not text is dropped without an
        // error, while a decision that is not text makes the whole report unreadable.
        QCOMPARE(r.neden(QStringLiteral("a"), QStringLiteral("2024-03-10")), std::nullopt);
        QCOMPARE(r.karar(QStringLiteral("z"), QStringLiteral("2024-03-04")), std::nullopt);
        // A later item replaces the earlier one, its reason included.
        QCOMPARE(r.karar(QStringLiteral("c"), QStringLiteral("2024-03-05")), QStringLiteral("sabah"));
        QCOMPARE(r.neden(QStringLiteral("c"), QStringLiteral("2024-03-05")), std::nullopt);
        QCOMPARE(r.yokDersleri(QStringLiteral("a"), QStringLiteral("2024-03-04")), (QList<int>{1, 2}));
        // A day without a record gives an empty list, but a record that lacks "saatler" is an
        // error.
        QCOMPARE(r.yokDersleri(QStringLiteral("a"), QStringLiteral("2024-03-05")), QList<int>());
        // Levels are sorted as numbers, so 9 comes before 10, and Hazırlık, which has no number,
        // adds none.
        QCOMPARE(r.seviyeler(), (QList<int>{9, 10, 11}));
    }

    void ozet_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<double>("gun");
        QTest::addColumn<int>("ogledenSonra");
        QTest::addColumn<double>("ozurlu");
        QTest::addColumn<int>("sabah");
        QTest::addColumn<int>("tam");
        // Student a has one full day, one morning and one afternoon: 1 + 0.5 + 0.5 = 2.0 days.
        // Just the morning has a usable reason, hence 0.5 excused. The full day, 3 March, is a
        // Sunday and still counts, so the sum is not limited to MESEM days.
        QTest::newRow("bütün aralık") << "a" << "" << "" << 2.0 << 1 << 0.5 << 1 << 1;
        // The start date is inclusive, since the morning of 4 March counts. The afternoon of 10
        // March falls after the end and drops out.
        QTest::newRow("bir hafta") << "a" << "2024-03-04" << "2024-03-09" << 0.5 << 0 << 0.5 << 1 << 0;
        // With no end date the afternoon of 10 March is back in: 0.5 + 0.5 = 1.0.
        QTest::newRow("yalnız başı") << "a" << "2024-03-04" << "" << 1.0 << 1 << 0.5 << 1 << 0;
        QTest::newRow("kararsız") << "d" << "" << "" << 0.0 << 0 << 0.0 << 0 << 0;
        // "gec" carries the reason "izinli", yet it adds neither to the days nor to the excused
        // share.
        QTest::newRow("bilinmeyen karar sayılmaz") << "c" << "2024-03-06" << "2024-03-06" << 0.0 << 0 << 0.0 << 0 << 0;
    }
    void ozet()
    {
        QFETCH(QString, id);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        const MesemRaporu r = MesemRaporu::json(Json::parse(rapor));
        // An empty cell stands for a bound that is not given, which leaves that side of the range
        // open.
        const auto secimli = [](const QString &s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
        const MesemOzeti o = r.ozet(id, secimli(bas), secimli(bit));
        QTEST(o.gun, "gun");
        QTEST(o.ogledenSonra, "ogledenSonra");
        QTEST(o.ozurlu, "ozurlu");
        QTEST(o.sabah, "sabah");
        QTEST(o.tam, "tam");
    }

    // Compares ids in order, so both selection and sorting are checked. Inside 10-A the numbers
    // sort by value across branches: 12 (f), 130 (a), then 12a (b).
    void ogrencileri()
    {
        const MesemRaporu r = MesemRaporu::json(Json::parse(rapor));
        // Class order first; 12a is no number and comes after 130.
        QCOMPARE(kimlikler(r.ogrencileri(MesemSuzgec::hepsi())), (QStringList{"f", "a", "b", "c", "e", "d"}));
        QCOMPARE(kimlikler(r.ogrencileri(MesemSuzgec::seviyeIcin(10))), (QStringList{"f", "a", "b"}));
        QCOMPARE(kimlikler(r.ogrencileri(MesemSuzgec::sinifIcin({"MESEM", "10-A", {}}))), (QStringList{"f", "a", "b"}));
        // A class filter without a branch takes every student of 10-A, but one with a branch needs
        // an exact match, so f, who has no branch, is left out.
        QCOMPARE(kimlikler(r.ogrencileri(MesemSuzgec::sinifIcin({"MESEM", "10-A", "Elektrik"}))), QStringList{"a"});
        QCOMPARE(kimlikler(r.ogrencileri(MesemSuzgec::seviyeIcin(12))), QStringList());
    }

    void mesemGunu_data()
    {
        QTest::addColumn<QString>("gun");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("pazartesi") << "2024-03-04" << true;
        QTest::newRow("cumartesi") << "2024-03-09" << false;
        // The weekday alone would qualify; the entry in "tatiller" overrules it.
        QTest::newRow("tatil pazartesi") << "2024-03-11" << false;
    }
    void mesemGunu()
    {
        QFETCH(QString, gun);
        const MesemRaporu r = MesemRaporu::json(Json::parse(rapor));
        QTEST(r.mesemGunu(gun), "beklenen");
    }

    void suzgec_data()
    {
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("dal");
        QTest::addColumn<int>("seviye");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("ek");
        // The title shows unit and branch, while the file suffix keeps just the class name.
        // Spaces, hyphens and slashes are removed from it, and Turkish letters stay as they are.
        QTest::newRow("sınıf") << "MESEM" << "10-A" << "Elektrik" << 0 << "10-A (MESEM) · Elektrik" << "_10A";
        QTest::newRow("boşluklu bölülü") << "" << "12 Fen/B" << "" << 0 << "12 Fen/B" << "_12FenB";
        QTest::newRow("türkçe harfler") << "" << "Hazırlık Ç-Ş" << "" << 0 << "Hazırlık Ç-Ş" << "_HazırlıkÇŞ";
        QTest::newRow("seviye") << "" << "" << "" << 11 << "11. sınıflar" << "_11.Siniflar";
        QTest::newRow("hepsi") << "" << "" << "" << 0 << "Bütün sınıflar" << "";
    }
    void suzgec()
    {
        QFETCH(QString, birim);
        QFETCH(QString, sinif);
        QFETCH(QString, dal);
        QFETCH(int, seviye);
        // A row picks its filter by what it fills in: a class name wins, then a level other than
        // 0, and otherwise the filter takes everything.
        const MesemSuzgec s = !sinif.isEmpty() ? MesemSuzgec::sinifIcin({birim, sinif, dal})
                              : seviye        ? MesemSuzgec::seviyeIcin(seviye)
                                              : MesemSuzgec::hepsi();
        QTEST(s.ad(), "ad");
        QTEST(s.dosyaEki(), "ek");
        QCOMPARE(s, s);
        QVERIFY(!(s == MesemSuzgec::seviyeIcin(99)));
    }

    void haftalar_data()
    {
        QTest::addColumn<int>("yil");
        QTest::addColumn<int>("ay");
        QTest::addColumn<QStringList>("haftalar");
        // Weeks run Monday to Sunday and are cut at the month's edges. 1 March 2024 is a Friday,
        // so the first week is 01-03.
        QTest::newRow("Mart 2024") << 2024 << 3
                                   << QStringList{"01-03", "04-10", "11-17", "18-24", "25-31"};
        // The month starts on a Sunday and ends on a Monday, which gives a one-day week at both
        // ends and six weeks in total.
        QTest::newRow("Eylül 2024") << 2024 << 9
                                    << QStringList{"01-01", "02-08", "09-15", "16-22", "23-29", "30-30"};
        // 28 days starting on a Monday split into exactly four full weeks.
        QTest::newRow("Şubat 2021") << 2021 << 2 << QStringList{"01-07", "08-14", "15-21", "22-28"};
    }
    void haftalar()
    {
        QFETCH(int, yil);
        QFETCH(int, ay);
        QFETCH(QStringList, haftalar);
        QStringList sonuc;
        for (const auto &[a, b] : mesem_modeli::mesemAyinHaftalari(yil, ay)) {
            // The first 8 characters are year and month with their hyphens, for example
            // "2024-03-", so the month must be zero-padded.
            QCOMPARE(a.left(8), QStringLiteral("%1-%2-").arg(yil).arg(ay, 2, 10, QLatin1Char('0')));
            sonuc.append(a.right(2) + QLatin1Char('-') + b.right(2));
        }
        QCOMPARE(sonuc, haftalar);
    }

    void haftaBasligi()
    {
        // A range of one day shows a single date instead of "1–1 Eyl". Days lose their leading
        // zero, and the month is written once, after the range.
        QCOMPARE(mesem_modeli::mesemHaftaBasligi({QStringLiteral("2024-09-01"), QStringLiteral("2024-09-01")}),
                 QStringLiteral("1 Eyl"));
        QCOMPARE(mesem_modeli::mesemHaftaBasligi({QStringLiteral("2024-03-04"), QStringLiteral("2024-03-10")}),
                 QStringLiteral("4–10 Mar"));
        QVERIFY_THROWS_EXCEPTION(DegerBicimiHatasi,
                                 mesem_modeli::mesemHaftaBasligi({QStringLiteral("x"), QStringLiteral("y")}));
    }

    // Apart from the first row, the texts carry "baslangic" and "bitis" as strings, so a missing
    // start or end cannot be what throws and the defect named by the row is the one tested.
    void okunamayanRapor_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("başlangıç yok") << R"({"bitis": "2024-03-31"})";
        QTest::newRow("karar metin değil")
            << R"({"baslangic": "a", "bitis": "b", "kararlar": [{"ogrenci_id": "x", "tarih": "t", "karar": 1}]})";
        QTest::newRow("karar tarihsiz") << R"({"baslangic": "a", "bitis": "b", "kararlar": [{"ogrenci_id": "x", "karar": "tam"}]})";
        QTest::newRow("saatler yok") << R"({"baslangic": "a", "bitis": "b", "yok_saatleri": [{"ogrenci_id": "x", "tarih": "t"}]})";
        QTest::newRow("saatler metin")
            << R"({"baslangic": "a", "bitis": "b", "yok_saatleri": [{"ogrenci_id": "x", "tarih": "t", "saatler": ["1"]}]})";
        QTest::newRow("günler metin") << R"({"baslangic": "a", "bitis": "b", "gunler": ["1"]})";
        QTest::newRow("sınıf öğesi metin") << R"({"baslangic": "a", "bitis": "b", "siniflar": ["9-A"]})";
        QTest::newRow("öğrenci adsız") << R"({"baslangic": "a", "bitis": "b", "ogrenciler": [{"id": "x", "numara": "1"}]})";
    }
    void okunamayanRapor()
    {
        QFETCH(QString, metin);
        QVERIFY_THROWS_EXCEPTION(TurHatasi, MesemRaporu::json(Json::parse(metin.toStdString())));
    }
};

KAVROLA_TEST_GUISIZ(TstMesemRaporu)
#include "tst_mesem_raporu.moc"
