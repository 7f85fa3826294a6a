// The report screen's bus and dining-hall tabs for a week of 1,000 students
// (marks on most days, villages and classes spread over the school): from
// the answer's text to the first drawing of the tab (the answer read, the
// summary card and the rows in view made, the tab painted).

#include "bench/arayuz/ekran_olcumu.h"
#include "ekranlar/raporlar/haftalik_sekmeler.h"

#include <QPixmap>

namespace {

using Json = nlohmann::ordered_json;

const char *const koyler[] = {"Yeşilköy", "Çamlıca", "Işıklı", "Örencik", "Akçaağıl", ""};

QByteArray hafta(int n, bool servis)
{
    Json r{{"gunler", {"2025-01-06", "2025-01-07", "2025-01-08", "2025-01-09", "2025-01-10"}},
           {"ogrenciler", Json::array()}};
    Json &isaretler = r[servis ? "yoklamalar" : "yiyenler"] = Json::array();
    for (int i = 0; i < n; ++i) {
        const std::string id = "o" + std::to_string(i);
        r["ogrenciler"].push_back({{"id", id}, {"numara", std::to_string(1000 + i)}, {"ad", "Öğrenci"},
                                   {"soyad", "Soyadı " + std::to_string(i)},
                                   {"sinif", std::to_string(9 + i % 4) + "-" + char('A' + (i / 4) % 8)},
                                   {"koy", koyler[i % 6]}});
        for (const Json &g : r["gunler"]) {
            if (servis)
                isaretler.push_back({{"ogrenci_id", id}, {"tarih", g}, {"sabah", i % 7 != 0}, {"aksam", i % 5 != 0}});
            else if (i % 4 != 0)
                isaretler.push_back({{"ogrenci_id", id}, {"tarih", g}});
        }
    }
    return QByteArray::fromStdString(r.dump());
}

template <typename Sekme>
void acilis(benchmark::State &durum, bool servis)
{
    CevapsizOturum o;
    const QByteArray metin = hafta(int(durum.range(0)), servis);
    for (auto _ : durum) {
        durum.PauseTiming();
        auto *sekme = new Sekme(QDate(2025, 1, 6), QDate(2025, 1, 8), [](QDate) {}, GunNobetcileri());
        sekme->resize(1000, 800);
        sekme->show();
        QCoreApplication::processEvents();
        durum.ResumeTiming();
        sekme->uygula(Json::parse(metin.constData(), metin.constData() + metin.size()));
        QPixmap resim = sekme->grab();
        benchmark::DoNotOptimize(resim);
        durum.PauseTiming();
        delete sekme;
        QCoreApplication::processEvents();
        durum.ResumeTiming();
    }
}

void servis(benchmark::State &d)
{
    acilis<ServisSekmesi>(d, true);
}

void yemek(benchmark::State &d)
{
    acilis<YemekSekmesi>(d, false);
}

} // namespace

BENCHMARK(servis)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(yemek)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return pencereIleOlc(argc, argv);
}
