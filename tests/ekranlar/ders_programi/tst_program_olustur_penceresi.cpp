/*
 * Checks the two dialogs of program generation: one asks for the settings, the other runs the
 * solver, shows its progress and lets the user stop it, cancel it or apply a candidate. Elapsed
 * time comes from a clock the tests move by hand, whereas the solver itself runs for real, so its
 * results are polled for with long timeouts. Stopping and cancelling are kept apart throughout:
 * the first leads to a list of results, which may be empty, the second closes the dialog.
 */
#include "cekirdek/ders_programi/program_olusturucu.h"
#include "cizelge_fiksturu.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "ekranlar/ders_programi/program_olustur_penceresi.h"
#include "test_kaydi.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QWindow>

using namespace std::chrono_literals;

namespace {

// The dialog's clock, set by the test.
qint64 saatDegeri = 0;

OlusturmaAyari ayar(int aday, std::chrono::minutes sure = 1min)
{
    OlusturmaAyari a;
    a.adaySayisi = aday;
    a.sure = sure;
    return a;
}

// A missing label gives an empty text, so comparing with a text that is not empty also proves that
// the label exists.
QString metin(QWidget *kok, const QString &ad)
{
    auto *e = kok->findChild<QLabel *>(ad);
    return e ? e->text() : QString();
}

} // namespace

