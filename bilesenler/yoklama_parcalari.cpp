/*
 * Builds the ready-made widgets of a roll-call page and leaves their behaviour to the caller.
 * GunSatiri keeps no date of its own: setGun gives it a text and says whether "Bugün" shows, and
 * presses go straight to the two callbacks from its constructor. The free functions return new
 * widgets with their object names set, and their signals are still to be connected. The number pad
 * is built in two steps, since panoDugmesi adds to the layout that panoSatiri installed.
 */
#include "bilesenler/yoklama_parcalari.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yoklama_ikonlari.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

QPushButton *kucukDugme(const QString &ad, const QString &metin, QWidget *ebeveyn)
{
    QPushButton *d = ortak::dugme(metin, DugmeRolu::metin, std::nullopt, std::nullopt, ebeveyn);
    d->setObjectName(ad);
    d->setFont(AppTheme::yazi(13, 700));
    return d;
}

} // namespace

GunSatiri::GunSatiri(std::function<void()> bugun, std::function<void()> tarihSec, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    auto *takvim = new QLabel(this);
    // A pixmap keeps the accent colour it was drawn with, so the same lambda draws it now and is
    // handed on for theme changes.
    const auto takvimiBoya = [takvim] { takvim->setPixmap(ortak::ikonResmi(Ikon::takvim, 20, AppColors::accentText(takvim))); };
    takvimiBoya();
    ortak::temaDegisince(takvim, takvimiBoya);
    d->addWidget(takvim);
    metin_ = ortak::etiket(QString(), AppTheme::yazi(15, 700), ortak::TemaRengi::yazi, this);
    metin_->setObjectName(QStringLiteral("tarih"));
    metin_->setWordWrap(true);
    // The stretch gives the date all spare width, which pushes both buttons to the right edge.
    d->addWidget(metin_, 1);
    bugun_ = kucukDugme(QStringLiteral("bugun"), QStringLiteral("Bugün"), this);
    // The callbacks are called without a check, so neither may be empty.
    connect(bugun_, &QPushButton::clicked, this, std::move(bugun));
    d->addWidget(bugun_);
    tarihSec_ = kucukDugme(QStringLiteral("tarih_sec"), QStringLiteral("Tarih seç"), this);
    ortak::ikonVer(tarihSec_, Ikon::takvim, 16);
    connect(tarihSec_, &QPushButton::clicked, this, std::move(tarihSec));
    d->addWidget(tarihSec_);
}

void GunSatiri::setGun(const QString &metin, bool baskaGun)
{
    metin_->setText(metin);
    // Until the first setGun the button is not hidden and the date is empty, so call it before the
    // row is shown.
    bugun_->setVisible(baskaGun);
}

QString GunSatiri::metin() const
{
    return metin_->text();
}

namespace yoklama_parcalari {

QPushButton *numaraDugmesi(QWidget *ebeveyn)
{
    QPushButton *d = ortak::dugme(QStringLiteral("Numara ile"), DugmeRolu::cerceveli, std::nullopt, std::nullopt, ebeveyn);
    d->setObjectName(QStringLiteral("numara_ile"));
    ortak::ikonVer(d, yoklama_ikonlari::cizici(YoklamaIkonu::tuslar), 20);
    d->setMinimumHeight(44);
    d->setFont(AppTheme::yazi(14, 700));
    return d;
}

QLineEdit *aramaAlani(QWidget *ebeveyn)
{
    auto *a = new QLineEdit(ebeveyn);
    a->setObjectName(QStringLiteral("arama"));
    a->setPlaceholderText(QStringLiteral("Öğrenci adı veya numarası ara"));
    a->setClearButtonEnabled(true);
    // The action has no slot: it only puts the magnifier in front of the text.
    a->addAction(ortak::temaIkonu(Ikon::ara, ortak::TemaRengi::ikincilYazi),
                 QLineEdit::LeadingPosition);
    a->setMinimumHeight(40);
    return a;
}

// `satir` is only an output: whatever it held is overwritten with the new layout.
QScrollArea *cipSatiri(QHBoxLayout *&satir, QWidget *ebeveyn)
{
    auto *k = new QScrollArea(ebeveyn);
    k->setFrameShape(QFrame::NoFrame);
    // The inner widget fills the viewport but never shrinks below its chips' minimum width; beyond
    // that the row scrolls sideways.
    k->setWidgetResizable(true);
    k->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    k->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    k->setFixedHeight(50);
    auto *ic = new QWidget;
    satir = new QHBoxLayout(ic);
    satir->setContentsMargins(0, 2, 0, 2);
    satir->setSpacing(8);
    // Set after the layout is installed, so that chips added later still resize the content. The
    // scroll area owns `ic` from here on.
    k->setWidget(ic);
    return k;
}

// Comes without text and not hidden, so the caller sets both.
BilgiKutusu *yuklemeUyarisi(QWidget *ebeveyn)
{
    auto *k = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi, ebeveyn);
    k->setObjectName(QStringLiteral("yukleme_uyarisi"));
    return k;
}

BilgiKutusu *saltOkunurKutusu(QWidget *ebeveyn)
{
    auto *k = new BilgiKutusu(QStringLiteral("Yalnızca görüntüleme: başka günlerin yoklaması değiştirilemez."),
                              QColor::fromRgba(AppTheme::kehribar), Ikon::goz, ebeveyn);
    k->setObjectName(QStringLiteral("salt_okunur"));
    return k;
}

BilgiKutusu *listeBosKutusu(const QString &metin, QWidget *ebeveyn)
{
    auto *k = new BilgiKutusu(metin, QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi, ebeveyn);
    k->setObjectName(QStringLiteral("liste_bos"));
    return k;
}

QWidget *panoSatiri(QWidget *baglam)
{
    auto *satir = new QWidget(baglam);
    auto *d = new QHBoxLayout(satir);
    d->setContentsMargins(0, 4, 0, 0);
    d->setSpacing(8);
    return satir;
}

// `isaretli` is used only while building; the button does not remember it.
QPushButton *isaretDugmesi(const QString &metin, const QColor &renk, bool isaretli, QWidget *ebeveyn)
{
    // The mark in force filled in its colour, the others outlined in theirs.
    auto *b = new QPushButton(metin, ebeveyn);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { font-weight: 800; border-radius: 12px; }"));
    ortak::rolVer(b, isaretli ? DugmeRolu::birincil : DugmeRolu::cerceveli, renk);
    return b;
}

QPushButton *panoDugmesi(QWidget *satir, const QString &ad, const QString &metin, const QColor &renk, bool isaretli)
{
    QPushButton *b = isaretDugmesi(metin, renk, isaretli, satir);
    b->setObjectName(ad);
    b->setMinimumHeight(50);
    // The cast is unchecked: `satir` must carry a QHBoxLayout, as panoSatiri's does. Equal stretch
    // shares the width: three buttons in 316 pixels, less two gaps of 8, get 100 each if their
    // texts fit.
    static_cast<QHBoxLayout *>(satir->layout())->addWidget(b, 1);
    return b;
}

} // namespace yoklama_parcalari
