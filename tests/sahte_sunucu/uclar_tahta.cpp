// The interactive boards: the daily codes, the board list with simulated
// boards and their commands, pairing, the maintenance code, lock-screen
// announcements and remote display sessions that become ready after a poll
// or two. Every command, control and end request is kept under
// veri()["tahta"] ("komutlar", "kontroller", "bitirilenler", "cikarilanlar")
// for the tests to read.
//
// Display sessions by what is shown: a document whose name holds "bozuk" and
// a link holding "bozuk" fail on the board ("hata"); a link holding "canli"
// is a live stream without a length; any other link is a video of 215 s. A
// PDF has as many pages as it names, a slide show 12 slides, other documents
// 5 pages.
#include "sahte_ortak.h"
#include "sahte_sunucu.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

using Json = SahteSunucu::Json;
using Yanit = SahteSunucu::Yanit;
using Istek = SahteSunucu::Istek;

// Equals 60 * 1024 * 1024 bytes, the "60 MB" of the refusal text. The upload check uses ">", so a
// body of exactly 62914560 bytes is still taken.
constexpr qint64 enBuyukDosya = 62914560;

// Hands out the live data, not a copy: what a handler writes through the reference is seen by
// later requests. A missing key comes into being as null on first access, and push_back turns that
// null into an array, so the logs need no setup.
Json &tahtaVerisi(SahteSunucu &s)
{
    return s.veri()["tahta"];
}

std::string std_(const QString &s)
{
    return s.toStdString();
}

// A "bugun" in the data wins over the real date, which keeps the daily codes and the end-date
// checks repeatable. simdiMetni() and the maintenance code go by the real clock instead.
QDate tahtaBugunu(SahteSunucu &s)
{
    if (s.veri().contains("bugun"))
        return QDate::fromString(sahte::metin(s.veri(), "bugun"), Qt::ISODate);
    return QDate::currentDate();
}

// The moment so many minutes ago, as ISO text. The conversion to a fixed offset is what puts the
// offset (such as +03:00) into the text; a plain local time would be written without one.
QString simdiMetni(qint64 dakikaOnce = 0)
{
    return QDateTime::currentDateTime().addSecs(-dakikaOnce * 60).toOffsetFromUtc(
        QDateTime::currentDateTime().offsetFromUtc()).toString(Qt::ISODate);
}

// Six digits from a seed: the same day and key always give the same code.
QString altiHane(const QString &tohum)
{
    // Only the first four bytes of the digest are used, read as one big-endian 32-bit number.
    const QByteArray iz = QCryptographicHash::hash(tohum.toUtf8(), QCryptographicHash::Sha256);
    quint32 n = 0;
    // The cast to quint8 matters: a signed char above 0x7F would otherwise spread its sign bit
    // over the bytes already collected. Bytes 00 0F 42 47 give 1000007.
    for (int i = 0; i < 4; ++i)
        n = (n << 8) | quint8(iz[i]);
    // The remainder is padded with zeros on the left, so 1000007 becomes "000007" and the code is
    // six characters long whatever the number.
    return QStringLiteral("%1").arg(n % 1000000, 6, 10, QLatin1Char('0'));
}

// The seed is school id, key number and ISO date joined by "|". A new key number therefore changes
// the codes of all days, and an earlier key's code can be worked out again by passing its number.
QString gununSifresi(SahteSunucu &s, int anahtar, const QDate &gun)
{
    return altiHane(sahte::metin(s.veri()["okul"], "id") + QLatin1Char('|') + QString::number(anahtar) + QLatin1Char('|')
                    + gun.toString(Qt::ISODate));
}

// The pointer leads into the "tahtalar" array, so changes made through it last. It must not be
// used after a board is added to or erased from that array. Null means no board has the id.
Json *tahtaBul(SahteSunucu &s, const QString &id)
{
    for (Json &t : tahtaVerisi(s)["tahtalar"]) {
        if (sahte::metin(t, "id") == id)
            return &t;
    }
    return nullptr;
}

// What the service tells about a board: its stored fields, with a relative
// last-seen time of the fixture made absolute.
Json tahtaKaydi(const Json &t)
{
    Json k = Json::object();
    // Only fields that are present are copied, so a board without a version, say, is reported
    // without that key and not with a null.
    for (const char *alan : {"id", "ad", "cevrimici", "kilitli", "son_gorulme", "surum", "mac"}) {
        if (t.contains(alan))
            k[alan] = t[alan];
    }
    // Three cases, in this order: a connected board was seen just now, whatever is stored; an
    // offline one with a relative age gets that age counted back from now; otherwise the stored
    // time copied above stands.
    if (t.value("cevrimici", false))
        k["son_gorulme"] = std_(simdiMetni());
    else if (t.contains("son_gorulme_once_dk"))
        k["son_gorulme"] = std_(simdiMetni(t["son_gorulme_once_dk"].get<qint64>()));
    return k;
}

