/*
 * Turns JSON answers into value records and derives from them what is shown or sent back. The
 * readers nest: a day reads its lessons, a lesson its classes, a class its attendance record. A
 * failure at any depth is thrown as an exception, so the outermost reader returns no half-filled
 * record. Derived values such as totals, groups and the suggested decision are computed again at
 * each call, not stored. The functions in mesem_modeli hold the date, level and label rules that
 * the records share, so a rule changed there changes the readers and texts built on it.
 */
#include "cekirdek/mesem/mesem_modeli.h"


#include <algorithm>
#include <cmath>

using namespace json_okuma;

namespace {

// An object of texts by key; a value of another kind is taken in its text
// form, null as no value.
QHash<QString, QString> metinHaritasi(const Json &n, const char *anahtar)
{
    QHash<QString, QString> sonuc;
    const Json *d = alan(n, anahtar);
    if (!d)
        return sonuc;
    nesne(*d, anahtar);
    for (const auto &[k, v] : d->items()) {
        // A null leaves the key out, so a later lookup finds nothing instead of an empty text.
        if (!v.is_null())
            sonuc.insert(QString::fromStdString(k), metinHali(v));
    }
    return sonuc;
}

// The first sort rank of a class: 0 for a MESEM unit, 1 for another unit, 2 for no unit. The empty
// unit is tested first, because it does not contain "MESEM" and would otherwise get rank 1.
int grup(const QString &birim)
{
    if (birim.isEmpty())
        return 2;
    return mesem_modeli::mesemBirimi(birim) ? 0 : 1;
}

// QString::compare promises only the sign, so the result is reduced to -1, 0 or 1. The order goes
// by character code, not by Turkish alphabet: "Ç" comes after "Z".
int karsilastir(const QString &a, const QString &b)
{
    const int k = QString::compare(a, b, Qt::CaseSensitive);
    return k < 0 ? -1 : (k > 0 ? 1 : 0);
}

} // namespace

// ---- MesemSinif

MesemSinif MesemSinif::json(const Json &n)
{
    return {metinYoksaBos(n, "birim"), metinYoksaBos(n, "sinif"), metinYoksaBos(n, "dal")};
}

MesemSinif MesemSinif::ogrencinin(const Ogrenci &o)
{
    // The student's branch is left out on purpose: the result equals butun() of any branch of that
    // class.
    return {o.birim, o.sinif, {}};
}

std::optional<int> MesemSinif::seviye() const
{
    return mesem_modeli::seviye(sinif);
}

QString MesemSinif::sinifAdi() const
{
    return birim.isEmpty() ? sinif : sinif + QStringLiteral(" (") + birim + QLatin1Char(')');
}

QString MesemSinif::ad() const
{
    return dal.isEmpty() ? sinifAdi() : sinifAdi() + QStringLiteral(" · ") + dal;
}

Json MesemSinif::toJson() const
{
    Json j{{"birim", birim.toStdString()}, {"sinif", sinif.toStdString()}};
    if (!dal.isEmpty())
        j["dal"] = dal.toStdString();
    return j;
}

bool MesemSinif::ogrencisi(const Ogrenci &o) const
{
    return o.birim == birim && o.sinif == sinif && (dal.isEmpty() || o.dal == dal);
}

int MesemSinif::sira(const MesemSinif &a, const MesemSinif &b)
{
    // Compares rank, unit, level, class name and branch in turn; the first difference decides.
    // Ranks 0 and 2 differ by -2, which is returned as -1.
    if (const int g = grup(a.birim) - grup(b.birim))
        return g < 0 ? -1 : 1;
    if (const int k = karsilastir(a.birim, b.birim))
        return k;
    // Level goes before the name because as text "10-A" would precede "9-A"; as numbers 9 comes
    // first. A name without leading digits counts as 999 and so lands behind the usual levels of
    // its unit.
    const int sa = a.seviye().value_or(999);
    const int sb = b.seviye().value_or(999);
    if (sa != sb)
        return sa < sb ? -1 : 1;
    if (const int k = karsilastir(a.sinif, b.sinif))
        return k;
    // An empty text is smaller than any other, so a whole class stands directly before its
    // branches.
    return karsilastir(a.dal, b.dal);
}

size_t qHash(const MesemSinif &s, size_t tohum)
{
    // Uses the three fields that equality compares, so equal classes hash alike, as QHash and QSet
    // require.
    return qHashMulti(tohum, s.birim, s.sinif, s.dal);
}

