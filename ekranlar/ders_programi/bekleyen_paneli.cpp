/*
 * Shows the cards that still wait for a place, as chips under group headings, and reports what the
 * user does with them. BekleyenListesi holds the data and has no child widget per chip:
 * yerlestir() works out the rectangles, and painting, hit testing, height and press targets all
 * ask it, so they agree with each other. GenisBekleyenPaneli puts a summary and a search field
 * above that list and passes its signals on. DarBekleyenPaneli shows just the count. The panels
 * change no data themselves; new contents come in through their ayarla().
 */
#include "ekranlar/ders_programi/bekleyen_paneli.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ders_programi/ders_programi_modeli.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Heights and gap in pixels, used by yerlestir(): a wrapped row starts 24 + 6 = 30 below the one
// before.
constexpr int kartYuksekligi = 24;
constexpr int ara = 6;
constexpr int baslikYuksekligi = 20;

// Measuring in yerlestir() and drawing in paintEvent() must share this font, or the labels would
// no longer fit the chips' widths.
QFont kartYazisi()
{
    return AppTheme::yazi(11.5, 700);
}

QFont baslikYazisi()
{
    return AppTheme::yazi(11.5, 800);
}

} // namespace

// Mouse tracking is needed for the tooltip and the pointer shape, since Qt otherwise sends move
// events only while a button is down.
BekleyenListesi::BekleyenListesi(QWidget *ebeveyn)
    : QWidget(ebeveyn), hedefler_(this, [this] { return hedefListesi(); })
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    uzunBasma_.setSingleShot(true);
    uzunBasma_.setInterval(500);
    connect(&uzunBasma_, &QTimer::timeout, this, [this] {
        // ayarla() may have dropped the pressed card while the timer was still running.
        if (!basilan_)
            return;
        // Set for a one-hour card too, although it has nothing to split: a press held for 500 ms
        // no longer counts as a click on release.
        uzunBasildi_ = true;
        if (basilan_->uzunluk >= 2)
            Q_EMIT bolunecek(*basilan_);
    });
    ipucu_.setSingleShot(true);
    ipucu_.setInterval(400);
    connect(&ipucu_, &QTimer::timeout, this, [this] {
        // The pointer may have left the chip, or the contents may have changed, during the 400 ms
        // wait.
        if (!uzerinde_ || uzerinde_->kart < 0 || !okul_)
            return;
        const BekleyenKart &k = gruplar_[uzerinde_->grup].kartlar[uzerinde_->kart];
        if (const Atama *a = okul_->atamalar.bul(k.atama))
            QToolTip::showText(QCursor::pos(),
                               duz_metin::ipucu(cizelge_satirlari::bekleyenIpucu(*okul_, *a, k.uzunluk)), this,
                               uzerinde_->alan);
    });
}

// Keeps the pointer to the school, not a copy, so the school must stay alive as long as the list
// shows it. The targets are told last, when hedefListesi() already sees the new groups.
void BekleyenListesi::ayarla(const Okul *okul, QList<BekleyenGrubu> gruplar, std::optional<TutulanKart> tutulan)
{
    okul_ = okul;
    gruplar_ = std::move(gruplar);
    tutulan_ = std::move(tutulan);
    // uzerinde_ holds indexes into the old groups and would point at a wrong card, or past the
    // end, after the exchange.
    uzerinde_.reset();
    basilan_.reset();
    updateGeometry();
    update();
    hedefler_.degisti();
}

// The chips wrap by width, so a new width moves them and the targets have to be worked out again.
void BekleyenListesi::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    hedefler_.degisti();
}

// Names a chip by its contents and index instead of its coordinates, so the name survives a mere
// change of layout. The control character 0x1f keeps the parts apart: without it, length 1 with
// index 12 and length 11 with index 2 would both end in "112".
QString BekleyenListesi::hedefAdi(const Oge &o) const
{
    const BekleyenKart &k = gruplar_[o.grup].kartlar[o.kart];
    const QChar ayrac(0x1f);
    return QStringLiteral("bekleyen:") + gruplar_[o.grup].baslik + ayrac + k.atama + ayrac + QString::number(k.uzunluk)
        + ayrac + QString::number(o.kart);
}

