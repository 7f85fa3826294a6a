#include "bilesenler/ortak.h"

#include "bilesenler/duz_metin.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "theme/app_theme.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QCoro/QCoroSignal>

#include <memory>

namespace ortak {

void duzeniBosalt(QLayout *duzen)
{
    while (QLayoutItem *oge = duzen->itemAt(0)) {
        if (QWidget *w = oge->widget()) {
            // Hidden while it still stands in its layout: it goes with its
            // list, and is not taken for a layer that lay over the page.
            w->hide();
            w->deleteLater();
        } else if (QLayout *alt = oge->layout()) {
            // A sub-layout's widgets belong to the parent widget, not to it:
            // deleting the layout alone would leave them on screen.
            duzeniBosalt(alt);
        }
        delete duzen->takeAt(0);
    }
}

bool KisalanEtiket::kisaldi() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

QSize KisalanEtiket::minimumSizeHint() const
{
    QSize boyut = QLabel::minimumSizeHint();
    const QMargins kenar = contentsMargins();
    boyut.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("…")) + kenar.left() + kenar.right());
    return boyut;
}

bool KisalanEtiket::event(QEvent *olay)
{
    if (olay->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // The text comes from outside (a school's or a timetable's name):
        // shown as typed, never taken for markup.
        if (kisaldi())
            QToolTip::showText(static_cast<QHelpEvent *>(olay)->globalPos(), duz_metin::ipucu(text()), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(olay);
}

void KisalanEtiket::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect alan = contentsRect();
    style()->drawItemText(&p, alan, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          fontMetrics().elidedText(text(), Qt::ElideRight, alan.width()), foregroundRole());
}

QLabel *duzEtiket(const QString &metin, const QFont &yazi, QWidget *ebeveyn)
{
    auto *l = new QLabel(metin, ebeveyn);
    l->setTextFormat(Qt::PlainText);
    l->setFont(yazi);
    return l;
}

namespace {

void boya(QLabel *l, const QColor &renk)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, renk);
    l->setPalette(p);
}

// Gives a label its colour again from what it was told to follow: a text
// role, the tint of a colour or a colour of its own (a switch of the theme
// styles the label afresh and would bring back the colour it first had).
void yenidenBoya(QLabel *l)
{
    if (const QVariant v = l->property("temaRengi"); v.isValid())
        boya(l, temaRengi(static_cast<TemaRengi>(v.toInt())));
    else if (const QVariant t = l->property("temaTonu"); t.isValid())
        boya(l, AppColors::onTint(AppTheme::koyuMu(), t.value<QColor>()));
    else if (const QVariant r = l->property("sabitRenk"); r.isValid())
        boya(l, r.value<QColor>());
}

// Colours the label now and, once, starts following the theme's switches.
void izle(QLabel *l)
{
    yenidenBoya(l);
    if (l->property("temaIzleniyor").toBool())
        return;
    l->setProperty("temaIzleniyor", true);
    temaDegisince(l, [l] { yenidenBoya(l); });
}

} // namespace

void renkVer(QLabel *l, const QColor &renk)
{
    l->setProperty("temaRengi", QVariant());
    l->setProperty("temaTonu", QVariant());
    l->setProperty("sabitRenk", renk);
    izle(l);
}

QLabel *etiket(const QString &metin, const QFont &yazi, const QColor &renk, QWidget *ebeveyn)
{
    QLabel *e = duzEtiket(metin, yazi, ebeveyn);
    renkVer(e, renk);
    return e;
}

QColor temaRengi(TemaRengi rol)
{
    const TemaRenkleri r = AppTheme::renkler(AppTheme::koyuMu());
    switch (rol) {
    case TemaRengi::yazi:
        return r.yazi;
    case TemaRengi::ikincilYazi:
        return r.ikincilYazi;
    case TemaRengi::vurguYazi:
        break;
    }
    return r.vurguYazi;
}

QLabel *etiket(const QString &metin, const QFont &yazi, TemaRengi rol, QWidget *ebeveyn)
{
    QLabel *e = duzEtiket(metin, yazi, ebeveyn);
    temaRengiVer(e, rol);
    return e;
}

namespace {

class Ayrac : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect cizgi = frameShape() == QFrame::VLine ? QRect((width() - 1) / 2, 0, 1, height())
                                                          : QRect(0, (height() - 1) / 2, width(), 1);
        p.fillRect(cizgi, AppColors::subtleBorder(this));
    }
};

} // namespace

