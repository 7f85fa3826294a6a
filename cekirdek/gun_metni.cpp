/*
 * Turns an ISO day into a Turkish heading; impossible days such as 2025-02-30 fail to parse and
 * come back unchanged.
 */
#include "cekirdek/gun_metni.h"

#include <QDate>
#include <QLocale>

namespace gun_metni {

QString uzun(const QString &gun)
{
    const QDate tarih = QDate::fromString(gun, QStringLiteral("yyyy-MM-dd"));
    if (!tarih.isValid())
        return gun;
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(tarih, QStringLiteral("dd MMMM yyyy, dddd"));
}

} // namespace gun_metni
