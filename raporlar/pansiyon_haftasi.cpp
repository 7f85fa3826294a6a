/*
 * Merges the days of one boarding week into a single list of roll calls and a single list of
 * students, then answers questions about any day against them. Parsing reads the days first and
 * derives both lists and each day's set of roll call ids from them, so a day and its set share one
 * index. Marks, totals and counts all go through the one state lookup, and the free functions at
 * the end do the room filter and the short forms for narrow columns.
 */
#include "raporlar/pansiyon_haftasi.h"

#include "cekirdek/ortak/json_okuma.h"

#include <algorithm>

PansiyonHaftasi PansiyonHaftasi::json(const Json &cevap)
{
    PansiyonHaftasi h;
    for (const Json &g : json_okuma::nesneler(json_okuma::nesne(cevap, "pansiyon haftası"), "gunler"))
        h.gunler.append(PansiyonGunu::json(g));

    QSet<QString> turIdleri;
    QHash<QString, qsizetype> ogrenciYeri;
    for (const PansiyonGunu &g : h.gunler) {
        QSet<QString> bugunku;
        for (const PansiyonTuru &t : g.turler) {
            bugunku.insert(t.id);
            if (!turIdleri.contains(t.id)) {
                turIdleri.insert(t.id);
                h.turler.append(t);
            }
        }
        h.gunTurleri_.append(std::move(bugunku));
        for (const Ogrenci &o : g.ogrenciler) {
            const auto it = ogrenciYeri.constFind(o.id);
            if (it == ogrenciYeri.cend()) {
                ogrenciYeri.insert(o.id, h.ogrenciler.size());
                h.ogrenciler.append(o);
            } else {
                // The later record takes the earlier one's place, so the positions already kept in
                // the hash stay right.
                h.ogrenciler[*it] = o;
            }
        }
    }
    // Sorting comes last because it moves the students away from their hashed positions, and
    // because the room may change until the latest record is in.
    std::stable_sort(h.ogrenciler.begin(), h.ogrenciler.end(),
                     [](const Ogrenci &a, const Ogrenci &b) { return rapor_verileri::odaSirasi(a, b) < 0; });
    return h;
}

QStringList PansiyonHaftasi::odalar() const
{
    return rapor_verileri::odalar(ogrenciler);
}

QList<Ogrenci> PansiyonHaftasi::listelenen(const QString &oda) const
{
    return rapor_verileri::odadakiler(ogrenciler, oda);
}

std::optional<QString> PansiyonHaftasi::durum(qsizetype gun, const QString &ogrenciId, const QString &turId) const
{
    // The set lookup relies on `gunTurleri_` having one entry for each entry of `gunler`.
    if (gun < 0 || gun >= gunler.size() || !gunTurleri_[gun].contains(turId))
        return std::nullopt;
    return gunler[gun].durum(ogrenciId, turId);
}

PansiyonHaftasi::Ozet PansiyonHaftasi::ozet(const QString &ogrenciId) const
{
    Ozet o;
    for (qsizetype g = 0; g < gunler.size(); ++g) {
        for (const PansiyonTuru &t : turler) {
            const std::optional<QString> d = durum(g, ogrenciId, t.id);
            // An empty optional equals no string, so a day without this roll call adds to none of
            // the three totals.
            if (d == QLatin1String("izinli"))
                ++o.izinli;
            else if (d == QLatin1String("var"))
                ++o.varSayisi;
            else if (d == QLatin1String("yok"))
                ++o.yok;
        }
    }
    return o;
}

int PansiyonHaftasi::sayi(qsizetype gun, const QString &turId, const QString &isaret,
                          const QList<Ogrenci> &liste) const
{
    int n = 0;
    for (const Ogrenci &o : liste)
        n += durum(gun, o.id, turId) == isaret ? 1 : 0;
    return n;
}

namespace rapor_verileri {

QList<Ogrenci> odadakiler(const QList<Ogrenci> &ogrenciler, const QString &oda)
{
    if (hepsiMi(oda))
        return ogrenciler;
    QList<Ogrenci> sonuc;
    for (const Ogrenci &o : ogrenciler) {
        if (o.oda == oda)
            sonuc.append(o);
    }
    return sonuc;
}

QString kisaYoklamaAdi(const QString &ad, qsizetype turSayisi)
{
    if (ad.size() <= 3)
        return ad;
    // With "Akşam", three roll calls in the week give "Akş" and four give "A".
    return ad.left(turSayisi <= 3 ? 3 : 1);
}

QString isaretHarfi(const std::optional<QString> &durum)
{
    if (durum == QLatin1String("var"))
        return QStringLiteral("V");
    if (durum == QLatin1String("yok"))
        return QStringLiteral("Y");
    if (durum == QLatin1String("izinli"))
        return QStringLiteral("İ");
    return {};
}

} // namespace rapor_verileri
