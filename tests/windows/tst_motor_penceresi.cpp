// The engine window in this process, on the stand-in engine: size by DPI,
// hidden until the first frame, plug-ins, messages, session end and theme.

#include "tests/windows/deneme.h"
#include "tests/windows/sahte_motor.h"
#include "tests/windows/yardimci.h"
#include "windows/engine_window.h"
#include "windows/utils.h"

#include <dwmapi.h>

#include <cstring>
#include <memory>

namespace {

const wchar_t kBaslik[] = L"Kavrola Yönetim";

std::wstring veriKlasoru;

// A data folder with an application library, so the stand-in engine starts.
EngineProject calisanProje()
{
    if (veriKlasoru.empty()) {
        veriKlasoru = yardimci::geciciKlasor(L"data");
        yardimci::dosyaYaz(veriKlasoru + L"\\app.so", "");
    }
    return EngineProject(veriKlasoru);
}

// Lets a test see that the window class is gone once its last window has been destroyed.
bool sinifKayitli()
{
    WNDCLASSEXW sinif{};
    sinif.cbSize = sizeof(sinif);
    return GetClassInfoExW(GetModuleHandleW(nullptr), L"KAVROLA_YONETIM_PENCERESI", &sinif) != 0;
}

HWND gorunumPenceresi(HWND ust)
{
    return FindWindowExW(ust, nullptr, L"SAHTE_MOTOR_GORUNUMU", nullptr);
}

// DwmSetWindowAttribute calls of the program code in this test, caught in the
// test's import table: wine has no real title-bar attribute to read back.
struct DwmCagrisi
{
    HWND pencere;
    DWORD nitelik;
    BOOL deger;
};
std::vector<DwmCagrisi> dwmCagrilari;

HRESULT WINAPI dwmYakala(HWND pencere, DWORD nitelik, LPCVOID deger, DWORD boyut)
{
    // -1 is neither TRUE nor FALSE, so a value of another size cannot pass for an expected one.
    BOOL b = -1;
    if (boyut == sizeof(BOOL))
        std::memcpy(&b, deger, sizeof(b));
    dwmCagrilari.push_back({pencere, nitelik, b});
    return S_OK;
}

// Finds the slot for DwmSetWindowAttribute in this executable's import table and points it at
// dwmYakala. Only calls made through this module's table are caught. Returns false when no slot
// holds the real address, as on a second call, when the slot already holds dwmYakala.
bool dwmYakalayiciKur()
{
    auto *taban = reinterpret_cast<BYTE *>(GetModuleHandleW(nullptr));
    void *asil = reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"dwmapi.dll"), "DwmSetWindowAttribute"));
    const auto *dos = reinterpret_cast<IMAGE_DOS_HEADER *>(taban);
    const auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(taban + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &dizin = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // The addresses in these tables are offsets from the module's base, and both tables end with
    // an empty entry.
    for (auto *ithal = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(taban + dizin.VirtualAddress); ithal->Name;
         ++ithal) {
        if (lstrcmpiA(reinterpret_cast<const char *>(taban + ithal->Name), "dwmapi.dll") != 0)
            continue;
        // FirstThunk leads to the table that the loader has filled with real addresses, so its
        // entries can be compared with the result of GetProcAddress.
        for (auto *giris = reinterpret_cast<IMAGE_THUNK_DATA *>(taban + ithal->FirstThunk); giris->u1.Function;
             ++giris) {
            if (reinterpret_cast<void *>(giris->u1.Function) != asil)
                continue;
            DWORD eski = 0;
            // The table's page may be read-only, so it is made writable for this one write and
            // then gets its old protection back.
            VirtualProtect(&giris->u1.Function, sizeof(giris->u1.Function), PAGE_READWRITE, &eski);
            giris->u1.Function = reinterpret_cast<ULONG_PTR>(&dwmYakala);
            VirtualProtect(&giris->u1.Function, sizeof(giris->u1.Function), eski, &eski);
            return true;
        }
    }
    return false;
}

const wchar_t kTemaAnahtari[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// 1 stands for light apps and 0 for dark ones. The key is created if it does not exist.
void temaYaz(DWORD acik)
{
    RegSetKeyValueW(HKEY_CURRENT_USER, kTemaAnahtari, L"AppsUseLightTheme", REG_DWORD, &acik, sizeof(acik));
}

void temaSil()
{
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kTemaAnahtari, L"AppsUseLightTheme");
}

