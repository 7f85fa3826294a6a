/*
 * Runs the fake service as a console program that keeps answering until it is stopped. The fixture
 * folder is loaded when the server is built, the generated school may then take its place, and the
 * state file is read after that, because its kept data is accepted only against the fingerprint of
 * the data already loaded. The sign-in details are printed last, so they come from the data that
 * is really being served.
 */
#include "sahte_sunucu.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {

// What a local run signs in with: the school's code and its first active
// administrator (from the fixtures, or as the kept state has changed them).
void girisBilgileriniYaz(SahteSunucu &sunucu)
{
    const auto &veri = sunucu.veri();
    const std::string kod = veri.value("okul", SahteSunucu::Json::object()).value("kod", std::string());
    for (const auto &k : veri.value("kullanicilar", SahteSunucu::Json::array())) {
        // A user without an "aktif" key counts as active. When no user passes this test the
        // function prints nothing.
        if (k.value("rol", std::string()) != "yonetici" || !k.value("aktif", true))
            continue;
        std::printf("Giriş bilgileri: okul kodu %s, kullanıcı adı %s, şifre %s\n", kod.c_str(),
                    k.value("kullanici_adi", std::string()).c_str(), k.value("sifre", std::string()).c_str());
        return;
    }
}

} // namespace

// The fake central service for local runs:
// `sahte_sunucu --port 8787 [--durum file] [--buyuk-okul]`.
int main(int argc, char **argv)
{
    QCoreApplication uygulama(argc, argv);
    QCommandLineParser ayristirici;
    ayristirici.addHelpOption();
    ayristirici.addOption({QStringLiteral("port"), QStringLiteral("Loopback port to listen on"),
                           QStringLiteral("port"), QStringLiteral("8787")});
    ayristirici.addOption({QStringLiteral("veri"), QStringLiteral("Fixture folder"),
                           QStringLiteral("klasor"), SahteSunucu::varsayilanVeriDizini()});
    ayristirici.addOption({QStringLiteral("durum"),
                           QStringLiteral("File that keeps sessions and data across restarts"),
                           QStringLiteral("dosya")});
    ayristirici.addOption({QStringLiteral("buyuk-okul"),
                           QStringLiteral("A generated school of real size instead of the fixture folder's")});
    ayristirici.process(uygulama);

    SahteSunucu sunucu(ayristirici.value(QStringLiteral("veri")));
    if (ayristirici.isSet(QStringLiteral("buyuk-okul")))
        sunucu.buyukOkulYukle();
    if (ayristirici.isSet(QStringLiteral("durum")))
        sunucu.durumDosyasiKullan(ayristirici.value(QStringLiteral("durum")));
    // Text that is not a number converts to 0, which asks the system for a free port, so the
    // address printed below comes from the server and not from the option. A returned 0 means
    // listening failed.
    const quint16 port = sunucu.dinle(static_cast<quint16>(ayristirici.value(QStringLiteral("port")).toUInt()));
    if (port == 0) {
        std::fprintf(stderr, "sahte_sunucu: port dinlenemedi\n");
        return 1;
    }
    std::printf("sahte_sunucu %s adresinde dinliyor\n", qPrintable(sunucu.adres()));
    girisBilgileriniYaz(sunucu);
    // Standard output is buffered when it goes to a pipe or file, and exec() does not return while
    // the server runs, so without the flush a waiting script would not see these lines.
    std::fflush(stdout);
    return uygulama.exec();
}
