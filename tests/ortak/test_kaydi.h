#pragma once

#include <QObject>
#include <QtTest/qtestcase.h>

// The test classes of one folder share one program: each file registers its
// class with KAVROLA_TEST (needs an application with a GUI: QApplication in
// widget programs, QGuiApplication otherwise), KAVROLA_TEST_GUISIZ (a
// QCoreApplication) or KAVROLA_TEST_UYGULAMASIZ (none), and CTest starts the program once per class, named by
// its file ("tst_api"), so every class still runs in a process of its own.
namespace test_kaydi {

enum class Uygulama { Gui, Guisiz, Yok };

struct Kayit
{
    const char *dosya;                 // __FILE__ of the registering file
    Uygulama uygulama;
    void (*hazirla)();                 // the class's initMain, when it has one
    QObject *(*yap)();
};

struct Kaydedici
{
    explicit Kaydedici(const Kayit &kayit);
};

} // namespace test_kaydi

#define KAVROLA_TEST_KAYDI_(Sinif, tur)                                                       \
    static const test_kaydi::Kaydedici kavrolaTestKaydi_##Sinif(test_kaydi::Kayit{            \
        __FILE__, tur, [] { QTest::Internal::callInitMain<Sinif>(); },                       \
        []() -> QObject * { return new Sinif; }});

#define KAVROLA_TEST(Sinif) KAVROLA_TEST_KAYDI_(Sinif, test_kaydi::Uygulama::Gui)
#define KAVROLA_TEST_GUISIZ(Sinif) KAVROLA_TEST_KAYDI_(Sinif, test_kaydi::Uygulama::Guisiz)
#define KAVROLA_TEST_UYGULAMASIZ(Sinif) KAVROLA_TEST_KAYDI_(Sinif, test_kaydi::Uygulama::Yok)
