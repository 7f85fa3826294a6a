#include "bilesenler/tiklama/pencere_duzeni.h"

#include "bilesenler/tiklama/dinlenme.h"
#include "bilesenler/tiklama/imlec_capasi.h"
#include "bilesenler/tiklama/kapanis_engeli.h"
#include "bilesenler/uzun_liste.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>

void ortak::yeriniKoru(QWidget *w, bool koru)
{
    QSizePolicy yer = w->sizePolicy();
    if (yer.retainSizeWhenHidden() == koru)
        return;
    yer.setRetainSizeWhenHidden(koru);
    w->setSizePolicy(yer);
}

namespace {

QPointer<PencereDuzeni> kuruluDuzen;

// What a press on a busy control runs, by control.
QHash<const QObject *, std::function<void()>> &mesgulBasislari()
{
    static QHash<const QObject *, std::function<void()>> h;
    return h;
}

} // namespace

void ortak::mesgulkenBasilinca(QWidget *denetim, std::function<void()> tut)
{
    if (!mesgulBasislari().contains(denetim))
        QObject::connect(denetim, &QObject::destroyed, [denetim] { mesgulBasislari().remove(denetim); });
    mesgulBasislari().insert(denetim, std::move(tut));
}

void ortak::icerikDegisti(QWidget *w, const QRegion &bolge)
{
    PencereDuzeni *d = kuruluDuzen;
    if (!d || !d->izlenir(w))
        return;
    d->iz_.icerikDegisti(w, bolge, d->degisimZamani(), d->kaynak());
    if (d->kaynak() == NisanIzi::Kaynak::program)
        d->dinlenme_->icerikDegisti(w, bolge);
}

bool ortak::boyaliSatirKaydi(QWidget *w, int kayma)
{
    PencereDuzeni *d = kuruluDuzen;
    return d && kayma != 0 && d->kaynak() == NisanIzi::Kaynak::program && d->capa_->boyaliKaydi(w, kayma);
}

void ortak::girdiyleDegisir(QWidget *w)
{
    if (!kuruluDuzen || kuruluDuzen->girdiyle_.contains(w))
        return;
    kuruluDuzen->girdiyle_.insert(w);
    QObject::connect(w, &QObject::destroyed, kuruluDuzen, [w] {
        if (kuruluDuzen)
            kuruluDuzen->girdiyle_.remove(w);
    });
}

namespace {

// The nearest ancestor that can hold the focus now.
QWidget *gorunenAta(const QWidget *w)
{
    QWidget *a = w->parentWidget();
    while (a && !a->isWindow() && (!a->isVisible() || !a->isEnabled()))
        a = a->parentWidget();
    return a && a->isVisible() && a->isEnabled() ? a : nullptr;
}

bool kapanirPencere(const QWidget *w)
{
    return w->isWindow() && (qobject_cast<const QDialog *>(w) || w->windowType() == Qt::Popup);
}

// With KAVROLA_BASMA_IZI set, each press's decision goes to the diagnostic
// log: where a press that seemed meant went, when looking at a screen.
bool izli()
{
    static const bool izli = qEnvironmentVariableIsSet("KAVROLA_BASMA_IZI");
    return izli;
}

void basmaIzi(const QWidget *w, const QMouseEvent *olay, bool yut, qint64 basma, qint64 engel, const QWidget *mesgul)
{
    QString zincir;
    for (const QWidget *a = w; a; a = a->parentWidget())
        zincir += QString::fromLatin1(a->metaObject()->className()) + QLatin1Char(':') + a->objectName() + QLatin1Char(' ');
    qInfo("basma (%d, %d) %s: %s, zaman %lld, engel %lld%s", int(olay->globalPosition().x()),
          int(olay->globalPosition().y()), qPrintable(zincir), yut ? "yutuldu" : "geçti", basma, engel,
          mesgul ? ", meşgul" : "");
}

// A widget that lies over the page rather than in its layout (a notice, a
// panel, a sheet) and takes the presses that land on it: what it covers
// shows when it goes.
bool yuzen(const QWidget *w)
{
    const QWidget *ata = w->parentWidget();
    return ata && !w->testAttribute(Qt::WA_TransparentForMouseEvents) && !(ata->layout() && basma_hedefi::duzende(ata->layout(), w));
}

// Posted after each input with the lowest priority: it arrives once the
// events that the input's handling posted (its layouts) have gone through.
QEvent::Type bariyerOlayi()
{
    static const auto tur = QEvent::Type(QEvent::registerEventType());
    return tur;
}

// The global place of a widget's top left corner.
QPoint ekranYeri(const QWidget *w)
{
    return w->mapToGlobal(QPoint(0, 0));
}

} // namespace

