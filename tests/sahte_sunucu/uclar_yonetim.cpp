// The administration: accounts and passwords, open sessions, school
// settings, announcements, the audit log, data reset and the school-day
// editors. Only administrators get an answer; every write keeps
// its effect, and notable ones add an audit-log entry at the top.
//
// A test makes a user's password change fail by putting a message under the
// user's "sifre_reddi".
#include "sahte_ortak.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace {

using sahte::bulunamadi;
using sahte::gecersiz;
using sahte::Json;
using sahte::metin;
using sahte::Yanit;
using Istek = SahteSunucu::Istek;

Json &yonetim(SahteSunucu &s)
{
    return s.veri()["yonetim"];
}

// An id as the path carries it: a text as it is, a number as its digits.
bool kimlikEsit(const Json &id, const QString &yoldaki)
{
    if (id.is_string())
        return QString::fromStdString(id.get<std::string>()) == yoldaki;
    return id.is_number_integer() && QString::fromStdString(id.dump()) == yoldaki;
}

Json *bul(Json &liste, const QString &id)
{
    if (!liste.is_array())
        return nullptr;
    for (Json &o : liste) {
        if (kimlikEsit(o.value("id", Json()), id))
            return &o;
    }
    return nullptr;
}

bool sil(Json &liste, const QString &id)
{
    if (!liste.is_array())
        return false;
    const auto it = std::find_if(liste.begin(), liste.end(),
                                 [&](const Json &o) { return kimlikEsit(o.value("id", Json()), id); });
    if (it == liste.end())
        return false;
    liste.erase(it);
    return true;
}

void islemKaydet(SahteSunucu &s, const Json *ben, const char *kategori, const QString &mesaj)
{
    Json &liste = yonetim(s)["islem_kayitlari"];
    liste.insert(liste.begin(), Json{{"id", sonrakiKimlik(liste)},
                                     {"zaman", sahte::simdi()},
                                     {"kullanici", ben ? ben->value("ad_soyad", "") : ""},
                                     {"mesaj", mesaj.toStdString()},
                                     {"kategori", kategori}});
}

// Runs a handler for a signed-in administrator only.
template <typename F>
SahteSunucu::Isleyici yoneticiye(F f)
{
    return [f](const Istek &istek, SahteSunucu &s) -> Yanit {
        Json *ben = s.oturumKullanicisi(istek);
        if (!ben)
            return SahteSunucu::oturumGecersiz();
        if (ben->value("rol", "") != "yonetici")
            return SahteSunucu::yetkisiz();
        // A copy: a handler that adds or removes users moves the records.
        Json kendisi = *ben;
        return f(istek, s, kendisi);
    };
}

// The account as the list shows it: no password, no device tokens.
Json hesapKaydi(const Json &k)
{
    Json kayit = Json::object();
    for (const char *alan : {"id", "ad_soyad", "kullanici_adi", "rol", "aktif", "kilitli", "sifre_degistirmeli"}) {
        if (k.contains(alan))
            kayit[alan] = k[alan];
    }
    for (const char *alan : {"silme_talebi", "son_giris", "gorev_yeri"})
        kayit[alan] = k.value(alan, Json());
    return kayit;
}

QString asciiAd(const QString &ad)
{
    QString sonuc;
    const QString kaynak = QStringLiteral("çğıİöşüÇĞIÖŞÜ");
    const QString hedef = QStringLiteral("cgiiosucgiosu");
    for (QChar c : ad) {
        const qsizetype i = kaynak.indexOf(c);
        sonuc += i >= 0 ? hedef[i] : c.toLower();
    }
    sonuc.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("."));
    while (sonuc.startsWith(QLatin1Char('.')))
        sonuc.remove(0, 1);
    while (sonuc.endsWith(QLatin1Char('.')))
        sonuc.chop(1);
    return sonuc;
}

bool kullaniciAdiVar(SahteSunucu &s, const QString &ad, const Json *haric = nullptr)
{
    for (const Json &k : s.veri()["kullanicilar"]) {
        if (&k != haric && metin(k, "kullanici_adi") == ad)
            return true;
    }
    return false;
}

