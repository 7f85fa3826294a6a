/*
 * Lays out and paints a timetable grid: rows against days, each day split into periods, with cards
 * placed in the cells. The grid widget holds the input and the cell width, and its title column,
 * header and row area read both through a back pointer whenever they paint or handle the mouse.
 * New input or a resize works out the cell width first, then the scroll ranges, and last the press
 * targets, since each step reads the one before. A left press in the row area is judged when it
 * goes down, and the handler from the input runs on release. Free functions do the cell
 * arithmetic, the lanes of overlapping cards and the drawing, so that painting and hit testing
 * share one geometry.
 */
#include "bilesenler/ders_cizelgesi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "cekirdek/ders_programi/ders_programi_modeli.h"
#include "theme/app_theme.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace ders_cizelgesi {

namespace {

using tema_renk::yesil;
using tema_renk::kirmizi;
const QColor turuncu = QColor::fromRgba(0xFFE8710A);

} // namespace

// The width of one period cell in whole pixels. With 1000 available, titles of 160, 5 days and 8
// periods, (1000 - 160 - 14) / 40 is 20.65, which gives 20.
int hucreGenisligi(double kullanilabilir, double adGenisligi, qsizetype gunSayisi, qint64 saatSayisi,
                   std::optional<double> sabit)
{
    // Widened before the product, as the counts come in as 64-bit numbers.
    qint64 n = qint64(gunSayisi) * saatSayisi;
    // No days or no periods would divide by zero below; one cell stands in for them.
    if (n <= 0)
        n = 1;
    double w = std::floor((kullanilabilir - adGenisligi - 14) / double(n));
    if (sabit)
        w = *sabit;
    // A fixed width is clamped too: 80 becomes 64. The lower bound can make the week wider than
    // the view, which the horizontal scroll bar then covers.
    return int(std::clamp(w, 16.0, 64.0));
}

// Takes x in the coordinates of the whole week, so callers add the horizontal scroll first. Days
// count from 0 and periods from 1: with cells 20 wide and 8 periods, x = 330 is cell 16, which is
// day 2, period 1.
std::optional<Hucre> dokunulanHucre(double x, double genislik, qsizetype gunSayisi, qint64 saatSayisi)
{
    if (genislik <= 0 || saatSayisi <= 0 || x < 0)
        return std::nullopt;
    const qint64 sira = qint64(std::floor(x / genislik));
    // Right of the last day there is no cell, although the view may reach further than the week.
    if (sira >= qint64(gunSayisi) * saatSayisi)
        return std::nullopt;
    return Hucre{sira / saatSayisi, sira % saatSayisi + 1};
}

// Gives overlapping cards lanes, so that they share a row's height instead of covering each other.
// On one day, cards at periods 1-3, 2 and 3-4 form one cluster: they get lanes 0, 1 and 1, and a
// lane count of 2.
QList<Serit> seritler(const QList<CizelgeKarti> &kartlar)
{
    // Indices are sorted, not the cards, so that the result keeps the input's order: entry i
    // belongs to card i.
    QList<qsizetype> sira(kartlar.size());
    std::iota(sira.begin(), sira.end(), 0);
    // Stable, so cards with the same start take their lanes in the order they were given, the same
    // way at each call. Painting and hit testing compute the lanes separately and must agree.
    std::stable_sort(sira.begin(), sira.end(), [&](qsizetype a, qsizetype b) {
        const CizelgeKarti &x = kartlar[a];
        const CizelgeKarti &y = kartlar[b];
        return x.gun != y.gun ? x.gun < y.gun : x.saat < y.saat;
    });
    QList<Serit> sonuc(kartlar.size());
    // Day and period as one number: day 2, period 3 is 203. The days stay apart as long as the
    // periods of a day, card ends included, stay below 100.
    auto bas = [&](qsizetype i) { return kartlar[i].gun * 100 + kartlar[i].saat; };
    // The last period covered, itself included: a card of length 2 starting at 203 ends at 204.
    auto son = [&](qsizetype i) { return bas(i) + kartlar[i].uzunluk - 1; };
    qsizetype i = 0;
    while (i < sira.size()) {
        // A cluster: the cards that run into each other's time.
        qint64 kumeSonu = son(sira[i]);
        qsizetype j = i + 1;
        // Compared with the furthest end so far, not with the previous card's end. After cards at
        // 1-4 and 2, a card at 4 still belongs to the cluster because the first one reaches it.
        while (j < sira.size() && bas(sira[j]) <= kumeSonu) {
            kumeSonu = std::max(kumeSonu, son(sira[j]));
            ++j;
        }
        // For each lane, the last period taken in it. It starts empty for a new cluster, so lanes
        // are counted anew.
        QList<qint64> seritSonlari;
        for (qsizetype k = i; k < j; ++k) {
            const qsizetype kart = sira[k];
            qsizetype serit = 0;
            // The first lane whose last card ended before this one starts. Ends are inclusive, so
            // an equal number still means the lane is taken.
            while (serit < seritSonlari.size() && seritSonlari[serit] >= bas(kart))
                ++serit;
            if (serit == seritSonlari.size())
                seritSonlari.append(son(kart));
            else
                seritSonlari[serit] = son(kart);
            sonuc[kart].serit = int(serit);
        }
        // The count is known only after the whole cluster is placed. Its cards all get the same
        // one, so their heights match.
        for (qsizetype k = i; k < j; ++k)
            sonuc[sira[k]].seritSayisi = int(seritSonlari.size());
        i = j;
    }
    return sonuc;
}

