/*
 * Declares a sign-in page whose two coroutines can be started by its own buttons or by a caller,
 * with getters for its controls and state.
 */
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

class AnaButon;
class BilgiKutusu;
class FormHatasi;
class MarkaBasligi;
class QLabel;
class QLineEdit;
class QPushButton;
class SifreAlani;

// Signs an administrator in to the school whose code the session holds, or
// sends the session back to the school-code screen.
class GirisEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit GirisEkrani(QWidget *ebeveyn = nullptr);

    QCoro::Task<> giris();
    QCoro::Task<> okulDegistir();

    QLineEdit *kullaniciAdi() const { return kullaniciAdi_; }
    SifreAlani *sifre() const { return sifre_; }
    AnaButon *girisDugmesi() const { return dugme_; }
    QPushButton *okulDegistirDugmesi() const { return okulDegistir_; }
    // Empty while the form has no error; the session's own error is not included.
    std::optional<QString> hataMetni() const { return hata_; }
    bool mesgul() const { return mesgul_; }

private:
    void oturumuGoster();
    void hataGoster(std::optional<QString> hata);
    void mesgulAyarla(bool mesgul);

    MarkaBasligi *baslik_;
    BilgiKutusu *oturumKutusu_;
    QLineEdit *kullaniciAdi_;
    SifreAlani *sifre_;
    FormHatasi *hataYeri_;
    AnaButon *dugme_;
    QPushButton *okulDegistir_;
    // True from just before the session call until its answer; changed through mesgulAyarla() so
    // that the controls follow.
    bool mesgul_ = false;
    std::optional<QString> hata_;
};