PencereDuzeni::PencereDuzeni(QObject *ebeveyn)
    : QObject(ebeveyn)
    , saat_(new BasmaSaati(this))
    , capa_(new ImlecCapasi([this] { return kaynak() != NisanIzi::Kaynak::program; },
                            // What the held page brought back under the
                            // pointer is looked at again.
                            [this] { dinlenme_->denetle(); }, this))
{
    ElOlculeri::ortamdanOlcekle();
    // A control that comes to stand for another record in its place is a
    // change of what lies there.
    basma_hedefi::kimlikDegisince([](QWidget *w) { ortak::icerikDegisti(w); });
    dinlenme_ = new Dinlenme(golgeler_, ortuler_,
                             {[this] { return donem_.has_value() && isaretciyle_; },
                              [this](const QWidget *w) { return girdiyleMi(w); },
                              [this](const QWidget *w, QPointF yer) { return engel(w, yer, simdi()); },
                              [this] { return simdi(); }},
                             this);
    // Without a window manager a press on a window that a modal dialog
    // blocks still makes that window the active one, and the dialog loses
    // the keyboard although it takes every press.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &PencereDuzeni::modalEtkinKalsin);
    // Waiting for more events: whatever the user's last input started has
    // been handled.
    if (auto *dagitici = QAbstractEventDispatcher::instance(thread()))
        connect(dagitici, &QAbstractEventDispatcher::aboutToBlock, this, &PencereDuzeni::girdiBitti);
}

void PencereDuzeni::kur()
{
    if (kuruluDuzen || !qApp)
        return;
    kuruluDuzen = new PencereDuzeni(qApp);
    qApp->installEventFilter(kuruluDuzen);
}

void PencereDuzeni::kaldir()
{
    delete kuruluDuzen.data();
}

void PencereDuzeni::saatFarkiniUnut()
{
    if (kuruluDuzen)
        kuruluDuzen->saat_->unut();
}

void PencereDuzeni::saatiIlerlet(std::chrono::milliseconds sure)
{
    if (kuruluDuzen)
        kuruluDuzen->saat_->ilerlet(sure);
}

qint64 PencereDuzeni::saat()
{
    return kuruluDuzen ? kuruluDuzen->simdi() : 0;
}

QWidget *PencereDuzeni::sonBasilan()
{
    return kuruluDuzen ? kuruluDuzen->basma_.hedef() : nullptr;
}

QRect PencereDuzeni::sonBasilanYer()
{
    return kuruluDuzen && kuruluDuzen->basma_.var() ? kuruluDuzen->basma_.alan() : QRect();
}

