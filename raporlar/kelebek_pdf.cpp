/*
 * Lays out the exam room lists: heading, facts of the room, a sketch of the desks and a table of
 * the students. The small drawing classes nest as row, desk, seat and text line; each is asked for
 * its height at a given width and then drawn with that same width, so both steps must measure
 * alike. The page functions count pages on trial before blocks are added to the document. The room
 * list at the end joins these parts, trying tighter rows until a room fits on one page.
 */
#include "raporlar/kelebek_pdf.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kelebek_pdf {

namespace {

using namespace pdf;

const QColor cizgiGrisi{0x61, 0x61, 0x61};
const QColor ayracGrisi{0x9E, 0x9E, 0x9E};
const QColor kapaliZemin{0xE0, 0xE0, 0xE0};
const QColor turuncu{0xEF, 0x6C, 0x00};
const QColor baslikZemini{0xEE, 0xEE, 0xEE};
// A lower bound used by the seat and again by the desk, so a desk has this height even with no
// seats in it.
constexpr double koltukYuksekligi = 34;

// Children laid left to right by their natural widths, onto further lines
// when the width is used up.
class AkisSatiri : public Oge
{
public:
    AkisSatiri(std::vector<OgePtr> cocuklar, double ara, double satirArasi)
        : cocuklar_(std::move(cocuklar)), ara_(ara), satirArasi_(satirArasi)
    {
    }

    double yukseklik(Baglam &b, double genislik) override
    {
        double toplam = 0;
        for (const Satir &s : diz(b, genislik))
            toplam += s.yukseklik;
        // Gaps stand only between lines, so three lines have two of them. Without children there
        // is one empty line, and the height is 0.
        return toplam + satirArasi_ * std::max<double>(0, double(diz(b, genislik).size()) - 1);
    }

    void ciz(Baglam &b, const QRectF &alan) override
    {
        double y = alan.top();
        for (const Satir &s : diz(b, alan.width())) {
            for (const Yer &yer : s.yerler) {
                // A child lower than its line is moved down to the line's bottom edge, so texts of
                // different sizes end at the same level.
                const double h = yer.oge->yukseklik(b, yer.genislik);
                yer.oge->ciz(b, QRectF(alan.left() + yer.x, y + s.yukseklik - h, yer.genislik, h));
            }
            y += s.yukseklik + satirArasi_;
        }
    }

private:
    struct Yer
    {
        OgePtr oge;
        double x;
        double genislik;
    };
    struct Satir
    {
        std::vector<Yer> yerler;
        double yukseklik = 0;
    };

    // Works out the lines anew on each call and stores nothing. Height and drawing agree because
    // both pass the same width.
    std::vector<Satir> diz(Baglam &b, double genislik)
    {
        std::vector<Satir> satirlar(1);
        double x = 0;
        for (const OgePtr &c : cocuklar_) {
            // A little room over the measured width: the text layout may
            // measure a hair wider and would break a value like "9-A".
            const double w = std::min(c->dogalGenislik(b) + 2, genislik);
            // With a width of 200, a gap of 18 and children of 90, 80 and 60, the second ends at
            // 188 and the third would end at 266, so it opens a new line. The first child of a
            // line is not tested, and its width is already capped, so no line stays empty.
            if (!satirlar.back().yerler.empty() && x + w > genislik) {
                satirlar.emplace_back();
                x = 0;
            }
            satirlar.back().yerler.push_back({c, x, w});
            satirlar.back().yukseklik = std::max(satirlar.back().yukseklik, c->yukseklik(b, w));
            x += w + ara_;
        }
        return satirlar;
    }

    std::vector<OgePtr> cocuklar_;
    double ara_;
    double satirArasi_;
};

// One line of text, shrunk to its width when longer; kept at the left. It is
// drawn at its own size under a scale: the page's device has a point a dot,
// and a font of a point or two would be rounded to whole dots, as much as a
// third wider than the width it was made for.
class Sigdir : public Oge
{
public:
    Sigdir(QString metin, YaziStili stil) : metin_(std::move(metin)), stil_(std::move(stil)) {}

