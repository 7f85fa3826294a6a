/*
 * Draws the home page: a welcome band, warnings, module cards and, for administrators, a second
 * grid of cards. AnaMenu::insa is the hub; the data's, session's and clock's changes lead to it,
 * and it updates what stands there instead of starting over. The band is kept by a key of its
 * texts, the warnings box by box, the cards through Izgara::guncelle. Cards paint themselves from
 * texts measured by olc, and Izgara places them without a layout. Since the user may be about to
 * click, insa ends by bringing the cards back to where they were on the screen.
 */
#include "ekranlar/kabuk/ana_menu.h"

#include "bilesenler/bolum_ikonlari.h"
#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cekerek_yenileme.h"
#include "bilesenler/cipler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/marka_parcalari.h"
#include "bilesenler/ortak.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/kabuk/ana_sayfa_verisi.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/program_bilgisi.h"
#include "cekirdek/ortak/tazelenir.h"
#include "theme/app_theme.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <utility>

namespace {

constexpr int sutunGenisligi = 880;

// `yeni` takes the place of `eski` in the layout of their parent; `eski`
// leaves the page at once and is deleted once the running handler is done.
void anaParcaDegistir(QWidget *eski, QWidget *yeni)
{
    // replaceWidget hands back the layout item of the old widget, which the caller has to delete;
    // the widget itself is not deleted with it.
    delete eski->parentWidget()->layout()->replaceWidget(eski, yeni);
    yeni->show();
    eski->hide();
    eski->setParent(nullptr);
    eski->deleteLater();
}

// For a part that gets no successor. Losing its parent also takes the widget out of the layout,
// and deleteLater lets a click handler of that same widget finish first.
void anaParcaKaldir(QWidget *eski)
{
    eski->hide();
    eski->setParent(nullptr);
    eski->deleteLater();
}
// The card's inner margin, the side of its icon tile and its least width. olc and paintEvent both
// build on the first two, so measured and painted positions move together.
constexpr int kartBoslugu = 18;
constexpr int karo = 64;
constexpr int enDarKart = 180;
const QColor lacivert = QColor::fromRgba(AppTheme::lacivert);

// Lays text out in at most `enCok` lines of the width, the last one cut with
// an ellipsis; gives the lines' texts.
QStringList satirlar(const QString &metin, const QFont &yazi, double genislik, int enCok)
{
    // Wraps each paragraph by itself and collects lines until the limit. Text that fits comes back
    // whole, in fewer lines than allowed.
    QStringList sonuc;
    const QFontMetricsF olcu(yazi);
    for (const QString &paragraf : metin.split(QLatin1Char('\n'))) {
        QTextLayout duzen(paragraf, yazi);
        duzen.beginLayout();
        for (QTextLine satir = duzen.createLine(); satir.isValid(); satir = duzen.createLine()) {
            satir.setLineWidth(genislik);
            // This is the last line allowed, so it takes all that is left of the paragraph and is
            // cut to the width. With a limit of 3 and two lines collected, the third starts at its
            // own first character and ends in an ellipsis if the rest is too long; later
            // paragraphs are dropped.
            if (sonuc.size() == enCok - 1) {
                const QString kalan = paragraf.mid(satir.textStart());
                sonuc << olcu.elidedText(kalan, Qt::ElideRight, genislik);
                duzen.endLayout();
                return sonuc;
            }
            sonuc << paragraf.mid(satir.textStart(), satir.textLength()).trimmed();
        }
        duzen.endLayout();
        if (sonuc.size() >= enCok)
            break;
    }
    return sonuc;
}

double satirlarinYuksekligi(int sayi, const QFont &yazi)
{
    return sayi * QFontMetricsF(yazi).lineSpacing();
}

// `sol` is the top left corner of the block, while drawText wants the baseline, hence the ascent.
// The step is the same line spacing that satirlarinYuksekligi counts with.
void satirlariCiz(QPainter &p, const QStringList &liste, const QFont &yazi, const QPointF &sol)
{
    p.setFont(yazi);
    const QFontMetricsF olcu(yazi);
    double y = sol.y() + olcu.ascent();
    for (const QString &satir : liste) {
        p.drawText(QPointF(sol.x(), y), satir);
        y += olcu.lineSpacing();
    }
}

// A padlock; open with the shackle lifted to the right.
void kilitCiz(QPainter &p, const QRectF &alan, bool acik, const QColor &renk)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(renk, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const double w = alan.width();
    // All parts are fractions of the width, so the lock scales with its area; the height of `alan`
    // is not used.
    const QRectF govde(alan.left() + w * 0.18, alan.top() + w * 0.45, w * 0.64, w * 0.45);
    p.drawRoundedRect(govde, 2.5, 2.5);
    QPainterPath halka;
    // Closed, the shackle is centred on the body: at a width of 22 the body runs from 3.96 to
    // 18.04 and the shackle from 6.6 to 15.4. Open, it runs from 11 to 19.8, and its left leg ends
    // above the body.
    const double sol = acik ? govde.left() + w * 0.32 : govde.left() + w * 0.12;
    const double sag = sol + w * 0.40;
    halka.moveTo(sol, acik ? govde.top() - w * 0.12 : govde.top());
    halka.lineTo(sol, alan.top() + w * 0.28);
    // Starts at the left (180 degrees) and turns clockwise over the top to the right. The middle
    // of the arc's box lies at 0.28 of the width, where the left leg ends, so the line goes on
    // without a step.
    halka.arcTo(QRectF(sol, alan.top() + w * 0.08, sag - sol, w * 0.40), 180, -180);
    halka.lineTo(sag, govde.top());
    p.drawPath(halka);
    p.drawLine(QPointF(govde.center().x(), govde.center().y() - 1.5), QPointF(govde.center().x(), govde.center().y() + 2));
    p.restore();
}

// Finds the icon by its name; an unknown name gives none, and the callers then leave the tile
// empty. An icon that is not in this list is not found, so a new one has to be added here too.
std::optional<Ikon3B> ikon3B(const QString &ad)
{
    for (Ikon3B d : {Ikon3B::dersProgrami, Ikon3B::kiyafet, Ikon3B::mesem, Ikon3B::nobet, Ikon3B::pansiyon,
                     Ikon3B::pansiyonNobet, Ikon3B::raporlar, Ikon3B::sinav, Ikon3B::tahta, Ikon3B::tasimali,
                     Ikon3B::yemekhane, Ikon3B::yonetim}) {
        if (ikon3b::ad(d) == ad)
            return d;
    }
    return std::nullopt;
}

// The welcome band: greeting, first name, today's date and duties.
class KarsilamaPaneli : public QWidget
{
public:
    KarsilamaPaneli(const Profil &profil, const QString &selam, QWidget *ebeveyn)
        : QWidget(ebeveyn)
    {
        // Navy in both variants: chips and tiles on it take the dark tones.
        setProperty("koyuZemin", true);
        auto *dis = new QHBoxLayout(this);
        dis->setContentsMargins(28, 30, 28, 30);
        auto *sutun = new QWidget(this);
        sutun->setMaximumWidth(sutunGenisligi);
        // The spacers have no stretch factor and share only what the column leaves beyond its
        // greatest width. In a band 1056 wide, 1000 remain inside the margins, the column takes
        // 880 and about 60 are left on each side.
        dis->addStretch();
        dis->addWidget(sutun, 100);
        dis->addStretch();

        auto *d = new QVBoxLayout(sutun);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(6);
        auto *selamEtiketi = ortak::etiket(selam + QLatin1Char(','), AppTheme::yazi(15, 500), AppColors::saydam(Qt::white, 0.75), sutun);
        selamEtiketi->setObjectName(QStringLiteral("selam"));
        d->addWidget(selamEtiketi);

        auto *adSatiri = new QHBoxLayout;
        adSatiri->setSpacing(12);
        auto *ad = ortak::etiket(ana_menu::ilkAd(profil.kullanici.adSoyad), AppTheme::yazi(30, 800, -0.7), Qt::white, sutun);
        ad->setObjectName(QStringLiteral("ilk_ad"));
        adSatiri->addWidget(ad);
        if (profil.kullanici.yoneticiMi())
            adSatiri->addWidget(new SoftChip(QStringLiteral("YÖNETİCİ"), QColor::fromRgba(AppTheme::markaVurgusu),
                                             std::nullopt, 10.5, sutun),
                                0, Qt::AlignVCenter);
        adSatiri->addStretch();
        d->addLayout(adSatiri);

        auto *tarihSatiri = new QHBoxLayout;
        tarihSatiri->setSpacing(8);
        auto *takvim = new QLabel(sutun);
        // Twice the pixels at a device ratio of 2: the picture is 18 by 18 in the painter's units
        // and stays sharp on dense screens.
        QPixmap resim(36, 36);
        resim.setDevicePixelRatio(2);
        resim.fill(Qt::transparent);
        {
            // The painter lives in its own block, so that it has finished with the pixmap before
            // the label takes it.
            QPainter p(&resim);
            p.setRenderHint(QPainter::Antialiasing);
            ortak::ikonCiz(p, BolumIkonu::takvim, QRectF(0, 0, 18, 18), AppColors::saydam(Qt::white, 0.8));
        }
        takvim->setPixmap(resim);
        tarihSatiri->addWidget(takvim);
        auto *tarih = ortak::etiket(ana_menu::tarihYazisi(profil.bugun), AppTheme::yazi(13.5, 500),
                             AppColors::saydam(Qt::white, 0.8), sutun);
        tarih->setObjectName(QStringLiteral("tarih"));
        tarihSatiri->addWidget(tarih);
        tarihSatiri->addStretch();
        d->addLayout(tarihSatiri);
        d->addSpacing(12);

        auto *karolar = new QHBoxLayout;
        karolar->setSpacing(12);
        for (const ana_menu::GorevKarosu &g : ana_menu::bugunkuGorevler(profil.kullanici))
            karolar->addWidget(gorevKarosu(g, sutun));
        karolar->addStretch();
        d->addLayout(karolar);
    }

protected:
    // The band is square at the top and rounded by 28 at the bottom, each lower corner being a
    // curve drawn towards the corner point itself.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath yol;
        const QRectF r = rect();
        const double y = 28;
        yol.moveTo(r.topLeft());
        yol.lineTo(r.topRight());
        yol.lineTo(r.right(), r.bottom() - y);
        yol.quadTo(r.bottomRight(), QPointF(r.right() - y, r.bottom()));
        yol.lineTo(r.left() + y, r.bottom());
        yol.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - y));
        yol.closeSubpath();
        p.fillPath(yol, lacivert);
        // The two lights are placed at points above and below the band; the clip keeps them inside
        // its rounded shape.
        p.setClipPath(yol);
        isik::ciz(p, QPointF(r.left() + 60, r.top() - 40), 340, AppColors::saydam(QColor::fromRgba(AppTheme::markaVurgusu), 0.30));
        isik::ciz(p, QPointF(r.right() - 40, r.bottom() + 60), 300, AppColors::saydam(QColor::fromRgba(0xFF3B5BA5), 0.35));
    }