// Headings are left out, as they take no press.
QList<BoyaliHedefler::Hedef> BekleyenListesi::hedefListesi() const
{
    QList<BoyaliHedefler::Hedef> liste;
    for (const Oge &o : yerlestir(width()))
        if (o.kart >= 0)
            liste.append({hedefAdi(o), QRectF(o.alan)});
    return liste;
}

// Only a card taken from the panel counts, which is one without a source placement. Cards with the
// same assignment and length cannot be told apart here, so twins are all outlined together.
bool BekleyenListesi::tutuluyor(const BekleyenKart &kart) const
{
    return tutulan_ && !tutulan_->kaynak && tutulan_->atama == kart.atama && tutulan_->uzunluk == kart.uzunluk;
}

// Flows the chips from left to right and wraps them, group by group. At a width of 200, chips of
// 90, 90 and 60 start at x 0 and 96, and the third would reach 252, so it goes to the next row.
// With the first heading at y 0, the rows stand at 22 and 52 and the next group's heading at 86.
QList<BekleyenListesi::Oge> BekleyenListesi::yerlestir(int genislik) const
{
    QList<Oge> ogeler;
    // Before the first ayarla() there is no school and so no item; paintEvent() relies on this
    // when it uses okul_ without a test.
    if (!okul_)
        return ogeler;
    const QFontMetrics olcu(kartYazisi());
    int y = 0;
    for (qsizetype g = 0; g < gruplar_.size(); ++g) {
        ogeler.append(Oge{QRect(0, y, genislik, baslikYuksekligi), -1, g});
        y += baslikYuksekligi + 2;
        int x = 0;
        for (qsizetype k = 0; k < gruplar_[g].kartlar.size(); ++k) {
            const BekleyenKart &kart = gruplar_[g].kartlar[k];
            const Atama *a = okul_->atamalar.bul(kart.atama);
            // The 16 is the padding of both sides together. A long label is held to the list's
            // width, and a card whose assignment is not found shows its id.
            const int w = std::min(genislik, olcu.horizontalAdvance(a ? cizelge_satirlari::bekleyenEtiketi(*a, kart.uzunluk)
                                                                      : kart.atama) + 16);
            // Without the test for x > 0, a chip in the first place of a row could leave an empty
            // row above itself.
            if (x > 0 && x + w > genislik) {
                x = 0;
                y += kartYuksekligi + ara;
            }
            ogeler.append(Oge{QRect(x, y, w, kartYuksekligi), k, g});
            x += w + ara;
        }
        // Closes the last chip row, which the loop leaves open, and adds 10 before the next
        // heading. A group without cards takes the same height as one with a single row.
        y += kartYuksekligi + 10;
    }
    return ogeler;
}

// QRect::bottom() is the last row inside the rectangle: a last chip at y 52 with height 24 gives
// 75, and so a height of 79.
int BekleyenListesi::heightForWidth(int genislik) const
{
    const QList<Oge> ogeler = yerlestir(genislik);
    return ogeler.isEmpty() ? 0 : ogeler.last().alan.bottom() + 4;
}

// Assumes a width of 200, near the 210 that the wide panel's margins leave of its 230.
QSize BekleyenListesi::sizeHint() const
{
    return {200, heightForWidth(200)};
}

QRect BekleyenListesi::kartYeri(qsizetype grup, qsizetype kart) const
{
    for (const Oge &o : yerlestir(width()))
        if (o.grup == grup && o.kart == kart)
            return o.alan;
    return {};
}

// Gives nothing over a heading or in the gaps between chips.
std::optional<BekleyenListesi::Oge> BekleyenListesi::altinda(const QPoint &nokta) const
{
    for (const Oge &o : yerlestir(width()))
        if (o.kart >= 0 && o.alan.contains(nokta))
            return o;
    return std::nullopt;
}

