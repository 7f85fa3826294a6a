#pragma once

// What the student list screen works out from its rows on every rebuild:
// the filter pills with their counts, the rows a filter and search keep, and
// the texts and chips of one row.

#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"

#include <QList>
#include <QString>

namespace ogrenci_listesi {

// The students under `ogrenciler` of an answer, in the server's order.
// Raises TurHatasi when the list is missing or a student cannot be read.
QList<Ogrenci> oku(const Json &cevap);

// The students that have a photo, as switching photos off deletes them:
// each one's id and consent date, in the list's order.
Json fotolular(const QList<Ogrenci> &ogrenciler);
// What changed between two such lists, said under the question asked
// again: uploads and deletions since it was asked. Empty when nothing did.
QString fotoDegisimNotu(const Json &once, const Json &simdi);

// One filter pill: its key (`tumu`, a list key, `kurum_disi`, `mezun`) and
// its label with the count.
struct Hap
{
    QString anahtar;
    QString etiket;
    bool operator==(const Hap &) const = default;
};

// The pills in their order: all, each offered list, outside-school and
// graduates (the last two only when such students exist).
QList<Hap> haplar(const QList<Ogrenci> &ogrenciler, const QList<Ogrenci::Liste> &sunulan);

// The filter keeps the student: graduates only under `mezun`, nobody else
// is a graduate; an unknown filter keeps nobody.
bool suzgecte(const Ogrenci &ogrenci, const QString &suzgec);

// The positions of the rows to show, in the server's order: the filter and
// the search text (its Turkish search key) both keep them.
QList<qsizetype> gorunen(const OgrenciAramasi &arama, const QString &suzgec, const QString &aramaMetni);

// "yyyy-MM-dd" as "dd.MM.yyyy"; a text that does not split into three parts
// at its hyphens is given back unchanged.
QString tarihMetni(const QString &tarih);

// The kinds of chip on a row, each drawn in a colour of its own.
enum class CipTuru { kurumDisi, mezun, kiyafet, yemek, servis, pansiyon };

struct Cip
{
    QString metin;
    CipTuru tur;
    bool operator==(const Cip &) const = default;
};

// The secondary texts and the chips under a row's name, in their order.
struct SatirAyrintisi
{
    QStringList metinler;
    QList<Cip> cipler;
};
SatirAyrintisi satirAyrintisi(const Ogrenci &ogrenci, const QList<Ogrenci::Liste> &sunulan);

// The text of the empty list: no students at all, or none matching.
QString bosListeMetni(bool hicOgrenciYok);

} // namespace ogrenci_listesi
