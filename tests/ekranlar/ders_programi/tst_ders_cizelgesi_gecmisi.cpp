#include "bilesenler/ders_cizelgesi.h"
#include "cekirdek/ders_programi/program_olusturucu.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/ders_programi/ayrinti_kutusu.h"
#include "ekranlar/ders_programi/cizelge_alani.h"
#include "ekranlar/ders_programi/ders_cizelgesi_ekrani.h"
#include "ekranlar/ders_programi/ders_cizelgesi_pencereleri.h"
#include "ekranlar/ders_programi/ders_verileri.h"
#include "ekranlar/ders_programi/program_olustur_penceresi.h"
#include "test_kaydi.h"
#include "yardimci_cizelge.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

const QString kGuzProgrami = QStringLiteral("p-guz");

// A card placed, its save refused (someone saved version 9 meanwhile), then
// F5 let go: the edit waits one undo step away over version 9.
void reddedilipYenilendi(AcikEditor &e)
{
    QTRY_VERIFY(e.yuklendi());
    e.c.program(kGuzProgrami)["surum"] = 9;
    e.ekran->al(QStringLiteral("a1"), 1);
    e.tikla(QStringLiteral("s1"), Hucre{3, 4});
    QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 8);
    e.ekran->kaydet();
    QTRY_VERIFY(e.bildirim().startsWith(QStringLiteral("Program siz açtıktan sonra")));
    Tazeleme::iste();
    QVERIFY(soruyuYanitla(e.ekran, true));
    QTRY_COMPARE(e.ekran->durum().surum, 9);
}

} // namespace

