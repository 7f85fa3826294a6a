#include "arayuz_motoru/uygulama_girisi.h"
#include "main/main.h"

#include <QtGlobal>

// An exception must not cross into the engine's C code: the engine sees a
// failed start instead.
extern "C" Q_DECL_EXPORT QWidget *kavrola_uygulama_girisi()
{
    try {
        return kavrola::main::main();
    } catch (...) {
        return nullptr;
    }
}
