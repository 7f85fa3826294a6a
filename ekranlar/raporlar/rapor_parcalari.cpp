/*
 * Holds the frame the report tabs are built on: a week picker, a scrolling body of parts above a
 * list of rows, a loading view and helpers for cards, signatures and the PDF preview.
 * RaporGorunumu turns its state into a SekmeIcerigi in ciz(); goster() passes it to a
 * RaporSekmesi, whose yenile() swaps parts and rows while keeping the focus. A derived view calls
 * baslat() at the end of its own constructor, which draws and starts the first load. Loads carry a
 * number so that an overtaken answer is dropped. ElBekcisi holds jobs back while the user is in
 * the middle of a press or a drag.
 */
#include "ekranlar/raporlar/rapor_parcalari.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tarih_secici.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/raporlar/baski_onizleme.h"
#include "theme/app_theme.h"

#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// The fixed size makes both ends of the picker equally wide, so the text between them stays
// centred.
QToolButton *okDugmesi(Ikon ikon, const QString &ipucu, QWidget *ebeveyn)
{
    auto *d = new QToolButton(ebeveyn);
    ortak::rolVer(d, DugmeRolu::ikon, ortak::TemaRengi::vurguYazi);
    ortak::ikonVer(d, ikon, 20);
    d->setToolTip(ipucu);
    d->setAutoRaise(true);
    d->setFixedSize(40, 40);
    ortak::tekrarBasilir(d);
    return d;
}

// The middle of the picker: the whole area opens the calendar.
class TarihAlani : public QWidget
{
public:
    // Without Q_OBJECT there is no signal to emit, hence the callback. It is called unchecked, so
    // it must not be empty.
    TarihAlani(std::function<void()> ac, QWidget *ebeveyn)
        : QWidget(ebeveyn)
        , ac_(std::move(ac))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Filled in the theme in force whenever it paints, so a switch of the
    // theme does not leave a light field under light text.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::inset(this));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

    // Opens on the release and only inside the area, so a press can still be called off by
    // dragging away.
    void mouseReleaseEvent(QMouseEvent *olay) override
    {
        if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
            ac_();
    }

private:
    std::function<void()> ac_;
};

// A one-line label whose font shrinks, down to 8 (points or pixels as the
// font is given), until the text fits.
class SiganEtiket : public QLabel
{
public:
    SiganEtiket(const QString &metin, const QFont &yazi, QWidget *ebeveyn)
        : QLabel(metin, ebeveyn)
        , yazi_(yazi)
    {
        setFont(yazi);
        // Plain text, so that the string sigdir() measures is the string that is drawn.
        setTextFormat(Qt::PlainText);
        setMinimumWidth(0);
        // Ignored keeps a long text from widening the layout: the layout sets the width and the
        // font adapts to it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    // To be used in place of setText(), which causes no resize by itself and would leave the font
    // fitted to the old text.
    void metinVer(const QString &metin)
    {
        setText(metin);
        sigdir();
    }

protected:
    void resizeEvent(QResizeEvent *olay) override
    {
        QLabel::resizeEvent(olay);
        sigdir();
    }

private:
    // Starts from the full font each time, so the text grows back when there is room again. A font
    // of 14 points tries 13.5, 13 and so on, one of 14 pixels 13, 12 and so on. At 8 it stops,
    // even if the text is still too wide.
    void sigdir()
    {
        QFont f = yazi_;
        // pointSizeF() is -1 for a font whose size was set in pixels.
        const bool nokta = f.pointSizeF() > 0;
        const auto boy = [&] { return nokta ? f.pointSizeF() : double(f.pixelSize()); };
        while (boy() > 8 && QFontMetrics(f).horizontalAdvance(text()) > width()) {
            if (nokta)
                f.setPointSizeF(boy() - 0.5);
            else
                f.setPixelSize(int(boy()) - 1);
        }
        setFont(f);
    }

    // The font as given; the shrunk one is set on the label and never stored here.
    QFont yazi_;
};

} // namespace

// --- HaftaSecici

