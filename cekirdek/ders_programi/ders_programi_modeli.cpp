/*
 * Turns the server's JSON answers into the timetable records and derives the texts, colours, bell
 * rows and link suggestions shown for them. The json functions read fields through the small
 * helpers at the top, which take JSON null as absent and throw TurHatasi for a required field that
 * is missing or of another type. Names are matched by reducing both sides with adAnahtari and
 * letting tekEslesenler keep the unambiguous pairs. No state is kept between calls: each function
 * works from its arguments, and the static objects are constants.
 */
#include "cekirdek/ders_programi/ders_programi_modeli.h"

#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/json_okuma.h"
#include "ders_motoru/src/hatalar.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

// Absent and null both give nullptr, so callers need one test for both. The pointer leads into the
// object passed in, which must outlive it.
const Json *deger(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    return it == nesne.end() || it->is_null() ? nullptr : &*it;
}

QString metin(const Json &nesne, const char *anahtar)
{
    const Json *d = deger(nesne, anahtar);
    if (!d || !d->is_string())
        throw TurHatasi(std::string("metin bekleniyordu: ") + anahtar);
    return QString::fromStdString(d->get_ref<const std::string &>());
}

// Absent or null gives nothing, but a value of another type still throws: optional does not mean
// lenient.
std::optional<QString> secimliMetin(const Json &nesne, const char *anahtar)
{
    const Json *d = deger(nesne, anahtar);
    if (!d)
        return std::nullopt;
    if (!d->is_string())
        throw TurHatasi(std::string("metin bekleniyordu: ") + anahtar);
    return QString::fromStdString(d->get_ref<const std::string &>());
}

// A number written with a fraction, such as 3.0, is stored as floating point and refused here.
qint64 tamsayi(const Json &nesne, const char *anahtar)
{
    const Json *d = deger(nesne, anahtar);
    if (!d || !d->is_number_integer())
        throw TurHatasi(std::string("tamsayı bekleniyordu: ") + anahtar);
    return d->get<qint64>();
}

// A list under the key; absent or null counts as empty.
const Json &liste(const Json &nesne, const char *anahtar)
{
    // Static because a reference is returned; a local empty array would be gone by the time the
    // caller loops over it.
    static const Json bos = Json::array();
    const Json *d = deger(nesne, anahtar);
    if (!d)
        return bos;
    if (!d->is_array())
        throw TurHatasi(std::string("liste bekleniyordu: ") + anahtar);
    return *d;
}

// Needed before the field readers: find on a JSON value that is no object simply finds nothing, so
// without this check optional fields would quietly read as absent.
const Json &nesne(const Json &d)
{
    if (!d.is_object())
        throw TurHatasi("nesne bekleniyordu");
    return d;
}

// The first character of a word, a surrogate pair kept whole.
QString ilkHarf(const QString &sozcuk)
{
    if (sozcuk.size() > 1 && sozcuk[0].isHighSurrogate() && sozcuk[1].isLowSurrogate())
        return sozcuk.left(2);
    return sozcuk.left(1);
}

// A short name that was entered wins, trimmed. Otherwise a name of several words gives its
// initials in their own case, for the first `enCokSozcuk` words: "Türk Dili ve Edebiyatı" gives
// "TDvE". A name of one word, or none, is returned whole.
QString kisaAd(const QString &kisa, const QString &ad, qsizetype enCokSozcuk)
{
    if (const QString k = kisa.trimmed(); !k.isEmpty())
        return k;
    // The first character of every word, read in one pass over the name.
    QString harfler;
    qsizetype sozcuk = 0;
    bool sozcukte = false;
    for (qsizetype i = 0; i < ad.size(); ++i) {
        if (ad[i].isSpace()) {
            sozcukte = false;
            continue;
        }
        if (sozcukte)
            continue;
        sozcukte = true;
        // The count goes on past the limit, since the return below needs to know whether there was
        // more than one word. Two units are passed so that ilkHarf can see a whole surrogate pair.
        if (sozcuk++ < enCokSozcuk)
            harfler += ilkHarf(ad.mid(i, 2));
    }
    return sozcuk <= 1 ? ad : harfler;
}