void ilkKareyleAcilir()
{
    deneme::durum = "ilk kareyle açılır";
    SahteMotorSifirla();
    // Held by pointer, so that the test can destroy the window itself and then check what is left.
    auto pencere = std::make_unique<EngineWindow>(calisanProje());
    KONTROL(pencere->open(kBaslik, {10, 10}, {1360, 860}));
    HWND h = pencere->handle();
    KONTROL(IsWindow(h));
    KONTROL(!IsWindowVisible(h));

    wchar_t baslik[64] = {};
    GetWindowTextW(h, baslik, 64);
    ESIT(std::wstring(baslik), std::wstring(kBaslik));

    // The view has exactly the client area and sits in it as a child.
    RECT istemci{};
    GetClientRect(h, &istemci);
    const std::string kayit = SahteMotorKaydi();
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height that the
    // engine was created with.
    KONTROL(yardimci::sira(kayit, "olustur " + std::to_string(istemci.right) + " " + std::to_string(istemci.bottom)) >=
            0);
    HWND gorunum = gorunumPenceresi(h);
    KONTROL(gorunum);
    RECT gorunumAlani{};
    GetWindowRect(gorunum, &gorunumAlani);
    // GetWindowRect answers in screen coordinates. The rectangle is converted, as two points, to
    // the client coordinates of h so that it can be compared with the client area.
    MapWindowPoints(nullptr, h, reinterpret_cast<POINT *>(&gorunumAlani), 2);
    KONTROL(EqualRect(&gorunumAlani, &istemci));
    ESIT(GetFocus(), gorunum);

    // The seven plug-ins, in their order, each with the registrar of its name.
    const std::vector<std::string> beklenen = {
        "eklenti dosya_secici DosyaSeciciEklentisi",
        "eklenti guvenli_depo GuvenliDepoEklentisi",
        "eklenti gercek_zamanli_medya GercekZamanliMedyaEklentisi",
        "eklenti yazdirma YazdirmaEklentisi",
        "eklenti paylasim PaylasimEklentisi",
        "eklenti baglanti_acma BaglantiAcmaEklentisi",
        "eklenti web_gorunumu WebGorunumuEklentisi",
    };
    ESIT(yardimci::baslayanlar(kayit, "eklenti "), beklenen);
    // The order matters: plug-ins come before the frame request, and the request before the
    // redraw, or the frame could pass with no callback to show the window.
    KONTROL(yardimci::sira(kayit, "eklenti web_gorunumu WebGorunumuEklentisi") <
            yardimci::sira(kayit, "kare_bekleniyor"));
    KONTROL(yardimci::sira(kayit, "kare_bekleniyor") < yardimci::sira(kayit, "yeniden_ciz"));

    // Shown by the first frame, not before, in its normal state.
    KONTROL(yardimci::sira(kayit, "kare") < 0);
    // The frame arrives through the message queue, so the test has to wait for the window to
    // appear.
    KONTROL(yardimci::bekle([h] { return IsWindowVisible(h) != FALSE; }));
    KONTROL(yardimci::sira(SahteMotorKaydi(), "kare") >= 0);
    KONTROL(!IsIconic(h) && !IsZoomed(h));

    // The content follows the window's size.
    SetWindowPos(h, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(h, &istemci);
    GetWindowRect(gorunum, &gorunumAlani);
    MapWindowPoints(nullptr, h, reinterpret_cast<POINT *>(&gorunumAlani), 2);
    KONTROL(EqualRect(&gorunumAlani, &istemci));

    // A DPI change takes the suggested rectangle.
    RECT onerilen{40, 50, 1240, 950};
    // wParam carries the new DPI for both axes, 144 being 150 percent, and lParam points to the
    // suggested rectangle in screen coordinates.
    SendMessageW(h, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&onerilen));
    RECT pencereAlani{};
    GetWindowRect(h, &pencereAlani);
    KONTROL(EqualRect(&pencereAlani, &onerilen));

    // From here on the window, the engine's controller and the window class must all be gone.
    pencere.reset();
    KONTROL(!IsWindow(h));
    ESIT(SahteMotorCanliDenetleyiciSayisi(), 0);
    KONTROL(!sinifKayitli());
}