    double yukseklik(Baglam &b, double genislik) override
    {
        // Scaled by the same factor as the drawing, so a shrunk line also takes less height in its
        // seat.
        return QFontMetricsF(b.yaziTipi(stil_), b.aygit).height() * olcek(b, genislik);
    }

    double dogalGenislik(Baglam &b) override
    {
        return QFontMetricsF(b.yaziTipi(stil_), b.aygit).horizontalAdvance(metin_);
    }

    void ciz(Baglam &b, const QRectF &alan) override
    {
        const QFont f = b.yaziTipi(stil_);
        const double k = olcek(b, alan.width());
        b.ressam->save();
        // Move first, then scale: the other way round the position on the page would be scaled
        // too. The ascent below is unscaled because the painter applies the factor to it.
        b.ressam->translate(alan.topLeft());
        b.ressam->scale(k, k);
        b.ressam->setFont(f);
        b.ressam->setPen(stil_.renk);
        b.ressam->drawText(QPointF(0, QFontMetricsF(f, b.aygit).ascent()), metin_);
        b.ressam->restore();
    }

private:
    // A text 120 wide in a space of 80 gets 2/3; a text that fits keeps 1 and is not enlarged. A
    // negative width counts as 0, and the test for dogal > 0 keeps an empty text out of the
    // division.
    double olcek(Baglam &b, double genislik)
    {
        const double dogal = dogalGenislik(b);
        return dogal > genislik && dogal > 0 ? std::max(0.0, genislik) / dogal : 1.0;
    }

    QString metin_;
    YaziStili stil_;
};

// The board: white spaced capitals on a dark rounded bar.
class Tahta : public Oge
{
public:
    Tahta()
    {
        YaziStili s = yaziStili(8, true, Qt::white);
        s.harfAraligi = 2;
        metin_ = metin(QStringLiteral("TAHTA"), s, Qt::AlignHCenter);
    }

    // The 6 is the inset of 3 above and 3 below the text in ciz; the two must change together.
    double yukseklik(Baglam &b, double genislik) override { return metin_->yukseklik(b, genislik) + 6; }

    void ciz(Baglam &b, const QRectF &alan) override
    {
        // The bar takes its own height, even when the area handed to it is taller.
        const QRectF r(alan.left(), alan.top(), alan.width(), yukseklik(b, alan.width()));
        QPainterPath yol;
        yol.addRoundedRect(r, 3, 3);
        b.ressam->fillPath(yol, koyuGri);
        metin_->ciz(b, r.adjusted(0, 3, 0, -3));
    }

private:
    OgePtr metin_;
};

// One seat of the sketch: its lines stacked from the top, on grey when the
// seat is closed. Every line is one line, so the seat keeps its height and
// the room its page; only text enlarged past the seat's height makes it
// taller.
class Koltuk : public Oge
{
public:
    Koltuk(std::vector<OgePtr> satirlar, bool kapali) : satirlar_(std::move(satirlar)), kapali_(kapali) {}

    double yukseklik(Baglam &b, double genislik) override
    {
        // Measures with the same insets that ciz removes; otherwise the lines would be scaled for
        // one width and drawn in another.
        double h = koltukIci.top() + koltukIci.bottom();
        for (const OgePtr &s : satirlar_)
            h += s->yukseklik(b, icGenislik(genislik));
        return std::max(koltukYuksekligi, h);
    }

    void ciz(Baglam &b, const QRectF &alan) override
    {
        if (kapali_)
            b.ressam->fillRect(alan, kapaliZemin);
        b.ressam->save();
        // Cuts off whatever would run into the neighbouring seat. The restore at the end lifts the
        // clip again, so the next seat is not cut by this one.
        b.ressam->setClipRect(alan);
        const QRectF ic = alan.marginsRemoved(koltukIci);
        double y = ic.top();
        for (const OgePtr &s : satirlar_) {
            const double h = s->yukseklik(b, ic.width());
            s->ciz(b, QRectF(ic.left(), y, ic.width(), h));
            y += h;
        }
        b.ressam->restore();
    }

private:
    static constexpr QMarginsF koltukIci{2.5, 2, 2.5, 2};
    // Held at 0, since a very narrow seat would otherwise pass a negative width on to its lines.
    static double icGenislik(double genislik) { return std::max(0.0, genislik - koltukIci.left() - koltukIci.right()); }

