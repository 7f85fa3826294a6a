// The program itself, started as a process from another working folder with
// the stand-in engine beside it: the whole entry, the paths it hands the
// engine, its arguments, exit codes and resources.

#include "tests/windows/deneme.h"
#include "tests/windows/yardimci.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const wchar_t kSinif[] = L"KAVROLA_YONETIM_PENCERESI";

void kopyala(const std::wstring &ad, const std::wstring &hedef)
{
    CopyFileW((yardimci::programKlasoru() + L"\\" + ad).c_str(), hedef.c_str(), FALSE);
}

// A program folder of its own: the program, the engine and the plug-ins, and
// a data folder with or without the application library.
std::wstring programKur(const std::wstring &ad, bool uygulamaVar)
{
    const std::wstring klasor = yardimci::geciciKlasor(ad);
    for (const wchar_t *dosya : {L"Kavrola.exe", L"arayuz_motoru.dll", L"eklentiler.dll"})
        kopyala(dosya, klasor + L"\\" + dosya);
    CreateDirectoryW((klasor + L"\\data").c_str(), nullptr);
    CreateDirectoryW((klasor + L"\\data\\varliklar").c_str(), nullptr);
    yardimci::dosyaYaz(klasor + L"\\data\\icudtl.dat", "");
    if (uygulamaVar)
        yardimci::dosyaYaz(klasor + L"\\data\\app.so", "");
    return klasor;
}

struct Calisan
{
    PROCESS_INFORMATION bilgi{};
    std::wstring kayitDosyasi;
    // Started through the command prompt: the program is its child.
    bool komutIstemcisinden = false;

    std::string kayit() const { return yardimci::dosyaOku(kayitDosyasi); }

    DWORD bitmesiniBekle() const
    {
        if (WaitForSingleObject(bilgi.hProcess, 60000) != WAIT_OBJECT_0) {
            TerminateProcess(bilgi.hProcess, 99);
            WaitForSingleObject(bilgi.hProcess, 10000);
        }
        DWORD kod = 99;
        GetExitCodeProcess(bilgi.hProcess, &kod);
        return kod;
    }

    ~Calisan()
    {
        if (bilgi.hProcess) {
            CloseHandle(bilgi.hThread);
            CloseHandle(bilgi.hProcess);
        }
    }
};

// Starts the program in the working folder; argumanlar is the command line
// after the program's own path, as the shell would write it.
bool calistir(Calisan &c, const std::wstring &program, const std::wstring &calismaKlasoru,
              const std::wstring &argumanlar, DWORD bayraklar = 0, bool komutIstemcisinden = false)
{
    c.kayitDosyasi = yardimci::geciciKlasor(L"kayit") + L"\\kayit.txt";
    SetEnvironmentVariableW(L"SAHTE_MOTOR_KAYIT", c.kayitDosyasi.c_str());
    std::wstring komut = L"\"" + program + L"\\Kavrola.exe\"";
    if (!argumanlar.empty())
        komut += L" " + argumanlar;
    STARTUPINFOW baslangic{};
    baslangic.cb = sizeof(baslangic);
    if (komutIstemcisinden)
        komut = L"cmd.exe /c " + komut;
    c.komutIstemcisinden = komutIstemcisinden;
    BOOL tamam = FALSE;
    // Under wine a new console is a conhost process of its own; on a loaded
    // machine starting it now and then fails before our program runs at all.
    // That is the host's failure, not the program's: tried again, and said.
    for (int deneme = 0; deneme < 3 && !tamam; ++deneme) {
        if (deneme > 0)
            Sleep(2000);
        tamam = CreateProcessW(komutIstemcisinden ? nullptr : (program + L"\\Kavrola.exe").c_str(), komut.data(),
                               nullptr, nullptr, FALSE, bayraklar, nullptr, calismaKlasoru.c_str(), &baslangic,
                               &c.bilgi);
        if (!tamam)
            std::printf("CreateProcess failed (error %lu)%s\n", GetLastError(),
                        (bayraklar & CREATE_NEW_CONSOLE) && deneme < 2 ? ", trying again" : "");
        if (!(bayraklar & CREATE_NEW_CONSOLE))
            break;
    }
    SetEnvironmentVariableW(L"SAHTE_MOTOR_KAYIT", nullptr);
    return tamam != FALSE;
}

