/*
 * Turns picked or downloaded picture bytes into a bounded image or an upload payload, and holds
 * the photo cache and the bulk upload's matching. `hazirla` passes a small JPEG through; other
 * input goes through `coz`, then `pngYaz`, at shrinking widths until a PNG fits. `coz` checks the
 * byte count and the header's sizes before it decodes, so that order must stay. `FotoBellegi`
 * keeps a hash for lookup and a list for age, which have to change together.
 */
#include "cekirdek/ogrenciler/foto_hazirlama.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <cmath>
#include <cstring>

namespace guvenli_resim {

// Walks the segments from one marker to the next without decoding. A plain search for FF D9 from
// the start would not do: a thumbnail embedded in a metadata segment can carry its own end marker.
bool jpegTam(const QByteArray &veri)
{
    const auto *p = reinterpret_cast<const uchar *>(veri.constData());
    const qsizetype n = veri.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return false;
    qsizetype i = 2;
    while (i + 1 < n) {
        if (p[i] != 0xFF)
            return false;
        const uchar isaret = p[i + 1];
        // An 0xFF may be repeated as fill before a marker, so the walk moves one byte only and
        // reads the pair again.
        if (isaret == 0xFF) {
            ++i;
            continue;
        }
        // An end marker before any scan header means there is no picture data.
        if (isaret == 0xD9)
            return false;
        // These markers stand alone, with no length field after them; reading one would take the
        // next marker's bytes for a length.
        if ((isaret >= 0xD0 && isaret <= 0xD7) || isaret == 0x01) {
            i += 2;
            continue;
        }
        if (i + 3 >= n)
            return false;
        // The length is big-endian and counts its own two bytes, so less than 2 is malformed. FF
        // E0 00 10 at position 2 gives 16, and the next marker is looked for at 2 + 2 + 16 = 20.
        const qsizetype boy = (qsizetype(p[i + 2]) << 8) | p[i + 3];
        if (boy < 2)
            return false;
        // Inside the scan every 0xFF of the data is stuffed, so the first
        // FF D9 after the scan header is the end marker.
        if (isaret == 0xDA)
            return veri.indexOf(QByteArrayView("\xFF\xD9", 2), i + 2 + boy) >= 0;
        i += 2 + boy;
    }
    return false;
}

std::optional<QImage> coz(const QByteArray &veri, int genislik)
{
    if (veri.isEmpty() || veri.size() > azamiDosya || genislik < 1 || genislik > azamiKenar)
        return std::nullopt;
    // libjpeg can fill in the missing rest of a cut file instead of failing, so a JPEG has to show
    // its end marker before it is decoded.
    if (veri.startsWith("\xFF\xD8\xFF") && !jpegTam(veri))
        return std::nullopt;
    QBuffer kaynak;
    kaynak.setData(veri);
    kaynak.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&kaynak);
    okuyucu.setAutoTransform(true);
    // The stored size comes from the header alone; nothing is decoded yet.
    const QSize boy = okuyucu.size();
    // Both limits are needed: 12000 x 12000 passes the side check but makes 144 million pixels,
    // over the 50 million allowed.
    if (!boy.isValid() || boy.isEmpty() || boy.width() > azamiKenar || boy.height() > azamiKenar
        || qint64(boy.width()) * boy.height() > azamiPiksel)
        return std::nullopt;
    // A quarter turn swaps the sides. A stored 4000 x 3000 that is shown upright is 3000 x 4000,
    // so at width 360 the height is 480, while the reader is asked for 480 x 360.
    const bool yatik = okuyucu.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize gorunen = yatik ? boy.transposed() : boy;
    // At least one row: 12000 x 10 at width 360 would round 0.3 down to 0.
    const qint64 yukseklik =
        std::max<qint64>(1, std::llround(double(gorunen.height()) * genislik / gorunen.width()));
    // The stored size alone does not bound the result: a 100 x 12000 strip widened to 360 would be
    // 43200 high.
    if (yukseklik > azamiKenar || qint64(genislik) * yukseklik > azamiPiksel)
        return std::nullopt;
    QSize hedef(genislik, int(yukseklik));
    // The scaled size applies before the picture is turned upright.
    okuyucu.setScaledSize(yatik ? hedef.transposed() : hedef);
    QImage resim = okuyucu.read();
    if (resim.isNull())
        return std::nullopt;
    // Callers rely on exactly the requested width, so any difference left after scaling and
    // turning is evened out here.
    if (resim.size() != hedef)
        resim = resim.scaled(hedef, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return resim;
}

} // namespace guvenli_resim

