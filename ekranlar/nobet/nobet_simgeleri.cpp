/*
 * Draws the duty icons as vector shapes on a 24 by 24 grid and hands them out in the forms the
 * screens need. A single private function, ciz, holds the shapes; resim and cizici only scale a
 * painter to the grid and call it, so a new symbol needs its case there and then works in both.
 * The button is built on cizici and the row of task icons on resim, with gorevSimgesi choosing the
 * symbol for a task key.
 */
#include "ekranlar/nobet/nobet_simgeleri.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/bolum_ikonlari.h"
#include "raporlar/rapor_verileri.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace nobet_simgeleri {

namespace {

// Drawn as lines on a 24 by 24 grid.
void ciz(QPainter &p, NobetSimgesi simge, const QColor &renk)
{
    // The width is in grid units and scales with the icon: at 15 pixels the stroke is 1.9 * 15 /
    // 24, about 1.2 pixels.
    QPen kalem(renk, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(kalem);
    // Without a brush the closed outlines below stay hollow. The cases made of dots set their own
    // brush.
    p.setBrush(Qt::NoBrush);
    QPainterPath y;
    switch (simge) {
    case NobetSimgesi::yazici:
        y.addRoundedRect(QRectF(3.5, 9, 17, 8), 2, 2);
        y.moveTo(7, 9); y.lineTo(7, 3.5); y.lineTo(17, 3.5); y.lineTo(17, 9);
        y.addRect(QRectF(7, 14, 10, 6.5));
        break;
    case NobetSimgesi::cop:
        y.moveTo(4, 6.5); y.lineTo(20, 6.5);
        y.moveTo(9, 6.5); y.lineTo(9.5, 3.5); y.lineTo(14.5, 3.5); y.lineTo(15, 6.5);
        y.moveTo(6, 6.5); y.lineTo(7, 20.5); y.lineTo(17, 20.5); y.lineTo(18, 6.5);
        y.moveTo(10, 10.5); y.lineTo(10, 16.5); y.moveTo(14, 10.5); y.lineTo(14, 16.5);
        break;
    case NobetSimgesi::kaydet:
        y.moveTo(4, 4); y.lineTo(16.5, 4); y.lineTo(20, 7.5); y.lineTo(20, 20); y.lineTo(4, 20); y.closeSubpath();
        y.addRect(QRectF(7.5, 4, 8, 5));
        y.addRect(QRectF(7, 13, 10, 7));
        break;
    case NobetSimgesi::megafon:
        y.moveTo(3.5, 10); y.lineTo(3.5, 14); y.lineTo(7.5, 14); y.lineTo(17, 19); y.lineTo(17, 5); y.lineTo(7.5, 10);
        y.closeSubpath();
        y.moveTo(7.5, 14); y.lineTo(9, 20);
        y.moveTo(20, 9.5); y.lineTo(20, 14.5);
        break;
    case NobetSimgesi::tutamac:
        // Dots are filled shapes, so the pen is switched off and the brush takes the colour. They
        // are painted directly and the case returns, because the path is still empty.
        p.setBrush(renk);
        p.setPen(Qt::NoPen);
        for (double x : {9.0, 15.0}) {
            for (double yy : {6.0, 12.0, 18.0})
                p.drawEllipse(QPointF(x, yy), 1.6, 1.6);
        }
        return;
    case NobetSimgesi::kopukBag:
        y.moveTo(10, 7); y.lineTo(12.5, 4.5); y.cubicTo(14.5, 2.5, 19.5, 2.5, 21, 6.5); y.cubicTo(21.5, 8.5, 20.5, 10, 19.5, 11);
        y.lineTo(17, 13.5);
        y.moveTo(14, 17); y.lineTo(11.5, 19.5); y.cubicTo(9.5, 21.5, 4.5, 21.5, 3, 17.5); y.cubicTo(2.5, 15.5, 3.5, 14, 4.5, 13);
        y.lineTo(7, 10.5);
        y.moveTo(4, 4); y.lineTo(6.5, 6.5); y.moveTo(20, 20); y.lineTo(17.5, 17.5);
        break;
    case NobetSimgesi::ara:
        y.addEllipse(QPointF(10.5, 10.5), 6, 6);
        y.moveTo(15, 15); y.lineTo(20.5, 20.5);
        break;
    case NobetSimgesi::kalem:
        y.moveTo(4, 20); y.lineTo(5, 15.5); y.lineTo(15.5, 5); y.lineTo(19, 8.5); y.lineTo(8.5, 19); y.closeSubpath();
        y.moveTo(13, 7.5); y.lineTo(16.5, 11);
        break;
    case NobetSimgesi::kumSaati:
        y.moveTo(6, 3.5); y.lineTo(18, 3.5); y.moveTo(6, 20.5); y.lineTo(18, 20.5);
        y.moveTo(7.5, 3.5); y.cubicTo(7.5, 9, 16.5, 9, 16.5, 3.5);
        y.moveTo(7.5, 20.5); y.cubicTo(7.5, 15, 12, 14, 12, 12); y.cubicTo(12, 14, 16.5, 15, 16.5, 20.5);
        y.moveTo(12, 12); y.cubicTo(12, 10, 7.5, 9, 7.5, 3.5);
        y.moveTo(12, 12); y.cubicTo(12, 10, 16.5, 9, 16.5, 3.5);
        break;
    case NobetSimgesi::rozet:
        // Twelve points 30 degrees apart alternate between radius 9 and 7.2, which gives the
        // scalloped edge. Point 0 lies at (21, 12) and point 1 at about (18.2, 15.6). The first
        // point has to be a moveTo, otherwise a line would run in from the grid's origin.
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            const double r = i % 2 ? 7.2 : 9;
            const QPointF n(12 + r * std::cos(a), 12 + r * std::sin(a));
            i == 0 ? y.moveTo(n) : y.lineTo(n);
        }
        y.closeSubpath();
        y.moveTo(8.5, 12.5); y.lineTo(11, 15); y.lineTo(15.5, 9.5);
        break;
    case NobetSimgesi::taslak:
        y.addRoundedRect(QRectF(4, 3.5, 12, 17), 1.5, 1.5);
        y.moveTo(7, 8); y.lineTo(13, 8); y.moveTo(7, 12); y.lineTo(11, 12);
        y.moveTo(13, 20); y.lineTo(13.5, 17); y.lineTo(19.5, 11); y.lineTo(21.5, 13); y.lineTo(15.5, 19); y.closeSubpath();
        break;
    case NobetSimgesi::tikDaire:
        y.addEllipse(QPointF(12, 12), 9, 9);
        y.moveTo(8, 12.5); y.lineTo(11, 15.5); y.lineTo(16.5, 9);
        break;
    case NobetSimgesi::bina:
        y.moveTo(3.5, 20.5); y.lineTo(20.5, 20.5);
        y.moveTo(5.5, 20.5); y.lineTo(5.5, 4); y.lineTo(14.5, 4); y.lineTo(14.5, 20.5);
        y.moveTo(14.5, 9.5); y.lineTo(18.5, 9.5); y.lineTo(18.5, 20.5);
        for (double yy : {7.5, 11.5, 15.5}) {
            y.moveTo(8.5, yy); y.lineTo(9.5, yy); y.moveTo(11, yy); y.lineTo(11.5, yy);
        }
        break;
    case NobetSimgesi::raptiye:
        y.moveTo(9, 3.5); y.lineTo(15, 3.5);
        y.moveTo(10, 3.5); y.lineTo(10, 9); y.lineTo(6.5, 13.5); y.lineTo(17.5, 13.5); y.lineTo(14, 9); y.lineTo(14, 3.5);
        y.moveTo(12, 13.5); y.lineTo(12, 20.5);
        break;
    case NobetSimgesi::yukari:
    case NobetSimgesi::asagi:
        // The down arrow is the up arrow mirrored: y becomes 24 - y, so the tip at 5 lands at 19.
        // The translate must come before the scale, since the other order would move the shape off
        // the grid. The transform stays on the painter, which is why cizici restores it
        // afterwards.
        if (simge == NobetSimgesi::asagi) {
            p.translate(0, 24);
            p.scale(1, -1);
        }
        y.moveTo(12, 19.5); y.lineTo(12, 5);
        y.moveTo(6, 11); y.lineTo(12, 5); y.lineTo(18, 11);
        break;
    case NobetSimgesi::menu:
        p.setBrush(renk);
        p.setPen(Qt::NoPen);
        for (double yy : {5.5, 12.0, 18.5})
            p.drawEllipse(QPointF(12, yy), 1.9, 1.9);
        return;
    case NobetSimgesi::arti:
        y.moveTo(12, 5); y.lineTo(12, 19); y.moveTo(5, 12); y.lineTo(19, 12);
        break;
    case NobetSimgesi::carpi:
        y.moveTo(6.5, 6.5); y.lineTo(17.5, 17.5); y.moveTo(17.5, 6.5); y.lineTo(6.5, 17.5);
        break;
    case NobetSimgesi::donusum:
        ortak::ikonCiz(p, Ikon::yenile, QRectF(0, 0, 24, 24), renk);
        return;
    case NobetSimgesi::ayarlar:
    case NobetSimgesi::aski:
    case NobetSimgesi::otobus:
    case NobetSimgesi::catalBicak:
    case NobetSimgesi::yatak: {
        // The shell's section icons serve for these.
        const BolumIkonu b = simge == NobetSimgesi::ayarlar ? BolumIkonu::surguler
                             : simge == NobetSimgesi::aski   ? BolumIkonu::aski
                             : simge == NobetSimgesi::otobus ? BolumIkonu::otobus
                             : simge == NobetSimgesi::yatak  ? BolumIkonu::yatak
                                                             : BolumIkonu::catalBicak;
        // catalBicak is the last arm of the chain, so a case label added to this group without an
        // arm of its own would draw that icon.
        ortak::ikonCiz(p, b, QRectF(0, 0, 24, 24), renk);
        return;
    }
    }
    // Reached only by the cases that filled the path. The switch has no default, so an enumerator
    // without a case would come here with an empty path and draw nothing.
    p.drawPath(y);
}

} // namespace

