#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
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

// Cells collected by position and laid out as rows at the end. Hostile files
// can name far-off cells cheaply, so cells are kept sparse, rows and columns
// past a limit are dropped and the number of cells, stored and laid out, is
// capped.
class SeyrekTablo
{
public:
    static constexpr qsizetype azamiHucre = 2'000'000;
    static constexpr qsizetype azamiCikti = 4'000'000;
    // The rows of the largest sheet a spreadsheet program writes.
    static constexpr int azamiSatir = 1'048'576;

    explicit SeyrekTablo(int sutunSiniri) : m_sutunSiniri(sutunSiniri) {}

    // A later cell at the same place replaces the earlier one. Raises
    // XlsHatasi when the sheet holds too many cells.
    void koy(int satir, int sutun, const QString &metin);
    bool bos() const { return m_hucreler.empty(); }

    // Rows 0 to the last used row. With `tamGenislik` every row is as long as
    // the last used column, as long as the grid stays within the output cap;
    // otherwise (and without it) each row ends at its own last cell and a row
    // without cells is empty.
    HamSatirlar satirlar(bool tamGenislik) const;

private:
    int m_sutunSiniri;
    int m_enGenis = 0;
    qsizetype m_sayi = 0;
    std::map<int, std::map<int, QString>> m_hucreler;
};
