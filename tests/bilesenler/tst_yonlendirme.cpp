/*
 * Drives a guided tour through real widgets and checks which balloons appear, where they stand and
 * what closing them leaves behind. Sayfa builds a window with three buttons wrapped in handles,
 * and the tour area gets its steps from a callback that points at those handles, so a test can
 * hide, show or replace a button and see how the tour responds. The tour advances through the
 * event loop, so the tests use QTRY macros for what must happen and bekle() before checking that
 * something did not. Closing a tour is remembered outside the page, which is why init() runs
 * between tests.
 */
#include "bilesenler/yonlendirme.h"
#include "cekirdek/ortak/depo.h"
#include "test_kaydi.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// A page with three buttons in a tall scrolling column, inside a tour area.
struct Sayfa
{
    // Must stay the first member: the initializer of kaydirma takes its address, and members are
    // built in declaration order.
    QWidget pencere;
    QScrollArea *kaydirma = new QScrollArea(&pencere);
    QList<QPushButton *> dugmeler;
    YonlendirmeHedefi hedefler[3];
    YonlendirmeAlani *alan = nullptr;

    // kimlik is the key a closed tour is recorded under, so two pages with the same one share that
    // record. With hazir false the tour holds back until setHazir(true).
    explicit Sayfa(const QString &kimlik, bool hazir = true, QString ilkMetin = QStringLiteral("Birinci düğme."),
                   int ustBosluk = 0)
    {
        auto *icerik = new QWidget;
        auto *d = new QVBoxLayout(icerik);
        d->addSpacing(ustBosluk);
        for (int i = 0; i < 3; ++i) {
            auto *b = new QPushButton(QStringLiteral("Düğme %1").arg(i + 1));
            dugmeler << b;
            d->addWidget(hedefler[i].sar(b));
            // The wide gap after the second button puts the third at least 40 + 900 = 940 px down,
            // well below the fold of a window 500 px high.
            d->addSpacing(i == 1 ? 900 : 40);
        }
        kaydirma->setWidget(icerik);
        kaydirma->setWidgetResizable(true);
        // The callback can run after this constructor has returned, so it copies ilkMetin; a
        // reference to the parameter would dangle by then. It also keeps this, which ties it to
        // the page staying at one address.
        alan = new YonlendirmeAlani(
            kimlik, hazir,
            [this, ilkMetin] {
                return QList<YonlendirmeAdimi>{{&hedefler[0], "Bir", ilkMetin},
                                               {&hedefler[1], "İki", "İkinci düğme."},
                                               {&hedefler[2], "Üç", "Üçüncü düğme."}};
            },
            kaydirma, &pencere);
        auto *pd = new QVBoxLayout(&pencere);
        pd->setContentsMargins(0, 0, 0, 0);
        pd->addWidget(alan);
        pencere.resize(600, 500);
        pencere.show();
    }

    // Null while no balloon is up; the tests read that as a tour not begun, closed or with nothing
    // to show.
    Balon *balon() const { return alan->balon(); }
    // Finds the button by object name inside the current balloon, so call it only after balon()
    // has been seen non-null.
    void tikla(const char *ad) { QTest::mouseClick(balon()->findChild<QAbstractButton *>(ad), Qt::LeftButton); }
};

// Gives a pending start several rounds to act, since one event may post the next. It is enough
// only because the start delay is set to 0 ms.
void bekle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

class TstYonlendirme : public QObject
{
    Q_OBJECT
    QTemporaryDir dizin_;
private Q_SLOTS:
    void initTestCase()
    {
        // Both durations are static, so setting them once here covers the areas built by all the
        // tests below.
        YonlendirmeAlani::baslamaBeklemesi = 0ms;
        YonlendirmeAlani::kaydirmaSuresi = 0ms;
    }
    void init()
    {
        // The path comes before the QSettings object below, because setPath() affects only objects
        // created after it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dizin_.path());
        QSettings(QStringLiteral("Kavrola"), QStringLiteral("Kavrola")).clear();
        Yonlendirme::yenidenGoster();
    }

