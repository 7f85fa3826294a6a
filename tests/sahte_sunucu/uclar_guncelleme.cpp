/*
 * Serves an update out of the test's own data and changes nothing in it. The first route hands
 * over the manifest as JSON, the second looks up a file by the name in the path and sends its
 * decoded bytes. Both read the data afresh on each request, so a test can add or replace an update
 * while the server runs.
 */
#include "sahte_sunucu.h"

// Self-update: the manifest and the installers below "indir/program/".
// They come from veri()["guncelleme"]:
//   {"manifest": { ... the signed manifest ... },
//    "dosyalar": {"Kavrola-Yonetim-Kurulum-1.5.0.exe": "<Base64 of the file>"}}
// Without a manifest the service has no update to offer (404).
SAHTE_UCLAR(guncelleme)
{
    using Istek = SahteSunucu::Istek;
    using Yanit = SahteSunucu::Yanit;
    using Json = SahteSunucu::Json;

    s.ekle(QStringLiteral("GET"), QStringLiteral("/indir/program/windows.json"),
           [](const Istek &, SahteSunucu &sunucu) {
               // Bound as const, so a lookup cannot add keys by accident. On a const object
               // operator[] needs a key that exists, which is why each level is checked with
               // contains first.
               const Json &veri = sunucu.veri();
               if (veri.contains("guncelleme") && veri["guncelleme"].contains("manifest")
                   && veri["guncelleme"]["manifest"].is_object())
                   return Yanit::json(veri["guncelleme"]["manifest"]);
               return Yanit::hata(404, QStringLiteral("bulunamadi"), QStringLiteral("Güncelleme yok."));
           });

    s.ekle(QStringLiteral("GET"), QStringLiteral("/indir/program/:dosya"),
           [](const Istek &istek, SahteSunucu &sunucu) {
               const Json &veri = sunucu.veri();
               const std::string ad = istek.parametre(QStringLiteral("dosya")).toStdString();
               if (!veri.contains("guncelleme") || !veri["guncelleme"].contains("dosyalar")
                   || !veri["guncelleme"]["dosyalar"].contains(ad)
                   || !veri["guncelleme"]["dosyalar"][ad].is_string())
                   return Yanit::hata(404, QStringLiteral("bulunamadi"), QStringLiteral("Dosya yok."));
               Yanit yanit;
               // The file is kept as text because the data is JSON; the client receives the
               // decoded bytes.
               yanit.ham = QByteArray::fromBase64(
                   QByteArray::fromStdString(veri["guncelleme"]["dosyalar"][ad].get<std::string>()));
               yanit.icerikTuru = "application/octet-stream";
               return yanit;
           });
}
