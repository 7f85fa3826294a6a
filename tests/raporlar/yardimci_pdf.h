#pragma once

// Reads generated PDFs back with poppler's command-line tools.

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace pdf_okuma {

// Text of one page (from 1), or of all pages when sayfa is 0; with
// `duzenli` a table's rows come out as lines.
QString metin(const QByteArray &pdf, int sayfa = 0, bool duzenli = false);
int sayfaSayisi(const QByteArray &pdf);
// Page size in points of one page (from 1).
QSizeF sayfaBoyutu(const QByteArray &pdf, int sayfa = 1);
// One line per font: name, type and whether it is embedded ("yes"/"no").
struct YaziTipi
{
    QString ad;
    QString tur;
    bool gomulu = false;
};
QList<YaziTipi> yaziTipleri(const QByteArray &pdf);
// The box of the first word equal to `kelime` on a page, in points from the
// top left corner; empty when it is not there.
QRectF kelimeKutusu(const QByteArray &pdf, int sayfa, const QString &kelime);
// The boxes of every word equal to `kelime` on a page, in reading order.
QList<QRectF> kelimeKutulari(const QByteArray &pdf, int sayfa, const QString &kelime);
// Every word of a page with its box, in reading order.
struct Kelime
{
    QString metin;
    QRectF kutu;
};
QList<Kelime> kelimeler(const QByteArray &pdf, int sayfa);
// The Info dictionary and XMP fields as pdfinfo prints them ("Title", ...).
QString bilgi(const QByteArray &pdf, const QString &alan, bool meta = false);

} // namespace pdf_okuma