int etkinYoneticiSayisi(SahteSunucu &s)
{
    int n = 0;
    for (const Json &k : s.veri()["kullanicilar"])
        n += k.value("rol", "") == "yonetici" && k.value("aktif", true) == true;
    return n;
}

Yanit hesapDegistir(const Istek &istek, SahteSunucu &s, Json &ben)
{
    Json *k = bul(s.veri()["kullanicilar"], istek.parametre(QStringLiteral("id")));
    if (!k)
        return bulunamadi();
    const Json &g = istek.json;
    if (!g.is_object() || g.size() != 1)
        return gecersiz(QStringLiteral("Tek bir alan değiştirilebilir."));
    const Json eski = *k;
    if (g.contains("ad_soyad")) {
        if (metin(g, "ad_soyad").trimmed().isEmpty())
            return gecersiz(QStringLiteral("Ad soyad boş olamaz."));
        (*k)["ad_soyad"] = g["ad_soyad"];
    } else if (g.contains("kullanici_adi")) {
        const QString yeni = metin(g, "kullanici_adi");
        if (yeni.isEmpty())
            return gecersiz(QStringLiteral("Kullanıcı adı boş olamaz."));
        if (kullaniciAdiVar(s, yeni, k))
            return Yanit::hata(409, QStringLiteral("kullanici_adi_var"), QStringLiteral("Bu kullanıcı adı kullanılıyor."));
        (*k)["kullanici_adi"] = g["kullanici_adi"];
    } else if (g.contains("rol")) {
        const QString rol = metin(g, "rol");
        if (rol != QLatin1String("ogretmen") && rol != QLatin1String("yonetici") && rol != QLatin1String("dis_gorevli"))
            return gecersiz(QStringLiteral("Geçersiz rol."));
        (*k)["rol"] = g["rol"];
    } else if (g.contains("aktif") && g["aktif"].is_boolean()) {
        (*k)["aktif"] = g["aktif"];
    } else {
        return gecersiz(QStringLiteral("Değiştirilecek alan tanınmadı."));
    }
    if (etkinYoneticiSayisi(s) == 0) {
        *k = eski;
        return Yanit::hata(409, QStringLiteral("son_yonetici"), QStringLiteral("Okulda en az bir yönetici kalmalı."));
    }
    islemKaydet(s, &ben, "ogretmen", metin(*k, "ad_soyad") + QStringLiteral(" hesabı değiştirildi."));
    return Yanit::json(Json{{"tamam", true}});
}

