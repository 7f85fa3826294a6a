#pragma once

// Reads a produced workbook back with libzip and QXmlStreamReader.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

struct XlsxHucre
{
    QString deger; // shared strings resolved
    bool sayi = false;
    bool formul = false; // the cell holds a formula
    int stil = 0;
};

struct XlsxStil
{
    bool kalin = false;
    double boy = 0;
    QString yaziRengi; // "FFB91C1C" style ARGB text, empty for none
    QString zemin;
    QString yatay;     // horizontal alignment
    bool sar = false;
    bool cerceve = false;
};

struct XlsxOkuma
{
    QMap<QString, QByteArray> dosyalar;
    QMap<QString, XlsxHucre> hucreler; // "A1" ...
    QStringList birlesimler;           // "A1:F1" ...
    QMap<int, double> yukseklikler;    // 1-based row
    QMap<int, double> genislikler;     // 1-based column, as the file writes it
    QMap<QString, QString> sayfaDuzeni; // pageSetup attributes
    QMap<QString, QString> kenarlar;    // pageMargins attributes
    QString altBilgi;                   // oddFooter text
    bool ortali = false;                // printOptions horizontalCentered
    bool sayfayaSigdir = false;         // sheetPr/pageSetUpPr fitToPage
    QString izgara;                     // sheetView showGridLines, empty when absent
    QMap<QString, QString> tanimliAdlar; // definedName name -> text
    QString sayfaAdi;
    QList<XlsxStil> stiller;            // cellXfs

    XlsxStil stil(const QString &hucre) const { return stiller.value(hucreler.value(hucre).stil); }
    // The text of a cell ("" when empty).
    QString deger(const QString &hucre) const { return hucreler.value(hucre).deger; }
    // The first row (from 1) whose cell in the column holds the text; -1
    // when none does.
    int satirBul(const QString &sutun, const QString &metin) const
    {
        for (int r = 1; r < 1000; ++r) {
            if (deger(sutun + QString::number(r)) == metin)
                return r;
        }
        return -1;
    }
};

XlsxOkuma xlsxOku(const QByteArray &xlsx);
