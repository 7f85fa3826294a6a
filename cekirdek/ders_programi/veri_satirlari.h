#pragma once

// What the lists of the editor's "Veriler" mode show, read from the document:
// one section's rows with their search keys, the header's title, and each
// row's texts made when the row is first shown. A school at the document's
// limits has thousands of rows; only the shown ones cost their texts.

#include "cekirdek/ders_programi/ders_programi_modeli.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The sections of the mode, in the order of its list.
enum class VeriBolumu { zil = 0, dersler, subeler, ogretmenler, derslikler, atamalar };

// The actions behind a row.
enum class SatirEylemi { duzenle, gunler, gruplar, uygunluk, sil };

struct VeriSatiri
{
    QString id;
    QString baslik;
    QString alt;
    // An assignment's card label; its colour comes from `renkAdi` (the lesson name).
    QString isaret;
    QString renkAdi;
    QList<SatirEylemi> eylemler;
};

namespace veri_satirlari {

// Rows match when the search key is empty or occurs in the row's name key.
bool uyar(const QString &arama, const QString &anahtar);

// Weekly hours per section: every assignment counts once for each section
// its groups reach; per teacher: every assignment that lists the teacher.
QHash<QString, qint64> subeSaatleri(const Okul &okul);
QHash<QString, qint64> ogretmenSaatleri(const Okul &okul);

// A division group: the section's name and the group's; the whole class:
// the section's name; a missing group: its id.
QString grupAdi(const Okul &okul, const QString &grupId);

// An assignment's groups as its row shows them, joined with " + ", or
// "sınıfsız görev"; its teachers' names (a missing one by its id) joined
// with ", ", or "öğretmen yok".
QString atamaGruplari(const Okul &okul, const Atama &atama);
QString atamaOgretmenleri(const Okul &okul, const Atama &atama);
// The assignment as a question names it: the lesson with its groups and
// its teachers ("Matematik (9-A · Ayşe Yılmaz)").
QString atamaAdi(const Okul &okul, const Atama &atama);

// The section filter of the assignment list: none keeps all, the empty text
// the tasks without class, a section id the assignments reaching it.
bool suzgectenGecer(const Okul &okul, const Atama &atama, const std::optional<QString> &subeSuzgeci);

} // namespace veri_satirlari

class VeriSatirlari
{
public:
    // The rows of the section read from the document now; the document must
    // outlive this list.
    VeriSatirlari(const ProgramBelgesi &belge, const QList<Hesap> &hesaplar, VeriBolumu bolum,
                  const std::optional<QString> &subeSuzgeci = std::nullopt);

    VeriBolumu bolum() const { return bolum_; }
    // Keeps the rows whose name key holds the search key (a name key).
    void suz(const QString &arama);
    const QString &arama() const { return arama_; }

    qsizetype size() const { return gorunen_.size(); }
    const QString &id(qsizetype i) const { return idler_[gorunen_[i]]; }
    // The row's texts, made on first use.
    const VeriSatiri &satir(qsizetype i) const;
    // The header's title: the section's name and its count of records.
    QString baslik() const;
    // The shown assignments' weekly hours.
    qint64 saatToplami() const;

private:
    // The text whose name key a search looks in.
    QString aramaMetni(const QString &id) const;
    VeriSatiri yap(const QString &id) const;
    VeriSatiri ders(const Ders &d) const;
    VeriSatiri sube(const Sube &s) const;
    VeriSatiri ogretmen(const Ogretmen &o) const;
    VeriSatiri derslik(const Derslik &d) const;
    VeriSatiri atama(const Atama &a) const;

    const ProgramBelgesi &belge_;
    QHash<QString, QString> hesapAdlari_;
    VeriBolumu bolum_;
    QStringList idler_;
    // Made at the first search: a list read again after a change costs no
    // keys while nothing is searched.
    QStringList anahtarlar_;
    QList<qsizetype> gorunen_;
    QString arama_;
    // Counts every row of the section needs, worked out once.
    QHash<QString, qint64> sayilar_;
    QHash<QString, QString> anaDerslikleri_;
    QList<Yerlesim> kilitliler_;
    mutable QHash<QString, VeriSatiri> hazir_;
};
