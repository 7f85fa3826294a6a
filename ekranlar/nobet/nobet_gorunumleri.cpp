/*
 * Builds the two views of a loaded roster period from the state behind `KoltukEkrani`: a grid
 * placed by hand and a card per day. `NobetTablosu::kur` makes cells of labels, seats and deputy
 * cells, adds them row by row with `satirEkle`, then sets the width, which places the pieces.
 * Placing and painting both take their columns from `genislikler`, and painting uses the row
 * heights that the last `yerlestir` stored, so backgrounds and lines meet the pieces. `GunKarti`
 * leaves its placing to Qt layouts, with a wrapping layout for its seats. Both read
 * `durum().cizelge` through its pointer, so a period must be loaded before either is built.
 */
#include "ekranlar/nobet/nobet_gorunumleri.h"

#include "bilesenler/cipler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yonlendirme.h"
#include "ekranlar/nobet/nobet_koltuklari.h"
#include "ekranlar/nobet/nobet_simgeleri.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

const QColor tatilRengi = QColor::fromRgba(0xFF1F7A7A);
// Room kept free on each side of a cell: a column of 150 leaves its pieces 138.
constexpr int hucreIci = 6;
constexpr int enGenis = 6000;

// A fixed first column, n shared ones, and optionally a fixed last one.
std::vector<int> sutunlar(int ilk, int paylasilan, std::optional<int> son = std::nullopt)
{
    // A 0 marks a shared column for `genislikler`: `sutunlar(118, 3, 150)` gives 118, 0, 0, 0,
    // 150.
    std::vector<int> s{ilk};
    s.insert(s.end(), size_t(paylasilan), 0);
    if (son)
        s.push_back(*son);
    return s;
}

QLabel *etiket(const QString &metin, double boyut, int agirlik, const QColor &renk, QWidget *ebeveyn,
               Qt::Alignment hiza = Qt::AlignLeft)
{
    QLabel *e = ortak::etiket(metin, AppTheme::yazi(boyut, agirlik), renk, ebeveyn);
    e->setAlignment(hiza | Qt::AlignVCenter);
    // Wrapping makes the label's height depend on its width. The table looks for exactly that:
    // such a piece gets the cell's full width, so the alignment set above has room to act, and its
    // height is asked for that width.
    e->setWordWrap(true);
    return e;
}

// A chip keeps its size in a crowded row.
QWidget *sabitBoyutlu(QWidget *w)
{
    // The hint is taken once, so the text must be in the chip before this call; a longer text set
    // later would not widen it.
    w->setFixedSize(w->sizeHint());
    return w;
}

QLabel *kilit(QWidget *ebeveyn)
{
    auto *e = new QLabel(ebeveyn);
    e->setObjectName(QStringLiteral("kilit"));
    ortak::ikonVer(e, Ikon::kilit, 14, ortak::TemaRengi::ikincilYazi);
    e->setToolTip(QStringLiteral("Bu gün değiştirilemez"));
    return e;
}

// A row of pieces side by side, in a widget of its own.
QWidget *yanYana(QWidget *ebeveyn, const QList<QWidget *> &ogeler, int aralik = 6)
{
    // The new widget becomes the parent of the pieces, whatever parent they were made with, so
    // they go when it goes. The stretch at the end takes the spare width and keeps the pieces
    // together at the left.
    auto *w = new QWidget(ebeveyn);
    auto *d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(aralik);
    for (QWidget *o : ogeler) {
        o->setParent(w);
        d->addWidget(o);
    }
    d->addStretch();
    return w;
}

