// A MESEM report answer of 1,000 students over 400 days (about one absence
// in ten per student and school day): reading it, working out the totals the
// tab shows, and building the three workbooks and the general PDF from it.

#include "bench/qt_uygulamasi.h"
#include "raporlar/mesem_excel.h"
#include "raporlar/mesem_pdf.h"

namespace {

using Json = nlohmann::ordered_json;

// Both ends count, so g covers 401 days, from 2024-01-01 to 2025-02-04. The month and day that
// aylikExcel and gunlukExcel ask for must lie in this span, or their workbooks would have no
// absences to show.
QByteArray rapor(int n)
{
    const QDate bas(2024, 1, 1);
    Json r{{"baslangic", "2024-01-01"}, {"bitis", bas.addDays(400).toString(Qt::ISODate).toStdString()},
           {"siniflar", Json::array()}, {"ogrenciler", Json::array()}, {"kararlar", Json::array()},
           {"yok_saatleri", Json::array()}};
    // The kind is fixed for each student: g and i end in the same digit at every absence, so (i +
    // g) % 5 depends on i alone. Students with i % 5 == 3 get "sabah", those with 1 get
    // "ogleden_sonra", the rest "tam".
    static const char *const kararlar[] = {"tam", "sabah", "ogleden_sonra", "tam", "tam"};
    for (int s = 0; s < 40; ++s)
        r["siniflar"].push_back({{"birim", "MESEM"}, {"sinif", std::to_string(9 + s % 4) + "-" + char('A' + s / 4)}});
    for (int i = 0; i < n; ++i) {
        const std::string id = "o" + std::to_string(i);
        const int s = i % 40;
        r["ogrenciler"].push_back({{"id", id}, {"numara", std::to_string(1000 + i)}, {"ad", "Öğrenci"},
                                   {"soyad", std::to_string(i)}, {"birim", "MESEM"},
                                   {"sinif", std::to_string(9 + s % 4) + "-" + char('A' + s / 4)}});
        for (int g = 0; g <= 400; ++g) {
            const QDate t = bas.addDays(g);
            // Weekends drop out first, then the rest keeps the days whose g ends in the same digit
            // as i. For 2024-03-04 g is 63, so the 100 students whose i ends in 3 are absent.
            if (t.dayOfWeek() > 5 || (i * 7 + g * 13) % 10 != 0)
                continue;
            Json k{{"ogrenci_id", id}, {"tarih", t.toString(Qt::ISODate).toStdString()}, {"karar", kararlar[(i + g) % 5]}};
            // i + g is even at every absence, so being divisible by 6 comes down to being
            // divisible by 3: about one absence in three is excused, not one in six.
            if ((i + g) % 6 == 0)
                k["neden"] = "raporlu";
            r["kararlar"].push_back(k);
        }
    }
    return QByteArray::fromStdString(r.dump());
}

// Parses and converts in one step. okuVeTopla calls it inside its timed loop; the other measures
// call it before theirs, so reading does not count for them.
MesemRaporu oku(const QByteArray &b)
{
    return MesemRaporu::json(Json::parse(b.constData(), b.constData() + b.size()));
}

// One signature shared by the three workbook measures.
const Tablo::Imza imza{QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Okul Müdürü"), QStringLiteral("Kemal Aydın")};

// Reading the answer and the general kind's totals and per-student badges.
void okuVeTopla(benchmark::State &d)
{
    const QByteArray b = rapor(int(d.range(0)));
    for (auto _ : d) {
        const MesemRaporu r = oku(b);
        double toplam = 0;
        // Summing the days of each student makes the loop ask for every summary, so none of that
        // work can be skipped.
        for (const Ogrenci &o : r.ogrencileri(MesemSuzgec::hepsi()))
            toplam += r.ozet(o.id).gun;
        benchmark::DoNotOptimize(toplam);
    }
}

void genelExcel(benchmark::State &d)
{
    // The report is read once, so only building the workbook is timed.
    const MesemRaporu r = oku(rapor(int(d.range(0))));
    for (auto _ : d)
        benchmark::DoNotOptimize(excel_raporlari::mesemGenelExcel(QStringLiteral("Okul"), r, MesemSuzgec::hepsi(), imza));
}

void aylikExcel(benchmark::State &d)
{
    // March 2024 lies inside the span that rapor writes.
    const MesemRaporu r = oku(rapor(int(d.range(0))));
    for (auto _ : d)
        benchmark::DoNotOptimize(excel_raporlari::mesemAylikExcel(QStringLiteral("Okul"), r, MesemSuzgec::hepsi(), 2024, 3, imza));
}

void gunlukExcel(benchmark::State &d)
{
    // The day asked for below is a Monday, so the weekend filter leaves its absences in place.
    const MesemRaporu r = oku(rapor(int(d.range(0))));
    for (auto _ : d)
        benchmark::DoNotOptimize(excel_raporlari::mesemGunlukExcel(QStringLiteral("Okul"), r, MesemSuzgec::hepsi(),
                                                                   QStringLiteral("2024-03-04"), imza));
}

void genelPdf(benchmark::State &d)
{
    // Report, heading and fonts are ready before the loop, which times laying out the document and
    // producing its bytes.
    const MesemRaporu r = oku(rapor(int(d.range(0))));
    RaporBasligi c;
    c.okulAdi = QStringLiteral("Kırk İğne Mesleki ve Teknik Anadolu Lisesi");
    // The same day as the last one in the report.
    c.bugun = QStringLiteral("2025-02-04");
    c.yaziTipleri = RaporBasligi::yaziTipleriYukle();
    int sayfa = 0;
    for (auto _ : d) {
        const pdf::BelgeSonucu b = mesem_pdf::mesemGenelPdf(c, r, MesemSuzgec::hepsi()).olustur();
        sayfa = b.sayfa;
        benchmark::DoNotOptimize(b.bayt);
    }
    d.counters["sayfa"] = sayfa;
}

} // namespace

// Arg(1000) reaches the measures as range(0), the number of students.
BENCHMARK(genelPdf)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(okuVeTopla)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(genelExcel)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(aylikExcel)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(gunlukExcel)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return guiIleOlc(argc, argv);
}
