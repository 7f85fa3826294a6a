/*
 * Helpers for start-up: a console for debugging, the command line, text conversion and the
 * program's folder. Windows delivers its text as UTF-16; commandLineArguments() passes each
 * argument through utf8FromWide(), while programFolder() keeps the wide form for building paths.
 */
#include "windows/utils.h"

#include "arayuz_motoru/arayuz_motoru.h"

#include <io.h>
#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

void openDebugConsole()
{
    // Fails when the process already has a console; the streams are then left as they are.
    if (!AllocConsole())
        return;
    FILE *unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout))
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr))
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    MotorCiktiAkislariniEsitle();
}

std::vector<std::string> commandLineArguments()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return {};
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program path. An argument that is not valid UTF-16 becomes an
    // empty text but keeps its place.
    for (int i = 1; i < argc; ++i)
        arguments.push_back(utf8FromWide(argv[i]));
    // CommandLineToArgvW returns the pointers and texts in one block, so one LocalFree releases it
    // all.
    LocalFree(argv);
    return arguments;
}

std::string utf8FromWide(const wchar_t *utf16)
{
    if (!utf16)
        return {};
    // The first call only measures. For the single letter "é" it gives 3, two bytes and the
    // terminator; the second call fills those 3 and the resize below leaves 2.
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1, nullptr, 0, nullptr, nullptr);
    // The length counts the terminating zero; 0 means the text is not valid.
    if (length <= 1)
        return {};
    std::string utf8(static_cast<size_t>(length), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1, utf8.data(), length, nullptr, nullptr) == 0)
        return {};
    utf8.resize(static_cast<size_t>(length - 1));
    return utf8;
}

std::wstring programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A path that does not fit is cut and the buffer size returned, so only a smaller length
        // means a whole path. Otherwise the buffer doubles, 260 to 520 to 1040, and the call is
        // repeated.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // "C:\a\b.exe" gives "C:\a", without the trailing separator. An empty result makes wWinMain
    // stop with exit code 1.
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}
