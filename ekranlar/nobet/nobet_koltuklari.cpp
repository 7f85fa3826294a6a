/*
 * Implements the pieces of the roster that can be tapped, dragged and dropped on: seats, deputy
 * slots, and the teacher panel with its rows. `Surukleyen` turns presses and drag events into a
 * few virtual calls: `suruklenen` says what a piece carries, `kabulEder` whether it takes a load,
 * and `birak` and `dokun` act through the screen or its state. Seats and slots store only their
 * place and look up the person there whenever they paint or answer, so a change of state needs
 * just `yenile`. A drag is known by one shared pointer to its data, which must be set before the
 * drop is delivered and cleared after it.
 */
#include "ekranlar/nobet/nobet_koltuklari.h"

#include "bilesenler/duz_metin.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yonlendirme.h"
#include "ekranlar/nobet/nobet_simgeleri.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

// Read at each press, so a new value counts from the next press on.
std::chrono::milliseconds Surukleyen::uzunBasma{500};

namespace {

const QColor koltukMavisi = QColor::fromRgba(0xFF34558B);

// Text cut to the width with an ellipsis, on one line; true when it was cut.
bool satirYaz(QPainter &p, const QRectF &alan, const QString &metin, Qt::Alignment hiza)
{
    // Comparing the two texts tells whether something was cut; the callers keep the full text in
    // `kisalan_` for the tooltip.
    const QString kisa = p.fontMetrics().elidedText(metin, Qt::ElideRight, int(alan.width()));
    p.drawText(alan, int(hiza | Qt::AlignVCenter), kisa);
    return kisa != metin;
}

} // namespace

namespace nobet_koltuklari {

namespace {

// The data of the drag this program has under way.
QPointer<const QMimeData> &suruklenenVeri()
{
    // A QPointer, so it turns null by itself if the data is deleted while the drag is still noted
    // here.
    static QPointer<const QMimeData> veri;
    return veri;
}

} // namespace

// Draws the chip that follows the pointer. A name 60 wide and 20 high gives a chip of 88 by 36 in
// a picture of 104 by 52, stored at twice that size to stay sharp on dense screens.
QPixmap golge(const QString &ad)
{
    const QFont yazi = AppTheme::yazi(13, 800);
    const QFontMetrics olcu(yazi);
    const QSize boyut(olcu.horizontalAdvance(ad) + 28, olcu.height() + 16);
    const qreal oran = 2.0;
    QPixmap r((boyut + QSize(16, 16)) * oran);
    // Must come before the painter is opened: from then on the drawing below counts in logical
    // units, not in stored pixels.
    r.setDevicePixelRatio(oran);
    r.fill(Qt::transparent);
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    // A soft shadow raises the chip.
    for (int i = 8; i > 0; --i) {
        // Eight faint shapes are laid over one another from the widest to the narrowest, so the
        // shadow is darkest near the chip and fades outwards. They sit 4 lower than the chip, and
        // the widest still ends inside the 16 added to the size.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 6));
        p.drawRoundedRect(QRectF(8 - i / 2.0, 10 - i / 2.0, boyut.width() + i, boyut.height() + i), 10 + i / 2.0,
                          10 + i / 2.0);
    }
    p.setBrush(tema_renk::vurgu);
    p.drawRoundedRect(QRectF(QPointF(8, 6), boyut), 10, 10);
    p.setPen(Qt::white);
    p.setFont(yazi);
    p.drawText(QRectF(QPointF(8, 6), boyut), Qt::AlignCenter, ad);
    return r;
}

// Reads the load of a drag or drop event, or nothing if it is not to be handled. The drag is
// recognised by the address of its data, not by its format alone. The null test comes first:
// without it an event with no data would equal the empty pointer that stands here between drags.
std::optional<nobet_cizelgesi_ekrani::Tasinan> tasinan(const QDropEvent *olay)
{
    // Only the drag a seat, a deputy or a panel row started here: one of
    // another program brings data of its own.
    if (!olay->mimeData() || olay->mimeData() != suruklenenVeri() ||
        !olay->mimeData()->hasFormat(nobet_cizelgesi_ekrani::Tasinan::mimeTuru))
        return std::nullopt;
    return nobet_cizelgesi_ekrani::Tasinan::coz(olay->mimeData()->data(nobet_cizelgesi_ekrani::Tasinan::mimeTuru));
}

// Returns a reference to the stored function, so a caller can put another one in its place. The
// one set here runs `QDrag::exec`, which returns when the drag has ended.
SuruklemeYurutucu &suruklemeYurutucu()
{
    static SuruklemeYurutucu yurut = [](QDrag &surukleme) { return surukleme.exec(Qt::MoveAction); };
    return yurut;
}

} // namespace nobet_koltuklari

// ---- Surukleyen

