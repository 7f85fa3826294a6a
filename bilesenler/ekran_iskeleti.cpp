/*
 * Puts a title bar over a QStackedLayout of three pages: loading view, load error and scrolling
 * page. The constructor builds all three at once and the show methods only change the current one,
 * so what a screen has put into its page survives a reload. The loading view is added first and is
 * therefore what shows until a method switches. The back button, the action and the busy line are
 * inserted later by position, so they depend on the order in which the constructor filled the
 * layouts.
 */
#include "bilesenler/ekran_iskeleti.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

EkranIskeleti::EkranIskeleti(const QString &baslik, const QString &yukleniyorMetni, int sayfaGenisligi,
                             std::function<void()> tekrar, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , baslik_(baslik)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    ustCubuk_ = new QWidget(this);
    auto *ud = new QHBoxLayout(ustCubuk_);
    ud->setContentsMargins(24, 16, 20, 10);
    ust_ = new UstBaslik(QString(), baslik, ustCubuk_);
    ud->addWidget(ust_, 1);
    d->addWidget(ustCubuk_);

    auto *govdeKutusu = new QWidget(this);
    govde_ = new QStackedLayout(govdeKutusu);
    yukleniyor_ = new OrtadaYukleniyor(yukleniyorMetni, govdeKutusu);
    govde_->addWidget(yukleniyor_);
    auto *hata = new FormGovdesi(false, govdeKutusu);
    hataKutusu_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, hata);
    hata->ekle(hataKutusu_);
    auto *tekrarDugmesi = ortak::dugme(QStringLiteral("Tekrar dene"), DugmeRolu::cerceveli, Ikon::yenile,
                                       std::nullopt, hata);
    tekrarDugmesi->setObjectName(QStringLiteral("tekrar"));
    // An empty std::function throws when it is called, so without `tekrar` the click stays
    // unconnected.
    if (tekrar)
        connect(tekrarDugmesi, &QPushButton::clicked, this, std::move(tekrar));
    hata->ekle(tekrarDugmesi);
    hataSayfasi_ = hata;
    govde_->addWidget(hataSayfasi_);

    kaydirma_ = new QScrollArea(govdeKutusu);
    kaydirma_->setFrameShape(QFrame::NoFrame);
    kaydirma_->setWidgetResizable(true);
    auto *tasiyici = new QWidget;
    auto *td = new QHBoxLayout(tasiyici);
    td->setContentsMargins(20, 6, 20, 28);
    sayfa_ = new QWidget(tasiyici);
    sayfa_->setMaximumWidth(sayfaGenisligi);
    td->addStretch();
    // The spacers have stretch 0 against the page's 100, so the page takes the width first, up to
    // its maximum; what is left over is shared by the two sides, which centres it.
    td->addWidget(sayfa_, 100);
    td->addStretch();
    kaydirma_->setWidget(tasiyici);
    govde_->addWidget(kaydirma_);
    d->addWidget(govdeKutusu, 1);
    sayfaDuzeni_ = new QVBoxLayout(sayfa_);
    sayfaDuzeni_->setContentsMargins(0, 0, 0, 0);
    sayfaDuzeni_->setSpacing(12);
}

QToolButton *EkranIskeleti::geriEkle(std::function<void()> geri)
{
    auto *d = new QToolButton(ustCubuk_);
    d->setObjectName(QStringLiteral("geri"));
    ortak::rolVer(d, DugmeRolu::ikon);
    ortak::ikonVer(d, Ikon::geri, 22);
    d->setAutoRaise(true);
    d->setToolTip(QStringLiteral("Geri"));
    connect(d, &QToolButton::clicked, this, std::move(geri));
    // Position 0 puts the button before the title added by the constructor.
    static_cast<QHBoxLayout *>(ustCubuk_->layout())->insertWidget(0, d);
    ustCubuk_->layout()->setContentsMargins(16, 16, 20, 10);
    return d;
}

QPushButton *EkranIskeleti::eylemEkle(const QString &ad, const QString &ipucu, Ikon ikon, std::function<void()> eylem)
{
    QPushButton *d = ortak::ikonDugmesi(ikon, ipucu, std::nullopt, ustCubuk_);
    d->setObjectName(ad);
    connect(d, &QPushButton::clicked, this, std::move(eylem));
    ustCubuk_->layout()->addWidget(d);
    return d;
}

QWidget *EkranIskeleti::mesgulCubuguEkle()
{
    auto *c = new MesgulCizgisi(3, this);
    c->setObjectName(QStringLiteral("mesgul"));
    c->hide();
    // The title bar is at 0 and the body at 1, so the line lands between them and pushes the body
    // down.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, c);
    return c;
}

void EkranIskeleti::okuluYaz()
{
    // Without a profile the overline is emptied and the title stays.
    const auto &profil = OturumKapsami::oku().profil();
    ust_->setMetinler(profil ? profil->okul.baslikAdi() : QString(), baslik_);
}

void EkranIskeleti::yukleniyorGoster()
{
    govde_->setCurrentWidget(yukleniyor_);
}

void EkranIskeleti::hataGoster(const QString &metin)
{
    // The text is set before the switch, so the text of an earlier error does not show.
    hataKutusu_->setMetin(metin);
    govde_->setCurrentWidget(hataSayfasi_);
}

void EkranIskeleti::sayfaGoster()
{
    govde_->setCurrentWidget(kaydirma_);
}
