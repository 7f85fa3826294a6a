/*
 * Builds a two-pane screen: on the left the class-days of a date range, on the right an embedded
 * browser on e-MESEM, and writes chosen class-days from the one into the other. yukle() fills
 * durum_ from the service, and ciz() draws the panes anew from it; cizAlt() and cizSag() redraw
 * just the footer and the browser side. aktar() asks for consent, then takes the class-days one
 * after another through an EmesemAktarici and posts each success back to the service. aktariliyor_
 * marks a run and locks the controls that would disturb it. The coroutines hold a QPointer to the
 * screen, since it can be closed while they wait, and test it before touching members again.
 */
#include "ekranlar/mesem/emesem_aktarim_ekrani.h"

#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tatiller_duzenleyici.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/mesem/mesem_ortak.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace emesem_tarayici {

// One object for the whole program, handed out by reference, so a change made through it reaches
// later readers. The screen takes the timer's interval from it once, when built, but the run's
// clock and durations at the start of each run.
Zamanlama &zamanlama()
{
    static Zamanlama z;
    return z;
}

} // namespace emesem_tarayici

namespace {

const QString kayitYolu = QStringLiteral("/v1/yonetim/mesem/emesem");

// The days of a range as the service holds them now.
QCoro::Task<QList<EmesemGunu>> emesemGunleriOku(QString yol)
{
    // Named rather than written inside the co_await expression, as GCC 12 destroys such a lambda
    // temporary twice. It holds its own copy of the path.
    const auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
    const Json cevap = co_await OturumKapsami::oku().istek(cagri);
    co_return emesem::gunler(cevap);
}

// One class-day as the service holds it now; none when its day lists it no
// more.
QCoro::Task<std::optional<EmesemSinifGunu>> emesemSinifGunuOku(EmesemSinifGunu g)
{
    // Both ends are the same day, so the service is asked for that day alone. The class-day is
    // then found by its key, not by its place in the list, which may have shifted.
    const QString yol = emesem::aralikYolu(g.gun(), g.gun());
    const QList<EmesemGunu> gunler = co_await emesemGunleriOku(yol);
    for (const EmesemGunu &gun : gunler) {
        for (const EmesemSinifGunu &s : gun.siniflar) {
            if (s.anahtar() == g.anahtar())
                co_return s;
        }
    }
    co_return std::nullopt;
}

QLabel *duzYazi(const QString &metin, double boyut, int agirlik, ortak::TemaRengi rol, QWidget *ebeveyn)
{
    return mesem_ortak::yazi(metin, boyut, agirlik, rol, ebeveyn);
}

QPushButton *metinDugmesi(const QString &metin, QWidget *ebeveyn)
{
    return ortak::dugme(metin, DugmeRolu::metin, std::nullopt, std::nullopt, ebeveyn);
}

} // namespace

