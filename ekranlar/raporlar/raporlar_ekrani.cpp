/*
 * Builds the reports screen: a tab bar over a stack of pages, where one index stands for the same
 * report family in the bar, the stack and `anahtarlar_`. kur() lays the tabs out from the open
 * modules, sekmeSec() shows one, and haftalikKur() makes the bus or dining-hall page when its tab
 * comes up. haftaDegis() hands the shared week to the pages that follow it. The teachers on duty
 * arrive through two coroutines, the duty list first and then the week's roster, and
 * nobetcileriVer() passes their merge to the pages standing at that moment.
 */
#include "ekranlar/raporlar/raporlar_ekrani.h"

#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/raporlar/haftalik_sekmeler.h"
#include "ekranlar/raporlar/kiyafet_sekmesi.h"
#include "bilesenler/bolum_yigini.h"
#include "bilesenler/bolum_ikonlari.h"
#include "ekranlar/raporlar/mesem_raporlari.h"
#include "ekranlar/raporlar/pansiyon_raporlari.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "theme/app_theme.h"
#include "raporlar/rapor_verileri.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

// --- RaporlarEkrani

namespace {

// The key is matched in three places: as the module name asked of modulAcik(), as the entry in
// `anahtarlar_`, and as the duty whose teachers gorevinNobetcileri() picks.
struct SekmeTanimi
{
    const char *anahtar;
    const char *etiket;
    BolumIkonu ikon;
};

// The families in their order; the dress code is always there.
const SekmeTanimi sekmeTanimlari[] = {
    {"kilik_kiyafet", "Kılık Kıyafet", BolumIkonu::aski},
    {"tasimali", "Taşımalı", BolumIkonu::otobus},
    {"yemekhane", "Yemekhane", BolumIkonu::catalBicak},
    {"pansiyon", "Pansiyon", BolumIkonu::yatak},
    {"mesem_yoklama", "MESEM", BolumIkonu::baret},
};

// Qt numbers Monday 1 and Sunday 7, so a Wednesday moves by 1 - 3 = -2 days, a Sunday by 1 - 7 =
// -6, and a Monday stays where it is.
QDate pazartesi(const QDate &gun)
{
    return gun.addDays(1 - gun.dayOfWeek());
}

// Puts `yeni` in place of the tab page at `sira`. The old page hides while
// it still stands in the stack: a page that hides outside it looks like an
// overlay that the press closed, and the next press there would be dropped
// as that press's double click. It goes later, as the press may still be
// inside it.
void sayfayiDegistir(QStackedWidget *yigin, int sira, QWidget *yeni)
{
    QWidget *eski = yigin->widget(sira);
    eski->hide();
    // The new page pushes the old one to sira + 1, so taking the old one out leaves the later
    // pages at their former indexes. Removing a shown page can bring up its neighbour, which is
    // why the current page is set separately.
    yigin->insertWidget(sira, yeni);
    yigin->removeWidget(eski);
    eski->deleteLater();
}

} // namespace

