/*
 * Reads the answer to a date-range request into class-days, turns each student's decision into a
 * value code and compares those codes with the rows of the page to settle what may be written.
 * Data goes from gunler through the nested json readers, each handing its children down, to
 * emesemPlani, which matches students and rows by number. kayitGovdesi later builds the record of
 * a transfer from the same kodlar that degisti uses, so a stored record and a later comparison
 * rest on one coding. The functions at the end clamp the range and bring the site's root to the
 * form that the prefix check relies on.
 */
#include "cekirdek/mesem/emesem.h"

#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/mesem/mesem_modeli.h"
#include "cekirdek/ortak/sunucu_adresleri.h"

#include "kavrola_yapilandirma.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

using namespace json_okuma;

namespace {

// Day and month carry no leading zero: 2025-03-05 becomes 5.3.2025.
QString gunBicimi(const QDate &t)
{
    return QStringLiteral("%1.%2.%3").arg(t.day()).arg(t.month()).arg(t.year());
}

} // namespace

EmesemOgrencisi EmesemOgrencisi::json(const Json &d)
{
    EmesemOgrencisi o;
    o.id = metin(d, "id");
    if (const Json *n = alan(d, "numara"))
        o.numara = metinHali(*n);
    o.ad = metinYoksaBos(d, "ad");
    o.soyad = metinYoksaBos(d, "soyad");
    o.karar = metinYaDaYok(d, "karar");
    o.neden = metinYaDaYok(d, "neden");
    o.yok = tamSayi(d, "yok", 0);
    return o;
}

QString EmesemOgrencisi::tamAd() const
{
    // Trimming removes the joining space when either part is empty.
    return QString(ad + QLatin1Char(' ') + soyad).trimmed();
}

std::optional<EmesemAktarimKaydi> EmesemAktarimKaydi::json(const Json &d)
{
    if (!d.is_object())
        return std::nullopt;
    EmesemAktarimKaydi k;
    k.zaman = mesem_modeli::zamanOku(metin(d, "zaman"), "zaman");
    k.aktaran = metinYoksaBos(d, "aktaran");
    tamSayi(d, "yazilan", 0);
    tamSayi(d, "atlanan", 0);
    // The order of the pairs has no meaning, since degisti looks them up by id.
    if (const Json *degerler = alan(d, "degerler")) {
        const Json &n = nesne(*degerler, "degerler");
        for (auto it = n.begin(); it != n.end(); ++it)
            k.degerler.append({QString::fromStdString(it.key()), tamSayi(n, it.key().c_str(), std::nullopt)});
    }
    return k;
}

// The date comes from the enclosing day, which has already checked it, so gun() is valid for
// class-days read this way.
EmesemSinifGunu EmesemSinifGunu::json(const QString &tarih, const Json &d)
{
    EmesemSinifGunu g;
    g.tarih = tarih;
    g.birim = metinYoksaBos(d, "birim");
    g.sinif = metin(d, "sinif");
    g.ders = tamSayi(d, "ders", 0);
    g.alinan = tamSayi(d, "alinan", 0);
    herNesne(d, "ogrenciler", [&](const Json &o) { g.ogrenciler.append(EmesemOgrencisi::json(o)); });
    if (const Json *a = alan(d, "aktarim"))
        g.aktarim = EmesemAktarimKaydi::json(*a);
    return g;
}

// The unit is part of the key because two units may each have a class of the same name on the same
// day.
QString EmesemSinifGunu::anahtar() const
{
    return tarih + QLatin1Char('|') + birim + QLatin1Char('|') + sinif;
}

QDate EmesemSinifGunu::gun() const
{
    return QDate::fromString(tarih, Qt::ISODate);
}

// Students without a code are left out, so the list may be shorter than ogrenciler.
EmesemKodlari EmesemSinifGunu::kodlar() const
{
    EmesemKodlari sonuc;
    for (const EmesemOgrencisi &o : ogrenciler) {
        if (const std::optional<int> kod = emesem::emesemKodu(o.karar, o.neden))
            sonuc.append({o.id, *kod});
    }
    return sonuc;
}

