#pragma once

// The start of a benchmark that paints: a GUI application on the offscreen
// platform (unless one is named), then the benchmarks.

#include <QByteArray>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

inline int gorselOlcumAna(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