// The program's window in the process; any process for 0.
HWND pencereBul(DWORD surec)
{
    struct Arama
    {
        DWORD surec;
        HWND bulunan;
    } arama{surec, nullptr};
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto *a = reinterpret_cast<Arama *>(p);
            DWORD sahip = 0;
            GetWindowThreadProcessId(h, &sahip);
            wchar_t sinif[64] = {};
            GetClassNameW(h, sinif, 64);
            if ((a->surec == 0 || sahip == a->surec) && std::wcscmp(sinif, kSinif) == 0) {
                a->bulunan = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&arama));
    return arama.bulunan;
}

HWND gorununcePencere(const Calisan &c)
{
    HWND h = nullptr;
    yardimci::bekle([&] {
        h = pencereBul(c.komutIstemcisinden ? 0 : c.bilgi.dwProcessId);
        return h && IsWindowVisible(h);
    });
    return h && IsWindowVisible(h) ? h : nullptr;
}

void acilisVeKapanis()
{
    deneme::durum = "açılış ve kapanış";
    const std::wstring program = programKur(L"program", true);
    // The working folder holds a library named like one that could be looked up.
    const std::wstring calisma = yardimci::geciciKlasor(L"calisma");
    kopyala(L"eklentiler.dll", calisma + L"\\ekilmis.dll");

    Calisan c;
    KONTROL(calistir(c, program, calisma, L"bir \"iki \x00fc\x00e7\" \"a\xd800z\" \"\""));
    HWND h = gorununcePencere(c);
    KONTROL(h);

    wchar_t baslik[64] = {};
    GetWindowTextW(h, baslik, 64);
    ESIT(std::wstring(baslik), std::wstring(L"Kavrola Y\x00f6netim"));

    const std::string kayit = c.kayit();
    const std::string veri = yardimci::utf8(program) + "\\data";
    KONTROL(yardimci::sira(kayit, "varliklar " + veri + "\\varliklar") >= 0);
    KONTROL(yardimci::sira(kayit, "icu " + veri + "\\icudtl.dat") >= 0);
    KONTROL(yardimci::sira(kayit, "uygulama " + veri + "\\app.so") >= 0);
    // Without the program path; the unpaired surrogate arrives as an empty text.
    const std::vector<std::string> argumanlar = {"arguman [bir]", "arguman [iki \xc3\xbc\xc3\xa7]", "arguman []",
                                                 "arguman []"};
    ESIT(yardimci::baslayanlar(kayit, "arguman "), argumanlar);
    ESIT(yardimci::baslayanlar(kayit, "ekilmis_yuklendi "), std::vector<std::string>{"ekilmis_yuklendi 0"});
    ESIT(yardimci::baslayanlar(kayit, "dpi "), std::vector<std::string>{"dpi 96"});
    KONTROL(yardimci::baslayanlar(kayit, "cikti_esitle").empty());

    // The user's close request goes to the engine first; the program then ends with 0.
    PostMessageW(h, WM_CLOSE, 0, 0);
    ESIT(c.bitmesiniBekle(), DWORD(0));
    const std::string son = c.kayit();
    KONTROL(yardimci::sira(son, "mesaj 0010 0") >= 0);
    KONTROL(yardimci::sira(son, "yok_et") > yardimci::sira(son, "mesaj 0010 0"));
}

void oturumSonu()
{
    deneme::durum = "oturum sonu";
    const std::wstring program = programKur(L"program", true);
    SetEnvironmentVariableW(L"SAHTE_MOTOR_DPI", L"120");
    Calisan c;
    KONTROL(calistir(c, program, yardimci::geciciKlasor(L"calisma"), L""));
    SetEnvironmentVariableW(L"SAHTE_MOTOR_DPI", nullptr);
    HWND h = gorununcePencere(c);
    KONTROL(h);
    RECT alan{};
    GetWindowRect(h, &alan);
    const RECT beklenen{12, 12, 1712, 1087};
    KONTROL(EqualRect(&alan, &beklenen));

    DWORD_PTR sonuc = 1;
    KONTROL(SendMessageTimeoutW(h, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 30000, &sonuc) != 0);
    ESIT(sonuc, DWORD_PTR(0));
    KONTROL(!IsWindow(h));
    ESIT(c.bitmesiniBekle(), DWORD(0));
    const std::string kayit = c.kayit();
    KONTROL(yardimci::sira(kayit, "yok_et") >= 0);
    KONTROL(yardimci::sira(kayit, "mesaj 0016 1") < 0);
}

