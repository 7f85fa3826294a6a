/*
 * Checks the functions that turn a profile and an optional day summary into the texts and cards of
 * the home page. The helper profil() builds JSON for an administrator, lets a test override keys,
 * and passes it through Profil::fromJson; kartlar() hands the result to modulKartlari with a set
 * clock, and bul() picks a card by its section. The remaining tests call the greeting, date, duty,
 * warning and deletion-request functions directly. No test shares changing state with another, so
 * their order does not matter.
 */
#include "cekirdek/kabuk/ana_sayfa.h"
#include "test_kaydi.h"

#include <QTest>

using namespace ana_menu;

namespace {

// Module keys as the school's profile carries them. They are not the cards' section names:
// kilik_kiyafet gives the card kiyafet, and mesem_yoklama gives mesem.
const QStringList tumModuller = {"kilik_kiyafet", "tasimali", "yemekhane", "pansiyon",
                                 "tahta",         "kelebek",  "mesem_yoklama", "ders_programi"};

// A profile of an administrator; `kullanici` and `okul` keys override.
Profil profil(const Json &kullanici = Json::object(), const Json &okul = Json::object())
{
    Json k = {{"id", "u1"}, {"ad_soyad", "Ayşe Nur Demir"}, {"rol", "yonetici"}};
    Json o = {{"id", "o1"}, {"ad", "Deneme Anadolu Lisesi"}, {"moduller", Json::array()}};
    for (const QString &m : tumModuller)
        o["moduller"].push_back(m.toStdString());
    // update() replaces whole top-level values and does not merge inside them, so an overriding
    // "moduller" list takes the place of the full list filled in above.
    k.update(kullanici);
    o.update(okul);
    return Profil::fromJson(Json{{"kullanici", k}, {"okul", o}, {"sunucu", {{"bugun", "2025-03-05"}}}});
}

// The pointer leads into the caller's list, so that list must be kept in a variable while the
// pointer is used. Null means that the section has no card.
const ModulKartiBilgisi *bul(const QList<ModulKartiBilgisi> &kartlar, const QString &bolum)
{
    for (const auto &k : kartlar) {
        if (k.bolum == bolum)
            return &k;
    }
    return nullptr;
}

// The clock stands at noon on 5 March 2025, the same day as the profile's "bugun", and the third
// argument stays empty, so the cards do not depend on when the tests run.
QList<ModulKartiBilgisi> kartlar(const Profil &p, const std::optional<Json> &ozet = std::nullopt)
{
    return modulKartlari(p, ozet, {}, QDateTime(QDate(2025, 3, 5), QTime(12, 0)));
}

} // namespace

