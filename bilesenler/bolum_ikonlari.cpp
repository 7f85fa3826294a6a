/*
 * Draws each section icon from plain QPainter shapes whose coordinates all lie in a 24 by 24 box,
 * which the transform at the top maps onto the caller's rectangle. The pen, the empty brush and
 * the transform are set once before the switch, so a case only issues its shapes. Every case
 * leaves by `break`, because the closing `restore` must run to hand the painter back as it came.
 */
#include "bilesenler/bolum_ikonlari.h"

#include <QPainter>
#include <QPainterPath>

// The section icons, drawn as thin lines in a 24 by 24 box.
void ortak::ikonCiz(QPainter &p, BolumIkonu ikon, const QRectF &alan, const QColor &renk)
{
    p.save();
    // The move comes before the scaling so that the offset stays in the caller's units. For a 48
    // pixel square at (100, 20), the box's centre (12, 12) lands on (124, 44).
    p.translate(alan.topLeft());
    p.scale(alan.width() / 24.0, alan.height() / 24.0);
    // The pen is scaled with the shapes: 1.7 becomes 3.4 pixels in a 48 pixel square. The round
    // cap is also what turns each `drawPoint` below into a round dot.
    QPen kalem(renk, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(kalem);
    p.setBrush(Qt::NoBrush);
    switch (ikon) {
    case BolumIkonu::pano:
        p.drawRoundedRect(QRectF(3.5, 3.5, 7, 9), 1.5, 1.5);
        p.drawRoundedRect(QRectF(13.5, 3.5, 7, 5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(3.5, 15.5, 7, 5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(13.5, 11.5, 7, 9), 1.5, 1.5);
        break;
    case BolumIkonu::aski: {
        // One stroke: the hook curves into (12, 11), and the triangle starts there and returns to
        // the same point, which closes it.
        QPainterPath y;
        y.moveTo(10, 7);
        y.cubicTo(10, 4, 14, 4, 14, 7);
        y.cubicTo(14, 9, 12, 9, 12, 11);
        y.lineTo(3, 17.5);
        y.lineTo(21, 17.5);
        y.lineTo(12, 11);
        p.drawPath(y);
        break;
    }
    case BolumIkonu::otobus:
        p.drawRoundedRect(QRectF(4.5, 3.5, 15, 15), 3, 3);
        p.drawLine(QPointF(4.5, 11), QPointF(19.5, 11));
        p.drawLine(QPointF(7, 18.5), QPointF(7, 20.5));
        p.drawLine(QPointF(17, 18.5), QPointF(17, 20.5));
        p.drawPoint(QPointF(8, 15));
        p.drawPoint(QPointF(16, 15));
        break;
    case BolumIkonu::catalBicak:
        p.drawLine(QPointF(7, 3.5), QPointF(7, 20.5));
        p.drawLine(QPointF(4.5, 3.5), QPointF(4.5, 8));
        p.drawLine(QPointF(9.5, 3.5), QPointF(9.5, 8));
        // Arc angles are in sixteenths of a degree, anticlockwise from three o'clock. From 180
        // over 180 is the lower half, whose ends (4.5, 8) and (9.5, 8) meet the two short lines.
        p.drawArc(QRectF(4.5, 5, 5, 6), 180 * 16, 180 * 16);
        p.drawLine(QPointF(17, 12), QPointF(17, 20.5));
        // The left half of the ellipse, closed by its own straight edge at x = 17, in line with
        // the stroke before it.
        p.drawChord(QRectF(14, 3.5, 6, 17), 90 * 16, 180 * 16);
        break;
    case BolumIkonu::yatak:
        p.drawLine(QPointF(3.5, 6), QPointF(3.5, 19));
        p.drawLine(QPointF(3.5, 15), QPointF(20.5, 15));
        p.drawLine(QPointF(20.5, 12), QPointF(20.5, 19));
        p.drawRoundedRect(QRectF(5.5, 9.5, 4, 3), 1, 1);
        p.drawRoundedRect(QRectF(11, 10, 9.5, 5), 1.5, 1.5);
        break;
    case BolumIkonu::hilal: {
        QPainterPath ay;
        ay.addEllipse(QPointF(12, 12), 8, 8);
        QPainterPath oyuk;
        oyuk.addEllipse(QPointF(16, 9), 7, 7);
        // Subtracting gives a single outline; drawing both circles would show them whole. The
        // centres are 5 apart with radii 8 and 7, so the edges cross and a crescent is left.
        p.drawPath(ay.subtracted(oyuk));
        break;
    }
    case BolumIkonu::takvim:
        p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2.5, 2.5);
        p.drawLine(QPointF(3.5, 10), QPointF(20.5, 10));
        p.drawLine(QPointF(8, 3), QPointF(8, 7));
        p.drawLine(QPointF(16, 3), QPointF(16, 7));
        for (double x : {7.5, 12.0, 16.5})
            p.drawPoint(QPointF(x, 14.5));
        break;
    case BolumIkonu::tahta:
        p.drawRoundedRect(QRectF(6.5, 3.5, 14, 10), 1.5, 1.5);
        p.drawEllipse(QPointF(5, 13), 2, 2);
        p.drawLine(QPointF(5, 15.5), QPointF(5, 20.5));
        p.drawLine(QPointF(5, 17), QPointF(9.5, 15));
        p.drawLine(QPointF(13.5, 13.5), QPointF(13.5, 20.5));
        break;
    case BolumIkonu::koltuk:
        p.drawRoundedRect(QRectF(6.5, 3.5, 11, 9), 2.5, 2.5);
        p.drawRoundedRect(QRectF(4.5, 12.5, 15, 4), 1.5, 1.5);
        p.drawLine(QPointF(7, 16.5), QPointF(7, 20.5));
        p.drawLine(QPointF(17, 16.5), QPointF(17, 20.5));
        break;
    case BolumIkonu::tablo:
        p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
        p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
        p.drawLine(QPointF(3.5, 14.5), QPointF(20.5, 14.5));
        p.drawLine(QPointF(9.5, 4.5), QPointF(9.5, 19.5));
        p.drawLine(QPointF(15, 4.5), QPointF(15, 19.5));
        break;
    case BolumIkonu::baret:
        // The upper half, whose ends (5, 12) and (19, 12) rest on the line drawn next.
        p.drawArc(QRectF(5, 5, 14, 14), 0, 180 * 16);
        p.drawLine(QPointF(3.5, 12), QPointF(20.5, 12));
        p.drawLine(QPointF(12, 5), QPointF(12, 8.5));
        p.drawArc(QRectF(8, 12.5, 8, 8), 200 * 16, 140 * 16);
        break;
    case BolumIkonu::surguler:
        for (double y : {6.0, 12.0, 18.0})
            p.drawLine(QPointF(3.5, y), QPointF(20.5, y));
        // Set after the lines and undone by `restore`; the filled knobs cover the lines beneath
        // them.
        p.setBrush(renk);
        p.drawEllipse(QPointF(8, 6), 2, 2);
        p.drawEllipse(QPointF(15.5, 12), 2, 2);
        p.drawEllipse(QPointF(10, 18), 2, 2);
        break;
    case BolumIkonu::grafik:
        p.drawLine(QPointF(3.5, 20.5), QPointF(20.5, 20.5));
        // Top and height of each bar add up to 20.5, the base line: 11 + 9.5, 5 + 15.5, 14 + 6.5.
        p.drawRoundedRect(QRectF(5, 11, 3.5, 9.5), 1, 1);
        p.drawRoundedRect(QRectF(10.5, 5, 3.5, 15.5), 1, 1);
        p.drawRoundedRect(QRectF(16, 14, 3.5, 6.5), 1, 1);
        break;
    }
    p.restore();
}
