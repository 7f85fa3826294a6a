// A tap on a deputy's day box on the duty places screen: the edit, the
// deputy card built anew with its three-week preview, and its drawing. Eight deputies at three a day with closed days, the school's
// holidays, and four buildings of four places.

#include "bench/arayuz/ekran_olcumu.h"
#include "ekranlar/nobet/nobet_yerleri_ekrani.h"

#include <QAbstractButton>
#include <QImage>

namespace {

using Json = nlohmann::ordered_json;

Json belge()
{
    Json b = Json::parse(R"({"donusum": "haftalik", "idareci_sayisi": 3,
        "tatiller": {"din": ["2025-06-06", "2025-09-16", "2026-03-20"],
                     "okul": [{"baslangic": "2025-11-10", "bitis": "2025-11-14"}]}})");
    b["binalar"] = Json::array();
    for (int i = 0; i < 4; ++i) {
        Json bina{{"id", "b" + std::to_string(i)}, {"ad", "Bina " + std::to_string(i + 1)}, {"yerler", Json::array()}};
        for (int y = 0; y < 4; ++y) {
            bina["yerler"].push_back({{"id", "y" + std::to_string(i * 4 + y)}, {"ad", "Kat " + std::to_string(y)},
                                      {"kisi_sayisi", 2}, {"gorevler", {"kiyafet"}},
                                      {"donusum_grubu", y < 2 ? Json("Bina içi") : Json()}});
        }
        b["binalar"].push_back(bina);
    }
    b["idareciler"] = Json::array();
    const int kendi[] = {1, 0, 3, 0, 5, 2, 0, 0};
    for (int i = 0; i < 8; ++i) {
        b["idareciler"].push_back({{"kullanici_id", "i" + std::to_string(i)}, {"gun", kendi[i]},
                                   {"kapali_gunler", i % 3 == 1 ? Json::array({4, 5}) : Json::array()}});
    }
    return b;
}

void gunKutusunaDokunus(benchmark::State &durum)
{
    CevapsizOturum oturum;
    NobetYerleriEkrani::saat = [] { return QDateTime(QDate(2025, 9, 10), QTime(10, 0)); };
    NobetYerleriEkrani ekran(false);
    ekran.resize(1000, 2400);
    ekran.show();
    NobetYerleriEkraniState &d = ekran.durum();
    d.oku(belge());
    for (int i = 0; i < 8; ++i)
        d.ogretmenler.koy(QStringLiteral("i%1").arg(i), QStringLiteral("Müdür Yardımcısı %1").arg(i));
    Q_EMIT d.guncellendi();
    QCoreApplication::processEvents();
    // The card on screen: each tap builds it anew, the old one goes later.
    const auto kart = [&] {
        for (QWidget *k : ekran.findChildren<QWidget *>(QStringLiteral("idareci_karti"))) {
            if (k->isVisible())
                return k;
        }
        return static_cast<QWidget *>(nullptr);
    };
    QImage resim;
    for (auto _ : durum) {
        kart()->findChild<QAbstractButton *>(QStringLiteral("idareci_kapali_i3_2"))->click();
        QCoreApplication::sendPostedEvents(&ekran, QEvent::MetaCall);
        // Drawn as the window's backing store draws it.
        QWidget *k = kart();
        if (resim.size() != k->size())
            resim = QImage(k->size(), QImage::Format_ARGB32_Premultiplied);
        k->render(&resim);
        benchmark::DoNotOptimize(resim);
        // The rest of the event loop's turn is not the card's.
        durum.PauseTiming();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        durum.ResumeTiming();
    }
}

} // namespace

BENCHMARK(gunKutusunaDokunus)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return pencereIleOlc(argc, argv);
}