void hesapUclari(SahteSunucu &s)
{
    s.ekle("GET", "/v1/yonetim/kullanicilar", yoneticiye([](const Istek &, SahteSunucu &s, Json &) {
               Json liste = Json::array();
               for (const Json &k : s.veri()["kullanicilar"])
                   liste.push_back(hesapKaydi(k));
               return Yanit::json(Json{{"kullanicilar", liste}});
           }));

    s.ekle("POST", "/v1/yonetim/kullanicilar", yoneticiye([](const Istek &istek, SahteSunucu &s, Json &ben) {
               const Json &g = istek.json;
               const QString ad = metin(g, "ad_soyad").trimmed();
               const QString rol = metin(g, "rol");
               if (ad.isEmpty())
                   return gecersiz(QStringLiteral("Ad soyad boş olamaz."));
               if (rol != QLatin1String("ogretmen") && rol != QLatin1String("yonetici")
                   && rol != QLatin1String("dis_gorevli"))
                   return gecersiz(QStringLiteral("Geçersiz rol."));
               if (metin(g, "sifre").size() < 8)
                   return gecersiz(QStringLiteral("Şifre en az 8 karakter olmalı."));
               QString kullaniciAdi = metin(g, "kullanici_adi");
               if (!kullaniciAdi.isEmpty() && kullaniciAdiVar(s, kullaniciAdi))
                   return Yanit::hata(409, QStringLiteral("kullanici_adi_var"),
                                      QStringLiteral("Bu kullanıcı adı kullanılıyor."));
               if (kullaniciAdi.isEmpty()) {
                   const QString kok = asciiAd(ad);
                   kullaniciAdi = kok;
                   for (int n = 2; kullaniciAdiVar(s, kullaniciAdi); ++n)
                       kullaniciAdi = kok + QString::number(n);
               }
               Json &kullanicilar = s.veri()["kullanicilar"];
               Json yeni{{"id", sonrakiKimlik(kullanicilar, "k-")},
                         {"ad_soyad", ad.toStdString()},
                         {"kullanici_adi", kullaniciAdi.toStdString()},
                         {"sifre", g["sifre"]},
                         {"rol", rol.toStdString()},
                         {"sifre_degistirmeli", true},
                         {"kvkk_onayli", false},
                         {"aktif", true}};
               if (g.contains("gorev_yeri"))
                   yeni["gorev_yeri"] = g["gorev_yeri"];
               kullanicilar.push_back(yeni);
               islemKaydet(s, &ben, "ogretmen", ad + QStringLiteral(" hesabı açıldı."));
               return Yanit::json(Json{{"id", yeni["id"]}, {"kullanici_adi", yeni["kullanici_adi"]}});
           }));

    // A write on an account the user saw: a colleague deleted it and added
    // an administrator, whom the service gave the freed id.
    const SahteSunucu::Meslektas hesabaBaskasi = sahte::kimligeBaskasi(
        QStringLiteral("GET /v1/yonetim/kullanicilar"), [](SahteSunucu &s) -> Json & { return s.veri()["kullanicilar"]; },
        [](const Json &) {
            return Json{{"ad_soyad", "Ayşe Yılmaz"}, {"kullanici_adi", "ayse.yilmaz"}, {"sifre", "Ayse.Yilmaz.1"},
                        {"rol", "yonetici"},         {"sifre_degistirmeli", true},    {"kvkk_onayli", false},
                        {"aktif", true}};
        });
    s.meslektas("PATCH", "/v1/yonetim/kullanicilar/:id", hesabaBaskasi);
    s.meslektas("POST", "/v1/yonetim/kullanicilar/:id/sil", hesabaBaskasi);
    s.meslektas("POST", "/v1/yonetim/kullanicilar/:id/sifre", hesabaBaskasi);

    // One field of an account: its name, user name, role or state.
    s.ekle("PATCH", "/v1/yonetim/kullanicilar/:id", yoneticiye(hesapDegistir));

    s.ekle("POST", "/v1/yonetim/kullanicilar/:id/sil", yoneticiye([](const Istek &istek, SahteSunucu &s, Json &ben) {
               if (metin(istek.json, "onay") != QStringLiteral("SİL"))
                   return gecersiz(QStringLiteral("Silme onayı eksik."));
               const QString id = istek.parametre(QStringLiteral("id"));
               if (kimlikEsit(ben.value("id", Json()), id))
                   return Yanit::hata(409, QStringLiteral("kendini_silemez"),
                                      QStringLiteral("Kendi hesabınızı silemezsiniz."));
               if (!sil(s.veri()["kullanicilar"], id))
                   return bulunamadi();
               islemKaydet(s, &ben, "ogretmen", QStringLiteral("Bir hesap silindi."));
               return Yanit::json(Json{{"tamam", true}});
           }));

    s.ekle("POST", "/v1/yonetim/kullanicilar/:id/sifre", yoneticiye([](const Istek &istek, SahteSunucu &s, Json &ben) {
               Json *k = bul(s.veri()["kullanicilar"], istek.parametre(QStringLiteral("id")));
               if (!k)
                   return bulunamadi();
               const QString yeni = metin(istek.json, "yeni_sifre");
               if (yeni.size() < 8)
                   return gecersiz(QStringLiteral("Şifre en az 8 karakter olmalı."));
               if (const QString ret = metin(*k, "sifre_reddi"); !ret.isEmpty())
                   return Yanit::hata(409, QStringLiteral("sifre_verilemedi"), ret);
               (*k)["sifre"] = yeni.toStdString();
               (*k)["sifre_degistirmeli"] = true;
               islemKaydet(s, &ben, "ogretmen", metin(*k, "ad_soyad") + QStringLiteral(" adlı öğretmene yeni şifre verildi."));
               return Yanit::json(Json{{"tamam", true}});
           }));

    s.ekle("GET", "/v1/yonetim/oturumlar", yoneticiye([](const Istek &, SahteSunucu &s, Json &) {
               Json liste = Json::array();
               for (Json o : yonetim(s)["oturumlar"]) {
                   o.erase("kullanici_id");
                   liste.push_back(o);
               }
               return Yanit::json(Json{{"oturumlar", liste}});
           }));

    s.meslektas("DELETE", "/v1/yonetim/oturumlar/:id",
                sahte::kimligeBaskasi(QStringLiteral("GET /v1/yonetim/oturumlar"),
                                      [](SahteSunucu &s) -> Json & { return yonetim(s)["oturumlar"]; },
                                      [](const Json &) {
                                          return Json{{"kullanici_id", "k-ayse"}, {"ad_soyad", "Ayşe Demir"},
                                                      {"cihaz_adi", "Galaxy A54"}, {"uygulama_surumu", "2.4.1"},
                                                      {"son_kullanim", nullptr}};
                                      }));
    s.ekle("DELETE", "/v1/yonetim/oturumlar/:id", yoneticiye([](const Istek &istek, SahteSunucu &s, Json &ben) {
               if (!sil(yonetim(s)["oturumlar"], istek.parametre(QStringLiteral("id"))))
                   return bulunamadi();
               islemKaydet(s, &ben, "ogretmen", QStringLiteral("Bir cihazın oturumu kapatıldı."));
               return Yanit::json(Json{{"tamam", true}});
           }));
}

