/*
 * Builds the main window's shell: a dark sidebar next to a stack of pages, with the sections
 * offered depending on the signed-in profile. A sidebar click is emitted as a section key, which
 * goes through sec and gec, where unsaved work is asked about, and ends in insa. That one step
 * brings the page stacks and the sidebar in line with the profile, the selected key and the set of
 * visited keys. Section stacks are made on the first visit and kept while another section is
 * shown. Several steps wait on questions as coroutines, so state is checked again after each wait.
 */
#include "ekranlar/kabuk/masaustu_kabuk.h"

#include "bilesenler/duz_metin.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kutular.h"
#include "bilesenler/marka_parcalari.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/tema_ayari.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "ekranlar/ders_programi/ders_programlari_ekrani.h"
#include "ekranlar/kabuk/ana_menu.h"
#include "ekranlar/kabuk/sifre_degistir_ekrani.h"
#include "ekranlar/kelebek/kelebek_ekrani.h"
#include "ekranlar/mesem/mesem_ekrani.h"
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"
#include "ekranlar/ogrenciler/kiyafet_kontrol_ekrani.h"
#include "ekranlar/pansiyon/pansiyon_ekrani.h"
#include "ekranlar/pansiyon/servis_ekrani.h"
#include "ekranlar/pansiyon/yemek_ekrani.h"
#include "ekranlar/raporlar/raporlar_ekrani.h"
#include "ekranlar/tahta/tahta_ekrani.h"
#include "ekranlar/yonetim/yonetim_ekrani.h"
#include "theme/app_theme.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The row size hint and the text widths in guncelle are worked out from this width, so those sums
// must be checked again when it changes.
constexpr int kenarGenisligi = 252;
// fromRgba reads the top byte as alpha, so the leading FF makes these colours opaque.
const QColor kenarZemini = QColor::fromRgba(0xFF14213D);
const QColor kenarYazisi = QColor::fromRgba(0xFFEFEAE3);
const QColor kenarSoluk = QColor::fromRgba(0xFFA7B0C4);
const QColor kenarVurgu = QColor::fromRgba(0xFFEE9A78);

} // namespace

