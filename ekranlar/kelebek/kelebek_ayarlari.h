#pragma once

// The settings tab of the exam seating (gender rule, invigilator default,
// exempt teachers, special-case students) and the student picker that it
// and the session form use.

#include "cekirdek/kelebek/kelebek_kurulum.h"

#include "bilesenler/tek_seferlik.h"
#include "ekranlar/kelebek/kelebek_ortak.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QAbstractListModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTimer;
class QVBoxLayout;

class AyarlarSekmesi : public QWidget
{
    Q_OBJECT
public:
    AyarlarSekmesi(const KelebekVeri &veri, std::function<void(const Json &)> guncelle,
                   std::function<QCoro::Task<>()> yukle, QWidget *ebeveyn = nullptr);

    // New data from the screen: the lists take it unless they have unsaved
    // edits, and the tab is drawn again. While a drop-down or a dialog is
    // open over the tab, whose choice goes to the row it was opened from,
    // or a mouse button is held, the data waits until the hand is free.
    void veriAl(const KelebekVeri &veri);
    bool veriBekliyor() const { return bekleyen_.has_value(); }

    const AyarlarDurumu &durum() const { return durum_; }
    bool mesgul() const { return mesgul_; }
    // No quiet reload while the user is asked whether F5 may drop the edits.
    bool tazelenebilir() const { return !soruyor_; }

    QCoro::Task<> cinsiyetKurali(QString deger);
    QCoro::Task<> gozetmenAyari(QString deger);
    QCoro::Task<> muaflariKaydet();
    QCoro::Task<> ozelKaydet();
    QCoro::Task<> ozelEkle();
    QCoro::Task<> cinsiyetleriDuzenle();
    // The user's refresh (F5) over unsaved edits: asks first; going on drops
    // the edits and shows the setup as the service holds it. `yenilendi`
    // runs once it did.
    QCoro::Task<> yenile(std::function<void()> yenilendi);

private:
    // Runs one write of the tab, a whole record of the setup, made by
    // `govde` from what the tab shows (again when the user saves over a
    // colleague's change).
    QCoro::Task<kelebek_ortak::Yazim> istek(ButunKayit &kayit, QString yol, std::function<Json()> govde,
                                            QString basari);
    // Tells the records what the edits and the radio groups stand on.
    void tabanlariBildir();
    // The newest data given: one waiting for the hand to be free, else the
    // one shown.
    const KelebekVeri &kayitli() const { return bekleyen_ ? *bekleyen_ : veri_; }
    // Whether the user's hand is in the middle of something that drawing
    // the tab anew would pull away.
    bool elDolu() const;
    // Draws the tab anew with the newest data: at once when the hand is
    // free (as in the handlers of the user's own presses), else once it is.
    void kur();
    // Takes the data waiting and draws what changed, once the hand is free.
    void elBosalinca();
    void ciz();
    // What the tab shows of the data and the edits, to tell a refresh that
    // changes nothing.
    QByteArray gorunum() const;
    QWidget *kart(const QString &baslik, const QString &aciklama, QList<QWidget *> denetimler);
    QWidget *secenekler(const QString &ad, const QString &secili,
                        const QList<std::tuple<QString, QString, QString>> &secenekler,
                        std::function<void(QString)> secildi);

    KelebekVeri veri_;
    std::function<void(const Json &)> guncelle_;
    std::function<QCoro::Task<>()> yukle_;
    AyarlarDurumu durum_;
    // The settings as the gender rule and the invigilator default write them
    // (on the data shown), as the exempt teachers' save writes them (on the
    // list the ticks started from), and the special cases.
    ButunKayit ayarKaydi_;
    ButunKayit muafKaydi_;
    ButunKayit ozelKaydi_;
    bool mesgul_ = false;
    bool soruyor_ = false;
    // Choices of the gender rule or the invigilator default (group, value)
    // made while a write ran: each is made in turn once it has gone through.
    QList<std::pair<QString, QString>> bekleyenAyarlar_;
    void ayarBekle(const QString &grup, const QString &deger);
    void sonrakiAyar();
    TekSeferlik ozelEkleniyor_;
    QVBoxLayout *kartlar_;
    std::optional<KelebekVeri> bekleyen_;
    QTimer *bekleme_ = nullptr;
    // A drawing owed once the hand is free, even of what seems unchanged (a
    // radio group's choice the data did not take).
    bool cizilecek_ = false;
    QByteArray gosterilen_;
};

// The exam-seating students with a search box: a tap picks one in
// single-choice mode, ticks pick several otherwise.
class OgrenciSecimi : public QDialog
{
    Q_OBJECT
public:
    OgrenciSecimi(const QString &baslik, QList<KelebekOgrenci> ogrenciler, QSet<QString> ilkSecim, bool tekli,
                  QWidget *ebeveyn = nullptr);

    const QSet<QString> &secili() const { return secili_; }
    // The students the search shows, by position in the list given.
    const QList<qsizetype> &gorunen() const { return gorunen_; }
    void ara(const QString &metin);
    void isaretle(qsizetype sira, bool secili);
    void sec(qsizetype sira);
    QLineEdit *arama() const { return arama_; }

    // The chosen ids, or none when cancelled.
    static QCoro::Task<std::optional<QSet<QString>>> ac(QWidget *baglam, QString baslik,
                                                        QList<KelebekOgrenci> ogrenciler, QSet<QString> ilkSecim,
                                                        bool tekli);

private:
    friend class OgrenciSecimiModeli;
    void tamamiGuncelle();

    QList<KelebekOgrenci> ogrenciler_;
    QSet<QString> secili_;
    bool tekli_;
    QList<qsizetype> gorunen_;
    QLineEdit *arama_;
    QListView *liste_;
    QAbstractListModel *model_;
    QPushButton *tamam_ = nullptr;
};
