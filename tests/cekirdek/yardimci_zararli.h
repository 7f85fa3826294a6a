#pragma once

#include "yardimci_zip.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Hostile spreadsheets, made on demand so that no large file is kept in the
// sources: ZIP bombs, far-off and countless cells, damaged compound files,
// cut XML; and ordinary ones that come close to the bounds (a long list, rows
// padded to the last column, a value in the sheet's last cell). Each must
// end, read or refused, within the readers' bounds.

enum class ZararliSonuc {
    Okunur,     // read into rows
    CokBuyuk,   // refused as too large
    XlsMesaji,  // refused with the reading error's own message
    GenelHata,  // a damaged package, passed on with a Turkish text
};

struct ZararliDosya
{
    QString ad;
    ZararliSonuc sonuc;
    QString mesaj; // the message, for XlsMesaji and GenelHata
    int ogrenciler = -1; // the students read, for a list that must read whole
};

// The names and expected endings of every hostile file.
QList<ZararliDosya> zararliDosyalar();
// The bytes of the hostile file of that name.
QByteArray zararliDosyaYap(const QString &ad);
