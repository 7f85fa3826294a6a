#include "bilesenler/yonetim_parcalari.h"

#include "bilesenler/kartlar.h"
#include "bilesenler/ortak.h"
#include "theme/app_theme.h"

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
    // Shown or hidden, it takes the same room: the page below does not move.
    QSizePolicy kural = c->sizePolicy();
    kural.setRetainSizeWhenHidden(true);
    c->setSizePolicy(kural);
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
