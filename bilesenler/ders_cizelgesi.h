#pragma once

// The timetable editor's weekly grid: a name column, the day and period
// header and one 40-pixel row per section, teacher or room with its cards.
// Only the rows in view are drawn; the grid keeps no timetable logic and
// hands every click to its owner.

#include "cekirdek/ders_programi/cizelge_satirlari.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractScrollArea;
class QScrollBar;

// What the owner gives the grid on every build.
struct DersCizelgesiGirdisi
{
    QStringList gunler;
    qint64 saatSayisi = 0;
    QList<CizelgeSatiri> satirlar;
    QSet<qsizetype> vurgulu;
    std::optional<qsizetype> secili;
    std::function<void(qsizetype)> kartaDokun;
    // None: the names are plain text.
    std::function<void(const QString &)> satiraDokun;
    QString satirIpucu;
    // Rows that show the marks and take cell clicks.
    QSet<QString> isaretliSatirlar;
    // Cell to whether the card in hand may go there.
    QHash<Hucre, bool> isaretler;
    std::function<void(const QString &, const Hucre &)> hucreyeDokun;
    // A fixed cell width; none fits the week into the width.
    std::optional<double> hucreGenisligi;
    double adGenisligi = 118;
    // The cells this build lights up come at the user's own press (a card
    // taken in hand): a press on one is aimed at once.
    bool hucrelerIstendi = false;
};

namespace ders_cizelgesi {

constexpr int satirYuksekligi = 40;
constexpr int baslikYuksekligi = 44;

// floor((width - name column - 14) / (days x periods)), or the fixed width;
// held to 16..64.
int hucreGenisligi(double kullanilabilir, double adGenisligi, qsizetype gunSayisi, qint64 saatSayisi,
                   std::optional<double> sabit);

// The cell under x in a row, none outside the week.
std::optional<Hucre> dokunulanHucre(double x, double genislik, qsizetype gunSayisi, qint64 saatSayisi);

// Cards that overlap in time share the row in lanes.
struct Serit
{
    int serit = 0;
    int seritSayisi = 1;
};
// For each card of the row, in the row's order.
QList<Serit> seritler(const QList<CizelgeKarti> &kartlar);

// The background of one row: closed and duty-only cells, the grid lines.
struct IzgaraBoyasi
{
    qsizetype gunSayisi = 0;
    qint64 saatSayisi = 0;
    HucreKumesi kapali;
    HucreKumesi yalnizGorev;
    QColor cizgiRengi;
    QColor gunCizgisiRengi;
    QColor kapaliRengi;
    QColor gorevRengi;
    QColor carpiRengi;

    void ciz(QPainter &p, const QSizeF &alan) const;
};

// The green and red cells of the card in hand.
struct IsaretBoyasi
{
    qsizetype gunSayisi = 0;
    qint64 saatSayisi = 0;
    QHash<Hucre, bool> isaretler;

    void ciz(QPainter &p, const QSizeF &alan) const;
};

struct KartGorunumu
{
    bool secili = false;
    bool vurgulu = false;
    // It shares the row's height with other cards.
    bool dar = false;
    // Cells narrower than 28.
    bool sikisik = false;
    bool koyu = false;
    QColor vurguRengi;
};
void kartCiz(QPainter &p, const QRectF &alan, const CizelgeKarti &kart, const KartGorunumu &gorunum);

} // namespace ders_cizelgesi

class DersCizelgesi : public QWidget
{
    Q_OBJECT
public:
    explicit DersCizelgesi(QWidget *ebeveyn = nullptr);

    // A new build; the scroll positions stay.
    void ayarla(DersCizelgesiGirdisi girdi);
    const DersCizelgesiGirdisi &girdi() const { return girdi_; }
    int hucreGenisligi() const { return genislik_; }

    QScrollBar *satirKaydirma() const;
    QScrollBar *adKaydirma() const;
    QScrollBar *yatayKaydirma() const;
    // Where a row's card or cell is on screen, in the rows' view (tests
    // click there); empty when the row is not in view.
    QWidget *satirAlani() const;
    QWidget *adAlani() const;
    QRect kartDikdortgeni(const QString &satirId, qsizetype indeks) const;
    QPoint hucreNoktasi(const QString &satirId, const Hucre &hucre) const;
    QRect adDikdortgeni(const QString &satirId) const;
    // The card or cell under the pointer that cannot be pressed yet, washed
    // out; empty when there is none.
    QRect golge() const;

protected:
    void resizeEvent(QResizeEvent *olay) override;

private:
    friend class CizelgeSatirListesi;
    friend class CizelgeSatirAlani;
    friend class CizelgeAdSutunu;
    friend class CizelgeBasligi;

    void genislikHesapla(bool hucrelerIstendi = false);
    void esle(QScrollBar *kaynak, QScrollBar *hedef);
    qsizetype satirSirasi(const QString &id) const;

    DersCizelgesiGirdisi girdi_;
    int genislik_ = 16;
    bool esleniyor_ = false;
    QWidget *kose_;
    QAbstractScrollArea *adlar_;
    QWidget *baslik_;
    QAbstractScrollArea *satirlar_;
};
