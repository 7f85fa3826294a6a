#pragma once

// What a generation run is asked for and what it hands back, and the
// widget-free parts of the generation dialog: its time text, its candidate
// counts and the ranking of the finished candidates.

#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/dogrulayici.h"

#include <QList>
#include <QString>

#include <chrono>

struct OlusturmaAyari
{
    std::chrono::minutes sure{3};
    int adaySayisi = 1;
    // Keep every placement and place only the unplaced cards; otherwise
    // rebuild everything but the locked cards.
    bool yalnizYerlesmemis = false;
};

// One finished candidate: its number in the run (from 1), its placements
// and their validation against the document's school.
struct OlusanAday
{
    int numara = 0;
    QList<Yerlesim> yerlesimler;
    DogrulamaSonucu sonuc;
};

namespace program_olusturma {

// The candidate count offered first: one fewer than the processors, 1..4.
int varsayilanAdaySayisi(int islemci);
// The most candidates a run may have: the processors, 1..8.
int enCokAdaySayisi(int islemci);

// A summary count of a validation; 0 when it is missing.
qint64 ozetDegeri(const DogrulamaSonucu &sonuc, const char *anahtar);

// Whole minutes, ":" and two-digit seconds: 0:07, 3:00, 12:45.
QString sureMetni(std::chrono::milliseconds sure);

// Fewer violations first, then the smaller teacher-day total, then the
// candidates' own order.
void sirala(QList<OlusanAday> &adaylar);

// One line per teacher, in the school's order, whose day limit cannot hold
// with the locked placements: "name: en çok N gün olmaz, reason".
QStringList gunSiniriUyarilari(const ProgramBelgesi &belge);

// A candidate's placements made whole for the document the run started
// from. The solver hands back neither the placements of lessons kept
// outside the grid nor the fixed placements it could not match to a card,
// and gives a fixed placement only its first room: those come back as they
// were in the document, the rooms matched by assignment, day, period and
// length.
QList<Yerlesim> tamYerlesimler(const ProgramBelgesi &taban, bool yalnizYerlesmemis, const QList<Yerlesim> &aday);

} // namespace program_olusturma
