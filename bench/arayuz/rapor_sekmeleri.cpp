// The report screen's bus and dining-hall tabs for a week of 1,000 students
// (marks on most days, villages and classes spread over the school): from
// the answer's text to the first drawing of the tab (the answer read, the
// summary card and the rows in view made, the tab painted). And the quiet
// refresh of a tab that a user has scrolled ten screens down, at the school's
// size and beyond: another administrator's one new mark arrives, and the
// tab takes it in until it is painted again at the same place (the counter
// `satir` is the rows built after the refresh, `kayma` how far the view
// moved).

#include "bench/arayuz/ekran_olcumu.h"
#include "ekranlar/raporlar/haftalik_sekmeler.h"

#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using Json = nlohmann::ordered_json;

const char *const koyler[] = {"Yeşilköy", "Çamlıca", "Işıklı", "Örencik", "Akçaağıl", ""};

// `degisen`: a student whose first day gets another mark, as a colleague's
// change does.
QByteArray hafta(int n, bool servis, int degisen = -1)
{
    Json r{{"gunler", {"2025-01-06", "2025-01-07", "2025-01-08", "2025-01-09", "2025-01-10"}},
           {"ogrenciler", Json::array()}};
    Json &isaretler = r[servis ? "yoklamalar" : "yiyenler"] = Json::array();
    for (int i = 0; i < n; ++i) {
        const std::string id = "o" + std::to_string(i);
        r["ogrenciler"].push_back({{"id", id}, {"numara", std::to_string(1000 + i)},
                                   {"ad", "Abdurrahman Şükrü Gülşen"},
                                   {"soyad", "Öztürkmenoğlu Çağlayangil " + std::to_string(i)},
                                   {"sinif", std::to_string(9 + i % 4) + "-" + char('A' + (i / 4) % 8)},
                                   {"koy", koyler[i % 6]}});
        for (const Json &g : r["gunler"]) {
            const bool ters = i == degisen && g == r["gunler"].front();
            if (servis)
                isaretler.push_back({{"ogrenci_id", id}, {"tarih", g}, {"sabah", (i % 7 != 0) != ters}, {"aksam", i % 5 != 0}});
            else if ((i % 4 != 0) != ters)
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

Json oku(const QByteArray &metin)
{
    return Json::parse(metin.constData(), metin.constData() + metin.size());
}

// Everything the toolkit left for later: rows made as the view comes near
// them, layouts, the old widgets' deletion.
void durul()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

template <typename Sekme>
void tazeleme(benchmark::State &durum, bool servis)
{
    CevapsizOturum o;
    const int n = int(durum.range(0));
    const QByteArray ilk = hafta(n, servis);
    // A student near the top: the row is built, as the user scrolled past it.
    const QByteArray sonraki = hafta(n, servis, 3);
    qsizetype satir = 0;
    int kayma = 0;
    for (auto _ : durum) {
        durum.PauseTiming();
        auto *sekme = new Sekme(QDate(2025, 1, 6), QDate(2025, 1, 8), [](QDate) {}, GunNobetcileri());
        sekme->resize(1100, 700);
        sekme->show();
        sekme->uygula(oku(ilk));
        durul();
        // Ten screens down, as far as a hand scrolls: the rows on the way are
        // built as they come into view.
        auto *kaydirma = sekme->template findChild<QScrollArea *>();
        QScrollBar *cubuk = kaydirma->verticalScrollBar();
        const int hedef = 10 * kaydirma->viewport()->height();
        for (int onceki = -1; cubuk->value() < hedef && cubuk->value() != onceki;) {
            onceki = cubuk->value();
            cubuk->setValue(std::min(hedef, cubuk->maximum()));
            durul();
        }
        const Json cevap = oku(sonraki);
        durum.ResumeTiming();
        sekme->uygula(cevap);
        durul();
        QPixmap resim = sekme->grab();
        benchmark::DoNotOptimize(resim);
        durum.PauseTiming();
        satir = sekme->template findChildren<GunKutulari *>().size();
        kayma = std::abs(sekme->template findChild<QScrollArea *>()->verticalScrollBar()->value() - hedef);
        delete sekme;
        durul();
        durum.ResumeTiming();
    }
    durum.counters["satir"] = double(satir);
    // How far the refresh moved the view, in pixels.
    durum.counters["kayma"] = double(kayma);
}

void servis(benchmark::State &d)
{
    acilis<ServisSekmesi>(d, true);
}

void yemek(benchmark::State &d)
{
    acilis<YemekSekmesi>(d, false);
}

void servisTazelemesi(benchmark::State &d)
{
    tazeleme<ServisSekmesi>(d, true);
}

void yemekTazelemesi(benchmark::State &d)
{
    tazeleme<YemekSekmesi>(d, false);
}

} // namespace

BENCHMARK(servis)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(yemek)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(servisTazelemesi)->Arg(1200)->Arg(5000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(yemekTazelemesi)->Arg(1200)->Arg(5000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return pencereIleOlc(argc, argv);
}
