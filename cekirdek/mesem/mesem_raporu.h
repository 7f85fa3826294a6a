#pragma once

// The MESEM report data of a date range, its per-student totals, the filter
// the report screen offers, and the weeks of a month the monthly chart
// shows.

#include "cekirdek/mesem/mesem_modeli.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <optional>

// A student's absences over a range.
struct MesemOzeti
{
    double gun = 0;    // "tam" 1, a half day 0.5
    int ogledenSonra = 0;
    double ozurlu = 0; // the part of `gun` that has a reason
    int sabah = 0;
    int tam = 0;

    bool operator==(const MesemOzeti &) const = default;
};

// Which students a report shows: one class (or branch), one level, or all.
struct MesemSuzgec
{
    std::optional<MesemSinif> sinif;
    std::optional<int> seviye;

    static MesemSuzgec hepsi() { return {}; }
    static MesemSuzgec sinifIcin(const MesemSinif &s) { return {s, std::nullopt}; }
    static MesemSuzgec seviyeIcin(int s) { return {std::nullopt, s}; }

    QString ad() const;
    // The suffix of the report's file names.
    QString dosyaEki() const;

    bool operator==(const MesemSuzgec &) const = default;
};

struct MesemRaporu
{
    QString baslangic;
    QString bitis;
    QList<int> gunler{1, 2, 3, 4, 5};
    QHash<QString, QString> tatiller; // day -> holiday name
    QList<MesemSinif> siniflar;       // in MesemSinif::sira order
    QList<Ogrenci> ogrenciler;
    // student id -> day -> value
    QHash<QString, QMap<QString, QString>> kararlar;
    QHash<QString, QMap<QString, QString>> nedenler;
    QHash<QString, QMap<QString, QList<int>>> yokSaatleri;

    static MesemRaporu json(const Json &nesne);

    std::optional<QString> karar(const QString &ogrenciId, const QString &gun) const;
    std::optional<QString> neden(const QString &ogrenciId, const QString &gun) const;
    QList<int> yokDersleri(const QString &ogrenciId, const QString &gun) const;
    // A MESEM weekday that is no holiday; raises DegerBicimiHatasi for a
    // text that is no date.
    bool mesemGunu(const QString &gun) const;
    QList<int> seviyeler() const;
    // The filter's students in class order, then by school number.
    QList<Ogrenci> ogrencileri(const MesemSuzgec &suzgec) const;
    // The student's totals, limited to the days from `bas` to `bit` when
    // they are given ("yyyy-MM-dd", both inclusive).
    MesemOzeti ozet(const QString &ogrenciId, const std::optional<QString> &bas = std::nullopt,
                    const std::optional<QString> &bit = std::nullopt) const;
};

namespace mesem_modeli {

// The month's weeks, Monday to Sunday, clipped to the month, as pairs of
// "yyyy-MM-dd" texts.
QList<QPair<QString, QString>> mesemAyinHaftalari(int yil, int ay);
// "4–10 Mar", or "1 Eyl" for a one-day week.
QString mesemHaftaBasligi(const QPair<QString, QString> &hafta);
// "Oca" ... "Ara" for 1 ... 12.
QString kisaAyAdi(int ay);

} // namespace mesem_modeli
