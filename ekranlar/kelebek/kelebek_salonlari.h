#pragma once

// The rooms tab: a working copy of the school's exam rooms, saved as a
// whole, and the dialog in which a room's unused seats are closed.

#include "bilesenler/kapanis_sorusu.h"
#include "cekirdek/kelebek/kelebek_kurulum.h"

#include "ekranlar/kelebek/kelebek_ortak.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <set>

class BilgiKutusu;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TembelListe;

// Unsaved rooms are asked about before the tab is left.
class SalonlarSekmesi : public QWidget, public KapanisSorusu
{
    Q_OBJECT
public:
    SalonlarSekmesi(const KelebekVeri &veri, std::function<void(const Json &)> guncelle, QWidget *ebeveyn = nullptr);

    bool kaydedilmemisVar() const override;
    QCoro::Task<bool> kapanabilir() override;

    const SalonListesi &liste() const { return liste_; }
    bool mesgul() const { return mesgul_; }
    // The rooms of a reload that kept the tab: taken in place when nothing
    // is edited; unsaved edits stay, with a notice when the server's rooms
    // have changed under them.
    void sunucudan(const QList<KelebekSalon> &salonlar);
    // Starts afresh from the server's rooms (other rooms, or the same in
    // another order), where the list stands: the view keeps its place.
    void bastan(const QList<KelebekSalon> &salonlar);
    BilgiKutusu *sunucuUyarisi() const { return uyari_; }

    void degistir(qsizetype satir, KelebekSalon salon);
    QCoro::Task<> koltuklar(qsizetype satir);
    QCoro::Task<> kaydet();
    QCoro::Task<> subelerden();
    void ekle();
    void sil(qsizetype satir);

protected:
    void hideEvent(QHideEvent *olay) override;
    void showEvent(QShowEvent *olay) override;

private:
    QCoro::Task<bool> istek(kelebek_ortak::Cagri cagri, QString basari);
    // Takes the answer of a write, which carries the whole setup; a save's
    // answer is to what `gonderilen` held.
    void yanitiAl(const Json &yanit, const std::optional<SalonListesi::Gonderim> &gonderilen = std::nullopt);
    // Tells the record which of the server's rooms the list stands on.
    void tabaniBildir();
    void satirlariKur();
    // The list's row of a room: its place, holding the card while it is
    // near the view (`yerleriBak`).
    QWidget *yerYap(qsizetype satir);
    QWidget *kartYap(int anahtar);
    // Builds the cards of the places near the view and drops those of the
    // places far from it, once the events of the moment have run.
    void yerleriBak();
    void yerleriGuncelle();
    void kartiGoster(QWidget *kart, const KelebekSalon &salon);
    void guncelGoster();
    qsizetype satirNo(int anahtar) const;

    SalonListesi liste_;
    ButunKayit kayit_;
    std::function<void(const Json &)> guncelle_;
    bool mesgul_ = false;
    QLabel *ozet_;
    QPushButton *subelerden_;
    QPushButton *ekle_;
    QPushButton *kaydet_;
    BilgiKutusu *uyari_;
    QVBoxLayout *satirlar_;
    TembelListe *tembel_;
    QScrollArea *kaydirma_;
    // The built cards, by their row's key.
    QHash<int, QPointer<QWidget>> kartlar_;
    // A card's height once one was built: the places of cards not built
    // yet take it.
    int kartYuksekligi_ = 0;
    bool bakilacak_ = false;
};

// A room's seats under the board; a tap closes or reopens a seat.
class KoltukPenceresi : public QDialog
{
    Q_OBJECT
public:
    explicit KoltukPenceresi(KelebekSalon salon, QWidget *ebeveyn = nullptr);

    const std::set<qint64> &kapali() const { return kapali_; }
    void degistir(qint64 koltuk);
    // The room with the dialog's closed seats.
    KelebekSalon sonuc() const;

    // Opens the dialog; the room with its new closed seats, or none.
    static QCoro::Task<std::optional<KelebekSalon>> ac(QWidget *baglam, KelebekSalon salon);

private:
    KelebekSalon salon_;
    std::set<qint64> kapali_;
};
