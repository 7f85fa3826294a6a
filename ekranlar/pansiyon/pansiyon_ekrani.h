#pragma once

// The boarding house's roll calls of a day: the roll call being taken, the
// students in room order with their state at it, filtered by room and by a
// search, their counts, and the marking of one student, by number and of
// all at once. The leave permits open from here.

#include "bilesenler/gunluk_yoklama_ekrani.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"
#include "ekranlar/pansiyon/pansiyon_denetimi.h"
#include "ekranlar/pansiyon/pansiyon_gorunumu.h"
#include "raporlar/rapor_verileri.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AnaButon;
class BilgiKutusu;
class PansiyonListesi;
class PansiyonOzeti;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// A write of the number pad for a student at a roll call: the next write
// of the same waits until this one was answered.
class PanoYazmasi : public QObject
{
    Q_OBJECT
public:
    bool bitti = false;

Q_SIGNALS:
    void tamamlandi();
};

class PansiyonEkrani : public GunlukYoklamaEkrani
{
    Q_OBJECT
public:
    // How long the undo of a bulk present mark is offered (tests shorten it).
    static std::chrono::milliseconds geriAlmaSuresi;

    explicit PansiyonEkrani(QWidget *ebeveyn = nullptr);

    // Shows a loaded day: the roll call, group filter and shown day follow
    // it, the search stays.
    void uygula(PansiyonGunu gun);
    bool tazelenebilir() const override { return GunlukYoklamaEkrani::tazelenebilir() && topluSayisi_ == 0; }

    void turSec(const QString &turId);
    void grupSec(const PansiyonGrubu &grup);
    QCoro::Task<> izinleriAc();

    // Marking (pansiyon_isaretleme.cpp).
    QCoro::Task<> isaretle(Ogrenci ogrenci, QString durum);
    QCoro::Task<> numaraPaneli() override;
    QCoro::Task<> kalanlariVarYap();
    QCoro::Task<> isaretleriKaldir();
    // Removes the hand marks of the students `gorulen` names (id and the
    // mark the screen showed), each one only while the service, read right
    // before, still has that mark: one set otherwise since, here or by
    // another administrator, stays.
    QCoro::Task<> topluKaldir(QString turId, QList<std::pair<QString, QString>> gorulen, bool geriAlma = false);
    // The number pad's write: no echo until the server accepted it; errors
    // go to the caller.
    QCoro::Task<> yaz(Ogrenci ogrenci, QString turId, std::optional<QString> durum,
                      std::optional<QString> izinTurId, bool izniBitir = false);

    // The refusal to mark "izinli" a student whom a leave already covers.
    static std::optional<QString> izindenIzinli(const PansiyonGunu &gun, const Ogrenci &ogrenci, const QString &turId);
    // The leave type to name: an id, the empty text for none, or none when
    // the question was cancelled.
    static QCoro::Task<std::optional<QString>> izinTuruSor(QWidget *baglam, QList<PansiyonTuru> izinTurleri,
                                                          Ogrenci ogrenci);
    // Whether ending the covering leave with a "var" or "yok" was confirmed.
    static QCoro::Task<bool> izinliyeIsaretOnayi(QWidget *baglam, PansiyonIzni izin, Ogrenci ogrenci, QString durum);

    // The derived lists and texts of the redraw.
    QList<Ogrenci> listedekiler() const override;
    QList<Ogrenci> suzulmus() const;
    QString suzgecMetni() const { return pansiyon_gorunumu::suzgecMetni(grup_); }
    bool yazilabilir() const { return gun_ && gun_->duzenlenebilir; }
    QString turAdi() const;