// A place's heading: the building small over the place in bold, with its
// task icons.
QWidget *yerBasligi(const NobetYeriSutunu &y, bool ortala, QWidget *ebeveyn)
{
    auto *w = new QWidget(ebeveyn);
    w->setObjectName(QStringLiteral("yer_basligi"));
    auto *d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(1);
    const Qt::Alignment hiza = ortala ? Qt::AlignHCenter : Qt::AlignLeft;
    // The alignment is given to the label's text, not to the layout, so the label keeps the full
    // width and can wrap inside it. The icon row below has no text to align and is aligned as an
    // item instead.
    d->addWidget(etiket(y.binaAd, 11, 500, AppColors::secondaryText(w), w, hiza));
    d->addWidget(etiket(y.ad, 13, 700, w->palette().color(QPalette::WindowText), w, hiza));
    if (!y.gorevler.isEmpty())
        d->addWidget(nobet_simgeleri::gorevSimgeleri(y.gorevler, AppColors::secondaryText(w), w), 0, hiza);
    return w;
}

// Seats placed in rows that wrap, 6 apart.
class KoltukAkisi : public QLayout
{
public:
    // A layout whose height follows from its width. `heightForWidth` and `setGeometry` run the
    // same walk in `yerlestir`, once to measure and once to place, so the height asked for is the
    // height used.
    explicit KoltukAkisi(QWidget *ebeveyn)
        : QLayout(ebeveyn)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(6);
    }
    ~KoltukAkisi() override
    {
        // QLayout leaves its items to the subclass. `takeAt` returns null once the list is empty,
        // which ends the loop; the widgets themselves belong to their parent widget.
        while (QLayoutItem *o = takeAt(0))
            delete o;
    }
    void addItem(QLayoutItem *oge) override { ogeler_.append(oge); }
    int count() const override { return int(ogeler_.size()); }
    // `value` returns null for an index out of range, which is how Qt's own walks over a layout
    // find its end.
    QLayoutItem *itemAt(int i) const override { return ogeler_.value(i); }
    QLayoutItem *takeAt(int i) override { return i >= 0 && i < ogeler_.size() ? ogeler_.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override { return yerlestir(QRect(0, 0, genislik, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override
    {
        // The largest single item, not the sum: a narrow area can put the seats one under another,
        // so it needs no more width than the widest minimum.
        QSize s;
        for (QLayoutItem *o : ogeler_)
            s = s.expandedTo(o->minimumSize());
        return s;
    }
    void setGeometry(const QRect &alan) override
    {
        // The base stores the rectangle that `geometry()` returns; the items are then placed
        // inside it.
        QLayout::setGeometry(alan);
        yerlestir(alan, true);
    }

private:
    // Walks the items from left to right and returns the height used, 0 without items. Seats 90
    // wide and 34 high in an area of 200: the first stands at 0, the second at 96 and ends at 186,
    // the third would end at 282 and so starts a row at y 40, for a height of 74.
    int yerlestir(const QRect &alan, bool uygula) const
    {
        int x = alan.x();
        int y = alan.y();
        int satirYuksekligi = 0;
        for (QLayoutItem *o : ogeler_) {
            const QSize s = o->sizeHint().boundedTo(QSize(alan.width(), QWIDGETSIZE_MAX));
            // The first test keeps an item that opens a row from wrapping again, which would leave
            // an empty row above it. `right()` of a QRect is one less than x plus width, hence the
            // 1.
            if (x > alan.x() && x + s.width() > alan.right() + 1) {
                x = alan.x();
                y += satirYuksekligi + spacing();
                satirYuksekligi = 0;
            }
            if (uygula)
                o->setGeometry(QRect(QPoint(x, y), s));
            x += s.width() + spacing();
            satirYuksekligi = std::max(satirYuksekligi, s.height());
        }
        return y + satirYuksekligi - alan.y();
    }

    QList<QLayoutItem *> ogeler_;
};

} // namespace

// ---- NobetTablosu

NobetTablosu::NobetTablosu(std::vector<int> sutunlar, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , sutunlar_(std::move(sutunlar))
{
    setObjectName(QStringLiteral("nobet_tablosu"));
}

// The pieces become children of the table and are deleted with it. Nothing is placed yet: a new
// row has no height until `genislikAyarla` or `yerlestir` runs, and painting skips it until then.
void NobetTablosu::satirEkle(QList<Hucre> hucreler, std::optional<QColor> zemin)
{
    for (const Hucre &h : hucreler) {
        for (QWidget *o : h.ogeler)
            o->setParent(this);
    }
    satirlar_.push_back({std::move(hucreler), zemin});
}

QList<KoltukKutusu *> NobetTablosu::koltuklar() const
{
    // Finds the seats that stand directly in a cell, in row order and then column order. A seat
    // wrapped in another widget inside the cell would not be found.
    QList<KoltukKutusu *> sonuc;
    for (const Satir &s : satirlar_) {
        for (const Hucre &h : s.hucreler) {
            for (QWidget *o : h.ogeler) {
                if (auto *k = qobject_cast<KoltukKutusu *>(o))
                    sonuc << k;
            }
        }
    }
    return sonuc;
}

void NobetTablosu::genislikAyarla(int dogal, int butce)
{
    // The natural width is remembered so that `butceAyarla` can apply a new budget to it later.
    dogal_ = dogal;
    setFixedWidth(std::min(std::max(dogal, butce), enGenis));
    // Called here as well as from `resizeEvent`: the width may be unchanged, and a hidden widget
    // gets its resize event later, while the heights are wanted now.
    yerlestir();
}

// Turns the column list into pixels for the present width. With 200 and five shared columns in a
// width of 1100, each shared one gets (1100 - 200) / 5 = 180. The division drops a remainder,
// which stays blank at the right, and a width below the fixed columns gives shares of 0 rather
// than negative ones.
std::vector<int> NobetTablosu::genislikler() const
{
    const int sabit = std::accumulate(sutunlar_.begin(), sutunlar_.end(), 0);
    const auto esnek = std::count(sutunlar_.begin(), sutunlar_.end(), 0);
    const int pay = esnek > 0 ? std::max(0, width() - sabit) / int(esnek) : 0;
    std::vector<int> g;
    for (int s : sutunlar_)
        g.push_back(s > 0 ? s : pay);
    return g;
}

void NobetTablosu::yerlestir()
{
    // Works in two passes per row, since a piece can be centred vertically only when the tallest
    // cell of its row is known. It must run again after a piece changes its height: the table has
    // no layout that would do it.
    const std::vector<int> g = genislikler();
    yukseklikler_.clear();
    int y = 0;
    for (const Satir &satir : satirlar_) {
        // A row is at least 40 high. A cell counts 6 above and below and 4 after each piece, and
        // the last 4 is taken off again: one seat of 34 makes 12 + 34 + 4 - 4 = 46, and a seat of
        // 48 makes 60.
        int yukseklik = 40;
        for (int c = 0; c < satir.hucreler.size() && size_t(c) < g.size(); ++c) {
            const int w = g[size_t(c)] - 2 * hucreIci;
            int h = 2 * hucreIci;
            for (QWidget *o : satir.hucreler[c].ogeler)
                h += (o->hasHeightForWidth() ? o->heightForWidth(w) : o->sizeHint().height()) + 4;
            yukseklik = std::max(yukseklik, h - 4);
        }
        int x = 0;
        for (int c = 0; c < satir.hucreler.size() && size_t(c) < g.size(); ++c) {
            const Hucre &hucre = satir.hucreler[c];
            const int w = g[size_t(c)] - 2 * hucreIci;
            // Starts at -4 because the loop adds a gap after each piece, one more than there are
            // gaps between them.
            int toplam = -4;
            for (QWidget *o : hucre.ogeler)
                toplam += (o->hasHeightForWidth() ? o->heightForWidth(w) : o->sizeHint().height()) + 4;
            int oy = y + (yukseklik - toplam) / 2;
            for (QWidget *o : hucre.ogeler) {
                const int h = o->hasHeightForWidth() ? o->heightForWidth(w) : o->sizeHint().height();
                // A piece that expands, such as a seat of the table, or that wraps its text fills
                // the cell. Others keep their hinted width, cut to the cell, and are centred when
                // the cell asks for it.
                const bool genis = o->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag ||
                                   o->hasHeightForWidth();
                const int ow = genis ? w : std::min(w, o->sizeHint().width());
                const int ox = x + hucreIci + (hucre.ortala ? (w - ow) / 2 : 0);
                o->setGeometry(ox, oy, ow, h);
                oy += h + 4;
            }
            x += g[size_t(c)];
        }
        yukseklikler_.push_back(yukseklik);
        y += yukseklik;
    }
    // A changed height brings another `resizeEvent` and so another pass. It ends there: the
    // heights depend on the width alone, so the second pass finds the same height.
    setFixedHeight(y);
    update();
}

QSize NobetTablosu::sizeHint() const
{
    // The height comes from the last placing; before it the sum is 0.
    return {width(), std::accumulate(yukseklikler_.begin(), yukseklikler_.end(), 0)};
}

void NobetTablosu::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    yerlestir();
}

void NobetTablosu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the one pixel pen on whole pixels, so the frame stays sharp and
    // inside the widget.
    const QRectF cerceve = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath kesit;
    kesit.addRoundedRect(cerceve, 14, 14);
    // The square row and cell backgrounds are cut to the rounded corners by this clip.
    p.setClipPath(kesit);
    p.fillRect(rect(), AppTheme::renkler(AppColors::dark(this)).yuzey);
    const std::vector<int> g = genislikler();
    int y = 0;
    // Bounded by both lists, as rows added since the last placing have no height. The row's
    // background goes first and the cell's over it, so a translucent cell tint shows on top of the
    // row's.
    for (size_t r = 0; r < satirlar_.size() && r < yukseklikler_.size(); ++r) {
        const Satir &satir = satirlar_[r];
        const int h = yukseklikler_[r];
        if (satir.zemin)
            p.fillRect(QRect(0, y, width(), h), *satir.zemin);
        int x = 0;
        for (int c = 0; c < satir.hucreler.size() && size_t(c) < g.size(); ++c) {
            if (satir.hucreler[c].zemin)
                p.fillRect(QRect(x, y, g[size_t(c)], h), *satir.hucreler[c].zemin);
            x += g[size_t(c)];
        }
        y += h;
    }
    p.setPen(QPen(AppColors::subtleBorder(this), 1));
    y = 0;
    // Draws inner lines only, below each row but the last. Writing `r + 1 <` keeps an empty list
    // from wrapping round, as `size() - 1` would with an unsigned size.
    for (size_t r = 0; r + 1 < yukseklikler_.size(); ++r) {
        y += yukseklikler_[r];
        p.drawLine(QPointF(0, y + 0.5), QPointF(width(), y + 0.5));
    }
    int x = 0;
    for (size_t c = 0; c + 1 < g.size(); ++c) {
        x += g[c];
        p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, height()));
    }
    // The frame comes last and without the clip, which runs along the same path and would cut off
    // the outer half of its line.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(cerceve, 14, 14);
}

