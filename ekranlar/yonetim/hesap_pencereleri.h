#pragma once

// The dialogs of the teacher accounts: the password choice, adding an
// account, an account's options, a new password, the login details and the
// three dialogs of the bulk password run.

#include "cekirdek/yonetim/hesaplar.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <nlohmann/json.hpp>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class BilgiKutusu;
class BolumluSecim;

// The controls of a password choice: the field (shown as typed), "Rastgele
// üret", "Varsayılan şifre", the box that makes it the default and the
// button that forgets the default.
class SifreSecimiAlanlari : public QWidget
{
    Q_OBJECT
public:
    SifreSecimiAlanlari(SifreSecimi secim, const QString &etiket = QStringLiteral("Şifre (en az 8 karakter)"),
                        QWidget *ebeveyn = nullptr);

    // The password as typed, not trimmed.
    QString sifre() const;
    const SifreSecimi &secim() const { return secim_; }
    QLineEdit *alan() const { return alan_; }
    QPushButton *rastgeleDugmesi() const { return rastgele_; }
    QPushButton *varsayilanDugmesi() const { return varsayilan_; }
    QCheckBox *varsayilanKutusu() const { return kutu_; }
    QPushButton *silDugmesi() const { return sil_; }

Q_SIGNALS:
    void degisti();

private:
    void guncelle();

    SifreSecimi secim_;
    QLineEdit *alan_;
    QPushButton *rastgele_;
    QPushButton *varsayilan_;
    QCheckBox *kutu_;
    QPushButton *sil_;
};

// "Öğretmen ekle": name, proposed user name, password choice, role and the
// home school of an outside duty teacher. The dialog checks nothing.
class HesapEklePenceresi : public QDialog
{
    Q_OBJECT
public:
    HesapEklePenceresi(QWidget *ebeveyn, SifreSecimi secim, bool pansiyon);

    QString ad() const;
    QString kullaniciAdi() const;
    QString rol() const;
    QString gorevYeri() const;
    SifreSecimiAlanlari *sifre() const { return sifre_; }
    QLineEdit *adAlani() const { return ad_; }
    QLineEdit *kullaniciAdiAlani() const { return kullaniciAdi_; }
    QLineEdit *gorevYeriAlani() const { return gorevYeri_; }
    BolumluSecim *roller() const { return roller_; }

private:
    void rolDegisti();

    QLineEdit *ad_;
    QLineEdit *kullaniciAdi_;
    bool eldenYazildi_ = false;
    SifreSecimiAlanlari *sifre_;
    BolumluSecim *roller_;
    QList<hesaplar::Rol> rolListesi_;
    QLabel *aciklama_;
    QWidget *gorevYeriSatiri_;
    QLineEdit *gorevYeri_;
};

// The options of one account; the answer is the chosen entry.
class SecenekPenceresi : public QDialog
{
    Q_OBJECT
public:
    SecenekPenceresi(QWidget *ebeveyn, const nlohmann::ordered_json &hesap, bool kendisi);
    std::optional<hesaplar::Secenek> secilen() const { return secilen_; }
    QList<QPushButton *> dugmeler() const { return dugmeler_; }

private:
    std::optional<hesaplar::Secenek> secilen_;
    QList<QPushButton *> dugmeler_;
};

// "Hesabı sil": enabled only by the typed word "SİL".
class HesapSilPenceresi : public QDialog
{
    Q_OBJECT
public:
    HesapSilPenceresi(QWidget *ebeveyn, const QString &ad);
    QLineEdit *onayAlani() const { return onay_; }
    QPushButton *silDugmesi() const { return sil_; }

private:
    QLineEdit *onay_;
    QPushButton *sil_;
};

// "Yeni şifre ver" for one account; "Şifreyi ver" needs 8 characters.
class YeniSifrePenceresi : public QDialog
{
    Q_OBJECT
public:
    YeniSifrePenceresi(QWidget *ebeveyn, const QString &ad, SifreSecimi secim);
    SifreSecimiAlanlari *sifre() const { return sifre_; }
    QPushButton *verDugmesi() const { return ver_; }

private:
    SifreSecimiAlanlari *sifre_;
    QPushButton *ver_;
};

// "Giriş bilgilerini iletin": school code, user name and password, each with
// its copy button.
class GirisBilgileriPenceresi : public QDialog
{
    Q_OBJECT
public:
    GirisBilgileriPenceresi(QWidget *ebeveyn, const QString &ad, const QString &okulKodu, const QString &kullaniciAdi,
                            const QString &sifre);
};

// "Toplu şifre ver": the mode, the password choice and the selection of the
// candidates, searchable when there are more than eight.
class TopluSifrePenceresi : public QDialog
{
    Q_OBJECT
public:
    TopluSifrePenceresi(QWidget *ebeveyn, QList<nlohmann::ordered_json> adaylar, SifreSecimi secim);

    // true: a random password each.
    bool ayri() const { return ayri_; }
    const hesaplar::TopluSecim &secim() const { return secimler_; }
    SifreSecimiAlanlari *sifre() const { return sifre_; }
    QLineEdit *arama() const { return arama_; }
    QListWidget *liste() const { return liste_; }
    QPushButton *onayDugmesi() const { return onay_; }
    BolumluSecim *mod() const { return mod_; }
    QPushButton *girmeyenlerDugmesi() const { return girmeyenler_; }
    QPushButton *hepsiDugmesi() const { return hepsi_; }
    QPushButton *hicbiriDugmesi() const { return hicbiri_; }
    BilgiKutusu *uyari() const { return uyari_; }
    QString sayacMetni() const;

private:
    void listeyiDoldur();
    void suz();
    void guncelle();

    hesaplar::TopluSecim secimler_;
    bool ayri_ = false;
    QList<int> gosterilen_;
    BolumluSecim *mod_;
    SifreSecimiAlanlari *sifre_;
    QLabel *ayriAciklama_;
    QLabel *sayac_;
    QPushButton *girmeyenler_;
    QPushButton *hepsi_;
    QPushButton *hicbiri_;
    QLineEdit *arama_ = nullptr;
    QListWidget *liste_;
    BilgiKutusu *uyari_;
    QPushButton *onay_;
    bool dolduruluyor_ = false;
};

// The bulk run's progress; the user cannot close it, the run closes it
// through its own handle when it ends.
class IlerlemePenceresi : public QDialog
{
    Q_OBJECT
public:
    IlerlemePenceresi(QWidget *ebeveyn, int toplam);
    void setSayac(int sayac);
    void bitir();
    QString metin() const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *olay) override;

private:
    int toplam_;
    bool bitti_ = false;
    QProgressBar *cubuk_;
    QLabel *metin_;
};

// The result of a bulk run: the accounts that failed, then the table of the
// login details with copying and the login slips.
class TopluSonucPenceresi : public QDialog
{
    Q_OBJECT
public:
    TopluSonucPenceresi(QWidget *ebeveyn, QWidget *yer, const QString &okulKodu,
                        QList<hesaplar::GirisBilgisi> girisler, QStringList hatalar);
    QString baslik() const { return baslik_; }

private:
    QCoro::Task<> kagitlar();

    QPointer<QWidget> yer_;
    QString okulKodu_;
    QList<hesaplar::GirisBilgisi> girisler_;
    QString baslik_;
};
