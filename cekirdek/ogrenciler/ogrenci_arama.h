#pragma once

// Finding students in a loaded list: by school number as staff type it on the
// number pad, and by number or name as the list and control screens search.

#include "cekirdek/ortak/modeller.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hizli_giris {

// The number pad's match: the students whose number is exactly the trimmed
// text; when none is, the students whose number without leading zeros equals
// the text's digits without leading zeros ("007" finds "7" and "0007").
QList<Ogrenci> numarayaGore(const QString &metin, const QList<Ogrenci> &ogrenciler);
// The one student with exactly this number, when no other number still
// begins with it (the number may be growing) and no second student shares it.
std::optional<Ogrenci> numaraSecimi(const QString &metin, const QList<Ogrenci> &ogrenciler);
// The students whose number begins with the trimmed text, exact ones first.
QList<Ogrenci> numarayaBaslayanlar(const QString &metin, const QList<Ogrenci> &ogrenciler);

// Leading zeros removed as long as a digit follows ("000" gives "0").
QString basSifirsiz(const QString &numara);

} // namespace hizli_giris

// A student list with each full name's search key worked out once, so a
// search on every keystroke compares keys only.
class OgrenciAramasi
{
public:
    OgrenciAramasi() = default;
    explicit OgrenciAramasi(QList<Ogrenci> ogrenciler);

    const QList<Ogrenci> &ogrenciler() const { return ogrenciler_; }
    qsizetype size() const { return ogrenciler_.size(); }
    // The full name's search key of the student at `i`.
    const QString &adAnahtari(qsizetype i) const { return anahtarlar_[i]; }

    // A search key (excel_okuma::aramaAnahtari) matches the student at `i`
    // when the number begins with it or the full name's key contains it; an
    // empty key matches everyone.
    bool uyar(qsizetype i, const QString &anahtar) const;
    // The positions of the matching students, in list order.
    QList<qsizetype> ara(const QString &anahtar) const;

private:
    QList<Ogrenci> ogrenciler_;
    QStringList anahtarlar_;
};
