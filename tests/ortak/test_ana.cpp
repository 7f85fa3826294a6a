/*
 * Runs one registered test class per process, chosen by the base name of its source file.
 * Registrations fill the list during static initialization, before main searches it; main then
 * prepares the class, creates the application it asked for and returns QTest's result.
 */
#include "test_kaydi.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#if defined(QT_WIDGETS_LIB)
#include <QApplication>
using GuiUygulamasi = QApplication;
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
using GuiUygulamasi = QGuiApplication;
#else
using GuiUygulamasi = QCoreApplication;
#endif

namespace test_kaydi {

static std::vector<Kayit> &kayitlar()
{
    // A local static is built on first use, so registrations from other source files work in
    // whatever order they initialize.
    static std::vector<Kayit> k;
    return k;
}

Kaydedici::Kaydedici(const Kayit &kayit)
{
    kayitlar().push_back(kayit);
}

static QString ad(const Kayit &k)
{
    return QFileInfo(QString::fromUtf8(k.dosya)).completeBaseName();
}

} // namespace test_kaydi

// `program tst_ad [QTest arguments]` runs one class; `program --liste` names them.
int main(int argc, char **argv)
{
    using namespace test_kaydi;
    if (argc < 2 || std::strcmp(argv[1], "--liste") == 0) {
        for (const Kayit &k : kayitlar())
            std::printf("%s\n", qPrintable(ad(k)));
        return argc < 2 ? 1 : 0;
    }
    const QString istenen = QString::fromLocal8Bit(argv[1]);
    for (const Kayit &k : kayitlar()) {
        if (ad(k) != istenen)
            continue;
        // QTest sees the program name followed by its own arguments.
        std::vector<char *> arguman{argv[0]};
        arguman.insert(arguman.end(), argv + 2, argv + argc);
        // Taken before the closing null is added, so "program tst_api -v2" gives 2.
        int n = static_cast<int>(arguman.size());
        arguman.push_back(nullptr);
        // Runs before the application exists, because initMain is meant for settings that must
        // precede it.
        k.hazirla();
        std::unique_ptr<QCoreApplication> uygulama;
        if (k.uygulama == Uygulama::Gui)
            uygulama = std::make_unique<GuiUygulamasi>(n, arguman.data());
        else if (k.uygulama == Uygulama::Guisiz)
            uygulama = std::make_unique<QCoreApplication>(n, arguman.data());
        if (uygulama)
            uygulama->setAttribute(Qt::AA_Use96Dpi, true);
        std::unique_ptr<QObject> test(k.yap());
        const int sonuc = QTest::qExec(test.get(), n, arguman.data());
        // Destroys the test object while the application is still alive.
        test.reset();
        return sonuc;
    }
    std::fprintf(stderr, "%s: böyle bir test yok\n", argv[1]);
    return 2;
}
