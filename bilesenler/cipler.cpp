/*
 * Sizes and paints two rounded pills: a tinted label and a button that fills with its colour when
 * selected. The label's measuring and painting are static functions, so the widget and lists that
 * paint their own rows share the same arithmetic. The button's look is one number between 0 and 1,
 * moved by an animation and read by the paint; its selected flag changes at once and the look
 * follows. An icon travels as a drawing function, and an empty one takes up no room.
 */
#include "bilesenler/cipler.h"

#include "theme/app_theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {

// One of the program's own icons as a drawer; none without an icon.
IkonCizici ikonCizici(std::optional<Ikon> ikon)
{
    if (!ikon)
        return {};
    return ortak::cizici(*ikon);
}

} // namespace

// --- SoftChip

SoftChip::SoftChip(const QString &metin, const QColor &renk, std::optional<Ikon> ikon, double yaziBoyutu,
                   QWidget *ebeveyn)
    : SoftChip(metin, renk, ikonCizici(ikon), yaziBoyutu, ebeveyn)
{
}

SoftChip::SoftChip(const QString &metin, const QColor &renk, IkonCizici ikon, double yaziBoyutu, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , metin_(metin)
    , renk_(renk)
    , ikon_(std::move(ikon))
    , boyut_(yaziBoyutu)
{
    setAccessibleName(metin);
    // Maximum lets a layout squeeze the chip below its hint but not stretch it, so the pill stays
    // as wide as its text.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void SoftChip::setMetin(const QString &metin, const QColor &renk)
{
    metin_ = metin;
    renk_ = renk;
    setAccessibleName(metin);
    // The hint depends on the text, so the layout must be told; a repaint alone would cut a longer
    // text to the old width.
    updateGeometry();
    update();
}

QSize SoftChip::sizeHint() const
{
    return boyut(metin_, bool(ikon_), boyut_);
}

QSize SoftChip::minimumSizeHint() const
{
    // The floor for squeezing is twice the height, which keeps the pill longer than its round
    // ends; the text is elided on the way down.
    return {sizeHint().height() * 2, sizeHint().height()};
}

QSize SoftChip::boyut(const QString &metin, bool ikonlu, double yaziBoyutu)
{
    // Rounded up from the exact advance: a width rounded down by a fraction
    // of a pixel would make the painter cut the last letters.
    const QFontMetricsF fm(AppTheme::yazi(yaziBoyutu, 700));
    // These sums must match ciz: 18 is 9 of padding on both sides, and an icon takes its size plus
    // a gap of 4. At size 11 with an icon, a text 40.2 wide gives 18 + 16.5 + 40.2 = 74.7, so 75.
    const double ikonPayi = ikonlu ? yaziBoyutu + 1.5 + 4 : 0;
    return {int(std::ceil(18 + ikonPayi + fm.horizontalAdvance(metin))), qRound(fm.height() + 7)};
}

void SoftChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ciz(p, QRectF(rect()), metin_, renk_, AppColors::dark(this), ikon_, boyut_);
}

void SoftChip::ciz(QPainter &p, const QRectF &r, const QString &metin, const QColor &renk, bool koyu,
                   const IkonCizici &ikon, double yaziBoyutu)
{
    // The painter may be a list's own, so its pen, brush and font are put back at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::saydam(renk, koyu ? 0.16 : 0.11));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const QColor on = AppColors::onTint(koyu, renk);
    double x = r.x() + 9;
    if (ikon) {
        const double ib = yaziBoyutu + 1.5;
        ikon(p, QRectF(x, r.y() + (r.height() - ib) / 2, ib, ib), on);
        x += ib + 4;
    }
    p.setFont(AppTheme::yazi(yaziBoyutu, 700));
    p.setPen(on);
    // In the 75 wide example x is 25.5 here, which leaves 40.5 for a text of 40.2, so nothing is
    // elided.
    const QRectF metinAlani(x, r.y(), r.right() - x - 9, r.height());
    p.drawText(metinAlani, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip,
               QFontMetricsF(p.font()).elidedText(metin, Qt::ElideRight, metinAlani.width()));
    p.restore();
}

// --- SelectPill

SelectPill::SelectPill(const QString &etiket, const QColor &renk, bool secili, std::optional<Ikon> ikon,
                       QWidget *ebeveyn)
    : SelectPill(etiket, renk, secili, ikonCizici(ikon), ebeveyn)
{
}

SelectPill::SelectPill(const QString &etiket, const QColor &renk, bool secili, IkonCizici ikon, QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
    , renk_(renk)
    , secili_(secili)
    , gecis_(secili ? 1 : 0)
    , ikon_(std::move(ikon))
    , animasyon_(new QVariantAnimation(this))
{
    setText(etiket);
    // A click does not toggle the pill; the selected state changes through setSecili, which the
    // owner calls.
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFont(AppTheme::yazi(13, 700));
    animasyon_->setDuration(200);
    connect(animasyon_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        gecis_ = v.toDouble();
        update();
    });
}

void SelectPill::setSecili(bool secili)
{
    if (secili == secili_)
        return;
    secili_ = secili;
    animasyon_->stop();
    // Starting from the present shade avoids a jump when the choice is reversed midway: a pill at
    // 0.6 fades from 0.6 to 0.
    animasyon_->setStartValue(gecis_);
    animasyon_->setEndValue(secili ? 1.0 : 0.0);
    animasyon_->start();
}

QSize SelectPill::sizeHint() const
{
    const QFontMetrics fm(font());
    // 28 is the padding of 14 on both sides and 21 the icon of 15 with a gap of 6, the same
    // numbers the paint uses.
    return {28 + (ikon_ ? 21 : 0) + fm.horizontalAdvance(text()), qRound(fm.height() * 1.2) + 18};
}

void SelectPill::paintEvent(QPaintEvent *)
{
    const bool koyu = AppColors::dark(this);
    const TemaRenkleri r = AppTheme::renkler(koyu);
    const QColor dolgu = AppColors::karistir(r.yuksekYuzey, renk_, gecis_);
    const QColor kenar = AppColors::karistir(r.inceKenar, renk_, gecis_);
    const QColor on = AppColors::karistir(r.ikincilYazi, Qt::white, gecis_);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of half a pixel keeps the outline, 1 wide and centred on the path, inside the
    // widget.
    const QRectF alan = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kenar, 1));
    p.setBrush(dolgu);
    p.drawRoundedRect(alan, alan.height() / 2, alan.height() / 2);
    double x = 14;
    if (ikon_) {
        ikon_(p, QRectF(x, (height() - 15) / 2.0, 15, 15), on);
        x += 21;
    }
    p.setPen(on);
    p.setFont(font());
    // A pill squeezed below its text's width ends in "…", not in half a letter.
    const QRectF yer(x, 0, width() - x - 14, height());
    const int en = int(yer.width());
    p.drawText(yer, Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().horizontalAdvance(text()) <= en ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, en));
}