// Lays the period out in one of two ways. Without `pansiyon` the days are columns and the places
// rows, with the deputies in the last row; with it the days are rows and the places columns, with
// the deputies in the last column. Seats are made with `dar` false and `fare` true: they fill
// their column and are dragged by moving the mouse.
NobetTablosu *NobetTablosu::kur(KoltukEkrani *ekran, int butce, QWidget *ebeveyn)
{
    HaftalikNobetEkraniState &d = ekran->durum();
    const NobetHaftasi &donem = *d.cizelge;
    const int n = d.gunSayisi();
    const bool gecmis = donem.gecmis;
    const QColor ikincil = AppColors::secondaryText(ekran);
    const QColor inset = AppColors::inset(ekran);
    const QColor bugunRengi = AppColors::saydam(tema_renk::vurgu, 0.06);
    const auto koltuklar = [&](int gun, const NobetYeriSutunu &y, QWidget *ebeveyn) {
        QList<QWidget *> liste;
        for (int s = 0; s < y.kisiSayisi; ++s) {
            auto *k = new KoltukKutusu(ekran, {gun, y.id, s}, false, true, ebeveyn);
            // One seat is given to the screen's guide: the first of the first place, on the day
            // `rehberGun()` names.
            if (d.rehberGun() == gun && s == 0 && !donem.yerler.isEmpty() && y.id == donem.yerler.front().id)
                ekran->koltukHedefi().sar(k);
            liste << k;
        }
        return liste;
    };

    NobetTablosu *t = nullptr;
    if (!d.pansiyon) {
        t = new NobetTablosu(sutunlar(200, n), ebeveyn);
        QList<Hucre> baslik{{{etiket(QStringLiteral("Nöbet Yeri"), 12.5, 700, t->palette().color(QPalette::WindowText), t)}, std::nullopt, false}};
        for (int g = 1; g <= n; ++g) {
            const bool bugun = d.bugunMu(g);
            QList<QWidget *> ad{etiket(d.gunAdi(g), 13, 700, bugun ? AppColors::accentText(ekran) : t->palette().color(QPalette::WindowText), t, Qt::AlignHCenter)};
            // A past period shows no locks, although its days may be locked.
            if (d.gunKilitli(g) && !gecmis)
                ad << kilit(t);
            // The pieces of a cell are stacked, so the name and its lock are first joined into one
            // piece to stand side by side.
            QList<QWidget *> ogeler{ad.size() > 1 ? yanYana(t, ad, 4) : ad.front()};
            const QString tarih = d.gunTarihi(g).toString(QStringLiteral("dd.MM.yyyy"));
            ogeler << etiket(bugun ? QStringLiteral("Bugün · ") + tarih : tarih, 11, 500, ikincil, t, Qt::AlignHCenter);
            if (d.tatilAdi(g))
                ogeler << sabitBoyutlu(new SoftChip(QStringLiteral("TATİL"), tatilRengi, std::nullopt, 10, t));
            baslik.append({ogeler, bugun ? std::optional(AppColors::saydam(tema_renk::vurgu, 0.10)) : std::nullopt, true});
        }
        t->satirEkle(baslik, inset);
        for (const NobetYeriSutunu &y : donem.yerler) {
            QList<Hucre> satir{{{yerBasligi(y, false, t)}, std::nullopt, false}};
            for (int g = 1; g <= n; ++g) {
                // A holiday gets a label in place of seats, so `koltuklar()` of the table returns
                // none for that day.
                if (d.tatilAdi(g)) {
                    satir.append({{etiket(QStringLiteral("Tatil"), 12, 500, ikincil, t, Qt::AlignHCenter)},
                                  AppColors::saydam(tatilRengi, 0.06), true});
                    continue;
                }
                satir.append({koltuklar(g, y, t), d.bugunMu(g) ? std::optional(bugunRengi) : std::nullopt, true});
            }
            t->satirEkle(satir);
        }
        QList<Hucre> idareci{{{etiket(QStringLiteral("Nöbetçi Müdür Yardımcısı"), 12.5, 700, t->palette().color(QPalette::WindowText), t)},
                              std::nullopt, false}};
        for (int g = 1; g <= n; ++g) {
            const auto tatil = d.tatilAdi(g);
            // The cast gives both branches one type: a label pointer and a deputy cell pointer
            // have no common type that the conditional could choose by itself.
            QWidget *hucre = tatil ? static_cast<QWidget *>(etiket(*tatil, 11, 500, ikincil, t, Qt::AlignHCenter))
                                   : new IdareciHucresi(ekran, g, false, true, t);
            idareci.append({{hucre}, d.bugunMu(g) ? std::optional(bugunRengi) : std::nullopt, true});
        }
        t->satirEkle(idareci, AppColors::saydam(inset, 0.5));
        // The natural width gives each day 150: five days make 950. A budget of 1200 would raise
        // that to (1200 - 200) / 5 = 200 a day.
        t->genislikAyarla(n * 150 + 200, butce);
        return t;
    }

    // Here a day is a row, so today's tint is given to the whole row instead of to single cells.
    // This layout does not ask for holidays: each day gets its seats and its deputy cell.
    const int m = int(donem.yerler.size());
    t = new NobetTablosu(sutunlar(118, m, 150), ebeveyn);
    QList<Hucre> baslik{{{etiket(QStringLiteral("Gün"), 12.5, 700, t->palette().color(QPalette::WindowText), t)}, std::nullopt, false}};
    for (const NobetYeriSutunu &y : donem.yerler)
        baslik.append({{yerBasligi(y, true, t)}, std::nullopt, true});
    baslik.append({{etiket(QStringLiteral("Nöbetçi Müdür\nYardımcısı"), 12, 700, t->palette().color(QPalette::WindowText), t, Qt::AlignHCenter)},
                   std::nullopt, true});
    t->satirEkle(baslik, inset);
    for (int g = 1; g <= n; ++g) {
        QList<QWidget *> ad{etiket(d.gunAdi(g), 13, 700, t->palette().color(QPalette::WindowText), t)};
        if (d.gunKilitli(g) && !gecmis)
            ad << kilit(t);
        auto *gunHucresi = new QWidget(t);
        gunHucresi->setObjectName(QStringLiteral("gun_hucresi"));
        auto *gd = new QVBoxLayout(gunHucresi);
        gd->setContentsMargins(0, 0, 0, 0);
        gd->setSpacing(1);
        gd->addWidget(yanYana(gunHucresi, ad, 4));
        gd->addWidget(etiket(d.gunTarihi(g).toString(QStringLiteral("dd.MM.yyyy")), 11, 500, ikincil, gunHucresi));
        ekran->gunAnahtari(g, gunHucresi);
        QList<Hucre> satir{{{gunHucresi}, std::nullopt, false}};
        for (const NobetYeriSutunu &y : donem.yerler)
            satir.append({koltuklar(g, y, t), std::nullopt, true});
        satir.append({{new IdareciHucresi(ekran, g, false, true, t)}, std::nullopt, true});
        t->satirEkle(satir, d.bugunMu(g) ? std::optional(bugunRengi) : std::nullopt);
    }
    // 268 is the two fixed columns, 118 and 150. Four places make 828, with 140 for each.
    t->genislikAyarla(m * 140 + 268, butce);
    return t;
}

