#pragma once

// The assignment dialog of the editor's "Veriler" mode: the lesson and its
// distribution into cards, the sections' groups, the teachers, the room
// options and whether the lesson stays outside the timetable.

#include "cekirdek/ders_programi/atama_secimi.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QHash>

#include <optional>

class CipAkisi;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

class AtamaPenceresi : public QDialog
{
    Q_OBJECT
public:
    static constexpr int genislik = 760;

    // `atama` none for a new assignment, which starts with `ilkGruplar` chosen.
    AtamaPenceresi(QWidget *ebeveyn, const Okul &okul, const Atama *atama, const QStringList &ilkGruplar);

    // The assignment after "Tamam"; none when the dialog was left otherwise.
    static QCoro::Task<std::optional<Atama>> goster(QWidget *baglam, const Okul &okul, const Atama *atama,
                                                     QStringList ilkGruplar);

    AtamaSecimi &secim() { return secim_; }
    const std::optional<Atama> &sonuc() const { return sonuc_; }
    void tamam();

    // The controls, for tests.
    QComboBox *dersSecici() const { return ders_; }
    QLineEdit *dagilimAlani() const { return dagilim_; }
    QLineEdit *subeAramasi() const { return subeArama_; }
    QLineEdit *ogretmenAramasi() const { return ogretmenArama_; }
    CipAkisi *subeCipleri() const { return subeler_; }
    CipAkisi *ogretmenCipleri() const { return ogretmenler_; }
    CipAkisi *derslikCipleri() const { return derslikler_; }
    QCheckBox *programDisiKutusu() const { return programDisi_; }
    QLabel *hataEtiketi() const { return hata_; }
    QLabel *ozetEtiketi() const { return ozet_; }

private:
    void subeleriKur();
    void ogretmenleriKur();
    void derslikleriKur();
    void ozetiGuncelle();
    // The chips' box as high as they are, at most `enCok`.
    void yukseklikVer(QScrollArea *kutu, CipAkisi *cipler, int enCok);

    const Okul &okul_;
    AtamaSecimi secim_;
    std::optional<Atama> sonuc_;
    // Each section's groups in document order.
    QHash<QString, QList<const Grup *>> subeGruplari_;
    QComboBox *ders_;
    QLineEdit *dagilim_;
    QLineEdit *subeArama_;
    QLineEdit *ogretmenArama_;
    QScrollArea *subeKutusu_;
    CipAkisi *subeler_;
    QScrollArea *ogretmenKutusu_;
    CipAkisi *ogretmenler_;
    QScrollArea *derslikKutusu_ = nullptr;
    CipAkisi *derslikler_ = nullptr;
    QCheckBox *programDisi_;
    QLabel *hata_;
    QLabel *ozet_;
};