void okulUclari(SahteSunucu &s)
{
    // The principal, the title and every deputy, written together.
    s.butunKayit("PUT", "/v1/yonetim/okul/mudur",
                 {QStringLiteral("GET /v1/ben"),
                  [](SahteSunucu &s, const Istek &) {
                      Json &okul = s.veri()["okul"];
                      okul["mudur_adi"] = metin(okul, "mudur_adi") == QLatin1String("Selma Karaca") ? "Nuri Aksoy" : "Selma Karaca";
                      okul["mudur_yardimcilari"]["kelebek"] = "Orhan Tekin";
                      return Json{{"mudur_adi", okul["mudur_adi"]}, {"kelebek", "Orhan Tekin"}};
                  },
                  [](SahteSunucu &s, const Istek &, const Json &iz) {
                      const Json &okul = s.veri()["okul"];
                      return okul.value("mudur_adi", Json()) == iz["mudur_adi"]
                          && okul.value("mudur_yardimcilari", Json::object()).value("kelebek", Json()) == iz["kelebek"];
                  }});
    s.ekle("PUT", "/v1/yonetim/okul/mudur", yoneticiye([](const Istek &istek, SahteSunucu &s, Json &ben) {
               const Json &g = istek.json;
               if (!g.is_object() || !g.value("mudur_yardimcilari", Json()).is_object())
                   return gecersiz(QStringLiteral("Müdür yardımcıları eksik."));
               Json &okul = s.veri()["okul"];
               okul["mudur_adi"] = metin(g, "mudur_adi").toStdString();
               const QString unvan = metin(g, "mudur_unvani");
               okul["mudur_unvani"] = unvan.isEmpty() ? std::string("Okul Müdürü") : unvan.toStdString();
               okul["mudur_yardimcilari"] = g["mudur_yardimcilari"];
               islemKaydet(s, &ben, "ayarlar", QStringLiteral("Müdür ve müdür yardımcıları güncellendi."));
               return Yanit::json(Json{{"tamam", true}});
           }));

    // A write of the logo the user saw: a colleague uploaded another.
    const SahteSunucu::Meslektas logoMeslektasi{
        QStringLiteral("GET /v1/okul/logo"),
        [](SahteSunucu &s, const Istek &) {
            // A 1x1 PNG of its own.
            const std::string yeni = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";
            s.veri()["okul"]["logo"] = yeni;
            return Json(yeni);
        },
        [](SahteSunucu &s, const Istek &, const Json &iz) { return s.veri()["okul"].value("logo", Json()) == iz; }};
    s.meslektas("PUT", "/v1/yonetim/okul/logo", logoMeslektasi);
    s.meslektas("DELETE", "/v1/yonetim/okul/logo", logoMeslektasi);
    // The logo, as picked.
    s.ekle("PUT", "/v1/yonetim/okul/logo", yoneticiye([](const Istek &istek, SahteSunucu &s, Json &ben) {
               const QString tur = metin(istek.json, "tur");
               const QByteArray veri = QByteArray::fromBase64(metin(istek.json, "veri").toLatin1());
               if (tur != QLatin1String("image/png") && tur != QLatin1String("image/jpeg"))
                   return gecersiz(QStringLiteral("Logo PNG ya da JPEG olmalı."));
               if (veri.isEmpty() || veri.size() > 1024 * 1024)
                   return gecersiz(QStringLiteral("Logo en çok 1 MB olabilir."));
               s.veri()["okul"]["logo"] = metin(istek.json, "veri").toStdString();
               islemKaydet(s, &ben, "ayarlar", QStringLiteral("Okul logosu yüklendi."));
               return Yanit::json(Json{{"tamam", true}});
           }));

    s.ekle("DELETE", "/v1/yonetim/okul/logo", yoneticiye([](const Istek &, SahteSunucu &s, Json &ben) {
               s.veri()["okul"].erase("logo");
               islemKaydet(s, &ben, "ayarlar", QStringLiteral("Okul logosu silindi."));
               return Yanit::json(Json{{"tamam", true}});
           }));
}

