#pragma once

// What the MESEM screens share: their status colours, the scrolling centred
// column that reloads when pulled down, the title bar of their pages, the
// error view with its retry, and a card that reacts to a click.

#include "bilesenler/ortak.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QPointer>
#include <QRgb>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class UstBaslik;

namespace mesem_renk {
inline constexpr QRgb yesil = 0xFF2F8F5B;
inline constexpr QRgb kirmizi = 0xFFD2453B;
inline constexpr QRgb kehribar = 0xFFC9851A;
inline constexpr QRgb mavi = 0xFF3D7A9E;
inline constexpr QRgb gri = 0xFF6B6259;
inline constexpr QRgb camgobegi = 0xFF1F7A7A;
inline constexpr QRgb cividi = 0xFF34558B;
inline constexpr QRgb mor = 0xFF8A4F9C;
inline QColor renk(QRgb r) { return QColor::fromRgba(r); }
} // namespace mesem_renk

namespace mesem_ortak {

// The school's name for headings, from the session's profile.
QString okulBasligi();
// The signed-in user's role.
QString rol();
// Closes a page of a section's stack, or its own window outside a shell.
void sayfayiKapat(QWidget *sayfa);
// A wrapping plain-text label in a font and the theme's colour of a role.
QLabel *yazi(const QString &metin, const QFont &yaziTipi, ortak::TemaRengi rol, QWidget *ebeveyn, const QString &ad = {});
QLabel *yazi(const QString &metin, double boyut, int agirlik, ortak::TemaRengi rol, QWidget *ebeveyn, const QString &ad = {});
// A one-line label of an outside name: cut with "…" when longer than its
// room, the whole name its tooltip.
QLabel *kisalanYazi(const QString &metin, double boyut, int agirlik, ortak::TemaRengi rol, QWidget *ebeveyn,
                    const QString &ad = {});
// A field's title with its icon before it, in the secondary text colour.
QWidget *alanBasligi(const QString &metin, Ikon ikon, double boyut, QWidget *ebeveyn);
// The red box with the error text and "Tekrar dene".
QWidget *hataGorunumu(const QString &metin, std::function<void()> tekrar, QWidget *ebeveyn);
// The texts a layout shows, in its order, nested layouts and the children
// of its widgets included: labels, information boxes and chips. Tests read
// the screens through it.
QStringList metinler(const QLayout *duzen);
// The buttons a layout shows, nested ones included, in its order.
QList<QPushButton *> dugmeler(const QLayout *duzen);
// A search field with its clear button and magnifier.
QLineEdit *aramaAlani(const QString &ipucu, QWidget *ebeveyn);
// A choice chip of the dialogs: filled when chosen, dimmed when disabled.
QPushButton *secimCipi(const QString &metin, bool secili, bool etkin, QWidget *ebeveyn);

} // namespace mesem_ortak

// A scrolling column at most `enCok` wide in the middle of the width.
// Pulling it down (turning the wheel upwards at its top) reloads it, once
// for each pull, when a reload is given.
class MesemListesi : public QScrollArea
{
    Q_OBJECT
public:
    explicit MesemListesi(int enCok = 820, QWidget *ebeveyn = nullptr);

    using Yenile = std::function<QCoro::Task<>()>;

    // The whole body of a tab named `ad`: a list filling it that a pull
    // reloads with `yenile`.
    static MesemListesi *sekmeyiKapla(QWidget *sekme, const QString &ad, Yenile yenile);

    QVBoxLayout *duzen() const { return duzen_; }
    QWidget *sutun() const { return sutun_; }
    // A box for the rebuilt part of the column, added last with the stretch
    // under it.
    QWidget *icerikEkle(int aralik);
    void setEnCok(int enCok);
    // Empties the column (its widgets are deleted later).
    void bosalt();

    // A pull runs `yenile`; given once.
    void cekinceYenile(Yenile yenile);

protected:
    bool event(QEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void yenileriGoster(const QEvent *olay);

    QWidget *sutun_ = nullptr;
    QVBoxLayout *duzen_ = nullptr;
};

// A page's body: the loading view until its content is loaded, the error
// view with its retry when loading failed, else the content.
class MesemGovde : public QWidget
{
    Q_OBJECT
public:
    MesemGovde(std::function<void()> tekrar, QWidget *ebeveyn = nullptr);

    // Once, with a widget made on this body.
    void icerikKoy(QWidget *icerik);
    // Shows the content when loaded and gives true; else the error or the
    // loading view.
    bool goster(bool yuklu, const std::optional<QString> &hata);

private:
    std::function<void()> tekrar_;
    QStackedLayout *yigin_;
    QWidget *yukleniyor_;
    QWidget *hataSayfasi_;
    QWidget *icerik_ = nullptr;
};

// The title bar of a MESEM page: a back button, the school's name over the
// page's title, and the page's actions at the right.
class MesemSayfaCubugu : public QWidget
{
    Q_OBJECT
public:
    MesemSayfaCubugu(const QString &baslik, std::function<void()> geri, QWidget *ebeveyn = nullptr);

    void setBaslik(const QString &baslik);
    QHBoxLayout *eylemler() const { return eylemler_; }
    QToolButton *geriDugmesi() const { return geri_; }
    UstBaslik *ustBaslik() const { return ust_; }

private:
    QToolButton *geri_;
    UstBaslik *ust_;
    QHBoxLayout *eylemler_;
    QString baslik_;
};

// A card around a column of children; a click anywhere on it gives
// `tiklandi`. Its border takes a colour when one is set.
class TiklanirKart : public QWidget
{
    Q_OBJECT
public:
    explicit TiklanirKart(QWidget *ebeveyn = nullptr, double yaricap = 16);

    QVBoxLayout *duzen() const { return duzen_; }
    void setKenar(std::optional<QColor> renk, double kalinlik = 1.5);
    void setTiklanir(bool tiklanir);

Q_SIGNALS:
    void tiklandi();

protected:
    void paintEvent(QPaintEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;

private:
    double yaricap_;
    std::optional<QColor> kenar_;
    double kalinlik_ = 1.5;
    bool tiklanir_ = true;
    QVBoxLayout *duzen_;
};