void cevrimdisiYap(Json &t)
{
    t["cevrimici"] = false;
    // tahtaKaydi() prefers the relative age to the stored time, so it has to go, or the board
    // would go on reporting the fixture's age and not the moment it went off.
    t.erase("son_gorulme_once_dk");
    t["son_gorulme"] = std_(simdiMetni());
}

// The key changes: connected boards take it at once; the others keep the old
// one until they connect, unless the old codes are revoked.
void anahtariYenile(SahteSunucu &s, bool calindi)
{
    Json &v = tahtaVerisi(s);
    // A missing key number counts as 1, here as in the code route, so the first renewal gives 2.
    v["anahtar"] = v.value("anahtar", 1) + 1;
    // The list is built anew from the boards present now and replaces the former one. With calindi
    // it stays empty, and the code route then gives no old code at all.
    Json eski = Json::array();
    if (!calindi) {
        for (const Json &t : v["tahtalar"]) {
            if (!t.value("cevrimici", false))
                eski.push_back(t["id"]);
        }
    }
    v["eski_anahtarli"] = eski;
}

Json duyuruListesi(SahteSunucu &s)
{
    const QString gun = tahtaBugunu(s).toString(Qt::ISODate);
    Json liste = Json::array();
    for (const Json &d : tahtaVerisi(s)["duyurular"]) {
        Json k = d;
        // ISO dates sort as text in date order, so comparing strings is enough. The end day itself
        // still counts as valid, and a null end never runs out. Each stored announcement needs a
        // "bitis" key, even if null. Expired ones stay in the list, only flagged.
        k["gecerli"] = d["bitis"].is_null() || sahte::metin(d, "bitis") >= gun;
        liste.push_back(k);
    }
    return Json{{"duyurular", liste}};
}

// Ids may be stored as strings or numbers while a path parameter is text. A number 3 becomes "3"
// through dump(); a string must not go that way, as dump() would put quotes round it.
QString kimlikMetni(const Json &id)
{
    return id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString::fromStdString(id.dump());
}

Yanit tahtaBulunamadi()
{
    return Yanit::hata(404, QStringLiteral("tahta_bulunamadi"), QStringLiteral("Tahta bulunamadı."));
}

// For opening files and links, which need a connected board. Commands do not use it: they are
// accepted for an offline board too, and the answer tells whether it was connected.
Yanit bagliDegil()
{
    return Yanit::hata(409, QStringLiteral("tahta_bagli_degil"),
                       QStringLiteral("Tahta şu anda bağlı değil. Tahtayı açıp internete bağlayın."));
}

using Isleyici = SahteSunucu::Isleyici;

// Any signed-in user.
Isleyici oturumla(Isleyici isleyici)
{
    // The returned handler keeps its own copy of the wrapped one and calls it only after the
    // session check, so wrapped handlers can count on a signed-in user.
    return [isleyici](const Istek &istek, SahteSunucu &s) {
        if (!s.oturumKullanicisi(istek))
            return SahteSunucu::oturumGecersiz();
        return isleyici(istek, s);
    };
}

// Administrators only.
Isleyici yoneticiyle(Isleyici isleyici)
{
    return [isleyici](const Istek &istek, SahteSunucu &s) {
        const Json *ben = s.oturumKullanicisi(istek);
        if (!ben)
            return SahteSunucu::oturumGecersiz();
        // No session and the wrong role get different answers. A user record without "rol" reads
        // as an empty role and is refused.
        if (ben->value("rol", std::string()) != "yonetici")
            return SahteSunucu::yetkisiz();
        return isleyici(istek, s);
    };
}

// --- Display sessions

Json *gosterimBul(SahteSunucu &s, const Istek &istek, const QString &oturum)
{
    Json &g = tahtaVerisi(s)["gosterimler"];
    const std::string anahtar = std_(oturum);
    // A session is found only under the board it was opened on; the same id under another board's
    // path gives null. contains() comes first because the lookup by [] would add an empty entry
    // for an unknown session.
    if (!g.contains(anahtar) || sahte::metin(g[anahtar], "tahta") != istek.parametre(QStringLiteral("id")))
        return nullptr;
    return &g[anahtar];
}

// Takes the record by value to add the fields that durum() works with, stores it and returns its
// id. The counter only grows, so ids run g-1, g-2 and so on without being used twice.
QString yeniGosterim(SahteSunucu &s, Json kayit)
{
    Json &v = tahtaVerisi(s);
    v["gosterim_sayaci"] = v.value("gosterim_sayaci", 0) + 1;
    const QString id = QStringLiteral("g-%1").arg(v["gosterim_sayaci"].get<int>());
    kayit["yoklama"] = 0;
    kayit["bitti"] = false;
    v["gosterimler"][std_(id)] = kayit;
    return id;
}