    std::vector<OgePtr> satirlar_;
    bool kapali_;
};

// A desk: a rounded frame split into equal seats, with a thin line between
// neighbouring seats, as tall as the row it stands in.
class Masa : public Oge
{
public:
    explicit Masa(std::vector<OgePtr> koltuklar) : koltuklar_(std::move(koltuklar)) {}

    double yukseklik(Baglam &b, double genislik) override
    {
        double h = koltukYuksekligi;
        // Each seat is measured at its equal share of the width. With no seats the loop is not
        // entered, so nothing is divided by zero.
        for (const OgePtr &k : koltuklar_)
            h = std::max(h, k->yukseklik(b, genislik / double(koltuklar_.size())));
        return h;
    }

    void ciz(Baglam &b, const QRectF &r) override
    {
        const double w = koltuklar_.empty() ? 0 : r.width() / double(koltuklar_.size());
        for (size_t i = 0; i < koltuklar_.size(); ++i)
            koltuklar_[i]->ciz(b, QRectF(r.left() + w * double(i), r.top(), w, r.height()));
        QPen ayrac(ayracGrisi, 0.6);
        ayrac.setCapStyle(Qt::FlatCap);
        b.ressam->setPen(ayrac);
        // Starts at 1, as a desk of three seats has two dividing lines and none on its outer edge.
        for (size_t i = 1; i < koltuklar_.size(); ++i) {
            const double x = r.left() + w * double(i);
            b.ressam->drawLine(QPointF(x, r.top()), QPointF(x, r.top() + r.height()));
        }
        // The frame comes after the seats, so the grey of a closed seat cannot cover it. Without
        // NoBrush a brush left on the painter would fill the desk over its texts.
        b.ressam->setPen(QPen(cizgiGrisi, 0.8));
        b.ressam->setBrush(Qt::NoBrush);
        b.ressam->drawRoundedRect(r, 2, 2);
    }

private:
    std::vector<OgePtr> koltuklar_;
};

// One row of desks, of equal width and 10 pt apart; every desk takes the
// height of the row's tallest.
class MasaSirasi : public Oge
{
public:
    explicit MasaSirasi(std::vector<OgePtr> masalar) : masalar_(std::move(masalar)) {}

    double yukseklik(Baglam &b, double genislik) override
    {
        double h = 0;
        for (const OgePtr &m : masalar_)
            h = std::max(h, m->yukseklik(b, masaGenisligi(genislik)));
        return h;
    }

    void ciz(Baglam &b, const QRectF &alan) override
    {
        const double w = masaGenisligi(alan.width());
        // Every desk is handed the height of the tallest, which Masa passes on to its seats.
        const double h = yukseklik(b, alan.width());
        for (size_t i = 0; i < masalar_.size(); ++i)
            masalar_[i]->ciz(b, QRectF(alan.left() + double(i) * (w + masaArasi), alan.top(), w, h));
    }

private:
    static constexpr double masaArasi = 10;
    double masaGenisligi(double genislik) const
    {
        const double n = double(std::max<size_t>(1, masalar_.size()));
        // Four desks in a width of 547 leave 517 after three gaps, 129.25 for each. Counting at
        // least one desk avoids a division by zero in an empty row.
        return std::max(0.0, (genislik - masaArasi * (n - 1)) / n);
    }