// The read counts of an announcement to its recipients (by name).
Json duyuru(SahteSunucu &s, const Json &ben, const QString &metinYazisi, const Json &alicilar)
{
    const bool herkese = alicilar.is_null();
    Json adlar = Json::array();
    for (const Json &k : s.veri()["kullanicilar"]) {
        if (k.value("aktif", true) != true || k.value("id", Json()) == ben.value("id", Json()))
            continue;
        const bool secili = std::any_of(alicilar.begin(), alicilar.end(), [&](const Json &a) {
            return a.is_string() && kimlikEsit(k.value("id", Json()), QString::fromStdString(a.get<std::string>()));
        });
        if (herkese || secili)
            adlar.push_back(k.value("ad_soyad", ""));
    }
    Json &liste = yonetim(s)["duyurular"];
    return Json{{"id", sonrakiKimlik(liste)},  {"metin", metinYazisi.toStdString()},
                {"yazan", ben.value("ad_soyad", "")}, {"zaman", sahte::simdi()},
                {"herkese", herkese},          {"alici", adlar.size()},
                {"okuyan", 0},                 {"okumayanlar", adlar},
                {"geri_cekildi", nullptr}};
}

void duyuruUclari(SahteSunucu &s)
{
    auto liste = [](SahteSunucu &s) { return Yanit::json(Json{{"duyurular", yonetim(s)["duyurular"]}}); };

    s.ekle("GET", "/v1/yonetim/duyurular", yoneticiye([liste](const Istek &, SahteSunucu &s, Json &) { return liste(s); }));

    s.ekle("POST", "/v1/yonetim/duyurular", yoneticiye([liste](const Istek &istek, SahteSunucu &s, Json &ben) {
               const QString m = metin(istek.json, "metin");
               if (m.trimmed().isEmpty())
                   return gecersiz(QStringLiteral("Duyuru metni boş olamaz."));
               if (m.size() > 1000)
                   return gecersiz(QStringLiteral("Duyuru en çok 1000 karakter olabilir."));
               const Json alicilar = istek.json.value("alicilar", Json());
               if (!alicilar.is_null() && (!alicilar.is_array() || alicilar.empty()))
                   return gecersiz(QStringLiteral("Alıcı seçilmedi."));
               Json &duyurular = yonetim(s)["duyurular"];
               duyurular.insert(duyurular.begin(), duyuru(s, ben, m, alicilar));
               return liste(s);
           }));

    // A colleague withdrew the announcement the user saw and sent another,
    // to which the service gave its id.
    s.meslektas("DELETE", "/v1/yonetim/duyurular/:id",
                sahte::kimligeBaskasi(QStringLiteral("GET /v1/yonetim/duyurular"),
                                      [](SahteSunucu &s) -> Json & { return yonetim(s)["duyurular"]; },
                                      [](const Json &eski) {
                                          Json yeni = eski;
                                          yeni["metin"] = "Yarın 4. ders öğretmenler odasında kısa toplantı var.";
                                          yeni["yazan"] = "Hasan Çelik";
                                          yeni["geri_cekildi"] = nullptr;
                                          return yeni;
                                      }));
    s.ekle("DELETE", "/v1/yonetim/duyurular/:id", yoneticiye([liste](const Istek &istek, SahteSunucu &s, Json &) {
               Json *d = bul(yonetim(s)["duyurular"], istek.parametre(QStringLiteral("id")));
               if (!d)
                   return bulunamadi();
               (*d)["geri_cekildi"] = sahte::simdi();
               return liste(s);
           }));

    // Pages of the audit log, newest first; "once" asks for the entries
    // after the one with that id.
    s.ekle("GET", "/v1/yonetim/islem-kayitlari", yoneticiye([](const Istek &istek, SahteSunucu &s, Json &) {
               const QString tur = istek.sorgu.queryItemValue(QStringLiteral("tur"), QUrl::FullyDecoded);
               const bool sayfali = istek.sorgu.hasQueryItem(QStringLiteral("once"));
               const QString once = istek.sorgu.queryItemValue(QStringLiteral("once"), QUrl::FullyDecoded);
               const int boy = yonetim(s).value("islem_sayfasi", 20);
               Json sayfa = Json::array();
               bool basladi = !sayfali;
               bool devam = false;
               for (const Json &k : yonetim(s)["islem_kayitlari"]) {
                   const std::string kategori = k.value("kategori", k.value("tur", std::string()));
                   if (tur != QLatin1String("tumu") && kategori != tur.toStdString())
                       continue;
                   if (!basladi) {
                       basladi = kimlikEsit(k.value("id", Json()), once);
                       continue;
                   }
                   if (int(sayfa.size()) == boy) {
                       devam = true;
                       break;
                   }
                   sayfa.push_back(k);
               }
               return Yanit::json(Json{{"kayitlar", sayfa}, {"devam", devam}});
           }));
}

