#pragma once

#include "cekirdek/tablolar/excel_sutunlari.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// A registered student as the upload checks compare it.
struct KayitliOgrenci
{
    QString adSoyad;
    QString birim; // empty: the main unit
    QString numara;
    QString sinif;
};

// Rows that go to one unit.
struct YuklemeGrubu
{
    QString birim;
    bool kurumDisi = false;
    QList<OgrenciSatiri> ogrenciler;
    int tamamlanan = 0; // rows whose class came from the registered record
};

// Errors block the upload; warnings need the administrator's acknowledgement.
struct YuklemeDenetimi
{
    QStringList hatalar;
    QStringList uyarilar;
};

struct YuklemeHazirligi
{
    YuklemeDenetimi denetim;
    QList<YuklemeGrubu> gruplar;
    // The outside-school unit to create before uploading, if any.
    std::optional<QString> yeniBirim;
};

// Preparation and checks of a read student list before it is uploaded.
namespace excel_okuma {

// The class text with the school's unit names taken out, canonical.
QString sinifBirimsiz(const QString &sinif, const QStringList &birimler);
// The grade of a class text ("9", "HAZIRLIK"), none when it has none.
std::optional<QString> sinifKademesi(const QString &sinif);
// A grade alone, without a section ("9", "HAZIRLIK").
bool subesizSinif(const QString &sinif);
// Fills a missing or grade-only class from the unit's registered record of
// the same number and name; gives the rows and how many were filled.
std::pair<QList<OgrenciSatiri>, int> sinifiKayittanTamamla(const QList<OgrenciSatiri> &satirlar,
                                                           const QString &birim,
                                                           const QList<KayitliOgrenci> &kayitlilar);
// The checks of one group. `dosya` is given only where the file is to be
// searched for the names of other units.
YuklemeDenetimi yuklemeDenetimi(const QList<OgrenciSatiri> &satirlar, const QString &birim,
                                const QStringList &birimler, const QString &liste, bool kurumDisi,
                                const ExcelListesi *dosya, const QList<KayitliOgrenci> &kayitlilar);
// Groups the rows by unit, fills classes and runs the checks.
YuklemeHazirligi yuklemeyiHazirla(const QList<OgrenciSatiri> &satirlar, const QString &birim,
                                  const QStringList &birimler, const QString &liste,
                                  const ExcelListesi &dosya, const QList<KayitliOgrenci> &kayitlilar);

} // namespace excel_okuma
