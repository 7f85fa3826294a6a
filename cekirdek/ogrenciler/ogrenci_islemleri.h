#pragma once

// The texts and answers of the student list's operations: deleting a
// student, a graduate's dialog, class promotion and list clearing.

#include "cekirdek/ortak/modeller.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>

namespace ogrenci_islemleri {

// A number of an answer as it came: a whole number plainly, another number
// in its shortest form, a text as it is; missing or anything else as 0.
QString sayiMetni(const Json &deger);

// What is deleted with a student, from the record counts: one entry per
// count above 0, in a fixed order. A count that is not a whole number
// counts as 0.
QStringList birlikteSilinecekler(const Json &sayilar);
// The delete dialog's lines.
QString silmeMetni(const Ogrenci &ogrenci);
QString birlikteSilinecekMetni(const QStringList &kayitlar);
QString numaraIstemi(const Ogrenci &ogrenci);
// What the delete acts on as its dialog shows it: the student (name,
// number, class), and the records that go with it when they were read;
// null when the student is gone.
Json silmeOzu(const std::optional<Ogrenci> &ogrenci, const std::optional<QStringList> &kayitlar);
// What changed since the user saw the student or its dialog, said under the
// dialog asked anew; empty when nothing did.
QString silmeDegisimNotu(const Json &gorulen, const Json &simdi);
// The typed number confirms the delete: both trimmed, then equal.
bool numaraOnaylar(const QString &yazilan, const Ogrenci &ogrenci);

// The graduate dialog's text.
QString mezunMetni(const Ogrenci &ogrenci);
// The notice after a graduation was undone, with the lists the student is
// back on (labels; a key without one as it is).
QString mezuniyetGeriAlindi(const Ogrenci &ogrenci, const Json &cevap);

// The server's preview of a class promotion.
struct SinifAtlatmaOnizlemesi
{
    struct Satir
    {
        QString ad; // `gecis` or `sinif`
        QString adet;
    };
    QString gecen;
    QString mezun;
    QList<Satir> gecisler;
    QList<Satir> mezunlar;
    QList<Satir> degismeyen;

    // Raises TurHatasi when a list holds something other than objects.
    static SinifAtlatmaOnizlemesi json(const Json &cevap);

    bool bos() const { return gecisler.isEmpty() && mezunlar.isEmpty(); }
    QString ozet() const;
    QStringList gecisSatirlari() const;
    QStringList mezunSatirlari() const;
    // The amber box about classes the server could not read; empty when none.
    QString degismeyenMetni() const;
};

// The typed word confirms a promotion (Turkish upper case, blanks trimmed).
bool atlatOnaylar(const QString &yazilan);
QString atlatmaSonucu(const Json &cevap);
// The unit choice's label: all units, the main unit, else the unit's name.
QString birimEtiketi(const std::optional<QString> &birim);

// List clearing texts; `etiket` is the list's label.
QString bosaltmaMetni(qsizetype sayi);
QString bosaltildi(const QString &liste, const Json &cevap);

// The label of a list key; the key itself when it has none.
QString listeEtiketi(const QString &anahtar);

// The service answered that the record asked for is not there (any more):
// another administrator deleted it meanwhile.
bool kayitYok(const std::exception &hata);

} // namespace ogrenci_islemleri
