#include "cekirdek/ortak/tazeleme.h"
#include "test_kaydi.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace std::chrono_literals;

namespace {

// A clock that moves only when the test says so.
struct ElleSaat
{
    QDateTime an = QDateTime(QDate(2024, 9, 9), QTime(8, 0), Qt::UTC);
    void ilerle(qint64 ms) { an = an.addMSecs(ms); }
};

void tikla(const TazelemeSurucusu &s)
{
    QMetaObject::invokeMethod(const_cast<QTimer *>(&s.zamanlayici()), "timeout");
}

} // namespace

class TstTazeleme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void simdiHemenSinyaliVerir()
    {
        QSignalSpy hemen(&Tazeleme::sinyaller(), &Tazeleme::hemen);
        QSignalSpy aralikli(&Tazeleme::sinyaller(), &Tazeleme::aralikli);
        Tazeleme::simdi();
        Tazeleme::simdi();
        QCOMPARE(hemen.size(), 2);
        QCOMPARE(aralikli.size(), 0);
    }

    // The user's refresh is told first, then raises the immediate signal;
    // a resume raises only the immediate signal.
    void istenenTazelemeOnceSoylenir()
    {
        QStringList sira;
        QObject baglam;
        connect(&Tazeleme::sinyaller(), &Tazeleme::istendi, &baglam, [&] { sira << QStringLiteral("istendi"); });
        connect(&Tazeleme::sinyaller(), &Tazeleme::hemen, &baglam, [&] { sira << QStringLiteral("hemen"); });
        Tazeleme::iste();
        QCOMPARE(sira, (QStringList{"istendi", "hemen"}));
        TazelemeSurucusu s;
        s.devamEtti();
        QCOMPARE(sira, (QStringList{"istendi", "hemen", "hemen"}));
    }

    // The follow-up of the user's refresh runs once, after the signals,
    // unless a screen that asks first took it over: then only that screen
    // runs it, when it has reloaded.
    void istekSonrasiBirKezCalisir()
    {
        QStringList sira;
        QObject baglam;
        std::function<void()> ustlenilen;
        bool ustlen = false;
        connect(&Tazeleme::sinyaller(), &Tazeleme::istendi, &baglam, [&] {
            if (ustlen)
                ustlenilen = Tazeleme::ustlen();
        });
        connect(&Tazeleme::sinyaller(), &Tazeleme::hemen, &baglam, [&] { sira << QStringLiteral("hemen"); });
        Tazeleme::iste([&] { sira << QStringLiteral("yenilendi"); });
        QCOMPARE(sira, (QStringList{"hemen", "yenilendi"}));

        sira.clear();
        ustlen = true;
        Tazeleme::iste([&] { sira << QStringLiteral("yenilendi"); });
        QCOMPARE(sira, QStringList{"hemen"});
        QVERIFY(ustlenilen);
        ustlenilen();
        QCOMPARE(sira, (QStringList{"hemen", "yenilendi"}));
        // Nothing is left over for the next request.
        Tazeleme::iste();
        QVERIFY(!Tazeleme::ustlen());
    }

    void zamanlayiciOtuzSaniyedeBirBaslar()
    {
        TazelemeSurucusu s;
        QVERIFY(s.zamanlayici().isActive());
        QCOMPARE(s.zamanlayici().intervalAsDuration(), std::chrono::milliseconds(30s));
        QVERIFY(!s.zamanlayici().isSingleShot());
        QVERIFY(s.etkin());
    }

    void devamEtmeOnSaniyeKurali()
    {
        ElleSaat saat;
        TazelemeSurucusu s(nullptr, 30s, [&saat] { return saat.an; });
        QSignalSpy hemen(&Tazeleme::sinyaller(), &Tazeleme::hemen);

        // The first resume always refreshes.
        s.devamEtti();
        QCOMPARE(hemen.size(), 1);
        saat.ilerle(9900);
        s.devamEtti();
        QCOMPARE(hemen.size(), 1);
        saat.ilerle(100);
        s.devamEtti();
        QCOMPARE(hemen.size(), 2);

        // F5 2 s later still refreshes and does not move the window: a
        // resume 5 s after it is measured from the last resume refresh.
        saat.ilerle(2000);
        Tazeleme::simdi();
        QCOMPARE(hemen.size(), 3);
        saat.ilerle(5000);
        s.devamEtti();
        QCOMPARE(hemen.size(), 3);
        saat.ilerle(3000);
        s.devamEtti();
        QCOMPARE(hemen.size(), 4);
    }

    void gizliykenAralikliSinyalYok()
    {
        ElleSaat saat;
        TazelemeSurucusu s(nullptr, 30s, [&saat] { return saat.an; });
        QSignalSpy aralikli(&Tazeleme::sinyaller(), &Tazeleme::aralikli);
        QSignalSpy hemen(&Tazeleme::sinyaller(), &Tazeleme::hemen);

        tikla(s);
        QCOMPARE(aralikli.size(), 1);
        s.gizlendi();
        QVERIFY(!s.etkin());
        tikla(s);
        tikla(s);
        QCOMPARE(aralikli.size(), 1);

        const auto kalan = s.zamanlayici().remainingTimeAsDuration();
        s.gosterildi();
        QVERIFY(s.etkin());
        QCOMPARE(aralikli.size(), 1);
        QCOMPARE(hemen.size(), 0);
        // Showing and resuming do not restart the clock.
        s.devamEtti();
        QVERIFY(s.zamanlayici().remainingTimeAsDuration() <= kalan);
        tikla(s);
        QCOMPARE(aralikli.size(), 2);
    }

    void devamEtmeEtkinlestirir()
    {
        TazelemeSurucusu s;
        s.gizlendi();
        s.devamEtti();
        QVERIFY(s.etkin());
    }

    void programaDonusDevamSayilir()
    {
        const auto bildir = [](Qt::ApplicationState durum) {
            QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, durum));
        };
        const bool basta = qGuiApp->applicationState() == Qt::ApplicationActive;
        TazelemeSurucusu s;
        s.pencereyiIzle(nullptr);
        QSignalSpy hemen(&Tazeleme::sinyaller(), &Tazeleme::hemen);
        if (!basta) {
            // The first activation at start is not a return.
            bildir(Qt::ApplicationActive);
            QCOMPARE(hemen.size(), 0);
        }
        bildir(Qt::ApplicationInactive);
        QVERIFY(s.etkin());
        QCOMPARE(hemen.size(), 0);
        bildir(Qt::ApplicationActive);
        QCOMPARE(hemen.size(), 1);
    }

    void pencereDurumlariniIzler()
    {
        QWindow pencere;
        pencere.resize(100, 100);
        TazelemeSurucusu s;
        s.pencereyiIzle(&pencere);
        pencere.show();
        QVERIFY(s.etkin());
        pencere.hide();
        QVERIFY(!s.etkin());
        pencere.show();
        QVERIFY(s.etkin());
    }
};

KAVROLA_TEST(TstTazeleme)
#include "tst_tazeleme.moc"