    // The second target is not on screen: two balloons, counted 1/2 and 2/2.
    void eksikHedefAtlanir()
    {
        Sayfa s(QStringLiteral("deneme"));
        // Hiding the button after the page is built is early enough: the steps are picked later,
        // from what is visible then.
        s.dugmeler[1]->hide();
        QTRY_VERIFY(s.balon());
        QCOMPARE(s.alan->gosterilenAdimlar().size(), 2);
        QCOMPARE(s.balon()->sayac()->text(), QStringLiteral("1/2"));
        QCOMPARE(s.balon()->accessibleName(), QStringLiteral("Yönlendirme 1/2"));
        QCOMPARE(s.balon()->ileriDugmesi()->text(), QStringLiteral("İleri"));
        s.tikla("yonlendirme_ileri");
        // sira() counts from 0 among the steps shown, not those listed: index 1 is the third
        // button here, as the second was left out.
        QTRY_COMPARE(s.alan->sira(), 1);
        QTRY_COMPARE(s.balon()->sayac()->text(), QStringLiteral("2/2"));
        QCOMPARE(s.balon()->ileriDugmesi()->text(), QStringLiteral("Anladım"));
        // The third button lay below the fold: it was scrolled into view.
        QVERIFY(s.kaydirma->verticalScrollBar()->value() > 0);
        s.tikla("yonlendirme_ileri");
        QTRY_VERIFY(!s.balon());
        // "Anladım" closes the tour for this run only.
        QVERIFY(Yonlendirme::buAcilistaKapatilan().contains("deneme"));
        QVERIFY(!tercih::metin(tercih::yonlendirmeKapali));
    }

    // A target wholly in view leaves the page where it is, wherever it
    // stands in the view; one below the fold is scrolled to.
    void gorunenHedefIcinKaydirilmaz()
    {
        // The 200 px spacer keeps the first button away from the top edge, so a tour that aligned
        // its target with the top would move the bar off 0. The third button still starts beyond
        // 200 + 40 + 900 = 1140 px.
        Sayfa s(QStringLiteral("gorunen"), true, QStringLiteral("Birinci düğme."), 200);
        QTRY_VERIFY(s.balon());
        QCOMPARE(s.kaydirma->verticalScrollBar()->value(), 0);
        s.tikla("yonlendirme_ileri");
        QTRY_COMPARE(s.alan->sira(), 1);
        QCOMPARE(s.kaydirma->verticalScrollBar()->value(), 0);
        s.tikla("yonlendirme_ileri");
        QTRY_COMPARE(s.alan->sira(), 2);
        QTRY_VERIFY(s.kaydirma->verticalScrollBar()->value() > 0);
    }

    void balonHedefinAltindaVeOkuHedefte()
    {
        Sayfa s(QStringLiteral("konum"));
        QTRY_VERIFY(s.balon());
        // Mapped into the area's coordinates, the ones the balloon's x() and y() are compared in.
        const QRect hedef(s.dugmeler[0]->mapTo(s.alan, QPoint(0, 0)), s.dugmeler[0]->size());
        const auto konum = s.alan->konum();
        QVERIFY(konum && konum->altta);
        QCOMPARE(konum->genislik, 340.0);
        QCOMPARE(s.balon()->width(), 340);
        // QRect::bottom() is top + height - 1, so the 1 leads to the first row below the button
        // and the 4 is the gap. A button at y 11 and 24 px high has bottom() 34 and puts the
        // balloon at 39.
        QCOMPARE(s.balon()->y(), hedef.bottom() + 1 + 4);
        // okKonumu is measured from the balloon's left edge. The 1 px tolerance covers centres
        // that fall on half a pixel, such as 40.5 for a button 81 px wide.
        const double okX = s.balon()->x() + konum->okKonumu;
        QVERIFY(qAbs(okX - (hedef.left() + hedef.width() / 2.0)) <= 1.0);
    }

