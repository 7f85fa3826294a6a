#include "bilesenler/yonlendirme.h"

#include "bilesenler/ikonlar.h"
#include "bilesenler/ortak.h"
#include "theme/app_theme.h"

#include <QCoro/QCoroTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace std::chrono_literals;

std::chrono::milliseconds YonlendirmeAlani::baslamaBeklemesi = 400ms;
std::chrono::milliseconds YonlendirmeAlani::kaydirmaSuresi = 250ms;

namespace {

const QColor balonZemini = QColor::fromRgba(0xFF14213D);
const QColor balonYazisi = QColor::fromRgba(0xFFEFEAE3);
const QColor balonVurgusu = QColor::fromRgba(0xFFEE9A78);

// The balloon is placed again whenever the target or one of its parents up
// to the area moves, resizes, shows or hides, and when the target goes.
void hedefiIzle(YonlendirmeAlani *alan, QList<QPointer<QWidget>> &izlenenler, QWidget *hedef,
                const std::function<void()> &yerlestir)
{
    // Queued: the area may be going away itself, and a rebuilt control
    // shows only on the next turn of the event loop.
    QObject::connect(hedef, &QObject::destroyed, alan, yerlestir, Qt::QueuedConnection);
    for (const QPointer<QWidget> &w : std::as_const(izlenenler)) {
        if (w)
            w->removeEventFilter(alan);
    }
    izlenenler.clear();
    for (QWidget *w = hedef; w && w != alan; w = w->parentWidget()) {
        w->installEventFilter(alan);
        izlenenler << w;
    }
}

} // namespace

// --- YonlendirmeHedefi

QWidget *YonlendirmeHedefi::sar(QWidget *denetim)
{
    denetim_ = denetim;
    return denetim;
}

QWidget *YonlendirmeHedefi::baglam() const
{
    return denetim_ && denetim_->isVisible() ? denetim_.data() : nullptr;
}

// --- Balon

Balon::Balon(const YonlendirmeAdimi &adim, int sira, int toplam, bool altta, double okKonumu, double genislik,
             QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , altta_(altta)
    , okKonumu_(okKonumu)
{
    // The balloon lies over the page: a press on it, even beside its
    // buttons, must never reach the page or its parents.
    setAttribute(Qt::WA_NoMousePropagation);
    setFixedWidth(int(genislik));
    const QString sayacMetni = QString::number(sira + 1) + QLatin1Char('/') + QString::number(toplam);
    setAccessibleName(toplam > 1 ? QStringLiteral("Yönlendirme ") + sayacMetni : QStringLiteral("Yönlendirme"));

    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(16, 14 + (altta ? okYuksekligi : 0), 12, 12 + (altta ? 0 : okYuksekligi));
    d->setSpacing(8);

    auto *ust = new QHBoxLayout;
    ust->setSpacing(8);
    auto *ipucu = new QLabel(this);
    ipucu->setPixmap(ortak::ikonResmi(Ikon::bilgi, 18, balonVurgusu));
    ust->addWidget(ipucu, 0, Qt::AlignTop);
    auto *baslik = ortak::etiket(adim.baslik, AppTheme::yazi(14.5, 700), balonYazisi, this);
    baslik->setObjectName(QStringLiteral("yonlendirme_baslik"));
    baslik->setWordWrap(true);
    ust->addWidget(baslik, 1);
    kapat_ = new QToolButton(this);
    kapat_->setObjectName(QStringLiteral("yonlendirme_kapat"));
    kapat_->setToolTip(QStringLiteral("Kapat"));
    kapat_->setAccessibleName(QStringLiteral("Kapat"));
    kapat_->setCursor(Qt::PointingHandCursor);
    kapat_->setIcon(QIcon(ortak::ikonResmi(Ikon::kapat, 16, AppColors::saydam(balonYazisi, 0.7))));
    // The balloon is navy in both variants: a faint light wash under the
    // mouse, never the toolkit's raised panel.
    kapat_->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 8px; padding: 4px; background: transparent; }"
                                         " QToolButton:hover { background: rgba(255,255,255,0.12); }"
                                         " QToolButton:pressed { background: rgba(255,255,255,0.2); }"));
    ust->addWidget(kapat_, 0, Qt::AlignTop);
    d->addLayout(ust);

    auto *metin = ortak::etiket(adim.metin, AppTheme::yazi(13, 500), AppColors::saydam(balonYazisi, 0.85), this);
    metin->setObjectName(QStringLiteral("yonlendirme_metin"));
    metin->setWordWrap(true);
    d->addWidget(metin);

    auto *alt = new QHBoxLayout;
    alt->setSpacing(10);
    birDaha_ = new QPushButton(QStringLiteral("Bir daha gösterme"), this);
    birDaha_->setObjectName(QStringLiteral("yonlendirme_bir_daha"));
    birDaha_->setFlat(true);
    birDaha_->setCursor(Qt::PointingHandCursor);
    // The application's filled-button look is undone: these sit on the
    // balloon's own dark card.
    birDaha_->setStyleSheet(QStringLiteral("QPushButton { color: rgba(239,234,227,0.75); background: transparent; "
                                           "border: none; min-height: 0; padding: 6px 2px; text-align: left; "
                                           "font-size: 13px; font-weight: 600; }"));
    alt->addWidget(birDaha_, 1);
    if (toplam > 1) {
        sayac_ = ortak::etiket(sayacMetni, AppTheme::yazi(12, 600), AppColors::saydam(balonYazisi, 0.6), this);
        sayac_->setObjectName(QStringLiteral("yonlendirme_sayac"));
        alt->addWidget(sayac_);
    }
    ileri_ = new QPushButton(sira + 1 == toplam ? QStringLiteral("Anladım") : QStringLiteral("İleri"), this);
    ileri_->setObjectName(QStringLiteral("yonlendirme_ileri"));
    ileri_->setCursor(Qt::PointingHandCursor);
    ileri_->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #B9532F; border: none; "
                                         "border-radius: 10px; min-height: 0; padding: 7px 16px; font-weight: 700; }"));
    alt->addWidget(ileri_);
    d->addLayout(alt);

    connect(ileri_, &QPushButton::clicked, this, &Balon::ileri);
    connect(kapat_, &QToolButton::clicked, this, &Balon::kapat);
    connect(birDaha_, &QPushButton::clicked, this, &Balon::birDahaGosterme);
    // Wrapped texts need the height for the balloon's fixed width; the size
    // hint alone measures them for a width of its own and cuts them off.
    setFixedHeight(d->totalHeightForWidth(width()));
}