// Paints the background of one row from the origin; the caller moves the painter to the row. The
// cell width is the given width over the number of cells, so the caller must pass the width of the
// whole week, not of the view.
void IzgaraBoyasi::ciz(QPainter &p, const QSizeF &alan) const
{
    const qint64 n = qint64(gunSayisi) * saatSayisi;
    if (n <= 0)
        return;
    const double w = alan.width() / double(n);
    const double h = alan.height();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (qsizetype d = 0; d < gunSayisi; ++d) {
        for (qint64 s = 1; s <= saatSayisi; ++s) {
            const double x = double(d * saatSayisi + s - 1) * w;
            const QRectF hucre(x, 0, w, h);
            // A cell in both sets is painted as closed, since that set is asked first.
            if (kapali.contains(Hucre{d, s})) {
                p.fillRect(hucre, kapaliRengi);
                p.setPen(QPen(carpiRengi, 1.2));
                const QPointF m = hucre.center();
                p.drawLine(m + QPointF(-4, -4), m + QPointF(4, 4));
                p.drawLine(m + QPointF(-4, 4), m + QPointF(4, -4));
            } else if (yalnizGorev.contains(Hucre{d, s})) {
                p.fillRect(hucre, gorevRengi);
            }
            // Set again for each cell, because the cross of a closed cell leaves its own pen
            // behind.
            p.setPen(QPen(cizgiRengi, 1.0));
            p.drawLine(QPointF(x + w, 0), QPointF(x + w, h));
        }
        // Drawn after the day's cells, whose fills would otherwise cover half of the line.
        const double gunBasi = double(d * saatSayisi) * w;
        p.setPen(QPen(gunCizgisiRengi, 1.5));
        p.drawLine(QPointF(gunBasi, 0), QPointF(gunBasi, h));
    }
    p.setPen(QPen(cizgiRengi, 1.0));
    // Half a pixel up, so that a pen one wide fills the last pixel row instead of straddling the
    // edge: at height 40 it covers 39 to 40.
    p.drawLine(QPointF(0, h - 0.5), QPointF(alan.width(), h - 0.5));
    p.restore();
}

// Paints the marks over a row, in the same cell geometry as the grid below it. A true mark is a
// green fill with a frame, a false one a red tint; cells without a mark stay as they are.
void IsaretBoyasi::ciz(QPainter &p, const QSizeF &alan) const
{
    const qint64 n = qint64(gunSayisi) * saatSayisi;
    if (n <= 0)
        return;
    const double w = alan.width() / double(n);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (auto it = isaretler.cbegin(); it != isaretler.cend(); ++it) {
        const Hucre &h = it.key();
        // A mark outside the week is skipped. Without this, period 9 of an 8-period day would land
        // on the first period of the next day.
        if (h.gun < 0 || h.gun >= gunSayisi || h.saat < 1 || h.saat > saatSayisi)
            continue;
        // One pixel in from each side of the cell: with cells 20 wide, the third one starts at 41
        // and is 18 wide.
        const QRectF r(double(h.gun * saatSayisi + h.saat - 1) * w + 1, 1, w - 2, alan.height() - 2);
        if (*it) {
            p.fillRect(r, AppColors::saydam(yesil, 0.35));
            p.setPen(QPen(yesil, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        } else {
            p.fillRect(r, AppColors::saydam(kirmizi, 0.18));
        }
    }
    p.restore();
}

// Paints one card into its rectangle. The caller decides about selection, highlight and density;
// the card itself gives the colour, the lock and the two texts.
void kartCiz(QPainter &p, const QRectF &alan, const CizelgeKarti &kart, const KartGorunumu &g)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sekil;
    sekil.addRoundedRect(alan, 4, 4);
    // The rows may have been built in the other variant: the fill takes the
    // lesson's hue in the tone of the variant it is painted in.
    p.fillPath(sekil, ders_programi_modeli::dersRengiTonu(kart.renk, g.koyu));
    if (kart.kilitli) {
        // Diagonal stripes from a gradient only 4 by 4 pixels long that repeats over the card. It
        // starts at the card's own corner, so the stripes move along with the card when the view
        // scrolls.
        QLinearGradient cizgiler(alan.topLeft(), alan.topLeft() + QPointF(4, 4));
        cizgiler.setSpread(QGradient::RepeatSpread);
        const QColor golge(0, 0, 0, 20);
        cizgiler.setColorAt(0, golge);
        cizgiler.setColorAt(0.5, golge);
        // Almost the same position as the stop before it, which makes a hard edge; stops further
        // apart would blur the stripe.
        cizgiler.setColorAt(0.5001, Qt::transparent);
        cizgiler.setColorAt(1, Qt::transparent);
        p.fillPath(sekil, cizgiler);
    }
    QPen kenar(QColor(0, 0, 0, 31), 1);
    // Selection wins over the highlight when a card has both. The pen is centred on the outline,
    // so a width of 2.5 reaches 1.25 outside the rectangle, within the 1.5 that kartYeri leaves
    // around it.
    if (g.secili)
        kenar = QPen(turuncu, 2.5);
    else if (g.vurgulu)
        kenar = QPen(g.vurguRengi, 2.5);
    p.setPen(kenar);
    p.setBrush(Qt::NoBrush);
    p.drawPath(sekil);

    const QColor yazi = g.koyu ? QColor(Qt::white) : QColor::fromRgba(0xFF1B2333);
    const double yan = g.sikisik ? 2 : 4;
    const QRectF ic = alan.adjusted(yan, 1, -yan, -1);
    // Text that is too long is cut at the card's edge, without an ellipsis. The restore at the end
    // lifts the clip for the next card.
    p.setClipRect(ic);
    const QFont ust = AppTheme::yazi(g.dar || g.sikisik ? 9.5 : 11, 800);
    // A card sharing its row has no room for a second line: with two lanes in a row of 40, each
    // card is 17 high.
    const bool altVar = !g.dar && !kart.alt.isEmpty();
    const QFont alt = AppTheme::yazi(g.sikisik ? 8.5 : 9.5);
    const QFontMetricsF ou(ust), oa(alt);
    const double toplam = ou.height() + (altVar ? oa.height() : 0);
    // Centres the block of one or two lines. When it is taller than the card, y starts above the
    // top and the clip takes the same amount from both ends.
    double y = ic.top() + (ic.height() - toplam) / 2;
    p.setFont(ust);
    p.setPen(yazi);
    // Drawing at a point sets the baseline there, hence the ascent on top of the line's upper
    // edge.
    p.drawText(QPointF(ic.left(), y + ou.ascent()), kart.ust);
    if (altVar) {
        y += ou.height();
        p.setFont(alt);
        p.setPen(AppColors::saydam(yazi, 0.75));
        p.drawText(QPointF(ic.left(), y + oa.ascent()), kart.alt);
    }
    p.restore();
}

} // namespace ders_cizelgesi