// ---- GunKarti

GunKarti::GunKarti(KoltukEkrani *ekran, int gun, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , gun_(gun)
    , bugun_(ekran->durum().bugunMu(gun))
{
    // Builds the card once from the state at this moment; `bugun_` too is read once. Seats and
    // deputy cells are made with `fare` false, so here a drag starts from a long press and not
    // from moving the pointer.
    setObjectName(QStringLiteral("gun_karti"));
    HaftalikNobetEkraniState &d = ekran->durum();
    const NobetHaftasi &donem = *d.cizelge;
    const QColor ikincil = AppColors::secondaryText(this);
    auto *s = new QVBoxLayout(this);
    s->setContentsMargins(16, 14, 16, 14);
    s->setSpacing(8);

    QList<QWidget *> baslik{etiket(d.gunAdi(gun), 17, 800, palette().color(QPalette::WindowText), this),
                            etiket(d.gunTarihi(gun).toString(QStringLiteral("dd.MM.yyyy")), 12.5, 500, ikincil, this)};
    // Wrapped labels could be squeezed into several lines beside the chips and the stretch; the
    // name and date of the header stay on one line.
    for (QLabel *e : {static_cast<QLabel *>(baslik[0]), static_cast<QLabel *>(baslik[1])})
        e->setWordWrap(false);
    if (bugun_)
        baslik << sabitBoyutlu(new SoftChip(QStringLiteral("BUGÜN"), tema_renk::vurgu, std::nullopt, 10.5, this));
    if (d.gunKilitli(gun) && !donem.gecmis)
        baslik << kilit(this);
    const auto tatil = d.tatilAdi(gun);
    if (tatil)
        baslik << sabitBoyutlu(new SoftChip(QStringLiteral("TATİL"), tatilRengi, std::nullopt, 10.5, this));
    s->addWidget(yanYana(this, baslik, 8));
    if (tatil) {
        s->addWidget(etiket(*tatil + QStringLiteral(" · nöbet yok"), 13, 500, ikincil, this));
        // A holiday card ends here, with a header and a note: it has no deputies and no seats.
        return;
    }

    const QList<NobetIdarecisi> *idareciler = d.idareciler.bul(gun);
    // The heading is singular only if the period has at most one deputy slot and this day lists
    // fewer than two. One slot with two deputies recorded still gives the plural.
    const bool tek = d.idareciSayisi() <= 1 && (!idareciler || idareciler->size() < 2);
    auto *idareciSatiri = new QWidget(this);
    auto *id = new QHBoxLayout(idareciSatiri);
    id->setContentsMargins(0, 0, 0, 0);
    id->setSpacing(8);
    QLabel *idareciEtiketi = etiket(tek ? QStringLiteral("Nöbetçi müdür yardımcısı: ")
                                        : QStringLiteral("Nöbetçi müdür yardımcıları: "),
                                    12.5, 600, ikincil, idareciSatiri);
    idareciEtiketi->setWordWrap(false);
    id->addWidget(idareciEtiketi, 0, Qt::AlignTop);
    id->addWidget(new IdareciHucresi(ekran, gun, true, false, idareciSatiri), 0, Qt::AlignTop);
    id->addStretch();
    s->addWidget(idareciSatiri);
    auto *cizgi = new QWidget(this);
    cizgi->setFixedHeight(1);
    cizgi->setAutoFillBackground(true);
    QPalette cizgiRengi = cizgi->palette();
    cizgiRengi.setColor(QPalette::Window, AppColors::subtleBorder(this));
    cizgi->setPalette(cizgiRengi);
    s->addWidget(cizgi);

    for (const auto &[bina, yerler] : donem.binalar()) {
        // Plain capitals here, not the Turkish ones of the page titles.
        QLabel *b = ortak::etiket(bina.toUpper(), AppTheme::yazi(11, 800, 0.6), ikincil, this);
        b->setObjectName(QStringLiteral("bina"));
        s->addWidget(b);
        for (const NobetYeriSutunu &y : yerler) {
            auto *satir = new QWidget(this);
            auto *sd = new QHBoxLayout(satir);
            sd->setContentsMargins(0, 0, 0, 0);
            sd->setSpacing(8);
            auto *sol = new QWidget(satir);
            // The same fixed width in each row makes the seats of all places start at one left
            // edge.
            sol->setFixedWidth(120);
            auto *sl = new QVBoxLayout(sol);
            sl->setContentsMargins(0, 0, 0, 0);
            sl->setSpacing(2);
            sl->addWidget(etiket(y.ad, 13, 700, sol->palette().color(QPalette::WindowText), sol));
            if (!y.gorevler.isEmpty())
                sl->addWidget(nobet_simgeleri::gorevSimgeleri(y.gorevler, ikincil, sol));
            sd->addWidget(sol, 0, Qt::AlignTop);
            auto *koltuklar = new QWidget(satir);
            auto *akis = new KoltukAkisi(koltuklar);
            for (int slot = 0; slot < y.kisiSayisi; ++slot) {
                auto *k = new KoltukKutusu(ekran, {gun, y.id, slot}, true, false, koltuklar);
                if (d.rehberGun() == gun && slot == 0 && y.id == donem.yerler.front().id)
                    ekran->koltukHedefi().sar(k);
                akis->addWidget(k);
            }
            // The stretch gives the seats the rest of the row, and this width decides how many
            // stand side by side before they wrap.
            sd->addWidget(koltuklar, 1);
            s->addWidget(satir);
        }
    }
}

QList<KoltukKutusu *> GunKarti::koltuklar() const
{
    // The search goes through all levels, which is needed because the seats lie inside row widgets
    // and not directly in the card.
    return findChildren<KoltukKutusu *>();
}

void GunKarti::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    AppDecor::card(this, 16, bugun_ ? std::optional(AppColors::saydam(tema_renk::vurgu, 0.6)) : std::nullopt)
        .ciz(p, QRectF(rect()));
}
