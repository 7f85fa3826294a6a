// Reading a 60-room, 1,800-student exam session with its exam types and
// paper counts, and building its five seating PDFs.

#include "kelebek_ornegi.h"
#include "qt_uygulamasi.h"
#include "raporlar/kelebek_pdf.h"

namespace {

RaporBasligi cerceve()
{
    RaporBasligi c;
    c.okulAdi = QStringLiteral("Kırk İğne Mesleki ve Teknik Anadolu Lisesi");
    c.mudurAdi = QStringLiteral("Ayşe Yılmaz");
    c.bugun = QStringLiteral("2025-01-10");
    c.yaziTipleri = RaporBasligi::yaziTipleriYukle();
    return c;
}

void BM_OturumOkuVeTurler(benchmark::State &durum)
{
    const Json yanit = kelebek_ornegi::oturum();
    for (auto _ : durum) {
        const KelebekSinav s = KelebekSinav::json(yanit);
        const QList<KelebekSinavTuru> turler = s.sinavTurleri();
        qint64 toplam = 0;
        for (const KelebekSinavSalonu &salon : s.salonlar) {
            const QHash<QString, qint64> kagit = s.kagitlar(salon);
            for (const qint64 n : kagit)
                toplam += n;
        }
        benchmark::DoNotOptimize(toplam);
        benchmark::DoNotOptimize(turler.size());
    }
}
BENCHMARK(BM_OturumOkuVeTurler)->Unit(benchmark::kMillisecond);

template <pdf::PdfBelgesi (*Kurucu)(const RaporBasligi &, const KelebekSinav &)>
void BM_Pdf(benchmark::State &durum)
{
    const KelebekSinav s = KelebekSinav::json(kelebek_ornegi::oturum());
    const RaporBasligi c = cerceve();
    int sayfa = 0;
    for (auto _ : durum) {
        const PdfSonucu p = pdf_raporlari::olustur([&](const RaporBasligi &r) { return Kurucu(r, s); }, c);
        sayfa = p.sayfa;
        benchmark::DoNotOptimize(p.bayt.data());
    }
    durum.counters["sayfa"] = sayfa;
}

pdf::PdfBelgesi salonlar(const RaporBasligi &c, const KelebekSinav &s)
{
    return kelebek_pdf::kelebekSalonPdf(c, s);
}

BENCHMARK(BM_Pdf<salonlar>)->Name("BM_SalonListeleri")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pdf<kelebek_pdf::kelebekSubePdf>)->Name("BM_SubeListeleri")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pdf<kelebek_pdf::kelebekYoklamaPdf>)->Name("BM_YoklamaListeleri")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pdf<kelebek_pdf::kelebekGozetmenPdf>)->Name("BM_GozetmenCizelgesi")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pdf<kelebek_pdf::kelebekZarfPdf>)->Name("BM_ZarfDagilimi")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return guiIleOlc(argc, argv);
}
