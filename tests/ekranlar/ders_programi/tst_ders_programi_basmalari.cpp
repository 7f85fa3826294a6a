#include "bilesenler/ders_cizelgesi.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uygunluk_penceresi.h"
#include "cizelge_fiksturu.h"
#include "ders_motoru/src/duzenleme.h"
#include "ekranlar/ders_programi/ayrinti_kutusu.h"
#include "ekranlar/ders_programi/bekleyen_paneli.h"
#include "ekranlar/ders_programi/cizelge_alani.h"
#include "ekranlar/ders_programi/ders_cizelgesi_ekrani.h"
#include "ekranlar/ders_programi/ders_cizelgesi_pencereleri.h"
#include "ekranlar/ders_programi/ders_programlari_ekrani.h"
#include "ekranlar/ders_programi/ders_verileri.h"
#include "ekranlar/ders_programi/program_olustur_penceresi.h"
#include "ekranlar/ders_programi/veri_listesi.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_cizelge.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <tuple>

namespace {

const QString kBasilanProgram = QStringLiteral("p-guz");

// The editor, with the place of a card of a row in its rows' view.
struct BasilanEditor : AcikEditor
{
    BasilanEditor() { QTRY_VERIFY(yuklendi()); }
    QWidget *satirlar() const { return cizelge()->satirAlani(); }
    QPoint kart(const QString &satir, qsizetype indeks) const
    {
        return cizelge()->kartDikdortgeni(satir, indeks).center();
    }
};

// The centre of `w` on the screen.
QPoint ekrandakiOrtasi(const QWidget *w)
{
    return w->mapToGlobal(w->rect().center());
}

// Moves the dialog so that its control `dugme` stands over `alan` (on the
// screen): the press that closes it leaves the pointer over what is there.
// Gives where to press.
QPoint ustuneGetir(QWidget *pencere, const QWidget *dugme, QRect alan)
{
    // A loaded machine lays the dialog out late, and it may grow and move
    // meanwhile: moved until the button stays there.
    for (int i = 0, yerinde = 0; i < 100 && yerinde < 2; ++i) {
        if (ekrandakiOrtasi(dugme) == alan.center()) {
            ++yerinde;
        } else {
            yerinde = 0;
            pencere->move(pencere->pos() + alan.center() - ekrandakiOrtasi(dugme));
        }
        QTest::qWait(20);
    }
    const QPoint yer = ekrandakiOrtasi(dugme);
    if (!alan.contains(yer))
        qFatal("düğme yerine gelmedi: %d,%d / %d,%d %dx%d, pencere %d,%d %dx%d", yer.x(), yer.y(), alan.x(), alan.y(), alan.width(), alan.height(), pencere->x(), pencere->y(), pencere->width(), pencere->height());
    return yer;
}

// Presses a place of the screen through the window that stands there,
// then another place (of another window, once the first went) `araMs`
// after letting go, as a hand does: each press through whatever window is
// on top. The first press is held `basiliMs`.
void ikiBasma(QWidget *ilkPencere, QPoint ilk, QWidget *ikinciPencere, QPoint ikinci, int araMs, int basiliMs = 0)
{
    const QPoint p1 = ilkPencere->mapFromGlobal(ilk);
    yerlesmesiniBekle(ilkPencere, p1);
    QTest::mousePress(ilkPencere->windowHandle(), Qt::LeftButton, {}, p1);
    if (basiliMs > 0)
        QTest::qWait(elMs(basiliMs));
    QTest::mouseRelease(ilkPencere->windowHandle(), Qt::LeftButton, {}, p1, std::max(elMs(basiliMs), 1));
    QTest::qWait(elMs(araMs));
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - elMs(araMs);
    const QPoint p = ikinciPencere->mapFromGlobal(ikinci);
    QTest::mousePress(ikinciPencere->windowHandle(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(ikinciPencere->windowHandle(), Qt::LeftButton, {}, p);
}

} // namespace

class TstDersProgramiBasmalari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        elleBasmaKur();
    }

    void cleanup()
    {
        elleBasmaBitti();
    }

