/*
 * Loads the large generated school into one fake server shared by the whole class, then checks its
 * data from several sides. Most tests read the JSON straight out of the server object: figures,
 * repeatability, name lengths, the timetable rules and the references between sections. The last
 * one makes the server listen and asks the same data through the API client after a sign-in. The
 * data is filled once before the first test, so the tests may read it but must leave it unchanged
 * for those that follow.
 */
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/oturum.h"
#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/dogrulayici.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "yardimci_gorev.h"
#include "yardimci_tercih.h"

#include <QTemporaryDir>
#include <QTest>

#include <set>

using Json = nlohmann::ordered_json;

namespace {

// The session wants its text suppliers as tasks, so this one finishes at once with the given text.
// The parameter is taken by value because the coroutine frame then owns it; a reference to a
// temporary could dangle.
QCoro::Task<QString> buyukOkulSabiti(QString metin)
{
    co_return metin;
}

// Collects one text field of every item as a set, so repeats collapse: 1200 students read by
// "sinif" leave 40 values. The items are const, so operator[] cannot add a missing key; each item
// must have the field, and as text.
std::set<std::string> buyukKimlikler(const Json &liste, const char *anahtar = "id")
{
    std::set<std::string> s;
    for (const Json &k : liste)
        s.insert(k[anahtar].get<std::string>());
    return s;
}

// Counts the items whose flag is true. An item without the flag counts as false, so a record may
// leave it out.
size_t buyukSayi(const Json &liste, const char *anahtar)
{
    return size_t(std::count_if(liste.begin(), liste.end(), [&](const Json &o) { return o.value(anahtar, false); }));
}

} // namespace

// The generated school of real size the fake service serves on request: the
// figures the tests and the README name, a timetable the engine accepts, and
// no reference to an account or student that is not there.
class TstBuyukOkul : public QObject
{
    Q_OBJECT

    SahteSunucu sunucu_;

private Q_SLOTS:
    // Qt Test calls this once, before the first data function, which already needs the loaded
    // school to work out its rows.
    void initTestCase()
    {
        sunucu_.buyukOkulYukle();
    }

    // The counting happens here and sayilar() only compares. With one row for each figure, a wrong
    // figure does not hide the others.
    void sayilar_data()
    {
        QTest::addColumn<qsizetype>("sayi");
        QTest::addColumn<qsizetype>("beklenen");
        const Json &v = sunucu_.veri();
        const Json &ogr = v["ogrenciler"]["ogrenciler"];
        const Json &hesaplar = v["kullanicilar"];
        // Qt Test checks the type of a streamed value against its column, so the size_t counts are
        // turned into qsizetype before they go into the row.
        const auto satir = [](const char *ad, size_t sayi, qsizetype beklenen) {
            QTest::newRow(ad) << qsizetype(sayi) << beklenen;
        };
        satir("hesaplar", hesaplar.size(), 90);
        // Two of the 90 accounts are inactive, so code that filters on "aktif" has something to
        // leave out.
        satir("etkin hesaplar", buyukSayi(hesaplar, "aktif"), 88);
        satir("öğrenciler", ogr.size(), 1200);
        satir("şubeler", buyukKimlikler(ogr, "sinif").size(), 40);
        satir("pansiyonlular", buyukSayi(ogr, "pansiyon"), 250);
        satir("taşımalılar", buyukSayi(ogr, "tasimali"), 60);
        satir("MESEM öğrencileri", v["mesem"]["ogrenciler"].size(), 120);
        satir("gönderilen duyurular", v["yonetim"]["duyurular"].size(), 300);
        satir("işlem kayıtları", v["yonetim"]["islem_kayitlari"].size(), 2000);
        satir("tahtalar", v["tahta"]["tahtalar"].size(), 200);
        // Each entry is one placed period: 40 sections with 5 * 8 = 40 periods each make 1600, the
        // number the engine must also report in dersProgramiKuralaUyar().
        satir("yerleşen ders saatleri",
              v["ders_programlari"]["programlar"][0]["surumler"][0]["belge"]["yerlesimler"].size(), 40 * 5 * 8);
    }
    void sayilar()
    {
        QFETCH(qsizetype, sayi);
        QFETCH(qsizetype, beklenen);
        QCOMPARE(sayi, beklenen);
    }

