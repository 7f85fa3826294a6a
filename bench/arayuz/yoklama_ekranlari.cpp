// The roll-call screens on every keystroke. A boarding day of 600 students
// and 5 roll calls: what the boarding screen works out when the search text
// changes (the filter, the summary and leave-type counts, the roll-call
// chips), and the whole screen's redraw of the rows. The dining hall's
// number search over 2,000 students.

#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/pansiyon/pansiyon_ekrani.h"
#include "ekranlar/pansiyon/pansiyon_gorunumu.h"
#include "ekranlar/pansiyon/pansiyon_listesi.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

using Json = nlohmann::ordered_json;

// The leaves below reach student 586 (k = 39 gives 39 * 15 + 1), so with fewer than 587 students
// some leaves would name nobody on the day's list.
constexpr int pansiyonSayisi = 600;
// Numbers then run from 100 to 6097 in steps of 3. The number search counts on that range: 5998 is
// student 1966.
constexpr int yemekSayisi = 2000;

const char *const adlar[] = {"AYŞE", "İSMAİL", "ŞÜKRÜ", "ÖYKÜ", "IŞIL", "ÇAĞRI", "GÜLŞEN", "ÜMİT", "FATMA NUR", "ZEYNEP"};
const char *const soyadlar[] = {"ÇELİK", "IŞIK", "ÖZTÜRK", "DOĞAN", "GÜNEŞ", "ŞAHİN", "KILIÇ", "AYDIN"};

// Everything follows from the index, so each run measures the same data. Student 57 is ÜMİT ŞAHİN,
// number 271, class 10-C, with an empty room because 57 % 50 is 7. Both the boarding day and the
// dining-hall search build their students here.
Json ogrenci(int i)
{
    return Json{{"id", "o-" + std::to_string(i)},
                {"numara", std::to_string(100 + i * 3)},
                {"birim", i % 20 == 0 ? "Kurum Dışı" : ""},
                {"ad", adlar[i % 10]},
                {"soyad", soyadlar[(i / 10) % 8]},
                {"sinif", std::to_string(9 + i % 4) + "-" + std::string(1, char('A' + (i / 4) % 6))},
                {"oda", i % 50 == 7 ? "" : i % 30 == 3 ? "Ek bina" : std::to_string(1 + i / 4)},
                {"kurum", i % 20 == 0 ? "Fen Lisesi" : ""},
                {"pansiyon", i % 37 != 5}};
}

// A day with half of every roll call marked by hand and 40 leaves.
Json pansiyonGunu()
{
    const char *const turler[] = {"Sabah", "Giriş", "Etüt", "Etüt 2", "Yatış"};
    Json g{{"tarih", "2025-03-07"}, {"bugun", "2025-03-07"}, {"duzenlenebilir", true}};
    g["turler"] = Json::array();
    for (int t = 0; t < 5; ++t)
        g["turler"].push_back({{"id", "t-" + std::to_string(t)}, {"ad", turler[t]}, {"aktif", true}});
    // The two leave types have separate uses below: iz-1 belongs to the dated leaves, iz-2 to the
    // marks made by hand.
    g["izin_turleri"] = Json::array({Json{{"id", "iz-1"}, {"ad", "Evci"}, {"aktif", true}},
                                     Json{{"id", "iz-2"}, {"ad", "Hastane"}, {"aktif", true}}});
    g["ogrenciler"] = Json::array();
    g["yoklamalar"] = Json::array();
    for (int i = 0; i < pansiyonSayisi; ++i) {
        g["ogrenciler"].push_back(ogrenci(i));
        for (int t = 0; t < 5; ++t) {
            // An even sum picks half of the 3,000 student and roll-call pairs, 1,500 marks. The
            // test for "yok" comes first: a sum of 6 gives "yok", 4 gives "izinli", 2 gives "var",
            // and 24, which meets both tests, stays "yok".
            if ((i + t) % 2 == 0)
                g["yoklamalar"].push_back({{"ogrenci_id", "o-" + std::to_string(i)}, {"tur_id", "t-" + std::to_string(t)},
                                           {"durum", (i + t) % 6 == 0 ? "yok" : (i + t) % 10 == 4 ? "izinli" : "var"},
                                           {"izin_tur_id", "iz-2"}});
        }
    }
    g["izinler"] = Json::array();
    // Every fifteenth student from 1 on is away from 6 to 9 March, around the day shown, with all
    // five roll calls listed. Such a student may also have marks by hand: student 1 is "var" at
    // t-1 and "izinli" at t-3.
    for (int k = 0; k < 40; ++k) {
        const int i = k * 15 + 1;
        g["izinler"].push_back({{"id", "p-" + std::to_string(k)}, {"ogrenci_id", "o-" + std::to_string(i)},
                                {"izin_tur_id", "iz-1"}, {"izin_turu", "Evci"}, {"bas_tarih", "2025-03-06"},
                                {"bas_tur_id", "t-1"}, {"bas_turu", "Giriş"}, {"donus_tarih", "2025-03-09"},
                                {"donus_tur_id", "t-0"}, {"donus_turu", "Sabah"},
                                {"turler", Json::array({"t-0", "t-1", "t-2", "t-3", "t-4"})}});
    }
    return g;
}

