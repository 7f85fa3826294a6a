// School code, sign-in, profile, consent, password, sign-out and the logo.
#include "sahte_ortak.h"
#include "sahte_sunucu.h"

#include <QDate>

namespace {

using Json = SahteSunucu::Json;
using Yanit = SahteSunucu::Yanit;

// Puts a typed code into the stored form: "ab-12 cd" becomes "AB12CD". Only the typed side goes
// through here, so the fixture must keep its code in capitals without spaces or hyphens, or no
// input can match it.
QString kodDuzelt(QString kod)
{
    kod = kod.toUpper();
    kod.removeIf([](QChar c) { return c.isSpace() || c == QLatin1Char('-'); });
    return kod;
}

bool okulKoduDogru(SahteSunucu &s, const QString &kod)
{
    return !kod.isEmpty() && kodDuzelt(kod) == sahte::metin(s.veri()["okul"], "kod");
}

// The pointer leads into the server's own data, so the caller's changes to the user stay. Case is
// ignored on both sides, but outer spaces are cut only from the typed name. Null when nobody
// matches.
Json *kullaniciBul(SahteSunucu &s, const QString &kullaniciAdi)
{
    const QString aranan = kullaniciAdi.trimmed().toLower();
    for (Json &k : s.veri()["kullanicilar"]) {
        if (sahte::metin(k, "kullanici_adi").toLower() == aranan)
            return &k;
    }
    return nullptr;
}

// One answer for an unknown user name, a wrong password and an empty one, so the client can't tell
// them apart.
Yanit girisYanlis()
{
    return Yanit::hata(401, QStringLiteral("hatali_giris"), QStringLiteral("Kullanıcı adı veya şifre hatalı."));
}

} // namespace

SahteSunucu::Json SahteSunucu::profil(const Json &kullanici)
{
    Json k = kullanici;
    // Erased from a copy; the stored user keeps all three fields.
    for (const char *gizli : {"sifre", "cihaz_belirtecleri", "aktif"})
        k.erase(gizli);
    Json okul = veri()["okul"];
    // Read before the erase below, since the client gets only a yes or no here and fetches the
    // image itself from /v1/okul/logo.
    const bool logoVar = okul.contains("logo");
    okul.erase("kod");
    okul.erase("logo");
    okul["logo_var"] = logoVar;
    // A fixture may pin the day with "bugun"; otherwise it is the machine's date.
    const Json bugun = veri().contains("bugun")
        ? veri()["bugun"]
        : Json(QDate::currentDate().toString(Qt::ISODate).toStdString());
    return Json{{"kullanici", k}, {"okul", okul}, {"sunucu", {{"bugun", bugun}}}};
}

