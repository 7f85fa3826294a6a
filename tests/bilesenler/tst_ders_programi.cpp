#include "bilesenler/kutular.h"
#include "tests/ekranlar/yardimci_yonetim.h"
#include "bilesenler/ders_programi.h"
#include "bilesenler/pencere_duzeni.h"
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/tazelenir.h"
#include "test_kaydi.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

namespace {

using Json = nlohmann::ordered_json;

const QString okuma = QStringLiteral("/v1/okul/ders-programi");
const QString yazma = QStringLiteral("/v1/yonetim/okul/ders-programi");

// Answers the picker that opens next with a time, or dismisses it.
void saatSecilir(const YonetimOrtami &y, std::optional<QTime> saat)
{
    auto *secici = qobject_cast<SaatSecici *>(y.pencereBekle(QStringLiteral("saatSecici")));
    QVERIFY(secici);
    if (!saat) {
        secici->reject();
        return;
    }
    secici->saat()->setTime(*saat);
    YonetimOrtami::tikla(secici, QStringLiteral("onay"));
}

QStringList saatler(const DersProgramiDuzenleyici *d)
{
    QStringList l;
    for (QPushButton *b : d->saatDugmeleri())
        l << b->text();
    return l;
}

} // namespace

class TstDersProgrami : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saatSecici()
    {
        YonetimOrtami y;
        std::optional<std::optional<int>> sonuc;
        [](QWidget *w, std::optional<std::optional<int>> &s) -> QCoro::Task<> {
            s = co_await ders_programi::saatSec(w, 1470, QStringLiteral("Yatış saati"));
        }(y.pencere.get(), sonuc);
        auto *secici = qobject_cast<SaatSecici *>(y.pencereBekle(QStringLiteral("saatSecici")));
        // 1470 opens at 00:30, always in 24 hours.
        QCOMPARE(secici->saat()->time(), QTime(0, 30));
        QCOMPARE(secici->saat()->displayFormat(), QStringLiteral("HH:mm"));
        secici->saat()->setTime(QTime(23, 5));
        YonetimOrtami::tikla(secici, QStringLiteral("onay"));
        QTRY_VERIFY(sonuc);
        QCOMPARE(*sonuc, std::optional<int>(1385));

        sonuc.reset();
        [](QWidget *w, std::optional<std::optional<int>> &s) -> QCoro::Task<> {
            s = co_await ders_programi::saatSec(w, 600, QString());
        }(y.pencere.get(), sonuc);
        saatSecilir(y, std::nullopt);
        QTRY_VERIFY(sonuc);
        QVERIFY(!*sonuc);
    }

    void bosHafta()
    {
        YonetimOrtami y;
        y.o.sunucu.veri()["yonetim"]["ders_programi"] = Json{{"gunler", Json::array()}};
        auto *d = y.goster(new DersProgramiDuzenleyici);
        QTRY_VERIFY(d->program());
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("dersYok")));
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("ogleYok")));
        QVERIFY(!d->dugme(QStringLiteral("kopyala")));
        QVERIFY(!d->dugme(QStringLiteral("kaydet"))->isEnabled());

        d->dersEkle();
        d->dersEkle();
        QCOMPARE(saatler(d), (QStringList{"08:30", "09:10", "09:20", "10:00"}));
        QCOMPARE(d->dugme(QStringLiteral("gun1"))->text(), QStringLiteral("Pzt · 2"));
        d->findChild<QCheckBox *>(QStringLiteral("ogleAnahtari"))->click();
        QCOMPARE(saatler(d).mid(4), (QStringList{"10:00", "10:45"}));
        // Saturday looked at once is sent with the week.
        d->gunSec(6);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("gunAdi"))->text(), QStringLiteral("Cumartesi"));
        YonetimOrtami::tikla(d, QStringLiteral("kaydet"));
        QTRY_COMPARE(y.bildirim(), QStringLiteral("Ders saatleri kaydedildi."));
        QCOMPARE(y.govdeler(QStringLiteral("PUT"), yazma)[0].dump(),
                 std::string(R"({"gunler":[{"gun":1,"dersler":[{"bas":"08:30","bit":"09:10"},{"bas":"09:20","bit":"10:00"}],)"
                             R"("ogle":{"bas":"10:00","bit":"10:45"}},{"gun":6,"dersler":[],"ogle":null}]})"));
        QVERIFY(!d->durum().degisti());
        QCOMPARE(d->gosterilenGun(), qint64(6));
    }

    void enFazlaOnDortDers()
    {
        YonetimOrtami y;
        auto *d = y.goster(new DersProgramiDuzenleyici);
        QTRY_VERIFY(d->program());
        for (int i = 0; i < 10; ++i)
            d->dersEkle();
        QCOMPARE(d->program()->dersSayisi(1), 14);
        QVERIFY(!d->dugme(QStringLiteral("dersEkle")));
        d->dersEkle();
        QCOMPARE(d->program()->dersSayisi(1), 14);
        d->sonDersiSil();
        QVERIFY(d->dugme(QStringLiteral("dersEkle")));
    }

    void saatDuzenleme()
    {
        YonetimOrtami y;
        y.o.sunucu.veri()["yonetim"]["ders_programi"] =
            Json::parse(R"({"gunler": [{"gun": 1, "dersler": [{"bas": "09:00", "bit": "09:40"}], "ogle": null}]})");
        auto *d = y.goster(new DersProgramiDuzenleyici);
        QTRY_VERIFY(d->program());
        d->saatDuzenle(0, true);
        saatSecilir(y, QTime(10, 0));
        QTRY_COMPARE(saatler(d), (QStringList{"10:00", "10:40"}));
        d->saatDuzenle(0, true);
        saatSecilir(y, QTime(10, 30));
        QTRY_COMPARE(saatler(d), (QStringList{"10:30", "10:40"}));
        // An end before the start is taken as it is; a start moved past it
        // then gets 40 minutes.
        d->saatDuzenle(0, false);
        saatSecilir(y, QTime(10, 0));
        QTRY_COMPARE(saatler(d), (QStringList{"10:30", "10:00"}));
        d->saatDuzenle(0, true);
        saatSecilir(y, QTime(11, 0));
        QTRY_COMPARE(saatler(d), (QStringList{"11:00", "11:40"}));
        d->saatDuzenle(0, true);
        saatSecilir(y, std::nullopt);
        QTest::qWait(20);
        QCOMPARE(saatler(d), (QStringList{"11:00", "11:40"}));
        QVERIFY(d->durum().degisti());
    }

    void kopyalama()
    {
        YonetimOrtami y;
        y.o.sunucu.veri()["yonetim"]["ders_programi"] =
            Json::parse(R"({"gunler": [{"gun": 1, "dersler": [{"bas": "08:00", "bit": "08:40"}], "ogle": null}]})");
        auto *d = y.goster(new DersProgramiDuzenleyici);
        QTRY_VERIFY(d->program());
        YonetimOrtami::tikla(d, QStringLiteral("kopyala"));
        auto *p = qobject_cast<GunKopyalamaPenceresi *>(y.pencereBekle(QStringLiteral("gunKopyala")));
        QVERIFY(p);
        QVERIFY(!p->findChild<QPushButton *>(QStringLiteral("onay"))->isEnabled());
        YonetimOrtami::tikla(p, QStringLiteral("haftaIci"));
        QCOMPARE(p->secilenler(), (QList<qint64>{2, 3, 4, 5}));
        YonetimOrtami::tikla(p, QStringLiteral("onay"));
        QTRY_COMPARE(y.bildirim(),
                     QStringLiteral("Pazartesi saatleri Salı, Çarşamba, Perşembe, Cuma günlerine kopyalandı. Kaydetmeyi unutmayın."));
        QCOMPARE(d->program()->dersSayisi(5), 1);
        QVERIFY(d->durum().degisti());
        QCOMPARE(y.istekSayisi(QStringLiteral("PUT"), yazma), 0);
    }

    // A quiet refresh neither reloads nor overwrites unsaved edits.
    void sessizTazelemeDegisiklikleriKorur()
    {
        YonetimOrtami y;
        auto *d = y.goster(new DersProgramiDuzenleyici);
        QTRY_VERIFY(d->program());
        d->dersEkle();
        Tazeleme::simdi();
        QTest::qWait(30);
        QCOMPARE(y.istekSayisi(QStringLiteral("GET"), okuma), 1);
        QCOMPARE(d->program()->dersSayisi(1), 9);
        // A quiet load asked for anyway is dropped while edits are unsaved.
        d->yukle(true);
        QTRY_COMPARE(y.istekSayisi(QStringLiteral("GET"), okuma), 2);
        QTest::qWait(30);
        QCOMPARE(d->program()->dersSayisi(1), 9);
    }

    void ilkYuklemeHatasi()
    {
        YonetimOrtami y;
        bool bozuk = true;
        y.o.sunucu.oncele(QStringLiteral("GET"), okuma, [&bozuk](const SahteSunucu::Istek &, SahteSunucu &s) {
            return bozuk ? SahteSunucu::Yanit::json(Json{{"gunler", {{{"gun", "1"}, {"dersler", Json::array()}}}}})
                         : SahteSunucu::Yanit::json(s.veri()["yonetim"]["ders_programi"]);
        });
        auto *d = y.goster(new DersProgramiDuzenleyici);
        QTRY_COMPARE(d->hata().value_or(QString()), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QVERIFY(d->findChild<BilgiKutusu *>(QStringLiteral("hataKutusu"))->isVisible());
        bozuk = false;
        Tazeleme::simdi();
        QTRY_VERIFY(d->program());
        QVERIFY(!d->hata());
        QCOMPARE(d->dugme(QStringLiteral("gun1"))->text(), QStringLiteral("Pzt · 8"));
    }

    void kayitHatasi()
    {
        YonetimOrtami y;
        y.o.sunucu.oncele(QStringLiteral("PUT"), yazma, [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(400, QStringLiteral("gecersiz_istek"), QStringLiteral("Saatler çakışıyor."));
        });
        auto *d = y.goster(new DersProgramiDuzenleyici);
        QTRY_VERIFY(d->program());
        d->dersEkle();
        YonetimOrtami::tikla(d, QStringLiteral("kaydet"));
        QTRY_COMPARE(y.bildirim(), QStringLiteral("Saatler çakışıyor."));
        QVERIFY(d->durum().degisti());
        QVERIFY(d->dugme(QStringLiteral("kaydet"))->isEnabled());
        QCOMPARE(d->program()->dersSayisi(1), 9);
    }

    // A press on a button that rests while the week is saved is done once
    // the save is over, not lost: "Ders ekle" adds a lesson to the saved
    // week, and the week is to be saved again.
    void kayitSirasindaBasilan()
    {
        PencereDuzeni::kur();
        YonetimOrtami y;
        auto *d = y.goster(new DersProgramiDuzenleyici);
        QTRY_VERIFY(d->program());
        QVERIFY(QTest::qWaitForWindowExposed(y.pencere.get()));
        d->dersEkle();
        y.o.sunucu.veri()["gecikme_ms"] = 1000;
        YonetimOrtami::tikla(d, QStringLiteral("kaydet"));
        QPushButton *ekle = d->dugme(QStringLiteral("dersEkle"));
        QVERIFY(!ekle->isEnabled());
        const auto yer = [&] { return ekle->mapTo(y.pencere.get(), ekle->rect().center()); };
        QTRY_COMPARE(y.pencere->childAt(yer()), ekle);
        elleTikla(y.pencere.get(), yer());
        QCOMPARE(d->program()->dersSayisi(1), 9);
        QTRY_COMPARE(y.bildirim(), QStringLiteral("Ders saatleri kaydedildi."));
        QTRY_COMPARE(d->program()->dersSayisi(1), 10);
        QVERIFY(d->durum().degisti());
        QCOMPARE(y.istekSayisi(QStringLiteral("PUT"), yazma), 1);
    }

    void pansiyonSaatleri()
    {
        YonetimOrtami y;
        auto &turler = y.o.sunucu.veri()["ana_sayfa"]["pansiyon_turler"]["turler"];
        turler[1]["saat"] = "7.30";
        turler.insert(turler.begin() + 3, Json{{"id", "tur-ogle"}, {"ad", "Öğle"}, {"aktif", false}, {"saat", nullptr}});
        auto *p = y.goster(new PansiyonSaatleri);
        QTRY_VERIFY(p->veri());
        QStringList metinler;
        for (QPushButton *b : p->saatDugmeleri())
            metinler << b->text();
        // The passive type is not shown; a time that does not read is none.
        QCOMPARE(metinler, (QStringList{"07:00", "Saat yok", "19:30", "22:30"}));
        QVERIFY(!p->kaldirDugmeleri()[1]->isEnabled());
        QVERIFY(!p->kaydetDugmesi()->isEnabled());

        p->saatDugmeleri()[1]->click();
        auto *secici = qobject_cast<SaatSecici *>(y.pencereBekle(QStringLiteral("saatSecici")));
        QCOMPARE(secici->saat()->time(), QTime(19, 0));
        secici->saat()->setTime(QTime(7, 5));
        YonetimOrtami::tikla(secici, QStringLiteral("onay"));
        QTRY_VERIFY(p->kaydetDugmesi()->isEnabled());
        p->kaldirDugmeleri()[3]->click();
        p->kaydetDugmesi()->click();
        QTRY_COMPARE(y.bildirim(), QStringLiteral("Yoklama saatleri kaydedildi."));
        QCOMPARE(y.govdeler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/pansiyon/tur-saatleri"))[0].dump(),
                 std::string(R"({"saatler":[{"id":"tur-1","saat":"07:00"},{"id":"tur-2","saat":"07:05"},)"
                             R"({"id":"tur-3","saat":"19:30"},{"id":"tur-4","saat":null}]})"));
        QVERIFY(!p->durum().degisti());
        QCOMPARE(p->saatDugmeleri()[3]->text(), QStringLiteral("Saat yok"));
    }
};

KAVROLA_TEST(TstDersProgrami)
#include "tst_ders_programi.moc"
