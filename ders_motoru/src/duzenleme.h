#pragma once

#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/model.h"

#include <QHash>

#include <optional>

// Whether a held card may go to a cell, with the Turkish reason when not.
struct YerDurumu
{
    bool uygun = true;
    QString neden{};

    static const YerDurumu izinli;
    static const YerDurumu gunBitiyor;

    bool operator==(const YerDurumu &) const = default;
};

// A card of an assignment that no placement uses yet.
struct BekleyenKart
{
    QString atama{};
    qint64 uzunluk = 0;

    bool operator==(const BekleyenKart &) const = default;
};

// Editing operations on a timetable document. Records are replaced, never
// changed in place, so earlier shallow copies of the assignment map and the
// placement list (undo snapshots) keep the old records.
namespace duzenleme {

// --- Occupancy and card positions ---

// For a card of the assignment with the given length, the state of every cell
// of the assignment's bell set, every day. The left-out placement (a card
// lifted from the grid) blocks nothing.
QHash<Hucre, YerDurumu> kartYerleri(const Okul &okul, const QList<Yerlesim> &yerlesimler, const QString &atamaId,
                                    qint64 uzunluk, std::optional<qsizetype> disarida = std::nullopt);

// The rooms for a card put down at the cell: the first free room option, or
// the first option when none is free; empty without room options.
QStringList bosDerslik(const Okul &okul, const QList<Yerlesim> &yerlesimler, const QString &atamaId, qint64 gun,
                       qint64 ilkSaat, qint64 uzunluk, std::optional<qsizetype> disarida = std::nullopt);

// The first other placement of the same assignment on the same day that ends
// where the given one starts or starts where it ends, and that would not make
// one card of rows sharing clock time.
std::optional<qsizetype> birlesecekKart(const ProgramBelgesi &belge, qsizetype yerlesim);

// Whole class, different divisions, or the same group: the two groups share students.
bool gruplarCakisir(const Grup &a, const Grup &b);

// --- Data edits ---

// Five days, one bell set "okul" holding the rows, nothing else.
ProgramBelgesi bosProgram(const QList<DersSaati> &satirlar);

// Prefix, time in microseconds and a per-process counter, both in base 36.
QString yeniKimlik(const QString &onEk);
QString yeniKimlik(const QString &onEk, qint64 mikrosaniye);

// Adds a section on the first bell set together with its whole-class group.
Sube subeEkle(ProgramBelgesi &belge, const QString &ad, const std::optional<QString> &sinifAdi = std::nullopt);
// The section's whole-class group; made and stored when missing.
Grup butunSinif(ProgramBelgesi &belge, const QString &subeId);

// Stores the assignment and drops those of its placements that no longer
// match a card, first come first served in list order.
void atamaGuncelle(ProgramBelgesi &belge, const Atama &atama);
void atamaSil(ProgramBelgesi &belge, const QString &atamaId);
void dersSil(ProgramBelgesi &belge, const QString &dersId);
void ogretmenSil(ProgramBelgesi &belge, const QString &ogretmenId);
void derslikSil(ProgramBelgesi &belge, const QString &derslikId);
void binaSil(ProgramBelgesi &belge, const QString &binaId);
void grupSil(ProgramBelgesi &belge, const QString &grupId);
void subeSil(ProgramBelgesi &belge, const QString &subeId);

// --- Cards ---

// Cards that no placement uses, assignment by assignment in the school's order.
QList<BekleyenKart> bekleyenKartlar(const Okul &okul, const QList<Yerlesim> &yerlesimler);

// The assignment's first card of the given length becomes the parts.
// Raises ArgumanHatasi before any change when the parts or the length do not fit.
void bekleyenKartiBol(ProgramBelgesi &belge, const QString &atamaId, qint64 uzunluk, const QList<qint64> &parcalar);
// The placement and its card become consecutive parts; returns their indexes.
QList<qsizetype> kartiBol(ProgramBelgesi &belge, qsizetype yerlesim, const QList<qint64> &parcalar);
// Merges the placement with its touching twin; returns the merged index, or
// none (and changes nothing) when there is no twin. Raises ArgumanHatasi
// before any change when the two lengths are not both among the
// assignment's cards.
std::optional<qsizetype> kartlariBirlestir(ProgramBelgesi &belge, qsizetype yerlesim);

// "221" or "10+2" to card lengths; none when the text is not valid. A single
// card of ten or more periods is written and read with a trailing "+" ("12+").
std::optional<QList<qint64>> dagilimOku(const QString &metin);
QString dagilimMetni(const QList<qint64> &uzunluklar);

} // namespace duzenleme
