/*
 * Tests the activity log's helper functions and its paged list against hand-built JSON answers.
 * The helpers turn modules into filters, records into labels and times, and a filter plus a cursor
 * into a request path. Liste takes a page through uygula, which replaces or extends what is held,
 * while tazele merges a fresh first page on top. The slots share no state: those that need a Liste
 * build their own, so they can run alone or in another order.
 */
#include "cekirdek/yonetim/islem_kayitlari.h"
#include "cekirdek/ortak/modeller.h"
#include "test_kaydi.h"

#include <QTest>

using Json = nlohmann::ordered_json;
using namespace islem_kayitlari;

namespace {

// Builds a server page whose ids stand in the order given. Callers list them newest first, as {9,
// 8, 7}, because the order of the page is the order the list shows.
Json sayfa(std::initializer_list<int> kimlikler, bool devam)
{
    Json kayitlar = Json::array();
    for (int id : kimlikler)
        kayitlar.push_back({{"id", id}, {"kullanici", "Kemal Aydın"}, {"mesaj", "İşlem " + std::to_string(id)}});
    return Json{{"kayitlar", kayitlar}, {"devam", devam}};
}

// Reads the ids back in display order. get<int>() throws on a text id, so this suits pages made by
// sayfa but not the one in arama, which has the id "iki".
QList<int> kimlikler(const Liste &l)
{
    QList<int> sonuc;
    for (const Json &k : l.kayitlar())
        sonuc << k["id"].get<int>();
    return sonuc;
}

} // namespace