// ---- Lessons of a day and the attendance sheet

std::optional<MesemKaydi> MesemKaydi::json(const Json &d)
{
    if (!d.is_object())
        return std::nullopt;
    // The id is not kept; the call is there for its check, so a record without a readable id
    // fails.
    metin(d, "id");
    MesemKaydi k;
    k.kaydeden = metinYoksaBos(d, "kaydeden");
    k.zaman = mesem_modeli::zamanOku(metin(d, "zaman"), "zaman");
    k.duzenleyen = metinYaDaYok(d, "duzenleyen");
    // The edit time is parsed only when present. A text that is there but malformed still fails
    // the record instead of passing as "not edited".
    if (const std::optional<QString> z = metinYaDaYok(d, "duzenleme"))
        k.duzenleme = mesem_modeli::zamanOku(*z, "duzenleme");
    k.yok = tamSayi(d, "yok", 0);
    return k;
}

MesemDersSinifi MesemDersSinifi::json(const Json &n)
{
    MesemDersSinifi s;
    s.sinif = MesemSinif::json(n);
    s.ders = metinYoksaBos(n, "ders");
    s.ogretmen = metinYaDaYok(n, "ogretmen");
    // Checked for its type only; the record has no field for it. MesemGunDersi, in contrast, keeps
    // the id.
    metinYaDaYok(n, "ogretmen_id");
    // A missing key and a value that is no object both end as an empty yoklama, meaning attendance
    // was not taken.
    if (const Json *y = alan(n, "yoklama"))
        s.yoklama = MesemKaydi::json(*y);
    s.ogrenci = tamSayi(n, "ogrenci", 0);
    s.programda = mantiksal(n, "programda", true);
    return s;
}

MesemDersi MesemDersi::json(const Json &n)
{
    MesemDersi d;
    d.saat = tamSayi(n, "saat", std::nullopt);
    d.ogretmen = metinYaDaYok(n, "ogretmen");
    metinYaDaYok(n, "ogretmen_id");
    d.ders = metinYoksaBos(n, "ders");
    d.durum = metinYaDaYok(n, "durum").value_or(QStringLiteral("bekliyor"));
    herNesne(n, "siniflar", [&](const Json &s) { d.siniflar.append(MesemDersSinifi::json(s)); });
    return d;
}

int MesemDersi::ogrenci() const
{
    int toplam = 0;
    for (const MesemDersSinifi &s : siniflar)
        toplam += s.ogrenci;
    return toplam;
}

// A class without a record adds 0, so a total of 0 does not tell whether nobody was absent or
// nothing was recorded yet.
int MesemDersi::yok() const
{
    int toplam = 0;
    for (const MesemDersSinifi &s : siniflar)
        toplam += s.yoklama ? s.yoklama->yok : 0;
    return toplam;
}

QList<MesemSinif> MesemDersi::sinifListesi() const
{
    QList<MesemSinif> l;
    for (const MesemDersSinifi &s : siniflar)
        l.append(s.sinif);
    return l;
}

QString MesemDersi::sinifMetni() const
{
    return mesem_modeli::mesemSinifMetni(sinifListesi());
}

MesemGunu MesemGunu::json(const Json &n)
{
    nesne(n, "gün");
    MesemGunu g;
    g.tarih = metin(n, "tarih");
    g.bugun = metin(n, "bugun");
    g.gun = tamSayi(n, "gun", std::nullopt);
    g.mesemGunu = mantiksal(n, "mesem_gunu", true);
    // Read for its type check only; the editable flag that is kept belongs to MesemYoklama.
    mantiksal(n, "duzenlenebilir", false);
    g.tatil = metinYaDaYok(n, "tatil");
    herNesne(n, "dersler", [&](const Json &d) { g.dersler.append(MesemDersi::json(d)); });
    return g;
}

// Counts whatever is not "alindi", so partly taken lessons and unknown states are pending too.
int MesemGunu::bekleyen() const
{
    return int(std::count_if(dersler.cbegin(), dersler.cend(),
                             [](const MesemDersi &d) { return d.durum != QLatin1String("alindi"); }));
}

