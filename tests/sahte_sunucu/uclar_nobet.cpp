// The duty rosters: the weekly and the boarding period (read, save, publish,
// delete draft), the duty places documents (read and save) and the signing
// deputy's store in the school settings.
//
// Periods come from nobet.json by their distance from the service's today;
// what is saved lives in veri()["nobet_kayitlari"] under "hafta:<Monday>" or
// "ay:<first day>" (null once a draft is deleted). Every write is listed in
// veri()["nobet_yazimlari"] with its query and body for the tests.
#include "sahte_sunucu.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <optional>
#include <set>

namespace {

using Json = SahteSunucu::Json;
using Yanit = SahteSunucu::Yanit;

// The same text serves as the date in answers and as the tail of the record keys, so changing the
// format here changes both.
std::string gunMetni(const QDate &g)
{
    return g.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// A "bugun" text in the store pins the date, which keeps past and current periods fixed for a
// test; a missing or non-string value falls back to the machine's local date. The parsed text is
// returned unchecked, so it has to be a valid yyyy-MM-dd.
QDate nobetBugunu(SahteSunucu &s)
{
    // find() leaves the store as it is, where veri()["bugun"] would add a null entry on a first
    // read.
    const auto it = s.veri().find("bugun");
    if (it != s.veri().end() && it->is_string())
        return QDate::fromString(QString::fromStdString(it->get<std::string>()), QStringLiteral("yyyy-MM-dd"));
    return QDate::currentDate();
}

// Counted back from the moment of the call, so a fixture that says 2 gives a time 7200 seconds ago
// however late the test runs. The LL suffix keeps the multiplication in 64 bits.
std::string saatOnce(int saat)
{
    return QDateTime::currentDateTimeUtc().addSecs(-3600LL * saat).toString(Qt::ISODate).toStdString();
}

Yanit istekHatali(const QString &mesaj)
{
    return Yanit::hata(400, QStringLiteral("gecersiz_istek"), mesaj);
}

// One period of one roster.
struct Donem
{
    bool pansiyon = false;
    // The Monday of a week or the first of a month, as donemOku sets it; day number n of the
    // period is bas plus n - 1 days.
    QDate bas;
    int gunSayisi = 0;
    // 0 is the period holding today, -1 the one before it and 1 the next; as text it is the key
    // into the fixtures.
    qint64 uzaklik = 0; // weeks or months from today's

    // The prefix keeps the two rosters apart in one store: a month that starts on a Monday has the
    // same bas as that week.
    std::string anahtar() const { return (pansiyon ? "ay:" : "hafta:") + gunMetni(bas); }
    QDate onceki() const { return pansiyon ? bas.addMonths(-1) : bas.addDays(-7); }
};

// Any day inside the period will do, as it is moved back to the Monday or the first of the month,
// so all days of a period lead to the same record. Gives nothing when the query has no readable
// date.
std::optional<Donem> donemOku(const SahteSunucu::Istek &istek, SahteSunucu &s, bool pansiyon)
{
    const QDate g = QDate::fromString(istek.sorgu.queryItemValue(pansiyon ? QStringLiteral("ay") : QStringLiteral("hafta")),
                                      QStringLiteral("yyyy-MM-dd"));
    if (!g.isValid())
        return std::nullopt;
    const QDate b = nobetBugunu(s);
    Donem d;
    d.pansiyon = pansiyon;
    if (pansiyon) {
        d.bas = QDate(g.year(), g.month(), 1);
        d.gunSayisi = d.bas.daysInMonth();
        // Both sides are months counted through the years, so a year's end needs no special case:
        // from December of year Y to the next January is (12Y + 13) - (12Y + 12) = 1.
        d.uzaklik = (qint64(g.year()) * 12 + g.month()) - (qint64(b.year()) * 12 + b.month());
    } else {
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Thursday moves by 1 - 4 = -3 days,
        // a Monday by 0.
        d.bas = g.addDays(1 - g.dayOfWeek());
        d.gunSayisi = 7;
        // Today is moved to its Monday as well, so the difference is a whole number of weeks and
        // the division is exact, for past weeks too: -14 days give -2.
        d.uzaklik = b.addDays(1 - b.dayOfWeek()).daysTo(d.bas) / 7;
    }
    return d;
}

// The fixture for the period's distance from today, such as "-1" for last week, or the shared
// "varsayilan" one. The object is const, so "varsayilan" must exist for every distance that has no
// entry of its own.
const Json &sablon(SahteSunucu &s, const Donem &d)
{
    const Json &hepsi = s.veri()["nobet"][d.pansiyon ? "aylar" : "haftalar"];
    const std::string anahtar = std::to_string(d.uzaklik);
    return hepsi.contains(anahtar) ? hepsi[anahtar] : hepsi["varsayilan"];
}

// The saved period, null when there is none.
Json &kayit(SahteSunucu &s, const Donem &d)
{
    // Filled on first access, so even a read stores an entry here. Callers write through the
    // returned reference: assigning to it is what saves a period.
    Json &kayitlar = s.veri()["nobet_kayitlari"];
    if (!kayitlar.is_object())
        kayitlar = Json::object();
    // The test is for the key and not for a value: a null entry, left by a deleted draft, counts
    // as present and is not filled from the fixture again.
    if (!kayitlar.contains(d.anahtar()))
        kayitlar[d.anahtar()] = sablon(s, d).value("kayit", Json());
    return kayitlar[d.anahtar()];
}

// Returned as a reference into the store, through which yerleriKaydet replaces the whole document.
Json &yerlerBelgesi(SahteSunucu &s, bool pansiyon)
{
    return s.veri()["nobet"][pansiyon ? "pansiyon_yerleri_belgesi" : "yerler_belgesi"];
}

// The places as roster columns, numbered in document order.
Json sutunlar(SahteSunucu &s, bool pansiyon)
{
    Json yerler = Json::array();
    // Runs on across the buildings: after a first building with two places, the second building's
    // first place is number 3.
    int sira = 0;
    for (const Json &b : yerlerBelgesi(s, pansiyon)["binalar"]) {
        for (const Json &y : b["yerler"]) {
            // Only donusum_grubu may be missing and then becomes null. The other keys have to be
            // in the document; binalariOku checks or adds them for saved ones.
            yerler.push_back({{"id", y["id"]}, {"bina_ad", b["ad"]}, {"ad", y["ad"]}, {"kisi_sayisi", y["kisi_sayisi"]},
                              {"gorevler", y["gorevler"]}, {"donusum_grubu", y.value("donusum_grubu", Json())},
                              {"sira", ++sira}});
        }
    }
    return yerler;
}

// Points into the array passed in, so that array must outlive the result. Null means the place is
// not among the current columns.
const Json *sutun(const Json &yerler, const Json &id)
{
    for (const Json &y : yerler) {
        if (y["id"] == id)
            return &y;
    }
    return nullptr;
}

// Points into the stored users; null for an id nobody has, which the save checks use to refuse a
// body.
const Json *kullanici(SahteSunucu &s, const Json &id)
{
    for (const Json &k : s.veri()["kullanicilar"]) {
        if (k.value("id", Json()) == id)
            return &k;
    }
    return nullptr;
}

// An unknown id gives an empty text, so the name fields of an answer stay strings.
Json adi(SahteSunucu &s, const Json &id)
{
    const Json *k = kullanici(s, id);
    return k ? k->value("ad_soyad", Json("")) : Json("");
}

// Builds the answer from a saved period or a proposal alike. r must have "durum", and the other
// top-level keys fall back to a default or are left out. Names are looked up at each call, so a
// stored period holds ids and shows the users' present names.
Json donemCevabi(SahteSunucu &s, const Donem &d, const Json &r)
{
    const QDate b = nobetBugunu(s);
    const Json yerler = sutunlar(s, d.pansiyon);
    Json c = Json::object();
    c[d.pansiyon ? "ay" : "hafta"] = gunMetni(d.bas);
    if (d.pansiyon) {
        c["nobet_bas"] = yerlerBelgesi(s, true).value("nobet_bas", Json());
        c["nobet_bit"] = yerlerBelgesi(s, true).value("nobet_bit", Json());
    }
    c["bugun"] = gunMetni(b);
    // A week's last day is Monday plus 6. The comparison is strict, so on its last day a period is
    // not past yet; gecmis() applies the same rule to writes.
    c["gecmis"] = d.bas.addDays((d.pansiyon ? d.gunSayisi : 7) - 1) < b;
    c["durum"] = r["durum"];
    c["surum"] = r.value("surum", 1);
    // An exact time wins over the fixture's relative one. yayinla writes "yayin", so a period
    // published during a test shows that time even if its fixture also has "yayin_saat_once".
    if (r.contains("yayin"))
        c["yayin"] = r["yayin"];
    else if (r.contains("yayin_saat_once"))
        c["yayin"] = saatOnce(r["yayin_saat_once"].get<int>());

    // Chooses between two shapes of the deputies: a list for each day, or two objects by day that
    // hold just the first deputy's name and id.
    const bool liste = r.value("idareci_bicimi", std::string("liste")) == "liste";
    c["idareci_sayisi"] = r.value("idareci_sayisi", 1);
    Json listeBicimi = Json::object();
    Json adlar = Json::object();
    Json kimlikler = Json::object();
    // Kept in a local because items() refers to the object it walks and must not be called on a
    // temporary.
    const Json gunler = r.value("idareciler", Json::object());
    for (const auto &[gun, kisiler] : gunler.items()) {
        Json gunun = Json::array();
        for (const Json &i : kisiler) {
            // An entry is either an account, whose name comes from the users, or a typed name,
            // which is sent with a null id.
            const bool hesapli = i.contains("id");
            gunun.push_back({{"id", hesapli ? i["id"] : Json()}, {"ad", hesapli ? adi(s, i["id"]) : i["ad"]}});
        }
        // A day without deputies is left out of the answer; the lines below also need a first
        // element.
        if (gunun.empty())
            continue;
        listeBicimi[gun] = gunun;
        adlar[gun] = gunun[0]["ad"];
        kimlikler[gun] = gunun[0]["id"];
    }
    if (liste) {
        c["idareci_listesi"] = listeBicimi;
    } else {
        c["idareciler"] = adlar;
        c["idareci_kimlikleri"] = kimlikler;
    }

    Json atamalar = Json::array();
    for (const Json &a : r.value("atamalar", Json::array())) {
        const int gun = a["gun"].get<int>();
        // One fixture can serve months of different lengths, so an assignment on day 31 is dropped
        // in a month of 30 days.
        if (gun > d.gunSayisi)
            continue;
        Json o = Json::object();
        // Records hold a day number for both rosters, and the boarding answer turns it into a
        // date: day 5 is the first of the month plus 4 days.
        if (d.pansiyon)
            o["tarih"] = gunMetni(d.bas.addDays(gun - 1));
        else
            o["gun"] = gun;
        o["yer_id"] = a["yer_id"];
        o["slot"] = a.value("slot", 0);
        o["kullanici_id"] = a["kullanici_id"];
        o["ad_soyad"] = adi(s, a["kullanici_id"]);
        if (a.contains("yerine_id")) {
            o["yerine_id"] = a["yerine_id"];
            o["yerine_ad"] = adi(s, a["yerine_id"]);
        }
        const Json *y = sutun(yerler, a["yer_id"]);
        // A place that still exists gives its present tasks. For a removed one they come from the
        // assignment itself, where silinenYerleriIsle put them, and the loop below adds the kept
        // names and order.
        o["gorevler"] = y ? (*y)["gorevler"] : a.value("gorevler", Json::array());
        for (const char *k : {"bina_ad", "yer_ad", "yer_sira"}) {
            if (!y && a.contains(k))
                o[k] = a[k];
        }
        atamalar.push_back(o);
    }
    c["atamalar"] = atamalar;
    c["yerler"] = yerler;

    Json tebligler = Json::array();
    for (const Json &t : r.value("tebligler", Json::array())) {
        tebligler.push_back({{"kullanici_id", t["kullanici_id"]}, {"ad_soyad", adi(s, t["kullanici_id"])},
                             {"zaman", t.contains("zaman") ? t["zaman"] : Json(saatOnce(t["saat_once"].get<int>()))}});
    }
    c["tebligler"] = tebligler;
    // The record holds just a flag; the answer gives the start of the preceding period, or null
    // when the flag is false or missing.
    c[d.pansiyon ? "kaynak_ay" : "kaynak_hafta"] = r.value("kaynak", false) ? Json(gunMetni(d.onceki())) : Json();
    c["yersizler"] = r.value("yersizler", Json::array());
    c["tatiller"] = r.value("tatiller", Json::object());
    return c;
}

// What the period shows now: the saved one, else the proposal.
const Json &gorunen(SahteSunucu &s, const Donem &d)
{
    // A null record means never saved or draft deleted. The fixture must then have an "oneri",
    // since it is read from a const object without a default.
    const Json &r = kayit(s, d);
    return r.is_null() ? sablon(s, d)["oneri"] : r;
}

void yazimiKaydet(SahteSunucu &s, const SahteSunucu::Istek &istek)
{
    // push_back turns a missing, null entry into an array, so the list needs no setting up. An
    // entry is a copy of the request and does not tell whether it was accepted.
    s.veri()["nobet_yazimlari"].push_back({{"yontem", istek.yontem.toStdString()},
                                           {"yol", istek.yol.toStdString()},
                                           {"sorgu", istek.sorgu.toString().toStdString()},
                                           {"govde", istek.json}});
}

// The deputies of a save body: each item an account or a typed name.
std::optional<Json> idarecileriOku(SahteSunucu &s, const Json &govde, const Donem &d, QString &hata)
{
    // Without the key the result is an empty object, so the save clears the deputies. govde must
    // already be known to be an object, as value() throws on other types.
    const Json idareciler = govde.value("idareciler", Json::object());
    if (!idareciler.is_object()) {
        hata = QStringLiteral("idareciler bir nesne olmalı.");
        return std::nullopt;
    }
    Json sonuc = Json::object();
    for (const auto &[gun, deger] : idareciler.items()) {
        bool tamam = false;
        const int g = QString::fromStdString(gun).toInt(&tamam);
        // The keys are day numbers as text: in a week "1" to "7" pass, while "8", "0" and "2x"
        // refuse the whole body.
        if (!tamam || g < 1 || g > d.gunSayisi) {
            hata = QStringLiteral("Geçersiz gün: ") + QString::fromStdString(gun);
            return std::nullopt;
        }
        Json gunun = Json::array();
        // A single value is read as a list of one, so "X" and ["X"] store the same. An empty list
        // is accepted and gives a day without deputies.
        for (const Json &oge : deger.is_array() ? deger : Json::array({deger})) {
            if (oge.is_string() && !oge.get<std::string>().empty()) {
                gunun.push_back({{"ad", oge}});
            } else if (oge.is_object() && oge.contains("kullanici_id") && kullanici(s, oge["kullanici_id"])) {
                // Only the id is kept, under the key by which donemCevabi tells an account from a
                // typed name.
                gunun.push_back({{"id", oge["kullanici_id"]}});
            } else {
                hata = QStringLiteral("Nöbetçi müdür yardımcısı okunamadı.");
                return std::nullopt;
            }
        }
        sonuc[gun] = gunun;
    }
    return sonuc;
}

// Checks the whole list before anything is stored: the first bad item refuses the save and sets
// hata. The result has a day number for both rosters. eski is the period as shown before the save
// and is needed for assignments to places that have since been removed.
std::optional<Json> atamalariOku(SahteSunucu &s, const Json &govde, const Donem &d, const Json &eski, QString &hata)
{
    const Json yerler = sutunlar(s, d.pansiyon);
    const Json liste = govde.value("atamalar", Json());
    if (!liste.is_array()) {
        hata = QStringLiteral("atamalar bir liste olmalı.");
        return std::nullopt;
    }
    Json sonuc = Json::array();
    std::set<std::string> koltuklar;
    for (const Json &a : liste) {
        int gun = 0;
        if (d.pansiyon) {
            const QDate t = QDate::fromString(QString::fromStdString(a.value("tarih", std::string())),
                                              QStringLiteral("yyyy-MM-dd"));
            // The boarding roster takes dates and the weekly one day numbers; an item carrying the
            // other roster's key is refused, even next to a good one.
            if (!t.isValid() || t.year() != d.bas.year() || t.month() != d.bas.month() || a.contains("gun")) {
                hata = QStringLiteral("Atamanın tarihi bu aydan değil.");
                return std::nullopt;
            }
            gun = t.day();
        } else {
            if (!a.value("gun", Json()).is_number_integer() || a.contains("tarih")) {
                hata = QStringLiteral("Atamanın günü okunamadı.");
                return std::nullopt;
            }
            gun = a["gun"].get<int>();
        }
        const Json yerId = a.value("yer_id", Json());
        const Json slot = a.value("slot", Json());
        const Json kisi = a.value("kullanici_id", Json());
        const Json *y = sutun(yerler, yerId);
        // The place of a period's assignment may be gone from the places.
        std::optional<Json> silinen;
        for (const Json &e : eski.value("atamalar", Json::array())) {
            // A place missing from the document is accepted if the old period has an assignment
            // there that already carries the kept names. It is copied because the list being
            // walked is a temporary.
            if (!y && e["yer_id"] == yerId && e.contains("yer_ad"))
                silinen = e;
        }
        // The order matters: slot is tested for its type before get<int>() reads it, and y before
        // it is followed. With kisi_sayisi 2 the slots 0 and 1 pass. A removed place has no known
        // size, so there a slot just must not be negative.
        if (gun < 1 || gun > d.gunSayisi || (!y && !silinen) || !slot.is_number_integer() || slot.get<int>() < 0 ||
            (y && slot.get<int>() >= (*y)["kisi_sayisi"].get<int>()) || !kullanici(s, kisi) ||
            (a.contains("yerine_id") && !kullanici(s, a["yerine_id"]))) {
            hata = QStringLiteral("Atama okunamadı: ") + QString::fromStdString(a.dump());
            return std::nullopt;
        }
        // A seat is day, place and slot together: two people may share a place on one day in slots
        // 0 and 1, but a second entry for slot 0 is refused.
        if (!koltuklar.insert(std::to_string(gun) + "/" + yerId.dump() + "/" + slot.dump()).second) {
            hata = QStringLiteral("Bir yere iki kez yazıldı.");
            return std::nullopt;
        }
        // Built from the checked keys alone, so other keys in the body are not stored.
        Json o{{"gun", gun}, {"yer_id", yerId}, {"slot", slot}, {"kullanici_id", kisi}};
        if (a.contains("yerine_id"))
            o["yerine_id"] = a["yerine_id"];
        // The names, order and tasks of a removed place come from the old period and not from the
        // body, so a save carries them on unchanged.
        if (silinen) {
            for (const char *k : {"bina_ad", "yer_ad", "yer_sira", "gorevler"})
                o[k] = silinen->value(k, Json());
        }
        sonuc.push_back(o);
    }
    return sonuc;
}

bool gecmis(SahteSunucu &s, const Donem &d)
{
    return d.bas.addDays((d.pansiyon ? d.gunSayisi : 7) - 1) < nobetBugunu(s);
}

// The refusal of a request by anybody but a signed-in administrator.
std::optional<Yanit> yoneticiDegil(const SahteSunucu::Istek &istek, SahteSunucu &s)
{
    // No session and a wrong role get different refusals; an empty result means the caller may go
    // on. A user without a "rol" is refused like any non-administrator.
    const Json *ben = s.oturumKullanicisi(istek);
    if (!ben)
        return SahteSunucu::oturumGecersiz();
    if (ben->value("rol", std::string()) != "yonetici")
        return SahteSunucu::yetkisiz();
    return std::nullopt;
}

// A new id for a building ("b-") or a place ("y-") saved without one.
std::string yeniNobetKimligi(SahteSunucu &s, const char *onek)
{
    // Buildings and places share one counter in the store, so a number is not given out twice. A
    // missing counter starts at 1.
    Json &sayac = s.veri()["nobet_kimlik_sayaci"];
    sayac = sayac.is_number_integer() ? sayac.get<int>() + 1 : 1;
    return onek + std::string("yeni-") + std::to_string(sayac.get<int>());
}

// The object with the id as its first key.
Json kimlikle(const std::string &id, const Json &nesne)
{
    Json o{{"id", id}};
    // An "id" in nesne would overwrite the new one here, so callers use this just for objects that
    // have none.
    for (const auto &[k, v] : nesne.items())
        o[k] = v;
    return o;
}

// The key has to be present: null is a valid value, but leaving the key out is not.
bool metinYaDaNull(const Json &nesne, const char *anahtar)
{
    return nesne.contains(anahtar) && (nesne[anahtar].is_string() || nesne[anahtar].is_null());
}

// The buildings of a places save with ids for the new ones; none, with the
// reason, for a body the service cannot store.
std::optional<Json> binalariOku(SahteSunucu &s, const Json &govde, QString &hata)
{
    const Json binalar = govde.value("binalar", Json());
    if (!binalar.is_array()) {
        hata = QStringLiteral("binalar bir liste olmalı.");
        return std::nullopt;
    }
    Json sonuc = Json::array();
    // Taken by value, since the request is const and ids are added to the copy. The stored
    // document is untouched until the caller has the full result, so a refusal halfway changes
    // nothing in it.
    for (Json b : binalar) {
        // is_object() has to come first, because value() throws on anything else; the check of the
        // places below follows the same order.
        if (!b.is_object() || !b.value("ad", Json()).is_string() || !b.value("yerler", Json()).is_array() ||
            (b.contains("id") && !b["id"].is_string())) {
            hata = QStringLiteral("Bina okunamadı.");
            return std::nullopt;
        }
        for (Json &y : b["yerler"]) {
            if (!y.is_object() || !y.value("ad", Json()).is_string() ||
                !y.value("kisi_sayisi", Json()).is_number_integer() || !y.value("gorevler", Json()).is_array() ||
                !metinYaDaNull(y, "donusum_grubu") || (y.contains("id") && !y["id"].is_string())) {
                hata = QStringLiteral("Nöbet yeri okunamadı.");
                return std::nullopt;
            }
            // Places are numbered before their building: a new building with one new place, as the
            // first save, gives "y-yeni-1" and then "b-yeni-2".
            if (!y.contains("id"))
                y = kimlikle(yeniNobetKimligi(s, "y-"), y);
        }
        if (!b.contains("id"))
            b = kimlikle(yeniNobetKimligi(s, "b-"), b);
        sonuc.push_back(b);
    }
    return sonuc;
}

// The places were saved: a period's assignment whose place is gone keeps the
// place's names, order and tasks, as the service keeps them, so that the
// period still reads with the column it had; a proposal no longer offers the
// place. Saved periods not yet read from the fixtures are kept the same way.
void silinenYerleriIsle(SahteSunucu &s, bool pansiyon, const Json &eskiSutunlar)
{
    // Reads the document as it is now, so the new one must already be stored, while eskiSutunlar
    // must have been taken before that.
    const Json yeniSutunlar = sutunlar(s, pansiyon);
    const auto isle = [&](Json &kayit, bool oneri) {
        if (!kayit.is_object() || !kayit.value("atamalar", Json()).is_array())
            return;
        Json kalan = Json::array();
        for (Json a : kayit["atamalar"]) {
            const Json *eski = sutun(eskiSutunlar, a.value("yer_id", Json()));
            // Kept as it is when the place still exists, when an earlier removal already gave it
            // its names, or when the old columns do not know the place either.
            if (sutun(yeniSutunlar, a.value("yer_id", Json())) || a.contains("yer_ad") || !eski) {
                kalan.push_back(a);
                continue;
            }
            if (oneri)
                continue;
            a["bina_ad"] = (*eski)["bina_ad"];
            a["yer_ad"] = (*eski)["ad"];
            a["yer_sira"] = (*eski)["sira"];
            a["gorevler"] = (*eski)["gorevler"];
            kalan.push_back(a);
        }
        kayit["atamalar"] = kalan;
    };
    const std::string onEk = pansiyon ? "ay:" : "hafta:";
    Json &kayitlar = s.veri()["nobet_kayitlari"];
    if (kayitlar.is_object()) {
        for (auto &[anahtar, kayit] : kayitlar.items()) {
            // Both rosters share the store, so only keys starting with this roster's prefix are
            // handled. Null entries of deleted drafts pass through isle unchanged.
            if (anahtar.rfind(onEk, 0) == 0)
                isle(kayit, false);
        }
    }
    // The fixtures are changed in place. kayit() copies from them when a period is first read, and
    // by then the old columns that hold the names are gone.
    for (auto &[uzaklik, sablon] : s.veri()["nobet"][pansiyon ? "aylar" : "haftalar"].items()) {
        if (sablon.contains("kayit"))
            isle(sablon["kayit"], false);
        if (sablon.contains("oneri"))
            isle(sablon["oneri"], true);
    }
}

// Stores a places document whole: the buildings with their new ids and the
// settings of the roster; the holidays stay the service's own.
Yanit yerleriKaydet(const SahteSunucu::Istek &istek, SahteSunucu &s)
{
    if (auto red = yoneticiDegil(istek, s))
        return *red;
    yazimiKaydet(s, istek);
    const bool pansiyon = istek.sorgu.queryItemValue(QStringLiteral("cizelge")) == QLatin1String("pansiyon");
    const Json &g = istek.json;
    if (!g.is_object())
        return istekHatali(QStringLiteral("İstek gövdesi okunamadı."));
    QString hata;
    const auto binalar = binalariOku(s, g, hata);
    if (!binalar)
        return istekHatali(hata);
    Json belge = Json::object();
    belge["binalar"] = *binalar;
    // The document is built anew, so a setting missing from the body is gone after the save, and
    // keys outside this list are not stored.
    const std::vector<const char *> anahtarlar =
        pansiyon ? std::vector<const char *>{"nobet_bas", "nobet_bit"}
                 : std::vector<const char *>{"donusum", "sabitler", "idareciler", "idareci_sayisi"};
    for (const char *k : anahtarlar) {
        if (g.contains(k))
            belge[k] = g[k];
    }
    Json &eski = yerlerBelgesi(s, pansiyon);
    // Taken before the assignment below replaces the document, as the removed places' names and
    // order can be had only from the old one. sutunlar returns its own array, which outlives the
    // replacement.
    const Json eskiSutunlar = sutunlar(s, pansiyon);
    belge["tatiller"] = eski.value("tatiller", Json::object());
    eski = belge;
    silinenYerleriIsle(s, pansiyon, eskiSutunlar);
    return Yanit::json(belge);
}

using DonemIslemi = std::function<Yanit(const SahteSunucu::Istek &, SahteSunucu &, const Donem &)>;

// A roster write: administrators only, listed, and never on a past period.
SahteSunucu::Isleyici yazma(bool pansiyon, DonemIslemi islem)
{
    return [pansiyon, islem](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto red = yoneticiDegil(istek, s))
            return *red;
        // Listed after the role check but before the date and body checks: a save on a past period
        // or with a bad body is in the list, a non-administrator's request is not.
        yazimiKaydet(s, istek);
        const auto d = donemOku(istek, s, pansiyon);
        if (!d)
            return istekHatali(QStringLiteral("Dönem tarihi okunamadı."));
        if (gecmis(s, *d))
            return Yanit::hata(409, QStringLiteral("gecmis_donem"),
                               pansiyon ? QStringLiteral("Geçmiş ayın çizelgesi değiştirilemez.")
                                        : QStringLiteral("Geçmiş haftanın çizelgesi değiştirilemez."));
        return islem(istek, s, *d);
    };
}

Yanit kaydet(const SahteSunucu::Istek &istek, SahteSunucu &s, const Donem &d)
{
    if (!istek.json.is_object())
        return istekHatali(QStringLiteral("İstek gövdesi okunamadı."));
    // A copy, because the record is overwritten further down. On a first save this is the
    // proposal, so its other fields, such as the holidays and the deputies' format, pass into the
    // saved period.
    const Json eski = gorunen(s, d);
    QString hata;
    const auto idareciler = idarecileriOku(s, istek.json, d, hata);
    // Skipped when the deputies were refused, so that hata still holds their message. Nothing has
    // been stored by then.
    const auto atamalar = idareciler ? atamalariOku(s, istek.json, d, eski, hata) : std::nullopt;
    if (!atamalar)
        return istekHatali(hata);
    Json yeni = eski;
    const bool yayinda = eski["durum"] == "yayinda";
    yeni["durum"] = yayinda ? "yayinda" : "taslak";
    // Saving a published period keeps it published and raises the version, say from 3 to 4; a
    // draft keeps its number however often it is saved.
    yeni["surum"] = eski.value("surum", 1) + (yayinda ? 1 : 0);
    // A new version asks everybody to acknowledge again.
    yeni["tebligler"] = Json::array();
    yeni["atamalar"] = *atamalar;
    yeni["idareciler"] = *idareciler;
    kayit(s, d) = yeni;
    return Yanit::json(donemCevabi(s, d, yeni));
}

Yanit yayinla(const SahteSunucu::Istek &, SahteSunucu &s, const Donem &d)
{
    Json &r = kayit(s, d);
    // A proposal that was never saved has a null record and cannot be published, even though the
    // roster shows it.
    if (r.is_null())
        return Yanit::hata(409, QStringLiteral("kaydedilmemis"), QStringLiteral("Önce çizelgeyi kaydedin."));
    if (r["durum"] == "yayinda")
        return Yanit::hata(409, QStringLiteral("zaten_yayinda"), QStringLiteral("Çizelge zaten yayında."));
    // r refers to the stored record, so these lines change it in place. The version stays the
    // same; it rises on the next save.
    r["durum"] = "yayinda";
    r["yayin"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    r["tebligler"] = Json::array();
    return Yanit::json(donemCevabi(s, d, r));
}

Yanit taslakSil(const SahteSunucu::Istek &, SahteSunucu &s, const Donem &d)
{
    Json &r = kayit(s, d);
    // The null test has to come first: indexing a null Json that is not const would turn it into
    // an object, and the period would then count as saved.
    if (r.is_null() || r["durum"] != "taslak")
        return Yanit::hata(409, QStringLiteral("taslak_degil"), QStringLiteral("Yalnızca taslak silinebilir."));
    // Set to null and not erased, because kayit() would fill a missing key from the fixture and
    // bring the old period back. The answer then shows the proposal.
    r = Json();
    return Yanit::json(donemCevabi(s, d, gorunen(s, d)));
}

// Registers the read, save, publish and delete routes of one roster. The flag is captured by value
// in each handler, since they outlive this call.
void cizelgeUclari(SahteSunucu &s, bool pansiyon)
{
    const QString uc = pansiyon ? QStringLiteral("pansiyon-nobet") : QStringLiteral("nobet-haftasi");
    // Every user reads the roster; only administrators write it.
    s.ekle(QStringLiteral("GET"), QStringLiteral("/v1/") + uc, [pansiyon](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (!s.oturumKullanicisi(istek))
            return SahteSunucu::oturumGecersiz();
        const auto d = donemOku(istek, s, pansiyon);
        return d ? Yanit::json(donemCevabi(s, *d, gorunen(s, *d)))
                 : istekHatali(QStringLiteral("Dönem tarihi okunamadı."));
    });
    // The whole period: its seats and its deputies. A colleague emptied the
    // period's last seat and saved; publishing and deleting the draft act on
    // the period as the user saw it.
    const SahteSunucu::Meslektas meslektas{QStringLiteral("GET /v1/") + uc,
                  [pansiyon](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                      const auto d = donemOku(yazma, s, pansiyon);
                      if (!d)
                          return Json();
                      // Works on a copy, so the fixture's proposal stays whole; the assignment to
                      // kayit() below is what stores the change.
                      Json yeni = gorunen(s, *d);
                      if (yeni.is_null() || !yeni.contains("atamalar") || yeni["atamalar"].empty())
                          return Json();
                      const Json bosalan = yeni["atamalar"].back();
                      yeni["atamalar"].erase(yeni["atamalar"].size() - 1);
                      // A changed proposal becomes a saved draft, while a published period stays
                      // published.
                      if (yeni["durum"] != "yayinda")
                          yeni["durum"] = "taslak";
                      kayit(s, *d) = yeni;
                      return bosalan;
                  },
                  [pansiyon](SahteSunucu &s, const SahteSunucu::Istek &yazma, const Json &iz) {
                      const auto d = donemOku(yazma, s, pansiyon);
                      if (!d)
                          return false;
                      const Json &atamalar = gorunen(s, *d).value("atamalar", Json::array());
                      // True while no assignment sits in the emptied seat; a save that puts
                      // somebody back there makes it false. A missing slot counts as 0 on both
                      // sides, as in donemCevabi.
                      return std::none_of(atamalar.begin(), atamalar.end(), [&](const Json &a) {
                          return a["gun"] == iz["gun"] && a["yer_id"] == iz["yer_id"] && a.value("slot", 0) == iz.value("slot", 0);
                      });
                  }};
    s.butunKayit(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/") + uc, meslektas);
    s.meslektas(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/") + uc + QStringLiteral("/yayinla"), meslektas);
    s.meslektas(QStringLiteral("DELETE"), QStringLiteral("/v1/yonetim/") + uc, meslektas);
    s.ekle(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/") + uc, yazma(pansiyon, kaydet));
    s.ekle(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/") + uc + QStringLiteral("/yayinla"),
           yazma(pansiyon, yayinla));
    s.ekle(QStringLiteral("DELETE"), QStringLiteral("/v1/yonetim/") + uc, yazma(pansiyon, taslakSil));
}

} // namespace

SAHTE_UCLAR(nobet)
{
    cizelgeUclari(s, false);
    cizelgeUclari(s, true);

    s.ekle(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/nobet-yerleri"),
           [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
               if (auto red = yoneticiDegil(istek, s))
                   return *red;
               // Any value other than "pansiyon", or none, means the weekly roster's document.
               const bool pansiyon = istek.sorgu.queryItemValue(QStringLiteral("cizelge")) == QLatin1String("pansiyon");
               return Yanit::json(yerlerBelgesi(s, pansiyon));
           });
    // The whole document of places, with the rotation settings.
    s.butunKayit(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/nobet-yerleri"),
                 {QStringLiteral("GET /v1/yonetim/nobet-yerleri"),
                  [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                      const bool pansiyon = yazma.sorgu.queryItemValue(QStringLiteral("cizelge")) == QLatin1String("pansiyon");
                      Json &binalar = yerlerBelgesi(s, pansiyon)["binalar"];
                      // Changes the last place of the first building that has one, directly in the
                      // store, and returns its id with the new name. With no place at all nothing
                      // changes and the result is null.
                      for (Json &b : binalar) {
                          if (b.contains("yerler") && !b["yerler"].empty()) {
                              Json &yer = b["yerler"].back();
                              yer["ad"] = yer.value("ad", std::string()) + " (yeni)";
                              return Json{{"id", yer["id"]}, {"ad", yer["ad"]}};
                          }
                      }
                      return Json();
                  },
                  [](SahteSunucu &s, const SahteSunucu::Istek &yazma, const Json &iz) {
                      const bool pansiyon = yazma.sorgu.queryItemValue(QStringLiteral("cizelge")) == QLatin1String("pansiyon");
                      for (const Json &b : yerlerBelgesi(s, pansiyon)["binalar"]) {
                          for (const Json &y : b.value("yerler", Json::array())) {
                              // The place is found by its id and the answer depends on its name:
                              // true if it still has the changed one, false if it was renamed or,
                              // after the loops, is gone.
                              if (y["id"] == iz["id"])
                                  return y["ad"] == iz["ad"];
                          }
                      }
                      return false;
                  }});
    s.ekle(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/nobet-yerleri"), yerleriKaydet);

    // The principal's name and title and the deputies by responsibility.
    s.ekle(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/okul/mudur"),
           [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
               if (auto red = yoneticiDegil(istek, s))
                   return *red;
               const Json &g = istek.json;
               // g["mudur_yardimcilari"] is indexed only after the test before it has shown it to
               // be an object. An empty object passes, so the deputies can be cleared.
               const bool yardimcilarMetin = g.is_object() && g.value("mudur_yardimcilari", Json()).is_object() &&
                   std::all_of(g["mudur_yardimcilari"].begin(), g["mudur_yardimcilari"].end(),
                               [](const Json &d) { return d.is_string(); });
               // yardimcilarMetin is false for a body that is not an object, which keeps the
               // value() calls after it from throwing.
               if (!yardimcilarMetin || !g.value("mudur_adi", Json()).is_string() ||
                   !g.value("mudur_unvani", Json()).is_string())
                   return istekHatali(QStringLiteral("Müdür bilgileri okunamadı."));
               Json &okul = s.veri()["okul"];
               // The checks above prove that all three keys are present. The deputies are replaced
               // as a whole and the other school settings stay as they are.
               for (const char *k : {"mudur_adi", "mudur_unvani", "mudur_yardimcilari"})
                   okul[k] = g[k];
               return Yanit::json(Json::object());
           });
}
