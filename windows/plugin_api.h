/*
 * Declares the entry points that registerNativePlugins() calls, with C linkage so that the program
 * and the libraries agree on unmangled names.
 */
#pragma once

// The registration functions of the seven native plug-in libraries.

#include "arayuz_motoru/arayuz_motoru.h"

#if defined(KAVROLA_EKLENTI_DISA_AKTAR)
// For building a plug-in library itself: the define turns the declarations below into exports.
#define KAVROLA_EKLENTI_API __declspec(dllexport)
#else
// The default, for code that calls into the libraries, as the program does.
#define KAVROLA_EKLENTI_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

KAVROLA_EKLENTI_API void DosyaSeciciEklentisiKaydet(MotorEklentiKaydedicisiRef kaydedici);
KAVROLA_EKLENTI_API void GuvenliDepoEklentisiKaydet(MotorEklentiKaydedicisiRef kaydedici);
KAVROLA_EKLENTI_API void GercekZamanliMedyaEklentisiKaydet(MotorEklentiKaydedicisiRef kaydedici);
KAVROLA_EKLENTI_API void YazdirmaEklentisiKaydet(MotorEklentiKaydedicisiRef kaydedici);
KAVROLA_EKLENTI_API void PaylasimEklentisiKaydet(MotorEklentiKaydedicisiRef kaydedici);
KAVROLA_EKLENTI_API void BaglantiAcmaEklentisiKaydet(MotorEklentiKaydedicisiRef kaydedici);
KAVROLA_EKLENTI_API void WebGorunumuEklentisiKaydet(MotorEklentiKaydedicisiRef kaydedici);

#ifdef __cplusplus
}
#endif
