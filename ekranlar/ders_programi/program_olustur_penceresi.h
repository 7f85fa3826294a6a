#pragma once

// Generating a timetable: the settings dialog, then the dialog that runs one
// worker per candidate, follows them, ranks what they found against the
// current timetable and hands back the candidate chosen.

#include "cekirdek/ders_programi/program_olusturma.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

#include <functional>
#include <optional>
#include <utility>

class ProgramOlusturucu;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class BolumluSecim;
class NobetSaatiYukleniyor;
class ProgressLine;

namespace program_olustur_penceresi {

// Asks the run's settings; none when cancelled. `uyarilar` are the teachers'
// day limits that cannot hold.
QCoro::Task<std::optional<OlusturmaAyari>> olusturmaAyariSor(QWidget *baglam, bool bekleyenVar, QStringList uyarilar,
                                                              int islemci = QThread::idealThreadCount());

} // namespace program_olustur_penceresi

// The settings dialog; shown through olusturmaAyariSor.
class OlusturmaAyariPenceresi : public QDialog
{
    Q_OBJECT
public:
    OlusturmaAyariPenceresi(QWidget *ebeveyn, bool bekleyenVar, const QStringList &uyarilar, int islemci);

    OlusturmaAyari ayar() const { return ayar_; }
    QPushButton *olusturDugmesi() const { return olustur_; }
    QRadioButton *yalnizYerlesmemisDugmesi() const { return yalniz_; }
    QSlider *adayKaydiraci() const { return aday_; }
    BolumluSecim *sureSecimi() const { return sure_; }

private:
    OlusturmaAyari ayar_;
    QPushButton *olustur_;
    QRadioButton *yalniz_;
    QSlider *aday_;
    BolumluSecim *sure_;
};

// The run and its results. A modal dialog that refuses to close while the
// run is on.
class ProgramOlusturPenceresi : public QDialog
{
    Q_OBJECT
public:
    using Secim = std::pair<QList<OlusanAday>, int>;

    ProgramOlusturPenceresi(QWidget *ebeveyn, ProgramBelgesi belge, OlusturmaAyari ayar);
    ~ProgramOlusturPenceresi() override;

    // The ranked candidates and the index of the one to apply; none when
    // the user cancelled or applied none.
    static QCoro::Task<std::optional<Secim>> goster(QWidget *baglam, ProgramBelgesi belge, OlusturmaAyari ayar);

    // The monotonic clock in milliseconds and the redraw interval; tests
    // put their own.
    static std::function<qint64()> saat;
    static int yenilemeAraligi;

    ProgramOlusturucu *olusturucu() const { return o_; }
    bool calisiyor() const { return !sonuclar_; }
    const std::optional<QList<OlusanAday>> &sonuclar() const { return sonuclar_; }
    const std::optional<Secim> &secim() const { return secim_; }
    const DogrulamaSonucu &simdiki() const { return simdiki_; }
    // The caption of the progress view: elapsed / limit.
    QString sureYazisi() const;
    double ilerleme() const;
    QStringList adayDurumlari() const;

    void durdur();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *olay) override;

private:
    void bitir();
    void yenile();
    void karsilastirmaKur();
    qint64 gecen() const;

    ProgramBelgesi belge_;
    OlusturmaAyari ayar_;
    ProgramOlusturucu *o_;
    DogrulamaSonucu simdiki_;
    qint64 baslangic_ = 0;
    std::optional<qint64> bitis_;
    std::optional<QList<OlusanAday>> sonuclar_;
    std::optional<Secim> secim_;
    QTimer *zamanlayici_;
    QStackedWidget *sayfalar_;
    NobetSaatiYukleniyor *saatGostergesi_ = nullptr;
    ProgressLine *cubuk_ = nullptr;
    QList<QLabel *> durumlar_;
    QWidget *sonucSayfasi_ = nullptr;
};