class TstAnaSayfa : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The greeting changes at 05:00, 11:00 and 17:00. The rows take the last minute before and the
    // first minute of each change, plus both ends of the day: 23:59 is still evening, 00:00
    // already night.
    void selam_data()
    {
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("00:00") << QTime(0, 0) << "İyi geceler";
        QTest::newRow("04:59") << QTime(4, 59) << "İyi geceler";
        QTest::newRow("05:00") << QTime(5, 0) << "Günaydın";
        QTest::newRow("10:59") << QTime(10, 59) << "Günaydın";
        QTest::newRow("11:00") << QTime(11, 0) << "İyi günler";
        QTest::newRow("16:59") << QTime(16, 59) << "İyi günler";
        QTest::newRow("17:00") << QTime(17, 0) << "İyi akşamlar";
        QTest::newRow("23:59") << QTime(23, 59) << "İyi akşamlar";
    }
    void selam()
    {
        QFETCH(QTime, saat);
        QFETCH(QString, beklenen);
        // The qualifier is needed: inside the class the plain name finds this test slot, not the
        // function under test. The same holds for the other slots named after their function.
        QCOMPARE(ana_menu::selam(saat), beklenen);
    }

    void ilkAdVeTarih()
    {
        QCOMPARE(ilkAd("Ayşe Nur Demir"), QStringLiteral("Ayşe"));
        QCOMPARE(ilkAd("Mehmet"), QStringLiteral("Mehmet"));
        QCOMPARE(tarihYazisi("2025-03-05"), QStringLiteral("5 Mart 2025, Çarşamba"));
        QCOMPARE(tarihYazisi("2024-08-31"), QStringLiteral("31 Ağustos 2024, Cumartesi"));
        QCOMPARE(tarihYazisi("2026-12-14"), QStringLiteral("14 Aralık 2026, Pazartesi"));
        // A text that is not a date comes back unchanged, and so does an impossible day such as 30
        // February.
        QCOMPARE(tarihYazisi("bugün"), QStringLiteral("bugün"));
        QCOMPARE(tarihYazisi("2025-02-30"), QStringLiteral("2025-02-30"));
    }

    void bugunkuGorevler()
    {
        const auto hepsi = ana_menu::bugunkuGorevler(profil({{"nobetler_bugun", {"pansiyon", "tasimali"}}}).kullanici);
        QCOMPARE(hepsi.size(), 2);
        // The tiles follow an order of their own: the profile lists pansiyon first, yet tasimali
        // leads.
        QCOMPARE(hepsi[0], (GorevKarosu{"Taşımalı servis nöbetçisisiniz", "tasimali"}));
        QCOMPARE(hepsi[1], (GorevKarosu{"Pansiyon nöbetçisisiniz", "pansiyon"}));
        // kelebek has no duty tile, so the list would be empty and the administrator's tile fills
        // it. With real duties, as above, that tile is left out.
        const auto yok = ana_menu::bugunkuGorevler(profil({{"nobetler_bugun", {"kelebek"}}}).kullanici);
        QCOMPARE(yok, (QList<GorevKarosu>{{"Yönetici olarak bütün modüllere erişiminiz var", "yonetim"}}));
    }

    void kartlarModullereGore()
    {
        QStringList bolumler;
        for (const auto &k : kartlar(profil()))
            bolumler << k.bolum;
        // Eight modules give ten cards: pansiyon_nobet and nobet appear although the module list
        // has no such keys.
        QCOMPARE(bolumler, (QStringList{"kiyafet", "tasimali", "yemekhane", "pansiyon", "pansiyon_nobet", "nobet",
                                        "tahta", "kelebek", "mesem", "ders_programi"}));
        // The list is used again, this time for titles. With the dress-code module alone, the duty
        // roster card still appears, so it does not hang on a module.
        bolumler.clear();
        for (const auto &k : kartlar(profil(Json::object(), Json::parse(R"({"moduller": ["kilik_kiyafet"]})"))))
            bolumler << k.baslik;
        QCOMPARE(bolumler, (QStringList{"Kıyafet Kontrol", "Nöbet Çizelgesi"}));
    }

    // Before any summary: the admin-access cards show the open lock and no
    // status, the dress-code card no pill.
    void ozetGelmedenOnce()
    {
        const auto liste = kartlar(profil());
        for (const char *bolum : {"tasimali", "yemekhane", "pansiyon"}) {
            const auto *k = bul(liste, bolum);
            // On failure QVERIFY leaves the test function, so the lines below do not dereference a
            // null pointer.
            QVERIFY(k);
            QCOMPARE(k->erisim, std::optional<QString>(QStringLiteral("YETKİLİ")));
            QVERIFY(k->erisimAcik);
            QVERIFY(!k->durum);
        }
        QVERIFY(!bul(liste, "kiyafet")->durum);
        QVERIFY(!bul(liste, "kiyafet")->erisim);
    }

    // An empty durum stands for a card without a status line. The colour is the card's accent,
    // which is expected even when there is no status.
    void ozetDurumlari_data()
    {
        QTest::addColumn<QString>("ozet");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<uint>("renk");
        QTest::newRow("ihlal yok") << R"({"kiyafet": {"ihlal": 0}})" << "kiyafet" << "Bugün ihlal yok" << uint(yesil);
        QTest::newRow("üç ihlal") << R"({"kiyafet": {"ihlal": 3}})" << "kiyafet" << "Bugün 3 ihlal" << uint(kirmizi);
        // A null count is not read as zero: zero says "Bugün ihlal yok", null says nothing, and
        // the accent stays green.
        QTest::newRow("ihlal null") << R"({"kiyafet": {"ihlal": null}})" << "kiyafet" << "" << uint(yesil);
        QTest::newRow("servis") << R"({"servis": {"sabah": 31, "aksam": 29, "liste": 34}})" << "tasimali"
                                << "Sabah 31/34\nAkşam 29/34" << uint(kehribar);
        // Counts that arrive as text are shown like numbers.
        QTest::newRow("servis metin") << R"({"servis": {"sabah": "12", "aksam": 0, "liste": "40"}})" << "tasimali"
                                      << "Sabah 12/40\nAkşam 0/40" << uint(kehribar);
        QTest::newRow("yemek") << R"({"yemek": {"yiyen": 120, "liste": 150}})" << "yemekhane" << "Bugün 120/150 yedi"
                               << uint(yesil);
        // A missing type list and an empty one give the same line.
        QTest::newRow("pansiyon türsüz") << R"({"pansiyon": {}})" << "pansiyon" << "Bugün yoklama yok"
                                         << uint(camgobegi);
        QTest::newRow("pansiyon boş") << R"({"pansiyon": {"turler": []}})" << "pansiyon" << "Bugün yoklama yok"
                                      << uint(camgobegi);
        // A type without counts has not been taken yet. With no hours given, the line tells of the
        // first type, Giriş, here and in the next row.
        QTest::newRow("pansiyon alınmadı") << R"({"pansiyon": {"turler": [{"ad": "Giriş"}, {"ad": "Etüt"}]}})"
                                           << "pansiyon" << "Giriş: henüz alınmadı" << uint(camgobegi);
        QTest::newRow("pansiyon işaretli")
            << R"({"pansiyon": {"turler": [{"ad": "Giriş", "var": 40, "yok": 2, "izinli": 3}, {"ad": "Etüt"}]}})"
            << "pansiyon" << "Giriş: 40 var, 2 yok, 3 izinli" << uint(camgobegi);
    }
    void ozetDurumlari()
    {
        QFETCH(QString, ozet);
        QFETCH(QString, bolum);
        QFETCH(QString, durum);
        QFETCH(uint, renk);
        const auto liste = kartlar(profil(), Json::parse(ozet.toStdString()));
        const auto *k = bul(liste, bolum);
        QVERIFY(k);
        QCOMPARE(k->durum.value_or(QString()), durum);
        QCOMPARE(k->vurgu, std::optional<QRgb>(renk));
    }

    void pansiyonZamanaGore()
    {
        const Json ozet = Json::parse(R"({"pansiyon": {"turler": [
            {"ad": "Giriş", "var": 40, "yok": 2, "izinli": 0}, {"ad": "Yatış"}]}})");
        // Start of each roll call in minutes since midnight: 1020 for 17:00 and 1320 for 22:00.
        const QMap<QString, int> saatler = {{"Giriş", 17 * 60}, {"Yatış", 22 * 60}};
        const QDate gun(2025, 3, 5);
        // At 21:59, minute 1319, Yatış has not begun and Giriş is still shown. The start minute
        // itself already belongs to the later type, hence the change at 22:00.
        QCOMPARE(pansiyonDurumu(ozet, saatler, QDateTime(gun, QTime(21, 59))).value_or(""),
                 QStringLiteral("Giriş: 40 var, 2 yok, 0 izinli"));
        QCOMPARE(pansiyonDurumu(ozet, saatler, QDateTime(gun, QTime(22, 0))).value_or(""),
                 QStringLiteral("Yatış: henüz alınmadı"));
        // Without a "pansiyon" part in the summary there is no status at all, not the "yoklama
        // yok" line.
        QVERIFY(!pansiyonDurumu(Json::object(), saatler, QDateTime(gun, QTime(22, 0))));
    }

    void nobetKartlari_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QString>("erisim");
        QTest::addColumn<bool>("acik");
        QTest::addColumn<QString>("durum");
        QTest::newRow("nöbet yok") << R"({})" << "nobet" << "" << true << "";
        QTest::newRow("bugün nöbetçi") << R"({"nobet_yerleri_bugun": ["Bahçe", "Kantin"]})" << "nobet"
                                       << "BUGÜN NÖBETÇİSİNİZ" << true << "Bahçe\nKantin";
        // A notice waiting to be acknowledged outranks today's duty: the label changes and the
        // lock closes, while the place of duty stays visible.
        QTest::newRow("tebliğ bekliyor")
            << R"({"nobet_yerleri_bugun": ["Bahçe"], "teblig_bekleyen": ["2025-03-03"]})" << "nobet"
            << "TEBLİĞ BEKLİYOR" << false << "Bahçe";
        QTest::newRow("pansiyon nöbetçi") << R"({"pansiyon_nobeti": ["5 Mart gece"]})" << "pansiyon_nobet"
                                          << "NÖBETÇİSİNİZ" << true << "5 Mart gece";
        QTest::newRow("pansiyon tebliğ") << R"({"pansiyon_teblig_bekleyen": ["2025-03"]})" << "pansiyon_nobet"
                                         << "TEBLİĞ BEKLİYOR" << false << "";
    }
    void nobetKartlari()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, bolum);
        QFETCH(QString, erisim);
        QFETCH(bool, acik);
        QFETCH(QString, durum);
        const auto liste = kartlar(profil(Json::parse(kullanici.toStdString())));
        const auto *k = bul(liste, bolum);
        QVERIFY(k);
        QCOMPARE(k->erisim.value_or(QString()), erisim);
        // The lock says nothing without an access label, so the data's "acik" is compared only
        // when there is one.
        if (k->erisim)
            QCOMPARE(k->erisimAcik, acik);
        QCOMPARE(k->durum.value_or(QString()), durum);
    }

    void mesemKarti_data()
    {
        QTest::addColumn<QString>("mesem");
        QTest::addColumn<QString>("erisim");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<uint>("renk");
        // The text "null" is parsed to a JSON null, which leaves the card without label or status.
        QTest::newRow("yok") << "null" << "" << "" << uint(yesil);
        QTest::newRow("hepsi alındı") << R"({"ders": 4, "bekleyen": 0})" << "" << "Bugün 4 ders, hepsi alındı"
                                      << uint(yesil);
        QTest::newRow("bekleyen") << R"({"ders": 4, "bekleyen": 2})" << "YOKLAMA BEKLİYOR"
                                  << "Bugün 4 ders, bekleyen 2" << uint(kehribar);
    }
    void mesemKarti()
    {
        QFETCH(QString, mesem);
        QFETCH(QString, erisim);
        QFETCH(QString, durum);
        QFETCH(uint, renk);
        const auto liste = kartlar(profil({{"mesem_bugun", Json::parse(mesem.toStdString())}}));
        const auto *k = bul(liste, "mesem");
        QVERIFY(k);
        QCOMPARE(k->erisim.value_or(QString()), erisim);
        // The lock stays open in each row, even under "YOKLAMA BEKLİYOR"; a waiting duty notice,
        // by contrast, closes it.
        QVERIFY(k->erisimAcik);
        QCOMPARE(k->durum.value_or(QString()), durum);
        QCOMPARE(k->vurgu, std::optional<QRgb>(renk));
    }

    void yonetimKartlari()
    {
        const auto liste = ana_menu::yonetimKartlari();
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste[0].bolum, QStringLiteral("yonetim"));
        QCOMPARE(liste[1].baslik, QStringLiteral("Raporlar & PDF"));
        // These two cards are built without a profile or summary, so they have nothing to show
        // beyond their title and section.
        QVERIFY(!liste[0].erisim && !liste[0].durum && !liste[0].vurgu);
    }

    void uyarilar_data()
    {
        QTest::addColumn<bool>("cevrimdisi");
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("okul");
        QTest::addColumn<QStringList>("isteyenler");
        // The beginnings of the expected warnings, in the order in which they must appear.
        QTest::addColumn<QStringList>("basliklar");
        const QString tek = "Okulunuzda tek yönetici var.";
        const QString baglanti = "Sunucuya ulaşılamadı.";
        const QString kendi = "Hesabınızın silinmesi";
        // A profile that does not tell the number of administrators counts as having two, so an
        // absent value raises no warning.
        QTest::newRow("hiçbiri: sayı yoksa 2") << false << "{}" << "{}" << QStringList() << QStringList();
        QTest::newRow("tek yönetici") << false << "{}" << R"({"yonetici_sayisi": 1})" << QStringList()
                                      << QStringList{tek};
        QTest::newRow("iki yönetici") << false << "{}" << R"({"yonetici_sayisi": 2})" << QStringList()
                                      << QStringList();
        QTest::newRow("kendi talebi") << false << R"({"silme_talebi": true})" << "{}" << QStringList()
                                      << QStringList{kendi};
        // The column's order: connection, single administrator, own deletion request, then the
        // requests of others.
        QTest::newRow("bağlantı ve talep sırası")
            << true << R"({"silme_talebi": true})" << R"({"yonetici_sayisi": 1})" << QStringList{"Ali Kaya"}
            << QStringList{baglanti, tek, kendi, "Ali Kaya hesabının"};
    }
    void uyarilar()
    {
        QFETCH(bool, cevrimdisi);
        QFETCH(QString, kullanici);
        QFETCH(QString, okul);
        QFETCH(QStringList, isteyenler);
        QFETCH(QStringList, basliklar);
        const auto sutun = uyariSutunu(cevrimdisi, profil(Json::parse(kullanici.toStdString()),
                                                          Json::parse(okul.toStdString())),
                                       isteyenler);
        // Comparing the sizes first keeps the index below within both lists.
        QCOMPARE(sutun.size(), basliklar.size());
        for (qsizetype i = 0; i < sutun.size(); ++i)
            QVERIFY2(sutun[i].metin.startsWith(basliklar[i]), qPrintable(sutun[i].metin));
        // The one data row with requesters also has a connection warning, so the first entry must
        // be amber. The requests come last, in red, and lead to the administration section.
        if (!isteyenler.isEmpty()) {
            QCOMPARE(sutun.last().renk, kirmizi);
            QCOMPARE(sutun.last().bolum, std::optional<QString>(QStringLiteral("yonetim")));
            QCOMPARE(sutun.first().renk, kehribar);
        }
    }

    void silmeTalebiMetni()
    {
        QCOMPARE(ana_menu::silmeTalebiMetni({"Ali Kaya"}),
                 QStringLiteral("Ali Kaya hesabının silinmesini istedi. Görmek için dokunun "
                                "(Yönetim & Ayarlar > Öğretmenler)."));
        // From two names on the sentence opens with the count and then lists the names; a single
        // name is the subject itself.
        QCOMPARE(ana_menu::silmeTalebiMetni({"Ali Kaya", "Veli Şahin", "Can Öz"}),
                 QStringLiteral("3 kişi hesabının silinmesini istedi: Ali Kaya, Veli Şahin, Can Öz. Görmek için "
                                "dokunun (Yönetim & Ayarlar > Öğretmenler)."));
    }

    void silmeIsteyenler()
    {
        const Json cevap = Json::parse(R"({"kullanicilar": [
            {"ad_soyad": "Ali Kaya", "silme_talebi": "2025-03-01"},
            {"ad_soyad": "Veli Şahin"},
            {"ad_soyad": "Can Öz", "silme_talebi": null},
            {"ad_soyad": "Ece Ak", "silme_talebi": false},
            {"ad_soyad": "Oya Er", "silme_talebi": true}]})");
        // Whatever stands under "silme_talebi" counts as a request, even false; a missing key or
        // null does not.
        QCOMPARE(ana_menu::silmeIsteyenler(cevap), (QStringList{"Ali Kaya", "Ece Ak", "Oya Er"}));
        QVERIFY(ana_menu::silmeIsteyenler(Json::object()).isEmpty());
    }
};

KAVROLA_TEST_GUISIZ(TstAnaSayfa)
#include "tst_ana_sayfa.moc"
