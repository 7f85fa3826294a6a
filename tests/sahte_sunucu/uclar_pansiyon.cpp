// The boarding house: a day's roll calls with its hand marks and the leave
// permits touching it, single and bulk marks, and the leave permits' list,
// creation, end and deletion.
//
// Marks and permits live in pansiyon.json; the roll calls are the ones the
// settings edit (ana_sayfa.json) and the leave types izin_turleri.json. A
// fixture record names its days relative to today and its roll calls by
// name; both become dates and ids when first read. Only today's marks can
// be changed. A permit covers the roll calls from its departure up to (not
// including) its return, in the order of the day's roll calls.
#include "sahte_ortak.h"

#include <QSet>

#include <algorithm>

using namespace sahte;

namespace {

// The stored roll calls, created as an empty list when missing. Their order in this list is the
// order of the day, which turSirasi turns into numbers and kapsar compares.
const Json &turler(SahteSunucu &s)
{
    Json &t = s.veri()["ana_sayfa"]["pansiyon_turler"]["turler"];
    if (!t.is_array())
        t = Json::array();
    return t;
}

// Falls back to the name itself when no roll call has it. Such a record stays readable, but
// turSirasi then gives -1 for it.
QString turId(SahteSunucu &s, const QString &ad)
{
    for (const Json &t : turler(s)) {
        if (metin(t, "ad") == ad)
            return metin(t, "id");
    }
    return ad;
}

QString turAdi(SahteSunucu &s, const QString &id)
{
    for (const Json &t : turler(s)) {
        if (metin(t, "id") == id)
            return metin(t, "ad");
    }
    return {};
}

// Place of the roll call in the day, from 0: the second of three gives 1. An unknown id gives -1,
// which the routes test for to refuse a request and which sorts before every real roll call in
// kapsar.
int turSirasi(SahteSunucu &s, const QString &id)
{
    int i = 0;
    for (const Json &t : turler(s)) {
        if (metin(t, "id") == id)
            return i;
        ++i;
    }
    return -1;
}

// Points into the stored leave types; null when the list is missing or has no such id.
const Json *izinTuru(SahteSunucu &s, const QString &id)
{
    const Json &l = s.veri()["izin_turleri"]["izin_turleri"];
    if (!l.is_array())
        return nullptr;
    for (const Json &t : l) {
        if (metin(t, "id") == id)
            return &t;
    }
    return nullptr;
}

// Swaps a roll call's name for its id under another key. The name is erased afterwards, so a
// second run over the same record finds nothing and leaves the id alone; pansiyon() relies on
// this, as it runs on each access. A name that isn't a string, such as null, becomes a null id.
void turAdlariniCoz(SahteSunucu &s, Json &kayit, const char *ad, const char *kimlik)
{
    const auto it = kayit.find(ad);
    if (it == kayit.end())
        return;
    kayit[kimlik] = it->is_string() ? Json(str(turId(s, metin(kayit, ad)))) : Json();
    kayit.erase(ad);
}

// The file's records with their fixture days and names worked out.
Json &pansiyon(SahteSunucu &s)
{
    Json &p = s.veri()["pansiyon"];
    if (!p.is_object())
        p = Json::object();
    // Lists that are already arrays stay where they are, so a reference to one taken from an
    // earlier call still holds after another call.
    for (const char *liste : {"yoklamalar", "izinler"}) {
        if (!p.contains(liste) || !p[liste].is_array())
            p[liste] = Json::array();
    }
    // Pairs of fixture key and final key. Marks use only the first pair, permits the other two,
    // hence the offset and the counts in the calls below.
    static const std::pair<const char *, const char *> gunler[] = {{"gun", "tarih"}, {"bas_gun", "bas_tarih"},
                                                                   {"donus_gun", "donus_tarih"}};
    for (Json &y : p["yoklamalar"]) {
        goreliGunler(s, y, gunler, 1);
        turAdlariniCoz(s, y, "tur", "tur_id");
    }
    for (Json &i : p["izinler"]) {
        goreliGunler(s, i, gunler + 1, 2);
        turAdlariniCoz(s, i, "bas_tur", "bas_tur_id");
        turAdlariniCoz(s, i, "donus_tur", "donus_tur_id");
    }
    return p;
}

// Days are compared as plain strings throughout, which gives calendar order only in this
// fixed-width form. An impossible day such as 2025-02-30 is refused too.
bool gunMu(const QString &metin)
{
    return QDate::fromString(metin, QStringLiteral("yyyy-MM-dd")).isValid();
}

// `adet` new permit ids, counting up from the highest a permit has.
QStringList yeniIzinKimlikleri(SahteSunucu &s, qsizetype adet)
{
    const QString ilk = QString::fromStdString(sonrakiKimlik(pansiyon(s)["izinler"], "izin-"));
    // Cuts the five characters of "izin-" to get the number. If the first free id is "izin-8" and
    // three are wanted, the result is izin-8, izin-9 and izin-10. The list is searched once for
    // the whole batch, not once per permit.
    const qint64 n = ilk.mid(5).toLongLong();
    QStringList yeniler;
    for (qsizetype i = 0; i < adet; ++i)
        yeniler << QStringLiteral("izin-") + QString::number(n + i);
    return yeniler;
}

// Whether the permit covers the roll call on the day.
bool kapsar(SahteSunucu &s, const Json &izin, const QString &gun, const QString &tur)
{
    // A point in time is the day and then the roll call's place in it; pairs compare in that
    // order. With leave from Friday's roll call 1 to Sunday's roll call 0, Friday's 0 is before
    // the start, Friday's 1 and all of Saturday are covered, and Sunday's 0 is already the return.
    const std::pair<QString, int> yer{gun, turSirasi(s, tur)};
    const std::pair<QString, int> bas{metin(izin, "bas_tarih"), turSirasi(s, metin(izin, "bas_tur_id"))};
    if (yer < bas)
        return false;
    const QString donus = metin(izin, "donus_tarih");
    // Without a return date the permit is open and covers everything from its departure on.
    return donus.isEmpty() || yer < std::pair{donus, turSirasi(s, metin(izin, "donus_tur_id"))};
}

// Looser than kapsar: it looks at days only and includes the return day. A permit that ends at the
// first roll call of the day still touches that day, though it covers none of its roll calls.
bool gunuKapsar(const Json &izin, const QString &gun)
{
    const QString donus = metin(izin, "donus_tarih");
    return metin(izin, "bas_tarih") <= gun && (donus.isEmpty() || donus >= gun);
}

// The first covering permit in list order wins. It can be written through the pointer, which is
// how the single mark route ends a permit.
Json *kapsayanIzin(SahteSunucu &s, const QString &ogrenciId, const QString &gun, const QString &tur)
{
    for (Json &i : pansiyon(s)["izinler"]) {
        if (metin(i, "ogrenci_id") == ogrenciId && kapsar(s, i, gun, tur))
            return &i;
    }
    return nullptr;
}

// The permit as the client sees it, with names beside the ids and, in "turler", the roll calls it
// covers on the given day. That list is empty for a permit that hasn't started by then.
Json izinDisa(SahteSunucu &s, const Json &izin, const QString &gun)
{
    const Json *tur = izinTuru(s, metin(izin, "izin_tur_id"));
    const QString donus = metin(izin, "donus_tarih");
    Json kapsanan = Json::array();
    for (const Json &t : turler(s)) {
        if (kapsar(s, izin, gun, metin(t, "id")))
            kapsanan.push_back(t["id"]);
    }
    // Missing texts go out as null, so the return keys are present even for an open permit.
    const auto yaDaNull = [](const QString &m) { return m.isEmpty() ? Json() : Json(str(m)); };
    // The record is const here, so [] needs the key to exist: a permit must have id, ogrenci_id,
    // izin_tur_id, bas_tarih and bas_tur_id. The optional fields go through value() with a null
    // default.
    return Json{{"id", izin["id"]},
                {"ogrenci_id", izin["ogrenci_id"]},
                {"izin_tur_id", izin["izin_tur_id"]},
                {"izin_turu", str(tur ? metin(*tur, "ad") : QStringLiteral("İzin"))},
                {"bas_tarih", izin["bas_tarih"]},
                {"bas_tur_id", izin["bas_tur_id"]},
                {"bas_turu", str(turAdi(s, metin(izin, "bas_tur_id")))},
                {"donus_tarih", yaDaNull(donus)},
                {"donus_tur_id", yaDaNull(donus.isEmpty() ? QString() : metin(izin, "donus_tur_id"))},
                {"donus_turu", yaDaNull(donus.isEmpty() ? QString() : turAdi(s, metin(izin, "donus_tur_id")))},
                {"aciklama", izin.value("aciklama", Json())},
                {"veren", izin.value("veren", Json())},
                {"donus_durumu", izin.value("donus_durumu", Json())},
                {"turler", kapsanan}};
}

// The whole answer for one day; the boarding page asks for one and the weekly report for seven.
// Both loops over marks and permits must run before the student list is built, because they fill
// the set of students the day holds.
Json gun(SahteSunucu &s, const QString &tarih)
{
    Json &p = pansiyon(s);
    Json isaretler = Json::array();
    QSet<QString> ilgili;
    for (const Json &y : p["yoklamalar"]) {
        if (metin(y, "tarih") != tarih)
            continue;
        // The day is left out of each mark, since the answer carries it once for all of them.
        Json e{{"ogrenci_id", y["ogrenci_id"]}, {"tur_id", y["tur_id"]}, {"durum", y["durum"]}};
        if (y.contains("izin_tur_id"))
            e["izin_tur_id"] = y["izin_tur_id"];
        isaretler.push_back(e);
        ilgili.insert(metin(y, "ogrenci_id"));
    }
    Json izinler = Json::array();
    for (const Json &i : p["izinler"]) {
        if (gunuKapsar(i, tarih)) {
            izinler.push_back(izinDisa(s, i, tarih));
            ilgili.insert(metin(i, "ogrenci_id"));
        }
    }
    // Students who left the list are still sent while the day holds them.
    Json ogrenciler = Json::array();
    for (const Json &o : sahte::ogrenciler(s)) {
        if ((o.value("pansiyon", false) && !mezun(o)) || ilgili.contains(metin(o, "id")))
            ogrenciler.push_back(disa(o));
    }
    Json turListesi = Json::array();
    // Passive roll calls are sent as well, with their flag, so an old mark that names one can
    // still be shown.
    for (const Json &t : turler(s))
        turListesi.push_back(Json{{"id", t["id"]}, {"ad", t["ad"]}, {"aktif", t.value("aktif", false)}});
    return Json{{"yoklamalar", isaretler},
                {"tarih", str(tarih)},
                {"bugun", str(bugun(s))},
                {"duzenlenebilir", tarih == bugun(s)},
                {"turler", turListesi},
                {"izin_turleri", s.veri()["izin_turleri"].value("izin_turleri", Json::array())},
                {"ogrenciler", ogrenciler},
                {"izinler", izinler}};
}

// The hand mark of today, set (or removed with a null durum).
void isaretYaz(SahteSunucu &s, const QString &ogrenciId, const QString &tur, const Json &durum,
               const Json &izinTurId)
{
    // The old mark is removed before the new one is added, so setting a mark twice leaves one
    // record, not two.
    Json &l = pansiyon(s)["yoklamalar"];
    const QString bugunku = bugun(s);
    for (auto it = l.begin(); it != l.end(); ++it) {
        if (metin(*it, "tarih") == bugunku && metin(*it, "ogrenci_id") == ogrenciId && metin(*it, "tur_id") == tur) {
            l.erase(it);
            // The erase ends the iterator's validity, so the loop must stop here.
            break;
        }
    }
    if (durum.is_null())
        return;
    Json y{{"tarih", str(bugunku)}, {"ogrenci_id", str(ogrenciId)}, {"tur_id", str(tur)}, {"durum", durum}};
    // The leave type is optional; without one the mark has no such key, and gun() then leaves it
    // out too.
    if (izinTurId.is_string())
        y["izin_tur_id"] = izinTurId;
    l.push_back(y);
}

// Looks only at marks set by hand today. A student away on a permit without such a mark gives
// null.
const Json *elleIsaret(SahteSunucu &s, const QString &ogrenciId, const QString &tur)
{
    for (const Json &y : pansiyon(s)["yoklamalar"]) {
        if (metin(y, "tarih") == bugun(s) && metin(y, "ogrenci_id") == ogrenciId && metin(y, "tur_id") == tur)
            return &y;
    }
    return nullptr;
}

// The pointer is good only until the permit list grows or shrinks.
Json *izinBul(SahteSunucu &s, const QString &id)
{
    for (Json &i : pansiyon(s)["izinler"]) {
        if (metin(i, "id") == id)
            return &i;
    }
    return nullptr;
}

Yanit turYok()
{
    return gecersiz(QStringLiteral("Yoklama türü bulunamadı."));
}

// Only active roll calls and leave types can be given.
Json aktifler(const Json &liste)
{
    Json sonuc = Json::array();
    if (!liste.is_array())
        return sonuc;
    for (const Json &t : liste) {
        // A record without the flag counts as passive and is left out.
        if (t.value("aktif", false))
            sonuc.push_back(Json{{"id", t["id"]}, {"ad", t["ad"]}});
    }
    return sonuc;
}

} // namespace

