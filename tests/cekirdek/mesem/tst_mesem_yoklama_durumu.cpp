/*
 * Checks the state behind an attendance sheet and the helper functions for a day of lessons, from
 * request paths to the Turkish texts on screen. Sheets, days and lessons are built from inline
 * JSON through the json() readers, and the tests compare what comes out: button text, save and
 * removal bodies, warnings, record lines and group titles. The order of calls matters in the sheet
 * tests, because a state starts without a sheet and marks are judged against the one it was last
 * given. The dates under test are fixed in the data, so weekday names and past-day texts can be
 * compared literally.
 */
#include "cekirdek/mesem/mesem_yoklama_durumu.h"
#include "test_kaydi.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Builds the two-class sheet most sheet tests start from, with the top-level keys of ek laid over
// it. A key is replaced whole, not merged: an ek with only "siniflar" drops both default classes
// and their record but keeps the two students and the absent list ["a"].
MesemYoklama cizelge(const char *ek = "")
{
    // Only 10-A has a record and only 10-B has a "dal". This asymmetry is what makes the sheet
    // partly recorded and lets the body tests show that "dal" is written for one class and left
    // out for the other.
    Json j = Json::parse(R"({"tarih": "2024-03-04", "bugun": "2024-03-04", "saat": 3, "duzenlenebilir": true,
        "siniflar": [{"birim": "U", "sinif": "10-A", "ders": "Meslek", "ogretmen": "Ali",
                      "yoklama": {"id": "y", "kaydeden": "Ali Kaya", "zaman": "2024-03-04T08:05:00",
                                  "duzenleyen": "Veli", "duzenleme": "2024-03-05T09:07:00"}},
                     {"birim": "U", "sinif": "10-B", "dal": "Elektrik", "ders": "Meslek", "ogretmen": "Ayşe"}],
        "ogrenciler": [{"id": "a", "numara": "1", "ad": "A", "ders_sinifi": 0},
                       {"id": "b", "numara": "2", "ad": "B", "ders_sinifi": 1}],
        "yoklar": ["a"]})");
    // An empty string is not valid JSON, so the default argument is swapped for an empty object,
    // which overlays nothing.
    const Json e = Json::parse(QByteArray(ek).isEmpty() ? "{}" : ek);
    for (const auto &[k, v] : e.items())
        j[k] = v;
    return MesemYoklama::json(j);
}

MesemDersi ders(const char *metin)
{
    return MesemDersi::json(Json::parse(metin));
}

QDateTime gunZamani(const char *metin)
{
    return mesem_modeli::gun(QString::fromLatin1(metin));
}

} // namespace

