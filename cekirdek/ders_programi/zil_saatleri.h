#pragma once

// The bell times page of the editor's "Veriler" mode without its window: the
// rows being typed for the document's first bell set and their check.
//
// The rows are edits over the service's copy of the set (the base): a
// reload that brings a colleague's times gives the base the new times, the
// rows the user left as they were follow it, and the times the user typed
// stay typed. Where the user typed over a time the colleague changed too,
// applying would put one over the other: the page asks first.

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
    // numbered error in `hata`) when a row is wrong or there is none. The
    // set made is the base from then on.
    std::optional<ZilTakimi> uygula(const ZilTakimi &zil);

    // The service's copy of the set as a reload read it: the base takes it,
    // every time (and the number of rows) the user left as the base had it
    // takes the new one, and the typed ones stay.
    void yenidenOku(const ZilTakimi &zil);

    // A time the user typed where the service's copy has another one, which
    // it changed to since the page read it: the row (from 0), which time (0
    // the start, 1 the end) and the service's.
    struct SaatCakismasi
    {
        qsizetype satir = 0;
        int alan = 0;
        QString onun;
    };
    // Those that still stand: the typed time is not the service's.
    QList<SaatCakismasi> cakismalar() const;
    // Such a time, or rows added or taken away on both sides to another
    // number.
    bool cakisiyor() const;
    // What stands, one sentence a line, for the question: "1. dersin
    // başlangıcı başka yerden 08:45 olarak kaydedildi; siz 08:35 yazdınız."
    QString cakismaMetni() const;
    // The service's copy as the page last read it, the typed times gone.
    void tabanaDon();

private:
    static QList<Satir> satirlariOku(const ZilTakimi &zil);

    QList<Satir> taban_;
    QList<SaatCakismasi> cakismalar_;
    // The service's number of rows, when both sides changed it.
    std::optional<qsizetype> sayiCakismasi_;
};
