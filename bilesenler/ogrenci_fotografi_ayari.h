#pragma once

// Student photos under parental consent: the school's photo panel (switch,
// consent clause, consent form, bulk upload by file name), the photo section
// of the student form, and the consent dialog every upload passes.

#include "bilesenler/tek_seferlik.h"
#include "cekirdek/ogrenciler/foto_hazirlama.h"
#include "cekirdek/ortak/modeller.h"
#include "raporlar/pdf_raporlari.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class OgrenciFotosu;

namespace ogrenci_fotografi_ayari {

// Opens a built document in the program's PDF preview under `ad`; the
// screens that host these controls hand in their PDF path.
using PdfAcici = std::function<QCoro::Task<>(QWidget *yer, QString ad, PdfKurucu kurucu)>;

// The clause a school adds to its parental consent form.
QString rizaMaddesi();

// Asks for the parent's written consent for `kimin` (a student's name, or a
// count followed by " öğrenci"); completes with the consent date, or none.
QCoro::Task<std::optional<QDate>> rizaSor(QWidget *baglam, QString kimin);
// Shows the clause; with `pdfAc` it also offers the consent form.
QCoro::Task<> rizaMaddesiniGoster(QWidget *baglam, PdfAcici pdfAc);
// Opens the consent form through `pdfAc`, with the school's logo.
QCoro::Task<> rizaFormuPdf(QWidget *baglam, PdfAcici pdfAc);

} // namespace ogrenci_fotografi_ayari

// The consent dialog: the date, the confirmation box and the buttons.
class RizaPenceresi : public QDialog
{
    Q_OBJECT
public:
    RizaPenceresi(QWidget *ebeveyn, const QString &kimin, QDate bugun = QDate::currentDate());

    QDate tarih() const { return tarih_; }
    void setTarih(const QDate &tarih);
    QDate ilkGun() const;
    QDate sonGun() const { return bugun_; }
    QCheckBox *onay() const { return onay_; }
    QPushButton *devam() const { return devam_; }
    QPushButton *tarihDugmesi() const { return tarihDugmesi_; }

private:
    QCoro::Task<> tarihSec();

    QDate bugun_;
    QDate tarih_;
    QPushButton *tarihDugmesi_;
    QCheckBox *onay_;
    QPushButton *devam_;
};

// The school's photo panel of the settings tab. It loads the photo count
// itself and follows the session's profile, which it loads again with the
// count on every refresh (F5, and every 30 s while it shows): a colleague
// may have switched photos or uploaded some meanwhile. Its host hands in the
// PDF path that opens the consent form, which is not offered without one.
class OgrenciFotografiAyari : public QWidget
{
    Q_OBJECT
public:
    explicit OgrenciFotografiAyari(QWidget *ebeveyn = nullptr, ogrenci_fotografi_ayari::PdfAcici pdfAc = {});

    QCoro::Task<> sayiyiYukle();
    // The profile and the count as the service holds them now.
    QCoro::Task<> tazele();
    // Asks, then switches photos on or off on the server. The question to
    // switch off names the count read right before it, and is asked again
    // when the count read at the confirmation differs.
    QCoro::Task<> degistir(bool acik);
    QCoro::Task<> topluYukle();

    std::optional<qint64> fotoSayisi() const { return sayi_; }
    bool mesgul() const { return mesgul_; }
    QCheckBox *anahtar() const { return anahtar_; }
    QPushButton *topluDugmesi() const { return toplu_; }
    QString durumMetni() const;

private:
    void insa();

    ogrenci_fotografi_ayari::PdfAcici pdfAc_;
    std::optional<qint64> sayi_;
    bool mesgul_ = false;
    // A change of the switch from the click to its end: the count is read
    // and the question asked once.
    TekSeferlik degisim_;
    std::optional<QString> ilerleme_;
    QCheckBox *anahtar_;
    QLabel *durum_;
    QPushButton *toplu_;
    QLabel *ipucu_;
};

// The photo section of the student form: the thumbnail, the consent date and
// adding, replacing or deleting the photo. `degisti` runs after each change.
class OgrenciFotoBolumu : public QWidget
{
    Q_OBJECT
public:
    OgrenciFotoBolumu(const Ogrenci &ogrenci, std::function<void()> degisti, QWidget *ebeveyn = nullptr);

    // Picks one picture file, read capped; none when cancelled or unreadable.
    QCoro::Task<std::optional<QByteArray>> sec();
    QCoro::Task<> ekle();
    QCoro::Task<> sil();

    bool foto() const { return foto_; }
    const std::optional<QString> &riza() const { return riza_; }
    int surum() const { return surum_; }
    bool mesgul() const { return mesgul_; }
    QString altYazi() const;
    QPushButton *ekleDugmesi() const { return ekle_; }
    QPushButton *silDugmesi() const { return sil_; }
    OgrenciFotosu *kucukResim() const { return resim_; }

private:
    void insa();

    Ogrenci ogrenci_;
    std::function<void()> degisti_;
    bool foto_;
    std::optional<QString> riza_;
    bool mesgul_ = false;
    int surum_ = 0;
    OgrenciFotosu *resim_ = nullptr;
    QLabel *altYazi_;
    QPushButton *ekle_;
    QPushButton *sil_;
};
