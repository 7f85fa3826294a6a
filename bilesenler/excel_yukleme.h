#pragma once

// The one way a student list is loaded from a spreadsheet into one of the
// school's four lists: unit, format help, file, column mapping when needed,
// confirmation with the checks, upload and summary.

#include "cekirdek/tablolar/excel_sutunlari.h"
#include "cekirdek/tablolar/yukleme_akisi.h"
#include "cekirdek/tablolar/yukleme_hazirligi.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class Oturum;

// What a student-list file must look like; shown by the upload and by the
// administration's students tab.
class ExcelBicimAciklamasi : public QWidget
{
    Q_OBJECT
public:
    ExcelBicimAciklamasi(bool tasimali, bool pansiyon, QWidget *ebeveyn = nullptr);
    QStringList maddeler() const { return maddeler_; }

private:
    QStringList maddeler_;
};

namespace excel_yukleme {

// Runs the whole upload into the list `liste` (kilik_kiyafet, yemekhane,
// tasimali, pansiyon). With `birim` given (the empty text for the main unit)
// no unit is asked. True when at least one group reached the server; the
// flow reports its own failures, the caller only reloads on true.
QCoro::Task<bool> excelleYukle(QWidget *baglam, Oturum &oturum, QString liste,
                               std::optional<QString> birim = std::nullopt);

// The flow once the unit is known.
QCoro::Task<bool> birimeYukle(QWidget *baglam, Oturum &oturum, QString liste, QString birim, QStringList birimler);

// What the confirmation shows of one upload.
struct YuklemeOzeti
{
    QString birim;
    bool birimVar = false;        // the school has units
    const YuklemeHazirligi *hazirlik = nullptr;
    const ExcelListesi *dosya = nullptr;
    QString liste;
    QList<OgrenciSatiri> satirlar; // every row to upload, group after group
    qsizetype kurumDisiSayisi = 0; // rows going to another unit's outside group
    QString kurumDisiBirimi;
    int tamamlanan = 0;
    std::optional<std::pair<qsizetype, qsizetype>> pansiyonFiltresi; // kept, left out
};

// The confirmation dialog; true only when the upload button was pressed.
// With `yukle`, the dialog stays after the press while `yukle` runs, its
// button turning and nothing else in it taking a press, and closes when
// `yukle` has ended (then also true when the dialog went meanwhile).
QCoro::Task<bool> yuklemeOnayi(QWidget *baglam, const YuklemeOzeti &ozet,
                               std::function<QCoro::Task<>()> yukle = {});

// The hand-made column mapping of a file without a recognised header; none
// when cancelled or when the file has no row with text.
QCoro::Task<std::optional<ExcelSutunlari>> sutunlariEslestir(QWidget *baglam, HamSatirlar satirlar, QString liste);

} // namespace excel_yukleme
