/*
 * Builds the administration section: a title, a bar of tabs and the one tab that exists at a time.
 * A click in the bar reaches sekmeSecildi, which may ask about unsaved work, and sekmeyiGoster
 * then puts a new tab in place of the old one. Tabs open further screens through
 * yonetim_ekrani::ac, which awaits them on the page stack, and YonetimSayfasi supplies a back
 * button and title for such pages. Titles and the boarding card are read from the session in
 * OturumKapsami. Only the index links the tab list to the cases in sekmeyiGoster, so their orders
 * must agree.
 */
#include "ekranlar/yonetim/yonetim_ekrani.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/yonetim_parcalari.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/yonetim/duyuru_yonetimi.h"
#include "ekranlar/yonetim/islem_kayitlari_sekmesi.h"
#include "bilesenler/bolum_yigini.h"
#include "ekranlar/yonetim/ogrenci_excel_sekmesi.h"
#include "ekranlar/yonetim/ogretmenler_ekrani.h"
#include "ekranlar/yonetim/okul_ayarlari_ekrani.h"
#include "ekranlar/yonetim/veri_sifirlama_sekmesi.h"
#include "ekranlar/yonetim/yonetim_baglantilari.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Title and icon of one tab; its place in the list is the index that the bar reports.
struct YonetimSekmesi
{
    QString baslik;
    Ikon ikon;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Moving an entry means moving its case in sekmeyiGoster too, or a title would open another tab's
// content.
const QList<YonetimSekmesi> &yonetimSekmeleri()
{
    static const QList<YonetimSekmesi> liste{
        {QStringLiteral("Öğretmenler"), Ikon::grup},       {QStringLiteral("Nöbet Çizelgesi"), Ikon::takvim},
        {QStringLiteral("Duyurular"), Ikon::megafon},      {QStringLiteral("Okul & Müdür"), Ikon::okul},
        {QStringLiteral("İşlem Kayıtları"), Ikon::makbuz}, {QStringLiteral("Öğrenci & Excel"), Ikon::kisiEkle},
        {QStringLiteral("Veri Sıfırlama"), Ikon::cop},
    };
    return liste;
}

// Gives an empty title when there is no session scope or no profile, so callers need no check of
// their own.
QString okulBasligi()
{
    if (!OturumKapsami::var())
        return {};
    const auto &profil = OturumKapsami::oku().profil();
    return profil ? profil->okul.baslikAdi() : QString();
}

// Points into the session's own profile, and is null without a scope or a profile. Use it at once
// rather than keep it, since the session owns what it points to.
const OkulBilgisi *oturumdakiOkul()
{
    if (!OturumKapsami::var())
        return nullptr;
    const auto &profil = OturumKapsami::oku().profil();
    return profil ? &profil->okul : nullptr;
}

// One roster card: bold title, explanation and two buttons, its border
// tinted with the card's colour.
Kart *nobetKarti(const QString &baslik, const QString &aciklama, const QColor &renk, QPushButton *dolu,
                 QPushButton *cerceveli)
{
    auto *kart = new Kart(nullptr, 20, 20);
    kart->setKenarRengi(AppColors::saydam(renk, 0.45));
    kart->duzen()->setSpacing(10);
    QLabel *b = parca::yazi(baslik, 16, 700, kart);
    b->setObjectName(QStringLiteral("baslik"));
    kart->duzen()->addWidget(b);
    kart->duzen()->addWidget(parca::ipucu(aciklama, 12.5, kart));
    auto *dugmeler = new AkisDuzeni(nullptr, 10, 8);
    dugmeler->addWidget(dolu);
    dugmeler->addWidget(cerceveli);
    kart->duzen()->addLayout(dugmeler);
    return kart;
}

} // namespace

// --- YonetimEkrani