// What a user types in the search, one keystroke after another.
const QStringList tuslar{"ş", "şa", "şah", "şahi", "şahin", "1", "12", "123", "", "ç", "çe", "çel", "çeli", "çelik"};

// Everything the boarding screen works out from the day on a keystroke.
void BM_PansiyonTusHesabi(benchmark::State &durum)
{
    // The day is parsed and the search prepared once, outside the loop, so the time holds just the
    // work repeated for a key.
    const PansiyonGunu gun = PansiyonGunu::json(pansiyonGunu());
    const OgrenciAramasi arama(gun.ogrenciler);
    const QString tur = QStringLiteral("t-2");
    for (auto _ : durum) {
        for (const QString &metin : tuslar) {
            // The two counts take this filtered list. The chips below take listedekiler(gun)
            // instead, so the search text does not enter them, yet they are worked out on each key
            // as well.
            const QList<Ogrenci> suzulmus = pansiyon_gorunumu::suzulmus(arama, {}, metin);
            benchmark::DoNotOptimize(gun.sayilar(tur, suzulmus));
            benchmark::DoNotOptimize(gun.izinTuruSayilari(tur, suzulmus));
            benchmark::DoNotOptimize(pansiyon_gorunumu::turCipleri(gun, pansiyon_gorunumu::listedekiler(gun), tur));
        }
    }
    // The library multiplies the 14 keys by the iterations, divides by the time and inverts, which
    // leaves seconds per key: an iteration of 28 ms gives 0.002.
    durum.counters["tus_basina_sn"] =
        benchmark::Counter(double(tuslar.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The text is taken by value so that it lives in the coroutine's own frame, whatever becomes of
// the caller's temporary.
QCoro::Task<QString> sabit(QString metin)
{
    co_return metin;
}

// The screen itself: the search text changes, the summary and the painted
// rows follow, and the shown part is drawn.
void BM_PansiyonEkraniTusu(benchmark::State &durum)
{
    // The day is handed to the screen directly through uygula, so the measure needs no answer from
    // a server.
    ApiIstemcisi istemci({QUrl(QStringLiteral("http://127.0.0.1:9/"))});
    BellekGizliDeposu depo;
    Oturum oturum(istemci, depo, [] { return sabit(QStringLiteral("PC")); }, [] { return sabit(QStringLiteral("1")); });
    // Session and scope are declared before the screen, and locals are destroyed in reverse order,
    // so the screen goes first.
    OturumKapsami kapsam(oturum);
    PansiyonEkrani ekran;
    ekran.resize(1200, 900);
    ekran.show();
    ekran.uygula(PansiyonGunu::json(pansiyonGunu()));
    // The roll call is chosen after the day is applied, since t-2 comes with that day's data.
    ekran.turSec(QStringLiteral("t-2"));
    // The first showing and layout are finished here, outside the time.
    QCoreApplication::processEvents();
    for (auto _ : durum) {
        for (const QString &metin : tuslar) {
            // Neighbouring texts differ, also from the last back to the first, so each setText is
            // a real change and signals it.
            ekran.aramaAlani()->setText(metin);
            // Work the change posted to the event loop runs before the drawing, so that it is
            // timed and the picture can show it.
            QCoreApplication::processEvents();
            QPixmap resim = ekran.grab();
            benchmark::DoNotOptimize(resim);
        }
    }
    durum.counters["tus_basina_sn"] =
        benchmark::Counter(double(tuslar.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Both sizes are read once after the loop, so they describe the list as the last key, "çelik",
    // left it.
    durum.counters["satir"] = double(ekran.liste()->satirlar().size());
    durum.counters["liste_alt_widget"] = double(ekran.liste()->findChildren<QWidget *>().size());
}

// The dining hall's number field: one student when the number is whole,
// else those whose number begins with it.
void BM_YemekNumaraAramasi(benchmark::State &durum)
{
    QList<Ogrenci> ogrenciler;
    for (int i = 0; i < yemekSayisi; ++i)
        ogrenciler.append(Ogrenci::json(ogrenci(i)));
    // 127, 1270 and 5998 are numbers in the data. 315 and 599 are not, but they begin 3151 and
    // 5992, so the list holds both whole numbers and mere beginnings.
    const QStringList numaralar{"1", "12", "127", "1270", "3", "31", "315", "5", "59", "599", "5998"};
    for (auto _ : durum) {
        for (const QString &n : numaralar) {
            // The search by beginning runs only when no single student was selected, so the cost
            // of a key depends on which way it goes.
            if (const std::optional<Ogrenci> o = hizli_giris::numaraSecimi(n, ogrenciler))
                benchmark::DoNotOptimize(o);
            else
                benchmark::DoNotOptimize(hizli_giris::numarayaBaslayanlar(n, ogrenciler));
        }
    }
    durum.counters["tus_basina_sn"] = benchmark::Counter(double(numaralar.size()),
                                                         benchmark::Counter::kIsIterationInvariantRate
                                                             | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_PansiyonTusHesabi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PansiyonEkraniTusu)->Unit(benchmark::kMillisecond);
// The unit changes the time columns alone; tus_basina_sn stays in seconds.
BENCHMARK(BM_YemekNumaraAramasi)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Set before the application object, whose constructor picks the platform plugin; later it
    // would have no effect. Offscreen lets the widgets show without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
