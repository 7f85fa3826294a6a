#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The day text in which days travel to and from the server and are compared.
class HatirlatmaKaynagi
{
public:
    // "yyyy-MM-dd" of the value's own calendar day (no zone conversion).
    static QString tarih(const QDateTime &an);
    static QString tarih(const QDate &gun);
};

namespace hatirlatma_zili {

// "HH:MM" in the value's own zone. Invalid values give empty texts throughout.
QString saatYazisi(const QDateTime &an);

// An announcement's time relative to today: the time alone for today,
// "dün " and the time for yesterday, else day, short Turkish month and time.
QString duyuruZamani(const QDateTime &an, const QDateTime &simdi = QDateTime::currentDateTime());

} // namespace hatirlatma_zili