    std::vector<OgePtr> masalar_;
};

// The number is printed on every seat. After that a closed seat wins over one to be left empty,
// and that one over an occupied seat; a free seat shows its number alone. olcek enlarges only the
// fonts, and the seat grows when its lines need more height.
OgePtr koltuk(const KelebekSinavSalonu &salon, qint64 numara, double olcek)
{
    const bool kapali = salon.salon.kapali.count(numara) > 0;
    std::vector<OgePtr> satirlar{sigdir(QString::number(numara), yaziStili(6.5 * olcek, true, mavi))};
    const KelebekYer *yer = salon.yer(numara);
    if (kapali) {
        satirlar.push_back(sigdir(QStringLiteral("kullanılmıyor"), yaziStili(6 * olcek, false, cizgiGrisi)));
    } else if (salon.bosKalacak(numara)) {
        satirlar.push_back(sigdir(QStringLiteral("boş kalacak"), yaziStili(6.5 * olcek, true, turuncu)));
    } else if (yer) {
        // A long name is made smaller to fit its seat; the list below the
        // sketch prints it whole at its own size.
        satirlar.push_back(sigdir(yer->adSoyad(), yaziStili(7 * olcek, true)));
        satirlar.push_back(sigdir(yer->numara + QStringLiteral(" · ") + yer->sinifGosterim(), yaziStili(6.5 * olcek)));
    }
    return std::make_shared<Koltuk>(std::move(satirlar), kapali);
}

} // namespace

// ---- page runs

int Akis::sayfa(const std::vector<OgePtr> &bloklar) const
{
    // Counts with the same page format and footer as ekle, so the number holds for the pages added
    // later.
    return belge.akisSayfaSayisi(bicim, bloklar, {}, altBilgi);
}

void Akis::ekle(std::vector<OgePtr> bloklar) const
{
    belge.akisEkle(bicim, std::move(bloklar), {}, altBilgi);
}

std::vector<OgePtr> tekSayfada(const Akis &akis, double satir, double dolgu, double enAz,
                               const std::function<std::vector<OgePtr>(double)> &bloklar)
{
    // From 1.8 down to 0.6 the paddings tried are 1.8, 1.3 and 0.8, each on top of satir. The
    // small tolerance lets enAz itself be tried when rounding has put d just below it. The blocks
    // are built anew for each attempt.
    for (double d = dolgu; d >= enAz - 1e-9; d -= 0.5) {
        std::vector<OgePtr> l = bloklar(satir + d);
        if (akis.sayfa(l) == 1)
            return l;
    }
    // No padding gave one page, so the list runs over several pages and goes back to the roomiest
    // rows.
    return bloklar(satir + dolgu);
}

std::vector<OgePtr> sonuylaBirlikte(const Akis &akis, std::vector<OgePtr> bas, TabloParcalari t, OgePtr son)
{
    // The rows that go over with the closing block when it would stand alone.
    constexpr size_t tasinan = 2;
    // A copy, because bas is needed once more if the table has to be split.
    std::vector<OgePtr> bloklar = bas;
    bloklar.push_back(tablo(t.sutunlar, {t.baslik}, t.satirlar));
    const int tabloyla = akis.sayfa(bloklar);
    bloklar.push_back(son);
    // An equal page count means the closing block adds no page. A table of two rows or fewer is
    // left whole, as a split would leave no rows before the break.
    if (akis.sayfa(bloklar) == tabloyla || t.satirlar.size() <= tasinan)
        return bloklar;
    // Of 30 rows, 28 stay in the first table and the last 2 follow the page break with the heading
    // row repeated, so the closing block has rows above it.
    const auto kesim = t.satirlar.end() - std::ptrdiff_t(tasinan);
    bas.push_back(tablo(t.sutunlar, {t.baslik}, std::vector<TabloSatiri>(t.satirlar.begin(), kesim)));
    bas.push_back(std::make_shared<SayfaSonu>());
    bas.push_back(tablo(t.sutunlar, {t.baslik}, std::vector<TabloSatiri>(kesim, t.satirlar.end())));
    bas.push_back(std::move(son));
    return bas;
}

// ---- document frame

SayfaBicimi sayfaBicimi(const RaporBasligi &cerceve, bool yatay, double kenar)
{
    SayfaBicimi b = SayfaBicimi::a4(kenar);
    if (yatay)
        b = b.yatay();
    // The frame's own layout is applied after the turn, so it has the last word on the format.
    // Callers should ask the result which way the page lies and not rely on yatay.
    b = cerceve.duzen.bicim(b);
    b.kenar = cerceve.duzen.kenar(QMarginsF(kenar, kenar, kenar, kenar));
    return b;
}

