/*
 * Exercises the state behind a duty roster screen without a window, in its weekly form and its
 * monthly boarding form. Rules for seat keys, drops, lists and headings are checked on periods
 * parsed from inline JSON, while loading, saving, publishing and deleting run as coroutines
 * against a fake service. Tests that need the state build a Durum, which signs in, hands the state
 * a fixed clock and scripted answers, and clears the request log last. They then compare the
 * state's own maps and flags, the writes the fake service recorded and the bildirim signals. An
 * action has to be awaited with QCoro::waitFor before its result is read.
 */
#include "ekranlar/nobet/nobet_cizelgesi_durumu.h"
#include "test_kaydi.h"
#include "yardimci_ortam.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace nobet_cizelgesi_ekrani;
using Json = nlohmann::ordered_json;

// Data tables below have Cakisma columns, and QTest stores column values by meta type.
Q_DECLARE_METATYPE(Cakisma)

namespace {

// The same day as the service's bugun set in Durum, so both clocks agree. In the week of
// 2025-09-08 it is day 3, which is why seats on days 1 and 2 count as locked.
const QDateTime simdi(QDate(2025, 9, 10), QTime(10, 0)); // a Wednesday

// A signed-in administrator, the fake service's today fixed, and a roster
// state whose questions are answered by the test.
struct Durum
{
    // Has to stay above the state: members are destroyed in reverse order, and the state is built
    // with the oturum held here.
    EkranOrtami o;
    // Created late in the constructor rather than in an initializer, because it dereferences
    // o.oturum after the set-up calls have run.
    std::unique_ptr<HaftalikNobetEkraniState> d;
    // Titles of the yes/no questions asked so far, in order; the other two texts of a question are
    // not kept.
    QStringList sorular;
    // Read when a question is asked, not when Durum is built, so a test can switch to refusal
    // halfway through.
    bool evet = true;
    // The answer to the question of a save over a colleague's change.
    Cakisma cakisma = Cakisma::vazgec;
    // Counted apart from sorular, because a conflict has three answers and goes through
    // cakismaSor.
    int cakismaSorulari = 0;
    // What each of those questions named, and what it added.
    QStringList cakismaKayitlari;
    QStringList cakismaEkleri;

    // false gives the weekly roster, true the monthly boarding one, whose periods start on the
    // first of a month.
    explicit Durum(bool pansiyon = false)
    {
        o.sunucu.veri()["bugun"] = "2025-09-10";
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        // The callbacks capture this, so a Durum must stay where it was built; the tests keep it
        // as a local variable and never move it.
        d = std::make_unique<HaftalikNobetEkraniState>(
            pansiyon, *o.oturum,
            [this](QString baslik, QString, QString) -> QCoro::Task<bool> {
                sorular << baslik;
                co_return evet;
            },
            [] { return simdi; });
        // Stands in for the conflict dialog: it notes what the question named and added, then
        // answers at once with the value the test chose beforehand.
        d->cakismaSor = [this](QString kayit, QString ek) -> QCoro::Task<Cakisma> {
            ++cakismaSorulari;
            cakismaKayitlari << kayit;
            cakismaEkleri << ek;
            co_return cakisma;
        };
        // Comes last, so that what the set-up itself sent does not count when a test checks the
        // number of requests.
        o.sunucu.kayitlariTemizle();
    }

    // Next week, a draft in the fixtures, loaded.
    void taslagiYukle()
    {
        // The first day of the period identifies it, so this has to be a Monday and match the
        // "hafta:2025-09-15" key that sunucudaki() reads.
        d->hafta = QDate(2025, 9, 15);
        QCoro::waitFor(d->yukle());
    }
    // What the service holds for next week, as a colleague's save leaves it.
    Json &sunucudaki() { return o.sunucu.veri()["nobet_kayitlari"]["hafta:2025-09-15"]; }
    // The seats the service holds for next week, "gün/yer/slot=kişi".
    QStringList sunucudakiKoltuklar()
    {
        // One line per seat, such as "5/y-koridor/0=k-can", so a test can ask with contains()
        // whether a certain person holds a certain seat. Sorting makes the result independent of
        // the order in which the seats were saved.
        QStringList l;
        for (const Json &a : sunucudaki()["atamalar"])
            l << QStringLiteral("%1/%2/%3=%4")
                     .arg(a["gun"].get<int>())
                     .arg(QString::fromStdString(a["yer_id"].get<std::string>()))
                     .arg(a.value("slot", 0))
                     .arg(QString::fromStdString(a["kullanici_id"].get<std::string>()));
        l.sort();
        return l;
    }
    // Counts the recorded writes of one HTTP method. The service's list does not exist before the
    // first write, hence the empty array as a fallback, which gives 0.
    int yazim(const char *yontem)
    {
        int n = 0;
        for (const Json &y : o.sunucu.veri().value("nobet_yazimlari", Json::array()))
            n += y["yontem"] == yontem ? 1 : 0;
        return n;
    }

    void yukle()
    {
        // buDonem() follows the fixed clock, so this loads the week of 2025-09-08.
        d->hafta = d->buDonem();
        QCoro::waitFor(d->yukle());
    }

    // A period of the given JSON, applied as if loaded, with people.
    void uygula(const char *metin)
    {
        d->uygula(NobetHaftasi::json(Json::parse(metin)));
        // Gives each id a readable name, "a" becoming "Kişi A", since questions and lists show
        // names rather than ids.
        for (const char *id : {"a", "b", "x", "y", "z"})
            d->ogretmenler.koy(QString::fromLatin1(id), QStringLiteral("Kişi ") + QString::fromLatin1(id).toUpper());
        // Of these people z alone is an administrator.
        d->yoneticiler = {QStringLiteral("z")};
    }

    // A recorded write's field as text.
    QString yazim(int i, const char *alan) { return QString::fromStdString(o.sunucu.veri()["nobet_yazimlari"][size_t(i)][alan].dump()); }
    // Returns a copy, so a body taken from here stays as it was when later writes are recorded.
    Json yazim(int i) { return o.sunucu.veri()["nobet_yazimlari"][size_t(i)]; }
    int yazimSayisi()
    {
        // Looked up with find, since the key is absent until something is written and indexing it
        // would create it.
        const auto it = o.sunucu.veri().find("nobet_yazimlari");
        return it == o.sunucu.veri().end() ? 0 : int(it->size());
    }
    // Keys in the map's own order, unsorted, so comparing them also fixes that order.
    QStringList koltuklar() const { return d->atamalar.anahtarlar(); }
};

// A week of 2025-09-08 whose editable days start on Wednesday (day 3):
// places A and B of two seats.
const char *haftaAB = R"({"hafta": "2025-09-08", "bugun": "2025-09-10", "durum": "taslak",
  "yerler": [{"id": "A", "bina_ad": "Bina", "ad": "Yer A", "kisi_sayisi": 2, "sira": 1},
             {"id": "B", "bina_ad": "Bina", "ad": "Yer B", "kisi_sayisi": 2, "sira": 2}],
  "atamalar": [], "idareci_listesi": {}})";

} // namespace