namespace ogrenci_fotosu {

namespace {

// A copy with the pixels alone, in sRGB: no text, colour profile or other
// data of the source file travels into the PNG.
QImage yalnizPikseller(QImage resim)
{
    // The conversion has to come before the profile is dropped; otherwise the same numbers would
    // later be read as sRGB and the colours would shift.
    if (resim.colorSpace().isValid() && resim.colorSpace() != QColorSpace(QColorSpace::SRgb))
        resim.convertToColorSpace(QColorSpace::SRgb);
    // Both formats take 32 bits a pixel, which lets the rows be copied as raw bytes below.
    resim = resim.convertToFormat(resim.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A new image is needed because format conversion carries the text entries along.
    QImage temiz(resim.size(), resim.format());
    if (temiz.isNull() || resim.isNull())
        return {};
    const qsizetype satir = std::min(temiz.bytesPerLine(), resim.bytesPerLine());
    for (int y = 0; y < resim.height(); ++y)
        std::memcpy(temiz.scanLine(y), resim.constScanLine(y), size_t(satir));
    return temiz;
}

// Empty bytes stand for failure, whether the copy could not be made or the writer refused it.
QByteArray pngYaz(const QImage &resim)
{
    const QImage temiz = yalnizPikseller(resim);
    if (temiz.isNull())
        return {};
    QByteArray png;
    QBuffer hedef(&png);
    hedef.open(QIODevice::WriteOnly);
    QImageWriter yazici(&hedef, "png");
    if (!yazici.write(temiz))
        return {};
    return png;
}

} // namespace

std::optional<FotoYuku> hazirla(const QByteArray &veri)
{
    // A small JPEG goes unchanged, without decoding; it keeps whatever the
    // camera stored in it.
    if (veri.size() > 3 && veri.startsWith("\xFF\xD8\xFF") && veri.size() <= azamiJpeg)
        return FotoYuku{QStringLiteral("image/jpeg"), veri};
    // Each width is decoded from the source again, not shrunk from the previous attempt. A 3:4
    // portrait is tried at 360 x 480, 280 x 373 and 220 x 293; a failed decode or write ends the
    // loop at once.
    for (const int genislik : {360, 280, 220}) {
        const std::optional<QImage> resim = guvenli_resim::coz(veri, genislik);
        if (!resim)
            return std::nullopt;
        const QByteArray png = pngYaz(*resim);
        if (png.isEmpty())
            return std::nullopt;
        if (png.size() <= azamiPng)
            return FotoYuku{QStringLiteral("image/png"), png};
    }
    return std::nullopt;
}

// Takes the bytes by value so that the coroutine frame owns them, whatever the caller does with
// its copy.
QCoro::Task<std::optional<FotoYuku>> fotoHazirla(QByteArray veri)
{
    co_return hazirla(veri);
}

Json yukGovdesi(const FotoYuku &yuk, const QDate &riza)
{
    Json govde = Json::object();
    govde["tur"] = yuk.tur.toStdString();
    // Base64 adds a third: a PNG at the 204800-byte limit becomes 273068 characters.
    govde["veri"] = yuk.veri.toBase64().toStdString();
    govde["riza_tarihi"] = ogrenci_fotografi_ayari::tarih(riza).toStdString();
    return govde;
}

} // namespace ogrenci_fotosu

namespace ogrenci_fotografi_ayari {

QString tarih(const QDate &gun)
{
    return gun.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace ogrenci_fotografi_ayari

FotoBellegi &FotoBellegi::bellek()
{
    static FotoBellegi bellek;
    return bellek;
}

// Reading does not refresh an entry's age. None means not cached, which differs from a cached
// empty array.
std::optional<QByteArray> FotoBellegi::bul(const QString &id) const
{
    const auto it = fotolar_.constFind(id);
    if (it == fotolar_.cend())
        return std::nullopt;
    return *it;
}

void FotoBellegi::koy(const QString &id, const QByteArray &veri)
{
    // Replacing returns early so the id is not listed twice in `sira_` and nothing is evicted for
    // it.
    if (const auto it = fotolar_.find(id); it != fotolar_.end()) {
        *it = veri;
        return;
    }
    // Tested before the insert: at 201 entries the oldest goes, and the new one brings the count
    // back to 201.
    if (sira_.size() > sinir)
        fotolar_.remove(sira_.takeFirst());
    sira_.append(id);
    fotolar_.insert(id, veri);
}

void FotoBellegi::unut(const QString &id)
{
    if (fotolar_.remove(id))
        sira_.removeOne(id);
}

void FotoBellegi::hepsiniUnut()
{
    sira_.clear();
    fotolar_.clear();
}

namespace toplu_foto {

QString numaraAdi(const QString &yol)
{
    const QString ad = QFileInfo(yol).fileName();
    const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
    return (nokta >= 0 ? ad.left(nokta) : ad).trimmed();
}

QList<Eslesme> eslestir(const QStringList &yollar, const QList<Ogrenci> &ogrenciler)
{
    // The index points into `ogrenciler`, which must stay unchanged during the call; a match is
    // copied into the result, so nothing points there afterwards.
    QHash<QString, QList<const Ogrenci *>> dizin;
    for (const Ogrenci &o : ogrenciler) {
        // Leaving graduates out means a number reused by a current student is still unambiguous.
        if (!o.mezunTarihi)
            dizin[o.numara.trimmed()].append(&o);
    }
    QList<Eslesme> sonuc;
    for (const QString &yol : yollar) {
        Eslesme e{yol, QFileInfo(yol).fileName(), std::nullopt};
        const auto bulunan = dizin.constFind(numaraAdi(yol));
        // Two files such as 12.jpg and 12.png both match student 12, while 012.jpg does not.
        if (bulunan != dizin.cend() && bulunan->size() == 1)
            e.ogrenci = *bulunan->front();
        sonuc.append(e);
    }
    return sonuc;
}

QString eslesmeyenMetni(const QList<Eslesme> &eslesmeler)
{
    QStringList adlar;
    for (const Eslesme &e : eslesmeler) {
        if (!e.ogrenci)
            adlar.append(e.ad);
    }
    if (adlar.isEmpty())
        return QStringLiteral("Bütün dosyalar bir öğrenciyle eşleşti.");
    // With 25 unmatched files the count says 25, 20 names follow and the ellipsis stands for the
    // other five.
    return QStringLiteral("Eşleşmeyen ") + QString::number(adlar.size()) + QStringLiteral(" dosya yüklenmeyecek: ")
           + adlar.mid(0, 20).join(QStringLiteral(", ")) + (adlar.size() > 20 ? QStringLiteral("…") : QString());
}

} // namespace toplu_foto
