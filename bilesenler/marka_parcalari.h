#pragma once

// The brand pieces of the sign-in screens and the sidebar: the navy
// background, its light spots, the program's title and the credit line.

#include <QString>
#include <QWidget>

#include <optional>

class BilgiKutusu;
class QLabel;
class QPainter;

// The sign-in screens' background: a navy band across the top with two
// light spots, under the child.
class MarkaZemini : public QWidget
{
    Q_OBJECT
public:
    explicit MarkaZemini(QWidget *cocuk, int bantYuksekligi = 330, QWidget *ebeveyn = nullptr);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    int bant_;
};

namespace isik {
// A circle filled from the colour at the centre to transparent at the rim.
void ciz(QPainter &p, const QPointF &merkez, double cap, const QColor &renk);
} // namespace isik

// The program logo, the product name and a subtitle, centred, in white.
class MarkaBasligi : public QWidget
{
    Q_OBJECT
public:
    explicit MarkaBasligi(const QString &altBaslik = QStringLiteral("Okul Yönetim Programı"),
                          QWidget *ebeveyn = nullptr);
    void setAltBaslik(const QString &altBaslik);
    QString altBaslik() const;

private:
    QLabel *alt_;
};

// The sidebar's credit line: the maker logo, the year and the version.
class TelifSatiri : public QWidget
{
    Q_OBJECT
public:
    explicit TelifSatiri(QWidget *ebeveyn = nullptr);
    QString yilMetni() const;
    QString surumMetni() const;

private:
    QLabel *yil_;
    QLabel *surum_ = nullptr;
};

// The red error box of a sign-in form, with room kept for `satirlar` lines
// of its text whether an error shows or not: an error that comes, goes or
// wraps moves neither the fields above it nor the button below. A longer
// error is cut at the last line and shown whole in its tooltip.
class FormHatasi : public QWidget
{
    Q_OBJECT
public:
    static constexpr int satirlar = 3;

    explicit FormHatasi(QWidget *ebeveyn = nullptr);
    // Shows the error, or none.
    void goster(const std::optional<QString> &metin);
    BilgiKutusu *kutu() const { return kutu_; }

protected:
    void resizeEvent(QResizeEvent *olay) override;

private:
    void yerlestir();

    BilgiKutusu *kutu_;
    QString metin_;
};
