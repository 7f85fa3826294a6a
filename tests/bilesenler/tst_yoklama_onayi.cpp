/*
 * Checks the card that shows whether a roll call is done and lets the user confirm it, against a
 * fake server. The card loads its state with a GET and confirms with a POST to the same path; the
 * tests replace either answer, delay it or cut it off. Much of this is about order: a late load
 * must overwrite neither a newer one nor a confirmation, and no refresh is sent while a
 * confirmation is being saved.
 */
#include "tests/ekranlar/yardimci_pencere.h"
#include "bilesenler/yoklama_onayi.h"
#include "cekirdek/ortak/tazeleme.h"
#include "test_kaydi.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using Json = SahteSunucu::Json;

namespace {

// The card of a job in the window, its first load answered by `cevap`.
struct OnayKartiOrtami
{
    OgrenciOrtami o;
    YoklamaOnayKarti *kart = nullptr;

    explicit OnayKartiOrtami(std::optional<Json> cevap = std::nullopt, const QString &is = QStringLiteral("yemek"),
                  const QString &etiket = QStringLiteral("Yemek yoklaması"))
    {
        // The answer has to be in place before the card exists, or its first load could miss it.
        // Without one, the fake server answers by itself.
        if (cevap)
            cevapla(*cevap);
        auto *d = new QVBoxLayout(o.pencere.get());
        kart = new YoklamaOnayKarti(is, etiket, o.pencere.get());
        d->addWidget(kart);
        kart->show();
    }

    void cevapla(Json cevap, int gecikmeMs = 0)
    {
        // The answer is captured by value because the handler runs after this call has returned.
        o.sunucu.oncele("GET", "/v1/yoklama-onayi", [cevap, gecikmeMs](const SahteSunucu::Istek &, SahteSunucu &) {
            SahteSunucu::Yanit y = SahteSunucu::Yanit::json(cevap);
            y.gecikmeMs = gecikmeMs;
            return y;
        });
    }

    // Counts the card's first load too, so a freshly loaded card stands at 1.
    int yuklemeler() const { return int(o.istekler("GET", "/v1/yoklama-onayi").size()); }
};

} // namespace

