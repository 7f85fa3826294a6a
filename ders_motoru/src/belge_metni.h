#pragma once

#include <QByteArrayView>

#include <nlohmann/json.hpp>

#include <vector>

// Decoding a timetable document's JSON text for the document reader.
namespace belge_metni {

// No document nests deeper than five levels; this leaves room for keys that
// a later format adds while keeping hostile nesting from any recursive walk.
inline constexpr int kEnDerinDuzey = 32;

struct Cozum
{
    nlohmann::ordered_json deger{};
    // Room lists of placements made only of texts, each distinct list once.
    // The placement's "derslikler" holds a binary value whose subtype is the
    // position here: JSON text cannot yield a binary value, so the mark is
    // never mistaken for anything the document wrote.
    std::vector<nlohmann::ordered_json> odaListeleri{};
};

// The decoded value; nothing is built past kEnDerinDuzey levels. Raises
// BicimHatasi for text that is not JSON or nests deeper.
Cozum coz(QByteArrayView metin);

} // namespace belge_metni