    // A long text wraps over many lines inside the fixed width: the balloon
    // grows to hold them all, and its buttons keep their own small look under
    // the application's filled-button style.
    void uzunMetinSigar()
    {
        qApp->setStyleSheet(QStringLiteral("QPushButton { min-height: 48px; background: red; }"));
        QString uzun;
        for (int i = 0; i < 12; ++i)
            uzun += QStringLiteral("Bu adımın açıklaması birkaç satıra yayılır. ");
        Sayfa s(QStringLiteral("uzun"), true, uzun.trimmed());
        QTRY_VERIFY(s.balon());
        auto *metin = s.balon()->findChild<QLabel *>(QStringLiteral("yonlendirme_metin"));
        QVERIFY(metin->height() >= metin->heightForWidth(metin->width()));
        // Proves that the text really wraps over more than five lines; a short text would pass the
        // height check above without testing growth.
        QVERIFY(metin->heightForWidth(metin->width()) > 5 * metin->fontMetrics().height());
        QVERIFY(s.balon()->findChild<QPushButton *>(QStringLiteral("yonlendirme_bir_daha"))->height() < 48);
        QVERIFY(s.balon()->ileriDugmesi()->height() < 48);
        // The style belongs to the whole application, so it is taken off again before other tests
        // measure their buttons.
        qApp->setStyleSheet(QString());
    }

    void kapatBuAcilista()
    {
        {
            // The inner scope destroys the first page before the second is built with the same
            // key, so only the record of the closing can link the two.
            Sayfa s(QStringLiteral("kapat"));
            QTRY_VERIFY(s.balon());
            s.tikla("yonlendirme_kapat");
            QTRY_VERIFY(!s.balon());
        }
        Sayfa yeniden(QStringLiteral("kapat"));
        bekle();
        // The second tour does count as started, yet it puts up no balloon.
        QVERIFY(yeniden.alan->basladi());
        QVERIFY(!yeniden.balon());
        QVERIFY(!tercih::metin(tercih::yonlendirmeKapali));
    }

    void birDahaGostermeKalici()
    {
        Sayfa s(QStringLiteral("kalici"));
        QTRY_VERIFY(s.balon());
        s.tikla("yonlendirme_bir_daha");
        QTRY_VERIFY(!s.balon());
        // The setting holds a JSON array of tour keys as text. value_or() turns a missing setting
        // into an empty string, which fails the comparison instead of reading an empty optional.
        QCOMPARE(tercih::metin(tercih::yonlendirmeKapali).value_or(QString()), QStringLiteral(R"(["kalici"])"));
    }

    void hazirOluncaBaslar()
    {
        Sayfa s(QStringLiteral("hazir"), false);
        bekle();
        QVERIFY(!s.alan->basladi());
        QVERIFY(!s.balon());
        s.alan->setHazir(true);
        // Checked without waiting: basladi() must be true as soon as setHazir() returns, while the
        // balloon may need further rounds of the event loop.
        QVERIFY(s.alan->basladi());
        QTRY_VERIFY(s.balon());
    }

    // No target on screen: nothing shows and nothing is recorded, and the
    // tour starts once a rebuild brings its controls.
    void hedefYoksaSessiz()
    {
        Sayfa s(QStringLiteral("bos"));
        for (QPushButton *b : s.dugmeler)
            b->hide();
        bekle();
        QVERIFY(!s.balon());
        QVERIFY(!Yonlendirme::kapaliMi(QStringLiteral("bos")));
        s.dugmeler[2]->show();
        // The area was built ready, so this repeats the value it already has. Only the third
        // button is visible again, which gives the single step counted below.
        s.alan->setHazir(true);
        QTRY_VERIFY(s.balon());
        QCOMPARE(s.alan->gosterilenAdimlar().size(), 1);
    }

