/*
 * Works out which deputy serves on which weekday of a given week, and numbers the rotation periods
 * of dates. Fixed weekdays are settled first by sabitKonumlar; what is left goes either to a plain
 * modulo rotation or to a replay that counts duties in a Sayaclar. No counts are kept between
 * calls, so the same settings and the same holiday answers give the same rota. Inside, deputies
 * are positions in the list, and the functions that return a rota turn them back into ids at the
 * end.
 */
#include "cekirdek/nobet/nobet_dagilimi.h"

#include <QHash>

#include <array>
#include <cmath>
#include <vector>

namespace nobet_cizelgesi_ekrani {

namespace {

constexpr int haftaIciGunu = 5;

const QDate &ilkPazartesi()
{
    static const QDate gun(1970, 1, 5);
    return gun;
}

// Adding gun - 1 days to this date gives weekday gun: week 1 starts on 1970-01-12, so its
// Wednesday (3) is 1970-01-14.
QDate haftaninPazartesisi(qint64 hafta)
{
    return ilkPazartesi().addDays(7 * hafta);
}

// A deputy beyond the end of the mask list has no closed day. The shift needs gun between 0 and
// 63.
bool kapali(const QList<quint64> &maskeler, qsizetype idareci, int gun)
{
    return idareci < maskeler.size() && (maskeler[idareci] >> gun) & 1U;
}

// Fixed days by position in the deputy list, in the order they were made.
std::vector<std::pair<qsizetype, int>> sabitKonumlar(qsizetype n, const QList<int> &kendiGunleri,
                                                     const QList<quint64> &kapaliGunler, int kapasite)
{
    // Two passes, so that a chosen day is not lost to an earlier deputy without a choice. With
    // kapasite 1 and choices 3, 3, 0, the first deputy gets Wednesday, the second finds it full
    // and takes Monday in the second pass, and the third takes Tuesday. Choosers therefore come
    // first in the result, not in list order.
    std::vector<std::pair<qsizetype, int>> sonuc;
    // One slot more than the weekdays, so that weekday 1 to 5 is the index itself.
    std::vector<int> dolu(haftaIciGunu + 1, 0);
    std::vector<bool> sabit(size_t(n), false);
    for (qsizetype i = 0; i < n; ++i) {
        const int gun = kendiGunleri.value(i, 0);
        // A choice out of range or on a closed day is ignored, and the deputy is placed by the
        // second pass like one who chose nothing.
        if (gun < 1 || gun > haftaIciGunu || kapali(kapaliGunler, i, gun))
            continue;
        if (!sabit[size_t(i)] && dolu[size_t(gun)] < kapasite) {
            sabit[size_t(i)] = true;
            ++dolu[size_t(gun)];
            sonuc.emplace_back(i, gun);
        }
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (sabit[size_t(i)])
            continue;
        int secilen = 0;
        for (int gun = 1; gun <= haftaIciGunu; ++gun) {
            if (dolu[size_t(gun)] >= kapasite || kapali(kapaliGunler, i, gun))
                continue;
            // The strict comparison keeps the earliest weekday among equally empty ones.
            if (secilen == 0 || dolu[size_t(gun)] < dolu[size_t(secilen)])
                secilen = gun;
        }
        // With no open day that has room, the deputy gets no entry here but can still be picked
        // for free days.
        if (secilen == 0)
            continue;
        sabit[size_t(i)] = true;
        ++dolu[size_t(secilen)];
        sonuc.emplace_back(i, secilen);
    }
    return sonuc;
}

// The running counts that the balanced fills compare: over all replayed
// weeks, over the current week, and how many days a deputy can serve at all;
// with each deputy's closed weekdays and who already stands on the day being
// filled. The replay asks it tens of thousands of times a call.
struct Sayaclar
{
    std::vector<qint64> toplam;
    std::vector<int> hafta;
    std::vector<int> hizmet;
    std::vector<quint32> kapaliBitler;
    std::vector<char> gundeki;
    qsizetype son;

    Sayaclar(qsizetype n, const QList<quint64> &kapaliGunler)
        : toplam(size_t(n), 0), hafta(size_t(n), 0), hizmet(size_t(n), 0), kapaliBitler(size_t(n), 0),
          gundeki(size_t(n), 0), son(n - 1)
    {
        // Keeps bits 1 to 5 only, which is why the narrower type is enough.
        for (qsizetype d = 0; d < n && d < kapaliGunler.size(); ++d)
            kapaliBitler[size_t(d)] = quint32(kapaliGunler[d] & 0x3E);
    }