using namespace ders_cizelgesi;

namespace {

QColor kapaliRengi(bool koyu)
{
    return QColor::fromRgba(koyu ? 0xFF2A2F3D : 0xFFE3DCD2);
}

QColor gorevRengi(bool koyu)
{
    return QColor::fromRgba(koyu ? 0xFF263042 : 0xFFE6E9F2);
}

// A tooltip that shows after the pointer has rested on a spot.
class GecikmeliIpucu
{
public:
    // The owner is the receiver because this class is no QObject. The connection ends with the
    // owner or the timer, whichever goes first.
    GecikmeliIpucu(QWidget *sahip, int gecikme) : sahip_(sahip)
    {
        zaman_.setSingleShot(true);
        zaman_.setInterval(gecikme);
        QObject::connect(&zaman_, &QTimer::timeout, sahip, [this] {
            if (!metin_.isEmpty())
                QToolTip::showText(QCursor::pos(), duz_metin::ipucu(metin_), sahip_, alan_);
        });
    }
    void uzerinde(const QString &metin, const QRect &alan)
    {
        // Moves inside the same spot leave the timer alone, so the delay counts from entering the
        // spot and a tip on show is not hidden.
        if (metin == metin_ && alan == alan_)
            return;
        // The old tip goes at once; the new one waits out the full delay. An empty text only takes
        // the old one away.
        QToolTip::hideText();
        metin_ = metin;
        alan_ = alan;
        if (metin.isEmpty())
            zaman_.stop();
        else
            zaman_.start();
    }

private:
    QWidget *sahip_;
    QTimer zaman_;
    QString metin_;
    QRect alan_;
};

} // namespace

// A list of 40-pixel rows that follows the grid's rows and builds only what is in view.
class CizelgeSatirListesi : public QAbstractScrollArea
{
public:
    explicit CizelgeSatirListesi(DersCizelgesi *sahip) : QAbstractScrollArea(sahip), sahip_(sahip)
    {
        setFrameShape(QFrame::NoFrame);
        // Without tracking, moves would arrive only while a button is held, and neither tips nor
        // the pointer shape could follow.
        viewport()->setMouseTracking(true);
    }

    // The row under a y of the view, or -1 above the first and below the last. Scrolled by 100, y
    // = 30 is 130 in the list, which is row 3.
    qsizetype satirAltinda(int y) const
    {
        const int konum = y + verticalScrollBar()->value();
        // Negative positions are caught before the division, which rounds towards zero and would
        // turn -5 into row 0.
        const qsizetype satir = konum < 0 ? -1 : konum / satirYuksekligi;
        return satir < sahip_->girdi_.satirlar.size() ? satir : -1;
    }