HaftaSecici::HaftaSecici(QDate hafta, QDate bugun, Degis degis, int gunSayisi, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , hafta_(hafta)
    , bugun_(bugun)
    , degis_(std::move(degis))
    , gunSayisi_(gunSayisi)
{
    setObjectName(QStringLiteral("hafta_secici"));
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    auto *kart = new Kart(this, 16, 8);
    dis->addWidget(kart);
    auto *d = new QHBoxLayout;
    d->setSpacing(8);
    kart->duzen()->addLayout(d);
    onceki_ = okDugmesi(Ikon::solOk, QStringLiteral("Önceki hafta"), kart);
    // The arrows ask for a week but do not change hafta_; that is left to haftaVer(). Two presses
    // before it is called ask for the same week.
    connect(onceki_, &QToolButton::clicked, this, [this] { degis_(hafta_.addDays(-7)); });
    d->addWidget(onceki_);
    auto *orta = new TarihAlani([this] { takvimiAc(); }, kart);
    auto *od = new QHBoxLayout(orta);
    od->setContentsMargins(12, 8, 12, 8);
    auto *simge = new QLabel(orta);
    // A pixmap has its colour painted in, so it must be made again at a switch of the theme.
    const auto simgeyiCiz = [simge] { simge->setPixmap(ortak::ikonResmi(Ikon::takvim, 18, AppColors::accentText(simge))); };
    simgeyiCiz();
    ortak::temaDegisince(simge, simgeyiCiz);
    od->addWidget(simge);
    metin_ = new SiganEtiket(QString(), AppTheme::yazi(14, 700), orta);
    ortak::temaRengiVer(metin_, ortak::TemaRengi::yazi);
    metin_->setObjectName(QStringLiteral("hafta_metni"));
    metin_->setAlignment(Qt::AlignCenter);
    od->addWidget(metin_, 1);
    d->addWidget(orta, 1);
    sonraki_ = okDugmesi(Ikon::sagOk, QStringLiteral("Sonraki hafta"), kart);
    connect(sonraki_, &QToolButton::clicked, this, [this] { degis_(hafta_.addDays(7)); });
    d->addWidget(sonraki_);
    // Last, since it writes to metin_ and sonraki_, which must exist by now.
    haftaVer(hafta);
}

// The last day is gunSayisi_ - 1 days on: 03.03.2025 with 7 days reads "03.03.2025 - 09.03.2025",
// with 5 days it ends on 07.03.2025.
void HaftaSecici::haftaVer(QDate hafta)
{
    hafta_ = hafta;
    static_cast<SiganEtiket *>(metin_)->metinVer(raporlar_ekrani::tamTarih(hafta) + QStringLiteral(" - ")
                                                + raporlar_ekrani::tamTarih(hafta.addDays(gunSayisi_ - 1)));
    // The Monday of today's week: on Wednesday 05.03.2025 dayOfWeek is 3, so 1 - 3 goes two days
    // back to 03.03.2025. The next arrow works only for weeks before that one.
    const QDate buHafta = bugun_.addDays(1 - bugun_.dayOfWeek());
    sonraki_->setEnabled(hafta < buHafta);
}

// While the picker lives only its week is updated; bugun, degis and gunSayisi count just when it
// is made. A new one has no parent until the caller puts it in a layout.
HaftaSecici *HaftaSecici::tut(QPointer<HaftaSecici> &secici, QDate hafta, QDate bugun, Degis degis, int gunSayisi)
{
    if (secici)
        secici->haftaVer(hafta);
    else
        secici = new HaftaSecici(hafta, bugun, std::move(degis), gunSayisi);
    return secici;
}

QString HaftaSecici::metin() const
{
    return metin_->text();
}

// A week after today opens at today, one before ilkGun at ilkGun. The smaller of ilkGun and today
// is the lower bound, so the bounds stay in order even if today is the earlier.
QDate HaftaSecici::ilkSecim(QDate hafta, QDate bugun)
{
    // "Önceki hafta" reaches weeks the calendar does not offer.
    return std::clamp(hafta > bugun ? bugun : hafta, std::min(raporlar_ekrani::ilkGun, bugun), bugun);
}

// The picker is passed as a parameter, because the captures of the temporary lambda would be gone
// after the wait.
void HaftaSecici::takvimiAc()
{
    [](QPointer<HaftaSecici> ben) -> QCoro::Task<> {
        const QDate bugun = ben->bugun_;
        const QDate secili = ilkSecim(ben->hafta_, bugun);
        const std::optional<QDate> g = co_await tarih_secici::sec(ben, std::min(raporlar_ekrani::ilkGun, bugun), bugun, secili,
                                                                 QStringLiteral("HAFTANIN BİR GÜNÜNÜ SEÇİN"));
        // The chosen day is passed on as it is, not moved to its Monday, so degis_ must accept
        // whichever day of a week, unlike the arrows' steps of seven days.
        if (ben && g)
            ben->degis_(*g);
    }(this);
}

// --- RaporSekmesi

namespace {

// Where the focus was among a tab's parts, to be found again among the parts
// made in their place: by the control's name, else by its place among the
// controls of its kind.
struct OdakIzi
{
    // When empty, the search goes by sira instead.
    QString ad;
    QByteArray tur;
    // Counted from 0 among the controls of the same class, in the order of raporParcaAgaci().
    int sira = -1;
    // Stays -1 for a control that is not a line edit, which tells raporOdagiVer() to leave the
    // cursor alone.
    int imlec = -1;
    int secimBasi = -1;
    int secimBoyu = 0;
};

// Each root comes before its descendants, in the order of the parts, and sira depends on this
// order. Null roots are skipped, since a part may have been deleted in the meantime.
QList<QWidget *> raporParcaAgaci(const std::vector<QWidget *> &kokler)
{
    QList<QWidget *> hepsi;
    for (QWidget *k : kokler) {
        if (!k)
            continue;
        hepsi.append(k);
        hepsi.append(k->findChildren<QWidget *>());
    }
    return hepsi;
}

// To be called while the old parts are still in the tree. No value means that the focus is
// elsewhere. With the focus on the third button of its class, sira becomes 2.
std::optional<OdakIzi> raporOdakIzi(const std::vector<QWidget *> &kokler, QWidget *odak)
{
    if (!odak)
        return std::nullopt;
    const QList<QWidget *> agac = raporParcaAgaci(kokler);
    if (!agac.contains(odak))
        return std::nullopt;
    OdakIzi iz;
    iz.ad = odak->objectName();
    iz.tur = odak->metaObject()->className();
    iz.sira = 0;
    for (QWidget *w : agac) {
        if (w == odak)
            break;
        if (qstrcmp(w->metaObject()->className(), iz.tur.constData()) == 0)
            ++iz.sira;
    }
    if (const auto *alan = qobject_cast<QLineEdit *>(odak)) {
        iz.imlec = alan->cursorPosition();
        iz.secimBasi = alan->selectionStart();
        iz.secimBoyu = int(alan->selectedText().size());
    }
    return iz;
}

// The class must match in both ways of searching; then a name decides if there was one, else the
// place. For a trace without a name and with sira 2, the third control of the class is taken.
void raporOdagiVer(const std::vector<QWidget *> &kokler, const OdakIzi &iz)
{
    QWidget *bulunan = nullptr;
    int sira = 0;
    for (QWidget *w : raporParcaAgaci(kokler)) {
        if (qstrcmp(w->metaObject()->className(), iz.tur.constData()) != 0)
            continue;
        if (iz.ad.isEmpty() ? sira == iz.sira : w->objectName() == iz.ad) {
            bulunan = w;
            break;
        }
        ++sira;
    }
    // A control that is now hidden or disabled, such as the PDF button of an empty list, gets no
    // focus and no other is chosen for it.
    if (!bulunan || !bulunan->isVisible() || !bulunan->isEnabled())
        return;
    bulunan->setFocus(Qt::OtherFocusReason);
    if (auto *alan = qobject_cast<QLineEdit *>(bulunan); alan && iz.imlec >= 0) {
        // The selection already puts the cursor at its end; setting the cursor as well would clear
        // it.
        if (iz.secimBoyu > 0)
            alan->setSelection(iz.secimBasi, iz.secimBoyu);
        else
            alan->setCursorPosition(iz.imlec);
    }
}

} // namespace

RaporSekmesi::RaporSekmesi(SekmeIcerigi icerik, QWidget *ebeveyn)
    : QScrollArea(ebeveyn)
{
    setObjectName(QStringLiteral("rapor_sekmesi"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // A bar that is there all the time keeps the content at one width, whether the report is short
    // or long.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *govde = new QWidget;
    auto *d = new QVBoxLayout(govde);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    bas_ = new QVBoxLayout;
    bas_->setContentsMargins(16, 16, 16, 12);
    bas_->setSpacing(12);
    d->addLayout(bas_);
    satirDuzeni_ = new QVBoxLayout;
    satirDuzeni_->setSpacing(8);
    d->addLayout(satirDuzeni_);
    // Takes up the spare height, so a short report stays at the top.
    d->addStretch();
    setWidget(govde);
    // Made before yenile(), which fills it; it starts with no rows.
    liste_ = new TembelListe(satirDuzeni_, 0, this);
    yenile(std::move(icerik));
}

// Passes no key function, so yenile() gives each row an empty key.
RaporSekmesi::RaporSekmesi(std::vector<QWidget *> parcalar, int adet, std::function<QWidget *(int)> satir,
                           QWidget *ebeveyn)
    : RaporSekmesi(SekmeIcerigi{std::move(parcalar), adet, std::move(satir), {}}, ebeveyn)
{
}

qsizetype RaporSekmesi::yapilanSatir() const
{
    return liste_->satirlar().size();
}

const QList<QWidget *> &RaporSekmesi::satirlar() const
{
    return liste_->satirlar();
}

// Takes the old parts out of the layout first and then adds the given ones in their order.
// addWidget() makes the body their parent, so ownership passes to it.
void RaporSekmesi::parcalariKoy(std::vector<QWidget *> parcalar)
{
    // A part given again (the week picker) stays as it is, shown, where it
    // stood: its controls stay the ones under the pointer.
    const QSet<QWidget *> kalan(parcalar.cbegin(), parcalar.cend());
    for (const QPointer<QWidget> &p : std::as_const(parcalar_)) {
        if (!p)
            continue;
        if (kalan.contains(p)) {
            // Leaves only the layout: the part keeps its parent and stays visible, and the loop
            // below gives it its new place.
            bas_->removeWidget(p);
            continue;
        }
        // Hidden where it stands in the layout: a part that hides outside
        // any layout looks like an overlay the press closed, and the next
        // press there would be dropped as that press's double click.
        p->hide();
        bas_->removeWidget(p);
        // A part may be inside one of its own signals (the drop-down that
        // chose the filter): it goes later, and out of the tree at once so
        // that nothing finds it meanwhile.
        p->setParent(nullptr);
        p->deleteLater();
    }
    parcalar_.clear();
    for (QWidget *p : parcalar) {
        bas_->addWidget(p);
        parcalar_.emplace_back(p);
    }
}

// The order matters: note where the focus is, release it, exchange the parts, refresh the rows,
// then give the focus back. Once the parts are exchanged the old control can no longer be found
// among them.
void RaporSekmesi::yenile(SekmeIcerigi icerik)
{
    // The focus leaves what is replaced before it goes: hidden with the
    // focus, a control would hand it on and the view would scroll there.
    QWidget *odak = window()->focusWidget();
    std::vector<QWidget *> eskiler;
    for (const QPointer<QWidget> &p : std::as_const(parcalar_))
        eskiler.push_back(p);
    const std::optional<OdakIzi> iz = raporOdakIzi(eskiler, odak);
    // Guarded, because the refresh may delete the row that had the focus. Unlike a part, a row is
    // not searched for again: the focus returns only if that very widget is still there.
    QPointer<QWidget> satirOdagi;
    if (iz)
        raporlar_ekrani::odaginiBirak(odak);
    else if (odak && widget()->isAncestorOf(odak)) {
        satirOdagi = odak;
        raporlar_ekrani::odaginiBirak(odak);
    }
    // Copied before the move below, as the new parts are searched for the focus at the end.
    const std::vector<QWidget *> yeniler = icerik.parcalar;
    parcalariKoy(std::move(icerik.parcalar));
    // Without a row maker there are no rows whatever adet says, and a negative count is taken as
    // zero.
    const int adet = icerik.satir ? std::max(icerik.adet, 0) : 0;
    satirDuzeni_->setContentsMargins(16, 0, 16, adet > 0 ? 24 : 0);
    std::function<QByteArray(int)> anahtar = icerik.anahtar;
    if (!anahtar)
        anahtar = [](int) { return QByteArray(); };
    // A copy on purpose: satirlar() returns a reference to the list that the refresh changes, and
    // the rows dropped are found by comparing the two.
    const QList<QWidget *> onceki = liste_->satirlar();
    liste_->yenile(
        adet, [satir = std::move(icerik.satir)](qsizetype i) { return satir(int(i)); },
        [anahtar = std::move(anahtar)](qsizetype i) { return anahtar(int(i)); });
    // The rows dropped go out of the tree at once, as the parts do.
    const QList<QWidget *> &simdiki = liste_->satirlar();
    const QSet<QWidget *> kalan(simdiki.cbegin(), simdiki.cend());
    for (QWidget *w : onceki) {
        if (!kalan.contains(w))
            w->setParent(nullptr);
    }
    // At most one of these applies, since satirOdagi is set only when the focus was not in a part.
    if (iz)
        raporOdagiVer(yeniler, *iz);
    else if (satirOdagi && satirOdagi->isVisible())
        satirOdagi->setFocus(Qt::OtherFocusReason);
}

// --- ElBekcisi

ElBekcisi::ElBekcisi(QWidget *sekme)
    : QObject(sekme)
    , sekme_(sekme)
    , zamanlayici_(new QTimer(this))
{
    // A child of the tab, so it goes when the tab goes and of() can find it there.
    setObjectName(QStringLiteral("el_bekcisi"));
    // Looked at again a few times a second while something waits: the
    // end of a drag or the close of a menu sends the tab no event.
    zamanlayici_->setInterval(100);
    connect(zamanlayici_, &QTimer::timeout, this, &ElBekcisi::dene);
}

// One guard per widget, made at the first call, so that jobs from different callers share its
// slots. Only direct children are looked at; a guard of a nested tab is not taken for this one.
ElBekcisi *ElBekcisi::of(QWidget *w)
{
    for (QObject *c : w->children()) {
        if (auto *b = qobject_cast<ElBekcisi *>(c))
            return b;
    }
    return new ElBekcisi(w);
}

// A tab that is not visible is never busy, so its jobs run at once.
bool ElBekcisi::elDolu(const QWidget *w)
{
    if (!w->isVisible())
        return false;
    if (Tazelenir::ustuOrtulu(w->window()->windowHandle()))
        return true;
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return true;
    // Scroll bars are sliders too, so dragging the tab's own bar counts as busy.
    const QList<QAbstractSlider *> cubuklar = w->findChildren<QAbstractSlider *>();
    return std::any_of(cubuklar.cbegin(), cubuklar.cend(), [](const QAbstractSlider *k) { return k->isSliderDown(); });
}

// A job given for a slot that is still waiting replaces the older one: two for slot 1 during a
// drag end in the second alone. With nothing in the way the job runs inside this call.
void ElBekcisi::calistir(std::function<void()> is, int yuva)
{
    isler_.insert(yuva, std::move(is));
    dene();
}

void ElBekcisi::dene()
{
    if (elDolu(sekme_)) {
        if (!zamanlayici_->isActive())
            zamanlayici_->start();
        return;
    }
    zamanlayici_->stop();
    // Taken out before running: a job may call calistir() again, which would change the map while
    // it is being walked. The map runs them in ascending order of slot.
    const QMap<int, std::function<void()>> isler = std::exchange(isler_, {});
    QPointer<ElBekcisi> ben = this;
    for (const std::function<void()> &is : isler) {
        is();
        // A job may delete the tab and this guard with it; the loop goes on with a local copy but
        // must not outlive its owner.
        if (!ben)
            return;
    }
}

// --- RaporGorunumu

RaporGorunumu::RaporGorunumu(bool numarali, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , numarali_(numarali)
    , duzen_(new QVBoxLayout(this))
{
    duzen_->setContentsMargins(0, 0, 0, 0);
}

// Belongs at the end of the derived constructor, because drawing and loading call virtual methods
// that do not reach the derived class earlier.
void RaporGorunumu::baslat()
{
    // F5, the return to the section and the 30-second clock reload the shown
    // report quietly, over the week, day and filter being looked at.
    Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return yukle(true); });
    // The summary takes the theme's colours as it is made: a switch makes
    // it again; the rows colour themselves and stay.
    ortak::temaDegisince(this, [this] { ciz(); });
    ciz();
    yukle();
}

// A loud load clears the error and redraws at once; a numbered view also drops its data. A quiet
// one leaves the screen as it is until an answer arrives.
QCoro::Task<> RaporGorunumu::yukle(bool sessiz)
{
    if (!sessiz) {
        if (numarali_) {
            // Raised only by loud loads: if two presses make it 4 and then 5, the answer asked for
            // under 4 fails the test below. A quiet load keeps the number and is dropped once a
            // loud one follows.
            ++sayac_;
            temizle();
        }
        hata_.reset();
        ciz();
    }
    // Read after the increase, so that the load compares against its own number.
    const int numara = sayac_;
    // A later load may overtake it.
    co_await raporlar_ekrani::sonucuGoster<Json>(
        this, raporlar_ekrani::getir(yol()), sessiz, [this, numara] { return sayac_ == numara; },
        [this, sessiz](const std::optional<Json> &cevap, const QString &hata) {
            QString metin = hata;
            if (cevap) {
                // An answer that arrives but cannot be read ends up as an error text, just like a
                // failed request.
                try {
                    uygula(*cevap);
                    return;
                } catch (...) {
                    metin = raporlar_ekrani::hataMetni(std::current_exception());
                }
            }
            // A quiet failure keeps the report on screen; the next reload tries again.
            if (sessiz)
                return;
            hata_ = metin;
            ciz();
        });
}

// If al() throws, neither the old error nor the drawing is touched, and yukle() handles it.
void RaporGorunumu::uygula(const Json &cevap)
{
    al(cevap);
    hata_.reset();
    ciz();
}

void RaporGorunumu::ciz()
{
    SekmeIcerigi icerik;
    // Put first in all three states, so the day or week can still be changed during a load or
    // after an error.
    icerik.parcalar.push_back(ust());
    // The error comes before the data: a view without numbering may still hold an old answer when
    // a loud load fails.
    if (hata_) {
        icerik.parcalar.push_back(raporlar_ekrani::hata(*hata_, [this] { yukle(); }));
    } else if (!yuklendi()) {
        icerik.parcalar.push_back(raporlar_ekrani::yukleniyor());
    } else {
        // Must come before satirSayisi(), as a view may build its row list inside ozet(); the
        // weekly boarding view does.
        for (QWidget *w : ozet())
            icerik.parcalar.push_back(w);
        icerik.adet = satirSayisi();
        icerik.satir = [this](int i) { return satir(i); };
        icerik.anahtar = [this](int i) { return anahtar(i); };
    }
    raporlar_ekrani::goster(duzen_, govde_, std::move(icerik));
}

namespace raporlar_ekrani {

// The form used in request addresses, such as 2025-03-05. An invalid date gives an empty string.
QString iso(const QDate &gun)
{
    return gun.toString(QStringLiteral("yyyy-MM-dd"));
}

QLabel *satirMetni(const QString &metin, const QFont &yazi, ortak::TemaRengi rol, QWidget *ebeveyn, const char *ad)
{
    QLabel *l = ortak::etiket(metin, yazi, rol, ebeveyn);
    l->setWordWrap(true);
    if (ad)
        l->setObjectName(QString::fromLatin1(ad));
    return l;
}

RaporSekmesi *sekme(std::vector<QWidget *> parcalar, int adet, std::function<QWidget *(int)> satir)
{
    return new RaporSekmesi(SekmeIcerigi{std::move(parcalar), adet, std::move(satir), {}});
}

QWidget *bos(const QString &metin)
{
    auto *k = new Kart(nullptr, 20, 28);
    k->setObjectName(QStringLiteral("bos_gorunum"));
    auto *simge = new QLabel(k);
    ortak::ikonVer(simge, Ikon::ara, 44, ortak::TemaRengi::ikincilYazi);
    simge->setAlignment(Qt::AlignCenter);
    k->duzen()->addWidget(simge);
    k->duzen()->addSpacing(10);
    QLabel *m = ortak::etiket(metin, AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, k);
    m->setObjectName(QStringLiteral("bos_metni"));
    m->setAlignment(Qt::AlignCenter);
    m->setWordWrap(true);
    k->duzen()->addWidget(m);
    return k;
}

QWidget *hata(const QString &metin, std::function<void()> tekrar)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("hata_gorunumu"));
    auto *d = new QVBoxLayout(w);
    d->setContentsMargins(0, 8, 0, 0);
    d->setSpacing(10);
    d->addWidget(new BilgiKutusu(metin, QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, w));
    QPushButton *dugme = ortak::dugme(QStringLiteral("Tekrar dene"), DugmeRolu::cerceveli, Ikon::yenile, std::nullopt, w);
    dugme->setObjectName(QStringLiteral("tekrar_dene"));
    // The retry usually redraws the tab and so removes this very widget during the click; the
    // deferred deletion in parcalariKoy() is what allows it.
    QObject::connect(dugme, &QPushButton::clicked, w, [tekrar = std::move(tekrar)] { tekrar(); });
    d->addWidget(dugme, 0, Qt::AlignLeft);
    return w;
}

SoftButton *pdfDugmesi(const QString &etiket, std::function<void()> eylem)
{
    // Read before the move, after which the state of eylem is unspecified.
    const bool var = bool(eylem);
    auto *d = new SoftButton(etiket, Ikon::belge, std::move(eylem));
    d->setObjectName(QStringLiteral("pdf_dugmesi"));
    d->setEnabled(var);
    return d;
}

// Without a profile the signature is empty. anahtar chooses the deputy for the kind of report, and
// a key without an entry gives an empty name.
Tablo::Imza imza(const QString &anahtar)
{
    const std::optional<Profil> &p = OturumKapsami::oku().profil();
    if (!p)
        return {};
    return {p->okul.mudurAdi, p->okul.mudurUnvani, p->okul.mudurYardimcilari.value(anahtar)};
}

QString okulAdi()
{
    const std::optional<Profil> &p = OturumKapsami::oku().profil();
    return p ? p->okul.ad : QString();
}

QWidget *yukleniyor()
{
    return new NobetSaatiYukleniyor(64, QStringLiteral("Rapor hazırlanıyor…"));
}

// duzen is written unchecked, so it must not be null; it gives the caller the place for the card's
// content.
QWidget *kart(QVBoxLayout **duzen)
{
    auto *k = new Kart(nullptr, 20, 16);
    k->duzen()->setSpacing(10);
    *duzen = k->duzen();
    return k;
}

QWidget *dugmeler(QWidget *pdf, QWidget *excel)
{
    auto *w = new QWidget;
    auto *d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);
    d->addWidget(pdf);
    d->addWidget(excel);
    // Keeps both buttons at their own width on the left.
    d->addStretch();
    return w;
}

