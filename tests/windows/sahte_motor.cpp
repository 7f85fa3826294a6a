// The stand-in engine: the engine's C interface in plain Win32. Its view is a
// child window that paints one colour; it draws its first frame off screen
// when asked to redraw, and answers no window message.

#include "tests/windows/sahte_motor.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

// Gives a program the engine's C interface and writes many of its calls, one line each, to a
// record that tests read to check what was called and in which order. A controller owns the engine
// state and the view, and the references handed out point into it, so they end when it is
// destroyed. The first frame takes three steps: a callback is stored, a redraw posts a private
// message to the view, and the view's window procedure calls the callback. The record, the DPI and
// the count of live controllers belong to the whole process and outlive any one controller.
struct MotorEklentiKaydedicisi_
{
    std::string ad;
};

struct Motor_
{
    // Registrars by plug-in name. Each is allocated on its own, so a pointer handed out stays
    // valid while more names are added, until the controller is deleted.
    std::map<std::string, std::unique_ptr<MotorEklentiKaydedicisi_>> kaydediciler;
    MotorKareGeriCagrisi geriCagri = nullptr;
    void *veri = nullptr;
};

struct MotorGorunumu_
{
    // Null when the application library was not found; the other functions read this as "no view".
    HWND pencere = nullptr;
};

struct MotorGorunumDenetleyicisi_
{
    Motor_ motor;
    MotorGorunumu_ gorunum;
    // Hidden popup that holds the view until the program moves it under its own window.
    HWND park = nullptr;
    int genislik = 0;
    int yukseklik = 0;
};

namespace {

constexpr UINT kKareCizildi = WM_APP + 1;
constexpr wchar_t kGorunumSinifi[] = L"SAHTE_MOTOR_GORUNUMU";

std::string kayit;
// 0 means that no test has set a DPI, so MotorEkranDpi looks elsewhere.
unsigned int dpi = 0;
int canliDenetleyici = 0;

// The file is opened and closed for each line, so the lines so far stay in it even if the process
// ends abruptly. Binary mode keeps the line feeds as they are.
void yaz(const std::string &satir)
{
    kayit += satir + "\n";
    char yol[MAX_PATH];
    if (GetEnvironmentVariableA("SAHTE_MOTOR_KAYIT", yol, MAX_PATH) > 0) {
        if (FILE *dosya = std::fopen(yol, "ab")) {
            std::fprintf(dosya, "%s\n", satir.c_str());
            std::fclose(dosya);
        }
    }
}

// Pads to at least four lower-case digits: 0x16 becomes "0016" and 0x1D becomes "001d".
std::string onaltilik(unsigned long long deger)
{
    char metin[32];
    std::snprintf(metin, sizeof(metin), "%04llx", deger);
    return metin;
}

std::wstring genis(const char *utf8)
{
    const int uzunluk = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (uzunluk <= 0)
        return {};
    std::wstring metin(static_cast<size_t>(uzunluk), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, metin.data(), uzunluk);
    // The length of -1 made both calls count the closing null, which is dropped here: "abc" is
    // measured as 4 and kept as 3.
    metin.resize(static_cast<size_t>(uzunluk - 1));
    return metin;
}

// Serves the view and the popup that holds it. Only the view gets a controller pointer, and only
// after its creation, so the pointer can be null here.
LRESULT CALLBACK gorunumIslevi(HWND pencere, UINT mesaj, WPARAM wparam, LPARAM lparam)
{
    auto *denetleyici = reinterpret_cast<MotorGorunumDenetleyicisi_ *>(GetWindowLongPtrW(pencere, GWLP_USERDATA));
    switch (mesaj) {
    case WM_PAINT: {
        PAINTSTRUCT boya;
        HDC dc = BeginPaint(pencere, &boya);
        HBRUSH firca = CreateSolidBrush(RGB(29, 78, 216));
        FillRect(dc, &boya.rcPaint, firca);
        DeleteObject(firca);
        EndPaint(pencere, &boya);
        return 0;
    }
    case kKareCizildi:
        if (denetleyici && denetleyici->motor.geriCagri) {
            const MotorKareGeriCagrisi geriCagri = denetleyici->motor.geriCagri;
            void *veri = denetleyici->motor.veri;
            // Cleared before the call, so each request is answered once and a callback that asks
            // for another frame does not lose its new request.
            denetleyici->motor.geriCagri = nullptr;
            yaz("kare");
            geriCagri(veri);
            yaz("geri_cagri");
        }
        return 0;
    }
    return DefWindowProcW(pencere, mesaj, wparam, lparam);
}

void siniflariKaydet()
{
    static bool kayitli = false;
    if (kayitli)
        return;
    WNDCLASSW sinif{};
    sinif.lpfnWndProc = gorunumIslevi;
    sinif.hInstance = GetModuleHandleW(nullptr);
    sinif.lpszClassName = kGorunumSinifi;
    sinif.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&sinif);
    kayitli = true;
}

} // namespace

