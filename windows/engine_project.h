#pragma once

#include <string>
#include <vector>

// What the engine runs: the asset folder, the ICU data file and the
// application library under a data folder, and the entry arguments.
class EngineProject
{
public:
    // dataFolder is absolute: the engine must not look anything up relative
    // to the working folder.
    explicit EngineProject(const std::wstring &dataFolder);

    const std::wstring &assetsPath() const { return assetsPath_; }
    const std::wstring &icuDataPath() const { return icuDataPath_; }
    const std::wstring &applicationLibraryPath() const { return applicationLibraryPath_; }

    const std::vector<std::string> &entryArguments() const { return entryArguments_; }
    void setEntryArguments(std::vector<std::string> arguments) { entryArguments_ = std::move(arguments); }

private:
    std::wstring assetsPath_;
    std::wstring icuDataPath_;
    std::wstring applicationLibraryPath_;
    std::vector<std::string> entryArguments_;
};
