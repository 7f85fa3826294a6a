/*
 * Puts up the program's short notices and its questions, and holds the password field and the
 * tinted box. A notice is a child widget of the window, found again by its object name, so a new
 * one first takes the old one away. A question is a dialog built from a shared frame and result
 * buttons, then awaited in a coroutine; the code of the pressed button becomes the answer. The two
 * functions that write a record hand such a question to `ButunKayit::yaz` as a callback. They hold
 * the screen through a QPointer, since it may be gone while the write is awaited.
 */
#include "bilesenler/kutular.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The window a notice shows in: a dialog's notice goes to the window beneath
// it, where it covers none of the dialog's buttons.
QWidget *bildirimPenceresi(QWidget *baglam)
{
    QWidget *pencere = baglam->window();
    // Dialogs opened over dialogs are climbed one by one. One without a parent ends the climb and
    // shows the notice itself.
    while (qobject_cast<QDialog *>(pencere) && pencere->parentWidget())
        pencere = pencere->parentWidget()->window();
    return pencere;
}

// The widget's rectangle in screen coordinates, so that controls with different parents fit in one
// list; `konumla` maps them back into the window.
QRect genelYer(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Where the controls stand that a notice keeps clear of, on the screen: the
// one just pressed (where it stood, should a rebuild have replaced it) and
// the one with the keyboard focus, each with the controls in a row beside
// it, which the user is likely to take next. Pages and lists, taller than a
// third of the window, are not counted.
QList<QRect> korunanlar(QWidget *pencere)
{
    QList<QRect> sonuc;
    const auto ekle = [&](const QRect &r) {
        // An empty rectangle is dropped here, so the calls below need not check. In a window 900
        // high, a control up to 300 high counts.
        if (r.isValid() && r.height() <= pencere->height() / 3)
            sonuc << r;
    };
    ekle(PencereDuzeni::sonBasilanYer());
    // The window's own focus too: while it is not the active window (a
    // dialog over it just closed, and the system has not given it back the
    // keyboard yet) the application has no focus widget.
    for (QWidget *w : {PencereDuzeni::sonBasilan(), QApplication::focusWidget(), pencere->focusWidget()}) {
        // A source may be null or the window itself. The same control may also come twice, which
        // only gives `konumla` one more rectangle to test.
        if (!w || w->window() != pencere || w == pencere || !w->isVisible())
            continue;
        // When the widget is a label or an icon inside a button, the whole button has to stay
        // free.
        if (auto *dugme = qobject_cast<QAbstractButton *>(w->parentWidget()))
            w = dugme;
        ekle(genelYer(w));
        const QWidget *ust = w->parentWidget();
        if (!ust || ust == pencere)
            continue;
        // `geometry()` is relative to the parent, so it can be compared only with the parent's
        // other direct children.
        const QRect satir = w->geometry();
        // A sibling is in the row when the two overlap in height: beside a control from 100 to
        // 139, one from 120 to 159 counts and one starting at 139 does not. Strong and wheel focus
        // contain the `ClickFocus` bit too; plain labels lack it.
        for (QWidget *k : ust->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (k != w && k->isVisible() && (k->focusPolicy() & Qt::ClickFocus) && k->geometry().top() < satir.bottom()
                && k->geometry().bottom() > satir.top())
                ekle(genelYer(k));
        }
    }
    return sonuc;
}

// Shows the notification floating at the foot of a window and goes by itself.
// It takes the clicks that land on it: nothing it covers is pressed through
// it.
class Bildirim : public QWidget
{
public:
    Bildirim(QWidget *pencere, const QString &metin, std::optional<QColor> zemin, int sure = 4000,
             const QString &eylem = {}, std::function<void()> tikla = {})
        : QWidget(pencere)
        , zemin_(zemin)
    {
        // `bildirimiGizle` finds the notice by this name; clearing the name takes the notice out
        // of its reach.
        setObjectName(QStringLiteral("ortak_bildirim"));
        auto *d = new QHBoxLayout(this);
        d->setContentsMargins(18, 14, 18, 14);
        metin_ = ortak::duzEtiket(metin, AppTheme::yazi(14, 500), this);
        metin_->setWordWrap(true);
        ortak::renkVer(metin_, Qt::white);
        d->addWidget(metin_, 1);
        // Read once, before the notice shows; later resizes place it by these same rectangles.
        korunan_ = korunanlar(pencere);
        if (!eylem.isEmpty()) {
            auto *dugme = new QPushButton(eylem, this);
            dugme->setObjectName(QStringLiteral("bildirim_eylemi"));
            dugme->setCursor(Qt::PointingHandCursor);
            dugme->setFont(AppTheme::yazi(14, 700));
            dugme->setStyleSheet(QStringLiteral("QPushButton { color: white; }"));
            ortak::rolVer(dugme, DugmeRolu::metin);
            // The notice hides and loses its name before `tikla` runs, so a `bildir` called from
            // there does not find it again. `deleteLater` is needed because this runs inside the
            // button's own signal: deleting at once would destroy the button and this lambda while
            // both are in use.
            QObject::connect(dugme, &QPushButton::clicked, this, [this, tikla = std::move(tikla)] {
                hide();
                setObjectName(QString());
                deleteLater();
                if (tikla)
                    tikla();
            });
            d->addWidget(dugme);
        }
        // The notice is in no layout of the window, so it follows a resize through this filter. Qt
        // drops the filter when the notice is destroyed.
        pencere->installEventFilter(this);
        konumla();
        // A child added to a window already on screen stays hidden until `show`; `raise` then puts
        // it above its siblings.
        show();
        raise();
        // With `this` as the context, the timer does nothing when the notice was deleted earlier.
        QTimer::singleShot(sure, this, [this] { deleteLater(); });
    }

    QString metin() const { return metin_->text(); }

protected:
    bool eventFilter(QObject *, QEvent *olay) override
    {
        if (olay->type() == QEvent::Resize)
            konumla();
        // The window still has to handle its own resize, so no event is held back.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Without a colour of its own the notice takes the theme's, looked up at each paint, so a
        // repaint after a theme switch shows the new one.
        p.setBrush(zemin_.value_or(AppTheme::renkler(AppColors::dark(this)).bildirim));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

    // A mouse event that a widget ignores goes on to its parent; accepting these three ends them
    // at the notice.
    void mousePressEvent(QMouseEvent *olay) override { olay->accept(); }
    void mouseReleaseEvent(QMouseEvent *olay) override { olay->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *olay) override { olay->accept(); }

private:
    void konumla()
    {
        const QWidget *pencere = parentWidget();
        // Leaves 24 px free at either side of a narrow window: 500 wide gives 452, while 1000 wide
        // gives the full 560.
        const int genislik = std::min(560, pencere->width() - 48);
        // The 36 are the layout's two side margins of 18. The width has to be fixed before
        // `adjustSize`, which then finds the height the wrapped text needs.
        metin_->setMaximumWidth(genislik - 36);
        setFixedWidth(genislik);
        adjustSize();
        // At the foot of the window; above the controls it keeps clear of
        // when they are there.
        QRect yer((pencere->width() - width()) / 2, pencere->height() - height() - 24, width(), height());
        const int ilk = yer.top();
        // Moving above one control can land the notice on another, so the list is gone through
        // again until nothing moves. Example: a notice 50 high in a window 800 high starts at 726
        // to 775; a control at 740 moves its bottom to 728 and its top to 679. A move always goes
        // up, since an overlapping notice ends at `alan.top() - 8` or lower, so the loop ends.
        for (bool kaydi = true; kaydi;) {
            kaydi = false;
            for (const QRect &k : std::as_const(korunan_)) {
                const QRect alan(pencere->mapFromGlobal(k.topLeft()), k.size());
                if (alan.adjusted(-8, -8, 8, 8).intersects(yer)) {
                    yer.moveBottom(alan.top() - 12);
                    kaydi = true;
                }
            }
            // There is no room above the controls: the notice returns to the foot and covers them
            // rather than leaving the window at the top.
            if (yer.top() < 12) {
                yer.moveTop(ilk);
                break;
            }
        }
        move(yer.topLeft());
    }

    std::optional<QColor> zemin_;
    // In screen coordinates, as taken at creation; `konumla` converts them on each run.
    QList<QRect> korunan_;
    QLabel *metin_;
};

} // namespace

namespace ortak {

void bildirimiGizle(QWidget *baglam)
{
    if (!baglam)
        return;
    QWidget *pencere = bildirimPenceresi(baglam);
    for (QWidget *eski : pencere->findChildren<QWidget *>(QStringLiteral("ortak_bildirim"), Qt::FindDirectChildrenOnly)) {
        // Hidden at once, since `deleteLater` waits for the event loop; the name is cleared so
        // that a second call in the same turn passes over it.
        eski->hide();
        eski->setObjectName(QString());
        eski->deleteLater();
    }
}

void bildir(QWidget *baglam, const QString &metin, bool hata)
{
    if (!baglam)
        return;
    bildirimiGizle(baglam);
    // The window owns the notice, which deletes itself when its time is up. Without `hata` no
    // colour is given and the theme's applies.
    new Bildirim(bildirimPenceresi(baglam), metin,
                 hata ? std::optional<QColor>(QColor::fromRgba(AppTheme::kirmizi)) : std::nullopt);
}

void bildir(QWidget *baglam, const QString &metin, const QColor &renk, const QString &eylem,
            std::function<void()> tikla, std::chrono::milliseconds sure)
{
    if (!baglam)
        return;
    bildirimiGizle(baglam);
    // An empty `eylem` gives no button, and `tikla` then never runs.
    new Bildirim(bildirimPenceresi(baglam), metin, renk, int(sure.count()), eylem, std::move(tikla));
}

namespace {

// The question's window with its title, text and note, and the row its
// buttons go in; the buttons are the caller's.
std::pair<QDialog *, QHBoxLayout *> soruPenceresi(QWidget *baglam, const QString &baslik, const QString &metin,
                                                  std::optional<Ikon> ikon, const QString &ek)
{
    auto *pencere = new QDialog(baglam ? baglam->window() : nullptr);
    pencere->setObjectName(QStringLiteral("ortak_soru"));
    // The dialog deletes itself when it closes, so the callers keep it in a QPointer across their
    // wait.
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    pencere->setWindowTitle(baslik);
    pencere->setMinimumWidth(420);
    auto *d = new QVBoxLayout(pencere);
    d->setContentsMargins(24, 24, 24, 18);
    d->setSpacing(14);
    // The colours follow a switch of the theme while the question is open.
    if (ikon) {
        auto *ikonEtiketi = new QLabel(pencere);
        ortak::ikonVer(ikonEtiketi, *ikon, 28, ortak::TemaRengi::vurguYazi);
        ikonEtiketi->setAlignment(Qt::AlignHCenter);
        d->addWidget(ikonEtiketi);
    }
    QLabel *b = ortak::duzEtiket(baslik, AppTheme::yazi(18, 700, -0.3), pencere);
    b->setObjectName(QStringLiteral("baslik"));
    b->setWordWrap(true);
    if (ikon)
        b->setAlignment(Qt::AlignHCenter);
    d->addWidget(b);
    // An empty text gets no label at all, as even an empty label would add one more gap of the
    // layout's spacing.
    if (!metin.isEmpty()) {
        QLabel *m = ortak::duzEtiket(metin, AppTheme::yazi(14, 400), pencere);
        m->setObjectName(QStringLiteral("metin"));
        m->setWordWrap(true);
        ortak::temaRengiVer(m, ortak::TemaRengi::ikincilYazi);
        d->addWidget(m);
    }
    if (!ek.isEmpty()) {
        QLabel *e = ortak::duzEtiket(ek, AppTheme::yazi(12, 400), pencere);
        e->setObjectName(QStringLiteral("ek"));
        e->setWordWrap(true);
        ortak::temaRengiVer(e, ortak::TemaRengi::ikincilYazi);
        d->addWidget(e);
    }
    auto *dugmeler = new QHBoxLayout;
    // The stretch comes first and pushes the buttons to the end of the row, in the order they are
    // added.
    dugmeler->addStretch();
    d->addLayout(dugmeler);
    return {pencere, dugmeler};
}

// A button of the question that ends it with `sonuc`.
QPushButton *soruDugmesi(QDialog *pencere, QHBoxLayout *dugmeler, const QString &metin, DugmeRolu rol,
                         const QString &ad, int sonuc, std::optional<QColor> renk = std::nullopt)
{
    auto *dugme = ortak::dugme(metin, rol, std::nullopt, renk, pencere);
    dugme->setObjectName(ad);
    // The button the user tabbed to takes a Return.
    dugme->setAutoDefault(true);
    // `done` closes the dialog with this code, which the waiting coroutine compares to find the
    // answer.
    QObject::connect(dugme, &QPushButton::clicked, pencere, [pencere, sonuc] { pencere->done(sonuc); });
    dugmeler->addWidget(dugme);
    return dugme;
}

} // namespace

void iptaldenBaslar(QPushButton *vazgec)
{
    // Both are needed: the default button takes a Return pressed while the focus is on no other
    // button, and the focused button takes the Space.
    vazgec->setDefault(true);
    vazgec->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<bool> sor(QWidget *baglam, const QString &baslik, const QString &metin, const QString &vazgec,
                      const QString &onay, std::optional<Ikon> ikon, std::optional<QColor> onayRengi, const QString &ek)
{
    const auto [soru, dugmeler] = soruPenceresi(baglam, baslik, metin, ikon, ek);
    QPointer<QDialog> pencere = soru;
    QPushButton *hayir = soruDugmesi(pencere, dugmeler, vazgec, DugmeRolu::metin, QStringLiteral("vazgec"),
                                     QDialog::Rejected);
    soruDugmesi(pencere, dugmeler, onay, DugmeRolu::birincil, QStringLiteral("onay"), QDialog::Accepted, onayRengi);
    iptaldenBaslar(hayir);
    // The reference parameters are read only above this line: a caller that does not await at once
    // may have let its strings go by the time the coroutine resumes.
    const int sonuc = co_await pencereSonucu(pencere);
    // Escape ends a QDialog with `Rejected`, so dismissing the question counts as no.
    co_return sonuc == QDialog::Accepted;
}

QCoro::Task<Cakisma> cakismaSor(QWidget *baglam, const QString &kayit, const QString &ek)
{
    const auto [soru, dugmeler] = soruPenceresi(
        baglam, QStringLiteral("Kayıt başka bir yerden değişti"),
        kayit + QStringLiteral(" siz düzenlerken başka bir yerden değişti. Kaydederseniz oradaki değişikliklerin "
                               "yerine sizinkiler geçer; yeniden yüklerseniz buradaki değişiklikleriniz gider."),
        Ikon::hata, ek);
    QPointer<QDialog> pencere = soru;
    pencere->setObjectName(QStringLiteral("ortak_cakisma"));
    // The answers travel as the dialog's result codes: cast to int here, compared again below.
    QPushButton *hayir = soruDugmesi(pencere, dugmeler, QStringLiteral("Vazgeç"), DugmeRolu::metin,
                                     QStringLiteral("vazgec"), int(Cakisma::vazgec));
    soruDugmesi(pencere, dugmeler, QStringLiteral("Yeniden yükle"), DugmeRolu::cerceveli,
                QStringLiteral("yenidenYukle"), int(Cakisma::yenidenYukle));
    soruDugmesi(pencere, dugmeler, QStringLiteral("Yine de kaydet"), DugmeRolu::birincil, QStringLiteral("ustuneYaz"),
                int(Cakisma::ustuneYaz));
    iptaldenBaslar(hayir);
    const int sonuc = co_await pencereSonucu(pencere);
    // A code other than the two named ones becomes `vazgec`, so an unexpected result never picks a
    // reload or a save.
    co_return sonuc == int(Cakisma::yenidenYukle) ? Cakisma::yenidenYukle
        : sonuc == int(Cakisma::ustuneYaz)        ? Cakisma::ustuneYaz
                                                  : Cakisma::vazgec;
}

QCoro::Task<ButunKayit::Sonuc> butunKaydiYaz(QWidget *baglam, ButunKayit &kayit, ButunKayit::Yazma yazma)
{
    // The screen may be destroyed while `yaz` is awaited; the pointer then reads null, and the
    // question answers `vazgec` without opening a dialog.
    const QPointer<QWidget> ben(baglam);
    const QString ad = kayit.ad();
    const ButunKayit::Soru sor = [ben, ad](const ButunKayit::Json &) -> QCoro::Task<Cakisma> {
        if (!ben)
            co_return Cakisma::vazgec;
        co_return co_await cakismaSor(ben, ad);
    };
    co_return co_await kayit.yaz(OturumKapsami::oku(), QPointer<QObject>(ben.data()), sor, std::move(yazma));
}

QCoro::Task<ButunKayit::Sonuc> gorulenKaydaYaz(QWidget *baglam, ButunKayit &kayit, GorulenDegisim degisim,
                                               ButunKayit::Yazma yazma)
{
    const QPointer<QWidget> ben(baglam);
    // What the user last saw: the loaded copy, then each question's.
    const auto gosterilen = std::make_shared<ButunKayit::Json>(kayit.yuklenenOzu().value_or(ButunKayit::Json()));
    // Refers to `kayit` itself, not to a copy: the caller must keep the record alive until the
    // write ends. The question calls this only after it has found `ben` alive.
    const ButunKayit::Ozu ozu = [&kayit](const ButunKayit::Json &okunan) { return kayit.oz(okunan); };
    // The shared pointer lets one question leave what it showed for the next. With A loaded and B
    // on the service the first question compares A with B; if C is there when it is asked again,
    // it compares B with C.
    const ButunKayit::Soru soru = [ben, ozu, degisim, gosterilen](const ButunKayit::Json &taze) -> QCoro::Task<Cakisma> {
        if (!ben)
            co_return Cakisma::vazgec;
        ButunKayit::Json simdi = ozu(taze);
        // A null reduction stands for a record that is gone: there is nothing to ask, so the user
        // is told and the answer is to reload.
        if (simdi.is_null()) {
            bildir(ben, degisim.gitti, true);
            co_return Cakisma::yenidenYukle;
        }
        // The text has to be made before the next line overwrites the copy it compares with.
        const QString metin = degisim.metin(*gosterilen, simdi);
        *gosterilen = std::move(simdi);
        const std::optional<QColor> renk =
            degisim.kirmizi ? std::optional<QColor>(QColor::fromRgba(AppTheme::kirmizi)) : std::nullopt;
        const bool evet = co_await sor(ben, QStringLiteral("Kayıt başka bir yerden değişti"), metin,
                                       QStringLiteral("Vazgeç"), degisim.onay, std::nullopt, renk);
        // This question offers no reload; a refusal is plain `vazgec`.
        co_return evet ? Cakisma::ustuneYaz : Cakisma::vazgec;
    };
    co_return co_await kayit.yaz(OturumKapsami::oku(), QPointer<QObject>(ben.data()), soru, std::move(yazma));
}

} // namespace ortak

// --- SifreAlani

SifreAlani::SifreAlani(const QString &etiket, QWidget *ebeveyn)
    : QLineEdit(ebeveyn)
{
    setPlaceholderText(etiket);
    setAccessibleName(etiket);
    setEchoMode(QLineEdit::Password);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhSensitiveData);
    auto *kilit = addAction(QIcon(), QLineEdit::LeadingPosition);
    kilit->setObjectName(QStringLiteral("kilit"));
    kilit->setIcon(ortak::temaIkonu(Ikon::kilit, ortak::TemaRengi::ikincilYazi));
    goster_ = addAction(QIcon(), QLineEdit::TrailingPosition);
    goster_->setObjectName(QStringLiteral("goster"));
    connect(goster_, &QAction::triggered, this, &SifreAlani::gosterGizle);
    // Needs `goster_` to exist already, as it sets the action's first icon and texts.
    eylemiGuncelle();
}

void SifreAlani::gosterGizle()
{
    // `gizli_` is the state; the echo mode and the action are both set from it, so they cannot
    // disagree.
    gizli_ = !gizli_;
    setEchoMode(gizli_ ? QLineEdit::Password : QLineEdit::Normal);
    eylemiGuncelle();
}

void SifreAlani::eylemiGuncelle()
{
    // The icon shows the present state, while the tooltip names what a press will do: a closed eye
    // goes with "Şifreyi göster".
    goster_->setIcon(ortak::temaIkonu(gizli_ ? Ikon::gozKapali : Ikon::goz, ortak::TemaRengi::ikincilYazi));
    goster_->setToolTip(gizli_ ? QStringLiteral("Şifreyi göster") : QStringLiteral("Şifreyi gizle"));
    goster_->setText(goster_->toolTip());
}

// --- BilgiKutusu

BilgiKutusu::BilgiKutusu(const QString &metin, const QColor &renk, Ikon ikon, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , renk_(renk)
    , ikon_(ikon)
{
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(12, 10, 12, 10);
    d->setSpacing(10);
    ikonEtiketi_ = new QLabel(this);
    ikonEtiketi_->setAlignment(Qt::AlignTop);
    d->addWidget(ikonEtiketi_, 0, Qt::AlignTop);
    metin_ = ortak::duzEtiket(metin, AppTheme::yazi(13.5, 500), this);
    metin_->setObjectName(QStringLiteral("metin"));
    metin_->setWordWrap(true);
    metin_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    d->addWidget(metin_, 1);
    // Both labels must exist by now. The icon's pixmap and the text's colour are fixed when set,
    // hence the second call at a theme change.
    renkleriGuncelle();
    ortak::temaDegisince(this, [this] { renkleriGuncelle(); });
}

void BilgiKutusu::setMetin(const QString &metin)
{
    metin_->setText(metin);
}

QString BilgiKutusu::metin() const
{
    return metin_->text();
}

void BilgiKutusu::tiklanabilirYap()
{
    tiklanabilir_ = true;
    setCursor(Qt::PointingHandCursor);
    metin_->setTextInteractionFlags(Qt::NoTextInteraction);
    // The labels cover most of the box; letting the mouse through them makes the press and the
    // release reach the box itself.
    for (QLabel *l : {ikonEtiketi_, metin_})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BilgiKutusu::mousePressEvent(QMouseEvent *olay)
{
    if (tiklanabilir_ && olay->button() == Qt::LeftButton)
        olay->accept();
    else
        QWidget::mousePressEvent(olay);
}

void BilgiKutusu::mouseReleaseEvent(QMouseEvent *olay)
{
    // The click counts only when the button is let go inside the box, so dragging off it before
    // releasing cancels.
    if (tiklanabilir_ && olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        Q_EMIT tiklandi();
    else
        QWidget::mouseReleaseEvent(olay);
}

void BilgiKutusu::renkleriGuncelle()
{
    const QColor on = AppColors::onTint(this, renk_);
    ortak::renkVer(metin_, on);
    ikonEtiketi_->setPixmap(ortak::ikonResmi(ikon_, 19, on));
}

void BilgiKutusu::paintEvent(QPaintEvent *)
{
    const bool koyu = AppColors::dark(this);
    Kutu k;
    // The fill and the edge are the box's own colour made transparent, stronger on a dark theme;
    // it is read at each paint.
    k.dolgu = AppColors::saydam(renk_, koyu ? 0.16 : 0.08);
    k.yaricap = 12;
    k.kenar = AppColors::saydam(renk_, koyu ? 0.40 : 0.25);
    k.kenarKalinligi = 1;
    QPainter p(this);
    k.ciz(p, QRectF(rect()));
}
