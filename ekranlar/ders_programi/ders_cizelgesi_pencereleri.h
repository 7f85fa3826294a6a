#pragma once

// The timetable editor's dialogs: the saved versions, the rule list and the
// candidates of the last generation run.

#include "cekirdek/ders_programi/ders_programi_modeli.h"
#include "cekirdek/ders_programi/program_olusturma.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <optional>

class QVBoxLayout;

// Every saved version with a way back to it; chosen: the version's number.
class SurumlerPenceresi : public QDialog
{
    Q_OBJECT
public:
    SurumlerPenceresi(QWidget *ebeveyn, const QList<SurumKaydi> &surumler, qint64 simdiki);
    static QCoro::Task<std::optional<qint64>> goster(QWidget *baglam, QList<SurumKaydi> surumler, qint64 simdiki);
    std::optional<qint64> secilen() const { return secilen_; }

private:
    std::optional<qint64> secilen_;
};

// The validator's violations by rule.
class IhlalPenceresi : public QDialog
{
    Q_OBJECT
public:
    IhlalPenceresi(QWidget *ebeveyn, const DogrulamaSonucu &sonuc);
    static QCoro::Task<> goster(QWidget *baglam, DogrulamaSonucu sonuc);
};

// The candidates of the last run, one line each; chosen: its index.
class AdayListesiPenceresi : public QDialog
{
    Q_OBJECT
public:
    AdayListesiPenceresi(QWidget *ebeveyn, const QList<OlusanAday> &adaylar);
    static QCoro::Task<std::optional<int>> goster(QWidget *baglam, QList<OlusanAday> adaylar);
    std::optional<int> secilen() const { return secilen_; }
    // "Aday 3: 0 kural ihlali · öğretmen-gün 41 · boş saat 12 · aynı gün 2".
    static QString satir(const OlusanAday &aday);

private:
    std::optional<int> secilen_;
};

namespace ders_cizelgesi_pencereleri {

// A dialog's frame: its title and a scrolling column of the given width.
QVBoxLayout *cerceve(QDialog *pencere, const QString &baslik, int genislik);

} // namespace ders_cizelgesi_pencereleri
