/*
 * Checks the logic behind the exam seating screens without any window: sorting and labelling
 * exams, the room list, student genders, settings, publishing texts, file names, the envelope
 * table and the choice of invigilators. Small builders make students, sheet rows and exams, the
 * exams mostly from JSON, and the tests compare the resulting lists, sentences and request bodies
 * word for word. The room, gender and settings states follow one pattern: they take the service's
 * data, collect the user's edits beside it and build the body of a save from both. Several tests
 * therefore depend on the order of their steps.
 */
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/kelebek/kelebek_kurulum.h"
#include "cekirdek/kelebek/kelebek_sinav_durumu.h"
#include "cekirdek/ortak/butun_kayit.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

// The end is the same for each exam, so the sorting tests differ only in date, start and the past
// flag.
KelebekOturumOzeti ozet(const char *id, const char *tarih, const char *bas, bool gecmis = false)
{
    KelebekOturumOzeti o;
    o.id = QString::fromLatin1(id);
    o.tarih = QString::fromLatin1(tarih);
    o.baslangic = QString::fromLatin1(bas);
    o.bitis = QStringLiteral("12:00");
    o.gecmis = gecmis;
    return o;
}

// The id doubles as the surname. Class and unit are read as UTF-8 because they may hold Turkish
// letters; the other literals are plain ASCII.
KelebekOgrenci ogrenci(const char *id, const char *numara, const char *sinif, std::optional<QString> cinsiyet = {},
                       const char *birim = "")
{
    KelebekOgrenci o;
    o.id = QString::fromLatin1(id);
    o.numara = QString::fromLatin1(numara);
    o.ad = QStringLiteral("Ad");
    o.soyad = QString::fromLatin1(id);
    o.sinif = QString::fromUtf8(sinif);
    o.birim = QString::fromUtf8(birim);
    o.cinsiyet = std::move(cinsiyet);
    return o;
}

OgrenciSatiri satir(const char *numara, const char *sinif, const char *cinsiyet)
{
    OgrenciSatiri s;
    s.numara = QString::fromLatin1(numara);
    s.sinif = QString::fromUtf8(sinif);
    s.cinsiyet = QString::fromLatin1(cinsiyet);
    return s;
}

// Malformed JSON throws here, before the test reaches its first comparison.
KelebekSinav sinav(const char *metin)
{
    return KelebekSinav::json(Json::parse(metin));
}

// The first two pairs are recorded twice, and the last record names room s9, which is not among
// the rooms. on_sira concerns one student and so has no second seat.
const char *ihlalli = R"({"oturum": {"id": "o", "ad": "A", "tarih": "2025-01-14", "baslangic": "", "bitis": ""},
    "salonlar": [{"id": "s1", "ad": "A"}, {"id": "s2", "ad": "B"}],
    "ihlaller": [
        {"tur": "sube_sira", "salon_id": "s1", "koltuk": 1, "koltuk2": 2},
        {"tur": "sube_sira", "salon_id": "s1", "koltuk": 1, "koltuk2": 2},
        {"tur": "sinav_sira", "salon_id": "s1", "koltuk": 3, "koltuk2": 4},
        {"tur": "sinav_sira", "salon_id": "s1", "koltuk": 3, "koltuk2": 4},
        {"tur": "on_sira", "salon_id": "s1", "koltuk": 3},
        {"tur": "sube_on_arka", "salon_id": "s2", "koltuk": 1, "koltuk2": 7},
        {"tur": "sinav_sira", "salon_id": "s9", "koltuk": 5, "koltuk2": 6}]})";

} // namespace

