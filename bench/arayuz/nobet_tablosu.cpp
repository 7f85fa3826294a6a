// A boarding month as the roster screen gets it: 31 nights, 12 places of two
// seats, every seat filled and a deputy each night. Timed from the answer's
// text to the first drawing of the screen: the reading, the working copies,
// the table with its 744 seats and the teacher panel.

#include "bench/arayuz/ekran_olcumu.h"
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"

#include <QPixmap>

namespace {

// Builds the month as JSON text, so that the benchmark can parse it anew in each iteration, as
// with an answer that has just arrived.
QByteArray cevap()
{
    nlohmann::ordered_json c{{"ay", "2025-10-01"}, {"bugun", "2025-10-01"}, {"durum", "taslak"},
                             {"nobet_bas", "16:30"}, {"nobet_bit", "08:00"}};
    c["yerler"] = nlohmann::ordered_json::array();
    c["atamalar"] = nlohmann::ordered_json::array();
    c["idareci_listesi"] = nlohmann::ordered_json::object();
    for (int y = 0; y < 12; ++y) {
        c["yerler"].push_back({{"id", "y" + std::to_string(y)}, {"bina_ad", y < 6 ? "Erkek Pansiyonu" : "Kız Pansiyonu"},
                               {"ad", "Koğuş " + std::to_string(y + 1)}, {"kisi_sayisi", 2},
                               {"gorevler", {"pansiyon"}}, {"sira", y}});
    }
    for (int g = 1; g <= 31; ++g) {
        for (int y = 0; y < 12; ++y) {
            for (int s = 0; s < 2; ++s) {
                // The 24 seats of a night take consecutive numbers modulo 30, so nobody sits twice
                // in one night. Night 1 starts at 24 and runs through 29, then 0 to 17; night 2
                // starts at 18.
                const int k = (g * 24 + y * 2 + s) % 30;
                c["atamalar"].push_back({{"tarih", QDate(2025, 10, g).toString(Qt::ISODate).toStdString()},
                                         {"yer_id", "y" + std::to_string(y)}, {"slot", s},
                                         {"kullanici_id", "k" + std::to_string(k)},
                                         {"ad_soyad", "Belletmen Öğretmen " + std::to_string(k)}});
            }
        }
        // Keyed by the day number as text, "1" to "31"; the value is a list holding one deputy,
        // with ids rotating through i0, i1 and i2.
        c["idareci_listesi"][std::to_string(g)] = {{{"id", "i" + std::to_string(g % 3)}, {"ad", "Müdür Yardımcısı"}}};
    }
    return QByteArray::fromStdString(c.dump());
}

void ayinTablosu(benchmark::State &durum)
{
    // Declared before the screen so that the session outlives it.
    CevapsizOturum oturum;
    // Pins the screen's clock to the day the answer gives as "bugun", whatever day the benchmark
    // runs.
    HaftalikNobetEkrani::saat = [] { return QDateTime(QDate(2025, 10, 1), QTime(10, 0)); };
    HaftalikNobetEkrani ekran(true);
    ekran.resize(1600, 1000);
    ekran.show();
    HaftalikNobetEkraniState &d = ekran.durum();
    // The ids k0 to k29 are exactly those the modulo in cevap() yields, with the same names.
    for (int k = 0; k < 30; ++k)
        d.ogretmenler.koy(QStringLiteral("k%1").arg(k), QStringLiteral("Belletmen Öğretmen %1").arg(k));
    const QByteArray metin = cevap();
    // Handles the events left by showing the screen before timing starts.
    QCoreApplication::processEvents();
    // One screen serves all iterations, so from the second on the month is applied over the one
    // already there.
    for (auto _ : durum) {
        d.uygula(NobetHaftasi::json(nlohmann::ordered_json::parse(metin.constData(), metin.constData() + metin.size())));
        QCoreApplication::processEvents();
        QPixmap resim = ekran.grab();
        benchmark::DoNotOptimize(resim);
    }
    durum.counters["koltuk"] = double(ekran.tablo() ? ekran.tablo()->koltuklar().size() : 0);
}

} // namespace

// Registration happens before main, but the body runs only inside pencereIleOlc, once the
// QApplication that widgets need exists.
BENCHMARK(ayinTablosu)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return pencereIleOlc(argc, argv);
}
