#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "test_kaydi.h"
#include "tests/ekranlar/yardimci_basma.h"
#include "tests/ekranlar/yardimci_ortam.h"
#include "theme/app_theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A student of the list: twins share their names, only the record tells
// them apart; `karar` is what the row's toggle shows of the student.
struct ListeOgrencisi
{
    QString id;
    QString ad;
    bool karar = false;
};

// A list of students rebuilt whole after every change, as the screens'
// lists are: a row's button opens the student in a sheet over the list,
// and names its record with the state it shows.
struct OgrenciSayfasi : QWidget
{
    QList<ListeOgrencisi> ogrenciler;
    QStringList acilan;
    QVBoxLayout *satirlar;
    QScrollArea *kaydirma = nullptr;
    QPointer<QDialog> sayfa;

    explicit OgrenciSayfasi(bool kayar)
    {
        for (int i = 0; i < (kayar ? 30 : 6); ++i)
            ogrenciler.append({QStringLiteral("o-%1").arg(i), i % 2 ? QStringLiteral("Ayşe Demir") : QStringLiteral("Ali Kaya")});
        auto *d = new QVBoxLayout(this);
        auto *ic = new QWidget;
        satirlar = new QVBoxLayout(ic);
        satirlar->setAlignment(Qt::AlignTop);
        if (kayar) {
            kaydirma = new QScrollArea(this);
            kaydirma->setWidgetResizable(true);
            kaydirma->setWidget(ic);
            d->addWidget(kaydirma);
        } else {
            d->addWidget(ic);
        }
        setGeometry(QRect(QPoint(40, 40), QSize(500, 420)));
        kur();
    }

    void kur()
    {
        QWidget *ic = satirlar->parentWidget();
        ortak::duzeniBosalt(satirlar);
        for (const ListeOgrencisi &o : std::as_const(ogrenciler)) {
            auto *satir = new QWidget(ic);
            satir->setFixedHeight(40);
            auto *s = new QHBoxLayout(satir);
            s->setContentsMargins(4, 0, 4, 0);
            s->addWidget(new QLabel(o.ad, satir), 1);
            auto *b = new QPushButton(o.karar ? QStringLiteral("T ✓") : QStringLiteral("T"), satir);
            b->setObjectName(QStringLiteral("ac"));
            ortak::kayitKimligi(b, QStringLiteral("ogrenci:%1:%2").arg(o.id).arg(o.karar));
            connect(b, &QPushButton::clicked, this, [this, id = o.id] { ac(id); });
            s->addWidget(b);
            satirlar->addWidget(satir);
        }
    }

    // The sheet of the student: it covers the list, the pointer's place
    // included, and its "Vazgeç" lies over the button two rows below the one
    // pressed; it closes the sheet and starts on the keyboard.
    void ac(const QString &id)
    {
        acilan << id;
        const QList<QPushButton *> dugmeler = findChildren<QPushButton *>(QStringLiteral("ac"));
        const QPushButton *basilan = dugme(id);
        const QPoint orta = basilan->mapToGlobal(basilan->rect().center());
        const int aralik = dugmeler.size() > 1 ? std::abs(dugmeler[1]->parentWidget()->y() - dugmeler[0]->parentWidget()->y()) : 46;
        auto *p = new QDialog(this);
        p->setAttribute(Qt::WA_DeleteOnClose);
        p->setGeometry(QRect(orta + QPoint(-300, 2 * aralik - 250), QSize(380, 300)));
        auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), p);
        vazgec->setObjectName(QStringLiteral("vazgec"));
        vazgec->setGeometry(230, 230, 140, 40);
        vazgec->setDefault(true);
        connect(vazgec, &QPushButton::clicked, p, &QDialog::reject);
        sayfa = p;
        p->open();
        vazgec->setFocus();
    }

    QPushButton *dugme(const QString &id) const
    {
        for (auto *b : findChildren<QPushButton *>(QStringLiteral("ac"))) {
            if (b->isVisible() && basma_hedefi::kayitKimligi(b).startsWith(QStringLiteral("ogrenci:") + id + QLatin1Char(':')))
                return b;
        }
        return nullptr;
    }

    // The student whose button a press at `p` of the window reaches.
    QString altinda(QPoint p) const
    {
        auto *b = qobject_cast<QPushButton *>(childAt(p));
        return b && b->objectName() == QLatin1String("ac") ? basma_hedefi::kayitKimligi(b).section(QLatin1Char(':'), 1, 1)
                                                            : QString();
    }

    bool solukMu(QPoint p) const
    {
        const QList<QWidget *> golgeler = findChildren<QWidget *>(QStringLiteral("nisan_golgesi"));
        return std::any_of(golgeler.cbegin(), golgeler.cend(),
                           [p](const QWidget *g) { return g->isVisible() && g->geometry().contains(p); });
    }
};

} // namespace

