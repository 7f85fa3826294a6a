/*
 * Draws the program's line icons as vector strokes, wraps such drawings in icons that repaint
 * themselves, renders them into pictures, and turns the 3-D picture values into file names. All
 * line drawing ends in one function that maps a 24 by 24 grid onto the target area and strokes a
 * single path there. Callers reach it directly, through a drawer that remembers one icon, or
 * through a picture made for a pixel ratio. A live icon keeps only a drawer and a colour function
 * and calls both at each paint, so its colour is never stored. The file names are derived from the
 * value names by a separate, purely textual step.
 */
#include "bilesenler/ikonlar.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Holds no picture, only the two functions, so each paint asks for the colour anew. A cached
// pixmap here would keep the old colour after a theme switch.
class CanliIkon : public QIconEngine
{
public:
    CanliIkon(IkonCizici ciz, std::function<QColor(bool)> renk)
        : ciz_(std::move(ciz))
        , renk_(std::move(renk))
    {
    }

    // Paints straight into the caller's painter, so the strokes are made at the real size and not
    // scaled from a picture. The on/off state is ignored.
    void paint(QPainter *p, const QRect &alan, QIcon::Mode kip, QIcon::State) override
    {
        // Every mode but Disabled (normal, active, selected) asks for the colour with true.
        ciz_(*p, QRectF(alan), renk_(kip != QIcon::Disabled));
    }
    // The same drawing for callers that need a picture. It works in the pixels of the size asked
    // for and sets no pixel ratio on the result.
    QPixmap pixmap(const QSize &boyut, QIcon::Mode kip, QIcon::State) override
    {
        QPixmap resim(boyut);
        // A new pixmap has undefined content, so it is cleared before the painter opens on it.
        resim.fill(Qt::transparent);
        QPainter p(&resim);
        ciz_(p, QRectF(QPointF(0, 0), QSizeF(boyut)), renk_(kip != QIcon::Disabled));
        return resim;
    }
    QSize actualSize(const QSize &boyut, QIcon::Mode, QIcon::State) override { return boyut; }
    // Copies both functions with whatever they captured. QIcon calls this when it needs an engine
    // of its own, and the caller owns the result.
    QIconEngine *clone() const override { return new CanliIkon(*this); }
    QString key() const override { return QStringLiteral("kavrola_canli_ikon"); }

private:
    // Must hold a function: calling an empty std::function throws, and here that would happen in
    // the middle of painting.
    IkonCizici ciz_;
    // Called at each paint for as long as the icon or a copy of it lives, so anything it captured
    // by reference or pointer must live that long too.
    std::function<QColor(bool)> renk_;
};

} // namespace

