/*
 * Builds the dialogs and shared view pieces of the roster screens. A dialog that asks for a choice
 * writes it into a shared optional just before or as it is accepted, and `sonuc` hands that value
 * on once the window has closed, so a dismissed dialog gives none. The pieces for rebuilding a
 * screen go together in order: `Yerlesim` records where the controls stand, the old piece is taken
 * away with `eskisiKalksin` or `icerikKalksin`, and the new layout is compared with the record.
 * The person picker builds its rows once and from then on only hides and shows them.
 */
#include "ekranlar/nobet/nobet_pencereleri.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kisalan_liste.h"
#include "bilesenler/kutular.h"
#include "bilesenler/metin_formu.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "ekranlar/nobet/nobet_simgeleri.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel *baslikEtiketi(const QString &metin, QWidget *ebeveyn)
{
    QLabel *b = ortak::etiket(metin, AppTheme::yazi(17, 700, -0.2), ortak::TemaRengi::yazi,
                              ebeveyn);
    // The name is a handle as well: `menuSec` finds the title label by it to give it another font.
    b->setObjectName(QStringLiteral("baslik"));
    b->setWordWrap(true);
    return b;
}

// An entry of a menu: its title and the wrapping line under it decide its
// height, so the line is never drawn over the title or cut.
class MenuGirdisi : public QPushButton
{
public:
    explicit MenuGirdisi(QWidget *ebeveyn)
        : QPushButton(ebeveyn)
    {
        // A push button is fixed in height by default, which would hold an entry to one height
        // whatever its subtitle needs. Preferred, with height for width, lets the column give it
        // what its width asks for.
        QSizePolicy kural(QSizePolicy::Preferred, QSizePolicy::Preferred);
        kural.setHeightForWidth(true);
        setSizePolicy(kural);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override
    {
        // The layout has to be set before the entry is measured, as it is used here without a
        // check; `menuSec` sets it right after the constructor. With a minimum of 40, content that
        // needs 34 at this width gets 40, and content that needs 58 gets 58.
        return std::max(minimumHeight(), layout()->totalHeightForWidth(genislik));
    }
    // Both hints come from the layout because the entry's words stand in child labels: the
    // button's own text is empty and would give a size that has nothing to do with them.
    QSize sizeHint() const override { return layout()->totalSizeHint().expandedTo(minimumSize()); }
    QSize minimumSizeHint() const override { return layout()->totalMinimumSize(); }
};

// A dense row of a list of people: the name on one line, shortened with
// "…" to the row (the entry's tooltip holds it whole), over a line that
// always shows (a note, or where an acknowledgement stands), with an icon
// before them when given. `genislik` is the room of the row's text.
void kisiSatiri(QListWidget *liste, QListWidgetItem *oge, const QString &ad, const QString &alt, int genislik,
                const QPixmap &simge = {})
{
    auto *satir = new QWidget(liste);
    // The row lies over its list entry. Letting the mouse through leaves presses and clicks to the
    // list, whose `itemClicked` the person picker relies on.
    satir->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *yatay = new QHBoxLayout(satir);
    yatay->setContentsMargins(8, 5, 8, 5);
    yatay->setSpacing(10);
    // 16 is the left and right margin of 8 each. What remains must match the width the second line
    // is really laid out in, or the height worked out below is wrong.
    int metinGenisligi = genislik - 16;
    if (!simge.isNull()) {
        auto *s = new QLabel(satir);
        s->setObjectName(QStringLiteral("simge"));
        s->setPixmap(simge);
        yatay->addWidget(s, 0, Qt::AlignVCenter);
        // A pixmap's width counts device pixels: one of 40 at a ratio of 2 takes 20 on the row.
        // With the spacing of 10, a text width of 344 shrinks to 314.
        metinGenisligi -= int(simge.width() / simge.devicePixelRatio()) + yatay->spacing();
    }
    auto *d = new QVBoxLayout;
    d->setSpacing(1);
    auto *adEtiketi = new ortak::KisalanEtiket(ad, satir);
    adEtiketi->setObjectName(QStringLiteral("ad"));
    adEtiketi->setTextFormat(Qt::PlainText);
    adEtiketi->setFont(AppTheme::yazi(13.5, 600));
    ortak::temaRengiVer(adEtiketi, ortak::TemaRengi::yazi);
    d->addWidget(adEtiketi);
    // The list takes a row's height from the entry's size hint and not from the widget laid over
    // it, so the height is added up by hand. The 10 is the top and bottom margin of 5 each.
    int yukseklik = adEtiketi->sizeHint().height() + 10;
    if (!alt.isEmpty()) {
        QLabel *n = ortak::etiket(alt, AppTheme::yazi(11.5), ortak::TemaRengi::ikincilYazi, satir);
        n->setObjectName(QStringLiteral("alt_satir"));
        n->setWordWrap(true);
        d->addWidget(n);
        // The 1 is the spacing between the two lines; the wrapped height depends on the text width
        // left after the icon. Changing margins or spacing above means changing these numbers too.
        yukseklik += 1 + n->heightForWidth(metinGenisligi);
    }
    yatay->addLayout(d, 1);
    oge->setSizeHint(QSize(0, yukseklik));
    // The entry keeps its own text, and the list would draw it under the labels, so it is made
    // transparent.
    oge->setForeground(Qt::transparent);
    // The entry must already be in the list for the widget to be attached to it; both callers
    // create it with the list as its parent.
    liste->setItemWidget(oge, satir);
}

} // namespace

