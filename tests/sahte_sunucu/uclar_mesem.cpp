// MESEM: the lessons of a day from the weekly programme, the attendance
// sheets and their records, the day decisions, the lesson-name and class
// pools, the programme with its settings, and the report data.
//
// Everything lives in mesem.json: the programme entries under "program", the
// attendance records (one per day, hour and class or branch) under
// "yoklamalar", the decisions by day under "kararlar", the hand-added classes
// under "elle_siniflar" and the classes of other units taken into the pool
// under "ek_siniflar". The students are the school's (ogrenciler.json); the
// MESEM unit's own students wait under "ogrenciler" and join the school's
// list at the first MESEM request, so the other screens' fixtures keep their
// counts.
//
// A test makes an endpoint fail with veri()["mesem_hata"]["GET /v1/mesem/gun"]
// = {"durum": 503, "mesaj": "..."} and lets it answer again by removing it.
#include "sahte_ortak.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>

using namespace sahte;

namespace {

// The key by which programme entries, attendance records and pool lists are matched. An empty dal
// stands for the whole class. The programme and the attendance records can hold whole classes and
// single branches side by side, while the pool holds whole classes.
struct Sinif
{
    QString birim;
    QString sinif;
    QString dal;

    // Compares all three fields, so a whole class and one of its branches are different keys.
    // Where a branch should count as its class, the callers compare butun() instead.
    bool operator==(const Sinif &) const = default;
    Sinif butun() const { return {birim, sinif, {}}; }
    // The "dal" key is left out for a whole class rather than written empty. Programme entries and
    // attendance records are built on top of this object, so they carry the same form.
    Json json() const
    {
        Json j{{"birim", str(birim)}, {"sinif", str(sinif)}};
        if (!dal.isEmpty())
            j["dal"] = str(dal);
        return j;
    }
    // The name as people read it, used in the clash message and inside a record's id: 11-A of unit
    // X and branch Y gives "11-A (X) · Y", and without unit and branch just "11-A".
    QString ad() const
    {
        QString a = birim.isEmpty() ? sinif : sinif + QStringLiteral(" (") + birim + QLatin1Char(')');
        return dal.isEmpty() ? a : a + QStringLiteral(" · ") + dal;
    }
    // A whole class holds the students of all its branches.
    bool ogrencisi(const Json &o) const
    {
        // The branch is compared only when this key has one. For a single branch, students without
        // a branch or with another one fall out.
        return metin(o, "birim") == birim && metin(o, "sinif") == sinif && (dal.isEmpty() || metin(o, "dal") == dal);
    }
    // Reads the three key fields and ignores the rest, so it works on a programme entry, an
    // attendance record, a pool item or a class sent in a request.
    static Sinif oku(const Json &j) { return {metin(j, "birim"), metin(j, "sinif"), metin(j, "dal")}; }
};

// The one way into the "mesem" part of the store. Each call repairs the shape first, so the code
// below can index the lists and objects without testing for them. The reference points into the
// server's own data: writing through it changes later answers.
Json &mesem(SahteSunucu &s)
{
    // Indexing creates the key with a null value when a test set up no MESEM data; the next test
    // turns that null into an empty object.
    Json &m = s.veri()["mesem"];
    if (!m.is_object())
        m = Json::object();
    // Runs once per set of waiting students: the key is erased here, so later calls pass over the
    // block until a test puts new ones in.
    if (m.contains("ogrenciler")) {
        // A copy, not a reference, because the erase on the next line destroys the array in the
        // store.
        const Json gelenler = m["ogrenciler"];
        m.erase("ogrenciler");
        for (const Json &o : gelenler) {
            // A student whose id the school already has is dropped, which keeps ids single in the
            // school's list.
            if (!ogrenciBul(s, metin(o, "id")))
                ogrenciler(s).push_back(o);
        }
    }
    // A missing list, or a value of another type, becomes an empty array. A list that is already
    // an array stays as it is, so calling this often does not lose anything.
    for (const char *liste : {"program", "yoklamalar", "dersler", "ek_siniflar", "elle_siniflar"}) {
        if (!m.contains(liste) || !m[liste].is_array())
            m[liste] = Json::array();
    }
    // Both are objects keyed by the ISO date text, unlike the lists above.
    for (const char *nesne : {"kararlar", "tatiller"}) {
        if (!m.contains(nesne) || !m[nesne].is_object())
            m[nesne] = Json::object();
    }
    return m;
}

// The MESEM weekdays as QDate counts them, 1 for Monday to 7 for Sunday. Without a setting they
// are Monday to Friday. The order is the stored one, and meslektasDersi() searches the week in
// that order.
QList<int> gunler(SahteSunucu &s)
{
    QList<int> l;
    for (const Json &g : mesem(s).value("gunler", Json::array({1, 2, 3, 4, 5})))
        l.append(g.get<int>());
    return l;
}

// Finds an account by its id; null when there is none. The pointer goes into the stored list, so
// it must not be kept across a change of that list.
const Json *kullanici(SahteSunucu &s, const QString &id)
{
    for (const Json &k : s.veri()["kullanicilar"]) {
        if (metin(k, "id") == id)
            return &k;
    }
    return nullptr;
}

// The account's present name wins over the name stored in the entry, so a renamed teacher shows
// the new name at once. The entry's own "ogretmen" text serves when its id matches no account.
QString ogretmenAdi(SahteSunucu &s, const Json &ders)
{
    if (const Json *k = kullanici(s, metin(ders, "ogretmen_id")))
        return metin(*k, "ad_soyad");
    return metin(ders, "ogretmen");
}

// Text that is no ISO date gives an invalid QDate, whose dayOfWeek() is 0. The handlers therefore
// test isValid() before they use a date from a request.
QDate tarihOku(const QString &metin)
{
    return QDate::fromString(metin, Qt::ISODate);
}

// The holiday's name on that date, or nothing. A value that is not a text counts as no holiday.
std::optional<QString> tatil(SahteSunucu &s, const QString &tarih)
{
    // The reference is const, and a const Json may not be indexed with a key it lacks; that is why
    // contains() is asked before the index.
    const Json &t = mesem(s)["tatiller"];
    if (t.contains(str(tarih)) && t[str(tarih)].is_string())
        return QString::fromStdString(t[str(tarih)].get<std::string>());
    return std::nullopt;
}

// The head shared by the day's lessons and the decision answers. Callers add their own keys to the
// object it returns.
Json gunBilgisi(SahteSunucu &s, const QString &tarih)
{
    const int gun = tarihOku(tarih).dayOfWeek();
    const std::optional<QString> t = tatil(s, tarih);
    // "mesem_gunu" depends on the weekday alone and "tatil" on the date alone. A holiday on a
    // Monday gives true and the holiday's name, and the reader has to weigh both.
    return Json{{"tarih", str(tarih)}, {"bugun", str(bugun(s))}, {"gun", gun},
                {"mesem_gunu", gunler(s).contains(gun)}, {"tatil", t ? Json(str(*t)) : Json(nullptr)}};
}

// The pool's classes: those of the MESEM unit's students, those of other
// units taken in, and those added by hand.
QList<Sinif> havuzSiniflari(SahteSunucu &s)
{
    // With no unit set, no class comes from the students, and the pool is made of the two stored
    // lists.
    const QString birim = metin(mesem(s), "birim");
    QList<Sinif> l;
    // Keeps the order of first appearance and drops repeats and empty names, so thirty students of
    // one class give one entry.
    const auto ekle = [&](const Sinif &c) {
        if (!c.sinif.isEmpty() && !l.contains(c))
            l.append(c);
    };
    for (const Json &o : ogrenciler(s)) {
        // Graduates do not keep a class in the pool. The branch is left empty on purpose: the pool
        // holds whole classes.
        if (!mezun(o) && !birim.isEmpty() && metin(o, "birim") == birim)
            ekle({birim, metin(o, "sinif"), {}});
    }
    for (const char *liste : {"ek_siniflar", "elle_siniflar"}) {
        // The branch is cut off before the test for repeats, so two entries for branches of one
        // class end as a single pool class.
        for (const Json &c : mesem(s)[liste])
            ekle(Sinif::oku(c).butun());
    }
    return l;
}

// Tells whether a class is on the hand-added list. Only the stored side is reduced to the whole
// class, so the caller has to pass a key without a branch.
bool elle(SahteSunucu &s, const Sinif &c)
{
    for (const Json &e : mesem(s)["elle_siniflar"]) {
        if (Sinif::oku(e).butun() == c)
            return true;
    }
    return false;
}

// Every class of the school: those of its students and those added by hand.
QList<Sinif> okulSiniflari(SahteSunucu &s)
{
    QList<Sinif> l;
    for (const Json &o : ogrenciler(s)) {
        // Built without the branch, so the students of all branches of a class lead to one entry.
        const Sinif c{metin(o, "birim"), metin(o, "sinif"), {}};
        if (!mezun(o) && !c.sinif.isEmpty() && !l.contains(c))
            l.append(c);
    }
    // The pool comes after the students' classes, which brings in the classes that have no
    // students yet.
    for (const Sinif &c : havuzSiniflari(s)) {
        if (!l.contains(c))
            l.append(c);
    }
    return l;
}

// Copies of the students of a class or branch, graduates left out. Changing a copy does not reach
// the school's list; renaming a class goes through ogrenciler() for that reason.
QList<Json> sinifOgrencileri(SahteSunucu &s, const Sinif &c)
{
    QList<Json> l;
    for (const Json &o : ogrenciler(s)) {
        if (!mezun(o) && c.ogrencisi(o))
            l.append(o);
    }
    return l;
}

// A class with its student count and the count of each branch. Branches are found from the
// students, so a branch nobody attends does not appear, and a hand-added class without students
// gives 0 and an empty list.
Json sinifKaydi(SahteSunucu &s, const Sinif &c)
{
    const QList<Json> ogr = sinifOgrencileri(s, c);
    QStringList dallar;
    for (const Json &o : ogr) {
        if (!metin(o, "dal").isEmpty() && !dallar.contains(metin(o, "dal")))
            dallar.append(metin(o, "dal"));
    }
    Json d = Json::array();
    // Students without a branch are in the class's total but in no branch: of 20 students with 12
    // in one branch and 5 in another, "ogrenci" is 20 and "dallar" holds 12 and 5.
    for (const QString &dal : dallar)
        d.push_back(Json{{"dal", str(dal)}, {"ogrenci", sinifOgrencileri(s, {c.birim, c.sinif, dal}).size()}});
    Json j = c.json();
    j["ogrenci"] = ogr.size();
    j["dallar"] = d;
    return j;
}

// The full programme with everything needed to edit it. The GET sends it, and the writes of a
// teacher's week, a class's week and the settings answer with it too, so a change of its keys
// reaches all of them.
Json programJson(SahteSunucu &s)
{
    Json &m = mesem(s);
    Json program = Json::array();
    for (const Json &d : m["program"]) {
        // A copy, so that the looked-up teacher name goes into the answer and not into the store,
        // where it would grow old.
        Json e = d;
        e["ogretmen"] = str(ogretmenAdi(s, d));
        program.push_back(e);
    }
    Json siniflar = Json::array();
    for (const Sinif &c : okulSiniflari(s))
        siniflar.push_back(sinifKaydi(s, c));
    Json ogretmenler = Json::array();
    for (const Json &k : s.veri()["kullanicilar"]) {
        // An account without "aktif" counts as active. Inactive accounts are left out of this
        // list, yet their lessons still show their name, because ogretmenAdi() searches all
        // accounts.
        if (k.value("aktif", true))
            ogretmenler.push_back(Json{{"id", k["id"]}, {"ad_soyad", k["ad_soyad"]}, {"rol", k["rol"]}});
    }
    // The defaults are repeated wherever these settings are read: days 1 to 5, 14 hours, lunch
    // after 5. They have to agree in all those places, or two answers would describe different
    // programmes.
    return Json{{"gunler", m.value("gunler", Json::array({1, 2, 3, 4, 5}))},
                {"saat_sayisi", m.value("saat_sayisi", 14)},
                {"ogle_arasi", m.value("ogle_arasi", 5)},
                {"program", program},
                {"siniflar", siniflar},
                {"dersler", m["dersler"]},
                {"ogretmenler", ogretmenler}};
}

// The attendance record of a class or branch at an hour of a day.
Json *kayit(SahteSunucu &s, const QString &tarih, int saat, const Sinif &c)
{
    for (Json &y : mesem(s)["yoklamalar"]) {
        // The match is exact, branch included: a record taken for the whole class is not found
        // when a branch is asked for. The pointer returned is into the "yoklamalar" array and does
        // not outlive an insertion or removal there.
        if (metin(y, "tarih") == tarih && y.value("saat", 0) == saat && Sinif::oku(y) == c)
            return &y;
    }
    return nullptr;
}

// A record in short form, as seen from one class. The class is passed apart from the record
// because the list of the absent may name students of other classes as well.
Json kayitJson(SahteSunucu &s, const Json &y, const Sinif &c)
{
    int yok = 0;
    for (const Json &id : y.value("yoklar", Json::array())) {
        const Json *o = ogrenciBul(s, QString::fromStdString(id.get<std::string>()));
        // Counts those who are in the class now. If two classes share a lesson with 3 absent, 2 of
        // them from this class, the result is 2. An id the school no longer knows, or a student
        // who has moved, adds 0.
        yok += o && c.ogrencisi(*o) ? 1 : 0;
    }
    // The id is put together from date, hour and class name, the same three things kayit()
    // searches by, so it stays the same when the record is edited.
    return Json{{"id", str(metin(y, "tarih") + QLatin1Char('-') + QString::number(y.value("saat", 0)) + QLatin1Char('-')
                           + c.ad())},
                {"kaydeden", y.value("kaydeden", std::string())},
                {"zaman", y.value("zaman", std::string())},
                {"duzenleyen", y.value("duzenleyen", Json())},
                {"duzenleme", y.value("duzenleme", Json())},
                {"yok", yok}};
}

// The programme entries of a weekday, in order.
QList<Json> gununDersleri(SahteSunucu &s, int gun)
{
    QList<Json> l;
    for (const Json &d : mesem(s)["program"]) {
        if (d.value("gun", 0) == gun)
            l.append(d);
    }
    return l;
}

// The day's lessons with the state of their attendance. Programme entries of one teacher at one
// hour are gathered into a single lesson, since a lesson may join several classes, each with an
// entry of its own.
Json gunYaniti(SahteSunucu &s, const QString &tarih)
{
    Json cevap = gunBilgisi(s, tarih);
    // Only a date in the future closes the day here. The user's role is weighed later, in the
    // sheet's own answer.
    cevap["duzenlenebilir"] = tarihOku(tarih) <= tarihOku(bugun(s));
    Json dersler = Json::array();
    const int gun = tarihOku(tarih).dayOfWeek();
    // On a holiday or a weekday outside the MESEM days the answer is still a normal one, with an
    // empty list of lessons.
    if (!tatil(s, tarih) && gunler(s).contains(gun)) {
        // One lesson hour per teacher and hour, with the classes it joins.
        QList<QPair<int, QString>> anahtarlar;
        // The map is used for gathering only. Walking it would order the lessons of an hour by
        // teacher id; the separate key list keeps the programme's order.
        QMap<QPair<int, QString>, QList<Json>> gruplar;
        for (const Json &d : gununDersleri(s, gun)) {
            const QPair<int, QString> k{d.value("saat", 0), metin(d, "ogretmen_id")};
            // Has to come before the line that indexes the map, because indexing creates the group
            // and the key would then look already listed.
            if (!gruplar.contains(k))
                anahtarlar.append(k);
            gruplar[k].append(d);
        }
        // Sorts by hour alone and, being stable, leaves the teachers of one hour in the order of
        // the programme: (2, b), (1, x), (2, a) becomes (1, x), (2, b), (2, a).
        std::stable_sort(anahtarlar.begin(), anahtarlar.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &k : std::as_const(anahtarlar)) {
            const QList<Json> &l = gruplar[k];
            Json siniflar = Json::array();
            int kayitli = 0;
            for (const Json &d : l) {
                // The branch is kept, so student count and record are those of exactly the group
                // named in the programme.
                const Sinif c = Sinif::oku(d);
                Json js = c.json();
                js["ders"] = d.value("ders", std::string());
                js["ogretmen"] = str(ogretmenAdi(s, d));
                js["ogretmen_id"] = d["ogretmen_id"];
                js["ogrenci"] = sinifOgrencileri(s, c).size();
                const Json *y = kayit(s, tarih, k.first, c);
                js["yoklama"] = y ? kayitJson(s, *y, c) : Json(nullptr);
                kayitli += y ? 1 : 0;
                siniflar.push_back(js);
            }
            // No class recorded gives "bekliyor", all of them "alindi", anything between "kismen":
            // with three classes and one record the lesson is "kismen". A group has at least one
            // entry, so the two ends cannot coincide.
            const char *durum = kayitli == 0 ? "bekliyor" : (kayitli == l.size() ? "alindi" : "kismen");
            // Teacher and lesson name of the whole hour are taken from the first entry; a class
            // with another lesson name still shows its own under "siniflar".
            dersler.push_back(Json{{"saat", k.first},
                                   {"ogretmen", str(ogretmenAdi(s, l.front()))},
                                   {"ogretmen_id", str(k.second)},
                                   {"ders", l.front().value("ders", std::string())},
                                   {"durum", durum},
                                   {"siniflar", siniflar}});
        }
    }
    cevap["dersler"] = dersler;
    return cevap;
}

// The sheet's classes from the query: one JSON text, a blank sent as "+".
std::optional<QList<Sinif>> sorguSiniflari(const SahteSunucu::Istek &istek)
{
    // The value is taken still encoded, because a blank sent as "+" and a real plus sent as "%2B"
    // can only be told apart at this stage.
    QString ham = istek.sorgu.queryItemValue(QStringLiteral("siniflar"), QUrl::FullyEncoded);
    // Must run before the percent decoding: "11+A%2BB" becomes "11 A+B". The other way round the
    // real plus would turn into a blank too.
    ham.replace(QLatin1Char('+'), QLatin1Char(' '));
    const QByteArray utf8 = QUrl::fromPercentEncoding(ham.toLatin1()).toUtf8();
    // The last argument turns exceptions off: malformed text gives a discarded value, which is no
    // array and is refused by the next test.
    const Json j = Json::parse(utf8.constData(), utf8.constData() + utf8.size(), nullptr, false);
    if (!j.is_array() || j.empty())
        return std::nullopt;
    QList<Sinif> l;
    for (const Json &c : j) {
        // One unusable item makes the whole query unreadable, instead of a sheet that silently
        // lacks a class.
        if (!c.is_object() || metin(c, "sinif").isEmpty())
            return std::nullopt;
        l.append(Sinif::oku(c));
    }
    return l;
}

// The programme entry of exactly this class or branch at an hour of a weekday, or null. The first
// match is returned.
Json *programDersi(SahteSunucu &s, int gun, int saat, const Sinif &c)
{
    for (Json &d : mesem(s)["program"]) {
        if (d.value("gun", 0) == gun && d.value("saat", 0) == saat && Sinif::oku(d) == c)
            return &d;
    }
    return nullptr;
}

// The sheet of one lesson hour for one or more classes: each class with its lesson and record, all
// students in one list, and the absent of all records joined. The classes come from the request
// and need not be in the programme.
Json yoklamaYaniti(SahteSunucu &s, const QString &tarih, int saat, const QList<Sinif> &siniflar, bool yonetici)
{
    const int gun = tarihOku(tarih).dayOfWeek();
    Json sinifJson = Json::array();
    Json ogrenciListesi = Json::array();
    // A set, since classes that share a lesson carry the same list of the absent and an id would
    // otherwise be sent once per class.
    QSet<QString> yoklar;
    QSet<QString> gosterilen;
    for (int i = 0; i < siniflar.size(); ++i) {
        const Sinif &c = siniflar[i];
        Json js = c.json();
        const Json *d = programDersi(s, gun, saat, c);
        // A class with no programme entry at this hour gets an empty lesson name, a null teacher
        // and "programda" false, and its students are still listed.
        js["ders"] = d ? d->value("ders", std::string()) : std::string();
        js["ogretmen"] = d ? Json(str(ogretmenAdi(s, *d))) : Json(nullptr);
        const Json *y = kayit(s, tarih, saat, c);
        js["yoklama"] = y ? kayitJson(s, *y, c) : Json(nullptr);
        js["programda"] = d != nullptr;
        const QList<Json> ogr = sinifOgrencileri(s, c);
        js["ogrenci"] = ogr.size();
        sinifJson.push_back(js);
        for (Json o : ogr) {
            // The position of the student's class in the answer's "siniflar" array. Both must
            // therefore be filled in the same loop and the same order.
            o["ders_sinifi"] = i;
            gosterilen.insert(metin(o, "id"));
            ogrenciListesi.push_back(o);
        }
        // No record means the attendance has not been taken, which is different from a record with
        // an empty list: the first leaves "yoklama" null.
        if (y) {
            for (const Json &id : y->value("yoklar", Json::array()))
                yoklar.insert(QString::fromStdString(id.get<std::string>()));
        }
    }
    // Students marked absent who have left the classes since.
    Json yokListesi = Json::array();
    // A QSet has no fixed order, so the order of "yoklar" in the answer may not be relied on.
    for (const QString &id : std::as_const(yoklar)) {
        yokListesi.push_back(str(id));
        // These students are added without "ders_sinifi", as they belong to no class of this
        // sheet. An id the school does not know stays in "yoklar" but brings no student.
        if (!gosterilen.contains(id)) {
            if (const Json *o = ogrenciBul(s, id))
                ogrenciListesi.push_back(*o);
        }
    }
    // Feeds "duzenlenebilir" below: today is open to everyone who may ask, a past day to a user
    // with the role "yonetici", a future day to nobody. The PUT applies the same rule.
    const bool gecmis = tarih != bugun(s);
    return Json{{"tarih", str(tarih)},
                {"bugun", str(bugun(s))},
                {"saat", saat},
                {"duzenlenebilir", tarihOku(tarih) <= tarihOku(bugun(s)) && (!gecmis || yonetici)},
                {"siniflar", sinifJson},
                {"ogrenciler", ogrenciListesi},
                {"yoklar", yokListesi}};
}

// The present moment in UTC as ISO text, for the stamps on records. It reads the system clock and
// does not go through bugun(s).
QString suAn()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// The decisions of a day, keyed by student id, each an object with "karar" and perhaps "neden".
// Reading creates the day's empty object in the store; the report walks such a day without adding
// anything.
Json &gununKararlari(SahteSunucu &s, const QString &tarih)
{
    Json &k = mesem(s)["kararlar"][str(tarih)];
    if (!k.is_object())
        k = Json::object();
    return k;
}

// A class on a day as the decision screen loads it.
Json sinifGunu(SahteSunucu &s, const QString &tarih, const Sinif &c)
{
    const int gun = tarihOku(tarih).dayOfWeek();
    Json dersler = Json::array();
    Json yoklar = Json::object();
    for (const Json &d : gununDersleri(s, gun)) {
        const Sinif ds = Sinif::oku(d);
        // Lessons of all branches are taken in, so c has to be a whole class; a key with a branch
        // would match nothing here.
        if (ds.butun() != c)
            continue;
        const int saat = d.value("saat", 0);
        // The record is looked up with the entry's own branch, because that is the key it was
        // saved under.
        const Json *y = kayit(s, tarih, saat, ds);
        dersler.push_back(Json{{"saat", saat},
                               {"dal", str(ds.dal)},
                               {"ders", d.value("ders", std::string())},
                               {"yoklama", y ? kayitJson(s, *y, ds) : Json(nullptr)},
                               {"ogretmen", str(ogretmenAdi(s, d))},
                               {"ogretmen_id", d["ogretmen_id"]}});
        if (y) {
            // Lists are kept per hour, with the hour as a text key. Branches with separate lessons
            // at one hour share a list. An hour whose attendance was taken with nobody absent has
            // an empty list, an hour not yet taken has no key.
            Json &liste = yoklar[std::to_string(saat)];
            if (!liste.is_array())
                liste = Json::array();
            for (const Json &id : y->value("yoklar", Json::array())) {
                // Ids are joined as recorded and without repeats. A lesson shared with another
                // class can bring in that class's students too.
                if (std::find(liste.begin(), liste.end(), id) == liste.end())
                    liste.push_back(id);
            }
        }
    }
    Json ogr = Json::array();
    Json kararlar = Json::object();
    Json nedenler = Json::object();
    // Decisions are read by student, not by class: the loop picks out of the day's decisions those
    // of the students who are in the class now.
    const Json &gunun = gununKararlari(s, tarih);
    for (const Json &o : sinifOgrencileri(s, c)) {
        ogr.push_back(o);
        const std::string id = o["id"].get<std::string>();
        if (gunun.contains(id)) {
            kararlar[id] = gunun[id]["karar"];
            // A reason that was cleared is stored as null, and such a student is left out of
            // "nedenler".
            if (gunun[id].contains("neden") && gunun[id]["neden"].is_string())
                nedenler[id] = gunun[id]["neden"];
        }
    }
    Json j = c.json();
    j["dersler"] = dersler;
    j["ogrenciler"] = ogr;
    j["yoklar"] = yoklar;
    j["kararlar"] = kararlar;
    j["nedenler"] = nedenler;
    return j;
}

// The number a class name begins with: "11-A" gives 11. A name with no leading digit gives
// nothing, and comparing that with any level is false.
std::optional<int> seviye(const QString &sinif)
{
    static const QRegularExpression rakamlar(QStringLiteral("^\\d+"));
    const auto m = rakamlar.match(sinif);
    return m.hasMatch() ? std::optional<int>(m.captured().toInt()) : std::nullopt;
}

// Brings the spellings of a class name to one form, so that the tests for repeats work on equal
// text: "11 A", "11/A" and "11A" all become "11-A", and "9/B METAL" becomes "9-B METAL".
QString sinifDuzelt(const QString &ad)
{
    QString s = buyuk(ad);
    // One or two digits, at most one separator, one letter, then the end or a blank and more text.
    // The Turkish capitals are listed because A-Z does not hold them. "11AB" does not fit and
    // keeps its spelling; a name already in the form comes out unchanged.
    static const QRegularExpression kalip(QStringLiteral("^(\\d{1,2})\\s*[-/. ]?\\s*([A-ZÇĞİÖŞÜ])(?:\\s+(.*))?$"));
    const auto m = kalip.match(s);
    if (!m.hasMatch())
        return s;
    QString sonuc = m.captured(1) + QLatin1Char('-') + m.captured(2);
    if (!m.captured(3).isEmpty())
        sonuc += QLatin1Char(' ') + m.captured(3);
    return sonuc;
}

// The pool as the class screen shows it. The writes to the pool answer with it as well, so the
// screen gets the new state without asking again.
Json havuzJson(SahteSunucu &s)
{
    Json siniflar = Json::array();
    for (const Sinif &c : havuzSiniflari(s)) {
        Json k = sinifKaydi(s, c);
        int program = 0;
        // Entries of all branches count for the class. A class with such entries or with students
        // cannot be removed, so these numbers foretell the answer to a removal.
        for (const Json &d : mesem(s)["program"])
            program += Sinif::oku(d).butun() == c ? 1 : 0;
        k["program"] = program;
        k["elle"] = elle(s, c);
        siniflar.push_back(k);
    }
    return Json{{"birim", mesem(s).value("birim", std::string())}, {"siniflar", siniflar}};
}

// The pool's lesson names with how much each is used. It walks the pool and not the programme, so
// an unused name is listed with zeros.
Json dersHavuzu(SahteSunucu &s)
{
    Json l = Json::array();
    for (const Json &ad : mesem(s)["dersler"]) {
        // A set of day and hour pairs, so a lesson that joins classes counts as one hour: three
        // entries on day 1 at hour 2 under two teachers give "saat" 1 and "ogretmen" 2.
        QSet<QPair<int, int>> saatler;
        QSet<QString> ogretmenler;
        for (const Json &d : mesem(s)["program"]) {
            if (d.value("ders", std::string()) == ad.get<std::string>()) {
                saatler.insert({d.value("gun", 0), d.value("saat", 0)});
                ogretmenler.insert(metin(d, "ogretmen_id"));
            }
        }
        l.push_back(Json{{"ad", ad}, {"saat", saatler.size()}, {"ogretmen", ogretmenler.size()}});
    }
    return Json{{"dersler", l}};
}

// Makes sure a lesson name is in the pool. Code that writes programme entries calls it with the
// name, so saved lessons can be found, renamed and counted there. An empty name or one already
// present changes nothing.
void havuzaEkle(SahteSunucu &s, const QString &ad)
{
    Json &d = mesem(s)["dersler"];
    if (!ad.isEmpty() && std::find(d.begin(), d.end(), Json(str(ad))) == d.end())
        d.push_back(str(ad));
}

// Whether two keys have students in common and so cannot have separate lessons at one hour. The
// whole of 11-A clashes with each of its branches; two different branches of 11-A do not clash.
bool cakisir(const Sinif &a, const Sinif &b)
{
    return a.butun() == b.butun() && (a.dal.isEmpty() || b.dal.isEmpty() || a.dal == b.dal);
}

// Monday first, so the name of day n stands at n - 1. Read with value(), which gives an empty text
// for a position outside the list.
const QStringList gunAdlari{QStringLiteral("Pazartesi"), QStringLiteral("Salı"),     QStringLiteral("Çarşamba"),
                            QStringLiteral("Perşembe"),  QStringLiteral("Cuma"),     QStringLiteral("Cumartesi"),
                            QStringLiteral("Pazar")};

// True for a whole JSON number only: 3 passes, 3.0 and "3" do not. A missing key, or a value that
// is no object at all, gives false. The handlers test with it before get<int>(), which would throw
// on a text.
bool tamSayiMi(const Json &j, const char *anahtar)
{
    return j.contains(anahtar) && j[anahtar].is_number_integer();
}

// Registers an endpoint that fails while a test asks it to.
// A class's lessons on a day: how many, how many have their attendance
// taken, and each absent student's number of absent hours.
struct SinifDersleri
{
    int ders = 0;
    int alinan = 0;
    // Holds only students with at least one absent hour, so its size is the number of students
    // absent that day, and value() gives 0 for the others.
    QHash<QString, int> yok;
};

// Goes through the weekday's entries of a whole class, branches included. The day summary and
// mesemSinifGunleri() both count with it, so their numbers agree. Holidays are not looked at here.
SinifDersleri sinifDersleri(SahteSunucu &s, const QString &tarih, const Sinif &c)
{
    SinifDersleri sonuc;
    for (const Json &d : gununDersleri(s, tarihOku(tarih).dayOfWeek())) {
        const Sinif ds = Sinif::oku(d);
        if (ds.butun() != c)
            continue;
        // Counts programme entries, not hours: two branches with lessons of their own at the same
        // hour make two.
        ++sonuc.ders;
        // Looked up with the entry's branch. "alinan" rises even if nobody was absent, because the
        // record itself shows that the attendance was taken.
        if (const Json *y = kayit(s, tarih, d.value("saat", 0), ds)) {
            ++sonuc.alinan;
            // A lesson of several classes keeps one list of the absent for
            // all of them: each class counts its own students only.
            for (const Json &id : y->value("yoklar", Json::array())) {
                const QString ogrenci = QString::fromStdString(id.get<std::string>());
                const Json *o = ogrenciBul(s, ogrenci);
                if (o && c.ogrencisi(*o))
                    ++sonuc.yok[ogrenci];
            }
        }
    }
    return sonuc;
}

// Registers a handler behind a check of "mesem_hata". While the test has an entry for the
// endpoint, the handler does not run and the store stays as it was.
void ekle(SahteSunucu &s, const QString &yontem, const QString &yol, SahteSunucu::Isleyici isleyici)
{
    // Everything is captured by value, because the function runs at requests made long after these
    // arguments are gone. yol is the pattern as registered, so an endpoint with a parameter is
    // named with it: "PUT /v1/yonetim/mesem/program/:id".
    s.ekle(yontem, yol, [yontem, yol, isleyici](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        // Looked up at each request, which lets a test switch the failure on and off while the
        // server runs. find() leaves the store alone when the key is missing.
        const auto hatalar = s.veri().find("mesem_hata");
        const std::string anahtar = str(yontem + QLatin1Char(' ') + yol);
        if (hatalar != s.veri().end() && hatalar->is_object() && hatalar->contains(anahtar)) {
            const Json &h = (*hatalar)[anahtar];
            // Status and message may each be left out of the test's entry: the status is then 500
            // and the message empty.
            return Yanit::hata(h.value("durum", 500), QStringLiteral("hata"),
                               QString::fromStdString(h.value("mesaj", std::string())));
        }
        return isleyici(istek, s);
    });
}

// A colleague's lesson in the programme: at the first hour of the MESEM
// days where `ogretmen` has none and `sinif` is free, saved as their
// editors save it. Null when the week is full.
Json meslektasDersi(SahteSunucu &s, const QString &ogretmen, const Sinif &sinif)
{
    Json &program = mesem(s)["program"];
    const int saatSayisi = mesem(s).value("saat_sayisi", 14);
    for (int gun : gunler(s)) {
        for (int saat = 1; saat <= saatSayisi; ++saat) {
            // An hour is taken if the teacher teaches then or if the class, or a part of it, has a
            // lesson with anyone. With the teacher busy at hour 1 and the class at hour 2 of the
            // first day, the lesson goes to hour 3.
            const bool dolu = std::any_of(program.begin(), program.end(), [&](const Json &e) {
                return e.value("gun", 0) == gun && e.value("saat", 0) == saat
                    && (metin(e, "ogretmen_id") == ogretmen || cakisir(Sinif::oku(e), sinif));
            });
            if (dolu)
                continue;
            Json e = sinif.json();
            e["gun"] = gun;
            e["saat"] = saat;
            e["ders"] = "Atölye";
            e["ogretmen_id"] = str(ogretmen);
            // Keeps the pool complete for the new entry, as saving a programme does.
            havuzaEkle(s, QStringLiteral("Atölye"));
            program.push_back(e);
            // The same object that went into the programme. programda() finds it again by
            // comparing it whole, so nothing may be added to one and not to the other.
            return e;
        }
    }
    // Null tells the caller that no change was made; programda() answers false for it.
    return Json();
}

// Whether a lesson from meslektasDersi() is still in the programme, compared with all its fields.
// An entry moved to another hour, given another lesson name or passed to another teacher no longer
// counts as the same.
bool programda(SahteSunucu &s, const Json &ders)
{
    const Json &program = mesem(s)["program"];
    return !ders.is_null() && std::find(program.begin(), program.end(), ders) != program.end();
}

} // namespace

