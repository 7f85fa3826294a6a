#pragma once

#include "ders_motoru/src/sirali_harita.h"

#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The timetable data of a school. Days are numbered from 0 (position in
// Okul::gunler), periods from 1 (a bell row's sira); clock times are whole
// minutes after midnight. Entities refer to each other by id only.

// One cell of the week grid.
struct Hucre
{
    qint64 gun = 0;
    qint64 saat = 0;

    bool operator==(const Hucre &) const = default;
    bool operator<(const Hucre &d) const { return gun != d.gun ? gun < d.gun : saat < d.saat; }
};

inline size_t qHash(const Hucre &h, size_t tohum = 0) noexcept
{
    return qHashMulti(tohum, h.gun, h.saat);
}

using HucreKumesi = QSet<Hucre>;

// One row of a bell set.
struct DersSaati
{
    qint64 sira = 0;
    qint64 baslangic = 0;
    qint64 bitis = 0;

    // Whether the two rows share clock time; one that ends as the other
    // starts does not.
    bool ortusur(const DersSaati &diger) const { return baslangic < diger.bitis && diger.baslangic < bitis; }

    bool operator==(const DersSaati &) const = default;
};

// A bell set: the periods of a school day with their clock times.
struct ZilTakimi
{
    QString id{};
    QString ad{};
    SiraliHarita<qint64, DersSaati> saatler{};

    ZilTakimi() = default;
    // Rows are stored under their sira in list order; a later row with a
    // number already present replaces the earlier one in its place.
    ZilTakimi(QString id, QString ad, const QList<DersSaati> &satirlar);

    // The highest period number; 0 for a set without rows.
    qint64 enSonSira() const;
    // The first two periods of ilk .. ilk + uzunluk - 1 whose rows share
    // clock time: a card over them would teach both at once. None when the
    // rows keep apart; a period without a row is passed over.
    std::optional<std::pair<qint64, qint64>> ustUsteSaatler(qint64 ilk, qint64 uzunluk) const;

    bool operator==(const ZilTakimi &) const = default;
};

struct Ders
{
    QString id{};
    QString ad{};
    QString kisa{};

    bool operator==(const Ders &) const = default;
};

struct Bina
{
    QString id{};
    QString ad{};

    bool operator==(const Bina &) const = default;
};

struct Derslik
{
    QString id{};
    QString ad{};
    std::optional<QString> bina{};

    bool operator==(const Derslik &) const = default;
};

struct Ogretmen
{
    QString id{};
    QString ad{};
    QString kisa{};
    std::optional<QString> kullaniciId{};
    // Not available at all.
    HucreKumesi kapali{};
    // Available for duties (assignments without groups) only.
    HucreKumesi yalnizGorev{};
    // The most days a week on which anything may be placed.
    std::optional<qint64> enCokGun{};

    bool operator==(const Ogretmen &) const = default;
};

struct Sube
{
    QString id{};
    QString ad{};
    QString zil{};
    QStringList anaDerslikler{};
    HucreKumesi kapali{};
    // The matching class of the school's student lists.
    std::optional<QString> sinifAdi{};

    bool operator==(const Sube &) const = default;
};

// A group of one section's students. bolum 0 stands for the whole section;
// groups with the same non-zero bolum are the parallel parts of one division.
struct Grup
{
    QString id{};
    QString sube{};
    QString ad{};
    qint64 bolum = 0;

    bool operator==(const Grup &) const = default;
};

// A lesson assignment. ad and kisa are copies of the lesson's names.
struct Atama
{
    QString id{};
    QString ders{};
    QString ad{};
    QString kisa{};
    QStringList ogretmenler{};
    QStringList gruplar{};
    // Each entry is the length of one card, a block of consecutive periods.
    QList<qint64> kartlar{};
    // Room options; empty when none is set.
    QStringList derslikler{};
    // Kept outside the grid: not counted, checked or placed.
    bool programDisi = false;

    // A duty: no students attend.
    bool gorev() const { return gruplar.isEmpty(); }
    qint64 haftalikSaat() const;

    bool operator==(const Atama &) const = default;
};

// One card of an assignment on the grid.
struct Yerlesim
{
    QString atama{};
    qint64 gun = 0;
    qint64 saat = 1;
    qint64 uzunluk = 1;
    QStringList derslikler{};
    bool kilitli = false;

    // saat .. saat + uzunluk - 1; empty when uzunluk is 0 or less.
    QList<qint64> saatler() const;

    bool operator==(const Yerlesim &) const = default;
};

struct Okul
{
    QStringList gunler{};
    // The first bell set is the school's default.
    SiraliHarita<QString, ZilTakimi> zil{};
    SiraliHarita<QString, Ders> dersler{};
    SiraliHarita<QString, Ogretmen> ogretmenler{};
    SiraliHarita<QString, Sube> subeler{};
    SiraliHarita<QString, Grup> gruplar{};
    SiraliHarita<QString, Bina> binalar{};
    SiraliHarita<QString, Derslik> derslikler{};
    SiraliHarita<QString, Atama> atamalar{};

    // The bell set of the first section reached by the assignment's groups;
    // the school's first bell set for a duty. A school that breaks its own
    // references gets an empty set.
    const ZilTakimi &zilTakimi(const Atama &atama) const;

    // Section ids reached by the assignment's groups, each once, in order.
    QStringList subeIdleri(const Atama &atama) const;

    bool operator==(const Okul &) const = default;
};