private:
    static QWidget *gorevKarosu(const ana_menu::GorevKarosu &g, QWidget *ebeveyn)
    {
        auto *k = new QWidget(ebeveyn);
        k->setObjectName(QStringLiteral("gorev"));
        k->setAttribute(Qt::WA_StyledBackground);
        // The rule names the object, so the border and the background do not pass on to the
        // widgets inside the tile.
        k->setStyleSheet(QStringLiteral("#gorev { background: rgba(255,255,255,0.08); border: 1px solid "
                                        "rgba(255,255,255,0.12); border-radius: 16px; }"));
        auto *d = new QHBoxLayout(k);
        d->setContentsMargins(10, 10, 16, 10);
        d->setSpacing(12);
        auto *zemin = new QWidget(k);
        zemin->setFixedSize(48, 48);
        zemin->setAttribute(Qt::WA_StyledBackground);
        zemin->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.10); border-radius: 13px;"));
        // An unknown icon name leaves the plain square. The picture of 38 sits in the middle of
        // the 48: 5 on each side.
        if (const auto ikon = ikon3B(g.ikon)) {
            auto *resim = new Ikon3BResmi(*ikon, 38, zemin);
            resim->move(5, 5);
        }
        d->addWidget(zemin);
        auto *metinler = new QVBoxLayout;
        metinler->setSpacing(2);
        metinler->addWidget(ortak::etiket(QStringLiteral("BUGÜNKÜ GÖREVİNİZ"), AppTheme::yazi(10, 800, 1.1),
                                   QColor::fromRgba(0xFFEE9A78), k));
        auto *metin = ortak::etiket(g.metin, AppTheme::yazi(14, 600), Qt::white, k);
        metin->setObjectName(QStringLiteral("gorev_metni"));
        metinler->addWidget(metin);
        d->addLayout(metinler);
        return k;
    }
};

