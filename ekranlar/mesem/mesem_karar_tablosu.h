#pragma once

// The students of one class-day on the class decision screen, drawn as one
// widget so that a school's hundreds of rows open and redraw quickly: as a
// table with a column per lesson hour when wide enough, else as cards; each
// student with the decision buttons SY, ÖY, T and the reason button.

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
    bool tabloMu() const { return tablo_; }
    const MesemSinifGunu &sinifGunu() const;
    const QList<Ogrenci> &gorunen() const { return gorunen_; }
    // Takes the students the filter shows afresh; true when they changed.
    bool yenile();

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
    bool event(QEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;

private:
    // A press on a student's code button: whose, which code, when and where
    // on the screen.
    struct KodBasmasi
    {
        QString ogrenciId;
        int kod = -1;
        quint64 zaman = 0;
        QPointF yer;
    };
    std::optional<KodBasmasi> kodBasmasi(const QMouseEvent *olay) const;

    void yerlestir(int genislik);
    int kartYuksekligi(const Ogrenci &o, int genislik) const;
    void satirCiz(QPainter &p, int i, bool koyu);
    void dugmeleriCiz(QPainter &p, int satir, bool koyu);
    QRect kararAlani(int satir) const;
    bool uye(const Ogrenci &o) const;

    const MesemKararDurumu &durum_;
    int grup_;
    bool tablo_;
    QList<Ogrenci> gorunen_;
    QList<int> saatler_;
    bool dalVar_ = false;
    // Rows' tops and heights for the width laid out last.
    QList<QPair<int, int>> satirlar_;
    int olculen_ = -1;
    // The latest press on a code button, and whether the press under way is
    // a click of its own (not the second of a double click).
    std::optional<KodBasmasi> sonBasma_;
    bool gecerliBasma_ = false;
};