namespace sahte {

// Opens the wrapper ekle() to code outside the unnamed namespace, so that endpoints registered
// through it obey "mesem_hata" too.
void mesemUcu(SahteSunucu &s, const QString &yontem, const QString &yol, SahteSunucu::Isleyici isleyici)
{
    ekle(s, yontem, yol, std::move(isleyici));
}

// Hands out the store itself with its shape repaired, not a copy; what is written through it shows
// in the next answers.
Json &mesemVerisi(SahteSunucu &s)
{
    return mesem(s);
}

std::optional<QString> mesemTatili(SahteSunucu &s, const QString &tarih)
{
    return tatil(s, tarih);
}

// The pool's classes with lessons on the weekday of the date, each with its lesson counts and its
// students' absent hours, decision and reason. It brings together what the attendance records and
// the decisions hold about one day.
Json mesemSinifGunleri(SahteSunucu &s, const QString &tarih)
{
    const Json &gunun = gununKararlari(s, tarih);
    Json liste = Json::array();
    for (const Sinif &c : havuzSiniflari(s)) {
        const SinifDersleri dersler = sinifDersleri(s, tarih, c);
        // A class without lessons that weekday is left out altogether, the same choice the day
        // summary of the decision screen makes.
        if (dersler.ders == 0)
            continue;
        Json ogr = Json::array();
        for (const Json &o : sinifOgrencileri(s, c)) {
            const std::string id = o["id"].get<std::string>();
            // "yok" is the number of absent hours. A student who was never marked is not in the
            // table and gets 0.
            Json e{{"id", id}, {"numara", o["numara"]}, {"ad", o.value("ad", std::string())},
                   {"soyad", o.value("soyad", std::string())}, {"yok", dersler.yok.value(QString::fromStdString(id))}};
            if (gunun.contains(id)) {
                e["karar"] = gunun[id]["karar"];
                // The key is missing, not null, when a decision has no reason or its reason was
                // cleared.
                if (gunun[id].contains("neden") && gunun[id]["neden"].is_string())
                    e["neden"] = gunun[id]["neden"];
            }
            ogr.push_back(e);
        }
        Json k = c.json();
        k["ders"] = dersler.ders;
        k["alinan"] = dersler.alinan;
        k["ogrenciler"] = ogr;
        liste.push_back(k);
    }
    return liste;
}

} // namespace sahte

