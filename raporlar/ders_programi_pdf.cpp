/*
 * Builds the timetable PDFs of a school: a page for each class or each teacher that has something
 * to print, and one large sheet with a line for each class or teacher. The page reports gather the
 * placements into cells keyed by day and period and the assignments into a summary, then hand both
 * to programSayfasi, which puts the weekly table beside the summary and the signatures. The sheet
 * report gathers its texts by owner first and lets its lines flow over as many pages as they need.
 * The private drawing classes do the fitting: they measure their content while drawing and scale
 * it down to the room they are given. Days are counted from 0 and periods by their own number, in
 * the cells as in the headings.
 */
#include "raporlar/ders_programi_pdf.h"

#include <QPainter>
#include <QSet>

#include <algorithm>

namespace ders_programi_pdf {

namespace {

using namespace pdf;

const QColor cizgiGrisi(158, 158, 158);
const QColor tabloCizgisi(117, 117, 117);
const QColor basZemini(238, 238, 238);
const QColor acikZemin(245, 245, 245);
const QColor gunZemini(224, 224, 224);

// The side column and its gap are taken off the page width before the table is laid out.
// adGenisligi is shared by the sheet's header spacers, name boxes and cell width, which must agree
// for the columns to line up.
constexpr double yanGenislik = 190;
constexpr double yanAra = 10;
constexpr double adGenisligi = 92;

// Day headings: the weekdays in capitals, the school's own names after them.
QString gunBasligi(const Okul &okul, qsizetype gun)
{
    static const QStringList gunler{QStringLiteral("PAZARTESİ"), QStringLiteral("SALI"), QStringLiteral("ÇARŞAMBA"),
                                    QStringLiteral("PERŞEMBE"), QStringLiteral("CUMA"), QStringLiteral("CUMARTESİ"),
                                    QStringLiteral("PAZAR")};
    // The first seven days use the fixed names whatever the school calls them; day 7 is the first
    // to take its name from okul.gunler. gun must not be negative.
    return gun < gunler.size() ? gunler[gun] : okul.gunler.value(gun);
}

// Unknown ids and teachers without a name are left out, so the list has no empty places between
// its commas.
QString ogretmenAdlari(const Okul &okul, const Atama &atama)
{
    QStringList adlar;
    for (const QString &id : atama.ogretmenler)
        if (const Ogretmen *o = okul.ogretmenler.bul(id); o && !o->ad.isEmpty())
            adlar.append(o->ad);
    return adlar.join(QStringLiteral(", "));
}

// Joins the parts that have text, so a lesson without a room gives "Name" and not "Name · ".
QString birlesik(const QStringList &parcalar, const QString &ayrac)
{
    QStringList dolu;
    for (const QString &p : parcalar)
        if (!p.isEmpty())
            dolu.append(p);
    return dolu.join(ayrac);
}

// The short name saves room in the sheet's narrow cells; one that is empty or just spaces gives
// way to the full name.
QString dersMetni(const Atama &atama)
{
    const QString kisa = atama.kisa.trimmed();
    return kisa.isEmpty() ? atama.ad : kisa;
}

// Takes minutes counted from midnight and pads both parts to two digits: 510 gives 510 / 60 = 8
// and 510 % 60 = 30, so "08:30".
QString saatMetni(qint64 dakika)
{
    return QStringLiteral("%1:%2").arg(dakika / 60, 2, 10, QLatin1Char('0')).arg(dakika % 60, 2, 10, QLatin1Char('0'));
}

// Stands in where a bell set is missing. It is static so that the reference stays valid after the
// call.
const ZilTakimi &bosZil()
{
    static const ZilTakimi zil;
    return zil;
}

// The padding above and below grows with the layout's row setting. With no lines the box still has
// its padding, so an empty period keeps some height.
OgePtr hucreIcerigi(std::vector<OgePtr> satirlar, const PdfDuzeni &duzen)
{
    KutuStili k;
    k.ic = QMarginsF(3, duzen.satir() + 2, 3, duzen.satir() + 2);
    k.hiza = Qt::AlignCenter;
    return kutu(sutun(std::move(satirlar), Qt::AlignHCenter), k);
}

// A text that is shrunk (never grown) until it fits its box, centred.
class SiganMetin : public Oge
{
public:
    SiganMetin(QString metin, YaziStili stil, double yanBosluk)
        : metin_(std::make_shared<Metin>(std::move(metin), std::move(stil), Qt::AlignHCenter)), yan_(yanBosluk)
    {
    }
    // Asks for no height of its own: the owner decides the box and ciz() fits the text into it.
    double yukseklik(Baglam &, double) override { return 0; }
    void ciz(Baglam &b, const QRectF &alan) override
    {
        if (metin_->metin().isEmpty())
            return;
        // A point of room more than the longest line keeps the lines unbroken.
        const double genislik = metin_->dogalGenislik(b) + 1;
        const double yukseklik = metin_->yukseklik(b, genislik);
        if (genislik <= 0 || yukseklik <= 0)
            return;
        // The tightest of three limits wins. A text measured 50 by 10 in a box 30 by 22 with 0.8
        // at each side gives (30 - 1.6) / 50 = 0.568 against 2.2 for the height, so it is drawn at
        // 0.568. The 1.0 keeps short texts from growing, and the inner 0.0 keeps a box narrower
        // than its margins from giving a negative scale, which would mirror the text.
        const double olcek = std::min({1.0, std::max(0.0, alan.width() - 2 * yan_) / genislik, alan.height() / yukseklik});
        QPainter *p = b.ressam;
        p->save();
        // Moves to the top left corner of the already scaled text, so that it ends up centred.
        // This comes before scale() because the offsets are in the page's units.
        p->translate(alan.center().x() - genislik * olcek / 2, alan.center().y() - yukseklik * olcek / 2);
        p->scale(olcek, olcek);
        metin_->ciz(b, QRectF(0, 0, genislik, yukseklik));
        p->restore();
    }

private:
    std::shared_ptr<Metin> metin_;
    double yan_;
};

// Filled by position in carsafPdf, so the order of the fields is part of its use. boyut is
// multiplied by the layout's font factor, and an empty zemin leaves the background unpainted.
struct KutuSecenegi
{
    double boyut = 5.6;
    bool kalin = false;
    std::optional<QColor> zemin;
    bool gunBasi = false;
};

// One cell of the one-sheet table: grey lines at the right and the bottom,
// a black one at the left where a day begins. It is as high as its line,
// which a long name may make higher than the sheet's row height.
class CarsafKutusu : public Oge
{
public:
    CarsafKutusu(double genislik, double yukseklik, const QString &metin, const KutuSecenegi &s, double yazi)
        : genislik_(genislik), yukseklik_(yukseklik), secenek_(s),
          metin_(SiganMetin(metin, yaziStili(s.boyut * yazi, s.kalin), 0.8))
    {
    }
    double yukseklik(Baglam &, double) override { return yukseklik_; }
    // CarsafSatiri reads this width to place the next cell, so it must be the width that ciz()
    // draws.
    std::optional<double> sabitGenislik() const override { return genislik_; }
    void ciz(Baglam &b, const QRectF &alan) override
    {
        // The width is the cell's own, but the height follows the area when the line was made
        // higher, so the grey lines reach the line's real bottom edge.
        const QRectF r(alan.topLeft(), QSizeF(genislik_, std::max(yukseklik_, alan.height())));
        QPainter *p = b.ressam;
        if (secenek_.zemin)
            p->fillRect(r, *secenek_.zemin);
        // The text goes over the background and under the grid lines, so the fill cannot hide
        // either of them.
        metin_.ciz(b, r);
        QPen ince(cizgiGrisi, 0.3);
        // A flat cap ends the line exactly at the corner; the pen's default square cap would reach
        // past it into the next cell.
        ince.setCapStyle(Qt::FlatCap);
        p->setPen(ince);
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        // Cells are drawn from left to right, so this black line lands on top of the grey right
        // edge of the day before.
        if (secenek_.gunBasi) {
            QPen kalin(Qt::black, 1.2);
            kalin.setCapStyle(Qt::FlatCap);
            p->setPen(kalin);
            p->drawLine(r.topLeft(), r.bottomLeft());
        }
    }

private:
    double genislik_;
    double yukseklik_;
    KutuSecenegi secenek_;
    SiganMetin metin_;
};

// One line of the one-sheet table: the name box and the cells, all as high
// as the sheet's row height, or higher where the name needs it (a long name
// takes more lines once it is at its smallest size): the next line never
// covers it.
class CarsafSatiri : public Oge
{
public:
    CarsafSatiri(OgePtr ad, std::vector<OgePtr> hucreler, double enAz)
        : ad_(std::move(ad)), hucreler_(std::move(hucreler)), enAz_(enAz)
    {
    }
    double yukseklik(Baglam &b, double) override
    {
        // The name is measured at the same width it is drawn at. With a row height of 22, a name
        // 20 high gives a line of 22, and one 30 high gives 30 + 2 * 1.5 = 33.
        const double ad = ad_->yukseklik(b, adGenisligi);
        // A line made higher leaves the name a little room above and below.
        return ad <= enAz_ ? enAz_ : ad + 2 * pay;
    }
    void ciz(Baglam &b, const QRectF &alan) override
    {
        // Asks yukseklik() again, so the drawn height is the one that was reported for the layout.
        // Name box and cells all get this same height.
        const double h = yukseklik(b, alan.width());
        double x = alan.left();
        ad_->ciz(b, QRectF(x, alan.top(), adGenisligi, h));
        x += adGenisligi;
        for (const OgePtr &hucre : hucreler_) {
            // An element without a fixed width would get no room here; the cells put into a line
            // are CarsafKutusu objects, which give one.
            const double w = hucre->sabitGenislik().value_or(0);
            hucre->ciz(b, QRectF(x, alan.top(), w, h));
            x += w;
        }
    }

private:
    static constexpr double pay = 1.5;
    OgePtr ad_;
    std::vector<OgePtr> hucreler_;
    double enAz_;
};

// The body of a timetable page: the weekly table scaled down to the room
// left by the side column, the side column over the whole height.
class ProgramGovdesi : public Oge
{
public:
    ProgramGovdesi(OgePtr tablo, OgePtr yan) : tablo_(std::move(tablo)), yan_(std::move(yan)) {}
    // The page content hands the body whatever the heading leaves, so no height is reported here.
    double yukseklik(Baglam &, double) override { return 0; }
    void ciz(Baglam &b, const QRectF &alan) override
    {
        // An area 700 wide leaves 700 - 190 - 10 = 500 for the table. The lower limit of 1 keeps
        // the layout width positive on a very narrow page.
        const double tabloGenisligi = std::max(1.0, alan.width() - yanGenislik - yanAra);
        const double tabloYuksekligi = tablo_->yukseklik(b, tabloGenisligi);
        // The table is measured at full width and shrunk only when it is too high: 600 in a room
        // of 450 gives 0.75. A table that fits keeps its size and is not stretched.
        const double olcek = tabloYuksekligi > alan.height() && tabloYuksekligi > 0 ? alan.height() / tabloYuksekligi : 1.0;
        QPainter *p = b.ressam;
        p->save();
        // Shrinking also makes the table narrower, so it is centred in its part: at 0.75 a width
        // of 500 becomes 375, and the table starts 500 * 0.25 / 2 = 62.5 further right.
        p->translate(alan.left() + tabloGenisligi * (1 - olcek) / 2, alan.top());
        p->scale(olcek, olcek);
        tablo_->ciz(b, QRectF(0, 0, tabloGenisligi, tabloYuksekligi));
        p->restore();
        // Drawn after restore(), so the table's scale does not touch the side column, which does
        // its own fitting.
        yan_->ciz(b, QRectF(alan.left() + tabloGenisligi + yanAra, alan.top(), yanGenislik, alan.height()));
    }

private:
    OgePtr tablo_;
    OgePtr yan_;
};

// The side column of a timetable page: the summary at the top, the
// signatures at the foot. A summary taller than the room above the
// signatures is laid out wider and drawn smaller, so its total and both
// signatures always stay on the page, however many lessons or however long
// the names.
class OzetVeImzalar : public Oge
{
public:
    OzetVeImzalar(OgePtr ozet, OgePtr imzalar) : ozet_(std::move(ozet)), imzalar_(std::move(imzalar)) {}
    double yukseklik(Baglam &, double) override { return 0; }
    void ciz(Baglam &b, const QRectF &alan) override
    {
        const double genislik = alan.width();
        // The signatures are measured first because they keep their full size; the summary has to
        // manage with what is left.
        const double imzaYuksekligi = imzalar_->yukseklik(b, genislik);
        const double oda = std::max(1.0, alan.height() - imzaYuksekligi - ara);
        // The drawn height shrinks with the scale (the wider layout wraps
        // less), so the largest scale that fits is found by halving.
        auto cizilen = [&](double olcek) { return ozet_->yukseklik(b, genislik / olcek) * olcek; };
        double olcek = 1.0;
        if (cizilen(1.0) > oda) {
            // sigmayan starts at 1.0, which has just been found too high, and sigan at the floor,
            // below which the scale does not go. The first try is (0.02 + 1) / 2 = 0.51, and each
            // try replaces one of the two ends.
            double sigan = enKucuk, sigmayan = 1.0;
            // Thirty halvings narrow the gap of 0.98 to less than a millionth of a point's
            // fraction, and the fixed count guarantees an end.
            for (int i = 0; i < 30; ++i) {
                const double orta = (sigan + sigmayan) / 2;
                (cizilen(orta) <= oda ? sigan : sigmayan) = orta;
            }
            // Takes the lower end and not the middle, since the middle could still be slightly too
            // high.
            olcek = sigan;
        }
        QPainter *p = b.ressam;
        p->save();
        p->translate(alan.topLeft());
        p->scale(olcek, olcek);
        // The width is divided by the scale because the painter multiplies it again, which gives
        // exactly the column's width on the page.
        ozet_->ciz(b, QRectF(0, 0, genislik / olcek, ozet_->yukseklik(b, genislik / olcek)));
        p->restore();
        // Placed from the bottom edge up, so the signatures stay at the foot however short the
        // summary is.
        imzalar_->ciz(b, QRectF(alan.left(), alan.bottom() - imzaYuksekligi, genislik, imzaYuksekligi));
    }

private:
    static constexpr double ara = 10;
    static constexpr double enKucuk = 0.02;
    OgePtr ozet_;
    OgePtr imzalar_;
};

// The heading over the body that fills the rest of the page.
class ProgramSayfasiIcerigi : public Oge
{
public:
    ProgramSayfasiIcerigi(OgePtr baslik, OgePtr govde) : baslik_(std::move(baslik)), govde_(std::move(govde)) {}
    double yukseklik(Baglam &, double) override { return 0; }
    void ciz(Baglam &b, const QRectF &alan) override
    {
        const double h = baslik_->yukseklik(b, alan.width());
        baslik_->ciz(b, QRectF(alan.left(), alan.top(), alan.width(), h));
        // The body starts right under the measured heading. If the heading takes the whole page,
        // the body gets a height of 0 and not a negative one.
        govde_->ciz(b, QRectF(alan.left(), alan.top() + h, alan.width(), std::max(0.0, alan.height() - h)));
    }

private:
    OgePtr baslik_;
    OgePtr govde_;
};

// A document that would have no page gets one that says why.
void bossaSayfa(PdfBelgesi &b, const RaporBasligi &cerceve, const QString &baslikMetni, const QString &ad,
                bool sayfaVar, const QString &mesaj)
{
    // The reports call this after their loop with a flag set by each page they added, so the
    // message page appears only in a document with no other page.
    if (sayfaVar)
        return;
    SayfaBicimi bicim = cerceve.duzen.bicim(SayfaBicimi::a4().yatay());
    bicim.kenar = cerceve.duzen.kenar(QMarginsF(22, 22, 22, 22));
    b.sayfaEkle(bicim, sutun({baslik(cerceve, baslikMetni, ad), pdf_raporlari::bosMesaj(mesaj)}));
}

} // namespace

PdfBelgesi belge(const RaporBasligi &cerceve, const QString &baslikMetni)
{
    PdfBelgesi b(cerceve.tema());
    b.baslikAyarla(baslikMetni);
    return b;
}

OgePtr altBilgi(const SayfaBaglami &sayfa)
{
    return metin(QStringLiteral("Sayfa %1 / %2").arg(sayfa.sayfa).arg(sayfa.sayfaSayisi),
                 yaziStili(7.5, false, pdf_raporlari::gri), Qt::AlignRight);
}

OgePtr baslik(const RaporBasligi &cerceve, const QString &baslikMetni, const QString &altBaslik)
{
    std::vector<OgePtr> satirlar{metin(pdf_raporlari::buyuk(cerceve.okulAdi), yaziStili(12.5, true), Qt::AlignHCenter),
                                 bosluk(3), metin(baslikMetni, yaziStili(12, true, mavi), Qt::AlignHCenter)};
    // Without a subtitle its gap goes too, so the heading does not keep an empty strip.
    if (!altBaslik.isEmpty()) {
        satirlar.push_back(bosluk(2));
        satirlar.push_back(metin(altBaslik, yaziStili(9, false, koyuGri), Qt::AlignHCenter));
    }
    satirlar.push_back(bosluk(8));
    return pdf_raporlari::logolu(cerceve, sutun(std::move(satirlar)), 38);
}

// Gives the names of an assignment's classes as one text, such as "9/A + 9/B" for a lesson taught
// to both. An id that is not found still takes its place, with an empty name.
QString subeler(const Okul &okul, const Atama &atama)
{
    QStringList adlar;
    for (const QString &id : okul.subeIdleri(atama)) {
        const Sube *s = okul.subeler.bul(id);
        adlar.append(s ? s->ad : QString());
    }
    return adlar.join(QStringLiteral(" + "));
}

// Names the rooms of a placement that are not a home room of one of its classes, so the timetable
// mentions a room when the lesson leaves the usual one. With home room 101 and a placement in 101
// and the laboratory, the result is the laboratory alone. For a joint lesson the home rooms of all
// its classes count.
QString derslik(const Okul &okul, const Atama &atama, const Yerlesim &y)
{
    QSet<QString> ana;
    for (const QString &id : okul.subeIdleri(atama))
        if (const Sube *s = okul.subeler.bul(id))
            for (const QString &d : s->anaDerslikler)
                ana.insert(d);
    QStringList adlar;
    for (const QString &id : y.derslikler) {
        if (ana.contains(id))
            continue;
        const Derslik *d = okul.derslikler.bul(id);
        adlar.append(d ? d->ad : QString());
    }
    return adlar.join(QStringLiteral(", "));
}

QString tarih(const RaporBasligi &cerceve)
{
    // A date that cannot be formatted is printed as it was given, so it does not stop the report.
    // Exceptions other than std::runtime_error pass on to the caller.
    try {
        return pdf_raporlari::tarih(cerceve.bugun);
    } catch (const std::runtime_error &) {
        return cerceve.bugun;
    }
}

// Rows come from the bell set and columns from the school's days; a cell is drawn when its key
// matches one of each. An empty bell set gives a table with just its heading row.
OgePtr haftalikTablo(const Okul &okul, const ZilTakimi &zil, const HaftalikHucreler &hucreler, const PdfDuzeni &duzen)
{
    // The factor goes into the smallest sizes below as well as the normal ones, so shrinking keeps
    // its proportion at every font setting.
    const double s = duzen.yazi();
    std::vector<SutunGenisligi> sutunlar{SutunGenisligi::sabit(58)};
    TabloSatiri baslikSatiri;
    baslikSatiri.zemin = basZemini;
    auto baslikHucresi = [&](const QString &metinDegeri) {
        KutuStili k;
        k.ic = QMarginsF(2, 4, 2, 4);
        k.hiza = Qt::AlignCenter;
        return pdf::Hucre{kutu(metin(metinDegeri, yaziStili(8.5 * s, true), Qt::AlignHCenter), k)};
    };
    baslikSatiri.hucreler.push_back(baslikHucresi(QStringLiteral("Ders")));
    // Each day adds one column width and one heading cell together, which keeps the two lists the
    // same length.
    for (qsizetype g = 0; g < okul.gunler.size(); ++g) {
        sutunlar.push_back(SutunGenisligi::oranli());
        baslikSatiri.hucreler.push_back(baslikHucresi(gunBasligi(okul, g)));
    }

    std::vector<TabloSatiri> satirlar;
    QList<DersSaati> saatler;
    for (const auto &[sira, satir] : zil.saatler)
        saatler.append(satir);
    // Sorting by period number makes the row order independent of how the bell set stores its
    // periods.
    std::sort(saatler.begin(), saatler.end(), [](const DersSaati &a, const DersSaati &b) { return a.sira < b.sira; });
    for (const DersSaati &saat : std::as_const(saatler)) {
        TabloSatiri satir;
        KutuStili ilk;
        ilk.ic = QMarginsF(3, duzen.satir() + 2, 3, duzen.satir() + 2);
        ilk.hiza = Qt::AlignCenter;
        ilk.zemin = acikZemin;
        satir.hucreler.push_back(pdf::Hucre{kutu(
            sutun({metin(QString::number(saat.sira) + QStringLiteral(". ders"), yaziStili(8 * s, true), Qt::AlignHCenter),
                   metin(saatMetni(saat.baslangic) + QLatin1Char('-') + saatMetni(saat.bitis),
                         yaziStili(6.8 * s, false, koyuGri), Qt::AlignHCenter)},
                  Qt::AlignHCenter),
            ilk)});
        for (qsizetype g = 0; g < okul.gunler.size(); ++g) {
            std::vector<OgePtr> girdiler;
            // A period without lessons yields an empty list and so an empty cell, which keeps the
            // row as long as the heading. Several entries in one period, such as two groups with
            // different lessons, are stacked in the same cell.
            for (const auto &[baslikMetni, altMetin] : hucreler.value(::Hucre{g, saat.sira})) {
                // A long lesson or room name is made smaller, never cut.
                girdiler.push_back(kuculenMetin(baslikMetni, yaziStili(8 * s, true), Qt::AlignHCenter, 2, 5.5 * s));
                if (!altMetin.isEmpty())
                    girdiler.push_back(
                        kuculenMetin(altMetin, yaziStili(7 * s, false, koyuGri), Qt::AlignHCenter, 2, 5 * s));
            }
            satir.hucreler.push_back(pdf::Hucre{hucreIcerigi(std::move(girdiler), duzen)});
        }
        satirlar.push_back(std::move(satir));
    }
    return std::make_shared<pdf::Tablo>(std::move(sutunlar), std::vector<TabloSatiri>{baslikSatiri}, std::move(satirlar),
                                   0.6, tabloCizgisi);
}

// Builds the small table of the side column. basliklar, oranlar and each row must have the same
// number of entries, since cells are matched to columns by position.
OgePtr ozetTablo(const QStringList &basliklar, const QList<QStringList> &satirlar, const PdfDuzeni &duzen,
                 const std::vector<double> &oranlar)
{
    std::vector<SutunGenisligi> sutunlar;
    for (double oran : oranlar)
        sutunlar.push_back(SutunGenisligi::oranli(oran));
    auto hucre = [](const QString &m, const YaziStili &stil) {
        KutuStili k;
        k.ic = QMarginsF(2, 2, 2, 2);
        return pdf::Hucre{kutu(metin(m, stil), k)};
    };
    TabloSatiri baslikSatiri;
    baslikSatiri.zemin = basZemini;
    for (const QString &b : basliklar)
        baslikSatiri.hucreler.push_back(hucre(b, yaziStili(6.8 * duzen.yazi(), true)));
    std::vector<TabloSatiri> govde;
    for (const QStringList &s : satirlar) {
        TabloSatiri satir;
        for (const QString &m : s)
            satir.hucreler.push_back(hucre(m, yaziStili(6.6 * duzen.yazi())));
        govde.push_back(std::move(satir));
    }
    return std::make_shared<pdf::Tablo>(std::move(sutunlar), std::vector<TabloSatiri>{baslikSatiri}, std::move(govde), 0.5,
                                   cizgiGrisi);
}

OgePtr imza(const QString &etiket, const QString &ad, const QString &unvan)
{
    YaziStili etiketStili = yaziStili(9, true);
    etiketStili.harfAraligi = 0.6;
    // The gap between label and name leaves room for the signature itself. An empty name is
    // replaced by the filler from pdf_raporlari, so the block keeps its shape.
    return sutun({metin(etiket, etiketStili, Qt::AlignHCenter), bosluk(26),
                  metin(ad.isEmpty() ? pdf_raporlari::noktalar : ad, yaziStili(9.5, true), Qt::AlignHCenter),
                  metin(unvan, yaziStili(8.5), Qt::AlignHCenter)},
                 Qt::AlignHCenter);
}

// Adds exactly one page. The nested elements measure and scale themselves when the page is drawn,
// so the caller need not check whether its table or summary fits.
void programSayfasi(PdfBelgesi &b, const RaporBasligi &cerceve, const QString &baslikMetni, const QString &programAdi,
                    OgePtr tablo, OgePtr yanSutun)
{
    SayfaBicimi bicim = cerceve.duzen.bicim(SayfaBicimi::a4().yatay());
    bicim.kenar = cerceve.duzen.kenar(QMarginsF(22, 22, 22, 22));
    b.sayfaEkle(bicim, std::make_shared<ProgramSayfasiIcerigi>(
                           baslik(cerceve, baslikMetni, programAdi),
                           std::make_shared<ProgramGovdesi>(std::move(tablo), std::move(yanSutun))));
}

// For each class the placements fill the weekly cells and the assignments fill the summary. The
// two are independent: a lesson that has not been placed still counts in the summary and its
// total.
PdfBelgesi subeProgramlariPdf(const RaporBasligi &cerceve, const ProgramBelgesi &program, const QString &ad)
{
    const Okul &okul = program.okul;
    PdfBelgesi b = belge(cerceve, QStringLiteral("Şube ders programları"));
    const QString unvan = cerceve.mudurUnvani.isEmpty() ? QStringLiteral("Okul Müdürü") : cerceve.mudurUnvani;
    bool sayfaVar = false;
    for (const auto &[subeId, sube] : okul.subeler) {
        HaftalikHucreler hucreler;
        for (const Yerlesim &y : program.yerlesimler) {
            // A placement whose assignment is unknown is skipped, as is one that does not involve
            // this class.
            const Atama *atama = okul.atamalar.bul(y.atama);
            if (!atama || !okul.subeIdleri(*atama).contains(subeId))
                continue;
            QStringList grupAdlari;
            for (const QString &g : atama->gruplar)
                if (const Grup *grup = okul.gruplar.bul(g); grup && grup->sube == subeId && grup->bolum != 0)
                    grupAdlari.append(grup->ad);
            const QString grupMetni = grupAdlari.join(QStringLiteral(", "));
            const QString baslikMetni = grupMetni.isEmpty() ? atama->ad
                                                            : atama->ad + QStringLiteral(" (") + grupMetni + QLatin1Char(')');
            const QString alt = birlesik({ogretmenAdlari(okul, *atama), derslik(okul, *atama, y)}, QStringLiteral(" · "));
            // One placement can cover several periods; its text is added to each of them and does
            // not replace what is already there.
            for (qint64 saat : y.saatler())
                hucreler[::Hucre{y.gun, saat}].append({baslikMetni, alt});
        }
        QList<QStringList> ozet;
        qint64 toplam = 0;
        for (const auto &[atamaId, atama] : okul.atamalar) {
            if (atama.programDisi || !okul.subeIdleri(atama).contains(subeId))
                continue;
            ozet.append({atama.ad, QString::number(atama.haftalikSaat()), ogretmenAdlari(okul, atama)});
            toplam += atama.haftalikSaat();
        }
        // This check must come before the total row is added, because that row would make the
        // summary non-empty and give every class a page.
        if (hucreler.isEmpty() && ozet.isEmpty())
            continue;
        ozet.append({QStringLiteral("TOPLAM"), QString::number(toplam), QString()});
        // Classes can use different bell sets, so each page looks up its own; an unknown one falls
        // back to the empty set.
        const ZilTakimi *zil = okul.zil.bul(sube.zil);
        const OgePtr yan = std::make_shared<OzetVeImzalar>(
            ozetTablo({QStringLiteral("Ders"), QStringLiteral("Saat"), QStringLiteral("Öğretmen")}, ozet, cerceve.duzen,
                      {3.0, 0.8, 2.6}),
            sutun({imza(QStringLiteral("DÜZENLEYEN"), cerceve.yardimcilar.value(QStringLiteral("ders_programi")),
                        QStringLiteral("Müdür Yardımcısı")),
                   bosluk(14),
                   imza(QStringLiteral("UYGUNDUR"), cerceve.mudurAdi, unvan + QLatin1Char('\n') + tarih(cerceve))}));
        programSayfasi(b, cerceve, pdf_raporlari::buyuk(sube.ad) + QStringLiteral(" ŞUBESİ HAFTALIK DERS PROGRAMI"), ad,
                       haftalikTablo(okul, zil ? *zil : bosZil(), hucreler, cerceve.duzen), yan);
        sayfaVar = true;
    }
    bossaSayfa(b, cerceve, QStringLiteral("ŞUBE HAFTALIK DERS PROGRAMLARI"), ad, sayfaVar,
               QStringLiteral("Yazdırılacak şube programı yok."));
    return b;
}

// Works like the class report, seen from the teacher: cells show the classes and rooms, and the
// summary keeps lessons and duties apart.
PdfBelgesi ogretmenProgramlariPdf(const RaporBasligi &cerceve, const ProgramBelgesi &program, const QString &ad)
{
    const Okul &okul = program.okul;
    PdfBelgesi b = belge(cerceve, QStringLiteral("Öğretmen ders programları"));
    // The school's first bell set is used for every teacher's page, unlike the class pages, which
    // follow the class's own.
    const ZilTakimi &zil = okul.zil.ilk() ? *okul.zil.ilk() : bosZil();
    const QString unvan = cerceve.mudurUnvani.isEmpty() ? QStringLiteral("Okul Müdürü") : cerceve.mudurUnvani;
    const QString yardimci = cerceve.yardimcilar.value(QStringLiteral("ders_programi"));
    bool sayfaVar = false;
    for (const auto &[ogretmenId, ogretmen] : okul.ogretmenler) {
        QList<QStringList> ozet;
        qint64 dersSaati = 0, gorevSaati = 0;
        for (const auto &[atamaId, atama] : okul.atamalar) {
            if (atama.programDisi || !atama.ogretmenler.contains(ogretmenId))
                continue;
            ozet.append({atama.ad, atama.gorev() ? QStringLiteral("görev") : subeler(okul, atama),
                         QString::number(atama.haftalikSaat())});
            (atama.gorev() ? gorevSaati : dersSaati) += atama.haftalikSaat();
        }
        HaftalikHucreler hucreler;
        for (const Yerlesim &y : program.yerlesimler) {
            const Atama *atama = okul.atamalar.bul(y.atama);
            if (!atama || !atama->ogretmenler.contains(ogretmenId))
                continue;
            // A duty shows no classes, and birlesik() then drops the separator too, leaving just
            // the room if there is one.
            const QString ayrinti = birlesik({atama->gorev() ? QString() : subeler(okul, *atama), derslik(okul, *atama, y)},
                                             QStringLiteral(" · "));
            for (qint64 saat : y.saatler())
                hucreler[::Hucre{y.gun, saat}].append({atama->ad, ayrinti});
        }
        // As in the class report, the test has to run before the total row goes in.
        if (ozet.isEmpty() && hucreler.isEmpty())
            continue;
        ozet.append({QStringLiteral("TOPLAM (ders ") + QString::number(dersSaati) + QStringLiteral(", görev ")
                         + QString::number(gorevSaati) + QLatin1Char(')'),
                     QString(), QString::number(dersSaati + gorevSaati)});
        const OgePtr imzalar = satir({{imza(QStringLiteral("TEBLİĞ EDEN"), yardimci, QStringLiteral("Müdür Yardımcısı")), 1},
                                      {yatayBosluk(6)},
                                      {imza(QStringLiteral("TEBELLÜĞ EDEN"), ogretmen.ad,
                                            QStringLiteral("Öğretmen · ") + tarih(cerceve)),
                                       1}});
        const OgePtr yan = std::make_shared<OzetVeImzalar>(
            ozetTablo({QStringLiteral("Ders / görev"), QStringLiteral("Şube"), QStringLiteral("Saat")}, ozet,
                      cerceve.duzen, {2.6, 2.0, 0.8}),
            sutun({imzalar, bosluk(14), imza(QStringLiteral("UYGUNDUR"), cerceve.mudurAdi, unvan)}));
        programSayfasi(b, cerceve, pdf_raporlari::buyuk(ogretmen.ad) + QStringLiteral(" HAFTALIK DERS PROGRAMI"), ad,
                       haftalikTablo(okul, zil, hucreler, cerceve.duzen), yan);
        sayfaVar = true;
    }
    bossaSayfa(b, cerceve, QStringLiteral("ÖĞRETMEN HAFTALIK DERS PROGRAMLARI"), ad, sayfaVar,
               QStringLiteral("Yazdırılacak öğretmen programı yok."));
    return b;
}

// Draws the whole school on one wide table, with a line for each teacher or each class depending
// on ogretmen. The texts are collected in one pass over the placements, then the lines are built
// from them.
PdfBelgesi carsafPdf(const RaporBasligi &cerceve, const ProgramBelgesi &program, const QString &ad, bool ogretmen)
{
    const Okul &okul = program.okul;
    const PdfDuzeni &duzen = cerceve.duzen;
    PdfBelgesi b = belge(cerceve, ogretmen ? QStringLiteral("Öğretmen çarşafı") : QStringLiteral("Şube çarşafı"));
    const QString baslikMetni = ogretmen ? QStringLiteral("ÖĞRETMEN ÇARŞAF PROGRAMI") : QStringLiteral("ŞUBE ÇARŞAF PROGRAMI");

    // The longest bell set decides the number of columns for every day: sets ending at periods 8
    // and 10 give 10 columns a day, so all lines share one grid.
    qint64 saatSayisi = 0;
    for (const auto &[id, zil] : okul.zil)
        saatSayisi = std::max(saatSayisi, zil.enSonSira());
    const qint64 gunSayisi = okul.gunler.size();

    // Everyone gets a line here, also those without a single lesson.
    QList<std::pair<QString, QString>> satirlar;
    if (ogretmen)
        for (const auto &[id, o] : okul.ogretmenler)
            satirlar.append({id, o.ad});
    else
        for (const auto &[id, s] : okul.subeler)
            satirlar.append({id, s.ad});

    QHash<QString, QHash<::Hucre, QString>> metinler;
    for (const Yerlesim &y : program.yerlesimler) {
        const Atama *atama = okul.atamalar.bul(y.atama);
        if (!atama)
            continue;
        // A lesson with two teachers or two classes is written into the line of each of them.
        const QStringList sahipler = ogretmen ? atama->ogretmenler : okul.subeIdleri(*atama);
        const QString metinDegeri = ogretmen && !atama->gorev()
            ? subeler(okul, *atama) + QLatin1Char('\n') + dersMetni(*atama)
            : dersMetni(*atama);
        for (const QString &sahip : sahipler) {
            // The reference stays valid through the inner loop, because nothing is added to
            // metinler itself until the next owner.
            QHash<::Hucre, QString> &hucreler = metinler[sahip];
            for (qint64 saat : y.saatler()) {
                QString &h = hucreler[::Hucre{y.gun, saat}];
                // Lessons that meet in one period share the cell: "MAT" followed by "FEN" becomes
                // "MAT/FEN", which CarsafKutusu then shrinks to fit.
                h = h.isEmpty() ? metinDegeri : h + QLatin1Char('/') + metinDegeri;
            }
        }
    }

    SayfaBicimi bicim = duzen.bicim(SayfaBicimi{QSizeF(1190.55, 841.89), {}});
    bicim.kenar = duzen.kenar(QMarginsF(18, 18, 18, 18));
    const double h = duzen.satir() + 22;
    // Without days or periods the sheet has its names and no cells.
    const qint64 hucreSayisi = gunSayisi * saatSayisi;
    // With a content width of 1092 and 5 days of 8 periods, a cell is (1092 - 92) / 40 = 25 wide.
    // The check avoids a division by zero when there are no days or no periods.
    const double c = hucreSayisi > 0 ? (bicim.icerik().width() - adGenisligi) / double(hucreSayisi) : 0;
    auto hucre = [&](const QString &m, const KutuSecenegi &s) -> OgePtr {
        return std::make_shared<CarsafKutusu>(c, h, m, s, duzen.yazi());
    };

    // The two header lines, made once and drawn on every page.
    std::vector<SatirOgesi> gunler{{yatayBosluk(adGenisligi)}};
    std::vector<SatirOgesi> saatler{{yatayBosluk(adGenisligi)}};
    for (qint64 g = 0; g < gunSayisi && saatSayisi > 0; ++g) {
        KutuStili k;
        // A day heading spans its periods exactly: 8 cells of 25 make 200. Any other width would
        // shift the later days against the cells below.
        k.genislik = c * double(saatSayisi);
        k.ic = QMarginsF(0, 2, 0, 2);
        k.zemin = gunZemini;
        k.cerceve = 1.2;
        k.kenarlar = Qt::LeftEdge;
        k.hiza = Qt::AlignCenter;
        gunler.push_back({kutu(metin(gunBasligi(okul, g), yaziStili(7.5 * duzen.yazi(), true), Qt::AlignHCenter), k)});
        // Periods are counted from 1, unlike days, and the first one of each day carries the black
        // line.
        for (qint64 p = 1; p <= saatSayisi; ++p)
            saatler.push_back({hucre(QString::number(p), {6.5, true, acikZemin, p == 1})});
    }
    const OgePtr gunSatiri = satir(std::move(gunler));
    const OgePtr saatSatiri = satir(std::move(saatler));

    std::vector<OgePtr> govde;
    for (const auto &[id, adi] : std::as_const(satirlar)) {
        // The box is as high as its line (`CarsafSatiri`).
        KutuStili k;
        k.genislik = adGenisligi;
        k.zemin = acikZemin;
        k.cerceve = 0.3;
        k.cerceveRengi = cizgiGrisi;
        k.kenarlar = Qt::BottomEdge;
        k.ic = QMarginsF(3, 0, 3, 0);
        k.hiza = Qt::AlignLeft | Qt::AlignVCenter;
        OgePtr adKutusu =
            kutu(kuculenMetin(adi, yaziStili(6.5 * duzen.yazi(), true), Qt::AlignLeft, 2, 4.5 * duzen.yazi()), k);
        const QHash<::Hucre, QString> bos;
        // An owner without lessons has no entry in metinler; bos gives the reference an empty
        // table to point to, so the line is drawn with blank cells.
        const auto it = metinler.constFind(id);
        const QHash<::Hucre, QString> &hucreler = it == metinler.cend() ? bos : *it;
        std::vector<OgePtr> ogeler;
        // Days outside and periods inside, the same order as the header lines; the cells carry no
        // position of their own, so this order alone puts them under the right heading.
        for (qint64 g = 0; g < gunSayisi; ++g)
            for (qint64 p = 1; p <= saatSayisi; ++p)
                ogeler.push_back(hucre(hucreler.value(::Hucre{g, p}), {5.6, false, std::nullopt, p == 1}));
        govde.push_back(std::make_shared<CarsafSatiri>(std::move(adKutusu), std::move(ogeler), h));
    }

    b.akisEkle(
        bicim, std::move(govde),
        [ilkBaslik = baslik(cerceve, baslikMetni, ad), gunSatiri, saatSatiri](const SayfaBaglami &sayfa) {
            std::vector<OgePtr> parcalar;
            // The title stands on the first page alone, while the day and period lines return on
            // each page so that the columns can be read there too.
            if (sayfa.sayfa == 1)
                parcalar.push_back(ilkBaslik);
            parcalar.push_back(gunSatiri);
            parcalar.push_back(saatSatiri);
            return sutun(std::move(parcalar));
        },
        [](const SayfaBaglami &sayfa) { return altBilgi(sayfa); });
    return b;
}

} // namespace ders_programi_pdf
