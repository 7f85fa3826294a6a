/*
 * Builds the widgets of the boards screen: the code label, the connection dot, the board row and
 * the announcement row. A board row keeps its own copy of the board; `guncelle` replaces that copy
 * and refreshes only what changed, and the actions receive the copy as it stands when they run.
 * Its lock slot holds either the lock button or the progress mark, and `kilidiKur` is what swaps
 * them. Announcement rows have no update method: their content and fading are fixed at
 * construction.
 */
#include "bilesenler/tahta_parcalari.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yukleniyor.h"
#include "theme/app_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Colours the lock button of a locked board; `yesil` colours that of an unlocked one, and the dot
// of a connected board.
const QColor mavi = QColor::fromRgba(0xFF34558B);
using tema_renk::yesil;

QToolButton *ikonDugmesi(Ikon ikon, std::optional<QColor> renk, const QString &ipucu, QWidget *ebeveyn)
{
    auto *d = new QToolButton(ebeveyn);
    d->setAutoRaise(true);
    ortak::rolVer(d, DugmeRolu::ikon, renk);
    ortak::ikonVer(d, ikon, 22);
    // The button has no text, so the same hint also names it for screen readers.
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
    // Only a missing value gives the placeholder; an empty string is still treated as a code and
    // goes to `bolunmus`.
    return sifre ? tahta::bolunmus(*sifre) : QStringLiteral("•••  •••");
}

void SifreRakamlari::ayarla(const std::optional<QString> &sifre)
{
    // The font is built anew at each change because its last argument depends on whether there is
    // a code (4) or only the placeholder (2).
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

void DurumNoktasi::ayarla(bool bagli)
{
    // Rows pass their state on at each refresh, so an unchanged dot is not repainted.
    if (bagli_ == bagli)
        return;
    bagli_ = bagli;
    update();
}

void DurumNoktasi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The colour is looked up at each paint, so the grey of a disconnected dot follows the theme
    // without being stored.
    p.setBrush(bagli_ ? yesil : AppColors::saydam(AppColors::secondaryText(this), 0.5));
    p.drawEllipse(QRectF(rect()));
}

// --- TahtaSatiri

TahtaSatiri::TahtaSatiri(const tahta::TahtaKaydi &tahta, bool mesgul, const QDateTime &simdi, Eylem dokun,
                         Eylem kilit, Eylem mesgulken, QWidget *ebeveyn)
    : Kart(ebeveyn, 16, 0)
    , tahta_(tahta)
    , dokun_(std::move(dokun))
    , kilitEylemi_(std::move(kilit))
    , mesgulEylemi_(std::move(mesgulken))
{
    setObjectName(QStringLiteral("tahta_satiri"));
    setCursor(Qt::PointingHandCursor);
    satir_ = new QHBoxLayout;
    satir_->setContentsMargins(18, 12, 12, 12);
    satir_->setSpacing(14);
    duzen()->addLayout(satir_);

    nokta_ = new DurumNoktasi(tahta.cevrimici, this);
    satir_->addWidget(nokta_);
    auto *yazilar = new QVBoxLayout;
    yazilar->setSpacing(2);
    // A long name ends in "…" and is read whole in its tooltip, as typed.
    ad_ = new ortak::KisalanEtiket(this);
    ad_->setTextFormat(Qt::PlainText);
    ad_->setFont(AppTheme::yazi(17, 700));
    ortak::temaRengiVer(ad_, ortak::TemaRengi::yazi);
    ad_->setObjectName(QStringLiteral("ad"));
    durum_ = ortak::etiket(QString(), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, this);
    durum_->setObjectName(QStringLiteral("durum"));
    yazilar->addWidget(ad_);
    yazilar->addWidget(durum_);
    satir_->addLayout(yazilar, 1);
    // Has to come before the chevron is added: the first call appends to the layout, and later
    // ones replace the widget in that same place.
    kilidiKur(mesgul);
    auto *ok = new QLabel(this);
    ortak::ikonVer(ok, Ikon::sagOk, 18, ortak::TemaRengi::ikincilYazi);
    satir_->addWidget(ok);
    // Fills in the texts. `tahta_` and the lock slot already match the arguments, so this call
    // does not build the lock control a second time.
    guncelle(tahta, mesgul, simdi);
}

