// Students: the lists, the form's writes, deletion and graduation, class
// promotion and its undo, list clearing, the spreadsheet upload and the
// school's units.
//
// The students live in ogrenciler.json under "ogrenciler"; a graduate keeps
// the lists it was on under "onceki_listeler", which is never sent. A test
// fixes the record counts of a student with veri()["kayit_sayilari"][id].
#include "sahte_ortak.h"

#include <QRegularExpression>

using namespace sahte;

namespace {

// Each key is also the name of a boolean on the student, so one student can be on several lists at
// once. Creation, upload, promotion and the PATCH handler walk this array, so a key added here is
// handled in all of them.
const char *const listeAnahtarlari[] = {"kilik_kiyafet", "yemekhane", "tasimali", "pansiyon"};

// The match is exact and case-sensitive. GET /v1/ogrenciler leans on the false answer for "tumu":
// it is accepted there, but as it is no list key, nothing is filtered out.
bool listeAnahtari(const QString &anahtar)
{
    for (const char *l : listeAnahtarlari) {
        if (anahtar == QLatin1String(l))
            return true;
    }
    return false;
}

// A student as the service sends it: without its internal keys.
const char *const metinAlanlari[] = {"numara", "birim", "ad", "soyad", "sinif", "dal", "koy", "oda", "kurum", "cinsiyet"};

// A number already used by another student of the unit who is at school.
bool numaraKullanimda(SahteSunucu &s, const QString &numara, const QString &birim, const QString &haricId)
{
    // Both numbers are trimmed before the comparison, since they are stored as they were sent,
    // while the unit has to match exactly. The PATCH handler passes the student's own id as
    // haricId, so a form that sends the number back unchanged is no conflict.
    for (const Json &o : ogrenciler(s)) {
        if (!mezun(o) && metin(o, "numara").trimmed() == numara.trimmed() && metin(o, "birim") == birim
            && metin(o, "id") != haricId)
            return true;
    }
    return false;
}

// Creation and the form's PATCH share this answer, so both report a taken number with the same
// code.
Yanit numaraVar()
{
    return Yanit::hata(409, QStringLiteral("numara_var"), QStringLiteral("Bu numarayla kayıtlı bir öğrenci var."));
}

// The grade of a class text and the rest after it ("10-B" gives 10 and "-B").
std::optional<std::pair<int, QString>> kademe(const QString &sinif)
{
    // The dash is required and the pattern is anchored, so "10B" and "110-A" give no grade. The
    // text is trimmed and upper-cased first, which means the rest comes back in upper case too: "
    // 9-a" gives 9 and "-A".
    static const QRegularExpression kalip(QStringLiteral("^(\\d{1,2}|HAZIRLIK)(-.*)$"));
    const auto m = kalip.match(sinif.trimmed().toUpper());
    if (!m.hasMatch())
        return std::nullopt;
    // The preparatory class counts as 8, so that the next grade after it is 9: "HAZIRLIK-A" moves
    // to "9-A".
    const int k = m.captured(1) == QLatin1String("HAZIRLIK") ? 8 : m.captured(1).toInt();
    return std::pair{k, m.captured(2)};
}

bool birimdeMi(const Json &govde, const Json &o)
{
    // A missing or null unit takes in every student. Any other value must be a string, because get
    // throws on other types; the sinif-atlat handler checks this before it calls onizleme.
    const auto b = govde.find("birim");
    return b == govde.end() || b->is_null() || metin(o, "birim") == QString::fromStdString(b->get<std::string>());
}

// What a promotion of the students in the body's unit would change.
Json onizleme(SahteSunucu &s, const Json &govde, bool uygula)
{
    // Preview and real promotion run through the same loop and differ only in uygula, so the
    // counts shown beforehand follow the same rules as the change itself. Lists of pairs keep the
    // classes in the order they are first met.
    QList<QPair<QString, int>> gecisler;
    QList<QPair<QString, int>> mezunlar;
    QList<QPair<QString, int>> degismeyen;
    // Raises the count of an entry already there or appends it with 1. Three students leaving 9-A
    // give one entry "9-A → 10-A" with 3.
    const auto say = [](QList<QPair<QString, int>> &l, const QString &ad) {
        for (auto &e : l) {
            if (e.first == ad) {
                ++e.second;
                return;
            }
        }
        l.append({ad, 1});
    };
    Json geriAl = Json::array();
    int gecen = 0;
    int mezunSayisi = 0;
    // Graduates and students of other units are passed over without being counted anywhere, not
    // even under degismeyen.
    for (Json &o : ogrenciler(s)) {
        if (mezun(o) || !birimdeMi(govde, o))
            continue;
        const QString sinif = metin(o, "sinif");
        const auto k = kademe(sinif);
        // A class without a readable grade stays as it is. The student is listed under degismeyen
        // but is left out of the undo record, as nothing about it changes.
        if (!k) {
            say(degismeyen, sinif.isEmpty() ? QStringLiteral("(boş)") : sinif);
            continue;
        }
        // The whole student is copied before the branches below change it. Taken any later, the
        // undo would put back the promoted or graduated state.
        if (uygula)
            geriAl.push_back(Json{{"id", o["id"]}, {"ogrenci", o}});
        // From grade 12 upwards a student graduates instead of moving on: "12-C" ends here, while
        // "11-C" becomes "12-C". The class text of a graduate is left alone.
        if (k->first >= 12) {
            say(mezunlar, sinif);
            ++mezunSayisi;
            if (uygula) {
                // The lists the student is on are noted before their flags are cleared. A student
                // on yemekhane and pansiyon keeps ["yemekhane", "pansiyon"] and ends with all four
                // flags false; mezuniyet-geri-al reads this array to switch them on again.
                Json onceki = Json::array();
                for (const char *l : listeAnahtarlari) {
                    if (o.value(l, false))
                        onceki.push_back(l);
                    o[l] = false;
                }
                o["onceki_listeler"] = onceki;
                o["mezun_tarihi"] = str(bugun(s));
            }
        } else {
            // The new class is the next grade plus the rest as kademe returned it, so "10-B"
            // becomes "11-B" and "9-a" becomes "10-A". The label below shows the old text as it
            // was stored.
            const QString yeni = QString::number(k->first == 8 ? 9 : k->first + 1) + k->second;
            say(gecisler, sinif + QStringLiteral(" → ") + yeni);
            ++gecen;
            if (uygula)
                o["sinif"] = str(yeni);
        }
    }
    // There is a single undo record, and each applied promotion replaces the one before it,
    // whichever unit that was for. The date is what the undo handler compares with today.
    if (uygula)
        s.veri()["sinif_atlatma"] = Json{{"tarih", str(bugun(s))}, {"ogrenciler", geriAl}};
    // Turns the counted pairs into JSON. The key of the text is a parameter because gecisler uses
    // "gecis" while the two class lists use "sinif".
    const auto liste = [](const QList<QPair<QString, int>> &l, const char *ad) {
        Json j = Json::array();
        for (const auto &e : l)
            j.push_back(Json{{ad, str(e.first)}, {"adet", e.second}});
        return j;
    };
    return Json{{"gecen", gecen},
                {"mezun", mezunSayisi},
                {"gecisler", liste(gecisler, "gecis")},
                {"mezunlar", liste(mezunlar, "sinif")},
                {"degismeyen", liste(degismeyen, "sinif")}};
}

// One row of a spreadsheet upload: added, updated, unchanged or refused.
enum class Sonuc { eklendi, guncellendi, ayni, hatali };

Sonuc satirYukle(SahteSunucu &s, const QString &liste, const QString &birim, const Json &satir)
{
    // The row is checked before anything is written, so a refused row leaves the students
    // untouched.
    const QString numara = metin(satir, "numara").trimmed();
    const QString ad = buyuk(metin(satir, "ad"));
    if (numara.isEmpty() || ad.isEmpty())
        return Sonuc::hatali;
    // Only an upload to kilik_kiyafet may rewrite the name, surname and class of a student already
    // there. The other three lists fill in details and set their own flag.
    const bool genel = liste == QLatin1String("kilik_kiyafet");
    // A row belongs to an existing student if trimmed number and unit agree and the student has
    // not graduated. A graduate's number is therefore free again, and a row carrying it adds a new
    // student.
    for (Json &o : ogrenciler(s)) {
        if (mezun(o) || metin(o, "numara").trimmed() != numara || metin(o, "birim") != birim)
            continue;
        // The copy is compared with the student after all writes. A row that brings no new value
        // still counts as guncellendi if it puts the student on the list, and as ayni if the
        // student was on it already.
        const Json once = o;
        if (genel) {
            o["ad"] = str(ad);
            o["soyad"] = str(buyuk(metin(satir, "soyad")));
            if (!metin(satir, "sinif").isEmpty())
                o["sinif"] = satir["sinif"];
        }
        // An empty cell keeps the stored value: a row without "oda" does not clear the room.
        for (const char *alan : {"koy", "oda", "kurum", "dal", "cinsiyet"}) {
            if (!metin(satir, alan).isEmpty())
                o[alan] = satir[alan];
        }
        o[str(liste)] = true;
        return o == once ? Sonuc::ayni : Sonuc::guncellendi;
    }
    // No student matched, so a new one is built. The loop copies the text fields as the row has
    // them, with "" for a missing one; unit, name and surname are set after it because they would
    // otherwise be overwritten by the raw cells.
    Json yeni = Json::object();
    yeni["id"] = sonrakiKimlik(ogrenciler(s), "o-");
    for (const char *alan : metinAlanlari)
        yeni[alan] = satir.value(alan, std::string());
    yeni["birim"] = str(birim);
    yeni["ad"] = str(ad);
    yeni["soyad"] = str(buyuk(metin(satir, "soyad")));
    // An unknown gender is stored as null rather than as empty text, the same as in the POST and
    // PATCH handlers.
    if (metin(yeni, "cinsiyet").isEmpty())
        yeni["cinsiyet"] = nullptr;
    // The new student starts on the uploaded list alone, with the other three flags explicitly
    // false.
    for (const char *l : listeAnahtarlari)
        yeni[l] = liste == QLatin1String(l);
    yeni["foto"] = false;
    ogrenciler(s).push_back(yeni);
    return Sonuc::eklendi;
}

} // namespace

