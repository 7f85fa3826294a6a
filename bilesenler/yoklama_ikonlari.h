#pragma once

// The line icons of the roll-call screens (boarding, dining hall, bus), in
// the style of the shared icons: thin strokes on a 24 by 24 grid.

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

enum class YoklamaIkonu { takvim, bavul, tuslar, ara, aramaYok, konum, rozet, bekleyen, gecmis, kisiAra };

namespace yoklama_ikonlari {

void ciz(QPainter &p, YoklamaIkonu ikon, const QRectF &alan, const QColor &renk);
QPixmap resim(YoklamaIkonu ikon, int boyut, const QColor &renk);

} // namespace yoklama_ikonlari
