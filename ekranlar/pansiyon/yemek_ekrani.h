#pragma once

// The dining hall's lunch roll call: a student found by school number (on
// the keypad or the keyboard) or by name is marked as having eaten or not;
// today's count, the confirmation card and the latest marks follow, and
// today's figures reload every 30 seconds by themselves.

#include "bilesenler/ogrenci_bulucu_ekrani.h"
#include "cekirdek/ogrenciler/isaret_sirasi.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"
#include "cekirdek/pansiyon/yemek_yoklamasi.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <chrono>
#include <optional>

class BilgiKutusu;
class EkranIskeleti;
class OgrenciSonuclari;
class QLabel;
class QListView;
class QPushButton;
class QTimer;
class QVBoxLayout;
class YemekOzeti;
class YoklamaOnayKarti;

class YemekEkrani : public OgrenciBulucuEkrani
{
    Q_OBJECT
public:
    // The reload of today's figures (tests shorten it).
    static std::chrono::milliseconds yenilemeAraligi;

    explicit YemekEkrani(QWidget *ebeveyn = nullptr);
    ~YemekEkrani() override;

    QCoro::Task<> yukle(bool sessiz = false) override;
    bool tazelenebilir() const override { return !isaretleniyor_; }
    QCoro::Task<> bugunuYenile();
    void bugunuAl(const Json &cevap);

    void sec(const Ogrenci &ogrenci);
    void temizle();
    // Marks the chosen student. While a mark is saved, the same mark again
    // is dropped and another one waits for its turn.
    QCoro::Task<> isaretle(bool yedi);
    void siradakiIcinSec();

    // What the screen holds, for its tests.
    bool yukleniyor() const { return yukleniyor_; }
    const std::optional<QString> &hataMetni() const { return hata_; }
    const YemekBugun &bugun() const { return bugun_; }
    bool isaretleniyor() const { return isaretleniyor_; }
    int isaretSayaci() const { return isaretSayaci_; }
    QListView *sonucListesi() const;
    QPushButton *yediDugmesi() const { return yedi_; }
    QPushButton *yemediDugmesi() const { return yemedi_; }
    YemekOzeti *ozet() const { return ozet_; }
    YoklamaOnayKarti *onayKarti() const { return onay_; }
    QTimer *zamanlayici() const { return zamanlayici_; }
    // The box under the search, when one is shown.
    QString aramaUyarisi() const;
    QString durumCipi() const;
    QStringList sonKaydedilenler() const;

protected:
    void insa() override;
    QList<YonlendirmeAdimi> yonlendirmeAdimlari() const override;
    void ogrenciBulundu(const Ogrenci &ogrenci) override { sec(ogrenci); }

private:
    // A press on "YEDİ" or "YEMEDİ" for a student.
    struct Isaret
    {
        Ogrenci ogrenci;
        bool yedi = false;
        bool operator==(const Isaret &o) const { return ogrenci.id == o.ogrenci.id && yedi == o.yedi; }
    };

    QWidget *paneliKur(QWidget *ebeveyn);
    void paneliGuncelle();
    void sonlariKur();
    // A press on a mark button while it waited: the student chosen then.
    void mesgulkenBasildi(const std::optional<Ogrenci> &ogrenci, bool yedi);
    QCoro::Task<> isaretiGonder(Isaret isaret);
    QCoro::Task<> isaretiKaydet(Isaret isaret);

    YemekBugun bugun_;
    bool yukleniyor_ = true;
    std::optional<QString> hata_;
    bool isaretleniyor_ = false;
    int isaretSayaci_ = 0;
    IsaretSirasi<Isaret> sira_;

    YonlendirmeHedefi ozetHedefi_;
    YonlendirmeHedefi onayHedefi_;
    QTimer *zamanlayici_;

    EkranIskeleti *iskelet_;
    YemekOzeti *ozet_;
    OgrenciSonuclari *sonucListesi_;
    BilgiKutusu *aramaUyarisi_;
    // The chosen student's panel stands under the keypad all the time, its
    // buttons disabled while nobody is chosen: nothing the user aims at
    // comes, goes or moves while numbers are typed and marked.
    QWidget *panel_;
    QWidget *bas_;
    QVBoxLayout *basDuzeni_;
    // Whom the panel's head shows now, and in which state.
    QString basAnahtari_;
    QWidget *dugmeSatiri_ = nullptr;
    QPushButton *yedi_ = nullptr;
    QPushButton *yemedi_ = nullptr;
    QWidget *durumCipi_ = nullptr;
    QPushButton *yeniSorgu_;
    YoklamaOnayKarti *onay_;
    QWidget *sonlar_;
    QVBoxLayout *sonlarDuzeni_;
    // The latest marks shown.
    QList<YemekKaydi> gosterilenSonlar_;
};

// Today's count of the dining hall: eaters over the list, the waiting ones
// and the share done.
class YemekOzeti : public QWidget
{
    Q_OBJECT
public:
    explicit YemekOzeti(QWidget *ebeveyn = nullptr);
    void guncelle(int yiyen, int liste, const QString &bugun);

    QString tarih() const;
    QString sayi() const;
    QString bekleyen() const;
    QString yuzde() const;
    double oran() const;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QLabel *tarih_;
    QLabel *yiyen_;
    QLabel *liste_;
    QLabel *bekleyen_;
    QLabel *yuzde_;
    class ProgressLine *cizgi_;
};
