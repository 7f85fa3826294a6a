#include "cekirdek/ortak/guncelleme.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "tst_guncelleme_imzaci.h"
#include "yardimci_ag.h"
#include "yardimci_gorev.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QCoro/QCoroSignal>

#include <stdexcept>

namespace {

// A loopback server whose every answer the test writes by hand: whole,
// cut short, stalled, or in pieces that the test releases.
class AkisSunucusu : public QTcpServer
{
public:
    // Called once per connection, when the request headers are complete. Left empty, the request
    // is still recorded but the client gets no answer and the connection stays open.
    std::function<void(QTcpSocket *)> isleyici;
    QList<QByteArray> istekler; // the request lines

    AkisSunucusu()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the loop
            // takes them until none is left.
            while (QTcpSocket *soket = nextPendingConnection()) {
                connect(soket, &QTcpSocket::readyRead, soket, [this, soket] {
                    // A request may arrive split over several readyRead signals. The bytes so far
                    // are kept as a property of the socket, so each connection has its own buffer
                    // and it goes away with the socket.
                    const QByteArray tampon = soket->property("tampon").toByteArray() + soket->readAll();
                    soket->setProperty("tampon", tampon);
                    if (soket->property("alindi").toBool() || !tampon.contains("\r\n\r\n"))
                        return;
                    // Set before the handler runs, so bytes that arrive later on the same
                    // connection cannot record the request twice or send a second answer.
                    soket->setProperty("alindi", true);
                    istekler.append(tampon.left(tampon.indexOf("\r\n")));
                    if (isleyici)
                        isleyici(soket);
                });
            }
        });
    }

    // listen() was given no port, so the system picks a free one and the address is known only
    // after construction.
    QUrl adres() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(serverPort())); }

    // Without uzunluk there is no Content-Length header, and the end of the body is then marked by
    // the connection closing. A body cut short looks like a normal end to the client in that case;
    // with a length it is a broken transfer. The download tests use both.
    static QByteArray basliklar(int durum, const QByteArray &tur, std::optional<qint64> uzunluk)
    {
        QByteArray y = "HTTP/1.1 " + QByteArray::number(durum) + " X\r\nContent-Type: " + tur + "\r\n";
        if (uzunluk)
            y += "Content-Length: " + QByteArray::number(*uzunluk) + "\r\n";
        return y + "Connection: close\r\n\r\n";
    }

    // Sends a whole answer and closes.
    static std::function<void(QTcpSocket *)> yanit(int durum, QByteArray tur, QByteArray govde)
    {
        // Captures by value, because the answer is sent from the event loop long after the
        // arguments of yanit() are gone. disconnectFromHost() first lets the pending bytes go out,
        // so large bodies arrive whole.
        return [=](QTcpSocket *s) {
            s->write(basliklar(durum, tur, govde.size()) + govde);
            s->disconnectFromHost();
        };
    }
};

// Something that looks like an installer and is large enough to arrive in several pieces.
QByteArray ornekKurulum(qsizetype boyut = 700 * 1024)
{
    QByteArray veri(boyut, Qt::Uninitialized);
    // The same size gives the same bytes in each run. The i / 977 term keeps the pattern from
    // simply repeating after 256 bytes: at i = 977 the low byte is 244, where i * 131 alone would
    // give 243.
    for (qsizetype i = 0; i < boyut; ++i)
        veri[i] = static_cast<char>((i * 131 + i / 977) & 0xff);
    return veri;
}

// The client's clock in milliseconds. Expected values are derived from it: divided by 60000 it
// gives 28333333 for the manifest query, and one day later is 1700086400000 for a deferral.
constexpr qint64 sabitSaat = 1'700'000'000'000;

// Runs the action and returns a copy of the H it threw, or nullopt if it threw nothing. An
// exception of another type passes through, so a wrong error type is not mistaken for the expected
// one.
template<typename H>
std::optional<H> yakala(const std::function<void()> &is)
{
    try {
        is();
    } catch (const H &h) {
        return h;
    }
    return std::nullopt;
}

} // namespace

// Holds a question open until the test lets it go.
class Kapi : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void acildi();
};

// The update client against loopback servers: the manifest's address
// fallback, the verified download, the check with its deferral, and the
// installer's start, up to the whole path from check to a started installer.
class TstGuncellemeAg : public QObject
{
    Q_OBJECT

    TestImzacisi imzaci;
    std::unique_ptr<QTemporaryDir> gecici;
    std::unique_ptr<SahteSunucu> sahte;

    // Settings shared by the tests: the key of this object's own signer, downloads inside the
    // temporary folder, and the fixed clock. The limits of 300 ms keep the stalled-server rows
    // short; an answer that a test holds back for longer counts as a failure of that address.
    Guncelleyici::Ayarlar ayarlar(QList<QUrl> adresler) const
    {
        Guncelleyici::Ayarlar a;
        a.tabanAdresleri = std::move(adresler);
        a.acikAnahtar = imzaci.acikAnahtar();
        a.geciciDizin = gecici->path();
        a.manifestSuresi = std::chrono::milliseconds(300);
        a.yanitSuresi = std::chrono::milliseconds(300);
        a.parcaSuresi = std::chrono::milliseconds(300);
        a.saat = [] { return sabitSaat; };
        return a;
    }

