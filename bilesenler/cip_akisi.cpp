/*
 * Lays out rows of chips, paints them and reports clicks by chip id, without a child widget for
 * each. `ayarla` stores the rows and measures every chip, and `yerler` turns those measures into
 * rectangles for a given width and caches them. Painting, hit testing and the height all read that
 * one list, so they agree on where a chip is. Whatever changes the rows or the measures must also
 * reset `yerGenisligi_`, or the old rectangles stay in use.
 */
#include "bilesenler/cip_akisi.h"

#include "theme/app_theme.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kYukseklik = 28;
constexpr int kAra = 6;
constexpr int kSatirArasi = 8;
constexpr int kIc = 12;
constexpr int kIkon = 16;
constexpr int kIsaret = 14;
constexpr int kEnGenis = 320;

QFont cipYazisi()
{
    return AppTheme::yazi(12.5, 600);
}

QFont baslikYazisi()
{
    return AppTheme::yazi(12.5, 700);
}

} // namespace

CipAkisi::CipAkisi(Tur tur, int baslikGenisligi, std::optional<CizelgeIkonu> ikon, QWidget *ebeveyn)
    : QWidget(ebeveyn), tur_(tur), baslikGenisligi_(baslikGenisligi), ikon_(ikon)
{
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change on hover.
    setMouseTracking(true);
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask the size policy whether the height depends on the width.
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

void CipAkisi::ayarla(QList<Satir> satirlar)
{
    satirlar_ = std::move(satirlar);
    // Measured once: the layout is asked for several widths while it settles.
    const QFontMetrics olcu(cipYazisi());
    // Kept parallel to `satirlar_`: `yerler` reads both lists with the same row and chip index.
    genislikler_.clear();
    for (const Satir &satir : std::as_const(satirlar_)) {
        QList<int> satirGenislikleri;
        satirGenislikleri.reserve(satir.cipler.size());
        for (const Cip &c : satir.cipler) {
            // A few pixels over the measure: text drawn in exactly its
            // measured width may still be cut short by rounding.
            int w = olcu.horizontalAdvance(c.metin) + 2 * kIc + 4;
            if (ikon_)
                w += kIkon + 6;
            if (tur_ == Tur::silme)
                w += kIsaret + 6;
            // A text 50 wide gives 50 + 24 + 4 = 78, with an icon 100, with a delete mark as well
            // 120. What goes over the limit is elided when painted.
            satirGenislikleri.append(std::min(w, kEnGenis));
        }
        genislikler_.append(satirGenislikleri);
    }
    // No real width is -1, so the next call to `yerler` lays out afresh.
    yerGenisligi_ = -1;
    updateGeometry();
    update();
}

void CipAkisi::setSecili(const QString &id, bool secili)
{
    for (Satir &s : satirlar_)
        for (Cip &c : s.cipler)
            if (c.id == id)
                c.secili = secili;
    // Being chosen changes only the colours, so the layout stays valid and a repaint is enough.
    update();
}

// The result refers to the cache itself, so a call with another width rewrites the list the caller
// holds.
const QList<CipAkisi::Yer> &CipAkisi::yerler(int genislik) const
{
    if (genislik == yerGenisligi_)
        return yerler_;
    yerGenisligi_ = genislik;
    yerler_.clear();
    const int sol = baslikGenisligi_;
    // The floor of 60 keeps chips from shrinking to nothing in a narrow widget; they may then
    // reach past its right edge.
    const int alan = std::max(genislik - sol, 60);
    int y = 0;
    for (qsizetype s = 0; s < satirlar_.size(); ++s) {
        const Satir &satir = satirlar_[s];
        if (s > 0)
            y += kSatirArasi;
        if (!satir.baslik.isEmpty() && sol > 0)
            yerler_.append(Yer{QRect(0, y, sol - 8, kYukseklik), s, -1});
        int x = 0;
        for (qsizetype c = 0; c < satir.cipler.size(); ++c) {
            const int w = std::min(genislikler_[s][c], alan);
            // The test for x > 0 keeps a chip as wide as the line from leaving an empty line
            // before it. With 300 to fill and chips of 120, the second starts at 126 and ends at
            // 246; the third would end at 372, so it moves to x = 0, 34 lower.
            if (x > 0 && x + w > alan) {
                x = 0;
                y += kYukseklik + kAra;
            }
            yerler_.append(Yer{QRect(sol + x, y, w, kYukseklik), s, c});
            x += w + kAra;
        }
        y += kYukseklik;
    }
    return yerler_;
}

int CipAkisi::heightForWidth(int genislik) const
{
    const QList<Yer> &y = yerler(genislik);
    int alt = 0;
    // `bottom()` is the last row of pixels inside the rectangle, hence the 1: a chip at 34, 28
    // high, has its bottom at 61 and needs a height of 62.
    for (const Yer &yer : y)
        alt = std::max(alt, yer.alan.bottom() + 1);
    return alt;
}

QSize CipAkisi::sizeHint() const
{
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

QSize CipAkisi::minimumSizeHint() const
{
    return {120, 0};
}

QRect CipAkisi::isaretAlani(const QRect &cip) const
{
    // In a chip 120 wide at x = 0, `right()` is 119, so the mark starts at 119 - 6 - 14 = 99.
    return QRect(cip.right() - kIc / 2 - kIsaret, cip.center().y() - kIsaret / 2, kIsaret, kIsaret);
}

QRect CipAkisi::cipYeri(const QString &id) const
{
    for (const Yer &y : yerler(width()))
        if (y.cip >= 0 && satirlar_[y.satir].cipler[y.cip].id == id)
            return tur_ == Tur::silme ? isaretAlani(y.alan) : y.alan;
    return {};
}

std::optional<CipAkisi::Yer> CipAkisi::altinda(const QPoint &nokta) const
{
    for (const Yer &y : yerler(width())) {
        if (y.cip < 0)
            continue;
        // The delete mark takes clicks 3 pixels beyond each side, a target of 20 by 20; the rest
        // of such a chip does not react.
        const QRect hedef = tur_ == Tur::silme ? isaretAlani(y.alan).adjusted(-3, -3, 3, 3) : y.alan;
        if (hedef.contains(nokta))
            return y;
    }
    return std::nullopt;
}

void CipAkisi::mouseMoveEvent(QMouseEvent *olay)
{
    setCursor(altinda(olay->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(olay);
}

void CipAkisi::mouseReleaseEvent(QMouseEvent *olay)
{
    if (olay->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(olay);
    if (const std::optional<Yer> y = altinda(olay->position().toPoint()))
        Q_EMIT tiklandi(satirlar_[y->satir].cipler[y->cip].id);
}

void CipAkisi::paintEvent(QPaintEvent *olay)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
    const QFont cipYazi = cipYazisi();
    const QFont baslikYazi = baslikYazisi();
    const QRect gorunen = olay->rect();
    for (const Yer &y : yerler(width())) {
        // Skips what lies outside the area to repaint, which avoids eliding and drawing thousands
        // of unseen chips.
        if (!y.alan.intersects(gorunen))
            continue;
        const Satir &satir = satirlar_[y.satir];
        if (y.cip < 0) {
            p.setFont(baslikYazi);
            p.setPen(r.yazi);
            p.drawText(y.alan, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetrics(baslikYazi).elidedText(satir.baslik, Qt::ElideRight, y.alan.width()));
            continue;
        }
        const Cip &cip = satir.cipler[y.cip];
        const bool dolu = tur_ == Tur::secim && cip.secili;
        // The half pixel inset centres the 1 pixel border on pixels, so it stays sharp and inside
        // the chip's rectangle.
        const QRectF kutu = QRectF(y.alan).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(dolu ? r.vurguDolgu : r.girdiKenar, 1));
        p.setBrush(dolu ? r.vurguDolgu : r.girdiDolgu);
        p.drawRoundedRect(kutu, kYukseklik / 2.0, kYukseklik / 2.0);
        const QColor yazi = dolu ? QColor(Qt::white) : r.yazi;
        int x = y.alan.left() + kIc;
        if (ikon_) {
            cizelge_ogeleri::ikonCiz(p, *ikon_, QRectF(x, y.alan.center().y() - kIkon / 2.0, kIkon, kIkon), yazi);
            x += kIkon + 6;
        }
        // The text runs up to the right padding, or to 6 before the delete mark. In the chip of
        // 120 with icon and mark it spans 34 to 93, which is 60 pixels for a text of 50.
        int sag = y.alan.right() - kIc;
        if (tur_ == Tur::silme) {
            const QRect isaret = isaretAlani(y.alan);
            cizelge_ogeleri::ikonCiz(p, CizelgeIkonu::carpi, isaret, r.ikincilYazi);
            sag = isaret.left() - 6;
        }
        p.setFont(cipYazi);
        p.setPen(yazi);
        const QRect metin(x, y.alan.top(), std::max(0, sag - x + 1), y.alan.height());
        p.drawText(metin, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(cipYazi).elidedText(cip.metin, Qt::ElideRight, metin.width()));
    }
}
