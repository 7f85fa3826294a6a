/*
 * Runs the transfer of one class-day into the e-MESEM page against a fake page and a fake clock,
 * and checks what was chosen, saved, logged and reported. Duzen holds the page, the log, the stop
 * flag and the clock; the tests set the page's faults, call its aktar() for one whole transfer and
 * then read the same members. SiraliBetikler answers the script-driven page from a queue instead,
 * so that missing and odd answers can be tried without a browser. In both, a wait adds to zaman
 * and returns at once, so minutes of time limits pass in no real time.
 */
#include "cekirdek/mesem/emesem_aktarici.h"
#include "sahte_emesem_sayfasi.h"
#include "test_kaydi.h"
#include "yardimci_gorev.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QTest>

namespace {

// A wait that is over as soon as it is awaited. The clock functions return it after moving zaman
// on, so a loop that waits for the page still reaches its time limit.
QCoro::Task<> hemen()
{
    co_return;
}

// Script runs answered from a queue; an empty entry is a run without an
// answer in time.
class SiraliBetikler : public EmesemBetikSayfasi
{
public:
    // zaman is held by reference and must outlive this object: a wait of 3000 ms makes the next
    // clock reading 3000 higher. The address function captures this and reads adres_ when called;
    // adres_ is initialised after the base class, so the function can be used once construction
    // has finished, not during it.
    explicit SiraliBetikler(qint64 &zaman, QString adres = QStringLiteral("https://e.example.org/Sayfa.aspx"))
        : EmesemBetikSayfasi([this] { return adres_; },
                             EmesemSaati{[&zaman](std::chrono::milliseconds ms) {
                                             zaman += ms.count();
                                             return hemen();
                                         },
                                         [&zaman] { return zaman; }},
                             QStringLiteral("https://e.example.org/")),
          adres_(std::move(adres))
    {
    }

    // Taken from the front, one for each run. Once the list has run out, further runs count as
    // unanswered too.
    QList<std::optional<Json>> cevaplar;
    // The scripts in the order they were run; its size gives the tests the number of runs.
    QStringList betikler;

    QCoro::Task<std::optional<Json>> calistir(QString betik) override
    {
        betikler << betik;
        std::optional<Json> c;
        if (!cevaplar.isEmpty())
            c = cevaplar.takeFirst();
        // Set on each run, in both directions: an answer that follows a missed one clears the mark
        // again, which durum() shows as yanitsiz.
        yanitsizAyarla(!c);
        co_return c;
    }

private:
    QString adres_;
};

// 10-A on 12 March 2025: 007 all day, 8 half a day with a report, 9 absent
// without a decision.
EmesemSinifGunu aktarilanSinifGunu()
{
    // Our 007 stands against a plain 7 on the fake page, so numbers have to be matched by value
    // and not by text. The entry for 9 has yok but no karar, the case in which the page must be
    // left as it is.
    return EmesemGunu::json(Json::parse(R"({"tarih": "2025-03-12", "siniflar": [
        {"birim": "MESEM", "sinif": "10-A", "ders": 4, "alinan": 4, "ogrenciler": [
            {"id": "a", "numara": "007", "karar": "tam", "yok": 4},
            {"id": "b", "numara": "8", "karar": "sabah", "neden": "raporlu", "yok": 2},
            {"id": "c", "numara": "9", "yok": 2}]}]})"))
        .siniflar.first();
}

// Starts the log lines that belong to this class-day; day and month have no leading zeros.
const QString sinifEtiketi = QStringLiteral("10-A 12.3.2025");
const QString menuSatiri = QStringLiteral("e-MESEM menüsünden Sınıf Devamsızlık Girişi açılıyor");
// Logged between two attempts, so its count in the log tells whether a retry took place.
const QString yenidenSatiri = QStringLiteral("10-A: e-MESEM yavaş ya da takıldı, yeniden deneniyor");

