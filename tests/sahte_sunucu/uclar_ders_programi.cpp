// The school's timetables: the list with the accounts, classes and lesson
// hours a new timetable needs, one timetable, its versioned save, its last
// 30 versions and the restore of one of them.
//
// Fixture: ders_programlari.json. A timetable with "uret" ({"sube", "ogretmen"})
// gets a generated school of that size as its first version.
#include "../ortak/ornek_okul.h"
#include "sahte_ortak.h"
#include "sahte_sunucu.h"

#include <QDateTime>

namespace {

using Json = SahteSunucu::Json;
using Yanit = SahteSunucu::Yanit;
using Istek = SahteSunucu::Istek;

// Upper bound on the length of a timetable's "surumler". surumEkle trims to it after each push, so
// the 31st version pushes out the oldest.
constexpr size_t kSaklananSurum = 30;

// The timetables, generated ones made on first use.
Json &programlar(SahteSunucu &s)
{
    // The reference points into the live veri(), so whatever a caller changes through it is stored
    // at once.
    Json &liste = s.veri()["ders_programlari"]["programlar"];
    for (Json &p : liste) {
        // The presence of "surumler" marks a timetable as already generated. Without this test
        // each call would generate it anew and wipe the versions saved since.
        if (!p.contains("uret") || p.contains("surumler"))
            continue;
        // Copied rather than referenced: the assignments below add keys to p, and an ordered_json
        // object keeps its members in a vector, so a reference to one may dangle once it grows.
        const Json u = p["uret"];
        p["surum"] = 1;
        p["guncelleme"] = "2025-03-01T08:00:00Z";
        p["guncelleyen"] = "Kemal Aydın";
        p["surumler"] = Json::array({Json{{"surum", 1}, {"ad", p["ad"]}, {"zaman", "2025-03-01T08:00:00Z"},
                                          {"kaydeden", "Kemal Aydın"}, {"aciklama", "Örnek okul"},
                                          {"belge", ornekOkulJson(u.value("sube", 1), u.value("ogretmen", 1))}}});
    }
    return liste;
}

// Points into the stored array, null for an unknown id. The pointer holds only until a timetable
// is added to or erased from the list.
Json *program(SahteSunucu &s, const QString &id)
{
    for (Json &p : programlar(s))
        if (p.value("id", std::string()) == id.toStdString())
            return &p;
    return nullptr;
}

// Versions are appended at the end, so the last is the newest. "surumler" must exist and hold at
// least one entry; back() on an empty array is undefined.
const Json &sonSurum(const Json &p)
{
    return p["surumler"].back();
}

Yanit programBulunamadi()
{
    return Yanit::hata(404, QStringLiteral("bulunamadi"), QStringLiteral("Ders programı bulunamadı."));
}

Yanit eskiSurum(const Json &p)
{
    return Yanit::hata(409, QStringLiteral("surum_eski"),
                       QStringLiteral("Program siz açtıktan sonra başka biri tarafından kaydedildi (şu an %1. sürüm). "
                                      "Sayfayı yenileyip değişikliklerinizi yeniden yapın.")
                           .arg(p.value("surum", 0)));
}

Yanit gecersizIstek(const QString &mesaj)
{
    return Yanit::hata(400, QStringLiteral("gecersiz"), mesaj);
}

// The administrator of the request, or the refusal to answer.
std::optional<Yanit> yetkiYok(const Istek &istek, SahteSunucu &s)
{
    // The session is checked before the role: no valid key gives 401, a signed-in user of another
    // role 403. An empty result means the handler may go on.
    const Json *ben = s.oturumKullanicisi(istek);
    if (!ben)
        return SahteSunucu::oturumGecersiz();
    if (ben->value("rol", "") != "yonetici")
        return SahteSunucu::yetkisiz();
    return std::nullopt;
}

// Names the saver in "kaydeden"; empty without a session, which the handlers here rule out first
// through yetkiYok.
std::string kullaniciAdi(const Istek &istek, SahteSunucu &s)
{
    const Json *ben = s.oturumKullanicisi(istek);
    return ben ? ben->value("ad_soyad", std::string()) : std::string();
}

// A new version on top; only the last ones are kept.
void surumEkle(Json &p, const std::string &ad, const Json &belge, const std::string &kaydeden, const Json &aciklama)
{
    // Counts on from the timetable's own number, not the array's length, so numbers are not reused
    // after trimming: at version 45 with 30 kept, the next is 46.
    const int yeni = p.value("surum", 0) + 1;
    Json surum{{"surum", yeni}, {"ad", ad}, {"zaman", sahte::simdi()}, {"kaydeden", kaydeden}};
    if (!aciklama.is_null())
        surum["aciklama"] = aciklama;
    // `belge` may refer to a document inside this same p["surumler"], as in the colleague's save
    // below. It has to be copied before the push and the erase move the entries.
    surum["belge"] = belge;
    p["surumler"].push_back(std::move(surum));
    while (p["surumler"].size() > kSaklananSurum)
        p["surumler"].erase(p["surumler"].begin());
    // The timetable repeats the newest version's number, name, time and saver. The list reads them
    // from here and surumTutmaz compares against this number, so they must change together with
    // the array.
    p["surum"] = yeni;
    p["ad"] = ad;
    p["guncelleme"] = p["surumler"].back()["zaman"];
    p["guncelleyen"] = kaydeden;
}

// A handler of one timetable's endpoint: administrators only, the timetable found.
SahteSunucu::Isleyici programIcin(std::function<Yanit(const Istek &, SahteSunucu &, Json &)> isleyici)
{
    // Runs the checks in a fixed order, 401 or 403 before 404, so someone without the right does
    // not learn which ids exist. The handler gets the stored timetable itself, and its changes
    // stay.
    return [isleyici = std::move(isleyici)](const Istek &istek, SahteSunucu &s) {
        if (auto y = yetkiYok(istek, s))
            return *y;
        Json *p = program(s, istek.parametre(QStringLiteral("id")));
        if (!p)
            return programBulunamadi();
        return isleyici(istek, s, *p);
    };
}

// A body whose "surum" is not the timetable's: somebody saved in between.
std::optional<Yanit> surumTutmaz(const Json &govde, const Json &p)
{
    // A missing number, or one sent as text or as a fraction, is a malformed request (400), not a
    // stale one (409).
    if (!govde.is_object() || !govde.contains("surum") || !govde["surum"].is_number_integer())
        return gecersizIstek(QStringLiteral("Sürüm gerekli."));
    // Any difference counts as stale: with the timetable at 5, a body carrying 4 gets 409 and
    // nothing is written.
    if (govde["surum"] != p["surum"])
        return eskiSurum(p);
    return std::nullopt;
}

Json ozet(const Json &p)
{
    const Json &son = sonSurum(p);
    const Json &belge = son["belge"];
    Json o{{"ogretmen", belge.value("ogretmenler", Json::array()).size()},
           {"sube", belge.value("subeler", Json::array()).size()}};
    // surumEkle writes no "ozet" into a version, so "ihlal" disappears from the list once such a
    // version is the newest.
    if (son.contains("ozet") && son["ozet"].contains("ihlal"))
        o["ihlal"] = son["ozet"]["ihlal"];
    return o;
}

} // namespace

