#pragma once

#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>

// Which guided tours the user has closed: for this run only, or for good
// (the preference "yonlendirme_kapali": the tour keys in the order of
// closing, without duplicates, written as a JSON list). Nothing here is
// reported to the user: an unreadable store counts as no tour closed.
class Yonlendirme
{
public:
    Yonlendirme() = delete;

    static bool kapaliMi(const QString &kimlik);
    static void kapat(const QString &kimlik, bool kalici);
    // Brings every tour back (the account menu's entry).
    static void yenidenGoster();

    static const QSet<QString> &buAcilistaKapatilan();
};

// Where a tour balloon sits beside its target, in the tour area's
// coordinates (logical pixels).
struct YonlendirmeKonumu
{
    bool altta = false;      // below the target
    double kaydirma = 0;     // balloon centre minus target centre, horizontally
    double genislik = 0;     // balloon width
    double okKonumu = 0;     // arrow tip from the balloon's left edge

    // Places a balloon for a target rectangle inside an area of the given size.
    static YonlendirmeKonumu hesapla(const QRectF &hedef, const QSizeF &alan);
};