// A grid's heading: title and subtitle.
class BolumBasligi : public QWidget
{
public:
    BolumBasligi(const QString &baslik, const QString &altBaslik, QWidget *ebeveyn)
        : QWidget(ebeveyn)
    {
        auto *d = new QVBoxLayout(this);
        d->setContentsMargins(2, 10, 0, 4);
        d->setSpacing(2);
        d->addWidget(ortak::etiket(baslik, AppTheme::yazi(19, 700, -0.3), ortak::TemaRengi::yazi, this));
        d->addWidget(ortak::etiket(altBaslik, AppTheme::yazi(13, 500), ortak::TemaRengi::ikincilYazi, this));
    }
};

} // namespace

// --- ModulKarti

namespace {

// Built at the first call and then shared. Measuring and painting go through the same functions,
// so the text drawn has the size that was reckoned with.
const QFont &baslikYazisi()
{
    static const QFont f = AppTheme::yazi(16, 700, -0.2);
    return f;
}
const QFont &aciklamaYazisi()
{
    static const QFont f = AppTheme::yazi(13, 500);
    return f;
}
const QFont &durumYazisi()
{
    static const QFont f = AppTheme::yazi(12.5, 700);
    return f;
}

// What a card needs at one width: its wrapped description, its wrapped status and the height that
// holds them. Nothing is cached; olc works it out for each call.
struct KartOlcusu
{
    QStringList aciklama;
    QStringList durum;
    double yukseklik = 0;
};

// The one place where a card's height is reckoned; heightForWidth returns it and paintEvent uses
// its lines. The vertical steps here are repeated in paintEvent, so a change of one needs the same
// change in the other.
KartOlcusu olc(const ana_menu::ModulKartiBilgisi &b, const QString &altYazi, int genislik)
{
    KartOlcusu o;
    // The text width is the card's less both margins: 224 for a card of 260.
    const double ic = genislik - 2 * kartBoslugu;
    o.aciklama = satirlar(b.aciklama, aciklamaYazisi(), ic, 3);
    double y = kartBoslugu + karo + 14 + QFontMetricsF(baslikYazisi()).lineSpacing() + 4
        + satirlarinYuksekligi(o.aciklama.size(), aciklamaYazisi()) + 14;
    double ayak = 0;
    if (b.durum) {
        // The status stands in a tinted box with 12 free on each side and 7 above and below; that
        // is the 24 taken from the width and the 14 added to the height.
        o.durum = satirlar(*b.durum, durumYazisi(), ic - 24, 2);
        ayak = satirlarinYuksekligi(o.durum.size(), durumYazisi()) + 14;
    } else if (!altYazi.isEmpty()) {
        ayak = QFontMetricsF(aciklamaYazisi()).lineSpacing();
    }
    // A card with an accent colour is one whose status comes with the day's
    // summary or a refreshed profile: its foot keeps the room of the longest
    // status (two lines) from the start, so that a status coming late moves
    // no card under the pointer.
    if (b.vurgu)
        ayak = std::max(ayak, satirlarinYuksekligi(2, durumYazisi()) + 14);
    o.yukseklik = y + ayak + kartBoslugu;
    return o;
}

// The caption at the foot of a card without a status text.
QString kartAltYazisi(const ana_menu::ModulKartiBilgisi &b)
{
    // A status text takes the foot of the card, so the caption gives way to it. An access state
    // other than the two below has no caption and is shown by the padlock alone.
    if (b.durum || !b.erisim)
        return {};
    if (*b.erisim == QString::fromUtf16(ana_menu::yetkili))
        return QStringLiteral("Yönetici erişimi");
    if (*b.erisim == QString::fromUtf16(ana_menu::tebligBekliyor))
        return QStringLiteral("Tebliğ onayınız bekleniyor");
    return {};
}

} // namespace