void BekleyenListesi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool koyu = AppColors::dark(this);
    for (const Oge &o : yerlestir(width())) {
        const BekleyenGrubu &grup = gruplar_[o.grup];
        if (o.kart < 0) {
            p.setFont(baslikYazisi());
            p.setPen(AppColors::secondaryText(this));
            p.drawText(o.alan, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetrics(baslikYazisi()).elidedText(grup.baslik, Qt::ElideRight, o.alan.width()));
            continue;
        }
        const BekleyenKart &kart = grup.kartlar[o.kart];
        const Atama *a = okul_->atamalar.bul(kart.atama);
        const QRectF r = QRectF(o.alan).adjusted(1, 1, -1, -1);
        // The colour comes from the assignment's name, so cards of the same lesson look alike in
        // every group.
        p.setBrush(ders_programi_modeli::dersRengi(a ? a->ad : QString(), koyu));
        p.setPen(tutuluyor(kart) ? QPen(QColor::fromRgba(AppTheme::yesil), 2.5) : QPen(QColor(0, 0, 0, 31), 1));
        p.drawRoundedRect(r, 6, 6);
        p.setFont(kartYazisi());
        p.setPen(koyu ? QColor(Qt::white) : QColor::fromRgba(0xFF1B2333));
        p.drawText(r, Qt::AlignCenter, a ? cizelge_satirlari::bekleyenEtiketi(*a, kart.uzunluk) : kart.atama);
    }
    // Comes after the chips, because the wash has to lie over the one it covers.
    hedefler_.golgeCiz(p);
}

// A right press asks for the split at once. A left press is only remembered, and the release or
// the long-press timer decides what it was.
void BekleyenListesi::mousePressEvent(QMouseEvent *olay)
{
    const auto oge = altinda(olay->position().toPoint());
    basilan_.reset();
    uzunBasildi_ = false;
    // A copy, not a reference into gruplar_, since a receiver of the signal may call ayarla() and
    // replace the groups.
    const std::optional<BekleyenKart> uzerindeki =
        oge ? std::optional<BekleyenKart>(gruplar_[oge->grup].kartlar[oge->kart]) : std::nullopt;
    // Empty when the press hit no chip; yutulur() is still asked then, so it gets to see those
    // presses too.
    const QString hedef = uzerindeki ? hedefAdi(*oge) : QString();
    // The second press of a double click on a chip takes it no second time
    // (which would put it back), nor asks twice to split it.
    if (hedefler_.yutulur(olay, hedef) || !uzerindeki)
        return;
    const BekleyenKart kart = *uzerindeki;
    if (olay->button() == Qt::RightButton) {
        if (kart.uzunluk >= 2)
            Q_EMIT bolunecek(kart);
        return;
    }
    if (olay->button() == Qt::LeftButton) {
        basilan_ = kart;
        uzunBasma_.start();
    }
}

void BekleyenListesi::mouseReleaseEvent(QMouseEvent *olay)
{
    // Stopped before anything else, so the hold cannot fire after the button is up.
    uzunBasma_.stop();
    if (olay->button() != Qt::LeftButton || !basilan_ || uzunBasildi_)
        return;
    // Copied and cleared before the signal, as the receiver may set new contents and reset
    // basilan_ itself.
    const BekleyenKart kart = *basilan_;
    basilan_.reset();
    Q_EMIT tiklandi(kart);
}

void BekleyenListesi::mouseMoveEvent(QMouseEvent *olay)
{
    const auto oge = altinda(olay->position().toPoint());
    // The pointing hand over a chip that takes a press now.
    hedefler_.uzerinde(olay->position());
    // Moving within one chip must not start the 400 ms again, or the tooltip would come only after
    // the hand stood still.
    const bool ayni = oge && uzerinde_ && oge->grup == uzerinde_->grup && oge->kart == uzerinde_->kart;
    if (ayni)
        return;
    QToolTip::hideText();
    uzerinde_ = oge;
    if (oge)
        ipucu_.start();
    else
        ipucu_.stop();
}

// No move event follows once the pointer is outside, so the hover state and the waiting tooltip
// are ended here.
void BekleyenListesi::leaveEvent(QEvent *olay)
{
    hedefler_.uzerinde(std::nullopt);
    uzerinde_.reset();
    ipucu_.stop();
    QWidget::leaveEvent(olay);
}

