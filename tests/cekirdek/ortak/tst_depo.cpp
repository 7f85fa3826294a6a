#include "cekirdek/ortak/depo.h"
#include "test_kaydi.h"
#include "yardimci_gorev.h"
#include "yardimci_tercih.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Asks the bus through a separate dbus-send process. A missing program, a timeout of ten seconds
// or a failed call all give an empty answer, which the callers' contains() reads as "no".
QByteArray veriYolunaSor(const QStringList &yontemVeArgumanlar)
{
    QProcess sor;
    sor.start(QStringLiteral("dbus-send"),
              QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply"),
                          QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus")}
                  + yontemVeArgumanlar);
    if (!sor.waitForFinished(10000) || sor.exitCode() != 0)
        return {};
    return sor.readAllStandardOutput();
}

// Whether a Secret Service runs on the session bus or can be started there.
bool gizliHizmetVar()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    const QString ad = QStringLiteral("org.freedesktop.secrets");
    // A running service answers the first question. If none runs, the list of activatable names
    // decides, since the bus can start such a service on first use.
    return veriYolunaSor({QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:") + ad})
               .contains("boolean true")
        || veriYolunaSor({QStringLiteral("org.freedesktop.DBus.ListActivatableNames")}).contains(ad.toUtf8());
}

} // namespace

class TstDepo : public QObject
{
    Q_OBJECT
    QTemporaryDir dizin_;
private Q_SLOTS:
    // Runs before each test, so the preferences are redirected before anything reads or writes
    // them.
    void init() { tercihleriYalit(dizin_.path()); }

    void gercekGizliDepo()
    {
        if (!gizliHizmetVar())
            QSKIP("Oturum veri yolunda Secret Service yok");
        // The process id keeps test runs going on side by side from sharing a name, and so from
        // seeing each other's entries.
        TelefonGizliDeposu depo(QStringLiteral("Kavrola deneme %1").arg(QCoreApplication::applicationPid()));
        const QString anahtar = QStringLiteral("cihaz_belirteci:DENEME/kemal.aydin");

        // A missing entry is not an error. The call succeeds and its value is an empty optional,
        // hence the two separate checks.
        auto yok = bitir(depo.oku(anahtar));
        QVERIFY2(!yok.hata, qPrintable(hataYazisi(yok.hata)));
        QVERIFY(!yok.deger->has_value());

        // The second write to the same key must replace the first, so the read below expects only
        // değer-2. The Turkish letters show that the text survives encoding both ways.
        QVERIFY(!bitir(depo.yaz(anahtar, QStringLiteral("değer-1 ğüşiöç"))).hata);
        QVERIFY(!bitir(depo.yaz(anahtar, QStringLiteral("değer-2 ğüşiöç"))).hata);
        auto var = bitir(depo.oku(anahtar));
        QVERIFY(!var.hata);
        QCOMPARE(var.deger->value_or(QString()), QStringLiteral("değer-2 ğüşiöç"));

        QVERIFY(!bitir(depo.sil(anahtar)).hata);
        QVERIFY(!bitir(depo.oku(anahtar)).deger->has_value());
        // Deleting what is not there is no failure.
        QVERIFY(!bitir(depo.sil(anahtar)).hata);
    }

    void bellekDeposuHatalariSayar()
    {
        BellekGizliDeposu depo;
        // The number is how many reads will fail: with 1, the next read gives an error and the one
        // after it works again.
        depo.okumaHatasi = 1;
        QVERIFY(hataTuru<GizliDepoHatasi>(bitir(depo.oku(QStringLiteral("a")))));
        QVERIFY(!bitir(depo.oku(QStringLiteral("a"))).hata);
        bitir(depo.yaz(QStringLiteral("a"), QStringLiteral("1")));
        QCOMPARE(bitir(depo.oku(QStringLiteral("a"))).deger->value_or(QString()), QStringLiteral("1"));
        bitir(depo.sil(QStringLiteral("a")));
        // Deleted keys are noted in silinenler in addition to leaving kayitlar, so a test can tell
        // a deleted entry from one that was never written.
        QCOMPARE(depo.silinenler, QStringList{QStringLiteral("a")});
        QVERIFY(depo.kayitlar.isEmpty());
    }

    void tercihler()
    {
        QVERIFY(!tercih::metin(tercih::okulKodu));
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        tercih::metinYaz(tercih::okulAdi, QStringLiteral("Çamlıca Kız Lisesi"));
        QCOMPARE(tercih::metin(tercih::okulKodu).value_or(QString()), QStringLiteral("DENEME"));
        QCOMPARE(tercih::metin(tercih::okulAdi).value_or(QString()), QStringLiteral("Çamlıca Kız Lisesi"));
        tercih::sil(tercih::okulKodu);
        QVERIFY(!tercih::metin(tercih::okulKodu));

        QCOMPARE(tercih::mantiksal(tercih::yonlendirmeKapali), false);
        // The second argument answers only while nothing is stored; the same absent key gives
        // false without it and true with it.
        QCOMPARE(tercih::mantiksal(tercih::yonlendirmeKapali, true), true);
        tercih::mantiksalYaz(tercih::yonlendirmeKapali, true);
        QCOMPARE(tercih::mantiksal(tercih::yonlendirmeKapali), true);
        // Text that is no boolean word does not turn the setting on: "evet" reads as false.
        tercih::metinYaz(tercih::yonlendirmeKapali, QStringLiteral("evet"));
        QCOMPARE(tercih::mantiksal(tercih::yonlendirmeKapali), false);
    }

private:
    // The text inside an exception_ptr can only be reached by throwing it again. A null pointer
    // must not be rethrown, so it gives an empty text instead.
    static QString hataYazisi(std::exception_ptr h)
    {
        try {
            if (h)
                std::rethrow_exception(h);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

KAVROLA_TEST_GUISIZ(TstDepo)
#include "tst_depo.moc"
