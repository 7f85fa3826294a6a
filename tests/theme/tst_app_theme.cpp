/*
 * Checks the theme from single colour values up to painted pixels. Some cases ask for colours,
 * boxes and fonts and compare them with fixed values; others switch the whole application through
 * AppTheme::uygula and then look at palettes, event counts and images. The applied variant is
 * application-wide and outlives a case, so a case that depends on it applies the one it needs
 * first. For the hidden-page case, a filter on the application counts restyles and switch notices
 * for each widget of deep pages, some on screen and some not.
 */
#include "test_kaydi.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// How often each widget was restyled and told of the switch.
class TemaOlaySayaci : public QObject
{
public:
    QHash<const QObject *, int> stil;
    QHash<const QObject *, int> degisim;

protected:
    // Installed on the application object, the filter sees events before their receivers do, so
    // one counter covers every widget without touching them.
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == QEvent::StyleChange)
            ++stil[nesne];
        else if (olay->type() == AppTheme::degisimOlayi())
            ++degisim[nesne];
        // Returning false passes the event on; swallowing it would stop the very restyling being
        // counted.
        return false;
    }
};

// A page as deep as a screen's: frames in frames around a field and a
// filled button.
QWidget *derinSayfa()
{
    auto *sayfa = new QWidget;
    QWidget *ic = sayfa;
    // Each round puts a frame in the previous one and moves inward, so the field and button end up
    // six frames below the page. With that depth, a restyle repeated for each ancestor shows up as
    // a count well above one.
    for (int i = 0; i < 6; ++i) {
        auto *cerceve = new QWidget(ic);
        (new QVBoxLayout(ic))->addWidget(cerceve);
        ic = cerceve;
    }
    auto *d = new QVBoxLayout(ic);
    auto *alan = new QLineEdit;
    alan->setObjectName(QStringLiteral("alan"));
    d->addWidget(alan);
    auto *dugme = new QPushButton(QStringLiteral("Kaydet"));
    dugme->setProperty("rol", AppTheme::rolAdi(DugmeRolu::birincil));
    d->addWidget(dugme);
    return sayfa;
}