SAHTE_UCLAR(ders_programi)
{
    s.ekle("GET", "/v1/yonetim/ders-programlari", [](const Istek &istek, SahteSunucu &s) {
        if (auto y = yetkiYok(istek, s))
            return *y;
        Json liste = Json::array();
        for (const Json &p : programlar(s))
            liste.push_back(Json{{"id", p["id"]}, {"ad", p["ad"]}, {"surum", p["surum"]}, {"guncelleme", p["guncelleme"]},
                                 {"guncelleyen", p["guncelleyen"]}, {"ozet", ozet(p)}});
        Json hesaplar = Json::array();
        // An account without "aktif" counts as inactive and is left out.
        for (const Json &k : s.veri()["kullanicilar"])
            if (k.value("aktif", false))
                hesaplar.push_back(Json{{"id", k["id"]}, {"ad_soyad", k["ad_soyad"]}});
        const Json &veri = s.veri()["ders_programlari"];
        return Yanit::json(Json{{"programlar", liste},
                                {"hesaplar", hesaplar},
                                {"siniflar", veri.value("siniflar", Json::array())},
                                {"ders_saatleri", veri.value("ders_saatleri", Json::array())}});
    });

    s.ekle("POST", "/v1/yonetim/ders-programlari", [](const Istek &istek, SahteSunucu &s) {
        if (auto y = yetkiYok(istek, s))
            return *y;
        const Json &g = istek.json;
        if (!g.is_object() || !g.contains("ad") || !g["ad"].is_string() || g["ad"].get<std::string>().empty()
            || !g.contains("belge") || !g["belge"].is_object())
            return gecersizIstek(QStringLiteral("Programın adı ve belgesi gerekli."));
        // Starts at 0 with no versions so that surumEkle makes version 1. It joins the list only
        // afterwards, because sonSurum needs every listed timetable to have a version.
        Json p{{"id", sahte::sonrakiKimlik(programlar(s), "p-yeni-")}, {"surum", 0}, {"surumler", Json::array()}};
        surumEkle(p, g["ad"].get<std::string>(), g["belge"], kullaniciAdi(istek, s), g.value("aciklama", Json()));
        programlar(s).push_back(p);
        return Yanit::json(Json{{"id", p["id"]}}, 201);
    });

    s.ekle("GET", "/v1/yonetim/ders-programlari/:id", programIcin([](const Istek &, SahteSunucu &, Json &p) {
        return Yanit::json(Json{{"id", p["id"]}, {"ad", p["ad"]}, {"surum", p["surum"]}, {"belge", sonSurum(p)["belge"]}});
    }));

    // The whole document, carrying the version it was loaded at: a
    // colleague saved a version of his own. So he did before a delete.
    SahteSunucu::Meslektas surumMeslektasi{
        QStringLiteral("GET /v1/yonetim/ders-programlari/:id"),
        [](SahteSunucu &s, const Istek &yazma) {
            // The colleague saves the same document under a changed name: version 3 becomes 4, and
            // the number and name returned are the trace looked for afterwards.
            Json *p = program(s, yazma.parametre(QStringLiteral("id")));
            if (!p)
                return Json();
            surumEkle(*p, (*p)["ad"].get<std::string>() + " (düzeltilmiş)", sonSurum(*p)["belge"], "Zeynep Şahin", Json());
            return Json{{"surum", (*p)["surum"]}, {"ad", (*p)["ad"]}};
        },
        [](SahteSunucu &s, const Istek &yazma, const Json &iz) {
            // A delete leaves no timetable and a later save raises the number, so either one means
            // the colleague's change is gone.
            const Json *p = program(s, yazma.parametre(QStringLiteral("id")));
            return p && (*p)["surum"] == iz["surum"] && (*p)["ad"] == iz["ad"];
        }};
    // Registered before `surumlu` is set, since a delete carries no version and is not refused
    // with 409. The record is passed by value, so the next line affects the PUT alone.
    s.meslektas("DELETE", "/v1/yonetim/ders-programlari/:id", surumMeslektasi);
    surumMeslektasi.surumlu = true;
    s.butunKayit("PUT", "/v1/yonetim/ders-programlari/:id", surumMeslektasi);
    s.ekle("PUT", "/v1/yonetim/ders-programlari/:id", programIcin([](const Istek &istek, SahteSunucu &s, Json &p) {
        const Json &g = istek.json;
        // Checked before the name and document, so a stale save gets 409 even when the rest of its
        // body is incomplete.
        if (auto y = surumTutmaz(g, p))
            return *y;
        if (!g.contains("ad") || !g["ad"].is_string() || !g.contains("belge") || !g["belge"].is_object())
            return gecersizIstek(QStringLiteral("Ad ve belge gerekli."));
        surumEkle(p, g["ad"].get<std::string>(), g["belge"], kullaniciAdi(istek, s), Json());
        return Yanit::json(Json{{"surum", p["surum"]}});
    }));

    s.ekle("DELETE", "/v1/yonetim/ders-programlari/:id", [](const Istek &istek, SahteSunucu &s) {
        if (auto y = yetkiYok(istek, s))
            return *y;
        Json &liste = programlar(s);
        const std::string id = istek.parametre(QStringLiteral("id")).toStdString();
        for (auto it = liste.begin(); it != liste.end(); ++it) {
            if ((*it).value("id", std::string()) == id) {
                // Erasing invalidates the iterator, so the handler returns at once instead of
                // continuing the loop.
                liste.erase(it);
                return Yanit::json(Json::object());
            }
        }
        return programBulunamadi();
    });

    s.ekle("GET", "/v1/yonetim/ders-programlari/:id/surumler", programIcin([](const Istek &, SahteSunucu &, Json &p) {
        Json liste = Json::array();
        const Json &surumler = p["surumler"];
        // Walks backwards to send the newest version first.
        for (auto it = surumler.rbegin(); it != surumler.rend(); ++it) {
            Json kayit = *it;
            // Removes the document from the copy only; the stored version keeps it for a restore.
            kayit.erase("belge");
            liste.push_back(std::move(kayit));
        }
        return Yanit::json(Json{{"surumler", liste}});
    }));

    s.ekle("POST", "/v1/yonetim/ders-programlari/:id/surumler/:n/geri-yukle",
           programIcin([](const Istek &istek, SahteSunucu &s, Json &p) {
               // The body carries the timetable's current version, not the one to restore, so a
               // restore cannot pass over a save the user has not seen.
               if (auto y = surumTutmaz(istek.json, p))
                   return *y;
               const int n = istek.parametre(QStringLiteral("n")).toInt();
               for (const Json &surum : p["surumler"]) {
                   if (surum.value("surum", 0) != n)
                       continue;
                   // surumEkle appends to the array this loop walks and may erase its first entry,
                   // so the version is copied first and the loop left right after. Restoring 2 at
                   // version 5 adds a version 6 with the document of 2; 3 to 5 stay in the
                   // history.
                   const Json kopya = surum;
                   surumEkle(p, kopya.value("ad", p["ad"].get<std::string>()), kopya["belge"], kullaniciAdi(istek, s),
                             Json(std::to_string(n) + ". sürüme dönüldü"));
                   return Yanit::json(Json{{"surum", p["surum"]}});
               }
               return Yanit::hata(404, QStringLiteral("bulunamadi"), QStringLiteral("Bu sürüm artık saklanmıyor."));
           }));
}
