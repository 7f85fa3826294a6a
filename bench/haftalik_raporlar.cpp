// A week of 1,000 students on the bus and on the dining-hall list (marks on
// most days, villages and classes spread over the school) and a dress-code
// week of 1,000 violations: reading each answer, and building each PDF and
// workbook from it.

#include "bench/qt_uygulamasi.h"
#include "raporlar/kiyafet_belgeleri.h"
#include "raporlar/yoklama_belgeleri.h"

namespace {

using Json = nlohmann::ordered_json;

// Makes the JSON answers of three weekly reports from plain counters and times the steps that
// follow. servis, yemek and kiyafet write an answer as bytes, oku parses it, and the report types
// turn the JSON into data for the PDF and workbook builders. The reading benchmarks time parsing
// and conversion together; the others do both before their loop and time the building alone.
// Values depend on the index alone, so each run works on the same data.
const char *const adlar[] = {"Ahmet", "Ayşe", "Çağrı", "Şule", "İbrahim", "Ömer", "Gül", "Ilgın"};
const char *const soyadlar[] = {"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Öztürk", "Aydın", "Işık"};
const char *const koyler[] = {"Yeşilköy", "Çamlıca", "Işıklı", "Örencik", "Akçaağıl", ""};

Json ogrenci(int i)
{
    // The indexes step at different rates to mix the values: student 37 is Ömer Çelik, 10-B, from
    // Çamlıca. Names repeat after 64 students, so the id tells them apart; each sixth student has
    // an empty village. The cast to char matters, as the sum alone is an int.
    return {{"id", "o" + std::to_string(i)}, {"numara", std::to_string(1000 + i)}, {"ad", adlar[i % 8]},
            {"soyad", soyadlar[(i / 8) % 8]}, {"sinif", std::to_string(9 + i % 4) + "-" + char('A' + (i / 4) % 8)},
            {"koy", koyler[i % 6]}};
}

Json gunler()
{
    return Json::array({"2025-01-06", "2025-01-07", "2025-01-08", "2025-01-09", "2025-01-10"});
}

QByteArray servis(int n)
{
    // The keys are created here, before the loops. ordered_json keeps its members in a vector, so
    // adding a key while the inner loop walks r["gunler"] could move the array under it.
    Json r{{"gunler", gunler()}, {"ogrenciler", Json::array()}, {"yoklamalar", Json::array()}};
    for (int i = 0; i < n; ++i) {
        r["ogrenciler"].push_back(ogrenci(i));
        for (const Json &g : r["gunler"])
            r["yoklamalar"].push_back({{"ogrenci_id", "o" + std::to_string(i)}, {"tarih", g}, {"sabah", i % 7 != 0},
                                       {"aksam", i % 5 != 0}});
    }
    return QByteArray::fromStdString(r.dump());
}

QByteArray yemek(int n)
{
    Json r{{"gunler", gunler()}, {"ogrenciler", Json::array()}, {"yiyenler", Json::array()}};
    for (int i = 0; i < n; ++i) {
        r["ogrenciler"].push_back(ogrenci(i));
        for (const Json &g : r["gunler"])
            if ((i + g.get<std::string>().back()) % 4 != 0)
                r["yiyenler"].push_back({{"ogrenci_id", "o" + std::to_string(i)}, {"tarih", g}});
    }
    return QByteArray::fromStdString(r.dump());
}

QByteArray kiyafet(int n)
{
    Json r{{"baslangic", "2025-01-06"}, {"bitis", "2025-01-12"}, {"ihlaller", Json::array()}, {"gecmis", Json::object()}};
    for (int i = 0; i < n; ++i) {
        const std::string id = "i" + std::to_string(i);
        // Students repeat after 400 so that some have several violations: out of 1,000, students 0
        // to 199 have three and the others two.
        const Json o = ogrenci(i % 400);
        // The day stays between 6 and 9, which the single leading zero relies on; date and time
        // use the same sum and so agree.
        r["ihlaller"].push_back({{"id", id}, {"tarih", "2025-01-0" + std::to_string(6 + i % 4)},
                                 {"zaman", "2025-01-0" + std::to_string(6 + i % 4) + "T08:15:00Z"},
                                 {"kriterler", {"Saç", "Kravat"}}, {"aciklama", "Uyarıldı"}, {"kaydeden", "Kemal Aydın"},
                                 {"ogrenci", o}});
        // The first violation of a student creates a null entry, which push_back turns into an
        // array; later ones are added to it.
        r["gecmis"][o["id"].get<std::string>()].push_back({{"id", id}, {"tarih", "2025-01-06"}});
    }
    return QByteArray::fromStdString(r.dump());
}

Json oku(const QByteArray &b)
{
    // The end is given by the size, so the parser needs no closing zero; malformed text throws.
    return Json::parse(b.constData(), b.constData() + b.size());
}

RaporBasligi cerceve()
{
    RaporBasligi c;
    c.okulAdi = QStringLiteral("Kırk İğne Anadolu Lisesi");
    c.mudurAdi = QStringLiteral("Ayşe Yılmaz");
    c.bugun = QStringLiteral("2025-01-08");
    c.yaziTipleri = RaporBasligi::yaziTipleriYukle();
    return c;
}

GunNobetcileri nobetciler()
{
    GunNobetcileri g;
    // Keys 1 to 5, one for each school day of the reported week, with the same two people on each.
    for (int d = 1; d <= 5; ++d)
        g.koy(d, {QStringLiteral("Kemal Aydın"), QStringLiteral("Zeynep Şahin")});
    return g;
}

// The workbooks take their signatures from here, while the PDFs take names from cerceve.
const Tablo::Imza imza{QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Okul Müdürü"), QStringLiteral("Kemal Aydın")};

void servisOku(benchmark::State &d)
{
    const QByteArray b = servis(int(d.range(0)));
    // Parsing the bytes is inside the loop on purpose of the measure: the time covers the text as
    // well as the conversion.
    for (auto _ : d)
        benchmark::DoNotOptimize(ServisRaporu::json(oku(b)));
}

void yemekOku(benchmark::State &d)
{
    const QByteArray b = yemek(int(d.range(0)));
    for (auto _ : d)
        benchmark::DoNotOptimize(YemekRaporu::json(oku(b)));
}

void kiyafetOku(benchmark::State &d)
{
    const QByteArray b = kiyafet(int(d.range(0)));
    for (auto _ : d)
        benchmark::DoNotOptimize(KiyafetRaporu::json(oku(b)));
}

void servisPdf(benchmark::State &d)
{
    // The answer is generated, parsed and converted once, so the loop holds the layout and writing
    // of the PDF.
    const ServisRaporu r = ServisRaporu::json(oku(servis(int(d.range(0)))));
    const RaporBasligi c = cerceve();
    int sayfa = 0;
    for (auto _ : d) {
        const pdf::BelgeSonucu b = pdf_raporlari::servisPdf(c, r, std::nullopt, nobetciler()).olustur();
        sayfa = b.sayfa;
        benchmark::DoNotOptimize(b.bayt);
    }
    d.counters["sayfa"] = sayfa;
}

void yemekPdf(benchmark::State &d)
{
    const YemekRaporu r = YemekRaporu::json(oku(yemek(int(d.range(0)))));
    const RaporBasligi c = cerceve();
    int sayfa = 0;
    for (auto _ : d) {
        const pdf::BelgeSonucu b = pdf_raporlari::yemekPdf(c, r, nobetciler()).olustur();
        sayfa = b.sayfa;
        benchmark::DoNotOptimize(b.bayt);
    }
    d.counters["sayfa"] = sayfa;
}

void kiyafetPdf(benchmark::State &d)
{
    const KiyafetRaporu r = KiyafetRaporu::json(oku(kiyafet(int(d.range(0)))));
    // The list is drawn up before the timing. Its filter is the same as the one given to the
    // builder below; the two must agree for the heading and rows to match.
    const QList<RaporIhlali> l = rapor_verileri::haftalikListe(r, SinifSuzgeci::hepsi());
    const RaporBasligi c = cerceve();
    int sayfa = 0;
    for (auto _ : d) {
        const pdf::BelgeSonucu b = pdf_raporlari::kiyafetHaftalikPdf(c, r, l, SinifSuzgeci::hepsi()).olustur();
        sayfa = b.sayfa;
        benchmark::DoNotOptimize(b.bayt);
    }
    d.counters["sayfa"] = sayfa;
}

void servisExcel(benchmark::State &d)
{
    const ServisRaporu r = ServisRaporu::json(oku(servis(int(d.range(0)))));
    // The duty list is built anew in each pass, so its small cost is part of the measured time.
    for (auto _ : d)
        benchmark::DoNotOptimize(excel_raporlari::servisExcel(QStringLiteral("Okul"), r, std::nullopt, imza, nobetciler()));
}

void yemekExcel(benchmark::State &d)
{
    const YemekRaporu r = YemekRaporu::json(oku(yemek(int(d.range(0)))));
    for (auto _ : d)
        benchmark::DoNotOptimize(excel_raporlari::yemekExcel(QStringLiteral("Okul"), r, imza, nobetciler()));
}

void kiyafetExcel(benchmark::State &d)
{
    const KiyafetRaporu r = KiyafetRaporu::json(oku(kiyafet(int(d.range(0)))));
    // The same list as for the PDF, so the times of the two formats can be compared.
    const QList<RaporIhlali> l = rapor_verileri::haftalikListe(r, SinifSuzgeci::hepsi());
    for (auto _ : d)
        benchmark::DoNotOptimize(
            excel_raporlari::kiyafetHaftalikExcel(QStringLiteral("Okul"), r, l, SinifSuzgeci::hepsi(), imza));
}

} // namespace

// The argument reaches the functions as range(0): the number of students for the bus and the
// dining hall, the number of violations for the dress code.
BENCHMARK(servisOku)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(yemekOku)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(kiyafetOku)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(servisPdf)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(yemekPdf)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(kiyafetPdf)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(servisExcel)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(yemekExcel)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(kiyafetExcel)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return guiIleOlc(argc, argv);
}
