#pragma once

// The dialogs of the boards screen: pairing a board, adding an announcement
// with its end day, the questions with a check box, the maintenance code,
// the link, the waiting view and a board's action sheet.

#include "bilesenler/ikonlar.h"
#include "cekirdek/tahta/tahta.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>

class BilgiKutusu;
class Oturum;
class QCalendarWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class SelectPill;

// A dialog that sends one request: its fields, a red box for the service's
// error and the buttons "Vazgeç" and the confirming one, both disabled while
// the request is in flight. It closes once the request has succeeded; a
// failure stays in the box with what was typed, and a further attempt clears
// it first. Closed meanwhile, the answer is dropped.
class IstekPenceresi : public QDialog
{
    Q_OBJECT
public:
    QPushButton *onayDugmesi() const { return onay_; }
    QPushButton *vazgecDugmesi() const { return vazgec_; }
    std::optional<QString> hata() const;
    bool mesgul() const { return mesgul_; }

protected:
    IstekPenceresi(const QString &ad, const QString &baslik, const QString &onay, QWidget *ebeveyn);
    // Where the fields go, above the error box.
    QVBoxLayout *alanlar() const { return alanlar_; }

    // Sends the request unless one is in flight; `tamam` takes the answer.
    template <typename T>
    QCoro::Task<> gonder(std::function<QCoro::Task<T>()> istek, std::function<void(T)> tamam)
    {
        if (mesgul_)
            co_return;
        QPointer<IstekPenceresi> ben(this);
        basla();
        std::exception_ptr hata;
        try {
            T cevap = co_await istek();
            if (ben) {
                tamam(std::move(cevap));
                ben->bitti(nullptr);
            }
            co_return;
        } catch (...) {
            hata = std::current_exception();
        }
        if (ben)
            ben->bitti(hata);
    }

private:
    void basla();
    // Closes the dialog after a success, or shows the failure.
    void bitti(std::exception_ptr hata);
    void mesgulAyarla(bool mesgul);

    QVBoxLayout *alanlar_;
    BilgiKutusu *hata_;
    QPushButton *vazgec_;
    QPushButton *onay_;
    bool mesgul_ = false;
};

// Pairs a board with the school by the code its lock screen shows. Closes
// with the new board's record.
class TahtaEklePenceresi : public IstekPenceresi
{
    Q_OBJECT
public:
    explicit TahtaEklePenceresi(Oturum &oturum, QWidget *ebeveyn = nullptr);

    static constexpr int kodUzunlugu = 12;
    static constexpr int adUzunlugu = 40;

    // Opens the dialog; the new board's record, or none when cancelled.
    static QCoro::Task<std::optional<Json>> ac(QWidget *baglam, Oturum &oturum);

    QCoro::Task<> ekle();

    QLineEdit *kod() const { return kod_; }
    QLineEdit *ad() const { return ad_; }
    const std::optional<Json> &sonuc() const { return sonuc_; }

private:
    Oturum &oturum_;
    QLineEdit *kod_;
    QLineEdit *ad_;
    std::optional<Json> sonuc_;
};

// Adds a lock-screen announcement: up to 300 characters, without end or
// until a day from today to a year ahead. Closes with the school's new list.
class DuyuruPenceresi : public IstekPenceresi
{
    Q_OBJECT
public:
    using Saat = std::function<QDateTime()>;
    // The day picker: initial, first and last day; the chosen day or none.
    using TarihSecici = std::function<QCoro::Task<std::optional<QDate>>(QDate ilk, QDate enErken, QDate enGec)>;

    static constexpr int enUzunluk = 300;

    DuyuruPenceresi(Oturum &oturum, QWidget *ebeveyn = nullptr, Saat saat = &QDateTime::currentDateTime);

    static QCoro::Task<std::optional<QList<tahta::Duyuru>>> ac(QWidget *baglam, Oturum &oturum);

    void tarihSeciciAyarla(TarihSecici secici) { tarihSecici_ = std::move(secici); }
    QCoro::Task<> tarihSec();
    void suresiz();
    QCoro::Task<> kaydet();

    QPlainTextEdit *metin() const { return metin_; }
    QLabel *sayac() const { return sayac_; }
    SelectPill *suresizCipi() const { return suresiz_; }
    SelectPill *tarihCipi() const { return tarih_; }
    const std::optional<QDate> &bitis() const { return bitis_; }
    const std::optional<QList<tahta::Duyuru>> &sonuc() const { return sonuc_; }

private:
    void cipleriGuncelle();

    Oturum &oturum_;
    Saat saat_;
    TarihSecici tarihSecici_;
    QPlainTextEdit *metin_;
    QLabel *sayac_;
    SelectPill *suresiz_;
    SelectPill *tarih_;
    std::optional<QDate> bitis_;
    std::optional<QList<tahta::Duyuru>> sonuc_;
};

namespace tahta_pencereleri {

// The platform's day picker in Turkish, limited to the given days.
QCoro::Task<std::optional<QDate>> tarihSec(QWidget *baglam, QDate ilk, QDate enErken, QDate enGec);

// A question with a check box: whether the box was ticked once confirmed,
// none when cancelled.
struct KutuluSoru
{
    Ikon ikon;
    QString baslik;
    QString metin;
    QString kutu;
    QString kutuSatiri;
    QString dugme;
    bool kirmizi = false;
};
QCoro::Task<std::optional<bool>> kutuluSor(QWidget *baglam, KutuluSoru soru);

// The maintenance code of a board, always revealed.
QCoro::Task<> bakimSifresiGoster(QWidget *baglam, const QString &tahtaAdi, const QString &sifre, int saat);

// Asks for a web address to open on the board named `tahtaAdi`, offered
// from the clipboard when it holds one; the trimmed address, or none.
QCoro::Task<std::optional<QString>> baglantiSor(QWidget *baglam, QString tahtaAdi, QString pano);

// A blocking view with the loading mark and a message that neither a click
// beside it, Escape nor the window's close button closes. The end of the
// session still closes it with every other dialog.
class BeklemePenceresi : public QDialog
{
    Q_OBJECT
public:
    BeklemePenceresi(const QString &mesaj, QWidget *ebeveyn);
    QString mesaj() const;
    // Closes exactly this view, whatever else is open.
    void kapat();

protected:
    void keyPressEvent(QKeyEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;

private:
    QLabel *mesaj_;
};

// One entry of a board's action sheet.
struct Islem
{
    QString anahtar;
    QString baslik;
    QString satir;
    Ikon ikon;
    bool kirmizi = false;
    bool vurgulu = false;
    bool etkin = true;
    bool ayracOnce = false;
};
// The sheet's entries for a board, in order.
QList<Islem> islemler(const tahta::TahtaKaydi &tahta, const std::optional<QString> &enYeniSurum);
// The sheet rising from the foot of the window; the chosen entry's key, or
// none. The sheet is gone before the caller runs the entry.
QCoro::Task<std::optional<QString>> islemSec(QWidget *baglam, const tahta::TahtaKaydi &tahta,
                                             const QList<Islem> &islemler);

} // namespace tahta_pencereleri
