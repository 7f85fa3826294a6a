/*
 * Builds the labels, fields, error boxes and chips the screens are put together from, and the
 * widgets that frame a screen. MesemGovde switches between loading, error and content as its owner
 * calls goster, and fills its error page through hataGorunumu with the retry it was constructed
 * with. MesemListesi keeps a scrolling column and watches the events of its view, page and column,
 * so that refilled rows show before they are measured. Headings take the school's name from the
 * session when one is there. metinler and dugmeler walk a finished layout recursively and change
 * nothing in it.
 */
#include "ekranlar/mesem/mesem_ortak.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cekerek_yenileme.h"
#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace mesem_ortak {

QString okulBasligi()
{
    // Without a session scope, or while the session has no profile, the heading is an empty
    // string, so a bar can be built before either is there.
    if (!OturumKapsami::var())
        return {};
    const auto &profil = OturumKapsami::oku().profil();
    return profil ? profil->okul.baslikAdi() : QString();
}

QString rol()
{
    if (!OturumKapsami::var())
        return {};
    const auto &profil = OturumKapsami::oku().profil();
    return profil ? profil->kullanici.rol : QString();
}

void sayfayiKapat(QWidget *sayfa)
{
    // The first screen of a stack is not closed through the stack: it falls to the second branch
    // and closes only when it is a window itself.
    if (BolumYigini *y = BolumYigini::bul(sayfa); y && y->ilkEkran() != sayfa)
        BolumYigini::sayfaKapat(sayfa);
    else if (sayfa->isWindow())
        sayfa->close();
}

QLabel *yazi(const QString &metin, const QFont &yaziTipi, ortak::TemaRengi rol, QWidget *ebeveyn, const QString &ad)
{
    QLabel *l = ortak::etiket(metin, yaziTipi, rol, ebeveyn);
    l->setWordWrap(true);
    if (!ad.isEmpty())
        l->setObjectName(ad);
    return l;
}

QWidget *alanBasligi(const QString &metin, Ikon ikon, double boyut, QWidget *ebeveyn)
{
    auto *w = new QWidget(ebeveyn);
    auto *d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    auto *simge = new QLabel(w);
    ortak::ikonVer(simge, ikon, 16, ortak::TemaRengi::ikincilYazi);
    d->addWidget(simge);
    // The stretch of 1 gives the title all the width the icon leaves, which is the width it wraps
    // in.
    d->addWidget(yazi(metin, boyut, 700, ortak::TemaRengi::ikincilYazi, w), 1);
    return w;
}

