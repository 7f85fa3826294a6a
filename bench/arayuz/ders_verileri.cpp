// The editor's "Veriler" mode on a timetable at the document's limits (500
// teachers every one with a day limit that cannot hold, 300 sections, 3,000
// groups, 6,000 assignments, 2,000 lessons, 1,000 rooms): each measure is one
// user step and the drawing of the view that follows it. Switching to a
// section, a letter in the search (the first one and the next ones), the
// redraw after a change, and opening the assignment dialog.

#include "bench/arayuz/ekran_olcumu.h"
#include "ekranlar/ders_programi/atama_penceresi.h"
#include "ekranlar/ders_programi/ders_verileri.h"
#include "tests/ortak/sinirdaki_okul.h"

#include <QLineEdit>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

// One view over the school, shown offscreen, for all the measures.
struct Ortam
{
    ProgramBelgesi belge = ProgramBelgesi::fromJson(sinirdakiOkulJson());
    QWidget pencere;
    DersVerileri *gorunum = nullptr;

    Ortam()
    {
        QList<Hesap> hesaplar;
        for (int i = 0; i < 500; ++i)
            hesaplar.append({QStringLiteral("k%1").arg(i), QStringLiteral("Öğretmen %1").arg(i)});
        gorunum = new DersVerileri(belge, hesaplar, {QStringLiteral("9-A")}, [] {}, &pencere);
        pencere.resize(1360, 860);
        gorunum->resize(1360, 860);
        pencere.show();
        QCoreApplication::processEvents();
    }
};

Ortam &ortam()
{
    static Ortam o;
    return o;
}

void ciz()
{
    QCoreApplication::processEvents();
    QPixmap resim = ortam().pencere.grab();
    benchmark::DoNotOptimize(resim);
}

void BM_BolumeGec(benchmark::State &durum)
{
    Ortam &o = ortam();
    const auto bolum = VeriBolumu(durum.range(0));
    for (auto _ : durum) {
        durum.PauseTiming();
        o.gorunum->sec(bolum == VeriBolumu::dersler ? VeriBolumu::atamalar : VeriBolumu::dersler);
        ciz();
        durum.ResumeTiming();
        o.gorunum->sec(bolum);
        ciz();
    }
}
BENCHMARK(BM_BolumeGec)
    ->ArgName("bolum")
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond);

// A search typed a letter at a time; each step is one keystroke.
void BM_AramaTusu(benchmark::State &durum)
{
    Ortam &o = ortam();
    o.gorunum->sec(VeriBolumu(durum.range(0)));
    ciz();
    const QString metin = QStringLiteral("öğretmen 12");
    qsizetype uzunluk = 0;
    for (auto _ : durum) {
        uzunluk = uzunluk % metin.size() + 1;
        o.gorunum->aramaAlani()->setText(metin.left(uzunluk));
        ciz();
    }
    o.gorunum->aramaAlani()->clear();
}
BENCHMARK(BM_AramaTusu)
    ->ArgName("bolum")
    ->Arg(int(VeriBolumu::ogretmenler))
    ->Arg(int(VeriBolumu::atamalar))
    ->Unit(benchmark::kMillisecond);

// The first letter after the section was opened: the rows' name keys are
// made then.
void BM_IlkTus(benchmark::State &durum)
{
    Ortam &o = ortam();
    for (auto _ : durum) {
        durum.PauseTiming();
        o.gorunum->sec(VeriBolumu(durum.range(0)));
        ciz();
        durum.ResumeTiming();
        o.gorunum->aramaAlani()->setText(QStringLiteral("ö"));
        ciz();
    }
}
BENCHMARK(BM_IlkTus)
    ->ArgName("bolum")
    ->Arg(int(VeriBolumu::ogretmenler))
    ->Arg(int(VeriBolumu::atamalar))
    ->Unit(benchmark::kMillisecond);

// What the view does after an accepted change: every row read again, with
// nothing searched and with a search that keeps rows.
void BM_DegisiklikSonrasi(benchmark::State &durum)
{
    Ortam &o = ortam();
    o.gorunum->sec(VeriBolumu(durum.range(0)));
    if (durum.range(1))
        o.gorunum->aramaAlani()->setText(QStringLiteral("1"));
    ciz();
    for (auto _ : durum) {
        o.gorunum->yenile();
        ciz();
    }
    o.gorunum->aramaAlani()->clear();
}
BENCHMARK(BM_DegisiklikSonrasi)
    ->ArgNames({"bolum", "arama"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, 5, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The assignment dialog opened on an assignment: 2,000 lessons to choose
// from, 300 sections with their 3,000 groups, 500 teachers and 1,000 rooms.
void BM_AtamaPenceresi(benchmark::State &durum)
{
    Ortam &o = ortam();
    const Atama *atama = o.belge.okul.atamalar.bul(QStringLiteral("a0"));
    for (auto _ : durum) {
        AtamaPenceresi pencere(&o.pencere, o.belge.okul, atama, {});
        pencere.show();
        QCoreApplication::processEvents();
        QPixmap resim = pencere.grab();
        benchmark::DoNotOptimize(resim);
    }
}
BENCHMARK(BM_AtamaPenceresi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return pencereIleOlc(argc, argv);
}
