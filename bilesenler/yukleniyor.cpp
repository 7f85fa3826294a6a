/*
 * Draws two wait indicators: a clock with turning hands, which can also be centred in a larger
 * space, and a thin line with a stretch sliding along it. In both, a looping animation owned by
 * the widget hands a value from 0 to 1 to `setT`, which stores it and asks for a repaint. The
 * paint code then works out the whole frame from that value, so no drawing state builds up between
 * frames. Showing the widget starts or resumes the animation, and hiding it pauses it.
 */
#include "bilesenler/yukleniyor.h"

#include "bilesenler/ortak.h"
#include "theme/app_theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>
#include <functional>

namespace {

// The colour of every wait, by the variant the widget shows.
QColor yuklemeRengi(const QWidget *w)
{
    return QColor::fromRgba(AppColors::dark(w) ? 0xFFEE9A78 : 0xFFD87454);
}

// A looping animation of `w` from 0 to 1 in `sure` ms that hands each value
// to `adim` and runs only while `w` is shown, going on from where it stood.
class GorunurkenDonen : public QObject
{
public:
    // Becomes a child of `w`, so callers need not keep the pointer: the widget deletes this
    // object, and the animation goes with it. Nothing runs until `w` gets its first show event.
    GorunurkenDonen(QWidget *w, int sure, std::function<void(double)> adim)
        : QObject(w)
        , animasyon_(new QVariantAnimation(this))
    {
        animasyon_->setStartValue(0.0);
        animasyon_->setEndValue(1.0);
        animasyon_->setDuration(sure);
        animasyon_->setLoopCount(-1);
        connect(animasyon_, &QVariantAnimation::valueChanged, this,
                [adim = std::move(adim)](const QVariant &v) { adim(v.toDouble()); });
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *olay) override
    {
        // The first show finds the animation stopped and starts it; later shows find it paused and
        // resume it at the value it had reached.
        if (olay->type() == QEvent::Show) {
            if (animasyon_->state() == QAbstractAnimation::Paused)
                animasyon_->resume();
            else if (animasyon_->state() == QAbstractAnimation::Stopped)
                animasyon_->start();
        } else if (olay->type() == QEvent::Hide && animasyon_->state() == QAbstractAnimation::Running) {
            animasyon_->pause();
        }
        // The event is only watched: returning false lets the widget handle it as usual.
        return false;
    }

private:
    QVariantAnimation *animasyon_;
};

} // namespace

// The minute hand makes twelve turns while the hour hand makes one, so `t` = 1 gives the same
// picture as `t` = 0 and the loop has no jump. Subtracting a quarter turn makes angle zero point
// up. At `t` = 0.125, `t` * 12 is 1.5, so `m` is 0.5 and the minute hand points straight down. The
// trail starts 1.1 radians behind the minute hand and ends at it.
NobetSaati::Acilar NobetSaati::acilar(double t)
{
    const double m = t * 12 - std::floor(t * 12);
    Acilar a;
    a.dakika = m * 2 * M_PI - M_PI / 2;
    a.saat = t * 2 * M_PI - M_PI / 2 + 0.85 * M_PI;
    a.izBaslangic = a.dakika - 1.1;
    a.izSupurme = 1.1;
    return a;
}