namespace ortak {

// The QIcon takes ownership of the engine. Copies of the icon share it until one of them is
// changed.
QIcon canliIkon(IkonCizici ciz, std::function<QColor(bool etkin)> renk)
{
    return QIcon(new CanliIkon(std::move(ciz), std::move(renk)));
}

// Each case only adds lines to one path in grid units; the stroke is made once, after the switch.
// For an area of 48 by 48 at (10, 10) the scale is 2, so the grid point (12, 12) lands on (34,
// 34). An area that is not square stretches the icon.
void ikonCiz(QPainter &p, Ikon ikon, const QRectF &alan, const QColor &renk)
{
    // The pen, brush, hint and transform set below belong to the caller's painter, and the restore
    // at the end gives its own back. A return added in between would leak them.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The move comes before the scaling so that it counts in the caller's units. In the other
    // order an offset of 10 at scale 2 would become 20.
    p.translate(alan.topLeft());
    p.scale(alan.width() / 24.0, alan.height() / 24.0);
    // The width is in grid units and grows with the icon: 2 pixels at size 24, 4 at size 48. The
    // round caps also reach one unit past the ends of a line, so shapes need that much room at the
    // edge of the grid.
    QPen kalem(renk, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(kalem);
    // Outlines only: with the caller's brush left in place, closed shapes would be filled.
    p.setBrush(Qt::NoBrush);
    QPainterPath y;
    // Has no default: a new icon without a case leaves the path empty and draws nothing. Icons
    // that differ in a detail share a case and test the value again inside it.
    switch (ikon) {
    case Ikon::ileri:
        y.moveTo(4, 12); y.lineTo(19, 12);
        y.moveTo(13, 6); y.lineTo(19, 12); y.lineTo(13, 18);
        break;
    case Ikon::geri:
        y.moveTo(20, 12); y.lineTo(5, 12);
        y.moveTo(11, 6); y.lineTo(5, 12); y.lineTo(11, 18);
        break;
    case Ikon::girisYap:
        y.moveTo(14, 4); y.lineTo(18, 4); y.quadTo(20, 4, 20, 6); y.lineTo(20, 18); y.quadTo(20, 20, 18, 20);
        y.lineTo(14, 20);
        y.moveTo(4, 12); y.lineTo(15, 12);
        y.moveTo(11, 8); y.lineTo(15, 12); y.lineTo(11, 16);
        break;
    case Ikon::cikis:
        y.moveTo(10, 4); y.lineTo(6, 4); y.quadTo(4, 4, 4, 6); y.lineTo(4, 18); y.quadTo(4, 20, 6, 20);
        y.lineTo(10, 20);
        y.moveTo(9, 12); y.lineTo(20, 12);
        y.moveTo(16, 8); y.lineTo(20, 12); y.lineTo(16, 16);
        break;
    case Ikon::degistir:
        y.moveTo(4, 8); y.lineTo(19, 8); y.moveTo(15, 4); y.lineTo(19, 8); y.lineTo(15, 12);
        y.moveTo(20, 16); y.lineTo(5, 16); y.moveTo(9, 12); y.lineTo(5, 16); y.lineTo(9, 20);
        break;
    case Ikon::yenile:
        // Moves to the start of the arc first, since arcTo would otherwise draw a line to it from
        // the current point. Angles count in degrees from three o'clock, anticlockwise when
        // positive: 60 plus 280 ends at 340 and leaves an 80 degree gap on the right.
        y.arcMoveTo(QRectF(4, 4, 16, 16), 60);
        y.arcTo(QRectF(4, 4, 16, 16), 60, 280);
        y.moveTo(16.5, 2.5); y.lineTo(16.2, 6.3); y.lineTo(20, 6.8);
        break;
    case Ikon::onay:
        y.moveTo(5, 12.5); y.lineTo(10, 17.5); y.lineTo(19.5, 7);
        break;
    case Ikon::okul:
        y.moveTo(2, 9); y.lineTo(12, 4); y.lineTo(22, 9); y.lineTo(12, 14); y.closeSubpath();
        // The ends at (6, 11) and (18, 11) lie exactly on the lower edges of the diamond, so this
        // part hangs from it without a gap.
        y.moveTo(6, 11); y.lineTo(6, 16); y.quadTo(12, 20, 18, 16); y.lineTo(18, 11);
        y.moveTo(22, 9); y.lineTo(22, 15);
        break;
    case Ikon::kisi:
        y.addEllipse(QPointF(12, 8), 4, 4);
        y.moveTo(4, 20); y.cubicTo(4, 15, 8, 13.5, 12, 13.5); y.cubicTo(16, 13.5, 20, 15, 20, 20);
        break;
    case Ikon::kilit:
        y.addRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        // Both legs end at 10.5, the top edge of the body. The open lock repeats these numbers
        // apart from its right leg.
        y.moveTo(8, 10.5); y.lineTo(8, 7.5); y.cubicTo(8, 2.5, 16, 2.5, 16, 7.5); y.lineTo(16, 10.5);
        break;
    case Ikon::goz:
    case Ikon::gozKapali:
        // Control points pull a curve only part of the way: with 6 and 18 the lids reach 7.5 and
        // 16.5 in the middle, which leaves room for the circle from 9 to 15.
        y.moveTo(2, 12); y.cubicTo(5, 6, 19, 6, 22, 12); y.cubicTo(19, 18, 5, 18, 2, 12);
        y.addEllipse(QPointF(12, 12), 3, 3);
        if (ikon == Ikon::gozKapali) {
            y.moveTo(4, 4); y.lineTo(20, 20);
        }
        break;
    case Ikon::hata:
        y.addEllipse(QPointF(12, 12), 9, 9);
        y.moveTo(12, 7.5); y.lineTo(12, 12.5);
        // A dot: a line of 0.1 whose round caps make it a spot about 2 units wide. It must have
        // some length, as a line to the very same point adds no segment to stroke. Other icons
        // make their dots the same way.
        y.moveTo(12, 16.3); y.lineTo(12, 16.4);
        break;
    case Ikon::bilgi:
        y.addEllipse(QPointF(12, 12), 9, 9);
        // The sign above turned over: the dot on top and the stem below, in the same ring.
        y.moveTo(12, 11); y.lineTo(12, 16.5);
        y.moveTo(12, 7.6); y.lineTo(12, 7.7);
        break;
    case Ikon::gizlilik:
        y.moveTo(12, 3); y.lineTo(19.5, 6); y.lineTo(19.5, 11); y.cubicTo(19.5, 16, 16, 19.5, 12, 21);
        y.cubicTo(8, 19.5, 4.5, 16, 4.5, 11); y.lineTo(4.5, 6); y.closeSubpath();
        y.moveTo(9, 12); y.lineTo(11.2, 14.2); y.lineTo(15.5, 9.8);
        break;
    case Ikon::saat:
        y.addEllipse(QPointF(12, 12), 9, 9);
        y.moveTo(12, 7); y.lineTo(12, 12); y.lineTo(15.5, 14);
        break;
    case Ikon::et:
        y.addEllipse(QPointF(12, 12), 3.6, 3.6);
        // The stem at 15.6 touches the right edge of the inner circle (12 + 3.6). The outer curve
        // then runs anticlockwise from the right and stops at (15, 19.5), short of closing.
        y.moveTo(15.6, 8.5); y.lineTo(15.6, 13.5); y.cubicTo(15.6, 16.5, 20, 16.5, 20, 12.5); y.lineTo(20, 12);
        y.cubicTo(20, 7, 16.5, 4, 12, 4); y.cubicTo(7.5, 4, 4, 7.5, 4, 12); y.cubicTo(4, 16.5, 7.5, 20, 12, 20);
        y.lineTo(15, 19.5);
        break;
    case Ikon::ay:
        y.moveTo(20, 14.5); y.cubicTo(15, 17, 7.5, 13.5, 9.5, 4); y.cubicTo(4.5, 5.5, 2.5, 12, 5.5, 16.5);
        y.cubicTo(9, 21.5, 17, 21, 20, 14.5);
        break;
    case Ikon::gunes:
        y.addEllipse(QPointF(12, 12), 4, 4);
        // Eight rays, 45 degrees apart, from radius 7 to 9.5. For i = 0 the ray runs from (19, 12)
        // to (21.5, 12); for i = 2 it points down, as y grows downwards. With the stroke width
        // counted, one unit stays free between disc and ray.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            y.moveTo(12 + std::cos(a) * 7, 12 + std::sin(a) * 7);
            y.lineTo(12 + std::cos(a) * 9.5, 12 + std::sin(a) * 9.5);
        }
        break;
    case Ikon::anahtar:
        y.addEllipse(QPointF(7.5, 15.5), 4, 4);
        // The shaft begins 4.24 units from the centre of the ring of radius 4, close enough for
        // the strokes to join. Both teeth start on points of this line.
        y.moveTo(10.5, 12.5); y.lineTo(20, 3);
        y.moveTo(16, 7); y.lineTo(19, 10);
        y.moveTo(13.5, 9.5); y.lineTo(15.5, 11.5);
        break;
    case Ikon::zar:
        y.addRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
        // The five spots of a die, each drawn as a very short line.
        for (const QPointF &n : {QPointF(8.5, 8.5), QPointF(15.5, 8.5), QPointF(12, 12), QPointF(8.5, 15.5),
                                 QPointF(15.5, 15.5)}) {
            y.moveTo(n); y.lineTo(n + QPointF(0.1, 0));
        }
        break;
    case Ikon::kopyala:
        y.addRoundedRect(QRectF(8.5, 8.5, 11.5, 11.5), 2, 2);
        // Nothing is filled, so the front sheet cannot hide the one behind it. The back sheet is
        // therefore an open line that stops before it reaches the front one.
        y.moveTo(15.5, 5.5); y.lineTo(15.5, 5); y.quadTo(15.5, 4, 14.5, 4); y.lineTo(5, 4); y.quadTo(4, 4, 4, 5);
        y.lineTo(4, 14.5); y.quadTo(4, 15.5, 5, 15.5); y.lineTo(5.5, 15.5);
        break;
    case Ikon::telefon:
        y.addRoundedRect(QRectF(6.5, 2.5, 11, 19), 2.5, 2.5);
        y.moveTo(11, 18.5); y.lineTo(13, 18.5);
        break;
    // Both bins share lid, handle and body; only the marks inside tell them apart.
    case Ikon::cop:
    case Ikon::kaliciSil:
        y.moveTo(4, 6.5); y.lineTo(20, 6.5);
        y.moveTo(9, 6.5); y.lineTo(9, 4); y.lineTo(15, 4); y.lineTo(15, 6.5);
        y.moveTo(6, 6.5); y.lineTo(7, 20); y.lineTo(17, 20); y.lineTo(18, 6.5);
        if (ikon == Ikon::cop) {
            y.moveTo(10, 10.5); y.lineTo(10, 16); y.moveTo(14, 10.5); y.lineTo(14, 16);
        } else {
            // Crossed out: deleted for good.
            y.moveTo(9.5, 10.5); y.lineTo(14.5, 15.5); y.moveTo(14.5, 10.5); y.lineTo(9.5, 15.5);
        }
        break;
    case Ikon::arti:
        y.moveTo(12, 5); y.lineTo(12, 19); y.moveTo(5, 12); y.lineTo(19, 12);
        break;
    case Ikon::kisiEkle:
        y.addEllipse(QPointF(10, 8), 3.6, 3.6);
        // The shoulder line stops early at (14.5, 15) to leave room for the plus sign to its
        // right.
        y.moveTo(3, 20); y.cubicTo(3, 15.5, 6.5, 13.5, 10, 13.5); y.cubicTo(12, 13.5, 13.5, 14, 14.5, 15);
        y.moveTo(18.5, 13); y.lineTo(18.5, 20); y.moveTo(15, 16.5); y.lineTo(22, 16.5);
        break;
    case Ikon::kalem:
        y.moveTo(4, 20); y.lineTo(4.8, 15.8); y.lineTo(15.5, 5); y.lineTo(19, 8.5); y.lineTo(8.2, 19.2);
        y.closeSubpath();
        // Runs parallel to the blunt end of the pencil, 2.5 units in along both axes, and sets off
        // the tip of the barrel.
        y.moveTo(13, 7.5); y.lineTo(16.5, 11);
        break;
    case Ikon::daha:
        for (double yy : {5.5, 12.0, 18.5}) {
            y.moveTo(12, yy); y.lineTo(12.1, yy);
        }
        break;
    case Ikon::yerImi:
        y.moveTo(6.5, 3.5); y.lineTo(17.5, 3.5); y.lineTo(17.5, 20.5); y.lineTo(12, 16); y.lineTo(6.5, 20.5);
        y.closeSubpath();
        break;
    case Ikon::semsiye:
        // Closing the path draws the straight lower edge from (21, 12) back to (3, 12).
        y.moveTo(3, 12); y.cubicTo(3, 4, 21, 4, 21, 12); y.closeSubpath();
        y.moveTo(12, 12); y.lineTo(12, 18.5); y.quadTo(12, 20.5, 10, 20.5); y.quadTo(8, 20.5, 8, 18.5);
        break;
    case Ikon::takvim:
        y.addRoundedRect(QRectF(3.5, 5, 17, 15.5), 2.5, 2.5);
        y.moveTo(3.5, 10); y.lineTo(20.5, 10);
        y.moveTo(8, 3); y.lineTo(8, 7); y.moveTo(16, 3); y.lineTo(16, 7);
        break;
    case Ikon::megafon:
        y.moveTo(4, 9.5); y.lineTo(9, 9.5); y.lineTo(17, 4.5); y.lineTo(17, 19.5); y.lineTo(9, 14.5);
        y.lineTo(4, 14.5); y.closeSubpath();
        y.moveTo(7, 14.5); y.lineTo(8.5, 20); y.lineTo(11, 20); y.lineTo(10, 15.5);
        y.moveTo(20, 10); y.lineTo(20, 14);
        break;
    case Ikon::makbuz:
        y.moveTo(5.5, 3); y.lineTo(18.5, 3); y.lineTo(18.5, 21); y.lineTo(16, 19.5); y.lineTo(13.5, 21);
        y.lineTo(10.5, 19.5); y.lineTo(8, 21); y.lineTo(5.5, 19.5); y.closeSubpath();
        y.moveTo(9, 8); y.lineTo(15, 8); y.moveTo(9, 12); y.lineTo(15, 12);
        break;
    case Ikon::ara:
        y.addEllipse(QPointF(10.5, 10.5), 6, 6);
        // The handle starts just outside the ring, whose edge on this diagonal is at about 14.7.
        y.moveTo(15, 15); y.lineTo(20, 20);
        break;
    // The tray and the shaft are shared; the arrow head sits at the upper end of the shaft for
    // yukle and at the lower end for indir.
    case Ikon::yukle:
    case Ikon::indir:
        y.moveTo(4, 15); y.lineTo(4, 19); y.quadTo(4, 20, 5, 20); y.lineTo(19, 20); y.quadTo(20, 20, 20, 19);
        y.lineTo(20, 15);
        y.moveTo(12, 4); y.lineTo(12, 15);
        if (ikon == Ikon::yukle) {
            y.moveTo(7.5, 8.5); y.lineTo(12, 4); y.lineTo(16.5, 8.5);
        } else {
            y.moveTo(7.5, 10.5); y.lineTo(12, 15); y.lineTo(16.5, 10.5);
        }
        break;
    case Ikon::grup:
        y.addEllipse(QPointF(9, 8.5), 3.5, 3.5);
        y.moveTo(2.5, 19.5); y.cubicTo(2.5, 15, 6, 13.5, 9, 13.5); y.cubicTo(12, 13.5, 15.5, 15, 15.5, 19.5);
        y.moveTo(15.5, 5.5); y.cubicTo(19, 5.5, 19, 11.5, 15.5, 11.5);
        y.moveTo(18, 13.8); y.cubicTo(20.5, 14.5, 21.5, 16.5, 21.5, 19.5);
        break;
    case Ikon::kapat:
        y.moveTo(6, 6); y.lineTo(18, 18); y.moveTo(18, 6); y.lineTo(6, 18);
        break;
    case Ikon::kilitAcik:
        y.addRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        // The curve ends in the air at (16, 6.5) instead of coming down to the body, which is what
        // shows the lock as open.
        y.moveTo(8, 10.5); y.lineTo(8, 7.5); y.cubicTo(8, 2.5, 15.5, 2.5, 16, 6.5);
        break;
    case Ikon::guc:
        y.moveTo(12, 3); y.lineTo(12, 11);
        y.arcMoveTo(QRectF(4, 5, 16, 16), 50);
        y.arcTo(QRectF(4, 5, 16, 16), 50, 260);
        break;
    case Ikon::bakim:
        y.moveTo(14.5, 3.5); y.cubicTo(11.5, 3.5, 10, 6.5, 11, 9); y.lineTo(4, 16); y.lineTo(4, 20);
        y.lineTo(8, 20); y.lineTo(15, 13); y.cubicTo(17.5, 14, 20.5, 12.5, 20.5, 9.5); y.lineTo(17.5, 12.5);
        y.lineTo(15, 11.5); y.lineTo(14, 9); y.lineTo(17, 6); y.closeSubpath();
        break;
    case Ikon::guncelleme:
        y.addRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
        y.moveTo(12, 7.5); y.lineTo(12, 15.5);
        y.moveTo(8.5, 12); y.lineTo(12, 15.5); y.lineTo(15.5, 12);
        break;
    case Ikon::baglantiKes:
        // The two halves are one shape turned by half a circle: a point (x, y) of the first has
        // its partner at (24 - x, 24 - y). A change to one half needs the same change to the
        // other.
        y.moveTo(10, 7); y.lineTo(12.5, 4.5); y.cubicTo(14.5, 2.5, 17.5, 2.5, 19.5, 4.5);
        y.cubicTo(21.5, 6.5, 21.5, 9.5, 19.5, 11.5); y.lineTo(17, 14);
        y.moveTo(14, 17); y.lineTo(11.5, 19.5); y.cubicTo(9.5, 21.5, 6.5, 21.5, 4.5, 19.5);
        y.cubicTo(2.5, 17.5, 2.5, 14.5, 4.5, 12.5); y.lineTo(7, 10);
        y.moveTo(3, 3); y.lineTo(21, 21);
        break;
    case Ikon::belge:
        y.moveTo(14, 3); y.lineTo(6, 3); y.quadTo(5, 3, 5, 4); y.lineTo(5, 20); y.quadTo(5, 21, 6, 21);
        y.lineTo(18, 21); y.quadTo(19, 21, 19, 20); y.lineTo(19, 8); y.closeSubpath();
        y.moveTo(14, 3); y.lineTo(14, 8); y.lineTo(19, 8);
        y.moveTo(8.5, 13); y.lineTo(15.5, 13); y.moveTo(8.5, 16.5); y.lineTo(13.5, 16.5);
        break;
    case Ikon::liste:
        // Each row is a dot and a line at the same height.
        for (double yy : {6.5, 12.0, 17.5}) {
            y.moveTo(4, yy); y.lineTo(4.1, yy);
            y.moveTo(8.5, yy); y.lineTo(20, yy);
        }
        break;
    case Ikon::baglanti:
        // Here too the second half is the first one turned about (12, 12), so (10.5, 13.5) answers
        // to (13.5, 10.5).
        y.moveTo(10.5, 13.5); y.cubicTo(12, 15, 14.5, 15, 16, 13.5); y.lineTo(19, 10.5);
        y.cubicTo(20.7, 8.8, 20.7, 6.2, 19, 4.5); y.cubicTo(17.3, 2.8, 14.7, 2.8, 13, 4.5); y.lineTo(11.5, 6);
        y.moveTo(13.5, 10.5); y.cubicTo(12, 9, 9.5, 9, 8, 10.5); y.lineTo(5, 13.5);
        y.cubicTo(3.3, 15.2, 3.3, 17.8, 5, 19.5); y.cubicTo(6.7, 21.2, 9.3, 21.2, 11, 19.5); y.lineTo(12.5, 18);
        break;
    case Ikon::tablo:
        y.addRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
        y.moveTo(3.5, 9.5); y.lineTo(20.5, 9.5);
        y.moveTo(3.5, 14.5); y.lineTo(20.5, 14.5);
        y.moveTo(9.5, 4.5); y.lineTo(9.5, 19.5);
        break;
    case Ikon::tahta:
        y.addRoundedRect(QRectF(3, 4, 18, 12), 1.5, 1.5);
        y.moveTo(12, 16); y.lineTo(12, 20); y.moveTo(8, 20); y.lineTo(16, 20);
        y.moveTo(6.5, 8); y.lineTo(12, 8); y.moveTo(6.5, 11.5); y.lineTo(15, 11.5);
        break;
    case Ikon::sagOk:
        y.moveTo(9, 5); y.lineTo(16, 12); y.lineTo(9, 19);
        break;
    case Ikon::solOk:
        y.moveTo(15, 5); y.lineTo(8, 12); y.lineTo(15, 19);
        break;
    // Both have the lens, the handle and the level bar; yakinlas adds the upright bar that turns
    // the minus into a plus.
    case Ikon::yakinlas:
    case Ikon::uzaklas:
        y.addEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
        y.moveTo(15.5, 15.5); y.lineTo(20.5, 20.5);
        y.moveTo(7.5, 10.5); y.lineTo(13.5, 10.5);
        if (ikon == Ikon::yakinlas) {
            y.moveTo(10.5, 7.5); y.lineTo(10.5, 13.5);
        }
        break;
    case Ikon::sigdir:
        y.moveTo(4, 9); y.lineTo(4, 4); y.lineTo(9, 4);
        y.moveTo(15, 4); y.lineTo(20, 4); y.lineTo(20, 9);
        y.moveTo(20, 15); y.lineTo(20, 20); y.lineTo(15, 20);
        y.moveTo(9, 20); y.lineTo(4, 20); y.lineTo(4, 15);
        y.addRect(QRectF(8, 8, 8, 8));
        break;
    case Ikon::oynat:
        y.moveTo(7, 4.5); y.lineTo(19.5, 12); y.lineTo(7, 19.5); y.closeSubpath();
        break;
    case Ikon::duraklat:
        y.moveTo(8, 5); y.lineTo(8, 19); y.moveTo(16, 5); y.lineTo(16, 19);
        break;
    case Ikon::geri10:
    case Ikon::ileri10: {
        const bool ileri = ikon == Ikon::ileri10;
        // The arc leaves a 60 degree gap at the top. Going back it runs from 120 through 300
        // degrees to 60; going forward it starts at 60 and turns clockwise, hence the negative
        // sweep.
        y.arcMoveTo(QRectF(3, 3, 18, 18), ileri ? 60 : 120);
        y.arcTo(QRectF(3, 3, 18, 18), ileri ? 60 : 120, ileri ? -300 : 300);
        // The tip of the arrow head lies on the start of the arc: radius 9 at 120 degrees gives
        // (7.5, 4.2), at 60 degrees (16.5, 4.2). The factor below turns the barbs towards the
        // middle, so the head points left or right.
        const double x = ileri ? 16.5 : 7.5;
        const double yon = ileri ? -1 : 1;
        y.moveTo(x + yon * 4, 2.5); y.lineTo(x, 4.2); y.lineTo(x + yon * 3, 7.5);
        y.moveTo(9, 10); y.lineTo(10, 9.5); y.lineTo(10, 15);
        // The rectangle form takes the left top corner and the size, unlike the centre and radii
        // used for the circles. The zero spans 9.5 to 15, as the one beside it does. The digits
        // are not mirrored.
        y.addEllipse(QRectF(12.3, 9.5, 3.4, 5.5));
        break;
    }
    // One speaker for three states: a cross for sesKapali, one wave for sesAz, and a second,
    // larger wave for sesCok.
    case Ikon::sesKapali:
    case Ikon::sesAz:
    case Ikon::sesCok:
        y.moveTo(3, 9.5); y.lineTo(7, 9.5); y.lineTo(12, 5); y.lineTo(12, 19); y.lineTo(7, 14.5);
        y.lineTo(3, 14.5); y.closeSubpath();
        if (ikon == Ikon::sesKapali) {
            y.moveTo(15.5, 9.5); y.lineTo(20.5, 14.5); y.moveTo(20.5, 9.5); y.lineTo(15.5, 14.5);
        } else {
            // The negative sweep goes clockwise from 45 to -45 degrees, so the wave is centred on
            // three o'clock and faces away from the speaker.
            y.arcMoveTo(QRectF(9, 8, 8, 8), 45);
            y.arcTo(QRectF(9, 8, 8, 8), 45, -90);
            if (ikon == Ikon::sesCok) {
                y.arcMoveTo(QRectF(7.5, 4.5, 14, 15), 50);
                y.arcTo(QRectF(7.5, 4.5, 14, 15), 50, -100);
            }
        }
        break;
    case Ikon::dur:
        y.addRoundedRect(QRectF(6, 6, 12, 12), 2, 2);
        break;
    case Ikon::ayar:
        // Three sliders.
        y.moveTo(4, 7); y.lineTo(11, 7); y.moveTo(17, 7); y.lineTo(20, 7);
        y.moveTo(14, 4.5); y.lineTo(14, 9.5);
        y.moveTo(4, 17); y.lineTo(7, 17); y.moveTo(13, 17); y.lineTo(20, 17);
        y.moveTo(10, 14.5); y.lineTo(10, 19.5);
        break;
    case Ikon::kitap:
        // One line round both pages: from the top of the spine round the left page to its foot,
        // then round the right page back to the top. The last line draws the spine itself.
        y.moveTo(12, 6.5); y.cubicTo(9.5, 4.5, 6, 4.5, 3.5, 5.5); y.lineTo(3.5, 19); y.cubicTo(6, 18, 9.5, 18, 12, 20);
        y.cubicTo(14.5, 18, 18, 18, 20.5, 19); y.lineTo(20.5, 5.5); y.cubicTo(18, 4.5, 14.5, 4.5, 12, 6.5);
        y.lineTo(12, 20);
        break;
    case Ikon::asagiOk:
        y.moveTo(12, 4); y.lineTo(12, 19);
        y.moveTo(6, 13); y.lineTo(12, 19); y.lineTo(18, 13);
        break;
    case Ikon::yukariOk:
        y.moveTo(12, 20); y.lineTo(12, 5);
        y.moveTo(6, 11); y.lineTo(12, 5); y.lineTo(18, 11);
        break;
    case Ikon::suzgec:
        y.moveTo(3.5, 5); y.lineTo(20.5, 5); y.lineTo(14, 12.5); y.lineTo(14, 19); y.lineTo(10, 21); y.lineTo(10, 12.5);
        y.closeSubpath();
        break;
    case Ikon::kutuIsaretli:
        // The same box as in kutuBos, so a control that switches between the two does not seem to
        // move.
        y.addRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
        y.moveTo(8, 12); y.lineTo(11, 15); y.lineTo(16.5, 9);
        break;
    case Ikon::kutuBos:
        y.addRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
        break;
    case Ikon::konum:
        // A map pin.
        y.moveTo(12, 21); y.cubicTo(12, 21, 5, 14.5, 5, 9.5); y.cubicTo(5, 5.5, 8.1, 3, 12, 3);
        y.cubicTo(15.9, 3, 19, 5.5, 19, 9.5); y.cubicTo(19, 14.5, 12, 21, 12, 21); y.closeSubpath();
        y.addEllipse(QPointF(12, 9.5), 2.5, 2.5);
        break;
    }
    // One stroke for the whole path: lines that cross within an icon do not darken each other in a
    // translucent colour.
    p.drawPath(y);
    p.restore();
}

// The icon is captured by value, so the drawer can be kept for any time and handed to canliIkon.
IkonCizici cizici(Ikon ikon)
{
    return [ikon](QPainter &p, const QRectF &alan, const QColor &renk) { ikonCiz(p, ikon, alan, renk); };
}

QPixmap cizimResmi(int boyut, qreal oran, const std::function<void(QPainter &, const QRectF &)> &ciz)
{
    // The picture has `boyut` times `oran` real pixels, rounded: 24 at a ratio of 2 gives 48 by
    // 48, and 18 at 1.25 gives 23 by 23.
    QPixmap resim(QSize(boyut, boyut) * oran);
    // Set before the painter opens, so that it draws in logical units. Without it a drawing for 24
    // units would fill only the upper left quarter of the 48 pixels.
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    ciz(p, QRectF(0, 0, boyut, boyut));
    return resim;
}

QPixmap ikonResmi(Ikon ikon, int boyut, const QColor &renk, qreal oran)
{
    // Capturing by reference is enough here, as the drawing function is called before cizimResmi
    // returns and is not kept.
    return cizimResmi(boyut, oran, [&](QPainter &p, const QRectF &alan) { ikonCiz(p, ikon, alan, renk); });
}

} // namespace ortak

