#pragma once

// Sort orders, week starts and leave texts shared by the lists and reports.

#include <QDateTime>
#include <QString>

#include <optional>

// A boarding leave, as far as its texts need it.
struct PansiyonIzni
{
    QString basTarih; // "yyyy-MM-dd"
    QString basTuru;  // the roll call at which it starts
    std::optional<QString> donusTarih;
    std::optional<QString> donusTuru;
};

namespace rapor_verileri {

// Turkish alphabetical sort key: compare keys as plain texts.
QString trSiraAnahtari(const QString &metin);

// The grade number at the start of a class text ("10-A" is 10, "9A" none).
std::optional<int> sinifKademesi(const QString &sinif);

// Whole numbers numerically and before other texts, which compare as texts.
int numaraKarsilastir(const QString &a, const QString &b);

// Compares two students' units, grades, class labels and school numbers.
int sinifSirasi(const QString &birimA, const QString &sinifA, const QString &gosterimA, const QString &numaraA,
                const QString &birimB, const QString &sinifB, const QString &gosterimB, const QString &numaraB);

// Works on any student record with the fields `birim`, `sinif`, `numara`,
// `oda` and the class label `sinifGosterim()`.
template<typename O>
int sinifSirasi(const O &a, const O &b)
{
    return sinifSirasi(a.birim, a.sinif, a.sinifGosterim(), a.numara, b.birim, b.sinif, b.sinifGosterim(), b.numara);
}

// Students without a room last, rooms like school numbers, then by class.
template<typename O>
int odaSirasi(const O &a, const O &b)
{
    if (a.oda.isEmpty() != b.oda.isEmpty())
        return a.oda.isEmpty() ? 1 : -1;
    if (const int k = numaraKarsilastir(a.oda, b.oda); k != 0)
        return k;
    return sinifSirasi(a, b);
}

// The Monday of the date's week, at midnight in universal time.
QDateTime haftaBasi(const QDateTime &tarih);

// One end of a leave: "Cum 05.01 Akşam". Throws std::runtime_error for a
// text that is no date.
QString izinYeri(const QString &tarih, const QString &yoklama);
QString izinAraligi(const PansiyonIzni &izin);

} // namespace rapor_verileri
