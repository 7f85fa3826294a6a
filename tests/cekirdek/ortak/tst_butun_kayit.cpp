#include "cekirdek/ortak/butun_kayit.h"
#include "cekirdek/ortak/oturum.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "yardimci_gorev.h"
#include "yazma_izi.h"

#include "cekirdek/ortak/json_okuma.h"

#include <QTest>
#include <QTimer>

namespace {

QCoro::Task<QString> butunKayitMetni(QString metin)
{
    co_return metin;
}

// A record of its own on the fake service: `GET /v1/deneme/kayit` gives it,
// `PUT` replaces it, and the test plays the colleague on `veri()`.
struct KayitOrtami
{
    SahteSunucu sunucu;
    BellekGizliDeposu depo;
    std::unique_ptr<ApiIstemcisi> istemci;
    std::unique_ptr<Oturum> oturum;
    int okumalar = 0;
    int yazmalar = 0;

    KayitOrtami()
    {
        sunucu.veri()["deneme_kaydi"] = {{"ad", "Kemal Aydın"}, {"yardimcilar", {"Ayşe Taş"}}, {"surum", 1}};
        sunucu.ekle(QStringLiteral("GET"), QStringLiteral("/v1/deneme/kayit"), [this](const SahteSunucu::Istek &, SahteSunucu &s) {
            ++okumalar;
            return SahteSunucu::Yanit::json(s.veri()["deneme_kaydi"]);
        });
        sunucu.ekle(QStringLiteral("PUT"), QStringLiteral("/v1/deneme/kayit"), [this](const SahteSunucu::Istek &i, SahteSunucu &s) {
            ++yazmalar;
            s.veri()["deneme_kaydi"] = i.json;
            return SahteSunucu::Yanit::json(i.json);
        });
        // A list of records, each written on its own by id.
        sunucu.veri()["deneme_listesi"] = SahteSunucu::Json::array(
            {{{"id", "k-1"}, {"ad", "Ali Veli"}, {"aktif", true}}, {{"id", 2}, {"ad", "Cem Ak"}, {"aktif", true}}});
        sunucu.ekle(QStringLiteral("GET"), QStringLiteral("/v1/deneme/liste"), [this](const SahteSunucu::Istek &, SahteSunucu &s) {
            ++okumalar;
            return SahteSunucu::Yanit::json({{"kayitlar", s.veri()["deneme_listesi"]}});
        });
        sunucu.ekle(QStringLiteral("GET"), QStringLiteral("/v1/deneme/liste/:id"), [this](const SahteSunucu::Istek &i, SahteSunucu &s) {
            ++okumalar;
            for (const SahteSunucu::Json &k : s.veri()["deneme_listesi"]) {
                if (json_okuma::metinHali(k["id"]) == i.parametre(QStringLiteral("id")))
                    return SahteSunucu::Yanit::json(k);
            }
            return SahteSunucu::Yanit::hata(404, QStringLiteral("bulunamadi"), QStringLiteral("İstenen kayıt bulunamadı."));
        });
        sunucu.ekle(QStringLiteral("DELETE"), QStringLiteral("/v1/deneme/liste/:id"), [this](const SahteSunucu::Istek &i, SahteSunucu &s) {
            ++yazmalar;
            SahteSunucu::Json &liste = s.veri()["deneme_listesi"];
            for (auto it = liste.begin(); it != liste.end(); ++it) {
                if (json_okuma::metinHali((*it)["id"]) == i.parametre(QStringLiteral("id"))) {
                    liste.erase(it);
                    break;
                }
            }
            return SahteSunucu::Yanit::json(SahteSunucu::Json::object());
        });
        sunucu.dinle();
        istemci = std::make_unique<ApiIstemcisi>(QList<QUrl>{QUrl(sunucu.adres())});
        oturum = std::make_unique<Oturum>(*istemci, depo, [] { return butunKayitMetni(QStringLiteral("PC")); },
                                          [] { return butunKayitMetni(QStringLiteral("1.0.0+1")); });
    }

    SahteSunucu::Json &kayit() { return sunucu.veri()["deneme_kaydi"]; }
    SahteSunucu::Json &liste() { return sunucu.veri()["deneme_listesi"]; }
    // The name of the record under an id, empty when there is none.
    QString kimlikteki(const QString &id)
    {
        for (const SahteSunucu::Json &k : liste()) {
            if (json_okuma::metinHali(k["id"]) == id)
                return QString::fromStdString(k.value("ad", ""));
        }
        return {};
    }
};

} // namespace

