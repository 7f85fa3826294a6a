/*
 * Connects the native plug-ins to the engine: each library's registration function receives the
 * registrar that the engine gives out under that plug-in's name.
 */
#include "windows/native_plugins.h"

#include "windows/plugin_api.h"

void registerNativePlugins(MotorRef engine)
{
    // The string and the function on a line belong together; a further plug-in also needs its
    // declaration in plugin_api.h.
    DosyaSeciciEklentisiKaydet(MotorEklentiKaydedicisiAl(engine, "DosyaSeciciEklentisi"));
    GuvenliDepoEklentisiKaydet(MotorEklentiKaydedicisiAl(engine, "GuvenliDepoEklentisi"));
    GercekZamanliMedyaEklentisiKaydet(MotorEklentiKaydedicisiAl(engine, "GercekZamanliMedyaEklentisi"));
    YazdirmaEklentisiKaydet(MotorEklentiKaydedicisiAl(engine, "YazdirmaEklentisi"));
    PaylasimEklentisiKaydet(MotorEklentiKaydedicisiAl(engine, "PaylasimEklentisi"));
    BaglantiAcmaEklentisiKaydet(MotorEklentiKaydedicisiAl(engine, "BaglantiAcmaEklentisi"));
    WebGorunumuEklentisiKaydet(MotorEklentiKaydedicisiAl(engine, "WebGorunumuEklentisi"));
}