// What the user saw is what a press is judged by: a place a window covered
// is what it showed as the window opened, and a key the user presses (a
// refresh, Escape) shows the user nothing new.
class TstGorulen : public QObject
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
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
    }

    // The pointer rests on a student's button and opens the student's sheet;
    // while the sheet stands over the list, a colleague's change reaches it
    // (a student above goes, the order turns round, the student's own
    // decision changes). The sheet closes by Escape, by Return or by its
    // "Vazgeç" pressed where it lies over another row; then the hand
    // presses without moving, well after the close. The press acts on the
    // student that lay there when the sheet opened, or on nothing, and then
    // what came there looks washed out until the pointer moves. Twins (two
    // students of one name) are two students.
    void pencereKapaninca_data()
    {
        QTest::addColumn<QString>("kapanis");
        QTest::addColumn<QString>("degisim");
        QTest::addColumn<bool>("kayar");
        for (const char *kapanis : {"Escape", "Return", "düğme"}) {
            for (const char *degisim : {"üstünden gitti", "sıra döndü", "kararı değişti"}) {
                for (const bool kayar : {false, true})
                    QTest::addRow("%s, %s, %s", kapanis, degisim, kayar ? "kayan liste" : "sabit liste")
                        << QString::fromUtf8(kapanis) << QString::fromUtf8(degisim) << kayar;
            }
        }
    }
    void pencereKapaninca()
    {
        QFETCH(QString, kapanis);
        QFETCH(QString, degisim);
        QFETCH(bool, kayar);
        OgrenciSayfasi s(kayar);
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        if (kayar)
            s.kaydirma->verticalScrollBar()->setValue(s.kaydirma->verticalScrollBar()->maximum() / 2);
        duzenlensin();
        // A student with one above, in the middle of what shows.
        QString rested;
        for (const ListeOgrencisi &o : std::as_const(s.ogrenciler)) {
            QPushButton *b = s.dugme(o.id);
            if (b && s.rect().contains(b->mapTo(&s, b->rect().center())) && b->mapTo(&s, QPoint()).y() > 120) {
                rested = o.id;
                break;
            }
        }
        QVERIFY(!rested.isEmpty());
        const QPoint yer = s.dugme(rested)->mapTo(&s, s.dugme(rested)->rect().center());
        yerlesmesiniBekle(&s, yer);
        ElSaati el;
        elleDinlen(&s, yer, el);
        QTest::qWait(elMs(400));
        saatleBas(&s, yer, el);
        QCOMPARE(s.acilan, QStringList{rested});
        QTRY_VERIFY(s.sayfa && s.sayfa->isVisible());
        QPointer<QDialog> sayfa = s.sayfa;
        QPushButton *vazgec = sayfa->findChild<QPushButton *>(QStringLiteral("vazgec"));
        const QPoint vazgecYeri = s.mapFromGlobal(vazgec->mapToGlobal(vazgec->rect().center()));
        // What lay where the hand will be when the sheet has gone, as the
        // sheet opened.
        const QPoint basilacak = kapanis == QStringLiteral("düğme") ? vazgecYeri : yer;
        const QString gorulen = s.altinda(basilacak);
        QTest::qWait(elMs(300));
        // A colleague's change, brought by a refresh, behind the sheet.
        const qsizetype sira = std::find_if(s.ogrenciler.cbegin(), s.ogrenciler.cend(), [&](const ListeOgrencisi &o) {
                                   return o.id == rested;
                               }) - s.ogrenciler.cbegin();
        if (degisim == QStringLiteral("üstünden gitti"))
            s.ogrenciler.removeAt(sira - 1);
        else if (degisim == QStringLiteral("sıra döndü"))
            std::reverse(s.ogrenciler.begin(), s.ogrenciler.end());
        else
            s.ogrenciler[sira].karar = true;
        s.kur();
        duzenlensin();
        QTest::qWait(elMs(300));
        if (kapanis == QLatin1String("Escape")) {
            QTest::keyClick(sayfa->windowHandle(), Qt::Key_Escape);
        } else if (kapanis == QLatin1String("Return")) {
            QTest::keyClick(sayfa->windowHandle(), Qt::Key_Return);
        } else {
            // The hand goes to "Vazgeç", rests and presses it.
            el.simdi();
            QTest::mouseMove(sayfa->windowHandle(), sayfa->mapFromGlobal(s.mapToGlobal(vazgecYeri)));
            QTest::qWait(elMs(400));
            saatleBas(sayfa, sayfa->mapFromGlobal(s.mapToGlobal(vazgecYeri)), el);
        }
        QTRY_VERIFY(!sayfa || !sayfa->isVisible());
        duzenlensin();
        // Well after the close: no double click's keep-out is left.
        const qint64 ileri = 2 * PencereDuzeni::kapanisSuresi.count();
        PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(ileri));
        const QString simdi = s.altinda(basilacak);
        const bool baskasi = simdi != gorulen || (degisim == QStringLiteral("kararı değişti") && simdi == rested);
        if (baskasi && !simdi.isEmpty())
            QTRY_VERIFY2(s.solukMu(basilacak), qPrintable(QStringLiteral("%1 soluk değil").arg(simdi)));
        saatleBas(&s, basilacak, el, ileri);
        const QStringList sonra = s.acilan.mid(1);
        QVERIFY2(sonra.isEmpty() || (sonra == QStringList{gorulen} && !baskasi),
                 qPrintable(QStringLiteral("görülen %1, altında %2, açılan %3").arg(gorulen, simdi, sonra.join(u','))));
        if (s.sayfa)
            s.sayfa->reject();
        if (sonra.isEmpty() && !simdi.isEmpty()) {
            // The hand moves on it, looks, and presses it.
            QTest::mouseMove(s.windowHandle(), basilacak + QPoint(6, 0));
            QTRY_VERIFY(!s.solukMu(basilacak));
            QTest::qWait(elMs(400));
            saatleBas(&s, basilacak + QPoint(6, 0), el, ileri);
            QCOMPARE(s.acilan.mid(1), QStringList{s.altinda(basilacak + QPoint(6, 0))});
            if (s.sayfa)
                s.sayfa->reject();
        }
    }

    // The pointer rests on a student's toggle. A colleague gives the student
    // the decision, and the answer that brings it comes while the user's F5
    // is still being handled (its release not yet in); or the quiet refresh
    // brings it and the F5 the user pressed a moment later brings it again.
    // A key shows the user nothing: the toggle looks washed out and takes no
    // press, however soon or late.
    void tusBirSeyGostermez_data()
    {
        QTest::addColumn<QString>("sira");
        QTest::newRow("F5 bırakılmadan yanıt") << "F5";
        QTest::newRow("sessiz tazeleme, sonra F5") << "sessiz, F5";
    }
    void tusBirSeyGostermez()
    {
        QFETCH(QString, sira);
        OgrenciSayfasi s(false);
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        duzenlensin();
        const QString id = s.ogrenciler[2].id;
        const QPoint yer = s.dugme(id)->mapTo(&s, s.dugme(id)->rect().center());
        yerlesmesiniBekle(&s, yer);
        ElSaati el;
        elleDinlen(&s, yer, el);
        QTest::qWait(elMs(400));
        const auto yukle = [&s] {
            s.ogrenciler[2].karar = true;
            s.kur();
            duzenlensin();
        };
        if (sira.startsWith(QLatin1String("sessiz"))) {
            yukle();
            QTest::qWait(elMs(300));
        }
        QTest::keyPress(s.windowHandle(), Qt::Key_F5);
        yukle();
        QTest::keyRelease(s.windowHandle(), Qt::Key_F5);
        QTRY_VERIFY(s.solukMu(yer));
        for (const int araMs : {200, 1200}) {
            QTest::qWait(elMs(araMs));
            QVERIFY(s.solukMu(yer));
            saatleBas(&s, yer, el);
            QCOMPARE(s.acilan, QStringList());
        }
    }
};

KAVROLA_TEST(TstGorulen)
#include "tst_gorulen.moc"
