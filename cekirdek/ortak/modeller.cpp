/*
 * Reads user, school, profile and student records out of JSON, and writes all but the student back
 * under the same keys, so that a stored profile can be loaded again. Small lookup helpers decide
 * how strict each key is: some raise TurHatasi, some fall back to a default, and flags count only
 * when they are a real true. A profile is read by handing its nested objects to the user and
 * school readers. Modified copies of a user are made by writing the record to JSON, changing one
 * key and reading it back.
 */
#include "cekirdek/ortak/modeller.h"

#include "cekirdek/tablolar/excel_okuma.h"

namespace {

QString qs(const Json &deger)
{
    return QString::fromStdString(deger.get<std::string>());
}

// Treats a key holding null like a missing key, so the helpers built on it need one check for
// both. The pointer leads into nesne and is valid only while that object lives unchanged;
// `nesneGerekli` passes on a reference with the same limit.
const Json *bul(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    return it == nesne.end() || it->is_null() ? nullptr : &*it;
}

const Json &nesneGerekli(const Json &nesne, const char *anahtar)
{
    const Json *d = bul(nesne, anahtar);
    if (!d || !d->is_object())
        throw TurHatasi(std::string("nesne bekleniyordu: ") + anahtar);
    return *d;
}

QString metinGerekli(const Json &nesne, const char *anahtar)
{
    const Json *d = bul(nesne, anahtar);
    if (!d || !d->is_string())
        throw TurHatasi(std::string("metin bekleniyordu: ") + anahtar);
    return qs(*d);
}

// A value of another type counts as absent here and raises nothing; use `metinGerekli` where the
// record makes no sense without the text.
std::optional<QString> metinYaDaYok(const Json &nesne, const char *anahtar)
{
    const Json *d = bul(nesne, anahtar);
    if (!d || !d->is_string())
        return std::nullopt;
    return qs(*d);
}

bool yalnizDogru(const Json &nesne, const char *anahtar)
{
    const Json *d = bul(nesne, anahtar);
    return d && d->is_boolean() && d->get<bool>();
}

// The default stands in only for a missing or null key. An empty array gives an empty list, and
// one element that is not text rejects the whole list instead of being skipped.
QStringList metinListesi(const Json &nesne, const char *anahtar, QStringList varsayilan = {})
{
    const Json *d = bul(nesne, anahtar);
    if (!d)
        return varsayilan;
    if (!d->is_array())
        throw TurHatasi(std::string("liste bekleniyordu: ") + anahtar);
    QStringList liste;
    for (const Json &oge : *d) {
        if (!oge.is_string())
            throw TurHatasi(std::string("metin listesi bekleniyordu: ") + anahtar);
        liste.append(qs(oge));
    }
    return liste;
}

Json listeJson(const QStringList &liste)
{
    Json dizi = Json::array();
    for (const QString &s : liste)
        dizi.push_back(s.toStdString());
    return dizi;
}

} // namespace

