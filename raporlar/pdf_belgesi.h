#pragma once

// A small layout layer on QPdfWriter + QPainter: blocks that measure
// themselves for a width and draw into a rectangle, tables whose header rows
// repeat on every page, page flow, and per-page header and footer built with
// the page number and the page count (known after a first, measuring pass).
// All sizes are PDF points.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace pdf {

// A page's size and its own margins, in points.
struct SayfaBicimi
{
    QSizeF boyut;
    QMarginsF kenar;

    bool yatayMi() const { return boyut.width() > boyut.height(); }
    SayfaBicimi yatay() const;
    SayfaBicimi dikey() const;
    QRectF icerik() const;

    // A4 portrait (595.28 x 841.89) with the same margin on every side.
    static SayfaBicimi a4(double kenar = 0);

    bool operator==(const SayfaBicimi &) const = default;
};

// The document's two font families (registered application fonts).
struct Tema
{
    QString duz;
    QString kalin;
};

struct YaziStili
{
    double boyut = 10;
    bool kalin = false;
    bool italik = false;
    QColor renk = Qt::black;
    double harfAraligi = 0;
    // Extra space between the lines of one text.
    double satirAraligi = 0;
};

// The report documents' dark grey text and blue headings.
inline const QColor koyuGri{0x42, 0x42, 0x42};
inline const QColor mavi{0x15, 0x65, 0xC0};

// The usual style: a size, bold or not, a colour.
YaziStili yaziStili(double boyut, bool kalin = false, QColor renk = Qt::black);

// What an element needs to measure and to draw itself.
struct Baglam
{
    const Tema *tema = nullptr;
    QPaintDevice *aygit = nullptr;
    QPainter *ressam = nullptr; // none while measuring
    int sayfa = 0;              // from 1
    int sayfaSayisi = 0;

    QFont yaziTipi(const YaziStili &stil) const;
};

class Oge
{
public:
    virtual ~Oge() = default;
    // Height for the given width.
    virtual double yukseklik(Baglam &b, double genislik) = 0;
    // The width the element asks for in a row when it is neither fixed nor
    // flexible (a text's longest line).
    virtual double dogalGenislik(Baglam &) { return 0; }
    // A fixed width, when the element has one: containers then place it
    // by their alignment instead of stretching it.
    virtual std::optional<double> sabitGenislik() const { return std::nullopt; }
    // Draws into the rectangle (its height may exceed yukseklik).
    virtual void ciz(Baglam &b, const QRectF &alan) = 0;
};
using OgePtr = std::shared_ptr<Oge>;

class Metin : public Oge
{
public:
    Metin(QString metin, YaziStili stil, Qt::Alignment hiza = Qt::AlignLeft, int enFazlaSatir = 0);
    // A text held to `enFazlaSatir` lines is made smaller, down to `enKucuk`
    // points, until all of it fits; past that it takes more lines rather
    // than lose its end (a long name on a card is never cut), and a word
    // wider than the line is broken rather than run over the box's edge.
    void kucultulebilir(double enKucuk) { enKucuk_ = enKucuk; }
    double yukseklik(Baglam &b, double genislik) override;
    double dogalGenislik(Baglam &b) override;
    void ciz(Baglam &b, const QRectF &alan) override;

    const QString &metin() const { return metin_; }
    const YaziStili &stil() const { return stil_; }
    Qt::Alignment hiza() const { return hiza_; }

private:
    struct Dizilim;
    std::shared_ptr<Dizilim> diz(Baglam &b, double genislik);

    QString metin_;
    YaziStili stil_;
    Qt::Alignment hiza_;
    int enFazlaSatir_;
    std::optional<double> enKucuk_;
    std::shared_ptr<Dizilim> onbellek_;
};

// Padding, fill, border (all or some sides, solid or dashed), fixed size,
// and the child's vertical placement when the box is taller than the child.
struct KutuStili
{
    QMarginsF ic;
    std::optional<QColor> zemin;
    double cerceve = 0;
    QColor cerceveRengi = Qt::black;
    Qt::Edges kenarlar = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    bool kesikli = false;
    double kesik = 3;
    double kesikAralik = 3;
    std::optional<double> genislik;
    std::optional<double> yukseklik;
    Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignTop;
};

class Kutu : public Oge
{
public:
    Kutu(OgePtr icerik, KutuStili stil);
    double yukseklik(Baglam &b, double genislik) override;
    double dogalGenislik(Baglam &b) override;
    std::optional<double> sabitGenislik() const override { return stil_.genislik; }
    void ciz(Baglam &b, const QRectF &alan) override;

    const KutuStili &stil() const { return stil_; }
    const OgePtr &icerik() const { return icerik_; }

private:
    OgePtr icerik_;
    KutuStili stil_;
};

