/*
 * Helpers around a generation run that keep no state of their own: they bound the candidate
 * counts, format a duration, rank finished candidates, warn about day limits and merge a solver
 * result back into its starting document. Ranking reads the teacher-day total through the summary
 * lookup, so a candidate without that value ranks as if it were 0.
 */
#include "cekirdek/ders_programi/program_olusturma.h"

#include "ders_motoru/src/motor.h"

#include <QHash>

#include <algorithm>

namespace program_olusturma {

// With 8 processors this gives 4, with 3 it gives 2; a count of 0 or 1 still gives 1.
int varsayilanAdaySayisi(int islemci)
{
    return std::clamp(islemci - 1, 1, 4);
}

int enCokAdaySayisi(int islemci)
{
    return std::clamp(islemci, 1, 8);
}

qint64 ozetDegeri(const DogrulamaSonucu &sonuc, const char *anahtar)
{
    const qint64 *d = sonuc.ozet.bul(QString::fromLatin1(anahtar));
    return d ? *d : 0;
}

QString sureMetni(std::chrono::milliseconds sure)
{
    // Part seconds are cut, not rounded: 7900 ms shows 0:07. A negative duration shows 0:00.
    const qint64 saniye = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(sure).count());
    return QString::number(saniye / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(saniye % 60, 2, 10, QLatin1Char('0'));
}

void sirala(QList<OlusanAday> &adaylar)
{
    auto gunler = [](const OlusanAday &a) { return ozetDegeri(a.sonuc, "ogretmen_gun_toplami"); };
    std::stable_sort(adaylar.begin(), adaylar.end(), [&](const OlusanAday &a, const OlusanAday &b) {
        if (a.sonuc.ihlaller.size() != b.sonuc.ihlaller.size())
            return a.sonuc.ihlaller.size() < b.sonuc.ihlaller.size();
        return gunler(a) < gunler(b);
    });
}

QStringList gunSiniriUyarilari(const ProgramBelgesi &belge)
{
    const QList<Yerlesim> kilitliler = belge.kilitliler();
    QStringList uyarilar;
    for (const auto &[id, ogretmen] : belge.okul.ogretmenler) {
        const std::optional<QString> engel = motor::gunSiniriEngeli(belge.okul, ogretmen, kilitliler);
        if (engel && ogretmen.enCokGun)
            uyarilar.append(ogretmen.ad + QStringLiteral(": en çok ") + QString::number(*ogretmen.enCokGun)
                            + QStringLiteral(" gün olmaz, ") + *engel);
    }
    return uyarilar;
}

QList<Yerlesim> tamYerlesimler(const ProgramBelgesi &taban, bool yalnizYerlesmemis, const QList<Yerlesim> &aday)
{
    auto anahtar = [](const Yerlesim &y) -> QString {
        return y.atama + QLatin1Char('\x1f') + QString::number(y.gun) + QLatin1Char(':') + QString::number(y.saat)
            + QLatin1Char(':') + QString::number(y.uzunluk);
    };
    QList<Yerlesim> sonuc = aday;
    // Unmatched candidate placements by their place, first ones first.
    QHash<QString, QList<qsizetype>> bos;
    // Walks backwards so that takeLast below hands out the lowest index first: equal placements at
    // 2 and 5 are stored as 5, 2, and 2 goes first.
    for (qsizetype i = sonuc.size() - 1; i >= 0; --i)
        bos[anahtar(sonuc[i])].append(i);
    QList<Yerlesim> tasinan;
    for (const Yerlesim &y : taban.yerlesimler) {
        const Atama *atama = taban.okul.atamalar.bul(y.atama);
        if (atama && atama->programDisi) {
            tasinan.append(y);
            continue;
        }
        // In a full rebuild the candidate replaces the unlocked placements, so the old ones are
        // dropped here.
        if (!yalnizYerlesmemis && !y.kilitli)
            continue;
        QList<qsizetype> &adaylar = bos[anahtar(y)];
        if (adaylar.isEmpty()) {
            tasinan.append(y);
            continue;
        }
        // Taking the index out uses it up, so two equal document placements never claim the same
        // candidate entry.
        Yerlesim &eslesen = sonuc[adaylar.takeLast()];
        eslesen.derslikler = y.derslikler;
        eslesen.kilitli = y.kilitli;
    }
    sonuc.append(tasinan);
    return sonuc;
}

} // namespace program_olusturma
