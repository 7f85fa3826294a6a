#pragma once

#include <QString>

// User names: the normalised form that keys a device token, and a proposed
// user name made from a person's name.
namespace kullanici_adi {

// Turkish and circumflexed letters to their plain Latin letters, then the
// plain Unicode lower case.
QString ascii(const QString &metin);

// Without any whitespace, through `ascii`.
QString kullaniciAdiDuzelt(const QString &metin);

// Runs of anything but a-z and 0-9 become one ".", no dots at either end,
// at most 36 characters.
QString kullaniciAdiOner(const QString &ad);

} // namespace kullanici_adi