QString tamTarih(const QDate &tarih)
{
    return tarih.toString(QStringLiteral("dd.MM.yyyy"));
}

// yol is taken by value so that the coroutine's frame keeps it while the request runs, after the
// caller's string is gone.
QCoro::Task<Json> getir(QString yol)
{
    auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
    co_return co_await OturumKapsami::oku().istek(cagri);
}

// govde is a reference, so the caller's pointer follows the exchange. Without yeni an existing
// body is refreshed in place; with it, or with no body so far, a new one is made.
void goster(QVBoxLayout *duzen, RaporSekmesi *&govde, SekmeIcerigi icerik, bool yeni)
{
    if (govde && !yeni) {
        govde->yenile(std::move(icerik));
        return;
    }
    const std::vector<QWidget *> parcalar = icerik.parcalar;
    auto *s = new RaporSekmesi(std::move(icerik));
    std::optional<OdakIzi> iz;
    if (govde) {
        QWidget *odak = govde->window()->focusWidget();
        // Another view of the tab: only a control of the same name there
        // takes the focus over.
        iz = raporOdakIzi({govde}, odak);
        if (iz && iz->ad.isEmpty())
            iz.reset();
        // Released before the hide, which would otherwise hand the focus on to another control.
        odaginiBirak(govde);
        duzen->replaceWidget(govde, s);
        govde->hide();
        govde->deleteLater();
    } else {
        duzen->addWidget(s);
    }
    // Shown now, not when the layout gets round to it: what follows reads it.
    s->show();
    govde = s;
    if (iz)
        raporOdagiVer(parcalar, *iz);
}

