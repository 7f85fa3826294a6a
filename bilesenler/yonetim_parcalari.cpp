/*
 * Builds the common parts of administration pages and dialogs, and keeps list rows from moving
 * under the pointer. The dialog helpers work in sequence: eylemler makes the foot row, then vazgec
 * and onay add buttons that close the dialog with its result. BosYerler notes each held row in one
 * of three lists while the pointer is over its area. A Leave or Hide of that area leads to kapat,
 * which releases them all and then runs kapaninca.
 */
#include "bilesenler/yonetim_parcalari.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yukleniyor.h"
#include "theme/app_theme.h"

#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QMoveEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace parca {

QLabel *ipucu(const QString &metin, double boyut, QWidget *ebeveyn)
{
    QLabel *e = ortak::etiket(metin, AppTheme::yazi(boyut), ortak::TemaRengi::ikincilYazi, ebeveyn);
    e->setWordWrap(true);
    return e;
}

QLabel *yazi(const QString &metin, double boyut, int agirlik, QWidget *ebeveyn)
{
    QLabel *e = ortak::etiket(metin, AppTheme::yazi(boyut, agirlik), ortak::TemaRengi::yazi, ebeveyn);
    e->setWordWrap(true);
    return e;
}

QProgressBar *mesgulCizgisi(int yukseklik, QWidget *ebeveyn)
{
    auto *c = new MesgulCizgisi(yukseklik, ebeveyn);
    c->setObjectName(QStringLiteral("mesgul"));
    // Shown or hidden, it takes the same room: the page below does not move.
    QSizePolicy kural = c->sizePolicy();
    kural.setRetainSizeWhenHidden(true);
    c->setSizePolicy(kural);
    return c;
}

QScrollArea *kaydirmaSutunu(int enGenis, const QMargins &kenar, QVBoxLayout *&sutun, QWidget *ebeveyn)
{
    auto *kaydirma = new QScrollArea(ebeveyn);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *icerik = new QWidget;
    auto *yatay = new QHBoxLayout(icerik);
    yatay->setContentsMargins(kenar);
    auto *kolon = new QWidget(icerik);
    // A column at its maximum width is centred by the layout: with 1000 pixels of viewport, side
    // margins of 20 and `enGenis` 600, 960 remain and 180 stay empty on each side.
    kolon->setMaximumWidth(enGenis);
    yatay->addWidget(kolon);
    sutun = new QVBoxLayout(kolon);
    sutun->setContentsMargins(0, 0, 0, 0);
    kaydirma->setWidget(icerik);
    return kaydirma;
}

QHBoxLayout *eylemler(QVBoxLayout *sutun)
{
    auto *satir = new QHBoxLayout;
    satir->setSpacing(8);
    // The stretch comes first, so buttons added later line up at the right in the order of the
    // calls.
    satir->addStretch();
    sutun->addSpacing(4);
    sutun->addLayout(satir);
    return satir;
}

QPushButton *vazgec(QDialog *p, QHBoxLayout *satir)
{
    auto *v = ortak::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, std::nullopt, p);
    v->setObjectName(QStringLiteral("vazgec"));
    QObject::connect(v, &QPushButton::clicked, p, &QDialog::reject);
    satir->addWidget(v);
    return v;
}

QPushButton *onay(QDialog *p, QHBoxLayout *satir, const QString &metin, std::optional<Ikon> ikon,
                  std::optional<QColor> renk)
{
    auto *o = ortak::dugme(metin, DugmeRolu::birincil, ikon, renk, p);
    o->setObjectName(QStringLiteral("onay"));
    QObject::connect(o, &QPushButton::clicked, p, &QDialog::accept);
    satir->addWidget(o);
    return o;
}

// The button is returned enabled; the caller disables it until the typed word matches.
QPushButton *yazilanlaOnay(QDialog *p, QHBoxLayout *satir, const QString &metin, Ikon ikon, const QColor &renk)
{
    QPushButton *o = onay(p, satir, metin, ikon, renk);
    // The dialog's default: Return presses it, or nothing while disabled.
    o->setDefault(true);
    return o;
}

} // namespace parca

