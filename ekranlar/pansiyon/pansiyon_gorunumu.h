#pragma once

// What the boarding roll-call screen works out from the loaded day at every
// redraw, without widgets: the students a group filter and a search keep,
// the texts of the filter, the leave button, the chips and the rows.

#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"
#include "raporlar/rapor_verileri.h"

#include <QList>
#include <QString>

#include <optional>

// The group filter: everybody, the students of other institutions, or one
// room (the empty room standing for the students without one).
struct PansiyonGrubu
{
    enum class Tur { hepsi, kurumDisi, oda };
    Tur tur = Tur::hepsi;
    QString oda;

    static PansiyonGrubu odasi(const QString &oda) { return {Tur::oda, oda}; }
    bool operator==(const PansiyonGrubu &) const = default;
};

// A chip: its label, and whether it is the chosen one.
template <typename Deger>
struct PansiyonCipi
{
    Deger deger;
    QString etiket;
    bool secili = false;

    bool operator==(const PansiyonCipi &) const = default;
};

// One student row at the chosen roll call.
struct PansiyonSatiri
{
    QString ogrenciId;
    QString ad;
    QString ayrinti;
    std::optional<QString> kurumCipi;
    std::optional<QString> izinSatiri;
    // The covering leave's line as it shows once no hand mark hides it;
    // none when no leave covers the roll call.
    std::optional<QString> izniSatiri;
    // "var", "yok", "izinli", else empty (no button selected).
    QString durum;

    bool operator==(const PansiyonSatiri &) const = default;
};

namespace pansiyon_gorunumu {

// The students still on the boarding list, in the day's order.
QList<Ogrenci> listedekiler(const PansiyonGunu &gun);
// The students the group filter and the search keep, in the day's order;
// `arama` holds the day's students.
QList<Ogrenci> suzulmus(const OgrenciAramasi &arama, const PansiyonGrubu &grup, const QString &aramaMetni);
// The filter's suffix in texts: "", " (kurum dışı öğrenciler)", " (Oda 12)".
QString suzgecMetni(const PansiyonGrubu &grup);

// The roll call chosen after a load: the one chosen before while the day
// still has it, else the first active one, else the first, else none.
std::optional<QString> secilecekTur(const PansiyonGunu &gun, const std::optional<QString> &onceki);
// The group filter kept after a load, or "everybody" when the day no longer
// has such students.
PansiyonGrubu kalacakGrup(const PansiyonGunu &gun, const PansiyonGrubu &grup);

QString izinDugmesiEtiketi(const PansiyonGunu &gun);
// "Etüt  12/40" per roll call: marked over listed, filter and search aside.
QList<PansiyonCipi<QString>> turCipleri(const PansiyonGunu &gun, const QList<Ogrenci> &listedekiler,
                                        const std::optional<QString> &secili);
// Empty when no room is filled in and no student is of another institution.
QList<PansiyonCipi<PansiyonGrubu>> grupCipleri(const PansiyonGunu &gun, const PansiyonGrubu &secili);

// "No 12  •  9-A  •  Oda 3  •  listeden çıkmış"; stays the same at every
// roll call.
QString ayrintiSatiri(const Ogrenci &ogrenci);
std::optional<QString> kurumCipi(const Ogrenci &ogrenci);
// The leave's type and, for a leave the student is under without a hand
// mark, its return; none unless the state is "izinli".
std::optional<QString> izinSatiri(const PansiyonGunu &gun, const QString &ogrenciId, const QString &turId);
// The line of the leave that covers the student at the roll call, with its
// return, as it shows without a hand mark; none when no leave covers it.
std::optional<QString> izniSatiri(const PansiyonGunu &gun, const QString &ogrenciId, const QString &turId);
// The lines a hand "izinli" given by a press can show: each active leave
// type's name, and "İzinli" for none.
QStringList elleIzinSatirlari(const PansiyonGunu &gun);

// "Hastane 2  •  Türü belirtilmemiş 1".
QString izinTuruOzeti(const SiraliHarita<QString, int> &sayilar);

} // namespace pansiyon_gorunumu
