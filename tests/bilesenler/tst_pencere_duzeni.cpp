#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/pencere_duzeni.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// A page of forty buttons in a scroll area, scrolled to its middle.
struct KaydirilanSayfa
{
    QWidget pencere;
    QScrollArea *kaydirma;
    QList<QPushButton *> dugmeler;

    KaydirilanSayfa()
    {
        auto *d = new QVBoxLayout(&pencere);
        kaydirma = new QScrollArea(&pencere);
        kaydirma->setWidgetResizable(true);
        auto *ic = new QWidget;
        auto *s = new QVBoxLayout(ic);
        for (int i = 0; i < 40; ++i) {
            dugmeler << new QPushButton(QString::number(i), ic);
            s->addWidget(dugmeler.last());
        }
        kaydirma->setWidget(ic);
        d->addWidget(kaydirma);
        pencere.resize(400, 300);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        kaydirma->verticalScrollBar()->setValue(kaydirma->verticalScrollBar()->maximum() / 2);
    }

    // The last button wholly in view: the next one is out of it.
    QPushButton *sonGorunen() const
    {
        const QRect alan(QPoint(0, 0), kaydirma->viewport()->size());
        QPushButton *son = nullptr;
        for (QPushButton *b : dugmeler) {
            if (alan.contains(QRect(b->mapTo(kaydirma->viewport(), QPoint(0, 0)), b->size())))
                son = b;
        }
        return son;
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
    }

    void cleanup()
    {
        PencereDuzeni::yutmaSuresi.reset();
    }

    // The control holding the focus goes away (a rebuilt row) or waits (a
    // busy button): the page does not scroll to whatever comes next in the
    // tab order, and no other control takes the focus.
    void odakKaybiKaydirmaz_data()
    {
        QTest::addColumn<bool>("gizle");
        QTest::newRow("gizlenen") << true;
        QTest::newRow("kapanan") << false;
    }
    void odakKaybiKaydirmaz()
    {
        QFETCH(bool, gizle);
        KaydirilanSayfa s;
        QPushButton *b = s.sonGorunen();
        QVERIFY(b);
        b->setFocus(Qt::MouseFocusReason);
        const int once = s.kaydirma->verticalScrollBar()->value();
        const QPoint yer = b->mapToGlobal(QPoint(0, 0));
        if (gizle)
            b->hide();
        else
            b->setEnabled(false);
        QCOMPARE(s.kaydirma->verticalScrollBar()->value(), once);
        QVERIFY(!qobject_cast<QPushButton *>(QApplication::focusWidget()));
        if (gizle)
            return;
        QCOMPARE(b->mapToGlobal(QPoint(0, 0)), yer);
        // Enabled again, the button has the focus back.
        b->setEnabled(true);
        QCOMPARE(QApplication::focusWidget(), b);
        QCOMPARE(s.kaydirma->verticalScrollBar()->value(), once);
    }

    // A click that comes within a double-click's time after a dialog or a
    // menu closed does not reach the control beneath; a later one does.
    void kapanistanSonrakiTiklama_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("pencere") << false;
        QTest::newRow("menü") << true;
    }
    void kapanistanSonrakiTiklama()
    {
        QFETCH(bool, menu);
        PencereDuzeni::yutmaSuresi = 300ms;
        QWidget pencere;
        auto *d = new QVBoxLayout(&pencere);
        auto *satir = new QPushButton(QStringLiteral("Öğrenci"), &pencere);
        d->addWidget(satir);
        int tiklama = 0;
        connect(satir, &QPushButton::clicked, this, [&tiklama] { ++tiklama; });
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        if (menu) {
            QMenu m(&pencere);
            m.addAction(QStringLiteral("Excel"));
            m.popup(pencere.mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(&m));
            m.close();
        } else {
            QDialog p(&pencere);
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            p.accept();
        }
        QTest::mouseClick(satir, Qt::LeftButton);
        QTest::mouseDClick(satir, Qt::LeftButton);
        QCOMPARE(tiklama, 0);
        QTest::qWait(350);
        QTest::mouseClick(satir, Qt::LeftButton);
        QCOMPARE(tiklama, 1);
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
