#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/hatirlatma_zili.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yonetim_parcalari.h"
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/yonetim/duyuru_yonetimi.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_sikisma.h"
#include "yardimci_uzun_liste.h"
#include "yardimci_yonetim.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using Json = nlohmann::ordered_json;

struct DuyuruOrtami
{
    YonetimOrtami y;
    DuyuruYonetimiSekmesi *sekme = nullptr;

    void ac()
    {
        sekme = y.goster(new DuyuruYonetimiSekmesi);
        QTRY_VERIFY(sekme->gonderilenler());
    }

    QStringList okumalar() const
    {
        QStringList l;
        for (GonderilenKart *k : sekme->kartlar())
            l << k->okumaEtiketi();
        return l;
    }

    void onayla()
    {
        QDialog *soru = y.pencereBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        YonetimOrtami::tikla(soru, QStringLiteral("onay"));
    }
};

const QString yol = QStringLiteral("/v1/yonetim/duyurular");

// 300 announcements, the newest first, each unread by two people.
Json duyuruListesi(bool herkese, int alici, int okuyan)
{
    Json liste = Json::array();
    for (int i = 300; i > 0; --i) {
        Json d{{"id", i},
               {"metin", "Duyuru " + std::to_string(i)},
               {"yazan", "Kemal Aydın"},
               {"zaman", "2026-12-13T15:20:00Z"},
               {"alici", alici},
               {"okuyan", okuyan},
               {"okumayanlar", {"Mehmet Kaya", "Hasan Çelik"}}};
        if (herkese)
            d["herkese"] = true;
        liste.push_back(std::move(d));
    }
    return liste;
}

} // namespace

