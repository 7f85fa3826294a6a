#pragma once

// Adding or editing one student in a sheet whose questions follow the
// school's lists, units and modules.

#include "cekirdek/ogrenciler/ogrenci_formu_verisi.h"
#include "cekirdek/ortak/butun_kayit.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QMap>
#include <QPointer>

#include <functional>
#include <optional>

class Oturum;
class QLineEdit;
class QVBoxLayout;
class AnaButon;

class OgrenciFormu : public QDialog
{
    Q_OBJECT
public:
    // How the sheet closed: saved, delete asked, the student no longer on
    // the service (another administrator deleted it; the sheet said so), or
    // closed otherwise.
    enum Sonuc { Kapandi = QDialog::Rejected, Kaydedildi = QDialog::Accepted, Sil = 2, Gitti = 3 };

    OgrenciFormu(QWidget *ebeveyn, Oturum &oturum, OgrenciFormuVerisi veri, std::function<void()> fotoDegisti = {});

    QCoro::Task<> kaydet();

    OgrenciFormuVerisi &veri() { return veri_; }
    QLineEdit *alan(const QString &ad) const { return alanlar_.value(ad); }
    OgrenciFormuVerisi::Alanlar alanlar() const;
    std::optional<QString> hata() const { return hata_; }
    bool kaydediliyor() const { return kaydediliyor_; }
    // Rebuilds the questions from the answers; the typed texts stay.
    void insa();

    // Closed otherwise after a save that left later changes unsaved: the
    // sheet still tells that the student was saved.
    void done(int sonuc) override;

private:
    // The fields as the form's student has them (empty, or the presets).
    void alanlariDoldur();
    // The fields and answers from the service's copy; the edits go.
    void yenidenYukle(const Ogrenci &taze);
    void secenekSatiri(QVBoxLayout *d, const QString &ad, const QStringList &etiketler, int secili,
                       std::function<void(int)> secildi);
    QLineEdit *metinAlani(QVBoxLayout *d, const QString &ad, const QString &etiket, const QString &ipucu = {});

    Oturum &oturum_;
    OgrenciFormuVerisi veri_;
    // The edited student, written whole: a colleague's change since the
    // form loaded it is saved over only knowingly.
    ButunKayit kayit_;
    std::function<void()> fotoDegisti_;
    QMap<QString, QLineEdit *> alanlar_;
    OgrenciFormuVerisi::Alanlar yazilan_;
    std::optional<QString> hata_;
    bool kaydediliyor_ = false;
    // A save went through while the sheet stays open.
    bool kaydedildi_ = false;
    QWidget *icerik_ = nullptr;
    AnaButon *kaydet_ = nullptr;
};

namespace ogrenciler_ekrani {

// Opens the form for a new student (no `ogrenci`) or an edited one, with the
// offered lists and units of the signed-in school. After `Gitti` the caller
// loads its list again.
QCoro::Task<OgrenciFormu::Sonuc> ogrenciFormunuAc(QWidget *baglam, Oturum &oturum, QString birim = {},
                                                  std::optional<Ogrenci> ogrenci = std::nullopt, QString sinif = {},
                                                  std::function<void()> fotoDegisti = {});
// The form for a new student; true only when one was saved.
QCoro::Task<bool> yeniOgrenciFormu(QWidget *baglam, Oturum &oturum);

} // namespace ogrenciler_ekrani
