#pragma once

// The boarding screen's student rows, painted rather than built: a day of
// several hundred students redraws on every keystroke of the search without
// making a widget per student. Each row has the three mark buttons "V", "Y"
// and "İ" on its right.
//
// The buttons are no widgets, so the list tells the window's rules for
// presses itself which of them now stand for another student (a refresh
// that added, took away or sorted rows above them) and washes out the one
// under the pointer for as long as a press there is kept off.

#include "bilesenler/cizelge_ogeleri.h"
#include "ekranlar/pansiyon/pansiyon_gorunumu.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <optional>

class PansiyonListesi : public QWidget
{
    Q_OBJECT
public:
    // The marks of the three buttons, left to right.
    static const QStringList &durumlar();
    // A mark's colour: green present, red absent, amber on leave.
    static QColor durumRengi(const QString &durum);

    explicit PansiyonListesi(QWidget *ebeveyn = nullptr);

    // `soluk`: the day is read-only; the buttons are faded but answer.
    // `elleIzinSatirlari`: the lines a hand "izinli" can show. On a day
    // that can be marked every row keeps room for the tallest leave line a
    // press on it can bring or take away, so that a mark moves no row.
    void setSatirlar(QList<PansiyonSatiri> satirlar, bool soluk, QStringList elleIzinSatirlari = {});
    const QList<PansiyonSatiri> &satirlar() const { return satirlar_; }
    bool soluk() const { return soluk_; }

    // Where a row and one of its buttons are, in the list's coordinates.
    QRect satirAlani(qsizetype satir) const;
    QRect dugmeAlani(qsizetype satir, const QString &durum) const;
    // The lines a row shows, as painted (name, detail, chip, leave).
    QStringList satirMetinleri(qsizetype satir) const;
    // Where the button that takes no press yet is washed out; empty
    // without one.
    QRect golge() const { return hedefler_.golge(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A row's button was pressed.
    void isaretIstendi(const QString &ogrenciId, const QString &durum);

protected:
    bool event(QEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void paintEvent(QPaintEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseDoubleClickEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void mouseMoveEvent(QMouseEvent *olay) override;
    void leaveEvent(QEvent *olay) override;
    void moveEvent(QMoveEvent *olay) override;
    void showEvent(QShowEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;

private:
    struct Yerlesim
    {
        int y = 0;
        int yukseklik = 0;
        QString ad;         // at most two lines
        int adSatiri = 1;
        QString ayrinti;    // one line
        int izinSatiri = 0; // 0 to 2
        QString izin;
    };
    void yerlestir(int genislik) const;
    // The row and the mark of the button under a point; the mark is empty
    // off the buttons, the row -1 off the rows.
    std::pair<qsizetype, QString> dugmeBul(const QPoint &yer) const;

    // A button as the window's rules know it: the student and the mark, so
    // that a row that comes to stand for another student is a new target.
    static QString hedefAdi(const QString &ogrenciId, const QString &durum);
    QList<BoyaliHedefler::Hedef> hedefListesi() const;
    // The page around the list moved under a pointer that did not: what it
    // points at now is worked out again.
    void imleciYenile();

    QList<PansiyonSatiri> satirlar_;
    bool soluk_ = false;
    QStringList elleIzinSatirlari_;
    // The button (student and mark) the next release answers, when the press
    // on it may mark.
    std::optional<std::pair<QString, QString>> basilan_;
    // Where the pointer was last seen over the list, on the screen.
    std::optional<QPointF> imlec_;
    mutable QList<Yerlesim> yerlesim_;
    mutable int yerlesimGenisligi_ = -1;
    BoyaliHedefler hedefler_;
};
