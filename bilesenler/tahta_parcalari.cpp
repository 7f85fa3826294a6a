#include "bilesenler/tahta_parcalari.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_duzeni.h"
#include "bilesenler/yukleniyor.h"
#include "theme/app_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor mavi = QColor::fromRgba(0xFF34558B);
using tema_renk::yesil;

QToolButton *ikonDugmesi(Ikon ikon, std::optional<QColor> renk, const QString &ipucu, QWidget *ebeveyn)
{
    auto *d = new QToolButton(ebeveyn);
    d->setAutoRaise(true);
    ortak::rolVer(d, DugmeRolu::ikon, renk);
    ortak::ikonVer(d, ikon, 22);
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    d->setCursor(Qt::PointingHandCursor);
    return d;
}

} // namespace

// --- SifreRakamlari

SifreRakamlari::SifreRakamlari(std::optional<QString> sifre, double boyut, QWidget *ebeveyn)
    : QLabel(ebeveyn)
    , boyut_(boyut)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    ayarla(sifre);
}

QString SifreRakamlari::metin(const std::optional<QString> &sifre)
{
    return sifre ? tahta::bolunmus(*sifre) : QStringLiteral("•••  •••");
}

void SifreRakamlari::ayarla(const std::optional<QString> &sifre)
{
    QFont yazi = AppTheme::yazi(boyut_, 800, sifre ? 4 : 2);
    yazi.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    setFont(yazi);
    setText(metin(sifre));
}

// --- DurumNoktasi

DurumNoktasi::DurumNoktasi(bool bagli, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , bagli_(bagli)
{
    setFixedSize(10, 10);
}

void DurumNoktasi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(bagli_ ? yesil : AppColors::saydam(AppColors::secondaryText(this), 0.5));
    p.drawEllipse(QRectF(rect()));
}

// --- TahtaSatiri

TahtaSatiri::TahtaSatiri(const tahta::TahtaKaydi &tahta, bool mesgul, const QDateTime &simdi,
                         std::function<void()> dokun, std::function<void()> kilit, std::function<void()> mesgulken,
                         QWidget *ebeveyn)
    : Kart(ebeveyn, 16, 0)
    , tahta_(tahta)
    , dokun_(std::move(dokun))
{
    setObjectName(QStringLiteral("tahta_satiri"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(tahta.ad);
    auto *satir = new QHBoxLayout;
    satir->setContentsMargins(18, 12, 12, 12);
    satir->setSpacing(14);
    duzen()->addLayout(satir);

    satir->addWidget(new DurumNoktasi(tahta.cevrimici, this));
    auto *yazilar = new QVBoxLayout;
    yazilar->setSpacing(2);
    // A long name ends in "…" and is read whole in its tooltip, as typed.
    auto *ad = new ortak::KisalanEtiket(tahta.ad, this);
    ad->setTextFormat(Qt::PlainText);
    ad->setFont(AppTheme::yazi(17, 700));
    ortak::temaRengiVer(ad, ortak::TemaRengi::yazi);
    ad->setObjectName(QStringLiteral("ad"));
    durum_ = ortak::etiket(tahta::durumMetni(tahta, simdi), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, this);
    durum_->setObjectName(QStringLiteral("durum"));
    yazilar->addWidget(ad);
    yazilar->addWidget(durum_);
    satir->addLayout(yazilar, 1);

    if (mesgul) {
        auto *isaret = new NobetSaatiYukleniyor(22, std::nullopt, this);
        isaret->setObjectName(QStringLiteral("mesgul"));
        // The lock button waiting on its command: a press on it (a second
        // press on the lock, a moment late) is held here rather than let
        // through to the row, whose sheet would open under the pointer.
        isaret->setEnabled(false);
        if (mesgulken)
            ortak::mesgulkenBasilinca(isaret, std::move(mesgulken));
        mesgul_ = isaret;
        satir->addWidget(isaret);
    } else {
        kilit_ = tahta.kilitli ? ikonDugmesi(Ikon::kilit, mavi, QStringLiteral("Kilidi aç"), this)
                               : ikonDugmesi(Ikon::kilitAcik, yesil, QStringLiteral("Kilitle"), this);
        kilit_->setObjectName(QStringLiteral("kilit"));
        connect(kilit_, &QToolButton::clicked, this, [kilit = std::move(kilit)] { kilit(); });
        satir->addWidget(kilit_);
    }
    auto *ok = new QLabel(this);
    ortak::ikonVer(ok, Ikon::sagOk, 18, ortak::TemaRengi::ikincilYazi);
    satir->addWidget(ok);
}

QString TahtaSatiri::durumMetni() const
{
    return durum_->text();
}

void TahtaSatiri::mouseReleaseEvent(QMouseEvent *olay)
{
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()) && dokun_)
        dokun_();
    Kart::mouseReleaseEvent(olay);
}

// --- DuyuruSatiri

DuyuruSatiri::DuyuruSatiri(const tahta::Duyuru &duyuru, std::function<void()> sil, QWidget *ebeveyn)
    : Kart(ebeveyn, 16, 0)
{
    setObjectName(QStringLiteral("duyuru_satiri"));
    auto *satir = new QHBoxLayout;
    satir->setContentsMargins(18, 12, 10, 12);
    satir->setSpacing(12);
    duzen()->addLayout(satir);
    auto *yazilar = new QVBoxLayout;
    yazilar->setSpacing(4);
    QLabel *metin = ortak::etiket(duyuru.metin, AppTheme::yazi(15, 500), ortak::TemaRengi::yazi, this);
    metin->setObjectName(QStringLiteral("metin"));
    metin->setWordWrap(true);
    // An expired row is drawn faded: what it would show in the secondary
    // colour takes the text colour, so that it still reads through the fade.
    const ortak::TemaRengi ikincil = duyuru.gecerli ? ortak::TemaRengi::ikincilYazi : ortak::TemaRengi::yazi;
    ikinci_ = ortak::etiket(tahta::duyuruDurumu(duyuru) + QStringLiteral("  •  ") + duyuru.olusturan,
                            AppTheme::yazi(12), ikincil, this);
    ikinci_->setObjectName(QStringLiteral("ikinci"));
    yazilar->addWidget(metin);
    yazilar->addWidget(ikinci_);
    satir->addLayout(yazilar, 1);
    if (sil) {
        sil_ = ikonDugmesi(Ikon::cop, std::nullopt, QStringLiteral("Sil"), this);
        sil_->setObjectName(QStringLiteral("sil"));
        ortak::rolVer(sil_, DugmeRolu::ikon, ikincil);
        connect(sil_, &QToolButton::clicked, this, [sil = std::move(sil)] { sil(); });
        satir->addWidget(sil_, 0, Qt::AlignTop);
    }
    if (!duyuru.gecerli) {
        auto *etki = new QGraphicsOpacityEffect(this);
        etki->setOpacity(0.55);
        setGraphicsEffect(etki);
    }
}

QString DuyuruSatiri::ikinciSatir() const
{
    return ikinci_->text();
}

double DuyuruSatiri::opaklik() const
{
    auto *etki = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    return etki ? etki->opacity() : 1.0;
}
