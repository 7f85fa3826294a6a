/*
 * Draws the duty roster screen, weekly for the school or monthly for boarding, and keeps it in
 * step with HaftalikNobetEkraniState, which holds the data and the rules. The state's signals ask
 * for a build; insa() then compares short structure keys with those of the last build and either
 * replaces the top bar, the body and the foot bar or refreshes them in place. Presses travel the
 * other way, from the buttons into the state's methods. A wide screen shows one table with the
 * teacher panel beside it, a narrow one shows day cards. While a seat is being dragged a build is
 * only noted, and it is asked for again when the drag ends.
 */
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cekerek_yenileme.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/sirasi_gelince.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/nobet/nobet_gorunumleri.h"
#include "ekranlar/nobet/nobet_kaydirma_tabani.h"
#include "ekranlar/nobet/nobet_koltuklari.h"
#include "ekranlar/nobet/nobet_pencereleri.h"
#include "ekranlar/nobet/nobet_simgeleri.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace nobet_cizelgesi_ekrani;
using namespace std::chrono_literals;

// How long bosGuneGit takes to scroll to the target day. Zero or less makes it jump there at once,
// without an animation.
std::chrono::milliseconds HaftalikNobetEkrani::kaydirmaSuresi = 350ms;
// The clock handed to the state by the constructor. Setting it later reaches only the screens
// constructed after that, as the state takes its own copy.
HaftalikNobetEkraniState::Saat HaftalikNobetEkrani::saat = &QDateTime::currentDateTime;

namespace {

using tema_renk::kehribar;
const QColor camgobegi = QColor::fromRgba(0xFF1F7A7A);

// Puts `yeni` in the place of the one piece that `kap` showed, in one step:
// the page's layout, which runs at once when a piece shows, never sees the
// container empty (shorter) or holding both (wider), so a view scrolled to
// its foot stays where it is and the window keeps its size. The old piece
// is deleted once the running event handler is done, as a seat may be in
// its drop.
void yerineKoy(QWidget *kap, QWidget *yeni)
{
    // The container must already have a layout: the constructor gives one to each container passed
    // here. On the first call that layout is empty, so there is no old piece and the new one is
    // simply added.
    QLayout *duzen = kap->layout();
    QWidget *eski = duzen->count() > 0 ? duzen->itemAt(0)->widget() : nullptr;
    // replaceWidget hands back the old layout item, which the caller owns, hence the delete. The
    // old widget itself is untouched by that and stays a child of the container until
    // eskisiKalksin takes it away.
    if (eski)
        delete duzen->replaceWidget(eski, yeni);
    else
        duzen->addWidget(yeni);
    // A widget put into a parent that is already on screen does not show within the same call by
    // itself. Showing it here, before the old piece goes, keeps the swap one step.
    yeni->show();
    if (eski)
        eskisiKalksin(eski);
}

// The button is made without a parent: the caller must put it into a layout or give it one, or
// nobody owns it. As it carries no text, the tooltip also serves as its accessible name, while
// `ad` is the object name it is found by.
QToolButton *simgeDugmesi(IkonCizici simge, const QString &ipucu, const QString &ad)
{
    auto *d = new QToolButton;
    d->setObjectName(ad);
    ortak::rolVer(d, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    ortak::ikonVer(d, std::move(simge), 22);
    d->setAutoRaise(true);
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    return d;
}

// The state chip under the period's title.
class DurumCipi : public QWidget
{
public:
    // A chip does not change once made: its size is fixed here from its text, so seciciyiGuncelle
    // makes a new chip for a new state and swaps it in. The default Cip{} is a valid argument and
    // gives an empty chip 40 wide.
    DurumCipi(const HaftalikNobetEkraniState::Cip &cip, QWidget *ebeveyn)
        : QWidget(ebeveyn)
        , cip_(cip)
    {
        setObjectName(QStringLiteral("durum_cipi"));
        setAccessibleName(cip.metin);
        setFixedSize(sizeHint());
        if (cip.dokunulur)
            setCursor(Qt::PointingHandCursor);
    }
    QString metin() const { return cip_.metin; }
    // Compares every field of Cip, so a field added there belongs here too. Otherwise the picker
    // would keep a chip that no longer shows the state.
    bool ayni(const HaftalikNobetEkraniState::Cip &cip) const
    {
        return cip.metin == cip_.metin && cip.renk == cip_.renk && cip.simge == cip_.simge &&
               cip.dokunulur == cip_.dokunulur;
    }
    QSize sizeHint() const override
    {
        // Must measure with the font that paintEvent draws with. The 40 holds the icon and the
        // margins: a text 80 wide gives a chip of 120, whose text rectangle starts at 30 and is
        // 120 - 36 = 84 wide, so the text fits with 4 to spare.
        return {QFontMetrics(AppTheme::yazi(11.5, 700)).horizontalAdvance(cip_.metin) + 40, 26};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::saydam(cip_.renk, 0.14));
        // A corner radius of half the height makes both ends half circles.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        const NobetSimgesi simge = cip_.simge == HaftalikNobetEkraniState::CipSimgesi::duzenle ? NobetSimgesi::kalem
                                   : cip_.simge == HaftalikNobetEkraniState::CipSimgesi::taslak ? NobetSimgesi::taslak
                                   : cip_.simge == HaftalikNobetEkraniState::CipSimgesi::onayli ? NobetSimgesi::rozet
                                   : cip_.simge == HaftalikNobetEkraniState::CipSimgesi::kumSaati ? NobetSimgesi::kumSaati
                                                                                                : NobetSimgesi::tikDaire;
        const QColor renk = AppColors::onTint(this, cip_.renk);
        // The refresh icon comes from the common icons and the others from the roster's own set,
        // hence two ways to draw. Either one is 16 high at y 5 in a chip 26 high, so 5 stays free
        // above and below, and it ends at x 26, 4 before the text.
        if (cip_.simge == HaftalikNobetEkraniState::CipSimgesi::yenile)
            p.drawPixmap(QPointF(10, 5), ortak::ikonResmi(Ikon::yenile, 16, renk));
        else
            p.drawPixmap(QPointF(10, 5), nobet_simgeleri::resim(simge, 16, renk));
        p.setPen(renk);
        p.setFont(AppTheme::yazi(11.5, 700));
        p.drawText(QRectF(30, 0, width() - 36, height()), Qt::AlignVCenter | Qt::AlignLeft, cip_.metin);
    }

private:
    HaftalikNobetEkraniState::Cip cip_;
};

} // namespace

