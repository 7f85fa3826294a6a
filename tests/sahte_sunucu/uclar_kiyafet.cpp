// Dress-code control: the criteria, today's records and a student's, the
// record's creation, correction and deletion, and the day's control; with
// the two other ordered lists the settings edit the same way (boarding roll
// calls and leave kinds).
//
// Records live in kiyafet.json under "ihlaller" with the student's id and the
// recorder's name; they are sent with the student object and the recorder
// as {"ad_soyad"}. Only today's records are editable.
#include "sahte_ortak.h"

#include <QDateTime>

using namespace sahte;

namespace {

// Hands out a live reference into the server's data, so what a handler writes through it stays.
// The shape is repaired on each call: an absent or non-object "kiyafet" becomes an object, and
// either list becomes an empty array if it is missing or not an array. That is why callers can
// loop over both lists without checking them. Other keys, such as "kontrol", are left as they are.
Json &kiyafet(SahteSunucu &sunucu)
{
    Json &k = sunucu.veri()["kiyafet"];
    if (!k.is_object())
        k = Json::object();
    for (const char *liste : {"kriterler", "ihlaller"}) {
        if (!k.contains(liste) || !k[liste].is_array())
            k[liste] = Json::array();
    }
    return k;
}

// Gives an empty string when the request has no session user, so a record or control is then
// stored with an empty name and not refused here.
QString kullaniciAdi(SahteSunucu &sunucu, const SahteSunucu::Istek &istek)
{
    const Json *ben = sunucu.oturumKullanicisi(istek);
    return ben ? metin(*ben, "ad_soyad") : QString();
}

// Builds the reply form of a stored record without changing it. The stored record must have id,
// ogrenci_id, tarih, zaman and kriterler, because a lookup on a const object does not create a
// missing key; the note, the recorder and the corrected flag have defaults.
Json kayit(SahteSunucu &sunucu, const Json &ihlal)
{
    const Json *ogrenci = ogrenciBul(sunucu, metin(ihlal, "ogrenci_id"));
    // A record can outlive its student. It then gets a minimal student object with the same id, an
    // empty number and the name "(silinmiş)", so the reply still has an "ogrenci" to show.
    Json o = ogrenci ? *ogrenci : Json{{"id", ihlal["ogrenci_id"]}, {"numara", ""}, {"ad", "(silinmiş)"}};
    // o is a copy, so the erase keeps the earlier lists out of the reply and leaves the stored
    // student whole.
    o.erase("onceki_listeler");
    // "duzenlenebilir" is worked out for each reply and not stored: the same record turns from
    // true to false once bugun() moves past its date.
    return Json{{"id", ihlal["id"]},
                {"tarih", ihlal["tarih"]},
                {"zaman", ihlal["zaman"]},
                {"kriterler", ihlal["kriterler"]},
                {"aciklama", ihlal.value("aciklama", std::string())},
                {"kaydeden", {{"ad_soyad", ihlal.value("kaydeden", std::string())}}},
                {"duzeltildi", ihlal.value("duzeltildi", false)},
                {"duzenlenebilir", metin(ihlal, "tarih") == bugun(sunucu)},
                {"ogrenci", o}};
}

// The pointer leads into the stored array itself, so edits through it are kept. Do not hold it
// across an insertion into or removal from "ihlaller", which can move the elements. An unknown id
// gives nullptr.
Json *ihlalBul(SahteSunucu &sunucu, const QString &id)
{
    for (Json &i : kiyafet(sunucu)["ihlaller"]) {
        if (metin(i, "id") == id)
            return &i;
    }
    return nullptr;
}

// A list of names the settings edit: every item keeps its id, a new one gets
// one, and at least one must stay active.
std::optional<Yanit> adlariYaz(const Json &govde, const char *anahtar, Json &hedef, const char *kimlikTuru,
                               bool cinsiyetli)
{
    // Returns an error reply, or nullopt on success. hedef must already be an array, since the id
    // step below inserts into a copy of it.
    if (!govde.is_object() || !govde.contains(anahtar) || !govde[anahtar].is_array())
        return gecersiz(QStringLiteral("Liste okunamadı."));
    // The new list is built aside, in the order of the request, so a refusal halfway leaves the
    // stored list untouched.
    Json yeni = Json::array();
    bool aktifVar = false;
    for (const Json &e : govde[anahtar]) {
        if (!e.is_object() || metin(e, "ad").trimmed().isEmpty())
            return gecersiz(QStringLiteral("Ad boş olamaz."));
        // Refuses a mismatch in both directions: a criterion without the "cinsiyet" key, and a
        // roll call or leave kind with it. The key may hold null; its presence is what counts.
        if (cinsiyetli != e.contains("cinsiyet"))
            return gecersiz(QStringLiteral("Cinsiyet alanı beklenmiyordu."));
        Json o = Json::object();
        if (e.contains("id") && e["id"].is_string()) {
            o["id"] = e["id"];
        } else {
            // The next id is sought over the stored items and those already accepted from this
            // request. With the stored list alone, two new items in one save would be given the
            // same id.
            Json olanlar = hedef;
            olanlar.insert(olanlar.end(), yeni.begin(), yeni.end());
            o["id"] = sonrakiKimlik(olanlar, std::string(kimlikTuru) + '-');
        }
        o["ad"] = e["ad"];
        o["aktif"] = e.value("aktif", false);
        if (cinsiyetli)
            o["cinsiyet"] = e["cinsiyet"];
        // Each item is rebuilt from a few known fields, so a stored "saat" would be lost on save
        // without this. It is taken from the stored item with the same id; a "saat" sent in the
        // request is ignored.
        for (const Json &eski : hedef) {
            if (eski.value("id", Json()) == o["id"] && eski.contains("saat"))
                o["saat"] = eski["saat"];
        }
        aktifVar = aktifVar || o["aktif"].get<bool>();
        yeni.push_back(o);
    }
    // An empty list is refused here too, since no item has set the flag.
    if (!aktifVar)
        return gecersiz(QStringLiteral("En az bir kayıt açık olmalı."));
    // The whole list is replaced: a stored item that the request leaves out is gone.
    hedef = yeni;
    return std::nullopt;
}

// A colleague's save of an ordered list of names (criteria, roll calls,
// leave kinds): one more active item, `ad`, at its end.
SahteSunucu::Meslektas adEkleyenMeslektas(const char *okuma, std::function<Json &(SahteSunucu &)> liste, const char *ad)
{
    // The list is passed as a function and looked up anew at each use, so no reference into the
    // data is kept between calls. ad is captured as a bare pointer and must outlive the lambdas,
    // as the string literals passed below do.
    return {QString::fromLatin1(okuma),
            [liste, ad](SahteSunucu &s, const SahteSunucu::Istek &) {
                Json yeni{{"id", sonrakiKimlik(liste(s), "meslektas-")}, {"ad", ad}, {"aktif", true}};
                // The first item shows which kind of list this is. Criteria must carry "cinsiyet",
                // or adlariYaz would refuse the item when a client sends it back; roll calls and
                // leave kinds must not.
                if (!liste(s).empty() && liste(s)[0].contains("cinsiyet"))
                    yeni["cinsiyet"] = nullptr;
                liste(s).push_back(yeni);
                return Json(ad);
            },
            [liste](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) {
                return std::any_of(liste(s).begin(), liste(s).end(), [&](const Json &e) { return e["ad"] == iz; });
            }};
}

// A colleague's correction of a record: a criterion it lacks, and a note
// when it has none.
SahteSunucu::Meslektas ihlalMeslektasi()
{
    // The record is found by the ":id" of the write request, so the same colleague serves both the
    // PATCH and the DELETE route, which name that parameter alike.
    return {QStringLiteral("GET /v1/kiyafet/ogrenciler/:id/ihlaller"),
            [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                Json *i = ihlalBul(s, yazma.parametre(QStringLiteral("id")));
                if (!i)
                    return Json();
                // Takes the first criterion in settings order that the record lacks, active or
                // not. With criteria A, B, C and a record holding A, it adds B and returns B. If
                // the record is missing or already holds them all, nothing changes and the result
                // is null.
                for (const Json &kriter : kiyafet(s)["kriterler"]) {
                    const Json &olan = (*i)["kriterler"];
                    if (std::find(olan.begin(), olan.end(), kriter["ad"]) == olan.end()) {
                        (*i)["kriterler"].push_back(kriter["ad"]);
                        // A note already written is kept, so the colleague's change never
                        // overwrites the user's text.
                        if (metin(*i, "aciklama").isEmpty())
                            (*i)["aciklama"] = "Velisi arandı";
                        return kriter["ad"];
                    }
                }
                return Json();
            },
            [](SahteSunucu &s, const SahteSunucu::Istek &yazma, const Json &iz) {
                const Json *i = ihlalBul(s, yazma.parametre(QStringLiteral("id")));
                return i && std::find((*i)["kriterler"].begin(), (*i)["kriterler"].end(), iz) != (*i)["kriterler"].end();
            }};
}

} // namespace