namespace ikon3b {

// The text is more than a label: dosya builds the file name from it, so changing a string here
// also changes which picture is asked for.
QString ad(Ikon3B deger)
{
    switch (deger) {
    case Ikon3B::dersProgrami: return QStringLiteral("dersProgrami");
    case Ikon3B::kiyafet: return QStringLiteral("kiyafet");
    case Ikon3B::mesem: return QStringLiteral("mesem");
    case Ikon3B::nobet: return QStringLiteral("nobet");
    case Ikon3B::pansiyon: return QStringLiteral("pansiyon");
    case Ikon3B::pansiyonNobet: return QStringLiteral("pansiyonNobet");
    case Ikon3B::raporlar: return QStringLiteral("raporlar");
    case Ikon3B::sinav: return QStringLiteral("sinav");
    case Ikon3B::tahta: return QStringLiteral("tahta");
    case Ikon3B::tasimali: return QStringLiteral("tasimali");
    case Ikon3B::yemekhane: return QStringLiteral("yemekhane");
    case Ikon3B::yonetim: return QStringLiteral("yonetim");
    }
    // Reached only by a value outside the enum; the empty name then gives an empty file name too.
    return {};
}

// Goes through the name letter by letter: pansiyonNobet becomes pansiyon_nobet, while kiyafet has
// no capital and stays as it is. The result has no folder and no extension.
QString dosya(Ikon3B deger)
{
    QString sonuc;
    for (const QChar c : ad(deger)) {
        if (c >= u'A' && c <= u'Z') {
            sonuc += u'_';
            // Shifts the letter by the fixed distance between the capital and small ASCII letters,
            // so N (78) becomes n (110). The test above admits only A to Z, where this holds.
            sonuc += QChar(c.unicode() - u'A' + u'a');
        } else {
            sonuc += c;
        }
    }
    return sonuc;
}

} // namespace ikon3b
