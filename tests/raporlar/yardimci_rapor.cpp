/*
 * Supplies the PDF tests with a ready report frame, using a fixed school name and a fixed day so
 * that expected texts do not depend on the date of the run.
 */
#include "yardimci_rapor.h"

#include <QBuffer>
#include <QImage>

namespace rapor_deneme {

QByteArray pngResim(int genislik, int yukseklik)
{
    QImage resim(genislik, yukseklik, QImage::Format_RGB32);
    resim.fill(QColor(0x2F, 0x8F, 0x5B));
    QByteArray bayt;
    QBuffer b(&bayt);
    b.open(QIODevice::WriteOnly);
    // Writes through the buffer straight into bayt.
    resim.save(&b, "PNG");
    return bayt;
}

RaporBasligi cerceve(bool logolu)
{
    RaporBasligi c;
    c.okulAdi = QStringLiteral("Kırk İğne Anadolu Lisesi");
    c.bugun = QStringLiteral("2025-03-07");
    c.yaziTipleri = RaporBasligi::yaziTipleriYukle();
    if (logolu)
        c.logo = pngResim(60, 40);
    return c;
}

} // namespace rapor_deneme
