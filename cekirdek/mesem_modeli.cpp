/*
 * Turns a day text into midnight UTC, so that days can be compared as values, and throws on
 * invalid text.
 */
#include "cekirdek/mesem_modeli.h"

#include "cekirdek/json_okuma.h"

namespace mesem_modeli {

QDateTime gun(const QString &metin)
{
    const QDateTime an = QDateTime::fromString(metin.trimmed(), Qt::ISODateWithMs);
    if (!an.isValid())
        throw DegerBicimiHatasi("tarih bekleniyordu: " + metin.toStdString());
    // Converting a zoneless midnight to UTC could slip to the previous day.
    const QDate takvim = an.timeSpec() == Qt::LocalTime ? an.date() : an.toUTC().date();
    return QDateTime(takvim, QTime(0, 0), Qt::UTC);
}

} // namespace mesem_modeli
