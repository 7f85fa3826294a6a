#pragma once

// The shared buttons: the roles every push and tool button takes, the
// tinted text button, the sign-in screens' main button and the round check
// button.

#include "bilesenler/ikonlar.h"
#include "bilesenler/ortak.h"
#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QVariantAnimation;

namespace ortak {

// Gives a push or tool button its role: the one place where a button's look
// is chosen. A colour of its own (see AppTheme::dugmeRenkleri) is written at
// the end of the button's style sheet and again after a switch of the theme;
// a later call replaces role and colour.
void rolVer(QAbstractButton *d, DugmeRolu rol, std::optional<QColor> renk = std::nullopt);
// A role whose text and icon take one of the theme's text colours instead
// (a key, a list entry): it changes with the theme.
void rolVer(QAbstractButton *d, DugmeRolu rol, TemaRengi yazi);
std::optional<DugmeRolu> rolu(const QAbstractButton *d);
// The button's text and icon colour now, for its role, colour, state and
// the variant in force.
QColor onRengi(const QAbstractButton *d, bool etkin = true);
// An icon drawn whenever the button paints, in its foreground: it follows
// the role, the disabled state and a switch of the theme.
void ikonVer(QAbstractButton *d, Ikon ikon, int boyut = 18);
void ikonVer(QAbstractButton *d, IkonCizici ciz, int boyut = 18);
// A push button with a role, a label and optionally an icon and a colour.
QPushButton *dugme(const QString &metin, DugmeRolu rol, std::optional<Ikon> ikon = std::nullopt,
                   std::optional<QColor> renk = std::nullopt, QWidget *ebeveyn = nullptr);
// An icon-only push button, named by its tooltip.
QPushButton *ikonDugmesi(Ikon ikon, const QString &ipucu, std::optional<QColor> renk = std::nullopt,
                         QWidget *ebeveyn = nullptr);

} // namespace ortak

// One entry of a list of choices (a sheet of options): an icon, the title
// and under it a wrapping line in the secondary text colour. With a colour of
// its own (red for a destructive choice) the title and the icon take it.
class SecenekDugmesi : public QPushButton
{
    Q_OBJECT
public:
    SecenekDugmesi(const QString &baslik, const QString &satir, std::optional<Ikon> ikon,
                   std::optional<QColor> renk = std::nullopt, QWidget *ebeveyn = nullptr);
    QString baslik() const;
    QString satir() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *olay) override;

private:
    void boya();
    std::optional<Ikon> ikon_;
    std::optional<QColor> renk_;
    QLabel *ikonEtiketi_ = nullptr;
    QLabel *baslik_;
    QLabel *satir_ = nullptr;
};

// A tinted text button; without an action it is disabled.
class SoftButton : public QAbstractButton
{
    Q_OBJECT
public:
    SoftButton(const QString &etiket, Ikon ikon, std::function<void()> eylem,
               const QColor &renk = QColor::fromRgba(0xFFB9532F), QWidget *ebeveyn = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QColor renk_;
    Ikon ikon_;
};

// The sign-in screens' main button: 52 high, an icon before the label and a
// spinner in its place while busy (the button then takes no presses).
class AnaButon : public QAbstractButton
{
    Q_OBJECT
public:
    AnaButon(const QString &etiket, Ikon ikon = Ikon::ileri, QWidget *ebeveyn = nullptr);
    void setMesgul(bool mesgul);
    bool mesgul() const { return mesgul_; }
    // Whether the button takes presses when not busy.
    void setEtkin(bool etkin);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    void durumuGuncelle();
    Ikon ikon_;
    bool mesgul_ = false;
    bool etkin_ = true;
    QVariantAnimation *donus_;
};

// A round check button that animates between its states.
class CircleCheck : public QAbstractButton
{
    Q_OBJECT
public:
    CircleCheck(bool isaretli, std::function<void(bool)> degisti, const QColor &renk, int boyut = 40,
                Ikon ikon = Ikon::saat, const QString &etiket = {}, QWidget *ebeveyn = nullptr);
    void setIsaretli(bool isaretli);
    bool isaretli() const { return isaretli_; }
    QSize sizeHint() const override;

protected:
    // A mark is one click: the second click of a double click does not take
    // it back (and send a second write).
    void mouseDoubleClickEvent(QMouseEvent *olay) override;
    void paintEvent(QPaintEvent *olay) override;

private:
    bool isaretli_;
    QColor renk_;
    int boyut_;
    Ikon ikon_;
    double gecis_;
    QVariantAnimation *animasyon_;
};
