/*
 * Turns short path texts into painter paths and fills them as a wordmark at a chosen height. The
 * texts are parsed at the first paint and the paths are then shared, so a widget holds only its
 * height and colour. Painting scales the artwork box to the height. Opaque colours are filled
 * directly, while others go through an off-screen image that is laid on once.
 */
#include "bilesenler/zelvani_logosu.h"

#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace {

// The path marked E has a second outline inside the first that runs in the same direction. Only
// the even-odd rule leaves it as a hole; the non-zero rule would fill it.
const QStringList &yolMetinleri()
{
    static const QStringList metinler = {
        QStringLiteral("N M 0 150 L 250 150 L 250 270 L 115 730 L 250 730 L 250 850 L 0 850 L 0 730 L 135 270 L 0 270 Z"),
        QStringLiteral("N M 317.75 150 L 557.75 150 L 557.75 270 L 447.75 270 L 447.75 440 L 537.75 440 L 537.75 560 "
                       "L 447.75 560 L 447.75 730 L 557.75 730 L 557.75 850 L 317.75 850 Z"),
        QStringLiteral("N M 635.5 150 L 765.5 150 L 765.5 730 L 875.5 730 L 875.5 850 L 635.5 850 Z"),
        QStringLiteral("N M 953.25 150 L 1063.25 150 L 1078.25 520 L 1093.25 150 L 1203.25 150 L 1133.25 850 "
                       "L 1023.25 850 Z"),
        QStringLiteral("E M 1341 150 L 1451 150 L 1521 850 L 1406 850 L 1399 710 L 1393 710 L 1386 850 L 1271 850 Z "
                       "M 1396 340 L 1413 590 L 1379 590 Z"),
        QStringLiteral("N M 1588.75 150 L 1708.75 150 L 1728.75 470 L 1728.75 150 L 1838.75 150 L 1838.75 850 "
                       "L 1718.75 850 L 1698.75 530 L 1698.75 850 L 1588.75 850 Z"),
        QStringLiteral("N M 1966.5 150 L 2096.5 150 L 2096.5 850 L 1966.5 850 Z"),
        QStringLiteral("N M 0 920 C 700 872 1450 872 2156.5 920 L 2156.5 952 Q 1078 880 0 952 Z"),
    };
    return metinler;
}

} // namespace

namespace zelvani_logosu {

// Splits the text into command letters and numbers, then walks them with `i`, each command taking
// its own count of numbers. Characters that match neither, such as spaces, are skipped. If the
// text ends in the middle of a command, the path built so far is returned.
QPainterPath yolKur(const QString &metin)
{
    QPainterPath yol;
    yol.setFillRule(metin.startsWith(u'E') ? Qt::OddEvenFill : Qt::WindingFill);
    static const QRegularExpression belirtec(QStringLiteral("[MLCQZ]|-?[0-9.]+"));
    QStringList parcalar;
    // Skips the fill rule character, which is not a command.
    auto eslesmeler = belirtec.globalMatch(metin.mid(1));
    while (eslesmeler.hasNext())
        parcalar << eslesmeler.next().captured();

    auto sayi = [&parcalar](qsizetype i) { return i < parcalar.size() ? parcalar[i].toDouble() : 0.0; };
    QChar komut = u'M';
    qsizetype i = 0;
    while (i < parcalar.size()) {
        const QString &p = parcalar[i];
        // A letter changes the command; a number leaves the last one in force. "L 1 2 3 4"
        // therefore draws two lines, to (1, 2) and to (3, 4), and numbers repeated after M only
        // move again.
        if (p.size() == 1 && QStringLiteral("MLCQZ").contains(p[0])) {
            komut = p[0];
            ++i;
        }
        switch (komut.unicode()) {
        case u'M':
            if (i + 1 >= parcalar.size())
                return yol;
            yol.moveTo(sayi(i), sayi(i + 1));
            i += 2;
            break;
        case u'L':
            if (i + 1 >= parcalar.size())
                return yol;
            yol.lineTo(sayi(i), sayi(i + 1));
            i += 2;
            break;
        case u'C':
            if (i + 5 >= parcalar.size())
                return yol;
            yol.cubicTo(sayi(i), sayi(i + 1), sayi(i + 2), sayi(i + 3), sayi(i + 4), sayi(i + 5));
            i += 6;
            break;
        case u'Q':
            if (i + 3 >= parcalar.size())
                return yol;
            yol.quadTo(sayi(i), sayi(i + 1), sayi(i + 2), sayi(i + 3));
            i += 4;
            break;
        // Z is the one command that takes no numbers, so `i` does not advance here.
        default:
            yol.closeSubpath();
            // A number after Z would repeat the close for ever.
            if (i < parcalar.size() && !QStringLiteral("MLCQZ").contains(parcalar[i]))
                return yol;
            break;
        }
    }
    return yol;
}

} // namespace zelvani_logosu

