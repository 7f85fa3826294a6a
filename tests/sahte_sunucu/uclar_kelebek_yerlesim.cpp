// Exam seating of the fake service: the setup as the screens read it, one
// session in full, and the simple, deterministic placement, violation check
// and invigilator choice behind the session endpoints.
#include "kelebek_sahte.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <unordered_map>

namespace kelebek_sahte {

// This returns the live data and not a copy, so whatever is written through it stays for later
// requests.
Json &k(SahteSunucu &s)
{
    return s.veri()["kelebek"];
}

// A key that is missing, null or not text gives an empty string, so callers can compare without
// checking the type first.
std::string metin(const Json &j, const char *anahtar)
{
    const auto it = j.find(anahtar);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only whole numbers count. A 2.0 or a "2" in quotes gives the default, just like a missing key.
qint64 sayi(const Json &j, const char *anahtar, qint64 varsayilan)
{
    const auto it = j.find(anahtar);
    return it != j.end() && it->is_number_integer() ? it->get<qint64>() : varsayilan;
}

// Anything but a real true is false, so a missing key, a null or a 1 reads as not set.
bool bayrak(const Json &j, const char *anahtar)
{
    const auto it = j.find(anahtar);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

Yanit hata(int durum, const char *kod, const QString &mesaj)
{
    return Yanit::hata(durum, QString::fromLatin1(kod), mesaj);
}

// The data can pin today's date, which keeps tests independent of the day they run on. Without a
// readable date there, the real one is used.
QDate bugun(SahteSunucu &s)
{
    const QDate d = QDate::fromString(QString::fromStdString(metin(s.veri(), "bugun")), Qt::ISODate);
    return d.isValid() ? d : QDate::currentDate();
}

// Fixtures may give a date relative to today. With today at 2030-05-10, "+3" becomes 2030-05-13
// and "-1" becomes 2030-05-09. Text without a sign, or with no number after it, is returned as it
// is.
std::string gun(SahteSunucu &s, const std::string &tarih)
{
    if (!tarih.empty() && (tarih[0] == '+' || tarih[0] == '-')) {
        bool tamam = false;
        const int n = QString::fromStdString(tarih).toInt(&tamam);
        if (tamam)
            return bugun(s).addDays(n).toString(Qt::ISODate).toStdString();
    }
    return tarih;
}

// Gives minutes since midnight: "9:05" is 9 * 60 + 5 = 545. Text of another shape, such as "9.05",
// gives -1, which the session body check takes as a wrong time.
int dakika(const std::string &saat)
{
    static const QRegularExpression kalip(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const auto m = kalip.match(QString::fromStdString(saat));
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

// A session of today is not past yet, whatever its hour. One whose date cannot be read does not
// count as past either.
bool gecmis(SahteSunucu &s, const Json &o)
{
    const QDate d = QDate::fromString(QString::fromStdString(gun(s, metin(o, "tarih"))), Qt::ISODate);
    return d.isValid() && d < bugun(s);
}

// Two sessions on the same day whose times overlap.
bool ayniSaatte(SahteSunucu &s, const Json &a, const Json &b)
{
    // The dates are resolved first, so a fixture's "+1" and a written date for tomorrow are the
    // same day.
    if (gun(s, metin(a, "tarih")) != gun(s, metin(b, "tarih")))
        return false;
    const int a1 = dakika(metin(a, "baslangic")), a2 = dakika(metin(a, "bitis"));
    const int b1 = dakika(metin(b, "baslangic")), b2 = dakika(metin(b, "bitis"));
    // Touching ends do not overlap. A session from 09:00 to 09:40 (540 to 580) and one from 09:40
    // to 10:20 (580 to 620) fail on 580 < 580, so a teacher can take both.
    return a1 < b2 && b1 < a2;
}

// The grade has to be followed by a dash, a space or the end: "10-A" gives "10" and "HAZIRLIK B"
// gives "HAZIRLIK". A name such as "10A" does not match and stands for itself as a whole.
std::string duzey(const std::string &sinif)
{
    static const QRegularExpression kalip(QStringLiteral("^(\\d{1,2}|HAZIRLIK)(?:$|[-\\s])"));
    const auto m = kalip.match(QString::fromStdString(sinif));
    return m.hasMatch() ? m.captured(1).toStdString() : sinif;
}

// Gives the first match, or null. The pointer reaches into the list itself, so it must not be used
// after elements were added or removed.
Json *bul(Json &liste, const char *anahtar, const std::string &deger)
{
    for (Json &e : liste) {
        if (metin(e, anahtar) == deger)
            return &e;
    }
    return nullptr;
}

// A session of a school of real size looks its three hundred students up
// many times each: walking a list of a thousand for every look made the
// setup answer take seconds. The index is checked at every use, so a list
// that has changed since only costs building it again.
Json *ogrenci(SahteSunucu &s, const std::string &id)
{
    // The index outlives the call and is not tied to one server object, so its entries are only
    // hints and the list has the last word.
    static std::unordered_map<std::string, size_t> dizin;
    Json &liste = k(s)["ogrenciler"];
    const auto dizinde = [&]() -> Json * {
        const auto it = dizin.find(id);
        // An entry is believed only if its position still exists and still holds this student.
        // Otherwise, the list has changed since the index was built.
        if (it == dizin.end() || it->second >= liste.size() || metin(liste[it->second], "id") != id)
            return nullptr;
        return &liste[it->second];
    };
    if (Json *o = dizinde())
        return o;
    // A miss rebuilds the whole index, so asking for an unknown student costs a full walk. As
    // emplace keeps the first entry, a repeated id leads to its first student, as with bul.
    dizin.clear();
    for (size_t i = 0; i < liste.size(); ++i)
        dizin.emplace(metin(liste[i], "id"), i);
    return dizinde();
}

// Most callers test the result first, since a student without special needs has no entry and gives
// null.
Json *ozelDurum(SahteSunucu &s, const std::string &id)
{
    return bul(k(s)["ozel_durumlar"], "ogrenci_id", id);
}

Json *ogretmen(SahteSunucu &s, const std::string &id)
{
    return bul(k(s)["ogretmenler"], "id", id);
}

Json subeler(SahteSunucu &s)
{
    Json l = Json::array();
    // The sections come from the students themselves, in the order they first appear, so a section
    // without students is not listed.
    for (const Json &o : k(s)["ogrenciler"]) {
        Json *sube = nullptr;
        for (Json &e : l) {
            if (e["birim"] == o.value("birim", "") && e["sinif"] == o.value("sinif", ""))
                sube = &e;
        }
        if (!sube) {
            l.push_back(Json{{"birim", o.value("birim", "")}, {"cinsiyetsiz", 0}, {"ogrenci", 0},
                             {"sinif", o.value("sinif", "")}});
            // The pointer is taken after the push, because growing the array may move its
            // elements.
            sube = &l.back();
        }
        (*sube)["ogrenci"] = (*sube)["ogrenci"].get<int>() + 1;
        // A missing gender and a null one both count here, which tells how many students of a
        // section have none recorded.
        if (!o.contains("cinsiyet") || o["cinsiyet"].is_null())
            (*sube)["cinsiyetsiz"] = (*sube)["cinsiyetsiz"].get<int>() + 1;
    }
    return l;
}

// The name and grid of a setup room, with the defaults of keys it lacks.
void izgarayiAl(Json &hedef, const Json &salon)
{
    hedef["ad"] = salon.value("ad", "");
    // A room without a grid of its own gets 3 columns of desks for 2, in 5 rows, which makes 30
    // seats.
    hedef["sutun"] = sayi(salon, "sutun", 3);
    hedef["sira"] = sayi(salon, "sira", 5);
    hedef["kisi"] = sayi(salon, "kisi", 2);
    hedef["kapali"] = salon.value("kapali", Json::array());
}

// A session's room with its grid: the setup's room, or the copy kept in the
// session when the setup no longer has it.
Json oturumSalonu(SahteSunucu &s, const Json &os)
{
    // The grid goes into a copy, so the session's stored room stays as it was. The fields
    // izgarayiAl does not touch, such as the invigilators, come from the session.
    Json r = os;
    if (const Json *kurulum = bul(k(s)["salonlar"], "id", metin(os, "salon_id")))
        izgarayiAl(r, *kurulum);
    return r;
}


// Seats of a session by room: seat number to student id.
using Yerler = std::map<std::string, std::map<qint64, std::string>>;

// The maps sort by room and then by seat number, which the seat order in the answers rests on. If
// the list names a seat twice, the later entry wins.
Yerler yerleri(const Json &o)
{
    Yerler y;
    for (const Json &e : o.value("yerler", Json::array()))
        y[metin(e, "salon_id")][e["koltuk"].get<qint64>()] = metin(e, "ogrenci_id");
    return y;
}

// The stored list is replaced as a whole, so a change made to the result of yerleri takes effect
// only once it is written back here.
void yerleriYaz(Json &o, const Yerler &y)
{
    Json l = Json::array();
    for (const auto &[salon, koltuklar] : y) {
        for (const auto &[koltuk, ogr] : koltuklar)
            l.push_back(Json{{"salon_id", salon}, {"koltuk", koltuk}, {"ogrenci_id", ogr}});
    }
    o["yerler"] = l;
}

// The session's students: its sections' students but the excluded, section
// by section, then taken in turn from each section.
std::vector<std::string> oturumOgrencileri(SahteSunucu &s, const Json &o)
{
    std::vector<std::vector<std::string>> gruplar;
    const Json haric = o.value("haric", Json::array());
    for (const Json &sube : o.value("subeler", Json::array())) {
        std::vector<std::string> g;
        for (const Json &ogr : k(s)["ogrenciler"]) {
            // A section is its name together with its unit, as two units may use the same section
            // name.
            if (ogr.value("sinif", "") == metin(sube, "sinif") && ogr.value("birim", "") == metin(sube, "birim") &&
                std::find(haric.begin(), haric.end(), ogr["id"]) == haric.end())
                g.push_back(metin(ogr, "id"));
        }
        gruplar.push_back(std::move(g));
    }
    std::vector<std::string> sirali;
    // Each round takes the i-th student of every section that still has one, and a round that adds
    // nobody ends the loop. Sections a1 a2 a3 and b1 b2 give a1 b1 a2 b2 a3, so students seated
    // one after another tend to come from different sections.
    for (size_t i = 0;; ++i) {
        bool var = false;
        for (const auto &g : gruplar) {
            if (i < g.size()) {
                sirali.push_back(g[i]);
                var = true;
            }
        }
        if (!var)
            break;
    }
    return sirali;
}

// The unit and the section name are joined into one key, which makes two students' sections
// comparable at once. An unknown student gives an empty key.
std::string subesi(SahteSunucu &s, const std::string &ogrenciId)
{
    const Json *o = ogrenci(s, ogrenciId);
    return o ? o->value("birim", "") + "|" + o->value("sinif", "") : std::string();
}

// The subject belongs to the section within this session, so the same student can have another one
// in another session. A student whose section does not take part gives an empty text.
std::string dersi(SahteSunucu &s, const Json &oturum, const std::string &ogrenciId)
{
    const Json *o = ogrenci(s, ogrenciId);
    if (!o)
        return {};
    for (const Json &sube : oturum.value("subeler", Json::array())) {
        if (metin(sube, "sinif") == o->value("sinif", "") && metin(sube, "birim") == o->value("birim", ""))
            return metin(sube, "ders");
    }
    return {};
}

// No value means the gender is not known. The seating rules then leave the student out of account
// instead of treating the unknown as a gender of its own.
std::optional<std::string> cinsiyeti(SahteSunucu &s, const std::string &ogrenciId)
{
    const Json *o = ogrenci(s, ogrenciId);
    if (!o || !o->contains("cinsiyet") || !(*o)["cinsiyet"].is_string())
        return std::nullopt;
    return (*o)["cinsiyet"].get<std::string>();
}

// Places the given students into the free seats: a fixed room first, the
// front row for those who need it, a free desk mate for those who sit alone.
void bosKoltuklaraYerlestir(SahteSunucu &s, Json &o, const std::vector<std::string> &ogrenciler)
{
    // Seats already taken are kept and worked around, so whoever wants a fresh start has to empty
    // the list first, as yerlestir does.
    Yerler yerler = yerleri(o);
    const bool salonKurali = metin(k(s)["ayarlar"], "cinsiyet") == "salon";
    // Seats kept free beside students who sit alone. They are not in the seat list, so they need a
    // record of their own while the others are placed.
    std::map<std::string, std::set<qint64>> ayrilan;
    for (const std::string &id : ogrenciler) {
        const Json *ozel = ozelDurum(s, id);
        const std::string sabit = ozel ? metin(*ozel, "salon_id") : std::string();
        const bool onSira = ozel && bayrak(*ozel, "on_sira");
        const bool tek = ozel && bayrak(*ozel, "tek");
        const std::optional<std::string> cins = cinsiyeti(s, id);
        bool yerlesti = false;
        // Round 0 looks at the front row alone and is run only for students who need it. If no
        // room has such a seat left, round 1 takes any seat, so the need is a wish and not a
        // condition.
        for (int tur = onSira ? 0 : 1; tur < 2 && !yerlesti; ++tur) {
            for (Json &os : o["salonlar"]) {
                const std::string sid = metin(os, "salon_id");
                // The fixed room binds only if the session uses it. Otherwise the student may go
                // to any of its rooms instead of staying without a seat.
                if (!sabit.empty() && sabit != sid &&
                    std::any_of(o["salonlar"].begin(), o["salonlar"].end(),
                                [&](const Json &x) { return metin(x, "salon_id") == sabit; }))
                    continue;
                // A room that already has a gender turns the other one away. A student whose
                // gender is not known fits in any room.
                if (salonKurali && cins && os.contains("cinsiyet") && os["cinsiyet"].is_string() &&
                    os["cinsiyet"].get<std::string>() != *cins)
                    continue;
                const Izgara iz(oturumSalonu(s, os));
                auto &dolu = yerler[sid];
                auto &ayrik = ayrilan[sid];
                for (qint64 n = 1; n <= iz.koltuk() && !yerlesti; ++n) {
                    // Passes over closed seats, taken seats and those kept free beside someone who
                    // sits alone. Row 0 is the front row.
                    if (iz.kapali.count(n) || dolu.count(n) || ayrik.count(n) || (tur == 0 && iz.satir(n) > 0))
                        continue;
                    const std::optional<qint64> es = iz.es(n);
                    // Someone who sits alone cannot join a desk mate who is already there. A seat
                    // without a neighbour needs no such check.
                    if (tek && es && dolu.count(*es))
                        continue;
                    dolu[n] = id;
                    if (tek && es)
                        ayrik.insert(*es);
                    // The first student of known gender decides the room's gender for those who
                    // follow. It is stored in the session, so the answer can show it.
                    if (salonKurali && cins && (!os.contains("cinsiyet") || os["cinsiyet"].is_null()))
                        os["cinsiyet"] = *cins;
                    yerlesti = true;
                }
                if (yerlesti)
                    break;
            }
        }
    }
    // Students who found no seat are simply missing from the list. tamOturum finds them by
    // comparing it with the session's students.
    yerleriYaz(o, yerler);
}

// The other sessions whose times overlap this one's, found once for all
// the teachers a caller looks at: a school's year of sessions against each
// teacher made the setup answer take seconds.
std::vector<const Json *> ayniSaattekiler(SahteSunucu &s, const Json &o)
{
    // The pointers reach into the stored sessions, so the list must not be kept once sessions are
    // added or removed.
    std::vector<const Json *> l;
    for (const Json &diger : k(s)["oturumlar"]) {
        // The session itself is recognised by its id, not its address, so its own invigilators
        // never count as busy because of it.
        if (diger["id"] != o["id"] && ayniSaatte(s, o, diger))
            l.push_back(&diger);
    }
    return l;
}

// Whether a session has the teacher invigilating in one of its rooms.
bool gozetmeni(const Json &oturum, const Json &ogretmenId)
{
    // Looks the keys up with find, as the session is const and fixture rooms may have no
    // invigilator list at all.
    const auto salonlar = oturum.find("salonlar");
    if (salonlar == oturum.end() || !salonlar->is_array())
        return false;
    for (const Json &os : *salonlar) {
        const auto g = os.find("gozetmenler");
        if (g != os.end() && g->is_array() && std::find(g->begin(), g->end(), ogretmenId) != g->end())
            return true;
    }
    return false;
}

// Finds the overlapping sessions anew on each call. That suits a look at single teachers, while a
// loop over the whole staff should find them once, as gozetmenAta does.
bool mesgulOgretmen(SahteSunucu &s, const Json &o, const std::string &ogretmenId)
{
    const std::vector<const Json *> l = ayniSaattekiler(s, o);
    const Json id = ogretmenId;
    return std::any_of(l.begin(), l.end(), [&id](const Json *d) { return gozetmeni(*d, id); });
}

// The least busy teachers first; administrators, the exempt and those busy
// at the same time take no automatic duty.
void gozetmenAta(SahteSunucu &s, Json &o)
{
    std::vector<const Json *> adaylar;
    const Json muaflar = k(s)["ayarlar"].value("muaflar", Json::array());
    const std::vector<const Json *> cakisanlar = ayniSaattekiler(s, o);
    for (const Json &t : k(s)["ogretmenler"]) {
        if (metin(t, "rol") == "ogretmen" && std::find(muaflar.begin(), muaflar.end(), t["id"]) == muaflar.end() &&
            std::none_of(cakisanlar.begin(), cakisanlar.end(), [&t](const Json *d) { return gozetmeni(*d, t["id"]); }))
            adaylar.push_back(&t);
    }
    // Fewest duties first, then by name. The sort is stable, so teachers equal in both keep their
    // order in the data and the choice is the same each time.
    std::stable_sort(adaylar.begin(), adaylar.end(), [](const Json *a, const Json *b) {
        if (sayi(*a, "gorev_sayisi", 0) != sayi(*b, "gorev_sayisi", 0))
            return sayi(*a, "gorev_sayisi", 0) < sayi(*b, "gorev_sayisi", 0);
        return metin(*a, "ad_soyad") < metin(*b, "ad_soyad");
    });
    // The position runs on from room to room, so no teacher gets two rooms of the session. With
    // three candidates and two rooms asking for two each, the first room gets two and the second
    // gets one.
    size_t sira = 0;
    // With "yok" nobody is chosen, but the loop still runs and leaves the rooms with empty lists.
    const bool otomatik = metin(o, "gozetmen_atama") != "yok";
    for (Json &os : o["salonlar"]) {
        Json g = Json::array();
        for (qint64 i = 0; otomatik && i < sayi(os, "gozetmen_sayisi", 1) && sira < adaylar.size(); ++i)
            g.push_back((*adaylar[sira++])["id"]);
        os["gozetmenler"] = g;
    }
}

void yerlestir(SahteSunucu &s, Json &o, const std::vector<std::string> &disarida)
{
    // The seats and the rooms' genders have to be cleared first. bosKoltuklaraYerlestir would
    // otherwise work around the old seats and turn students away from rooms by their old gender.
    o["yerler"] = Json::array();
    for (Json &os : o["salonlar"])
        os["cinsiyet"] = nullptr;
    std::vector<std::string> ogrenciler = oturumOgrencileri(s, o);
    // The students named in disarida take part in the exam but get no seat here, so the answer
    // lists them as not placed.
    std::erase_if(ogrenciler, [&](const std::string &id) {
        return std::find(disarida.begin(), disarida.end(), id) != disarida.end();
    });
    bosKoltuklaraYerlestir(s, o, ogrenciler);
    o["yerlesti"] = true;
    // The invigilators are replaced along with the seats, so a caller that wants to keep the old
    // ones must save them before.
    gozetmenAta(s, o);
}

// A fixture session marked placed gets its seats on first use.
void hazirla(SahteSunucu &s, Json &o)
{
    // Placing writes the "yerler" key, so this happens once per session and later calls return at
    // once. That makes it cheap to call before each read.
    if (bayrak(o, "yerlesti") && !o.contains("yerler")) {
        std::vector<std::string> disarida;
        for (const Json &id : o.value("ilk_yerlesimde_yok", Json::array()))
            disarida.push_back(id.get<std::string>());
        // A copy of the rooms as the fixture has them, taken before yerlestir overwrites their
        // invigilators.
        const Json gozetmenler = o["salonlar"];
        yerlestir(s, o, disarida);
        // The fixture's own invigilators stay, and only in their rooms.
        std::set<std::string> sabit;
        // Gathers the fixture's own invigilators from all rooms, so that the automatic choice
        // cannot put one of them into a second room.
        for (const Json &os : gozetmenler) {
            for (const Json &id : os.value("gozetmenler", Json::array()))
                sabit.insert(id.get<std::string>());
        }
        // Placing neither adds nor reorders rooms, so the same index means the same room in the
        // copy and in the session.
        for (size_t i = 0; i < gozetmenler.size(); ++i) {
            Json &g = o["salonlar"][i]["gozetmenler"];
            if (!gozetmenler[i].value("gozetmenler", Json::array()).empty()) {
                g = gozetmenler[i]["gozetmenler"];
                continue;
            }
            // A room without invigilators in the fixture keeps its automatic ones, less those
            // fixed elsewhere. If T1 is fixed in room A and was also chosen for B, B loses T1 and
            // may have fewer than it asks for.
            Json kalan = Json::array();
            for (const Json &id : g) {
                if (!sabit.count(id.get<std::string>()))
                    kalan.push_back(id);
            }
            g = kalan;
        }
    }
}

Json ihlaller(SahteSunucu &s, const Json &o)
{
    Json l = Json::array();
    const Yerler yerler = yerleri(o);
    const std::string kural = metin(k(s)["ayarlar"], "cinsiyet");
    // A violation names one seat, or two when it concerns a pair, and "koltuk2" is left out in the
    // first case.
    const auto ekle = [&](const char *tur, const std::string &salon, qint64 a, std::optional<qint64> b = std::nullopt) {
        Json i{{"tur", tur}, {"salon_id", salon}, {"koltuk", a}};
        if (b)
            i["koltuk2"] = *b;
        l.push_back(i);
    };
    for (const Json &os : o.value("salonlar", Json::array())) {
        const std::string sid = metin(os, "salon_id");
        const auto it = yerler.find(sid);
        if (it == yerler.end())
            continue;
        const Izgara iz(oturumSalonu(s, os));
        std::optional<std::string> ilkCinsiyet;
        bool karisik = false;
        for (const auto &[n, id] : it->second) {
            const Json *ozel = ozelDurum(s, id);
            const std::optional<std::string> cins = cinsiyeti(s, id);
            if (cins) {
                // The first known gender in seat order is what the room is measured by. The first
                // seat that differs is reported, and karisik keeps the room from being reported
                // again.
                if (!ilkCinsiyet)
                    ilkCinsiyet = cins;
                else if (*ilkCinsiyet != *cins && !karisik && kural == "salon") {
                    karisik = true;
                    ekle("cinsiyet_salon", sid, n);
                }
            }
            // A pair is looked at from its lower seat only, so two desk mates give one violation
            // and not two.
            if (const std::optional<qint64> es = iz.es(n); es && *es > n && it->second.count(*es)) {
                const std::string &diger = it->second.at(*es);
                // Desk mates of the same section are reported as that alone. The same exam,
                // meaning equal subject and grade as with 10-A and 10-B, is looked at only for
                // different sections.
                if (subesi(s, id) == subesi(s, diger))
                    ekle("sube_sira", sid, n, *es);
                else if (dersi(s, o, id) == dersi(s, o, diger) &&
                         duzey(ogrenci(s, id) ? metin(*ogrenci(s, id), "sinif") : "") ==
                             duzey(ogrenci(s, diger) ? metin(*ogrenci(s, diger), "sinif") : ""))
                    ekle("sinav_sira", sid, n, *es);
                const std::optional<std::string> c2 = cinsiyeti(s, diger);
                if (kural == "sira" && cins && c2 && *cins != *c2)
                    ekle("cinsiyet_sira", sid, n, *es);
                const Json *ozel2 = ozelDurum(s, diger);
                // It is enough that one of the two should sit alone, and the pair is still
                // reported once.
                if ((ozel && bayrak(*ozel, "tek")) || (ozel2 && bayrak(*ozel2, "tek")))
                    ekle("tek", sid, n, *es);
            }
            // A row has columns times seats per desk, so the seat behind is that many further on:
            // with 3 columns of 2, seat 10 is behind seat 4. From the last row the number runs
            // past the room and no student is found there.
            const qint64 arka = n + iz.sutun * iz.kisi;
            if (it->second.count(arka) && subesi(s, id) == subesi(s, it->second.at(arka)))
                ekle("sube_on_arka", sid, n, arka);
            if (ozel && bayrak(*ozel, "on_sira") && iz.satir(n) > 0)
                ekle("on_sira", sid, n);
            // A student with a fixed room is reported here also when the session does not use that
            // room and the placement had to choose another.
            if (ozel && !metin(*ozel, "salon_id").empty() && metin(*ozel, "salon_id") != sid)
                ekle("sabit_salon", sid, n);
        }
    }
    // A fixture can add violations of its own, which are shown only while the session is placed.
    if (bayrak(o, "yerlesti")) {
        for (const Json &e : o.value("ek_ihlaller", Json::array()))
            l.push_back(e);
    }
    return l;
}

Json tamOturum(SahteSunucu &s, Json &o)
{
    // The session is not const for this reason: reading it may be what gives a fixture session its
    // seats.
    hazirla(s, o);
    const Yerler yerler = yerleri(o);
    const std::vector<std::string> ogrenciler = oturumOgrencileri(s, o);
    const Json nedenler = o.value("yayin_nedenleri", Json::array());
    Json oturum{{"id", o["id"]},
                {"ad", o["ad"]},
                {"tarih", gun(s, metin(o, "tarih"))},
                {"ders_saati", o.value("ders_saati", Json())},
                {"baslangic", o["baslangic"]},
                {"bitis", o["bitis"]},
                {"yerlesti", bayrak(o, "yerlesti")},
                {"yayinda", bayrak(o, "yayinda")},
                {"gecmis", gecmis(s, o)},
                {"yayin_bekliyor", bayrak(o, "yayinda") && !nedenler.empty()},
                {"yayin_nedenleri", nedenler},
                {"gozetmen_atama", o.value("gozetmen_atama", "otomatik")}};

    Json subeListesi = Json::array();
    for (const Json &sube : o.value("subeler", Json::array())) {
        Json e = sube;
        // Counts the students who really take the exam, so those excluded from a section are not
        // in its number.
        e["ogrenci"] = std::count_if(ogrenciler.begin(), ogrenciler.end(), [&](const std::string &id) {
            return subesi(s, id) == metin(sube, "birim") + "|" + metin(sube, "sinif");
        });
        subeListesi.push_back(e);
    }

    Json salonlar = Json::array();
    qint64 kapasite = 0;
    qint64 yerlesen = 0;
    for (const Json &os : o.value("salonlar", Json::array())) {
        const Json salon = oturumSalonu(s, os);
        const Izgara iz(salon);
        // Closed seats are taken off only if they lie within the grid. In a room of 30 with seats
        // 4 and 35 closed, the capacity is 29.
        kapasite += iz.koltuk() - qint64(std::count_if(iz.kapali.begin(), iz.kapali.end(),
                                                       [&](qint64 n) { return n >= 1 && n <= iz.koltuk(); }));
        Json g = Json::array();
        for (const Json &id : os.value("gozetmenler", Json::array())) {
            const Json *t = ogretmen(s, id.get<std::string>());
            // A teacher who is no longer in the data is shown by id, so the room's list keeps its
            // length.
            g.push_back(Json{{"id", id}, {"ad_soyad", t ? metin(*t, "ad_soyad") : id.get<std::string>()}});
        }
        Json koltuklar = Json::array();
        if (const auto it = yerler.find(metin(os, "salon_id")); it != yerler.end()) {
            for (const auto &[n, id] : it->second) {
                const Json *ogr = ogrenci(s, id);
                const Json *ozel = ozelDurum(s, id);
                // A seat whose student is no longer in the data is left out and does not count as
                // placed.
                if (!ogr)
                    continue;
                ++yerlesen;
                koltuklar.push_back(Json{{"koltuk", n},
                                         {"ogrenci_id", id},
                                         {"numara", ogr->value("numara", Json())},
                                         {"ad", ogr->value("ad", Json())},
                                         {"soyad", ogr->value("soyad", Json())},
                                         {"sinif", ogr->value("sinif", Json())},
                                         {"birim", ogr->value("birim", "")},
                                         {"ders", dersi(s, o, id)},
                                         {"cinsiyet", ogr->value("cinsiyet", Json())},
                                         {"on_sira", ozel && bayrak(*ozel, "on_sira")},
                                         {"tek", ozel && bayrak(*ozel, "tek")}});
            }
        }
        salonlar.push_back(Json{{"id", os["salon_id"]},
                                {"ad", salon.value("ad", "")},
                                {"sutun", iz.sutun},
                                {"sira", iz.sira},
                                {"kisi", iz.kisi},
                                {"kapali", salon.value("kapali", Json::array())},
                                {"gozetmen_sayisi", os.value("gozetmen_sayisi", 1)},
                                {"cinsiyet", os.value("cinsiyet", Json())},
                                {"gozetmenler", g},
                                {"yerler", koltuklar}});
    }

    Json yerlesmeyen = Json::array();
    // Before the placement nobody has a seat, and the list would hold the whole exam, so it stays
    // empty until then.
    if (bayrak(o, "yerlesti")) {
        std::set<std::string> oturan;
        for (const auto &[salon, koltuklar] : yerler) {
            for (const auto &[n, id] : koltuklar)
                oturan.insert(id);
        }
        for (const std::string &id : ogrenciler) {
            const Json *ogr = ogrenci(s, id);
            if (!oturan.count(id) && ogr)
                yerlesmeyen.push_back(Json{{"ogrenci_id", id},
                                           {"numara", ogr->value("numara", Json())},
                                           {"ad", ogr->value("ad", Json())},
                                           {"soyad", ogr->value("soyad", Json())},
                                           {"sinif", ogr->value("sinif", Json())},
                                           {"birim", ogr->value("birim", "")}});
        }
    }

    Json durumlar = Json::array();
    // Qt counts Monday as 1 and Sunday as 7, and the weekday of a standing duty is compared with
    // that.
    const int haftaGunu =
        QDate::fromString(QString::fromStdString(gun(s, metin(o, "tarih"))), Qt::ISODate).dayOfWeek();
    const std::vector<const Json *> cakisanlar = ayniSaattekiler(s, o);
    for (const Json &t : k(s)["ogretmenler"]) {
        Json d{{"id", t["id"]}};
        // The last of them the teacher invigilates in names the duty.
        for (const Json *diger : cakisanlar) {
            if (gozetmeni(*diger, t["id"]))
                d["sinav"] = (*diger)["ad"];
        }
        for (const Json &n : k(s).value("nobetler", Json::array())) {
            const qint64 hg = sayi(n, "hafta_gunu", 0);
            // A duty with weekday 0, or without one, applies on every day.
            if (n["ogretmen_id"] == t["id"] && (hg == 0 || hg == haftaGunu))
                d["nobet"] = n["yer"];
        }
        // The entry starts with the id alone, so a size above 1 means that an exam or a duty was
        // found. Teachers who are free are not listed.
        if (d.size() > 1)
            durumlar.push_back(d);
    }

    return Json{{"oturum", oturum},
                {"cinsiyet_kurali", metin(k(s)["ayarlar"], "cinsiyet")},
                {"subeler", subeListesi},
                {"haric", o.value("haric", Json::array())},
                {"salonlar", salonlar},
                {"yerlesmeyen", yerlesmeyen},
                {"ihlaller", ihlaller(s, o)},
                {"gozetmen_durumlari", durumlar},
                {"ozet", {{"ogrenci", qint64(ogrenciler.size())}, {"yerlesen", yerlesen}, {"kapasite", kapasite}}}};
}

Json kurulum(SahteSunucu &s)
{
    Json ozel = Json::array();
    for (const Json &d : k(s)["ozel_durumlar"]) {
        // The student's details are added to a copy, so the stored special needs keep just the
        // student's id.
        Json e = d;
        if (const Json *ogr = ogrenci(s, metin(d, "ogrenci_id"))) {
            for (const char *a : {"numara", "ad", "soyad", "sinif", "birim"})
                e[a] = ogr->value(a, Json());
        }
        ozel.push_back(e);
    }
    Json oturumlar = Json::array();
    for (Json &o : k(s)["oturumlar"]) {
        // Each session is built in full and then cut down to a summary. The list therefore agrees
        // with the single session's answer, and listing also makes the fixture sessions ready.
        const Json tam = tamOturum(s, o);
        Json subeAdlari = Json::array();
        for (const Json &sube : tam["subeler"])
            subeAdlari.push_back(sube["sinif"]);
        Json ozet = tam["oturum"];
        // These belong to the screen of a single session, so the summary goes without them.
        ozet.erase("yayin_bekliyor");
        ozet.erase("yayin_nedenleri");
        ozet.erase("gozetmen_atama");
        ozet["ogrenci"] = tam["ozet"]["ogrenci"];
        ozet["salon"] = tam["salonlar"].size();
        ozet["subeler"] = subeAdlari;
        oturumlar.push_back(ozet);
    }
    return Json{{"ayarlar", k(s)["ayarlar"]},          {"salonlar", k(s)["salonlar"]},
                {"subeler", subeler(s)},               {"ogretmenler", k(s)["ogretmenler"]},
                {"ozel_durumlar", ozel},               {"oturumlar", oturumlar}};
}

// The fields of a session body, checked as the service checks them.
std::optional<Yanit> oturumGovdesiAl(SahteSunucu &s, const Json &g, Json &o)
{
    // Every check comes before the first write to the session, so a refused body leaves it as it
    // was. The first check that fails decides the error code.
    if (!g.is_object())
        return hata(400, "gecersiz_istek", QStringLiteral("İstek gövdesi okunamadı."));
    if (QString::fromStdString(metin(g, "ad")).trimmed().isEmpty())
        return hata(400, "ad_bos", QStringLiteral("Sınavın adı boş olamaz."));
    if (!QDate::fromString(QString::fromStdString(metin(g, "tarih")), Qt::ISODate).isValid())
        return hata(400, "tarih_gecersiz", QStringLiteral("Sınavın tarihi geçersiz."));
    if (dakika(metin(g, "baslangic")) < 0 || dakika(metin(g, "bitis")) < 0)
        return hata(400, "saat_gecersiz", QStringLiteral("Başlangıç ve bitiş saatini SS:DD biçiminde yazın."));
    if (!g.value("subeler", Json()).is_array() || g["subeler"].empty())
        return hata(400, "sube_yok", QStringLiteral("En az bir şube seçin."));
    if (!g.value("salonlar", Json()).is_array() || g["salonlar"].empty())
        return hata(400, "salon_yok", QStringLiteral("En az bir salon seçin."));
    // A key the body lacks is stored as null and does not keep its old value, so an edit has to
    // send the whole form.
    for (const char *a : {"ad", "tarih", "ders_saati", "baslangic", "bitis", "subeler", "haric", "gozetmen_atama"})
        o[a] = g.value(a, Json());
    Json salonlar = Json::array();
    for (const Json &gs : g["salonlar"]) {
        Json yeni{{"salon_id", metin(gs, "salon_id")}, {"gozetmen_sayisi", sayi(gs, "gozetmen_sayisi", 1)},
                  {"gozetmenler", Json::array()}};
        if (o.contains("salonlar")) {
            // Only the room's id and its number of invigilators are read from the body. The people
            // already chosen are carried over from the session, or an edit of the form would lose
            // them.
            if (const Json *eski = bul(o["salonlar"], "salon_id", metin(gs, "salon_id")))
                yeni["gozetmenler"] = (*eski).value("gozetmenler", Json::array());
        }
        if (const Json *kurulum = bul(k(s)["salonlar"], "id", metin(gs, "salon_id"))) {
            // The grid is copied into the session as well, so that oturumSalonu still has one
            // after the room is removed from the setup.
            izgarayiAl(yeni, *kurulum);
        } else if (o.contains("salonlar")) {
            // A room the setup no longer has is taken over whole from the session, as its grid
            // exists nowhere else.
            if (const Json *eski = bul(o["salonlar"], "salon_id", metin(gs, "salon_id")))
                yeni = *eski;
        }
        salonlar.push_back(yeni);
    }
    o["salonlar"] = salonlar;
    return std::nullopt;
}

void nedenEkle(Json &o, const char *neden)
{
    // Nobody has been told about an unpublished session, so there is nothing to publish again.
    if (!bayrak(o, "yayinda"))
        return;
    Json &l = o["yayin_nedenleri"];
    // The key may be missing or null, and is turned into a list before anything is searched or
    // added.
    if (!l.is_array())
        l = Json::array();
    // A reason is listed once however often it arises, so moving a session twice leaves a single
    // "zaman".
    if (std::find(l.begin(), l.end(), neden) == l.end())
        l.push_back(neden);
}

} // namespace kelebek_sahte
