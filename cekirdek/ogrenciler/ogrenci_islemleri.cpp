/*
 * Builds the Turkish texts around deleting a student, undoing a graduation, promoting classes and
 * clearing a list, and checks the typed confirmations. Answers of the service are read leniently
 * through alan and deger: a missing count becomes 0, while a promotion list of the wrong shape
 * raises TurHatasi. For a delete, silmeOzu records what the dialog showed, and silmeDegisimNotu
 * compares two such records to say what changed in between. Nothing here sends a request or keeps
 * state between calls.
 */
#include "cekirdek/ogrenciler/ogrenci_islemleri.h"

#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "cekirdek/ortak/api.h"

#include <cmath>

namespace ogrenci_islemleri {

namespace {

QString qs(const std::string &s)
{
    return QString::fromStdString(s);
}

// The pointer leads into `nesne` and is valid only while that object lives unchanged. Null means a
// missing key or a value that is not an object; a key holding JSON null still gives a pointer.
const Json *alan(const Json &nesne, const char *anahtar)
{
    if (!nesne.is_object())
        return nullptr;
    const auto it = nesne.find(anahtar);
    return it == nesne.end() ? nullptr : &*it;
}

// Returns a copy, with JSON null for a missing key, so sayiMetni can take the result directly.
Json deger(const Json &nesne, const char *anahtar)
{
    const Json *d = alan(nesne, anahtar);
    return d ? *d : Json();
}

// A whole count; anything else is no count.
qint64 tamSayi(const Json &nesne, const char *anahtar)
{
    const Json *d = alan(nesne, anahtar);
    if (!d)
        return 0;
    // A number written with a fraction, such as 3.0, is not an integer to the JSON library and
    // gives 0 here, although sayiMetni would show it as "3".
    if (d->is_number_integer())
        return d->get<qint64>();
    return 0;
}

QList<SinifAtlatmaOnizlemesi::Satir> satirlar(const Json &cevap, const char *liste, const char *ad)
{
    QList<SinifAtlatmaOnizlemesi::Satir> sonuc;
    const Json *d = alan(cevap, liste);
    // A missing or null list counts as empty; any other value that is not an array is an error.
    if (!d || d->is_null())
        return sonuc;
    if (!d->is_array())
        throw TurHatasi(std::string("liste bekleniyordu: ") + liste);
    for (const Json &e : *d) {
        if (!e.is_object())
            throw TurHatasi(std::string("nesne bekleniyordu: ") + liste);
        // A row without a readable name is kept with an empty one, so its count still shows and
        // still enters the total.
        const Json *adDegeri = alan(e, ad);
        QString metin;
        if (adDegeri && adDegeri->is_string())
            metin = qs(adDegeri->get<std::string>());
        sonuc.append({metin, sayiMetni(deger(e, "adet"))});
    }
    return sonuc;
}

QString ogrenciSatiri(const SinifAtlatmaOnizlemesi::Satir &s, const QString &son)
{
    return s.ad + QStringLiteral(": ") + s.adet + son;
}

} // namespace

QString sayiMetni(const Json &deger)
{
    if (deger.is_number_integer())
        return QString::number(deger.get<qint64>());
    if (deger.is_number_float()) {
        const double d = deger.get<double>();
        // Whole values print without a decimal part: 12.0 gives "12", while 2.5 goes on to
        // ondalikMetni. The finite check and the bound come before the cast, because converting a
        // double outside the range of qint64 is undefined; below 1e15 a double also holds whole
        // numbers exactly.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return excel_okuma::ondalikMetni(d);
    }
    if (deger.is_string())
        return qs(deger.get<std::string>());
    return QStringLiteral("0");
}

QStringList birlikteSilinecekler(const Json &sayilar)
{
    // The order of this table is the order of the entries in the dialog. Each suffix starts with a
    // blank because the count is put right before it: a count of 2 for the first key gives "2
    // kılık kıyafet ihlali".
    static const std::pair<const char *, const char *> turler[] = {
        {"kiyafet_ihlali", " kılık kıyafet ihlali"},
        {"servis_yoklamasi", " günlük servis yoklaması"},
        {"yemek_yoklamasi", " günlük yemek yoklaması"},
        {"pansiyon_yoklamasi", " pansiyon yoklama işareti"},
        {"mesem_yoklamasi", " MESEM devamsızlık kaydı"},
    };
    QStringList sonuc;
    for (const auto &[anahtar, ek] : turler) {
        const qint64 n = tamSayi(sayilar, anahtar);
        if (n > 0)
            sonuc.append(QString::number(n) + QString::fromUtf8(ek));
    }
    return sonuc;
}

QString silmeMetni(const Ogrenci &o)
{
    const QString sinif = o.sinifGosterim();
    return o.tamAd() + QStringLiteral(" (No ") + o.numara + (sinif.isEmpty() ? QString() : QStringLiteral(", ") + sinif)
           + QStringLiteral(") bütün listelerden ve sistemden silinecek.");
}

Json silmeOzu(const std::optional<Ogrenci> &ogrenci, const std::optional<QStringList> &kayitlar)
{
    if (!ogrenci)
        return Json();
    Json oz{{"ogrenci",
             {{"ad", ogrenci->ad.toStdString()},
              {"soyad", ogrenci->soyad.toStdString()},
              {"numara", ogrenci->numara.toStdString()},
              {"sinif", ogrenci->sinifGosterim().toStdString()}}}};
    // The key is set only when the records were read, so "not read" stays distinct from "read, and
    // there are none", which is an empty array.
    if (kayitlar) {
        Json k = Json::array();
        for (const QString &s : *kayitlar)
            k.push_back(s.toStdString());
        oz["kayitlar"] = k;
    }
    return oz;
}

// Both arguments must be objects. A null from silmeOzu, meaning the student is gone, has to be
// handled before the call, since value() raises on it.
QString silmeDegisimNotu(const Json &gorulen, const Json &simdi)
{
    QStringList ne;
    if (gorulen.value("ogrenci", Json()) != simdi.value("ogrenci", Json())) {
        const Json o = simdi.value("ogrenci", Json::object());
        const QString sinif = json_okuma::metinHali(o.value("sinif", Json()));
        ne << QStringLiteral("bu kayıt artık ") + json_okuma::metinHali(o.value("ad", Json())) + QLatin1Char(' ')
                + json_okuma::metinHali(o.value("soyad", Json())) + QStringLiteral(" (No ")
                + json_okuma::metinHali(o.value("numara", Json()))
                + (sinif.isEmpty() ? QString() : QStringLiteral(", ") + sinif) + QLatin1Char(')');
    }
    // Records are compared only if the user had seen them. When they were not read the first time,
    // their arrival now is no change.
    if (gorulen.contains("kayitlar") && gorulen.value("kayitlar", Json()) != simdi.value("kayitlar", Json()))
        ne << QStringLiteral("birlikte silinecek kayıtlar değişti");
    if (ne.isEmpty())
        return {};
    return QStringLiteral("Siz bakarken başka bir yerden değişti: ") + ne.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString birlikteSilinecekMetni(const QStringList &kayitlar)
{
    if (kayitlar.isEmpty())
        return QStringLiteral("Bu öğrenciye ait kayıt yok.");
    // The entries are joined as they come, so `kayitlar` is expected to hold finished phrases like
    // those of birlikteSilinecekler.
    return QStringLiteral("Birlikte silinecek kayıtlar: ") + kayitlar.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString numaraIstemi(const Ogrenci &o)
{
    return QStringLiteral("Onaylamak için öğrencinin numarasını (") + o.numara + QStringLiteral(") yazın:");
}

bool numaraOnaylar(const QString &yazilan, const Ogrenci &o)
{
    // A number stored with blanks around it can still be typed and deleted.
    return yazilan.trimmed() == o.numara.trimmed();
}

QString mezunMetni(const Ogrenci &o)
{
    const QString sinif = o.sinifGosterim();
    return QStringLiteral("No ") + o.numara + QStringLiteral(", ")
           + (sinif.isEmpty() ? QStringLiteral("sınıfı yok") : sinif) + QLatin1Char('\n')
           + ogrenci_listesi::tarihMetni(o.mezunTarihi.value_or(QString()))
           + QStringLiteral(" tarihinde mezun oldu; hiçbir listede değil.\n\nÖğrenci sınıfta kaldıysa mezuniyetini geri "
                            "alın: öğrenci mezun olmadan önceki listelerine döner, sınıfı ")
           + sinif + QStringLiteral(" kalır. Başka listelere de öğrenci bilgilerinden ekleyebilirsiniz.");
}

QString listeEtiketi(const QString &anahtar)
{
    for (const Ogrenci::Liste &l : Ogrenci::listeler()) {
        if (l.anahtar == anahtar)
            return l.etiket;
    }
    return anahtar;
}

// Entries that are not texts are skipped. When no list remains, the part about lists is left out
// and the sentence ends after "yeniden öğrenci".
QString mezuniyetGeriAlindi(const Ogrenci &o, const Json &cevap)
{
    QStringList etiketler;
    if (const Json *l = alan(cevap, "listeler"); l && l->is_array()) {
        for (const Json &k : *l) {
            if (k.is_string())
                etiketler.append(listeEtiketi(qs(k.get<std::string>())));
        }
    }
    return o.tamAd() + QStringLiteral(" yeniden öğrenci")
           + (etiketler.isEmpty() ? QString() : QStringLiteral("; listeleri: ") + etiketler.join(QStringLiteral(", ")))
           + QLatin1Char('.');
}

SinifAtlatmaOnizlemesi SinifAtlatmaOnizlemesi::json(const Json &cevap)
{
    SinifAtlatmaOnizlemesi o;
    o.gecen = sayiMetni(deger(cevap, "gecen"));
    o.mezun = sayiMetni(deger(cevap, "mezun"));
    // The rows differ in the key that names them: promotions carry `gecis`, the other two lists
    // carry `sinif`.
    o.gecisler = satirlar(cevap, "gecisler", "gecis");
    o.mezunlar = satirlar(cevap, "mezunlar", "sinif");
    o.degismeyen = satirlar(cevap, "degismeyen", "sinif");
    return o;
}

QString SinifAtlatmaOnizlemesi::ozet() const
{
    return gecen + QStringLiteral(" öğrenci bir üst sınıfa geçecek, ") + mezun + QStringLiteral(" öğrenci mezun olacak.");
}

QStringList SinifAtlatmaOnizlemesi::gecisSatirlari() const
{
    QStringList sonuc;
    for (const Satir &s : gecisler)
        sonuc.append(ogrenciSatiri(s, QStringLiteral(" öğrenci")));
    return sonuc;
}

QStringList SinifAtlatmaOnizlemesi::mezunSatirlari() const
{
    QStringList sonuc;
    for (const Satir &s : mezunlar)
        sonuc.append(ogrenciSatiri(s, QStringLiteral(" öğrenci mezun")));
    return sonuc;
}

QString SinifAtlatmaOnizlemesi::degismeyenMetni() const
{
    if (degismeyen.isEmpty())
        return {};
    // The counts are already texts here, so they are parsed back to be added up. A count that is
    // not a number stays out of the total, but its row can still be shown.
    double toplam = 0;
    QStringList ilkler;
    for (const Satir &s : degismeyen) {
        bool sayi = false;
        const double n = s.adet.toDouble(&sayi);
        if (sayi)
            toplam += n;
        // Only the first three classes are named, while the total covers all rows. Five classes
        // with 2 students each give 10 and three names.
        if (ilkler.size() < 3)
            ilkler.append(ogrenciSatiri(s, QString()));
    }
    // The total is a double and goes through sayiMetni, so 10.0 reads "10".
    return QStringLiteral("Sınıfı anlaşılamayan ") + sayiMetni(Json(toplam)) + QStringLiteral(" öğrenci değişmeyecek (")
           + ilkler.join(QStringLiteral(", ")) + QStringLiteral("). Sınıflarını sonra elle düzeltebilirsiniz.");
}

// The comparison is made on the upper-case form, so "atlat" confirms as well as "ATLAT".
bool atlatOnaylar(const QString &yazilan)
{
    return excel_okuma::trBuyuk(yazilan) == QLatin1String("ATLAT");
}

QString atlatmaSonucu(const Json &cevap)
{
    return sayiMetni(deger(cevap, "gecen")) + QStringLiteral(" öğrenci bir üst sınıfa geçti, ")
           + sayiMetni(deger(cevap, "mezun"))
           + QStringLiteral(" öğrenci mezun oldu. Yanlışsa bugün içinde geri alabilirsiniz.");
}

QString birimEtiketi(const std::optional<QString> &birim)
{
    // No value and an empty text mean different things: the first is no restriction to a unit, the
    // second is the main unit, which is stored without a name.
    if (!birim)
        return QStringLiteral("Bütün birimler");
    if (birim->isEmpty())
        return QStringLiteral("Ana birim (örgün)");
    return *birim;
}

QString bosaltmaMetni(qsizetype sayi)
{
    return QStringLiteral("Listedeki ") + QString::number(sayi)
           + QStringLiteral(" öğrenci bu listeden çıkarılacak. Yeni yılın listesini sonra Excel ile yükleyebilirsiniz.");
}

QString bosaltildi(const QString &liste, const Json &cevap)
{
    // These names are worded to stand inside the sentence, unlike the labels of listeEtiketi. A
    // key not in the table appears as it is.
    static const std::pair<const char *, const char *> kucuk[] = {
        {"kilik_kiyafet", "genel öğrenci"}, {"yemekhane", "yemekhane"}, {"tasimali", "taşımalı"}, {"pansiyon", "pansiyon"}};
    QString etiket = liste;
    for (const auto &[anahtar, ad] : kucuk) {
        if (liste == QLatin1String(anahtar))
            etiket = QString::fromUtf8(ad);
    }
    return sayiMetni(deger(cevap, "cikarilan")) + QStringLiteral(" öğrenci ") + etiket
           + QStringLiteral(" listesinden çıkarıldı.");
}

bool kayitYok(const std::exception &hata)
{
    // The cast on a pointer gives null for other exception types instead of throwing, so a failure
    // that is not an ApiHatasi gives false.
    const auto *ret = dynamic_cast<const ApiHatasi *>(&hata);
    return ret && ret->durumKodu() == 404;
}

} // namespace ogrenci_islemleri
