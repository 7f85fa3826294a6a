/*
 * Paints one class's students as a table or as cards and turns clicks on the painted buttons into
 * signals. The rows come from the shared MesemKararDurumu: yenile copies the visible students,
 * yerlestir measures them into satirlar_, and the rectangle helpers built on that serve painting,
 * tooltips, hover and clicks alike, so what is drawn and what can be pressed stay together. The
 * widget changes no decision itself: it emits what was asked for, and a changed state shows after
 * yenile. ayarla is needed when the class or its lessons change, because the hours are cached.
 */
#include "ekranlar/mesem/mesem_karar_tablosu.h"

#include "bilesenler/duz_metin.h"
#include "cekirdek/mesem/mesem_karar_durumu.h"
#include "ekranlar/mesem/mesem_ortak.h"
#include "theme/app_theme.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int basYuksekligi = 40;
constexpr int satirYuksekligi = 56;
// Three of these buttons with gaps of 6 end at 138 inside the 176 wide strip of kararAlani. The
// reason button, 30 wide and set against the right end, begins at 146, so widening a code button
// by more than 2 makes them overlap.
constexpr int kodGenisligi = 42;
constexpr int dugmeYuksekligi = 30;
constexpr int kartAraligi = 8;
constexpr int numaraGenisligi = 56;

using mesem_renk::renk;

} // namespace

// saatleriAl runs before yenile because yenile tells hedefler_ that the targets changed, and the
// target list is built from the cached hours. The day must already be loaded, since both calls go
// through sinifGunu.
MesemKararTablosu::MesemKararTablosu(const MesemKararDurumu &durum, int grup, bool tablo, QWidget *ebeveyn)
    : QWidget(ebeveyn), durum_(durum), grup_(grup), tablo_(tablo), hedefler_(this, [this] { return hedefListesi(); })
{
    setObjectName(QStringLiteral("karar_tablosu"));
    // The vertical policy is Fixed so that a layout gives the widget the height its rows need
    // instead of stretching it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
    saatleriAl();
    yenile();
}

// Caches what the columns depend on. yenile does not repeat this, so a changed set of hours
// reaches the table through ayarla. One lesson with a branch is enough to set dalVar_, which makes
// the table show the branch under the names of the whole class.
void MesemKararTablosu::saatleriAl()
{
    sinif_ = sinifGunu().sinif;
    saatler_ = sinifGunu().saatler();
    dalVar_ = false;
    for (const MesemGunDersi &d : sinifGunu().dersler)
        dalVar_ = dalVar_ || !d.dal.isEmpty();
}

void MesemKararTablosu::ayarla(int grup)
{
    grup_ = grup;
    saatleriAl();
    // yenile drops the measured rows only when the student ids differ. Two groups can show the
    // same students with other texts, so the measure is dropped here in any case.
    olculen_ = -1;
    yenile();
}

// Names the pressable areas for hover and for the double press check. Names use the student id,
// not the row, so a target keeps its identity when rows move. The 0x1f character keeps the parts
// apart: the first button of student 7 with the decision "tam" is "7", "0" and "tam" joined by it,
// and the last part is empty while there is no decision. Cards have no hour targets.
QList<BoyaliHedefler::Hedef> MesemKararTablosu::hedefListesi() const
{
    QList<BoyaliHedefler::Hedef> l;
    const QChar ayrac(0x1f);
    for (int i = 0; tablo_ && i < saatler_.size(); ++i)
        l.append({QStringLiteral("saat") + ayrac + QString::number(saatler_[i]), QRectF(saatBasligi(i))});
    for (int r = 0; r < gorunen_.size(); ++r) {
        const QString id = gorunen_[r].id + ayrac;
        // A decision button acts on the student's decision as it shows it:
        // "T" pressed to give "tam" and "T" pressed to take it back are
        // two presses, and one meant for the first never does the second.
        const QString karar = ayrac + durum_.karar(gorunen_[r].id).value_or(QString());
        for (int k = 0; k < 3; ++k)
            l.append({id + QString::number(k) + karar, QRectF(kodDugmesi(r, k))});
        l.append({id + QStringLiteral("neden"), QRectF(nedenDugmesi(r))});
    }
    return l;
}