void motorBaslayamaz()
{
    deneme::durum = "motor başlayamaz";
    // The program has no application library; the working folder has one
    // where a relative path would find it.
    const std::wstring program = programKur(L"program", false);
    const std::wstring calisma = yardimci::geciciKlasor(L"calisma");
    CreateDirectoryW((calisma + L"\\data").c_str(), nullptr);
    yardimci::dosyaYaz(calisma + L"\\data\\app.so", "");

    Calisan c;
    KONTROL(calistir(c, program, calisma, L""));
    ESIT(c.bitmesiniBekle(), DWORD(1));
    const std::string kayit = c.kayit();
    KONTROL(yardimci::sira(kayit, "uygulama " + yardimci::utf8(program) + "\\data\\app.so") >= 0);
    KONTROL(yardimci::sira(kayit, "gorunum_yok") >= 0);
    KONTROL(yardimci::baslayanlar(kayit, "eklenti ").empty());
    KONTROL(yardimci::sira(kayit, "kare") < 0);
    KONTROL(yardimci::sira(kayit, "yok_et") >= 0);
}

std::wstring surumMetni(const std::vector<BYTE> &blok, const wchar_t *ad)
{
    wchar_t *deger = nullptr;
    UINT uzunluk = 0;
    const std::wstring yol = std::wstring(L"\\StringFileInfo\\040904e4\\") + ad;
    if (!VerQueryValueW(blok.data(), yol.c_str(), reinterpret_cast<void **>(&deger), &uzunluk) || !deger)
        return L"?";
    return deger;
}

