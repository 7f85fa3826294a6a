/*
 * Checks the transfer of class absences to e-MESEM with Qt Test and fixed texts, without a live
 * page. Server JSON is parsed into days and class-days, whose decisions become numeric codes; a
 * plan compares those codes with the rows read from the page, and the outcome becomes a record to
 * save and texts for the screen. Further checks cover the addresses and scripts used on the page,
 * the page state that comes back as JSON, and the object that holds the date range, the selection
 * and the step log. Most class-day checks share one fixture day, so a change to it shifts the
 * expected codes, plans, counts and texts together.
 */
#include "cekirdek/mesem/emesem_aktarim_durumu.h"
#include "cekirdek/mesem/emesem_web.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

// A null pointer becomes an empty optional, so a data row can tell a missing value from a text.
std::optional<QString> m(const char *metin)
{
    if (!metin)
        return std::nullopt;
    return QString::fromUtf8(metin);
}

// 10-A on 12 March 2025: 007 absent all day, 8 half a day with a medical
// report, 9 absent two hours without a decision, 11 present.
const char *const gunMetni = R"({"tarih": "2025-03-12", "siniflar": [
    {"birim": "MESEM", "sinif": "10-A", "ders": 4, "alinan": 4, "ogrenciler": [
        {"id": "a", "numara": "007", "ad": "Ali", "soyad": "Kaya", "karar": "tam", "yok": 4},
        {"id": "b", "numara": 8, "ad": "Ece", "karar": "sabah", "neden": "raporlu", "yok": 2},
        {"id": "c", "numara": "9", "yok": 2},
        {"id": "d", "numara": "11"}]}]})";

// The text is one day object, not the whole answer with its "gunler" list, and must hold at least
// one class, because first() needs a non-empty list. The class-day is returned by value since the
// parsed day is a temporary.
EmesemSinifGunu sinifGunu(const char *metin = gunMetni)
{
    return EmesemGunu::json(Json::parse(metin)).siniflar.first();
}

// The number keeps its spelling, so "07=-1" gives {"07", -1}, which the plan rows rely on. The
// same form describes both the page and the expected writes.
QList<EmesemSatiri> satirlar(const QString &metin)
{
    // "7=-1,8=2": page rows in page order.
    QList<EmesemSatiri> l;
    // Skipping empty parts lets an empty text mean no rows. Without it the split would give one
    // empty part, and s[1] below would be out of range.
    for (const QString &p : metin.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList s = p.split(QLatin1Char('='));
        l.append({s[0], s[1].toInt()});
    }
    return l;
}

} // namespace

