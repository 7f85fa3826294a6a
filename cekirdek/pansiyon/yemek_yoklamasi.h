#pragma once

// The lunch roll call of the dining hall: today's figures as the server
// sends them, and the numbers of the summary card.

#include "cekirdek/ortak/modeller.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

// One saved mark of the latest list.
struct YemekKaydi
{
    Ogrenci ogrenci;
    QDateTime zaman; // local time

    bool operator==(const YemekKaydi &) const = default;
};

// The answer of GET /v1/yemek/bugun.
struct YemekBugun
{
    QString bugun;
    int listeSayisi = 0;
    QSet<QString> yiyenler;
    QList<YemekKaydi> son;

    // Every key is required; a missing or mistyped one raises TurHatasi, a
    // `zaman` that is no date-time DegerBicimiHatasi.
    static YemekBugun json(const Json &cevap);
};

// What the summary card shows of the eaters and the list count.
struct YemekOzetSayilari
{
    int yiyen = 0;
    int liste = 0;
    double oran = 0;   // 0..1
    int bekleyen = 0;  // 0..liste
    int yuzde = 0;     // oran as a whole percentage, halves away from zero

    static YemekOzetSayilari hesapla(int yiyen, int liste);
    bool operator==(const YemekOzetSayilari &) const = default;
};

namespace yemek_yoklamasi {

// The first letters of the first two words of a full name ("AYŞE NUR
// YILMAZ" gives "AN").
QString basHarfler(const QString &tamAd);

} // namespace yemek_yoklamasi
