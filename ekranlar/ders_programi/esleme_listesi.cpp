/*
 * Shows and edits the mapping of an aSc import straight in the AscEsleme it is given, which must
 * outlive the model. The model turns each map entry into a row, and the delegate paints that row
 * with a picture of a closed drop-down. Editing puts a real combo box over the picture; a pick is
 * committed through the delegate into the model, which stores it and then emits its signals. Combo
 * entries, option list and stored choices are matched by position, so their order must stay the
 * same throughout.
 */
#include "ekranlar/ders_programi/esleme_listesi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "theme/app_theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace {

// Side of the arrow's square. A row is 260 + 12 + 22 + 12 + 300 = 606 pixels wide; sizeHint() and
// the list's minimum width repeat this sum.
constexpr int kOk = 22;

QRect adAlani(const QRect &satir)
{
    return QRect(satir.left(), satir.top(), EslemeCizici::adGenisligi, satir.height());
}

QRect okAlani(const QRect &satir)
{
    return QRect(satir.left() + EslemeCizici::adGenisligi + 12, satir.center().y() - kOk / 2, kOk, kOk);
}

} // namespace

// --- EslemeModeli

EslemeModeli::EslemeModeli(AscEsleme &esleme, Tur tur, QObject *ebeveyn)
    : QAbstractListModel(ebeveyn), esleme_(esleme), tur_(tur)
{
}

// Returns a writable map even from a const model, because the mapping is held by reference. Row
// numbers are positions in this map.
SiraliHarita<QString, std::optional<QString>> &EslemeModeli::secimler() const
{
    return tur_ == Tur::ogretmen ? esleme_.ogretmen : esleme_.sube;
}

const QList<AscEsleme::Secenek> &EslemeModeli::secenekler() const
{
    return tur_ == Tur::ogretmen ? esleme_.hesapSecenekleri : esleme_.sinifSecenekleri;
}

// The search starts at 1 because entry 0 stands for unlinked. With entries unlinked, a, b, a
// stored b gives 2; a stored id that is no longer offered gives 0 and so looks unlinked, though
// the map still holds it.
int EslemeModeli::secimSirasi(int satir) const
{
    if (satir < 0 || satir >= secimler().size())
        return 0;
    const std::optional<QString> &secim = secimler().deger(satir);
    if (!secim)
        return 0;
    const QList<AscEsleme::Secenek> &liste = secenekler();
    for (qsizetype i = 1; i < liste.size(); ++i)
        if (liste[i].first == secim)
            return int(i);
    return 0;
}

// Ignores positions out of range, including the -1 of a combo box without a current entry. The
// choice is stored before either signal, so listeners already read the new one.
void EslemeModeli::sec(int satir, int secenek)
{
    if (satir < 0 || satir >= secimler().size() || secenek < 0 || secenek >= secenekler().size())
        return;
    // A copy, so the key does not refer into the map while the map is being written.
    const QString id = secimler().anahtar(satir);
    secimler().koy(id, secenekler()[secenek].first);
    Q_EMIT dataChanged(index(satir), index(satir));
    Q_EMIT secildi();
}

int EslemeModeli::rowCount(const QModelIndex &ust) const
{
    // The list is flat: a row has no children, so a valid parent must report zero.
    return ust.isValid() ? 0 : int(secimler().size());
}

QVariant EslemeModeli::data(const QModelIndex &indeks, int rol) const
{
    const int satir = indeks.row();
    if (satir < 0 || satir >= secimler().size())
        return {};
    const QString &id = secimler().anahtar(satir);
    const Okul &okul = esleme_.belge.okul;
    switch (rol) {
    case Qt::DisplayRole:
        if (tur_ == Tur::ogretmen) {
            const Ogretmen *o = okul.ogretmenler.bul(id);
            // A teacher missing from the document still gets a row, labelled with the raw id;
            // sections do the same below.
            return o ? o->ad : id;
        } else {
            const Sube *s = okul.subeler.bul(id);
            return s ? s->ad : id;
        }
    case yanRolu:
        if (tur_ == Tur::ogretmen)
            if (const Ogretmen *o = okul.ogretmenler.bul(id))
                return o->kisa;
        return QString();
    case secimRolu:
        // value() yields an empty text instead of failing when the option list is empty.
        return secenekler().value(secimSirasi(satir)).second;
    case basma_hedefi::kayitRolu:
        return id;
    default:
        return {};
    }
}