QChar katla(QChar c)
{
    switch (c.unicode()) {
    case u'ç': return u'c';
    case u'ğ': return u'g';
    case u'ı': case u'İ': case u'I': case u'î': return u'i';
    case u'ö': return u'o';
    case u'ş': return u's';
    case u'ü': case u'û': return u'u';
    case u'â': return u'a';
    default: return QChar();
    }
}

// Suggests a match only when exactly one candidate has the key: an unknown key gives an empty list
// and a shared one gives several, and both leave the id out. Two ids with the same key both get
// the same candidate.
template<typename Ad>
QHash<QString, QString> tekEslesenler(const QHash<QString, QStringList> &anahtarlar, const Ad &adlar)
{
    QHash<QString, QString> sonuc;
    for (const auto &[id, anahtar] : adlar) {
        const QStringList adaylar = anahtarlar.value(anahtar);
        if (adaylar.size() == 1)
            sonuc.insert(id, adaylar.front());
    }
    return sonuc;
}

QString bosluksuz(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

// Minutes in a day; a lesson may end exactly at midnight, 1440.
constexpr qint64 kGunSonu = 24 * 60;
constexpr qsizetype kEnCokDersSaati = 14;

} // namespace

Hesap Hesap::json(const Json &n)
{
    nesne(n);
    return {metin(n, "id"), metin(n, "ad_soyad")};
}

ProgramOzeti ProgramOzeti::json(const Json &n)
{
    nesne(n);
    ProgramOzeti p;
    p.id = metin(n, "id");
    p.ad = metin(n, "ad");
    p.surum = tamsayi(n, "surum");
    // A time that does not parse leaves the field unset instead of refusing the record; only a
    // value that is not text throws.
    if (const auto zaman = secimliMetin(n, "guncelleme")) {
        const QDateTime an = QDateTime::fromString(*zaman, Qt::ISODateWithMs);
        if (an.isValid())
            p.guncelleme = an.toLocalTime();
    }
    p.guncelleyen = secimliMetin(n, "guncelleyen");
    if (const Json *ozet = deger(n, "ozet"))
        p.ozet = nesne(*ozet);
    return p;
}

