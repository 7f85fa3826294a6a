#pragma once

// The page of the transfer into e-MESEM: on the left the class-days of a
// range with what each would write, the runs' results and steps; on the
// right the embedded browser in which the administrator signs in to
// e-MESEM and which the transfer then drives.

#include "cekirdek/mesem/emesem_aktarici.h"
#include "bilesenler/tek_seferlik.h"
#include "cekirdek/mesem/emesem_aktarim_durumu.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class MesemListesi;
class QLabel;
class QPushButton;
class QStackedLayout;
class QTimer;
class QToolButton;
class QUrl;
class Tazelenir;

// The browser the screen shows and drives: the web engine's in the program,
// a fake in tests.
class EmesemTarayici : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QWidget *gorunum() = 0;
    virtual void yukle(const QUrl &adres) = 0;
    // A new access to the page, for one status read, one menu request or
    // one run; it stays safe to use after the browser is gone.
    virtual std::unique_ptr<EmesemSayfasi> sayfaErisimi() = 0;
    virtual void cerezleriTemizle() = 0;

Q_SIGNALS:
    void adresDegisti(const QString &adres);
};

namespace emesem_tarayici {

// The installed browser runtime's version; none when it is missing.
std::function<std::optional<QString>()> &surum();
// Makes the browser on the widget; throws with the failure's text.
std::function<std::unique_ptr<EmesemTarayici>(QWidget *)> &yapici();

// The machine's clock and waits and the status line's period; tests make
// them short.
struct Zamanlama
{
    std::function<EmesemSaati()> saat = EmesemSaati::gercek;
    EmesemSureleri sureler;
    std::chrono::milliseconds betikSiniri{8000};
    std::chrono::milliseconds durumAraligi{2000};
};
Zamanlama &zamanlama();

} // namespace emesem_tarayici

class EmesemAktarimEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit EmesemAktarimEkrani(QDateTime gun, QWidget *ebeveyn = nullptr);
    ~EmesemAktarimEkrani() override;

    const QDateTime &gun() const { return gun_; }
    const EmesemAktarimDurumu &durum() const { return durum_; }
    bool webHazir() const { return webHazir_; }
    const std::optional<QString> &webHatasi() const { return webHatasi_; }
    const QString &webAdresi() const { return webAdresi_; }
    const QString &durumMetni() const { return durumMetni_; }
    bool aktariliyor() const { return aktariliyor_; }
    QWidget *tarayiciGorunumu() const;
    bool imlecEngelli() const;

    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> durumuOku();
    QCoro::Task<> devamsizligaGit();
    QCoro::Task<> aktar(QList<EmesemSinifGunu> gunler);
    // A range picked in the range dialog.
    void araligiSec(const QDate &bas, const QDate &bit);
    void secimiDegistir(const QString &anahtar, bool secili);
    void durdur();

    // The left panel's texts in their order (tests read the screen by it).
    QStringList solMetinler() const;
    QPushButton *aktarDugmesi() const { return aktarDugmesi_; }
    QPushButton *durdurDugmesi() const { return durdurDugmesi_; }

private:
    void webBaslat();
    void aralikPenceresi();
    void ciz();
    void cizSag();
    void cizAlt();
    QWidget *sinifKarti(const EmesemSinifGunu &gun, QWidget *ebeveyn);
    QWidget *sonucKarti(const EmesemSonucu &sonuc, QWidget *ebeveyn);
    void gunlukEkle(const QString &metin);

    QDateTime gun_;
    EmesemAktarimDurumu durum_;
    // A run, from its first read to its end.
    TekSeferlik aktarim_;
    std::unique_ptr<EmesemTarayici> tarayici_;
    bool webHazir_ = false;
    std::optional<QString> webHatasi_;
    QString webAdresi_;
    QString durumMetni_;
    bool durumOkunuyor_ = false;
    bool aktariliyor_ = false;
    bool durdurulsun_ = false;
    bool listeAcik_ = true;
    bool adimlarAcik_ = false;
    QString adim_;
    QDateTime adimZamani_;
    int yuklemeNo_ = 0;

    QTimer *zamanlayici_;
    Tazelenir *tazelenir_;
    QPushButton *listeDugmesi_;
    QWidget *solPanel_;
    QPushButton *aralikDugmesi_;
    QToolButton *yenileDugmesi_;
    MesemListesi *liste_;
    QWidget *icerik_ = nullptr;
    QLabel *adimEtiketi_;
    QStackedLayout *altYigin_;
    QWidget *calisiyor_;
    QWidget *aktarSayfasi_;
    QPushButton *durdurDugmesi_;
    QPushButton *aktarDugmesi_;
    QLabel *adresEtiketi_;
    QPushButton *girisDugmesi_;
    QPushButton *devamsizlikDugmesi_;
    QLabel *durumEtiketi_;
    QStackedLayout *tarayiciYigini_;
    QWidget *webYeri_;
    QWidget *engel_;
    QLabel *webHataEtiketi_;
    QLabel *afis_;
};
