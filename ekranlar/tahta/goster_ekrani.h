#pragma once

#include "bilesenler/ikonlar.h"
#include "cekirdek/tahta/goster.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class BilgiKutusu;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class UstBaslik;

// The remote control's waits.
struct GosterSureleri
{
    // The status poll, answered or not.
    std::chrono::milliseconds durum{1500};
    // The local redraw of a playing medium's position; sends nothing.
    std::chrono::milliseconds tik{500};
};

// The remote control of a display on a board: pages and zoom for a document,
// play, pause, seek and volume for a link. It polls the display while it
// lives and ends it only through its own close ("Gösterimi kapat", or a
// confirmed back request); leaving it any other way leaves the display open
// on the board.
class GosterEkrani : public QWidget
{
    Q_OBJECT
public:
    using Sureler = GosterSureleri;

    explicit GosterEkrani(std::unique_ptr<TahtaGosterim> gosterim, Sureler sureler = {}, QWidget *ebeveyn = nullptr);

    TahtaGosterim *gosterim() const { return gosterim_; }
    bool kapaniyor() const { return kapaniyor_; }

    // A request to leave: asks first unless the display has ended.
    QCoro::Task<> geriIstegi();
    // Ends the display, then leaves.
    QCoro::Task<> kapat();

    UstBaslik *baslik() const { return baslik_; }
    QToolButton *geriDugmesi() const { return geri_; }
    QPushButton *kapatDugmesi() const { return kapat_; }
    QLabel *adresEtiketi() const { return adres_; }
    // Document remote.
    BilgiKutusu *mesajKutusu() const { return mesaj_; }
    QLabel *durumEtiketi() const { return durum_; }
    QLabel *ipucuEtiketi() const { return ipucu_; }
    QToolButton *oncekiDugmesi() const { return onceki_; }
    QToolButton *sonrakiDugmesi() const { return sonraki_; }
    QPushButton *uzaklastirDugmesi() const { return uzaklastir_; }
    QPushButton *yakinlastirDugmesi() const { return yakinlastir_; }
    QPushButton *sigdirDugmesi() const { return sigdir_; }
    // Link remote.
    QLabel *bekleniyorEtiketi() const { return bekleniyor_; }
    QSlider *konumKaydirici() const { return konum_; }
    QLabel *gecenEtiketi() const { return gecen_; }
    QLabel *sureEtiketi() const { return sure_; }
    QPushButton *geri10Dugmesi() const { return geri10_; }
    QToolButton *oynatDugmesi() const { return oynat_; }
    QPushButton *ileri10Dugmesi() const { return ileri10_; }
    QToolButton *sesDugmesi() const { return sesDugmesi_; }
    QSlider *sesKaydirici() const { return ses_; }
    QLabel *sesYuzdesi() const { return sesYuzdesi_; }

    // The volume the remote shows.
    double gosterilenSes() const;
    const QTimer &durumZamanlayicisi() const { return durumZamanlayici_; }
    const QTimer &tikZamanlayicisi() const { return tikZamanlayici_; }

protected:
    // A close from outside (the section returning to its first screen, the
    // window's close button) is a request to leave: it asks first.
    void closeEvent(QCloseEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;

private:
    QWidget *baslikKarti();
    QWidget *pdfKumanda();
    QWidget *baglantiKumanda();
    QToolButton *buyukDugme(const QString &etiket, Ikon ikon);
    QPushButton *kucukDugme(const QString &etiket, Ikon ikon);
    void degisti();
    void ciz();
    void konumuCiz();
    QCoro::Task<bool> cikisOnayi();
    void ayril();

    QPointer<TahtaGosterim> gosterim_;
    QTimer durumZamanlayici_;
    QTimer tikZamanlayici_;
    bool kapaniyor_ = false;
    std::optional<double> suruklenenKonum_;
    std::optional<double> suruklenenSes_;

    UstBaslik *baslik_;
    QToolButton *geri_;
    QPushButton *kapat_;
    QLabel *adres_ = nullptr;
    BilgiKutusu *mesaj_ = nullptr;
    QLabel *durum_ = nullptr;
    QLabel *ipucu_ = nullptr;
    QToolButton *onceki_ = nullptr;
    QToolButton *sonraki_ = nullptr;
    QPushButton *uzaklastir_ = nullptr;
    QPushButton *yakinlastir_ = nullptr;
    QPushButton *sigdir_ = nullptr;
    QLabel *bekleniyor_ = nullptr;
    QWidget *konumSatiri_ = nullptr;
    QSlider *konum_ = nullptr;
    QLabel *gecen_ = nullptr;
    QLabel *sure_ = nullptr;
    QPushButton *geri10_ = nullptr;
    QToolButton *oynat_ = nullptr;
    QPushButton *ileri10_ = nullptr;
    QToolButton *sesDugmesi_ = nullptr;
    QSlider *ses_ = nullptr;
    QLabel *sesYuzdesi_ = nullptr;
};
