#pragma once

#include <QColor>
#include <QPointF>
#include <QProgressBar>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

// One frame of the duty clock: a roof-like chevron over a clock face whose
// hands turn; laid out on a 100 by 100 grid.
class NobetSaati
{
public:
    // Angles in radians, clockwise from the positive x axis (y down).
    struct Acilar
    {
        double dakika;
        double saat;
        double izBaslangic;
        double izSupurme;
    };
    static Acilar acilar(double t);
    static void ciz(QPainter &p, double genislik, double t, const QColor &renk);
};

// The animated duty clock with an optional caption under it.
class NobetSaatiYukleniyor : public QWidget
{
    Q_OBJECT
public:
    NobetSaatiYukleniyor(int boyut, std::optional<QString> aciklama = std::nullopt, QWidget *ebeveyn = nullptr);

    static constexpr int donusSuresi = 19200;
    // The animation's value, 0 to 1.
    double t() const { return t_; }
    void setT(double t);
    QColor renk() const;
    QWidget *isaret() const { return isaret_; }
    QLabel *aciklamaEtiketi() const { return aciklama_; }

private:
    friend class NobetSaatiIsareti;
    QWidget *isaret_;
    QLabel *aciklama_ = nullptr;
    double t_ = 0;
    double cizilenT_ = -1;
    QColor cizilenRenk_;
};

// The duty clock at 64, centred in the free space.
class OrtadaYukleniyor : public QWidget
{
    Q_OBJECT
public:
    explicit OrtadaYukleniyor(std::optional<QString> aciklama = std::nullopt, QWidget *ebeveyn = nullptr);
    NobetSaatiYukleniyor *saat() const { return saat_; }

private:
    NobetSaatiYukleniyor *saat_;
};

// The thin line under a title bar while a screen works: a stretch of the
// loading colour that slides across a faint track over and over, so that a
// wait shows work going on at a glance, in either theme. The toolkit's own
// busy bar stands still in the program's style, a plain rule. It turns
// while shown and stops while hidden; its range stays 0 to 0 (busy).
class MesgulCizgisi : public QProgressBar
{
    Q_OBJECT
public:
    explicit MesgulCizgisi(int yukseklik, QWidget *ebeveyn = nullptr);

    static constexpr int turSuresi = 1400;
    // Where the stretch is in its run across, 0 to 1.
    double t() const { return t_; }
    void setT(double t);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    double t_ = 0;
};
