/*
 * Four hand-painted widgets that keep a small state, set in the constructor or by a setter, and
 * draw themselves from it in paintEvent. Theme colours are fetched while painting, so nothing has
 * to be stored for a light or dark look. The two setters, durumAyarla and setCerceveli, call
 * update() after changing their fields, because a changed field alone repaints nothing. Size hints
 * follow the same metrics the painting uses, so a change to a margin, icon or font has to be made
 * in both places.
 */
#include "ekranlar/nobet/nobet_yerleri_parcalari.h"

#include "ekranlar/nobet/nobet_simgeleri.h"
#include "theme/app_theme.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

// ---- GunKutusu

GunKutusu::GunKutusu(const QString &etiket, const QString &anahtar, std::function<void()> eylem, bool secili,
                     bool oneri, const QColor &renk, QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
    , secili_(secili)
    , oneri_(oneri)
    , renk_(renk)
{
    setText(etiket);
    setObjectName(anahtar);
    setAccessibleName(etiket);
    setFont(AppTheme::yazi(11.5, secili ? 700 : 500));
    // An empty action disables the box, and paintEvent reads that same enabled state to strike the
    // label out. The test has to come before the std::move below, which empties the function.
    setEnabled(bool(eylem));
    if (eylem) {
        setCursor(Qt::PointingHandCursor);
        connect(this, &QAbstractButton::clicked, this, std::move(eylem));
    }
}

QSize GunKutusu::sizeHint() const
{
    // Measured at weight 700 even when drawn at 500, so a box asks for the same width whether or
    // not it is chosen.
    const QFontMetrics fm(AppTheme::yazi(11.5, 700));
    // A 15 pixel label gives max(40, 35) = 40; a 30 pixel one gives 50.
    return {std::max(40, fm.horizontalAdvance(text()) + 20), 30};
}

void GunKutusu::paintEvent(QPaintEvent *)
{
    const QColor ikincil = AppColors::secondaryText(this);
    QColor yazi = ikincil;
    QColor kenar = AppColors::saydam(ikincil, 0.30);
    QColor zemin = Qt::transparent;
    double kalinlik = 1.0;
    bool ustuCizili = false;
    // The order is the precedence: chosen beats suggested, and both beat disabled, so a chosen box
    // without an action is not struck through.
    if (secili_) {
        yazi = renk_;
        kenar = AppColors::saydam(renk_, 0.60);
        zemin = AppColors::saydam(renk_, 0.12);
    } else if (oneri_) {
        yazi = renk_;
        kenar = AppColors::saydam(renk_, 0.60);
        kalinlik = 1.3;
    } else if (!isEnabled()) {
        yazi = AppColors::saydam(ikincil, 0.35);
        kenar = AppColors::saydam(ikincil, 0.15);
        ustuCizili = true;
    }
    if (isEnabled() && (underMouse() || hasFocus()) && !secili_)
        zemin = AppColors::saydam(renk_, 0.06);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half the pen so the stroke is not clipped at the edge: 1.3 wide means 0.65 on each
    // side.
    const QRectF alan = QRectF(rect()).adjusted(kalinlik / 2, kalinlik / 2, -kalinlik / 2, -kalinlik / 2);
    p.setPen(QPen(kenar, kalinlik));
    p.setBrush(zemin);
    p.drawRoundedRect(alan, 8, 8);
    QFont f = font();
    f.setStrikeOut(ustuCizili);
    p.setFont(f);
    p.setPen(yazi);
    p.drawText(alan, Qt::AlignCenter, text());
}

// ---- KisaltilanEtiket

KisaltilanEtiket::KisaltilanEtiket(const QString &metin, const QFont &yazi, QWidget *ebeveyn)
    : QLabel(ebeveyn)
{
    setTextFormat(Qt::PlainText);
    setText(metin);
    setFont(yazi);
    // Ignored lets a layout squeeze the label below its text width, which is what makes the
    // cutting happen.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize KisaltilanEtiket::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3, fontMetrics().height()};
}

QSize KisaltilanEtiket::sizeHint() const
{
    return {std::min(fontMetrics().horizontalAdvance(text()) + 2, 640), fontMetrics().height()};
}

QString KisaltilanEtiket::gorunen() const
{
    // Worked out from the present width on each call, so a resize leaves no stale cut text behind.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void KisaltilanEtiket::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    // Centres vertically even if the label was aligned to the top, and keeps its horizontal
    // alignment.
    p.drawText(contentsRect(), int(alignment() | Qt::AlignVCenter) & ~Qt::AlignTop, gorunen());
}

// ---- KaydetDugmesi

KaydetDugmesi::KaydetDugmesi(QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
    , donus_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("kaydet"));
    setText(QStringLiteral("KAYDET"));
    setAccessibleName(QStringLiteral("KAYDET"));
    setFont(AppTheme::yazi(14, 800, 0.6));
    setCursor(Qt::PointingHandCursor);
    donus_->setStartValue(0.0);
    donus_->setEndValue(1.0);
    donus_->setDuration(1000);
    donus_->setLoopCount(-1);
    // Each animation step asks for a repaint; paintEvent then reads the angle from currentValue().
    connect(donus_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    durumAyarla(false, false);
}

void KaydetDugmesi::durumAyarla(bool degisti, bool mesgul)
{
    degisti_ = degisti;
    mesgul_ = mesgul;
    // While saving (true, true) the button is disabled but keeps the accent fill, since paintEvent
    // picks the inset look by degisti_ alone.
    setEnabled(degisti && !mesgul);
    if (mesgul)
        donus_->start();
    else
        donus_->stop();
    update();
}

QSize KaydetDugmesi::sizeHint() const
{
    // Icon 18, gap 10 and 22 at either end (44); paintEvent places the icon at x = 22 to match.
    return {QFontMetrics(font()).horizontalAdvance(text()) + 18 + 10 + 44, 48};
}

void KaydetDugmesi::paintEvent(QPaintEvent *)
{
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
    QColor zemin = r.vurguDolgu;
    QColor on = Qt::white;
    if (!degisti_) {
        zemin = r.inset;
        on = r.ikincilYazi;
    } else if (isDown()) {
        zemin = zemin.darker(110);
    } else if (isEnabled() && (underMouse() || hasFocus())) {
        zemin = zemin.lighter(108);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(zemin);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const QRectF ikon(22, (height() - 18) / 2.0, 18, 18);
    if (mesgul_) {
        const double a = donus_->currentValue().toDouble();
        p.setPen(QPen(on, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts in sixteenths of a degree and counter-clockwise, so the minus turns it
        // clockwise: a = 0.25 starts at -1440, a quarter turn. The 270 degree span leaves the gap
        // that makes the turning visible.
        p.drawArc(ikon.adjusted(1.2, 1.2, -1.2, -1.2), int(-a * 360 * 16), 270 * 16);
    } else {
        p.drawPixmap(ikon.topLeft(), nobet_simgeleri::resim(NobetSimgesi::kaydet, 18, on));
    }
    p.setFont(font());
    p.setPen(on);
    p.drawText(QRectF(ikon.right() + 10, 0, width() - ikon.right() - 10, height()), Qt::AlignVCenter | Qt::AlignLeft,
               text());
}

// ---- SatirDugmesi

SatirDugmesi::SatirDugmesi(const QString &ad, QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
{
    setObjectName(ad);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Repaints when the mouse enters or leaves, which the underMouse() test in paintEvent depends
    // on.
    setAttribute(Qt::WA_Hover);
}

QSize SatirDugmesi::sizeHint() const
{
    // The children's layout decides the size; the fixed sizes serve until one is installed.
    return layout() ? layout()->sizeHint() : QSize(100, 40);
}

QSize SatirDugmesi::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QSize(40, 40);
}

void SatirDugmesi::setCerceveli(bool cerceveli)
{
    cerceveli_ = cerceveli;
    update();
}

void SatirDugmesi::paintEvent(QPaintEvent *)
{
    const bool vurgulu = isEnabled() && (underMouse() || hasFocus() || isDown());
    // A plain row at rest paints nothing, so the card behind it shows through.
    if (!vurgulu && !cerceveli_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(cerceveli_ ? QPen(AppColors::subtleBorder(this), 1) : Qt::NoPen);
    p.setBrush(vurgulu ? AppColors::saydam(AppColors::accentText(this), isDown() ? 0.10 : 0.05) : QColor(Qt::transparent));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}
