/*
 * Reads a text record back as bytes, cuts it into lines and finds them by whole text or by prefix,
 * so that a test can check both what was recorded and in which order. Scratch folders get a name
 * unique to the process and are deleted with their contents when static objects are destroyed, so
 * whatever uses them has to be finished by then. Waiting is polling: the condition is tested on
 * the calling thread between rounds of message handling.
 */
#pragma once

// Helpers of the cross-built tests: the stand-in engine's record, scratch
// folders and a bounded message pump.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace yardimci {

// Text counts as a line once its newline is there: "a\nb" gives just "a". A record read while its
// writer is still busy therefore yields no half line.
inline std::vector<std::string> satirlar(const std::string &kayit)
{
    std::vector<std::string> sonuc;
    size_t bas = 0;
    for (size_t son; (son = kayit.find('\n', bas)) != std::string::npos; bas = son + 1)
        sonuc.push_back(kayit.substr(bas, son - bas));
    return sonuc;
}

// The line's place in the record, or -1.
inline int sira(const std::string &kayit, const std::string &satir)
{
    const auto s = satirlar(kayit);
    // Compares whole lines; of equal lines the first one's place counts.
    const auto i = std::find(s.begin(), s.end(), satir);
    return i == s.end() ? -1 : static_cast<int>(i - s.begin());
}

// The lines that start with the prefix, in order.
inline std::vector<std::string> baslayanlar(const std::string &kayit, const std::string &onek)
{
    std::vector<std::string> sonuc;
    for (const std::string &s : satirlar(kayit))
        if (s.rfind(onek, 0) == 0)
            sonuc.push_back(s);
    return sonuc;
}

inline std::wstring programKlasoru()
{
    wchar_t yol[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, yol, MAX_PATH);
    std::wstring tam(yol, n);
    return tam.substr(0, tam.find_last_of(L'\\'));
}

inline void klasorSil(const std::wstring &klasor)
{
    WIN32_FIND_DATAW bulunan;
    HANDLE arama = FindFirstFileW((klasor + L"\\*").c_str(), &bulunan);
    if (arama != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring ad = bulunan.cFileName;
            // These two entries are the folder itself and its parent; following them would delete
            // outside the tree or recurse without end.
            if (ad == L"." || ad == L"..")
                continue;
            const std::wstring yol = klasor + L"\\" + ad;
            if (bulunan.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                klasorSil(yol);
            else
                DeleteFileW(yol.c_str());
        } while (FindNextFileW(arama, &bulunan));
        // The search has to be closed first, since its handle keeps the folder in use, and
        // RemoveDirectoryW takes just an empty folder.
        FindClose(arama);
    }
    RemoveDirectoryW(klasor.c_str());
}

// The folders that geciciKlasor made; removed when the test program ends.
struct GeciciKlasorler
{
    std::vector<std::wstring> klasorler;
    ~GeciciKlasorler()
    {
        for (const std::wstring &k : klasorler)
            klasorSil(k);
    }
};

// A new, empty folder under the temporary folder.
inline std::wstring geciciKlasor(const std::wstring &ad)
{
    static GeciciKlasorler yapilanlar;
    // Starting from the tick count makes it unlikely to meet folders left by an earlier process
    // with the same id. A name that exists makes CreateDirectoryW fail, and the next number is
    // tried.
    static unsigned int sayac = GetTickCount();
    wchar_t gecici[MAX_PATH];
    GetTempPathW(MAX_PATH, gecici);
    for (;;) {
        const std::wstring klasor = std::wstring(gecici) + L"kavrola_" + std::to_wstring(GetCurrentProcessId()) +
                                    L"_" + std::to_wstring(++sayac) + L"_" + ad;
        if (CreateDirectoryW(klasor.c_str(), nullptr)) {
            yapilanlar.klasorler.push_back(klasor);
            return klasor;
        }
    }
}

inline void dosyaYaz(const std::wstring &yol, const std::string &icerik)
{
    HANDLE dosya = CreateFileW(yol.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD yazilan = 0;
    WriteFile(dosya, icerik.data(), static_cast<DWORD>(icerik.size()), &yazilan, nullptr);
    CloseHandle(dosya);
}

inline std::string dosyaOku(const std::wstring &yol)
{
    std::string icerik;
    // Sharing for writing lets the record be read while another process still has it open. A
    // missing file reads as empty text.
    HANDLE dosya = CreateFileW(yol.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (dosya == INVALID_HANDLE_VALUE)
        return icerik;
    char parca[4096];
    DWORD okunan = 0;
    while (ReadFile(dosya, parca, sizeof(parca), &okunan, nullptr) && okunan > 0)
        icerik.append(parca, okunan);
    CloseHandle(dosya);
    return icerik;
}

inline std::string utf8(const std::wstring &metin)
{
    // With length -1 the count includes the closing null: "ab" gives 3, and the last byte is cut
    // off again below.
    const int n = WideCharToMultiByte(CP_UTF8, 0, metin.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string sonuc(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, metin.c_str(), -1, sonuc.data(), n, nullptr, nullptr);
    sonuc.resize(static_cast<size_t>(n - 1));
    return sonuc;
}

// Dispatches the thread's messages until the condition holds; gives up after
// a bounded number of rounds.
inline bool bekle(const std::function<bool()> &kosul, int tur = 1200)
{
    // Without messages 1200 rounds of 25 ms make 30 seconds; an arriving message ends a round
    // early.
    for (int i = 0; i < tur; ++i) {
        MSG mesaj;
        while (PeekMessageW(&mesaj, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&mesaj);
            DispatchMessageW(&mesaj);
        }
        if (kosul())
            return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT);
    }
    // One more look, for a condition that came true during the last wait.
    return kosul();
}

} // namespace yardimci
