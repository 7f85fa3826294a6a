/*
 * Builds the program's buttons in two ways: ordinary Qt buttons coloured by a role, and classes
 * that paint or lay out their own content. A role and an optional colour of its own are kept as
 * dynamic properties on the button; the style rules and the icon colour are worked out from these,
 * so a theme change needs only a recomputation. The custom classes read the theme when they draw,
 * or again on a change event. Their state is set by the owner through setters, and animations only
 * feed the repainting.
 */
#include "bilesenler/dugmeler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// Counts either kind of own colour: a fixed one or a theme colour for the text. An invalid variant
// written to a property removes it, so clearing both makes this false.
bool kendiRengiVar(const QAbstractButton *d)
{
    return d->property("rolRengi").isValid() || d->property("rolYazisi").isValid();
}

// The role's colours with the button's own colour, in the variant in force.
DugmeRenkleri renkleri(const QAbstractButton *d, DugmeRolu rol)
{
    const QVariant renk = d->property("rolRengi");
    DugmeRenkleri r = AppTheme::dugmeRenkleri(
        rol, AppTheme::koyuMu(), renk.isValid() ? std::optional<QColor>(renk.value<QColor>()) : std::nullopt);
    // The property holds the theme colour's number, not a finished colour, so it is looked up anew
    // for the theme in force.
    if (const QVariant yazi = d->property("rolYazisi"); yazi.isValid())
        r.on = ortak::temaRengi(static_cast<ortak::TemaRengi>(yazi.toInt()));
    return r;
}

// The colours of a colour of its own, in the variant in force, at the end of
// the button's style sheet in place of the ones written before.
void kurallariYaz(QAbstractButton *d)
{
    QString stil = d->styleSheet();
    stil.remove(d->property("renkKurallari").toString());
    QString kurallar;
    if (const std::optional<DugmeRolu> rol = ortak::rolu(d); rol && kendiRengiVar(d)) {
        kurallar = AppTheme::dugmeKurallari({QStringLiteral("QPushButton"), QStringLiteral("QToolButton")},
                                            renkleri(d, *rol));
    }
    d->setProperty("renkKurallari", kurallar);
    stil += kurallar;
    // Setting a style sheet makes Qt restyle the widget, so an unchanged text is not set again.
    if (stil != d->styleSheet())
        d->setStyleSheet(stil);
    // Qt does not re-evaluate property selectors when a dynamic property changes; the unpolish and
    // polish pair makes a new role show even when the sheet stayed the same.
    d->style()->unpolish(d);
    d->style()->polish(d);
    d->update();
}

} // namespace

