#pragma once

// The entry of a benchmark that draws with fonts: the measures run inside a
// GUI application, offscreen unless a platform is set.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

inline int guiIleOlc(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