class TstProgramOlusturPenceresi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before each test and each data row. The clock and the refresh interval
    // are static members of the dialog, so they are set anew here and no test inherits a clock
    // moved by another.
    void init()
    {
        saatDegeri = 1000000;
        ProgramOlusturPenceresi::saat = [] { return saatDegeri; };
        ProgramOlusturPenceresi::yenilemeAraligi = 10;
    }

    // The number of cores decides both the preset and the upper end of the slider: 16 cores give 4
    // and 8. With 4 cores the preset is 3, as sorulanAyarlar() shows.
    void ayarlar_data()
    {
        QTest::addColumn<int>("islemci");
        QTest::addColumn<int>("varsayilan");
        QTest::addColumn<int>("enCok");
        QTest::newRow("tek çekirdek") << 1 << 1 << 1;
        QTest::newRow("on altı çekirdek") << 16 << 4 << 8;
    }

    void ayarlar()
    {
        QFETCH(int, islemci);
        QFETCH(int, varsayilan);
        QFETCH(int, enCok);
        // The core count is passed in, so the result does not depend on the machine that runs the
        // test. The false says that no card is waiting.
        OlusturmaAyariPenceresi p(nullptr, false, {}, islemci);
        QCOMPARE(p.ayar().adaySayisi, varsayilan);
        QCOMPARE(p.adayKaydiraci()->maximum(), enCok);
        QCOMPARE(p.ayar().sure, 3min);
        QVERIFY(!p.ayar().yalnizYerlesmemis);
        // Nothing waits: the second option cannot be chosen.
        QVERIFY(!p.yalnizYerlesmemisDugmesi()->isEnabled());
        QVERIFY(p.findChild<QLabel *>(QStringLiteral("uyarilar")) == nullptr);
        p.sureSecimi()->dugme(10)->click();
        p.adayKaydiraci()->setValue(1);
        QCOMPARE(p.ayar().sure, 10min);
        QCOMPARE(p.ayar().adaySayisi, 1);
        QCOMPARE(metin(&p, QStringLiteral("aday_sayisi")), QStringLiteral("1"));
    }

    void uyarilarVeYalnizYerlesmemis()
    {
        OlusturmaAyariPenceresi p(nullptr, true, {"Ayşe Yılmaz: en çok 1 gün olmaz, x", "Ali Kaya: en çok 2 gün olmaz, y"}, 4);
        QCOMPARE(metin(&p, QStringLiteral("uyarilar")),
                 QStringLiteral("Bu kurallar tutamaz, programda ihlal olarak kalır:\n• Ayşe Yılmaz: en çok 1 gün olmaz, x\n"
                                "• Ali Kaya: en çok 2 gün olmaz, y"));
        QVERIFY(p.yalnizYerlesmemisDugmesi()->isEnabled());
        p.yalnizYerlesmemisDugmesi()->click();
        QVERIFY(p.ayar().yalnizYerlesmemis);
    }

    void sureVeIlerleme()
    {
        ProgramOlusturPenceresi p(nullptr, cizelgeOkulu(), ayar(1, 3min));
        // The clock counts milliseconds: 75000 is 75 seconds, shown as 1:15, and 75 of 180 seconds
        // is the progress. The label follows at the next refresh, hence the polling.
        saatDegeri += 75000;
        QTRY_COMPARE(p.sureYazisi(), QStringLiteral("1:15 / 3:00"));
        QCOMPARE(p.ilerleme(), 75.0 / 180.0);
        saatDegeri += 1000000;
        // 1075 seconds of 180 are capped at 1.0. Running past the time on this clock does not end
        // the run by itself.
        QCOMPARE(p.ilerleme(), 1.0);
        QVERIFY(p.calisiyor());
    }

    void ilkKonumlardanOnceDurmakAdaySuzBirakir()
    {
        ProgramOlusturPenceresi p(nullptr, cizelgeOkulu(), ayar(2));
        p.show();
        // Reports already on their way are not delivered after the stop.
        p.findChild<QPushButton *>(QStringLiteral("durdur"))->click();
        QVERIFY(!p.calisiyor());
        // Once stopped, the results are set but empty, which is not the same as unset, the state
        // during a run.
        QVERIFY(p.sonuclar()->isEmpty());
        QCOMPARE(metin(&p, QStringLiteral("aday_yok")), QStringLiteral("Aday çıkmadı. "));
    }

    void calisirkenKapanmaz()
    {
        ProgramOlusturPenceresi p(nullptr, cizelgeOkulu(), ayar(1));
        p.show();
        QTest::keyClick(&p, Qt::Key_Escape);
        QVERIFY(p.isVisible());
        // Escape is ignored while the solver works and closes the dialog after the stop, when
        // there is no run left to lose.
        p.durdur();
        QTest::keyClick(&p, Qt::Key_Escape);
        QVERIFY(!p.isVisible());
    }

    void tuslarCalismayiAtmaz_data()
    {
        QTest::addColumn<QList<int>>("tuslar");
        QTest::addColumn<bool>("fareyleIptal");
        // What is left: the run going on, its results, or nothing.
        QTest::addColumn<QString>("sonra");
        using L = QList<int>;
        QTest::newRow("boşluk") << L{Qt::Key_Space} << false << "sürüyor";
        QTest::newRow("Return") << L{Qt::Key_Return} << false << "sürüyor";
        QTest::newRow("Enter") << L{Qt::Key_Enter} << false << "sürüyor";
        QTest::newRow("Escape") << L{Qt::Key_Escape} << false << "sürüyor";
        // Two Tabs bring the focus to "Durdur ve en iyileri al" and the space bar presses it.
        QTest::newRow("iki Tab, sonra boşluk") << L{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space} << false << "sonuçlar";
        QTest::newRow("İptal'e fareyle") << L{} << true << "kapandı";
    }

    // Keys go where the keyboard sends them, to the dialog's focus: none of
    // them throws the run away. "Durdur ve en iyileri al" is within reach
    // of Tab; "İptal" takes the pointer's press only.
    void tuslarCalismayiAtmaz()
    {
        QFETCH(QList<int>, tuslar);
        QFETCH(bool, fareyleIptal);
        QFETCH(QString, sonra);
        ProgramOlusturPenceresi p(nullptr, cizelgeOkulu(), ayar(1));
        p.show();
        // Key focus exists in an active window alone, and the keys below are sent to the focus
        // window.
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QCOMPARE(QGuiApplication::focusWindow(), p.windowHandle());
        for (int tus : tuslar)
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(tus));
        if (fareyleIptal) {
            auto *iptal = p.findChild<QPushButton *>(QStringLiteral("iptal"));
            QTest::mouseClick(p.windowHandle(), Qt::LeftButton, {}, iptal->mapTo(&p, iptal->rect().center()));
        }
        QTest::qWait(50);
        // "sürüyor" expects a visible dialog with a running solver, "sonuçlar" a visible one with
        // the run over. After "kapandı" the dialog is hidden and calisiyor() still says true, so
        // kapandi() of the generator is what tells that the work was ended.
        QCOMPARE(p.isVisible(), sonra != QStringLiteral("kapandı"));
        QCOMPARE(p.calisiyor(), sonra != QStringLiteral("sonuçlar"));
        QCOMPARE(p.olusturucu()->kapandi(), sonra != QStringLiteral("sürüyor"));
    }

    void adaylarSiralanirVeSecilir()
    {
        ProgramOlusturPenceresi p(nullptr, cizelgeOkulu(), ayar(2));
        p.show();
        // Both candidates must have positions before the stop, or the list would be shorter than
        // 2. The next line waits for the dialog to catch up with the generator.
        QTRY_VERIFY_WITH_TIMEOUT(p.olusturucu()->adaylar()[0].yerler && p.olusturucu()->adaylar()[1].yerler, 20000);
        QTRY_VERIFY(!p.adayDurumlari().contains(QStringLiteral("Kartlar yerleştiriliyor…")));
        p.findChild<QPushButton *>(QStringLiteral("durdur"))->click();
        QCOMPARE(p.sonuclar()->size(), 2);
        const QList<OlusanAday> &adaylar = *p.sonuclar();
        // Candidates are sorted by their number of rule violations, fewest first, so the first one
        // carries "(en iyi)" under its own number.
        QVERIFY(adaylar[0].sonuc.ihlaller.size() <= adaylar[1].sonuc.ihlaller.size());
        // The lesson kept outside the grid is back in every candidate.
        for (const OlusanAday &a : adaylar)
            QVERIFY(std::any_of(a.yerlesimler.cbegin(), a.yerlesimler.cend(),
                                [](const Yerlesim &y) { return y.atama == QLatin1String("a6"); }));
        QWidget *sayfa = p.findChild<QWidget *>(QStringLiteral("adaylar"));
        QVERIFY(sayfa && sayfa->isVisible());
        bool enIyi = false;
        for (QLabel *e : sayfa->findChildren<QLabel *>())
            enIyi = enIyi || e->text() == QStringLiteral("Aday %1 (en iyi)").arg(adaylar[0].numara);
        QVERIFY(enIyi);
        // Takes the second candidate, index 1 counted from 0, to show that the user's choice is
        // returned and not simply the best one.
        p.findChild<QPushButton *>(QStringLiteral("uygula_1"))->click();
        QVERIFY(p.secim());
        QCOMPARE(p.secim()->second, 1);
        QVERIFY(!p.isVisible());
    }

    void hataliAdaylar()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // The solver takes one bell set only.
        b.okul.zil.koy(QStringLiteral("ikinci"), ZilTakimi(QStringLiteral("ikinci"), QStringLiteral("İkinci"), {{1, 500, 540}}));
        ProgramOlusturPenceresi p(nullptr, b, ayar(1));
        p.show();
        QTRY_VERIFY_WITH_TIMEOUT(!p.calisiyor(), 20000);
        QTRY_VERIFY(p.adayDurumlari().value(0).startsWith(QStringLiteral("Hata: ")) || p.sonuclar());
        const QString yok = metin(&p, QStringLiteral("aday_yok"));
        // The opening words with their closing space are 14 characters long; a longer text means
        // that the reason follows them.
        QVERIFY2(yok.startsWith(QStringLiteral("Aday çıkmadı. ")) && yok.size() > 14, qPrintable(yok));
    }

    void sorulanAyarlar()
    {
        QWidget sahip;
        sahip.show();
        // The outer optional tells whether the question was answered, the inner one whether the
        // answer holds settings.
        std::optional<std::optional<OlusturmaAyari>> sonuc;
        // The lambda captures nothing and takes parameters instead: those are kept in the
        // coroutine's frame, while captures would die with the temporary lambda at the first
        // suspension.
        [](QWidget *s, std::optional<std::optional<OlusturmaAyari>> &hedef) -> QCoro::Task<> {
            hedef = co_await program_olustur_penceresi::olusturmaAyariSor(s, true, {}, 4);
        }(&sahip, sonuc);
        OlusturmaAyariPenceresi *p = nullptr;
        QTRY_VERIFY((p = sahip.findChild<OlusturmaAyariPenceresi *>()) && p->isVisible());
        p->sureSecimi()->dugme(1)->click();
        p->olusturDugmesi()->click();
        QTRY_VERIFY(sonuc.has_value());
        QVERIFY(sonuc->has_value());
        QCOMPARE((*sonuc)->sure, 1min);
        QCOMPARE((*sonuc)->adaySayisi, 3);
    }
};

KAVROLA_TEST(TstProgramOlusturPenceresi)
#include "tst_program_olustur_penceresi.moc"
