#pragma once

#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/model.h"

#include <QStringList>

namespace hazirlik {

// The solver's input derived from an imported timetable: the days each section
// is at school, the workshop rooms that several lessons may share and the
// whole-class lessons that ran in parallel as branch groups, each decision told
// in a Turkish note.
struct MotorGirdisi
{
    // A new school; the imported one is not changed.
    Okul okul{};
    QStringList notlar{};
};

// An aSc Timetables export as a ready timetable document with its notes.
struct AscProgrami
{
    ProgramBelgesi belge{};
    // The import's notes, then the preparation's.
    QStringList notlar{};
};

// Reads the XML text of an export (asc_iceri::ascOku), prepares its school
// and answers the document of the prepared school and the imported placements.
// The document is read back through the document reader, so what is answered
// can always be opened again; a document the reader refuses raises BicimHatasi.
AscProgrami ascProgrami(const QString &xml);

// Prepares an imported school for the solver. Every section's bell set and
// every group of an assignment must exist in the school.
MotorGirdisi motorGirdisiHazirla(const Okul &okul, const QList<Yerlesim> &yerlesimler);

} // namespace hazirlik
