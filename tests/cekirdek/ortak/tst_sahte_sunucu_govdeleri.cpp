/*
 * Sends the write requests of a table over HTTP to a SahteSunucu owned by the test, first as they
 * are and then damaged in one way at a time. initTestCase() starts the service, completes its data
 * and keeps a copy in ilk_, the state every later check compares with and goes back to.
 * ornekSatirlari() turns each table entry into a test row named by its route, and ornek() finds
 * the entry again from that name. The damaged requests go through herYerde(), which changes one
 * place per request, and denetle(), which judges the answer and the data left behind. The
 * jsonOlmayan cases skip both and check the answer themselves.
 */
#include "sahte_sunucu.h"
#include "test_kaydi.h"

#include <QDate>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using Json = SahteSunucu::Json;

// A request each write route of the fake service takes on the fixture
// school, as the program sends it. In paths and bodies "{bugun}" is the
// service's day, "{bugun+N}" N days later, "{pazartesi}" the Monday of its
// week and "{ay}" the first of its month. `durum` is the answer the request
// gets as it is, when that is not success (nothing to undo yet, say).
struct GovdeOrnegi
{
    // The HTTP method; with a space and `kalip` it forms the route text that names the test rows
    // and that ornek() compares with.
    const char *yontem;
    // The route as uclar() lists it, with ":id" and the like left in. It has to match that text
    // exactly, or herYazmaUcununOrnegiVar() reports the route as having no example.
    const char *kalip;
    // The path really requested: ids of the fixture school stand where `kalip` has ":id", and a
    // query may follow. It must begin with a slash, since gonder() cuts off the first character.
    const char *yol;
    // Must be a JSON object once the placeholders are filled in. The damaged requests are made
    // from its keys, so a key left out here is never tested as missing or of the wrong kind.
    const char *govde;
    // Zero means that any 2xx answer will do. Only olduguGibi() reads this. denetle() accepts
    // nothing but 2xx and 400, so an entry that expects 409 gets by there because its body is {}
    // and offers no key to damage.
    int durum = 0;
};