    // Brings the scroll range in line with the rows and the view: 20 rows are 800 high, so a view
    // of 300 scrolls up to 500. Needed after a change of either, and virtual so that a resize also
    // reaches the row area's sideways range.
    virtual void araliklariGuncelle()
    {
        const int yukseklik = int(sahip_->girdi_.satirlar.size()) * satirYuksekligi;
        // Zero when the rows fit, which leaves nothing to scroll.
        verticalScrollBar()->setRange(0, std::max(0, yukseklik - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(satirYuksekligi / 2);
        viewport()->update();
    }

protected:
    void resizeEvent(QResizeEvent *olay) override
    {
        QAbstractScrollArea::resizeEvent(olay);
        araliklariGuncelle();
    }

    // The rows are painted, not child widgets, and painting reads the scroll bars, so a repaint is
    // all it takes to move them.
    void scrollContentsBy(int, int) override { viewport()->update(); }

    // The rows from the first in view to one past the last.
    std::pair<qsizetype, qsizetype> gorunenSatirlar() const
    {
        // Scrolled by 90 in a view 100 high, this gives 2 and 5: rows 2, 3 and 4. The upper bound
        // may take in one row just below the view, but never one past the list.
        const int ust = verticalScrollBar()->value();
        return {ust / satirYuksekligi,
                std::min<qsizetype>(sahip_->girdi_.satirlar.size(), (ust + viewport()->height()) / satirYuksekligi + 1)};
    }

    DersCizelgesi *sahip_;
};

// The rows: drawn for the part in view only.
class CizelgeSatirAlani : public CizelgeSatirListesi
{
public:
    // The targets are watched on the viewport, since that is where the rows are painted and whose
    // coordinates the rectangles use. The list is passed as a function, so it is built from the
    // input and scroll position of the moment.
    explicit CizelgeSatirAlani(DersCizelgesi *sahip)
        : CizelgeSatirListesi(sahip), ipucu_(viewport(), 500), hedefler_(viewport(), [this] { return hedefListesi(); })
    {
        // Bars that stay on keep the size of the view independent of the content, so a change of
        // rows does not resize it.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        viewport()->setAutoFillBackground(false);
    }

    void araliklariGuncelle() override
    {
        const DersCizelgesiGirdisi &g = sahip_->girdi_;
        // 5 days of 8 periods at 20 pixels are 800 wide; in a view of 600 that leaves 200 to
        // scroll.
        const int genislik = int(qint64(g.gunler.size()) * g.saatSayisi * sahip_->genislik_);
        horizontalScrollBar()->setRange(0, std::max(0, genislik - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        CizelgeSatirListesi::araliklariGuncelle();
    }

    // A card's place in the view; empty for a card outside the week, and a
    // card running past the day's last period ends there, so that it never
    // lies over the next day.
    QRectF kartYeri(qsizetype satir, const CizelgeKarti &kart, const Serit &serit) const
    {
        const DersCizelgesiGirdisi &g = sahip_->girdi_;
        if (kart.gun < 0 || kart.gun >= g.gunler.size() || kart.saat < 1 || kart.saat > g.saatSayisi)
            return {};
        // On an 8-period day a card of length 3 at period 7 is cut to 2.
        const qint64 uzunluk = std::min(kart.uzunluk, g.saatSayisi - kart.saat + 1);
        const double w = sahip_->genislik_;
        // The lanes share the row evenly. seritler gives each card a count of at least one, so
        // this does not divide by zero.
        const double h = double(satirYuksekligi) / serit.seritSayisi;
        // In view coordinates, with the scroll already taken off. Day 1, period 7, length 2 at 8
        // periods of 20 pixels starts at (8 + 7 - 1) * 20 + 1.5 = 281.5 and is 37 wide, which
        // leaves a gap of 3 to its neighbour.
        return QRectF(double(g.saatSayisi * kart.gun + kart.saat - 1) * w + 1.5 - horizontalScrollBar()->value(),
                      double(satir * satirYuksekligi) - verticalScrollBar()->value() + serit.serit * h + 1.5,
                      double(uzunluk) * w - 3, h - 3);
    }

    // The cards and cells shown, as a press would find them.
    void hedefleriYenile(bool hucrelerIstendi)
    {
        if (!hucrelerIstendi) {
            hedefler_.degisti();
            return;
        }
        // The prefix picks the cells alone. A card that moved in the same rebuild still has to
        // wait before it takes a press.
        hedefler_.degisti([](const QString &ad) { return ad.startsWith(hucreOnEki()); });
    }
    QRect golge() const { return hedefler_.golge(); }

    // Decides whether a row takes presses on its cells or on its cards, never both. Hovering,
    // pressing, releasing and the target list all ask here, so they stay in agreement. The row
    // must be a valid index.
    bool hucreAlir(qsizetype satir) const
    {
        const DersCizelgesiGirdisi &g = sahip_->girdi_;
        return g.hucreyeDokun && g.isaretliSatirlar.contains(g.satirlar[satir].id);
    }

    // The topmost card under the point, as (index in the row, its rectangle).
    std::optional<std::pair<qsizetype, QRectF>> kartAltinda(qsizetype satir, const QPointF &nokta) const
    {
        const QList<CizelgeKarti> &kartlar = sahip_->girdi_.satirlar[satir].kartlar;
        const QList<Serit> seritler = ders_cizelgesi::seritler(kartlar);
        // Backwards, because painting goes forwards and a later card lies over an earlier one.
        for (qsizetype i = kartlar.size() - 1; i >= 0; --i) {
            const QRectF r = kartYeri(satir, kartlar[i], seritler[i]);
            if (r.contains(nokta))
                return std::pair{i, r};
        }
        return std::nullopt;
    }

protected:
    // Paints the rows in view in layers: the grid, the cards over it, then the marks, so that a
    // mark shows on an occupied cell too. The wash of the targets comes over all rows.
    void paintEvent(QPaintEvent *) override
    {
        const DersCizelgesiGirdisi &g = sahip_->girdi_;
        QPainter p(viewport());
        const bool koyu = AppColors::dark(this);
        const double w = sahip_->genislik_;
        const QSizeF satirBoyu(double(qint64(g.gunler.size()) * g.saatSayisi) * w, satirYuksekligi);
        const int ust = verticalScrollBar()->value();
        const auto [ilk, son] = gorunenSatirlar();
        const QColor ikincil = AppColors::secondaryText(this);
        // One object for all cards: what depends on the view is set here, what depends on the card
        // is set anew for each one in the loop.
        KartGorunumu gorunum;
        gorunum.koyu = koyu;
        gorunum.sikisik = w < 28;
        gorunum.vurguRengi = AppColors::accentText(this);
        for (qsizetype i = ilk; i < son; ++i) {
            const CizelgeSatiri &satir = g.satirlar[i];
            p.save();
            p.translate(-horizontalScrollBar()->value(), double(i * satirYuksekligi - ust));
            IzgaraBoyasi{qsizetype(g.gunler.size()), g.saatSayisi, satir.kapali, satir.yalnizGorev,
                         AppColors::subtleBorder(this), ikincil, kapaliRengi(koyu), gorevRengi(koyu),
                         AppColors::saydam(ikincil, 0.7)}
                .ciz(p, satirBoyu);
            // The shift must end before the cards, because kartYeri takes the scroll off itself
            // and they would move twice.
            p.restore();
            const QList<Serit> seritler = ders_cizelgesi::seritler(satir.kartlar);
            for (qsizetype k = 0; k < satir.kartlar.size(); ++k) {
                const CizelgeKarti &kart = satir.kartlar[k];
                gorunum.secili = g.secili == kart.indeks;
                gorunum.vurgulu = g.vurgulu.contains(kart.indeks);
                gorunum.dar = seritler[k].seritSayisi > 1;
                // Empty for a card outside the week, which is then not drawn.
                if (const QRectF yer = kartYeri(i, kart, seritler[k]); !yer.isEmpty())
                    kartCiz(p, yer, kart, gorunum);
            }
            if (g.isaretliSatirlar.contains(satir.id) && !g.isaretler.isEmpty()) {
                p.save();
                p.translate(-horizontalScrollBar()->value(), double(i * satirYuksekligi - ust));
                IsaretBoyasi{qsizetype(g.gunler.size()), g.saatSayisi, g.isaretler}.ciz(p, satirBoyu);
                p.restore();
            }
        }
        hedefler_.golgeCiz(p);
    }

    void scrollContentsBy(int dx, int dy) override
    {
        CizelgeSatirListesi::scrollContentsBy(dx, dy);
        // Scrolling puts other targets under a resting pointer. The scroll bars already hold their
        // new values here, so the list is built for the new position.
        hedefler_.degisti();
    }

    void mouseMoveEvent(QMouseEvent *olay) override
    {
        const qsizetype satir = satirAltinda(int(olay->position().y()));
        QString ipucu;
        QRect alan;
        // A row that takes cells shows no card tips, as a press there does not go to the card.
        if (satir >= 0 && !hucreAlir(satir)) {
            if (const auto kart = kartAltinda(satir, olay->position())) {
                ipucu = sahip_->girdi_.satirlar[satir].kartlar[kart->first].ipucu;
                alan = kart->second.toAlignedRect();
            }
        }
        // The pointing hand over what takes a press now.
        hedefler_.uzerinde(olay->position());
        ipucu_.uzerinde(ipucu, alan);
    }

    void leaveEvent(QEvent *olay) override
    {
        ipucu_.uzerinde({}, {});
        hedefler_.uzerinde(std::nullopt);
        CizelgeSatirListesi::leaveEvent(olay);
    }

    void mousePressEvent(QMouseEvent *olay) override
    {
        // Only judges the press and keeps the verdict for the release, where the action happens.
        // Other buttons leave the verdict as it is.
        if (olay->button() == Qt::LeftButton)
            yutuldu_ = hedefler_.yutulur(olay, hedef(olay->position()));
    }

    // The toolkit hands the second press of its own double click over as
    // this event alone.
    void mouseDoubleClickEvent(QMouseEvent *olay) override { mousePressEvent(olay); }

    void mouseReleaseEvent(QMouseEvent *olay) override
    {
        // Reading the verdict also clears it, so one swallowed press costs one release and the
        // next click works again.
        if (olay->button() != Qt::LeftButton || std::exchange(yutuldu_, false))
            return;
        const DersCizelgesiGirdisi &g = sahip_->girdi_;
        const qsizetype satir = satirAltinda(int(olay->position().y()));
        if (satir < 0)
            return;
        // The handlers may rebuild the grid: read what they need first.
        if (hucreAlir(satir)) {
            const auto hucre = dokunulanHucre(olay->position().x() + horizontalScrollBar()->value(), sahip_->genislik_,
                                              g.gunler.size(), g.saatSayisi);
            if (hucre) {
                // Copied, because the handler may set new input on the grid, which would destroy
                // the stored function while it is still running.
                const auto islem = g.hucreyeDokun;
                islem(g.satirlar[satir].id, *hucre);
            }
            // Also when no cell was hit: such a row does not fall through to its cards.
            return;
        }
        if (const auto kart = kartAltinda(satir, olay->position()); kart && g.kartaDokun) {
            const auto islem = g.kartaDokun;
            islem(g.satirlar[satir].kartlar[kart->first].indeks);
        }
    }

private:
    // Shared by the cell names and by hedefleriYenile, which tells cells from cards by it. Card
    // names start differently and must go on doing so.
    static QString hucreOnEki() { return QStringLiteral("hucre:"); }
    // A cell of a row that takes the card in hand, by its place.
    static QString hucreAdi(const QString &satir, const Hucre &h)
    {
        // Keeps the numbers apart: without it, day 1 with period 12 and day 11 with period 2 would
        // both end in 112.
        const QChar ayrac(0x1f);
        return hucreOnEki() + satir + ayrac + QString::number(h.gun) + ayrac + QString::number(h.saat);
    }

    // A card by the placement it stands for, the assignment at its day and
    // periods, never by what it shows: two lessons of the same short name
    // and teachers are two cards. The placement's index is not part of it:
    // after an edit another index may stand for the same placement, which is
    // then the same target.
    static QString kartAdi(const QString &satir, const CizelgeKarti &k, const Serit &serit)
    {
        const QChar ayrac(0x1f);
        // The lane is part of the name, so a card that a newcomer pushes into another lane is a
        // different target. It also tells apart two cards alike in everything else, since they
        // overlap and get different lanes.
        return QStringLiteral("kart:") + satir + ayrac + k.atama + ayrac + QString::number(k.gun) + ayrac
            + QString::number(k.saat) + ayrac + QString::number(k.uzunluk) + ayrac + QString::number(serit.serit);
    }

    // What a press lands on: a card or a cell of a row that takes the card
    // in hand; nothing beside them.
    QString hedef(const QPointF &nokta) const
    {
        // Finds the target in the same way as the release does, and names it exactly as
        // hedefListesi does. The names are how a press is matched with the targets, so the three
        // must change together.
        const qsizetype satir = satirAltinda(int(nokta.y()));
        if (satir < 0)
            return {};
        const DersCizelgesiGirdisi &g = sahip_->girdi_;
        if (hucreAlir(satir)) {
            const auto hucre = dokunulanHucre(nokta.x() + horizontalScrollBar()->value(), sahip_->genislik_,
                                              g.gunler.size(), g.saatSayisi);
            return hucre ? hucreAdi(g.satirlar[satir].id, *hucre) : QString();
        }
        const auto kart = kartAltinda(satir, nokta);
        if (!kart)
            return {};
        const QList<CizelgeKarti> &kartlar = g.satirlar[satir].kartlar;
        return kartAdi(g.satirlar[satir].id, kartlar[kart->first], ders_cizelgesi::seritler(kartlar)[kart->first]);
    }

    // The targets in view.
    QList<BoyaliHedefler::Hedef> hedefListesi() const
    {
        QList<BoyaliHedefler::Hedef> liste;
        const DersCizelgesiGirdisi &g = sahip_->girdi_;
        const QRectF gorunen = viewport()->rect();
        const double w = sahip_->genislik_;
        const auto [ilk, son] = gorunenSatirlar();
        for (qsizetype i = ilk; i < son; ++i) {
            const CizelgeSatiri &satir = g.satirlar[i];
            const double y = double(i * satirYuksekligi - verticalScrollBar()->value());
            if (hucreAlir(i)) {
                for (qsizetype d = 0; d < g.gunler.size(); ++d) {
                    for (qint64 saat = 1; saat <= g.saatSayisi; ++saat) {
                        const QRectF alan(double(d * g.saatSayisi + saat - 1) * w - horizontalScrollBar()->value(), y, w,
                                          satirYuksekligi);
                        // A target partly in view is listed with its full rectangle; those wholly
                        // outside are left out.
                        if (alan.intersects(gorunen))
                            liste.append({hucreAdi(satir.id, Hucre{d, saat}), alan});
                    }
                }
                continue;
            }
            const QList<Serit> seritler = ders_cizelgesi::seritler(satir.kartlar);
            for (qsizetype k = 0; k < satir.kartlar.size(); ++k) {
                const QRectF alan = kartYeri(i, satir.kartlar[k], seritler[k]);
                if (!alan.isEmpty() && alan.intersects(gorunen))
                    liste.append({kartAdi(satir.id, satir.kartlar[k], seritler[k]), alan});
            }
        }
        return liste;
    }

    GecikmeliIpucu ipucu_;
    BoyaliHedefler hedefler_;
    // Set by a left press and taken back by the left release that follows it.
    bool yutuldu_ = false;
};

// The row titles; they follow the rows' vertical position.
class CizelgeAdSutunu : public CizelgeSatirListesi
{
public:
    explicit CizelgeAdSutunu(DersCizelgesi *sahip) : CizelgeSatirListesi(sahip), ipucu_(viewport(), 600)
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The hidden bar still holds the column's position; the grid links it with the bar of the
        // rows.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A title acts on its row's section, teacher or room, known by its
        // id: a resting pointer's press opens the one it rested on or none.
        ortak::boyaliKimlik(viewport(), [this](QPoint yer) {
            const qsizetype satir = satirAltinda(yer.y());
            // Without a handler a press on a title does nothing, so there is no target to name.
            if (satir < 0 || !sahip_->girdi_.satiraDokun)
                return QString();
            return QString(QStringLiteral("satir:") + sahip_->girdi_.satirlar[satir].id);
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const DersCizelgesiGirdisi &g = sahip_->girdi_;
        QPainter p(viewport());
        const int ust = verticalScrollBar()->value();
        const auto [ilk, son] = gorunenSatirlar();
        const QColor zemin = AppColors::inset(this);
        const QColor cizgi = AppColors::subtleBorder(this);
        const QFont yazi = AppTheme::yazi(12.5, 700);
        // The whole view first, so that the area below the last row has the window's colour.
        p.fillRect(viewport()->rect(), palette().color(QPalette::Window));
        p.setFont(yazi);
        const QFontMetrics olcu(yazi);
        for (qsizetype i = ilk; i < son; ++i) {
            const QRect r(0, int(i * satirYuksekligi) - ust, viewport()->width(), satirYuksekligi);
            p.fillRect(r, zemin);
            p.setPen(cizgi);
            // The right and bottom of an integer rectangle are its last pixels inside, so the
            // lines stay within their own row.
            p.drawLine(r.topRight(), r.bottomRight());
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.setPen(palette().color(QPalette::WindowText));
            const QRect metin = r.adjusted(10, 0, -10, 0);
            p.drawText(metin, Qt::AlignVCenter | Qt::AlignLeft,
                       olcu.elidedText(g.satirlar[i].baslik, Qt::ElideRight, metin.width()));
        }
    }

    void mouseMoveEvent(QMouseEvent *olay) override
    {
        const bool dokunulur = bool(sahip_->girdi_.satiraDokun) && satirAltinda(int(olay->position().y())) >= 0;
        viewport()->setCursor(dokunulur ? Qt::PointingHandCursor : Qt::ArrowCursor);
        const qsizetype satir = satirAltinda(int(olay->position().y()));
        // The area is the row, so moving to the next title starts the delay again although the
        // text is the same. Off the rows the text is empty, which stops the tip.
        ipucu_.uzerinde(dokunulur ? sahip_->girdi_.satirIpucu : QString(),
                        QRect(0, int(satir * satirYuksekligi) - verticalScrollBar()->value(), viewport()->width(),
                              satirYuksekligi));
    }

    void leaveEvent(QEvent *olay) override
    {
        ipucu_.uzerinde({}, {});
        CizelgeSatirListesi::leaveEvent(olay);
    }

    void mouseReleaseEvent(QMouseEvent *olay) override
    {
        const qsizetype satir = satirAltinda(int(olay->position().y()));
        if (olay->button() != Qt::LeftButton || satir < 0 || !sahip_->girdi_.satiraDokun)
            return;
        // A copy for the same reason as in the row area: the handler may replace the input that
        // holds it.
        const auto islem = sahip_->girdi_.satiraDokun;
        islem(sahip_->girdi_.satirlar[satir].id);
    }

private:
    GecikmeliIpucu ipucu_;
};

// The day names over the period numbers, moving with the rows sideways.
class CizelgeBasligi : public QWidget
{
public:
    explicit CizelgeBasligi(DersCizelgesi *sahip) : QWidget(sahip), sahip_(sahip) { setFixedHeight(baslikYuksekligi); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const DersCizelgesiGirdisi &g = sahip_->girdi_;
        QPainter p(this);
        // The header has no scroll bar of its own. It draws the whole week shifted by the rows'
        // bar, and what falls outside is clipped.
        p.translate(-sahip_->yatayKaydirma()->value(), 0);
        const double w = sahip_->genislik_;
        const QColor ikincil = AppColors::secondaryText(this);
        const QColor cizgi = AppColors::subtleBorder(this);
        const QColor zemin = AppColors::inset(this);
        const QFont gunYazisi = AppTheme::yazi(12, 800);
        const QFont saatYazisi = AppTheme::yazi(w >= 22 ? 11 : 9.5);
        for (qsizetype d = 0; d < g.gunler.size(); ++d) {
            // The band of a day's name: with 8 periods of 20 pixels, day 2 starts at 320 and is
            // 160 wide. The period numbers follow in a band 20 high below it.
            const QRectF gun(double(d * g.saatSayisi) * w, 0, double(g.saatSayisi) * w, 24);
            p.fillRect(gun, zemin);
            p.setPen(cizgi);
            p.drawLine(gun.bottomLeft(), gun.bottomRight());
            p.setFont(gunYazisi);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(gun, Qt::AlignCenter, g.gunler[d]);
            p.setPen(QPen(ikincil, 1.5));
            p.drawLine(gun.topLeft(), gun.bottomLeft());
            for (qint64 s = 1; s <= g.saatSayisi; ++s) {
                const QRectF saat(double(d * g.saatSayisi + s - 1) * w, 24, w, 20);
                p.setPen(cizgi);
                p.drawLine(saat.topRight(), saat.bottomRight());
                p.drawLine(saat.bottomLeft(), saat.bottomRight());
                p.setFont(saatYazisi);
                p.setPen(ikincil);
                p.drawText(saat, Qt::AlignCenter, QString::number(s));
                // Carries the thicker line at the start of the day down through the numbers, over
                // the thin right edge of the day before.
                if (s == 1) {
                    p.setPen(QPen(ikincil, 1.5));
                    p.drawLine(saat.topLeft(), saat.bottomLeft());
                }
            }
        }
    }

private:
    DersCizelgesi *sahip_;
};

namespace {

// The fixed corner above the titles and beside the header. It takes no part in scrolling, and its
// right and bottom lines continue those of its neighbours.
class KoseHucresi : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppColors::inset(this));
        p.setPen(AppColors::subtleBorder(this));
        p.drawLine(rect().topRight(), rect().bottomRight());
        p.drawLine(rect().bottomLeft(), rect().bottomRight());
    }
};

} // namespace

DersCizelgesi::DersCizelgesi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("ders_cizelgesi"));
    kose_ = new KoseHucresi(this);
    kose_->setFixedHeight(baslikYuksekligi);
    adlar_ = new CizelgeAdSutunu(this);
    baslik_ = new CizelgeBasligi(this);
    satirlar_ = new CizelgeSatirAlani(this);
    auto *d = new QGridLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    d->addWidget(kose_, 0, 0);
    d->addWidget(baslik_, 0, 1);
    d->addWidget(adlar_, 1, 0);
    d->addWidget(satirlar_, 1, 1);
    d->setColumnStretch(1, 1);
    d->setRowStretch(1, 1);