namespace nobet_cizelgesi_ekrani {

QPushButton *metinDugmesi(const QString &metin, QWidget *ebeveyn)
{
    QPushButton *d = ortak::dugme(metin, DugmeRolu::metin, std::nullopt, std::nullopt, ebeveyn);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter in a text field
    // could then press one of them.
    d->setAutoDefault(false);
    return d;
}

QVBoxLayout *pencereDuzeni(QDialog *p, const QString &baslik, const QString &ad)
{
    p->setObjectName(ad);
    p->setWindowTitle(baslik);
    auto *d = new QVBoxLayout(p);
    d->setContentsMargins(22, 20, 22, 14);
    d->setSpacing(10);
    d->addWidget(baslikEtiketi(baslik, p));
    return d;
}

Pencere pencere(QWidget *baglam, const QString &baslik, const QString &ad, int genislik)
{
    // Without a context the dialog has no parent. With one, it belongs to the whole window, so it
    // does not go when the widget that asked for it is rebuilt.
    auto *p = new QDialog(baglam ? baglam->window() : nullptr);
    // The window may be gone by the time the waiting code runs again, so an answer has to be kept
    // outside it, as the shared values in the functions below are.
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->setMinimumWidth(genislik);
    return {p, pencereDuzeni(p, baslik, ad)};
}

QHBoxLayout *dugmeSatiri(QDialog *p)
{
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    QPushButton *vazgec = metinDugmesi(QStringLiteral("Vazgeç"), p);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    // Rejecting leaves the shared answer untouched, which is how "Vazgeç" comes out as none.
    QObject::connect(vazgec, &QPushButton::clicked, p, &QDialog::reject);
    satir->addWidget(vazgec);
    return satir;
}

void yuklemeDurumu(QStackedLayout *icerik, QWidget *yukleniyor, QWidget *hataGorunumu,
                   const std::optional<QString> &hata, std::function<void()> tekrar)
{
    // Emptied on both paths: a retry starts without the old error, and a second failure does not
    // put another box under the first. `hataGorunumu` needs a layout of its own, and both views
    // must already be pages of `icerik`.
    ortak::duzeniBosalt(hataGorunumu->layout());
    if (!hata) {
        icerik->setCurrentWidget(yukleniyor);
        return;
    }
    hataGorunumu->layout()->addWidget(yuklemeHatasi(*hata, std::move(tekrar), hataGorunumu));
    icerik->setCurrentWidget(hataGorunumu);
}

ErtelenmisCagri::ErtelenmisCagri(QObject *sahip, std::function<void()> cagri)
    : sahip_(sahip)
    , cagri_(std::move(cagri))
{
}

void ErtelenmisCagri::iste()
{
    // Requests made while one is waiting fold into it: three calls of `iste` in one handler give a
    // single run.
    if (sirada_)
        return;
    sirada_ = true;
    // The queued call is dropped if `sahip_` is destroyed first, but it also uses this object,
    // which therefore has to live until the call has run or `sahip_` is gone.
    QMetaObject::invokeMethod(sahip_, [this] {
        // Cleared before the call, so that a request made from within `cagri_` queues another run
        // instead of being swallowed.
        sirada_ = false;
        cagri_();
    }, Qt::QueuedConnection);
}

void eskisiKalksin(QWidget *eski)
{
    eski->setAttribute(Qt::WA_TransparentForMouseEvents);
    eski->hide();
    // Taken from its parent at once, although deleted later: until then, a search through the
    // parent's children, such as the one `Yerlesim` makes, would still come across the old
    // controls.
    eski->setParent(nullptr);
    eski->deleteLater();
}

void icerikKalksin(QScrollArea *alan)
{
    QWidget *eski = alan->widget();
    if (!eski)
        return;
    // Set here as well as in `eskisiKalksin`, because `takeWidget` already takes the piece off the
    // screen before that function gets to it. `takeWidget` also hands over ownership, so the piece
    // has to be deleted by this side.
    eski->setAttribute(Qt::WA_TransparentForMouseEvents);
    alan->takeWidget();
    eskisiKalksin(eski);
}

namespace {

// A control of a piece: what takes a press on its own (a button, or a seat
// that shows the pointing hand).
bool yerlesimDenetimi(const QWidget *w)
{
    // `cursor()` gives the parent's cursor when a widget has none of its own. Without the test of
    // `WA_SetCursor`, every plain label inside a seat with the pointing hand would count as a
    // control too.
    return qobject_cast<const QAbstractButton *>(w) ||
           (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor);
}

QString yerlesimAdi(const QWidget *w, const QWidget *kok)
{
    // Control characters keep the parts from running together: name "ab" with text "c" must not
    // read the same as name "a" with text "bc".
    QString ad = QString::fromLatin1(w->metaObject()->className()) + QChar(0x1f) + w->objectName();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        ad += QChar(0x1f) + b->text();
    // Collects the ids from the control outwards and stops before `kok`, whose own ids are left
    // out. Two buttons alike in kind, name and text still differ when they stand in different
    // rows, say under id 7 and id 8.
    for (const QWidget *a = w; a && a != kok; a = a->parentWidget()) {
        for (const char *ozellik : {"kimlik", "kullaniciId"}) {
            if (const QVariant k = a->property(ozellik); k.isValid())
                ad += QChar(0x1e) + k.toString();
        }
    }
    return ad;
}

template <typename Islem>
void yerlesimiGez(const QWidget *kok, Islem &&islem)
{
    // Visibility is asked relative to `kok`, so controls hidden within it are skipped even if
    // `kok` itself is not on show yet. Places are in screen coordinates, which stay comparable
    // when the piece is replaced or scrolled between the two walks.
    for (const QWidget *w : kok->findChildren<QWidget *>()) {
        if (w->isVisibleTo(kok) && yerlesimDenetimi(w))
            islem(w, QRect(w->mapToGlobal(QPoint()), w->size()));
    }
}

} // namespace

Yerlesim::Yerlesim(const QWidget *kok)
{
    // To be taken before the rebuild, while the old controls still stand. Names can repeat, hence
    // a hash that keeps several places under one name.
    yerlesimiGez(kok, [&](const QWidget *w, const QRect &alan) { yerler_.insert(yerlesimAdi(w, kok), alan); });
}

void Yerlesim::yerDegisenleriBildir(QWidget *kok) const
{
    QRegion degisen;
    yerlesimiGez(kok, [&](const QWidget *w, const QRect &alan) {
        // A control that names its record is told from another record's by
        // that: marked here, the row a resting pointer is held on would be
        // taken for another's before the page scrolls it back.
        if (!basma_hedefi::kayitKimligi(w).isEmpty())
            return;
        // Name and place must both match. A button recorded at height 200 that now stands at 160
        // is marked, unless one of the same name stood at exactly that place before. A control
        // that is new altogether has no recorded place and is marked as well.
        if (!yerler_.contains(yerlesimAdi(w, kok), alan))
            degisen += QRect(kok->mapFromGlobal(alan.topLeft()), alan.size());
    });
    // The places are gathered into one region in the coordinates of `kok` and reported in one go;
    // when nothing has moved, nothing is reported.
    if (!degisen.isEmpty())
        ortak::icerikDegisti(kok, degisen);
}

QCoro::Task<bool> cikilsinMi(QWidget *sayfa, bool degisti)
{
    if (!degisti)
        co_return true;
    co_return co_await onayla(sayfa, QStringLiteral("Kaydedilmemiş değişiklik"),
                              QStringLiteral("Değişiklikler kaydedilmedi. Çıkılsın mı?"), QStringLiteral("Çık"));
}

void sayfayiKapat(QWidget *sayfa)
{
    // The first screen of a stack has nothing under it to go back to, so it is not taken off. It
    // falls through to the second branch and closes only if it is itself a window; otherwise
    // nothing happens.
    if (BolumYigini *y = BolumYigini::bul(sayfa); y && y->ilkEkran() != sayfa)
        BolumYigini::sayfaKapat(sayfa);
    else if (sayfa->isWindow())
        sayfa->close();
}

// The strings are taken by value because the coroutine's frame keeps them while it waits; a
// reference could outlive the caller's string.
QCoro::Task<bool> onayla(QWidget *baglam, QString baslik, QString metin, QString dugme)
{
    co_return co_await ortak::sor(baglam, baslik, metin, QStringLiteral("Vazgeç"), dugme);
}

QCoro::Task<std::optional<QString>> ogretmenSec(QWidget *baglam, QString baslik, QSet<QString> haric,
                                                SiraliHarita<QString, QString> kisiler, QSet<QString> bosta,
                                                QList<std::pair<QString, QString>> ekSecenekler,
                                                QMap<QString, QString> notlar, QString ustBaslik, QString arama)
{
    QPointer<OgretmenSecPenceresi> p =
        new OgretmenSecPenceresi(baglam ? baglam->window() : nullptr, baslik, std::move(haric), std::move(kisiler),
                                 std::move(bosta), ekSecenekler, std::move(notlar), std::move(ustBaslik),
                                 std::move(arama));
    p->setAttribute(Qt::WA_DeleteOnClose);
    auto cevap = std::make_shared<std::optional<QString>>();
    // The choice is copied out while the window still exists, since it is deleted on closing.
    // `accepted` is not emitted on a rejection, so the value then stays none.
    QObject::connect(p, &QDialog::accepted, p, [cevap, q = p.data()] { *cevap = q->secilen(); });
    co_return co_await sonuc<QString>(p, cevap);
}

OnYazim::OnYazim(QWidget *baglam)
    : pencere_(baglam ? baglam->window() : nullptr)
{
    // Installed on the application because the keys go to whatever has the focus, which can be any
    // widget of the window. Without a context `pencere_` is null and every key passes through.
    qApp->installEventFilter(this);
}

QString OnYazim::al()
{
    qApp->removeEventFilter(this);
    pencere_ = nullptr;
    // Hands over the text and leaves the buffer empty, so a second call returns an empty string.
    return std::exchange(metin_, QString());
}

bool OnYazim::eventFilter(QObject *nesne, QEvent *olay)
{
    // An application filter sees events of all objects, and a key press reaches the native window
    // object before the widget. The type is checked before the cast, and only the widget's event
    // is taken, so a letter is not counted twice.
    if (olay->type() != QEvent::KeyPress || !pencere_ || !nesne->isWidgetType() ||
        static_cast<QWidget *>(nesne)->window() != pencere_)
        return false;
    const auto *tus = static_cast<QKeyEvent *>(olay);
    // Shift is left out on purpose, as capitals need it; shortcuts with the other modifiers go on
    // to the window.
    if (tus->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Corrects what was typed so far. With nothing kept, Backspace goes on to the widget that has
    // the focus.
    if (tus->key() == Qt::Key_Backspace && !metin_.isEmpty()) {
        metin_.chop(1);
        return true;
    }
    const QString yazi = tus->text();
    // Enter, Tab and Escape carry control characters and arrow keys carry no text, so they go on
    // as usual. A space is printable: it is kept, and does not press the button that has the
    // focus.
    if (yazi.isEmpty() || !std::all_of(yazi.begin(), yazi.end(), [](QChar c) { return c.isPrint(); }))
        return false;
    metin_ += yazi;
    return true;
}

QCoro::Task<std::optional<QString>> menuSec(QWidget *baglam, QString baslik, QList<MenuSecenegi> secenekler)
{
    const auto [p, d] = pencere(baglam, baslik, QStringLiteral("koltuk_menusu"), 420);
    p->findChild<QLabel *>(QStringLiteral("baslik"))->setFont(AppTheme::yazi(16, 800));
    auto cevap = std::make_shared<std::optional<QString>>();
    for (const MenuSecenegi &s : secenekler) {
        auto *dugme = new MenuGirdisi(p);
        ortak::rolVer(dugme, DugmeRolu::metin);
        // The value doubles as the object name, which makes an entry findable by what it returns.
        dugme->setObjectName(s.deger);
        dugme->setAutoDefault(false);
        dugme->setCursor(Qt::PointingHandCursor);
        auto *ic = new QVBoxLayout(dugme);
        ic->setContentsMargins(12, 8, 12, 8);
        ic->setSpacing(2);
        QLabel *baslikEtiketi = ortak::etiket(s.baslik, AppTheme::yazi(14, 600), ortak::TemaRengi::yazi, dugme);
        // The button's own text colour reaches the labels inside it: the
        // red of a destructive entry is held by the label's style sheet.
        if (s.kirmizi)
            baslikEtiketi->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(AppTheme::kirmizi).name()));
        ic->addWidget(baslikEtiketi);
        if (!s.altBaslik.isEmpty()) {
            QLabel *alt = ortak::etiket(s.altBaslik, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, dugme);
            alt->setWordWrap(true);
            ic->addWidget(alt);
        }
        // This is the floor that `heightForWidth` of the entry applies to a title standing without
        // a subtitle.
        dugme->setMinimumHeight(40);
        // The answer is stored before `accept`, since accepting ends the wait and the value is
        // read after that. The value is copied into the handler because `s` is gone when the loop
        // moves on.
        QObject::connect(dugme, &QPushButton::clicked, p, [p, cevap, deger = s.deger] {
            *cevap = deger;
            p->accept();
        });
        d->addWidget(dugme);
    }
    co_return co_await sonuc<QString>(p, cevap);
}