// The one way a whole record is written: the service's copy is read and
// compared with the loaded one (as far as the write carries it) before the
// write, and a colleague's change is never written over unasked.
class TstButunKayit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void yazim_data()
    {
        QTest::addColumn<bool>("meslektas");
        QTest::addColumn<bool>("yalnizSurum");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<int>("sorular");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("sunucudaAd");

        using S = ButunKayit::Sonuc;
        // Nobody else saved: no question, the write goes.
        QTest::newRow("değişmemiş") << false << false << int(Cakisma::vazgec) << 0 << int(S::yazildi) << "Fatma Kaya";
        // A colleague changed what the write carries: each answer does what it says.
        QTest::newRow("vazgeç") << true << false << int(Cakisma::vazgec) << 1 << int(S::vazgecildi) << "Ali Veli";
        QTest::newRow("yeniden yükle") << true << false << int(Cakisma::yenidenYukle) << 1 << int(S::yenidenYuklendi)
                                       << "Ali Veli";
        QTest::newRow("yine de kaydet") << true << false << int(Cakisma::ustuneYaz) << 1 << int(S::yazildi)
                                        << "Fatma Kaya";
        // A change of what the write does not carry is no conflict.
        QTest::newRow("yalnız sürüm") << true << true << int(Cakisma::vazgec) << 0 << int(S::yazildi) << "Fatma Kaya";
    }
    void yazim()
    {
        QFETCH(bool, meslektas);
        QFETCH(bool, yalnizSurum);
        QFETCH(int, cevap);
        QFETCH(int, sorular);
        QFETCH(int, sonuc);
        QFETCH(QString, sunucudaAd);

        KayitOrtami o;
        QObject sahip;
        ButunKayit kayit(QStringLiteral("Müdür"), QStringLiteral("/v1/deneme/kayit"), [](const ButunKayit::Json &j) {
            return ButunKayit::Json{{"ad", j.value("ad", "")}, {"yardimcilar", j.value("yardimcilar", ButunKayit::Json::array())}};
        });
        kayit.yuklendi(o.kayit());
        if (meslektas) {
            if (yalnizSurum) {
                o.kayit()["surum"] = 2;
            } else {
                o.kayit()["ad"] = "Ali Veli";
                o.kayit()["yardimcilar"].push_back("Cem Ak");
            }
        }
        int soruldu = 0;
        const ButunKayit::Soru sor = [&soruldu, cevap](const ButunKayit::Json &taze) -> QCoro::Task<Cakisma> {
            ++soruldu;
            // The question sees the service's copy as read.
            if (taze.value("ad", "") != "Ali Veli")
                co_return Cakisma::vazgec;
            co_return Cakisma(cevap);
        };
        const ButunKayit::Json govde{{"ad", "Fatma Kaya"}, {"yardimcilar", {"Ayşe Taş"}}};
        const ButunKayit::Yazma yazma = [govde](ApiIstemcisi &api) { return api.put(QStringLiteral("/v1/deneme/kayit"), govde); };
        const ButunKayit::Sonuc s = sonucunuAl(kayit.yaz(*o.oturum, &sahip, sor, yazma));

        QCOMPARE(soruldu, sorular);
        QCOMPARE(int(s.tur), sonuc);
        QCOMPARE(QString::fromStdString(o.kayit().value("ad", "")), sunucudaAd);
        // One read of the record (and one more after "Yine de kaydet" or
        // "Yeniden yükle"), and a write only when the user let it go.
        QCOMPARE(o.okumalar, sorular > 0 && Cakisma(cevap) != Cakisma::vazgec ? 2 : 1);
        QCOMPARE(o.yazmalar, s.tur == ButunKayit::Sonuc::yazildi ? 1 : 0);
        if (s.tur == ButunKayit::Sonuc::yenidenYuklendi) {
            // The service's copy is now the loaded one: the next save asks
            // no more.
            QCOMPARE(s.json.value("ad", ""), "Ali Veli");
            QVERIFY(!kayit.degisik(o.kayit()));
        }
    }

    // A colleague saves again while the question stands open: "Yine de
    // kaydet" does not write over the change nobody was shown. The record
    // is read once more, the question comes again with the newer copy, and
    // the write goes only after a question whose copy still stands; the
    // body is the one the screen holds when the write goes out. "Yeniden
    // yükle" gives the copy the service holds as the user chooses, not the
    // one the question was about, and the next save stands on it.
    void sorudaykenYeniDegisiklik_data()
    {
        QTest::addColumn<int>("ilkCevap");
        QTest::addColumn<int>("ikinciCevap");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("sunucudaAd");
        using S = ButunKayit::Sonuc;
        const int ustuneYaz = int(Cakisma::ustuneYaz);
        QTest::newRow("yine de kaydet") << ustuneYaz << ustuneYaz << int(S::yazildi) << "Fatma Kaya";
        QTest::newRow("vazgeç") << ustuneYaz << int(Cakisma::vazgec) << int(S::vazgecildi) << "Cem Ak";
        QTest::newRow("yeniden yükle") << ustuneYaz << int(Cakisma::yenidenYukle) << int(S::yenidenYuklendi) << "Cem Ak";
        QTest::newRow("ilk soruda yeniden yükle")
            << int(Cakisma::yenidenYukle) << int(Cakisma::vazgec) << int(S::yenidenYuklendi) << "Cem Ak";
    }
    void sorudaykenYeniDegisiklik()
    {
        QFETCH(int, ilkCevap);
        QFETCH(int, ikinciCevap);
        QFETCH(int, sonuc);
        QFETCH(QString, sunucudaAd);

        KayitOrtami o;
        QObject sahip;
        ButunKayit kayit(QStringLiteral("Müdür"), QStringLiteral("/v1/deneme/kayit"));
        kayit.yuklendi(o.kayit());
        o.kayit()["ad"] = "Ali Veli";
        QStringList gorulen;
        const ButunKayit::Soru sor = [&](const ButunKayit::Json &taze) -> QCoro::Task<Cakisma> {
            gorulen << QString::fromStdString(taze.value("ad", ""));
            if (gorulen.size() == 1) {
                // The second colleague, while the user reads the question.
                o.kayit()["ad"] = "Cem Ak";
                co_return Cakisma(ilkCevap);
            }
            co_return Cakisma(ikinciCevap);
        };
        ButunKayit::Json govde{{"ad", "Fatma"}, {"yardimcilar", {"Ayşe Taş"}}};
        const ButunKayit::Yazma yazma = [&govde](ApiIstemcisi &api) {
            return api.put(QStringLiteral("/v1/deneme/kayit"), govde);
        };
        // The user goes on typing until the write goes out.
        govde["ad"] = "Fatma Kaya";
        const ButunKayit::Sonuc s = sonucunuAl(kayit.yaz(*o.oturum, &sahip, sor, yazma));

        const bool ikinciSoru = Cakisma(ilkCevap) == Cakisma::ustuneYaz;
        QCOMPARE(gorulen, ikinciSoru ? QStringList({"Ali Veli", "Cem Ak"}) : QStringList({"Ali Veli"}));
        QCOMPARE(int(s.tur), sonuc);
        QCOMPARE(QString::fromStdString(o.kayit().value("ad", "")), sunucudaAd);
        // A read before the write, and one more after each "Yine de kaydet"
        // and "Yeniden yükle".
        const Cakisma son = ikinciSoru ? Cakisma(ikinciCevap) : Cakisma(ilkCevap);
        QCOMPARE(o.okumalar, 1 + int(ikinciSoru) + int(son != Cakisma::vazgec));
        QCOMPARE(o.yazmalar, s.tur == ButunKayit::Sonuc::yazildi ? 1 : 0);
        if (s.tur == ButunKayit::Sonuc::yenidenYuklendi) {
            QCOMPARE(s.json.value("ad", ""), "Cem Ak");
            QVERIFY(!kayit.degisik(o.kayit()));
        }
    }

    // Nothing changed while the question stood open: one more read, no
    // second question, and the write.
    void sorudanSonraDegismediyse()
    {
        KayitOrtami o;
        QObject sahip;
        ButunKayit kayit(QStringLiteral("Müdür"), QStringLiteral("/v1/deneme/kayit"));
        kayit.yuklendi(o.kayit());
        o.kayit()["ad"] = "Ali Veli";
        int soruldu = 0;
        const ButunKayit::Soru sor = [&soruldu](const ButunKayit::Json &) -> QCoro::Task<Cakisma> {
            ++soruldu;
            co_return Cakisma::ustuneYaz;
        };
        const ButunKayit::Yazma yazma = [](ApiIstemcisi &api) {
            return api.put(QStringLiteral("/v1/deneme/kayit"), ButunKayit::Json{{"ad", "Fatma Kaya"}});
        };
        const ButunKayit::Sonuc s = sonucunuAl(kayit.yaz(*o.oturum, &sahip, sor, yazma));
        QCOMPARE(s.tur, ButunKayit::Sonuc::yazildi);
        QCOMPARE(soruldu, 1);
        QCOMPARE(o.okumalar, 2);
        QCOMPARE(o.yazmalar, 1);
        QCOMPARE(o.kayit().value("ad", ""), "Fatma Kaya");
    }

    void yuklenmemisKayitSorar()
    {
        // A record written whole without a loaded copy cannot know what it
        // would undo.
        KayitOrtami o;
        QObject sahip;
        ButunKayit kayit(QStringLiteral("Müdür"), QStringLiteral("/v1/deneme/kayit"));
        const ButunKayit::Soru sor = [](const ButunKayit::Json &) -> QCoro::Task<Cakisma> { co_return Cakisma::vazgec; };
        const ButunKayit::Yazma yazma = [](ApiIstemcisi &api) { return api.put(QStringLiteral("/v1/deneme/kayit"), ButunKayit::Json::object()); };
        const ButunKayit::Sonuc s = sonucunuAl(kayit.yaz(*o.oturum, &sahip, sor, yazma));
        QCOMPARE(s.tur, ButunKayit::Sonuc::vazgecildi);
        QCOMPARE(o.yazmalar, 0);
    }

    // A write on one record of a list carries the record as the list showed
    // it: read right before, found by id (a number and its digits are one
    // id). The same record unchanged goes unasked; one changed, or another
    // under the freed id, is asked about with the service's copy; one gone
    // reaches the question as null, and "Yeniden yükle" writes nothing.
    void listedekiKayit_data()
    {
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<QString>("meslektas");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QString>("sorulan");
        QTest::addColumn<bool>("silindi");
        const int yine = int(Cakisma::ustuneYaz);
        const int vazgec = int(Cakisma::vazgec);
        QTest::newRow("değişmemiş") << "k-1" << "" << vazgec << "" << true;
        QTest::newRow("sayı kimlik, değişmemiş") << "2" << "" << vazgec << "" << true;
        QTest::newRow("pasife alındı, vazgeç") << "k-1" << "pasif" << vazgec << "Ali Veli" << false;
        QTest::newRow("pasife alındı, yine de sil") << "k-1" << "pasif" << yine << "Ali Veli" << true;
        QTest::newRow("aynı kimlikle başkası, vazgeç") << "k-1" << "baskasi" << vazgec << "Ayşe Yılmaz" << false;
        QTest::newRow("silinmiş") << "k-1" << "sil" << int(Cakisma::yenidenYukle) << "null" << false;
    }
    void listedekiKayit()
    {
        QFETCH(QString, kimlik);
        QFETCH(QString, meslektas);
        QFETCH(int, cevap);
        QFETCH(QString, sorulan);
        QFETCH(bool, silindi);

        KayitOrtami o;
        QObject sahip;
        const SahteSunucu::Json id = kimlik == QLatin1String("2") ? SahteSunucu::Json(2) : SahteSunucu::Json(kimlik.toStdString());
        ButunKayit kayit(QStringLiteral("Hesap"), QStringLiteral("/v1/deneme/liste"), ButunKayit::listede("kayitlar", id));
        // The list as the screen showed it; the id may come as text.
        kayit.yuklendi({{"kayitlar", o.liste()}});
        QVERIFY(kayit.yuklenenOzu()->value("id", SahteSunucu::Json()) == o.liste()[kimlik == QLatin1String("2") ? 1 : 0]["id"]);
        if (meslektas == QLatin1String("pasif")) {
            o.liste()[0]["aktif"] = false;
        } else if (meslektas == QLatin1String("baskasi")) {
            o.liste().erase(o.liste().begin());
            o.liste().push_back({{"id", "k-1"}, {"ad", "Ayşe Yılmaz"}, {"aktif", true}});
        } else if (meslektas == QLatin1String("sil")) {
            o.liste().erase(o.liste().begin());
        }
        QStringList sorulanlar;
        const ButunKayit::Soru sor = [&](const ButunKayit::Json &taze) -> QCoro::Task<Cakisma> {
            const ButunKayit::Json simdi = kayit.oz(taze);
            sorulanlar << (simdi.is_null() ? QStringLiteral("null") : QString::fromStdString(simdi.value("ad", "")));
            co_return Cakisma(cevap);
        };
        const QString yol = QStringLiteral("/v1/deneme/liste/") + api::kimlik(id);
        const ButunKayit::Yazma yazma = [yol](ApiIstemcisi &api) { return api.delete_(yol); };
        sonucunuAl(kayit.yaz(*o.oturum, &sahip, sor, yazma));
        QCOMPARE(sorulanlar, sorulan.isEmpty() ? QStringList() : QStringList{sorulan});
        QCOMPARE(o.yazmalar, silindi ? 1 : 0);
        // What stands under the id afterwards: what the colleague left there
        // unless the user let the delete go.
        QCOMPARE(o.kimlikteki(kimlik), silindi || meslektas == QLatin1String("sil") ? QString() : sorulan);
    }

    // A record read by its own path: gone, the read answers 404. A write
    // that says so hands null to the question; any other fails the write
    // before anything is written.
    void yoklukOkunur_data()
    {
        QTest::addColumn<bool>("okunur");
        QTest::newRow("yokluk soruya gider") << true;
        QTest::newRow("yokluk hatadır") << false;
    }
    void yoklukOkunur()
    {
        QFETCH(bool, okunur);
        KayitOrtami o;
        QObject sahip;
        ButunKayit kayit(QStringLiteral("Hesap"), QStringLiteral("/v1/deneme/liste/k-1"));
        if (okunur)
            kayit.yoklukOkunur();
        kayit.yuklendi(o.liste()[0]);
        o.liste().erase(o.liste().begin());
        int soruldu = 0;
        const ButunKayit::Soru sor = [&soruldu](const ButunKayit::Json &taze) -> QCoro::Task<Cakisma> {
            ++soruldu;
            co_return taze.is_null() ? Cakisma::vazgec : Cakisma::ustuneYaz;
        };
        const ButunKayit::Yazma yazma = [](ApiIstemcisi &api) { return api.delete_(QStringLiteral("/v1/deneme/liste/k-1")); };
        const GorevSonucu<ButunKayit::Sonuc> s = bitir(kayit.yaz(*o.oturum, &sahip, sor, yazma));
        QCOMPARE(soruldu, okunur ? 1 : 0);
        QCOMPARE(bool(s.hata), !okunur);
        if (okunur)
            QCOMPARE(s.deger->tur, ButunKayit::Sonuc::vazgecildi);
        QCOMPARE(o.yazmalar, 0);
    }

    // Each write says, inside the program, how it was sent: through the
    // check, as acting on nothing the user saw, or straight.
    void yazmalarNasilGittiginiSoyler()
    {
        KayitOrtami o;
        YazmaIzi iz;
        QObject sahip;
        ButunKayit kayit(QStringLiteral("Müdür"), QStringLiteral("/v1/deneme/kayit"));
        kayit.yuklendi(o.kayit());
        const ButunKayit::Yazma yazma = [](ApiIstemcisi &api) {
            return api.put(QStringLiteral("/v1/deneme/kayit"), ButunKayit::Json{{"ad", "Fatma Kaya"}});
        };
        sonucunuAl(kayit.yaz(*o.oturum, &sahip, {}, yazma));
        QTRY_COMPARE(iz.turu(QStringLiteral("PUT"), QStringLiteral("/v1/deneme/kayit")), YazmaTuru::gorulenKayit);
        const ButunKayit::Yazma yeni = [](ApiIstemcisi &api) { return api.delete_(QStringLiteral("/v1/deneme/liste/2")); };
        bitir(ButunKayit::gorulmedenYaz(*o.oturum, yeni));
        QTRY_COMPARE(iz.turu(QStringLiteral("DELETE"), QStringLiteral("/v1/deneme/liste/2")), YazmaTuru::gorulmeyen);
        const auto duz = [](ApiIstemcisi &api) { return api.delete_(QStringLiteral("/v1/deneme/liste/k-1")); };
        bitir(o.oturum->istek(duz));
        QTRY_COMPARE(iz.turu(QStringLiteral("DELETE"), QStringLiteral("/v1/deneme/liste/k-1")), YazmaTuru::dogrudan);
        // The reads say nothing, and the marks end with their call.
        QCOMPARE(iz.yazmalar().size(), 3);
    }

    void sahibiGidinceYazmaz()
    {
        // The screen closed while the service's copy was on its way: nothing
        // is written for a screen that is gone.
        KayitOrtami o;
        o.sunucu.veri()["gecikme_ms"] = 100;
        auto sahip = std::make_unique<QObject>();
        ButunKayit kayit(QStringLiteral("Müdür"), QStringLiteral("/v1/deneme/kayit"));
        kayit.yuklendi(o.kayit());
        const ButunKayit::Yazma yazma = [](ApiIstemcisi &api) { return api.put(QStringLiteral("/v1/deneme/kayit"), ButunKayit::Json::object()); };
        QTimer::singleShot(20, [&sahip] { sahip.reset(); });
        const ButunKayit::Sonuc s = sonucunuAl(kayit.yaz(*o.oturum, sahip.get(), {}, yazma));
        QCOMPARE(s.tur, ButunKayit::Sonuc::gitti);
        QCOMPARE(o.yazmalar, 0);
    }
};

KAVROLA_TEST(TstButunKayit)
#include "tst_butun_kayit.moc"