YonetimEkrani::YonetimEkrani(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);

    auto *ust = new QWidget(this);
    auto *ud = new QVBoxLayout(ust);
    ud->setContentsMargins(28, 20, 28, 0);
    ud->setSpacing(10);
    baslik_ = new UstBaslik(QString(), QStringLiteral("Yönetim & Ayarlar"), ust);
    ud->addWidget(baslik_);
    sekmeler_ = new QTabBar(ust);
    sekmeler_->setObjectName(QStringLiteral("sekmeler"));
    sekmeler_->setExpanding(false);
    sekmeler_->setUsesScrollButtons(true);
    sekmeler_->setDrawBase(false);
    sekmeler_->setIconSize(QSize(18, 18));
    for (const YonetimSekmesi &s : yonetimSekmeleri()) {
        // "&" would mark a shortcut letter in a tab's title.
        QString baslik = s.baslik;
        // The replacement works on the copy because the list is const: "Okul & Müdür" goes in as
        // "Okul && Müdür" and is shown with a single "&".
        sekmeler_->addTab(ortak::temaIkonu(s.ikon, ortak::TemaRengi::ikincilYazi),
                          baslik.replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    ud->addWidget(sekmeler_);
    d->addWidget(ust);

    alan_ = new QVBoxLayout;
    alan_->setContentsMargins(0, 0, 0, 0);
    d->addLayout(alan_, 1);

    // Connected only now because QTabBar already reports a current tab when its first one is
    // added, at which point alan_ did not exist yet. That is why the first tab is shown by hand
    // below.
    connect(sekmeler_, &QTabBar::currentChanged, this, [this](int sira) { sekmeSecildi(sira); });
    if (OturumKapsami::var())
        OturumKapsami::of(this, [this] { basligiGuncelle(); });
    basligiGuncelle();
    sekmeyiGoster(0);
}

void YonetimEkrani::basligiGuncelle()
{
    baslik_->setMetinler(okulBasligi(), QStringLiteral("Yönetim & Ayarlar"));
}

// Runs after the bar has already moved. With tab 3 holding unsaved work and a click on 5, the bar
// goes back to 3 during the question; a yes moves it to 5 and swaps the content, a no leaves both
// at 3.
QCoro::Task<> YonetimEkrani::sekmeSecildi(int sira)
{
    // A tab that does not implement KapanisSorusu gives null here, as does an empty icerik_, and
    // is left without a question.
    auto *soru = dynamic_cast<KapanisSorusu *>(icerik_.data());
    if (!soru || !soru->kaydedilmemisVar()) {
        sekmeyiGoster(sira);
        co_return;
    }
    // The screen can be destroyed while the question is open, so after the await members are
    // reached through this pointer only.
    QPointer<YonetimEkrani> ben(this);
    {
        // The bar shows the tab that is still there while it asks.
        const QSignalBlocker sessiz(sekmeler_);
        sekmeler_->setCurrentIndex(gosterilen_);
    }
    const bool birak = co_await soru->kapanabilir();
    if (!ben || !birak)
        co_return;
    {
        // Without the blocker this move would emit currentChanged and enter sekmeSecildi again
        // while the old tab is still in place, and the question could come up a second time.
        const QSignalBlocker sessiz(ben->sekmeler_);
        ben->sekmeler_->setCurrentIndex(sira);
    }
    ben->sekmeyiGoster(sira);
}

// Swaps the content without asking; unsaved work has to be settled before, as sekmeSecildi does.
// It does not move the bar either.
void YonetimEkrani::sekmeyiGoster(int sira)
{
    gosterilen_ = sira;
    // The tab that leaves is dropped with what it loaded; coming back builds
    // and loads it afresh.
    if (icerik_) {
        alan_->removeWidget(icerik_);
        icerik_->hide();
        // Deletion waits for the event loop because the tab may still be inside the call that led
        // here, such as its own kapanabilir. Hiding it first keeps it from showing beside the new
        // tab.
        icerik_->deleteLater();
    }
    QWidget *yeni = nullptr;
    // The cases follow yonetimSekmeleri(). The default takes index 6, the last title, and whatever
    // else lies outside 0 to 5, so a new tab needs its own case above it.
    switch (sira) {
    case 0: yeni = new OgretmenlerSekmesi; break;
    case 1: yeni = new NobetCizelgesiSekmesi; break;
    case 2: yeni = new DuyuruYonetimiSekmesi; break;
    case 3: yeni = new OkulAyarlariSekmesi; break;
    case 4: yeni = new IslemKayitlariSekmesi; break;
    case 5: yeni = new OgrenciExcelSekmesi; break;
    default: yeni = new VeriSifirlamaSekmesi; break;
    }
    icerik_ = yeni;
    alan_->addWidget(yeni);
}

// --- YonetimSayfasi

YonetimSayfasi::YonetimSayfasi(const QString &baslik, QWidget *govde, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , baslik_(baslik)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    auto *cubuk = new QWidget(this);
    cubuk->setFixedHeight(72);
    auto *cd = new QHBoxLayout(cubuk);
    cd->setContentsMargins(16, 0, 24, 0);
    cd->setSpacing(8);
    auto *geri = new QToolButton(cubuk);
    geri->setObjectName(QStringLiteral("geri"));
    geri->setAutoRaise(true);
    geri->setToolTip(QStringLiteral("Geri"));
    ortak::rolVer(geri, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    ortak::ikonVer(geri, Ikon::geri, 22);
    connect(geri, &QToolButton::clicked, this, &YonetimSayfasi::kapat);
    cd->addWidget(geri);
    ust_ = new UstBaslik(QString(), baslik, cubuk);
    cd->addWidget(ust_, 1);
    d->addWidget(cubuk);
    // With no body the stretch takes the free height and keeps the bar at the top.
    if (govde)
        d->addWidget(govde, 1);
    else
        d->addStretch(1);
    // The subscription covers later session changes, and the direct call below fills the title the
    // first time. Without a scope only that one call happens.
    if (OturumKapsami::var())
        OturumKapsami::of(this, [this] { basligiGuncelle(); });
    basligiGuncelle();
}

void YonetimSayfasi::basligiGuncelle()
{
    ust_->setMetinler(okulBasligi(), baslik_);
}

// A page on a section's stack has to leave through the stack; one that stands elsewhere just
// deletes itself, later, since the back button's click is still being handled.
void YonetimSayfasi::kapat()
{
    if (BolumYigini::bul(this))
        BolumYigini::sayfaKapat(this);
    else
        deleteLater();
}

// --- OgretmenlerSekmesi

OgretmenlerSekmesi::OgretmenlerSekmesi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(28, 16, 28, 0);
    d->setSpacing(12);
    auto *cihazlar = ortak::dugme(QStringLiteral("Açık cihazlar (kaybolan telefonun oturumunu kapatma)"),
                                  DugmeRolu::cerceveli, Ikon::telefon);
    cihazlar->setObjectName(QStringLiteral("acikCihazlar"));
    // The screen is created inside the handler, so each click opens a fresh one.
    connect(cihazlar, &QPushButton::clicked, this, [this] { yonetim_ekrani::ac(this, new AcikCihazlarEkrani); });
    d->addWidget(cihazlar);
    d->addWidget(new OgretmenHesaplari(this), 1);
}

// --- NobetCizelgesiSekmesi

NobetCizelgesiSekmesi::NobetCizelgesiSekmesi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    QVBoxLayout *d = nullptr;
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    // The call hands back the column's inner layout through d, which is null until then; the cards
    // go into d, not into dis.
    dis->addWidget(parca::kaydirmaSutunu(760, QMargins(24, 20, 24, 24), d));
    d->setSpacing(16);

    // Turns a function that makes a screen into a click handler. The screen is made at the click,
    // not with the tab, and the function is moved into the handler because this constructor's
    // locals are gone by then.
    auto ac = [this](std::function<QWidget *()> ekran) {
        return [this, ekran = std::move(ekran)] { yonetim_ekrani::ac(this, ekran()); };
    };
    // Read once while the tab is built. A module switched on later brings its card when the tab is
    // next built.
    const OkulBilgisi *o = oturumdakiOkul();
    if (o && o->modulAcik(QStringLiteral("pansiyon"))) {
        const QColor deniz = QColor::fromRgba(0xFF1F7A7A);
        auto *aylik = ortak::dugme(QStringLiteral("Aylık pansiyon çizelgesi"), DugmeRolu::birincil, Ikon::takvim, deniz);
        connect(aylik, &QPushButton::clicked, this, ac([] { return yonetim_baglantilari::haftalikNobetEkrani(true); }));
        auto *yerler = ortak::dugme(QStringLiteral("Pansiyon yerleri ve saatleri"), DugmeRolu::cerceveli,
                                    Ikon::liste, deniz);
        connect(yerler, &QPushButton::clicked, this, ac([] { return yonetim_baglantilari::nobetYerleriEkrani(true); }));
        Kart *k = nobetKarti(
            QStringLiteral("Pansiyon nöbet çizelgesi (aylık)"),
            QStringLiteral("Belletmenlerin aylık gece nöbeti: pansiyon yerleri, nöbet saatleri (sabah yoklaması "
                           "önceki gecenin nöbetçisine), pansiyon nöbetçi müdür yardımcısı ve tebliğ. Başka okuldan "
                           "gelen belletmen için Öğretmenler sekmesinden \"Dış görevli\" hesabı açın: yalnız "
                           "pansiyonu görür."),
            deniz, aylik, yerler);
        k->setObjectName(QStringLiteral("pansiyonKarti"));
        d->addWidget(k);
    }
    const QColor vurgu = QColor::fromRgba(AppTheme::vurgu);
    auto *haftalik = ortak::dugme(QStringLiteral("Haftalık çizelge"), DugmeRolu::birincil, Ikon::takvim);
    connect(haftalik, &QPushButton::clicked, this, ac([] { return yonetim_baglantilari::haftalikNobetEkrani(false); }));
    auto *yerler = ortak::dugme(QStringLiteral("Nöbet yerleri ve dönüşüm"), DugmeRolu::cerceveli, Ikon::liste);
    connect(yerler, &QPushButton::clicked, this, ac([] { return yonetim_baglantilari::nobetYerleriEkrani(false); }));
    Kart *k = nobetKarti(
        QStringLiteral("Haftalık nöbet çizelgesi"),
        QStringLiteral("Nöbet yerleri (bina, kat, kapı…), haftalık dönüşüm, nöbetçi müdür yardımcıları, yayınlama "
                       "ve öğretmenlerin dijital tebliği. Yoklama yetkisi yayınlanan çizelgede yere bağlanan "
                       "görevlerden gelir (ör. Kapı → kıyafet ve taşımalı, Yemekhane → yemek yoklaması)."),
        vurgu, haftalik, yerler);
    k->setObjectName(QStringLiteral("haftalikKart"));
    d->addWidget(k);
    d->addStretch();
}

namespace yonetim_ekrani {

// Click handlers drop the returned task: a QCoro task starts at once and runs on without its
// handle. A caller that needs to know when the page closes awaits it.
QCoro::Task<> ac(QWidget *baglam, QWidget *ekran)
{
    co_await BolumYigini::acVeBekle(baglam, ekran);
}

// Without a profile the choice is made for a null school, so sunulanListeler decides what is
// offered then.
QStringList acikListeler(const Oturum &oturum)
{
    QStringList anahtarlar;
    const auto &profil = oturum.profil();
    for (const Ogrenci::Liste &l : Ogrenci::sunulanListeler(profil ? &profil->okul : nullptr))
        anahtarlar << l.anahtar;
    return anahtarlar;
}

// Looks through Ogrenci::listeler() without asking about the school, so a label does not depend on
// the modules that are open.
QString listeEtiketi(const QString &anahtar)
{
    for (const Ogrenci::Liste &l : Ogrenci::listeler()) {
        if (l.anahtar == anahtar)
            return l.etiket;
    }
    return anahtar;
}

} // namespace yonetim_ekrani