void Balon::mousePressEvent(QMouseEvent *olay)
{
    olay->accept();
}

void Balon::mouseReleaseEvent(QMouseEvent *olay)
{
    olay->accept();
}

void Balon::mouseDoubleClickEvent(QMouseEvent *olay)
{
    olay->accept();
}

void Balon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = okYuksekligi;
    const QRectF kart = QRectF(rect()).adjusted(1, altta_ ? h : 1, -1, altta_ ? -1 : -h);
    // A soft shadow under the card.
    for (int i = 1; i <= 6; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 8));
        p.drawRoundedRect(kart.adjusted(-i / 2.0, -i / 4.0 + 2, i / 2.0, i / 2.0 + 2), 14 + i / 2.0, 14 + i / 2.0);
    }
    p.setBrush(balonZemini);
    p.setPen(QPen(AppColors::saydam(balonVurgusu, 0.55), 1));
    p.drawRoundedRect(kart, 14, 14);

    // The arrow reaches a pixel into the card, so that no seam shows.
    const double x = okKonumu_;
    QPainterPath ok;
    if (altta_) {
        ok.moveTo(x - 9, h + 1);
        ok.lineTo(x, 0);
        ok.lineTo(x + 9, h + 1);
    } else {
        const double taban = height() - h;
        ok.moveTo(x - 9, taban - 1);
        ok.lineTo(x, height());
        ok.lineTo(x + 9, taban - 1);
    }
    ok.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(balonZemini);
    p.drawPath(ok);
}

// --- YonlendirmeAlani

YonlendirmeAlani::YonlendirmeAlani(const QString &kimlik, bool hazir, Adimlar adimlar, QWidget *cocuk,
                                   QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , kimlik_(kimlik)
    , hazir_(hazir)
    , adimlar_(std::move(adimlar))
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(cocuk);
    dene();
}

void YonlendirmeAlani::setHazir(bool hazir)
{
    hazir_ = hazir;
    dene();
}

