#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <QWidget>

namespace zelvani_logosu {

// One path of the wordmark from its text: the first character picks the
// fill rule ("E" even-odd, anything else non-zero); then the commands M, L,
// C, Q, Z with absolute coordinates, numbers after a command repeating it.
QPainterPath yolKur(const QString &metin);

// The artwork box.
constexpr double genislik = 2156.5;
constexpr double yukseklik = 1000;

} // namespace zelvani_logosu

// Paints the maker's wordmark in one colour.
class Cizici
{
public:
    explicit Cizici(const QColor &renk)
        : renk_(renk)
    {
    }
    // Parsed once, at the first use, and shared by every logo.
    static const QList<QPainterPath> &yollar();
    void ciz(QPainter &p, double yukseklik) const;
    // Fills paths in the colour; a colour that is not opaque is laid on as
    // one layer, so overlapping paths show one even opacity.
    static void doldur(QPainter &p, const QList<QPainterPath> &yollar, const QColor &renk, double yukseklik);
    const QColor &renk() const { return renk_; }

private:
    QColor renk_;
};

// The maker's wordmark at a given height.
class ZelvaniLogosu : public QWidget
{
    Q_OBJECT
public:
    ZelvaniLogosu(double yukseklik, const QColor &renk, QWidget *ebeveyn = nullptr);
    QSizeF boyut() const;
    QSize sizeHint() const override;
    void setRenk(const QColor &renk);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    double yukseklik_;
    Cizici cizici_;
};