QCoro::Task<std::optional<QString>> yerlestirSor(QWidget *baglam, QString baslik, QString metin)
{
    const auto [p, d] = pencere(baglam, baslik, QStringLiteral("yerlestir_sorusu"), 440);
    QLabel *m = ortak::etiket(metin, AppTheme::yazi(14), ortak::TemaRengi::ikincilYazi, p);
    m->setObjectName(QStringLiteral("metin"));
    m->setWordWrap(true);
    d->addWidget(m);
    auto cevap = std::make_shared<std::optional<QString>>();
    // The row already holds the stretch and "Vazgeç", so the two answers land to the right of it
    // in the order of the list below.
    QHBoxLayout *dugmeler = dugmeSatiri(p);
    for (const auto &[deger, etiket] : {std::pair{QStringLiteral("tasi"), QStringLiteral("Yalnız buraya taşı")},
                                        std::pair{QStringLiteral("ekle"), QStringLiteral("İkisine de baksın")}}) {
        QPushButton *dugme = ortak::dugme(etiket, deger == QLatin1String("ekle") ? DugmeRolu::birincil : DugmeRolu::metin,
                                          std::nullopt, std::nullopt, p);
        dugme->setObjectName(deger);
        dugme->setAutoDefault(false);
        // Copies the value by name: the loop's own variable refers into a temporary list that ends
        // with the loop, long before a click.
        QObject::connect(dugme, &QPushButton::clicked, p, [p, cevap, deger = deger] {
            *cevap = deger;
            p->accept();
        });
        dugmeler->addWidget(dugme);
    }
    d->addLayout(dugmeler);
    co_return co_await sonuc<QString>(p, cevap);
}

