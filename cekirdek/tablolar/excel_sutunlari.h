#pragma once

#include "cekirdek/tablolar/ham_satirlar.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

// One student as read from a spreadsheet row.
struct OgrenciSatiri
{
    QString ad;
    QString cinsiyet; // "K", "E" or empty
    QString dal;
    QString koy;
    QString kurum; // school of a student of another school
    bool kurumDisi = false;
    QString numara;
    QString oda;
    QString pansiyon;
    QString sinif; // canonical class text
    QString soyad;
};

// Which column of a student list holds what. The number column is always
// set; every other column may be missing from the file.
struct ExcelSutunlari
{
    int numara = 0;
    std::optional<int> adSoyad;
    std::optional<int> ad;
    std::optional<int> soyad;
    std::optional<int> sinif;
    std::optional<int> sube;
    std::optional<int> koy;
    std::optional<int> oda;
    std::optional<int> dal;
    std::optional<int> pansiyon;
    std::optional<int> okul;
    std::optional<int> icDis;
    std::optional<int> cinsiyet;
    // Header cells with a non-empty key, ascending; empty for the fixed order
    // and for a hand-made mapping.
    QList<int> doluSutunlar;

    // The columns named by a header row, or none when it is not a header.
    static std::optional<ExcelSutunlari> basliktan(const QStringList &satir);
    // The fixed order used when no header is found.
    static ExcelSutunlari sirayla(qsizetype hucreSayisi);
    // Moves the class column one or two columns to the right when the values
    // stand there (the header's own column then often holds the sex). Looks
    // at the rows from `bas` on.
    ExcelSutunlari sinifSutunuDuzeltilmis(const HamSatirlar &satirlar, qsizetype bas = 0) const;
    OgrenciSatiri oku(const QStringList &satir) const;
    QString ozet() const;

    // The header key of a cell: the search key with every run of characters
    // other than a-z and 0-9 made one blank, trimmed.
    static QString sade(const QString &hucre);
};

// A student list read from a file.
struct ExcelListesi
{
    QList<OgrenciSatiri> ogrenciler;
    int atlanan = 0;
    // Rows past the last row a list is read to that held a value; none of
    // them is among `ogrenciler`.
    int disaridaKalan = 0;
    QString ozet;
    bool baslikVar = false;
    bool koyVar = false;
    bool odaVar = false;
    bool adSoyadVar = false;
    bool pansiyonVar = false;
    bool sinifBasliktan = false;
    HamSatirlar hamSatirlar;

    // Some cell of the raw rows, as a search key, matches the pattern.
    bool geciyor(const QRegularExpression &kalip) const;
};

namespace excel_okuma {

// Finds the header (or takes the hand-made mapping `elle`) and reads the
// students. Never raises for content.
ExcelListesi satirlardanOku(const HamSatirlar &satirlar,
                            const std::optional<ExcelSutunlari> &elle = std::nullopt);

} // namespace excel_okuma
