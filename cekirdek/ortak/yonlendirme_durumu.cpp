/*
 * Remembers closed tours and computes where a tour balloon goes. A tour counts as closed when its
 * key is in the in-memory set of this run or in the stored JSON list; closing for good writes to
 * both, and showing the tours again empties both.
 */
#include "cekirdek/ortak/yonlendirme_durumu.h"

#include "cekirdek/ortak/depo.h"

#include <QStringList>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

QSet<QString> &buAcilista()
{
    static QSet<QString> kume;
    return kume;
}

// The list of tours closed for good, kept as JSON text. Anything unreadable
// counts as an empty list.
QStringList kaliciListe()
{
    const std::optional<QString> metin = tercih::metin(tercih::yonlendirmeKapali);
    if (!metin)
        return {};
    // With exceptions switched off, broken JSON gives a discarded value, which fails the array
    // test below.
    const nlohmann::json liste = nlohmann::json::parse(metin->toStdString(), nullptr, false);
    QStringList sonuc;
    if (!liste.is_array())
        return sonuc;
    for (const auto &oge : liste) {
        if (oge.is_string())
            sonuc.append(QString::fromStdString(oge.get<std::string>()));
    }
    return sonuc;
}

// std::clamp requires lo <= hi; a too narrow area gives the lower bound.
double sinirla(double deger, double alt, double ust)
{
    return std::max(alt, std::min(deger, ust));
}

} // namespace

const QSet<QString> &Yonlendirme::buAcilistaKapatilan()
{
    return buAcilista();
}

bool Yonlendirme::kapaliMi(const QString &kimlik)
{
    if (buAcilista().contains(kimlik))
        return true;
    return kaliciListe().contains(kimlik);
}

void Yonlendirme::kapat(const QString &kimlik, bool kalici)
{
    buAcilista().insert(kimlik);
    if (!kalici)
        return;
    // Rebuilding the list drops duplicates already stored: a, b, a closed with c is written as a,
    // b, c.
    QStringList liste;
    for (const QString &oge : kaliciListe()) {
        if (!liste.contains(oge))
            liste.append(oge);
    }
    if (!liste.contains(kimlik))
        liste.append(kimlik);
    nlohmann::json yazi = nlohmann::json::array();
    for (const QString &oge : std::as_const(liste))
        yazi.push_back(oge.toStdString());
    tercih::metinYaz(tercih::yonlendirmeKapali, QString::fromStdString(yazi.dump()));
}

void Yonlendirme::yenidenGoster()
{
    buAcilista().clear();
    tercih::sil(tercih::yonlendirmeKapali);
}

YonlendirmeKonumu YonlendirmeKonumu::hesapla(const QRectF &hedef, const QSizeF &alan)
{
    const double a = alan.width();
    const double h = alan.height();
    const double w = a >= 380 ? 340 : a - 24;
    const double merkez = hedef.center().x();
    // The balloon is centred on the target but keeps 12 px from the area's edges. In an area 400
    // wide with the target's centre at 20, the width is 340 and the left edge -150 becomes 12; the
    // shift is then 162, and the arrow, at 8 from the edge, is held at 18.
    const double sol = sinirla(sinirla(merkez, 0, a) - w / 2, 12, a - w - 12);
    const double alti = h - hedef.bottom();
    const double ustu = hedef.top();

    YonlendirmeKonumu k;
    // Below wins with 220 px of room or simply more room than above; a tie under 220 goes above.
    k.altta = alti >= 220 || alti > ustu;
    k.kaydirma = sol + w / 2 - merkez;
    k.genislik = w;
    k.okKonumu = sinirla(merkez - sol, 18, w - 18);
    return k;
}