namespace ortak {

namespace {

// Both colour properties are written each time, so a new role never keeps the colour of the one
// before. The properties must be in place before the rules are made from them.
void rolYaz(QAbstractButton *d, DugmeRolu rol, const QVariant &renk, const QVariant &yazi)
{
    d->setProperty("rol", AppTheme::rolAdi(rol));
    d->setProperty("rolRengi", renk);
    d->setProperty("rolYazisi", yazi);
    kurallariYaz(d);
    // The theme is watched once per button, however often its role changes. The callback reads the
    // properties again, so it follows later roles too.
    if (kendiRengiVar(d) && !d->property("temaIzleniyor").toBool()) {
        d->setProperty("temaIzleniyor", true);
        temaDegisince(d, [d] { kurallariYaz(d); });
    }
}

} // namespace

void rolVer(QAbstractButton *d, DugmeRolu rol, std::optional<QColor> renk)
{
    rolYaz(d, rol, renk ? QVariant(*renk) : QVariant(), QVariant());
}

void rolVer(QAbstractButton *d, DugmeRolu rol, TemaRengi yazi)
{
    rolYaz(d, rol, QVariant(), QVariant(static_cast<int>(yazi)));
}

std::optional<DugmeRolu> rolu(const QAbstractButton *d)
{
    return AppTheme::rol(d->property("rol").toString());
}

// Without a role the button's own palette decides; with one, the role's colours do, including any
// colour of its own.
QColor onRengi(const QAbstractButton *d, bool etkin)
{
    const std::optional<DugmeRolu> rol = rolu(d);
    if (!rol)
        return d->palette().color(etkin ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const DugmeRenkleri r = renkleri(d, *rol);
    return etkin ? r.on : r.pasifOn;
}

void ikonVer(QAbstractButton *d, Ikon ikon, int boyut)
{
    ikonVer(d, cizici(ikon), boyut);
}

void ikonVer(QAbstractButton *d, IkonCizici ciz, int boyut)
{
    // The icon gets a function instead of a fixed colour, so it can follow the role and theme. An
    // icon may be copied and outlive its button, hence the guarded pointer and the plain text
    // colour as fallback.
    d->setIcon(canliIkon(std::move(ciz), [d = QPointer<const QAbstractButton>(d)](bool etkin) {
        return d ? onRengi(d, etkin) : AppTheme::renkler(AppTheme::koyuMu()).yazi;
    }));
    d->setIconSize(QSize(boyut, boyut));
}

QPushButton *dugme(const QString &metin, DugmeRolu rol, std::optional<Ikon> ikon, std::optional<QColor> renk,
                   QWidget *ebeveyn)
{
    auto *d = new QPushButton(metin, ebeveyn);
    d->setCursor(Qt::PointingHandCursor);
    rolVer(d, rol, renk);
    if (ikon)
        ikonVer(d, *ikon);
    return d;
}

QPushButton *ikonDugmesi(Ikon ikon, const QString &ipucu, std::optional<QColor> renk, QWidget *ebeveyn)
{
    // No icon is passed here because it is set below at 20 pixels. With no text on the button, the
    // tooltip also serves as its accessible name.
    QPushButton *d = dugme(QString(), DugmeRolu::ikon, std::nullopt, renk, ebeveyn);
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    ikonVer(d, ikon, 20);
    return d;
}

} // namespace ortak

// --- SecenekDugmesi

SecenekDugmesi::SecenekDugmesi(const QString &baslik, const QString &satir, std::optional<Ikon> ikon,
                               std::optional<QColor> renk, QWidget *ebeveyn)
    : QPushButton(ebeveyn)
    , ikon_(ikon)
    , renk_(renk)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(baslik);
    // Keeps Enter in a dialog from pressing this button merely because it has the focus.
    setAutoDefault(false);
    // Must come before the role is given: the role's rules are appended to this sheet, and setting
    // it afterwards would wipe them out.
    setStyleSheet(QStringLiteral("QPushButton { min-height: 0; padding: 0; border-radius: 12px; }"));
    ortak::rolVer(this, DugmeRolu::metin, renk);
    QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The second line wraps, so the height depends on the width; the layout answers for it in
    // heightForWidth.
    politika.setHeightForWidth(true);
    setSizePolicy(politika);
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(14, 8, 14, 8);
    d->setSpacing(14);
    if (ikon_) {
        ikonEtiketi_ = new QLabel(this);
        ikonEtiketi_->setFixedSize(22, 22);
        d->addWidget(ikonEtiketi_, 0, Qt::AlignVCenter);
    }
    auto *yazilar = new QVBoxLayout;
    yazilar->setSpacing(2);
    baslik_ = ortak::duzEtiket(baslik, AppTheme::yazi(14.5, 600), this);
    baslik_->setObjectName(QStringLiteral("baslik"));
    yazilar->addWidget(baslik_);
    if (!satir.isEmpty()) {
        satir_ = ortak::duzEtiket(satir, AppTheme::yazi(12.5), this);
        satir_->setObjectName(QStringLiteral("satir"));
        satir_->setWordWrap(true);
        yazilar->addWidget(satir_);
    }
    d->addLayout(yazilar, 1);
    // Lets presses on the texts and icon reach the button beneath. It runs after all labels are
    // made, since it only touches those that exist.
    for (QLabel *l : findChildren<QLabel *>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    boya();
}

QString SecenekDugmesi::baslik() const
{
    return baslik_->text();
}

QString SecenekDugmesi::satir() const
{
    return satir_ ? satir_->text() : QString();
}

// The content sits in the layout, not in the button's own text, so both size answers come from
// there.
int SecenekDugmesi::heightForWidth(int genislik) const
{
    return layout()->totalHeightForWidth(genislik);
}

QSize SecenekDugmesi::sizeHint() const
{
    return layout()->totalSizeHint();
}

bool SecenekDugmesi::event(QEvent *olay)
{
    // The labels carry explicit colours and the icon is a finished pixmap, so both must be made
    // again when the enabled state or the theme changes.
    if (olay->type() == QEvent::EnabledChange || olay->type() == AppTheme::degisimOlayi())
        boya();
    return QPushButton::event(olay);
}

void SecenekDugmesi::boya()
{
    const TemaRenkleri r = AppTheme::renkler(AppTheme::koyuMu());
    const QColor kendi = renk_ ? AppColors::onTint(r.koyu, *renk_) : r.yazi;
    const QColor soluk = AppColors::saydam(r.ikincilYazi, 0.6);
    ortak::renkVer(baslik_, isEnabled() ? kendi : soluk);
    if (satir_)
        ortak::renkVer(satir_, isEnabled() ? r.ikincilYazi : soluk);
    if (ikonEtiketi_) {
        // Disabled wins over everything; otherwise the icon shares the title's own colour, or
        // takes the secondary text colour when there is none.
        const QColor ikonRengi = !isEnabled() ? soluk : renk_ ? kendi : r.ikincilYazi;
        ikonEtiketi_->setPixmap(ortak::ikonResmi(*ikon_, 22, ikonRengi));
    }
}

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
    // A button without an action is disabled. This test has to precede the move into the
    // connection below.
    setEnabled(static_cast<bool>(eylem));
    if (eylem)
        connect(this, &QAbstractButton::clicked, this, [eylem = std::move(eylem)] { eylem(); });
}