qint64 simdiMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The medium's position now, from the last base position and when it held.
double medyaKonumu(const Json &g)
{
    // While playing, the time passed since "konum_ms" is added to the base: base 10.0 set 5 s ago
    // gives 15.0, paused it stays 10.0. A missing stamp counts as now and adds nothing.
    double konum = g.value("konum", 0.0);
    if (!g.value("duraklatildi", false))
        konum += double(simdiMs() - g.value("konum_ms", simdiMs())) / 1000.0;
    // A known length caps the position, so a 215 s video stops at 215. A live stream has a null
    // length and runs on without a cap.
    if (g["sure"].is_number())
        konum = std::min(konum, g["sure"].get<double>());
    return std::max(0.0, konum);
}

// Position and stamp are set together, since medyaKonumu() reads the one relative to the other; a
// new position with an old stamp would count the time already passed once more.
void konumAyarla(Json &g, double konum)
{
    if (g["sure"].is_number())
        konum = std::min(konum, g["sure"].get<double>());
    g["konum"] = std::max(0.0, konum);
    g["konum_ms"] = simdiMs();
}

Json durum(SahteSunucu &s, Json &g)
{
    // Checked before the poll is counted and before any other state, so an ended session answers
    // "bitti" even if it was never ready or would have failed.
    if (g.value("bitti", false))
        return Json{{"durum", "bitti"}};
    // Each status request moves the session on. With the default "hazir_sonra" of 1 the first poll
    // gives 1 <= 1, still preparing, and the second gives 2, ready; with 0 the first poll is
    // already past it.
    g["yoklama"] = g.value("yoklama", 0) + 1;
    if (g["yoklama"].get<int>() <= tahtaVerisi(s).value("hazir_sonra", 1))
        return Json{{"durum", "hazirlaniyor"}};
    // Comes after the waiting step, so a broken item also goes through "hazirlaniyor" before it
    // fails.
    if (g.value("bozuk", false))
        return Json{{"durum", "hata"}, {"mesaj", "Tahta bu içeriği açamadı."}};
    if (g.value("tur", std::string()) == "belge")
        return Json{{"durum", "hazir"}, {"sayfa", g["sayfa"]}, {"toplam", g["toplam"]}};
    // The playing clock starts with the first ready answer, not when the session is opened, so the
    // time spent preparing is not counted as played. A stamp already set by a control is kept.
    if (!g.contains("konum_ms"))
        g["konum_ms"] = simdiMs();
    return Json{{"durum", "hazir"},     {"konum", medyaKonumu(g)}, {"sure", g["sure"]},
                {"duraklatildi", g["duraklatildi"]}, {"ses", g["ses"]}, {"sessiz", g["sessiz"]},
                {"yas_ms", 0}};
}

void kontrolUygula(Json &g, const Json &k)
{
    const std::string is = k.value("is", std::string());
    // Documents know only page steps, held between 1 and "toplam": next on page 5 of 5 stays at 5,
    // back on page 1 stays at 1. The early return keeps media commands from touching a document.
    if (g.value("tur", std::string()) == "belge") {
        const int sayfa = g.value("sayfa", 1);
        if (is == "sonraki")
            g["sayfa"] = g["toplam"].is_number() ? std::min(sayfa + 1, g["toplam"].get<int>()) : sayfa + 1;
        else if (is == "onceki")
            g["sayfa"] = std::max(1, sayfa - 1);
        return;
    }
    if (is == "oynat" || is == "duraklat") {
        // The position is fixed before the flag changes, because medyaKonumu() depends on the old
        // flag. Playing from 20 for 7 s and then pausing stores 27; with the flag set first it
        // would fall back to 20. On resuming, the new stamp keeps the length of the pause out of
        // the position.
        konumAyarla(g, medyaKonumu(g));
        g["duraklatildi"] = is == "duraklat";
    } else if (is == "atla" && k["saniye"].is_number()) {
        // A relative jump from the present position, backwards if negative. konumAyarla() holds
        // the result within the medium: 210 plus 10 in a 215 s video gives 215, 3 minus 10 gives
        // 0.
        konumAyarla(g, medyaKonumu(g) + k["saniye"].get<double>());
    } else if (is == "konum" && k["saniye"].is_number()) {
        konumAyarla(g, k["saniye"].get<double>());
    } else if (is == "ses" && k["deger"].is_number()) {
        g["ses"] = k["deger"];
        // Volume and mute go together: a volume of 0 or less mutes, any higher one unmutes.
        g["sessiz"] = k["deger"].get<double>() <= 0;
    }
}

