#pragma once

// The shared buttons: the tinted text button, the sign-in screens' main
// button and the round check button.

#include "bilesenler/ikonlar.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>

class QVariantAnimation;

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
    void paintEvent(QPaintEvent *olay) override;

private:
    bool isaretli_;
    QColor renk_;
    int boyut_;
    Ikon ikon_;
    double gecis_;
    QVariantAnimation *animasyon_;
};
