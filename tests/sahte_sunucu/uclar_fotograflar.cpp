// Student photos: the school's switch and photo count, one student's photo
// (raw bytes out, base64 JSON in) and its deletion.
//
// The photos live in ogrenciler.json under "fotolar": id to {"tur", "veri"}
// with the bytes in base64.
#include "sahte_ortak.h"

#include <QByteArray>

using namespace sahte;

namespace {

// Limit in bytes of the decoded photo, 200 * 1024. Exactly 204800 bytes still pass, though their
// base64 text is longer, 273068 characters.
constexpr qsizetype azamiFoto = 204800;

// Returns the stored map itself, so erasing or assigning through the result changes the server's
// data.
Json &fotolar(SahteSunucu &sunucu)
{
    Json &f = sunucu.veri()["ogrenciler"]["fotolar"];
    if (!f.is_object())
        f = Json::object();
    return f;
}

// Counts the students' "foto" flags, not the entries of the photo map. Code that adds or removes a
// photo must therefore change both, or the count and the photos served drift apart.
int fotoSayisi(SahteSunucu &sunucu)
{
    int n = 0;
    for (const Json &o : ogrenciler(sunucu)) {
        if (o.value("foto", false))
            ++n;
    }
    return n;
}

// A school record without the setting counts as switched off.
bool fotografAcik(SahteSunucu &sunucu)
{
    return sunucu.veri()["okul"].value("ogrenci_fotografi", false);
}

} // namespace

