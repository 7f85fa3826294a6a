#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The service's base addresses: the API address first, its fallback second.
// They come from the build's configuration; the environment variable
// KAVROLA_SUNUCU (addresses separated by ";") overrides them for local runs
// and tests. Each address ends in "/".
namespace sunucu_adresleri {

QList<QUrl> tabanAdresleri();

// Parses a ";"-separated list. Addresses that are not https are dropped,
// except plain http on a loopback host (the local fake service).
QList<QUrl> ayristir(const QString &metin);

// https anywhere, http only for 127.0.0.0/8, ::1 and "localhost".
bool izinli(const QUrl &adres);

} // namespace sunucu_adresleri
