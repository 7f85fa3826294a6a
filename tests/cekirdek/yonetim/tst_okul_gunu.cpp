/*
 * Tests the rules behind editing a school's week, its boarding roll-call times and its holidays.
 * Times arrive as JSON text, are held as minutes since midnight, and are written back as padded
 * "HH:MM". A week passes through HaftaProgrami::coz, is edited day by day through Gun and the free
 * functions, and leaves through json(); PansiyonSaatleriVerisi makes the same trip with al and
 * govde. Comparisons tell whether someone else changed the data meanwhile, and DuzenlemeDurumu
 * decides whether a reload may replace what is being edited.
 */
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/yonetim/okul_gunu.h"
#include "test_kaydi.h"

#include <QTest>

using Json = nlohmann::ordered_json;
using namespace ders_programi;

// Several slots carry the name of the function they test and hide it within the class, hence the
// ders_programi:: prefix on those calls.
class TstOkulGunu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saatYazisi_data()
    {
        QTest::addColumn<int>("dakika");
        QTest::addColumn<QString>("metin");
        QTest::newRow("gece yarısı") << 0 << "00:00";
        QTest::newRow("tek haneler") << 65 << "01:05";
        QTest::newRow("sabah") << 510 << "08:30";
        QTest::newRow("son dakika") << 1439 << "23:59";
        // Minutes past the end of the day keep counting, so a lesson that runs over midnight still
        // shows an end later than its start: 1470 is 24 * 60 + 30.
        QTest::newRow("sarmaz") << 1440 << "24:00";
        QTest::newRow("ertesi gün") << 1470 << "24:30";
    }
    void saatYazisi()
    {
        QFETCH(int, dakika);
        QFETCH(QString, metin);
        QCOMPARE(ders_programi::saatYazisi(dakika), metin);
    }

    // The editors read times strictly: anything but "H:MM" or "HH:MM" alone
    // is no time, and no range is checked.
    void saatDakikasi_data()
    {
        // The input is JSON source, not bare text, so that values of other types, such as a number
        // or null, can be rows too.
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("dakika"); // -1: none
        QTest::newRow("tek haneli saat") << R"("7:05")" << 425;
        QTest::newRow("iki haneli saat") << R"("08:30")" << 510;
        QTest::newRow("24:00") << R"("24:00")" << 1440;
        // Only the digits' form matters: 99 * 60 + 99 = 6039.
        QTest::newRow("99:99 okunur") << R"("99:99")" << 6039;
        QTest::newRow("önde boşluk") << R"(" 7:05")" << -1;
        // The raw string leaves \n to the JSON parser, which makes it a real newline. A pattern
        // ending in "$" could let that through, so the row pins it down.
        QTest::newRow("sonda satır sonu") << R"("7:05\n")" << -1;
        QTest::newRow("noktalı") << R"("8.30")" << -1;
        QTest::newRow("tek haneli dakika") << R"("8:3")" << -1;
        QTest::newRow("üç haneli saat") << R"("008:30")" << -1;
        QTest::newRow("saniyeli") << R"("08:30:00")" << -1;
        QTest::newRow("Arap rakamı") << R"("٠٨:٣٠")" << -1;
        // 425 would be the right minute count for 7:05, yet a JSON number is not taken as a time.
        QTest::newRow("sayı") << "425" << -1;
        QTest::newRow("null") << "null" << -1;
    }
    void saatDakikasi()
    {
        QFETCH(QString, json);
        QFETCH(int, dakika);
        const auto sonuc = ders_programi::saatDakikasi(Json::parse(json.toStdString()));
        // -1 can stand for "none" because a time made of digits is never negative.
        QCOMPARE(sonuc.value_or(-1), dakika);
    }

    void seciciSaatiYirmiDortlu()
    {
        // The time picker has no hour 24, so here the value does wrap: 1470 - 1440 = 30, shown as
        // 0:30. saatYazisi keeps 24:30 for the same minute.
        QCOMPARE(secicidekiSaat(1470), std::make_pair(0, 30));
        QCOMPARE(secicidekiSaat(510), std::make_pair(8, 30));
    }

    void programCozulur()
    {
        const Json cevap = Json::parse(R"({"gunler": [
            {"gun": 3, "dersler": [{"bas": "9:00", "bit": "09:40"}, {"bas": "9.50", "bit": "10:30"},
                                   {"bas": "10:40"}, "bozuk", {"bas": "10:40", "bit": "11:20"}],
             "ogle": {"bas": "12:00", "bit": "12.45"}},
            {"gun": 9, "dersler": [], "ogle": null},
            {"gun": 1, "dersler": [{"bas": "08:30", "bit": "09:10"}], "ogle": {"bas": "12:20", "bit": "13:05"}},
            {"gun": 3, "dersler": [{"bas": "08:00", "bit": "08:40"}]}
        ]})");
        HaftaProgrami p = HaftaProgrami::coz(cevap);
        // The server's order, a later Wednesday in the first one's place;
        // unreadable lessons and a lunch break with one bad time are dropped.
        QCOMPARE(p.gunler(), (QList<qint64>{3, 9, 1}));
        // The later entry for day 3 replaces the earlier one whole instead of merging with it:
        // what remains is 08:00 to 08:40, or 480 to 520.
        QCOMPARE(p.bul(3)->dersler, (QList<DersSaati>{{480, 520}}));
        // The later entry has no "ogle" key, which reads the same as null.
        QVERIFY(!p.bul(3)->ogle);
        // 12:20 is 12 * 60 + 20 = 740 and 13:05 is 785.
        QCOMPARE(p.bul(1)->ogle, std::optional<DersSaati>(DersSaati{740, 785}));
        // A day outside the week is kept and sent back as it was.
        const Json geri = p.json();
        // Index 1 is day 9, since json() writes the days in the order gunler() lists them.
        QVERIFY(geri["gunler"][1] == Json::parse(R"({"gun": 9, "dersler": [], "ogle": null})"));
        // Comparing the dumped text also fixes the order of the keys, which ordered_json keeps as
        // inserted.
        QCOMPARE(geri["gunler"][2].dump(),
                 std::string(R"({"gun":1,"dersler":[{"bas":"08:30","bit":"09:10"}],"ogle":{"bas":"12:20","bit":"13:05"}})"));
    }

    void bozukProgramHataVerir_data()
    {
        // Damage to the frame of the answer rejects the whole week, unlike an unreadable lesson
        // time, which costs just that lesson. Dropping a whole day quietly would delete it on the
        // next save.
        QTest::addColumn<QString>("cevap");
        QTest::newRow("gunler yok") << R"({})";
        QTest::newRow("gunler liste değil") << R"({"gunler": {}})";
        QTest::newRow("gün nesne değil") << R"({"gunler": [1]})";
        // The day must be a JSON integer: 1.5 is not rounded, and the text "1" in the next row is
        // not converted.
        QTest::newRow("gun kesirli") << R"({"gunler": [{"gun": 1.5, "dersler": []}]})";
        QTest::newRow("gun metin") << R"({"gunler": [{"gun": "1", "dersler": []}]})";
        QTest::newRow("dersler yok") << R"({"gunler": [{"gun": 1}]})";
        QTest::newRow("cevap liste") << R"([])";
    }
    void bozukProgramHataVerir()
    {
        QFETCH(QString, cevap);
        QVERIFY_THROWS_EXCEPTION(TurHatasi, HaftaProgrami::coz(Json::parse(cevap.toStdString())));
    }

    void bakilanGunEklenir()
    {
        HaftaProgrami p = HaftaProgrami::coz(Json::parse(R"({"gunler": []})"));
        // var() asks without side effects, while gun() creates the day if it is missing. Merely
        // looking at a day thus adds it to what json() sends, with "ogle" written as null.
        QVERIFY(!p.var(6));
        p.gun(6);
        QCOMPARE(p.json().dump(), std::string(R"({"gunler":[{"gun":6,"dersler":[],"ogle":null}]})"));
    }

    // Whether a colleague changed the week: the days' order and a day that
    // is there only without lessons change nothing; a lesson, a time or a
    // lunch break does.
    void ayniProgram_data()
    {
        QTest::addColumn<QString>("bu");
        QTest::addColumn<QString>("o");
        QTest::addColumn<bool>("ayni");
        // The base week has one lesson on day 1 and an empty day 2, so rows can vary a filled and
        // an empty day separately.
        const QString iki = QStringLiteral(R"({"gunler": [{"gun": 1, "dersler": [{"bas": "08:30", "bit": "09:10"}], "ogle": null},
                                                          {"gun": 2, "dersler": [], "ogle": null}]})");
        QTest::newRow("aynısı") << iki << iki << true;
        // Besides the order, "8:30" against "08:30" and a missing "ogle" against null must count
        // as equal; the comparison works on parsed values, not on text.
        QTest::newRow("günlerin sırası") << iki
                                         << R"({"gunler": [{"gun": 2, "dersler": []},
                                                         {"gun": 1, "dersler": [{"bas": "8:30", "bit": "09:10"}]}]})"
                                         << true;
        QTest::newRow("boş gün yok") << iki << R"({"gunler": [{"gun": 1, "dersler": [{"bas": "08:30", "bit": "09:10"}]}]})"
                                     << true;
        QTest::newRow("ders silindi") << iki << R"({"gunler": [{"gun": 1, "dersler": []}]})" << false;
        QTest::newRow("saat değişti") << iki << R"({"gunler": [{"gun": 1, "dersler": [{"bas": "08:40", "bit": "09:10"}]}]})"
                                      << false;
        // Day 2 has no lessons in either week, but its lunch break alone is enough to make them
        // differ.
        QTest::newRow("öğle arası geldi")
            << iki << R"({"gunler": [{"gun": 1, "dersler": [{"bas": "08:30", "bit": "09:10"}]},
                                    {"gun": 2, "dersler": [], "ogle": {"bas": "12:00", "bit": "12:45"}}]})"
            << false;
    }
    void ayniProgram()
    {
        QFETCH(QString, bu);
        QFETCH(QString, o);
        QFETCH(bool, ayni);
        const HaftaProgrami a = HaftaProgrami::coz(Json::parse(bu.toStdString()));
        const HaftaProgrami b = HaftaProgrami::coz(Json::parse(o.toStdString()));
        // Asked both ways, because a check that walked just one week's days would miss a day found
        // only in the other.
        QCOMPARE(a.ayni(b), ayni);
        QCOMPARE(b.ayni(a), ayni);
    }

    void dersEklemek()
    {
        Gun g;
        ders_programi::dersEkle(g);
        ders_programi::dersEkle(g);
        // An empty day starts at 510 (08:30) with a 40-minute lesson; the next begins 10 minutes
        // after the last end, 550 + 10 = 560.
        QCOMPARE(g.dersler, (QList<DersSaati>{{510, 550}, {560, 600}}));
        // Late lessons go past midnight without wrapping.
        Gun gece{{{1400, 1420}}, std::nullopt};
        // The last lesson is 20 minutes long but the added one gets 40: its start follows the last
        // end, its length is not copied.
        ders_programi::dersEkle(gece);
        QCOMPARE(gece.dersler.back(), (DersSaati{1430, 1470}));
        QCOMPARE(ders_programi::saatYazisi(gece.dersler.back().bit), QStringLiteral("24:30"));
    }

    void baslangicAyarla_data()
    {
        QTest::addColumn<int>("bas");
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("yeni");
        QTest::addColumn<int>("beklenenBas");
        QTest::addColumn<int>("beklenenBit");
        // The new start 600 lies past the end 580, so the end moves along and the length of 40 is
        // kept: 600 + 40 = 640.
        QTest::newRow("bitişi aşan başlangıç boyu korur") << 540 << 580 << 600 << 600 << 640;
        // A start still before the end leaves the end alone; the lesson shrinks to 10 minutes.
        QTest::newRow("bitişten önce") << 540 << 580 << 570 << 570 << 580;
        // Equality counts as passing the end, otherwise a lesson of zero length would remain.
        QTest::newRow("bitişe eşit") << 540 << 580 << 580 << 580 << 620;
        // 600 to 590 has a length of -10, which cannot be kept, so 40 minutes are used: 650 + 40 =
        // 690.
        QTest::newRow("ters aralık 40 dakika alır") << 600 << 590 << 650 << 650 << 690;
    }
    void baslangicAyarla()
    {
        QFETCH(int, bas);
        QFETCH(int, bit);
        QFETCH(int, yeni);
        QFETCH(int, beklenenBas);
        QFETCH(int, beklenenBit);
        DersSaati d{bas, bit};
        ders_programi::baslangicAyarla(d, yeni);
        QCOMPARE(d, (DersSaati{beklenenBas, beklenenBit}));
    }

    void ogleArasi_data()
    {
        QTest::addColumn<int>("dersSayisi");
        QTest::addColumn<int>("bas");
        // Added lessons start 50 minutes apart, 40 of lesson and 10 of break. The fifth starts at
        // 510 + 4 * 50 = 710 and ends at 750; the sixth does not push lunch later.
        QTest::newRow("altı ders: beşincinin sonu") << 6 << 510 + 4 * 50 + 40;
        // With fewer than five lessons the break starts at the end of the last one.
        QTest::newRow("iki ders: ikincinin sonu") << 2 << 600;
        QTest::newRow("ders yok: 12:20") << 0 << 740;
    }
    void ogleArasi()
    {
        QFETCH(int, dersSayisi);
        QFETCH(int, bas);
        Gun g;
        for (int i = 0; i < dersSayisi; ++i)
            ders_programi::dersEkle(g);
        ogleAc(g);
        // The break lasts 45 minutes in each of the three cases.
        QCOMPARE(g.ogle, std::optional<DersSaati>(DersSaati{bas, bas + 45}));
    }

    void kopyalamak()
    {
        Gun pazartesi;
        ders_programi::dersEkle(pazartesi);
        Gun kopya = pazartesi.kopya();
        // Writing to the copy must not reach the source day, or editing one weekday would change
        // another.
        kopya.dersler[0].bas = 0;
        QCOMPARE(pazartesi.dersler[0].bas, 510);
        // Days are given as 5, 2, 3 but named in week order, so the message does not depend on the
        // order in which they were picked.
        QCOMPARE(kopyaBildirimi(1, {5, 2, 3}),
                 QStringLiteral("Pazartesi saatleri Salı, Çarşamba, Cuma günlerine kopyalandı. Kaydetmeyi unutmayın."));
    }

    void pansiyonSaatleri()
    {
        const Json cevap = Json::parse(R"({"turler": [
            {"id": "g", "ad": "Giriş", "aktif": true, "saat": "7:05"},
            {"id": "p", "ad": "Pasif", "aktif": false, "saat": "12:00"},
            {"id": "e", "ad": "Eksik", "saat": "13:00"},
            {"id": "n", "ad": "Noktalı", "aktif": true, "saat": "7.30"},
            {"id": "y", "ad": "Yatış", "aktif": true, "saat": null},
            {"id": "d", "ad": "Doğru değil", "aktif": 1}
        ]})");
        PansiyonSaatleriVerisi v = PansiyonSaatleriVerisi::al(cevap);
        // A type is shown only if "aktif" is exactly true: false, a missing key and the number 1
        // drop out, leaving g, n and y.
        QCOMPARE(v.turler.size(), 3);
        QCOMPARE(v.saat(QStringLiteral("g")), std::optional<int>(425));
        // An active type whose time does not read stays in the list, just without a time.
        QVERIFY(!v.saat(QStringLiteral("n")));
        // 1350 is 22 * 60 + 30, sent below as "22:30".
        v.saatAyarla(QStringLiteral("y"), 1350);
        // Every shown type is sent; a time that did not read goes as null.
        QCOMPARE(v.govde().dump(),
                 std::string(R"({"saatler":[{"id":"g","saat":"07:05"},{"id":"n","saat":null},{"id":"y","saat":"22:30"}]})"));

        QVERIFY_THROWS_EXCEPTION(TurHatasi, PansiyonSaatleriVerisi::al(Json::parse(R"({"turler": 3})")));
        // A bad id on an active type fails the whole answer, since a save could not name that
        // type.
        QVERIFY_THROWS_EXCEPTION(TurHatasi,
                                 PansiyonSaatleriVerisi::al(Json::parse(R"({"turler": [{"id": 4, "aktif": true}]})")));
    }

    // Whether a colleague changed what a save of the roll-call times
    // writes: a time of a type shown here, or such a type gone, does; a
    // type added since, a type switched off, or a time written otherwise
    // for the same minute does not.
    void pansiyonSaatleriOzu_data()
    {
        QTest::addColumn<QString>("taze");
        QTest::addColumn<bool>("ayni");
        const QString once = QStringLiteral(R"({"turler": [
            {"id": "g", "ad": "Giriş", "aktif": true, "saat": "17:00"},
            {"id": "n", "ad": "Noktalı", "aktif": true, "saat": "7.30"},
            {"id": "p", "ad": "Pasif", "aktif": false, "saat": "12:00"}]})");
        QTest::newRow("aynısı") << once << true;
        // Adds the active type y and moves the time of p, which is inactive and so not among the
        // shown types. Neither touches g or n.
        QTest::newRow("tek haneli saat") << QStringLiteral(R"({"turler": [
            {"id": "g", "aktif": true, "saat": "17:00"}, {"id": "n", "aktif": true, "saat": "7.30"},
            {"id": "y", "ad": "Yeni", "aktif": true, "saat": null}, {"id": "p", "aktif": false, "saat": "13:00"}]})")
                                          << true;
        // g is now inactive but still present with its old time, and that is what gets compared.
        QTest::newRow("kapatılan tür") << QStringLiteral(R"({"turler": [
            {"id": "g", "aktif": false, "saat": "17:00"}, {"id": "n", "aktif": true, "saat": "7.30"}]})")
                                       << true;
        QTest::newRow("saat değişti") << QStringLiteral(R"({"turler": [
            {"id": "g", "aktif": true, "saat": "17:45"}, {"id": "n", "aktif": true, "saat": "7.30"}]})")
                                      << false;
        // Neither "7.30" nor "7.45" reads as a time, yet they must differ; treating both simply as
        // "no time" would hide the change.
        QTest::newRow("okunmayan saat değişti") << QStringLiteral(R"({"turler": [
            {"id": "g", "aktif": true, "saat": "17:00"}, {"id": "n", "aktif": true, "saat": "7.45"}]})")
                                                << false;
        QTest::newRow("saat kaldırıldı") << QStringLiteral(R"({"turler": [
            {"id": "g", "aktif": true, "saat": null}, {"id": "n", "aktif": true, "saat": "7.30"}]})")
                                         << false;
        QTest::newRow("tür silindi") << QStringLiteral(R"({"turler": [{"id": "n", "aktif": true, "saat": "7.30"}]})")
                                     << false;
    }
    void pansiyonSaatleriOzu()
    {
        QFETCH(QString, taze);
        QFETCH(bool, ayni);
        const Json once = Json::parse(R"({"turler": [
            {"id": "g", "ad": "Giriş", "aktif": true, "saat": "17:00"},
            {"id": "n", "ad": "Noktalı", "aktif": true, "saat": "7.30"},
            {"id": "p", "ad": "Pasif", "aktif": false, "saat": "12:00"}]})");
        const PansiyonSaatleriVerisi v = PansiyonSaatleriVerisi::al(once);
        // v fixes which types count, g and n, and oz() reduces any answer to those. Both sides
        // must go through the same v, or a type added later would look like a change.
        QCOMPARE(v.oz(Json::parse(taze.toStdString())) == v.oz(once), ayni);
    }

    void tatilTarihleri_data()
    {
        QTest::addColumn<QString>("tatil");
        QTest::addColumn<QString>("metin");
        // Equal first and last days collapse into a single date instead of a range.
        QTest::newRow("tek gün") << R"({"baslangic": "2025-04-23", "bitis": "2025-04-23"})" << "23 Nisan 2025";
        QTest::newRow("aralık")
            << R"({"baslangic": "2025-01-20", "bitis": "2025-01-31"})" << "20 Ocak 2025 – 31 Ocak 2025";
        // A date that cannot be parsed is shown as received, so the other end of the range stays
        // readable.
        QTest::newRow("okunmayan tarih") << R"({"baslangic": "yarın", "bitis": "2025-01-31"})" << "yarın – 31 Ocak 2025";
    }
    void tatilTarihleri()
    {
        QFETCH(QString, tatil);
        QFETCH(QString, metin);
        QCOMPARE(ders_programi::tatilTarihleri(Json::parse(tatil.toStdString())), metin);
    }

    void tatilGovdesi()
    {
        // The short label names the year once, at the end, when both dates fall in the same year.
        QCOMPARE(aralikEtiketi(QDate(2025, 1, 20), QDate(2025, 1, 31)), QStringLiteral("20 Oca – 31 Oca 2025"));
        // The name is trimmed before sending, and the dates go out in ISO form rather than in the
        // Turkish form shown on screen.
        QCOMPARE(ders_programi::tatilGovdesi(QStringLiteral("  Ara tatil "), QDate(2025, 11, 10), QDate(2025, 11, 14)).dump(),
                 std::string(R"({"ad":"Ara tatil","baslangic":"2025-11-10","bitis":"2025-11-14"})"));
    }

    // Quiet reloads never overwrite unsaved edits or a saved state.
    void duzenlemeDurumu()
    {
        DuzenlemeDurumu d;
        // The value returned marks when this load began; cevapAlinir later takes it to tell
        // whether the answer is out of date.
        const quint64 once = d.yuklemeBasladi();
        QVERIFY(d.cevapAlinir(true, once));
        d.degistir();
        QVERIFY(!d.tazelenebilir());
        QVERIFY(!d.cevapAlinir(true, once));
        // The first argument says whether the load was quiet. One that is not quiet may replace
        // unsaved edits, a quiet one may not.
        QVERIFY(d.cevapAlinir(false, once));
        d.kayitBasladi();
        QVERIFY(!d.tazelenebilir());
        // A failed save keeps the edits marked as unsaved, so a reload still cannot wipe them.
        d.kayitBitti(false);
        QVERIFY(d.degisti());
        d.kayitBasladi();
        d.kayitBitti(true);
        QVERIFY(d.tazelenebilir());
        // A quiet answer sent before a save finished is dropped.
        QVERIFY(!d.cevapAlinir(true, once));
        // A load begun after the save carries a fresh mark, so its quiet answer is taken again.
        QVERIFY(d.cevapAlinir(true, d.yuklemeBasladi()));
    }
};

KAVROLA_TEST_GUISIZ(TstOkulGunu)
#include "tst_okul_gunu.moc"
