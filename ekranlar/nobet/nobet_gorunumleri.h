#pragma once

// The two views of a roster period: the table (from 900 of width on) and the
// day cards (below it). Both place the same seats and deputy cells, so an
// edit made in one shows in the other.

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>
#include <vector>

class KoltukEkrani;
class KoltukKutusu;

// A table of cells that stack their pieces, with fixed and equally shared
// columns, inner lines and a rounded frame. Its width is set by its maker.
class NobetTablosu : public QWidget
{
    Q_OBJECT
public:
    struct Hucre
    {
        QList<QWidget *> ogeler;
        std::optional<QColor> zemin;
        bool ortala = true;
    };

    // Column widths; 0 for a column that shares the rest equally.
    NobetTablosu(std::vector<int> sutunlar, QWidget *ebeveyn = nullptr);

    void satirEkle(QList<Hucre> hucreler, std::optional<QColor> zemin = std::nullopt);
    int satirSayisi() const { return int(satirlar_.size()); }
    const Hucre &hucre(int satir, int sutun) const { return satirlar_[size_t(satir)].hucreler[sutun]; }
    QList<KoltukKutusu *> koltuklar() const;
    // The table's width: the natural one, raised to the budget, cut to 6000.
    void genislikAyarla(int dogal, int butce);
    void butceAyarla(int butce) { genislikAyarla(dogal_, butce); }
    // Places the pieces anew from their sizes: a seat that shows a
    // substitute's line is taller.
    void yerlestir();
    QSize sizeHint() const override;

    // Builds the table of a loaded period for a width budget.
    static NobetTablosu *kur(KoltukEkrani *ekran, int butce, QWidget *ebeveyn);

protected:
    void resizeEvent(QResizeEvent *olay) override;
    void paintEvent(QPaintEvent *olay) override;

private:
    struct Satir
    {
        QList<Hucre> hucreler;
        std::optional<QColor> zemin;
    };
    std::vector<int> genislikler() const;

    std::vector<int> sutunlar_;
    int dogal_ = 0;
    std::vector<Satir> satirlar_;
    std::vector<int> yukseklikler_;
};

// One day of the period as a card: its header, the deputies and the places
// grouped by building with their seats.
class GunKarti : public QWidget
{
    Q_OBJECT
public:
    GunKarti(KoltukEkrani *ekran, int gun, QWidget *ebeveyn = nullptr);
    int gun() const { return gun_; }
    QList<KoltukKutusu *> koltuklar() const;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    int gun_;
    bool bugun_;
};
