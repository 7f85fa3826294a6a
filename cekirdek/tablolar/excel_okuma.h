#pragma once

#include "cekirdek/tablolar/excel_sutunlari.h"
#include "cekirdek/tablolar/ham_satirlar.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

struct XlsxHucre;

// Reading student spreadsheets, and the Turkish text helpers that the whole
// program uses to compare, store and show names, classes and units.
namespace excel_okuma {

// Turkish upper case: trimmed, inner runs of white space made one blank,
// i to İ and ı to I first.
QString trBuyuk(const QString &s);
// A name or other text read from a file in the one form the service keeps
// and the searches find: the Unicode composed form (an "I" and a combining
// dot above is "İ"), and an "i" with a combining dot above is "i" (what
// a lower case that is not Turkish makes of "İ").
QString tekBicim(const QString &s);
// Turkish search key: trimmed, folded to lower-case ASCII-like letters
// (İ, I, ı to i; ç, ş, ğ, ü, ö to c, s, g, u, o). Nothing else changes.
QString aramaAnahtari(const QString &s);
// Canonical class text such as "9-A", "10-B BİLİŞİM", "HAZIRLIK-A".
QString sinifDuzelt(const QString &s);
// The unit holds students of other schools ("Kurum Dışı" in any spelling).
bool kurumDisiMi(const QString &birim);
// "K" for a girl, "E" for a boy, empty when not known.
QString cinsiyetOku(const QString &s);
// The cell looks like a class; with `yalinSayi` a bare level number counts.
bool sinifGibi(const QString &s, bool yalinSayi = false);
// Clean-up of a class cell before sinifDuzelt ("9. Sınıf" gives "9").
QString sinifHucresi(const QString &s);
// The class of the first e-Okul class heading among the cells ("9/A").
std::optional<QString> sinifBasligindan(const QStringList &hucreler);

// White space as the readers and helpers understand it: the Unicode spaces,
// line ends, no-break space and the byte-order mark.
bool bosluk(QChar c);
QString kirp(const QString &s);
// The text holds one of the digits 0-9.
bool rakamVar(const QString &s);
// Every run of white space made one blank.
QString bosluklariTekle(const QString &s);
// The white-space class for patterns, without brackets.
QString boslukSinifi();

// The module's patterns, compiled once.
const QRegularExpression &sinifBicimi();
const QRegularExpression &yalnizKademe();
const QRegularExpression &sinifBasligi();
const QRegularExpression &rakamlar();
const QRegularExpression &harf();

// The shortest decimal text that reads back as the same double: plain with a
// digit after the point ("145.0", "0.5") for zero and magnitudes from 1e-6 to
// below 1e21, else in exponent form ("1e+21", "1.5e-7").
QString ondalikMetni(double deger);

// Reads a picked file into a student list: format by content, then header
// search. Raises XlsHatasi, or passes on another reader's error.
ExcelListesi excelOku(const QByteArray &veri);
// The first sheet of an XLS, HTML or XLSX file as raw rows. `disaridaKalan`,
// when given, is set to the number of rows past the kept ones that held a
// value (SeyrekTablo::tutulanSatir).
HamSatirlar hamSatirlar(const QByteArray &veri, int *disaridaKalan = nullptr);
// The text of one XLSX cell; an absent cell gives the empty text.
QString hucre(const std::optional<XlsxHucre> &h);

} // namespace excel_okuma