QCoro::Task<std::optional<ImzaCevabi>> imzaSor(QWidget *baglam, QString kayitli, QStringList adaylar, bool pansiyon)
{
    auto *ek = new QWidget;
    auto *d = new QVBoxLayout(ek);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(10);
    auto *cipler = new QWidget(ek);
    auto *cipSatirlari = new QVBoxLayout(cipler);
    cipSatirlari->setContentsMargins(0, 0, 0, 0);
    cipSatirlari->setSpacing(6);
    QList<SelectPill *> secimler;
    // The chips fill lines of the form's width (440) one after the other; a
    // name longer than a line stands alone on its own, shortened with "…".
    QHBoxLayout *cipSatiri = nullptr;
    // The width used on the current line. With chips of 200, 180 and 100 the first makes it 200,
    // the second 386 with its gap of 6, and the third would reach 492, over 440, so it opens a new
    // line.
    int dolu = 0;
    for (const QString &ad : std::as_const(adaylar)) {
        auto *c = new SelectPill(ad, QColor::fromRgba(AppTheme::vurgu), false, std::nullopt, cipler);
        c->setObjectName(QStringLiteral("imza_adayi"));
        c->setToolTip(duz_metin::ipucu(ad));
        const int en = c->sizeHint().width();
        if (!cipSatiri || dolu + 6 + en > 440) {
            // The stretch at the end of a finished line keeps its chips at the left at their own
            // width; the last line gets its own after the loop.
            if (cipSatiri)
                cipSatiri->addStretch();
            cipSatiri = new QHBoxLayout;
            cipSatiri->setSpacing(6);
            cipSatirlari->addLayout(cipSatiri);
            // Cancels the gap added just below, since the first chip of a line has none before it:
            // -6 + 6 + 100 gives 100.
            dolu = -6;
        }
        dolu += 6 + en;
        secimler << c;
        cipSatiri->addWidget(c);
    }
    if (cipSatiri)
        cipSatiri->addStretch();
    cipler->setVisible(!adaylar.isEmpty());
    d->addWidget(cipler);
    auto *hep = new QCheckBox(QStringLiteral("Bundan sonra hep bu isim"), ek);
    hep->setObjectName(QStringLiteral("hep_bu_isim"));
    // Ticked at first only when no name is stored yet. With a stored name, replacing it for good
    // takes a deliberate tick.
    hep->setChecked(kayitli.isEmpty());
    d->addWidget(hep);
    QLabel *aciklama = ortak::etiket(pansiyon ? QStringLiteral("Okul ayarlarında pansiyondan sorumlu müdür yardımcısı olur.")
                                              : QStringLiteral("Okul ayarlarında nöbet çizelgesinden sorumlu müdür "
                                                               "yardımcısı olur."),
                                     AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, ek);
    aciklama->setWordWrap(true);
    d->addWidget(aciklama);

    QPointer<MetinFormu> p = new MetinFormu(baglam ? baglam->window() : nullptr,
                                            {{QStringLiteral("Ad soyad"), kayitli, false}},
                                            QStringLiteral("İmzalayacak müdür yardımcısı"),
                                            QStringLiteral("Boş bırakılırsa imza yeri noktalı çıkar"),
                                            QStringLiteral("Devam"), ek);
    p->setObjectName(QStringLiteral("imza_sor"));
    p->setAttribute(Qt::WA_DeleteOnClose);
    QLineEdit *alan = p->kontroller().front();
    // The text field is the single source of the choice: a chip shows as chosen when its name
    // equals the trimmed text, so typing a name in full marks its chip and editing it further
    // unmarks it.
    const auto secimleriGuncelle = [alan, secimler] {
        for (SelectPill *c : secimler)
            c->setSecili(alan->text().trimmed() == c->text());
    };
    QObject::connect(alan, &QLineEdit::textChanged, alan, secimleriGuncelle);
    for (SelectPill *c : std::as_const(secimler))
        QObject::connect(c, &QAbstractButton::clicked, alan, [alan, c] { alan->setText(c->text()); });
    // Run once by hand, because the stored name was in the field before the signal was connected.
    secimleriGuncelle();
    auto cevap = std::make_shared<std::optional<ImzaCevabi>>();
    // An accepted empty name is an answer and differs from none, which means cancelled. `value(0)`
    // gives an empty string if the form returns no values at all.
    QObject::connect(p, &QDialog::accepted, p, [cevap, q = p.data(), hep] {
        *cevap = ImzaCevabi{q->sonuc().value(0), hep->isChecked()};
    });
    co_return co_await sonuc<ImzaCevabi>(p, cevap);
}