void YonlendirmeAlani::dene()
{
    // A screen built behind another one waits until it is shown: none of
    // its controls is on screen before.
    if (basladi_ || !hazir_ || !isVisible())
        return;
    basladi_ = true;
    // After the screen has been drawn once.
    QTimer::singleShot(0, this, [this] { basla(); });
}

QCoro::Task<> YonlendirmeAlani::basla()
{
    QPointer<YonlendirmeAlani> ben(this);
    if (Yonlendirme::kapaliMi(kimlik_))
        co_return;
    QTimer bekle;
    bekle.setSingleShot(true);
    bekle.start(baslamaBeklemesi);
    co_await bekle;
    if (!ben)
        co_return;
    if (!isVisible()) {
        basladi_ = false;
        co_return;
    }
    gosterilen_.clear();
    for (const YonlendirmeAdimi &adim : adimlar_()) {
        // A control outside the area could be neither scrolled to nor
        // pointed at from it.
        if (adim.hedef && adim.hedef->baglam() && isAncestorOf(adim.hedef->baglam()))
            gosterilen_.append(adim);
    }
    // With no target on screen nothing is recorded: the next showing or
    // rebuild tries again.
    if (gosterilen_.isEmpty()) {
        basladi_ = false;
        co_return;
    }
    co_await adimaGit(0);
}

QCoro::Task<> YonlendirmeAlani::adimaGit(int i)
{
    QPointer<YonlendirmeAlani> ben(this);
    QPointer<QWidget> hedef;
    // A screen may rebuild its controls while the page scrolls; the handle
    // then leads to the new control, so it is looked up again.
    for (int deneme = 0; deneme < 3 && !hedef; ++deneme) {
        if (deneme > 0) {
            // The rebuilt controls show on the next turn of the event loop.
            QTimer bekle;
            bekle.setSingleShot(true);
            bekle.start(50ms);
            co_await bekle;
            if (!ben)
                co_return;
        }
        QWidget *bulunan = nullptr;
        for (; i < gosterilen_.size(); ++i) {
            bulunan = gosterilen_[i].hedef->baglam();
            if (bulunan && isAncestorOf(bulunan))
                break;
            bulunan = nullptr;
        }
        if (!bulunan) {
            bitir(false);
            co_return;
        }
        hedef = bulunan;
        co_await kaydir(bulunan);
        if (!ben)
            co_return;
        if (hedef && (!hedef->isVisible() || !isAncestorOf(hedef)))
            hedef = nullptr;
    }
    if (!hedef) {
        // Nothing shown yet: the next rebuild of the screen tries again.
        if (!balon_)
            basladi_ = false;
        co_return;
    }

    const QRectF alan(hedef->mapTo(this, QPoint(0, 0)), hedef->size());
    sira_ = i;
    konum_ = YonlendirmeKonumu::hesapla(alan, size());
    hedef_ = hedef;
    hedefiIzle(this, izlenenler_, hedef, [this] { balonuYerlestir(); });

    if (balon_)
        balon_->deleteLater();
    const YonlendirmeAdimi &adim = gosterilen_[i];
    balon_ = new Balon(adim, i, int(gosterilen_.size()), konum_->altta, konum_->okKonumu, konum_->genislik, this);
    connect(balon_, &Balon::ileri, this, [this] {
        if (sira_ + 1 >= gosterilen_.size())
            bitir(false);
        else
            adimaGit(sira_ + 1);
    });
    connect(balon_, &Balon::kapat, this, [this] { bitir(false); });
    // While the target is off screen, the handle is looked at again now and
    // then: a rebuilt control shows without an event the area would see.
    auto *tekrar = new QTimer(balon_);
    tekrar->setObjectName(QStringLiteral("yeniden_bagla"));
    tekrar->setSingleShot(true);
    tekrar->setInterval(100ms);
    connect(tekrar, &QTimer::timeout, this, [this] { balonuYerlestir(); });
    connect(balon_, &Balon::birDahaGosterme, this, [this] { bitir(true); });
    balonuYerlestir();
    balon_->show();
    balon_->raise();
}