QLineEdit *aramaAlani(const QString &ipucu, QWidget *ebeveyn)
{
    auto *alan = new QLineEdit(ebeveyn);
    alan->setObjectName(QStringLiteral("arama"));
    alan->setPlaceholderText(ipucu);
    alan->setClearButtonEnabled(true);
    alan->addAction(ortak::temaIkonu(cizelge_ogeleri::cizici(CizelgeIkonu::ara), ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
    return alan;
}

QLabel *yazi(const QString &metin, double boyut, int agirlik, ortak::TemaRengi rol, QWidget *ebeveyn, const QString &ad)
{
    return yazi(metin, AppTheme::yazi(boyut, agirlik), rol, ebeveyn, ad);
}

QLabel *kisalanYazi(const QString &metin, double boyut, int agirlik, ortak::TemaRengi rol, QWidget *ebeveyn,
                    const QString &ad)
{
    auto *l = new ortak::KisalanEtiket(metin, ebeveyn);
    // The text comes from outside, so it is shown as typed: with QLabel's automatic format a name
    // holding "<b>" could be drawn as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(AppTheme::yazi(boyut, agirlik));
    ortak::temaRengiVer(l, rol);
    if (!ad.isEmpty())
        l->setObjectName(ad);
    return l;
}

QWidget *hataGorunumu(const QString &metin, std::function<void()> tekrar, QWidget *ebeveyn)
{
    auto *w = new QWidget(ebeveyn);
    w->setObjectName(QStringLiteral("hata"));
    auto *d = new QVBoxLayout(w);
    d->setContentsMargins(0, 8, 0, 8);
    d->setSpacing(10);
    auto *kutu = new BilgiKutusu(metin, QColor::fromRgba(mesem_renk::kirmizi), Ikon::hata, w);
    kutu->setObjectName(QStringLiteral("hata_kutusu"));
    d->addWidget(kutu);
    QPushButton *dugme = ortak::dugme(QStringLiteral("Tekrar dene"), DugmeRolu::cerceveli, Ikon::yenile, std::nullopt, w);
    dugme->setObjectName(QStringLiteral("tekrar"));
    // `tekrar` must hold a callable, as an empty std::function throws when called. It is moved
    // into the connection, which ends with `w`.
    QObject::connect(dugme, &QPushButton::clicked, w, [tekrar = std::move(tekrar)] { tekrar(); });
    d->addWidget(dugme, 0, Qt::AlignLeft);
    return w;
}

namespace {
// Adds the texts of one widget and calls back into metinler for its layout, so the two functions
// descend together. The first kind that matches ends the walk: a box or chip gives its own text
// once, and labels it may be built from are not added a second time.
void metinleriTopla(const QWidget *w, QStringList &l)
{
    if (auto *b = qobject_cast<const BilgiKutusu *>(w)) {
        l.append(b->metin());
        return;
    }
    if (auto *c = qobject_cast<const SoftChip *>(w)) {
        l.append(c->metin());
        return;
    }
    if (auto *e = qobject_cast<const QLabel *>(w)) {
        if (!e->text().isEmpty())
            l.append(e->text());
        return;
    }
    // A scroll area's content sits in its viewport and not in a layout of the area, so the walk
    // has to step over to that widget itself.
    if (auto *kaydirma = qobject_cast<const QScrollArea *>(w); kaydirma && kaydirma->widget())
        metinleriTopla(kaydirma->widget(), l);
    else if (w->layout())
        l.append(metinler(w->layout()));
}
} // namespace

QStringList metinler(const QLayout *duzen)
{
    QStringList l;
    // A null layout ends the loop at once and gives an empty list, so a widget's layout() can be
    // passed on unchecked. Stretches and spacers are neither widget nor layout and add nothing.
    for (int i = 0; duzen && i < duzen->count(); ++i) {
        QLayoutItem *o = duzen->itemAt(i);
        if (o->widget())
            metinleriTopla(o->widget(), l);
        else if (o->layout())
            l.append(metinler(o->layout()));
    }
    return l;
}

QList<QPushButton *> dugmeler(const QLayout *duzen)
{
    QList<QPushButton *> l;
    for (int i = 0; duzen && i < duzen->count(); ++i) {
        QLayoutItem *o = duzen->itemAt(i);
        // For a nested layout or a spacer widget() is null and the cast gives null too, so the
        // item goes on to the branches below. A button ends the descent: what lies inside it is
        // not searched.
        if (auto *b = qobject_cast<QPushButton *>(o->widget()))
            l.append(b);
        else if (o->widget() && o->widget()->layout())
            l.append(dugmeler(o->widget()->layout()));
        else if (o->layout())
            l.append(dugmeler(o->layout()));
    }
    return l;
}

QPushButton *secimCipi(const QString &metin, bool secili, bool etkin, QWidget *ebeveyn)
{
    auto *c = new QPushButton(metin, ebeveyn);
    c->setCheckable(true);
    c->setChecked(secili);
    c->setEnabled(etkin);
    // In a dialog a push button is an automatic default button, and Enter could then press the
    // chip instead of the dialog's own button.
    c->setAutoDefault(false);
    c->setCursor(Qt::PointingHandCursor);
    // A choice segment of the theme, rounded as a chip.
    c->setProperty("bolum", true);
    // The height is fixed at 30 and the radius is half of it, 15, which makes both ends full half
    // circles. A change of one needs the other changed with it.
    c->setStyleSheet(QStringLiteral("QPushButton { min-height: 30px; max-height: 30px; border-radius: 15px; }"));
    return c;
}

} // namespace mesem_ortak

// ---- MesemGovde

MesemGovde::MesemGovde(std::function<void()> tekrar, QWidget *ebeveyn)
    : QWidget(ebeveyn), tekrar_(std::move(tekrar))
{
    // The first widget added to a stacked layout becomes its current one, so the loading view
    // shows until goster is first called.
    yigin_ = new QStackedLayout(this);
    yukleniyor_ = new OrtadaYukleniyor(std::nullopt, this);
    yigin_->addWidget(yukleniyor_);
    hataSayfasi_ = new QWidget(this);
    auto *hd = new QVBoxLayout(hataSayfasi_);
    hd->setContentsMargins(24, 24, 24, 24);
    yigin_->addWidget(hataSayfasi_);
}

void MesemGovde::icerikKoy(QWidget *icerik)
{
    // Has to run before goster is called with `yuklu` true, since that call switches to icerik_.
    icerik_ = icerik;
    yigin_->addWidget(icerik);
}

bool MesemGovde::goster(bool yuklu, const std::optional<QString> &hata)
{
    // Loaded content wins over an error: goster(true, error) keeps the content on view, and the
    // error text is not shown here.
    if (yuklu) {
        yigin_->setCurrentWidget(icerik_);
        return true;
    }
    if (hata) {
        auto *d = static_cast<QVBoxLayout *>(hataSayfasi_->layout());
        // The error view is built anew for each call, so the box carries the latest text and
        // earlier ones do not pile up. The cast holds because the constructor gave this page a
        // QVBoxLayout.
        ortak::duzeniBosalt(d);
        d->addWidget(mesem_ortak::hataGorunumu(*hata, tekrar_, hataSayfasi_));
        d->addStretch();
        yigin_->setCurrentWidget(hataSayfasi_);
    } else {
        yigin_->setCurrentWidget(yukleniyor_);
    }
    // False tells the caller that the content is not on view and need not be filled yet.
    return false;
}

// ---- MesemListesi

MesemListesi *MesemListesi::sekmeyiKapla(QWidget *sekme, const QString &ad, Yenile yenile)
{
    sekme->setObjectName(ad);
    // `sekme` must have no layout yet: Qt refuses a second one, and the list would not fill the
    // tab.
    auto *d = new QVBoxLayout(sekme);
    d->setContentsMargins(0, 0, 0, 0);
    auto *liste = new MesemListesi(820, sekme);
    liste->cekinceYenile(std::move(yenile));
    d->addWidget(liste);
    return liste;
}

QWidget *MesemListesi::icerikEkle(int aralik)
{
    auto *icerik = new QWidget(sutun_);
    auto *d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(aralik);
    duzen_->addWidget(icerik);
    duzen_->addStretch();
    // Screens empty and refill this box rather than the column, so its own layout requests and
    // resizes have to reach the filter as well.
    icerik->installEventFilter(this);
    return icerik;
}

MesemListesi::MesemListesi(int enCok, QWidget *ebeveyn)
    : QScrollArea(ebeveyn)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *ic = new QWidget;
    auto *yatay = new QHBoxLayout(ic);
    yatay->setContentsMargins(16, 12, 16, 32);
    sutun_ = new QWidget(ic);
    // The row centres a column that cannot fill it. In a view 1000 wide the margins leave 968, the
    // column takes 820 and 74 remain on each side; in a view 600 wide it takes the whole 568.
    sutun_->setMaximumWidth(enCok);
    duzen_ = new QVBoxLayout(sutun_);
    duzen_->setContentsMargins(0, 0, 0, 0);
    duzen_->setSpacing(10);
    duzen_->setAlignment(Qt::AlignTop);
    yatay->addWidget(sutun_);
    setWidget(ic);
    // setWidget has already made the scroll area the event filter of the page, so only the view
    // and the column are added here.
    viewport()->installEventFilter(this);
    sutun_->installEventFilter(this);
}

