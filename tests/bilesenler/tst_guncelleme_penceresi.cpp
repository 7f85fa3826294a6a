/*
 * Drives the update dialog against fake servers and a fake installer, from the question to the
 * closing message. A test publishes a signed manifest and an installer on the fake server, starts
 * the check or opens the dialog directly, then clicks buttons and polls the dialog's step while
 * the event loop runs. The dialog and the download work as coroutines, so the returned task turns
 * ready when the conversation is over. The signer's key, the temporary folder, the server and the
 * parent widget are shared fixture state; all but the signer are built anew for each test and torn
 * down in a fixed order.
 */
#include "bilesenler/guncelleme_penceresi.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "tests/cekirdek/tst_guncelleme_imzaci.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QCoro/QCoroSignal>

#include <stdexcept>

// Holds the installer "running" until the test lets it end.
class Kapi : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // The argument becomes the exit code that the waiting installer function returns.
    void acildi(int kod);
};

namespace {

// A loopback server that sends the installer's first part and the rest only
// when the test says so.
class ParcaliSunucu : public QTcpServer
{
public:
    // A raw HTTP response, status line and headers included. Set it before the client connects,
    // since it is written as soon as a request arrives.
    QByteArray ilkParca;
    // Null until a client connects, then the latest connection. The server owns it; a test writes
    // the rest of the body to it.
    QTcpSocket *soket = nullptr;

    ParcaliSunucu()
    {
        // With no port given the system picks a free one, which adres() reads back, so parallel
        // runs do not collide.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            soket = nextPendingConnection();
            connect(soket, &QTcpSocket::readyRead, soket, [this] {
                // readyRead can fire more than once for a single request. The mark on the socket
                // keeps the first part from being sent twice on one connection.
                if (soket->property("yazildi").toBool())
                    return;
                soket->setProperty("yazildi", true);
                soket->write(ilkParca);
            });
        });
    }
    QUrl adres() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(serverPort())); }
};

// Fills the buffer with a repeatable pattern, so a test can build the same bytes again. The i /
// 977 term shifts the pattern so that it does not simply repeat after 256 bytes: byte 1 is 131,
// byte 2 is 262 & 0xff = 6, and byte 977 is 244 instead of 243.
QByteArray ornekKurulum(qsizetype boyut)
{
    QByteArray veri(boyut, Qt::Uninitialized);
    for (qsizetype i = 0; i < boyut; ++i)
        veri[i] = static_cast<char>((i * 131 + i / 977) & 0xff);
    return veri;
}

} // namespace

// The update dialog's steps, buttons and texts, and the whole path from the
// check to a started installer as the user goes through it.
class TstGuncellemePenceresi : public QObject
{
    Q_OBJECT

    TestImzacisi imzaci;
    // Holds the downloads, the fake installed copy and the fake installer's output, so removing it
    // clears what a test left on disk.
    std::unique_ptr<QTemporaryDir> gecici;
    std::unique_ptr<SahteSunucu> sahte;
    // Parent of the dialogs. Its visibility matters, because the check does not ask over a hidden
    // widget.
    std::unique_ptr<QWidget> kok;

    // Uses the public key of the fixture's own signer, so only manifests signed by imzaci pass.
    // Downloads go under gecici, where indirmeKlasorleri() looks for them.
    Guncelleyici::Ayarlar ayarlar(QList<QUrl> adresler) const
    {
        Guncelleyici::Ayarlar a;
        a.tabanAdresleri = std::move(adresler);
        a.acikAnahtar = imzaci.acikAnahtar();
        a.geciciDizin = gecici->path();
        // Two seconds for each of the three limits, below the five seconds that the QTRY macros
        // wait by default.
        a.manifestSuresi = a.yanitSuresi = a.parcaSuresi = std::chrono::milliseconds(2000);
        return a;
    }