RaporlarEkrani::RaporlarEkrani(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("raporlar_ekrani"));
    Oturum &oturum = OturumKapsami::oku();
    const std::optional<Profil> &profil = oturum.profil();
    // The first ten characters hold the day: "2025-03-12T08:30" gives 12 March 2025. Without a
    // profile or a readable date the computer's own day stands in, so the week below starts from a
    // valid date.
    bugun_ = profil ? QDate::fromString(profil->bugun.left(10), Qt::ISODate) : QDate();
    if (!bugun_.isValid())
        bugun_ = QDate::currentDate();
    hafta_ = pazartesi(bugun_);

    auto *govde = new QWidget;
    auto *d = new QVBoxLayout(govde);
    d->setContentsMargins(24, 20, 24, 0);
    d->setSpacing(12);
    ust_ = new UstBaslik(QString(), QStringLiteral("Raporlar & PDF"), govde);
    d->addWidget(ust_);
    cubuk_ = new QTabBar(govde);
    cubuk_->setObjectName(QStringLiteral("rapor_sekmeleri"));
    cubuk_->setDocumentMode(true);
    cubuk_->setDrawBase(false);
    d->addWidget(cubukHedefi_.sar(cubuk_));
    icerik_ = new QStackedWidget(govde);
    d->addWidget(icerik_, 1);
    connect(cubuk_, &QTabBar::currentChanged, this, [this](int i) { sekmeSec(i); });

    auto *tur = new YonlendirmeAlani(QStringLiteral("raporlar"), true, [this] { return adimlar(); }, govde, this);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(tur);

    // Needs the heading, the bar and the stack made above, as it fills all three.
    kur();
    // The tabs are rebuilt only when the module list differs from the one they were built from.
    // Other session changes touch just the heading, so the pages keep their state; without a
    // profile nothing changes.
    connect(&oturum, &Oturum::degisti, this, [this] {
        const std::optional<Profil> &p = OturumKapsami::oku().profil();
        if (p && p->okul.moduller != moduller_)
            kur();
        else if (p)
            ust_->setMetinler(p->okul.baslikAdi(), QStringLiteral("Raporlar & PDF"));
    });
    if (profil && profil->okul.logoVar && !oturum.logo())
        oturum.logoYukle();
    nobetYukle();
}

// Rebuilds the tabs from the current profile. The open tab is remembered by key, not by index, as
// indexes shift: when the bus module opens, the dining hall can move from 1 to 2.
void RaporlarEkrani::kur()
{
    const std::optional<Profil> &profil = OturumKapsami::oku().profil();
    moduller_ = profil ? profil->okul.moduller : QStringList();
    ust_->setMetinler(profil ? profil->okul.baslikAdi() : QString(), QStringLiteral("Raporlar & PDF"));
    const QString onceki = anahtarlar_.value(cubuk_->currentIndex());
    // Removing and adding tabs would emit currentChanged and run sekmeSec() on half-built lists.
    // The blocker holds to the end of the method, so the last line has to call sekmeSec() itself.
    const QSignalBlocker kilit(cubuk_);
    while (cubuk_->count() > 0)
        cubuk_->removeTab(0);
    while (icerik_->count() > 0) {
        QWidget *w = icerik_->widget(0);
        icerik_->removeWidget(w);
        w->deleteLater();
    }
    anahtarlar_.clear();
    // The old pages are out of the stack but die later, so the pointers are cleared by hand;
    // otherwise haftalikKur() would look for a page the stack no longer holds.
    haftalik_ = nullptr;
    pansiyon_ = nullptr;
    mesem_ = nullptr;
    for (const SekmeTanimi &t : sekmeTanimlari) {
        const QString anahtar = QString::fromLatin1(t.anahtar);
        if (anahtar != QLatin1String("kilik_kiyafet") && !(profil && profil->okul.modulAcik(anahtar)))
            continue;
        const BolumIkonu ikon = t.ikon;
        const QIcon simge = ortak::temaIkonu(
            [ikon](QPainter &p, const QRectF &alan, const QColor &renk) { ortak::ikonCiz(p, ikon, alan, renk); },
            ortak::TemaRengi::vurguYazi);
        cubuk_->addTab(simge, QString::fromUtf8(t.etiket));
        anahtarlar_.append(anahtar);
        // An empty page holds the slot, so stack and bar stay index for index alike; the real
        // pages replace it below or in haftalikKur().
        icerik_->addWidget(new QWidget);
    }
    // Beyond three tabs the bar scrolls sideways, tabs at its start.
    const bool kaydir = anahtarlar_.size() > 3;
    cubuk_->setExpanding(!kaydir);
    cubuk_->setUsesScrollButtons(kaydir);
    const auto yerine = [this](int sira, QWidget *sekme) { sayfayiDegistir(icerik_, sira, sekme); };
    kiyafet_ = new KiyafetSekmesi(hafta_, bugun_, [this](QDate g) { haftaDegis(g); }, &turHedefi_, &haftaHedefi_);
    // The dress code is first in the table and skips the module check, so its index is 0.
    yerine(0, kiyafet_);
    if (const int p = int(anahtarlar_.indexOf(QStringLiteral("pansiyon"))); p >= 0) {
        pansiyon_ = new PansiyonRaporlari(hafta_, bugun_, [this](QDate g) { haftaDegis(g); },
                                          rapor_verileri::gorevinNobetcileri(nobetciler(), QStringLiteral("pansiyon")));
        yerine(p, pansiyon_);
    }
    if (const int m = int(anahtarlar_.indexOf(QStringLiteral("mesem_yoklama"))); m >= 0) {
        mesem_ = new MesemRaporlari(bugun_);
        yerine(m, mesem_);
    }
    // A key that is gone, or none on the first build, gives -1, which becomes the first tab.
    const int sira = std::max(0, int(anahtarlar_.indexOf(onceki)));
    cubuk_->setCurrentIndex(sira);
    sekmeSec(sira);
}