// Each handler calls reddet first and returns its reply if there is one, before any data is read
// or changed. The last argument is true on the three /v1/yonetim routes and false on the others.
SAHTE_UCLAR(kiyafet)
{
    s.ekle("GET", "/v1/kiyafet/kriterler", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        return Yanit::json(Json{{"kriterler", kiyafet(s)["kriterler"]}});
    });

    s.butunKayit("PUT", "/v1/yonetim/kiyafet/kriterler",
                 adEkleyenMeslektas("GET /v1/kiyafet/kriterler", [](SahteSunucu &s) -> Json & { return kiyafet(s)["kriterler"]; }, "Küpe"));
    s.ekle("PUT", "/v1/yonetim/kiyafet/kriterler", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        // The stored list is passed by reference, so success has already changed it and the reply
        // below reads back the saved state, new ids included.
        if (auto ret = adlariYaz(istek.json, "kriterler", kiyafet(s)["kriterler"], "kriter", true))
            return *ret;
        return Yanit::json(Json{{"kriterler", kiyafet(s)["kriterler"]}});
    });

    s.butunKayit("PUT", "/v1/yonetim/pansiyon/turler",
                 adEkleyenMeslektas("GET /v1/pansiyon/turler",
                                    [](SahteSunucu &s) -> Json & { return s.veri()["ana_sayfa"]["pansiyon_turler"]["turler"]; },
                                    "Akşam etüdü"));
    s.ekle("PUT", "/v1/yonetim/pansiyon/turler", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        // The roll calls live inside the "ana_sayfa" data, so a save here also changes what
        // readers of that data get.
        Json &turler = s.veri()["ana_sayfa"]["pansiyon_turler"]["turler"];
        if (!turler.is_array())
            turler = Json::array();
        if (auto ret = adlariYaz(istek.json, "turler", turler, "yoklama", false))
            return *ret;
        return Yanit::json(Json{{"turler", turler}});
    });

    s.ekle("GET", "/v1/pansiyon/izin-turleri", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        return Yanit::json(Json{{"izin_turleri", s.veri()["izin_turleri"].value("izin_turleri", Json::array())}});
    });

    s.butunKayit("PUT", "/v1/yonetim/pansiyon/izin-turleri",
                 adEkleyenMeslektas("GET /v1/pansiyon/izin-turleri",
                                    [](SahteSunucu &s) -> Json & { return s.veri()["izin_turleri"]["izin_turleri"]; },
                                    "Düğün izni"));
    s.ekle("PUT", "/v1/yonetim/pansiyon/izin-turleri", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        Json &liste = s.veri()["izin_turleri"]["izin_turleri"];
        // Must come before adlariYaz, which needs an array to work on.
        if (!liste.is_array())
            liste = Json::array();
        if (auto ret = adlariYaz(istek.json, "izin_turleri", liste, "izin", false))
            return *ret;
        return Yanit::json(Json{{"izin_turleri", liste}});
    });

    s.ekle("GET", "/v1/kiyafet/ihlaller/bugun", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        Json liste = Json::array();
        for (const Json &i : kiyafet(s)["ihlaller"]) {
            if (metin(i, "tarih") == bugun(s))
                liste.push_back(kayit(s, i));
        }
        return Yanit::json(Json{{"ihlaller", liste}});
    });

    s.ekle("GET", "/v1/kiyafet/ogrenciler/:id/ihlaller", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const QString id = istek.parametre(QStringLiteral("id"));
        // An unknown student is answered as not found, not with an empty list. Records of a
        // deleted student can therefore still appear in today's list but not here.
        if (!ogrenciBul(s, id))
            return bulunamadi();
        Json liste = Json::array();
        const Json &hepsi = kiyafet(s)["ihlaller"];
        // New records are appended, so walking backwards puts the latest first; today's list above
        // keeps the stored order.
        for (auto it = hepsi.rbegin(); it != hepsi.rend(); ++it) {
            if (metin(*it, "ogrenci_id") == id)
                liste.push_back(kayit(s, *it));
        }
        return Yanit::json(Json{{"ihlaller", liste}});
    });

    // Today's second record of a student is refused.
    s.ekle("POST", "/v1/kiyafet/ihlaller", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const Json &g = istek.json;
        const QString ogrenciId = gerekliMetin(g, "ogrenci_id");
        if (!ogrenciBul(s, ogrenciId))
            return bulunamadi();
        if (!g.contains("kriterler") || !g["kriterler"].is_array())
            return gecersiz(QStringLiteral("Kriterler okunamadı."));
        // Either part is enough: no criteria with a note passes, and so do criteria without a
        // note. A note of spaces counts as empty.
        if (g["kriterler"].empty() && metin(g, "aciklama").trimmed().isEmpty())
            return gecersiz(QStringLiteral("En az bir ihlal seçin veya açıklama yazın."));
        for (const Json &i : kiyafet(s)["ihlaller"]) {
            // Both student and date must match, so a record from an earlier day does not block a
            // new one. The client is sent to the correction, which is open because the existing
            // record is today's.
            if (metin(i, "ogrenci_id") == ogrenciId && metin(i, "tarih") == bugun(s))
                return Yanit::hata(409, QStringLiteral("bugun_var"),
                                   QStringLiteral("Bu öğrenciye bugün ihlal girilmiş; kaydı güncelleyin."));
        }
        // "tarih" comes from bugun() and "zaman" from the real UTC clock, so the two may differ.
        // The rules on editing and counting look at "tarih" alone.
        const Json yeni{{"id", sonrakiKimlik(kiyafet(s)["ihlaller"], "ih-")},
                        {"ogrenci_id", str(ogrenciId)},
                        {"tarih", str(bugun(s))},
                        {"zaman", str(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))},
                        {"kriterler", g["kriterler"]},
                        {"aciklama", str(metin(g, "aciklama"))},
                        {"kaydeden", str(kullaniciAdi(s, istek))},
                        {"duzeltildi", false}};
        kiyafet(s)["ihlaller"].push_back(yeni);
        return Yanit::json(Json{{"ihlal", kayit(s, yeni)}});
    });

    // A record's criteria and note, written whole.
    s.butunKayit("PATCH", "/v1/kiyafet/ihlaller/:id", ihlalMeslektasi());
    s.ekle("PATCH", "/v1/kiyafet/ihlaller/:id", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        Json *i = ihlalBul(s, istek.parametre(QStringLiteral("id")));
        if (!i)
            return bulunamadi();
        // The date is checked before the body, so an old record answers 403 whatever was sent.
        if (metin(*i, "tarih") != bugun(s))
            return Yanit::hata(403, QStringLiteral("duzenlenemez"), QStringLiteral("Eski kayıtlar düzeltilemez."));
        const Json &g = istek.json;
        // The criteria are required even if just the note changes, because both are overwritten.
        // Recorder, date and time stay those of the creation.
        if (!g.contains("kriterler") || !g["kriterler"].is_array())
            return gecersiz(QStringLiteral("Kriterler okunamadı."));
        (*i)["kriterler"] = g["kriterler"];
        (*i)["aciklama"] = str(metin(g, "aciklama"));
        (*i)["duzeltildi"] = true;
        return Yanit::json(Json{{"ihlal", kayit(s, *i)}});
    });

    // The undo of a new record, and the correction's delete: what a
    // colleague added to the record meanwhile goes with it.
    s.meslektas("DELETE", "/v1/kiyafet/ihlaller/:id", ihlalMeslektasi());
    s.ekle("DELETE", "/v1/kiyafet/ihlaller/:id", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const QString id = istek.parametre(QStringLiteral("id"));
        Json &liste = kiyafet(s)["ihlaller"];
        for (auto it = liste.begin(); it != liste.end(); ++it) {
            if (metin(*it, "id") == id) {
                if (metin(*it, "tarih") != bugun(s))
                    return Yanit::hata(403, QStringLiteral("duzenlenemez"),
                                       QStringLiteral("Eski kayıtlar silinemez."));
                // The erase invalidates the iterator, so the handler must return here and not go
                // on with the loop.
                liste.erase(it);
                return Yanit::json(Json{{"tamam", true}});
            }
        }
        return bulunamadi();
    });

    s.ekle("GET", "/v1/kiyafet/kontrol", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        Json k = kiyafet(s).value("kontrol", Json::object());
        int sayi = 0;
        // Counted afresh on each read, so records entered after the control was marked are
        // included.
        for (const Json &i : kiyafet(s)["ihlaller"]) {
            if (metin(i, "tarih") == bugun(s))
                ++sayi;
        }
        // A control from an earlier day stays stored but does not count. Marked yesterday and read
        // today, it answers yapildi false with a null name and time.
        if (metin(k, "tarih") != bugun(s))
            k = Json::object();
        return Yanit::json(Json{{"yapildi", k.value("yapildi", false)},
                                {"kim", k.value("kim", Json())},
                                {"zaman", k.value("zaman", Json())},
                                {"ihlal_sayisi", sayi}});
    });

    s.ekle("POST", "/v1/kiyafet/kontrol", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        int sayi = 0;
        for (const Json &i : kiyafet(s)["ihlaller"]) {
            if (metin(i, "tarih") == bugun(s))
                ++sayi;
        }
        // There is one control slot: marking again the same day replaces the name and time. The
        // count goes into the reply and is not stored.
        const Json k{{"tarih", str(bugun(s))},
                     {"yapildi", true},
                     {"kim", str(kullaniciAdi(s, istek))},
                     {"zaman", str(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))}};
        kiyafet(s)["kontrol"] = k;
        return Yanit::json(Json{{"yapildi", true}, {"kim", k["kim"]}, {"zaman", k["zaman"]}, {"ihlal_sayisi", sayi}});
    });
}