DersProgramiVerisi DersProgramiVerisi::json(const Json &cevap)
{
    nesne(cevap);
    DersProgramiVerisi v;

    // The day with the most usable rows gives the bell rows; the first such
    // day on a tie.
    std::vector<std::pair<qint64, QList<DersSaati>>> gunler;
    for (const Json &satir : liste(cevap, "ders_saatleri")) {
        nesne(satir);
        // A missing or unreadable time gives nothing here instead of throwing, so one bad row
        // costs only itself.
        auto zaman = [&satir](const char *anahtar) -> std::optional<qint64> {
            const Json *d = deger(satir, anahtar);
            if (!d || !d->is_string())
                return std::nullopt;
            return ders_programi_modeli::dakika(QString::fromStdString(d->get<std::string>()));
        };
        const std::optional<qint64> bas = zaman("baslangic");
        // Tested before `gun` and `sira` are read, because those throw when missing: a row already
        // unusable cannot fail the whole answer.
        const std::optional<qint64> bit = zaman("bitis");
        if (!bas || !bit || *bit <= *bas)
            continue;
        const qint64 gun = tamsayi(satir, "gun");
        const qint64 sira = tamsayi(satir, "sira");
        // Days are kept in the order they first appear, which is what decides a tie in max_element
        // below.
        auto it = std::find_if(gunler.begin(), gunler.end(), [gun](const auto &g) { return g.first == gun; });
        if (it == gunler.end())
            it = gunler.insert(gunler.end(), {gun, {}});
        it->second.append(DersSaati{sira, *bas, *bit});
    }
    const auto enCok = std::max_element(gunler.begin(), gunler.end(), [](const auto &a, const auto &b) {
        return a.second.size() < b.second.size();
    });
    if (enCok != gunler.end()) {
        QList<DersSaati> satirlar = enCok->second;
        std::stable_sort(satirlar.begin(), satirlar.end(),
                         [](const DersSaati &a, const DersSaati &b) { return a.sira < b.sira; });
        // Renumbered from 1 without gaps, since skipped rows may leave holes: 1, 2, 4 becomes 1,
        // 2, 3.
        for (qsizetype i = 0; i < satirlar.size(); ++i)
            satirlar[i].sira = i + 1;
        v.dersSaatleri = satirlar;
    }

    // A timetable or an account that cannot be read leaves the others.
    json_okuma::Okunanlar<ProgramOzeti> programlar =
        json_okuma::okunabilenler<ProgramOzeti>(liste(cevap, "programlar"), &ProgramOzeti::json);
    json_okuma::Okunanlar<Hesap> hesaplar = json_okuma::okunabilenler<Hesap>(liste(cevap, "hesaplar"), &Hesap::json);
    v.programlar = std::move(programlar.kayitlar);
    v.hesaplar = std::move(hesaplar.kayitlar);
    v.reddedilenler = programlar.reddedilenler + hesaplar.reddedilenler;
    // Stricter than the two lists above: a class without a name throws and the whole answer is
    // refused. The unit, when there is one, goes into the text itself, as in "9-A (Lise)".
    for (const Json &s : liste(cevap, "siniflar")) {
        nesne(s);
        const QString sinif = metin(s, "sinif");
        const std::optional<QString> birim = secimliMetin(s, "birim");
        v.siniflar.append(birim && !birim->isEmpty() ? sinif + QStringLiteral(" (") + *birim + QLatin1Char(')')
                                                     : sinif);
    }
    return v;
}

SurumKaydi SurumKaydi::json(const Json &n)
{
    nesne(n);
    SurumKaydi k;
    k.surum = tamsayi(n, "surum");
    k.ad = secimliMetin(n, "ad");
    if (const auto zaman = secimliMetin(n, "zaman")) {
        const QDateTime an = QDateTime::fromString(*zaman, Qt::ISODateWithMs);
        if (an.isValid())
            k.zaman = an.toLocalTime();
    }
    k.kaydeden = secimliMetin(n, "kaydeden");
    k.aciklama = secimliMetin(n, "aciklama");
    if (const Json *ozet = deger(n, "ozet")) {
        nesne(*ozet);
        // A count that is absent or not an integer leaves the member at its initial value.
        if (const Json *ihlal = deger(*ozet, "ihlal"); ihlal && ihlal->is_number_integer())
            k.ihlal = ihlal->get<qint64>();
    }
    return k;
}

// A version that cannot be read throws and ends the whole list. The leading :: is needed because
// inside this member the plain name would find the member, not the helper.
QList<SurumKaydi> SurumKaydi::liste(const Json &cevap)
{
    QList<SurumKaydi> sonuc;
    for (const Json &s : ::liste(nesne(cevap), "surumler"))
        sonuc.append(json(s));
    return sonuc;
}

QString SurumKaydi::baslik(qint64 simdikiSurum) const
{
    QString metin = QString::number(surum) + QStringLiteral(". sürüm");
    if (ad)
        metin += QStringLiteral(" · ") + *ad;
    if (surum == simdikiSurum)
        metin += QStringLiteral(" (şimdiki)");
    return metin;
}

