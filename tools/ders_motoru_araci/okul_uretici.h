#pragma once

#include "ders_motoru/src/belge.h"

// Generated schools shaped like a general high school, for the solver's
// benchmarks and tests: five days of eight periods; grades 9 to 12 with their
// own lessons in cards such as [2, 2, 1] and [1, 1]; the second foreign
// language in two parallel groups (German, French) and physical education in
// girls' and boys' groups, each pair a division of its own; rooms set only
// for labs, IT, PE, music and art; grades 11 and 12 closed on the last period
// of some days, and every other cell of a section used. Teachers are added as
// the timetable needs them, each with its free day closed where it has one; a
// third of the lightly loaded teachers get a day limit, and a few teachers a
// duty-only cell holding a duty.
//
// Feasible by construction: the school is built around a planted timetable
// without hard violations, which comes back as the document's placements (not
// locked). The same section count, seed and busy share give the same
// document.
//
// A busy share (percent, above 0) makes a harder school: every teacher is
// then closed in the cells it does not teach in but a few, so that it
// teaches in about that share of the cells left open to it.
namespace okul_uretici {

ProgramBelgesi lise(int subeSay, qint64 tohum, int dolulukYuzdesi = 0);

} // namespace okul_uretici
