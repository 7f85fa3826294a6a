/*
 * Checks a grid of open, closed and duty-only hours, first through UygunlukDurumu alone and then
 * through the dialog with mouse clicks. Both start from a UygunlukGirdisi; a click changes the
 * sets of cells held by the state, and sonuc() hands back what they have become. A cell is a day
 * counted from 0 and an hour counted from 1, so {0, 1} is the first hour of the first day.
 */
#include "bilesenler/uygunluk_penceresi.h"
#include "test_kaydi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

UygunlukGirdisi girdi(bool gorevAcik, qint64 saatSayisi = 3)
{
    UygunlukGirdisi g;
    g.baslik = QStringLiteral("Ayşe Yılmaz");
    g.gunler = {"Pzt", "Sal"};
    g.saatSayisi = saatSayisi;
    g.gorevAcik = gorevAcik;
    g.baglantiEtiketi = QStringLiteral("Kavrola hesabı");
    // The links stand out of label order, so pencere() can tell a sorted chooser from one that
    // keeps the input order.
    g.baglantilar = {{"k2", "Zeynep Şahin"}, {"k1", "Ali Kaya"}};
    return g;
}

} // namespace

class TstUygunlukPenceresi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dongu()
    {
        UygunlukDurumu ogretmen(girdi(true));
        const Hucre h{0, 1};
        // With duty allowed a cell takes three steps round: open, closed, duty only, open again.
        // It is in one set at most.
        ogretmen.dongu(h);
        QVERIFY(ogretmen.kapali.contains(h));
        ogretmen.dongu(h);
        QVERIFY(!ogretmen.kapali.contains(h) && ogretmen.gorev.contains(h));
        ogretmen.dongu(h);
        QVERIFY(ogretmen.kapali.isEmpty() && ogretmen.gorev.isEmpty());

        // Without duty the middle step falls away, so two steps bring the cell back to open.
        UygunlukDurumu sube(girdi(false));
        sube.dongu(h);
        sube.dongu(h);
        QVERIFY(sube.kapali.isEmpty() && sube.gorev.isEmpty());
    }

    void topluca_data()
    {
        QTest::addColumn<HucreKumesi>("kapali");
        QTest::addColumn<HucreKumesi>("gorev");
        QTest::addColumn<HucreKumesi>("sonraKapali");
        // The group closes only when each of its cells is open. One closed or duty-only cell is
        // enough to open them all: with {0, 2} closed, the result is an empty set, not three
        // closed cells.
        QTest::newRow("hepsi uygun: hepsi kapanır") << HucreKumesi{} << HucreKumesi{} << HucreKumesi{{0, 1}, {0, 2}, {0, 3}};
        QTest::newRow("bir kapalı: hepsi açılır") << HucreKumesi{{0, 2}} << HucreKumesi{} << HucreKumesi{};
        QTest::newRow("yalnız görev: açılır, kapanmaz") << HucreKumesi{} << HucreKumesi{{0, 1}, {0, 2}, {0, 3}} << HucreKumesi{};
    }

    void topluca()
    {
        QFETCH(HucreKumesi, kapali);
        QFETCH(HucreKumesi, gorev);
        QFETCH(HucreKumesi, sonraKapali);
        UygunlukGirdisi g = girdi(true);
        g.kapali = kapali;
        g.yalnizGorev = gorev;
        // A cell of another day stays as it was.
        g.kapali.insert({1, 1});
        UygunlukDurumu d(g);
        d.topluca({{0, 1}, {0, 2}, {0, 3}});
        sonraKapali.insert({1, 1});
        QCOMPARE(d.kapali, sonraKapali);
        QVERIFY(d.gorev.isEmpty());
    }

    void bilinmeyenBaglantiBagliDegil()
    {
        UygunlukGirdisi g = girdi(true);
        // An id that is not among the links counts as not linked, instead of being kept as a
        // choice the user can't see.
        g.bagli = QStringLiteral("silinmis");
        QCOMPARE(UygunlukDurumu(g).bagli, std::nullopt);
        g.bagli = QStringLiteral("k2");
        QCOMPARE(UygunlukDurumu(g).bagli, std::optional<QString>(QStringLiteral("k2")));
    }

    void pencere()
    {
        UygunlukGirdisi g = girdi(true);
        // The first seven days get their full names by position, whatever the input calls them;
        // the eighth has none and keeps its own.
        g.gunler = {"a", "b", "c", "d", "e", "f", "g", "Ekgün"};
        // This cell lies outside the 8 days and 3 hours shown. It has no button, yet must come
        // back in the result untouched.
        g.kapali = {{9, 9}};
        UygunlukPenceresi p(nullptr, g);
        QCOMPARE(p.gunAdlari(), (QStringList{"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar", "Ekgün"}));
        // The chooser: none first, then by label.
        QCOMPARE(p.secici()->count(), 3);
        QCOMPARE(p.secici()->itemText(0), QStringLiteral("— Bağlı değil —"));
        QCOMPARE(p.secici()->itemText(1), QStringLiteral("Ali Kaya"));
        // Ali is at 1 and Zeynep at 2 after sorting, so this picks k2, the first link of the
        // input.
        p.secici()->setCurrentIndex(2);
        QTest::mouseClick(p.hucreDugmesi({7, 2}), Qt::LeftButton);
        QTest::mouseClick(p.saatDugmesi(3), Qt::LeftButton);
        const UygunlukSonucu s = p.durum().sonuc();
        QCOMPARE(s.bagli, std::optional<QString>(QStringLiteral("k2")));
        HucreKumesi beklenen{{9, 9}, {7, 2}};
        // The hour button closes hour 3 on all eight days, which makes ten closed cells with the
        // two above.
        for (qsizetype d = 0; d < 8; ++d)
            beklenen.insert({d, 3});
        QCOMPARE(s.kapali, beklenen);
    }

    void baglantisizVeSaatsiz()
    {
        UygunlukGirdisi g = girdi(false, 0);
        g.baglantilar.clear();
        UygunlukPenceresi p(nullptr, g);
        QVERIFY(!p.secici());
        // With no hours the day has no cells: its button must close nothing.
        QTest::mouseClick(p.gunDugmesi(0), Qt::LeftButton);
        QVERIFY(p.durum().kapali.isEmpty());
        QCOMPARE(p.durum().sonuc().bagli, std::nullopt);
    }

    void vazgecSonucVermez()
    {
        QWidget sahip;
        sahip.show();
        // The outer optional says whether the dialog has returned, the inner one whether it gave a
        // result. A cancel is thus a set outer value holding nullopt.
        std::optional<std::optional<UygunlukSonucu>> sonuc;
        // The coroutine outlives this statement, and the lambda with it does not. Parameters are
        // kept in the coroutine's frame, where captures would be gone after the first suspension.
        [](QWidget *s, std::optional<std::optional<UygunlukSonucu>> &hedef) -> QCoro::Task<> {
            hedef = co_await UygunlukPenceresi::goster(s, girdi(true));
        }(&sahip, sonuc);
        UygunlukPenceresi *p = nullptr;
        QTRY_VERIFY((p = sahip.findChild<UygunlukPenceresi *>()));
        QTest::mouseClick(p->hucreDugmesi({0, 1}), Qt::LeftButton);
        QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("vazgec")), Qt::LeftButton);
        QTRY_VERIFY(sonuc.has_value());
        QCOMPARE(*sonuc, std::nullopt);

        sonuc.reset();
        [](QWidget *s, std::optional<std::optional<UygunlukSonucu>> &hedef) -> QCoro::Task<> {
            hedef = co_await UygunlukPenceresi::goster(s, girdi(true));
        }(&sahip, sonuc);
        // findChild may still give the first dialog if it is closed but not yet deleted; waiting
        // for a visible one avoids clicking on it.
        QTRY_VERIFY((p = sahip.findChild<UygunlukPenceresi *>()) && p->isVisible());
        QTest::mouseClick(p->hucreDugmesi({1, 3}), Qt::LeftButton);
        QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("tamam")), Qt::LeftButton);
        QTRY_VERIFY(sonuc.has_value());
        QVERIFY(sonuc->has_value());
        QCOMPARE((*sonuc)->kapali, (HucreKumesi{{1, 3}}));
    }
};

KAVROLA_TEST(TstUygunlukPenceresi)
#include "tst_uygunluk_penceresi.moc"