ModulKarti::ModulKarti(const ana_menu::ModulKartiBilgisi &bilgi, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , bilgi_(bilgi)
    , altYazi_(kartAltYazisi(bilgi))
{
    setObjectName(QStringLiteral("kart_") + bilgi.bolum);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(bilgi.baslik);
    QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politika.setHeightForWidth(true);
    setSizePolicy(politika);
    setMinimumWidth(enDarKart);
    // The picture is made only here, which is why Izgara::guncelle refuses a card whose icon has
    // changed. The offset of 5 centres the 54 in the tile of 64.
    if (const auto ikon = ikon3B(bilgi.ikon)) {
        auto *resim = new Ikon3BResmi(*ikon, 54, this);
        resim->move(kartBoslugu + 5, kartBoslugu + 5);
    }
}

// Equal data costs neither a layout nor a repaint. Otherwise both are asked for, since a new
// description or status can change the height as well as the picture.
void ModulKarti::bilgiAyarla(const ana_menu::ModulKartiBilgisi &bilgi)
{
    if (bilgi == bilgi_)
        return;
    bilgi_ = bilgi;
    altYazi_ = kartAltYazisi(bilgi);
    setAccessibleName(bilgi.baslik);
    updateGeometry();
    update();
}

bool ModulKarti::hasHeightForWidth() const
{
    return true;
}

int ModulKarti::heightForWidth(int genislik) const
{
    // Rounded up: font heights are fractions, and cutting them off would leave the card a little
    // too low for its text.
    return int(std::ceil(olc(bilgi_, altYazi_, genislik).yukseklik));
}

QSize ModulKarti::sizeHint() const
{
    return {260, heightForWidth(260)};
}

void ModulKarti::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool koyu = AppColors::dark(this);
    const QRectF alan = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Under the pointer the card is drawn with the accent colour; enterEvent and leaveEvent keep
    // uzerinde_ and ask for the repaint.
    AppDecor::card(this, 20, uzerinde_ ? std::optional<QColor>(AppColors::accentText(this)) : std::nullopt)
        .ciz(p, alan);

    const QColor vurgu = bilgi_.vurgu ? QColor::fromRgba(*bilgi_.vurgu) : AppColors::secondaryText(this);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::saydam(vurgu, koyu ? 0.18 : 0.11));
    p.drawRoundedRect(QRectF(kartBoslugu, kartBoslugu, karo, karo), 18, 18);

    if (bilgi_.erisim) {
        const QColor renk = bilgi_.erisimAcik ? QColor::fromRgba(ana_menu::yesil) : AppColors::secondaryText(this);
        kilitCiz(p, QRectF(width() - kartBoslugu - 22, kartBoslugu, 22, 22), bilgi_.erisimAcik, renk);
    }

    // Measured again at the real width, by the same function that gave the height, so the lines
    // break where they were counted.
    const KartOlcusu o = olc(bilgi_, altYazi_, width());
    const QColor yazi = AppTheme::renkler(koyu).yazi;
    double y = kartBoslugu + karo + 14;
    p.setPen(yazi);
    p.setFont(baslikYazisi());
    const double ic = width() - 2 * kartBoslugu;
    p.drawText(QPointF(kartBoslugu, y + QFontMetricsF(baslikYazisi()).ascent()),
               QFontMetricsF(baslikYazisi()).elidedText(bilgi_.baslik, Qt::ElideRight, ic));
    y += QFontMetricsF(baslikYazisi()).lineSpacing() + 4;
    p.setPen(AppColors::secondaryText(this));
    satirlariCiz(p, o.aciklama, aciklamaYazisi(), QPointF(kartBoslugu, y));

    // The status sits at the card's foot, the cards of a row being equally high.
    if (bilgi_.durum) {
        const double h = satirlarinYuksekligi(o.durum.size(), durumYazisi()) + 14;
        double genislik = 0;
        for (const QString &s : o.durum)
            genislik = std::max(genislik, QFontMetricsF(durumYazisi()).horizontalAdvance(s));
        // Placed from the bottom edge, not below the description: in a row stretched to its
        // highest card the statuses line up. The box is as wide as its longest line plus the
        // padding, but no wider than the text area.
        const QRectF hap(kartBoslugu, height() - kartBoslugu - h, std::min(ic, genislik + 24), h);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::saydam(vurgu, koyu ? 0.18 : 0.11));
        p.drawRoundedRect(hap, 11, 11);
        p.setPen(AppColors::onTint(koyu, vurgu));
        satirlariCiz(p, o.durum, durumYazisi(), hap.topLeft() + QPointF(12, 7));
    } else if (!altYazi_.isEmpty()) {
        p.setPen(AppColors::secondaryText(this));
        satirlariCiz(p, {altYazi_}, aciklamaYazisi(),
                     QPointF(kartBoslugu, height() - kartBoslugu - QFontMetricsF(aciklamaYazisi()).lineSpacing()));
    }
}