    // Replaces the whole update entry, so a second call drops what the first one published.
    // Without dosyaVar the manifest is offered but the download answers 404. The installer is not
    // compared with the manifest here, which lets a test publish a pair that does not match.
    void yayinla(const QByteArray &kurulum, const Json &manifest, bool dosyaVar = true)
    {
        sahte->veri()["guncelleme"] = Json{{"manifest", manifest}, {"dosyalar", Json::object()}};
        if (dosyaVar)
            sahte->veri()["guncelleme"]["dosyalar"][TestImzacisi::dosyaAdi(QStringLiteral("1.5.0")).toStdString()] =
                kurulum.toBase64().toStdString();
    }

    // Makes the verified update data without a server, by signing a manifest and parsing it with
    // the matching key. The result is dereferenced at once, so it has to be a manifest that coz
    // accepts.
    GuncellemeBilgisi bilgi(const QByteArray &kurulum) const
    {
        return *GuncellemeBilgisi::coz(imzaci.manifest(QStringLiteral("1.5.0"), kurulum), QStringLiteral("1.4.2"),
                                       imzaci.acikAnahtar());
    }

    std::shared_ptr<Guncelleyici> guncelleyici(QList<QUrl> adresler) const
    {
        return std::make_shared<Guncelleyici>(ayarlar(std::move(adresler)));
    }

    // A fake installer that writes its arguments, one a line, and exits with `kod`.
    QByteArray betik(int kod) const
    {
        // The doubled backslash leaves \n for the shell's printf to interpret. With kod 3 the
        // script ends in "exit 3" and a newline, so the exit digit is the second byte from the
        // end; the tampering test relies on that.
        return "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + ciktiDosyasi().toUtf8() + "'\nexit "
            + QByteArray::number(kod) + "\n";
    }
    // Written only by the fake installer, so its existence shows that the installer ran.
    QString ciktiDosyasi() const { return QDir(gecici->path()).filePath(QStringLiteral("argumanlar.txt")); }

    // The installation as on an installed copy in `klasor`.
    static GuncellemePenceresi::Kurulum kurulumIle(const QString &klasor)
    {
        // The folder is captured by value because the function is called later, when the download
        // is done. surecBaslat starts a real process, so the published script is really executed.
        return [klasor](QString dosya) {
            guncelleme::KurulumOrtami ortam{klasor, {}, &guncelleme::surecBaslat};
            return guncelleme::kurulumuBaslat(std::move(dosya), std::move(ortam));
        };
    }
    // Makes a folder that passes for an installed copy. The empty unins000.exe is the difference:
    // the bare temporary folder, which lacks it, gets the "not installed" message in
    // kurulumHatalari().
    QString kuruluKlasor() const
    {
        const QString yol = QDir(gecici->path()).filePath(QStringLiteral("Kavrola"));
        QDir().mkpath(yol);
        QFile kaldirici(QDir(yol).filePath(QStringLiteral("unins000.exe")));
        kaldirici.open(QIODevice::WriteOnly);
        return yol;
    }

    // Lists the download folders still on disk; an empty list means that a failed or cancelled
    // download cleaned up after itself.
    QStringList indirmeKlasorleri() const
    {
        return QDir(gecici->path()).entryList({QStringLiteral("kavrola-guncelleme-*")}, QDir::Dirs);
    }

    // Looks for visible dialogs only, because a closed one can remain a child of kok until it is
    // deleted. Null therefore means that no dialog is open.
    GuncellemePenceresi *pencere() const
    {
        for (auto *p : kok->findChildren<GuncellemePenceresi *>()) {
            if (p->isVisible())
                return p;
        }
        return nullptr;
    }

    // Finds a button by object name, not by its text. The result is null for an unknown name, and
    // callers click it without a check.
    static QPushButton *dugme(GuncellemePenceresi *p, const char *ad)
    {
        return p->findChild<QPushButton *>(QLatin1String(ad));
    }
    // Returns the texts in child order, so comparing the list checks the order of the buttons as
    // well as which are shown. The dialog itself must be visible, or the list is empty.
    static QStringList gorunenDugmeler(GuncellemePenceresi *p)
    {
        QStringList sonuc;
        for (auto *d : p->findChildren<QPushButton *>()) {
            if (d->isVisible())
                sonuc << d->text();
        }
        return sonuc;
    }
    static QString metin(GuncellemePenceresi *p, const char *ad)
    {
        return p->findChild<QLabel *>(QLatin1String(ad))->text();
    }