// Gives an empty name for a point outside every target.
QString MesemKararTablosu::hedef(const QPoint &yer) const
{
    for (const BoyaliHedefler::Hedef &h : hedefListesi()) {
        if (h.alan.contains(yer))
            return h.ad;
    }
    return {};
}

// Requires a loaded day and a grup_ within its groups; neither is checked here, and nearly every
// other method relies on it.
const MesemSinifGunu &MesemKararTablosu::sinifGunu() const
{
    return durum_.topluGun()->gruplar[grup_];
}

// Takes the visible students again and tells the caller whether the rows themselves changed. Only
// the ids and their order count: a new decision on the same students repaints and returns false,
// while a student filtered out returns true and has the rows measured again.
bool MesemKararTablosu::yenile()
{
    QList<Ogrenci> yeni = durum_.gorunen(sinifGunu());
    // The sizes are compared first because std::equal walks the old list for as long as the new
    // one lasts and would run past the end of a shorter one.
    const bool degisti = yeni.size() != gorunen_.size()
                         || !std::equal(yeni.cbegin(), yeni.cend(), gorunen_.cbegin(),
                                        [](const Ogrenci &a, const Ogrenci &b) { return a.id == b.id; });
    gorunen_ = std::move(yeni);
    if (degisti) {
        olculen_ = -1;
        updateGeometry();
    }
    update();
    hedefler_.degisti();
    return degisti;
}

bool MesemKararTablosu::uye(const Ogrenci &o) const
{
    return sinifGunu().sinif.ogrencisi(o);
}

// The second line of a table row. A student who no longer belongs to the class gets the present
// class, and that goes before the branch. An empty result makes satirCiz centre the name over the
// full row height.
QString MesemKararTablosu::altSatir(int i) const
{
    const Ogrenci &o = gorunen_[i];
    if (!uye(o))
        return QStringLiteral("şimdi ") + o.sinifGosterim();
    return dalVar_ ? o.dal : QString();
}

std::optional<QString> MesemKararTablosu::durumSatiri(int i) const
{
    return MesemKararDurumu::durumMetni(sinifGunu(), gorunen_[i]);
}

// Must add up the same widths, fonts and line heights as the card branch of satirCiz, or text is
// cut off or runs out of the card. At width 400 the text gets 400 - 24 - 176 - 12 = 188. A
// one-line name 20 high gives 12 + 20 + 4 + 18 + 12 = 66, raised to the minimum of 70; with a
// status line it is 84.
int MesemKararTablosu::kartYuksekligi(const Ogrenci &o, int genislik) const
{
    const int metinGenisligi = std::max(80, genislik - 24 - 176 - 12);
    const QFontMetrics ad(AppTheme::yazi(15, 700));
    const int adYuksekligi = std::min(ad.boundingRect(QRect(0, 0, metinGenisligi, 1000), Qt::TextWordWrap, o.tamAd()).height(),
                                      2 * ad.lineSpacing());
    int h = 12 + adYuksekligi + 4 + 18;
    if (MesemKararDurumu::durumMetni(sinifGunu(), o))
        h += 18;
    if (durum_.oneri(sinifGunu(), o))
        h += 18;
    return std::max(h + 12, 70);
}

// Fills satirlar_ with the top and height of each row, and does nothing when the width was already
// measured; olculen_ = -1 forces a new pass. Table rows start below the header at 40, 96, 152.
// Cards 70 high start at 0, 78, 156.
void MesemKararTablosu::yerlestir(int genislik)
{
    if (genislik == olculen_)
        return;
    olculen_ = genislik;
    satirlar_.clear();
    int y = tablo_ ? basYuksekligi : 0;
    for (const Ogrenci &o : std::as_const(gorunen_)) {
        const int h = tablo_ ? satirYuksekligi : kartYuksekligi(o, genislik);
        satirlar_.append({y, h});
        y += h + (tablo_ ? 0 : kartAraligi);
    }
}

