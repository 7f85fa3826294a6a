#pragma once

// What the timetable editor's grid, unplaced panel and rule list show, made
// from the document: rows and cards per view, card texts, highlights, the
// panel's groups and the grouped violations. Nothing here keeps state.

#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/dogrulayici.h"
#include "ders_motoru/src/duzenleme.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// One card of a grid row.
struct CizelgeKarti
{
    // Index of the placement in the document's placement list.
    qsizetype indeks = 0;
    qint64 gun = 0;
    qint64 saat = 1;
    qint64 uzunluk = 1;
    QString ust;
    QString alt;
    QColor renk;
    bool kilitli = false;
    QString ipucu;
    // The placement's assignment: with the day and periods it tells the
    // card from another that shows the same texts.
    QString atama;
};

// One grid row: a section, a teacher or a room.
struct CizelgeSatiri
{
    QString id;
    QString baslik;
    QList<CizelgeKarti> kartlar;
    HucreKumesi kapali;
    HucreKumesi yalnizGorev;
};

// The grid's views.
enum class CizelgeGorunumu { subeler = 0, ogretmenler = 1, derslikler = 2 };

// A heading of the unplaced panel with its cards.
struct BekleyenGrubu
{
    QString baslik;
    QList<BekleyenKart> kartlar;
};

// The violations of one rule.
struct IhlalGrubu
{
    QString etiket;
    QStringList mesajlar;
};

namespace cizelge_satirlari {

// The weekday from Monday for days 0 to 6, the school's own name after them.
QString gunAdi(const QStringList &gunler, qint64 gun);
// The most periods of any bell set: the grid's periods per day.
qint64 saatSayisi(const Okul &okul);

// "HH:MM".
QString saatMetni(qint64 dakika);
// The assignment's section names without blanks, joined by "+" (9A+9B).
QString subeKisa(const Okul &okul, const Atama &atama);
// Teachers' short labels joined by ","; an unknown id shows as itself.
QString ogretmenlerKisa(const Okul &okul, const QStringList &ogretmenler);
// Full names joined by the separator; an unknown id as itself.
QString ogretmenAdlari(const Okul &okul, const QStringList &ogretmenler, const QString &ayrac);
// "Salı 3-4. ders (09:50–11:20)": the day, the periods and, when the bell
// set has both periods, their times.
QString zaman(const Okul &okul, const Yerlesim &yerlesim);

// The rows of a view, cards in placement order; placements of unknown
// assignments are left out.
QList<CizelgeSatiri> satirlar(const ProgramBelgesi &belge, CizelgeGorunumu gorunum, bool koyu);

// The selected card and every card sharing a teacher with it.
QSet<qsizetype> vurgulu(const ProgramBelgesi &belge, std::optional<qsizetype> secili);
// The rows of the held card's own sections or teachers; none in the room view.
QSet<QString> isaretliSatirlar(const Okul &okul, CizelgeGorunumu gorunum, const QString &atamaId);

// The unplaced cards under their sections (or teachers), those matching the
// search key (an adAnahtari) only; a card shows under each of its groups.
QList<BekleyenGrubu> bekleyenGruplari(const Okul &okul, const QList<BekleyenKart> &kartlar,
                                      CizelgeGorunumu gorunum, const QString &aramaAnahtari);
QString bekleyenEtiketi(const Atama &atama, qint64 uzunluk);
QString bekleyenIpucu(const Okul &okul, const Atama &atama, qint64 uzunluk);

// The rule's label for the list; an unknown code shows as itself.
QString ihlalEtiketi(const QString &kod);
// Violations by code, codes in the order of their first violation.
QList<IhlalGrubu> ihlalGruplari(const DogrulamaSonucu &sonuc);

} // namespace cizelge_satirlari
