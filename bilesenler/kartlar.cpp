/*
 * Supplies the headings, cards, icon tiles, progress bar and form column that pages are put
 * together from. Some of these widgets only arrange child labels and layouts; the others keep a
 * value or picture and draw it in paintEvent, so their setters change the stored state and call
 * update(). The painted tile and bar ask whether the theme is dark at each paint and keep no shade
 * worked out earlier. SectionLabel cannot do that, because its child labels hold a finished colour
 * and pixmap, so it colours them again when the theme changes.
 */
#include "bilesenler/kartlar.h"

#include "bilesenler/ortak.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A one-line plain-text label of a heading, cut with an ellipsis.
QLabel *kisalan(const QFont &yazi, QWidget *ebeveyn)
{
    // Callers get a plain QLabel pointer, and QLabel's setText and text are not virtual, so the
    // label keeps the whole text and text() returns it uncut.
    auto *l = new ortak::KisalanEtiket(ebeveyn);
    l->setTextFormat(Qt::PlainText);
    l->setFont(yazi);
    return l;
}

} // namespace

// --- UstBaslik

UstBaslik::UstBaslik(const QString &ust, const QString &baslik, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(1);
    ust_ = kisalan(AppTheme::yazi(10.5, 800, 1.1), this);
    ust_->setObjectName(QStringLiteral("ust"));
    // The mark is made before the title, so the title stays the heading's
    // last label, as callers find it.
    isaret_ = ortak::duzEtiket(QString(), AppTheme::yazi(19, 700, -0.3), this);
    isaret_->setObjectName(QStringLiteral("isaret"));
    // The fixed width makes the title give way when room runs short, so the mark is never
    // squeezed.
    isaret_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    isaret_->hide();
    baslik_ = kisalan(AppTheme::yazi(19, 700, -0.3), this);
    baslik_->setObjectName(QStringLiteral("baslik"));
    // The title takes no more than its text, so the mark follows it closely.
    auto *satir = new QHBoxLayout;
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    satir->addWidget(baslik_);
    satir->addWidget(isaret_);
    satir->addStretch(1);
    d->addWidget(ust_);
    d->addLayout(satir);
    setMetinler(ust, baslik);
    // Needs all three labels to exist already, since it writes to each of them.
    ortak::temaRengiVer(ust_, ortak::TemaRengi::vurguYazi);
}

// Leaving out `isaret` clears and hides a mark set earlier, so a caller that only changes the
// title must pass the mark again to keep it.
void UstBaslik::setMetinler(const QString &ust, const QString &baslik, const QString &isaret)
{
    ust_->setText(excel_okuma::trBuyuk(ust));
    baslik_->setText(baslik);
    isaret_->setText(isaret);
    isaret_->setVisible(!isaret.isEmpty());
}

// --- SectionLabel