// An entry may name records that are not in the fixture files but are added by initTestCase(),
// such as "ih-bugun" and the display "g-1"; renaming one there means renaming it here too. Give
// each route one entry: ornek() returns the first match, so a second entry for the same route
// would never be sent.
const GovdeOrnegi govdeOrnekleri[] = {
    {"POST", "/v1/giris/okul", "/v1/giris/okul", R"({"okul_kodu":"DENEME"})"},
    {"POST", "/v1/giris", "/v1/giris",
     R"({"okul_kodu":"DENEME","kullanici_adi":"kemal.aydin","sifre":"Yonetici.2024","cihaz_adi":"TEST-PC","uygulama_surumu":"1.0.0+1"})"},
    {"POST", "/v1/cikis", "/v1/cikis", R"({})"},
    {"POST", "/v1/kvkk/onay", "/v1/kvkk/onay", R"({"surum":"2024-1"})"},
    {"POST", "/v1/sifre", "/v1/sifre", R"({"eski_sifre":"Yonetici.2024","yeni_sifre":"Yonetici.2025"})"},
    {"POST", "/v1/yonetim/ders-programlari", "/v1/yonetim/ders-programlari",
     R"({"ad":"Ders programı 2026-2027","belge":{"bicim":1,"gunler":["Pzt","Sal"],"zil":[],"dersler":[]}})"},
    {"PUT", "/v1/yonetim/ders-programlari/:id", "/v1/yonetim/ders-programlari/p-guz",
     R"({"surum":3,"ad":"Güz dönemi","belge":{"bicim":1,"gunler":["Pzt","Sal"],"zil":[],"dersler":[]}})"},
    {"POST", "/v1/yonetim/ders-programlari/:id/surumler/:n/geri-yukle",
     "/v1/yonetim/ders-programlari/p-guz/surumler/2/geri-yukle", R"({"surum":3})"},
    {"POST", "/v1/yonetim/mesem/emesem", "/v1/yonetim/mesem/emesem",
     R"({"tarih":"{bugun}","birim":"MESEM Merkezi","sinif":"11-A","degerler":{"m-5":1},"yazilan":1,"atlanan":0})"},
    {"POST", "/Devamsizlik.aspx/kaydet", "/Devamsizlik.aspx/kaydet", R"({"anahtar":"11-A","degerler":{"1":"2"}})"},
    {"PUT", "/v1/yonetim/okul/ogrenci-fotografi", "/v1/yonetim/okul/ogrenci-fotografi", R"({"acik":true})"},
    {"PUT", "/v1/yonetim/ogrenciler/:id/foto", "/v1/yonetim/ogrenciler/o-3/foto",
     R"({"tur":"image/png","riza_tarihi":"{bugun}","veri":"iVBORw0KGgo="})"},
    {"POST", "/v1/yonetim/excel-indirme", "/v1/yonetim/excel-indirme", R"({"rapor":"ogrenci_listesi","adet":3})"},
    {"PUT", "/v1/yonetim/kelebek/salonlar", "/v1/yonetim/kelebek/salonlar",
     R"({"salonlar":[{"id":"s1","ad":"Salon 1","sutun":3,"sira":5,"kisi":2,"kapali":[2]},{"id":"s2","ad":"Salon 2","sutun":3,"sira":5,"kisi":2,"kapali":[]},{"id":"s3","ad":"Fizik Lab.","sutun":2,"sira":4,"kisi":1,"kapali":[]}]})"},
    {"POST", "/v1/yonetim/kelebek/salonlar/subelerden", "/v1/yonetim/kelebek/salonlar/subelerden", R"({})"},
    {"PUT", "/v1/yonetim/kelebek/ayarlar", "/v1/yonetim/kelebek/ayarlar",
     R"({"cinsiyet":"sira","muaflar":[],"gozetmen":{"sayi":1}})"},
    {"PUT", "/v1/yonetim/kelebek/ozel-durumlar", "/v1/yonetim/kelebek/ozel-durumlar",
     R"({"ozel":[{"ogrenci_id":"og-3","on_sira":false,"salon_id":"s1","tek":false}]})"},
    {"PUT", "/v1/yonetim/kelebek/cinsiyetler", "/v1/yonetim/kelebek/cinsiyetler",
     R"({"cinsiyetler":[{"ogrenci_id":"og-8","cinsiyet":"K"}]})"},
    {"POST", "/v1/yonetim/kelebek/oturumlar", "/v1/yonetim/kelebek/oturumlar",
     R"({"ad":"Fizik","tarih":"{bugun+3}","ders_saati":3,"baslangic":"10:10","bitis":"10:50","subeler":[{"birim":"","sinif":"9-A","ders":"Fizik"}],"salonlar":[{"salon_id":"s1","gozetmen_sayisi":1}],"haric":[],"gozetmen_atama":"otomatik"})"},
    {"PUT", "/v1/yonetim/kelebek/oturumlar/:id", "/v1/yonetim/kelebek/oturumlar/o1",
     R"({"ad":"1. Dönem 1. Ortak Sınav / Matematik","tarih":"{bugun+3}","ders_saati":3,"baslangic":"10:10","bitis":"10:50","subeler":[{"birim":"","sinif":"9-A","ders":"Matematik"}],"salonlar":[{"salon_id":"s1","gozetmen_sayisi":1}],"haric":[],"gozetmen_atama":"otomatik"})"},
    {"POST", "/v1/yonetim/kelebek/oturumlar/:id/kaynaktan-al", "/v1/yonetim/kelebek/oturumlar/o1/kaynaktan-al",
     R"({"kaynak":"o2","yerler":true,"gozetmenler":true})"},
    {"POST", "/v1/yonetim/kelebek/oturumlar/:id/yerlestir", "/v1/yonetim/kelebek/oturumlar/o1/yerlestir", R"({})"},
    {"POST", "/v1/yonetim/kelebek/oturumlar/:id/degistir", "/v1/yonetim/kelebek/oturumlar/o1/degistir",
     R"({"a":{"salon_id":"s1","koltuk":1},"b":{"salon_id":"s1","koltuk":3}})"},
    {"POST", "/v1/yonetim/kelebek/oturumlar/:id/gozetmen-ata", "/v1/yonetim/kelebek/oturumlar/o1/gozetmen-ata", R"({})"},
    {"PUT", "/v1/yonetim/kelebek/oturumlar/:id/gozetmenler", "/v1/yonetim/kelebek/oturumlar/o1/gozetmenler",
     R"({"salonlar":[{"salon_id":"s1","kullanicilar":["k-og4"]}]})"},
    {"POST", "/v1/yonetim/kelebek/oturumlar/:id/yayinla", "/v1/yonetim/kelebek/oturumlar/o2/yayinla", R"({})"},
    {"PUT", "/v1/yonetim/kiyafet/kriterler", "/v1/yonetim/kiyafet/kriterler",
     R"({"kriterler":[{"id":"kr-1","ad":"Saç","aktif":true,"cinsiyet":null},{"id":"kr-2","ad":"Sakal tıraşı","aktif":true,"cinsiyet":"E"}]})"},
    {"PUT", "/v1/yonetim/pansiyon/turler", "/v1/yonetim/pansiyon/turler",
     R"({"turler":[{"id":"tur-1","ad":"Sabah","aktif":true},{"id":"tur-2","ad":"Giriş","aktif":true}]})"},
    {"PUT", "/v1/yonetim/pansiyon/izin-turleri", "/v1/yonetim/pansiyon/izin-turleri",
     R"({"izin_turleri":[{"id":"iz-1","ad":"Hastane","aktif":true},{"id":"iz-2","ad":"Hafta sonu","aktif":true}]})"},
    {"POST", "/v1/kiyafet/ihlaller", "/v1/kiyafet/ihlaller", R"({"ogrenci_id":"o-3","kriterler":["Saç"],"aciklama":"Uzun"})"},
    {"PATCH", "/v1/kiyafet/ihlaller/:id", "/v1/kiyafet/ihlaller/ih-bugun", R"({"kriterler":["Makyaj","Ayakkabı"],"aciklama":""})"},
    {"POST", "/v1/kiyafet/kontrol", "/v1/kiyafet/kontrol", R"({})"},
    {"PUT", "/v1/mesem/yoklama", "/v1/mesem/yoklama",
     R"({"tarih":"{bugun}","saat":1,"siniflar":[{"birim":"MESEM Merkezi","sinif":"10-A"}],"yoklar":["m-4"]})"},
    {"PUT", "/v1/yonetim/mesem/karar", "/v1/yonetim/mesem/karar",
     R"({"tarih":"{bugun}","kararlar":{"m-5":"tam"},"nedenler":{"m-5":"raporlu"}})"},
    {"PUT", "/v1/yonetim/mesem/ders", "/v1/yonetim/mesem/ders", R"({"yeni":"Mesleki Yabancı Dil"})"},
    {"PUT", "/v1/yonetim/mesem/sinif", "/v1/yonetim/mesem/sinif", R"({"islem":"ekle","birim":"MESEM Merkezi","sinif":"12-B"})"},
    {"PUT", "/v1/yonetim/mesem/program/:id", "/v1/yonetim/mesem/program/k-yonetici",
     R"({"dersler":[{"gun":1,"saat":1,"birim":"MESEM Merkezi","sinif":"11-A","ders":"Ahilik Kültürü"}]})"},
    {"PUT", "/v1/yonetim/mesem/sinif-programi", "/v1/yonetim/mesem/sinif-programi",
     R"({"birim":"","sinif":"12-A","dersler":[{"gun":1,"saat":4,"ogretmen_id":"k-can","ders":"Ahilik Kültürü"}]})"},
    {"PUT", "/v1/yonetim/mesem/ayarlar", "/v1/yonetim/mesem/ayarlar", R"({"gunler":[1,2,3,4,5],"saat_sayisi":8,"ogle_arasi":4})"},
    {"PUT", "/v1/yonetim/mesem/gunler", "/v1/yonetim/mesem/gunler", R"({"gunler":[2,3,4,5]})"},
    {"PUT", "/v1/yonetim/nobet-haftasi", "/v1/yonetim/nobet-haftasi?hafta={pazartesi}",
     R"({"idareciler":{"1":[{"kullanici_id":"k-yonetici"}],"5":["Nuri Elle"]},"atamalar":[{"gun":1,"yer_id":"y-giris","slot":0,"kullanici_id":"k-ayse"}]})"},
    // No roster saved for the week yet: nothing to publish.
    {"POST", "/v1/yonetim/nobet-haftasi/yayinla", "/v1/yonetim/nobet-haftasi/yayinla?hafta={pazartesi}", R"({})", 409},
    {"PUT", "/v1/yonetim/pansiyon-nobet", "/v1/yonetim/pansiyon-nobet?ay={ay}",
     R"({"idareciler":{"1":[{"kullanici_id":"k-mudur-yrd"}]},"atamalar":[{"tarih":"{ay}","yer_id":"p-erkek","slot":0,"kullanici_id":"k-can"}]})"},
    {"POST", "/v1/yonetim/pansiyon-nobet/yayinla", "/v1/yonetim/pansiyon-nobet/yayinla?ay={ay}", R"({})", 409},
    {"PUT", "/v1/yonetim/nobet-yerleri", "/v1/yonetim/nobet-yerleri?cizelge=pansiyon",
     R"({"binalar":[{"ad":"Erkek Pansiyonu","yerler":[{"ad":"Koridor","kisi_sayisi":1,"gorevler":[],"donusum_grubu":null}]}],"nobet_bas":"16:30","nobet_bit":"08:00"})"},
    {"PUT", "/v1/yonetim/okul/mudur", "/v1/yonetim/okul/mudur",
     R"({"mudur_adi":"Ayşe Yılmaz","mudur_unvani":"Okul Müdürü","mudur_yardimcilari":{"nobet":"Kemal Aydın"}})"},
    {"POST", "/v1/yonetim/ogrenciler", "/v1/yonetim/ogrenciler",
     R"({"numara":"999","birim":"","ad":"Ali","soyad":"Veli","sinif":"9-A","dal":"","koy":"","oda":"","kurum":"","cinsiyet":"E","liste":"kilik_kiyafet"})"},
    {"PATCH", "/v1/yonetim/ogrenciler/:id", "/v1/yonetim/ogrenciler/m-4",
     R"({"numara":"304","birim":"MESEM Merkezi","ad":"DENİZ","soyad":"ÖZ","sinif":"10-A","dal":"Bilişim","koy":"","oda":"","kurum":"","cinsiyet":"K","kilik_kiyafet":true,"yemekhane":false,"tasimali":false,"pansiyon":false})"},
    {"POST", "/v1/yonetim/ogrenciler/:id/mezuniyet-geri-al", "/v1/yonetim/ogrenciler/o-21/mezuniyet-geri-al", R"({})"},
    {"POST", "/v1/yonetim/sinif-atlat", "/v1/yonetim/sinif-atlat", R"({"birim":null,"onay":"ATLAT"})"},
    // Nothing was promoted today: nothing to undo.
    {"POST", "/v1/yonetim/sinif-atlat/geri-al", "/v1/yonetim/sinif-atlat/geri-al", R"({})", 409},
    {"POST", "/v1/yonetim/ogrenciler/liste-bosalt", "/v1/yonetim/ogrenciler/liste-bosalt", R"({"liste":"kilik_kiyafet"})"},
    {"POST", "/v1/yonetim/ogrenciler/excel", "/v1/yonetim/ogrenciler/excel",
     R"({"liste":"kilik_kiyafet","birim":"","ogrenciler":[{"numara":"901","ad":"Ali","soyad":"Veli","sinif":"9-A"}]})"},
    {"PUT", "/v1/yonetim/okul/birimler", "/v1/yonetim/okul/birimler", R"({"birimler":["MESEM Merkezi"]})"},
    {"PUT", "/v1/pansiyon/yoklama", "/v1/pansiyon/yoklama", R"({"ogrenci_id":"o-3","tur_id":"tur-2","durum":"var"})"},
    {"PUT", "/v1/pansiyon/yoklama/toplu", "/v1/pansiyon/yoklama/toplu",
     R"({"tur_id":"tur-2","durum":"var","ogrenci_idler":["o-8","o-3"],"sadece_isaretsiz":true})"},
    {"POST", "/v1/pansiyon/izinler", "/v1/pansiyon/izinler",
     R"({"ogrenci_idler":["o-3"],"izin_tur_id":"iz-1","bas_tarih":"{bugun}","bas_tur_id":"tur-1","donus_tarih":"{bugun+2}","donus_tur_id":"tur-2","aciklama":"Hastane"})"},
    {"POST", "/v1/pansiyon/izinler/:id/bitir", "/v1/pansiyon/izinler/izin-1/bitir", R"({"donus_tur_id":"tur-2"})"},
    {"POST", "/v1/yonetim/tahta/anahtar-yenile", "/v1/yonetim/tahta/anahtar-yenile", R"({"calindi":false})"},
    {"POST", "/v1/tahtalar/:id/komut", "/v1/tahtalar/t-9a/komut", R"({"komut":"ac"})"},
    {"POST", "/v1/yonetim/tahtalar/komut", "/v1/yonetim/tahtalar/komut", R"({"komut":"kilitle"})"},
    {"PATCH", "/v1/yonetim/tahtalar/:id", "/v1/yonetim/tahtalar/t-9a", R"({"ad":"9-A sınıfı"})"},
    {"POST", "/v1/yonetim/tahtalar", "/v1/yonetim/tahtalar", R"({"kod":"K7M2Q9XA","ad":"Kütüphane"})"},
    {"POST", "/v1/yonetim/tahta/duyurular", "/v1/yonetim/tahta/duyurular", R"({"metin":"Yarın tören var.","bitis":"{bugun+1}"})"},
    {"POST", "/v1/tahtalar/:id/baglanti", "/v1/tahtalar/t-9a/baglanti", R"({"adres":"https://ornek.com/sunum"})"},
    {"POST", "/v1/tahtalar/:id/tahta-kontrol", "/v1/tahtalar/t-9a/tahta-kontrol", R"({"oturum":"g-1","kontrol":{"is":"duraklat"}})"},
    {"POST", "/v1/tahtalar/:id/goster/bitir", "/v1/tahtalar/t-9a/goster/bitir", R"({"oturum":"g-1"})"},
    {"PUT", "/v1/yemek/yoklama", "/v1/yemek/yoklama", R"({"ogrenci_id":"o-3","yedi":true})"},
    {"PUT", "/v1/servis/yoklama", "/v1/servis/yoklama", R"({"ogrenci_id":"o-10","sabah":true})"},
    {"POST", "/v1/yoklama-onayi", "/v1/yoklama-onayi", R"({"is":"servis_aksam"})"},
    {"POST", "/v1/yonetim/kullanicilar", "/v1/yonetim/kullanicilar",
     R"({"ad_soyad":"Deniz Kaya","rol":"ogretmen","sifre":"q6khhzdw","kullanici_adi":"deniz.kaya","gorev_yeri":"Merkez"})"},
    {"PATCH", "/v1/yonetim/kullanicilar/:id", "/v1/yonetim/kullanicilar/k-ayse", R"({"ad_soyad":"Ayşe Demir Yılmaz"})"},
    {"POST", "/v1/yonetim/kullanicilar/:id/sil", "/v1/yonetim/kullanicilar/k-ayse/sil", R"({"onay":"SİL"})"},
    {"POST", "/v1/yonetim/kullanicilar/:id/sifre", "/v1/yonetim/kullanicilar/k-mudur-yrd/sifre", R"({"yeni_sifre":"kaujp5cm"})"},
    {"PUT", "/v1/yonetim/okul/logo", "/v1/yonetim/okul/logo", R"({"tur":"image/png","veri":"iVBORw0KGgo="})"},
    {"POST", "/v1/yonetim/duyurular", "/v1/yonetim/duyurular", R"({"metin":"Öğleden sonra toplantı var.","alicilar":["k-ayse"]})"},
    {"POST", "/v1/yonetim/veri/sil", "/v1/yonetim/veri/sil", R"({"ne":"ogrenciler","onay":"SİL","sifre":"Yonetici.2024"})"},
    {"PUT", "/v1/yonetim/okul/ders-programi", "/v1/yonetim/okul/ders-programi",
     R"({"gunler":[{"gun":1,"dersler":[{"bas":"08:30","bit":"09:10"},{"bas":"09:20","bit":"10:00"}],"ogle":{"bas":"12:30","bit":"13:15"}}]})"},
    {"POST", "/v1/yonetim/okul/tatiller", "/v1/yonetim/okul/tatiller", R"({"ad":"Ara tatil","baslangic":"{bugun+10}","bitis":"{bugun+14}"})"},
    {"PUT", "/v1/yonetim/pansiyon/tur-saatleri", "/v1/yonetim/pansiyon/tur-saatleri",
     R"({"saatler":[{"id":"tur-1","saat":"07:00"},{"id":"tur-2","saat":"17:30"}]})"},
};

// Write routes whose body is not a JSON object: the file a board shows goes
// as its bytes.
const char *const hamGovdeliUclar[] = {"POST /v1/tahtalar/:id/dosya"};

// Every place of a body a key sits at (JSON pointers), the key of each
// object inside it too; of a list only its first entry.
void anahtarYerleri(const Json &j, const Json::json_pointer &yer, std::vector<Json::json_pointer> &yerler)
{
    // Lists a key before the keys inside its value. For
    // {"saatler":[{"id":"tur-1","saat":"07:00"},{"id":"tur-2","saat":"17:30"}]} the result is
    // /saatler, /saatler/0/id and /saatler/0/saat. The list entry /saatler/0 is not a place
    // itself, so the last part of every pointer is a key of an object, which the erase in
    // eksikAnahtar() needs.
    if (j.is_object()) {
        for (const auto &[ad, deger] : j.items()) {
            yerler.push_back(yer / ad);
            anahtarYerleri(deger, yer / ad, yerler);
        }
    } else if (j.is_array() && !j.empty()) {
        // Only the first entry is followed, which keeps the number of requests small. Plain values
        // and empty lists end the recursion and add nothing.
        anahtarYerleri(j.front(), yer / 0, yerler);
    }
}

// The school's data without the log of the roster writes received, which
// the roster routes keep for the tests that look at what was sent.
Json okulVerisi(Json veri)
{
    // `veri` is a copy, so the service's own log stays as it was. Erasing a key that is not there
    // does nothing.
    veri.erase("nobet_yazimlari");
    return veri;
}

// The parts of the data that differ, by their place.
QStringList degisenler(const Json &once, const Json &sonra)
{
    QStringList l;
    // Json::diff gives a JSON Patch, a list of steps that would turn `once` into `sonra`. Only the
    // path of each step is kept, enough to say in a failure message where the data changed.
    for (const Json &f : Json::diff(once, sonra))
        l << QString::fromStdString(f.value("path", std::string()));
    return l;
}

// A value of another kind than `j`.
Json baskaTurden(const Json &j)
{
    // A string becomes a number and everything else becomes a string, so "DENEME" turns into 7,
    // while 3, true, a list or an object turns into "yanlış".
    if (j.is_string())
        return 7;
    return "yanlış";
}

} // namespace

