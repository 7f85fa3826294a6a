#pragma once

// The state of the aSc import's mapping page: the imported timetable, its
// name, and which account each teacher and which student-list class each
// section is linked to, first filled with the suggestions.

#include "cekirdek/ders_programi_modeli.h"

#include <optional>

class AscEsleme
{
public:
    AscEsleme(ProgramBelgesi belge, QStringList notlar, QString dosyaAdi, const DersProgramiVerisi &veri);

    ProgramBelgesi belge;
    QStringList notlar;
    QString dosyaAdi;
    // The name field's first text: the trimmed file name, else "Ders programı".
    QString ad;
    // Every imported teacher's account and every section's class, none when unlinked.
    SiraliHarita<QString, std::optional<QString>> ogretmen;
    SiraliHarita<QString, std::optional<QString>> sube;

    // Writes the choices into the document's teachers and sections; gives
    // the document reader's message when the result could not be opened
    // again, none when it can be sent.
    std::optional<QString> eslemeleriYaz();
    // The body that creates the timetable.
    Json govde(const QString &programAdi) const;
};