// The card opens on release, and only if the pointer is still over it; pressing and then dragging
// off the card gives the click up.
void ModulKarti::mouseReleaseEvent(QMouseEvent *olay)
{
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        BolumSecici::bolumAc(this, bilgi_.bolum);
}

void ModulKarti::enterEvent(QEnterEvent *)
{
    uzerinde_ = true;
    update();
}

void ModulKarti::leaveEvent(QEvent *)
{
    uzerinde_ = false;
    update();
}

// --- Izgara

Izgara::Izgara(const QList<ana_menu::ModulKartiBilgisi> &kartlar, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politika.setHeightForWidth(true);
    setSizePolicy(politika);
    // The cards are children without a layout. Their places come from yerler, set in yerles.
    for (const auto &k : kartlar)
        kartlar_ << new ModulKarti(k, this);
}

// Three columns from a width of 640 on, two below: 639 still gives two.
int Izgara::sutunSayisi(int genislik)
{
    return genislik >= 640 ? 3 : 2;
}

// Works out the places without moving anything, so heightForWidth can ask about widths the grid
// does not have. The result has one rectangle per card, in the cards' order, which yerles relies
// on.
QList<QRect> Izgara::yerler(int genislik) const
{
    const int sutun = sutunSayisi(genislik);
    // Whole pixels only: what the division leaves over stays free at the right edge. The lower
    // bound keeps a very narrow grid from getting cells of negative width.
    const int hucre = std::max(0, (genislik - (sutun - 1) * aralik) / sutun);
    QList<QRect> sonuc;
    int y = 0;
    for (qsizetype bas = 0; bas < kartlar_.size(); bas += sutun) {
        const qsizetype son = std::min(kartlar_.size(), bas + sutun);
        int yukseklik = 0;
        // Each row is as high as its highest card at this cell width. With seven cards in three
        // columns the rows hold 3, 3 and 1, and the last card does not affect the rows above.
        for (qsizetype i = bas; i < son; ++i)
            yukseklik = std::max(yukseklik, kartlar_[i]->heightForWidth(hucre));
        for (qsizetype i = bas; i < son; ++i)
            sonuc << QRect(int(i - bas) * (hucre + aralik), y, hucre, yukseklik);
        y += yukseklik + aralik;
    }
    return sonuc;
}

bool Izgara::hasHeightForWidth() const
{
    return true;
}

int Izgara::heightForWidth(int genislik) const
{
    // The bottom of a QRect is its last pixel row: one at 0 with a height of 200 ends at 199,
    // hence the + 1. The gap after the last row is not counted.
    const QList<QRect> y = yerler(genislik);
    return y.isEmpty() ? 0 : y.last().bottom() + 1;
}

QSize Izgara::sizeHint() const
{
    // Reckoned for three cards of 260 and the gaps between them, which is wide enough for
    // sutunSayisi to choose three columns.
    const int genislik = 3 * 260 + 2 * aralik;
    return {genislik, heightForWidth(genislik)};
}

QSize Izgara::minimumSizeHint() const
{
    const int genislik = 2 * enDarKart + aralik;
    return {genislik, heightForWidth(genislik)};
}

// Takes new texts into the cards that are there, so that a card under the pointer stays the same
// widget. False means the cards do not match in number, section, order or icon; the caller then
// has to make a new grid.
bool Izgara::guncelle(const QList<ana_menu::ModulKartiBilgisi> &kartlar)
{
    if (kartlar.size() != kartlar_.size())
        return false;
    // All cards are compared before the first one is changed, so a refused update leaves the grid
    // as it was.
    for (qsizetype i = 0; i < kartlar.size(); ++i) {
        if (kartlar[i].bolum != kartlar_[i]->bilgi().bolum || kartlar[i].ikon != kartlar_[i]->bilgi().ikon)
            return false;
    }
    for (qsizetype i = 0; i < kartlar.size(); ++i)
        kartlar_[i]->bilgiAyarla(kartlar[i]);
    // New texts can change the heights of the rows while the grid's own size stays, and then no
    // resize would come; so the cards are placed here directly.
    updateGeometry();
    yerles();
    return true;
}