GenisBekleyenPaneli::GenisBekleyenPaneli(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("genis_panel"));
    setFixedWidth(230);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(10, 10, 10, 10);
    d->setSpacing(8);
    auto *ust = new QHBoxLayout;
    ust->addWidget(ortak::etiket(QStringLiteral("Yerleşmemiş kartlar"), AppTheme::yazi(13.5, 700),
                                 ortak::TemaRengi::yazi, this),
                   1);
    daralt_ = cizelge_ogeleri::ikonDugmesi(CizelgeIkonu::sag, QStringLiteral("Paneli daralt"), this);
    daralt_->setObjectName(QStringLiteral("daralt"));
    connect(daralt_, &QPushButton::clicked, this, &GenisBekleyenPaneli::daralt);
    ust->addWidget(daralt_);
    d->addLayout(ust);
    ozet_ = ortak::etiket(QString(), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, this);
    ozet_->setObjectName(QStringLiteral("ozet"));
    d->addWidget(ozet_);
    arama_ = new QLineEdit(this);
    arama_->setObjectName(QStringLiteral("arama"));
    arama_->setPlaceholderText(QStringLiteral("Ders, şube, öğretmen"));
    arama_->addAction(ortak::temaIkonu(cizelge_ogeleri::cizici(CizelgeIkonu::ara), ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
    arama_->setStyleSheet(QStringLiteral("QLineEdit { padding: 6px 8px; font-size: 13px; border-radius: 10px; }"));
    // The field filters nothing itself. It sends the text's key out, and the filtered list comes
    // back through the aramaAnahtari of ayarla().
    connect(arama_, &QLineEdit::textChanged, this,
            [this](const QString &m) { Q_EMIT aramaDegisti(ders_programi_modeli::adAnahtari(m)); });
    d->addWidget(arama_);
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget() hands it to the scroll area, which then owns it.
    liste_ = new BekleyenListesi;
    kaydirma->setWidget(liste_);
    d->addWidget(kaydirma, 1);
    connect(liste_, &BekleyenListesi::tiklandi, this, &GenisBekleyenPaneli::tiklandi);
    connect(liste_, &BekleyenListesi::bolunecek, this, &GenisBekleyenPaneli::bolunecek);
}

// The summary counts all cards given, whatever the search hides: cards of 2, 2 and 1 hours read "3
// kart, 5 saat" even if the key leaves one of them in the list. The list keeps the address of
// `okul`, so a temporary must not be passed.
void GenisBekleyenPaneli::ayarla(const Okul &okul, const QList<BekleyenKart> &kartlar, CizelgeGorunumu gorunum,
                                 const QString &aramaAnahtari, const std::optional<TutulanKart> &tutulan)
{
    qint64 saat = 0;
    for (const BekleyenKart &k : kartlar)
        saat += k.uzunluk;
    ozet_->setText(kartlar.isEmpty() ? QStringLiteral("Bütün dersler yerleşti.")
                                     : QString::number(kartlar.size()) + QStringLiteral(" kart, ") + QString::number(saat)
                                           + QStringLiteral(" saat"));
    liste_->ayarla(&okul, cizelge_satirlari::bekleyenGruplari(okul, kartlar, gorunum, aramaAnahtari), tutulan);
}

void GenisBekleyenPaneli::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::inset(this));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

DarBekleyenPaneli::DarBekleyenPaneli(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("dar_panel"));
    setFixedWidth(36);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 6, 0, 6);
    d->setSpacing(6);
    genislet_ = cizelge_ogeleri::ikonDugmesi(CizelgeIkonu::sol, QString(), this);
    genislet_->setObjectName(QStringLiteral("genislet"));
    connect(genislet_, &QPushButton::clicked, this, &DarBekleyenPaneli::genislet);
    d->addWidget(genislet_, 0, Qt::AlignHCenter);
    sayi_ = ortak::etiket(QString(), AppTheme::yazi(13, 800), QColor::fromRgba(AppTheme::kirmizi), this);
    sayi_->setObjectName(QStringLiteral("sayi"));
    sayi_->setAlignment(Qt::AlignHCenter);
    d->addWidget(sayi_);
    d->addStretch();
}

// Shows the red number while cards wait and a green tick at 0. The tooltip carries the number in
// both cases.
void DarBekleyenPaneli::ayarla(qsizetype sayi)
{
    genislet_->setToolTip(QStringLiteral("Yerleşmemiş kartlar (") + QString::number(sayi) + QLatin1Char(')'));
    if (sayi > 0) {
        sayi_->setPixmap({});
        sayi_->setText(QString::number(sayi));
    } else {
        sayi_->setPixmap(ortak::ikonResmi(Ikon::onay, 20, QColor::fromRgba(AppTheme::yesil)));
    }
}