// The private slots are the test functions, and a slot ending in _data supplies the rows of the
// slot it is named after. Q_OBJECT in a .cpp file needs the generated .moc include after the
// class, or the meta object is missing at link time.
class TstMesemYoklamaDurumu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void yol()
    {
        // The date carries "&x=1" on purpose. Unescaped, it would split off a fourth query item;
        // escaped as %26x%3D1 it stays inside "tarih", which the count of three items below
        // confirms.
        const MesemYoklamaDurumu d(QStringLiteral("2024-03-04&x=1"), 3,
                                   {{"MESEM Merkezi", "10-A", {}}, {"MESEM Merkezi", "10-B", "Elektrik Tesisatı"}});
        const QString yol = d.yol();
        QVERIFY(yol.startsWith(QStringLiteral("/v1/mesem/yoklama?tarih=2024-03-04%26x%3D1&saat=3&siniflar=")));
        QVERIFY(!yol.contains(QLatin1Char(' ')));
        QVERIFY(yol.contains(QLatin1Char('+')));
        // The path has no scheme or host, so a dummy one is put in front before QUrl takes it
        // apart.
        const QUrlQuery q(QUrl(QStringLiteral("http://h") + yol).query());
        QCOMPARE(q.queryItems().size(), 3);
        QString siniflar = q.queryItemValue(QStringLiteral("siniflar"), QUrl::FullyEncoded);
        // QUrlQuery leaves a plus sign alone, so the form-style spaces are turned back by hand.
        // This has to happen before the percent decoding: afterwards a real plus, sent as %2B,
        // could no longer be told from a space.
        siniflar = QUrl::fromPercentEncoding(siniflar.replace(QLatin1Char('+'), QLatin1Char(' ')).toLatin1());
        QCOMPARE(siniflar, QStringLiteral(R"([{"birim":"MESEM Merkezi","sinif":"10-A"},)"
                                          R"({"birim":"MESEM Merkezi","sinif":"10-B","dal":"Elektrik Tesisatı"}])"));
        QCOMPARE(mesem_gunu::yol(gunZamani("2024-03-04")), QStringLiteral("/v1/mesem/gun?tarih=2024-03-04"));
    }

    // Follows the marks through toggling, saving and a new sheet. The sheet arrives with "a"
    // absent, so toggling "b" gives two absent, toggling it again returns to one, and toggling "a"
    // then leaves nobody absent.
    void isaretlerVeDugme()
    {
        MesemYoklamaDurumu d(QStringLiteral("2024-03-04"), 3, {});
        d.al(cizelge(), d.an());
        // Not every class has a record: it can be saved unchanged.
        QCOMPARE(d.kaydetDugmesi().metin, QStringLiteral("Yoklamayı kaydet (1 yok)"));
        QVERIFY(d.kaydetDugmesi().etkin);
        d.degistir(QStringLiteral("b"));
        QVERIFY(d.degisti());
        QVERIFY(!d.tazelenebilir());
        QCOMPARE(d.yoklar(), (QStringList{"a", "b"}));
        d.degistir(QStringLiteral("b"));
        // Two toggles cancel out: the edited mark comes from comparing with the loaded marks, not
        // from a flag that sticks after the first tap.
        QVERIFY(!d.degisti());
        d.degistir(QStringLiteral("a"));
        QCOMPARE(d.kaydetDugmesi().metin, QStringLiteral("Yoklamayı kaydet (herkes var)"));
        QCOMPARE(d.kaydedildiMesaji(), QStringLiteral("Yoklama kaydedildi: herkes var."));
        // The constructor got an empty class list, so the classes in this body can only come from
        // the sheet. The comparison is on the dumped text, which also fixes the order of the keys.
        QCOMPARE(d.kaydetGovdesi().dump(),
                 std::string(R"({"tarih":"2024-03-04","saat":3,"siniflar":[{"birim":"U","sinif":"10-A"},)"
                             R"({"birim":"U","sinif":"10-B","dal":"Elektrik"}],"yoklar":[]})"));
        // A removal names the same date, lesson and classes, but carries "sil" in place of the
        // absent list, even though the marks are still edited at this point.
        QCOMPARE(d.silGovdesi().dump(),
                 std::string(R"({"tarih":"2024-03-04","saat":3,"siniflar":[{"birim":"U","sinif":"10-A"},)"
                             R"({"birim":"U","sinif":"10-B","dal":"Elektrik"}],"sil":true})"));
        d.kaydediliyorAyarla(true);
        QCOMPARE(d.kaydetDugmesi().metin, QStringLiteral("Kaydediliyor…"));
        QVERIFY(!d.kaydetDugmesi().etkin);
        QVERIFY(!d.dokunulabilir());
        // A successful load replaces the marks and the flag.
        d.kaydediliyorAyarla(false);
        d.al(cizelge(), d.an());
        QVERIFY(!d.degisti());
        QCOMPARE(d.yoklar(), QStringList{"a"});
    }

    // The single class here has a record, so an unchanged sheet has nothing to save and the button
    // is off. Marking "a" turns it on, and taking the mark back turns it off again.
    void kayitliDersDegismedenKaydedilemez()
    {
        MesemYoklamaDurumu d(QStringLiteral("2024-03-04"), 3, {});
        d.al(cizelge(R"({"siniflar": [{"sinif": "10-A", "yoklama": {"id": "y", "zaman": "2024-03-04T08:00:00Z"}}],
                         "yoklar": []})"), d.an());
        QCOMPARE(d.kaydetDugmesi().metin, QStringLiteral("Yoklama kayıtlı"));
        QVERIFY(!d.kaydetDugmesi().etkin);
        d.degistir(QStringLiteral("a"));
        QCOMPARE(d.kaydetDugmesi().metin, QStringLiteral("Yoklamayı kaydet (1 yok)"));
        QCOMPARE(d.kaydedildiMesaji(), QStringLiteral("Yoklama kaydedildi: 1 öğrenci yok."));
        d.degistir(QStringLiteral("a"));
        QVERIFY(!d.kaydetDugmesi().etkin);
        QCOMPARE(d.kayitSatiri().durum, MesemYoklamaDurumu::KayitSatiri::Durum::tam);
        // The same recorded sheet can be removed by one role and not by the other, so the role
        // passed in decides here.
        QVERIFY(d.silinebilir(QStringLiteral("yonetici")));
        QVERIFY(!d.silinebilir(QStringLiteral("ogretmen")));
    }

    // What a save or a removal of the sheet writes over: the absent and
    // which classes have a record, whatever order the service lists the
    // absent in and whoever recorded them.
    void kayitOzu_data()
    {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<bool>("ayni");
        QTest::newRow("aynı") << QByteArray(R"({"yoklar": ["a"]})") << true;
        QTest::newRow("düzelten başka") << QByteArray(R"({"siniflar": [{"birim": "U", "sinif": "10-A", "yoklama": {"id": "z",
            "kaydeden": "Can", "zaman": "2024-03-04T09:00:00"}}, {"birim": "U", "sinif": "10-B", "dal": "Elektrik"}]})")
                                        << true;
        // The absent list is the same as before, but 10-B now has a record too. That has to count
        // as a difference, since "nobody absent" and "not taken yet" look alike in the list of
        // absent students alone.
        QTest::newRow("herkes var diye alındı") << QByteArray(R"({"siniflar": [{"birim": "U", "sinif": "10-A", "yoklama": {"id": "y",
            "zaman": "2024-03-04T08:05:00"}}, {"birim": "U", "sinif": "10-B", "dal": "Elektrik", "yoklama": {"id": "z",
            "zaman": "2024-03-04T09:00:00"}}]})") << false;
        QTest::newRow("bir yok daha") << QByteArray(R"({"yoklar": ["a", "b"]})") << false;
    }
    void kayitOzu()
    {
        QFETCH(QByteArray, ek);
        const Json yuklenen = MesemYoklamaDurumu::kayitOzu(cizelge());
        // QTEST compares the result with the "ayni" column of the current row by itself, which is
        // why that column is not fetched above.
        QTEST(MesemYoklamaDurumu::kayitOzu(cizelge(ek.constData())) == yuklenen, "ayni");
        // The service's order of the absent asks nothing.
        QCOMPARE(MesemYoklamaDurumu::kayitOzu(cizelge(R"({"yoklar": ["b", "a"]})")).dump(),
                 MesemYoklamaDurumu::kayitOzu(cizelge(R"({"yoklar": ["a", "b"]})")).dump());
    }

    // The second argument decides whether a failure may stay silent. With true, the error shows
    // only while there is no sheet ("x"), and is swallowed once one is there ("y"); with false it
    // shows either way ("z") and the sheet is kept.
    void yuklemeHatasi()
    {
        MesemYoklamaDurumu d(QStringLiteral("2024-03-04"), 3, {});
        d.yuklemeBasarisiz(QStringLiteral("x"), true);
        QCOMPARE(d.hata(), QStringLiteral("x"));
        d.yuklemeBasladi(false);
        QVERIFY(!d.hata());
        d.al(cizelge(), d.an());
        d.yuklemeBasarisiz(QStringLiteral("y"), true);
        QVERIFY(!d.hata());
        d.yuklemeBasarisiz(QStringLiteral("z"), false);
        QCOMPARE(d.hata(), QStringLiteral("z"));
        QVERIFY(d.yoklama());
    }

    void metinler()
    {
        MesemYoklamaDurumu d(QStringLiteral("2024-03-04"), 3, {});
        d.al(cizelge(), d.an());
        QCOMPARE(d.baslik(), QStringLiteral("Meslek"));
        QCOMPARE(d.ogretmenler(), QStringLiteral("Ali, Ayşe"));
        QCOMPARE(d.tarihSatiri(), QStringLiteral("4 Mart 2024, Pazartesi"));
        QCOMPARE(d.uyari(), MesemYoklamaDurumu::Uyari::bugun);
        const MesemYoklamaDurumu::KayitSatiri k = d.kayitSatiri();
        QCOMPARE(k.durum, MesemYoklamaDurumu::KayitSatiri::Durum::kismi);
        // The recording time is on the sheet's own day, 4 March, so only 08:05 is written. The
        // later correction was on 5 March and therefore gets its day in front.
        QCOMPARE(k.metin, QStringLiteral("Yoklama sınıfların bir kısmında alındı.  ·  Kaydeden: Ali Kaya, 08:05  ·  "
                                         "Son düzelten: Veli, 5.03 09:07"));
        QVERIFY(d.silinebilir(QStringLiteral("yonetici")));
        QVERIFY(!d.eskiKayit());

        d.al(cizelge(R"({"bugun": "2024-03-06"})"), d.an());
        QCOMPARE(d.uyari(), MesemYoklamaDurumu::Uyari::gecmis);
        QCOMPARE(d.gecmisMetni(),
                 QStringLiteral("Geçmiş gün düzeltiliyor (4 Mart 2024 Pazartesi). Düzeltme işlem kayıtlarına yazılır."));
        // Here "bugun" is the sheet's own date again, so without the read-only flag the warning
        // would be the one for today. The flag outranks it and also blocks removal and marking.
        d.al(cizelge(R"({"duzenlenebilir": false})"), d.an());
        QCOMPARE(d.uyari(), MesemYoklamaDurumu::Uyari::saltOkunur);
        QVERIFY(!d.silinebilir(QStringLiteral("yonetici")));
        QVERIFY(!d.dokunulabilir());

        // This class has no "ders" and no "ogretmen": the title falls back to the lesson number
        // and the teacher line is empty. Its record together with "programda" false is what makes
        // the sheet an old record.
        d.al(cizelge(R"({"siniflar": [{"sinif": "10-A", "programda": false,
                          "yoklama": {"id": "y", "zaman": "2024-03-04T08:00:00Z"}}]})"), d.an());
        QCOMPARE(d.baslik(), QStringLiteral("3. ders"));
        QCOMPARE(d.ogretmenler(), QString());
        QVERIFY(d.eskiKayit());
        d.al(cizelge(R"({"siniflar": [{"sinif": "10-A"}]})"), d.an());
        QCOMPARE(d.kayitSatiri().metin, QStringLiteral("Yoklama henüz alınmadı."));
        QVERIFY(!d.silinebilir(QStringLiteral("yonetici")));
    }

    void gruplar()
    {
        MesemYoklamaDurumu d(QStringLiteral("2024-03-04"), 3, {});
        d.al(cizelge(), d.an());
        const QList<YoklamaGrubu> g = d.yoklama()->gruplar();
        QCOMPARE(MesemYoklamaDurumu::grupBasligi(g[1]), QStringLiteral("10-B (U) · Elektrik · Meslek"));
        bool yokVar = false;
        QCOMPARE(d.grupCipi(g[0], &yokVar), QStringLiteral("1 öğrenci · 1 yok"));
        QVERIFY(yokVar);
        // The flag still holds true from the previous call, so this also shows that grupCipi
        // writes false when the group has nobody absent.
        QCOMPARE(d.grupCipi(g[1], &yokVar), QStringLiteral("1 öğrenci"));
        QVERIFY(!yokVar);
        QCOMPARE(MesemYoklamaDurumu::grupBasligi({std::nullopt, {}}), QStringLiteral("Sınıfı değişen öğrenciler"));
        Ogrenci o;
        o.numara = QStringLiteral("12");
        // The class is stored as "11/b" and shown as "11-B", so the text is normalised on the way
        // out. The last argument only switches the present class on or off; the graduation note
        // stays in both lines.
        o.sinif = QStringLiteral("11/b");
        o.birim = QStringLiteral("U");
        o.mezunTarihi = QStringLiteral("2024-06-01");
        QCOMPARE(MesemYoklamaDurumu::ogrenciAltSatiri(o, true), QStringLiteral("No 12  •  şimdi 11-B (U)  •  mezun"));
        QCOMPARE(MesemYoklamaDurumu::ogrenciAltSatiri(o, false), QStringLiteral("No 12  •  mezun"));
    }

    void gunUyarisi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("boş") << R"({"gun": 1, "dersler": []})"
                             << "Bu gün için programda MESEM dersi yok. Programı Program sekmesinden girin.";
        QTest::newRow("cumartesi") << R"({"gun": 6, "mesem_gunu": false})"
                                   << "Cumartesi okulun MESEM günlerinden değil.";
        // This row meets both conditions, a holiday and a weekday outside the school's days, to
        // fix which message wins.
        QTest::newRow("tatil önce gelir") << R"({"gun": 6, "mesem_gunu": false, "tatil": "Cumhuriyet Bayramı"})"
                                          << "Tatil: Cumhuriyet Bayramı. Bu gün MESEM dersi listelenmez.";
        QTest::newRow("dersli") << R"({"gun": 1, "dersler": [{"saat": 1}]})" << "";
    }
    void gunUyarisi()
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        Json j = Json::parse(metin.toStdString());
        // The date is a Monday in every row, yet the "gun": 6 row expects Cumartesi: the weekday
        // name follows "gun", not the date.
        j["tarih"] = "2024-03-04";
        j["bugun"] = "2024-03-04";
        QCOMPARE(mesem_gunu::uyari(MesemGunu::json(j)).value_or(QString()), beklenen);
    }

    void ozet()
    {
        MesemGunu g;
        // A partly taken lesson and one with no "durum" both count as waiting, which gives 2 of 3.
        g.dersler = {ders(R"({"saat": 1, "durum": "alindi"})"), ders(R"({"saat": 2})"), ders(R"({"saat": 3, "durum": "kismen"})")};
        bool hepsi = true;
        QCOMPARE(mesem_gunu::ozet(g, &hepsi), QStringLiteral("3 ders, yoklaması bekleyen 2"));
        QVERIFY(!hepsi);
        g.dersler = {ders(R"({"saat": 1, "durum": "alindi"})")};
        QCOMPARE(mesem_gunu::ozet(g, &hepsi), QStringLiteral("1 ders, hepsinin yoklaması alındı"));
        QVERIFY(hepsi);
    }

    // The absent count in the badge comes from the class's record, and the title falls back to the
    // lesson number when "ders" is missing. An unknown "durum" reads as waiting and does not fail.
    void kartDurumu_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("alındı, 2 yok")
            << R"({"saat": 4, "durum": "alindi", "siniflar": [{"yoklama": {"id": "y", "zaman": "2024-03-04T08:00:00Z", "yok": 2}}]})"
            << "Alındı · 2 yok" << "4. ders";
        QTest::newRow("alındı") << R"({"saat": 2, "durum": "alindi", "ders": "Meslek"})" << "Alındı" << "Meslek";
        QTest::newRow("kısmen") << R"({"saat": 2, "durum": "kismen"})" << "Kısmen alındı" << "2. ders";
        QTest::newRow("bilinmeyen") << R"({"saat": 2, "durum": "?"})" << "Bekliyor" << "2. ders";
    }
    void kartDurumu()
    {
        QFETCH(QString, metin);
        const MesemDersi d = ders(metin.toUtf8().constData());
        QTEST(mesem_gunu::kartDurumu(d).metin, "durum");
        QTEST(mesem_gunu::kartBasligi(d), "baslik");
    }

    void tarihCubugu()
    {
        const QDateTime bugun = gunZamani("2024-03-05");
        QCOMPARE(mesem_gunu::tarihMetni(bugun, bugun), QStringLiteral("05.03.2024 Salı (bugün)"));
        QCOMPARE(mesem_gunu::tarihMetni(gunZamani("2024-03-04"), bugun), QStringLiteral("04.03.2024 Pazartesi"));
        // A day before the picker's first date opens the picker at that date.
        const mesem_gunu::SeciciAraligi a = mesem_gunu::seciciAraligi(gunZamani("2023-12-30"), bugun);
        QCOMPARE(a.ilk, QDate(2024, 1, 1));
        QCOMPARE(a.son, QDate(2024, 3, 5));
        QCOMPARE(a.baslangic, QDate(2024, 1, 1));
        QCOMPARE(mesem_gunu::seciciAraligi(gunZamani("2024-02-10"), bugun).baslangic, QDate(2024, 2, 10));
        // Today lies before the usual first date of 1 January 2024 here. The range must still not
        // be inverted, and the selected 2 May is moved up to 3 May, which is also today.
        const mesem_gunu::SeciciAraligi eski =
            mesem_gunu::seciciAraligi(gunZamani("2023-05-02"), gunZamani("2023-05-03"));
        QVERIFY(eski.ilk <= eski.son);
        QCOMPARE(eski.baslangic, QDate(2023, 5, 3));
    }
};

KAVROLA_TEST_GUISIZ(TstMesemYoklamaDurumu)
#include "tst_mesem_yoklama_durumu.moc"
