#pragma once

// The dress-code reports' data: the violations of a date range with each
// one's place in its student's history, the per-student summaries of the
// count view and the parent notice, and the weekly list's class filter.

#include "cekirdek/ortak/modeller.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One violation of a report.
struct RaporIhlali
{
    QString tarih; // "yyyy-MM-dd"
    QDateTime zaman; // local time
    QStringList kriterler;
    QString aciklama;
    QString kaydeden;
    Ogrenci ogrenci;
    // Its ordinal among the student's recorded violations, from 1.
    int sira = 1;
    // The days of the student's other recorded violations, in history
    // order, repeats kept.
    QStringList digerTarihler;

    bool operator==(const RaporIhlali &) const = default;
};

// The answer of GET /v1/raporlar/kiyafet.
struct KiyafetRaporu
{
    QString baslangic;
    QString bitis;
    QList<RaporIhlali> ihlaller;

    // Raises TurHatasi for a missing key or a wrong type and
    // DegerBicimiHatasi for a day or a time that is none; nothing partial.
    static KiyafetRaporu json(const Json &cevap);
};

// One student's violations within a report.
struct IhlalOzeti
{
    Ogrenci ogrenci;
    QList<RaporIhlali> ihlaller; // earliest first

    int adet() const { return int(ihlaller.size()); }
    // "Kravat 2, Ayakkabı 1": most frequent first, ties in order of first
    // occurrence.
    QString kriterOzeti() const { return kriterOzetiAyrac(QStringLiteral(", ")); }
    QString kriterOzetiAyrac(const QString &ayrac) const;

    // The students with at least `enAz` violations: most violations first,
    // then by school number.
    static QList<IhlalOzeti> grupla(const QList<RaporIhlali> &ihlaller, int enAz);
};

// One choice of the weekly list's class filter: all classes, a grade or a
// class. Two choices are the same when their labels are.
struct SinifSuzgeci
{
    QString etiket;
    std::optional<int> kademe;
    std::optional<QString> sinif;

    static SinifSuzgeci hepsi();
    bool hepsiMi() const;

    // All classes, then the grades ascending, then the class labels in
    // class order.
    static QList<SinifSuzgeci> secenekler(const QList<Ogrenci> &ogrenciler);
    bool uyar(const Ogrenci &ogrenci) const;

    bool operator==(const SinifSuzgeci &diger) const { return etiket == diger.etiket; }
};

namespace rapor_verileri {

// The violations the weekly list shows for a filter: by school number,
// then by the time recorded.
QList<RaporIhlali> haftalikListe(const KiyafetRaporu &rapor, const SinifSuzgeci &suzgec);

// The students of a report's violations, one per violation.
QList<Ogrenci> ihlalOgrencileri(const KiyafetRaporu &rapor);

// The threshold typed in a field of at most three digits: no number or less
// than 1 is 1, more than 999 is 999.
int esik(const QString &metin);

// The day format of a range's violation days: without the year when both
// ends fall in one year.
QString gunBicimi(const QString &baslangic, const QString &bitis);

} // namespace rapor_verileri