// The fake service answers a request it cannot read (a key missing, a value
// of another kind, a body that is not JSON) with 400 in the service's error
// form, changes nothing, and keeps serving.
class TstSahteSunucuGovdeleri : public QObject
{
    Q_OBJECT

    std::unique_ptr<SahteSunucu> sunucu_;
    // Declared after sunucu_, so it is destroyed first and the connections close before the
    // service goes away.
    std::unique_ptr<QNetworkAccessManager> ag_;
    // The service's data as initTestCase() left it. It is written once there and afterwards only
    // compared with or copied back.
    Json ilk_;
    // The service's day in ISO form. The same text goes into the data under "bugun" and into the
    // placeholders, so requests and service agree on the day even if midnight passes during the
    // run.
    QString bugun_;

    QString yerine(QString metin) const
    {
        // Every other placeholder is worked out from this day, not from the clock.
        const QDate gun = QDate::fromString(bugun_, Qt::ISODate);
        static const QRegularExpression sonra(QStringLiteral("\\{bugun\\+(\\d+)\\}"));
        // Each pass replaces all copies of the placeholder it found, then searches again, so
        // different offsets in one text are all handled. It ends because the date put in holds no
        // braces and cannot match again.
        for (QRegularExpressionMatch m = sonra.match(metin); m.hasMatch(); m = sonra.match(metin))
            metin.replace(m.captured(0), gun.addDays(m.captured(1).toInt()).toString(Qt::ISODate));
        metin.replace(QStringLiteral("{bugun}"), bugun_);
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday. On a Wednesday 1 - 3 gives -2, two
        // days back to Monday; on a Monday the shift is 0.
        metin.replace(QStringLiteral("{pazartesi}"), gun.addDays(1 - gun.dayOfWeek()).toString(Qt::ISODate));
        metin.replace(QStringLiteral("{ay}"), QDate(gun.year(), gun.month(), 1).toString(Qt::ISODate));
        return metin;
    }