QCoro::Task<> tebligListesi(QWidget *baglam, QString baslik, int surum,
                            QList<HaftalikNobetEkraniState::TebligSatiri> satirlar)
{
    const auto [p, d] = pencere(baglam, baslik, QStringLiteral("teblig_listesi"), 420);
    // Together with the minimum from `pencere` this fixes the width at 420. The row width below is
    // reckoned from that number, so the wrapped heights hold only while the dialog cannot grow.
    p->setMaximumWidth(420);
    auto *liste = new QListWidget(p);
    liste->setObjectName(QStringLiteral("teblig_satirlari"));
    liste->setSelectionMode(QAbstractItemView::NoSelection);
    liste->setFrameShape(QFrame::NoFrame);
    kisalan_liste::sigdir(liste);
    QLabel *not_ = ortak::etiket(QStringLiteral("Çizelge her değiştiğinde (sürüm ") % QString::number(surum) %
                                     QStringLiteral(") öğretmenler yeniden tebliğ eder."),
                                 AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, p);
    not_->setWordWrap(true);
    d->addWidget(not_);
    d->addSpacing(8);
    // The dialog's width less its margins and the list's scroll bar.
    const int genislik = 420 - 44 - liste->verticalScrollBar()->sizeHint().width();
    // The entry's own text carries name and status for the tooltip, while `kisiSatiri` draws the
    // two as labels. A missing time is what makes a person count as still awaited.
    for (const auto &s : satirlar) {
        const bool etti = s.zaman.has_value();
        const QString durum = etti ? QStringLiteral("Tebliğ etti: ") + saatliTarih(*s.zaman) : QStringLiteral("Bekleniyor");
        auto *oge = new QListWidgetItem(s.ad + QLatin1Char('\n') + durum, liste);
        oge->setData(Qt::UserRole, s.ad);
        kisalan_liste::ipucuVer(oge, oge->text());
        kisiSatiri(liste, oge, s.ad, durum, genislik,
                   ortak::ikonResmi(etti ? Ikon::onay : Ikon::saat, 20,
                                    QColor::fromRgba(etti ? AppTheme::yesil : AppTheme::kehribar)));
    }
    // Everybody in view at once, up to most of the screen's height.
    int yukseklik = 2 * liste->frameWidth();
    // Adds up the size hints that `kisiSatiri` set, so this must come after the rows are filled.
    for (int i = 0; i < liste->count(); ++i)
        yukseklik += liste->sizeHintForRow(i);
    // With 900 of usable screen height the cap is 540: rows of 300 in all get 300, rows of 800 get
    // 540 and the list scrolls.
    liste->setMinimumHeight(std::min(yukseklik, p->screen()->availableGeometry().height() * 3 / 5));
    d->addWidget(liste);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    QPushButton *kapat = metinDugmesi(QStringLiteral("Kapat"), p);
    kapat->setObjectName(QStringLiteral("kapat"));
    QObject::connect(kapat, &QPushButton::clicked, p, &QDialog::accept);
    dugmeler->addWidget(kapat);
    d->addLayout(dugmeler);
    // There is no answer to pass on, so the close is awaited directly and every way of closing
    // ends it alike.
    co_await ortak::pencereSonucu(p);
}

