#pragma once

// The entry of a benchmark that shows widgets: the measures run inside a
// widget application, offscreen.

#include <QApplication>

#include <benchmark/benchmark.h>

inline int pencereIleOlc(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
