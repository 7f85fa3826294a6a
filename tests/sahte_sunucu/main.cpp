#include "sahte_sunucu.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

// The fake central service for local runs: `sahte_sunucu --port 8787`.
int main(int argc, char **argv)
{
    QCoreApplication uygulama(argc, argv);
    QCommandLineParser ayristirici;
    ayristirici.addHelpOption();
    ayristirici.addOption({QStringLiteral("port"), QStringLiteral("Loopback port to listen on"),
                           QStringLiteral("port"), QStringLiteral("8787")});
    ayristirici.addOption({QStringLiteral("veri"), QStringLiteral("Fixture folder"),
                           QStringLiteral("klasor"), QStringLiteral(SAHTE_VERI_DIZINI)});
    ayristirici.process(uygulama);

    SahteSunucu sunucu(ayristirici.value(QStringLiteral("veri")));
    const quint16 port = sunucu.dinle(static_cast<quint16>(ayristirici.value(QStringLiteral("port")).toUInt()));
    if (port == 0) {
        std::fprintf(stderr, "sahte_sunucu: port dinlenemedi\n");
        return 1;
    }
    std::printf("sahte_sunucu %s adresinde dinliyor\n", qPrintable(sunucu.adres()));
    std::fflush(stdout);
    return uygulama.exec();
}
