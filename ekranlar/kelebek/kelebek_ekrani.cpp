/*
 * Shows the exam seating as three tabs and draws the sessions of the first one as cards.
 * KelebekEkrani holds the data for all tabs in veri_: yukle() fetches it, guncelle() takes it from
 * an answer a tab passes on, and both end in goster(), which hands it out. yuklemeNo_ counts these
 * arrivals so that the answer of an overtaken load is dropped. SinavlarSekmesi reads the same data
 * through its ekran_ pointer when it opens, creates or copies a session, and closing an opened
 * session loads the page again.
 */
#include "ekranlar/kelebek/kelebek_ekrani.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/kelebek/kelebek_kurulum.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/kelebek/kelebek_ayarlari.h"
#include "ekranlar/kelebek/kelebek_ortak.h"
#include "bilesenler/bolum_yigini.h"
#include "ekranlar/kelebek/kelebek_salonlari.h"
#include "ekranlar/kelebek/kelebek_sinav_ekrani.h"
#include "ekranlar/kelebek/kelebek_sinav_formu.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTextLayout>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QColor amber()
{
    return QColor::fromRgba(AppTheme::kehribar);
}

} // namespace

// ---- KelebekEkrani

KelebekEkrani::KelebekEkrani(QWidget *ebeveyn) : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("kelebek_ekrani"));
    auto *icerik = new QWidget;
    auto *d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);

    auto *ust = new QWidget(icerik);
    auto *ud = new QVBoxLayout(ust);
    ud->setContentsMargins(28, 20, 28, 0);
    ud->setSpacing(10);
    auto *baslikSatiri = new QHBoxLayout;
    baslik_ = new UstBaslik(QString(), QStringLiteral("Kelebek Sınav"), ust);
    baslikSatiri->addWidget(baslik_, 1);
    auto *yenile = new QToolButton(ust);
    yenile->setObjectName(QStringLiteral("yenile"));
    yenile->setAutoRaise(true);
    yenile->setToolTip(QStringLiteral("Yenile"));
    ortak::rolVer(yenile, DugmeRolu::ikon);
    ortak::ikonVer(yenile, Ikon::yenile, 22);
    connect(yenile, &QToolButton::clicked, this, [this] { yukle(); });
    baslikSatiri->addWidget(yenile);
    ud->addLayout(baslikSatiri);
    sekmeler_ = new QTabBar(ust);
    sekmeler_->setObjectName(QStringLiteral("sekmeler"));
    sekmeler_->setExpanding(false);
    sekmeler_->setDrawBase(false);
    // The order here gives the indexes sekmeyiGoster() works with: 0 for sessions, 1 for rooms, 2
    // for settings.
    for (const char *ad : {"Sınavlar", "Salonlar", "Ayarlar"})
        sekmeler_->addTab(QString::fromUtf8(ad));
    // The first guidance step points at the tab bar through this target.
    sekmeHedefi_.sar(sekmeler_);
    ud->addWidget(sekmeler_);
    d->addWidget(ust);

    auto *govdeKabi = new QWidget(icerik);
    // goster() picks from this stack by number: 0 is the spinner, 1 the error box and 2 the tabs,
    // in the order they are added below.
    govde_ = new QStackedLayout(govdeKabi);
    govde_->addWidget(new OrtadaYukleniyor(std::nullopt, govdeKabi));
    auto *hataYeri = new QWidget(govdeKabi);
    auto *hd = new QVBoxLayout(hataYeri);
    hd->addStretch();
    hataKutusu_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, hataYeri);
    hataKutusu_->setObjectName(QStringLiteral("hata"));
    hataKutusu_->setMaximumWidth(520);
    hd->addWidget(hataKutusu_, 0, Qt::AlignHCenter);
    hd->addStretch();
    govde_->addWidget(hataYeri);
    auto *sekmeKabi = new QWidget(govdeKabi);
    sekmeYigini_ = new QStackedLayout(sekmeKabi);
    // The sessions tab gets the address of yeniHedefi_, a member of this page, and wraps its "Yeni
    // sınav" button with it each time it builds that button.
    sinavlar_ = new SinavlarSekmesi(this, &yeniHedefi_, sekmeKabi);
    sekmeYigini_->addWidget(sinavlar_);
    // An empty holder for the settings tab, which sekmeyiGoster() creates inside it and removes
    // again. The rooms tab is missing here too: goster() inserts it once there is data to build it
    // from.
    ayarlarYeri_ = new QWidget(sekmeKabi);
    auto *ad = new QVBoxLayout(ayarlarYeri_);
    ad->setContentsMargins(0, 0, 0, 0);
    sekmeYigini_->addWidget(ayarlarYeri_);
    govde_->addWidget(sekmeKabi);
    d->addWidget(govdeKabi, 1);

    yonlendirme_ = new YonlendirmeAlani(QStringLiteral("kelebek"), false, [this] { return yonlendirmeAdimlari(); },
                                        icerik, this);
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(yonlendirme_);

    // Connected after the tabs were added and the stacks built. QTabBar already reports a current
    // tab when the first one is added, and at that moment the widgets the slot uses did not exist.
    connect(sekmeler_, &QTabBar::currentChanged, this, &KelebekEkrani::sekmeyiGoster);
    if (OturumKapsami::var())
        OturumKapsami::of(this, [this] { basligiGuncelle(); });
    basligiGuncelle();
    // The condition asks the settings tab when there is one and allows the refresh otherwise.
    // Unsaved edits there do not hold a refresh back, because veriAl() deals with them.
    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return yukle(); },
                                      {true, [this] { return !ayarlar_ || ayarlar_->tazelenebilir(); }});
    // With neither data nor an error yet, this first drawing shows the spinner.
    goster();
    yukle();
}

