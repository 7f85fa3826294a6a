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
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

// Whether a press takes is judged by what stood under the pointer when the
// user aimed: a press the user meant acts, a press on what came or moved
// under the pointer since does nothing, and shows that it did not.
class TstBasmaHedefi : public QObject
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
        PencereDuzeni::yutmaSuresi = PencereDuzeni::olaganYutmaSuresi;
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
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
                } else if (olay == QStringLiteral("gösterildi")) {
                    for (QWidget *sec : cerceve->findChildren<QPushButton *>()) {
                        sec->hide();
                        sec->show();
                    }
                } else if (olay == QStringLiteral("çerçeve")) {
                    cerceve->move(cerceve->pos() + QPoint(0, 24));
                    for (QWidget *satir : cerceve->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                        satir->move(satir->pos() - QPoint(0, 24));
                } else if (olay == QLatin1String("pencere")) {
                    soru = std::make_unique<QDialog>(&pencere);
                    soru->setGeometry(QRect(pencere.mapToGlobal(QPoint(440, 300)), QSize(150, 100)));
                    soru->show();
                } else if (olay == QStringLiteral("meşgul")) {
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
        QTest::qWait(elMs(80));
        QTest::lastMouseTimestamp += ulong(elMs(1000));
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
        // The hand waits beside the page (where nothing holds the page for
        // it) and comes to the button with the press: the moves tell the
        // events' clock.
        QElapsedTimer saat;
        saat.start();
        const quint64 ilkZaman = QTest::lastMouseTimestamp + quint64(elMs(1000));
        QTest::lastMouseTimestamp = ilkZaman - 1;
        QTest::mouseMove(s.pencere.windowHandle(), QPoint(2, 2));
        const int islenme = elMs(900);
        if (kaymaOnceMs >= 0) {
            QTest::qWait(islenme - elMs(kaymaOnceMs));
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
        QTest::lastMouseTimestamp = ilkZaman + quint64(saat.elapsed()) - quint64(elMs(250)) - 1;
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
            QTest::qWait(elMs(250));
            QTest::lastMouseTimestamp += elMs(250);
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
            // Placed whole: the next button where this one stood.
            duzenlensin();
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
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(s.pencere.windowHandle(), Qt::LeftButton, {}, yer);
        const int beklenen = durum == QStringLiteral("kaydırma") || durum == QLatin1String("boy") ? 1 : 0;
        QCOMPARE(simdiTiklama, beklenen);
        if (beklenen) {
            // What moves right after the user's scroll is the scroll's: the
            // next test starts clear of it.
            QTest::qWait(durum == QLatin1String("boy") ? 0 : elMs(300));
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

    // The pointer rests on a row's button while a refresh adds a row above
    // it, takes one away, builds the list anew with another row above, or
    // sorts the rows the other way; the user presses 0.3 to 2 s later. The
    // press acts on the row the pointer rested on, or on nothing, however
    // long after: a page that scrolls keeps that row where it stands on the
    // screen (also at its top, where the room of a row that went stays
    // open), and a list that cannot scroll leaves what moved in washed out,
    // taking no press until the pointer moves. Once it moved, the button
    // under it takes the press.
    void dinlenenImlec_data()
    {
        QTest::addColumn<QString>("degisim");
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<bool>("tutulur");
        const QList<std::pair<const char *, bool>> sayfalar{
            {"kaydırılmış", true}, {"başında", true}, {"kaydırılamaz", false}};
        for (const auto &[sayfa, tutulur] : sayfalar) {
            for (const char *degisim : {"ekle", "sil", "kur", "sırala"}) {
                QTest::addRow("%s, %s", sayfa, degisim) << QString::fromUtf8(degisim) << QString::fromUtf8(sayfa)
                                                        << tutulur;
            }
        }
    }
    void dinlenenImlec()
    {
        QFETCH(QString, degisim);
        QFETCH(QString, sayfa);
        QFETCH(bool, tutulur);
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        const bool kaydirilir = sayfa != QStringLiteral("kaydırılamaz");
        QWidget pencere;
        pencere.resize(400, 300);
        auto *d = new QVBoxLayout(&pencere);
        QWidget *ic = new QWidget;
        auto *satirlar = new QVBoxLayout(ic);
        satirlar->setAlignment(Qt::AlignTop);
        QScrollArea *kaydirma = nullptr;
        if (kaydirilir) {
            kaydirma = new QScrollArea(&pencere);
            kaydirma->setWidgetResizable(true);
            kaydirma->setWidget(ic);
            d->addWidget(kaydirma);
        } else {
            d->addWidget(ic);
        }
        QStringList tiklanan;
        const auto kur = [&](const QStringList &adlar) {
            ortak::duzeniBosalt(satirlar);
            for (const QString &ad : adlar) {
                auto *b = new QPushButton(ad, ic);
                b->setFixedHeight(30);
                connect(b, &QPushButton::clicked, &pencere, [&tiklanan, ad] { tiklanan << ad; });
                satirlar->addWidget(b);
            }
        };
        QStringList adlar;
        for (int i = 0; i < (kaydirilir ? 40 : 6); ++i)
            adlar << QString::number(i);
        kur(adlar);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        const QString hedefAdi = sayfa == QStringLiteral("kaydırılmış") ? QStringLiteral("20") : QStringLiteral("2");
        const auto dugme = [ic](const QString &ad) -> QPushButton * {
            for (QPushButton *b : ic->findChildren<QPushButton *>()) {
                if (b->text() == ad)
                    return b;
            }
            return nullptr;
        };
        if (sayfa == QStringLiteral("kaydırılmış"))
            kaydirma->ensureWidgetVisible(dugme(hedefAdi), 0, 100);
        const QPoint yer = dugme(hedefAdi)->mapTo(&pencere, dugme(hedefAdi)->rect().center());
        yerlesmesiniBekle(&pencere, yer);
        // The pointer comes to rest on it, on a hand's clock.
        ElSaati el;
        el.simdi();
        QTest::mouseMove(pencere.windowHandle(), yer - QPoint(40, 0));
        el.simdi();
        QTest::mouseMove(pencere.windowHandle(), yer);
        QTest::qWait(elMs(200));
        // A refresh answers.
        if (degisim == QLatin1String("ekle")) {
            auto *yeni = new QPushButton(QStringLiteral("Yeni"), ic);
            yeni->setFixedHeight(30);
            satirlar->insertWidget(0, yeni);
        } else if (degisim == QLatin1String("sil")) {
            QWidget *ilk = satirlar->itemAt(0)->widget();
            ilk->hide();
            ilk->deleteLater();
        } else if (degisim == QLatin1String("kur")) {
            adlar.prepend(QStringLiteral("Yeni"));
            kur(adlar);
        } else {
            std::reverse(adlar.begin(), adlar.end());
            kur(adlar);
        }
        QElapsedTimer gecen;
        gecen.start();
        qint64 ileri = 0;
        for (const int araMs : {300, 700, 1000, 2000}) {
            // The first two in real time, the rest on the window's clock.
            const qint64 kalanMs = elMs(araMs) - gecen.elapsed() - ileri;
            if (araMs <= 700) {
                QTest::qWait(int(std::max<qint64>(0, kalanMs)));
            } else if (kalanMs > 0) {
                PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(kalanMs));
                ileri += kalanMs;
            }
            QWidget *altta = pencere.childAt(yer);
            const QString kim = qobject_cast<QPushButton *>(altta) ? static_cast<QPushButton *>(altta)->text() : QString();
            const auto kalan = PencereDuzeni::yerlesmeyeKalan(altta, pencere.mapToGlobal(yer));
            if (tutulur) {
                QVERIFY2(kim == hedefAdi, qPrintable(QStringLiteral("%1 ms: altında %2").arg(araMs).arg(kim)));
                // What the refresh built may still be settling at the
                // aiming time itself; a moment later it takes the press.
                QVERIFY2(kalan.count() == 0 || araMs < 500, qPrintable(QString::number(araMs)));
            } else {
                QVERIFY2(kim != hedefAdi && kalan.count() > 0, qPrintable(QStringLiteral("%1 ms: %2").arg(araMs).arg(kim)));
                // Washed out, for as long as the pointer rests.
                const QList<QWidget *> golge = pencere.findChildren<QWidget *>(QStringLiteral("nisan_golgesi"));
                QVERIFY2(std::any_of(golge.cbegin(), golge.cend(), [&](const QWidget *g) {
                             return g->isVisible() && g->geometry().contains(yer);
                         }), qPrintable(QString::number(araMs)));
            }
        }
        el.simdi();
        QTest::lastMouseTimestamp += quint64(ileri);
        QTest::mousePress(pencere.windowHandle(), Qt::LeftButton, {}, yer);
        QTest::mouseRelease(pencere.windowHandle(), Qt::LeftButton, {}, yer);
        QCOMPARE(tiklanan, tutulur ? QStringList{hedefAdi} : QStringList());
        if (tutulur)
            return;
        // The hand moves on the button that came, looks, and presses it.
        QTest::mouseMove(pencere.windowHandle(), yer + QPoint(12, 0));
        QTRY_VERIFY(std::none_of(pencere.findChildren<QWidget *>(QStringLiteral("nisan_golgesi")).cbegin(),
                                 pencere.findChildren<QWidget *>(QStringLiteral("nisan_golgesi")).cend(),
                                 [](const QWidget *g) { return g->isVisible(); }));
        auto *gelen = qobject_cast<QPushButton *>(pencere.childAt(yer + QPoint(12, 0)));
        QVERIFY(gelen);
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(pencere.windowHandle(), Qt::LeftButton, {}, yer + QPoint(12, 0));
        QCOMPARE(tiklanan, QStringList{gelen->text()});
    }

    // The pointer rested for more than a second, a row moved in under it,
    // and the user pressed 160 ms later while the program was busy: the
    // press was made before the user could see what came, and the late
    // handling does not make it a later one, also when the loop was stuck
    // for longer than a second (a large list built at once). So also when
    // the hand's move onto the bin came in the same stall: it waited as
    // long as the press, and says nothing of when the press was made.
    void durakliImlec_data()
    {
        QTest::addColumn<int>("durakMs");
        QTest::addColumn<bool>("hareketDurakta");
        QTest::newRow("0.76 s") << 760 << false;
        QTest::newRow("1.5 s") << 1500 << false;
        QTest::newRow("0.4 s, hareket de durakta") << 400 << true;
        QTest::newRow("0.76 s, hareket de durakta") << 760 << true;
        QTest::newRow("1.5 s, hareket de durakta") << 1500 << true;
    }
    void durakliImlec()
    {
        QFETCH(int, durakMs);
        QFETCH(bool, hareketDurakta);
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        SatirListesi l;
        l.adlar = QStringList{QStringLiteral("Ek tatil 2"), QStringLiteral("Ek tatil 3")};
        l.kur();
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        const QPoint yer = l.silYeri(1);
        yerlesmesiniBekle(&l, yer);
        // The hand comes from elsewhere and presses once the bin has moved
        // in: no earlier rest holds it, only when it was made.
        ElSaati el;
        el.simdi();
        QTest::mouseMove(l.windowHandle(), yer + QPoint(0, 90));
        // Resting longer than a moment: no event of the last moment tells
        // the difference between the clocks.
        QTest::qWait(hareketDurakta ? 1100 : 300);
        // A colleague's holiday comes in above, and the rows below it move
        // down on the screen at once.
        l.adlar.prepend(QStringLiteral("Ek tatil 1"));
        l.kur();
        duzenlensin();
        QElapsedTimer degisti;
        degisti.start();
        // Then the loop is stuck: no event is handled meanwhile.
        QThread::msleep(ulong(elMs(durakMs)));
        if (hareketDurakta) {
            // The hand came onto the bin as the change came, handled now.
            el.simdi();
            QTest::lastMouseTimestamp -= quint64(degisti.elapsed());
            QTest::mouseMove(l.windowHandle(), yer);
        }
        // Made 160 ms after the change, handled now.
        el.simdi();
        QTest::lastMouseTimestamp -= quint64(degisti.elapsed() - elMs(160));
        QTest::mousePress(l.windowHandle(), Qt::LeftButton, {}, yer);
        QTest::mouseRelease(l.windowHandle(), Qt::LeftButton, {}, yer);
        QCOMPARE(l.silinen, QStringList());
    }

    // Rows whose buttons sit in a box of their own, without a label: after
    // the list was built anew, the bin that came under the pointer is
    // another record's, not "the same bin", and takes no press.
    void esitDugmeKutulari()
    {
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        QWidget pencere;
        pencere.resize(400, 260);
        auto *satirlar = new QVBoxLayout(&pencere);
        satirlar->setAlignment(Qt::AlignTop);
        QStringList silinen;
        const auto kur = [&](const QStringList &adlar) {
            ortak::duzeniBosalt(satirlar);
            for (const QString &ad : adlar) {
                auto *satir = new QWidget(&pencere);
                auto *s = new QHBoxLayout(satir);
                s->addWidget(new QLabel(ad, satir), 1);
                auto *kutu = new QWidget(satir);
                kutu->setObjectName(QStringLiteral("duzenleme_dugmeleri"));
                auto *k = new QHBoxLayout(kutu);
                k->addWidget(new QPushButton(QStringLiteral("Düzenle"), kutu));
                auto *sil = new QPushButton(QStringLiteral("Sil"), kutu);
                connect(sil, &QPushButton::clicked, &pencere, [&silinen, ad] { silinen << ad; });
                k->addWidget(sil);
                s->addWidget(kutu);
                satirlar->addWidget(satir);
            }
        };
        kur({QStringLiteral("MEHMET KAYA"), QStringLiteral("ZEYNEP DEMİR")});
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        const auto silDugmesi = [&pencere](const QString &ad) -> QPushButton * {
            for (QLabel *l : pencere.findChildren<QLabel *>()) {
                if (l->text() == ad && l->isVisible())
                    return l->parentWidget()->findChildren<QPushButton *>().value(1);
            }
            return nullptr;
        };
        QPushButton *sil = silDugmesi(QStringLiteral("ZEYNEP DEMİR"));
        QVERIFY(sil && sil->text() == QLatin1String("Sil"));
        const QPoint yer = sil->mapTo(&pencere, sil->rect().center());
        yerlesmesiniBekle(&pencere, yer);
        // MEHMET KAYA's record went: ZEYNEP DEMİR's row closes up, and
        // another student's comes where hers stood.
        kur({QStringLiteral("ZEYNEP DEMİR"), QStringLiteral("ALİ CAN")});
        QTest::qWait(elMs(170));
        QCOMPARE(pencere.childAt(yer), silDugmesi(QStringLiteral("ALİ CAN")));
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(pencere.windowHandle(), Qt::LeftButton, {}, yer);
        QCOMPARE(silinen, QStringList());
    }
};

KAVROLA_TEST(TstBasmaHedefi)
#include "tst_basma_hedefi.moc"