QStringList RaporlarEkrani::sekmeler() const
{
    QStringList s;
    for (int i = 0; i < cubuk_->count(); ++i)
        s.append(cubuk_->tabText(i));
    return s;
}

void RaporlarEkrani::sekmeSec(int sira)
{
    if (sira < 0 || sira >= anahtarlar_.size())
        return;
    // Setting the bar emits currentChanged, which calls back here with the indexes equal. The rest
    // thus runs once, on that inner call.
    if (cubuk_->currentIndex() != sira) {
        cubuk_->setCurrentIndex(sira);
        return;
    }
    // Only the boarding tab's daily view outlives a move to another tab.
    if (pansiyon_ && icerik_->currentWidget() == pansiyon_ && icerik_->widget(sira) != pansiyon_)
        pansiyon_->birakildi();
    // Comes after the check above, which needs the page being left to still be the current one.
    icerik_->setCurrentIndex(sira);
    haftalikKur();
}

void RaporlarEkrani::haftalikKur()
{
    // The bus and dining-hall tabs live only while shown: coming back makes
    // them afresh (a change of week starts them afresh in place).
    if (haftalik_) {
        // An empty page takes the slot back, so the other tabs keep their indexes.
        sayfayiDegistir(icerik_, icerik_->indexOf(haftalik_), new QWidget);
        haftalik_ = nullptr;
    }
    const int sira = cubuk_->currentIndex();
    const QString anahtar = anahtarlar_.value(sira);
    if (anahtar != QLatin1String("tasimali") && anahtar != QLatin1String("yemekhane"))
        return;
    const GunNobetcileri n = rapor_verileri::gorevinNobetcileri(nobetciler(), anahtar);
    auto degis = [this](QDate g) { haftaDegis(g); };
    HaftalikSekme *s = nullptr;
    if (anahtar == QLatin1String("tasimali"))
        s = new ServisSekmesi(hafta_, bugun_, degis, n);
    else
        s = new YemekSekmesi(hafta_, bugun_, degis, n);
    sayfayiDegistir(icerik_, sira, s);
    // The swap may have left a neighbouring page on show, so the new one is brought up explicitly.
    icerik_->setCurrentIndex(sira);
    haftalik_ = s;
    // Started last, once the page is in the stack and `haftalik_` points to it.
    s->baslat();
}

// Takes any day and stores its Monday. The MESEM tab is not told, as it is built from today alone.
void RaporlarEkrani::haftaDegis(QDate gun)
{
    hafta_ = pazartesi(gun);
    if (kiyafet_)
        kiyafet_->haftaVer(hafta_);
    if (pansiyon_)
        pansiyon_->haftaVer(hafta_);
    // The bus or dining-hall tab shown starts afresh on the week in place:
    // the arrow pressed stays where the hand presses again.
    if (haftalik_)
        haftalik_->haftaVer(hafta_);
    else
        haftalikKur();
    // The roster belongs to one week, so it is fetched anew; the duty list does not depend on the
    // week and stays.
    haftaNobetYukle();
}

