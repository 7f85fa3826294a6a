#pragma once

// The timetable list as the server sends it, and the naming rules the
// timetable screens share: short labels, card colours, name keys and the
// import page's mapping suggestions.

#include "cekirdek/ortak/modeller.h"
#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/model.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

// A teacher account that a timetable teacher can be linked to.
struct Hesap
{
    QString id;
    QString adSoyad;

    // Raises TurHatasi when "id" or "ad_soyad" is missing or no text.
    static Hesap json(const Json &nesne);

    bool operator==(const Hesap &) const = default;
};

// One saved timetable of the list.
struct ProgramOzeti
{
    QString id;
    QString ad;
    qint64 surum = 0;
    // Local time of the last save.
    std::optional<QDateTime> guncelleme;
    std::optional<QString> guncelleyen;
    // Summary values of the server ("ogretmen", "sube", "ihlal", ...).
    Json ozet = Json::object();

    // Raises TurHatasi for a required value that is missing or of the wrong type.
    static ProgramOzeti json(const Json &nesne);
};

// The answer of GET /v1/yonetim/ders-programlari.
struct DersProgramiVerisi
{
    QList<ProgramOzeti> programlar;
    QList<Hesap> hesaplar;
    // Class names of the student lists: "sinif", or "sinif (birim)".
    QStringList siniflar;
    // The school's lesson hours as the bell rows of a new timetable, numbered from 1.
    QList<DersSaati> dersSaatleri;
    // The timetables and accounts that could not be read, named; the list
    // shows the others.
    QStringList reddedilenler;

    // Raises TurHatasi for a value of the wrong type elsewhere in the answer.
    static DersProgramiVerisi json(const Json &cevap);
};

// One saved version of a timetable, as GET .../surumler lists it.
struct SurumKaydi
{
    qint64 surum = 0;
    std::optional<QString> ad;
    // Local time of the save.
    std::optional<QDateTime> zaman;
    std::optional<QString> kaydeden;
    std::optional<QString> aciklama;
    // Violations of that version; 0 when the server sends none.
    qint64 ihlal = 0;

    // Raises TurHatasi for a missing number or a value of the wrong type.
    static SurumKaydi json(const Json &nesne);
    // The answer's "surumler", in the order received.
    static QList<SurumKaydi> liste(const Json &cevap);

    // "5. sürüm · Güz (şimdiki)".
    QString baslik(qint64 simdikiSurum) const;
    // "7 Mar 2025 09:30 · Kemal Aydın · not · 2 ihlal".
    QString altMetin() const;
};

namespace ders_programi_modeli {

// Grid labels: the trimmed short name, else the initials of a name of
// several words (at most the first four for a lesson), else the name.
QString ogretmenKisaAdi(const Ogretmen &ogretmen);
QString dersKisaAdi(const Atama &atama);

// The first character of every blank-separated word, upper-cased by the
// general Unicode rule (i gives I), run together.
QString basHarfler(const QString &ad);

// The colour of every card of one lesson, from the lesson's name.
QColor dersRengi(const QString &ad, bool koyu);
// A lesson's colour, made by `dersRengi` in either variant, in the tone of
// the variant `koyu`: its hue kept.
QColor dersRengiTonu(const QColor &renk, bool koyu);

// A name compared without regard to word order, case, Turkish letters,
// accents or punctuation: folded words, sorted, joined with single blanks.
QString adAnahtari(const QString &metin);

// Section id to the one class name whose key (blanks dropped) is the
// section's; sections with no or several such classes are left out.
QHash<QString, QString> subeEslemeOnerisi(const SiraliHarita<QString, Sube> &subeler, const QStringList &siniflar);
// Teacher id to the id of the one account whose name has the teacher's key.
QHash<QString, QString> ogretmenEslemeOnerisi(const SiraliHarita<QString, Ogretmen> &ogretmenler,
                                              const QList<Hesap> &hesaplar);

// Eight 40-minute lessons with 10-minute breaks from 08:30.
QList<DersSaati> varsayilanZil();

// The bell rows of a new timetable, kept to what a timetable document holds:
// rows within the day, at most the first 14, numbered from 1; the default
// rows when none is left.
QList<DersSaati> yeniProgramZili(const QList<DersSaati> &satirlar);

// Minutes after midnight of "H:MM" or "HH:MM"; none when unreadable.
std::optional<qint64> dakika(const QString &metin);

// The list row's subtitle: version, last save, counts and violations.
QString ozetMetni(const ProgramOzeti &program);

// What of a timetable its delete acts on, as its list row shows it: its
// name and its version.
Json programOzu(const ProgramOzeti &program);
Json programOzu(const Json &listedeki);
// The question about a timetable saved or renamed since the user saw it.
QString programDegisimMetni(const Json &gorulen, const Json &simdi);

// The name of a copy: cut to 70 characters (never inside a surrogate pair),
// then " (kopya)".
QString kopyaAdi(const QString &ad);

// The name as a file name part: every run of characters other than letters,
// digits, "_", "-" and the Turkish letters becomes one "_".
QString dosyaAdi(const QString &ad);

// The document reader's message when the document could not be opened again
// once written, none when it could.
std::optional<QString> okunamazsa(const ProgramBelgesi &belge);

// The user's text of an error: an engine error's own Turkish message,
// otherwise as api::hataMetni gives it.
QString hataMetni(std::exception_ptr hata);

} // namespace ders_programi_modeli
