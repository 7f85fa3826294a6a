#pragma once

// The keys of the roster's seats and deputy slots, the item a drag carries
// between them, the week's title and the person picker's list.

#include "ders_motoru/src/sirali_harita.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace nobet_cizelgesi_ekrani {

// A seat: day number, place id and slot. Its key is "3/abc/0"; a place id
// may hold "/" itself, so a key is split at its first and last "/".
struct KoltukAnahtari
{
    int gun = 0;
    QString yerId;
    int slot = 0;

    QString metin() const;
    static std::optional<KoltukAnahtari> oku(const QString &anahtar);
    bool operator==(const KoltukAnahtari &) const = default;
};

// A deputy slot: "idareci/" day "/" index.
struct IdareciAnahtari
{
    int gun = 0;
    int sira = 0;

    QString metin() const;
    static std::optional<IdareciAnahtari> oku(const QString &anahtar);
    bool operator==(const IdareciAnahtari &) const = default;
};

// What a drag carries between seats, deputy slots and the teacher panel:
// the person and where the drag began (none from the panel).
struct Tasinan
{
    QString kullaniciId;
    std::optional<QString> kaynak;

    static const QString mimeTuru;
    QByteArray kodla() const;
    // None for bytes that this program did not write.
    static std::optional<Tasinan> coz(const QByteArray &bayt);
    bool operator==(const Tasinan &) const = default;
};

// "8 – 12 Eylül 2025", "29 Eylül – 3 Ekim 2025".
QString haftaAraligi(const QDate &baslangic, int gunSayisi);
// A date in a tr_TR pattern ("MMMM yyyy").
QString turkceTarih(const QDate &tarih, const QString &bicim);
// Turkish alphabetical order of two names.
bool turkceOnce(const QString &a, const QString &b);

// The choices of the person picker, as it lists them: those of `bosta`
// first, each group in Turkish order, filtered by the search text.
struct SecimSatiri
{
    QString id;
    QString ad;
    std::optional<QString> baslik; // a heading stands above this row
};
QList<SecimSatiri> secimSatirlari(const SiraliHarita<QString, QString> &kisiler, const QSet<QString> &haric,
                                  const QSet<QString> &bosta, const QString &ustBaslik, const QString &arama);

} // namespace nobet_cizelgesi_ekrani
