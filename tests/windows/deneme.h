#pragma once

// A small test runner for the cross-built tests: checks count their results,
// and the program ends with the plain "N passed, N failed" line.

#include <cstdio>
#include <string>

namespace deneme {

inline int gecen = 0;
inline int kalan = 0;
inline const char *durum = "";

inline void kontrol(bool dogru, const char *ifade, const char *dosya, int satir)
{
    if (dogru) {
        ++gecen;
        return;
    }
    ++kalan;
    std::printf("FAIL %s: %s (%s:%d)\n", durum, ifade, dosya, satir);
    std::fflush(stdout);
}

template<typename A, typename B>
void esit(const A &a, const B &b, const char *ifade, const char *dosya, int satir)
{
    kontrol(a == b, ifade, dosya, satir);
}

inline int bitir()
{
    std::printf("%d passed, %d failed\n", gecen, kalan);
    return kalan == 0 ? 0 : 1;
}

} // namespace deneme

#define KONTROL(k) deneme::kontrol(static_cast<bool>(k), #k, __FILE__, __LINE__)
#define ESIT(a, b) deneme::esit((a), (b), #a " == " #b, __FILE__, __LINE__)
