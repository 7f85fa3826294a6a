/*
 * Records each accepted download report as it was sent, for a test to read back from
 * "excel_indirmeleri". A request passes the session, the role, the refusal set by the test and the
 * form of the body, in that order.
 */
#include "sahte_sunucu.h"

// The download log of the workbooks. A test makes the service refuse it by
// putting {"durum": ..., "hata": ..., "mesaj": ...} under "excel_indirme_reddi".
SAHTE_UCLAR(indirme)
{
    s.ekle(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/excel-indirme"),
           [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
               const SahteSunucu::Json *ben = s.oturumKullanicisi(istek);
               if (!ben)
                   return SahteSunucu::oturumGecersiz();
               if (ben->value("rol", std::string()) != "yonetici")
                   return SahteSunucu::yetkisiz();
               // Stands after the session and role checks, so those answers win over the test's
               // refusal. Absent fields fall back to status 400, code "hata" and an empty message.
               if (const auto ret = s.veri().find("excel_indirme_reddi"); ret != s.veri().end())
                   return SahteSunucu::Yanit::hata(ret->value("durum", 400),
                                                   QString::fromStdString(ret->value("hata", std::string("hata"))),
                                                   QString::fromStdString(ret->value("mesaj", std::string())));
               if (!istek.json.is_object())
                   return SahteSunucu::Yanit::hata(400, QStringLiteral("gecersiz_istek"),
                                                   QStringLiteral("İstek gövdesi okunamadı."));
               // The first push_back turns the missing entry, a null, into an array.
               s.veri()["excel_indirmeleri"].push_back(istek.json);
               return SahteSunucu::Yanit::json({{"tamam", true}});
           });
}