// --- HataPaneli

HataPaneli::HataPaneli(std::function<void()> tekrar, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *govde = new FormGovdesi(false, this);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(govde);
    kutu_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kirmizi), Ikon::hata);
    kutu_->setObjectName(QStringLiteral("hataKutusu"));
    govde->ekle(kutu_);
    tekrar_ = ortak::dugme(QStringLiteral("Tekrar dene"), DugmeRolu::cerceveli, Ikon::yenile);
    tekrar_->setObjectName(QStringLiteral("tekrarDene"));
    // A press only runs the callback, which must not be empty; hiding the panel is left to its
    // holder.
    connect(tekrar_, &QPushButton::clicked, this, [tekrar = std::move(tekrar)] { tekrar(); });
    govde->ekle(tekrar_);
}

void HataPaneli::setMetin(const QString &metin)
{
    kutu_->setMetin(metin);
}

QString HataPaneli::metin() const
{
    return kutu_->metin();
}

// --- BosYerler

BosYerler::BosYerler(QWidget *alan)
    : QObject(alan)
    , alan_(alan)
{
    // Only the area's own events are watched, and `alan` must not be null. As its child, this
    // object goes with it.
    alan->installEventFilter(this);
}

bool BosYerler::uzerinde() const
{
    return alan_ && alan_->isVisible() && alan_->underMouse();
}

void BosYerler::birak(QWidget *satir)
{
    if (uzerinde()) {
        // The room is reserved before hiding, or the rows below would jump up at once.
        ortak::yeriniKoru(satir);
        satir->hide();
        bosYerler_.append(satir);
        return;
    }
    satir->hide();
    // Deletion waits for the event loop, so a row may be dropped from its own button's handler.
    satir->deleteLater();
}

void BosYerler::gizle(QWidget *w)
{
    // Asked once, so that the size policy and the list agree. When the pointer is elsewhere, this
    // also clears a room kept earlier.
    const bool tut = uzerinde();
    ortak::yeriniKoru(w, tut);
    w->hide();
    if (tut)
        gizliler_.append(w);
}

// `yukseklik` is the height before shrinking: a row that went from 80 to 56 pixels is passed 80.
// kapat later sets the minimum to 0, not to an earlier value.
void BosYerler::boyunuTut(QWidget *satir, int yukseklik)
{
    if (!uzerinde())
        return;
    satir->setMinimumHeight(yukseklik);
    tutulanlar_.append(satir);
}

void BosYerler::kapat()
{
    // With nothing held, kapaninca does not run, so work that waits for it needs var() to be true.
    if (!var())
        return;
    for (const QPointer<QWidget> &w : std::as_const(tutulanlar_)) {
        // Rows may have been deleted elsewhere meanwhile; their QPointer is then null and they are
        // skipped.
        if (w)
            w->setMinimumHeight(0);
    }
    tutulanlar_.clear();
    for (const QPointer<QWidget> &w : std::as_const(gizliler_)) {
        if (w)
            ortak::yeriniKoru(w, false);
    }
    gizliler_.clear();
    for (const QPointer<QWidget> &w : std::as_const(bosYerler_)) {
        if (!w)
            continue;
        // Giving up the room closes the gap now, without waiting for the deletion.
        ortak::yeriniKoru(w, false);
        w->deleteLater();
    }
    bosYerler_.clear();
    // Runs last, with all three lists empty, so var() is already false inside the callback.
    if (kapaninca)
        kapaninca();
}

bool BosYerler::eventFilter(QObject *nesne, QEvent *olay)
{
    // Moving onto a child of the area sends it no Leave, so the rows stay held while the pointer
    // crosses them.
    if (nesne == alan_ && (olay->type() == QEvent::Leave || olay->type() == QEvent::Hide))
        kapat();
    return false;
}
