#pragma once

// What the MESEM lesson-name and class pool tabs compute apart from their
// widgets: typed names, the MESEM students among the school's, the class
// cards and the class page's texts, and the pools' request bodies.

#include "cekirdek/mesem/mesem_programi.h"

#include <QList>
#include <QRgb>
#include <QString>

#include <optional>

namespace mesem_havuzu {

// A typed name: trimmed, inner white space one blank, at most `enCok`
// characters; none when that is empty or the unchanged `ilk`.
std::optional<QString> adTemizle(const QString &metin, const QString &ilk, int enCok);

// ---- lesson-name pool
QString dersAltSatiri(const MesemHavuzDersi &ders);
QString dersAyrintisi(const MesemHavuzDersi &ders);
QList<MesemHavuzDersi> dersleriSuz(const QList<MesemHavuzDersi> &havuz, const QString &arama);
Json dersEkle(const QString &ad);
Json dersAdlandir(const QString &eski, const QString &yeni);
Json dersSil(const QString &ad);

// ---- class pool
// The students of GET /v1/ogrenciler still at school (no graduation date).
QList<Ogrenci> ogrencilerOku(const Json &cevap);
// Students of a pool class, or of the pool's own unit when it has one.
QList<Ogrenci> mesemOgrencileri(const MesemSinifHavuzu &havuz, const QList<Ogrenci> &ogrenciler);
// "3 sınıf, 42 öğrenci".
QString havuzOzeti(const MesemSinifHavuzu &havuz);
QString aciklama(const MesemSinifHavuzu &havuz);

struct Cip
{
    QString metin;
    QRgb renk;
};
QList<Cip> sinifCipleri(const MesemSinifKaydi &kayit);

// A class page's students, by school number; numbers that are no whole
// number last.
QList<Ogrenci> sinifOgrencileri(const MesemSinif &sinif, const QList<Ogrenci> &ogrenciler);
// A class without students whose programme does not use it.
bool kaldirilabilir(const MesemSinifKaydi *kayit, qsizetype ogrenciSayisi);
QString sayfaOzeti(const MesemSinifKaydi *kayit, qsizetype ogrenciSayisi);
QList<Cip> dalCipleri(const MesemSinifKaydi *kayit, const QList<Ogrenci> &ogrenciler);
QString bosSinifMetni(const MesemSinifKaydi *kayit);
QString adlandirmaSorusu(const QString &eski, const QString &yeni, qsizetype ogrenciSayisi);
// The class a rename should lead to: the canonical form of the typed name.
MesemSinif beklenenSinif(const MesemSinif &eski, const QString &yeni);

Json sinifEkle(const QString &birim, const QString &ad);
Json sinifSil(const MesemSinif &sinif);
Json sinifAdlandir(const MesemSinif &sinif, const QString &yeni);
// A write of the pools that adds a name (`dersEkle`, `sinifEkle`): it acts on
// nothing the user saw. A rename or a delete names the lesson or class it
// acts on, which the service refuses once it is not there.
bool ekleme(const Json &govde);

} // namespace mesem_havuzu