Surukleyen::Surukleyen(KoltukEkrani *ekran, bool fare, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , ekran_(ekran)
    , fare_(fare)
    , el_(this, [this] { surukle(); }, [this](QPoint genel) { elindenBirak(genel); })
    , uzunBasmaSayaci_(new QTimer(this))
{
    setAcceptDrops(true);
    uzunBasmaSayaci_->setSingleShot(true);
    connect(uzunBasmaSayaci_, &QTimer::timeout, this, [this] {
        // The flag is cleared before the drag is asked for, so the release that follows is not
        // taken for a tap.
        if (basili_) {
            basili_ = false;
            el_.iste();
        }
    });
}

// Called when the state behind the piece has changed. `updateGeometry` reports a new size hint to
// a parent with a layout; `NobetTablosu` has none, so after a change of height its `yerlestir` has
// to be called too.
void Surukleyen::yenile()
{
    kimligiVer();
    updateGeometry();
    update();
}

void Surukleyen::kimligiVer()
{
    // A seat or a deputy slot is its place in the roster, a panel row its
    // person. Who sits in a seat is what the seat paints (`kaydiTanit`): a
    // press from a pointer that rested on it acts only while the same
    // person is there, and a change the service brought there is told by
    // the screen. The user's own drop changes only what the hand looked at:
    // a press at once on the seat it let go on is meant for that seat.
    const QString yer = property("kimlik").toString();
    // A piece without the `kimlik` property is known by its record instead, and by an empty text
    // once the screen is gone.
    ortak::kayitKimligi(this, yer.isEmpty() ? (ekran_ ? kayitKimligi() : QString()) : yer);
}

QString Surukleyen::ipucuMetni() const
{
    // With one part empty the sum is simply the other, so no stray line break appears at the start
    // or end.
    if (kisalan_.isEmpty() || toolTip().isEmpty())
        return kisalan_ + toolTip();
    return kisalan_ + QLatin1Char('\n') + toolTip();
}

bool Surukleyen::event(QEvent *olay)
{
    // `kisalan_` comes from the last painting, so the tooltip gives the full name only while the
    // name on screen is cut. With nothing to tell, a tooltip still open from before is closed.
    if (olay->type() == QEvent::ToolTip) {
        // Names come from the server: shown as plain text.
        if (const QString metin = ipucuMetni(); !metin.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent *>(olay)->globalPos(), duz_metin::ipucu(metin), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(olay);
}

HaftalikNobetEkraniState &Surukleyen::durum() const
{
    // `ekran_` must still exist here. Code that may run after the screen has gone tests it before
    // calling this.
    return ekran_->durum();
}

// Derived constructors call this themselves, after setting `kimlik`: during the constructor of
// `Surukleyen` a virtual call would not yet reach their `kayitKimligi`.
void Surukleyen::kaydiTanit()
{
    kimligiVer();
    ortak::boyaliKimlik(this, [this](QPoint) {
        QString kimlik = property("kimlik").toString();
        // The function is run later and reads the person who is there then. The control character
        // keeps the two parts apart, so a place `ab` with record `c` differs from a place `a` with
        // record `bc`.
        kimlik += QChar(0x1e);
        if (ekran_)
            kimlik += kayitKimligi();
        return kimlik;
    });
}

void Surukleyen::mousePressEvent(QMouseEvent *olay)
{
    if (olay->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(olay);
    basili_ = true;
    basilan_ = olay->position().toPoint();
    // The record found at the press is kept, and `suruklemeVerisi` compares it when the drag
    // starts.
    basilanKayit_ = kayitKimligi();
    uzunBasmaSayaci_->setInterval(uzunBasma);
    // The long press is for pieces with `fare` false, and only if they hold something to drag.
    // `basili_` is set in either case, so a tap on an empty seat still works.
    if (!fare_ && suruklenen())
        uzunBasmaSayaci_->start();
}

void Surukleyen::mouseMoveEvent(QMouseEvent *olay)
{
    if (!basili_ || !fare_ || !(olay->buttons() & Qt::LeftButton))
        return;
    // A small tremble of the hand is no drag. With a distance of 10, moving 6 across and 3 down
    // counts 9 and does nothing, while 6 and 5 count 11 and start it.
    if ((olay->position().toPoint() - basilan_).manhattanLength() < QApplication::startDragDistance())
        return;
    basili_ = false;
    el_.iste();
}

void Surukleyen::mouseReleaseEvent(QMouseEvent *olay)
{
    // Stopped first, so a long press cannot fire after the button is up.
    uzunBasmaSayaci_->stop();
    // If `el_` was carrying something, the release was its drop and must not open a menu as well.
    if (olay->button() == Qt::LeftButton && el_.birakildi(olay->globalPosition().toPoint())) {
        basili_ = false;
        return;
    }
    // A tap needs the press to be still open, which a started drag has ended, and the release to
    // lie inside the piece: sliding off before letting go cancels it.
    const bool dokunma = basili_ && olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint());
    basili_ = false;
    if (dokunma)
        dokun();
}

// Packs the load for both kinds of drag, or returns null when none may start. The caller owns the
// result.
std::unique_ptr<QMimeData> Surukleyen::suruklemeVerisi() const
{
    const auto s = suruklenen();
    // A refresh that gave the piece another record between the press and
    // the drag's start (the long press, the hand's first move): the press
    // was aimed at the record it found, which is not there any more.
    if (!s || !ekran_ || kayitKimligi() != basilanKayit_)
        return nullptr;
    auto veri = std::make_unique<QMimeData>();
    veri->setData(nobet_cizelgesi_ekrani::Tasinan::mimeTuru, s->first.kodla());
    return veri;
}

void Surukleyen::elindenBirak(QPoint genel)
{
    // Delivers the drop directly, without a QDrag. The data stays owned here and is deleted on
    // return, so it has to outlive `teslimEt`.
    const std::unique_ptr<QMimeData> veri = suruklemeVerisi();
    // Seats, deputy slots and the panel share one window.
    QWidget *alt = el_suruklemesi::altindaki(this, genel);
    if (!veri || !alt)
        return;
    // The drop may rebuild the views and delete this piece, so the screen is held in a local
    // pointer and no member is read after the delivery. `ekran_` is not null here: without it
    // there would have been no data.
    QPointer<KoltukEkrani> ekran = ekran_;
    ekran->suruklemeBasladi();
    // Without this mark `tasinan` would refuse the load as one of another program.
    nobet_koltuklari::suruklenenVeri() = veri.get();
    el_suruklemesi::teslimEt(alt, genel, veri.get());
    nobet_koltuklari::suruklenenVeri() = nullptr;
    if (ekran)
        ekran->suruklemeBitti();
}

void Surukleyen::surukle()
{
    std::unique_ptr<QMimeData> sahip = suruklemeVerisi();
    if (!sahip)
        return;
    // `setMimeData` hands the data to the QDrag, so the unique pointer has to let go of it;
    // otherwise it would be deleted twice.
    QMimeData *veri = sahip.release();
    auto *surukleme = new QDrag(this);
    surukleme->setMimeData(veri);
    // Has a value here: `suruklemeVerisi` returns null when there is nothing to drag.
    const auto s = suruklenen();
    const QPixmap cip = nobet_koltuklari::golge(s->second);
    surukleme->setPixmap(cip);
    // The middle of the chip in logical units: a stored width of 208 at a ratio of 2 gives 208 / 2
    // / 2 = 52.
    surukleme->setHotSpot(QPoint(int(cip.width() / cip.devicePixelRatio() / 2), int(cip.height() / cip.devicePixelRatio() / 2)));
    // The drag runs an event loop of its own, in which a refresh or the drop can delete this piece
    // or the screen. Both are therefore checked again before they are used after it.
    QPointer<Surukleyen> ben(this);
    QPointer<KoltukEkrani> ekran = ekran_;
    // While this is set the piece is painted faded. It has to be reset after the drag even when
    // the drop went nowhere.
    surukleniyor_ = true;
    update();
    ekran->suruklemeBasladi();
    nobet_koltuklari::suruklenenVeri() = veri;
    nobet_koltuklari::suruklemeYurutucu()(*surukleme);
    nobet_koltuklari::suruklenenVeri() = nullptr;
    if (ben) {
        surukleniyor_ = false;
        update();
    }
    if (ekran)
        ekran->suruklemeBitti();
}

void Surukleyen::dragEnterEvent(QDragEnterEvent *olay)
{
    // An ignored enter makes Qt offer the drag to a parent that takes drops, and this piece then
    // shows no highlight.
    const auto t = nobet_koltuklari::tasinan(olay);
    if (!t || !ekran_ || !kabulEder(*t)) {
        olay->ignore();
        return;
    }
    olay->acceptProposedAction();
    uzerinde_ = true;
    update();
}

void Surukleyen::dragMoveEvent(QDragMoveEvent *olay)
{
    // Asked again on each move, since the state can change while the pointer rests here.
    const auto t = nobet_koltuklari::tasinan(olay);
    if (t && ekran_ && kabulEder(*t))
        olay->acceptProposedAction();
    else
        olay->ignore();
}

void Surukleyen::dragLeaveEvent(QDragLeaveEvent *)
{
    uzerinde_ = false;
    update();
}

void Surukleyen::dropEvent(QDropEvent *olay)
{
    // Qt sends no leave event after a drop, so the highlight is taken off here.
    uzerinde_ = false;
    update();
    const auto t = nobet_koltuklari::tasinan(olay);
    // The last check before the change is made, in case the seat was locked or filled since the
    // last move.
    if (!t || !ekran_ || !kabulEder(*t)) {
        olay->ignore();
        return;
    }
    olay->acceptProposedAction();
    birak(*t);
}

// ---- KoltukKutusu

KoltukKutusu::KoltukKutusu(KoltukEkrani *ekran, nobet_cizelgesi_ekrani::KoltukAnahtari anahtar, bool dar, bool fare, QWidget *ebeveyn)
    : Surukleyen(ekran, fare, ebeveyn)
    , anahtar_(std::move(anahtar))
    , dar_(dar)
{
    setObjectName(QStringLiteral("koltuk"));
    // Set before `kaydiTanit`, which reads it at once.
    setProperty("kimlik", anahtar_.metin());
    kaydiTanit();
    setAttribute(Qt::WA_Hover);
    // The table gives the full column to pieces whose policy expands, so a wide seat fills its
    // cell. In a day card the seat keeps the width of its text and the row can hold several.
    setSizePolicy(dar ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
    yenile();
}

void KoltukKutusu::yenile()
{
    const Qt::CursorShape imlec = duzenlenebilir() ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (cursor().shape() != imlec)
        setCursor(imlec);
    Surukleyen::yenile();
}

const NobetAtamasi *KoltukKutusu::atama() const
{
    // Looked up anew at each call, and null for an empty seat. The pointer leads into the state,
    // so it should not be kept across a change.
    return durum().atama(anahtar_.metin());
}

bool KoltukKutusu::duzenlenebilir() const
{
    return durum().koltukDuzenlenebilir(anahtar_.gun);
}

// Names the person who really stands the duty. If B stands in for A, this line is B and
// `ikinciSatir` reads `A yerine`; without a substitute it is A and the second line is empty. An
// empty seat shows a dash on a locked day and `Boş` otherwise.
QString KoltukKutusu::anaSatir() const
{
    if (const NobetAtamasi *a = atama())
        return a->yerineId ? a->yerineAd.value_or(QString()) : a->adSoyad;
    return durum().gunKilitli(anahtar_.gun) ? QStringLiteral("—") : QStringLiteral("Boş");
}

QString KoltukKutusu::ikinciSatir() const
{
    const NobetAtamasi *a = atama();
    return a && a->yerineId ? a->adSoyad + QStringLiteral(" yerine") : QString();
}

bool KoltukKutusu::benim() const
{
    const NobetAtamasi *a = atama();
    // With a substitute the seat counts as the substitute's, not as that of the person first
    // assigned.
    return a && a->yerineId.value_or(a->kullaniciId) == durum().benim();
}

QColor KoltukKutusu::ton() const
{
    const NobetAtamasi *a = atama();
    // The order matters: a substitute's colour wins even on the user's own seat, which is then
    // told by the stronger border in `paintEvent`.
    if (!a)
        return AppColors::secondaryText(this);
    if (a->yerineId)
        return tema_renk::kehribar;
    return benim() ? tema_renk::vurgu : koltukMavisi;
}

void KoltukKutusu::dokun()
{
    if (duzenlenebilir() && ekran_)
        ekran_->koltukMenusu(anahtar_);
}

std::optional<std::pair<nobet_cizelgesi_ekrani::Tasinan, QString>> KoltukKutusu::suruklenen() const
{
    const NobetAtamasi *a = atama();
    if (!a || !duzenlenebilir())
        return std::nullopt;
    // The load is the person assigned to the seat, also when a substitute is shown, and the chip
    // bears that person's name. The seat's key goes along as the source, so the drop can tell a
    // move from a new entry.
    return std::pair{nobet_cizelgesi_ekrani::Tasinan{a->kullaniciId, anahtar_.metin()}, a->adSoyad};
}

QString KoltukKutusu::kayitKimligi() const
{
    const NobetAtamasi *a = atama();
    // Includes the substitute, so a change of substitute alone makes it another record and stops a
    // drag pressed before it. An empty seat gives an empty text.
    return a ? a->kullaniciId + QChar(0x1f) + a->yerineId.value_or(QString()) : QString();
}

bool KoltukKutusu::kabulEder(const nobet_cizelgesi_ekrani::Tasinan &t) const
{
    return durum().koltukKabul(anahtar_, t);
}

void KoltukKutusu::birak(const nobet_cizelgesi_ekrani::Tasinan &t)
{
    if (ekran_ && kabulEder(t))
        ekran_->yerlestirSor(anahtar_, t.kullaniciId, t.kaynak);
}

QSize KoltukKutusu::sizeHint() const
{
    // A second line makes the seat 48 high instead of 34, so a substitute set or removed changes
    // the layout around it.
    const int yukseklik = ikinciSatir().isEmpty() ? 34 : 48;
    if (!dar_)
        return {120, yukseklik};
    const QFontMetrics ana(AppTheme::yazi(13, 700));
    const QFontMetrics alt(AppTheme::yazi(11));
    // The painted text loses 1 and 10 on each side. A name 90 wide gives 114, which leaves 92 for
    // it; a name 30 wide would give 54 and is raised to 64. Beyond 260 the text is cut.
    const int genislik = std::max(ana.horizontalAdvance(anaSatir()), alt.horizontalAdvance(ikinciSatir())) + 24;
    return {std::clamp(genislik, 64, 260), yukseklik};
}

QSize KoltukKutusu::minimumSizeHint() const
{
    return {48, sizeHint().height()};
}

void KoltukKutusu::enterEvent(QEnterEvent *)
{
    fareUstunde_ = true;
    update();
}

void KoltukKutusu::leaveEvent(QEvent *)
{
    fareUstunde_ = false;
    update();
}

void KoltukKutusu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The seat a drag started from stays visible but faded until the drag ends.
    if (surukleniyor())
        p.setOpacity(suruklenirkenOpaklik_);
    const NobetAtamasi *a = atama();
    const QColor t = ton();
    const bool vurgulu = uzerinde();
    const QRectF kutu = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A drag held over the seat comes first, whoever sits there. Next comes the plain outline of
    // an empty seat, then the tint of an assigned one.
    if (vurgulu) {
        p.setBrush(AppColors::saydam(tema_renk::vurgu, 0.16));
        p.setPen(QPen(tema_renk::vurgu, 2));
    } else if (!a) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(AppColors::subtleBorder(this), 1));
    } else {
        p.setBrush(AppColors::saydam(t, 0.10));
        p.setPen(QPen(AppColors::saydam(t, benim() ? 0.8 : 0.3), benim() ? 1.6 : 1));
    }
    p.drawRoundedRect(kutu, 8, 8);

    const Qt::Alignment hiza = dar_ ? Qt::AlignLeft : Qt::AlignHCenter;
    const QRectF ic = kutu.adjusted(10, 4, -10, -4);
    const QString alt = ikinciSatir();
    p.setPen(a ? AppColors::onTint(this, t) : t);
    p.setFont(AppTheme::yazi(13, a ? 700 : 400));
    // Found anew at each painting, so a seat that became wide enough loses its tooltip.
    kisalan_.clear();
    if (alt.isEmpty()) {
        if (satirYaz(p, ic, anaSatir(), hiza))
            kisalan_ = anaSatir();
        return;
    }
    // The upper line takes 55 percent of the inner height: a seat 48 high has 38 inside, which
    // makes about 21 for the name and 17 for the line below.
    bool kisaldi = satirYaz(p, QRectF(ic.left(), ic.top(), ic.width(), ic.height() * 0.55), anaSatir(), hiza);
    p.setPen(AppColors::onTint(this, tema_renk::kehribar));
    p.setFont(AppTheme::yazi(11));
    // The call stands before the `||` so that it always runs; the other way round, a cut first
    // line would leave the second undrawn.
    kisaldi = satirYaz(p, QRectF(ic.left(), ic.top() + ic.height() * 0.55, ic.width(), ic.height() * 0.45), alt, hiza)
              || kisaldi;
    if (kisaldi)
        kisalan_ = anaSatir() + QLatin1Char('\n') + alt;
}

// ---- IdareciKoltugu

IdareciKoltugu::IdareciKoltugu(KoltukEkrani *ekran, int gun, int sira, bool fare, QWidget *ebeveyn)
    : Surukleyen(ekran, fare, ebeveyn)
    , gun_(gun)
    , sira_(sira)
{
    setObjectName(QStringLiteral("idareci_koltugu"));
    // Set before `kaydiTanit`, as in `KoltukKutusu`.
    setProperty("kimlik", nobet_cizelgesi_ekrani::IdareciAnahtari{gun_, sira_}.metin());
    kaydiTanit();
    yenile();
}

void IdareciKoltugu::yenile()
{
    const auto i = idareci();
    // A deputy without an id was typed in as a name; the tooltip is emptied again when another
    // takes the slot.
    setToolTip(i && !i->id ? QStringLiteral("Hesaba bağlı değil (elle yazıldı)") : QString());
    if (!kilitli() && cursor().shape() != Qt::PointingHandCursor)
        setCursor(Qt::PointingHandCursor);
    else if (kilitli() && testAttribute(Qt::WA_SetCursor))
        unsetCursor();
    Surukleyen::yenile();
}

bool IdareciKoltugu::kilitli() const
{
    return durum().gunKilitli(gun_);
}

std::optional<NobetIdarecisi> IdareciKoltugu::idareci() const
{
    const QList<NobetIdarecisi> *liste = durum().idareciler.bul(gun_);
    // The list can be shorter than the number of slots, or missing for the day; such a slot is
    // empty. The result is a copy, so it stays valid if the state changes.
    if (!liste || sira_ >= liste->size())
        return std::nullopt;
    return (*liste)[sira_];
}

QString IdareciKoltugu::metin() const
{
    if (const auto i = idareci())
        return i->ad;
    return kilitli() ? QStringLiteral("—") : QStringLiteral("Ekle");
}

void IdareciKoltugu::dokun()
{
    // While the state reports work under way, or as long as no teachers are there, a tap does
    // nothing.
    if (kilitli() || durum().islemde || durum().ogretmenler.empty() || !ekran_)
        return;
    ekran_->idareciDuzenle(gun_, sira_);
}

std::optional<std::pair<nobet_cizelgesi_ekrani::Tasinan, QString>> IdareciKoltugu::suruklenen() const
{
    const auto i = idareci();
    // A typed name cannot be dragged: the load is an id, and this deputy has none.
    if (kilitli() || durum().islemde || !i || !i->id)
        return std::nullopt;
    return std::pair{nobet_cizelgesi_ekrani::Tasinan{*i->id, nobet_cizelgesi_ekrani::IdareciAnahtari{gun_, sira_}.metin()}, i->ad};
}

QString IdareciKoltugu::kayitKimligi() const
{
    const auto i = idareci();
    if (!i)
        return {};
    // The sign in front keeps a typed name apart from an id with the same text.
    return i->id ? *i->id : QStringLiteral("#") + i->ad;
}

bool IdareciKoltugu::kabulEder(const nobet_cizelgesi_ekrani::Tasinan &t) const
{
    return durum().idareciKabul(gun_, sira_, t);
}

void IdareciKoltugu::birak(const nobet_cizelgesi_ekrani::Tasinan &t)
{
    // The load's source goes along, so the state knows which slot or seat the person came from.
    if (kabulEder(t))
        durum().idareciYerlestir(gun_, sira_, t.kullaniciId, t.kaynak);
}

QSize IdareciKoltugu::sizeHint() const
{
    const QFontMetrics olcu(AppTheme::yazi(12.5, 700));
    const int simgeler = kilitli() ? 0 : 40;
    // An open slot needs 40 more for its icons: a name 100 wide asks for 160 there and for 120 on
    // a locked day. In the first case the frame, the padding and two icons take 54, which leaves
    // 106 for the name.
    return {std::clamp(olcu.horizontalAdvance(metin()) + 20 + simgeler, 60, 240), 30};
}

void IdareciKoltugu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (surukleniyor())
        p.setOpacity(suruklenirkenOpaklik_);
    const auto i = idareci();
    const QColor renk = !i                           ? AppColors::secondaryText(this)
                        : i->id && *i->id == durum().benim() ? tema_renk::vurgu
                                                     : palette().color(QPalette::WindowText);
    QRectF alan = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A locked slot has no frame and no icons, just its text at the left. In an open one `alan` is
    // narrowed by each icon that is drawn, and what remains is for the name.
    if (!kilitli()) {
        if (uzerinde()) {
            p.setBrush(AppColors::saydam(tema_renk::vurgu, 0.16));
            p.setPen(QPen(tema_renk::vurgu, 2));
        } else {
            p.setBrush(AppColors::saydam(AppColors::inset(this), 0.6));
            p.setPen(QPen(AppColors::subtleBorder(this), 1));
        }
        p.drawRoundedRect(alan, 8, 8);
        alan.adjust(8, 0, -8, 0);
        if (i && !i->id) {
            p.drawPixmap(QPointF(alan.left(), alan.center().y() - 7),
                         nobet_simgeleri::resim(NobetSimgesi::kopukBag, 14, AppColors::secondaryText(this)));
            // 14 for the icon and 4 of space; the pencil at the right end takes the same.
            alan.adjust(18, 0, 0, 0);
        }
        p.drawPixmap(QPointF(alan.right() - 14, alan.center().y() - 7),
                     nobet_simgeleri::resim(NobetSimgesi::kalem, 14, AppColors::secondaryText(this)));
        alan.adjust(0, 0, -18, 0);
    }
    p.setPen(renk);
    p.setFont(AppTheme::yazi(12.5, i ? 700 : 500));
    kisalan_ = satirYaz(p, alan, metin(), kilitli() ? Qt::AlignLeft : Qt::AlignHCenter) ? metin() : QString();
}

