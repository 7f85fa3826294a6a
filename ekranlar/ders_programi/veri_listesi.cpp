/*
 * Shows records as a list of cards, each with an optional coloured mark, a title, a second line
 * and a row of action buttons. The model holds the rows and hands out pointers to them, the
 * delegate draws them and the view joins the two. The buttons are not widgets: painting, clicks
 * and tooltips each compute their places with the same functions, so what is drawn and what reacts
 * always agree. A click comes out as a signal with the record's id and the action, which the view
 * passes on.
 */
#include "ekranlar/ders_programi/veri_listesi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "theme/app_theme.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

// The side of a button. Buttons stand 34 apart, this plus a gap of 2; metinAlani and eylemAlani
// both count with that step and must change together.
constexpr int kDugme = 32;
constexpr int kIsaret = 44;
constexpr int kKenar = 12;
constexpr int kSatirArasi = 6;

// The card inside the row's rectangle, leaving the gap to the next row.
QRect kart(const QRect &satir)
{
    // A row of 400 x 70 at the origin gives a card of 396 x 64; the examples below go on with it.
    return satir.adjusted(0, 0, -4, -kSatirArasi);
}

QRect isaretAlani(const QRect &satir)
{
    const QRect k = kart(satir);
    // In the example card this is x 12, y 12, 44 wide and 40 high.
    return QRect(k.left() + kKenar, k.top() + 12, kIsaret, k.height() - 24);
}

// The texts' rectangle: between the mark (or the card's edge) and the buttons.
QRect metinAlani(const QRect &satir, const VeriSatiri &veri)
{
    const QRect k = kart(satir);
    const int sol = veri.isaret.isEmpty() ? k.left() + 16 : isaretAlani(satir).right() + 12;
    // Each action takes its step off the right side. With a mark and two actions the example card
    // gives sol 55 + 12 = 67 and sag 395 - 12 - 68 - 8 = 307, so 240 for the text. Without a mark
    // the text starts at 16. In a very narrow row the width stops at 0 instead of turning
    // negative.
    const int sag = k.right() - kKenar - int(veri.eylemler.size()) * (kDugme + 2) - 8;
    return QRect(sol, k.top() + 10, std::max(0, sag - sol), k.height() - 20);
}

CizelgeIkonu ikon(SatirEylemi e)
{
    // Two actions share the calendar icon, so only the tooltip tells them apart. There is no
    // default case, which lets the compiler warn about a value not handled here.
    switch (e) {
    case SatirEylemi::duzenle: return CizelgeIkonu::duzenle;
    case SatirEylemi::gunler: return CizelgeIkonu::takvim;
    case SatirEylemi::gruplar: return CizelgeIkonu::topluluk;
    case SatirEylemi::uygunluk: return CizelgeIkonu::takvim;
    case SatirEylemi::sil: return CizelgeIkonu::sil;
    }
    return CizelgeIkonu::duzenle;
}

} // namespace

// --- VeriSatirModeli

void VeriSatirModeli::ayarla(std::shared_ptr<VeriSatirlari> satirlar)
{
    // The same records in the same rows: each row takes its record's new
    // texts where it stands. Otherwise the rows are laid anew, and every row
    // counts as standing for another record now.
    const auto ayniKayitlar = [&] {
        // When either side is missing the answer is no, so the first fill and a clearing both go
        // through the reset.
        if (!satirlar_ || !satirlar || satirlar_->bolum() != satirlar->bolum() || satirlar_->size() != satirlar->size())
            return false;
        // The order counts too: the same ids in another order are laid anew.
        for (qsizetype i = 0; i < satirlar->size(); ++i)
            if (satirlar_->id(i) != satirlar->id(i))
                return false;
        return true;
    };
    if (ayniKayitlar()) {
        satirlar_ = std::move(satirlar);
        // An empty list has no last row, so index(n - 1) would be invalid; nothing is announced
        // then.
        if (const int n = rowCount(); n > 0)
            Q_EMIT dataChanged(index(0), index(n - 1));
        return;
    }
    beginResetModel();
    satirlar_ = std::move(satirlar);
    endResetModel();
}

// Filters the rows object itself, which is shared: whoever else holds it sees the filtered rows as
// well. The number of rows may change, hence the reset around it.
void VeriSatirModeli::suz(const QString &arama)
{
    if (!satirlar_)
        return;
    beginResetModel();
    satirlar_->suz(arama);
    endResetModel();
}

// Returns null for a row out of range or when no rows are set, and the callers rely on that check.
// The pointer leads into satirlar_, so it must not be kept across ayarla() or suz().
const VeriSatiri *VeriSatirModeli::satir(int i) const
{
    return satirlar_ && i >= 0 && i < satirlar_->size() ? &satirlar_->satir(i) : nullptr;
}

int VeriSatirModeli::rowCount(const QModelIndex &ust) const
{
    // A flat list: a valid parent has no children.
    return ust.isValid() || !satirlar_ ? 0 : int(satirlar_->size());
}