    // What the screen holds, for its tests.
    const std::optional<PansiyonGunu> &gun() const { return gun_; }
    const std::optional<QString> &seciliTur() const { return seciliTur_; }
    const PansiyonGrubu &grup() const { return grup_; }
    bool toplu() const { return topluSayisi_ > 0; }
    PansiyonListesi *liste() const { return liste_; }
    PansiyonOzeti *ozet() const { return ozet_; }
    QPushButton *izinDugmesi() const { return izinDugmesi_; }
    QStringList turCipleri() const;
    QStringList grupCipleri() const;
    QString bosMetni() const;

protected:
    void gunuAl(const Json &cevap) override;
    bool veriVar() const override { return gun_.has_value(); }
    void insa() override;
    QList<YonlendirmeAdimi> yonlendirmeAdimlari() const override;
    // The mark buttons of the number pad for the student it found.
    QWidget *numaraDugmeleri(QWidget *baglam, const Ogrenci &ogrenci, NumaraPaneli::Tamam tamam) override;

private:
    // The mark a press asks for, with the leave's type or end that the
    // questions about leaves gave; none when the press stops there.
    struct IsaretIstegi
    {
        std::optional<QString> durum;
        std::optional<QString> izinTurId;
        bool izniBitir = false;
    };
    QCoro::Task<std::optional<IsaretIstegi>> isaretIstegi(QWidget *baglam, Ogrenci ogrenci, QString turId,
                                                          QString istenen, std::function<void(QString)> zatenIzinli);
    // A hand mark and its leave type, as a row shows it.
    struct ElleIsaret
    {
        std::optional<QString> durum;
        std::optional<QString> izinTurId;
    };
    // Writes one mark of a row, shown on it from now on; true once the
    // service took it. A mark that is not written (it failed, or a question
    // about a leave stopped it) shows `onceki` again.
    QCoro::Task<bool> isaretiYaz(Ogrenci ogrenci, QString turId, QString gunTarihi, IsaretIstegi yazilan,
                                 ElleIsaret onceki, std::function<void(QString)> zatenIzinli);
    // Whether the service is asked before the mark is written: a mark that
    // the loaded day lets go without a question about a leave.
    bool servisteDenetlenir(const IsaretIstegi &istek, const QString &ogrenciId, const QString &turId) const;
    // The mark as the service's day lets it go. When the service holds a
    // leave over the student at the roll call that the loaded day did not
    // know, the loaded day learns it (`bulundu` runs first) and the press
    // goes as it goes for a student known to be on leave: "izinli" is
    // refused as given already, "var" or "yok" asks whether the leave ends.
    // None when the press stops there; raises when the service could not
    // be asked.
    QCoro::Task<std::optional<IsaretIstegi>> servisteDenetle(QWidget *baglam, Ogrenci ogrenci, QString turId,
                                                             IsaretIstegi istek,
                                                             std::function<void(QString)> zatenIzinli,
                                                             std::function<void()> bulundu);
    void cipleriKur();
    void listeyiKur();
    // Sends a bulk write with the bulk flag set, reports it with `bitince`
    // and reloads.
    QCoro::Task<> topluYaz(nlohmann::ordered_json govde, std::function<void(const nlohmann::ordered_json &)> bitince);
    // A bulk button pressed while a bulk action runs: its action goes ahead,
    // with its question, once none runs.
    void topluSirayaAl(std::function<QCoro::Task<>()> eylem);
    // A bulk action ended: the count goes down, and the held one goes ahead
    // when none runs any more.
    void topluBitti();
    QCoro::Task<> numaradanIsaretle(QPointer<QWidget> baglam, Ogrenci ogrenci, QString istenen,
                                    NumaraPaneli::Tamam tamam);

    // A single mark shown before the server took it, by its pending key: a
    // load that comes meanwhile shows it again over the server's day.
    struct Yanki
    {
        QString ogrenciId;
        QString turId;
        QString tarih;
        std::optional<QString> durum;
        std::optional<QString> izinTurId;
    };
    void yankiGoster(const QString &anahtar, Yanki yanki);

    std::optional<PansiyonGunu> gun_;
    QHash<QString, Yanki> yankilar_;
    // By pending key: the mark pressed last while the student's mark was
    // being written, written in its turn.
    QHash<QString, IsaretIstegi> siradakiler_;
    PansiyonDenetimi denetim_;
    // A press of the number pad's button, from its questions to its write.
    HedefliTekSeferlik panoIsaretleri_;
    // By pending key: the pad's latest write, which the next one waits for.
    QHash<QString, std::weak_ptr<PanoYazmasi>> panoYazmalari_;
    OgrenciAramasi ogrenciler_;
    QStringList ayrintilar_;
    std::optional<QString> seciliTur_;
    PansiyonGrubu grup_;
    int topluSayisi_ = 0;
    std::function<QCoro::Task<>()> siradakiToplu_;

    YonlendirmeHedefi turHedefi_;
    YonlendirmeHedefi izinHedefi_;

    QPushButton *izinDugmesi_;
    QScrollArea *turKaydirma_;
    QHBoxLayout *turSatiri_;
    BilgiKutusu *turYok_;
    QScrollArea *grupKaydirma_;
    QHBoxLayout *grupSatiri_;
    PansiyonOzeti *ozet_;
    PansiyonListesi *liste_;
    QLabel *aramaBos_;
    BilgiKutusu *listeBos_;
    // The choices of the chips shown, in order.
    QList<QString> konanTurlar_;
    QList<PansiyonGrubu> konanGruplar_;
};

// The summary card of the chosen roll call over the students shown.
class PansiyonOzeti : public QWidget
{
    Q_OBJECT
public:
    explicit PansiyonOzeti(QWidget *ebeveyn = nullptr);

    void guncelle(const QString &turAdi, qsizetype ogrenciSayisi, const QString &suzgecMetni,
                  const PansiyonSayilari &sayilar, const QString &izinTurleri, bool yazilabilir, bool toplu);

    QString baslik() const;
    QString altBaslik() const;
    // "Var 3", "Yok 1", ...
    QStringList sayilar() const;
    QString izinTurleri() const;
    AnaButon *hepsiVarDugmesi() const { return hepsiVar_; }
    QPushButton *kaldirDugmesi() const { return kaldir_; }

Q_SIGNALS:
    void hepsiVarIstendi();
    void kaldirIstendi();

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QLabel *baslik_;
    QLabel *alt_;
    QList<QLabel *> sayiEtiketleri_;
    QList<QLabel *> adEtiketleri_;
    QLabel *izinTurleri_;
    AnaButon *hepsiVar_;
    QPushButton *kaldir_;
};