// Parts that are absent are left out with their separator; the violation count is always there and
// always last.
QString SurumKaydi::altMetin() const
{
    QStringList parcalar;
    if (zaman)
        parcalar << QLocale(QLocale::Turkish, QLocale::Turkey).toString(*zaman, QStringLiteral("d MMM yyyy HH:mm"));
    if (kaydeden)
        parcalar << *kaydeden;
    if (aciklama && !aciklama->isEmpty())
        parcalar << *aciklama;
    parcalar << QString::number(ihlal) + QStringLiteral(" ihlal");
    return parcalar.join(QStringLiteral(" · "));
}

namespace ders_programi_modeli {

QString ogretmenKisaAdi(const Ogretmen &ogretmen)
{
    return kisaAd(ogretmen.kisa, ogretmen.ad, std::numeric_limits<qsizetype>::max());
}

// At most four initials, while a teacher's short name takes one from every word.
QString dersKisaAdi(const Atama &atama)
{
    return kisaAd(atama.kisa, atama.ad, 4);
}

// Unlike kisaAd this gives initials for a single word too, and in capitals: "ayşe yılmaz" gives
// "AY".
QString basHarfler(const QString &ad)
{
    static const QRegularExpression bosluklar(QStringLiteral("\\s+"));
    QString harfler;
    for (const QString &sozcuk : ad.split(bosluklar, Qt::SkipEmptyParts))
        // The general Unicode rule on purpose, not the Turkish one: "ipek" gives I.
        harfler += ilkHarf(sozcuk).toUpper();
    return harfler;
}

// The name alone decides the hue, so a lesson keeps its colour from run to run. The remainder is
// taken at each character, which keeps `h` below 360 and the product far from overflow. For "A":
// 17 * 131 + 65 = 2292, and 2292 % 360 = 132 degrees.
QColor dersRengi(const QString &ad, bool koyu)
{
    int h = 17;
    for (QChar c : ad)
        h = (h * 131 + c.unicode()) % 360;
    // Only the hue survives this call; dersRengiTonu sets saturation and lightness for the light
    // or dark theme.
    return dersRengiTonu(QColor::fromHslF(h / 360.0, 0.62, 0.80), koyu);
}

QColor dersRengiTonu(const QColor &renk, bool koyu)
{
    // A grey has no hue and reports -1; raised to 0 it gets the red end of the wheel.
    const float ton = std::max(0.0f, renk.hslHueF());
    return koyu ? QColor::fromHslF(ton, 0.38, 0.34) : QColor::fromHslF(ton, 0.62, 0.80);
}

// The key under which two spellings of a name count as equal: letters folded and lowered, anything
// but a-z and 0-9 taken as a separator, the words sorted. "YILMAZ, Ayşe" and "Ayşe Yılmaz" both
// give "ayse yilmaz". A name without such characters gives an empty key.
QString adAnahtari(const QString &metin)
{
    QString katlanmis;
    katlanmis.reserve(metin.size());
    for (QChar c : metin) {
        // Folded as written first, then lowered and folded again: "Ç" has no entry of its own and
        // reaches "c" through "ç".
        QChar k = katla(c);
        if (k.isNull())
            k = katla(c.toLower());
        katlanmis.append(k.isNull() ? c.toLower() : k);
    }
    QStringList parcalar;
    QString parca;
    for (QChar c : std::as_const(katlanmis)) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            parca.append(c);
        } else if (!parca.isEmpty()) {
            parcalar.append(parca);
            parca.clear();
        }
    }
    if (!parca.isEmpty())
        parcalar.append(parca);
    // Sorting makes the order of first name and surname irrelevant.
    std::sort(parcalar.begin(), parcalar.end());
    return parcalar.join(QLatin1Char(' '));
}

// Section keys also lose their spaces, so "9-A", "9 A" and "9a" all meet at "9a". Classes that
// share a key are suggested for no section.
QHash<QString, QString> subeEslemeOnerisi(const SiraliHarita<QString, Sube> &subeler, const QStringList &siniflar)
{
    QHash<QString, QStringList> anahtarlar;
    for (const QString &sinif : siniflar)
        anahtarlar[bosluksuz(adAnahtari(sinif))].append(sinif);
    std::vector<std::pair<QString, QString>> adlar;
    for (const auto &[id, sube] : subeler)
        adlar.emplace_back(id, bosluksuz(adAnahtari(sube.ad)));
    return tekEslesenler(anahtarlar, adlar);
}