// durum_ is built from the member gun_, because the parameter has been moved from by then; gun_
// therefore has to stay declared before durum_ in the class. The starting day is the UTC date of
// that time.
EmesemAktarimEkrani::EmesemAktarimEkrani(QDateTime gun, QWidget *ebeveyn)
    : QWidget(ebeveyn), gun_(std::move(gun)), durum_(gun_.toUTC().date()), adimZamani_(QDateTime::currentDateTime())
{
    setObjectName(QStringLiteral("emesem_aktarim_ekrani"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    auto *cubuk = new MesemSayfaCubugu(QStringLiteral("e-MESEM'e aktar"), [this] { mesem_ortak::sayfayiKapat(this); }, this);
    listeDugmesi_ = metinDugmesi(QStringLiteral("‹ Listeyi gizle"), cubuk);
    listeDugmesi_->setObjectName(QStringLiteral("liste_dugmesi"));
    // The button sits in the page's bar, outside the panel it hides, so it stays in reach to bring
    // the list back.
    connect(listeDugmesi_, &QPushButton::clicked, this, [this] {
        listeAcik_ = !listeAcik_;
        solPanel_->setVisible(listeAcik_);
        listeDugmesi_->setText(listeAcik_ ? QStringLiteral("‹ Listeyi gizle") : QStringLiteral("Listeyi göster ›"));
    });
    cubuk->eylemler()->addWidget(listeDugmesi_);
    d->addWidget(cubuk);

    auto *govde = new QHBoxLayout;
    govde->setContentsMargins(0, 0, 0, 0);
    govde->setSpacing(0);
    d->addLayout(govde, 1);

    // Left: the range, the explanation, the list, the footer.
    solPanel_ = new QWidget(this);
    solPanel_->setFixedWidth(420);
    auto *sol = new QVBoxLayout(solPanel_);
    sol->setContentsMargins(16, 12, 16, 12);
    sol->setSpacing(10);
    auto *aralik = new QHBoxLayout;
    aralikDugmesi_ = ortak::dugme(QString(), DugmeRolu::cerceveli, Ikon::takvim, std::nullopt, solPanel_);
    aralikDugmesi_->setObjectName(QStringLiteral("aralik"));
    connect(aralikDugmesi_, &QPushButton::clicked, this, &EmesemAktarimEkrani::aralikPenceresi);
    yenileDugmesi_ = new QToolButton(solPanel_);
    yenileDugmesi_->setObjectName(QStringLiteral("yenile"));
    yenileDugmesi_->setToolTip(QStringLiteral("Yenile"));
    ortak::rolVer(yenileDugmesi_, DugmeRolu::ikon);
    ortak::ikonVer(yenileDugmesi_, Ikon::yenile, 20);
    connect(yenileDugmesi_, &QToolButton::clicked, this, [this] { yukle(); });
    aralik->addWidget(aralikDugmesi_, 1);
    aralik->addWidget(yenileDugmesi_);
    sol->addLayout(aralik);
    sol->addWidget(duzYazi(QStringLiteral("Seçilen sınıf-günlerin kararları e-MESEM'e yazılır: T → Tam Gün, SY ve ÖY → "
                                          "Yarım Gün, Raporlu, İzinli. e-MESEM'de yazılı değer değiştirilmez. Önce "
                                          "sağdaki pencerede e-MESEM'e giriş yapın."),
                           12.5, 400, ortak::TemaRengi::ikincilYazi, solPanel_));
    liste_ = new MesemListesi(420, solPanel_);
    liste_->cekinceYenile([this] { return yukle(); });
    sol->addWidget(liste_, 1);
    // The footer keeps one height through a run and out of it, whatever
    // the step says: the list above it stays where it was read.
    auto *alt = new QWidget(solPanel_);
    // A stacked layout takes the size of its largest page, so switching between the running page
    // and the button page leaves the footer's height alone.
    altYigin_ = new QStackedLayout(alt);
    calisiyor_ = new QWidget(alt);
    auto *calisma = new QHBoxLayout(calisiyor_);
    calisma->setContentsMargins(0, 0, 0, 0);
    adimEtiketi_ = duzYazi(QString(), 12.5, 500, ortak::TemaRengi::yazi, calisiyor_);
    adimEtiketi_->setObjectName(QStringLiteral("adim"));
    // Room for two lines of text and 4 pixels: with a line spacing of 15 the label is 34 high. A
    // long step's text thus cannot push the list up.
    adimEtiketi_->setFixedHeight(adimEtiketi_->fontMetrics().lineSpacing() * 2 + 4);
    durdurDugmesi_ = metinDugmesi(QStringLiteral("Durdur"), calisiyor_);
    durdurDugmesi_->setObjectName(QStringLiteral("durdur"));
    connect(durdurDugmesi_, &QPushButton::clicked, this, &EmesemAktarimEkrani::durdur);
    calisma->addWidget(new NobetSaatiYukleniyor(18, std::nullopt, calisiyor_));
    calisma->addWidget(adimEtiketi_, 1);
    calisma->addWidget(durdurDugmesi_);
    altYigin_->addWidget(calisiyor_);
    aktarSayfasi_ = new QWidget(alt);
    auto *aktarma = new QVBoxLayout(aktarSayfasi_);
    aktarma->setContentsMargins(0, 0, 0, 0);
    aktarDugmesi_ = ortak::dugme(QString(), DugmeRolu::birincil, Ikon::yukle, std::nullopt, aktarSayfasi_);
    aktarDugmesi_->setObjectName(QStringLiteral("aktar"));
    // The selection is read at the click, not when the button is made. A card's own button goes
    // through the same aktar() with a list of one.
    connect(aktarDugmesi_, &QPushButton::clicked, this, [this] { aktar(durum_.seciliGunler()); });
    aktarma->addWidget(aktarDugmesi_, 0, Qt::AlignVCenter);
    altYigin_->addWidget(aktarSayfasi_);
    sol->addWidget(alt);
    govde->addWidget(solPanel_);
    govde->addWidget(ortak::ayrac(this, Qt::Vertical));

    // Right: the browser's toolbar, the status line, the browser.
    auto *sag = new QVBoxLayout;
    sag->setContentsMargins(12, 8, 12, 8);
    sag->setSpacing(6);
    auto *arac = new QHBoxLayout;
    arac->addWidget(new QLabel(QStringLiteral("🔒"), this));
    adresEtiketi_ = new QLabel(this);
    adresEtiketi_->setObjectName(QStringLiteral("adres"));
    adresEtiketi_->setTextFormat(Qt::PlainText);
    adresEtiketi_->setMinimumWidth(80);
    // An ignored width hint lets a long address be cut at the label's edge instead of widening the
    // window; the minimum of 80 keeps a part of it readable.
    adresEtiketi_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    arac->addWidget(adresEtiketi_, 1);
    girisDugmesi_ = metinDugmesi(QStringLiteral("Giriş sayfası"), this);
    girisDugmesi_->setObjectName(QStringLiteral("giris_sayfasi"));
    connect(girisDugmesi_, &QPushButton::clicked, this, [this] {
        // The browser is made after this button and may fail to be made, so the pointer can be
        // null here.
        if (tarayici_)
            tarayici_->yukle(QUrl(emesem::kokAdres()));
    });
    devamsizlikDugmesi_ = metinDugmesi(QStringLiteral("Devamsızlık ekranı"), this);
    devamsizlikDugmesi_->setObjectName(QStringLiteral("devamsizlik_ekrani"));
    connect(devamsizlikDugmesi_, &QPushButton::clicked, this, [this] { devamsizligaGit(); });
    arac->addWidget(girisDugmesi_);
    arac->addWidget(devamsizlikDugmesi_);
    sag->addLayout(arac);
    durumEtiketi_ = new QLabel(this);
    durumEtiketi_->setObjectName(QStringLiteral("durum"));
    durumEtiketi_->setTextFormat(Qt::PlainText);
    durumEtiketi_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sag->addWidget(durumEtiketi_);
    auto *yiginYeri = new QWidget(this);
    // The order of the pages matters, as cizSag() picks them by index: 0 is the waiting ring, 1
    // the error text, 2 the browser.
    tarayiciYigini_ = new QStackedLayout(yiginYeri);
    tarayiciYigini_->addWidget(new OrtadaYukleniyor(std::nullopt, yiginYeri));
    auto *hataYeri = new QWidget(yiginYeri);
    auto *hataDuzeni = new QVBoxLayout(hataYeri);
    webHataEtiketi_ = new QLabel(hataYeri);
    webHataEtiketi_->setObjectName(QStringLiteral("web_hatasi"));
    webHataEtiketi_->setTextFormat(Qt::PlainText);
    webHataEtiketi_->setWordWrap(true);
    webHataEtiketi_->setStyleSheet(QStringLiteral("color: #D2453B; font-weight: 600;"));
    hataDuzeni->addWidget(webHataEtiketi_);
    hataDuzeni->addStretch();
    tarayiciYigini_->addWidget(hataYeri);
    webYeri_ = new QWidget(yiginYeri);
    auto *izgara = new QGridLayout(webYeri_);
    izgara->setContentsMargins(0, 0, 0, 0);
    // Lies over the browser during a run and takes the pointer's input.
    engel_ = new QWidget(webYeri_);
    engel_->setObjectName(QStringLiteral("engel"));
    engel_->hide();
    izgara->addWidget(engel_, 0, 0);
    tarayiciYigini_->addWidget(webYeri_);
    sag->addWidget(yiginYeri, 1);
    afis_ = duzYazi(QStringLiteral("Aktarım sürüyor: e-MESEM penceresine dokunmayın."), 13, 700, ortak::TemaRengi::yazi,
                    this);
    afis_->setObjectName(QStringLiteral("afis"));
    sag->addWidget(afis_);
    govde->addLayout(sag, 1);

    zamanlayici_ = new QTimer(this);
    zamanlayici_->setInterval(emesem_tarayici::zamanlama().durumAraligi);
    // Each tick starts a status read without waiting for it; durumuOku() itself turns away a tick
    // that comes while a read is still open. During a run the footer is redrawn too, so that the
    // seconds of the current step go on counting between steps.
    connect(zamanlayici_, &QTimer::timeout, this, [this] {
        durumuOku();
        if (aktariliyor_)
            cizAlt();
    });
    TazelenirAyarlari ayarlar;
    ayarlar.aralikliTazelenir = false;
    // A refresh during a run would replace the list the run is working through on screen, so it is
    // held off until aktariliyor_ falls.
    ayarlar.tazelenebilir = [this] { return !aktariliyor_; };
    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return yukle(true); }, ayarlar);

    // The first draw gives the panes their waiting state. yukle() returns at its first wait, so
    // the browser starts without waiting for the list.
    ciz();
    yukle();
    webBaslat();
}

