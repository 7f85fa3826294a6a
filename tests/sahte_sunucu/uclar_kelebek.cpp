// Exam seating, the setup: rooms, settings, special cases and genders. The
// lesson periods the session form offers are the school day's, served with
// the administration's endpoints.
#include "kelebek_sahte.h"

namespace kelebek_sahte {

namespace {

// A write of the setup: administrators only, a JSON object in, the whole
// setup back.
SahteSunucu::Isleyici kurulumYazimi(std::function<std::optional<Yanit>(const Istek &, SahteSunucu &)> islem)
{
    // The handler keeps its own copy of islem, as it runs long after this function has returned.
    // An empty result from islem means the write is done and the whole setup is the answer; a
    // value is a refusal and is sent as it is. Because of the checks ahead of it, islem can rely
    // on a JSON object in the body.
    return [islem](const Istek &istek, SahteSunucu &s) -> Yanit {
        if (auto r = sahte::reddet(s, istek, true))
            return *r;
        if (!istek.json.is_object())
            return hata(400, "gecersiz_istek", QStringLiteral("İstek gövdesi okunamadı."));
        if (auto r = islem(istek, s))
            return *r;
        return Yanit::json(kurulum(s));
    };
}

} // namespace

SAHTE_UCLAR(kelebek)
{
    s.ekle("GET", "/v1/yonetim/kelebek", [](const Istek &istek, SahteSunucu &s) {
        if (auto r = sahte::reddet(s, istek, true))
            return *r;
        return Yanit::json(kurulum(s));
    });

    // The whole list of rooms.
    s.butunKayit("PUT", "/v1/yonetim/kelebek/salonlar",
                 {QStringLiteral("GET /v1/yonetim/kelebek"),
                  [](SahteSunucu &s, const Istek &) {
                      // The colleague renames the last room, so "A" becomes "A (yan)". With no
                      // rooms there is nothing to rename and null is returned.
                      Json &salonlar = k(s)["salonlar"];
                      if (salonlar.empty())
                          return Json();
                      salonlar.back()["ad"] = metin(salonlar.back(), "ad") + " (yan)";
                      return Json{{"id", salonlar.back()["id"]}, {"ad", salonlar.back()["ad"]}};
                  },
                  [](SahteSunucu &s, const Istek &, const Json &iz) {
                      // The trace is gone if the room was removed or if its name was written back,
                      // the two ways in which saving an older list undoes the change.
                      const Json *salon = bul(k(s)["salonlar"], "id", iz.value("id", std::string()));
                      return salon && (*salon)["ad"] == iz["ad"];
                  }});
    s.ekle("PUT", "/v1/yonetim/kelebek/salonlar", kurulumYazimi([](const Istek &istek, SahteSunucu &s) -> std::optional<Yanit> {
        const Json l = istek.json.value("salonlar", Json());
        if (!l.is_array())
            return hata(400, "gecersiz_istek", QStringLiteral("Salon listesi okunamadı."));
        // The new list is built aside and stored only at the end, so a refusal halfway through
        // leaves the old rooms untouched.
        Json yeni = Json::array();
        // Ids in use, for the new rooms to count up from.
        Json olanlar = k(s)["salonlar"];
        // Stored and sent rooms both count as in use. A new room thus does not take over the id of
        // one that this very request removes, nor that of a room further down the list.
        olanlar.insert(olanlar.end(), l.begin(), l.end());
        for (const Json &e : l) {
            if (QString::fromStdString(metin(e, "ad")).trimmed().isEmpty())
                return hata(400, "salon_adi_bos", QStringLiteral("Salon adı boş olamaz."));
            // A room sent with an id keeps it, so whatever refers to that room still finds it; one
            // without an id is new.
            const std::string id = metin(e, "id").empty() ? sahte::sonrakiKimlik(olanlar, "s") : metin(e, "id");
            // Without this, two new rooms in one request would be given the same id.
            olanlar.push_back(Json{{"id", id}});
            // Only these fields are kept. Numbers left out become 3, 5 and 2, the same as for the
            // rooms made from the classes below.
            Json r{{"id", id},
                   {"ad", e["ad"]},
                   {"sutun", sayi(e, "sutun", 3)},
                   {"sira", sayi(e, "sira", 5)},
                   {"kisi", sayi(e, "kisi", 2)},
                   {"kapali", e.value("kapali", Json::array())}};
            yeni.push_back(r);
        }
        k(s)["salonlar"] = yeni;
        return std::nullopt;
    }));

    s.ekle("POST", "/v1/yonetim/kelebek/salonlar/subelerden",
           kurulumYazimi([](const Istek &, SahteSunucu &s) -> std::optional<Yanit> {
               for (const Json &sube : subeler(s)) {
                   const std::string ad = metin(sube, "sinif");
                   // A room of that name is left as it is, so sending the request again adds
                   // nothing and rooms already adjusted keep their layout. The id below is taken
                   // from the growing list, which keeps the new ones apart.
                   if (bul(k(s)["salonlar"], "ad", ad))
                       continue;
                   const std::string id = sahte::sonrakiKimlik(k(s)["salonlar"], "s");
                   k(s)["salonlar"].push_back(Json{{"id", id}, {"ad", ad}, {"sutun", 3},
                                                   {"sira", 5}, {"kisi", 2}, {"kapali", Json::array()}});
               }
               return std::nullopt;
           }));

    // The settings object: the gender rule, the exempt teachers and the
    // invigilators' default, all three written at once.
    s.butunKayit("PUT", "/v1/yonetim/kelebek/ayarlar",
                 {QStringLiteral("GET /v1/yonetim/kelebek"),
                  [](SahteSunucu &s, const Istek &) {
                      // The last teacher not exempt yet: a colleague's tick.
                      Json &muaflar = k(s)["ayarlar"]["muaflar"];
                      const Json &ogretmenler = k(s)["ogretmenler"];
                      // Searched from the end, skipping those whose role is not teacher and those
                      // already exempt. The id found is both the change and the trace; if every
                      // teacher is exempt, null is returned.
                      for (auto it = ogretmenler.rbegin(); it != ogretmenler.rend(); ++it) {
                          if (metin(*it, "rol") == "ogretmen" && std::find(muaflar.begin(), muaflar.end(), (*it)["id"]) == muaflar.end()) {
                              muaflar.push_back((*it)["id"]);
                              return (*it)["id"];
                          }
                      }
                      return Json();
                  },
                  [](SahteSunucu &s, const Istek &, const Json &iz) {
                      const Json &muaflar = k(s)["ayarlar"]["muaflar"];
                      return std::find(muaflar.begin(), muaflar.end(), iz) != muaflar.end();
                  }});
    s.ekle("PUT", "/v1/yonetim/kelebek/ayarlar", kurulumYazimi([](const Istek &istek, SahteSunucu &s) -> std::optional<Yanit> {
        const std::string cinsiyet = metin(istek.json, "cinsiyet");
        // Checked before the first write, so a refused request changes none of the settings. The
        // rule has to be sent each time, as a missing one is refused too.
        if (cinsiyet != "yok" && cinsiyet != "sira" && cinsiyet != "salon")
            return hata(400, "gecersiz_ayar", QStringLiteral("Kız-erkek ayrımı geçersiz."));
        Json &a = k(s)["ayarlar"];
        a["cinsiyet"] = cinsiyet;
        // The two fields treat absence differently: without "muaflar" the list of exempt teachers
        // is emptied, without "gozetmen" the stored default stays.
        a["muaflar"] = istek.json.value("muaflar", Json::array());
        if (istek.json.contains("gozetmen"))
            a["gozetmen"] = istek.json["gozetmen"];
        return std::nullopt;
    }));

    // The whole list of special cases.
    s.butunKayit("PUT", "/v1/yonetim/kelebek/ozel-durumlar",
                 {QStringLiteral("GET /v1/yonetim/kelebek"),
                  [](SahteSunucu &s, const Istek &) {
                      Json &ozel = k(s)["ozel_durumlar"];
                      if (ozel.empty())
                          return Json();
                      // Flips the mark of the last special case, so the stored value is sure to
                      // differ from the one loaded before. The trace holds the student and the new
                      // value.
                      ozel.back()["tek"] = !bayrak(ozel.back(), "tek");
                      return Json{{"ogrenci_id", ozel.back()["ogrenci_id"]}, {"tek", ozel.back()["tek"]}};
                  },
                  [](SahteSunucu &s, const Istek &, const Json &iz) {
                      // Lost when the student's entry is missing from the saved list or has its
                      // old mark again.
                      const Json *d = bul(k(s)["ozel_durumlar"], "ogrenci_id", iz.value("ogrenci_id", std::string()));
                      return d && (*d)["tek"] == iz["tek"];
                  }});
    s.ekle("PUT", "/v1/yonetim/kelebek/ozel-durumlar",
           kurulumYazimi([](const Istek &istek, SahteSunucu &s) -> std::optional<Yanit> {
               const Json l = istek.json.value("ozel", Json());
               if (!l.is_array())
                   return hata(400, "gecersiz_istek", QStringLiteral("Özel durum listesi okunamadı."));
               // The sent list replaces the stored one, so a student left out loses the special
               // case. A missing "salon_id" is stored as null.
               Json yeni = Json::array();
               for (const Json &e : l)
                   yeni.push_back(Json{{"ogrenci_id", e.value("ogrenci_id", "")},
                                       {"on_sira", bayrak(e, "on_sira")},
                                       {"salon_id", e.value("salon_id", Json())},
                                       {"tek", bayrak(e, "tek")}});
               k(s)["ozel_durumlar"] = yeni;
               return std::nullopt;
           }));

    s.ekle("GET", "/v1/yonetim/kelebek/ogrenciler", [](const Istek &istek, SahteSunucu &s) {
        if (auto r = sahte::reddet(s, istek, true))
            return *r;
        return Yanit::json(Json{{"ogrenciler", k(s)["ogrenciler"]}});
    });

    // The genders of the students changed on the screen, each its own mark.
    // A colleague set the first of them to the other gender meanwhile.
    s.meslektas("PUT", "/v1/yonetim/kelebek/cinsiyetler",
                {QStringLiteral("GET /v1/yonetim/kelebek/ogrenciler"),
                 [](SahteSunucu &s, const Istek &yazma) {
                     const Json l = yazma.json.is_object() ? yazma.json.value("cinsiyetler", Json()) : Json();
                     // Without a usable list or a known first student, the colleague does nothing.
                     // Otherwise "K" becomes "E", and "E" or no mark becomes "K", so the stored
                     // mark changes in each case.
                     Json *o = l.is_array() && !l.empty() ? ogrenci(s, metin(l[0], "ogrenci_id")) : nullptr;
                     if (!o)
                         return Json();
                     (*o)["cinsiyet"] = o->value("cinsiyet", Json()) == "K" ? "E" : "K";
                     return Json{{"id", (*o)["id"]}, {"cinsiyet", (*o)["cinsiyet"]}};
                 },
                 [](SahteSunucu &s, const Istek &, const Json &iz) {
                     // The trace holds as long as the student still has the colleague's mark.
                     const Json *o = ogrenci(s, iz["id"].get<std::string>());
                     return o && (*o)["cinsiyet"] == iz["cinsiyet"];
                 }});
    // Does not use kurulumYazimi because the answer is the list of students and not the setup.
    // Students not named in the request keep their marks.
    s.ekle("PUT", "/v1/yonetim/kelebek/cinsiyetler", [](const Istek &istek, SahteSunucu &s) {
        if (auto r = sahte::reddet(s, istek, true))
            return *r;
        const Json l = istek.json.is_object() ? istek.json.value("cinsiyetler", Json()) : Json();
        if (!l.is_array())
            return hata(400, "gecersiz_istek", QStringLiteral("Cinsiyet listesi okunamadı."));
        // A pass of its own ahead of the writing: one wrong mark in the list refuses the request
        // before any student is changed.
        for (const Json &e : l) {
            // Null is allowed and clears the mark; an entry without the field counts as null.
            const Json c = e.value("cinsiyet", Json());
            if (!c.is_null() && c != "K" && c != "E")
                return hata(400, "gecersiz_cinsiyet", QStringLiteral("Cinsiyet K ya da E olmalı."));
        }
        for (const Json &e : l) {
            // An id that matches no student is passed over, and the rest of the list is still
            // written.
            if (Json *o = ogrenci(s, metin(e, "ogrenci_id")))
                (*o)["cinsiyet"] = e.value("cinsiyet", Json());
        }
        return Yanit::json(Json{{"ogrenciler", k(s)["ogrenciler"]}});
    });
}

} // namespace kelebek_sahte