void dpiIleBoyut()
{
    struct Durum
    {
        unsigned int dpi;
        RECT alan;
    };
    // Position and size are scaled by DPI / 96. At 120 DPI, 10 becomes 12.5 and is expected as 12;
    // 1360 x 860 becomes 1700 x 1075, so the right edge is 12 + 1700 = 1712 and the bottom 12 +
    // 1075 = 1087. At 144 DPI the origin is 15 and the size 2040 x 1290, which gives 2055 and
    // 1305.
    const Durum durumlar[] = {
        {96, {10, 10, 1370, 870}},
        {120, {12, 12, 1712, 1087}},
        {144, {15, 15, 2055, 1305}},
    };
    for (const Durum &d : durumlar) {
        deneme::durum = "DPI ile boyut";
        SahteMotorSifirla();
        SahteMotorDpiAyarla(d.dpi);
        // Destroyed at the end of each round, so the next DPI starts with a new window.
        EngineWindow pencere(calisanProje());
        KONTROL(pencere.open(kBaslik, {10, 10}, {1360, 860}));
        RECT alan{};
        GetWindowRect(pencere.handle(), &alan);
        // KONTROL prints only the expression, so the actual rectangle is printed here when it
        // differs.
        if (!EqualRect(&alan, &d.alan))
            std::printf("  %u DPI: (%ld, %ld, %ld, %ld)\n", d.dpi, alan.left, alan.top, alan.right, alan.bottom);
        KONTROL(EqualRect(&alan, &d.alan));
    }
}

