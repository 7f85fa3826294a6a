// A 1,000-student list through the report PDF layer: heading, a table whose
// header repeats on every page, footer with the page counter, signatures.

#include "bench/qt_uygulamasi.h"
#include "raporlar/pdf_raporlari.h"

namespace {

using namespace pdf;

// The deputy is stored under "pansiyon", the key liste passes to imzalar; the two have to stay
// equal.
RaporBasligi cerceve()
{
    RaporBasligi c;
    c.okulAdi = QStringLiteral("Kırk İğne Mesleki ve Teknik Anadolu Lisesi");
    c.mudurAdi = QStringLiteral("Ayşe Yılmaz");
    c.yardimcilar.insert(QStringLiteral("pansiyon"), QStringLiteral("Kemal Aydın"));
    c.bugun = QStringLiteral("2025-03-07");
    c.yaziTipleri = RaporBasligi::yaziTipleriYukle();
    return c;
}

// Builds the whole document anew from c on each call: rows first, then the table, then one flow
// with heading and footer callbacks.
PdfBelgesi liste(const RaporBasligi &c, int ogrenciSayisi)
{
    // d is state shared by the whole namespace and keeps this value after the return. It is set
    // before the first cell is made, so that cells and layout come from the same c.
    pdf_raporlari::d = c.duzen;
    static const QStringList adlar{"Ahmet", "Ayşe", "Çağrı", "Şule", "İbrahim", "Ömer", "Gül", "Ilgın"};
    static const QStringList soyadlar{"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Öztürk", "Aydın", "Işık"};
    std::vector<TabloSatiri> satirlar;
    for (int i = 0; i < ogrenciSayisi; ++i) {
        pdf_raporlari::HucreSecenekleri orta;
        orta.ortala = true;
        // For i = 10 the row reads 11, 1010, Çağrı Kaya, 11-E, Oda 110 and an empty note. Every
        // seventh student has a note, 143 of 1,000, and odd i gets the grey background.
        satirlar.push_back({{{pdf_raporlari::hucre(QString::number(i + 1), orta)},
                             {pdf_raporlari::hucre(QString::number(1000 + i), orta)},
                             {pdf_raporlari::hucre(adlar[i % adlar.size()] + ' ' + soyadlar[(i / 8) % soyadlar.size()])},
                             {pdf_raporlari::hucre(QStringLiteral("%1-%2").arg(9 + i % 4).arg(QChar('A' + i % 6)), orta)},
                             {pdf_raporlari::hucre(QStringLiteral("Oda %1").arg(100 + i % 40), orta)},
                             {pdf_raporlari::hucre(i % 7 == 0 ? QStringLiteral("İzinli: hafta sonu evci") : QString())}},
                            i % 2 ? std::optional(pdf_raporlari::acikGri) : std::nullopt});
    }
    // Must have as many cells as the body rows and as there are widths below: six.
    const TabloSatiri baslik{{{pdf_raporlari::baslikHucresi(QStringLiteral("Sıra"))},
                              {pdf_raporlari::baslikHucresi(QStringLiteral("Okul No"))},
                              {pdf_raporlari::baslikHucresi(QStringLiteral("Adı Soyadı"))},
                              {pdf_raporlari::baslikHucresi(QStringLiteral("Sınıfı"))},
                              {pdf_raporlari::baslikHucresi(QStringLiteral("Oda"))},
                              {pdf_raporlari::baslikHucresi(QStringLiteral("Açıklama"))}},
                             QColor(0xE2, 0xE8, 0xF0)};
    // The fixed widths add up to 184, and the name and note columns are weighted 2 to 1.5. The
    // rows are moved into the table, so satirlar must not be used afterwards.
    auto tablo = std::make_shared<Tablo>(
        std::vector<SutunGenisligi>{SutunGenisligi::sabit(32), SutunGenisligi::sabit(52), SutunGenisligi::oranli(2),
                                    SutunGenisligi::sabit(48), SutunGenisligi::sabit(52), SutunGenisligi::oranli(1.5)},
        std::vector<TabloSatiri>{baslik}, std::move(satirlar));
    PdfBelgesi belge(c.tema());
    belge.baslikAyarla(QStringLiteral("Pansiyon öğrenci listesi"));
    belge.yazarAyarla(c.okulAdi);
    // The layout is applied to the A4 page first, and the margin is then derived from the result,
    // not from the plain 28.
    SayfaBicimi bicim = c.duzen.bicim(SayfaBicimi::a4(28));
    bicim.kenar = c.duzen.kenar(bicim.kenar);
    // Both callbacks hold their own copy of c. The document outlives this call, so a captured
    // reference could point to a heading that is gone.
    belge.akisEkle(bicim, {tablo, bosluk(24), pdf_raporlari::imzalar(c, QStringLiteral("pansiyon"))},
                   [c](const SayfaBaglami &) {
                       return pdf_raporlari::cizelgeBasligi(c, QStringLiteral("PANSİYON ÖĞRENCİ LİSTESİ"),
                                                            QStringLiteral("03.03.2025 - 09.03.2025"));
                   },
                   [c](const SayfaBaglami &s) { return pdf_raporlari::altBilgi(c, s); });
    return belge;
}

// Second argument 1: the large print a user may choose in the preview
// (text 150 %, 5 pt more row height), which gives about 40 pages.
void BM_OgrenciListesiPdf(benchmark::State &durum)
{
    // Not const, because the second argument may replace the layout before the loop starts.
    RaporBasligi c = cerceve();
    if (durum.range(1) == 1)
        c.duzen = PdfDuzeni(std::nullopt, std::nullopt, 1.5, 5);
    int sayfa = 0;
    qint64 bayt = 0;
    for (auto _ : durum) {
        // The rows are rebuilt in each pass, so the measure covers making the cells as well as
        // layout and output.
        const PdfSonucu s = pdf_raporlari::olustur([&](const RaporBasligi &r) { return liste(r, int(durum.range(0))); }, c);
        sayfa = s.sayfa;
        bayt = s.bayt.size();
        benchmark::DoNotOptimize(s.bayt.data());
    }
    durum.counters["sayfa"] = sayfa;
    // Size of the last PDF in units of 1,024 bytes.
    durum.counters["kB"] = double(bayt) / 1024;
}
// The first number arrives as range(0), the students, and the second as range(1), the print size.
BENCHMARK(BM_OgrenciListesiPdf)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return guiIleOlc(argc, argv);
}