    struct Cevap
    {
        // Stays 0 when no HTTP answer came in time, a value that no check of a status here
        // accepts.
        int durum = 0;
        // Null when there was no answer, and a discarded value when the answer was not JSON. Check
        // is_object() before calling value() on it, since value() throws on anything but an
        // object.
        Json govde;
    };

    // The request as the program sends it, signed in as the administrator.
    Cevap gonder(const QByteArray &yontem, const QString &yol, const QByteArray &govde,
                 const QByteArray &tur = "application/json; charset=utf-8")
    {
        // Every request opens a session of its own, so one that signs out or changes a password
        // does not decide whether the next one is signed in.
        const QString anahtar = sunucu_->oturumAc(Json("k-yonetici"));
        // The leading slash is dropped because the path is joined directly to what adres()
        // returns.
        QNetworkRequest istek(QUrl(sunucu_->adres() + yol.mid(1)));
        istek.setRawHeader("accept", "application/json");
        istek.setRawHeader("authorization", "Bearer " + anahtar.toUtf8());
        istek.setRawHeader("content-type", tur);
        // sendCustomRequest takes any method name, so GET, POST, PUT and PATCH share this one
        // path. The call returns at once; the answer arrives only while an event loop runs.
        QNetworkReply *yanit = ag_->sendCustomRequest(istek, yontem, govde);
        QEventLoop dongu;
        connect(yanit, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
        // Ends the wait after five seconds if the service never answers, so that one stuck route
        // cannot hang the whole run. The loop is also the timer's context object, so a timer still
        // pending when this method returns is dropped with it.
        QTimer::singleShot(5000, &dongu, &QEventLoop::quit);
        dongu.exec();
        Cevap c;
        // After a timeout the reply is unfinished and `c` keeps status 0 and a null body.
        if (yanit->isFinished()) {
            c.durum = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray metin = yanit->readAll();
            // The last argument turns exceptions off: an answer that is not JSON gives a discarded
            // value, and the caller reports it as a failed check instead of the test being thrown
            // out of.
            c.govde = Json::parse(metin.constData(), metin.constData() + metin.size(), nullptr, false);
        }
        yanit->deleteLater();
        return c;
    }

    // Sends `govde` to the service holding the fixture school and says what
    // is wrong with how it took it: success, or 400 in its error form with
    // nothing changed. The fixture school is there again afterwards.
    QString denetle(const GovdeOrnegi &o, const QByteArray &govde, const QString &ne)
    {
        const Cevap c = gonder(o.yontem, yerine(QString::fromUtf8(o.yol)), govde);
        QString sorun;
        // A refusal has to pass two checks: the answer is an object with "hata" and "mesaj" as
        // strings, and the data is as before. The second is made only if the first holds, so a
        // report names one trouble at a time.
        if (c.durum == 400) {
            if (!c.govde.is_object() || !c.govde.value("hata", Json()).is_string()
                || !c.govde.value("mesaj", Json()).is_string())
                sorun = QStringLiteral("400, hata ve mesaj olmadan: %1").arg(QString::fromStdString(c.govde.dump()));
            else if (sunucu_->veri() != ilk_) {
                // The whole data is compared first, which settles most cases. Only when it differs
                // is the log of roster writes set aside, because a refused roster request may
                // still have been logged, and that does not count as a change.
                const QStringList d = degisenler(okulVerisi(ilk_), okulVerisi(sunucu_->veri()));
                if (!d.isEmpty())
                    sorun = QStringLiteral("400, ama değişti: %1").arg(d.join(QStringLiteral(", ")));
            }
        } else if (c.durum < 200 || c.durum > 299) {
            // Any other status is trouble, for example a 404, a 409, a 500 or the 0 of a timeout.
            sorun = QStringLiteral("%1 %2").arg(c.durum).arg(QString::fromStdString(c.govde.is_discarded() ? std::string() : c.govde.dump()));
        }
        // After an accepted request or any trouble the data is put back, so the next damaged
        // request meets the same school. After a proper 400 the copy is spared; at most the log of
        // roster writes can differ then, and the check above leaves that out.
        if (c.durum != 400 || !sorun.isEmpty())
            sunucu_->veri() = ilk_;
        // An empty string means that nothing was wrong. Otherwise the text starts with `ne`, which
        // says what was damaged.
        return sorun.isEmpty() ? QString() : ne + QStringLiteral(": ") + sorun;
    }

    // The route's request changed at each place in turn by `degistir`
    // (`ne` says how), and what went wrong with each.
    QStringList herYerde(const QString &rota, const std::vector<Json::json_pointer> &yerler, const QString &ne,
                         const std::function<void(Json &, const Json::json_pointer &)> &degistir)
    {
        // `rota` has to come from the table, as the rows of ornekSatirlari() do, because the
        // result of ornek() is used without a null check.
        const GovdeOrnegi &o = *ornek(rota);
        const Json govde = govdesi(o);
        QStringList sorunlar;
        for (const Json::json_pointer &yer : yerler) {
            // A fresh copy for each place, so every request has exactly one fault and a report
            // points at it, for example "/okul_kodu" yok. Troubles are collected and not stopped
            // at, so one run shows them all.
            Json degismis = govde;
            degistir(degismis, yer);
            const QString s = denetle(o, QByteArray::fromStdString(degismis.dump()),
                                      QStringLiteral("\"%1\" %2").arg(QString::fromStdString(yer.to_string()), ne));
            if (!s.isEmpty())
                sorunlar << s;
        }
        return sorunlar;
    }

    // Returns a pointer into the static table, valid for the whole run, or null when the route has
    // no entry. herYazmaUcununOrnegiVar() uses the null to find uncovered routes.
    const GovdeOrnegi *ornek(const QString &rota) const
    {
        for (const GovdeOrnegi &o : govdeOrnekleri) {
            if (QString::fromLatin1(o.yontem) + QLatin1Char(' ') + QString::fromUtf8(o.kalip) == rota)
                return &o;
        }
        return nullptr;
    }

    // The placeholders are filled in before parsing. Unlike in gonder(), a parse error throws
    // here, so a mistyped body in the table fails loudly and is not sent as a damaged request.
    Json govdesi(const GovdeOrnegi &o) const
    {
        const QByteArray metin = yerine(QString::fromUtf8(o.govde)).toUtf8();
        return Json::parse(metin.constData(), metin.constData() + metin.size());
    }

    void ornekSatirlari()
    {
        // The route serves both as the row's name, to pick out a single route on the command line,
        // and as its data, to look the entry up again.
        QTest::addColumn<QString>("rota");
        for (const GovdeOrnegi &o : govdeOrnekleri) {
            const QString rota = QString::fromLatin1(o.yontem) + QLatin1Char(' ') + QString::fromUtf8(o.kalip);
            QTest::newRow(qPrintable(rota)) << rota;
        }
    }

private Q_SLOTS:
    // The order matters: the data is completed first, then the lists are read so that whatever the
    // service fills in on reading is there, and the copy is taken last. A failure here makes Qt
    // Test skip all the test functions.
    void initTestCase()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        ag_ = std::make_unique<QNetworkAccessManager>();
        QVERIFY(sunucu_->dinle() != 0);
        Json &v = sunucu_->veri();
        v["okul"]["moduller"] = v["ana_sayfa"]["modul_setleri"]["tam"];
        // A weekday near today, so that the school's days have lessons.
        const QDate bugun = QDate::currentDate();
        // Wednesday of the current week: from a Monday it goes 3 - 1 = 2 days forward, from a
        // Sunday 3 - 7 = -4, so 4 days back.
        bugun_ = bugun.addDays(3 - bugun.dayOfWeek()).toString(Qt::ISODate);
        v["bugun"] = bugun_.toStdString();
        // The timetables the service generates on first use make the data
        // large for nothing here.
        Json &programlar = v["ders_programlari"]["programlar"];
        // remove_if only moves the programmes to keep to the front; the erase then cuts off the
        // rest. This comes before the reads below, so that none of these programmes is still there
        // when they run.
        programlar.erase(std::remove_if(programlar.begin(), programlar.end(),
                                        [](const Json &p) { return p.contains("uret"); }),
                         programlar.end());
        // Photos on, a dress-code record of today and a display on a board.
        v["okul"]["ogrenci_fotografi"] = true;
        // The record that the PATCH entry for /v1/kiyafet/ihlaller/ih-bugun changes.
        v["kiyafet"]["ihlaller"].push_back({{"id", "ih-bugun"}, {"ogrenci_id", "o-5"}, {"tarih", bugun_.toStdString()},
                                            {"zaman", bugun_.toStdString() + "T08:00:00Z"}, {"kriterler", {"Saç"}},
                                            {"aciklama", ""}, {"kaydeden", "Zeynep Şahin"}, {"duzeltildi", false}});
        // The display on board t-9a that the tahta-kontrol and goster/bitir entries name as "g-1".
        v["tahta"]["gosterimler"]["g-1"] = {{"tahta", "t-9a"}, {"tur", "baglanti"}, {"adres", "https://ornek.com"},
                                            {"konum", 0.0}, {"sure", 215.0}, {"duraklatildi", false}, {"ses", 0.8},
                                            {"sessiz", false}, {"bozuk", false}, {"yoklama", 0}, {"bitti", false}};
        // The fixture's days become dates, and its placed sessions get their
        // seats, when first read: every list read once, so that what a
        // request finds is what the next one finds.
        for (const auto &[yontem, kalip] : sunucu_->uclar()) {
            // Routes with a ":" need a real id and cannot be requested as listed; the loop below
            // reads those that matter here, along with a week and a month given in the query.
            if (yontem == QLatin1String("GET") && !kalip.contains(QLatin1Char(':')))
                gonder("GET", kalip, {});
        }
        for (const char *yol : {"/v1/yonetim/kelebek/oturumlar/o1", "/v1/yonetim/kelebek/oturumlar/o2",
                                "/v1/yonetim/kelebek/oturumlar/o3", "/v1/nobet-haftasi?hafta={pazartesi}",
                                "/v1/pansiyon-nobet?ay={ay}"})
            gonder("GET", yerine(QString::fromLatin1(yol)), {});
        // Taken only now. Copied before the reads, it would lack what they fill in, and a request
        // refused with 400 could then look as if it had changed the data.
        ilk_ = sunucu_->veri();
    }

