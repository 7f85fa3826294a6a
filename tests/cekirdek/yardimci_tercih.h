#pragma once

#include <QFile>
#include <QSettings>
#include <QString>

// Points the preference store at a test's own folder and empties it.
inline void tercihleriYalit(const QString &dizin)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dizin);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dizin);
    QSettings(QStringLiteral("Kavrola"), QStringLiteral("Kavrola")).clear();
}

// Everything the preference store holds, as written on disk.
inline QByteArray tercihDosyasi()
{
    QSettings ayarlar(QStringLiteral("Kavrola"), QStringLiteral("Kavrola"));
    ayarlar.sync();
    QFile dosya(ayarlar.fileName());
    return dosya.open(QIODevice::ReadOnly) ? dosya.readAll() : QByteArray();
}