// The spaces stay in these keys, so word boundaries count. Accounts whose names share a key get no
// suggestion, and the choice is left to the user.
QHash<QString, QString> ogretmenEslemeOnerisi(const SiraliHarita<QString, Ogretmen> &ogretmenler,
                                              const QList<Hesap> &hesaplar)
{
    QHash<QString, QStringList> anahtarlar;
    for (const Hesap &h : hesaplar)
        anahtarlar[adAnahtari(h.adSoyad)].append(h.id);
    std::vector<std::pair<QString, QString>> adlar;
    for (const auto &[id, ogretmen] : ogretmenler)
        adlar.emplace_back(id, adAnahtari(ogretmen.ad));
    return tekEslesenler(anahtarlar, adlar);
}

// Eight lessons of 40 minutes with 10 between them: the first runs from 510 to 550 (08:30 to
// 09:10), the last from 860 to 900 (14:20 to 15:00).
QList<DersSaati> varsayilanZil()
{
    QList<DersSaati> satirlar;
    for (qint64 i = 0; i < 8; ++i)
        satirlar.append(DersSaati{i + 1, 510 + 50 * i, 550 + 50 * i});
    return satirlar;
}

// Bell rows for a new timetable: rows outside the day or without length are skipped, the rest
// numbered afresh in the order given, and reading stops at 14. When nothing usable is left the
// default bell is used, so the result is never empty.
QList<DersSaati> yeniProgramZili(const QList<DersSaati> &satirlar)
{
    QList<DersSaati> sonuc;
    for (const DersSaati &s : satirlar) {
        if (s.baslangic < 0 || s.bitis <= s.baslangic || s.bitis > kGunSonu)
            continue;
        sonuc.append(DersSaati{sonuc.size() + 1, s.baslangic, s.bitis});
        if (sonuc.size() == kEnCokDersSaati)
            break;
    }
    return sonuc.isEmpty() ? varsayilanZil() : sonuc;
}

// Minutes since midnight from "hours:minutes": "08:30" gives 510. Text with seconds has three
// parts and gives nothing. The range is not checked here, so "24:30" gives 1470; yeniProgramZili
// is what drops rows past the end of the day.
std::optional<qint64> dakika(const QString &metin)
{
    const QStringList parcalar = metin.split(QLatin1Char(':'));
    if (parcalar.size() != 2)
        return std::nullopt;
    bool saatTamam = false, dakikaTamam = false;
    const qint64 saat = parcalar[0].toLongLong(&saatTamam);
    const qint64 dk = parcalar[1].toLongLong(&dakikaTamam);
    if (!saatTamam || !dakikaTamam)
        return std::nullopt;
    return saat * 60 + dk;
}

QString ozetMetni(const ProgramOzeti &p)
{
    // A count that is missing or not an integer is shown as 0, so a summary with few fields still
    // gives a full line.
    auto sayi = [&p](const char *anahtar) -> qint64 {
        const auto it = p.ozet.find(anahtar);
        return it != p.ozet.end() && it->is_number_integer() ? it->get<qint64>() : 0;
    };
    QStringList parcalar{QString::number(p.surum) + QStringLiteral(". sürüm")};
    if (p.guncelleme)
        parcalar << QLocale(QLocale::Turkish, QLocale::Turkey).toString(*p.guncelleme, QStringLiteral("d MMMM yyyy HH:mm"));
    if (p.guncelleyen)
        parcalar << *p.guncelleyen;
    parcalar << QString::number(sayi("ogretmen")) + QStringLiteral(" öğretmen, ") + QString::number(sayi("sube"))
                    + QStringLiteral(" şube");
    const qint64 ihlal = sayi("ihlal");
    parcalar << (ihlal != 0 ? QString::number(ihlal) + QStringLiteral(" kural ihlali") : QStringLiteral("kural ihlali yok"));
    return parcalar.join(QStringLiteral(" · "));
}

