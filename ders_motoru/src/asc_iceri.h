#pragma once

#include "ders_motoru/src/model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace asc_iceri {

// An aSc Timetables XML export ("aSc Timetables 2012 XML") read into the
// engine's model: one bell set, the days, lessons, teachers, sections, groups,
// buildings, rooms and assignments, and placements made from the export's cards.
struct AscIceAktarimi
{
    Okul okul{};
    QList<Yerlesim> yerlesimler{};
    // Notes for the user on what was merged, dropped or taken as it was, in
    // the order in which they arose.
    QStringList notlar{};
};

// The largest export that is read, in bytes (and in characters of text).
inline constexpr qsizetype kEnBuyukDosya = 20 * 1024 * 1024;

// The file's bytes as text: a UTF-8 or UTF-16 byte-order mark decides, else
// the encoding declared in the first 200 bytes, else UTF-8 when the bytes are
// valid UTF-8 and Windows-1254 when they are not. Raises BicimHatasi for a
// file that is too large or starts with a UTF-8 mark and is not UTF-8.
QString ascMetni(const QByteArray &bayt);

// The XML text of an export as a school with its placements and notes. Raises
// BicimHatasi with a Turkish message for text that is not well-formed XML,
// holds a DTD, is not an export, lacks a required attribute or carries a number
// that cannot be read or lies beyond what a timetable document can hold.
AscIceAktarimi ascOku(const QString &xml);

// An id list attribute: split at every ",", empty pieces dropped, pieces not trimmed.
QStringList idler(const QString &metin);

// A clock time "s:dd" as minutes after midnight; minutes 0 when there is no
// ":". None when a piece is not a whole number.
std::optional<qint64> dakika(const QString &metin);

} // namespace asc_iceri
