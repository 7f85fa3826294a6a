#pragma once

// The boarding house's roll-call sheets: one day (with the students on
// leave and the duty boxes) and one week, each as a PDF and a workbook.

#include "raporlar/excel_raporlari.h"
#include "raporlar/pansiyon_haftasi.h"
#include "raporlar/pdf_raporlari.h"
#include "raporlar/rapor_verileri.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rapor_verileri {

// One student of the day's on-leave list.
struct IzinliSatiri
{
    QString numara;
    QString ad;
    QString oda;
    QString turler;  // the leave kinds, "İzinli" when none is known
    QString ayrinti; // the permit's course, or the roll calls on leave
};

// The listed students who are on leave at one or more of the day's roll
// calls, in their order.
QList<IzinliSatiri> izinliSatirlari(const PansiyonGunu &gun, const QList<Ogrenci> &ogrenciler);

// The subtitle's room part: "Oda 12", or the students without a room.
QString odaAltBasligi(const QString &oda);

} // namespace rapor_verileri

namespace pdf_raporlari {

// The day's sheet: portrait up to five roll calls, landscape from six. `oda`
// is none for all rooms; `nobetciler` are the names on boarding duty.
pdf::PdfBelgesi pansiyonPdf(const RaporBasligi &cerceve, const PansiyonGunu &gun, const std::optional<QString> &oda,
                            const QStringList &nobetciler);

// The on-leave list under the day's table; nothing when nobody is on leave.
std::vector<pdf::OgePtr> izinliListesi(const PansiyonGunu &gun, const QList<Ogrenci> &ogrenciler);

// The week's sheet, landscape: every roll call of every day.
pdf::PdfBelgesi pansiyonHaftalikPdf(const RaporBasligi &cerceve, const PansiyonHaftasi &hafta,
                                    const std::optional<QString> &oda);

} // namespace pdf_raporlari

namespace excel_raporlari {

QByteArray pansiyonExcel(const QString &okulAdi, const PansiyonGunu &gun, const std::optional<QString> &oda,
                         const Tablo::Imza &imza, const QStringList &nobetciler);

QByteArray pansiyonHaftalikExcel(const QString &okulAdi, const PansiyonHaftasi &hafta,
                                 const std::optional<QString> &oda, const Tablo::Imza &imza);

} // namespace excel_raporlari
