// The dining hall's lunch roll call, the school bus's two roll calls and the
// confirmation that a roll-call job of today is done.
//
// Lunch marks live in yemek.json, bus marks in servis.json, both with their
// fixture days counted from today; confirmations are kept under
// "yoklama_onayi" once given. A job counts as done when it was confirmed
// today or when a student was marked for it today. Only today's bus marks
// can be changed.
#include "sahte_ortak.h"

#include <QDateTime>
#include <QSet>

using namespace sahte;

namespace {

Json *kayitBul(Json &yoklamalar, const QString &tarih, const QString &ogrenciId)
{
    for (Json &y : yoklamalar) {
        if (metin(y, "tarih") == tarih && metin(y, "ogrenci_id") == ogrenciId)
            return &y;
    }
    return nullptr;
}

// A lunch mark's time: the fixture's time of day in UTC, or the moment of
// a write.
QString yemekZamani(const Json &y)
{
    if (y.contains("zaman"))
        return metin(y, "zaman");
    return metin(y, "tarih") + QLatin1Char('T') + metin(y, "saat") + QStringLiteral(":00Z");
}

Json yemekBugun(SahteSunucu &s)
{
    const QString bugunku = bugun(s);
    int listeSayisi = 0;
    for (const Json &o : ogrenciler(s))
        listeSayisi += o.value("yemekhane", false) && !mezun(o);
    Json yiyenler = Json::array();
    QList<std::pair<QString, Json>> bugunkuler;
    for (const Json &y : yoklamaKayitlari(s, "yemek")) {
        if (metin(y, "tarih") != bugunku)
            continue;
        yiyenler.push_back(y["ogrenci_id"]);
        if (const Json *o = ogrenciBul(s, metin(y, "ogrenci_id")))
            bugunkuler.append({yemekZamani(y), Json{{"zaman", str(yemekZamani(y))}, {"ogrenci", disa(*o)}}});
    }
    std::stable_sort(bugunkuler.begin(), bugunkuler.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    Json son = Json::array();
    for (qsizetype i = 0; i < bugunkuler.size() && i < 10; ++i)
        son.push_back(bugunkuler[i].second);
    return Json{{"bugun", str(bugunku)}, {"liste_sayisi", listeSayisi}, {"yiyenler", yiyenler}, {"son", son}};
}

Json servisGunu(SahteSunucu &s, const QString &tarih)
{
    QHash<QString, const Json *> isaretler;
    for (const Json &y : yoklamaKayitlari(s, "servis")) {
        if (metin(y, "tarih") == tarih)
            isaretler.insert(metin(y, "ogrenci_id"), &y);
    }
    Json ogrenciler = Json::array();
    for (const Json &o : sahte::ogrenciler(s)) {
        const Json *i = isaretler.value(metin(o, "id"));
        if (!(o.value("tasimali", false) && !mezun(o)) && !i)
            continue;
        Json d = disa(o);
        d["sabah"] = i && i->value("sabah", false);
        d["aksam"] = i && i->value("aksam", false);
        ogrenciler.push_back(d);
    }
    return Json{{"bugun", str(bugun(s))},
                {"tarih", str(tarih)},
                {"duzenlenebilir", tarih == bugun(s)},
                {"ogrenciler", ogrenciler}};
}

const QStringList isler{QStringLiteral("yemek"), QStringLiteral("servis_sabah"), QStringLiteral("servis_aksam")};

Json &onaylar(SahteSunucu &s)
{
    Json &o = s.veri()["yoklama_onayi"];
    if (!o.is_array())
        o = Json::array();
    return o;
}

Json onayDurumu(SahteSunucu &s, const QString &is)
{
    const QString bugunku = bugun(s);
    for (const Json &o : onaylar(s)) {
        if (metin(o, "is") == is && metin(o, "tarih") == bugunku)
            return Json{{"yapildi", true}, {"kim", o["kim"]}, {"zaman", o["zaman"]}};
    }
    bool isaretli = false;
    const char *dosya = is == QLatin1String("yemek") ? "yemek" : "servis";
    for (const Json &y : yoklamaKayitlari(s, dosya)) {
        if (metin(y, "tarih") != bugunku)
            continue;
        isaretli = isaretli || is == QLatin1String("yemek") || (is == QLatin1String("servis_sabah") && y.value("sabah", false))
                   || (is == QLatin1String("servis_aksam") && y.value("aksam", false));
    }
    return Json{{"yapildi", isaretli}, {"kim", nullptr}};
}

} // namespace

SAHTE_UCLAR(yoklama)
{
    s.ekle("GET", "/v1/yemek/bugun", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        return Yanit::json(yemekBugun(s));
    });

