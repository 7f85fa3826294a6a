#pragma once

// The ordered lists of named items a school defines for itself (dress-code
// criteria, boarding roll calls, leave kinds): reading, ordering and the
// body that saves them.

#include "cekirdek/ortak/modeller.h"

#include <QList>
#include <QString>

#include <optional>

namespace sirali_adlar {

// One item; `id` is absent until the item is saved.
struct Ad
{
    std::optional<QString> id;
    QString ad;
    bool aktif = true;
    std::optional<QString> cinsiyet; // "K", "E", absent for everyone
    bool operator==(const Ad &) const = default;
};

// The items under `anahtar`, active ones first, each group in the server's
// order. Raises TurHatasi when the list is missing or an item lacks its
// `id` or `ad` text.
QList<Ad> oku(const Json &cevap, const QString &anahtar);
// The save body: the whole list under `anahtar`, in display order; the
// gender only where the list offers it (null for everyone).
Json govde(const QList<Ad> &adlar, const QString &anahtar, bool cinsiyetli);

// Moves the item at `a` to before the item that was at `b` (b counted with
// the item still in place).
void tasi(QList<Ad> &adlar, int a, int b);
// Where a new item goes: before the first inactive one.
qsizetype eklemeYeri(const QList<Ad> &adlar);
// Another item bears the name, compared in plain lower case.
bool adVar(const QList<Ad> &adlar, const QString &ad);
qsizetype aktifSayisi(const QList<Ad> &adlar);

// The gender guessed for a new criterion from words of its name.
std::optional<QString> kriterCinsiyetTahmini(const QString &ad);
// The noun with its first letter in Turkish capitals ("izin türü" gives
// "İzin türü").
QString ilkHarfiBuyuk(const QString &isim);

} // namespace sirali_adlar