bool PencereDuzeni::eventFilter(QObject *nesne, QEvent *olay)
{
    if (!nesne->isWidgetType()) {
        switch (olay->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            if (nesne->isWindowType())
                return penceredenTiklama(static_cast<QWindow *>(nesne), static_cast<QMouseEvent *>(olay));
            break;
        case QEvent::MouseMove:
            // A move the toolkit makes up as a window opens or closes under
            // the pointer is not the hand's, and may not say where it is.
            if (nesne->isWindowType() && olay->spontaneous()) {
                const auto *m = static_cast<QMouseEvent *>(olay);
                imlecGeldi(m->globalPosition(), saat_->olayZamani(m), static_cast<QWindow *>(nesne));
                // Dragging: a scroll bar, a splitter, a dragged row.
                if (m->buttons() != Qt::NoButton)
                    girdi(NisanIzi::Kaynak::izlenen, true);
            }
            break;
        case QEvent::Leave:
            if (nesne->isWindowType() && imlecGitti(static_cast<QWindow *>(nesne))) {
                capa_->imlecGitti();
                dinlenme_->imlecGitti();
            }
            break;
        default:
            break;
        }
        return false;
    }
    auto *w = static_cast<QWidget *>(nesne);
    switch (olay->type()) {
    case QEvent::Polish:
        iz_.yeni(w, simdi());
        break;
    case QEvent::Hide:
        basma_.hedefDegisti(w);
        gizlendi(w);
        break;
    case QEvent::Show:
        if (w->isWindow()) {
            pencereyiIzle(w);
            pencereKonumu(w);
            if (w->windowType() == Qt::Popup)
                icineAl(w);
            // What it covers is what the user saw there.
            ortuler_.acildi(w, simdi());
            if (w->windowType() != Qt::ToolTip)
                dinlenme_->denetle();
        } else if (izlenir(w)) {
            iz_.gorunumDegisti(w, true, degisimZamani(), kaynak());
            // A row built anew shows where the held one stood.
            capa_->degisti(w);
        }
        if (auto *liste = qobject_cast<QAbstractItemView *>(w))
            listeyiIzle(liste);
        break;
    case QEvent::Move: {
        if (w->isWindow()) {
            pencereKonumu(w);
            if (w->isVisible())
                ortuler_.acildi(w, simdi());
        } else {
            // A layout that only resizes a widget sends it a move to where
            // it stands.
            const auto *m = static_cast<QMoveEvent *>(olay);
            if (m->pos() != m->oldPos() && izlenir(w)) {
                iz_.yerDegisti(w, m->pos() - m->oldPos(), degisimZamani(), kaynak());
                // A page moving in its scroll area is a scroll, not a change
                // of what it holds.
                if (!qobject_cast<QAbstractScrollArea *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                    capa_->degisti(w);
            }
        }
        if (w->windowType() == Qt::Popup)
            icineAl(w);
        break;
    }
    case QEvent::DeferredDelete:
        // Deleted while it shows: what it held goes with it, and what it
        // covered, if it lay over the page, shows.
        if (!w->isWindow() && w->isVisible() && izlenir(w)) {
            const qint64 simdi = degisimZamani();
            if (kaynak() == NisanIzi::Kaynak::program)
                iz_.hepsiGitti(w, simdi);
            if (yuzen(w))
                iz_.acildi(basma_hedefi::genelAlan(w), w->parentWidget(), simdi, kapanisKaynagi(w), tuslaKapandi());
        }
        break;
    case QEvent::Wheel:
        girdi(NisanIzi::Kaynak::izlenen, true);
        break;
    case QEvent::KeyPress:
        tusla_ = true;
        [[fallthrough]];
    case QEvent::InputMethod:
        // A character typed between two presses makes them two clicks: the
        // user went on to the next thing (the next number, then its button).
        if (olay->type() == QEvent::InputMethod || (!static_cast<QKeyEvent *>(olay)->isAutoRepeat()
                                                    && !static_cast<QKeyEvent *>(olay)->text().isEmpty()))
            basma_.unut();
        [[fallthrough]];
    case QEvent::ShortcutOverride:
        // Typing (a filter that narrows a list, a panel that follows the
        // number) and the keys that scroll change what the user is looking
        // at. A key's release changes nothing, and what comes while it is
        // handled (the answer of the refresh the key asked for) is no
        // more the user's than any other answer.
        girdi(NisanIzi::Kaynak::izlenen, false);
        break;
    case QEvent::DragMove:
    case QEvent::Drop:
        girdi(NisanIzi::Kaynak::basma, true);
        break;
    case QEvent::MouseMove: {
        const auto *m = static_cast<QMouseEvent *>(olay);
        // A move handed to the widget itself (not through its window): the
        // pointer is there all the same.
        if (olay->spontaneous() && m->globalPosition() != dinlenme_->yer())
            imlecGeldi(m->globalPosition(), saat_->olayZamani(m), w->window()->windowHandle());
        // Dragging a scroll bar or a row, also where the press went to the
        // widget itself.
        if (m->buttons() != Qt::NoButton)
            girdi(NisanIzi::Kaynak::izlenen, true);
        break;
    }
    case QEvent::FocusIn:
        // A window shown before the filter was installed.
        pencereyiIzle(w);
        break;
    case QEvent::FocusAboutToChange: {
        const Qt::FocusReason neden = static_cast<QFocusEvent *>(olay)->reason();
        if (neden == Qt::TabFocusReason || neden == Qt::BacktabFocusReason)
            odakGidiyor(w);
        // A press gives the focus before it reaches this filter: if the
        // press is dropped, the focus goes back.
        if (neden == Qt::MouseFocusReason) {
            tiklamaOncesiOdak_ = w;
            tiklamaOdagiDegisti_ = true;
        }
        break;
    }
    case QEvent::EnabledChange:
        basma_.hedefDegisti(w);
        etkinlikDegisti(w);
        break;
    case QEvent::LayoutRequest:
        // What a build added under a shown widget shows before any pass
        // that measures it: that of its own widget or of one above it.
        uzun_liste::yenileriGoster(w);
        if (acikPencere(w)) {
            // The layout takes in what appeared before its size is asked for.
            w->layout()->activate();
            buyut(w, w->height());
        }
        break;
    case QEvent::Resize: {
        if (w->windowType() == Qt::Popup) {
            icineAl(w);
            break;
        }
        const auto *r = static_cast<QResizeEvent *>(olay);
        if (w->isWindow() && w->isVisible())
            ortuler_.acildi(w, simdi());
        if (!w->isWindow() && r->oldSize().isValid() && r->oldSize() != r->size() && izlenir(w)) {
            iz_.boyDegisti(w, r->size() - r->oldSize(), degisimZamani(), kaynak());
            capa_->degisti(w);
        }
        // A dialog below its new least height was stretched downwards by the
        // toolkit when something appeared in it.
        const int onceki = r->oldSize().height();
        if (acikPencere(w) && onceki >= 0 && onceki < w->minimumHeight())
            buyut(w, onceki);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return tiklamaYutulur(w, static_cast<QMouseEvent *>(olay));
    default:
        break;
    }
    return false;
}

void PencereDuzeni::customEvent(QEvent *olay)
{
    if (olay->type() != bariyerOlayi())
        return;
    // Everything the user's input posted has been handled.
    bariyerBekliyor_ = false;
    girdiBitti();
}

void PencereDuzeni::girdiBitti()
{
    // After the pointer's input, what lies under the pointer now is what the
    // user looks at, and so is what the user's press took. A key starts no
    // new look: what it changed under a resting pointer is judged against
    // what the user saw before it, as any change is.
    if (donem_ && !isaretciyle_)
        dinlenme_->denetle();
    else if (donem_ == NisanIzi::Kaynak::basma && basma_.var())
        dinlenme_->tut(basma_.hedef(), basma_.alan());
    else if (donem_)
        dinlenme_->tut();
    donem_.reset();
    tusla_ = false;
    isaretciyle_ = false;
}

void PencereDuzeni::girdi(NisanIzi::Kaynak k, bool isaretci)
{
    isaretciyle_ = isaretciyle_ || isaretci;
    // What the input changes is a change of its own, not the tail of one
    // before it.
    patlama_ = -1000;
    // Typing or scrolling stays the period's kind: what it changes is what
    // the user looks at.
    if (!donem_ || k == NisanIzi::Kaynak::izlenen)
        donem_ = k;
    if (!bariyerBekliyor_) {
        bariyerBekliyor_ = true;
        QCoreApplication::postEvent(this, new QEvent(bariyerOlayi()), Qt::LowEventPriority);
    }
}

qint64 PencereDuzeni::degisimZamani()
{
    // A layout pass and what follows from it (a scroll that puts the page
    // back, a frame that takes in what appeared) come a few ms apart: they
    // are one change, which an aiming time sees whole or not at all.
    const qint64 simdi = this->simdi();
    if (simdi - patlama_ > 50)
        patlama_ = simdi;
    if (kaynak() == NisanIzi::Kaynak::program)
        dinlenme_->denetle();
    return patlama_;
}

bool PencereDuzeni::izlenir(const QWidget *w) const
{
    return !golgeler_.golgeMi(w) && !girdiyleMi(w);
}

void PencereDuzeni::pencereKonumu(QWidget *w)
{
    const QPoint yer = ekranYeri(w);
    auto it = pencereYerleri_.find(w);
    if (it == pencereYerleri_.end()) {
        pencereYerleri_.insert(w, yer);
        connect(w, &QObject::destroyed, this, [this, w] { pencereYerleri_.remove(w); });
        return;
    }
    if (*it == yer)
        return;
    iz_.yerDegisti(w, yer - *it, degisimZamani(), kaynak());
    *it = yer;
}

void PencereDuzeni::gizlendi(QWidget *w)
{
    if (w->isWindow()) {
        // The keep-out of the double click that closed it runs from the
        // close itself, not from the start of the work that led to it.
        if (kapanirPencere(w))
            iz_.acildi(w->frameGeometry(), nullptr, this->simdi(), kapanisKaynagi(w), tuslaKapandi(), w);
        ortuler_.kapandi(w, this->simdi());
        ortuler_.buda(this->simdi() - saklama.count());
        // What it uncovered under a resting pointer may not be what the user
        // saw there.
        dinlenme_->denetle();
        return;
    }
    if (izlenir(w)) {
        // The rules' own shades coming and going change nothing: a shade
        // over a resting pointer stays still, and so does the program.
        const qint64 simdi = degisimZamani();
        iz_.gorunumDegisti(w, false, simdi, kaynak());
        capa_->degisti(w);
        // What the program takes away may come back in the same place.
        if (kaynak() == NisanIzi::Kaynak::program)
            iz_.gitti(w, simdi);
        // An overlay hidden on its own (a notice, a panel) uncovers what lay
        // under it; hiding a page hides its children with it, and the page's
        // own place is what counts.
        if (w->isHidden() && w->parentWidget() && w->parentWidget()->isVisible() && yuzen(w))
            iz_.acildi(basma_hedefi::genelAlan(w), w->parentWidget(), simdi, kapanisKaynagi(w), tuslaKapandi());
    }
    // Left alone, the toolkit would hand the focus to the next control in
    // the tab order, and a scroll area above would scroll to show it.
    QWidget *odak = QApplication::focusWidget();
    if (!odak || !w->window()->isVisible() || (odak != w && !w->isAncestorOf(odak)))
        return;
    if (QWidget *yer = gorunenAta(w))
        yer->setFocus(Qt::OtherFocusReason);
}

bool PencereDuzeni::acikPencere(const QWidget *w)
{
    return w->isWindow() && w->isVisible() && qobject_cast<const QDialog *>(w) && w->layout();
}

void PencereDuzeni::buyut(QWidget *pencere, int onceki)
{
    const QRect ekran = pencere->screen()->availableGeometry();
    const int gereken = pencere->hasHeightForWidth() ? pencere->heightForWidth(pencere->width())
                                                     : pencere->sizeHint().height();
    const int yukseklik = std::max(pencere->height(), std::min({gereken, ekran.height(), pencere->maximumHeight()}));
    if (yukseklik <= onceki)
        return;
    // It grows upwards: its buttons at the foot stay under the pointer.
    const QPoint kose = pencere->frameGeometry().topLeft();
    if (yukseklik != pencere->height())
        pencere->resize(pencere->width(), yukseklik);
    pencere->move(kose.x(), std::max(ekran.top(), kose.y() - (yukseklik - onceki)));
}

void PencereDuzeni::odakGidiyor(QWidget *w)
{
    // A tab press never comes from a disabled control: this is the toolkit
    // handing the focus on because the control was just disabled.
    if (w->isEnabled())
        return;
    bekleyen_ = w;
    odakYeri_ = gorunenAta(w);
    konumlar_.clear();
    for (QWidget *a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget()) {
        if (auto *k = qobject_cast<QAbstractScrollArea *>(a)) {
            for (QScrollBar *c : {k->horizontalScrollBar(), k->verticalScrollBar()})
                konumlar_.append({c, c->value()});
        }
    }
}

void PencereDuzeni::pencereyiIzle(QWidget *w)
{
    QWidget *ust = w->window();
    QWindow *pencere = ust->windowHandle();
    if (!pencere)
        return;
    odaklar_.removeIf([](const auto &k) { return !k.first; });
    for (const auto &k : std::as_const(odaklar_)) {
        if (k.first == pencere)
            return;
    }
    odaklar_.append({pencere, ust->focusWidget()});
    // A window that is not active (a dialog or a menu of the program has
    // the keyboard) hands its focus on with no focus event; only this says so.
    connect(pencere, &QWindow::focusObjectChanged, this,
            [this, p = QPointer<QWindow>(pencere)](QObject *yeni) { odakTasindi(p, yeni); });
}

void PencereDuzeni::odakTasindi(QWindow *pencere, QObject *yeni)
{
    for (auto &[p, odak] : odaklar_) {
        if (p != pencere)
            continue;
        QWidget *eski = odak;
        odak = qobject_cast<QWidget *>(yeni);
        // Told before the pages scroll to the new focus, as a tab press is.
        if (eski && eski != yeni && eski != bekleyen_)
            odakGidiyor(eski);
        return;
    }
}

void PencereDuzeni::etkinlikDegisti(QWidget *w)
{
    if (!bekleyen_ || w != bekleyen_)
        return;
    if (!w->isEnabled()) {
        // The hand-off is over: the pages scroll back and the focus waits on
        // the ancestor instead of the control the tab order gave it to.
        for (const auto &[cubuk, deger] : std::as_const(konumlar_)) {
            if (cubuk)
                cubuk->setValue(deger);
        }
        konumlar_.clear();
        if (odakYeri_)
            odakYeri_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (odakYeri_ && w->window()->focusWidget() == odakYeri_ && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
    bekleyen_ = nullptr;
    odakYeri_ = nullptr;
}

bool PencereDuzeni::penceredenTiklama(QWindow *pencere, const QMouseEvent *olay)
{
    // The window's own widget, and what it hands the press to.
    QWidget *ust = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets()) {
        if (t->windowHandle() == pencere) {
            ust = t;
            break;
        }
    }
    if (!ust)
        return false;
    // An open menu takes the presses of every window; the toolkit decides.
    if (QWidget *acilir = QApplication::activePopupWidget(); acilir && acilir != ust)
        return false;
    QWidget *alici = QWidget::mouseGrabber();
    // The press was made on the page the user saw. A busy machine may hand
    // it over while a rebuild of that page is only half done (its new
    // controls not yet shown or placed), and it would fall on the empty
    // room in between; the rules below judge it on the page as it now
    // stands.
    if (!alici && olay->type() != QEvent::MouseButtonRelease)
        basma_hedefi::yarimKalaniBitir(ust, olay->position().toPoint());
    if (!alici)
        alici = ust->childAt(olay->position().toPoint());
    // No press has moved the focus yet: what an earlier one moved is not
    // this one's to give back.
    if (olay->type() != QEvent::MouseButtonRelease) {
        tiklamaOncesiOdak_ = nullptr;
        tiklamaOdagiDegisti_ = false;
    }
    return tiklamaYutulur(alici ? alici : ust, olay);
}

bool PencereDuzeni::tiklamaYutulur(QWidget *w, const QMouseEvent *olay)
{
    // A press that the receiver did not take is sent again to each parent,
    // and a press the window let through reaches the widget: they all get
    // the answer the first one got.
    const Olay bu{int(olay->type()), olay->timestamp(), olay->globalPosition(), false};
    if (bu.tur == sonOlay_.tur && bu.zaman == sonOlay_.zaman && bu.yer == sonOlay_.yer) {
        // The focus this press gave, after the window let it through, is
        // the press's own.
        tiklamaOncesiOdak_ = nullptr;
        tiklamaOdagiDegisti_ = false;
        return sonOlay_.yut;
    }
    sonOlay_ = bu;
    // The toolkit follows a press near the one before with a double click:
    // where that press was let through as a click of its own (a number was
    // typed between the two), the double click is part of it.
    if (olay->type() == QEvent::MouseButtonDblClick && !basmaYutuldu_ && basma_.var()
        && olay->timestamp() == basma_.zaman() && olay->globalPosition() == basma_.yer())
        return false;
    if (olay->type() == QEvent::MouseButtonRelease) {
        // The release of a dropped press goes with it.
        sonOlay_.yut = basmaYutuldu_;
        basmaYutuldu_ = false;
        if (!sonOlay_.yut)
            girdi(NisanIzi::Kaynak::basma, true);
        return sonOlay_.yut;
    }
    const QPointer<QWidget> oncekiOdak = std::exchange(tiklamaOncesiOdak_, nullptr);
    const bool odakDegisti = std::exchange(tiklamaOdagiDegisti_, false);
    const qint64 basma = saat_->olayZamani(olay);
    QWidget *mesgul = nullptr;
    // Until when the press takes nothing, for what came under it.
    qint64 engeli = -1;
    basmaYutuldu_ = basma_.ikinciBasma(w, olay);
    if (!basmaYutuldu_) {
        engeli = kapanistanSonra(w->window(), olay->globalPosition(), basma);
        if (engeli < 0)
            engeli = engel(w, olay->globalPosition(), basma);
        basmaYutuldu_ = engeli >= 0;
    }
    if (!basmaYutuldu_ && (mesgul = mesgulDenetim(w)))
        basmaYutuldu_ = true;
    sonOlay_.yut = basmaYutuldu_;
    if (izli())
        basmaIzi(w, olay, basmaYutuldu_, basma, engeli, mesgul);
    if (!basmaYutuldu_) {
        // What the press finds around it, before it changes anything.
        iz_.basildi(w->window(), olay->globalPosition().toPoint());
        // The double click that closed a window is over.
        iz_.acilanlariUnut();
        basma_.kaydet(w, olay, simdi());
        girdi(NisanIzi::Kaynak::basma, true);
        return false;
    }
    // A press a screen holds for its busy control is taken, by the screen: it
    // is the latest press, on that control. Else the next press is measured
    // from this one: a hand pressing on and on makes one click, not one for
    // every other press.
    if (mesgul && mesgulBasislari().contains(mesgul))
        basma_.kaydet(w, olay, simdi());
    else
        basma_.yutuldu(w, olay, simdi());
    // The focus the press gave on its way here goes back.
    QWidget *simdiOdak = QApplication::focusWidget();
    if (odakDegisti && oncekiOdak && simdiOdak != oncekiOdak && simdiOdak
        && (simdiOdak == w || simdiOdak->isAncestorOf(w)))
        oncekiOdak->setFocus(Qt::OtherFocusReason);
    if (olay->type() != QEvent::MouseButtonPress)
        return true;
    // A press kept off under a resting pointer shows it for a moment, also
    // when the hand moves on at once (to drag what it pressed).
    if (engeli >= 0)
        golgeler_.golgele(basma_hedefi::tiklanan(w).first,
                          std::min<qint64>(engeli - simdi(), dinlenmeSuresi().count()));
    if (mesgul) {
        if (auto it = mesgulBasislari().constFind(mesgul); it != mesgulBasislari().cend()) {
            QTimer::singleShot(0, mesgul, *it);
        }
    }
    return true;
}

qint64 PencereDuzeni::engel(const QWidget *w, QPointF yer, qint64 basma) const
{
    QWidget *denetim = basma_hedefi::tiklanan(const_cast<QWidget *>(w)).first;
    const qint64 yerlesme = yerlesmeSuresi.count();
    // The pointer has rested since the user saw what lay under it: a press
    // is meant for that, however long ago, and for nothing that came there
    // instead. What the user saw since before the aiming time, still there,
    // takes the press at once, whatever moved around it meanwhile (a list
    // holding the rested row in place).
    qint64 goruldu = 0;
    switch (dinlenme_->bak(w, yer, &goruldu)) {
    case Dinlenme::Hukum::baska:
        return simdi() + imlecKipirdayincaya.count();
    case Dinlenme::Hukum::ayni:
        if (goruldu <= basma - yerlesme)
            return -1;
        break;
    case Dinlenme::Hukum::yok:
        break;
    }
    // What a window that went away a moment ago covered, and that is not
    // what lay there when it opened, is in sight only since it went.
    const qint64 acilan = ortuler_.acigaCikti(w, yer, basma - yerlesme);
    if (const qint64 son = std::max(acilan, iz_.engel(w, denetim, yer.toPoint(), basma - yerlesme)); son >= 0)
        return son + yerlesme;
    // The pointer rested where it presses since before the program changed
    // what lies under it (a refresh, an answer): the user saw it come only as
    // it came. What the user's own press changed, the user looked at.
    if (!dinlenme_->burada(yer))
        return -1;
    const qint64 dinlenme = dinlenmeSuresi().count();
    const qint64 son = iz_.engel(w, denetim, yer.toPoint(), std::max(basma - dinlenme, dinlenme_->basi() - 1), true);
    return son >= 0 ? son + dinlenme : -1;
}

void PencereDuzeni::imlecGeldi(QPointF yer, qint64 zaman, QWindow *pencere)
{
    // Moved on: what a window that went away covered is in sight.
    if (!dinlenme_->burada(yer))
        ortuler_.imlecKipirdadi();
    capa_->imlecBurada(yer.toPoint());
    dinlenme_->imlecGeldi(yer, zaman, pencere);
}

bool PencereDuzeni::imlecGitti(const QWindow *pencere) const
{
    if (const QWindow *modal = QGuiApplication::modalWindow(); modal && modal != pencere)
        return false;
    const QPoint yer = dinlenme_->yer().toPoint();
    const QWidgetList pencereler = QApplication::topLevelWidgets();
    return std::none_of(pencereler.cbegin(), pencereler.cend(), [&](const QWidget *t) {
        return t->windowHandle() != pencere && t->isVisible() && t->windowType() != Qt::ToolTip
            && t->frameGeometry().contains(yer);
    });
}

NisanIzi::Kaynak PencereDuzeni::kapanisKaynagi(const QWidget *w) const
{
    return kapanis_engeli::kaynak(w, kaynak(), basma_, simdi());
}

bool PencereDuzeni::ciftTiklamada(quint64 ilkZaman, QPointF ilkYer, quint64 zaman, QPointF yer)
{
    return CiftTiklama::ciftTiklamada(ilkZaman, ilkYer, zaman, yer);
}

qint64 PencereDuzeni::kapanistanSonra(const QWidget *pencere, QPointF yer, qint64 basma) const
{
    return kapanis_engeli::sonra(iz_, basma_, pencere, yer, basma);
}

std::chrono::milliseconds PencereDuzeni::yerlesmeyeKalan(const QWidget *w, QPointF yer)
{
    if (!kuruluDuzen || !w)
        return {};
    const qint64 simdi = kuruluDuzen->simdi();
    const qint64 serbest = std::max(kuruluDuzen->kapanistanSonra(w->window(), yer, simdi), kuruluDuzen->engel(w, yer, simdi));
    if (serbest < 0)
        return {};
    return std::chrono::milliseconds(std::max<qint64>(1, serbest - simdi));
}

QWidget *PencereDuzeni::mesgulDenetim(QWidget *w)
{
    // A disabled button (or a key, or a control a screen holds presses for)
    // and the disabled parts inside it; the first enabled ancestor ends it.
    QWidget *bulunan = nullptr;
    for (QWidget *a = w; a && !a->isEnabled(); a = a->parentWidget()) {
        if (mesgulBasislari().contains(a))
            return a;
        if (!bulunan && (qobject_cast<QAbstractButton *>(a) || ortak::tekrarBasilirMi(a)))
            bulunan = a;
        if (a->isWindow())
            break;
    }
    return bulunan;
}

bool PencereDuzeni::girdiyleMi(const QWidget *w) const
{
    if (girdiyle_.isEmpty())
        return false;
    for (const QWidget *a = w; a && !a->isWindow(); a = a->parentWidget()) {
        if (girdiyle_.contains(a))
            return true;
    }
    return false;
}

void PencereDuzeni::listeyiIzle(QAbstractItemView *liste)
{
    // The entries of a list move without any widget moving: a list whose
    // rows came, went or were sorted again moved under the pointer.
    QAbstractItemModel *model = liste->model();
    if (!model || model->property("kavrola_izlenen_liste").value<QObject *>() == liste)
        return;
    model->setProperty("kavrola_izlenen_liste", QVariant::fromValue<QObject *>(liste));
    const QPointer<QWidget> alan = liste->viewport();
    const auto degisti = [alan] {
        if (alan)
            ortak::icerikDegisti(alan);
    };
    connect(model, &QAbstractItemModel::rowsInserted, liste, degisti);
    connect(model, &QAbstractItemModel::rowsRemoved, liste, degisti);
    connect(model, &QAbstractItemModel::rowsMoved, liste, degisti);
    connect(model, &QAbstractItemModel::modelReset, liste, degisti);
    connect(model, &QAbstractItemModel::layoutChanged, liste, degisti);
}

void PencereDuzeni::modalEtkinKalsin(QWindow *yeni)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!yeni || !modal || !modal->isVisible() || !modal->windowHandle() || yeni == modal->windowHandle())
        return;
    QWidget *ust = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets()) {
        if (t->windowHandle() == yeni) {
            ust = t;
            break;
        }
    }
    if (!ust || ust->windowType() == Qt::Popup || ust->windowType() == Qt::ToolTip)
        return;
    // Windows opened over the dialog are its own.
    for (QWidget *a = ust; a; a = a->parentWidget()) {
        if (a == modal)
            return;
    }
    bool engelli = modal->windowModality() == Qt::ApplicationModal;
    for (QWidget *a = modal->parentWidget(); a && !engelli; a = a->parentWidget())
        engelli = a->window() == ust;
    if (engelli)
        modal->activateWindow();
}