void TahtaSatiri::guncelle(const tahta::TahtaKaydi &tahta, bool mesgul, const QDateTime &simdi)
{
    // Worked out before `tahta_` is overwritten, as it compares the old lock state with the new.
    // While the row stays busy a changed lock state rebuilds nothing; the button made when the
    // command ends reads the state then current.
    const bool kilitBaska = mesgul != (mesgul_ != nullptr) || (!mesgul && tahta.kilitli != tahta_.kilitli);
    tahta_ = tahta;
    setAccessibleName(tahta.ad);
    // Every command and the sheet go to the board by its id: a board the
    // list gave none is shown but not acted on.
    if (!ortak::kaydaBagla(this, QStringLiteral("tahta"), tahta.id))
        setCursor(Qt::ArrowCursor);
    nokta_->ayarla(tahta.cevrimici);
    if (ad_->text() != tahta.ad)
        ad_->setText(tahta.ad);
    const QString durum = tahta::durumMetni(tahta, simdi);
    if (durum_->text() != durum)
        durum_->setText(durum);
    if (kilitBaska)
        kilidiKur(mesgul);
}

void TahtaSatiri::kilidiKur(bool mesgul)
{
    // At most one of the two pointers is set; both are null only on the first call, from the
    // constructor.
    QWidget *eski = kilit_ ? static_cast<QWidget *>(kilit_) : mesgul_;
    kilit_ = nullptr;
    mesgul_ = nullptr;
    QWidget *yeni = nullptr;
    if (mesgul) {
        auto *isaret = new NobetSaatiYukleniyor(22, std::nullopt, this);
        isaret->setObjectName(QStringLiteral("mesgul"));
        // The lock button waiting on its command: a press on it (a second
        // press on the lock, a moment late) is held here rather than let
        // through to the row, whose sheet would open under the pointer.
        isaret->setEnabled(false);
        // The board is read from `tahta_` at the press, not captured here, so a mark that outlives
        // a refresh still passes on the current board.
        if (mesgulEylemi_)
            ortak::mesgulkenBasilinca(isaret, [this] { mesgulEylemi_(tahta_); });
        mesgul_ = isaret;
        yeni = isaret;
    } else {
        kilit_ = tahta_.kilitli ? ikonDugmesi(Ikon::kilit, mavi, QStringLiteral("Kilidi aç"), this)
                                : ikonDugmesi(Ikon::kilitAcik, yesil, QStringLiteral("Kilitle"), this);
        kilit_->setObjectName(QStringLiteral("kilit"));
        // It locks or unlocks: a press meant for the one never does the other.
        ortak::kaydaBagla(kilit_, QStringLiteral("tahta"), tahta_.id,
                          tahta_.kilitli ? QStringLiteral("kilitli") : QStringLiteral("acik"));
        connect(kilit_, &QToolButton::clicked, this, [this] {
            if (kilitEylemi_)
                kilitEylemi_(tahta_);
        });
        yeni = kilit_;
    }
    if (!eski) {
        satir_->addWidget(yeni);
        return;
    }
    // `replaceWidget` hands back the old layout item, which the caller owns; deleting it leaves
    // the widget itself alive.
    delete satir_->replaceWidget(eski, yeni);
    // The old control may be the button whose click led here, so it is destroyed only later from
    // the event loop. Hiding it keeps it from showing beside its replacement until then.
    eski->hide();
    eski->deleteLater();
}

QString TahtaSatiri::durumMetni() const
{
    return durum_->text();
}

void TahtaSatiri::mouseReleaseEvent(QMouseEvent *olay)
{
    // A press can be called off by dragging out of the row before letting go. `dokun_` may be
    // empty, and then a click does nothing.
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()) && dokun_)
        dokun_(tahta_);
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
    // Announcements wrap and make the row taller, unlike board names, which are cut to one line.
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
    // Without a delete action `sil_` stays null, so callers of `silDugmesi` have to expect that.
    if (sil) {
        sil_ = ikonDugmesi(Ikon::cop, std::nullopt, QStringLiteral("Sil"), this);
        sil_->setObjectName(QStringLiteral("sil"));
        // Sets the role again, this time with a colour, so that the bin matches the second line
        // and stays readable on a faded row.
        ortak::rolVer(sil_, DugmeRolu::ikon, ikincil);
        // Deleted by its id; two announcements of the same text are two.
        ortak::kaydaBagla(sil_, QStringLiteral("duyuru"), duyuru.id);
        connect(sil_, &QToolButton::clicked, this, [sil = std::move(sil)] { sil(); });
        satir->addWidget(sil_, 0, Qt::AlignTop);
    }
    if (!duyuru.gecerli) {
        // The effect applies to the whole row, its children included, so the bin fades too but can
        // still be clicked.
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
    // A row that has not expired carries no effect, which counts as fully opaque.
    return etki ? etki->opacity() : 1.0;
}
