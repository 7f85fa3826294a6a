/*
 * Fills a fixed box with a student's photo, or leaves the placeholder standing when there is none
 * to show. Construction and a changed record both lead to yukle(), which takes the bytes from the
 * shared cache or starts indir(); either way they end in goster(), which sets the encoded bytes
 * and the decoded image together. Painting uses the image, while a click decodes the bytes again
 * for the enlarged dialog.
 */
#include "bilesenler/ogrenci_fotosu.h"

#include "bilesenler/ortak.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The enlarged view: closes on any click.
class BuyukFoto : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void mouseReleaseEvent(QMouseEvent *) override { accept(); }
};

} // namespace

OgrenciFotosu::OgrenciFotosu(const Ogrenci &ogrenci, double genislik, QWidget *yerTutucu, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , ogrenci_(ogrenci)
    , genislik_(genislik)
    , yerTutucu_(yerTutucu)
{
    const int w = int(std::lround(genislik_));
    const int h = int(std::lround(genislik_ * 1.25));
    setFixedSize(w, h);
    if (yerTutucu_) {
        yerTutucu_->setParent(this);
        yerTutucu_->setGeometry(0, 0, w, h);
    }
    setToolTip(QStringLiteral("Fotoğrafı büyüt"));
    // Comes last because a cached photo is shown within this call, which hides the placeholder
    // placed above.
    yukle();
}

QSize OgrenciFotosu::sizeHint() const
{
    return {int(std::lround(genislik_)), int(std::lround(genislik_ * 1.25))};
}

bool OgrenciFotosu::gosterilir() const
{
    if (!ogrenci_.foto || !OturumKapsami::var())
        return false;
    const auto &profil = OturumKapsami::oku().profil();
    return profil && profil->okul.ogrenciFotografi;
}

void OgrenciFotosu::setOgrenci(const Ogrenci &ogrenci)
{
    // Compared before the record is overwritten. The new record is taken over even when the photo
    // stays, so the enlarged view shows the current name and number.
    const bool ayni = ogrenci.id == ogrenci_.id && ogrenci.foto == ogrenci_.foto;
    ogrenci_ = ogrenci;
    if (ayni)
        return;
    foto_.reset();
    resim_ = QImage();
    if (yerTutucu_)
        yerTutucu_->show();
    update();
    yukle();
}

void OgrenciFotosu::yukle()
{
    if (!gosterilir())
        return;
    // Entries are found by id alone: after a photo is replaced, unut() has to come before
    // setOgrenci(), or the old bytes can be shown again.
    if (const std::optional<QByteArray> kayitli = bellek().bul(ogrenci_.id)) {
        goster(*kayitli);
        return;
    }
    // Nobody awaits the task; it runs on by itself, which is why it takes a QPointer and its own
    // copy of the id.
    indir(this, ogrenci_.id);
}

QCoro::Task<> OgrenciFotosu::indir(QPointer<OgrenciFotosu> ben, QString id)
{
    try {
        Oturum &oturum = OturumKapsami::oku();
        const QString yol = QStringLiteral("/v1/ogrenciler/") + api::yolParcasi(id) + QStringLiteral("/foto");
        auto cagri = [yol](ApiIstemcisi &api) { return api.getBayt(yol); };
        const std::optional<QByteArray> veri = co_await oturum.istek(cagri);
        // An upload is at most 200 KiB; a far larger answer is not a photo
        // this program put there and is not kept.
        if (!veri || veri->size() > guvenli_resim::azamiSunucuFotografi)
            co_return;
        // Stored before the widget is checked, so a download that outlives its widget still serves
        // the next one.
        bellek().koy(id, *veri);
        // During the wait the widget may have been destroyed or given another student.
        if (ben && ben->ogrenci_.id == id)
            ben->goster(*veri);
    } catch (...) {
    }
}

void OgrenciFotosu::goster(const QByteArray &veri)
{
    // Decoded at the size it is drawn, on screens of any pixel density.
    const qreal oran = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    const std::optional<QImage> resim = guvenli_resim::coz(veri, int(std::ceil(genislik_ * oran)));
    if (!resim)
        return;
    // Set only after a successful decode, so a click has no effect on bytes that gave no picture.
    foto_ = veri;
    resim_ = *resim;
    if (yerTutucu_)
        yerTutucu_->hide();
    update();
}

void OgrenciFotosu::paintEvent(QPaintEvent *)
{
    if (resim_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath kutu;
    kutu.addRoundedRect(QRectF(rect()), genislik_ * 0.24, genislik_ * 0.24);
    p.setClipPath(kutu);
    // Cover the box: scale to fill, centre and cut what overflows.
    const QSizeF boy = QSizeF(resim_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    // A square image in a 40 by 50 box is scaled to 50 by 50 and starts at x = -5, losing 5 on
    // each side to the clip.
    const QRectF hedef((width() - boy.width()) / 2, (height() - boy.height()) / 2, boy.width(), boy.height());
    p.drawImage(hedef, resim_);
}

void OgrenciFotosu::mouseReleaseEvent(QMouseEvent *olay)
{
    if (olay->button() == Qt::LeftButton && foto_)
        buyut();
}

QDialog *OgrenciFotosu::buyut()
{
    if (!foto_)
        return nullptr;
    // Owned by the window, not by this thumbnail, so the dialog stays open if a list rebuild
    // deletes the thumbnail.
    auto *pencere = new BuyukFoto(window());
    pencere->setObjectName(QStringLiteral("buyuk_foto"));
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    pencere->setWindowTitle(ogrenci_.tamAd());
    auto *d = new QVBoxLayout(pencere);
    d->setContentsMargins(20, 20, 20, 16);
    d->setSpacing(12);
    auto *resim = new QLabel(pencere);
    resim->setObjectName(QStringLiteral("resim"));
    resim->setAlignment(Qt::AlignCenter);
    const qreal oran = pencere->devicePixelRatioF() > 0 ? pencere->devicePixelRatioF() : 1.0;
    if (std::optional<QImage> buyuk = guvenli_resim::coz(*foto_, int(std::ceil(320 * oran)))) {
        QImage sigan = buyuk->scaled(QSize(int(320 * oran), int(420 * oran)), Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation);
        // At a ratio of 2 the picture has up to 640 by 840 pixels; this makes it take up 320 by
        // 420 at most.
        sigan.setDevicePixelRatio(oran);
        resim->setPixmap(QPixmap::fromImage(sigan));
    }
    d->addWidget(resim);
    auto *yazi = ortak::etiket(ogrenci_.tamAd() + QStringLiteral(" · No ") + ogrenci_.numara,
                               AppTheme::yazi(15, 700), ortak::TemaRengi::yazi, pencere);
    yazi->setObjectName(QStringLiteral("altyazi"));
    yazi->setAlignment(Qt::AlignCenter);
    d->addWidget(yazi);
    // Returns at once; the pointer handed back is valid only until the dialog closes and deletes
    // itself.
    pencere->open();
    return pencere;
}

// Affects later loads only: a thumbnail already showing the photo keeps its own bytes and image.
void OgrenciFotosu::unut(const QString &id)
{
    bellek().unut(id);
}

void OgrenciFotosu::hepsiniUnut()
{
    bellek().hepsiniUnut();
}