    // The fake service offers version 1.5.0 with this installer.
    void yayinla(const QByteArray &kurulum, std::optional<Json> manifest = std::nullopt)
    {
        // The manifest and the file name are both built from this version, so the file stands in
        // the service under the name belonging to it. The optional manifest lets a test announce
        // something other than what the signer would produce for these bytes.
        const QString surum = QStringLiteral("1.5.0");
        sahte->veri()["guncelleme"] = Json{
            {"manifest", manifest ? *manifest : imzaci.manifest(surum, kurulum)},
            {"dosyalar", {{TestImzacisi::dosyaAdi(surum).toStdString(), kurulum.toBase64().toStdString()}}}};
    }

    QUrl sahteAdres() const { return QUrl(sahte->adres()); }

    // Download folders in the temporary folder, found by their name prefix. The tests use the list
    // to see whether a failed attempt cleaned up after itself.
    QStringList indirmeKlasorleri() const
    {
        return QDir(gecici->path()).entryList({QStringLiteral("kavrola-guncelleme-*")}, QDir::Dirs);
    }

    // Builds the information straight from a signed manifest, so download tests cause no manifest
    // request and can count requests exactly. The result is dereferenced unchecked, which holds
    // because the signer and the key match and 1.5.0 is above 1.4.2.
    GuncellemeBilgisi bilgi(const QByteArray &kurulum) const
    {
        return *GuncellemeBilgisi::coz(imzaci.manifest(QStringLiteral("1.5.0"), kurulum), QStringLiteral("1.4.2"),
                                       imzaci.acikAnahtar());
    }

    // A fake installer: writes its arguments, one a line, and exits with 3.
    QByteArray betik(const QString &ciktiDosyasi) const
    {
        // The path stands in single quotes in the script, so it must not contain one itself. The
        // text ends in "3" and a newline; the end-to-end test relies on that when it changes the
        // second byte from the end.
        return "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + ciktiDosyasi.toUtf8() + "'\nexit 3\n";
    }

    // A folder that looks like an installed copy.
    QString kuruluKlasor(const QString &ad) const
    {
        const QString yol = QDir(gecici->path()).filePath(ad);
        QDir().mkpath(yol);
        // An empty uninstaller is enough to make the folder pass as installed. Opening it for
        // writing creates it, and it is closed when the function returns.
        QFile kaldirici(QDir(yol).filePath(QStringLiteral("unins000.exe")));
        kaldirici.open(QIODevice::WriteOnly);
        return yol;
    }

private Q_SLOTS:
    void init()
    {
        // Works together with ignoreMessage: an expected warning is consumed there and must also
        // really appear, while an unexpected one fails the test. Every log line of the client is
        // thus accounted for, provided it starts with this word.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Güncelleme")));
        // Inside the build folder, so the fake installer can run wherever /tmp forbids it.
        gecici = std::make_unique<QTemporaryDir>(QDir::current().filePath(QStringLiteral("guncelleme-XXXXXX")));
        QVERIFY(gecici->isValid());
        sahte = std::make_unique<SahteSunucu>();
        QVERIFY(sahte->dinle());
    }
    // Also runs after a failed row, so a row that stops halfway leaves nothing behind for the
    // next.
    void cleanup()
    {
        sahte.reset();
        gecici.reset();
    }