void ogrenciUclari(SahteSunucu &s)
{
    s.ekle("POST", "/v1/yonetim/veri/sil", yoneticiye([](const Istek &istek, SahteSunucu &s, Json &ben) {
               const QString ne = metin(istek.json, "ne");
               if (metin(istek.json, "onay") != QStringLiteral("SİL"))
                   return gecersiz(QStringLiteral("Silme onayı eksik."));
               if (sahte::gerekliMetin(istek.json, "sifre") != metin(ben, "sifre"))
                   return Yanit::hata(403, QStringLiteral("sifre_hatali"), QStringLiteral("Şifreniz yanlış."));
               Json &sayilar = yonetim(s)["kayit_sayilari"];
               qint64 silinen = 0;
               if (ne == QLatin1String("ogrenciler")) {
                   silinen = qint64(sahte::ogrenciler(s).size());
                   sahte::ogrenciler(s) = Json::array();
                   for (auto &[ad, sayi] : sayilar.items())
                       sayi = 0;
               } else if (sayilar.contains(ne.toStdString())) {
                   silinen = sayilar[ne.toStdString()].get<qint64>();
                   sayilar[ne.toStdString()] = 0;
               } else {
                   return gecersiz(QStringLiteral("Bilinmeyen kayıt türü."));
               }
               islemKaydet(s, &ben, "ayarlar", ne + QStringLiteral(" kalıcı olarak silindi."));
               return Yanit::json(Json{{"silinen", silinen}});
           }));
}

bool saatMetni(const Json &deger)
{
    static const QRegularExpression bicim(QStringLiteral("^\\d{1,2}:\\d{2}$"));
    return deger.is_string() && bicim.match(QString::fromStdString(deger.get<std::string>())).hasMatch();
}

bool aralikDogru(const Json &a)
{
    return a.is_object() && saatMetni(a.value("bas", Json())) && saatMetni(a.value("bit", Json()));
}