QVariant VeriSatirModeli::data(const QModelIndex &indeks, int rol) const
{
    // An invalid index has row -1, for which satir() returns null, so it ends in an empty value.
    const VeriSatiri *s = satir(indeks.row());
    if (!s)
        return {};
    if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole)
        return s->baslik;
    if (rol == Qt::AccessibleDescriptionRole)
        return s->alt;
    if (rol == basma_hedefi::kayitRolu)
        return s->id;
    return {};
}

// --- VeriSatirCizici

QString VeriSatirCizici::ipucu(SatirEylemi e)
{
    switch (e) {
    case SatirEylemi::duzenle: return QStringLiteral("Düzenle");
    case SatirEylemi::gunler: return QStringLiteral("Günleri (kapalı saatler)");
    case SatirEylemi::gruplar: return QStringLiteral("Gruplar");
    case SatirEylemi::uygunluk: return QStringLiteral("Uygun olmadığı saatler");
    case SatirEylemi::sil: return QStringLiteral("Sil");
    }
    return {};
}

// Counts from the right edge, so the last action keeps its place however many there are. In the
// example card with two actions the first starts at 395 - 12 - 68 + 2 = 317 and the second at 351,
// both at y 31 - 16 = 15. An action the row lacks gives an empty rectangle, which contains no
// point.
QRect VeriSatirCizici::eylemAlani(const QRect &satir, const VeriSatiri &veri, SatirEylemi eylem)
{
    const qsizetype sira = veri.eylemler.indexOf(eylem);
    if (sira < 0)
        return {};
    const QRect k = kart(satir);
    const int sondan = int(veri.eylemler.size() - sira);
    const int x = k.right() - kKenar - sondan * (kDugme + 2) + 2;
    return QRect(x, k.center().y() - kDugme / 2, kDugme, kDugme);
}

QSize VeriSatirCizici::sizeHint(const QStyleOptionViewItem &secenek, const QModelIndex &) const
{
    // The option may come without a width, and 400 stands in then. The height is the same for each
    // row, as the view's uniform sizes demand.
    return {secenek.rect.width() > 0 ? secenek.rect.width() : 400, yukseklik};
}