void sayfaAkisi(PdfBelgesi &belge, const RaporBasligi &cerceve, bool yatay, double kenar, std::vector<OgePtr> bloklar)
{
    Akis{belge, sayfaBicimi(cerceve, yatay, kenar)}.ekle(std::move(bloklar));
}

// One locale for the whole program, built on first use. Month and day names are Turkish whatever
// the system language is.
const QLocale &uzunTarih()
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

QString kelebekZamanMetni(const KelebekSinav &sinav)
{
    // An error raised here for an unreadable date is not caught and reaches the caller.
    const QDate gun = pdf_raporlari::gun(sinav.tarih);
    return uzunTarih().toString(gun, QStringLiteral("d MMMM yyyy dddd")) + QStringLiteral(" · ") + sinav.saatMetni();
}

OgePtr baslik(const RaporBasligi &cerceve, const QString &baslik, const QString &altBaslik)
{
    // Inside this function baslik means the text parameter, which hides the function's own name.
    // The last gap belongs to the block, so callers add no space under the heading.
    return pdf_raporlari::logolu(
        cerceve,
        sutun({metin(pdf_raporlari::buyuk(cerceve.okulAdi), yaziStili(13, true), Qt::AlignHCenter), bosluk(3),
               metin(baslik, yaziStili(12, true, mavi), Qt::AlignHCenter), bosluk(2),
               metin(altBaslik, yaziStili(9.5, false, koyuGri), Qt::AlignHCenter), bosluk(10)}),
        40);
}

OgePtr bilgiSatiri(const QList<std::pair<QString, QString>> &ciftler)
{
    std::vector<OgePtr> parcalar;
    for (const auto &[etiket, deger] : ciftler) {
        // Label and value form one child of the flowing row, so they go to the next line together.
        parcalar.push_back(satir({{metin(etiket + QStringLiteral(": "), yaziStili(9, false, koyuGri))},
                                  {metin(deger, yaziStili(9.5, true)), 1}},
                                 AnaHiza::Bas, Qt::AlignBottom));
    }
    KutuStili k;
    k.ic = QMarginsF(8, 5, 8, 5);
    k.zemin = QColor(0xF5, 0xF5, 0xF5);
    k.cerceve = 0.6;
    k.cerceveRengi = QColor(0xBD, 0xBD, 0xBD);
    return sutun({kutu(std::make_shared<AkisSatiri>(std::move(parcalar), 18, 3), k), bosluk(8)});
}

OgePtr hucre(const QString &yazi, double boyut, double dolgu, HucreSecenegi s)
{
    KutuStili k;
    k.ic = QMarginsF(4, dolgu, 4, dolgu);
    // The box places the text within the cell, while the alignment given to metin sets the lines
    // of a text that wraps. Centring needs both. dolgu counts above and below, so 0.5 less makes a
    // row 1 pt lower.
    k.hiza = (s.ortala ? Qt::AlignHCenter : Qt::AlignLeft) | (s.dikeyOrta ? Qt::AlignVCenter : Qt::AlignTop);
    return kutu(metin(yazi, yaziStili(boyut, s.kalin), s.ortala ? Qt::AlignHCenter : Qt::AlignLeft), k);
}

OgePtr baslikHucresi(const QString &yazi, double boyut)
{
    KutuStili k;
    k.ic = QMarginsF(4, 4, 4, 4);
    k.hiza = Qt::AlignCenter;
    return kutu(metin(yazi, yaziStili(boyut, true), Qt::AlignHCenter), k);
}

// Makes one cell for each label; the labels must match the column widths given to tablo in number
// and order.
TabloSatiri baslikSatiri(const QStringList &basliklar, double boyut)
{
    TabloSatiri s;
    s.zemin = baslikZemini;
    for (const QString &b : basliklar)
        s.hucreler.push_back({baslikHucresi(b, boyut)});
    return s;
}

OgePtr tablo(std::vector<SutunGenisligi> sutunlar, std::vector<TabloSatiri> baslik, std::vector<TabloSatiri> satirlar)
{
    return std::make_shared<pdf::Tablo>(std::move(sutunlar), std::move(baslik), std::move(satirlar), 0.6, cizgiGrisi);
}

