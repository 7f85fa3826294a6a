#pragma once

// The attendance sheet of one MESEM lesson hour: everybody counts as present,
// the user taps the absent students and saves; an administrator may delete
// the record. Also the square hour badge of the MESEM lessons.

#include "bilesenler/kapanis_sorusu.h"
#include "cekirdek/mesem/mesem_yoklama_durumu.h"
#include "cekirdek/ortak/butun_kayit.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

class AnaButon;
class MesemGovde;
class MesemListesi;
class MesemSayfaCubugu;
class QLabel;
class QToolButton;
class QVariantAnimation;
class SoftChip;
class Tazelenir;

// The hour of a lesson in a tinted square: "3." over "ders".
class MesemSaatRozeti : public QWidget
{
    Q_OBJECT
public:
    MesemSaatRozeti(int saat, const QColor &renk, double boyut, QWidget *ebeveyn = nullptr);
    QSize sizeHint() const override;
    int saat() const { return saat_; }

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    int saat_;
    QColor renk_;
    double boyut_;
};

namespace mesem_yoklama_ekrani {

// One student of the sheet: photo, name, number line and the VAR/YOK pill.
class OgrenciSatiri : public QWidget
{
    Q_OBJECT
public:
    OgrenciSatiri(const Ogrenci &ogrenci, bool yok, bool foto, bool sinifDisi, QWidget *ebeveyn = nullptr);

    const Ogrenci &ogrenci() const { return ogrenci_; }
    bool yok() const { return yok_; }
    void setYok(bool yok);
    // Without taps the row is read-only.
    void setDokunulur(bool dokunulur);
    bool dokunulur() const { return dokunulur_; }
    QString altSatir() const;

Q_SIGNALS:
    void dokunuldu();

protected:
    void paintEvent(QPaintEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;

private:
    void erisilebilirlik();

    Ogrenci ogrenci_;
    bool yok_;
    bool dokunulur_ = false;
    double gecis_;
    QLabel *alt_;
    QVariantAnimation *animasyon_;
};

} // namespace mesem_yoklama_ekrani

class MesemYoklamaEkrani : public QWidget, public KapanisSorusu
{
    Q_OBJECT
public:
    MesemYoklamaEkrani(QString tarih, int saat, QList<MesemSinif> siniflar, QWidget *ebeveyn = nullptr);

    // Opens the sheet over the section of `yer` and waits until it closes;
    // true when it saved or deleted the lesson's attendance.
    static QCoro::Task<bool> acVeBekle(QWidget *yer, QString tarih, int saat, QList<MesemSinif> siniflar);

    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> kaydet();
    QCoro::Task<> sil();
    // Back: asks first while marks are unsaved.
    QCoro::Task<> kapat();
    void degistir(const QString &ogrenciId);

    bool kaydedilmemisVar() const override;
    QCoro::Task<bool> kapanabilir() override;

    const MesemYoklamaDurumu &durum() const { return durum_; }
    Tazelenir *tazelenir() const { return tazelenir_; }
    AnaButon *kaydetDugmesi() const { return kaydet_; }
    QToolButton *silDugmesi() const { return sil_; }
    QWidget *altCubuk() const { return altCubuk_; }
    QList<mesem_yoklama_ekrani::OgrenciSatiri *> satirlar() const;
    // The texts of the list, top to bottom, for tests.
    QStringList metinler() const;

Q_SIGNALS:
    // A save or delete succeeded; the page closes right after.
    void kaydedildi();

protected:
    void closeEvent(QCloseEvent *olay) override;

private:
    void insa();
    void listeyiKur();
    void sayaclariGuncelle();
    void mesgulAyarla(bool mesgul);
    // Writes the sheet (a save or the removal); on success says `mesaj`
    // and closes, else stays with the error.
    QCoro::Task<> gonder(Json govde, QString mesaj);
    void bitir();

    MesemYoklamaDurumu durum_;
    // A save or a removal replaces the hour's whole sheet: it asks first
    // when a colleague changed the sheet since it was loaded.
    ButunKayit kayit_;
    Tazelenir *tazelenir_;
    bool bitti_ = false;

    MesemSayfaCubugu *cubuk_;
    QToolButton *sil_;
    MesemGovde *govde_;
    MesemListesi *liste_;
    QWidget *altCubuk_;
    AnaButon *kaydet_;
    // What the marks change without a rebuild.
    QLabel *varSayisi_ = nullptr;
    QLabel *yokSayisi_ = nullptr;
    QList<QPair<int, QPointer<SoftChip>>> grupCipleri_;
};