void kaynaklar()
{
    deneme::durum = "kaynaklar";
    const std::wstring program = yardimci::programKlasoru() + L"\\Kavrola.exe";

    const DWORD boyut = GetFileVersionInfoSizeW(program.c_str(), nullptr);
    KONTROL(boyut > 0);
    std::vector<BYTE> blok(boyut);
    KONTROL(GetFileVersionInfoW(program.c_str(), 0, boyut, blok.data()));
    VS_FIXEDFILEINFO *sabit = nullptr;
    UINT uzunluk = 0;
    KONTROL(VerQueryValueW(blok.data(), L"\\", reinterpret_cast<void **>(&sabit), &uzunluk) && sabit);
    if (sabit) {
        ESIT(sabit->dwFileVersionMS, DWORD(0x00010017));
        ESIT(sabit->dwFileVersionLS, DWORD(0x00000096));
        ESIT(sabit->dwProductVersionMS, DWORD(0x00010017));
        ESIT(sabit->dwProductVersionLS, DWORD(0x00000096));
        ESIT(sabit->dwFileType, DWORD(VFT_APP));
    }
    const std::pair<const wchar_t *, const wchar_t *> metinler[] = {
        {L"FileVersion", L"1.23.0+150"},       {L"ProductVersion", L"1.23.0+150"},
        {L"CompanyName", L"Kavrola"},          {L"FileDescription", L"Kavrola Yonetim"},
        {L"ProductName", L"Kavrola Yonetim"},  {L"InternalName", L"Kavrola"},
        {L"OriginalFilename", L"Kavrola.exe"},
    };
    for (const auto &[ad, beklenen] : metinler)
        ESIT(surumMetni(blok, ad), std::wstring(beklenen));
    KONTROL(surumMetni(blok, L"LegalCopyright") != L"?");

    HMODULE modul = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    KONTROL(modul);
    if (!modul)
        return;

    // Icon 101: seven 32-bit images of 16 to 256 pixels.
    HRSRC grup = FindResourceW(modul, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    KONTROL(grup);
    if (grup) {
        const auto *veri = static_cast<const BYTE *>(LockResource(LoadResource(modul, grup)));
        WORD sayi = 0;
        std::memcpy(&sayi, veri + 4, sizeof(sayi));
        ESIT(sayi, WORD(7));
        std::vector<int> boyutlar;
        for (WORD i = 0; i < sayi; ++i) {
            const BYTE *giris = veri + 6 + i * 14;
            WORD bit = 0;
            std::memcpy(&bit, giris + 6, sizeof(bit));
            ESIT(bit, WORD(32));
            boyutlar.push_back(giris[0] == 0 ? 256 : giris[0]);
        }
        ESIT(boyutlar, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
    }

    HRSRC bildirim = FindResourceW(modul, MAKEINTRESOURCEW(1), RT_MANIFEST);
    KONTROL(bildirim);
    if (bildirim) {
        const auto *veri = static_cast<const char *>(LockResource(LoadResource(modul, bildirim)));
        const std::string metin(veri, SizeofResource(modul, bildirim));
        KONTROL(metin.find(">PerMonitorV2<") != std::string::npos);
        KONTROL(metin.find("level=\"asInvoker\" uiAccess=\"false\"") != std::string::npos);
        KONTROL(metin.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos);
    }
    FreeLibrary(modul);
}

// Runs a started program under this process as its debugger until it ends;
// closes its window once it shows.
DWORD hataAyiklayarakCalistir(Calisan &c)
{
    bool kapatildi = false;
    for (int tur = 0; tur < 4000; ++tur) {
        DEBUG_EVENT olay{};
        if (!WaitForDebugEvent(&olay, 25)) {
            if (!kapatildi) {
                HWND h = pencereBul(c.bilgi.dwProcessId);
                if (h && IsWindowVisible(h)) {
                    PostMessageW(h, WM_CLOSE, 0, 0);
                    kapatildi = true;
                }
            }
            continue;
        }
        DWORD devam = DBG_CONTINUE;
        if (olay.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
            olay.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
            devam = DBG_EXCEPTION_NOT_HANDLED;
        if (olay.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && olay.u.LoadDll.hFile)
            CloseHandle(olay.u.LoadDll.hFile);
        if (olay.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && olay.u.CreateProcessInfo.hFile)
            CloseHandle(olay.u.CreateProcessInfo.hFile);
        ContinueDebugEvent(olay.dwProcessId, olay.dwThreadId, devam);
        if (olay.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT && olay.dwProcessId == c.bilgi.dwProcessId)
            return c.bitmesiniBekle();
    }
    TerminateProcess(c.bilgi.hProcess, 99);
    return c.bitmesiniBekle();
}

void konsol()
{
    deneme::durum = "konsol";
    const std::wstring program = programKur(L"program", true);
    const std::wstring calisma = yardimci::geciciKlasor(L"calisma");

    // Started from a console window: uses that console. (A test whose output
    // is a pipe has no console under wine, so the program is started from a
    // command prompt in a console of its own.)
    {
        Calisan c;
        KONTROL(calistir(c, program, calisma, L"", CREATE_NEW_CONSOLE, true));
        HWND h = gorununcePencere(c);
        KONTROL(h);
        PostMessageW(h, WM_CLOSE, 0, 0);
        ESIT(c.bitmesiniBekle(), DWORD(0));
        ESIT(yardimci::baslayanlar(c.kayit(), "konsol "), std::vector<std::string>{"konsol 1"});
        KONTROL(yardimci::baslayanlar(c.kayit(), "cikti_esitle").empty());
    }
    // Started without a console: has none.
    {
        Calisan c;
        KONTROL(calistir(c, program, calisma, L"", DETACHED_PROCESS));
        HWND h = gorununcePencere(c);
        KONTROL(h);
        PostMessageW(h, WM_CLOSE, 0, 0);
        ESIT(c.bitmesiniBekle(), DWORD(0));
        ESIT(yardimci::baslayanlar(c.kayit(), "konsol "), std::vector<std::string>{"konsol 0"});
        KONTROL(yardimci::baslayanlar(c.kayit(), "cikti_esitle").empty());
    }
    // Under a debugger without a console: opens one and the engine follows its streams.
    {
        Calisan c;
        KONTROL(calistir(c, program, calisma, L"", DETACHED_PROCESS | DEBUG_ONLY_THIS_PROCESS));
        ESIT(hataAyiklayarakCalistir(c), DWORD(0));
        ESIT(yardimci::baslayanlar(c.kayit(), "konsol "), std::vector<std::string>{"konsol 1"});
        ESIT(yardimci::baslayanlar(c.kayit(), "cikti_esitle"), std::vector<std::string>{"cikti_esitle"});
    }
}

} // namespace

int main()
{
    kaynaklar();
    acilisVeKapanis();
    oturumSonu();
    motorBaslayamaz();
    konsol();
    return deneme::bitir();
}