class TstDuyurular : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gonderilenler()
    {
        DuyuruOrtami d;
        d.ac();
        QCOMPARE(d.okumalar(), (QStringList{"2/4 okudu", "2/2 okudu", "Geri çekildi"}));
        const QDateTime an = QDateTime(QDate(2026, 12, 10), QTime(7, 45), Qt::UTC).toLocalTime();
        QCOMPARE(d.sekme->kartlar()[1]->baslikSatiri(),
                 hatirlatma_zili::duyuruZamani(an) + QStringLiteral(" · Kemal Aydın · 2 kişiye"));
        QVERIFY(d.sekme->kartlar()[0]->geriCekDugmesi());
        QVERIFY(d.sekme->kartlar()[0]->findChild<QLabel *>(QStringLiteral("okumayanAdlar")));
        // A withdrawn one keeps its place, struck through, without its
        // unread names and without "Geri çek".
        GonderilenKart *geri = d.sekme->kartlar()[2];
        QVERIFY(!geri->geriCekDugmesi());
        QVERIFY(!geri->findChild<QLabel *>(QStringLiteral("okumayanAdlar")));
        QVERIFY(geri->findChild<QLabel *>(QStringLiteral("metin"))->font().strikeOut());
    }

    // Years of announcements: opening builds one batch of cards, and the
    // oldest is reached by scrolling.
    void yuzlerceDuyuru()
    {
        DuyuruOrtami d;
        d.y.o.sunucu.veri()["yonetim"]["duyurular"] = duyuruListesi(true, 90, 88);
        d.ac();
        QCOMPARE(d.sekme->gonderilenler()->size(), 300);
        QCOMPARE(d.sekme->kartlar().size(), TembelListe::parca);
        QCOMPARE(d.sekme->findChildren<GonderilenKart *>().size(), TembelListe::parca);
        auto *kaydirma = d.sekme->findChild<QScrollArea *>();
        QTRY_VERIFY(kaydirma->verticalScrollBar()->maximum() > 0);
        QCOMPARE(sonunaKadarKaydir(kaydirma, [&d] { return d.sekme->kartlar().size(); }, 300), 300);
        QCOMPARE(d.sekme->kartlar().back()->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Duyuru 1"));
        // A quiet refresh keeps what was built, so the view stays where it is.
        d.sekme->yukle(true);
        QTest::qWait(100);
        QCOMPARE(d.sekme->kartlar().size(), 300);
    }

    // The 30 s refresh of a long list: the cards of unchanged announcements
    // stay the same widgets, an unread list the user opened stays open (also
    // on a card whose count changed), and the card at the top of the view
    // stays where it is while a new one comes above it.
    void tazelemeYerindeGunceller()
    {
        DuyuruOrtami d;
        d.y.o.sunucu.veri()["yonetim"]["duyurular"] = duyuruListesi(false, 3, 1);
        d.ac();
        auto *kaydirma = d.sekme->findChild<QScrollArea *>();
        QTRY_VERIFY(kaydirma->verticalScrollBar()->maximum() > 0);
        QCOMPARE(sonunaKadarKaydir(kaydirma, [&d] { return d.sekme->kartlar().size(); }, 300), 300);
        const QList<GonderilenKart *> onceki = d.sekme->kartlar();
        onceki[10]->okumayanlarDugmesi()->click();
        onceki[150]->okumayanlarDugmesi()->click();
        QVERIFY(onceki[150]->findChild<QLabel *>(QStringLiteral("okumayanAdlar"))->isVisible());
        kaydirma->verticalScrollBar()->setValue(onceki[150]->mapTo(kaydirma->widget(), QPoint(0, 0)).y());
        QTest::qWait(50);
        const int gorunenYer = onceki[150]->mapTo(kaydirma->viewport(), QPoint(0, 0)).y();

        Json &sunucudaki = d.y.o.sunucu.veri()["yonetim"]["duyurular"];
        sunucudaki[10]["okuyan"] = 2;
        sunucudaki[10]["okumayanlar"] = Json::array({"Hasan Çelik"});
        sunucudaki.insert(sunucudaki.begin(), Json{{"id", 301}, {"metin", "Yeni"}, {"yazan", "Kemal Aydın"},
                                                   {"zaman", "2026-12-14T08:00:00Z"}, {"herkese", true}});
        d.sekme->tazelenir()->calistir();
        QTRY_COMPARE(d.sekme->gonderilenler()->size(), 301);
        const QList<GonderilenKart *> sonraki = d.sekme->kartlar();
        QVERIFY(sonraki.size() >= 300);
        QCOMPARE(sonraki[0]->okumaEtiketi(), QStringLiteral("0/0 okudu"));
        for (qsizetype i = 0; i < 299; ++i) {
            if (i != 10)
                QVERIFY2(sonraki[i + 1] == onceki[i], qPrintable(QString::number(i)));
        }
        GonderilenKart *degisen = sonraki[11];
        QCOMPARE(degisen->okumaEtiketi(), QStringLiteral("2/3 okudu"));
        QVERIFY(degisen->okumayanlarDugmesi()->isChecked());
        QVERIFY(degisen->findChild<QLabel *>(QStringLiteral("okumayanAdlar"))->isVisibleTo(degisen));
        QVERIFY(onceki[150]->findChild<QLabel *>(QStringLiteral("okumayanAdlar"))->isVisible());
        QTest::qWait(50);
        QCOMPARE(onceki[150]->mapTo(kaydirma->viewport(), QPoint(0, 0)).y(), gorunenYer);
    }

    void zamansizVeSayisiz()
    {
        DuyuruOrtami d;
        d.y.o.sunucu.veri()["yonetim"]["duyurular"] =
            Json::parse(R"([{"id": 1, "metin": "x", "yazan": "K", "zaman": "bozuk", "okuyan": "3"}])");
        d.ac();
        // No time: the header begins with " · "; counts that are not integers
        // count as 0, and 0 of 0 is all read.
        QCOMPARE(d.sekme->kartlar()[0]->baslikSatiri(), QStringLiteral(" · K · 0 kişiye"));
        QCOMPARE(d.okumalar(), QStringList{"0/0 okudu"});
    }

    void bosListe()
    {
        DuyuruOrtami d;
        d.y.o.sunucu.veri()["yonetim"]["duyurular"] = Json::array();
        d.ac();
        QCOMPARE(d.sekme->durumMetni(), QStringLiteral("Henüz duyuru gönderilmedi."));
    }

    void herkeseGonder()
    {
        DuyuruOrtami d;
        d.ac();
        QVERIFY(!d.sekme->gonderDugmesi()->isEnabled());
        d.sekme->metinAlani()->setPlainText(QStringLiteral("   \n  "));
        QVERIFY(!d.sekme->gonderilebilir());
        // Chosen recipients are ignored when it goes to everyone.
        d.sekme->hedef()->dugme(1)->click();
        QTRY_COMPARE(d.sekme->alicilar().size(), 8);
        d.sekme->alicilar()[0]->click();
        d.sekme->hedef()->dugme(0)->click();
        d.sekme->metinAlani()->setPlainText(QStringLiteral("  Yarın toplantı var.\n"));
        QVERIFY(d.sekme->gonderilebilir());
        QCOMPARE(d.sekme->gonderDugmesi()->text(), QStringLiteral("Herkese gönder"));
        d.sekme->gonderDugmesi()->click();
        QDialog *soru = d.y.pencereBekle(QStringLiteral("ortak_soru"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Duyuru okuldaki bütün öğretmenlere bildirim olarak gidecek."));
        YonetimOrtami::tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(d.y.bildirim(), QStringLiteral("Duyuru gönderildi."));
        QCOMPARE(d.y.govdeler(QStringLiteral("POST"), yol)[0].dump(), std::string(R"({"metin":"Yarın toplantı var."})"));
        QCOMPARE(d.sekme->kartlar().size(), 4);
        QCOMPARE(d.sekme->metinAlani()->toPlainText(), QString());
    }

    void secilenlereGonder()
    {
        DuyuruOrtami d;
        d.ac();
        d.sekme->metinAlani()->setPlainText(QStringLiteral("Nöbet değişti"));
        d.sekme->hedef()->dugme(1)->click();
        QVERIFY(!d.sekme->gonderilebilir());
        QTRY_COMPARE(d.sekme->alicilar().size(), 8);
        QStringList adlar;
        for (QAbstractButton *b : d.sekme->alicilar())
            adlar << b->text();
        // Neither the signed-in administrator nor a passive account.
        QCOMPARE(adlar, (QStringList{"Zeynep Şahin", "Hasan Çelik", "Ayşe Demir", "Mehmet Kaya", "Elif Öztürk",
                                     "Can Yıldız", "Şule Arslan", "İbrahim Koç"}));
        d.sekme->alicilar()[2]->click();
        d.sekme->alicilar()[0]->click();
        QCOMPARE(d.sekme->gonderDugmesi()->text(), QStringLiteral("Gönder (2 kişi)"));
        d.sekme->gonderDugmesi()->click();
        QDialog *soru = d.y.pencereBekle(QStringLiteral("ortak_soru"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Duyuru 2 kişiye bildirim olarak gidecek."));
        YonetimOrtami::tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(d.y.istekSayisi(QStringLiteral("POST"), yol), 1);
        QCOMPARE(d.y.govdeler(QStringLiteral("POST"), yol)[0].dump(),
                 std::string(R"({"metin":"Nöbet değişti","alicilar":["k-ayse","k-ogretmen"]})"));
        QTRY_COMPARE(d.sekme->hedef()->secili(), 0);
    }

    // A very large school: the chips stop at the bound with a note, and the
    // search finds an account past it, folding Turkish letters; the chosen
    // stay chosen while the search shows others.
    void alicilarSinirli()
    {
        DuyuruOrtami d;
        for (int i = 0; i < 150; ++i)
            d.y.o.sunucu.veri()["kullanicilar"].push_back(
                Json{{"id", "k-ek-" + std::to_string(i)}, {"ad_soyad", "Öğretmen " + std::to_string(i)},
                     {"kullanici_adi", "ek" + std::to_string(i)}, {"rol", "ogretmen"}, {"aktif", true}});
        d.ac();
        d.sekme->metinAlani()->setPlainText(QStringLiteral("Toplantı"));
        d.sekme->hedef()->dugme(1)->click();
        QTRY_COMPARE(d.sekme->alicilar().size(), uzun_liste::azamiSatir);
        auto *not_ = d.sekme->findChild<QLabel *>(QStringLiteral("kesik_liste"));
        QVERIFY(not_ && not_->isVisible());
        QCOMPARE(not_->text(), QStringLiteral("İlk 100 kişi gösteriliyor; 58 kişi daha var. Aradığınızı yukarıdaki arama "
                                              "kutusuyla bulun."));
        d.sekme->alicilar()[0]->click();
        auto *arama = d.sekme->findChild<QLineEdit *>(QStringLiteral("alici_arama"));
        QVERIFY(arama && arama->isVisible());
        // Each letter relabels the chips already made: no chip is made again.
        const QAbstractButton *ilkCip = d.sekme->alicilar()[0];
        arama->setText(QStringLiteral("ogretmen 149"));
        QCOMPARE(d.sekme->alicilar().size(), 1);
        QCOMPARE(d.sekme->alicilar()[0], ilkCip);
        QCOMPARE(d.sekme->alicilar()[0]->text(), QStringLiteral("Öğretmen 149"));
        QVERIFY(!not_->isVisible());
        d.sekme->alicilar()[0]->click();
        QCOMPARE(d.sekme->gonderDugmesi()->text(), QStringLiteral("Gönder (2 kişi)"));
    }

    void uzunMetinKesilir()
    {
        DuyuruOrtami d;
        d.ac();
        d.sekme->metinAlani()->setPlainText(QString(1001, QLatin1Char('a')));
        QCOMPARE(d.sekme->metinAlani()->toPlainText().size(), 1000);
    }

    void gonderilemeyince()
    {
        DuyuruOrtami d;
        d.ac();
        d.y.o.sunucu.oncele(QStringLiteral("POST"), yol, [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(400, QStringLiteral("gecersiz_istek"), QStringLiteral("Olmadı."));
        });
        d.sekme->metinAlani()->setPlainText(QStringLiteral("Deneme"));
        d.sekme->gonderDugmesi()->click();
        d.onayla();
        QTRY_COMPARE(d.y.bildirim(), QStringLiteral("Olmadı."));
        QCOMPARE(d.sekme->metinAlani()->toPlainText(), QStringLiteral("Deneme"));
        QTRY_VERIFY(d.sekme->gonderilebilir());
    }

    // The next message typed while one is sent stays in the field when
    // the send succeeds; only what went out is emptied.
    void gonderirkenYazilanKalir()
    {
        DuyuruOrtami d;
        d.ac();
        d.sekme->metinAlani()->setPlainText(QStringLiteral("Yarın toplantı var."));
        d.sekme->gonderDugmesi()->click();
        d.y.o.sunucu.yanitlariTut();
        d.onayla();
        QTRY_COMPARE(d.y.o.sunucu.tutulanYanitlar(), 1);
        d.sekme->metinAlani()->moveCursor(QTextCursor::End);
        QTest::keyClicks(d.sekme->metinAlani(), QStringLiteral(" Cuma da var."));
        d.y.o.sunucu.yanitlariBirak();
        QTRY_COMPARE(d.y.bildirim(), QStringLiteral("Duyuru gönderildi."));
        QCOMPARE(d.sekme->metinAlani()->toPlainText(), QStringLiteral("Cuma da var."));
        QCOMPARE(d.y.govdeler(QStringLiteral("POST"), yol)[0].dump(), std::string(R"({"metin":"Yarın toplantı var."})"));
        QTRY_VERIFY(d.sekme->gonderilebilir());
    }

    void geriCek()
    {
        DuyuruOrtami d;
        d.ac();
        d.sekme->kartlar()[0]->geriCekDugmesi()->click();
        d.onayla();
        QTRY_COMPARE(d.y.istekSayisi(QStringLiteral("DELETE"), yol + QStringLiteral("/7")), 1);
        QTRY_COMPARE(d.okumalar(), (QStringList{"Geri çekildi", "2/2 okudu", "Geri çekildi"}));
        // A text id goes encoded as one segment.
        d.sekme->kartlar()[1]->geriCekDugmesi()->click();
        d.onayla();
        QTRY_COMPARE(d.y.istekSayisi(QStringLiteral("DELETE"), yol + QStringLiteral("/d-3")), 1);
    }

    // An announcement the service no longer has: "Geri çek" sends nothing,
    // says so, and the list the service has now is shown.
    void olmayanDuyuruGeriCekilince()
    {
        DuyuruOrtami d;
        d.ac();
        d.y.o.sunucu.veri()["yonetim"]["duyurular"].erase(0);
        d.sekme->kartlar()[0]->geriCekDugmesi()->click();
        d.onayla();
        QTRY_VERIFY(d.y.bildirim().endsWith(QStringLiteral(" duyurusu başka bir yerden silinmiş; liste yenilendi.")));
        QCOMPARE(d.y.istekSayisi(QStringLiteral("DELETE"), QStringLiteral("/v1/yonetim/duyurular/7")), 0);
        QTRY_COMPARE(d.okumalar(), (QStringList{"2/2 okudu", "Geri çekildi"}));
    }

    // One withdrawal sends one DELETE with a slow service: a double click on
    // "Geri çek" asks once, and "Geri çek" pressed again while the answer
    // is awaited asks nothing and sends nothing. The withdrawn card, which
    // loses its buttons, keeps its height while the pointer is over the
    // tab: the card below stays where it was.
    void geriCekBirKez()
    {
        PencereDuzeni::kur();
        DuyuruOrtami d;
        d.ac();
        QWidget *pencere = d.y.pencere.get();
        QVERIFY(QTest::qWaitForWindowExposed(pencere));
        QPushButton *geri = d.sekme->kartlar()[0]->geriCekDugmesi();
        QWidget *alttaki = d.sekme->kartlar()[1];
        const QPoint altYer = alttaki->mapTo(pencere, QPoint());
        const QPoint yer = geri->mapTo(pencere, geri->rect().center());
        d.y.o.sunucu.veri()["gecikme_ms"] = 800;
        imleciGotur(pencere, yer);
        d.y.ciftTiklaOnayla(geri);
        // The pointer is over the tab again once the question went; the
        // same press comes again before the service answered.
        imleciGotur(pencere, yer, true);
        d.y.yineOnayla(geri);
        QTRY_COMPARE(d.okumalar().value(0), QStringLiteral("Geri çekildi"));
        QTest::qWait(50);
        QCOMPARE(d.y.istekSayisi(QStringLiteral("DELETE"), yol + QStringLiteral("/7")), 1);
        QCOMPARE(d.sekme->kartlar()[1], alttaki);
        QCOMPARE(alttaki->mapTo(pencere, QPoint()), altYer);
    }

    // The pointer rests on an announcement's "Geri çek" when a refresh
    // brings a colleague's new announcement above it, or takes one above
    // it away: the card under the pointer stays where it is, a press 0.3
    // or 0.45 s later asks about that announcement, named in the
    // question, and withdraws it, never another.
    void tazelemeImlecAltindakiniKorur_data()
    {
        QTest::addColumn<bool>("yeniGelir");
        QTest::addColumn<int>("araMs");
        for (bool yeni : {true, false}) {
            for (int ara : {300, 450})
                QTest::addRow("%s, %d ms", yeni ? "yeni duyuru" : "duyuru gitti", ara) << yeni << ara;
        }
    }
    void tazelemeImlecAltindakiniKorur()
    {
        QFETCH(bool, yeniGelir);
        QFETCH(int, araMs);
        PencereDuzeni::kur();
        DuyuruOrtami d;
        d.ac();
        QWidget *pencere = d.y.pencere.get();
        QVERIFY(QTest::qWaitForWindowExposed(pencere));
        sikisma::durulsun(pencere);
        QPushButton *geri = d.sekme->kartlar()[1]->geriCekDugmesi();
        const QPoint yer = geri->mapTo(pencere, geri->rect().center());
        QVERIFY(pencere->rect().contains(yer));
        yerlesmesiniBekle(pencere, yer);
        imleciGotur(pencere, yer);
        Json &sunucudaki = d.y.o.sunucu.veri()["yonetim"]["duyurular"];
        if (yeniGelir)
            sunucudaki.insert(sunucudaki.begin(),
                              Json{{"id", 8}, {"metin", "Meslektaş duyurusu"}, {"yazan", "Hasan Çelik"},
                                   {"zaman", "2026-12-14T08:00:00Z"}, {"herkese", true}, {"alici", 4}, {"okuyan", 0},
                                   {"okumayanlar", {"Mehmet Kaya", "Zeynep Şahin"}}, {"geri_cekildi", nullptr}});
        else
            sunucudaki.erase(sunucudaki.begin());
        Tazeleme::simdi();
        QTRY_COMPARE(d.sekme->gonderilenler()->size(), yeniGelir ? 4 : 2);
        QTest::qWait(elMs(araMs));
        // Where it stood, give or take the page's scroll bar that came.
        QCOMPARE(pencere->childAt(yer), geri);
        QCOMPARE(geri->mapTo(pencere, geri->rect().center()).y(), yer.y());
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QDialog *soru = d.y.pencereBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("ek"))->text(),
                 QStringLiteral("\"Nöbet çizelgesi yayımlandı, lütfen tebliği onaylayın.\""));
        YonetimOrtami::tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(d.y.istekSayisi(QStringLiteral("DELETE"), yol + QStringLiteral("/d-3")), 1);
        QTest::qWait(50);
        QCOMPARE(d.y.istekSayisi(QStringLiteral("DELETE"), yol + QStringLiteral("/7")), 0);
        QCOMPARE(d.y.istekSayisi(QStringLiteral("DELETE"), yol + QStringLiteral("/8")), 0);
    }

    // A chip ticked with the mouse leaves the keyboard in the message: a
    // space typed next goes into the text and unticks nothing.
    void cipKlavyeyiAlmaz()
    {
        PencereDuzeni::kur();
        DuyuruOrtami d;
        d.ac();
        QWidget *pencere = d.y.pencere.get();
        pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        d.sekme->metinAlani()->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(d.sekme->metinAlani(), QStringLiteral("Ders"));
        d.sekme->hedef()->dugme(1)->click();
        QTRY_COMPARE(d.sekme->alicilar().size(), 8);
        d.sekme->metinAlani()->setFocus(Qt::OtherFocusReason);
        QAbstractButton *cip = d.sekme->alicilar()[0];
        const QPoint yer = cip->mapTo(pencere, cip->rect().center());
        elleTikla(pencere, yer);
        QCOMPARE(d.sekme->gonderDugmesi()->text(), QStringLiteral("Gönder (1 kişi)"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" var"));
        QCOMPARE(d.sekme->metinAlani()->toPlainText(), QStringLiteral("Ders var"));
        QCOMPARE(d.sekme->gonderDugmesi()->text(), QStringLiteral("Gönder (1 kişi)"));
    }

    // A failed normal load shows its text in place of the list; a failed
    // quiet refresh leaves it; the next success brings the list back.
    void yuklenemeyince()
    {
        DuyuruOrtami d;
        bool bozuk = true;
        d.y.o.sunucu.oncele(QStringLiteral("GET"), yol, [&bozuk](const SahteSunucu::Istek &, SahteSunucu &s) {
            if (bozuk)
                return SahteSunucu::Yanit::hata(500, QStringLiteral("hata"), QStringLiteral("Sunucu meşgul."));
            return SahteSunucu::Yanit::json(Json{{"duyurular", s.veri()["yonetim"]["duyurular"]}});
        });
        d.sekme = d.y.goster(new DuyuruYonetimiSekmesi);
        QTRY_COMPARE(d.sekme->durumMetni(), QStringLiteral("Sunucu meşgul."));
        Tazeleme::simdi();
        QTRY_COMPARE(d.y.istekSayisi(QStringLiteral("GET"), yol), 2);
        QTRY_VERIFY(!d.sekme->tazelenir()->calisiyor());
        QCOMPARE(d.sekme->durumMetni(), QStringLiteral("Sunucu meşgul."));
        bozuk = false;
        Tazeleme::simdi();
        QTRY_COMPARE(d.sekme->kartlar().size(), 3);
    }
};

KAVROLA_TEST(TstDuyurular)
#include "tst_duyurular.moc"
