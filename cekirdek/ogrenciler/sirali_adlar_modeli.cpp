/*
 * Reads a school's named items from a JSON answer, lets a screen reorder and check them, and turns
 * them back into a save body. oku gives a plain list that the caller owns and hands to the other
 * functions; nothing is kept here between calls. The list's order is what govde writes out, so a
 * move by tasi reaches the server only through it.
 */
#include "cekirdek/ogrenciler/sirali_adlar_modeli.h"

#include "cekirdek/tablolar/excel_okuma.h"

namespace sirali_adlar {

namespace {

QString metin(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    if (it == nesne.end() || !it->is_string())
        throw TurHatasi(std::string("metin bekleniyordu: ") + anahtar);
    return QString::fromStdString(it->get<std::string>());
}

// The plain, language-independent lower case: these checks compare the
// letters as typed, so "BIYIK" becomes "biyik", not "bıyık".
QString duzKucuk(const QString &s)
{
    return s.toLower();
}

} // namespace

QList<Ad> oku(const Json &cevap, const QString &anahtar)
{
    // An answer that is not an object gets the end iterator, so one test below covers it and a
    // missing key.
    const auto liste = cevap.is_object() ? cevap.find(anahtar.toStdString()) : cevap.end();
    if (liste == cevap.end() || !liste->is_array())
        throw TurHatasi("ad listesi bekleniyordu");
    QList<Ad> aktifler;
    QList<Ad> digerleri;
    for (const Json &e : *liste) {
        if (!e.is_object())
            throw TurHatasi("ad nesnesi bekleniyordu");
        Ad ad;
        ad.id = metin(e, "id");
        ad.ad = metin(e, "ad");
        const auto aktif = e.find("aktif");
        // A missing or non-boolean flag reads as inactive, although a fresh Ad starts active.
        ad.aktif = aktif != e.end() && aktif->is_boolean() && aktif->get<bool>();
        if (const auto c = e.find("cinsiyet"); c != e.end() && c->is_string())
            ad.cinsiyet = QString::fromStdString(c->get<std::string>());
        (ad.aktif ? aktifler : digerleri).append(ad);
    }
    return aktifler + digerleri;
}

Json govde(const QList<Ad> &adlar, const QString &anahtar, bool cinsiyetli)
{
    Json liste = Json::array();
    for (const Ad &a : adlar) {
        Json e = Json::object();
        // An unsaved item goes out with no id key at all, not with a null one.
        if (a.id)
            e["id"] = a.id->toStdString();
        e["ad"] = a.ad.toStdString();
        e["aktif"] = a.aktif;
        if (cinsiyetli)
            e["cinsiyet"] = a.cinsiyet ? Json(a.cinsiyet->toStdString()) : Json();
        liste.push_back(std::move(e));
    }
    Json g = Json::object();
    g[anahtar.toStdString()] = std::move(liste);
    return g;
}

void tasi(QList<Ad> &adlar, int a, int b)
{
    // b may equal the size, meaning after the last item; a may not.
    if (a < 0 || a >= adlar.size() || b < 0 || b > adlar.size())
        return;
    const Ad ad = adlar.takeAt(a);
    // Taking out a shifts later items down by one: in A B C D, a=0 and b=3 inserts at 2, giving B
    // C A D.
    adlar.insert(a < b ? b - 1 : b, ad);
}

qsizetype eklemeYeri(const QList<Ad> &adlar)
{
    // Scans rather than counting active items, since tasi can mix the two groups.
    for (qsizetype i = 0; i < adlar.size(); ++i) {
        if (!adlar[i].aktif)
            return i;
    }
    return adlar.size();
}

// Inactive items count too, as does the item being renamed if it is still in the list.
bool adVar(const QList<Ad> &adlar, const QString &ad)
{
    const QString aranan = duzKucuk(ad);
    for (const Ad &a : adlar) {
        if (duzKucuk(a.ad) == aranan)
            return true;
    }
    return false;
}

qsizetype aktifSayisi(const QList<Ad> &adlar)
{
    return std::count_if(adlar.begin(), adlar.end(), [](const Ad &a) { return a.aktif; });
}

std::optional<QString> kriterCinsiyetTahmini(const QString &ad)
{
    const QString k = duzKucuk(ad);
    // Both spellings are needed: typed "bıyık" keeps its dotless letters, while "BIYIK" lowers to
    // "biyik". This group is tested first, so a name with words from both gives "E".
    for (const char *s : {"sakal", "bıyık", "biyik"}) {
        if (k.contains(QString::fromUtf8(s)))
            return QStringLiteral("E");
    }
    for (const char *s : {"makyaj", "oje", "ruj"}) {
        if (k.contains(QLatin1String(s)))
            return QStringLiteral("K");
    }
    return std::nullopt;
}

QString ilkHarfiBuyuk(const QString &isim)
{
    if (isim.isEmpty())
        return isim;
    return excel_okuma::trBuyuk(isim.left(1)) + isim.mid(1);
}

} // namespace sirali_adlar
