// The session screen taking a swap's answer for a 60-room, 1,800-student
// session and drawing itself again (room list and the selected room's plan).

#include "bench/arayuz/ekran_olcumu.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/kelebek/kelebek_sinav_ekrani.h"
#include "../kelebek_ornegi.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

QCoro::Task<QString> sabit(QString metin)
{
    co_return metin;
}

// The answer as the client hands it over: one value made per request.
QCoro::Task<Json> hazir(const Json *yanit)
{
    co_return *yanit;
}

void BM_DegisiklikSonrasiCizim(benchmark::State &durum)
{
    ApiIstemcisi istemci({});
    BellekGizliDeposu depo;
    Oturum oturum(istemci, depo, [] { return sabit(QStringLiteral("PC")); }, [] { return sabit(QStringLiteral("1")); });
    OturumKapsami kapsam(oturum);
    const Json cift = kelebek_ornegi::oturum(0);
    const Json tek = kelebek_ornegi::oturum(1);
    KelebekSinavEkrani ekran(QStringLiteral("o1"), KelebekVeri{});
    ekran.resize(1300, 860);
    ekran.show();
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : durum) {
        const Json *yanit = ++i % 2 ? &tek : &cift;
        const kelebek_ortak::Cagri cagri = [yanit](ApiIstemcisi &) { return hazir(yanit); };
        ekran.istek(cagri, std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    if (!ekran.sinav() || ekran.sinav()->salonlar.size() != 60)
        durum.SkipWithError("yanıt alınmadı");
}
BENCHMARK(BM_DegisiklikSonrasiCizim)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return pencereIleOlc(argc, argv);
}