// The timer, the address listener and the cookies go first, then the view
// and its page; the profile stays for the program's run.
EmesemAktarimEkrani::~EmesemAktarimEkrani()
{
    zamanlayici_->stop();
    if (tarayici_) {
        // From here no address change reaches this object, whose members are about to go; clearing
        // the cookies or closing the view could otherwise still call back into cizSag().
        tarayici_->disconnect(this);
        if (webHazir_)
            tarayici_->cerezleriTemizle();
        tarayici_.reset();
    }
}

// Null until webBaslat() has made the browser, and again when making it failed.
QWidget *EmesemAktarimEkrani::tarayiciGorunumu() const
{
    return tarayici_ ? tarayici_->gorunum() : nullptr;
}

bool EmesemAktarimEkrani::imlecEngelli() const
{
    // Asks whether the cover would show if webYeri_ did, so the answer does not depend on the
    // window being open or on which page of the stack is up.
    return engel_->isVisibleTo(webYeri_);
}

// Makes the browser or leaves a reason in webHatasi_. Either way the rest of the screen works on:
// the list loads and can be read, while the transfer buttons stay disabled because webHazir_ is
// false.
void EmesemAktarimEkrani::webBaslat()
{
    // The first call gives the function that looks for the runtime, the second runs it; an empty
    // result means that none was found.
    const std::optional<QString> surum = emesem_tarayici::surum()();
    if (!surum) {
        webHatasi_ = QStringLiteral("Bu bilgisayarda Microsoft Edge WebView2 yok. Microsoft'un sitesinden \"WebView2 "
                                    "Runtime\" kurulduktan sonra e-MESEM penceresi açılır.");
        cizSag();
        return;
    }
    try {
        const QString kok = emesem::kokAdres();
        // Thrown to reach the catch below, so a missing address ends in the same error text as a
        // browser that fails to start.
        if (kok.isEmpty())
            throw std::runtime_error("e-MESEM adresi ayarlı değil");
        tarayici_ = emesem_tarayici::yapici()(webYeri_);
        QWidget *gorunum = tarayici_->gorunum();
        static_cast<QGridLayout *>(webYeri_->layout())->addWidget(gorunum, 0, 0);
        // The view was added to the same grid cell after the cover and would lie over it; raising
        // the cover puts it back on top, where it can take the pointer's input.
        engel_->raise();
        connect(tarayici_.get(), &EmesemTarayici::adresDegisti, this, [this](const QString &adres) {
            webAdresi_ = adres;
            cizSag();
        });
        tarayici_->yukle(QUrl(kok));
        // Set after the first page has been asked for, so an exception on the way leaves it false.
        // The polling timer starts here as well, and so does not run without a browser.
        webHazir_ = true;
        zamanlayici_->start();
    } catch (const std::exception &h) {
        // Drops a half-made browser, so that the null checks elsewhere hold after a failure.
        tarayici_.reset();
        webHatasi_ = QStringLiteral("e-MESEM penceresi açılamadı: ") + QString::fromUtf8(h.what());
    }
    // The whole screen is drawn, not just the right side: the footer's button and those on the
    // cards depend on webHazir_ too.
    ciz();
}

