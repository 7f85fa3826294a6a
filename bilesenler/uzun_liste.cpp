#include "bilesenler/uzun_liste.h"

#include "bilesenler/ortak.h"
#include "theme/app_theme.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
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

void yerlestir(QWidget *w)
{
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
    toplam_ = toplam;
    yap_ = std::move(yap);
    insaEt(std::max(onceki, parca));
    devam();
}

void TembelListe::insaEt(qsizetype kadar)
{
    kadar = std::min(kadar, toplam_);
    while (satirlar_.size() < kadar) {
        QWidget *w = yap_(satirlar_.size());
        duzen_->insertWidget(ilkSira_ + int(satirlar_.size()), w);
        satirlar_.append(w);
    }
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
    const QScrollBar *cubuk = kaydirma_->verticalScrollBar();
    if (cubuk->maximum() - cubuk->value() > kaydirma_->viewport()->height())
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
