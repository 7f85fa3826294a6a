#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_duzeni.h"
#include "test_kaydi.h"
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
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <functional>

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

// A list of rows, each with a delete button, rebuilt after every change as
// the screens rebuild theirs; a press on a row (off its button) opens it.
struct SatirListesi : QWidget
{
    QStringList adlar{QStringLiteral("Ara tatil"), QStringLiteral("Yarıyıl tatili")};
    QStringList silinen;
    QStringList acilan;
    QVBoxLayout *satirlar;
    // Deletes answer after this long; meanwhile the buttons are disabled.
    int gecikme = 0;

    SatirListesi()
    {
        satirlar = new QVBoxLayout(this);
        satirlar->setAlignment(Qt::AlignTop);
        resize(400, 300);
        kur();
    }

    void kur()
    {
        while (QLayoutItem *o = satirlar->takeAt(0)) {
            delete o->widget();
            delete o;
        }
        for (const QString &ad : std::as_const(adlar)) {
            auto *satir = new QWidget(this);
            satir->setObjectName(ad);
            satir->setFixedHeight(40);
            auto *d = new QHBoxLayout(satir);
            d->addWidget(new QLabel(ad, satir), 1);
            auto *sil = new QPushButton(QStringLiteral("Sil"), satir);
            sil->setObjectName(QStringLiteral("sil"));
            connect(sil, &QPushButton::clicked, this, [this, ad] {
                silinen << ad;
                const auto bitir = [this, ad] {
                    adlar.removeAll(ad);
                    kur();
                };
                if (gecikme == 0) {
                    bitir();
                    return;
                }
                for (QPushButton *b : findChildren<QPushButton *>())
                    b->setEnabled(false);
                QTimer::singleShot(gecikme, this, bitir);
            });
            d->addWidget(sil);
            satir->installEventFilter(this);
            satirlar->addWidget(satir);
        }
    }

    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == QEvent::MouseButtonPress || olay->type() == QEvent::MouseButtonDblClick) {
            acilan << nesne->objectName();
            return true;
        }
        return false;
    }

    QPoint silYeri(int satir) const
    {
        auto *s = findChildren<QPushButton *>(QStringLiteral("sil")).value(satir);
        return s->mapTo(const_cast<SatirListesi *>(this), s->rect().center());
    }
};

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
    }

    // The hand waits for what it aims at to settle; a shorter settling time
    // keeps the many fresh windows here quick to aim at.
    void init()
    {
        PencereDuzeni::yerlesmeSuresi = std::chrono::milliseconds(300);
    }

    void cleanup()
    {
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
            PencereDuzeni::yerlesmeSuresi = std::chrono::milliseconds(yerlesmeMs);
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
            QTest::qWait(bekleMs);
            QTest::mouseClick(satir, Qt::LeftButton);
            QCOMPARE(tiklama, bekleMs > PencereDuzeni::yerlesmeSuresi.count() ? 1 : 0);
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
    // second press, where the dialog was, does not select the row beneath.
    // One well after it does.
    void kapatanBasistanSonra_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::addColumn<int>("tiklama");
        QTest::newRow("0.67 s sonra") << 670 << 0;
        QTest::newRow("1 s sonra") << 1000 << 1;
    }
    void kapatanBasistanSonra()
    {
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
        connect(kapat, &QPushButton::clicked, &p, &QDialog::accept);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const QPoint yer = kapat->mapTo(&p, kapat->rect().center());
        yerlesmesiniBekle(&p, yer);
        QTest::mouseClick(p.windowHandle(), Qt::LeftButton, {}, yer);
        QTRY_VERIFY(!p.isVisible());
        QTest::qWait(araMs);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - araMs;
        QTest::mouseClick(pencere.windowHandle(), Qt::LeftButton, {}, pencere.mapFromGlobal(p.mapToGlobal(yer)));
        QCOMPARE(sayi, tiklama);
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
        QTest::newRow("düğme") << "düğme" << 80 << QPoint() << 1;
        QTest::newRow("düğme, geç") << "düğme" << 450 << QPoint() << 1;
        QTest::newRow("düğme, titrek") << "düğme" << 120 << QPoint(7, 0) << 1;
        QTest::newRow("düğme, geç ve titrek") << "düğme" << 450 << QPoint(0, 7) << 1;
        QTest::newRow("düğme, ayrı tıklama") << "düğme" << 700 << QPoint() << 2;
        QTest::newRow("düğme, öbür ucunda") << "düğme" << 150 << QPoint(60, 0) << 1;
        QTest::newRow("seçmeli") << "seçmeli" << 80 << QPoint() << 1;
        QTest::newRow("seçmeli, geç ve titrek") << "seçmeli" << 450 << QPoint(7, 0) << 1;
        QTest::newRow("kart, geç") << "kart" << 450 << QPoint() << 1;
        QTest::newRow("kart, titrek") << "kart" << 120 << QPoint(7, 0) << 1;
        QTest::newRow("tekrar") << "tekrar" << 80 << QPoint() << 2;
        QTest::newRow("tekrar, geç ve titrek") << "tekrar" << 450 << QPoint(7, 0) << 2;
    }
    void ciftTiklamaTekTiklama()
    {
        QFETCH(QString, tur);
        QFETCH(int, araMs);
        QFETCH(QPoint, kayma);
        QFETCH(int, tiklama);
        QWidget pencere;
        auto *d = new QVBoxLayout(&pencere);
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
        elleCiftTikla(&pencere, yer, araMs, {}, kayma);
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

    // A press the user meant acts: the control stood where it stands when
    // the user aimed, whatever happened around it since. A save answered
    // (its texts and state changed), the rows rebuilt alike in their
    // places, the control shown again where it was, its frame moved while
    // it kept its place on the screen, a dialog or a busy line that came
    // elsewhere, a panel the user's own press brought up where nothing
    // stood: the next control pressed 150-300 ms after the first still
    // takes its press.
    void kastedilenBasmaTutulur_data()
    {
        QTest::addColumn<QString>("olay");
        QTest::addColumn<int>("araMs");
        QTest::newRow("kayıt yanıtlandı") << "yanıt" << 150;
        QTest::newRow("yerinde yeniden kuruldu") << "kuruldu" << 150;
        QTest::newRow("yeniden gösterildi") << "gösterildi" << 200;
        QTest::newRow("çerçevesi kaydı, kendisi yerinde") << "çerçeve" << 150;
        QTest::newRow("başka yerde pencere açıldı") << "pencere" << 300;
        QTest::newRow("başka yerde meşgul satırı") << "meşgul" << 150;
        QTest::newRow("kullanıcının açtığı panel") << "panel" << 150;
    }
    void kastedilenBasmaTutulur()
    {
        QFETCH(QString, olay);
        QFETCH(int, araMs);
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        QWidget pencere;
        pencere.resize(600, 420);
        auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), &pencere);
        kaydet->setGeometry(20, 20, 140, 36);
        auto *mesgul = new QLabel(QStringLiteral("Kaydediliyor…"), &pencere);
        mesgul->setGeometry(180, 20, 200, 36);
        mesgul->hide();
        // The rows, in a frame placed by hand.
        auto *cerceve = new QWidget(&pencere);
        cerceve->setGeometry(20, 80, 400, 200);
        auto *satirlar = new QVBoxLayout(cerceve);
        satirlar->setAlignment(Qt::AlignTop);
        int secilen = 0;
        const auto kur = [&] {
            ortak::duzeniBosalt(satirlar);
            for (const QString &ad : {QStringLiteral("Ayşe Demir"), QStringLiteral("Mehmet Kaya")}) {
                auto *satir = new QWidget(cerceve);
                satir->setFixedHeight(40);
                auto *d = new QHBoxLayout(satir);
                d->addWidget(new QLabel(ad, satir), 1);
                auto *sec = new QPushButton(QStringLiteral("Seç"), satir);
                sec->setObjectName(QStringLiteral("sec"));
                connect(sec, &QPushButton::clicked, &pencere, [&secilen] { ++secilen; });
                d->addWidget(sec);
                satirlar->addWidget(satir);
            }
        };
        kur();
        auto *panel = new QWidget(&pencere);
        panel->setGeometry(440, 80, 140, 60);
        auto *ekle = new QPushButton(QStringLiteral("Ekle"), panel);
        ekle->setGeometry(0, 0, 140, 40);
        panel->hide();
        int eklenen = 0;
        connect(ekle, &QPushButton::clicked, &pencere, [&eklenen] { ++eklenen; });
        std::unique_ptr<QDialog> soru;
        connect(kaydet, &QPushButton::clicked, &pencere, [&] {
            if (olay == QLatin1String("panel")) {
                panel->show();
                return;
            }
            kaydet->setEnabled(false);
            // The answer comes a moment later.
            QTimer::singleShot(40, &pencere, [&] {
                kaydet->setEnabled(true);
                kaydet->setText(QStringLiteral("Kaydedildi"));
                if (olay == QLatin1String("kuruldu")) {
                    kur();
                } else if (olay == QLatin1String("gösterildi")) {
                    for (QWidget *sec : cerceve->findChildren<QPushButton *>()) {
                        sec->hide();
                        sec->show();
                    }
                } else if (olay == QLatin1String("çerçeve")) {
                    cerceve->move(cerceve->pos() + QPoint(0, 24));
                    for (QWidget *satir : cerceve->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                        satir->move(satir->pos() - QPoint(0, 24));
                } else if (olay == QLatin1String("pencere")) {
                    soru = std::make_unique<QDialog>(&pencere);
                    soru->setGeometry(QRect(pencere.mapToGlobal(QPoint(440, 300)), QSize(150, 100)));
                    soru->show();
                } else if (olay == QLatin1String("meşgul")) {
                    mesgul->show();
                }
            });
        });
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        QTest::qWait(PencereDuzeni::yerlesmeSuresi.count());
        QWidget *hedef = olay == QLatin1String("panel") ? static_cast<QWidget *>(ekle)
                                                          : cerceve->findChildren<QPushButton *>().value(1);
        const QPoint ilk = kaydet->mapTo(&pencere, kaydet->rect().center());
        const QPoint ikinci = hedef->mapTo(&pencere, hedef->rect().center());
        elleCiftTikla(&pencere, ilk, araMs, {}, ikinci - ilk);
        QTRY_COMPARE(olay == QLatin1String("panel") ? eklenen : secilen, 1);
        QCOMPARE(pencere.findChildren<QWidget *>(QStringLiteral("nisan_golgesi")).size(), 0);
    }

    // Letters typed narrow a list: the entry clicked 80 ms after the last
    // letter is the one the user sees there, also while the list is built
    // anew for every letter.
    void yazilanSuzulenListe()
    {
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        QWidget pencere;
        auto *d = new QVBoxLayout(&pencere);
        auto *ara = new QLineEdit(&pencere);
        auto *liste = new QListWidget(&pencere);
        d->addWidget(ara);
        d->addWidget(liste);
        const QStringList adlar{QStringLiteral("Mehmet Kaya"), QStringLiteral("Ayşe Demir"), QStringLiteral("Ayten Şahin"),
                                QStringLiteral("Ali Yılmaz")};
        connect(ara, &QLineEdit::textChanged, liste, [liste, &adlar](const QString &metin) {
            liste->clear();
            for (const QString &ad : adlar) {
                if (ad.startsWith(metin))
                    liste->addItem(ad);
            }
        });
        liste->addItems(adlar);
        pencere.resize(300, 260);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        QTest::qWait(PencereDuzeni::yerlesmeSuresi.count());
        const QPoint ilkSatir = liste->viewport()->mapTo(&pencere, liste->visualItemRect(liste->item(0)).center());
        QTest::keyClicks(ara, QStringLiteral("Ayt"));
        QCOMPARE(liste->count(), 1);
        QTest::qWait(80);
        QTest::lastMouseTimestamp += 1000;
        QTest::mouseClick(pencere.windowHandle(), Qt::LeftButton, {}, ilkSatir);
        QVERIFY(liste->currentItem());
        QCOMPARE(liste->currentItem()->text(), QStringLiteral("Ayten Şahin"));
    }

    // A press is judged by when it was made, not by when a busy machine
    // hands it over: one made before a late answer pushed the buttons down
    // acts on nothing, one made after the user saw them settle acts, as one
    // made when nothing moved.
    void gecIslenenBasma_data()
    {
        QTest::addColumn<int>("kaymaOnceMs");
        QTest::addColumn<bool>("tutulur");
        QTest::newRow("bir şey kaymadı") << -1 << true;
        QTest::newRow("basıldıktan sonra kaydı") << 100 << false;
        QTest::newRow("basılmadan çok önce kaydı") << 700 << true;
    }
    void gecIslenenBasma()
    {
        QFETCH(int, kaymaOnceMs);
        QFETCH(bool, tutulur);
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        KaydirilanSayfa s;
        QPushButton *hedef = s.dugmeler[20];
        s.kaydirma->ensureWidgetVisible(hedef);
        const QPoint yer = hedef->mapTo(&s.pencere, hedef->rect().center());
        yerlesmesiniBekle(&s.pencere, yer);
        // The pointer rests there: the moves tell the events' clock.
        QElapsedTimer saat;
        saat.start();
        const quint64 ilkZaman = QTest::lastMouseTimestamp + 1000;
        QTest::lastMouseTimestamp = ilkZaman - 1;
        QTest::mouseMove(s.pencere.windowHandle(), yer);
        const int islenme = 900;
        if (kaymaOnceMs >= 0) {
            QTest::qWait(islenme - kaymaOnceMs);
            auto *kutu = new QLabel(QStringLiteral("Silme talebi"));
            kutu->setFixedHeight(hedef->height() + 6);
            static_cast<QVBoxLayout *>(s.kaydirma->widget()->layout())->insertWidget(0, kutu);
            QTRY_VERIFY(s.pencere.childAt(yer) != hedef);
        }
        QTest::qWait(std::max<int>(0, islenme - int(saat.elapsed())));
        auto *altta = qobject_cast<QPushButton *>(s.pencere.childAt(yer));
        QVERIFY(altta);
        int tiklama = 0;
        connect(altta, &QPushButton::clicked, this, [&tiklama] { ++tiklama; });
        // Made 250 ms before it is handled now.
        QTest::lastMouseTimestamp = ilkZaman + quint64(saat.elapsed()) - 250 - 1;
        QTest::mousePress(s.pencere.windowHandle(), Qt::LeftButton, {}, yer);
        QTest::mouseRelease(s.pencere.windowHandle(), Qt::LeftButton, {}, yer);
        QCOMPARE(tiklama, tutulur ? 1 : 0);
    }

    // Holidays deleted while the service answers slowly: a double click
    // whose second press slid 18 px down onto the next bin deletes one; the
    // next row's bin pressed in turn, where a hand moves to it, deletes both.
    void ikizKomsuDugme_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::addColumn<int>("asagi");
        QTest::addColumn<int>("silinen");
        QTest::newRow("titrek çift tıklama, 18 px") << 150 << 18 << 1;
        QTest::newRow("sıradaki satır, 160 ms") << 160 << 39 << 2;
        QTest::newRow("sıradaki satır, 300 ms") << 300 << 39 << 2;
    }
    void ikizKomsuDugme()
    {
        QFETCH(int, araMs);
        QFETCH(int, asagi);
        QFETCH(int, silinen);
        QWidget pencere;
        pencere.resize(300, 200);
        int sayi = 0;
        QList<QPushButton *> copler;
        for (int i = 0; i < 3; ++i) {
            auto *cop = new QPushButton(QStringLiteral("✕"), &pencere);
            cop->setToolTip(QStringLiteral("Sil"));
            cop->setGeometry(240, 20 + 39 * i, 28, 28);
            connect(cop, &QPushButton::clicked, &pencere, [cop, &sayi] {
                ++sayi;
                cop->setEnabled(false);
            });
            copler << cop;
        }
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        const QPoint ilk = copler[0]->mapTo(&pencere, copler[0]->rect().center());
        elleCiftTikla(&pencere, ilk, araMs, {}, QPoint(0, asagi));
        QCOMPARE(sayi, silinen);
    }

    // The second press of a double click, where the pointer stayed, acts on
    // nothing when what lies under it is no longer what took the first: the
    // next row's button that moved in, or the button of the same row that
    // went busy, whose press would reach the row around it.
    void satirKayinca_data()
    {
        QTest::addColumn<int>("gecikme");
        QTest::addColumn<int>("araMs");
        QTest::addColumn<QPoint>("kayma");
        QTest::newRow("satır kayar") << 0 << 120 << QPoint();
        QTest::newRow("satır kayar, geç") << 0 << 450 << QPoint();
        QTest::newRow("satır kayar, titrek") << 0 << 120 << QPoint(6, 0);
        QTest::newRow("düğme meşgul") << 400 << 120 << QPoint();
        QTest::newRow("düğme meşgul, geç ve titrek") << 600 << 450 << QPoint(0, 7);
    }
    void satirKayinca()
    {
        QFETCH(int, gecikme);
        QFETCH(int, araMs);
        QFETCH(QPoint, kayma);
        SatirListesi l;
        l.gecikme = gecikme;
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        elleCiftTikla(&l, l.silYeri(0), araMs, {}, kayma);
        QTRY_COMPARE(l.adlar, QStringList{QStringLiteral("Yarıyıl tatili")});
        QCOMPARE(l.silinen, QStringList{QStringLiteral("Ara tatil")});
        QCOMPARE(l.acilan, QStringList());
        // A later click, aimed, acts as always.
        elleTikla(&l, l.silYeri(0));
        QTRY_COMPARE(l.adlar, QStringList());
    }

    // A press on a control that moved in under the pointer a moment ago acts
    // on nothing, whatever came before it: a card pushed down by a late
    // notice, the next row's bin after a row closed up, the row under a
    // dialog that just closed. Aimed at once it settled, it acts; what the
    // user's own scrolling brings is aimed at.
    void yerineGeleneBasilmaz_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::newRow("kart itildi") << "kart";
        QTest::newRow("satır kapandı") << "satır";
        QTest::newRow("pencere kapandı") << "pencere";
        QTest::newRow("kullanıcı kaydırdı") << "kaydırma";
        QTest::newRow("yalnız boyu değişti") << "boy";
    }
    void yerineGeleneBasilmaz()
    {
        QFETCH(QString, durum);
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        if (durum == QStringLiteral("satır")) {
            SatirListesi l;
            l.adlar.append(QStringLiteral("Yaz tatili"));
            l.kur();
            l.show();
            QVERIFY(QTest::qWaitForWindowExposed(&l));
            const QPoint ikinci = l.silYeri(1);
            elleTikla(&l, l.silYeri(0));
            QCOMPARE(l.adlar, (QStringList{QStringLiteral("Yarıyıl tatili"), QStringLiteral("Yaz tatili")}));
            // The next bin, aimed at before the list closed up, a moment later.
            QTest::qWait(250);
            QTest::lastMouseTimestamp += 250;
            QTest::mouseClick(l.windowHandle(), Qt::LeftButton, {}, ikinci);
            QCOMPARE(l.silinen, QStringList{QStringLiteral("Ara tatil")});
            elleTikla(&l, ikinci);
            QCOMPARE(l.silinen, (QStringList{QStringLiteral("Ara tatil"), QStringLiteral("Yaz tatili")}));
            return;
        }
        KaydirilanSayfa s;
        int tiklama = 0;
        QPushButton *hedef = s.dugmeler[20];
        connect(hedef, &QPushButton::clicked, this, [&tiklama] { ++tiklama; });
        s.kaydirma->ensureWidgetVisible(hedef);
        const QPoint yer = hedef->mapTo(&s.pencere, hedef->rect().center());
        yerlesmesiniBekle(&s.pencere, yer);
        if (durum == QLatin1String("kart")) {
            // A late notice above it pushes every button down a row.
            auto *kutu = new QLabel(QStringLiteral("Silme talebi"));
            kutu->setFixedHeight(hedef->height() + 6);
            auto *ic = static_cast<QVBoxLayout *>(s.kaydirma->widget()->layout());
            ic->insertWidget(0, kutu);
            QTRY_VERIFY(s.pencere.childAt(yer) != hedef);
        } else if (durum == QLatin1String("pencere")) {
            QDialog p(&s.pencere);
            p.setGeometry(QRect(yer - QPoint(100, 40), QSize(200, 80)).translated(s.pencere.mapToGlobal(QPoint(0, 0))));
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            p.accept();
        } else if (durum == QLatin1String("boy")) {
            // Grown where it stands: the same button, in the same place.
            const QRect once = hedef->geometry();
            hedef->setMinimumWidth(hedef->width() - 40);
            hedef->setMaximumWidth(hedef->width() - 40);
            QTRY_VERIFY(hedef->width() != once.width());
            QCOMPARE(hedef->pos(), once.topLeft());
        } else {
            QWheelEvent teker(QPointF(yer), QPointF(s.pencere.mapToGlobal(yer)), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(s.kaydirma->viewport(), &teker);
        }
        QWidget *simdi = s.pencere.childAt(yer);
        QVERIFY(qobject_cast<QPushButton *>(simdi));
        int simdiTiklama = 0;
        connect(static_cast<QPushButton *>(simdi), &QPushButton::clicked, this, [&simdiTiklama] { ++simdiTiklama; });
        QTest::lastMouseTimestamp += 1000;
        QTest::mouseClick(s.pencere.windowHandle(), Qt::LeftButton, {}, yer);
        const int beklenen = durum == QStringLiteral("kaydırma") || durum == QLatin1String("boy") ? 1 : 0;
        QCOMPARE(simdiTiklama, beklenen);
        if (beklenen) {
            // What moves right after the user's scroll is the scroll's: the
            // next test starts clear of it.
            QTest::qWait(durum == QLatin1String("boy") ? 0 : 300);
            return;
        }
        // It looks inactive until it can be pressed.
        if (durum == QLatin1String("kart")) {
            const QList<QWidget *> golge = s.pencere.findChildren<QWidget *>(QStringLiteral("nisan_golgesi"));
            QCOMPARE(golge.size(), 1);
            QVERIFY(golge[0]->isVisible());
            QCOMPARE(golge[0]->geometry(), QRect(simdi->mapTo(&s.pencere, QPoint(0, 0)), simdi->size())
                                               .intersected(s.pencere.rect()));
            QTRY_COMPARE(s.pencere.findChildren<QWidget *>(QStringLiteral("nisan_golgesi")).size(), 0);
        }
        // Once it stood still, a press is aimed at it.
        elleTikla(&s.pencere, yer);
        QCOMPARE(simdiTiklama, 1);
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
        QTest::lastMouseTimestamp += 1000;
        for (int i = 0; i < 4; ++i) {
            QTest::mousePress(pencere.windowHandle(), Qt::LeftButton, {}, yer);
            QTest::mouseRelease(pencere.windowHandle(), Qt::LeftButton, {}, yer);
            // 300 ms between presses, not QTest's own step.
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - 300;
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
        QTest::lastMouseTimestamp += 1000;
        for (int i = 0; i < 2; ++i) {
            if (pencereden)
                QTest::mouseClick(l.windowHandle(), Qt::LeftButton, {}, yer);
            else
                QTest::mouseClick(sil, Qt::LeftButton);
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - 150;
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
        QTest::lastMouseTimestamp += 1000;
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