// Both overloads build the same two fields, so what the user saw and what the list holds now can
// be compared by programDegisimMetni. A field added to one must be added to the other.
Json programOzu(const ProgramOzeti &program)
{
    return Json{{"ad", program.ad.toStdString()}, {"surum", program.surum}};
}

Json programOzu(const Json &listedeki)
{
    // The values are taken raw, with null for a missing one, so an entry that ProgramOzeti::json
    // would refuse can still be compared.
    return Json{{"ad", listedeki.value("ad", Json())}, {"surum", listedeki.value("surum", Json())}};
}

// Expects digests that differ in name or version: with equal ones `ne` stays empty and the
// sentence has nothing after its colon. The old name opens the sentence, since that is the one the
// user was looking at.
QString programDegisimMetni(const Json &gorulen, const Json &simdi)
{
    const auto ad = [](const Json &p) -> QString {
        return QLatin1Char('"') + json_okuma::metinHali(p.value("ad", Json())) + QLatin1Char('"');
    };
    QStringList ne;
    if (gorulen.value("ad", Json()) != simdi.value("ad", Json()))
        ne << QStringLiteral("adı artık ") + ad(simdi);
    if (gorulen.value("surum", Json()) != simdi.value("surum", Json()))
        ne << json_okuma::metinHali(simdi.value("surum", Json())) + QStringLiteral(". sürüm kaydedildi");
    return ad(gorulen) + QStringLiteral(" siz bakarken başka bir yerden değişti: ") + ne.join(QStringLiteral(", "))
        + QStringLiteral(". Silerseniz bütün sürümleriyle silinir.");
}

QString kopyaAdi(const QString &ad)
{
    constexpr qsizetype sinir = 70;
    QString kisa = ad;
    if (kisa.size() > sinir) {
        // When the cut at 70 would fall inside a surrogate pair, one unit less is kept; half a
        // pair is not valid text. With the suffix of 8 the result has at most 78 units.
        const bool ciftBolunur = kisa[sinir - 1].isHighSurrogate() && kisa[sinir].isLowSurrogate();
        kisa.truncate(ciftBolunur ? sinir - 1 : sinir);
    }
    return kisa + QStringLiteral(" (kopya)");
}

// Each run of other characters becomes one underscore, so "9-A / Güz" gives "9-A_Güz". Dots and
// slashes are replaced too, so the result holds no folder and no extension. An empty name stays
// empty.
QString dosyaAdi(const QString &ad)
{
    static const QRegularExpression disarida(QStringLiteral("[^A-Za-z0-9_çğıöşüÇĞİÖŞÜ-]+"));
    QString s = ad;
    return s.replace(disarida, QStringLiteral("_"));
}

// Writes the document out and reads it back, so the reader's own rules decide and need no second
// copy here. Gives the reader's message when it refuses, nothing when it accepts; exceptions of
// other types pass through to the caller.
std::optional<QString> okunamazsa(const ProgramBelgesi &belge)
{
    try {
        ProgramBelgesi::fromJson(belge.toJson());
    } catch (const BicimHatasi &h) {
        return h.mesaj();
    }
    return std::nullopt;
}

// Rethrows the stored exception to sort it by type: the engine's errors carry their own message,
// all others go to the api's text. The pointer must hold an exception, as rethrowing a null one is
// undefined.
QString hataMetni(std::exception_ptr hata)
{
    try {
        std::rethrow_exception(hata);
    } catch (const MotorHatasi &h) {
        return h.mesaj();
    } catch (...) {
        return api::hataMetni(std::current_exception());
    }
}

} // namespace ders_programi_modeli