// Reads from the page what the status line should say. One read runs at a time: with
// durumOkunuyor_ set, a further call returns at once, so a slow page does not gather a queue of
// reads.
QCoro::Task<> EmesemAktarimEkrani::durumuOku()
{
    if (!webHazir_ || durumOkunuyor_ || !tarayici_)
        co_return;
    // Off the e-MESEM pages there is nothing to read, so the line asks for the login. The
    // comparison avoids a redraw on each tick while the user is still signing in.
    if (!emesem::emesemSayfasiMi(webAdresi_)) {
        if (durumMetni_ != EmesemAktarimDurumu::girisBekleniyor()) {
            durumMetni_ = EmesemAktarimDurumu::girisBekleniyor();
            cizSag();
        }
        co_return;
    }
    QPointer<EmesemAktarimEkrani> ben(this);
    durumOkunuyor_ = true;
    // Owned by this coroutine and not by the screen, so it is still there when the answer arrives
    // after the screen has closed.
    std::unique_ptr<EmesemSayfasi> erisim = tarayici_->sayfaErisimi();
    std::optional<EmesemDurum> d;
    try {
        d = co_await erisim->durum();
    } catch (const std::exception &) {
        // A failed read is not reported: the line keeps its last text and the next tick tries
        // again.
        d.reset();
    }
    // Has to come before durumOkunuyor_ is cleared, as that flag is a member of the screen that
    // may be gone.
    if (!ben)
        co_return;
    durumOkunuyor_ = false;
    if (d) {
        durumMetni_ = EmesemAktarimDurumu::durumMetni(*d);
        cizSag();
    }
}

// Tries to open the absence screen for the user. An empty answer from the page access means that
// it opened; a value, a foreign page or a missing browser leads to the message telling how to get
// there by hand.
QCoro::Task<> EmesemAktarimEkrani::devamsizligaGit()
{
    QPointer<EmesemAktarimEkrani> ben(this);
    bool acildi = false;
    if (tarayici_ && emesem::emesemSayfasiMi(webAdresi_)) {
        std::unique_ptr<EmesemSayfasi> erisim = tarayici_->sayfaErisimi();
        const std::optional<QString> gorulen = co_await erisim->devamsizlikEkraninaGit();
        acildi = !gorulen;
    }
    if (ben && !acildi)
        ortak::bildir(this, QStringLiteral("Önce e-MESEM'e giriş yapın; sonra soldaki menüden Öğrenci İşlemleri › Sınıf "
                                           "Devamsızlık Girişi'ni açın."),
                      true);
}

// Loads the range's days into durum_. Loads can overlap, so each takes a number and only the
// newest may store its outcome: if load 4 is waiting when load 5 starts, the answer to 4 finds
// yuklemeNo_ at 5 and is dropped. A silent load skips the redraw at its start, leaving the list
// shown until the answer is in.
QCoro::Task<> EmesemAktarimEkrani::yukle(bool sessiz)
{
    QPointer<EmesemAktarimEkrani> ben(this);
    const int no = ++yuklemeNo_;
    durum_.yuklemeBasladi(sessiz);
    if (!sessiz)
        ciz();
    const QString yol = durum_.yol();
    try {
        QList<EmesemGunu> gunler = co_await emesemGunleriOku(yol);
        if (!ben || no != ben->yuklemeNo_)
            co_return;
        durum_.yuklendi(std::move(gunler));
    } catch (const std::exception &h) {
        // An outdated load's failure is dropped like its answer, so it cannot put an error over a
        // newer list.
        if (!ben || no != ben->yuklemeNo_)
            co_return;
        durum_.yuklemeBasarisiz(api::hataMetni(h), sessiz);
    }
    ciz();
}

