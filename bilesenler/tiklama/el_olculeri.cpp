/*
 * Stretches the shared times of the click rules in place by one factor, and keeps that factor so
 * that `el` converts other times alike.
 */
#include "bilesenler/tiklama/el_olculeri.h"

#include <QtGlobal>

#include <cmath>

std::chrono::milliseconds ElOlculeri::el(std::chrono::milliseconds ms)
{
    return std::chrono::milliseconds(std::llround(double(ms.count()) * olcek_));
}

void ElOlculeri::olcekle(double k)
{
    // Written as `!(k > 0)` so that NaN is refused too.
    if (!(k > 0) || k == olcek_)
        return;
    // `k` replaces the old factor: going from 2 to 3 multiplies by 1.5.
    const double oran = k / olcek_;
    const auto uzat = [oran](std::chrono::milliseconds &s) {
        s = std::chrono::milliseconds(std::llround(double(s.count()) * oran));
    };
    for (std::chrono::milliseconds *s : {&olaganYutmaSuresi, &yutmaSuresi, &olaganKapanisSuresi, &kapanisSuresi,
                                         &olaganYerlesmeSuresi, &yerlesmeSuresi, &saklama})
        uzat(*s);
    olcek_ = k;
}

void ElOlculeri::ortamdanOlcekle()
{
    static bool okundu = false;
    if (okundu)
        return;
    okundu = true;
    bool tamam = false;
    const double k = qEnvironmentVariable("KAVROLA_EL_OLCEGI").toDouble(&tamam);
    if (tamam)
        olcekle(k);
}