Qt::ItemFlags EslemeModeli::flags(const QModelIndex &indeks) const
{
    // Without the editable flag the view would refuse to open the drop-down.
    return indeks.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::NoItemFlags;
}

// --- EslemeCizici

QRect EslemeCizici::secimAlani(const QRect &satir)
{
    // Shared by painting, tooltips and the editor's placement, so all three agree. QRect::right()
    // is the last pixel inside: the arrow covers 272 to 293, so the box covers 305 to 604.
    return QRect(okAlani(satir).right() + 12, satir.top() + 5, secimGenisligi, satir.height() - 10);
}

QSize EslemeCizici::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {adGenisligi + 12 + kOk + 12 + secimGenisligi, yukseklik};
}

// Both the row and the point must be in viewport coordinates. The gaps and the arrow give an empty
// text, which makes helpEvent() hide the tooltip.
QString EslemeCizici::ipucu(const QRect &satir, const QPoint &nokta, const QModelIndex &indeks)
{
    if (adAlani(satir).contains(nokta)) {
        const QString yan = indeks.data(EslemeModeli::yanRolu).toString();
        const QString ana = indeks.data(Qt::DisplayRole).toString();
        return duz_metin::ipucu(yan.isEmpty() ? ana : ana + QStringLiteral("  ") + yan);
    }
    if (secimAlani(satir).contains(nokta))
        return duz_metin::ipucu(indeks.data(EslemeModeli::secimRolu).toString());
    return {};
}