void EmesemAktarimEkrani::araligiSec(const QDate &bas, const QDate &bit)
{
    // The range has to be set first, since yukle() takes its path from durum_. The new load's
    // number also makes an answer for the old range void.
    durum_.araligiAyarla(bas, bit);
    yukle();
}

void EmesemAktarimEkrani::aralikPenceresi()
{
    // The program's own range picker: days outside 2024..today greyed, the
    // chosen range shaded between its ends.
    auto *p = new TarihAraligiSecici(window(), QDate(2024, 1, 1), QDate::currentDate(),
                                     QStringLiteral("AKTARILACAK GÜNLER (EN ÇOK 31 GÜN)"));
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->setObjectName(QStringLiteral("aralik_penceresi"));
    p->araligiKoy(durum_.bas(), durum_.bit());
    // The picker belongs to the window, not to this screen, and so can outlive it; the pointer
    // lets a late acceptance pass without effect.
    QPointer<EmesemAktarimEkrani> ben(this);
    connect(p, &QDialog::accepted, p, [p, ben] {
        if (const auto a = p->aralik(); a && ben)
            ben->araligiSec(a->first, a->second);
    });
    // Returns at once; the choice comes through the accepted signal, and the dialog deletes itself
    // when closed.
    p->open();
}

// Redraws the footer alone, for its count and button. The checkbox already shows its new state,
// and a full ciz() would replace it while its own signal is being handled.
void EmesemAktarimEkrani::secimiDegistir(const QString &anahtar, bool secili)
{
    if (aktariliyor_)
        return;
    durum_.secimiDegistir(anahtar, secili);
    cizAlt();
}

void EmesemAktarimEkrani::durdur()
{
    if (!aktariliyor_)
        return;
    // Only asks for the stop. The run looks at this flag before each class-day and hands it to the
    // transfer as a callback, so a step in progress ends in its own time; until then the button
    // reads "Duruyor…" and is disabled.
    durdurulsun_ = true;
    cizAlt();
}

// Called back by the transfer for each step it reports. One reading of the clock serves both the
// footer's seconds and the log, so the two agree.
void EmesemAktarimEkrani::gunlukEkle(const QString &metin)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    adim_ = metin;
    adimZamani_ = simdi;
    durum_.adimEkle(simdi, metin);
    ciz();
}