    // What the first address answers, and whether the second is then asked.
    void manifestAdresSirasi_data()
    {
        QTest::addColumn<int>("ilk");
        QTest::addColumn<bool>("ikinciSorulur");
        QTest::addColumn<bool>("guncellemeVar");
        QTest::addColumn<QString>("gunluk");
        // The values are used as plain numbers in the switch of the test below, so the order here
        // and the case numbers there have to change together.
        enum { yok404, html, eskiSurum, jsonDegil, dizi, utf8Degil, durum500, takilir, kapali, baskaAnahtar };
        const QString denetlenemedi = QStringLiteral("^Güncelleme denetlenemedi \\(127\\.0\\.0\\.1\\): .+");
        // A 404 or a JSON object settles the question, even if the object is too old or wrongly
        // signed. A web page, broken JSON, an array, a 500 or silence sends the client on. The
        // second address offers a valid 1.5.0, so an update is found in exactly the rows where it
        // is asked.
        QTest::newRow("404: guncelleme yok") << int(yok404) << false << false << "";
        QTest::newRow("html sayfa") << int(html) << true << true << "";
        QTest::newRow("denetimi gecmeyen nesne") << int(eskiSurum) << false << false << "";
        QTest::newRow("json degil") << int(jsonDegil) << true << true << denetlenemedi;
        QTest::newRow("nesne degil") << int(dizi) << true << true << "";
        QTest::newRow("utf-8 degil") << int(utf8Degil) << true << true << denetlenemedi;
        QTest::newRow("500") << int(durum500) << true << true << "";
        QTest::newRow("sunucu takilir") << int(takilir) << true << true << denetlenemedi;
        QTest::newRow("baglanti yok") << int(kapali) << true << true << denetlenemedi;
        QTest::newRow("baska anahtarla imzali")
            << int(baskaAnahtar) << false << false << QStringLiteral("^Güncelleme imzası geçersiz: 1\\.5\\.0$");
    }
    void manifestAdresSirasi()
    {
        QFETCH(int, ilk);
        QFETCH(bool, ikinciSorulur);
        QFETCH(bool, guncellemeVar);
        QFETCH(QString, gunluk);
        const QByteArray kurulum = ornekKurulum(1000);
        yayinla(kurulum);
        // The html and array rows send this valid manifest too, so it is the content type or the
        // enclosing array alone that makes the answer unusable.
        const QByteArray gecerli = QByteArray::fromStdString(imzaci.manifest(QStringLiteral("1.5.0"), kurulum).dump());

        AkisSunucusu birinci;
        const QByteArray json = "application/json";
        switch (ilk) {
        case 0: birinci.isleyici = AkisSunucusu::yanit(404, json, "{}"); break;
        case 1: birinci.isleyici = AkisSunucusu::yanit(200, "text/html; charset=utf-8", gecerli); break;
        case 2:
            // Correctly signed, but 1.4.0 is below the running 1.4.2, so there is no update and
            // the next address is not asked.
            birinci.isleyici = AkisSunucusu::yanit(
                200, json, QByteArray::fromStdString(imzaci.manifest(QStringLiteral("1.4.0"), kurulum).dump()));
            break;
        case 3: birinci.isleyici = AkisSunucusu::yanit(200, json, "merhaba"); break;
        case 4: birinci.isleyici = AkisSunucusu::yanit(200, json, "[" + gecerli + "]"); break;
        // The byte 0xff cannot occur in UTF-8, so the text is invalid although its JSON structure
        // is complete.
        case 5: birinci.isleyici = AkisSunucusu::yanit(200, json, "{\"surum\": \"1.5.0\xff\"}"); break;
        case 6: birinci.isleyici = AkisSunucusu::yanit(500, json, "{}"); break;
        // Takes the request and stays silent, so the attempt ends through the time limit.
        case 7: birinci.isleyici = [](QTcpSocket *) {}; break;
        case 8: break;
        case 9:
            // A separate TestImzacisi signs here, not the one whose public key the client is
            // configured with. Everything else in the manifest matches the valid one.
            birinci.isleyici = AkisSunucusu::yanit(
                200, json, QByteArray::fromStdString(TestImzacisi().manifest(QStringLiteral("1.5.0"), kurulum).dump()));
            break;
        }
        const QUrl ilkAdres = ilk == 8 ? HamSunucu::kapaliAdres() : birinci.adres();
        if (!gunluk.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(gunluk));

        Guncelleyici g(ayarlar({ilkAdres, sahteAdres()}));
        const auto sonuc = sonucunuAl(g.denetle(QStringLiteral("1.4.2")));
        QCOMPARE(sonuc.has_value(), guncellemeVar);
        if (guncellemeVar)
            QCOMPARE(sonuc->sha256, TestImzacisi::ozet(kurulum));
        // The fake service is the second address, so its request log tells whether the client
        // moved on.
        QCOMPARE(!sahte->kayitlar().isEmpty(), ikinciSorulur);
        if (ilk != 8) {
            QCOMPARE(birinci.istekler.size(), 1);
            // The query carries the clock in whole minutes, here t=28333333, so it changes once a
            // minute rather than with each request.
            QCOMPARE(birinci.istekler[0],
                     QByteArray("GET /indir/program/windows.json?t=") + QByteArray::number(sabitSaat / 60000)
                         + " HTTP/1.1");
        }
    }

    void manifestIstegiYalin()
    {
        yayinla(ornekKurulum(1000));
        // The last character of the address is dropped, and the path seen by the service must
        // still come out the same as with the full address.
        Guncelleyici g(ayarlar({QUrl(sahte->adres().chopped(1))}));
        QVERIFY(sonucunuAl(g.denetle(QStringLiteral("1.4.2"))));
        QCOMPARE(sahte->kayitlar().size(), 1);
        const auto &kayit = sahte->kayitlar()[0];
        QCOMPARE(kayit.yol, QStringLiteral("/indir/program/windows.json"));
        QVERIFY(kayit.anahtar.isEmpty());
        // Header names are not case-sensitive, so they are compared in lower case.
        for (const auto &[ad, deger] : kayit.basliklar)
            QVERIFY2(ad.toLower() != "authorization", deger.constData());
    }

