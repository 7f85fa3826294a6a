/*
 * Measures, paginates and draws trees of layout blocks into a PDF held in memory. Each block
 * reports a height for a given width and later draws itself into a rectangle; containers pass
 * widths down and add up or compare the heights that come back. A document collects sections, and
 * building it takes two passes: the first only measures and assigns blocks or runs of table rows
 * to pages, the second draws them once the page count is known. Texts and tables keep their last
 * measurement by width, so a block must not be changed after it has been measured.
 */
#include "raporlar/pdf_belgesi.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace pdf {

namespace {

// A4 is 210 by 297 mm, given here in points of 1/72 inch.
constexpr double a4Genislik = 595.28;
constexpr double a4Yukseklik = 841.89;

QString xmlKacis(QString s)
{
    // The ampersand has to be replaced first. Done later, it would escape the entities again and
    // turn "&lt;" into "&amp;lt;".
    return s.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

// Qt's PDF writer has no author field of its own; the document's XMP
// metadata carries title, author and creator instead.
QByteArray xmp(const QString &baslik, const QString &yazar)
{
    QString x = QStringLiteral(
        "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">");
    x += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">") % xmlKacis(baslik) %
         QStringLiteral("</rdf:li></rdf:Alt></dc:title>");
    if (!yazar.isEmpty())
        x += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>") % xmlKacis(yazar) %
             QStringLiteral("</rdf:li></rdf:Seq></dc:creator>");
    x += QStringLiteral("<xmp:CreatorTool>Kavrola</xmp:CreatorTool>"
                        "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>");
    return x.toUtf8();
}

QPageLayout sayfaDuzeni(const SayfaBicimi &bicim)
{
    // Qt gets the size upright and turns it by the orientation flag; a size already lying on its
    // side would be turned back. The margins are zero because the blocks are placed with
    // `icerik()` in full page coordinates.
    const QSizeF dikey(std::min(bicim.boyut.width(), bicim.boyut.height()),
                       std::max(bicim.boyut.width(), bicim.boyut.height()));
    return QPageLayout(QPageSize(dikey, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       bicim.yatayMi() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Point, QMarginsF());
}

double cocukGenisligi(const OgePtr &oge, double genislik)
{
    // A fixed width counts only up to the room there is: 200 in a space of 150 becomes 150.
    return std::min(oge->sabitGenislik().value_or(genislik), genislik);
}

double yatayKonum(Qt::Alignment hiza, double alan, double genislik)
{
    if (hiza & Qt::AlignHCenter)
        return (alan - genislik) / 2;
    if (hiza & Qt::AlignRight)
        return alan - genislik;
    return 0;
}

double dikeyKonum(Qt::Alignment hiza, double alan, double yukseklik)
{
    if (hiza & Qt::AlignVCenter)
        return (alan - yukseklik) / 2;
    if (hiza & Qt::AlignBottom)
        return alan - yukseklik;
    return 0;
}

} // namespace

SayfaBicimi SayfaBicimi::yatay() const
{
    if (yatayMi())
        return *this;
    return {boyut.transposed(), kenar};
}

SayfaBicimi SayfaBicimi::dikey() const
{
    if (!yatayMi())
        return *this;
    return {boyut.transposed(), kenar};
}

QRectF SayfaBicimi::icerik() const
{
    // The content rectangle is in page coordinates with the origin at the top left corner. Page
    // breaking uses its size and drawing its position, so both passes agree.
    return QRectF(QPointF(), boyut).marginsRemoved(kenar);
}

SayfaBicimi SayfaBicimi::a4(double kenar)
{
    return {QSizeF(a4Genislik, a4Yukseklik), QMarginsF(kenar, kenar, kenar, kenar)};
}

YaziStili yaziStili(double boyut, bool kalin, QColor renk)
{
    YaziStili s;
    s.boyut = boyut;
    s.kalin = kalin;
    s.renk = renk;
    return s;
}

QFont Baglam::yaziTipi(const YaziStili &stil) const
{
    QFont f(stil.kalin ? tema->kalin : tema->duz);
    f.setPointSizeF(stil.boyut);
    f.setWeight(stil.kalin ? QFont::Bold : QFont::Normal);
    f.setItalic(stil.italik);
    if (stil.harfAraligi != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, stil.harfAraligi);
    // Without hinting the glyph widths are not fitted to the pixel grid, which would be coarse at
    // one dot a point.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// ---- Metin

struct Metin::Dizilim
{
    // The width the lines were broken at; `diz` reuses the layout for exactly this width only.
    double genislik = -1;
    double yukseklik = 0;
    std::unique_ptr<QTextLayout> duzen;
};

Metin::Metin(QString metin, YaziStili stil, Qt::Alignment hiza, int enFazlaSatir)
    : metin_(std::move(metin)), stil_(std::move(stil)), hiza_(hiza), enFazlaSatir_(enFazlaSatir)
{
}

// Breaks the text into lines for a width and keeps the result, so that measuring and then drawing
// at the same width does the work once. A text that may shrink is laid out again in smaller sizes
// until it fits its line limit.
std::shared_ptr<Metin::Dizilim> Metin::diz(Baglam &b, double genislik)
{
    if (onbellek_ && onbellek_->genislik == genislik)
        return onbellek_;
    QString m = metin_;
    // QTextLayout does not break at a newline character, but it does at a line separator.
    m.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // Lays the whole text out in one style and also tells whether it fitted. A line limit of 0
    // means no limit.
    const auto yerlestir = [&](const YaziStili &stil, int enFazla, bool herYerden = false) {
        auto d = std::make_shared<Dizilim>();
        d->genislik = genislik;
        d->duzen = std::make_unique<QTextLayout>(m, b.yaziTipi(stil), b.aygit);
        QTextOption secenek(hiza_ & (Qt::AlignHorizontal_Mask));
        secenek.setWrapMode(herYerden ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
        secenek.setUseDesignMetrics(true);
        d->duzen->setTextOption(secenek);
        d->duzen->beginLayout();
        double y = 0;
        int satirSayisi = 0;
        bool sigdi = true;
        qsizetype bitis = 0;
        for (;;) {
            // Checked before another line is made, so no line beyond the limit exists. The text
            // fits only if the lines so far reach its end.
            if (enFazla > 0 && satirSayisi == enFazla) {
                sigdi = sigdi && bitis >= m.size();
                break;
            }
            QTextLine satir = d->duzen->createLine();
            if (!satir.isValid())
                break;
            // Keeps the line width positive when a column has shrunk to nothing.
            satir.setLineWidth(std::max(genislik, 1.0));
            bitis = satir.textStart() + satir.textLength();
            // The extra gap goes between lines only: three lines of 10 with a gap of 2 make 34,
            // not 36.
            if (satirSayisi > 0)
                y += stil.satirAraligi;
            satir.setPosition(QPointF(0, y));
            y += satir.height();
            // With word wrap a single long word sticks out of its line, and this counts as not
            // fitting even within the line limit. The 0.01 absorbs rounding.
            sigdi = sigdi && satir.naturalTextWidth() <= genislik + 0.01;
            ++satirSayisi;
        }
        d->duzen->endLayout();
        d->yukseklik = y;
        return std::pair{d, sigdi};
    };
    auto [d, sigdi] = yerlestir(stil_, enFazlaSatir_);
    // Shrinking needs both a smallest size and a line limit. Without a smallest size, text beyond
    // the limit is left out.
    if (!sigdi && enKucuk_ && enFazlaSatir_ > 0) {
        YaziStili kucuk = stil_;
        // From size 9 with a floor of 8 this tries 8.75, 8.5, 8.25 and 8. The tiny tolerance keeps
        // the floor itself in the range, and leaving the loop without a fit ends below the floor,
        // which the check after it looks for.
        for (kucuk.boyut = stil_.boyut - 0.25; kucuk.boyut >= *enKucuk_ - 1e-9; kucuk.boyut -= 0.25) {
            auto [k, oldu] = yerlestir(kucuk, enFazlaSatir_);
            d = k;
            if (oldu)
                break;
        }
        // At its floor a word still wider than the line goes on in the next
        // line rather than over the box's edge.
        if (kucuk.boyut < *enKucuk_ - 1e-9) {
            kucuk.boyut = *enKucuk_;
            // The limit of 0 lets the text take more lines than asked for, so no words are lost
            // and the height grows instead.
            d = yerlestir(kucuk, 0, true).first;
        }
    }
    onbellek_ = d;
    return d;
}

double Metin::yukseklik(Baglam &b, double genislik)
{
    return diz(b, genislik)->yukseklik;
}

double Metin::dogalGenislik(Baglam &b)
{
    // Takes the widest of the lines separated by newlines, at the full size and without wrapping.
    // Rounding up and adding 0.01 keeps the text from wrapping when it is given just this width:
    // 50.123 becomes 50.14.
    const QFontMetricsF olcu(b.yaziTipi(stil_), b.aygit);
    double en = 0;
    for (const QString &parca : metin_.split(QLatin1Char('\n')))
        en = std::max(en, olcu.horizontalAdvance(parca));
    return std::ceil(en * 100) / 100 + 0.01;
}

void Metin::ciz(Baglam &b, const QRectF &alan)
{
    // The area must be as wide as the width measured with, or the text is broken anew and may no
    // longer match the height reserved for it.
    auto d = diz(b, alan.width());
    b.ressam->setPen(stil_.renk);
    d->duzen->draw(b.ressam, alan.topLeft());
}

// ---- Kutu

Kutu::Kutu(OgePtr icerik, KutuStili stil) : icerik_(std::move(icerik)), stil_(std::move(stil)) {}

double Kutu::yukseklik(Baglam &b, double genislik)
{
    // A fixed height wins over the content, which is then not measured at all.
    if (stil_.yukseklik)
        return *stil_.yukseklik;
    const double dis = stil_.genislik.value_or(genislik);
    // Padding wider than the box leaves the content a width of 0, not a negative one.
    const double ic = std::max(0.0, dis - stil_.ic.left() - stil_.ic.right());
    const double cocuk = icerik_ ? icerik_->yukseklik(b, cocukGenisligi(icerik_, ic)) : 0;
    return cocuk + stil_.ic.top() + stil_.ic.bottom();
}

double Kutu::dogalGenislik(Baglam &b)
{
    if (stil_.genislik)
        return *stil_.genislik;
    return (icerik_ ? icerik_->dogalGenislik(b) : 0) + stil_.ic.left() + stil_.ic.right();
}

// Paints the background, then the content, then the border, so that neither of the first two
// covers the border. A fixed size replaces that of the given area, from its top left corner.
void Kutu::ciz(Baglam &b, const QRectF &alan)
{
    QRectF r = alan;
    if (stil_.genislik)
        r.setWidth(*stil_.genislik);
    if (stil_.yukseklik)
        r.setHeight(*stil_.yukseklik);
    QPainter *p = b.ressam;
    if (stil_.zemin)
        p->fillRect(r, *stil_.zemin);
    if (icerik_) {
        const QRectF ic = r.marginsRemoved(stil_.ic);
        const double w = cocukGenisligi(icerik_, ic.width());
        const double h = icerik_->yukseklik(b, w);
        // Content taller than the box starts at the top and runs over below: 30 in a box of 20
        // aligned to the bottom gets an offset of 0, not -10.
        const double dikey = std::max(0.0, dikeyKonum(stil_.hiza, ic.height(), h));
        // The content gets the height left below its start, not just its own, so a column inside
        // can spread its flexible gaps over it.
        icerik_->ciz(b, QRectF(ic.left() + yatayKonum(stil_.hiza, ic.width(), w), ic.top() + dikey, w,
                               std::max(h, ic.height() - dikey)));
    }
    if (stil_.cerceve > 0) {
        QPen kalem(stil_.cerceveRengi, stil_.cerceve);
        kalem.setCapStyle(Qt::FlatCap);
        // Qt counts dash lengths in pen widths, hence the division: a dash of 3 points with a pen
        // of 0.5 is passed as 6.
        if (stil_.kesikli)
            kalem.setDashPattern({stil_.kesik / stil_.cerceve, stil_.kesikAralik / stil_.cerceve});
        p->setPen(kalem);
        p->setBrush(Qt::NoBrush);
        // All four edges go out as one rectangle, whose corners are joined; separate lines with
        // flat caps would leave small notches there.
        if (stil_.kenarlar == (Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge)) {
            p->drawRect(r);
        } else {
            if (stil_.kenarlar & Qt::TopEdge)
                p->drawLine(r.topLeft(), r.topRight());
            if (stil_.kenarlar & Qt::BottomEdge)
                p->drawLine(r.bottomLeft(), r.bottomRight());
            if (stil_.kenarlar & Qt::LeftEdge)
                p->drawLine(r.topLeft(), r.bottomLeft());
            if (stil_.kenarlar & Qt::RightEdge)
                p->drawLine(r.topRight(), r.bottomRight());
        }
    }
}

// ---- Sutun

Sutun::Sutun(std::vector<OgePtr> cocuklar, Qt::Alignment hiza) : cocuklar_(std::move(cocuklar)), hiza_(hiza) {}

double Sutun::yukseklik(Baglam &b, double genislik)
{
    double t = 0;
    for (const auto &c : cocuklar_)
        t += c->yukseklik(b, cocukGenisligi(c, genislik));
    return t;
}

double Sutun::dogalGenislik(Baglam &b)
{
    double en = 0;
    // A child's fixed width stands in for its natural one, and the widest child sets the column's
    // width.
    for (const auto &c : cocuklar_)
        en = std::max(en, c->sabitGenislik().value_or(c->dogalGenislik(b)));
    return en;
}

// Stacks the children from the top and shares the height they leave over equally among the
// flexible gaps. In an area of 100 with 70 used, two gaps get 15 each.
void Sutun::ciz(Baglam &b, const QRectF &alan)
{
    std::vector<double> h;
    double toplam = 0;
    int esnekSayisi = 0;
    for (const auto &c : cocuklar_) {
        h.push_back(c->yukseklik(b, cocukGenisligi(c, alan.width())));
        toplam += h.back();
        if (dynamic_cast<Esnek *>(c.get()))
            ++esnekSayisi;
    }
    // Nothing is left over when the children need more than the area; the gaps then close and the
    // rest runs over below.
    const double fazla = std::max(0.0, alan.height() - toplam);
    double y = alan.top();
    for (size_t i = 0; i < cocuklar_.size(); ++i) {
        const auto &c = cocuklar_[i];
        if (dynamic_cast<Esnek *>(c.get())) {
            // The divisor is at least 1 here, since this child was itself counted above.
            y += fazla / esnekSayisi;
            continue;
        }
        const double w = cocukGenisligi(c, alan.width());
        c->ciz(b, QRectF(alan.left() + yatayKonum(hiza_, alan.width(), w), y, w, h[i]));
        y += h[i];
    }
}

// ---- Satir

Satir::Satir(std::vector<SatirOgesi> cocuklar, AnaHiza ana, Qt::Alignment capraz)
    : cocuklar_(std::move(cocuklar)), ana_(ana), capraz_(capraz)
{
}

// Gives the children without a share their width first and splits the rest by weight. In a width
// of 300 with one child of 100, weights 1 and 3 get 50 and 150.
std::vector<double> Satir::genislikler(Baglam &b, double genislik)
{
    std::vector<double> g(cocuklar_.size(), 0);
    double kalan = genislik;
    double pay = 0;
    for (size_t i = 0; i < cocuklar_.size(); ++i) {
        const auto &c = cocuklar_[i];
        if (c.esnek > 0) {
            pay += c.esnek;
            continue;
        }
        // Earlier children are served first: with 100 left, a child of 150 gets 100 and those
        // after it get 0.
        g[i] = std::min(std::max(0.0, kalan), c.oge->sabitGenislik().value_or(c.oge->dogalGenislik(b)));
        kalan -= g[i];
    }
    for (size_t i = 0; i < cocuklar_.size(); ++i) {
        if (cocuklar_[i].esnek > 0)
            g[i] = std::max(0.0, kalan) * cocuklar_[i].esnek / pay;
    }
    return g;
}

double Satir::yukseklik(Baglam &b, double genislik)
{
    const auto g = genislikler(b, genislik);
    double en = 0;
    for (size_t i = 0; i < cocuklar_.size(); ++i)
        en = std::max(en, cocuklar_[i].oge->yukseklik(b, g[i]));
    return en;
}

double Satir::dogalGenislik(Baglam &b)
{
    double t = 0;
    for (const auto &c : cocuklar_)
        t += c.oge->sabitGenislik().value_or(c.oge->dogalGenislik(b));
    return t;
}

void Satir::ciz(Baglam &b, const QRectF &alan)
{
    const auto g = genislikler(b, alan.width());
    const double kullanilan = std::accumulate(g.begin(), g.end(), 0.0);
    // Flexible children already take up the remaining width, so the main alignment shows only in a
    // row that has none.
    const double bos = std::max(0.0, alan.width() - kullanilan);
    double x = alan.left();
    double ara = 0;
    switch (ana_) {
    case AnaHiza::Bas: break;
    case AnaHiza::Orta: x += bos / 2; break;
    case AnaHiza::Son: x += bos; break;
    case AnaHiza::Yayili:
        // A single child has no gap to widen and stays at the start; the check also avoids
        // dividing by zero. Three children with 60 to spare get gaps of 30.
        if (cocuklar_.size() > 1)
            ara = bos / double(cocuklar_.size() - 1);
        break;
    }
    for (size_t i = 0; i < cocuklar_.size(); ++i) {
        const double h = cocuklar_[i].oge->yukseklik(b, g[i]);
        // Each child is drawn at its own height and placed across the row by this offset; it is
        // not stretched to the row's height.
        const double y = alan.top() + dikeyKonum(capraz_, alan.height(), h);
        cocuklar_[i].oge->ciz(b, QRectF(x, y, g[i], h));
        x += g[i] + ara;
    }
}

// ---- small blocks

Bosluk::Bosluk(double yukseklik, std::optional<double> genislik) : yukseklik_(yukseklik), genislik_(genislik) {}

Cizgi::Cizgi(double kalinlik, QColor renk, double bant) : kalinlik_(kalinlik), renk_(renk), bant_(bant) {}

double Cizgi::yukseklik(Baglam &, double)
{
    // The band reserves height around a thin line, and `ciz` centres the line in it: a line of 0.5
    // in a band of 6 starts 2.75 down.
    return std::max(kalinlik_, bant_);
}

void Cizgi::ciz(Baglam &b, const QRectF &alan)
{
    const double h = std::max(kalinlik_, bant_);
    b.ressam->fillRect(QRectF(alan.left(), alan.top() + (h - kalinlik_) / 2, alan.width(), kalinlik_), renk_);
}

Resim::Resim(QImage resim, QSizeF kutu) : resim_(std::move(resim)), kutu_(kutu) {}

void Resim::ciz(Baglam &b, const QRectF &alan)
{
    // An empty image draws nothing, and its zero sides must not reach the divisions below.
    if (resim_.isNull() || resim_.width() == 0 || resim_.height() == 0)
        return;
    // The smaller ratio keeps the whole picture inside the box in its proportions. A 200 by 100
    // image in a 50 by 50 box is scaled by 0.25 to 50 by 25 and sits 12.5 down.
    const double olcek = std::min(kutu_.width() / resim_.width(), kutu_.height() / resim_.height());
    const QSizeF boyut(resim_.width() * olcek, resim_.height() * olcek);
    const QPointF sol(alan.left() + (kutu_.width() - boyut.width()) / 2,
                      alan.top() + (kutu_.height() - boyut.height()) / 2);
    b.ressam->drawImage(QRectF(sol, boyut), resim_);
}

Yigin::Yigin(OgePtr alt, OgePtr ust, QSizeF ustBoyut)
    : alt_(std::move(alt)), ust_(std::move(ust)), ustBoyut_(ustBoyut)
{
}

double Yigin::yukseklik(Baglam &b, double genislik)
{
    // Only the lower block counts for the size; the upper one is laid over its top left corner and
    // takes no room of its own.
    return alt_->yukseklik(b, genislik);
}

double Yigin::dogalGenislik(Baglam &b)
{
    return alt_->dogalGenislik(b);
}

void Yigin::ciz(Baglam &b, const QRectF &alan)
{
    alt_->ciz(b, alan);
    ust_->ciz(b, QRectF(alan.topLeft(), ustBoyut_));
}

// ---- Tablo

namespace {

// Square caps close the corners where the cells' lines meet.
QPen tabloKalemi(const QColor &renk, double kalinlik)
{
    QPen kalem(renk, kalinlik);
    kalem.setCapStyle(Qt::SquareCap);
    return kalem;
}

} // namespace

Tablo::Tablo(std::vector<SutunGenisligi> sutunlar, std::vector<TabloSatiri> baslik,
             std::vector<TabloSatiri> satirlar, double cerceve, QColor cerceveRengi)
    : sutunlar_(std::move(sutunlar)), baslik_(std::move(baslik)), satirlar_(std::move(satirlar)),
      cerceve_(cerceve), cerceveRengi_(cerceveRengi)
{
}

// Fixed columns keep their value and flexible ones treat it as a weight on what remains. At 400
// with fixed columns of 40 and 60, weights 1 and 2 get 100 and 200. Fixed columns are not
// narrowed, so together they can be wider than the given width.
std::vector<double> Tablo::sutunGenislikleri(double genislik) const
{
    double sabit = 0;
    double pay = 0;
    for (const auto &s : sutunlar_)
        (s.esnek ? pay : sabit) += s.deger;
    const double kalan = std::max(0.0, genislik - sabit);
    std::vector<double> g;
    for (const auto &s : sutunlar_)
        g.push_back(s.esnek ? (pay > 0 ? kalan * s.deger / pay : 0) : s.deger);
    return g;
}

// A row is as high as its tallest cell, each measured at the sum of the columns it spans. Cells
// beyond the last column get a width of 0.
double Tablo::satirOlc(Baglam &b, const TabloSatiri &satir, const std::vector<double> &g)
{
    double en = 0;
    size_t sutun = 0;
    for (const auto &h : satir.hucreler) {
        double w = 0;
        for (int k = 0; k < h.kapla && sutun < g.size(); ++k)
            w += g[sutun++];
        if (h.icerik)
            en = std::max(en, h.icerik->yukseklik(b, w));
    }
    return en;
}

// Measures header and body rows together and keeps the heights until another width is asked for.
// The returned reference shows the new heights after such a call, so it should not be held across
// a change of width.
const std::vector<double> &Tablo::satirYukseklikleri(Baglam &b, double genislik)
{
    if (olculenGenislik_ != genislik) {
        const auto g = sutunGenislikleri(genislik);
        baslikYukseklikleri_.clear();
        for (const auto &s : baslik_)
            baslikYukseklikleri_.push_back(satirOlc(b, s, g));
        yukseklikler_.clear();
        yukseklikler_.reserve(satirlar_.size());
        for (const auto &s : satirlar_)
            yukseklikler_.push_back(satirOlc(b, s, g));
        olculenGenislik_ = genislik;
    }
    return yukseklikler_;
}

double Tablo::baslikYuksekligi(Baglam &b, double genislik)
{
    // Called for its side effect: it fills the header heights for this width.
    satirYukseklikleri(b, genislik);
    return std::accumulate(baslikYukseklikleri_.begin(), baslikYukseklikleri_.end(), 0.0);
}

double Tablo::yukseklik(Baglam &b, double genislik)
{
    const auto &h = satirYukseklikleri(b, genislik);
    return baslikYuksekligi(b, genislik) + std::accumulate(h.begin(), h.end(), 0.0);
}

void Tablo::ciz(Baglam &b, const QRectF &alan)
{
    parcaCiz(b, alan, 0, satirlar_.size());
}

// Paints the row's background, then the cells, then the lines, so the lines stay on top. Each cell
// gets the full row height, which lets a box inside it align its content vertically.
double Tablo::satirCiz(Baglam &b, const TabloSatiri &satir, const std::vector<double> &g, double x, double y,
                       double yukseklik)
{
    QPainter *p = b.ressam;
    const double toplam = std::accumulate(g.begin(), g.end(), 0.0);
    if (satir.zemin)
        p->fillRect(QRectF(x, y, toplam, yukseklik), *satir.zemin);
    // The vertical lines come from the cells' edges, not from the columns, so a spanning cell has
    // no line through it.
    std::vector<double> sinirlar{x};
    size_t sutun = 0;
    double cx = x;
    for (const auto &h : satir.hucreler) {
        double w = 0;
        for (int k = 0; k < h.kapla && sutun < g.size(); ++k)
            w += g[sutun++];
        if (h.icerik)
            h.icerik->ciz(b, QRectF(cx, y, w, yukseklik));
        cx += w;
        sinirlar.push_back(cx);
    }
    if (cerceve_ > 0) {
        p->setPen(tabloKalemi(cerceveRengi_, cerceve_));
        for (double sx : sinirlar)
            p->drawLine(QPointF(sx, y), QPointF(sx, y + yukseklik));
        // A row draws only its lower line. Its upper one is the lower line of the row above, or
        // the table's top line from `parcaCiz`.
        p->drawLine(QPointF(x, y + yukseklik), QPointF(x + toplam, y + yukseklik));
    }
    return yukseklik;
}

// Draws the header and then the rows from `ilk` up to but not including `son`. A table split over
// pages thus repeats its header on each part.
void Tablo::parcaCiz(Baglam &b, const QRectF &alan, size_t ilk, size_t son)
{
    const auto g = sutunGenislikleri(alan.width());
    // Must come before the header is drawn, since it also fills the header heights used in the
    // loop.
    const auto &h = satirYukseklikleri(b, alan.width());
    double y = alan.top();
    for (size_t i = 0; i < baslik_.size(); ++i)
        y += satirCiz(b, baslik_[i], g, alan.left(), y, baslikYukseklikleri_[i]);
    for (size_t i = ilk; i < son && i < satirlar_.size(); ++i)
        y += satirCiz(b, satirlar_[i], g, alan.left(), y, h[i]);
    if (cerceve_ > 0 && y > alan.top()) {
        b.ressam->setPen(tabloKalemi(cerceveRengi_, cerceve_));
        b.ressam->drawLine(QPointF(alan.left(), alan.top()),
                           QPointF(alan.left() + std::accumulate(g.begin(), g.end(), 0.0), alan.top()));
    }
}

// ---- PdfBelgesi

PdfBelgesi::PdfBelgesi(Tema tema) : tema_(std::move(tema)) {}

void PdfBelgesi::sayfaEkle(const SayfaBicimi &bicim, OgePtr icerik)
{
    // The section holds exactly one block and no header or footer. The last flag exempts it from
    // page breaking.
    bolumler_.push_back({bicim, {std::move(icerik)}, {}, {}, true});
}

void PdfBelgesi::akisEkle(const SayfaBicimi &bicim, std::vector<OgePtr> govde, SayfaParcasi ust, SayfaParcasi alt)
{
    bolumler_.push_back({bicim, std::move(govde), std::move(ust), std::move(alt), false});
}

namespace {

struct Yerlesim
{
    // One block, or one part of a table, at its place on a page. `y` counts from the top of the
    // body below the header, and the drawing pass adds the header's height.
    OgePtr oge;
    double y = 0;
    double h = 0;
    bool parca = false; // a run of table rows
    // The rows from `ilk` up to but not including `son`, used only when `parca` is set.
    size_t ilk = 0;
    size_t son = 0;
};

struct Sayfa
{
    // The section's index in the document, from which the drawing pass takes the format, header
    // and footer.
    int bolum = 0;
    std::vector<Yerlesim> ogeler;
};

// The height of `adet` blocks from `ilk` on and the first part of the block
// after them: a table's header and first row, any other block whole.
double birlikteYukseklik(Baglam &b, const std::vector<OgePtr> &govde, size_t ilk, int adet, double w)
{
    double h = 0;
    // The upper bound is included, so `adet` blocks and the one after them are counted. With 1, a
    // heading followed by a table needs the heading, the table's header and its first row.
    for (size_t i = ilk; i < govde.size() && i <= ilk + size_t(adet); ++i) {
        if (auto *tablo = dynamic_cast<Tablo *>(govde[i].get())) {
            const auto &satirlar = tablo->satirYukseklikleri(b, w);
            h += tablo->baslikYuksekligi(b, w) + (satirlar.empty() ? 0 : satirlar.front());
        } else {
            h += govde[i]->yukseklik(b, w);
        }
    }
    return h;
}

// Lays one page run out into pages, appended to `sayfalar`, by measuring
// only: the page count a document makes and what a builder measures ahead
// both come from here. Headers and footers are measured with a stand-in
// page count, which the drawing pass replaces.
void akisiSayfala(Baglam &olcum, int bolum, const SayfaBicimi &bicim, const std::vector<OgePtr> &govde,
                  const SayfaParcasi &ust, const SayfaParcasi &alt, std::vector<Sayfa> &sayfalar)
{
    constexpr int gecici = 9999;
    const QRectF icerik = bicim.icerik();
    const double w = icerik.width();
    // The body height is worked out page by page, because the header and footer are built from the
    // page number and may differ in height.
    auto govdeYuksekligi = [&](int sayfaNo) {
        const SayfaBaglami sb{sayfaNo, gecici};
        double h = icerik.height();
        if (ust)
            h -= ust(sb)->yukseklik(olcum, w);
        if (alt)
            h -= alt(sb)->yukseklik(olcum, w);
        return h;
    };
    Sayfa sayfa{bolum, {}};
    double y = 0;
    // The list already holds the pages of earlier sections, so its size plus one is the page
    // number within the whole document.
    double bos = govdeYuksekligi(int(sayfalar.size()) + 1);
    auto yeniSayfa = [&] {
        // The finished page has to be stored before the new body height is taken, as the page
        // number comes from the list's size.
        sayfalar.push_back(std::move(sayfa));
        sayfa = Sayfa{bolum, {}};
        y = 0;
        bos = govdeYuksekligi(int(sayfalar.size()) + 1);
    };
    for (size_t oi = 0; oi < govde.size(); ++oi) {
        const OgePtr &oge = govde[oi];
        if (auto *birlikte = dynamic_cast<SonrakiyleBirlikte *>(oge.get())) {
            // Like the other breaks before a block, this one needs something on the page already.
            // A group too tall for any page therefore starts at the top of one and leaves no blank
            // page before it.
            if (!sayfa.ogeler.empty() && y + birlikteYukseklik(olcum, govde, oi + 1, birlikte->adet(), w) > bos)
                yeniSayfa();
            continue;
        }
        if (dynamic_cast<SayfaSonu *>(oge.get())) {
            // A break at the top of a fresh page does nothing, so two in a row make only one new
            // page.
            if (!sayfa.ogeler.empty())
                yeniSayfa();
            continue;
        }
        if (auto *kosullu = dynamic_cast<KosulluSayfaSonu *>(oge.get())) {
            if (!sayfa.ogeler.empty() && bos - y < kosullu->gerekli())
                yeniSayfa();
            continue;
        }
        if (auto *tablo = dynamic_cast<Tablo *>(oge.get())) {
            const auto &h = tablo->satirYukseklikleri(olcum, w);
            const double bh = tablo->baslikYuksekligi(olcum, w);
            size_t ilk = 0;
            // Runs at least once, so a table without rows still places its header.
            do {
                // The header moves to the next page unless the first row fits under it.
                if (!sayfa.ogeler.empty() && y + bh + (h.empty() ? 0 : h[ilk]) > bos)
                    yeniSayfa();
                size_t son = ilk;
                double t = bh;
                // The first row is taken even if it is too tall, or the loop would never advance.
                // With 100 free, a header of 20 and rows of 30, two rows make 80 and the third, at
                // 110, goes to the next page.
                while (son < h.size() && (son == ilk || y + t + h[son] <= bos))
                    t += h[son++];
                sayfa.ogeler.push_back({oge, y, t, true, ilk, son});
                y += t;
                ilk = son;
                if (ilk < h.size())
                    yeniSayfa();
            } while (ilk < h.size());
            continue;
        }
        const double h = oge->yukseklik(olcum, w);
        // Blocks other than tables are not split: one that does not fit moves on whole, and one
        // taller than a page runs over its end.
        if (!sayfa.ogeler.empty() && y + h > bos)
            yeniSayfa();
        sayfa.ogeler.push_back({oge, y, h});
        y += h;
    }
    // The page in progress is stored even when empty, so a flow without blocks still makes one
    // page.
    sayfalar.push_back(std::move(sayfa));
}

// Measuring and drawing both happen on a PDF device at one point a dot, so
// that a text measures the same wherever it is laid out.
void cozunurlukAyarla(QPdfWriter &yazici)
{
    yazici.setResolution(72);
}

} // namespace

int PdfBelgesi::akisSayfaSayisi(const SayfaBicimi &bicim, const std::vector<OgePtr> &govde, const SayfaParcasi &ust,
                                const SayfaParcasi &alt) const
{
    // The writer serves only as a measuring device; nothing is painted on it. Counting starts from
    // an empty list, so headers and footers see page numbers from 1.
    QBuffer tampon;
    QPdfWriter yazici(&tampon);
    cozunurlukAyarla(yazici);
    Baglam olcum{&tema_, &yazici};
    std::vector<Sayfa> sayfalar;
    akisiSayfala(olcum, 0, bicim, govde, ust, alt, sayfalar);
    return int(sayfalar.size());
}

BelgeSonucu PdfBelgesi::olustur() const
{
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter yazici(&tampon);
    cozunurlukAyarla(yazici);
    yazici.setTitle(baslik_);
    yazici.setCreator(QStringLiteral("Kavrola"));
    yazici.setDocumentXmpMetadata(xmp(baslik_, yazar_));

    // First pass: measure and break into pages, so that the page count is
    // known when the headers and footers are drawn.
    Baglam olcum{&tema_, &yazici};
    std::vector<Sayfa> sayfalar;
    for (size_t bi = 0; bi < bolumler_.size(); ++bi) {
        const Bolum &bolum = bolumler_[bi];
        // The single block gets the full content height without being measured, which gives
        // flexible gaps inside it room to spread.
        if (bolum.tekSayfa)
            sayfalar.push_back({int(bi), {{bolum.govde.front(), 0, bolum.bicim.icerik().height()}}});
        else
            akisiSayfala(olcum, int(bi), bolum.bicim, bolum.govde, bolum.ust, bolum.alt, sayfalar);
    }

    BelgeSonucu sonuc;
    sonuc.sayfa = int(sayfalar.size());
    // A document without sections returns zero pages, no bytes and no first format.
    if (sayfalar.empty())
        return sonuc;
    sonuc.ilkBicim = bolumler_[sayfalar.front().bolum].bicim;

    // Second pass: draw.
    yazici.setPageLayout(sayfaDuzeni(*sonuc.ilkBicim));
    // Starting the painter opens the first page, so the page layout has to be set before it.
    QPainter ressam;
    if (!ressam.begin(&yazici))
        throw std::runtime_error("PDF yazılamadı.");
    ressam.setRenderHint(QPainter::Antialiasing);
    // Drawing uses the same writer as the measuring pass, so the line breaks and row heights kept
    // from that pass still hold.
    Baglam b{&tema_, &yazici, &ressam, 0, sonuc.sayfa};
    for (size_t i = 0; i < sayfalar.size(); ++i) {
        const Bolum &bolum = bolumler_[sayfalar[i].bolum];
        if (i > 0) {
            // The layout takes effect with the next page, so it is set before `newPage`. This is
            // how upright and landscape sections can share a document.
            yazici.setPageLayout(sayfaDuzeni(bolum.bicim));
            yazici.newPage();
        }
        b.sayfa = int(i) + 1;
        const QRectF icerik = bolum.bicim.icerik();
        const SayfaBaglami sb{b.sayfa, b.sayfaSayisi};
        double ust = icerik.top();
        if (bolum.ust) {
            OgePtr parca = bolum.ust(sb);
            const double h = parca->yukseklik(b, icerik.width());
            parca->ciz(b, QRectF(icerik.left(), ust, icerik.width(), h));
            // The body starts below the header as actually drawn, with the real page count in it.
            ust += h;
        }
        if (bolum.alt) {
            OgePtr parca = bolum.alt(sb);
            const double h = parca->yukseklik(b, icerik.width());
            // The footer is fixed to the bottom edge of the content area, however little the body
            // fills.
            parca->ciz(b, QRectF(icerik.left(), icerik.bottom() - h, icerik.width(), h));
        }
        for (const Yerlesim &y : sayfalar[i].ogeler) {
            const QRectF alan(icerik.left(), ust + y.y, icerik.width(), y.h);
            // The cast needs no check, since the page breaking sets `parca` for tables only.
            if (y.parca)
                static_cast<Tablo *>(y.oge.get())->parcaCiz(b, alan, y.ilk, y.son);
            else
                y.oge->ciz(b, alan);
        }
    }
    // Ending the painter writes out the rest of the document, so the buffer is complete only after
    // it.
    if (!ressam.end())
        throw std::runtime_error("PDF yazılamadı.");
    sonuc.bayt = tampon.data();
    return sonuc;
}

// ---- makers

OgePtr metin(const QString &m, const YaziStili &stil, Qt::Alignment hiza, int enFazlaSatir)
{
    return std::make_shared<Metin>(m, stil, hiza, enFazlaSatir);
}

OgePtr kuculenMetin(const QString &m, const YaziStili &stil, Qt::Alignment hiza, int enFazlaSatir, double enKucuk)
{
    auto t = std::make_shared<Metin>(m, stil, hiza, enFazlaSatir);
    // The smallest size has to be set before the text is first measured, because the kept layout
    // is looked up by width alone.
    t->kucultulebilir(enKucuk);
    return t;
}

OgePtr kutu(OgePtr icerik, const KutuStili &stil)
{
    return std::make_shared<Kutu>(std::move(icerik), stil);
}

OgePtr sutun(std::vector<OgePtr> cocuklar, Qt::Alignment hiza)
{
    return std::make_shared<Sutun>(std::move(cocuklar), hiza);
}

OgePtr satir(std::vector<SatirOgesi> cocuklar, AnaHiza ana, Qt::Alignment capraz)
{
    return std::make_shared<Satir>(std::move(cocuklar), ana, capraz);
}

OgePtr bosluk(double yukseklik)
{
    return std::make_shared<Bosluk>(yukseklik);
}

OgePtr yatayBosluk(double genislik)
{
    // The height of 0 keeps this gap from affecting the height of the row it stands in.
    return std::make_shared<Bosluk>(0, genislik);
}

OgePtr esnek()
{
    // Only a column looks for this block and stretches it; in a row, the weight of `SatirOgesi`
    // does that job.
    return std::make_shared<Esnek>();
}

} // namespace pdf