// ---- IdareciHucresi

IdareciHucresi::IdareciHucresi(KoltukEkrani *ekran, int gun, bool dar, bool fare, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("idareci_hucresi"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(4);
    // The number of slots is read once. If it changes for the day, the cell has to be made anew,
    // as `yenile` of a slot adds none.
    const int n = ekran->durum().idareciKoltukSayisi(gun);
    for (int i = 0; i < n; ++i) {
        auto *k = new IdareciKoltugu(ekran, gun, i, fare, this);
        koltuklar_ << k;
        d->addWidget(k, 0, dar ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    if (ekran->durum().rehberGun() == gun)
        ekran->idareciHedefi().sar(this);
}

// ---- OgretmenSatiri

OgretmenSatiri::OgretmenSatiri(KoltukEkrani *ekran, HaftalikNobetEkraniState::PanelSatiri satir,
                               QWidget *ebeveyn)
    : Surukleyen(ekran, true, ebeveyn)
    , satir_(std::move(satir))
{
    setObjectName(QStringLiteral("ogretmen_satiri"));
    // No `kimlik` is set before this, so a row is known by its record and not by a place.
    kaydiTanit();
    // Qt then offers a drop over a row to its parents, and so to the panel, which treats its whole
    // area as one target.
    setAcceptDrops(false);
    setCursor(Qt::OpenHandCursor);
    // A row is only ever dragged, one teacher after another down the list:
    // a press soon after the one before, near where the row before was,
    // starts a drag of its own, never the second click of a double click.
    ortak::tekrarBasilir(this);
    // The name and two detail lines need the whole height: a long panel
    // scrolls rather than squeezing its rows.
    setFixedHeight(satirYuksekligi);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    suruklenirkenOpaklik_ = 0.4;
}

std::optional<std::pair<nobet_cizelgesi_ekrani::Tasinan, QString>> OgretmenSatiri::suruklenen() const
{
    // No source is given, which tells a drop that the person comes from the list and leaves no
    // seat behind.
    return std::pair{nobet_cizelgesi_ekrani::Tasinan{satir_.id, std::nullopt}, satir_.ad};
}

void OgretmenSatiri::satirAyarla(HaftalikNobetEkraniState::PanelSatiri satir)
{
    // Repainting is enough: the height is fixed, and the panel hands a row new details of the same
    // person.
    satir_ = std::move(satir);
    update();
}

QSize OgretmenSatiri::sizeHint() const
{
    return {240, satirYuksekligi};
}

bool OgretmenSatiri::event(QEvent *olay)
{
    // The detail line's tooltip: every duty on a line of its own.
    if (olay->type() == QEvent::ToolTip) {
        auto *y = static_cast<QHelpEvent *>(olay);
        // The name's line ends at 22. Up to 24 the base shows the cut name, and below that the
        // tooltip belongs to the details.
        if (y->pos().y() <= 24)
            return Surukleyen::event(olay);
        if (!satir_.ipucu.isEmpty())
            QToolTip::showText(y->globalPos(), duz_metin::ipucu(satir_.ipucu), this);
        else
            QToolTip::hideText();
        return true;
    }
    return Surukleyen::event(olay);
}

void OgretmenSatiri::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (surukleniyor())
        p.setOpacity(suruklenirkenOpaklik_);
    p.drawPixmap(QPointF(2, 16), nobet_simgeleri::resim(NobetSimgesi::tutamac, 18, AppColors::secondaryText(this)));
    const QRectF ic(26, 4, width() - 30, height() - 8);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(AppTheme::yazi(13.5, 700));
    // The three lines start at 4, 23 and 37, and the last ends at 52.
    kisalan_ = satirYaz(p, QRectF(ic.left(), ic.top(), ic.width(), 18), satir_.ad, Qt::AlignLeft) ? satir_.ad : QString();
    p.setPen(satir_.nobetsiz ? tema_renk::yesil : AppColors::secondaryText(this));
    p.setFont(AppTheme::yazi(11.5));
    const QFontMetrics olcu = p.fontMetrics();
    // At most two lines, the second cut with an ellipsis.
    QString ilk;
    QString kalan = satir_.ayrinti;
    const int genislik = int(ic.width());
    if (olcu.horizontalAdvance(kalan) > genislik) {
        int kes = int(kalan.size());
        // Goes back from space to space until the part before it fits. If `aaa bbb ccc` is too
        // wide but `aaa bbb` fits, the cut is at 7, the first line is `aaa bbb` and the second,
        // after the space, `ccc`. Without a space `lastIndexOf` gives -1 and the loop ends; the
        // text then stays on one line, cut with an ellipsis.
        while (kes > 0 && olcu.horizontalAdvance(kalan.left(kes)) > genislik)
            kes = int(kalan.lastIndexOf(QLatin1Char(' '), kes - 1));
        if (kes > 0) {
            ilk = kalan.left(kes);
            kalan = kalan.mid(kes + 1);
        }
    }
    if (ilk.isEmpty()) {
        satirYaz(p, QRectF(ic.left(), ic.top() + 19, ic.width(), 15), kalan, Qt::AlignLeft);
        return;
    }
    satirYaz(p, QRectF(ic.left(), ic.top() + 19, ic.width(), 15), ilk, Qt::AlignLeft);
    satirYaz(p, QRectF(ic.left(), ic.top() + 33, ic.width(), 15), kalan, Qt::AlignLeft);
}

// ---- OgretmenPaneli

namespace {

// The key of a panel's entry: a heading's text, or the person of a row.
QByteArray panelAnahtari(const std::optional<QString> &baslik, const QString &id)
{
    // The two signs keep a heading and a person apart even if the heading's text equals an id.
    return (baslik ? QStringLiteral("=") + *baslik : QStringLiteral("#") + id).toUtf8();
}

} // namespace

OgretmenPaneli::OgretmenPaneli(KoltukEkrani *ekran, QWidget *ebeveyn)
    : Surukleyen(ekran, true, ebeveyn)
    , arama_(new QLineEdit(this))
    , ipucu_(new QLabel(this))
    , liste_(new QWidget)
{
    // Builds the search field, the hint and an empty list; the rows appear with the first
    // `guncelle`, which the constructor does not call.
    setObjectName(QStringLiteral("ogretmen_paneli"));
    setFixedWidth(270);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(14, 14, 14, 10);
    d->setSpacing(8);
    d->addWidget(ortak::etiket(QStringLiteral("Öğretmenler"), AppTheme::yazi(15, 800), ortak::TemaRengi::yazi, this));
    ipucu_->setTextFormat(Qt::PlainText);
    ipucu_->setWordWrap(true);
    ipucu_->setFont(AppTheme::yazi(11.5));
    d->addWidget(ipucu_);
    arama_->setPlaceholderText(QStringLiteral("Ara"));
    arama_->setAccessibleName(QStringLiteral("Ara"));
    arama_->addAction(ortak::temaIkonu(nobet_simgeleri::cizici(NobetSimgesi::ara), ortak::TemaRengi::ikincilYazi),
                      QLineEdit::LeadingPosition);
    // Set before the signal is connected, so taking over the stored search does not start a
    // refresh.
    arama_->setText(ekran->durum().arama);
    d->addWidget(arama_);
    kaydirma_ = new QScrollArea(this);
    kaydirma_->setObjectName(QStringLiteral("panel_kaydirma"));
    kaydirma_->setFrameShape(QFrame::NoFrame);
    kaydirma_->setWidgetResizable(true);
    kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listeDuzeni_ = new QVBoxLayout(liste_);
    listeDuzeni_->setContentsMargins(0, 0, 0, 0);
    listeDuzeni_->setSpacing(2);
    // The list's least height goes to the widget itself: the scroll area
    // follows a resize, but not a least height that grows under it, and
    // would squeeze the rows into the height of the view.
    listeDuzeni_->setSizeConstraint(QLayout::SetMinimumSize);
    listeDuzeni_->addStretch();
    // The list was made without a parent; from here on the scroll area owns it.
    kaydirma_->setWidget(liste_);
    d->addWidget(kaydirma_, 1);
    satirlar_ = new TembelListe(listeDuzeni_, 0, kaydirma_);
    connect(arama_, &QLineEdit::textChanged, this, [this](const QString &metin) {
        if (!ekran_)
            return;
        // The search text lives in the state, not in the panel, so a panel made later starts with
        // it.
        durum().arama = metin;
        guncelle();
    });
    vurgula(false);
}

void OgretmenPaneli::vurgula(bool evet)
{
    // Red text and a red frame announce that letting go here empties the seat; without a drag the
    // hint explains both directions.
    vurgulu_ = evet;
    ipucu_->setText(evet ? QStringLiteral("Bırakın: yer boşalır.")
                         : QStringLiteral("Sürükleyip çizelgedeki yere bırakın. Çizelgeden buraya bırakılan yer "
                                          "boşalır."));
    if (evet)
        ortak::renkVer(ipucu_, tema_renk::kirmizi);
    else
        ortak::temaRengiVer(ipucu_, ortak::TemaRengi::ikincilYazi);
    update();
}

void OgretmenPaneli::guncelle()
{
    // `exchange` stores the present number and returns the one seen last, so the comparison tells
    // whether something came in since the last call. The search below works alike, in a statement
    // of its own, so both are brought up to date in each call.
    const bool disaridan = std::exchange(gorulenNo_, durum().disaridanNo) != durum().disaridanNo;
    const bool aramaDegisti = std::exchange(gorulenArama_, durum().arama) != durum().arama;
    // After the user's own edit every row stays where it stands, with the
    // person it showed: the hand is over a seat then, and comes back to the
    // row of the next person it saw in the list. What comes from the
    // service, and a search, sort the rows anew.
    const QList<HaftalikNobetEkraniState::PanelSatiri> satirlar =
        durum().panelSatirlari(disaridan || aramaDegisti ? QStringList() : sira_);
    sira_.clear();
    // A heading is an entry of the list of its own, before its group's first row.
    QList<std::pair<std::optional<QString>, HaftalikNobetEkraniState::PanelSatiri>> ogeler;
    // Two rows of which the first has a heading become three entries, but `sira_` holds just the
    // two ids. The indexes below therefore belong to `ogeler`.
    for (const auto &s : satirlar) {
        sira_ << s.id;
        if (s.baslik)
            ogeler.append({s.baslik, {}});
        ogeler.append({std::nullopt, s});
    }
    // A person's row is known by the person: sorted anew, the same row moves
    // to the person's new place, and a pointer resting on it keeps it under
    // it. A heading is known by its text.
    const auto anahtar = [ogeler](qsizetype i) {
        const auto &[baslik, satir] = ogeler[i];
        return panelAnahtari(baslik, satir.id);
    };
    // Gives the key of a widget already in the list. It has to be built just like `anahtar`, or a
    // kept row would not be recognised.
    const auto kimlik = [](const QWidget *w) {
        if (auto *satir = qobject_cast<const OgretmenSatiri *>(w))
            return panelAnahtari(std::nullopt, satir->satir().id);
        auto *baslik = qobject_cast<const QLabel *>(w);
        return panelAnahtari(baslik ? baslik->text() : QString(), {});
    };
    // The rows that go take no press any more: their going is no sheet
    // closed over the list.
    QSet<QByteArray> kalanlar;
    for (qsizetype i = 0; i < ogeler.size(); ++i)
        kalanlar.insert(anahtar(i));
    for (QWidget *w : satirlar_->satirlar()) {
        if (!kalanlar.contains(kimlik(w)))
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Scrolled down the list, the entry at the top of the view stays there
    // (the user was reading there); at its head the rows stay in place.
    QScrollBar *cubuk = kaydirma_->verticalScrollBar();
    // The key of the entry at the view's top and its offset from there. Scrolled to 100 with a row
    // at 98, the offset is -2; if the row stands at 198 after the refresh, the bar is set to 200
    // and the row looks unmoved.
    std::optional<std::pair<QByteArray, int>> cipa;
    for (const QWidget *w : satirlar_->satirlar()) {
        // Passes over entries that lie wholly above the view. At the head of the list this skips
        // each one, so no anchor is taken.
        if (cubuk->value() <= 0 || w->y() + w->height() <= cubuk->value())
            continue;
        // The first visible entry counts only if it covers the view's top or begins within the gap
        // between two rows.
        if (w->y() <= cubuk->value() + listeDuzeni_->spacing())
            cipa = {kimlik(w), w->y() - cubuk->value()};
        break;
    }
    satirlar_->yenile(
        ogeler.size(),
        [this, ogeler](qsizetype i) -> QWidget * {
            const auto &[baslik, satir] = ogeler[i];
            if (!baslik)
                return new OgretmenSatiri(ekran_, satir, liste_);
            QLabel *b = ortak::etiket(*baslik, AppTheme::yazi(11, 800, 0.5), ortak::TemaRengi::ikincilYazi, liste_);
            b->setObjectName(QStringLiteral("panel_basligi"));
            return b;
        },
        anahtar);
    // A row kept from before still holds its old details, so each one gets the record of its place
    // in `ogeler`. Headings are passed over, but they count in the index.
    for (qsizetype i = 0; i < satirlar_->satirlar().size(); ++i) {
        auto *satir = qobject_cast<OgretmenSatiri *>(satirlar_->satirlar()[i]);
        if (!satir)
            continue;
        satir->satirAyarla(ogeler[i].second);
    }
    if (!cipa)
        return;
    // If the entry is gone, no match is found and the bar stays where the refresh left it.
    for (const QWidget *w : satirlar_->satirlar()) {
        if (kimlik(w) == cipa->first) {
            cubuk->setValue(w->y() - cipa->second);
            break;
        }
    }
}

QList<OgretmenSatiri *> OgretmenPaneli::satirlar() const
{
    // Goes through the widgets the list holds at the moment and leaves the headings out.
    QList<OgretmenSatiri *> sonuc;
    for (QWidget *w : satirlar_->satirlar()) {
        if (auto *s = qobject_cast<OgretmenSatiri *>(w))
            sonuc << s;
    }
    return sonuc;
}

QStringList OgretmenPaneli::basliklar() const
{
    QStringList sonuc;
    for (QWidget *w : satirlar_->satirlar()) {
        if (auto *b = qobject_cast<QLabel *>(w))
            sonuc << b->text();
    }
    return sonuc;
}

bool OgretmenPaneli::kabulEder(const nobet_cizelgesi_ekrani::Tasinan &t) const
{
    // The state decides which loads the panel takes; the base asks this on enter, on move and
    // again at the drop.
    return durum().panelKabul(t);
}

void OgretmenPaneli::birak(const nobet_cizelgesi_ekrani::Tasinan &t)
{
    durum().panelaBirak(t);
}

void OgretmenPaneli::dragEnterEvent(QDragEnterEvent *olay)
{
    // The base decides first, and the warning follows its answer: a refused load leaves the panel
    // plain.
    Surukleyen::dragEnterEvent(olay);
    vurgula(olay->isAccepted());
}

void OgretmenPaneli::dragLeaveEvent(QDragLeaveEvent *olay)
{
    Surukleyen::dragLeaveEvent(olay);
    vurgula(false);
}

void OgretmenPaneli::dropEvent(QDropEvent *olay)
{
    // The warning goes before the drop is handled, as `birak` changes the state and may bring a
    // refresh.
    vurgula(false);
    Surukleyen::dropEvent(olay);
}

void OgretmenPaneli::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The red frame is twice as thick as a hairline while a load that would be taken hangs over
    // the panel.
    Kutu kart = AppDecor::card(this, 14, vurgulu_ ? std::optional(tema_renk::kirmizi) : std::nullopt);
    if (vurgulu_)
        kart.kenarKalinligi = 2;
    kart.ciz(p, QRectF(rect()));
}
