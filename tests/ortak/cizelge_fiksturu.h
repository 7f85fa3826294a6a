#pragma once

// The small timetable the timetable tests share (tests/ortak/veri/cizelge_okulu.json):
// five days of eight periods, sections 9-A (s1) and "9 B" (s2, with the
// division groups g3 and g4), teachers t1 Ayşe Yılmaz (AY, closed Monday 1st,
// duties only Wednesday 8th, at most 4 days), t2 Mehmet Öztürk and t3 İpek
// Şahin, rooms r1..r4, and the assignments
//   a1 MAT t1 9-A [2,2,1] (the first card locked on Monday 2-3, one on Wednesday 1-2),
//   a2 TDE t2 9-A+9B [2,1], a3 BED t3 Grup 1 [2], a4 ATL t2+t3 Grup 2 [2],
//   a5 Nöbet t1 (a duty) [1], a6 ATL t2 9B [2] kept outside the grid.
// Unplaced: a1's one-period card and a2's one-period card.

#include "kaynak_dizini.h"

#include "ders_motoru/src/belge.h"

#include <QFile>

inline nlohmann::ordered_json cizelgeOkuluJson()
{
    QFile f(QStringLiteral(KAVROLA_KAYNAK_DIZINI "/tests/ortak/veri/cizelge_okulu.json"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture missing: cizelge_okulu.json");
    const QByteArray metin = f.readAll();
    return nlohmann::ordered_json::parse(metin.constBegin(), metin.constEnd());
}

inline ProgramBelgesi cizelgeOkulu()
{
    return ProgramBelgesi::fromJson(cizelgeOkuluJson());
}
