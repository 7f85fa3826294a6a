// e-MESEM transfer: the class-days of a range with what each would write,
// and the record of each class-day transferred (kept in mesem.json under
// "emesem", keyed "tarih|birim|sinif", and sent back with later loads).
//
// A test makes the record fail with
// veri()["mesem_hata"]["POST /v1/yonetim/mesem/emesem"] = {"durum": 500, "mesaj": "..."}.
#include "sahte_ortak.h"

#include <QDateTime>

using namespace sahte;

namespace {

// Hands out the stored map itself, so an assignment through the result changes the server's data.
// Anything there that is not an object is replaced by an empty one, so callers can index it at
// once.
Json &kayitlar(SahteSunucu &s)
{
    Json &k = mesemVerisi(s)["emesem"];
    if (!k.is_object())
        k = Json::object();
    return k;
}

// Both endpoints build their keys here; a change to the parts or their order must reach both, or
// the load no longer finds what the save wrote. For 2025-03-07, unit "A" and class "11-B" the key
// is "2025-03-07|A|11-B".
std::string anahtar(const QString &tarih, const QString &birim, const QString &sinif)
{
    return str(tarih + QLatin1Char('|') + birim + QLatin1Char('|') + sinif);
}

} // namespace

SAHTE_UCLAR(emesem)
{
    mesemUcu(s, "GET", "/v1/yonetim/mesem/emesem", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const QDate bas = QDate::fromString(istek.sorgu.queryItemValue(QStringLiteral("baslangic")), Qt::ISODate);
        const QDate bit = QDate::fromString(istek.sorgu.queryItemValue(QStringLiteral("bitis")), Qt::ISODate);
        // Both ends count, so a difference of 30 is a range of 31 days: 1 to 31 January passes, 1
        // January to 1 February is refused.
        if (!bas.isValid() || !bit.isValid() || bas > bit || bas.daysTo(bit) > 30)
            return gecersiz(QStringLiteral("Geçersiz tarih aralığı."));
        Json gunler = Json::array();
        for (QDate t = bas; t <= bit; t = t.addDays(1)) {
            const QString tarih = t.toString(Qt::ISODate);
            // A copy for this answer: the record added below goes out with the response and is not
            // written into the timetable data. Days without classes are left out altogether.
            Json siniflar = mesemSinifGunleri(s, tarih);
            if (siniflar.empty())
                continue;
            for (Json &c : siniflar) {
                const std::string k = anahtar(tarih, metin(c, "birim"), metin(c, "sinif"));
                if (kayitlar(s).contains(k))
                    c["aktarim"] = kayitlar(s)[k];
            }
            Json gun{{"tarih", str(tarih)}, {"siniflar", siniflar}};
            if (const std::optional<QString> tatil = mesemTatili(s, tarih))
                gun["tatil"] = str(*tatil);
            gunler.push_back(gun);
        }
        return Yanit::json(Json{{"gunler", gunler}});
    });

    mesemUcu(s, "POST", "/v1/yonetim/mesem/emesem", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const Json &g = istek.json;
        const QString tarih = metin(g, "tarih");
        const auto tamMi = [&g](const char *a) { return g.contains(a) && g[a].is_number_integer(); };
        bool degerlerTamam = g.contains("degerler") && g["degerler"].is_object();
        if (degerlerTamam) {
            // One code that is not an integer refuses the whole record. An empty object passes, as
            // for a class-day with nothing to write.
            for (const auto &[id, kod] : g["degerler"].items())
                degerlerTamam = degerlerTamam && kod.is_number_integer();
        }
        if (!QDate::fromString(tarih, Qt::ISODate).isValid() || !g.contains("birim") || !g["birim"].is_string()
            || metin(g, "sinif").isEmpty() || !degerlerTamam || !tamMi("yazilan") || !tamMi("atlanan"))
            return gecersiz(QStringLiteral("Aktarım kaydı okunamadı."));
        // The name is read straight through this pointer below, so the reddet check has to stay
        // ahead of it.
        const Json *ben = s.oturumKullanicisi(istek);
        // Assigning replaces the whole entry: transferring the same class-day again overwrites the
        // earlier time, counts and codes and merges nothing.
        kayitlar(s)[anahtar(tarih, metin(g, "birim"), metin(g, "sinif"))] =
            Json{{"zaman", str(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))},
                 {"aktaran", ben->value("ad_soyad", std::string())},
                 {"yazilan", g["yazilan"]},
                 {"atlanan", g["atlanan"]},
                 {"degerler", g["degerler"]}};
        return Yanit::json(Json{{"tamam", true}});
    });
}