SAHTE_UCLAR(pansiyon)
{
    s.ekle("GET", "/v1/pansiyon", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        // A filled result is the refusal itself and ends the route; the routes below begin the
        // same way.
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const QString tarih = istek.sorgu.queryItemValue(QStringLiteral("tarih"), QUrl::FullyDecoded);
        // No date at all means today, but an empty or unreadable one is an error, so "?tarih=" is
        // refused.
        if (istek.sorgu.hasQueryItem(QStringLiteral("tarih")) && !gunMu(tarih))
            return gecersiz(QStringLiteral("Tarih okunamadı."));
        return Yanit::json(gun(s, tarih.isEmpty() ? bugun(s) : tarih));
    });

    // The report screen's week: the seven boarding days from the Monday of
    // the day asked for.
    s.ekle("GET", "/v1/raporlar/pansiyon", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, true))
            return *ret;
        const QString hafta = istek.sorgu.queryItemValue(QStringLiteral("hafta"), QUrl::FullyDecoded);
        if (!gunMu(hafta))
            return gecersiz(QStringLiteral("Hafta okunamadı."));
        const QDate g = QDate::fromString(hafta, Qt::ISODate);
        // dayOfWeek runs from 1 for Monday to 7 for Sunday. A Wednesday gives 1 - 3, two days
        // back; a Sunday gives 1 - 7, six days back; a Monday stays.
        const QDate pazartesi = g.addDays(1 - g.dayOfWeek());
        Json gunler = Json::array();
        for (int i = 0; i < 7; ++i)
            gunler.push_back(gun(s, pazartesi.addDays(i).toString(Qt::ISODate)));
        return Yanit::json(Json{{"gunler", gunler}});
    });

    // One student's mark.
    s.ekle("PUT", "/v1/pansiyon/yoklama", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const Json &g = istek.json;
        if (!g.is_object())
            return gecersiz(QStringLiteral("İstek okunamadı."));
        const QString ogrenciId = gerekliMetin(g, "ogrenci_id");
        const QString tur = metin(g, "tur_id");
        if (!ogrenciBul(s, ogrenciId))
            return bulunamadi();
        if (turSirasi(s, tur) < 0)
            return turYok();
        const Json durum = g.value("durum", Json());
        // A null durum is allowed and means the mark is to be removed.
        if (!durum.is_null() && durum != "var" && durum != "yok" && durum != "izinli")
            return gecersiz(QStringLiteral("Geçersiz yoklama durumu."));
        const Json izinTurId = g.value("izin_tur_id", Json());
        // A leave type makes sense only beside "izinli"; with any other mark, or when the type is
        // unknown, the request is refused.
        if (!izinTurId.is_null() && (durum != "izinli" || !izinTuru(s, metin(g, "izin_tur_id"))))
            return gecersiz(QStringLiteral("İzin türü bulunamadı."));
        // Ends the permit at this very roll call. As the return isn't covered, the student counts
        // as back from here on, while earlier roll calls stay on leave. The state must be "var" or
        // "yok", because the return needs an outcome.
        if (g.value("izni_bitir", false)) {
            Json *izin = kapsayanIzin(s, ogrenciId, bugun(s), tur);
            if (!izin || (durum != "var" && durum != "yok"))
                return gecersiz(QStringLiteral("Bitirilecek izin yok."));
            (*izin)["donus_tarih"] = str(bugun(s));
            (*izin)["donus_tur_id"] = str(tur);
            (*izin)["donus_durumu"] = durum;
        } else if (durum == "izinli" && !elleIsaret(s, ogrenciId, tur) && kapsayanIzin(s, ogrenciId, bugun(s), tur)) {
            return Yanit::hata(409, QStringLiteral("zaten_izinli"), QStringLiteral("Öğrenci bu yoklamada zaten izinli."));
        }
        isaretYaz(s, ogrenciId, tur, durum, izinTurId);
        return Yanit::json(Json{{"ok", true}});
    });

    // The marks of the students named (only the unmarked ones when marking).
    // A colleague marked the first student of the run otherwise meanwhile.
    s.meslektas("PUT", "/v1/pansiyon/yoklama/toplu",
                {QStringLiteral("GET /v1/pansiyon"),
                 [](SahteSunucu &s, const SahteSunucu::Istek &yazma) {
                     const Json idler = yazma.json.value("ogrenci_idler", Json());
                     const QString tur = metin(yazma.json, "tur_id");
                     // Without a usable first student the colleague does nothing and gives back
                     // null.
                     if (!idler.is_array() || idler.empty() || !idler[0].is_string())
                         return Json();
                     const QString id = QString::fromStdString(idler[0].get<std::string>());
                     const Json *once = elleIsaret(s, id, tur);
                     // Picked to differ from what is there: "yok" turns into "var", while "var",
                     // "izinli" or no mark turns into "yok". It is worked out before isaretYaz
                     // runs, since that erases the record "once" points to.
                     const Json yeni = once && (*once)["durum"] == "yok" ? "var" : "yok";
                     isaretYaz(s, id, tur, yeni, Json());
                     return Json{{"ogrenci_id", str(id)}, {"tur_id", str(tur)}, {"durum", yeni}};
                 },
                 [](SahteSunucu &s, const SahteSunucu::Istek &, const Json &iz) {
                     // True while the list still holds the colleague's mark with the same state.
                     const Json *y = elleIsaret(s, metin(iz, "ogrenci_id"), metin(iz, "tur_id"));
                     return y && (*y)["durum"] == iz["durum"];
                 }});
    s.ekle("PUT", "/v1/pansiyon/yoklama/toplu", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const Json &g = istek.json;
        const QString tur = metin(g, "tur_id");
        if (turSirasi(s, tur) < 0)
            return turYok();
        if (!g.is_object() || !g.contains("ogrenci_idler") || !g["ogrenci_idler"].is_array())
            return gecersiz(QStringLiteral("Öğrenci listesi okunamadı."));
        const Json durum = g.value("durum", Json());
        // A whole list can be marked present or cleared, nothing else; absence and leave go
        // through the single route.
        if (!durum.is_null() && durum != "var")
            return gecersiz(QStringLiteral("Toplu işaret yalnızca var ya da boş olabilir."));
        // A boarding house of real size sends a few hundred ids over a mark
        // list of thousands: what is looked up per id is indexed once, so
        // the answer comes at once rather than after the client gave up.
        const QString bugunku = bugun(s);
        QSet<QString> kayitli;
        for (const Json &o : sahte::ogrenciler(s))
            kayitli.insert(metin(o, "id"));
        // Taken once and kept: each call to pansiyon() walks all records again.
        Json &p = pansiyon(s);
        Json &yoklamalar = p["yoklamalar"];
        QSet<QString> isaretliler;
        for (const Json &y : yoklamalar) {
            if (metin(y, "tur_id") == tur && metin(y, "tarih") == bugunku)
                isaretliler.insert(metin(y, "ogrenci_id"));
        }
        // Students whose permit covers this roll call today. They count as marked when only the
        // unmarked are asked for.
        QSet<QString> izinliler;
        for (const Json &i : p["izinler"]) {
            if (kapsar(s, i, bugunku, tur))
                izinliler.insert(metin(i, "ogrenci_id"));
        }
        Json isaretlenen = Json::array();
        QSet<QString> gorulen;
        QSet<QString> kaldirilan;
        int adet = 0;
        for (const Json &id : g["ogrenci_idler"]) {
            const QString ogrenciId = id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString();
            // Unknown and repeated ids are passed over, and the rest still goes through. An id
            // that isn't a string becomes an empty text and meets the same test.
            if (!kayitli.contains(ogrenciId) || gorulen.contains(ogrenciId))
                continue;
            gorulen.insert(ogrenciId);
            const bool isaretli = isaretliler.contains(ogrenciId);
            // Say A has a mark, C is on leave, and the list is A, A, B, C with "var" and
            // sadece_isaretsiz. Both A's and C are skipped, B is marked, and adet is 1. With a
            // null durum the same list would only clear A, again giving 1.
            if (!durum.is_null() && g.value("sadece_isaretsiz", false)
                && (isaretli || izinliler.contains(ogrenciId)))
                continue;
            // Clearing a student who has no mark changes nothing, so it isn't counted.
            if (durum.is_null() && !isaretli)
                continue;
            // When marking, an old mark goes as well, because the new one is added as a fresh
            // record.
            if (isaretli)
                kaldirilan.insert(ogrenciId);
            if (!durum.is_null())
                isaretlenen.push_back(id);
            ++adet;
        }
        // Today's marks of the roll call that go, in one pass; then the new ones.
        if (!kaldirilan.isEmpty()) {
            Json kalan = Json::array();
            for (Json &y : yoklamalar) {
                // All three tests are needed: marks of other roll calls, other days and other
                // students must stay. Records are moved out, so the old list is of no use until it
                // is replaced below.
                if (metin(y, "tur_id") != tur || metin(y, "tarih") != bugunku || !kaldirilan.contains(metin(y, "ogrenci_id")))
                    kalan.push_back(std::move(y));
            }
            yoklamalar = std::move(kalan);
        }
        for (const Json &id : isaretlenen)
            yoklamalar.push_back(Json{{"tarih", str(bugunku)}, {"ogrenci_id", id}, {"tur_id", str(tur)}, {"durum", durum}});
        Json cevap{{"adet", adet}};
        // The ids go back only when marking, so the client learns which students were really
        // marked; clearing returns just the count.
        if (!durum.is_null())
            cevap["ogrenci_idler"] = isaretlenen;
        return Yanit::json(cevap);
    });

    s.ekle("GET", "/v1/pansiyon/izinler", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const QString bugunku = bugun(s);
        Json izinler = Json::array();
        for (const Json &i : pansiyon(s)["izinler"]) {
            const QString donus = metin(i, "donus_tarih");
            // Open permits and those returning today or later are listed, including ones that
            // haven't started. A permit whose return day was yesterday drops out.
            if (donus.isEmpty() || donus >= bugunku)
                izinler.push_back(izinDisa(s, i, bugunku));
        }
        Json ogrenciler = Json::array();
        for (const Json &o : sahte::ogrenciler(s)) {
            if (o.value("pansiyon", false) && !mezun(o))
                ogrenciler.push_back(disa(o));
        }
        // Unlike the day's answer, this one feeds the choices for a new permit, so passive roll
        // calls and leave types are left out.
        return Yanit::json(Json{{"bugun", str(bugunku)},
                                {"izinler", izinler},
                                {"ogrenciler", ogrenciler},
                                {"izin_turleri", aktifler(s.veri()["izin_turleri"]["izin_turleri"])},
                                {"turler", aktifler(turler(s))}});
    });

    s.ekle("POST", "/v1/pansiyon/izinler", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const Json &g = istek.json;
        if (!g.is_object() || !g.contains("ogrenci_idler") || !g["ogrenci_idler"].is_array() || g["ogrenci_idler"].empty())
            return gecersiz(QStringLiteral("En az bir öğrenci seçin."));
        if (!izinTuru(s, metin(g, "izin_tur_id")))
            return gecersiz(QStringLiteral("İzin türü bulunamadı."));
        const QString bas = metin(g, "bas_tarih");
        const QString basTur = metin(g, "bas_tur_id");
        if (!gunMu(bas) || turSirasi(s, basTur) < 0)
            return gecersiz(QStringLiteral("Ayrılış okunamadı."));
        // Either half of a return makes it a leave with a return, and then both halves must be
        // valid. With neither, the permit stays open.
        const bool donuslu = g.contains("donus_tarih") || g.contains("donus_tur_id");
        const QString donus = metin(g, "donus_tarih");
        const QString donusTur = metin(g, "donus_tur_id");
        if (donuslu) {
            if (!gunMu(donus) || turSirasi(s, donusTur) < 0)
                return gecersiz(QStringLiteral("Dönüş okunamadı."));
            // An equal point is refused too, since such a permit would cover nothing. On the same
            // day, departure at roll call 1 with return at 1 fails, while return at 2 passes and
            // covers just roll call 1.
            if (std::pair{donus, turSirasi(s, donusTur)} <= std::pair{bas, turSirasi(s, basTur)})
                return gecersiz(QStringLiteral("Dönüş, ayrılıştan sonra olmalı."));
        }
        QSet<QString> kayitli;
        for (const Json &o : sahte::ogrenciler(s))
            kayitli.insert(metin(o, "id"));
        // All ids are checked before anything is written, so one unknown student refuses the whole
        // request and leaves no half-made batch.
        for (const Json &id : g["ogrenci_idler"]) {
            if (!id.is_string() || !kayitli.contains(QString::fromStdString(id.get<std::string>())))
                return bulunamadi();
        }
        // Copied first: a new id grows the data, which moves the user.
        const Json *ben = s.oturumKullanicisi(istek);
        const QString veren = ben ? metin(*ben, "ad_soyad") : QString();
        const Json &ogrenciIdleri = g["ogrenci_idler"];
        // Fetched before the loop, while the permit list still has its old highest number; entry n
        // then belongs to student n.
        const QStringList kimlikler = yeniIzinKimlikleri(s, qsizetype(ogrenciIdleri.size()));
        Json &izinler = pansiyon(s)["izinler"];
        for (size_t n = 0; n < ogrenciIdleri.size(); ++n) {
            const Json &id = ogrenciIdleri[n];
            Json izin{{"id", str(kimlikler[qsizetype(n)])},
                      {"ogrenci_id", id},
                      {"izin_tur_id", g["izin_tur_id"]},
                      {"bas_tarih", str(bas)},
                      {"bas_tur_id", str(basTur)},
                      {"aciklama", str(metin(g, "aciklama"))},
                      {"veren", str(veren)}};
            // An open permit has no return keys at all, which kapsar and gunuKapsar read as no
            // end.
            if (donuslu) {
                izin["donus_tarih"] = str(donus);
                izin["donus_tur_id"] = str(donusTur);
            }
            izinler.push_back(std::move(izin));
        }
        return Yanit::json(Json{{"adet", ogrenciIdleri.size()}});
    });

    s.ekle("POST", "/v1/pansiyon/izinler/:id/bitir", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        Json *izin = izinBul(s, istek.parametre(QStringLiteral("id")));
        if (!izin)
            return bulunamadi();
        const QString tur = metin(istek.json, "donus_tur_id");
        if (turSirasi(s, tur) < 0)
            return turYok();
        // donus_durumu is what marks a permit as ended. A planned return alone doesn't, so a
        // student who comes back earlier or later than planned can still be entered here.
        if (izin->value("donus_durumu", Json()).is_string())
            return Yanit::hata(409, QStringLiteral("bitmis"), QStringLiteral("Bu izin zaten bitirilmiş."));
        (*izin)["donus_tarih"] = str(bugun(s));
        (*izin)["donus_tur_id"] = str(tur);
        (*izin)["donus_durumu"] = "var";
        // The permit stops covering the return roll call, so the student gets a "var" there by
        // hand. Only the mark list changes, which leaves the permit pointer usable.
        isaretYaz(s, metin(*izin, "ogrenci_id"), tur, "var", Json());
        return Yanit::json(Json{{"ok", true}});
    });

    // A colleague deleted the permit the user saw and gave another student
    // one, which the service gave its id.
    const SahteSunucu::Meslektas izneBaskasi = kimligeBaskasi(
        QStringLiteral("GET /v1/pansiyon/izinler"), [](SahteSunucu &s) -> Json & { return pansiyon(s)["izinler"]; },
        [](const Json &eski) {
            Json yeni = eski;
            // The new student must differ from the old one, so o-13 is swapped for o-8 and anyone
            // else for o-13. The rest of the record, such as type and days, is copied from the old
            // permit.
            yeni["ogrenci_id"] = eski.value("ogrenci_id", std::string()) == "o-13" ? "o-8" : "o-13";
            yeni["aciklama"] = "velisi aldı";
            yeni["veren"] = "Hasan Çelik";
            return yeni;
        });
    // Ending and deleting both act on an id the client read from the list earlier, so the same
    // colleague stands in the way of both.
    s.meslektas("DELETE", "/v1/pansiyon/izinler/:id", izneBaskasi);
    s.meslektas("POST", "/v1/pansiyon/izinler/:id/bitir", izneBaskasi);
    s.ekle("DELETE", "/v1/pansiyon/izinler/:id", [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        if (auto ret = reddet(s, istek, false))
            return *ret;
        const QString id = istek.parametre(QStringLiteral("id"));
        Json &l = pansiyon(s)["izinler"];
        for (auto it = l.begin(); it != l.end(); ++it) {
            if (metin(*it, "id") != id)
                continue;
            // Compares days only: a permit that starts today or later can be deleted, one from
            // yesterday can't and has to be ended instead, which keeps the past days as they were.
            if (metin(*it, "bas_tarih") < bugun(s))
                return Yanit::hata(409, QStringLiteral("baslamis"),
                                   QStringLiteral("Başlamış izin silinemez; öğrenci döndüyse \"Döndü\"yü seçin."));
            // Erasing ends the iterator's validity, so the route answers at once instead of going
            // on with the loop.
            l.erase(it);
            return Yanit::json(Json{{"ok", true}});
        }
        return bulunamadi();
    });
}
