#pragma once

// Where the administration reaches the screens and settings that other parts
// of the program own: the duty rosters, the student screens and list
// exchange, the ordered-name editor and the photo and MESEM settings. Each
// stands here once.

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace yonetim_baglantilari {

// The duty roster (the month's boarding night roster when `pansiyon`), opened
// at the period that holds today.
QWidget *haftalikNobetEkrani(bool pansiyon);
// The duty places and rotation (the boarding house's when `pansiyon`).
QWidget *nobetYerleriEkrani(bool pansiyon);
// The student list with the filter "tumu" or "mezun".
QWidget *ogrencilerEkrani(const QString &filtre);

// The flows complete with true only when they changed the students.
QCoro::Task<bool> yeniOgrenciFormu(QWidget *baglam);
QCoro::Task<bool> sinifAtlatAkisi(QWidget *baglam);
QCoro::Task<bool> sinifAtlatmayiGeriAlAkisi(QWidget *baglam);
// The upload of one list (true when anything was uploaded) and the workbook
// of one list, or of all students without a key.
QCoro::Task<bool> excelleYukle(QWidget *baglam, QString liste);
QCoro::Task<> ogrenciListesiniIndir(QWidget *baglam, std::optional<QString> liste);

// The help on the spreadsheet files that are accepted.
QWidget *excelBicimAciklamasi(bool tasimali, bool pansiyon);
// The student-photo setting, the ordered-name editor and the MESEM weekdays;
// each loads and saves by itself.
QWidget *ogrenciFotografiAyari();
QWidget *siraliAdlar(const QString &okumaYolu, const QString &yazmaYolu, const QString &listeAnahtari,
                     const QString &ogeAdi, const QString &ornekAd, bool cinsiyetSecimi);
// Whether an ordered-name editor under `kok` holds edits not saved yet.
bool siraliAdlarDegisti(const QWidget *kok);
QWidget *mesemGunleriAyari();

} // namespace yonetim_baglantilari
