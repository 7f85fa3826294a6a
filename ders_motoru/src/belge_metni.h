#pragma once

#include <QByteArrayView>
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

// Decoding a timetable document's JSON text for the document reader.
namespace belge_metni {

// No document nests deeper than five levels; this leaves room for keys that
// a later format adds while keeping hostile nesting from any recursive walk.
inline constexpr int kEnDerinDuzey = 32;

// Entries of all placements' room lists together. A school's placements name
// a few rooms each; a document near the per-list limits would name millions,
// more than the editor and the validator can hold in their bounds of time and
// memory, so such a text is refused while it is decoded.
inline constexpr qint64 kYerlesimOdaSiniri = 200000;
QString yerlesimOdaSiniriMesaji();

struct Cozum
{
    nlohmann::ordered_json deger{};
    // Room lists of placements made only of texts, each distinct list once.
    // The placement's "derslikler" holds a binary value whose subtype is the
    // position here: JSON text cannot yield a binary value, so the mark is
    // never mistaken for anything the document wrote.
    std::vector<nlohmann::ordered_json> odaListeleri{};
};

// The decoded value; nothing is built past kEnDerinDuzey levels or
// kYerlesimOdaSiniri room entries. Raises BicimHatasi for text that is not
// JSON, nests deeper or names more rooms.
Cozum coz(QByteArrayView metin);

} // namespace belge_metni