    // One student's meal mark. A colleague marked the student otherwise
    // meanwhile.
    s.meslektas("PUT", "/v1/yemek/yoklama",
                {QStringLiteral("GET /v1/yemek/bugun"),
                 [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                     const QString id = metin(yazma.json, "ogrenci_id");
                     if (!ogrenciBul(s, id))
                         return Json();
                     Json &l = yoklamaKayitlari(s, "yemek");
                     const QString bugunku = bugun(s);
                     for (auto it = l.begin(); it != l.end(); ++it) {
                         if (metin(*it, "tarih") == bugunku && metin(*it, "ogrenci_id") == id) {
                             l.erase(it);
                             return Json{{"id", str(id)}, {"yedi", false}};
                         }
                     }
                     l.push_back(Json{{"tarih", str(bugunku)}, {"ogrenci_id", str(id)}, {"zaman", simdi()}});
                     return Json{{"id", str(id)}, {"yedi", true}};
                 },
                 [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) {
                     const Json &l = yoklamaKayitlari(s, "yemek");
                     const bool yedi = std::any_of(l.begin(), l.end(), [&](const Json &k) {
                         return metin(k, "tarih") == bugun(s) && k.value("ogrenci_id", Json()) == iz["id"];
                     });
                     return yedi == iz["yedi"].get<bool>();
                 }});
    s.ekle("PUT", "/v1/yemek/yoklama", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const Json &g = istek.json;
        const QString ogrenciId = gerekliMetin(g, "ogrenci_id");
        if (!ogrenciBul(s, ogrenciId))
            return bulunamadi();
        if (!g.contains("yedi") || !g["yedi"].is_boolean())
            return gecersiz(QStringLiteral("Yemek durumu okunamadı."));
        Json &l = yoklamaKayitlari(s, "yemek");
        const QString bugunku = bugun(s);
        for (auto it = l.begin(); it != l.end(); ++it) {
            if (metin(*it, "tarih") == bugunku && metin(*it, "ogrenci_id") == ogrenciId) {
                l.erase(it);
                break;
            }
        }
        if (g["yedi"].get<bool>())
            l.push_back(Json{{"tarih", str(bugunku)},
                             {"ogrenci_id", str(ogrenciId)},
                             {"zaman", str(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))}});
        return Yanit::json(Json{{"ok", true}});
    });

    s.ekle("GET", "/v1/servis", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const QString tarih = istek.sorgu.queryItemValue(QStringLiteral("tarih"), QUrl::FullyDecoded);
        if (istek.sorgu.hasQueryItem(QStringLiteral("tarih"))
            && !QDate::fromString(tarih, QStringLiteral("yyyy-MM-dd")).isValid())
            return gecersiz(QStringLiteral("Tarih okunamadı."));
        return Yanit::json(servisGunu(s, tarih.isEmpty() ? bugun(s) : tarih));
    });

    // One student's bus mark, one side of the day. A colleague marked that
    // side otherwise meanwhile.
    s.meslektas("PUT", "/v1/servis/yoklama",
                {QStringLiteral("GET /v1/servis"),
                 [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                     const QString id = metin(yazma.json, "ogrenci_id");
                     if (!ogrenciBul(s, id))
                         return Json();
                     const char *taraf = yazma.json.contains("sabah") ? "sabah" : "aksam";
                     Json &l = yoklamaKayitlari(s, "servis");
                     Json *kayit = kayitBul(l, bugun(s), id);
                     if (!kayit) {
                         l.push_back(Json{{"tarih", str(bugun(s))}, {"ogrenci_id", str(id)}});
                         kayit = &l.back();
                     }
                     (*kayit)[taraf] = !kayit->value(taraf, false);
                     return Json{{"id", str(id)}, {"taraf", taraf}, {"deger", (*kayit)[taraf]}};
                 },
                 [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) {
                     Json *kayit = kayitBul(yoklamaKayitlari(s, "servis"), bugun(s), metin(iz, "id"));
                     return kayit && kayit->value(iz["taraf"].get<std::string>(), false) == iz["deger"].get<bool>();
                 }});
    s.ekle("PUT", "/v1/servis/yoklama", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const Json &g = istek.json;
        const QString ogrenciId = gerekliMetin(g, "ogrenci_id");
        if (!ogrenciBul(s, ogrenciId))
            return bulunamadi();
        const bool sabah = g.contains("sabah");
        const char *taraf = sabah ? "sabah" : "aksam";
        if (sabah == g.contains("aksam") || !g[taraf].is_boolean())
            return gecersiz(QStringLiteral("Sabah ya da akşam işareti bekleniyordu."));
        Json &l = yoklamaKayitlari(s, "servis");
        Json *kayit = kayitBul(l, bugun(s), ogrenciId);
        if (!kayit) {
            l.push_back(Json{{"tarih", str(bugun(s))}, {"ogrenci_id", str(ogrenciId)}});
            kayit = &l.back();
        }
        (*kayit)[taraf] = g[taraf];
        return Yanit::json(Json{{"sabah", kayit->value("sabah", false)}, {"aksam", kayit->value("aksam", false)}});
    });

    s.ekle("GET", "/v1/yoklama-onayi", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const QString is = istek.sorgu.queryItemValue(QStringLiteral("is"), QUrl::FullyDecoded);
        if (!isler.contains(is))
            return gecersiz(QStringLiteral("Bilinmeyen yoklama işi."));
        return Yanit::json(onayDurumu(s, is));
    });

    s.ekle("POST", "/v1/yoklama-onayi", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const QString is = metin(istek.json, "is");
        if (!isler.contains(is))
            return gecersiz(QStringLiteral("Bilinmeyen yoklama işi."));
        // Copied first: the first confirmation grows the data, which moves
        // the user.
        const Json *ben = s.oturumKullanicisi(istek);
        const QString kim = ben ? metin(*ben, "ad_soyad") : QString();
        onaylar(s).push_back(Json{{"is", str(is)},
                                  {"tarih", str(bugun(s))},
                                  {"kim", str(kim)},
                                  {"zaman", str(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))}});
        return Yanit::json(onayDurumu(s, is));
    });
}
