#pragma once

#include <QString>

namespace gun_metni {

// A "yyyy-MM-dd" day as the roll-call screens head it, "07 Mart 2025, Cuma";
// any other text as it is.
QString uzun(const QString &gun);

} // namespace gun_metni
