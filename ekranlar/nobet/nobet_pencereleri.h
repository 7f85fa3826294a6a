#pragma once

// The dialogs of the duty roster screens: the yes/no question, the person
// picker, the seat's menu, the add-or-move question, the signing deputy and
// the acknowledgement list.

#include "bilesenler/ortak.h"
#include "ekranlar/nobet/nobet_cizelgesi_durumu.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QHBoxLayout;
class QLayout;
class QLineEdit;
class QListWidget;
class QStackedLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace nobet_cizelgesi_ekrani {

// A flat text button of a dialog's button row.
QPushButton *metinDugmesi(const QString &metin, QWidget *ebeveyn);

// A dialog of the screen's window, deleted when it closes: its column with
// the title on top.
struct Pencere
{
    QDialog *p;
    QVBoxLayout *d;
};
Pencere pencere(QWidget *baglam, const QString &baslik, const QString &ad, int genislik);
// The column of a dialog of its own class: its name, window title and the
// title on top.
QVBoxLayout *pencereDuzeni(QDialog *p, const QString &baslik, const QString &ad);
// The row of a dialog's buttons with "Vazgeç" at its right; the confirming
// buttons go after it.
QHBoxLayout *dugmeSatiri(QDialog *p);

// Before a screen's first load: the loading view, or, after a failure, the
// error with "Tekrar dene" in `hataGorunumu`.
void yuklemeDurumu(QStackedLayout *icerik, QWidget *yukleniyor, QWidget *hataGorunumu,
                   const std::optional<QString> &hata, std::function<void()> tekrar);

// Runs a call once the running event handler is done, however often it is
// asked for meanwhile: a screen rebuilds after an edit without deleting the
// box whose click made it.
class ErtelenmisCagri
{
public:
    ErtelenmisCagri(QObject *sahip, std::function<void()> cagri);
    void iste();

private:
    QObject *sahip_;
    std::function<void()> cagri_;
    bool sirada_ = false;
};
// A piece that a rebuild puts another one in place of. It takes no press
// any more before it goes, so that the window's rules do not take its going
// for a sheet closed over the page (and a press there right after for the
// second click of the one that closed it); it is deleted once the running
// event handler is done.
void eskisiKalksin(QWidget *eski);
// The same for what a scroll area shows: it leaves the area.
void icerikKalksin(QScrollArea *alan);

// Where the controls of a piece about to be rebuilt stand on the screen,
// each under a name that tells it from the others (its kind, name, text and
// the "kimlik" of the seat, row and card it is). After the rebuild, the
// controls that stand where no control of their name stood (the rows below
// a removed one closed up, a note pushed the rows down) are marked as moved
// in under the pointer, whether they were built anew or not: a press on
// them right away is not taken for one aimed at them.
class Yerlesim
{
public:
    explicit Yerlesim(const QWidget *kok);
    // Once `kok` (the rebuilt piece, or the one that stayed) is laid out.
    void yerDegisenleriBildir(QWidget *kok) const;

private:
    QMultiHash<QString, QRect> yerler_;
};

// Whether a page may be left: at once without unsaved edits, else only when
// "Kaydedilmemiş değişiklik" is answered with "Çık".
QCoro::Task<bool> cikilsinMi(QWidget *sayfa, bool degisti);
// Closes a page: off its section's stack, or its own window.
void sayfayiKapat(QWidget *sayfa);

// Waits for a dialog that keeps its answer in the shared value.
template <typename T>
QCoro::Task<std::optional<T>> sonuc(QDialog *p, std::shared_ptr<std::optional<T>> cevap)
{
    co_await ortak::pencereSonucu(p);
    co_return *cevap;
}

// Completes with true only when the confirming button was pressed.
QCoro::Task<bool> onayla(QWidget *baglam, QString baslik, QString metin, QString dugme);

// The person picker: a search field over the people, those of `bosta`
// first, starting with `arama` typed. Completes with a user id, the value of
// an extra option, or none.
QCoro::Task<std::optional<QString>> ogretmenSec(QWidget *baglam, QString baslik, QSet<QString> haric,
                                                SiraliHarita<QString, QString> kisiler, QSet<QString> bosta = {},
                                                QList<std::pair<QString, QString>> ekSecenekler = {},
                                                QMap<QString, QString> notlar = {},
                                                QString ustBaslik = QStringLiteral("BU HAFTA NÖBETİ OLMAYANLAR"),
                                                QString arama = {});

// Keys typed while a person picker is on its way (its people load first,
// which takes a while on a slow line): the search the user means. Until
// `al`, the letters typed on the window of `baglam` are kept here instead of
// reaching what has the keyboard there; the picker opens with them.
class OnYazim : public QObject
{
public:
    explicit OnYazim(QWidget *baglam);
    // What was typed; from now on keys go where they would.
    QString al();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QPointer<QWidget> pencere_;
    QString metin_;
};

// A list of entries (value, title, subtitle, red) under a heading; completes
// with the chosen value, none when dismissed.
struct MenuSecenegi
{
    QString deger;
    QString baslik;
    QString altBaslik;
    bool kirmizi = false;
};
QCoro::Task<std::optional<QString>> menuSec(QWidget *baglam, QString baslik, QList<MenuSecenegi> secenekler);

// "Vazgeç" (none), "Yalnız buraya taşı" ("tasi") or "İkisine de baksın"
// ("ekle").
QCoro::Task<std::optional<QString>> yerlestirSor(QWidget *baglam, QString baslik, QString metin);

// The signing deputy's dialog: the stored name, the administrators' names
// as quick choices and whether to keep the answer. None when cancelled.
struct ImzaCevabi
{
    QString ad;
    bool kaydet = false;
};
QCoro::Task<std::optional<ImzaCevabi>> imzaSor(QWidget *baglam, QString kayitli, QStringList adaylar, bool pansiyon);

QCoro::Task<> tebligListesi(QWidget *baglam, QString baslik, int surum,
                            QList<HaftalikNobetEkraniState::TebligSatiri> satirlar);

// "dd.MM.yyyy HH:mm".
QString saatliTarih(const QDateTime &an);

// The failed-load view of the roster screens: the error in a red box and
// "Tekrar dene".
QWidget *yuklemeHatasi(const QString &hata, std::function<void()> tekrar, QWidget *ebeveyn);

// A page's top bar: a back button when `geri` is given, the heading with the
// school's name over the title, and the actions at the right.
QWidget *ustCubuk(const QString &ust, const QString &baslik, const QList<QWidget *> &eylemler,
                  std::function<void()> geri, QWidget *ebeveyn);

} // namespace nobet_cizelgesi_ekrani

// The person picker's window.
class OgretmenSecPenceresi : public QDialog
{
    Q_OBJECT
public:
    OgretmenSecPenceresi(QWidget *ebeveyn, const QString &baslik, QSet<QString> haric,
                         SiraliHarita<QString, QString> kisiler, QSet<QString> bosta,
                         const QList<std::pair<QString, QString>> &ekSecenekler, QMap<QString, QString> notlar,
                         QString ustBaslik, QString arama = {});

    QLineEdit *aramaAlani() const { return arama_; }
    QListWidget *liste() const { return liste_; }
    const std::optional<QString> &secilen() const { return secilen_; }
    void sec(const QString &deger);

protected:
    void showEvent(QShowEvent *olay) override;

private:
    // What a row of the list is besides a person: a heading or the line
    // that says nobody matches.
    static constexpr int satirTuru = Qt::UserRole + 1;
    void listele();
    void suz();

    QSet<QString> haric_;
    SiraliHarita<QString, QString> kisiler_;
    QSet<QString> bosta_;
    QMap<QString, QString> notlar_;
    QString ustBaslik_;
    QLineEdit *arama_;
    QListWidget *liste_;
    std::optional<QString> secilen_;
};
