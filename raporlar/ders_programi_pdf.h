#pragma once

// The timetable PDFs: one weekly page per section, one per teacher with the
// acknowledgement signatures, and the one-sheet tables of all teachers or
// all sections. Built from the document as it is in memory.

#include "ders_motoru/src/belge.h"
#include "raporlar/pdf_raporlari.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace ders_programi_pdf {

// The entries of a weekly table's cells: (title, subtitle) by (day, period).
using HaftalikHucreler = QMap<Hucre, QList<std::pair<QString, QString>>>;

// A new document with its title; "Kavrola" is its creator.
pdf::PdfBelgesi belge(const RaporBasligi &cerceve, const QString &baslik);
// "Sayfa n / N", small, at the right.
pdf::OgePtr altBilgi(const pdf::SayfaBaglami &sayfa);
// The school's name, the title and the timetable's name, centred, with the
// logo at the top left.
pdf::OgePtr baslik(const RaporBasligi &cerceve, const QString &baslik, const QString &altBaslik);

// Section names of the assignment joined with " + "; an unknown id gives an
// empty name.
QString subeler(const Okul &okul, const Atama &atama);
// The placement's rooms that are no home room of the assignment's sections,
// joined with ", ".
QString derslik(const Okul &okul, const Atama &atama, const Yerlesim &yerlesim);
// The frame's date as dd.MM.yyyy, or as given when it is no date.
QString tarih(const RaporBasligi &cerceve);

// One row per period of the bell set, one column per school day.
pdf::OgePtr haftalikTablo(const Okul &okul, const ZilTakimi &zil, const HaftalikHucreler &hucreler,
                          const PdfDuzeni &duzen);
pdf::OgePtr ozetTablo(const QStringList &basliklar, const QList<QStringList> &satirlar, const PdfDuzeni &duzen,
                      const std::vector<double> &oranlar);
pdf::OgePtr imza(const QString &etiket, const QString &ad, const QString &unvan);
// One landscape page: the heading, the weekly table scaled down to fit
// beside the 190-point side column.
void programSayfasi(pdf::PdfBelgesi &belge, const RaporBasligi &cerceve, const QString &baslik,
                    const QString &programAdi, pdf::OgePtr tablo, pdf::OgePtr yanSutun);

pdf::PdfBelgesi subeProgramlariPdf(const RaporBasligi &cerceve, const ProgramBelgesi &program, const QString &ad);
pdf::PdfBelgesi ogretmenProgramlariPdf(const RaporBasligi &cerceve, const ProgramBelgesi &program,
                                       const QString &ad);
pdf::PdfBelgesi carsafPdf(const RaporBasligi &cerceve, const ProgramBelgesi &program, const QString &ad,
                          bool ogretmen);

} // namespace ders_programi_pdf