MesemYoklama MesemYoklama::json(const Json &n)
{
    nesne(n, "yoklama");
    MesemYoklama y;
    y.tarih = metin(n, "tarih");
    y.bugun = metin(n, "bugun");
    y.saat = tamSayi(n, "saat", std::nullopt);
    y.duzenlenebilir = mantiksal(n, "duzenlenebilir", false);
    herNesne(n, "siniflar", [&](const Json &s) { y.siniflar.append(MesemDersSinifi::json(s)); });
    herNesne(n, "ogrenciler", [&](const Json &o) {
        // ders_sinifi is a position in siniflar. It is stored unchecked here; gruplar() does the
        // range check.
        y.ogrenciler.append({Ogrenci::json(o), tamSayi(o, "ders_sinifi", -1)});
    });
    // The set answers whether an id was seen, the list keeps the order of first appearance: a, b,
    // a becomes a, b.
    QSet<QString> gorulen;
    for (const QString &id : metinListesi(n, "yoklar")) {
        if (!gorulen.contains(id)) {
            gorulen.insert(id);
            y.yoklar.append(id);
        }
    }
    return y;
}

bool MesemYoklama::alindi() const
{
    // all_of is true for an empty list, so without the first test a sheet with no classes would
    // count as taken.
    return !siniflar.isEmpty()
           && std::all_of(siniflar.cbegin(), siniflar.cend(), [](const MesemDersSinifi &s) { return s.yoklama.has_value(); });
}

// Not the opposite of alindi(): with one of two classes recorded, both return false.
bool MesemYoklama::hicKayitYok() const
{
    return std::none_of(siniflar.cbegin(), siniflar.cend(), [](const MesemDersSinifi &s) { return s.yoklama.has_value(); });
}

Json MesemYoklama::sinifJson() const
{
    Json l = Json::array();
    for (const MesemDersSinifi &s : siniflar)
        l.push_back(s.sinif.toJson());
    return l;
}

QList<YoklamaGrubu> MesemYoklama::gruplar() const
{
    // One group is made for each class first, even if it stays empty, so that positions here match
    // those in siniflar, which o.sinif refers to.
    QList<YoklamaGrubu> sonuc;
    for (const MesemDersSinifi &s : siniflar)
        sonuc.append({s, {}});
    YoklamaGrubu sahipsiz;
    for (const YoklamaOgrencisi &o : ogrenciler) {
        // With two classes, positions 0 and 1 find their group; 2 or -1 go to the group without a
        // class. That group is appended only after the loop, since adding it earlier would make
        // position 2 look valid.
        if (o.sinif >= 0 && o.sinif < sonuc.size())
            sonuc[o.sinif].ogrenciler.append(o.ogrenci);
        else
            sahipsiz.ogrenciler.append(o.ogrenci);
    }
    if (!sahipsiz.ogrenciler.isEmpty())
        sonuc.append(sahipsiz);
    return sonuc;
}

// ---- Decision days

MesemGunDersi MesemGunDersi::json(const Json &n)
{
    MesemGunDersi d;
    d.saat = tamSayi(n, "saat", std::nullopt);
    d.dal = metinYoksaBos(n, "dal");
    d.ders = metinYoksaBos(n, "ders");
    if (const Json *y = alan(n, "yoklama"))
        d.kayit = MesemKaydi::json(*y);
    d.ogretmen = metinYaDaYok(n, "ogretmen");
    d.ogretmenId = metinYaDaYok(n, "ogretmen_id");
    return d;
}

MesemSinifGunu MesemSinifGunu::json(const Json &n)
{
    nesne(n, "sınıf günü");
    MesemSinifGunu g;
    g.sinif = MesemSinif::json(n);
    herNesne(n, "dersler", [&](const Json &d) { g.dersler.append(MesemGunDersi::json(d)); });
    herNesne(n, "ogrenciler", [&](const Json &o) { g.ogrenciler.append(Ogrenci::json(o)); });
    if (const Json *y = alan(n, "yoklar")) {
        nesne(*y, "yoklar");
        // JSON object keys are texts, so the hour is parsed from its key: "3" becomes 3, while
        // "3a" fails the record.
        for (const auto &[saat, idler] : y->items()) {
            bool sayi = false;
            const int h = QString::fromStdString(saat).toInt(&sayi);
            if (!sayi)
                throw DegerBicimiHatasi("ders saati okunamadı: " + saat);
            if (!idler.is_array())
                throw TurHatasi("yok listesi bekleniyordu: " + saat);
            // Taking the set before the loop creates the entry even for an empty list. Keys such
            // as "3" and "03" would fill the same set.
            QSet<QString> &kume = g.yoklar[h];
            for (const Json &id : idler) {
                if (!id.is_string())
                    throw TurHatasi("öğrenci kimliği bekleniyordu: " + saat);
                kume.insert(QString::fromStdString(id.get<std::string>()));
            }
        }
    }
    g.kararlar = metinHaritasi(n, "kararlar");
    g.nedenler = metinHaritasi(n, "nedenler");
    return g;
}