// Picks students with a yok count above zero and no decision; emesemKodu gives these no code, so
// kodlar leaves them out.
QList<EmesemOgrencisi> EmesemSinifGunu::kararsiz() const
{
    QList<EmesemOgrencisi> sonuc;
    for (const EmesemOgrencisi &o : ogrenciler) {
        if (o.yok > 0 && !o.karar)
            sonuc.append(o);
    }
    return sonuc;
}

// A class-day without a transfer record counts as unchanged.
bool EmesemSinifGunu::degisti() const
{
    if (!aktarim)
        return false;
    const EmesemKodlari simdiki = kodlar();
    QHash<QString, int> eski;
    for (const auto &[id, kod] : aktarim->degerler)
        eski.insert(id, kod);
    // Equal sizes plus a match for each current id prove the two sets equal, given unique ids.
    // With a:1, b:2 recorded, a:1 alone differs by size, and a:1, c:2 differs because c is not
    // found.
    if (simdiki.size() != eski.size())
        return true;
    for (const auto &[id, kod] : simdiki) {
        const auto it = eski.constFind(id);
        if (it == eski.cend() || *it != kod)
            return true;
    }
    return false;
}

QString EmesemSinifGunu::etiket() const
{
    return sinif + QLatin1Char(' ') + gunBicimi(gun());
}

EmesemGunu EmesemGunu::json(const Json &d)
{
    EmesemGunu g;
    g.tarih = metin(d, "tarih");
    // Checked before the classes are read, because they take over this text as their own date.
    if (!QDate::fromString(g.tarih, Qt::ISODate).isValid())
        throw DegerBicimiHatasi("tarih okunamadı");
    g.tatil = metinYaDaYok(d, "tatil");
    herNesne(d, "siniflar", [&](const Json &s) { g.siniflar.append(EmesemSinifGunu::json(g.tarih, s)); });
    return g;
}

// The codes cover each student that has one, including those whose row was left alone. With three
// rows written, two already right and one note, yazilan is 5 and atlanan is 1.
Json EmesemSonucu::kayitGovdesi() const
{
    // Starting from an object keeps degerler an empty object, not null, when no student has a
    // code.
    Json degerler = Json::object();
    for (const auto &[id, kod] : sinifGunu.kodlar())
        degerler[id.toStdString()] = kod;
    return Json{{"tarih", sinifGunu.tarih.toStdString()},
                {"birim", sinifGunu.birim.toStdString()},
                {"sinif", sinifGunu.sinif.toStdString()},
                {"degerler", std::move(degerler)},
                {"yazilan", yazilanlar.size() + zatenYazili.size()},
                {"atlanan", notlar.size()}};
}

