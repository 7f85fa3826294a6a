#pragma once

// What the benchmarks of screens share: a session that reaches no service
// (the screens are filled by hand), and the entry that runs the measures in
// a widget application, offscreen unless a platform is set.

#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/oturum.h"

#include <QApplication>

#include <functional>

#include <benchmark/benchmark.h>

struct CevapsizOturum
{
    static QCoro::Task<QString> sabit(QString metin) { co_return metin; }

    ApiIstemcisi istemci{{QUrl(QStringLiteral("http://127.0.0.1:9/"))}};
    BellekGizliDeposu depo;
    Oturum oturum{istemci, depo, [] { return sabit(QStringLiteral("PC")); }, [] { return sabit(QStringLiteral("1")); }};
    OturumKapsami kapsam{oturum};
};

// `kaydet` registers measures that need the application to name them.
inline int pencereIleOlc(int argc, char **argv, const std::function<void()> &kaydet = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    if (kaydet)
        kaydet();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
