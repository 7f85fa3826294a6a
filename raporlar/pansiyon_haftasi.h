#pragma once

// A boarding week as GET /v1/raporlar/pansiyon sends it: the seven boarding
// days, with the roll calls and the students of the whole week worked out
// once.

#include "raporlar/haftalik_yoklamalar.h"
#include "raporlar/rapor_verileri.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

struct PansiyonHaftasi
{
    QList<PansiyonGunu> gunler; // Monday first, as sent
    // Every roll call of the week once, day by day in each day's order; an
    // id met again keeps its first record.
    QList<PansiyonTuru> turler;
    // Every student of the week once (the latest day's record), in room
    // order.
    QList<Ogrenci> ogrenciler;

    // Raises TurHatasi when `gunler` is missing or a day cannot be read
    // (DegerBicimiHatasi from a permit).
    static PansiyonHaftasi json(const Json &cevap);

    // Every room of the week's students once, the empty room included.
    QStringList odalar() const;
    // All students for `rapor_verileri::hepsi()`, else those of exactly
    // that room.
    QList<Ogrenci> listelenen(const QString &oda) const;

    // The state on one day (by index) at a roll call: none when that day
    // has no such roll call.
    std::optional<QString> durum(qsizetype gun, const QString &ogrenciId, const QString &turId) const;

    struct Ozet
    {
        int izinli = 0;
        int varSayisi = 0;
        int yok = 0;
    };
    // The student's marks over every day and roll call of the week.
    Ozet ozet(const QString &ogrenciId) const;
    // How many of the students have the mark on that day at that roll call.
    int sayi(qsizetype gun, const QString &turId, const QString &isaret, const QList<Ogrenci> &ogrenciler) const;

private:
    QList<QSet<QString>> gunTurleri_;
};

namespace rapor_verileri {

// All the students for `hepsi()`, else those of exactly that room, in
// their order.
QList<Ogrenci> odadakiler(const QList<Ogrenci> &ogrenciler, const QString &oda);

// A roll call's name as the weekly sheets head their narrow columns: whole
// up to three characters, else three characters when the week has at most
// three roll calls and one when it has more.
QString kisaYoklamaAdi(const QString &ad, qsizetype turSayisi);

// "V", "Y", "İ" for "var", "yok", "izinli"; empty for anything else.
QString isaretHarfi(const std::optional<QString> &durum);

} // namespace rapor_verileri
