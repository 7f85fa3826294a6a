#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace kavrola::main {

// The version number of the running program.
QCoro::Task<QString> surumNumarasi();
// The version number, "+" and the build number; empty on any failure.
QCoro::Task<QString> surum();
// The computer's name for the server's session list; "windows" on failure.
QCoro::Task<QString> cihazAdi();

// The licences of what the program ships; the text is read only when asked.
struct Lisans
{
    QStringList paketler;
    std::function<QString()> metin;
};
QList<Lisans> &lisanslar();

// The application's entry, run by the host on its running application object:
// prepares the process, creates the long-lived services and the root view,
// and gives the root view (the host sizes, titles and shows it). The session
// start goes on asynchronously on the event loop.
QWidget *main();

} // namespace kavrola::main