// Branches may have separate lessons at the same hour, so an hour is added once, and the sorted
// result gives callers hours in ascending order.
QList<int> MesemSinifGunu::saatler() const
{
    QList<int> l;
    for (const MesemGunDersi &d : dersler) {
        if (!l.contains(d.saat))
            l.append(d.saat);
    }
    std::sort(l.begin(), l.end());
    return l;
}

QList<int> MesemSinifGunu::yokSaatleri(const QString &id) const
{
    // Goes through the hours that have a lesson, so an absence noted for an hour without one is
    // ignored.
    QList<int> l;
    for (int h : saatler()) {
        const auto it = yoklar.constFind(h);
        if (it != yoklar.cend() && it->contains(id))
            l.append(h);
    }
    return l;
}

const MesemGunDersi *MesemSinifGunu::ogrencininDersi(int saat, const Ogrenci &o) const
{
    for (const MesemGunDersi &d : dersler) {
        if (d.saat == saat && (d.dal.isEmpty() || d.dal == o.dal))
            return &d;
    }
    return nullptr;
}

QList<MesemGunDersi> MesemSinifGunu::saatinDersleri(int saat) const
{
    QList<MesemGunDersi> l;
    for (const MesemGunDersi &d : dersler) {
        if (d.saat == saat)
            l.append(d);
    }
    return l;
}

// True only if the hour has at least one lesson and no lesson there lacks a record. The flag var
// separates "all recorded" from "no lesson at this hour", which gives false.
bool MesemSinifGunu::alindi(int saat) const
{
    bool var = false;
    for (const MesemGunDersi &d : dersler) {
        if (d.saat != saat)
            continue;
        if (!d.kayit)
            return false;
        var = true;
    }
    return var;
}

std::optional<QString> MesemSinifGunu::oneri(const Ogrenci &o, int ogle) const
{
    const QList<int> s = yokSaatleri(o.id);
    if (s.isEmpty())
        return std::nullopt;
    // Only hours with a known outcome count: the student's lesson has a record, or the student is
    // marked absent. With lessons 1 to 4, hour 4 not yet taken and absences in 1 to 3, h is 1, 2,
    // 3 and the suggestion is "tam".
    QList<int> h;
    for (int saat : saatler()) {
        const MesemGunDersi *d = ogrencininDersi(saat, o);
        if ((d && d->kayit) || s.contains(saat))
            h.append(saat);
    }
    const auto hepsiYok = [&](const QList<int> &l) {
        return std::all_of(l.cbegin(), l.cend(), [&](int x) { return s.contains(x); });
    };
    const auto hicYok = [&](const QList<int> &l) {
        return std::none_of(l.cbegin(), l.cend(), [&](int x) { return s.contains(x); });
    };
    // h contains all absent hours and so is not empty here. The full day is tested before the noon
    // break, so it can be suggested even when the break is unknown.
    if (hepsiYok(h))
        return QStringLiteral("tam");
    if (ogle <= 0)
        return std::nullopt;
    // The hour equal to ogle still belongs to the morning. With ogle 4, hours 1 to 6 and absences
    // in 1 to 4, the result is "sabah"; with absences in 1 to 3 only, or in 1 to 5, there is no
    // suggestion.
    QList<int> sabah;
    QList<int> oglen;
    for (int x : h)
        (x <= ogle ? sabah : oglen).append(x);
    if (!sabah.isEmpty() && hepsiYok(sabah) && hicYok(oglen))
        return QStringLiteral("sabah");
    if (!oglen.isEmpty() && hepsiYok(oglen) && hicYok(sabah))
        return QStringLiteral("ogleden_sonra");
    return std::nullopt;
}

MesemGunBilgisi MesemGunBilgisi::json(const Json &n)
{
    nesne(n, "gün");
    // The date is required in the answer but not kept.
    metin(n, "tarih");
    MesemGunBilgisi b;
    b.bugun = metin(n, "bugun");
    b.gun = tamSayi(n, "gun", std::nullopt);
    b.mesemGunu = mantiksal(n, "mesem_gunu", true);
    b.tatil = metinYaDaYok(n, "tatil");
    return b;
}

