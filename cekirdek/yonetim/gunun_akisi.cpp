/*
 * Picks the boarding roll call that is current, from two JSON answers. pansiyonSaatleri maps each
 * roll call's name to its time, and pansiyonTuruSec looks the summary's roll calls up in that map.
 * The name is the only link between the two, so both sides form it with the same ad(). Missing or
 * wrongly typed fields count as empty or zero.
 */
#include "cekirdek/yonetim/gunun_akisi.h"

namespace gunun_akisi {

namespace {

// 1440, one more than the last minute of a day (1439), so a roll call whose time is unknown never
// counts as due.
constexpr int gunBoyu = 24 * 60;

std::optional<int> tamsayi(const QString &parca)
{
    bool tamam = false;
    const int deger = parca.toInt(&tamam);
    return tamam ? std::optional<int>(deger) : std::nullopt;
}

qint64 sayi(const Json &nesne, const char *anahtar)
{
    if (!nesne.is_object())
        return 0;
    const auto it = nesne.find(anahtar);
    if (it == nesne.end() || !it->is_number())
        return 0;
    // Bounded before the cast, since converting a double outside the qint64 range is undefined.
    if (it->is_number_float())
        return static_cast<qint64>(qBound(-1e15, it->get<double>(), 1e15));
    return it->get<qint64>();
}

QString ad(const Json &tur)
{
    if (!tur.is_object())
        return QStringLiteral("null");
    const auto it = tur.find("ad");
    return it == tur.end() ? QStringLiteral("null") : metin(*it);
}

} // namespace

QString metin(const Json &deger)
{
    if (deger.is_string())
        return QString::fromStdString(deger.get<std::string>());
    return QString::fromStdString(deger.dump());
}

QMap<QString, int> pansiyonSaatleri(const Json &cevap)
{
    QMap<QString, int> saatler;
    if (!cevap.is_object())
        return saatler;
    const auto turler = cevap.find("turler");
    if (turler == cevap.end() || !turler->is_array())
        return saatler;
    for (const Json &tur : *turler) {
        if (!tur.is_object() || !tur.contains("saat"))
            continue;
        const QStringList parcalar = metin(tur["saat"]).split(QLatin1Char(':'));
        // "07:30" gives 450; "07:30:00" has three parts and is skipped.
        if (parcalar.size() != 2)
            continue;
        const auto saat = tamsayi(parcalar[0]);
        const auto dakika = tamsayi(parcalar[1]);
        if (!saat || !dakika)
            continue;
        saatler.insert(ad(tur), *saat * 60 + *dakika);
    }
    return saatler;
}

std::optional<Json> pansiyonTuruSec(const std::optional<Json> &ozet, const QMap<QString, int> &saatler,
                                    const QDateTime &an)
{
    if (!ozet || !ozet->is_object())
        return std::nullopt;
    const auto pansiyon = ozet->find("pansiyon");
    if (pansiyon == ozet->end() || !pansiyon->is_object())
        return std::nullopt;
    const auto turler = pansiyon->find("turler");
    if (turler == pansiyon->end() || !turler->is_array() || turler->empty())
        return std::nullopt;

    const int simdi = an.time().hour() * 60 + an.time().minute();
    const Json *enGec = nullptr;
    int enGecSaat = -1;
    for (const Json &tur : *turler) {
        const int saat = saatler.value(ad(tur), gunBoyu);
        // Among roll calls of the same latest time the later one counts.
        if (saat <= simdi && saat >= enGecSaat) {
            enGec = &tur;
            enGecSaat = saat;
        }
    }
    // With roll calls at 08:00 (480) and 19:00 (1140), noon (720) picks the first. Before 08:00
    // none is due, and the search below takes the last one that has marks.
    if (enGec)
        return *enGec;
    for (auto it = turler->rbegin(); it != turler->rend(); ++it) {
        if (pansiyonIsaretli(*it) > 0)
            return *it;
    }
    return turler->front();
}

qint64 pansiyonIsaretli(const Json &tur)
{
    return sayi(tur, "var") + sayi(tur, "yok") + sayi(tur, "izinli");
}

} // namespace gunun_akisi