    // The vertical bars are linked both ways, as the pointer may scroll over the titles or over
    // the rows; esle keeps the two links from answering each other.
    connect(satirlar_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { esle(satirlar_->verticalScrollBar(), adlar_->verticalScrollBar()); });
    connect(adlar_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { esle(adlar_->verticalScrollBar(), satirlar_->verticalScrollBar()); });
    // The header reads the bar's value when it paints, so a repaint is enough.
    connect(satirlar_->horizontalScrollBar(), &QScrollBar::valueChanged, baslik_, qOverload<>(&QWidget::update));
    // Empty input gives the widths, ranges and targets a defined state before real input arrives.
    // It must come last, as it uses all four children.
    ayarla({});
}

void DersCizelgesi::ayarla(DersCizelgesiGirdisi girdi)
{
    girdi_ = std::move(girdi);
    kose_->setFixedWidth(int(girdi_.adGenisligi));
    adlar_->setFixedWidth(int(girdi_.adGenisligi));
    // The request for the cells holds for this one build. Cleared in the stored input, it cannot
    // let cells skip the waiting time at a later resize.
    genislikHesapla(std::exchange(girdi_.hucrelerIstendi, false));
}

void DersCizelgesi::genislikHesapla(bool hucrelerIstendi)
{
    // Comes first, because the ranges, the painting and the targets below all use this width.
    genislik_ = ders_cizelgesi::hucreGenisligi(width(), girdi_.adGenisligi, girdi_.gunler.size(), girdi_.saatSayisi,
                                                girdi_.hucreGenisligi);
    static_cast<CizelgeSatirAlani *>(satirlar_)->araliklariGuncelle();
    static_cast<CizelgeAdSutunu *>(adlar_)->araliklariGuncelle();
    baslik_->update();
    // Last, so that the targets are listed with the final cell width and scroll position.
    static_cast<CizelgeSatirAlani *>(satirlar_)->hedefleriYenile(hucrelerIstendi);
}

