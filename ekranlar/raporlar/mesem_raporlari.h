#pragma once

// The report screen's MESEM tab: the absences of a free range, a month or
// a day, narrowed to a class or a level, as a PDF and a workbook. One answer
// per range; the filter and the absentees switch never reload.

#include "cekirdek/mesem/mesem_raporu.h"
#include "ekranlar/raporlar/rapor_parcalari.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QWidget>

#include <optional>

class QVBoxLayout;
class SelectPill;

class MesemRaporlari : public QWidget
{
    Q_OBJECT
public:
    enum class Tur { genel, aylik, gunluk };

    explicit MesemRaporlari(QDate bugun, QWidget *ebeveyn = nullptr);

    QCoro::Task<> yukle(bool sessiz = false);
    void turSec(Tur tur);
    void gunSec(QDate gun);
    void aySec(QDate ay);
    // Refused with a notification when the end is more than 400 days after
    // the start; true when taken.
    bool aralikKoy(QDate bas, QDate bit);
    void suzgecSec(const MesemSuzgec &suzgec);
    void yalnizDevamsizlar(bool acik);

    Tur tur() const { return tur_; }
    std::pair<QDate, QDate> aralik() const;
    const std::optional<MesemRaporu> &rapor() const { return rapor_; }
    const MesemSuzgec &suzgec() const { return suzgec_; }
    QList<Ogrenci> ogrenciler() const;
    // The rows shown: with the switch on only the students with absences.
    QList<Ogrenci> satirlar() const;
    QStringList toplamlar() const;

    void pdfAl();
    void excelAl();

protected:
    // Made and loaded with the report screen behind another tab, and kept
    // while another tab is shown: each time it is shown it reloads quietly.
    void showEvent(QShowEvent *olay) override;

private:
    // What a student's row shows: its key and its widgets are made of it.
    struct SatirBilgisi
    {
        QString ayrinti;
        QList<std::pair<QString, QColor>> cipler;
        QString rozet;
        QColor rozetRengi;
    };

    void ciz();
    QWidget *turSecici();
    QWidget *tarihSecici();
    QWidget *cubuk(const QString &metin, std::function<void()> onceki, std::function<void()> sonraki,
                   std::function<void()> orta, QWidget *son);
    QWidget *ozetKarti();
    SatirBilgisi satirBilgisi(const Ogrenci &o) const;
    QWidget *ogrenciSatiri(const Ogrenci &o) const;
    bool devamsiz(const Ogrenci &o) const;
    void aralikSec();
    void ayiSec();

    QDate bugun_;
    Tur tur_ = Tur::genel;
    QDate bas_;
    QDate bit_;
    QDate ay_;
    QDate gun_;
    MesemSuzgec suzgec_ = MesemSuzgec::hepsi();
    bool yalnizDevamsiz_ = false;
    std::optional<MesemRaporu> rapor_;
    std::optional<QString> hata_;
    int sayac_ = 0;
    QVBoxLayout *duzen_;
    QList<std::pair<Tur, SelectPill *>> turler_;
    RaporSekmesi *govde_ = nullptr;
};