// Null until the first data has arrived, as goster() creates the tab then.
SalonlarSekmesi *KelebekEkrani::salonlar() const
{
    return salonlar_;
}

// Null except while the settings tab is the chosen one and data is there, so callers must test it.
AyarlarSekmesi *KelebekEkrani::ayarlar() const
{
    return ayarlar_;
}

// The steps refer to their targets by address, so both targets have to live as long as this page
// does.
QList<YonlendirmeAdimi> KelebekEkrani::yonlendirmeAdimlari() const
{
    return {{&sekmeHedefi_, QStringLiteral("Sırasıyla"),
             QStringLiteral("Önce Salonlar sekmesinde sınav salonlarını oluşturun (şubelerden tek dokunuşla), Ayarlar "
                            "sekmesinde gözetmen ve oturma ayarlarını yapın; sonra Sınavlar sekmesinden sınav açın.")},
            {&yeniHedefi_, QStringLiteral("Yeni sınav"),
             QStringLiteral("Tarih, saat, ders ve şubeleri seçin; program öğrencileri salonlara karışık yerleştirir ve "
                            "gözetmenleri dağıtır. Yayınlayınca gözetmenlere bildirim gider.")}};
}

// The school's name stays empty when there is no session scope or its profile is not there yet.
// The scope is tested first because oku() is called on it.
void KelebekEkrani::basligiGuncelle()
{
    QString okul;
    if (OturumKapsami::var() && OturumKapsami::oku().profil())
        okul = OturumKapsami::oku().profil()->okul.baslikAdi();
    baslik_->setMetinler(okul, QStringLiteral("Kelebek Sınav"));
}

// Loads the whole setup. Several loads may run at once, and the answer of one that has been
// overtaken is ignored.
QCoro::Task<> KelebekEkrani::yukle()
{
    QPointer<KelebekEkrani> ben = this;
    // If load 4 is waiting and a save's answer raises the counter to 5, the answer of load 4 finds
    // 4 != 5 and is dropped, so older data does not replace newer.
    const int no = ++yuklemeNo_;
    try {
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/kelebek")); };
        const Json yanit = co_await OturumKapsami::oku().istek(cagri);
        if (!ben || no != yuklemeNo_)
            co_return;
        veri_ = KelebekVeri::json(yanit);
        hata_.reset();
    } catch (...) {
        if (!ben)
            co_return;
        // goster() looks at the error only while veri_ is empty, so a failed reload leaves the
        // tabs standing with the data they had.
        hata_ = api::hataMetni(std::current_exception());
    }
    goster();
}

// Takes the full setup from an answer a tab received, which spares a second request.
void KelebekEkrani::guncelle(const Json &yanit)
{
    // Parsed into a local value first: if this throws, veri_ and the counter are still as they
    // were.
    KelebekVeri yeni = KelebekVeri::json(yanit);
    // Makes loads already under way outdated, since their answers may have been formed before this
    // write.
    ++yuklemeNo_;
    veri_ = std::move(yeni);
    hata_.reset();
    goster();
}