SAHTE_UCLAR(fotograflar)
{
    s.ekle("GET", "/v1/yonetim/okul", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        // A copy, so that leaving out the logo and adding the count affect the answer and not the
        // stored record.
        Json okul = s.veri()["okul"];
        okul.erase("logo");
        okul["foto_sayisi"] = fotoSayisi(s);
        return Yanit::json(okul);
    });

    // Switching off deletes every photo and consent date, as the service
    // promises the parents: a photo a colleague uploaded while the question
    // stood goes with them. He deleted another one too, so that as many
    // photos are there as the question said.
    s.meslektas("PUT", "/v1/yonetim/okul/ogrenci-fotografi",
                {QStringLiteral("GET /v1/yonetim/okul"),
                 [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                     // The colleague acts only on a request that switches photos off; a body
                     // without "acik" is treated like switching on. Null means that no photo was
                     // added.
                     if (!yazma.json.is_object() || yazma.json.value("acik", true))
                         return Json();
                     std::string silinen;
                     for (Json &o : ogrenciler(s)) {
                         if (!o.value("foto", false))
                             continue;
                         // Kept for the second loop, which must not give a photo back to the same
                         // student: the count would match, but so would the set of photos.
                         silinen = o["id"].get<std::string>();
                         fotolar(s).erase(silinen);
                         o["foto"] = false;
                         o.erase("foto_riza");
                         break;
                     }
                     for (Json &o : ogrenciler(s)) {
                         // Graduates are passed over too, as the upload below refuses them.
                         if (o.value("foto", false) || mezun(o) || o["id"] == silinen)
                             continue;
                         const std::string id = o["id"].get<std::string>();
                         fotolar(s)[id] = Json{{"tur", "image/png"}, {"veri", "iVBORw0KGgo="}};
                         o["foto"] = true;
                         o["foto_riza"] = str(bugun(s));
                         return Json(id);
                     }
                     return Json();
                 },
                 [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) {
                     // The trace is the id returned above; it is there as long as that student
                     // still has a photo in the map.
                     return fotolar(s).contains(iz.get<std::string>());
                 }});
    s.ekle("PUT", "/v1/yonetim/okul/ogrenci-fotografi", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        if (!istek.json.is_object() || !istek.json.contains("acik") || !istek.json["acik"].is_boolean())
            return gecersiz(QStringLiteral("İstek gövdesi okunamadı."));
        const bool acik = istek.json["acik"].get<bool>();
        s.veri()["okul"]["ogrenci_fotografi"] = acik;
        if (!acik) {
            // Switching off empties the map and clears the flags and consent dates in the same
            // request, so the count in the answer is 0. Switching on brings nothing back.
            fotolar(s) = Json::object();
            for (Json &o : ogrenciler(s)) {
                o["foto"] = false;
                o.erase("foto_riza");
            }
        }
        return Yanit::json(Json{{"ogrenci_fotografi", acik}, {"foto_sayisi", fotoSayisi(s)}});
    });

    s.ekle("GET", "/v1/ogrenciler/:id/foto", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const std::string id = str(istek.parametre(QStringLiteral("id")));
        const Json &f = fotolar(s);
        // A switched-off school and a student without a photo get the same answer here, while an
        // upload names the switch as the reason.
        if (!fotografAcik(s) || !f.contains(id))
            return bulunamadi();
        Yanit y;
        y.ham = QByteArray::fromBase64(QByteArray::fromStdString(f[id].value("veri", std::string())));
        y.icerikTuru = QByteArray::fromStdString(f[id].value("tur", std::string("application/octet-stream")));
        return y;
    });

    // One student's photo, as picked.
    s.ekle("PUT", "/v1/yonetim/ogrenciler/:id/foto", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        Json *o = ogrenciBul(s, istek.parametre(QStringLiteral("id")));
        if (!o)
            return bulunamadi();
        if (!fotografAcik(s))
            return Yanit::hata(403, QStringLiteral("fotograf_kapali"), QStringLiteral("Öğrenci fotoğrafları kapalı."));
        const QString tur = metin(istek.json, "tur");
        const QString riza = metin(istek.json, "riza_tarihi");
        // Text that does not fit the format gives an invalid date, which is refused below together
        // with dates after the server's today. Today itself is accepted.
        const QDate rizaGunu = QDate::fromString(riza, QStringLiteral("yyyy-MM-dd"));
        if (tur != QLatin1String("image/jpeg") && tur != QLatin1String("image/png"))
            return gecersiz(QStringLiteral("Fotoğraf JPEG ya da PNG olmalı."));
        if (!rizaGunu.isValid() || rizaGunu > QDate::fromString(bugun(s), Qt::ISODate))
            return gecersiz(QStringLiteral("Veli rıza tarihi geçersiz."));
        // With this option a stray character makes the decoding fail; by default Qt would skip it
        // and return other bytes than were sent.
        const auto veri = QByteArray::fromBase64Encoding(QByteArray::fromStdString(str(metin(istek.json, "veri"))),
                                                         QByteArray::AbortOnBase64DecodingErrors);
        if (!veri || veri.decoded.isEmpty() || veri.decoded.size() > azamiFoto)
            return gecersiz(QStringLiteral("Fotoğraf 200 KB'tan büyük olamaz."));
        // A null graduation date does not count as graduated, hence the type test.
        if (o->contains("mezun_tarihi") && (*o)["mezun_tarihi"].is_string())
            return Yanit::hata(409, QStringLiteral("mezun"), QStringLiteral("Mezun öğrenciye fotoğraf yüklenemez."));
        // The base64 text is stored as it came, since the download decodes it. Map entry, flag and
        // consent date are written only after every check has passed.
        fotolar(s)[(*o)["id"].get<std::string>()] = Json{{"tur", str(tur)}, {"veri", istek.json["veri"]}};
        (*o)["foto"] = true;
        (*o)["foto_riza"] = str(riza);
        return Yanit::json(Json{{"foto_riza", str(riza)}});
    });

    // The student's photo the user asked to delete.
    s.ekle("DELETE", "/v1/yonetim/ogrenciler/:id/foto", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        Json *o = ogrenciBul(s, istek.parametre(QStringLiteral("id")));
        if (!o)
            return bulunamadi();
        // Erasing a missing key does nothing, so deleting twice gives the same answer. The
        // school's switch is not asked: a photo can be deleted either way.
        fotolar(s).erase((*o)["id"].get<std::string>());
        (*o)["foto"] = false;
        o->erase("foto_riza");
        return Yanit::json(Json{{"tamam", true}});
    });
}
