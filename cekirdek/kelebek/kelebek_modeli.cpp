/*
 * Reads the server's JSON on exam seating into value records and derives what is shown from them:
 * exam names, paper counts, desk mates and drawing limits. Small typed readers come first; the
 * static json() of a record is built on them, and larger records call the json() of smaller ones.
 * A throw from a nested field therefore ends the whole read, and no half-filled record comes back.
 * Class names are reduced to a level, on which both the class order and the exam type key rest.
 * That key links sections, seats and paper counts, so it has to be built the same way throughout.
 */
#include "cekirdek/kelebek/kelebek_modeli.h"

#include "cekirdek/ortak/api.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/ortak/json_okuma.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// Being noreturn lets a caller test a pointer, call this and then use the pointer without an else.
// With "koltuk" and "tam sayı" the text is: kelebek: 'koltuk' tam sayı değil.
[[noreturn]] void hata(const char *anahtar, const char *beklenen)
{
    throw TurHatasi(std::string("kelebek: '") + anahtar + "' " + beklenen + " değil");
}

using json_okuma::alan;
using json_okuma::metinYaDaYok;

// The caller must have checked is_string(): get_ref raises the JSON library's own error on another
// type, not TurHatasi.
QString yazi(const Json &d)
{
    return QString::fromStdString(d.get_ref<const std::string &>());
}

QString gerekliMetin(const Json &nesne, const char *anahtar)
{
    return json_okuma::metin(nesne, anahtar);
}

// Only a missing or null key gives the fallback; a value of another type throws, so bad data is
// not hidden behind a default.
QString metinAlani(const Json &nesne, const char *anahtar, const QString &varsayilan = QString())
{
    const Json *d = alan(nesne, anahtar);
    if (!d)
        return varsayilan;
    if (!d->is_string())
        hata(anahtar, "metin");
    return yazi(*d);
}