// Brings the page in line with veri_ and hata_. Without data it chooses between spinner and error;
// with data it refreshes the tabs that exist and creates the rooms tab the first time.
void KelebekEkrani::goster()
{
    sekmeler_->setVisible(veri_.has_value());
    if (!veri_) {
        if (hata_)
            hataKutusu_->setMetin(*hata_);
        govde_->setCurrentIndex(hata_ ? 1 : 0);
        return;
    }
    govde_->setCurrentIndex(2);
    sinavlar_->kur(*veri_);
    // The rooms tab starts afresh when the rooms' ids or their order change,
    // unless it holds unsaved edits: those are never thrown away by a load.
    // Nor while a dialog or a drop-down is open over it, whose choice would
    // go with the old tab: the next reload, which waits for them, does it.
    // It starts afresh in place, where its list stands, so that a room
    // added elsewhere does not send the list back to its top.
    const QString kimlik = kelebek_ekrani::salonKimligi(veri_->salonlar);
    if (!salonlar_) {
        salonlar_ = new SalonlarSekmesi(*veri_, [this](const Json &j) { guncelle(j); });
        // Goes between the sessions and the settings holder. sekmeyiGoster() selects by widget, so
        // the shifted positions do not matter to it.
        sekmeYigini_->insertWidget(1, salonlar_);
    } else if (kimlik != salonlar_->liste().kimlik() && !salonlar_->liste().degisti() &&
               !Tazelenir::ustuOrtulu(window()->windowHandle())) {
        salonlar_->bastan(veri_->salonlar);
    } else {
        // Also reached with changed ids while edits or something open over the tab forbid a fresh
        // start. The ids are compared again at the next call, so the fresh start is put off and
        // not lost.
        salonlar_->sunucudan(veri_->salonlar);
    }
    if (ayarlar_)
        ayarlar_->veriAl(*veri_);
    // sekmeyiGoster() does nothing while there is no data, so the current tab has to be applied
    // here once the first data is in.
    sekmeyiGoster(sekmeler_->currentIndex());
    // Reached only with data, when the tab bar is visible and the sessions tab has been filled, as
    // the guidance steps point into both.
    yonlendirme_->setHazir(true);
}

// Switches the stack to a tab and manages the life of the settings tab: created on entering,
// removed on leaving.
void KelebekEkrani::sekmeyiGoster(int sira)
{
    if (!veri_)
        return;
    // The settings tab keeps its edits only while it is shown.
    if (sira != 2 && ayarlar_) {
        // Hidden at once because deleteLater() takes effect on a later turn of the event loop. The
        // pointer is cleared right away, so that goster() and the refresh condition do not use a
        // tab about to go.
        ayarlar_->hide();
        ayarlar_->deleteLater();
        ayarlar_ = nullptr;
    }
    if (sira == 2 && !ayarlar_) {
        // The reload function may be called when this page is already gone, so it tests a QPointer
        // and then does nothing.
        QPointer<KelebekEkrani> ben = this;
        ayarlar_ = new AyarlarSekmesi(
            *veri_, [this](const Json &j) { guncelle(j); },
            [ben]() -> QCoro::Task<> {
                if (ben)
                    co_await ben->yukle();
            },
            ayarlarYeri_);
        ayarlarYeri_->layout()->addWidget(ayarlar_);
    }
    if (sira == 0)
        sekmeYigini_->setCurrentWidget(sinavlar_);
    else if (sira == 1)
        sekmeYigini_->setCurrentWidget(salonlar_);
    else
        sekmeYigini_->setCurrentWidget(ayarlarYeri_);
}

// ---- SinavlarSekmesi

SinavlarSekmesi::SinavlarSekmesi(KelebekEkrani *ekran, YonlendirmeHedefi *yeniHedefi, QWidget *ebeveyn)
    : QWidget(ebeveyn), ekran_(ekran), yeniHedefi_(yeniHedefi)
{
    // kaydirmali() puts the scroll area into this widget, so the search for it as a direct child
    // has to come after. Both card lists are given that area.
    QVBoxLayout *liste = kelebek_ortak::kaydirmali(this, 28);
    auto *kaydirma = findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    // Each part gets a layout of its own inside the scrolled one, so that it can be emptied and
    // refilled while the order stays: head, upcoming cards, heading of the past, past cards.
    const auto bolum = [liste] {
        auto *d = new QVBoxLayout;
        d->setSpacing(liste->spacing());
        liste->addLayout(d);
        return d;
    };
    ust_ = bolum();
    yaklasan_ = new TembelListe(bolum(), 0, kaydirma);
    gecmisBasi_ = bolum();
    gecmis_ = new TembelListe(bolum(), 0, kaydirma);
    liste->addStretch();
}