// Qt Test runs the private slots; one with a companion of the same name ending in _data runs once
// for each row that companion adds.
class TstNobetCizelgesiDurumu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A place id may itself contain slashes, so the day ends at the first slash and the slot
    // starts after the last: "12/bina/kat/2/7" is day 12, place "bina/kat/2", slot 7. Days count
    // from 1 and slots from 0. In the rejected rows the last three columns are fillers that are
    // not compared.
    void koltukAnahtarlari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("gecerli");
        QTest::addColumn<int>("gun");
        QTest::addColumn<QString>("yer");
        QTest::addColumn<int>("slot");
        QTest::newRow("düz") << "3/abc/0" << true << 3 << "abc" << 0;
        QTest::newRow("yerde eğik çizgi") << "12/bina/kat/2/7" << true << 12 << "bina/kat/2" << 7;
        QTest::newRow("gün sayı değil") << "x/abc/0" << false << 0 << "" << 0;
        QTest::newRow("sıfırıncı gün") << "0/abc/0" << false << 0 << "" << 0;
        QTest::newRow("yer yok") << "3//0" << false << 0 << "" << 0;
        QTest::newRow("tek parça") << "3" << false << 0 << "" << 0;
        QTest::newRow("eksi slot") << "3/abc/-1" << false << 0 << "" << 0;
        // An administrator's key must not pass for a seat, because both kinds travel as the source
        // of a drag.
        QTest::newRow("idareci anahtarı") << "idareci/3/1" << false << 0 << "" << 0;
    }
    void koltukAnahtarlari()
    {
        QFETCH(QString, metin);
        QFETCH(bool, gecerli);
        const auto k = KoltukAnahtari::oku(metin);
        QCOMPARE(k.has_value(), gecerli);
        // A wrong verdict has already ended the test in the comparison above, so an empty result
        // here means the row expected a refusal.
        if (!k)
            return;
        QFETCH(int, gun);
        QFETCH(QString, yer);
        QFETCH(int, slot);
        QCOMPARE(*k, (KoltukAnahtari{gun, yer, slot}));
        // Writing the key back must give the very same text, since the texts serve as map keys.
        QCOMPARE(k->metin(), metin);
    }

    // Administrator keys have exactly three parts, the word, the day and the position in that
    // day's list; a part too few or too many is refused.
    void idareciAnahtariVeTasinan()
    {
        QCOMPARE(IdareciAnahtari::oku(QStringLiteral("idareci/3/1")), std::optional(IdareciAnahtari{3, 1}));
        QCOMPARE((IdareciAnahtari{5, 0}.metin()), QStringLiteral("idareci/5/0"));
        for (const char *bozuk : {"idareci/3", "idareci/x/1", "3/a/0", "idareci/3/1/2"})
            QVERIFY2(!IdareciAnahtari::oku(QString::fromLatin1(bozuk)), bozuk);

        // What a drag carries: a person and the key of the seat it began on. The key has slashes
        // in its place id to show that it survives encoding unchanged.
        const Tasinan t{QStringLiteral("k1"), QStringLiteral("2/a/b/0")};
        QCOMPARE(Tasinan::coz(t.kodla()), std::optional(t));
        // A drag from the panel has no source seat, and that absence must survive the round trip
        // too.
        QCOMPARE(Tasinan::coz(Tasinan{QStringLiteral("k1"), std::nullopt}.kodla())->kaynak, std::nullopt);
        // Text that is no JSON, a value that is no object, a person that is missing, empty or not
        // a string, or a source that is not a string: each gives no result instead of a
        // half-filled one.
        for (const char *bozuk : {"yazı", "[]", R"({"kullanici_id": 5})", R"({"kullanici_id": ""})",
                                  R"({"kullanici_id": "k", "kaynak": 3})"})
            QVERIFY2(!Tasinan::coz(QByteArray(bozuk)), bozuk);
    }

    // The heading spans five days, Monday to Friday, so 29 September + 4 is 3 October. The month
    // is written once when both ends share it, and the year stands only at the end, even when the
    // week crosses New Year.
    void haftaBasliklari_data()
    {
        QTest::addColumn<QDate>("bas");
        QTest::addColumn<QString>("metin");
        QTest::newRow("aynı ay") << QDate(2025, 9, 8) << "8 – 12 Eylül 2025";
        QTest::newRow("iki ay") << QDate(2025, 9, 29) << "29 Eylül – 3 Ekim 2025";
        QTest::newRow("iki yıl") << QDate(2025, 12, 29) << "29 Aralık – 2 Ocak 2026";
    }
    void haftaBasliklari()
    {
        QFETCH(QDate, bas);
        QFETCH(QString, metin);
        QCOMPARE(haftaAraligi(bas, 5), metin);
    }

    void secimListesi()
    {
        SiraliHarita<QString, QString> kisiler;
        // Inserted out of alphabetical order, so that the expected lists below prove the sorting.
        for (const auto &[id, ad] : {std::pair{"1", "Cem"}, std::pair{"2", "Çağla"}, std::pair{"3", "İpek"},
                                     std::pair{"4", "Irmak"}, std::pair{"5", "Öğretmen Ali"}, std::pair{"6", "Işıl"}})
            kisiler.koy(QString::fromLatin1(id), QString::fromUtf8(ad));
        // Puts a heading in front of the row that carries it. Only the row opening a group has
        // one, so a heading that is missing, repeated or on the wrong row shows up in the
        // comparison.
        const auto adlar = [](const QList<SecimSatiri> &l) {
            QStringList s;
            for (const auto &x : l)
                s << (x.baslik ? *x.baslik + QStringLiteral(": ") : QString()) + x.ad;
            return s;
        };
        // Without a first group no heading; Ç after C, İ after I.
        QCOMPARE(adlar(secimSatirlari(kisiler, {}, {}, QStringLiteral("ÜST"), {})),
                 (QStringList{"Cem", "Çağla", "Irmak", "Işıl", "İpek", "Öğretmen Ali"}));
        // Excluded never shows, even from the first group.
        QCOMPARE(adlar(secimSatirlari(kisiler, {"3"}, {"3", "4"}, QStringLiteral("ÜST"), {})),
                 (QStringList{"ÜST: Irmak", "DİĞER ÖĞRETMENLER: Cem", "Çağla", "Işıl", "Öğretmen Ali"}));
        // The first group filtered out by the search: the other heading leads.
        QCOMPARE(adlar(secimSatirlari(kisiler, {}, {"4"}, QStringLiteral("ÜST"), QStringLiteral("ogr"))),
                 QStringList{"DİĞER ÖĞRETMENLER: Öğretmen Ali"});
        // A search of blanks filters nothing, so all six people stay.
        QCOMPARE(secimSatirlari(kisiler, {}, {}, QStringLiteral("ÜST"), QStringLiteral("   ")).size(), 6);
        // The search ignores case and treats dotted and dotless i alike: "I" finds Irmak and Işıl,
        // but also İpek and the last letter of "Öğretmen Ali". Cem and Çağla have neither letter.
        QCOMPARE(adlar(secimSatirlari(kisiler, {}, {}, {}, QStringLiteral("I"))),
                 (QStringList{"Irmak", "Işıl", "İpek", "Öğretmen Ali"}));
        QVERIFY(secimSatirlari(kisiler, {}, {}, {}, QStringLiteral("zzz")).isEmpty());
    }

    void donemler()
    {
        Durum h;
        // Late on Sunday the 14th still belongs to the week that began on Monday the 8th.
        QCOMPARE(h.d->donemBasi(QDateTime(QDate(2025, 9, 14), QTime(23, 0))), QDate(2025, 9, 8));
        h.d->hafta = QDate(2025, 12, 29);
        // One step forward is seven days, here across New Year: 29 December + 7 is 5 January.
        QCOMPARE(h.d->donem(1), QDate(2026, 1, 5));
        QCOMPARE(h.d->uc(), QStringLiteral("nobet-haftasi"));
        QCOMPARE(h.d->q(), QStringLiteral("hafta=2025-12-29"));
        // Built without a question callback, because nothing called on it here asks one. It
        // borrows the session of h, which outlives it.
        HaftalikNobetEkraniState p(true, *h.o.oturum, {}, [] { return simdi; });
        QCOMPARE(p.donemBasi(QDateTime(QDate(2025, 8, 31), QTime(9, 0))), QDate(2025, 8, 1));
        p.hafta = QDate(2026, 1, 1);
        // Stepping by month works on the calendar rather than on a number of days, so January 2026
        // goes back to December 2025.
        QCOMPARE(p.donem(-1), QDate(2025, 12, 1));
        QCOMPARE(p.q(), QStringLiteral("ay=2026-01-01"));
        QCOMPARE(p.donemBasligi(), QStringLiteral("Ocak 2026"));
    }

    void kilitliGunlerVeHedef()
    {
        Durum h;
        h.uygula(haftaAB);
        // With bugun on the 10th, days before day 3 are locked and today itself is still open.
        QVERIFY(h.d->gunKilitli(1));
        QVERIFY(h.d->gunKilitli(2));
        QVERIFY(!h.d->gunKilitli(3));
        QVERIFY(h.d->bugunMu(3));
        QCOMPARE(h.d->rehberGun(), std::optional(3));
        // A given first editable day overrules today: the 12th is day 5, so day 4 is locked
        // although it lies after today.
        h.d->uygula(NobetHaftasi::json(Json::parse(R"({"hafta": "2025-09-08", "bugun": "2025-09-10", "durum": "taslak",
            "ilk_duzenlenebilir": "2025-09-12", "tatiller": {"5": "Bayram"}})")));
        QVERIFY(h.d->gunKilitli(4));
        QVERIFY(!h.d->gunKilitli(5));
        // A holiday is no day for the tour's sample.
        QCOMPARE(h.d->rehberGun(), std::nullopt);
        // A past period is locked as a whole. Today is set to before this week, so comparing dates
        // alone would leave all five days open and only the gecmis flag can lock them.
        h.d->uygula(NobetHaftasi::json(Json::parse(R"({"hafta": "2025-09-08", "bugun": "2025-09-01", "durum": "yayinda",
            "gecmis": true})")));
        for (int g = 1; g <= 5; ++g)
            QVERIFY(h.d->gunKilitli(g));

        // A boarding month filled to the 10th, today the 3rd.
        Durum p(true);
        Json ay = Json::parse(R"({"ay": "2025-09-01", "bugun": "2025-09-03", "durum": "taslak",
            "yerler": [{"id": "P", "bina_ad": "Pansiyon", "ad": "Erkek", "kisi_sayisi": 1}], "atamalar": []})");
        p.d->uygula(NobetHaftasi::json(ay));
        // With nothing filled yet the target is today, the 3rd.
        QCOMPARE(p.d->hedefGun(), std::optional(3));
        // The single seat is taken on days 1 to 10, so the target moves past today to day 11, the
        // first one free.
        for (int g = 1; g <= 10; ++g)
            ay["atamalar"].push_back({{"gun", g}, {"yer_id", "P"}, {"kullanici_id", "a"}});
        p.d->uygula(NobetHaftasi::json(ay));
        QCOMPARE(p.d->hedefGun(), std::optional(11));
        // A past month holds no today.
        ay["gecmis"] = true;
        // The flag and a today outside the month go together, as they would in a real answer for a
        // past month.
        ay["bugun"] = "2025-10-05";
        p.d->uygula(NobetHaftasi::json(ay));
        QCOMPARE(p.d->hedefGun(), std::nullopt);
    }

    // A week shows five days until something sits on the weekend. One seat on Saturday, day 6,
    // widens it to all seven days, and emptying that seat narrows it again.
    void haftaSonuKoltuguGunleriAcar()
    {
        Durum h;
        h.uygula(haftaAB);
        QCOMPARE(h.d->gunSayisi(), 5);
        h.d->yerlestir({6, QStringLiteral("A"), 0}, QStringLiteral("a"), std::nullopt, false);
        QCOMPARE(h.d->gunSayisi(), 7);
        h.d->bosalt(QStringLiteral("6/A/0"));
        QCOMPARE(h.d->gunSayisi(), 5);
    }

    // Follows one teacher through a day in which the question, the "also here" flag and a plain
    // move each leave different seats behind. yerlestirSorusu only tells whether to ask; the
    // answer goes into yerlestir as its last argument.
    void yerlestirmeSorusu()
    {
        Durum h;
        h.uygula(haftaAB);
        h.d->yerlestir({3, QStringLiteral("A"), 0}, QStringLiteral("a"), std::nullopt, false);
        const KoltukAnahtari b{3, QStringLiteral("B"), 0};
        // From the panel or the picker the question comes.
        const auto soru = h.d->yerlestirSorusu(b, QStringLiteral("a"), std::nullopt);
        QVERIFY(soru);
        QCOMPARE(soru->baslik, QStringLiteral("Kişi A"));
        QCOMPARE(soru->metin,
                 QStringLiteral("Çarşamba günü Yer A nöbetçisi. Nöbetçi yetmiyorsa Yer B yerine de bakabilir."));
        // Dragging the seat itself, or another slot of the same place, asks nothing.
        QVERIFY(!h.d->yerlestirSorusu(b, QStringLiteral("a"), QStringLiteral("3/A/0")));
        QVERIFY(!h.d->yerlestirSorusu({3, QStringLiteral("A"), 1}, QStringLiteral("a"), std::nullopt));

        // true keeps the seat the person already has that day, so A and B are now both held.
        h.d->yerlestir(b, QStringLiteral("a"), std::nullopt, true);
        QCOMPARE(h.koltuklar(), (QStringList{"3/A/0", "3/B/0"}));
        // false makes this the only seat of the day, so the seats at A and B from the step before
        // are both given up.
        h.d->yerlestir({3, QStringLiteral("B"), 1}, QStringLiteral("a"), std::nullopt, false);
        QCOMPARE(h.koltuklar(), QStringList{"3/B/1"});
        // A move within the same place frees the slot it came from.
        h.d->yerlestir({3, QStringLiteral("B"), 0}, QStringLiteral("a"), QStringLiteral("3/B/1"), false);
        QCOMPARE(h.koltuklar(), QStringList{"3/B/0"});
        QVERIFY(h.d->degisti);
    }

    // Each row gives the seats before, one drop, and the seats expected after it. Seats are
    // written in sorted order in the last column, since the test sorts what it finds.
    void yerlestirmeKurallari_data()
    {
        QTest::addColumn<bool>("pansiyon");
        QTest::addColumn<QString>("baslangic"); // seat=person[>substitute], comma separated
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<QString>("kisi");
        QTest::addColumn<QString>("kaynak"); // empty: from the panel
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("aynı koltuğa bırakmak") << false << "3/A/0=x" << "3/A/0" << "x" << "3/A/0" << "3/A/0=x";
        // A drop from the panel has no seat to offer in exchange, so x is simply replaced.
        QTest::newRow("panelden dolu koltuğa") << false << "3/A/0=x" << "3/A/0" << "y" << "" << "3/A/0=y";
        // x takes y's seat and y gets the one x left. y also held 3/A/1, which goes, so that the
        // swap does not leave y with two seats on one day.
        QTest::newRow("koltuklar yer değişir") << false << "3/A/0=x,3/B/0=y,3/A/1=y" << "3/B/0" << "x" << "3/A/0"
                                              << "3/A/0=y,3/B/0=x";
        // The substitute z was arranged for that day, so z stays with y as long as y's new seat is
        // on the same day.
        QTest::newRow("aynı gün yerine kalır") << false << "3/A/0=x,3/B/0=y>z" << "3/B/0" << "x" << "3/A/0"
                                               << "3/A/0=y>z,3/B/0=x";
        // Here the swap takes y from day 4 to day 3, and z, who stood in for day 4, is dropped.
        QTest::newRow("başka gün yerine düşer") << false << "3/A/0=x,4/B/0=y>z" << "4/B/0" << "x" << "3/A/0"
                                                << "3/A/0=y,4/B/0=x";
        // The same rule for the dragged person's own substitute: kept within day 3 in this row,
        // dropped when the next one moves to day 4.
        QTest::newRow("yerineli koltuk aynı güne") << false << "3/A/0=x>z" << "3/B/1" << "x" << "3/A/0" << "3/B/1=x>z";
        QTest::newRow("yerineli koltuk başka güne") << false << "3/A/0=x>z" << "4/B/1" << "x" << "3/A/0" << "4/B/1=x";
        // Day 2 is before today, so the drop is ignored and x keeps the old seat.
        QTest::newRow("kilitli güne olmaz") << false << "3/A/0=x" << "2/A/0" << "x" << "3/A/0" << "3/A/0=x";
        // In the boarding house a person has one seat a night whatever the place: both seats of
        // night 3 give way to the new one, while night 4 is left alone.
        QTest::newRow("pansiyonda gece tek koltuk") << true << "3/A/0=x,3/B/1=x,4/A/0=x" << "3/B/0" << "x" << ""
                                                    << "3/B/0=x,4/A/0=x";
        // y held two seats in night 3; after the swap only the one received from x remains.
        QTest::newRow("pansiyonda takas gecenin her yerinden") << true << "3/A/0=x,3/B/0=y,3/B/1=y" << "3/B/0" << "x"
                                                               << "3/A/0" << "3/A/0=y,3/B/0=x";
    }
    void yerlestirmeKurallari()
    {
        QFETCH(bool, pansiyon);
        QFETCH(QString, baslangic);
        QFETCH(QString, hedef);
        QFETCH(QString, kisi);
        QFETCH(QString, kaynak);
        QFETCH(QString, sonuc);
        Durum h(pansiyon);
        h.uygula(pansiyon ? R"({"ay": "2025-09-01", "bugun": "2025-09-03", "durum": "taslak",
            "yerler": [{"id": "A", "bina_ad": "P", "ad": "Yer A", "kisi_sayisi": 2}, {"id": "B", "bina_ad": "P", "ad": "Yer B", "kisi_sayisi": 2}]})"
                          : haftaAB);
        // The starting seats go straight into the map instead of through yerlestir, whose rules
        // would already change some of them and would set degisti.
        for (const QString &parca : baslangic.split(QLatin1Char(','))) {
            const QStringList ikili = parca.split(QLatin1Char('='));
            const QStringList kisiler = ikili[1].split(QLatin1Char('>'));
            const auto k = *KoltukAnahtari::oku(ikili[0]);
            h.d->atamalar.koy(ikili[0], {k.gun, k.yerId, k.slot, kisiler[0], kisiler[0].toUpper(),
                                         kisiler.size() > 1 ? std::optional(kisiler[1]) : std::nullopt,
                                         kisiler.size() > 1 ? std::optional(kisiler[1].toUpper()) : std::nullopt,
                                         {}});
        }
        h.d->yerlestir(*KoltukAnahtari::oku(hedef), kisi,
                       kaynak.isEmpty() ? std::nullopt : std::optional(kaynak), false);
        // Rebuilds the notation of the table, "3/A/0=y>z", from what the state holds now.
        QStringList olan;
        for (const auto &[anahtar, a] : h.d->atamalar)
            olan << anahtar + QLatin1Char('=') + a.kullaniciId + (a.yerineId ? QLatin1Char('>') + *a.yerineId : QString());
        olan.sort();
        QCOMPARE(olan.join(QLatin1Char(',')), sonuc);
        // The mark for unsaved changes must be set exactly when the seats differ from the start,
        // so a drop that is refused or lands on its own seat leaves it unset.
        QStringList once = baslangic.split(QLatin1Char(','));
        once.sort();
        QCOMPARE(h.d->degisti, olan != once);
    }

    // Tells whether a seat may take what hovers over it. Refused are the seat the drag came from,
    // an administrator's key, a key that cannot be read and a seat on a locked day.
    void koltukKabulu()
    {
        Durum h;
        h.uygula(haftaAB);
        const KoltukAnahtari k{3, QStringLiteral("A"), 0};
        QVERIFY(h.d->koltukKabul(k, {QStringLiteral("x"), std::nullopt}));
        QVERIFY(h.d->koltukKabul(k, {QStringLiteral("x"), QStringLiteral("4/B/0")}));
        QVERIFY(!h.d->koltukKabul(k, {QStringLiteral("x"), QStringLiteral("3/A/0")}));
        QVERIFY(!h.d->koltukKabul(k, {QStringLiteral("x"), QStringLiteral("idareci/3/0")}));
        QVERIFY(!h.d->koltukKabul(k, {QStringLiteral("x"), QStringLiteral("bozuk")}));
        QVERIFY(!h.d->koltukKabul({2, QStringLiteral("A"), 0}, {QStringLiteral("x"), std::nullopt}));
        // While a write is running even an otherwise fine drop is refused, so the roster cannot
        // change under the save.
        h.d->islemde = true;
        QVERIFY(!h.d->koltukKabul(k, {QStringLiteral("x"), std::nullopt}));
    }

    // Administrators have no places, only an ordered list for each day, and a drop names the day
    // and a position in that list. The last column says whether the change mark is expected.
    void idareciYerlestirme_data()
    {
        QTest::addColumn<QString>("baslangic"); // day:ids, ';' between days, '+' for a typed name
        QTest::addColumn<int>("gun");
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("kisi");
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<bool>("degisti");
        QTest::newRow("panelden boşa") << "" << 3 << 0 << "x" << "" << "3:x" << true;
        // y is already on that day, so y swaps positions with x rather than appearing twice.
        QTest::newRow("aynı günde takas") << "3:x,y" << 3 << 0 << "y" << "" << "3:y,x" << true;
        QTest::newRow("kendi koltuğuna") << "3:x,y" << 3 << 1 << "y" << "" << "3:x,y" << false;
        QTest::newRow("günler arası takas") << "3:x;4:y" << 4 << 0 << "x" << "idareci/3/0" << "3:y;4:x" << true;
        // The displaced y would go back to day 3, but y is there already, so day 3 keeps y once
        // and merely loses x.
        QTest::newRow("yerinden edilen zaten oradaysa")
            << "3:x,y;4:y" << 4 << 0 << "x" << "idareci/3/0" << "3:y;4:x" << true;
        // Position 1 is past the end of day 4, so x is appended. Day 3 has nobody left and
        // disappears from the map altogether.
        QTest::newRow("boş koltuğa sürükleme") << "3:x;4:y" << 4 << 1 << "x" << "idareci/3/0" << "4:y,x" << true;
        // Day 4 already has x in that position and stays as it is, yet x still leaves day 3, which
        // counts as a change.
        QTest::newRow("zaten tuttuğu koltuğa") << "3:x;4:x" << 4 << 0 << "x" << "idareci/3/0" << "4:x" << true;
        // A typed name without an id takes part in a swap like anyone else.
        QTest::newRow("elle yazılan yer değiştirir") << "3:x;4:+Nuri" << 4 << 0 << "x" << "idareci/3/0"
                                                     << "3:+Nuri;4:x" << true;
        // Position 5 is beyond the list, so x goes to its end: removing x leaves y,z and adding it
        // gives y,z,x.
        QTest::newRow("aynı günde sona") << "3:x,y,z" << 3 << 5 << "x" << "idareci/3/0" << "3:y,z,x" << true;
        QTest::newRow("kilitli gün") << "" << 2 << 0 << "x" << "" << "" << false;
    }
    void idareciYerlestirme()
    {
        QFETCH(QString, baslangic);
        QFETCH(int, gun);
        QFETCH(int, sira);
        QFETCH(QString, kisi);
        QFETCH(QString, kaynak);
        QFETCH(QString, sonuc);
        QFETCH(bool, degisti);
        Durum h;
        h.uygula(haftaAB);
        for (const QString &gunMetni : baslangic.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList ikili = gunMetni.split(QLatin1Char(':'));
            QList<NobetIdarecisi> liste;
            // "+Nuri" becomes a name without an id; a plain "x" becomes the id x with the name
            // "X".
            for (const QString &k : ikili[1].split(QLatin1Char(',')))
                liste << (k.startsWith(QLatin1Char('+')) ? NobetIdarecisi{k.mid(1), std::nullopt}
                                                         : NobetIdarecisi{k.toUpper(), k});
            h.d->idareciler.koy(ikili[0].toInt(), liste);
        }
        h.d->idareciYerlestir(gun, sira, kisi, kaynak.isEmpty() ? std::nullopt : std::optional(kaynak));
        // Collected in a std::map so that days come out in number order, whatever order the
        // state's map holds them in.
        std::map<int, QString> gunler;
        for (const auto &[g, liste] : h.d->idareciler) {
            QStringList adlar;
            for (const NobetIdarecisi &i : liste)
                adlar << i.id.value_or(QLatin1Char('+') + i.ad);
            gunler[g] = QString::number(g) + QLatin1Char(':') + adlar.join(QLatin1Char(','));
        }
        QStringList olan;
        for (const auto &[g, m] : gunler)
            olan << m;
        QCOMPARE(olan.join(QLatin1Char(';')), sonuc);
        QCOMPARE(h.d->degisti, degisti);
    }

    void idareciCikarmaVeKabul()
    {
        Durum h;
        h.uygula(haftaAB);
        h.d->idareciler.koy(3, {{QStringLiteral("X"), QStringLiteral("x")}, {QStringLiteral("Y"), QStringLiteral("y")},
                                {QStringLiteral("Z"), QStringLiteral("z")}});
        // A position past the end of the list removes nobody.
        h.d->idareciCikar(3, 7);
        QCOMPARE(h.d->idareciler.bul(3)->size(), 3);
        QVERIFY(h.d->panelKabul({QStringLiteral("z"), QStringLiteral("idareci/3/2")}));
        // Dropping an administrator on the panel removes them from the day, just as it empties a
        // teacher's seat.
        h.d->panelaBirak({QStringLiteral("z"), QStringLiteral("idareci/3/2")});
        QCOMPARE(h.d->idareciler.bul(3)->size(), 2);
        QVERIFY(h.d->degisti);
        // Position 0 twice, because the list closes up after the first removal. With the last one
        // gone the day's entry itself must go, not stay behind as an empty list.
        h.d->idareciCikar(3, 0);
        h.d->idareciCikar(3, 0);
        QVERIFY(!h.d->idareciler.contains(3));

        // Slots: the larger of the list and the count; a locked day shows one.
        QCOMPARE(h.d->idareciKoltukSayisi(3), 1);
        h.d->idareciler.koy(1, {{QStringLiteral("X"), QStringLiteral("x")}, {QStringLiteral("Y"), QStringLiteral("y")}});
        QCOMPARE(h.d->idareciKoltukSayisi(1), 2);
        // The same refusals as for seats: its own position, a key of the other kind and a locked
        // day.
        QVERIFY(h.d->idareciKabul(3, 0, {QStringLiteral("x"), std::nullopt}));
        QVERIFY(h.d->idareciKabul(3, 0, {QStringLiteral("x"), QStringLiteral("idareci/4/0")}));
        QVERIFY(!h.d->idareciKabul(3, 0, {QStringLiteral("x"), QStringLiteral("idareci/3/0")}));
        QVERIFY(!h.d->idareciKabul(3, 0, {QStringLiteral("x"), QStringLiteral("3/A/0")}));
        QVERIFY(!h.d->idareciKabul(1, 0, {QStringLiteral("x"), std::nullopt}));

        // Typed names: trimmed, an empty one changes nothing.
        h.d->degisti = false;
        h.d->idareciElleYaz(4, 0, QStringLiteral("   "));
        QVERIFY(!h.d->degisti);
        // Surrounding blanks are cut off, and the entry has no id, which marks it as typed.
        h.d->idareciElleYaz(4, 0, QStringLiteral("  Nuri Bey "));
        QCOMPARE(*h.d->idareciler.bul(4), (QList<NobetIdarecisi>{{QStringLiteral("Nuri Bey"), std::nullopt}}));
    }

    void panelSatirlariVeSeritler()
    {
        Durum h;
        h.uygula(haftaAB);
        // Replaces the people that uygula put in, to have names that test sorting and searching
        // with Turkish letters.
        h.d->ogretmenler.clear();
        for (const auto &[id, ad] : {std::pair{"1", "Zeki Şen"}, std::pair{"2", "Ali Işık"}, std::pair{"3", "Can Su"},
                                     std::pair{"9", "Müdür Yrd"}})
            h.d->ogretmenler.koy(QString::fromLatin1(id), QString::fromUtf8(ad));
        h.d->yoneticiler = {QStringLiteral("9")};
        // Gives Can Su a duty. Teachers without one are listed first and by name, so Can Su comes
        // after Zeki Şen despite the alphabet.
        h.d->yerlestir({3, QStringLiteral("A"), 0}, QStringLiteral("3"), std::nullopt, false);
        const auto satirlar = [&] {
            QStringList s;
            for (const auto &x : h.d->panelSatirlari())
                s << (x.baslik ? *x.baslik + QStringLiteral("|") : QString()) + x.ad + QStringLiteral(": ") + x.ayrinti;
            return s;
        };
        QCOMPARE(satirlar(), (QStringList{"ÖĞRETMENLER|Ali Işık: Bu hafta nöbeti yok", "Zeki Şen: Bu hafta nöbeti yok",
                                          "Can Su: Çar · Yer A", "İDARECİLER|Müdür Yrd: Bu hafta nöbeti yok"}));
        // "s" also finds ş, so Işık, Şen and Su all match. No administrator matches, and their
        // heading goes with them.
        h.d->arama = QStringLiteral("s");
        QCOMPARE(satirlar(), (QStringList{"ÖĞRETMENLER|Ali Işık: Bu hafta nöbeti yok", "Zeki Şen: Bu hafta nöbeti yok",
                                          "Can Su: Çar · Yer A"}));
        // "ı" is matched like i: it finds Ali Işık and Zeki Şen but not Can Su.
        h.d->arama = QStringLiteral("ı");
        QCOMPARE(h.d->panelSatirlari().size(), 2);
        h.d->arama = QStringLiteral("yok böyle");
        QVERIFY(h.d->panelSatirlari().isEmpty());
        // A seat of an open day dropped on the panel empties; a locked one is refused.
        QVERIFY(!h.d->panelKabul({QStringLiteral("3"), QStringLiteral("2/A/0")}));
        // Someone dragged from the panel back onto it has no seat to empty, so the panel refuses.
        QVERIFY(!h.d->panelKabul({QStringLiteral("3"), std::nullopt}));
        h.d->panelaBirak({QStringLiteral("3"), QStringLiteral("3/A/0")});
        QVERIFY(h.d->atamalar.empty());
    }

    void ayOzeti()
    {
        Durum h(true);
        h.uygula(R"({"ay": "2025-09-01", "bugun": "2025-09-01", "durum": "taslak",
          "yerler": [{"id": "A", "bina_ad": "P", "ad": "A", "kisi_sayisi": 1}, {"id": "B", "bina_ad": "P", "ad": "B", "kisi_sayisi": 1}],
          "atamalar": [{"gun": 17, "yer_id": "A", "kullanici_id": "x"}, {"gun": 3, "yer_id": "A", "kullanici_id": "x"},
                       {"gun": 10, "yer_id": "B", "kullanici_id": "y", "yerine_id": "x"}],
          "idareci_listesi": {"5": [{"id": "x", "ad": "X"}], "8": [{"id": "z", "ad": "Z"}]}})");
        // The night of the 10th counts for x as a substitute, giving three nights, sorted by day
        // although the 17th comes first in the JSON. Both places are named once, and the
        // administrator's day follows separately.
        QCOMPARE(h.d->ayOzeti(QStringLiteral("x")), QStringLiteral("3 gece: 3, 10, 17 · A / B  Md. yrd.: 5"));
        QCOMPARE(h.d->ayOzeti(QStringLiteral("z")), QStringLiteral("Md. yrd.: 8"));
        // Someone without any duty in the month gets an empty text.
        QCOMPARE(h.d->ayOzeti(QStringLiteral("a")), QString());
        // One line for each duty: seats by day, with substitutions marked, and then the days as an
        // administrator, which is why 5 stands after 17.
        QCOMPARE(h.d->haftalikYerler().bul(QStringLiteral("x"))->join(QLatin1Char('|')),
                 QStringLiteral("3 · A|10 · B (yerine)|17 · A|5 · Nöbetçi md. yrd."));
        QCOMPARE(*h.d->gununYerleri(10).bul(QStringLiteral("y")), QStringLiteral("B"));
        // An id that matches no place of the period still gets a column order, and its exact value
        // is fixed here.
        QCOMPARE(h.d->sutunSirasi(QStringLiteral("yok")), 1073741824);
    }

    void govdeBicimleri()
    {
        Durum h;
        h.uygula(R"({"hafta": "2025-09-08", "bugun": "2025-09-10", "durum": "taslak",
          "yerler": [{"id": "A", "bina_ad": "B", "ad": "A", "kisi_sayisi": 2}],
          "atamalar": [{"gun": 3, "yer_id": "A", "slot": 1, "kullanici_id": "x", "yerine_id": "y"},
                       {"gun": 4, "yer_id": "A", "slot": 0, "kullanici_id": "z"}],
          "idareci_listesi": {"3": [{"id": "a", "ad": "A"}, {"id": null, "ad": "   "}], "4": [{"id": null, "ad": " "}],
                              "5": [{"id": null, "ad": " Nuri "}]}})");
        // Compares the dumped text, so the order of the keys matters as well. A blank typed name
        // is left out: day 3 keeps only "a", and day 4, which had nothing else, is left out
        // entirely. " Nuri " is trimmed and sent as a bare string, while a person with an id is
        // sent as an object.
        QCOMPARE(QString::fromStdString(h.d->govde().dump()),
                 QStringLiteral(R"({"idareciler":{"3":[{"kullanici_id":"a"}],"5":["Nuri"]},"atamalar":[)"
                                R"({"gun":3,"yer_id":"A","slot":1,"kullanici_id":"x","yerine_id":"y"},)"
                                R"({"gun":4,"yer_id":"A","slot":0,"kullanici_id":"z"}]})"));
        // When the period does not take lists, each day carries a single value, not an array with
        // one element.
        h.d->cizelge->idareciListeli = false;
        QCOMPARE(QString::fromStdString(h.d->govde()["idareciler"].dump()),
                 QStringLiteral(R"({"3":{"kullanici_id":"a"},"5":"Nuri"})"));

        // The monthly form sends a date where the weekly one sends a day number, and fills in slot
        // 0 where the answer had none.
        Durum p(true);
        p.uygula(R"({"ay": "2026-01-01", "bugun": "2026-01-01", "durum": "oneri",
          "yerler": [{"id": "P", "bina_ad": "B", "ad": "P", "kisi_sayisi": 1}],
          "atamalar": [{"tarih": "2026-01-31", "yer_id": "P", "kullanici_id": "x"}]})");
        QCOMPARE(QString::fromStdString(p.d->govde()["atamalar"].dump()),
                 QStringLiteral(R"([{"tarih":"2026-01-31","yer_id":"P","slot":0,"kullanici_id":"x"}])"));
    }

    void gorunenDonem()
    {
        Durum h;
        h.uygula(R"({"hafta": "2026-01-05", "bugun": "2026-01-05", "durum": "taslak",
          "yerler": [{"id": "A", "bina_ad": "B", "ad": "A", "kisi_sayisi": 1, "sira": 1}],
          "atamalar": [{"gun": 1, "yer_id": "S", "kullanici_id": "x", "bina_ad": "Eski", "yer_ad": "Silinen", "yer_sira": 1}],
          "idareci_listesi": {"2": [{"id": "a", "ad": "A"}]}})");
        // The seat at S refers to a place that is no longer among yerler; it is shown as a second
        // place from the names stored in the seat itself.
        QCOMPARE(h.d->gorunen().yerler.size(), 2);
        h.d->idareciCikar(2, 0);
        h.d->bosalt(QStringLiteral("1/S/0"));
        // Built from the state as edited, not from the period as loaded: once its last seat is
        // empty, the removed place S disappears, and so do the emptied administrator's day and
        // seat.
        const NobetHaftasi g = h.d->gorunen();
        QCOMPARE(g.yerler.size(), 1);
        QVERIFY(g.atamalar.isEmpty());
        QVERIFY(g.idareciler.empty());
        // File names carry the first and last day shown, Monday the 5th to Friday the 9th.
        QCOMPARE(h.d->pdfAdi(g), QStringLiteral("Nobet_Cizelgesi_05.01.2026_09.01.2026.pdf"));
        QCOMPARE(h.d->excelAdi(g), QStringLiteral("Nobet_Cizelgesi_05.01.2026_09.01.2026.xlsx"));
        // The record of an export holds the number of seats, 0 after the emptying above, and the
        // same two dates.
        QCOMPARE(QString::fromStdString(h.d->excelKaydi(g).dump()),
                 QStringLiteral(R"({"rapor":"nobet_cizelgesi","adet":0,"baslangic":"2026-01-05","bitis":"2026-01-09"})"));
    }

    void durumCipleri_data()
    {
        QTest::addColumn<bool>("pansiyon");
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<bool>("degisti");
        QTest::addColumn<QString>("metin");
        // Unsaved edits take precedence over the status, even of a published roster.
        QTest::newRow("kaydedilmedi") << false << QByteArray(R"("durum": "yayinda")") << true << "Kaydedilmedi";
        QTest::newRow("yeni hafta") << false << QByteArray(R"("durum": "oneri")") << false << "Yeni hafta · kaydedilmedi";
        QTest::newRow("yeni ay") << true << QByteArray(R"("durum": "oneri")") << false << "Yeni ay · kaydedilmedi";
        // A proposal that names its source period says so; without one it counts as a new week or
        // month, as in the two rows before.
        QTest::newRow("hafta önerisi") << false << QByteArray(R"("durum": "oneri", "kaynak_hafta": "2025-09-01")")
                                       << false << "Öneri: önceki haftadan dönüşümle · kaydedilmedi";
        QTest::newRow("ay önerisi") << true << QByteArray(R"("durum": "oneri", "kaynak_ay": "2025-08-01")") << false
                                    << "Öneri: önceki aydan · kaydedilmedi";
        QTest::newRow("taslak") << false << QByteArray(R"("durum": "taslak")") << false << "Taslak · öğretmenler görmez";
        // The 3 stands for x, y and z: the substitute y has to acknowledge too, while the typed
        // "Elle" has no account and is not counted. The 2 follows the two records in tebligler.
        QTest::newRow("yayında") << false
                                 << QByteArray(R"("durum": "yayinda", "tebligler": [
                                      {"kullanici_id": "x", "ad_soyad": "X", "zaman": "2025-09-09T08:00:00Z"},
                                      {"kullanici_id": "x", "ad_soyad": "X", "zaman": "2025-09-09T09:00:00Z"}])")
                                 << false << "Yayında · Tebliğ 2/3";
        // A status the chip does not know falls back to a general text instead of showing the raw
        // word.
        QTest::newRow("başka durum") << false << QByteArray(R"("durum": "arsiv")") << false << "Yayınlanmadı";
    }
    void durumCipleri()
    {
        QFETCH(bool, pansiyon);
        QFETCH(QByteArray, ek);
        QFETCH(bool, degisti);
        QFETCH(QString, metin);
        Durum h(pansiyon);
        // The row's fragment goes in at the end, just before the closing brace; the period key at
        // the start decides between week and month.
        const QByteArray j = QByteArray(pansiyon ? R"({"ay": "2025-09-01")" : R"({"hafta": "2025-09-08")") +
                             R"(, "bugun": "2025-09-10", "yerler": [{"id": "A", "bina_ad": "B", "ad": "A", "kisi_sayisi": 2}],
                             "atamalar": [{"gun": 3, "yer_id": "A", "kullanici_id": "x", "ad_soyad": "X", "yerine_id": "y", "yerine_ad": "Y"},
                                          {"gun": 4, "yer_id": "A", "kullanici_id": "z", "ad_soyad": "Z"}],
                             "idareci_listesi": {"3": [{"id": null, "ad": "Elle"}]}, )" + ek + "}";
        h.uygula(j.constData());
        // Set after uygula, since applying a period clears the mark.
        h.d->degisti = degisti;
        QCOMPARE(h.d->durumCipi(*h.d->cizelge).metin, metin);
    }

    void tebligDurumu()
    {
        Durum h;
        h.uygula(R"({"hafta": "2025-09-08", "bugun": "2025-09-10", "durum": "yayinda", "surum": 3,
          "yerler": [{"id": "A", "bina_ad": "B", "ad": "A", "kisi_sayisi": 1}],
          "atamalar": [{"gun": 3, "yer_id": "A", "kullanici_id": "d", "ad_soyad": "Derya", "yerine_id": "c", "yerine_ad": "Çağrı"}],
          "idareci_listesi": {"3": [{"id": null, "ad": "Elle Yazılan"}, {"id": "i", "ad": "İlker"}]},
          "tebligler": [{"kullanici_id": "c", "ad_soyad": "Çağrı", "zaman": "2025-09-09T08:00:00"},
                        {"kullanici_id": "gitti", "ad_soyad": "Gitti", "zaman": "2025-09-09T08:00:00"}]})");
        QCOMPARE(h.d->tebligBasligi(*h.d->cizelge), QStringLiteral("Tebliğ durumu (2/3)"));
        // One row for each person who has to acknowledge, in Turkish alphabetical order: Çağrı the
        // substitute, Derya and the administrator İlker. The typed name gets no row, nor does
        // someone who acknowledged but is not on the roster.
        const auto satirlar = h.d->tebligSatirlari(*h.d->cizelge);
        QCOMPARE(satirlar.size(), 3);
        QCOMPARE(satirlar[0].ad, QStringLiteral("Çağrı"));
        // The time carries no zone and is shown as written.
        QCOMPARE(satirlar[0].zaman->toString(QStringLiteral("dd.MM.yyyy HH:mm")), QStringLiteral("09.09.2025 08:00"));
        QCOMPARE(satirlar[1].ad, QStringLiteral("Derya"));
        // An empty time means that the person has not acknowledged yet.
        QVERIFY(!satirlar[1].zaman);
        QCOMPARE(satirlar[2].ad, QStringLiteral("İlker"));
    }

    void yuklemeler()
    {
        Durum h;
        h.yukle();
        QVERIFY(h.d->cizelge);
        QCOMPARE(h.d->cizelge->hafta, QStringLiteral("2025-09-08"));
        QCOMPARE(h.d->atamalar.size(), 14);
        QCOMPARE(h.o.istekler(QStringLiteral("/v1/nobet-haftasi")).size(), 1);

        // Applying an answer drops every load still in flight.
        auto yukleme = h.d->yukle();
        // Applied while the load above is still waiting for its answer. The service would answer
        // with a proposal, so a status of "taslak" afterwards proves that the late answer was
        // dropped.
        h.d->uygula(NobetHaftasi::json(Json::parse(haftaAB)));
        QCoro::waitFor(std::move(yukleme));
        QCOMPARE(h.d->cizelge->durum, QStringLiteral("taslak"));
        // A quiet answer never overwrites an edit.
        h.d->yerlestir({3, QStringLiteral("A"), 0}, QStringLiteral("k-ayse"), std::nullopt, false);
        QCoro::waitFor(h.d->tazele());
        QVERIFY(h.d->degisti);
        QCOMPARE(h.d->cizelge->durum, QStringLiteral("taslak"));
        QVERIFY(h.d->ogretmenler.contains(QStringLiteral("k-ibrahim")));
        // Nor one that answers while a seat is dragged: the seat the drag
        // came from stays as it was under the hand.
        h.uygula(haftaAB);
        // Started before the drag, so the check at the start lets it through; it has to check
        // again when the answer arrives.
        auto sessiz = h.d->yukle(true);
        h.d->surukleniyor = true;
        QVERIFY(!h.d->tazelenebilir());
        QCoro::waitFor(std::move(sessiz));
        QCOMPARE(h.d->cizelge->durum, QStringLiteral("taslak"));
        // Once the drag is over, the next refresh does take the service's copy, which shows that
        // the earlier one was held back and not lost for good.
        h.d->surukleniyor = false;
        QCoro::waitFor(h.d->tazele());
        QCOMPARE(h.d->cizelge->durum, QStringLiteral("oneri"));
    }

    void bozukCevaplar()
    {
        Durum h;
        // Answers this path ahead of the service's own handler, with a seat whose slot is -1. One
        // invalid seat spoils the whole answer: no period is shown, only a general error.
        h.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/nobet-haftasi"),
                          [](const SahteSunucu::Istek &, SahteSunucu &) {
                              return SahteSunucu::Yanit::json(Json::parse(R"({"hafta": "2025-09-08", "bugun": "2025-09-10",
                                  "durum": "taslak", "atamalar": [{"gun": 1, "yer_id": "A", "slot": -1, "kullanici_id": "x",
                                  "bina_ad": "B", "yer_ad": "A"}]})"));
                          });
        h.yukle();
        QVERIFY(!h.d->cizelge);
        QCOMPARE(h.d->hata, std::optional<QString>(QStringLiteral("Beklenmeyen bir hata oluştu.")));
        // A quiet failure while a period is shown changes nothing.
        h.uygula(haftaAB);
        h.d->hata.reset();
        h.d->yerlestir({3, QStringLiteral("A"), 0}, QStringLiteral("x"), std::nullopt, false);
        // Clears the mark but keeps the seat. With unsaved edits the quiet load would be held back
        // for that reason, and the failing answer would not be what is tested.
        h.d->degisti = false;
        QCoro::waitFor(h.d->yukle(true));
        QVERIFY(!h.d->hata);
        QCOMPARE(h.d->atamalar.size(), 1);
    }

    // Walks one roster through its life: a proposal is saved and published, edited while
    // published, and then next week's draft is deleted. The steps build on each other, so their
    // order matters.
    void kaydetYayinlaSil()
    {
        Durum h;
        h.yukle();
        QSignalSpy bildirimler(h.d.get(), &HaftalikNobetEkraniState::bildirim);
        h.d->yerlestir({3, QStringLiteral("y-koridor"), 0}, QStringLiteral("k-can"), std::nullopt, false);
        // Publishing a proposal saves first.
        QCoro::waitFor(h.d->yayinla());
        // Publishing asks once; the save that goes before it does not ask again.
        QCOMPARE(h.sorular, QStringList{"Yayınla ve tebliğ et"});
        QCOMPARE(h.yazimSayisi(), 2);
        // The fields are compared as dumped JSON, which is why the expected texts contain
        // quotation marks.
        QCOMPARE(h.yazim(0, "yontem"), QStringLiteral("\"PUT\""));
        QCOMPARE(h.yazim(0, "yol"), QStringLiteral("\"/v1/yonetim/nobet-haftasi\""));
        QCOMPARE(h.yazim(0, "sorgu"), QStringLiteral("\"hafta=2025-09-08\""));
        QCOMPARE(h.yazim(1, "yontem"), QStringLiteral("\"POST\""));
        QCOMPARE(h.yazim(1, "yol"), QStringLiteral("\"/v1/yonetim/nobet-haftasi/yayinla\""));
        QCOMPARE(h.d->cizelge->durum, QStringLiteral("yayinda"));
        QVERIFY(!h.d->degisti);
        QVERIFY(!h.d->islemde);
        // Two notices as there were two writes, the save's first.
        QCOMPARE(bildirimler.size(), 2);
        QCOMPARE(bildirimler[0][0].toString(), QStringLiteral("Kaydedildi."));
        QCOMPARE(bildirimler[1][0].toString(), QStringLiteral("Çizelge yayınlandı; öğretmenler tebliğ edecek."));
        // The body sent is the state's, key for key.
        const Json govde = h.yazim(0)["govde"];
        QCOMPARE(QString::fromStdString(govde.begin().key()), QStringLiteral("idareciler"));
        QVERIFY(govde["idareciler"]["5"] == Json::parse(R"(["Nuri Elle"])"));
        // The seat placed above is the last one in the body and has no yerine_id, because a seat
        // without a substitute leaves the key out.
        QVERIFY(govde["atamalar"].back() ==
                Json::parse(R"({"gun": 3, "yer_id": "y-koridor", "slot": 0, "kullanici_id": "k-can"})"));

        // A published period stays published; the version rises.
        h.d->bosalt(QStringLiteral("3/y-koridor/0"));
        QVERIFY(QCoro::waitFor(h.d->kaydet()));
        QCOMPARE(h.d->cizelge->durum, QStringLiteral("yayinda"));
        // Each write over a published roster raises its version, which is what makes teachers
        // acknowledge again.
        QCOMPARE(h.d->cizelge->surum, 2);
        QCOMPARE(bildirimler.last()[0].toString(),
                 QStringLiteral("Kaydedildi. Değişiklik yayında; öğretmenlerden yeniden tebliğ istenir."));

        // Next week's draft is deleted back to its proposal.
        h.d->hafta = QDate(2025, 9, 15);
        QCoro::waitFor(h.d->yukle());
        QCOMPARE(h.d->cizelge->durum, QStringLiteral("taslak"));
        QVERIFY(h.d->cizelge->idareciListeli);
        QCOMPARE(h.d->gunSayisi(), 7);
        QCoro::waitFor(h.d->taslakSil());
        QCOMPARE(h.yazim(h.yazimSayisi() - 1, "yontem"), QStringLiteral("\"DELETE\""));
        QCOMPARE(h.d->cizelge->durum, QStringLiteral("oneri"));
        QCOMPARE(bildirimler.last()[0].toString(), QStringLiteral("Taslak silindi."));
        // Declined questions send nothing.
        h.evet = false;
        // The week is a proposal again, so publishing would have to save first. An unchanged count
        // shows that the question comes before that save.
        const int once = h.yazimSayisi();
        QCoro::waitFor(h.d->yayinla());
        QCOMPARE(h.yazimSayisi(), once);
    }

    // Two administrators on next week's draft: a colleague saves a seat
    // after this screen loaded it, then this screen saves its own edit. The
    // service ends with both seats, or the user chose knowingly.
    void meslektasinKaydiUzerineSorulur_data()
    {
        QTest::addColumn<Cakisma>("secim");
        QTest::newRow("vazgeç") << Cakisma::vazgec;
        QTest::newRow("yeniden yükle") << Cakisma::yenidenYukle;
        QTest::newRow("üstüne yaz") << Cakisma::ustuneYaz;
    }
    void meslektasinKaydiUzerineSorulur()
    {
        QFETCH(Cakisma, secim);
        Durum h;
        h.taslagiYukle();
        const QString meslektasin = QStringLiteral("4/y-koridor/0=k-elif");
        const QString benim = QStringLiteral("5/y-koridor/0=k-can");
        // Written into the service's data directly and not through a request, so the count of PUTs
        // below covers only this screen's own writes.
        h.sunucudaki()["atamalar"].push_back(Json{{"gun", 4}, {"yer_id", "y-koridor"}, {"slot", 0}, {"kullanici_id", "k-elif"}});
        h.d->yerlestir({5, QStringLiteral("y-koridor"), 0}, QStringLiteral("k-can"), std::nullopt, false);
        h.cakisma = secim;
        QSignalSpy bildirimler(h.d.get(), &HaftalikNobetEkraniState::bildirim);
        const bool kaydedildi = QCoro::waitFor(h.d->kaydet());
        QCOMPARE(h.cakismaSorulari, 1);
        QVERIFY(!h.d->islemde);
        // The outcomes by choice: cancelling sends nothing and keeps the edit and its mark;
        // reloading drops the edit and shows the colleague's seat; overwriting sends the whole
        // period, so the colleague's seat is gone from the service.
        QCOMPARE(kaydedildi, secim == Cakisma::ustuneYaz);
        QCOMPARE(h.yazim("PUT"), secim == Cakisma::ustuneYaz ? 1 : 0);
        QCOMPARE(h.sunucudakiKoltuklar().contains(meslektasin), secim != Cakisma::ustuneYaz);
        QCOMPARE(h.sunucudakiKoltuklar().contains(benim), secim == Cakisma::ustuneYaz);
        QCOMPARE(h.d->degisti, secim == Cakisma::vazgec);
        QCOMPARE(h.d->atamalar.contains(QStringLiteral("5/y-koridor/0")), secim != Cakisma::yenidenYukle);
        QCOMPARE(h.d->atamalar.contains(QStringLiteral("4/y-koridor/0")), secim == Cakisma::yenidenYukle);
        if (secim != Cakisma::yenidenYukle)
            return;
        // The edit made again on what the service holds goes without a question.
        h.d->yerlestir({5, QStringLiteral("y-koridor"), 0}, QStringLiteral("k-can"), std::nullopt, false);
        // After the reload the screen's starting point equals what the service holds, so this save
        // finds no conflict and both seats end up stored.
        QVERIFY(QCoro::waitFor(h.d->kaydet()));
        QCOMPARE(h.cakismaSorulari, 1);
        QVERIFY(h.sunucudakiKoltuklar().contains(meslektasin));
        QVERIFY(h.sunucudakiKoltuklar().contains(benim));
        QCOMPARE(bildirimler.last()[0].toString(), QStringLiteral("Taslak kaydedildi (öğretmenler henüz görmez)."));
    }

    // The colleague deleted or published the draft; this screen then saves
    // its edit, publishes or deletes the draft it still shows.
    void meslektasSildiYaDaYayinladi_data()
    {
        // The first two columns say what the colleague did and what this screen then does; the
        // rest are the number of conflict questions, the methods written in order, the final
        // status, the last notice and the text the question added.
        QTest::addColumn<QString>("meslektas");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<int>("sorular");
        QTest::addColumn<QString>("yazimlar");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("bildirim");
        // What the question adds: a save over a period published meanwhile
        // asks every teacher to acknowledge again.
        QTest::addColumn<QString>("ek");
        const QString yuklendi = QStringLiteral("Çizelge başka bir yerden değişti; son hali yüklendi.");
        const QString yayinlandi = QStringLiteral("Çizelge bu arada yayınlandı. Yine de kaydederseniz öğretmenlerden "
                                                  "yeniden tebliğ istenir.");
        // Without edits nothing of the user's is lost: the service's copy shows.
        QTest::newRow("silinmiş, yayınla") << "sil" << "yayinla" << 0 << "" << "oneri" << yuklendi << "";
        QTest::newRow("silinmiş, taslağı sil") << "sil" << "taslakSil" << 0 << "" << "oneri" << yuklendi << "";
        QTest::newRow("yayınlanmış, yayınla") << "yayinla" << "yayinla" << 0 << "" << "yayinda" << yuklendi << "";
        // Over edits the user is asked; saving over it then knowingly.
        QTest::newRow("silinmiş, kaydet") << "sil" << "kaydet" << 1 << "PUT" << "taslak"
                                          << "Taslak kaydedildi (öğretmenler henüz görmez)." << "";
        QTest::newRow("yayınlanmış, kaydet")
            << "yayinla" << "kaydet" << 1 << "PUT" << "yayinda"
            << "Kaydedildi. Değişiklik yayında; öğretmenlerden yeniden tebliğ istenir." << yayinlandi;
        // The draft no longer exists, so the save creates it anew and the publishing follows as
        // usual.
        QTest::newRow("silinmiş, düzenleyip yayınla") << "sil" << "yayinlaDuzenle" << 1 << "PUT POST" << "yayinda"
                                                      << "Çizelge yayınlandı; öğretmenler tebliğ edecek." << "";
        // Saved over the published period, it is out already: no second
        // publishing, which the service refuses.
        QTest::newRow("yayınlanmış, düzenleyip yayınla") << "yayinla" << "yayinlaDuzenle" << 1 << "PUT" << "yayinda"
                                                         << "Kaydedildi." << yayinlandi;
    }
    void meslektasSildiYaDaYayinladi()
    {
        QFETCH(QString, meslektas);
        QFETCH(QString, eylem);
        Durum h;
        h.taslagiYukle();
        if (meslektas == QLatin1String("sil")) {
            // A null record is how the fake service holds a week that was never saved or was
            // deleted.
            h.sunucudaki() = Json();
        } else {
            h.sunucudaki()["durum"] = "yayinda";
            h.sunucudaki()["yayin"] = "2025-09-10T08:00:00Z";
        }
        // Set for all rows, but it matters only in those that expect a question.
        h.cakisma = Cakisma::ustuneYaz;
        // Only these two actions start from an edit; without one there is nothing to lose and the
        // state reloads without asking.
        if (eylem == QLatin1String("kaydet") || eylem == QLatin1String("yayinlaDuzenle"))
            h.d->yerlestir({5, QStringLiteral("y-koridor"), 0}, QStringLiteral("k-can"), std::nullopt, false);
        QSignalSpy bildirimler(h.d.get(), &HaftalikNobetEkraniState::bildirim);
        if (eylem == QLatin1String("kaydet"))
            QCoro::waitFor(h.d->kaydet());
        else if (eylem == QLatin1String("taslakSil"))
            QCoro::waitFor(h.d->taslakSil());
        else
            QCoro::waitFor(h.d->yayinla());
        QTEST(h.cakismaSorulari, "sorular");
        // value(0) gives an empty text when no question was asked, which matches the empty column
        // of those rows.
        QTEST(h.cakismaEkleri.value(0), "ek");
        if (h.cakismaSorulari > 0)
            QCOMPARE(h.cakismaKayitlari.value(0), QStringLiteral("Bu haftanın çizelgesi"));
        QStringList yazimlar;
        for (const Json &y : h.o.sunucu.veri().value("nobet_yazimlari", Json::array()))
            yazimlar << QString::fromStdString(y["yontem"].get<std::string>());
        QTEST(yazimlar.join(QLatin1Char(' ')), "yazimlar");
        QTEST(h.d->cizelge->durum, "durum");
        QVERIFY(!h.d->islemde);
        // Whichever way it ended, the screen shows what the service holds, so no unsaved mark may
        // remain.
        QVERIFY(!h.d->degisti);
        QVERIFY(!bildirimler.isEmpty());
        QTEST(bildirimler.last()[0].toString(), "bildirim");
    }

    // A write that the service refuses because the period is not what the
    // screen shows (a colleague got there between the look and the write)
    // brings the service's copy, unless that would drop edits.
    void reddedilenYazimYenidenYukler()
    {
        Durum h;
        h.taslagiYukle();
        // Deletes the record while the publishing request is being answered. The state's own check
        // before the write still saw the draft, so only the refusal can tell it that something
        // changed.
        h.o.sunucu.oncele(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/nobet-haftasi/yayinla"),
                          [](const SahteSunucu::Istek &, SahteSunucu &s) {
                              s.veri()["nobet_kayitlari"]["hafta:2025-09-15"] = Json();
                              return SahteSunucu::Yanit::hata(409, QStringLiteral("kaydedilmemis"),
                                                              QStringLiteral("Önce çizelgeyi kaydedin."));
                          });
        QSignalSpy bildirimler(h.d.get(), &HaftalikNobetEkraniState::bildirim);
        QCoro::waitFor(h.d->yayinla());
        QCOMPARE(bildirimler.last()[0].toString(), QStringLiteral("Önce çizelgeyi kaydedin."));
        // Retries while events are processed, because the reload after the refusal may finish
        // later than yayinla() itself.
        QTRY_COMPARE(h.d->cizelge->durum, QStringLiteral("oneri"));
        QVERIFY(!h.d->islemde);
    }

    void basarisizYazimDegisiklikleriKorur()
    {
        Durum h;
        h.yukle();
        // The save that publishing does first is refused, so the whole action must stop there.
        h.o.sunucu.oncele(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/nobet-haftasi"),
                          [](const SahteSunucu::Istek &, SahteSunucu &) {
                              return SahteSunucu::Yanit::hata(409, QStringLiteral("cakisma"), QStringLiteral("Çakışma var."));
                          });
        QSignalSpy bildirimler(h.d.get(), &HaftalikNobetEkraniState::bildirim);
        h.d->yerlestir({3, QStringLiteral("y-koridor"), 0}, QStringLiteral("k-can"), std::nullopt, false);
        QCoro::waitFor(h.d->yayinla());
        // The save failed: no publishing, every edit and the mark stay.
        QCOMPARE(h.o.istekler(QStringLiteral("/v1/yonetim/nobet-haftasi/yayinla")).size(), 0);
        QVERIFY(h.d->degisti);
        QVERIFY(!h.d->islemde);
        QVERIFY(h.d->atamalar.contains(QStringLiteral("3/y-koridor/0")));
        QCOMPARE(h.d->cizelge->durum, QStringLiteral("oneri"));
        QCOMPARE(bildirimler.last()[0].toString(), QStringLiteral("Çakışma var."));
        // The second argument of the signal marks an error.
        QVERIFY(bildirimler.last()[1].toBool());
    }

    void basariliYazimProfilHatasiylaBozulmaz()
    {
        Durum h;
        h.yukle();
        // Breaks the reading of the profile. The save has already succeeded by itself, so this
        // failure must neither turn it into an error nor add a second notice.
        h.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/ben"), [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(500, QStringLiteral("x"), QStringLiteral("Profil yok"));
        });
        QSignalSpy bildirimler(h.d.get(), &HaftalikNobetEkraniState::bildirim);
        // Saves without any edit: storing a proposal as it stands is a valid save and makes it a
        // draft.
        QVERIFY(QCoro::waitFor(h.d->kaydet()));
        QCOMPARE(bildirimler.size(), 1);
        QVERIFY(!bildirimler[0][1].toBool());
        QCOMPARE(h.d->cizelge->durum, QStringLiteral("taslak"));
    }

    // A colleague renamed the principal after this profile was loaded; the
    // signer's store, which writes the whole record, asks first.
    void imzaKaydiMeslektasDegisikligindeSorar_data()
    {
        QTest::addColumn<Cakisma>("secim");
        QTest::newRow("vazgeç") << Cakisma::vazgec;
        QTest::newRow("yeniden yükle") << Cakisma::yenidenYukle;
        QTest::newRow("yine de kaydet") << Cakisma::ustuneYaz;
    }
    void imzaKaydiMeslektasDegisikligindeSorar()
    {
        QFETCH(Cakisma, secim);
        Durum p(true);
        // Changed in the service only; the profile loaded during set-up still says "Ayşe Yılmaz".
        p.o.sunucu.veri()["okul"]["mudur_adi"] = "Nermin Kara";
        p.cakisma = secim;
        // The result is empty for all three answers, so cancelling or reloading is not reported as
        // a failure.
        QCOMPARE(QCoro::waitFor(p.d->imzaKaydet(QStringLiteral("Hasan Çelik"))), std::nullopt);
        QCOMPARE(p.cakismaSorulari, 1);
        QCOMPARE(p.cakismaKayitlari, QStringList{QStringLiteral("Müdür ve müdür yardımcıları")});
        const bool yazildi = secim == Cakisma::ustuneYaz;
        QCOMPARE(p.o.istekler(QStringLiteral("/v1/yonetim/okul/mudur")).size(), yazildi ? 1 : 0);
        const Json &okul = p.o.sunucu.veri()["okul"];
        // The write carries the principal's name from the old profile, so overwriting puts "Ayşe
        // Yılmaz" back; otherwise the colleague's name stands.
        QVERIFY(okul["mudur_adi"] == (yazildi ? "Ayşe Yılmaz" : "Nermin Kara"));
        // Empty as a fallback, in case no assistant is stored for the boarding house yet.
        QCOMPARE(okul["mudur_yardimcilari"].value("pansiyon", std::string()) == "Hasan Çelik", yazildi);
        // "Yeniden yükle" takes the service's copy into the profile.
        QCOMPARE(p.o.oturum->profil()->okul.mudurAdi, secim == Cakisma::yenidenYukle ? QStringLiteral("Nermin Kara")
                                                                                     : QStringLiteral("Ayşe Yılmaz"));
    }

    void imzaKaydi()
    {
        Durum p(true);
        QCOMPARE(QCoro::waitFor(p.d->imzaKaydet(QStringLiteral("Hasan Çelik"))), std::nullopt);
        const auto yazilan = p.o.istekler(QStringLiteral("/v1/yonetim/okul/mudur"));
        QCOMPARE(yazilan.size(), 1);
        // The request holds the full record, the principal and the other assistant unchanged from
        // the profile and only "pansiyon" replaced, since the service stores the record as a
        // whole.
        QVERIFY(Json::parse(yazilan[0].govde.toStdString()) ==
                Json::parse(R"({"mudur_adi": "Ayşe Yılmaz", "mudur_unvani": "Okul Müdürü",
                                "mudur_yardimcilari": {"nobet": "Kemal Aydın", "pansiyon": "Hasan Çelik"}})"));
        // The profile is refreshed with the stored name.
        QCOMPARE(p.o.oturum->profil()->okul.mudurYardimcilari.value(QStringLiteral("pansiyon")),
                 QStringLiteral("Hasan Çelik"));
    }
};

// The test class has Q_OBJECT and is defined in a .cpp, so the moc output has to be included after
// it, below; without it the class would lack its meta-object and would not link.
KAVROLA_TEST(TstNobetCizelgesiDurumu)
#include "tst_nobet_cizelgesi_durumu.moc"