NobetciHaritasi RaporlarEkrani::nobetciler() const
{
    return rapor_verileri::nobetcileriBirlestir(cizelgeNobetcileri_, haftaNobetcileri_);
}

// The screen can be destroyed while the request runs, so after each wait members are reached
// through `ben`, which is null by then. The week's roster follows even when this fetch fails.
QCoro::Task<> RaporlarEkrani::nobetYukle()
{
    QPointer<RaporlarEkrani> ben = this;
    try {
        const Json cevap = co_await raporlar_ekrani::getir(QStringLiteral("/v1/nobet-cizelgesi"));
        NobetciHaritasi harita = rapor_verileri::nobetciler(cevap);
        if (ben) {
            ben->cizelgeNobetcileri_ = std::move(harita);
            ben->nobetcileriVer();
        }
    } catch (...) {
        // The signature boxes keep the names known so far.
    }
    if (ben)
        co_await ben->haftaNobetYukle();
}

QCoro::Task<> RaporlarEkrani::haftaNobetYukle()
{
    QPointer<RaporlarEkrani> ben = this;
    // The week asked for is kept to compare on return. If the user moves from 3 to 10 March while
    // the first request runs, its reply finds another `hafta_` and is dropped.
    const QDate w = hafta_;
    NobetciHaritasi harita;
    try {
        const QString yol = QStringLiteral("/v1/nobet-haftasi?hafta=") + w.toString(QStringLiteral("yyyy-MM-dd"));
        const Json cevap = co_await raporlar_ekrani::getir(yol);
        const NobetHaftasi h = NobetHaftasi::json(cevap);
        if (h.durum == QLatin1String("yayinda"))
            harita = h.gorevNobetcileri();
    } catch (...) {
        // An unpublished or unreadable week adds no names.
    }
    if (!ben || ben->hafta_ != w)
        co_return;
    // An empty map is stored as well, so the names of the week before do not linger when this one
    // is unpublished or failed to load.
    ben->haftaNobetcileri_ = std::move(harita);
    ben->nobetcileriVer();
}

void RaporlarEkrani::nobetcileriVer()
{
    if (pansiyon_)
        pansiyon_->nobetcileriVer(rapor_verileri::gorevinNobetcileri(nobetciler(), QStringLiteral("pansiyon")));
    // `haftalik_` stands only while its tab is shown, so the current tab's key is also the duty it
    // needs.
    if (haftalik_)
        haftalik_->nobetcileriVer(rapor_verileri::gorevinNobetcileri(nobetciler(), anahtarlar_.value(cubuk_->currentIndex())));
}

QList<YonlendirmeAdimi> RaporlarEkrani::adimlar() const
{
    // The steps hold addresses of this screen's members and so must not outlive it.
    return {
        {&cubukHedefi_, QStringLiteral("Modüllerin raporları"),
         QStringLiteral("Her modülün raporu ayrı sekmede: kılık kıyafet, taşımalı, yemekhane, pansiyon, MESEM.")},
        {&turHedefi_, QStringLiteral("Rapor türü"),
         QStringLiteral("Haftalık ihlal listesi, öğrenci başına ihlal sayısı ya da veliye gönderilecek tebligat (rıza "
                        "formuyla) arasında seçin.")},
        {&haftaHedefi_, QStringLiteral("Hafta seçimi"),
         QStringLiteral("Oklarla ya da ortadaki tarihe dokunup takvimden hafta seçin; PDF seçtiğiniz haftanın "
                        "kayıtlarıyla hazırlanır.")},
    };
}
