#pragma once

// The day's dress-code control: find a student of the general list by
// number or name, mark the violated criteria and save, one record a day;
// confirm the day's control; today's records and a student's history with
// their corrections.

#include "bilesenler/ogrenci_bulucu_ekrani.h"
#include "cekirdek/ogrenciler/isaret_sirasi.h"
#include "cekirdek/ogrenciler/kiyafet.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"
#include "ekranlar/ogrenciler/kiyafet_kayitlari.h"

#include <QAbstractButton>
#include <QHash>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class AnaButon;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QStackedLayout;
class QTimer;
class QVBoxLayout;
class BilgiKutusu;
class Kart;
class UstBaslik;

class KiyafetKontrolEkrani : public OgrenciBulucuEkrani
{
    Q_OBJECT
public:
    // The quiet reload of today's records and how long a new record can be
    // undone (tests shorten them).
    static std::chrono::milliseconds yenilemeAraligi;
    static std::chrono::milliseconds geriAlmaSuresi;

    explicit KiyafetKontrolEkrani(QWidget *ebeveyn = nullptr);
    ~KiyafetKontrolEkrani() override;

    QCoro::Task<> yukle(bool sessiz = false) override;
    bool tazelenebilir() const override;
    QCoro::Task<> bugunuYenile(bool sessiz = false);
    QCoro::Task<> kontroluYenile();

    QCoro::Task<> sec(Ogrenci ogrenci);
    void temizle();
    QStringList uygunKriterler(const std::optional<QString> &cinsiyet) const;
    // Saves the marks and the note of the chosen student. While a save
    // runs, the same save again (the same student, marks and note) is
    // dropped and any other waits for its turn.
    QCoro::Task<> kaydet();
    QCoro::Task<> geriAl(kiyafet::Ihlal ihlal);
    QCoro::Task<> kontroluTamamla();
    QCoro::Task<> duzelt(kiyafet::Ihlal ihlal);
    QCoro::Task<> sil(kiyafet::Ihlal ihlal);
    // Marks or unmarks a criterion, as its chip does.
    void isaretle(const QString &kriter, bool secili);

    // What the screen holds, for its tests.
    bool yukleniyor() const { return yukleniyor_; }
    const std::optional<QString> &hataMetni() const { return hata_; }
    const kiyafet::Kriterler &kriterler() const { return kriterler_; }
    const QList<kiyafet::Ihlal> &bugun() const { return bugun_; }
    const QList<kiyafet::Ihlal> &gecmis() const { return gecmis_; }
    bool gecmisYukleniyor() const { return gecmisYukleniyor_; }
    const std::optional<kiyafet::Ihlal> &bugunKaydi() const { return bugunKaydi_; }
    const QStringList &isaretli() const { return isaretli_; }
    bool kaydediliyor() const { return kaydediliyor_; }
    const std::optional<Json> &kontrol() const { return kontrol_; }
    QPlainTextEdit *notAlani() const { return not_; }
    QWidget *sayfa() const { return sayfa_; }
    QTimer *zamanlayici() const { return zamanlayici_; }
    QString kaydetMetni() const;
    QString aramaAltMetni() const;
    QList<KriterCipi *> cipler() const;

protected:
    void insa() override;
    QList<YonlendirmeAdimi> yonlendirmeAdimlari() const override;
    void ogrenciBulundu(const Ogrenci &ogrenci) override { sec(ogrenci); }
    void secimBirakildi() override;

private:
    // A save the user asked for: the student and the form as they stood.
    struct Kayit
    {
        Ogrenci ogrenci;
        QStringList kriterler;
        QString aciklama;
        std::optional<kiyafet::Ihlal> bugunku;
        // The selection it was asked from.
        int secimNo = 0;
        // The same save again (a late second press): the same student with
        // the same marks and note. Other marks are another save.
        bool operator==(const Kayit &o) const
        {
            return ogrenci.id == o.ogrenci.id && kriterler == o.kriterler && aciklama == o.aciklama;
        }
    };
    // What the part below the search shows, to build it only when it changes.
    struct AltBolge
    {
        QString secili;
        std::optional<Json> kontrol;
        bool onaylaniyor = false;
        bool kontrolGorunur = false;
        QList<kiyafet::Ihlal> bugun;
        int ogrenciSurumu = 0;
        QList<kiyafet::Ihlal> gecmis;
        bool gecmisYukleniyor = false;
        bool koyu = false;
        bool operator==(const AltBolge &) const = default;
    };

    QCoro::Task<> kaydiGonder(Kayit kayit);
    QCoro::Task<> kaydiYaz(Kayit kayit);
    // The server has the save `kayit` (`yeni`: the record it made).
    void kaydedildi(const Kayit &kayit, const std::optional<kiyafet::Ihlal> &yeni);
    // Takes a deleted record out of the history and of today's record.
    void kaydiKaldir(const QString &id);
    // Deletes a record on the server, then takes it out and says `bildirim`;
    // a failure is told after `hataOneki`.
    QCoro::Task<> kaydiSil(QString id, QString bildirim, QString hataOneki);
    void aramaBolgesiniGuncelle();
    QWidget *paneliKur(QWidget *ebeveyn);
    void paneliGuncelle();
    void altBolgeyiKur();
    std::optional<Ogrenci> listedeki(const QString &id) const;
    QString notMetni() const;

    bool yukleniyor_ = true;
    std::optional<QString> hata_;
    kiyafet::Kriterler kriterler_;
    QList<kiyafet::Ihlal> bugun_;
    QList<kiyafet::Ihlal> gecmis_;
    bool gecmisYukleniyor_ = false;
    std::optional<kiyafet::Ihlal> bugunKaydi_;
    QStringList isaretli_;
    bool kaydediliyor_ = false;
    IsaretSirasi<Kayit> sira_;
    // The records this screen made today, by student: a save that waited
    // while the student's first one was made updates that record.
    QHash<QString, kiyafet::Ihlal> yapilanlar_;
    int secimNo_ = 0;
    // Counts the student lists taken, for the rows that open a student.
    int ogrenciSurumu_ = 0;
    std::optional<Json> kontrol_;
    bool onaylaniyor_ = false;

    YonlendirmeHedefi kontrolHedefi_;
    YonlendirmeHedefi bugunHedefi_;
    QTimer *zamanlayici_;
    // Builds the control card and the record lists, whose buttons come back
    // to the actions above.
    KiyafetKayitlari kayitlar_;

    UstBaslik *baslik_;
    QStackedLayout *govde_;
    QWidget *yukleniyorSayfasi_;
    QWidget *hataSayfasi_;
    BilgiKutusu *hataKutusu_;
    QScrollArea *kaydirma_;
    QWidget *sayfa_;
    QWidget *aramaBolgesi_;
    OgrenciSonuclari *sonucListesi_;
    QLabel *ipucu_;
    BilgiKutusu *bosListe_;
    BilgiKutusu *bulunamadi_;
    // The chosen student's panel.
    QWidget *panelBolgesi_;
    QWidget *bas_;
    QVBoxLayout *basDuzeni_;
    QString basAnahtari_;
    QLabel *seciliSayisi_;
    QWidget *cipAlani_;
    QGridLayout *cipIzgarasi_;
    QStringList cipAdlari_;
    AnaButon *kaydetDugmesi_;
    BilgiKutusu *bugunUyarisi_;
    QWidget *altBolge_;
    std::optional<AltBolge> gosterilenAlt_;
    Kart *notKarti_;
    QPlainTextEdit *not_;
};