// One transfer with all it touches. The functions built in aktar() capture this, so the object
// must stay where it is while the transfer runs.
struct Duzen
{
    SahteSayfa sayfa;
    QStringList gunluk;
    // Read by the transfer through its stop function. It is not reset once set, so a later attempt
    // sees it as well.
    bool durdur = false;
    QString durdurmaSatiri; // the stop is asked when this line is logged
    // Milliseconds on the fake clock, starting from zero; after a transfer it is the total time
    // waited.
    qint64 zaman = 0;

    Duzen()
    {
        // The page calls the class "10 – a" where ours is 10-A: spaces, a longer dash and a small
        // letter. 7 and 8 start without a value, while 9 and 10 already have one that must survive
        // the transfer.
        sayfa.satirlar[QStringLiteral("10 – a")] = {{QStringLiteral("7")}, {QStringLiteral("8")},
                                                    {QStringLiteral("9"), 1}, {QStringLiteral("10"), 2}};
    }

    EmesemSonucu aktar()
    {
        EmesemSaati saat{[this](std::chrono::milliseconds ms) {
                             zaman += ms.count();
                             return hemen();
                         },
                         [this] { return zaman; }};
        EmesemAktarici a(
            sayfa,
            [this](const QString &s) {
                // Stored before it is compared, so the line that asks for the stop is itself in
                // the log and the tests can look at what follows it.
                gunluk << s;
                if (s == durdurmaSatiri)
                    durdur = true;
            },
            [this] { return durdur; }, saat);
        GorevSonucu<EmesemSonucu> r = bitir(a.aktar(aktarilanSinifGunu()));
        // A failed transfer is reported inside the result. An exception is something else: it is
        // passed on to fail the test, and deger is not read without a value.
        if (r.hata)
            std::rethrow_exception(r.hata);
        return *r.deger;
    }
};

} // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// with the same name without that ending.
class TstEmesemAktarici : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The whole path with nothing going wrong: choose term, tab, class and day, set two values,
    // save, then open the class-day again from the menu and read it back.
    void basarili()
    {
        Duzen d;
        const EmesemSonucu r = d.aktar();
        QVERIFY2(!r.hata, qPrintable(r.hata.value_or(QString())));
        // Written students are listed in the page's spelling, so our 007 comes back as 7.
        QCOMPARE(r.yazilanlar, (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
        QVERIFY(r.zatenYazili.isEmpty());
        // 9 has no decision with us and 10 is not in our class-day; each gets a note instead of a
        // write.
        QCOMPARE(r.notlar.size(), 2);
        QCOMPARE(r.notlar[0].second, QStringLiteral("bizde karar yok, e-MESEM'de Tam Gün yazılı; dokunulmadı"));
        QCOMPARE(r.notlar[1].first, QStringLiteral("10"));
        QCOMPARE(r.bildirim, QStringLiteral("Kaydedildi"));
        // The second menu line begins the reading back. No term line follows it, as the choice of
        // the first round is kept.
        QCOMPARE(d.gunluk, (QStringList{menuSatiri, QStringLiteral("Dönem seçiliyor: 2024 - 2025 II. Dönem"),
                                        sinifEtiketi + QStringLiteral(": sınıf seçiliyor"),
                                        sinifEtiketi + QStringLiteral(": gün seçiliyor"),
                                        sinifEtiketi + QStringLiteral(": 2 öğrenci yazılıyor"),
                                        sinifEtiketi + QStringLiteral(": kayıt geri okunuyor"), menuSatiri,
                                        sinifEtiketi + QStringLiteral(": sınıf seçiliyor"),
                                        sinifEtiketi + QStringLiteral(": gün seçiliyor")}));
        // ayaGit brings the calendar to the day's month before gunSec, in both rounds;
        // ikiTarihSecili() shows the step left out when the calendar opens on that month. The list
        // ends with gunSec, so reading back sets no value and does not save again.
        QCOMPARE(d.sayfa.cagrilar,
                 (QStringList{QStringLiteral("menu"), QStringLiteral("donemSec"), QStringLiteral("sekmeSec"),
                              QStringLiteral("sinifSec"), QStringLiteral("ayaGit"), QStringLiteral("gunSec"),
                              QStringLiteral("degerSec 7"), QStringLiteral("degerSec 8"), QStringLiteral("kaydet"),
                              QStringLiteral("menu"), QStringLiteral("sinifSec"), QStringLiteral("ayaGit"),
                              QStringLiteral("gunSec")}));
        const QString s = QStringLiteral("10 – a");
        // The full day is stored as 1 and the half day with a report as 4; 9 and 10 keep the
        // values they started with.
        QCOMPARE(d.sayfa.kayitli(s, QStringLiteral("7")), 1);
        QCOMPARE(d.sayfa.kayitli(s, QStringLiteral("8")), 4);
        QCOMPARE(d.sayfa.kayitli(s, QStringLiteral("9")), 1);
        QCOMPARE(d.sayfa.kayitli(s, QStringLiteral("10")), 2);
        // yazilan counts the two written students, atlanan the two that got a note.
        QCOMPARE(r.kayitGovdesi()["yazilan"].get<int>(), 2);
        QCOMPARE(r.kayitGovdesi()["atlanan"].get<int>(), 2);
    }

    // With nothing left to write the transfer ends before Save, so there is no reading back and no
    // message from the page.
    void hepsiYazili()
    {
        Duzen d;
        // 08 on the page matches our 8, just as 7 matches our 007.
        d.sayfa.satirlar[QStringLiteral("10 – a")] = {{QStringLiteral("7"), 1}, {QStringLiteral("08"), 4}};
        const EmesemSonucu r = d.aktar();
        QVERIFY(!r.hata);
        QVERIFY(r.yazilanlar.isEmpty());
        // Unlike yazilanlar, this list uses our spelling: 007, not the page's 7.
        QCOMPARE(r.zatenYazili, (QStringList{QStringLiteral("007"), QStringLiteral("8")}));
        QCOMPARE(d.sayfa.kaydetme, 0);
        QVERIFY(!d.gunluk.contains(sinifEtiketi + QStringLiteral(": kayıt geri okunuyor")));
        QVERIFY(r.bildirim.isEmpty());
    }

    // The calendar opens on the right month with two days chosen, the wanted one and the day
    // before it. They are let go before gunSec, so that 12 March is the one day chosen when values
    // are set.
    void ikiTarihSecili()
    {
        Duzen d;
        d.sayfa.acilisAyi = QDate(2025, 3, 1);
        d.sayfa.acilisTakvimi = {QDate(2025, 3, 11), QDate(2025, 3, 12)};
        const EmesemSonucu r = d.aktar();
        QVERIFY(!r.hata);
        // The calls made before the first value is set, which is where the choice of the day has
        // to be complete.
        const QStringList ilk = d.sayfa.cagrilar.mid(0, d.sayfa.cagrilar.indexOf(QStringLiteral("degerSec 7")));
        QCOMPARE(ilk, (QStringList{QStringLiteral("menu"), QStringLiteral("donemSec"), QStringLiteral("sekmeSec"),
                                   QStringLiteral("sinifSec"), QStringLiteral("gunleriBirak"), QStringLiteral("gunSec")}));
    }

    // Each row gives a fault of the page, the message it must lead to, the students confirmed as
    // written and the number of saves over both attempts. A fault met before Save gives 0 saves;
    // one met at or after Save gives 2, because the retry saves again.
    void hatalar_data()
    {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<QString>("hata"); // empty: the attempt ends without one
        QTest::addColumn<QStringList>("yazilanlar");
        QTest::addColumn<int>("kaydetme");
        const QStringList yok;
        QTest::newRow("menü") << QStringLiteral("menü") << EmesemAktarici::menuMesaji(QStringLiteral("sol menü yok")) << yok << 0;
        QTest::newRow("sınıf yok") << QStringLiteral("sınıf yok")
                                   << QStringLiteral("10-A e-MESEM'in sınıf listesinde bulunamadı.") << yok << 0;
        QTest::newRow("Kaydet yok") << QStringLiteral("Kaydet yok")
                                    << QStringLiteral("e-MESEM'de Kaydet düğmesi görünmüyor (bu güne giriş kapalı olabilir).")
                                    << yok << 0;
        QTest::newRow("Kaydet kapalı")
            << QStringLiteral("Kaydet kapalı")
            << QStringLiteral("e-MESEM'de Kaydet düğmesi kapalı; e-MESEM ekranını yenileyip yeniden deneyin.") << yok << 0;
        QTest::newRow("seçilemedi") << QStringLiteral("seçilemedi")
                                    << QStringLiteral("8 numaralı öğrencinin değeri seçilemedi (seçilemedi).") << yok << 0;
        QTest::newRow("değer tutmadı") << QStringLiteral("görünmüyor")
                                       << QStringLiteral("Seçilen değerler ekranda görünmüyor; hiçbir şey kaydedilmedi.")
                                       << yok << 0;
        QTest::newRow("sınıf seçimi hatası") << QStringLiteral("postback")
                                             << QStringLiteral("e-MESEM hata verdi (sınıf seçimi): Sunucu hatası") << yok
                                             << 0;
        QTest::newRow("kayıt hatası") << QStringLiteral("kayıt hatası")
                                      << QStringLiteral("e-MESEM kaydetmedi: Kayıt yapılamadı") << yok << 2;
        // An error that was on the page before Save and stays there must not be taken for the
        // answer to this save: one save, no retry.
        QTest::newRow("eski hata") << QStringLiteral("eski hata") << QString()
                                   << QStringList{QStringLiteral("7"), QStringLiteral("8")} << 1;
        // The page loses the value of 8 without showing an error. Reading back finds 7 stored and
        // 8 empty, so 7 stays listed as written although the transfer fails.
        QTest::newRow("geri okuma boş")
            << QStringLiteral("kaydetmeyen")
            << QStringLiteral("8 numaralı öğrenci kaydedildikten sonra okununca boş görünüyor.")
            << QStringList{QStringLiteral("7")} << 2;
        QTest::newRow("cevapsız")
            << QStringLiteral("cevapsız")
            << QStringLiteral("e-MESEM sayfası cevap vermiyor (sayfayı bekleten görünmez bir pencere kalmış olabilir). "
                              "Bu ekrandan çıkıp yeniden girin ve e-MESEM'e yeniden giriş yapın.")
            << yok << 0;
        QTest::newRow("açılmadı") << QStringLiteral("açılmaz")
                                  << QStringLiteral("e-MESEM devamsızlık ekranı açık değil (oturum düşmüş olabilir). "
                                                    "Giriş yapıp yeniden deneyin.")
                                  << yok << 0;
        // The message ends with the last state seen: the class is open with its four students, but
        // the calendar has no day.
        QTest::newRow("gün seçilmedi")
            << QStringLiteral("gün sessiz")
            << QStringLiteral("e-MESEM cevap vermedi (gün seçimi). Son görülen: başlık \"10 – a\" · takvim boş · "
                              "4 öğrenci · Kaydet açık · istek sayısı 6")
            << yok << 0;
    }
    // Turns ayar into a setting of the fake page, runs one transfer and compares. ayar can differ
    // from the row's name: the row "değer tutmadı" uses "görünmüyor".
    void hatalar()
    {
        QFETCH(QString, ayar);
        QFETCH(QString, hata);
        QFETCH(QStringList, yazilanlar);
        QFETCH(int, kaydetme);
        Duzen d;
        SahteSayfa &s = d.sayfa;
        if (ayar == QStringLiteral("menü"))
            s.menuCevabi = QStringLiteral("sol menü yok");
        else if (ayar == QStringLiteral("sınıf yok"))
            s.sinifAdlari.removeLast();
        else if (ayar == QStringLiteral("Kaydet yok"))
            s.kaydetVar = false;
        else if (ayar == QStringLiteral("Kaydet kapalı"))
            s.kaydetEtkin = false;
        else if (ayar == QStringLiteral("seçilemedi"))
            s.secilemeyen << QStringLiteral("8");
        else if (ayar == QStringLiteral("görünmüyor"))
            s.gorunmeyen << QStringLiteral("8");
        else if (ayar == QStringLiteral("postback"))
            s.hataliEylem = QStringLiteral("sinifSec");
        else if (ayar == QStringLiteral("kayıt hatası"))
            s.kayitHatasi = QStringLiteral("Kayıt yapılamadı");
        else if (ayar == QStringLiteral("eski hata")) {
            s.hata = QStringLiteral("Eski hata");
            s.kaliciHata = true;
        }
        else if (ayar == QStringLiteral("kaydetmeyen"))
            s.kaydetmeyen << QStringLiteral("8");
        else if (ayar == QStringLiteral("cevapsız"))
            s.cevapsiz = true;
        else if (ayar == QStringLiteral("açılmaz"))
            s.acilmaz = true;
        else if (ayar == QStringLiteral("gün sessiz"))
            s.sessizEylemler << QStringLiteral("gunSec");

        const EmesemSonucu r = d.aktar();
        QCOMPARE(r.hata.value_or(QString()), hata);
        QCOMPARE(r.yazilanlar, yazilanlar);
        QCOMPARE(s.kaydetme, kaydetme);
        // Each row with an error was tried a second time, and the row without one was done in a
        // single attempt.
        QCOMPARE(d.gunluk.contains(yenidenSatiri), !hata.isEmpty());
        // A failed result carries yazilanlar and nothing else about the students. In the row "geri
        // okuma boş" the second attempt meets 7 already stored, yet zatenYazili stays empty.
        // Below, -1 stands for no stored value.
        if (r.hata) {
            QVERIFY(r.zatenYazili.isEmpty() && r.notlar.isEmpty() && r.bildirim.isEmpty());
            // Nothing before Save is ever kept by the page.
            if (kaydetme == 0)
                QCOMPARE(s.kayitli(QStringLiteral("10 – a"), QStringLiteral("7")), -1);
        }
    }

    // The stop is asked at three points: while the class is being chosen, between two attempts,
    // and right after Save.
    void durdurma_data()
    {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<bool>("kaydetKapali");
        QTest::addColumn<int>("kaydetme");
        QTest::addColumn<QStringList>("sonra"); // the lines logged after the stop
        QTest::newRow("ilk deneme") << sinifEtiketi + QStringLiteral(": sınıf seçiliyor") << false << 0 << QStringList();
        // Save is disabled in this row, so the first attempt fails and the retry line gets logged
        // at all.
        QTest::newRow("yeniden deneme") << yenidenSatiri << true << 0 << QStringList{menuSatiri};
        // The save has already happened, hence 1, but the reading back is cut off.
        QTest::newRow("kayıttan sonra") << sinifEtiketi + QStringLiteral(": kayıt geri okunuyor") << false << 1
                                        << QStringList{menuSatiri};
    }
    void durdurma()
    {
        QFETCH(QString, satir);
        QFETCH(bool, kaydetKapali);
        QFETCH(int, kaydetme);
        QFETCH(QStringList, sonra);
        Duzen d;
        d.durdurmaSatiri = satir;
        d.sayfa.kaydetEtkin = !kaydetKapali;
        const EmesemSonucu r = d.aktar();
        QCOMPARE(r.hata, std::optional<QString>(QStringLiteral("Durduruldu.")));
        // True for the third row as well: values that were saved but not read back are not
        // reported as written.
        QVERIFY(r.yazilanlar.isEmpty());
        QCOMPARE(d.sayfa.kaydetme, kaydetme);
        // A stop is not a failure to be tried again: the one retry line in the second row comes
        // from the disabled Save button.
        QCOMPARE(d.gunluk.count(yenidenSatiri), kaydetKapali ? 1 : 0);
        // The stop is seen at the next wait, after the menu step.
        QCOMPARE(d.gunluk.mid(d.gunluk.indexOf(satir) + 1), sonra);
    }

    // The first attempt confirms "7" and fails on "8"; the second finds
    // "007" already written: it is not counted twice.
    void yenidenDenemeBirlesimi()
    {
        Duzen d;
        // 8 is lost on the first save and kept on the second, so the second attempt has 8 alone to
        // write. The result joins both attempts: 7 from the first, 8 from the second, two in
        // yazilan.
        d.sayfa.birKezKaydetmeyen << QStringLiteral("8");
        const EmesemSonucu r = d.aktar();
        QVERIFY(!r.hata);
        QCOMPARE(d.gunluk.count(yenidenSatiri), 1);
        QCOMPARE(r.yazilanlar, (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
        QVERIFY(r.zatenYazili.isEmpty());
        QCOMPARE(r.kayitGovdesi()["yazilan"].get<int>(), 2);
        QCOMPARE(r.bildirim, QStringLiteral("Kaydedildi"));
        QCOMPARE(d.sayfa.kaydetme, 2);
    }

    void betikDurumu()
    {
        qint64 zaman = 0;
        // The site's address is inside this one, in the query, but not at its start. A search
        // anywhere in the text would take this login page for the right one; durum() has to refuse
        // it without running a script there.
        SiraliBetikler baska(zaman, QStringLiteral("https://giris.example.org/?r=https://e.example.org/"));
        EmesemDurum d = *bitir(baska.durum()).deger;
        QVERIFY(!d.sayfa && !d.yanitsiz);
        QVERIFY(baska.betikler.isEmpty());

        SiraliBetikler sayfa(zaman);
        // Three runs in turn: no answer, a proper state, and an answer that is not an object. The
        // last is still an answer, so yanitsiz is false, but it is no state, so sayfa is false
        // too.
        sayfa.cevaplar = {std::nullopt, Json::parse(R"({"sayfa": true, "baslik": "10-A"})"), Json::array()};
        d = *bitir(sayfa.durum()).deger;
        QVERIFY(d.yanitsiz && !d.sayfa);
        QCOMPARE(d.adres, QStringLiteral("https://e.example.org/Sayfa.aspx"));
        d = *bitir(sayfa.durum()).deger;
        QVERIFY(d.sayfa && !d.yanitsiz);
        QCOMPARE(d.secim()->sinif, QStringLiteral("10-A"));
        d = *bitir(sayfa.durum()).deger;
        QVERIFY(!d.sayfa && !d.yanitsiz);
    }

    // The script answers with a JSON string, so the inner quotes belong to cevap. "tamam" is
    // success and another string is the reason itself. A JSON null and no answer share one reason,
    // and a value of another type is shown as its JSON text.
    void degerSecimi_data()
    {
        QTest::addColumn<QString>("cevap"); // JSON, or empty: no answer
        QTest::addColumn<QString>("neden"); // null: chosen
        QTest::newRow("tamam") << QStringLiteral(R"("tamam")") << QString();
        QTest::newRow("satır yok") << QStringLiteral(R"("satır yok")") << QStringLiteral("satır yok");
        QTest::newRow("null") << QStringLiteral("null") << QStringLiteral("betik çalışmadı");
        QTest::newRow("cevapsız") << QString() << QStringLiteral("betik çalışmadı");
        QTest::newRow("başka tür") << QStringLiteral("true") << QStringLiteral("true");
    }
    void degerSecimi()
    {
        QFETCH(QString, cevap);
        QFETCH(QString, neden);
        qint64 zaman = 0;
        SiraliBetikler sayfa(zaman);
        sayfa.cevaplar = {cevap.isEmpty() ? std::optional<Json>() : std::optional<Json>(Json::parse(cevap.toStdString()))};
        const std::optional<QString> r = *bitir(sayfa.degerSec(QStringLiteral("7"), 1)).deger;
        QCOMPARE(r.value_or(QString()), neden);
        // A null QString equals an empty one, so the comparison above would let an empty reason
        // pass as success; this one does not.
        QCOMPARE(r.has_value(), !neden.isNull());
    }

    void menu_data()
    {
        QTest::addColumn<QStringList>("cevaplar"); // JSON each; empty: no answer
        QTest::addColumn<QString>("sonuc");         // null: the entry was clicked
        QTest::addColumn<int>("calisma");
        QTest::addColumn<qint64>("sure");
        // Two steps come before the entry is found, with a 3 s wait after each: 2 × 3000 = 6000
        // ms.
        QTest::newRow("bulundu") << QStringList{QStringLiteral(R"({"durum": "kurum"})"),
                                                QStringLiteral(R"({"durum": "acildi"})"),
                                                QStringLiteral(R"({"durum": "menu"})")}
                                 << QString() << 3 << qint64(6000);
        // Given up at the fifth "acildi": the four waits between five runs make 4 × 3000 = 12000
        // ms. gorulen is a number here and not text, so the general reason is used.
        QTest::newRow("beş açma") << QStringList(6, QStringLiteral(R"({"durum": "acildi", "gorulen": 5})"))
                                  << QStringLiteral("menü okunamadı") << 5 << qint64(12000);
        // Asked again every second, 45 times, before the reason seen on the page is returned.
        QTest::newRow("sol menü yok") << QStringList{QStringLiteral(R"({"durum": "yok", "gorulen": "sol menü yok"})")}
                                      << QStringLiteral("sol menü yok") << 45 << qint64(45000);
        // The reason from the first run does not outlast the unanswered runs after it; the latest
        // outcome decides.
        QTest::newRow("cevapsız") << QStringList{QStringLiteral(R"({"durum": "yok", "gorulen": "menü boş"})"), QString()}
                                  << QStringLiteral("e-MESEM sayfası cevap vermiyor") << 45 << qint64(45000);
    }
    void menu()
    {
        QFETCH(QStringList, cevaplar);
        QFETCH(QString, sonuc);
        QFETCH(int, calisma);
        QFETCH(qint64, sure);
        qint64 zaman = 0;
        SiraliBetikler sayfa(zaman);
        // The row's last answer is repeated up to 100 entries, more than the 45 runs expected at
        // most, so an emptied queue cannot pass for a page that does not answer.
        for (int i = 0; i < 100; ++i) {
            const QString c = cevaplar.value(std::min<int>(i, cevaplar.size() - 1));
            sayfa.cevaplar << (c.isEmpty() ? std::optional<Json>() : std::optional<Json>(Json::parse(c.toStdString())));
        }
        const std::optional<QString> r = *bitir(sayfa.devamsizlikEkraninaGit()).deger;
        QCOMPARE(r.value_or(QString()), sonuc);
        QCOMPARE(sayfa.betikler.size(), calisma);
        QCOMPARE(zaman, sure);
    }

    // Every wait ends after its limit on the injected clock.
    void beklemeSiniri()
    {
        Duzen d;
        // The page stays silent after the class is chosen, so this wait runs to its limit in both
        // attempts.
        d.sayfa.sessizEylemler << QStringLiteral("sinifSec");
        const EmesemSonucu r = d.aktar();
        // The start alone is compared, because the message goes on with the last state seen.
        QVERIFY(r.hata && r.hata->startsWith(QStringLiteral("e-MESEM cevap vermedi (sınıf seçimi)")));
        // Two attempts, each one 60 s wait plus the openings' 3 s pauses and
        // the term and tab changes' 700 ms.
        QVERIFY(d.zaman >= 2 * 60000 && d.zaman < 2 * 70000);
    }
};

// Q_OBJECT is used in a .cpp file, so moc's output is included below, after the class it needs;
// without it the class would lack its meta-object code.
KAVROLA_TEST_GUISIZ(TstEmesemAktarici)
#include "tst_emesem_aktarici.moc"