void Izgara::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    yerles();
}

void Izgara::yerles()
{
    sutun_ = sutunSayisi(width());
    const QList<QRect> y = yerler(width());
    for (qsizetype i = 0; i < kartlar_.size(); ++i)
        kartlar_[i]->setGeometry(y[i]);
}

// --- AnaMenu

AnaMenu::AnaMenu(QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , veri_(new AnaSayfaVerisi(OturumKapsami::oku(), this))
    , saat_(&QDateTime::currentDateTime)
    , kok_(new QStackedLayout(this))
    , yukleniyor_(new OrtadaYukleniyor(std::nullopt, this))
    , kaydirma_(new QScrollArea(this))
{
    kaydirma_->setWidgetResizable(true);
    kaydirma_->setFrameShape(QFrame::NoFrame);
    kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A page that a late warning makes taller than the window keeps its
    // width: the cards do not narrow under the pointer as the bar comes.
    kaydirma_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    icerik_ = new QWidget;
    icerik_->setObjectName(QStringLiteral("ana_icerik"));
    new QVBoxLayout(icerik_);
    icerik_->layout()->setContentsMargins(0, 0, 0, 28);
    kaydirma_->setWidget(icerik_);
    kok_->addWidget(yukleniyor_);
    kok_->addWidget(kaydirma_);

    // Only the immediate signal reloads the home page.
    tazelenir_ = Tazelenir::ekranIcin(
        this, [this] { return veri_->ozetYukle(); }, {false, {}});
    cekme_ = new CekerekYenileme(kaydirma_, [this] { return veri_->yenile(); });
    // From here on data and session changes lead to insa. It can run any number of times, with or
    // without a profile, so the signals need no order among themselves.
    connect(veri_, &AnaSayfaVerisi::degisti, this, &AnaMenu::insa);
    OturumKapsami::of(this, [this] { insa(); });
    insa();

    // Loading starts after the first insa, so the page already shows what is known, or the loading
    // sign, while the summary is on its way.
    veri_->ozetYukle();
    Oturum &oturum = OturumKapsami::oku();
    if (!oturum.logo())
        oturum.logoYukle();
}

// The greeting and the module cards depend on the time, so a new clock shows at once.
void AnaMenu::saatAyarla(Saat saat)
{
    saat_ = std::move(saat);
    insa();
}

void AnaMenu::gizlendi()
{
    // Hidden twice without being shown in between, the page counts from the later time.
    gizlendigiAn_ = saat_();
}

void AnaMenu::gosterildi()
{
    // The noted time is taken out as it is read, so one hiding leads to at most one refresh.
    // Without a hiding before it, for instance when the window is merely maximised, nothing
    // happens.
    const std::optional<QDateTime> gizlendi = std::exchange(gizlendigiAn_, std::nullopt);
    if (!gizlendi)
        return;
    const qint64 gecen = gizlendi->msecsTo(saat_());
    // A negative span means the clock was set back while the page was hidden; how old the data is
    // can no longer be told, so it is refreshed as after a long absence.
    if (gecen < 0 || gecen >= std::chrono::milliseconds(tazelemeSuresi).count())
        veri_->yenile();
}

// The window's signals stop here: hiding the window while the base classes
// are destroyed would otherwise call into a page that is no longer one.
AnaMenu::~AnaMenu()
{
    if (izlenen_)
        disconnect(izlenen_, nullptr, this, nullptr);
}

// The native window may not exist yet when the page is constructed; by the time it is shown there
// is normally a handle to follow.
void AnaMenu::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    pencereyiIzle();
}

// The page follows its window being hidden (minimised) and shown again,
// also while another section of the shell is shown.
void AnaMenu::pencereyiIzle()
{
    QWindow *pencere = window()->windowHandle();
    // The page is shown many times in the same window; without this check each showing would add
    // another connection. Moved to another window, it lets go of the old one first.
    if (!pencere || pencere == izlenen_)
        return;
    if (izlenen_)
        disconnect(izlenen_, nullptr, this, nullptr);
    izlenen_ = pencere;
    connect(pencere, &QWindow::visibilityChanged, this, [this](QWindow::Visibility g) {
        // Each visibility other than hidden or minimised counts as shown; gosterildi sorts out the
        // changes that had no hiding before them.
        if (g == QWindow::Hidden || g == QWindow::Minimized)
            gizlendi();
        else
            gosterildi();
    });
}

