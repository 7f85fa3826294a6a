#pragma once

#include <QString>

namespace kavrola::main {

// The program's version number without the build number; empty when it
// could not be read.
extern QString programSurumu;

// Creates the application, runs the entry and the event loop; gives the
// exit code.
int calistir(int argc, char **argv);

} // namespace kavrola::main
