#pragma once

// The weekly school-bus and dining-hall sheets, as PDFs and workbooks, with
// the boxes in which the teachers on duty sign for each day.

#include "raporlar/excel_raporlari.h"
#include "raporlar/haftalik_yoklamalar.h"
#include "raporlar/nobetci_haritasi.h"
#include "raporlar/pdf_raporlari.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pdf_raporlari {

// A row of one box per weekday (at most five): the date, the day and three
// lines to sign on, the first three names on duty written over them.
pdf::OgePtr nobetciKutulari(const QStringList &gunler, const GunNobetcileri &nobetciler);

// `koy` is none for all villages, else the village (empty: without one).
pdf::PdfBelgesi servisPdf(const RaporBasligi &cerceve, const ServisRaporu &rapor, const std::optional<QString> &koy,
                          const GunNobetcileri &nobetciler);

pdf::PdfBelgesi yemekPdf(const RaporBasligi &cerceve, const YemekRaporu &rapor, const GunNobetcileri &nobetciler);

} // namespace pdf_raporlari

namespace excel_raporlari {

// One box per day for Tablo::nobetciKutulari, with every name on duty.
std::vector<Tablo::NobetciKutusu> gunKutulari(const QStringList &gunler, const GunNobetcileri &nobetciler,
                                              int genislik = 1);

QByteArray servisExcel(const QString &okulAdi, const ServisRaporu &rapor, const std::optional<QString> &koy,
                       const Tablo::Imza &imza, const GunNobetcileri &nobetciler);

QByteArray yemekExcel(const QString &okulAdi, const YemekRaporu &rapor, const Tablo::Imza &imza,
                      const GunNobetcileri &nobetciler);

} // namespace excel_raporlari

namespace rapor_verileri {

// How a village is named where a choice shows it: "Köyü girilmemiş" for
// the students without one.
QString koyAdi(const QString &koy);

} // namespace rapor_verileri