    // The screen rebuilds the control under a balloon: the balloon moves to
    // the new control the handle now leads to.
    void yenidenKurulanHedefiIzler()
    {
        Sayfa s(QStringLiteral("yeniden"));
        QTRY_VERIFY(s.balon() && s.balon()->isVisible());
        auto *duzen = static_cast<QVBoxLayout *>(s.kaydirma->widget()->layout());
        auto *yeni = new QPushButton(QStringLiteral("Yeni düğme"));
        // A height fixed from below at 80 px makes the new button unlike the old one, so a balloon
        // still placed by the old size would miss the expected y.
        yeni->setMinimumHeight(80);
        // The same handle wraps the new button before the old one is deleted, so the callback's
        // pointer to the handle stays good and needs no new step list.
        duzen->insertWidget(0, s.hedefler[0].sar(yeni));
        // takeFirst() also drops the pointer from dugmeler, leaving no entry for the deleted
        // button.
        delete s.dugmeler.takeFirst();
        QTRY_VERIFY(s.balon()->isVisible()
                    && s.balon()->y() == yeni->mapTo(s.alan, QPoint(0, 0)).y() + yeni->height() + 4);
        QCOMPARE(s.alan->sira(), 0);
    }

    // A control outside the area can be neither scrolled to nor pointed at:
    // its step is left out and the counter counts the others.
    void alanDisindakiHedefAtlanir()
    {
        QWidget pencere;
        YonlendirmeHedefi disarida;
        YonlendirmeHedefi iceride;
        auto *d = new QVBoxLayout(&pencere);
        d->addWidget(disarida.sar(new QPushButton(QStringLiteral("Dışarıda"))));
        // The area wraps only the inner button. The outer one is visible in the same window but is
        // a sibling of the area, so visibility alone does not make a step.
        auto *alan = new YonlendirmeAlani(
            QStringLiteral("disarida"), true,
            [&] { return QList<YonlendirmeAdimi>{{&disarida, "Dış", "Dış."}, {&iceride, "İç", "İç."}}; },
            iceride.sar(new QPushButton(QStringLiteral("İçeride"))));
        d->addWidget(alan);
        pencere.resize(400, 400);
        pencere.show();
        QTRY_VERIFY(alan->balon());
        QCOMPARE(alan->gosterilenAdimlar().size(), 1);
        QCOMPARE(alan->gosterilenAdimlar().front().baslik, QStringLiteral("İç"));
    }

    // A screen that is ready while hidden behind another one starts its tour
    // when it is shown, not before.
    void gizliykenBeklerGosterilinceBaslar()
    {
        QWidget pencere;
        YonlendirmeHedefi hedef;
        auto *alan = new YonlendirmeAlani(
            QStringLiteral("gizli"), true, [&] { return QList<YonlendirmeAdimi>{{&hedef, "Tek", "Tek adım."}}; },
            hedef.sar(new QPushButton(QStringLiteral("Tek"))), &pencere);
        pencere.resize(400, 400);
        bekle();
        // The parent window has not been shown, so the area is not visible although it was built
        // ready.
        QVERIFY(!alan->basladi());
        pencere.show();
        QTRY_VERIFY(alan->balon());
    }

    void tekAdimdaSayacYok()
    {
        QWidget pencere;
        YonlendirmeHedefi hedef;
        auto *dugme = new QPushButton(QStringLiteral("Tek"));
        auto *alan = new YonlendirmeAlani(
            QStringLiteral("tek"), true, [&] { return QList<YonlendirmeAdimi>{{&hedef, "Tek", "Tek adım."}}; },
            hedef.sar(dugme), &pencere);
        // No layout manages the area here, so it needs its own size; resizing the window would not
        // carry over to it.
        alan->resize(360, 400);
        pencere.resize(360, 400);
        pencere.show();
        QTRY_VERIFY(alan->balon());
        QVERIFY(!alan->balon()->sayac());
        QCOMPARE(alan->balon()->ileriDugmesi()->text(), QStringLiteral("Anladım"));
        QCOMPARE(alan->balon()->accessibleName(), QStringLiteral("Yönlendirme"));
        // In an area 360 px wide the balloon gives up its usual 340 px and takes 360 - 24 = 336.
        QCOMPARE(alan->balon()->width(), 336);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in this .cpp file rather
// than in a header.
KAVROLA_TEST(TstYonlendirme)
#include "tst_yonlendirme.moc"
