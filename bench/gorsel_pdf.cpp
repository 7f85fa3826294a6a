// Ten 12-megapixel phone photos (4000 x 3000 JPEGs of about 2 MB each, with
// smooth areas, edges and sensor noise) joined into the one PDF that a board
// is sent: the wait the user sees under "Dosya tahtaya gönderiliyor…".

#include "bench/qt_uygulamasi.h"
#include "cekirdek/raporlar/gorsel_pdf.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// Paints ten repeatable pictures, encodes them as JPEG and times joining them into one PDF.
// fotograflar keeps the encoded pictures, and the benchmark asks for them before its loop, so
// painting and encoding stay out of the time. pdf starts the asynchronous join and runs the event
// loop until the bytes arrive, which turns it into a plain call that can be timed.
QByteArray fotograf(int sira)
{
    QImage r(4000, 3000, QImage::Format_RGB32);
    QPainter p(&r);
    QLinearGradient gok(0, 0, 0, 3000);
    // The hue turns 37 degrees per picture, so the ten differ: picture 9 starts at 333 and ends at
    // 93.
    gok.setColorAt(0, QColor::fromHsv((sira * 37) % 360, 90, 230));
    gok.setColorAt(1, QColor::fromHsv((sira * 37 + 120) % 360, 160, 90));
    p.fillRect(r.rect(), gok);
    // A fixed seed per picture gives the same shapes and noise on each run, which keeps the
    // results comparable.
    QRandomGenerator rastgele(quint32(sira + 1));
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor::fromHsv(rastgele.bounded(360), 120 + rastgele.bounded(120), 60 + rastgele.bounded(190)));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(rastgele.bounded(4000), rastgele.bounded(3000)), 20 + rastgele.bounded(180),
                      20 + rastgele.bounded(180));
    }
    p.end();
    for (int y = 0; y < r.height(); ++y) {
        auto *satir = reinterpret_cast<QRgb *>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            // Noise from -14 to 14, the same for the three channels, so it changes brightness more
            // than colour. Without the bounds 250 + 14 would wrap to 8 and leave a dark dot.
            const int g = int(rastgele.bounded(29)) - 14;
            const QRgb c = satir[x];
            satir[x] = qRgb(qBound(0, qRed(c) + g, 255), qBound(0, qGreen(c) + g, 255), qBound(0, qBlue(c) + g, 255));
        }
    }
    QByteArray bayt;
    QBuffer b(&bayt);
    b.open(QIODevice::WriteOnly);
    QImageWriter yazici(&b, "jpeg");
    yazici.setQuality(85);
    yazici.write(r);
    return bayt;
}

const QList<gorsel_pdf::Gorsel> &fotograflar()
{
    static const QList<gorsel_pdf::Gorsel> liste = [] {
        QList<gorsel_pdf::Gorsel> l;
        for (int i = 0; i < 10; ++i)
            l.append({QStringLiteral("IMG_%1.jpg").arg(2040 + i), fotograf(i)});
        return l;
    }();
    return liste;
}

QByteArray pdf(const QList<gorsel_pdf::Gorsel> &gorseller)
{
    std::optional<QByteArray> sonuc;
    auto gorev = [&]() -> QCoro::Task<void> { sonuc = co_await gorsel_pdf::gorsellerdenPdf(gorseller); }();
    // Sleeps until an event comes instead of spinning; if the result is already there, the loop is
    // not entered.
    while (!sonuc)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return *sonuc;
}

void BM_OnFotografPdf(benchmark::State &durum)
{
    const QList<gorsel_pdf::Gorsel> &gorseller = fotograflar();
    qint64 girdi = 0;
    for (const gorsel_pdf::Gorsel &g : gorseller)
        girdi += g.bayt.size();
    qint64 bayt = 0;
    for (auto _ : durum) {
        const QByteArray b = pdf(gorseller);
        bayt = b.size();
        benchmark::DoNotOptimize(b.data());
    }
    durum.counters["girdi_MB"] = double(girdi) / (1024 * 1024);
    durum.counters["pdf_MB"] = double(bayt) / (1024 * 1024);
}
// Wall-clock time, because the processor time of a thread asleep in the event loop would leave out
// the wait.
BENCHMARK(BM_OnFotografPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return guiIleOlc(argc, argv);
}
