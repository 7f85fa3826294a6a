// Reading a 60-room, 1,800-student exam session with its exam types and
// paper counts, building its five seating PDFs, and reading and ordering
// the setup of a school with 100,000 sessions.

#include "cekirdek/kelebek/kelebek_kurulum.h"
#include "kelebek_ornegi.h"
#include "qt_uygulamasi.h"
#include "raporlar/kelebek_pdf.h"

namespace {

// The date is a fixed text, so the heading data does not change from day to day. Fonts are loaded
// here, which the callers do before their timed loop.
RaporBasligi cerceve()
{
    RaporBasligi c;
    c.okulAdi = QStringLiteral("Kırk İğne Mesleki ve Teknik Anadolu Lisesi");
    c.mudurAdi = QStringLiteral("Ayşe Yılmaz");
    c.bugun = QStringLiteral("2025-01-10");
    c.yaziTipleri = RaporBasligi::yaziTipleriYukle();
    return c;
}

// The answer is built once, outside the loop. Each pass times turning the JSON into a session,
// deriving its exam types and counting the papers of every room.
void BM_OturumOkuVeTurler(benchmark::State &durum)
{
    const Json yanit = kelebek_ornegi::oturum();
    for (auto _ : durum) {
        const KelebekSinav s = KelebekSinav::json(yanit);
        const QList<KelebekSinavTuru> turler = s.sinavTurleri();
        qint64 toplam = 0;
        for (const KelebekSinavSalonu &salon : s.salonlar) {
            const QHash<QString, qint64> kagit = s.kagitlar(salon);
            // The sum reads every count that kagitlar returns, and handing it to DoNotOptimize
            // keeps the compiler from dropping that work.
            for (const qint64 n : kagit)
                toplam += n;
        }
        benchmark::DoNotOptimize(toplam);
        benchmark::DoNotOptimize(turler.size());
    }
}
BENCHMARK(BM_OturumOkuVeTurler)->Unit(benchmark::kMillisecond);

// One measure serves every PDF: the builder is a template argument, so each registration below
// gets its own instance. Session and heading are prepared before timing, and the loop covers
// building the document and turning it into bytes.
template <pdf::PdfBelgesi (*Kurucu)(const RaporBasligi &, const KelebekSinav &)>
void BM_Pdf(benchmark::State &durum)
{
    const KelebekSinav s = KelebekSinav::json(kelebek_ornegi::oturum());
    const RaporBasligi c = cerceve();
    int sayfa = 0;
    for (auto _ : durum) {
        // The lambda builds from the heading it is handed as r, not from the outer c.
        const PdfSonucu p = pdf_raporlari::olustur([&](const RaporBasligi &r) { return Kurucu(r, s); }, c);
        sayfa = p.sayfa;
        benchmark::DoNotOptimize(p.bayt.data());
    }
    // Holds the page count of the last pass; each pass lays out the same session.
    durum.counters["sayfa"] = sayfa;
}

// A function used as template argument must match the type of Kurucu exactly, and default
// arguments are not part of a function's type. This wrapper has just the two parameters needed.
pdf::PdfBelgesi salonlar(const RaporBasligi &c, const KelebekSinav &s)
{
    return kelebek_pdf::kelebekSalonPdf(c, s);
}

// Iterations(3) fixes the number of passes instead of letting the library choose it. Name replaces
// the template spelling in the results.
BENCHMARK(BM_Pdf<salonlar>)->Name("BM_SalonListeleri")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pdf<kelebek_pdf::kelebekSubePdf>)->Name("BM_SubeListeleri")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pdf<kelebek_pdf::kelebekYoklamaPdf>)->Name("BM_YoklamaListeleri")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pdf<kelebek_pdf::kelebekGozetmenPdf>)->Name("BM_GozetmenCizelgesi")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pdf<kelebek_pdf::kelebekZarfPdf>)->Name("BM_ZarfDagilimi")->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 sessions over ten years, their start times written with one- and
// two-digit hours, some with a blank before, as the service may send them;
// one in five lies in the past.
QList<KelebekOturumOzeti> cokOturum()
{
    QList<KelebekOturumOzeti> l;
    l.reserve(100000);
    const QDate ilk(2025, 1, 1);
    for (int i = 0; i < 100000; ++i) {
        KelebekOturumOzeti o;
        o.id = QStringLiteral("o%1").arg(i);
        o.ad = QStringLiteral("Sınav %1").arg(i);
        // 7919 and 3650 share no factor, so the dates jump about and each of the 3,650 days is
        // used once before one repeats. For i = 1 the offset is 619 days, which is 2026-09-12.
        o.tarih = ilk.addDays((i * 7919) % 3650).toString(Qt::ISODate);
        // Hours run from 8 to 16 and minutes have two digits: i = 9 gives "8:33", i = 13 gives "
        // 15:41". Compared as plain text these would not sort by time.
        const int saat = 8 + (i * 31) % 9;
        o.baslangic = (i % 13 == 0 ? QStringLiteral(" ") : QString()) + QString::number(saat) + QLatin1Char(':') +
                      QStringLiteral("%1").arg((i * 17) % 60, 2, 10, QLatin1Char('0'));
        o.bitis = QString::number(saat + 1) + QStringLiteral(":00");
        // The flag depends on i alone, not on the date above.
        o.gecmis = i % 5 == 0;
        l.append(o);
    }
    return l;
}

// The setup as the service sends it with those sessions, each for eight
// classes: reading sorts every session's classes by class order.
void BM_KurulumOku(benchmark::State &durum)
{
    // The grades are deliberately out of order: for an id of two characters the classes start
    // 10-A, 9-B, 12-C, 11-D. The JSON is made once, before the timed loop.
    Json oturumlar = Json::array();
    for (const KelebekOturumOzeti &o : cokOturum()) {
        Json subeler = Json::array();
        for (int s = 0; s < 8; ++s)
            subeler.push_back(std::to_string(12 - (o.id.size() + s) % 4) + "-" + std::string(1, char('A' + s)));
        oturumlar.push_back(Json{{"id", o.id.toStdString()}, {"ad", o.ad.toStdString()}, {"tarih", o.tarih.toStdString()},
                                 {"baslangic", o.baslangic.toStdString()}, {"bitis", o.bitis.toStdString()},
                                 {"gecmis", o.gecmis}, {"ogrenci", 240}, {"salon", 8}, {"subeler", subeler}});
    }
    const Json yanit{{"salonlar", Json::array()}, {"oturumlar", oturumlar}};
    // The object read is a temporary, so its destruction is part of the measured time.
    for (auto _ : durum)
        benchmark::DoNotOptimize(KelebekVeri::json(yanit).oturumlar.size());
}
BENCHMARK(BM_KurulumOku)->Unit(benchmark::kMillisecond);

void BM_SinavlariSirala(benchmark::State &durum)
{
    // The list is made once and each pass sorts from this same unsorted input.
    const QList<KelebekOturumOzeti> oturumlar = cokOturum();
    for (auto _ : durum) {
        const kelebek_ekrani::SinavListesi l = kelebek_ekrani::sinavlariSirala(oturumlar);
        benchmark::DoNotOptimize(l.yaklasan.constData());
    }
}
BENCHMARK(BM_SinavlariSirala)->Unit(benchmark::kMillisecond);

} // namespace

// guiIleOlc creates the GUI application before it runs a measure, so the fonts in cerceve are
// loaded with the application already present.
int main(int argc, char **argv)
{
    return guiIleOlc(argc, argv);
}