// Children one under the other, stretched to the full width unless they have
// a fixed width (then placed by `hiza`). Space beyond the children's heights
// goes to the flexible children (Esnek), or stays below them.
class Sutun : public Oge
{
public:
    explicit Sutun(std::vector<OgePtr> cocuklar, Qt::Alignment hiza = Qt::AlignLeft);
    double yukseklik(Baglam &b, double genislik) override;
    double dogalGenislik(Baglam &b) override;
    void ciz(Baglam &b, const QRectF &alan) override;

private:
    std::vector<OgePtr> cocuklar_;
    Qt::Alignment hiza_;
};

// A flexible gap: in a column it takes the space left over.
class Esnek : public Oge
{
public:
    double yukseklik(Baglam &, double) override { return 0; }
    void ciz(Baglam &, const QRectF &) override {}
};

// Children side by side: fixed widths first, then the natural widths of the
// plain ones, the rest shared by the flexible ones.
struct SatirOgesi
{
    OgePtr oge;
    double esnek = 0;
};

enum class AnaHiza { Bas, Orta, Son, Yayili };

class Satir : public Oge
{
public:
    Satir(std::vector<SatirOgesi> cocuklar, AnaHiza ana = AnaHiza::Bas,
          Qt::Alignment capraz = Qt::AlignTop);
    double yukseklik(Baglam &b, double genislik) override;
    double dogalGenislik(Baglam &b) override;
    void ciz(Baglam &b, const QRectF &alan) override;

private:
    std::vector<double> genislikler(Baglam &b, double genislik);

    std::vector<SatirOgesi> cocuklar_;
    AnaHiza ana_;
    Qt::Alignment capraz_;
};

class Bosluk : public Oge
{
public:
    explicit Bosluk(double yukseklik, std::optional<double> genislik = std::nullopt);
    double yukseklik(Baglam &, double) override { return yukseklik_; }
    double dogalGenislik(Baglam &) override { return genislik_.value_or(0); }
    std::optional<double> sabitGenislik() const override { return genislik_; }
    void ciz(Baglam &, const QRectF &) override {}

private:
    double yukseklik_;
    std::optional<double> genislik_;
};

// A horizontal rule of the given thickness, centred in a band.
class Cizgi : public Oge
{
public:
    Cizgi(double kalinlik, QColor renk, double bant = 0);
    double yukseklik(Baglam &, double) override;
    void ciz(Baglam &b, const QRectF &alan) override;

private:
    double kalinlik_;
    QColor renk_;
    double bant_;
};

// A picture scaled to fit its box without distortion, centred in it.
class Resim : public Oge
{
public:
    Resim(QImage resim, QSizeF kutu);
    double yukseklik(Baglam &, double) override { return kutu_.height(); }
    double dogalGenislik(Baglam &) override { return kutu_.width(); }
    std::optional<double> sabitGenislik() const override { return kutu_.width(); }
    void ciz(Baglam &b, const QRectF &alan) override;

private:
    QImage resim_;
    QSizeF kutu_;
};

// A block with another drawn over its top left corner; the block alone
// decides the size.
class Yigin : public Oge
{
public:
    Yigin(OgePtr alt, OgePtr ust, QSizeF ustBoyut);
    double yukseklik(Baglam &b, double genislik) override;
    double dogalGenislik(Baglam &b) override;
    void ciz(Baglam &b, const QRectF &alan) override;

private:
    OgePtr alt_;
    OgePtr ust_;
    QSizeF ustBoyut_;
};

// Starts a new page in a page flow.
class SayfaSonu : public Oge
{
public:
    double yukseklik(Baglam &, double) override { return 0; }
    void ciz(Baglam &, const QRectF &) override {}
};

// Starts a new page in a page flow unless at least `gerekli` points are
// left on the current one.
class KosulluSayfaSonu : public Oge
{
public:
    explicit KosulluSayfaSonu(double gerekli) : gerekli_(gerekli) {}
    double gerekli() const { return gerekli_; }
    double yukseklik(Baglam &, double) override { return 0; }
    void ciz(Baglam &, const QRectF &) override {}

private:
    double gerekli_;
};

// Keeps the next `adet` blocks of a page flow on one page with the first
// part of the block after them (a table's header and first row): a heading
// never stands alone at the foot of a page.
class SonrakiyleBirlikte : public Oge
{
public:
    explicit SonrakiyleBirlikte(int adet) : adet_(adet) {}
    int adet() const { return adet_; }
    double yukseklik(Baglam &, double) override { return 0; }
    void ciz(Baglam &, const QRectF &) override {}

private:
    int adet_;
};

struct SutunGenisligi
{
    bool esnek = false;
    double deger = 1; // points, or the flex share

    static SutunGenisligi sabit(double nokta) { return {false, nokta}; }
    static SutunGenisligi oranli(double pay = 1) { return {true, pay}; }
};

struct Hucre
{
    OgePtr icerik;
    int kapla = 1; // columns spanned
};

