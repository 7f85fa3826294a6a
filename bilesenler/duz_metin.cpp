#include "bilesenler/duz_metin.h"

namespace duz_metin {

QString ipucu(const QString &metin)
{
    if (metin.isEmpty())
        return {};
    // Given as rich text, so that nothing is guessed; everything in it escaped.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + metin.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace duz_metin
