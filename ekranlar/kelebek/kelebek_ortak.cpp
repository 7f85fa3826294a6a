/*
 * Builds the frame of a page and runs the server calls behind a screen's saves. A plain write goes
 * through yaz, while a whole record goes from butunYaz through sorarakYaz to ButunKayit::yaz,
 * which is handed both the question to ask and the write to run. A screen can be deleted while a
 * call is under way, so the writes hold it in a QPointer and look at it again after waiting. The
 * rest are helpers for labels, scrolling columns and keyboard focus in dialogs.
 */
#include "ekranlar/kelebek/kelebek_ortak.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "cekirdek/ortak/oturum.h"
#include "bilesenler/bolum_yigini.h"
#include "theme/app_theme.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

KelebekSayfasi::KelebekSayfasi(const QString &baslik, QWidget *ebeveyn) : QWidget(ebeveyn)
{
    duzen_ = new QVBoxLayout(this);
    duzen_->setContentsMargins(0, 0, 0, 0);
    duzen_->setSpacing(0);
    auto *cubuk = new QWidget(this);
    cubuk->setObjectName(QStringLiteral("kelebek_cubuk"));
    auto *cd = new QHBoxLayout(cubuk);
    cd->setContentsMargins(12, 10, 20, 10);
    cd->setSpacing(8);
    auto *geri = new QToolButton(cubuk);
    geri->setObjectName(QStringLiteral("geri"));
    geri->setAutoRaise(true);
    geri->setToolTip(QStringLiteral("Geri"));
    ortak::rolVer(geri, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    ortak::ikonVer(geri, Ikon::geri, 22);
    connect(geri, &QToolButton::clicked, this, &KelebekSayfasi::kapat);
    cd->addWidget(geri);
    baslik_ = kelebek_ortak::etiket(baslik, 20, 700, cubuk);
    baslik_->setObjectName(QStringLiteral("baslik"));
    baslik_->setTextInteractionFlags(Qt::NoTextInteraction);
    // The stretch gives the title the free width, so whatever a page adds to eylemler_ sits at the
    // right end of the bar.
    cd->addWidget(baslik_, 1);
    eylemler_ = new QHBoxLayout;
    eylemler_->setSpacing(6);
    cd->addLayout(eylemler_);
    duzen_->addWidget(cubuk);
}

void KelebekSayfasi::setBaslik(const QString &baslik)
{
    baslik_->setText(baslik);
}

QString KelebekSayfasi::baslik() const
{
    return baslik_->text();
}

// The page has no body until the first call. Do not pass the present body again: it would be put
// back while already due for deletion.
void KelebekSayfasi::govdeAyarla(QWidget *govde)
{
    // Hidden while it still stands in the page's layout: a part of the page
    // that goes, not an overlay whose closing would take the next press for
    // the second of a double click.
    if (govde_) {
        govde_->hide();
        duzen_->removeWidget(govde_);
        govde_->deleteLater();
    }
    govde_ = govde;
    duzen_->addWidget(govde_, 1);
}

// Outside a BolumYigini the page deletes itself, but only back in the event loop, so the click
// handler of its own back button can finish first.
void KelebekSayfasi::kapat()
{
    if (BolumYigini::bul(this))
        BolumYigini::sayfaKapat(this);
    else
        deleteLater();
}

namespace kelebek_ortak {

// Rethrows to learn the type, so `hata` must not be null. An ApiHatasi with 404 gives true;
// another status, or another kind of exception, gives false.
bool kayitYok(std::exception_ptr hata)
{
    try {
        std::rethrow_exception(hata);
    } catch (const ApiHatasi &h) {
        return h.durumKodu() == 404;
    } catch (...) {
    }
    return false;
}

QCoro::Task<bool> yaz(QWidget *ekran, Cagri cagri, std::optional<QString> basari, std::function<void(const Json &)> al,
                      std::function<void()> gitti)
{
    const Is is = [cagri] { return OturumKapsami::oku().istek(cagri); };
    co_return co_await yaz(ekran, is, std::move(basari), std::move(al), std::move(gitti));
}

QCoro::Task<bool> yaz(QWidget *ekran, Is is, std::optional<QString> basari, std::function<void(const Json &)> al,
                      std::function<void()> gitti)
{
    QPointer<QWidget> ben = ekran;
    bool yok = false;
    try {
        const Json yanit = co_await is();
        // False here does not mean that the write failed: the service may have taken it after the
        // screen went.
        if (!ben)
            co_return false;
        // Runs inside the try: when `al` raises, `basari` is not shown and the caller gets false.
        al(yanit);
        if (basari)
            ortak::bildir(ben, *basari);
        co_return true;
    } catch (...) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(std::current_exception()), true);
        // Has to be read within the handler; after it current_exception() is null.
        yok = kayitYok(std::current_exception());
    }
    // A 404 shows its text and then runs `gitti`; a 500 only shows its text.
    if (ben && yok && gitti)
        gitti();
    co_return false;
}

