#pragma once

// Student photos without widgets: bounded picture decoding, the upload
// payload, the run-wide photo cache and the bulk upload's file matching.

#include "cekirdek/ortak/modeller.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>

#include <optional>

// Pictures from files and from the server are decoded only within bounds:
// the bytes, the stored size and the decoded size are checked before any
// pixel is allocated, and pictures are decoded at the size they are used.
namespace guvenli_resim {

// A picked picture file is not read beyond this.
constexpr qint64 azamiDosya = 20 * 1024 * 1024;
// A photo from the server (uploads are at most 200 KiB).
constexpr qint64 azamiSunucuFotografi = 2 * 1024 * 1024;
constexpr int azamiKenar = 12000;
constexpr qint64 azamiPiksel = 50'000'000;

// The picture's first frame decoded at `genislik` pixels wide, the height
// following the aspect ratio, turned upright by its orientation data; none
// when the bytes are no readable picture or any size is out of bounds.
std::optional<QImage> coz(const QByteArray &veri, int genislik);

// A JPEG whose entropy-coded data ends in its end marker: a file cut short
// has none after its scan.
bool jpegTam(const QByteArray &veri);

} // namespace guvenli_resim

namespace ogrenci_fotosu {

constexpr qsizetype azamiJpeg = 153600;
constexpr qsizetype azamiPng = 204800;

// What an upload sends: the MIME type and the picture's bytes.
struct FotoYuku
{
    QString tur;
    QByteArray veri;
};

// A JPEG of at most 150 KiB as it is; anything else re-encoded as a PNG at
// 360, 280 or 220 pixels wide, the first that fits in 200 KiB. None when the
// picture cannot be read or no width fits.
std::optional<FotoYuku> hazirla(const QByteArray &veri);
QCoro::Task<std::optional<FotoYuku>> fotoHazirla(QByteArray veri);

// The upload body: `tur`, `veri` in base64 and `riza_tarihi`.
Json yukGovdesi(const FotoYuku &yuk, const QDate &riza);

} // namespace ogrenci_fotosu

namespace ogrenci_fotografi_ayari {

// A consent date as the uploads send it: "yyyy-MM-dd".
QString tarih(const QDate &gun);

} // namespace ogrenci_fotografi_ayari

// The photos loaded in this run, by student id, kept in the order they were
// first stored; never written to disk. Beyond 201 entries the one stored
// first goes.
class FotoBellegi
{
public:
    static constexpr qsizetype sinir = 200;

    // The one cache of the run.
    static FotoBellegi &bellek();

    std::optional<QByteArray> bul(const QString &id) const;
    // A photo already cached is replaced in its place.
    void koy(const QString &id, const QByteArray &veri);
    void unut(const QString &id);
    void hepsiniUnut();
    qsizetype boyut() const { return sira_.size(); }
    const QStringList &sira() const { return sira_; }

private:
    QStringList sira_;
    QHash<QString, QByteArray> fotolar_;
};

// The bulk upload: picked files matched to students by file name.
namespace toplu_foto {

struct Eslesme
{
    QString yol;
    QString ad; // the file's name
    std::optional<Ogrenci> ogrenci;
};

// The file name without its last extension, trimmed: the number it names.
QString numaraAdi(const QString &yol);
// Each file, in the given order, matched to the one student still at school
// whose trimmed number equals its name exactly; unmatched when none or
// several are.
QList<Eslesme> eslestir(const QStringList &yollar, const QList<Ogrenci> &ogrenciler);
// The confirmation's text: the unmatched files (the first 20 named).
QString eslesmeyenMetni(const QList<Eslesme> &eslesmeler);

} // namespace toplu_foto
