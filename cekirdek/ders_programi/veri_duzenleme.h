#pragma once

// The changes that the editor's "Veriler" mode makes to a timetable document:
// lessons, sections and their groups, teachers, rooms, buildings and
// assignments. Every addition is checked against what the document reader
// opens before anything changes, so a user meets a limit when adding a
// record, not when the timetable is saved or opened again.

#include "cekirdek/ders_programi/ders_programi_modeli.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What an operation did: whether the document changed, and a message for
// the user (none when empty; an error when `hata`). A record stored as it
// was is no change: a form confirmed untouched reports nothing.
struct VeriSonucu
{
    bool degisti = false;
    QString mesaj;
    bool hata = false;

    static VeriSonucu yapildi(QString mesaj = {}) { return {true, std::move(mesaj), false}; }
    static VeriSonucu reddedildi(QString mesaj) { return {false, std::move(mesaj), true}; }
    static VeriSonucu degismedi(QString mesaj = {}) { return {false, std::move(mesaj), false}; }

    bool operator==(const VeriSonucu &) const = default;
};

namespace veri_duzenleme {

// "Bir programda en çok 500 öğretmen olabilir.": the refusal of a record past
// the document's count limit.
QString sayiSiniri(qint64 sinir, const QString &kayit);
// Whether `eklenecek` more records fit beside `var`; the refusal otherwise.
std::optional<QString> yerVarMi(qsizetype var, qsizetype eklenecek, qint64 sinir, const QString &kayit);
// A text the document stores as a name or a link: blank, or longer than the
// reader takes once trimmed, is refused; `ne` names it in the message.
std::optional<QString> metinHatasi(const QString &metin, const QString &ne);

// --- Lessons

// Adds a lesson (no id) or changes one; a changed name reaches the copies in
// its assignments, whose placements stay.
VeriSonucu dersKaydet(ProgramBelgesi &belge, const std::optional<QString> &id, const QString &ad, const QString &kisa);
qsizetype atamaSayisi(const Okul &okul, const QString &dersId);

// --- Sections and groups

// Adds a section with its whole-class group, or changes a section's name and
// class link (its bell set, closed cells and home rooms stay).
VeriSonucu subeKaydet(ProgramBelgesi &belge, const std::optional<QString> &id, const QString &ad,
                      const std::optional<QString> &sinif);
// A section for each class of the student lists that no section is linked
// to or named after (names compared without blanks); all or none.
VeriSonucu siniflardanEkle(ProgramBelgesi &belge, const QStringList &siniflar);
// A new division of the section from comma-separated names, numbered after
// its highest; fewer than two names change nothing.
VeriSonucu bolumEkle(ProgramBelgesi &belge, const QString &subeId, const QString &adlar);
// The assignments that teach the group.
qsizetype grupAtamaSayisi(const Okul &okul, const QString &grupId);

// --- Teachers

// Adds a teacher (no id) or changes one; an empty short name gives the
// initials. The closed and duty-only cells stay.
VeriSonucu ogretmenKaydet(ProgramBelgesi &belge, const std::optional<QString> &id, const QString &ad,
                          const QString &kisa, const std::optional<QString> &hesap, std::optional<qint64> enCokGun);
// The accounts not yet in the list, by name in character code order: none
// linked to a teacher, none whose name has a teacher's name key.
QList<Hesap> hesapAdaylari(const Okul &okul, const QList<Hesap> &hesaplar);
// A teacher for each account, in the given order; all or none.
VeriSonucu hesaplardanEkle(ProgramBelgesi &belge, const QList<Hesap> &hesaplar);

// --- Rooms and buildings

VeriSonucu binaEkle(ProgramBelgesi &belge, const QString &ad);
// Adds a room (no id) or changes one; `bina` none means without a building.
VeriSonucu derslikKaydet(ProgramBelgesi &belge, const std::optional<QString> &id, const QString &ad,
                         const std::optional<QString> &bina);

// --- Assignments

// Whether one more assignment fits; the refusal otherwise.
std::optional<QString> atamaYeriVarMi(const Okul &okul);
// The groups a new assignment starts with under the list's section filter:
// the section's whole-class group, made and kept when it has none. Gives the
// refusal when the groups have no room for it.
std::optional<QString> yeniAtamaGruplari(ProgramBelgesi &belge, const std::optional<QString> &subeSuzgeci,
                                         QStringList &gruplar);
// Stores a new assignment at the end, or an edited one in its place keeping
// the placements whose lengths still match a card.
VeriSonucu atamaKaydet(ProgramBelgesi &belge, const Atama &atama);

} // namespace veri_duzenleme