// Sorts the sessions into upcoming and past and refreshes both lists, rebuilding the head when its
// state differs from the last one.
void SinavlarSekmesi::kur(const KelebekVeri &veri)
{
    // Three yes-or-no facts are packed into one number: no rooms adds 1, no upcoming sessions 2,
    // no past ones 4. With rooms and nothing but past sessions it is 2; with everything empty it
    // is 7.
    const kelebek_ekrani::SinavListesi l = kelebek_ekrani::sinavlariSirala(veri.oturumlar);
    // The head follows only whether there are rooms and sessions: a refresh
    // that keeps them leaves "Yeni sınav" and the notices as they stand.
    const int bas = (veri.salonlar.isEmpty() ? 1 : 0) | (l.yaklasan.isEmpty() ? 2 : 0) | (l.gecmis.isEmpty() ? 4 : 0);
    if (bas != basDurumu_)
        basiKur(veri.salonlar.isEmpty(), l);
    basDurumu_ = bas;
    // Both functions hold their own copy of the sessions, because the list may call them after
    // kur() has returned and l is gone. The last one gives each card's key, made from what the
    // session holds.
    const auto kartlar = [this](TembelListe *liste, const QList<KelebekOturumOzeti> &oturumlar) {
        liste->yenile(
            oturumlar.size(),
            [this, oturumlar](qsizetype i) -> QWidget * {
                // The card's actions keep the id and not the position, which may belong to another
                // session after a refresh.
                const QString id = oturumlar[i].id;
                return new OturumKarti(oturumlar[i], [this, id] { ac(id); }, [this, id] { kopyala(id); }, this);
            },
            [oturumlar](qsizetype i) { return kelebek_ekrani::kartAnahtari(oturumlar[i]); });
    };
    kartlar(yaklasan_, l.yaklasan);
    kartlar(gecmis_, l.gecmis);
    // A reload rebuilds the list while it shows: its new widgets take their
    // places at once rather than on a later turn, when a card built after the
    // heading would lie over it until then.
    uzun_liste::yerlestir(ust_->parentWidget());
}

// Builds the title row, the explanation and at most one notice, then the heading above the past
// sessions.
void SinavlarSekmesi::basiKur(bool salonYok, const kelebek_ekrani::SinavListesi &l)
{
    ortak::duzeniBosalt(ust_);
    auto *ustSatir = new QWidget(this);
    auto *ust = new QHBoxLayout(ustSatir);
    ust->setContentsMargins(0, 0, 0, 0);
    ust->addWidget(kelebek_ortak::etiket(QStringLiteral("Sınavlar"), 18, 700, this), 1);
    QPushButton *yeniDugme = ortak::dugme(QStringLiteral("Yeni sınav"), DugmeRolu::birincil, std::nullopt, std::nullopt, this);
    yeniDugme->setObjectName(QStringLiteral("yeniSinav"));
    ortak::ikonVer(yeniDugme, Ikon::arti);
    // Without rooms a session cannot be started; the notice below tells the user where to define
    // them.
    yeniDugme->setEnabled(!salonYok);
    connect(yeniDugme, &QPushButton::clicked, this, [this] { yeni(); });
    // The button is a new one after each rebuild, so the guidance target has to be wrapped around
    // it again.
    yeniHedefi_->sar(yeniDugme);
    ust->addWidget(yeniDugme);
    ust_->addWidget(ustSatir);
    ust_->addWidget(kelebek_ortak::etiket(
        QStringLiteral("Öğrenciler salonlara karışık yerleşir: aynı şubeden iki öğrenci yan yana, önlü arkalı oturmaz; "
                       "mümkünse sıra arkadaşı başka sınava giren biridir. Yayınlayınca gözetmenlere bildirim gider."),
        13, 400, this, ortak::TemaRengi::ikincilYazi));
    // Missing rooms come first: inviting the user to press "Yeni sınav" would be no help while
    // that button is disabled.
    if (salonYok) {
        auto *k = new BilgiKutusu(QStringLiteral("Önce \"Salonlar\" sekmesinden salonları tanımlayın (\"Şubelerden "
                                                 "oluştur\" her şube için bir salon açar)."),
                                  amber(), Ikon::bilgi, this);
        k->setObjectName(QStringLiteral("salonYok"));
        ust_->addWidget(k);
    } else if (l.yaklasan.isEmpty()) {
        auto *k = new BilgiKutusu(QStringLiteral("Yaklaşan sınav yok. \"Yeni sınav\" ile ekleyin."), amber(),
                                  Ikon::bilgi, this);
        k->setObjectName(QStringLiteral("sinavYok"));
        ust_->addWidget(k);
    }
    // This heading stands between the two card lists and so has its own layout, emptied
    // separately. With no past sessions it stays empty.
    ortak::duzeniBosalt(gecmisBasi_);
    if (!l.gecmis.isEmpty()) {
        QLabel *b = kelebek_ortak::etiket(QStringLiteral("Geçmiş sınavlar"), 15, 700, this);
        b->setObjectName(QStringLiteral("gecmisBaslik"));
        gecmisBasi_->addWidget(b);
    }
}