// Only id, ad_soyad and rol are required. The lists may be missing but raise TurHatasi when they
// hold another type, while the remaining optional keys quietly keep their defaults.
Kullanici Kullanici::fromJson(const Json &nesne)
{
    if (!nesne.is_object())
        throw TurHatasi("kullanıcı nesnesi bekleniyordu");
    Kullanici k;
    k.id = metinGerekli(nesne, "id");
    k.adSoyad = metinGerekli(nesne, "ad_soyad");
    k.kullaniciAdi = metinYaDaYok(nesne, "kullanici_adi").value_or(QString());
    k.rol = metinGerekli(nesne, "rol");
    k.sifreDegistirmeli = yalnizDogru(nesne, "sifre_degistirmeli");
    k.nobetlerBugun = metinListesi(nesne, "nobetler_bugun");
    k.nobetYerleriBugun = metinListesi(nesne, "nobet_yerleri_bugun");
    k.tebligBekleyen = metinListesi(nesne, "teblig_bekleyen");
    k.pansiyonNobeti = metinListesi(nesne, "pansiyon_nobeti");
    k.pansiyonTebligBekleyen = metinListesi(nesne, "pansiyon_teblig_bekleyen");
    k.gorevYeri = metinYaDaYok(nesne, "gorev_yeri");
    k.silmeTalebi = yalnizDogru(nesne, "silme_talebi");
    const Json *kvkk = bul(nesne, "kvkk_onayli");
    // The reverse of `yalnizDogru`: only an explicit false means consent is still open. A missing,
    // null or non-boolean value counts as given, so an answer without the key does not send the
    // user to the consent step.
    k.kvkkOnayli = !(kvkk && kvkk->is_boolean() && !kvkk->get<bool>());
    k.sinavGorevleriBugun = metinListesi(nesne, "sinav_gorevleri_bugun");
    const Json *mesem = bul(nesne, "mesem_bugun");
    if (mesem && mesem->is_object()) {
        const Json *ders = bul(*mesem, "ders");
        const Json *bekleyen = bul(*mesem, "bekleyen");
        // Both numbers must be integers, otherwise the pair stays absent; a lone ders is not kept
        // with a made-up zero for bekleyen.
        if (ders && bekleyen && ders->is_number_integer() && bekleyen->is_number_integer())
            k.mesemBugun = MesemBugun{ders->get<int>(), bekleyen->get<int>()};
    }
    return k;
}

// Must write each field that `fromJson` reads. The stored profile and the modified copies both
// pass through here, so a field left out would fall back to its default without any error.
Json Kullanici::toJson() const
{
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["ad_soyad"] = adSoyad.toStdString();
    j["kullanici_adi"] = kullaniciAdi.toStdString();
    j["rol"] = rol.toStdString();
    j["sifre_degistirmeli"] = sifreDegistirmeli;
    j["nobetler_bugun"] = listeJson(nobetlerBugun);
    j["nobet_yerleri_bugun"] = listeJson(nobetYerleriBugun);
    j["teblig_bekleyen"] = listeJson(tebligBekleyen);
    j["pansiyon_nobeti"] = listeJson(pansiyonNobeti);
    j["pansiyon_teblig_bekleyen"] = listeJson(pansiyonTebligBekleyen);
    // An absent value is written as null, which `bul` reads back as absent, so the round trip
    // keeps the difference between no text and empty text.
    j["gorev_yeri"] = gorevYeri ? Json(gorevYeri->toStdString()) : Json();
    j["silme_talebi"] = silmeTalebi;
    j["kvkk_onayli"] = kvkkOnayli;
    j["sinav_gorevleri_bugun"] = listeJson(sinavGorevleriBugun);
    j["mesem_bugun"] = mesemBugun ? Json{{"ders", mesemBugun->ders}, {"bekleyen", mesemBugun->bekleyen}} : Json();
    return j;
}

// Goes through JSON and back, so it relies on `toJson` and `fromJson` covering the same fields;
// this object stays as it was.
Kullanici Kullanici::sifreDegisti() const
{
    Json j = toJson();
    j["sifre_degistirmeli"] = false;
    return fromJson(j);
}

OkulBilgisi OkulBilgisi::fromJson(const Json &nesne)
{
    if (!nesne.is_object())
        throw TurHatasi("okul nesnesi bekleniyordu");
    OkulBilgisi o;
    o.id = metinGerekli(nesne, "id");
    o.ad = metinGerekli(nesne, "ad");
    o.kisaAd = metinYaDaYok(nesne, "kisa_ad").value_or(QString());
    // Without the key the school gets the general student list alone. An empty array is taken at
    // its word and leaves no module on.
    o.moduller = metinListesi(nesne, "moduller", {QStringLiteral("kilik_kiyafet")});
    // A missing or non-integer count keeps the member's initial value of 2.
    if (const Json *d = bul(nesne, "yonetici_sayisi"); d && d->is_number_integer())
        o.yoneticiSayisi = d->get<int>();
    o.birimler = metinListesi(nesne, "birimler");
    o.mudurAdi = metinYaDaYok(nesne, "mudur_adi").value_or(QString());
    // The default title replaces a missing or non-text value only; an empty string from the server
    // stays empty.
    o.mudurUnvani = metinYaDaYok(nesne, "mudur_unvani").value_or(QStringLiteral("Okul Müdürü"));
    o.logoVar = yalnizDogru(nesne, "logo_var");
    o.ogrenciFotografi = yalnizDogru(nesne, "ogrenci_fotografi");
    if (const Json *d = bul(nesne, "mudur_yardimcilari"); d && d->is_object()) {
        for (auto it = d->begin(); it != d->end(); ++it) {
            // A value that is not text is kept as its JSON text instead of failing the school: 5
            // becomes "5" and null becomes "null".
            const QString ad = it->is_string() ? qs(*it) : QString::fromStdString(it->dump());
            o.mudurYardimcilari.insert(QString::fromStdString(it.key()), ad);
        }
    }
    return o;
}