    void kartlarSirayla_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::addColumn<bool>("baskaKart");
        QTest::addColumn<int>("secilen");
        // 9-A's Monday card (0) and its Tuesday card (2).
        QTest::newRow("öteki kart 80 ms sonra") << 80 << true << 2;
        QTest::newRow("öteki kart 300 ms sonra") << 300 << true << 2;
        QTest::newRow("öteki kart 600 ms sonra") << 600 << true << 2;
        QTest::newRow("aynı kartta çift tıklama") << 150 << false << 0;
        QTest::newRow("aynı karta geç ikinci basma") << 500 << false << 0;
    }

    // The cards are painted in one widget: a click on the next card at a
    // clerk's pace selects it, while the two presses of a double click on
    // one card are one click and leave it selected.
    void kartlarSirayla()
    {
        QFETCH(int, araMs);
        QFETCH(bool, baskaKart);
        QFETCH(int, secilen);
        BasilanEditor e;
        const QPoint ilk = e.kart(QStringLiteral("s1"), 0);
        const QPoint ikinci = baskaKart ? e.kart(QStringLiteral("s1"), 2) : ilk + QPoint(0, 3);
        QVERIFY(!ilk.isNull() && !ikinci.isNull());
        elleBas({{e.satirlar(), ilk}, {e.satirlar(), ikinci}}, araMs);
        QTRY_COMPARE(e.ekran->durum().secili, std::optional<qsizetype>(secilen));
        QTest::qWait(50);
        QCOMPARE(e.ekran->durum().secili, std::optional<qsizetype>(secilen));
    }

    void panelAcilipKapanincaKartlarKimildamaz_data()
    {
        QTest::addColumn<bool>("kapanir");
        QTest::addColumn<int>("araMs");
        QTest::newRow("Kaldır ile açılır, 80 ms sonra") << false << 80;
        QTest::newRow("Kaldır ile açılır, 250 ms sonra") << false << 250;
        QTest::newRow("son kart yerleşince kapanır, 80 ms sonra") << true << 80;
    }

    // The unplaced panel opening after "Kaldır", or closing as the last
    // card is placed, leaves the cards where they stand: a press right
    // after selects the card the user saw there, at the far end of the
    // week, where a narrower grid would have moved the cards most.
    void panelAcilipKapanincaKartlarKimildamaz()
    {
        QFETCH(bool, kapanir);
        QFETCH(int, araMs);
        AcikEditor e(QStringLiteral("p-orta"));
        e.c.yigin->resize(1360, 860);
        QTRY_VERIFY(e.yuklendi());
        QVERIFY(!e.ekran->cizelgeAlani()->genisPanelGorunur());
        DersCizelgesi *c = e.cizelge();
        QWidget *satirlar = c->satirAlani();
        const QList<CizelgeSatiri> &rows = c->girdi().satirlar;
        QVERIFY(rows.size() >= 4);
        // The first row's first card goes to the panel; the card looked at
        // is the last one of the fourth row.
        const QString ilkSatir = rows[0].id;
        const CizelgeKarti kaldirilan = rows[0].kartlar.value(0);
        const QString bakilanSatir = rows[3].id;
        auto bakilan = [&] {
            const CizelgeKarti *son = nullptr;
            for (const CizelgeKarti &k : c->girdi().satirlar[3].kartlar)
                if (!son || k.gun * 100 + k.saat > son->gun * 100 + son->saat)
                    son = &k;
            return *son;
        };
        QPoint hedef;
        if (!kapanir) {
            QTRY_VERIFY(!c->kartDikdortgeni(ilkSatir, kaldirilan.indeks).isEmpty());
            elleTikla(satirlar, c->kartDikdortgeni(ilkSatir, kaldirilan.indeks).center());
            QTRY_VERIFY(e.ekran->cizelgeAlani()->ayrintiKutusu());
            QPushButton *kaldir = nullptr;
            for (QPushButton *b : e.ekran->cizelgeAlani()->ayrintiKutusu()->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Kaldır"))
                    kaldir = b;
            QVERIFY(kaldir);
            hedef = c->kartDikdortgeni(bakilanSatir, bakilan().indeks).center();
            const QRect once = c->kartDikdortgeni(bakilanSatir, bakilan().indeks);
            elleBas({{kaldir, kaldir->rect().center()}, {satirlar, hedef}}, araMs);
            QTRY_VERIFY(e.ekran->cizelgeAlani()->genisPanelGorunur());
            QCOMPARE(c->kartDikdortgeni(bakilanSatir, bakilan().indeks), once);
        } else {
            e.ekran->kaldir(kaldirilan.indeks);
            QTRY_VERIFY(e.ekran->cizelgeAlani()->genisPanelGorunur());
            const BekleyenKart bekleyen = e.ekran->durum().bekleyenler().value(0);
            e.ekran->al(bekleyen.atama, bekleyen.uzunluk);
            QVERIFY(e.ekran->durum().tutulan);
            const QPoint hucre = c->hucreNoktasi(ilkSatir, Hucre{kaldirilan.gun, kaldirilan.saat});
            hedef = c->kartDikdortgeni(bakilanSatir, bakilan().indeks).center();
            const QRect once = c->kartDikdortgeni(bakilanSatir, bakilan().indeks);
            elleBas({{satirlar, hucre}, {satirlar, hedef}}, araMs);
            QTRY_VERIFY(!e.ekran->cizelgeAlani()->genisPanelGorunur());
            QCOMPARE(c->kartDikdortgeni(bakilanSatir, bakilan().indeks), once);
        }
        QTRY_COMPARE(e.ekran->durum().secili, std::optional<qsizetype>(bakilan().indeks));
    }

    void kayanKartBasilmaz_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::newRow("çizelgede") << false;
        QTest::newRow("yerleşmemiş kartlarda") << true;
    }

    // A colleague's change arrives while the pointer rests on a card of the
    // grid or of the unplaced panel: the card now under it takes no press
    // for as long as the pointer rests, and looks washed out meanwhile,
    // without the pointing hand; the rest keeps its look. Once the pointer
    // moved and the card stood still under it, a press takes it.
    void kayanKartBasilmaz()
    {
        QFETCH(bool, panel);
        // An aiming time that a loaded machine does not outrun between the
        // answer and the press.
        PencereDuzeni::yerlesmeSuresi = std::chrono::milliseconds(1500);
        BasilanEditor e;
        BekleyenListesi *liste = e.ekran->cizelgeAlani()->genisPanel()->liste();
        QWidget *w = panel ? static_cast<QWidget *>(liste) : e.satirlar();
        QWidget *pencere = w->window();
        const QPoint yer = panel ? liste->kartYeri(0, 0).center() : e.kart(QStringLiteral("s1"), 2);
        const BekleyenKart bekleyen = liste->gruplar().value(0).kartlar.value(0);
        const auto golge = [&] { return panel ? liste->golge() : e.cizelge()->golge(); };
        // From beside the card: a move to where the pointer already is moves nothing.
        QTest::mouseMove(pencere->windowHandle(), w->mapTo(pencere, yer + QPoint(2, 2)));
        QTest::mouseMove(pencere->windowHandle(), w->mapTo(pencere, yer));
        QTRY_COMPARE(w->cursor().shape(), Qt::PointingHandCursor);
        SahteSunucu::Json &program = e.c.program(kBasilanProgram);
        SahteSunucu::Json &yerlesimler = program["surumler"].back()["belge"]["yerlesimler"];
        if (panel) {
            // Someone took 9-A's Monday lesson off the grid.
            yerlesimler.erase(yerlesimler.begin());
        } else {
            // Someone swapped the Tuesday and the Wednesday lessons of 9-A.
            yerlesimler[1]["gun"] = 1;
            yerlesimler[1]["saat"] = 3;
            yerlesimler[2]["gun"] = 2;
            yerlesimler[2]["saat"] = 1;
        }
        program["surum"] = 4;
        e.ekran->tazele();
        QTRY_COMPARE(e.ekran->durum().surum, 4);
        const BekleyenKart simdi = liste->gruplar().value(0).kartlar.value(0);
        if (panel)
            QVERIFY(simdi.atama != bekleyen.atama || simdi.uzunluk != bekleyen.uzunluk);
        else
            QVERIFY(e.cizelge()->kartDikdortgeni(QStringLiteral("s1"), 1).contains(yer));
        QVERIFY(golge().contains(yer));
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, w->mapTo(pencere, yer));
        QTest::qWait(50);
        QCOMPARE(e.ekran->durum().secili, std::nullopt);
        QVERIFY(!e.ekran->durum().tutulan);
        // Only the card is washed out, not the whole grid or panel.
        for (const QWidget *g : pencere->findChildren<QWidget *>(QStringLiteral("nisan_golgesi")))
            QVERIFY(!g->isVisible() || g->width() < w->width() / 2);
        // Seconds later, with the pointer still where it rested, as well.
        PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(elMs(2000)));
        QTest::qWait(50);
        QVERIFY(golge().contains(yer));
        QTest::lastMouseTimestamp += elMs(2000);
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, w->mapTo(pencere, yer));
        QTest::qWait(50);
        QCOMPARE(e.ekran->durum().secili, std::nullopt);
        QVERIFY(!e.ekran->durum().tutulan);
        // The hand moves: it sees the card, and aims anew.
        QTest::mouseMove(pencere->windowHandle(), w->mapTo(pencere, yer + QPoint(PencereDuzeni::dinlenmeMesafesi + 3, 0)));
        QTRY_VERIFY(golge().isEmpty());
        QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
        elleTikla(w, yer);
        if (panel) {
            QTRY_VERIFY(e.ekran->durum().tutulan);
            QCOMPARE(e.ekran->durum().tutulan->atama, simdi.atama);
            QCOMPARE(e.ekran->durum().tutulan->uzunluk, simdi.uzunluk);
        } else {
            QTRY_COMPARE(e.ekran->durum().secili, std::optional<qsizetype>(1));
        }
    }

    void yesilHucreHemenAlir_data()
    {
        QTest::addColumn<bool>("tasi");
        QTest::addColumn<bool>("buyuk");
        QTest::newRow("panelden, küçük okul") << false << false;
        QTest::newRow("Taşı ile, küçük okul") << true << false;
        QTest::newRow("panelden, gerçek boyda okul") << false << true;
        QTest::newRow("Taşı ile, gerçek boyda okul") << true << true;
    }

    // Taking a card is the user's own press: the green cells it lights up
    // are what the user asked for. A press on one 80 ms later, with a hand's
    // aiming time, places the card there.
    void yesilHucreHemenAlir()
    {
        QFETCH(bool, tasi);
        QFETCH(bool, buyuk);
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        const auto e = buyuk ? std::make_unique<AcikEditor>(EkranOrtami::buyukOkul) : std::make_unique<AcikEditor>();
        e->c.yigin->resize(1360, 860);
        QTRY_VERIFY(e->yuklendi());
        DersCizelgesi *c = e->cizelge();
        const ProgramBelgesi &b = *e->ekran->durum().belge;
        // A card of a lesson with sections, which stays in the sections' view.
        QString atama;
        qint64 uzunluk = 0;
        std::optional<qsizetype> kaynak;
        QPoint alinan;
        QWidget *alinanYer = nullptr;
        if (tasi) {
            const CizelgeSatiri &satir = c->girdi().satirlar.value(0);
            QVERIFY(!satir.kartlar.isEmpty());
            kaynak = satir.kartlar[0].indeks;
            atama = b.yerlesimler[*kaynak].atama;
            uzunluk = b.yerlesimler[*kaynak].uzunluk;
            elleTikla(c->satirAlani(), c->kartDikdortgeni(satir.id, *kaynak).center());
            QTRY_VERIFY(e->ekran->cizelgeAlani()->ayrintiKutusu());
            for (QPushButton *d : e->ekran->cizelgeAlani()->ayrintiKutusu()->findChildren<QPushButton *>())
                if (d->text() == QStringLiteral("Taşı"))
                    alinanYer = d;
            QVERIFY(alinanYer);
            alinan = alinanYer->rect().center();
        } else {
            BekleyenListesi *liste = e->ekran->cizelgeAlani()->genisPanel()->liste();
            const auto kartBul = [&] {
                for (qsizetype g = 0; g < liste->gruplar().size() && atama.isEmpty(); ++g) {
                    const QList<BekleyenKart> &kartlar = liste->gruplar()[g].kartlar;
                    for (qsizetype k = 0; k < kartlar.size() && atama.isEmpty(); ++k) {
                        if (b.okul.atamalar.bul(kartlar[k].atama)->gorev())
                            continue;
                        atama = kartlar[k].atama;
                        uzunluk = kartlar[k].uzunluk;
                        alinan = liste->kartYeri(g, k).center();
                    }
                }
            };
            kartBul();
            if (atama.isEmpty()) {
                // Every card placed: one goes back to the panel.
                e->ekran->kaldir(c->girdi().satirlar.value(0).kartlar.value(0).indeks);
                QTRY_VERIFY(e->ekran->cizelgeAlani()->genisPanelGorunur());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                kartBul();
            }
            QVERIFY(!atama.isEmpty());
            alinanYer = liste;
        }
        // A green cell of the card's first row, away from where it stands.
        const QHash<Hucre, YerDurumu> yerler = duzenleme::kartYerleri(b.okul, b.yerlesimler, atama, uzunluk, kaynak);
        const QSet<QString> satirlar = cizelge_satirlari::isaretliSatirlar(b.okul, CizelgeGorunumu::subeler, atama);
        QString satirId;
        qsizetype satirSirasi = 0;
        for (; satirSirasi < c->girdi().satirlar.size(); ++satirSirasi)
            if (satirlar.contains(satirId = c->girdi().satirlar[satirSirasi].id))
                break;
        // A full week leaves the card only its own place.
        std::optional<Hucre> hucre;
        const auto oncelik = [&](const Hucre &h) {
            const bool kendiYeri = kaynak && b.yerlesimler[*kaynak].gun == h.gun && b.yerlesimler[*kaynak].saat == h.saat;
            return std::tuple(kendiYeri, h.gun, h.saat);
        };
        for (auto it = yerler.cbegin(); it != yerler.cend(); ++it)
            if (it->uygun && (!hucre || oncelik(it.key()) < oncelik(*hucre)))
                hucre = it.key();
        QVERIFY(hucre);
        c->satirKaydirma()->setValue(int(satirSirasi) * ders_cizelgesi::satirYuksekligi);
        const QPoint nokta = c->hucreNoktasi(satirId, *hucre);
        QVERIFY(c->satirAlani()->rect().contains(nokta));
        const qsizetype yerlesimSayisi = b.yerlesimler.size();

        elleBas({{alinanYer, alinan}, {c->satirAlani(), nokta}}, 80);
        QTRY_VERIFY(!e->ekran->durum().tutulan);
        const ProgramBelgesi &sonra = *e->ekran->durum().belge;
        QCOMPARE(sonra.yerlesimler.size(), tasi ? yerlesimSayisi : yerlesimSayisi + 1);
        const Yerlesim &konan = sonra.yerlesimler[tasi ? *kaynak : yerlesimSayisi];
        QCOMPARE(konan.atama, atama);
        QCOMPARE(konan.gun, hucre->gun);
        QCOMPARE(konan.saat, hucre->saat);
    }

    // A colleague takes a card off the grid while the pointer rests in the
    // room the narrow panel leaves: the wide panel opens there with the
    // card's chip under the pointer. The chip looks washed out and takes no
    // press while it is kept out; once the pointer moves on, it is taken.
    void belirenKartGolgeli()
    {
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        AcikEditor e(QStringLiteral("p-orta"));
        e.c.yigin->resize(1360, 860);
        QTRY_VERIFY(e.yuklendi());
        QVERIFY(!e.ekran->cizelgeAlani()->genisPanelGorunur());
        BekleyenListesi *liste = e.ekran->cizelgeAlani()->genisPanel()->liste();
        QWidget *pencere = liste->window();
        SahteSunucu::Json &kayit = e.c.program(QStringLiteral("p-orta"));
        const SahteSunucu::Json butun = kayit["surumler"].back()["belge"];
        int surum = kayit["surum"].get<int>();
        const auto yenile = [&](bool kartKalkar) {
            SahteSunucu::Json belge = butun;
            if (kartKalkar)
                belge["yerlesimler"].erase(belge["yerlesimler"].begin());
            kayit["surumler"].back()["belge"] = belge;
            kayit["surum"] = ++surum;
            e.ekran->tazele();
            QTRY_COMPARE(e.ekran->durum().surum, surum);
        };
        // Where the chip comes: seen once and laid out, then the card is back.
        yenile(true);
        QTRY_VERIFY(e.ekran->cizelgeAlani()->genisPanelGorunur());
        QPoint yer(-1, -1);
        for (int yerinde = 0; yerinde < 3;) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QTest::qWait(20);
            const QPoint simdi = liste->mapTo(pencere, liste->kartYeri(0, 0).center());
            yerinde = simdi == yer ? yerinde + 1 : 0;
            yer = simdi;
        }
        yenile(false);
        QTRY_VERIFY(!e.ekran->cizelgeAlani()->genisPanelGorunur());
        // The pointer rests there, where the screen has it.
        QTest::mouseMove(pencere, yer + QPoint(2, 2));
        QTest::mouseMove(pencere, yer);
        QTest::qWait(50);

        yenile(true);
        QTRY_VERIFY(e.ekran->cizelgeAlani()->genisPanelGorunur());
        QTRY_VERIFY(liste->golge().contains(liste->mapFrom(pencere, yer)));
        QCOMPARE(liste->cursor().shape(), Qt::ArrowCursor);
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QTest::qWait(50);
        QVERIFY(!e.ekran->durum().tutulan);
        // The hand moves on and aims again.
        QTest::mouseMove(pencere, yer + QPoint(1, 2 * PencereDuzeni::dinlenmeMesafesi + 3));
        QTRY_VERIFY(liste->golge().isEmpty());
        elleTikla(liste, liste->mapFrom(pencere, yer));
        QTRY_VERIFY(e.ekran->durum().tutulan);
    }

    // A row of the "Veriler" lists keeps standing for its record: read
    // again with the same records it is no new target for the window's
    // rules, and a list whose records moved tells them its rows now stand
    // for others.
    void veriSatirlariKaydaBagli()
    {
        BasilanEditor e;
        e.ekran->kipSec(1);
        VeriListesi *liste = e.ekran->dersVerileri()->liste();
        QTRY_VERIFY(liste->veriModeli()->rowCount() >= 4);
        QWidget *alan = liste->viewport();
        const QPoint yer = liste->eylemYeri(2, SatirEylemi::sil).center();
        yerlesmesiniBekle(alan, yer);
        const QString kayit = liste->veriModeli()->satir(2)->id;
        ProgramBelgesi &belge = *e.ekran->durum().belge;
        // A teacher renamed: the same assignments in the same rows.
        belge.okul.ogretmenler.bul(belge.okul.atamalar.bul(kayit)->ogretmenler.value(0))->ad = QStringLiteral("Yeni Ad");
        e.ekran->dersVerileri()->yenile();
        QVERIFY(liste->veriModeli()->satir(2)->alt.startsWith(QStringLiteral("Yeni Ad")));
        QCOMPARE(liste->veriModeli()->satir(2)->id, kayit);
        QCOMPARE(PencereDuzeni::yerlesmeyeKalan(alan, alan->mapToGlobal(yer)).count(), 0);
        // An assignment gone above: the row holds another one now.
        duzenleme::atamaSil(belge, liste->veriModeli()->satir(0)->id);
        e.ekran->dersVerileri()->yenile();
        QVERIFY(liste->veriModeli()->satir(2)->id != kayit);
        QVERIFY(PencereDuzeni::yerlesmeyeKalan(alan, alan->mapToGlobal(yer)).count() > 0);
    }

    void paneldekiKartlarSirayla_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::addColumn<bool>("baskaKart");
        QTest::newRow("öteki kart 300 ms sonra") << 300 << true;
        QTest::newRow("aynı kartta çift tıklama") << 150 << false;
    }

    // The unplaced cards are painted in one widget too: the next card
    // pressed at once is taken in hand instead, while a double click on
    // one takes it once and does not put it back.
    void paneldekiKartlarSirayla()
    {
        QFETCH(int, araMs);
        QFETCH(bool, baskaKart);
        BasilanEditor e;
        BekleyenListesi *liste = e.ekran->cizelgeAlani()->genisPanel()->liste();
        QVERIFY(liste->gruplar().value(0).kartlar.size() >= 2);
        const BekleyenKart beklenen = liste->gruplar()[0].kartlar[baskaKart ? 1 : 0];
        const QPoint ilk = liste->kartYeri(0, 0).center();
        const QPoint ikinci = baskaKart ? liste->kartYeri(0, 1).center() : ilk + QPoint(2, 0);
        elleBas({{liste, ilk}, {liste, ikinci}}, araMs);
        QTRY_VERIFY(e.ekran->durum().tutulan);
        QTest::qWait(50);
        QVERIFY(e.ekran->durum().tutulan);
        QCOMPARE(e.ekran->durum().tutulan->atama, beklenen.atama);
        QCOMPARE(e.ekran->durum().tutulan->uzunluk, beklenen.uzunluk);
    }

    void uygunlukHucresiHerBasmayiSayar_data()
    {
        QTest::addColumn<bool>("ogretmen");
        QTest::addColumn<int>("kez");
        QTest::addColumn<QString>("hal");
        QTest::newRow("öğretmen, bir kez") << true << 1 << "kapalı";
        QTest::newRow("öğretmen, iki kez") << true << 2 << "yalnız göreve açık";
        QTest::newRow("öğretmen, üç kez") << true << 3 << "uygun";
        QTest::newRow("şube, iki kez") << false << 2 << "uygun";
    }

    // A cell's presses 0.3 s apart each move it one state on.
    void uygunlukHucresiHerBasmayiSayar()
    {
        QFETCH(bool, ogretmen);
        QFETCH(int, kez);
        QFETCH(QString, hal);
        UygunlukGirdisi g;
        g.baslik = QStringLiteral("Ayşe Yılmaz");
        g.gunler = {QStringLiteral("Pzt"), QStringLiteral("Sal")};
        g.saatSayisi = 4;
        g.gorevAcik = ogretmen;
        UygunlukPenceresi p(nullptr, g);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QWidget *hucre = p.hucreDugmesi(Hucre{1, 3});
        elleBas(hucre, hucre->rect().center(), kez, 300);
        QTRY_COMPARE(hucre->accessibleName(), hal);
        const UygunlukSonucu sonuc = p.durum().sonuc();
        QCOMPARE(sonuc.kapali.contains(Hucre{1, 3}), hal == QStringLiteral("kapalı"));
        QCOMPARE(sonuc.gorev.contains(Hucre{1, 3}), hal == QStringLiteral("yalnız göreve açık"));
    }

    // The list's quiet refresh keeps its rows: "Kopyala" pressed right
    // after it copies.
    void kopyalaTazelemedenHemenSonra()
    {
        CizelgeOrtami c;
        auto *ekran = new DersProgramlariEkrani;
        c.yigin->sayfaAc(ekran);
        QTRY_VERIFY(ekran->veri());
        QPushButton *kopyala = ekran->satir(kBasilanProgram)->findChild<QPushButton *>(QStringLiteral("kopyala"));
        yerlesmesiniBekle(kopyala, kopyala->rect().center());
        // Someone saved the timetable meanwhile: its summary changes.
        c.program(kBasilanProgram)["surum"] = 4;
        const qsizetype getler = c.programIstekleri(QStringLiteral("GET")).size();
        ekran->tazele();
        QTRY_COMPARE(c.programIstekleri(QStringLiteral("GET")).size(), getler + 1);
        QTRY_VERIFY(ekran->satirlar().value(0).second.startsWith(QStringLiteral("4. sürüm")));
        kopyala = ekran->satir(kBasilanProgram)->findChild<QPushButton *>(QStringLiteral("kopyala"));
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        const QPoint p = kopyala->mapTo(kopyala->window(), kopyala->rect().center());
        QTest::mouseClick(kopyala->window()->windowHandle(), Qt::LeftButton, {}, p);
        QTRY_COMPARE(c.programIstekleri(QStringLiteral("POST")).size(), 1);
    }

    // "Kaydet" pressed while a save runs waits, shown as waiting, and saves
    // the edits made since once the save is done.
    void kayitSirasindaKaydetBekler()
    {
        BasilanEditor e;
        QPushButton *kaydet = e.ekran->dugme(QStringLiteral("kaydet"));
        e.ekran->kaldir(0);
        e.c.o.sunucu.yanitlariTut();
        elleTikla(kaydet, kaydet->rect().center());
        QTRY_VERIFY(e.ekran->durum().kaydediliyor);
        e.ekran->kaldir(0);
        const QPoint yer = kaydet->mapTo(kaydet->window(), kaydet->rect().center());
        elleTikla(kaydet->window(), yer);
        QLabel *sirada = e.ekran->findChild<QLabel *>(QStringLiteral("sirada"));
        QVERIFY(sirada && sirada->isVisible());
        QTest::qWait(50);
        QCOMPARE(e.c.programIstekleri(QStringLiteral("PUT")).size(), 1);
        e.c.o.sunucu.yanitlariBirak();
        QTRY_COMPARE(e.c.programIstekleri(QStringLiteral("PUT")).size(), 2);
        e.c.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!e.ekran->durum().kaydediliyor);
        QVERIFY(!e.ekran->durum().kirli);
        QVERIFY(!sirada->isVisible());
        const SahteSunucu::Json ikinci = govdesi(e.c.programIstekleri(QStringLiteral("PUT")).last());
        QCOMPARE(ikinci["belge"]["yerlesimler"].size(), size_t(5));
        QCOMPARE(e.ekran->durum().surum, 5);
    }

    // The late second press of a double click on "Durdur ve en iyileri
    // al", a hand's width aside, finds no button that throws the run away.
    void durdurunGecIkinciBasmasi()
    {
        OlusturmaAyari ayar;
        ayar.adaySayisi = 1;
        ayar.sure = std::chrono::minutes(1);
        ProgramOlusturPenceresi p(nullptr, cizelgeOkulu(), ayar);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QTRY_VERIFY_WITH_TIMEOUT(p.olusturucu()->adaylar()[0].yerler, 20000);
        QPushButton *durdur = p.findChild<QPushButton *>(QStringLiteral("durdur"));
        const QPoint yer = ekrandakiOrtasi(durdur);
        ikiBasma(&p, yer, &p, yer - QPoint(16, 0), 570);
        QTRY_VERIFY(!p.calisiyor());
        QTest::qWait(50);
        QVERIFY(p.isVisible());
        QVERIFY(!p.sonuclar()->isEmpty());
    }

    void kapananPencereninAltindakiKart_data()
    {
        QTest::addColumn<int>("pencere");
        QTest::addColumn<bool>("escape");
        // How long the closing press is held, and when the next press
        // comes after the dialog closed.
        QTest::addColumn<int>("basiliMs");
        QTest::addColumn<int>("araMs");
        QTest::addColumn<bool>("secilir");
        QTest::newRow("kural listesinin Kapat'ı") << 0 << false << 0 << 570 << false;
        QTest::newRow("Sürümler'in Kapat'ı") << 1 << false << 0 << 570 << false;
        QTest::newRow("Kaydetmeden devam et") << 2 << false << 0 << 570 << false;
        // Later than 0.8 s after the closing press, sooner after the close.
        QTest::newRow("kural listesinin Kapat'ı 0.25 s basılı, 0.6 s sonra") << 0 << false << 250 << 600 << false;
        QTest::newRow("Sürümler'in Kapat'ı 0.3 s basılı, 0.55 s sonra") << 1 << false << 300 << 550 << false;
        QTest::newRow("Sürümler Escape ile, 0.12 s sonra") << 1 << true << 0 << 120 << false;
        QTest::newRow("Sürümler Escape ile, 0.6 s sonra") << 1 << true << 0 << 600 << false;
        // Up to the end of the 0.8 s, counted from the close.
        QTest::newRow("kural listesinin Kapat'ı, 0.77 s sonra") << 0 << false << 0 << 770 << false;
        QTest::newRow("Sürümler'in Kapat'ı, 0.77 s sonra") << 1 << false << 0 << 770 << false;
        QTest::newRow("kural listesinin Kapat'ı, 1 s sonra") << 0 << false << 150 << 1000 << true;
        QTest::newRow("Sürümler Escape ile, 1 s sonra") << 1 << true << 0 << 1000 << true;
    }

    // A press over a card of the grid where a dialog lay, within 0.8 s of
    // its closing by a press or by Escape, is the late second press of that
    // double click: no card is selected. A press after that selects.
    void kapananPencereninAltindakiKart()
    {
        QFETCH(int, pencere);
        QFETCH(bool, escape);
        QFETCH(int, basiliMs);
        QFETCH(int, araMs);
        QFETCH(bool, secilir);
        BasilanEditor e;
        const QRect kart(e.satirlar()->mapToGlobal(e.cizelge()->kartDikdortgeni(QStringLiteral("s1"), 2).topLeft()),
                         e.cizelge()->kartDikdortgeni(QStringLiteral("s1"), 2).size());
        QDialog *d = nullptr;
        QPushButton *dugme = nullptr;
        switch (pencere) {
        case 0:
            e.ekran->ihlalleriGoster();
            QTRY_VERIFY((d = acikPencere<IhlalPenceresi>(e.ekran)));
            dugme = d->findChild<QPushButton *>(QStringLiteral("kapat"));
            break;
        case 1:
            e.ekran->surumler();
            QTRY_VERIFY((d = acikPencere<SurumlerPenceresi>(e.ekran)));
            dugme = d->findChild<QPushButton *>(QStringLiteral("kapat"));
            break;
        case 2:
            e.ekran->kaldir(0);
            e.ekran->degisiklikleriBirak();
            QTRY_VERIFY((d = acikPencere(e.ekran, QStringLiteral("ortak_soru"))));
            dugme = d->findChild<QPushButton *>(QStringLiteral("onay"));
            break;
        }
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const QPoint yer = ustuneGetir(d, dugme, kart);
        // The dialog goes away once closed.
        const QPointer<QDialog> kapanan(d);
        e.c.o.sunucu.yanitlariTut();
        if (escape) {
            QVERIFY(QTest::qWaitForWindowActive(d));
            QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
            QVERIFY(!kapanan || !kapanan->isVisible());
            // The hand stays where it was, and presses `araMs` after the
            // close by the events' own clock, however late a loaded machine
            // hands the press over.
            const QPoint p = e.satirlar()->window()->mapFromGlobal(yer);
            const ElSaati saat;
            saat.simdi();
            QTest::mouseMove(e.satirlar()->window()->windowHandle(), p);
            const ulong kapaninca = QTest::lastMouseTimestamp;
            QTest::qWait(elMs(araMs));
            QTest::lastMouseTimestamp = kapaninca + ulong(elMs(araMs)) - 1;
            QTest::mousePress(e.satirlar()->window()->windowHandle(), Qt::LeftButton, {}, p);
            QTest::mouseRelease(e.satirlar()->window()->windowHandle(), Qt::LeftButton, {}, p);
        } else {
            ikiBasma(d, yer, e.satirlar()->window(), yer, araMs, basiliMs);
        }
        QTRY_VERIFY(!kapanan || !kapanan->isVisible());
        QTest::qWait(50);
        QCOMPARE(e.ekran->durum().secili, secilir ? std::optional<qsizetype>(2) : std::nullopt);
        e.c.o.sunucu.yanitlariBirak();
    }

    // With a slow service, a press 0.57 s after "Sil" of the delete
    // question, over another timetable's row, opens nothing.
    void silSorusununAltindakiSatir()
    {
        CizelgeOrtami c;
        auto *ekran = new DersProgramlariEkrani;
        c.yigin->sayfaAc(ekran);
        QTRY_VERIFY(ekran->veri());
        duzenlensin();
        QWidget *alttaki = ekran->satir(QStringLiteral("p-orta"));
        QVERIFY(alttaki);
        QTRY_VERIFY(alttaki->height() > 0);
        const QRect satir(alttaki->mapToGlobal(QPoint(0, 0)), alttaki->size());
        QPushButton *sil = ekran->satir(kBasilanProgram)->findChild<QPushButton *>(QStringLiteral("sil"));
        elleTikla(sil, sil->rect().center());
        QDialog *soru = nullptr;
        QTRY_VERIFY((soru = acikPencere(ekran, QStringLiteral("ortak_soru"))));
        QVERIFY(QTest::qWaitForWindowExposed(soru));
        const QPoint yer = ustuneGetir(soru, soru->findChild<QPushButton *>(QStringLiteral("onay")), satir);
        // The delete's answer waits; the read of the list before it goes.
        c.o.sunucu.yanitlariTut([](const SahteSunucu::Kayit &k) { return k.yontem == QLatin1String("DELETE"); });
        ikiBasma(soru, yer, ekran->window(), yer, 570);
        QTRY_COMPARE(c.programIstekleri(QStringLiteral("DELETE")).size(), 1);
        QTest::qWait(50);
        QCOMPARE(c.ustSayfa(), ekran);
        c.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!ekran->satir(kBasilanProgram));
        QCOMPARE(c.ustSayfa(), ekran);
    }
    };

KAVROLA_TEST(TstDersProgramiBasmalari)
#include "tst_ders_programi_basmalari.moc"
