#include "bilesenler/tiklama/imlec_capasi.h"

#include "bilesenler/tiklama/basma_hedefi.h"

#include "bilesenler/tiklama/nisan_izi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLayout>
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

// Posted when a held list view's entries changed: its rows have been laid
// out again by then.
QEvent::Type listeCapasiOlayi()
{
    static const auto tur = QEvent::Type(QEvent::registerEventType());
    return tur;
}

QPoint sayfadaki(const QWidget *w, const QWidget *sayfa)
{
    return w->mapTo(sayfa, QPoint(0, 0));
}

// A view's margins around its viewport are its own to set: the room kept
// open above or below a list's rows goes in through the scroll area's own
// accessors, on top of the margins the view keeps.
struct GorunumKenari : QAbstractScrollArea
{
    static QMargins oku(const QAbstractScrollArea *alan)
    {
        return (alan->*&GorunumKenari::viewportMargins)();
    }
    static void ayarla(QAbstractScrollArea *alan, const QMargins &kenar)
    {
        using Ayarlayici = void (QAbstractScrollArea::*)(const QMargins &);
        (alan->*static_cast<Ayarlayici>(&GorunumKenari::setViewportMargins))(kenar);
    }
};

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

ImlecCapasi::ImlecCapasi(std::function<bool()> kullanicinin, std::function<void()> tuttu, QObject *ebeveyn)
    : QObject(ebeveyn)
    , kullanicinin_(std::move(kullanicinin))
    , tuttu_(std::move(tuttu))
{
}

void ImlecCapasi::imlecBurada(QPoint yer)
{
    imlec_ = yer;
    imlecVar_ = true;
    QList<Capa> yeni;
    bool listede = false;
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
        if (QAbstractItemView *l = listeDolgusu_.liste; l && (l == altta || l->isAncestorOf(altta)))
            listede = true;
        if (auto *liste = qobject_cast<QAbstractItemView *>(altta->parentWidget()); liste && liste->viewport() == altta)
            listeyiTut(liste, altta);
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
    dolgulariBirak(false);
    // The pointer left the list: the room it kept closes.
    if (!listede)
        listeDolgusunuBirak();
}

void ImlecCapasi::imlecGitti()
{
    capalar_.clear();
    listeCapasi_ = {};
    imlecVar_ = false;
    dolgulariBirak(true);
    listeDolgusunuBirak();
}

void ImlecCapasi::tut(Capa &c, QWidget *hedef)
{
    c.sayfa = c.alan->widget();
    c.hedef = hedef;
    c.imza = NisanIzi::imza(hedef);
    c.tur = QString::fromLatin1(hedef->metaObject()->className());
    c.boy = hedef->size();
    c.yer = sayfadaki(hedef, c.alan->widget());
    c.boyali = 0;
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
    // win over the held control, nor does the area that lost its page to a
    // page built anew; the user's scrolling, or a screen's scroll of its own
    // (to show what it was asked for), moves the page on purpose.
    const bool sayfaDegisti = std::any_of(capalar_.cbegin(), capalar_.cend(), [alan](const Capa &c) {
        return c.alan == alan && c.sayfa != alan->widget();
    });
    if ((degisim_ || sayfaDegisti) && !kullanicinin_()) {
        if (sayfaDegisti) {
            degisim_ = true;
            dinlenince();
        }
        return;
    }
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
        c.sayfa = sayfa;
        c.hedef = h;
    }
    // Where the held control stands in the page now, without the room kept
    // open at its top, and how far the page must scroll for it to stand
    // where it stood on the screen.
    const auto [ust, alt] = dolgu(c.alan);
    const QPoint simdi = sayfadaki(h, sayfa) + QPoint(0, c.boyali);
    // Where it stood in the view when it was taken, and where it stands in
    // the page without the room kept open.
    const int gorunen = c.yer.y() - c.deger.y();
    const int ciplak = simdi.y() - ust;
    QScrollBar *cubuk = c.alan->verticalScrollBar();
    uyguluyor_ = true;
    c.alan->horizontalScrollBar()->setValue(c.deger.x() + simdi.x() - c.yer.x());
    // What went above it was more than the page can scroll back: its room
    // stays open at the top instead. What came above it was more than the
    // page can scroll on (its foot in view): room opens at the foot.
    const int yeniUst = std::max(0, gorunen - ciplak);
    const int deger = ciplak + yeniUst - gorunen;
    const int ciplakAzami = cubuk->maximum() - ust - alt;
    const int yeniAlt = std::max(0, deger - (ciplakAzami + yeniUst));
    if (yeniUst != ust || yeniAlt != alt)
        dolguAyarla(c.alan, yeniUst, yeniAlt);
    // A page shorter than its view grows only past the view's height.
    for (int i = 0; i < 2 && cubuk->maximum() < deger; ++i)
        dolguAyarla(c.alan, yeniUst, dolgu(c.alan).second + deger - cubuk->maximum());
    cubuk->setValue(deger);
    uyguluyor_ = false;
}