    // A second server, loaded on its own, must hold equal JSON; a value drawn afresh on each load
    // would show up here.
    void ayniOkulHerSeferinde()
    {
        SahteSunucu ikinci;
        ikinci.buyukOkulYukle();
        QVERIFY(ikinci.veri() == sunucu_.veri());
        // Every section holds 30, 9-A to 12-J.
        std::map<std::string, int> mevcut;
        for (const Json &o : sunucu_.veri()["ogrenciler"]["ogrenciler"])
            ++mevcut[o["sinif"].get<std::string>()];
        QCOMPARE(mevcut.size(), size_t(40));
        // Only the two end names are looked up. Together with 30 students in each of the 40
        // sections this accounts for all 1200.
        QVERIFY(mevcut.count("9-A") && mevcut.count("12-J"));
        for (const auto &[sinif, n] : mevcut)
            QVERIFY2(n == 30, sinif.c_str());
    }

    // Lengths are taken after conversion to QString, where a letter such as ğ counts as one; in
    // the UTF-8 std::string it would count as two. For students the space between first and last
    // name is part of the 80.
    void uzunAdlar()
    {
        int hesap = 0, ogrenci = 0;
        for (const Json &k : sunucu_.veri()["kullanicilar"])
            hesap += QString::fromStdString(k["ad_soyad"].get<std::string>()).size() == 80;
        for (const Json &o : sunucu_.veri()["ogrenciler"]["ogrenciler"])
            ogrenci += QString::fromStdString(o["ad"].get<std::string>() + " " + o["soyad"].get<std::string>()).size() == 80;
        QCOMPARE(hesap, 4);
        QCOMPARE(ogrenci, 3);
    }

    // The engine reads the timetable and finds no broken rule: no teacher,
    // section or room in two places, every section's 40 periods placed.
    void dersProgramiKuralaUyar()
    {
        const Json &belge = sunucu_.veri()["ders_programlari"]["programlar"][0]["surumler"][0]["belge"];
        const ProgramBelgesi b = ProgramBelgesi::fromJson(belge);
        const DogrulamaSonucu s = dogrulayici::dogrula(b.okul, b.yerlesimler);
        QStringList ihlaller;
        for (const Ihlal &i : s.ihlaller)
            ihlaller << i.toString();
        // The message shows at most the first five broken rules, so a badly broken timetable does
        // not flood the log.
        QVERIFY2(s.gecerli(), qPrintable(ihlaller.mid(0, 5).join(QLatin1Char('\n'))));
        QCOMPARE(*s.ozet.bul(QStringLiteral("yerlesen_saat")), 1600);
        // The two figures complement each other: 1600 placed periods fill the 40 * 40 slots, so no
        // section may have a free one.
        QCOMPARE(*s.ozet.bul(QStringLiteral("sube_bos_saat")), 0);
        // The timetable's teachers are the school's accounts.
        const std::set<std::string> hesaplar = buyukKimlikler(sunucu_.veri()["kullanicilar"]);
        for (const Json &t : belge["ogretmenler"])
            QVERIFY(hesaplar.count(t["kullanici"].get<std::string>()));
    }

