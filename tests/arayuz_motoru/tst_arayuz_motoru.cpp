/*
 * Drives the engine through its C interface, loading small test libraries by path. A test creates
 * a controller with olustur, reaches the root widget through kokGorunum, acts through the engine
 * calls and reads the outcome from the widget's properties. The controller also brings the
 * QApplication up and takes it down, so each test's local controller must be gone before the next
 * test starts. That is why several checks insist that no application instance exists.
 */
#include "arayuz_motoru/arayuz_motoru.h"
#include "test_kaydi.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

struct DenetleyiciSilici
{
    void operator()(MotorGorunumDenetleyicisi_ *d) const { MotorGorunumDenetleyicisiYokEt(d); }
};
using Denetleyici = std::unique_ptr<MotorGorunumDenetleyicisi_, DenetleyiciSilici>;

// The project and the argument array live only for the duration of this call. With no arguments
// the count is 0 and the array pointer may be null.
Denetleyici olustur(const char *kutuphane, const std::vector<const char *> &argumanlar = {}, int genislik = 1360,
                    int yukseklik = 860)
{
    const MotorProjesi proje{"", "", kutuphane, static_cast<int>(argumanlar.size()), argumanlar.data()};
    return Denetleyici(MotorGorunumDenetleyicisiOlustur(genislik, yukseklik, &proje));
}

// Goes from controller to view to native window id, then asks Qt for the widget with that id. The
// lookup succeeds only because the library's widget lives in this process and shares its Qt.
QWidget *kokGorunum(const Denetleyici &d)
{
    return QWidget::find(static_cast<WId>(MotorGorunumuPenceresi(MotorGorunumDenetleyicisiGorunumu(d.get()))));
}

void sayac(void *veri)
{
    ++*static_cast<int *>(veri);
}

} // namespace