void DersCizelgesi::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    genislikHesapla();
}

void DersCizelgesi::esle(QScrollBar *kaynak, QScrollBar *hedef)
{
    // A move that a sync made is not synced back.
    if (esleniyor_ || kaynak->value() == hedef->value())
        return;
    // Setting the value calls this function again for the opposite direction, before setValue
    // returns. The flag is still up then, so the inner call ends at once.
    esleniyor_ = true;
    hedef->setValue(std::clamp(kaynak->value(), 0, hedef->maximum()));
    esleniyor_ = false;
}

QScrollBar *DersCizelgesi::satirKaydirma() const
{
    return satirlar_->verticalScrollBar();
}

QScrollBar *DersCizelgesi::adKaydirma() const
{
    return adlar_->verticalScrollBar();
}

QScrollBar *DersCizelgesi::yatayKaydirma() const
{
    return satirlar_->horizontalScrollBar();
}

// The viewport, not the scroll area: it gets the mouse events, and kartDikdortgeni and
// hucreNoktasi answer in its coordinates.
QWidget *DersCizelgesi::satirAlani() const
{
    return satirlar_->viewport();
}

QWidget *DersCizelgesi::adAlani() const
{
    return adlar_->viewport();
}

// The first row with this id, or -1 when there is none; callers must check before they index.
qsizetype DersCizelgesi::satirSirasi(const QString &id) const
{
    for (qsizetype i = 0; i < girdi_.satirlar.size(); ++i)
        if (girdi_.satirlar[i].id == id)
            return i;
    return -1;
}

