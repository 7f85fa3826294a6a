#include "bilesenler/klavye_donusu.h"
#include "bilesenler/kutular.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A window with F5 bound as the program binds it, a panel and a button in
// it that has the keyboard focus.
struct AnaPencere
{
    QWidget pencere;
    QWidget *panel;
    QPushButton *dugme;
    int f5 = 0;

    AnaPencere()
    {
        auto *d = new QVBoxLayout(&pencere);
        panel = new QWidget(&pencere);
        new QVBoxLayout(panel);
        dugme = new QPushButton(QStringLiteral("Aç"), panel);
        panel->layout()->addWidget(dugme);
        d->addWidget(panel);
        auto *kisayol = new QShortcut(QKeySequence(Qt::Key_F5), &pencere);
        kisayol->setContext(Qt::ApplicationShortcut);
        QObject::connect(kisayol, &QShortcut::activated, &pencere, [this] { ++f5; });
        pencere.resize(600, 400);
        pencere.show();
        pencere.activateWindow();
        [&] { QTRY_COMPARE(QGuiApplication::focusWindow(), pencere.windowHandle()); }();
        dugme->setFocus();
    }

    // F5 as the keyboard sends it: to the window that has the keyboard.
    void f5Bas()
    {
        [&] { QTRY_VERIFY(QGuiApplication::focusWindow()); }();
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F5);
    }
};

// Waits until the window has the keyboard, then closes it as a user does.
void kapat(QWidget *pencere, const QString &nasil)
{
    [&] { QTRY_COMPARE(QGuiApplication::focusWindow(), pencere->windowHandle()); }();
    if (nasil == QLatin1String("Escape")) {
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        return;
    }
    auto *vazgec = pencere->findChild<QPushButton *>(QStringLiteral("vazgec"));
    QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, vazgec->mapTo(pencere, vazgec->rect().center()));
}

} // namespace

class TstKlavyeDonusu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::yaziTipleriniKaydet();
        AppTheme::uygula(false);
        KlavyeDonusu::kur();
    }

    void kapanis_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("düğmeyle") << QStringLiteral("düğme");
        QTest::newRow("Escape ile") << QStringLiteral("Escape");
    }

    // A question closed over the window: the keyboard is back on the
    // control that had it, and F5 works at once.
    void kapanis()
    {
        QFETCH(QString, nasil);
        AnaPencere a;
        ortak::sor(&a.pencere, QStringLiteral("Silinsin mi?"), {}, QStringLiteral("Vazgeç"), QStringLiteral("Sil"));
        QPointer<QDialog> soru;
        QTRY_VERIFY((soru = a.pencere.findChild<QDialog *>(QStringLiteral("ortak_soru"))));
        kapat(soru, nasil);
        QTRY_VERIFY(!soru || !soru->isVisible());
        a.f5Bas();
        QCOMPARE(a.f5, 1);
        QCOMPARE(QApplication::focusWidget(), a.dugme);
    }

    // A question over a form: closing it leaves the keyboard to the form,
    // on the field that had it; closing the form then leaves it to the
    // window.
    void formUstundeSoru_data() { kapanis_data(); }
    void formUstundeSoru()
    {
        QFETCH(QString, nasil);
        AnaPencere a;
        auto *form = new QDialog(&a.pencere);
        form->setAttribute(Qt::WA_DeleteOnClose);
        auto *alan = new QLineEdit(form);
        auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), form);
        vazgec->setObjectName(QStringLiteral("vazgec"));
        QObject::connect(vazgec, &QPushButton::clicked, form, &QDialog::reject);
        auto *d = new QVBoxLayout(form);
        d->addWidget(alan);
        d->addWidget(vazgec);
        form->open();
        alan->setFocus();
        QPointer<QDialog> f(form);
        QTRY_COMPARE(QGuiApplication::focusWindow(), form->windowHandle());
        ortak::sor(form, QStringLiteral("Kayıt başka bir yerden değişti"), {}, QStringLiteral("Vazgeç"),
                   QStringLiteral("Yine de kaydet"));
        QPointer<QDialog> soru;
        QTRY_VERIFY((soru = form->findChild<QDialog *>(QStringLiteral("ortak_soru"))));
        kapat(soru, nasil);
        QTRY_VERIFY(!soru || !soru->isVisible());
        QTRY_COMPARE(QGuiApplication::focusWindow(), form->windowHandle());
        QCOMPARE(QApplication::focusWidget(), alan);
        // Digits still reach the field.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_4);
        QCOMPARE(alan->text(), QStringLiteral("4"));
        kapat(form, nasil);
        QTRY_VERIFY(!f);
        a.f5Bas();
        QCOMPARE(a.f5, 1);
    }

    // A menu closed by Escape: the keyboard is back in the window.
    void menu()
    {
        AnaPencere a;
        auto *menu = new QMenu(a.dugme);
        menu->addAction(QStringLiteral("PDF"));
        a.dugme->setMenu(menu);
        bool acildi = false;
        QTimer::singleShot(100, menu, [menu, &acildi] {
            acildi = menu->isVisible();
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QTest::mouseClick(a.pencere.windowHandle(), Qt::LeftButton, {}, a.dugme->mapTo(&a.pencere, a.dugme->rect().center()));
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(acildi);
        a.f5Bas();
        QCOMPARE(a.f5, 1);
    }

    // The control that had the keyboard went while the question was open
    // (a refresh rebuilt the row): the keyboard goes to what still shows of
    // the part it stood in.
    void odaktakiDenetimGitti()
    {
        AnaPencere a;
        ortak::sor(&a.pencere, QStringLiteral("Silinsin mi?"), {}, QStringLiteral("Vazgeç"), QStringLiteral("Sil"));
        QPointer<QDialog> soru;
        QTRY_VERIFY((soru = a.pencere.findChild<QDialog *>(QStringLiteral("ortak_soru"))));
        delete a.dugme;
        kapat(soru, QStringLiteral("Escape"));
        QTRY_VERIFY(!soru || !soru->isVisible());
        a.f5Bas();
        QCOMPARE(a.f5, 1);
        QTRY_COMPARE(QApplication::focusWidget(), a.panel);
    }
};

KAVROLA_TEST(TstKlavyeDonusu)
#include "tst_klavye_donusu.moc"
