// The MESEM monthly chart of a school with 1,000 MESEM students over 40
// classes, a month of decisions (about one absence in ten per student and
// school day, a third of them half days, a fifth excused): from the report's
// answer text to the finished PDF bytes.

#include "bench/qt_uygulamasi.h"
#include "raporlar/mesem_pdf.h"

namespace {

// Returns the answer as text rather than as a JSON object, so that the measure can include
// parsing. Class names in the student rows use the same formula as the class list and therefore
// match it.
QByteArray rapor(int ogrenciSayisi)
{
    nlohmann::ordered_json r{{"baslangic", "2025-03-01"}, {"bitis", "2025-03-31"},
                             {"tatiller", {{"2025-03-31", "Ramazan Bayramı"}}}};
    r["siniflar"] = nlohmann::ordered_json::array();
    r["ogrenciler"] = nlohmann::ordered_json::array();
    r["kararlar"] = nlohmann::ordered_json::array();
    static const char *const adlar[] = {"Ahmet", "Ayşe", "Çağrı", "Şule", "İbrahim", "Ömer", "Gül", "Ilgın"};
    static const char *const soyadlar[] = {"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Öztürk", "Aydın", "Işık"};
    // Repeated entries act as weights. i + g is even for every absence below, so the index is 0, 2
    // or 4 and one decision in three is a half day.
    static const char *const kararlar[] = {"tam", "tam", "sabah", "ogleden_sonra", "tam", "tam"};
    for (int s = 0; s < 40; ++s)
        r["siniflar"].push_back({{"birim", "MESEM"}, {"sinif", std::to_string(9 + s % 4) + "-" + char('A' + s / 4)}});
    for (int i = 0; i < ogrenciSayisi; ++i) {
        const std::string id = "o" + std::to_string(i);
        // Students go round the 40 classes in turn, 25 to a class when there are 1,000. For i = 5
        // the class is "10-B".
        const int s = i % 40;
        r["ogrenciler"].push_back({{"id", id}, {"numara", std::to_string(1000 + i)}, {"ad", adlar[i % 8]},
                                   {"soyad", soyadlar[(i / 8) % 8]}, {"birim", "MESEM"},
                                   {"sinif", std::to_string(9 + s % 4) + "-" + char('A' + s / 4)}});
        for (int g = 1; g <= 31; ++g) {
            const QDate t(2025, 3, g);
            // The sum divides by 10 exactly when g and i end in the same digit. Student 0 meets
            // days 10, 20 and 30; the 30th is a Sunday, so two decisions remain.
            if (t.dayOfWeek() > 5 || (i * 7 + g * 13) % 10 != 0)
                continue;
            nlohmann::ordered_json k{{"ogrenci_id", id}, {"tarih", t.toString(Qt::ISODate).toStdString()},
                                     {"karar", kararlar[(i + g) % 6]}};
            // As g and i share their last digit, this holds just for students whose i is a
            // multiple of 5, and then for each of their absences. The others have no "neden" key
            // at all.
            if ((i + g) % 5 == 0)
                k["neden"] = "raporlu";
            r["kararlar"].push_back(k);
        }
    }
    return QByteArray::fromStdString(r.dump());
}

void aylikCizelge(benchmark::State &durum)
{
    RaporBasligi c;
    c.okulAdi = QStringLiteral("Kırk İğne Mesleki ve Teknik Anadolu Lisesi");
    c.mudurAdi = QStringLiteral("Ayşe Yılmaz");
    c.yardimcilar.insert(QStringLiteral("mesem_yoklama"), QStringLiteral("Kemal Aydın"));
    c.bugun = QStringLiteral("2025-04-02");
    c.yaziTipleri = RaporBasligi::yaziTipleriYukle();
    // Made once, outside the loop; the year and month passed to the chart below must stay those of
    // this text.
    const QByteArray metin = rapor(int(durum.range(0)));
    int sayfa = 0;
    for (auto _ : durum) {
        // Parsing runs over the bytes in place through a pointer pair, without first copying them
        // to a string.
        const MesemRaporu r = MesemRaporu::json(nlohmann::ordered_json::parse(metin.constData(), metin.constData() + metin.size()));
        const pdf::BelgeSonucu b = mesem_pdf::mesemAylikPdf(c, r, MesemSuzgec::hepsi(), 2025, 3).olustur();
        sayfa = b.sayfa;
        benchmark::DoNotOptimize(b.bayt);
    }
    // Pages of the last pass, which equals the others since the input is the same.
    durum.counters["sayfa"] = sayfa;
}

} // namespace

BENCHMARK(aylikCizelge)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return guiIleOlc(argc, argv);
}
