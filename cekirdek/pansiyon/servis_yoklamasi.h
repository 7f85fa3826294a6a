#pragma once

// The two daily roll calls of the school bus: a day as the server sends it,
// the village groups, the students a filter and a search keep, and their
// counts.

#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// A student's marks of one day; no entry counts as unmarked on both.
struct ServisIsareti
{
    bool aksam = false;
    bool sabah = false;

    bool operator==(const ServisIsareti &) const = default;
};

// The answer of GET /v1/servis.
struct ServisGunu
{
    QString bugun;
    QString tarih;
    bool duzenlenebilir = false;
    QList<Ogrenci> ogrenciler;
    QHash<QString, ServisIsareti> isaretler;

    // Raises TurHatasi for a missing or mistyped `bugun`, `tarih` or
    // `ogrenciler`, or a student that cannot be read.
    static ServisGunu json(const Json &cevap);
    // The marks in the answer of a write: only true counts.
    static ServisIsareti isaret(const Json &nesne);
};

namespace servis_yoklamasi {

// The village filter: none stands for all villages; the empty text is the
// students without a village.
using KoySuzgeci = std::optional<QString>;

struct KoyGrubu
{
    QString koy;
    int sayi = 0;

    bool operator==(const KoyGrubu &) const = default;
};

// The villages of the students with their counts: the named ones by their
// search keys, the students without a village last.
QList<KoyGrubu> koyGruplari(const QList<Ogrenci> &ogrenciler);
// The village pills are offered when they choose something: two groups or
// more, or students without a village.
bool koySecimiGorunur(const QList<KoyGrubu> &gruplar);
// "Tüm köyler", "Köyü girilmemiş" or the village.
QString suzgecEtiketi(const KoySuzgeci &suzgec);

// The positions of the students shown, in list order: the village filter
// and the search (a number beginning with its key, or a full name holding
// it) both keep them.
QList<qsizetype> suzulmus(const OgrenciAramasi &arama, const KoySuzgeci &koy, const QString &aramaMetni);

struct Sayilar
{
    int gosterilen = 0;
    int sabah = 0;
    int aksam = 0;

    bool operator==(const Sayilar &) const = default;
};
Sayilar say(const QList<Ogrenci> &gosterilen, const QHash<QString, ServisIsareti> &isaretler);

} // namespace servis_yoklamasi
