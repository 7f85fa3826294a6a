/*
 * Checks and formats day texts; uzun relies on gunMu to pass other text through.
 */
#include "cekirdek/ortak/gun_metni.h"

#include <QDate>
#include <QLocale>

namespace gun_metni {

bool gunMu(const QString &metin)
{
    // "2025-02-30" has ten characters but names no day, so it fails.
    return metin.size() == 10 && QDate::fromString(metin, QStringLiteral("yyyy-MM-dd")).isValid();
}

QString uzun(const QString &gun)
{
    const QDate tarih = QDate::fromString(gun, QStringLiteral("yyyy-MM-dd"));
    if (!gunMu(gun))
        return gun;
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(tarih, QStringLiteral("dd MMMM yyyy, dddd"));
}

} // namespace gun_metni
