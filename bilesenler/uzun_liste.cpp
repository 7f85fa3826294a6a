#include "bilesenler/uzun_liste.h"

#include "bilesenler/ortak.h"
#include "theme/app_theme.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace uzun_liste {

QLabel *notEtiketi(QWidget *ebeveyn)
{
    QLabel *e = ortak::etiket(QString(), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, ebeveyn);
    e->setObjectName(QStringLiteral("kesik_liste"));
    e->setWordWrap(true);
    e->hide();
    return e;
}

void notuAyarla(QLabel *etiket, qsizetype toplam, const QString &birim, bool aranir)
{
    const qsizetype kalan = toplam - azamiSatir;
    etiket->setVisible(kalan > 0);
    if (kalan <= 0)
        return;
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QString metin = QStringLiteral("İlk %1 %3 gösteriliyor; %2 %3 daha var.")
                        .arg(tr.toString(azamiSatir), tr.toString(kalan), birim);
    if (aranir)
        metin += QStringLiteral(" Aradığınızı yukarıdaki arama kutusuyla bulun.");
    etiket->setText(metin);
}

namespace {

// Only what waits for the toolkit's show: a widget hidden on purpose stays
// hidden.
void duzendeBekleyenleriGoster(QLayout *duzen)
{
    for (int i = 0; i < duzen->count(); ++i) {
        QLayoutItem *oge = duzen->itemAt(i);
        QWidget *c = oge->widget();
        if (c && c->isHidden() && !c->testAttribute(Qt::WA_WState_ExplicitShowHide) && !c->isWindow())
            c->show();
        else if (QLayout *alt = oge->layout())
            duzendeBekleyenleriGoster(alt);
    }
}

} // namespace

void yenileriGoster(QWidget *w)
{
    if (!w->isVisible())
        return;
    if (w->layout())
        duzendeBekleyenleriGoster(w->layout());
    for (QObject *o : w->children()) {
        auto *c = qobject_cast<QWidget *>(o);
        if (c && !c->isWindow() && c->isVisible())
            yenileriGoster(c);
    }
}

void yerlestir(QWidget *w)
{
    yenileriGoster(w);
    QPointer<QWidget> ben = w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *a = ben; a; a = a->parentWidget()) {
        if (a->layout())
            a->layout()->activate();
        const QWidget *ata = a->parentWidget() ? a->parentWidget()->parentWidget() : nullptr;
        if (auto *kaydirma = qobject_cast<QScrollArea *>(const_cast<QWidget *>(ata)); kaydirma && kaydirma->widget() == a) {
            a->updateGeometry();
            // Asked directly as well: the request the page posts is lost
            // when a part of the page was hidden as its rows came, and the
            // view would keep the page at its old height.
            QEvent istek(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(kaydirma, &istek);
            return;
        }
    }
}

} // namespace uzun_liste

TembelListe::TembelListe(QBoxLayout *duzen, int ilkSira, QScrollArea *kaydirma)
    : QObject(kaydirma)
    , duzen_(duzen)
    , ilkSira_(ilkSira)
    , kaydirma_(kaydirma)
{
    QScrollBar *cubuk = kaydirma->verticalScrollBar();
    connect(cubuk, &QScrollBar::valueChanged, this, &TembelListe::devam);
    connect(cubuk, &QScrollBar::rangeChanged, this, &TembelListe::devam);
    // The first show and a taller window give the view more room to fill.
    kaydirma->viewport()->installEventFilter(this);
}