qint64 tamSayiDegeri(const Json &d, const char *anahtar)
{
    // The unsigned case has to come first. The JSON library counts unsigned values as integers
    // too, so 9223372036854775808 would pass the test further down and wrap to a negative number.
    if (d.is_number_unsigned()) {
        if (d.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            hata(anahtar, "tam sayı");
        return qint64(d.get<quint64>());
    }
    // A number with a fraction part is stored as floating point and fails here, even 3.0.
    if (!d.is_number_integer())
        hata(anahtar, "tam sayı");
    return d.get<qint64>();
}

qint64 tamSayiAlani(const Json &nesne, const char *anahtar, qint64 varsayilan)
{
    const Json *d = alan(nesne, anahtar);
    return d ? tamSayiDegeri(*d, anahtar) : varsayilan;
}

// Keeps "not given" apart from 0, which a plain default could not.
std::optional<qint64> secimliTamSayi(const Json &nesne, const char *anahtar)
{
    const Json *d = alan(nesne, anahtar);
    if (!d)
        return std::nullopt;
    return tamSayiDegeri(*d, anahtar);
}

qint64 gerekliTamSayi(const Json &nesne, const char *anahtar)
{
    const Json *d = alan(nesne, anahtar);
    if (!d)
        hata(anahtar, "tam sayı");
    return tamSayiDegeri(*d, anahtar);
}

// More lenient than the other readers: missing, null, 1 or the text "true" all read as false, and
// nothing is thrown.
bool bayrak(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    return it != nesne.end() && it->is_boolean() && it->get<bool>();
}

// Any value in its text form: a text as it is, a number as its digits;
// missing or null gives the empty text.
QString metinHaliAlani(const Json &nesne, const char *anahtar)
{
    const Json *d = alan(nesne, anahtar);
    return d ? json_okuma::metinHali(*d) : QString();
}

// The list under a key: missing or null is empty, anything but a list fails.
const Json &listeAlani(const Json &nesne, const char *anahtar)
{
    // Static because the function returns a reference, which must still hold after the call when
    // there is no list. In the other case the reference points into nesne, so nesne has to outlive
    // its use.
    static const Json bos = Json::array();
    const Json *d = json_okuma::liste(nesne, anahtar);
    return d ? *d : bos;
}

// Checks that each element is an object before oku sees it, and keeps the order received. One
// failing element throws away the whole list.
template <typename T, typename Okuyucu>
QList<T> kayitlar(const Json &nesne, const char *anahtar, Okuyucu oku)
{
    const Json &l = listeAlani(nesne, anahtar);
    QList<T> sonuc;
    sonuc.reserve(qsizetype(l.size()));
    for (const Json &e : l)
        sonuc.append(oku(json_okuma::nesne(e, anahtar)));
    return sonuc;
}

// The first of equal texts keeps its place: A, B, A gives A, B. Each text is searched for in the
// result so far, so the cost grows with the square of the length.
QStringList farkli(const QStringList &l)
{
    QStringList sonuc;
    for (const QString &s : l) {
        if (!sonuc.contains(s))
            sonuc.append(s);
    }
    return sonuc;
}

const QRegularExpression &duzeyKalibi()
{
    // The level must be followed by the end, a hyphen or white space. "10-A" gives 10 and "9 B"
    // gives 9, while "123" gives nothing, because neither 12 nor 1 is followed by one of these.
    // Compiled once and shared.
    static const QRegularExpression k(QStringLiteral("^(\\d{1,2}|HAZIRLIK)(?:$|[-\\s])"));
    return k;
}

std::optional<QString> duzey(const QString &sinif)
{
    // The match runs on the corrected name, but callers that get no level go back to the name as
    // it was given.
    const auto m = duzeyKalibi().match(excel_okuma::sinifDuzelt(sinif));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

// The place of a level in the class order: HAZIRLIK comes before 9, and names without a level come
// after the usual ones. Where two names share a number, SinifAnahtari lets the text decide.
int sira(const QString &sinif)
{
    const std::optional<QString> d = duzey(sinif);
    if (!d)
        return 99;
    if (*d == QLatin1String("HAZIRLIK"))
        return 8;
    // The pattern captured one or two digits here, so the conversion can neither fail nor
    // overflow.
    return d->toInt();
}

// Accepts only the digits 0 to 9, not those of other scripts, and says no to an empty text, for
// which all_of alone would say yes.
bool tamSayiMetni(const QString &s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Level names of the class names met while working out the exam types: a
// session repeats a few class names many times.
class DuzeyOnbellegi
{
public:
    // Entries are kept by full class name, so "10-A" and "10-B" take one each, both holding "10".
    // The reference points into the hash, and a later call may insert and move the entries: use it
    // before calling again.
    const QString &ad(const QString &sinif)
    {
        auto it = adlar_.constFind(sinif);
        if (it == adlar_.cend())
            it = adlar_.insert(sinif, kelebek_modeli::sinifDuzeyiAdi(sinif));
        return *it;
    }

private:
    QHash<QString, QString> adlar_;
};

// Empty parts keep their bars, so lesson Fizik at level 9 without a unit is "|9|Fizik". The level
// name goes in, not the class name, which makes parallel classes share one key.
QString anahtarYap(const QString &birim, const QString &duzeyAdi, const QString &ders)
{
    return birim % QLatin1Char('|') % duzeyAdi % QLatin1Char('|') % ders;
}

// Trimming removes the joining space when either part is empty. The explicit QString makes a real
// string of the sum, which can be a string builder type without trimmed().
QString adSoyadi(const QString &ad, const QString &soyad)
{
    return QString(ad + QLatin1Char(' ') + soyad).trimmed();
}

// Counts one paper for each occupied seat; a new key starts from 0. Three students of 10-A and two
// of 10-B in Fizik, with no unit, give 5 under "|10|Fizik".
QHash<QString, qint64> kagitSayilari(const KelebekSinavSalonu &salon)
{
    DuzeyOnbellegi duzeyler;
    QHash<QString, qint64> sayilar;
    for (const KelebekYer &y : salon.yerler())
        ++sayilar[anahtarYap(y.birim, duzeyler.ad(y.sinif), y.ders)];
    return sayilar;
}

} // namespace

// ---- kelebek_modeli

namespace kelebek_modeli {

// Gives 0 only for identical names, since equal levels fall through to a case-sensitive text
// comparison. Both keys are made anew on every call, so long lists are better sorted with
// anahtarlaDiz.
int sinifSirasiKarsilastir(const QString &a, const QString &b)
{
    const SinifAnahtari ka = sinifAnahtari(a);
    const SinifAnahtari kb = sinifAnahtari(b);
    return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

SinifAnahtari sinifAnahtari(const QString &sinif)
{
    return {sira(sinif), sinif};
}

QString sinifDuzeyiAdi(const QString &sinif)
{
    return duzey(sinif).value_or(sinif);
}

QString kelebekSinavAdi(const QString &birim, const QString &sinif, const QString &ders)
{
    // Built from left to right: "10-A", "Kimya" and "Meslek" go through "10", "10. sınıf" and "10.
    // sınıf Kimya" to "10. sınıf Kimya (Meslek)". Only a level made of digits gets the ending;
    // HAZIRLIK stays bare.
    QString ad = sinifDuzeyiAdi(sinif);
    if (tamSayiMetni(ad))
        ad += QStringLiteral(". sınıf");
    if (!ders.isEmpty())
        ad += QLatin1Char(' ') + ders;
    if (!birim.isEmpty())
        ad += QStringLiteral(" (") + birim + QLatin1Char(')');
    return ad;
}

QString turAnahtari(const QString &birim, const QString &sinif, const QString &ders)
{
    return anahtarYap(birim, sinifDuzeyiAdi(sinif), ders);
}

Json jsonListesi(const QStringList &metinler)
{
    // Started as an array so that an empty list is written as [] and not as null.
    Json j = Json::array();
    for (const QString &s : metinler)
        j.push_back(s.toStdString());
    return j;
}

QString oturumYolu(const QString &id)
{
    return QStringLiteral("/v1/yonetim/kelebek/oturumlar/") + api::yolParcasi(id);
}

qint64 koltukSayisi(qint64 sutun, qint64 sira, qint64 kisi)
{
    // With sizes of 0 or less out of the way, a product can only overflow upwards, so holding it
    // at the largest value keeps later comparisons with seat numbers right.
    if (sutun <= 0 || sira <= 0 || kisi <= 0)
        return 0;
    qint64 sonuc = 0;
    if (__builtin_mul_overflow(sutun, sira, &sonuc) || __builtin_mul_overflow(sonuc, kisi, &sonuc))
        return std::numeric_limits<qint64>::max();
    return sonuc;
}

IzgaraCizimi izgaraCizimi(const KelebekSalon &salon)
{
    // Tested before the upper limits, so a grid of 0 × 60 counts as empty, not as too big. Each
    // limit below stands alone: 51 × 1 × 1 is refused despite its 51 seats.
    if (salon.sutun <= 0 || salon.sira <= 0 || salon.kisi <= 0)
        return IzgaraCizimi::bos;
    if (salon.sutun > 50 || salon.sira > 50 || salon.kisi > 4)
        return IzgaraCizimi::cokBuyuk;
    return IzgaraCizimi::cizilir;
}

QString cokBuyukMetni(const KelebekSalon &salon)
{
    return QStringLiteral("Salon planı çizilemeyecek kadar büyük (%1 sütun, %2 sıra, masada %3 öğrenci).")
        .arg(salon.sutun)
        .arg(salon.sira)
        .arg(salon.kisi);
}

} // namespace kelebek_modeli

// ---- KelebekSalon

KelebekSalon KelebekSalon::json(const Json &nesne)
{
    KelebekSalon s;
    // A room inside a session is read through here as well, from an object that may name the room
    // by "salon_id". "id" wins when both are there; one of them is required.
    if (alan(nesne, "id"))
        s.id = gerekliMetin(nesne, "id");
    else
        s.id = gerekliMetin(nesne, "salon_id");
    s.ad = gerekliMetin(nesne, "ad");
    // The defaults stand in for missing or null sizes only. A size of 0 or less is kept as sent,
    // and koltukSayisi then reports no seats.
    s.sutun = tamSayiAlani(nesne, "sutun", 3);
    s.sira = tamSayiAlani(nesne, "sira", 5);
    s.kisi = tamSayiAlani(nesne, "kisi", 2);
    // The set drops repeated numbers and sorts them. Numbers outside the grid are kept, so they
    // are written back too; kapasite leaves them out.
    for (const Json &k : listeAlani(nesne, "kapali"))
        s.kapali.insert(tamSayiDegeri(k, "kapali"));
    return s;
}

Json KelebekSalon::json() const
{
    Json j = Json::object();
    if (!id.isEmpty())
        j["id"] = id.toStdString();
    j["ad"] = ad.toStdString();
    j["sutun"] = sutun;
    j["sira"] = sira;
    j["kisi"] = kisi;
    Json k = Json::array();
    for (qint64 n : kapali)
        k.push_back(n);
    j["kapali"] = std::move(k);
    return j;
}

KelebekSalon KelebekSalon::kopya(const Degisiklik &d) const
{
    KelebekSalon s = *this;
    if (d.ad)
        s.ad = *d.ad;
    if (d.sutun)
        s.sutun = *d.sutun;
    if (d.sira)
        s.sira = *d.sira;
    if (d.kisi)
        s.kisi = *d.kisi;
    if (d.kapali)
        s.kapali = *d.kapali;
    // Must follow the size changes, as the count has to be that of the new grid. Going from 3 × 5
    // × 2 to 3 × 4 × 2 lowers it from 30 to 24, so closed seats 25 to 30 go. This also trims a
    // closed set passed in d, and enlarging the copy later does not bring them back.
    const qint64 n = s.koltukSayisi();
    s.kapali.erase(s.kapali.upper_bound(n), s.kapali.end());
    return s;
}

qint64 KelebekSalon::kapasite() const
{
    // Counts only closed numbers from 1 to n: with 30 seats and 0, 4, 9 and 31 closed, just 4 and
    // 9 count and 28 remain. As n is never negative, son cannot come before ilk, which
    // std::distance requires.
    const qint64 n = koltukSayisi();
    const auto ilk = kapali.lower_bound(1);
    const auto son = kapali.upper_bound(n);
    const qint64 kapaliSayisi = ilk == kapali.end() ? 0 : qint64(std::distance(ilk, son));
    return std::max<qint64>(0, n - kapaliSayisi);
}

std::optional<qint64> KelebekSalon::masaEsi(qint64 koltuk) const
{
    // Also keeps kisi from being 0 in the divisions below. An empty grid has 0 seats, so every
    // seat number is outside it.
    if (kisi <= 1 || koltuk < 1 || koltuk > koltukSayisi())
        return std::nullopt;
    // Desks are filled one after another, and a seat is mirrored within its desk. With two per
    // desk, seat 5 has i 4, masa 2, yer 0 and gives 4 + 2 - 0 = 6; seat 6 has yer 1 and gives 5.
    // With four per desk, 1 pairs with 4 and 2 with 3.
    const qint64 i = koltuk - 1;
    const qint64 masa = i / kisi;
    const qint64 yer = i % kisi;
    // kisi × (masa + 1) never passes the seat count, which is a multiple of
    // kisi unless it was held at the largest value.
    __int128 es = __int128(kisi) * masa + kisi - yer;
    if (es > std::numeric_limits<qint64>::max())
        return std::nullopt;
    // Only a closed seat rules the mate out. Whether somebody sits there is not known here;
    // bosKalacak looks that up.
    if (kapali.count(qint64(es)))
        return std::nullopt;
    return qint64(es);
}

// ---- small records

KelebekOzelDurum KelebekOzelDurum::json(const Json &nesne)
{
    KelebekOzelDurum o;
    o.ogrenciId = gerekliMetin(nesne, "ogrenci_id");
    o.numara = metinHaliAlani(nesne, "numara");
    // The two names are joined while reading, so this record cannot give them back separately,
    // unlike KelebekOgrenci and KelebekYer.
    o.adSoyad = adSoyadi(metinAlani(nesne, "ad"), metinAlani(nesne, "soyad"));
    o.sinif = metinAlani(nesne, "sinif");
    o.birim = metinAlani(nesne, "birim");
    o.onSira = bayrak(nesne, "on_sira");
    o.salonId = metinYaDaYok(nesne, "salon_id");
    o.tek = bayrak(nesne, "tek");
    return o;
}

KelebekOzelDurum KelebekOzelDurum::kopya(const Degisiklik &d) const
{
    KelebekOzelDurum o = *this;
    if (d.onSira)
        o.onSira = *d.onSira;
    if (d.tek)
        o.tek = *d.tek;
    // An unset salonId means "leave as it is", so clearing the room needs its own flag. The flag
    // wins when both are given.
    if (d.salonSil)
        o.salonId.reset();
    else if (d.salonId)
        o.salonId = d.salonId;
    return o;
}

KelebekOturumOzeti KelebekOturumOzeti::json(const Json &nesne)
{
    KelebekOturumOzeti o;
    o.id = gerekliMetin(nesne, "id");
    o.ad = gerekliMetin(nesne, "ad");
    o.tarih = gerekliMetin(nesne, "tarih");
    o.dersSaati = secimliTamSayi(nesne, "ders_saati");
    o.baslangic = gerekliMetin(nesne, "baslangic");
    o.bitis = gerekliMetin(nesne, "bitis");
    o.yerlesti = bayrak(nesne, "yerlesti");
    o.yayinda = bayrak(nesne, "yayinda");
    o.gecmis = bayrak(nesne, "gecmis");
    o.ogrenci = tamSayiAlani(nesne, "ogrenci", 0);
    o.salon = tamSayiAlani(nesne, "salon", 0);
    o.subeler = json_okuma::metinListesi(nesne, "subeler");
    // Plain text order would put "10-A" before "9-A"; the class key compares 9 with 10 as numbers.
    kelebek_modeli::anahtarlaDiz(o.subeler, &kelebek_modeli::sinifAnahtari);
    return o;
}

KelebekVeri KelebekVeri::json(const Json &nesne)
{
    if (!nesne.is_object())
        hata("kelebek", "nesne");
    KelebekVeri v;
    if (const Json *ayarlar = alan(nesne, "ayarlar")) {
        // Called for its check alone: settings that are not an object throw here, before the
        // fields are read.
        json_okuma::nesne(*ayarlar, "ayarlar");
        // Passing the member's current value as the fallback keeps the default from its
        // declaration, so that default is written in one place only.
        v.cinsiyet = metinAlani(*ayarlar, "cinsiyet", v.cinsiyet);
        v.gozetmen = metinAlani(*ayarlar, "gozetmen", v.gozetmen);
        v.muaflar = farkli(json_okuma::metinListesi(*ayarlar, "muaflar"));
    }
    v.salonlar = kayitlar<KelebekSalon>(nesne, "salonlar", [](const Json &e) { return KelebekSalon::json(e); });
    v.subeler = kayitlar<KelebekSubesi>(nesne, "subeler", [](const Json &e) {
        // Values in such brace lists must follow the field order of the struct. The two counts
        // have the same type, so swapping them would compile unnoticed.
        return KelebekSubesi{metinAlani(e, "birim"), tamSayiAlani(e, "cinsiyetsiz", 0), tamSayiAlani(e, "ogrenci", 0),
                             gerekliMetin(e, "sinif")};
    });
    // The pair compares the unit first and the class key only between equal units, so sections
    // without a unit lead the list.
    kelebek_modeli::anahtarlaDiz(v.subeler, [](const KelebekSubesi &s) {
        return std::pair{s.birim, kelebek_modeli::sinifAnahtari(s.sinif)};
    });
    v.ogretmenler = kayitlar<KelebekOgretmeni>(nesne, "ogretmenler", [](const Json &e) {
        return KelebekOgretmeni{gerekliMetin(e, "ad_soyad"), tamSayiAlani(e, "gorev_sayisi", 0), gerekliMetin(e, "id"),
                                metinAlani(e, "rol", QStringLiteral("ogretmen"))};
    });
    v.ozelDurumlar =
        kayitlar<KelebekOzelDurum>(nesne, "ozel_durumlar", [](const Json &e) { return KelebekOzelDurum::json(e); });
    v.oturumlar =
        kayitlar<KelebekOturumOzeti>(nesne, "oturumlar", [](const Json &e) { return KelebekOturumOzeti::json(e); });
    return v;
}

KelebekOgrenci KelebekOgrenci::json(const Json &nesne)
{
    KelebekOgrenci o;
    o.id = gerekliMetin(nesne, "id");
    o.numara = metinHaliAlani(nesne, "numara");
    o.ad = metinAlani(nesne, "ad");
    o.soyad = metinAlani(nesne, "soyad");
    o.sinif = metinAlani(nesne, "sinif");
    o.birim = metinAlani(nesne, "birim");
    o.cinsiyet = metinYaDaYok(nesne, "cinsiyet");
    return o;
}

QList<KelebekOgrenci> KelebekOgrenci::liste(const Json &yanit)
{
    // The answer has to be an object around the list, so a bare array fails. An object without the
    // list gives no students.
    if (!yanit.is_object())
        hata("ogrenciler", "nesne");
    return kayitlar<KelebekOgrenci>(yanit, "ogrenciler", [](const Json &e) { return KelebekOgrenci::json(e); });
}

QString KelebekOgrenci::adSoyad() const
{
    return adSoyadi(ad, soyad);
}

KelebekYer KelebekYer::json(const Json &nesne)
{
    KelebekYer y;
    // Required, with no default: seats sharing a made-up number would replace one another in
    // yerEkle.
    y.koltuk = gerekliTamSayi(nesne, "koltuk");
    y.ogrenciId = gerekliMetin(nesne, "ogrenci_id");
    y.numara = metinHaliAlani(nesne, "numara");
    y.ad = metinAlani(nesne, "ad");
    y.soyad = metinAlani(nesne, "soyad");
    y.sinif = metinAlani(nesne, "sinif");
    y.birim = metinAlani(nesne, "birim");
    y.ders = metinAlani(nesne, "ders");
    y.cinsiyet = metinYaDaYok(nesne, "cinsiyet");
    y.onSira = bayrak(nesne, "on_sira");
    y.tek = bayrak(nesne, "tek");
    return y;
}

QString KelebekYer::adSoyad() const
{
    return adSoyadi(ad, soyad);
}

QString KelebekYer::sinifGosterim() const
{
    if (birim.isEmpty())
        return sinif;
    return sinif + QStringLiteral(" (") + birim + QLatin1Char(')');
}

// ---- KelebekSinavSalonu

KelebekSinavSalonu KelebekSinavSalonu::json(const Json &nesne)
{
    KelebekSinavSalonu s;
    // Room and session fields lie side by side in one object, so the same object is passed on
    // whole.
    s.salon = KelebekSalon::json(nesne);
    s.gozetmenSayisi = tamSayiAlani(nesne, "gozetmen_sayisi", 1);
    s.cinsiyet = metinYaDaYok(nesne, "cinsiyet");
    s.gozetmenler = kayitlar<KelebekGozetmen>(nesne, "gozetmenler", [](const Json &e) {
        return KelebekGozetmen{gerekliMetin(e, "ad_soyad"), gerekliMetin(e, "id")};
    });
    // Goes through yerEkle instead of kayitlar, so that the seat index is filled along with the
    // seats. Seat numbers are not compared with the grid here.
    for (const Json &e : listeAlani(nesne, "yerler"))
        s.yerEkle(KelebekYer::json(json_okuma::nesne(e, "yerler")));
    return s;
}

// Keeps the rule that konum_ maps each seat number to its index in yerler_. Indexes are stored
// because a growing vector moves its elements, which would break pointers.
void KelebekSinavSalonu::yerEkle(KelebekYer yer)
{
    const auto it = konum_.constFind(yer.koltuk);
    if (it != konum_.cend()) {
        yerler_[size_t(*it)] = std::move(yer);
        return;
    }
    // Has to come before push_back: the size is still the index the new seat is about to get, and
    // afterwards it would be one too high.
    konum_.insert(yer.koltuk, qsizetype(yerler_.size()));
    yerler_.push_back(std::move(yer));
}

// Null when nobody sits there. The pointer lasts until a yerEkle call makes the vector grow, so do
// not keep it across additions.
const KelebekYer *KelebekSinavSalonu::yer(qint64 koltuk) const
{
    const auto it = konum_.constFind(koltuk);
    return it == konum_.cend() ? nullptr : &yerler_[size_t(*it)];
}

std::vector<KelebekYer> KelebekSinavSalonu::sirali() const
{
    // Sorts a copy, since reordering yerler_ itself would make the indexes in konum_ point at the
    // wrong seats. Seat numbers are unique, so the result does not depend on the sort being
    // stable.
    std::vector<KelebekYer> s = yerler_;
    std::sort(s.begin(), s.end(), [](const KelebekYer &a, const KelebekYer &b) { return a.koltuk < b.koltuk; });
    return s;
}

// With two per desk and a student marked tek in seat 5, the empty seat 6 gives true. It gives
// false if 6 is taken, if it has no mate seat, or if seat 5 is empty or its student is not marked.
bool KelebekSinavSalonu::bosKalacak(qint64 koltuk) const
{
    if (yer(koltuk))
        return false;
    const std::optional<qint64> es = salon.masaEsi(koltuk);
    if (!es)
        return false;
    const KelebekYer *komsu = yer(*es);
    return komsu && komsu->tek;
}

// ---- KelebekIhlal

QString KelebekIhlal::aciklama() const
{
    static const QHash<QString, QString> metinler{
        {QStringLiteral("sube_sira"), QStringLiteral("Aynı şubeden iki öğrenci sıra arkadaşı")},
        {QStringLiteral("sube_on_arka"), QStringLiteral("Aynı şubeden iki öğrenci önlü arkalı")},
        {QStringLiteral("sube_yan"), QStringLiteral("Aynı şubeden iki öğrenci koridorun iki yanında")},
        {QStringLiteral("sinav_sira"), QStringLiteral("Aynı sınava giren iki öğrenci sıra arkadaşı")},
        {QStringLiteral("cinsiyet_sira"), QStringLiteral("Sıra arkadaşları farklı cinsiyetten")},
        {QStringLiteral("cinsiyet_salon"), QStringLiteral("Salonda kız ve erkek öğrenci birlikte")},
        {QStringLiteral("on_sira"), QStringLiteral("Ön sırada oturması gereken öğrenci arkada")},
        {QStringLiteral("sabit_salon"), QStringLiteral("Öğrenci sabit salonunun dışında")},
        {QStringLiteral("tek"), QStringLiteral("Yanı boş oturması gereken öğrencinin yanında biri var")},
    };
    // A kind not in the table comes back as its own code, so it still shows up on screen instead
    // of as a blank.
    return metinler.value(tur, tur);
}

// ---- KelebekSinav

KelebekSinav KelebekSinav::json(const Json &nesne)
{
    if (!nesne.is_object())
        hata("oturum", "nesne");
    const auto o = nesne.find("oturum");
    if (o == nesne.end())
        hata("oturum", "nesne");
    // The session's own fields are read from this inner object; sections, rooms, violations and
    // totals lie beside it and are read from nesne.
    const Json &oturum = json_okuma::nesne(*o, "oturum");

    KelebekSinav s;
    s.id = gerekliMetin(oturum, "id");
    s.ad = gerekliMetin(oturum, "ad");
    s.tarih = gerekliMetin(oturum, "tarih");
    s.dersSaati = secimliTamSayi(oturum, "ders_saati");
    s.baslangic = gerekliMetin(oturum, "baslangic");
    s.bitis = gerekliMetin(oturum, "bitis");
    s.yerlesti = bayrak(oturum, "yerlesti");
    s.yayinda = bayrak(oturum, "yayinda");
    s.gecmis = bayrak(oturum, "gecmis");
    s.yayinBekliyor = bayrak(oturum, "yayin_bekliyor");
    // A list that was sent is taken as it is, even when empty. Anything else, null included,
    // counts as not sent, and a session waiting to be published then gets "gozetmen" as its one
    // reason.
    const auto nedenler = oturum.find("yayin_nedenleri");
    if (nedenler != oturum.end() && nedenler->is_array())
        s.yayinNedenleri = json_okuma::metinListesi(oturum, "yayin_nedenleri");
    else if (s.yayinBekliyor)
        s.yayinNedenleri = {QStringLiteral("gozetmen")};
    s.gozetmenAtama = metinAlani(oturum, "gozetmen_atama", s.gozetmenAtama);

    s.cinsiyetKurali = metinAlani(nesne, "cinsiyet_kurali", s.cinsiyetKurali);
    s.subeler = kayitlar<KelebekSinavSubesi>(nesne, "subeler", [](const Json &e) {
        return KelebekSinavSubesi{metinAlani(e, "birim"), metinAlani(e, "ders"), tamSayiAlani(e, "ogrenci", 0),
                                  gerekliMetin(e, "sinif")};
    });
    s.haric = farkli(json_okuma::metinListesi(nesne, "haric"));
    s.salonlar = kayitlar<KelebekSinavSalonu>(nesne, "salonlar", [](const Json &e) {
        return KelebekSinavSalonu::json(e);
    });
    s.yerlesmeyen = kayitlar<KelebekYerlesmeyen>(nesne, "yerlesmeyen", [](const Json &e) {
        return KelebekYerlesmeyen{metinAlani(e, "ad"),      metinAlani(e, "birim"), gerekliMetin(e, "ogrenci_id"),
                                  metinHaliAlani(e, "numara"), metinAlani(e, "sinif"), metinAlani(e, "soyad")};
    });
    s.ihlaller = kayitlar<KelebekIhlal>(nesne, "ihlaller", [](const Json &e) {
        return KelebekIhlal{gerekliMetin(e, "tur"), gerekliMetin(e, "salon_id"), gerekliTamSayi(e, "koltuk"),
                            secimliTamSayi(e, "koltuk2")};
    });
    for (const Json &e : listeAlani(nesne, "gozetmen_durumlari")) {
        json_okuma::nesne(e, "gozetmen_durumlari");
        // Inserting replaces, so the last entry for an id wins.
        s.gozetmenDurumlari.insert(gerekliMetin(e, "id"),
                                   GozetmenDurumu{metinYaDaYok(e, "nobet"), metinYaDaYok(e, "sinav")});
    }
    // The totals are taken as sent, not counted from the rooms read above; without a summary they
    // stay 0.
    if (const Json *ozet = alan(nesne, "ozet")) {
        json_okuma::nesne(*ozet, "ozet");
        s.ogrenci = tamSayiAlani(*ozet, "ogrenci", 0);
        s.yerlesen = tamSayiAlani(*ozet, "yerlesen", 0);
        s.kapasite = tamSayiAlani(*ozet, "kapasite", 0);
    }
    return s;
}

QString KelebekSinav::saatMetni() const
{
    // Without a lesson number only the times remain, as in "10:40 – 11:20".
    QString m;
    if (dersSaati)
        m = QString::number(*dersSaati) + QStringLiteral(". ders · ");
    return m + baslangic + QStringLiteral(" – ") + bitis;
}

// Collects each distinct exam type once, from the sections and then from the seats, so a type
// found only among seated students is listed too. The parts are kept beside the name because
// sorting by the finished text would put "10. sınıf" before "9. sınıf".
QList<KelebekSinavTuru> KelebekSinav::sinavTurleri() const
{
    struct Tur
    {
        QString birim;
        QString duzey;
        QString ders;
        QString ad;
    };
    DuzeyOnbellegi duzeyler;
    QHash<QString, qsizetype> bilinen;
    std::vector<Tur> turler;
    const auto ekle = [&](const QString &birim, const QString &sinif, const QString &ders) {
        // This reference into the cache stays good because ad() is not called again before it is
        // copied into turler.
        const QString &d = duzeyler.ad(sinif);
        const QString anahtar = anahtarYap(birim, d, ders);
        if (bilinen.contains(anahtar))
            return;
        bilinen.insert(anahtar, qsizetype(turler.size()));
        // The first class met supplies the name; parallel classes would give the same one, since
        // it uses only their level.
        turler.push_back({birim, d, ders, kelebek_modeli::kelebekSinavAdi(birim, sinif, ders)});
    };
    for (const KelebekSinavSubesi &s : subeler)
        ekle(s.birim, s.sinif, s.ders);
    for (const KelebekSinavSalonu &salon : salonlar) {
        for (const KelebekYer &y : salon.yerler())
            ekle(y.birim, y.sinif, y.ders);
    }
    kelebek_modeli::anahtarlaDiz(turler, [](const Tur &t) {
        // The level goes through sinifAnahtari once more: "9" and "10" match the pattern on their
        // own and sort as numbers.
        return std::tuple{t.birim, kelebek_modeli::sinifAnahtari(t.duzey), t.ders};
    });
    QList<KelebekSinavTuru> sonuc;
    sonuc.reserve(qsizetype(turler.size()));
    // Rebuilds the key with the same function as the paper counts, which is what lets kagitMetni
    // find them.
    for (const Tur &t : turler)
        sonuc.append({t.ad, anahtarYap(t.birim, t.duzey, t.ders)});
    return sonuc;
}

QHash<QString, qint64> KelebekSinav::kagitlar(const KelebekSinavSalonu &salon) const
{
    return kagitSayilari(salon);
}

QString KelebekSinav::kagitMetni(const KelebekSinavSalonu &salon) const
{
    // Leaves early because sinavTurleri walks the seats of every room, which an empty room does
    // not need.
    if (salon.yerler().empty())
        return {};
    return kagitMetni(salon, sinavTurleri());
}

// The types set the order and the seats the numbers. Types with no student in this room are left
// out, and so are seats whose type is not in turler, so pass the types of the session the room
// belongs to.
QString KelebekSinav::kagitMetni(const KelebekSinavSalonu &salon, const QList<KelebekSinavTuru> &turler)
{
    const QHash<QString, qint64> sayilar = kagitSayilari(salon);
    QStringList parcalar;
    for (const KelebekSinavTuru &t : turler) {
        const qint64 n = sayilar.value(t.anahtar);
        if (n > 0)
            parcalar.append(t.ad + QLatin1Char(' ') + QString::number(n));
    }
    return parcalar.join(QStringLiteral(" · "));
}

QList<KelebekSinavSubesi> KelebekSinav::siraliSubeler() const
{
    QList<KelebekSinavSubesi> s = subeler;
    // Sorts a copy by class alone. The sort is stable, so entries of one class with different
    // units or lessons keep the order received.
    kelebek_modeli::anahtarlaDiz(s, [](const KelebekSinavSubesi &sube) { return kelebek_modeli::sinifAnahtari(sube.sinif); });
    return s;
}

// The pointers lead into salonlar and the seat vectors, so this session must outlive the result
// and its rooms and seats must not change meanwhile. Calling it on a temporary session leaves them
// dangling.
QHash<QString, OgrenciYeri> KelebekSinav::ogrenciYerleri() const
{
    QHash<QString, OgrenciYeri> yerler;
    for (const KelebekSinavSalonu &salon : salonlar) {
        for (const KelebekYer &y : salon.yerler())
            yerler.insert(y.ogrenciId, {&salon, &y});
    }
    return yerler;
}
