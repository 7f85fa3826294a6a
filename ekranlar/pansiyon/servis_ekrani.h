#pragma once

// The school bus's two daily roll calls: in the morning the students who
// came with the bus, in the evening those who boarded it home; by village,
// search or school number, with the confirmation of both jobs. Days other
// than today are shown read-only.

#include "bilesenler/gunluk_yoklama_ekrani.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"
#include "cekirdek/pansiyon/servis_yoklamasi.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class BilgiKutusu;
class CircleCheck;
class ProgressLine;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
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

    // What the row shows of a student, besides the marks: a row whose
    // student gives the same key again stays as it is.
    static QString anahtari(const Ogrenci &ogrenci);
    const QString &anahtar() const { return anahtar_; }

    const QString &ogrenciId() const { return ogrenciId_; }
    CircleCheck *sabah() const { return sabah_; }
    CircleCheck *aksam() const { return aksam_; }
    // The name, detail and village lines and the chip, as shown.
    QStringList metinler() const;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    // Tells the window's rules which ride and mark each button acts on.
    void kimlikleriVer();

    QString ogrenciId_;
    QString anahtar_;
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

class ServisEkrani : public GunlukYoklamaEkrani
{
    Q_OBJECT
public:
    explicit ServisEkrani(QWidget *ebeveyn = nullptr);

    // The row toggles' write of one side; `sabah` false writes the evening.
    QCoro::Task<> isaretle(Ogrenci ogrenci, bool sabah, bool deger);
    // The number panel's write: nothing changes before the answer, and its
    // errors go to the caller.
    QCoro::Task<> yaz(Ogrenci ogrenci, bool sabah, bool deger);
    // A side's mark as the screen showed it (`gorulen`), checked before it
    // is written as `deger`.
    IsaretDenetimi denetim(const Ogrenci &ogrenci, bool sabah, bool gorulen, bool deger) const;
    QCoro::Task<> numaraPaneli() override;
    void koySec(const servis_yoklamasi::KoySuzgeci &koy);
    void onaylariYenile();
    void saltOkunurUyarisi();

    QList<Ogrenci> suzulmus() const;
    QList<Ogrenci> listedekiler() const override;

    // What the screen holds, for its tests.
    bool duzenlenebilir() const { return duzenlenebilir_; }
    const QList<Ogrenci> &ogrenciler() const { return ogrenciler_.ogrenciler(); }
    ServisIsareti isaret(const QString &id) const { return isaretler_.value(id); }
    const servis_yoklamasi::KoySuzgeci &koy() const { return koy_; }
    ServisOzeti *ozet() const { return ozet_; }
    YoklamaOnayKarti *sabahKarti() const { return sabahKarti_; }
    YoklamaOnayKarti *aksamKarti() const { return aksamKarti_; }
    QStringList koyHaplari() const;
    QString kayitCipi() const;
    // The ids of the rows shown, in order.
    QStringList gorunenler() const;
    ServisSatiri *satir(const QString &id) const { return satirlar_.value(id); }
    QString bosMetni() const;

protected:
    void gunuAl(const Json &cevap) override;
    bool veriVar() const override { return ogrenciler_.size() > 0; }
    void insa() override;
    QList<YonlendirmeAdimi> yonlendirmeAdimlari() const override;
    QWidget *numaraDugmeleri(QWidget *baglam, const Ogrenci &ogrenci, NumaraPaneli::Tamam tamam) override;

private:
    void uygula(ServisGunu gun);
    void satirlariKur();
    void suz();
    void satirGuncelle(const QString &id);
    // Shows one side of a student's marks as `deger`.
    void yanGoster(const QString &id, bool sabah, bool deger);
    // A write of one side of a student's marks is sent: its number.
    int yazmaBasladi(const QString &ogrenciId, bool sabah);
    // Shows the marks that the answer to the student's write `no` carries,
    // where they are news: not over a side written again since, nor when
    // the answer of a later write was shown already.
    void cevabiGoster(const QString &ogrenciId, int no, ServisIsareti cevap);

    bool duzenlenebilir_ = false;
    OgrenciAramasi ogrenciler_;
    QHash<QString, ServisIsareti> isaretler_;
    // By write key: the state pressed last on a toggle whose write was
    // under way, written in its turn.
    QHash<QString, bool> siradakiler_;
    // The writes in the order they were sent: by write key the number of
    // the side's latest, by student id the number of the write whose answer
    // was shown last.
    int yazmaNo_ = 0;
    QHash<QString, int> sonYazmalar_;
    QHash<QString, int> sonCevaplar_;
    servis_yoklamasi::KoySuzgeci koy_;

    YonlendirmeHedefi onayHedefi_;
    YonlendirmeHedefi listeHedefi_;

    QWidget *koyKutusu_;
    QHBoxLayout *koySatiri_;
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