// The order matters: the state comes first because the picker asks it for its wording, then the
// widgets, then the signal connections, then a first build, and the load last. `pansiyon` is fixed
// for the life of the screen; the other roster is another instance.
HaftalikNobetEkrani::HaftalikNobetEkrani(bool pansiyon, QWidget *ebeveyn)
    : KoltukEkrani(ebeveyn)
{
    setObjectName(QStringLiteral("nobet_cizelgesi_ekrani"));
    // The state is a child of the screen and goes with it. Its yes/no questions come back through
    // the lambda as dialogs over this screen, so the state itself needs no widgets.
    durum_ = new HaftalikNobetEkraniState(
        pansiyon, OturumKapsami::oku(),
        [this](QString baslik, QString metin, QString dugme) { return onayla(this, baslik, metin, dugme); }, saat,
        this);

    auto *sayfa = new QWidget;
    auto *s = new QVBoxLayout(sayfa);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(0);
    ust_ = new QWidget(sayfa);
    new QVBoxLayout(ust_);
    ust_->layout()->setContentsMargins(0, 0, 0, 0);
    secici_ = new QWidget(sayfa);
    s->addWidget(ust_);
    s->addWidget(secici_);
    seciciyiKur();
    // Holds three faces, of which one shows: loading, error and body. insa() leaves the choice
    // between the first two to yuklemeDurumu and turns to the body itself once there is a roster.
    icerik_ = new QStackedLayout;
    yukleniyor_ = new OrtadaYukleniyor(QStringLiteral("Çizelge yükleniyor…"), sayfa);
    hataGorunumu_ = new QWidget(sayfa);
    new QVBoxLayout(hataGorunumu_);
    hataGorunumu_->layout()->setContentsMargins(0, 0, 0, 0);
    govde_ = new QWidget(sayfa);
    auto *g = new QHBoxLayout(govde_);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    kaydirma_ = new QScrollArea(govde_);
    kaydirma_->setObjectName(QStringLiteral("govde_kaydirma"));
    kaydirma_->setWidgetResizable(true);
    kaydirma_->setFrameShape(QFrame::NoFrame);
    // The body scrolls only up and down. A table wider than the view scrolls sideways inside its
    // own area, so the notices above it stay put.
    kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter watches the body view's size, since the floating scroll bar is placed against the
    // foot of that view.
    kaydirma_->viewport()->installEventFilter(this);
    taban_ = new KaydirmaTabani(kaydirma_);
    new CekerekYenileme(kaydirma_, [this] { return cekilince(); });
    auto *icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("govde_icerik"));
    auto *id = new QVBoxLayout(icerik);
    id->setContentsMargins(16, 12, 16, 24);
    id->setSpacing(12);
    bildirimYeri_ = new QWidget(icerik);
    new QVBoxLayout(bildirimYeri_);
    bildirimYeri_->layout()->setContentsMargins(0, 0, 0, 0);
    id->addWidget(bildirimYeri_);
    tabloKaydirma_ = new QScrollArea(icerik);
    tabloKaydirma_->setObjectName(QStringLiteral("tablo_kaydirma"));
    tabloKaydirma_->setFrameShape(QFrame::NoFrame);
    // The area is always given the whole height of its table, so it has nothing to scroll
    // vertically; the body around it does that.
    tabloKaydirma_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table's width budget is this view's width as it is laid out.
    tabloKaydirma_->viewport()->installEventFilter(this);
    // The area is watched as well as its viewport: a move or resize of the area shifts the
    // floating bar, while a resize of the viewport changes the width the table may use.
    tabloKaydirma_->installEventFilter(this);
    tabloKaydirma_->hide();
    id->addWidget(tabloKaydirma_);
    kartlar_ = new QWidget(icerik);
    kartlar_->setObjectName(QStringLiteral("gun_kartlari"));
    new QVBoxLayout(kartlar_);
    kartlar_->layout()->setContentsMargins(0, 0, 0, 0);
    id->addWidget(kartlar_);
    // Room the body gains (the bar below it got shorter) goes below the
    // table, not into the notices above it, which would push it down.
    id->addStretch(1);
    kaydirma_->setWidget(icerik);
    g->addWidget(kaydirma_, 1);
    // A tall table's own scroll bar at its foot is out of view: a copy of it
    // then floats at the foot of the body's view, over the table.
    // On the page's colour: the seats behind do not show through.
    yatayZemin_ = new QWidget(kaydirma_);
    yatayZemin_->setAutoFillBackground(true);
    auto *zemin = new QHBoxLayout(yatayZemin_);
    zemin->setContentsMargins(0, 0, 0, 0);
    yatayCubuk_ = new QScrollBar(Qt::Horizontal, yatayZemin_);
    yatayCubuk_->setObjectName(QStringLiteral("tablo_yatay_cubuk"));
    zemin->addWidget(yatayCubuk_);
    // Both the floating bar and the table area start hidden; govdeyiKur and yatayCubuguGuncelle
    // show them once there is something to scroll.
    yatayZemin_->hide();
    QScrollBar *tabloCubugu = tabloKaydirma_->horizontalScrollBar();
    // A changed range has to be copied to the floating bar before its value means anything,
    // because a scroll bar clamps its value to its own range.
    connect(tabloCubugu, &QScrollBar::rangeChanged, this, &HaftalikNobetEkrani::yatayCubuguGuncelle);
    // The two bars drive each other without looping, as a scroll bar emits valueChanged only for a
    // real change: moving one to 120 sets the other to 120, whose echo sets 120 again and ends
    // there.
    connect(tabloCubugu, &QScrollBar::valueChanged, yatayCubuk_, &QScrollBar::setValue);
    connect(yatayCubuk_, &QScrollBar::valueChanged, tabloCubugu, &QScrollBar::setValue);
    connect(kaydirma_->verticalScrollBar(), &QScrollBar::valueChanged, this, &HaftalikNobetEkrani::yatayCubuguGuncelle);
    connect(kaydirma_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &HaftalikNobetEkrani::yatayCubuguGuncelle);
    // The panel stands beside the scroll area and not in it, so the teachers stay within reach of
    // a drag however far the days are scrolled.
    panel_ = new OgretmenPaneli(this, govde_);
    auto *panelKutusu = new QVBoxLayout;
    panelKutusu->setContentsMargins(0, 12, 16, 16);
    panelKutusu->addWidget(panel_);
    g->addLayout(panelKutusu);
    icerik_->addWidget(yukleniyor_);
    icerik_->addWidget(hataGorunumu_);
    icerik_->addWidget(govde_);
    s->addLayout(icerik_, 1);
    altCubuk_ = new QWidget(sayfa);
    altCubuk_->setObjectName(QStringLiteral("alt_cubuk"));
    new QVBoxLayout(altCubuk_);
    altCubuk_->layout()->setContentsMargins(0, 0, 0, 0);
    altCubukHedefi_.sar(altCubuk_);
    s->addWidget(altCubuk_);

    // The two rosters use different keys for their guides. The steps are given as a function, so
    // their texts and targets are fetched when asked for; insa() tells the guide when the screen
    // is ready for it.
    yonlendirme_ = new YonlendirmeAlani(pansiyon ? QStringLiteral("pansiyon_cizelgesi") : QStringLiteral("nobet_cizelgesi"),
                                        false, [this] { return yonlendirmeAdimlari(); }, sayfa, this);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(yonlendirme_);

    // Refreshes go to tazele, with tazelenebilir passed as their condition: it is false while
    // there are unsaved edits, a write under way or a seat being dragged.
    tazelenir_ = Tazelenir::ekranIcin(this, [d = durum_] { return d->tazele(); },
                                      {true, [d = durum_] { return d->tazelenebilir(); }});
    // Set before baslat(), so that the state has a way to ask from its first load on. Without an
    // answer to this question it writes nothing.
    durum_->cakismaSor = [this](QString kayit, QString ek) { return ortak::cakismaSor(this, kayit, ek); };
    connect(durum_, &HaftalikNobetEkraniState::guncellendi, this, &HaftalikNobetEkrani::insaIste);
    connect(durum_, &HaftalikNobetEkraniState::bildirim, this,
            [this](const QString &metin, bool hata) { ortak::bildir(this, metin, hata); });
    // The scroll is only noted here, because the month that was just applied has no cards yet.
    // insa() clears the flag when it has drawn a roster.
    connect(durum_, &HaftalikNobetEkraniState::hedefeGit, this, [this] {
        hedefeGidilecek_ = true;
        insaIste();
    });
    // The build reads the profile for the school's title and for the boarding module. An ordinary
    // build is enough here, as both are part of the structure keys and so only the pieces that
    // show them are replaced.
    OturumKapsami::of(this, [this] { insaIste(); });
    // What the build coloured in the theme's colours is built anew in the other variant.
    ortak::temaDegisince(this, [this] { tamInsaIste(); });
    // Called directly so that the loading face stands before the load begins; later builds go
    // through insaIste.
    insa();
    durum_->baslat();
}