struct TabloSatiri
{
    std::vector<Hucre> hucreler;
    std::optional<QColor> zemin;
};

// A table: fixed and flexible columns, borders, header rows that are drawn
// again on every page the table continues on. In a page flow it breaks
// between rows.
class Tablo : public Oge
{
public:
    Tablo(std::vector<SutunGenisligi> sutunlar, std::vector<TabloSatiri> baslik,
          std::vector<TabloSatiri> satirlar, double cerceve = 0.5, QColor cerceveRengi = Qt::black);
    double yukseklik(Baglam &b, double genislik) override;
    void ciz(Baglam &b, const QRectF &alan) override;

    // Heights of the header and of every row, for a width.
    double baslikYuksekligi(Baglam &b, double genislik);
    const std::vector<double> &satirYukseklikleri(Baglam &b, double genislik);
    // Draws the header, then rows [ilk, son).
    void parcaCiz(Baglam &b, const QRectF &alan, size_t ilk, size_t son);
    size_t satirSayisi() const { return satirlar_.size(); }

private:
    std::vector<double> sutunGenislikleri(double genislik) const;
    double satirCiz(Baglam &b, const TabloSatiri &satir, const std::vector<double> &genislikler,
                    double x, double y, double yukseklik);
    double satirOlc(Baglam &b, const TabloSatiri &satir, const std::vector<double> &genislikler);

    std::vector<SutunGenisligi> sutunlar_;
    std::vector<TabloSatiri> baslik_;
    std::vector<TabloSatiri> satirlar_;
    double cerceve_;
    QColor cerceveRengi_;
    double olculenGenislik_ = -1;
    std::vector<double> baslikYukseklikleri_;
    std::vector<double> yukseklikler_;
};

// What the header and footer of a page are built from.
struct SayfaBaglami
{
    int sayfa = 1;
    int sayfaSayisi = 1;
};
using SayfaParcasi = std::function<OgePtr(const SayfaBaglami &)>;

struct BelgeSonucu
{
    QByteArray bayt;
    int sayfa = 0;
    // The first page's format; none when the document has no page.
    std::optional<SayfaBicimi> ilkBicim;
};

class PdfBelgesi
{
public:
    explicit PdfBelgesi(Tema tema);

    void baslikAyarla(const QString &baslik) { baslik_ = baslik; }
    void yazarAyarla(const QString &yazar) { yazar_ = yazar; }
    const QString &baslik() const { return baslik_; }
    const QString &yazar() const { return yazar_; }
    const Tema &tema() const { return tema_; }

    // One page whose content fills the area inside the margins.
    void sayfaEkle(const SayfaBicimi &bicim, OgePtr icerik);
    // Pages made by flowing the blocks down the area between header and
    // footer; tables break between rows.
    void akisEkle(const SayfaBicimi &bicim, std::vector<OgePtr> govde, SayfaParcasi ust = {},
                  SayfaParcasi alt = {});
    // How many pages `akisEkle` with the same arguments makes, found by the
    // very layout the document uses, without drawing; the run's pages are
    // numbered from 1 for its header and footer. A builder uses it to choose
    // between layouts before it adds the run. The blocks keep what they
    // measured and may be added afterwards.
    int akisSayfaSayisi(const SayfaBicimi &bicim, const std::vector<OgePtr> &govde, const SayfaParcasi &ust = {},
                        const SayfaParcasi &alt = {}) const;

    // Lays the pages out, then draws them; throws std::runtime_error when the
    // PDF cannot be written.
    BelgeSonucu olustur() const;

private:
    struct Bolum
    {
        SayfaBicimi bicim;
        std::vector<OgePtr> govde;
        SayfaParcasi ust;
        SayfaParcasi alt;
        bool tekSayfa = false;
    };

    Tema tema_;
    QString baslik_;
    QString yazar_;
    std::vector<Bolum> bolumler_;
};

// Convenience makers for builders.
OgePtr metin(const QString &metin, const YaziStili &stil, Qt::Alignment hiza = Qt::AlignLeft,
             int enFazlaSatir = 0);
// A text held to `enFazlaSatir` lines that is made smaller, down to
// `enKucuk` points, rather than lose its end.
OgePtr kuculenMetin(const QString &metin, const YaziStili &stil, Qt::Alignment hiza, int enFazlaSatir, double enKucuk);
OgePtr kutu(OgePtr icerik, const KutuStili &stil);
OgePtr sutun(std::vector<OgePtr> cocuklar, Qt::Alignment hiza = Qt::AlignLeft);
OgePtr satir(std::vector<SatirOgesi> cocuklar, AnaHiza ana = AnaHiza::Bas,
             Qt::Alignment capraz = Qt::AlignTop);
OgePtr bosluk(double yukseklik);
OgePtr yatayBosluk(double genislik);
OgePtr esnek();

} // namespace pdf