bool EslemeCizici::helpEvent(QHelpEvent *olay, QAbstractItemView *gorunum, const QStyleOptionViewItem &secenek,
                             const QModelIndex &indeks)
{
    if (olay->type() != QEvent::ToolTip || !indeks.isValid())
        return QStyledItemDelegate::helpEvent(olay, gorunum, secenek, indeks);
    const QString metin = ipucu(secenek.rect, olay->pos(), indeks);
    if (metin.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(olay->globalPos(), metin, gorunum->viewport(), secenek.rect);
    return true;
}

void EslemeCizici::paint(QPainter *p, const QStyleOptionViewItem &secenek, const QModelIndex &indeks) const
{
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(secenek.widget));
    // The view uses one painter for many rows, so pen, brush, font and render hint are restored at
    // the end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect ad = adAlani(secenek.rect);
    const QFont anaYazi = AppTheme::yazi(14, 600);
    const QFont yanYazi = AppTheme::yazi(12);
    const QString ana = indeks.data(Qt::DisplayRole).toString();
    const QString yan = indeks.data(EslemeModeli::yanRolu).toString();
    const QFontMetrics ao(anaYazi), yo(yanYazi);
    const int anaGenislik = std::min(ao.horizontalAdvance(ana), ad.width());
    p->setFont(anaYazi);
    p->setPen(r.yazi);
    p->drawText(QRect(ad.left(), ad.top(), anaGenislik, ad.height()), Qt::AlignLeft | Qt::AlignVCenter,
                ao.elidedText(ana, Qt::ElideRight, ad.width()));
    // Space left for the short name. A 180 pixel name and an 8 pixel gap leave 72, so the short
    // name starts 188 pixels in. A name filling the column leaves a negative number, and the short
    // name is dropped.
    const int kalan = ad.width() - anaGenislik - yo.horizontalAdvance(QStringLiteral("  "));
    if (!yan.isEmpty() && kalan > 12) {
        p->setFont(yanYazi);
        p->setPen(r.ikincilYazi);
        p->drawText(QRect(ad.right() - kalan + 1, ad.top(), kalan, ad.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    yo.elidedText(yan, Qt::ElideRight, kalan));
    }
    cizelge_ogeleri::ikonCiz(*p, CizelgeIkonu::ok, okAlani(secenek.rect), r.ikincilYazi);

    // The drop-down as it looks when closed.
    const QRectF kutu = QRectF(secimAlani(secenek.rect)).adjusted(0.5, 0.5, -0.5, -0.5);
    p->setPen(QPen(r.girdiKenar, 1));
    p->setBrush(r.girdiDolgu);
    p->drawRoundedRect(kutu, 8, 8);
    const QFont secimYazisi = AppTheme::yazi(13.5);
    p->setFont(secimYazisi);
    p->setPen(r.yazi);
    // The 32 pixels on the right keep the text clear of the small arrow, whose tip lies 16 pixels
    // from the edge.
    const QRect metin = kutu.toRect().adjusted(12, 0, -32, 0);
    p->drawText(metin, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(secimYazisi).elidedText(indeks.data(EslemeModeli::secimRolu).toString(), Qt::ElideRight,
                                                     metin.width()));
    const QPointF ucu(kutu.right() - 16, kutu.center().y() + 2);
    p->setPen(QPen(r.ikincilYazi, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->drawPolyline(QPolygonF{ucu + QPointF(-4, -3), ucu, ucu + QPointF(4, -3)});
    p->restore();
}

QWidget *EslemeCizici::createEditor(QWidget *ebeveyn, const QStyleOptionViewItem &, const QModelIndex &indeks) const
{
    const auto *model = qobject_cast<const EslemeModeli *>(indeks.model());
    if (!model)
        return nullptr;
    auto *kutu = new QComboBox(ebeveyn);
    kutu->setObjectName(QStringLiteral("esleme_secimi"));
    kutu->setProperty("yogun", true);
    // An account's name too long for the list is cut there; its tooltip
    // holds it whole.
    for (const AscEsleme::Secenek &s : model->secenekler()) {
        kutu->addItem(s.second);
        kutu->setItemData(kutu->count() - 1, duz_metin::ipucu(s.second), Qt::ToolTipRole);
    }
    // createEditor() is const, but the signals that end the editing are not.
    auto *ben = const_cast<EslemeCizici *>(this);
    // activated comes from the user's pick, not from setEditorData() setting the index, and also
    // when the same entry is picked again, so the editor closes then too. Commit goes first, while
    // the combo box still holds the choice.
    connect(kutu, &QComboBox::activated, ben, [ben, kutu] {
        Q_EMIT ben->commitData(kutu);
        Q_EMIT ben->closeEditor(kutu);
    });
    // One click on the row opens its list.
    QTimer::singleShot(0, kutu, [kutu] {
        if (kutu->isVisible())
            kutu->showPopup();
    });
    return kutu;
}

void EslemeCizici::setEditorData(QWidget *editor, const QModelIndex &indeks) const
{
    const auto *model = qobject_cast<const EslemeModeli *>(indeks.model());
    if (auto *kutu = qobject_cast<QComboBox *>(editor); kutu && model)
        kutu->setCurrentIndex(model->secimSirasi(indeks.row()));
}

void EslemeCizici::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &indeks) const
{
    auto *m = qobject_cast<EslemeModeli *>(model);
    if (auto *kutu = qobject_cast<QComboBox *>(editor); kutu && m)
        m->sec(indeks.row(), kutu->currentIndex());
}

void EslemeCizici::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &secenek, const QModelIndex &) const
{
    // Covers the painted drop-down exactly, so the row does not seem to shift when editing starts.
    editor->setGeometry(secimAlani(secenek.rect));
}

// --- EslemeListesi

EslemeListesi::EslemeListesi(EslemeModeli *model, QWidget *ebeveyn)
    : QListView(ebeveyn), model_(model)
{
    // The list takes ownership, so the model must be on the heap and belong to one list.
    model_->setParent(this);
    setModel(model_);
    setItemDelegate(new EslemeCizici(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Together with the editable flag this lets a single click start the editing, with no
    // selection first.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Computed once, for example 462 pixels for 10 rows, so the model must hold its rows before
    // the list is made and keep their number.
    setFixedHeight(model_->rowCount() * EslemeCizici::yukseklik + 2);
    setMinimumWidth(EslemeCizici::adGenisligi + 12 + kOk + 12 + EslemeCizici::secimGenisligi);
}

// Reports the fixed height, so the surrounding layout reserves room for all the rows.
QSize EslemeListesi::sizeHint() const
{
    return {minimumWidth(), height()};
}