// Where a placement's card shows in the row area, cut to the view. Empty for an unknown row or
// index, for a card outside the week and for one scrolled out of sight.
QRect DersCizelgesi::kartDikdortgeni(const QString &satirId, qsizetype indeks) const
{
    const qsizetype satir = satirSirasi(satirId);
    if (satir < 0)
        return {};
    const QList<CizelgeKarti> &kartlar = girdi_.satirlar[satir].kartlar;
    const QList<Serit> seritler = ders_cizelgesi::seritler(kartlar);
    for (qsizetype k = 0; k < kartlar.size(); ++k)
        if (kartlar[k].indeks == indeks)
            return static_cast<CizelgeSatirAlani *>(satirlar_)->kartYeri(satir, kartlar[k], seritler[k]).toAlignedRect()
                .intersected(satirlar_->viewport()->rect());
    return {};
}

// The middle of a cell in view coordinates, or (-1, -1) for an unknown row. With 8 periods of 20
// pixels, day 1, period 3 is at (8 + 3 - 1 + 0.5) * 20 = 210 before the scroll. It is not limited
// to the view, so a cell scrolled out gives a point outside it.
QPoint DersCizelgesi::hucreNoktasi(const QString &satirId, const Hucre &hucre) const
{
    const qsizetype satir = satirSirasi(satirId);
    if (satir < 0)
        return {-1, -1};
    const double x = (double(hucre.gun * girdi_.saatSayisi + hucre.saat - 1) + 0.5) * genislik_;
    return QPoint(int(x) - yatayKaydirma()->value(),
                  int(satir * ders_cizelgesi::satirYuksekligi + ders_cizelgesi::satirYuksekligi / 2)
                      - satirKaydirma()->value());
}

QRect DersCizelgesi::golge() const
{
    return static_cast<CizelgeSatirAlani *>(satirlar_)->golge();
}

QRect DersCizelgesi::adDikdortgeni(const QString &satirId) const
{
    const qsizetype satir = satirSirasi(satirId);
    if (satir < 0)
        return {};
    // Uses the title column's own bar and, unlike kartDikdortgeni, is not cut to the view.
    return QRect(0, int(satir * ders_cizelgesi::satirYuksekligi) - adKaydirma()->value(), adlar_->viewport()->width(),
                 ders_cizelgesi::satirYuksekligi);
}
