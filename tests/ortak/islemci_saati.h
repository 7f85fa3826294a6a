#pragma once

#include <QtGlobal>

#include <ctime>

// The processor time this process has used since the clock started: how much
// work a piece of code did, whatever else the machine does meanwhile. A bound
// on it holds on a loaded machine as on a quiet one, where a bound on the
// wall clock would count the other programs' turns too.
class IslemciSaati
{
public:
    IslemciSaati()
        : basi_(simdi())
    {
    }

    qint64 ms() const { return (simdi() - basi_) / 1000000; }

private:
    static qint64 simdi()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    qint64 basi_;
};
