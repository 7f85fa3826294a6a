// Exam seating, the sessions: create, read, edit, delete, copy, place,
// swap, invigilators and publishing; every write answers with the session.
#include "kelebek_sahte.h"

#include <QTime>

#include <algorithm>

namespace kelebek_sahte {

namespace {

// The session of the path, made ready; none when there is none.
Json *oturumBul(const Istek &istek, SahteSunucu &s)
{
    // The pointer reaches into the stored list, so writes through it change the service's data. It
    // stays good only while no session is added to or removed from that list.
    Json *o = bul(k(s)["oturumlar"], "id", istek.parametre(QStringLiteral("id")).toStdString());
    // A fixture session may be marked placed without having seats yet. Making it ready here means
    // the callers below can read its seats straight away.
    if (o)
        hazirla(s, *o);
    return o;
}

Yanit sinavBulunamadi()
{
    return hata(404, "bulunamadi", QStringLiteral("Sınav bulunamadı."));
}

Yanit gecmisHatasi()
{
    return hata(409, "gecmis_sinav", QStringLiteral("Tarihi geçen sınav değiştirilemez."));
}

// A write to one session: the session found, not past, the body an object.
template <typename F>
SahteSunucu::Isleyici oturumYazimi(F islem)
{
    // The checks run in a fixed order: refusal, unknown session, past date, body shape. The edit
    // itself runs last, so it can count on an existing session that is not past and on a body that
    // is an object.
    return [islem](const Istek &istek, SahteSunucu &s) -> Yanit {
        if (auto r = sahte::reddet(s, istek, true))
            return *r;
        Json *o = oturumBul(istek, s);
        if (!o)
            return sinavBulunamadi();
        if (gecmis(s, *o))
            return gecmisHatasi();
        if (!istek.json.is_object())
            return hata(400, "gecersiz_istek", QStringLiteral("İstek gövdesi okunamadı."));
        // An edit returns a response only to refuse. An empty optional means it went through, and
        // the session is then built afresh from its changed state.
        if (auto r = islem(istek, s, *o))
            return *r;
        return Yanit::json(tamOturum(s, *o));
    };
}

} // namespace

SAHTE_UCLAR(kelebek_oturumlar)
{
    s.ekle("POST", "/v1/yonetim/kelebek/oturumlar", [](const Istek &istek, SahteSunucu &s) {
        if (auto r = sahte::reddet(s, istek, true))
            return *r;
        // The body check fills in only the form's own fields, so the state a new session starts
        // with is set here. With a "yerler" key already there, hazirla leaves the session alone.
        Json o{{"yerlesti", false}, {"yayinda", false}, {"yayin_nedenleri", Json::array()}, {"yerler", Json::array()}};
        if (auto r = oturumGovdesiAl(s, istek.json, o))
            return *r;
        // The id once the body is read: a refused one takes none.
        o["id"] = sahte::sonrakiKimlik(k(s)["oturumlar"], "o");
        k(s)["oturumlar"].push_back(o);
        // The answer is built from the stored element, not from the local copy, so anything
        // tamOturum writes lands in the list.
        return Yanit::json(tamOturum(s, k(s)["oturumlar"].back()));
    });

    s.ekle("GET", "/v1/yonetim/kelebek/oturumlar/:id", [](const Istek &istek, SahteSunucu &s) {
        if (auto r = sahte::reddet(s, istek, true))
            return *r;
        Json *o = oturumBul(istek, s);
        return o ? Yanit::json(tamOturum(s, *o)) : sinavBulunamadi();
    });

    // The whole session, as its form holds it.
    s.butunKayit("PUT", "/v1/yonetim/kelebek/oturumlar/:id",
                 {QStringLiteral("GET /v1/yonetim/kelebek/oturumlar/:id"),
                  [](SahteSunucu &s, const Istek &yazma) {
                      // The plain lookup is enough here, because a new name needs no seats to be
                      // made.
                      Json *o = bul(k(s)["oturumlar"], "id", yazma.parametre(QStringLiteral("id")).toStdString());
                      if (!o)
                          return Json();
                      (*o)["ad"] = metin(*o, "ad") + " (ertelendi)";
                      // The new name is the mark of the colleague's edit: "Deneme" becomes "Deneme
                      // (ertelendi)". The function below compares the stored name with it, so a
                      // write that sends the name as loaded earlier makes that comparison fail.
                      return (*o)["ad"];
                  },
                  [](SahteSunucu &s, const Istek &yazma, const Json &iz) {
                      const Json *o = bul(k(s)["oturumlar"], "id", yazma.parametre(QStringLiteral("id")).toStdString());
                      return o && (*o)["ad"] == iz;
                  }});
    s.ekle("PUT", "/v1/yonetim/kelebek/oturumlar/:id",
           oturumYazimi([](const Istek &istek, SahteSunucu &s, Json &o) -> std::optional<Yanit> {
               // The edit is made on a copy, so that the old sections, rooms and times are still
               // there to compare with once the body has been read in.
               Json yeni = o;
               if (auto r = oturumGovdesiAl(s, istek.json, yeni))
                   return r;
               // Rooms are compared by id and order alone. A different number of invigilators for
               // the same rooms therefore keeps the seats, while adding, dropping or reordering
               // rooms does not.
               const auto salonIdleri = [](const Json &x) {
                   std::vector<std::string> l;
                   for (const Json &e : x.value("salonlar", Json::array()))
                       l.push_back(metin(e, "salon_id"));
                   return l;
               };
               // Seats depend on who sits the exam and where. The sections are compared whole, so
               // a changed subject in one of them discards the seating too.
               if (yeni["subeler"] != o["subeler"] || yeni["haric"] != o["haric"] || salonIdleri(yeni) != salonIdleri(o)) {
                   // A session that was never placed has no seats to lose, so it gets no reason to
                   // be published again either.
                   if (bayrak(o, "yerlesti")) {
                       yeni["yerlesti"] = false;
                       yeni["yerler"] = Json::array();
                       nedenEkle(yeni, "yerlesim");
                   }
               }
               // A new time leaves the seats alone and only gives a published session a reason to
               // be published again. For an unpublished one nedenEkle does nothing.
               if (yeni["tarih"] != o["tarih"] || yeni["baslangic"] != o["baslangic"] || yeni["bitis"] != o["bitis"])
                   nedenEkle(yeni, "zaman");
               o = yeni;
               return std::nullopt;
           }));

    // This does not go through oturumYazimi, since that answers with the session and here none is
    // left. The refusal and past date checks are therefore repeated.
    s.ekle("DELETE", "/v1/yonetim/kelebek/oturumlar/:id", [](const Istek &istek, SahteSunucu &s) {
        if (auto r = sahte::reddet(s, istek, true))
            return *r;
        Json &l = k(s)["oturumlar"];
        const std::string id = istek.parametre(QStringLiteral("id")).toStdString();
        // Erasing needs the iterator, which bul does not give. The handler returns right after the
        // erase, because the iterator is no longer valid then.
        for (auto it = l.begin(); it != l.end(); ++it) {
            if (metin(*it, "id") == id) {
                if (gecmis(s, *it))
                    return gecmisHatasi();
                l.erase(it);
                return Yanit::json(Json{{"tamam", true}});
            }
        }
        return sinavBulunamadi();
    });

    // Copies what the user picked from another session, and says so.
    s.ekle("POST", "/v1/yonetim/kelebek/oturumlar/:id/kaynaktan-al",
           oturumYazimi([](const Istek &istek, SahteSunucu &s, Json &o) -> std::optional<Yanit> {
               Json *kaynak = bul(k(s)["oturumlar"], "id", sahte::gerekliMetin(istek.json, "kaynak").toStdString());
               if (!kaynak)
                   return hata(404, "bulunamadi", QStringLiteral("Kopyalanan sınav bulunamadı."));
               // The source may be a fixture session whose seats have not been made yet. Without
               // this there would be nothing to copy from it.
               hazirla(s, *kaynak);
               if (bayrak(istek.json, "yerler")) {
                   // These are the students of the target session. Whoever does not get a copied
                   // seat stays in kalan and is seated afterwards.
                   const std::vector<std::string> ogrenciler = oturumOgrencileri(s, o);
                   Yerler yeni;
                   std::vector<std::string> kalan = ogrenciler;
                   for (const auto &[salon, koltuklar] : yerleri(*kaynak)) {
                       // Only rooms that both sessions use can hand over seats. Students of the
                       // source's other rooms stay in kalan if they sit this exam too.
                       const Json *os = bul(o["salonlar"], "salon_id", salon);
                       if (!os)
                           continue;
                       const Izgara iz(oturumSalonu(s, *os));
                       for (const auto &[n, id] : koltuklar) {
                           // A seat is copied if it exists in the target's room, is open, and its
                           // student takes this exam. If a student had seat 31 and the room now
                           // has 30, the seat is dropped and the student is placed with the rest.
                           if (n > iz.koltuk() || iz.kapali.count(n) ||
                               std::find(ogrenciler.begin(), ogrenciler.end(), id) == ogrenciler.end())
                               continue;
                           yeni[salon][n] = id;
                           std::erase(kalan, id);
                       }
                   }
                   // The copied seats must be written first: bosKoltuklaraYerlestir reads the
                   // taken seats from the session and fills in around them.
                   yerleriYaz(o, yeni);
                   bosKoltuklaraYerlestir(s, o, kalan);
                   o["yerlesti"] = true;
               }
               if (bayrak(istek.json, "gozetmenler")) {
                   for (Json &os : o["salonlar"]) {
                       // The list starts empty for each room, so a room the source does not have
                       // ends up without invigilators instead of keeping its old ones.
                       Json g = Json::array();
                       if (const Json *eski = bul((*kaynak)["salonlar"], "salon_id", metin(os, "salon_id"))) {
                           for (const Json &id : eski->value("gozetmenler", Json::array())) {
                               // Teachers on duty in an overlapping session are left out. The
                               // source counts as such a session too: if its hours overlap this
                               // one's, none of its invigilators is copied.
                               if (!mesgulOgretmen(s, o, id.get<std::string>()))
                                   g.push_back(id);
                           }
                       }
                       os["gozetmenler"] = g;
                   }
               }
               return std::nullopt;
           }));

    // Placing anew undoes the seats a colleague swapped by hand since the
    // user saw the session (placed meanwhile, when it was not).
    s.meslektas("POST", "/v1/yonetim/kelebek/oturumlar/:id/yerlestir",
                   {QStringLiteral("GET /v1/yonetim/kelebek/oturumlar/:id"),
                    [](SahteSunucu &s, const Istek &yazma) {
                        Json *o = oturumBul(yazma, s);
                        if (!o)
                            return Json();
                        // An unplaced session is placed first, as there would otherwise be no
                        // seats to swap.
                        if (!bayrak(*o, "yerlesti"))
                            yerlestir(s, *o);
                        Yerler yerler = yerleri(*o);
                        for (auto &[salon, koltuklar] : yerler) {
                            // A swap needs two seated students, so the first room that has them is
                            // used. If no room does, the null below says that nothing was changed.
                            if (koltuklar.size() < 2)
                                continue;
                            // The seats are sorted by number, so these are the two lowest taken
                            // ones. With A in seat 1 and B in seat 2, the mark says B in 1 and A
                            // in 2, as it is read after the swap.
                            auto a = koltuklar.begin();
                            auto b = std::next(a);
                            std::swap(a->second, b->second);
                            yerleriYaz(*o, yerler);
                            return Json{{"salon_id", salon}, {"a", a->first}, {"a_ogrenci", a->second},
                                        {"b", b->first}, {"b_ogrenci", b->second}};
                        }
                        return Json();
                    },
                    [](SahteSunucu &s, const Istek &yazma, const Json &iz) {
                        const Json *o = oturumBul(yazma, s);
                        if (!o)
                            return false;
                        const Yerler yerler = yerleri(*o);
                        const auto salon = yerler.find(iz["salon_id"].get<std::string>());
                        // This looks into the room found above, so it may be called only once that
                        // room is known to exist. A seat nobody sits in gives an empty id.
                        const auto ogrencisi = [&](const char *koltuk) {
                            const auto it = salon->second.find(iz[koltuk].get<qint64>());
                            return it == salon->second.end() ? std::string() : it->second;
                        };
                        // The room is tested first on purpose: the && keeps ogrencisi from
                        // following an end iterator when the room has no seats left.
                        return salon != yerler.end() && ogrencisi("a") == iz["a_ogrenci"].get<std::string>()
                            && ogrencisi("b") == iz["b_ogrenci"].get<std::string>();
                    }});
    s.ekle("POST", "/v1/yonetim/kelebek/oturumlar/:id/yerlestir",
           oturumYazimi([](const Istek &, SahteSunucu &s, Json &o) -> std::optional<Yanit> {
               // This clears the old seats and picks the invigilators anew as well, which is why
               // the "gozetmen" reason follows.
               yerlestir(s, o);
               nedenEkle(o, "gozetmen");
               // An earlier edit may have left "yerlesim" as a reason because it threw the seats
               // away. They are there again now, so that reason goes and the others stay.
               if (Json &l = o["yayin_nedenleri"]; l.is_array())
                   l.erase(std::remove(l.begin(), l.end(), "yerlesim"), l.end());
               return std::nullopt;
           }));

    // Two seats.
    s.ekle("POST", "/v1/yonetim/kelebek/oturumlar/:id/degistir",
           oturumYazimi([](const Istek &istek, SahteSunucu &s, Json &o) -> std::optional<Yanit> {
               Yerler yerler = yerleri(o);
               std::pair<std::string, qint64> uclar[2];
               // Both ends are checked before anything moves, so a bad second seat leaves the
               // first untouched.
               for (int i = 0; i < 2; ++i) {
                   const Json u = istek.json.value(i == 0 ? "a" : "b", Json::object());
                   const Json *os = bul(o["salonlar"], "salon_id", metin(u, "salon_id"));
                   // A missing or non-integer seat number becomes 0, which the range check below
                   // refuses.
                   const qint64 n = sayi(u, "koltuk", 0);
                   if (!os)
                       return hata(400, "koltuk_gecersiz", QStringLiteral("Salon bu sınavda yok."));
                   const Izgara iz(oturumSalonu(s, *os));
                   if (n < 1 || n > iz.koltuk() || iz.kapali.count(n))
                       return hata(400, "koltuk_gecersiz", QStringLiteral("Bu koltuk kullanılamaz."));
                   uclar[i] = {metin(u, "salon_id"), n};
               }
               // Looking up a room nobody sits in adds an empty entry to the map. That does no
               // harm, as yerleriYaz writes one entry per seat and none for an empty room. Both
               // references may be the same room.
               auto &a = yerler[uclar[0].first];
               auto &b = yerler[uclar[1].first];
               const auto ia = a.find(uclar[0].second);
               const auto ib = b.find(uclar[1].second);
               // The students are copied out before the erases, which make the iterators unusable.
               const std::optional<std::string> oa = ia == a.end() ? std::nullopt : std::optional(ia->second);
               const std::optional<std::string> ob = ib == b.end() ? std::nullopt : std::optional(ib->second);
               a.erase(uclar[0].second);
               b.erase(uclar[1].second);
               // Either seat may be empty, and the swap is then a move: with a student in seat 4
               // and nobody in 9, seat 9 gets the student and 4 stays empty. Two empty seats
               // change nothing.
               if (oa)
                   b[uclar[1].second] = *oa;
               if (ob)
                   a[uclar[0].second] = *ob;
               yerleriYaz(o, yerler);
               return std::nullopt;
           }));

    s.ekle("POST", "/v1/yonetim/kelebek/oturumlar/:id/gozetmen-ata",
           oturumYazimi([](const Istek &, SahteSunucu &s, Json &o) -> std::optional<Yanit> {
               // The choice is made anew for the whole session, so lists set by hand are replaced
               // in each of its rooms.
               gozetmenAta(s, o);
               nedenEkle(o, "gozetmen");
               return std::nullopt;
           }));

    // Every room's invigilators of the session at once: the body carries the
    // other rooms' as the screen loaded them. A colleague put a teacher more
    // on the last room by hand, which choosing them all again undoes too.
    const SahteSunucu::Meslektas gozetmenMeslektasi{QStringLiteral("GET /v1/yonetim/kelebek/oturumlar/:id"),
                  [](SahteSunucu &s, const Istek &yazma) {
                      Json *o = bul(k(s)["oturumlar"], "id", yazma.parametre(QStringLiteral("id")).toStdString());
                      if (!o || !o->contains("salonlar") || (*o)["salonlar"].empty())
                          return Json();
                      // A teacher more on its last room.
                      Json &salon = (*o)["salonlar"].back();
                      for (const Json &t : k(s)["ogretmenler"]) {
                          const Json &gozetmenler = salon["gozetmenler"];
                          // Only a teacher who is not yet on the room's list will do, since the
                          // mark must be something the colleague really added. If there is none,
                          // null is returned.
                          if (metin(t, "rol") == "ogretmen" && std::find(gozetmenler.begin(), gozetmenler.end(), t["id"]) == gozetmenler.end()) {
                              salon["gozetmenler"].push_back(t["id"]);
                              return Json{{"salon_id", salon["salon_id"]}, {"kullanici", t["id"]}};
                          }
                      }
                      return Json();
                  },
                  [](SahteSunucu &s, const Istek &yazma, const Json &iz) {
                      Json *o = bul(k(s)["oturumlar"], "id", yazma.parametre(QStringLiteral("id")).toStdString());
                      // A session or room that is gone gives no list to search, and the
                      // colleague's teacher then counts as lost.
                      const Json *salon = o && o->contains("salonlar") ? bul((*o)["salonlar"], "salon_id", iz.value("salon_id", std::string())) : nullptr;
                      if (!salon)
                          return false;
                      const Json &gozetmenler = (*salon)["gozetmenler"];
                      return std::find(gozetmenler.begin(), gozetmenler.end(), iz["kullanici"]) != gozetmenler.end();
                  }};
    // The same change serves both ways of writing, since saving the lists and choosing them anew
    // each replace what the last room holds.
    s.butunKayit("PUT", "/v1/yonetim/kelebek/oturumlar/:id/gozetmenler", gozetmenMeslektasi);
    s.meslektas("POST", "/v1/yonetim/kelebek/oturumlar/:id/gozetmen-ata", gozetmenMeslektasi);
    s.ekle("PUT", "/v1/yonetim/kelebek/oturumlar/:id/gozetmenler",
           oturumYazimi([](const Istek &istek, SahteSunucu &, Json &o) -> std::optional<Yanit> {
               const Json l = istek.json.value("salonlar", Json());
               if (!l.is_array())
                   return hata(400, "gecersiz_istek", QStringLiteral("Gözetmen listesi okunamadı."));
               // Rooms the body does not name keep their invigilators, and ids the session does
               // not have are skipped. A named room without "kullanicilar" is emptied.
               for (const Json &e : l) {
                   if (Json *os = bul(o["salonlar"], "salon_id", metin(e, "salon_id")))
                       (*os)["gozetmenler"] = e.value("kullanicilar", Json::array());
               }
               nedenEkle(o, "gozetmen");
               return std::nullopt;
           }));

    // A colleague published the session, placed when it was not, and moved
    // it ten minutes later: a publish from the page before sends the new
    // hour to every invigilator, a delete cancels what he published.
    const auto yayinlayipKaydiran = [](SahteSunucu &s, const Istek &yazma) {
        Json *o = oturumBul(yazma, s);
        // Writes to a past session are refused, so there is nothing to set up for one.
        if (!o || gecmis(s, *o))
            return Json();
        // Publishing demands a placed session, so the colleague's publish has to place it first.
        if (!bayrak(*o, "yerlesti"))
            yerlestir(s, *o);
        (*o)["yayinda"] = true;
        (*o)["yayin_nedenleri"] = Json::array();
        // The single H reads "9:00" as well as "09:00". The time is written back with two digits,
        // so both become "09:10".
        const QTime bas = QTime::fromString(QString::fromStdString(metin(*o, "baslangic")), QStringLiteral("H:mm"));
        const QTime bit = QTime::fromString(QString::fromStdString(metin(*o, "bitis")), QStringLiteral("H:mm"));
        (*o)["baslangic"] = bas.addSecs(600).toString(QStringLiteral("HH:mm")).toStdString();
        (*o)["bitis"] = bit.addSecs(600).toString(QStringLiteral("HH:mm")).toStdString();
        // This has to come after the session is marked published and its reasons are cleared:
        // nedenEkle ignores unpublished sessions, and clearing later would wipe the new reason.
        nedenEkle(*o, "zaman");
        return (*o)["baslangic"];
    };
    s.meslektas("POST", "/v1/yonetim/kelebek/oturumlar/:id/yayinla",
                {QStringLiteral("GET /v1/yonetim/kelebek/oturumlar/:id"), yayinlayipKaydiran,
                 [](SahteSunucu &s, const Istek &yazma, const Json &) {
                     // The new hour has not gone out unasked.
                     const Json *o = oturumBul(yazma, s);
                     // Publishing empties the list of reasons, so "zaman" still being there shows
                     // that no publish went through after the move.
                     const Json nedenler = o ? o->value("yayin_nedenleri", Json::array()) : Json::array();
                     return std::find(nedenler.begin(), nedenler.end(), Json("zaman")) != nedenler.end();
                 }});
    s.meslektas("DELETE", "/v1/yonetim/kelebek/oturumlar/:id",
                {QStringLiteral("GET /v1/yonetim/kelebek/oturumlar/:id"), yayinlayipKaydiran,
                 [](SahteSunucu &s, const Istek &yazma, const Json &iz) {
                     const Json *o = oturumBul(yazma, s);
                     // The session must still exist and start at the moved hour, so a delete that
                     // went through makes this false.
                     return o && (*o)["baslangic"] == iz;
                 }});
    s.ekle("POST", "/v1/yonetim/kelebek/oturumlar/:id/yayinla",
           oturumYazimi([](const Istek &, SahteSunucu &, Json &o) -> std::optional<Yanit> {
               // A session without seats cannot be published. An edit that discarded the seating
               // therefore forces a new placement before the next publish.
               if (!bayrak(o, "yerlesti"))
                   return hata(409, "yerlesim_yok", QStringLiteral("Önce öğrencileri yerleştirin."));
               o["yayinda"] = true;
               // The reasons list what changed since the last publish, so publishing starts it
               // over.
               o["yayin_nedenleri"] = Json::array();
               return std::nullopt;
           }));
}

} // namespace kelebek_sahte