// Registers the endpoints. Each handler asks reddet() first and returns its answer if there is
// one; its last argument is true for the paths under /v1/yonetim and false for the rest. Handlers
// that write check the request before they touch the store, so a refused one leaves no half-made
// change.
SAHTE_UCLAR(mesem)
{
    ekle(s, "GET", "/v1/mesem/gun", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const QString tarih = istek.sorgu.queryItemValue(QStringLiteral("tarih"));
        if (!tarihOku(tarih).isValid())
            return gecersiz(QStringLiteral("Geçersiz tarih."));
        return Yanit::json(gunYaniti(s, tarih));
    });

    ekle(s, "GET", "/v1/mesem/yoklama", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const QString tarih = istek.sorgu.queryItemValue(QStringLiteral("tarih"));
        bool sayi = false;
        // An absent or non-numeric hour leaves sayi false and is refused below, instead of being
        // read as hour 0.
        const int saat = istek.sorgu.queryItemValue(QStringLiteral("saat")).toInt(&sayi);
        const std::optional<QList<Sinif>> siniflar = sorguSiniflari(istek);
        if (!tarihOku(tarih).isValid() || !sayi || !siniflar)
            return gecersiz(QStringLiteral("Yoklama isteği okunamadı."));
        // Stands after reddet() because the session's user is dereferenced at once. The role
        // decides whether the sheet of a past day is marked as editable.
        const bool yonetici = s.oturumKullanicisi(istek)->value("rol", std::string()) == "yonetici";
        return Yanit::json(yoklamaYaniti(s, tarih, saat, *siniflar, yonetici));
    });

    // A lesson hour's sheet: the absent of all its classes, written whole
    // (or deleted with "sil").
    s.butunKayit("PUT", "/v1/mesem/yoklama",
                 {QStringLiteral("GET /v1/mesem/yoklama"),
                  [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                      const QString tarih = metin(yazma.json, "tarih");
                      const int saat = yazma.json.value("saat", 0);
                      const Json siniflar = yazma.json.value("siniflar", Json::array());
                      // Two students absent, taken by a colleague.
                      Json yoklar = Json::array();
                      // Walks the classes in the order sent and stops adding at two ids, so both
                      // may come from the first class. Classes with fewer students between them
                      // give a shorter list.
                      for (const Json &c : siniflar) {
                          for (const Json &o : sinifOgrencileri(s, Sinif::oku(c))) {
                              if (yoklar.size() < 2)
                                  yoklar.push_back(o["id"]);
                          }
                      }
                      // The list goes whole into the record of each class, the way the PUT itself
                      // stores a shared lesson; a record already there keeps its other fields.
                      for (const Json &cj : siniflar) {
                          const Sinif c = Sinif::oku(cj);
                          Json *y = kayit(s, tarih, saat, c);
                          if (!y) {
                              Json yeni = c.json();
                              yeni["tarih"] = str(tarih);
                              yeni["saat"] = saat;
                              yeni["kaydeden"] = "Zeynep Şahin";
                              yeni["zaman"] = str(suAn());
                              mesem(s)["yoklamalar"].push_back(yeni);
                              // Taken after the insertion, since an array may move its items when
                              // it grows; a pointer from before could point to freed memory.
                              y = &mesem(s)["yoklamalar"].back();
                          }
                          (*y)["yoklar"] = yoklar;
                      }
                      // The ids serve as the trace that the next function compares with the
                      // records.
                      return yoklar;
                  },
                  [](SahteSunucu &s, const SahteSunucu::Istek &yazma, const Json &iz) {
                      const Json siniflar = yazma.json.value("siniflar", Json::array());
                      // The colleague's sheet counts as standing only if every class of the
                      // request still has exactly this list. The test for an empty array is needed
                      // because all_of() is true for one. A missing "yoklar" reads as null and
                      // equals no list.
                      return !siniflar.empty() && std::all_of(siniflar.begin(), siniflar.end(), [&](const Json &c) {
                          const Json *y = kayit(s, metin(yazma.json, "tarih"), yazma.json.value("saat", 0), Sinif::oku(c));
                          return y && y->value("yoklar", Json()) == iz;
                      });
                  }});
    ekle(s, "PUT", "/v1/mesem/yoklama", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const Json &g = istek.json;
        const QString tarih = metin(g, "tarih");
        // Deleting needs no list of the absent, so the check below asks for "yoklar" only when
        // something is to be written.
        const bool sil = g.value("sil", false) == true;
        if (!tarihOku(tarih).isValid() || !tamSayiMi(g, "saat") || !g.contains("siniflar") || !g["siniflar"].is_array()
            || g["siniflar"].empty() || (!sil && (!g.contains("yoklar") || !g["yoklar"].is_array())))
            return gecersiz(QStringLiteral("Yoklama okunamadı."));
        // Holds for everyone and for deletions too; the role is not asked until the next check.
        if (tarihOku(tarih) > tarihOku(bugun(s)))
            return gecersiz(QStringLiteral("İleri bir günün yoklaması alınamaz."));
        const Json *ben = s.oturumKullanicisi(istek);
        // Today's sheet may be written by any user let through above. For another day, which can
        // only be a past one at this point, the role has to be "yonetici".
        if (tarih != bugun(s) && ben->value("rol", std::string()) != "yonetici")
            return Yanit::hata(403, QStringLiteral("yetkisiz"),
                               QStringLiteral("Geçmiş günlerin yoklamasını yalnız idareci düzeltebilir."));
        const int saat = g["saat"].get<int>();
        Json &kayitlar = mesem(s)["yoklamalar"];
        // One record per class, each with the full list of absent students of the lesson. For that
        // reason the counts in kayitJson() and sinifDersleri() filter the list by class.
        for (const Json &cj : g["siniflar"]) {
            const Sinif c = Sinif::oku(cj);
            if (sil) {
                // Searches with an iterator because erase() needs one. The loop is left right
                // after the erase, which invalidates the iterator. If there is no such record
                // nothing happens, and the request still succeeds.
                for (auto it = kayitlar.begin(); it != kayitlar.end(); ++it) {
                    if (metin(*it, "tarih") == tarih && it->value("saat", 0) == saat && Sinif::oku(*it) == c) {
                        kayitlar.erase(it);
                        break;
                    }
                }
                continue;
            }
            // The first write sets "kaydeden" and "zaman". Later ones leave those alone and set
            // "duzenleyen" and "duzenleme", so the sheet shows who took the attendance and who
            // changed it last.
            Json *y = kayit(s, tarih, saat, c);
            if (y) {
                (*y)["duzenleyen"] = (*ben)["ad_soyad"];
                (*y)["duzenleme"] = str(suAn());
            } else {
                Json yeni = c.json();
                yeni["tarih"] = str(tarih);
                yeni["saat"] = saat;
                yeni["kaydeden"] = (*ben)["ad_soyad"];
                yeni["zaman"] = str(suAn());
                kayitlar.push_back(yeni);
                // Set after push_back(), because growing the array can move the records; the list
                // of the absent is then written through it for new and old records alike.
                y = &kayitlar.back();
            }
            (*y)["yoklar"] = g["yoklar"];
        }
        return Yanit::json(Json{{"tamam", true}});
    });

    ekle(s, "GET", "/v1/yonetim/mesem/karar", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const QString tarih = istek.sorgu.queryItemValue(QStringLiteral("tarih"), QUrl::FullyDecoded);
        if (!tarihOku(tarih).isValid())
            return gecersiz(QStringLiteral("Geçersiz tarih."));
        // The query has three forms: neither key asks for the day's summary, "sinif" for one
        // class, "kapsam" for "hepsi" or a level. If both keys are sent, "sinif" wins.
        const bool kapsamli = istek.sorgu.hasQueryItem(QStringLiteral("kapsam"));
        const bool sinifli = istek.sorgu.hasQueryItem(QStringLiteral("sinif"));
        Json cevap = gunBilgisi(s, tarih);
        if (!kapsamli && !sinifli) {
            // The day's summary: the pool's classes that have lessons that weekday.
            Json siniflar = Json::array();
            for (const Sinif &c : havuzSiniflari(s)) {
                const SinifDersleri dersler = sinifDersleri(s, tarih, c);
                if (dersler.ders == 0)
                    continue;
                int karar = 0;
                const Json &gunun = gununKararlari(s, tarih);
                // Counts students who are in the class now and have a decision, whatever it is, so
                // the number can be set against "yok".
                for (const Json &o : sinifOgrencileri(s, c))
                    karar += gunun.contains(o["id"].get<std::string>()) ? 1 : 0;
                Json k = c.json();
                k["ders"] = dersler.ders;
                k["alinan"] = dersler.alinan;
                // The number of students absent for at least one hour, not the sum of the hours.
                k["yok"] = dersler.yok.size();
                k["karar"] = karar;
                siniflar.push_back(k);
            }
            cevap["siniflar"] = siniflar;
            return Yanit::json(cevap);
        }
        QList<Sinif> kapsam;
        // A class asked for by name is not looked up in the pool. An unknown one gives a group
        // with empty lists, not an error.
        if (sinifli) {
            kapsam.append({istek.sorgu.queryItemValue(QStringLiteral("birim"), QUrl::FullyDecoded),
                           istek.sorgu.queryItemValue(QStringLiteral("sinif"), QUrl::FullyDecoded), {}});
        } else {
            const QString k = istek.sorgu.queryItemValue(QStringLiteral("kapsam"), QUrl::FullyDecoded);
            bool sayi = false;
            const int sev = k.toInt(&sayi);
            // For "hepsi" the conversion fails and sev is 0, which does no harm because the loop
            // below tests the word first. Any other text that is no number is refused.
            if (k != QLatin1String("hepsi") && !sayi)
                return gecersiz(QStringLiteral("Bilinmeyen kapsam."));
            for (const Sinif &c : havuzSiniflari(s)) {
                // Level 11 takes 11-A and 11-B and leaves 12-A out. Classes whose name has no
                // leading number are reached through "hepsi" only.
                if (k == QLatin1String("hepsi") || seviye(c.sinif) == sev)
                    kapsam.append(c);
            }
        }
        Json gruplar = Json::array();
        for (const Sinif &c : std::as_const(kapsam))
            gruplar.push_back(sinifGunu(s, tarih, c));
        cevap["ogle_arasi"] = mesem(s).value("ogle_arasi", 5);
        cevap["gruplar"] = gruplar;
        return Yanit::json(cevap);
    });

    // Decisions and reasons of the students named, each its own mark. A
    // colleague gave the first of them another decision, "izinli", meanwhile.
    s.meslektas("PUT", "/v1/yonetim/mesem/karar",
                {QStringLiteral("GET /v1/yonetim/mesem/karar"),
                 [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                     const QString tarih = metin(yazma.json, "tarih");
                     const Json kararlar = yazma.json.value("kararlar", Json::object());
                     // Returns null before anything is stored if the request names no day or no
                     // student for the colleague to decide on.
                     if (!tarihOku(tarih).isValid() || !kararlar.is_object() || kararlar.empty())
                         return Json();
                     const std::string id = kararlar.begin().key();
                     Json &k = gununKararlari(s, tarih)[id];
                     // The decision there already, or an empty text when the indexing above has
                     // just created the entry.
                     const std::string once = k.is_object() ? k.value("karar", std::string()) : std::string();
                     // Picks a decision that differs from the stored one: "ogleden_sonra" becomes
                     // "tam", all others and none become "ogleden_sonra". The whole entry is
                     // replaced, an earlier reason included.
                     k = Json{{"karar", once == "ogleden_sonra" ? "tam" : "ogleden_sonra"}, {"neden", "izinli"}};
                     return Json{{"id", id}, {"kayit", k}};
                 },
                 [](SahteSunucu &s, const SahteSunucu::Istek &yazma, const Json &iz) {
                     const Json &gunun = gununKararlari(s, metin(yazma.json, "tarih"));
                     // Compares decision and reason together, so changing either one counts as the
                     // colleague's entry being gone. An erased entry reads as null and does not
                     // match.
                     return gunun.value(iz["id"].get<std::string>(), Json()) == iz["kayit"];
                 }});
    ekle(s, "PUT", "/v1/yonetim/mesem/karar", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const Json &g = istek.json;
        const QString tarih = metin(g, "tarih");
        if (!tarihOku(tarih).isValid() || !g.contains("kararlar") || !g["kararlar"].is_object())
            return gecersiz(QStringLiteral("Karar okunamadı."));
        static const QStringList degerler{QStringLiteral("sabah"), QStringLiteral("ogleden_sonra"), QStringLiteral("tam")};
        static const QStringList nedenDegerleri{QStringLiteral("raporlu"), QStringLiteral("izinli")};
        // The reasons may be missing from the request, which leaves stored reasons as they are.
        const Json nedenler = g.value("nedenler", Json::object());
        if (!nedenler.is_object())
            return gecersiz(QStringLiteral("Karar okunamadı."));
        // This loop and the next check everything before the first write: one wrong value or
        // unknown student refuses the request, and the other students' decisions are not stored
        // either. A null value is allowed and means that the decision is taken back.
        for (const auto &[id, deger] : g["kararlar"].items()) {
            if (!(deger.is_null() || (deger.is_string() && degerler.contains(QString::fromStdString(deger.get<std::string>())))))
                return gecersiz(QStringLiteral("Bilinmeyen karar."));
            if (!ogrenciBul(s, QString::fromStdString(id)))
                return bulunamadi();
        }
        for (const auto &[id, deger] : nedenler.items()) {
            if (!(deger.is_null() || (deger.is_string() && nedenDegerleri.contains(QString::fromStdString(deger.get<std::string>())))))
                return gecersiz(QStringLiteral("Bilinmeyen neden."));
            // A reason belongs to a decision given in the same request. Sending one for a student
            // who is not in "kararlar", or whose decision is being taken back, is an error.
            if (!g["kararlar"].contains(id) || g["kararlar"][id].is_null())
                return gecersiz(QStringLiteral("Neden yalnız kararla birlikte verilir."));
        }
        Json &gunun = gununKararlari(s, tarih);
        for (const auto &[id, deger] : g["kararlar"].items()) {
            if (deger.is_null()) {
                // Removes the student's whole entry, so the reason goes with the decision. For a
                // student without an entry it does nothing.
                gunun.erase(id);
                continue;
            }
            Json &k = gunun[id];
            if (!k.is_object())
                k = Json::object();
            k["karar"] = deger;
            // The reason changes only if the request names it. A stored "sabah" with "izinli",
            // written again as "tam" without reasons, becomes "tam" with "izinli". A null reason
            // is stored as null and read as none.
            if (nedenler.contains(id))
                k["neden"] = nedenler[id];
        }
        return Yanit::json(Json{{"tamam", true}});
    });

    ekle(s, "GET", "/v1/yonetim/mesem/dersler", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        return Yanit::json(dersHavuzu(s));
    });

    // One name of the pool added, renamed or deleted. A colleague renamed
    // the lesson a rename or a delete names: the service no longer has it
    // under the name the user saw.
    const SahteSunucu::Isleyici dersIslemi = [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const Json &g = istek.json;
        // The two names choose the work: "yeni" alone adds, "eski" alone deletes, both together
        // rename. Blanks at the ends are dropped and runs of blanks become one, so names that
        // differ only there are the same lesson.
        const QString eski = metin(g, "eski").simplified();
        const QString yeni = metin(g, "yeni").simplified();
        Json &dersler = mesem(s)["dersler"];
        // Searches afresh on each call. The result is an iterator into the live array and must not
        // be kept across an insertion or a removal.
        const auto bul = [&](const QString &ad) {
            return std::find(dersler.begin(), dersler.end(), Json(str(ad)));
        };
        if (eski.isEmpty() && yeni.isEmpty())
            return gecersiz(QStringLiteral("Ders adı yazılmadı."));
        if (eski.isEmpty()) {
            if (bul(yeni) != dersler.end())
                return Yanit::hata(409, QStringLiteral("ders_var"), QStringLiteral("Bu ders adı havuzda zaten var."));
            dersler.push_back(str(yeni));
            return Yanit::json(dersHavuzu(s));
        }
        if (bul(eski) == dersler.end())
            return bulunamadi();
        if (yeni.isEmpty()) {
            // The programme refers to lessons by name, not by an id, so a name still used there
            // cannot be taken out of the pool.
            for (const Json &d : mesem(s)["program"]) {
                if (metin(d, "ders") == eski)
                    return Yanit::hata(409, QStringLiteral("kullaniliyor"),
                                       QStringLiteral("Programda geçtiği için silinemez; önce programdan çıkarın."));
            }
            dersler.erase(bul(eski));
            return Yanit::json(dersHavuzu(s));
        }
        // A rename renames the programme's lessons; to a name of the pool it
        // merges the two.
        for (Json &d : mesem(s)["program"]) {
            if (metin(d, "ders") == eski)
                d["ders"] = str(yeni);
        }
        if (bul(yeni) != dersler.end())
            dersler.erase(bul(eski));
        else
            *bul(eski) = str(yeni);
        return Yanit::json(dersHavuzu(s));
    };
    s.meslektas("PUT", "/v1/yonetim/mesem/ders",
                {QStringLiteral("GET /v1/yonetim/mesem/dersler"),
                 [dersIslemi](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                     const QString eski = metin(yazma.json, "eski");
                     // An addition names no old lesson, so the colleague has nothing to rename and
                     // null is returned.
                     if (eski.isEmpty())
                         return Json();
                     // A copy of the user's own request with another body, so the rename passes
                     // reddet() with the same session and runs through the same code as a real
                     // one. "Kimya" becomes "Kimya B".
                     SahteSunucu::Istek adlandirma = yazma;
                     const QString yeni = eski + QStringLiteral(" B");
                     adlandirma.json = Json{{"eski", str(eski)}, {"yeni", str(yeni)}};
                     // When the rename is refused, for instance because the pool lacks the old
                     // name, the pool is unchanged and there is no trace to look for.
                     if (dersIslemi(adlandirma, s).durum != 200)
                         return Json();
                     return Json(str(yeni));
                 },
                 [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) {
                     const Json &dersler = mesem(s)["dersler"];
                     // The trace is the new name alone: it stands as long as the pool has it.
                     return std::find(dersler.begin(), dersler.end(), iz) != dersler.end();
                 }});
    ekle(s, "PUT", "/v1/yonetim/mesem/ders", dersIslemi);

    ekle(s, "GET", "/v1/yonetim/mesem/siniflar", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        return Yanit::json(havuzJson(s));
    });

    // One class of the pool added, renamed or removed. A colleague renamed
    // the class a rename or a removal names: the service no longer has it
    // under the name the user saw.
    const SahteSunucu::Isleyici sinifIslemi = [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const Json &g = istek.json;
        const QString islem = gerekliMetin(g, "islem");
        // The key is a whole class, as the pool's entries are; a branch in the request is not
        // read.
        const Sinif c{metin(g, "birim"), metin(g, "sinif").trimmed(), {}};
        if (c.sinif.isEmpty())
            return gecersiz(QStringLiteral("Sınıf adı yazılmadı."));
        Json &m = mesem(s);
        if (islem == QLatin1String("ekle")) {
            // Normalised before the test for repeats, so adding "11 A" is recognised as the "11-A"
            // already in the pool.
            const Sinif yeni{c.birim, sinifDuzelt(c.sinif), {}};
            if (havuzSiniflari(s).contains(yeni))
                return Yanit::hata(409, QStringLiteral("sinif_var"), QStringLiteral("Bu sınıf zaten var."));
            m["elle_siniflar"].push_back(yeni.json());
            return Yanit::json(havuzJson(s));
        }
        // For removal and renaming the name is taken as sent, apart from blanks at its ends, and
        // must match the pool's spelling. This comes before the operation is told apart, so an
        // unknown class gives "not found" whatever "islem" says.
        if (!havuzSiniflari(s).contains(c))
            return bulunamadi();
        // Takes a class out of both stored lists by rebuilding them, which also drops entries made
        // for its branches. A class that is in the pool through its students stays there.
        const auto cikar = [&](const Sinif &eski) {
            for (const char *liste : {"ek_siniflar", "elle_siniflar"}) {
                Json kalan = Json::array();
                for (const Json &e : m[liste]) {
                    if (Sinif::oku(e).butun() != eski)
                        kalan.push_back(e);
                }
                m[liste] = kalan;
            }
        };
        if (islem == QLatin1String("sil")) {
            bool programda = false;
            for (const Json &d : m["program"])
                programda = programda || Sinif::oku(d).butun() == c;
            // Removal is for empty classes. A class that comes from its students has at least one
            // and is refused here, so what gets removed is an entry of one of the two lists.
            if (!sinifOgrencileri(s, c).isEmpty() || programda)
                return Yanit::hata(409, QStringLiteral("sinif_dolu"),
                                   QStringLiteral("Öğrencisi ya da programda dersi olan sınıf kaldırılamaz."));
            cikar(c);
            return Yanit::json(havuzJson(s));
        }
        if (islem == QLatin1String("adlandir")) {
            const QString yeniAd = sinifDuzelt(metin(g, "yeni"));
            if (yeniAd.isEmpty())
                return gecersiz(QStringLiteral("Yeni ad yazılmadı."));
            const Sinif yeni{c.birim, yeniAd, {}};
            // Keeping the same name is allowed, as the class would otherwise be found as its own
            // double. A new name that another class of the same unit bears is refused and the two
            // are not merged.
            if (yeni != c && havuzSiniflari(s).contains(yeni))
                return Yanit::hata(409, QStringLiteral("sinif_var"), QStringLiteral("Bu adla bir sınıf zaten var."));
            // Both memberships have to be read before cikar() runs, because it removes the entries
            // they are read from.
            const bool elleydi = elle(s, c);
            bool ekti = false;
            for (const Json &e : m["ek_siniflar"])
                ekti = ekti || Sinif::oku(e).butun() == c;
            cikar(c);
            // The new name goes back to the list or lists the old one was on, so "elle" keeps its
            // value. A class known only through its students is on neither and is renamed by the
            // loop over the students.
            if (elleydi)
                m["elle_siniflar"].push_back(yeni.json());
            if (ekti)
                m["ek_siniflar"].push_back(yeni.json());
            // The students of all branches move along and keep their "dal". Graduates keep the
            // name of the class they left.
            for (Json &o : ogrenciler(s)) {
                if (!mezun(o) && c.ogrencisi(o))
                    o["sinif"] = str(yeniAd);
            }
            // Only the name changes in the programme; unit, branch, hour and teacher of each entry
            // stay.
            for (Json &d : m["program"]) {
                if (Sinif::oku(d).butun() == c)
                    d["sinif"] = str(yeniAd);
            }
            return Yanit::json(havuzJson(s));
        }
        return gecersiz(QStringLiteral("Bilinmeyen işlem."));
    };
    s.meslektas("PUT", "/v1/yonetim/mesem/sinif",
                {QStringLiteral("GET /v1/yonetim/mesem/siniflar"),
                 [sinifIslemi](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                     // An added class does not exist before the request, so the colleague has
                     // nothing to rename.
                     if (metin(yazma.json, "islem") == QLatin1String("ekle"))
                         return Json();
                     SahteSunucu::Istek adlandirma = yazma;
                     // "11-A" becomes "11-A B", which sinifDuzelt() leaves as it is: number,
                     // letter, then the rest of the name.
                     const QString yeni = metin(yazma.json, "sinif") + QStringLiteral(" B");
                     adlandirma.json = Json{{"islem", "adlandir"}, {"birim", yazma.json.value("birim", "")},
                                            {"sinif", yazma.json.value("sinif", "")}, {"yeni", str(yeni)}};
                     if (sinifIslemi(adlandirma, s).durum != 200)
                         return Json();
                     // The trace goes through sinifDuzelt() because the pool stores the name in
                     // that form; the raw text might not be found again.
                     return Json{{"birim", yazma.json.value("birim", "")}, {"sinif", str(sinifDuzelt(yeni))}};
                 },
                 [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) {
                     return havuzSiniflari(s).contains(Sinif{metin(iz, "birim"), metin(iz, "sinif"), {}});
                 }});
    ekle(s, "PUT", "/v1/yonetim/mesem/sinif", sinifIslemi);

    ekle(s, "GET", "/v1/mesem/program", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        return Yanit::json(programJson(s));
    });

    // A teacher's whole week.
    s.butunKayit("PUT", "/v1/yonetim/mesem/program/:id",
                 {QStringLiteral("GET /v1/mesem/program"),
                  [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                      // The colleague's lesson is for the pool's first class. An empty pool, like
                      // a full week, gives null.
                      const QList<Sinif> siniflar = havuzSiniflari(s);
                      return siniflar.isEmpty() ? Json()
                                                : meslektasDersi(s, yazma.parametre(QStringLiteral("id")), siniflar.first());
                  },
                  [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) { return programda(s, iz); }});
    ekle(s, "PUT", "/v1/yonetim/mesem/program/:id", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const QString id = istek.parametre(QStringLiteral("id"));
        const Json *ogretmen = kullanici(s, id);
        if (!ogretmen)
            return bulunamadi();
        const Json &g = istek.json;
        if (!g.contains("dersler") || !g["dersler"].is_array())
            return gecersiz(QStringLiteral("Program okunamadı."));
        const QList<int> mesemGunleri = gunler(s);
        Json &program = mesem(s)["program"];
        // All lessons are checked against the whole programme before any is stored, so a clash on
        // the last one leaves the old week in place.
        for (const Json &d : g["dersler"]) {
            if (!tamSayiMi(d, "gun") || !tamSayiMi(d, "saat") || metin(d, "sinif").isEmpty())
                return gecersiz(QStringLiteral("Program okunamadı."));
            const Sinif c = Sinif::oku(d);
            for (const Json &e : program) {
                // The teacher's own entries are passed over because this request replaces them.
                // What remains is another teacher at the same day and hour with the same class or
                // an overlapping part of it.
                if (metin(e, "ogretmen_id") == id || e["gun"] != d["gun"] || e["saat"] != d["saat"]
                    || !cakisir(Sinif::oku(e), c))
                    continue;
                const int gun = d["gun"].get<int>();
                // The message names day, hour, class and the other teacher: day 2 and hour 3 begin
                // it with "Salı 3. ders: ".
                return Yanit::hata(409, QStringLiteral("cakisma"),
                                   gunAdlari.value(gun - 1) + QLatin1Char(' ') + QString::number(d["saat"].get<int>())
                                       + QStringLiteral(". ders: ") + c.ad() + QStringLiteral(" başka öğretmende (")
                                       + ogretmenAdi(s, e) + QStringLiteral(")."));
            }
        }
        Json kalan = Json::array();
        for (const Json &e : program) {
            // Keeps the other teachers' entries and also this teacher's lessons on weekdays that
            // are not MESEM days now. Those are hidden, not deleted, and show again once the day
            // is switched back on.
            if (metin(e, "ogretmen_id") != id || !mesemGunleri.contains(e.value("gun", 0)))
                kalan.push_back(e);
        }
        for (const Json &d : g["dersler"]) {
            // The entry is built from known fields only; others in the request are not stored. The
            // teacher comes from the path, not from the lesson's own data.
            Json e = Sinif::oku(d).json();
            e["gun"] = d["gun"];
            e["saat"] = d["saat"];
            e["ders"] = d.value("ders", std::string());
            e["ogretmen_id"] = str(id);
            havuzaEkle(s, metin(d, "ders"));
            kalan.push_back(e);
        }
        // The finished list replaces the programme in one step, after the loops that read the old
        // one are done.
        program = kalan;
        return Yanit::json(programJson(s));
    });

    // A class's whole week.
    s.butunKayit("PUT", "/v1/yonetim/mesem/sinif-programi",
                 {QStringLiteral("GET /v1/mesem/program"),
                  [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                      for (const Json &k : s.veri()["kullanicilar"]) {
                          // The first active teacher in the account list gets the lesson. It is
                          // given to the whole class, so it also stands in the way of lessons of
                          // the branches.
                          if (metin(k, "rol") == QLatin1String("ogretmen") && k.value("aktif", true))
                              return meslektasDersi(s, metin(k, "id"),
                                                    {metin(yazma.json, "birim"), metin(yazma.json, "sinif"), {}});
                      }
                      return Json();
                  },
                  [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) { return programda(s, iz); }});
    ekle(s, "PUT", "/v1/yonetim/mesem/sinif-programi", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const Json &g = istek.json;
        const Sinif c{metin(g, "birim"), metin(g, "sinif"), {}};
        if (c.sinif.isEmpty() || !g.contains("dersler") || !g["dersler"].is_array())
            return gecersiz(QStringLiteral("Program okunamadı."));
        for (const Json &d : g["dersler"]) {
            if (!tamSayiMi(d, "gun") || !tamSayiMi(d, "saat"))
                return gecersiz(QStringLiteral("Program okunamadı."));
            // Checked for every lesson before anything is written, so that the programme does not
            // receive a teacher id without an account.
            if (!kullanici(s, metin(d, "ogretmen_id")))
                return gecersiz(QStringLiteral("Öğretmen bulunamadı."));
        }
        const QList<int> mesemGunleri = gunler(s);
        Json &program = mesem(s)["program"];
        Json kalan = Json::array();
        for (const Json &e : program) {
            // The rule of the teacher's week, turned to the class: entries of other classes stay,
            // and so do this class's entries on weekdays switched off now. All its branches are
            // replaced together.
            if (Sinif::oku(e).butun() != c || !mesemGunleri.contains(e.value("gun", 0)))
                kalan.push_back(e);
        }
        for (const Json &d : g["dersler"]) {
            // Unit and class come from the head of the request, and a lesson may add just its
            // branch, so it cannot slip into another class's programme.
            Json e = Sinif{c.birim, c.sinif, metin(d, "dal")}.json();
            e["gun"] = d["gun"];
            e["saat"] = d["saat"];
            e["ders"] = d.value("ders", std::string());
            e["ogretmen_id"] = d["ogretmen_id"];
            havuzaEkle(s, metin(d, "ders"));
            kalan.push_back(e);
        }
        program = kalan;
        return Yanit::json(programJson(s));
    });

    // The days, the hours per day and the lunch break, written together.
    s.butunKayit("PUT", "/v1/yonetim/mesem/ayarlar",
                 {QStringLiteral("GET /v1/mesem/program"),
                  [](SahteSunucu &s, const SahteSunucu::Istek &) {
                      const int saat = mesem(s).value("saat_sayisi", 14);
                      const int ogle = mesem(s).value("ogle_arasi", 5);
                      // Moves the lunch break by one hour and keeps it below the number of hours:
                      // 5 of 14 becomes 6, while 5 of 6 becomes 4, since 6 would not be below 6.
                      // The max() holds it at 0 or above.
                      mesem(s)["ogle_arasi"] = ogle + 1 < saat ? ogle + 1 : std::max(0, ogle - 1);
                      return mesem(s)["ogle_arasi"];
                  },
                  [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) { return mesem(s).value("ogle_arasi", 5) == iz; }});
    ekle(s, "PUT", "/v1/yonetim/mesem/ayarlar", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const Json &g = istek.json;
        if (!g.contains("gunler") || !g["gunler"].is_array() || g["gunler"].empty() || !tamSayiMi(g, "saat_sayisi")
            || !tamSayiMi(g, "ogle_arasi"))
            return gecersiz(QStringLiteral("Ayarlar okunamadı."));
        const int saat = g["saat_sayisi"].get<int>();
        const int ogle = g["ogle_arasi"].get<int>();
        // The lunch break is the number of lessons before it, from 0 up to one less than the day's
        // hours: with 8 hours, 7 is accepted and 8 is not.
        if (saat < 1 || saat > 14 || ogle < 0 || ogle >= saat)
            return gecersiz(QStringLiteral("Ders saati ya da öğle arası geçersiz."));
        for (const Json &d : mesem(s)["program"]) {
            // The day cannot be made shorter than the programme: a lesson at hour 9 refuses a
            // setting of 8. Lessons on weekdays that are switched off count too, as they are still
            // stored.
            if (d.value("saat", 0) > saat)
                return gecersiz(QStringLiteral("Programda %1. derste ders var.").arg(d.value("saat", 0)));
        }
        // The three values are written only after all checks, so the hours and the lunch break
        // cannot come from two different requests.
        mesem(s)["gunler"] = g["gunler"];
        mesem(s)["saat_sayisi"] = saat;
        mesem(s)["ogle_arasi"] = ogle;
        return Yanit::json(programJson(s));
    });

    // The whole set of MESEM days.
    s.butunKayit("PUT", "/v1/yonetim/mesem/gunler",
                 {QStringLiteral("GET /v1/mesem/program"),
                  [](SahteSunucu &s, const SahteSunucu::Istek &) {
                      // A colleague turns Saturday on, or off.
                      QList<int> l = gunler(s);
                      // removeOne() tells whether day 6 was there, so one call both tests and
                      // removes: 1 to 5 becomes 1 to 6, and 1 to 6 becomes 1 to 5 again.
                      if (!l.removeOne(6))
                          l.append(6);
                      // An appended 6 would stand after a 7; sorting keeps the days in the order
                      // of the week.
                      std::sort(l.begin(), l.end());
                      Json yeni = Json::array();
                      for (int g : l)
                          yeni.push_back(g);
                      mesem(s)["gunler"] = yeni;
                      return yeni;
                  },
                  [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) { return mesem(s).value("gunler", Json()) == iz; }});
    ekle(s, "PUT", "/v1/yonetim/mesem/gunler", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const Json &g = istek.json;
        if (!g.contains("gunler") || !g["gunler"].is_array() || g["gunler"].empty())
            return gecersiz(QStringLiteral("En az bir gün seçin."));
        // Only the setting changes. Lessons on a day taken out stay in the programme, and the
        // day's answer leaves them out until the day returns.
        mesem(s)["gunler"] = g["gunler"];
        return Yanit::json(Json{{"gunler", g["gunler"]}});
    });

    ekle(s, "GET", "/v1/raporlar/mesem", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const QString bas = istek.sorgu.queryItemValue(QStringLiteral("baslangic"), QUrl::FullyDecoded);
        const QString bit = istek.sorgu.queryItemValue(QStringLiteral("bitis"), QUrl::FullyDecoded);
        // Dates are compared as text, which for ISO dates gives the order of time. Equal ends are
        // accepted and make a report of one day.
        if (!tarihOku(bas).isValid() || !tarihOku(bit).isValid() || bit < bas)
            return gecersiz(QStringLiteral("Geçersiz tarih aralığı."));
        // Both ends belong to the range. Holidays, decisions and attendance records are all
        // filtered with this one test, so the parts of the report cover the same days.
        const auto aralikta = [&](const QString &t) { return t >= bas && t <= bit; };
        Json tatiller = Json::object();
        for (const auto &[gun, ad] : mesem(s)["tatiller"].items()) {
            if (aralikta(QString::fromStdString(gun)))
                tatiller[gun] = ad;
        }
        Json siniflar = Json::array();
        // Worked out once and kept, because havuzSiniflari() walks all students and is needed
        // again for each student below.
        QList<Sinif> havuz = havuzSiniflari(s);
        for (const Sinif &c : std::as_const(havuz))
            siniflar.push_back(c.json());
        Json ogr = Json::array();
        QSet<QString> idler;
        for (const Json &o : ogrenciler(s)) {
            if (mezun(o))
                continue;
            for (const Sinif &c : std::as_const(havuz)) {
                // The pool's classes have no branch, so students of all branches are taken. The
                // loop ends at the first match, which puts a student into the report once.
                if (c.ogrencisi(o)) {
                    ogr.push_back(o);
                    idler.insert(metin(o, "id"));
                    break;
                }
            }
        }
        Json kararlar = Json::array();
        for (const auto &[gun, liste] : mesem(s)["kararlar"].items()) {
            if (!aralikta(QString::fromStdString(gun)))
                continue;
            for (const auto &[id, k] : liste.items()) {
                Json e{{"ogrenci_id", id}, {"tarih", gun}, {"karar", k["karar"]}};
                if (k.contains("neden"))
                    e["neden"] = k["neden"];
                kararlar.push_back(e);
            }
        }
        // Absent hours by student and date. The map is sorted by its key, so the report lists them
        // by student id and then by date, whatever order the records were taken in.
        QMap<QPair<QString, QString>, QList<int>> saatler;
        for (const Json &y : mesem(s)["yoklamalar"]) {
            if (!aralikta(metin(y, "tarih")))
                continue;
            for (const Json &id : y.value("yoklar", Json::array())) {
                QList<int> &l = saatler[{QString::fromStdString(id.get<std::string>()), metin(y, "tarih")}];
                // A shared lesson stores the same list in the record of each class, so an hour may
                // come up more than once for a student. Two records of hour 3 with the same id
                // give a single 3.
                if (!l.contains(y.value("saat", 0)))
                    l.append(y.value("saat", 0));
            }
        }
        Json yokSaatleri = Json::array();
        for (auto it = saatler.cbegin(); it != saatler.cend(); ++it) {
            QList<int> l = it.value();
            // Records stand in the order they were taken, not by hour, so a late sheet for hour 1
            // may follow hour 4. Sorting gives 1, 4.
            std::sort(l.begin(), l.end());
            Json j = Json::array();
            for (int h : l)
                j.push_back(h);
            yokSaatleri.push_back(Json{{"ogrenci_id", str(it.key().first)}, {"tarih", str(it.key().second)}, {"saatler", j}});
        }
        return Yanit::json(Json{{"baslangic", str(bas)},
                                {"bitis", str(bit)},
                                {"gunler", mesem(s).value("gunler", Json::array({1, 2, 3, 4, 5}))},
                                {"tatiller", tatiller},
                                {"siniflar", siniflar},
                                {"ogrenciler", ogr},
                                {"kararlar", kararlar},
                                {"yok_saatleri", yokSaatleri}});
    });
}