void NobetSaati::ciz(QPainter &p, double genislik, double t, const QColor &renk)
{
    // One grid unit in pixels; every length below is multiplied by it, so the drawing scales as a
    // whole, pen widths included.
    const double u = genislik / 100;
    const Acilar a = acilar(t);
    const QPointF c(50 * u, 62 * u);
    auto uc = [&c](double aci, double boy) { return c + QPointF(std::cos(aci) * boy, std::sin(aci) * boy); };

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen ana(renk, 6.5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(ana);
    p.setBrush(Qt::NoBrush);
    QPainterPath cati;
    cati.moveTo(10 * u, 43 * u);
    cati.lineTo(50 * u, 12 * u);
    cati.lineTo(90 * u, 43 * u);
    p.drawPath(cati);
    p.drawEllipse(c, 27 * u, 27 * u);

    // Qt counts arc angles anticlockwise in degrees, with y up.
    QColor izRengi = renk;
    // Scales the alpha the colour already has, so a half transparent colour gives a trail at 0.11.
    izRengi.setAlphaF(renk.alphaF() * 0.22);
    p.setPen(QPen(izRengi, 4 * u, Qt::SolidLine, Qt::RoundCap));
    const double r = 19.5 * u;
    const QRectF izKutusu(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // `drawArc` takes sixteenths of a degree, and the minus signs turn the clockwise angles into
    // Qt's direction: a sweep of 1.1 radians becomes -1008.
    p.drawArc(izKutusu, qRound(-a.izBaslangic * 180 / M_PI * 16), qRound(-a.izSupurme * 180 / M_PI * 16));

    p.setPen(ana);
    p.drawLine(c, uc(a.saat, 12 * u));
    ana.setWidthF(5.5 * u);
    // The painter keeps its own copy of the pen, so the new width counts only once the pen is set
    // again.
    p.setPen(ana);
    p.drawLine(c, uc(a.dakika, 18 * u));
    p.setPen(Qt::NoPen);
    p.setBrush(renk);
    p.drawEllipse(c, 3.6 * u, 3.6 * u);
    p.restore();
}

// The square that shows the clock; repaints only when the frame changes.
class NobetSaatiIsareti : public QWidget
{
public:
    // The owner is also the parent, so `sahip_` outlives normal use of this widget. The class
    // stays outside the unnamed namespace because the friend declaration in the header names a
    // global class.
    NobetSaatiIsareti(int boyut, NobetSaatiYukleniyor *sahip)
        : QWidget(sahip)
        , sahip_(sahip)
    {
        setFixedSize(boyut, boyut);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Records what this frame shows, for `setT` to compare with the next value.
        sahip_->cizilenT_ = sahip_->t_;
        sahip_->cizilenRenk_ = sahip_->renk();
        NobetSaati::ciz(p, width(), sahip_->t_, sahip_->cizilenRenk_);
    }

private:
    NobetSaatiYukleniyor *sahip_;
};

NobetSaatiYukleniyor::NobetSaatiYukleniyor(int boyut, std::optional<QString> aciklama, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(14);
    isaret_ = new NobetSaatiIsareti(boyut, this);
    isaret_->setAccessibleName(aciklama.value_or(QStringLiteral("Yükleniyor")));
    d->addWidget(isaret_, 0, Qt::AlignHCenter);
    // Without a caption text `aciklama_` stays null, so users of `aciklamaEtiketi` must check it.
    if (aciklama && !aciklama->isEmpty()) {
        aciklama_ = ortak::etiket(*aciklama, AppTheme::yazi(14, 600), ortak::TemaRengi::ikincilYazi, this);
        aciklama_->setAlignment(Qt::AlignHCenter);
        d->addWidget(aciklama_, 0, Qt::AlignHCenter);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Comes after `isaret_` is created, because each tick reaches `setT`, which uses it.
    new GorunurkenDonen(this, donusSuresi, [this](double t) { setT(t); });
}

QColor NobetSaatiYukleniyor::renk() const
{
    return yuklemeRengi(this);
}

// Comparing the colour as well lets a theme change show at the next tick even if the value is the
// same. `cizilenT_` starts at -1, outside the animation's range, so the first value counts as new.
void NobetSaatiYukleniyor::setT(double t)
{
    t_ = t;
    if (t_ != cizilenT_ || renk() != cizilenRenk_)
        isaret_->update();
}


OrtadaYukleniyor::OrtadaYukleniyor(std::optional<QString> aciklama, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->addStretch();
    saat_ = new NobetSaatiYukleniyor(64, std::move(aciklama), this);
    d->addWidget(saat_, 0, Qt::AlignHCenter);
    d->addStretch();
}

MesgulCizgisi::MesgulCizgisi(int yukseklik, QWidget *ebeveyn)
    : QProgressBar(ebeveyn)
{
    setRange(0, 0);
    setTextVisible(false);
    setFixedHeight(yukseklik);
    setAccessibleName(QStringLiteral("Yükleniyor"));
    new GorunurkenDonen(this, turSuresi, [this](double t) { setT(t); });
}

void MesgulCizgisi::setT(double t)
{
    t_ = t;
    update();
}

void MesgulCizgisi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor renk = yuklemeRengi(this);
    const QRectF alan = rect();
    const double yaricap = alan.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::saydam(renk, 0.18));
    p.drawRoundedRect(alan, yaricap, yaricap);
    // A third of the line, coming in at the left and going out at the right.
    const double boy = alan.width() / 3;
    // The run is one stretch longer than the line, which hides the restart. With a width of 300
    // the stretch is 100 wide and its left edge goes from -100 through 100 at the middle to 300,
    // fully outside at both ends.
    const QRectF parca(-boy + t_ * (alan.width() + boy), 0, boy, alan.height());
    p.setClipRect(alan);
    p.setBrush(renk);
    p.drawRoundedRect(parca, yaricap, yaricap);
}

