#pragma once

// The school day as the settings editors keep it: times of day, the weekly
// bell schedule, the boarding roll-call times and the holidays' dates.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <nlohmann/json.hpp>

namespace ders_programi {

using Json = nlohmann::ordered_json;

// A time of day is whole minutes after midnight; nothing wraps at midnight,
// so 1470 is written 24:30.
QString saatYazisi(int dakika);

// The strict reading of a time text: one or two ASCII digits, a colon and
// two ASCII digits, nothing around them; no range check (99:99 is 6039).
std::optional<int> saatDakikasi(const Json &deger);

// The picker's hour and minute for a time of day: the hour modulo 24.
std::pair<int, int> secicidekiSaat(int dakika);

// One span of the day: a lesson or the lunch break.
struct DersSaati
{
    int bas = 0;
    int bit = 0;
    bool operator==(const DersSaati &) const = default;
};

struct Gun
{
    QList<DersSaati> dersler;
    std::optional<DersSaati> ogle;

    bool operator==(const Gun &) const = default;
    // A copy of its own, as given to every day a day is copied to.
    Gun kopya() const { return *this; }
};

inline constexpr int enCokDers = 14;

// "Pazartesi" … "Pazar" and "Pzt" … "Paz" for weekdays 1 to 7; the number
// itself for any other.
QString gunAdi(qint64 gun);
QString gunKisaAdi(qint64 gun);

// The week as the school set it: days in the server's order, then the days
// added since in the order they were added. Days outside 1 to 7 are kept and
// sent back untouched.
class HaftaProgrami
{
public:
    // Raises TurHatasi when `gunler` is not a list, a day not an object, its
    // `gun` not a whole number or its `dersler` not a list. Lessons and lunch
    // breaks whose times do not read strictly are left out.
    static HaftaProgrami coz(const Json &cevap);
    // {"gunler": [{gun, dersler: [{bas, bit}], ogle: {bas, bit} or null}]}
    Json json() const;

    bool var(qint64 gun) const;
    // The day, added empty at the end when the week has none yet.
    Gun &gun(qint64 no);
    const Gun *bul(qint64 no) const;
    int dersSayisi(qint64 gun) const;
    QList<qint64> gunler() const;
    // The week as far as it tells a colleague's change: the days in the
    // order of their numbers, without those that have neither a lesson nor
    // a lunch break (a day that is not there is a day without lessons).
    Json oz() const;
    // The same lessons and lunch breaks on every day, whatever the days'
    // order.
    bool ayni(const HaftaProgrami &diger) const { return oz() == diger.oz(); }

private:
    QList<std::pair<qint64, Gun>> gunler_;
};

// The edits of the bell schedule editor.
// A new last lesson of 40 minutes: 10 minutes after the last one, or 08:30.
void dersEkle(Gun &gun);
// A new start; when it reaches the end, the span keeps its length (40 when it
// had none or less).
void baslangicAyarla(DersSaati &ders, int bas);
// The lunch break of 45 minutes from the end of the fifth lesson, else of
// the last one, else from 12:20.
void ogleAc(Gun &gun);

// The notice after copying a day: "Pazartesi saatleri Salı, Cuma günlerine
// kopyalandı. Kaydetmeyi unutmayın."
QString kopyaBildirimi(qint64 kaynak, QList<qint64> hedefler);

// The roll-call types that the boarding times editor shows and their times.
struct PansiyonSaatleriVerisi
{
    // The active types (aktif exactly true) as they came.
    QList<Json> turler;
    // One entry per shown type, in their order: id and time.
    QList<std::pair<QString, std::optional<int>>> saatler;

    // Raises TurHatasi when `turler` is not a list or a shown type's `id` is
    // not a text.
    static PansiyonSaatleriVerisi al(const Json &cevap);
    std::optional<int> saat(const QString &id) const;
    void saatAyarla(const QString &id, std::optional<int> saat);
    // {"saatler": [{"id", "saat": "HH:MM" or null}]} for every shown type.
    Json govde() const;
    // What of a types answer (`okunan`) a save of the types shown here
    // carries: each one's time there, in the order shown; a type no longer
    // there stands as gone. Which types are active elsewhere is not ours.
    Json oz(const Json &okunan) const;
};

// Dates of a holiday, Turkish month names: "23 Nisan 2025" for a single
// day, else "20 Ocak 2025 – 31 Ocak 2025"; a date that does not read is shown
// as written.
QString tatilTarihleri(const Json &tatil);
// A holiday as a question names it: its name in quotation marks and its
// dates in brackets.
QString tatilAdi(const Json &tatil);
// What of a holiday a delete acts on: its name and dates.
Json tatilOzu(const Json &tatil);
// The question about a holiday that changed since the user saw it, or that
// stands for another under its id now.
QString tatilDegisimMetni(const Json &gorulen, const Json &simdi);
// The chosen range in the add dialog: "20 Oca – 31 Oca 2025".
QString aralikEtiketi(const QDate &ilk, const QDate &son);
// {"ad", "baslangic", "bitis"} with yyyy-MM-dd dates.
Json tatilGovdesi(const QString &ad, const QDate &ilk, const QDate &son);

// The shared rule of the school-day editors for unsaved edits, saving and
// quiet reloads: a quiet reload runs only without unsaved edits and while
// nothing is saved, and its answer is taken only when that still holds and no
// save finished since it was sent.
class DuzenlemeDurumu
{
public:
    bool degisti() const { return degisti_; }
    bool kaydediliyor() const { return kaydediliyor_; }
    bool tazelenebilir() const { return !degisti_ && !kaydediliyor_; }

    void degistir() { degisti_ = true; }
    void kayitBasladi() { kaydediliyor_ = true; }
    // The save is over. With `sunucudaki` the editor holds the server's
    // state (the save's answer, or the server's copy loaded again instead of
    // saving): no unsaved edits remain.
    void kayitBitti(bool sunucudaki);

    // The mark of a load sent now, and whether its answer may be taken.
    quint64 yuklemeBasladi() const { return bitenKayit_; }
    bool cevapAlinir(bool sessiz, quint64 isaret) const;

private:
    bool degisti_ = false;
    bool kaydediliyor_ = false;
    quint64 bitenKayit_ = 0;
};

} // namespace ders_programi