    // Leaves son alone: a fixed duty adds to the counts but does not move the round robin, which
    // the callers advance only after a choice by sec.
    void say(qsizetype d)
    {
        ++toplam[size_t(d)];
        ++hafta[size_t(d)];
    }

    // Round robin from the one after the last chosen, leaving out those
    // closed on the weekday and those already on the day; fewer duties in
    // total, then this week, then fewer servable days win; a full tie keeps
    // the one met first. -1 when nobody may take the day.
    qsizetype sec(int gun) const
    {
        // With toplam 4, 3, 3, hafta 0, 1, 0 and son 0, the round visits 1, 2, 0. Deputy 1 leads,
        // deputy 2 ties on the total but has fewer this week and replaces it, and deputy 0 has too
        // many, so the answer is 2.
        const qsizetype n = qsizetype(toplam.size());
        const quint32 bit = quint32(1) << gun;
        qsizetype en = -1;
        qsizetype d = son;
        for (qsizetype k = 0; k < n; ++k) {
            if (++d == n)
                d = 0;
            const size_t a = size_t(d);
            if ((kapaliBitler[a] & bit) || gundeki[a])
                continue;
            if (en < 0) {
                en = d;
                continue;
            }
            const size_t b = size_t(en);
            if (toplam[a] != toplam[b] ? toplam[a] < toplam[b]
                : hafta[a] != hafta[b] ? hafta[a] < hafta[b]
                                       : hizmet[a] < hizmet[b])
                en = d;
        }
        return en;
    }
};

std::map<int, qsizetype> dengeliKonumlar(qsizetype n, const std::map<int, qsizetype> &sabit,
                                         const QList<int> &bosGunler, const QList<quint64> &kapaliGunler,
                                         qint64 w, const TatilTesti &tatilMi)
{
    Sayaclar s(n, kapaliGunler);
    // Only the free weekdays count as servable. Someone with few of them wins a tie, since the
    // others have more chances later.
    for (qsizetype d = 0; d < n; ++d) {
        for (int gun : bosGunler)
            s.hizmet[size_t(d)] += kapali(kapaliGunler, d, gun) ? 0 : 1;
    }
    // The replay runs thousands of weeks: the week's choices live in a
    // fixed array, none when -1.
    std::array<qsizetype, haftaIciGunu + 1> haftaninki{};
    for (qint64 i = 0; i <= w; ++i) {
        const QDate pazartesi = haftaninPazartesisi(i);
        std::fill(s.hafta.begin(), s.hafta.end(), 0);
        // Fixed duties are counted before the free days are filled, so a deputy with a fixed day
        // already carries it when compared. A fixed day that falls on a holiday counts for nobody.
        for (const auto &[gun, d] : sabit) {
            if (!tatilMi || !tatilMi(pazartesi.addDays(gun - 1)))
                s.say(d);
        }
        // Emptied for each week, so after the loop only the choices of week w remain.
        haftaninki.fill(-1);
        for (int gun : bosGunler) {
            if (tatilMi && tatilMi(pazartesi.addDays(gun - 1)))
                continue;
            const qsizetype en = s.sec(gun);
            if (en < 0)
                continue;
            haftaninki[size_t(gun)] = en;
            s.say(en);
            // Carried over into the next day and the next week, so full ties go round the whole
            // list instead of falling to the first deputy each time.
            s.son = en;
        }
    }
    std::map<int, qsizetype> sonuc;
    for (int gun = 1; gun <= haftaIciGunu; ++gun) {
        if (haftaninki[size_t(gun)] >= 0)
            sonuc[gun] = haftaninki[size_t(gun)];
    }
    return sonuc;
}

} // namespace

qint64 haftaNo(const QDate &tarih)
{
    return (tarih.toJulianDay() - ilkPazartesi().toJulianDay()) / 7;
}

qint64 donusumDonemi(const QDate &tarih, const QString &siklik, const std::optional<QDate> &baslangic)
{
    const qint64 w = haftaNo(tarih);
    const int bolen = siklik == QLatin1String("iki_hafta")    ? 2
                      : siklik == QLatin1String("uc_hafta")   ? 3
                      : siklik == QLatin1String("dort_hafta") ? 4
                                                              : 0;
    if (bolen > 0) {
        const qint64 s = baslangic ? haftaNo(*baslangic) : 0;
        // Rounds down, not toward zero, so weeks before the start get periods of their own. With a
        // start in week 10 and two-week periods, week 9 gives -0.5 and so -1; truncation would
        // give 0, the period of weeks 10 and 11.
        return qint64(std::floor(double(w - s) / bolen));
    }
    // Consecutive across the new year: December 2024 is 24299 and January 2025 is 24300.
    if (siklik == QLatin1String("aylik"))
        return qint64(tarih.year()) * 12 + tarih.month() - 1;
    if (siklik == QLatin1String("donemlik")) {
        // August to January is one period and February to July the next: October 2024 and January
        // 2025 both give 4048, March 2025 gives 4049 and September 2025 gives 4050.
        const qint64 yil = tarih.year();
        if (tarih.month() >= 8)
            return yil * 2;
        if (tarih.month() == 1)
            return (yil - 1) * 2;
        return yil * 2 - 1;
    }
    return w;
}

SiraliHarita<QString, int> idareciSabitGunleri(const QStringList &idareciler, const QList<int> &kendiGunleri,
                                               const QList<quint64> &kapaliGunler, int kapasite)
{
    SiraliHarita<QString, int> sonuc;
    for (const auto &[i, gun] : sabitKonumlar(idareciler.size(), kendiGunleri, kapaliGunler, kapasite))
        sonuc.koy(idareciler[i], gun);
    return sonuc;
}

std::map<int, QString> dengeliArtanlar(const QStringList &idareciler, const std::map<int, QString> &sabitGunler,
                                       const QList<int> &bosGunler, const QList<quint64> &kapaliGunler,
                                       qint64 hafta, const TatilTesti &tatilMi)
{
    std::map<int, qsizetype> sabit;
    for (const auto &[gun, id] : sabitGunler) {
        // A fixed deputy who is no longer on the list is passed over, so that duty is counted for
        // nobody.
        if (const qsizetype i = idareciler.indexOf(id); i >= 0)
            sabit[gun] = i;
    }
    std::map<int, QString> sonuc;
    if (idareciler.isEmpty())
        return sonuc;
    for (const auto &[gun, d] : dengeliKonumlar(idareciler.size(), sabit, bosGunler, kapaliGunler, hafta, tatilMi))
        sonuc[gun] = idareciler[d];
    return sonuc;
}

std::map<int, QString> idareciDagilimi(const QStringList &idareciler, const QDate &hafta,
                                       const QList<int> &kendiGunleri, const QList<quint64> &kapaliGunler,
                                       const TatilTesti &tatilMi)
{
    std::map<int, QString> sonuc;
    const qsizetype n = idareciler.size();
    if (n == 0)
        return sonuc;
    std::map<int, qsizetype> sabit;
    // With a capacity of 1 no weekday comes twice, so no entry here overwrites another.
    for (const auto &[i, gun] : sabitKonumlar(n, kendiGunleri, kapaliGunler, 1))
        sabit[gun] = i;
    QList<int> bosGunler;
    for (int gun = 1; gun <= haftaIciGunu; ++gun) {
        if (!sabit.count(gun))
            bosGunler.append(gun);
    }
    const qint64 w = haftaNo(hafta);
    bool kapaliVar = false;
    // Only closures on free weekdays matter for the choice below, because sabitKonumlar has
    // already respected those on fixed days.
    for (int gun : bosGunler) {
        for (qsizetype d = 0; d < n; ++d)
            kapaliVar = kapaliVar || kapali(kapaliGunler, d, gun);
    }

    std::map<int, qsizetype> konumlar = sabit;
    if (w < 0 || (!tatilMi && !kapaliVar)) {
        // Plain rotation: each week goes on where the one before stopped.
        const qint64 m = bosGunler.size();
        for (qsizetype j = 0; j < bosGunler.size(); ++j) {
            // With three deputies and two free days, week 4 gives positions 2 and 0, and week 5
            // goes on with 1 and 2. Adding n before the second remainder keeps weeks below 0 in
            // range: week -1 gives 1 and 2, just before the 0 and 1 of week 0.
            const qint64 sira = ((w * m + j) % n + n) % n;
            konumlar[bosGunler[j]] = qsizetype(sira);
        }
    } else {
        if (tatilMi) {
            const QDate pazartesi = haftaninPazartesisi(w);
            // Takes out only the fixed days that are holidays this week. The replay still gets the
            // full sabit, since it tests the holidays of each week itself.
            std::erase_if(konumlar, [&](const auto &g) { return tatilMi(pazartesi.addDays(g.first - 1)); });
        }
        for (const auto &[gun, d] : dengeliKonumlar(n, sabit, bosGunler, kapaliGunler, w, tatilMi))
            konumlar[gun] = d;
    }
    for (const auto &[gun, d] : konumlar)
        sonuc[gun] = idareciler[d];
    return sonuc;
}

std::map<int, QStringList> idareciDagilimiCoklu(const QStringList &idareciler, const QDate &hafta,
                                                const QList<int> &kendiGunleri, const QList<quint64> &kapaliGunler,
                                                int gunlukSayi, const TatilTesti &tatilMi)
{
    std::map<int, QStringList> sonuc;
    if (gunlukSayi <= 1) {
        for (const auto &[gun, id] : idareciDagilimi(idareciler, hafta, kendiGunleri, kapaliGunler, tatilMi))
            sonuc[gun] = QStringList{id};
        return sonuc;
    }
    const qsizetype n = idareciler.size();
    if (n == 0)
        return sonuc;
    std::vector<std::vector<qsizetype>> sabit(haftaIciGunu + 1);
    for (const auto &[i, gun] : sabitKonumlar(n, kendiGunleri, kapaliGunler, gunlukSayi))
        sabit[size_t(gun)].push_back(i);

    Sayaclar s(n, kapaliGunler);
    // A weekday counts as servable when it is open, has a seat left after the fixed deputies, and
    // the deputy is not one of those.
    for (qsizetype d = 0; d < n; ++d) {
        for (int gun = 1; gun <= haftaIciGunu; ++gun) {
            const auto &g = sabit[size_t(gun)];
            const bool sabitte = std::find(g.begin(), g.end(), d) != g.end();
            if (!kapali(kapaliGunler, d, gun) && !sabitte && qsizetype(g.size()) < gunlukSayi)
                ++s.hizmet[size_t(d)];
        }
    }

    const qint64 w = haftaNo(hafta);
    // Each weekday's list of the week, kept between weeks so the replay
    // allocates nothing; a holiday has no list.
    std::vector<std::vector<qsizetype>> gunler(haftaIciGunu + 1);
    std::array<bool, haftaIciGunu + 1> listeVar{};
    // A week below 0 is worked out alone, from zero counts; other weeks are reached from week 0 so
    // that the totals have built up.
    for (qint64 i = w < 0 ? w : 0; i <= w; ++i) {
        const QDate pazartesi = haftaninPazartesisi(i);
        std::fill(s.hafta.begin(), s.hafta.end(), 0);
        for (int gun = 1; gun <= haftaIciGunu; ++gun) {
            listeVar[size_t(gun)] = !tatilMi || !tatilMi(pazartesi.addDays(gun - 1));
            if (!listeVar[size_t(gun)])
                continue;
            gunler[size_t(gun)].assign(sabit[size_t(gun)].begin(), sabit[size_t(gun)].end());
            // The fixed duties of the whole week are counted before any seat is filled, so
            // Monday's fill already knows who stands fixed on Friday.
            for (qsizetype d : sabit[size_t(gun)])
                s.say(d);
        }
        for (int gun = 1; gun <= haftaIciGunu; ++gun) {
            if (!listeVar[size_t(gun)])
                continue;
            auto &liste = gunler[size_t(gun)];
            for (qsizetype d : liste)
                s.gundeki[size_t(d)] = 1;
            // With three deputies, two seats, no choices, closures or holidays, each has one fixed
            // day from Monday to Wednesday. Week 0 then gives 0 and 1, 1 and 2, 2 and 0, 1 and 2,
            // 0 and 1.
            while (qsizetype(liste.size()) < gunlukSayi) {
                const qsizetype en = s.sec(gun);
                // Everyone left is closed on the day or already on it, so the day stays short of
                // gunlukSayi.
                if (en < 0)
                    break;
                liste.push_back(en);
                s.gundeki[size_t(en)] = 1;
                s.say(en);
                s.son = en;
            }
            // The marks hold for one day only; left set, they would bar these deputies from the
            // following days.
            for (qsizetype d : liste)
                s.gundeki[size_t(d)] = 0;
        }
    }
    for (int gun = 1; gun <= haftaIciGunu; ++gun) {
        const auto &liste = gunler[size_t(gun)];
        // The flag has to be tested as well as the list: on a holiday gunler still holds the list
        // of an earlier week.
        if (!listeVar[size_t(gun)] || liste.empty())
            continue;
        QStringList adlar;
        for (qsizetype d : liste)
            adlar.append(idareciler[d]);
        sonuc[gun] = adlar;
    }
    return sonuc;
}

} // namespace nobet_cizelgesi_ekrani
