#include "bilesenler/dugmeler.h"

#include "theme/app_theme.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

// --- SoftButton

SoftButton::SoftButton(const QString &etiket, Ikon ikon, std::function<void()> eylem, const QColor &renk,
                       QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
    , renk_(renk)
    , ikon_(ikon)
{
    setText(etiket);
    setFont(AppTheme::yazi(13.5, 700));
    setCursor(Qt::PointingHandCursor);
    setEnabled(static_cast<bool>(eylem));
    if (eylem)
        connect(this, &QAbstractButton::clicked, this, [eylem = std::move(eylem)] { eylem(); });
}

QSize SoftButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return {32 + 18 + 8 + fm.horizontalAdvance(text()), 46};
}

void SoftButton::paintEvent(QPaintEvent *)
{
    const bool koyu = AppColors::dark(this);
    const TemaRenkleri r = AppTheme::renkler(koyu);
    QColor zemin, on;
    if (isEnabled()) {
        zemin = AppColors::saydam(renk_, koyu ? 0.16 : 0.10);
        on = koyu ? AppColors::karistir(renk_, Qt::white, 0.35) : AppColors::karistir(renk_, Qt::black, 0.1);
        if (underMouse())
            zemin = AppColors::saydam(renk_, koyu ? 0.22 : 0.15);
    } else {
        zemin = r.inset;
        on = AppColors::saydam(r.ikincilYazi, 0.6);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(zemin);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    QFont f = font();
    const int serbest = width() - 32 - 26;
    QFontMetrics fm(f);
    while (fm.horizontalAdvance(text()) > serbest && f.pixelSize() > 8) {
        f.setPixelSize(f.pixelSize() - 1);
        fm = QFontMetrics(f);
    }
    const int icerik = 26 + fm.horizontalAdvance(text());
    const double x = std::max(16.0, (width() - icerik) / 2.0);
    ortak::ikonCiz(p, ikon_, QRectF(x, (height() - 18) / 2.0, 18, 18), on);
    p.setFont(f);
    p.setPen(on);
    p.drawText(QRectF(x + 26, 0, width() - x - 26, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// --- AnaButon

AnaButon::AnaButon(const QString &etiket, Ikon ikon, QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
    , ikon_(ikon)
    , donus_(new QVariantAnimation(this))
{
    setText(etiket);
    setAccessibleName(etiket);
    setFont(AppTheme::yazi(15.5, 800, 0.3));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    donus_->setStartValue(0.0);
    donus_->setEndValue(1.0);
    donus_->setDuration(1000);
    donus_->setLoopCount(-1);
    connect(donus_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void AnaButon::setMesgul(bool mesgul)
{
    mesgul_ = mesgul;
    if (mesgul_)
        donus_->start();
    else
        donus_->stop();
    durumuGuncelle();
}

void AnaButon::setEtkin(bool etkin)
{
    etkin_ = etkin;
    durumuGuncelle();
}

void AnaButon::durumuGuncelle()
{
    setEnabled(etkin_ && !mesgul_);
    update();
}

QSize AnaButon::sizeHint() const
{
    const QFontMetrics fm(font());
    return {48 + 28 + fm.horizontalAdvance(text()), 52};
}

void AnaButon::paintEvent(QPaintEvent *)
{
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
    QColor zemin = r.vurguDolgu;
    QColor on = Qt::white;
    if (!isEnabled()) {
        zemin = r.inset;
        on = r.ikincilYazi;
    } else if (isDown()) {
        zemin = zemin.darker(110);
    } else if (underMouse() || hasFocus()) {
        zemin = zemin.lighter(108);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(zemin);
    p.drawRoundedRect(QRectF(rect()), 14, 14);
    const QFontMetrics fm(font());
    const int icerik = 20 + 10 + fm.horizontalAdvance(text());
    const double x = (width() - icerik) / 2.0;
    const QRectF ikonAlani(x, (height() - 20) / 2.0, 20, 20);
    if (mesgul_) {
        const double a = donus_->currentValue().toDouble();
        p.setPen(QPen(on, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(ikonAlani.adjusted(1.2, 1.2, -1.2, -1.2), int(-a * 360 * 16), 270 * 16);
    } else {
        ortak::ikonCiz(p, ikon_, ikonAlani, on);
    }
    p.setFont(font());
    p.setPen(on);
    p.drawText(QRectF(x + 30, 0, width() - x - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// --- CircleCheck

CircleCheck::CircleCheck(bool isaretli, std::function<void(bool)> degisti, const QColor &renk, int boyut, Ikon ikon,
                         const QString &etiket, QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
    , isaretli_(isaretli)
    , renk_(renk)
    , boyut_(boyut)
    , ikon_(ikon)
    , gecis_(isaretli ? 1 : 0)
    , animasyon_(new QVariantAnimation(this))
{
    setAccessibleName(etiket);
    setCheckable(true);
    setChecked(isaretli);
    setCursor(Qt::PointingHandCursor);
    animasyon_->setDuration(220);
    connect(animasyon_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        gecis_ = v.toDouble();
        update();
    });
    // The owner decides the state: a press only reports the wish.
    connect(this, &QAbstractButton::clicked, this, [this, degisti = std::move(degisti)] {
        setChecked(isaretli_);
        if (degisti)
            degisti(!isaretli_);
    });
}

void CircleCheck::setIsaretli(bool isaretli)
{
    if (isaretli == isaretli_)
        return;
    isaretli_ = isaretli;
    setChecked(isaretli);
    animasyon_->stop();
    animasyon_->setStartValue(gecis_);
    animasyon_->setEndValue(isaretli ? 1.0 : 0.0);
    animasyon_->start();
}

QSize CircleCheck::sizeHint() const
{
    return {boyut_ + 12, boyut_ + 8};
}

void CircleCheck::paintEvent(QPaintEvent *)
{
    const bool koyu = AppColors::dark(this);
    const double t = gecis_;
    // Ease-out cubic for the fill, ease-out back for the tick.
    const double dolguT = 1 - std::pow(1 - t, 3);
    const double c1 = 1.70158, c3 = c1 + 1;
    const double tikT = t <= 0 ? 0 : 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF daire((width() - boyut_) / 2.0, (height() - boyut_) / 2.0, boyut_, boyut_);
    const QColor bosDolgu = AppColors::saydam(renk_, koyu ? 0.14 : 0.09);
    const QColor bosKenar = AppColors::saydam(renk_, koyu ? 0.35 : 0.28);
    p.setBrush(AppColors::karistir(bosDolgu, renk_, dolguT));
    p.setPen(QPen(AppColors::karistir(bosKenar, renk_, dolguT), 1.4));
    p.drawEllipse(daire.adjusted(0.7, 0.7, -0.7, -0.7));
    const double saatOpak = std::max(0.0, 1 - t * 220 / 150);
    if (saatOpak > 0) {
        const double b = boyut_ * 0.48;
        ortak::ikonCiz(p, ikon_, QRectF(daire.center().x() - b / 2, daire.center().y() - b / 2, b, b),
                       AppColors::saydam(renk_, (koyu ? 0.6 : 0.5) * saatOpak));
    }
    if (tikT > 0) {
        const double b = boyut_ * 0.6 * tikT;
        ortak::ikonCiz(p, Ikon::onay, QRectF(daire.center().x() - b / 2, daire.center().y() - b / 2, b, b),
                       Qt::white);
    }
}