// Asking for a height lays the rows out for that width, hence the const_cast: afterwards satirlar_
// belongs to the width asked for, which need not be the widget's own. Code that uses the rows
// therefore calls yerlestir with width() first.
int MesemKararTablosu::heightForWidth(int genislik) const
{
    const_cast<MesemKararTablosu *>(this)->yerlestir(genislik);
    if (satirlar_.isEmpty())
        return tablo_ ? basYuksekligi : 0;
    // Taken from the last row rather than a running sum, so the gap after the last card is not
    // counted.
    return satirlar_.back().first + satirlar_.back().second;
}

QSize MesemKararTablosu::sizeHint() const
{
    const int w = std::max(width(), tablo_ ? MesemKararDurumu::icerikGenisligi(int(saatler_.size())) - 40 : 400);
    return {w, heightForWidth(w)};
}

// The width may shrink to 200, but the height is the one needed at the current width, or at 400
// before there is one, so that rows are not squeezed.
QSize MesemKararTablosu::minimumSizeHint() const
{
    return {200, heightForWidth(width() > 0 ? width() : 400)};
}

// Names wrap in cards, so a new width can need a new height. setFixedHeight leads to another
// resize event, and the comparison ends that chain once the height fits.
void MesemKararTablosu::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    const int h = heightForWidth(width());
    if (h != height())
        setFixedHeight(h);
    hedefler_.degisti();
}

int MesemKararTablosu::satir(const QString &id) const
{
    for (int i = 0; i < gorunen_.size(); ++i) {
        if (gorunen_[i].id == id)
            return i;
    }
    return -1;
}

// An index out of range gives an empty rectangle, which the button helpers pass on. An empty
// rectangle contains no point, so callers can test it without a check of their own.
QRect MesemKararTablosu::satirAlani(int i) const
{
    const_cast<MesemKararTablosu *>(this)->yerlestir(width());
    if (i < 0 || i >= satirlar_.size())
        return {};
    return QRect(0, satirlar_[i].first, width(), satirlar_[i].second);
}

// The strip that holds the three code buttons and the reason button, centred in the row. On a card
// 400 wide it starts at 400 - 12 - 176 = 212, which puts the code buttons at 212, 260 and 308 and
// the reason button at 358.
QRect MesemKararTablosu::kararAlani(int i) const
{
    const QRect s = satirAlani(i);
    if (s.isEmpty())
        return {};
    const int x = tablo_ ? width() - 8 - kararGenisligi : width() - 12 - 176;
    return QRect(x, s.center().y() - dugmeYuksekligi / 2, 176, dugmeYuksekligi);
}

QRect MesemKararTablosu::kodDugmesi(int i, int kod) const
{
    const QRect a = kararAlani(i);
    return a.isEmpty() ? QRect() : QRect(a.x() + kod * (kodGenisligi + 6), a.y(), kodGenisligi, dugmeYuksekligi);
}

QRect MesemKararTablosu::nedenDugmesi(int i) const
{
    const QRect a = kararAlani(i);
    // QRect::right() is the last pixel inside the rectangle, one less than x plus width, so 1 is
    // added to line up with the strip's end.
    return a.isEmpty() ? QRect() : QRect(a.right() + 1 - dugmeYuksekligi, a.y(), dugmeYuksekligi, dugmeYuksekligi);
}

// Takes a position in saatler_, not an hour number. The columns are counted back from the right
// edge, so a wider table gives its extra room to the names. Cards get an empty rectangle, which
// lets the loops over the hours in ipucu and mouseReleaseEvent run there without finding anything.
QRect MesemKararTablosu::saatBasligi(int i) const
{
    if (!tablo_ || i < 0 || i >= saatler_.size())
        return {};
    const int x0 = width() - 8 - kararGenisligi - 12 - saatGenisligi * int(saatler_.size());
    return QRect(x0 + i * saatGenisligi, 0, saatGenisligi, basYuksekligi);
}