// Opens a session's page over this one. It is also the last step of creating and copying, so the
// user lands in the session just saved.
void SinavlarSekmesi::ac(const QString &id)
{
    if (!ekran_->veri())
        return;
    auto *ekran = new KelebekSinavEkrani(id, *ekran_->veri());
    // The opened page may outlive the setup page, so its closing handler holds a QPointer. The
    // reload it starts brings changes made there into the cards.
    QPointer<KelebekEkrani> kurulum = ekran_;
    ekran->kapaninca = [kurulum] {
        if (kurulum)
            kurulum->yukle();
    };
    BolumYigini::acVeBekle(this, ekran);
}

// Opens the form with neither an existing session nor a pattern. When it returns nothing, no page
// is opened.
QCoro::Task<> SinavlarSekmesi::yeni()
{
    QPointer<SinavlarSekmesi> ben = this;
    if (!ekran_->veri())
        co_return;
    const std::optional<KelebekSinav> kayitli =
        co_await KelebekSinavFormu::ac(this, *ekran_->veri(), std::nullopt, std::nullopt);
    if (ben && kayitli)
        ben->ac(kayitli->id);
}

// Fetches the session in full, since the list holds just summaries, and opens the form with it as
// the pattern. The id is taken by value because the coroutine goes on using it after the caller
// has returned.
QCoro::Task<> SinavlarSekmesi::kopyala(QString id)
{
    QPointer<SinavlarSekmesi> ben = this;
    if (!ekran_->veri())
        co_return;
    // Copied before the wait, as a reload may replace the page's data while the session is being
    // fetched.
    const KelebekVeri veri = *ekran_->veri();
    const std::function<QCoro::Task<KelebekSinav>()> is = [id]() -> QCoro::Task<KelebekSinav> {
        const QString yol = kelebek_modeli::oturumYolu(id);
        auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
        co_return KelebekSinav::json(co_await OturumKapsami::oku().istek(cagri));
    };
    // Deleted elsewhere: the list shows what the service holds now.
    const std::optional<KelebekSinav> kaynak = co_await kelebek_ortak::yukle(this, is, [this] { ekran_->yukle(); });
    // Nothing was fetched, or this tab went away during the wait: no form is opened.
    if (!ben || !kaynak)
        co_return;
    // The third argument stays empty as in yeni(), and the fetched session goes in as the fourth.
    const std::optional<KelebekSinav> kopya = co_await KelebekSinavFormu::ac(this, veri, std::nullopt, kaynak);
    if (ben && kopya)
        ben->ac(kopya->id);
}

// ---- OturumKarti

