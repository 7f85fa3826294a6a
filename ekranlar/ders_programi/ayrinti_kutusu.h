#pragma once

// The box over the grid with the selected card's details and the commands
// that act on it.

#include "ders_motoru/src/model.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

struct AyrintiEylemleri
{
    std::function<void()> kapat;
    std::function<void()> tasi;
    std::function<void()> kaldir;
    std::function<void()> kilit;
    // Left empty when the card cannot be split or has no twin to merge with.
    std::function<void()> bol;
    std::function<void()> birlestir;
};

class AyrintiKutusu : public QWidget
{
    Q_OBJECT
public:
    // The placement's assignment must exist in the school.
    AyrintiKutusu(const Okul &okul, const Yerlesim &yerlesim, const QString &zaman, AyrintiEylemleri eylemler,
                  QWidget *ebeveyn = nullptr);

    // "label: value" of every line shown, in order.
    const QStringList &satirlar() const { return satirlar_; }
    // The button with the text, none when the box has none.
    QPushButton *dugme(const QString &metin) const;
    // The card itself, without the room of its shadow.
    QRect kart() const;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    void satir(QVBoxLayout *d, const QString &etiket, const QString &deger);

    QStringList satirlar_;
};