QCoro::Task<ButunKayit::Sonuc> sorarakYaz(QWidget *ekran, ButunKayit &kayit, YazmaYapici yap,
                                          std::function<void(const Json &)> taze)
{
    QPointer<QWidget> ben = ekran;
    const QString ad = kayit.ad();
    // Made before the first wait, so with putYapici the body is fixed at the press and later
    // typing does not alter it.
    const ButunKayit::Yazma basilan = yap();
    // Under the question the screen may show more than at the press (the
    // service's copy it took): what the user saves over it is what he sees.
    const auto onaylandi = std::make_shared<bool>(false);
    // The captures live in `sor`, not in the coroutine it starts, so `sor` must outlive the
    // question. As a local here it lasts until kayit.yaz is done.
    const ButunKayit::Soru sor = [ben, taze, ad, onaylandi](const Json &okunan) -> QCoro::Task<Cakisma> {
        if (!ben)
            co_return Cakisma::vazgec;
        if (taze)
            taze(okunan);
        const Cakisma secim = co_await ortak::cakismaSor(ben, ad);
        *onaylandi = secim == Cakisma::ustuneYaz;
        co_return secim;
    };
    // `onaylandi` is shared because both lambdas hold copies. After a confirmed overwrite `yap`
    // reads the screen again, which needs the screen alive; otherwise the write made at the press
    // goes out.
    const ButunKayit::Yazma yazma = [ben, basilan, yap, onaylandi](ApiIstemcisi &api) {
        if (*onaylandi && ben)
            return yap()(api);
        return basilan(api);
    };
    co_return co_await kayit.yaz(OturumKapsami::oku(), QPointer<QObject>(ben.data()), sor, yazma);
}

// Works in two steps: calling the maker runs `govde` and stores its JSON, and the write it returns
// sends that stored JSON however often it runs.
YazmaYapici putYapici(QString yol, std::function<Json()> govde)
{
    return [yol, govde] {
        return ButunKayit::Yazma([yol, g = govde()](ApiIstemcisi &api) { return api.put(yol, g); });
    };
}

// `al` and `taze` are called without a check here, so both must be set, unlike the optional `taze`
// of sorarakYaz.
QCoro::Task<Yazim> butunYaz(QWidget *ekran, ButunKayit &kayit, YazmaYapici yap, QString basari,
                            std::function<void(const Json &)> al, std::function<void(const Json &)> taze)
{
    QPointer<QWidget> ben = ekran;
    try {
        ButunKayit::Sonuc sonuc = co_await sorarakYaz(ekran, kayit, std::move(yap), taze);
        if (!ben)
            co_return Yazim::olmadi;
        switch (sonuc.tur) {
        case ButunKayit::Sonuc::yazildi:
            // If this raises, the record's loaded copy stays as it was and the result is olmadi.
            al(sonuc.json);
            // The answer is the setup as the service holds it after this
            // save: the next save stands on it, also when edits made while
            // this one travelled keep the screen from taking it.
            kayit.yuklendi(sonuc.json);
            ortak::bildir(ben, basari);
            co_return Yazim::yazildi;
        case ButunKayit::Sonuc::yenidenYuklendi:
            // Read as the user chose: newer than the copy under the question
            // when a colleague saved again meanwhile.
            taze(sonuc.json);
            co_return Yazim::yenidenYuklendi;
        case ButunKayit::Sonuc::vazgecildi: co_return Yazim::vazgecildi;
        case ButunKayit::Sonuc::gitti: break;
        }
    } catch (...) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(std::current_exception()), true);
    }
    co_return Yazim::olmadi;
}

// Catches nothing itself; run it through `yukle` to have a failure shown on the screen.
QCoro::Task<QList<KelebekOgrenci>> ogrencileriAl()
{
    auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/kelebek/ogrenciler")); };
    co_return KelebekOgrenci::liste(co_await OturumKapsami::oku().istek(cagri));
}

// StrongFocus (11) contains ClickFocus (2) and becomes TabFocus; NoFocus (0) and TabFocus (1) stay
// as they are.
void tiklamaOdaksiz(QWidget *denetim)
{
    if (denetim->focusPolicy() & Qt::ClickFocus)
        denetim->setFocusPolicy(Qt::TabFocus);
}

// Reaches only the children that exist now, at any depth, so call it once the dialog is built.
// Only `arama` itself is spared, not widgets inside it.
void aramaOdakta(QDialog *pencere, QWidget *arama)
{
    for (QWidget *w : pencere->findChildren<QWidget *>()) {
        if (w != arama)
            tiklamaOdaksiz(w);
    }
    // Also when the dialog opens long after the click that asked for it: the
    // window takes its focus child when it becomes active.
    arama->setFocus(Qt::OtherFocusReason);
}

QLabel *etiket(const QString &metin, double boyut, int agirlik, QWidget *ebeveyn, ortak::TemaRengi rol)
{
    QLabel *l = ortak::etiket(metin, AppTheme::yazi(boyut, agirlik), rol, ebeveyn);
    l->setWordWrap(true);
    return l;
}

QLabel *etiket(const QString &metin, double boyut, int agirlik, QWidget *ebeveyn, const QColor &renk)
{
    QLabel *l = ortak::etiket(metin, AppTheme::yazi(boyut, agirlik), renk, ebeveyn);
    l->setWordWrap(true);
    return l;
}

// `ebeveyn` must not have a layout yet. The column follows the width of the view and there is no
// horizontal bar, so wide content has to wrap, as the labels of `etiket` do.
QVBoxLayout *kaydirmali(QWidget *ebeveyn, int kenar)
{
    auto *dis = new QVBoxLayout(ebeveyn);
    dis->setContentsMargins(0, 0, 0, 0);
    auto *kaydirma = new QScrollArea(ebeveyn);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *icerik = new QWidget;
    auto *d = new QVBoxLayout(icerik);
    d->setContentsMargins(kenar, 16, kenar, kenar);
    d->setSpacing(12);
    kaydirma->setWidget(icerik);
    // Must come after setWidget, which turns the background fill on.
    icerik->setAutoFillBackground(false);
    kaydirma->viewport()->setAutoFillBackground(false);
    dis->addWidget(kaydirma);
    return d;
}

} // namespace kelebek_ortak
