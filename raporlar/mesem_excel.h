#pragma once

// The MESEM absence workbooks: one day's states, a month's weeks and a
// range's totals of the filter's students.

#include "cekirdek/mesem/mesem_raporu.h"
#include "raporlar/excel_raporlari.h"

#include <QByteArray>
#include <QString>

namespace excel_raporlari {

// A day value: empty for 0 when `bos`, else whole or decimal.
Deger mesemGun(double gun, bool bos = false);

QByteArray mesemGunlukExcel(const QString &okulAdi, const MesemRaporu &rapor, const MesemSuzgec &suzgec,
                            const QString &gun, const Tablo::Imza &imza);
QByteArray mesemAylikExcel(const QString &okulAdi, const MesemRaporu &rapor, const MesemSuzgec &suzgec, int yil,
                           int ay, const Tablo::Imza &imza);
QByteArray mesemGenelExcel(const QString &okulAdi, const MesemRaporu &rapor, const MesemSuzgec &suzgec,
                           const Tablo::Imza &imza);

} // namespace excel_raporlari