extern "C" {

// The caller owns the result and must destroy it, even when it has no view.
MotorGorunumDenetleyicisiRef MotorGorunumDenetleyicisiOlustur(int genislik, int yukseklik, const MotorProjesi *proje)
{
    yaz("olustur " + std::to_string(genislik) + " " + std::to_string(yukseklik));
    yaz(std::string("varliklar ") + proje->varlikKlasoru);
    yaz(std::string("icu ") + proje->icuVeriDosyasi);
    yaz(std::string("uygulama ") + proje->uygulamaKutuphanesi);
    for (int i = 0; i < proje->girisArgumaniSayisi; ++i)
        yaz(std::string("arguman [") + proje->girisArgumanlari[i] + "]");

    yaz(std::string("konsol ") + (GetConsoleCP() != 0 ? "1" : "0"));

    // Shows whether a library planted in the working folder would load.
    HMODULE ekilmis = LoadLibraryW(L"ekilmis.dll");
    yaz(std::string("ekilmis_yuklendi ") + (ekilmis ? "1" : "0"));
    if (ekilmis)
        FreeLibrary(ekilmis);

    auto *denetleyici = new MotorGorunumDenetleyicisi_;
    ++canliDenetleyici;
    denetleyici->genislik = genislik;
    denetleyici->yukseklik = yukseklik;

    // Like the real engine, no view when the application library is missing.
    const DWORD nitelik = GetFileAttributesW(genis(proje->uygulamaKutuphanesi).c_str());
    // A folder at that path counts as missing too. The controller is still returned and counted as
    // live, but with null windows.
    if (nitelik == INVALID_FILE_ATTRIBUTES || (nitelik & FILE_ATTRIBUTE_DIRECTORY)) {
        yaz("gorunum_yok");
        return denetleyici;
    }

    siniflariKaydet();
    // A WS_CHILD window cannot be created without a parent, so the popup has to come first.
    denetleyici->park = CreateWindowExW(0, kGorunumSinifi, L"", WS_POPUP, 0, 0, genislik, yukseklik, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    denetleyici->gorunum.pencere =
        CreateWindowExW(0, kGorunumSinifi, L"", WS_CHILD | WS_VISIBLE, 0, 0, genislik, yukseklik, denetleyici->park,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(denetleyici->gorunum.pencere, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(denetleyici));
    return denetleyici;
}

// The windows go first, because their window procedure reads the controller through its stored
// pointer.
void MotorGorunumDenetleyicisiYokEt(MotorGorunumDenetleyicisiRef denetleyici)
{
    if (!denetleyici)
        return;
    yaz("yok_et");
    if (denetleyici->gorunum.pencere)
        DestroyWindow(denetleyici->gorunum.pencere);
    if (denetleyici->park)
        DestroyWindow(denetleyici->park);
    --canliDenetleyici;
    delete denetleyici;
}

MotorRef MotorGorunumDenetleyicisiMotoru(MotorGorunumDenetleyicisiRef denetleyici)
{
    return denetleyici ? &denetleyici->motor : nullptr;
}

MotorGorunumuRef MotorGorunumDenetleyicisiGorunumu(MotorGorunumDenetleyicisiRef denetleyici)
{
    return denetleyici && denetleyici->gorunum.pencere ? &denetleyici->gorunum : nullptr;
}

void MotorGorunumDenetleyicisiYenidenCiz(MotorGorunumDenetleyicisiRef denetleyici)
{
    yaz("yeniden_ciz");
    if (!denetleyici || !denetleyici->gorunum.pencere)
        return;
    // The frame is drawn off screen: the view's window may not be shown yet.
    HDC ekran = GetDC(nullptr);
    HDC bellek = CreateCompatibleDC(ekran);
    HBITMAP kare = CreateCompatibleBitmap(ekran, denetleyici->genislik, denetleyici->yukseklik);
    HGDIOBJ eski = SelectObject(bellek, kare);
    const RECT alan{0, 0, denetleyici->genislik, denetleyici->yukseklik};
    HBRUSH firca = CreateSolidBrush(RGB(29, 78, 216));
    FillRect(bellek, &alan, firca);
    DeleteObject(firca);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one is put
    // back first.
    SelectObject(bellek, eski);
    DeleteObject(kare);
    DeleteDC(bellek);
    ReleaseDC(nullptr, ekran);
    // Posted, not sent: the callback runs from the message loop after this function has returned,
    // so "kare" is not in the record yet when the caller goes on.
    PostMessageW(denetleyici->gorunum.pencere, kKareCizildi, 0, 0);
}

// The message is written in hex and wparam in decimal. The false result leaves the handling to the
// caller, and the LRESULT is not touched.
bool MotorGorunumDenetleyicisiMesajIsle(MotorGorunumDenetleyicisiRef, HWND, UINT mesaj, WPARAM wparam, LPARAM,
                                        LRESULT *)
{
    yaz("mesaj " + onaltilik(mesaj) + " " + std::to_string(wparam));
    return false;
}

HWND MotorGorunumuPenceresi(MotorGorunumuRef gorunum)
{
    return gorunum ? gorunum->pencere : nullptr;
}

MotorEklentiKaydedicisiRef MotorEklentiKaydedicisiAl(MotorRef motor, const char *eklentiAdi)
{
    yaz(std::string("kaydedici ") + eklentiAdi);
    // The first use of a name makes an empty entry that is filled below; later calls with that
    // name get the same registrar.
    auto &kaydedici = motor->kaydediciler[eklentiAdi];
    if (!kaydedici)
        kaydedici = std::make_unique<MotorEklentiKaydedicisi_>(MotorEklentiKaydedicisi_{eklentiAdi});
    return kaydedici.get();
}

// Holds one callback: a second request before the frame replaces the first. If none is stored when
// the frame message arrives, no "kare" line is written.
void MotorSonrakiKareGeriCagrisi(MotorRef motor, MotorKareGeriCagrisi geriCagri, void *veri)
{
    yaz("kare_bekleniyor");
    motor->geriCagri = geriCagri;
    motor->veri = veri;
}

void MotorSistemYazitipleriniYenidenYukle(MotorRef)
{
    yaz("yazitipleri");
}

// A DPI set by a test wins over SAHTE_MOTOR_DPI, and 96 is the answer when neither is there.
unsigned int MotorEkranDpi(HMONITOR)
{
    unsigned int sonuc = dpi;
    if (sonuc == 0) {
        char deger[16];
        sonuc = GetEnvironmentVariableA("SAHTE_MOTOR_DPI", deger, sizeof(deger)) > 0
                    ? static_cast<unsigned int>(std::strtoul(deger, nullptr, 10))
                    : 96;
    }
    yaz("dpi " + std::to_string(sonuc));
    return sonuc;
}

void MotorCiktiAkislariniEsitle(void)
{
    yaz("cikti_esitle");
}

// The count of live controllers is kept, so one left over from an earlier test still shows.
void SahteMotorSifirla(void)
{
    kayit.clear();
    dpi = 0;
}

void SahteMotorDpiAyarla(unsigned int yeni)
{
    dpi = yeni;
}

void SahteMotorYaz(const char *satir)
{
    yaz(satir);
}

// The pointer is good only until the next line is written or the record is cleared; copy the text
// to keep it.
const char *SahteMotorKaydi(void)
{
    return kayit.c_str();
}

const char *SahteMotorKaydediciAdi(MotorEklentiKaydedicisiRef kaydedici)
{
    return kaydedici ? kaydedici->ad.c_str() : "";
}

int SahteMotorCanliDenetleyiciSayisi(void)
{
    return canliDenetleyici;
}

} // extern "C"
