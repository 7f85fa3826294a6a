#pragma once

// The school settings tab "Okul & Müdür": the logo, the principal and the
// deputy principals by responsibility, the units, and the editors of the
// school day and of other parts that it hosts. Every write of the school
// record is followed by a refresh of the profile.

#include "bilesenler/kapanis_sorusu.h"
#include "cekirdek/ortak/butun_kayit.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <nlohmann/json.hpp>

class ApiIstemcisi;
class BosYerler;
struct OkulBilgisi;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class YonlendirmeHedefi;

// The deputy picker: the names of the active administrators, or the note
// that there is none.
class IdareciSecimPenceresi : public QDialog
{
    Q_OBJECT
public:
    IdareciSecimPenceresi(QWidget *ebeveyn, const QStringList &adlar);
    std::optional<QString> secilen() const { return secilen_; }
    QList<QPushButton *> secenekler() const { return secenekler_; }

private:
    std::optional<QString> secilen_;
    QList<QPushButton *> secenekler_;
};

// Unsaved work here (units, the principal's fields, the edits of the school-
// day editors and of the ordered lists) is asked about before the tab goes.
class OkulAyarlariSekmesi : public QWidget, public KapanisSorusu
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    using Cagri = std::function<QCoro::Task<Json>(ApiIstemcisi &)>;

    explicit OkulAyarlariSekmesi(QWidget *ebeveyn = nullptr);
    ~OkulAyarlariSekmesi() override;

    QLineEdit *mudurAlani() const { return mudur_; }
    QLineEdit *unvanAlani() const { return unvan_; }
    QLineEdit *yardimciAlani(const QString &anahtar) const { return yardimcilar_.value(anahtar); }
    const QStringList &birimler() const { return birimler_; }
    bool birimlerDegisti() const { return birimlerDegisti_; }
    bool mesgul() const { return mesgul_; }
    QPushButton *dugme(const QString &ad) const;
    // The headings of the sections shown, in order.
    QStringList bolumBasliklari() const;

    // A write of the logo as the square showed it (`onay`, `sonra`: the
    // button and what the question about a colleague's logo says the write
    // would do); the answer, or none when it failed or did not go.
    QCoro::Task<std::optional<Json>> islem(Cagri cagri, QString basari, QString onay, QString sonra);
    QCoro::Task<> birimEkle();
    void birimCikar(const QString &birim);
    QCoro::Task<> birimlerKaydet();
    QCoro::Task<> mudurKaydet();
    QCoro::Task<> idareciSec(QString anahtar);
    QCoro::Task<> logoSec();
    QCoro::Task<> logoSil();

    bool kaydedilmemisVar() const override;
    QCoro::Task<bool> kapanabilir() override;

private:
    // A save of a whole record as it was pressed.
    struct Kayit
    {
        enum Tur { mudur, birimler } tur;
        // What stood at the press: the units in their order, or the
        // principal's name, the title and the deputies' names in the order
        // of `okul_ayarlari::yardimcilar`.
        QStringList metinler;
        // The body the save sends.
        Json govde() const;
    };

    // The tab's one write: busy meanwhile, the success or the error told.
    // The service's copy of `kayit` is read first and a colleague's change
    // asked about: as a whole record, or as `degisim` says.
    QCoro::Task<std::optional<ButunKayit::Sonuc>> calistir(ButunKayit &kayit, Cagri cagri, QString basari,
                                                           std::optional<ortak::GorulenDegisim> degisim = std::nullopt);
    // What a press on that save sends now.
    Kayit basilan(Kayit::Tur tur) const;
    // Saves the record as it was pressed.
    QCoro::Task<> kaydet(Kayit kayit);
    // What a save of that record would send now differs from the service's
    // copy this tab knows.
    bool kaydedilmemis(Kayit::Tur tur) const;
    // A press on a save button while a write ran: what stood at the press
    // is saved in its turn, unless the write that ran then was the same save
    // with the same body (the same intent, pressed again).
    void mesgulkenKaydet(Kayit::Tur tur);
    void siradakiniKaydet();
    // The fields and the chips show the school record as `okul` holds it.
    void mudurAlanlari(const OkulBilgisi &okul);
    void birimleriYenile(const QStringList &birimler);
    QCoro::Task<std::optional<QString>> adSor();
    void guncelle();
    // "Birim ekle" first, then a chip per unit; a chip comes and goes
    // alone, so neither takes the other's place under the pointer.
    void birimleriKur();
    void birimCipiEkle(const QString &birim);
    void mesgulAyarla(bool mesgul);
    QWidget *bolum(const QString &baslik, const QString &ipucu, QWidget *icerik, YonlendirmeHedefi *hedef = nullptr);

    QStringList birimler_;
    bool birimlerDegisti_ = false;
    bool mesgul_ = false;
    // The principal and the units as this tab took them, to find a
    // colleague's change before a save writes over it.
    ButunKayit mudurKaydi_;
    ButunKayit birimKaydi_;
    // The save under way and the one that ended last.
    std::optional<Kayit> suren_;
    std::optional<Kayit> biten_;
    // Saves pressed while a write ran, each with the save running then.
    QList<std::pair<Kayit, std::optional<Kayit>>> bekleyenler_;
    std::unique_ptr<YonlendirmeHedefi> mudurHedefi_;
    std::unique_ptr<YonlendirmeHedefi> saatHedefi_;
    std::unique_ptr<YonlendirmeHedefi> tatilHedefi_;
    std::unique_ptr<YonlendirmeHedefi> kriterHedefi_;

    QProgressBar *cizgi_;
    QVBoxLayout *sutun_;
    QLabel *logo_;
    QPushButton *logoDugmesi_;
    QPushButton *logoSilDugmesi_;
    QLineEdit *mudur_;
    QLineEdit *unvan_;
    QMap<QString, QLineEdit *> yardimcilar_;
    QMap<QString, QWidget *> yardimciSatirlari_;
    QPushButton *kaydet_;
    QWidget *pansiyonBolumleri_ = nullptr;
    QWidget *mesemBolumu_ = nullptr;
    QWidget *pansiyonYeri_;
    QWidget *mesemYeri_;
    QWidget *birimAlani_;
    QList<std::pair<QString, QPushButton *>> birimCipleri_;
    BosYerler *birimYerleri_;
    QPushButton *birimlerKaydet_;
};
