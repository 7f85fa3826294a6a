#pragma once

// Pills laid out left to right in lines, under optional row headings, drawn
// in one widget so that a school's thousands of groups or teachers stay
// quick. A chip is either chosen with a click (filled when chosen) or carries
// a delete mark.

#include "bilesenler/cizelge_ogeleri.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class CipAkisi : public QWidget
{
    Q_OBJECT
public:
    struct Cip
    {
        QString id;
        QString metin;
        bool secili = false;
    };
    // One heading (none when empty) and its chips.
    struct Satir
    {
        QString baslik;
        QList<Cip> cipler;
    };
    enum class Tur { secim, silme };

    // Headings stand in a column `baslikGenisligi` wide at the left of their chips.
    CipAkisi(Tur tur, int baslikGenisligi = 0, std::optional<CizelgeIkonu> ikon = std::nullopt,
             QWidget *ebeveyn = nullptr);

    void ayarla(QList<Satir> satirlar);
    const QList<Satir> &satirlar() const { return satirlar_; }
    void setSecili(const QString &id, bool secili);
    // Where the chip is (its delete mark for a deletable one); empty when it is not shown.
    QRect cipYeri(const QString &id) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A chosen chip's click, or a delete mark's.
    void tiklandi(const QString &id);

protected:
    void paintEvent(QPaintEvent *olay) override;
    void mouseMoveEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;

private:
    struct Yer
    {
        QRect alan;
        qsizetype satir = 0;
        // -1 for the row's heading.
        qsizetype cip = -1;
    };
    const QList<Yer> &yerler(int genislik) const;
    QRect isaretAlani(const QRect &cip) const;
    std::optional<Yer> altinda(const QPoint &nokta) const;

    Tur tur_;
    int baslikGenisligi_;
    std::optional<CizelgeIkonu> ikon_;
    QList<Satir> satirlar_;
    // Each chip's width, by row.
    QList<QList<int>> genislikler_;
    mutable QList<Yer> yerler_;
    mutable int yerGenisligi_ = -1;
};