// Qt Test calls the private slots by itself; a slot ending in _data fills the rows for which the
// slot of the same name then runs, once per row.
class TstIslemKayitlari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filtreler_data()
    {
        QTest::addColumn<QStringList>("moduller");
        QTest::addColumn<QStringList>("etiketler");
        QTest::newRow("yalnız kıyafet") << QStringList{"kilik_kiyafet"}
                                        << QStringList{"Tümü", "Giriş", "Kıyafet kontrol", "Öğrenci", "Öğretmen", "Ayarlar"};
        // Eight modules add eight filters to the five that do not depend on a module, giving 13 in
        // a fixed order.
        QTest::newRow("hepsi")
            << QStringList{"kilik_kiyafet", "tasimali", "yemekhane", "pansiyon", "mesem_yoklama", "tahta", "kelebek",
                           "ders_programi"}
            << QStringList{"Tümü", "Giriş", "Kıyafet kontrol", "Taşımalı yoklama", "Yemek yoklaması", "Pansiyon yoklama",
                           "MESEM yoklaması", "Etkileşimli tahta", "Kelebek sınav", "Ders programı", "Öğrenci", "Öğretmen",
                           "Ayarlar"};
    }
    void filtreler()
    {
        QFETCH(QStringList, moduller);
        QFETCH(QStringList, etiketler);
        OkulBilgisi okul;
        okul.moduller = moduller;
        QStringList bulunan;
        // The namespace is spelled out because the slot of the same name hides the function inside
        // this class, despite the using directive.
        for (const Tur &t : islem_kayitlari::filtreler(&okul))
            bulunan << t.etiket;
        QCOMPARE(bulunan, etiketler);
        // A null school is allowed and still gives six filters.
        QCOMPARE(islem_kayitlari::filtreler(nullptr).size(), 6);
    }

    void turEtiketi_data()
    {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("yoklama") << R"({"kategori": "yoklama"})" << "Yoklama";
        // A category that is not known must still get a label, so new kinds sent by the server do
        // not show up blank.
        QTest::newRow("bilinmeyen") << R"({"kategori": "yeni_tur"})" << "Diğer";
        QTest::newRow("kategori yok: tur") << R"({"tur": "kiyafet"})" << "Kıyafet kontrol";
        QTest::newRow("hiçbiri") << R"({})" << "Diğer";
        // With both keys present "kategori" wins; "tur" would have given the settings label here.
        QTest::newRow("kategori öncelikli") << R"({"kategori": "giris", "tur": "ayarlar"})" << "Giriş";
    }
    void turEtiketi()
    {
        QFETCH(QString, kayit);
        QFETCH(QString, etiket);
        QCOMPARE(islem_kayitlari::turEtiketi(Json::parse(kayit.toStdString())), etiket);
    }

    void zamanMetni()
    {
        // The expected text goes through toLocalTime() too, so the test holds in any time zone: at
        // UTC+3 the hour shown is 17. The fixed Turkish locale keeps month names independent of
        // the machine.
        const QDateTime an(QDate(2025, 3, 5), QTime(14, 3, 9), Qt::UTC);
        QCOMPARE(islem_kayitlari::zamanMetni(Json{{"zaman", "2025-03-05T14:03:09Z"}}),
                 QLocale(QLocale::Turkish, QLocale::Turkey).toString(an.toLocalTime(), QStringLiteral("d MMMM yyyy, HH:mm:ss")));
        // Unreadable and missing times both give an empty text instead of an error.
        QCOMPARE(islem_kayitlari::zamanMetni(Json{{"zaman", "geçen salı"}}), QString());
        QCOMPARE(islem_kayitlari::zamanMetni(Json::object()), QString());
    }

    void yol()
    {
        QCOMPARE(islem_kayitlari::yol(QStringLiteral("tumu")), QStringLiteral("/v1/yonetim/islem-kayitlari?tur=tumu"));
        QCOMPARE(islem_kayitlari::yol(QStringLiteral("giris"), Json(480)),
                 QStringLiteral("/v1/yonetim/islem-kayitlari?tur=giris&once=480"));
        // A text cursor must be percent-encoded, or its "&" and "=" would be read as a further
        // query parameter.
        QCOMPARE(islem_kayitlari::yol(QStringLiteral("tumu"), Json("a&b=c")),
                 QStringLiteral("/v1/yonetim/islem-kayitlari?tur=tumu&once=a%26b%3Dc"));
        // Leaving the cursor out is fine, but passing a null one throws, so a missing id cannot
        // silently become a request for the first page.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, islem_kayitlari::yol(QStringLiteral("tumu"), Json()));
    }

    void sayfalar()
    {
        Liste l;
        // The second argument true replaces the list; false, as in the next call, appends the page
        // below.
        l.uygula(sayfa({9, 8, 7}, true), true);
        QVERIFY(l.devam());
        // The id of the last entry is kept as JSON, the form in which yol takes its cursor.
        QCOMPARE(l.sonKimlik(), std::optional<Json>(Json(7)));
        l.uygula(sayfa({6, 5}, false), false);
        QCOMPARE(kimlikler(l), (QList<int>{9, 8, 7, 6, 5}));
        QVERIFY(!l.devam());
        // "devam" counts only when exactly true.
        l.uygula(Json{{"kayitlar", Json::array()}, {"devam", "true"}}, false);
        QVERIFY(!l.devam());
        l.uygula(sayfa({4}, true), true);
        QCOMPARE(kimlikler(l), QList<int>{4});
    }

    // A page of the wrong form fails whole and leaves what was shown.
    void bozukSayfa_data()
    {
        QTest::addColumn<QString>("cevap");
        // Each row breaks the page in one place, from the outer object down to the type of a
        // single field.
        QTest::newRow("kayitlar yok") << R"({"devam": true})";
        QTest::newRow("liste değil") << R"({"kayitlar": {}})";
        QTest::newRow("kullanıcı yok") << R"({"kayitlar": [{"id": 1, "mesaj": "x"}]})";
        QTest::newRow("mesaj sayı") << R"({"kayitlar": [{"id": 1, "kullanici": "a", "mesaj": 5}]})";
        QTest::newRow("öğe metin") << R"({"kayitlar": ["x"]})";
    }
    void bozukSayfa()
    {
        QFETCH(QString, cevap);
        Liste l;
        l.uygula(sayfa({3, 2}, true), true);
        // Replacement is asked for here, so a list cleared before the page was checked would lose
        // 3 and 2.
        QVERIFY_THROWS_EXCEPTION(TurHatasi, l.uygula(Json::parse(cevap.toStdString()), true));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, l.tazele(Json::parse(cevap.toStdString())));
        QCOMPARE(kimlikler(l), (QList<int>{3, 2}));
        QVERIFY(l.devam());
    }

    void tazeleme()
    {
        Liste l;
        l.uygula(sayfa({10, 9, 8}, true), true);
        // The end of the log is reached here, which sets "devam" to false; the refresh below must
        // not undo that with its own true.
        l.uygula(sayfa({7, 6}, false), false);
        // Three new entries above those shown go to the top; "devam" stays.
        QCOMPARE(l.tazele(sayfa({13, 12, 11, 10, 9}, true)), 3);
        QCOMPARE(kimlikler(l), (QList<int>{13, 12, 11, 10, 9, 8, 7, 6}));
        QVERIFY(!l.devam());
        // Both ids are already shown, so nothing is added and the count is 0.
        QCOMPARE(l.tazele(sayfa({13, 12}, true)), 0);
        // A page of which nothing was shown replaces the list.
        QCOMPARE(l.tazele(sayfa({30, 29}, true)), 2);
        // Nothing links 29 to the old top entry 13, so entries may be missing between them.
        // Keeping the old rows would hide that gap; "devam" therefore comes from the new page.
        QCOMPARE(kimlikler(l), (QList<int>{30, 29}));
        QVERIFY(l.devam());
    }

    void arama()
    {
        Liste l;
        // Ids may be numbers or text. The search answers with row positions, so the entry with id
        // "iki" is found as 1.
        l.uygula(Json::parse(R"({"kayitlar": [
            {"id": 1, "kullanici": "Zeynep Şahin", "mesaj": "Öğretmen hesabı açıldı."},
            {"id": "iki", "kullanici": "İsmail Işık", "mesaj": "Giriş yaptı."},
            {"id": 3, "kullanici": "Kemal", "mesaj": "ÇIKIŞ"}
        ], "devam": false})"),
                  true);
        QCOMPARE(l.eslesenler(QString()), (QList<int>{0, 1, 2}));
        QCOMPARE(l.eslesenler(QStringLiteral("ogretmen")), QList<int>{0});
        // Case and Turkish letters are folded on both sides: "ISIK" has to meet "Işık", where
        // plain lowercasing would leave ı and ş unmatched.
        QCOMPARE(l.eslesenler(QStringLiteral("ISIK")), QList<int>{1});
        // The query runs from the user's name into the message, so one search covers both fields.
        QCOMPARE(l.eslesenler(QStringLiteral("ismail isik giris")), QList<int>{1});
        QCOMPARE(l.eslesenler(QStringLiteral("cikis")), QList<int>{2});
        QCOMPARE(l.eslesenler(QStringLiteral("yok böyle")), QList<int>{});
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file.
KAVROLA_TEST_GUISIZ(TstIslemKayitlari)
#include "tst_islem_kayitlari.moc"