// ---- building

void HaftalikNobetEkrani::insaIste()
{
    insaCagrisi_.iste();
}

// Forces every piece to be replaced even though its key is the same, which a change of colours
// needs. The flag outlasts a build put off by a drag, since insa() returns before it clears the
// flag.
void HaftalikNobetEkrani::tamInsaIste()
{
    tamInsa_ = true;
    insaIste();
}

// Brings the whole screen in line with the state. It first decides which pieces must be replaced,
// then moves the focus out of them, then replaces or refreshes, and only then reports changed
// seats and updates the foot bar, which need the new pieces in place.
void HaftalikNobetEkrani::insa()
{
    // Replacing the body now would delete the seat the drag started from. However many builds are
    // asked for meanwhile, one flag is enough: suruklemeBitti asks once more and that build reads
    // the latest state.
    if (surukleme_ > 0) {
        bekleyenInsa_ = true;
        return;
    }
    const auto &cizelge = durum_->cizelge;
    // All three decisions are taken before anything is touched, as the focus step below needs to
    // know which containers will lose their contents.
    const bool ustYeni = tamInsa_ || ustYapisi() != ustYapisi_;
    // The test for a missing roster must stay first: govdeYapisi() reads the roster without
    // checking it. The body's width counts too, because a table is laid out for the width it was
    // built at.
    const bool govdeYeni = !cizelge || tamInsa_ || icerik_->currentWidget() != govde_ ||
                           govdeYapisi() != govdeYapisi_ || govdeDonemi_ != durum_->hafta ||
                           govdeGenisligi_ != govde_->width();
    // altYayinlaVar_ tells whether the standing bar has a publish button. After a draft is
    // published it is still true while !yayinda() is false, so the two differ and the bar is
    // replaced. altCubuguGuncelle makes the same test and does the replacing, so the two must
    // agree.
    const bool altYeni = tamInsa_ || !kaydetDugmesi_ || (cizelge && altYayinlaVar_ != !cizelge->yayinda());
    // The focus leaves the pieces about to go for the screen itself: a
    // hidden piece would hand it on to the next one along, and the scroll
    // area around that one would scroll it into view.
    if (QWidget *odak = QApplication::focusWidget()) {
        QList<QWidget *> gidenler;
        if (ustYeni)
            gidenler << ust_;
        if (govdeYeni)
            gidenler << bildirimYeri_ << tabloKaydirma_ << kartlar_;
        if (altYeni)
            gidenler << altCubuk_;
        for (QWidget *kap : std::as_const(gidenler)) {
            if (kap->isAncestorOf(odak)) {
                setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    if (ustYeni) {
        yerineKoy(ust_, ustCubugu());
        ustYapisi_ = ustYapisi();
    }
    // The picker itself is never rebuilt, so its title, chip and button are brought up to date on
    // each build.
    seciciyiGuncelle();
    if (!cizelge) {
        // Shows the loading face or, when the state holds an error, the error with a retry that
        // runs a full load.
        yuklemeDurumu(icerik_, yukleniyor_, hataGorunumu_, durum_->hata, [this] { durum_->yukle(); });
        panel_->hide();
        // An empty key equals no real one, as a real key holds at least its separators. The next
        // roster is therefore built anew.
        govdeYapisi_.clear();
    } else if (govdeYeni) {
        govdeyiKur();
        govdeYapisi_ = govdeYapisi();
        icerik_->setCurrentWidget(govde_);
    } else {
        govdeyiYenile();
    }
    // Must come after the body was built or refreshed, since it compares what the pieces show now
    // with what they showed before.
    if (cizelge)
        degisenKayitlariBildir();
    altCubuguGuncelle();
    // Cleared only here, because bildirimleriKur and altCubuguGuncelle above read it as well.
    tamInsa_ = false;
    ++insaSayisi_;
    // The guide points at seats and at the people to put there, so it waits for both the places
    // and the teacher list.
    yonlendirme_->setHazir(cizelge && !cizelge->yerler.isEmpty() && !durum_->ogretmenler.empty());
    // The flag is kept through builds without a roster. The scroll itself runs from the event
    // loop, after this build has returned.
    if (hedefeGidilecek_ && cizelge) {
        hedefeGidilecek_ = false;
        QTimer::singleShot(0, this, &HaftalikNobetEkrani::bosGuneGit);
    }
}

// The key of the top bar: whatever ustCubugu builds differently must show up here, or the old bar
// stays. A school titled Deneme, with places defined and a page to go back from, gives Deneme, the
// separator and 11; before any roster is loaded it ends in 01.
QString HaftalikNobetEkrani::ustYapisi() const
{
    const auto &profil = OturumKapsami::oku().profil();
    const auto &cizelge = durum_->cizelge;
    const BolumYigini *yigin = BolumYigini::bul(this);
    // True when there is somewhere to go back to: the screen is not the first one of its stack, or
    // it is a window of its own. ustCubugu uses the same test to give the bar its close action.
    const bool sayfa = (yigin && yigin->ilkEkran() != this) || isWindow();
    return (profil ? profil->okul.baslikAdi() : QString()) + QChar(0x1f) +
           QString::number(cizelge && !cizelge->yerler.isEmpty()) + QString::number(sayfa);
}

// Makes a complete new bar, and with it new targets: yerlerHedefi_ and yazdir_ are pointed at the
// new buttons. Without a profile the school's title is empty.
QWidget *HaftalikNobetEkrani::ustCubugu()
{
    const auto &profil = OturumKapsami::oku().profil();
    const auto &cizelge = durum_->cizelge;
    QList<QWidget *> eylemler;
    QToolButton *yerler = simgeDugmesi(nobet_simgeleri::cizici(NobetSimgesi::ayarlar),
                                       QStringLiteral("Nöbet yerleri ve dönüşüm"), QStringLiteral("nobet_yerleri"));
    connect(yerler, &QToolButton::clicked, this, [this] { yerleriAc(); });
    yerlerHedefi_.sar(yerler);
    eylemler << yerler;
    // The print menu comes with a period that has places; until then (and
    // while the next period loads) its room is kept, so that the places
    // button beside it does not move.
    QToolButton *yazdirma = simgeDugmesi(nobet_simgeleri::cizici(NobetSimgesi::yazici), QStringLiteral("PDF / Excel"),
                                         QStringLiteral("yazdir"));
    yazdirma->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(yazdirma);
    menu->addAction(QStringLiteral("PDF (imzalı çizelge)"), this, [this] { yazdir(QStringLiteral("pdf")); });
    menu->addAction(QStringLiteral("Excel"), this, [this] { yazdir(QStringLiteral("excel")); });
    yazdirma->setMenu(menu);
    ortak::yeriniKoru(yazdirma);
    const bool yazdirilir = cizelge && !cizelge->yerler.isEmpty();
    yazdirma->setVisible(yazdirilir);
    // Null while the print button is hidden, so that other code holding on to yazdir_ does not
    // take a hidden button for a usable one.
    yazdir_ = yazdirilir ? yazdirma : nullptr;
    eylemler << yazdirma;
    const BolumYigini *yigin = BolumYigini::bul(this);
    const bool sayfa = (yigin && yigin->ilkEkran() != this) || isWindow();
    return ustCubuk(profil ? profil->okul.baslikAdi() : QString(),
                    pansiyon() ? QStringLiteral("Pansiyon Nöbet Çizelgesi") : QStringLiteral("Nöbet Çizelgesi"),
                    eylemler, sayfa ? std::function<void()>([this] { kapat(); }) : std::function<void()>(), ust_);
}

// The period picker stays for the screen's life: its arrows take every
// press of a hand going weeks ahead, also while the next period loads, and
// they stand still meanwhile, the state chip keeping its room.
void HaftalikNobetEkrani::seciciyiKur()
{
    auto *d = new QHBoxLayout(secici_);
    d->setContentsMargins(16, 0, 16, 4);
    // The unit is \"ay\" or \"hafta\", which completes the labels, as in \"Önceki hafta\" and \"Bu
    // hafta\".
    const QString birim = durum_->birim();
    QToolButton *onceki = simgeDugmesi(ortak::cizici(Ikon::geri), QStringLiteral("Önceki ") + birim,
                                       QStringLiteral("onceki"));
    onceki->setParent(secici_);
    ortak::tekrarBasilir(onceki);
    // The target is worked out at the press, from the period shown at that moment, and not when
    // the button is made. Repeated presses therefore walk on from wherever the screen is.
    connect(onceki, &QToolButton::clicked, this, [this] { durum_->haftaDegis(durum_->donem(-1)); });
    d->addWidget(onceki);

    auto *orta = new QWidget(secici_);
    orta->setObjectName(QStringLiteral("donem"));
    auto *o = new QVBoxLayout(orta);
    o->setContentsMargins(0, 0, 0, 0);
    o->setSpacing(4);
    donemBasligi_ = ortak::etiket(QString(), AppTheme::yazi(16.5, 800), ortak::TemaRengi::yazi, orta);
    donemBasligi_->setObjectName(QStringLiteral("donem_basligi"));
    donemBasligi_->setAlignment(Qt::AlignCenter);
    o->addWidget(donemBasligi_);
    // An empty, hidden chip stands in until the first roster arrives, so durumCipi_ is never null
    // and seciciyiGuncelle has a widget to replace.
    durumCipi_ = new DurumCipi({}, orta);
    ortak::yeriniKoru(durumCipi_);
    durumCipi_->hide();
    o->addWidget(durumCipi_, 0, Qt::AlignHCenter);
    seciciHedefi_.sar(orta);
    d->addWidget(orta, 1);

    QToolButton *sonraki = simgeDugmesi(ortak::cizici(Ikon::ileri), QStringLiteral("Sonraki ") + birim,
                                        QStringLiteral("sonraki"));
    sonraki->setParent(secici_);
    ortak::tekrarBasilir(sonraki);
    connect(sonraki, &QToolButton::clicked, this, [this] { durum_->haftaDegis(durum_->donem(1)); });
    d->addWidget(sonraki);
    // On today's period the button is hidden but keeps its room, so that
    // the arrows do not slide under the pointer when it appears.
    buDonem_ = ortak::dugme(QStringLiteral("Bu ") + birim, DugmeRolu::metin, std::nullopt, std::nullopt, secici_);
    buDonem_->setObjectName(QStringLiteral("bu_donem"));
    connect(buDonem_, &QPushButton::clicked, this, [this] { durum_->haftaDegis(durum_->buDonem()); });
    ortak::yeriniKoru(buDonem_);
    d->addWidget(buDonem_);
}

// Runs on each build, also without a roster: the title and the button to today's period depend
// only on the period chosen, while the chip needs the loaded roster.
void HaftalikNobetEkrani::seciciyiGuncelle()
{
    donemBasligi_->setText(durum_->donemBasligi());
    buDonem_->setVisible(durum_->hafta != durum_->buDonem());
    const auto &c = durum_->cizelge;
    if (!c) {
        // While the next period loads the chip is away, its room kept.
        durumCipi_->hide();
        return;
    }
    const HaftalikNobetEkraniState::Cip cip = durum_->durumCipi(*c);
    // Only a published period without edits opens its acknowledgements.
    const bool acilir = c->yayinda() && !durum_->degisti;
    // The cast holds because durumCipi_ is only ever given DurumCipi objects, here and in
    // seciciyiKur.
    auto *eski = static_cast<DurumCipi *>(durumCipi_);
    // Whether the chip opens the list is not part of Cip, so it is kept as a property and compared
    // separately. An equal chip is shown again as it is, since loading may have hidden it.
    if (eski->ayni(cip) && eski->property("acilir").toBool() == acilir) {
        eski->show();
        return;
    }
    auto *yeni = new DurumCipi(cip, eski->parentWidget());
    yeni->setProperty("acilir", acilir);
    // The release on the chip arrives in eventFilter, which knows it by its object name. A chip
    // that does not open gets no filter; as a change of this makes a new chip, the filter never
    // has to be removed.
    if (acilir)
        yeni->installEventFilter(this);
    ortak::yeriniKoru(yeni);
    // The same swap as in yerineKoy, done by hand because the chip shares its layout with the
    // title. The old chip is removed later, as this build may have been set off from within its
    // own event.
    delete eski->parentWidget()->layout()->replaceWidget(eski, yeni);
    yeni->show();
    eskisiKalksin(eski);
    durumCipi_ = yeni;
}

// The width of the whole screen, known before the body is laid out, and the one that decides
// between table and cards. It is not the member govdeGenisligi_, which remembers the width govde_
// had at the last build.
int HaftalikNobetEkrani::govdeGenisligi() const
{
    return width();
}

// Builds the notices above the roster, from top to bottom in the order of the tests. Each
// condition and each text that varies must also be part of bildirimYapisi, otherwise a notice
// stays after its reason has gone.
QWidget *HaftalikNobetEkrani::bildirimler(const NobetHaftasi &donem, QWidget *ebeveyn)
{
    auto *kutu = new QWidget(ebeveyn);
    kutu->setObjectName(QStringLiteral("bildirimler"));
    auto *d = new QVBoxLayout(kutu);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);
    const QColor ikincil = AppColors::secondaryText(this);
    if (donem.yerler.isEmpty()) {
        d->addWidget(new BilgiKutusu(
            pansiyon() ? QStringLiteral("Önce pansiyon nöbet yerlerini (ör. Erkek pansiyonu, Kız pansiyonu) ve gece "
                                        "nöbeti saatlerini tanımlayın. Sonra ayın her gecesine belletmen yazılır.")
                       : QStringLiteral("Önce okulun nöbet yerlerini tanımlayın (bina, kat, kapı, bahçe…). Sonra her "
                                        "hafta öğretmenler bu yerlere yazılır ve yerler seçtiğiniz sıklıkla döner."),
            kehribar, Ikon::bilgi, kutu));
        auto *tanimla = ortak::dugme(pansiyon() ? QStringLiteral("Pansiyon yerlerini tanımla")
                                                : QStringLiteral("Nöbet yerlerini tanımla"),
                                     DugmeRolu::birincil, std::nullopt, std::nullopt, kutu);
        tanimla->setObjectName(QStringLiteral("yerleri_tanimla"));
        connect(tanimla, &QPushButton::clicked, this, [this] { yerleriAc(); });
        d->addWidget(tanimla, 0, Qt::AlignLeft);
    }
    const auto &profil = OturumKapsami::oku().profil();
    // The strip leads from the school's roster to the boarding one, so the boarding screen does
    // not show it; without a profile or with the module closed it is left out.
    if (!pansiyon() && profil && profil->okul.modulAcik(QStringLiteral("pansiyon"))) {
        auto *serit = new QPushButton(kutu);
        serit->setObjectName(QStringLiteral("pansiyon_serit"));
        serit->setCursor(Qt::PointingHandCursor);
        serit->setStyleSheet(QStringLiteral("QPushButton { border-radius: 12px; }"));
        ortak::rolVer(serit, DugmeRolu::metin, camgobegi);
        auto *s = new QHBoxLayout(serit);
        s->setContentsMargins(12, 10, 12, 10);
        auto *ay = new QLabel(serit);
        ay->setPixmap(ortak::ikonResmi(Ikon::ay, 18, camgobegi));
        s->addWidget(ay);
        QLabel *m = ortak::etiket(QStringLiteral("Pansiyon (gece ve hafta sonu) nöbeti ayrı aylık çizelgede: "
                                                 "belletmenleri oraya yazın."),
                                  AppTheme::yazi(12.5), AppColors::onTint(this, camgobegi), serit);
        m->setWordWrap(true);
        s->addWidget(m, 1);
        s->addWidget(ortak::etiket(QStringLiteral("Pansiyon çizelgesi ›"), AppTheme::yazi(12.5, 700), camgobegi, serit));
        // A push button measures itself by its own text and icon and not by a layout placed inside
        // it, so the height has to be given.
        serit->setMinimumHeight(44);
        connect(serit, &QPushButton::clicked, this, [this] {
            // The boarding roster opens as a page on the stack this screen lives in; outside of a
            // stack the press does nothing.
            if (BolumYigini *y = BolumYigini::bul(this))
                y->sayfaAc(new HaftalikNobetEkrani(true));
        });
        d->addWidget(serit);
    }
    // A suggested period without a source is one that nothing could be carried over from, so the
    // user is told to fill it by hand.
    if (donem.durum == QLatin1String("oneri") && !donem.kaynak && !donem.yerler.isEmpty()) {
        QLabel *ipucu = ortak::etiket(
            pansiyon() ? QStringLiteral("İlk ay: belletmenleri günlere yazın. Sonraki aylar bu aydan hazırlanır "
                                        "(belletmen haftanın aynı gününde kalır).")
                       : QStringLiteral("İlk hafta: öğretmenleri yerlere yazın. Sonraki haftalar bu haftadan "
                                        "dönüşümle hazırlanır; öğretmenin nöbet günü değişmez."),
            AppTheme::yazi(12.5), ikincil, kutu);
        ipucu->setObjectName(QStringLiteral("ilk_donem_ipucu"));
        ipucu->setWordWrap(true);
        d->addWidget(ipucu);
    }
    if (!donem.yersizler.isEmpty()) {
        QStringList adlar;
        // One entry per lost seat, each with its day: a teacher who lost two days is named twice.
        for (const NobetYersizi &y : donem.yersizler)
            adlar << y.ad + QStringLiteral(" (") + donem.gunAdi(y.gun) + QLatin1Char(')');
        d->addWidget(new BilgiKutusu(QStringLiteral("Yeri kalmayan öğretmenler (yeri silinmiş, boş yer yok): ") +
                                         adlar.join(QStringLiteral(", ")) + QLatin1Char('.'),
                                     kehribar, Ikon::bilgi, kutu));
    }
    if (donem.gecmis)
        d->addWidget(new BilgiKutusu(QStringLiteral("Geçmiş haftanın çizelgesi değiştirilemez; PDF / Excel alınabilir."),
                                     kehribar, Ikon::bilgi, kutu));
    // The room a notice that went away left stays below the others.
    d->addStretch();
    return kutu;
}

// The key of the body's structure, which needs a loaded roster. It holds what decides the number
// and shape of rows and columns, not who sits where, so placing a teacher normally leads to
// govdeyiYenile and not to a rebuild.
QString HaftalikNobetEkrani::govdeYapisi() const
{
    const HaftalikNobetEkraniState &d = *durum_;
    const NobetHaftasi &donem = *d.cizelge;
    // Days are counted from 1, so 0 is free to mean that there is no such day. The first field is
    // the period, so two weeks with equal columns still have different keys.
    QStringList p{d.hafta.toString(Qt::ISODate), QString::number(govdeGenisligi() >= genisEsik),
                  QString::number(donem.gecmis), QString::number(d.gunSayisi()),
                  QString::number(d.idareciSayisi()), QString::number(d.rehberGun().value_or(0))};
    // The fields of one column are joined with 0x1e and the groups with 0x1f, two characters not
    // expected in typed names, so that neighbouring fields do not run together: \"A\" with \"BC\"
    // differs from \"AB\" with \"C\".
    for (const NobetYeriSutunu &y : donem.yerler)
        p << QStringList{y.id, y.binaAd, y.ad, QString::number(y.kisiSayisi), y.gorevler.join(QLatin1Char(',')),
                         QString::number(y.sira)}
                 .join(QChar(0x1e));
    for (int g = 1; g <= d.gunSayisi(); ++g) {
        // A day without deputies may have no list at all, which counts as fewer than two. Passing
        // that mark in either direction changes the key and rebuilds the body.
        const QList<NobetIdarecisi> *liste = d.idareciler.bul(g);
        p << QStringList{QString::number(d.gunKilitli(g)), QString::number(d.bugunMu(g)),
                         d.tatilAdi(g).value_or(QStringLiteral("-")), QString::number(d.idareciKoltukSayisi(g)),
                         QString::number(liste && liste->size() >= 2)}
                 .join(QChar(0x1e));
    }
    return p.join(QChar(0x1f));
}

// The key of the notices, following the conditions of bildirimler. Whether there are places is its
// first field, which is why the field for the first-period hint need not repeat that test.
QString HaftalikNobetEkrani::bildirimYapisi(const NobetHaftasi &donem) const
{
    const auto &profil = OturumKapsami::oku().profil();
    QStringList p{QString::number(donem.yerler.isEmpty()),
                  QString::number(!pansiyon() && profil && profil->okul.modulAcik(QStringLiteral("pansiyon"))),
                  QString::number(donem.durum == QLatin1String("oneri") && !donem.kaynak),
                  QString::number(donem.gecmis)};
    for (const NobetYersizi &y : donem.yersizler)
        p << y.ad + QChar(0x1e) + donem.gunAdi(y.gun);
    return p.join(QChar(0x1f));
}

// `yerindeKalir` says that the same body stays on screen. Then unchanged notices are left alone
// and changed ones keep at least the old height; otherwise they are built anew and the reserved
// height is given up.
void HaftalikNobetEkrani::bildirimleriKur(const NobetHaftasi &donem, bool yerindeKalir)
{
    const QString yapi = bildirimYapisi(donem);
    if (yerindeKalir && !tamInsa_ && yapi == bildirimYapisi_)
        return;
    // Read before the swap. If notices 120 high shrink to 60, the minimum of 120 keeps the table
    // below where it was; for another body 0 lifts the limit.
    const int oda = yerindeKalir ? bildirimYeri_->height() : 0;
    yerineKoy(bildirimYeri_, bildirimler(donem, bildirimYeri_));
    bildirimYeri_->setMinimumHeight(oda);
    bildirimYapisi_ = yapi;
}

// Builds the body for the current roster. The old positions, the sideways scroll value and the
// comparison with the previous body are all read before the members and widgets they come from are
// overwritten.
void HaftalikNobetEkrani::govdeyiKur()
{
    const NobetHaftasi &donem = *durum_->cizelge;
    // Remembers where the pieces stand before anything moves, for the comparison at the end.
    const Yerlesim once(kaydirma_->widget());
    // Holds the widget of each day for bosGuneGit; the entries of the outgoing body would point at
    // pieces about to be deleted.
    gunAnahtarlari_.clear();
    // The same period at the same width counts as the same body: the user is looking at it, so its
    // view is held in place. With another period or width nothing is worth holding.
    const bool ayniGovde = govde_->isVisible() && govdeDonemi_ == durum_->hafta && govdeGenisligi_ == govde_->width();
    if (ayniGovde)
        taban_->tut();
    else
        taban_->birak();
    bildirimleriKur(donem, ayniGovde);
    govdeDonemi_ = durum_->hafta;
    govdeGenisligi_ = govde_->width();

    genis_ = govdeGenisligi() >= genisEsik;
    // The panel's room is the table's from the start: the teacher list that
    // comes after the period narrows no column under the pointer.
    const bool panelYeri = genis_ && !donem.gecmis && !donem.yerler.isEmpty();
    // The place for the panel and the panel itself are separate matters: the panel shows only when
    // there are people to list.
    const bool panel = panelYeri && !durum_->ogretmenler.empty();
    const bool tablolu = genis_ && !donem.yerler.isEmpty();
    // The new table takes the old one's place at the same sideways position:
    // an edit, a refresh or a picker's reload of the people leaves Friday in view.
    QScrollBar *yatay = tabloKaydirma_->horizontalScrollBar();
    // Read before the old table goes, since the bar's range shrinks with it and would pull the
    // value along.
    const int yatayKonum = yatay->value();
    icerikKalksin(tabloKaydirma_);
    // Cleared together with the removal, so that a resize of the viewport meanwhile finds no table
    // in eventFilter.
    tablo_ = nullptr;
    if (tablolu) {
        // The view's own width once it is laid out; before, what it will be.
        const bool ayniYer = tabloKaydirma_->isVisibleTo(this) && panelYeri == panelYeriVar_;
        // The viewport's width is right only if the table was already showing with the same panel
        // place. Otherwise it is worked out: a screen 1200 wide has 1200 - 32 - 282 = 886 beside a
        // panel and 1168 without one, the 32 being the content's side margins.
        const int butce = ayniYer ? tabloKaydirma_->viewport()->width() : govdeGenisligi() - 32 - (panelYeri ? 282 : 0);
        tablo_ = NobetTablosu::kur(this, butce, nullptr);
        tabloKaydirma_->setWidget(tablo_);
        // The height of the sideways scroll bar is added so that it does not cover the last row.
        tabloKaydirma_->setFixedHeight(tablo_->height() + yatay->sizeHint().height());
        // Set after the new table is in, as the bar limits the value to the range of the table it
        // has; a narrower table ends at its own maximum.
        yatay->setValue(yatayKonum);
    }
    tabloKaydirma_->setVisible(tablolu);
    const bool kartli = !genis_ && !donem.yerler.isEmpty();
    // Made even when no cards are wanted: the empty container then replaces the old cards when the
    // screen has become wide or has lost its places.
    auto *kartlar = new QWidget(kartlar_);
    auto *kd = new QVBoxLayout(kartlar);
    kd->setContentsMargins(0, 0, 0, 0);
    kd->setSpacing(12);
    for (int g = 1; kartli && g <= durum_->gunSayisi(); ++g) {
        auto *kart = new GunKarti(this, g, kartlar);
        // Makes the card known as the widget of this day, which bosGuneGit looks up to scroll to.
        gunAnahtari(g, kart);
        kd->addWidget(kart);
    }
    yerineKoy(kartlar_, kartlar);
    kartlar_->setVisible(kartli);
    yatayCubuguGuncelle();
    ortak::yeriniKoru(panel_, panelYeri);
    // Updated only now, because the width budget above compares with the value of the previous
    // build. govdeyiYenile relies on it until the next one.
    panelYeriVar_ = panelYeri;
    panel_->setVisible(panel);
    if (panel)
        panel_->guncelle();
    // Seats that a taller or shorter row moved, once the body is laid out.
    QTimer::singleShot(0, kaydirma_->widget(), [once, icerik = kaydirma_->widget()] {
        // Pending layout requests are carried out first, or the pieces would be compared at places
        // they are about to leave. The scrolled content is the timer's context, so nothing runs
        // once it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        once.yerDegisenleriBildir(icerik);
    });
}

void HaftalikNobetEkrani::govdeyiYenile()
{
    const NobetHaftasi &donem = *durum_->cizelge;
    // A row that gets shorter (a substitute's line gone) keeps the view's foot.
    taban_->tut();
    bildirimleriKur(donem, true);
    // The pieces stay the same objects and read their contents from the state again, which keeps
    // the focus and the scroll position.
    for (Surukleyen *parca : kaydirma_->widget()->findChildren<Surukleyen *>())
        parca->yenile();
    if (tablo_) {
        // New names can change the height of rows, so the table is laid out again before the
        // area's fixed height is taken from it. In the narrow layout there is no table and the
        // cards' own layout does this.
        tablo_->yerlestir();
        tabloKaydirma_->setFixedHeight(tablo_->height() + tabloKaydirma_->horizontalScrollBar()->sizeHint().height());
    }
    yatayCubuguGuncelle();
    // The place was set aside by the last build, so when the teacher list arrives after the roster
    // the panel appears here without a rebuild.
    const bool panel = panelYeriVar_ && !durum_->ogretmenler.empty();
    panel_->setVisible(panel);
    if (panel)
        panel_->guncelle();
}

void HaftalikNobetEkrani::degisenKayitlariBildir()
{
    // Only what came from the service counts: after the user's own edit the
    // seat shows what the user put there.
    const bool disaridan = std::exchange(gorulenNo_, durum_->disaridanNo) != durum_->disaridanNo;
    // The record is written anew on each build, also after the user's own edits. A later change
    // from the service is thus compared with what the user last saw: a seat showing one teacher
    // after an edit and another after a reload is marked.
    QHash<QString, QString> simdi;
    for (Surukleyen *parca : kaydirma_->widget()->findChildren<Surukleyen *>()) {
        const QString anahtar = parca->property("kimlik").toString();
        if (anahtar.isEmpty())
            continue;
        const QString kayit = parca->kayitKimligi();
        if (disaridan) {
            // A piece that was not there before, as after a change of period or on the first
            // build, has nothing to compare with and is not marked.
            const auto once = gosterilenKayitlar_.constFind(anahtar);
            if (once != gosterilenKayitlar_.cend() && *once != kayit)
                ortak::icerikDegisti(parca);
        }
        simdi.insert(anahtar, kayit);
    }
    gosterilenKayitlar_ = std::move(simdi);
}

// Copies the state of the table's own scroll bar to the floating one and decides whether the
// latter is needed. It runs on each scroll, range change, move and resize, so it must stay cheap.
void HaftalikNobetEkrani::yatayCubuguGuncelle()
{
    const QScrollBar *ic = tabloKaydirma_->horizontalScrollBar();
    // The range goes before the value, which would otherwise be cut to the old range and sent back
    // to the table.
    yatayCubuk_->setRange(ic->minimum(), ic->maximum());
    yatayCubuk_->setPageStep(tabloKaydirma_->viewport()->width());
    yatayCubuk_->setSingleStep(ic->singleStep());
    yatayCubuk_->setValue(ic->value());
    // Shown while the table reaches into the view but its own bar lies
    // below the view's foot.
    const QRect gorunum = kaydirma_->viewport()->geometry();
    // Both rectangles are in the coordinates of kaydirma_, the parent of the floating bar.
    const QRect tablo(tabloKaydirma_->mapTo(kaydirma_, QPoint()), tabloKaydirma_->size());
    const int h = yatayCubuk_->sizeHint().height();
    // With the view's bottom at 599 and a bar 15 high, a table from 100 to 900 gets the floating
    // bar. One from 100 to 590 shows its own, and one starting at 590 barely reaches into the view
    // and gets none.
    const bool goster = tabloKaydirma_->isVisibleTo(this) && ic->maximum() > 0 && tablo.top() < gorunum.bottom() - h &&
                        tablo.bottom() > gorunum.bottom();
    if (goster) {
        // QRect's bottom() is the last row inside, hence the 1: 599 + 1 - 15 = 585, so the bar
        // fills rows 585 to 599.
        yatayZemin_->setGeometry(tablo.left(), gorunum.bottom() + 1 - h, tablo.width(), h);
        yatayZemin_->raise();
    }
    yatayZemin_->setVisible(goster);
}

// Needs a loaded roster. The buttons come without their final state: altCubuguGuncelle sets the
// label, role, icon and enabling right after the swap.
QWidget *HaftalikNobetEkrani::altCubugu()
{
    auto *cubuk = new QWidget(altCubuk_);
    auto *d = new QHBoxLayout(cubuk);
    d->setContentsMargins(16, 10, 16, 12);
    // The draft's delete button comes with the first save and goes with an
    // edit: its place is kept whether it shows or not, so that the buttons
    // beside it never slide under the pointer (a second press on the save
    // button must not land on it).
    silDugmesi_ = simgeDugmesi(nobet_simgeleri::cizici(NobetSimgesi::cop), QStringLiteral("Taslağı sil"),
                               QStringLiteral("taslagi_sil"));
    connect(silDugmesi_, &QToolButton::clicked, this, [this] { altCubukEylemi(QStringLiteral("sil")); });
    ortak::sirasiGelinceBas(silDugmesi_);
    ortak::yeriniKoru(silDugmesi_);
    d->addWidget(silDugmesi_);
    kaydetDugmesi_ = ortak::dugme(QString(), DugmeRolu::birincil, std::nullopt, std::nullopt, cubuk);
    kaydetDugmesi_->setObjectName(QStringLiteral("kaydet"));
    kaydetDugmesi_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(kaydetDugmesi_, &QPushButton::clicked, this, [this] { altCubukEylemi(QStringLiteral("kaydet")); });
    d->addWidget(kaydetDugmesi_, 1);
    // Cleared first, because the old button goes with the old bar; null then tells
    // altCubuguGuncelle that a published roster has no publish button.
    yayinlaDugmesi_ = nullptr;
    if (!durum_->cizelge->yayinda()) {
        d->addSpacing(8);
        yayinlaDugmesi_ = ortak::dugme(QStringLiteral("Yayınla ve tebliğ et"), DugmeRolu::birincil, std::nullopt,
                                       std::nullopt, cubuk);
        ortak::ikonVer(yayinlaDugmesi_, nobet_simgeleri::cizici(NobetSimgesi::megafon));
        yayinlaDugmesi_->setObjectName(QStringLiteral("yayinla"));
        yayinlaDugmesi_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(yayinlaDugmesi_, &QPushButton::clicked, this, [this] { altCubukEylemi(QStringLiteral("yayinla")); });
        // Pressed while the draft saves, it publishes once the save is in;
        // a save that did not go through leaves the week unpublished.
        ortak::sirasiGelinceBas(yayinlaDugmesi_, [this] { return !durum_->degisti; });
        d->addWidget(yayinlaDugmesi_, 1);
    }
    return cubuk;
}

void HaftalikNobetEkrani::altCubuguGuncelle()
{
    const auto &c = durum_->cizelge;
    // Past periods and rosters without places have nothing to save. Beyond the return below a
    // roster is certain to exist, so `c` is used without further checks.
    altCubuk_->setVisible(c && !c->gecmis && !c->yerler.isEmpty());
    if (!altCubuk_->isVisibleTo(this))
        return;
    // Only publishing brings another bar: the one without its button.
    if (tamInsa_ || !kaydetDugmesi_ || altYayinlaVar_ != !c->yayinda()) {
        yerineKoy(altCubuk_, altCubugu());
        altYayinlaVar_ = !c->yayinda();
    }
    const bool mesgul = durum_->islemde;
    // A suggested period is not stored yet, so it can be saved without a single edit; a draft or a
    // published period only after one.
    const bool kaydedilmeli = durum_->degisti || c->durum == QLatin1String("oneri");
    silDugmesi_->setEnabled(!mesgul);
    silDugmesi_->setVisible(c->durum == QLatin1String("taslak") && !durum_->degisti);
    QPushButton *kaydet = kaydetDugmesi_;
    // A suggestion or an edited draft reads \"Taslak olarak kaydet\", an edited published period
    // warns of new acknowledgements, and whatever has no changes reads \"Kaydedildi\" and is
    // disabled below.
    const QString metin = !kaydedilmeli ? QStringLiteral("Kaydedildi")
                          : c->yayinda() ? QStringLiteral("Kaydet (yeniden tebliğ istenir)")
                                         : QStringLiteral("Taslak olarak kaydet");
    kaydet->setText(metin);
    // Role and icon are set only when the answer changes. A new button has no such property yet,
    // which makes the first pass set them whatever the answer is.
    if (!kaydet->property("kaydedilmeli").isValid() || kaydet->property("kaydedilmeli").toBool() != kaydedilmeli) {
        kaydet->setProperty("kaydedilmeli", kaydedilmeli);
        if (kaydedilmeli) {
            ortak::rolVer(kaydet, DugmeRolu::birincil);
            ortak::ikonVer(kaydet, nobet_simgeleri::cizici(NobetSimgesi::kaydet));
        } else {
            ortak::rolVer(kaydet, DugmeRolu::cerceveli);
            ortak::ikonVer(kaydet, Ikon::onay);
        }
    }
    kaydet->setEnabled(kaydedilmeli && !mesgul);
    if (yayinlaDugmesi_)
        yayinlaDugmesi_->setEnabled(!mesgul);
    // The outlined "Kaydedildi" stands a little taller than the filled save
    // button: the bar keeps the taller height, and the body above it its room.
    if (QWidget *cubuk = kaydet->parentWidget())
        cubuk->setMinimumHeight(std::max(cubuk->minimumHeight(), cubuk->sizeHint().height()));
}

// The action is taken by value: the coroutine keeps running after the click handler has returned,
// and a reference to its argument would dangle.
QCoro::Task<> HaftalikNobetEkrani::altCubukEylemi(QString eylem)
{
    // A second press while the first write waits for its answer sends
    // nothing: the buttons turn off only once the bar is built again.
    const auto tutus = yazma_.al();
    // The hold stays in the coroutine's frame until the write has finished, so leaving by any path
    // gives it back.
    if (!tutus)
        co_return;
    HaftalikNobetEkraniState *d = durum_;
    // Whatever is neither of the two named actions deletes the draft, so a new action needs its
    // own branch before the last one.
    if (eylem == QLatin1String("kaydet"))
        co_await d->kaydet();
    else if (eylem == QLatin1String("yayinla"))
        co_await d->yayinla();
    else
        co_await d->taslakSil();
}

// Scrolls the body to the target day. There may be no such day, or its card may have been replaced
// since; then the view stays where it is.
void HaftalikNobetEkrani::bosGuneGit()
{
    const auto gun = durum_->hedefGun();
    QWidget *kart = gun ? gunAnahtarlari_.value(*gun).data() : nullptr;
    QWidget *icerik = kaydirma_->widget();
    if (!kart || !icerik)
        return;
    // The cards may have been made in this same turn, so the layout is run before a position is
    // read from it.
    icerik->layout()->activate();
    const int y = kart->mapTo(icerik, QPoint(0, 0)).y();
    QScrollBar *cubuk = kaydirma_->verticalScrollBar();
    // Leaves a twentieth of the view above the card: for a card at 1000 in a view 600 high the
    // target is 1000 - 30 = 970, cut to the bar's range for the first and last days.
    const int hedef = std::clamp(y - int(kaydirma_->viewport()->height() * 0.05), cubuk->minimum(), cubuk->maximum());
    if (kaydirmaSuresi.count() <= 0) {
        cubuk->setValue(hedef);
        return;
    }
    // Without a start value the animation sets out from where the bar stands. It belongs to the
    // bar and deletes itself at the end.
    auto *animasyon = new QPropertyAnimation(cubuk, "value", cubuk);
    animasyon->setDuration(int(kaydirmaSuresi.count()));
    animasyon->setEasingCurve(QEasingCurve::OutCubic);
    animasyon->setEndValue(hedef);
    animasyon->start(QAbstractAnimation::DeleteWhenStopped);
}

void HaftalikNobetEkrani::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    const auto &c = durum_->cizelge;
    if (!c || c->yerler.isEmpty())
        return;
    // Only crossing the threshold between table and cards needs a build. A resize within the wide
    // layout reaches the table through eventFilter.
    if ((govdeGenisligi() >= genisEsik) != genis_)
        insaIste();
}

bool HaftalikNobetEkrani::eventFilter(QObject *nesne, QEvent *olay)
{
    // Fits the standing table to its new width without a rebuild. The height is set again because
    // narrower columns can make taller rows; the floating bar is placed after that.
    if (tablo_ && nesne == tabloKaydirma_->viewport() && olay->type() == QEvent::Resize) {
        tablo_->butceAyarla(tabloKaydirma_->viewport()->width());
        tabloKaydirma_->setFixedHeight(tablo_->height() + tabloKaydirma_->horizontalScrollBar()->sizeHint().height());
    }
    if ((nesne == tabloKaydirma_ && (olay->type() == QEvent::Move || olay->type() == QEvent::Resize)) ||
        (nesne == kaydirma_->viewport() && olay->type() == QEvent::Resize))
        yatayCubuguGuncelle();
    // The chip has this filter only while it may open the acknowledgements, so no further test is
    // needed. The release is consumed here.
    if (olay->type() == QEvent::MouseButtonRelease && nesne->objectName() == QLatin1String("durum_cipi")) {
        tebligListesiAc();
        return true;
    }
    return QWidget::eventFilter(nesne, olay);
}

QCoro::Task<> HaftalikNobetEkrani::cekilince()
{
    // A pull over unsaved edits would throw them away: it does nothing then.
    if (!durum_->degisti)
        co_await durum_->yukle();
}

void HaftalikNobetEkrani::closeEvent(QCloseEvent *olay)
{
    // With unsaved edits the window does not simply close: the event is refused and kapat() takes
    // over, the same way out as the top bar's.
    if (durum_->degisti) {
        olay->ignore();
        kapat();
        return;
    }
    QWidget::closeEvent(olay);
}

// Counts instead of setting a flag, so that overlapping drags end only with the last one. The
// state gets its own copy, which holds back quiet reloads.
void HaftalikNobetEkrani::suruklemeBasladi()
{
    ++surukleme_;
    durum_->surukleniyor = true;
}

void HaftalikNobetEkrani::suruklemeBitti()
{
    // An end without a beginning leaves the count at 0; a negative count would let a later drag
    // pass unnoticed.
    surukleme_ = std::max(0, surukleme_ - 1);
    durum_->surukleniyor = surukleme_ > 0;
    // The drag is over for both the screen and the state before the postponed build is asked for.
    if (surukleme_ == 0 && bekleyenInsa_) {
        bekleyenInsa_ = false;
        insaIste();
    }
}

// ---- what tests look at

QList<GunKarti *> HaftalikNobetEkrani::gunKartlari() const
{
    return kartlar_->findChildren<GunKarti *>();
}

// Asks whether the panel would show within this screen, so the answer does not depend on the
// screen itself being on display.
bool HaftalikNobetEkrani::panelGorunur() const
{
    return panel_->isVisibleTo(this);
}

QStringList HaftalikNobetEkrani::bildirimKutulari() const
{
    QStringList metinler;
    for (BilgiKutusu *k : bildirimYeri_->findChildren<BilgiKutusu *>())
        metinler << k->metin();
    return metinler;
}

// The steps point at target members of this screen, so they must not outlive it. The texts
// describe what the buttons and the chip do here, and a change of that behaviour has to be carried
// into them for both kinds of roster.
QList<YonlendirmeAdimi> HaftalikNobetEkrani::yonlendirmeAdimlari() const
{
    const bool p = pansiyon();
    return {
        {&seciciHedefi_, p ? QStringLiteral("Ay ve durumu") : QStringLiteral("Hafta ve durumu"),
         p ? QStringLiteral("Oklarla aylar arasında gezin. Kaydedilmemiş ay, önceki aydan hazır gelir (belletmen "
                            "haftanın aynı gününde kalır). Etiket taslak mı yayında mı olduğunu gösterir.")
           : QStringLiteral("Oklarla haftalar arasında gezin. Kaydedilmemiş hafta, önceki haftadan dönüşümle hazır "
                            "gelir. Yayındaki haftada etikete dokunursanız kimlerin tebliğ ettiğini görürsünüz.")},
        {&koltukHedefi_, p ? QStringLiteral("Belletmen yazma") : QStringLiteral("Öğretmen yazma"),
         QStringLiteral("Bir yere dokunup ") + (p ? QStringLiteral("belletmen") : QStringLiteral("öğretmen")) +
             QStringLiteral(" seçin. Dolu yerde değiştirme, yerine görevlendirme (gelemeyen için) ve boşaltma "
                            "çıkar. Sağdaki listeden sürükleyip bırakabilir, çizelgeden listeye bırakarak yeri "
                            "boşaltabilirsiniz.")},
        {&idareciHedefi_, QStringLiteral("Nöbetçi müdür yardımcısı"),
         QStringLiteral("Günün nöbetçi müdür yardımcısı; dokunup değiştirin ya da elle ad yazın. Hesabı olan "
                        "bildirim alır ve tebliğ eder. Günde kaç kişi olacağı Nöbet Yerleri ekranından ayarlanır.")},
        {&altCubukHedefi_, QStringLiteral("Kaydet ve yayınla"),
         QStringLiteral("Kaydet taslağı saklar; öğretmenler henüz görmez. “Yayınla ve tebliğ et” ile çizelge açılır, "
                        "nöbeti olan herkes “Okudum, tebellüğ ettim” der. Yayındaki çizelgeyi değiştirirseniz "
                        "yeniden tebliğ istenir.")},
        {&yerlerHedefi_, p ? QStringLiteral("Pansiyon yerleri ve saatler") : QStringLiteral("Nöbet yerleri ve dönüşüm"),
         p ? QStringLiteral("Pansiyon yerleri ve gece nöbetinin başlangıç / bitiş saatleri buradan ayarlanır.")
           : QStringLiteral("Binalar, nöbet yerleri, dönüşüm sıklığı, sabit öğretmenler ve nöbetçi müdür "
                            "yardımcıları buradan ayarlanır.")},
    };
}
