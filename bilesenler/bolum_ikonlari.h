#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The icons of the sidebar's sections, which the screens also use for the
// modules they stand for.
enum class BolumIkonu { pano, aski, otobus, catalBicak, yatak, hilal, takvim, tahta, koltuk, tablo, baret,
                        surguler, grafik };

namespace ortak {

// Draws a section icon in a square, in thin lines of the colour.
void ikonCiz(QPainter &p, BolumIkonu ikon, const QRectF &alan, const QColor &renk);

} // namespace ortak
