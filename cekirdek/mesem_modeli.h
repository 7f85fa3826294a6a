#pragma once

// The MESEM programme's records and helpers. Day texts of the server are
// read here for every screen that needs them as day values.

#include <QDateTime>
#include <QString>

namespace mesem_modeli {

// The calendar day of an ISO-8601 date or date-time text, at 00:00 UTC. A
// text with a zone ("Z" or an offset) is taken in UTC, one without in local
// time: "2024-03-05T01:30:00+03:00" is 4 March. Raises DegerBicimiHatasi
// for a text that is no such date.
QDateTime gun(const QString &metin);

} // namespace mesem_modeli