QCoro::Task<> YonlendirmeAlani::kaydir(QWidget *hedef)
{
    QList<QPointer<QScrollArea>> kaydirmalar;
    for (QWidget *w = hedef->parentWidget(); w && w != this; w = w->parentWidget()) {
        if (auto *k = qobject_cast<QScrollArea *>(w); k && k->widget() && k->widget()->isAncestorOf(hedef))
            kaydirmalar << k;
    }
    QPointer<QWidget> hedefGozcusu(hedef);
    for (const QPointer<QScrollArea> &k : kaydirmalar) {
        // Down to it, and across to it: a wide table (a week whose editable
        // days are its last) has its target off to the side.
        for (const Qt::Orientation yon : {Qt::Vertical, Qt::Horizontal}) {
            if (!k || !hedefGozcusu)
                co_return;
            const bool dikey = yon == Qt::Vertical;
            QScrollBar *cubuk = dikey ? k->verticalScrollBar() : k->horizontalScrollBar();
            if (cubuk->maximum() <= cubuk->minimum())
                continue;
            const QPoint yer = hedefGozcusu->mapTo(k->widget(), QPoint(0, 0));
            const int bas = dikey ? yer.y() : yer.x();
            const int boy = dikey ? hedefGozcusu->height() : hedefGozcusu->width();
            const int gorunenBoy = dikey ? k->viewport()->height() : k->viewport()->width();
            // A target wholly in view stays where it is: a page that opens
            // with its tour would otherwise open a few pixels scrolled.
            const int gorunenBas = bas - cubuk->value();
            if (gorunenBas >= 0 && gorunenBas + boy <= gorunenBoy)
                continue;
            const int bos = gorunenBoy - boy;
            const int hedefDeger = std::clamp(int(bas - 0.3 * bos), cubuk->minimum(), cubuk->maximum());
            if (kaydirmaSuresi.count() <= 0) {
                cubuk->setValue(hedefDeger);
                continue;
            }
            auto *animasyon = new QPropertyAnimation(cubuk, "value", cubuk);
            animasyon->setDuration(int(kaydirmaSuresi.count()));
            animasyon->setEasingCurve(QEasingCurve::OutCubic);
            animasyon->setEndValue(hedefDeger);
            QPointer<QPropertyAnimation> gozcu(animasyon);
            animasyon->start(QAbstractAnimation::DeleteWhenStopped);
            // A rebuild may take the scroll bar, and the animation with it,
            // away mid-way: a signal from it would never come.
            QTimer bekle;
            bekle.setSingleShot(true);
            bekle.start(kaydirmaSuresi);
            co_await bekle;
            if (gozcu)
                gozcu->setCurrentTime(gozcu->duration());
        }
    }
}

void YonlendirmeAlani::bitir(bool kalici)
{
    Yonlendirme::kapat(kimlik_, kalici);
    konum_.reset();
    hedef_ = nullptr;
    if (balon_) {
        balon_->hide();
        balon_->deleteLater();
    }
}

// The balloon follows its target: above or below its centre, shifted by
// the placement's offset.
void YonlendirmeAlani::balonuYerlestir()
{
    if (!balon_ || !konum_)
        return;
    if (!hedef_ || !hedef_->isVisible()) {
        // The screen rebuilt the control: the handle leads to the new one.
        QWidget *yeni = sira_ < gosterilen_.size() ? gosterilen_[sira_].hedef->baglam() : nullptr;
        if (!yeni || !isAncestorOf(yeni)) {
            balon_->hide();
            if (auto *tekrar = balon_->findChild<QTimer *>(QStringLiteral("yeniden_bagla")); tekrar && isVisible())
                tekrar->start();
            return;
        }
        hedef_ = yeni;
        hedefiIzle(this, izlenenler_, yeni, [this] { balonuYerlestir(); });
    }
    const QRect r(hedef_->mapTo(this, QPoint(0, 0)), hedef_->size());
    const double merkez = r.left() + r.width() / 2.0 + konum_->kaydirma;
    const int sol = int(std::lround(merkez - konum_->genislik / 2));
    const int ust = konum_->altta ? r.bottom() + 1 + 4 : r.top() - 4 - balon_->height();
    balon_->move(sol, ust);
    balon_->show();
    balon_->raise();
}

bool YonlendirmeAlani::eventFilter(QObject *nesne, QEvent *olay)
{
    switch (olay->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        balonuYerlestir();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(nesne, olay);
}

void YonlendirmeAlani::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    balonuYerlestir();
    dene();
}

void YonlendirmeAlani::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    balonuYerlestir();
}
