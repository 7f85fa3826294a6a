#include "bilesenler/ders_programi.h"
#include "bilesenler/kutular.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/tazelenir.h"
#include "test_kaydi.h"
#include "tests/ekranlar/yardimci_basma.h"
#include "tests/ekranlar/yardimci_sikisma.h"
#include "tests/ekranlar/yardimci_yonetim.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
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

// One of the two time editors, shown with one change made: a lesson added
// to the bells, or a roll call's time taken off; its save button and its
// time buttons.
struct DegisenEditor
{
    ZamanDuzenleyicisi *editor = nullptr;
    QPushButton *kaydet = nullptr;
    QList<QPushButton *> saatler;
};

DegisenEditor degisenEditor(YonetimOrtami &y, bool pansiyon)
{
    if (pansiyon) {
        auto *p = y.goster(new PansiyonSaatleri);
        [p] { QTRY_VERIFY(p->veri()); }();
        p->saatiKaldir(QStringLiteral("tur-4"));
        return {p, p->kaydetDugmesi(), p->saatDugmeleri()};
    }
    auto *d = y.goster(new DersProgramiDuzenleyici);
    [d] { QTRY_VERIFY(d->program()); }();
    d->dersEkle();
    return {d, d->dugme(QStringLiteral("kaydet")), d->saatDugmeleri()};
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

    // A time typed in a picker and confirmed with Return (or the keypad's
    // Enter) is the time taken, in both editors; Escape still leaves the
    // time as it was.
    void yazilanSaatEnterIleAlinir_data()
    {
        QTest::addColumn<bool>("pansiyon");
        QTest::addColumn<int>("tus");
        QTest::addColumn<QString>("beklenen");
        for (bool pansiyon : {false, true}) {
            const char *ad = pansiyon ? "yoklama saati" : "ders saati";
            const QString once = pansiyon ? QStringLiteral("07:00") : QStringLiteral("08:30");
            QTest::addRow("%s, Return", ad) << pansiyon << int(Qt::Key_Return) << "07:45";
            QTest::addRow("%s, Enter", ad) << pansiyon << int(Qt::Key_Enter) << "07:45";
            QTest::addRow("%s, Escape", ad) << pansiyon << int(Qt::Key_Escape) << once;
        }
    }
    void yazilanSaatEnterIleAlinir()
    {
        QFETCH(bool, pansiyon);
        QFETCH(int, tus);
        QFETCH(QString, beklenen);
        YonetimOrtami y;
        // The editor draws its buttons anew after an edit.
        std::function<QPushButton *()> saat;
        if (pansiyon) {
            auto *p = y.goster(new PansiyonSaatleri);
            QTRY_VERIFY(p->veri());
            saat = [p] { return p->saatDugmeleri()[0]; };
        } else {
            auto *d = y.goster(new DersProgramiDuzenleyici);
            QTRY_VERIFY(d->program());
            saat = [d] { return d->saatDugmeleri()[0]; };
        }
        QVERIFY(QTest::qWaitForWindowExposed(y.pencere.get()));
        saat()->click();
        QPointer<SaatSecici> secici = qobject_cast<SaatSecici *>(y.pencereBekle(QStringLiteral("saatSecici")));
        QVERIFY(secici);
        QTRY_COMPARE(QApplication::focusWidget(), secici->saat());
        // The hour is selected as the picker opens: the four digits typed
        // make the time.
        QTest::keyClicks(secici->saat(), QStringLiteral("0745"));
        QCOMPARE(secici->saat()->time(), QTime(7, 45));
        QTest::keyClick(secici->saat(), Qt::Key(tus));
        QTRY_VERIFY(!secici || !secici->isVisible());
        QTRY_COMPARE(saat()->text(), beklenen);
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

    // A colleague removed Monday's last lesson on the service after this
    // editor loaded the week, and the user added one to Tuesday here: the
    // save asks before it replaces the colleague's week. "Vazgeç" sends
    // nothing and keeps the edits; "Yeniden yükle" shows the service's week
    // and drops the edits; "Yine de kaydet" saves this week over it.
    // Nothing is merged.
    void baskasininDegisikligiSorulur_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<int>("kayitSayisi");
        QTest::addColumn<int>("pazartesiDersi");
        QTest::addColumn<int>("saliDersi");
        QTest::addColumn<bool>("degisti");
        QTest::newRow("vazgeç") << "vazgec" << 0 << 8 << 9 << true;
        QTest::newRow("yeniden yükle") << "yenidenYukle" << 0 << 7 << 8 << false;
        QTest::newRow("yine de kaydet") << "ustuneYaz" << 1 << 8 << 9 << false;
    }
    void baskasininDegisikligiSorulur()
    {
        QFETCH(QString, cevap);
        QFETCH(int, kayitSayisi);
        QFETCH(int, pazartesiDersi);
        QFETCH(int, saliDersi);
        QFETCH(bool, degisti);
        YonetimOrtami y;
        auto *d = y.goster(new DersProgramiDuzenleyici);
        QTRY_VERIFY(d->program());
        QCOMPARE(d->program()->dersSayisi(1), 8);
        QCOMPARE(d->program()->dersSayisi(2), 8);
        // A save puts a new week in the service's place.
        const auto pazartesi = [&y]() -> Json & { return y.o.sunucu.veri()["yonetim"]["ders_programi"]["gunler"][0]; };
        QVERIFY(pazartesi()["gun"] == 1);
        pazartesi()["dersler"].erase(pazartesi()["dersler"].end() - 1);
        d->gunSec(2);
        d->dersEkle();
        YonetimOrtami::tikla(d, QStringLiteral("kaydet"));
        QDialog *soru = y.pencereBekle(QStringLiteral("ortak_cakisma"));
        QVERIFY(soru);
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
            QStringLiteral("Zil saatleri siz düzenlerken başka bir yerden değişti.")));
        QCOMPARE(y.istekSayisi(QStringLiteral("PUT"), yazma), 0);
        YonetimOrtami::tikla(soru, cevap);
        QTRY_VERIFY(!d->durum().kaydediliyor());
        QTest::qWait(50);
        QCOMPARE(y.istekSayisi(QStringLiteral("PUT"), yazma), kayitSayisi);
        QCOMPARE(d->program()->dersSayisi(1), pazartesiDersi);
        QCOMPARE(d->program()->dersSayisi(2), saliDersi);
        QCOMPARE(d->durum().degisti(), degisti);
        QCOMPARE(d->dugme(QStringLiteral("kaydet"))->isEnabled(), degisti);
        QCOMPARE(d->gosterilenGun(), qint64(2));
        QCOMPARE(int(pazartesi()["dersler"].size()), kayitSayisi ? 8 : 7);
    }

    // A colleague saves the week again while the question stands open:
    // "Yine de kaydet" writes over nothing the user was not shown. The
    // question comes again, and only its answer decides.
    void soruAcikkenYeniDegisiklik_data()
    {
        QTest::addColumn<QString>("ikinciCevap");
        QTest::addColumn<int>("kayitSayisi");
        QTest::addColumn<int>("sunucudaPazartesi");
        QTest::newRow("yine de kaydet") << "ustuneYaz" << 1 << 8;
        QTest::newRow("vazgeç") << "vazgec" << 0 << 6;
    }
    void soruAcikkenYeniDegisiklik()
    {
        QFETCH(QString, ikinciCevap);
        QFETCH(int, kayitSayisi);
        QFETCH(int, sunucudaPazartesi);
        YonetimOrtami y;
        auto *d = y.goster(new DersProgramiDuzenleyici);
        QTRY_VERIFY(d->program());
        const auto pazartesi = [&y]() -> Json & { return y.o.sunucu.veri()["yonetim"]["ders_programi"]["gunler"][0]; };
        pazartesi()["dersler"].erase(pazartesi()["dersler"].end() - 1);
        d->gunSec(2);
        d->dersEkle();
        YonetimOrtami::tikla(d, QStringLiteral("kaydet"));
        QPointer<QDialog> ilk = y.pencereBekle(QStringLiteral("ortak_cakisma"));
        QVERIFY(ilk);
        // The second colleague, while the user reads.
        pazartesi()["dersler"].erase(pazartesi()["dersler"].end() - 1);
        YonetimOrtami::tikla(ilk, QStringLiteral("ustuneYaz"));
        const auto yeniSoru = [&]() -> QDialog * {
            for (QDialog *d : y.pencere->findChildren<QDialog *>(QStringLiteral("ortak_cakisma"))) {
                if (d != ilk && d->isVisible())
                    return d;
            }
            return nullptr;
        };
        QDialog *ikinci = nullptr;
        QTRY_VERIFY((ikinci = yeniSoru()));
        QCOMPARE(y.istekSayisi(QStringLiteral("PUT"), yazma), 0);
        YonetimOrtami::tikla(ikinci, ikinciCevap);
        QTRY_VERIFY(!d->durum().kaydediliyor());
        QTest::qWait(50);
        QCOMPARE(y.istekSayisi(QStringLiteral("PUT"), yazma), kayitSayisi);
        QCOMPARE(int(pazartesi()["dersler"].size()), sunucudaPazartesi);
        QCOMPARE(d->durum().degisti(), kayitSayisi == 0);
    }

    // No question where nobody else changed the week: a second save after
    // the first, and a save after a quiet refresh took a colleague's week
    // while nothing was edited here, go at once.
    void kendiKaydindaSorulmaz()
    {
        YonetimOrtami y;
        auto *d = y.goster(new DersProgramiDuzenleyici);
        QTRY_VERIFY(d->program());
        d->dersEkle();
        YonetimOrtami::tikla(d, QStringLiteral("kaydet"));
        QTRY_COMPARE(y.bildirim(), QStringLiteral("Ders saatleri kaydedildi."));
        QTRY_VERIFY(!d->durum().kaydediliyor());
        const auto pazartesi = [&y]() -> Json & { return y.o.sunucu.veri()["yonetim"]["ders_programi"]["gunler"][0]; };
        pazartesi()["dersler"].erase(pazartesi()["dersler"].begin());
        Tazeleme::simdi();
        QTRY_COMPARE(d->program()->dersSayisi(1), 8);
        d->dersEkle();
        YonetimOrtami::tikla(d, QStringLiteral("kaydet"));
        QTRY_COMPARE(y.istekSayisi(QStringLiteral("PUT"), yazma), 2);
        QTRY_VERIFY(!d->durum().degisti());
        QVERIFY(!y.pencere->findChild<QDialog *>(QStringLiteral("ortak_cakisma")));
        QCOMPARE(int(pazartesi()["dersler"].size()), 9);
    }

    // The fresh copy cannot be read: nothing is saved, and the edits stay
    // for another try.
    void tazeKopyaAlinamayinca()
    {
        YonetimOrtami y;
        auto *d = y.goster(new DersProgramiDuzenleyici);
        QTRY_VERIFY(d->program());
        d->dersEkle();
        y.o.sunucu.oncele(QStringLiteral("GET"), okuma, [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(503, QStringLiteral("bakim"), QStringLiteral("Sunucu bakımda."));
        });
        YonetimOrtami::tikla(d, QStringLiteral("kaydet"));
        QTRY_COMPARE(y.bildirim(), QStringLiteral("Sunucu bakımda."));
        QTRY_VERIFY(!d->durum().kaydediliyor());
        QCOMPARE(y.istekSayisi(QStringLiteral("PUT"), yazma), 0);
        QVERIFY(d->durum().degisti());
        QCOMPARE(d->program()->dersSayisi(1), 9);
        QVERIFY(d->dugme(QStringLiteral("kaydet"))->isEnabled());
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
        y.o.sunucu.yanitlariTut();
        YonetimOrtami::tikla(d, QStringLiteral("kaydet"));
        QPushButton *ekle = d->dugme(QStringLiteral("dersEkle"));
        QVERIFY(!ekle->isEnabled());
        const auto yer = [&] { return ekle->mapTo(y.pencere.get(), ekle->rect().center()); };
        QTRY_COMPARE(y.pencere->childAt(yer()), ekle);
        elleTikla(y.pencere.get(), yer());
        QCOMPARE(d->program()->dersSayisi(1), 9);
        y.o.sunucu.yanitlariBirak();
        QTRY_COMPARE(y.bildirim(), QStringLiteral("Ders saatleri kaydedildi."));
        QTRY_COMPARE(d->program()->dersSayisi(1), 10);
        QVERIFY(d->durum().degisti());
        QCOMPARE(y.istekSayisi(QStringLiteral("PUT"), yazma), 1);
    }

    // A clerk saves and goes on at once: a time button pressed 150 or 400 ms
    // after the save button opens its picker, at once with a fast service,
    // and once the save is over with one that holds its answer; in both
    // time editors.
    void kayittanSonraSaatDugmesi_data()
    {
        QTest::addColumn<bool>("pansiyon");
        QTest::addColumn<int>("araMs");
        QTest::addColumn<bool>("yavas");
        for (bool pansiyon : {false, true}) {
            const char *ad = pansiyon ? "yoklama saatleri" : "ders saatleri";
            for (int ara : {150, 400}) {
                QTest::addRow("%s, %d ms", ad, ara) << pansiyon << ara << false;
                QTest::addRow("%s, %d ms, yavaş sunucu", ad, ara) << pansiyon << ara << true;
            }
        }
    }
    void kayittanSonraSaatDugmesi()
    {
        QFETCH(bool, pansiyon);
        QFETCH(int, araMs);
        QFETCH(bool, yavas);
        PencereDuzeni::kur();
        YonetimOrtami y;
        QWidget *pencere = y.pencere.get();
        const DegisenEditor e = degisenEditor(y, pansiyon);
        QPushButton *kaydet = e.kaydet;
        QPushButton *saat = e.saatler[0];
        QVERIFY(QTest::qWaitForWindowExposed(pencere));
        sikisma::durulsun(pencere);
        const QString yol = pansiyon ? QStringLiteral("/v1/yonetim/pansiyon/tur-saatleri") : yazma;
        // The editor draws its buttons anew as the save starts and ends: the
        // hand presses at the places where they stand.
        const QPoint kaydetYeri = kaydet->mapTo(pencere, kaydet->rect().center());
        const QPoint saatYeri = saat->mapTo(pencere, saat->rect().center());
        // The hand has seen both where they stand before it sets off.
        yerlesmesiniBekle(pencere, saatYeri);
        if (yavas)
            y.o.sunucu.yanitlariTut();
        elleBas({{pencere, kaydetYeri}, {pencere, saatYeri}}, araMs);
        if (yavas) {
            QTRY_COMPARE(y.o.sunucu.tutulanYanitlar(), 1);
            QTest::qWait(50);
            QVERIFY(!pencere->findChild<SaatSecici *>());
            y.o.sunucu.yanitlariBirak();
        }
        auto *secici = qobject_cast<SaatSecici *>(y.pencereBekle(QStringLiteral("saatSecici")));
        QVERIFY(secici);
        secici->reject();
        QTRY_VERIFY(!y.bildirim().isEmpty());
        QCOMPARE(y.bildirim(), pansiyon ? QStringLiteral("Yoklama saatleri kaydedildi.")
                                        : QStringLiteral("Ders saatleri kaydedildi."));
        QCOMPARE(y.istekSayisi(QStringLiteral("PUT"), yol), 1);
    }

    // A clerk saves, goes on to a time button while the service is slow, and
    // presses it a moment after the answer came: the answer updates the rows
    // in place, so the button under the pointer is the one the hand aimed
    // at, and the press opens its picker, in both time editors, at the
    // hand's own aiming time.
    void cevaptanHemenSonraSaatDugmesi_data()
    {
        QTest::addColumn<bool>("pansiyon");
        QTest::addRow("ders saatleri") << false;
        QTest::addRow("yoklama saatleri") << true;
    }
    void cevaptanHemenSonraSaatDugmesi()
    {
        QFETCH(bool, pansiyon);
        PencereDuzeni::kur();
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        YonetimOrtami y;
        QWidget *pencere = y.pencere.get();
        const DegisenEditor e = degisenEditor(y, pansiyon);
        ZamanDuzenleyicisi *editor = e.editor;
        QPushButton *kaydet = e.kaydet;
        QPointer<QPushButton> saat = e.saatler[pansiyon ? 1 : 2];
        QVERIFY(QTest::qWaitForWindowExposed(pencere));
        sikisma::durulsun(pencere);
        const QPoint saatYeri = saat->mapTo(pencere, saat->rect().center());
        y.o.sunucu.yanitlariTut();
        elleTikla(kaydet, kaydet->rect().center());
        QTRY_COMPARE(y.o.sunucu.tutulanYanitlar(), 1);
        const ElSaati el;
        el.simdi();
        imleciGotur(pencere, saatYeri);
        QTest::qWait(int(PencereDuzeni::dinlenmeSuresi().count()) + 100);
        y.o.sunucu.yanitlariBirak();
        QVERIFY(QTest::qWaitFor([&] { return !editor->durum().kaydediliyor(); }, 5000));
        QElapsedTimer cevap;
        cevap.start();
        while (cevap.elapsed() < elMs(200))
            QTest::qWait(2);
        QVERIFY(saat);
        QCOMPARE(pencere->childAt(saatYeri), saat.data());
        el.simdi();
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, saatYeri);
        auto *secici = qobject_cast<SaatSecici *>(y.pencereBekle(QStringLiteral("saatSecici")));
        QVERIFY(secici);
        secici->reject();
        QCOMPARE(y.istekSayisi(QStringLiteral("PUT"),
                               pansiyon ? QStringLiteral("/v1/yonetim/pansiyon/tur-saatleri") : yazma),
                 1);
    }

    // Leaving while a save of the times is on its way asks about it; once
    // the save is in, nothing is left unsaved and the question goes by
    // itself, letting the way out go on; in both time editors.
    void kayitBitinceAyrilmaSorusuKalkar_data()
    {
        QTest::addColumn<bool>("pansiyon");
        QTest::addRow("ders saatleri") << false;
        QTest::addRow("yoklama saatleri") << true;
    }
    void kayitBitinceAyrilmaSorusuKalkar()
    {
        QFETCH(bool, pansiyon);
        YonetimOrtami y;
        const DegisenEditor e = degisenEditor(y, pansiyon);
        y.o.sunucu.yanitlariTut();
        e.kaydet->click();
        QTRY_VERIFY(y.o.sunucu.tutulanYanitlar() > 0);
        std::optional<bool> birakilir;
        hepsiniSorBaslat(y.pencere.get(), birakilir);
        QPointer<QDialog> soru = y.pencereBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QVERIFY(!birakilir);
        y.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!e.editor->durum().kaydediliyor());
        QVERIFY(!e.editor->durum().degisti());
        kayittanSonraSoru(soru, birakilir, false);
        QCOMPARE(y.istekSayisi(QStringLiteral("PUT"),
                               pansiyon ? QStringLiteral("/v1/yonetim/pansiyon/tur-saatleri") : yazma),
                 1);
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