    // Every case starts on the fixture school.
    void init()
    {
        // Needed because a failed check leaves its test function at once, before any line there
        // that would put the data back.
        if (sunucu_->veri() != ilk_)
            sunucu_->veri() = ilk_;
    }

    // And leaves the service answering.
    void cleanup()
    {
        // Runs after every row too, so a service that stopped answering is reported at the request
        // that caused it and not at the next one.
        QCOMPARE(gonder("GET", QStringLiteral("/v1/ben"), {}).durum, 200);
    }

    // Each write route of the fake service has a request above, and each
    // request is taken as it is.
    void herYazmaUcununOrnegiVar()
    {

        // All routes without an example are gathered before the check, so that a failure names
        // every one of them. GET and other methods are not looked at.
        QStringList eksik;
        for (const auto &[yontem, kalip] : sunucu_->uclar()) {
            const QString rota = yontem + QLatin1Char(' ') + kalip;
            if ((yontem == QLatin1String("POST") || yontem == QLatin1String("PUT") || yontem == QLatin1String("PATCH"))
                && !ornek(rota) && !std::any_of(std::begin(hamGovdeliUclar), std::end(hamGovdeliUclar),
                                                [&](const char *r) { return rota == QLatin1String(r); }))
                eksik << rota;
        }
        QVERIFY2(eksik.isEmpty(), qPrintable(eksik.join(QStringLiteral(", "))));
    }