// The timetable editor's history: reloads the user asks for, the edits
// they keep one undo step away, and the candidates of a generation run,
// which stay for the editor's life.
class TstDersCizelgesiGecmisi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // F5 reloads the shown editor whatever version the server holds; over
    // unsaved edits it asks first, and an undo brings the edits back.
    void f5EditoruYeniler()
    {
        AcikEditor e;
        QTRY_VERIFY(e.yuklendi());
        // What the sidebar's button says once the screen has reloaded.
        int yenilendi = 0;
        const auto say = [&yenilendi] { ++yenilendi; };
        e.c.program(kGuzProgrami)["ad"] = "Başka ad";
        Tazeleme::iste(say);
        QCOMPARE(yenilendi, 0);
        QTRY_COMPARE(e.ekran->durum().ad, QStringLiteral("Başka ad"));
        QCOMPARE(yenilendi, 1);
        QCOMPARE(e.istekler(QStringLiteral("GET")).size(), 2);

        e.ekran->kaldir(0);
        Tazeleme::iste(say);
        // The question tells the way back to the edits and what saving them does.
        QDialog *soru = nullptr;
        QTRY_VERIFY((soru = acikPencere(e.ekran, QStringLiteral("ortak_soru"))) != nullptr);
        const QString ek = soru->findChild<QLabel *>(QStringLiteral("ek"))->text();
        for (const char *parca : {"Ctrl+Z", "daha yeni sürümün yerine", "\"Sürümler\" listesinde kalır"})
            QVERIFY2(ek.contains(QString::fromUtf8(parca)), qPrintable(ek));
        QVERIFY(soruyuYanitla(e.ekran, false));
        QTest::qWait(50);
        QCOMPARE(e.istekler(QStringLiteral("GET")).size(), 2);
        QVERIFY(e.ekran->durum().kirli);
        QCOMPARE(yenilendi, 1);
        Tazeleme::iste(say);
        QVERIFY(soruyuYanitla(e.ekran, true));
        QTRY_VERIFY(!e.ekran->durum().kirli);
        QTRY_COMPARE(yenilendi, 2);
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 7);
        QVERIFY(e.ekran->dugme(QStringLiteral("geri_al"))->isEnabled());
        e.ekran->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.ekran->window()));
        QTest::keyClick(e.ekran, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 6);
        QVERIFY(e.ekran->durum().kirli);
        QCOMPARE(e.ekran->baslikMetni(), QStringLiteral("Başka ad •"));

        // Not while a dialog is open over it, nor under another page.
        e.ekran->adiDegistir();
        QTRY_VERIFY(acikPencere<MetinFormu>(e.ekran));
        Tazeleme::iste();
        QTest::qWait(50);
        QVERIFY(!acikPencere(e.ekran, QStringLiteral("ortak_soru")));
        acikPencere<MetinFormu>(e.ekran)->reject();
        QTest::qWait(50);
        e.c.yigin->sayfaAc(new QWidget);
        Tazeleme::iste();
        QTest::qWait(50);
        QVERIFY(!acikPencere(e.ekran, QStringLiteral("ortak_soru")));
        QCOMPARE(e.istekler(QStringLiteral("GET")).size(), 3);
    }

    // A save while the reload runs would put the version it loads under the
    // one saved: it waits for the user to save again.
    void yenilenirkenKaydedilmez()
    {
        AcikEditor e;
        QTRY_VERIFY(e.yuklendi());
        e.c.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/ders-programlari/:id"),
                            [&e](const SahteSunucu::Istek &, SahteSunucu &) {
                                const SahteSunucu::Json &p = e.c.program(kGuzProgrami);
                                SahteSunucu::Yanit y = SahteSunucu::Yanit::json(
                                    {{"id", p["id"]}, {"ad", p["ad"]}, {"surum", p["surum"]},
                                     {"belge", p["surumler"].back()["belge"]}});
                                y.gecikmeMs = 300;
                                return y;
                            });
        e.ekran->kaldir(0);
        Tazeleme::iste();
        QVERIFY(soruyuYanitla(e.ekran, true));
        e.ekran->kaydet();
        QTRY_VERIFY(!e.ekran->durum().kirli);
        QTest::qWait(50);
        QVERIFY(e.istekler(QStringLiteral("PUT")).isEmpty());
        QCOMPARE(e.ekran->durum().surum, 3);
    }

    // A reload that fails while a timetable is shown says so and keeps it.
    void f5BasarisizsaProgramKalir()
    {
        AcikEditor e;
        QTRY_VERIFY(e.yuklendi());
        e.ekran->kaldir(0);
        e.c.o.sunucu.veri()["baglanti_yok"] = true;
        Tazeleme::iste();
        QVERIFY(soruyuYanitla(e.ekran, true));
        QTRY_COMPARE(e.bildirim(), QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin."));
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 6);
        QVERIFY(e.ekran->durum().kirli);
        QVERIFY(e.ekran->cizelgeAlani()->isVisible());
    }

    // "Adaylar" stays for the run: while a reload or a merge leaves cards
    // that no candidate fits it says so and offers none, and what brings
    // those cards back (another reload, Ctrl+Z) offers every candidate of
    // the run again, ready to apply.
    void adaylarKartlarlaGeriGelir()
    {
        AcikEditor e;
        QTRY_VERIFY(e.yuklendi());
        const QList<Yerlesim> ilk = e.ekran->durum().belge->yerlesimler;
        QList<OlusanAday> adaylar;
        for (int n : {1, 2}) {
            OlusanAday aday;
            aday.numara = n;
            aday.yerlesimler = ilk;
            aday.yerlesimler << Yerlesim{"a1", 4, 5, 1, {}, false} << Yerlesim{"a2", 4, 5 + n, 1, {}, false};
            adaylar << aday;
        }
        e.ekran->durum().adaylarGeldi(adaylar);
        e.ekran->yakinlikSec(std::nullopt);
        QPushButton *dugme = e.ekran->dugme(QStringLiteral("adaylar"));
        QVERIFY(!dugme->isHidden());
        // Pressed while none fits: told so, nothing offered.
        const auto sunulmaz = [&] {
            QVERIFY(!dugme->isHidden());
            dugme->click();
            QTRY_VERIFY(e.bildirim().startsWith(QStringLiteral("Son oluşturmanın adaylarından hiçbiri")));
            QTest::qWait(50);
            QVERIFY(!acikPencere<AdayListesiPenceresi>(e.ekran));
        };
        SahteSunucu::Json &kartlar = e.c.program(kGuzProgrami)["surumler"].back()["belge"]["atamalar"][0]["kartlar"];
        kartlar = {2, 1, 1, 1};
        Tazeleme::iste();
        QTRY_COMPARE(e.ekran->durum().belge->okul.atamalar.bul("a1")->kartlar, (QList<qint64>{2, 1, 1, 1}));
        sunulmaz();
        kartlar = {2, 2, 1};
        Tazeleme::iste();
        QTRY_COMPARE(e.ekran->durum().belge->okul.atamalar.bul("a1")->kartlar, (QList<qint64>{2, 2, 1}));

        // a1's one-period card after its Wednesday double, merged with it.
        e.ekran->al(QStringLiteral("a1"), 1);
        e.tikla(QStringLiteral("s1"), Hucre{2, 3});
        e.ekran->cizelgeAlani()->ayrintiKutusu()->dugme(QStringLiteral("Birleştir"))->click();
        QCOMPARE(e.ekran->durum().belge->okul.atamalar.bul("a1")->kartlar, (QList<qint64>{3, 2}));
        sunulmaz();
        e.ekran->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.ekran->window()));
        QTest::keyClick(e.ekran, Qt::Key_Z, Qt::ControlModifier);
        dugme->click();
        AdayListesiPenceresi *liste = nullptr;
        QTRY_VERIFY((liste = acikPencere<AdayListesiPenceresi>(e.ekran)));
        QVERIFY(liste->findChild<QPushButton *>(QStringLiteral("aday_0")));
        liste->findChild<QPushButton *>(QStringLiteral("aday_1"))->click();
        QTRY_COMPARE(e.ekran->durum().belge->yerlesimler, adaylar[1].yerlesimler);
        QVERIFY(e.bildirim().startsWith(QStringLiteral("Aday 2 uygulandı.")));
    }

    // A room deleted in "Veriler" leaves the run: its candidates are
    // offered without the room, as the timetable's own cards are left.
    void derslikSilinceAdaylarKalir()
    {
        AcikEditor e;
        QTRY_VERIFY(e.yuklendi());
        OlusanAday aday;
        aday.numara = 3;
        aday.yerlesimler = e.ekran->durum().belge->yerlesimler;
        aday.yerlesimler << Yerlesim{"a1", 4, 5, 1, {QStringLiteral("r1")}, false}
                         << Yerlesim{"a2", 4, 6, 1, {QStringLiteral("r2")}, false};
        e.ekran->durum().adaylarGeldi({aday});
        e.ekran->kipSec(1);
        DersVerileri *v = e.ekran->dersVerileri();
        v->derslikSil(QStringLiteral("r1"));
        QVERIFY(soruyuYanitla(e.ekran, true));
        QTRY_VERIFY(!e.ekran->durum().belge->okul.derslikler.contains(QStringLiteral("r1")));
        QPushButton *dugme = e.ekran->dugme(QStringLiteral("adaylar"));
        QVERIFY(!dugme->isHidden());
        dugme->click();
        AdayListesiPenceresi *liste = nullptr;
        QTRY_VERIFY((liste = acikPencere<AdayListesiPenceresi>(e.ekran)));
        liste->findChild<QPushButton *>(QStringLiteral("aday_0"))->click();
        QTRY_VERIFY(e.bildirim().startsWith(QStringLiteral("Aday 3 uygulandı.")));
        const QList<Yerlesim> &yerler = e.ekran->durum().belge->yerlesimler;
        QCOMPARE(yerler.size(), aday.yerlesimler.size());
        QVERIFY(std::none_of(yerler.cbegin(), yerler.cend(),
                             [](const Yerlesim &y) { return y.derslikler.contains(QStringLiteral("r1")); }));
        QCOMPARE(yerler.last(), (Yerlesim{"a2", 4, 6, 1, {QStringLiteral("r2")}, false}));
        QCOMPARE(yerler[yerler.size() - 2], (Yerlesim{"a1", 4, 5, 1, {}, false}));
    }

    // The edits a refused save left, kept one undo step away over the
    // reload, are still in reach after a change in "Veriler", which ends
    // every other undo step, and save over the version loaded.
    void saklananDegisikliklerVeriDegisikligindenKalir()
    {
        AcikEditor e;
        reddedilipYenilendi(e);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 7);

        e.ekran->kilit(1);
        e.ekran->kipSec(1);
        DersVerileri *v = e.ekran->dersVerileri();
        v->atamaSil(QStringLiteral("a6"));
        QVERIFY(soruyuYanitla(e.ekran, true));
        QTRY_VERIFY(!e.ekran->durum().belge->okul.atamalar.contains(QStringLiteral("a6")));
        QCOMPARE(v->baslikMetni(), QStringLiteral("Ders atamaları (5)"));
        QVERIFY(e.ekran->dugme(QStringLiteral("geri_al"))->isEnabled());
        // Leaving still asks: the edits are nowhere else.
        QVERIFY(e.ekran->kaydedilmemisVar());

        e.ekran->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.ekran->window()));
        QTest::keyClick(e.ekran, Qt::Key_Z, Qt::ControlModifier);
        // The data edit made since goes with the undo: asked first.
        QVERIFY(soruyuYanitla(e.ekran, true));
        QTRY_COMPARE(e.ekran->durum().belge->yerlesimler.size(), 8);
        QCOMPARE(e.ekran->durum().belge->yerlesimler.last().atama, QStringLiteral("a1"));
        // The data view shows the timetable brought back, where it was.
        QCOMPARE(e.ekran->dersVerileri(), v);
        QCOMPARE(v->baslikMetni(), QStringLiteral("Ders atamaları (6)"));
        e.ekran->kaydet();
        QTRY_COMPARE(e.bildirim(), QStringLiteral("Kaydedildi (10. sürüm)."));
        QCOMPARE(e.c.program(kGuzProgrami)["surumler"].back()["belge"]["yerlesimler"].size(), size_t(8));
    }

    // After a refused save and F5 the edits set aside are one undo away, but
    // a lesson added in "Veriler" since is not in them: the undo that would
    // drop it asks first, and "Vazgeç" keeps it. Let go, redo brings it back.
    void yenilemedenSonrakiVeriGeriAlmadaSorulur()
    {
        AcikEditor e;
        reddedilipYenilendi(e);
        if (QTest::currentTestFailed())
            return;

        e.ekran->kipSec(1);
        DersVerileri *v = e.ekran->dersVerileri();
        v->sec(VeriBolumu::dersler);
        v->dugme(QStringLiteral("ders_ekle"))->click();
        QVERIFY(metinFormunuDoldur(e.ekran, {QStringLiteral("Kimya")}));
        const auto kimya = [&e] {
            const Okul &okul = e.ekran->durum().belge->okul;
            return std::any_of(okul.dersler.begin(), okul.dersler.end(),
                               [](const auto &d) { return d.second.ad == QStringLiteral("Kimya"); });
        };
        QTRY_VERIFY(kimya());

        e.ekran->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.ekran->window()));
        QTest::keyClick(e.ekran, Qt::Key_Z, Qt::ControlModifier);
        QDialog *soru = nullptr;
        QTRY_VERIFY((soru = acikPencere(e.ekran, QStringLiteral("ortak_soru"))));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Sonraki veri değişiklikleri gider"));
        QVERIFY(soruyuYanitla(e.ekran, false));
        QTest::qWait(50);
        QVERIFY(kimya());
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 7);
        QVERIFY(e.ekran->kaydedilmemisVar());

        e.ekran->geriAl();
        QVERIFY(soruyuYanitla(e.ekran, true));
        QTRY_COMPARE(e.ekran->durum().belge->yerlesimler.size(), 8);
        QVERIFY(!kimya());
        e.ekran->yinele();
        QVERIFY(kimya());
        QCOMPARE(e.ekran->durum().belge->yerlesimler.size(), 7);
    }

    void olusturulanAdayUygulanir()
    {
        ProgramOlusturPenceresi::yenilemeAraligi = 10;
        AcikEditor e;
        QTRY_VERIFY(e.yuklendi());
        const QList<Yerlesim> once = e.ekran->durum().belge->yerlesimler;
        e.ekran->al(QStringLiteral("a2"), 1);
        e.ekran->olustur();
        OlusturmaAyariPenceresi *ayar = nullptr;
        QTRY_VERIFY((ayar = acikPencere<OlusturmaAyariPenceresi>(e.ekran)));
        // Cancelling the settings keeps the card in hand.
        ayar->reject();
        QTest::qWait(50);
        QVERIFY(e.ekran->durum().tutulan);
        e.ekran->olustur();
        QTRY_VERIFY((ayar = acikPencere<OlusturmaAyariPenceresi>(e.ekran)));
        ayar->sureSecimi()->dugme(1)->click();
        ayar->adayKaydiraci()->setValue(1);
        ayar->olusturDugmesi()->click();
        ProgramOlusturPenceresi *p = nullptr;
        QTRY_VERIFY((p = acikPencere<ProgramOlusturPenceresi>(e.ekran)));
        QVERIFY(!e.ekran->durum().tutulan);
        QVERIFY(!e.ekran->tazelenebilir());
        QTRY_VERIFY_WITH_TIMEOUT(p->olusturucu()->adaylar()[0].yerler, 20000);
        p->durdur();
        QTRY_VERIFY(p->findChild<QPushButton *>(QStringLiteral("uygula_0")));
        p->findChild<QPushButton *>(QStringLiteral("uygula_0"))->click();
        QTRY_VERIFY(e.bildirim().startsWith(QStringLiteral("Aday 1 uygulandı.")));
        QVERIFY(!e.ekran->dugme(QStringLiteral("adaylar"))->isHidden());
        QVERIFY(e.ekran->durum().kirli);
        // The window is active again once its dialogs are gone.
        e.ekran->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.ekran->window()));
        QTest::keyClick(e.ekran, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.ekran->durum().belge->yerlesimler, once);
        // The run's candidates stay on offer.
        e.ekran->adaylariGoster();
        AdayListesiPenceresi *liste = nullptr;
        QTRY_VERIFY((liste = acikPencere<AdayListesiPenceresi>(e.ekran)));
        QVERIFY(liste->findChild<QPushButton *>(QStringLiteral("aday_0"))->text().startsWith(QStringLiteral("Aday 1: ")));
        liste->findChild<QPushButton *>(QStringLiteral("aday_0"))->click();
        QTRY_COMPARE(e.ekran->durum().geriYigini.size(), 1);
    }
};

KAVROLA_TEST(TstDersCizelgesiGecmisi)
#include "tst_ders_cizelgesi_gecmisi.moc"