// Qt Test calls a slot named x_data first and then runs x once for each row it added. The column
// names and types in the table must match the QFETCH lines exactly, so both slots have to be
// changed together.
class TstEmesem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A block is expected only for root, and only while nothing has switched the sandbox off. Any
    // one of the three sources is enough to lift it: the environment value, the flag text or the
    // argument list.
    void korumaliAlanEngeli_data()
    {
        QTest::addColumn<bool>("kok");
        QTest::addColumn<QByteArray>("kapali");
        QTest::addColumn<QByteArray>("bayraklar");
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<bool>("engel");
        QTest::newRow("kendi hesabi") << false << QByteArray() << QByteArray() << QStringList() << false;
        QTest::newRow("root") << true << QByteArray() << QByteArray() << QStringList() << true;
        QTest::newRow("root, ortamda kapali") << true << QByteArray("1") << QByteArray() << QStringList() << false;
        QTest::newRow("root, bayrakla kapali")
            << true << QByteArray() << QByteArray("--disable-gpu --no-sandbox") << QStringList() << false;
        // "--no-sandboxing" begins with "--no-sandbox" but is another flag, so flags must be
        // compared as whole words. A plain substring search would lift the block here.
        QTest::newRow("root, benzer bayrak")
            << true << QByteArray() << QByteArray("--no-sandboxing") << QStringList() << true;
        QTest::newRow("root, argumanla kapali")
            << true << QByteArray() << QByteArray() << QStringList{"kavrola", "--no-sandbox"} << false;
    }
    void korumaliAlanEngeli()
    {
        QFETCH(bool, kok);
        QFETCH(QByteArray, kapali);
        QFETCH(QByteArray, bayraklar);
        QFETCH(QStringList, argumanlar);
        QFETCH(bool, engel);
        // Only the presence of a result is compared; its content is left open.
        QCOMPARE(emesem_web::korumaliAlanEngeli(kok, kapali, bayraklar, argumanlar).has_value(), engel);
    }

    // A reason outranks the length of the absence: "sabah" alone is 2, but with "raporlu" it is 4,
    // and "tam" with "izinli" is 8 rather than 1.
    void kod_data()
    {
        QTest::addColumn<std::optional<QString>>("karar");
        QTest::addColumn<std::optional<QString>>("neden");
        QTest::addColumn<int>("kod"); // 0: none
        QTest::newRow("tam") << m("tam") << m(nullptr) << 1;
        QTest::newRow("sabah") << m("sabah") << m(nullptr) << 2;
        QTest::newRow("öğleden sonra") << m("ogleden_sonra") << m(nullptr) << 2;
        QTest::newRow("yarım gün raporlu") << m("sabah") << m("raporlu") << 4;
        QTest::newRow("yarım gün izinli") << m("sabah") << m("izinli") << 8;
        QTest::newRow("tam izinli") << m("tam") << m("izinli") << 8;
        // A reason counts only when there is a decision. With none, even "raporlu" gives no code,
        // so an undecided student is never written because of a report alone.
        QTest::newRow("neden kararsız") << m(nullptr) << m("raporlu") << 0;
        QTest::newRow("karar yok") << m(nullptr) << m(nullptr) << 0;
        QTest::newRow("bilinmeyen karar") << m("gec") << m(nullptr) << 0;
        // An unknown decision has no code of its own, yet it still counts as a decision, so the
        // reason beside it decides and gives 4.
        QTest::newRow("bilinmeyen karar raporlu") << m("gec") << m("raporlu") << 4;
    }
    void kod()
    {
        QFETCH(std::optional<QString>, karar);
        QFETCH(std::optional<QString>, neden);
        QFETCH(int, kod);
        QCOMPARE(emesem::emesemKodu(karar, neden).value_or(0), kod);
    }

    void degerAdi()
    {
        QCOMPARE(emesem::emesemDegerAdi(1), QStringLiteral("Tam Gün"));
        QCOMPARE(emesem::emesemDegerAdi(8), QStringLiteral("İzinli"));
        QCOMPARE(emesem::emesemDegerAdi(16), QStringLiteral("Tedbir Kararı"));
        // 5 is 4 + 1 and 17 is 16 + 1, but codes are single values and not sets of bits. A sum of
        // known codes must come out as a bare number, not as two names joined.
        QCOMPARE(emesem::emesemDegerAdi(5), QStringLiteral("kod 5"));
        QCOMPARE(emesem::emesemDegerAdi(17), QStringLiteral("kod 17"));
        QCOMPARE(emesem::emesemDegerAdi(-1), QStringLiteral("kod -1"));
    }

    // The rows sit on both sides of each border. 31 January still belongs to the first term of the
    // school year that began the autumn before, 1 February opens the second term, and 1 September
    // starts a new school year.
    void donem_data()
    {
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QString>("donem");
        QTest::newRow("ocak") << QDate(2025, 1, 31) << QStringLiteral("2024 - 2025 I. Dönem");
        QTest::newRow("şubat") << QDate(2025, 2, 1) << QStringLiteral("2024 - 2025 II. Dönem");
        QTest::newRow("ağustos") << QDate(2025, 8, 31) << QStringLiteral("2024 - 2025 II. Dönem");
        QTest::newRow("eylül") << QDate(2025, 9, 1) << QStringLiteral("2025 - 2026 I. Dönem");
        QTest::newRow("aralık") << QDate(2024, 12, 31) << QStringLiteral("2024 - 2025 I. Dönem");
    }
    void donem()
    {
        QFETCH(QDate, tarih);
        QFETCH(QString, donem);
        QCOMPARE(emesem::emesemDonemi(tarih), donem);
    }

    // Each pair is run through both key functions, so a row also shows where the two differ: "7a"
    // and "7A" are the same class key but different number keys.
    void anahtarlar_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("sinifAyni");
        QTest::addColumn<bool>("numaraAyni");
        QTest::newRow("tire ve boşluk") << QStringLiteral("10 – a") << QStringLiteral("10-A") << true << false;
        // Needs Turkish case rules: the capital of "i" is "İ" here, while the usual mapping gives
        // "I" and the keys would differ. The double space must also shrink to one.
        QTest::newRow("türkçe i") << QStringLiteral("9-i  bilişim") << QStringLiteral("9-İ BİLİŞİM") << true << false;
        QTest::newRow("başta sıfır") << QStringLiteral("007") << QStringLiteral("7") << false << true;
        QTest::newRow("boşluklu sayı") << QStringLiteral(" 0123 ") << QStringLiteral("123") << false << true;
        QTest::newRow("işaret") << QStringLiteral("+5") << QStringLiteral("5") << false << true;
        QTest::newRow("eksi sıfır") << QStringLiteral("-0") << QStringLiteral("0") << false << true;
        QTest::newRow("harfli") << QStringLiteral("7a") << QStringLiteral("7A") << true << false;
        // Twenty nines exceed the largest unsigned 64-bit value, about 1.8 × 10^19. Leading zeros
        // must therefore go without the number passing through a 64-bit integer, which would
        // overflow.
        QTest::newRow("çok uzun") << QStringLiteral("00099999999999999999999") << QStringLiteral("99999999999999999999")
                                  << false << true;
        // A sign without digits is not a number and must not fall together with "0", although "-0"
        // does.
        QTest::newRow("yalnız işaret") << QStringLiteral("-") << QStringLiteral("0") << false << false;
    }
    void anahtarlar()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, sinifAyni);
        QFETCH(bool, numaraAyni);
        QCOMPARE(emesem::emesemSinifAnahtari(a) == emesem::emesemSinifAnahtari(b), sinifAyni);
        QCOMPARE(emesem::numaraAnahtari(a) == emesem::numaraAnahtari(b), numaraAyni);
    }

    void okuma()
    {
        const QList<EmesemGunu> gunler = emesem::gunler(Json::parse(
            R"({"gunler": [{"tarih": "2025-03-12", "tatil": null}, {"tarih": "2025-03-13", "tatil": "Bayram",
                "siniflar": [{"sinif": "10-A", "aktarim": "eski"}]}]})"));
        QCOMPARE(gunler.size(), 2);
        QVERIFY(!gunler[0].tatil);
        QCOMPARE(gunler[1].tatil, m("Bayram"));
        // This record has no "birim", which leaves the middle of the key empty but keeps both
        // separators. Its "aktarim" is a text instead of an object and is read as no transfer, and
        // the missing "ders" becomes 0; neither is an error.
        const EmesemSinifGunu &g = gunler[1].siniflar.first();
        QCOMPARE(g.anahtar(), QStringLiteral("2025-03-13||10-A"));
        QVERIFY(!g.aktarim);
        QCOMPARE(g.ders, 0);

        const EmesemSinifGunu s = sinifGunu();
        // The fixture gives this number as a JSON integer, and it is still read as text.
        QCOMPARE(s.ogrenciler[1].numara, QStringLiteral("8"));
        QCOMPARE(s.etiket(), QStringLiteral("10-A 12.3.2025"));
        // Student b has "sabah" with a report and so gets 4 instead of 2. Student c has missed two
        // hours but has no decision, so c gets no code and is listed by kararsiz() instead; d,
        // with no absence, appears in neither.
        QCOMPARE(s.kodlar(), (EmesemKodlari{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 4}}));
        QCOMPARE(s.kararsiz().size(), 1);
        QCOMPARE(s.kararsiz().first().id, QStringLiteral("c"));
        QCOMPARE(s.ogrenciler[0].tamAd(), QStringLiteral("Ali Kaya"));
    }

    // Each row breaks one field and expects the whole answer to be refused. The limits are narrow:
    // a student number may be a JSON integer but an id may not, and an "aktarim" object must carry
    // its time, while an "aktarim" that is plain text is ignored, as okuma() shows.
    void bozukCevap_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::newRow("tarih yok") << QByteArray(R"({"gunler": [{"siniflar": []}]})");
        QTest::newRow("tarih bozuk") << QByteArray(R"({"gunler": [{"tarih": "dün"}]})");
        QTest::newRow("sınıf yok") << QByteArray(R"({"gunler": [{"tarih": "2025-03-12", "siniflar": [{}]}]})");
        QTest::newRow("id sayı") << QByteArray(
            R"({"gunler": [{"tarih": "2025-03-12", "siniflar": [{"sinif": "A", "ogrenciler": [{"id": 1}]}]}]})");
        QTest::newRow("ders metin") << QByteArray(
            R"({"gunler": [{"tarih": "2025-03-12", "siniflar": [{"sinif": "A", "ders": "4"}]}]})");
        QTest::newRow("kayıt zamanı yok") << QByteArray(
            R"({"gunler": [{"tarih": "2025-03-12", "siniflar": [{"sinif": "A", "aktarim": {}}]}]})");
        QTest::newRow("yazilan metin") << QByteArray(
            R"({"gunler": [{"tarih": "2025-03-12", "siniflar": [{"sinif": "A",
                "aktarim": {"zaman": "2025-03-12T10:00:00Z", "yazilan": "3"}}]}]})");
        QTest::newRow("değer metin") << QByteArray(
            R"({"gunler": [{"tarih": "2025-03-12", "siniflar": [{"sinif": "A",
                "aktarim": {"zaman": "2025-03-12T10:00:00Z", "degerler": {"a": "1"}}}]}]})");
        QTest::newRow("günler nesne") << QByteArray(R"({"gunler": {"tarih": "2025-03-12"}})");
    }
    void bozukCevap()
    {
        QFETCH(QByteArray, metin);
        // Json::parse stands in the same expression, and its own exception would satisfy the check
        // too. A new row must therefore be valid JSON, so that the exception comes from the
        // reading of the fields.
        QVERIFY_THROWS_EXCEPTION(std::exception, emesem::gunler(Json::parse(metin.constData())));
    }

    // The saved values are compared with the fixture's present codes, a = 1 and b = 4. The last
    // row has the right number of entries and the right values but another student id, so
    // comparing sizes or values alone would miss it.
    void degisti_data()
    {
        QTest::addColumn<QString>("aktarim");
        QTest::addColumn<bool>("degisti");
        QTest::newRow("aktarılmadı") << QString() << false;
        QTest::newRow("aynı") << QStringLiteral(R"({"a": 1, "b": 4})") << false;
        QTest::newRow("tam yerine sabah") << QStringLiteral(R"({"a": 2, "b": 4})") << true;
        QTest::newRow("öğrenci eklendi") << QStringLiteral(R"({"a": 1})") << true;
        QTest::newRow("öğrenci çıktı") << QStringLiteral(R"({"a": 1, "b": 4, "x": 1})") << true;
        QTest::newRow("başka öğrenci") << QStringLiteral(R"({"a": 1, "x": 4})") << true;
    }
    void degisti()
    {
        QFETCH(QString, aktarim);
        QFETCH(bool, degisti);
        Json j = Json::parse(gunMetni);
        // A null text leaves the record out altogether, which stands for a class-day that was
        // never transferred. Such a day cannot have changed, so false is expected.
        if (!aktarim.isNull())
            j["siniflar"][0]["aktarim"] = {{"zaman", "2025-03-12T10:00:00Z"}, {"aktaran", "Müdür"},
                                           {"yazilan", 2}, {"degerler", Json::parse(aktarim.toStdString())}};
        QCOMPARE(sinifGunu(j.dump().c_str()).degisti(), degisti);
    }

    void plan_data()
    {
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QString>("yazilacak");
        QTest::addColumn<QStringList>("zatenYazili");
        QTest::addColumn<QStringList>("notlar");
        // Both -1 and 0 on the page count as empty and may be filled. The write uses the page's
        // spelling, so our "007" is written to row "7". Student 9 has no decision and 11 was
        // present; their empty rows need neither a write nor a note.
        QTest::newRow("boş sayfa") << QStringLiteral("7=-1,8=0,9=-1,11=-1") << QStringLiteral("7=1,8=4")
                                   << QStringList() << QStringList();
        // Rows that already hold our code are not written again. They are reported under our own
        // spelling of the number, "007", and not under the page's "7".
        QTest::newRow("zaten yazılı") << QStringLiteral("7=1,8=4") << QString()
                                      << QStringList{QStringLiteral("007"), QStringLiteral("8")} << QStringList();
        // A different value on the page is left alone and only noted: the page has 2 and we have 1
        // for 007. The other student in the class is still written.
        QTest::newRow("başka değer") << QStringLiteral("7=2,8=-1") << QStringLiteral("8=4") << QStringList()
                                     << QStringList{QStringLiteral(
                                            "007: e-MESEM'de Yarım Gün yazılı, bizde Tam Gün; dokunulmadı")};
        // The page holds a value for a student we have not decided on. It is kept and noted, and
        // since 5 has no name, the note shows the bare code.
        QTest::newRow("kararsız ama yazılı") << QStringLiteral("7=1,8=4,9=5") << QString()
                                             << QStringList{QStringLiteral("007"), QStringLiteral("8")}
                                             << QStringList{QStringLiteral(
                                                    "9: bizde karar yok, e-MESEM'de kod 5 yazılı; dokunulmadı")};
        // Notes arise only where something would be lost or missed. 007 has a code but no row, and
        // 12 has a value but is not ours; 13 is not ours but empty, and 9 is absent from the page
        // but has no code, so both stay silent.
        QTest::newRow("listede yok") << QStringLiteral("8=-1,12=8,13=-1") << QStringLiteral("8=4") << QStringList()
                                     << QStringList{QStringLiteral("007: e-MESEM listesinde yok (bizde Tam Gün)"),
                                                    QStringLiteral("12: bizim listede yok, e-MESEM'de İzinli yazılı; "
                                                                   "dokunulmadı")};
        // "7" and "07" have the same number key, and the later row wins. Its value is empty, so 1
        // is written to "07", and the 1 already in the first row does not count as written.
        QTest::newRow("çift satır sonuncusu") << QStringLiteral("7=1,07=-1,8=4") << QStringLiteral("07=1")
                                              << QStringList{QStringLiteral("8")} << QStringList();
    }
    void plan()
    {
        QFETCH(QString, sayfa);
        QFETCH(QString, yazilacak);
        QFETCH(QStringList, zatenYazili);
        QFETCH(QStringList, notlar);
        const EmesemPlani p = emesem::emesemPlani(sinifGunu(), satirlar(sayfa));
        QList<EmesemSatiri> beklenen = satirlar(yazilacak);
        // The sizes are compared first because QCOMPARE leaves the slot on failure, which keeps
        // p.yazilacak[i] within bounds in the loop below.
        QCOMPARE(p.yazilacak.size(), beklenen.size());
        for (int i = 0; i < beklenen.size(); ++i)
            QCOMPARE(p.yazilacak[i], qMakePair(beklenen[i].no, beklenen[i].deger));
        QCOMPARE(p.zatenYazili, zatenYazili);
        QStringList n;
        for (const EmesemNotu &x : p.notlar)
            n << x.first + QStringLiteral(": ") + x.second;
        QCOMPARE(n, notlar);
    }

    void bosPlan()
    {
        const EmesemSinifGunu g = sinifGunu(R"({"tarih": "2025-03-12", "siniflar": [{"sinif": "10-A"}]})");
        // With no students on our side, the page rows belong to nobody we know, but both are empty
        // (-1 and 0), so there is nothing to note.
        const EmesemPlani p = emesem::emesemPlani(g, satirlar(QStringLiteral("1=-1,2=0")));
        QVERIFY(p.yazilacak.isEmpty() && p.zatenYazili.isEmpty() && p.notlar.isEmpty());
    }

    void kayitGovdesi()
    {
        // One number was written, one was already there, and one carries a note. The body counts
        // the first two together, so "yazilan" is 1 + 1 = 2 and "atlanan" is 1. "degerler" comes
        // from the class-day's own codes, keyed by student id and not by number.
        EmesemSonucu r{sinifGunu(), {QStringLiteral("7")}, {QStringLiteral("8")}, {{QStringLiteral("9"), {}}}, {}, {}};
        QCOMPARE(r.kayitGovdesi().dump(), Json::parse(R"({"tarih": "2025-03-12", "birim": "MESEM", "sinif": "10-A",
            "degerler": {"a": 1, "b": 4}, "yazilan": 2, "atlanan": 1})").dump());
    }

    // A range holds at most 31 days, counting both ends, and a longer one loses days at its start
    // while the end stays. From 29 January to 28 February is 3 + 28 = 31 days, which is just
    // allowed, so a start of 1 January moves to 29 January.
    void aralik_data()
    {
        QTest::addColumn<QDate>("bas");
        QTest::addColumn<QDate>("bit");
        QTest::addColumn<QDate>("beklenenBas");
        QTest::newRow("kısa") << QDate(2025, 3, 1) << QDate(2025, 3, 14) << QDate(2025, 3, 1);
        QTest::newRow("31 gün") << QDate(2025, 1, 29) << QDate(2025, 2, 28) << QDate(2025, 1, 29);
        QTest::newRow("uzun") << QDate(2025, 1, 1) << QDate(2025, 2, 28) << QDate(2025, 1, 29);
    }
    void aralik()
    {
        QFETCH(QDate, bas);
        QFETCH(QDate, bit);
        QFETCH(QDate, beklenenBas);
        QCOMPARE(emesem::aralikSiniri(bas, bit), qMakePair(beklenenBas, bit));
        QCOMPARE(emesem::aralikYolu(QDate(2025, 3, 1), QDate(2025, 3, 14)),
                 QStringLiteral("/v1/yonetim/mesem/emesem?baslangic=2025-03-01&bitis=2025-03-14"));
    }

    // A null text in the second column means the address is refused. An accepted root ends in a
    // slash, added where it is missing, and has no path, query or user name. Plain http passes for
    // the loopback address but not for a remote host.
    void kok_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("kok");
        QTest::newRow("https") << QStringLiteral("https://e.example.org") << QStringLiteral("https://e.example.org/");
        QTest::newRow("yerel http") << QStringLiteral("http://127.0.0.1:8080/") << QStringLiteral("http://127.0.0.1:8080/");
        QTest::newRow("uzak http") << QStringLiteral("http://e.example.org/") << QString();
        QTest::newRow("yol") << QStringLiteral("https://e.example.org/giris") << QString();
        QTest::newRow("sorgu") << QStringLiteral("https://e.example.org/?a=1") << QString();
        QTest::newRow("kullanıcı") << QStringLiteral("https://a@e.example.org/") << QString();
        QTest::newRow("boş") << QString() << QString();
    }
    void kok()
    {
        QFETCH(QString, metin);
        QFETCH(QString, kok);
        QCOMPARE(emesem::kokAyristir(metin).value_or(QString()), kok);
    }

    void sayfaMi_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("emesem");
        QTest::newRow("kök") << QStringLiteral("https://e.example.org/") << true;
        QTest::newRow("alt sayfa") << QStringLiteral("https://e.example.org/a/b.aspx?x=1") << true;
        QTest::newRow("benzer ad") << QStringLiteral("https://e.example.org.kotu.net/") << false;
        // The root has to be compared as plain text. Used as a regular expression, its dot would
        // match the "X".
        QTest::newRow("nokta yerine harf") << QStringLiteral("https://eXexample.org/") << false;
        QTest::newRow("http") << QStringLiteral("http://e.example.org/") << false;
        // The root address stands inside the query here, so it has to be matched at the start of
        // the address and not anywhere in it.
        QTest::newRow("giriş sitesi") << QStringLiteral("https://giris.example.org/?r=https://e.example.org/") << false;
    }
    void sayfaMi()
    {
        QFETCH(QString, adres);
        QFETCH(bool, emesem);
        QCOMPARE(emesem::emesemSayfasiMi(adres, QStringLiteral("https://e.example.org/")), emesem);
        // Every text starts with the empty text, so a missing root needs its own case; otherwise
        // each address would count as an e-MESEM page.
        QVERIFY(!emesem::emesemSayfasiMi(adres, QString()));
    }

    void jsMetni_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("düz") << QStringLiteral("7");
        QTest::newRow("tırnak") << QStringLiteral("7\"); alert(1); (\"");
        QTest::newRow("tek tırnak") << QStringLiteral("7'); alert(1); ('");
        QTest::newRow("ters bölü") << QStringLiteral("a\\\"b\\");
        QTest::newRow("satır sonları") << QStringLiteral("a\nb\r\tc") + QChar(0) + QChar(0x1f);
        // U+2028 and U+2029 may stand unescaped in JSON, but older JavaScript engines treat them
        // as line ends inside a string literal. They have to be escaped even though plain JSON
        // quoting would let them through.
        QTest::newRow("ayraçlar") << QStringLiteral("a") + QChar(0x2028) + QChar(0x2029) + QStringLiteral("b");
        QTest::newRow("betik sonu") << QStringLiteral("</script><script>x()</script>");
        // The emoji lies outside the 16-bit range and takes two UTF-16 units, so both must be
        // escaped and joined again when read back.
        QTest::newRow("türkçe") << QStringLiteral("2024 - 2025 II. Dönem ğüşıöçİ") + QString::fromUtf16(u"\U0001F600");
    }
    void jsMetni()
    {
        QFETCH(QString, metin);
        const QString l = emesem_web::jsMetni(metin);
        for (const QChar c : l)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7f, "yalnız yazdırılabilir ASCII");
        // A JSON string literal of the same text: nothing can end it early.
        QCOMPARE(QString::fromStdString(Json::parse(l.toStdString()).get<std::string>()), metin);
        // Looks for a quote after an even number of backslashes, which is one that really ends the
        // literal. Between the outer quotes, \" is fine, but \\" would match, because there the
        // two backslashes cancel each other.
        QVERIFY(!l.mid(1, l.size() - 2).contains(QRegularExpression(QStringLiteral("(^|[^\\\\])(\\\\\\\\)*\""))));
        // In an HTML page "</script>" ends the script element even inside a string, so the pair
        // "</" must not appear in the output.
        QVERIFY(!l.contains(QLatin1String("</")));
    }

    // Outside texts reach a script only as the literal, and every program
    // script first tests the document's address against the root literal.
    void betikler()
    {
        const QString kok = QStringLiteral("https://e.example.org/");
        // If pasted between quotes unchanged, this text would close the string and the call and
        // then run a statement of its own. In the literal its quotes are escaped, so the raw form
        // cannot be found in the script.
        const QString kotu = QStringLiteral("7\"); document.title='x'; (\"");
        const QString d = emesem_web::degerSecBetigi(kotu, 4, kok);
        QVERIFY(d.contains(emesem_web::jsMetni(kotu)));
        QVERIFY(!d.contains(kotu));
        QVERIFY(d.contains(QLatin1String("findItemByValue(\"4\")")));
        const QString donem = emesem_web::donemSecBetigi(kotu, kok);
        QVERIFY(donem.contains(emesem_web::jsMetni(kotu)) && !donem.contains(kotu));
        const QString koruma = QStringLiteral("String(location.href).indexOf(\"https://e.example.org/\") !== 0");
        // The guard may be written in two ways, with the root inserted directly or through a
        // variable named kok. A new script that works on the page belongs in this list.
        for (const QString &b : {d, donem, emesem_web::sinifSecBetigi(3, kok), emesem_web::durumBetigi(kok),
                                 emesem_web::menuBetigi(kok), emesem_web::kaydetBetigi(kok),
                                 emesem_web::gunSecBetigi(QDate(2025, 3, 5), kok), emesem_web::gunleriBirakBetigi(kok),
                                 emesem_web::ayaGitBetigi(QDate(2025, 3, 5), kok),
                                 emesem_web::sekmeSecBetigi(QStringLiteral("1"), kok),
                                 emesem_web::belgeBaslangicBetigi(kok)})
            QVERIFY2(b.contains(koruma) || b.contains(QLatin1String("String(location.href).indexOf(kok) !== 0")),
                     qPrintable(b.left(200)));
        // The month is passed as 3 for March, counted from one, unlike the months of a JavaScript
        // Date, which start at zero.
        QVERIFY(emesem_web::gunSecBetigi(QDate(2025, 3, 5), kok).contains(QLatin1String("selectDate([2025,3,5], false)")));
        QVERIFY(emesem_web::sinifSecBetigi(3, kok).contains(QLatin1String("[3]")));
    }

    void durum()
    {
        Json j = Json::parse(R"({
            "sayfa": true, "adres": "e", "mesgul": false, "hazir": false, "sayfaKimligi": 123, "sayac": 4,
            "istekHatasi": "500", "donem": "2024 - 2025 II. Dönem", "sekme": 1,
            "takvim": [[2025, 3, 5], [2025, 2, 30], "x", [2025, 3]], "takvimAy": [2025, 3, 17],
            "siniflar": ["10-A", 11, null], "satirlar": [{"no": " 7 ", "deger": "4"}, {"no": 8, "deger": null},
            {"no": "9", "deger": ""}, {"no": "10", "deger": 2.5}, "x", {"no": "11", "deger": 1}],
            "kaydet": false, "kaydetEtkin": true, "ok": 5, "hata": "Hata",
            "uyarilar": ["a", "b", "c", "d"]})");
        // Set apart from the text above because a title that ends in a bracket followed by a quote
        // would close the raw string literal early.
        j["baslik"] = "10-A (5.3.2025)";
        const EmesemDurum d = EmesemDurum::json(j);
        QVERIFY(d.sayfa && !d.mesgul && !d.hazir && !d.yanitsiz);
        QCOMPARE(d.sayfaKimligi, QStringLiteral("123"));
        QCOMPARE(d.sayac, 4);
        QCOMPARE(d.istekHatasi, m("500"));
        QCOMPARE(d.sekme, QStringLiteral("1"));
        // Of the four entries only the first survives: 30 February does not exist, "x" is not a
        // list, and [2025, 3] has no day. Bad entries are dropped without failing the rest.
        QCOMPARE(d.takvim, QList<QDate>{QDate(2025, 3, 5)});
        // Only the month matters, so the 17th is moved to the 1st.
        QCOMPARE(d.takvimAy, QDate(2025, 3, 1));
        // The null class name becomes an empty text instead of being dropped, so the names keep
        // their positions in the list.
        QCOMPARE(d.siniflar, (QStringList{QStringLiteral("10-A"), QStringLiteral("11"), QString()}));
        // Numbers are trimmed and turned into text, and "4" is read as 4. Null, an empty text and
        // the fraction 2.5 all become -1, meaning no value, but their rows stay; only the entry
        // that is not an object is left out.
        QCOMPARE(d.satirlar, (QList<EmesemSatiri>{{QStringLiteral("7"), 4}, {QStringLiteral("8"), -1},
                                                  {QStringLiteral("9"), -1}, {QStringLiteral("10"), -1},
                                                  {QStringLiteral("11"), 1}}));
        // The input says the button is enabled but not present, and without the button it must not
        // count as enabled.
        QVERIFY(!d.kaydet && !d.kaydetEtkin);
        QCOMPARE(d.ok, QString());
        // Only the last three warnings are kept, and the summary below shows just the newest, "d".
        QCOMPARE(d.uyarilar, (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
        QCOMPARE(d.ozet(), QStringLiteral("başlık \"10-A (5.3.2025)\" · takvim 5.3 · 5 öğrenci · Kaydet yok · "
                                          "istek sayısı 4 · e-MESEM uyarısı: d"));
    }

    // The state comes from a page the program does not control, so reading it must not throw,
    // unlike the server's answer in bozukCevap(). A wrong type gives the same result as a missing
    // field.
    void bozukDurum_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::newRow("liste") << QByteArray("[1, 2]");
        QTest::newRow("metin") << QByteArray("\"sayfa\"");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("türler yanlış") << QByteArray(R"({"sayfa": "true", "hazir": 0, "mesgul": 1, "sayac": "9",
            "takvim": {"a": 1}, "takvimAy": "2025-03", "satirlar": {"no": "1"}, "siniflar": "10-A",
            "istekHatasi": 5, "kaydet": "evet", "uyarilar": "x"})");
    }
    void bozukDurum()
    {
        QFETCH(QByteArray, metin);
        const EmesemDurum d = EmesemDurum::json(Json::parse(metin.constData()));
        // "hazir" is the one flag here that falls back to true; the others fall back to false. The
        // text "true" for "sayfa" is not converted either.
        QVERIFY(!d.sayfa && d.hazir && !d.mesgul && !d.yanitsiz && !d.kaydet);
        QCOMPARE(d.sayac, 0);
        QVERIFY(!d.istekHatasi && !d.takvimAy);
        QVERIFY(d.takvim.isEmpty() && d.siniflar.isEmpty() && d.satirlar.isEmpty() && d.uyarilar.isEmpty());
        QCOMPARE(d.ozet(), QStringLiteral("devamsızlık ekranı yok · takvim boş · 0 öğrenci · Kaydet yok · istek sayısı 0"));
    }

    void buyukDurum()
    {
        // The 100000 entries and characters must stay above the limits in emesem_web, or this
        // check would no longer show any cutting.
        Json j = {{"satirlar", Json::array()}, {"siniflar", Json::array()}, {"baslik", std::string(100000, 'x')}};
        for (int i = 0; i < 100000; ++i) {
            j["satirlar"].push_back({{"no", std::to_string(i)}, {"deger", 1}});
            j["siniflar"].push_back("S");
        }
        const EmesemDurum d = EmesemDurum::json(j);
        QCOMPARE(d.satirlar.size(), emesem_web::enCokSatir);
        QCOMPARE(d.siniflar.size(), emesem_web::enCokSatir);
        QCOMPARE(d.baslik.size(), emesem_web::enCokMetin);
    }

    // The first load selects the class-days that are ready and not yet
    // transferred as they stand; later loads keep the user's choice.
    void otomatikSecim()
    {
        // Stored with a = 1. Class D still has "tam" and so matches it, while E now has "sabah",
        // code 2, and counts as changed.
        const char *const aktarilmis = R"("aktarim": {"zaman": "2025-03-12T10:00:00Z", "aktaran": "Ayşe", "degerler": {"a": 1}})";
        // With false, class F is missing from the answer, which shows what becomes of a selected
        // class-day that is no longer there.
        const auto gunler = [&](bool hepsi) {
            QString j = QStringLiteral(R"({"gunler": [{"tarih": "2025-03-12", "siniflar": [
                {"sinif": "A", "ders": 2, "alinan": 2, "ogrenciler": [{"id": "a", "numara": "1", "karar": "tam", "yok": 2}]},
                {"sinif": "B", "ders": 2, "alinan": 1},
                {"sinif": "C", "ders": 1, "alinan": 1, "ogrenciler": [{"id": "a", "numara": "1", "yok": 1}]},
                {"sinif": "D", "ders": 1, "alinan": 1, "ogrenciler": [{"id": "a", "numara": "1", "karar": "tam"}], %1},
                {"sinif": "E", "ders": 1, "alinan": 1, "ogrenciler": [{"id": "a", "numara": "1", "karar": "sabah"}], %1}%2]}]})")
                            .arg(QString::fromUtf8(aktarilmis), hepsi ? QStringLiteral(R"(, {"sinif": "F"})") : QString());
            return emesem::gunler(Json::parse(j.toStdString()));
        };
        EmesemAktarimDurumu d(QDate(2025, 3, 14));
        QCOMPARE(d.bas(), QDate(2025, 3, 1));
        d.yuklendi(gunler(true));
        QStringList secili;
        for (const EmesemSinifGunu &g : d.seciliGunler())
            secili << g.sinif;
        // B is left out because only 1 of 2 lessons has its attendance taken, C because a student
        // has no decision, and D because it was transferred and is unchanged. E comes back in
        // because it changed, and F, with 0 of 0 lessons, counts as ready.
        QCOMPARE(secili, (QStringList{QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("F")}));
        d.secimiDegistir(QStringLiteral("2025-03-12||A"), false);
        d.secimiDegistir(QStringLiteral("2025-03-12||B"), true);
        d.yuklendi(gunler(false));
        secili.clear();
        for (const EmesemSinifGunu &g : d.seciliGunler())
            secili << g.sinif;
        // A stays off although it is ready, and B stays on although it is not, so a reload does
        // not apply the automatic rule again. F is gone from the data and therefore from the
        // selection.
        QCOMPARE(secili, (QStringList{QStringLiteral("B"), QStringLiteral("E")}));
        // B has no students and adds nothing; the 1 comes from E.
        QCOMPARE(EmesemAktarimDurumu::toplam(d.seciliGunler()), 1);
        // A new range selects anew.
        d.araligiAyarla(QDate(2025, 1, 1), QDate(2025, 3, 12));
        // The 31-day limit applies here as well: 12 March minus 30 days is 10 February. Setting
        // the range also discards the loaded days, so the next load selects anew and picks A and
        // E.
        QCOMPARE(d.bas(), QDate(2025, 2, 10));
        QVERIFY(!d.gunler());
        d.yuklendi(gunler(false));
        QCOMPARE(d.seciliGunler().size(), 2);

        const QList<EmesemSinifGunu> t = d.tumu();
        const auto cipler = [](const EmesemSinifGunu &g) {
            QStringList l;
            for (const auto &c : EmesemAktarimDurumu::cipler(g))
                l << c.first;
            return l;
        };
        QCOMPARE(cipler(t[0]), (QStringList{QStringLiteral("1 öğrenci yazılacak")}));
        QCOMPARE(cipler(t[1]), (QStringList{QStringLiteral("Devamsız yok"), QStringLiteral("Yoklama 1/2 ders")}));
        QCOMPARE(cipler(t[2]), (QStringList{QStringLiteral("Devamsız yok"), QStringLiteral("1 öğrencinin kararı yok")}));
        // The expected time is formatted from the parsed stamp rather than written out, so the
        // check does not depend on the time zone in which it is shown.
        QCOMPARE(cipler(t[3]).last(), QStringLiteral("Aktarıldı ") + t[3].aktarim->zaman.toString(QStringLiteral("d.MM HH:mm"))
                                          + QStringLiteral(" · Ayşe"));
        QCOMPARE(cipler(t[4]).last(), QStringLiteral("Aktarıldıktan sonra değişti"));
        QCOMPARE(EmesemAktarimDurumu::ogrenciSatirlari(t[2]).first().deger, QStringLiteral("karar yok (1 ders yok)"));
        QCOMPARE(EmesemAktarimDurumu::ogrenciSatirlari(t[4]).first().deger, QStringLiteral("Yarım Gün"));
    }

    // The flag hides a failure only when days are already loaded: "x" is shown because there is
    // nothing yet, "y" is not. An empty list counts as loaded. A failure that is shown, such as
    // "z", keeps the loaded days, and the start of a new load clears the message.
    void yuklemeHatasi()
    {
        EmesemAktarimDurumu d(QDate(2025, 3, 14));
        d.yuklemeBasarisiz(QStringLiteral("x"), true);
        QCOMPARE(d.yuklemeHatasi(), m("x"));
        d.yuklendi({});
        d.yuklemeBasarisiz(QStringLiteral("y"), true);
        QVERIFY(!d.yuklemeHatasi());
        d.yuklemeBasarisiz(QStringLiteral("z"), false);
        QCOMPARE(d.yuklemeHatasi(), m("z"));
        QVERIFY(d.gunler());
        d.yuklemeBasladi(false);
        QVERIFY(!d.yuklemeHatasi());
    }

    void adimlar()
    {
        EmesemAktarimDurumu d(QDate(2025, 3, 14));
        const QDateTime t(QDate(2025, 3, 14), QTime(9, 5, 7));
        // One more than the log holds: 61 steps leave 60, and the oldest, "1", is the one dropped.
        for (int i = 1; i <= 61; ++i)
            d.adimEkle(t, QString::number(i));
        QCOMPARE(d.adimlar().size(), 60);
        QCOMPARE(d.adimlar().first(), QStringLiteral("09:05:07  2"));
        QCOMPARE(d.adimlar().last(), QStringLiteral("09:05:07  61"));
    }

    void sonucMetinleri_data()
    {
        QTest::addColumn<QString>("hata");
        QTest::addColumn<int>("yazilan");
        QTest::addColumn<int>("zaten");
        // The underscore is needed because "not" is a reserved word in C++, another spelling of
        // "!".
        QTest::addColumn<int>("not_");
        QTest::addColumn<QString>("ilkSatir");
        QTest::addColumn<QRgb>("renk");
        QTest::newRow("yazıldı") << QString() << 2 << 0 << 0 << QStringLiteral("2 öğrenci yazıldı") << QRgb(0xFF2F8F5B);
        // The written count is shown even at 0, while the other two parts appear only when they
        // are above 0. A single note is enough to change green to amber.
        QTest::newRow("notlu") << QString() << 0 << 3 << 1
                               << QStringLiteral("0 öğrenci yazıldı · 3 öğrenci zaten yazılıydı · 1 öğrenciye dokunulmadı")
                               << QRgb(0xFFC9851A);
        // An error turns the result red and leads the line. The number written so far is added
        // only if it is above 0, as the next row shows.
        QTest::newRow("durdu") << QStringLiteral("Durduruldu.") << 0 << 0 << 0 << QStringLiteral("Durdu: Durduruldu.")
                               << QRgb(0xFFD2453B);
        QTest::newRow("yarıda") << QStringLiteral("x") << 2 << 0 << 0 << QStringLiteral("Durdu: x (2 öğrenci yazılmıştı)")
                                << QRgb(0xFFD2453B);
    }
    void sonucMetinleri()
    {
        QFETCH(QString, hata);
        QFETCH(int, yazilan);
        QFETCH(int, zaten);
        QFETCH(int, not_);
        QFETCH(QString, ilkSatir);
        QFETCH(QRgb, renk);
        // Only the list lengths matter here, so each list repeats one value as often as its column
        // says.
        EmesemSonucu r{sinifGunu(), QStringList(yazilan, QStringLiteral("1")), QStringList(zaten, QStringLiteral("2")),
                       QList<EmesemNotu>(not_, {QStringLiteral("9"), QStringLiteral("bizde karar yok")}),
                       hata.isEmpty() ? std::nullopt : std::optional<QString>(hata), QStringLiteral("Kaydedildi")};
        const QStringList satirlar = EmesemAktarimDurumu::sonucSatirlari(r);
        QCOMPARE(satirlar.first(), ilkSatir);
        QCOMPARE(satirlar.last(), QStringLiteral("Kaydedildi"));
        // One summary line, one line for each note, and the page's own message at the end.
        QCOMPARE(satirlar.size(), 2 + not_);
        QCOMPARE(EmesemAktarimDurumu::sonucRengi(r), renk);
        QCOMPARE(EmesemAktarimDurumu::sonucBasligi(r), QStringLiteral("10-A · 12 Mart"));
    }

    void ekranMetinleri()
    {
        // The same class-day is passed twice and counted twice: 2 codes each make 4. Student c has
        // no decision and is not part of the total.
        QCOMPARE(EmesemAktarimDurumu::onayMetni({sinifGunu(), sinifGunu()}),
                 QStringLiteral("2 sınıf-gün, toplam 4 öğrencinin devamsızlığı sağdaki e-MESEM oturumunda \"Sınıf "
                                "Devamsızlık Girişi\" ekranına yazılıp kaydedilecek.\n10-A, 12 Mart 2025 Çarşamba\n"
                                "10-A, 12 Mart 2025 Çarşamba"));
        QCOMPARE(EmesemAktarimDurumu::durduMetni(sinifGunu(), QStringLiteral("x")),
                 QStringLiteral("10-A, 12 Mart 2025 Çarşamba: x\n\nKalan sınıf-günlerle devam edilsin mi?"));
        QCOMPARE(EmesemAktarimDurumu::aralikMetni(QDate(2025, 3, 1), QDate(2025, 3, 14)), QStringLiteral("1 Mar – 14 Mar 2025"));
        EmesemGunu g{QStringLiteral("2025-05-01"), QStringLiteral("Emek ve Dayanışma Günü"), {}};
        QCOMPARE(EmesemAktarimDurumu::gunBasligi(g), QStringLiteral("1 Mayıs 2025 Perşembe (tatil: Emek ve Dayanışma Günü)"));
        // Every other field keeps its default, and the text for a page that does not answer
        // replaces the usual summary.
        EmesemDurum d;
        d.yanitsiz = true;
        QCOMPARE(EmesemAktarimDurumu::durumMetni(d),
                 QStringLiteral("Programın gördüğü: e-MESEM sayfası cevap vermiyor (bu ekrandan çıkıp yeniden girin)"));
        // The button is present, but nothing says it is enabled, hence "Kaydet kapalı" and not the
        // "Kaydet yok" of a page without one.
        d = EmesemDurum::json(Json::parse(R"({"sayfa": true, "baslik": "10-A", "satirlar": [{"no": "1"}], "kaydet": true,
            "mesgul": true, "uyarilar": ["a", "b"]})"));
        QCOMPARE(EmesemAktarimDurumu::durumMetni(d),
                 QStringLiteral("Programın gördüğü: 10-A · 1 öğrenci · Kaydet kapalı · e-MESEM cevap veriyor… · "
                                "e-MESEM mesajı: b"));
    }

    void secim_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("sinif"); // null: no selection
        QTest::addColumn<QDate>("tarih");
        QTest::newRow("sınıf ve gün") << QStringLiteral("10-A (5.3.2025)") << QStringLiteral("10-A") << QDate(2025, 3, 5);
        QTest::newRow("boşluklu") << QStringLiteral("  10 - B   (15.12.2024)  ") << QStringLiteral("10 - B")
                                  << QDate(2024, 12, 15);
        QTest::newRow("yalnız sınıf") << QStringLiteral(" 10-A ") << QStringLiteral("10-A") << QDate();
        // 31 February matches the pattern but is no date. The class is still recognised and only
        // the date is left out.
        QTest::newRow("geçersiz gün") << QStringLiteral("10-A (31.2.2025)") << QStringLiteral("10-A") << QDate();
        QTest::newRow("boş") << QStringLiteral("   ") << QString() << QDate();
    }
    void secim()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, sinif);
        QFETCH(QDate, tarih);
        EmesemDurum d;
        d.baslik = baslik;
        const std::optional<EmesemSecim> s = d.secim();
        // A null class in the table means no selection at all, which is expected when the title
        // holds nothing but spaces.
        QCOMPARE(s.has_value(), !sinif.isNull());
        if (s) {
            QCOMPARE(s->sinif, sinif);
            // An invalid QDate stands for a missing one, so rows without a day compare equal here.
            QCOMPARE(s->tarih.value_or(QDate()), tarih);
        }
    }
};

KAVROLA_TEST_GUISIZ(TstEmesem)
#include "tst_emesem.moc"
