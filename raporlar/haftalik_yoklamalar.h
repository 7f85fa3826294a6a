#pragma once

// The week's school-bus and dining-hall reports as the server sends them:
// the weekdays, the students of the list and their marks.

#include "cekirdek/ortak/modeller.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace rapor_verileri {

// The choice "all villages" or "all rooms": a text no real value equals (the
// empty text stands for the students without one).
const QString &hepsi();
bool hepsiMi(const QString &secim);

} // namespace rapor_verileri

// GET /v1/raporlar/servis: morning arrival and evening return per day.
struct ServisRaporu
{
    QStringList gunler; // "yyyy-MM-dd", Monday to Friday as sent
    // With a village first, then by village, then in class order.
    QList<Ogrenci> ogrenciler;
    // Every village once in student order; the empty one last when present.
    QStringList koyler;

    // Raises TurHatasi when a list is missing or of another type, a mark
    // lacks a text student or day, or a student cannot be read;
    // DegerBicimiHatasi for a day that is no date.
    static ServisRaporu json(const Json &cevap);

    bool sabah(const QString &ogrenciId, const QString &gun) const;
    bool aksam(const QString &ogrenciId, const QString &gun) const;
    // All students for `hepsi()`, else those of exactly that village.
    QList<Ogrenci> listelenen(const QString &koy) const;

private:
    struct Isaret
    {
        bool sabah = false;
        bool aksam = false;
    };
    // Student id to day to the marks of that day.
    QHash<QString, QHash<QString, Isaret>> isaretler_;
};

// GET /v1/raporlar/yemek: the days each student ate.
struct YemekRaporu
{
    QStringList gunler;
    QList<Ogrenci> ogrenciler; // in class order

    // Raises as ServisRaporu::json does.
    static YemekRaporu json(const Json &cevap);

    bool yedi(const QString &ogrenciId, const QString &gun) const;
    // The students of the list who ate that day.
    int gunToplami(const QString &gun) const;
    int haftaToplami() const;
    // The report's days on which the student ate.
    int yedigiGunler(const QString &ogrenciId) const;

private:
    QHash<QString, QSet<QString>> yiyenler_;
};