void oturumSonu()
{
    deneme::durum = "oturum sonu";
    SahteMotorSifirla();
    EngineWindow pencere(calisanProje());
    KONTROL(pencere.open(kBaslik, {10, 10}, {1360, 860}));
    pencere.setQuitOnClose(true);
    HWND h = pencere.handle();
    KONTROL(yardimci::bekle([h] { return IsWindowVisible(h) != FALSE; }));

    // Only asked, not ending: the engine sees it like any other message.
    KONTROL(SendMessageW(h, WM_ENDSESSION, FALSE, 0) == 0);
    // 0016 is WM_ENDSESSION in hex and the last 0 is its wparam, FALSE.
    KONTROL(yardimci::sira(SahteMotorKaydi(), "mesaj 0016 0") >= 0);
    KONTROL(IsWindow(h));

    // Ending: engine and window are gone when the handler returns.
    KONTROL(SendMessageW(h, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF) == 0);
    KONTROL(!IsWindow(h));
    ESIT(SahteMotorCanliDenetleyiciSayisi(), 0);
    ESIT(pencere.handle(), HWND(nullptr));
    // When the session does end, the message must not be passed to the engine, so no line with
    // wparam 1 may appear.
    KONTROL(yardimci::sira(SahteMotorKaydi(), "mesaj 0016 1") < 0);
    KONTROL(yardimci::sira(SahteMotorKaydi(), "yok_et") >= 0);
    MSG mesaj;
    // PM_REMOVE also takes WM_QUIT out of the queue; left there, it could disturb the message
    // handling of the tests that follow on this thread.
    KONTROL(PeekMessageW(&mesaj, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

void yazitipiDegisimi()
{
    deneme::durum = "yazı tipi değişimi";
    SahteMotorSifirla();
    EngineWindow pencere(calisanProje());
    KONTROL(pencere.open(kBaslik, {10, 10}, {1360, 860}));
    SendMessageW(pencere.handle(), WM_FONTCHANGE, 0, 0);
    const std::string kayit = SahteMotorKaydi();
    const int mesaj = yardimci::sira(kayit, "mesaj 001d 0");
    KONTROL(mesaj >= 0);
    // The engine must see WM_FONTCHANGE, 001d in hex, before it is told to reload the fonts. Both
    // happen inside SendMessageW, so no wait is needed.
    KONTROL(yardimci::sira(kayit, "yazitipleri") > mesaj);
}

void baslayamayanMotor()
{
    deneme::durum = "başlayamayan motor";
    SahteMotorSifirla();
    const std::wstring bos = yardimci::geciciKlasor(L"bos");
    HWND h = nullptr;
    {
        // The inner block ends the window's life before the checks on what is left behind.
        EngineWindow pencere{EngineProject(bos)};
        KONTROL(!pencere.open(kBaslik, {10, 10}, {1360, 860}));
        h = pencere.handle();
        KONTROL(!IsWindowVisible(h));
        // The condition is never true, so this only gives a wrongly requested frame time to show
        // the window.
        yardimci::bekle([] { return false; }, 4);
        KONTROL(!IsWindowVisible(h));
    }
    KONTROL(!IsWindow(h));
    const std::string kayit = SahteMotorKaydi();
    KONTROL(yardimci::sira(kayit, "gorunum_yok") >= 0);
    KONTROL(yardimci::baslayanlar(kayit, "eklenti ").empty());
    KONTROL(yardimci::sira(kayit, "kare") < 0);
    ESIT(SahteMotorCanliDenetleyiciSayisi(), 0);
    KONTROL(!sinifKayitli());
}

void baslikCubuguTemasi()
{
    deneme::durum = "başlık çubuğu teması";
    KONTROL(dwmYakalayiciKur());

    struct Durum
    {
        int deger; // -1: no value
        std::vector<BOOL> beklenen;
    };
    // Stored value and expected attribute are opposites: 0, dark apps, gives TRUE and 1 gives
    // FALSE. Without the value no call is expected at all.
    const Durum durumlar[] = {{0, {TRUE}}, {1, {FALSE}}, {-1, {}}};
    for (const Durum &d : durumlar) {
        if (d.deger < 0)
            temaSil();
        else
            temaYaz(static_cast<DWORD>(d.deger));
        // Emptied just before the window opens, so only the calls for this window are compared.
        dwmCagrilari.clear();
        SahteMotorSifirla();
        EngineWindow pencere(calisanProje());
        KONTROL(pencere.open(kBaslik, {10, 10}, {1360, 860}));
        std::vector<BOOL> degerler;
        for (const DwmCagrisi &c : dwmCagrilari) {
            KONTROL(c.pencere == pencere.handle());
            ESIT(c.nitelik, DWORD(20));
            degerler.push_back(c.deger);
        }
        ESIT(degerler, d.beklenen);
    }

    // A value of another type is not read.
    const wchar_t metin[] = L"0";
    RegSetKeyValueW(HKEY_CURRENT_USER, kTemaAnahtari, L"AppsUseLightTheme", REG_SZ, metin, sizeof(metin));
    dwmCagrilari.clear();
    {
        EngineWindow pencere(calisanProje());
        KONTROL(pencere.open(kBaslik, {10, 10}, {1360, 860}));
        // A text "0" must count as no value, not as dark, so no call may be made.
        KONTROL(dwmCagrilari.empty());
    }

    // The theme changes while the program runs: the next colorisation message follows it.
    temaYaz(1);
    dwmCagrilari.clear();
    EngineWindow pencere(calisanProje());
    KONTROL(pencere.open(kBaslik, {10, 10}, {1360, 860}));
    temaYaz(0);
    SendMessageW(pencere.handle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    // One call comes from opening with the light theme and one from the message after the change
    // to dark: FALSE, then TRUE.
    ESIT(dwmCagrilari.size(), size_t(2));
    // ESIT does not stop the test, so the size is checked again before the entries are read.
    if (dwmCagrilari.size() == 2) {
        ESIT(dwmCagrilari[0].deger, FALSE);
        ESIT(dwmCagrilari[1].deger, TRUE);
    }
    // The registry value would outlive the process, so it is removed at the end.
    temaSil();
}

void utf8Cevirisi()
{
    deneme::durum = "UTF-8 çevirisi";
    struct Durum
    {
        const wchar_t *girdi;
        const char *beklenen;
    };
    // The pair D83D DE00 is one character, U+1F600, and becomes four bytes. A surrogate without
    // its partner empties the whole result, wherever it stands: "a", D800, "b" gives "" and not
    // "ab". That literal is split in two because b is a hex digit and would be read as part of the
    // escape.
    const Durum durumlar[] = {
        {nullptr, ""},
        {L"", ""},
        {L"abc", "abc"},
        {L"Kavrola Yönetim", "Kavrola Y\xc3\xb6netim"},
        {L"\xd83d\xde00", "\xf0\x9f\x98\x80"},
        {L"a\xd800" L"b", ""},
        {L"\xdc00", ""},
        {L"son\xd83d", ""},
    };
    for (const Durum &d : durumlar)
        ESIT(utf8FromWide(d.girdi), std::string(d.beklenen));
}

} // namespace

// The title-bar test runs last, so the import table entry it swaps, which is not put back, affects
// no other test.
int main()
{
    utf8Cevirisi();
    ilkKareyleAcilir();
    dpiIleBoyut();
    oturumSonu();
    yazitipiDegisimi();
    baslayamayanMotor();
    baslikCubuguTemasi();
    return deneme::bitir();
}
