#pragma once

// The school bus's two daily roll calls: in the morning the students who
// came with the bus, in the evening those who boarded it home; by village,
// search or school number, with the confirmation of both jobs. Days other
// than today are shown read-only.

#include "bilesenler/yonlendirme.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"
#include "cekirdek/pansiyon/servis_yoklamasi.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class BilgiKutusu;
class CircleCheck;
class EkranIskeleti;
class GunSatiri;
class ProgressLine;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Tazelenir;
class YoklamaOnayKarti;

// One student of the day with the two round toggles.
class ServisSatiri : public QWidget
{
    Q_OBJECT
public:
    using Degisti = std::function<void(bool)>;

    ServisSatiri(const Ogrenci &ogrenci, ServisIsareti isaret, bool duzenlenebilir, Degisti sabah, Degisti aksam,
                 QWidget *ebeveyn = nullptr);
    void setIsaret(ServisIsareti isaret);
    void setDuzenlenebilir(bool duzenlenebilir);

    const QString &ogrenciId() const { return ogrenciId_; }
    CircleCheck *sabah() const { return sabah_; }
    CircleCheck *aksam() const { return aksam_; }
    // The name, detail and village lines and the chip, as shown.
    QStringList metinler() const;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QString ogrenciId_;
    CircleCheck *sabah_;
    CircleCheck *aksam_;
    QWidget *dugmeler_;
};

// The counts of the students shown.
class ServisOzeti : public QWidget
{
    Q_OBJECT
public:
    explicit ServisOzeti(QWidget *ebeveyn = nullptr);
    void guncelle(const QString &etiket, const servis_yoklamasi::Sayilar &sayilar);

    QString etiket() const;
    QStringList metinler() const;
    double oran() const;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QLabel *etiket_;
    QLabel *gosterilen_;
    QLabel *sabah_;
    ProgressLine *cizgi_;
    QLabel *sabahGeldi_;
    QLabel *aksamBindi_;
    QLabel *isaretsiz_;
    QLabel *isaretsizNoktasi_;
};

class ServisEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit ServisEkrani(QWidget *ebeveyn = nullptr);

    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> tazele() { return yukle(true); }
    bool tazelenebilir() const { return yazilanlar_.isEmpty(); }

    // The row toggles' write of one side; `sabah` false writes the evening.
    QCoro::Task<> isaretle(Ogrenci ogrenci, bool sabah, bool deger);
    // The number panel's write: nothing changes before the answer, and its
    // errors go to the caller.
    QCoro::Task<> yaz(Ogrenci ogrenci, bool sabah, bool deger);
    QCoro::Task<> numaraPaneli();
    QCoro::Task<> tarihSec();
    QCoro::Task<> bugunDon();
    void koySec(const servis_yoklamasi::KoySuzgeci &koy);
    void onaylariYenile();
    void saltOkunurUyarisi();

    QList<Ogrenci> suzulmus() const;
    QList<Ogrenci> listedekiler() const;

    // What the screen holds, for its tests.
    bool yukleniyor() const { return yukleniyor_; }
    const std::optional<QString> &hataMetni() const { return hata_; }
    const std::optional<QString> &gosterilenGun() const { return gosterilenGun_; }
    bool duzenlenebilir() const { return duzenlenebilir_; }
    const QList<Ogrenci> &ogrenciler() const { return ogrenciler_.ogrenciler(); }
    ServisIsareti isaret(const QString &id) const { return isaretler_.value(id); }
    const servis_yoklamasi::KoySuzgeci &koy() const { return koy_; }
    const QSet<QString> &yazilanlar() const { return yazilanlar_; }
    int isaretSayaci() const { return isaretSayaci_; }
    QLineEdit *aramaAlani() const { return arama_; }
    QPushButton *numaraDugmesi() const { return numaraDugmesi_; }
    QPushButton *bugunDugmesi() const;
    ServisOzeti *ozet() const { return ozet_; }
    YoklamaOnayKarti *sabahKarti() const { return sabahKarti_; }
    YoklamaOnayKarti *aksamKarti() const { return aksamKarti_; }
    QString tarihMetni() const;
    QStringList koyHaplari() const;
    QString kayitCipi() const;
    // The ids of the rows shown, in order.
    QStringList gorunenler() const;
    ServisSatiri *satir(const QString &id) const { return satirlar_.value(id); }
    QString bosMetni() const;
    Tazelenir *tazelenir() const { return tazelenir_; }

private:
    void uygula(ServisGunu gun);
    void insa();
    void satirlariKur();
    void suz();
    void satirGuncelle(const QString &id);
    QList<YonlendirmeAdimi> yonlendirmeAdimlari() const;
    QWidget *panelDugmeleri(QWidget *baglam, const Ogrenci &ogrenci, std::function<void(QString, bool)> tamam);

    int yuklemeNo_ = 0;
    int isaretSayaci_ = 0;
    std::optional<QString> gosterilenGun_;
    QString bugun_;
    // The day the marks belong to: a write's answer or revert goes only to
    // the day it was made on.
    QString tarih_;
    bool duzenlenebilir_ = false;
    OgrenciAramasi ogrenciler_;
    QHash<QString, ServisIsareti> isaretler_;
    servis_yoklamasi::KoySuzgeci koy_;
    bool yukleniyor_ = true;
    std::optional<QString> hata_;
    QSet<QString> yazilanlar_;

    YonlendirmeHedefi numaraHedefi_;
    YonlendirmeHedefi onayHedefi_;
    YonlendirmeHedefi listeHedefi_;
    YonlendirmeAlani *tur_;
    Tazelenir *tazelenir_;

    EkranIskeleti *iskelet_;
    GunSatiri *gunSatiri_;
    BilgiKutusu *yuklemeUyarisi_;
    BilgiKutusu *saltOkunur_;
    QPushButton *numaraDugmesi_;
    QWidget *koyKutusu_;
    QHBoxLayout *koySatiri_;
    QLineEdit *arama_;
    ServisOzeti *ozet_;
    YoklamaOnayKarti *sabahKarti_;
    YoklamaOnayKarti *aksamKarti_;
    QLabel *kayitCipi_;
    QWidget *satirKutusu_;
    QVBoxLayout *satirDuzeni_;
    QHash<QString, ServisSatiri *> satirlar_;
    QWidget *aramaBos_;
    BilgiKutusu *listeBos_;
};