QString saatliTarih(const QDateTime &an)
{
    // Written in the time zone that `an` carries, with no conversion here. An invalid time gives
    // an empty string.
    return an.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QWidget *yuklemeHatasi(const QString &hata, std::function<void()> tekrar, QWidget *ebeveyn)
{
    auto *govde = new FormGovdesi(false, ebeveyn);
    govde->setObjectName(QStringLiteral("yukleme_hatasi"));
    govde->ekle(new BilgiKutusu(hata, QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, govde));
    govde->boslukEkle(14);
    auto *dugme = ortak::dugme(QStringLiteral("Tekrar dene"), DugmeRolu::cerceveli, Ikon::yenile, std::nullopt, govde);
    dugme->setObjectName(QStringLiteral("tekrar_dene"));
    // Tied to `govde`, so the retry cannot be called through this button once the view has been
    // deleted.
    QObject::connect(dugme, &QPushButton::clicked, govde, std::move(tekrar));
    govde->ekle(dugme);
    return govde;
}

QWidget *ustCubuk(const QString &ust, const QString &baslik, const QList<QWidget *> &eylemler,
                  std::function<void()> geri, QWidget *ebeveyn)
{
    auto *cubuk = new QWidget(ebeveyn);
    cubuk->setObjectName(QStringLiteral("ust_cubuk"));
    auto *d = new QHBoxLayout(cubuk);
    d->setContentsMargins(12, 10, 12, 6);
    d->setSpacing(6);
    // An empty function means there is nowhere to go back to, and the button is left out
    // altogether.
    if (geri) {
        auto *g = new QToolButton(cubuk);
        g->setObjectName(QStringLiteral("geri"));
        ortak::rolVer(g, DugmeRolu::ikon, ortak::TemaRengi::yazi);
        ortak::ikonVer(g, Ikon::geri, 22);
        g->setAutoRaise(true);
        g->setToolTip(QStringLiteral("Geri"));
        QObject::connect(g, &QToolButton::clicked, cubuk, std::move(geri));
        d->addWidget(g);
    }
    // The heading takes all spare width, which pushes the actions to the right edge.
    d->addWidget(new UstBaslik(ust, baslik, cubuk), 1);
    for (QWidget *e : eylemler) {
        // The bar becomes the owner of the actions, so they are deleted with it; the list must
        // hold no null.
        e->setParent(cubuk);
        d->addWidget(e);
    }
    return cubuk;
}

} // namespace nobet_cizelgesi_ekrani

