#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

// Rows of cell texts as a spreadsheet reader found them, in sheet order, each
// row from the first column on. Rows may differ in length.
using HamSatirlar = QList<QStringList>;

// The error of every spreadsheet reader for a file it refuses: a ready
// Turkish message for the user, which is also its text form.
class XlsHatasi : public std::runtime_error
{
public:
    explicit XlsHatasi(const QString &metin)
        : std::runtime_error(metin.toStdString()), mesaj(metin)
    {
    }

    QString mesaj;
};

// What a reader builds from one file, charged as it is made by an estimate
// of the memory it takes: cells, shared strings, directory records and the
// rows handed out. The caller holds the whole file too, so a large file
// leaves less room. Together they keep every read within about 100 MB,
// whatever the file holds.
class OkumaSiniri
{
public:
    // The file and what is built from it, and what is built at most.
    static constexpr qsizetype azamiToplam = 60 * 1024 * 1024;
    static constexpr qsizetype azamiYapi = 32 * 1024 * 1024;

    explicit OkumaSiniri(qsizetype dosyaBoyu)
        : m_kalan(std::max<qsizetype>(std::min(azamiYapi, azamiToplam - dosyaBoyu), 0))
    {
    }

    // Raises XlsHatasi "Excel dosyası çok büyük." once the room is used up.
    void harca(qsizetype bayt);
    qsizetype kalan() const { return m_kalan; }

    // A held text of `uzunluk` characters: its place in a list, its block's
    // header and the allocator's share, and the characters.
    static constexpr qsizetype metin(qsizetype uzunluk) { return 56 + 2 * uzunluk; }
    // One place of a list of texts, without characters of its own.
    static constexpr qsizetype yer = 24;
    // A row: its list, and, when it holds a cell, the student record that
    // the upload may make of it, with texts of its own.
    static constexpr qsizetype satir(bool dolu) { return metin(0) + (dolu ? 512 : 0); }

private:
    qsizetype m_kalan;
};

// One cell of a SeyrekTablo. Moved as bytes, so a growing list of cells
// reallocates in place rather than copying itself.
struct SeyrekHucre
{
    int satir;
    int sutun;
    QString metin;
};
Q_DECLARE_TYPEINFO(SeyrekHucre, Q_RELOCATABLE_TYPE);

// Cells collected by position and laid out as rows at the end. Hostile files
// can name far-off cells cheaply, so cells are kept sparse, in the order they
// come, rows and columns past a limit are dropped, and every cell and every
// place of the laid-out rows is charged to the read's limit.
class SeyrekTablo
{
public:
    // The rows of the largest sheet a spreadsheet program writes.
    static constexpr int azamiSatir = 1'048'576;
    // Rows from here on are dropped, not refused: no student list comes
    // near the last row of an old .xls sheet, and a stray value far below a
    // list (a value in the sheet's last cell, say) must not turn it into a
    // million empty rows.
    static constexpr int tutulanSatir = 65'536;

    SeyrekTablo(int sutunSiniri, OkumaSiniri &siniri) : m_sutunSiniri(sutunSiniri), m_siniri(siniri) {}

    // A later cell at the same place replaces the earlier one. Raises
    // XlsHatasi when the sheet holds too much.
    void koy(int satir, int sutun, const QString &metin);
    bool bos() const { return m_hucreler.isEmpty(); }
    // How many rows from tutulanSatir on held a value: left out of the
    // rows, and to be told to the user.
    int disaridaKalan() const { return m_disaridaKalan; }

    // Rows 0 to the last used row. With `tamGenislik` every row is as long as
    // the last used column, when the limit leaves room for that grid;
    // otherwise (and without it) each row ends at its own last cell and a row
    // without cells is empty.
    HamSatirlar satirlar(bool tamGenislik);

private:
    using Hucre = SeyrekHucre;

    int m_sutunSiniri;
    OkumaSiniri &m_siniri;
    int m_enGenis = 0;
    bool m_sirali = true;
    QList<Hucre> m_hucreler;
    // One mark per row past the kept ones, made at the first such value.
    QList<bool> m_disarida;
    int m_disaridaKalan = 0;
};