Json OkulBilgisi::toJson() const
{
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["ad"] = ad.toStdString();
    j["kisa_ad"] = kisaAd.toStdString();
    j["moduller"] = listeJson(moduller);
    j["yonetici_sayisi"] = yoneticiSayisi;
    j["birimler"] = listeJson(birimler);
    j["mudur_adi"] = mudurAdi.toStdString();
    j["mudur_unvani"] = mudurUnvani.toStdString();
    j["logo_var"] = logoVar;
    j["ogrenci_fotografi"] = ogrenciFotografi;
    Json yardimcilar = Json::object();
    for (auto it = mudurYardimcilari.cbegin(); it != mudurYardimcilari.cend(); ++it)
        yardimcilar[it.key().toStdString()] = it.value().toStdString();
    j["mudur_yardimcilari"] = yardimcilar;
    return j;
}

QString OkulBilgisi::baslikAdi() const
{
    // Trimmed first, so a short name made of blanks falls back to the full name; the stored kisaAd
    // is not altered.
    const QString kisa = kisaAd.trimmed();
    return kisa.isEmpty() ? ad : kisa;
}

// The objects kullanici, okul and sunucu must all be present, and an error in any of them fails
// the whole profile. Callers therefore get a complete profile or an exception, not a half-filled
// one.
Profil Profil::fromJson(const Json &nesne)
{
    if (!nesne.is_object())
        throw TurHatasi("profil nesnesi bekleniyordu");
    Profil p;
    p.kullanici = Kullanici::fromJson(nesneGerekli(nesne, "kullanici"));
    p.okul = OkulBilgisi::fromJson(nesneGerekli(nesne, "okul"));
    p.bugun = metinGerekli(nesneGerekli(nesne, "sunucu"), "bugun");
    return p;
}

Json Profil::toJson() const
{
    Json j = Json::object();
    j["kullanici"] = kullanici.toJson();
    j["okul"] = okul.toJson();
    j["sunucu"] = Json{{"bugun", bugun.toStdString()}};
    return j;
}

// Returns a changed copy and stores nothing; the caller has to save it. School and date are
// carried over by the copy, and only the user passes through JSON.
Profil Profil::kvkkOnaylandi() const
{
    Json k = kullanici.toJson();
    k["kvkk_onayli"] = true;
    Profil p = *this;
    p.kullanici = Kullanici::fromJson(k);
    return p;
}

Profil Profil::sifreDegisti() const
{
    Profil p = *this;
    p.kullanici = kullanici.sifreDegisti();
    return p;
}

namespace {

// Checks for presence and type, not for content: an empty string is accepted as a value.
QString ogrenciGerekli(const Json &nesne, const char *anahtar)
{
    const Json *d = bul(nesne, anahtar);
    if (!d || !d->is_string())
        throw TurHatasi(std::string("öğrenci için metin bekleniyordu: ") + anahtar);
    return qs(*d);
}

// Unlike metinYaDaYok, a value of another type is an error, not an absence.
std::optional<QString> ogrenciSecimli(const Json &nesne, const char *anahtar)
{
    const Json *d = bul(nesne, anahtar);
    if (!d)
        return std::nullopt;
    if (!d->is_string())
        throw TurHatasi(std::string("öğrenci için metin ya da null bekleniyordu: ") + anahtar);
    return qs(*d);
}

} // namespace