void MesemListesi::setEnCok(int enCok)
{
    sutun_->setMaximumWidth(enCok);
}

void MesemListesi::bosalt()
{
    // This takes out a box made by icerikEkle too, together with the stretch under it. Pointers to
    // it must be dropped, and icerikEkle called again for a new one.
    ortak::duzeniBosalt(duzen_);
}

bool MesemListesi::event(QEvent *olay)
{
    // Comes before the base class handles the event, because that handling is what measures the
    // page. The test of sutun_ in the helper covers events that arrive before the constructor has
    // made the column.
    yenileriGoster(olay);
    return QScrollArea::event(olay);
}

void MesemListesi::yenileriGoster(const QEvent *olay)
{
    // The screens empty the column (or a box of it) and fill it again in
    // place. What they add would show only a turn later, and a layout pass
    // or a resize that came first would measure the column empty and take
    // the view to its top: it shows before the column, the page or the view
    // is measured.
    if (sutun_ && (olay->type() == QEvent::LayoutRequest || olay->type() == QEvent::Resize))
        uzun_liste::yenileriGoster(sutun_);
}

bool MesemListesi::eventFilter(QObject *nesne, QEvent *olay)
{
    // The event is only observed: the base's answer is returned, so it still reaches `nesne` and
    // the scroll area keeps following the size of its page.
    yenileriGoster(olay);
    return QScrollArea::eventFilter(nesne, olay);
}

void MesemListesi::cekinceYenile(Yenile yenile)
{
    new CekerekYenileme(this, std::move(yenile));
}