// ---- OgretmenSecPenceresi

using nobet_cizelgesi_ekrani::metinDugmesi;

OgretmenSecPenceresi::OgretmenSecPenceresi(QWidget *ebeveyn, const QString &baslik, QSet<QString> haric,
                                           SiraliHarita<QString, QString> kisiler, QSet<QString> bosta,
                                           const QList<std::pair<QString, QString>> &ekSecenekler,
                                           QMap<QString, QString> notlar, QString ustBaslik, QString arama)
    : QDialog(ebeveyn)
    , haric_(std::move(haric))
    , kisiler_(std::move(kisiler))
    , bosta_(std::move(bosta))
    , notlar_(std::move(notlar))
    , ustBaslik_(std::move(ustBaslik))
    , arama_(new QLineEdit(this))
    , liste_(new QListWidget(this))
{
    setObjectName(QStringLiteral("ogretmen_sec"));
    setWindowTitle(baslik);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(20, 18, 20, 14);
    d->setSpacing(10);
    d->addWidget(baslikEtiketi(baslik, this));
    auto *govde = new QWidget(this);
    // A fixed size keeps the window still while a search hides rows, and the row width in
    // `listele` counts on the 420.
    govde->setFixedSize(420, 420);
    auto *g = new QVBoxLayout(govde);
    g->setContentsMargins(0, 0, 0, 0);
    arama_->setPlaceholderText(QStringLiteral("Öğretmen ara"));
    arama_->setAccessibleName(QStringLiteral("Öğretmen ara"));
    arama_->setClearButtonEnabled(true);
    arama_->addAction(ortak::temaIkonu(nobet_simgeleri::cizici(NobetSimgesi::ara), ortak::TemaRengi::ikincilYazi),
                      QLineEdit::LeadingPosition);
    g->addWidget(arama_);
    liste_->setFrameShape(QFrame::NoFrame);
    liste_->setUniformItemSizes(false);
    kisalan_liste::sigdir(liste_);
    g->addWidget(liste_, 1);
    d->addWidget(govde);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    for (const auto &[deger, etiket] : ekSecenekler) {
        QPushButton *b = metinDugmesi(etiket, this);
        b->setObjectName(deger);
        // Extra options end in `sec` just like people, so the caller has to tell an option's value
        // from a user id.
        connect(b, &QPushButton::clicked, this, [this, deger = deger] { sec(deger); });
        dugmeler->addWidget(b);
    }
    QPushButton *vazgec = metinDugmesi(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    dugmeler->addWidget(vazgec);
    d->addLayout(dugmeler);

    // Set before the signal is connected, so `suz` does not run over a list that is still empty;
    // `listele` applies this text at its end.
    arama_->setText(arama);
    connect(arama_, &QLineEdit::textChanged, this, &OgretmenSecPenceresi::suz);
    connect(liste_, &QListWidget::itemClicked, this, [this](QListWidgetItem *oge) {
        // Headings and the line for no match hold no id, so a click on them chooses nothing.
        const QString id = oge->data(Qt::UserRole).toString();
        if (!id.isEmpty())
            sec(id);
    });
    listele();
    arama_->setFocus();
}

void OgretmenSecPenceresi::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    // The dialog hands the search field the keyboard as a tab press does,
    // which selects its text: the letters typed before it opened would go
    // with the next one.
    QMetaObject::invokeMethod(arama_, [a = arama_] { a->deselect(); a->end(false); }, Qt::QueuedConnection);
}

