// The administration at school size: each keystroke of the bulk password
// dialog's search over 500 accounts and of the audit log's search over 5,000
// loaded entries (the filter alone and the shown list following it), and a
// bulk password run over 200 accounts with the server a few milliseconds away.

#include "cekirdek/yonetim/hesaplar.h"
#include "cekirdek/yonetim/islem_kayitlari.h"
#include "ekranlar/yonetim/hesap_pencereleri.h"
#include "ekranlar/yonetim/islem_kayitlari_sekmesi.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QCoro/QCoroTimer>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// Both tables must keep ten entries, because the code below indexes them with % 10.
const char *adlar[] = {"Ayşe", "İsmail", "Şükrü", "Öykü", "Işıl", "Çağrı", "Gülşen", "Ümit", "Mehmet", "Zeynep"};
const char *soyadlar[] = {"Çelik", "Işık", "Öztürk", "Doğan", "Güneş", "Şahin", "Kılıç", "Aydın", "Yılmaz", "Kaya"};

// The first and last names give 100 pairs, and the index at the end keeps each name unique:
// account 24 is "Işıl Öztürk 24". Of 500 accounts, 420 to 429 contain "Öztürk 4", the longest text
// typed. Every 25th is an administrator, and every third has a null last login.
QList<Json> hesaplar(int sayi)
{
    QList<Json> liste;
    for (int i = 0; i < sayi; ++i) {
        const std::string ad = std::string(adlar[i % 10]) + " " + soyadlar[(i / 10) % 10] + " " + std::to_string(i);
        liste.append(Json{{"id", "k-" + std::to_string(i)},
                          {"ad_soyad", ad},
                          {"kullanici_adi", "ogretmen" + std::to_string(i)},
                          {"rol", i % 25 == 0 ? "yonetici" : "ogretmen"},
                          {"aktif", true},
                          {"son_giris", i % 3 ? Json("2025-03-05T08:00:00Z") : Json()}});
    }
    return liste;
}

// Ids count down from sayi to 1, so the highest comes first. The names carry no index here; the
// number in the message, 1000 + i, is what tells entries apart.
islem_kayitlari::Liste kayitlar(int sayi)
{
    Json liste = Json::array();
    for (int i = 0; i < sayi; ++i)
        liste.push_back(Json{{"id", sayi - i},
                             {"zaman", "2025-03-05T14:03:09Z"},
                             {"kullanici", std::string(adlar[i % 10]) + " " + soyadlar[(i / 10) % 10]},
                             {"mesaj", "9-A " + std::to_string(1000 + i) + " numaralı öğrencinin kıyafet ihlali "
                                                                            "işaretlendi; veliye bilgi verildi."},
                             {"kategori", "kiyafet"}});
    islem_kayitlari::Liste l;
    l.uygula(Json{{"kayitlar", liste}, {"devam", true}}, true);
    return l;
}

// Typing a name letter by letter, then taking it back.
const QStringList tuslar{QStringLiteral("ö"),      QStringLiteral("öz"),     QStringLiteral("özt"),
                         QStringLiteral("öztü"),   QStringLiteral("öztür"),  QStringLiteral("öztürk"),
                         QStringLiteral("öztürk "), QStringLiteral("öztürk 4"), QStringLiteral("öztürk"),
                         QStringLiteral("öz"),     QString()};