int pdfSayfaSayisi(const QByteArray &pdf)
{
    // The lookahead keeps out "/Type /Pages", the nodes of the page tree, which would otherwise be
    // counted as pages.
    static const QRegularExpression sayfa(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset the
    // conversion.
    const QString metin = QString::fromLatin1(pdf);
    int n = 0;
    for (auto it = sayfa.globalMatch(metin); it.hasNext(); it.next())
        ++n;
    // A file in which no page object is found in plain text still counts as one page, which keeps
    // "toplam" a valid upper limit for the page steps.
    return std::max(1, n);
}

// The upload's name as sent: the query value with "+" for blanks.
QString yuklemeAdi(const Istek &istek)
{
    // The value is taken still encoded so that a blank sent as "+" and a real plus sent as "%2B"
    // can be told apart. The replacement has to come before decoding: "ders+1%2B2.pdf" becomes
    // "ders 1+2.pdf".
    QString ham = istek.sorgu.queryItemValue(QStringLiteral("ad"), QUrl::FullyEncoded);
    ham.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(ham.toUtf8());
}

} // namespace

// Routes under /v1/yonetim/ are wrapped in yoneticiyle, the others in oturumla. The handlers share
// the data behind tahtaVerisi(), so what one request changes, such as a lock or a new key, shows
// in the answers to the next.
SAHTE_UCLAR(tahta)
{
    s.ekle("GET", "/v1/tahta/sifre", oturumla([](const Istek &, SahteSunucu &s) {
               Json &v = tahtaVerisi(s);
               const int anahtar = v.value("anahtar", 1);
               const QDate gun = tahtaBugunu(s);
               Json cevap{{"bugun", {{"tarih", std_(gun.toString(Qt::ISODate))},
                                     {"sifre", std_(gununSifresi(s, anahtar, gun))}}},
                          {"yarin", {{"tarih", std_(gun.addDays(1).toString(Qt::ISODate))},
                                     {"sifre", std_(gununSifresi(s, anahtar, gun.addDays(1)))}}}};
               Json adlar = Json::array();
               // Ids left in the list after their board was removed find no board and are passed
               // over.
               for (const Json &id : v.value("eski_anahtarli", Json::array())) {
                   if (const Json *t = tahtaBul(s, QString::fromStdString(id.get<std::string>())))
                       adlar.push_back((*t)["ad"]);
               }
               // The former key's code is given only if some board still needs it, and only for
               // today. With key 3 it is the code of key 2.
               if (!adlar.empty())
                   cevap["eski"] = Json{{"bugun", std_(gununSifresi(s, anahtar - 1, gun))}, {"tahtalar", adlar}};
               return Yanit::json(cevap);
           }));

    s.ekle("POST", "/v1/yonetim/tahta/anahtar-yenile", yoneticiyle([](const Istek &istek, SahteSunucu &s) {
               // The object check must come first, as value() throws on anything else. The flag
               // has to be a real boolean; a missing one is refused and not taken as false.
               if (!istek.json.is_object() || !istek.json.value("calindi", Json()).is_boolean())
                   return Yanit::hata(400, QStringLiteral("gecersiz_istek"), QStringLiteral("İstek okunamadı."));
               anahtariYenile(s, istek.json["calindi"].get<bool>());
               return Yanit::json({{"tamam", true}});
           }));

    s.ekle("GET", "/v1/tahtalar", oturumla([](const Istek &, SahteSunucu &s) {
               Json liste = Json::array();
               for (const Json &t : tahtaVerisi(s)["tahtalar"])
                   liste.push_back(tahtaKaydi(t));
               return Yanit::json({{"tahtalar", liste}, {"son_surum", tahtaVerisi(s)["son_surum"]}});
           }));

    // A colleague took the board away and paired another, which the
    // service gave its id.
    s.meslektas("POST", "/v1/tahtalar/:id/komut",
                sahte::kimligeBaskasi(QStringLiteral("GET /v1/tahtalar"),
                                      [](SahteSunucu &s) -> Json & { return tahtaVerisi(s)["tahtalar"]; },
                                      [](const Json &eski) {
                                          // The copy keeps the id and the state, so the same path
                                          // now reaches another board; only name and hardware
                                          // address tell the two apart.
                                          Json yeni = eski;
                                          yeni["ad"] = "Öğretmenler odası";
                                          yeni["mac"] = "3C:52:82:1A:0F:F0";
                                          return yeni;
                                      }));
    s.ekle("POST", "/v1/tahtalar/:id/komut", oturumla([](const Istek &istek, SahteSunucu &s) {
               Json *t = tahtaBul(s, istek.parametre(QStringLiteral("id")));
               if (!t)
                   return tahtaBulunamadi();
               static const QStringList komutlar{"ac", "kilitle", "kapat", "yeniden_baslat", "guncelle", "kaldir"};
               const QString komut = sahte::metin(istek.json, "komut");
               if (!komutlar.contains(komut))
                   return Yanit::hata(400, QStringLiteral("gecersiz_komut"), QStringLiteral("Bilinmeyen komut."));
               Json &v = tahtaVerisi(s);
               // Logged once the command is known to be valid but before the connection matters,
               // so commands to offline boards are recorded too. The push goes to another array
               // than "tahtalar", so t stays usable.
               v["komutlar"].push_back({{"tahta", (*t)["id"]}, {"komut", std_(komut)}});
               // Read before the command takes effect: "kapat" clears the flag, yet the answer
               // must tell whether the board was connected when the command was sent.
               const bool bagli = t->value("cevrimici", false);
               Json cevap{{"cevrimici", bagli}};
               // The target version is named for offline boards as well, although their stored
               // version changes only when they are connected.
               if (komut == QLatin1String("guncelle"))
                   cevap["surum"] = v["son_surum"];
               // An offline board keeps its state. "yeniden_baslat" changes nothing here even on a
               // connected one; it is only logged.
               if (bagli) {
                   if (komut == QLatin1String("ac") || komut == QLatin1String("kilitle"))
                       (*t)["kilitli"] = komut == QLatin1String("kilitle");
                   else if (komut == QLatin1String("kapat"))
                       cevrimdisiYap(*t);
                   else if (komut == QLatin1String("guncelle"))
                       (*t)["surum"] = v["son_surum"];
               }
               // Stands outside the connection test, so an offline board is removed too. Unlike
               // the DELETE route, this leaves the key as it is.
               if (komut == QLatin1String("kaldir")) {
                   // A copy, since remove_if moves the elements about while it compares and t
                   // would no longer point to the same board.
                   const Json id = (*t)["id"];
                   Json &liste = v["tahtalar"];
                   liste.erase(std::remove_if(liste.begin(), liste.end(), [&](const Json &x) { return x["id"] == id; }),
                               liste.end());
               }
               return Yanit::json(cevap);
           }));

    // A colleague paired one more board while the question stood.
    s.meslektas("POST", "/v1/yonetim/tahtalar/komut",
                {QStringLiteral("GET /v1/tahtalar"),
                 [](SahteSunucu &s, const Istek &) {
                     Json &liste = tahtaVerisi(s)["tahtalar"];
                     Json yeni{{"id", sahte::sonrakiKimlik(liste, "t-")}, {"ad", "Konferans salonu"}, {"cevrimici", true},
                               {"kilitli", false}, {"surum", "1.4.2"}, {"mac", "3C:52:82:1A:0E:E0"}};
                     liste.push_back(yeni);
                     return Json{{"id", yeni["id"]}, {"kilitli", false}};
                 },
                 [](SahteSunucu &s, const Istek &, const Json &iz) {
                     // True while the added board is still there with the lock state it was given;
                     // false once it has been locked or is gone.
                     for (const Json &t : tahtaVerisi(s)["tahtalar"]) {
                         if (t["id"] == iz["id"])
                             return t.value("kilitli", false) == iz["kilitli"].get<bool>();
                     }
                     return false;
                 }});
    s.ekle("POST", "/v1/yonetim/tahtalar/komut", yoneticiyle([](const Istek &istek, SahteSunucu &s) {
               const QString komut = sahte::metin(istek.json, "komut");
               if (komut != QLatin1String("kilitle") && komut != QLatin1String("kapat"))
                   return Yanit::hata(400, QStringLiteral("gecersiz_komut"), QStringLiteral("Bilinmeyen komut."));
               Json &v = tahtaVerisi(s);
               int toplam = 0;
               int bagli = 0;
               // All boards are counted but only connected ones are changed: with five boards of
               // which three are connected the answer is 5 and 3, and the two offline ones keep
               // their lock state.
               for (Json &t : v["tahtalar"]) {
                   ++toplam;
                   if (!t.value("cevrimici", false))
                       continue;
                   ++bagli;
                   if (komut == QLatin1String("kilitle"))
                       t["kilitli"] = true;
                   else
                       cevrimdisiYap(t);
               }
               // One entry with "*" stands for the whole command, written even if no board was
               // connected.
               v["komutlar"].push_back({{"tahta", "*"}, {"komut", std_(komut)}});
               return Yanit::json({{"toplam", toplam}, {"cevrimici", bagli}});
           }));

    s.ekle("GET", "/v1/yonetim/tahtalar/:id/bakim-sifresi", yoneticiyle([](const Istek &istek, SahteSunucu &s) {
               const QString id = istek.parametre(QStringLiteral("id"));
               if (!tahtaBul(s, id))
                   return tahtaBulunamadi();
               QDateTime saat = QDateTime::currentDateTime();
               // Cut down to the full hour, so the code holds from 10:00 to 10:59 and changes at
               // 11:00. The seed is the board's id and that hour; the school's key has no part in
               // it, so renewing the key leaves this code alone.
               saat.setTime(QTime(saat.time().hour(), 0));
               const QString saatMetni = saat.toOffsetFromUtc(saat.offsetFromUtc()).toString(Qt::ISODate);
               return Yanit::json({{"sifre", std_(altiHane(id + QLatin1Char('|') + saatMetni))},
                                   {"saat", std_(saatMetni)}});
           }));

    // A board's name.
    s.ekle("PATCH", "/v1/yonetim/tahtalar/:id", yoneticiyle([](const Istek &istek, SahteSunucu &s) {
               Json *t = tahtaBul(s, istek.parametre(QStringLiteral("id")));
               if (!t)
                   return tahtaBulunamadi();
               // Trimmed before both checks, so a name of blanks counts as empty and outer blanks
               // do not use up the 40 characters.
               const QString ad = sahte::metin(istek.json, "ad").trimmed();
               if (ad.isEmpty())
                   return Yanit::hata(400, QStringLiteral("ad_gerekli"), QStringLiteral("Tahtanın adı boş olamaz."));
               if (ad.size() > 40)
                   return Yanit::hata(400, QStringLiteral("ad_uzun"),
                                      QStringLiteral("Tahtanın adı en çok 40 karakter olabilir."));
               (*t)["ad"] = std_(ad);
               return Yanit::json({{"tahta", tahtaKaydi(*t)}});
           }));

    s.ekle("DELETE", "/v1/yonetim/tahtalar/:id", yoneticiyle([](const Istek &istek, SahteSunucu &s) {
               Json *t = tahtaBul(s, istek.parametre(QStringLiteral("id")));
               if (!t)
                   return tahtaBulunamadi();
               // Copied because the erase below moves the elements, and the id is needed again for
               // the log.
               const Json id = (*t)["id"];
               // Only "1" means stolen; a missing or different value counts as false.
               const bool calindi = istek.sorgu.queryItemValue(QStringLiteral("calindi")) == QLatin1String("1");
               Json &v = tahtaVerisi(s);
               Json &liste = v["tahtalar"];
               // The board is erased before the key is renewed, so an offline board that was just
               // removed does not land among those still holding the old key.
               liste.erase(std::remove_if(liste.begin(), liste.end(), [&](const Json &x) { return x["id"] == id; }),
                           liste.end());
               v["cikarilanlar"].push_back({{"tahta", id}, {"calindi", calindi}});
               // The removed board knew the school's key.
               anahtariYenile(s, calindi);
               return Yanit::json({{"tamam", true}});
           }));

    s.ekle("POST", "/v1/yonetim/tahtalar", yoneticiyle([](const Istek &istek, SahteSunucu &s) {
               // Upper-cased so that a code typed in small letters is found; the keys of
               // "bekleyen_kodlar" must therefore be in capitals.
               const QString kod = sahte::metin(istek.json, "kod").trimmed().toUpper();
               const QString ad = sahte::metin(istek.json, "ad").trimmed();
               if (kod.isEmpty())
                   return Yanit::hata(400, QStringLiteral("kod_gerekli"), QStringLiteral("Tahtadaki kodu yazın."));
               if (ad.isEmpty())
                   return Yanit::hata(400, QStringLiteral("ad_gerekli"), QStringLiteral("Tahtanın adı boş olamaz."));
               Json &v = tahtaVerisi(s);
               Json &bekleyen = v["bekleyen_kodlar"];
               if (!bekleyen.contains(std_(kod)))
                   return Yanit::hata(404, QStringLiteral("kod_bulunamadi"),
                                      QStringLiteral("Bu kodla eşleşmeyi bekleyen tahta bulunamadı. Kodu tahtanın "
                                                     "ekranından yeniden okuyun."));
               // Copied before the entry is erased, as its fields are still needed. A code works
               // once: a second try gets "kod_bulunamadi". A missing name is refused earlier and
               // does not use the code up.
               const Json cihaz = bekleyen[std_(kod)];
               bekleyen.erase(std_(kod));
               // A newly paired board starts connected and locked, with version and hardware
               // address taken from the waiting device and empty if it gave none.
               Json yeni{{"id", sahte::sonrakiKimlik(v["tahtalar"], "t-yeni-")},
                         {"ad", std_(ad)}, {"cevrimici", true}, {"kilitli", true},
                         {"surum", cihaz.value("surum", std::string())}, {"mac", cihaz.value("mac", std::string())}};
               v["tahtalar"].push_back(yeni);
               return Yanit::json({{"tahta", tahtaKaydi(yeni)}});
           }));

    s.ekle("GET", "/v1/tahta/duyurular", oturumla([](const Istek &, SahteSunucu &s) {
               return Yanit::json(duyuruListesi(s));
           }));

    s.ekle("POST", "/v1/yonetim/tahta/duyurular", yoneticiyle([](const Istek &istek, SahteSunucu &s) {
               // Needs no null check below, as yoneticiyle has already turned away requests
               // without a user.
               const Json *ben = s.oturumKullanicisi(istek);
               // Both keys must be there. An announcement without an end is sent with "bitis" as
               // null, not by leaving the key out.
               if (!istek.json.is_object() || !istek.json.contains("metin") || !istek.json.contains("bitis"))
                   return Yanit::hata(400, QStringLiteral("gecersiz_istek"), QStringLiteral("İstek okunamadı."));
               const QString duyuru = sahte::metin(istek.json, "metin").trimmed();
               if (duyuru.isEmpty())
                   return Yanit::hata(400, QStringLiteral("metin_gerekli"), QStringLiteral("Duyuru metni boş olamaz."));
               if (duyuru.size() > 300)
                   return Yanit::hata(400, QStringLiteral("metin_uzun"),
                                      QStringLiteral("Duyuru en çok 300 karakter olabilir."));
               const Json &bitis = istek.json["bitis"];
               if (!bitis.is_null()) {
                   const QDate gun = QDate::fromString(sahte::metin(istek.json, "bitis"), Qt::ISODate);
                   // Today is allowed as the last day, in line with duyuruListesi(), which counts
                   // the end day as valid.
                   if (!gun.isValid() || gun < tahtaBugunu(s))
                       return Yanit::hata(400, QStringLiteral("gecersiz_tarih"),
                                          QStringLiteral("Bitiş tarihi bugünden önce olamaz."));
               }
               Json &v = tahtaVerisi(s);
               v["duyurular"].push_back({{"id", sahte::sonrakiKimlik(v["duyurular"])},
                                         {"metin", std_(duyuru)},
                                         {"bitis", bitis},
                                         {"olusturan", ben->value("ad_soyad", std::string())}});
               return Yanit::json(duyuruListesi(s));
           }));

    // A colleague deleted the announcement the user saw and wrote another,
    // which the service gave its id.
    s.meslektas("DELETE", "/v1/yonetim/tahta/duyurular/:id",
                sahte::kimligeBaskasi(QStringLiteral("GET /v1/tahta/duyurular"),
                                      [](SahteSunucu &s) -> Json & { return tahtaVerisi(s)["duyurular"]; },
                                      [](const Json &eski) {
                                          // Id and end date stay the same while text and author
                                          // change, so a delete by id would hit an announcement
                                          // the user never saw.
                                          Json yeni = eski;
                                          yeni["metin"] = "Cuma günü tahtalar güncellenecek.";
                                          yeni["olusturan"] = "Hasan Çelik";
                                          return yeni;
                                      }));
    s.ekle("DELETE", "/v1/yonetim/tahta/duyurular/:id", yoneticiyle([](const Istek &istek, SahteSunucu &s) {
               Json &liste = tahtaVerisi(s)["duyurular"];
               const QString id = istek.parametre(QStringLiteral("id"));
               const auto it = std::find_if(liste.begin(), liste.end(),
                                            [&](const Json &d) { return kimlikMetni(d["id"]) == id; });
               if (it == liste.end())
                   return Yanit::hata(404, QStringLiteral("duyuru_bulunamadi"), QStringLiteral("Duyuru bulunamadı."));
               liste.erase(it);
               return Yanit::json(duyuruListesi(s));
           }));

    s.ekle("POST", "/v1/tahtalar/:id/dosya", oturumla([](const Istek &istek, SahteSunucu &s) {
               Json *t = tahtaBul(s, istek.parametre(QStringLiteral("id")));
               if (!t)
                   return tahtaBulunamadi();
               if (!t->value("cevrimici", false))
                   return bagliDegil();
               // The board and its connection are checked before the body, so an offline board
               // answers 409 even for an empty or oversized file.
               if (!istek.icerikTuru.startsWith("application/octet-stream"))
                   return Yanit::hata(415, QStringLiteral("gecersiz_tur"), QStringLiteral("Dosya okunamadı."));
               if (istek.govde.isEmpty())
                   return Yanit::hata(400, QStringLiteral("dosya_bos"), QStringLiteral("Dosya boş."));
               if (istek.govde.size() > enBuyukDosya)
                   return Yanit::hata(413, QStringLiteral("dosya_buyuk"),
                                      QStringLiteral("Dosya çok büyük. Tahtada en çok 60 MB dosya açılabilir."));
               const QString ad = yuklemeAdi(istek);
               // The part after the last dot, in small letters, so "PLAN.PDF" counts as a PDF. A
               // name without a dot is taken whole.
               const QString uzanti = ad.section(QLatin1Char('.'), -1).toLower();
               int toplam = 5;
               if (uzanti == QLatin1String("pdf"))
                   toplam = pdfSayfaSayisi(istek.govde);
               else if (QStringList{"ppt", "pptx", "pps", "ppsx", "odp"}.contains(uzanti))
                   toplam = 12;
               // A broken file gets a session like any other; the failure shows only when the
               // session is polled.
               const QString oturum = yeniGosterim(s, {{"tahta", (*t)["id"]}, {"tur", "belge"}, {"ad", std_(ad)},
                                                       {"boyut", istek.govde.size()}, {"sayfa", 1},
                                                       {"toplam", toplam},
                                                       {"bozuk", ad.contains(QLatin1String("bozuk"))}});
               return Yanit::json({{"oturum", std_(oturum)}});
           }));

    s.ekle("POST", "/v1/tahtalar/:id/baglanti", oturumla([](const Istek &istek, SahteSunucu &s) {
               Json *t = tahtaBul(s, istek.parametre(QStringLiteral("id")));
               if (!t)
                   return tahtaBulunamadi();
               if (!t->value("cevrimici", false))
                   return bagliDegil();
               const QString adres = sahte::metin(istek.json, "adres");
               const QUrl url(adres, QUrl::StrictMode);
               if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
                   || url.host().isEmpty())
                   return Yanit::hata(400, QStringLiteral("gecersiz_adres"), QStringLiteral("Bağlantı açılamadı."));
               const bool canli = adres.contains(QLatin1String("canli"));
               // No "konum_ms" is set yet; durum() sets it when the link is first reported ready.
               // The null length of a live stream is what frees its position from the upper limit.
               const QString oturum = yeniGosterim(s, {{"tahta", (*t)["id"]}, {"tur", "baglanti"},
                                                       {"adres", std_(adres)}, {"konum", 0.0},
                                                       {"sure", canli ? Json() : Json(215.0)},
                                                       {"duraklatildi", false}, {"ses", 0.8}, {"sessiz", false},
                                                       {"bozuk", adres.contains(QLatin1String("bozuk"))}});
               return Yanit::json({{"oturum", std_(oturum)}});
           }));

    s.ekle("GET", "/v1/tahtalar/:id/goster/:oturum", oturumla([](const Istek &istek, SahteSunucu &s) {
               Json *g = gosterimBul(s, istek, istek.parametre(QStringLiteral("oturum")));
               if (!g)
                   return Yanit::hata(404, QStringLiteral("gosterim_bulunamadi"),
                                      QStringLiteral("Gösterim bulunamadı."));
               return Yanit::json(durum(s, *g));
           }));

    s.ekle("POST", "/v1/tahtalar/:id/tahta-kontrol", oturumla([](const Istek &istek, SahteSunucu &s) {
               Json *g = gosterimBul(s, istek, sahte::gerekliMetin(istek.json, "oturum"));
               if (!g)
                   return Yanit::hata(404, QStringLiteral("gosterim_bulunamadi"),
                                      QStringLiteral("Gösterim bulunamadı."));
               const Json kontrol = istek.json.value("kontrol", Json());
               // Logged only for a session that exists, but also when it has ended or the control
               // is not an object; in those cases nothing is applied below.
               tahtaVerisi(s)["kontroller"].push_back(
                   {{"tahta", std_(istek.parametre(QStringLiteral("id")))}, {"oturum", istek.json["oturum"]},
                    {"kontrol", kontrol}});
               if (!g->value("bitti", false) && kontrol.is_object())
                   kontrolUygula(*g, kontrol);
               return Yanit::json({{"tamam", true}});
           }));

    s.ekle("POST", "/v1/tahtalar/:id/goster/bitir", oturumla([](const Istek &istek, SahteSunucu &s) {
               Json *g = gosterimBul(s, istek, sahte::gerekliMetin(istek.json, "oturum"));
               // Logged before the session is checked, so end requests for unknown sessions are
               // kept too, unlike controls.
               tahtaVerisi(s)["bitirilenler"].push_back(
                   {{"tahta", std_(istek.parametre(QStringLiteral("id")))}, {"oturum", istek.json.value("oturum", Json())}});
               if (!g)
                   return Yanit::hata(404, QStringLiteral("gosterim_bulunamadi"),
                                      QStringLiteral("Gösterim bulunamadı."));
               (*g)["bitti"] = true;
               // The ended session stays stored, so later polls answer "bitti" and not 404, and
               // ending it a second time succeeds as well.
               return Yanit::json({{"tamam", true}});
           }));
}