void OgretmenSecPenceresi::sec(const QString &deger)
{
    // Stored first, because `accept` emits `accepted` right away and the handler in `ogretmenSec`
    // reads `secilen` there.
    secilen_ = deger;
    accept();
}

// Meant to run once, from the constructor: it adds rows without clearing, so a second call would
// double them.
void OgretmenSecPenceresi::listele()
{
    // Every candidate once, in the order the search keeps; a search hides
    // the rows it leaves out rather than building the list again, so that
    // the rows it shows are the ones that stood there (a hand clicks the
    // name it sees right after the letter it typed).
    const QList<nobet_cizelgesi_ekrani::SecimSatiri> hepsi =
        nobet_cizelgesi_ekrani::secimSatirlari(kisiler_, haric_, bosta_, ustBaslik_, QString());
    const QColor ikincil = AppColors::secondaryText(this);
    const auto baslik = [this, &ikincil](const QString &metin, const QString &tur) {
        auto *b = new QListWidgetItem(metin, liste_);
        b->setFlags(Qt::NoItemFlags);
        b->setFont(AppTheme::yazi(11, 800, 0.5));
        b->setForeground(ikincil);
        // Marks the row as something other than a person. People's rows leave this role unset, and
        // `suz` tells them apart by that.
        b->setData(satirTuru, tur);
    };
    // The list is 420 wide, less its scroll bar.
    const int genislik = 420 - liste_->verticalScrollBar()->sizeHint().width();
    bool ustVar = false;
    bool digerVar = false;
    for (const auto &s : hepsi) {
        const bool bostaMi = bosta_.contains(s.id);
        // Each heading goes in once, before the first person of its group, which counts on the
        // people of `bosta_` coming first. With A in `bosta_` and B and C outside it, the rows are
        // heading, A, heading, B, C; with `bosta_` empty there are no headings.
        if (bostaMi && !ustVar) {
            baslik(ustBaslik_, QStringLiteral("ust"));
            ustVar = true;
        } else if (!bostaMi && !bosta_.isEmpty() && !digerVar) {
            baslik(QStringLiteral("DİĞER ÖĞRETMENLER"), QStringLiteral("diger"));
            digerVar = true;
        }
        const QString not_ = notlar_.value(s.id);
        auto *oge = new QListWidgetItem(not_.isEmpty() ? s.ad : s.ad + QLatin1Char('\n') + not_, liste_);
        oge->setData(Qt::UserRole, s.id);
        kisalan_liste::ipucuVer(oge, oge->text());
        kisiSatiri(liste_, oge, s.ad, not_, genislik);
    }
    // The line for no match is always built, as the last row, and `suz` shows it only when the
    // search leaves nobody.
    auto *bos = new QListWidgetItem(QStringLiteral("Öğretmen bulunamadı."), liste_);
    bos->setFlags(Qt::NoItemFlags);
    bos->setForeground(ikincil);
    bos->setData(satirTuru, QStringLiteral("bos"));
    suz();
}

void OgretmenSecPenceresi::suz()
{
    // The same function that gave the full list decides who matches, now with the typed text, so
    // both agree on who is left out. Only membership is used here; the rows keep their order.
    const QList<nobet_cizelgesi_ekrani::SecimSatiri> gosterilen =
        nobet_cizelgesi_ekrani::secimSatirlari(kisiler_, haric_, bosta_, ustBaslik_, arama_->text());
    QSet<QString> kimler;
    bool ust = false;
    bool diger = false;
    for (const auto &s : gosterilen) {
        kimler.insert(s.id);
        // A heading is shown only when a remaining row calls for one, and the group of that row
        // tells which, so a group with no match loses its heading too.
        if (s.baslik)
            (bosta_.contains(s.id) ? ust : diger) = true;
    }
    for (int i = 0; i < liste_->count(); ++i) {
        const QListWidgetItem *oge = liste_->item(i);
        const QString tur = oge->data(satirTuru).toString();
        // Rows are judged by their kind first; one without a kind is a person and shows if the id
        // is among the matches.
        const bool goster = tur == QLatin1String("ust")     ? ust
                            : tur == QLatin1String("diger") ? diger
                            : tur == QLatin1String("bos")   ? gosterilen.isEmpty()
                                                            : kimler.contains(oge->data(Qt::UserRole).toString());
        liste_->setRowHidden(i, !goster);
    }
}