// The root goes in by hand because findChildren returns only descendants. Those are found at any
// depth and include a dialog parented to the root, though it is a window of its own.
QList<QWidget *> agac(QWidget *kok)
{
    return QList<QWidget *>{kok} + kok->findChildren<QWidget *>();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase first. A slot ending
// in _data fills the rows for the slot of the same name, which then runs once per row.
class TstAppTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Q_INIT_RESOURCE(varliklar);
    }

    void paletteRolleri_data()
    {
        QTest::addColumn<bool>("koyu");
        QTest::addColumn<QRgb>("sayfa");
        QTest::addColumn<QRgb>("yuzey");
        QTest::addColumn<QRgb>("ikincilYazi");
        QTest::addColumn<QRgb>("vurguYazi");
        // The night value has an alpha of 0x12, or 18 of 255, so the colours are compared through
        // rgba(); rgb() would drop the alpha.
        QTest::addColumn<QRgb>("inceKenar");
        QTest::newRow("açık") << false << QRgb(0xFFF6F1EA) << QRgb(0xFFFFFDFA) << QRgb(0xFF6B6259)
                              << QRgb(0xFFB9532F) << QRgb(0xFFE8DED1);
        QTest::newRow("koyu") << true << QRgb(0xFF0E1424) << QRgb(0xFF182036) << QRgb(0xFFA7A097)
                              << QRgb(0xFFEE9A78) << QRgb(0x12FFFFFF);
    }

    void paletteRolleri()
    {
        QFETCH(bool, koyu);
        QFETCH(QRgb, sayfa);
        QFETCH(QRgb, yuzey);
        QFETCH(QRgb, ikincilYazi);
        QFETCH(QRgb, vurguYazi);
        QFETCH(QRgb, inceKenar);
        const AppTheme::Tema t = AppTheme::build(koyu);
        QCOMPARE(t.renkler.sayfa.rgba(), sayfa);
        QCOMPARE(t.renkler.yuzey.rgba(), yuzey);
        QCOMPARE(t.renkler.ikincilYazi.rgba(), ikincilYazi);
        QCOMPARE(t.renkler.vurguYazi.rgba(), vurguYazi);
        QCOMPARE(t.renkler.inceKenar.rgba(), inceKenar);
        // Not a column, since the same accent fill is expected in both variants.
        QCOMPARE(t.renkler.vurguDolgu.rgba(), QRgb(0xFFB9532F));
        QCOMPARE(t.palet.color(QPalette::Window), t.renkler.sayfa);
    }

    void tintUstuRengi()
    {
        const QColor vurgu = QColor::fromRgba(0xFFB9532F);
        const QColor koyu = AppColors::onTint(true, vurgu);
        const QColor acik = AppColors::onTint(false, vurgu);
        QVERIFY(koyu.lightness() > vurgu.lightness());
        QVERIFY(acik.lightness() < vurgu.lightness());
        QCOMPARE(koyu.hue(), vurgu.hue());
        // 0.35 of the way to white, 0.2 of the way to black.
        QCOMPARE(koyu.red(), qRound(0xB9 + (255 - 0xB9) * 0.35));
        // 0xB9 is 185, so the way to black gives 185 * 0.8 = 148. The way to white gives 185 + 70
        // * 0.35 = 209.5, on the edge between two values, so rounding there has to agree with
        // qRound.
        QCOMPARE(acik.red(), qRound(0xB9 * 0.8));
    }

    void kartKutusu()
    {
        // Only the radius is given here, so the border must come from the variant; the next card
        // overrides the border too. The day card carries two shadows and the night card none.
        const Kutu yalnizYaricap = AppDecor::card(false, 12);
        QCOMPARE(yalnizYaricap.yaricap, 12.0);
        QCOMPARE(yalnizYaricap.kenar.rgba(), QRgb(0xFFE8DED1));
        QCOMPARE(yalnizYaricap.golgeler.size(), 2);

        const Kutu yalnizKenar = AppDecor::card(true, 20, QColor(Qt::red));
        QCOMPARE(yalnizKenar.yaricap, 20.0);
        QCOMPARE(yalnizKenar.kenar, QColor(Qt::red));
        QCOMPARE(yalnizKenar.dolgu.rgba(), QRgb(0xFF182036));
        QVERIFY(yalnizKenar.golgeler.isEmpty());

        const Kutu ic = AppDecor::inset(false, QColor(Qt::blue));
        QCOMPARE(ic.yaricap, 14.0);
        QCOMPARE(ic.kenarKalinligi, 1.2);
        QCOMPARE(ic.dolgu.rgba(), QRgb(0xFFF1E9DF));
    }

    void kutuCizimi()
    {
        QImage resim(60, 40, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so without this the check for a clear corner
        // would mean nothing.
        resim.fill(Qt::transparent);
        QPainter p(&resim);
        AppDecor::card(true).ciz(p, QRectF(0, 0, 60, 40));
        p.end();
        QCOMPARE(resim.pixel(30, 20), QRgb(0xFF182036));
        // The rounded corner stays clear.
        QCOMPARE(qAlpha(resim.pixel(0, 0)), 0);
    }

    void yaziTipleri()
    {
        QCOMPARE(AppTheme::yaziTipleriniKaydet(), QStringLiteral("Plus Jakarta Sans"));
        const QFont f = AppTheme::yazi(19, 700, -0.3);
        QCOMPARE(f.family(), QStringLiteral("Plus Jakarta Sans"));
        // The size is in pixels; a font set in points would report -1 here.
        QCOMPARE(f.pixelSize(), 19);
        QCOMPARE(f.weight(), QFont::Bold);
    }

    void uygulama()
    {
        AppTheme::uygula(true);
        QVERIFY(AppTheme::koyuMu());
        QCOMPARE(QApplication::palette().color(QPalette::Window).rgba(), QRgb(0xFF0E1424));
        QLabel etiket(QStringLiteral("Metin"));
        etiket.show();
        QVERIFY(AppColors::dark(&etiket));
        QCOMPARE(AppColors::secondaryText(&etiket).rgba(), QRgb(0xFFA7A097));
        QCOMPARE(etiket.palette().color(QPalette::WindowText).rgba(), QRgb(0xFFEFEAE3));
        // Widgets already on screen follow the switch.
        AppTheme::uygula(false);
        QVERIFY(!AppColors::dark(&etiket));
        QCOMPARE(etiket.palette().color(QPalette::WindowText).rgba(), QRgb(0xFF1B2333));
        QCOMPARE(etiket.palette().color(QPalette::Window).rgba(), QRgb(0xFFF6F1EA));
    }

    void gizliSayfaGosterilinceGecer_data()
    {
        QTest::addColumn<bool>("koyu");
        QTest::addColumn<int>("gecis");
        QTest::newRow("geceye") << true << 1;
        QTest::newRow("gündüze") << false << 1;
        // Three switches run night, day, night. The count has to be odd: the case starts in the
        // opposite variant, and an even count would end there again.
        QTest::newRow("gizliyken gidip gelerek geceye") << true << 3;
    }

    // A switch restyles what shows, each widget once, and leaves a hidden
    // page (a section not in view, a closed dialog) as it was: the whole
    // program restyled at every switch, each widget once for every widget
    // above it, froze the window for seconds. Shown later, the page is in
    // the variant in force before it is drawn, its own handlers told.
    void gizliSayfaGosterilinceGecer()
    {
        QFETCH(bool, koyu);
        QFETCH(int, gecis);
        // Starting in the other variant makes the first switch below a real change.
        AppTheme::uygula(!koyu);
        QWidget pencere;
        pencere.resize(360, 300);
        auto *yigin = new QStackedWidget(&pencere);
        (new QVBoxLayout(&pencere))->addWidget(yigin);
        QWidget *gorunen = derinSayfa();
        QWidget *gizli = derinSayfa();
        // The first page added to a stacked widget becomes the current one, so this page shows and
        // the next stays hidden.
        yigin->addWidget(gorunen);
        yigin->addWidget(gizli);
        // Parented to the window, so the walk over the window's tree covers it while it is still
        // closed. Being declared after the window, it is destroyed first and leaves its parent's
        // child list before the window deletes its children.
        QDialog pencereIcinde(&pencere);
        (new QVBoxLayout(&pencereIcinde))->addWidget(derinSayfa());
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));

        TemaOlaySayaci sayac;
        // Installed only once the window is exposed, so the styling done on first show is not
        // counted.
        qApp->installEventFilter(&sayac);
        for (int i = 0; i < gecis; ++i)
            AppTheme::uygula(i % 2 == 0 ? koyu : !koyu);
        for (QWidget *w : agac(&pencere)) {
            // False for everything inside the hidden page or the closed dialog as well, as
            // isVisible needs all ancestors shown. In the three-switch row a visible widget must
            // therefore count 3 and a hidden one 0.
            const bool gosterilen = w->isVisible();
            QVERIFY2(sayac.stil.value(w) == (gosterilen ? gecis : 0),
                     qPrintable(QStringLiteral("%1 restyled %2 times").arg(w->metaObject()->className()).arg(sayac.stil.value(w))));
            QCOMPARE(sayac.degisim.value(w), gosterilen ? gecis : 0);
        }

        sayac.stil.clear();
        sayac.degisim.clear();
        yigin->setCurrentWidget(gizli);
        pencereIcinde.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencereIcinde));
        qApp->removeEventFilter(&sayac);
        // Exactly one restyle each, even after three switches missed while hidden: the page
        // catches up with the variant in force, not with every switch in turn.
        for (QWidget *w : agac(gizli) + agac(&pencereIcinde)) {
            QCOMPARE(sayac.stil.value(w), 1);
            QCOMPARE(sayac.degisim.value(w), 1);
        }
        const QColor dolgu = AppTheme::renkler(koyu).girdiDolgu;
        for (QWidget *kok : {static_cast<QWidget *>(gizli), static_cast<QWidget *>(&pencereIcinde)}) {
            auto *alan = kok->findChild<QLineEdit *>(QStringLiteral("alan"));
            const QImage resim = alan->grab().toImage();
            // The field is empty, so its middle pixel is bare fill with no glyph over it.
            QCOMPARE(resim.pixelColor(resim.width() / 2, resim.height() / 2), dolgu);
        }
        // Back where it was drawn: a page drawn in the variant in force is
        // not restyled again.
        sayac.stil.clear();
        qApp->installEventFilter(&sayac);
        yigin->setCurrentWidget(gorunen);
        qApp->removeEventFilter(&sayac);
        QCOMPARE(sayac.stil.value(gorunen), 0);
    }

    void tekSatirKisalir_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("hiza");
        QTest::addColumn<bool>("kisalir");
        const QString uzun = QStringLiteral("Ayşegül Nurcan Çağlayan Şükriye Gülizar Karaosmanoğlu Büyükçekmeceli Öz");
        QTest::newRow("uzun ad") << uzun << int(Qt::AlignLeft | Qt::AlignVCenter) << true;
        QTest::newRow("sığan ad") << QStringLiteral("Ayşe Kara") << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
        QTest::newRow("satır kıran") << uzun << int(Qt::AlignLeft | Qt::TextWordWrap) << false;
        // The ampersand marks the next letter as the shortcut under TextShowMnemonic.
        QTest::newRow("kısayollu") << QStringLiteral("&") + uzun << int(Qt::AlignLeft | Qt::TextShowMnemonic) << false;
    }

    // A control's one line of text too long for its room ends in "…"
    // (drawn as the shortened text itself would be); what fits, wraps or
    // carries a shortcut letter is drawn as it is.
    void tekSatirKisalir()
    {
        QFETCH(QString, metin);
        QFETCH(int, hiza);
        QFETCH(bool, kisalir);
        AppTheme::uygula(false);
        const QRect alan(0, 0, 180, 24);
        // Draws the text through the application's style or straight with the painter. Background,
        // font, rectangle and flags are the same both ways, so a difference between two images
        // comes from what the style did to the text.
        const auto ciz = [&](const QString &m, bool stilden) {
            QImage resim(alan.size(), QImage::Format_ARGB32_Premultiplied);
            resim.fill(Qt::white);
            QPainter p(&resim);
            // Has to be the font that measures the expected text below, or the cut could fall at
            // another letter.
            p.setFont(QApplication::font());
            if (stilden)
                QApplication::style()->drawItemText(&p, alan, hiza, QApplication::palette(), true, m);
            else
                p.drawText(alan, hiza, m);
            return resim;
        };
        const QString beklenen =
            kisalir ? QFontMetrics(QApplication::font()).elidedText(metin, Qt::ElideRight, alan.width()) : metin;
        // Guards the row that should shorten: elidedText returns a text that fits unchanged, so if
        // the long name fitted into 180 pixels this would fail instead of letting the comparison
        // pass without testing any shortening.
        QVERIFY(beklenen.endsWith(QChar(0x2026)) == kisalir);
        QVERIFY(ciz(metin, true) == ciz(beklenen, false));
    }
};

KAVROLA_TEST(TstAppTheme)
#include "tst_app_theme.moc"