// Every handler added with ekle asks reddet first and returns its answer if there is one, before
// it reads or changes any data. The last argument is false for the student list and true for all
// the others.
SAHTE_UCLAR(ogrenciler)
{
    // Everyone signed in reads the lists; graduates come only with the whole
    // school.
    s.ekle("GET", "/v1/ogrenciler", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const QString liste = istek.sorgu.queryItemValue(QStringLiteral("liste"));
        if (!liste.isEmpty() && liste != QLatin1String("tumu") && !listeAnahtari(liste))
            return gecersiz(QStringLiteral("Bilinmeyen liste."));
        Json sonuc = Json::array();
        for (const Json &o : ogrenciler(s)) {
            // Applies only when a real list was asked for; then graduates and students whose flag
            // is false or missing are skipped.
            if (listeAnahtari(liste) && (mezun(o) || !o.value(str(liste), false)))
                continue;
            sonuc.push_back(disa(o));
        }
        return Yanit::json(Json{{"ogrenciler", sonuc}});
    });

    s.ekle("POST", "/v1/yonetim/ogrenciler", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const Json &g = istek.json;
        if (metin(g, "numara").trimmed().isEmpty() || metin(g, "ad").trimmed().isEmpty())
            return gecersiz(QStringLiteral("Numara ve ad zorunlu."));
        if (!listeAnahtari(metin(g, "liste")))
            return gecersiz(QStringLiteral("Bilinmeyen liste."));
        // The check runs before the id is drawn and the record is built, so a conflict stores
        // nothing. There is no student to exclude yet, hence the empty id.
        if (numaraKullanimda(s, metin(g, "numara"), metin(g, "birim"), QString()))
            return numaraVar();
        Json o = Json::object();
        o["id"] = sonrakiKimlik(ogrenciler(s), "o-");
        // The raw fields go in first; name and surname are then replaced by their buyuk form, so
        // these lines have to stay after the loop.
        for (const char *alan : metinAlanlari)
            o[alan] = str(metin(g, alan));
        o["ad"] = str(buyuk(metin(g, "ad")));
        o["soyad"] = str(buyuk(metin(g, "soyad")));
        if (metin(g, "cinsiyet").isEmpty())
            o["cinsiyet"] = nullptr;
        for (const char *l : listeAnahtarlari)
            o[l] = metin(g, "liste") == QLatin1String(l);
        o["foto"] = false;
        ogrenciler(s).push_back(o);
        return Yanit::json(Json{{"ogrenci", o}});
    });

    // The student's whole record, as its form holds it.
    s.butunKayit("PATCH", "/v1/yonetim/ogrenciler/:id",
                 {QStringLiteral("GET /v1/ogrenciler"),
                  [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                      // Changes the room to a value that differs from the stored one: "305"
                      // becomes "306", anything else becomes "305". The new value is returned as
                      // the trace that the second function looks for; an unknown student gives
                      // null.
                      Json *o = ogrenciBul(s, yazma.parametre(QStringLiteral("id")));
                      if (!o)
                          return Json();
                      (*o)["oda"] = metin(*o, "oda") == QLatin1String("305") ? "306" : "305";
                      return (*o)["oda"];
                  },
                  [](SahteSunucu &s, const SahteSunucu::Istek &yazma, const Json &iz) {
                      // The change survives only while the room still holds the value set above,
                      // so a write that sends an older room makes this false.
                      const Json *o = ogrenciBul(s, yazma.parametre(QStringLiteral("id")));
                      return o && (*o)["oda"] == iz;
                  }});
    s.ekle("PATCH", "/v1/yonetim/ogrenciler/:id", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        Json *o = ogrenciBul(s, istek.parametre(QStringLiteral("id")));
        if (!o)
            return bulunamadi();
        const Json &g = istek.json;
        if (!g.is_object())
            return gecersiz(QStringLiteral("İstek gövdesi okunamadı."));
        // The body may be partial: a number that is not sent stays, but one that is sent may not
        // be blank.
        if (g.contains("numara") && metin(g, "numara").trimmed().isEmpty())
            return gecersiz(QStringLiteral("Numara ve ad zorunlu."));
        // If the body also moves the student to another unit, the number is checked in the new
        // unit, otherwise in the stored one. All refusals come before the first write, so a
        // refused body changes nothing.
        if (g.contains("numara")
            && numaraKullanimda(s, metin(g, "numara"), g.contains("birim") ? metin(g, "birim") : metin(*o, "birim"),
                                metin(*o, "id")))
            return numaraVar();
        // Only string values of the known text fields are copied. The id is not among them, so a
        // body cannot change it.
        for (const char *alan : metinAlanlari) {
            if (g.contains(alan) && g[alan].is_string())
                (*o)[alan] = g[alan];
        }
        for (const char *alan : {"ad", "soyad"})
            (*o)[alan] = str(buyuk(metin(*o, alan)));
        if (metin(*o, "cinsiyet").isEmpty())
            (*o)["cinsiyet"] = nullptr;
        // List flags are ignored for a graduate. Promotion has cleared them and holds the former
        // lists in onceki_listeler until the graduation is undone.
        for (const char *l : listeAnahtarlari) {
            if (g.contains(l) && g[l].is_boolean() && !mezun(*o))
                (*o)[l] = g[l];
        }
        return Yanit::json(Json{{"ogrenci", disa(*o)}});
    });

    // A colleague entered a dress-code record of the student the user is
    // about to delete, which goes with it.
    s.meslektas("DELETE", "/v1/yonetim/ogrenciler/:id",
                {QStringLiteral("GET /v1/yonetim/ogrenciler/:id/kayitlar"),
                 [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                     const QString id = yazma.parametre(QStringLiteral("id"));
                     if (!ogrenciBul(s, id))
                         return Json();
                     // The lookup creates the entry as null if it is missing, so it is made an
                     // array before sonrakiKimlik and push_back use it.
                     Json &ihlaller = s.veri()["kiyafet"]["ihlaller"];
                     if (!ihlaller.is_array())
                         ihlaller = Json::array();
                     const Json kayit{{"id", sonrakiKimlik(ihlaller, "ih-")}, {"ogrenci_id", str(id)},
                                      {"tarih", str(bugun(s))}, {"zaman", simdi()},
                                      {"kriterler", Json::array({"Saç"})}, {"aciklama", "velisi arandı"},
                                      {"kaydeden", "Hasan Çelik"}, {"duzeltildi", false}};
                     ihlaller.push_back(kayit);
                     return kayit["id"];
                 },
                 [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) {
                     // Looks for the record by the id returned above. The DELETE handler drops all
                     // dress-code records of its student, so after a successful deletion this is
                     // false.
                     const Json &ihlaller = s.veri()["kiyafet"]["ihlaller"];
                     return std::any_of(ihlaller.begin(), ihlaller.end(), [&](const Json &i) { return i["id"] == iz; });
                 }});
    s.ekle("DELETE", "/v1/yonetim/ogrenciler/:id", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const QString id = istek.parametre(QStringLiteral("id"));
        Json &liste = ogrenciler(s);
        for (auto it = liste.begin(); it != liste.end(); ++it) {
            if (metin(*it, "id") == id) {
                // Erasing invalidates the iterator, so the loop must not go on; both paths below
                // lead to the return.
                liste.erase(it);
                Json &ihlaller = s.veri()["kiyafet"]["ihlaller"];
                if (ihlaller.is_array()) {
                    // The remaining records are gathered in a new array and assigned at the end,
                    // which avoids erasing from the array while it is being walked.
                    Json kalan = Json::array();
                    for (const Json &i : ihlaller) {
                        if (metin(i, "ogrenci_id") != id)
                            kalan.push_back(i);
                    }
                    ihlaller = kalan;
                }
                s.veri()["ogrenciler"]["fotolar"].erase(str(id));
                return Yanit::json(Json{{"tamam", true}});
            }
        }
        return bulunamadi();
    });

    s.ekle("GET", "/v1/yonetim/ogrenciler/:id/kayitlar", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const QString id = istek.parametre(QStringLiteral("id"));
        if (!ogrenciBul(s, id))
            return bulunamadi();
        // Counts fixed by a test are sent as they are and replace the computed ones. The student
        // must still exist, as the check above comes first.
        if (const Json &sabit = s.veri()["kayit_sayilari"]; sabit.is_object() && sabit.contains(str(id)))
            return Yanit::json(sabit[str(id)]);
        // Only dress-code records are counted from the data; the four attendance counts are sent
        // as 0 unless a test fixes them.
        int ihlal = 0;
        for (const Json &i : s.veri()["kiyafet"].value("ihlaller", Json::array())) {
            if (metin(i, "ogrenci_id") == id)
                ++ihlal;
        }
        return Yanit::json(Json{{"kiyafet_ihlali", ihlal},
                                {"servis_yoklamasi", 0},
                                {"yemek_yoklamasi", 0},
                                {"pansiyon_yoklamasi", 0},
                                {"mesem_yoklamasi", 0}});
    });

    s.ekle("POST", "/v1/yonetim/ogrenciler/:id/mezuniyet-geri-al",
           [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
               if (auto ret = reddet(s, istek, true))
                   return *ret;
               Json *o = ogrenciBul(s, istek.parametre(QStringLiteral("id")));
               if (!o)
                   return bulunamadi();
               if (!mezun(*o))
                   return Yanit::hata(409, QStringLiteral("mezun_degil"), QStringLiteral("Öğrenci mezun değil."));
               // This has to be a copy, because the key is erased below and the answer still needs
               // the lists. Without a stored array no list is switched on and the answer holds an
               // empty one.
               const Json onceki = o->value("onceki_listeler", Json::array());
               for (const Json &l : onceki)
                   (*o)[l.get<std::string>()] = true;
               o->erase("mezun_tarihi");
               o->erase("onceki_listeler");
               return Yanit::json(Json{{"listeler", onceki}});
           });

    s.ekle("POST", "/v1/yonetim/sinif-atlat", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const Json &g = istek.json;
        // The key has to be present, although birimdeMi would read a missing one as every unit.
        // The whole school is thus promoted only on an explicit null.
        if (!g.is_object() || !g.contains("birim") || !(g["birim"].is_null() || g["birim"].is_string()))
            return gecersiz(QStringLiteral("Birim belirtilmedi."));
        // Without "onay" the request is a preview and changes nothing. With it, the word must be
        // exactly "ATLAT" before the same calculation is run again with writing on.
        if (!g.contains("onay"))
            return Yanit::json(onizleme(s, g, false));
        if (metin(g, "onay") != QLatin1String("ATLAT"))
            return gecersiz(QStringLiteral("Onay kelimesi hatalı."));
        Json sonuc = onizleme(s, g, true);
        return Yanit::json(Json{{"gecen", sonuc["gecen"]}, {"mezun", sonuc["mezun"]}});
    });

    s.ekle("POST", "/v1/yonetim/sinif-atlat/geri-al", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        // Undo works only on the day of the promotion. If none is stored, the lookup gives null,
        // which fails the is_object test and ends in the same 409.
        Json &son = s.veri()["sinif_atlatma"];
        if (!son.is_object() || metin(son, "tarih") != bugun(s))
            return Yanit::hata(409, QStringLiteral("geri_alinamaz"),
                               QStringLiteral("Bugün yapılmış bir sınıf atlatma yok."));
        int sayi = 0;
        // The whole saved record is put back, so class, list flags and graduation fields return
        // together, and later edits to that student are replaced as well. Students deleted since
        // are skipped and not counted.
        for (const Json &e : son["ogrenciler"]) {
            if (Json *o = ogrenciBul(s, metin(e, "id"))) {
                *o = e["ogrenci"];
                ++sayi;
            }
        }
        // Erased only after the loop, since son refers to this entry. A second undo then finds
        // nothing and gets the 409.
        s.veri().erase("sinif_atlatma");
        return Yanit::json(Json{{"geri_alinan", sayi}});
    });

    // A colleague put a student on the list while the question stood.
    s.meslektas("POST", "/v1/yonetim/ogrenciler/liste-bosalt",
                {QStringLiteral("GET /v1/ogrenciler"),
                 [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                     const QString liste = metin(yazma.json, "liste");
                     if (!listeAnahtari(liste))
                         return Json();
                     // Puts the first student who is neither on the list nor a graduate on it, and
                     // returns id and list as the trace. If there is no such student, nothing
                     // changes and null is returned.
                     for (Json &o : ogrenciler(s)) {
                         if (!o.value(str(liste), false) && !mezun(o)) {
                             o[str(liste)] = true;
                             return Json{{"id", o["id"]}, {"liste", str(liste)}};
                         }
                     }
                     return Json();
                 },
                 [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) {
                     const Json *o = ogrenciBul(s, metin(iz, "id"));
                     return o && o->value(iz["liste"].get<std::string>(), false);
                 }});
    s.ekle("POST", "/v1/yonetim/ogrenciler/liste-bosalt", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const QString liste = metin(istek.json, "liste");
        if (!listeAnahtari(liste))
            return gecersiz(QStringLiteral("Bilinmeyen liste."));
        int sayi = 0;
        // Only flags that were on are counted, so clearing the same list twice gives 0 the second
        // time. The students themselves stay.
        for (Json &o : ogrenciler(s)) {
            if (o.value(str(liste), false)) {
                o[str(liste)] = false;
                ++sayi;
            }
        }
        return Yanit::json(Json{{"cikarilan", sayi}});
    });

    s.ekle("POST", "/v1/yonetim/ogrenciler/excel", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const Json &g = istek.json;
        const QString liste = metin(g, "liste");
        // The shape of the whole body is checked before the first row, so an unreadable request
        // adds nobody. Faulty single rows do not stop the upload; they are counted as hatali.
        if (!listeAnahtari(liste) || !g.contains("ogrenciler") || !g["ogrenciler"].is_array()
            || !g.contains("birim") || !g["birim"].is_string())
            return gecersiz(QStringLiteral("İstek gövdesi okunamadı."));
        int eklenen = 0;
        int guncellenen = 0;
        int hatali = 0;
        // Rows are applied in order and each sees the ones before it. Two identical rows with a
        // new number give eklenen 1 and guncellenen 0, because the second finds the student just
        // added and is ayni.
        for (const Json &satir : g["ogrenciler"]) {
            switch (satirYukle(s, liste, metin(g, "birim"), satir)) {
            case Sonuc::eklendi: ++eklenen; break;
            case Sonuc::guncellendi: ++guncellenen; break;
            case Sonuc::hatali: ++hatali; break;
            // Unchanged rows are left out of the answer, so the three counts can add up to less
            // than the number of rows.
            case Sonuc::ayni: break;
            }
        }
        // The body is kept whole, refused rows included. On the first upload the entry is null,
        // and push_back turns it into an array.
        s.veri()["excel_yuklemeleri"].push_back(g);
        return Yanit::json(Json{{"eklenen", eklenen}, {"guncellenen", guncellenen}, {"hatali", hatali}});
    });

    // The school's whole list of units.
    s.butunKayit("PUT", "/v1/yonetim/okul/birimler",
                 {QStringLiteral("GET /v1/ben"),
                  [](SahteSunucu &s, const SahteSunucu::Istek &) {
                      // Adds "MESEM", or "Açık Lise" if the school already has that unit, and
                      // returns the name so that the second function can look for it.
                      Json &birimler = s.veri()["okul"]["birimler"];
                      const Json ad = std::find(birimler.begin(), birimler.end(), Json("MESEM")) == birimler.end()
                          ? Json("MESEM") : Json("Açık Lise");
                      birimler.push_back(ad);
                      return ad;
                  },
                  [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) {
                      const Json &birimler = s.veri()["okul"]["birimler"];
                      return std::find(birimler.begin(), birimler.end(), iz) != birimler.end();
                  }});
    s.ekle("PUT", "/v1/yonetim/okul/birimler", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const Json &g = istek.json;
        if (!g.is_object() || !g.contains("birimler") || !g["birimler"].is_array())
            return gecersiz(QStringLiteral("Birim listesi okunamadı."));
        // The list is built aside and stored only once every name has passed, so one blank name
        // leaves the old units in place. Names are kept as sent, without trimming, and an empty
        // list is accepted.
        Json birimler = Json::array();
        for (const Json &b : g["birimler"]) {
            if (!b.is_string() || QString::fromStdString(b.get<std::string>()).trimmed().isEmpty())
                return gecersiz(QStringLiteral("Birim adı boş olamaz."));
            birimler.push_back(b);
        }
        // The sent list replaces the stored one completely; a unit that is not in the body is gone
        // afterwards.
        s.veri()["okul"]["birimler"] = birimler;
        return Yanit::json(Json{{"birimler", birimler}});
    });
}
