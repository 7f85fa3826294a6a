#include "bilesenler/yonetim_parcalari.h"

#include "theme/app_theme.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace parca {

QPushButton *dugme(const QString &metin, const QString &tur, std::optional<Ikon> ikon, std::optional<QColor> renk,
                   QWidget *ebeveyn)
{
    auto *d = new QPushButton(metin, ebeveyn);
    d->setCursor(Qt::PointingHandCursor);
    if (!tur.isEmpty())
        d->setProperty("tur", tur);
    const QColor ikonRengi = renk.value_or(tur.isEmpty() ? QColor(Qt::white)
                                                         : AppTheme::renkler(AppTheme::koyuMu()).vurguYazi);
    if (ikon) {
        d->setIcon(QIcon(ortak::ikonResmi(*ikon, 18, ikonRengi)));
        d->setIconSize(QSize(18, 18));
    }
    if (renk && !tur.isEmpty()) {
        QString stil = QStringLiteral("QPushButton { color: %1; }").arg(renk->name());
        if (tur == QLatin1String("cerceveli"))
            stil += QStringLiteral("QPushButton { border: 1.4px solid %1; }")
                        .arg(AppColors::saydam(*renk, 0.6).name(QColor::HexArgb));
        d->setStyleSheet(stil);
    } else if (renk) {
        dolguRengi(d, *renk);
    }
    return d;
}

void dolguRengi(QPushButton *dugme, const QColor &renk)
{
    dugme->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }"
                                        "QPushButton:disabled { background: %2; }")
                             .arg(renk.name(), AppColors::saydam(renk, 0.4).name(QColor::HexArgb)));
}

QLabel *ipucu(const QString &metin, double boyut, QWidget *ebeveyn)
{
    QLabel *e = ortak::etiket(metin, AppTheme::yazi(boyut), AppTheme::renkler(AppTheme::koyuMu()).ikincilYazi,
                              ebeveyn);
    e->setWordWrap(true);
    return e;
}

QLabel *yazi(const QString &metin, double boyut, int agirlik, QWidget *ebeveyn)
{
    QLabel *e = ortak::etiket(metin, AppTheme::yazi(boyut, agirlik), AppTheme::renkler(AppTheme::koyuMu()).yazi,
                              ebeveyn);
    e->setWordWrap(true);
    return e;
}

QProgressBar *mesgulCizgisi(int yukseklik, QWidget *ebeveyn)
{
    auto *c = new QProgressBar(ebeveyn);
    c->setObjectName(QStringLiteral("mesgul"));
    c->setRange(0, 0);
    c->setTextVisible(false);
    c->setFixedHeight(yukseklik);
    c->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: transparent; }"
                                    "QProgressBar::chunk { background: %1; }")
                         .arg(QColor::fromRgba(AppTheme::vurgu).name()));
    return c;
}

QScrollArea *kaydirmaSutunu(int enGenis, const QMargins &kenar, QVBoxLayout *&sutun, QWidget *ebeveyn)
{
    auto *kaydirma = new QScrollArea(ebeveyn);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *icerik = new QWidget;
    auto *yatay = new QHBoxLayout(icerik);
    yatay->setContentsMargins(kenar);
    auto *kolon = new QWidget(icerik);
    kolon->setMaximumWidth(enGenis);
    yatay->addWidget(kolon);
    sutun = new QVBoxLayout(kolon);
    sutun->setContentsMargins(0, 0, 0, 0);
    kaydirma->setWidget(icerik);
    return kaydirma;
}

QVBoxLayout *pencere(QDialog *p, const QString &nesneAdi, const QString &baslik, int enAzGenislik)
{
    p->setObjectName(nesneAdi);
    p->setWindowTitle(baslik);
    p->setMinimumWidth(enAzGenislik);
    auto *d = new QVBoxLayout(p);
    d->setContentsMargins(24, 22, 24, 18);
    d->setSpacing(12);
    QLabel *b = yazi(baslik, 18, 700, p);
    b->setObjectName(QStringLiteral("baslik"));
    d->addWidget(b);
    return d;
}

QHBoxLayout *eylemler(QVBoxLayout *sutun)
{
    auto *satir = new QHBoxLayout;
    satir->setSpacing(8);
    satir->addStretch();
    sutun->addSpacing(4);
    sutun->addLayout(satir);
    return satir;
}

QPushButton *vazgec(QDialog *p, QHBoxLayout *satir)
{
    auto *v = dugme(QStringLiteral("Vazgeç"), QStringLiteral("metin"), std::nullopt, std::nullopt, p);
    v->setObjectName(QStringLiteral("vazgec"));
    QObject::connect(v, &QPushButton::clicked, p, &QDialog::reject);
    satir->addWidget(v);
    return v;
}

QPushButton *onay(QDialog *p, QHBoxLayout *satir, const QString &metin, std::optional<Ikon> ikon,
                  std::optional<QColor> renk)
{
    auto *o = dugme(metin, QString(), ikon, renk, p);
    o->setObjectName(QStringLiteral("onay"));
    QObject::connect(o, &QPushButton::clicked, p, &QDialog::accept);
    satir->addWidget(o);
    return o;
}

} // namespace parca

// --- AkisDuzeni

