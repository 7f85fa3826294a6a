#pragma once

#include <QString>

// Outside text (a name or a note from the server, a cell of a file) shown as
// it was typed. Qt guesses rich text in tooltips: markup in a user name would
// otherwise be drawn, and an image tag in it would load a file from the disk.
// Labels show it as plain text through ortak::etiket.
namespace duz_metin {

// The tooltip that shows `metin` as it is, its line breaks and runs of blanks
// kept; no tooltip for the empty text.
QString ipucu(const QString &metin);

} // namespace duz_metin
