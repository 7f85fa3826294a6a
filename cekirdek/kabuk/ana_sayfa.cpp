/*
 * Builds the home page's texts, cards and warnings as plain values. The functions keep no state:
 * profile, summary and the current time come in as arguments. The summary is optional, and grup is
 * the gate to it: where a group is missing, the card is still made but has no status line.
 * modulKartlari puts the cards together in a fixed order, while uyariSutunu joins the profile's
 * warnings with the offline notice and the deletion requests.
 */
#include "cekirdek/kabuk/ana_sayfa.h"

#include "cekirdek/yonetim/gunun_akisi.h"

#include <QLocale>

namespace ana_menu {

namespace {

// Reads up to the terminating zero, so the text must be a terminated UTF-16 literal.
QString metin(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// A count of the summary as the server sent it; a missing one reads 0.
QString deger(const Json &grup, const char *anahtar)
{
    const auto it = grup.find(anahtar);
    if (it == grup.end() || it->is_null())
        return QStringLiteral("0");
    return gunun_akisi::metin(*it);
}

// The pointer leads into the summary itself and is valid only as long as that lives unchanged.
// Null stands for no summary, no such group, or a group that is not an object.
const Json *grup(const std::optional<Json> &ozet, const char *anahtar)
{
    if (!ozet || !ozet->is_object())
        return nullptr;
    const auto it = ozet->find(anahtar);
    return it != ozet->end() && it->is_object() ? &*it : nullptr;
}

// Sets the four fixed texts and leaves the rest at its defaults for the caller. Icon and section
// are separate keys: the exam card uses "sinav" for one and "kelebek" for the other.
ModulKartiBilgisi kart(const char16_t *baslik, const char16_t *aciklama, const char *ikon, const char *bolum)
{
    ModulKartiBilgisi k;
    k.baslik = metin(baslik);
    k.aciklama = metin(aciklama);
    k.ikon = QString::fromLatin1(ikon);
    k.bolum = QString::fromLatin1(bolum);
    return k;
}

ModulKartiBilgisi kiyafetKarti(const std::optional<Json> &ozet)
{
    ModulKartiBilgisi k = kart(u"Kıyafet Kontrol", u"Girişte numara veya isimle kılık kıyafet ihlali kaydı",
                               "kiyafet", "kiyafet");
    k.vurgu = yesil;
    const Json *kiyafet = grup(ozet, "kiyafet");
    if (!kiyafet)
        return k;
    const auto ihlal = kiyafet->find("ihlal");
    // Without a usable number the card makes no statement about today; claiming that there are no
    // violations would be wrong when the summary did not arrive.
    if (ihlal == kiyafet->end() || !ihlal->is_number())
        return k;
    const double sayi = ihlal->get<double>();
    if (sayi < 1) {
        k.durum = QStringLiteral("Bugün ihlal yok");
    } else {
        k.durum = QStringLiteral("Bugün ") + gunun_akisi::metin(*ihlal) + QStringLiteral(" ihlal");
        // Any count from 1 up turns the accent from green to red.
        k.vurgu = kirmizi;
    }
    return k;
}

// The roster cards: the pending acknowledgement closes the lock and wins
// over the duty word.
void nobetErisimi(ModulKartiBilgisi &k, const QStringList &tebligBekleyen, const QStringList &nobetler,
                  const QString &nobetSozcugu)
{
    if (!tebligBekleyen.isEmpty())
        k.erisim = metin(tebligBekliyor);
    else if (!nobetler.isEmpty())
        k.erisim = nobetSozcugu;
    // The duty places are shown even while an acknowledgement is pending; only the access word and
    // the lock depend on it. With both lists empty the lock is open and no word is set.
    k.erisimAcik = tebligBekleyen.isEmpty();
    if (!nobetler.isEmpty())
        k.durum = nobetler.join(QLatin1Char('\n'));
}

} // namespace

// The hours split into 0 to 4, 5 to 10, 11 to 16 and 17 to 23. An invalid time has hour -1 and
// falls into the first.
QString selam(const QTime &saat)
{
    const int s = saat.hour();
    if (s < 5)
        return QStringLiteral("İyi geceler");
    if (s < 11)
        return QStringLiteral("Günaydın");
    if (s < 17)
        return QStringLiteral("İyi günler");
    return QStringLiteral("İyi akşamlar");
}

// A text without a blank comes back whole; one that starts with a blank gives an empty name.
QString ilkAd(const QString &adSoyad)
{
    const qsizetype bosluk = adSoyad.indexOf(QLatin1Char(' '));
    return bosluk < 0 ? adSoyad : adSoyad.left(bosluk);
}

QString tarihYazisi(const QString &bugun)
{
    const QDate gun = QDate::fromString(bugun, Qt::ISODate);
    if (!gun.isValid())
        return bugun;
    // The day has no leading zero here: "2025-03-07" reads "7 Mart 2025, Cuma".
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(gun, QStringLiteral("d MMMM yyyy, dddd"));
}

// The tiles come in this fixed order whatever the order of the duties, and several can apply at
// once. The result is never empty, since the administrator's tile fills in when none of the three
// is found.
QList<GorevKarosu> bugunkuGorevler(const Kullanici &kullanici)
{
    QList<GorevKarosu> karolar;
    const QStringList &n = kullanici.nobetlerBugun;
    if (n.contains(QLatin1String("tasimali")))
        karolar.append({QStringLiteral("Taşımalı servis nöbetçisisiniz"), QStringLiteral("tasimali")});
    if (n.contains(QLatin1String("yemekhane")))
        karolar.append({QStringLiteral("Yemekhane nöbetçisisiniz"), QStringLiteral("yemekhane")});
    if (n.contains(QLatin1String("pansiyon")))
        karolar.append({QStringLiteral("Pansiyon nöbetçisisiniz"), QStringLiteral("pansiyon")});
    if (karolar.isEmpty())
        karolar.append({QStringLiteral("Yönetici olarak bütün modüllere erişiminiz var"), QStringLiteral("yonetim")});
    return karolar;
}

// Tells apart four cases: no group in the summary gives none, no round chosen for this moment
// gives "Bugün yoklama yok", a round without marks is not taken yet, and a marked one gives its
// counts, as in "Etüt: 40 var, 2 yok, 3 izinli".
std::optional<QString> pansiyonDurumu(const std::optional<Json> &ozet, const QMap<QString, int> &turSaatleri,
                                      const QDateTime &simdi)
{
    if (!grup(ozet, "pansiyon"))
        return std::nullopt;
    const std::optional<Json> tur = gunun_akisi::pansiyonTuruSec(ozet, turSaatleri, simdi);
    if (!tur)
        return QStringLiteral("Bugün yoklama yok");
    const QString ad = tur->is_object() && tur->contains("ad") ? gunun_akisi::metin((*tur)["ad"]) : QString();
    if (gunun_akisi::pansiyonIsaretli(*tur) != 0) {
        return ad + QStringLiteral(": ") + deger(*tur, "var") + QStringLiteral(" var, ") + deger(*tur, "yok")
            + QStringLiteral(" yok, ") + deger(*tur, "izinli") + QStringLiteral(" izinli");
    }
    return ad + QStringLiteral(": henüz alınmadı");
}

// The dress check and the weekly duty roster are there for every school; the other cards depend on
// their module being open. The order of the appends is the order of the result.
QList<ModulKartiBilgisi> modulKartlari(const Profil &profil, const std::optional<Json> &ozet,
                                       const QMap<QString, int> &turSaatleri, const QDateTime &simdi)
{
    const OkulBilgisi &okul = profil.okul;
    const Kullanici &ben = profil.kullanici;
    QList<ModulKartiBilgisi> kartlar;
    kartlar.append(kiyafetKarti(ozet));

    if (okul.modulAcik(QStringLiteral("tasimali"))) {
        ModulKartiBilgisi k = kart(u"Taşımalı Servis", u"Köy bazında sabah geliş ve akşam dönüş yoklaması",
                                   "tasimali", "tasimali");
        k.erisim = metin(yetkili);
        k.erisimAcik = true;
        k.vurgu = kehribar;
        if (const Json *servis = grup(ozet, "servis")) {
            // Both trips are measured against the same list: 18 in the morning, 0 in the evening
            // and 20 listed give "Sabah 18/20" over "Akşam 0/20".
            const QString liste = deger(*servis, "liste");
            k.durum = QStringLiteral("Sabah ") + deger(*servis, "sabah") + QLatin1Char('/') + liste
                + QStringLiteral("\nAkşam ") + deger(*servis, "aksam") + QLatin1Char('/') + liste;
        }
        kartlar.append(k);
    }
    if (okul.modulAcik(QStringLiteral("yemekhane"))) {
        ModulKartiBilgisi k = kart(u"Yemek Takip", u"Öğle yemeğinde numara veya isimle yemekhane yoklaması",
                                   "yemekhane", "yemekhane");
        k.erisim = metin(yetkili);
        k.erisimAcik = true;
        k.vurgu = yesil;
        if (const Json *yemek = grup(ozet, "yemek")) {
            k.durum = QStringLiteral("Bugün ") + deger(*yemek, "yiyen") + QLatin1Char('/') + deger(*yemek, "liste")
                + QStringLiteral(" yedi");
        }
        kartlar.append(k);
    }
    if (okul.modulAcik(QStringLiteral("pansiyon"))) {
        ModulKartiBilgisi k = kart(u"Pansiyon", u"Giriş, etüt ve yatış yoklamaları", "pansiyon", "pansiyon");
        k.erisim = metin(yetkili);
        k.erisimAcik = true;
        k.vurgu = camgobegi;
        k.durum = pansiyonDurumu(ozet, turSaatleri, simdi);
        kartlar.append(k);

        // The boarding module brings a second card, whose lock follows the boarding roster's own
        // acknowledgements and not those of the weekly roster below.
        ModulKartiBilgisi n = kart(u"Pansiyon Nöbet Çizelgesi", u"Aylık belletmen çizelgesi, gece nöbeti ve tebliğ",
                                   "pansiyonNobet", "pansiyon_nobet");
        n.vurgu = camgobegi;
        nobetErisimi(n, ben.pansiyonTebligBekleyen, ben.pansiyonNobeti, QStringLiteral("NÖBETÇİSİNİZ"));
        kartlar.append(n);
    }

    ModulKartiBilgisi nobet = kart(u"Nöbet Çizelgesi", u"Haftalık nöbet yerleri, dönüşüm ve tebliğ", "nobet", "nobet");
    nobet.vurgu = vurgu;
    nobetErisimi(nobet, ben.tebligBekleyen, ben.nobetYerleriBugun, QStringLiteral("BUGÜN NÖBETÇİSİNİZ"));
    kartlar.append(nobet);

    if (okul.modulAcik(QStringLiteral("tahta")))
        kartlar.append(kart(u"Etkileşimli Tahta", u"Günlük şifre, karekodla açma ve tahta kontrolü", "tahta", "tahta"));
    if (okul.modulAcik(QStringLiteral("kelebek")))
        kartlar.append(kart(u"Kelebek Sınav", u"Salonlar, karışık yerleşim, gözetmenler, çıktılar", "sinav", "kelebek"));
    if (okul.modulAcik(QStringLiteral("mesem_yoklama"))) {
        ModulKartiBilgisi k = kart(u"MESEM Yoklama", u"Ders yoklamaları, gün kararı ve MESEM programı", "mesem", "mesem");
        k.vurgu = yesil;
        k.erisimAcik = true;
        // Without today's figures the card stays open and green with no status. With 5 lessons and
        // 2 pending it turns amber and reads "Bugün 5 ders, bekleyen 2".
        if (const auto &m = ben.mesemBugun) {
            if (m->bekleyen >= 1) {
                k.erisim = QStringLiteral("YOKLAMA BEKLİYOR");
                k.vurgu = kehribar;
            }
            k.durum = m->bekleyen == 0
                ? QStringLiteral("Bugün %1 ders, hepsi alındı").arg(m->ders)
                : QStringLiteral("Bugün %1 ders, bekleyen %2").arg(m->ders).arg(m->bekleyen);
        }
        kartlar.append(k);
    }
    if (okul.modulAcik(QStringLiteral("ders_programi")))
        kartlar.append(kart(u"Ders Programı", u"aSc'den aktarma, haftalık çizelge, sürümler", "dersProgrami",
                            "ders_programi"));
    return kartlar;
}

QList<ModulKartiBilgisi> yonetimKartlari()
{
    return {kart(u"Yönetim & Ayarlar", u"Öğretmenler, nöbet çizelgesi, öğrenci listeleri", "yonetim", "yonetim"),
            kart(u"Raporlar & PDF", u"Haftalık çizelgeler, ihlal raporu", "raporlar", "raporlar")};
}

// Warnings that follow from the profile alone. They name no section to open, so the text itself
// has to say where to go.
QList<Uyari> uyarilar(const Profil &profil)
{
    QList<Uyari> liste;
    // Only an administrator sees this, as the remedy is in the administration pages.
    if (profil.kullanici.yoneticiMi() && profil.okul.yoneticiSayisi < 2) {
        liste.append({QStringLiteral("Okulunuzda tek yönetici var. Şifresi unutulursa okul kilitli kalmasın diye "
                                     "Yönetim & Ayarlar > Öğretmenler bölümünden ikinci bir yönetici belirleyin."),
                      kehribar, Uyari::Ikon::bilgi, std::nullopt});
    }
    if (profil.kullanici.silmeTalebi) {
        liste.append({QStringLiteral("Hesabınızın silinmesi için talebiniz okul yöneticisine iletildi. Geri almak "
                                     "için telefonda Profil sekmesini kullanın."),
                      kehribar, Uyari::Ikon::kisiSilme, std::nullopt});
    }
    return liste;
}

// The order is by position, not colour: the offline notice first, then the profile's warnings,
// then the deletion requests. The last is the only one that leads to a section, and the names are
// shown to administrators only, even if the list is filled for someone else.
QList<Uyari> uyariSutunu(bool cevrimdisi, const Profil &profil, const QStringList &silmeIsteyenler)
{
    QList<Uyari> liste;
    if (cevrimdisi) {
        liste.append({QStringLiteral("Sunucuya ulaşılamadı. Kayıt yapmak için internet bağlantısı gerekir."),
                      kehribar, Uyari::Ikon::bilgi, std::nullopt});
    }
    liste.append(uyarilar(profil));
    if (profil.kullanici.yoneticiMi() && !silmeIsteyenler.isEmpty())
        liste.append({silmeTalebiMetni(silmeIsteyenler), kirmizi, Uyari::Ikon::kisiSilme, QStringLiteral("yonetim")});
    return liste;
}

// Expects at least one name, which uyariSutunu checks before calling. One name opens the sentence
// itself; two give "2 kişi hesabının silinmesini istedi: " and both names joined by commas.
QString silmeTalebiMetni(const QStringList &adlar)
{
    QString metin = adlar.size() == 1 ? adlar.first() + QStringLiteral(" hesabının")
                                      : QString::number(adlar.size()) + QStringLiteral(" kişi hesabının");
    metin += QStringLiteral(" silinmesini istedi");
    if (adlar.size() > 1)
        metin += QStringLiteral(": ") + adlar.join(QStringLiteral(", "));
    return metin + QStringLiteral(". Görmek için dokunun (Yönetim & Ayarlar > Öğretmenler).");
}

// Picks the names of users with a deletion request out of the service's answer. An answer of
// another shape gives an empty list instead of an error, and entries that are not objects are
// passed over.
QStringList silmeIsteyenler(const Json &cevap)
{
    QStringList adlar;
    if (!cevap.is_object())
        return adlar;
    const auto liste = cevap.find("kullanicilar");
    if (liste == cevap.end() || !liste->is_array())
        return adlar;
    for (const Json &k : *liste) {
        if (!k.is_object())
            continue;
        const auto talep = k.find("silme_talebi");
        // Any value but null counts as a request; its content is not looked at.
        if (talep == k.end() || talep->is_null())
            continue;
        const auto ad = k.find("ad_soyad");
        // A user without a name still adds an empty entry, so the number of people in the warning
        // stays right.
        adlar.append(ad == k.end() || ad->is_null() ? QString() : gunun_akisi::metin(*ad));
    }
    return adlar;
}

} // namespace ana_menu
