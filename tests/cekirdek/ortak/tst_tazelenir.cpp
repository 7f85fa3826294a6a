/*
 * Checks when a screen's Tazelenir starts a reload, drops a signal or recovers from an error. The
 * fake screen counts a reload as it starts, suspends it until bitir is emitted, and counts it
 * again if it ends well. A start shows in baslayan as soon as the signal returns, but an ending
 * needs bitir and then a pass of the event loop. The refresh signals are shared by the screens
 * alive at the time.
 */
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/tazelenir.h"
#include "test_kaydi.h"

#include <QCoro/QCoroSignal>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// A screen whose reload waits until the test lets it finish.
class SahteEkran : public QObject
{
    Q_OBJECT
public:
    // hemenHata throws before the coroutine first suspends, sonraHata only after bitir has resumed
    // it.
    enum class Sonuc { basari, hemenHata, sonraHata };

    explicit SahteEkran(bool aralikli = true)
    {
        // The screen owns this object, and the lambdas read its fields at call time, so a test can
        // change them after construction.
        tazelenir = new Tazelenir(
            this, [this] { return gorunur; },
            [this]() -> QCoro::Task<> {
                ++baslayan;
                if (sonuc == Sonuc::hemenHata)
                    throw std::runtime_error("hemen");
                co_await qCoro(this, &SahteEkran::bitir);
                if (sonuc == Sonuc::sonraHata)
                    throw std::runtime_error("sonra");
                ++biten;
            },
            {aralikli, [this] { return istekli; }});
    }

    Tazelenir *tazelenir;
    bool gorunur = true;
    bool istekli = true;
    Sonuc sonuc = Sonuc::basari;
    int baslayan = 0;
    int biten = 0;

Q_SIGNALS:
    void bitir();
};

// Awaited signals resume their coroutine from the event loop.
void olaylariIsle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void aralikliSinyal()
{
    Q_EMIT Tazeleme::sinyaller().aralikli();
}

} // namespace

class TstTazelenir : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void calisirkenGelenSinyalDusurulur()
    {
        SahteEkran ekran;
        Tazeleme::simdi();
        QCOMPARE(ekran.baslayan, 1);
        QVERIFY(ekran.tazelenir->calisiyor());
        Tazeleme::simdi();
        aralikliSinyal();
        // Both signals came while the first reload was still waiting on bitir, so neither started
        // another.
        QCOMPARE(ekran.baslayan, 1);
        Q_EMIT ekran.bitir();
        olaylariIsle();
        QCOMPARE(ekran.biten, 1);
        QVERIFY(!ekran.tazelenir->calisiyor());
        // The dropped signals are not caught up on; the next one runs.
        QCOMPARE(ekran.baslayan, 1);
        Tazeleme::simdi();
        QCOMPARE(ekran.baslayan, 2);
    }

    void hatalarYutulurVeSonrakiCalisir_data()
    {
        QTest::addColumn<int>("sonuc");
        QTest::newRow("beklemeden") << int(SahteEkran::Sonuc::hemenHata);
        QTest::newRow("bekledikten sonra") << int(SahteEkran::Sonuc::sonraHata);
    }
    void hatalarYutulurVeSonrakiCalisir()
    {
        QFETCH(int, sonuc);
        SahteEkran ekran;
        ekran.sonuc = SahteEkran::Sonuc(sonuc);
        Tazeleme::simdi();
        olaylariIsle();
        // In the "beklemeden" row the reload has already thrown and nothing waits for this; the
        // same steps then serve both rows.
        Q_EMIT ekran.bitir();
        olaylariIsle();
        QVERIFY(!ekran.tazelenir->calisiyor());
        ekran.sonuc = SahteEkran::Sonuc::basari;
        Tazeleme::simdi();
        QCOMPARE(ekran.baslayan, 2);
        Q_EMIT ekran.bitir();
        olaylariIsle();
        // Two reloads started but one is counted here, as the failed one left before reaching the
        // counter.
        QCOMPARE(ekran.biten, 1);
    }

    void kosullar_data()
    {
        QTest::addColumn<bool>("aralikliTazelenir");
        QTest::addColumn<bool>("gorunur");
        QTest::addColumn<bool>("istekli");
        QTest::addColumn<int>("hemendenSonra");
        QTest::addColumn<int>("araliklidanSonra");
        QTest::newRow("hepsi uygun") << true << true << true << 1 << 1;
        // The last two columns are the expected starts after an immediate and after a periodic
        // signal. Turning periodic refresh off blocks just the second; a hidden or unwilling
        // screen blocks both.
        QTest::newRow("aralıklıya kapalı") << false << true << true << 1 << 0;
        QTest::newRow("görünmüyor") << true << false << true << 0 << 0;
        QTest::newRow("istemiyor") << true << true << false << 0 << 0;
    }
    void kosullar()
    {
        QFETCH(bool, aralikliTazelenir);
        QFETCH(bool, gorunur);
        QFETCH(bool, istekli);
        QFETCH(int, hemendenSonra);
        QFETCH(int, araliklidanSonra);
        {
            SahteEkran ekran(aralikliTazelenir);
            ekran.gorunur = gorunur;
            ekran.istekli = istekli;
            Tazeleme::simdi();
            QCOMPARE(ekran.baslayan, hemendenSonra);
        }
        // A fresh screen is needed, since the first one's reload never finishes and would make it
        // drop the periodic signal too.
        SahteEkran ekran(aralikliTazelenir);
        ekran.gorunur = gorunur;
        ekran.istekli = istekli;
        aralikliSinyal();
        QCOMPARE(ekran.baslayan, araliklidanSonra);
    }

    void ekranlarBirbiriniBeklemez()
    {
        SahteEkran a, b;
        Tazeleme::simdi();
        QCOMPARE(a.baslayan, 1);
        QCOMPARE(b.baslayan, 1);
        // Ending b first shows that each screen tracks its own running reload.
        Q_EMIT b.bitir();
        olaylariIsle();
        QVERIFY(a.tazelenir->calisiyor());
        QVERIFY(!b.tazelenir->calisiyor());
    }

    // A screen that is gone never hears a signal, and a reload that ends
    // after its screen is gone touches nothing.
    void kapananEkran()
    {
        auto ekran = std::make_unique<SahteEkran>();
        Tazeleme::simdi();
        QCOMPARE(ekran->baslayan, 1);
        QPointer<Tazelenir> tazelenir = ekran->tazelenir;
        // The screen goes while its reload is still suspended on bitir, and takes its Tazelenir
        // along.
        ekran.reset();
        QVERIFY(!tazelenir);
        // There is no count left to compare; these calls must simply not reach the lambdas that
        // captured the destroyed screen.
        Tazeleme::simdi();
        aralikliSinyal();
    }
};

KAVROLA_TEST_GUISIZ(TstTazelenir)
#include "tst_tazelenir.moc"