// Stricter than the user reader: an optional text may be missing or null, but a number in its
// place raises TurHatasi. Plain text fields turn absence into an empty string, while cinsiyet,
// mezunTarihi and fotoRiza keep it apart from empty text.
Ogrenci Ogrenci::json(const Json &nesne)
{
    if (!nesne.is_object())
        throw TurHatasi("öğrenci nesnesi bekleniyordu");
    Ogrenci o;
    o.id = ogrenciGerekli(nesne, "id");
    o.numara = ogrenciGerekli(nesne, "numara");
    o.birim = ogrenciSecimli(nesne, "birim").value_or(QString());
    o.ad = ogrenciGerekli(nesne, "ad");
    o.soyad = ogrenciSecimli(nesne, "soyad").value_or(QString());
    o.sinif = ogrenciSecimli(nesne, "sinif").value_or(QString());
    o.dal = ogrenciSecimli(nesne, "dal").value_or(QString());
    o.koy = ogrenciSecimli(nesne, "koy").value_or(QString());
    o.oda = ogrenciSecimli(nesne, "oda").value_or(QString());
    o.kurum = ogrenciSecimli(nesne, "kurum").value_or(QString());
    o.cinsiyet = ogrenciSecimli(nesne, "cinsiyet");
    o.kilikKiyafet = yalnizDogru(nesne, "kilik_kiyafet");
    o.yemekhane = yalnizDogru(nesne, "yemekhane");
    o.tasimali = yalnizDogru(nesne, "tasimali");
    o.pansiyon = yalnizDogru(nesne, "pansiyon");
    o.mezunTarihi = ogrenciSecimli(nesne, "mezun_tarihi");
    o.foto = yalnizDogru(nesne, "foto");
    o.fotoRiza = ogrenciSecimli(nesne, "foto_riza");
    return o;
}

// Looks at the flags alone and does not consult mezunTarihi. The keys must match those in
// `listeler`; a list added there without a branch here would show no students.
bool Ogrenci::listede(const QString &liste) const
{
    if (liste == QLatin1String("kilik_kiyafet"))
        return kilikKiyafet;
    if (liste == QLatin1String("yemekhane"))
        return yemekhane;
    if (liste == QLatin1String("tasimali"))
        return tasimali;
    if (liste == QLatin1String("pansiyon"))
        return pansiyon;
    return false;
}

QString Ogrenci::tamAd() const
{
    // Trimming removes the joining space when ad or soyad is empty.
    return QString(ad + QLatin1Char(' ') + soyad).trimmed();
}

// With the canonical class "9/A" and the unit "Lise" this gives "9/A (Lise)"; without a class it
// gives "Lise", and without a unit "9/A".
QString Ogrenci::sinifGosterim() const
{
    const QString c = excel_okuma::sinifDuzelt(sinif);
    if (birim.isEmpty())
        return c;
    if (!c.isEmpty())
        return c + QStringLiteral(" (") + birim + QLatin1Char(')');
    return birim;
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QList<Ogrenci::Liste> &Ogrenci::listeler()
{
    static const QList<Liste> liste{
        {QStringLiteral("kilik_kiyafet"), QStringLiteral("Genel öğrenci")},
        {QStringLiteral("yemekhane"), QStringLiteral("Yemekhane")},
        {QStringLiteral("tasimali"), QStringLiteral("Taşımalı")},
        {QStringLiteral("pansiyon"), QStringLiteral("Pansiyon")},
    };
    return liste;
}

// Keeps the order of `listeler`. The general list is let through before the module check, so it is
// offered even when moduller is empty or okul is null.
QList<Ogrenci::Liste> Ogrenci::sunulanListeler(const OkulBilgisi *okul)
{
    QList<Liste> sonuc;
    for (const Liste &l : listeler()) {
        if (l.anahtar == QLatin1String("kilik_kiyafet") || (okul && okul->modulAcik(l.anahtar)))
            sonuc.append(l);
    }
    return sonuc;
}
