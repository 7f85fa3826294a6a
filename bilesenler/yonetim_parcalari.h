#pragma once

// Small parts the administration screens are built from: hint texts, a busy line, a wrapping row, the error panel
// with its retry button, the empty rooms a list keeps under the pointer and the page that keeps what lies under
// the pointer in its place.

#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLayout>
#include <QObject>
#include <QPointer>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QDialog;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// A dialog whose answers are read after it has closed: it is not deleted on
// closing but at the end of the scope that holds it (unless something else
// deleted it first, as the end of a session does).
template <typename T>
class SahipliPencere
{
public:
    explicit SahipliPencere(T *pencere) : pencere_(pencere) {}
    ~SahipliPencere()
    {
        if (pencere_)
            pencere_->deleteLater();
    }
    SahipliPencere(const SahipliPencere &) = delete;
    SahipliPencere &operator=(const SahipliPencere &) = delete;

    T *get() const { return pencere_.data(); }
    T *operator->() const { return pencere_.data(); }
    explicit operator bool() const { return !pencere_.isNull(); }

private:
    QPointer<T> pencere_;
};

namespace parca {

// Wrapping plain text in the secondary text colour.
QLabel *ipucu(const QString &metin, double boyut = 12.5, QWidget *ebeveyn = nullptr);
// Wrapping plain text in a weight of the program's font.
QLabel *yazi(const QString &metin, double boyut, int agirlik = 400, QWidget *ebeveyn = nullptr);

// A thin line that moves while something runs.
QProgressBar *mesgulCizgisi(int yukseklik = 3, QWidget *ebeveyn = nullptr);

// A page's scrolling column: at most `enGenis` wide and centred, inside the
// margins. Gives the scroll area; the column's layout comes in `sutun`.
QScrollArea *kaydirmaSutunu(int enGenis, const QMargins &kenar, QVBoxLayout *&sutun, QWidget *ebeveyn = nullptr);

// The actions at the foot of a dialog's column, right-aligned.
QHBoxLayout *eylemler(QVBoxLayout *sutun);
// "Vazgeç" (rejects) and the confirming button (accepts, named "onay").
QPushButton *vazgec(QDialog *p, QHBoxLayout *satir);
QPushButton *onay(QDialog *p, QHBoxLayout *satir, const QString &metin, std::optional<Ikon> ikon = std::nullopt,
                  std::optional<QColor> renk = std::nullopt);
// The confirming button of a dialog whose typed word is the confirmation
// ("SİL"): a Return in its fields presses it once it is enabled, and does
// nothing while it is not (it never falls to "Vazgeç").
QPushButton *yazilanlaOnay(QDialog *p, QHBoxLayout *satir, const QString &metin, Ikon ikon, const QColor &renk);

} // namespace parca

// What a list shows when its first load failed: the error in a red box and
// "Tekrar dene".
class HataPaneli : public QWidget
{
    Q_OBJECT
public:
    HataPaneli(std::function<void()> tekrar, QWidget *ebeveyn = nullptr);
    void setMetin(const QString &metin);
    QString metin() const;
    QPushButton *tekrarDugmesi() const { return tekrar_; }

private:
    BilgiKutusu *kutu_;
    QPushButton *tekrar_;
};

// Rows that leave a list while the pointer is over it leave their room
// empty (and rows that shrink keep their height), so that the rows after
// them stay where the user is aiming; the list closes up once the pointer
// has left `alan` (or it is hidden), where no press is aimed at it any more.
class BosYerler : public QObject
{
public:
    explicit BosYerler(QWidget *alan);

    // `satir` leaves its list: hidden with its room kept while the pointer
    // is over the area, else gone at once. It is deleted either way.
    void birak(QWidget *satir);
    // `w` hides, its room kept while the pointer is over the area; it stays
    // to be shown again.
    void gizle(QWidget *w);
    // `satir` shrank in place (it lost a part): it keeps `yukseklik` while
    // the pointer is over the area.
    void boyunuTut(QWidget *satir, int yukseklik);
    // Whether rows stand as empty rooms, or keep a height, now.
    bool var() const { return !bosYerler_.isEmpty() || !gizliler_.isEmpty() || !tutulanlar_.isEmpty(); }
    // Closes the list up now (a change that moves the rows anyway).
    void kapat();
    // Run after the list closed up: what waited for it, such as the text
    // of an empty list.
    std::function<void()> kapaninca;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    bool uzerinde() const;

    QPointer<QWidget> alan_;
    QList<QPointer<QWidget>> bosYerler_;
    QList<QPointer<QWidget>> gizliler_;
    QList<QPointer<QWidget>> tutulanlar_;
};


