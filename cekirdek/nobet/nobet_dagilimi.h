#pragma once

// The deputy-principal rota of the school duty roster and the rotation-period
// index of the duty places: pure functions of the rota settings. The server
// fills each new period's proposal from the same settings; these give the
// screens the same answer in advance.
//
// Weekdays are the school days 1 (Monday) to 5 (Friday). A deputy's closed
// days are a bit mask with bit k set for weekday k.

#include "ders_motoru/src/sirali_harita.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

namespace nobet_cizelgesi_ekrani {

using TatilTesti = std::function<bool(const QDate &)>;

// Whole weeks since Monday 1970-01-05, the division truncated toward zero
// (so the six days before that Monday are week 0 too).
qint64 haftaNo(const QDate &tarih);

// The rotation period of a day for a frequency key ("haftalik", "iki_hafta",
// "uc_hafta", "dort_hafta", "aylik", "donemlik"); two days share a period
// exactly when their indexes are equal.
qint64 donusumDonemi(const QDate &tarih, const QString &siklik, const std::optional<QDate> &baslangic = std::nullopt);

// Deputy to fixed weekday: own choices first, then the emptiest open days.
// `kendiGunleri` and `kapaliGunler` run parallel to `idareciler`; shorter
// lists mean no choice and no closed day for the rest.
SiraliHarita<QString, int> idareciSabitGunleri(const QStringList &idareciler, const QList<int> &kendiGunleri,
                                               const QList<quint64> &kapaliGunler, int kapasite = 1);

// One deputy a weekday for the week of `hafta`.
std::map<int, QString> idareciDagilimi(const QStringList &idareciler, const QDate &hafta,
                                       const QList<int> &kendiGunleri, const QList<quint64> &kapaliGunler,
                                       const TatilTesti &tatilMi = {});

// The free weekdays' deputies of week `hafta`, found by replaying every week
// from week 0 so that the counts are the same whichever week is asked for.
std::map<int, QString> dengeliArtanlar(const QStringList &idareciler, const std::map<int, QString> &sabitGunler,
                                       const QList<int> &bosGunler, const QList<quint64> &kapaliGunler,
                                       qint64 hafta, const TatilTesti &tatilMi = {});

// `gunlukSayi` deputies a weekday (fixed ones first), never one person twice
// on a day; holidays get none.
std::map<int, QStringList> idareciDagilimiCoklu(const QStringList &idareciler, const QDate &hafta,
                                                const QList<int> &kendiGunleri, const QList<quint64> &kapaliGunler,
                                                int gunlukSayi, const TatilTesti &tatilMi = {});

} // namespace nobet_cizelgesi_ekrani
