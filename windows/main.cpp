#include "windows/engine_project.h"
#include "windows/engine_window.h"
#include "windows/utils.h"

#include <objbase.h>
#include <windows.h>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t *, int)
{
    // Libraries loaded from here on come only from the program's own folder
    // and the system's, never from the working folder.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);

    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        openDebugConsole();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    // The data folder beside the program file, by its absolute path: a
    // relative one would load whatever lies in the working folder.
    const std::wstring folder = programFolder();
    if (folder.empty())
        return 1;
    EngineProject project(folder + L"\\data");
    project.setEntryArguments(commandLineArguments());

    int exitCode = 0;
    {
        EngineWindow window(project);
        if (!window.open(L"Kavrola Yönetim", Win32Window::Point{10, 10}, Win32Window::Size{1360, 860})) {
            exitCode = 1;
        } else {
            window.setQuitOnClose(true);
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            CoUninitialize();
        }
    }
    return exitCode;
}
