#pragma once

// The pieces of the boards screen: a code in large digits, the status dot,
// one board row and one announcement row.

#include "bilesenler/kartlar.h"
#include "cekirdek/tahta/tahta.h"

#include <QDateTime>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QToolButton;

// A code in large extra-bold digits; without a code the hidden placeholder.
class SifreRakamlari : public QLabel
{
    Q_OBJECT
public:
    SifreRakamlari(std::optional<QString> sifre, double boyut, QWidget *ebeveyn = nullptr);
    void ayarla(const std::optional<QString> &sifre);
    // "•••  •••" for none, else the code split after its third character.
    static QString metin(const std::optional<QString> &sifre);

private:
    double boyut_;
};

// A 10 by 10 dot: green while the board is connected.
class DurumNoktasi : public QWidget
{
    Q_OBJECT
public:
    explicit DurumNoktasi(bool bagli, QWidget *ebeveyn = nullptr);
    bool bagli() const { return bagli_; }
    void ayarla(bool bagli);
    QSize sizeHint() const override { return {10, 10}; }

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    bool bagli_;
};

// One board: its dot, name and status, the lock button (a progress mark
// while a command is in flight) and a chevron. A name too long for the row
// is cut with "…" and shown whole in its tooltip. A click anywhere but on
// the lock button runs the tap action. A press on the progress mark, where
// the lock button was, is the lock button's: it never reaches the row, and
// runs `mesgulken` instead. Each action is given the board as the row shows
// it then.
class TahtaSatiri : public Kart
{
    Q_OBJECT
public:
    using Eylem = std::function<void(const tahta::TahtaKaydi &)>;

    TahtaSatiri(const tahta::TahtaKaydi &tahta, bool mesgul, const QDateTime &simdi, Eylem dokun, Eylem kilit,
                Eylem mesgulken, QWidget *ebeveyn = nullptr);

    const tahta::TahtaKaydi &tahta() const { return tahta_; }
    // Shows the same board as the list has it now, where it stands. The lock
    // button that comes to do the other thing (the board was unlocked
    // meanwhile), or that gives way to the progress mark, is another
    // control.
    void guncelle(const tahta::TahtaKaydi &tahta, bool mesgul, const QDateTime &simdi);
    QString durumMetni() const;
    // The lock button; none while busy.
    QToolButton *kilitDugmesi() const { return kilit_; }
    // The progress mark; none while the lock button shows.
    QWidget *mesgulIsareti() const { return mesgul_; }

protected:
    void mouseReleaseEvent(QMouseEvent *olay) override;

private:
    void kilidiKur(bool mesgul);

    tahta::TahtaKaydi tahta_;
    Eylem dokun_;
    Eylem kilitEylemi_;
    Eylem mesgulEylemi_;
    DurumNoktasi *nokta_;
    QLabel *ad_;
    QLabel *durum_;
    QHBoxLayout *satir_;
    QToolButton *kilit_ = nullptr;
    QWidget *mesgul_ = nullptr;
};

// One lock-screen announcement; faded once it has expired. With a delete
// action it carries a bin button.
class DuyuruSatiri : public Kart
{
    Q_OBJECT
public:
    DuyuruSatiri(const tahta::Duyuru &duyuru, std::function<void()> sil = {}, QWidget *ebeveyn = nullptr);

    QString ikinciSatir() const;
    QToolButton *silDugmesi() const { return sil_; }
    double opaklik() const;

private:
    QLabel *ikinci_;
    QToolButton *sil_ = nullptr;
};