// ---- MesemSayfaCubugu

MesemSayfaCubugu::MesemSayfaCubugu(const QString &baslik, std::function<void()> geri, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("sayfa_cubugu"));
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(16, 12, 16, 8);
    d->setSpacing(8);
    geri_ = new QToolButton(this);
    geri_->setObjectName(QStringLiteral("geri"));
    geri_->setAutoRaise(true);
    geri_->setToolTip(QStringLiteral("Geri"));
    ortak::rolVer(geri_, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    ortak::ikonVer(geri_, Ikon::geri, 22);
    connect(geri_, &QToolButton::clicked, this, [geri = std::move(geri)] { geri(); });
    d->addWidget(geri_);
    ust_ = new UstBaslik(mesem_ortak::okulBasligi(), baslik, this);
    d->addWidget(ust_, 1);
    // Starts empty; the page adds its own actions through eylemler(). The title's stretch before
    // it keeps them at the right edge.
    eylemler_ = new QHBoxLayout;
    eylemler_->setSpacing(6);
    d->addLayout(eylemler_);
    baslik_ = baslik;
    // The callback reads baslik_ and not the constructor's argument, so a title given later by
    // setBaslik is kept when the heading is refreshed. Both ust_ and baslik_ are set before it is
    // registered.
    if (OturumKapsami::var())
        OturumKapsami::of(this, [this] { ust_->setMetinler(mesem_ortak::okulBasligi(), baslik_); });
}

void MesemSayfaCubugu::setBaslik(const QString &baslik)
{
    baslik_ = baslik;
    ust_->setMetinler(mesem_ortak::okulBasligi(), baslik);
}

// ---- TiklanirKart

TiklanirKart::TiklanirKart(QWidget *ebeveyn, double yaricap)
    : QWidget(ebeveyn)
    , yaricap_(yaricap)
    , duzen_(new QVBoxLayout(this))
{
    duzen_->setContentsMargins(14, 12, 14, 12);
    duzen_->setSpacing(6);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the card when the pointer enters or leaves; the wash in paintEvent depends
    // on underMouse and would otherwise lag behind.
    setAttribute(Qt::WA_Hover);
}

void TiklanirKart::setKenar(std::optional<QColor> renk, double kalinlik)
{
    kenar_ = renk;
    kalinlik_ = kalinlik;
    update();
}

void TiklanirKart::setTiklanir(bool tiklanir)
{
    tiklanir_ = tiklanir;
    // Cursor and focus change together with the flag, so a card that gives no click neither looks
    // clickable nor stops the Tab key.
    setCursor(tiklanir ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(tiklanir ? Qt::StrongFocus : Qt::NoFocus);
}

void TiklanirKart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel is kept free on each side so that the smoothed edge is not cut off by the widget's
    // bounds.
    const QRectF alan = QRectF(rect()).adjusted(1, 1, -1, -1);
    AppDecor::card(this, yaricap_, kenar_).ciz(p, alan);
    if (kenar_) {
        p.setPen(QPen(*kenar_, kalinlik_));
        p.setBrush(Qt::NoBrush);
        // A pen is drawn centred on its path, so the path moves in by half the width: 0.75 for a
        // border of 1.5, which keeps the whole stroke inside `alan`.
        p.drawRoundedRect(alan.adjusted(kalinlik_ / 2, kalinlik_ / 2, -kalinlik_ / 2, -kalinlik_ / 2), yaricap_, yaricap_);
    }
    // Focus gets the same wash as the pointer, so keyboard users see which card Enter would open.
    // Child widgets paint after their parent, so the wash lies beneath the card's contents.
    if (tiklanir_ && (underMouse() || hasFocus())) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::saydam(AppColors::accentText(this), 0.05));
        p.drawRoundedRect(alan, yaricap_, yaricap_);
    }
}

void TiklanirKart::mouseReleaseEvent(QMouseEvent *olay)
{
    // The click counts on release and only inside the card: pressing, dragging off it and letting
    // go cancels it.
    if (tiklanir_ && olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        Q_EMIT tiklandi();
    QWidget::mouseReleaseEvent(olay);
}

void TiklanirKart::keyPressEvent(QKeyEvent *olay)
{
    // A key used here is not handed on, so Enter on a card does not also press a dialog's default
    // button. Other keys go to the base class and on to the parent.
    if (tiklanir_ && (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter || olay->key() == Qt::Key_Space)) {
        Q_EMIT tiklandi();
        return;
    }
    QWidget::keyPressEvent(olay);
}
