#pragma once

// The state of the aSc import's mapping page: the imported timetable, its
// name, and which account each teacher and which student-list class each
// section is linked to, first filled with the suggestions; the page's
// summary, headings and drop-down entries.

#include "cekirdek/ders_programi/ders_programi_modeli.h"

#include <optional>
#include <utility>

class AscEsleme
{
public:
    // A drop-down entry: the account id or class (none: unlinked) and its text.
    using Secenek = std::pair<std::optional<QString>, QString>;

    AscEsleme(ProgramBelgesi belge, QStringList notlar, QString dosyaAdi, const DersProgramiVerisi &veri);

    ProgramBelgesi belge;
    QStringList notlar;
    QString dosyaAdi;
    // The name field's first text: the trimmed file name, else "Ders programı".
    QString ad;
    // Every imported teacher's account and every section's class, none when unlinked.
    SiraliHarita<QString, std::optional<QString>> ogretmen;
    SiraliHarita<QString, std::optional<QString>> sube;
    // "— Hesap yok —" and the accounts by name; "— Bağlama —" and the classes,
    // both in character code order.
    QList<Secenek> hesapSecenekleri;
    QList<Secenek> sinifSecenekleri;

    // "12 öğretmen, 8 şube, 90 ders ataması (310 saat), 4 görev (6 saat), 120 kart."
    QString ozet() const;
    // "Öğretmenler (10/12 hesaba bağlı)" and "Şubeler (6/8 sınıfa bağlı)".
    QString ogretmenBasligi() const;
    QString subeBasligi() const;

    // Writes the choices into the document's teachers and sections; gives
    // the document reader's message when the result could not be opened
    // again, none when it can be sent.
    std::optional<QString> eslemeleriYaz();
    // The body that creates the timetable.
    Json govde(const QString &programAdi) const;
};
