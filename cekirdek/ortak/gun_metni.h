#pragma once

#include <QString>

namespace gun_metni {

// A "yyyy-MM-dd" day as the roll-call screens head it, "07 Mart 2025, Cuma";
// any other text as it is.
QString uzun(const QString &gun);
// The text is exactly such a day. A day the server sent goes back to it in
// a query only then: anything else could add to the query.
bool gunMu(const QString &metin);

} // namespace gun_metni
