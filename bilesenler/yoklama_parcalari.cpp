#include "bilesenler/yoklama_parcalari.h"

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
    auto *d = new QPushButton(metin, ebeveyn);
    d->setObjectName(ad);
    d->setFlat(true);
    d->setCursor(Qt::PointingHandCursor);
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
    takvim->setPixmap(ortak::ikonResmi(Ikon::takvim, 20, AppColors::accentText(this)));
    d->addWidget(takvim);
    metin_ = ortak::etiket(QString(), AppTheme::yazi(15, 700), ortak::TemaRengi::yazi, this);
    metin_->setObjectName(QStringLiteral("tarih"));
    metin_->setWordWrap(true);
    d->addWidget(metin_, 1);
    bugun_ = kucukDugme(QStringLiteral("bugun"), QStringLiteral("Bugün"), this);
    connect(bugun_, &QPushButton::clicked, this, std::move(bugun));
    d->addWidget(bugun_);
    tarihSec_ = kucukDugme(QStringLiteral("tarih_sec"), QStringLiteral("Tarih seç"), this);
    tarihSec_->setIcon(QIcon(ortak::ikonResmi(Ikon::takvim, 16, AppColors::accentText(this))));
    connect(tarihSec_, &QPushButton::clicked, this, std::move(tarihSec));
    d->addWidget(tarihSec_);
}

void GunSatiri::setGun(const QString &metin, bool baskaGun)
{
    metin_->setText(metin);
    bugun_->setVisible(baskaGun);
}

QString GunSatiri::metin() const
{
    return metin_->text();
}

namespace yoklama_parcalari {

QPushButton *numaraDugmesi(QWidget *ebeveyn)
{
    auto *d = new QPushButton(QStringLiteral("Numara ile"), ebeveyn);
    d->setObjectName(QStringLiteral("numara_ile"));
    d->setIcon(QIcon(yoklama_ikonlari::resim(YoklamaIkonu::tuslar, 20, AppColors::accentText(ebeveyn))));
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
    a->addAction(QIcon(ortak::ikonResmi(Ikon::ara, 18, AppColors::secondaryText(ebeveyn))),
                 QLineEdit::LeadingPosition);
    a->setMinimumHeight(40);
    return a;
}

QScrollArea *cipSatiri(QHBoxLayout *&satir, QWidget *ebeveyn)
{
    auto *k = new QScrollArea(ebeveyn);
    k->setFrameShape(QFrame::NoFrame);
    k->setWidgetResizable(true);
    k->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    k->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    k->setFixedHeight(50);
    auto *ic = new QWidget;
    satir = new QHBoxLayout(ic);
    satir->setContentsMargins(0, 2, 0, 2);
    satir->setSpacing(8);
    k->setWidget(ic);
    return k;
}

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

QPushButton *panoDugmesi(QWidget *satir, const QString &ad, const QString &metin, const QColor &renk, bool isaretli)
{
    auto *b = new QPushButton(metin, satir);
    b->setObjectName(ad);
    b->setMinimumHeight(50);
    b->setStyleSheet(isaretli ? QStringLiteral("QPushButton { background: %1; color: white; font-weight: 800; "
                                               "border-radius: 10px; }")
                                    .arg(renk.name())
                              : QStringLiteral("QPushButton { color: %1; border: 1.6px solid %1; font-weight: 800; "
                                               "border-radius: 10px; }")
                                    .arg(renk.name()));
    static_cast<QHBoxLayout *>(satir->layout())->addWidget(b, 1);
    return b;
}

} // namespace yoklama_parcalari
