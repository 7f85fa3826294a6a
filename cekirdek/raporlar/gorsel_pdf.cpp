/*
 * Builds one PDF from a list of pictures, one page each. The calling coroutine first reads every
 * picture's size and orientation and fixes the page sizes, so an unreadable file is reported by
 * name early; a worker thread then decodes and draws them while the coroutine waits. Failure on
 * the worker travels back as an empty optional and becomes an exception in the caller.
 */
#include "cekirdek/raporlar/gorsel_pdf.h"

#include <QBuffer>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>

#include <QCoro/QCoroThread>

#include <algorithm>
#include <memory>
#include <optional>

// The text is converted from the member because the parameter is already moved from; this needs
// `mesaj_` declared before `metin_`.
GorselHatasi::GorselHatasi(QString mesaj) : mesaj_(std::move(mesaj)), metin_(mesaj_.toUtf8()) {}

namespace gorsel_pdf {

namespace {

constexpr double enBuyukKenar = 14000;

struct Sayfa
{
    QByteArray bayt;
    QSizeF boyut;
};

// Runs on a worker thread: decodes each picture and draws it on its page.
std::optional<QByteArray> ciz(const QString &baslik, const std::vector<Sayfa> &sayfalar)
{
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter yazici(&tampon);
    // At 72 dpi one device unit is one point, the unit of the page sizes.
    yazici.setResolution(72);
    yazici.setTitle(baslik);
    yazici.setCreator(QStringLiteral("Kavrola"));
    // Declared after the writer and the buffer, so an early return destroys the painter before the
    // things it draws on.
    QPainter ressam;
    for (size_t i = 0; i < sayfalar.size(); ++i) {
        const QSizeF boyut = sayfalar[i].boyut;
        // QPageSize is given upright and the orientation turns it: a 1600 x 900 picture becomes a
        // 900 x 1600 page set to landscape.
        const QSizeF dikey(std::min(boyut.width(), boyut.height()), std::max(boyut.width(), boyut.height()));
        yazici.setPageLayout(QPageLayout(QPageSize(dikey, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                         boyut.width() > boyut.height() ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Point, QMarginsF()));
        // Beginning the painter opens the first page, so its layout must be set before; for later
        // pages `newPage` takes up the layout just set. Calling it for the first picture too would
        // leave a blank page.
        if (i == 0) {
            if (!ressam.begin(&yazici))
                return std::nullopt;
        } else {
            yazici.newPage();
        }
        QBuffer kaynak;
        kaynak.setData(sayfalar[i].bayt);
        QImageReader okuyucu(&kaynak);
        okuyucu.setAutoTransform(true);
        QImage resim = okuyucu.read();
        if (resim.isNull())
            return std::nullopt;
        const QRectF sayfa = ressam.viewport();
        // The smaller ratio fits the whole picture without distortion; what remains is split
        // evenly on both sides.
        const double olcek = std::min(sayfa.width() / resim.width(), sayfa.height() / resim.height());
        const QSizeF cizim(resim.width() * olcek, resim.height() * olcek);
        ressam.drawImage(QRectF(QPointF((sayfa.width() - cizim.width()) / 2, (sayfa.height() - cizim.height()) / 2),
                                cizim),
                         resim);
    }
    // The PDF is complete only after the painter ends, so the buffer is read afterwards. With no
    // pictures the painter never began, and this returns false.
    if (!ressam.end())
        return std::nullopt;
    return tampon.data();
}

} // namespace

// Judges by the name's last extension alone: "a.pdf.JPG" passes, "png" without a dot does not.
bool gorselMi(const QString &dosyaAdi)
{
    const qsizetype nokta = dosyaAdi.lastIndexOf(QLatin1Char('.'));
    if (nokta < 0)
        return false;
    static const QStringList turler{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                    QStringLiteral("webp"), QStringLiteral("gif"), QStringLiteral("bmp")};
    return turler.contains(dosyaAdi.mid(nokta + 1).toLower());
}

QSizeF sayfaBoyutu(QSize piksel, bool ceyrekDonuk)
{
    double w = piksel.width() > 0 ? piksel.width() : 1000;
    double h = piksel.height() > 0 ? piksel.height() : 1000;
    if (ceyrekDonuk)
        std::swap(w, h);
    // One pixel becomes one point unless a side exceeds the limit; both sides then shrink alike,
    // 28000 x 7000 to 14000 x 3500. The 1.0 keeps small pictures from being enlarged.
    const double s = std::min({1.0, enBuyukKenar / w, enBuyukKenar / h});
    return {w * s, h * s};
}

QCoro::Task<QByteArray> gorsellerdenPdf(QList<Gorsel> gorseller)
{
    std::vector<Sayfa> sayfalar;
    for (const Gorsel &g : gorseller) {
        QBuffer kaynak;
        kaynak.setData(g.bayt);
        QImageReader okuyucu(&kaynak);
        okuyucu.setAutoTransform(true);
        // This does not decode the whole picture, so damage further in shows up only on the
        // worker, whose error names no file.
        if (!okuyucu.canRead() || !okuyucu.size().isValid())
            throw GorselHatasi(QLatin1Char('"') + g.ad +
                               QStringLiteral("\" açılamadı. Görseli JPEG ya da PNG olarak paylaşın (HEIC "
                                              "desteklenmiyor)."));
        // The reader's size is that before rotation. Qt's 270 degree and mirrored quarter turns
        // contain this bit too, so one test covers each case where width and height swap.
        const bool donuk = okuyucu.transformation() & QImageIOHandler::TransformationRotate90;
        sayfalar.push_back({g.bayt, sayfaBoyutu(okuyucu.size(), donuk)});
    }
    const QString baslik = gorseller.size() == 1 ? gorseller.front().ad : QStringLiteral("Görseller");

    std::optional<QByteArray> sonuc;
    // The lambda's references point into this coroutine's frame, which must stay alive until the
    // thread has finished; the result is read only after that wait.
    std::unique_ptr<QThread> is(QThread::create([&] { sonuc = ciz(baslik, sayfalar); }));
    is->start();
    co_await qCoro(is.get()).waitForFinished();
    if (!sonuc)
        throw GorselHatasi(QStringLiteral("Görsel açılamadı. Görseli JPEG ya da PNG olarak paylaşın."));
    co_return *sonuc;
}

} // namespace gorsel_pdf
