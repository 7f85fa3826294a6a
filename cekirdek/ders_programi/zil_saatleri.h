#pragma once

// The bell times page of the editor's "Veriler" mode without its window: the
// rows being typed for the document's first bell set and their check.

#include "ders_motoru/src/model.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class ZilSaatleriDurumu
{
public:
    // (start, end) as typed.
    using Satir = std::pair<QString, QString>;

    static constexpr qsizetype enCokSatir = 14;

    // The rows of the set, by period number, as HH:MM.
    explicit ZilSaatleriDurumu(const ZilTakimi &zil);

    QList<Satir> satirlar;
    std::optional<QString> hata;

    // "8:30", "08:30", "8.30" with blanks around: minutes after midnight;
    // anything else (24:00, 8:5, 08-30, a line break) none.
    static std::optional<qint64> dakika(const QString &metin);

    // A period ten minutes after the last one ends, forty minutes long.
    void ekle();
    void sonuKaldir();
    // The refusal of row `n` (from 1).
    static QString satirHatasi(qsizetype n);

    // The bell set the rows make, with the set's id and name; none (and the
    // numbered error in `hata`) when a row is wrong or there is none.
    std::optional<ZilTakimi> uygula(const ZilTakimi &zil);
};
