#pragma once

// The small controls of the duty places screen: the day box of its weekday,
// count and frequency choices, the one-line label that cuts a long name, the
// floating save button and a row of a card that opens what it shows.

#include <QAbstractButton>
#include <QColor>
#include <QLabel>

#include <functional>

class QVariantAnimation;

namespace nobet_yerleri_ekrani {

// A group's chips and the places that keep their teacher.
inline const QColor grupMavisi = QColor::fromRgba(0xFF34558B);
inline const QColor donusmezGrisi = QColor::fromRgba(0xFF6B6259);

} // namespace nobet_yerleri_ekrani

// A small box with a short label. Its look says whether it is chosen,
// suggested, not to be chosen (struck through) or just offered; without an
// action it takes no taps.
class GunKutusu : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr QRgb kirmizi = 0xFFD2453B;

    GunKutusu(const QString &etiket, const QString &anahtar, std::function<void()> eylem, bool secili,
              bool oneri = false, const QColor &renk = QColor::fromRgba(kirmizi), QWidget *ebeveyn = nullptr);

    bool secili() const { return secili_; }
    bool oneri() const { return oneri_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    bool secili_;
    bool oneri_;
    QColor renk_;
};

// A one-line label of outside text (a name, a place) that cuts what does not
// fit with an ellipsis instead of widening its row; text() keeps it whole.
class KisaltilanEtiket : public QLabel
{
    Q_OBJECT
public:
    KisaltilanEtiket(const QString &metin, const QFont &yazi, QWidget *ebeveyn = nullptr);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // What shows at the label's present width.
    QString gorunen() const;

protected:
    void paintEvent(QPaintEvent *olay) override;
};

// The floating save button: the save icon and "KAYDET", a spinner in the
// icon's place while busy. Without unsaved edits it stands back in the inset
// colour.
class KaydetDugmesi : public QAbstractButton
{
    Q_OBJECT
public:
    explicit KaydetDugmesi(QWidget *ebeveyn = nullptr);
    void durumAyarla(bool degisti, bool mesgul);
    bool mesgul() const { return mesgul_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    bool degisti_ = false;
    bool mesgul_ = false;
    QVariantAnimation *donus_;
};

// A row of a card that opens what it shows: its children in a layout of
// its own, a tint under the mouse. Buttons inside it take their own taps.
class SatirDugmesi : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SatirDugmesi(const QString &ad, QWidget *ebeveyn = nullptr);
    // A framed row stands out as a button of its own.
    void setCerceveli(bool cerceveli);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    bool cerceveli_ = false;
};
