#pragma once

#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/hatalar.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

// Fixtures of the engine's tests live in tests/ders_motoru/veri/; the name
// is a path below that folder.
QByteArray veriDosyasi(const QString &dosya);
nlohmann::ordered_json veriJson(const QString &dosya);
ProgramBelgesi veriBelgesi(const QString &dosya);

// A small document built in code: one five-day week, bell set "okul" with
// periods 1..8 of 40 minutes from 08:30 with 10-minute breaks.
ProgramBelgesi kucukBelge();

// Five days; bell set "okul" as in kucukBelge and "ogle" (rows 1..6, each 40
// minutes later than okul's row of the same number: its row 3 starts when
// okul's row 3 ends, its row 2 overlaps okul's row 3). Sections 9-A (okul)
// with groups g1 (whole class), g2, g3 (division 1) and g4 (division 2), 9-B
// (okul) with g5, 10-C (ogle) with g6. Teachers t1 "Ali Kaya", t2 "Nur Ak";
// rooms r1..r4 named 101..104; lesson d1.
Okul deneOkulu();

// An assignment of lesson d1 named "Ders <id>" with short name <id>.
Atama deneAtamasi(const QString &id, const QStringList &ogretmenler, const QStringList &gruplar,
                  const QList<qint64> &kartlar, const QStringList &derslikler = {});

void ekle(Okul &o, const Atama &a);

Yerlesim yer(const QString &atama, qint64 gun, qint64 saat, qint64 uzunluk = 1, const QStringList &derslikler = {});

// The message of the engine error of type H that the call raises; empty when
// it raises none.
template<typename H, typename F>
QString hataMesaji(F &&cagri)
{
    try {
        cagri();
    } catch (const H &h) {
        return h.mesaj();
    }
    return QString();
}
