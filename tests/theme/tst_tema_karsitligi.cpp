#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_karsitlik.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window on one of the theme's surfaces.
std::unique_ptr<QWidget> yuzeyPenceresi(const QColor &zemin)
{
    auto w = std::make_unique<QWidget>();
    w->setObjectName(QStringLiteral("yuzey"));
    w->setStyleSheet(QStringLiteral("QWidget#yuzey { background: %1; }").arg(zemin.name()));
    w->resize(420, 300);
    return w;
}

QColor yuzeyRengi(const TemaRenkleri &r, int yuzey)
{
    switch (yuzey) {
    case 0: return r.sayfa;
    case 1: return r.yuzey;
    default: return r.inset;
    }
}

// A card of the program's own whose text nearly sinks into its fill, as
// the timetable cards did that kept their old fill under a new text colour.
class SolukKart : public QWidget
{
    Q_OBJECT
public:
    SolukKart() { setMinimumSize(200, 60); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x2a, 0x35, 0x50));
        p.setPen(QColor(0x4a, 0x55, 0x70));
        p.setFont(AppTheme::yazi(15, 700));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Matematik 9-A"));
    }
};

} // namespace

// The theme's standard controls stand out from every surface of both
// variants: check box and radio rings, ticked marks, selected text and list
// cells; what is disabled looks it.
class TstTemaKarsitligi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Q_INIT_RESOURCE(varliklar);
        AppTheme::yaziTipleriniKaydet();
        AppTheme::uygula(false);
    }

    void cleanup() { AppTheme::uygula(false); }

    void gostergelerVeSecimler_data()
    {
        QTest::addColumn<bool>("koyu");
        QTest::addColumn<int>("yuzey");
        QTest::addColumn<bool>("gecisle");
        for (bool koyu : {false, true}) {
            for (int yuzey : {0, 1, 2}) {
                for (bool gecisle : {false, true}) {
                    QTest::addRow("%s yüzey %d%s", koyu ? "gece" : "gündüz", yuzey, gecisle ? " geçişle" : "")
                        << koyu << yuzey << gecisle;
                }
            }
        }
    }

    // Empty and ticked boxes and radio buttons, a list and a selected field
    // pass the contrast sweep on each surface, also when the window was made
    // in the other variant and the theme switched under it.
    void gostergelerVeSecimler()
    {
        QFETCH(bool, koyu);
        QFETCH(int, yuzey);
        QFETCH(bool, gecisle);
        AppTheme::uygula(gecisle ? !koyu : koyu);
        const auto pencere = yuzeyPenceresi(yuzeyRengi(AppTheme::renkler(koyu), yuzey));
        auto *d = new QVBoxLayout(pencere.get());
        auto *bos = new QCheckBox(QStringLiteral("Bir daha sorma"));
        auto *dolu = new QCheckBox(QStringLiteral("Okudum"));
        dolu->setChecked(true);
        auto *yarim = new QCheckBox(QStringLiteral("Bazıları"));
        yarim->setTristate(true);
        yarim->setCheckState(Qt::PartiallyChecked);
        auto *radyoBos = new QRadioButton(QStringLiteral("Kız"));
        auto *radyoDolu = new QRadioButton(QStringLiteral("Erkek"));
        radyoDolu->setChecked(true);
        auto *liste = new QListWidget;
        liste->addItems({QStringLiteral("9-A"), QStringLiteral("10-B")});
        liste->setCurrentRow(1);
        liste->setFixedHeight(80);
        auto *alan = new QLineEdit(QStringLiteral("1234"));
        for (QWidget *w : std::initializer_list<QWidget *>{bos, dolu, yarim, radyoBos, radyoDolu, liste, alan})
            d->addWidget(w);
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
        if (gecisle)
            AppTheme::uygula(koyu);
        const QStringList sorunlar = karsitlik::denetle(pencere.get(), QStringLiteral("denetim"));
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
        // Selected text against the selection, which a field shows while it
        // has the focus.
        pencere->activateWindow();
        alan->setFocus();
        alan->selectAll();
        QTRY_VERIFY(alan->hasFocus());
        const QImage resim = pencere->grab().toImage();
        const int sag = alan->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        const int genislik = alan->fontMetrics().horizontalAdvance(alan->text());
        const QRect secili = QRect(sag - genislik, 0, genislik, alan->height()).translated(alan->mapTo(pencere.get(), QPoint(0, 0)));
        const karsitlik::Olcum o = karsitlik::olc(resim, secili.adjusted(0, alan->height() / 4, 0, -alan->height() / 4));
        QVERIFY2(o.murekkep >= 3, qPrintable(QStringLiteral("%1:1 on %2").arg(o.murekkep).arg(o.dolgu.name())));
        QVERIFY(o.dolgu != AppTheme::renkler(koyu).girdiDolgu);
    }

    // The sweep catches what the user cannot see: a ring as faint as the
    // toolkit's own at night, selected text as pale as white on a light
    // salmon, and a card of the program's own that paints its text nearly
    // in its fill.
    void taramaSoluguYakalar_data()
    {
        QTest::addColumn<QString>("ne");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("halka") << "halka" << "boş göstergesi";
        QTest::newRow("seçim") << "seçim" << "seçili yazı";
        QTest::newRow("kart") << "kart" << "SolukKart #kart: çizimi";
    }
    void taramaSoluguYakalar()
    {
        QFETCH(QString, ne);
        QFETCH(QString, beklenen);
        AppTheme::uygula(true);
        const auto pencere = yuzeyPenceresi(AppTheme::renkler(true).sayfa);
        auto *d = new QVBoxLayout(pencere.get());
        if (ne == QLatin1String("halka")) {
            auto *kutu = new QCheckBox(QStringLiteral("Onaylıyorum"));
            kutu->setStyleSheet(QStringLiteral("QCheckBox::indicator { border: 2px solid #151b2c; background: transparent; }"));
            d->addWidget(kutu);
        } else if (ne == QStringLiteral("seçim")) {
            // Emptied again once looked at: the sweep puts a text in for
            // the look and leaves the field as it found it.
            auto *alan = new QLineEdit;
            alan->setStyleSheet(QStringLiteral("QLineEdit { selection-background-color: #f2b9a0; selection-color: white; }"));
            d->addWidget(alan);
        } else {
            auto *kart = new SolukKart;
            kart->setObjectName(QStringLiteral("kart"));
            d->addWidget(kart);
        }
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
        const QString sorunlar = karsitlik::denetle(pencere.get(), QStringLiteral("denetim")).join(QLatin1Char('\n'));
        QVERIFY2(sorunlar.contains(beklenen), qPrintable(sorunlar));
        if (auto *alan = pencere->findChild<QLineEdit *>())
            QVERIFY(alan->text().isEmpty() && !alan->hasSelectedText());
    }

    // A disabled menu entry and a disabled choice chip are drawn fainter
    // than their enabled neighbours, in both variants.
    void pasifGirdilerSoluk()
    {
        for (bool koyu : {false, true}) {
            AppTheme::uygula(koyu);
            QMenu menu;
            menu.addAction(QStringLiteral("Kopyala"));
            menu.addAction(QStringLiteral("Yapıştır"))->setEnabled(false);
            menu.popup(QPoint(0, 0));
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            const QImage resim = menu.grab().toImage();
            const auto yazi = [&](QAction *a) {
                return karsitlik::olc(resim, menu.actionGeometry(a)).murekkep;
            };
            const QList<QAction *> girdiler = menu.actions();
            QVERIFY2(yazi(girdiler[1]) < yazi(girdiler[0]) * 0.6,
                     qPrintable(QStringLiteral("%1 / %2").arg(yazi(girdiler[1])).arg(yazi(girdiler[0]))));
            menu.close();

            QWidget pencere;
            auto *d = new QHBoxLayout(&pencere);
            QList<QPushButton *> cipler;
            for (bool etkin : {true, false}) {
                auto *c = new QPushButton(QStringLiteral("10-A (MESEM)"));
                c->setProperty("bolum", true);
                c->setCheckable(true);
                c->setEnabled(etkin);
                d->addWidget(c);
                cipler << c;
            }
            pencere.show();
            QVERIFY(QTest::qWaitForWindowExposed(&pencere));
            const QImage cipResmi = pencere.grab().toImage();
            const karsitlik::Olcum etkin = karsitlik::olc(cipResmi, cipler[0]->geometry());
            const karsitlik::Olcum pasif = karsitlik::olc(cipResmi, cipler[1]->geometry());
            QVERIFY2(pasif.murekkep < etkin.murekkep * 0.75,
                     qPrintable(QStringLiteral("%1 / %2").arg(pasif.murekkep).arg(etkin.murekkep)));
            // No fill of its own: it lies on the surface like text.
            QVERIFY(pasif.dolgu != etkin.dolgu);
        }
    }
};

KAVROLA_TEST(TstTemaKarsitligi)
#include "tst_tema_karsitligi.moc"