std::pair<int, int> ImlecCapasi::dolgu(const QScrollArea *alan) const
{
    for (const Dolgu &d : dolgular_) {
        if (d.alan == alan && d.sayfa && d.sayfa == alan->widget())
            return {d.ust, d.alt};
    }
    return {0, 0};
}

void ImlecCapasi::dolguAyarla(QScrollArea *alan, int ust, int alt)
{
    QWidget *sayfa = alan->widget();
    if (!sayfa || !sayfa->layout())
        return;
    auto d = std::find_if(dolgular_.begin(), dolgular_.end(),
                          [alan, sayfa](const Dolgu &x) { return x.alan == alan && x.sayfa == sayfa; });
    if (d == dolgular_.end()) {
        if (ust == 0 && alt == 0)
            return;
        dolgular_.append({alan, sayfa, sayfa->contentsMargins(), 0, 0});
        d = dolgular_.end() - 1;
    }
    if (d->ust == ust && d->alt == alt)
        return;
    d->ust = ust;
    d->alt = alt;
    sayfa->setContentsMargins(d->asil + QMargins(0, ust, 0, alt));
    // Laid out now, and the page sized to it: the held control stands where
    // the scroll expects it, and the scroll can go as far.
    sayfa->layout()->activate();
    QEvent yerlesim(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(alan, &yerlesim);
    if (ust == 0 && alt == 0)
        dolgular_.erase(d);
}

void ImlecCapasi::dolgulariBirak(bool hepsi)
{
    QList<Dolgu> kalan;
    for (const Dolgu &d : std::as_const(dolgular_)) {
        const bool tutuluyor = !hepsi && std::any_of(capalar_.cbegin(), capalar_.cend(), [&d](const Capa &c) {
            return c.alan == d.alan;
        });
        if (tutuluyor && d.sayfa) {
            kalan.append(d);
            continue;
        }
        // The pointer left the page: the room it kept closes.
        if (d.sayfa && d.alan && d.alan->widget() == d.sayfa) {
            d.sayfa->setContentsMargins(d.asil);
            if (d.sayfa->layout())
                d.sayfa->layout()->activate();
        }
    }
    dolgular_ = std::move(kalan);
}

bool ImlecCapasi::boyaliKaydi(const QWidget *w, int kayma)
{
    bool ilgili = false;
    for (Capa &c : capalar_) {
        if (c.hedef != w)
            continue;
        ilgili = true;
        c.boyali += kayma;
        degisim_ = true;
        uygula(c, false);
    }
    if (ilgili)
        dinlenince();
    return ilgili;
}

void ImlecCapasi::listeyiTut(QAbstractItemView *liste, QWidget *altta)
{
    const QModelIndex oge = liste->indexAt(altta->mapFromGlobal(imlec_));
    if (listeCapasi_.liste == liste && listeCapasi_.oge == oge)
        return;
    listeCapasi_ = {liste, oge, basma_hedefi::ogeKimligi(oge),
                    oge.isValid() ? liste->viewport()->y() + liste->visualRect(oge).top() : 0};
    QAbstractItemModel *model = liste->model();
    if (!model || model->property("kavrola_imlec_capasi").value<QObject *>() == liste)
        return;
    model->setProperty("kavrola_imlec_capasi", QVariant::fromValue<QObject *>(liste));
    const auto degisti = [this] {
        if (kullanicinin_() || listeBekliyor_)
            return;
        listeBekliyor_ = true;
        QCoreApplication::postEvent(this, new QEvent(listeCapasiOlayi()), Qt::LowEventPriority);
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, degisti);
    connect(model, &QAbstractItemModel::rowsRemoved, this, degisti);
    connect(model, &QAbstractItemModel::rowsMoved, this, degisti);
    connect(model, &QAbstractItemModel::modelReset, this, degisti);
    connect(model, &QAbstractItemModel::layoutChanged, this, degisti);
}

void ImlecCapasi::listeyiUygula()
{
    QAbstractItemView *liste = listeCapasi_.liste;
    if (!liste || !imlecVar_ || listeCapasi_.metin.isEmpty())
        return;
    QModelIndex oge = listeCapasi_.oge;
    // A list reset anew: the row of the same record (or, where the list
    // names none, the row that shows the same).
    if (!oge.isValid()) {
        const QAbstractItemModel *m = liste->model();
        const int satirlar = m ? std::min(m->rowCount(liste->rootIndex()), 20000) : 0;
        for (int i = 0; i < satirlar && !oge.isValid(); ++i) {
            const QModelIndex aday = m->index(i, 0, liste->rootIndex());
            if (basma_hedefi::ogeKimligi(aday) == listeCapasi_.metin)
                oge = aday;
        }
        if (!oge.isValid())
            return;
        listeCapasi_.oge = oge;
    }
    QScrollBar *cubuk = liste->verticalScrollBar();
    uyguluyor_ = true;
    if (liste->verticalScrollMode() == QAbstractItemView::ScrollPerPixel) {
        // Laid out first: the rows' places and the view's reach are the new
        // entries'.
        const QRect r = liste->visualRect(oge);
        const int ust = listeDolgusu_.liste == liste ? listeDolgusu_.ust : 0;
        const int alt = listeDolgusu_.liste == liste ? listeDolgusu_.alt : 0;
        if (r.height() > 0) {
            // How far the view must be scrolled for the row to stand where
            // it stood, were no room kept open; what it cannot scroll back
            // stays open above the rows, what it cannot scroll on below them.
            const int gerekli = cubuk->value() - ust + liste->viewport()->y() + r.top() - listeCapasi_.ust;
            const int enFazla = cubuk->maximum() - ust - alt;
            listeDolgusuAyarla(liste, std::max(0, -gerekli), std::max(0, gerekli - enFazla));
            cubuk->setValue(std::max(0, gerekli));
        }
    } else {
        // A view scrolled by rows steps a row at a time.
        for (int adim = 0; adim < 3; ++adim) {
            const QRect r = liste->visualRect(oge);
            const int fark = liste->viewport()->y() + r.top() - listeCapasi_.ust;
            if (fark == 0 || r.height() <= 0)
                break;
            const int once = cubuk->value();
            cubuk->setValue(once + fark / r.height());
            if (cubuk->value() == once)
                break;
        }
    }
    uyguluyor_ = false;
}

void ImlecCapasi::listeDolgusuAyarla(QAbstractItemView *liste, int ust, int alt)
{
    if (listeDolgusu_.liste != liste) {
        listeDolgusunuBirak();
        if (ust == 0 && alt == 0)
            return;
        listeDolgusu_ = {liste, GorunumKenari::oku(liste), 0, 0};
    }
    if (listeDolgusu_.ust == ust && listeDolgusu_.alt == alt)
        return;
    listeDolgusu_.ust = ust;
    listeDolgusu_.alt = alt;
    GorunumKenari::ayarla(liste, listeDolgusu_.asil + QMargins(0, ust, 0, alt));
    if (ust == 0 && alt == 0)
        listeDolgusu_ = {};
}

void ImlecCapasi::listeDolgusunuBirak()
{
    if (QAbstractItemView *liste = listeDolgusu_.liste)
        GorunumKenari::ayarla(liste, listeDolgusu_.asil);
    listeDolgusu_ = {};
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
    if (olay->type() == listeCapasiOlayi()) {
        listeBekliyor_ = false;
        listeyiUygula();
        tuttu_();
        return;
    }
    if (olay->type() != capaOlayi())
        return;
    bekliyor_ = false;
    if (degisim_) {
        for (Capa &c : capalar_)
            uygula(c, true);
        degisim_ = false;
        tuttu_();
    }
    // What the user changed is where the user looks now.
    if (std::exchange(yenidenTut_, false)) {
        capalar_.clear();
        if (imlecVar_)
            imlecBurada(imlec_);
    }
}