class TstKelebekEkranlari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sinavSirasi()
    {
        // The gecmis flag splits the list, not today's date. Upcoming exams run from the earliest
        // on, and "9:05" comes before "10:10" although it is greater as text. Past exams start
        // with the newest.
        const auto l = kelebek_ekrani::sinavlariSirala(
            {ozet("a", "2025-03-05", "10:10"), ozet("g1", "2024-01-01", "09:00", true), ozet("b", "2025-03-05", "9:05"),
             ozet("c", "2025-03-04", "14:00"), ozet("g2", "2023-01-01", "09:00", true)});
        QStringList yaklasan;
        for (const auto &o : l.yaklasan)
            yaklasan.append(o.id);
        QCOMPARE(yaklasan, (QStringList{"c", "b", "a"}));
        QCOMPARE(l.gecmis.front().id, QStringLiteral("g1"));
        QCOMPARE(l.gecmis.back().id, QStringLiteral("g2"));
    }

    // Start times as the service may write them: a one-digit hour, blanks
    // before it, a text that is no time; sessions of the same key stay in
    // the service's order.
    void saatSirasi_data()
    {
        QTest::addColumn<QStringList>("saatler");
        QTest::addColumn<QStringList>("sira");
        QTest::newRow("tek haneli saat") << QStringList{"10:10", "9:05"} << QStringList{"1", "0"};
        QTest::newRow("boşluklu tek haneli") << QStringList{"10:00", " 9:30"} << QStringList{"1", "0"};
        QTest::newRow("sekmeli") << QStringList{"10:00", "\t8:00"} << QStringList{"1", "0"};
        // The blank is overlooked only before a one-digit hour. " 10:00" sorts ahead of "09:00",
        // as it does in plain text order, where a blank precedes digits.
        QTest::newRow("boşluklu iki haneli") << QStringList{"09:00", " 10:00"} << QStringList{"1", "0"};
        // "9:5" is no time, and the pair falls in text order: "10:00" first, because 1 precedes 9.
        QTest::newRow("saat olmayan") << QStringList{"9:5", "10:00"} << QStringList{"1", "0"};
        // The first three mean the same minute and keep their given order 0, 1, 2; 08:59 moves
        // ahead of them.
        QTest::newRow("eşitler sırasında") << QStringList{"09:00", "9:00", " 9:00", "08:59"}
                                           << QStringList{"3", "0", "1", "2"};
    }
    void saatSirasi()
    {
        QFETCH(QStringList, saatler);
        QFETCH(QStringList, sira);
        QList<KelebekOturumOzeti> oturumlar;
        for (qsizetype i = 0; i < saatler.size(); ++i) {
            KelebekOturumOzeti o = ozet("", "2025-03-05", "");
            // The position in the input serves as the id, so the expected order can be written as
            // indexes.
            o.id = QString::number(i);
            o.baslangic = saatler[i];
            oturumlar.append(o);
        }
        QStringList sonuc;
        for (const auto &o : kelebek_ekrani::sinavlariSirala(oturumlar).yaklasan)
            sonuc.append(o.id);
        QCOMPARE(sonuc, sira);
    }

    void kartMetinleri()
    {
        KelebekOturumOzeti o = ozet("a", "2026-03-05", "10:40");
        o.bitis = QStringLiteral("11:20");
        QCOMPARE(kelebek_ekrani::kartZamani(o), QStringLiteral("5 Mart 2026, Perşembe · 10:40 – 11:20"));
        o.dersSaati = 3;
        // A date that is not in year-month-day form is shown as it stands, without a month name or
        // weekday. The lesson number appears once it is set.
        o.tarih = QStringLiteral("05.03.2026");
        QCOMPARE(kelebek_ekrani::kartZamani(o), QStringLiteral("05.03.2026 · 3. ders · 10:40 – 11:20"));
        o.subeler = QStringList{"9-A", "9-B"};
        o.ogrenci = 56;
        o.salon = 2;
        QCOMPARE(kelebek_ekrani::kartAyrintisi(o), QStringLiteral("9-A, 9-B  ·  56 öğrenci, 2 salon"));
    }

    void durumEtiketi_data()
    {
        QTest::addColumn<bool>("gecmis");
        QTest::addColumn<bool>("yayinda");
        QTest::addColumn<bool>("yerlesti");
        QTest::addColumn<QString>("metin");
        // The flags may be set together; the first that applies wins, in the order past,
        // published, placed. With none set the exam is a draft.
        QTest::newRow("geçmiş ve yayında") << true << true << true << "GEÇMİŞ";
        QTest::newRow("yayında") << false << true << true << "YAYINDA";
        QTest::newRow("yerleşti") << false << false << true << "YERLEŞTİ · YAYINLANMADI";
        QTest::newRow("taslak") << false << false << false << "TASLAK";
    }
    void durumEtiketi()
    {
        QFETCH(bool, gecmis);
        QFETCH(bool, yayinda);
        QFETCH(bool, yerlesti);
        QFETCH(QString, metin);
        KelebekOturumOzeti o;
        o.gecmis = gecmis;
        o.yayinda = yayinda;
        o.yerlesti = yerlesti;
        QCOMPARE(kelebek_ekrani::durumEtiketi(o).metin, metin);
    }

    void salonKimligiAyraclidir()
    {
        KelebekSalon a, b, c, d;
        a.id = QStringLiteral("1");
        b.id = QStringLiteral("23");
        c.id = QStringLiteral("12");
        d.id = QStringLiteral("3");
        // Joined without a separator, 1 and 23 would give the same text as 12 and 3, and two
        // different room lists would pass for one.
        QVERIFY(kelebek_ekrani::salonKimligi({a, b}) != kelebek_ekrani::salonKimligi({c, d}));
        QCOMPARE(kelebek_ekrani::salonKimligi({a, b}), kelebek_ekrani::salonKimligi({a, b}));
    }

    void salonListesi()
    {
        KelebekSalon a, b, c;
        a.id = QStringLiteral("a");
        b.id = QStringLiteral("b");
        c.id = QStringLiteral("c");
        SalonListesi l({a, b, c});
        QVERIFY(!l.degisti());
        l.sil(0);
        // Keys belong to rows, not to positions: after the first row is removed the others keep 1
        // and 2.
        QCOMPARE(l.anahtarlar(), (QList<int>{1, 2}));
        l.ekle();
        // New rows are numbered from 1000, apart from the loaded rows, whose keys start at 0.
        QCOMPARE(l.anahtarlar(), (QList<int>{1, 2, 1000}));
        QVERIFY(l.degisti());
        QCOMPARE(l.salonlar().back().kapasite(), 30);
        // Two loaded rooms left at their default size and the added one hold 30 seats each.
        QCOMPARE(l.toplamKapasite(), 90);
        const Json govde = l.kayitGovdesi();
        // A room the server does not know yet is sent without an "id" key, not with an empty one.
        QVERIFY(!govde["salonlar"][2].contains("id"));
        QCOMPARE(govde["salonlar"][0]["id"].get<std::string>(), std::string("b"));
        l.kaydedildi();
        QVERIFY(!l.degisti());
    }

    // The server's rooms after a reload: taken row for row by a list with
    // nothing edited and the same rooms; never over unsaved edits, which are
    // marked as standing on a changed list until the server's is theirs again.
    void salonListesiSunucudan()
    {
        KelebekSalon a, b, yeni;
        a.id = QStringLiteral("a");
        b.id = QStringLiteral("b");
        yeni.id = QStringLiteral("n");
        SalonListesi l({a, b});
        // kopya() changes the named field and keeps the rest, the id included.
        KelebekSalon adli = b.kopya({.ad = QStringLiteral("Lab")});
        // True means that the list was taken: the ids are the same, so the new name comes in.
        QVERIFY(l.sunucudan({a, adli}));
        QCOMPARE(l.salonlar()[1].ad, QStringLiteral("Lab"));
        // Another set of rooms is not taken even into an unedited list. With no edits at stake,
        // the changed-list mark stays off as well.
        QVERIFY(!l.sunucudan({a, adli, yeni}));
        QCOMPARE(l.salonlar().size(), 2);
        QVERIFY(!l.sunucuDegisti());

        l.sil(0);
        // The user's removal is an edit, so the server's list is turned away; it still holds the
        // rooms the edit began from, hence no mark.
        QVERIFY(!l.sunucudan({a, adli}));
        QVERIFY(!l.sunucuDegisti());
        QVERIFY(!l.sunucudan({a, adli, yeni}));
        QVERIFY(l.sunucuDegisti());
        QCOMPARE(l.salonlar().size(), 1);
        QCOMPARE(l.anahtarlar(), QList<int>{1});
        // Once the server's rooms match the starting ones again, the mark goes out by itself.
        QVERIFY(!l.sunucudan({a, adli}));
        QVERIFY(!l.sunucuDegisti());
    }

    // A save's answer: a list unchanged since it was sent is saved; one
    // edited while the save travelled keeps the edits unsaved, and the new
    // rooms it sent take their ids from the answer.
    void salonListesiKaydedildi()
    {
        KelebekSalon a;
        a.id = QStringLiteral("a");
        SalonListesi l({a});
        l.ekle();
        // Remembers the list as it was sent. The answer is matched against this, not against what
        // the list has become since.
        const SalonListesi::Gonderim g = l.gonderim();
        KelebekSalon yeni = l.salonlar()[1];
        yeni.id = QStringLiteral("y");
        // A copy takes the same answer without any later edit, so both outcomes start from one
        // sending.
        SalonListesi ayni = l;
        ayni.kaydedildi(g, {a, yeni});
        QVERIFY(!ayni.degisti());

        l.degistir(1, l.salonlar()[1].kopya({.ad = QStringLiteral("Lab")}));
        l.ekle();
        l.kaydedildi(g, {a, yeni});
        QVERIFY(l.degisti());
        QVERIFY(!l.sunucuDegisti());
        QCOMPARE(l.salonlar().size(), 3);
        QCOMPARE(l.salonlar()[1].ad, QStringLiteral("Lab"));
        // The row takes the id the server gave to the room that was sent, while the name typed
        // afterwards stays.
        QCOMPARE(l.salonlar()[1].id, QStringLiteral("y"));
        QVERIFY(l.salonlar()[2].id.isEmpty());
        // kimlik() describes the saved rooms, a and y; the third room, added after the sending, is
        // not in it.
        QCOMPARE(l.kimlik(), kelebek_ekrani::salonKimligi({a, yeni}));
    }

    void cinsiyetElle()
    {
        CinsiyetDurumu d;
        d.ogrenciler = QList<KelebekOgrenci>{ogrenci("a", "1", "9-A", QStringLiteral("K")), ogrenci("b", "2", "9-A"),
                                             ogrenci("c", "3", "10-A", QStringLiteral("E"))};
        const KelebekOgrenci a = d.ogrenciler->at(0);
        // A class is the pair of unit and name, here with no unit.
        const CinsiyetDurumu::Sinif dokuz{QString(), QStringLiteral("9-A")};
        // Student b has no gender yet; a does.
        QCOMPARE(d.eksik(dokuz), 1);
        d.ayarla(a, QStringLiteral("E"));
        d.ayarla(d.ogrenciler->at(1), QStringLiteral("K"));
        QCOMPARE(d.degisiklikler().size(), 2);
        // Setting the saved value again removes the change instead of storing one that alters
        // nothing, so b alone is left.
        d.ayarla(a, QStringLiteral("K"));
        QCOMPARE(d.degisiklikler().size(), 1);
        // Clearing a saved gender is a change of its own. It shows as missing at once and goes out
        // below as an explicit null.
        d.ayarla(d.ogrenciler->at(2), std::nullopt);
        QCOMPARE(d.cinsiyet(d.ogrenciler->at(2)), std::optional<QString>());
        QCOMPARE(d.eksik(dokuz), 0);
        QCOMPARE(d.eksik({QString(), QStringLiteral("10-A")}), 1);
        // Comparing the dumped text also holds the order of the keys, which is not alphabetical
        // here.
        QCOMPARE(d.kayitGovdesi().dump(),
                 std::string(R"({"cinsiyetler":[{"ogrenci_id":"b","cinsiyet":"K"},{"ogrenci_id":"c","cinsiyet":null}]})"));
    }

    void sinifSecimi()
    {
        CinsiyetDurumu d;
        d.ogrenciler = QList<KelebekOgrenci>{ogrenci("a", "1", "10-A"), ogrenci("b", "2", "9-A"),
                                             ogrenci("c", "3", "9-A", {}, "Meslek")};
        // Classes without a unit come first and sort by grade number, so 9-A precedes 10-A. The
        // 9-A of Meslek is a class apart.
        const QList<CinsiyetDurumu::Sinif> s = d.siniflar();
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0].second, QStringLiteral("9-A"));
        QCOMPARE(s[2].first, QStringLiteral("Meslek"));
        // With nothing chosen, the first class is shown.
        QCOMPARE(d.gosterilenSinif(), std::optional(s[0]));
        d.seciliSinif = s[1];
        QCOMPARE(d.gosterilenSinif(), std::optional(s[1]));
        // The chosen 10-A has no students any more, so the first class left is shown.
        d.ogrenciler = QList<KelebekOgrenci>{ogrenci("b", "2", "9-A")};
        QCOMPARE(d.gosterilenSinif()->second, QStringLiteral("9-A"));
    }

    void exceldenCinsiyet()
    {
        CinsiyetDurumu d;
        d.ogrenciler = QList<KelebekOgrenci>{ogrenci("a", "12", "9-A"), ogrenci("b", "12", "10-B"),
                                             ogrenci("c", "30", "9-A", QStringLiteral("K")), ogrenci("e", "40", "9-A")};
        d.ayarla(d.ogrenciler->at(3), QStringLiteral("E"));
        ExcelListesi l;
        // Row by row: 12 in 10-B finds b; 12 without a class could be a or b and is unmatched; 30
        // finds c; 99 finds nobody; 40 finds e; the last row has no gender and is not counted.
        // That makes three taken and two unmatched.
        l.ogrenciler = {satir("12", "10-B", "K"), satir("12", "", "E"), satir("30", "9-A", "K"),
                        satir("99", "9-A", "E"),  satir("40", "9-A", "K"),  satir("30", "", "")};
        const auto sonuc = d.excelden(l);
        QVERIFY(!sonuc.hata);
        QCOMPARE(sonuc.mesaj, QStringLiteral("3 öğrencinin cinsiyeti alındı, 2 satır eşleşmedi. Kaydetmeyi unutmayın."));
        QCOMPARE(d.cinsiyet(d.ogrenciler->at(1)), std::optional<QString>(QStringLiteral("K")));
        QCOMPARE(d.cinsiyet(d.ogrenciler->at(0)), std::optional<QString>());
        // The sheet's K replaces the E set by hand above.
        QCOMPARE(d.cinsiyet(d.ogrenciler->at(3)), std::optional<QString>(QStringLiteral("K")));
        // b and e are changes. c was matched too, but already had K.
        QCOMPARE(d.degisiklikler().size(), 2);

        ExcelListesi bos;
        bos.ogrenciler = {satir("12", "9-A", "")};
        const auto yok = d.excelden(bos);
        // A sheet that has rows but no gender in them is an error, not a result of zero students.
        QVERIFY(yok.hata);
        QCOMPARE(yok.mesaj, QStringLiteral("Dosyada öğrencilerin cinsiyeti bulunamadı (\"Cinsiyet\" sütunu)."));

        // Rows the reader left out past its last row are told, found or not.
        const QString disarida = QStringLiteral(" Dosyanın 65.536. satırından sonraki 7 satır okunamadı; bu satırlardan "
                                                "cinsiyet alınmadı.");
        l.disaridaKalan = 7;
        QVERIFY(d.excelden(l).mesaj.endsWith(QStringLiteral("Kaydetmeyi unutmayın.") + disarida));
        bos.disaridaKalan = 7;
        QCOMPARE(d.excelden(bos).mesaj,
                 QStringLiteral("Dosyada öğrencilerin cinsiyeti bulunamadı (\"Cinsiyet\" sütunu).") + disarida);
    }

    void ayarlarDurumu()
    {
        // Starts with one exempt teacher and one special case; the second copy differs in both.
        KelebekVeri v;
        v.muaflar = {QStringLiteral("t1")};
        KelebekOzelDurum o;
        o.ogrenciId = QStringLiteral("a");
        v.ozelDurumlar = {o};
        AyarlarDurumu d;
        d.veriAl(v);
        d.muafSec(QStringLiteral("t2"), true);
        KelebekVeri yeni = v;
        yeni.muaflar = {QStringLiteral("t9")};
        yeni.ozelDurumlar.clear();
        d.veriAl(yeni);
        // The exemptions were edited, so the new copy does not replace them. The special cases
        // were not, so they follow the service and become empty.
        QCOMPARE(d.muaflar, (QStringList{"t1", "t2"}));
        QVERIFY(d.ozel.isEmpty());
        // Without a third argument the invigilator setting is left out of the body, not written as
        // null.
        QCOMPARE(AyarlarDurumu::ayarGovdesi(QStringLiteral("sira"), yeni.muaflar).dump(),
                 std::string(R"({"cinsiyet":"sira","muaflar":["t9"]})"));
        QCOMPARE(AyarlarDurumu::ayarGovdesi(QStringLiteral("yok"), {}, QStringLiteral("yok")).dump(),
                 std::string(R"({"cinsiyet":"yok","muaflar":[],"gozetmen":"yok"})"));

        const QList<KelebekOgrenci> ogrenciler{ogrenci("a", "1", "9-A"), ogrenci("b", "2", "9-A")};
        d.ozelEkle(ogrenciler[1]);
        // A student with a special case is no longer offered as a candidate; taking the case out
        // below offers the student again.
        QCOMPARE(d.adaylar(ogrenciler).size(), 1);
        // A new case starts as "front row", with no room and without the single-seat flag.
        QVERIFY(d.ozel.front().onSira && !d.ozel.front().tek && !d.ozel.front().salonId);
        // Fields not named keep their value, so on_sira is still true in the body below.
        d.ozelDegistir(0, {.salonId = QStringLiteral("s1")});
        QCOMPARE(d.ozelGovdesi().dump(),
                 std::string(R"({"ozel":[{"ogrenci_id":"b","on_sira":true,"salon_id":"s1","tek":false}]})"));
        d.ozelCikar(0);
        QCOMPARE(d.adaylar(ogrenciler).size(), 2);
    }

    // What a settings save compares of the service's copy: the gender rule
    // and the exempt teachers as a set. The invigilator default does not
    // count: a write sets it to the value not shown, which a colleague's
    // change can only have set already.
    void ayarOzu_data()
    {
        QTest::addColumn<QString>("ayarlar");
        QTest::addColumn<bool>("degisik");
        QTest::newRow("aynısı") << R"({"cinsiyet": "sira", "muaflar": ["t1", "t2"]})" << false;
        QTest::newRow("başka sırada") << R"({"cinsiyet": "sira", "muaflar": ["t2", "t1"]})" << false;
        QTest::newRow("gözetmen ataması") << R"({"cinsiyet": "sira", "muaflar": ["t1", "t2"], "gozetmen": "yok"})"
                                          << false;
        QTest::newRow("muaf eklendi") << R"({"cinsiyet": "sira", "muaflar": ["t1", "t2", "t3"]})" << true;
        QTest::newRow("muaf çıktı") << R"({"cinsiyet": "sira", "muaflar": ["t2"]})" << true;
        QTest::newRow("kız-erkek ayrımı") << R"({"cinsiyet": "salon", "muaflar": ["t1", "t2"]})" << true;
        // Settings missing from the service's copy count as changed, so a save cannot pass as if
        // nothing had happened.
        QTest::newRow("ayar yok") << "null" << true;
    }
    void ayarOzu()
    {
        QFETCH(QString, ayarlar);
        QFETCH(bool, degisik);
        // The last argument is the function that draws the comparable part out of the whole
        // answer; degisik() below is handed that whole answer.
        ButunKayit kayit(QStringLiteral("Sınav ayarları"), QString(), AyarlarDurumu::okunanAyarOzu);
        // What was loaded is given in its short form, and must have the same shape as what
        // okunanAyarOzu draws from the answer.
        kayit.ozuYuklendi(AyarlarDurumu::ayarOzu(QStringLiteral("sira"), {QStringLiteral("t1"), QStringLiteral("t2")}));
        const Json okunan{{"ayarlar", Json::parse(ayarlar.toStdString())}, {"salonlar", Json::array()}};
        QCOMPARE(kayit.degisik(okunan), degisik);
    }

    // Unsaved ticks stand on the list they started from: a refresh that
    // brings a colleague's exemption leaves that list, which a save compares
    // with the service's, as it was.
    void muafTabaniIsaretlerinAltinda()
    {
        KelebekVeri v;
        v.muaflar = {QStringLiteral("t1")};
        AyarlarDurumu d;
        d.veriAl(v);
        QCOMPARE(d.muafTabani, QStringList{QStringLiteral("t1")});
        d.muafSec(QStringLiteral("t2"), true);
        v.muaflar = {QStringLiteral("t1"), QStringLiteral("t9")};
        d.veriAl(v);
        QCOMPARE(d.muafTabani, QStringList{QStringLiteral("t1")});
        QCOMPARE(d.muaflar, (QStringList{QStringLiteral("t1"), QStringLiteral("t2")}));
        // With the edit flag cleared, the next copy is taken in full and the base moves on with
        // it.
        d.muafDegisti = false;
        d.veriAl(v);
        QCOMPARE(d.muafTabani, v.muaflar);
    }

    void ogrenciArama_data()
    {
        QTest::addColumn<QString>("arama");
        // Positions in the list that was searched, not ids.
        QTest::addColumn<QList<qsizetype>>("sonuc");
        QTest::newRow("boş") << "" << QList<qsizetype>{0, 1, 2};
        QTest::newRow("Türkçe büyük") << "IŞIK ÇİĞDEM" << QList<qsizetype>{1};
        // Letters without their Turkish marks find the marked ones, and case does not matter
        // either: "isik" finds "Işık".
        QTest::newRow("harfsiz") << "isik cigdem" << QList<qsizetype>{1};
        QTest::newRow("küçük sınıf") << "10-b" << QList<qsizetype>{2};
        QTest::newRow("numara") << "  705" << QList<qsizetype>{0};
    }
    void ogrenciArama()
    {
        QFETCH(QString, arama);
        QFETCH(QList<qsizetype>, sonuc);
        KelebekOgrenci a = ogrenci("a", "705", "9-A");
        KelebekOgrenci b = ogrenci("b", "12", "9-A");
        // The blank before the stored name must not keep a search for name and surname from
        // matching.
        b.ad = QStringLiteral(" Işık");
        b.soyad = QStringLiteral("Çiğdem");
        KelebekOgrenci c = ogrenci("c", "13", "10-B");
        QCOMPARE(ogrenci_secimi::suz({a, b, c}, arama), sonuc);
    }

    void oturumUyarilari()
    {
        KelebekSinav s = sinav(R"({"oturum": {"id": "o", "ad": "A", "tarih": "t", "baslangic": "", "bitis": ""},
            "yerlesmeyen": [{"ogrenci_id": "1", "numara": "11", "ad": "Ali", "soyad": "Kaya"},
                            {"ogrenci_id": "2", "numara": "12", "ad": "Ece", "soyad": "Ak"},
                            {"ogrenci_id": "3", "numara": "13", "ad": "Can", "soyad": "Er"},
                            {"ogrenci_id": "4", "numara": "14", "ad": "Efe", "soyad": "Su"}]})");
        const QString dort = QStringLiteral("4 öğrenci yerleşmedi (yerleşimden sonra listeye eklenmiş ya da sınıfı "
                                            "değişmiş): 11 Ali Kaya, 12 Ece Ak, 13 Can Er, 14 Efe Su. Yeniden karıştırın.");
        // Up to four names are written out in full.
        QCOMPARE(kelebek_sinav::yerlesmeyenMetni(s), dort);
        // A fifth entry, here the first student once more, raises the count but adds no name; an
        // ellipsis follows the fourth.
        s.yerlesmeyen.append(s.yerlesmeyen.front());
        QVERIFY(kelebek_sinav::yerlesmeyenMetni(s).startsWith(QStringLiteral("5 öğrenci")));
        QVERIFY(kelebek_sinav::yerlesmeyenMetni(s).endsWith(QStringLiteral("14 Efe Su…. Yeniden karıştırın.")));
        s.yerlesmeyen.clear();
        QVERIFY(kelebek_sinav::yerlesmeyenMetni(s).isEmpty());

        s.yayinNedenleri = {QStringLiteral("gozetmen"), QStringLiteral("yerlesim")};
        // The warnings have an order of their own: placement comes first although the reasons list
        // the invigilators first.
        const QStringList u = kelebek_sinav::yayinUyarilari(s);
        QCOMPARE(u.size(), 2);
        QVERIFY(u[0].startsWith(QStringLiteral("Yayından sonra şubeler")));
        QVERIFY(u[1].startsWith(QStringLiteral("Yayından sonra gözetmenler")));
    }

    void ihlalOzetleri()
    {
        const KelebekSinav s = sinav(ihlalli);
        // The repeated sube_sira pair raises the total only once, and the sinav_sira pairs stay
        // out of this text; masaMetni() tells those.
        QCOMPARE(kelebek_sinav::ihlalMetni(s),
                 QStringLiteral("3 kural ihlali var (kırmızı çerçeveli koltuklar): Aynı şubeden iki öğrenci sıra "
                                "arkadaşı; Ön sırada oturması gereken öğrenci arkada; Aynı şubeden iki öğrenci önlü "
                                "arkalı. Yeniden karıştırın ya da elle düzeltin."));
        QVERIFY(kelebek_sinav::masaMetni(s).startsWith(QStringLiteral("2 masada sıra arkadaşları aynı sınava giriyor")));
        QCOMPARE(kelebek_sinav::salonIhlalSayisi(s, QStringLiteral("s1")), 3);
        QCOMPARE(kelebek_sinav::salonIhlalSayisi(s, QStringLiteral("s9")), 0);
        const auto isaret = kelebek_sinav::koltukIsaretleri(s, QStringLiteral("s1"));
        QVERIFY(isaret.value(2).kural);
        // Seats 1 and 2 are recorded twice for the same rule, yet the text appears once.
        QCOMPARE(isaret.value(2).metinler.size(), 1);
        // The one kind of record at seat 4 is sinav_sira, which does not count as a broken rule.
        // Seat 3 has that record too, but also on_sira, hence its rule mark and two texts.
        QVERIFY(!isaret.value(4).kural);
        QVERIFY(isaret.value(3).kural);
        QCOMPARE(isaret.value(3).metinler.size(), 2);
        // Seat 5 occurs in a record of room s9 alone and must not be marked in s1.
        QVERIFY(!isaret.contains(5));
        QVERIFY(kelebek_sinav::ihlalMetni(sinav(R"({"oturum": {"id": "o", "ad": "A", "tarih": "t", "baslangic": "",
            "bitis": ""}})")).isEmpty());
    }

    void seciliSalon()
    {
        const KelebekSinav s = sinav(ihlalli);
        QCOMPARE(kelebek_sinav::seciliSalon(s, QStringLiteral("s2"))->salon.id, QStringLiteral("s2"));
        // An id that is not in the exam, or none at all, falls back to the first room. The result
        // is empty only when the exam has no rooms, as below.
        QCOMPARE(kelebek_sinav::seciliSalon(s, QStringLiteral("yok"))->salon.id, QStringLiteral("s1"));
        QCOMPARE(kelebek_sinav::seciliSalon(s, std::nullopt)->salon.id, QStringLiteral("s1"));
        KelebekSinav bos = s;
        bos.salonlar.clear();
        QVERIFY(!kelebek_sinav::seciliSalon(bos, QStringLiteral("s1")));
    }

    // What a swap checks of a seat before it goes: who sits there, and
    // whether the seat can take a student at all.
    void koltukOzu_data()
    {
        QTest::addColumn<QString>("salon");
        QTest::addColumn<int>("koltuk");
        QTest::addColumn<QString>("oz");
        QTest::newRow("dolu") << "s1" << 1 << R"({"kullanilir":true,"ogrenci":"a"})";
        QTest::newRow("boş") << "s1" << 3 << R"({"kullanilir":true,"ogrenci":null})";
        // Seat 2 is in the room's "kapali" list. A closed seat, a number beyond the grid and an
        // unknown room give the same answer, so a swap handles them alike.
        QTest::newRow("kapalı") << "s1" << 2 << R"({"kullanilir":false,"ogrenci":null})";
        QTest::newRow("ızgaranın dışında") << "s1" << 31 << R"({"kullanilir":false,"ogrenci":null})";
        QTest::newRow("salon sınavda yok") << "s9" << 1 << R"({"kullanilir":false,"ogrenci":null})";
    }
    void koltukOzu()
    {
        QFETCH(QString, salon);
        QFETCH(int, koltuk);
        QFETCH(QString, oz);
        const KelebekSinav s = sinav(R"({"oturum": {"id": "o", "ad": "A", "tarih": "2025-01-14", "baslangic": "",
            "bitis": ""}, "salonlar": [{"id": "s1", "ad": "A", "kapali": [2], "yerler": [{"koltuk": 1, "ogrenci_id": "a"}]}]})");
        QCOMPARE(kelebek_sinav::koltukOzu(s, {koltuk, salon}).dump(), oz.toStdString());
    }

    void yayinVeOnaylar()
    {
        // The steps below build on each other, from an unplaced exam through placed and published
        // to one with unpublished changes.
        KelebekSinav s = sinav(ihlalli);
        s.ad = QStringLiteral("Fizik");
        // Nothing has been placed yet, so there is no manual work to lose and no question to ask.
        QVERIFY(!kelebek_sinav::yerlestirmeOnayi(s));
        QCOMPARE(kelebek_sinav::yayinDugmesi(s), QStringLiteral("Yayınla"));
        QCOMPARE(kelebek_sinav::yayinOnayi(s).metin,
                 QStringLiteral("Bu sınavda gözetmen atanmadığı için kimseye bildirim gitmez."));
        QCOMPARE(kelebek_sinav::yayinMesaji(s), QStringLiteral("Sınav yayınlandı."));
        QCOMPARE(kelebek_sinav::silmeOnayi(s).metin, QStringLiteral("\"Fizik\" silinir. Geri alınamaz."));
        // An exam without a placement cannot be published, even when the second argument allows
        // it.
        QVERIFY(!kelebek_sinav::yayinEtkin(s, true));

        s.yerlesti = true;
        // One invigilator in one room is enough to change the confirmation and the message.
        s.salonlar[1].gozetmenler.append({QStringLiteral("Ali"), QStringLiteral("t")});
        QVERIFY(kelebek_sinav::yayinEtkin(s, true));
        QVERIFY(!kelebek_sinav::yayinEtkin(s, false));
        QVERIFY(kelebek_sinav::yayinOnayi(s).metin.startsWith(QStringLiteral("Gözetmenlere görevleri")));
        QCOMPARE(kelebek_sinav::yayinMesaji(s), QStringLiteral("Sınav yayınlandı; gözetmenlere bildirim gitti."));
        QCOMPARE(kelebek_sinav::yerlestirmeOnayi(s)->metin,
                 QStringLiteral("Öğrenciler baştan yerleştirilir; elle yaptığınız yer değişiklikleri kaybolur."));

        s.yayinda = true;
        QCOMPARE(kelebek_sinav::yayinDugmesi(s), QStringLiteral("Yayında"));
        // Once published, the button rests until a change is waiting, which yayinBekliyor sets
        // further down.
        QVERIFY(!kelebek_sinav::yayinEtkin(s, true));
        QVERIFY(kelebek_sinav::yerlestirmeOnayi(s)->metin.endsWith(
            QStringLiteral(" Sınav yayında: öğrencilerin yerleri değişir, çıktıları yeniden alın.")));
        QCOMPARE(kelebek_sinav::silmeOnayi(s).metin,
                 QStringLiteral("\"Fizik\" silinir. Gözetmenlere iptal bildirimi gider. Geri alınamaz."));
        s.yayinBekliyor = true;
        s.yayinNedenleri = {QStringLiteral("gozetmen")};
        QCOMPARE(kelebek_sinav::yayinDugmesi(s), QStringLiteral("Değişiklikleri yayınla"));
        QCOMPARE(kelebek_sinav::yayinOnayi(s).metin, QStringLiteral("Görevi değişen gözetmenlere bildirim gider."));
        // A new time concerns each invigilator, so it overrides the narrower text about changed
        // duties.
        s.yayinNedenleri.append(QStringLiteral("zaman"));
        QCOMPARE(kelebek_sinav::yayinOnayi(s).baslik, QStringLiteral("Değişiklikleri yayınla"));
        QCOMPARE(kelebek_sinav::yayinOnayi(s).metin,
                 QStringLiteral("Bütün gözetmenlere sınavın yeni tarihi / saati bildirilir."));
    }

    void govdeler()
    {
        KelebekSinav s = sinav(ihlalli);
        s.salonlar[1].gozetmenler = {{QStringLiteral("Ali"), QStringLiteral("t1")}, {QStringLiteral("Can"), QStringLiteral("t2")}};
        // The body carries the whole exam: s1 gets the new, empty list, and s2 is repeated with
        // the teachers it has.
        QCOMPARE(kelebek_sinav::gozetmenGovdesi(s, QStringLiteral("s1"), {}).dump(),
                 std::string(R"({"salonlar":[{"salon_id":"s1","kullanicilar":[]},{"salon_id":"s2","kullanicilar":["t1","t2"]}]})"));
        QCOMPARE(kelebek_sinav::digerGozetmenler(s, QStringLiteral("s1")), (QSet<QString>{"t1", "t2"}));
        // A seat is written number first, then room, while the body puts the room first.
        QCOMPARE(kelebek_sinav::degistirGovdesi({3, QStringLiteral("s1")}, {7, QStringLiteral("s2")}).dump(),
                 std::string(R"({"a":{"salon_id":"s1","koltuk":3},"b":{"salon_id":"s2","koltuk":7}})"));
    }

    // An ISO date turns into day.month.year. The slash in the exam and room names becomes a dash,
    // and the tab in "Lab\t1/2" disappears, which gives "Lab1-2". An unknown kind gives an empty
    // name.
    void dosyaAdlari_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("ad");
        QTest::newRow("salon") << "salon" << "Salon_Listeleri_1. Dönem - Matematik_14.01.2025.pdf";
        QTest::newRow("tek salon") << "tek_salon" << "Salon_Lab1-2_1. Dönem - Matematik_14.01.2025.pdf";
        QTest::newRow("şube") << "sube" << "Sube_Listeleri_1. Dönem - Matematik_14.01.2025.pdf";
        QTest::newRow("yoklama") << "yoklama" << "Yoklama_Imza_1. Dönem - Matematik_14.01.2025.pdf";
        QTest::newRow("gözetmen") << "gozetmen" << "Gozetmen_Cizelgesi_1. Dönem - Matematik_14.01.2025.pdf";
        QTest::newRow("zarf") << "zarf" << "Zarf_Dagilimi_1. Dönem - Matematik_14.01.2025.pdf";
        QTest::newRow("excel") << "excel" << "Kelebek_1. Dönem - Matematik_14.01.2025.xlsx";
        QTest::newRow("bilinmeyen") << "baska" << "";
    }
    void dosyaAdlari()
    {
        QFETCH(QString, tur);
        QFETCH(QString, ad);
        KelebekSinav s = sinav(R"({"oturum": {"id": "o", "ad": "1. Dönem / Matematik", "tarih": "2025-01-14",
            "baslangic": "", "bitis": ""}, "salonlar": [{"id": "s1", "ad": "Lab\t1/2"}]})");
        QCOMPARE(kelebek_sinav::dosyaAdi(tur, s, &s.salonlar.front()), ad);
    }

    void dosyaKokuTemizlenir()
    {
        KelebekSinav s;
        s.ad = QStringLiteral("a\\b:c*d?e\"f<g>h|i") + QChar(7);
        s.tarih = QStringLiteral("14/01/2025");
        // Each of the eight forbidden characters becomes a dash, and the control character at the
        // end is dropped. The date is not in ISO form, so it is kept and only its slashes change.
        QCOMPARE(kelebek_sinav::dosyaKoku(s), QStringLiteral("a-b-c-d-e-f-g-h-i_14-01-2025"));
    }

    void zarfTablosu()
    {
        const KelebekSinav s = sinav(R"({"oturum": {"id": "o", "ad": "A", "tarih": "t", "baslangic": "", "bitis": ""},
            "subeler": [{"sinif": "9-A", "ders": "Fizik"}, {"sinif": "11-A", "ders": "Kimya"}],
            "salonlar": [{"id": "s1", "ad": "A", "yerler": [{"koltuk": 1, "ogrenci_id": "a", "sinif": "9-A", "ders": "Fizik"},
                                                           {"koltuk": 2, "ogrenci_id": "b", "sinif": "9-B", "ders": "Fizik"}]},
                         {"id": "s2", "ad": "B"},
                         {"id": "s3", "ad": "C", "yerler": [{"koltuk": 1, "ogrenci_id": "c", "sinif": "10-A", "ders": "Fizik"}]}]})");
        const kelebek_sinav::ZarfTablosu t = kelebek_sinav::zarfTablosu(s);
        // The kinds come from the sections and the seats together: grade 10 physics appears only
        // on a seat, grade 11 chemistry only in a section.
        QCOMPARE(t.turler.size(), 3);
        // Room s2 has no students and gets no row.
        QCOMPARE(t.satirlar.size(), 2);
        // 9-A and 9-B share a kind, so room A needs two. Kinds not needed in a room are empty
        // rather than 0, while the totals below do show 0.
        QCOMPARE(t.satirlar[0].sayilar, (QList<std::optional<qint64>>{2, std::nullopt, std::nullopt}));
        QCOMPARE(t.turToplamlari, (QList<qint64>{2, 1, 0}));
        QCOMPARE(t.toplam, 3);
    }

    void gozetmenSecimi()
    {
        KelebekSinavSalonu salon;
        salon.salon.ad = QStringLiteral("Lab");
        salon.gozetmenSayisi = 2;
        // The room starts with m already assigned, and m is also among the teachers of other rooms
        // passed below.
        salon.gozetmenler = {{QStringLiteral("Meşgul"), QStringLiteral("m")}};
        const QList<KelebekOgretmeni> ogretmenler{
            {QStringLiteral("Zeki Ak"), 1, QStringLiteral("z"), QStringLiteral("ogretmen")},
            {QStringLiteral("Meşgul"), 0, QStringLiteral("m"), QStringLiteral("ogretmen")},
            {QStringLiteral("Ayla Su"), 1, QStringLiteral("a"), QStringLiteral("yonetici")},
            {QStringLiteral("İpek Er"), 0, QStringLiteral("i"), QStringLiteral("ogretmen")},
            {QStringLiteral("Nöbetçi"), 3, QStringLiteral("n"), QStringLiteral("ogretmen")}};
        // The last argument maps a teacher to the place of duty that day and the lesson at that
        // hour: n is on duty at an unnamed place, z has both.
        GozetmenSecimi g(salon, ogretmenler, {QStringLiteral("m")},
                         {{QStringLiteral("n"), {QString(), std::nullopt}},
                          {QStringLiteral("z"), {QStringLiteral("Kapı"), QStringLiteral("Kimya")}}});
        QStringList sira;
        for (const KelebekOgretmeni &o : g.liste(QString()))
            sira.append(o.id);
        // Teachers who can be picked come first, by their number of past duties 0, 1, 3; the busy
        // m and z follow. Being on duty alone, as n is, does not make a teacher busy.
        QCOMPARE(sira, (QStringList{"i", "a", "n", "m", "z"}));
        QCOMPARE(g.baslik(), QStringLiteral("Lab: gözetmen (en çok 2)"));
        QCOMPARE(GozetmenSecimi::altYazi(ogretmenler[2]), QStringLiteral("1 gözetmenlik (bu öğretim yılı) · yönetici"));
        QCOMPARE(g.isaretler(QStringLiteral("z")).size(), 2);
        QCOMPARE(g.isaretler(QStringLiteral("z"))[1].metin, QStringLiteral("O gün nöbetçi: Kapı"));
        QCOMPARE(g.isaretler(QStringLiteral("n")).front().metin, QStringLiteral("O gün nöbetçi"));
        QCOMPARE(g.isaretler(QStringLiteral("m")).front().metin, QStringLiteral("Bu sınavda başka salonda"));

        // Busy teachers neither join nor leave.
        g.isaretle(QStringLiteral("m"), false);
        g.isaretle(QStringLiteral("z"), true);
        QCOMPARE(g.secili(), QStringList{"m"});
        g.isaretle(QStringLiteral("i"), true);
        // The limit is two. m and i fill it, so ticking n pushes out the longest-held choice; m
        // leaves through the limit although it could not be unticked.
        g.isaretle(QStringLiteral("n"), true);
        QCOMPARE(g.secili(), (QStringList{"i", "n"}));
        g.isaretle(QStringLiteral("i"), false);
        QCOMPARE(g.secili(), QStringList{"n"});

        // Plain lower-casing: "i" does not find "İ".
        QCOMPARE(g.liste(QStringLiteral("AYLA")).size(), 1);
        QCOMPARE(g.liste(QStringLiteral("ipek")).size(), 0);
    }

    void gozetmenSiniriEnAzBir()
    {
        KelebekSinavSalonu salon;
        salon.gozetmenSayisi = 0;
        GozetmenSecimi g(salon, {{QStringLiteral("A"), 0, QStringLiteral("a"), QStringLiteral("ogretmen")},
                                 {QStringLiteral("B"), 0, QStringLiteral("b"), QStringLiteral("ogretmen")}},
                         {}, {});
        // A room that asks for no invigilators still allows one.
        QCOMPARE(g.sinir(), 1);
        g.isaretle(QStringLiteral("a"), true);
        // With a limit of one, a second tick replaces the first instead of being refused.
        g.isaretle(QStringLiteral("b"), true);
        QCOMPARE(g.secili(), QStringList{"b"});
    }
};

KAVROLA_TEST_GUISIZ(TstKelebekEkranlari)
#include "tst_kelebek_ekranlari.moc"
