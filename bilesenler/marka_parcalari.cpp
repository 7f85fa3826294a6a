#include "bilesenler/marka_parcalari.h"

#include "bilesenler/duz_metin.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/zelvani_logosu.h"
#include "cekirdek/ortak/program_bilgisi.h"
#include "theme/app_theme.h"

#include <QDate>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>
#include <QVBoxLayout>

// --- MarkaZemini

namespace isik {

// `cap` is the diameter. The gradient ends in the same colour made transparent, so the glow has no
// visible rim. The painter's pen and brush stay changed afterwards.
void ciz(QPainter &p, const QPointF &merkez, double cap, const QColor &renk)
{
    QRadialGradient g(merkez, cap / 2);
    g.setColorAt(0, renk);
    g.setColorAt(1, AppColors::saydam(renk, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(merkez, cap / 2, cap / 2);
}

} // namespace isik

MarkaZemini::MarkaZemini(QWidget *cocuk, int bantYuksekligi, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , bant_(bantYuksekligi)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(cocuk);
}

void MarkaZemini::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bant;
    const double w = width(), h = bant_, r = 40;
    bant.moveTo(0, 0);
    bant.lineTo(w, 0);
    bant.lineTo(w, h - r);
    bant.quadTo(w, h, w - r, h);
    bant.lineTo(r, h);
    bant.quadTo(0, h, 0, h - r);
    bant.closeSubpath();
    // The glows reach beyond the band; the clip cuts them at its edge and its rounded lower
    // corners.
    p.setClipPath(bant);
    p.fillPath(bant, QColor::fromRgba(AppTheme::lacivert));
    // The sums are a corner plus the radius: a circle 340 wide whose box starts at (-120, -140)
    // has its centre at (50, 30). The second one, 300 wide, ends 100 past the right edge and 160
    // below the band.
    isik::ciz(p, QPointF(-120 + 170, -140 + 170), 340, AppColors::saydam(QColor::fromRgba(AppTheme::markaVurgusu), 0.35));
    isik::ciz(p, QPointF(w + 100 - 150, h + 160 - 150), 300, AppColors::saydam(QColor::fromRgba(0xFF3B5BA5), 0.35));
}

// --- MarkaBasligi

namespace {

// The program logo in its rounded box with a warm glow beneath.
class ProgramLogosu : public QWidget
{
public:
    explicit ProgramLogosu(QWidget *ebeveyn)
        : QWidget(ebeveyn)
        , resim_(QStringLiteral(":/assets/logo.png"))
    {
        setFixedSize(80 + 2 * pay, 80 + 2 * pay);
        setAccessibleName(QStringLiteral("Kavrola"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF kutu(pay, pay, 80, 80);
        // Layers are drawn from the largest to the smallest and add up to a soft edge. At i = 14
        // the layer reaches 14.2 px past the box at about 0.003 strength; at i = 1 it lies 2.7 px
        // inside at about 0.037. The strengths sum to 0.28.
        for (int i = 14; i >= 1; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppColors::saydam(QColor::fromRgba(AppTheme::markaVurgusu), 0.28 / 14.0 * (15 - i) / 7.5));
            const double b = i * 1.3 - 4;
            p.drawRoundedRect(kutu.translated(0, 10).adjusted(-b, -b, b, b), 22 + b, 22 + b);
        }
        QPainterPath yol;
        yol.addRoundedRect(kutu, 22, 22);
        // Set only after the glow, which lies partly outside the box and would be cut away.
        p.setClipPath(yol);
        p.drawPixmap(kutu.toRect(), resim_);
    }

private:
    // Room around the box for the glow, inside the widget; `MarkaBasligi` takes the same 16 off
    // its spacing.
    static constexpr int pay = 16;
    QPixmap resim_;
};

} // namespace

MarkaBasligi::MarkaBasligi(const QString &altBaslik, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    d->addWidget(new ProgramLogosu(this), 0, Qt::AlignHCenter);
    // The gap below the logo's box is 18, of which the logo widget already holds 16 as its own
    // margin; this must change together with `pay`.
    d->addSpacing(18 - 16);
    QLabel *ad = ortak::duzEtiket(QStringLiteral("Kavrola"), AppTheme::yazi(26, 800, -0.7), this);
    ortak::renkVer(ad, Qt::white);
    d->addWidget(ad, 0, Qt::AlignHCenter);
    d->addSpacing(4);
    alt_ = ortak::duzEtiket(altBaslik, AppTheme::yazi(14, 500), this);
    alt_->setObjectName(QStringLiteral("altBaslik"));
    alt_->setAlignment(Qt::AlignHCenter);
    alt_->setWordWrap(true);
    ortak::renkVer(alt_, AppColors::saydam(Qt::white, 0.7));
    d->addWidget(alt_);
}

void MarkaBasligi::setAltBaslik(const QString &altBaslik)
{
    alt_->setText(altBaslik);
}

QString MarkaBasligi::altBaslik() const
{
    return alt_->text();
}

// --- TelifSatiri

TelifSatiri::TelifSatiri(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(4);
    d->addWidget(new ZelvaniLogosu(36, AppColors::saydam(Qt::white, 0.9), this), 0, Qt::AlignLeft);
    const QColor soluk = AppColors::saydam(Qt::white, 0.6);
    // The year is read once, when the line is built.
    yil_ = ortak::duzEtiket(QStringLiteral("© ") + QString::number(QDate::currentDate().year()), AppTheme::yazi(11, 500), this);
    yil_->setObjectName(QStringLiteral("yil"));
    ortak::renkVer(yil_, soluk);
    d->addWidget(yil_);
    if (!program_bilgisi::surum.isEmpty()) {
        surum_ = ortak::duzEtiket(QStringLiteral("Sürüm ") + program_bilgisi::surum, AppTheme::yazi(11, 500), this);
        surum_->setObjectName(QStringLiteral("surum"));
        ortak::renkVer(surum_, soluk);
        d->addWidget(surum_);
    }
}

QString TelifSatiri::yilMetni() const
{
    return yil_->text();
}

QString TelifSatiri::surumMetni() const
{
    return surum_ ? surum_->text() : QString();
}

// --- FormHatasi

FormHatasi::FormHatasi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , kutu_(new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, this))
{
    kutu_->setObjectName(QStringLiteral("hataKutusu"));
    kutu_->hide();
    const auto *metin = kutu_->findChild<QLabel *>(QStringLiteral("metin"));
    const QMargins kenar = kutu_->layout()->contentsMargins();
    setFixedHeight(kenar.top() + kenar.bottom() + satirlar * metin->fontMetrics().lineSpacing() + 2);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FormHatasi::goster(const std::optional<QString> &metin)
{
    metin_ = metin.value_or(QString());
    yerlestir();
    // No value hides the box; an empty string is still a value and shows it.
    kutu_->setVisible(metin.has_value());
}

void FormHatasi::resizeEvent(QResizeEvent *)
{
    yerlestir();
}

void FormHatasi::yerlestir()
{
    auto *etiket = kutu_->findChild<QLabel *>(QStringLiteral("metin"));
    QLayout *duzen = kutu_->layout();
    // Relies on the icon being the first item of the box's layout. With an icon 19 wide, a width
    // of 400 leaves 400 - 24 - 19 - 10 = 347; the floor of 1 covers a widget not yet laid out.
    const QMargins kenar = duzen->contentsMargins();
    // The text's width in the box: the box's margins, the icon and the gap
    // between them taken off.
    const int genislik = std::max(1, width() - kenar.left() - kenar.right() - duzen->itemAt(0)->sizeHint().width()
                                         - duzen->spacing());
    QTextLayout yerlesim(metin_, etiket->font());
    QTextOption secenek;
    // A word longer than the line is broken too, so it cannot run out of the box.
    secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    yerlesim.setTextOption(secenek);
    yerlesim.beginLayout();
    // Where the last line that fits begins; it is set whenever the count goes past `satirlar`.
    int son = -1;
    int adet = 0;
    for (QTextLine l = yerlesim.createLine(); l.isValid(); l = yerlesim.createLine()) {
        l.setLineWidth(genislik);
        if (++adet == satirlar)
            son = l.textStart();
    }
    yerlesim.endLayout();
    if (adet > satirlar) {
        // Line breaks in the rest become spaces, so that it stays one line; the 4 px of slack keep
        // the label from wrapping it again.
        const QString kalan = metin_.mid(son).simplified();
        etiket->setText(metin_.left(son) + etiket->fontMetrics().elidedText(kalan, Qt::ElideRight, genislik - 4));
        kutu_->setToolTip(duz_metin::ipucu(metin_));
    } else {
        etiket->setText(metin_);
        // Clears the tooltip a longer message left behind.
        kutu_->setToolTip(QString());
    }
    // The box as high as its text, in the middle of the room.
    const int yukseklik = std::min(height(), kutu_->heightForWidth(width()));
    // A box 40 high in a room of 76 starts at 18.
    kutu_->setGeometry(0, (height() - yukseklik) / 2, width(), yukseklik);
}
