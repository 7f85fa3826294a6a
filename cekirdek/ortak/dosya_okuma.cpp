#include "cekirdek/ortak/dosya_okuma.h"

#include <QFile>

namespace dosya_okuma {

std::optional<QByteArray> oku(const QString &yol, qint64 azami, bool *cokBuyuk)
{
    if (cokBuyuk)
        *cokBuyuk = false;
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The size on disk may lie (a device, a file still growing): at most one
    // byte past the cap is read, which is enough to tell.
    if (dosya.size() > azami) {
        if (cokBuyuk)
            *cokBuyuk = true;
        return std::nullopt;
    }
    QByteArray veri = dosya.read(azami + 1);
    if (veri.size() > azami) {
        if (cokBuyuk)
            *cokBuyuk = true;
        return std::nullopt;
    }
    if (dosya.error() != QFileDevice::NoError)
        return std::nullopt;
    return veri;
}

} // namespace dosya_okuma
