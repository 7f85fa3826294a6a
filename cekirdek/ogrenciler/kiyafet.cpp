/*
 * Reads dress-code records and criteria from the server's JSON, merges a form with a record
 * changed meanwhile, and builds request paths, bodies and screen texts. Record parsing is strict:
 * `gerekli` and `metin` raise TurHatasi, and one bad item fails its whole list. The control card's
 * readers are lenient and fall back to "not done" instead. For a save, `kayittakiler` finds the
 * record in a fresh answer, `degisenler` words the difference and `uzerineUygula` carries the
 * user's changes over.
 */
#include "cekirdek/ogrenciler/kiyafet.h"

#include "cekirdek/ogrenciler/ogrenci_islemleri.h"
#include "cekirdek/ortak/api.h"

#include <QLocale>

namespace kiyafet {

namespace {

// Callers test `is_string()` first, because the conversion throws the JSON library's own error for
// any other type.
QString qs(const Json &d)
{
    return QString::fromStdString(d.get<std::string>());
}

// The pointer refers into `nesne` and lives no longer than it. A key present with a null value
// gives a pointer to that null, so callers still have to check the type.
const Json *bul(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    return it == nesne.end() ? nullptr : &*it;
}

// Checks presence only; a null value passes and is left to the caller's type check.
const Json &gerekli(const Json &nesne, const char *anahtar)
{
    const Json *d = bul(nesne, anahtar);
    if (!d)
        throw TurHatasi(std::string("ihlal kaydında eksik alan: ") + anahtar);
    return *d;
}

QString metin(const Json &nesne, const char *anahtar)
{
    const Json &d = gerekli(nesne, anahtar);
    if (!d.is_string())
        throw TurHatasi(std::string("ihlal kaydında metin bekleniyordu: ") + anahtar);
    return qs(d);
}

// Anything but a JSON true counts as false: a missing key, null, 1 or the text "true".
bool dogru(const Json &nesne, const char *anahtar)
{
    const Json *d = bul(nesne, anahtar);
    return d && d->is_boolean() && d->get<bool>();
}

std::optional<QDateTime> zamanOku(const Json &d)
{
    if (!d.is_string())
        return std::nullopt;
    const QDateTime z = QDateTime::fromString(qs(d), Qt::ISODateWithMs);
    if (!z.isValid())
        return std::nullopt;
    // A time of 07:15 marked Z becomes 10:15 on a computer at UTC+3; text without an offset is
    // already taken as local.
    return z.toLocalTime();
}

} // namespace

Ihlal Ihlal::json(const Json &nesne)
{
    if (!nesne.is_object())
        throw TurHatasi("ihlal nesnesi bekleniyordu");
    Ihlal i;
    i.id = metin(nesne, "id");
    i.tarih = metin(nesne, "tarih");
    const std::optional<QDateTime> zaman = zamanOku(gerekli(nesne, "zaman"));
    if (!zaman)
        throw TurHatasi("ihlal kaydının zamanı okunamadı");
    i.zaman = *zaman;
    const Json &kriterler = gerekli(nesne, "kriterler");
    if (!kriterler.is_array())
        throw TurHatasi("ihlal kaydının kriterleri liste değil");
    for (const Json &k : kriterler) {
        if (!k.is_string())
            throw TurHatasi("ihlal kaydının kriteri metin değil");
        i.kriterler.append(qs(k));
    }
    // The note is optional: missing or null leaves it empty, but any other type that is not text
    // is an error.
    if (const Json *a = bul(nesne, "aciklama"); a && !a->is_null()) {
        if (!a->is_string())
            throw TurHatasi("ihlal kaydının açıklaması metin değil");
        i.aciklama = qs(*a);
    }
    const Json &kaydeden = gerekli(nesne, "kaydeden");
    if (!kaydeden.is_object())
        throw TurHatasi("ihlal kaydının kaydedeni nesne değil");
    i.kaydeden = metin(kaydeden, "ad_soyad");
    // A missing flag reads as false, so a record counts as editable only when the server says so.
    i.duzeltildi = dogru(nesne, "duzeltildi");
    i.duzenlenebilir = dogru(nesne, "duzenlenebilir");
    i.ogrenci = Ogrenci::json(gerekli(nesne, "ogrenci"));
    return i;
}

// A single malformed record raises for the whole answer, so callers do not get a shortened list.
QList<Ihlal> Ihlal::liste(const Json &cevap)
{
    const Json *l = cevap.is_object() ? bul(cevap, "ihlaller") : nullptr;
    if (!l || !l->is_array())
        throw TurHatasi("ihlal listesi bekleniyordu");
    QList<Ihlal> sonuc;
    sonuc.reserve(qsizetype(l->size()));
    for (const Json &e : *l)
        sonuc.append(json(e));
    return sonuc;
}

QString Ihlal::saat() const
{
    return zaman.toString(QStringLiteral("HH:mm"));
}

Kriterler Kriterler::json(const Json &cevap)
{
    const Json *l = cevap.is_object() ? bul(cevap, "kriterler") : nullptr;
    if (!l || !l->is_array())
        throw TurHatasi("kriter listesi bekleniyordu");
    Kriterler k;
    for (const Json &e : *l) {
        if (!e.is_object())
            throw TurHatasi("kriter nesnesi bekleniyordu");
        // Read before the active check, so a nameless criterion raises even when it is inactive.
        const QString ad = metin(e, "ad");
        if (!dogru(e, "aktif"))
            continue;
        k.aktif.append(ad);
        if (const Json *c = bul(e, "cinsiyet"); c && c->is_string()) {
            const QString cinsiyet = qs(*c);
            // Other values are ignored, which leaves the criterion without an entry and so offered
            // to everyone.
            if (cinsiyet == QLatin1String("K") || cinsiyet == QLatin1String("E"))
                k.cinsiyetler.insert(ad, cinsiyet);
        }
    }
    return k;
}

QStringList Kriterler::uygun(const std::optional<QString> &cinsiyet) const
{
    QStringList sonuc;
    for (const QString &ad : aktif) {
        const auto c = cinsiyetler.constFind(ad);
        if (!cinsiyet || c == cinsiyetler.cend() || *c == *cinsiyet)
            sonuc.append(ad);
    }
    return sonuc;
}

// A three-way merge. With `taban` A, B, `form` B, C and `kayit` A, B, D, the user took off A and
// added C, so the result is B, D, C.
Isaretler uzerineUygula(const Isaretler &taban, const Isaretler &form, const Isaretler &kayit)
{
    Isaretler sonuc;
    for (const QString &k : kayit.kriterler) {
        // Only a criterion the form started with can have been taken off; D, which the form did
        // not know, has to survive.
        const bool kaldirildi = taban.kriterler.contains(k) && !form.kriterler.contains(k);
        if (!kaldirildi && !sonuc.kriterler.contains(k))
            sonuc.kriterler.append(k);
    }
    for (const QString &k : form.kriterler) {
        // A criterion in both `taban` and `form` but gone from `kayit` is not put back: the user
        // did not add it.
        if (!taban.kriterler.contains(k) && !sonuc.kriterler.contains(k))
            sonuc.kriterler.append(k);
    }
    // Notes are not merged: if the user changed the note it wins whole, even when the record's
    // note changed too.
    sonuc.aciklama = form.aciklama != taban.aciklama ? form.aciklama : kayit.aciklama;
    return sonuc;
}

QString ihlalYolu(const QString &id)
{
    return QStringLiteral("/v1/kiyafet/ihlaller/") + api::yolParcasi(id);
}

QString ogrenciKayitlariYolu(const QString &ogrenciId)
{
    return QStringLiteral("/v1/kiyafet/ogrenciler/") + api::yolParcasi(ogrenciId) + QStringLiteral("/ihlaller");
}

Json yazilanlar(const Isaretler &isaretler)
{
    // Created as an array so that no criteria gives [] and not null.
    Json kriterler = Json::array();
    for (const QString &k : isaretler.kriterler)
        kriterler.push_back(k.toStdString());
    return Json{{"kriterler", std::move(kriterler)}, {"aciklama", isaretler.aciklama.toStdString()}};
}

Json yazilanlar(const Json &ogrencininKayitlari, const QString &id)
{
    const std::optional<Isaretler> kayitta = kayittakiler(ogrencininKayitlari, id);
    // Null marks a missing record, distinct from a record with no criteria and an empty note.
    return kayitta ? yazilanlar(*kayitta) : Json();
}

std::optional<Isaretler> kayittakiler(const Json &ogrencininKayitlari, const QString &id)
{
    // The whole answer is parsed before the search, so a malformed one raises TurHatasi and is not
    // mistaken for a deleted record.
    for (const Ihlal &i : Ihlal::liste(ogrencininKayitlari)) {
        if (i.id == id)
            return Isaretler{i.kriterler, i.aciklama};
    }
    return std::nullopt;
}

QString degisenler(const Isaretler &once, const Isaretler &simdi)
{
    // Gives what is in `a` but not in `b`, in the order of `a`; swapping the arguments below turns
    // additions into removals.
    const auto farki = [](const QStringList &a, const QStringList &b) {
        QStringList sonuc;
        for (const QString &k : a) {
            if (!b.contains(k))
                sonuc.append(k);
        }
        return sonuc.join(QStringLiteral(", "));
    };
    QStringList parcalar;
    if (const QString eklenen = farki(simdi.kriterler, once.kriterler); !eklenen.isEmpty())
        parcalar.append(eklenen + QStringLiteral(" eklendi"));
    if (const QString cikan = farki(once.kriterler, simdi.kriterler); !cikan.isEmpty())
        parcalar.append(cikan + QStringLiteral(" çıkarıldı"));
    // Compared trimmed, so spaces around a note do not count as a change.
    if (simdi.aciklama.trimmed() != once.aciklama.trimmed()) {
        parcalar.append(simdi.aciklama.trimmed().isEmpty()
                            ? QStringLiteral("not silindi")
                            : QStringLiteral("not: “") + simdi.aciklama.trimmed() + QStringLiteral("”"));
    }
    return parcalar.join(QStringLiteral(", "));
}

// With active A, B, C and marked X, C, A the result is A, C, X. Keeping X matters: without it,
// saving would drop a criterion that was retired after it was marked.
QStringList gonderilecek(const QStringList &aktif, const QStringList &isaretli)
{
    QStringList sonuc;
    for (const QString &a : aktif) {
        if (isaretli.contains(a))
            sonuc.append(a);
    }
    for (const QString &i : isaretli) {
        if (!aktif.contains(i))
            sonuc.append(i);
    }
    return sonuc;
}

// Suitable A, B with marked C, A gives A, B, C, so a mark outside the suitable ones still has a
// chip.
QStringList cipler(const QStringList &uygun, const QStringList &isaretli)
{
    QStringList sonuc = uygun;
    for (const QString &i : isaretli) {
        if (!uygun.contains(i))
            sonuc.append(i);
    }
    return sonuc;
}

bool kontrolYapildi(const Json &kontrol)
{
    if (!kontrol.is_object())
        return false;
    const Json *d = bul(kontrol, "yapildi");
    return d && d->is_boolean() && d->get<bool>();
}

QString kontrolBasligi(const Json &kontrol)
{
    return kontrolYapildi(kontrol) ? QStringLiteral("Bugünkü kontrol yapıldı")
                                   : QStringLiteral("Bugünkü kontrol henüz yapılmadı");
}

// The name in `kim` takes precedence and does not depend on `yapildi`; the violation count is the
// line for a control that is done without a name, and the reminder hint covers the rest.
QString kontrolSatiri(const Json &kontrol)
{
    const Json *kim = kontrol.is_object() ? bul(kontrol, "kim") : nullptr;
    if (kim && kim->is_string()) {
        QString satir = qs(*kim);
        // The time is an extra: if it is missing or unreadable the name stands alone.
        if (const Json *z = bul(kontrol, "zaman")) {
            if (const std::optional<QDateTime> zaman = zamanOku(*z))
                satir += QStringLiteral(", ") + zaman->toString(QStringLiteral("HH:mm"));
        }
        return satir;
    }
    if (kontrolYapildi(kontrol)) {
        const Json *sayi = bul(kontrol, "ihlal_sayisi");
        return QStringLiteral("Bugün ") + ogrenci_islemleri::sayiMetni(sayi ? *sayi : Json())
               + QStringLiteral(" ihlal kaydedildi.");
    }
    return QStringLiteral("İhlal yoksa kontrolü bitirince işaretleyin; nöbetçiye ve yöneticiye hatırlatma gitmez.");
}

bool kontrolKartiGorunur(const std::optional<Profil> &profil)
{
    if (!profil)
        return false;
    if (profil->kullanici.yoneticiMi())
        return true;
    return profil->kullanici.nobetlerBugun.contains(QStringLiteral("kiyafet"));
}

QString gecmisGunu(const Ihlal &ihlal)
{
    const QDate gun = QDate::fromString(ihlal.tarih, QStringLiteral("yyyy-MM-dd"));
    // The locale is fixed so the day name is Turkish whatever the system language; a date that
    // does not parse is shown as it was sent.
    const QString gunMetni = gun.isValid()
                                 ? QLocale(QLocale::Turkish, QLocale::Turkey).toString(gun, QStringLiteral("dd.MM.yyyy, dddd"))
                                 : ihlal.tarih;
    return gunMetni + QStringLiteral(": ") + ihlal.kriterler.join(QStringLiteral(", "));
}

QString bulunamadiMetni(const QString &numara)
{
    // A blank number means the search was by name, which has its own text.
    const QString n = numara.trimmed();
    if (!n.isEmpty())
        return QStringLiteral("Genel öğrenci listesinde ") + n + QStringLiteral(" numaralı öğrenci yok.");
    return QStringLiteral("Genel öğrenci listesinde bu adla öğrenci bulunamadı.");
}

} // namespace kiyafet
