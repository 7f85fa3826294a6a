// The four timetable PDFs of a school of 60 sections, 120 teachers and 2,000
// cards, each built and written as the print preview does.

#include "bench/qt_uygulamasi.h"
#include "raporlar/ders_programi_pdf.h"
#include "tests/ortak/ornek_okul.h"

namespace {

// Times four PDF builders on one shared school document. Each benchmark hands olc a small function
// that takes the report frame and returns a PDF; olc prepares the frame, runs the builder through
// pdf_raporlari::olustur and reports the page count. The document is read from JSON on first use
// and then kept, so the four work on the same data.
const ProgramBelgesi &belge()
{
    static const ProgramBelgesi b = ProgramBelgesi::fromJson(ornekOkulJson(60, 120));
    return b;
}

RaporBasligi cerceve()
{
    RaporBasligi c;
    c.okulAdi = QStringLiteral("Kırk İğne Mesleki ve Teknik Anadolu Lisesi");
    c.mudurAdi = QStringLiteral("Ayşe Yılmaz");
    c.yardimcilar.insert(QStringLiteral("ders_programi"), QStringLiteral("Kemal Aydın"));
    c.bugun = QStringLiteral("2025-03-07");
    // The fonts are loaded with the frame, which olc makes before its loop, so their loading is
    // not in the measured time.
    c.yaziTipleri = RaporBasligi::yaziTipleriYukle();
    return c;
}

void olc(benchmark::State &durum, const PdfKurucu &kurucu)
{
    const RaporBasligi c = cerceve();
    int sayfa = 0;
    for (auto _ : durum) {
        const PdfSonucu s = pdf_raporlari::olustur(kurucu, c);
        // Carried out of the loop for the counter; it holds the last pass's pages.
        sayfa = s.sayfa;
        benchmark::DoNotOptimize(s.bayt.data());
    }
    durum.counters["sayfa"] = sayfa;
}

void BM_SubeProgramlari(benchmark::State &durum)
{
    olc(durum, [](const RaporBasligi &c) { return ders_programi_pdf::subeProgramlariPdf(c, belge(), QStringLiteral("Güz")); });
}
BENCHMARK(BM_SubeProgramlari)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OgretmenProgramlari(benchmark::State &durum)
{
    olc(durum, [](const RaporBasligi &c) { return ders_programi_pdf::ogretmenProgramlariPdf(c, belge(), QStringLiteral("Güz")); });
}
BENCHMARK(BM_OgretmenProgramlari)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SubeCarsafi(benchmark::State &durum)
{
    // The last argument picks the sheet's rows: false for sections here, true for teachers below.
    olc(durum, [](const RaporBasligi &c) { return ders_programi_pdf::carsafPdf(c, belge(), QStringLiteral("Güz"), false); });
}
BENCHMARK(BM_SubeCarsafi)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OgretmenCarsafi(benchmark::State &durum)
{
    olc(durum, [](const RaporBasligi &c) { return ders_programi_pdf::carsafPdf(c, belge(), QStringLiteral("Güz"), true); });
}
BENCHMARK(BM_OgretmenCarsafi)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return guiIleOlc(argc, argv);
}
