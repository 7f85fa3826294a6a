#pragma once

#include <string>
#include <vector>

// Opens a console for a program started under a debugger, with the standard
// output and error streams on it.
void openDebugConsole();

// The program's arguments after the program path, as UTF-8.
std::vector<std::string> commandLineArguments();

// UTF-16 to UTF-8; a text that is not valid UTF-16 gives an empty text.
std::string utf8FromWide(const wchar_t *utf16);

// The folder of the program file itself, whatever the working folder is.
std::wstring programFolder();