void PencereDuzeni::icineAl(QWidget *acilir)
{
    // A completer's list has no parent; the field it completes is its
    // focus proxy.
    QWidget *sahip = acilir->parentWidget() ? acilir->parentWidget() : acilir->focusProxy();
    if (yerlestiriliyor_ || !sahip)
        return;
    // The program's window: the windows above the control that opened the
    // popup, the main window included (a dialog's list may use its room).
    QRect alan;
    for (QWidget *p = sahip->window(); p; p = p->parentWidget() ? p->parentWidget()->window() : nullptr) {
        if (p->windowType() != Qt::Popup)
            alan = alan.united(p->geometry());
    }
    QRect g = acilir->geometry();
    if (alan.isEmpty() || alan.contains(g))
        return;
    const QRect kaynak = basma_hedefi::genelAlan(sahip);
    const bool listeMi = qobject_cast<QMenu *>(acilir) == nullptr;
    // A list longer than the window (a drop-down of every account) scrolls
    // within the window's height.
    if (listeMi && g.height() > alan.height())
        g.setHeight(alan.height());
    if (g.bottom() > alan.bottom()) {
        const bool altinda = !sahip->isWindow() && g.top() >= kaynak.bottom() - 1;
        if (altinda && listeMi && alan.bottom() - g.top() >= std::min(g.height(), 160)) {
            // A list scrolls: it stays below its field, shorter, and leaves the
            // field's label in sight.
            g.setBottom(alan.bottom());
        } else if (altinda && kaynak.top() - g.height() >= alan.top()) {
            g.moveBottom(kaynak.top() - 1);
        } else {
            g.moveBottom(alan.bottom());
        }
    }
    if (g.top() < alan.top())
        g.moveTop(alan.top());
    if (g.right() > alan.right())
        g.moveRight(alan.right());
    if (g.left() < alan.left())
        g.moveLeft(alan.left());
    if (g == acilir->geometry())
        return;
    yerlestiriliyor_ = true;
    acilir->setGeometry(g);
    yerlestiriliyor_ = false;
}