class ArayuzMotoruTesti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void uygulamayiBaslatirVeYokEdince_temizler()
    {
        // The argument with a space and the empty one show that nothing is split, joined or
        // dropped on the way.
        auto d = olustur(SAHTE_UYGULAMA, {"--bir", "iki üç", ""}, 800, 600);
        QVERIFY(d);
        QVERIFY(MotorGorunumDenetleyicisiMotoru(d.get()));
        QVERIFY(qobject_cast<QApplication *>(QCoreApplication::instance()));

        // QPointer turns null when the widget is deleted, so the check after the reset can prove
        // that destruction took the root view along.
        QPointer<QWidget> kok = kokGorunum(d);
        QVERIFY(kok);
        QCOMPARE(kok->size(), QSize(800, 600));
        QVERIFY(!kok->isVisible());
        // The entry arguments follow the program's own name, unread and unchanged.
        QCOMPARE(kok->property("argumanlar").toStringList().mid(1),
                 QStringList({QStringLiteral("--bir"), QStringLiteral("iki üç"), QString()}));

        d.reset();
        QVERIFY(!kok);
        QVERIFY(!QCoreApplication::instance());

        // A second engine in the same process starts afresh.
        d = olustur(SAHTE_UYGULAMA);
        QVERIFY(d);
        QVERIFY(kokGorunum(d));
    }

    void baslayamayanMotor_data()
    {
        QTest::addColumn<QByteArray>("kutuphane");
        QTest::addColumn<bool>("kokYok");
        QTest::newRow("göreli yol") << QByteArray("libsahte_uygulama.so") << false;
        // constData() of a null QByteArray still points to an empty string, so this row passes an
        // empty path, not a null pointer.
        QTest::newRow("boş yol") << QByteArray() << false;
        QTest::newRow("olmayan dosya") << QByteArray("/yok/libapp.so") << false;
        QTest::newRow("girişi olmayan kütüphane") << QByteArray(GIRISSIZ_KUTUPHANE) << false;
        QTest::newRow("kök görünüm vermeyen giriş") << QByteArray(SAHTE_UYGULAMA) << true;
    }

    void baslayamayanMotor()
    {
        QFETCH(QByteArray, kutuphane);
        QFETCH(bool, kokYok);
        if (kokYok)
            qputenv("SAHTE_UYGULAMA_KOK_YOK", "1");
        auto d = olustur(kutuphane.constData());
        // Cleared before the checks, because a failing QVERIFY returns at once and would leave the
        // variable set for later tests.
        qunsetenv("SAHTE_UYGULAMA_KOK_YOK");
        QVERIFY(!MotorGorunumDenetleyicisiGorunumu(d.get()));
        QVERIFY(!MotorGorunumDenetleyicisiMotoru(d.get()));
        QVERIFY(!QCoreApplication::instance());
    }

    void ilkKare_gizliGorunumdeBirKezGelir()
    {
        auto d = olustur(SAHTE_UYGULAMA);
        QVERIFY(d);
        int cagri = 0;
        MotorSonrakiKareGeriCagrisi(MotorGorunumDenetleyicisiMotoru(d.get()), sayac, &cagri);
        // Registering alone must not call back; the call is expected only after a redraw, although
        // the view is never shown.
        QCOMPARE(cagri, 0);
        MotorGorunumDenetleyicisiYenidenCiz(d.get());
        QTRY_COMPARE(cagri, 1);

        MotorGorunumDenetleyicisiYenidenCiz(d.get());
        // Two passes of the event loop give a wrongly repeated callback the chance to arrive
        // before the count is compared.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(cagri, 1);
    }

    void kapatmaIstegiUygulamayaGider()
    {
        auto d = olustur(SAHTE_UYGULAMA);
        QWidget *kok = kokGorunum(d);
        MotorGorunumuGoster(MotorGorunumDenetleyicisiGorunumu(d.get()));
        QVERIFY(kok->isVisible());

        // Starts at -1 so that the 0 checked below can only have been written by the handler.
        MotorMesajSonucu sonuc = -1;
        kok->setProperty("kapanmayiReddet", true);
        // A refused close still counts as handled: the call returns true and the widget stays
        // visible.
        QVERIFY(MotorGorunumDenetleyicisiMesajIsle(d.get(), 0, 0x0010, 0, 0, &sonuc));
        QCOMPARE(sonuc, MotorMesajSonucu(0));
        QCOMPARE(kok->property("kapatmaIstegi").toInt(), 1);
        QVERIFY(kok->isVisible());

        kok->setProperty("kapanmayiReddet", false);
        QVERIFY(MotorGorunumDenetleyicisiMesajIsle(d.get(), 0, 0x0010, 0, 0, &sonuc));
        QCOMPARE(kok->property("kapatmaIstegi").toInt(), 2);
        QVERIFY(!kok->isVisible());

        // Anything else is left to the host.
        QVERIFY(!MotorGorunumDenetleyicisiMesajIsle(d.get(), 0, 0x0005, 0, 0, &sonuc));
        QVERIFY(!MotorGorunumDenetleyicisiMesajIsle(d.get(), 0, 0x001D, 0, 0, &sonuc));
        QCOMPARE(kok->property("kapatmaIstegi").toInt(), 2);
    }

    void yazitipleriYenidenYuklenince_gorunumHaberAlir()
    {
        auto d = olustur(SAHTE_UYGULAMA);
        QWidget *kok = kokGorunum(d);
        // Start-up may already have delivered font changes, so only the increase is compared.
        const int once = kok->property("yazitipiDegisimi").toInt();
        MotorSistemYazitipleriniYenidenYukle(MotorGorunumDenetleyicisiMotoru(d.get()));
        QCOMPARE(kok->property("yazitipiDegisimi").toInt(), once + 1);
    }

    void eklentiKaydedicisiAdaGoreTekdir()
    {
        auto d = olustur(SAHTE_UYGULAMA);
        MotorRef motor = MotorGorunumDenetleyicisiMotoru(d.get());
        MotorEklentiKaydedicisiRef a = MotorEklentiKaydedicisiAl(motor, "DosyaSeciciEklentisi");
        QVERIFY(a);
        QCOMPARE(MotorEklentiKaydedicisiAl(motor, "DosyaSeciciEklentisi"), a);
        QVERIFY(MotorEklentiKaydedicisiAl(motor, "YazdirmaEklentisi") != a);
        QVERIFY(!MotorEklentiKaydedicisiAl(motor, nullptr));
    }

    void kendiPenceresindeBaslikVeDongu()
    {
        auto d = olustur(SAHTE_UYGULAMA, {}, 400, 300);
        QWidget *kok = kokGorunum(d);
        MotorGorunumuRef gorunum = MotorGorunumDenetleyicisiGorunumu(d.get());
        // The view was created at 400x300, so the 1360x860 read below must come from this call.
        MotorGorunumuPencereYap(gorunum, "Kavrola Yönetim", 1360, 860);
        MotorGorunumuGoster(gorunum);
        QCOMPARE(kok->windowTitle(), QStringLiteral("Kavrola Yönetim"));
        QCOMPARE(kok->size(), QSize(1360, 860));
        QVERIFY(kok->isWindow());

        // Closing the last window ends the loop.
        QTimer::singleShot(0, kok, [kok] { kok->close(); });
        // The zero timer fires only once this call runs the loop, so the close happens inside it.
        QCOMPARE(MotorDongusunuCalistir(), 0);
    }

    void uygulamaYokkenEkranDpi96()
    {
        QVERIFY(!QCoreApplication::instance());
        QCOMPARE(MotorEkranDpi(0), 96u);
    }
};

KAVROLA_TEST_UYGULAMASIZ(ArayuzMotoruTesti)
#include "tst_arayuz_motoru.moc"
