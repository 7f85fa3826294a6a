#pragma once

// Small helpers shared by the endpoint groups.

#include "sahte_sunucu.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace sahte {

using Json = SahteSunucu::Json;
using Yanit = SahteSunucu::Yanit;

inline QString metin(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.is_object() ? nesne.find(anahtar) : nesne.end();
    return it != nesne.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The moment now in UTC, as the service writes times.
inline std::string simdi()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

inline std::string str(const QString &q)
{
    return q.toStdString();
}

// The server's day: veri()["bugun"] when set, else today.
inline QString bugun(SahteSunucu &sunucu)
{
    const Json &v = sunucu.veri();
    if (v.contains("bugun") && v["bugun"].is_string())
        return QString::fromStdString(v["bugun"].get<std::string>());
    return QDate::currentDate().toString(Qt::ISODate);
}

// The service's day `n` days from today, "yyyy-MM-dd".
inline QString gunSonra(SahteSunucu &sunucu, qint64 n)
{
    return QDate::fromString(bugun(sunucu), Qt::ISODate).addDays(n).toString(Qt::ISODate);
}

// Fixture records count their days from the service's today (so they hold
// on whatever day the tests run): each key `gun` of `goreli` (for example
// "bas_gun") becomes the date under the key `tarih` once, when first read.
inline void goreliGunler(SahteSunucu &sunucu, Json &kayit, const std::pair<const char *, const char *> *goreli,
                         size_t sayi)
{
    for (size_t i = 0; i < sayi; ++i) {
        const auto [gun, tarih] = goreli[i];
        const auto it = kayit.find(gun);
        if (it == kayit.end())
            continue;
        kayit[tarih] = it->is_number_integer() ? Json(str(gunSonra(sunucu, it->get<qint64>()))) : Json();
        kayit.erase(gun);
    }
}

// The roll-call records of a fixture file (yemek.json, servis.json), their
// days made dates on first read.
inline Json &yoklamaKayitlari(SahteSunucu &sunucu, const char *dosya)
{
    Json &d = sunucu.veri()[dosya];
    if (!d.is_object())
        d = Json::object();
    if (!d.contains("yoklamalar") || !d["yoklamalar"].is_array())
        d["yoklamalar"] = Json::array();
    static const std::pair<const char *, const char *> gun[] = {{"gun", "tarih"}};
    for (Json &y : d["yoklamalar"])
        goreliGunler(sunucu, y, gun, 1);
    return d["yoklamalar"];
}

// The caller, or the refusal to send: no session, or not an administrator
// where `yonetici` asks for one.
inline std::optional<Yanit> reddet(SahteSunucu &sunucu, const SahteSunucu::Istek &istek, bool yonetici)
{
    const Json *ben = sunucu.oturumKullanicisi(istek);
    if (!ben)
        return SahteSunucu::oturumGecersiz();
    if (yonetici && ben->value("rol", std::string()) != "yonetici")
        return SahteSunucu::yetkisiz();
    return std::nullopt;
}

// A graduate: on no list any more.
inline bool mezun(const Json &o)
{
    return o.contains("mezun_tarihi") && o["mezun_tarihi"].is_string();
}

// A student as the service sends it: without its internal keys.
inline Json disa(const Json &o)
{
    Json d = o;
    d.erase("onceki_listeler");
    return d;
}

inline Json &ogrenciler(SahteSunucu &sunucu)
{
    Json &v = sunucu.veri()["ogrenciler"];
    if (!v.is_object())
        v = Json::object();
    if (!v.contains("ogrenciler") || !v["ogrenciler"].is_array())
        v["ogrenciler"] = Json::array();
    return v["ogrenciler"];
}

inline Json *ogrenciBul(SahteSunucu &sunucu, const QString &id)
{
    for (Json &o : ogrenciler(sunucu)) {
        if (metin(o, "id") == id)
            return &o;
    }
    return nullptr;
}

// What a request must carry: the value of `anahtar` in `nesne`, of the
// kind asked for; the service answers 400 when it is missing or of
// another kind.
enum class AlanTuru { herhangi, metin, sayi, bayrak, dizi, nesne };
inline const Json &gerekli(const Json &nesne, const char *anahtar, AlanTuru tur = AlanTuru::herhangi)
{
    const auto it = nesne.is_object() ? nesne.find(anahtar) : nesne.end();
    if (it == nesne.end() || it->is_null())
        throw SahteSunucu::GecersizIstek(QStringLiteral("İstekte \"%1\" eksik.").arg(QLatin1String(anahtar)));
    const bool uyar = tur == AlanTuru::herhangi || (tur == AlanTuru::metin && it->is_string())
        || (tur == AlanTuru::sayi && it->is_number()) || (tur == AlanTuru::bayrak && it->is_boolean())
        || (tur == AlanTuru::dizi && it->is_array()) || (tur == AlanTuru::nesne && it->is_object());
    if (!uyar)
        throw SahteSunucu::GecersizIstek(QStringLiteral("İstekteki \"%1\" geçersiz.").arg(QLatin1String(anahtar)));
    return *it;
}

inline QString gerekliMetin(const Json &nesne, const char *anahtar)
{
    return QString::fromStdString(gerekli(nesne, anahtar, AlanTuru::metin).get<std::string>());
}

inline Yanit bulunamadi()
{
    return Yanit::hata(404, QStringLiteral("bulunamadi"), QStringLiteral("İstenen kayıt bulunamadı."));
}

inline Yanit gecersiz(const QString &mesaj)
{
    return Yanit::hata(400, QStringLiteral("gecersiz_istek"), mesaj);
}

// A new record's id, as the Parts have ids: text, one above the highest
// number among the ids of `liste` that are `onek` followed by digits (with
// no `onek`: numbers, and texts of digits). A record deleted from the top
// frees its id for the next one, as a service may do.
inline std::string sonrakiKimlik(const Json &liste, const std::string &onek = {})
{
    qint64 en = 0;
    for (const Json &o : liste) {
        const Json id = o.is_object() ? o.value("id", Json()) : Json();
        if (onek.empty() && id.is_number_integer()) {
            en = std::max(en, id.get<qint64>());
            continue;
        }
        if (!id.is_string())
            continue;
        const std::string m = id.get<std::string>();
        if (m.size() <= onek.size() || m.compare(0, onek.size(), onek) != 0)
            continue;
        bool ok = false;
        const qint64 n = QString::fromStdString(m.substr(onek.size())).toLongLong(&ok);
        if (ok && n > 0 && std::all_of(m.begin() + qsizetype(onek.size()), m.end(), [](char c) { return c >= '0' && c <= '9'; }))
            en = std::max(en, n);
    }
    return onek + std::to_string(en + 1);
}

// A colleague who deletes the record a write names by its ":id" from the
// list `liste` gives, and adds another (`baskasi` makes it from the one
// deleted) under the same id, as a service that hands freed ids out again
// does. The change stands while that record is there as he left it.
inline SahteSunucu::Meslektas kimligeBaskasi(QString okuma, std::function<Json &(SahteSunucu &)> liste,
                                             std::function<Json(const Json &eski)> baskasi)
{
    const auto kimlik = [](const Json &k) {
        const Json id = k.is_object() ? k.value("id", Json()) : Json();
        return id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString::fromStdString(id.dump());
    };
    return {std::move(okuma),
            [liste, baskasi, kimlik](SahteSunucu &s, const SahteSunucu::Istek &yazma) -> Json {
                Json &l = liste(s);
                const QString id = yazma.parametre(QStringLiteral("id"));
                for (auto it = l.begin(); it != l.end(); ++it) {
                    if (kimlik(*it) != id)
                        continue;
                    Json yeni = baskasi(*it);
                    yeni["id"] = (*it)["id"];
                    l.erase(it);
                    l.push_back(yeni);
                    return yeni;
                }
                return Json();
            },
            [liste](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) {
                const Json &l = liste(s);
                return std::find(l.begin(), l.end(), iz) != l.end();
            }};
}

// Turkish capitals as the service stores names: i to İ, ı to I first.
inline QString buyuk(QString metin)
{
    metin = metin.simplified();
    metin.replace(QChar(u'i'), QChar(u'İ'));
    metin.replace(QChar(u'ı'), QLatin1Char('I'));
    return metin.toUpper();
}

// MESEM (uclar_mesem.cpp), for the groups built on it: an endpoint that
// the "mesem_hata" knob can make fail, the MESEM data, a day's holiday, and
// a day's classes with lessons, their students, decisions and absent hours.
void mesemUcu(SahteSunucu &s, const QString &yontem, const QString &yol, SahteSunucu::Isleyici isleyici);
Json &mesemVerisi(SahteSunucu &s);
std::optional<QString> mesemTatili(SahteSunucu &s, const QString &tarih);
Json mesemSinifGunleri(SahteSunucu &s, const QString &tarih);

} // namespace sahte