    void indirmeTamVeDogru()
    {
        const QByteArray kurulum = ornekKurulum();
        yayinla(kurulum);
        Guncelleyici g(ayarlar({sahteAdres()}));
        QList<double> adimlar;
        const QString dosya = sonucunuAl(g.indir(bilgi(kurulum), [&](double o) { adimlar.append(o); },
                                                          std::make_shared<IptalBelirteci>()));
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kurulum);
        QCOMPARE(QFileInfo(dosya).fileName(), QStringLiteral("Kavrola-Yonetim-Kurulum-1.5.0.exe"));
        // value(0) gives an empty string if no folder is found, so the comparison fails instead of
        // reading past the list. Together with the next check it proves that the file lies
        // directly in its own download folder under the configured directory.
        QCOMPARE(QFileInfo(dosya).dir().dirName(), indirmeKlasorleri().value(0));
        QCOMPARE(QFileInfo(dosya).dir().absolutePath(),
                 QDir(gecici->path()).absoluteFilePath(indirmeKlasorleri().value(0)));
        QVERIFY2(adimlar.size() > 1, "the installer arrives in pieces");
        // Equal neighbours are allowed; progress may pause but must not go back, and it has to end
        // at exactly 1.0.
        QVERIFY(std::is_sorted(adimlar.cbegin(), adimlar.cend()));
        QCOMPARE(adimlar.last(), 1.0);
    }

    // Every failure of one attempt on the only address: its message, its log
    // line, and no folder left behind.
    void indirmeHatalari_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesaj");
        // As in the manifest test, the order must match the case numbers in the switch below.
        enum { fazla, degismis, erkenBiter, uzunlukEksik, yok404, html, govdedeTakilir, baslikta };
        const QString baglanti =
            QStringLiteral("Güncelleme indirilemedi. İnternet bağlantınızı kontrol edip tekrar deneyin.");
        // The texts fall into three groups: the content is wrong, the server refused with a
        // status, or the transfer broke or stalled. The last group shares the connection message.
        QTest::newRow("bir bayt fazla") << int(fazla) << "İndirilen dosya beklenenden büyük; kurulum iptal edildi.";
        QTest::newRow("bir bayt degismis") << int(degismis) << "İndirilen dosya doğrulanamadı; kurulum iptal edildi.";
        QTest::newRow("erken kapanir") << int(erkenBiter) << "İndirilen dosya doğrulanamadı; kurulum iptal edildi.";
        QTest::newRow("uzunluktan once kopar") << int(uzunlukEksik) << baglanti;
        QTest::newRow("404") << int(yok404) << "Sunucu güncellemeyi vermedi (404).";
        QTest::newRow("html") << int(html) << "Sunucu güncellemeyi vermedi (200).";
        QTest::newRow("govdede takilir") << int(govdedeTakilir) << baglanti;
        QTest::newRow("yanit baslamaz") << int(baslikta) << baglanti;
    }
    void indirmeHatalari()
    {
        QFETCH(int, durum);
        QFETCH(QString, mesaj);
        const QByteArray kurulum = ornekKurulum();
        const QByteArray ikili = "application/octet-stream";
        AkisSunucusu sunucu;
        QByteArray degismis = kurulum;
        // Flips one bit in the middle. The length stays as announced, so the size cannot reveal
        // the change and the digest has to.
        degismis[degismis.size() / 2] = static_cast<char>(degismis[degismis.size() / 2] ^ 1);
        switch (durum) {
        case 0: sunucu.isleyici = AkisSunucusu::yanit(200, ikili, kurulum + "x"); break;
        case 1: sunucu.isleyici = AkisSunucusu::yanit(200, ikili, degismis); break;
        case 2:
            // Half of the file without a Content-Length, then a close. HTTP takes this as a
            // complete body, so the error shows up in the verification and not as a connection
            // problem.
            sunucu.isleyici = [&](QTcpSocket *s) {
                s->write(AkisSunucusu::basliklar(200, ikili, std::nullopt) + kurulum.left(kurulum.size() / 2));
                s->disconnectFromHost();
            };
            break;
        case 3:
            // The same half, 358400 of 716800 announced bytes. Now the close comes before the
            // promised length, so it is a network error and gives the connection message.
            sunucu.isleyici = [&](QTcpSocket *s) {
                s->write(AkisSunucusu::basliklar(200, ikili, kurulum.size()) + kurulum.left(kurulum.size() / 2));
                s->disconnectFromHost();
            };
            break;
        case 4: sunucu.isleyici = AkisSunucusu::yanit(404, "application/json", "{}"); break;
        // The bytes are right, but the content type is that of a web page. The client refuses it,
        // and the message shows status 200.
        case 5: sunucu.isleyici = AkisSunucusu::yanit(200, "text/html", kurulum); break;
        case 6:
            // Sends the headers and 1000 bytes, then keeps the connection open, so the attempt has
            // to end by the time limit while the body is under way.
            sunucu.isleyici = [&](QTcpSocket *s) {
                s->write(AkisSunucusu::basliklar(200, ikili, kurulum.size()) + kurulum.left(1000));
            };
            break;
        case 7: sunucu.isleyici = [](QTcpSocket *) {}; break;
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Güncelleme indirilemedi \\(127\\.0\\.0\\.1\\): .+")));
        Guncelleyici g(ayarlar({sunucu.adres()}));
        const auto hata = yakala<GuncellemeHatasi>([&] {
            sonucunuAl(g.indir(bilgi(kurulum), {}, std::make_shared<IptalBelirteci>()));
        });
        QVERIFY(hata);
        QCOMPARE(hata->mesaj(), mesaj);
        // The folder must be gone in the rows that fail before any data as well as in those that
        // had already received part of the file.
        QVERIFY(indirmeKlasorleri().isEmpty());
    }

    void sonAdresinHatasiKararVerir_data()
    {
        QTest::addColumn<bool>("ilkKapali");
        QTest::addColumn<QString>("mesaj");
        // Both addresses fail in both rows; just the order differs. The message follows the
        // address tried last, so a 404 from the first is replaced by the connection error of the
        // second, and the other way round.
        QTest::newRow("404 sonra baglanti yok")
            << false << "Güncelleme indirilemedi. İnternet bağlantınızı kontrol edip tekrar deneyin.";
        QTest::newRow("baglanti yok sonra 404") << true << "Sunucu güncellemeyi vermedi (404).";
    }
    void sonAdresinHatasiKararVerir()
    {
        QFETCH(bool, ilkKapali);
        QFETCH(QString, mesaj);
        const QByteArray kurulum = ornekKurulum(1000);
        AkisSunucusu sunucu;
        sunucu.isleyici = AkisSunucusu::yanit(404, "application/json", "{}");
        const QList<QUrl> adresler = ilkKapali ? QList<QUrl>{HamSunucu::kapaliAdres(), sunucu.adres()}
                                               : QList<QUrl>{sunucu.adres(), HamSunucu::kapaliAdres()};
        // One ignoreMessage call consumes one message. Both addresses log a failure, so the same
        // pattern is registered twice.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Güncelleme indirilemedi \\(127\\.0\\.0\\.1\\): ")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Güncelleme indirilemedi \\(127\\.0\\.0\\.1\\): ")));
        Guncelleyici g(ayarlar(adresler));
        const auto hata = yakala<GuncellemeHatasi>([&] {
            sonucunuAl(g.indir(bilgi(kurulum), {}, std::make_shared<IptalBelirteci>()));
        });
        QVERIFY(hata);
        QCOMPARE(hata->mesaj(), mesaj);
    }

    void yedekAdrestenIndirir()
    {
        const QByteArray kurulum = ornekKurulum(5000);
        yayinla(kurulum);
        AkisSunucusu birinci;
        birinci.isleyici = AkisSunucusu::yanit(404, "application/json", "{}");
        QTest::ignoreMessage(QtWarningMsg, "Güncelleme indirilemedi (127.0.0.1): Sunucu güncellemeyi vermedi (404).");
        Guncelleyici g(ayarlar({birinci.adres(), sahteAdres()}));
        const QString dosya = sonucunuAl(g.indir(bilgi(kurulum), {}, std::make_shared<IptalBelirteci>()));
        QVERIFY(QFileInfo::exists(dosya));
        // Unlike the manifest request, the installer request carries no time query.
        QCOMPARE(birinci.istekler.value(0), QByteArray("GET /indir/program/Kavrola-Yonetim-Kurulum-1.5.0.exe HTTP/1.1"));
        QCOMPARE(sahte->kayitlar().size(), 1);
    }

    // The cancel is noticed with the next piece; the fallback is not tried.
    void iptalSonrakiParcadaGecerli()
    {
        const QByteArray kurulum = ornekKurulum();
        yayinla(kurulum);
        AkisSunucusu sunucu;
        QTcpSocket *acik = nullptr;
        sunucu.isleyici = [&](QTcpSocket *s) {
            // Kept so that the progress callback can send the rest of the file later, after this
            // handler has returned.
            acik = s;
            s->write(AkisSunucusu::basliklar(200, "application/octet-stream", kurulum.size()) + kurulum.left(100 * 1024));
        };
        auto iptal = std::make_shared<IptalBelirteci>();
        int cagri = 0;
        auto ilerleme = [&](double) {
            // Cancels on the first progress call, then releases the rest of the file. Without that
            // write no next piece would come, and the download would run into the time limit
            // instead of noticing the cancel.
            if (++cagri == 1) {
                iptal->iptalEt();
                acik->write(kurulum.mid(100 * 1024));
            }
        };
        // The second address holds the complete installer and would succeed. Its empty request log
        // shows that a cancel ends the download rather than counting as one failed address.
        Guncelleyici g(ayarlar({sunucu.adres(), sahteAdres()}));
        QVERIFY(yakala<GuncellemeIptal>([&] { sonucunuAl(g.indir(bilgi(kurulum), ilerleme, iptal)); }));
        QCOMPARE(cagri, 1);
        QVERIFY(indirmeKlasorleri().isEmpty());
        QVERIFY(sahte->kayitlar().isEmpty());

        QVERIFY2(yakala<GuncellemeIptal>([&] { sonucunuAl(g.indir(bilgi(kurulum), {}, iptal)); }),
                 "an attempt with a cancelled token sends nothing");
        // Still the single request of the first download, so the second call stopped before
        // contacting the server.
        QCOMPARE(sunucu.istekler.size(), 1);
    }

    void denetimErtelemesi_data()
    {
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<bool>("sorulur");
        // A deferral is stored as version, a bar and the end time in milliseconds. It holds back
        // the question when the version is the offered one and the end lies after the clock. An
        // end equal to the clock has already passed, and text that does not fit the form counts as
        // no deferral.
        const QString gelecek = QString::number(sabitSaat + 1000);
        QTest::newRow("erteleme yok") << "" << true;
        QTest::newRow("ayni surum ertelenmis") << "1.5.0|" + gelecek << false;
        QTest::newRow("baska surum ertelenmis") << "1.4.9|" + gelecek << true;
        QTest::newRow("sure tam doldu") << "1.5.0|" + QString::number(sabitSaat) << true;
        QTest::newRow("zaman sayi degil") << "1.5.0|yarin" << true;
        QTest::newRow("uc parca") << "1.5.0|" + gelecek + "|x" << true;
    }
    void denetimErtelemesi()
    {
        QFETCH(QString, kayitli);
        QFETCH(bool, sorulur);
        yayinla(ornekKurulum(1000));
        QString erteleme = kayitli;
        QList<GuncellemeBilgisi> sorulanlar;
        // In order: the client settings, the running version, how to read the stored deferral and
        // how to write it. The local string stands in for the stored preference, so the test sees
        // directly what was written.
        GuncellemeTakibi::Ortam ortam{ayarlar({sahteAdres()}), [] { return QStringLiteral("1.4.2"); },
                                      [&] { return erteleme; }, [&](const QString &d) { erteleme = d; }};
        sonucunuAl(GuncellemeTakibi::denetle(
            ortam, [&](GuncellemeBilgisi b, std::shared_ptr<Guncelleyici>, QString surum) -> QCoro::Task<bool> {
                // Throws instead of using QCOMPARE, whose plain return is not allowed inside a
                // coroutine. The exception reaches the test through the awaited task.
                if (surum != QLatin1String("1.4.2"))
                    throw std::logic_error("running version");
                sorulanlar.append(b);
                co_return true;
            }));
        QCOMPARE(sorulanlar.size(), sorulur ? 1 : 0);
        // After a question that was shown, the version is deferred by 86400000 ms, one day:
        // "1.5.0|1700086400000". When nothing was asked, the stored text stays as it was.
        QCOMPARE(erteleme, sorulur ? QStringLiteral("1.5.0|") + QString::number(sabitSaat + 86400000) : kayitli);
        QVERIFY(!GuncellemeTakibi::calisiyor());
    }

    void gosterilemeyenSoruErtelenmez()
    {
        yayinla(ornekKurulum(1000));
        QString erteleme;
        GuncellemeTakibi::Ortam ortam{ayarlar({sahteAdres()}), [] { return QStringLiteral("1.4.2"); },
                                      [&] { return erteleme; }, [&](const QString &d) { erteleme = d; }};
        sonucunuAl(GuncellemeTakibi::denetle(
            ortam, [](GuncellemeBilgisi, std::shared_ptr<Guncelleyici>, QString) -> QCoro::Task<bool> {
                // false reports that the question could not be shown. Nothing is deferred then, so
                // the next check may ask again.
                co_return false;
            }));
        QVERIFY(erteleme.isEmpty());
    }

    void guncellemeYoksaSorulmazVeArtiklarSilinir()
    {
        // A leftover from an earlier download. Nothing is published in this test, so the check
        // finds no update and still has to clear the folder away.
        QVERIFY(QDir(gecici->path()).mkdir(QStringLiteral("kavrola-guncelleme-eski")));
        int sorulan = 0;
        QString erteleme;
        auto a = ayarlar({sahteAdres()});
        // The folder was created just now, with the real time. Moving the clock two hours ahead
        // makes it look old; the fixed clock would not do, as it lies before the folder's
        // creation.
        a.saat = [] { return QDateTime::currentMSecsSinceEpoch() + 2 * 3600 * 1000; };
        GuncellemeTakibi::Ortam ortam{a, [] { return QStringLiteral("1.4.2"); }, [&] { return erteleme; },
                                      [&](const QString &d) { erteleme = d; }};
        sonucunuAl(GuncellemeTakibi::denetle(
            ortam, [&](GuncellemeBilgisi, std::shared_ptr<Guncelleyici>, QString) -> QCoro::Task<bool> {
                ++sorulan;
                co_return true;
            }));
        QCOMPARE(sorulan, 0);
        QVERIFY(erteleme.isEmpty());
        QVERIFY(indirmeKlasorleri().isEmpty());
    }

    // While a dialog of one check is open, a later check does nothing at all.
    void denetimlerUstUsteBinmez()
    {
        yayinla(ornekKurulum(1000));
        QString erteleme;
        GuncellemeTakibi::Ortam ortam{ayarlar({sahteAdres()}), [] { return QStringLiteral("1.4.2"); },
                                      [&] { return erteleme; }, [&](const QString &d) { erteleme = d; }};
        Kapi kapi;
        int sorulan = 0;
        // Stays suspended until acildi is emitted, like a dialog waiting for its answer. The
        // captures are references, so the gate and the counter must outlive the suspended check.
        auto sor = [&](GuncellemeBilgisi, std::shared_ptr<Guncelleyici>, QString) -> QCoro::Task<bool> {
            ++sorulan;
            co_await qCoro(&kapi, &Kapi::acildi);
            co_return true;
        };
        // The task starts running at once and is kept without waiting for it. QTRY_COMPARE then
        // runs the event loop until the manifest has arrived and the question is open.
        QCoro::Task<> ilk = GuncellemeTakibi::denetle(ortam, sor);
        QTRY_COMPARE(sorulan, 1);
        QVERIFY(GuncellemeTakibi::calisiyor());

        sonucunuAl(GuncellemeTakibi::denetle(ortam, sor));
        QCOMPARE(sorulan, 1);
        // The second check returned without even asking for the manifest; the one request is from
        // the first check.
        QCOMPARE(sahte->kayitlar().size(), 1);

        Q_EMIT kapi.acildi();
        // A task can be moved but not copied. Waiting for it here lets the first check store its
        // deferral and clear the running flag before the state is tested.
        sonucunuAl(std::move(ilk));
        QVERIFY(!GuncellemeTakibi::calisiyor());
        QVERIFY(!erteleme.isEmpty());

        // The first check has just deferred 1.5.0 for a day. Without clearing that, the third
        // check would stay silent for this reason, and the test could not show that checks work
        // again.
        erteleme.clear();
        sonucunuAl(GuncellemeTakibi::denetle(
            ortam, [&](GuncellemeBilgisi, std::shared_ptr<Guncelleyici>, QString) -> QCoro::Task<bool> {
                ++sorulan;
                co_return true;
            }));
        QCOMPARE(sorulan, 2);
    }

    void kacanHataBayragiTemizler()
    {
        yayinla(ornekKurulum(1000));
        GuncellemeTakibi::Ortam ortam{ayarlar({sahteAdres()}), [] { return QStringLiteral("1.4.2"); },
                                      []() -> QString { throw std::runtime_error("tercih deposu okunamadı"); },
                                      [](const QString &) {}};
        QVERIFY(yakala<std::runtime_error>([&] {
            sonucunuAl(GuncellemeTakibi::denetle(
                ortam, [](GuncellemeBilgisi, std::shared_ptr<Guncelleyici>, QString) -> QCoro::Task<bool> {
                    co_return true;
                }));
        }));
        QVERIFY(!GuncellemeTakibi::calisiyor());
    }

    void kurulumBaslatilir_data()
    {
        QTest::addColumn<QString>("klasorAdi");
        QTest::addColumn<bool>("programFilesAltinda");
        // The space, the semicolon and the non-ASCII letter show that the folder travels as one
        // argument and is not split or interpreted by a shell.
        QTest::newRow("kullanici") << "Kavrola Yönetim; echo x" << false;
        QTest::newRow("tum kullanicilar") << "Program Files/Kavrola" << true;
    }
    void kurulumBaslatilir()
    {
        QFETCH(QString, klasorAdi);
        QFETCH(bool, programFilesAltinda);
        const QString klasor = kuruluKlasor(klasorAdi);
        const QString cikti = QDir(gecici->path()).filePath(QStringLiteral("argumanlar.txt"));
        const QString kurulum = QDir(gecici->path()).filePath(QStringLiteral("kur.exe"));
        QFile f(kurulum);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(betik(cikti));
        // Closed before the start, so that the script is completely written and no longer open for
        // writing when it is run.
        f.close();

        // Starts empty instead of copying the system's environment. ProgramFiles is set in the
        // second row alone, and the folder's place below it is what turns /CURRENTUSER into
        // /ALLUSERS.
        QProcessEnvironment ortam;
        if (programFilesAltinda)
            ortam.insert(QStringLiteral("ProgramFiles"), QDir(gecici->path()).filePath(QStringLiteral("Program Files")));
        const int kod = sonucunuAl(
            guncelleme::kurulumuBaslat(kurulum, {klasor, ortam, &guncelleme::surecBaslat}));
        // The script's own exit code, passed through to the caller.
        QCOMPARE(kod, 3);
        QFile argumanlar(cikti);
        QVERIFY(argumanlar.open(QIODevice::ReadOnly));
        // The script writes one argument a line, so this comparison fixes their number and order
        // as well as their text.
        QCOMPARE(QString::fromUtf8(argumanlar.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("/SILENT"), QStringLiteral("/SUPPRESSMSGBOXES"),
                              QStringLiteral("/NORESTART"), QStringLiteral("/CLOSEAPPLICATIONS"),
                              programFilesAltinda ? QStringLiteral("/ALLUSERS") : QStringLiteral("/CURRENTUSER"),
                              QStringLiteral("/DIR=") + QDir::toNativeSeparators(klasor)}));
    }

    void kuruluOlmayanKopyadaKurulumCalismaz()
    {
        const QString cikti = QDir(gecici->path()).filePath(QStringLiteral("argumanlar.txt"));
        const QString kurulum = QDir(gecici->path()).filePath(QStringLiteral("kur.exe"));
        QFile f(kurulum);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(betik(cikti));
        f.close();
        const auto hata = yakala<GuncellemeHatasi>([&] {
            // The temporary folder itself has no unins000.exe, so it does not count as installed.
            // The script is valid and would write its output file if it were started.
            sonucunuAl(guncelleme::kurulumuBaslat(kurulum, {gecici->path(), {}, &guncelleme::surecBaslat}));
        });
        QVERIFY(hata);
        QCOMPARE(hata->mesaj(), QStringLiteral("Bu kopya kurulumla yüklenmemiş; yeni sürümü siteden indirip kurun."));
        QVERIFY(!QFileInfo::exists(cikti));
    }

    void baslatilamayanKurulumGenelHata()
    {
        const QString klasor = kuruluKlasor(QStringLiteral("kurulu"));
        bool hataTuru = false;
        // The folder passes as installed, so the failure comes from starting a file that does not
        // exist. It must arrive as some other exception than GuncellemeHatasi; that type is caught
        // first so that the general handler cannot take it and hide the difference.
        try {
            sonucunuAl(guncelleme::kurulumuBaslat(QDir(gecici->path()).filePath(QStringLiteral("yok.exe")),
                                                           {klasor, {}, &guncelleme::surecBaslat}));
        } catch (const GuncellemeHatasi &) {
        } catch (const std::exception &) {
            hataTuru = true;
        }
        QVERIFY(hataTuru);
    }

    // Check, ask, download, verify, start: only a manifest signed with the
    // configured key and an installer byte for byte as announced get as far as
    // starting the installer.
    void bastanSonaYalnizcaDogrulananCalisir_data()
    {
        QTest::addColumn<int>("bozulma");
        QTest::addColumn<bool>("calisir");
        QTest::newRow("gecerli") << 0 << true;
        QTest::newRow("baska anahtarla imzali manifest") << 1 << false;
        QTest::newRow("kurulumda bir bayt degismis") << 2 << false;
    }
    void bastanSonaYalnizcaDogrulananCalisir()
    {
        QFETCH(int, bozulma);
        QFETCH(bool, calisir);
        const QString cikti = QDir(gecici->path()).filePath(QStringLiteral("argumanlar.txt"));
        QByteArray kurulum = betik(cikti);
        if (bozulma == 1) {
            // The installer is untouched and its digest fits; the signer is the sole difference.
            // The check drops the manifest, so the question below is not reached and hata stays
            // empty.
            yayinla(kurulum, TestImzacisi().manifest(QStringLiteral("1.5.0"), kurulum));
            QTest::ignoreMessage(QtWarningMsg, "Güncelleme imzası geçersiz: 1.5.0");
        } else {
            yayinla(kurulum, imzaci.manifest(QStringLiteral("1.5.0"), kurulum));
        }
        if (bozulma == 2) {
            // Turns "exit 3" into "exit 4". The length is the same and the script still works, so
            // its output file would betray it if it ran. This has to follow yayinla(), which
            // announced the digest of the original bytes; the service's file is then replaced
            // under the old manifest.
            kurulum[kurulum.size() - 2] = '4';
            sahte->veri()["guncelleme"]["dosyalar"][TestImzacisi::dosyaAdi(QStringLiteral("1.5.0")).toStdString()] =
                kurulum.toBase64().toStdString();
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Güncelleme indirilemedi \\(127\\.0\\.0\\.1\\): İndirilen dosya doğrulanamadı")));
        }
        const QString klasor = kuruluKlasor(QStringLiteral("Kavrola"));
        QString erteleme;
        std::optional<int> kod;
        std::optional<QString> hata;
        GuncellemeTakibi::Ortam ortam{ayarlar({sahteAdres()}), [] { return QStringLiteral("1.4.2"); },
                                      [&] { return erteleme; }, [&](const QString &d) { erteleme = d; }};
        sonucunuAl(GuncellemeTakibi::denetle(
            ortam, [&](GuncellemeBilgisi b, std::shared_ptr<Guncelleyici> g, QString) -> QCoro::Task<bool> {
                // The outcome is kept in kod and hata and compared outside, since the QtTest
                // macros cannot return from a coroutine. Returning true also after an error means
                // that the question was shown.
                try {
                    const QString dosya = co_await g->indir(b, {}, std::make_shared<IptalBelirteci>());
                    const guncelleme::KurulumOrtami kurulu{klasor, {}, &guncelleme::surecBaslat};
                    kod = co_await guncelleme::kurulumuBaslat(dosya, kurulu);
                } catch (const GuncellemeHatasi &h) {
                    hata = h.mesaj();
                }
                co_return true;
            }));
        // The output file is written by the script alone, so its existence proves whether the
        // installer really ran.
        QCOMPARE(QFileInfo::exists(cikti), calisir);
        QCOMPARE(kod.has_value(), calisir);
        if (calisir) {
            QCOMPARE(*kod, 3);
            // After a successful start the download folder stays, as it holds the installer that
            // was run; in the failing rows no folder may remain.
            QCOMPARE(indirmeKlasorleri().size(), 1);
        } else {
            QVERIFY(indirmeKlasorleri().isEmpty());
        }
        if (bozulma == 2)
            QCOMPARE(hata.value_or(QString()), QStringLiteral("İndirilen dosya doğrulanamadı; kurulum iptal edildi."));
    }
};

KAVROLA_TEST_GUISIZ(TstGuncellemeAg)
#include "tst_guncelleme_ag.moc"