// Does nothing when the focus is outside w, so a field elsewhere in the window keeps it.
void odaginiBirak(QWidget *w)
{
    if (QWidget *odak = w->window()->focusWidget(); odak && (odak == w || w->isAncestorOf(odak)))
        odak->clearFocus();
}

QString hataMetni(std::exception_ptr hata)
{
    return api::hataMetni(std::move(hata));
}

// The separator keeps the parts apart: without it "ab", "c" and "a", "bc" would give the same key.
QByteArray anahtar(const QStringList &metinler)
{
    return metinler.join(QChar(0x1F)).toUtf8();
}

} // namespace raporlar_ekrani

namespace raporlar_ekrani {

RaporBasligi cerceve(const Profil &profil, const PdfYaziTipleri &yaziTipleri, const std::optional<QByteArray> &logo,
                     const QMap<QString, QString> &yardimcilar, const PdfDuzeni &duzen)
{
    RaporBasligi c;
    c.okulAdi = profil.okul.ad;
    c.mudurAdi = profil.okul.mudurAdi;
    c.mudurUnvani = profil.okul.mudurUnvani;
    c.yardimcilar = profil.okul.mudurYardimcilari;
    // The caller's names win: an entry under a key the profile also has replaces it, and the other
    // deputies remain.
    for (auto it = yardimcilar.cbegin(); it != yardimcilar.cend(); ++it)
        c.yardimcilar.insert(it.key(), it.value());
    c.logo = logo;
    c.bugun = profil.bugun;
    c.yaziTipleri = yaziTipleri;
    c.duzen = duzen;
    return c;
}

// Ends when the preview is closed, not when it opens. The arguments are taken by value because
// they must last through that wait, and yer is held through a guarded pointer.
QCoro::Task<> pdfAc(QWidget *yer, QString ad, PdfKurucu kurucu, QMap<QString, QString> yardimcilar, bool cizelge)
{
    QPointer<QWidget> ekran = yer;
    try {
        Oturum &oturum = OturumKapsami::oku();
        // Caught below, so without a session the user sees "PDF oluşturulamadı: Oturum açık
        // değil."
        if (!oturum.profil())
            throw std::runtime_error("Oturum açık değil.");
        const Profil profil = *oturum.profil();
        const PdfYaziTipleri yaziTipleri = RaporBasligi::yaziTipleriYukle();
        const std::optional<QByteArray> logo = oturum.logo();
        // The frame holds what was true when the preview opened.
        BaskiOnizleme::BelgeIslemi islem = [=](const PdfDuzeni &duzen) {
            // Can run again with another layout; the names, fonts and logo are the captured
            // copies, and only duzen differs.
            return pdf_raporlari::olustur(kurucu, cerceve(profil, yaziTipleri, logo, yardimcilar, duzen));
        };
        if (!ekran)
            co_return;
        auto *onizleme = new BaskiOnizleme(ad, std::move(islem), cizelge);
        // The page's end is relayed by an object that outlives it.
        ortak::ayrinti::PencereBekleyici kapanis;
        // Queued, because destroyed is emitted from within the destructor: the coroutine resumes
        // only after that has finished.
        QObject::connect(onizleme, &QObject::destroyed, &kapanis, [&kapanis] { Q_EMIT kapanis.bitti(0); },
                         Qt::QueuedConnection);
        if (BolumYigini *yigin = BolumYigini::bul(ekran)) {
            yigin->sayfaAc(onizleme);
        } else {
            // Without this, closing the window would merely hide it, destroyed would not come and
            // the wait below would not end.
            onizleme->setAttribute(Qt::WA_DeleteOnClose);
            onizleme->setWindowTitle(QStringLiteral("Baskı önizleme"));
            onizleme->resize(1280, 860);
            onizleme->show();
        }
        co_await qCoro(&kapanis, &ortak::ayrinti::PencereBekleyici::bitti);
    } catch (const std::exception &h) {
        // The screen may have gone by now; then there is nowhere to show the message.
        if (ekran)
            ortak::bildir(ekran, QStringLiteral("PDF oluşturulamadı: ") + QString::fromUtf8(h.what()), true);
    }
}

QCoro::Task<> raporPdfAc(QWidget *yer, QString ad, PdfKurucu kurucu, QMap<QString, QString> yardimcilar,
                         bool cizelge)
{
    co_await pdfAc(yer, std::move(ad), std::move(kurucu), std::move(yardimcilar), cizelge);
}

} // namespace raporlar_ekrani