void okulGunuUclari(SahteSunucu &s)
{
    s.ekle("GET", "/v1/okul/ders-programi", [](const Istek &istek, SahteSunucu &s) {
        if (!s.oturumKullanicisi(istek))
            return SahteSunucu::oturumGecersiz();
        return Yanit::json(yonetim(s)["ders_programi"]);
    });

    // A week of bells.
    s.butunKayit("PUT", "/v1/yonetim/okul/ders-programi",
                 {QStringLiteral("GET /v1/okul/ders-programi"),
                  [](SahteSunucu &s, const Istek &) {
                      // A colleague moves the first bell of the first day with lessons.
                      for (Json &g : yonetim(s)["ders_programi"]["gunler"]) {
                          if (g.contains("dersler") && !g["dersler"].empty()) {
                              Json &ilk = g["dersler"][0];
                              ilk["bas"] = metin(ilk, "bas") == QLatin1String("08:25") ? "08:20" : "08:25";
                              return Json{{"gun", g["gun"]}, {"bas", ilk["bas"]}};
                          }
                      }
                      return Json();
                  },
                  [](SahteSunucu &s, const Istek &, const Json &iz) {
                      for (const Json &g : yonetim(s)["ders_programi"]["gunler"]) {
                          if (g["gun"] == iz["gun"])
                              return !g.value("dersler", Json::array()).empty() && g["dersler"][0].value("bas", Json()) == iz["bas"];
                      }
                      return false;
                  }});
    s.ekle("PUT", "/v1/yonetim/okul/ders-programi", yoneticiye([](const Istek &istek, SahteSunucu &s, Json &ben) {
               const Json gunler = istek.json.is_object() ? istek.json.value("gunler", Json()) : Json();
               if (!gunler.is_array())
                   return gecersiz(QStringLiteral("Günler bir liste olmalı."));
               for (const Json &g : gunler) {
                   const Json no = g.is_object() ? g.value("gun", Json()) : Json();
                   if (!no.is_number_integer() || no.get<qint64>() < 1 || no.get<qint64>() > 7)
                       return gecersiz(QStringLiteral("Gün 1 ile 7 arasında olmalı."));
                   const Json dersler = g.value("dersler", Json());
                   if (!dersler.is_array() || !std::all_of(dersler.begin(), dersler.end(), aralikDogru))
                       return gecersiz(QStringLiteral("Ders saatleri okunamadı."));
                   if (!g.value("ogle", Json()).is_null() && !aralikDogru(g["ogle"]))
                       return gecersiz(QStringLiteral("Öğle arası okunamadı."));
               }
               yonetim(s)["ders_programi"] = Json{{"gunler", gunler}};
               islemKaydet(s, &ben, "ayarlar", QStringLiteral("Ders saatleri güncellendi."));
               return Yanit::json(yonetim(s)["ders_programi"]);
           }));

    auto tatiller = [](SahteSunucu &s) { return Yanit::json(Json{{"tatiller", yonetim(s)["tatiller"]}}); };

    s.ekle("GET", "/v1/okul/tatiller", [tatiller](const Istek &istek, SahteSunucu &s) {
        if (!s.oturumKullanicisi(istek))
            return SahteSunucu::oturumGecersiz();
        return tatiller(s);
    });

    s.ekle("POST", "/v1/yonetim/okul/tatiller", yoneticiye([tatiller](const Istek &istek, SahteSunucu &s, Json &ben) {
               const QString ad = metin(istek.json, "ad").trimmed();
               const QDate bas = QDate::fromString(metin(istek.json, "baslangic"), QStringLiteral("yyyy-MM-dd"));
               const QDate bit = QDate::fromString(metin(istek.json, "bitis"), QStringLiteral("yyyy-MM-dd"));
               if (ad.isEmpty() || !bas.isValid() || !bit.isValid())
                   return gecersiz(QStringLiteral("Tatilin adı ve tarihleri gerekli."));
               if (bit < bas)
                   return gecersiz(QStringLiteral("Tatil başlamadan bitemez."));
               Json &liste = yonetim(s)["tatiller"];
               liste.push_back(Json{{"id", sonrakiKimlik(liste)}, {"ad", ad.toStdString()},
                                    {"baslangic", istek.json["baslangic"]}, {"bitis", istek.json["bitis"]}});
               std::stable_sort(liste.begin(), liste.end(), [](const Json &a, const Json &b) {
                   return a.value("baslangic", "") < b.value("baslangic", "");
               });
               islemKaydet(s, &ben, "ayarlar", ad + QStringLiteral(" tatili eklendi."));
               return tatiller(s);
           }));

    // A colleague deleted the holiday the user saw and added another, to
    // which the service gave its id.
    s.meslektas("DELETE", "/v1/yonetim/okul/tatiller/:id",
                sahte::kimligeBaskasi(QStringLiteral("GET /v1/okul/tatiller"),
                                      [](SahteSunucu &s) -> Json & { return yonetim(s)["tatiller"]; },
                                      [](const Json &eski) {
                                          Json yeni = eski;
                                          yeni["ad"] = "Veli toplantısı (okul kapalı)";
                                          return yeni;
                                      }));
    s.ekle("DELETE", "/v1/yonetim/okul/tatiller/:id", yoneticiye([tatiller](const Istek &istek, SahteSunucu &s, Json &ben) {
               if (!sil(yonetim(s)["tatiller"], istek.parametre(QStringLiteral("id"))))
                   return bulunamadi();
               islemKaydet(s, &ben, "ayarlar", QStringLiteral("Bir tatil silindi."));
               return tatiller(s);
           }));

    // The roll-call types live with the home page's fixture, which reads
    // their times too.
    // The times of every shown roll call, written together.
    s.butunKayit("PUT", "/v1/yonetim/pansiyon/tur-saatleri",
                 {QStringLiteral("GET /v1/pansiyon/turler"),
                  [](SahteSunucu &s, const Istek &) {
                      // A colleague's new time for the evening roll call.
                      Json &turler = s.veri()["ana_sayfa"]["pansiyon_turler"]["turler"];
                      Json *tur = nullptr;
                      for (Json &t : turler) {
                          if (t.value("aktif", false) == true && (!tur || metin(t, "ad") == QLatin1String("Giriş")))
                              tur = &t;
                      }
                      if (!tur)
                          return Json();
                      (*tur)["saat"] = metin(*tur, "saat") == QLatin1String("18:10") ? "18:20" : "18:10";
                      return Json{{"id", (*tur)["id"]}, {"saat", (*tur)["saat"]}};
                  },
                  [](SahteSunucu &s, const Istek &, const Json &iz) {
                      const Json *tur = bul(s.veri()["ana_sayfa"]["pansiyon_turler"]["turler"], metin(iz, "id"));
                      return tur && tur->value("saat", Json()) == iz["saat"];
                  }});
    s.ekle("PUT", "/v1/yonetim/pansiyon/tur-saatleri", yoneticiye([](const Istek &istek, SahteSunucu &s, Json &ben) {
               const Json saatler = istek.json.is_object() ? istek.json.value("saatler", Json()) : Json();
               if (!saatler.is_array())
                   return gecersiz(QStringLiteral("Saatler bir liste olmalı."));
               Json &turler = s.veri()["ana_sayfa"]["pansiyon_turler"]["turler"];
               Json yeni = turler;
               for (const Json &sa : saatler) {
                   Json *tur = bul(yeni, metin(sa, "id"));
                   const Json saat = sa.is_object() ? sa.value("saat", Json()) : Json();
                   if (!tur || !sa["id"].is_string())
                       return gecersiz(QStringLiteral("Bilinmeyen yoklama türü."));
                   if (!saat.is_null() && !saatMetni(saat))
                       return gecersiz(QStringLiteral("Saat SS:DD biçiminde olmalı."));
                   (*tur)["saat"] = saat;
               }
               turler = yeni;
               islemKaydet(s, &ben, "pansiyon", QStringLiteral("Pansiyon yoklama saatleri güncellendi."));
               return Yanit::json(s.veri()["ana_sayfa"]["pansiyon_turler"]);
           }));
}

} // namespace

SAHTE_UCLAR(yonetim)
{
    hesapUclari(s);
    okulUclari(s);
    duyuruUclari(s);
    ogrenciUclari(s);
    okulGunuUclari(s);
}
