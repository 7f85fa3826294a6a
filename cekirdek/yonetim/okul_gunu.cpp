/*
 * Converts the school-day settings between the JSON that is read and sent and values counted in
 * minutes, and words the Turkish notices about them. saatDakikasi reads a time and saatYazisi
 * writes one, and the schedule and boarding code build on this pair. The functions named oz or Ozu
 * reduce a state to what matters for comparing it with a later one, while json, govde and
 * tatilGovdesi build full bodies. DuzenlemeDurumu needs its calls in order: kayitBasladi, then
 * kayitBitti, with the mark from yuklemeBasladi handed back to cevapAlinir when that load answers.
 */
#include "cekirdek/yonetim/okul_gunu.h"

#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/yonetim/gunun_akisi.h"
#include "cekirdek/ortak/modeller.h"

#include <QLocale>

#include <algorithm>

namespace ders_programi {

namespace {

const QLocale turkce(QLocale::Turkish, QLocale::Turkey);

// Gives a span when both ends read strictly, else nothing. The order of the ends is not checked,
// so bit can lie before bas; baslangicAyarla allows for such a span.
std::optional<DersSaati> aralik(const Json &nesne)
{
    if (!nesne.is_object())
        return std::nullopt;
    const auto bas = nesne.find("bas");
    const auto bit = nesne.find("bit");
    if (bas == nesne.end() || bit == nesne.end())
        return std::nullopt;
    const auto b = saatDakikasi(*bas);
    const auto s = saatDakikasi(*bit);
    if (!b || !s)
        return std::nullopt;
    return DersSaati{*b, *s};
}

// Writes texts that aralik can read back as long as the hour has at most two digits, so an end
// past midnight such as 24:30 survives the round trip.
Json aralikJson(const DersSaati &d)
{
    return Json{{"bas", saatYazisi(d.bas).toStdString()}, {"bit", saatYazisi(d.bit).toStdString()}};
}

QString tarihMetni(const Json &deger)
{
    const QString yazi = gunun_akisi::metin(deger);
    const QDate gun = QDate::fromString(yazi, QStringLiteral("yyyy-MM-dd"));
    return gun.isValid() ? turkce.toString(gun, QStringLiteral("d MMMM yyyy")) : yazi;
}

} // namespace

QString saatYazisi(int dakika)
{
    const int saat = dakika / 60;
    // The remainder takes the sign of dakika in C++; adding 60 and reducing again keeps this part
    // between 0 and 59.
    const int kalan = ((dakika % 60) + 60) % 60;
    return QStringLiteral("%1:%2").arg(saat, 2, 10, QLatin1Char('0')).arg(kalan, 2, 10, QLatin1Char('0'));
}

std::optional<int> saatDakikasi(const Json &deger)
{
    if (!deger.is_string())
        return std::nullopt;
    const std::string &s = deger.get_ref<const std::string &>();
    const auto iki = s.find(':');
    // The size test leaves exactly two characters after the first colon, which makes the indexing
    // further down valid. "8:05" has its colon at 1 and size 4 and passes; "08:5" would need size
    // 5 and fails.
    if (iki == std::string::npos || iki < 1 || iki > 2 || s.size() != iki + 3)
        return std::nullopt;
    auto rakam = [](char c) { return c >= '0' && c <= '9'; };
    int saat = 0;
    for (std::size_t i = 0; i < iki; ++i) {
        if (!rakam(s[i]))
            return std::nullopt;
        saat = saat * 10 + (s[i] - '0');
    }
    if (!rakam(s[iki + 1]) || !rakam(s[iki + 2]))
        return std::nullopt;
    // For "08:30" this is 8 * 60 + 3 * 10 + 0 = 510.
    return saat * 60 + (s[iki + 1] - '0') * 10 + (s[iki + 2] - '0');
}

std::pair<int, int> secicidekiSaat(int dakika)
{
    // 1470 becomes 0 and 30, so the pair alone no longer tells that the time lay past midnight.
    return {(dakika / 60) % 24, ((dakika % 60) + 60) % 60};
}

QString gunAdi(qint64 gun)
{
    static const QStringList adlar{QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                                   QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
                                   QStringLiteral("Pazar")};
    // The range test comes before the index, which is one less than the weekday: 1 reads adlar[0].
    return gun >= 1 && gun <= 7 ? adlar[gun - 1] : QString::number(gun);
}

QString gunKisaAdi(qint64 gun)
{
    static const QStringList adlar{QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"),
                                   QStringLiteral("Per"), QStringLiteral("Cum"), QStringLiteral("Cmt"),
                                   QStringLiteral("Paz")};
    return gun >= 1 && gun <= 7 ? adlar[gun - 1] : QString::number(gun);
}

HaftaProgrami HaftaProgrami::coz(const Json &cevap)
{
    const auto gunler = cevap.is_object() ? cevap.find("gunler") : cevap.end();
    // For an answer that is no object the iterator is a mere filler; testing is_object first ends
    // the condition before it is looked at.
    if (!cevap.is_object() || gunler == cevap.end() || !gunler->is_array())
        throw TurHatasi("gunler bir liste değil");
    HaftaProgrami program;
    for (const Json &g : *gunler) {
        if (!g.is_object())
            throw TurHatasi("gün bir nesne değil");
        const auto no = g.find("gun");
        const auto dersler = g.find("dersler");
        if (no == g.end() || !no->is_number_integer())
            throw TurHatasi("gun bir tamsayı değil");
        if (dersler == g.end() || !dersler->is_array())
            throw TurHatasi("dersler bir liste değil");
        Gun gun;
        for (const Json &d : *dersler) {
            if (const auto a = aralik(d))
                gun.dersler.append(*a);
        }
        // A null or unreadable ogle comes out of aralik as no value, the same as a missing key.
        if (const auto ogle = g.find("ogle"); ogle != g.end())
            gun.ogle = aralik(*ogle);
        // gun() finds or appends, so a day number that comes twice keeps its first place and takes
        // the later contents.
        program.gun(no->get<qint64>()) = gun;
    }
    return program;
}

// Keeps the stored order and writes empty days too, unlike oz(), so a day whose lessons were all
// removed is still sent with an empty list.
Json HaftaProgrami::json() const
{
    Json gunler = Json::array();
    for (const auto &[no, gun] : gunler_) {
        Json dersler = Json::array();
        for (const DersSaati &d : gun.dersler)
            dersler.push_back(aralikJson(d));
        gunler.push_back(Json{{"gun", no}, {"dersler", dersler}, {"ogle", gun.ogle ? aralikJson(*gun.ogle) : Json()}});
    }
    return Json{{"gunler", gunler}};
}

bool HaftaProgrami::var(qint64 gun) const
{
    return bul(gun) != nullptr;
}

// The reference points into gunler_. Adding another day may move the entries, so do not hold it
// across a later call with a new number. Use bul() to look without adding.
Gun &HaftaProgrami::gun(qint64 no)
{
    for (auto &[n, g] : gunler_) {
        if (n == no)
            return g;
    }
    gunler_.append({no, Gun{}});
    return gunler_.back().second;
}

const Gun *HaftaProgrami::bul(qint64 no) const
{
    for (const auto &[n, g] : gunler_) {
        if (n == no)
            return &g;
    }
    return nullptr;
}

int HaftaProgrami::dersSayisi(qint64 gun) const
{
    const Gun *g = bul(gun);
    return g ? int(g->dersler.size()) : 0;
}

QList<qint64> HaftaProgrami::gunler() const
{
    QList<qint64> liste;
    for (const auto &[n, g] : gunler_)
        liste.append(n);
    return liste;
}

Json HaftaProgrami::oz() const
{
    QList<std::pair<qint64, Gun>> gunler = gunler_;
    // Sorting works on a copy, so the order that json() sends stays as it was. Lessons within a
    // day are not sorted: the same lessons in another order count as a difference.
    std::stable_sort(gunler.begin(), gunler.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    Json liste = Json::array();
    for (const auto &[no, gun] : std::as_const(gunler)) {
        if (gun == Gun{})
            continue;
        Json dersler = Json::array();
        for (const DersSaati &d : gun.dersler)
            dersler.push_back(Json::array({d.bas, d.bit}));
        liste.push_back(Json{{"gun", no},
                             {"dersler", dersler},
                             {"ogle", gun.ogle ? Json::array({gun.ogle->bas, gun.ogle->bit}) : Json()}});
    }
    return liste;
}

// The last lesson is the last in the list, not the latest by time. Neither enCokDers nor midnight
// is looked at here: after an end at 1435 the new lesson runs from 1445 to 1485.
void dersEkle(Gun &gun)
{
    const int bas = gun.dersler.isEmpty() ? 510 : gun.dersler.back().bit + 10;
    gun.dersler.append({bas, bas + 40});
}

void baslangicAyarla(DersSaati &ders, int bas)
{
    if (bas >= ders.bit) {
        // The length has to be taken before bas is overwritten. A lesson 510 to 550 moved to 560
        // ends at 600; moved to 540 it skips this branch and shrinks to 10 minutes.
        const int boy = ders.bit - ders.bas;
        ders.bit = bas + (boy > 0 ? boy : 40);
    }
    ders.bas = bas;
}

// Replaces a lunch break already set and leaves the lessons where they are. With a fifth lesson
// ending at 750 the break is 750 to 795.
void ogleAc(Gun &gun)
{
    int bas = 740;
    if (gun.dersler.size() >= 5)
        bas = gun.dersler[4].bit;
    else if (!gun.dersler.isEmpty())
        bas = gun.dersler.back().bit;
    gun.ogle = DersSaati{bas, bas + 45};
}

QString kopyaBildirimi(qint64 kaynak, QList<qint64> hedefler)
{
    // The list came by value, so the caller's order is untouched while the notice names the days
    // in weekday order.
    std::sort(hedefler.begin(), hedefler.end());
    QStringList adlar;
    for (qint64 g : hedefler)
        adlar << gunAdi(g);
    return gunAdi(kaynak) + QStringLiteral(" saatleri ") + adlar.join(QStringLiteral(", "))
        + QStringLiteral(" günlerine kopyalandı. Kaydetmeyi unutmayın.");
}

PansiyonSaatleriVerisi PansiyonSaatleriVerisi::al(const Json &cevap)
{
    const auto turler = cevap.is_object() ? cevap.find("turler") : cevap.end();
    if (!cevap.is_object() || turler == cevap.end() || !turler->is_array())
        throw TurHatasi("turler bir liste değil");
    PansiyonSaatleriVerisi veri;
    for (const Json &tur : *turler) {
        // Inactive types are skipped before their id is checked, so a bad id raises an error on a
        // shown type alone. The number 1 or the text "true" does not equal Json(true).
        if (!tur.is_object() || tur.value("aktif", Json()) != Json(true))
            continue;
        const auto id = tur.find("id");
        if (id == tur.end() || !id->is_string())
            throw TurHatasi("yoklama türünün kimliği bir metin değil");
        const auto saat = tur.find("saat");
        veri.turler.append(tur);
        veri.saatler.append({QString::fromStdString(id->get<std::string>()),
                             saat == tur.end() ? std::nullopt : saatDakikasi(*saat)});
    }
    return veri;
}

// No value means either a type without a time or an unknown id.
std::optional<int> PansiyonSaatleriVerisi::saat(const QString &id) const
{
    for (const auto &[i, s] : saatler) {
        if (i == id)
            return s;
    }
    return std::nullopt;
}

// An unknown id changes nothing; no entry is added for it.
void PansiyonSaatleriVerisi::saatAyarla(const QString &id, std::optional<int> saat)
{
    for (auto &[i, s] : saatler) {
        if (i == id)
            s = saat;
    }
}

Json PansiyonSaatleriVerisi::govde() const
{
    Json liste = Json::array();
    for (const auto &[id, saat] : saatler)
        liste.push_back(Json{{"id", id.toStdString()}, {"saat", saat ? Json(saatYazisi(*saat).toStdString()) : Json()}});
    return Json{{"saatler", liste}};
}

Json PansiyonSaatleriVerisi::oz(const Json &okunan) const
{
    const Json bos = Json::array();
    const auto turler = okunan.is_object() ? okunan.find("turler") : okunan.end();
    const Json &liste = okunan.is_object() && turler != okunan.end() && turler->is_array() ? *turler : bos;
    Json sonuc = Json::array();
    for (const auto &[id, saat] : saatler) {
        // An empty object marks a type that is gone, which keeps it apart from null, a type that
        // is there without a time.
        Json deger = Json::object();
        for (const Json &tur : liste) {
            if (!tur.is_object() || tur.value("id", Json()) != Json(id.toStdString()))
                continue;
            const Json yazili = tur.value("saat", Json());
            // A time read as the editor reads it; one it cannot read as it
            // stands, so that a change of it still shows.
            const std::optional<int> dakika = saatDakikasi(yazili);
            // Comparing minutes makes "8:30" and "08:30" the same 510, so a mere change of
            // spelling is not seen as a change.
            deger = dakika ? Json(*dakika) : yazili;
        }
        sonuc.push_back(Json::array({id.toStdString(), deger}));
    }
    return sonuc;
}

QString tatilTarihleri(const Json &tatil)
{
    const Json bas = tatil.is_object() ? tatil.value("baslangic", Json()) : Json();
    const Json bit = tatil.is_object() ? tatil.value("bitis", Json()) : Json();
    if (bas == bit)
        return tarihMetni(bas);
    return tarihMetni(bas) + QStringLiteral(" – ") + tarihMetni(bit);
}

QString tatilAdi(const Json &tatil)
{
    return QStringLiteral("“") + json_okuma::metinYoksaBos(tatil, "ad") + QStringLiteral("” (") + tatilTarihleri(tatil)
        + QLatin1Char(')');
}

// Needs an object, since value() throws on other JSON types. A missing field becomes null, so two
// results have the same keys in the same order and can be compared directly.
Json tatilOzu(const Json &tatil)
{
    return Json{{"ad", tatil.value("ad", Json())},
                {"baslangic", tatil.value("baslangic", Json())},
                {"bitis", tatil.value("bitis", Json())}};
}

// Meant for two states that differ. A new name is told together with the dates; with equal names
// the dates are named as the change without being compared here.
QString tatilDegisimMetni(const Json &gorulen, const Json &simdi)
{
    const QString ne = gorulen.value("ad", Json()) != simdi.value("ad", Json())
        ? QStringLiteral("bu kayıt artık ") + tatilAdi(simdi)
        : QStringLiteral("tarihleri artık ") + tatilTarihleri(simdi);
    return tatilAdi(gorulen) + QStringLiteral(" tatili siz bakarken başka bir yerden değişti: ") + ne
        + QStringLiteral(". Silerseniz bu kayıt silinir.");
}

QString aralikEtiketi(const QDate &ilk, const QDate &son)
{
    return turkce.toString(ilk, QStringLiteral("d MMM")) + QStringLiteral(" – ")
        + turkce.toString(son, QStringLiteral("d MMM yyyy"));
}

// The dates use the pattern that tarihMetni reads back. An invalid date is written as an empty
// text.
Json tatilGovdesi(const QString &ad, const QDate &ilk, const QDate &son)
{
    return Json{{"ad", ad.trimmed().toStdString()},
                {"baslangic", ilk.toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
                {"bitis", son.toString(QStringLiteral("yyyy-MM-dd")).toStdString()}};
}

void DuzenlemeDurumu::kayitBitti(bool sunucudaki)
{
    kaydediliyor_ = false;
    // Counts failed saves as well, since a load sent before the save ended may carry a state from
    // either side of it.
    ++bitenKayit_;
    if (sunucudaki)
        degisti_ = false;
}

bool DuzenlemeDurumu::cevapAlinir(bool sessiz, quint64 isaret) const
{
    // A load that is not quiet is taken regardless of edits. A quiet one sent with mark 2 is
    // refused once a save has ended and the count is 3.
    return !sessiz || (tazelenebilir() && isaret == bitenKayit_);
}

} // namespace ders_programi
