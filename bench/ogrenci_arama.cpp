// Searching 5,000 students as the screens do on every keystroke: the dress-
// code control's number and name searches, and the student list's filter
// with its pill counts.
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int ogrenciSayisi = 5000;

const char *const adlar[] = {"AYŞE", "İSMAİL", "ŞÜKRÜ", "ÖYKÜ", "IŞIL", "ÇAĞRI", "GÜLŞEN", "ÜMİT", "FATMA NUR", "ZEYNEP"};
const char *const soyadlar[] = {"ÇELİK", "IŞIK", "ÖZTÜRK", "DOĞAN", "GÜNEŞ", "ŞAHİN", "KILIÇ", "AYDIN"};

QList<Ogrenci> ogrenciler()
{
    QList<Ogrenci> liste;
    for (int i = 0; i < ogrenciSayisi; ++i) {
        Ogrenci o;
        o.id = QStringLiteral("o-%1").arg(i);
        o.numara = QString::number(100 + i * 3);
        o.ad = QString::fromUtf8(adlar[i % 10]);
        o.soyad = QString::fromUtf8(soyadlar[(i / 10) % 8]);
        o.sinif = QStringLiteral("%1-%2").arg(9 + i % 4).arg(QChar(u'A' + (i / 4) % 6));
        o.kilikKiyafet = true;
        o.yemekhane = i % 3 == 0;
        o.tasimali = i % 4 == 1;
        if (i % 97 == 0)
            o.mezunTarihi = QStringLiteral("2024-06-20");
        liste.append(o);
    }
    return liste;
}

// What a user types, one keystroke after another.
const QStringList adTuslari{"ş", "şa", "şah", "şahi", "şahin", "şahin ü", "şahin üm", "şahin ümi", "şahin ümit"};
const QStringList numaraTuslari{"1", "12", "127", "1270"};

// The control's name search: the keys of the whole list, one student or
// the matches.
void BM_KiyafetAdAramasi(benchmark::State &durum)
{
    const OgrenciAramasi arama(ogrenciler());
    for (auto _ : durum) {
        for (const QString &metin : adTuslari) {
            QList<Ogrenci> sonuc;
            for (qsizetype i : arama.ara(excel_okuma::aramaAnahtari(metin)))
                sonuc.append(arama.ogrenciler()[i]);
            benchmark::DoNotOptimize(sonuc);
        }
    }
    durum.counters["tus_basina_us"] =
        benchmark::Counter(double(adTuslari.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The control's number search: one student, else those beginning with it.
void BM_KiyafetNumaraAramasi(benchmark::State &durum)
{
    const QList<Ogrenci> liste = ogrenciler();
    for (auto _ : durum) {
        for (const QString &metin : numaraTuslari) {
            if (!hizli_giris::numaraSecimi(metin, liste))
                benchmark::DoNotOptimize(hizli_giris::numarayaBaslayanlar(metin, liste));
        }
    }
    durum.counters["tus_basina_us"] = benchmark::Counter(
        double(numaraTuslari.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The number pad's match on the boarding and bus lists.
void BM_NumaraPaneli(benchmark::State &durum)
{
    const QList<Ogrenci> liste = ogrenciler();
    for (auto _ : durum) {
        for (const QString &metin : numaraTuslari)
            benchmark::DoNotOptimize(hizli_giris::numarayaGore(QStringLiteral("00") + metin, liste));
    }
}

// The list screen on a keystroke: the rows the filter and search keep.
void BM_ListeSuzgeci(benchmark::State &durum)
{
    const OgrenciAramasi arama(ogrenciler());
    const QString suzgec = durum.range(0) ? QStringLiteral("tasimali") : QStringLiteral("tumu");
    for (auto _ : durum) {
        for (const QString &metin : adTuslari)
            benchmark::DoNotOptimize(ogrenci_listesi::gorunen(arama, suzgec, metin));
    }
    durum.counters["tus_basina_us"] =
        benchmark::Counter(double(adTuslari.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The list screen's rebuild after a load: the pills with their counts.
void BM_ListeHaplari(benchmark::State &durum)
{
    const QList<Ogrenci> liste = ogrenciler();
    OkulBilgisi okul;
    okul.moduller = {QStringLiteral("kilik_kiyafet"), QStringLiteral("yemekhane"), QStringLiteral("tasimali")};
    const QList<Ogrenci::Liste> sunulan = Ogrenci::sunulanListeler(&okul);
    for (auto _ : durum)
        benchmark::DoNotOptimize(ogrenci_listesi::haplar(liste, sunulan));
}

// Once per load: the search keys of every full name.
void BM_AramaDizini(benchmark::State &durum)
{
    const QList<Ogrenci> liste = ogrenciler();
    for (auto _ : durum)
        benchmark::DoNotOptimize(OgrenciAramasi(liste));
}

} // namespace

BENCHMARK(BM_KiyafetAdAramasi)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KiyafetNumaraAramasi)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumaraPaneli)->Unit(benchmark::kMicrosecond);
// Argument 0: all students; 1: one list.
BENCHMARK(BM_ListeSuzgeci)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListeHaplari)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AramaDizini)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
