/*
 * Reads the lunch roll call from the server's answer, refusing it as a whole when a required part
 * is wrong, and computes the summary card's figures and a name's initials. The eaters become a
 * set, so a repeated id counts once.
 */
#include "cekirdek/pansiyon/yemek_yoklamasi.h"

#include "cekirdek/ortak/json_okuma.h"

#include <algorithm>
#include <cmath>

using namespace json_okuma;

YemekBugun YemekBugun::json(const Json &cevap)
{
    nesne(cevap, "yemek yoklaması");
    YemekBugun b;
    b.bugun = metin(cevap, "bugun");
    b.listeSayisi = tamSayi(cevap, "liste_sayisi", std::nullopt);
    const Json *yiyenler = liste(cevap, "yiyenler");
    if (!yiyenler)
        throw TurHatasi("liste bekleniyordu: yiyenler");
    const QStringList idler = metinListesi(cevap, "yiyenler");
    b.yiyenler = QSet<QString>(idler.begin(), idler.end());
    const Json *son = liste(cevap, "son");
    if (!son)
        throw TurHatasi("liste bekleniyordu: son");
    for (const Json &oge : *son) {
        nesne(oge, "son");
        const QString zaman = metin(oge, "zaman");
        const QDateTime an = QDateTime::fromString(zaman, Qt::ISODateWithMs);
        if (!an.isValid())
            throw DegerBicimiHatasi("geçersiz zaman: " + zaman.toStdString());
        const Json *ogrenci = alan(oge, "ogrenci");
        if (!ogrenci)
            throw TurHatasi("nesne bekleniyordu: ogrenci");
        // Times with an offset or in UTC are converted; one without a zone is already read as
        // local.
        b.son.append({Ogrenci::json(*ogrenci), an.timeSpec() == Qt::LocalTime ? an : an.toLocalTime()});
    }
    return b;
}

YemekOzetSayilari YemekOzetSayilari::hesapla(int yiyen, int liste)
{
    YemekOzetSayilari s;
    s.yiyen = yiyen;
    s.liste = liste;
    // An empty list gives 0 instead of a division by zero. With 30 of 40 the ratio is 0.75, 10
    // wait and 75 % is shown; 45 of 40 is held at 1, with none waiting.
    s.oran = liste <= 0 ? 0.0 : std::clamp(double(yiyen) / liste, 0.0, 1.0);
    // The inner max keeps the upper bound at 0 or more, as std::clamp is undefined when the bounds
    // cross.
    s.bekleyen = std::clamp(liste - yiyen, 0, std::max(liste, 0));
    s.yuzde = int(std::lround(s.oran * 100));
    return s;
}

namespace yemek_yoklamasi {

QString basHarfler(const QString &tamAd)
{
    QString sonuc;
    for (const QString &parca : tamAd.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Skipping empty parts guarantees a first character here, even after double spaces.
        sonuc += parca.front();
        if (sonuc.size() == 2)
            break;
    }
    return sonuc;
}

} // namespace yemek_yoklamasi
