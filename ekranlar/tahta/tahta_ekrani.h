#pragma once

#include "bilesenler/tek_seferlik.h"
#include "bilesenler/yonlendirme.h"
#include "cekirdek/tahta/goster.h"
#include "cekirdek/tahta/tahta_verisi.h"
#include "ekranlar/tahta/goster_ekrani.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QCoro/QCoroTask>

#include <functional>

class BilgiKutusu;
class BosYerler;
class DuyuruSatiri;
class IconTile;
class Oturum;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedLayout;
class TembelListe;
class QToolButton;
class QVBoxLayout;
class SectionLabel;
class SifreRakamlari;
class TahtaSatiri;
class Tazelenir;
class UstBaslik;

// "Etkileşimli Tahta": the day's board code with its offline copy, the
// school's boards with their commands and administration, the lock-screen
// announcements, and the start of a remote display on a board.
class TahtaEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit TahtaEkrani(QWidget *ebeveyn = nullptr, TahtaVerisi::Sureler sureler = {},
                         TahtaVerisi::Saat saat = &QDateTime::currentDateTime);

    TahtaVerisi *veri() const { return veri_; }
    Tazelenir *tazelenir() const { return tazelenir_; }
    YonlendirmeAlani *yonlendirme() const { return yonlendirme_; }
    // Where files are chosen from (tests answer in place of the dialog).
    void dosyaSeciciAyarla(TahtaGosterim::DosyaSecici secici) { dosyaSecici_ = std::move(secici); }
    // What the clipboard holds (tests answer in place of it).
    void panoAyarla(std::function<QString()> pano) { pano_ = std::move(pano); }
    // The waits of the remote controls this screen opens.
    void gosterSureleriAyarla(GosterSureleri sureler) { gosterSureleri_ = sureler; }

    // What the screen's controls run.
    QCoro::Task<> komut(tahta::TahtaKaydi tahta, QString komut);
    QCoro::Task<> hepsineKomut(QString komut);
    QCoro::Task<> tahtaIslemleri(tahta::TahtaKaydi tahta);
    QCoro::Task<> anahtariYenile();
    QCoro::Task<> duyuruEkle();
    QCoro::Task<> duyuruSil(tahta::Duyuru duyuru);
    QCoro::Task<> tahtaEkle();
    QCoro::Task<> adDegistir(tahta::TahtaKaydi tahta);
    QCoro::Task<> bakimSifresi(tahta::TahtaKaydi tahta);
    QCoro::Task<> cikar(tahta::TahtaKaydi tahta);
    QCoro::Task<> dosyaGoster(tahta::TahtaKaydi tahta);
    QCoro::Task<> baglantiGoster(tahta::TahtaKaydi tahta);

    // Runs an operation under a waiting view with the message; the view is
    // shown before the operation starts (so it lies under the file dialog)
    // and closed, itself and nothing else, when it ends either way.
    QCoro::Task<TahtaGosterim::Gosterim> ilerlerken(QString mesaj,
                                                    std::function<QCoro::Task<TahtaGosterim::Gosterim>()> islem);

    QList<YonlendirmeAdimi> yonlendirmeAdimlari() const;

    UstBaslik *ustBaslik() const { return ustBaslik_; }
    QToolButton *digerDugmesi() const { return diger_; }
    QMenu *digerMenusu() const { return digerMenusu_; }
    QWidget *sifreKarti() const { return sifreKarti_; }
    QLabel *sifreDurumu() const { return sifreDurumu_; }
    SifreRakamlari *sifreRakamlari() const { return rakamlar_; }
    QLabel *kartSatiri() const { return kartSatiri_; }
    QLabel *eskiSatir() const { return eskiSatir_; }
    QToolButton *gozDugmesi() const { return goz_; }
    SectionLabel *tahtaBasligi() const { return tahtaBasligi_; }
    QLabel *bagliSayisi() const { return bagliSayisi_; }
    BilgiKutusu *listeHataKutusu() const { return listeHatasi_; }
    QPushButton *tekrarDeneDugmesi() const { return tekrarDene_; }
    QWidget *listeYukleniyor() const { return listeYukleniyor_; }
    BilgiKutusu *bosListeKutusu() const { return bosListe_; }
    QLineEdit *aramaAlani() const { return arama_; }
    // The rows built so far: the list builds them as the page scrolls.
    QList<TahtaSatiri *> satirlar() const;
    QPushButton *tahtaEkleDugmesi() const { return tahtaEkle_; }
    QWidget *duyuruBolumu() const { return duyuruBolumu_; }
    QLabel *duyuruYok() const { return duyuruYok_; }
    // The rows built so far, as for the boards.
    QList<DuyuruSatiri *> duyuruSatirlari() const;
    QPushButton *duyuruEkleDugmesi() const { return duyuruEkle_; }

private:
    QWidget *ustCubuk();
    QWidget *sifreKartiKur();
    QWidget *tahtaBolumuKur();
    QWidget *duyuruBolumuKur();
    void guncelle();
    void kartiGuncelle();
    void tahtalariGuncelle();
    void duyurulariGuncelle();
    QCoro::Task<bool> onay(tahta::Onay onay);
    QCoro::Task<> gosterimiAc(TahtaGosterim::Gosterim gosterim);
    void hataBildir(std::exception_ptr hata);
    // The value of a step, or none once its failure has been told in red.
    template <typename T>
    QCoro::Task<std::optional<T>> bildirerek(QCoro::Task<T> is);
    // A step on one board, its notification shown.
    QCoro::Task<> bildirimle(QCoro::Task<std::optional<tahta::Bildirim>> is);

    Oturum &oturum_;
    TahtaVerisi *veri_;
    Tazelenir *tazelenir_;
    TahtaGosterim::DosyaSecici dosyaSecici_;
    std::function<QString()> pano_;
    GosterSureleri gosterSureleri_;
    YonlendirmeHedefi kartHedefi_;
    YonlendirmeHedefi satirHedefi_;
    // A board is taken out, and a lock-screen announcement deleted, once:
    // asked again while the first waits on the server, nothing is sent.
    HedefliTekSeferlik cikarilanlar_;
    HedefliTekSeferlik silinenDuyurular_;

    YonlendirmeAlani *yonlendirme_;
    UstBaslik *ustBaslik_;
    QToolButton *diger_;
    QMenu *digerMenusu_;
    QWidget *sifreKarti_;
    QLabel *sifreDurumu_;
    SifreRakamlari *rakamlar_;
    QLabel *kartSatiri_;
    QLabel *eskiSatir_;
    // What goes from above the boards while the pointer is over the screen
    // keeps its room: the old code's line after the code hid, the search
    // field when nine boards became eight, the announcements deleted at
    // the page's end.
    BosYerler *bosYerler_;
    QToolButton *goz_;
    SectionLabel *tahtaBasligi_;
    QLabel *bagliSayisi_;
    QStackedLayout *tahtaIcerik_;
    QWidget *listeHataAlani_;
    BilgiKutusu *listeHatasi_;
    QPushButton *tekrarDene_;
    QWidget *listeYukleniyor_;
    BilgiKutusu *bosListe_;
    QWidget *listeAlani_;
    QLineEdit *arama_;
    QVBoxLayout *satirDuzeni_;
    // Built as the page scrolls, so that a hundred rows cost one batch at first.
    TembelListe *satirlar_;
    QPushButton *tahtaEkle_;
    QWidget *duyuruBolumu_;
    QLabel *duyuruYok_;
    QVBoxLayout *duyuruDuzeni_;
    TembelListe *duyurular_;
    QPushButton *duyuruEkle_;
};
