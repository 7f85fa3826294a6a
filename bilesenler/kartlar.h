#pragma once

// The shared cards and headings: page and section titles, the card box, the
// form page's body, the icon tile, the progress bar and the 3-D module
// picture.

#include "bilesenler/ikonlar.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;

// A two-line page title: overline in Turkish capitals over the title. A
// title too long for its room is cut with an ellipsis; its mark (such as
// an unsaved dot) stays whole after it.
class UstBaslik : public QWidget
{
    Q_OBJECT
public:
    UstBaslik(const QString &ust, const QString &baslik, QWidget *ebeveyn = nullptr);
    void setMetinler(const QString &ust, const QString &baslik, const QString &isaret = {});

private:
    QLabel *ust_;
    QLabel *baslik_;
    QLabel *isaret_;
};

// A section heading row: optional icon, the text in capitals, optional
// trailing control.
class SectionLabel : public QWidget
{
    Q_OBJECT
public:
    SectionLabel(const QString &metin, std::optional<Ikon> ikon = std::nullopt, QWidget *sonEk = nullptr,
                 QWidget *ebeveyn = nullptr);
    QString metin() const;
    void setMetin(const QString &metin);

private:
    void renkleriGuncelle();
    std::optional<Ikon> ikon_;
    QLabel *ikonEtiketi_ = nullptr;
    QLabel *metin_;
};

// A square tile with rounded corners and an icon on a tint of the colour.
class IconTile : public QWidget
{
    Q_OBJECT
public:
    IconTile(Ikon ikon, const QColor &renk, int boyut, QWidget *ebeveyn = nullptr);
    IconTile(IkonCizici ikon, const QColor &renk, int boyut, QWidget *ebeveyn = nullptr);
    QSize sizeHint() const override { return {boyut_, boyut_}; }
    static void ciz(QPainter &p, const QPointF &konum, Ikon ikon, const QColor &renk, int boyut, bool koyu);
    static void ciz(QPainter &p, const QPointF &konum, const IkonCizici &ikon, const QColor &renk, int boyut, bool koyu);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    IkonCizici ikon_;
    QColor renk_;
    int boyut_;
};

// A rounded progress bar; the value is held to 0..1, not-a-number as 0.
class ProgressLine : public QWidget
{
    Q_OBJECT
public:
    ProgressLine(double deger, const QColor &renk, int yukseklik, QWidget *ebeveyn = nullptr);
    void setDeger(double deger);
    double deger() const { return deger_; }
    static double sinirla(double deger);
    QSize sizeHint() const override { return {120, yukseklik_}; }

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    double deger_;
    QColor renk_;
    int yukseklik_;
};

class Ikon3BResmi : public QWidget
{
    Q_OBJECT
public:
    Ikon3BResmi(Ikon3B deger, int boyut, QWidget *ebeveyn = nullptr);
    void setDeger(Ikon3B deger);
    QSize sizeHint() const override { return {boyut_, boyut_}; }

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    int boyut_;
    QPixmap resim_;
};

// A card: the theme's card box around a column of children.
class Kart : public QWidget
{
    Q_OBJECT
public:
    explicit Kart(QWidget *ebeveyn = nullptr, double yaricap = 20, int icBosluk = 20);
    QVBoxLayout *duzen() const { return duzen_; }
    // A border tinted with the colour, as cards of one kind are marked.
    void setKenarRengi(std::optional<QColor> renk);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    double yaricap_;
    std::optional<QColor> kenar_;
    QVBoxLayout *duzen_;
};

// The body of a form page: a scrolling column at most 420 wide, at the top
// centre when top-aligned, else in the centre.
class FormGovdesi : public QWidget
{
    Q_OBJECT
public:
    explicit FormGovdesi(bool usteHizali, QWidget *ebeveyn = nullptr);
    void ekle(QWidget *w);
    void ekle(QLayout *l);
    void boslukEkle(int piksel);
    QVBoxLayout *sutun() const { return sutun_; }
    QScrollArea *kaydirma() const { return kaydirma_; }

private:
    QScrollArea *kaydirma_;
    QVBoxLayout *sutun_;
};