void BM_TopluSecimAramasi(benchmark::State &durum)
{
    // The name hesaplar serves twice: before :: lookup passes over functions, while the call in
    // the brackets finds the function above. The selection is built once, untimed.
    const hesaplar::TopluSecim secim(hesaplar(int(durum.range(0))));
    for (auto _ : durum) {
        for (const QString &t : tuslar)
            benchmark::DoNotOptimize(secim.gosterilenler(t));
    }
    // Here the iterations are multiplied in by hand, since plain kIsRate does not do it. The count
    // has to be read after the loop, when it is complete. With 11 texts, an iteration of 22 ms
    // comes out as 0.002 seconds per key.
    durum.counters["tuş başına"] =
        benchmark::Counter(double(durum.iterations() * tuslar.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TopluSecimAramasi)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_IslemKaydiAramasi(benchmark::State &durum)
{
    // The entries are loaded once and stay const, so each pass searches the same 5,000.
    const islem_kayitlari::Liste liste = kayitlar(int(durum.range(0)));
    for (auto _ : durum) {
        for (const QString &t : tuslar)
            benchmark::DoNotOptimize(liste.eslesenler(t));
    }
    durum.counters["tuş başına"] =
        benchmark::Counter(double(durum.iterations() * tuslar.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IslemKaydiAramasi)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The bulk dialog on screen: every keystroke filters and repaints its list.
void BM_TopluPencereAramasi(benchmark::State &durum)
{
    TopluSifrePenceresi pencere(nullptr, hesaplar(int(durum.range(0))), SifreSecimi());
    pencere.show();
    QCoreApplication::processEvents();
    for (auto _ : durum) {
        for (const QString &t : tuslar) {
            pencere.arama()->setText(t);
            // repaint() paints before it returns, which keeps the drawing inside the time.
            // update() would only queue it for an event loop that does not run here.
            pencere.repaint();
        }
    }
    durum.counters["tuş başına"] =
        benchmark::Counter(double(durum.iterations() * tuslar.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TopluPencereAramasi)->Arg(500)->Unit(benchmark::kMillisecond);

// The audit log's list on screen: every keystroke refilters the model, lays
// the list out again and repaints what shows, as the tab does.
void BM_IslemListesiAramasi(benchmark::State &durum)
{
    // Declared first so that it outlives the model and the delegate, which are both constructed
    // from it.
    const islem_kayitlari::Liste liste = kayitlar(int(durum.range(0)));
    QListView gorunum;
    gorunum.resize(900, 700);
    gorunum.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    gorunum.setResizeMode(QListView::Adjust);
    IslemKaydiModeli model(liste);
    gorunum.setModel(&model);
    // A view does not take ownership of its delegate, so the view is given as parent to delete it.
    gorunum.setItemDelegate(new IslemKaydiCizici(liste, &gorunum));
    // The model starts with the matches for an empty text, and the first layout and drawing happen
    // before the loop.
    model.ayarla(liste.eslesenler(QString()));
    gorunum.show();
    QCoreApplication::processEvents();
    for (auto _ : durum) {
        for (const QString &t : tuslar) {
            model.ayarla(liste.eslesenler(t));
            // Lays the items out at once; left alone, the view may put this off to a later turn of
            // the event loop, outside the measure.
            gorunum.doItemsLayout();
            // An item view paints its items on the viewport, so that is the widget to repaint.
            gorunum.viewport()->repaint();
        }
    }
    durum.counters["tuş başına"] =
        benchmark::Counter(double(durum.iterations() * tuslar.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IslemListesiAramasi)->Arg(5000)->Unit(benchmark::kMillisecond);

// 200 accounts given passwords one after another, each answer 3 ms away. A
// 1 ms timer runs beside it; its longest gap is how long the window could not
// have answered the user.
void BM_TopluSifreCalismasi(benchmark::State &durum)
{
    // The jobs and their random passwords are made once, so generating them is not timed and every
    // iteration repeats the same work.
    QList<TopluSifreCalismasi::Is> isler;
    for (int i = 0; i < durum.range(0); ++i)
        isler.append({QStringLiteral("Öğretmen %1").arg(i), Json("k-" + std::to_string(i)), QString(),
                      ogretmenler_ekrani::rastgeleSifre()});
    // Kept outside the loop: the result is the worst gap of all iterations, not an average.
    double enUzunBosluk = 0;
    int adim = 0;
    for (auto _ : durum) {
        TopluSifreCalismasi calisma(isler, [](Json, QString) -> QCoro::Task<Json> {
            QTimer gecikme;
            gecikme.setSingleShot(true);
            gecikme.start(3ms);
            co_await gecikme;
            co_return Json::object();
        });
        QObject::connect(&calisma, &TopluSifreCalismasi::ilerledi, [&adim](int) { ++adim; });
        QElapsedTimer saat;
        QTimer nabiz;
        nabiz.setInterval(1ms);
        // Starts from zero with each iteration because the clock restarts too; an old value would
        // make the first gap negative.
        qint64 onceki = 0;
        saat.start();
        QObject::connect(&nabiz, &QTimer::timeout, [&] {
            const qint64 simdi = saat.nsecsElapsed();
            // Nanoseconds become milliseconds. Ticks at 1, 2 and 9.5 ms give gaps of 1, 1 and 7.5,
            // and 7.5 is kept.
            enUzunBosluk = std::max(enUzunBosluk, (simdi - onceki) / 1e6);
            onceki = simdi;
        });
        nabiz.start();
        // waitFor runs an event loop until the task ends, which lets both the answer timers and
        // the pulse fire. Blocking the thread instead would stop them all.
        QCoro::waitFor(calisma.calistir());
        nabiz.stop();
    }
    durum.counters["en uzun bekleme (ms)"] = enUzunBosluk;
    // Steps add up over the iterations, so they are divided back to one run: 600 signals in 3
    // iterations make 200.
    durum.counters["ilerleme adımı"] = double(adim) / double(durum.iterations());
}
// The iterations are fixed because each one is mostly waiting, and more would lengthen the run by
// over half a second apiece.
BENCHMARK(BM_TopluSifreCalismasi)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    // The theme is applied once the application exists and before any window is made, so all the
    // measures draw in the same variant.
    AppTheme::uygula(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
