#include "bilesenler/tiklama/basma_hedefi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace {

// How each widget that paints its entries names the one at a point, and
// all of them.
struct BoyaliAdlar
{
    std::function<QString(QPoint)> kimlik;
    std::function<ortak::BoyaliParcalar()> parcalar;
};

QHash<const QObject *, BoyaliAdlar> &boyaliKimlikleri()
{
    static QHash<const QObject *, BoyaliAdlar> h;
    return h;
}

constexpr const char *kayitOzelligi = "kavrola_kayit";

std::function<void(QWidget *)> &kimlikBildirimi()
{
    static std::function<void(QWidget *)> f;
    return f;
}

} // namespace

void ortak::boyaliKimlik(QWidget *w, std::function<QString(QPoint)> kimlik, std::function<BoyaliParcalar()> parcalar)
{
    if (!boyaliKimlikleri().contains(w))
        QObject::connect(w, &QObject::destroyed, [w] { boyaliKimlikleri().remove(w); });
    boyaliKimlikleri().insert(w, {std::move(kimlik), std::move(parcalar)});
}

void ortak::kayitKimligi(QWidget *denetim, const QString &kimlik)
{
    const QString eski = denetim->property(kayitOzelligi).toString();
    if (eski == kimlik)
        return;
    denetim->setProperty(kayitOzelligi, kimlik);
    // The control stays where it stands but now stands for another record,
    // or shows another state of it: for a press there it came just now.
    if (!eski.isEmpty() && denetim->isVisible() && kimlikBildirimi())
        kimlikBildirimi()(denetim);
}

void ortak::tekrarBasilir(QWidget *w)
{
    w->setProperty("kavrola_tekrar_basilir", true);
}

bool ortak::tekrarBasilirMi(const QWidget *w)
{
    return w->property("kavrola_tekrar_basilir").toBool();
}

namespace basma_hedefi {

void kimlikDegisince(std::function<void(QWidget *)> bildir)
{
    kimlikBildirimi() = std::move(bildir);
}

std::pair<QWidget *, Tur> tiklanan(QWidget *w)
{
    for (QWidget *a = w; a; a = a->parentWidget()) {
        if (ortak::tekrarBasilirMi(a))
            return {a, Tur::tekrar};
        if (qobject_cast<QAbstractButton *>(a))
            return {a, Tur::tek};
        if (qobject_cast<QAbstractItemView *>(a) || qobject_cast<QLineEdit *>(a) || qobject_cast<QAbstractSpinBox *>(a)
            || qobject_cast<QTextEdit *>(a) || qobject_cast<QPlainTextEdit *>(a))
            return {a, Tur::kendi};
        if (a->isWindow())
            break;
    }
    // A row or a card that acts on a click shows the pointing hand, some only
    // while the pointer is over one of their painted buttons.
    return {w, w->cursor().shape() == Qt::PointingHandCursor ? Tur::tek : Tur::kendi};
}

QRect genelAlan(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QPersistentModelIndex ogeAltinda(QWidget *w, QPointF genel)
{
    auto *liste = w->parentWidget() ? qobject_cast<QAbstractItemView *>(w->parentWidget()) : nullptr;
    if (!liste || liste->viewport() != w)
        return {};
    return QPersistentModelIndex(liste->indexAt(w->mapFromGlobal(genel.toPoint())));
}

QString ogeKimligi(const QModelIndex &oge)
{
    if (!oge.isValid())
        return {};
    if (const QString kayit = oge.data(kayitRolu).toString(); !kayit.isEmpty())
        return QChar(0x1d) + kayit;
    QString s;
    const QAbstractItemModel *m = oge.model();
    for (int sutun = 0; sutun < m->columnCount(oge.parent()); ++sutun)
        s += m->index(oge.row(), sutun, oge.parent()).data(Qt::DisplayRole).toString() + QChar(0x1f);
    return s;
}

std::optional<QString> boyaliKimligi(const QWidget *w, QPointF genel)
{
    const auto it = boyaliKimlikleri().constFind(w);
    if (it == boyaliKimlikleri().cend())
        return std::nullopt;
    return it->kimlik(w->mapFromGlobal(genel.toPoint()));
}

ortak::BoyaliParcalar boyaliParcalari(const QWidget *w)
{
    const auto it = boyaliKimlikleri().constFind(w);
    return it != boyaliKimlikleri().cend() && it->parcalar ? it->parcalar() : ortak::BoyaliParcalar();
}

bool boyaliKimlikli(const QWidget *w)
{
    return boyaliKimlikleri().contains(w);
}

QString kayitKimligi(const QWidget *w)
{
    for (const QWidget *a = w; a; a = a->parentWidget()) {
        const QVariant k = a->property(kayitOzelligi);
        if (k.isValid())
            return k.toString();
        if (a->isWindow())
            break;
    }
    return {};
}

bool duzende(const QLayout *duzen, const QWidget *w)
{
    for (int i = 0; i < duzen->count(); ++i) {
        QLayoutItem *oge = duzen->itemAt(i);
        if (oge->widget() == w || (oge->layout() && duzende(oge->layout(), w)))
            return true;
    }
    return false;
}

void yarimKalaniBitir(QWidget *ust, QPoint yer)
{
    // A layout that takes in a widget shows it on a later turn of the event
    // loop, and each layout pass asks the one around it for another: a few
    // rounds see a page of cards in a scroll area placed.
    for (int tur = 0; tur < 4; ++tur) {
        QWidget *alt = ust->childAt(yer);
        for (QWidget *a = alt ? alt : ust; a; a = a == ust ? nullptr : a->parentWidget()) {
            const QLayout *duzen = a->layout();
            if (!duzen)
                continue;
            for (QObject *c : a->children()) {
                if (!c->isWidgetType())
                    continue;
                auto *w = static_cast<QWidget *>(c);
                // Hidden by no one: the layout's own show is still to come.
                if (!w->isWindow() && w->isHidden() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide)
                    && duzende(duzen, w))
                    w->show();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

} // namespace basma_hedefi