namespace {

// A flat light-on-navy button of the sidebar's foot.
class KenarDugmesi : public QPushButton
{
public:
    KenarDugmesi(const QString &metin, QWidget *ebeveyn)
        : QPushButton(metin, ebeveyn)
    {
        setCursor(Qt::PointingHandCursor);
        setFont(AppTheme::yazi(13, 600));
        setFixedHeight(38);
        // The fill depends on underMouse at paint time; this attribute makes Qt repaint when the
        // pointer enters or leaves, without which the hover shade would lag.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Paints the whole button itself instead of calling the style, so the font, icon and text
        // set on the button are read back here.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 26), 1));
        p.setBrush(QColor(255, 255, 255, underMouse() ? 30 : 15));
        // Half a pixel inwards puts the 1-pixel outline on pixel centres, so it stays sharp and is
        // not clipped at the edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const int ikonBoyu = 18;
        icon().paint(&p, QRect(12, (height() - ikonBoyu) / 2, ikonBoyu, ikonBoyu));
        p.setPen(kenarYazisi);
        p.setFont(font());
        // The text starts at 12 + 18 + 10 = 40, just past the icon and its gap, which is why 40 is
        // taken off the width.
        p.drawText(QRect(12 + ikonBoyu + 10, 0, width() - 40, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

QPushButton *kenarDugmesi(const QString &metin, QWidget *ebeveyn)
{
    return new KenarDugmesi(metin, ebeveyn);
}

// A text cut to fit two lines of the width, with an ellipsis.
QString ikiSatir(const QString &metin, const QFontMetrics &olcu, int genislik)
{
    // elidedText gives the text back unchanged when it fits, so comparing the two tells whether a
    // second line is needed at all.
    const QString tek = olcu.elidedText(metin, Qt::ElideRight, genislik);
    if (tek == metin)
        return metin;
    // The first line takes the words that fit; the rest is cut.
    const QStringList sozcukler = metin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString ilk;
    qsizetype i = 0;
    // Adds words while the joined line still fits. With "one two three four" and room for two
    // words, ilk ends as "one two" and i as 2, so the rest is "three four".
    for (; i < sozcukler.size(); ++i) {
        const QString aday = ilk.isEmpty() ? sozcukler[i] : ilk + QLatin1Char(' ') + sozcukler[i];
        if (olcu.horizontalAdvance(aday) > genislik)
            break;
        ilk = aday;
    }
    // Not even the first word fits: a break would leave an empty first line, so the single cut
    // line is used.
    if (ilk.isEmpty())
        return tek;
    const QString kalan = sozcukler.mid(i).join(QLatin1Char(' '));
    return ilk + QLatin1Char('\n') + olcu.elidedText(kalan, Qt::ElideRight, genislik);
}

} // namespace

namespace masaustu_kabuk {

// The table behind both the sidebar and the pages; its order is the order shown. A key names the
// section's stack, its sidebar row and its place in the visited set, so it must be unique. The
// module name is separate: "pansiyon_nobet" depends on module "pansiyon", and "mesem" on
// "mesem_yoklama". The entries "ana", "kiyafet" and "yonetim" have no condition, so the fallback
// section and both group headings are there for every profile.
const QList<Bolum> &bolumler()
{
    // Built once on the first call, so the returned reference stays valid for callers.
    static const QList<Bolum> liste = {
        {QStringLiteral("ana"), QStringLiteral("Ana Sayfa"), BolumIkonu::pano, [] { return new AnaMenu; },
         std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("kiyafet"), QStringLiteral("Kıyafet Kontrol"), BolumIkonu::aski,
         [] { return new KiyafetKontrolEkrani; }, std::nullopt, std::nullopt, QStringLiteral("MODÜLLER")},
        {QStringLiteral("tasimali"), QStringLiteral("Taşımalı Servis"), BolumIkonu::otobus, [] { return new ServisEkrani; },
         QStringLiteral("tasimali"), std::nullopt, std::nullopt},
        {QStringLiteral("yemekhane"), QStringLiteral("Yemek Takip"), BolumIkonu::catalBicak, [] { return new YemekEkrani; },
         QStringLiteral("yemekhane"), std::nullopt, std::nullopt},
        {QStringLiteral("pansiyon"), QStringLiteral("Pansiyon"), BolumIkonu::yatak, [] { return new PansiyonEkrani; },
         QStringLiteral("pansiyon"), std::nullopt, std::nullopt},
        {QStringLiteral("pansiyon_nobet"), QStringLiteral("Pansiyon Nöbeti"), BolumIkonu::hilal,
         [] { return new HaftalikNobetEkrani(true); }, QStringLiteral("pansiyon"), std::nullopt, std::nullopt},
        {QStringLiteral("nobet"), QStringLiteral("Nöbet Çizelgesi"), BolumIkonu::takvim,
         [] { return new HaftalikNobetEkrani(false); }, std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("tahta"), QStringLiteral("Etkileşimli Tahta"), BolumIkonu::tahta,
         [] { return new TahtaEkrani; }, QStringLiteral("tahta"), std::nullopt, std::nullopt},
        {QStringLiteral("kelebek"), QStringLiteral("Kelebek Sınav"), BolumIkonu::koltuk,
         [] { return new KelebekEkrani; }, QStringLiteral("kelebek"), true, std::nullopt},
        {QStringLiteral("ders_programi"), QStringLiteral("Ders Programı"), BolumIkonu::tablo,
         [] { return new DersProgramlariEkrani; }, QStringLiteral("ders_programi"), true, std::nullopt},
        {QStringLiteral("mesem"), QStringLiteral("MESEM Yoklama"), BolumIkonu::baret,
         [] { return new MesemEkrani; }, QStringLiteral("mesem_yoklama"), std::nullopt, std::nullopt},
        {QStringLiteral("yonetim"), QStringLiteral("Yönetim & Ayarlar"), BolumIkonu::surguler,
         [] { return new YonetimEkrani; }, std::nullopt, std::nullopt, QStringLiteral("YÖNETİM")},
        {QStringLiteral("raporlar"), QStringLiteral("Raporlar & PDF"), BolumIkonu::grafik,
         [] { return new RaporlarEkrani; }, std::nullopt, std::nullopt, std::nullopt},
    };
    return liste;
}

QList<Bolum> gorunenBolumler(const Profil &profil)
{
    QList<Bolum> gorunen;
    const bool yonetici = profil.kullanici.rol == QLatin1String("yonetici");
    for (const Bolum &b : bolumler()) {
        // A section without a module name passes this test for every school.
        if (b.modul && !profil.okul.modulAcik(*b.modul))
            continue;
        // The flag has three states: unset shows the section to everyone, true only to
        // administrators, and false would show it only to the others. "kelebek" and
        // "ders_programi" need both their module and an administrator.
        if (b.yoneticilereOzel && *b.yoneticilereOzel != yonetici)
            continue;
        gorunen.append(b);
    }
    return gorunen;
}

QString basHarfler(const QString &adSoyad)
{
    // Skipping empty parts keeps double spaces from yielding an empty word, on which front() would
    // be invalid. "ayşe nur deniz" gives "AN", a single word gives one letter, and an empty name
    // gives an empty badge.
    const QStringList parcalar = adSoyad.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString harfler;
    for (qsizetype i = 0; i < parcalar.size() && i < 2; ++i)
        harfler += parcalar[i].front();
    // The plain, locale-independent capitals, as the badge always had.
    return harfler.toUpper();
}

} // namespace masaustu_kabuk

// --- MasaustuKabuk

MasaustuKabuk::MasaustuKabuk(QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , kok_(new QStackedLayout(this))
    , yukleniyor_(new OrtadaYukleniyor(std::nullopt, this))
    , calisma_(new QWidget(this))
    , kenar_(new KenarCubugu(calisma_))
    , sayfalar_(new QStackedWidget(calisma_))
{
    // The sidebar has a fixed width, so the stretch of 1 hands the remaining width to the pages.
    auto *satir = new QHBoxLayout(calisma_);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    satir->addWidget(kenar_);
    satir->addWidget(sayfalar_, 1);
    kok_->addWidget(yukleniyor_);
    kok_->addWidget(calisma_);

    connect(kenar_, &KenarCubugu::secildi, this, &MasaustuKabuk::sec);
    connect(kenar_, &KenarCubugu::hesapSecildi, this, &MasaustuKabuk::hesapSecildi);
    // insa can run again through this callback, even while gec is waiting for an answer, so it has
    // to be repeatable and gec must not rely on what it saw before a wait.
    OturumKapsami::of(this, [this] { insa(); });
    insa();
}

bool MasaustuKabuk::bolumAc(const QWidget *yer, const QString &anahtar)
{
    // The qualified name matters: this method hides the base's one, and an unqualified call would
    // call itself.
    return BolumSecici::bolumAc(yer, anahtar);
}

void MasaustuKabuk::insa()
{
    // Brings the shell in line with the profile, secili_ and ziyaretEdilen_. Without a profile
    // only the loading page is put in front; stacks already built stay untouched and appear again
    // with the next profile.
    const auto &profil = OturumKapsami::oku().profil();
    if (!profil) {
        kok_->setCurrentWidget(yukleniyor_);
        return;
    }
    const QList<Bolum> gorunen = masaustu_kabuk::gorunenBolumler(*profil);
    auto gorunur = [&](const QString &anahtar) {
        return std::any_of(gorunen.begin(), gorunen.end(), [&](const Bolum &b) { return b.anahtar == anahtar; });
    };
    // The selected section may have vanished with a changed profile, or sec may have been given an
    // unknown key; both end on the home section, which is always visible.
    if (!gorunur(secili_))
        secili_ = QStringLiteral("ana");

    // A section that is no longer shown loses its pages; shown again, it
    // starts from its first screen.
    for (auto it = yiginlar_.begin(); it != yiginlar_.end(); ++it) {
        // Only the value is set to null while the key stays in the map, so the iteration remains
        // valid. The key also stays in ziyaretEdilen_, which is why the loop below builds the
        // section again as soon as it reappears.
        if (*it && !gorunur(it.key())) {
            sayfalar_->removeWidget(*it);
            (*it)->deleteLater();
            *it = nullptr;
        }
    }
    // Screens are made only for visited sections, so the others cost nothing until they are
    // chosen. A stack that still exists is skipped and keeps its open pages.
    for (const Bolum &b : gorunen) {
        if (!ziyaretEdilen_.contains(b.anahtar) || yiginlar_.value(b.anahtar))
            continue;
        auto *yigin = new BolumYigini(b.ilkEkran());
        yigin->setObjectName(b.anahtar);
        yiginlar_[b.anahtar] = yigin;
        // The stack is made without a parent; adding it here gives it to sayfalar_, while the map
        // holds only a guarded pointer.
        sayfalar_->addWidget(yigin);
    }
    // A stack is certain to exist here: gec marks a key as visited before calling insa, and "ana"
    // is in the set from the start.
    sayfalar_->setCurrentWidget(yiginlar_.value(secili_));
    kenar_->guncelle(gorunen, secili_, *profil);
    kok_->setCurrentWidget(calisma_);
}

// Entry point for sidebar clicks and for bolumSec. Requests that come while a question is open are
// dropped, not queued.
void MasaustuKabuk::sec(const QString &anahtar)
{
    // A question about unsaved work is open: what asked it goes on first.
    if (birakiliyor_)
        return;
    if (anahtar == secili_) {
        // Choosing the current section again never reaches gec, so its stack is kept and only sent
        // back to its first page.
        if (BolumYigini *y = yiginlar_.value(anahtar))
            y->ilkSayfayaDon();
        return;
    }
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
    // being awaited.
    gec(anahtar);
}

// The key is taken by value because the coroutine outlives the call, and a reference could dangle
// after the first wait.
QCoro::Task<> MasaustuKabuk::gec(QString anahtar)
{
    // The shell can be destroyed during a wait. After each co_await this pointer is tested before
    // a member is touched.
    QPointer<MasaustuKabuk> ben(this);
    const QString ana = QStringLiteral("ana");
    // Set before the first wait so that sec turns away further requests, and cleared on both paths
    // that go on with a living shell.
    birakiliyor_ = true;
    // The section left keeps its pages, but what holds unsaved work there
    // asks first, as it would be easy to forget behind another section.
    const bool birak = co_await KapanisSorusu::hepsiniSor(yiginlar_.value(secili_));
    if (!ben)
        co_return;
    // The home section always starts afresh, unless a page opened over it
    // holds unsaved edits the user keeps: then it stays, showing that page.
    QPointer<BolumYigini> eskiAna = yiginlar_.value(ana);
    bool anaBos = false;
    if (birak && anahtar == ana && eskiAna)
        anaBos = co_await eskiAna->ilkSayfayaDonulunce();
    if (!ben)
        co_return;
    birakiliyor_ = false;
    if (!birak)
        co_return;
    // Taking the home stack out of the map makes insa build a new one. The comparison makes sure
    // it is still the same stack as before the wait, so one built in the meantime is not thrown
    // away.
    if (anaBos && eskiAna && yiginlar_.value(ana) == eskiAna) {
        yiginlar_.remove(ana);
        sayfalar_->removeWidget(eskiAna);
        eskiAna->deleteLater();
    }
    // Must be read before the insert below, after which the key would always count as visited.
    const bool oncedenZiyaret = ziyaretEdilen_.contains(anahtar);
    secili_ = anahtar;
    ziyaretEdilen_.insert(anahtar);
    insa();
    // A first visit has just built its screens, and home is either new or kept for its unsaved
    // edits, so neither is reloaded.
    if (oncedenZiyaret && anahtar != ana) {
        // Once the switch is on screen, its screens reload (hidden sections'
        // screens count as not visible and stay quiet).
        QTimer::singleShot(0, this, [] { Tazeleme::simdi(); });
    }
}

QCoro::Task<> MasaustuKabuk::cikis()
{
    QPointer<MasaustuKabuk> ben(this);
    // Passes the shell itself, where gec passes only the stack being left, so the question is not
    // limited to the section on screen.
    const bool tamam = co_await KapanisSorusu::hepsiniSor(this);
    if (!tamam || !ben)
        co_return;
    const bool evet = co_await ortak::sor(this, QStringLiteral("Çıkış yap"),
                                          QStringLiteral("Oturumunuz kapatılacak. Yeniden girişte şifreniz sorulur."),
                                          QStringLiteral("Vazgeç"), QStringLiteral("Çıkış yap"));
    // The shell may have been destroyed or hidden while the dialog was open; signing out then
    // would act on a state the user no longer sees.
    if (!evet || !ben || !ben->isVisible())
        co_return;
    co_await OturumKapsami::oku().cikisYap();
}

void MasaustuKabuk::hesapSecildi(const QString &deger)
{
    // The values compared here are the ones put into the account menu's actions by KenarCubugu; a
    // new menu entry needs a branch here too.
    if (deger == QLatin1String("sifre")) {
        if (KokYigini *kok = KokYigini::bul(this))
            kok->sayfaAc(new SifreDegistirEkrani);
    } else if (deger == QLatin1String("yonlendirme")) {
        Yonlendirme::yenidenGoster();
        if (kenar_->isVisible())
            ortak::bildir(kenar_, QStringLiteral("Yönlendirme balonları ekranlarda yeniden çıkacak."));
    } else if (deger == QLatin1String("cikis")) {
        // Runs on its own like gec; cikis guards itself against the shell going away.
        cikis();
    }
}

// --- KenarOgesi

KenarOgesi::KenarOgesi(const Bolum &bolum, bool secili, QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
    , anahtar_(bolum.anahtar)
    , ikon_(bolum.ikon)
    , secili_(secili)
    , cubuk_(secili ? 22 : 0)
    , animasyon_(new QVariantAnimation(this))
{
    setText(bolum.baslik);
    setObjectName(QStringLiteral("bolum_") + bolum.anahtar);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(bolum.baslik);
    // cubuk_ is the accent bar's current height. A row made as selected starts with the full 22,
    // so rebuilding the sidebar does not replay the animation.
    animasyon_->setDuration(150);
    connect(animasyon_, &QVariantAnimation::valueChanged, this, [this](const QVariant &d) {
        cubuk_ = d.toDouble();
        update();
    });
}

void KenarOgesi::setSecili(bool secili)
{
    // guncelle calls this for every row on each update; returning early keeps unchanged rows from
    // restarting their animation.
    if (secili == secili_)
        return;
    secili_ = secili;
    animasyon_->stop();
    // Starts from the height now shown, not from 0 or 22, so a row switched back halfway shrinks
    // from there without a jump.
    animasyon_->setStartValue(cubuk_);
    animasyon_->setEndValue(secili ? 22.0 : 0.0);
    animasyon_->start();
    update();
}

QSize KenarOgesi::sizeHint() const
{
    // The sidebar width less its two side margins of 12: 252 - 24 = 228.
    return {kenarGenisligi - 24, 38};
}

void KenarOgesi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF alan = rect();
    if (secili_ || underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, secili_ ? 26 : 12));
        p.drawRoundedRect(alan, 12, 12);
    }
    // Below half a pixel the bar counts as gone, which avoids a faint trace at the end of the
    // shrinking. At full height in a 38-pixel row it starts at (38 - 22) / 2 = 8.
    if (cubuk_ > 0.5) {
        p.setPen(Qt::NoPen);
        p.setBrush(kenarVurgu);
        p.drawRoundedRect(QRectF(0, (alan.height() - cubuk_) / 2, 3, cubuk_), 1.5, 1.5);
    }
    const QColor renk = secili_ ? kenarYazisi : kenarSoluk;
    ortak::ikonCiz(p, ikon_, QRectF(14, (alan.height() - 20) / 2, 20, 20), secili_ ? kenarVurgu : renk);
    QFont yazi = AppTheme::yazi(13.5, secili_ ? 700 : 500);
    p.setFont(yazi);
    p.setPen(renk);
    // Text begins at 46, past the icon's right edge at 34, and 54 leaves 8 free on the right: a
    // 228-wide row has 174 for the title before it is cut.
    const QRectF metinAlani(46, 0, alan.width() - 54, alan.height());
    p.drawText(metinAlani, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(yazi).elidedText(text(), Qt::ElideRight, int(metinAlani.width())));
}

// --- KenarCubugu

KenarCubugu::KenarCubugu(QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , liste_(new QWidget)
    , menu_(new QMenu(this))
{
    // Builds the fixed frame only. The school, name and initials labels stay empty and the list
    // has no rows until guncelle is first called.
    setFixedWidth(kenarGenisligi);
    setAutoFillBackground(false);
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(12, 16, 12, 12);
    duzen->setSpacing(8);

    // Header: logo, product name, school title.
    auto *baslik = new QHBoxLayout;
    baslik->setSpacing(10);
    auto *logo = new QLabel(this);
    logo->setFixedSize(42, 42);
    // Scaled to twice the label's 42 pixels and fitted by the label, so the logo keeps its detail
    // on high-density screens.
    logo->setPixmap(QPixmap(QStringLiteral(":/assets/logo.png"))
                        .scaled(84, 84, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setScaledContents(true);
    baslik->addWidget(logo, 0, Qt::AlignTop);
    auto *adlar = new QVBoxLayout;
    adlar->setSpacing(1);
    adlar->addWidget(ortak::etiket(QStringLiteral("Kavrola"), AppTheme::yazi(17, 800, -0.3), Qt::white, this));
    okul_ = ortak::etiket(QString(), AppTheme::yazi(11.5, 500), kenarSoluk, this);
    okul_->setObjectName(QStringLiteral("okul_basligi"));
    adlar->addWidget(okul_);
    baslik->addLayout(adlar, 1);
    duzen->addLayout(baslik);
    duzen->addSpacing(4);

    // The sections, scrolling when they do not fit.
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(255,255,255,0.18); border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    // The scroll area takes ownership of liste_, which was created without a parent.
    kaydirma->setWidget(liste_);
    // The layout installs itself on liste_. guncelle casts it back to QVBoxLayout without a check,
    // so its type must not change.
    new QVBoxLayout(liste_);
    liste_->layout()->setContentsMargins(0, 0, 0, 0);
    liste_->layout()->setSpacing(2);
    duzen->addWidget(kaydirma, 1);

    // The user row with the account menu.
    auto *kullanici = new QHBoxLayout;
    kullanici->setSpacing(10);
    rozet_ = ortak::etiket(QString(), AppTheme::yazi(13, 800), Qt::white, this);
    rozet_->setObjectName(QStringLiteral("bas_harfler"));
    rozet_->setFixedSize(38, 38);
    rozet_->setAlignment(Qt::AlignCenter);
    rozet_->setStyleSheet(QStringLiteral("background: #B9532F; border-radius: 19px;"));
    kullanici->addWidget(rozet_);
    auto *kimlik = new QVBoxLayout;
    kimlik->setSpacing(0);
    ad_ = ortak::etiket(QString(), AppTheme::yazi(13.5, 700), kenarYazisi, this);
    ad_->setObjectName(QStringLiteral("ad_soyad"));
    kimlik->addWidget(ad_);
    kimlik->addWidget(ortak::etiket(QStringLiteral("Yönetici"), AppTheme::yazi(11.5, 500), kenarSoluk, this));
    kullanici->addLayout(kimlik, 1);
    hesap_ = new QToolButton(this);
    hesap_->setObjectName(QStringLiteral("hesap"));
    hesap_->setToolTip(QStringLiteral("Hesap"));
    hesap_->setAccessibleName(QStringLiteral("Hesap"));
    hesap_->setIcon(QIcon(ortak::ikonResmi(Ikon::kisi, 20, kenarYazisi)));
    hesap_->setIconSize(QSize(20, 20));
    hesap_->setAutoRaise(true);
    hesap_->setCursor(Qt::PointingHandCursor);
    hesap_->setPopupMode(QToolButton::InstantPopup);
    hesap_->setMenu(menu_);
    // Drawn by the sheet in every state: the style's own raised panel would
    // be a light square on the dark sidebar, hiding the light icon.
    hesap_->setStyleSheet(QStringLiteral(
        "QToolButton { background: transparent; border: none; border-radius: 10px; padding: 6px; }"
        "QToolButton:hover, QToolButton:focus, QToolButton:pressed { background: rgba(255,255,255,0.12); }"
        "QToolButton::menu-indicator { image: none; }"));
    kullanici->addWidget(hesap_);
    duzen->addLayout(kullanici);

    const std::pair<const char *, QString> girdiler[] = {
        {"sifre", QStringLiteral("Şifremi değiştir")},
        {"yonlendirme", QStringLiteral("Yönlendirmeleri yeniden göster")},
        {"cikis", QStringLiteral("Çıkış yap")},
    };
    // The key travels as the action's data and not as its text, so the wording can change without
    // affecting what hesapSecildi receives.
    for (const auto &[deger, metin] : girdiler) {
        QAction *eylem = menu_->addAction(metin);
        eylem->setData(QString::fromLatin1(deger));
        eylem->setObjectName(QString::fromLatin1(deger));
    }
    connect(menu_, &QMenu::triggered, this,
            [this](QAction *eylem) { Q_EMIT hesapSecildi(eylem->data().toString()); });

    yenile_ = kenarDugmesi(QStringLiteral("Yenile (F5)"), this);
    yenile_->setIcon(QIcon(ortak::ikonResmi(Ikon::yenile, 18, kenarYazisi)));
    connect(yenile_, &QPushButton::clicked, this, [this] {
        // The callback may run after the sidebar is gone, so it holds a guarded pointer instead of
        // this.
        Tazeleme::iste([ben = QPointer<KenarCubugu>(this)] {
            if (ben)
                ortak::bildir(ben, QStringLiteral("Ekran yenilendi."));
        });
    });
    duzen->addWidget(yenile_);

    tema_ = kenarDugmesi(QString(), this);
    // The click only changes the mode. The button's text follows from modDegisti, so it is also
    // right when the theme is changed elsewhere.
    connect(tema_, &QPushButton::clicked, this, [] { TemaAyari::ornek().degistir(); });
    connect(&TemaAyari::ornek(), &TemaAyari::modDegisti, this, &KenarCubugu::temaDugmesiniGuncelle);
    temaDugmesiniGuncelle();
    duzen->addWidget(tema_);

    duzen->addSpacing(2);
    duzen->addWidget(new TelifSatiri(this));
}

void KenarCubugu::temaDugmesiniGuncelle()
{
    // The button names the view a click leads to, not the present one: in dark mode it offers the
    // day view with a sun.
    const bool koyu = TemaAyari::ornek().mod() == TemaModu::koyu;
    tema_->setText(koyu ? QStringLiteral("Gündüz görünümü") : QStringLiteral("Gece görünümü"));
    tema_->setIcon(QIcon(ortak::ikonResmi(koyu ? Ikon::gunes : Ikon::ay, 18, kenarYazisi)));
}

// Refreshes the labels on each call, then either updates the rows in place or rebuilds them,
// depending on whether the section keys changed.
void KenarCubugu::guncelle(const QList<Bolum> &bolumler, const QString &secili, const Profil &profil)
{
    // The width left for the title is 252 - 24 - 52 = 176, where 52 is the logo's 42 plus the gap
    // of 10. The tooltip carries the uncut title.
    okul_->setText(ikiSatir(profil.okul.baslikAdi(), okul_->fontMetrics(), kenarGenisligi - 24 - 52));
    okul_->setToolTip(duz_metin::ipucu(profil.okul.baslikAdi()));
    const QString adSoyad = profil.kullanici.adSoyad;
    // 252 less the margins 24, the badge 38, two gaps of 10 and 36 for the account button leaves
    // 134 for the name.
    ad_->setText(ad_->fontMetrics().elidedText(adSoyad, Qt::ElideRight, kenarGenisligi - 24 - 38 - 20 - 36));
    ad_->setToolTip(duz_metin::ipucu(adSoyad));
    rozet_->setText(masaustu_kabuk::basHarfler(adSoyad));

    QStringList eski, yeni;
    for (const Bolum &b : gosterilen_)
        eski << b.anahtar;
    for (const Bolum &b : bolumler)
        yeni << b.anahtar;
    // With the same keys in the same order the rows are kept, which lets the accent bars animate.
    // gosterilen_ starts empty, so the first call with sections goes on to build the rows.
    if (eski == yeni) {
        for (KenarOgesi *o : ogeler())
            o->setSecili(o->anahtar() == secili);
        secili_ = secili;
        return;
    }
    gosterilen_ = bolumler;
    secili_ = secili;
    auto *duzen = static_cast<QVBoxLayout *>(liste_->layout());
    // A row may be the sender of the click that led here: its deletion waits.
    while (QLayoutItem *oge = duzen->takeAt(0)) {
        if (QWidget *w = oge->widget()) {
            w->hide();
            // Detached at once because deletion is deferred: ogeler and grupBasliklari search the
            // children of liste_ and would otherwise still find the old rows.
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt hands over the layout item, which does not own its widget, so both are disposed
        // of separately. The trailing stretch has no widget and ends here too.
        delete oge;
    }
    for (const Bolum &b : bolumler) {
        if (b.grupBasligi) {
            auto *grup = ortak::etiket(*b.grupBasligi, AppTheme::yazi(10.5, 800, 1.4), kenarSoluk, liste_);
            grup->setObjectName(QStringLiteral("grup_basligi"));
            grup->setContentsMargins(14, 10, 0, 2);
            duzen->addWidget(grup);
        }
        auto *oge = new KenarOgesi(b, b.anahtar == secili, liste_);
        // The key is copied into the lambda, as b refers to a list element that may be gone when
        // the click comes.
        connect(oge, &KenarOgesi::clicked, this, [this, anahtar = b.anahtar] { Q_EMIT secildi(anahtar); });
        duzen->addWidget(oge);
    }
    // Takes up the spare height so that a short list stays at the top.
    duzen->addStretch();
}

QList<KenarOgesi *> KenarCubugu::ogeler() const
{
    // Direct children come in the order they were created, which matches the display order because
    // the rows are always rebuilt together.
    return liste_->findChildren<KenarOgesi *>(QString(), Qt::FindDirectChildrenOnly);
}

QStringList KenarCubugu::grupBasliklari() const
{
    QStringList liste;
    // The object name given in guncelle is what tells group headings apart from other labels.
    for (QLabel *e : liste_->findChildren<QLabel *>(QStringLiteral("grup_basligi"), Qt::FindDirectChildrenOnly))
        liste << e->text();
    return liste;
}

QString KenarCubugu::okulBasligi() const
{
    // Read from the tooltip because the label itself may hold a cut text with a line break;
    // kullaniciAdi does the same for the name.
    return okul_->toolTip();
}

QString KenarCubugu::kullaniciAdi() const
{
    return ad_->toolTip();
}

QString KenarCubugu::basHarfler() const
{
    return rozet_->text();
}

void KenarCubugu::paintEvent(QPaintEvent *)
{
    // The background is painted here since automatic filling is switched off in the constructor;
    // the transparent scroll area lets it show through behind the rows.
    QPainter p(this);
    p.fillRect(rect(), kenarZemini);
}