SectionLabel::SectionLabel(const QString &metin, std::optional<Ikon> ikon, QWidget *sonEk, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , ikon_(ikon)
{
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    if (ikon_) {
        ikonEtiketi_ = new QLabel(this);
        d->addWidget(ikonEtiketi_);
    }
    metin_ = kisalan(AppTheme::yazi(11.5, 700, 0.7), this);
    metin_->setText(excel_okuma::trBuyuk(metin));
    // The stretch gives the text all spare width, which pushes a trailing control to the far end
    // of the row.
    d->addWidget(metin_, 1);
    if (sonEk)
        d->addWidget(sonEk);
    renkleriGuncelle();
    ortak::temaDegisince(this, [this] { renkleriGuncelle(); });
}

// Returns the text in capitals, as the constructor or setMetin stored it, not in the caller's
// spelling.
QString SectionLabel::metin() const
{
    return metin_->text();
}

void SectionLabel::setMetin(const QString &metin)
{
    metin_->setText(excel_okuma::trBuyuk(metin));
}

void SectionLabel::renkleriGuncelle()
{
    const QColor renk = AppColors::secondaryText(this);
    ortak::renkVer(metin_, renk);
    // The icon's label is made only when `ikon_` has a value, so this check also covers reading
    // `*ikon_`. The pixmap has its colour painted in and must be made anew for each theme.
    if (ikonEtiketi_)
        ikonEtiketi_->setPixmap(ortak::ikonResmi(*ikon_, 15, renk));
}

// --- IconTile

IconTile::IconTile(Ikon ikon, const QColor &renk, int boyut, QWidget *ebeveyn)
    : IconTile(ortak::cizici(ikon), renk, boyut, ebeveyn)
{
}

IconTile::IconTile(IkonCizici ikon, const QColor &renk, int boyut, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , ikon_(std::move(ikon))
    , renk_(renk)
    , boyut_(boyut)
{
    setFixedSize(boyut, boyut);
}

void IconTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ciz(p, QPointF(0, 0), ikon_, renk_, boyut_, AppColors::dark(this));
}

void IconTile::ciz(QPainter &p, const QPointF &konum, Ikon ikon, const QColor &renk, int boyut, bool koyu)
{
    ciz(p, konum, ortak::cizici(ikon), renk, boyut, koyu);
}

// Static, so another widget's painter can draw the same tile without creating an IconTile. All
// sizes follow `boyut`: at 50 the corner radius is 14 and the icon is 26 wide, set in by (50 - 26)
// / 2 = 12 on each side.
void IconTile::ciz(QPainter &p, const QPointF &konum, const IkonCizici &ikon, const QColor &renk, int boyut, bool koyu)
{
    // The shift, pen and brush set below must not leak into the caller's further drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(konum);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::saydam(renk, koyu ? 0.18 : 0.11));
    p.drawRoundedRect(QRectF(0, 0, boyut, boyut), 0.28 * boyut, 0.28 * boyut);
    const double b = 0.52 * boyut;
    ikon(p, QRectF((boyut - b) / 2, (boyut - b) / 2, b, b), AppColors::onTint(koyu, renk));
    p.restore();
}

// --- ProgressLine

ProgressLine::ProgressLine(double deger, const QColor &renk, int yukseklik, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , deger_(sinirla(deger))
    , renk_(renk)
    , yukseklik_(yukseklik)
{
    setFixedHeight(yukseklik);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double ProgressLine::sinirla(double deger)
{
    // NaN fails every comparison, so std::clamp would hand it back unchanged and deger() would
    // report it.
    if (std::isnan(deger))
        return 0;
    // For example, -0.2 becomes 0 and 1.7 becomes 1, so the filled part never runs past the track.
    return std::clamp(deger, 0.0, 1.0);
}

void ProgressLine::setDeger(double deger)
{
    deger_ = sinirla(deger);
    update();
}

void ProgressLine::paintEvent(QPaintEvent *)
{
    const bool koyu = AppColors::dark(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::saydam(renk_, koyu ? 0.18 : 0.12));
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    // At 0 only the tinted track shows. Otherwise the fill covers that share of the width: 0.25 of
    // a bar 200 wide is 50.
    if (deger_ > 0) {
        p.setBrush(renk_);
        p.drawRoundedRect(QRectF(0, 0, width() * deger_, height()), 8, 8);
    }
}

// --- Ikon3BResmi

Ikon3BResmi::Ikon3BResmi(Ikon3B deger, int boyut, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , boyut_(boyut)
{
    setFixedSize(boyut, boyut);
    setDeger(deger);
}

void Ikon3BResmi::setDeger(Ikon3B deger)
{
    // While a picture cannot be had, the previous one stays.
    QPixmap yeni(QStringLiteral(":/assets/ikonlar/") + ikon3b::dosya(deger) + QStringLiteral(".png"));
    if (!yeni.isNull())
        resim_ = yeni;
    update();
}

void Ikon3BResmi::paintEvent(QPaintEvent *)
{
    // Stays null until a first picture loads; the widget then keeps its fixed size but draws
    // nothing.
    if (resim_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(0, 0, boyut_, boyut_), resim_);
}

// --- Kart

Kart::Kart(QWidget *ebeveyn, double yaricap, int icBosluk)
    : QWidget(ebeveyn)
    , yaricap_(yaricap)
    , duzen_(new QVBoxLayout(this))
{
    duzen_->setContentsMargins(icBosluk, icBosluk, icBosluk, icBosluk);
    duzen_->setSpacing(14);
}

// Passing std::nullopt takes the tint off again; the colour is handed to the card box at the next
// paint.
void Kart::setKenarRengi(std::optional<QColor> renk)
{
    kenar_ = std::move(renk);
    update();
}

void Kart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    AppDecor::card(this, yaricap_, kenar_).ciz(p, QRectF(rect()));
}

// --- FormGovdesi

FormGovdesi::FormGovdesi(bool usteHizali, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , kaydirma_(new QScrollArea(this))
{
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(kaydirma_);
    // Lets the content follow the viewport's size; without it the column could not be centred or
    // narrowed with the window.
    kaydirma_->setWidgetResizable(true);
    kaydirma_->setFrameShape(QFrame::NoFrame);
    kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    auto *icerik = new QWidget;
    kaydirma_->viewport()->setAutoFillBackground(false);
    auto *yatay = new QHBoxLayout(icerik);
    yatay->setContentsMargins(20, usteHizali ? 40 : 24, 20, 24);
    auto *sutunKutusu = new QWidget(icerik);
    sutunKutusu->setMaximumWidth(420);
    sutunKutusu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sutun_ = new QVBoxLayout(sutunKutusu);
    sutun_->setContentsMargins(0, 0, 0, 0);
    sutun_->setSpacing(0);
    yatay->addStretch(1);
    // The 100 to 1 stretch gives the column nearly all the width until it reaches its 420 limit,
    // and the side stretches share the rest equally. In a viewport 1000 wide, the margins leave
    // 960, so each side gets (960 - 420) / 2 = 270.
    yatay->addWidget(sutunKutusu, 100, usteHizali ? Qt::AlignTop : Qt::AlignVCenter);
    yatay->addStretch(1);
    kaydirma_->setWidget(icerik);
    // setWidget fills the content's background; the page shows through.
    icerik->setAutoFillBackground(false);
}

void FormGovdesi::ekle(QWidget *w)
{
    sutun_->addWidget(w);
}

void FormGovdesi::ekle(QLayout *l)
{
    sutun_->addLayout(l);
}

// The column's own spacing is 0, so gaps between entries have to be added here, in order with the
// ekle calls.
void FormGovdesi::boslukEkle(int piksel)
{
    sutun_->addSpacing(piksel);
}