    // Plays an installed 1.4.2 whose postponement is kept in the caller's string. The string is
    // captured by reference and must outlive the task, so tests declare it before the task.
    GuncellemeTakibi::Ortam ortam(QString &erteleme) const
    {
        return {ayarlar({QUrl(sahte->adres())}), [] { return QStringLiteral("1.4.2"); },
                [&erteleme] { return erteleme; }, [&erteleme](const QString &d) { erteleme = d; }};
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::uygula(false);
    }
    void init()
    {
        // Makes an unexpected update warning fail the test. Qt drops this setting after each test
        // function, hence init(); a warning that a test expects is let through with ignoreMessage.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Güncelleme")));
        gecici = std::make_unique<QTemporaryDir>(QDir::current().filePath(QStringLiteral("guncelleme-XXXXXX")));
        QVERIFY(gecici->isValid());
        sahte = std::make_unique<SahteSunucu>();
        QVERIFY(sahte->dinle());
        kok = std::make_unique<QWidget>();
        kok->resize(800, 600);
        // Shown because a hidden parent would make the check end without asking.
        kok->show();
    }
    void cleanup()
    {
        // The parent goes first and takes its dialogs with it. Objects waiting on deleteLater are
        // then deleted while the server and the folder still exist.
        kok.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sahte.reset();
        gecici.reset();
    }

    void sorAdimi_data()
    {
        QTest::addColumn<qint64>("boyut");
        QTest::addColumn<QString>("mb");
        // One MB is 1048576 bytes and halves round up: 52428800 is exactly 50, 1572864 is 1.5 and
        // shows 2, one byte less shows 1, and 100 bytes show 0.
        QTest::newRow("50 MB") << qint64(52428800) << "50";
        QTest::newRow("yarim yukari") << qint64(1572864) << "2";
        QTest::newRow("yarimdan az") << qint64(1572863) << "1";
        QTest::newRow("1 MB altinda") << qint64(100) << "0";
    }
    void sorAdimi()
    {
        QFETCH(qint64, boyut);
        QFETCH(QString, mb);
        // Built by hand, without a signature. Nothing is downloaded in this test, so the row of
        // a's need not match a file, and the address list and installer function can stay empty.
        GuncellemeBilgisi b{QStringLiteral("1.5.0"), TestImzacisi::dosyaAdi(QStringLiteral("1.5.0")),
                            QString(64, QLatin1Char('a')), boyut};
        GuncellemePenceresi p(b, QStringLiteral("1.4.2"), guncelleyici({}), {}, kok.get());
        p.show();
        QCOMPARE(p.adim(), GuncellemePenceresi::Adim::sor);
        QCOMPARE(metin(&p, "baslik"), QStringLiteral("Yeni sürüm var: 1.5.0"));
        QCOMPARE(metin(&p, "metin"),
                 QStringLiteral("Kullandığınız sürüm 1.4.2. Güncelleme (") + mb
                     + QStringLiteral(" MB) indirilip kurulur; program kapanıp yeni sürümle açılır. Windows yönetici "
                                      "izni isteyebilir."));
        QCOMPARE(gorunenDugmeler(&p), (QStringList{QStringLiteral("Sonra"), QStringLiteral("İndir ve kur")}));
    }

    void sonraKapatirVeErteler()
    {
        const QByteArray kurulum = ornekKurulum(1000);
        yayinla(kurulum, imzaci.manifest(QStringLiteral("1.5.0"), kurulum));
        QString erteleme;
        // Taken before the check starts, so it is a true lower bound for the postponement time
        // computed later.
        const qint64 once = QDateTime::currentMSecsSinceEpoch();
        QCoro::Task<> denetim = guncelleme_penceresi::guncellemeDenetle([this] { return kok.get(); }, ortam(erteleme));
        QTRY_VERIFY(pencere());
        dugme(pencere(), "sonra")->click();
        QTRY_VERIFY(denetim.isReady());
        QVERIFY(!pencere());
        // The stored form is version|milliseconds since the epoch. value() gives an empty string
        // for a missing part, so an empty postponement fails the comparison instead of crashing.
        const QStringList parcalar = erteleme.split(QLatin1Char('|'));
        QCOMPARE(parcalar.value(0), QStringLiteral("1.5.0"));
        // 86400000 ms is 24 hours, so the same version is put off for at least a day.
        QVERIFY(parcalar.value(1).toLongLong() >= once + 86400000);
        // The single request is the one for the manifest; declining must not fetch the installer.
        QCOMPARE(sahte->kayitlar().size(), 1);
    }