QSize SoftButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // Two side margins of 16, an icon of 18 and a gap of 8: a text 100 wide asks for 158 by 46.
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
    // Shrinks the text a pixel at a time until it fits beside the icon, stopping at 8 pixels. Only
    // the local copy of the font changes, so a wider button gets the full size back at the next
    // drawing.
    while (fm.horizontalAdvance(text()) > serbest && f.pixelSize() > 8) {
        f.setPixelSize(f.pixelSize() - 1);
        fm = QFontMetrics(f);
    }
    const int icerik = 26 + fm.horizontalAdvance(text());
    // Centres icon and text together but never starts left of 16. At width 200 with a text of 100
    // the content is 126, so it starts at 37.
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
    // A loop count of -1 repeats until stopped: one turn a second for as long as the button is
    // busy.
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
    // Busy and allowed are kept apart, so the end of a busy spell does not enable a button its
    // owner has switched off. A direct setEnabled from outside is overwritten at the next change
    // of either.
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
    // Covers the busy state too, since being busy disables the button; the spinning arc is
    // therefore drawn in the secondary text colour.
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
        // Qt counts arc angles in sixteenths of a degree, negative being clockwise. At a quarter
        // of the turn the start is -1440, or 90 degrees clockwise, and the arc spans 270 degrees.
        // The inset of 1.2 is half the pen, keeping the stroke inside the icon's square.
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
        // A checkable button has already flipped itself when the click arrives, so it is put back
        // to the held state. The owner hears the opposite of that state and confirms it through
        // setIsaretli; without that call nothing changes on screen.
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
    // Starts from the progress now shown, so a change in mid-animation turns back from there, say
    // from 0.4, without a jump.
    animasyon_->setStartValue(gecis_);
    animasyon_->setEndValue(isaretli ? 1.0 : 0.0);
    animasyon_->start();
}

QSize CircleCheck::sizeHint() const
{
    return {boyut_ + 12, boyut_ + 8};
}

void CircleCheck::mouseDoubleClickEvent(QMouseEvent *olay)
{
    // Qt would treat the second press of a double click as another press; swallowing it keeps a
    // double click from asking for two changes.
    olay->accept();
}

void CircleCheck::paintEvent(QPaintEvent *)
{
    const bool koyu = AppColors::dark(this);
    const double t = gecis_;
    // Ease-out cubic for the fill, ease-out back for the tick.
    const double dolguT = 1 - std::pow(1 - t, 3);
    const double c1 = 1.70158, c3 = c1 + 1;
    // The tick overshoots and settles: halfway through, its scale is about 1.09, and at the end
    // exactly 1. The test for zero keeps rounding from leaving a speck in the unmarked state.
    const double tikT = t <= 0 ? 0 : 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF daire((width() - boyut_) / 2.0, (height() - boyut_) / 2.0, boyut_, boyut_);
    const QColor bosDolgu = AppColors::saydam(renk_, koyu ? 0.14 : 0.09);
    const QColor bosKenar = AppColors::saydam(renk_, koyu ? 0.35 : 0.28);
    p.setBrush(AppColors::karistir(bosDolgu, renk_, dolguT));
    p.setPen(QPen(AppColors::karistir(bosKenar, renk_, dolguT), 1.4));
    p.drawEllipse(daire.adjusted(0.7, 0.7, -0.7, -0.7));
    // The owner's icon fades out within the first 150 of the 220 milliseconds: at half progress
    // about 0.27 of its opacity is left, and from about 0.68 on it is not drawn.
    const double saatOpak = std::max(0.0, 1 - t * 220 / 150);
    if (saatOpak > 0) {
        const double b = boyut_ * 0.48;
        ortak::ikonCiz(p, ikon_, QRectF(daire.center().x() - b / 2, daire.center().y() - b / 2, b, b),
                       AppColors::saydam(renk_, (koyu ? 0.6 : 0.5) * saatOpak));
    }
    if (tikT > 0) {
        // The tick grows from the centre of the circle, up to 0.6 of its diameter once the
        // overshoot has settled.
        const double b = boyut_ * 0.6 * tikT;
        ortak::ikonCiz(p, Ikon::onay, QRectF(daire.center().x() - b / 2, daire.center().y() - b / 2, b, b),
                       Qt::white);
    }
}
