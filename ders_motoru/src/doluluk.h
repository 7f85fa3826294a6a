#pragma once

#include "ders_motoru/src/model.h"

#include <QHash>

#include <optional>
#include <utility>

// One placed period in clock time.
struct Aralik
{
    // Index of the placement in the list the index was built from.
    qsizetype yerlesim = 0;
    qint64 gun = 0;
    qint64 bas = 0;
    qint64 bit = 0;

    // Same day and each starts before the other ends; touching is no overlap.
    bool ortusur(qint64 gun_, qint64 bas_, qint64 bit_) const { return gun == gun_ && bas < bit_ && bas_ < bit; }
};

// The teachers, sections and rooms a question is about. An index built for
// them files only their periods, which keeps one question quick on a full school.
struct DolulukKapsami
{
    QStringList ogretmenler{};
    QStringList subeler{};
    QStringList derslikler{};
};

// Who and what is busy when: every placed period of every teacher, group and
// room, in clock time through each placement's own bell set. Built for one
// question and dropped; borrows the school and the placement list.
class Doluluk
{
public:
    Doluluk(const Okul &okul, const QList<Yerlesim> &yerlesimler, std::optional<qsizetype> disarida = std::nullopt,
            const std::optional<DolulukKapsami> &kapsam = std::nullopt);

    // The placement's short lesson label (the short name, else the name).
    QString dersAdi(qsizetype yerlesim) const;
    // The names of the sections the placement's assignment reaches, joined with ", ".
    QString subeler(qsizetype yerlesim) const;

    const Okul &okul;
    const QList<Yerlesim> &yerlesimler;
    // Filed in placement order, then period order.
    QHash<QString, QList<Aralik>> ogretmenAraliklari;
    // Groups point into the borrowed school.
    QHash<QString, QList<std::pair<Aralik, const Grup *>>> subeAraliklari;
    QHash<QString, QList<Aralik>> derslikAraliklari;
};