namespace emesem {

// The reason outranks the length of absence: "tam" with "raporlu" gives 4, not 1. Without a
// decision there is no code, even if a reason is present.
std::optional<int> emesemKodu(const std::optional<QString> &karar, const std::optional<QString> &neden)
{
    if (!karar)
        return std::nullopt;
    if (neden == QLatin1String("raporlu"))
        return 4;
    if (neden == QLatin1String("izinli"))
        return 8;
    if (*karar == QLatin1String("tam"))
        return 1;
    if (*karar == QLatin1String("sabah") || *karar == QLatin1String("ogleden_sonra"))
        return 2;
    return std::nullopt;
}

// Knows more codes than emesemKodu yields, because the notes also name values found on the page. A
// code outside the list, such as 5, reads "kod 5".
QString emesemDegerAdi(int kod)
{
    switch (kod) {
    case 1: return QStringLiteral("Tam Gün");
    case 2: return QStringLiteral("Yarım Gün");
    case 3: return QStringLiteral("Geç");
    case 4: return QStringLiteral("Raporlu");
    case 7: return QStringLiteral("Faaliyet");
    case 8: return QStringLiteral("İzinli");
    case 9: return QStringLiteral("Nöbetçi");
    case 10: return QStringLiteral("Sağlık Kurulu Raporu");
    case 11: return QStringLiteral("Sevkli");
    case 12: return QStringLiteral("Doğal Afet");
    case 13: return QStringLiteral("Okuldan Uzaklaştırma");
    case 14: return QStringLiteral("Yangın");
    case 15: return QStringLiteral("Tutuklanma");
    case 16: return QStringLiteral("Tedbir Kararı");
    default: return QStringLiteral("kod ") + QString::number(kod);
    }
}

// The school year starts in September, and January still belongs to its first term: January 2025
// gives "2024 - 2025 I. Dönem", February 2025 "2024 - 2025 II. Dönem", September 2025 "2025 - 2026
// I. Dönem".
QString emesemDonemi(const QDate &tarih)
{
    const int y = tarih.year();
    const int m = tarih.month();
    if (m >= 9)
        return QStringLiteral("%1 - %2 I. Dönem").arg(y).arg(y + 1);
    if (m == 1)
        return QStringLiteral("%1 - %2 I. Dönem").arg(y - 1).arg(y);
    return QStringLiteral("%1 - %2 II. Dönem").arg(y - 1).arg(y);
}

QString emesemSinifAnahtari(const QString &ad)
{
    // Hyphen and en dash count as the same, with or without spaces around them: "10 – A" becomes
    // "10-A". "10 A" has no dash and stays a different key.
    static const QRegularExpression tire(QStringLiteral("\\s*[-\u2013]\\s*"));
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    QString k = excel_okuma::trBuyuk(ad);
    k.replace(tire, QStringLiteral("-"));
    k.replace(bosluk, QStringLiteral(" "));
    return k.trimmed();
}

// Text that is not a plain whole number is returned trimmed but otherwise unchanged, so "12A"
// matches just itself. "+5" gives "5", "-007" gives "-7" and "-0" gives "0". The zero-stripping
// loop stops before the last digit, so "000" ends as "0" and not as empty text.
QString numaraAnahtari(const QString &metin)
{
    const QString t = metin.trimmed();
    qsizetype i = 0;
    const bool eksi = t.startsWith(QLatin1Char('-'));
    if (eksi || t.startsWith(QLatin1Char('+')))
        i = 1;
    if (i >= t.size())
        return t;
    for (qsizetype j = i; j < t.size(); ++j) {
        if (t[j] < QLatin1Char('0') || t[j] > QLatin1Char('9'))
            return t;
    }
    // Written out digit by digit, so a number of any length keeps its value.
    while (i < t.size() - 1 && t[i] == QLatin1Char('0'))
        ++i;
    const QString rakamlar = t.mid(i);
    return eksi && rakamlar != QLatin1String("0") ? QLatin1Char('-') + rakamlar : rakamlar;
}

// A row is written just when it holds no value, meaning below 1, and the student has a code; a
// differing value on the page is kept and noted. For code 1 and number 123, row "0123" with -1 is
// planned as "0123" to 1, with 1 it is already written, and with 4 it gets a note.
EmesemPlani emesemPlani(const EmesemSinifGunu &gun, const QList<EmesemSatiri> &satirlar)
{
    // If two rows share a key, the later one replaces the earlier.
    QHash<QString, EmesemSatiri> sayfa;
    for (const EmesemSatiri &r : satirlar)
        sayfa.insert(numaraAnahtari(r.no), r);
    QSet<QString> bizde;
    for (const EmesemOgrencisi &o : gun.ogrenciler)
        bizde.insert(numaraAnahtari(o.numara));

    EmesemPlani plan;
    // Keeps one entry per row text: a second student meeting the same row replaces the code but
    // not the position.
    auto yaz = [&plan](const QString &no, int kod) {
        for (auto &[n, k] : plan.yazilacak) {
            if (n == no) {
                k = kod;
                return;
            }
        }
        plan.yazilacak.append({no, kod});
    };
    for (const EmesemOgrencisi &o : gun.ogrenciler) {
        const std::optional<int> c = emesemKodu(o.karar, o.neden);
        const auto it = sayfa.constFind(numaraAnahtari(o.numara));
        if (it == sayfa.cend()) {
            if (c)
                plan.notlar.append({o.numara, QStringLiteral("e-MESEM listesinde yok (bizde ") + emesemDegerAdi(*c)
                                                  + QStringLiteral(")")});
            continue;
        }
        const EmesemSatiri &r = *it;
        if (!c) {
            if (r.deger > 0)
                plan.notlar.append({o.numara, QStringLiteral("bizde karar yok, e-MESEM'de ") + emesemDegerAdi(r.deger)
                                                  + QStringLiteral(" yazılı; dokunulmadı")});
        } else if (*c == r.deger) {
            plan.zatenYazili.append(o.numara);
        } else if (r.deger < 1) {
            // Uses the row's own text rather than the student's number, since the two may differ
            // in leading zeros.
            yaz(r.no, *c);
        } else {
            plan.notlar.append({o.numara, QStringLiteral("e-MESEM'de ") + emesemDegerAdi(r.deger)
                                              + QStringLiteral(" yazılı, bizde ") + emesemDegerAdi(*c)
                                              + QStringLiteral("; dokunulmadı")});
        }
    }
    // The first loop starts from the students, so page rows with a value but no matching student
    // are picked up here.
    for (const EmesemSatiri &r : satirlar) {
        if (r.deger >= 1 && !bizde.contains(numaraAnahtari(r.no)))
            plan.notlar.append({r.no, QStringLiteral("bizim listede yok, e-MESEM'de ") + emesemDegerAdi(r.deger)
                                          + QStringLiteral(" yazılı; dokunulmadı")});
    }
    return plan;
}

QList<EmesemGunu> gunler(const Json &yanit)
{
    QList<EmesemGunu> sonuc;
    herNesne(yanit, "gunler", [&](const Json &g) { sonuc.append(EmesemGunu::json(g)); });
    return sonuc;
}

QString aralikYolu(const QDate &bas, const QDate &bit)
{
    return QStringLiteral("/v1/yonetim/mesem/emesem?baslangic=") + bas.toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral("&bitis=") + bit.toString(QStringLiteral("yyyy-MM-dd"));
}

// A difference of 30 days spans 31 dates. 1 January to 15 February is 45 days apart and becomes 16
// January to 15 February; a start after the end is pulled back to the end, leaving one day.
QPair<QDate, QDate> aralikSiniri(const QDate &bas, const QDate &bit)
{
    if (bas.daysTo(bit) > 30)
        return {bit.addDays(-30), bit};
    return {std::min(bas, bit), bit};
}

std::optional<QString> kokAyristir(const QString &metin)
{
    const QUrl adres(metin.trimmed(), QUrl::StrictMode);
    if (!sunucu_adresleri::izinli(adres) || !adres.userInfo().isEmpty() || adres.hasQuery() || adres.hasFragment()
        || (adres.path() != QLatin1String("/") && !adres.path().isEmpty()))
        return std::nullopt;
    QUrl kok = adres;
    // The closing slash is what makes emesemSayfasiMi's prefix test end at the host: without it, a
    // longer host name beginning with the same text would match too.
    kok.setPath(QStringLiteral("/"));
    return kok.toString(QUrl::FullyEncoded);
}

// An environment value that kokAyristir refuses is passed over in favour of the build's setting.
// If that is refused as well, the result is empty.
QString kokAdres()
{
    const QByteArray ortam = qgetenv("KAVROLA_EMESEM");
    if (!ortam.isEmpty()) {
        if (const std::optional<QString> kok = kokAyristir(QString::fromUtf8(ortam)))
            return *kok;
    }
    return kokAyristir(QStringLiteral(KAVROLA_EMESEM_ADRESI)).value_or(QString());
}

bool emesemSayfasiMi(const QString &adres, const QString &kok)
{
    // Every text starts with an empty one, so without the first test an empty root would accept
    // any address.
    return !kok.isEmpty() && adres.startsWith(kok);
}

} // namespace emesem
