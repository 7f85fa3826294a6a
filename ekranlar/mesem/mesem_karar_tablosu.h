#pragma once

// The students of one class-day on the class decision screen, drawn as one
// widget so that a school's hundreds of rows open and redraw quickly: as a
// table with a column per lesson hour when wide enough, else as cards; each
// student with the decision buttons SY, ÖY, T and the reason button.

#include "bilesenler/cizelge_ogeleri.h"
#include "cekirdek/mesem/mesem_modeli.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <optional>

class MesemKararDurumu;

class MesemKararTablosu : public QWidget
{
    Q_OBJECT
public:
    // Reads the screen's state, which outlives it.
    MesemKararTablosu(const MesemKararDurumu &durum, int grup, bool tablo, QWidget *ebeveyn = nullptr);

    static constexpr int saatGenisligi = 46;
    static constexpr int kararGenisligi = 188;

    int grup() const { return grup_; }
    // The class-day's class, kept as the day is loaded again.
    const MesemSinif &sinif() const { return sinif_; }
    bool tabloMu() const { return tablo_; }
    const MesemSinifGunu &sinifGunu() const;
    const QList<Ogrenci> &gorunen() const { return gorunen_; }
    // Takes the students the filter shows afresh; true when they changed.
    bool yenile();
    // The same class-day at place `grup` of a day loaded again: its lessons
    // and students as they are now. A button that now stands for another
    // student or lesson takes no press until the user saw it.
    void ayarla(int grup);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where things are, for the mouse and for tests.
    int satir(const QString &ogrenciId) const;
    QRect kodDugmesi(int satir, int kod) const;
    QRect nedenDugmesi(int satir) const;
    QRect saatBasligi(int i) const;
    QRect satirAlani(int satir) const;
    // What a row shows, as text: the hour cells ("×", "–", "✓" or empty)
    // and the status line of a card.
    QStringList saatHucreleri(int satir) const;
    QString altSatir(int satir) const;
    std::optional<QString> durumSatiri(int satir) const;
    QString ipucu(const QPoint &yer) const;
    // The wash over a button under the pointer that takes no press yet.
    QRect golge() const { return hedefler_.golge(); }

Q_SIGNALS:
    // The user asked to open an hour, to decide for a student, or for the
    // reason menu of a student, which opens at the global point.
    void saatIstendi(int grup, int saat);
    void kararIstendi(const QString &ogrenciId, const QString &deger);
    void nedenIstendi(const QString &ogrenciId, const QPoint &yer);

protected:
    void paintEvent(QPaintEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseDoubleClickEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void mouseMoveEvent(QMouseEvent *olay) override;
    void leaveEvent(QEvent *olay) override;
    bool event(QEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;

private:
    // The buttons as they stand now, each named by the student (or the
    // hour) it acts on.
    QList<BoyaliHedefler::Hedef> hedefListesi() const;
    QString hedef(const QPoint &yer) const;
    void saatleriAl();

    void yerlestir(int genislik);
    int kartYuksekligi(const Ogrenci &o, int genislik) const;
    void satirCiz(QPainter &p, int i, bool koyu);
    void dugmeleriCiz(QPainter &p, int satir, bool koyu);
    QRect kararAlani(int satir) const;
    bool uye(const Ogrenci &o) const;

    const MesemKararDurumu &durum_;
    int grup_;
    MesemSinif sinif_;
    bool tablo_;
    QList<Ogrenci> gorunen_;
    QList<int> saatler_;
    bool dalVar_ = false;
    // Rows' tops and heights for the width laid out last.
    QList<QPair<int, int>> satirlar_;
    int olculen_ = -1;
    // Whether the press under way is a click of its own (not the second of
    // a double click).
    bool gecerliBasma_ = false;
    BoyaliHedefler hedefler_;
};