// boyut is in logical pixels and oran multiplies only the backing store: 15 at ratio 2 gives a 30
// by 30 image that lays out as 15 by 15. The ratio is set before the painter opens, so the painter
// already works in logical pixels and the scale needs boyut alone.
QPixmap resim(NobetSimgesi simge, int boyut, const QColor &renk, qreal oran)
{
    QPixmap r(QSize(boyut, boyut) * oran);
    r.setDevicePixelRatio(oran);
    // A new pixmap has undefined contents, so it is cleared before the strokes are drawn.
    r.fill(Qt::transparent);
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(boyut / 24.0, boyut / 24.0);
    ciz(p, simge, renk);
    return r;
}

// The callback holds only the enum value, so it can outlive this call. Save and restore are needed
// because ciz changes the pen and brush, and for asagi the transform too. Width and height scale
// separately, so an area that is not square stretches the icon.
IkonCizici cizici(NobetSimgesi simge)
{
    return [simge](QPainter &p, const QRectF &alan, const QColor &renk) {
        p.save();
        p.translate(alan.topLeft());
        p.scale(alan.width() / 24.0, alan.height() / 24.0);
        ciz(p, simge, renk);
        p.restore();
    };
}

// The button has no text, so ipucu serves both as its tooltip and as the name a screen reader
// speaks; ad is only the object name.
QToolButton *dugme(NobetSimgesi simge, const QString &ipucu, const QString &ad, QWidget *ebeveyn, int boyut)
{
    auto *d = new QToolButton(ebeveyn);
    d->setObjectName(ad);
    ortak::rolVer(d, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    ortak::ikonVer(d, cizici(simge), boyut);
    d->setAutoRaise(true);
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    return d;
}

// The comparison is exact and case sensitive: "Pansiyon" would get the tick, not the bed.
NobetSimgesi gorevSimgesi(const QString &gorev)
{
    if (gorev == QLatin1String("kiyafet"))
        return NobetSimgesi::aski;
    if (gorev == QLatin1String("tasimali"))
        return NobetSimgesi::otobus;
    if (gorev == QLatin1String("yemekhane"))
        return NobetSimgesi::catalBicak;
    if (gorev == QLatin1String("pansiyon"))
        return NobetSimgesi::yatak;
    return NobetSimgesi::tikDaire;
}

// Makes one label per entry in list order, so a repeated task shows twice and an empty list leaves
// just the stretch. The stretch keeps the icons at the left when the row is wider than they are.
QWidget *gorevSimgeleri(const QStringList &gorevler, const QColor &renk, QWidget *ebeveyn)
{
    auto *satir = new QWidget(ebeveyn);
    satir->setObjectName(QStringLiteral("gorev_simgeleri"));
    auto *d = new QHBoxLayout(satir);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(3);
    for (const QString &g : gorevler) {
        auto *e = new QLabel(satir);
        e->setPixmap(resim(gorevSimgesi(g), 15, renk));
        e->setToolTip(duz_metin::ipucu(rapor_verileri::gorevEtiketi(g)));
        e->setToolTipDuration(-1);
        d->addWidget(e);
    }
    d->addStretch();
    return satir;
}

} // namespace nobet_simgeleri