QFrame *ayrac(QWidget *ebeveyn, Qt::Orientation yon)
{
    auto *a = new Ayrac(ebeveyn);
    a->setFrameShape(yon == Qt::Vertical ? QFrame::VLine : QFrame::HLine);
    a->setFrameShadow(QFrame::Plain);
    return a;
}

void temaRengiVer(QLabel *etiket, TemaRengi rol)
{
    etiket->setProperty("temaRengi", static_cast<int>(rol));
    etiket->setProperty("temaTonu", QVariant());
    etiket->setProperty("sabitRenk", QVariant());
    izle(etiket);
}

void tonRengiVer(QLabel *etiket, const QColor &ton)
{
    etiket->setProperty("temaRengi", QVariant());
    etiket->setProperty("temaTonu", ton);
    etiket->setProperty("sabitRenk", QVariant());
    izle(etiket);
}

void ikonVer(QLabel *etiket, Ikon ikon, int boyut, TemaRengi rol)
{
    temaResmiVer(etiket, [ikon, boyut, rol] { return ikonResmi(ikon, boyut, temaRengi(rol)); });
}

namespace {

// The drawer of a label's picture in theme colours; one a label.
class EtiketTemaResmi : public QObject
{
public:
    explicit EtiketTemaResmi(QLabel *etiket) : QObject(etiket) { etiket->installEventFilter(this); }

    std::function<QPixmap()> ciz;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == AppTheme::degisimOlayi())
            static_cast<QLabel *>(nesne)->setPixmap(ciz());
        return false;
    }
};

} // namespace

void temaResmiVer(QLabel *etiket, std::function<QPixmap()> ciz)
{
    auto *resim = static_cast<EtiketTemaResmi *>(etiket->property("temaResmi").value<QObject *>());
    if (!resim) {
        resim = new EtiketTemaResmi(etiket);
        etiket->setProperty("temaResmi", QVariant::fromValue<QObject *>(resim));
    }
    resim->ciz = std::move(ciz);
    etiket->setPixmap(resim->ciz());
}

namespace {

// Relays the theme's switch event of one widget to its handler.
class TemaIzleyici : public QObject
{
public:
    TemaIzleyici(QWidget *w, std::function<void()> yenile)
        : QObject(w), yenile_(std::move(yenile))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *olay) override
    {
        if (olay->type() == AppTheme::degisimOlayi())
            yenile_();
        return false;
    }

private:
    std::function<void()> yenile_;
};

} // namespace

void temaDegisince(QWidget *w, std::function<void()> yenile)
{
    new TemaIzleyici(w, std::move(yenile));
}

QIcon temaIkonu(Ikon ikon, TemaRengi rol)
{
    return temaIkonu(cizici(ikon), rol);
}

QIcon temaIkonu(IkonCizici ciz, TemaRengi rol)
{
    return canliIkon(std::move(ciz), [rol](bool etkin) {
        const QColor renk = temaRengi(rol);
        return etkin ? renk : AppColors::saydam(renk, 0.45);
    });
}

bool kaydaBagla(QWidget *denetim, const QString &tur, const std::optional<QString> &id, const QString &durum)
{
    if (!id || id->isEmpty()) {
        kayitKimligi(denetim, QString());
        denetim->setEnabled(false);
        return false;
    }
    QString ad = tur + QLatin1Char(':') + *id;
    if (!durum.isEmpty())
        ad += QLatin1Char(':') + durum;
    kayitKimligi(denetim, ad);
    return true;
}

QCoro::Task<int> pencereSonucu(QDialog *pencere)
{
    auto bekleyici = std::make_unique<ortak::ayrinti::PencereBekleyici>();
    ortak::ayrinti::PencereBekleyici *b = bekleyici.get();
    QObject::connect(pencere, &QDialog::finished, b, &ortak::ayrinti::PencereBekleyici::bitti);
    QObject::connect(pencere, &QObject::destroyed, b, [b] { Q_EMIT b->bitti(QDialog::Rejected); },
                     Qt::QueuedConnection);
    pencere->open();
    co_return co_await qCoro(b, &ortak::ayrinti::PencereBekleyici::bitti);
}

} // namespace ortak