class TstYoklamaOnayi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gorunum_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("ipucu");
        QTest::addColumn<bool>("dugme");
        // Only the JSON boolean true means done; the rows below with the text "true" and the
        // number 1 stay undone and keep the button. The hint names the confirmer if there is one,
        // and otherwise depends on done or not.
        QTest::newRow("işaretle yapıldı") << R"({"yapildi": true})" << "Yemek yoklaması yapıldı"
                                          << "Öğrenci işaretlendi; yoklama alınmış sayılır." << false;
        QTest::newRow("yapılmadı") << R"({"yapildi": false, "kim": null})" << "Yemek yoklaması henüz yapılmadı"
                                   << "Hiç öğrenci gelmediyse / yemediyse yoklamayı bitirince işaretleyin; hatırlatma gitmez."
                                   << true;
        QTest::newRow("metin true sayılmaz") << R"({"yapildi": "true"})" << "Yemek yoklaması henüz yapılmadı"
                                             << "Hiç öğrenci gelmediyse / yemediyse yoklamayı bitirince işaretleyin; "
                                                "hatırlatma gitmez."
                                             << true;
        QTest::newRow("bir sayılmaz") << R"({"yapildi": 1, "kim": "<b>Ali</b>"})" << "Yemek yoklaması henüz yapılmadı"
                                      << "Onaylayan: <b>Ali</b>" << true;
        // A time that can't be parsed is left out, and the name is still shown.
        QTest::newRow("zaman okunmaz") << R"({"yapildi": true, "kim": "Zeynep Şahin", "zaman": "sabah"})"
                                       << "Yemek yoklaması yapıldı" << "Onaylayan: Zeynep Şahin" << false;
        QTest::newRow("kim sayı") << R"({"yapildi": true, "kim": 7})" << "Yemek yoklaması yapıldı" << "Onaylayan: 7"
                                  << false;
    }
    void gorunum()
    {
        QFETCH(QString, cevap);
        QFETCH(QString, baslik);
        QFETCH(QString, ipucu);
        QFETCH(bool, dugme);
        OnayKartiOrtami k(Json::parse(cevap.toStdString()));
        // The labels are compared only after the first answer has arrived.
        QTRY_VERIFY(k.kart->sonCevap());
        auto *b = k.kart->findChild<QLabel *>(QStringLiteral("baslik"));
        auto *i = k.kart->findChild<QLabel *>(QStringLiteral("ipucu"));
        QCOMPARE(b->text(), baslik);
        QCOMPARE(i->text(), ipucu);
        // Names come from the service, so markup in them must appear as typed, as in the
        // <b>Ali</b> row.
        QCOMPARE(i->textFormat(), Qt::PlainText);
        QCOMPARE(k.kart->dugme()->isVisible(), dugme);
    }

    void utcZamaniYerelSaatle()
    {
        const QDateTime an(QDate(2025, 3, 7), QTime(8, 5), Qt::UTC);
        // The time is sent as 2025-03-07T08:05:00Z. Where local time is three hours ahead the card
        // shows 11:05; the expected text is converted the same way, so the test holds in any time
        // zone.
        OnayKartiOrtami k(Json{{"yapildi", true}, {"kim", "Zeynep Şahin"}, {"zaman", an.toString(Qt::ISODate).toStdString()}});
        QTRY_VERIFY(k.kart->sonCevap());
        QCOMPARE(k.kart->ipucuMetni(),
                 QStringLiteral("Onaylayan: Zeynep Şahin, ") + an.toLocalTime().toString(QStringLiteral("HH:mm")));
    }

    void onaylanir()
    {
        // Nobody boarded the evening bus today.
        OnayKartiOrtami k(std::nullopt, QStringLiteral("servis_aksam"), QStringLiteral("Akşam yoklaması"));
        QTRY_VERIFY(k.kart->sonCevap());
        QVERIFY(!k.kart->yapildi());
        QVERIFY(k.kart->dugme()->isEnabled());
        k.kart->dugme()->click();
        QTRY_COMPARE(sonBildirim(k.kart), QStringLiteral("Akşam yoklaması tamamlandı olarak kaydedildi."));
        QCOMPARE(k.o.govde(k.o.istekler("POST", "/v1/yoklama-onayi").front()).dump(),
                 std::string(R"({"is":"servis_aksam"})"));
        // Checked without waiting: once the notice is shown, the card must already have its new
        // state.
        QVERIFY(k.kart->yapildi());
        QVERIFY(k.kart->ipucuMetni().startsWith(QStringLiteral("Onaylayan: ")));
        QVERIFY(!k.kart->dugme()->isVisible());
    }

    void onayHatasi_data()
    {
        QTest::addColumn<bool>("kes");
        // When set, the connection is cut instead of the 409 being delivered, so the user sees the
        // connection message and not the service's own.
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("ret") << false << "Yoklama kapalı.";
        QTest::newRow("kopuk") << true << "Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.";
    }
    void onayHatasi()
    {
        QFETCH(bool, kes);
        QFETCH(QString, mesaj);
        OnayKartiOrtami k(Json{{"yapildi", false}});
        QTRY_VERIFY(k.kart->sonCevap());
        k.o.sunucu.oncele("POST", "/v1/yoklama-onayi", [kes](const SahteSunucu::Istek &, SahteSunucu &) {
            SahteSunucu::Yanit y = SahteSunucu::Yanit::hata(409, QStringLiteral("kapali"), QStringLiteral("Yoklama kapalı."));
            y.kes = kes;
            return y;
        });
        k.kart->dugme()->click();
        QTRY_COMPARE(sonBildirim(k.kart), mesaj);
        QVERIFY(!k.kart->yapildi());
        // A failed confirmation leaves the card undone and the button usable, so the user can try
        // again.
        QVERIFY(k.kart->dugme()->isEnabled());
    }

    void yuklemelerSirali()
    {
        OnayKartiOrtami k(Json{{"yapildi", false}});
        QTRY_VERIFY(k.kart->sonCevap());
        // The first of two loads answers last and is dropped.
        k.cevapla(Json{{"yapildi", true}, {"kim", "eski"}}, 300);
        k.kart->yenile();
        k.cevapla(Json{{"yapildi", true}, {"kim", "yeni"}});
        k.kart->yenile();
        QTRY_COMPARE(k.kart->ipucuMetni(), QStringLiteral("Onaylayan: yeni"));
        // One load from the constructor and two from yenile().
        QTRY_COMPARE(k.yuklemeler(), 3);
        // Longer than the 300 ms delay, so the old answer has had time to arrive and do harm
        // before the text is compared again.
        QTest::qWait(400);
        QCOMPARE(k.kart->ipucuMetni(), QStringLiteral("Onaylayan: yeni"));

        // A load sent before the confirmation and answered after it.
        OnayKartiOrtami k2(Json{{"yapildi", false}});
        QTRY_VERIFY(k2.kart->sonCevap());
        k2.cevapla(Json{{"yapildi", false}}, 300);
        k2.kart->yenile();
        // The load just sent will say false after 300 ms, while the confirmation is answered
        // sooner. If the late answer were taken, the card would fall back to undone.
        k2.kart->onayla();
        QTRY_VERIFY(k2.kart->yapildi());
        QTest::qWait(400);
        QVERIFY(k2.kart->yapildi());
    }

    void kaydederkenTazelenmez()
    {
        OnayKartiOrtami k(Json{{"yapildi", false}});
        QTRY_VERIFY(k.kart->sonCevap());
        k.o.sunucu.oncele("POST", "/v1/yoklama-onayi", [](const SahteSunucu::Istek &, SahteSunucu &) {
            SahteSunucu::Yanit y = SahteSunucu::Yanit::json(Json{{"yapildi", true}});
            y.gecikmeMs = 300;
            return y;
        });
        k.kart->onayla();
        // No events have run since onayla(), so the flag and the disabled button must be set
        // before it first waits. This keeps a second press out.
        QVERIFY(k.kart->kaydediliyor());
        QVERIFY(!k.kart->dugme()->isEnabled());
        Tazeleme::simdi();
        QTest::qWait(50);
        // Still inside the 300 ms the POST takes: the refresh was skipped, and the first load
        // remains the only one.
        QCOMPARE(k.yuklemeler(), 1);
        QTRY_VERIFY(!k.kart->kaydediliyor());
        Tazeleme::simdi();
        // Once saving has ended, a refresh loads again.
        QTRY_COMPARE(k.yuklemeler(), 2);
    }

    void cevapsizKartYerKaplamaz()
    {
        OnayKartiOrtami k;
        k.o.sunucu.oncele("GET", "/v1/yoklama-onayi", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(500, QStringLiteral("x"), QStringLiteral("x"));
        });
        // A second card beside the one made by the fixture; its load gets the error.
        auto *bos = new YoklamaOnayKarti(QStringLiteral("servis_sabah"), QStringLiteral("Sabah yoklaması"), k.o.pencere.get());
        k.o.pencere->layout()->addWidget(bos);
        // One load from each card. The short wait after it gives the error time to reach this
        // card.
        QTRY_COMPARE(k.o.istekler("GET", "/v1/yoklama-onayi").size(), 2);
        QTest::qWait(50);
        QVERIFY(!bos->sonCevap());
        // A card that never had an answer takes no room and raises no notice, so a failed load
        // doesn't disturb the rest of the window.
        QCOMPARE(bos->height(), 0);
        QCOMPARE(sonBildirim(bos), QString());
    }
};

KAVROLA_TEST(TstYoklamaOnayi)
#include "tst_yoklama_onayi.moc"
