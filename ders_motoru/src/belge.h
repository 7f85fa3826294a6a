#pragma once

#include "ders_motoru/src/model.h"

#include <QByteArrayView>

#include <nlohmann/json.hpp>

// The timetable document: a school's timetable data and its placements, stored
// and exchanged as one versioned JSON object ("bicim" 1).
struct ProgramBelgesi
{
    Okul okul;
    // In document order.
    QList<Yerlesim> yerlesimler;

    // Reads a decoded JSON value; raises BicimHatasi with a Turkish message at
    // the first fault. Texts are trimmed, duplicate ids in id lists dropped and
    // duplicate cells merged; keys the format does not know are ignored.
    static ProgramBelgesi fromJson(const nlohmann::ordered_json &deger);

    // Decodes the document's JSON text and reads it as fromJson does. Raises
    // BicimHatasi for text that is not JSON or nests deeper than any document
    // does; placements that list the same rooms share one list.
    static ProgramBelgesi fromJsonMetni(QByteArrayView metin);

    // Writes every key in the format's order. Checks none of the reader's limits.
    nlohmann::ordered_json toJson() const;

    // The locked placements, in document order.
    QList<Yerlesim> kilitliler() const;

    bool operator==(const ProgramBelgesi &) const = default;
};

void to_json(nlohmann::ordered_json &j, const ProgramBelgesi &belge);
