#pragma once

// The day's dress-code control: find a student of the general list by
// number or name, mark the violated criteria and save, one record a day;
// confirm the day's control; today's records and a student's history with
// their corrections.

#include "bilesenler/ogrenci_bulucu_ekrani.h"
#include "cekirdek/ogrenciler/isaret_sirasi.h"
#include "cekirdek/ogrenciler/kiyafet.h"
#include "cekirdek/ortak/butun_kayit.h"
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

    // Quiet, with a student chosen: the student's records are read again
    // (today's record a colleague made or changed shows), the form stays.
    QCoro::Task<> yukle(bool sessiz = false) override;
    bool tazelenebilir() const override;
    QCoro::Task<> bugunuYenile(bool sessiz = false);
    QCoro::Task<> kontroluYenile();

    QCoro::Task<> sec(Ogrenci ogrenci);
    void temizle();
    QStringList uygunKriterler(const std::optional<QString> &cinsiyet) const;
    // Saves the marks and the note of the chosen student as they stand at
    // the press. While a save runs, the same save again (the same student,
    // marks, note and record) is dropped and any other waits for its turn.
    // A change made after the press is a new edit: it stays on the form,
    // marked unsaved, until it is saved in turn.
    QCoro::Task<> kaydet();
    QCoro::Task<> geriAl(kiyafet::Ihlal ihlal);
    QCoro::Task<> kontroluTamamla();
    QCoro::Task<> duzelt(kiyafet::Ihlal ihlal);
    QCoro::Task<> sil(kiyafet::Ihlal ihlal);
    // Marks or unmarks a criterion, as its chip does.
    void isaretle(const QString &kriter, bool secili);
    // The answer to the question in the panel that a number typed over
    // unsaved edits asks: go on to that number, the edits dropped, or stay.
    void birakmaCevabi(bool devam);
    // The answer to the question of which note stays, asked when today's
    // record, come in late, has another note than the one the user wrote.
    void notCevabi(bool kayittakini);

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
    // The form of the chosen student differs from what the service holds of
    // the student's record, or will once the saves asked for are in.
    bool kaydedilmemisVar() const;
    QString aramaAltMetni() const;
    QList<KriterCipi *> cipler() const;
    PaneldekiSoru *birakmaSorusu() const { return birakmaSorusu_; }
    PaneldekiSoru *notSorusu() const { return notSorusu_; }

protected:
    void insa() override;
    QList<YonlendirmeAdimi> yonlendirmeAdimlari() const override;
    // A number typed while the form holds unsaved edits asks before it
    // leaves the student.
    void ogrenciBulundu(const Ogrenci &ogrenci) override;
    void secimBirakildi() override;

