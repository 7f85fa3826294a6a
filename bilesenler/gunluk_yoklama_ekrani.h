#pragma once

// What the roll calls over one day's student list (the boarding house, the
// school bus) share: the frame with "Yenile", the shown day with "Bugün"
// and "Tarih seç", the day's numbered load, the warning of a failed reload,
// the read-only note of another day, the "Numara ile" button with its pad
// and the search field; and the two ways a mark is written, at once from a
// row and after the answer from the pad. A screen adds its own parts to the
// page and keeps the day it loaded.

#include "bilesenler/hizli_giris.h"
#include "bilesenler/kutular.h"
#include "bilesenler/tek_seferlik.h"
#include "bilesenler/yoklama_ekrani.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>
#include <nlohmann/json.hpp>

class BilgiKutusu;
class EkranIskeleti;
class GunSatiri;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class GunlukYoklamaEkrani : public YoklamaEkrani
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // Loads the shown day; a quiet load is dropped when a write began
    // meanwhile.
    QCoro::Task<> yukle(bool sessiz = false) override;
    QCoro::Task<> bugunDon();
    QCoro::Task<> tarihSec();
    // False while a mark is being written.
    bool tazelenebilir() const override { return bekleyenler_.isEmpty(); }
    // The students the number pad finds.
    virtual QList<Ogrenci> listedekiler() const = 0;

    // What the screen holds, for its tests.
    bool yukleniyor() const { return yukleniyor_; }
    const std::optional<QString> &hataMetni() const { return hata_; }
    const std::optional<QString> &gosterilenGun() const { return gosterilenGun_; }
    const QSet<QString> &bekleyenler() const { return bekleyenler_; }
    int yazmaSayisi() const { return yazmaSayisi_; }
    QString tarihMetni() const;
    QLineEdit *aramaAlani() const { return arama_; }
    QPushButton *numaraDugmesi() const { return numaraDugmesi_; }
    QPushButton *bugunDugmesi() const;

protected:
    struct Ayarlar
    {
        QString baslik;
        QString yukleniyorMetni;
        int sayfaGenisligi = 0;
        // The day's GET and the mark's PUT.
        QString yol;
        QString yazmaYolu;
    };

    // The page starts with the day and the load warning; the screen adds
    // the rest in its order, the shared parts with the calls below.
    GunlukYoklamaEkrani(Ayarlar ayarlar, QWidget *ebeveyn);
    // The read-only note and the "Numara ile" button.
    void yazmaParcalariniEkle();
    QLineEdit *aramaEkle();
    // Called last by the screen's constructor.
    void baslat(const QString &turAdi);

    // Takes a loaded day; raises when the answer cannot be read.
    virtual void gunuAl(const Json &cevap) = 0;
    // Whether a day is shown: a failed load then stays a warning over it.
    virtual bool veriVar() const = 0;
    virtual QCoro::Task<> numaraPaneli() = 0;
    // The pad's buttons for the student it found.
    virtual QWidget *numaraDugmeleri(QWidget *baglam, const Ogrenci &ogrenci, NumaraPaneli::Tamam tamam) = 0;

    // A loaded day's dates: the marks belong to `tarih`.
    void gunuAyarla(const QString &bugun, const QString &tarih);
    const QString &tarih() const { return tarih_; }
    // The head of every redraw: the loading view, the error while no day is
    // shown, else the page with the day, the load warning and the
    // read-only note. False when the page is not shown.
    bool sayfaHazir(bool duzenlenebilir);

    QCoro::Task<> numaraPaneliAc(QString baslik, QString listeAdi);
    // Runs a write of the pad and tells the pad how it ended. `hedef` names
    // the student and what is written: the same press again while that
    // write is under way writes nothing more, as its answer answers both.
    QCoro::Task<> panodanYaz(QString hedef, std::function<QCoro::Task<>()> yaz, NumaraPaneli::Tamam tamam,
                             QString basari);

    // What a mark's write acts on, as the screen shows it: the student's
    // mark (`gorulen`, as `ozu` finds it in the answer of the day's read) is
    // read right before the write from the day it belongs to, and another
    // teacher's mark since is asked about with `degisim` before it is
    // written over. A screen that checks its marks itself first (the
    // boarding roll call's shared reads) gives none.
    struct IsaretDenetimi
    {
        QString ad;
        std::function<Json(const Json &gun)> ozu;
        Json gorulen;
        ortak::GorulenDegisim degisim;
    };
    // A mark already shown on screen, sent: `anahtar` stays pending (no
    // second write of it, no quiet reload) until `isaretBitti`. On failure
    // `geriAl` puts the mark back while its day is shown, "Kaydedilemedi: …"
    // says why and a refusal reloads; left unwritten for another teacher's
    // mark, it goes back and the day is loaded again. The answer; none when
    // it was not written.
    QCoro::Task<std::optional<Json>> isaretGonder(QString anahtar, Json govde, std::function<void()> geriAl,
                                                 std::optional<IsaretDenetimi> denetim);
    // A mark shown on screen that waits for something else before it is
    // sent: it is pending from now on, as a sent one is.
    void isaretBekliyor(const QString &anahtar);
    void isaretBitti(const QString &anahtar) { bekleyenler_.remove(anahtar); }
    // A mark shown on screen that could not be written: `geriAl` puts it
    // back while its day (`gunTarihi`) is shown, "Kaydedilemedi: …" says
    // why, and a refusal reloads the server's state.
    void isaretKaydedilemedi(const QString &gunTarihi, const std::function<void()> &geriAl, std::exception_ptr hata);
    // The pad's write: nothing changes before the server took it, and
    // errors go to the caller. `aldi` takes the answer while its day is
    // shown. Left unwritten for another teacher's mark, the pad says so.
    QCoro::Task<> numaradanGonder(Json govde, std::function<void(const Json &)> aldi,
                                  std::optional<IsaretDenetimi> denetim);

    EkranIskeleti *iskelet() const { return iskelet_; }
    QWidget *sayfa() const;
    QVBoxLayout *sayfaDuzeni() const;
    const YonlendirmeHedefi &numaraHedefi() const { return numaraHedefi_; }

private:
    // The mark's write, read and asked about first; none when the user let
    // another teacher's mark stand.
    QCoro::Task<std::optional<Json>> yazmaIstegi(Json govde, std::optional<IsaretDenetimi> denetim);

    Ayarlar ayarlar_;
    std::optional<QString> gosterilenGun_;
    QString bugun_;
    QString tarih_;
    int yuklemeNo_ = 0;
    int yazmaSayisi_ = 0;
    HedefliTekSeferlik panoYazmalari_;
    bool yukleniyor_ = true;
    std::optional<QString> hata_;
    QSet<QString> bekleyenler_;

    EkranIskeleti *iskelet_;
    GunSatiri *gunSatiri_;
    BilgiKutusu *yuklemeUyarisi_;
    BilgiKutusu *saltOkunur_ = nullptr;
    YonlendirmeHedefi numaraHedefi_;
    QPushButton *numaraDugmesi_ = nullptr;
    QLineEdit *arama_ = nullptr;
};
