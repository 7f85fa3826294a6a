// The class decision screen for all classes of a school with 1,500 MESEM
// students (50 classes of 30, six lesson hours each, a lunch break after the
// fourth, about one student in six absent somewhere): from the answer's text
// to the first drawing (the answer read, the decisions gathered, the
// suggestions computed, the tables laid out and painted), and the redraw
// after a tap on a decision button. Every student row is shown (the filter
// of the absent ones off), the heaviest view.

#include "bench/arayuz/ekran_olcumu.h"
#include "ekranlar/mesem/mesem_karar_ekrani.h"
#include "ekranlar/mesem/mesem_karar_tablosu.h"

#include <QPixmap>

namespace {

using Json = nlohmann::ordered_json;

QByteArray cevap()
{
    Json c{{"tarih", "2025-03-03"}, {"bugun", "2025-03-03"}, {"gun", 1}, {"ogle_arasi", 4}};
    c["gruplar"] = Json::array();
    for (int s = 0; s < 50; ++s) {
        const std::string sinif = std::to_string(9 + s % 4) + "-" + char('A' + s / 4);
        Json g{{"birim", "MESEM Merkezi"}, {"sinif", sinif}};
        g["dersler"] = Json::array();
        for (int h = 1; h <= 6; ++h)
            g["dersler"].push_back({{"saat", h}, {"ders", "Meslek Dersleri"}, {"ogretmen", "Öğretmen " + std::to_string(h)},
                                    {"yoklama", {{"id", "y" + std::to_string(h)}, {"zaman", "2025-03-03T08:00:00Z"}}}});
        g["ogrenciler"] = Json::array();
        g["yoklar"] = Json::object();
        g["kararlar"] = Json::object();
        for (int i = 0; i < 30; ++i) {
            const int n = s * 30 + i;
            const std::string id = "o" + std::to_string(n);
            g["ogrenciler"].push_back({{"id", id}, {"numara", std::to_string(1000 + n)}, {"ad", "Öğrenci"},
                                       {"soyad", "Soyadı " + std::to_string(n)}, {"birim", "MESEM Merkezi"}, {"sinif", sinif}});
            if (n % 6 != 0)
                continue;
            // Absent all day, in the morning or in scattered hours.
            for (int h = 1; h <= 6; ++h) {
                const bool yok = n % 18 == 0 || (n % 18 == 6 && h <= 4) || (n % 18 == 12 && (h == 2 || h == 5));
                if (yok)
                    g["yoklar"][std::to_string(h)].push_back(id);
            }
            if (n % 36 == 0)
                g["kararlar"][id] = "tam";
        }
        c["gruplar"].push_back(g);
    }
    return QByteArray::fromStdString(c.dump());
}

MesemTopluGun oku(const QByteArray &metin)
{
    return MesemTopluGun::json(Json::parse(metin.constData(), metin.constData() + metin.size()));
}

void acilis(benchmark::State &durum)
{
    CevapsizOturum o;
    const QByteArray metin = cevap();
    int satir = 0;
    for (auto _ : durum) {
        durum.PauseTiming();
        auto *ekran = new MesemSinifKarariEkrani(QStringLiteral("2025-03-03"), QStringLiteral("hepsi"), std::nullopt);
        ekran->resize(1280, 860);
        ekran->show();
        ekran->setYalnizYok(false);
        QCoreApplication::processEvents();
        durum.ResumeTiming();
        ekran->uygula(oku(metin), QStringLiteral("kapali"));
        QPixmap resim = ekran->grab();
        benchmark::DoNotOptimize(resim);
        durum.PauseTiming();
        satir = 0;
        for (MesemKararTablosu *t : ekran->tablolar())
            satir += int(t->gorunen().size());
        delete ekran;
        QCoreApplication::processEvents();
        durum.ResumeTiming();
    }
    durum.counters["satir"] = satir;
}

void kararDokunusu(benchmark::State &durum)
{
    CevapsizOturum o;
    auto *ekran = new MesemSinifKarariEkrani(QStringLiteral("2025-03-03"), QStringLiteral("hepsi"), std::nullopt);
    ekran->resize(1280, 860);
    ekran->show();
    ekran->setYalnizYok(false);
    QCoreApplication::processEvents();
    ekran->uygula(oku(cevap()), QStringLiteral("kapali"));
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : durum) {
        // A student of the first class, on screen; the write fails offline
        // and is undone outside the timing.
        const QString id = QStringLiteral("o%1").arg(1 + (i++ % 5));
        ekran->kararVer(id, QStringLiteral("sabah"));
        QPixmap resim = ekran->grab();
        benchmark::DoNotOptimize(resim);
        durum.PauseTiming();
        while (ekran->durum().bekliyor(id))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        durum.ResumeTiming();
    }
    delete ekran;
}

} // namespace

BENCHMARK(acilis)->Unit(benchmark::kMillisecond);
BENCHMARK(kararDokunusu)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return pencereIleOlc(argc, argv);
}
