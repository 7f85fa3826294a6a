#include "bilesenler/imlec_capasi.h"

#include "bilesenler/nisan_izi.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace {

// Posted with the lowest priority: it arrives once the layouts that a
// change posted have run.
QEvent::Type capaOlayi()
{
    static const auto tur = QEvent::Type(QEvent::registerEventType());
    return tur;
}

QPoint sayfadaki(const QWidget *w, const QWidget *sayfa)
{
    return w->mapTo(sayfa, QPoint(0, 0));
}

// The scroll areas whose page holds `w`, innermost first.
QList<QScrollArea *> kaydirmaAlanlari(QWidget *w)
{
    QList<QScrollArea *> sonuc;
    for (QWidget *a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget()) {
        auto *alan = qobject_cast<QScrollArea *>(a);
        if (alan && alan->widget() && alan->widget()->isAncestorOf(w))
            sonuc.append(alan);
    }
    return sonuc;
}

} // namespace

ImlecCapasi::ImlecCapasi(std::function<bool()> kullanicinin, QObject *ebeveyn)
    : QObject(ebeveyn)
    , kullanicinin_(std::move(kullanicinin))
{
}

void ImlecCapasi::imlecBurada(QPoint yer)
{
    imlec_ = yer;
    imlecVar_ = true;
    QList<Capa> yeni;
    // The program's windows under the pointer, a dialog and the page beneath
    // it alike: what lies there is what the user aims at once the dialog
    // closes.
    for (QWidget *pencere : QApplication::topLevelWidgets()) {
        if (!pencere->isVisible() || pencere->windowType() == Qt::Popup || pencere->windowType() == Qt::ToolTip
            || !pencere->geometry().contains(yer))
            continue;
        QWidget *altta = pencere->childAt(pencere->mapFromGlobal(yer));
        if (!altta)
            continue;
        for (QScrollArea *alan : kaydirmaAlanlari(altta)) {
            const auto eski = std::find_if(capalar_.cbegin(), capalar_.cend(),
                                           [alan](const Capa &c) { return c.alan == alan; });
            if (eski != capalar_.cend() && eski->hedef == altta) {
                yeni.append(*eski);
                continue;
            }
            Capa c;
            c.alan = alan;
            tut(c, altta);
            izle(alan);
            yeni.append(c);
        }
    }
    capalar_ = std::move(yeni);
}

void ImlecCapasi::imlecGitti()
{
    capalar_.clear();
    imlecVar_ = false;
}

void ImlecCapasi::tut(Capa &c, QWidget *hedef)
{
    c.hedef = hedef;
    c.imza = NisanIzi::imza(hedef);
    c.tur = QString::fromLatin1(hedef->metaObject()->className());
    c.boy = hedef->size();
    c.yer = sayfadaki(hedef, c.alan->widget());
    c.deger = QPoint(c.alan->horizontalScrollBar()->value(), c.alan->verticalScrollBar()->value());
}

void ImlecCapasi::izle(QScrollArea *alan)
{
    if (alan->property("kavrola_imlec_capasi").toBool())
        return;
    alan->setProperty("kavrola_imlec_capasi", true);
    const QPointer<QScrollArea> a(alan);
    for (QScrollBar *cubuk : {alan->horizontalScrollBar(), alan->verticalScrollBar()}) {
        connect(cubuk, &QScrollBar::valueChanged, this, [this, a] {
            if (a)
                kaydirildi(a);
        });
        // The page grew only after the parts in it moved: a scroll that could
        // not go far enough then goes on now.
        connect(cubuk, &QScrollBar::rangeChanged, this, [this, a] {
            if (!degisim_ || uyguluyor_)
                return;
            for (Capa &c : capalar_) {
                if (c.alan == a)
                    uygula(c, false);
            }
        });
    }
}

void ImlecCapasi::kaydirildi(QScrollArea *alan)
{
    if (uyguluyor_)
        return;
    const bool tutuluyor = std::any_of(capalar_.cbegin(), capalar_.cend(), [alan](const Capa &c) { return c.alan == alan; });
    if (!tutuluyor)
        return;
    // A screen that puts its scroll position back as it rebuilds does not
    // win over the held control; the user's scrolling, or a screen's scroll
    // of its own (to show what it was asked for), moves the page on purpose.
    if (degisim_ && !kullanicinin_())
        return;
    capalar_.removeIf([alan](const Capa &c) { return c.alan == alan; });
    if (imlecVar_)
        imlecBurada(imlec_);
}

void ImlecCapasi::degisti(const QWidget *w)
{
    if (capalar_.isEmpty() || uyguluyor_)
        return;
    bool ilgili = false;
    const bool kullanici = kullanicinin_();
    for (Capa &c : capalar_) {
        const QWidget *sayfa = c.alan ? c.alan->widget() : nullptr;
        if (!sayfa || (w != sayfa && !sayfa->isAncestorOf(w)))
            continue;
        ilgili = true;
        if (kullanici) {
            yenidenTut_ = true;
        } else {
            degisim_ = true;
            uygula(c, false);
        }
    }
    if (ilgili)
        dinlenince();
}

void ImlecCapasi::uygula(Capa &c, bool ara)
{
    QWidget *sayfa = c.alan ? c.alan->widget() : nullptr;
    if (!sayfa)
        return;
    QWidget *h = c.hedef;
    if (!h || !h->isVisible() || !sayfa->isAncestorOf(h)) {
        // Kept in its place while hidden: its room is still there.
        if (h && h->isHidden() && h->sizePolicy().retainSizeWhenHidden() && sayfa->isAncestorOf(h))
            return;
        if (!ara || !(h = yerine(c)))
            return;
        c.hedef = h;
    }
    const QPoint fark = sayfadaki(h, sayfa) - c.yer;
    uyguluyor_ = true;
    c.alan->horizontalScrollBar()->setValue(c.deger.x() + fark.x());
    c.alan->verticalScrollBar()->setValue(c.deger.y() + fark.y());
    uyguluyor_ = false;
}

QWidget *ImlecCapasi::yerine(const Capa &c) const
{
    // The list was built again: the equal control of the same entry, if
    // there is exactly one. Where every row's control looks the same, no row
    // can be told for the held one.
    QWidget *bulunan = nullptr;
    const QWidget *sayfa = c.alan->widget();
    for (QWidget *w : sayfa->findChildren<QWidget *>()) {
        if (w->size() != c.boy || !w->isVisible() || QLatin1String(w->metaObject()->className()) != c.tur
            || NisanIzi::imza(w) != c.imza)
            continue;
        if (bulunan)
            return nullptr;
        bulunan = w;
    }
    return bulunan;
}

void ImlecCapasi::dinlenince()
{
    if (bekliyor_)
        return;
    bekliyor_ = true;
    QCoreApplication::postEvent(this, new QEvent(capaOlayi()), Qt::LowEventPriority);
}

void ImlecCapasi::customEvent(QEvent *olay)
{
    if (olay->type() != capaOlayi())
        return;
    bekliyor_ = false;
    if (degisim_) {
        for (Capa &c : capalar_)
            uygula(c, true);
        degisim_ = false;
    }
    // What the user changed is where the user looks now.
    if (std::exchange(yenidenTut_, false)) {
        capalar_.clear();
        if (imlecVar_)
            imlecBurada(imlec_);
    }
}