// Brings the page in line with the profile, the data and the clock. The position of the cards is
// noted before anything changes and restored after everything has, so new steps belong between the
// two.
void AnaMenu::insa()
{
    const auto &profil = OturumKapsami::oku().profil();
    // Without a profile the loading sign covers the page; parts built earlier stay behind it and
    // are updated when a profile is there again.
    if (!profil) {
        kok_->setCurrentWidget(yukleniyor_);
        return;
    }
    const QDateTime simdi = saat_();
    QScrollBar *cubuk = kaydirma_->verticalScrollBar();
    // Built and in view: what comes or goes above the cards must not move
    // them under the pointer.
    const bool yerinde = modullerBasligi_ && kaydirma_->isVisible();
    const int onceY = yerinde ? modullerBasligi_->mapTo(icerik_, QPoint()).y() : 0;
    const int onceDeger = cubuk->value();
    // The column keeps its present height while the warnings change: if one goes away, its room
    // stays empty and the cards below do not jump up.
    if (yerinde)
        uyarilar_->setMinimumHeight(uyarilar_->height());
    if (!sutun_)
        iskeletiKur();

    selam_ = ana_menu::selam(simdi.time());
    ad_ = ana_menu::ilkAd(profil->kullanici.adSoyad);
    karsilamayiKur(*profil);
    const Oturum &oturum = OturumKapsami::oku();
    uyarilariKur(ana_menu::uyariSutunu(oturum.cevrimdisi(), *profil, veri_->silmeIsteyenler()));

    const QList<ana_menu::ModulKartiBilgisi> kartlar =
        ana_menu::modulKartlari(*profil, veri_->ozet(), veri_->turSaatleri(), simdi);
    // The grid is updated in place if possible. Otherwise a new one takes the old one's place, or,
    // the first time, index 3 of the column, after the warnings, the heading and the space.
    if (!moduller_ || !moduller_->guncelle(kartlar)) {
        auto *yeni = new Izgara(kartlar, sutun_);
        if (moduller_) {
            anaParcaDegistir(moduller_, yeni);
        } else {
            static_cast<QVBoxLayout *>(sutun_->layout())->insertWidget(3, yeni);
        }
        moduller_ = yeni;
    }
    // The management part is built for everyone and only hidden, so a profile that gains or loses
    // the role needs no rebuilding.
    yonetimBolumu_->setVisible(profil->kullanici.yoneticiMi());
    kok_->setCurrentWidget(kaydirma_);
    if (yerinde)
        kartlariYerindeTut(onceY, onceDeger);
}

// Runs once, at the first insa with a profile, and makes the parts that stay for good. The welcome
// band and the module grid are missing here; insa puts them in by index, so the order of the items
// added here matters.
void AnaMenu::iskeletiKur()
{
    auto *duzen = static_cast<QVBoxLayout *>(icerik_->layout());
    auto *orta = new QWidget(icerik_);
    auto *ortaDuzen = new QHBoxLayout(orta);
    ortaDuzen->setContentsMargins(24, 20, 24, 0);
    sutun_ = new QWidget(orta);
    sutun_->setMaximumWidth(sutunGenisligi);
    ortaDuzen->addStretch();
    ortaDuzen->addWidget(sutun_, 100);
    ortaDuzen->addStretch();
    auto *s = new QVBoxLayout(sutun_);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(0);

    uyarilar_ = new QWidget(sutun_);
    uyarilar_->setObjectName(QStringLiteral("uyarilar"));
    auto *u = new QVBoxLayout(uyarilar_);
    u->setContentsMargins(0, 0, 0, 0);
    u->setSpacing(0);
    // The stretch stays at index 0 and takes up spare height, so the warnings rest against the
    // heading below. uyarilariKur leaves this item alone and works from index 1 on.
    u->addStretch();
    s->addWidget(uyarilar_);

    modullerBasligi_ = new BolumBasligi(QStringLiteral("Modüller"), QStringLiteral("Bugünkü yoklama ve denetimler"), sutun_);
    s->addWidget(modullerBasligi_);
    s->addSpacing(10);
    // The module grid comes here, at 3.

    yonetimBolumu_ = new QWidget(sutun_);
    auto *y = new QVBoxLayout(yonetimBolumu_);
    y->setContentsMargins(0, 16, 0, 0);
    y->setSpacing(0);
    y->addWidget(new BolumBasligi(QStringLiteral("Yönetim"), QStringLiteral("Okulunuzun ayarları ve raporları"),
                                  yonetimBolumu_));
    y->addSpacing(10);
    yonetim_ = new Izgara(ana_menu::yonetimKartlari(), yonetimBolumu_);
    y->addWidget(yonetim_);
    s->addWidget(yonetimBolumu_);
    if (!program_bilgisi::surum.isEmpty()) {
        s->addSpacing(18);
        s->addWidget(ortak::etiket(QStringLiteral("Sürüm ") + program_bilgisi::surum, AppTheme::yazi(11.5, 500),
                                   ortak::TemaRengi::ikincilYazi, sutun_),
                     0, Qt::AlignHCenter);
    }
    duzen->addWidget(orta);
    duzen->addStretch();
}

// The band has no way to change its texts, so it is replaced as a whole, but only if something
// shown on it differs. The key has to hold all that KarsilamaPaneli shows.
void AnaMenu::karsilamayiKur(const Profil &profil)
{
    QStringList anahtar{selam_, profil.kullanici.adSoyad, profil.bugun,
                        profil.kullanici.yoneticiMi() ? QStringLiteral("1") : QStringLiteral("0")};
    for (const ana_menu::GorevKarosu &g : ana_menu::bugunkuGorevler(profil.kullanici))
        anahtar << g.ikon << g.metin;
    // Joined with a control character not expected in the texts, so that "ab", "c" and "a", "bc"
    // give different keys.
    const QString yeniAnahtar = anahtar.join(QChar(0x1f));
    if (karsilama_ && yeniAnahtar == karsilamaAnahtari_)
        return;
    karsilamaAnahtari_ = yeniAnahtar;
    auto *yeni = new KarsilamaPaneli(profil, selam_, icerik_);
    if (karsilama_) {
        anaParcaDegistir(karsilama_, yeni);
    } else {
        static_cast<QVBoxLayout *>(icerik_->layout())->insertWidget(0, yeni);
    }
    karsilama_ = yeni;
}

