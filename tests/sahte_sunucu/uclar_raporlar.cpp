// The report screen's reads: the dress-code violations of a range with the
// histories of their students, a week of bus and of dining-hall marks, and
// the school's duty list.
//
// The dress-code report and the weeks are made from the live records of
// kiyafet.json, servis.json and yemek.json; raporlar.json holds the duty
// list, older violations whose histories cross a New Year ("ek_ihlaller")
// and fixed weeks ("servis_haftalari", "yemek_haftalari" by Monday)
// that answer in place of the live ones, with what live records cannot hold
// (a meal given twice, a meal of a student who is not on the list).
#include "sahte_ortak.h"

#include <algorithm>

using namespace sahte;

namespace {

std::optional<QDate> sorguGunu(const SahteSunucu::Istek &istek, const char *ad)
{
    const QDate g = QDate::fromString(istek.sorgu.queryItemValue(QString::fromLatin1(ad)), Qt::ISODate);
    return g.isValid() ? std::optional(g) : std::nullopt;
}

// A key of raporlar.json, read without adding anything to the data.
const Json *raporVerisi(SahteSunucu &s, const char *anahtar)
{
    const Json &v = s.veri();
    const auto r = v.find("raporlar");
    if (r == v.end() || !r->is_object())
        return nullptr;
    const auto it = r->find(anahtar);
    return it == r->end() ? nullptr : &*it;
}

const Json *sabitHafta(SahteSunucu &s, const char *anahtar, const QDate &pazartesi)
{
    const Json *r = raporVerisi(s, anahtar);
    if (!r || !r->is_object())
        return nullptr;
    const auto it = r->find(str(pazartesi.toString(Qt::ISODate)));
    return it == r->end() ? nullptr : &*it;
}

Json okulGunleri(const QDate &pazartesi)
{
    Json g = Json::array();
    for (int i = 0; i < 5; ++i)
        g.push_back(str(pazartesi.addDays(i).toString(Qt::ISODate)));
    return g;
}

Json listedekiler(SahteSunucu &s, const char *liste)
{
    Json l = Json::array();
    for (const Json &o : ogrenciler(s)) {
        if (!mezun(o) && o.value(liste, false))
            l.push_back(disa(o));
    }
    return l;
}

// Monday of the week asked for; none for a day that is no date.
std::optional<QDate> haftaBasi(const SahteSunucu::Istek &istek)
{
    const auto g = sorguGunu(istek, "hafta");
    return g ? std::optional(g->addDays(1 - g->dayOfWeek())) : std::nullopt;
}

Yanit kiyafetRaporu(const SahteSunucu::Istek &istek, SahteSunucu &s)
{
    if (auto red = reddet(s, istek, true))
        return *red;
    const auto bas = sorguGunu(istek, "baslangic");
    const auto bit = sorguGunu(istek, "bitis");
    if (!bas || !bit || *bas > *bit)
        return gecersiz(QStringLiteral("Tarih aralığı okunamadı."));
    const Json &v = s.veri();
    const auto k = v.find("kiyafet");
    Json hepsi = k != v.end() && k->is_object() ? k->value("ihlaller", Json::array()) : Json::array();
    if (const Json *ek = raporVerisi(s, "ek_ihlaller"))
        hepsi.insert(hepsi.end(), ek->begin(), ek->end());
    std::stable_sort(hepsi.begin(), hepsi.end(),
                     [](const Json &a, const Json &b) { return metin(a, "zaman") < metin(b, "zaman"); });
    Json ihlaller = Json::array();
    Json gecmis = Json::object();
    for (const Json &i : hepsi) {
        const QDate g = QDate::fromString(metin(i, "tarih"), Qt::ISODate);
        if (g < *bas || g > *bit)
            continue;
        const QString ogrenciId = metin(i, "ogrenci_id");
        const Json *o = ogrenciBul(s, ogrenciId);
        ihlaller.push_back({{"id", i["id"]}, {"tarih", i["tarih"]}, {"zaman", i["zaman"]},
                            {"kriterler", i.value("kriterler", Json::array())},
                            {"aciklama", metin(i, "aciklama").isEmpty() ? Json() : i["aciklama"]},
                            {"kaydeden", i.value("kaydeden", Json())},
                            {"ogrenci", o ? disa(*o) : Json{{"id", str(ogrenciId)}, {"numara", ""}, {"ad", "(silinmiş)"}}}});
        if (gecmis.contains(str(ogrenciId)))
            continue;
        Json &h = gecmis[str(ogrenciId)] = Json::array();
        for (const Json &k : hepsi) {
            if (metin(k, "ogrenci_id") == ogrenciId)
                h.push_back({{"id", k["id"]}, {"tarih", k["tarih"]}});
        }
    }
    return Yanit::json({{"baslangic", str(bas->toString(Qt::ISODate))},
                        {"bitis", str(bit->toString(Qt::ISODate))},
                        {"ihlaller", ihlaller},
                        {"gecmis", gecmis}});
}

Yanit servisRaporu(const SahteSunucu::Istek &istek, SahteSunucu &s)
{
    if (auto red = reddet(s, istek, true))
        return *red;
    const auto pzt = haftaBasi(istek);
    if (!pzt)
        return gecersiz(QStringLiteral("Hafta okunamadı."));
    if (const Json *sabit = sabitHafta(s, "servis_haftalari", *pzt))
        return Yanit::json(*sabit);
    const Json gunler = okulGunleri(*pzt);
    Json yoklamalar = Json::array();
    for (const Json &y : yoklamaKayitlari(s, "servis")) {
        if (std::find(gunler.begin(), gunler.end(), y.value("tarih", Json())) != gunler.end())
            yoklamalar.push_back({{"ogrenci_id", y["ogrenci_id"]}, {"tarih", y["tarih"]},
                                  {"sabah", y.value("sabah", false)}, {"aksam", y.value("aksam", false)}});
    }
    return Yanit::json({{"gunler", gunler}, {"ogrenciler", listedekiler(s, "tasimali")}, {"yoklamalar", yoklamalar}});
}

Yanit yemekRaporu(const SahteSunucu::Istek &istek, SahteSunucu &s)
{
    if (auto red = reddet(s, istek, true))
        return *red;
    const auto pzt = haftaBasi(istek);
    if (!pzt)
        return gecersiz(QStringLiteral("Hafta okunamadı."));
    if (const Json *sabit = sabitHafta(s, "yemek_haftalari", *pzt))
        return Yanit::json(*sabit);
    const Json gunler = okulGunleri(*pzt);
    Json yiyenler = Json::array();
    for (const Json &y : yoklamaKayitlari(s, "yemek")) {
        if (std::find(gunler.begin(), gunler.end(), y.value("tarih", Json())) != gunler.end())
            yiyenler.push_back({{"ogrenci_id", y["ogrenci_id"]}, {"tarih", y["tarih"]}});
    }
    return Yanit::json({{"gunler", gunler}, {"ogrenciler", listedekiler(s, "yemekhane")}, {"yiyenler", yiyenler}});
}

} // namespace

SAHTE_UCLAR(raporlar)
{
    s.ekle(QStringLiteral("GET"), QStringLiteral("/v1/raporlar/kiyafet"), kiyafetRaporu);
    s.ekle(QStringLiteral("GET"), QStringLiteral("/v1/raporlar/servis"), servisRaporu);
    s.ekle(QStringLiteral("GET"), QStringLiteral("/v1/raporlar/yemek"), yemekRaporu);
    s.ekle(QStringLiteral("GET"), QStringLiteral("/v1/nobet-cizelgesi"),
           [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
               if (auto red = reddet(s, istek, false))
                   return *red;
               const Json *r = raporVerisi(s, "nobet_cizelgesi");
               return Yanit::json(r ? *r : Json{{"atamalar", Json::array()}});
           });
}