OturumKarti::OturumKarti(const KelebekOturumOzeti &o, std::function<void()> ac, std::function<void()> kopyala,
                         QWidget *ebeveyn)
    : QWidget(ebeveyn), kimlik_(o.id), ac_(std::move(ac))
{
    setObjectName(QStringLiteral("oturum_") + o.id);
    // It opens and copies the session by its id: one the list gave none is
    // shown but takes no press.
    setCursor(ortak::kaydaBagla(this, QStringLiteral("sinav"), o.id) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(18, 14, 12, 14);
    auto *sol = new QVBoxLayout;
    sol->setSpacing(4);
    auto *ilk = new QHBoxLayout;
    QLabel *ad = kelebek_ortak::etiket(o.ad, 15, 700, this);
    ad->setObjectName(QStringLiteral("ad"));
    // Keeps the name on one line beside the status label.
    ad->setWordWrap(false);
    ilk->addWidget(ad);
    const kelebek_ekrani::DurumEtiketi durum = kelebek_ekrani::durumEtiketi(o);
    auto *etiket = new Etiket(durum.metin, QColor::fromRgba(durum.renk), this);
    etiket->setObjectName(QStringLiteral("durum"));
    ilk->addWidget(etiket);
    ilk->addStretch();
    sol->addLayout(ilk);
    QLabel *zaman = kelebek_ortak::etiket(kelebek_ekrani::kartZamani(o), 13, 500, this);
    zaman->setObjectName(QStringLiteral("zaman"));
    sol->addWidget(zaman);
    ayrinti_ = kelebek_ortak::etiket(QString(), 12.5, 400, this, ortak::TemaRengi::ikincilYazi);
    ayrinti_->setObjectName(QStringLiteral("ayrinti"));
    // The full text is kept apart from the label, because resizeEvent() puts a shortened one there
    // and must start from the whole again when the card grows wider.
    ayrintiMetni_ = kelebek_ekrani::kartAyrintisi(o);
    ayrinti_->setText(ayrintiMetni_);
    sol->addWidget(ayrinti_);
    d->addLayout(sol, 1);
    auto *kopyalaDugmesi = new QToolButton(this);
    kopyalaDugmesi->setObjectName(QStringLiteral("kopyala"));
    kopyalaDugmesi->setAutoRaise(true);
    kopyalaDugmesi->setToolTip(QStringLiteral("Sınavı kopyala"));
    ortak::rolVer(kopyalaDugmesi, DugmeRolu::ikon);
    ortak::ikonVer(kopyalaDugmesi, Ikon::kopyala, 20);
    // A button accepts its own mouse events, so a press on it does not reach the card and open the
    // session as well.
    connect(kopyalaDugmesi, &QToolButton::clicked, this, std::move(kopyala));
    d->addWidget(kopyalaDugmesi);
    auto *ok = new QLabel(this);
    ortak::ikonVer(ok, Ikon::ileri, 20, ortak::TemaRengi::ikincilYazi);
    d->addWidget(ok);
}

// Acts on release inside the card, so dragging off it before letting go cancels the press. An
// empty ac_ is skipped, since calling an empty std::function throws.
void OturumKarti::mouseReleaseEvent(QMouseEvent *olay)
{
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()) && ac_)
        ac_();
}

void OturumKarti::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    // At most two lines, the rest cut with an ellipsis.
    const int genislik = std::max(40, ayrinti_->width());
    // Uses the label's own font, so that the line breaks found here match what the label draws.
    QTextLayout duzen(ayrintiMetni_, ayrinti_->font());
    duzen.beginLayout();
    QStringList satirlar;
    for (QTextLine satir = duzen.createLine(); satir.isValid(); satir = duzen.createLine()) {
        // The width has to be set before textLength() is read, as it decides where the line ends.
        satir.setLineWidth(genislik);
        // On the second pass one line is already stored. What is left from this line's start, and
        // not just this line, goes to elidedText(), so a third line's text shows up as an
        // ellipsis. A text that fits one line never gets here.
        if (satirlar.size() == 1) {
            satirlar.append(ayrinti_->fontMetrics().elidedText(ayrintiMetni_.mid(satir.textStart()), Qt::ElideRight,
                                                               genislik));
            break;
        }
        satirlar.append(ayrintiMetni_.mid(satir.textStart(), satir.textLength()).trimmed());
    }
    duzen.endLayout();
    // The break is written into the text, so the label shows the two lines as they were measured.
    ayrinti_->setText(satirlar.join(QLatin1Char('\n')));
}

// Draws the card's ground; the labels and buttons are child widgets and paint themselves over it.
void OturumKarti::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    AppDecor::card(this, 16).ciz(p, QRectF(rect()));
}

// ---- Etiket

Etiket::Etiket(const QString &metin, const QColor &renk, QWidget *ebeveyn)
    : QWidget(ebeveyn), metin_(metin), renk_(renk)
{
    // The font is set here because sizeHint() measures with it. The fixed policy keeps a layout
    // from stretching the label beyond that size.
    setFont(AppTheme::yazi(11, 700));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Leaves 8 pixels on each side of the text and 3 above and below it: a text 40 wide and 14 high
// gives 56 by 20.
QSize Etiket::sizeHint() const
{
    const QFontMetrics m(font());
    return {m.horizontalAdvance(metin_) + 16, m.height() + 6};
}

void Etiket::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // No outline for the ground; the pen is set again below, as the text is drawn with it.
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::saydam(renk_, 0.13));
    // Half the height as the radius makes the ends round: a height of 20 gives a radius of 10.
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setPen(AppColors::onTint(this, renk_));
    p.drawText(rect(), Qt::AlignCenter, metin_);
}