// One text per entry of saatler_, in the same order, because satirCiz pairs them with the columns
// by index. An hour without a lesson for this student stays as an empty text instead of being left
// out.
QStringList MesemKararTablosu::saatHucreleri(int i) const
{
    QStringList l;
    const Ogrenci &o = gorunen_[i];
    const MesemSinifGunu &g = sinifGunu();
    for (int h : saatler_) {
        const auto yok = g.yoklar.constFind(h);
        // Absence is looked up before the lesson, so a student marked absent gets the cross even
        // if no lesson is found for that hour.
        if (yok != g.yoklar.cend() && yok->contains(o.id)) {
            l.append(QStringLiteral("×"));
            continue;
        }
        const MesemGunDersi *d = g.ogrencininDersi(h, o);
        l.append(!d ? QString() : (d->kayit ? QStringLiteral("✓") : QStringLiteral("–")));
    }
    return l;
}

QString MesemKararTablosu::ipucu(const QPoint &yer) const
{
    const MesemKararDurumu &durum = durum_;
    for (int i = 0; i < saatler_.size(); ++i) {
        if (!saatBasligi(i).contains(yer))
            continue;
        QStringList satirlar{QString::number(saatler_[i]) + QStringLiteral(". ders")};
        for (const MesemGunDersi &d : sinifGunu().saatinDersleri(saatler_[i])) {
            QStringList parca;
            // Empty parts are skipped so that no separator is left dangling: without a branch the
            // line is just the lesson and the teacher.
            for (const QString &s : {d.dal, d.ders, d.ogretmen.value_or(QString())}) {
                if (!s.isEmpty())
                    parca.append(s);
            }
            if (!parca.isEmpty())
                satirlar.append(parca.join(QStringLiteral(" · ")));
        }
        satirlar.append(QStringLiteral("Yoklamayı açmak için dokunun"));
        return satirlar.join(QLatin1Char('\n'));
    }
    for (int r = 0; r < gorunen_.size(); ++r) {
        if (!satirAlani(r).contains(yer))
            continue;
        const Ogrenci &o = gorunen_[r];
        const std::optional<QString> oneri = durum.oneri(sinifGunu(), o);
        for (int k = 0; k < 3; ++k) {
            if (kodDugmesi(r, k).contains(yer)) {
                const mesem_modeli::KararTuru &t = mesem_modeli::kararTurleri()[k];
                // With no suggestion the optional is empty and equals none of the values, so the
                // plain label is shown.
                return oneri == t.deger ? t.etiket + QStringLiteral(" (öneri)") : t.etiket;
            }
        }
        if (nedenDugmesi(r).contains(yer)) {
            const std::optional<QString> neden = durum.neden(o.id);
            const mesem_modeli::KararTuru *n = neden ? mesem_modeli::nedenTuru(*neden) : nullptr;
            // A reason that is not among the known kinds is shown as it is stored.
            const QString ad = n ? n->etiket : neden.value_or(QString());
            const bool etkin = durum.karar(o.id) && !durum.bekliyor(o.id);
            if (etkin)
                return neden ? QStringLiteral("Gelmeme nedeni: ") + ad : QStringLiteral("Gelmeme nedeni: raporlu, izinli");
            return neden ? ad : QStringLiteral("Gelmeme nedeni (önce karar verin)");
        }
    }
    return {};
}

