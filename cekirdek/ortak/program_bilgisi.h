#pragma once

#include <QString>

// What the entry reads of the running program at start, for the screens that
// show it.
namespace program_bilgisi {

// The program's version number without the build number; empty when it could
// not be read.
extern QString surum;

} // namespace program_bilgisi
