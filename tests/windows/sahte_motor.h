#pragma once

// Test controls of the stand-in engine, beside the engine's own interface.
// Every call it receives is written as one line to its record, and also to the
// file named by SAHTE_MOTOR_KAYIT when a test starts the program as a process.

#include "arayuz_motoru/arayuz_motoru.h"

#ifdef __cplusplus
extern "C" {
#endif

// Empties the record and answers 96 DPI again.
ARAYUZ_MOTORU_API void SahteMotorSifirla(void);
// The DPI that every monitor reports (also SAHTE_MOTOR_DPI for a process).
ARAYUZ_MOTORU_API void SahteMotorDpiAyarla(unsigned int dpi);
ARAYUZ_MOTORU_API void SahteMotorYaz(const char *satir);
// The lines so far, each ended by a line feed.
ARAYUZ_MOTORU_API const char *SahteMotorKaydi(void);
ARAYUZ_MOTORU_API const char *SahteMotorKaydediciAdi(MotorEklentiKaydedicisiRef kaydedici);
ARAYUZ_MOTORU_API int SahteMotorCanliDenetleyiciSayisi(void);

#ifdef __cplusplus
}
#endif