// Runs a transfer from question to results. It rereads the list, asks for consent, then for each
// class-day rereads it, writes it, records it with the service and shows the outcome. The list is
// taken by value because the run outlasts the click that began it.
QCoro::Task<> EmesemAktarimEkrani::aktar(QList<EmesemSinifGunu> gunler)
{
    if (gunler.isEmpty() || aktariliyor_)
        co_return;
    // Held until the coroutine ends. aktariliyor_ is not set until the question is answered, so
    // this is what keeps a second click from starting another transfer during the reread or the
    // question.
    const std::optional<TekSeferlik::Tutus> tutus = aktarim_.al();
    if (!tutus)
        co_return;
    if (!webHazir_) {
        ortak::bildir(this, QStringLiteral("e-MESEM penceresi hazır değil."), true);
        co_return;
    }
    if (!emesem::emesemSayfasiMi(webAdresi_)) {
        ortak::bildir(this, QStringLiteral("Önce sağdaki pencerede e-MESEM'e giriş yapın; giriş bitince Aktar'a basın."),
                      true);
        co_return;
    }
    QPointer<EmesemAktarimEkrani> ben(this);
    // The list may have been loaded long ago: the question states what the
    // service holds now, and the list shows it.
    try {
        const QString yol = durum_.yol();
        QList<EmesemGunu> taze = co_await emesemGunleriOku(yol);
        if (!ben)
            co_return;
        // Takes a number as a load does, so that a yukle() still waiting cannot overwrite this
        // fresher list with its older answer.
        ++yuklemeNo_;
        durum_.yuklendi(std::move(taze));
        ciz();
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
        co_return;
    }
    // The chosen class-days are put through durum_, which has just taken the fresh list, so the
    // question speaks of the current state. If none is left, the transfer ends without asking.
    gunler = durum_.guncelleri(gunler);
    if (gunler.isEmpty())
        co_return;
    const QString soru = EmesemAktarimDurumu::onayMetni(gunler);
    const QString not_ = QStringLiteral("e-MESEM'de zaten yazılı bir değer değiştirilmez; bizde kararı olmayan öğrenciye "
                                        "dokunulmaz. Her sınıf-gün kaydedildikten sonra yeniden okunup karşılaştırılır.");
    const bool evet = co_await ortak::sor(this, QStringLiteral("e-MESEM'e aktar"), soru, QStringLiteral("Vazgeç"),
                                          QStringLiteral("Aktar"), std::nullopt, std::nullopt, not_);
    // Much can change while the question stands open: the screen may have closed or the browser
    // gone, so the conditions are tested again before the run begins.
    if (!evet || !ben || aktariliyor_ || !tarayici_)
        co_return;
    aktariliyor_ = true;
    // Cleared so that a stop asked for in an earlier run does not end this one at its first
    // class-day.
    durdurulsun_ = false;
    ciz();

    // The machine and its page access live in this run, not in the screen,
    // so a closed screen leaves them safe to finish.
    std::unique_ptr<EmesemSayfasi> erisim = tarayici_->sayfaErisimi();
    const emesem_tarayici::Zamanlama &z = emesem_tarayici::zamanlama();
    // The transfer keeps to a reference of the page access, so erisim is declared before it and
    // destroyed after it. The stop callback answers true for a closed screen as well, which ends
    // the work instead of letting it go on unseen.
    EmesemAktarici aktarici(
        *erisim,
        [ben](const QString &metin) {
            if (ben)
                ben->gunlukEkle(metin);
        },
        [ben] { return !ben || ben->durdurulsun_; }, z.saat(), z.sureler);
    try {
        for (qsizetype i = 0; i < gunler.size(); ++i) {
            if (!ben || ben->durdurulsun_)
                break;
            // A colleague may change the decisions while the question stood
            // or earlier class-days ran: the class-day is read again right
            // before it is written, and a change is shown first.
            const std::optional<EmesemSinifGunu> taze = co_await emesemSinifGunuOku(gunler[i]);
            if (!ben)
                co_return;
            // Skipped with a line in the steps; the remaining class-days still run.
            if (!taze) {
                gunlukEkle(gunler[i].etiket() + QStringLiteral(": artık listede yok, atlandı"));
                continue;
            }
            // Compares with what the user agreed to. Equal codes go through without a word;
            // different ones need a second consent for this class-day.
            if (!EmesemAktarimDurumu::ayniKodlar(taze->kodlar(), gunler[i].kodlar())) {
                const bool yine = co_await ortak::sor(this, QStringLiteral("Kararlar değişti"),
                                                      EmesemAktarimDurumu::degistiMetni(*taze), QStringLiteral("Atla"),
                                                      QStringLiteral("Aktar"));
                if (!ben)
                    co_return;
                // If the stop was pressed while this question stood, going on to the next round
                // reaches the check at the head of the loop, which ends the run.
                if (!yine || durdurulsun_)
                    continue;
            }
            // The version just read is what gets written, not the one from the list. The copy
            // stays valid across the waits below.
            const EmesemSinifGunu g = *taze;
            EmesemSonucu r = co_await aktarici.aktar(g);
            if (!r.hata) {
                // Has its own catch because e-MESEM has been written by now: a failed record must
                // not count as a failed transfer. r.hata stays empty, a notice is put on the
                // result, and the run goes on. The class-day stays selected, as the selection is
                // cleared only after the record succeeds.
                try {
                    Oturum &oturum = OturumKapsami::oku();
                    const Json govde = r.kayitGovdesi();
                    auto cagri = [govde](ApiIstemcisi &api) { return api.post(kayitYolu, govde); };
                    // Done before the screen is tested, so a class-day already written is recorded
                    // even if the user has closed the screen meanwhile.
                    co_await ButunKayit::gorulmedenYaz(oturum, cagri);
                    if (ben)
                        ben->durum_.secimiDegistir(g.anahtar(), false);
                } catch (const std::exception &h) {
                    r.bildirim = QStringLiteral("e-MESEM'e yazıldı ama Kavrola'e kaydedilemedi: ") + api::hataMetni(h);
                }
            }
            if (!ben)
                co_return;
            durum_.sonucEkle(r);
            ciz();
            // The question about going on is asked after an error with class-days still to come.
            // Of three, a failure at i = 0 or 1 asks, one at i = 2 just ends the loop.
            if (!r.hata || i == gunler.size() - 1)
                continue;
            const bool devam = co_await ortak::sor(this, QStringLiteral("Aktarım durdu"),
                                                   EmesemAktarimDurumu::durduMetni(g, *r.hata),
                                                   QStringLiteral("Durdur"), QStringLiteral("Devam et"));
            if (!devam || !ben)
                break;
        }
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(this, api::hataMetni(h), true);
    }
    if (!ben)
        co_return;
    // Reset on each way out of the loop while the screen lives; otherwise its controls would stay
    // locked. The silent load after it brings the list up to date, and the hold taken at the top
    // is let go once that is done.
    aktariliyor_ = false;
    adim_.clear();
    ciz();
    co_await yukle(true);
}

