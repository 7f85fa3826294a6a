#pragma once

#include <QList>

#include <nlohmann/json.hpp>

// Reading the lists that the service's answers carry.
namespace json_okuma {

using Json = nlohmann::ordered_json;

// The objects of the list under `anahtar`, in order. Raises TurHatasi when
// the answer has no such list or the list holds anything but objects.
QList<Json> nesneler(const Json &cevap, const char *anahtar);

} // namespace json_okuma