    void olduguGibi_data() { ornekSatirlari(); }
    void olduguGibi()
    {
        QFETCH(QString, rota);
        const GovdeOrnegi &o = *ornek(rota);
        // The body is parsed and written out again, so it goes out in the same form as the damaged
        // ones.
        const Cevap c = gonder(o.yontem, yerine(QString::fromUtf8(o.yol)), QByteArray::fromStdString(govdesi(o).dump()));
        if (o.durum)
            QCOMPARE(c.durum, o.durum);
        else
            QVERIFY2(c.durum >= 200 && c.durum < 300,
                     qPrintable(QStringLiteral("%1 %2").arg(c.durum).arg(QString::fromStdString(c.govde.dump()))));
        // Reached only when the check above held; after a failure init() does this before the next
        // row.
        sunucu_->veri() = ilk_;
    }

    // Each key of the request dropped in turn: 400 with nothing changed, or
    // success where the route does without it.
    void eksikAnahtar_data() { ornekSatirlari(); }
    void eksikAnahtar()
    {
        QFETCH(QString, rota);
        const Json govde = govdesi(*ornek(rota));
        std::vector<Json::json_pointer> yerler;
        anahtarYerleri(govde, Json::json_pointer(), yerler);
        const QStringList sorunlar = herYerde(rota, yerler, QStringLiteral("yok"), [](Json &g, const Json::json_pointer &yer) {
            // For /saatler/0/saat the parent is /saatler/0 and the key "saat" is erased from it.
            // For a key at the top the parent is the empty pointer, which is the whole body.
            g.at(yer.parent_pointer()).erase(yer.back());
        });
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));
    }

    // Each value of the request of another kind in turn: 400 with nothing
    // changed, or success where the route reads it as missing.
    void yanlisTur_data() { ornekSatirlari(); }
    void yanlisTur()
    {
        QFETCH(QString, rota);
        // Only the keys at the top of the body are changed here, unlike in eksikAnahtar(), which
        // also goes into objects and lists. A body of {} gives no places, so its row passes
        // without a request.
        const Json govde = govdesi(*ornek(rota));
        std::vector<Json::json_pointer> yerler;
        for (const auto &[ad, deger] : govde.items())
            yerler.push_back(Json::json_pointer() / ad);
        const QStringList sorunlar = herYerde(rota, yerler, QStringLiteral("başka türden"),
                                              [](Json &g, const Json::json_pointer &yer) { g.at(yer) = baskaTurden(g.at(yer)); });
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));
    }

    // A body sent as JSON that is not a JSON object reaches no route.
    void jsonOlmayan_data() { ornekSatirlari(); }
    void jsonOlmayan()
    {
        QFETCH(QString, rota);
        const GovdeOrnegi &o = *ornek(rota);
        // The first is cut off in the middle and does not parse at all; the second is valid JSON
        // but a list.
        for (const QByteArray &govde : {QByteArray("{\"ad\": "), QByteArray("[]")}) {
            const Cevap c = gonder(o.yontem, yerine(QString::fromUtf8(o.yol)), govde);
            // This holds for the entries that expect 409 as well: the body is refused before the
            // route can look at the state of the data.
            QCOMPARE(c.durum, 400);
            QCOMPARE(c.govde.value("hata", std::string()), std::string("gecersiz_istek"));
            QVERIFY(c.govde.value("mesaj", Json()).is_string());
            // The strict comparison, with the log of roster writes included, since no route may
            // have run.
            QVERIFY(sunucu_->veri() == ilk_);
        }
    }
};

KAVROLA_TEST(TstSahteSunucuGovdeleri)
#include "tst_sahte_sunucu_govdeleri.moc"
