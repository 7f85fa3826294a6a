#ifndef KAVROLA_ARAYUZ_MOTORU_H
#define KAVROLA_ARAYUZ_MOTORU_H

/*
 * The engine's C embedding interface: a host creates an engine for a project
 * with a view of a given size, embeds the view's native window in its own
 * window, hands the engine its window messages and destroys it at the end.
 * Texts are UTF-8; sizes are physical pixels.
 */

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#if defined(_WIN32)
#if defined(ARAYUZ_MOTORU_DISA_AKTAR)
#define ARAYUZ_MOTORU_API __declspec(dllexport)
#else
#define ARAYUZ_MOTORU_API __declspec(dllimport)
#endif
#else
#define ARAYUZ_MOTORU_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
typedef HWND MotorPencereTutamaci;
typedef HMONITOR MotorEkranTutamaci;
typedef UINT MotorMesaji;
typedef WPARAM MotorWParam;
typedef LPARAM MotorLParam;
typedef LRESULT MotorMesajSonucu;
#else
typedef uintptr_t MotorPencereTutamaci;
typedef uintptr_t MotorEkranTutamaci;
typedef uint32_t MotorMesaji;
typedef uintptr_t MotorWParam;
typedef intptr_t MotorLParam;
typedef intptr_t MotorMesajSonucu;
#endif

typedef struct MotorGorunumDenetleyicisi_ *MotorGorunumDenetleyicisiRef;
typedef struct Motor_ *MotorRef;
typedef struct MotorGorunumu_ *MotorGorunumuRef;
typedef struct MotorEklentiKaydedicisi_ *MotorEklentiKaydedicisiRef;

/* What the engine runs. Paths are absolute; an engine that brings its own
 * assets or ICU data may be given empty texts for those two. The entry
 * arguments reach the application as they are. */
typedef struct {
    const char *varlikKlasoru;
    const char *icuVeriDosyasi;
    const char *uygulamaKutuphanesi;
    int girisArgumaniSayisi;
    const char *const *girisArgumanlari;
} MotorProjesi;

typedef void (*MotorKareGeriCagrisi)(void *veri);

/* Starts the engine on the project with a view of the given size. When the
 * engine cannot start, there is no controller (or one without a view). */
ARAYUZ_MOTORU_API MotorGorunumDenetleyicisiRef
MotorGorunumDenetleyicisiOlustur(int genislik, int yukseklik, const MotorProjesi *proje);

/* Destroys the view and shuts the engine down. */
ARAYUZ_MOTORU_API void MotorGorunumDenetleyicisiYokEt(MotorGorunumDenetleyicisiRef denetleyici);

ARAYUZ_MOTORU_API MotorRef MotorGorunumDenetleyicisiMotoru(MotorGorunumDenetleyicisiRef denetleyici);
ARAYUZ_MOTORU_API MotorGorunumuRef MotorGorunumDenetleyicisiGorunumu(MotorGorunumDenetleyicisiRef denetleyici);

/* Draws the view again, even when nothing in it has changed. */
ARAYUZ_MOTORU_API void MotorGorunumDenetleyicisiYenidenCiz(MotorGorunumDenetleyicisiRef denetleyici);

/* Offers the engine a message of the host's top-level window. True when the
 * engine answered it; its answer is then in *sonuc. */
ARAYUZ_MOTORU_API bool MotorGorunumDenetleyicisiMesajIsle(MotorGorunumDenetleyicisiRef denetleyici,
                                                          MotorPencereTutamaci pencere,
                                                          MotorMesaji mesaj, MotorWParam wparam,
                                                          MotorLParam lparam, MotorMesajSonucu *sonuc);

ARAYUZ_MOTORU_API MotorPencereTutamaci MotorGorunumuPenceresi(MotorGorunumuRef gorunum);

/* The registrar through which the plug-in of that registration name talks to
 * the engine; the same name always gives the same registrar. */
ARAYUZ_MOTORU_API MotorEklentiKaydedicisiRef MotorEklentiKaydedicisiAl(MotorRef motor, const char *eklentiAdi);

/* Called once, after the engine has drawn its next frame. */
ARAYUZ_MOTORU_API void MotorSonrakiKareGeriCagrisi(MotorRef motor, MotorKareGeriCagrisi geriCagri, void *veri);

ARAYUZ_MOTORU_API void MotorSistemYazitipleriniYenidenYukle(MotorRef motor);

/* Dots per inch of a monitor; 96 is a scale of 1. */
ARAYUZ_MOTORU_API unsigned int MotorEkranDpi(MotorEkranTutamaci ekran);

/* After the host has reopened its standard output and error streams (on a
 * new console), the engine puts its own output in step with them. */
ARAYUZ_MOTORU_API void MotorCiktiAkislariniEsitle(void);

#if !defined(_WIN32)
/* For a host without a window system of its own: the view becomes its own
 * top-level window with the title and a size in logical pixels (the engine
 * scales it for the screen), is shown, and the engine's event loop runs until
 * the last window has closed. */
ARAYUZ_MOTORU_API void MotorGorunumuPencereYap(MotorGorunumuRef gorunum, const char *baslik, int genislik,
                                               int yukseklik);
ARAYUZ_MOTORU_API void MotorGorunumuGoster(MotorGorunumuRef gorunum);
ARAYUZ_MOTORU_API int MotorDongusunuCalistir(void);
#endif

#ifdef __cplusplus
}
#endif

#endif