AkisDuzeni::AkisDuzeni(QWidget *ebeveyn, int yatay, int dikey)
    : QLayout(ebeveyn)
    , yatay_(yatay)
    , dikey_(dikey)
{
    setContentsMargins(0, 0, 0, 0);
}

AkisDuzeni::~AkisDuzeni()
{
    qDeleteAll(ogeler_);
}

void AkisDuzeni::addItem(QLayoutItem *oge)
{
    ogeler_.append(oge);
}

int AkisDuzeni::count() const
{
    return int(ogeler_.size());
}

QLayoutItem *AkisDuzeni::itemAt(int i) const
{
    return ogeler_.value(i);
}

QLayoutItem *AkisDuzeni::takeAt(int i)
{
    return i >= 0 && i < ogeler_.size() ? ogeler_.takeAt(i) : nullptr;
}

Qt::Orientations AkisDuzeni::expandingDirections() const
{
    return {};
}

bool AkisDuzeni::hasHeightForWidth() const
{
    return true;
}

int AkisDuzeni::heightForWidth(int genislik) const
{
    return yerlestir(QRect(0, 0, genislik, 0), false);
}

QSize AkisDuzeni::minimumSize() const
{
    QSize boyut;
    for (const QLayoutItem *oge : ogeler_)
        boyut = boyut.expandedTo(oge->minimumSize());
    const QMargins k = contentsMargins();
    return boyut + QSize(k.left() + k.right(), k.top() + k.bottom());
}

QSize AkisDuzeni::sizeHint() const
{
    return minimumSize();
}

void AkisDuzeni::setGeometry(const QRect &alan)
{
    QLayout::setGeometry(alan);
    yerlestir(alan, true);
}

void AkisDuzeni::temizle()
{
    while (QLayoutItem *oge = takeAt(0)) {
        if (QWidget *w = oge->widget())
            w->deleteLater();
        delete oge;
    }
}

int AkisDuzeni::yerlestir(const QRect &alan, bool uygula) const
{
    const QMargins k = contentsMargins();
    const QRect ic = alan.adjusted(k.left(), k.top(), -k.right(), -k.bottom());
    int x = ic.x();
    int y = ic.y();
    int satirYuksekligi = 0;
    for (QLayoutItem *oge : ogeler_) {
        if (oge->widget() && oge->widget()->isHidden())
            continue;
        const QSize boyut = oge->sizeHint();
        if (x > ic.x() && x + boyut.width() > ic.right() + 1) {
            x = ic.x();
            y += satirYuksekligi + dikey_;
            satirYuksekligi = 0;
        }
        if (uygula)
            oge->setGeometry(QRect(QPoint(x, y), boyut));
        x += boyut.width() + yatay_;
        satirYuksekligi = std::max(satirYuksekligi, boyut.height());
    }
    return y + satirYuksekligi - alan.y() + k.bottom();
}

// --- HataPaneli

HataPaneli::HataPaneli(std::function<void()> tekrar, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *govde = new FormGovdesi(false, this);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(govde);
    kutu_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kirmizi), Ikon::hata);
    kutu_->setObjectName(QStringLiteral("hataKutusu"));
    govde->ekle(kutu_);
    tekrar_ = parca::dugme(QStringLiteral("Tekrar dene"), QStringLiteral("cerceveli"), Ikon::yenile);
    tekrar_->setObjectName(QStringLiteral("tekrarDene"));
    connect(tekrar_, &QPushButton::clicked, this, [tekrar = std::move(tekrar)] { tekrar(); });
    govde->ekle(tekrar_);
}

void HataPaneli::setMetin(const QString &metin)
{
    kutu_->setMetin(metin);
}

QString HataPaneli::metin() const
{
    return kutu_->metin();
}

// --- SecimDugmeleri

SecimDugmeleri::SecimDugmeleri(const QList<Secenek> &secenekler, int secili, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , grup_(new QButtonGroup(this))
{
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 12px;"
                                 " min-height: 40px; font-size: 13.5px; font-weight: 600; padding: 0 12px; }"
                                 "QPushButton:hover { background: %4; }"
                                 "QPushButton:checked { background: %5; color: white; border-color: %5; }")
                      .arg(r.girdiDolgu.name(), r.yazi.name(), r.girdiKenar.name(), r.inset.name(),
                           r.vurguDolgu.name()));
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    for (int i = 0; i < secenekler.size(); ++i) {
        auto *b = new QPushButton(secenekler[i].metin, this);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        if (secenekler[i].ikon) {
            b->setIcon(QIcon(ortak::ikonResmi(*secenekler[i].ikon, 16, r.ikincilYazi)));
            b->setIconSize(QSize(16, 16));
        }
        grup_->addButton(b, i);
        d->addWidget(b, 1);
    }
    grup_->setExclusive(true);
    sec(secili);
    connect(grup_, &QButtonGroup::idClicked, this, &SecimDugmeleri::secildi);
}

int SecimDugmeleri::secili() const
{
    return grup_->checkedId();
}

void SecimDugmeleri::sec(int sira)
{
    if (QAbstractButton *b = grup_->button(sira))
        b->setChecked(true);
}

QPushButton *SecimDugmeleri::dugme(int sira) const
{
    return qobject_cast<QPushButton *>(grup_->button(sira));
}