QString gozetmenler(const KelebekSinavSalonu &salon)
{
    // The dash keeps the place visibly filled when a room has no supervisor.
    if (salon.gozetmenler.isEmpty())
        return QStringLiteral("—");
    QStringList adlar;
    for (const KelebekGozetmen &g : salon.gozetmenler)
        adlar.append(g.adSoyad);
    return adlar.join(QStringLiteral(", "));
}

bool dersSutunu(const KelebekSinav &sinav)
{
    // Asks the sections of the exam, not the seats, so the answer is the same for every room of
    // the session.
    return std::any_of(sinav.subeler.begin(), sinav.subeler.end(),
                       [](const KelebekSinavSubesi &s) { return !s.ders.isEmpty(); });
}

OgePtr sigdir(const QString &yazi, const YaziStili &stil)
{
    return std::make_shared<Sigdir>(yazi, stil);
}

// Returns the desk rows as separate blocks, so that a page break can fall between them; kroki
// joins them into one.
std::vector<OgePtr> krokiParcalari(const KelebekSinavSalonu &salon, double olcek)
{
    std::vector<OgePtr> parcalar{std::make_shared<Tahta>(), bosluk(6)};
    const KelebekSalon &s = salon.salon;
    // An empty grid gives the board alone, and one too large gives a text in place of the desks.
    // Both return before the loops, which therefore run only for a grid that can be drawn.
    switch (kelebek_modeli::izgaraCizimi(s)) {
    case kelebek_modeli::IzgaraCizimi::bos: return parcalar;
    case kelebek_modeli::IzgaraCizimi::cokBuyuk:
        parcalar.push_back(metin(kelebek_modeli::cokBuyukMetni(s), yaziStili(9, false, cizgiGrisi)));
        parcalar.push_back(bosluk(5));
        return parcalar;
    case kelebek_modeli::IzgaraCizimi::cizilir: break;
    }
    for (qint64 i = 0; i < s.sira; ++i) {
        std::vector<OgePtr> masalar;
        for (qint64 j = 0; j < s.sutun; ++j) {
            std::vector<OgePtr> koltuklar;
            for (qint64 k = 0; k < s.kisi; ++k)
                koltuklar.push_back(koltuk(salon, s.kisi * (j + s.sutun * i) + k + 1, olcek));
            masalar.push_back(std::make_shared<Masa>(std::move(koltuklar)));
        }
        parcalar.push_back(sutun({std::make_shared<MasaSirasi>(std::move(masalar)), bosluk(5)}));
    }
    return parcalar;
}

OgePtr kroki(const KelebekSinavSalonu &salon, double olcek)
{
    return sutun(krokiParcalari(salon, olcek));
}

// ---- room lists

