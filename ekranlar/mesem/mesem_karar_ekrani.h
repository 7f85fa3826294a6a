#pragma once

// Confirming a MESEM day: the decision summary tab, which lists every class
// with how far the day's attendance is taken, and the class decision screen,
// where each student of all classes, a level or one class gets a morning,
// afternoon or full-day decision and a reason, with suggestions offered once
// per opening by the remembered mode.

#include "bilesenler/cipler.h"
#include "cekirdek/mesem/mesem_karar_durumu.h"
#include "bilesenler/kapanis_sorusu.h"
#include "ekranlar/mesem/mesem_ekrani.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <optional>

class MesemGovde;
class MesemKararTablosu;
class MesemListesi;
class MesemSayfaCubugu;
class MesemTarihCubugu;
class QActionGroup;
class QLabel;
class QPushButton;
class QToolButton;
class Tazelenir;

// "Yoklama onaylama".
class MesemKararSekmesi : public MesemGunluSekme
{
    Q_OBJECT
public:
    explicit MesemKararSekmesi(QWidget *ebeveyn = nullptr);

    // Opens the class decision screen for a scope or one class, then reloads.
    QCoro::Task<> ac(std::optional<QString> kapsam, std::optional<MesemSinif> sinif);
    QCoro::Task<> aktar();

    const std::optional<MesemGunBilgisi> &bilgi() const { return bilgi_; }
    const std::optional<QList<MesemKararOzeti>> &ozetler() const { return ozetler_; }
    QPushButton *aktarDugmesi() const { return aktar_; }
    // The scope buttons and a class's card, for tests.
    QList<QPushButton *> kapsamDugmeleri() const;
    QWidget *kart(const MesemSinif &sinif) const;

protected:
    void insa() override;
    QString yol() const override;
    QDateTime cevapAl(const Json &cevap) override;
    bool yuklu() const override { return ozetler_.has_value(); }
    void birak() override { ozetler_.reset(); }

private:
    std::optional<MesemGunBilgisi> bilgi_;
    std::optional<QList<MesemKararOzeti>> ozetler_;
    QPushButton *aktar_;
};

// "Yoklama onaylama · ..." for one day and one scope.
class MesemSinifKarariEkrani : public QWidget
{
    Q_OBJECT
public:
    // Exactly one of `kapsam` ("hepsi" or a level) and `sinif`.
    MesemSinifKarariEkrani(QString tarih, std::optional<QString> kapsam, std::optional<MesemSinif> sinif,
                           QWidget *ebeveyn = nullptr);

    QCoro::Task<> yukle();
    // A read answer taken in: the day, its decisions and the stored mode.
    void uygula(MesemTopluGun gun, QString tercih);
    QCoro::Task<> kararVer(QString ogrenciId, QString deger);
    QCoro::Task<> nedenVer(QString ogrenciId, std::optional<QString> neden);
    QCoro::Task<> onerileriSun();
    // The question "Karar önerisi" over the suggestions; "Uygula" writes them.
    QCoro::Task<> oneriSor(QList<QPair<QString, QString>> oneriler);
    // Writes the suggestions as the day read again gives them; of those the
    // user was asked about (`soruldu`), only the ones that stand as offered.
    QCoro::Task<> oneriUygula(QList<QPair<QString, QString>> sunulan, bool soruldu);
    void tercihYaz(const QString &tercih);
    void setYalnizYok(bool deger);
    // The attendance sheet of one lesson of a class-day; reloads after a save.
    QCoro::Task<> dersiAc(int grup, MesemGunDersi ders);
    // An hour header: its one lesson's sheet, or the choice among branches.
    QCoro::Task<> saatiAc(int grup, int saat);
    // The reason menu of a student at a point of the screen.
    void nedenMenusu(const QString &ogrenciId, const QPoint &yer);
    void kapat();

    const MesemKararDurumu &durum() const { return durum_; }
    bool tablo() const { return tablo_; }
    QList<MesemKararTablosu *> tablolar() const;
    MesemKararTablosu *tablo(const MesemSinif &sinif) const;
    QToolButton *tercihDugmesi() const { return tercihDugmesi_; }
    SelectPill *suzgec() const { return suzgec_; }
    QString sayimMetni() const;
    QString kararSayilari() const;
    // Every text of the body, top to bottom, for tests.
    QStringList metinler() const;
    Tazelenir *tazelenir() const { return tazelenir_; }

    // Opens the screen over the section of `yer` and waits until it closes.
    static QCoro::Task<> acVeBekle(QWidget *yer, QString tarih, std::optional<QString> kapsam,
                                   std::optional<MesemSinif> sinif);

protected:
    void resizeEvent(QResizeEvent *olay) override;

private:
    void insa();
    void govdeyiKur();
    void sayimlariGuncelle();
    // Redraws after a change of one student: the counts and the student's
    // class, or the whole body when who is shown changed.
    void ogrenciDegisti(const QString &ogrenciId);
    // Sends a student's changed decision (`neden`: its reason), if there
    // was a change; a failure puts back what was there and says why.
    QCoro::Task<> ogrenciyiYaz(QString ogrenciId, std::optional<MesemKararDurumu::Geri> geri, bool neden);
    // Says that a press on a student whose write is under way was not kept.
    void yaziliyorDe();
    int govdeGenisligi() const;

    MesemKararDurumu durum_;
    Tazelenir *tazelenir_;
    bool tablo_ = true;

    MesemSayfaCubugu *cubuk_;
    QToolButton *tercihDugmesi_;
    QActionGroup *tercihler_;
    MesemGovde *govde_;
    MesemListesi *liste_;
    QPointer<QLabel> sayim_;
    QPointer<QLabel> sayilar_;
    QPointer<SelectPill> suzgec_;
};
