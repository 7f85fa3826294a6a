#pragma once

// The shared pills: the tinted chip and the selectable pill.

#include "bilesenler/ikonlar.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// A small tinted pill with text and an optional icon.
class SoftChip : public QWidget
{
    Q_OBJECT
public:
    SoftChip(const QString &metin, const QColor &renk, std::optional<Ikon> ikon = std::nullopt,
             double yaziBoyutu = 11, QWidget *ebeveyn = nullptr);
    SoftChip(const QString &metin, const QColor &renk, IkonCizici ikon, double yaziBoyutu = 11,
             QWidget *ebeveyn = nullptr);
    // Counts that follow the user's marks change a chip in place.
    void setMetin(const QString &metin, const QColor &renk);
    QString metin() const { return metin_; }
    QColor renk() const { return renk_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The chip drawn where no widget stands (lists that paint their rows).
    static QSize boyut(const QString &metin, bool ikonlu, double yaziBoyutu);
    static void ciz(QPainter &p, const QRectF &alan, const QString &metin, const QColor &renk, bool koyu,
                    const IkonCizici &ikon, double yaziBoyutu);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QString metin_;
    QColor renk_;
    IkonCizici ikon_;
    double boyut_;
};

// A selectable pill: filled with its colour when selected.
class SelectPill : public QAbstractButton
{
    Q_OBJECT
public:
    SelectPill(const QString &etiket, const QColor &renk, bool secili, std::optional<Ikon> ikon = std::nullopt,
               QWidget *ebeveyn = nullptr);
    SelectPill(const QString &etiket, const QColor &renk, bool secili, IkonCizici ikon, QWidget *ebeveyn = nullptr);
    void setSecili(bool secili);
    bool secili() const { return secili_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QColor renk_;
    bool secili_;
    double gecis_;
    IkonCizici ikon_;
    QVariantAnimation *animasyon_;
};