PdfBelgesi kelebekSalonPdf(const RaporBasligi &cerceve, const KelebekSinav &sinav,
                           const std::optional<QString> &salonId)
{
    PdfBelgesi b = belge(cerceve, QStringLiteral("Salon listeleri"));
    const QString zaman = kelebekZamanMetni(sinav);
    const bool ders = dersSutunu(sinav);
    const double yazi = cerceve.duzen.yazi();
    const QList<KelebekSinavTuru> turler = sinav.sinavTurleri();
    for (const KelebekSinavSalonu &salon : sinav.salonlar) {
        // A room asked for by id is printed even when nobody sits in it; without an id the empty
        // rooms are skipped. An id that matches no room adds no page.
        if (salonId ? salon.salon.id != *salonId : salon.yerler().empty())
            continue;
        const KelebekSalon &s = salon.salon;
        // Four desks of two seats make 8 across and ask for a landscape page, three of two do not.
        // The product is formed only when both numbers are below 8, so it cannot overflow.
        const bool genis = s.sutun > 0 && s.kisi > 0 && (s.sutun >= 8 || s.kisi >= 8 || s.sutun * s.kisi >= 8);
        const SayfaBicimi bicim = sayfaBicimi(cerceve, genis, 24);
        // Asks the finished format and not genis, because the frame's layout may have changed the
        // direction. A landscape page carries two students side by side in each table row.
        const int grup = bicim.yatayMi() ? 2 : 1;

        QList<std::pair<QString, QString>> ciftler{
            {QStringLiteral("Salon"), s.ad},
            {QStringLiteral("Öğrenci"), QString::number(salon.ogrenciSayisi())},
            {QStringLiteral("Gözetmen"), gozetmenler(salon)}};
        if (salon.cinsiyet)
            ciftler.append({QStringLiteral("Cinsiyet"),
                            *salon.cinsiyet == QLatin1String("K") ? QStringLiteral("Kız") : QStringLiteral("Erkek")});
        if (!salon.yerler().empty())
            ciftler.append({QStringLiteral("Kâğıt"), KelebekSinav::kagitMetni(salon, turler)});

        std::vector<SutunGenisligi> sutunlar;
        QStringList basliklar;
        for (int g = 0; g < grup; ++g) {
            sutunlar.push_back(SutunGenisligi::sabit(grup == 1 ? 44 : 38));
            sutunlar.push_back(SutunGenisligi::sabit(grup == 1 ? 60 : 46));
            sutunlar.push_back(SutunGenisligi::oranli(3.0));
            sutunlar.push_back(SutunGenisligi::oranli(grup == 1 ? 1.4 : 1.1));
            basliklar << QStringLiteral("Sıra No") << QStringLiteral("Numara") << QStringLiteral("Adı Soyadı")
                      << QStringLiteral("Sınıfı");
            if (ders) {
                sutunlar.push_back(SutunGenisligi::oranli(grup == 1 ? 1.8 : 1.3));
                basliklar << QStringLiteral("Ders");
            }
        }
        const std::vector<KelebekYer> yerler = salon.sirali();
        // Rounds up: 31 students in two groups need 16 rows, and the right half of the last row
        // stays blank.
        const size_t satirSayisi = (yerler.size() + size_t(grup) - 1) / size_t(grup);
        // May run several times, once for each padding tried. It must leave the captured lists as
        // they are, so only what it builds itself is moved.
        const auto bloklar = [&](double dolgu) {
            std::vector<TabloSatiri> satirlar;
            for (size_t r = 0; r < satirSayisi; ++r) {
                TabloSatiri satir;
                for (int g = 0; g < grup; ++g) {
                    // The order runs across the row: row 3, group 1 is index 7, so neighbours in
                    // the list stand side by side.
                    const size_t i = r * size_t(grup) + size_t(g);
                    // Past the last student the pointer is null and the cells get empty texts,
                    // which keeps the number of cells equal to the number of columns.
                    const KelebekYer *y = i < yerler.size() ? &yerler[i] : nullptr;
                    const double boyut = 8.5 * yazi;
                    satir.hucreler.push_back({hucre(y ? QString::number(y->koltuk) : QString(), boyut, dolgu,
                                                    {.kalin = true, .ortala = true})});
                    satir.hucreler.push_back({hucre(y ? y->numara : QString(), boyut, dolgu, {.ortala = true})});
                    satir.hucreler.push_back({hucre(y ? y->adSoyad() : QString(), boyut, dolgu)});
                    satir.hucreler.push_back(
                        {hucre(y ? y->sinifGosterim() : QString(), boyut, dolgu, {.ortala = true})});
                    if (ders)
                        satir.hucreler.push_back({hucre(y ? y->ders : QString(), 8 * yazi, dolgu)});
                }
                satirlar.push_back(std::move(satir));
            }
            std::vector<OgePtr> l{baslik(cerceve, sinav.ad, zaman), bilgiSatiri(ciftler)};
            // Added piece by piece, not as one kroki, so a tall sketch can go on to the next page
            // between desk rows.
            for (OgePtr &p : krokiParcalari(salon, yazi))
                l.push_back(std::move(p));
            l.push_back(bosluk(10));
            l.push_back(tablo(sutunlar, {baslikSatiri(basliklar)}, std::move(satirlar)));
            return l;
        };
        const Akis akis{b, bicim};
        akis.ekle(tekSayfada(akis, cerceve.duzen.satir(), 1.8, 0.6, bloklar));
    }
    return b;
}

} // namespace kelebek_pdf
