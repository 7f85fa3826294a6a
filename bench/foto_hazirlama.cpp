// Preparing a 12-megapixel phone photo for upload: decoded at the upload
// widths, re-encoded as PNG without the file's metadata. The peak memory of
// one preparation is reported beside its time.
#include "cekirdek/ogrenciler/foto_hazirlama.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// A 4000 x 3000 picture with the fine detail of a photo, as a JPEG of the
// quality phones save.
QByteArray telefonFotografi()
{
    QImage resim(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator g(12);
    for (int y = 0; y < resim.height(); ++y) {
        auto *satir = reinterpret_cast<quint32 *>(resim.scanLine(y));
        for (int x = 0; x < resim.width(); ++x) {
            const int gurultu = int(g.bounded(48));
            satir[x] = qRgb((x / 16 + gurultu) & 0xFF, (y / 12 + gurultu) & 0xFF, (x + y) / 28 & 0xFF);
        }
    }
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "jpeg");
    w.setQuality(90);
    w.write(resim);
    return jpeg;
}

// Kilobytes of a /proc/self/status line ("VmHWM:", "VmRSS:").
double kilobayt(const char *satir)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &s : f.readAll().split('\n')) {
        if (s.startsWith(satir))
            return s.mid(qstrlen(satir)).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

void BM_FotoHazirla(benchmark::State &durum)
{
    const QByteArray jpeg = telefonFotografi();
    // The peak from here on is the preparation's own (the source picture
    // above is gone).
    QFile temizle(QStringLiteral("/proc/self/clear_refs"));
    if (temizle.open(QIODevice::WriteOnly))
        temizle.write("5");
    temizle.close();
    const double once = kilobayt("VmRSS:");
    std::optional<ogrenci_fotosu::FotoYuku> yuk;
    for (auto _ : durum) {
        yuk = ogrenci_fotosu::hazirla(jpeg);
        benchmark::DoNotOptimize(yuk);
    }
    if (!yuk)
        durum.SkipWithError("hazırlanamadı");
    durum.counters["jpeg_MB"] = double(jpeg.size()) / (1024 * 1024);
    durum.counters["png_KB"] = yuk ? double(yuk->veri.size()) / 1024 : 0;
    durum.counters["tepe_bellek_MB"] = (kilobayt("VmHWM:") - once) / 1024;
}

} // namespace

BENCHMARK(BM_FotoHazirla)->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