    void gosterilecekYerYoksaSorulmaz_data()
    {
        QTest::addColumn<bool>("yerVar");
        QTest::newRow("baglam yok") << false;
        QTest::newRow("baglam gizli") << true;
    }
    void gosterilecekYerYoksaSorulmaz()
    {
        QFETCH(bool, yerVar);
        const QByteArray kurulum = ornekKurulum(1000);
        yayinla(kurulum, imzaci.manifest(QStringLiteral("1.5.0"), kurulum));
        // Hidden in both rows; yerVar only chooses between returning this hidden widget and
        // returning null.
        kok->hide();
        QString erteleme;
        QCoro::Task<> denetim = guncelleme_penceresi::guncellemeDenetle(
            [this, yerVar]() -> QWidget * { return yerVar ? kok.get() : nullptr; }, ortam(erteleme));
        QTRY_VERIFY(denetim.isReady());
        QVERIFY(kok->findChildren<GuncellemePenceresi *>().isEmpty());
        // A question that was not shown must not count as postponed, or the user would miss the
        // update for a day.
        QVERIFY(erteleme.isEmpty());
        // The running mark has to be cleared on this early exit too, otherwise it would stay set
        // for later checks.
        QVERIFY(!GuncellemeTakibi::calisiyor());
    }

    // Check, ask, download, verify, start: the fake installer runs over the
    // fake installed copy with the silent switches, and its exit code decides
    // the closing message.
    void bastanSonaKurulum_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        // Both exit codes end in the error step. Code 3 means the installation did not complete;
        // code 0 means it did, yet this program is still running, which a real update would have
        // ended.
        QTest::newRow("kurulum yarim") << 3 << "Kurulum tamamlanmadı. Windows yönetici izni verilmemiş olabilir.";
        QTest::newRow("program kapanmadi") << 0 << "Kurulum bitti ama program kapanmadı. Programı kapatıp yeniden açın.";
    }
    void bastanSonaKurulum()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        const QByteArray kurulum = betik(kod);
        yayinla(kurulum, imzaci.manifest(QStringLiteral("1.5.0"), kurulum));
        const QString klasor = kuruluKlasor();
        QString erteleme;
        QCoro::Task<> denetim = guncelleme_penceresi::guncellemeDenetle([this] { return kok.get(); }, ortam(erteleme),
                                                                        kurulumIle(klasor));
        QTRY_VERIFY(pencere());
        GuncellemePenceresi *p = pencere();
        dugme(p, "indir_ve_kur")->click();
        // Compared without waiting: the click switches the step before it returns to the test.
        QCOMPARE(p->adim(), GuncellemePenceresi::Adim::indiriliyor);
        QCOMPARE(metin(p, "baslik"), QStringLiteral("Güncelleme indiriliyor"));
        QCOMPARE(gorunenDugmeler(p), QStringList{QStringLiteral("İptal")});
        QTRY_COMPARE(p->adim(), GuncellemePenceresi::Adim::hata);
        QCOMPARE(metin(p, "baslik"), QStringLiteral("Güncelleme yapılamadı"));
        QCOMPARE(metin(p, "metin"), mesaj);
        QCOMPARE(gorunenDugmeler(p), (QStringList{QStringLiteral("Kapat"), QStringLiteral("Tekrar dene")}));
        // The download had finished before the installer ended, so the error step keeps the full
        // percentage.
        QCOMPARE(metin(p, "yuzde"), QStringLiteral("%100"));

        QFile argumanlar(ciktiDosyasi());
        QVERIFY(argumanlar.open(QIODevice::ReadOnly));
        // The script writes one argument a line; skipping empty parts drops the piece after the
        // last newline. The comparison covers the order of the switches too.
        QCOMPARE(QString::fromUtf8(argumanlar.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("/SILENT"), QStringLiteral("/SUPPRESSMSGBOXES"),
                              QStringLiteral("/NORESTART"), QStringLiteral("/CLOSEAPPLICATIONS"),
                              QStringLiteral("/CURRENTUSER"), QStringLiteral("/DIR=") + QDir::toNativeSeparators(klasor)}));

        dugme(p, "kapat")->click();
        QTRY_VERIFY(denetim.isReady());
        // Closing after a failed installation postpones the version, just as declining does.
        QVERIFY(erteleme.startsWith(QStringLiteral("1.5.0|")));
    }

    // A manifest under another key never reaches the user; an installer with
    // one byte changed fails verification. The installer never runs.
    void dogrulanamayanKurulumCalismaz_data()
    {
        QTest::addColumn<bool>("baskaAnahtar");
        QTest::newRow("baska anahtarla imzali manifest") << true;
        QTest::newRow("kurulumda bir bayt degismis") << false;
    }
    void dogrulanamayanKurulumCalismaz()
    {
        QFETCH(bool, baskaAnahtar);
        QByteArray kurulum = betik(0);
        // The manifest is made before the installer is altered, so it describes the untouched
        // bytes. The temporary signer has a key of its own, which does not match the public key
        // that ortam() hands over.
        const Json manifest = baskaAnahtar ? TestImzacisi().manifest(QStringLiteral("1.5.0"), kurulum)
                                           : imzaci.manifest(QStringLiteral("1.5.0"), kurulum);
        // Turns "exit 0" into "exit 7". The size stays the same and the script would still run and
        // write its output, so the missing file at the end proves that it was not started.
        if (!baskaAnahtar)
            kurulum[kurulum.size() - 2] = '7';
        yayinla(kurulum, manifest);
        QString erteleme;
        QCoro::Task<> denetim = guncelleme_penceresi::guncellemeDenetle(
            [this] { return kok.get(); }, ortam(erteleme), kurulumIle(kuruluKlasor()));
        if (baskaAnahtar) {
            // Registering this after the check has started is early enough, because the server's
            // answer needs the event loop, which first runs in the QTRY below. The test also fails
            // if the message never comes.
            QTest::ignoreMessage(QtWarningMsg, "Güncelleme imzası geçersiz: 1.5.0");
            QTRY_VERIFY(denetim.isReady());
            QVERIFY(kok->findChildren<GuncellemePenceresi *>().isEmpty());
            QVERIFY(erteleme.isEmpty());
        } else {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Güncelleme indirilemedi \\(127\\.0\\.0\\.1\\): ")));
            QTRY_VERIFY(pencere());
            GuncellemePenceresi *p = pencere();
            dugme(p, "indir_ve_kur")->click();
            QTRY_COMPARE(p->adim(), GuncellemePenceresi::Adim::hata);
            QCOMPARE(p->hataMetni(), QStringLiteral("İndirilen dosya doğrulanamadı; kurulum iptal edildi."));
            // The rejected file is already removed when the error appears, before the user closes
            // the dialog.
            QVERIFY(indirmeKlasorleri().isEmpty());
            dugme(p, "kapat")->click();
            QTRY_VERIFY(denetim.isReady());
        }
        QVERIFY(!QFileInfo::exists(ciktiDosyasi()));
    }

    void iptalSessizceKapatir()
    {
        // 409600 bytes, of which the first part carries 1000. That is about 0.24 percent, so
        // progress is above zero while the label still shows %0.
        const QByteArray kurulum = ornekKurulum(400 * 1024);
        ParcaliSunucu sunucu;
        sunucu.ilkParca = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
            + QByteArray::number(kurulum.size()) + "\r\n\r\n" + kurulum.left(1000);
        bool kuruldu = false;
        // The fake server is listed as a second address only to show that a cancel does not move
        // on to it.
        QCoro::Task<> soru = guncelleme_penceresi::guncellemeSor(
            kok.get(), bilgi(kurulum), guncelleyici({sunucu.adres(), QUrl(sahte->adres())}), QStringLiteral("1.4.2"),
            [&kuruldu](QString) -> QCoro::Task<int> {
                kuruldu = true;
                co_return 0;
            });
        // No waiting is needed: the dialog is already open when guncellemeSor first suspends and
        // hands back its task.
        GuncellemePenceresi *p = pencere();
        QVERIFY(p);
        dugme(p, "indir_ve_kur")->click();
        QTRY_VERIFY(p->ilerleme() > 0);
        QCOMPARE(metin(p, "yuzde"), QStringLiteral("%0"));
        dugme(p, "iptal")->click();
        QVERIFY(p->isVisible());
        // The dialog is still up right after the click and closes once the event loop runs again.
        // The remaining bytes give the download in progress something to read. The socket is set
        // by now, since progress was above zero.
        sunucu.soket->write(kurulum.mid(1000));
        QTRY_VERIFY(soru.isReady());
        QVERIFY(!pencere());
        QVERIFY(!kuruldu);
        QVERIFY(indirmeKlasorleri().isEmpty());
        QVERIFY2(sahte->kayitlar().isEmpty(), "a cancel tries no other address");
    }

    void tekrarDenemeBastanBaslar()
    {
        const QByteArray kurulum = ornekKurulum(5000);
        // Published without the file, so the first attempt gets a 404.
        yayinla(kurulum, imzaci.manifest(QStringLiteral("1.5.0"), kurulum), false);
        QCoro::Task<> soru = guncelleme_penceresi::guncellemeSor(
            kok.get(), bilgi(kurulum), guncelleyici({QUrl(sahte->adres())}), QStringLiteral("1.4.2"),
            [](QString) -> QCoro::Task<int> { co_return 0; });
        GuncellemePenceresi *p = pencere();
        QTest::ignoreMessage(QtWarningMsg, "Güncelleme indirilemedi (127.0.0.1): Sunucu güncellemeyi vermedi (404).");
        dugme(p, "indir_ve_kur")->click();
        QTRY_COMPARE(p->adim(), GuncellemePenceresi::Adim::hata);
        QCOMPARE(p->hataMetni(), QStringLiteral("Sunucu güncellemeyi vermedi (404)."));

        // Replaces the entry with one that has the file, so the same dialog can succeed on its
        // second attempt.
        yayinla(kurulum, imzaci.manifest(QStringLiteral("1.5.0"), kurulum));
        dugme(p, "tekrar_dene")->click();
        // These checks run before the event loop does, so they see the reset made by the click
        // itself, not the progress of the new download.
        QCOMPARE(p->adim(), GuncellemePenceresi::Adim::indiriliyor);
        QCOMPARE(p->ilerleme(), 0.0);
        QCOMPARE(metin(p, "yuzde"), QStringLiteral("%0"));
        QTRY_COMPARE(p->adim(), GuncellemePenceresi::Adim::hata);
        QCOMPARE(p->hataMetni(), QStringLiteral("Kurulum bitti ama program kapanmadı. Programı kapatıp yeniden açın."));
        QCOMPARE(p->ilerleme(), 1.0);
        dugme(p, "kapat")->click();
        QTRY_VERIFY(soru.isReady());
    }

    void kurulurkenKapatilamaz()
    {
        const QByteArray kurulum = ornekKurulum(5000);
        yayinla(kurulum, imzaci.manifest(QStringLiteral("1.5.0"), kurulum));
        Kapi kapi;
        QCoro::Task<> soru = guncelleme_penceresi::guncellemeSor(
            kok.get(), bilgi(kurulum), guncelleyici({QUrl(sahte->adres())}), QStringLiteral("1.4.2"),
            [&kapi](QString) -> QCoro::Task<int> {
                // Suspends until the signal is emitted and yields its argument. An emission that
                // nobody awaits is lost, so the test emits only after the installing step is
                // reached.
                const auto kod = co_await qCoro(&kapi, &Kapi::acildi);
                co_return kod;
            });
        GuncellemePenceresi *p = pencere();
        dugme(p, "indir_ve_kur")->click();
        QTRY_COMPARE(p->adim(), GuncellemePenceresi::Adim::kuruluyor);
        QCOMPARE(metin(p, "baslik"), QStringLiteral("Kurulum başlatıldı"));
        QCOMPARE(metin(p, "metin"), QStringLiteral("Windows yönetici izni isterse onaylayın. Program kapanıp güncellenecek."));
        QVERIFY(gorunenDugmeler(p).isEmpty());
        // Neither Escape nor close() may hide the dialog while the installer runs.
        QTest::keyClick(p, Qt::Key_Escape);
        p->close();
        QVERIFY(p->isVisible());
        // Ends the installer with a non-zero code, which leads to the error step, where Escape
        // works again.
        Q_EMIT kapi.acildi(1);
        QTRY_COMPARE(p->adim(), GuncellemePenceresi::Adim::hata);
        QTest::keyClick(p, Qt::Key_Escape);
        QTRY_VERIFY(soru.isReady());
    }

    void kurulumHatalari_data()
    {
        QTest::addColumn<bool>("kurulu");
        QTest::addColumn<QString>("mesaj");
        // Here the installer function throws, and the user is pointed to the web address instead
        // of seeing the exception's text.
        QTest::newRow("baslatilamadi") << true
                                       << "Güncelleme yapılamadı. Yeni sürümü " + guncelleme::webAdresi()
                                              + " adresinden de indirebilirsiniz.";
        QTest::newRow("kurulu kopya degil") << false << "Bu kopya kurulumla yüklenmemiş; yeni sürümü siteden indirip kurun.";
    }
    void kurulumHatalari()
    {
        QFETCH(bool, kurulu);
        QFETCH(QString, mesaj);
        const QByteArray kurulum = ornekKurulum(5000);
        yayinla(kurulum, imzaci.manifest(QStringLiteral("1.5.0"), kurulum));
        GuncellemePenceresi::Kurulum kur = kurulu
            ? GuncellemePenceresi::Kurulum([](QString) -> QCoro::Task<int> {
                  throw std::runtime_error("başlatılamadı");
                  // Never reached, but it makes the lambda a coroutine. Without it the exception
                  // would leave the call directly instead of being delivered when the task is
                  // awaited.
                  co_return 0;
              })
            : kurulumIle(gecici->path());
        QCoro::Task<> soru = guncelleme_penceresi::guncellemeSor(kok.get(), bilgi(kurulum),
                                                                 guncelleyici({QUrl(sahte->adres())}),
                                                                 QStringLiteral("1.4.2"), kur);
        GuncellemePenceresi *p = pencere();
        dugme(p, "indir_ve_kur")->click();
        QTRY_COMPARE(p->adim(), GuncellemePenceresi::Adim::hata);
        QCOMPARE(p->hataMetni(), mesaj);
        dugme(p, "kapat")->click();
        QTRY_VERIFY(soru.isReady());
    }

    void zamanlayiciIlkVePeriyodik()
    {
        QWidget kokPencere;
        auto *varsayilan = new GuncellemeZamanlayicisi(&kokPencere);
        auto *ilk = varsayilan->findChild<QTimer *>(QStringLiteral("ilk_denetim"));
        auto *periyodik = varsayilan->findChild<QTimer *>(QStringLiteral("periyodik_denetim"));
        QVERIFY(ilk && ilk->isActive() && ilk->isSingleShot());
        // Ten seconds, longer than the QTRY wait below, so this default instance starts no real
        // check during the test.
        QCOMPARE(ilk->interval(), 10000);
        QVERIFY(periyodik && periyodik->isActive() && !periyodik->isSingleShot());
        // 14400000 ms is four hours.
        QCOMPARE(periyodik->interval(), 14400000);

        int denetim = 0;
        new GuncellemeZamanlayicisi(&kokPencere, {std::chrono::milliseconds(0), std::chrono::milliseconds(1)},
                                    [&denetim] { ++denetim; });
        // The single-shot timer can add only one call, so a count of three shows that the periodic
        // one repeats.
        QTRY_VERIFY(denetim >= 3);
    }
};

// The .moc include that follows is needed because classes with Q_OBJECT are declared in this .cpp.
KAVROLA_TEST(TstGuncellemePenceresi)
#include "tst_guncelleme_penceresi.moc"