void VeriSatirCizici::paint(QPainter *p, const QStyleOptionViewItem &secenek, const QModelIndex &indeks) const
{
    // Needs VeriSatirModeli itself; behind a proxy model the cast fails and nothing is drawn.
    const auto *model = qobject_cast<const VeriSatirModeli *>(indeks.model());
    const VeriSatiri *veri = model ? model->satir(indeks.row()) : nullptr;
    if (!veri)
        return;
    const bool koyu = AppColors::dark(secenek.widget);
    const TemaRenkleri r = AppTheme::renkler(koyu);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel, so that the outline, 1 wide, falls on whole pixels and stays sharp
    // with antialiasing.
    const QRectF k = QRectF(kart(secenek.rect)).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool uzerinde = secenek.state.testFlag(QStyle::State_MouseOver);
    p->setPen(QPen(r.inceKenar, 1));
    p->setBrush(uzerinde ? AppColors::karistir(r.yuzey, r.vurguYazi, 0.04) : r.yuzey);
    p->drawRoundedRect(k, 12, 12);

    if (!veri->isaret.isEmpty()) {
        const QRect isaret = isaretAlani(secenek.rect);
        const QColor renk = ders_programi_modeli::dersRengi(veri->renkAdi, koyu);
        p->setPen(Qt::NoPen);
        p->setBrush(renk);
        p->drawRoundedRect(isaret, 8, 8);
        const QFont yazi = AppTheme::yazi(11, 800);
        p->setFont(yazi);
        p->setPen(r.yazi);
        // The 6 taken off the width matches the 3 left free on each side, so the shortened text
        // fits its rectangle.
        p->drawText(isaret.adjusted(3, 0, -3, 0), Qt::AlignCenter,
                    QFontMetrics(yazi).elidedText(veri->isaret, Qt::ElideRight, isaret.width() - 6));
    }

    const QRect metin = metinAlani(secenek.rect, *veri);
    const QFont baslik = AppTheme::yazi(14, 700);
    const QFont alt = AppTheme::yazi(12.5);
    const QFontMetrics bo(baslik), ao(alt);
    // Title and second line are centred as one block; without a second line the title alone is.
    // With font heights 20 and 16 the block is 38, which starts 3 below the top of a text area 44
    // high.
    const int toplam = bo.height() + (veri->alt.isEmpty() ? 0 : 2 + ao.height());
    int y = metin.top() + (metin.height() - toplam) / 2;
    p->setFont(baslik);
    p->setPen(r.yazi);
    p->drawText(QRect(metin.left(), y, metin.width(), bo.height()), Qt::AlignLeft | Qt::AlignVCenter,
                bo.elidedText(veri->baslik, Qt::ElideRight, metin.width()));
    if (!veri->alt.isEmpty()) {
        y += bo.height() + 2;
        p->setFont(alt);
        p->setPen(r.ikincilYazi);
        p->drawText(QRect(metin.left(), y, metin.width(), ao.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    ao.elidedText(veri->alt, Qt::ElideRight, metin.width()));
    }

    const QColor kirmizi = QColor::fromRgba(AppTheme::kirmizi);
    for (SatirEylemi e : veri->eylemler) {
        const QRect d = eylemAlani(secenek.rect, *veri, e);
        // The inset of 7 leaves an 18 x 18 icon in the 32 x 32 button; deleting stands out in red.
        cizelge_ogeleri::ikonCiz(*p, ikon(e), QRectF(d).adjusted(7, 7, -7, -7), e == SatirEylemi::sil ? kirmizi : r.ikincilYazi);
    }
    p->restore();
}

bool VeriSatirCizici::editorEvent(QEvent *olay, QAbstractItemModel *model, const QStyleOptionViewItem &secenek,
                                  const QModelIndex &indeks)
{
    const auto *m = qobject_cast<const VeriSatirModeli *>(model);
    const VeriSatiri *veri = m ? m->satir(indeks.row()) : nullptr;
    if (veri && olay->type() == QEvent::MouseButtonRelease) {
        const auto *fare = static_cast<QMouseEvent *>(olay);
        // Only the left button triggers an action. A release between the buttons or on the text
        // goes on to the base class.
        if (fare->button() == Qt::LeftButton)
            for (SatirEylemi e : veri->eylemler)
                if (eylemAlani(secenek.rect, *veri, e).contains(fare->position().toPoint())) {
                    // Copied first: the action may rebuild the rows.
                    const QString id = veri->id;
                    // Leaves right after the signal: the loop walks veri->eylemler, which may no
                    // longer exist once a receiver has changed the rows.
                    Q_EMIT eylem(id, e);
                    return true;
                }
    }
    return QStyledItemDelegate::editorEvent(olay, model, secenek, indeks);
}

bool VeriSatirCizici::helpEvent(QHelpEvent *olay, QAbstractItemView *gorunum, const QStyleOptionViewItem &secenek,
                                const QModelIndex &indeks)
{
    const auto *m = qobject_cast<const VeriSatirModeli *>(indeks.model());
    const VeriSatiri *veri = m ? m->satir(indeks.row()) : nullptr;
    if (!veri || olay->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(olay, gorunum, secenek, indeks);
    // Buttons come first, then the text. Passing the rectangle makes Qt hide the tooltip once the
    // pointer leaves it.
    for (SatirEylemi e : veri->eylemler) {
        const QRect d = eylemAlani(secenek.rect, *veri, e);
        if (d.contains(olay->pos())) {
            QToolTip::showText(olay->globalPos(), ipucu(e), gorunum->viewport(), d);
            return true;
        }
    }
    // The whole texts of a row cut short on screen.
    const QRect metin = metinAlani(secenek.rect, *veri);
    // Shown for any row, shortened or not. The pre-wrap style keeps the line break between title
    // and second line, which HTML would otherwise fold into a space.
    if (metin.contains(olay->pos())) {
        QString tam = veri->baslik;
        if (!veri->alt.isEmpty())
            tam += QLatin1Char('\n') + veri->alt;
        // A tooltip guesses rich text: the names are escaped so that they show as typed.
        QToolTip::showText(olay->globalPos(),
                           QStringLiteral("<p style=\"white-space:pre-wrap\">") + tam.toHtmlEscaped() + QStringLiteral("</p>"),
                           gorunum->viewport(), metin);
        return true;
    }
    // Over a gap or the mark there is nothing to tell, so a tooltip still open from a neighbour is
    // taken away.
    QToolTip::hideText();
    return true;
}

// --- VeriListesi

VeriListesi::VeriListesi(QWidget *ebeveyn)
    : QListView(ebeveyn), model_(new VeriSatirModeli(this))
{
    setObjectName(QStringLiteral("veri_listesi"));
    setModel(model_);
    // The view does not take ownership of a delegate, so the parent given here is what frees it.
    auto *cizici = new VeriSatirCizici(this);
    setItemDelegate(cizici);
    connect(cizici, &VeriSatirCizici::eylem, this, &VeriListesi::eylem);
    // Every row is as high as the first: the view measures no other.
    setUniformItemSizes(true);
    // The cards take neither selection nor focus; a click matters only on an action button.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the surface behind the list show through between the cards.
    viewport()->setAutoFillBackground(false);
}

// Where an action's button stands, in viewport coordinates and with scrolling counted in. Empty
// when the row does not exist or does not offer the action.
QRect VeriListesi::eylemYeri(int satir, SatirEylemi eylem) const
{
    const VeriSatiri *veri = model_->satir(satir);
    if (!veri)
        return {};
    return VeriSatirCizici::eylemAlani(visualRect(model_->index(satir)), *veri, eylem);
}
