#pragma once

#include <QtGlobal>

// What the document reader accepts. Whoever adds records to a document checks
// against these first: a document past one of them is saved but never opens.
namespace belge_sinirlari {

inline constexpr qint64 gun = 7;
inline constexpr qint64 zilTakimi = 20;
// Rows of a bell set and period numbers: 1 to this.
inline constexpr qint64 dersSaati = 14;
inline constexpr qint64 ders = 2000;
inline constexpr qint64 bina = 100;
inline constexpr qint64 derslik = 1000;
inline constexpr qint64 ogretmen = 500;
inline constexpr qint64 sube = 300;
inline constexpr qint64 grup = 3000;
// Division numbers of groups: 0 to this.
inline constexpr qint64 bolum = 50;
inline constexpr qint64 atama = 6000;
inline constexpr qint64 kart = 100;
inline constexpr qint64 yerlesim = 30000;
// Ids in one list (an assignment's teachers, groups or rooms, a section's home rooms).
inline constexpr qint64 idListesi = 1000;
inline constexpr qint64 hucreListesi = 98;
// Characters of a text once trimmed.
inline constexpr qint64 metin = 120;

} // namespace belge_sinirlari