SAHTE_UCLAR(oturum)
{
    s.ekle("POST", "/v1/giris/okul", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (!okulKoduDogru(s, sahte::gerekliMetin(istek.json, "okul_kodu")))
            return Yanit::hata(404, QStringLiteral("okul_bulunamadi"),
                               QStringLiteral("Bu kodla kayıtlı bir okul bulunamadı."));
        const Json &okul = s.veri()["okul"];
        return Yanit::json({{"okul", {{"kod", okul["kod"]}, {"ad", okul["ad"]}}}});
    });

    s.ekle("POST", "/v1/giris", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        // Called for its check alone: the result is dropped and the password is read again below.
        sahte::gerekliMetin(istek.json, "sifre");
        if (!okulKoduDogru(s, sahte::gerekliMetin(istek.json, "okul_kodu")))
            return Yanit::hata(404, QStringLiteral("okul_bulunamadi"),
                               QStringLiteral("Bu kodla kayıtlı bir okul bulunamadı."));
        Json *k = kullaniciBul(s, sahte::gerekliMetin(istek.json, "kullanici_adi"));
        if (!k || sahte::metin(*k, "sifre") != sahte::metin(istek.json, "sifre") || sahte::metin(istek.json, "sifre").isEmpty())
            return girisYanlis();
        // Comes after the password check, so a closed account with a wrong password gets the 401
        // and not this 403. A user without "aktif" counts as open.
        if (k->contains("aktif") && (*k)["aktif"] == false)
            return Yanit::hata(403, QStringLiteral("hesap_pasif"), QStringLiteral("Hesabınız kapatılmış."));

        Json cevap = Json::object();
        cevap["anahtar"] = s.oturumAc((*k)["id"]).toStdString();
        // A device that brings a token it was given keeps it; any other
        // device gets a new one.
        Json &belirtecler = (*k)["cihaz_belirtecleri"];
        if (!belirtecler.is_array())
            belirtecler = Json::array();
        const QString getirilen = sahte::metin(istek.json, "cihaz_belirteci");
        // A token counts only if it is in this user's own list. With two tokens stored, user "u-1"
        // would next get "belirtec-u-1-3". The answer carries cihaz_belirteci only when a new one
        // was made.
        if (getirilen.isEmpty() || std::find(belirtecler.begin(), belirtecler.end(),
                                             Json(getirilen.toStdString())) == belirtecler.end()) {
            const std::string yeni = "belirtec-" + sahte::metin(*k, "id").toStdString() + "-"
                + std::to_string(belirtecler.size() + 1);
            belirtecler.push_back(yeni);
            cevap["cihaz_belirteci"] = yeni;
        }
        // Adds the profile's top-level keys beside the session key, giving the same fields /v1/ben
        // returns.
        cevap.update(s.profil(*k));
        return Yanit::json(cevap);
    });

    s.ekle("GET", "/v1/ben", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        Json *k = s.oturumKullanicisi(istek);
        return k ? Yanit::json(s.profil(*k)) : SahteSunucu::oturumGecersiz();
    });

    s.ekle("POST", "/v1/cikis", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        // The session isn't looked up first; the answer is an empty object either way.
        s.oturumKapat(istek.anahtar);
        return Yanit::json(Json::object());
    });

    s.ekle("GET", "/v1/kvkk", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (!s.oturumKullanicisi(istek))
            return SahteSunucu::oturumGecersiz();
        return Yanit::json(s.veri()["kvkk"]);
    });

    s.ekle("POST", "/v1/kvkk/onay", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        Json *k = s.oturumKullanicisi(istek);
        if (!k)
            return SahteSunucu::oturumGecersiz();
        // Consent counts only for the text now in force: a client that showed an older version
        // gets 409 and must show the new one.
        if (sahte::gerekliMetin(istek.json, "surum") != sahte::metin(s.veri()["kvkk"], "surum"))
            return Yanit::hata(409, QStringLiteral("kvkk_surumu_eski"),
                               QStringLiteral("Aydınlatma metni güncellendi. Lütfen yeni metni okuyup onaylayın."));
        (*k)["kvkk_onayli"] = true;
        return Yanit::json(Json::object());
    });

    s.ekle("POST", "/v1/sifre", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        Json *k = s.oturumKullanicisi(istek);
        if (!k)
            return SahteSunucu::oturumGecersiz();
        const QString yeni = sahte::metin(istek.json, "yeni_sifre");
        // Counts UTF-16 units: seven are refused, eight accepted. Nothing is written before this
        // check.
        if (yeni.size() < 8)
            return Yanit::hata(400, QStringLiteral("sifre_kisa"), QStringLiteral("Yeni şifre en az 8 karakter olmalı."));
        (*k)["sifre"] = yeni.toStdString();
        (*k)["sifre_degistirmeli"] = false;
        return Yanit::json(Json::object());
    });

    s.ekle("GET", "/v1/okul/logo", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (!s.oturumKullanicisi(istek))
            return SahteSunucu::oturumGecersiz();
        const QString logo = sahte::metin(s.veri()["okul"], "logo");
        if (logo.isEmpty())
            return Yanit::hata(404, QStringLiteral("logo_yok"), QStringLiteral("Okulun logosu yok."));
        Yanit y;
        // The fixture holds the image as base64 text; the answer carries the decoded bytes with
        // their own content type instead of JSON.
        y.ham = QByteArray::fromBase64(logo.toLatin1());
        y.icerikTuru = "image/png";
        return y;
    });
}