    // Ids are gathered into sets first, and each reference is then a lookup. The account set
    // includes inactive accounts; only the two weekly rosters are held to the active teachers.
    void kimliklerVar()
    {
        const Json &v = sunucu_.veri();
        const std::set<std::string> hesaplar = buyukKimlikler(v["kullanicilar"]);
        const std::set<std::string> ogrenciler = buyukKimlikler(v["ogrenciler"]["ogrenciler"]);
        std::set<std::string> etkinOgretmenler;
        for (const Json &k : v["kullanicilar"]) {
            if (k["rol"] == "ogretmen" && k["aktif"] == true)
                etkinOgretmenler.insert(k["id"].get<std::string>());
        }
        // This week's and next week's rosters put every active teacher on duty.
        for (const char *hafta : {"0", "1"}) {
            // Comparing sets works both ways: a teacher left out fails, and so does an id that is
            // no active teacher. Several duties in one week count once.
            std::set<std::string> nobetciler;
            for (const Json &a : v["nobet"]["haftalar"][hafta]["kayit"]["atamalar"])
                nobetciler.insert(a["kullanici_id"].get<std::string>());
            QVERIFY2(nobetciler == etkinOgretmenler, hafta);
        }
        // A month without a record or without assignments passes with nothing to check. Here an id
        // only has to be an existing account, active or not.
        for (const auto &[ay, donem] : v["nobet"]["aylar"].items()) {
            for (const Json &a : donem.value("kayit", Json::object()).value("atamalar", Json::array()))
                QVERIFY2(hesaplar.count(a["kullanici_id"].get<std::string>()), ay.c_str());
        }
        for (const Json &p : v["mesem"]["program"])
            QVERIFY(hesaplar.count(p["ogretmen_id"].get<std::string>()));
        // The three sections keep their attendance in the same shape, so one loop serves them and
        // the failure message names the section.
        for (const char *dosya : {"pansiyon", "servis", "yemek"}) {
            for (const Json &y : v[dosya]["yoklamalar"])
                QVERIFY2(ogrenciler.count(y["ogrenci_id"].get<std::string>()), dosya);
        }
        for (const Json &i : v["pansiyon"]["izinler"]) {
            const std::string id = i["ogrenci_id"].get<std::string>();
            QVERIFY(ogrenciler.count(id));
        }
        for (const Json &i : v["kiyafet"]["ihlaller"])
            QVERIFY(ogrenciler.count(i["ogrenci_id"].get<std::string>()));
        // Equality, not mere inclusion: the exam seating must know every student of the school and
        // no one else.
        QCOMPARE(buyukKimlikler(v["kelebek"]["ogrenciler"]), ogrenciler);
        for (const Json &o : v["kelebek"]["oturumlar"]) {
            for (const Json &sl : o["salonlar"])
                QVERIFY(buyukKimlikler(v["kelebek"]["salonlar"]).count(sl["salon_id"].get<std::string>()));
        }
    }

    // Signed in with the small school's code and administrator, the service
    // answers from the large school.
    void ayniGirisIleAcilir()
    {
        QTemporaryDir dizin;
        tercihleriYalit(dizin.path());
        // The client takes the address when it is built, so the server is started before it.
        sunucu_.dinle();
        ApiIstemcisi istemci({QUrl(sunucu_.adres())});
        BellekGizliDeposu depo;
        // The session is given the client and the store. Locals are destroyed in reverse order, so
        // both outlive it.
        Oturum oturum(istemci, depo, [] { return buyukOkulSabiti(QStringLiteral("PC")); },
                      [] { return buyukOkulSabiti(QStringLiteral("1.0.0")); });
        // girisYap() gets only a user name and a password; the school code has to be in the
        // preferences before the session starts.
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        QVERIFY(!bitir(oturum.baslat()).hata);
        QVERIFY(!bitir(oturum.girisYap(QStringLiteral("kemal.aydin"), QStringLiteral("Yonetici.2024"))).hata);
        QCOMPARE(oturum.durum(), OturumDurumu::acik);
        const auto yanit = bitir(istemci.get(QStringLiteral("/v1/yonetim/kullanicilar")));
        QVERIFY(!yanit.hata);
        // All 90 accounts are listed, the two inactive ones included.
        QCOMPARE(yanit.deger->at("kullanicilar").size(), size_t(90));
    }
};

KAVROLA_TEST_GUISIZ(TstBuyukOkul)
#include "tst_buyuk_okul.moc"