const QList<QPainterPath> &Cizici::yollar()
{
    // Built by the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<QPainterPath> yollar = [] {
        QList<QPainterPath> l;
        for (const QString &m : yolMetinleri())
            l << zelvani_logosu::yolKur(m);
        return l;
    }();
    return yollar;
}

void Cizici::ciz(QPainter &p, double yukseklik) const
{
    doldur(p, yollar(), renk_, yukseklik);
}

// Paths must lie inside the artwork box: the layer used for a translucent colour is only that
// large and cuts off the rest, while the opaque branch does not.
void Cizici::doldur(QPainter &p, const QList<QPainterPath> &yollar, const QColor &renk, double yukseklik)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QTransform onceki = p.transform();
    // Height alone sets the scale: 40 gives 0.04, and so a width of 86.26.
    const double olcek = yukseklik / zelvani_logosu::yukseklik;
    p.scale(olcek, olcek);
    p.setPen(Qt::NoPen);
    QColor dolgu = renk;
    if (renk.alphaF() < 1) {
        // One layer at the colour's opacity, so overlaps do not darken.
        dolgu.setAlphaF(1);
        // The layer is painted opaque and the colour's alpha is applied once to the whole,
        // multiplied by the opacity the caller had set.
        p.setOpacity(p.opacity() * renk.alphaF());
        // Sized in device pixels to stay sharp on dense screens: a height of 40 at a ratio of 2
        // needs 173 by 80 pixels, rounded up so that no edge is lost.
        QImage katman(QSize(std::ceil(zelvani_logosu::genislik * olcek * p.device()->devicePixelRatioF()),
                            std::ceil(yukseklik * p.device()->devicePixelRatioF())),
                      QImage::Format_ARGB32_Premultiplied);
        katman.fill(Qt::transparent);
        {
            QPainter k(&katman);
            k.setRenderHint(QPainter::Antialiasing);
            k.scale(olcek * p.device()->devicePixelRatioF(), olcek * p.device()->devicePixelRatioF());
            k.setPen(Qt::NoPen);
            for (const QPainterPath &y : yollar)
                k.fillPath(y, dolgu);
        }
        // Set only after the layer is painted. A painter opened on an image that already had the
        // ratio would apply it on top of the scale given above.
        katman.setDevicePixelRatio(p.device()->devicePixelRatioF());
        // The layer is already at its final size, so the artwork scale must go before it is drawn;
        // the caller's own transform stays.
        p.setTransform(onceki);
        p.drawImage(QPointF(0, 0), katman);
    } else {
        for (const QPainterPath &y : yollar)
            p.fillPath(y, dolgu);
    }
    p.restore();
}

ZelvaniLogosu::ZelvaniLogosu(double yukseklik, const QColor &renk, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , yukseklik_(yukseklik)
    , cizici_(renk)
{
    setAccessibleName(QStringLiteral("Zelvani"));
    setLayoutDirection(Qt::LeftToRight);
    setFixedSize(sizeHint());
}

// The exact size, with the artwork's proportions; `sizeHint` rounds it up to whole pixels, so
// 86.26 by 40 becomes 87 by 40.
QSizeF ZelvaniLogosu::boyut() const
{
    return {zelvani_logosu::genislik * yukseklik_ / zelvani_logosu::yukseklik, yukseklik_};
}

QSize ZelvaniLogosu::sizeHint() const
{
    const QSizeF b = boyut();
    return {int(std::ceil(b.width())), int(std::ceil(b.height()))};
}

void ZelvaniLogosu::setRenk(const QColor &renk)
{
    if (renk == cizici_.renk())
        return;
    // A new painter object is cheap, since it holds only the colour. The size does not depend on
    // colour, so a repaint is enough.
    cizici_ = Cizici(renk);
    update();
}

void ZelvaniLogosu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    cizici_.ciz(p, yukseklik_);
}
