#pragma once

// The line icons of the roll-call screens (boarding, dining hall, bus), in
// the style of the shared icons: thin strokes on a 24 by 24 grid.

#include "bilesenler/ikonlar.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QPainter;

enum class YoklamaIkonu { bavul, tuslar, aramaYok, konum, rozet, bekleyen, kisiAra, otobus, yemek, uygulamalar };

namespace yoklama_ikonlari {
// The icon as the shared chips and pills take one.
IkonCizici cizici(YoklamaIkonu ikon);
} // namespace yoklama_ikonlari

namespace yoklama_ikonlari {

void ciz(QPainter &p, YoklamaIkonu ikon, const QRectF &alan, const QColor &renk);
QPixmap resim(YoklamaIkonu ikon, int boyut, const QColor &renk);

} // namespace yoklama_ikonlari

// A rounded square tinted with the colour, the icon in it (the summary
// cards' tiles).
class YoklamaKaresi : public QWidget
{
public:
    YoklamaKaresi(YoklamaIkonu ikon, const QColor &renk, int boyut, QWidget *ebeveyn = nullptr);
    QSize sizeHint() const override { return {boyut_, boyut_}; }

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    YoklamaIkonu ikon_;
    QColor renk_;
    int boyut_;
};
