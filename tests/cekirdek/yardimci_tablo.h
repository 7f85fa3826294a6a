#pragma once

#include "kaynak_dizini.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <zip.h>

#include <utility>

// A spreadsheet of the reader tests' fixture folder, by its name there.
inline QByteArray tabloFiksturu(const QString &ad)
{
    QFile f(QStringLiteral(KAVROLA_KAYNAK_DIZINI "/tests/cekirdek/veri/tablolar/") + ad);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture missing: %s", qPrintable(ad));
    return f.readAll();
}

// Writes a ZIP package with the given parts at `yol` through libzip and
// gives its bytes.
inline QByteArray zipPaketi(const QString &yol, const QList<std::pair<QString, QByteArray>> &parcalar)
{
    int hata = 0;
    zip_t *z = zip_open(yol.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &hata);
    if (!z)
        qFatal("zip_open: %d", hata);
    for (const auto &[ad, veri] : parcalar) {
        zip_source_t *kaynak = zip_source_buffer(z, veri.constData(), zip_uint64_t(veri.size()), 0);
        zip_file_add(z, ad.toUtf8().constData(), kaynak, ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("zip missing");
    return f.readAll();
}