void AnaMenu::uyarilariKur(const QList<ana_menu::Uyari> &uyarilar)
{
    QList<ana_menu::Uyari> onceki;
    for (const auto &[uyari, kutu] : std::as_const(uyariKutulari_))
        onceki << uyari;
    if (onceki == uyarilar)
        return;
    // A box that stays is the same widget in its new place.
    QList<std::pair<ana_menu::Uyari, QWidget *>> eskiler = std::exchange(uyariKutulari_, {});
    auto *u = static_cast<QVBoxLayout *>(uyarilar_->layout());
    // Only the layout's items and spaces are deleted here; the boxes live on as children of
    // uyarilar_ and are put back or removed below.
    while (u->count() > 1)
        delete u->takeAt(1);
    for (const ana_menu::Uyari &uyari : uyarilar) {
        QWidget *kutu = nullptr;
        // A box that is found leaves the list of old ones. Two equal warnings therefore get a box
        // each, and what is left at the end is just what is no longer needed.
        for (qsizetype i = 0; i < eskiler.size(); ++i) {
            if (eskiler[i].first == uyari) {
                kutu = eskiler.takeAt(i).second;
                break;
            }
        }
        if (!kutu) {
            auto *yeni = new BilgiKutusu(uyari.metin, QColor::fromRgba(uyari.renk),
                                         uyari.ikon == ana_menu::Uyari::Ikon::bilgi ? Ikon::bilgi : Ikon::kisi, uyarilar_);
            // Only a warning that names a section reacts to a click. The handler keeps its own
            // copy of the name, since `uyari` refers to a list that is gone by then.
            if (uyari.bolum) {
                yeni->tiklanabilirYap();
                connect(yeni, &BilgiKutusu::tiklandi, this,
                        [this, bolum = *uyari.bolum] { BolumSecici::bolumAc(this, bolum); });
            }
            kutu = yeni;
        }
        u->addWidget(kutu);
        u->addSpacing(12);
        uyariKutulari_.append({uyari, kutu});
    }
    for (const auto &[uyari, kutu] : std::as_const(eskiler))
        anaParcaKaldir(kutu);
}

void AnaMenu::kartlariYerindeTut(int onceY, int onceDeger)
{
    // Qt places changed content later, on a posted request, and mapTo would still give the old
    // position; so this call stands before each reading.
    uzun_liste::yerlestir(uyarilar_);
    // How far the heading, and with it the cards, moved within the content. From 300 to 360 gives
    // 60, and a view scrolled to 0 then goes to 60; from 300 to 280 gives -20, and the warnings'
    // column grows by 20 instead.
    int fark = modullerBasligi_->mapTo(icerik_, QPoint()).y() - onceY;
    if (fark < 0) {
        // Something above went away (the welcome band grew shorter): the
        // warnings' column keeps the room.
        uyarilar_->setMinimumHeight(uyarilar_->minimumHeight() - fark);
        uzun_liste::yerlestir(uyarilar_);
        fark = modullerBasligi_->mapTo(icerik_, QPoint()).y() - onceY;
    }
    if (fark <= 0)
        return;
    // Something came above the cards: the view scrolls along with them, so
    // that they stay where they were on the screen and the new part shows
    // right above them. A page no taller than the view gets the room to.
    QScrollBar *cubuk = kaydirma_->verticalScrollBar();
    const int hedef = onceDeger + fark;
    // The bar cannot go beyond the content's height less the view's. For a target of 60 in a view
    // 600 high the content must be 660; it has to be laid out before setValue, which would
    // otherwise stop at the old maximum.
    if (hedef > cubuk->maximum()) {
        icerik_->setMinimumHeight(hedef + kaydirma_->viewport()->height());
        uzun_liste::yerlestir(icerik_);
    }
    cubuk->setValue(hedef);
}

// Read from the boxes in place, in their order on the page, not from the data.
QStringList AnaMenu::uyariMetinleri() const
{
    QStringList liste;
    for (const auto &[uyari, kutu] : uyariKutulari_)
        liste << uyari.metin;
    return liste;
}

// Empty until the first insa with a profile has built the grid; the same holds for
// yonetimKartlari.
QList<ModulKarti *> AnaMenu::modulKartlari() const
{
    return moduller_ ? moduller_->kartlar() : QList<ModulKarti *>();
}

QList<ModulKarti *> AnaMenu::yonetimKartlari() const
{
    return yonetim_ ? yonetim_->kartlar() : QList<ModulKarti *>();
}

// The greeting as the last insa computed it; it does not follow the clock between two runs.
QString AnaMenu::selamMetni() const
{
    return selam_;
}

QString AnaMenu::adMetni() const
{
    return ad_;
}
