/*
 * Derives the engine's three paths by appending fixed names to the data folder.
 */
#include "windows/engine_project.h"

EngineProject::EngineProject(const std::wstring &dataFolder)
    : assetsPath_(dataFolder + L"\\varliklar"),
      icuDataPath_(dataFolder + L"\\icudtl.dat"),
      applicationLibraryPath_(dataFolder + L"\\app.so")
{
}
