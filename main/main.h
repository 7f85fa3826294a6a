#pragma once

#include <QString>

class QWidget;

namespace kavrola::main {

// The program's version number without the build number; empty when it
// could not be read.
extern QString programSurumu;

// The application's entry, run by the host on its running application object:
// prepares the process, creates the long-lived services and the root view,
// and gives the root view (the host sizes, titles and shows it). The session
// start goes on asynchronously on the event loop.
QWidget *main();

} // namespace kavrola::main