void TembelListe::kur(qsizetype toplam, Yapici yap)
{
    const qsizetype onceki = satirlar_.size();
    for (QWidget *w : std::as_const(satirlar_)) {
        duzen_->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    satirlar_.clear();
    anahtarlar_.clear();
    anahtar_ = {};
    toplam_ = toplam;
    yap_ = std::move(yap);
    insaEt(std::max(onceki, parca));
    yerles();
}

void TembelListe::yenile(qsizetype toplam, Yapici yap, Anahtar anahtar)
{
    // Rows built by `kur` carry no key: none of them can be kept.
    if (anahtarlar_.size() != satirlar_.size())
        anahtarlar_.fill(QByteArray(), satirlar_.size());
    QHash<QByteArray, QList<qsizetype>> eskiler;
    for (qsizetype i = satirlar_.size() - 1; i >= 0; --i) {
        if (!anahtarlar_[i].isNull())
            eskiler[anahtarlar_[i]].append(i);
    }
    // The row at the top of the view stays where the user sees it, also when
    // rows above it come or go.
    QWidget *cipa = nullptr;
    int cipaYeri = 0;
    if (kaydirma_ && kaydirma_->isVisible() && kaydirma_->widget()) {
        const int ust = kaydirma_->verticalScrollBar()->value();
        for (QWidget *w : std::as_const(satirlar_)) {
            const int y = w->mapTo(kaydirma_->widget(), QPoint(0, 0)).y();
            if (y + w->height() <= ust)
                continue;
            // Only a row at the top edge: in a view of the page's head a
            // row added at the top is there to be seen.
            if (y <= ust + duzen_->spacing()) {
                cipa = w;
                cipaYeri = y - ust;
            }
            break;
        }
    }
    const qsizetype kadar = std::min(toplam, std::max(satirlar_.size(), parca));
    QList<QWidget *> satirlar(kadar, nullptr);
    QList<QByteArray> anahtarlar(kadar);
    QList<bool> kalan(satirlar_.size(), false);
    for (qsizetype i = 0; i < kadar; ++i) {
        anahtarlar[i] = anahtar(i);
        // Of rows with equal keys the first left takes the first place, so
        // equal rows keep their order.
        auto it = eskiler.find(anahtarlar[i]);
        if (it == eskiler.end() || it->isEmpty())
            continue;
        const qsizetype eski = it->takeLast();
        satirlar[i] = satirlar_[eski];
        kalan[eski] = true;
    }
    for (qsizetype i = 0; i < satirlar_.size(); ++i) {
        if (kalan[i])
            continue;
        duzen_->removeWidget(satirlar_[i]);
        satirlar_[i]->hide();
        satirlar_[i]->deleteLater();
    }
    // The kept rows stand in their old order from `ilkSira_` on; each place
    // is filled in turn, so a row added at the top moves no other row and
    // an unchanged list touches the layout not at all.
    for (qsizetype i = 0; i < kadar; ++i) {
        const int yer = ilkSira_ + int(i);
        if (satirlar[i]) {
            const QLayoutItem *oge = duzen_->itemAt(yer);
            if (oge && oge->widget() == satirlar[i])
                continue;
            duzen_->removeWidget(satirlar[i]);
            duzen_->insertWidget(yer, satirlar[i]);
        } else {
            satirlar[i] = yap(i);
            ekle(yer, satirlar[i]);
        }
    }
    satirlar_ = std::move(satirlar);
    anahtarlar_ = std::move(anahtarlar);
    toplam_ = toplam;
    yap_ = std::move(yap);
    anahtar_ = std::move(anahtar);
    yerles();
    if (cipa && kaydirma_ && satirlar_.contains(cipa))
        kaydirma_->verticalScrollBar()->setValue(cipa->mapTo(kaydirma_->widget(), QPoint(0, 0)).y() - cipaYeri);
}

void TembelListe::yerles()
{
    // The page gets its height before control returns: on a slow machine the
    // next turn of the event loop may come only after the screen is painted
    // or measured, with the rows crushed into the old height.
    if (kaydirma_ && kaydirma_->isVisible())
        uzun_liste::yerlestir(duzen_->parentWidget());
    devam();
}

void TembelListe::insaEt(qsizetype kadar)
{
    kadar = std::min(kadar, toplam_);
    while (satirlar_.size() < kadar) {
        const qsizetype i = satirlar_.size();
        QWidget *w = yap_(i);
        ekle(ilkSira_ + int(i), w);
        satirlar_.append(w);
        if (anahtar_)
            anahtarlar_.append(anahtar_(i));
    }
}

void TembelListe::ekle(int yer, QWidget *w)
{
    duzen_->insertWidget(yer, w);
    // A layout shows a new widget only on a later turn of the event loop and
    // leaves it out until then: the page would be measured, and the view
    // placed, without it.
    w->show();
}

void TembelListe::devam()
{
    // Looked at once the events of the moment have run: one check for a
    // burst of scrolling, resizing and new rows.
    if (!bekliyor_) {
        bekliyor_ = true;
        QTimer::singleShot(0, this, &TembelListe::bak);
    }
}

void TembelListe::bak()
{
    bekliyor_ = false;
    // A hidden view has no height yet: it would seem to need every row.
    if (!kaydirma_ || !kaydirma_->isVisible())
        return;
    // The view's range follows new rows only once the layouts have run;
    // read earlier, it would make the list seem to need every row.
    uzun_liste::yerlestir(duzen_->parentWidget());
    if (!kaydirma_ || satirlar_.size() >= toplam_)
        return;
    // Measured at the list's own last row, not at the page's end: a page
    // may hold another list under this one, whose rows the user reads first.
    const QWidget *sutun = duzen_->parentWidget();
    if (!sutun || !sutun->isVisible())
        return;
    const int gorunenAlt = kaydirma_->verticalScrollBar()->value() + kaydirma_->viewport()->height();
    const QWidget *son = satirlar_.isEmpty() ? nullptr : satirlar_.back();
    const int sonAlt = son ? son->mapTo(kaydirma_->widget(), QPoint(0, son->height())).y() : 0;
    if (sonAlt - gorunenAlt > kaydirma_->viewport()->height())
        return;
    insaEt(satirlar_.size() + parca);
    devam();
}

bool TembelListe::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::Resize || olay->type() == QEvent::Show)
        devam();
    return QObject::eventFilter(nesne, olay);
}
