#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "test_kaydi.h"
#include "tests/bilesenler/tiklama/basma_sahneleri.h"
#include "tests/ekranlar/yardimci_basma.h"
#include "tests/ekranlar/yardimci_ortam.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <functional>

namespace {

// A card that acts on a click, as the program's rows and cards do: it shows
// the pointing hand and counts its clicks.
struct TiklananKart : QWidget
{
    int tiklama = 0;

    TiklananKart()
    {
        setCursor(Qt::PointingHandCursor);
        setMinimumSize(160, 60);
    }

    void mouseReleaseEvent(QMouseEvent *olay) override
    {
        if (rect().contains(olay->position().toPoint()))
            ++tiklama;
    }
};

} // namespace

class TstPencereDuzeni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::uygula(false);
        PencereDuzeni::kur();
        // The toolkit's double click, which lists and fields use, is a
        // hand's measure too: stretched as the rules are.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(
            elMs(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    }

    // The hand waits for what it aims at to settle; a shorter settling time
    // keeps the many fresh windows here quick to aim at.
    void init()
    {
        PencereDuzeni::yerlesmeSuresi = ElOlculeri::el(std::chrono::milliseconds(300));
    }

    void cleanup()
    {
        PencereDuzeni::kapanisSuresi = PencereDuzeni::olaganKapanisSuresi;
        PencereDuzeni::yutmaSuresi = PencereDuzeni::olaganYutmaSuresi;
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
    }

    // The control holding the focus goes away (a rebuilt row) or waits (a
    // busy button): the page does not scroll to whatever comes next in the
    // tab order, and no other control takes the focus.
    // The same while a dialog still has the keyboard: the button went busy
    // in what the dialog's answer started, before its window was active.
    void odakKaybiKaydirmaz_data()
    {
        QTest::addColumn<bool>("gizle");
        QTest::addColumn<bool>("pencereAcik");
        QTest::addColumn<bool>("ataKapanir");
        QTest::newRow("gizlenen") << true << false << false;
        QTest::newRow("kapanan") << false << false << false;
        QTest::newRow("pencere açıkken kapanan") << false << true << false;
        QTest::newRow("pencere açıkken atası kapanan") << false << true << true;
    }
    void odakKaybiKaydirmaz()
    {
        QFETCH(bool, gizle);
        QFETCH(bool, pencereAcik);
        QFETCH(bool, ataKapanir);
        KaydirilanSayfa s;
        QPushButton *b = s.sonGorunen();
        QVERIFY(b);
        b->setFocus(Qt::MouseFocusReason);
        QDialog soru(&s.pencere);
        if (pencereAcik) {
            soru.show();
            QVERIFY(QTest::qWaitForWindowActive(&soru));
            QTRY_VERIFY(!s.pencere.isActiveWindow());
            QCOMPARE(s.pencere.focusWidget(), b);
        }
        // A row of its own, which a busy screen disables as a whole.
        QWidget *kapanan = b;
        if (ataKapanir) {
            kapanan = new QWidget(s.kaydirma->widget());
            auto *d = new QHBoxLayout(kapanan);
            b->parentWidget()->layout()->replaceWidget(b, kapanan);
            d->addWidget(b);
            kapanan->show();
            b->setFocus(Qt::OtherFocusReason);
            QCOMPARE(s.pencere.focusWidget(), b);
            QTest::qWait(20);
        }
        const int once = s.kaydirma->verticalScrollBar()->value();
        const QPoint yer = b->mapToGlobal(QPoint(0, 0));
        if (gizle)
            b->hide();
        else
            kapanan->setEnabled(false);
        QCOMPARE(s.kaydirma->verticalScrollBar()->value(), once);
        QVERIFY(!qobject_cast<QPushButton *>(s.pencere.focusWidget()));
        if (gizle)
            return;
        QCOMPARE(b->mapToGlobal(QPoint(0, 0)), yer);
        if (pencereAcik) {
            soru.hide();
            QVERIFY(QTest::qWaitForWindowActive(&s.pencere));
            QCOMPARE(s.kaydirma->verticalScrollBar()->value(), once);
        }
        // Enabled again, the button has the focus back.
        kapanan->setEnabled(true);
        QCOMPARE(s.pencere.focusWidget(), b);
        QCOMPARE(s.kaydirma->verticalScrollBar()->value(), once);
    }

    // A text field locked while it saves gets the focus back when it opens
    // again, so typing goes on; a field the user moved to meanwhile keeps it.
    void yazilanAlanOdaginiGeriAlir_data()
    {
        QTest::addColumn<bool>("baskaAlanaGecti");
        QTest::newRow("kendisi") << false;
        QTest::newRow("başka alana geçildi") << true;
    }
    void yazilanAlanOdaginiGeriAlir()
    {
        QFETCH(bool, baskaAlanaGecti);
        KaydirilanSayfa s;
        auto *alan = new QLineEdit(s.kaydirma->widget());
        auto *diger = new QLineEdit(s.kaydirma->widget());
        s.kaydirma->widget()->layout()->addWidget(alan);
        s.kaydirma->widget()->layout()->addWidget(diger);
        alan->show();
        diger->show();
        s.kaydirma->ensureWidgetVisible(alan);
        alan->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), alan);
        const int once = s.kaydirma->verticalScrollBar()->value();
        alan->setEnabled(false);
        QCOMPARE(s.kaydirma->verticalScrollBar()->value(), once);
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        if (baskaAlanaGecti)
            diger->setFocus(Qt::MouseFocusReason);
        alan->setEnabled(true);
        QCOMPARE(QApplication::focusWidget(), baskaAlanaGecti ? diger : alan);
    }

    // A click that comes within the settling time after a dialog or a menu
    // closed does not reach the control that was beneath it; a later one
    // does, and so does one at once on a control elsewhere and the next
    // click after that.
    void kapanistanSonrakiTiklama_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<int>("bekleMs");
        QTest::addColumn<int>("yerlesmeMs");
        QTest::newRow("pencere") << false << 0 << 0;
        QTest::newRow("menü") << true << 0 << 0;
        QTest::newRow("pencere, geç el") << false << 560 << 0;
        QTest::newRow("pencere, biraz sonra") << false << 350 << 300;
    }
    void kapanistanSonrakiTiklama()
    {
        QFETCH(bool, menu);
        QFETCH(int, bekleMs);
        QFETCH(int, yerlesmeMs);
        if (yerlesmeMs > 0)
            PencereDuzeni::yerlesmeSuresi = ElOlculeri::el(std::chrono::milliseconds(yerlesmeMs));
        QWidget pencere;
        pencere.resize(600, 300);
        auto *satir = new QPushButton(QStringLiteral("Öğrenci"), &pencere);
        satir->setGeometry(20, 20, 200, 40);
        auto *ara = new QLineEdit(&pencere);
        ara->setGeometry(380, 240, 200, 34);
        int tiklama = 0;
        connect(satir, &QPushButton::clicked, this, [&tiklama] { ++tiklama; });
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        yerlesmesiniBekle(&pencere, satir->geometry().center());
        // Over the row, clear of the field.
        const QRect ust(pencere.mapToGlobal(QPoint(0, 0)), QSize(300, 120));
        if (menu) {
            QMenu m(&pencere);
            m.addAction(QStringLiteral("Excel"));
            m.setMinimumSize(ust.size());
            m.popup(ust.topLeft());
            QVERIFY(QTest::qWaitForWindowExposed(&m));
            m.close();
        } else {
            QDialog p(&pencere);
            p.setGeometry(ust);
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            p.accept();
        }
        if (bekleMs > 0) {
            QTest::qWait(elMs(bekleMs));
            QTest::mouseClick(satir, Qt::LeftButton);
            QCOMPARE(tiklama, elMs(bekleMs) > PencereDuzeni::yerlesmeSuresi.count() ? 1 : 0);
            return;
        }
        QTest::mouseDClick(satir, Qt::LeftButton);
        QCOMPARE(tiklama, 0);
        QTest::mouseClick(ara, Qt::LeftButton);
        QTest::keyClicks(ara, QStringLiteral("Ali"));
        QCOMPARE(ara->text(), QStringLiteral("Ali"));
        QTest::mouseClick(satir, Qt::LeftButton);
        QCOMPARE(tiklama, 1);
    }

    // "Kapat" pressed twice by a hand slower than a double click: the late
    // second press, where the dialog was, does not select the row beneath,
    // and the row shows that it took nothing. So also when the dialog closes
    // a moment after the press, once its work is done, and after Escape, for
    // the hand that goes on pressing. One well after it does.
    void kapatanBasistanSonra_data()
    {
        QTest::addColumn<QString>("kapanis");
        QTest::addColumn<int>("araMs");
        QTest::addColumn<int>("tiklama");
        QTest::newRow("0.67 s sonra") << "basma" << 670 << 0;
        QTest::newRow("1 s sonra") << "basma" << 1000 << 1;
        QTest::newRow("işi bitince, 0.75 s sonra") << "iş" << 750 << 0;
        // The page kept changing (a spinner, a count) from the press until
        // the dialog closed: the keep-out runs from the close all the same.
        QTest::newRow("iş sürerken sayfa değişti, 0.78 s sonra") << "iş, sayfa değişti" << 780 << 0;
        QTest::newRow("Escape, 0.12 s sonra") << "Escape" << 120 << 0;
        QTest::newRow("Escape, 0.6 s sonra") << "Escape" << 600 << 0;
        QTest::newRow("Escape, 1 s sonra") << "Escape" << 1000 << 1;
        // The hand moved on from where it closed the dialog to what lay
        // beneath it: aimed.
        QTest::newRow("başka yere, 0.3 s sonra") << "öte" << 300 << 1;
    }
    void kapatanBasistanSonra()
    {
        QFETCH(QString, kapanis);
        QFETCH(int, araMs);
        QFETCH(int, tiklama);
        QWidget pencere;
        pencere.resize(600, 300);
        auto *satir = new QPushButton(QStringLiteral("Öğrenci"), &pencere);
        satir->setGeometry(20, 20, 300, 60);
        int sayi = 0;
        connect(satir, &QPushButton::clicked, this, [&sayi] { ++sayi; });
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        QDialog p(&pencere);
        p.setGeometry(QRect(pencere.mapToGlobal(QPoint(10, 10)), QSize(320, 80)));
        auto *kapat = new QPushButton(QStringLiteral("Kapat"), &p);
        kapat->setGeometry(10, 20, 300, 40);
        auto *sayac = new QLabel(QStringLiteral("0"), &pencere);
        sayac->setGeometry(400, 250, 40, 20);
        QTimer degistiren;
        connect(&degistiren, &QTimer::timeout, sayac, [sayac] { sayac->move(sayac->x() == 400 ? 401 : 400, 250); });
        connect(kapat, &QPushButton::clicked, &p, [&p, &degistiren, kapanis] {
            if (kapanis.startsWith(QStringLiteral("iş"))) {
                if (kapanis.contains(QStringLiteral("sayfa")))
                    degistiren.start(30);
                QTimer::singleShot(kapanis.contains(QStringLiteral("sayfa")) ? 240 : 60, &p, [&p, &degistiren] {
                    degistiren.stop();
                    p.accept();
                });
            } else {
                p.accept();
            }
        });
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const QPoint yer = kapat->mapTo(&p, kapat->rect().center());
        yerlesmesiniBekle(&p, yer);
        if (kapanis == QLatin1String("Escape")) {
            QTest::keyClick(&p, Qt::Key_Escape);
            QVERIFY(!p.isVisible());
            QTest::lastMouseTimestamp += ulong(ElOlculeri::el(std::chrono::milliseconds(1000)).count());
        } else {
            QTest::mouseClick(p.windowHandle(), Qt::LeftButton, {}, yer);
            QTRY_VERIFY(!p.isVisible());
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        }
        QTest::qWait(elMs(araMs));
        QTest::lastMouseTimestamp += elMs(araMs);
        const QPoint ikinci = kapanis == QStringLiteral("öte") ? yer + QPoint(120, 0) : yer;
        QTest::mouseClick(pencere.windowHandle(), Qt::LeftButton, {}, pencere.mapFromGlobal(p.mapToGlobal(ikinci)));
        QCOMPARE(sayi, tiklama);
        if (tiklama == 0) {
            // It looks inactive until it takes presses again.
            const QList<QWidget *> golge = pencere.findChildren<QWidget *>(QStringLiteral("nisan_golgesi"));
            QCOMPARE(golge.size(), 1);
            QVERIFY(golge[0]->isVisible());
            QTRY_COMPARE(pencere.findChildren<QWidget *>(QStringLiteral("nisan_golgesi")).size(), 0);
        }
    }

    // A keep-out belongs to the windows that lay under what closed: a dialog
    // or a notice that the user's press closed, and then its whole window,
    // leave nothing behind for a window opened after them in the same place
    // (the next screen of a fast hand, the next test on a fast machine). Its
    // first press, where the late second press would have been kept out,
    // acts.
    void kapanisYeniPenceredeGecerli_data()
    {
        QTest::addColumn<bool>("pencereyle");
        QTest::newRow("pencere kapandı") << true;
        QTest::newRow("bildirim silindi") << false;
    }
    void kapanisYeniPenceredeGecerli()
    {
        QFETCH(bool, pencereyle);
        // Long enough that a slow machine still opens the next window inside
        // it.
        PencereDuzeni::kapanisSuresi = std::chrono::milliseconds(2500);
        const QRect yeri(QPoint(40, 40), QSize(600, 300));
        auto eski = std::make_unique<QWidget>();
        eski->setGeometry(yeri);
        auto *kapat = new QPushButton(QStringLiteral("Kapat"), eski.get());
        kapat->setGeometry(20, 20, 300, 60);
        eski->show();
        QVERIFY(QTest::qWaitForWindowActive(eski.get()));
        const QPoint yer = kapat->geometry().center();
        std::unique_ptr<QDialog> pencere;
        if (pencereyle) {
            pencere = std::make_unique<QDialog>(eski.get());
            pencere->setGeometry(QRect(eski->mapToGlobal(QPoint(10, 10)), QSize(320, 80)));
            auto *tamam = new QPushButton(QStringLiteral("Tamam"), pencere.get());
            tamam->setGeometry(10, 10, 300, 60);
            connect(tamam, &QPushButton::clicked, pencere.get(), &QDialog::accept);
            pencere->show();
            QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
            yerlesmesiniBekle(pencere.get(), pencere->mapFromGlobal(eski->mapToGlobal(yer)));
            QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, pencere->mapFromGlobal(eski->mapToGlobal(yer)));
            QTRY_VERIFY(!pencere->isVisible());
        } else {
            // A notice over the button, which goes once the press is handled.
            auto *bildirim = new QLabel(QStringLiteral("Kaydedildi"), eski.get());
            bildirim->setGeometry(0, 0, 400, 120);
            bildirim->setCursor(Qt::PointingHandCursor);
            bildirim->show();
            connect(kapat, &QPushButton::clicked, bildirim, &QObject::deleteLater);
            bildirim->lower();
            yerlesmesiniBekle(eski.get(), yer);
            QTest::mouseClick(eski->windowHandle(), Qt::LeftButton, {}, yer);
            QTRY_VERIFY(eski->findChild<QLabel *>() == nullptr);
        }
        pencere.reset();
        eski.reset();
        // The next window, where the last one stood, a moment later.
        QWidget yeni;
        yeni.setGeometry(yeri);
        auto *sec = new QPushButton(QStringLiteral("Seç"), &yeni);
        sec->setGeometry(20, 20, 300, 60);
        int tiklama = 0;
        connect(sec, &QPushButton::clicked, this, [&tiklama] { ++tiklama; });
        yeni.show();
        QVERIFY(QTest::qWaitForWindowActive(&yeni));
        // It came under a resting pointer: looked at a while, it is aimed at.
        QTest::qWait(int(PencereDuzeni::dinlenmeSuresi().count()) + 20);
        // Pressed now.
        PencereDuzeni::saatFarkiniUnut();
        QTest::lastMouseTimestamp += ulong(ElOlculeri::el(std::chrono::milliseconds(1000)).count());
        QTest::mouseClick(yeni.windowHandle(), Qt::LeftButton, {}, yer);
        QCOMPARE(tiklama, 1);
        QVERIFY(yeni.findChildren<QWidget *>(QStringLiteral("nisan_golgesi")).isEmpty());
    }

    // A row moved in under the resting pointer and looks washed out until the
    // pointer moves. Meanwhile the program is at rest: the wash stands as it
    // is, and nothing is built or drawn again on every turn of the loop.
    void dinlenirkenGolgeDurur()
    {
        SatirListesi l;
        l.adlar = QStringList{QStringLiteral("Ek tatil 2"), QStringLiteral("Ek tatil 3")};
        l.kur();
        auto *saat = new QLabel(QStringLiteral("09:41"), &l);
        saat->setGeometry(300, 260, 60, 20);
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        const QPoint yer = l.silYeri(1);
        yerlesmesiniBekle(&l, yer);
        QTest::mouseMove(l.windowHandle(), yer + QPoint(0, 40));
        QTest::mouseMove(l.windowHandle(), yer);
        // A colleague's holiday comes in above: another row's bin under the
        // pointer.
        l.adlar.prepend(QStringLiteral("Ek tatil 1"));
        l.kur();
        QTRY_COMPARE(l.findChildren<QWidget *>(QStringLiteral("nisan_golgesi")).size(), 1);
        // Shades made over a second at rest, while elsewhere on the page a
        // clock moves on once.
        struct Sayac : QObject
        {
            int golge = 0;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Polish && o->objectName() == QLatin1String("nisan_golgesi"))
                    ++golge;
                return false;
            }
        } sayac;
        qApp->installEventFilter(&sayac);
        saat->setText(QStringLiteral("09:42"));
        saat->move(301, 260);
        QTest::qWait(1000);
        qApp->removeEventFilter(&sayac);
        QCOMPARE(sayac.golge, 0);
        QCOMPARE(l.findChildren<QWidget *>(QStringLiteral("nisan_golgesi")).size(), 1);
    }

    // "Yine de kaydet" is pressed; the save reads the record once more, finds
    // another change and asks again, its question where the last one was,
    // under the pointer that rests there. The new question looks washed out
    // at once and takes no press until the user could have read it; then
    // the resting hand's press is taken, as the user means it.
    void dinlenenImlecinAltindaSoru()
    {
        QWidget pencere;
        pencere.setGeometry(QRect(QPoint(40, 40), QSize(600, 300)));
        auto *kaydet = new QPushButton(QStringLiteral("Yine de kaydet"), &pencere);
        kaydet->setGeometry(200, 120, 200, 40);
        QPointer<QDialog> soru;
        int onay = 0;
        connect(kaydet, &QPushButton::clicked, this, [&] {
            // The answer comes later: the program asks.
            QTimer::singleShot(150, &pencere, [&] {
                soru = new QDialog(&pencere);
                soru->setAttribute(Qt::WA_DeleteOnClose);
                soru->setGeometry(QRect(pencere.mapToGlobal(QPoint(150, 90)), QSize(300, 100)));
                auto *yine = new QPushButton(QStringLiteral("Yine de kaydet"), soru);
                yine->setGeometry(50, 30, 200, 40);
                connect(yine, &QPushButton::clicked, soru, [&] {
                    ++onay;
                    soru->accept();
                });
                soru->show();
            });
        });
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        const QPoint yer = kaydet->geometry().center();
        yerlesmesiniBekle(&pencere, yer);
        QTest::mouseClick(pencere.windowHandle(), Qt::LeftButton, {}, yer);
        QTRY_VERIFY(soru && soru->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(soru));
        const QPoint soruda = soru->mapFromGlobal(pencere.mapToGlobal(yer));
        // Washed out before any press.
        QTRY_VERIFY(!soru->findChildren<QWidget *>(QStringLiteral("nisan_golgesi")).isEmpty());
        QVERIFY(soru->findChildren<QWidget *>(QStringLiteral("nisan_golgesi")).front()->isVisible());
        // A press at once, meant for the window below, takes nothing.
        PencereDuzeni::saatFarkiniUnut();
        QTest::lastMouseTimestamp += ulong(ElOlculeri::el(std::chrono::milliseconds(1000)).count());
        QTest::mouseClick(soru->windowHandle(), Qt::LeftButton, {}, soruda);
        QCOMPARE(onay, 0);
        // Read, it is pressed.
        QTest::qWait(int(PencereDuzeni::dinlenmeSuresi().count()) + 50);
        PencereDuzeni::saatFarkiniUnut();
        QTest::lastMouseTimestamp += ulong(ElOlculeri::el(std::chrono::milliseconds(1000)).count());
        QTest::mouseClick(soru->windowHandle(), Qt::LeftButton, {}, soruda);
        QCOMPARE(onay, 1);
    }

    // The second press of a double click on a button, or on a card that acts
    // on a click, is no second click: a toggle stays toggled. So also when it
    // comes late or off the first, as a slow or shaky hand presses, and
    // anywhere on the same button; a press later than that is a click of its
    // own. A key meant for repeated presses takes each of them.
    void ciftTiklamaTekTiklama_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<int>("araMs");
        QTest::addColumn<QPoint>("kayma");
        QTest::addColumn<int>("tiklama");
        // A character typed between the two presses.
        QTest::addColumn<bool>("arada");
        QTest::newRow("düğme") << "düğme" << 80 << QPoint() << 1 << false;
        QTest::newRow("düğme, geç") << "düğme" << 450 << QPoint() << 1 << false;
        QTest::newRow("düğme, titrek") << "düğme" << 120 << QPoint(7, 0) << 1 << false;
        QTest::newRow("düğme, geç ve titrek") << "düğme" << 450 << QPoint(0, 7) << 1 << false;
        QTest::newRow("düğme, ayrı tıklama") << "düğme" << 700 << QPoint() << 2 << false;
        QTest::newRow("düğme, öbür ucunda") << "düğme" << 150 << QPoint(60, 0) << 1 << false;
        QTest::newRow("seçmeli") << "seçmeli" << 80 << QPoint() << 1 << false;
        QTest::newRow("seçmeli, geç ve titrek") << "seçmeli" << 450 << QPoint(7, 0) << 1 << false;
        QTest::newRow("kart, geç") << "kart" << 450 << QPoint() << 1 << false;
        QTest::newRow("kart, titrek") << "kart" << 120 << QPoint(7, 0) << 1 << false;
        QTest::newRow("tekrar") << "tekrar" << 80 << QPoint() << 2 << false;
        QTest::newRow("tekrar, geç ve titrek") << "tekrar" << 450 << QPoint(7, 0) << 2 << false;
        // The user went on to the next thing: a number typed, then its
        // button pressed again.
        QTest::newRow("düğme, arada yazıldı") << "düğme" << 150 << QPoint() << 2 << true;
        QTest::newRow("kart, arada yazıldı") << "kart" << 150 << QPoint() << 2 << true;
    }
    void ciftTiklamaTekTiklama()
    {
        QFETCH(QString, tur);
        QFETCH(int, araMs);
        QFETCH(QPoint, kayma);
        QFETCH(int, tiklama);
        QFETCH(bool, arada);
        QWidget pencere;
        auto *d = new QVBoxLayout(&pencere);
        auto *alan = new QLineEdit(&pencere);
        d->addWidget(alan);
        int sayi = 0;
        QWidget *hedef;
        QPushButton *dugme = nullptr;
        TiklananKart *kart = nullptr;
        if (tur == QLatin1String("kart")) {
            hedef = kart = new TiklananKart;
        } else {
            hedef = dugme = new QPushButton(QStringLiteral("Var"));
            dugme->setMinimumSize(160, 40);
            dugme->setCheckable(tur == QStringLiteral("seçmeli"));
            if (tur == QLatin1String("tekrar"))
                ortak::tekrarBasilir(dugme);
            connect(dugme, &QPushButton::clicked, this, [&sayi] { ++sayi; });
        }
        d->addWidget(hedef, 0, Qt::AlignCenter);
        pencere.resize(400, 200);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        // Pressed near its left edge: the far end is still on it.
        const QPoint yer = hedef->mapTo(&pencere, QPoint(20, hedef->height() / 2));
        const auto yaz = [alan] { QTest::keyClicks(alan, QStringLiteral("7")); };
        elleCiftTikla(&pencere, yer, araMs, arada ? std::function<void()>(yaz) : std::function<void()>(), kayma);
        QCOMPARE(kart ? kart->tiklama : sayi, tiklama);
        if (dugme && dugme->isCheckable())
            QVERIFY(dugme->isChecked());
    }

    // A deliberate click on another control a moment after a press is its
    // own click: a second chip is ticked, a field takes the typing.
    void baskaDenetimTiklanir_data()
    {
        QTest::addColumn<bool>("alan");
        QTest::newRow("ikinci çip") << false;
        QTest::newRow("arama alanı") << true;
    }
    void baskaDenetimTiklanir()
    {
        QFETCH(bool, alan);
        QWidget pencere;
        auto *d = new QHBoxLayout(&pencere);
        auto *birinci = new QPushButton(QStringLiteral("9-A"));
        auto *ikinci = new QPushButton(QStringLiteral("9-B"));
        for (QPushButton *c : {birinci, ikinci}) {
            c->setCheckable(true);
            d->addWidget(c);
        }
        auto *ara = new QLineEdit;
        d->addWidget(ara);
        pencere.resize(500, 80);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        QWidget *sonraki = alan ? static_cast<QWidget *>(ara) : ikinci;
        const QPoint ilk = birinci->mapTo(&pencere, birinci->rect().center());
        elleCiftTikla(&pencere, ilk, 300, {}, sonraki->mapTo(&pencere, sonraki->rect().center()) - ilk);
        QVERIFY(birinci->isChecked());
        if (!alan) {
            QVERIFY(ikinci->isChecked());
            return;
        }
        QTest::keyClicks(ara, QStringLiteral("Ali"));
        QCOMPARE(ara->text(), QStringLiteral("Ali"));
    }

    // An answer rebuilds the page just as a busy machine hands over the
    // press the user made on it, before the event loop showed and placed the
    // new controls. Rebuilt the same (a setting saved, its cards built
    // afresh in their places), the press acts on the control the user aimed
    // at, not on the empty room of a page half built; with another control
    // come into that place, it acts on nothing.
    void yarimKurulmusSayfadaBasma_data()
    {
        QTest::addColumn<bool>("ustuneGeldi");
        QTest::addColumn<QStringList>("tiklanan");
        QTest::newRow("aynısı yerinde") << false << QStringList{QStringLiteral("Ayrı salonlar")};
        QTest::newRow("üstüne yenisi geldi") << true << QStringList();
    }
    void yarimKurulmusSayfadaBasma()
    {
        QFETCH(bool, ustuneGeldi);
        QFETCH(QStringList, tiklanan);
        QWidget pencere;
        auto *kaydirma = new QScrollArea(&pencere);
        kaydirma->setWidgetResizable(true);
        auto *sayfa = new QWidget;
        kaydirma->setWidget(sayfa);
        (new QVBoxLayout(&pencere))->addWidget(kaydirma);
        auto *d = new QVBoxLayout(sayfa);
        QStringList tiklamalar;
        const auto kur = [&](QStringList adlar) {
            ortak::duzeniBosalt(d);
            for (const QString &ad : adlar) {
                auto *b = new QPushButton(ad);
                d->addWidget(b);
                connect(b, &QPushButton::clicked, &pencere, [&tiklamalar, ad] { tiklamalar << ad; });
            }
            d->addStretch();
        };
        const QStringList adlar{QStringLiteral("Ayrım yok"), QStringLiteral("Ayrı salonlar")};
        kur(adlar);
        pencere.resize(300, 200);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        const auto yeri = [&](int i) {
            QWidget *b = d->itemAt(i)->widget();
            return b->mapTo(&pencere, b->rect().center());
        };
        const QPoint yer = yeri(1);
        yerlesmesiniBekle(&pencere, yer);
        QTest::lastMouseTimestamp += ulong(ElOlculeri::el(std::chrono::milliseconds(1000)).count());
        kur(ustuneGeldi ? QStringList{QStringLiteral("Yeni kural")} + adlar : adlar);
        QVERIFY(!d->itemAt(1)->widget()->isVisible());
        QTest::mousePress(pencere.windowHandle(), Qt::LeftButton, {}, yer);
        QTest::mouseRelease(pencere.windowHandle(), Qt::LeftButton, {}, yer);
        QCOMPARE(tiklamalar, tiklanan);
        // The press found the page placed: what stands there now took it,
        // or kept it off.
        QWidget *yerinde = d->itemAt(1)->widget();
        QVERIFY(yerinde->isVisible() && yerinde->rect().contains(yerinde->mapFrom(&pencere, yer)));
    }

    // Presses that keep coming on a button, each within a double click's
    // time of the one before, are one click: a dropped press counts as the
    // latest one.
    void surekliBasmaTekTiklama()
    {
        QWidget pencere;
        auto *d = new QVBoxLayout(&pencere);
        auto *sil = new QPushButton(QStringLiteral("Sil"));
        d->addWidget(sil, 0, Qt::AlignCenter);
        int tiklama = 0;
        connect(sil, &QPushButton::clicked, this, [&tiklama] { ++tiklama; });
        pencere.resize(300, 120);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        const QPoint yer = sil->mapTo(&pencere, sil->rect().center());
        yerlesmesiniBekle(&pencere, yer);
        QTest::lastMouseTimestamp += ulong(ElOlculeri::el(std::chrono::milliseconds(1000)).count());
        for (int i = 0; i < 4; ++i) {
            QTest::mousePress(pencere.windowHandle(), Qt::LeftButton, {}, yer);
            QTest::mouseRelease(pencere.windowHandle(), Qt::LeftButton, {}, yer);
            // 300 ms between presses, not QTest's own step.
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - elMs(300);
        }
        QCOMPARE(tiklama, 1);
    }

    // A press on a disabled button (one waiting on its save) neither opens
    // the row around it nor takes the keyboard from the field the user types
    // in; the screen may hold it for the button's next turn, once.
    void mesgulDugmeyeBasma_data()
    {
        QTest::addColumn<bool>("pencereden");
        QTest::newRow("pencereden") << true;
        QTest::newRow("düğmeye") << false;
    }
    void mesgulDugmeyeBasma()
    {
        QFETCH(bool, pencereden);
        SatirListesi l;
        auto *numara = new QLineEdit(&l);
        l.satirlar->addWidget(numara);
        l.show();
        QVERIFY(QTest::qWaitForWindowActive(&l));
        auto *sil = l.findChildren<QPushButton *>(QStringLiteral("sil")).first();
        int tutulan = 0;
        ortak::mesgulkenBasilinca(sil, [&tutulan] { ++tutulan; });
        sil->setEnabled(false);
        numara->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), numara);
        const QPoint yer = l.silYeri(0);
        yerlesmesiniBekle(&l, yer);
        QTest::lastMouseTimestamp += ulong(ElOlculeri::el(std::chrono::milliseconds(1000)).count());
        for (int i = 0; i < 2; ++i) {
            if (pencereden)
                QTest::mouseClick(l.windowHandle(), Qt::LeftButton, {}, yer);
            else
                QTest::mouseClick(sil, Qt::LeftButton);
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - elMs(150);
        }
        QCOMPARE(QApplication::focusWidget(), numara);
        QCOMPARE(l.acilan, QStringList());
        QTRY_COMPARE(tutulan, 1);
    }

    // A dropped press leaves the keyboard where it was: a chip that moved in
    // under the pointer does not take the typing from the field.
    void yutulanBasmaOdagiAlmaz_data()
    {
        QTest::addColumn<bool>("pencereden");
        QTest::newRow("pencereden") << true;
        QTest::newRow("çipe") << false;
    }
    void yutulanBasmaOdagiAlmaz()
    {
        QFETCH(bool, pencereden);
        QWidget pencere;
        auto *d = new QVBoxLayout(&pencere);
        auto *ara = new QLineEdit(&pencere);
        d->addWidget(ara);
        auto *cip = new QPushButton(QStringLiteral("9-A"), &pencere);
        cip->setCheckable(true);
        cip->hide();
        d->addWidget(cip);
        pencere.resize(300, 120);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        ara->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), ara);
        cip->show();
        QTRY_VERIFY(cip->isVisible());
        QTest::lastMouseTimestamp += ulong(ElOlculeri::el(std::chrono::milliseconds(1000)).count());
        if (pencereden)
            QTest::mouseClick(pencere.windowHandle(), Qt::LeftButton, {}, cip->geometry().center());
        else
            QTest::mouseClick(cip, Qt::LeftButton);
        QVERIFY(!cip->isChecked());
        QCOMPARE(QApplication::focusWidget(), ara);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ali"));
        QCOMPARE(ara->text(), QStringLiteral("Ali"));
    }

    // A dialog that waits for an answer keeps the keyboard when the window
    // beneath it is made active (a press on it without a window manager).
    void bekleyenPencereKlavyeyiTutar()
    {
        QWidget ana;
        ana.resize(500, 300);
        ana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ana));
        QDialog p(&ana);
        auto *ara = new QLineEdit(&p);
        p.open();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        ara->setFocus(Qt::OtherFocusReason);
        ana.activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), p.windowHandle());
        QTest::qWait(20);
        QCOMPARE(QGuiApplication::focusWindow(), p.windowHandle());
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_A);
        QCOMPARE(ara->text(), QStringLiteral("a"));
        p.reject();
        // Closed, it holds nothing.
        ana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ana));
    }

    // Double clicks that the controls themselves use go on working: an
    // entry of a list opens, a word of a field is selected, a key meant for
    // repeated presses counts both clicks.
    void ciftTiklamaKullanilir()
    {
        QWidget pencere;
        auto *d = new QVBoxLayout(&pencere);
        auto *liste = new QListWidget(&pencere);
        liste->addItems({QStringLiteral("Ayşe Demir"), QStringLiteral("Mehmet Kaya")});
        d->addWidget(liste);
        auto *alan = new QLineEdit(QStringLiteral("Yarıyıl tatili"), &pencere);
        d->addWidget(alan);
        auto *dugme = new QPushButton(QStringLiteral("Artır"), &pencere);
        ortak::tekrarBasilir(dugme);
        d->addWidget(dugme);
        pencere.resize(400, 300);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        QString acilan;
        connect(liste, &QListWidget::itemDoubleClicked, this, [&acilan](QListWidgetItem *o) { acilan = o->text(); });
        int sayi = 0;
        connect(dugme, &QPushButton::clicked, this, [&sayi] { ++sayi; });
        const QRect oge = liste->visualItemRect(liste->item(1));
        elleCiftTikla(&pencere, liste->viewport()->mapTo(&pencere, oge.center()));
        QCOMPARE(acilan, QStringLiteral("Mehmet Kaya"));
        elleCiftTikla(&pencere, alan->mapTo(&pencere, QPoint(8, alan->height() / 2)));
        QCOMPARE(alan->selectedText(), QStringLiteral("Yarıyıl"));
        elleCiftTikla(&pencere, dugme->mapTo(&pencere, dugme->rect().center()));
        QCOMPARE(sayi, 2);
    }

    // Menus and lists open inside the window, though the screen has room
    // beyond it: a menu at the right edge turns left, one at the foot opens
    // above its button, and a field's list near the foot stays below it,
    // shorter, so the label above the field stays in sight.
    void acilanlarPencereIcinde()
    {
        QWidget pencere;
        pencere.setGeometry(40, 40, 420, 540);
        auto *sagda = new QToolButton(&pencere);
        sagda->setText(QStringLiteral("Diğer"));
        sagda->setGeometry(370, 10, 40, 30);
        auto *menu = new QMenu(sagda);
        for (const char *m : {"Bütün etkileşimli tahtaları kilitle", "Tahta şifrelerini yenile"})
            menu->addAction(QString::fromUtf8(m));
        sagda->setMenu(menu);
        auto *altta = new QPushButton(QStringLiteral("Hesap"), &pencere);
        altta->setGeometry(10, 500, 120, 30);
        auto *hesap = new QMenu(altta);
        for (int i = 0; i < 3; ++i)
            hesap->addAction(QStringLiteral("Seçenek %1").arg(i + 1));
        altta->setMenu(hesap);
        auto *etiket = new QLabel(QStringLiteral("Öğretmen"), &pencere);
        etiket->setGeometry(200, 308, 200, 20);
        auto *alan = new QLineEdit(&pencere);
        alan->setGeometry(200, 330, 200, 34);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        const QRect icerisi = pencere.geometry();
        const auto genel = [](QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };

        // Where each menu opens, taken while its own loop runs.
        const auto menuAlani = [](QMenu *m, const std::function<void()> &ac) {
            QRect r;
            QTimer::singleShot(0, m, [m, &r] {
                r = m->geometry();
                m->close();
            });
            ac();
            return r;
        };
        const QRect sag = menuAlani(menu, [sagda] { sagda->showMenu(); });
        const QRect alt = menuAlani(hesap, [altta] { altta->showMenu(); });
        QVERIFY(icerisi.contains(sag));
        QVERIFY(icerisi.contains(alt));
        QVERIFY(alt.bottom() < genel(altta).top());

        // A completer's list: no parent, the field is its focus proxy.
        QListWidget liste;
        liste.setWindowFlags(Qt::Popup);
        liste.setFocusProxy(alan);
        liste.addItems({QStringLiteral("Ayşe Demir"), QStringLiteral("Mehmet Kaya")});
        liste.setGeometry(genel(alan).left(), genel(alan).bottom() + 1, 200, 300);
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        QVERIFY(icerisi.contains(liste.geometry()));
        QCOMPARE(liste.geometry().top(), genel(alan).bottom() + 1);
        QVERIFY(!liste.geometry().intersects(genel(etiket)));
        liste.close();

        // A drop-down of every account, taller than the window: it scrolls
        // within the window's height.
        liste.setGeometry(genel(alan).left(), icerisi.top() - 30, 200, icerisi.height() + 60);
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        QVERIFY(icerisi.contains(liste.geometry()));
        liste.close();
    }

    // What appears in an open dialog gets the room it needs: the dialog
    // grows upwards and its buttons stay under the pointer.
    void pencereIcerikleBuyur()
    {
        QWidget ana;
        ana.resize(700, 560);
        ana.show();
        QDialog p(&ana);
        p.setMinimumWidth(420);
        auto *d = new QVBoxLayout(&p);
        QList<QLineEdit *> alanlar;
        for (int i = 0; i < 3; ++i) {
            alanlar << new QLineEdit(&p);
            d->addWidget(alanlar.last());
        }
        auto *sonradan = new QLineEdit(&p);
        sonradan->hide();
        d->addWidget(sonradan);
        auto *hata = new BilgiKutusu(QStringLiteral("Tahtadaki kodu yazın. Kod sekiz harftir; tahtanın kilit "
                                                    "ekranındaki karekodun altında görünür."),
                                     QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, &p);
        hata->hide();
        d->addWidget(hata);
        auto *ekle = new QPushButton(QStringLiteral("Ekle"), &p);
        d->addWidget(ekle);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const QPoint yer = ekle->mapToGlobal(QPoint(0, 0));
        const int yukseklik = p.height();
        sonradan->show();
        hata->show();
        QTRY_VERIFY(p.height() > yukseklik);
        QCOMPARE(ekle->mapToGlobal(QPoint(0, 0)), yer);
        alanlar << sonradan;
        for (QLineEdit *a : alanlar)
            QCOMPARE(a->height(), a->sizeHint().height());
        QCOMPARE(hata->height(), hata->heightForWidth(hata->width()));
    }
};

KAVROLA_TEST(TstPencereDuzeni)
#include "tst_pencere_duzeni.moc"