// One class-day's card: checkbox, name, its own transfer button and the chips, with the students
// beneath when unfolded. Selection and unfolding live in durum_ under the class-day's key, so they
// survive the cards being made anew.
QWidget *EmesemAktarimEkrani::sinifKarti(const EmesemSinifGunu &g, QWidget *ebeveyn)
{
    auto *kart = new TiklanirKart(ebeveyn, 12);
    kart->setObjectName(QStringLiteral("sinif_karti"));
    const QString anahtar = g.anahtar();
    ortak::kayitKimligi(kart, anahtar);
    auto *ust = new QHBoxLayout;
    auto *kutu = new QCheckBox(kart);
    kutu->setObjectName(QStringLiteral("secim"));
    kutu->setChecked(durum_.secili(anahtar));
    kutu->setEnabled(!aktariliyor_);
    // Connected after setChecked, so that restoring the tick does not count as a change by the
    // user.
    connect(kutu, &QCheckBox::toggled, this, [this, anahtar](bool secili) { secimiDegistir(anahtar, secili); });
    ust->addWidget(kutu);
    // With sinif "12A" and birim "X" the title is "12A (X)"; without a birim it is just "12A".
    const QString ad = g.birim.isEmpty() ? g.sinif : g.sinif + QStringLiteral(" (") + g.birim + QLatin1Char(')');
    ust->addWidget(duzYazi(ad, 14, 700, ortak::TemaRengi::yazi, kart), 1);
    auto *aktarDugmesi = metinDugmesi(QStringLiteral("Aktar"), kart);
    aktarDugmesi->setObjectName(QStringLiteral("sinif_aktar"));
    aktarDugmesi->setEnabled(!aktariliyor_ && webHazir_);
    // The lambda keeps its own copy of the class-day, since the reference is not sure to be valid
    // by the time of the click.
    connect(aktarDugmesi, &QPushButton::clicked, this, [this, g] { aktar({g}); });
    ust->addWidget(aktarDugmesi);
    ust->addWidget(new QLabel(durum_.acik(anahtar) ? QStringLiteral("▴") : QStringLiteral("▾"), kart));
    kart->duzen()->addLayout(ust);
    // The chips run on to a second line rather than being cut to stubs.
    auto *cipAlani = new QWidget(kart);
    auto *cipler = new AkisDuzeni(cipAlani, 6, 6);
    cipler->setContentsMargins(0, 0, 0, 0);
    for (const auto &[metin, renk] : EmesemAktarimDurumu::cipler(g))
        cipler->addWidget(new SoftChip(metin, QColor::fromRgba(renk), std::nullopt, 11.5, cipAlani));
    kart->duzen()->addWidget(cipAlani);
    if (durum_.acik(anahtar)) {
        const QList<EmesemAktarimDurumu::OgrenciSatiri> satirlar = EmesemAktarimDurumu::ogrenciSatirlari(g);
        if (satirlar.isEmpty())
            kart->duzen()->addWidget(duzYazi(QStringLiteral("Bu gün devamsız öğrenci yok; aktarım e-MESEM'deki listeyi "
                                                            "yalnızca karşılaştırır."),
                                             12, 400, ortak::TemaRengi::ikincilYazi, kart));
        for (const EmesemAktarimDurumu::OgrenciSatiri &s : satirlar) {
            auto *satir = new QHBoxLayout;
            satir->addWidget(duzYazi(s.numara, 12, 600, ortak::TemaRengi::ikincilYazi, kart));
            QLabel *isim = duzYazi(s.ad, 12, 500, ortak::TemaRengi::yazi, kart);
            isim->setWordWrap(false);
            satir->addWidget(isim, 1);
            QLabel *deger = duzYazi(s.deger, 12, 600, ortak::TemaRengi::yazi, kart);
            // A student's value without a code stands out in amber among those that have one.
            if (!s.kodlu)
                deger->setStyleSheet(QStringLiteral("color: #C9851A;"));
            satir->addWidget(deger);
            kart->duzen()->addLayout(satir);
        }
    }
    connect(kart, &TiklanirKart::tiklandi, this, [this, anahtar] {
        durum_.acikDegistir(anahtar);
        ciz();
    });
    return kart;
}

QWidget *EmesemAktarimEkrani::sonucKarti(const EmesemSonucu &r, QWidget *ebeveyn)
{
    auto *kart = new TiklanirKart(ebeveyn, 12);
    kart->setObjectName(QStringLiteral("sonuc_karti"));
    // Shares the look of the class cards but has nothing to unfold, so clicks are turned off; the
    // border's colour carries the outcome.
    kart->setTiklanir(false);
    kart->setKenar(QColor::fromRgba(EmesemAktarimDurumu::sonucRengi(r)));
    kart->duzen()->addWidget(duzYazi(EmesemAktarimDurumu::sonucBasligi(r), 13.5, 700, ortak::TemaRengi::yazi, kart));
    for (const QString &satir : EmesemAktarimDurumu::sonucSatirlari(r))
        kart->duzen()->addWidget(duzYazi(satir, 12, 400, ortak::TemaRengi::ikincilYazi, kart));
    return kart;
}