MesemTopluGun MesemTopluGun::json(const Json &n)
{
    MesemTopluGun t;
    t.bilgi = MesemGunBilgisi::json(n);
    t.ogleArasi = tamSayi(n, "ogle_arasi", 0);
    const Json *g = liste(n, "gruplar");
    // Without a "gruplar" list the answer itself is one class day, so the same object is read
    // again as the only group. Callers can go through gruplar in both cases.
    if (!g) {
        t.gruplar.append(MesemSinifGunu::json(n));
        return t;
    }
    for (const Json &e : *g)
        t.gruplar.append(MesemSinifGunu::json(e));
    return t;
}

MesemKararOzeti MesemKararOzeti::json(const Json &n)
{
    nesne(n, "karar özeti");
    MesemKararOzeti o;
    o.sinif = MesemSinif::json(n);
    o.ders = tamSayi(n, "ders", 0);
    o.alinan = tamSayi(n, "alinan", 0);
    o.yok = tamSayi(n, "yok", 0);
    o.karar = tamSayi(n, "karar", 0);
    return o;
}

// ---- Helpers

namespace mesem_modeli {

const QList<KararTuru> &kararTurleri()
{
    // Built at the first call and kept until the program ends, which is why kararTuru() can hand
    // out pointers into it. Colours are 0xAARRGGBB with full opacity.
    static const QList<KararTuru> l{
        {QStringLiteral("sabah"), QStringLiteral("SY"), QStringLiteral("Sabah yarım gün yok"), 0xFFC9851A},
        {QStringLiteral("ogleden_sonra"), QStringLiteral("ÖY"), QStringLiteral("Öğleden sonra yarım gün yok"), 0xFF8A4F9C},
        {QStringLiteral("tam"), QStringLiteral("T"), QStringLiteral("Tam gün yok"), 0xFFD2453B}};
    return l;
}

const QList<KararTuru> &nedenTurleri()
{
    static const QList<KararTuru> l{{QStringLiteral("raporlu"), QStringLiteral("R"), QStringLiteral("Raporlu"), 0xFF1F7A7A},
                                    {QStringLiteral("izinli"), QStringLiteral("İ"), QStringLiteral("İzinli"), 0xFF34558B}};
    return l;
}

namespace {
// The pointer leads into the given list, so the list must outlive it; both callers pass a static
// one.
const KararTuru *bul(const QList<KararTuru> &l, const QString &deger)
{
    for (const KararTuru &t : l) {
        if (t.deger == deger)
            return &t;
    }
    return nullptr;
}
} // namespace

const KararTuru *kararTuru(const QString &deger)
{
    return bul(kararTurleri(), deger);
}

const KararTuru *nedenTuru(const QString &deger)
{
    return bul(nedenTurleri(), deger);
}

double kararAgirligi(const QString &karar)
{
    if (karar == QLatin1String("tam"))
        return 1;
    if (karar == QLatin1String("sabah") || karar == QLatin1String("ogleden_sonra"))
        return 0.5;
    return 0;
}

QString mesemKararMetni(const QString &karar, const std::optional<QString> &neden)
{
    // An unknown decision or reason is shown by its raw value instead of being dropped. "tam" with
    // "raporlu" gives "Tam gün yok (Raporlu)".
    const KararTuru *k = kararTuru(karar);
    QString metin = k ? k->etiket : karar;
    if (neden) {
        const KararTuru *n = nedenTuru(*neden);
        metin += QStringLiteral(" (") + (n ? n->etiket : *neden) + QLatin1Char(')');
    }
    return metin;
}

QString gunSayisi(double gun, bool sifirBos)
{
    if (gun == 0 && sifirBos)
        return {};
    // The size limit keeps the cast within the range of qint64. 2.0 gives "2", while 2.5 goes on
    // to the line below and gives "2,5".
    if (gun == std::floor(gun) && std::abs(gun) < 1e15)
        return QString::number(qint64(gun));
    return QString::number(gun, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString mesemGunMetni(double gun)
{
    return gunSayisi(gun, false);
}

QDateTime zamanOku(const QString &metin, const char *anahtar)
{
    const QDateTime z = QDateTime::fromString(metin, Qt::ISODateWithMs);
    if (!z.isValid())
        throw DegerBicimiHatasi(std::string("tarih-saat okunamadı: ") + anahtar);
    // A text with a zone is converted, one without is already local: 09:00Z read at UTC+3 becomes
    // 12:00.
    return z.toLocalTime();
}

QDateTime gunDegeri(const QDate &tarih)
{
    // UTC has no daylight saving, so neighbouring days are exactly 24 hours apart. Code reading
    // the day back must use toUTC(), as gunMetni() does, or it may get the day before.
    return QDateTime(tarih, QTime(0, 0), Qt::UTC);
}

QDateTime gun(const QString &metin)
{
    const QString m = metin.trimmed();
    QDate tarih;
    // Ten characters are read as a plain date; any other length must be a full date-time.
    if (m.size() == 10) {
        tarih = QDate::fromString(m, Qt::ISODate);
    } else {
        const QDateTime z = QDateTime::fromString(m, Qt::ISODateWithMs);
        // 01:00+03:00 on the 2nd is 22:00 UTC on the 1st, so it gives the 1st. Without a zone the
        // date is taken as written.
        if (z.isValid())
            tarih = z.timeSpec() == Qt::LocalTime ? z.date() : z.toUTC().date();
    }
    if (!tarih.isValid())
        throw DegerBicimiHatasi(QString(QStringLiteral("tarih okunamadı: ") + metin).toStdString());
    return gunDegeri(tarih);
}

QString gunMetni(const QDateTime &gun)
{
    const QDate t = gun.toUTC().date();
    return QStringLiteral("%1-%2-%3")
        .arg(t.year(), 4, 10, QLatin1Char('0'))
        .arg(t.month(), 2, 10, QLatin1Char('0'))
        .arg(t.day(), 2, 10, QLatin1Char('0'));
}

QDateTime mesemEgitimYiliBasi(const QDateTime &tarih)
{
    const QDate t = tarih.toUTC().date();
    // September to December belong to the year that starts then, January to August to the one
    // begun the year before.
    return gunDegeri(QDate(t.month() >= 9 ? t.year() : t.year() - 1, 9, 1));
}

QString gunAdi(int gun)
{
    static const QStringList adlar{QStringLiteral("Pazartesi"), QStringLiteral("Salı"),     QStringLiteral("Çarşamba"),
                                   QStringLiteral("Perşembe"),  QStringLiteral("Cuma"),     QStringLiteral("Cumartesi"),
                                   QStringLiteral("Pazar")};
    return gun >= 1 && gun <= 7 ? adlar[gun - 1] : QString();
}

bool mesemBirimi(const QString &birim)
{
    return birim.toUpper().contains(QLatin1String("MESEM"));
}

QString mesemSinifMetni(const QList<MesemSinif> &siniflar)
{
    // QHash has no dependable order, so this list remembers the units in the order they first
    // appear.
    QStringList birimler;
    QHash<QString, QStringList> gruplar;
    QStringList dallar;
    for (const MesemSinif &s : siniflar) {
        // Classes 9-A and 10-A of unit X and branch Y of 11-B in X give "9-A, 10-A (X) · 11-B (X)
        // · Y". Branches are collected apart and follow the whole classes, wherever they stood in
        // the input.
        if (!s.dal.isEmpty()) {
            dallar.append(s.sinifAdi() + QStringLiteral(" · ") + s.dal);
            continue;
        }
        if (!gruplar.contains(s.birim))
            birimler.append(s.birim);
        gruplar[s.birim].append(s.sinif);
    }
    QStringList parcalar;
    for (const QString &b : std::as_const(birimler)) {
        const QString adlar = gruplar.value(b).join(QStringLiteral(", "));
        parcalar.append(b.isEmpty() ? adlar : adlar + QStringLiteral(" (") + b + QLatin1Char(')'));
    }
    parcalar.append(dallar);
    return parcalar.join(QStringLiteral(" · "));
}

std::optional<int> seviye(const QString &sinif)
{
    // Counts the leading ASCII digits: "10-A" gives 10, "A-10" gives none.
    qsizetype i = 0;
    while (i < sinif.size() && sinif[i] >= QLatin1Char('0') && sinif[i] <= QLatin1Char('9'))
        ++i;
    if (i == 0)
        return std::nullopt;
    bool tamam = false;
    const int s = QStringView(sinif).left(i).toInt(&tamam);
    // Digits too many for a number give no level rather than a wrong one.
    return tamam ? std::optional<int>(s) : std::nullopt;
}

qint64 numaraSirasi(const QString &numara)
{
    bool tamam = false;
    const qint64 n = numara.toLongLong(&tamam);
    return tamam ? n : qint64(1) << 30;
}

} // namespace mesem_modeli