private:
    // A save the user asked for: the student and the form as they stood.
    struct Kayit
    {
        Ogrenci ogrenci;
        QStringList kriterler;
        QString aciklama;
        // The record of the day the form's marks build on, and what it held.
        std::optional<kiyafet::Ihlal> bugunku;
        kiyafet::Isaretler taban;
        // The selection it was asked from.
        int secimNo = 0;
        std::optional<QString> hedef() const
        {
            return bugunku ? std::optional<QString>(bugunku->id) : std::nullopt;
        }
        // The same save again (a late second press): the same student with
        // the same marks and note, for the same record. Anything else is
        // another save.
        bool operator==(const Kayit &o) const
        {
            return ogrenci.id == o.ogrenci.id && kriterler == o.kriterler && aciklama == o.aciklama
                && hedef() == o.hedef();
        }
    };
    // A record of the day this screen wrote, and the selection whose save
    // wrote it last.
    struct Yapilan
    {
        kiyafet::Ihlal ihlal;
        int secimNo = 0;
    };
    // A save that failed: its form comes back the next time its student is
    // chosen.
    struct Kalan
    {
        kiyafet::Isaretler taban;
        kiyafet::Isaretler form;
        std::optional<kiyafet::Ihlal> bugunku;
    };
    // What each part below the search shows, to change it only when that
    // changes: its controls, made anew under the pointer, would take no
    // press for a moment.
    struct KontrolDurumu
    {
        std::optional<Json> kontrol;
        bool onaylaniyor = false;
        bool koyu = false;
        bool operator==(const KontrolDurumu &) const = default;
    };
    struct BugunDurumu
    {
        QList<kiyafet::Ihlal> bugun;
        int ogrenciSurumu = 0;
        bool koyu = false;
        bool operator==(const BugunDurumu &) const = default;
    };
    struct GecmisDurumu
    {
        QString secili;
        QList<kiyafet::Ihlal> gecmis;
        bool yukleniyor = false;
        bool koyu = false;
        bool operator==(const GecmisDurumu &) const = default;
    };

    // The form of the chosen student as a save.
    Kayit formdanKayit() const;
    kiyafet::Isaretler formIsaretleri() const;
    void formuAyarla(const kiyafet::Isaretler &isaretler);
    // What the service holds of the chosen student's record once the saves
    // of this choice that are on their way are in: the last of them, else
    // the copy the form started from.
    kiyafet::Isaretler beklenen() const;
    // Unsaved edits that leaving the student would drop: not those of a
    // save that failed, which come back with the student.
    bool birakilirsaKaybolur() const;
    // The last save of this choice on its way, if any.
    std::optional<kiyafet::Isaretler> yoldaki() const;
    // The count of marks, and whether the form is saved, over the chips.
    void seciliSayisiniGoster();
    // A number typed in the field while the form holds unsaved edits: the
    // student and the form stay, the number goes on being typed, and the
    // panel asks whether to drop the edits and go on with it.
    void birakmayiSor();
    // Reads the chosen student's records for the choice `no`. `yeniden`: a
    // read once more (after a refresh or a save that failed), which shows
    // nothing loading and leaves today's record to the saves on their way.
    QCoro::Task<> gecmisiOku(int no, bool yeniden);
    // The record of the day of the chosen student became known: the user's
    // changes since the choice are carried over onto it. A note the user
    // wrote where the record's note changed too is asked about.
    void bugunkuKayitGeldi(const kiyafet::Ihlal &kayit);
    QString bosKayitMetni(bool bugunku) const;
    QCoro::Task<> kaydiGonder(Kayit kayit);
    QCoro::Task<> kaydiYaz(Kayit kayit);
    // Writes `yazilan` over the student's record of the day as this screen
    // knew it (`bilinen`), asking first when the service's copy changed.
    QCoro::Task<ButunKayit::Sonuc> kaydiDuzelt(Ogrenci ogrenci, kiyafet::Ihlal bilinen, kiyafet::Isaretler yazilan);
    // The user took the service's copy of the student's record.
    void kaydiYenidenYukle(const QString &ogrenciId);
    // The server has `yazilan` in `kayitli`, written by the save `kayit`
    // (`yeni`: it made the record).
    void kaydedildi(const Kayit &kayit, const kiyafet::Isaretler &yazilan, const kiyafet::Ihlal &kayitli, bool yeni);
    // Takes a deleted record out of the history and of today's record.
    void kaydiKaldir(const QString &id);
    // Deletes a record on the server, then takes it out and says `bildirim`;
    // a failure is told after `hataOneki`. When the service's record is no
    // longer `ihlal` as the user knew it, it asks first, saying what changed
    // with `degistiMetni`; `onay` deletes all the same.
    QCoro::Task<> kaydiSil(kiyafet::Ihlal ihlal, QString bildirim, QString hataOneki,
                           std::function<QString(const QString &degisen)> degistiMetni, QString onay);
    // The note of the leave question: the students whose saves are on
    // their way or failed.
    QString kapanisNotu() const;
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
    // What the record of the day held when the form took it (nothing before
    // it is known): the marks and the note are the user's changes to it.
    kiyafet::Isaretler taban_;
    bool kaydediliyor_ = false;
    IsaretSirasi<Kayit> sira_;
    // The records this screen wrote today, by student: a save that waited
    // while the student's first one was made updates that record.
    QHash<QString, Yapilan> yapilanlar_;
    // The forms of saves that failed, by student.
    QHash<QString, Kalan> kalanlar_;
    int secimNo_ = 0;
    // The student the form is for; kept while a number typed over unsaved
    // edits is asked about.
    std::optional<Ogrenci> formunOgrencisi_;
    // The panel asks about a number typed over unsaved edits.
    bool birakmaSoruluyor_ = false;
    // Today's record came in with another note than the one written here:
    // its note and recorder, until the user says which stays.
    struct NotSecimi
    {
        QString kayittaki;
        QString kaydeden;
    };
    std::optional<NotSecimi> notSecimi_;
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
    PaneldekiSoru *notSorusu_;
    PaneldekiSoru *birakmaSorusu_;
    QWidget *altBolge_;
    QWidget *kontrolYeri_;
    BugunListesi *bugunListesi_;
    QWidget *gecmisYeri_;
    std::optional<KontrolDurumu> gosterilenKontrol_;
    std::optional<BugunDurumu> gosterilenBugun_;
    std::optional<GecmisDurumu> gosterilenGecmis_;
    Kart *notKarti_;
    QPlainTextEdit *not_;
};
