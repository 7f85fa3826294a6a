#include "test_kaydi.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace {

// A form taller than its window: a text field with the focus, and the
// control under it.
struct UzunForm
{
    QScrollArea alan;
    QLineEdit *yazi = new QLineEdit;
    QWidget *denetim = nullptr;

    explicit UzunForm(QWidget *w)
    {
        auto *icerik = new QWidget;
        auto *d = new QVBoxLayout(icerik);
        d->addWidget(yazi);
        d->addWidget(w);
        d->addSpacing(1500);
        alan.setWidget(icerik);
        alan.setWidgetResizable(true);
        alan.resize(420, 300);
        denetim = w;
        alan.show();
        QApplication::setActiveWindow(&alan);
    }

    int kayma() const { return alan.verticalScrollBar()->value(); }

    // One notch of a mouse wheel, down, over the middle of the control: as
    // the window system hands it to the window, so that the application
    // delivers it as it delivers a real one.
    void tekerlek()
    {
        const QPointF yer = denetim->mapTo(&alan, denetim->rect().center());
        QWheelEvent olay(yer, alan.mapToGlobal(yer), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&olay);
        qApp->notify(alan.windowHandle(), &olay);
    }
};

enum class DenetimTuru { liste, yazilabilirListe, sayi, gun };

QWidget *denetimYap(DenetimTuru tur)
{
    switch (tur) {
    case DenetimTuru::liste:
    case DenetimTuru::yazilabilirListe: {
        auto *l = new QComboBox;
        l->setEditable(tur == DenetimTuru::yazilabilirListe);
        l->addItems({QStringLiteral("Sabah"), QStringLiteral("Giriş"), QStringLiteral("Etüt"), QStringLiteral("Yatış")});
        return l;
    }
    case DenetimTuru::sayi: {
        auto *s = new QSpinBox;
        s->setRange(0, 10);
        s->setValue(5);
        return s;
    }
    case DenetimTuru::gun:
        return new QDateEdit(QDate(2025, 3, 7));
    }
    return nullptr;
}

QString deger(QWidget *w)
{
    if (auto *liste = qobject_cast<QComboBox *>(w))
        return liste->currentText();
    return qobject_cast<QAbstractSpinBox *>(w)->text();
}

} // namespace

Q_DECLARE_METATYPE(DenetimTuru)

class TstTekerlekKurali : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        AppTheme::uygula(false);
    }

    void odaktakiDegisirOdaksizdaSayfaKayar_data()
    {
        QTest::addColumn<DenetimTuru>("tur");
        QTest::newRow("liste") << DenetimTuru::liste;
        QTest::newRow("yazılabilir liste") << DenetimTuru::yazilabilirListe;
        QTest::newRow("sayı") << DenetimTuru::sayi;
        QTest::newRow("gün") << DenetimTuru::gun;
    }

    void odaktakiDegisirOdaksizdaSayfaKayar()
    {
        QFETCH(DenetimTuru, tur);
        QWidget *denetim = denetimYap(tur);
        UzunForm s(denetim);
        QVERIFY(QTest::qWaitForWindowActive(&s.alan));
        s.yazi->setFocus();
        const QString once = deger(denetim);

        // Passing over it, the wheel scrolls the page and leaves the value and
        // the focus alone.
        s.tekerlek();
        QCOMPARE(deger(denetim), once);
        QVERIFY(!denetim->hasFocus());
        QVERIFY(s.kayma() > 0);

        // Once clicked into, the wheel steps its value and the page stays.
        s.alan.verticalScrollBar()->setValue(0);
        denetim->setFocus();
        QVERIFY(denetim->hasFocus());
        s.tekerlek();
        QVERIFY(deger(denetim) != once);
        QCOMPARE(s.kayma(), 0);
    }
};

KAVROLA_TEST(TstTekerlekKurali)
#include "tst_tekerlek_kurali.moc"
