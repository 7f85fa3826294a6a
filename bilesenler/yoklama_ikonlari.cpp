/*
 * Draws the roll-call line icons, each gathered into one path on a 24 by 24 grid and stroked once
 * in a single colour. `ciz` does the drawing; the callable, the pixmap and the tinted square
 * widget all go through it, so a change to a shape shows in all three.
 */
#include "bilesenler/yoklama_ikonlari.h"

#include "theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace yoklama_ikonlari {

namespace {

void buyutec(QPainterPath &y)
{
    // The rim crosses the diagonal at about 14.7, so the handle starting at 15 meets it under the
    // thick stroke.
    y.addEllipse(QPointF(10.5, 10.5), 6, 6);
    y.moveTo(15, 15);
    y.lineTo(20.5, 20.5);
}

} // namespace

void ciz(QPainter &p, YoklamaIkonu ikon, const QRectF &alan, const QColor &renk)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(alan.topLeft());
    // The scale also applies to the pen: in a 48 pixel area the 2.0 stroke comes out 4 pixels
    // wide. An area that is not square stretches the icon.
    p.scale(alan.width() / 24.0, alan.height() / 24.0);
    p.setPen(QPen(renk, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath y;
    // There is no default case: an icon added to the enum without a case here draws an empty path.
    switch (ikon) {
    case YoklamaIkonu::bavul:
        y.addRoundedRect(QRectF(4, 7.5, 16, 12.5), 2.5, 2.5);
        y.moveTo(9, 7.5); y.lineTo(9, 4.5); y.lineTo(15, 4.5); y.lineTo(15, 7.5);
        y.moveTo(8.5, 11); y.lineTo(8.5, 16.5);
        y.moveTo(15.5, 11); y.lineTo(15.5, 16.5);
        y.moveTo(8, 20); y.lineTo(8, 21.5);
        y.moveTo(16, 20); y.lineTo(16, 21.5);
        break;
    case YoklamaIkonu::tuslar:
        for (int satir = 0; satir < 4; ++satir) {
            for (int sutun = 0; sutun < 3; ++sutun) {
                // The last row keeps only its middle key, which makes ten keys as on a phone.
                if (satir == 3 && sutun != 1)
                    continue;
                // The radius is barely more than half the stroke, so each ring closes up into a
                // dot without a brush.
                y.addEllipse(QPointF(6 + sutun * 6, 3.5 + satir * 5.5), 1.1, 1.1);
            }
        }
        break;
    case YoklamaIkonu::aramaYok:
        buyutec(y);
        y.moveTo(8, 8); y.lineTo(13, 13);
        y.moveTo(13, 8); y.lineTo(8, 13);
        break;
    case YoklamaIkonu::konum:
        y.moveTo(12, 21);
        y.cubicTo(7, 15.5, 5, 12.5, 5, 9.5);
        y.cubicTo(5, 5.5, 8, 3, 12, 3);
        y.cubicTo(16, 3, 19, 5.5, 19, 9.5);
        y.cubicTo(19, 12.5, 17, 15.5, 12, 21);
        y.addEllipse(QPointF(12, 9.5), 2.5, 2.5);
        break;
    case YoklamaIkonu::rozet:
        for (int i = 0; i < 16; ++i) {
            // Sixteen points 22.5 degrees apart, starting at the top because of the quarter turn
            // taken off; the radii alternate, giving eight tips. Point 0 lands at (12, 2.7).
            const double a = i * std::numbers::pi / 8 - std::numbers::pi / 2;
            const double r = i % 2 ? 7.3 : 9.3;
            const QPointF n(12 + std::cos(a) * r, 12 + std::sin(a) * r);
            if (i == 0)
                y.moveTo(n);
            else
                y.lineTo(n);
        }
        // Joins the last point to the first; the tick then starts a subpath of its own.
        y.closeSubpath();
        y.moveTo(8.5, 12); y.lineTo(11, 14.5); y.lineTo(15.5, 9.5);
        break;
    case YoklamaIkonu::bekleyen:
        y.addRoundedRect(QRectF(5, 4.5, 14, 16), 2, 2);
        y.moveTo(9, 4.5); y.lineTo(9, 3); y.lineTo(15, 3); y.lineTo(15, 4.5);
        y.addEllipse(QPointF(12, 13), 4, 4);
        y.moveTo(12, 11); y.lineTo(12, 13); y.lineTo(13.5, 14);
        break;
    case YoklamaIkonu::otobus:
        y.addRoundedRect(QRectF(4, 3.5, 16, 15), 3, 3);
        y.moveTo(4, 11); y.lineTo(20, 11);
        y.moveTo(4, 15); y.lineTo(20, 15);
        y.moveTo(7, 18.5); y.lineTo(7, 21);
        y.moveTo(17, 18.5); y.lineTo(17, 21);
        y.moveTo(9, 6.5); y.lineTo(15, 6.5);
        break;
    case YoklamaIkonu::yemek:
        y.moveTo(6, 3); y.lineTo(6, 8); y.quadTo(6, 10.5, 8, 10.5); y.quadTo(10, 10.5, 10, 8); y.lineTo(10, 3);
        y.moveTo(8, 3); y.lineTo(8, 21);
        y.moveTo(17, 21); y.lineTo(17, 3); y.cubicTo(14, 4.5, 14, 11, 17, 12.5);
        break;
    case YoklamaIkonu::uygulamalar:
        // Column from the remainder, row from the quotient: square 5 is in column 2, row 1, at
        // (16, 10).
        for (int i = 0; i < 9; ++i)
            y.addRoundedRect(QRectF(4 + (i % 3) * 6, 4 + (i / 3) * 6, 4, 4), 1, 1);
        break;
    case YoklamaIkonu::kisiAra:
        y.addEllipse(QPointF(9.5, 8), 3.5, 3.5);
        y.moveTo(3, 20); y.cubicTo(3, 15.5, 6, 13.5, 9.5, 13.5);
        y.addEllipse(QPointF(16.5, 16), 3, 3);
        y.moveTo(18.7, 18.2); y.lineTo(21, 20.5);
        break;
    }
    p.drawPath(y);
    p.restore();
}

IkonCizici cizici(YoklamaIkonu ikon)
{
    // The icon is captured by value, so the callable may outlive this call.
    return [ikon](QPainter &p, const QRectF &alan, const QColor &renk) { ciz(p, ikon, alan, renk); };
}

QPixmap resim(YoklamaIkonu ikon, int boyut, const QColor &renk)
{
    // This lambda holds references to the parameters, so it may run only before `resim` returns.
    return ortak::cizimResmi(boyut, 2.0, [&](QPainter &p, const QRectF &alan) { ciz(p, ikon, alan, renk); });
}

} // namespace yoklama_ikonlari

YoklamaKaresi::YoklamaKaresi(YoklamaIkonu ikon, const QColor &renk, int boyut, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , ikon_(ikon)
    , renk_(renk)
    , boyut_(boyut)
{
    setFixedSize(boyut, boyut);
}

void YoklamaKaresi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::saydam(renk_, AppColors::dark(this) ? 0.22 : 0.14));
    p.drawRoundedRect(QRectF(rect()), boyut_ * 0.28, boyut_ * 0.28);
    // The icon takes 55 percent of the side, centred: a 40 pixel tile has a 22 pixel icon 9 pixels
    // in from each edge.
    const double ic = boyut_ * 0.55;
    // `ciz` sets its own pen and brush, so the missing pen and the tint above don't reach the
    // icon.
    yoklama_ikonlari::ciz(p, ikon_, QRectF((boyut_ - ic) / 2, (boyut_ - ic) / 2, ic, ic), renk_);
}