// The buttons are painted and have no widgets of their own to carry a tooltip, so the text is
// chosen by position here. Outside them an open tooltip is hidden, and the event counts as handled
// either way.
bool MesemKararTablosu::event(QEvent *olay)
{
    if (olay->type() == QEvent::ToolTip) {
        const auto *y = static_cast<QHelpEvent *>(olay);
        const QString metin = ipucu(y->pos());
        if (metin.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(y->globalPos(), duz_metin::ipucu(metin), this);
        return true;
    }
    return QWidget::event(olay);
}

void MesemKararTablosu::mousePressEvent(QMouseEvent *olay)
{
    // A code button sets a decision and, pressed again, clears it: the
    // second press of a double click on it would take back what the first
    // set. The buttons are painted, so the window's measures for a hand's
    // double click are applied here, button by button; a press let go
    // still counts as the latest, so a hand pressing on and on decides once.
    gecerliBasma_ = !hedefler_.yutulur(olay, hedef(olay->position().toPoint()));
}

// Qt delivers the second of two quick presses as a double click. Handing it on puts it through the
// same check, so a quick press on another button is judged for that button.
void MesemKararTablosu::mouseDoubleClickEvent(QMouseEvent *olay)
{
    mousePressEvent(olay);
}

void MesemKararTablosu::mouseReleaseEvent(QMouseEvent *olay)
{
    // A swallowed press leaves the flag false, so its release does nothing. The exchange also
    // clears the flag, so one press serves one release; releasing another button returns earlier
    // and leaves the flag as it was.
    if (olay->button() != Qt::LeftButton || !std::exchange(gecerliBasma_, false))
        return;
    const QPoint yer = olay->position().toPoint();
    for (int i = 0; i < saatler_.size(); ++i) {
        if (saatBasligi(i).contains(yer)) {
            Q_EMIT saatIstendi(grup_, saatler_[i]);
            return;
        }
    }
    for (int r = 0; r < gorunen_.size(); ++r) {
        if (!satirAlani(r).contains(yer))
            continue;
        // A copy, because a slot may call yenile and replace gorunen_ while the signal is being
        // handled. For the same reason the method returns right after emitting. Students whose
        // write is under way are not filtered here; they are only drawn fainter.
        const QString id = gorunen_[r].id;
        for (int k = 0; k < 3; ++k) {
            if (kodDugmesi(r, k).contains(yer)) {
                Q_EMIT kararIstendi(id, mesem_modeli::kararTurleri()[k].deger);
                return;
            }
        }
        if (nedenDugmesi(r).contains(yer))
            Q_EMIT nedenIstendi(id, mapToGlobal(nedenDugmesi(r).bottomLeft()));
        return;
    }
}

void MesemKararTablosu::mouseMoveEvent(QMouseEvent *olay)
{
    hedefler_.uzerinde(olay->position());
    QWidget::mouseMoveEvent(olay);
}

void MesemKararTablosu::leaveEvent(QEvent *olay)
{
    hedefler_.uzerinde(std::nullopt);
    QWidget::leaveEvent(olay);
}

void MesemKararTablosu::paintEvent(QPaintEvent *olay)
{
    // A size query may have left the rows measured for another width.
    yerlestir(width());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool koyu = AppColors::dark(this);
    const TemaRenkleri r = AppTheme::renkler(koyu);
    if (tablo_ && olay->rect().top() < basYuksekligi) {
        p.fillRect(QRect(0, 0, width(), basYuksekligi), AppColors::saydam(r.ikincilYazi, 0.08));
        p.setFont(AppTheme::yazi(12, 700));
        p.setPen(r.ikincilYazi);
        p.drawText(QRect(8, 0, numaraGenisligi, basYuksekligi), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("No"));
        p.drawText(QRect(8 + numaraGenisligi, 0, 200, basYuksekligi), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Ad soyad"));
        p.drawText(QRect(width() - 8 - kararGenisligi, 0, kararGenisligi, basYuksekligi), Qt::AlignCenter,
                   QStringLiteral("Karar · neden"));
        for (int i = 0; i < saatler_.size(); ++i) {
            const QRect a = saatBasligi(i);
            const bool alindi = sinifGunu().alindi(saatler_[i]);
            p.setPen(r.yazi);
            // The number is centred in the column less 12 on the right, and the mark starts 22 in,
            // so both fit side by side. The mark is a tick when the hour's attendance is taken and
            // an amber dot when it is not.
            p.drawText(a.adjusted(0, 0, -12, 0), Qt::AlignCenter, QString::number(saatler_[i]) + QLatin1Char('.'));
            p.setPen(alindi ? r.ikincilYazi : renk(mesem_renk::kehribar));
            p.drawText(a.adjusted(22, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, alindi ? QStringLiteral("✓") : QStringLiteral("•"));
        }
        p.setPen(QPen(r.inceKenar, 1));
        p.drawLine(0, basYuksekligi - 1, width(), basYuksekligi - 1);
    }
    for (int i = 0; i < satirlar_.size(); ++i) {
        const QRect a(0, satirlar_[i].first, width(), satirlar_[i].second);
        if (a.bottom() < olay->rect().top())
            continue;
        // Rows are stored from top to bottom, so nothing after the first one below the exposed
        // area needs drawing.
        if (a.top() > olay->rect().bottom())
            break;
        satirCiz(p, i, koyu);
    }
    // Drawn last so that the hover shade lies over the finished buttons.
    hedefler_.golgeCiz(p);
}

void MesemKararTablosu::satirCiz(QPainter &p, int i, bool koyu)
{
    const TemaRenkleri r = AppTheme::renkler(koyu);
    const Ogrenci &o = gorunen_[i];
    const QRect a = satirAlani(i);
    const MesemKararDurumu &durum = durum_;
    const std::optional<QString> karar = durum.karar(o.id);
    if (tablo_) {
        p.setPen(QPen(r.inceKenar, 1));
        p.drawLine(a.left(), a.bottom(), a.right(), a.bottom());
        p.setFont(AppTheme::yazi(14, 700));
        p.setPen(r.yazi);
        p.drawText(QRect(8, a.y(), numaraGenisligi - 4, a.height()), Qt::AlignVCenter | Qt::AlignLeft, o.numara);
        const int adX = 8 + numaraGenisligi;
        // Without hours the first header rectangle is empty and its left edge means nothing, so
        // the name then runs up to the decision column.
        const int adW = saatBasligi(0).isEmpty() ? width() - 8 - kararGenisligi - 12 - adX
                                                 : saatBasligi(0).left() - adX - 8;
        const QString alt = altSatir(i);
        const QRect adAlani(adX, a.y() + (alt.isEmpty() ? 0 : 8), adW, alt.isEmpty() ? a.height() : 22);
        p.setFont(AppTheme::yazi(14, 600));
        p.drawText(adAlani, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(p.font()).elidedText(o.tamAd(), Qt::ElideRight, adW));
        if (!alt.isEmpty()) {
            p.setFont(AppTheme::yazi(12));
            p.setPen(r.ikincilYazi);
            p.drawText(QRect(adX, a.y() + 30, adW, 18), Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetrics(p.font()).elidedText(alt, Qt::ElideRight, adW));
        }
        const QStringList hucreler = saatHucreleri(i);
        p.setFont(AppTheme::yazi(15, 800));
        for (int h = 0; h < hucreler.size(); ++h) {
            const QRect hucre(saatBasligi(h).x(), a.y(), saatGenisligi, a.height());
            const QString &m = hucreler[h];
            p.setPen(m == QStringLiteral("×") ? renk(mesem_renk::kirmizi)
                     : m == QStringLiteral("✓") ? renk(mesem_renk::yesil)
                                                : r.ikincilYazi);
            p.drawText(hucre, Qt::AlignCenter, m);
        }
    } else {
        // The coloured edge needs a decision of a known kind; a value kararTuru does not find
        // leaves the card with its plain edge.
        const std::optional<QColor> kenar = karar && mesem_modeli::kararTuru(*karar)
                                                ? std::optional<QColor>(renk(mesem_modeli::kararTuru(*karar)->renk))
                                                : std::nullopt;
        const QRectF kart = QRectF(a).adjusted(1, 1, -1, -1);
        AppDecor::card(koyu, 14, kenar).ciz(p, kart);
        if (kenar) {
            p.setPen(QPen(*kenar, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(kart.adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
        }
        const int x = a.x() + 12;
        // These steps follow kartYuksekligi line by line: the same text width, the name cut at two
        // lines, then 4 and 18 for each further line. Change both together.
        const int w = std::max(80, a.width() - 24 - 176 - 12);
        int y = a.y() + 12;
        p.setFont(AppTheme::yazi(15, 700));
        p.setPen(r.yazi);
        const QFontMetrics fm(p.font());
        const int adH = std::min(fm.boundingRect(QRect(0, 0, w, 1000), Qt::TextWordWrap, o.tamAd()).height(), 2 * fm.lineSpacing());
        p.drawText(QRect(x, y, w, adH), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, o.tamAd());
        y += adH + 4;
        QString no = QStringLiteral("No ") + o.numara;
        // Unlike the table, a card shows the student's own branch even when no lesson of the day
        // has one.
        const QString alt = uye(o) ? o.dal : QStringLiteral("şimdi ") + o.sinifGosterim();
        if (!alt.isEmpty())
            no += QStringLiteral("  •  ") + alt;
        p.setFont(AppTheme::yazi(12.5));
        p.setPen(r.ikincilYazi);
        p.drawText(QRect(x, y, w, 18), Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(p.font()).elidedText(no, Qt::ElideRight, w));
        y += 18;
        bool kirmizi = false;
        if (const std::optional<QString> d = MesemKararDurumu::durumMetni(sinifGunu(), o, &kirmizi)) {
            p.setPen(kirmizi ? renk(mesem_renk::kirmizi) : r.ikincilYazi);
            p.drawText(QRect(x, y, w, 18), Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(p.font()).elidedText(*d, Qt::ElideRight, w));
            y += 18;
        }
        if (const std::optional<QString> oneri = durum.oneri(sinifGunu(), o)) {
            const mesem_modeli::KararTuru *t = mesem_modeli::kararTuru(*oneri);
            p.setPen(r.ikincilYazi);
            p.drawText(QRect(x, y, w, 18), Qt::AlignVCenter | Qt::AlignLeft,
                       QStringLiteral("Öneri: ") + (t ? t->etiket : *oneri));
        }
    }
    dugmeleriCiz(p, i, koyu);
}

void MesemKararTablosu::dugmeleriCiz(QPainter &p, int i, bool koyu)
{
    const MesemKararDurumu &durum = durum_;
    const Ogrenci &o = gorunen_[i];
    const std::optional<QString> karar = durum.karar(o.id);
    const std::optional<QString> oneri = durum.oneri(sinifGunu(), o);
    const bool bekliyor = durum.bekliyor(o.id);
    // Opacity and font are changed below; without the save and restore they would carry over to
    // the next row and the hover shade.
    p.save();
    p.setFont(AppTheme::yazi(13, 800));
    for (int k = 0; k < 3; ++k) {
        const mesem_modeli::KararTuru &t = mesem_modeli::kararTurleri()[k];
        const QColor c = renk(t.renk);
        const QRectF d = QRectF(kodDugmesi(i, k)).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setOpacity(bekliyor ? 0.45 : 1.0);
        if (karar == t.deger) {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(d, 8, 8);
            p.setPen(Qt::white);
        } else {
            const bool onerilen = oneri == t.deger;
            p.setBrush(AppColors::saydam(c, onerilen ? 0.28 : 0.08));
            p.setPen(QPen(AppColors::saydam(c, onerilen ? 1.0 : 0.35), onerilen ? 2 : 1));
            p.drawRoundedRect(d, 8, 8);
            p.setPen(AppColors::onTint(koyu, c));
        }
        p.drawText(d, Qt::AlignCenter, t.kod);
    }
    const std::optional<QString> neden = durum.neden(o.id);
    const mesem_modeli::KararTuru *n = neden ? mesem_modeli::nedenTuru(*neden) : nullptr;
    const QRectF d = QRectF(nedenDugmesi(i)).adjusted(0.5, 0.5, -0.5, -0.5);
    // Full strength only when a decision exists and nothing is pending, the same condition ipucu
    // uses to choose its text.
    p.setOpacity(karar && !bekliyor ? 1.0 : 0.4);
    if (neden) {
        p.setPen(Qt::NoPen);
        p.setBrush(n ? renk(n->renk) : AppTheme::renkler(koyu).ikincilYazi);
        p.drawRoundedRect(d, 8, 8);
        p.setPen(Qt::white);
        // A reason of an unknown kind has no code letter, so the first character of the stored
        // value stands in, on grey.
        p.drawText(d, Qt::AlignCenter, n ? n->kod : neden->left(1));
    } else {
        p.setPen(QPen(AppTheme::renkler(koyu).inceKenar, 1));
        p.setBrush(AppTheme::renkler(koyu).inset);
        p.drawRoundedRect(d, 8, 8);
        p.setPen(AppTheme::renkler(koyu).ikincilYazi);
        p.drawText(d, Qt::AlignCenter, QStringLiteral("⋯"));
    }
    p.restore();
}
