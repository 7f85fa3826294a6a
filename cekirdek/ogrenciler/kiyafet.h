#pragma once

// The dress-code control's records and criteria, and the texts its screen
// builds from them.

#include "cekirdek/ortak/modeller.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace kiyafet {

// One dress-code violation record as the server sends it.
struct Ihlal
{
    QString id;
    QString tarih;       // "yyyy-MM-dd", as sent
    QDateTime zaman;     // local time
    QStringList kriterler;
    QString aciklama;
    QString kaydeden;    // the recorder's full name
    bool duzeltildi = false;
    bool duzenlenebilir = false;
    Ogrenci ogrenci;

    // Raises TurHatasi for a missing or wrong-typed required key or a
    // `zaman` that is no date-time.
    static Ihlal json(const Json &nesne);
    // The records under `ihlaller` of an answer.
    static QList<Ihlal> liste(const Json &cevap);

    // "HH:mm", local.
    QString saat() const;

    bool operator==(const Ihlal &) const = default;
};

// The active criteria in their order and the gender of those meant for
// girls ("K") or boys ("E") only.
struct Kriterler
{
    QStringList aktif;
    QMap<QString, QString> cinsiyetler;

    // Raises TurHatasi when the list or one of its items is not as sent by
    // the server (an item that is not an object, a name that is not text).
    static Kriterler json(const Json &cevap);

    // The active criteria a student of this gender is offered: a girl never
    // sees one for boys, a boy never one for girls, the unknown see all.
    QStringList uygun(const std::optional<QString> &cinsiyet) const;
};

// The criteria a save sends: the marked active ones in the criteria's order,
// then the marked ones that are no longer active, in marking order.
QStringList gonderilecek(const QStringList &aktif, const QStringList &isaretli);
// The chips of the panel: the suitable criteria, then every marked one that
// is not among them, in marking order.
QStringList cipler(const QStringList &uygun, const QStringList &isaretli);

// What a record of the day holds, or a form sends: the criteria and the
// note.
struct Isaretler
{
    QStringList kriterler;
    QString aciklama;
    bool operator==(const Isaretler &) const = default;
};

// The form the user changed from `taban` to `form`, carried over onto the
// record as `kayit` holds it: the criteria the user took off go, the ones
// added come after the record's own, and a note the user changed replaces
// the record's. With no change it is the record; on an empty `taban` (the
// record was not known yet) the user's marks add to it.
Isaretler uzerineUygula(const Isaretler &taban, const Isaretler &form, const Isaretler &kayit);

// Where a record is changed (PATCH) or deleted.
QString ihlalYolu(const QString &id);
// Where a student's records are read: the narrowest answer that holds one
// record of the day.
QString ogrenciKayitlariYolu(const QString &ogrenciId);
// What a write of a record carries, the criteria and the note, to compare
// the copy the screen built on with the service's before it is written over.
Json yazilanlar(const Isaretler &isaretler);
// The same of the record `id` in a student's records as read from
// `ogrenciKayitlariYolu`; null when the record is not among them (deleted).
Json yazilanlar(const Json &ogrencininKayitlari, const QString &id);
// The criteria and the note of the record `id` in a student's records; none
// when it is not among them.
std::optional<Isaretler> kayittakiler(const Json &ogrencininKayitlari, const QString &id);
// What changed in a record since it held `once`, in words for a question:
// "Ayakkabı eklendi, not: “velisi arandı”". Empty when only the order of the
// criteria changed.
QString degisenler(const Isaretler &once, const Isaretler &simdi);

// The control card: done, its title and its line.
bool kontrolYapildi(const Json &kontrol);
QString kontrolBasligi(const Json &kontrol);
QString kontrolSatiri(const Json &kontrol);
// Administrators always see the card; others when today's duty is the
// dress-code control.
bool kontrolKartiGorunur(const std::optional<Profil> &profil);

// A history row's day and criteria: "dd.MM.yyyy, <day name>: a, b".
QString gecmisGunu(const Ihlal &ihlal);

// The texts of the search card's foot.
QString bulunamadiMetni(const QString &numara);

} // namespace kiyafet
