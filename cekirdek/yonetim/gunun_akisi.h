#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include <optional>
#include <nlohmann/json.hpp>

// Which of today's boarding roll calls is due now.
namespace gunun_akisi {

using Json = nlohmann::ordered_json;

// From the answer of GET /v1/pansiyon/turler: roll-call name to its time in
// minutes after midnight. Entries without a readable "H:MM" time are skipped.
QMap<QString, int> pansiyonSaatleri(const Json &cevap);

// The roll call the home page's boarding card shows, as the summary's own
// object: the latest one whose time has passed, else the last one with
// marks, else the first; none when the summary lists no roll call.
std::optional<Json> pansiyonTuruSec(const std::optional<Json> &ozet, const QMap<QString, int> &saatler,
                                    const QDateTime &an);

// Students marked present, absent or on leave in one roll call.
qint64 pansiyonIsaretli(const Json &tur);

// A JSON value as text: a string as it is, anything else as written JSON.
QString metin(const Json &deger);

} // namespace gunun_akisi
