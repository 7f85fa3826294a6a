#include "bilesenler/yonetim_parcalari.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_duzeni.h"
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
    auto *c = new QProgressBar(ebeveyn);
    c->setObjectName(QStringLiteral("mesgul"));
    c->setRange(0, 0);
    c->setTextVisible(false);
    c->setFixedHeight(yukseklik);
    // Shown or hidden, it takes the same room: the page below does not move.
    QSizePolicy kural = c->sizePolicy();
    kural.setRetainSizeWhenHidden(true);
    c->setSizePolicy(kural);
    c->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: transparent; }"
                                    "QProgressBar::chunk { background: %1; }")
                         .arg(QColor::fromRgba(AppTheme::vurgu).name()));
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
    alan->installEventFilter(this);
}

bool BosYerler::uzerinde() const
{
    return alan_ && alan_->isVisible() && alan_->underMouse();
}

void BosYerler::birak(QWidget *satir)
{
    if (uzerinde()) {
        ortak::yeriniKoru(satir);
        satir->hide();
        bosYerler_.append(satir);
        return;
    }
    satir->hide();
    satir->deleteLater();
}

void BosYerler::gizle(QWidget *w)
{
    const bool tut = uzerinde();
    ortak::yeriniKoru(w, tut);
    w->hide();
    if (tut)
        gizliler_.append(w);
}

void BosYerler::boyunuTut(QWidget *satir, int yukseklik)
{
    if (!uzerinde())
        return;
    satir->setMinimumHeight(yukseklik);
    tutulanlar_.append(satir);
}

void BosYerler::kapat()
{
    if (!var())
        return;
    for (const QPointer<QWidget> &w : std::as_const(tutulanlar_)) {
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
        ortak::yeriniKoru(w, false);
        w->deleteLater();
    }
    bosYerler_.clear();
    if (kapaninca)
        kapaninca();
}

bool BosYerler::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == alan_ && (olay->type() == QEvent::Leave || olay->type() == QEvent::Hide))
        kapat();
    return false;
}

// --- ImlecCapasi

ImlecCapasi::ImlecCapasi(QScrollArea *sayfa, QWidget *sutun)
    : QObject(sayfa)
    , sayfa_(sayfa)
    , sutun_(sutun)
{
    QScrollBar *cubuk = sayfa->verticalScrollBar();
    // The page grows after the parts in it have moved: a scroll that could
    // not go far enough then goes on once the page is as tall as it is now.
    connect(cubuk, &QScrollBar::rangeChanged, this, &ImlecCapasi::kaydir);
    connect(cubuk, &QScrollBar::valueChanged, this, &ImlecCapasi::dinlenince);
    sutun->installEventFilter(this);
    for (QObject *c : sutun->children()) {
        if (c->isWidgetType())
            c->installEventFilter(this);
    }
    dinlenince();
}

bool ImlecCapasi::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == sutun_) {
        if (olay->type() == QEvent::ChildAdded) {
            if (QObject *c = static_cast<QChildEvent *>(olay)->child(); c->isWidgetType())
                c->installEventFilter(this);
        }
        return false;
    }
    if (olay->type() != QEvent::Move || !sayfa_ || static_cast<QWidget *>(nesne)->parentWidget() != sutun_)
        return false;
    // A layout may pass through squeezed places before the page grows: the
    // part is kept where it stood at rest, whatever came in between.
    if (!capa_)
        tut();
    kaydir();
    dinlenince();
    return false;
}

void ImlecCapasi::tut()
{
    // Over the page, also where a dialog lies over it now: what is under
    // the pointer there is what the user aims at once it closes.
    QWidget *gorunen = sayfa_->viewport();
    if (!gorunen->isVisible() || !gorunen->rect().contains(gorunen->mapFromGlobal(QCursor::pos())))
        return;
    // Where the pointer was over the column at rest; the page may have
    // scrolled since (a page that got shorter).
    const int imlec =
        sutun_->mapFromGlobal(QCursor::pos()).y() - (sayfa_->verticalScrollBar()->value() - dinginDeger_);
    for (QObject *c : sutun_->children()) {
        auto *parca = qobject_cast<QWidget *>(c);
        const auto yer = dinginYerler_.constFind(parca);
        if (parca && parca->isVisible() && yer != dinginYerler_.cend() && imlec >= yer->first
            && imlec < yer->first + yer->second) {
            capa_ = parca;
            tutulan_.start();
            return;
        }
    }
}

std::optional<int> ImlecCapasi::hedef() const
{
    const auto yer = capa_ ? dinginYerler_.constFind(capa_) : dinginYerler_.cend();
    if (yer == dinginYerler_.cend() || tutulan_.elapsed() > 1000)
        return std::nullopt;
    return dinginDeger_ + capa_->y() - yer->first;
}

void ImlecCapasi::kaydir()
{
    if (const std::optional<int> deger = hedef(); deger && sayfa_)
        sayfa_->verticalScrollBar()->setValue(*deger);
}

void ImlecCapasi::dinlenince()
{
    if (!dinlenecek_) {
        dinlenecek_ = true;
        QTimer::singleShot(0, this, &ImlecCapasi::dinlen);
    }
}

void ImlecCapasi::dinlen()
{
    dinlenecek_ = false;
    if (!sayfa_ || !sutun_)
        return;
    const int deger = sayfa_->verticalScrollBar()->value();
    // Held on while the page is still too short to scroll as far as needed.
    if (const std::optional<int> h = hedef(); h && *h != deger)
        return;
    capa_ = nullptr;
    dinginDeger_ = deger;
    dinginYerler_.clear();
    for (QObject *c : sutun_->children()) {
        if (auto *parca = qobject_cast<QWidget *>(c))
            dinginYerler_.insert(parca, {parca->y(), parca->height()});
    }
}