// Draws the whole screen from durum_ and the flags. It holds no state of its own, so it can be
// called after any change, and what must outlast a redraw has to be kept in a member or in durum_.
void EmesemAktarimEkrani::ciz()
{
    aralikDugmesi_->setText(EmesemAktarimDurumu::aralikMetni(durum_.bas(), durum_.bit()));
    aralikDugmesi_->setEnabled(!aktariliyor_);
    yenileDugmesi_->setEnabled(!aktariliyor_);

    liste_->bosalt();
    icerik_ = liste_->icerikEkle(10);
    auto *d = static_cast<QVBoxLayout *>(icerik_->layout());
    // The order of the cases matters: an error hides the days even if some are loaded, a list not
    // yet there shows the ring, and an empty one says that the range has no lessons. Results and
    // steps follow below in each case.
    if (const std::optional<QString> &hata = durum_.yuklemeHatasi()) {
        d->addWidget(new BilgiKutusu(*hata, mesem_renk::renk(mesem_renk::kirmizi), Ikon::hata, icerik_));
    } else if (!durum_.gunler()) {
        d->addWidget(new OrtadaYukleniyor(std::nullopt, icerik_));
    } else if (durum_.gunler()->isEmpty()) {
        d->addWidget(new BilgiKutusu(QStringLiteral("Bu aralıkta MESEM dersi olan gün yok."),
                                     mesem_renk::renk(mesem_renk::mavi), Ikon::bilgi, icerik_));
    } else {
        for (const EmesemGunu &g : *durum_.gunler()) {
            d->addWidget(duzYazi(EmesemAktarimDurumu::gunBasligi(g), 13, 700, ortak::TemaRengi::vurguYazi, icerik_));
            for (const EmesemSinifGunu &s : g.siniflar)
                d->addWidget(sinifKarti(s, icerik_));
        }
    }
    if (!durum_.sonuclar().isEmpty()) {
        d->addWidget(duzYazi(QStringLiteral("Aktarım sonuçları"), 13, 700, ortak::TemaRengi::vurguYazi, icerik_));
        for (const EmesemSonucu &r : durum_.sonuclar())
            d->addWidget(sonucKarti(r, icerik_));
    }
    if (!durum_.adimlar().isEmpty()) {
        auto *baslik = new QToolButton(icerik_);
        baslik->setObjectName(QStringLiteral("adimlar"));
        baslik->setText(QStringLiteral("Aktarım adımları (") + QString::number(durum_.adimlar().size())
                        + QLatin1Char(')'));
        baslik->setCheckable(true);
        baslik->setChecked(adimlarAcik_);
        ortak::rolVer(baslik, DugmeRolu::metin);
        // Connected after setChecked: an unfolded log would otherwise emit toggled while being
        // built and call ciz() from within itself.
        connect(baslik, &QToolButton::toggled, this, [this](bool acik) {
            adimlarAcik_ = acik;
            ciz();
        });
        d->addWidget(baslik);
        if (adimlarAcik_) {
            // A copy is turned round, so the log in durum_ keeps its order while the screen shows
            // its last line first.
            QStringList satirlar = durum_.adimlar();
            std::reverse(satirlar.begin(), satirlar.end());
            d->addWidget(duzYazi(satirlar.join(QLatin1Char('\n')), 11.5, 400, ortak::TemaRengi::ikincilYazi, icerik_));
        }
    }
    // The list is made anew on every change (a load, a result, a step of a
    // run, a card unfolded). Its new content shows at once, whole: a layout
    // pass in between would find the list empty and take it to its top,
    // away from the results at its foot.
    icerik_->show();
    cizAlt();
    cizSag();
}

// Cheap enough for each tick of the timer, as it sets texts and states without making widgets.
void EmesemAktarimEkrani::cizAlt()
{
    altYigin_->setCurrentWidget(aktariliyor_ ? calisiyor_ : aktarSayfasi_);
    if (aktariliyor_) {
        // A step set at 10:00:00 and drawn at 10:00:07 reads " (7 sn)" after its text.
        adimEtiketi_->setText(adim_ + QStringLiteral(" (") + QString::number(adimZamani_.secsTo(QDateTime::currentDateTime()))
                              + QStringLiteral(" sn)"));
        durdurDugmesi_->setText(durdurulsun_ ? QStringLiteral("Duruyor…") : QStringLiteral("Durdur"));
        durdurDugmesi_->setEnabled(!durdurulsun_);
    }
    // Kept up to date during a run too, though the page is hidden then, so the count is right when
    // the button returns.
    const qsizetype secili = durum_.seciliGunler().size();
    aktarDugmesi_->setText(QStringLiteral("Seçilenleri e-MESEM'e aktar (") + QString::number(secili) + QLatin1Char(')'));
    aktarDugmesi_->setEnabled(secili > 0 && webHazir_);
}

void EmesemAktarimEkrani::cizSag()
{
    adresEtiketi_->setText(webAdresi_.isEmpty() ? QStringLiteral("e-MESEM") : webAdresi_);
    // Both buttons lead the browser to another page, which would pull the current one from under a
    // run, so they are off while it lasts.
    girisDugmesi_->setEnabled(webHazir_ && !aktariliyor_);
    devamsizlikDugmesi_->setEnabled(webHazir_ && !aktariliyor_);
    durumEtiketi_->setText(durumMetni_);
    durumEtiketi_->setVisible(!durumMetni_.isEmpty());
    // An error comes before readiness: once webHatasi_ is set, the error page stays up.
    if (webHatasi_) {
        webHataEtiketi_->setText(*webHatasi_);
        tarayiciYigini_->setCurrentIndex(1);
    } else {
        tarayiciYigini_->setCurrentIndex(webHazir_ ? 2 : 0);
    }
    // The cover and the banner follow the run's flag together: the one holds back the pointer, the
    // other tells the user why.
    engel_->setVisible(aktariliyor_);
    afis_->setVisible(aktariliyor_);
}

QStringList EmesemAktarimEkrani::solMetinler() const
{
    // Reads the texts from the content now shown, which each ciz() replaces; with no content yet
    // the list is empty.
    return icerik_ ? mesem_ortak::metinler(icerik_->layout()) : QStringList();
}
