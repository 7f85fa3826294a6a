#pragma once

#include "cekirdek/ortak/modeller.h"

#include <QList>
#include <QStringList>

// A student read from the server's JSON text.
inline Ogrenci ogrenciOku(const char *metin)
{
    return Ogrenci::json(Json::parse(metin));
}

// The ids of the students, in their order.
inline QStringList kimlikler(const QList<Ogrenci> &l)
{
    QStringList s;
    for (const Ogrenci &o : l)
        s.append(o.id);
    return s;
}
